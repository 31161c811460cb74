#include "tools/QXFEmail.h"

#include "ui/twips.h"
#include "base/globais.h"
#include "db/conexao.h"
#include "db/parametros.h"
#include "db/validacao.h"
#include "ui/ajuda.h"
#include "ui/kit_tela.h"
#include "tools/email_envio.h"
#include "ui/combo.h"
#include "base/dialogo.h"
#include "ui/tabulex.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
const QString AJUDA = QStringLiteral("QXFProcessamento_Email.htm");
enum Aba { ENVIAR = 0, LISTA = 1, CONFIG = 2 };

} // namespace

bool QXFEmail::tem_tabelas_ponto() {
    const QStringList t = conexao().tables();
    auto tem = [&](const char* n) { return t.contains(QLatin1String(n), Qt::CaseInsensitive); };
    return tem("tb_funcionario") && tem("tb_cartao");
}

QXFEmail::QXFEmail(QWidget* pai) : QWidget(pai) {
    setObjectName(QStringLiteral("QXFEmail"));
    setWindowTitle(QStringLiteral("Email"));
    resize(f_twips_px(8400), f_twips_px(6510));

    auto* ajuda = botao(this, QStringLiteral("cmd_ajuda"), QStringLiteral("?"));
    ajuda->setFixedWidth(28);
    ajuda->setFocusPolicy(Qt::NoFocus);
    liga_ajuda(this, AJUDA, ajuda);

    abas_ = nomeia(new QTabWidget(this), QStringLiteral("SSTab1"));
    abas_->addTab(monta_envio(), QStringLiteral("   Enviar e-mail   "));
    abas_->addTab(monta_lista(), QStringLiteral("   Lista de e-mail   "));
    abas_->addTab(monta_configuracao(), QStringLiteral("   Configurações de e-mail   "));

    cmd_salvar_ = botao(this, QStringLiteral("cmd_salvar"), QStringLiteral("executar"));
    cmd_excluir_ = botao(this, QStringLiteral("cmd_excluir"), QStringLiteral("excluir"));
    barra_ = nomeia(new QProgressBar(this), QStringLiteral("ProgressBar1"));
    barra_->hide();
    auto* baixo = new QHBoxLayout;
    baixo->addWidget(barra_, 1);
    baixo->addStretch();
    baixo->addWidget(cmd_excluir_);
    baixo->addWidget(cmd_salvar_);

    auto* topo = new QHBoxLayout;
    topo->addStretch();
    topo->addWidget(ajuda);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(topo);
    principal->addWidget(abas_, 1);
    principal->addLayout(baixo);

    connect(cmd_salvar_, &QPushButton::clicked, this, [this] { salvar(); });
    connect(cmd_excluir_, &QPushButton::clicked, this, [this] { excluir(); });
    auto* salva = new QShortcut(QKeySequence::Save, this);
    salva->setContext(Qt::WidgetWithChildrenShortcut);
    connect(salva, &QShortcut::activated, cmd_salvar_, &QPushButton::click);

    // Abertura: valores lembrados, listas e configurações.
    um_parm_tela(QStringLiteral("r"));
    const QString lembrada = g_tab.value(2);
    if (txt_dt_inicio_->isEnabled()) {
        txt_dt_inicio_->setText(g_tab.value(0));
        txt_dt_fim_->setText(g_tab.value(1));
        txt_func_codigo_->setText(g_tab.value(3));
        carrega_combo(
            QStringLiteral("select tb_ccustog_nome from tb_usuarioccusto where tb_usuario_usuario = '") +
                QString(g_usuario).replace('\'', "''") + "' order by tb_ccustog_nome",
            cbo_ccusto_, 0, QStringLiteral("Todos"));
        if (cbo_ccusto_->count() <= 1)
            msg_info(QStringLiteral("Não existe grupo de centro de custo cadastrado para o usuário"));
    }
    recarrega_nomes(lembrada);
    carrega_lista(cbo_lista1_->currentText());
    if (cbo_ccusto_->currentText().isEmpty() || cbo_ccusto_->currentIndex() <= 0) {
        if (txt_func_codigo_->text().isEmpty()) posiciona_combo(cbo_lista_, lembrada);
    }
    const ConfigEmail c = le_config_email();
    txt_email_->setText(c.remetente);
    txt_descricao_->setText(c.descricao);
    txt_smtp_->setText(c.servidor.servidor);
    cbo_seguranca_->setCurrentIndex(static_cast<int>(c.servidor.seguranca));
    txt_porta_->setValue(c.servidor.porta);
    txt_usuario_->setText(c.servidor.usuario);
    txt_senha_->setText(c.servidor.senha);
    connect(abas_, &QTabWidget::currentChanged, this, [this](int a) { troca_aba(a); });
    troca_aba(ENVIAR);
}

