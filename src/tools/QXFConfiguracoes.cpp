#include "tools/QXFConfiguracoes.h"

#include "ui/twips.h"
#include "ui/ajuda.h"
#include "base/globais.h"
#include "ui/kit_tela.h"
#include "base/dialogo.h"
#include "ui/fundo_menu.h"
#include "ui/impressora.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
const char* const PLATAFORMAS[] = {"access", "oracle", "sqlserver", "mysql", "postgres"};
const QString SENHA_OCULTA = QStringLiteral("******");

void escolhe(QComboBox* c, const QString& texto) {
    const int i = c->findText(texto);
    if (i >= 0)
        c->setCurrentIndex(i);
    else if (!texto.isEmpty() && c->isEditable())
        c->setEditText(texto);
}

const QRegularExpression& senha_re() {
    static const QRegularExpression r(QStringLiteral("(password\\s*=\\s*)([^;\\s]*)"),
                                      QRegularExpression::CaseInsensitiveOption);
    return r;
}
} // namespace

QString f_local_sem_senha(const QString& local) {
    QString s = local;
    return s.replace(senha_re(), QStringLiteral("\\1") + SENHA_OCULTA);
}

QXFConfiguracoes::QXFConfiguracoes(QWidget* pai) : QWidget(pai) {
    liga_ajuda(this, QStringLiteral("QXFCadacad_Configuracoes.htm"));
    setObjectName(QStringLiteral("QXFConfiguracoes"));
    setWindowTitle(QStringLiteral("Configurações"));
    monta();
    carrega();
}

