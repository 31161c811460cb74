#pragma once
// Textos separados por "|", limpeza de textos, horas e valores em reais.
#include <QString>
#include <QVariant>

QString f_campo(const QString& texto, int n, const QString& separador = QStringLiteral("|"));
QString f_campo_troca(const QString& texto, const QString& novo, int n,
                      const QString& separador = QStringLiteral("|"));
QString f_substitui(const QString& texto, const QString& procura, const QString& troca);
QString f_sem_aspas(const QString& texto);
QString f_limpa_texto(const QVariant& texto);
QString f_minutos_hora(const QVariant& minutos);
bool f_logico(double numero);

// Valor em centavos como "1.234,56".
QString f_formata_valor(double centavos);
// Número com casas decimais no padrão brasileiro ("#,###,##0.00").
QString f_formata_numero(double valor, int casas = 2);
// Texto digitado ("1.234,56", "123456") em centavos: pontos e vírgulas caem, os dígitos são centavos.
qint64 f_centavos(const QString& texto);
// Valor digitado numa caixa de dinheiro, em centavos. Com vírgula, ela separa os centavos e os
// pontos são de milhar ("1.234,5" = 123450); sem vírgula, como f_centavos.
qint64 f_centavos_digitados(const QString& texto);
// "sim"/"nao" de um indicador '1'/'0'.
QString f_sim_nao(const QString& indicador);
