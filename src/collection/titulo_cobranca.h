#pragma once
// O que o boleto impresso e a remessa registram do título: espécie (uma opção da empresa,
// a mesma sigla no boleto e o código de cada banco na remessa), multa e juros (as mesmas
// taxas nas instruções do boleto e no registro) e a conferência dos dígitos da conta bancária.
#include <QByteArray>
#include <QString>
#include <QStringList>

// Multa e juros registrados, em centésimos de por cento (200 = 2%).
inline constexpr int MULTA_BP = 200;
inline constexpr int JUROS_MES_BP = 100;

// Espécie do título: seq da opção da empresa ('_parm' / '_configuracoes', tipo 0) e sigla padrão.
inline constexpr int SEQ_ESPECIE = 19;
inline constexpr const char* ESPECIE_PADRAO = "DS";

// Siglas aceitas, na ordem da lista da tela; nome por extenso de cada uma.
QStringList f_siglas_especie();
QString f_nome_especie(const QString& sigla);
// Código da espécie no CNAB 400 do banco ("341" ou "237"); "99" para sigla desconhecida.
QByteArray f_codigo_especie(const QString& banco, const QString& sigla);
// Sigla gravada nas configurações (padrão "DS").
QString f_especie_titulo();

// Linhas de instrução com a multa e os juros registrados sobre o valor (centavos).
void instrucoes_cobranca(qint64 centavos, QString linhas[3]);
// As mesmas sem os valores em reais (padrão das mensagens do boleto).
void instrucoes_cobranca_gerais(QString linhas[3]);

// Dígitos da agência e da conta: Itaú (10 dígitos: agência 4, conta 5, dígito) pelo módulo 10
// sobre agência + conta; Bradesco (13: agência 4, dígito, conta 7, dígito) pelo módulo 11 com
// pesos 2 a 7 (resto 1 dá "P"). "" quando conferem, senão a mensagem.
QString f_confere_conta_bancaria(const QString& banco, const QString& agencia_conta);
