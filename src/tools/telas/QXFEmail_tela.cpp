// E-mail: montagem das abas de envio, lista e configurações; ligações e ações em QXFEmail.cpp.
#include "tools/telas/QXFEmail.h"

#include "tools/email_envio.h"
#include "ui/kit_tela.h"
#include "ui/tabulex.h"
#include "ui/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

void QXFEmail::monta() {
    setObjectName(QStringLiteral("QXFEmail"));
    setWindowTitle(QStringLiteral("Email"));
    // The starting size goes through f_twips_px. Tab and button layouts below decide how the space
    // is shared.
    resize(f_twips_px(8400), f_twips_px(6510));

    cmd_ajuda_ = botao(this, QStringLiteral("cmd_ajuda"), QStringLiteral("?"));
    // The help button is fixed in width and takes no focus, so the Tab key never lands on it.
    cmd_ajuda_->setFixedWidth(28);
    cmd_ajuda_->setFocusPolicy(Qt::NoFocus);

    // The tabs are added in the order the Aba enum in QXFEmail.cpp expects: send, list,
    // configuration.
    abas_ = nomeia(new QTabWidget(this), QStringLiteral("SSTab1"));
    abas_->addTab(monta_envio(), QStringLiteral("   Enviar e-mail   "));
    abas_->addTab(monta_lista(), QStringLiteral("   Lista de e-mail   "));
    abas_->addTab(monta_configuracao(), QStringLiteral("   Configurações de e-mail   "));

    // The label "executar" matches tab 0, which is current at start. troca_aba relabels the button
    // when the tab changes.
    cmd_salvar_ = botao(this, QStringLiteral("cmd_salvar"), QStringLiteral("executar"));
    cmd_excluir_ = botao(this, QStringLiteral("cmd_excluir"), QStringLiteral("excluir"));
    // The progress bar stays hidden until executar shows it during a send.
    barra_ = nomeia(new QProgressBar(this), QStringLiteral("ProgressBar1"));
    barra_->hide();
    auto* baixo = new QHBoxLayout;
    baixo->addWidget(barra_, 1);
    baixo->addStretch();
    baixo->addWidget(cmd_excluir_);
    baixo->addWidget(cmd_salvar_);

    auto* topo = new QHBoxLayout;
    topo->addStretch();
    topo->addWidget(cmd_ajuda_);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(topo);
    principal->addWidget(abas_, 1);
    principal->addLayout(baixo);
}

QWidget* QXFEmail::monta_envio() {
    auto* pagina = new QWidget;
    auto* fra = quadro(pagina, QStringLiteral("fra_enviar"),
                       QStringLiteral("Enviar e-mail para uma lista de e-mail"));
    auto* f = new QFormLayout(fra);
    // This method reads ponto_, so the constructor must set ponto_ before calling monta.
    txt_dt_inicio_ = caixa_texto(fra, QStringLiteral("txt_dt_inicio"));
    txt_dt_fim_ = caixa_texto(fra, QStringLiteral("txt_dt_fim"));
    for (QLineEdit* d : {txt_dt_inicio_, txt_dt_fim_})
        d->setMaxLength(10);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(txt_dt_inicio_);
    periodo->addWidget(new QLabel(QStringLiteral("até"), fra));
    periodo->addWidget(txt_dt_fim_);
    periodo->addStretch();
    f->addRow(QStringLiteral("Período :"), periodo);
    cbo_ccusto_ = combo(fra, QStringLiteral("cbo_tb_usuarioccusto"));
    f->addRow(QStringLiteral("Grupo Centro de Custo : "), cbo_ccusto_);
    txt_func_codigo_ = caixa_texto(fra, QStringLiteral("txt_tb_funcionario_codigo"));
    txt_func_nome_ = caixa_texto(fra, QStringLiteral("txt_tb_funcionario_nome"));
    txt_func_nome_->setReadOnly(true);
    // The search button is kept only in this local variable. It is enabled or disabled with the
    // other point fields below.
    auto* cmd_s = botao(fra, QStringLiteral("cmd_cons_funcionario"), QStringLiteral("S"));
    auto* func = new QHBoxLayout;
    func->addWidget(txt_func_codigo_);
    func->addWidget(cmd_s);
    func->addWidget(txt_func_nome_, 1);
    f->addRow(QStringLiteral("Código do funcionário : "), func);
    cbo_lista_ = combo(fra, QStringLiteral("cbo_lista"));
    f->addRow(QStringLiteral("Nome da Lista de e-mail :"), cbo_lista_);
    txt_assunto_ = caixa_texto(fra, QStringLiteral("txt_assunto"));
    f->addRow(QStringLiteral("A s s u n t o : "), txt_assunto_);
    txt_corpo_ = nomeia(new QTextEdit(fra), QStringLiteral("txt_corpo"));
    // Only plain text is accepted, which matches executar reading the body with toPlainText.
    txt_corpo_->setAcceptRichText(false);
    f->addRow(QStringLiteral("Mensagem:"), txt_corpo_);
    txt_anexo_ = caixa_texto(fra, QStringLiteral("txt_anexo"));
    cmd_localizar_ = botao(fra, QStringLiteral("cmd_localizar"), QStringLiteral("localizar"));
    auto* anexo = new QHBoxLayout;
    anexo->addWidget(txt_anexo_, 1);
    anexo->addWidget(cmd_localizar_);
    f->addRow(QStringLiteral("Arquivo anexo :"), anexo);
    chk_total_cartao_ =
        marca(fra, QStringLiteral("chk_total_cartao"), QStringLiteral("Enviar a totalização do cartão"));
    check1_ = marca(fra, QStringLiteral("Check1"), QStringLiteral("Enviar a imagem do cartão"));
    // The card-image option is always disabled.
    check1_->setEnabled(false);
    f->addRow(chk_total_cartao_);
    f->addRow(check1_);

    // Período, centro de custo, funcionário e totalização servem ao programa de ponto.
    for (QWidget* w :
         std::initializer_list<QWidget*>{txt_dt_inicio_, txt_dt_fim_, cbo_ccusto_, txt_func_codigo_,
                                         txt_func_nome_, cmd_s, chk_total_cartao_})
        w->setEnabled(ponto_);
    if (!ponto_) {
        auto* aviso =
            rotulo(fra, QStringLiteral("lab_sem_ponto"),
                   QStringLiteral("Período, centro de custo, funcionário e totalização do cartão "
                                  "dependem das tabelas do programa de ponto, que esta base não tem: "
                                  "escolha uma lista de e-mail."));
        aviso->setWordWrap(true);
        aviso->setStyleSheet(QStringLiteral("color: #800000"));
        // The warning is inserted at row 0, so it appears above the period row.
        f->insertRow(0, aviso);
    }

    auto* l = new QVBoxLayout(pagina);
    l->addWidget(fra);
    return pagina;
}

