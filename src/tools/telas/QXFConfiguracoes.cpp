// Tela "Configurações": ligações, carga e gravação; a montagem fica em QXFConfiguracoes_tela.cpp.
#include "tools/telas/QXFConfiguracoes.h"

#include "ui/ajuda.h"
#include "base/globais.h"
#include "ui/kit_tela.h"
#include "base/dialogo.h"
#include "ui/fundo_menu.h"
#include "ui/impressora.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>

namespace {
// The index into this array is the button id in opt_plataforma_ (0 access, 1 oracle, 2 sqlserver,
// 3 mysql, 4 postgres). seleciona_plataforma and escolhe_plataforma both rely on this order and on
// there being exactly five entries.
const char* const PLATAFORMAS[] = {"access", "oracle", "sqlserver", "mysql", "postgres"};
// This mask replaces the password on screen. local_digitado searches for "password=" followed by
// exactly this text to put the real password back.
const QString SENHA_OCULTA = QStringLiteral("******");

// Selects the item whose text matches. If none matches, an editable combo shows the text as typed;
// a non-editable combo, or an empty text, keeps its current selection.
void escolhe(QComboBox* c, const QString& texto) {
    const int i = c->findText(texto);
    if (i >= 0)
        c->setCurrentIndex(i);
    else if (!texto.isEmpty() && c->isEditable())
        c->setEditText(texto);
}

// Built once on the first call and shared. Group 1 is "password", optional spaces, "=" and
// optional spaces; group 2 is the value up to the next ";" or whitespace. The match ignores case.
const QRegularExpression& senha_re() {
    static const QRegularExpression r(QStringLiteral("(password\\s*=\\s*)([^;\\s]*)"),
                                      QRegularExpression::CaseInsensitiveOption);
    return r;
}
} // namespace

// For example, "host=h;Password = abc;dbname=d" becomes "host=h;Password = ******;dbname=d". Every
// occurrence is masked, and an empty value still shows the mask. Text with no password comes back
// unchanged.
QString f_local_sem_senha(const QString& local) {
    QString s = local;
    return s.replace(senha_re(), QStringLiteral("\\1") + SENHA_OCULTA);
}

// The order matters: monta creates the widgets that liga connects and carrega fills. Change
// watching starts only after loading, with the database and account frames excluded.
QXFConfiguracoes::QXFConfiguracoes(QWidget* pai) : TelaBase(pai) {
    liga_ajuda(this, QStringLiteral("QXFCadacad_Configuracoes.htm"));
    setObjectName(QStringLiteral("QXFConfiguracoes"));
    setWindowTitle(QStringLiteral("Configurações"));
    monta();
    liga();
    carrega();
    // A troca de banco de dados é feita na hora ("conectar"), não pelo salvar.
    ignora_alteracoes({fra_banco_dados_, fra_contas_});
    vigia_alteracoes();
}

void QXFConfiguracoes::liga() {
    connect(cmd_salvar_, &QPushButton::clicked, this, [this] { salvar(); });
    liga_contas();
    connect(cmd_sair_, &QPushButton::clicked, this, [this] { fecha_tela(this); });
    connect(opt_plataforma_, &QButtonGroup::idClicked, this, &QXFConfiguracoes::escolhe_plataforma);
    connect(cmd_localizar_, &QPushButton::clicked, this, &QXFConfiguracoes::localizar);
    connect(cmd_conectar_, &QPushButton::clicked, this, [this] { conecta(); });
    connect(chk_cor_, &QCheckBox::toggled, this, &QXFConfiguracoes::cor_padrao);
    connect(cmd_cor_, &QPushButton::clicked, this, &QXFConfiguracoes::muda_cor);
}

