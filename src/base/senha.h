#pragma once
// Senhas guardadas só como resumo (Argon2id, libsodium); nunca em claro.
#include <QString>

// Resumo de uma senha ("$argon2id$..."). Vazio em falha.
QString f_resumo_senha(const QString& senha);
// Verdadeiro quando a senha digitada confere com o resumo guardado.
bool f_confere_senha(const QString& senha, const QString& resumo);
// Verdadeiro quando o texto guardado já é um resumo (e não uma senha antiga em claro).
bool f_e_resumo_senha(const QString& texto);
