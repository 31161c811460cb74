#pragma once
// Vencimentos em dias úteis: f_data_correta e f_calcula_vencimento, com os feriados
// lidos uma vez por ano e empresa e guardados em memória.
#include <QDate>
#include <QString>

// Regras de dia de vencimento aceitas por f_calcula_vencimento.
enum class RegraVencimento {
    Nenhuma,
    MesmoDiaMesSeguinteVoltando,
    DiaDaDataProximoMenosUm,
    DiaDaDataProximo,
    Somar
};
// Regra pelo nome ("somar", "dia da data proximo" ...); Nenhuma para nome desconhecido.
RegraVencimento f_regra_vencimento(const QString& nome);

// Data "dd/mm/aaaa" em dia útil. O texto do chamador vira a data com o dia recuado
// até existir no mês (31/04 -> 30/04); soma o deslocamento em dias; sábado, domingo e
// feriado andam para o próximo dia útil. "" quando a data não se forma (com a caixa de erro).
QString f_data_correta(QString& data, int deslocamento);
// Mesmo cálculo a partir de dia, mês e ano; QDate inválida quando a data não se forma.
QDate f_data_correta(int dia, int mes, int ano, int deslocamento = 0);
// Data já válida mais o deslocamento, levada ao próximo dia útil.
QDate f_data_correta(const QDate& data, int deslocamento = 0);

// Vencimento pela regra a partir da data base ("dd/mm/aaaa"); n só vale para "somar".
// "" para regra desconhecida ou base inválida.
QString f_calcula_vencimento(const QString& base, int n, const QString& regra);
QDate f_calcula_vencimento(const QDate& base, int n, const QString& regra);
QDate f_calcula_vencimento(const QDate& base, int n, RegraVencimento regra);

// Dia recuado até existir no mês (31/02/2009 -> 28/02/2009); inválida quando mais de
// cinco tentativas falham.
QDate f_data_existente(int dia, int mes, int ano);

// Feriado da empresa em uso (sessao().empresa) ou de todas as empresas, de qualquer filial.
bool f_feriado(const QDate& dia);
// Esquece os feriados guardados: chamar depois de mudar tb_feriado e no início de uma geração.
void invalida_feriados();