QWidget* QXFEmail::monta_envio() {
    auto* pagina = new QWidget;
    auto* fra = quadro(pagina, QStringLiteral("fra_enviar"),
                       QStringLiteral("Enviar e-mail para uma lista de e-mail"));
    auto* f = new QFormLayout(fra);
    txt_dt_inicio_ = caixa_texto(fra, QStringLiteral("txt_dt_inicio"));
    txt_dt_fim_ = caixa_texto(fra, QStringLiteral("txt_dt_fim"));
    for (QLineEdit* d : {txt_dt_inicio_, txt_dt_fim_}) {
        d->setMaxLength(10);
        connect(d, &QLineEdit::editingFinished, this, [d] { valida_data_campo(d); });
    }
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
    txt_corpo_->setAcceptRichText(false);
    f->addRow(QStringLiteral("Mensagem:"), txt_corpo_);
    txt_anexo_ = caixa_texto(fra, QStringLiteral("txt_anexo"));
    auto* localizar = botao(fra, QStringLiteral("cmd_localizar"), QStringLiteral("localizar"));
    connect(localizar, &QPushButton::clicked, this, [this] {
        const QString a = dialogo().arquivo_abrir(QStringLiteral("Arquivo anexo"), g_pasta_programa,
                                                  QStringLiteral("Todos (*)"));
        if (!a.isEmpty()) txt_anexo_->setText(a);
    });
    auto* anexo = new QHBoxLayout;
    anexo->addWidget(txt_anexo_, 1);
    anexo->addWidget(localizar);
    f->addRow(QStringLiteral("Arquivo anexo :"), anexo);
    chk_total_cartao_ =
        marca(fra, QStringLiteral("chk_total_cartao"), QStringLiteral("Enviar a totalização do cartão"));
    check1_ = marca(fra, QStringLiteral("Check1"), QStringLiteral("Enviar a imagem do cartão"));
    check1_->setEnabled(false);
    f->addRow(chk_total_cartao_);
    f->addRow(check1_);

    // Período, centro de custo, funcionário e totalização servem ao programa de ponto.
    const bool ponto = tem_tabelas_ponto();
    for (QWidget* w :
         std::initializer_list<QWidget*>{txt_dt_inicio_, txt_dt_fim_, cbo_ccusto_, txt_func_codigo_,
                                         txt_func_nome_, cmd_s, chk_total_cartao_})
        w->setEnabled(ponto);
    if (!ponto) {
        auto* aviso =
            rotulo(fra, QStringLiteral("lab_sem_ponto"),
                   QStringLiteral("Período, centro de custo, funcionário e totalização do cartão "
                                  "dependem das tabelas do programa de ponto, que esta base não tem: "
                                  "escolha uma lista de e-mail."));
        aviso->setWordWrap(true);
        aviso->setStyleSheet(QStringLiteral("color: #800000"));
        f->insertRow(0, aviso);
    }

    // Entrar numa caixa limpa as escolhas que não combinam com ela.
    cbo_lista_->installEventFilter(this);
    cbo_ccusto_->installEventFilter(this);
    txt_func_codigo_->installEventFilter(this);
    connect(chk_total_cartao_, &QCheckBox::clicked, this, [this] { cbo_lista_->setCurrentIndex(-1); });

    auto* l = new QVBoxLayout(pagina);
    l->addWidget(fra);
    return pagina;
}

