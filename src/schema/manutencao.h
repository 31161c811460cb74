#pragma once
// Manutenção do banco de dados (tela QXFManuMenu): compactação, troca da base em uso,
// exclusão de dados do ponto, limpeza do registro de erros e as linhas de tb_menu.
// As falhas voltam como "número - descrição"; "" é sucesso.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

// Arquivo de trabalho da compactação, na pasta da base.
inline constexpr const char* ARQUIVO_TRABALHO = "newquantar.mdb";

// Mês do corte dos dados antigos: três meses antes do mês atual (1 a 12).
int f_mes_corte(const QDate& hoje);
// Nome do mês por extenso ("fevereiro"), como o rótulo lab_mes mostra.
QString f_nome_mes(int mes);
// Corte dos dados antigos: dia 1 do mês de corte, no ano corrente ou no anterior
// quando o mês de corte passa do mês atual.
QDate f_data_corte_antigo(const QDate& hoje);
// Corte dos dados futuros: hoje mais 120 dias.
QDate f_data_corte_futuro(const QDate& hoje);

enum class EstadoCompactacao {
    Feita, // base compactada e conexão reaberta
    EmUso, // outra cópia do programa usa a base: nada foi mexido
    Falha  // erro: a base original ficou como estava
};
struct ResultadoCompactacao {
    EstadoCompactacao estado = EstadoCompactacao::Feita;
    QString erro; // "número - descrição"
};
// Compacta a base em uso. No arquivo local: cópia compactada em newquantar.mdb, conferida,
// que então toma o lugar do arquivo (o nome fica); no PostgreSQL, VACUUM.
// andamento recebe os valores da barra (20, 60, 70, 80).
ResultadoCompactacao compacta_base(const std::function<void(int)>& andamento = {});

// Tabelas do controle de ponto que a base não tem (tb_acesso, tb_cartao, tb_captura, tb_banco).
QStringList f_tabelas_ponto_ausentes();
// Exclusões de dados do ponto da empresa, numa transação.
QString exclui_dados_antigos(int empresa, const QDate& corte);
QString exclui_dados_futuros(int empresa, const QDate& corte);
// Apaga as marcas de erro da empresa (sem empresa, antes do login: as de todas) e o
// arquivo de registro de erros.
QString limpa_log(const QString& empresa);

// Reescreve quantra.ini com as duas linhas (dialeto e local), terminadas por CR LF.
QString grava_arquivo_ini(const QString& base, const QString& local);
// Passa a usar o arquivo escolhido: local em uso, conexão reaberta e quantra.ini reescrito.
QString troca_base(const QString& caminho);

// Linha de tb_menu como a grade a mostra.
struct LinhaTbMenu {
    QString principal;
    QString sequencia;
    QString descricao;
    QString descricao_sub;
    QString ativo;
};
// Linhas de tb_menu em ordem de menu principal e sequência.
QString f_le_tb_menu(QVector<LinhaTbMenu>& linhas);
// Grava a grade: apaga as linhas que saíram, insere as novas e atualiza as outras.
QString grava_tb_menu(const QVector<LinhaTbMenu>& linhas);
