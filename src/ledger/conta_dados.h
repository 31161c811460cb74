#pragma once
// Dados do cadastro de contas (tb03_conta), da tabela de parcelas (tb05_tabela_pagto) e do
// grupo da conta (tb04_gconta), sempre na empresa em uso. Os comandos rodam direto na conexão;
// as rotinas de gravação devolvem "" ou o texto do erro.
#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>

// Colunas de tb03_conta. Valores em centavos; nulos ficam como QVariant nulo.
struct DadosConta {
    int codigo = 0;
    QString nome, nome_completo;
    QString credito_debito; // 'c' ou 'd'
    QDate data_vencimento, inicio_vigencia, fim_vigencia;
    QString vencimento; // regra ("Mensal" ...), "" sem regra
    qint64 valor_fixo = 0, valor_custo = 0;
    QString gera_automatico, gera_pendente, ativo; // '1', '0' ou "" (nulo)
    qint64 cliente = 0;
    QVariant tipo_contrato, tipo_pagamento; // número da lista ou nulo
    QString tipo_conta;
    qint64 comissao_conta = 0;            // vendedor (código de cliente), 0 sem vendedor
    QVariant valor_venda, comissao_valor; // centavos ou nulo
    QString data_cad, usuario, data_alt, usuario_alt;
    int conta_cobranca = 0; // conta de cobrança dos boletos (0: a primeira da empresa)
};

// Lê a conta da empresa em uso; false quando não existe (ou em erro, com *erro).
bool f_le_conta(int codigo, DadosConta& conta, QString* erro = nullptr);
// Conta seguinte (proxima) ou anterior da empresa, dando a volta; 0 quando não há contas.
int f_conta_vizinha(int codigo, bool proxima, QString* erro = nullptr);
// Grupo da primeira linha de tb04_gconta da conta ("" sem grupo).
QString f_grupo_da_conta(int codigo);
// Nome do cliente; false quando o código não está em tb_cliente.
bool f_nome_cliente(qint64 codigo, QString& nome, QString* erro = nullptr);

// Inclui ou altera a conta (a existência vale pelo código, em qualquer empresa) e deixa a
// conta só no grupo dado, numa transação. *nova: incluída; *no_grupo: linha de grupo incluída.
// Um código que é de outra empresa não é gravado: *de_outra fica true.
QString grava_conta(const DadosConta& conta, const QString& grupo, bool* nova = nullptr,
                    bool* no_grupo = nullptr, bool* de_outra = nullptr);
// Exclui a linha da conta (as parcelas, grupos e lançamentos ficam).
QString exclui_conta(int codigo);

// Campos da tela para as críticas do salvar (textos como na tela).
struct CamposConta {
    QString tipo_conta, nome, vencimento, cliente, valor_fixo, tipo_contrato, tipo_pagamento, gera_automatico,
        vendedor, valor_venda, comissao, data_vencimento;
};
// Críticas do salvar na ordem; "" quando passa. *campo: nome do controle que recebe o foco.
QString f_critica_conta(const CamposConta& c, QString* campo = nullptr);

// Parcela de tb05_tabela_pagto.
struct Parcela {
    int sequencia = 0;
    QDate vencimento;
    qint64 valor = 0;
    QVariant venda; // centavos ou nulo
    qint64 comissao = 0;
    QString ativo;
};
// Parcelas da conta por número; ativas: só as de tb05_ativo = '1'.
QString le_parcelas(int conta, QVector<Parcela>& parcelas, bool ativas = false);
// Deixa na tabela exatamente as parcelas dadas (inclui ou altera pelo número), numa transação.
QString grava_parcelas(int conta, const QVector<Parcela>& parcelas);
QString exclui_parcelas(int conta);
// "sequência|vencimento|valor|ativo|" de cada parcela ativa da conta.
QStringList sg_tb05(const QString& conta);

// Linhas "Gerar Parcelas": k dias marcados (deslocamentos), total T e venda V em centavos.
struct LinhaParcela {
    int sequencia = 0;
    QString vencimento; // dd/mm/aaaa
    qint64 valor = 0, venda = 0, comissao = 0;
};
QVector<LinhaParcela> f_gera_parcelas(const QDate& primeira, const QVector<int>& dias, qint64 total,
                                      qint64 venda);

// Arquivo do portal Velmora: caminho do arquivo gravado, ou "" com *erro (mensagem pronta).
QString grava_arquivo_velmora(const DadosConta& conta, QString* erro);
// "Atualizar Velmora": confere cliente e cadastro da conta, grava o arquivo e inicia o
// instalador com o produto (configuração "velmora/produto"), o arquivo e o logotipo.
// Devolve a mensagem a mostrar, "" quando o instalador foi iniciado.
QString envia_velmora(const DadosConta& conta);

// Contas da lista das telas de geração: (mnemônico, código) das contas da empresa com linha
// de grupo (do grupo dado; "" ou "Todos": de qualquer grupo). ativas_com_valor: só ativas com
// valor acima de 0, por mnemônico; senão todas as do grupo, por código.
struct ItemConta {
    QString nome;
    int codigo = 0;
};
QString le_contas_da_lista(const QString& grupo, bool ativas_com_valor, QVector<ItemConta>& contas);
// Conta com esse mnemônico e linha de grupo: código e o primeiro grupo; false quando não há.
bool f_conta_do_mnemonico(const QString& nome, int* codigo, QString* grupo);