QWidget* QXFEmail::monta_lista() {
    auto* pagina = new QWidget;
    auto* fra = quadro(pagina, QStringLiteral("fra_lista"), QStringLiteral("Lista de E-mail"));
    cbo_lista1_ = combo(fra, QStringLiteral("cbo_lista1"));
    cbo_lista1_->setEditable(true);
    cbo_lista1_->setInsertPolicy(QComboBox::NoInsert);
    cbo_lista1_->lineEdit()->setMaxLength(MAXIMO_NOME_LISTA);
    connect(cbo_lista1_, &QComboBox::textActivated, this, [this](const QString& n) {
        if (!preenchendo_) carrega_lista(n);
    });
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Nome da Lista :"), fra));
    topo->addWidget(cbo_lista1_, 1);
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
    f->addRow(QString(), new QLabel(QStringLiteral("Exemplo: cobranca@suaempresa.com.br"), fra));
    txt_descricao_ = caixa_texto(fra, QStringLiteral("txt_descricao"));
    f->addRow(QStringLiteral("Descrição do email que envia : "), txt_descricao_);
    f->addRow(QString(), new QLabel(QStringLiteral("Exemplo: Sistema de Ponto"), fra));
    txt_smtp_ = caixa_texto(fra, QStringLiteral("txt_smtp"));
    f->addRow(QStringLiteral("Servidor de emails de saída :"), txt_smtp_);
    f->addRow(QString(), new QLabel(QStringLiteral("Exemplo: smtp.suaempresa.com.br"), fra));
    cbo_seguranca_ = combo(fra, QStringLiteral("cbo_seguranca"));
    cbo_seguranca_->addItems(
        {QStringLiteral("Nenhuma"), QStringLiteral("STARTTLS"), QStringLiteral("SMTPS (SSL)")});
    f->addRow(QStringLiteral("Segurança :"), cbo_seguranca_);
    txt_porta_ = nomeia(new QSpinBox(fra), QStringLiteral("txt_porta"));
    txt_porta_->setRange(1, 65535);
    connect(cbo_seguranca_, &QComboBox::activated, this,
            [this](int i) { txt_porta_->setValue(f_porta_padrao(static_cast<SegurancaSmtp>(i))); });
    f->addRow(QStringLiteral("Porta :"), txt_porta_);
    txt_usuario_ = caixa_texto(fra, QStringLiteral("txt_usuario"));
    f->addRow(QStringLiteral("Usuário :"), txt_usuario_);
    txt_senha_ = caixa_texto(fra, QStringLiteral("txt_senha"));
    txt_senha_->setEchoMode(QLineEdit::Password);
    f->addRow(QStringLiteral("Senha :"), txt_senha_);
    auto* nota = new QLabel(
        QStringLiteral("Em caso de dúvida, consulte quem cuida da sua conexão com a internet.\n"
                       "A senha fica no arquivo quantara.conf desta máquina, nunca na base de dados."),
        fra);
    f->addRow(nota);
    auto* l = new QVBoxLayout(pagina);
    l->addWidget(fra);
    l->addStretch();
    return pagina;
}

void QXFEmail::troca_aba(int aba) {
    cmd_salvar_->setText(aba == ENVIAR ? QStringLiteral("executar") : QStringLiteral("salvar"));
    cmd_excluir_->setVisible(aba == LISTA);
    if (aba == ENVIAR) {
        const QString sel = cbo_lista1_->currentText();
        cbo_lista_->clear();
        for (int i = 0; i < cbo_lista1_->count(); ++i)
            cbo_lista_->addItem(cbo_lista1_->itemText(i));
        posiciona_combo(cbo_lista_, sel);
    } else if (aba == LISTA) {
        preenche_clientes();
    }
}