void QXFConfiguracoes::carrega() {
    // While carregando_ is true, escolhe_plataforma returns at once.
    carregando_ = true;
    lista_contas();
    fra_banco_dados_->setTitle(QStringLiteral("Banco de dados  (usuário atual: ") + sessao().usuario +
                               QStringLiteral(")"));
    QString base, local;
    le_quantra_ini(base, local);
    // A non-empty base from quantra.ini replaces the session's base. base_em_uso_ keeps it in
    // lower case so it compares equal to the PLATAFORMAS names.
    if (!base.isEmpty()) sessao().base = base;
    base_em_uso_ = sessao().base.toLower();
    // Oracle keeps no local. Other bases use the local from the ini, or fall back to the session's
    // database name when the ini gives none.
    local_real_ = base_em_uso_ == QLatin1String("oracle")
                      ? QString()
                      : (local.isEmpty() ? sessao().ender_nome_db : local);
    seleciona_plataforma(base_em_uso_);
    le_configuracoes(sessao().usuario, d_);
    mostra_dados();
    // Only the SUPERVISOR user can change the platform and the local.
    fra_banco_dados_->setEnabled(sessao().usuario == QLatin1String(SUPERVISOR));
    abas_->setCurrentIndex(0);
    carregando_ = false;
}

void QXFConfiguracoes::seleciona_plataforma(const QString& base) {
    // An unknown name, or one whose button does not exist, falls back to id 0. For example,
    // "mysql" with button 3 present selects 3, while an unlisted name selects access.
    int id = 0;
    for (int i = 0; i < 5; ++i)
        if (base == QLatin1String(PLATAFORMAS[i]) && opt_plataforma_->button(i)) id = i;
    if (auto* b = opt_plataforma_->button(id)) b->setChecked(true);
    const bool arquivo = id == 0;
    const bool servidor = id == 4;
    // Oracle shows a fixed DSN path. Every other platform shows local_real_ with its password
    // masked.
    if (id == 1)
        txt_localizacao_->setText(QStringLiteral("Painel de controle\\ODBC\\tvk_odbc.dsn"));
    else
        txt_localizacao_->setText(f_local_sem_senha(local_real_));
    // The location box can be edited only for access (a file) and postgres (connection text); the
    // browse button works only for access.
    txt_localizacao_->setEnabled(arquivo || servidor);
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
    txt_codigo_empresa_237_->setText(d_.codigo_empresa_237);
    // findData gives -1 for an especie that is not listed, and qMax turns that into the first
    // item.
    cbo_especie_->setCurrentIndex(qMax(0, cbo_especie_->findData(d_.especie)));
    txt_pix_chave_->setText(d_.pix_chave);
    txt_pix_nome_->setText(d_.pix_nome);
    txt_pix_cidade_->setText(d_.pix_cidade);
    chk_botao_->setChecked(d_.sair_botao);
    {
        // Blocking signals keeps cor_padrao from running here. If it ran, it would reset d_.cor or
        // show its warning during loading.
        const QSignalBlocker b(chk_cor_);
        chk_cor_->setChecked(d_.cor_padrao);
    }
    cmd_cor_->setEnabled(!d_.cor_padrao);
    mostra_cor();
    escolhe(cbo_impressora_, d_.impressora);
    escolhe(cbo_impressora_nf_, d_.impressora_nf);
    escolhe(cbo_qualidade_, d_.qualidade);
    escolhe(cbo_qualidade_nf_, d_.qualidade_nf);
    escolhe(cbo_superior_, d_.margem_sup);
    escolhe(cbo_esquerda_, d_.margem_esq);
    escolhe(cbo_superior_nf_, d_.margem_sup_nf);
    escolhe(cbo_esquerda_nf_, d_.margem_esq_nf);
    cbo_linhas_->setCurrentIndex(d_.grande ? 1 : 0);
    chk_mostra_calendario_->setChecked(d_.calendario);
    txt_manual_->setText(d_.pasta_manual);
    chk_confirmar_->setChecked(d_.confirmar);
}

