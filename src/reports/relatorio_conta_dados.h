#pragma once
// Extrato, lista de boletos e comissões: filtros, consultas (valores sempre como parâmetros),
// células, grupos e totais de cada totalização sobre o motor de relatórios. Sem telas.
#include "db/recordset.h"
#include "ledger/conta_dados.h"
#include "reports/motor_relatorio.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

enum class TipoRelatorioConta { Extrato, Boleto, Comissoes };

// Nome do relatório (argumento do menu): "Extrato", "Boleto", "Comissões".
QString f_nome_relatorio_conta(TipoRelatorioConta tipo);
// Argumento do menu ou da linha de comando ("Extrato"/"extrato", "Boleto"/"boleto",
// "Comissões"/"comissoes"); false quando não é nenhum.
bool f_tipo_relatorio_conta(const QString& texto, TipoRelatorioConta* tipo);
// Totalizações do relatório, a inicial marcada em *inicial.
QStringList f_totalizacoes(TipoRelatorioConta tipo, QString* inicial = nullptr);

struct FiltroRelatorioConta {
    TipoRelatorioConta tipo = TipoRelatorioConta::Extrato;
    QDate inicio, fim;
    QString grupo = QStringLiteral("Todos");
    int conta = 0;      // 0 = "Todas"
    QString conta_nome; // texto da entrada da conta (resumo do filtro)
    QString cliente = QStringLiteral("Todos");
    QString tipo_pagamento = QStringLiteral("Todos"); // "3-Boleto": vale o número antes do "-"
    QString tipo_contrato = QStringLiteral("Todos");
    QString totalizacao;
    QString pago = QStringLiteral("Não pago");  // "Todos", "Já pago", "Não pago"
    QString pendente = QStringLiteral("Todos"); // "Todos", "sim", "nao"
    QString anterior = QStringLiteral("sim");   // "sim", "nao"
    QString credito_debito = QStringLiteral("Todos");
    QString ativa = QStringLiteral("sim");  // "nao": inativos fora dos totais
    QString ativos = QStringLiteral("sim"); // "Todos", "sim", "nao"
    QString vendedor = QStringLiteral("Todos");
    QString vendedor_nome;
    QString cliente_pagou = QStringLiteral("Todos");
    QString vendedor_pago = QStringLiteral("Todos");
    QString comissao_ativos = QStringLiteral("sim");
    // Conta escolhida do tipo "Pagamento" ou "Conta Corrente" (preenchido por le_relatorio_conta).
    bool conta_pagamento = false;
};

// Escolhas iniciais da tela para o relatório.
FiltroRelatorioConta f_filtro_inicial(TipoRelatorioConta tipo);

struct ConsultaRelatorio {
    QString sql;
    QVariantList valores;
};
// Consulta do relatório com os filtros; nenhum texto do filtro vai no texto do SQL.
ConsultaRelatorio f_consulta_relatorio(const FiltroRelatorioConta& f);
// Campo 13 do cabeçalho.
QString f_resumo_filtro(const FiltroRelatorioConta& f);
// Títulos, células, grupos e totais do relatório (layout e fonte ficam com quem chama).
DefinicaoRelatorio f_definicao_relatorio(const FiltroRelatorioConta& f);
// Lê as linhas do relatório direto na conexão; "" em sucesso, senão o erro do banco.
// Preenche f.conta_pagamento pela conta escolhida.
QString le_relatorio_conta(FiltroRelatorioConta& f, RecordSet& linhas);

// Comissões sem linha: por que o relatório veio vazio (nenhuma conta com vendedor, nenhum
// lançamento com comissão no período, ou os filtros deixaram todos de fora).
QString f_motivo_sem_comissoes(const FiltroRelatorioConta& f);

// Filtros lembrados do usuário: posições 20/21 (boletos), 22/23 (extrato), 24/25 (comissões).
int f_posicao_lembrada(TipoRelatorioConta tipo);
// Textos das duas posições; linhas = linhas por página da tela.
QStringList f_textos_lembrados(const FiltroRelatorioConta& f, const QString& linhas);
// Figura do canto: tb_empresa_logo da empresa em uso (tipo 'e'); "" sem figura.
QString f_logo_relatorio();

// Listas da tela: os nomes de grupo (todas as empresas, em ordem) e as contas ativas com valor
// da empresa em uso, por mnemônico: com grupo "Todos" (ou vazio) todas, no relatório de boletos
// só as do tipo "Cliente"; com um grupo, as que têm linha nele. "" ou o erro do banco.
QString le_grupos_relatorio(QStringList& grupos);
QString le_contas_relatorio(TipoRelatorioConta tipo, const QString& grupo, QVector<ItemConta>& contas);
// Conta com esse mnemônico e linha de grupo na empresa em uso: o código e o primeiro grupo dela
// em ordem de nome; false quando não há.
bool f_conta_grupo_relatorio(const QString& nome, int& codigo, QString& grupo);
// Nomes do resumo: o mnemônico da conta escolhida e, nas comissões, o nome do vendedor.
void preenche_nomes_filtro(FiltroRelatorioConta& f);