void QXFEmail::preenche_clientes() {
    grade_->prepara(100, {{QStringLiteral("email"), 3235, 80},
                          {QStringLiteral("descrição"), 2600, 60},
                          {QStringLiteral("Ativo"), 580, 3}});
    QVector<EnderecoLista> clientes;
    const QString erro = le_emails_clientes(clientes);
    if (!erro.isEmpty()) {
        mostra_erro_banco(this, erro);
        return;
    }
    grade_->set_redraw(false);
    for (int i = 0; i < clientes.size(); ++i) {
        grade_->garante_linhas(i + 2);
        grade_->define_texto(i + 1, 0, clientes[i].email);
        grade_->define_texto(i + 1, 1, clientes[i].descricao);
    }
    grade_->set_redraw(true);
}

void QXFEmail::carrega_lista(const QString& nome) {
    if (grade_->columnCount() == 0) preenche_clientes();
    grade_->limpa();
    QVector<EnderecoLista> linhas;
    const QString erro = nome.isEmpty() ? QString() : le_lista(nome, linhas);
    if (!erro.isEmpty()) {
        mostra_erro_banco(this, erro);
        return;
    }
    grade_->set_redraw(false);
    for (int i = 0; i < linhas.size(); ++i) {
        grade_->garante_linhas(i + 2);
        grade_->define_texto(i + 1, 0, linhas[i].email);
        grade_->define_texto(i + 1, 1, linhas[i].descricao);
        grade_->define_texto(i + 1, 2, linhas[i].ativo);
    }
    grade_->garante_linhas(linhas.size() + 1 + 100);
    grade_->set_redraw(true);
}

void QXFEmail::recarrega_nomes(const QString& manter) {
    QStringList nomes;
    const QString erro = le_nomes_listas(nomes);
    if (!erro.isEmpty()) mostra_erro_banco(this, erro);
    preenchendo_ = true;
    cbo_lista1_->clear();
    cbo_lista1_->addItems(nomes);
    cbo_lista1_->setCurrentIndex(nomes.indexOf(manter));
    if (cbo_lista1_->currentIndex() < 0)
        cbo_lista1_->setEditText(nomes.contains(manter) ? manter : QString());
    cbo_lista_->clear();
    cbo_lista_->addItems(nomes);
    cbo_lista_->setCurrentIndex(nomes.indexOf(manter));
    preenchendo_ = false;
}

void QXFEmail::salvar() {
    switch (abas_->currentIndex()) {
    case ENVIAR:
        executar();
        break;
    case LISTA:
        salva_lista();
        break;
    default:
        salva_configuracao();
        break;
    }
}

void QXFEmail::termina() {
    aguarde_fim(QString());
    if (!g_sair_botao) fecha_tela(this);
}

void QXFEmail::salva_lista() {
    const QString nome = cbo_lista1_->currentText().trimmed();
    if (nome.isEmpty()) {
        msg_info(QStringLiteral("Digite o nome da lista de e-mail"));
        cbo_lista1_->setFocus();
        return;
    }
    QVector<EnderecoLista> linhas;
    for (int r = 1; r < grade_->rows(); ++r) {
        if (grade_->texto(r, 0).trimmed().isEmpty()) continue;
        linhas.push_back({grade_->texto(r, 0).trimmed(), grade_->texto(r, 1), grade_->texto(r, 2)});
    }
    if (linhas.size() > MAXIMO_ENDERECOS_LISTA) {
        msg_info(
            QStringLiteral("Uma lista de e-mail aceita no máximo %1 endereços.").arg(MAXIMO_ENDERECOS_LISTA));
        return;
    }
    aguarde_inicio();
    const QString erro = grava_lista(nome, linhas);
    if (!erro.isEmpty()) {
        aguarde_fim(QString());
        mostra_erro_banco(this, erro);
        return;
    }
    recarrega_nomes(nome);
    termina();
}

