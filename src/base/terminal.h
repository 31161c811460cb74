#pragma once
// Saída e erro padrão dos comandos de linha: um fluxo de cada para o programa inteiro.
#include <QDate>
#include <QStringList>
#include <QTextStream>

namespace terminal {
QTextStream& saida();
QTextStream& erro();
// Argumento de data exatamente DD/MM/AAAA; data inválida quando não é.
QDate data_argumento(const QString& texto);
// Argumento só de dígitos, de 1 até maximo deles.
bool numero_argumento(const QString& texto, int maximo = 5);

// Argumentos "ARQUIVO [--empresa N] [CHAVE]" dos comandos que leem um arquivo. false (com a
// mensagem no erro padrão) para um argumento desconhecido; arquivo e empresa ficam por conferir.
struct ArquivoEmpresaChave {
    QString arquivo;
    QString empresa = QStringLiteral("1");
    bool chave = false;
};
bool le_arquivo_empresa_chave(const QStringList& a, const QString& chave, ArquivoEmpresaChave& r);
} // namespace terminal
