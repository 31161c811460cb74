/*
 * Lists every user in a tabulex grid. le_usuarios supplies rows of COLUNAS_USUARIO strings, and
 * grava_usuarios writes the whole grid back. The password column uses a delegate that shows a
 * fixed mask for any non-empty value and edits in password mode. The constructor builds the
 * screen, connects the signals, shows the hint, loads the users and only then starts watching for
 * changes. Saving either clears the change mark and closes, unless g_sair_botao is set, or reports
 * the error and may reload.
 */
#include "access/telas/QXFUsuario.h"

#include "ui/twips.h"
#include "access/telas/figuras_menu.h"
#include "ui/ajuda.h"
#include "ui/kit_tela.h"
#include "access/usuario_dados.h"
#include "base/globais.h"
#include "base/dialogo.h"
#include "ui/dica_grid.h"
#include "ui/tabulex.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {
// This is the minimum number of grid rows, used even when there are few users.
constexpr int LINHAS_GRADE = 15;
// The same limit goes to the password editor and to the Senha column, so both cut at 50
// characters.
constexpr int MAXIMO_SENHA = 50;

// Coluna da senha: nunca mostra o texto; o editor esconde o que se digita.
class DelegadoSenha : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& valor, const QLocale&) const override {
        // An empty value stays blank, so a user with no stored password can be told apart from one
        // with a password.
        return valor.toString().isEmpty() ? QString() : QString::fromLatin1(SENHA_OCULTA);
    }
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* ed = new QLineEdit(pai);
        ed->setFrame(false);
        // Password echo mode means the typed characters are never shown.
        ed->setEchoMode(QLineEdit::Password);
        ed->setMaxLength(MAXIMO_SENHA);
        return ed;
    }
    void setEditorData(QWidget* editor, const QModelIndex& i) const override {
        // The editor starts with the stored value, so confirming without typing writes the same
        // text back.
        static_cast<QLineEdit*>(editor)->setText(i.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& i) const override {
        // The typed text is stored as plain EditRole data in the grid; only its display is masked.
        modelo->setData(i, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole);
    }
};
} // namespace

QXFUsuario::QXFUsuario(QWidget* pai) : TelaBase(pai) {
    monta();
    liga();
    mostra_dica_grid();
    carrega();
    vigia_alteracoes();
}

// Montagem: só cria e dispõe os controles (tela pequena, fica neste arquivo).
void QXFUsuario::monta() {
    setObjectName(QStringLiteral("QXFUsuario"));
    setWindowTitle(QStringLiteral("Cadastro de Usuário"));
    grade_ = new tabulex(this);
    // The minimum size is given in twips and converted to pixels.
    grade_->setMinimumSize(f_twips_px(8600), f_twips_px(3000));
    // The grid is the parent of the delegate, which applies to COL_SENHA only.
    grade_->setItemDelegateForColumn(COL_SENHA, new DelegadoSenha(grade_));
    cmd_salvar_ = new BotaoFigura(QStringLiteral("salvar"), QStringLiteral("salvar"), this);
    cmd_salvar_->setObjectName(QStringLiteral("cmd_salvar"));

    auto* topo = new QHBoxLayout;
    topo->addStretch();
    topo->addWidget(botao_ajuda(this, QStringLiteral("QXFCadacad_Usuario.htm")));
    auto* baixo = new QHBoxLayout;
    baixo->addStretch();
    baixo->addWidget(cmd_salvar_);
    auto* v = new QVBoxLayout(this);
    v->addLayout(topo);
    v->addWidget(grade_);
    v->addLayout(baixo);
}

void QXFUsuario::liga() {
    connect(cmd_salvar_, &QToolButton::clicked, this, &QXFUsuario::salva);
}

void QXFUsuario::prepara_grade(int linhas) {
    // The 13 columns must keep the field order of le_usuarios and grava_usuarios, because both
    // carrega and salva address fields by column number.
    grade_->prepara(linhas,
                    {{QStringLiteral("Usuário"), 1000, 20},
                     {QStringLiteral("Senha"), 1000, MAXIMO_SENHA},
                     {QStringLiteral("Nome"), 1900, 45},
                     {QStringLiteral("Grupo de Acesso"), 1600, 50, TipoColuna::Lista, f_grupos_acesso()},
                     {QStringLiteral("Contato"), 2600, 50},
                     {QStringLiteral("Último acesso"), 1700},
                     {QStringLiteral("Qtde.Acessos"), 1200},
                     {QStringLiteral("usando Sistema"), 1300},
                     {QStringLiteral("Empresa"), 1000},
                     {QStringLiteral("Supervisor"), 900, 35},
                     {QStringLiteral("Identidade"), 1000, 250},
                     {QStringLiteral("Lembrete"), 1000, 50},
                     {QStringLiteral("Grupo de Usuários ( p/ Justificativa )"), 3000, 30}});
}

void QXFUsuario::carrega() {
    QVector<QStringList> usuarios;
    le_usuarios(usuarios);
    // Mais de 14 usuários: a grade cresce e guarda uma linha vazia para o próximo.
    prepara_grade(qMax(LINHAS_GRADE, static_cast<int>(usuarios.size()) + 2));
    for (int n = 0; n < usuarios.size(); ++n)
        for (int c = 0; c < COLUNAS_USUARIO; ++c)
            grade_->define_texto(n + 1, c, usuarios[n].value(c));
    limpa_alteracoes();
}

bool QXFUsuario::salva() {
    QVector<QStringList> linhas;
    // Every non-fixed row is sent, including empty ones. grava_usuarios receives the full grid and
    // decides what counts.
    for (int r = grade_->fixedrows(); r < grade_->rows(); ++r) {
        QStringList l;
        for (int c = 0; c < COLUNAS_USUARIO; ++c)
            l << grade_->texto(r, c);
        linhas.append(l);
    }
    aguarde_inicio();
    const ResultadoGravaUsuarios r = grava_usuarios(linhas);
    if (!r.gravado) {
        dialogo().cursor_espera(false);
        dialogo().texto_status(1, QString());
        // A database error takes precedence over a plain message. When the result asks for it, the
        // grid is reloaded from the database.
        if (!r.erro.isEmpty())
            mostra_erro_banco(this, r.erro);
        else if (!r.msg.isEmpty())
            msg_info(r.msg);
        if (r.recarrega) carrega();
        return false;
    }
    limpa_alteracoes();
    aguarde_fim();
    cmd_salvar_->restaura();
    // With g_sair_botao set, the screen stays open after a successful save.
    if (!g_sair_botao) fecha_tela(this);
    return true;
}

void QXFUsuario::closeEvent(QCloseEvent* e) {
    TelaBase::closeEvent(e);
    if (e->isAccepted()) esconde_dica_grid();
}
