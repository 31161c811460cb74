#include "collection/FINRemessa.h"
#include "ui/ajuda.h"

#include "base/globais.h"
#include "base/relogio.h"
#include "collection/baixa.h"
#include "db/rotinas_sql.h"
#include "db/rotinas_texto.h"
#include "ui/kit_tela.h"
#include "ui/twips.h"
#include "base/dialogo.h"
#include "ui/tabulex.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {
enum Coluna { NOSSO, VENCIMENTO, VALOR, PAGADOR, SITUACAO, REMESSA, RESPOSTA };

QDate data_digitada(const QString& t) {
    return QDate::fromString(t.trimmed(), QStringLiteral("dd/MM/yyyy"));
}
} // namespace

FINRemessa::FINRemessa(QWidget* pai) : QWidget(pai) {
    setObjectName(QStringLiteral("FINRemessa"));
    liga_ajuda(this, QStringLiteral("QTRAConta Corrente Remessa de Boletos.htm"));
    setWindowTitle(QStringLiteral("Remessa de Boletos"));
    resize(f_twips_px(12900), f_twips_px(5895));

    const QDate hoje = f_hoje();
    txt_de_ = new QLineEdit(f_formata_data(QDate(hoje.year(), hoje.month(), 1)), this);
    txt_de_->setObjectName(QStringLiteral("txt_de"));
    txt_ate_ = new QLineEdit(f_formata_data(hoje), this);
    txt_ate_->setObjectName(QStringLiteral("txt_ate"));
    for (QLineEdit* e : {txt_de_, txt_ate_}) {
        e->setInputMask(QStringLiteral("99/99/9999"));
        e->setMaximumWidth(f_twips_px(1300));
    }
    cmb_banco_ = combo(this, QStringLiteral("cmb_banco"));
    cmb_banco_->addItem(QStringLiteral("341 - Itaú"), QStringLiteral("341"));
    cmb_banco_->addItem(QStringLiteral("237 - Bradesco"), QStringLiteral("237"));
    auto* cmd_carregar = botao(this, QStringLiteral("cmd_carregar"), QStringLiteral("Carregar"));
    auto* filtro = new QHBoxLayout;
    filtro->addWidget(new QLabel(QStringLiteral("Impressos de:"), this));
    filtro->addWidget(txt_de_);
    filtro->addWidget(new QLabel(QStringLiteral("até:"), this));
    filtro->addWidget(txt_ate_);
    filtro->addWidget(new QLabel(QStringLiteral("Banco:"), this));
    filtro->addWidget(cmb_banco_);
    filtro->addWidget(cmd_carregar);
    filtro->addStretch();

    grade_ = new tabulex(this);
    grade_->setObjectName(QStringLiteral("tabulex1"));
    grade_->prepara(14,
                    {{QStringLiteral("Nosso Número"), 1900},
                     {QStringLiteral("Vencimento"), 1150},
                     {QStringLiteral("Valor"), 1100},
                     {QStringLiteral("Pagador"), 2800},
                     {QStringLiteral("Situação"), 2000},
                     {QStringLiteral("Remessa"), 900},
                     {QStringLiteral("Resposta do banco"), 2500}},
                    1);
    grade_->set_alinhamento(VENCIMENTO, Qt::AlignCenter);
    grade_->set_alinhamento(VALOR, Qt::AlignRight | Qt::AlignVCenter);
    grade_->set_alinhamento(REMESSA, Qt::AlignCenter);
    for (int c = NOSSO; c <= RESPOSTA; ++c)
        grade_->set_somente_leitura(c, true);

    lab_resumo_ = rotulo(this, QStringLiteral("lab_resumo"));
    auto* cmd_gravar = botao(this, QStringLiteral("cmd_gravar"), QStringLiteral("Gravar remessa"));
    cmd_gravar->setToolTip(QStringLiteral("grava o arquivo do banco e marca os boletos enviados (Ctrl+S)"));
    auto* cmd_sair = botao(this, QStringLiteral("cmd_sair"), QStringLiteral("sair"));
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(lab_resumo_, 1);
    botoes->addWidget(cmd_gravar);
    botoes->addWidget(cmd_sair);

    auto* principal = new QVBoxLayout(this);
    principal->addLayout(filtro);
    principal->addWidget(grade_, 1);
    principal->addLayout(botoes);

    connect(cmd_carregar, &QPushButton::clicked, this, [this] { carrega(); });
    connect(txt_de_, &QLineEdit::returnPressed, this, [this] { carrega(); });
    connect(txt_ate_, &QLineEdit::returnPressed, this, [this] { carrega(); });
    connect(cmd_gravar, &QPushButton::clicked, this, [this] { grava(); });
    connect(cmd_sair, &QPushButton::clicked, this, [this] { fecha_tela(this); });
    auto* salvar = new QShortcut(QKeySequence::Save, this);
    connect(salvar, &QShortcut::activated, this, [this] { grava(); });
}

