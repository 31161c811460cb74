/*
 * Login group box with code and password fields, "entrar" and "sair" figure buttons, a hidden
 * default push button and a reminder label. Pressing entrar, the hidden button or Enter in either
 * field only emits the entrar signal. Whoever shows the box calls confere, which opens the
 * connection if needed, counts attempts and fills the session. A focus filter on the two fields
 * reacts when each loses focus. Leaving the code loads that user to set the password length and
 * reminder. Leaving the password tests it early and switches entrar to its second figure on a
 * match. paintEvent draws the frame itself and leaves only the title to the style.
 */
#include "access/telas/QuadroAcesso.h"

#include "access/telas/figuras_menu.h"
#include "access/login_dados.h"
#include "base/dialogo.h"
#include "base/globais.h"
#include "db/conexao.h"
#include "ui/kit_tela.h"
#include "ui/twips.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <QVBoxLayout>

namespace {
// A senha guardada é um resumo: o tamanho dela não se conhece.
constexpr int SENHA_SEM_USUARIO = 10;
// This is the field's starting limit, and again the limit when the typed code names an existing
// user. codigo_saiu lowers it to SENHA_SEM_USUARIO otherwise.
constexpr int SENHA_MAXIMA = 50;
} // namespace

QuadroAcesso::QuadroAcesso(QWidget* pai) : QGroupBox(QStringLiteral("Acesso ao Sistema"), pai) {
    setObjectName(QStringLiteral("frm_fundo_acesso"));
    setAutoFillBackground(true);
    txt_codigo_ = caixa_texto(this, QStringLiteral("txt_codigo"), 50);
    txt_senha_ = caixa_texto(this, QStringLiteral("txt_senha"), SENHA_MAXIMA);
    txt_senha_->setEchoMode(QLineEdit::Password);
    cmdok_ = nomeia(new BotaoFigura(QStringLiteral("entrar"), QStringLiteral("entrar"), this),
                    QStringLiteral("cmdok"));
    cmdcancela_ = nomeia(new BotaoFigura(QStringLiteral("sair"), QStringLiteral("sair"), this),
                         QStringLiteral("cmdcancela"));
    // Botão padrão invisível: Enter nas caixas entra.
    cmdok1_ = botao(this, QStringLiteral("cmdok1"), QStringLiteral("default da entrada"));
    cmdok1_->hide();

    auto* campos = new QGridLayout;
    campos->addWidget(new QLabel(QStringLiteral("Código : "), this), 0, 0);
    campos->addWidget(txt_codigo_, 0, 1);
    campos->addWidget(new QLabel(QStringLiteral("Senha : "), this), 1, 0);
    campos->addWidget(txt_senha_, 1, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cmdok_);
    botoes->addWidget(cmdcancela_);
    botoes->addStretch();
    // Lembrete da senha do usuário digitado (cadastrado em "Alterar senha/contato").
    lembrete_ = rotulo(this, QStringLiteral("lembrete"), QString());
    lembrete_->setWordWrap(true);
    lembrete_->hide();
    auto* v = new QVBoxLayout(this);
    v->addLayout(campos);
    v->addWidget(lembrete_);
    v->addLayout(botoes);
    // The width is fixed at 4200 twips while the height follows the contents. adjustSize here and
    // in codigo_saiu grows or shrinks the box as the reminder shows or hides.
    setFixedWidth(f_twips_px(4200));
    adjustSize();
    // Starts hidden; the owner shows it when a login is wanted.
    hide();

    // All four paths are connected straight to the entrar signal. The check itself is left to the
    // receiver calling confere.
    connect(cmdok_, &QToolButton::clicked, this, &QuadroAcesso::entrar);
    connect(cmdok1_, &QPushButton::clicked, this, &QuadroAcesso::entrar);
    connect(txt_codigo_, &QLineEdit::returnPressed, this, &QuadroAcesso::entrar);
    connect(txt_senha_, &QLineEdit::returnPressed, this, &QuadroAcesso::entrar);
    connect(cmdcancela_, &QToolButton::clicked, this, &QuadroAcesso::sair);
    // The filter watches focus on both fields for the early checks and the codigo_com_foco signal.
    txt_codigo_->installEventFilter(this);
    txt_senha_->installEventFilter(this);
}

QString QuadroAcesso::codigo() const {
    return txt_codigo_->text();
}

QString QuadroAcesso::senha() const {
    return txt_senha_->text();
}

void QuadroAcesso::define_codigo(const QString& codigo) {
    txt_codigo_->setText(codigo);
}

void QuadroAcesso::limpa_senha() {
    txt_senha_->clear();
}

void QuadroAcesso::foca_codigo() {
    txt_codigo_->setFocus();
}

