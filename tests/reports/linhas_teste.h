#pragma once
// Apoio dos testes de relatório: linhas de consulta montadas numa base SQLite em memória
// e a definição de um extrato pequeno.
#include "db/recordset.h"
#include "reports/motor_relatorio.h"

#include <QString>
#include <QVector>
#include <ostream>

// Textos legíveis nas falhas dos testes.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

struct LinhaExtrato {
    QString vencimento; // "2024-03-01"
    int sequencia;
    int conta;
    QString nome;
    QString credito_debito;
    qint64 valor; // centavos
    QString ativo = QStringLiteral("1");
};

// RecordSet com as colunas do extrato (tb06_data_vencimento, tb06_sequencia, tb03_codigo, tb03_nome,
// tb06_credito_debito, tb06_valor, tb06_ativo).
RecordSet f_linhas_extrato(const QVector<LinhaExtrato>& linhas);
// Extrato por data: colunas Data (com dica), seq, Conta, C/D, Valor, Alt.Valor; quebra por data.
DefinicaoRelatorio f_extrato_teste(const QString& totalizacao = QStringLiteral("Total por data"));