// Does the reverse of mostra_dados: copies every control back into d_, trimming typed text and
// also upper-casing the Bradesco account.
void QXFConfiguracoes::le_campos() {
    d_.versao = lab_versao_->text();
    d_.suporte = txt_suporte_->text();
    d_.banco = opt_itau_->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    d_.carteira_bradesco = txt_carteira_bradesco_->text().trimmed();
    d_.conta_bradesco = txt_conta_bradesco_->text().trimmed().toUpper();
    d_.carteira_itau = txt_carteira_itau_->text().trimmed();
    d_.conta_itau = txt_conta_itau_->text().trimmed();
    d_.codigo_empresa_237 = txt_codigo_empresa_237_->text().trimmed();
    d_.especie = cbo_especie_->currentData().toString();
    d_.pix_chave = txt_pix_chave_->text().trimmed();
    d_.pix_nome = txt_pix_nome_->text().trimmed();
    d_.pix_cidade = txt_pix_cidade_->text().trimmed();
    d_.sair_botao = chk_botao_->isChecked();
    d_.cor_padrao = chk_cor_->isChecked();
    d_.impressora = cbo_impressora_->currentText();
    d_.impressora_nf = cbo_impressora_nf_->currentText();
    d_.qualidade = cbo_qualidade_->currentText();
    d_.qualidade_nf = cbo_qualidade_nf_->currentText();
    d_.margem_sup = cbo_superior_->currentText();
    d_.margem_esq = cbo_esquerda_->currentText();
    d_.margem_sup_nf = cbo_superior_nf_->currentText();
    d_.margem_esq_nf = cbo_esquerda_nf_->currentText();
    // Index 1 means grande and index 0 means not, as in mostra_dados.
    d_.grande = cbo_linhas_->currentIndex() == 1;
    d_.calendario = chk_mostra_calendario_->isChecked();
    d_.pasta_manual = txt_manual_->text().trimmed();
    d_.confirmar = chk_confirmar_->isChecked();
}

void QXFConfiguracoes::mostra_cor() {
    QPalette p = txt_cor_->palette();
    // d_.cor holds hex text such as "C0FFFF", which f_cor_rgb_hex converts for QColor::fromRgb.
    // The raw text is also shown as the tooltip.
    p.setColor(QPalette::Window, QColor::fromRgb(f_cor_rgb_hex(d_.cor)));
    txt_cor_->setPalette(p);
    txt_cor_->setToolTip(d_.cor);
}

void QXFConfiguracoes::cor_padrao(bool marcada) {
    // Checking the box resets the color to "C0FFFF" and locks the color button. Unchecking only
    // shows the warning and unlocks the button, leaving d_.cor as it was.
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
    // Cancelling the dialog leaves both the color and the changed state untouched.
    if (!ok) return;
    d_.cor = f_cor_hex(rgb);
    mostra_cor();
    // The color lives only in d_ and a label, so the change is flagged here explicitly.
    marca_alterada();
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
    // For postgres there is no immediate connection: the box gets a template only when switching
    // from another base, and the user then edits it and clicks "conectar".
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
        // Access keeps the current local if it is already in use, and otherwise proposes
        // pasta_programa + nome_mdb. Platforms 1 to 3 get a fixed DSN path, and all of them except
        // postgres connect at once.
        txt_localizacao_->setText(base_em_uso_ == base ? local_real_
                                                       : sessao().pasta_programa + sessao().nome_mdb);
        txt_localizacao_->setEnabled(true);
        cmd_localizar_->setEnabled(true);
    } else {
        txt_localizacao_->setText(sessao().pasta_programa + QStringLiteral("odbc/tvk_odbc.dsn"));
        txt_localizacao_->setEnabled(false);
        cmd_localizar_->setEnabled(false);
    }
    conecta();
}