EntradaAcesso QuadroAcesso::confere() {
    // Opens the connection unless the session already reads "sim"; the user count is then read
    // through it.
    if (sessao().conectado != QLatin1String("sim")) abre_conexao();
    const int usuarios = f_quantidade_usuarios();
    // A negative count means the read failed. The box stays open and no attempt is counted.
    if (usuarios < 0) return EntradaAcesso::Fica;
    // With no users, the connection flag is cleared and the program ends.
    if (usuarios == 0) {
        sessao().conectado.clear();
        return EntradaAcesso::Encerra;
    }
    // Checked before the increment, so after three counted tries the next press returns Encerra.
    // Empty fields also count, since the increment comes before the empty check.
    if (tentativas_ >= 3) return EntradaAcesso::Encerra;
    ++tentativas_;
    const QString supervisor = QString::fromLatin1(USUARIO_SUPERVISOR);
    QString senha = txt_senha_->text();
    // Código vazio: o supervisor com a senha inicial (da configuração; nunca na caixa).
    if (txt_codigo_->text().isEmpty() && f_le_usuario_login(supervisor).existe) {
        txt_codigo_->setText(supervisor);
        senha = f_senha_inicial_supervisor();
    }
    // The session takes the code before it is checked, so a rejected try leaves the typed code in
    // sessao().usuario.
    sessao().usuario = txt_codigo_->text();
    if (sessao().usuario.isEmpty() || senha.isEmpty()) {
        foca_codigo();
        return EntradaAcesso::Fica;
    }
    const UsuarioLogin u = f_le_usuario_login(sessao().usuario);
    // An unknown code and a wrong password give the same message.
    if (!f_senha_confere(u, senha)) {
        msg_info(QStringLiteral("Código ou senha inválido"));
        foca_codigo();
        return EntradaAcesso::Fica;
    }
    // The company and the group kept for grupo_acesso() both come from the accepted user's record.
    // tentativas_ is not reset.
    sessao().empresa = f_empresa_login(u);
    grupo_acesso_ = f_grupo_acesso_login(u);
    return EntradaAcesso::Aceita;
}

void QuadroAcesso::codigo_saiu() {
    const UsuarioLogin u = f_le_usuario_login(txt_codigo_->text());
    // A known user may type up to 50 characters; an unknown code is limited to 10.
    txt_senha_->setMaxLength(u.existe ? SENHA_MAXIMA : SENHA_SEM_USUARIO);
    // The second figure is cleared each time the code loses focus, since a new code voids an
    // earlier password match.
    cmdok_->define_segunda(false);
    const QString lembrete = u.lembrete.trimmed();
    // A reminder of only spaces counts as empty: the label is cleared and hidden.
    lembrete_->setText(lembrete.isEmpty() ? QString() : QStringLiteral("Lembrete: ") + lembrete);
    lembrete_->setVisible(!lembrete.isEmpty());
    adjustSize();
}

void QuadroAcesso::senha_saiu() {
    // Skipped with an empty password, or when the button already shows a match, so repeated
    // focus-outs do not query again.
    if (txt_senha_->text().isEmpty() || cmdok_->segunda()) return;
    // The user is read again by the current code. A mismatch changes nothing and shows no message.
    if (!f_senha_confere(f_le_usuario_login(txt_codigo_->text()), txt_senha_->text())) return;
    cmdok_->define_segunda(true);
    cmdok_->setFocus();
}

bool QuadroAcesso::eventFilter(QObject* o, QEvent* e) {
    const QEvent::Type t = e->type();
    // Focus entering the code emits codigo_com_foco; focus leaving either field runs that field's
    // check.
    if (t == QEvent::FocusIn && o == txt_codigo_)
        Q_EMIT codigo_com_foco();
    else if (t == QEvent::FocusOut && o == txt_codigo_)
        codigo_saiu();
    else if (t == QEvent::FocusOut && o == txt_senha_)
        senha_saiu();
    // Every event still goes on to the base filter.
    return QGroupBox::eventFilter(o, e);
}

void QuadroAcesso::paintEvent(QPaintEvent*) {
    // A moldura é desenhada aqui, com as cores da do estilo: a do estilo Fusion é uma figura PNG,
    // e a primeira figura lida carrega todos os leitores de imagem do Qt (jpeg, svg, gif...) antes
    // de a janela de acesso aparecer. O título é o do estilo.
    QStylePainter p(this);
    QStyleOptionGroupBox o;
    initStyleOption(&o);
    const QRect titulo = style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, this);
    QRect moldura = style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxFrame, this);
    // The frame starts 2 px below the title's bottom so its lines stay clear of the text. It is
    // then inset 1 px at left, right and bottom.
    moldura.setTop(titulo.bottom() + 2);
    moldura.adjust(1, 0, -1, -1);
    p.setRenderHint(QPainter::Antialiasing);
    // Translucent black pen and fill (alpha 26 and 3) shade any background. The half-pixel inset
    // keeps the antialiased rounded edge crisp, and a faint inner rectangle follows.
    p.setPen(QColor(0, 0, 0, 26));
    p.setBrush(QColor(0, 0, 0, 3));
    p.drawRoundedRect(QRectF(moldura).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    p.setPen(QColor(0, 0, 0, 4));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(moldura).adjusted(1.5, 1.5, -1.5, -1.5));
    // Only the label sub-control goes to the style, so the style's own frame is never drawn.
    o.subControls = QStyle::SC_GroupBoxLabel;
    p.drawComplexControl(QStyle::CC_GroupBox, o);
}
