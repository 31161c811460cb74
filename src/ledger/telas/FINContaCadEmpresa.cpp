// Cadastro de Empresa: ligações, abertura e ações; a montagem fica em FINContaCadEmpresa_tela.cpp.
#include "ledger/telas/FINContaCadEmpresa.h"

#include "base/globais.h"
#include "base/rotinas_texto.h"
#include "db/parametros.h"
#include "base/validacao.h"
#include "invoices/nfse_cadastro.h"
#include "invoices/telas/FINAliquotasNfse.h"
#include "ledger/empresa_dados.h"
#include "ui/tela_comum.h"
#include "base/dialogo.h"
#include "documentos/documentos.h"
#include "ui/avisos.h"
#include "ui/fundo_menu.h"
#include "ui/kit_tela.h"
#include "ui/ajuda.h"
#include "base/lembrados.h"

#include <QComboBox>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

namespace {
// One message shared by verifica_codigo() and salvar().
const QString MSG_CODIGO = QStringLiteral("Digite o código da empresa corretamente");

// Código de empresa: só dígitos e dentro de um smallint; 0 é "todas" nos feriados.
bool codigo_valido(const QString& codigo, const QString& nome) {
    if (!f_valida_mascara(codigo, QStringLiteral("N.N"), nome).isEmpty()) return false;
    // After the N.N mask check, the value must lie in 1..32767. For example, "0" and "40000" are
    // refused and "12" passes.
    const int c = codigo.toInt();
    return c > 0 && c <= 32767;
}

// Caminho escolhido no diálogo: vazio ou ainda um padrão ("*.ico") não é escolha.
bool escolha_valida(const QString& caminho) {
    return !caminho.trimmed().isEmpty() && !caminho.contains('*');
}
} // namespace

// Only the session's company code is placed in the box; its data is not read until Carregar. The
// code and the branch list are filled before vigia_alteracoes() starts watching.
FINContaCadEmpresa::FINContaCadEmpresa(QWidget* pai) : TelaBase(pai) {
    liga_ajuda(this, QStringLiteral("QXFCadacad_Empresas.htm"));
    monta();
    liga();

    // Abertura: a empresa em uso e as filiais.
    txt_codigo_->setText(sessao().empresa);
    carrega_filiais();
    // As filiais gravam pelo próprio botão.
    chaves_do_registro({txt_codigo_});
    ignora_alteracoes({lis_filiais_, txt_filial_codigo_, txt_filial_nome_});
    vigia_alteracoes();
}

// A tabela de alíquotas na mesma área da janela principal (ou solta, sem ela).
void FINContaCadEmpresa::abre_aliquotas_nfse() {
    // The new screen is deleted on close. When this screen lives in an MDI subwindow with an area,
    // the new one opens in that same area as its own self-deleting subwindow and becomes active.
    // Otherwise it opens as a separate window.
    auto* tela = new FINAliquotasNfse;
    tela->setAttribute(Qt::WA_DeleteOnClose);
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (sub && sub->mdiArea()) {
        QMdiSubWindow* nova = sub->mdiArea()->addSubWindow(tela);
        nova->setAttribute(Qt::WA_DeleteOnClose);
        nova->show();
        sub->mdiArea()->setActiveSubWindow(nova);
    } else {
        tela->show();
    }
}

void FINContaCadEmpresa::liga() {
    connect(cmd_aliquotas_nfse_, &QPushButton::clicked, this, &FINContaCadEmpresa::abre_aliquotas_nfse);
    // Index i selects both the filter and the target box in localizar(): 0 for the logo, 1 for the
    // menu background, 2 for the browser.
    for (int i = 0; i < 3; ++i)
        connect(cmd_localizar_[i], &QPushButton::clicked, this, [this, i] { localizar(i); });
    connect(cmd_con_empresa_, &QPushButton::clicked, this, [this] { consulta_empresa(); });
    connect(cmd_carregar_, &QPushButton::clicked, this, [this] { carregar(); });
    connect(txt_codigo_, &QLineEdit::returnPressed, this, [this] { carregar(); });
    connect(cmd_salvar_, &QPushButton::clicked, this, [this] { salvar(); });
    connect(cmd_excluir_, &QPushButton::clicked, this, [this] { excluir(); });
    connect(cmd_sair_, &QPushButton::clicked, this, [this] { fecha_tela(this); });
    connect(lis_filiais_, &QListWidget::currentRowChanged, this, [this] { filial_escolhida(); });
    connect(cmd_filial_gravar_, &QPushButton::clicked, this, [this] { grava_filial_tela(); });
    connect(cmd_filial_excluir_, &QPushButton::clicked, this, [this] { exclui_filial_tela(); });
}

