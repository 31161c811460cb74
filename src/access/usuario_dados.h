#pragma once
// Dados das telas de usuários: cadastro (tb_usuario), direitos dos grupos de acesso
// (tb_usuariomenu) e a troca de senha, lembrete e contato. Senhas só como resumo.
#include <QString>
#include <QStringList>
#include <QVector>

// Colunas de tb_usuario na ordem da tabela, que é a da grade.
inline constexpr int COLUNAS_USUARIO = 13;
enum ColunaUsuario { COL_USUARIO = 0, COL_SENHA = 1, COL_EMPRESA = 8, COL_SUPERVISOR = 9, COL_GRUPO = 12 };
// O que a grade mostra no lugar de uma senha guardada.
inline constexpr const char* SENHA_OCULTA = "******";

// Usuários por código, 13 textos cada (nulo vazio); a senha guardada aparece como "******".
QString le_usuarios(QVector<QStringList>& linhas);
// Grupos de acesso existentes (com pelo menos um direito), por nome.
QString f_sql_grupos_acesso();
QStringList f_grupos_acesso();

struct ResultadoGravaUsuarios {
    bool gravado = false;
    QString msg; // recusa para o usuário
    bool recarrega = false;
    QString erro; // falha do banco ("número - descrição")
};
// Grava as linhas da grade: exclui os usuários que saíram, inclui os novos (senha em resumo)
// e altera os outros sem mexer na senha. Linha sem usuário é ignorada.
ResultadoGravaUsuarios grava_usuarios(const QVector<QStringList>& grade);

// Direitos guardados do grupo (descrições do menu). "" ou o erro.
QString le_direitos_grupo(const QString& grupo, QStringList& descricoes);
bool f_grupo_existe(const QString& grupo);
// Deixa o grupo só com as descrições marcadas. "" ou o erro.
QString grava_direitos_grupo(const QString& grupo, const QStringList& marcadas);
// Motivo que impede excluir o grupo ("" pode excluir); foco_grupo: o foco volta à caixa do grupo.
QString f_critica_exclusao_grupo(const QString& grupo, bool& foco_grupo);
QString exclui_grupo(const QString& grupo);

// Críticas da troca de senha, lembrete e contato.
struct CriticaMudaSenha {
    enum class Foco { Nenhum, Senha, Lembrete, Contato };
    QString msg;
    Foco foco = Foco::Nenhum;
    bool limpa_senhas = false;
    bool ok() const { return msg.isEmpty(); }
};
CriticaMudaSenha f_critica_muda_senha(const QString& senha1, const QString& senha2, const QString& lembrete,
                                      const QString& contato);
QString le_lembrete_contato(const QString& usuario, QString& lembrete, QString& contato);
// Grava lembrete e contato; com senha não vazia, também o resumo dela.
QString grava_senha_contato(const QString& usuario, const QString& senha, const QString& lembrete,
                            const QString& contato);