void QXFEmail::salva_configuracao() {
    ConfigEmail c;
    c.remetente = txt_email_->text().trimmed();
    c.descricao = txt_descricao_->text();
    c.servidor.servidor = txt_smtp_->text().trimmed();
    c.servidor.seguranca = static_cast<SegurancaSmtp>(cbo_seguranca_->currentIndex());
    c.servidor.porta = txt_porta_->value();
    c.servidor.usuario = txt_usuario_->text();
    c.servidor.senha = txt_senha_->text();
    if (!c.remetente.isEmpty() && !f_email_valido(c.remetente)) {
        msg_info(QStringLiteral("Digite o email que envia corretamente"));
        txt_email_->setFocus();
        return;
    }
    aguarde_inicio();
    const QString erro = grava_config_email(c);
    if (!erro.isEmpty()) {
        aguarde_fim(QString());
        mostra_erro_banco(this, erro);
        return;
    }
    termina();
}

void QXFEmail::excluir() {
    const QString nome = cbo_lista1_->currentText().trimmed();
    if (nome.isEmpty()) return;
    if (msg_pergunta(QStringLiteral("Confirma exclusão da lista de emails ? ")) != Resposta::Sim) return;
    const QString erro = exclui_lista(nome);
    if (!erro.isEmpty()) {
        mostra_erro_banco(this, erro);
        return;
    }
    recarrega_nomes(QString());
    preenche_clientes();
}

void QXFEmail::executar() {
    g_msg = f_valida_periodo(QStringLiteral("0000"), txt_dt_inicio_->text(), txt_dt_fim_->text());
    if (!g_msg.isEmpty()) {
        msg_info(g_msg);
        txt_dt_inicio_->setFocus();
        return;
    }
    aguarde_inicio();
    QVector<EnderecoLista> linhas;
    const QString nome = cbo_lista_->currentText();
    const QString erro = nome.isEmpty() ? QString() : le_lista(nome, linhas);
    if (!erro.isEmpty()) {
        aguarde_fim(QString());
        mostra_erro_banco(this, erro);
        return;
    }
    if (linhas.isEmpty()) {
        msg_info(QStringLiteral("Não encontrado dados para processar o cartão"));
        termina();
        return;
    }
    // Durante o envio a tela respira, mas não aceita outro clique.
    abas_->setEnabled(false);
    cmd_salvar_->setEnabled(false);
    barra_->setRange(1, static_cast<int>(linhas.size()) + 1);
    barra_->setValue(1);
    barra_->show();
    const ResumoEnvio r = envia_para_lista(
        le_config_email(), linhas,
        {txt_assunto_->text(), txt_corpo_->toPlainText(), txt_anexo_->text().trimmed()},
        [this](int i) {
            barra_->setValue(i + 1);
            QApplication::processEvents();
        },
        [] { QApplication::processEvents(); });
    barra_->setValue(barra_->maximum());
    QApplication::processEvents();
    barra_->hide();
    abas_->setEnabled(true);
    cmd_salvar_->setEnabled(true);
    const bool falhou = !r.falhas.isEmpty() || !r.erro_servidor.isEmpty();
    msg_caixa(f_texto_resumo(r), windowTitle(), falhou ? Icone::Erro : Icone::Informacao);
    termina();
}

bool QXFEmail::eventFilter(QObject* objeto, QEvent* evento) {
    const bool entra = evento->type() == QEvent::FocusIn || evento->type() == QEvent::MouseButtonPress;
    if (entra && objeto == cbo_lista_) {
        cbo_ccusto_->setCurrentIndex(-1);
        txt_func_codigo_->clear();
        txt_func_nome_->clear();
        txt_dt_inicio_->clear();
        txt_dt_fim_->clear();
        chk_total_cartao_->setChecked(false);
    } else if (entra && objeto == cbo_ccusto_) {
        cbo_lista_->setCurrentIndex(-1);
        txt_func_codigo_->clear();
        txt_func_nome_->clear();
    } else if (evento->type() == QEvent::MouseButtonPress && objeto == txt_func_codigo_) {
        cbo_ccusto_->setCurrentIndex(-1);
        cbo_lista_->setCurrentIndex(-1);
    }
    return QWidget::eventFilter(objeto, evento);
}

void QXFEmail::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        fecha_tela(this);
        return;
    }
    QWidget::keyPressEvent(e);
}