// An empty code first opens the lookup; if it is still empty, the lookup was cancelled and the
// method returns false. A valid code enables Salvar, Excluir and the data frame but does not read
// any data.
bool FINContaCadEmpresa::verifica_codigo() {
    if (txt_codigo_->text().isEmpty()) consulta_codigo(txt_codigo_, QStringLiteral("empresa"));
    if (txt_codigo_->text().isEmpty()) return false;
    if (!codigo_valido(txt_codigo_->text(), QStringLiteral("código da empresa"))) {
        msg_info(MSG_CODIGO);
        txt_codigo_->setFocus();
        return false;
    }
    cmd_salvar_->setEnabled(true);
    cmd_excluir_->setEnabled(true);
    fra_dados_->setEnabled(true);
    return true;
}

void FINContaCadEmpresa::carregar() {
    // Pending edits are confirmed before the fields are overwritten. A false answer leaves
    // everything as it is.
    if (!f_confirma_alteracoes(true)) return;
    if (verifica_codigo()) carrega_dados();
}

void FINContaCadEmpresa::consulta_empresa() {
    if (!f_confirma_alteracoes(true)) return;
    if (consulta_codigo(txt_codigo_, QStringLiteral("empresa"))) carregar();
}

void FINContaCadEmpresa::carrega_dados() {
    lab_logo_->clear();
    DadosEmpresa d;
    QString erro;
    // A database error stops everything before any field changes. A company that is not found is
    // not an error: the status bar shows "Empresa nova !" and the fields take DadosEmpresa's
    // defaults, with Ativa set to "sim".
    const bool achou = f_le_empresa(txt_codigo_->text().toInt(), d, &erro);
    if (!erro.isEmpty()) {
        mostra_erro_banco(this, erro);
        return;
    }
    if (!achou) dialogo().texto_status(1, QStringLiteral("Empresa nova !"));
    txt_nome_->setText(d.nome);
    txt_fantasia_->setText(d.fantasia);
    txt_endereco_->setText(d.endereco);
    txt_cep_->setText(f_mostra_cep(d.cep));
    txt_bairro_->setText(d.bairro);
    txt_municipio_->setText(d.municipio);
    txt_estado_->setText(d.estado);
    txt_cnpj_->setText(f_mostra_cnpj(d.cnpj));
    txt_inscricao_->setText(f_mostra_inscricao(d.inscricao));
    txt_homepage_->setText(d.homepage);
    txt_logo_->setText(d.logo);
    txt_navegador_->setText(d.navegador);
    txt_panofundo_->setText(d.panofundo);
    cbo_ativa_->setCurrentText(achou ? f_mostra_ativo(d.ativo) : QStringLiteral("sim"));
    NfseEmpresa n;
    f_le_nfse_empresa(txt_codigo_->text().toInt(), n);
    txt_insc_municipal_->setText(n.insc_municipal);
    cbo_simples_->setCurrentIndex(
        n.simples.isEmpty() ? 0 : qMax(0, QStringLiteral("123").indexOf(n.simples) + 1));
    cbo_reg_especial_->setCurrentIndex(
        qMax(0, QStringLiteral("01234569").indexOf(n.especial.isEmpty() ? "0" : n.especial)));
    txt_codigo_ibge_->setText(n.codigo_ibge);
    txt_serie_dps_->setText(n.serie);
    txt_ctribnac_->setText(n.ctribnac);
    txt_ctribmun_->setText(n.ctribmun);
    txt_cnbs_->setText(n.cnbs);
    // lab_logo_ was already cleared at the top, so a new company shows no logo.
    if (achou) mostra_logo(d.logo);
    // Cleared after filling, so the values just loaded are not counted as user edits.
    limpa_alteracoes();
    txt_nome_->setFocus();
}

