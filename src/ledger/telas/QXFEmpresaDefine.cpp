/*
 * Builds and fills an "About" window with the current company, its address and logo, the session
 * user, and fixed program and component version strings. The constructor runs monta to create and
 * lay out the labels and buttons, then liga to make OK close the window, then carrega to read the
 * active companies and write the label texts. carrega writes to widgets that monta creates, so
 * that order must hold. f_texto_versao formats a dotted version string for the version label.
 */
#include "ledger/telas/QXFEmpresaDefine.h"

#include "ui/twips.h"
#include "base/globais.h"
#include "ledger/empresa_dados.h"
#include "ui/tela_comum.h"
#include "base/dialogo.h"
#include "ui/kit_tela.h"

#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Missing parts default to "0" and non-numeric parts become 0 through toInt; only the third part
// is zero-padded to three digits, e.g. "1.2.5" gives "versão : 1.2.005" and "7" gives "versão :
// 7.0.000".
QString f_texto_versao(const QString& versao) {
    const QStringList p = versao.split(QLatin1Char('.'));
    return QStringLiteral("versão : %1.%2.%3")
        .arg(p.value(0, QStringLiteral("0")).toInt())
        .arg(p.value(1, QStringLiteral("0")).toInt())
        .arg(p.value(2, QStringLiteral("0")).toInt(), 3, 10, QLatin1Char('0'));
}

// carrega fills labels that monta creates, so the three calls cannot be reordered.
QXFEmpresaDefine::QXFEmpresaDefine(QWidget* pai) : TelaBase(pai) {
    monta();
    liga();
    carrega();
}

// Montagem: só cria e dispõe os controles (tela pequena, fica neste arquivo).
void QXFEmpresaDefine::monta() {
    setObjectName(QStringLiteral("QXFEmpresaDefine"));
    setWindowTitle(QStringLiteral("Sobre"));
    // Sizes are given in twips and converted to pixels by f_twips_px.
    resize(f_twips_px(7335), f_twips_px(4170));

    img_logo_ = rotulo(this, QStringLiteral("img_logo"));
    img_logo_->setFixedSize(f_twips_px(1200), f_twips_px(1200));
    lab_titulo_ = rotulo(this, QStringLiteral("lab_titulo"));
    QFont f = lab_titulo_->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    lab_titulo_->setFont(f);
    lab_versao_ = rotulo(this, QStringLiteral("lab_versao"));
    lab_gerador_ = rotulo(this, QStringLiteral("lab_gerador"));
    lab_tabulex_ = rotulo(this, QStringLiteral("lab_tabulex"));
    lab_empresa_ = rotulo(this, QStringLiteral("lab_empresa"));
    lab_endereco_ = rotulo(this, QStringLiteral("lab_endereco"));
    cmd_ajuda_ = botao(this, QStringLiteral("cmd_ajuda"), QStringLiteral("?"));
    cmd_ok_ = botao(this, QStringLiteral("cmd_ok"), QStringLiteral("OK"));

    // Logo at the top left, the text column taking the spare width, help button at the top right;
    // company and address below, OK aligned right.
    auto* textos = new QVBoxLayout;
    for (QLabel* l : {lab_titulo_, lab_versao_, lab_gerador_, lab_tabulex_})
        textos->addWidget(l);
    textos->addStretch();
    auto* cima = new QHBoxLayout;
    cima->addWidget(img_logo_, 0, Qt::AlignTop);
    cima->addLayout(textos, 1);
    cima->addWidget(cmd_ajuda_, 0, Qt::AlignTop);
    auto* baixo = new QHBoxLayout;
    baixo->addStretch();
    baixo->addWidget(cmd_ok_);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(cima);
    principal->addWidget(lab_empresa_);
    principal->addWidget(lab_endereco_);
    principal->addLayout(baixo);
}

void QXFEmpresaDefine::liga() {
    connect(cmd_ok_, &QPushButton::clicked, this, [this] { fecha_tela(this); });
}

void QXFEmpresaDefine::carrega() {
    QVector<LinhaTbEmpresa> linhas;
    // A non-empty return is a database error: the window stays open with blank labels and no
    // version text.
    const QString erro = le_empresas_ativas(linhas);
    if (!erro.isEmpty()) {
        mostra_erro_banco(this, erro);
        return;
    }
    // With no active company nothing else is set, so the title, version lines and visible help
    // button keep their initial state.
    if (linhas.isEmpty()) {
        msg_info(QStringLiteral("não habilitado para nenhuma empresa ou centro de custo"));
        return;
    }
    for (const LinhaTbEmpresa& l : linhas) {
        // The company code is compared as a number against the trimmed session text, so code 7
        // matches "7 " but not "07"; with no match the company, address and logo stay blank while
        // the version lines are still written.
        if (QString::number(l.codigo) != sessao().empresa.trimmed()) continue;
        lab_empresa_->setText(QStringLiteral("Empresa : ") + QString::number(l.codigo) +
                              QStringLiteral(" - ") + l.nome + QStringLiteral("  /  Usuário : ") +
                              sessao().usuario);
        lab_endereco_->setText(QStringLiteral("Endereço : ") + l.endereco);
        // The logo field is read as an image source; an unreadable or missing image leaves the
        // label empty, otherwise it is scaled into the fixed logo box keeping its aspect ratio.
        const QImage img = QImageReader(l.logo).read();
        if (!img.isNull())
            img_logo_->setPixmap(QPixmap::fromImage(img).scaled(img_logo_->size(), Qt::KeepAspectRatio,
                                                                Qt::SmoothTransformation));
        // Only the first matching company is shown.
        break;
    }
    setWindowTitle(QStringLiteral("Sobre   QUANTARA - Gestão Financeira"));
    lab_titulo_->setText(QStringLiteral("QUANTARA - Gestão Financeira"));
    lab_versao_->setText(f_texto_versao(QStringLiteral(QUANTARA_VERSAO)));
    lab_gerador_->setText(QStringLiteral("gerador relatório : 1.1"));
    lab_tabulex_->setText(QStringLiteral("tabulex : 3.2.000"));
    // The help button is hidden only when loading reaches this point.
    cmd_ajuda_->hide();
}
