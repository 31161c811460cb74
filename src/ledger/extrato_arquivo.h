#pragma once
// Leitura do extrato bancário: OFX (1.x em SGML e 2.x em XML) pela libofx e os CSV dos bancos
// 341 e 237 pelo mapa de colunas das configurações. Nada é gravado; um arquivo com qualquer
// defeito (cortado, binário, grande demais, codificação errada) volta com o erro e sem linhas.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVector>

struct TransacaoExtrato {
    QString conta; // conta do banco como o arquivo diz ("0341 0001 12345-6")
    QString fitid; // identificador único da transação no banco
    QDate data;
    qint64 centavos = 0; // crédito positivo, débito negativo
    QString memo, nome, documento;
};

struct ExtratoBancario {
    QString formato; // "OFX" ou "CSV 341", "CSV 237"
    QString conta;   // a primeira conta do arquivo
    QDate inicio, fim;
    bool tem_saldo = false;
    qint64 saldo = 0; // saldo final (LEDGERBAL), centavos
    QDate data_saldo;
    QVector<TransacaoExtrato> transacoes;
    QString erro; // "" quando o arquivo foi lido inteiro
    bool valido() const { return erro.isEmpty(); }
};

// Maior extrato aceito: 10.000 transações de um OFX ocupam uns 1,3 MB.
inline constexpr qint64 TAMANHO_MAXIMO_EXTRATO = 20 * 1024 * 1024;

// Colunas de um CSV de banco: cada campo é o título da coluna na primeira linha ou o número
// dela (a partir de 1). Valor numa coluna só (com sinal) ou em crédito e débito separados.
struct MapaColunasCsv {
    QString banco;
    QString data, historico, documento, valor, credito, debito, identificador;
};
// Mapa do banco: "extrato/csv_341" ou "extrato/csv_237" do quantara.conf
// ("data=Data;historico=Lançamento;valor=Valor (R$)"), ou o padrão do banco.
MapaColunasCsv f_mapa_csv(const QString& banco);
// Lê o texto "campo=coluna;..." num mapa (campos desconhecidos ficam de fora).
MapaColunasCsv f_le_mapa_csv(const QString& banco, const QString& texto);

// Lê o arquivo (OFX ou CSV, pelo conteúdo).
ExtratoBancario le_extrato(const QString& caminho);
// O mesmo sobre o conteúdo já lido (os CSV usam os mapas dos dois bancos).
ExtratoBancario le_extrato_conteudo(const QByteArray& conteudo);
// CSV com um mapa dado.
ExtratoBancario le_extrato_csv(const QByteArray& conteudo, const MapaColunasCsv& mapa);