// A missing or unreadable file leaves the label empty. The image is scaled to the label's current
// size, keeping its aspect ratio.
void FINContaCadEmpresa::mostra_logo(const QString& caminho) {
    lab_logo_->clear();
    if (caminho.isEmpty()) return;
    QImageReader leitor(caminho);
    const QImage img = leitor.read();
    if (img.isNull()) return;
    lab_logo_->setPixmap(
        QPixmap::fromImage(img).scaled(lab_logo_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Lengths are checked on the stored form given by f_grava_*, not on the text shown, and the first
// field that is too long gets focus. The document is then checked as a CPF when it is 11 digits,
// or as a CNPJ when it is anything else that is not empty. An empty document passes.
bool FINContaCadEmpresa::tamanhos_validos() {
    struct Campo {
        QLineEdit* caixa;
        QString rotulo;
        QString gravado;
        int maximo;
    };
    const Campo campos[] = {
        {txt_cep_, QStringLiteral("CEP"), f_grava_cep(txt_cep_->text()), 10},
        {txt_cnpj_, QStringLiteral("CNPJ"), f_grava_cnpj(txt_cnpj_->text()), 20},
        {txt_inscricao_, QStringLiteral("Inscrição Estadual"), f_grava_cnpj(txt_inscricao_->text()), 20},
    };
    for (const Campo& c : campos) {
        if (c.gravado.size() <= c.maximo) continue;
        msg_info(QStringLiteral("O campo %1 aceita no máximo %2 caracteres").arg(c.rotulo).arg(c.maximo));
        c.caixa->setFocus();
        return false;
    }
    // O CNPJ (numérico ou alfanumérico) ou o CPF passa pela mesma crítica do cadastro de clientes.
    const QString doc = f_grava_cnpj(txt_cnpj_->text()).trimmed().toUpper();
    QString msg;
    if (doc.size() == 11 && f_so_digitos(doc) == doc) {
        if (!f_cpf_valido(doc))
            msg = QStringLiteral(
                "O dígito verificador do CPF da empresa não confere: confira o número digitado");
    } else if (!doc.isEmpty() && !f_cnpj_valido(doc)) {
        msg = f_critica_cnpj(doc, QStringLiteral(" da empresa"));
        // When f_critica_cnpj finds no specific problem, a generic 14-position message is used.
        if (msg.isEmpty())
            msg =
                QStringLiteral("Digite o CNPJ da empresa corretamente (14 posições: 12 letras ou números e 2 "
                               "dígitos)");
    }
    if (!msg.isEmpty()) {
        msg_info(msg);
        txt_cnpj_->setFocus();
        return false;
    }
    return true;
}

void FINContaCadEmpresa::salvar() {
    // O código pode ter mudado depois da verificação.
    if (!codigo_valido(txt_codigo_->text(), QStringLiteral("código da empresa"))) {
        msg_info(MSG_CODIGO);
        txt_codigo_->setFocus();
        return;
    }
    if (!tamanhos_validos()) return;
    NfseEmpresa n;
    n.insc_municipal = txt_insc_municipal_->text().trimmed();
    // Stores the first character of the item text. carrega_dados() maps that character back to the
    // same index.
    n.simples = cbo_simples_->currentText().left(1);
    n.especial = cbo_reg_especial_->currentText().left(1);
    n.codigo_ibge = txt_codigo_ibge_->text().trimmed();
    n.serie = txt_serie_dps_->text().trimmed();
    n.ctribnac = txt_ctribnac_->text().trimmed();
    n.ctribmun = txt_ctribmun_->text().trimmed();
    n.cnbs = txt_cnbs_->text().trimmed();
    if (const QString c = f_critica_nfse_empresa(n); !c.isEmpty()) {
        msg_caixa(c, QStringLiteral("NFS-e"), Icone::Erro);
        return;
    }
    // The code is remembered before writing, so it is kept even if the write fails.
    lembra({{lembrado::EMPRESA, txt_codigo_->text()}});
    aguarde_inicio();
    DadosEmpresa d;
    d.codigo = txt_codigo_->text().toInt();
    // Os textos vão como valores ligados: ficam como digitados ("Av Paulista, 1000").
    d.nome = txt_nome_->text();
    d.fantasia = txt_fantasia_->text();
    d.endereco = txt_endereco_->text();
    d.cep = f_grava_cep(txt_cep_->text());
    d.bairro = txt_bairro_->text();
    d.municipio = txt_municipio_->text();
    d.estado = txt_estado_->text();
    d.cnpj = f_grava_cnpj(txt_cnpj_->text()).toUpper();
    d.inscricao = f_grava_cnpj(txt_inscricao_->text());
    d.homepage = txt_homepage_->text();
    d.logo = txt_logo_->text();
    d.navegador = txt_navegador_->text();
    d.panofundo = txt_panofundo_->text();
    d.ativo = f_grava_ativo(cbo_ativa_->currentText());
    QString erro = grava_empresa(d);
    // The NFS-e data is written only when the company write returned no error. If the NFS-e write
    // fails, the company write has already been done.
    if (erro.isEmpty()) erro = grava_nfse_empresa(d.codigo, n);
    if (!erro.isEmpty()) {
        aguarde_fim(QStringLiteral(" "));
        mostra_erro_banco(this, erro);
        return;
    }
    // The menu background changes only when a path is set; an empty path leaves the current one.
    if (!d.panofundo.isEmpty()) define_fundo_menu(d.panofundo);
    // Emitted only after both writes succeed, with the saved code.
    Q_EMIT avisos().empresa_alterada(d.codigo);
    limpa_alteracoes();
    aguarde_fim();
    // The screen closes after saving unless g_sair_botao is set.
    if (!g_sair_botao) fecha_tela(this);
}

void FINContaCadEmpresa::excluir() {
    // Whether the box was empty is recorded before verifica_codigo(), because its lookup fills the
    // box. In that case the company is loaded so the user sees what will be deleted before
    // confirming.
    const bool vazio = txt_codigo_->text().isEmpty();
    if (!verifica_codigo()) return;
    if (vazio) carrega_dados(); // código vindo da consulta
    if (msg_pergunta(QStringLiteral("Confirma exclusão da empresa ? ")) != Resposta::Sim) return;
    const QString erro = exclui_empresa(txt_codigo_->text().toInt());
    if (!erro.isEmpty()) mostra_erro_banco(this, erro);
}

void FINContaCadEmpresa::localizar(int qual) {
    // Same index as caixas and as the buttons connected in liga(): 0 logo, 1 background, 2
    // browser.
    static const char* const filtros[3] = {"Ícone (*.ico);;Todos os arquivos (*)", "Arquivo de bitmap (*)",
                                           "Navegador de internet (*)"};
    QLineEdit* caixas[3] = {txt_logo_, txt_panofundo_, txt_navegador_};
    const QString caminho =
        dialogo().arquivo_abrir(windowTitle(), sessao().pasta_programa, QString::fromUtf8(filtros[qual]));
    if (!escolha_valida(caminho)) return;
    caixas[qual]->setText(caminho);
    marca_alterada();
    // The logo is previewed and the background applied at once. The browser path is only stored.
    if (qual == 0)
        mostra_logo(caminho);
    else if (qual == 1)
        define_fundo_menu(caminho);
}

void FINContaCadEmpresa::carrega_filiais() {
    lis_filiais_->clear();
    QVector<LinhaTbEmpresa> filiais;
    const QString erro = le_filiais(filiais);
    if (!erro.isEmpty()) {
        mostra_erro_banco(this, erro);
        return;
    }
    for (const LinhaTbEmpresa& f : filiais) {
        // The code goes in UserRole and the name in UserRole+1, so filial_escolhida() fills the
        // boxes without parsing the "code - name" text.
        auto* it =
            new QListWidgetItem(QString::number(f.codigo) + QStringLiteral(" - ") + f.nome, lis_filiais_);
        it->setData(Qt::UserRole, f.codigo);
        it->setData(Qt::UserRole + 1, f.nome);
    }
}

void FINContaCadEmpresa::filial_escolhida() {
    const QListWidgetItem* it = lis_filiais_->currentItem();
    if (!it) return;
    txt_filial_codigo_->setText(it->data(Qt::UserRole).toString());
    txt_filial_nome_->setText(it->data(Qt::UserRole + 1).toString());
}

// Branches are written at once, separately from Salvar, which is why their boxes are excluded from
// change tracking. The list is reloaded even after an error.
void FINContaCadEmpresa::grava_filial_tela() {
    if (!codigo_valido(txt_filial_codigo_->text(), QStringLiteral("código da filial"))) {
        msg_info(QStringLiteral("Digite o código da filial corretamente"));
        txt_filial_codigo_->setFocus();
        return;
    }
    const QString erro =
        grava_filial(txt_filial_codigo_->text().toInt(), f_sem_aspas(txt_filial_nome_->text()));
    if (!erro.isEmpty()) mostra_erro_banco(this, erro);
    carrega_filiais();
}

// After confirmation the branch is deleted. The boxes are cleared and the list reloaded even if
// the delete reported an error.
void FINContaCadEmpresa::exclui_filial_tela() {
    if (!codigo_valido(txt_filial_codigo_->text(), QStringLiteral("código da filial"))) {
        msg_info(QStringLiteral("Digite o código da filial corretamente"));
        txt_filial_codigo_->setFocus();
        return;
    }
    if (msg_pergunta(QStringLiteral("Confirma exclusão da filial e dos seus feriados ? ")) != Resposta::Sim)
        return;
    const QString erro = exclui_filial(txt_filial_codigo_->text().toInt());
    if (!erro.isEmpty()) mostra_erro_banco(this, erro);
    txt_filial_codigo_->clear();
    txt_filial_nome_->clear();
    carrega_filiais();
}