void FINRemessa::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        fecha_tela(this);
        return;
    }
    QWidget::keyPressEvent(e);
}

void FINRemessa::carrega() {
    const QDate de = data_digitada(txt_de_->text()), ate = data_digitada(txt_ate_->text());
    if (!de.isValid() || !ate.isValid() || ate < de) {
        msg_caixa(
            QStringLiteral("Período inválido: digite as datas como dd/mm/aaaa, a inicial antes da final."),
            QStringLiteral("Quantara"), Icone::Exclamacao);
        (de.isValid() ? txt_ate_ : txt_de_)->setFocus();
        return;
    }
    aguarde_inicio();
    carga_ = carrega_remessa(de, ate, cmb_banco_->currentData().toString());
    aguarde_fim();
    grade_->limpa();
    if (!carga_.ok()) {
        lab_resumo_->clear();
        msg_caixa(carga_.erro, QStringLiteral("Quantara"), Icone::Erro);
        return;
    }
    grade_->garante_linhas(carga_.boletos.size() + 1);
    int r = 1;
    for (const BoletoRemessa& b : carga_.boletos) {
        grade_->define_texto(r, NOSSO, b.titulo.nosso_numero);
        grade_->define_texto(r, VENCIMENTO, f_formata_data(b.titulo.vencimento));
        grade_->define_texto(r, VALOR,
                             b.titulo.centavos > 0 ? f_formata_valor(double(b.titulo.centavos)) : QString());
        grade_->define_texto(r, PAGADOR, b.titulo.pagador_nome);
        grade_->define_texto(
            r, SITUACAO,
            b.enviar ? (b.titulo.alteracao ? QStringLiteral("alteração") : QStringLiteral("entrada"))
                     : b.observacao);
        grade_->define_texto(r, REMESSA, b.remessa > 0 ? QString::number(b.remessa) : QString());
        grade_->define_texto(r, RESPOSTA, b.retorno);
        ++r;
    }
    lab_resumo_->setText(QString::number(carga_.boletos.size()) + QStringLiteral(" boleto(s) no período; ") +
                         QString::number(carga_.a_enviar()) + QStringLiteral(" a enviar ao banco ") +
                         carga_.banco + QStringLiteral("."));
}

void FINRemessa::grava() {
    if (!carga_.ok() || carga_.banco.isEmpty()) carrega();
    if (!carga_.ok()) return;
    if (carga_.a_enviar() == 0) {
        msg_caixa(QStringLiteral("Nenhum boleto a enviar no período."), QStringLiteral("Quantara"),
                  Icone::Informacao);
        return;
    }
    const int seq = f_proxima_sequencia_remessa(carga_.banco);
    const QString sugestao = f_pasta_retornos() + f_nome_arquivo_remessa(carga_.banco, f_hoje(), seq);
    const QString arquivo = dialogo().arquivo_salvar(QStringLiteral("Arquivo de remessa"), sugestao,
                                                     QStringLiteral("Remessa (*.REM *.TXT);;Todos (*)"));
    if (arquivo.isEmpty()) return;
    aguarde_inicio();
    const ResultadoRemessa r = grava_remessa(carga_, arquivo, f_agora());
    aguarde_fim();
    if (!r.erro.isEmpty()) {
        msg_caixa(QStringLiteral("A remessa não foi gravada; nenhum boleto foi marcado.\r") + r.erro,
                  QStringLiteral("Quantara"), Icone::Erro);
        return;
    }
    msg_caixa(QStringLiteral("Remessa ") + QString::number(r.sequencia) + QStringLiteral(" do banco ") +
                  carga_.banco + QStringLiteral(" gravada em ") + QDir::toNativeSeparators(r.arquivo) +
                  QStringLiteral(": ") + QString::number(r.enviados) + QStringLiteral(" boleto(s)."),
              QStringLiteral("Quantara"), Icone::Informacao);
    carrega();
}
