#pragma once
// Dados da tela de feriados: leitura do ano, inclusão e exclusão no escopo escolhido.
// Os comandos rodam direto na conexão; as funções devolvem "" ou o texto do erro.
#include <QDate>
#include <QMap>
#include <QString>

// Empresa e filial do feriado; 0 é "Todas".
struct EscopoFeriado {
    int empresa = 0;
    int filial = 0;
};

// Feriados do escopo no ano: dia -> observação.
QString le_feriados_ano(const EscopoFeriado& escopo, int ano, QMap<QDate, QString>& dias);
QString f_existe_feriado(const EscopoFeriado& escopo, const QDate& dia, bool& existe);
// Inclui o feriado com a observação cortada em 30 caracteres.
QString inclui_feriado(const EscopoFeriado& escopo, const QDate& dia, const QString& observacao);
// Exclui todas as linhas do escopo nesse dia.
QString exclui_feriado(const EscopoFeriado& escopo, const QDate& dia);
// Motivo de uma resposta vazia: nacional sem escopo, regional com filial, vazio só com empresa.
QString f_motivo_padrao(const EscopoFeriado& escopo, const QDate& dia);
