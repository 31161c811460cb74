#include "ledger/QXFFeriado.h"

#include "base/globais.h"
#include "base/relogio.h"
#include "ui/twips.h"
#include "ledger/feriados_nacionais.h"
#include "ledger/tela_comum.h"
#include "ui/avisos.h"
#include "ui/ajuda.h"
#include "ui/combo.h"
#include "base/dialogo.h"
#include "ledger/empresa_dados.h"
#include "ui/kit_tela.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
const QString TODAS = QStringLiteral("Todas");
const char* const MESES[12] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                               "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};

int codigo_escolhido(const QComboBox* c) {
    return c->currentText() == TODAS ? 0 : c->currentText().toInt();
}

QLineEdit* caixa_nome(QWidget* pai, const QString& nome) {
    auto* t = caixa_texto(pai, nome);
    t->setReadOnly(true);
    QPalette p = t->palette();
    p.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    t->setPalette(p);
    return t;
}
} // namespace

void CelulaDia::mouseReleaseEvent(QMouseEvent* e) {
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton) Q_EMIT clicada();
}

void CelulaDia::enterEvent(QEnterEvent* e) {
    QLabel::enterEvent(e);
    Q_EMIT entrou();
}

QColor QXFFeriado::cor_feriado() {
    return QColor(Qt::red);
}
QColor QXFFeriado::cor_hoje() {
    return QColor(Qt::yellow);
}
QColor QXFFeriado::cor_domingo() {
    return QColor(0xD4, 0xD0, 0xC8);
} // face de botão
QColor QXFFeriado::cor_comum() {
    return QColor(Qt::white);
}

QXFFeriado::QXFFeriado(QWidget* pai) : QWidget(pai) {
    liga_ajuda(this, QStringLiteral("QXFCadacad_Feriados.htm"));
    setObjectName(QStringLiteral("QXFFeriado"));
    setWindowTitle(QStringLiteral("Cadastro de Feriados do Sistema"));
    resize(f_twips_px(7260), f_twips_px(6810));

    auto* topo = new QGridLayout;
    topo->addWidget(new QLabel(QStringLiteral("Empresa : "), this), 0, 0);
    cbo_empresa_ = combo(this, QStringLiteral("cbo_tb_empresa_codigo"));
    topo->addWidget(cbo_empresa_, 0, 1);
    txt_empresa_nome_ = caixa_nome(this, QStringLiteral("txt_tb_empresa_nome"));
    topo->addWidget(txt_empresa_nome_, 0, 2);
    topo->addWidget(new QLabel(QStringLiteral("F i l i a l : "), this), 1, 0);
    cbo_filial_ = combo(this, QStringLiteral("cbo_tb_filial_codigo"));
    topo->addWidget(cbo_filial_, 1, 1);
    txt_filial_nome_ = caixa_nome(this, QStringLiteral("txt_tb_filial_nome"));
    topo->addWidget(txt_filial_nome_, 1, 2);
    topo->addWidget(new QLabel(QStringLiteral("Ano:"), this), 0, 3);
    txt_ano_ = caixa_texto(this, QStringLiteral("txt_ano"), 4);
    txt_ano_->setFixedWidth(f_twips_px(700));
    topo->addWidget(txt_ano_, 0, 4);
    hscroll_ = new QScrollBar(Qt::Horizontal, this);
    hscroll_->setObjectName(QStringLiteral("HScroll1"));
    hscroll_->setRange(1, 9999);
    hscroll_->setSingleStep(1);
    hscroll_->setPageStep(1);
    hscroll_->setFixedWidth(f_twips_px(500));
    topo->addWidget(hscroll_, 0, 5);
    cmd_nacionais_ =
        botao(this, QStringLiteral("cmd_feriados_nacionais"), QStringLiteral("Feriados nacionais"));
    cmd_nacionais_->setToolTip(QStringLiteral("Inclui os feriados nacionais do ano para todas as empresas"));
    topo->addWidget(cmd_nacionais_, 1, 3, 1, 3);

    auto* meses = new QGridLayout;
    meses->setSpacing(2);
    celulas_.resize(12);
    for (int m = 0; m < 12; ++m) {
        auto* frame = quadro(this, QStringLiteral("frame1(%1)").arg(m), QString::fromUtf8(MESES[m]));
        auto* g = new QGridLayout(frame);
        g->setSpacing(1);
        g->setContentsMargins(2, 2, 2, 2);
        auto* cab = new QLabel(QStringLiteral("D   S   T  Q  Q   S   S "), frame);
        g->addWidget(cab, 0, 0, 1, 7);
        for (int i = 0; i < 37; ++i) {
            auto* c = new CelulaDia(frame);
            c->setObjectName(QStringLiteral("lb%1(%2)").arg(m).arg(i));
            c->setAlignment(Qt::AlignCenter);
            c->setAutoFillBackground(true);
            // Dias de dois dígitos não se encostam.
            c->setMinimumWidth(f_twips_px(300));
            g->addWidget(c, 1 + i / 7, i % 7);
            connect(c, &CelulaDia::clicada, this, [this, c] { clica_dia(c); });
            connect(c, &CelulaDia::entrou, this, [this, c] { passa_sobre(c); });
            celulas_[m].append(c);
        }
        meses->addWidget(frame, m / 4, m % 4);
    }

    auto* rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(QStringLiteral("Observações : "), this));
    txt_obs_ = caixa_texto(this, QStringLiteral("txt_obs"), 30);
    rodape->addWidget(txt_obs_);

    auto* principal = new QVBoxLayout(this);
    principal->addLayout(topo);
    principal->addLayout(meses);
    principal->addLayout(rodape);

    carrega_combo(f_sql_codigos_tb_empresa(false), cbo_empresa_, 0, TODAS);
    carrega_combo(f_sql_codigos_tb_empresa(true), cbo_filial_, 0, TODAS);
    connect(cbo_empresa_, &QComboBox::currentIndexChanged, this, [this] { empresa_escolhida(); });
    connect(cbo_filial_, &QComboBox::currentIndexChanged, this, [this] { filial_escolhida(); });
    connect(txt_ano_, &QLineEdit::textChanged, this, [this](const QString& t) { ano_digitado(t); });
    connect(hscroll_, &QScrollBar::valueChanged, this, [this](int v) {
        if (v != ano_) txt_ano_->setText(QString::number(v));
    });
    connect(cmd_nacionais_, &QPushButton::clicked, this, [this] { inclui_nacionais(); });

    txt_ano_->setText(QString::number(f_hoje().year()));
}