QWidget* QXFEmail::monta_lista() {
    auto* pagina = new QWidget;
    auto* fra = quadro(pagina, QStringLiteral("fra_lista"), QStringLiteral("Lista de E-mail"));
    cbo_lista1_ = combo(fra, QStringLiteral("cbo_lista1"));
    // The combo is editable with NoInsert, so typing a new name adds no item. The typed text is
    // the name salva_lista saves under, limited to MAXIMO_NOME_LISTA characters.
    cbo_lista1_->setEditable(true);
    cbo_lista1_->setInsertPolicy(QComboBox::NoInsert);
    cbo_lista1_->lineEdit()->setMaxLength(MAXIMO_NOME_LISTA);
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Nome da Lista :"), fra));
    topo->addWidget(cbo_lista1_, 1);
    // The grid gets stretch 1 below and a minimum height, so several rows stay visible.
    grade_ = nomeia(new tabulex(fra), QStringLiteral("tabulex1"));
    grade_->setMinimumHeight(f_twips_px(3670));
    auto* l = new QVBoxLayout(fra);
    l->addLayout(topo);
    l->addWidget(grade_, 1);
    auto* lp = new QVBoxLayout(pagina);
    lp->addWidget(fra);
    return pagina;
}

QWidget* QXFEmail::monta_configuracao() {
    auto* pagina = new QWidget;
    auto* fra = quadro(pagina, QStringLiteral("fra_configuracao"), QStringLiteral("Configurações de email"));
    auto* f = new QFormLayout(fra);
    txt_email_ = caixa_texto(fra, QStringLiteral("TXT_email"));
    f->addRow(QStringLiteral("Email que envia :"), txt_email_);
    // Example labels go in the field column under an empty label, so they line up beneath their
    // fields.
    f->addRow(QString(), new QLabel(QStringLiteral("Exemplo: cobranca@suaempresa.com.br"), fra));
    txt_descricao_ = caixa_texto(fra, QStringLiteral("txt_descricao"));
    f->addRow(QStringLiteral("Descrição do email que envia : "), txt_descricao_);
    f->addRow(QString(), new QLabel(QStringLiteral("Exemplo: Sistema de Ponto"), fra));
    txt_smtp_ = caixa_texto(fra, QStringLiteral("txt_smtp"));
    f->addRow(QStringLiteral("Servidor de emails de saída :"), txt_smtp_);
    f->addRow(QString(), new QLabel(QStringLiteral("Exemplo: smtp.suaempresa.com.br"), fra));
    cbo_seguranca_ = combo(fra, QStringLiteral("cbo_seguranca"));
    // Items are matched to SegurancaSmtp by index in both directions, both when loading and when
    // saving. Their order must therefore match the enum.
    cbo_seguranca_->addItems(
        {QStringLiteral("Nenhuma"), QStringLiteral("STARTTLS"), QStringLiteral("SMTPS (SSL)")});
    f->addRow(QStringLiteral("Segurança :"), cbo_seguranca_);
    txt_porta_ = nomeia(new QSpinBox(fra), QStringLiteral("txt_porta"));
    // The spin box allows ports 1 to 65535, which is the full TCP port range.
    txt_porta_->setRange(1, 65535);
    f->addRow(QStringLiteral("Porta :"), txt_porta_);
    txt_usuario_ = caixa_texto(fra, QStringLiteral("txt_usuario"));
    f->addRow(QStringLiteral("Usuário :"), txt_usuario_);
    txt_senha_ = caixa_texto(fra, QStringLiteral("txt_senha"));
    // Password echo mode hides what is typed.
    txt_senha_->setEchoMode(QLineEdit::Password);
    f->addRow(QStringLiteral("Senha :"), txt_senha_);
    auto* nota = new QLabel(
        QStringLiteral("Em caso de dúvida, consulte quem cuida da sua conexão com a internet.\n"
                       "A senha fica no arquivo quantara.conf desta máquina, nunca na base de dados."),
        fra);
    f->addRow(nota);
    auto* l = new QVBoxLayout(pagina);
    l->addWidget(fra);
    // The stretch keeps the form at the top of the tab when the window grows.
    l->addStretch();
    return pagina;
}