bool QXFConfiguracoes::conecta() {
    const int id = opt_plataforma_->checkedId();
    // checkedId is -1 when no button is checked, and qMax maps that to 0 (access).
    const QString base = QString::fromLatin1(PLATAFORMAS[qMax(0, id)]);
    const QString local = local_digitado();
    // Nothing happens when the platform is unchanged and the local matches the real one; for
    // Oracle the local is not compared. Clicking the current platform again therefore does not
    // reconnect.
    if (base == base_em_uso_ && (base == QLatin1String("oracle") || local == local_real_)) return true;
    aguarde_inicio();
    const QString e = troca_base(base, local);
    aguarde_fim();
    if (!e.isEmpty()) {
        msg_caixa(QStringLiteral("A base não foi trocada; o quantra.ini continua como estava.\n") + e,
                  windowTitle(), Icone::Erro);
        // On failure the screen goes back to the base still in use, restoring its location text.
        seleciona_plataforma(base_em_uso_);
        return false;
    }
    base_em_uso_ = base;
    // Both values are updated before seleciona_plataforma, so the box shows the new local, masked.
    local_real_ = base == QLatin1String("oracle") ? QString() : local;
    seleciona_plataforma(base_em_uso_);
    aplica_configuracoes_menu(false);
    return true;
}

void QXFConfiguracoes::localizar() {
    const QString nome = dialogo().arquivo_abrir(QStringLiteral("QUANTARA"), sessao().pasta_programa,
                                                 QStringLiteral("Aplicativo do Microsoft Access (*.mdb)"));
    static const QStringList padroes{QStringLiteral("*.bmp"), QStringLiteral("*.mdb"),
                                     QStringLiteral("*.txt"), QStringLiteral("*.ico"), QStringLiteral("*.*")};
    // An empty name, or a bare filter pattern such as "*.mdb", is treated as a cancel.
    if (nome.trimmed().isEmpty() || padroes.contains(nome.trimmed())) return;
    const QString titulo = windowTitle();
    // The title is swapped during the switch and restored on both the success path and the failure
    // path.
    setWindowTitle(
        QStringLiteral("Aguarde...será mantido o mesmo usuário e as configurações do novo banco!"));
    opt_plataforma_->button(0)->setChecked(true);
    txt_localizacao_->setText(nome);
    // Only after a successful switch: the on-screen fields are read into d_, le_configuracoes then
    // reads the user's settings from the new base into d_, the controls are refreshed, and salvar
    // writes them.
    if (conecta()) {
        le_campos();
        le_configuracoes(sessao().usuario, d_);
        mostra_dados();
        setWindowTitle(titulo);
        salvar();
        return;
    }
    setWindowTitle(titulo);
}

bool QXFConfiguracoes::salvar() {
    le_campos();
    // Checks run in this order: manual folder first (jumps to tab 2), then bank data (tab 1). A
    // write is attempted only if both pass, and each aguarde_inicio is matched by an aguarde_fim
    // on both the error path and the success path.
    if (const QString p = f_critica_pasta_manual(d_.pasta_manual); !p.isEmpty()) {
        msg_caixa(p, windowTitle(), Icone::Exclamacao);
        abas_->setCurrentIndex(2);
        txt_manual_->setFocus();
        return false;
    }
    const QString m = f_valida_banco(d_);
    if (!m.isEmpty()) {
        msg_info(m);
        abas_->setCurrentIndex(1);
        return false;
    }
    aguarde_inicio();
    const QString e = grava_configuracoes(sessao().usuario, d_, windowTitle());
    if (!e.isEmpty()) {
        aguarde_fim();
        mostra_erro_banco(this, e);
        return false;
    }
    txt_manual_->setText(d_.pasta_manual);
    lab_versao_->setText(d_.versao);
    aplica_configuracoes(d_);
    aplica_configuracoes_menu(!d_.cor_padrao);
    limpa_alteracoes();
    aguarde_fim(QStringLiteral("Concluído"));
    // With "Sair somente com o botão" checked, the screen stays open after saving.
    if (!d_.sair_botao) fecha_tela(this);
    return true;
}

// Always reports the key as handled, even when salvar refuses or fails.
bool QXFConfiguracoes::tecla_salvar() {
    salvar();
    return true;
}