EscopoFeriado QXFFeriado::escopo() const {
    return {codigo_escolhido(cbo_empresa_), codigo_escolhido(cbo_filial_)};
}

void QXFFeriado::ano_digitado(const QString& texto) {
    bool ok = false;
    const int a = texto.toInt(&ok);
    if (texto.size() != 4 || !ok || a <= 0 || !f_numerico(texto)) return;
    ano_ = a;
    const QSignalBlocker b(hscroll_);
    hscroll_->setValue(a);
    pinta();
}

void QXFFeriado::empresa_escolhida() {
    if (g_retorno.startsWith(QLatin1String("so_listindex_"))) return;
    const int c = codigo_escolhido(cbo_empresa_);
    txt_empresa_nome_->setText(cbo_empresa_->currentText() == TODAS ? QString() : f_nome_tb_empresa(c, "e"));
    pinta();
}

void QXFFeriado::filial_escolhida() {
    if (g_retorno.startsWith(QLatin1String("so_listindex_"))) return;
    const int c = codigo_escolhido(cbo_filial_);
    txt_filial_nome_->setText(cbo_filial_->currentText() == TODAS ? QString() : f_nome_tb_empresa(c, "f"));
    pinta();
}

void QXFFeriado::pinta() {
    if (ano_ <= 0) return;
    const QString e = le_feriados_ano(escopo(), ano_, feriados_);
    if (!e.isEmpty()) mostra_erro_banco(this, e);
    const QDate hoje = f_hoje();
    for (int m = 0; m < 12; ++m) {
        const QDate primeiro(ano_, m + 1, 1);
        const int inicio = primeiro.dayOfWeek() % 7; // domingo 0
        for (int i = 0; i < 37; ++i) {
            CelulaDia* c = celulas_[m][i];
            const int dia = i - inicio + 1;
            QColor cor = cor_comum();
            if (dia < 1 || dia > primeiro.daysInMonth()) {
                c->dia = QDate();
                c->setText(QString());
                c->setToolTip(QString());
            } else {
                c->dia = QDate(ano_, m + 1, dia);
                c->setText(QString::number(dia));
                c->setToolTip(feriados_.value(c->dia)); // o motivo do feriado
                if (feriados_.contains(c->dia))
                    cor = cor_feriado();
                else if (c->dia == hoje)
                    cor = cor_hoje();
                else if (i % 7 == 0)
                    cor = cor_domingo();
            }
            QPalette p = c->palette();
            p.setColor(QPalette::Window, cor);
            c->setPalette(p);
        }
    }
}

void QXFFeriado::clica_dia(CelulaDia* celula) {
    if (!celula->dia.isValid()) return;
    const EscopoFeriado esc = escopo();
    bool existe = false;
    QString e = f_existe_feriado(esc, celula->dia, existe);
    if (e.isEmpty()) {
        if (existe) {
            // Um clique não apaga sem perguntar: a pergunta diz qual feriado sai.
            const QString motivo = feriados_.value(celula->dia);
            if (msg_pergunta("Excluir o feriado " + celula->dia.toString(QStringLiteral("dd/MM/yyyy")) +
                             QString::fromUtf8(" – ") + motivo + "?") != Resposta::Sim)
                return;
            e = exclui_feriado(esc, celula->dia);
        } else {
            QString motivo = txt_obs_->text();
            if (motivo.isEmpty())
                motivo = f_entrada(QStringLiteral("Informe o motivo : "), QStringLiteral("Tipo do Feriado"));
            if (motivo.isEmpty()) motivo = f_motivo_padrao(esc, celula->dia);
            e = inclui_feriado(esc, celula->dia, motivo);
        }
    }
    if (!e.isEmpty()) mostra_erro_banco(this, e);
    pinta();
    txt_obs_->clear();
    Q_EMIT avisos().feriados_alterados();
}

void QXFFeriado::passa_sobre(CelulaDia* celula) {
    if (celula->dia.isValid() && feriados_.contains(celula->dia))
        txt_obs_->setText(feriados_.value(celula->dia));
    else
        txt_obs_->clear();
}

void QXFFeriado::inclui_nacionais() {
    if (ano_ <= 0) return;
    if (msg_pergunta(
            QStringLiteral("Incluir os feriados nacionais de %1 para todas as empresas ? ").arg(ano_)) !=
        Resposta::Sim)
        return;
    aguarde_inicio();
    QString erro;
    const int n = inclui_feriados_nacionais(ano_, &erro);
    aguarde_fim();
    if (n < 0) {
        mostra_erro_banco(this, erro);
        return;
    }
    pinta();
    Q_EMIT avisos().feriados_alterados();
    msg_info(QStringLiteral("Feriados nacionais incluídos: %1").arg(n));
}
