#pragma once
// Saída e erro padrão dos comandos de linha: um fluxo de cada para o programa inteiro.
#include <QDate>
#include <QTextStream>

namespace terminal {
QTextStream& saida();
QTextStream& erro();
// Argumento de data exatamente DD/MM/AAAA; data inválida quando não é.
QDate data_argumento(const QString& texto);
// Argumento só de dígitos, de 1 até maximo deles.
bool numero_argumento(const QString& texto, int maximo = 5);
} // namespace terminal
