#pragma once
// Dados do login: usuários, conferência da senha (resumo guardado), empresa do usuário,
// calendário da tela menu e a marca do registro de erros.
#include <QString>
#include <QStringList>

inline constexpr const char* USUARIO_SUPERVISOR = "kelvadm";

// Quantos usuários há em tb_usuario (-1 em erro).
int f_quantidade_usuarios();

struct UsuarioLogin {
    bool existe = false;
    QString resumo;   // tb_usuario_senha
    QString acesso;   // tb_usuario_acesso
    QString empresa;  // tb_usuario_empresa
    QString lembrete; // tb_usuario_lembrete: a frase que o usuário escolheu para lembrar a senha
};
UsuarioLogin f_le_usuario_login(const QString& codigo);
// Confere a senha digitada com o resumo guardado.
bool f_senha_confere(const UsuarioLogin& usuario, const QString& senha);
// Senha inicial do supervisor (quantara.conf); "" quando não configurada.
QString f_senha_inicial_supervisor();

// Grupo de acesso e empresa que valem no login (vazios: supervisor e empresa 1).
QString f_grupo_acesso_login(const UsuarioLogin& usuario);
QString f_empresa_login(const UsuarioLogin& usuario);

struct EmpresaLogin {
    bool existe = false;
    QString nome, homepage, logo, panofundo, navegador;
};
// Empresa ativa (tb01_ativo = '1') do código.
EmpresaLogin f_le_empresa_login(const QString& empresa);
// Avisos dos dados que faltam na empresa (uma caixa cada); sem empresa, o aviso de cadastro.
QStringList f_avisos_empresa(const QString& codigo, const EmpresaLogin& empresa);

// Calendário da tela menu: configuração seq 11 do usuário diferente de "0".
bool f_mostra_calendario(const QString& usuario);
// Marca do registro de erros: linhas '_parm' / '_log' da empresa em tb_parametro.
bool f_existe_log_erros(const QString& empresa);
