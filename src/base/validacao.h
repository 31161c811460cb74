#pragma once
// Validação do que o usuário digita: datas, horas, períodos, máscaras e valores.
// Devolvem o texto normalizado ("" quando não serve) e a mensagem do erro em *erro.
#include <QString>

inline constexpr const char* HORA_INVALIDA = "digite a hora corretamente";

// Data digitada (formas curtas aceitas), com hora opcional (19 caracteres ou segundo argumento).
QString f_data_valida(const QString& data, const QString& hora = QString(), QString* erro = nullptr);
// Flags de 4 caracteres "0"/"1": início obrigatório, fim obrigatório, até 31 dias, início pode passar de 60
// dias.
QString f_valida_periodo(const QString& flags, const QString& inicio, const QString& fim);
QString f_valida_hora(const QString& hora, QString* erro = nullptr);
QString f_valida_hora_seg(const QString& hora, QString* erro = nullptr);
// "" ou a mensagem do valor fora da máscara.
QString f_valida_mascara(const QString& valor, const QString& mascara, const QString& nome);
// Normaliza o valor digitado (altera o texto); "" quando válido, "erro" (com a caixa) quando não.
QString f_valida_valor_texto(QString& texto);
