#pragma once
// Motor de relatórios: transforma as linhas de uma consulta em páginas de texto de página
// (cabeçalho, títulos, detalhes, grupos e totais), uma página por vez, sob pedido.
//
// Uso: monte a DefinicaoRelatorio (títulos, células de cada linha, quebras, grupos, layout),
// crie o MotorRelatorio com o RecordSet já lido e peça proxima_pagina() até false.
// As páginas vão para a visualização (QXRPrintClip), para o HTML (EscritorHtml) ou para
// a impressora e o PDF (desenho_pagina.h), todos a partir do mesmo texto.
#include "db/recordset.h"
#include "reports/pagina_texto.h"

#include <QDateTime>
#include <QString>
#include <QVector>
#include <functional>

// Nível de quebra com total (um nível é usado pelos relatórios do sistema).
struct QuebraRelatorio {
    QString legenda;      // " Total na Data "
    QString campo_valor;  // coluna do valor em centavos ("tb06_valor")
    QString campo_quebra; // coluna que define o grupo ("tb06_data_vencimento")
    int coluna = 7;       // coluna (a partir de 1) em que o total aparece
    QString numero = QStringLiteral("2500");
    QString largura = QStringLiteral("2600");
    bool acumula = false; // sub-total: soma desde a primeira linha do relatório
    // Estado da execução.
    QString valor_grupo;
    qint64 soma = 0;
    bool tem_soma = false;
    int contagem = 0;
};

// Título de grupo (linha "q") antes da primeira linha de cada grupo.
struct GrupoRelatorio {
    QString legenda;      // " Cliente : "
    QString campo_quebra; // coluna que define o grupo
    int coluna = 1;
    QString deslocamento = QStringLiteral("1");
    QString largura;
    std::function<QString(const RecordSet&)> texto; // texto do grupo da linha atual
    // Estado da execução.
    QString valor;
    bool primeiro = true;
};

struct DefinicaoRelatorio {
    QString nome;   // nome do relatório (argumento do menu): "Extrato", "Boleto", "Comissões"
    QString titulo; // título do cabeçalho
    QString altura_minima = QStringLiteral("80");
    QVector<TituloColuna> colunas;
    // Valores da linha "d" da linha atual (a coluna com dica leva dois valores seguidos).
    std::function<QStringList(const RecordSet&)> celulas;
    // Chamada uma vez com as linhas, antes da primeira célula (para achar as colunas pelo nome).
    std::function<void(const RecordSet&)> prepara;
    QVector<QuebraRelatorio> quebras;
    QVector<GrupoRelatorio> grupos;
    bool exclui_inativos = false; // lançamentos inativos (tb06_ativo "0") fora dos totais
    QString resumo_filtro;        // campo 13
    QString figura;               // campo 14: caminho da figura do canto
    QString arquivo_html;         // campo 15
    QString carimbo;              // campo 16 (f_carimbo na abertura da tela)
    QString linha2;               // campo 17
    int linhas_por_pagina = 40;
    bool espaco_linhas = true; // extrato e comissões: um espaço antes do número de linhas
    bool retrato = false;
    bool linhas_verticais = false;
    bool linhas_horizontais = true;
};

// Saída da execução: "v" vídeo, "i" impressora (também PDF), "h" arquivo HTML.
enum class SaidaRelatorio { Video, Impressora, Html };

class MotorRelatorio {
  public:
    MotorRelatorio(DefinicaoRelatorio definicao, RecordSet linhas, SaidaRelatorio saida);

    // Rotinas do texto de página de uma linha da consulta.
    QString clip_cab() const;
    QString clip_cabdet() const;
    QString clip_det(const RecordSet& rs);
    QString clip_detquebra(const RecordSet& rs);
    // Totais devidos antes desta linha; fim = true no fim das linhas.
    QString clip_dettot(const RecordSet& rs, bool fim = false);
    QString linha_total_geral() const;

    // Monta a próxima página; false quando não há mais.
    bool proxima_pagina(QString& pagina);
    // O mesmo já lido, como le_pagina daria do texto (o HTML não passa pelo texto).
    bool proxima_pagina(PaginaTexto& pagina);
    bool terminou() const { return fim_; }
    bool sem_linhas() const { return linhas_.record_count() == 0; }
    int paginas() const { return paginas_; }
    int total_linhas() const { return linhas_.record_count(); }
    const DefinicaoRelatorio& definicao() const { return def_; }

  private:
    bool monta_pagina();
    // Acrescenta linhas de texto de página à página em montagem (texto ou lida).
    void poe(const QString& linhas);
    void poe_det(const RecordSet& rs);
    void soma(const RecordSet& rs);
    bool conta_no_total(const RecordSet& rs) const;

    DefinicaoRelatorio def_;
    RecordSet linhas_;
    SaidaRelatorio saida_;
    int linhas_pagina_ = 0;
    int paginas_ = 0;
    int progresso_ = 0;
    qint64 soma_geral_ = 0;
    int contagem_geral_ = 0;
    bool tem_geral_ = false;
    bool fim_ = false;
    // Página em montagem: uma das duas.
    QString* texto_ = nullptr;
    PaginaTexto* lida_ = nullptr;
    // Índices das colunas lidas a cada linha (a busca pelo nome custa caro em 50.000 linhas).
    int i_ativo_ = -1, i_cd_ = -1;
    QVector<int> i_quebra_, i_valor_;
    const QString& valor_quebra(const RecordSet& rs, int i);
    QVector<QString> quebras_atuais_;
    const RecordSet* quebras_de_ = nullptr;
    int quebras_linha_ = -1;
    // Cabeçalho e títulos de página (texto e lido).
    QString cabeca_;
    PaginaTexto cabeca_lida_;
};

// Valor em centavos como f_formata_valor ("1.234,56"); centavos inteiros sem passar pelo QLocale.
QString f_formata_centavos(double centavos);
// Campo lido sem texto (nulo ou ""), sem converter números em texto.
bool f_sem_texto(const QVariant& valor);
// Número do campo como RecordSet::numero: 0 para nulo ou texto não numérico.
double f_numero(const QVariant& valor);

// Carimbo do cabeçalho: data, dia da semana em três letras, hora, cada um seguido de um espaço.
QString f_carimbo(const QDateTime& momento);
// Mensagem da consulta sem linhas.
inline constexpr const char* SEM_DADOS = "Não encontrado dados para o processamento !!";
// Empresa da página: nome fantasia da empresa em uso (ativa) ou "código - nome".
QString f_empresa_relatorio();
// Nome da empresa em uso ("" sem linha).
QString f_nome_empresa();