void QXFConfiguracoes::monta() {
    abas_ = new QTabWidget(this);
    abas_->setObjectName(QStringLiteral("tab_configuracoes"));
    abas_->addTab(monta_impressora(), QStringLiteral("      Impressora - Banco de Dados       "));
    abas_->addTab(monta_banco(), QStringLiteral("              Banco do Boleto - Sistema                 "));
    abas_->addTab(monta_manual(), QStringLiteral("   Pasta Manual  -  Mensagem Suporte   "));
    cmd_salvar_ = botao(this, QStringLiteral("cmd_salvar"), QStringLiteral("salvar"));
    cmd_salvar_->setToolTip(QStringLiteral("Grava as configurações (Ctrl+S)"));
    cmd_sair_ = botao(this, QStringLiteral("cmd_sair"), QStringLiteral("sair"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cmd_salvar_);
    botoes->addWidget(cmd_sair_);
    auto* v = new QVBoxLayout(this);
    v->addWidget(abas_);
    v->addLayout(botoes);
    connect(cmd_salvar_, &QPushButton::clicked, this, [this] { salvar(); });
    connect(cmd_sair_, &QPushButton::clicked, this, [this] { fecha_tela(this); });
    resize(f_twips_px(12600), f_twips_px(7200));
}

QWidget* QXFConfiguracoes::monta_impressora() {
    auto* aba = new QWidget;
    aba->setObjectName(QStringLiteral("fra_impressora"));
    const QStringList impressoras = f_impressoras_instaladas();
    cbo_impressora_ = combo(aba, QStringLiteral("cbo_impressora"), impressoras);
    cbo_qualidade_ = combo(aba, QStringLiteral("cbo_qualidade"), f_qualidades());
    cbo_superior_ = combo(aba, QStringLiteral("cbo_superior"), f_margens_boleto());
    cbo_esquerda_ = combo(aba, QStringLiteral("cbo_esquerda"), f_margens_boleto());
    cbo_impressora_nf_ = combo(aba, QStringLiteral("cbo_impressora_nf"), impressoras);
    cbo_qualidade_nf_ = combo(aba, QStringLiteral("cbo_qualidade_nf"), f_qualidades());
    cbo_superior_nf_ = combo(aba, QStringLiteral("cbo_superior_nf"), f_margens_nf());
    cbo_esquerda_nf_ = combo(aba, QStringLiteral("cbo_esquerda_nf"), f_margens_nf());
    cbo_linhas_ =
        combo(aba, QStringLiteral("cbo_linhas"), {QStringLiteral("pequeno"), QStringLiteral("grande")});
    chk_rotina_windows_ = marca(aba, QStringLiteral("chk_rotina_windows"),
                                QStringLiteral("Usar rotina de impressão do windows"));
    for (QComboBox* c : {cbo_impressora_, cbo_impressora_nf_})
        if (impressoras.isEmpty()) c->setPlaceholderText(QStringLiteral("(nenhuma impressora instalada)"));

    auto* f = new QFormLayout;
    const auto linha = [&](const QString& rotulo, QWidget* w, bool impressora) {
        auto* l = new QLabel(rotulo, aba);
        f->addRow(l, w);
        if (impressora) rotulos_impressora_ << l;
    };
    linha(QStringLiteral("Impressora padrão :"), cbo_impressora_, true);
    linha(QStringLiteral("Qualidade de Impressão :"), cbo_qualidade_, true);
    linha(QStringLiteral("Margem Superior de Impressão do boleto :"), cbo_superior_, false);
    linha(QStringLiteral("Margem esquerda de impressão do boleto :"), cbo_esquerda_, false);
    linha(QStringLiteral("Impressora N.Fiscal :"), cbo_impressora_nf_, true);
    linha(QStringLiteral("Qualidade de Impressão :"), cbo_qualidade_nf_, true);
    linha(QStringLiteral("Margem Superior de Impressão da NF :"), cbo_superior_nf_, false);
    linha(QStringLiteral("Margem esquerda de impressão da NF :"), cbo_esquerda_nf_, false);
    linha(QStringLiteral("Tamanho do relatório em video :"), cbo_linhas_, false);
    f->addRow(chk_rotina_windows_);
    connect(chk_rotina_windows_, &QCheckBox::toggled, this, &QXFConfiguracoes::rotina_windows);

    fra_banco_dados_ = quadro(aba, QStringLiteral("fra_banco_dados"), QString());
    opt_plataforma_ = new QButtonGroup(this);
    auto* plataformas = new QHBoxLayout;
    plataformas->addWidget(new QLabel(QStringLiteral("Plataforma :"), fra_banco_dados_));
    const char* const rotulos[] = {"Access", "Oracle", "SQL-Server", "Mysql", "PostgreSQL"};
    for (int i = 0; i < 5; ++i) {
        auto* o = new QRadioButton(QString::fromLatin1(rotulos[i]), fra_banco_dados_);
        o->setObjectName(QStringLiteral("opt_plataforma_") + QString::number(i));
        opt_plataforma_->addButton(o, i);
        plataformas->addWidget(o);
    }
    plataformas->addStretch();
    txt_localizacao_ = caixa_texto(fra_banco_dados_, QStringLiteral("txt_localizacao"), 100);
    cmd_localizar_ = botao(fra_banco_dados_, QStringLiteral("cmd_localizar"), QStringLiteral("localizar"));
    cmd_conectar_ = botao(fra_banco_dados_, QStringLiteral("cmd_conectar"), QStringLiteral("conectar"));
    cmd_conectar_->setToolTip(
        QStringLiteral("Testa a conexão com a plataforma e o local mostrados e passa a usá-la"));
    auto* local = new QHBoxLayout;
    local->addWidget(new QLabel(QStringLiteral("Localização :"), fra_banco_dados_));
    local->addWidget(txt_localizacao_, 1);
    local->addWidget(cmd_localizar_);
    local->addWidget(cmd_conectar_);
    lab_versao_ = rotulo(fra_banco_dados_, QStringLiteral("lab_versao"));
    auto* versao = new QHBoxLayout;
    versao->addWidget(
        new QLabel(QStringLiteral("versão das alterações no banco de dados : 02.04."), fra_banco_dados_));
    versao->addWidget(lab_versao_);
    versao->addStretch();
    auto* vb = new QVBoxLayout(fra_banco_dados_);
    vb->addLayout(plataformas);
    vb->addLayout(local);
    vb->addLayout(versao);
    connect(opt_plataforma_, &QButtonGroup::idClicked, this, &QXFConfiguracoes::escolhe_plataforma);
    connect(cmd_localizar_, &QPushButton::clicked, this, &QXFConfiguracoes::localizar);
    connect(cmd_conectar_, &QPushButton::clicked, this, [this] { conecta(); });

    auto* v = new QVBoxLayout(aba);
    v->addLayout(f);
    v->addWidget(fra_banco_dados_);
    v->addStretch();
    return aba;
}

QWidget* QXFConfiguracoes::monta_banco() {
    auto* aba = new QWidget;
    aba->setObjectName(QStringLiteral("fra_boleto"));
    auto* fra = new QGroupBox(QStringLiteral("Banco do Boleto"), aba);
    opt_bradesco_ = new QRadioButton(QStringLiteral("Bradesco"), fra);
    opt_bradesco_->setObjectName(QStringLiteral("opt_banco_0"));
    opt_itau_ = new QRadioButton(QStringLiteral("Ïtau"), fra);
    opt_itau_->setObjectName(QStringLiteral("opt_banco_1"));
    txt_carteira_bradesco_ = caixa_texto(fra, QStringLiteral("txt_carteira_bradesco"), 3);
    txt_conta_bradesco_ = caixa_texto(fra, QStringLiteral("txt_conta_bradesco"), 13);
    txt_carteira_itau_ = caixa_texto(fra, QStringLiteral("txt_carteira_itau"), 3);
    txt_conta_itau_ = caixa_texto(fra, QStringLiteral("txt_conta_itau"), 10);
    txt_conta_bradesco_->setToolTip(QStringLiteral("Agência (4), dígito (1), conta (7), dígito (1)"));
    txt_conta_itau_->setToolTip(QStringLiteral("Agência (4), conta (5), dígito (1)"));
    auto* g = new QGridLayout(fra);
    g->addWidget(new QLabel(QStringLiteral("Código da Carteira"), fra), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Conta Corrente"), fra), 0, 2);
    g->addWidget(opt_bradesco_, 1, 0);
    g->addWidget(txt_carteira_bradesco_, 1, 1);
    g->addWidget(txt_conta_bradesco_, 1, 2);
    g->addWidget(opt_itau_, 2, 0);
    g->addWidget(txt_carteira_itau_, 2, 1);
    g->addWidget(txt_conta_itau_, 2, 2);

    auto* sis = new QGroupBox(QStringLiteral("Sistema"), aba);
    chk_botao_ = marca(sis, QStringLiteral("Chk_botao"), QStringLiteral("Sair somente com o botão"));
    chk_cor_ = marca(sis, QStringLiteral("Chk_cor"), QStringLiteral("Cor padrão da tela menu"));
    txt_cor_ = rotulo(sis, QStringLiteral("txt_cor"));
    txt_cor_->setFixedSize(f_twips_px(600), f_twips_px(300));
    txt_cor_->setAutoFillBackground(true);
    txt_cor_->setFrameShape(QFrame::Box);
    cmd_cor_ = botao(sis, QStringLiteral("cmd_cor"), QStringLiteral("mudar a cor"));
    chk_mostra_calendario_ = marca(sis, QStringLiteral("chk_mostra_calendario"),
                                   QStringLiteral("Mostrar calendário na tela menu"));
    chk_confirmar_ =
        marca(sis, QStringLiteral("chk_confirmar"), QStringLiteral("Confirmação ao sair do sistema"));
    auto* cor = new QHBoxLayout;
    cor->addWidget(chk_cor_);
    cor->addWidget(txt_cor_);
    cor->addWidget(cmd_cor_);
    cor->addStretch();
    auto* vs = new QVBoxLayout(sis);
    vs->addWidget(chk_botao_);
    vs->addLayout(cor);
    vs->addWidget(chk_mostra_calendario_);
    vs->addWidget(chk_confirmar_);
    connect(chk_cor_, &QCheckBox::toggled, this, &QXFConfiguracoes::cor_padrao);
    connect(cmd_cor_, &QPushButton::clicked, this, &QXFConfiguracoes::muda_cor);

    auto* v = new QVBoxLayout(aba);
    v->addWidget(fra);
    v->addWidget(sis);
    v->addStretch();
    return aba;
}

QWidget* QXFConfiguracoes::monta_manual() {
    auto* aba = new QWidget;
    aba->setObjectName(QStringLiteral("fra_manual"));
    txt_manual_ = caixa_texto(aba, QStringLiteral("txt_manual"), 100);
    txt_suporte_ = caixa_texto(aba, QStringLiteral("txt_suporte"), 100);
    auto* manual = new QHBoxLayout;
    manual->addWidget(txt_manual_, 1);
    manual->addWidget(new QLabel(QStringLiteral("QXFMenu.htm"), aba));
    auto* f = new QFormLayout(aba);
    f->addRow(QStringLiteral("Pasta do Manual :"), manual);
    f->addRow(QStringLiteral("Mensagem de Suporte :"), txt_suporte_);
    return aba;
}

void QXFConfiguracoes::carrega() {
    carregando_ = true;
    fra_banco_dados_->setTitle(QStringLiteral("Banco de dados  (usuário atual: ") + g_usuario +
                               QStringLiteral(")"));
    QString base, local;
    le_quantra_ini(base, local);
    if (!base.isEmpty()) g_base = base;
    base_em_uso_ = g_base.toLower();
    local_real_ =
        base_em_uso_ == QLatin1String("oracle") ? QString() : (local.isEmpty() ? g_ender_nome_db : local);
    seleciona_plataforma(base_em_uso_);
    le_configuracoes(g_usuario, d_);
    mostra_dados();
    fra_banco_dados_->setEnabled(g_usuario == QLatin1String(SUPERVISOR));
    abas_->setCurrentIndex(0);
    carregando_ = false;
}

void QXFConfiguracoes::seleciona_plataforma(const QString& base) {
    int id = 0;
    for (int i = 0; i < 5; ++i)
        if (base == QLatin1String(PLATAFORMAS[i])) id = i;
    if (auto* b = opt_plataforma_->button(id)) b->setChecked(true);
    const bool arquivo = id == 0;
    const bool servidor = id == 4;
    if (id == 1 || id == 2)
        txt_localizacao_->setText(QStringLiteral("Painel de controle\\ODBC\\tvk_odbc.dsn"));
    else
        txt_localizacao_->setText(f_local_sem_senha(local_real_));
    txt_localizacao_->setEnabled(arquivo || servidor || id == 3);
    cmd_localizar_->setEnabled(arquivo);
}

void QXFConfiguracoes::mostra_dados() {
    lab_versao_->setText(d_.versao);
    txt_suporte_->setText(d_.suporte);
    (d_.banco == QLatin1String("1") ? opt_itau_ : opt_bradesco_)->setChecked(true);
    txt_carteira_bradesco_->setText(d_.carteira_bradesco);
    txt_conta_bradesco_->setText(d_.conta_bradesco);
    txt_carteira_itau_->setText(d_.carteira_itau);
    txt_conta_itau_->setText(d_.conta_itau);
    chk_botao_->setChecked(d_.sair_botao);
    {
        const QSignalBlocker b(chk_cor_);
        chk_cor_->setChecked(d_.cor_padrao);
    }
    cmd_cor_->setEnabled(!d_.cor_padrao);
    mostra_cor();
    escolhe(cbo_impressora_, d_.impressora);
    escolhe(cbo_impressora_nf_, d_.impressora_nf);
    escolhe(cbo_qualidade_, d_.qualidade);
    escolhe(cbo_qualidade_nf_, d_.qualidade_nf);
    chk_rotina_windows_->setChecked(d_.rotina_windows);
    rotina_windows(d_.rotina_windows);
    escolhe(cbo_superior_, d_.margem_sup);
    escolhe(cbo_esquerda_, d_.margem_esq);
    escolhe(cbo_superior_nf_, d_.margem_sup_nf);
    escolhe(cbo_esquerda_nf_, d_.margem_esq_nf);
    cbo_linhas_->setCurrentIndex(d_.grande ? 1 : 0);
    chk_mostra_calendario_->setChecked(d_.calendario);
    txt_manual_->setText(d_.pasta_manual);
    chk_confirmar_->setChecked(d_.confirmar);
}

void QXFConfiguracoes::le_campos() {
    d_.versao = lab_versao_->text();
    d_.suporte = txt_suporte_->text();
    d_.banco = opt_itau_->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    d_.carteira_bradesco = txt_carteira_bradesco_->text().trimmed();
    d_.conta_bradesco = txt_conta_bradesco_->text().trimmed();
    d_.carteira_itau = txt_carteira_itau_->text().trimmed();
    d_.conta_itau = txt_conta_itau_->text().trimmed();
    d_.sair_botao = chk_botao_->isChecked();
    d_.cor_padrao = chk_cor_->isChecked();
    d_.impressora = cbo_impressora_->currentText();
    d_.impressora_nf = cbo_impressora_nf_->currentText();
    d_.qualidade = cbo_qualidade_->currentText();
    d_.qualidade_nf = cbo_qualidade_nf_->currentText();
    d_.rotina_windows = chk_rotina_windows_->isChecked();
    d_.margem_sup = cbo_superior_->currentText();
    d_.margem_esq = cbo_esquerda_->currentText();
    d_.margem_sup_nf = cbo_superior_nf_->currentText();
    d_.margem_esq_nf = cbo_esquerda_nf_->currentText();
    d_.grande = cbo_linhas_->currentIndex() == 1;
    d_.calendario = chk_mostra_calendario_->isChecked();
    d_.pasta_manual = txt_manual_->text().trimmed();
    d_.confirmar = chk_confirmar_->isChecked();
}

void QXFConfiguracoes::mostra_cor() {
    QPalette p = txt_cor_->palette();
    p.setColor(QPalette::Window, QColor::fromRgb(f_cor_rgb_hex(d_.cor)));
    txt_cor_->setPalette(p);
    txt_cor_->setToolTip(d_.cor);
}

void QXFConfiguracoes::rotina_windows(bool marcada) {
    for (QWidget* w : std::initializer_list<QWidget*>{cbo_impressora_, cbo_impressora_nf_, cbo_qualidade_,
                                                      cbo_qualidade_nf_})
        w->setEnabled(!marcada);
    for (QWidget* w : rotulos_impressora_)
        w->setEnabled(!marcada);
}

void QXFConfiguracoes::cor_padrao(bool marcada) {
    if (marcada) {
        d_.cor = QStringLiteral("C0FFFF");
        mostra_cor();
        cmd_cor_->setEnabled(false);
        return;
    }
    msg_info(
        QStringLiteral("Para a Cor da tela menu ter efeito, o campo Pano de Fundo tela menu principal\n") +
        QStringLiteral("do Cadastro da Empresa deve estar em branco! "));
    cmd_cor_->setEnabled(true);
}

void QXFConfiguracoes::muda_cor() {
    bool ok = false;
    const unsigned rgb = dialogo().escolhe_cor(f_cor_rgb_hex(d_.cor), &ok);
    if (!ok) return;
    d_.cor = f_cor_hex(rgb);
    mostra_cor();
}

QString QXFConfiguracoes::local_digitado() const {
    QString t = txt_localizacao_->text().trimmed();
    // A senha não aparece na caixa: os asteriscos valem pela senha guardada.
    const QRegularExpressionMatch m = senha_re().match(local_real_);
    if (m.hasMatch())
        t.replace(QStringLiteral("password=") + SENHA_OCULTA, m.captured(0), Qt::CaseInsensitive);
    return t;
}

void QXFConfiguracoes::escolhe_plataforma(int id) {
    if (carregando_) return;
    const QString base = QString::fromLatin1(PLATAFORMAS[id]);
    if (id == 4) {
        // PostgreSQL: o usuário informa os parâmetros de conexão e clica em "conectar".
        txt_localizacao_->setEnabled(true);
        cmd_localizar_->setEnabled(false);
        if (base_em_uso_ != base)
            txt_localizacao_->setText(
                QStringLiteral("host=127.0.0.1;port=5432;dbname=quantara;user=quantara;password="));
        txt_localizacao_->setFocus();
        return;
    }
    if (id == 0) {
        txt_localizacao_->setText(base_em_uso_ == base ? local_real_ : g_pasta_programa + g_nome_mdb);
        txt_localizacao_->setEnabled(true);
        cmd_localizar_->setEnabled(true);
    } else if (id == 1 || id == 2) {
        txt_localizacao_->setText(g_pasta_programa + QStringLiteral("odbc/tvk_odbc.dsn"));
        txt_localizacao_->setEnabled(false);
        cmd_localizar_->setEnabled(false);
    } else {
        txt_localizacao_->setText(
            QStringLiteral("C:\\Arquivos de programas\\MySQL\\MySQL Server 4.1\\bin\\mysqld.exe"));
        txt_localizacao_->setEnabled(true);
        cmd_localizar_->setEnabled(false);
        msg_info(QStringLiteral(
            "Se o sistema TORVIK foi abrir o banco MySQL\npor favor, informe ou localize o endereço "
            "de inicialização do MySQL\ncaso contrário deixe em branco."));
    }
    conecta();
}

bool QXFConfiguracoes::conecta() {
    const int id = opt_plataforma_->checkedId();
    const QString base = QString::fromLatin1(PLATAFORMAS[qMax(0, id)]);
    const QString local = local_digitado();
    if (base == base_em_uso_ && (base == QLatin1String("oracle") || local == local_real_)) return true;
    aguarde_inicio();
    const QString e = troca_base(base, local);
    aguarde_fim();
    if (!e.isEmpty()) {
        msg_caixa(QStringLiteral("A base não foi trocada; o quantra.ini continua como estava.\n") + e,
                  windowTitle(), Icone::Erro);
        seleciona_plataforma(base_em_uso_);
        return false;
    }
    base_em_uso_ = base;
    local_real_ = base == QLatin1String("oracle") ? QString() : local;
    seleciona_plataforma(base_em_uso_);
    aplica_configuracoes_menu(false);
    return true;
}

void QXFConfiguracoes::localizar() {
    const QString nome = dialogo().arquivo_abrir(QStringLiteral("QUANTARA"), g_pasta_programa,
                                                 QStringLiteral("Aplicativo do Microsoft Access (*.mdb)"));
    static const QStringList padroes{QStringLiteral("*.bmp"), QStringLiteral("*.mdb"),
                                     QStringLiteral("*.txt"), QStringLiteral("*.ico"), QStringLiteral("*.*")};
    if (nome.trimmed().isEmpty() || padroes.contains(nome.trimmed())) return;
    const QString titulo = windowTitle();
    setWindowTitle(
        QStringLiteral("Aguarde...será mantido o mesmo usuário e as configurações do novo banco!"));
    opt_plataforma_->button(0)->setChecked(true);
    txt_localizacao_->setText(nome);
    if (conecta()) {
        le_campos();
        le_configuracoes(g_usuario, d_);
        mostra_dados();
        setWindowTitle(titulo);
        salvar();
        return;
    }
    setWindowTitle(titulo);
}

bool QXFConfiguracoes::salvar() {
    le_campos();
    const QString m = f_valida_banco(d_);
    if (!m.isEmpty()) {
        msg_info(m);
        abas_->setCurrentIndex(1);
        return false;
    }
    aguarde_inicio();
    const QString e = grava_configuracoes(g_usuario, d_, windowTitle());
    if (!e.isEmpty()) {
        aguarde_fim();
        mostra_erro_banco(this, e);
        return false;
    }
    txt_manual_->setText(d_.pasta_manual);
    lab_versao_->setText(d_.versao);
    aplica_configuracoes(d_);
    aplica_configuracoes_menu(!d_.cor_padrao);
    aguarde_fim(QStringLiteral("Concluído"));
    if (!d_.sair_botao) fecha_tela(this);
    return true;
}

void QXFConfiguracoes::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        fecha_tela(this);
        return;
    }
    if (e->key() == Qt::Key_S && (e->modifiers() & Qt::ControlModifier)) {
        salvar();
        return;
    }
    QWidget::keyPressEvent(e);
}
