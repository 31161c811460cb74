#include "ledger/FINContaLancamento.h"

#include "ui/twips.h"
#include "base/globais.h"
#include "db/parametros.h"
#include "db/rotinas_sql.h"
#include "db/rotinas_texto.h"
#include "db/validacao.h"
#include "ledger/comissao.h"
#include "ledger/conta_dados.h"
#include "ledger/lancamento_dados.h"
#include "ledger/tela_comum.h"
#include "base/dialogo.h"
#include "ui/kit_tela.h"
#include "ui/ajuda.h"
#include "base/lembrados.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {
const QString QUEBRA = QStringLiteral("\r\n");
constexpr int LINHAS_TITULO = 3; // títulos da lista de boletos

bool vazio(const QLineEdit* t) {
    return t->text().trimmed().isEmpty();
}

QString mostra(const QVariant& centavos) {
    return centavos.isNull() ? QString() : f_formata_valor(centavos.toDouble());
}

QVariant centavos(const QLineEdit* t) {
    return vazio(t) ? QVariant() : QVariant(static_cast<qint64>(f_centavos(t->text())));
}
} // namespace

FINContaLancamento::FINContaLancamento(QWidget* pai) : QWidget(pai) {
    liga_ajuda(this, QStringLiteral("QTRAConta Corrente Lançamento Manual.htm"));
    setObjectName(QStringLiteral("FINContaLancamento"));
    setWindowTitle(QStringLiteral("Lançamento Manual"));
    resize(f_twips_px(7275), f_twips_px(6555));

    auto* topo = new QGridLayout;
    txt_data_ = caixa_texto(this, QStringLiteral("txt_tb06_data_vencimento"), 10);
    txt_data_->installEventFilter(this);
    auto* cmd_con_lanc = botao(this, QStringLiteral("cmd_con_lancamento"), QStringLiteral("S"));
    cbo_sequencia_ = combo(this, QStringLiteral("cbo_tb06_sequencia"));
    for (int i = 0; i <= 100; ++i)
        cbo_sequencia_->addItem(QString::number(i));
    auto* cmd_nova = botao(this, QStringLiteral("cmd_nova_sequencia"), QStringLiteral("nova"));
    cmd_nova->setDefault(true);
    topo->addWidget(new QLabel(QStringLiteral("Data vencimento:"), this), 0, 0);
    topo->addWidget(txt_data_, 0, 1);
    topo->addWidget(cmd_con_lanc, 0, 2);
    topo->addWidget(new QLabel(QStringLiteral("Sequência:"), this), 0, 3);
    topo->addWidget(cbo_sequencia_, 0, 4);
    topo->addWidget(cmd_nova, 0, 5);
    txt_conta_ = caixa_texto(this, QStringLiteral("txt_tb03_codigo"), 5);
    txt_conta_nome_ = caixa_texto(this, QStringLiteral("txt_tb03_nome"), 20);
    txt_conta_nome_->setReadOnly(true);
    txt_conta_nome_->setStyleSheet(QStringLiteral("background: lightgray"));
    auto* cmd_con_conta = botao(this, QStringLiteral("cmd_con_conta"), QStringLiteral("S"));
    auto* cmd_carregar = botao(this, QStringLiteral("cmd_carregar"), QStringLiteral("carregar"));
    topo->addWidget(new QLabel(QStringLiteral("Código da Conta:"), this), 1, 0);
    topo->addWidget(txt_conta_, 1, 1);
    topo->addWidget(cmd_con_conta, 1, 2);
    topo->addWidget(txt_conta_nome_, 1, 3, 1, 2);
    topo->addWidget(cmd_carregar, 1, 5);

    fra_dados_ = new QWidget(this);
    fra_dados_->setObjectName(QStringLiteral("fra_dados"));
    auto* g = new QGridLayout(fra_dados_);
    g->setContentsMargins(0, 0, 0, 0);
    int l = 0;
    auto par = [&](const QString& rotulo, QWidget* w, int col, int vao = 1) {
        auto* r = new QLabel(rotulo, fra_dados_);
        g->addWidget(r, l, col);
        g->addWidget(w, l, col + 1, 1, vao);
        return r;
    };
    cbo_cd_ = combo(fra_dados_, QStringLiteral("cbo_tb06_credito_debito"));
    cbo_cd_->addItems({QStringLiteral("Credito"), QStringLiteral("Debito")});
    par(QStringLiteral("Credito / Debito:"), cbo_cd_, 0);
    txt_valor_ = caixa_texto(fra_dados_, QStringLiteral("txt_tb06_valor"), 20);
    txt_valor_->setAlignment(Qt::AlignRight);
    par(QStringLiteral("Valor:"), txt_valor_, 2);
    ++l;
    cbo_pendente_ = combo(fra_dados_, QStringLiteral("cbo_tb06_pendente"));
    cbo_pendente_->addItems({QStringLiteral("sim"), QStringLiteral("nao")});
    par(QStringLiteral("Alterar Valor:"), cbo_pendente_, 0);
    cbo_ativa_ = combo(fra_dados_, QStringLiteral("cbo_ativa"));
    cbo_ativa_->addItems({QStringLiteral("sim"), QStringLiteral("nao")});
    par(QStringLiteral("Ativo:"), cbo_ativa_, 2);
    ++l;
    txt_vendedor_ = caixa_texto(fra_dados_, QStringLiteral("txt_comissao_cliente"), 20);
    txt_vendedor_nome_ = caixa_texto(fra_dados_, QStringLiteral("txt_comissao_cliente_nome"), 60);
    txt_vendedor_nome_->setReadOnly(true);
    auto* cmd_consulta = botao(fra_dados_, QStringLiteral("cmd_consulta"), QStringLiteral("S"),
                               QStringLiteral("Seleciona um código"));
    auto* rot_vendedor = par(QStringLiteral("Cód. Vendedor:"), txt_vendedor_, 0);
    g->addWidget(cmd_consulta, l, 2);
    g->addWidget(txt_vendedor_nome_, l, 3);
    ++l;
    txt_venda_ = caixa_texto(fra_dados_, QStringLiteral("txt_tb06_valor_venda"), 20);
    txt_venda_->setAlignment(Qt::AlignRight);
    auto* rot_venda = par(QStringLiteral("Valor de Venda:"), txt_venda_, 0);
    txt_comissao_ = caixa_texto(fra_dados_, QStringLiteral("txt_comissao_valor_fixo"), 20);
    txt_comissao_->setAlignment(Qt::AlignRight);
    auto* rot_comissao = par(QStringLiteral("Valor da Comissão:"), txt_comissao_, 2);
    do_vendedor_ = {rot_vendedor, txt_vendedor_, cmd_consulta, txt_vendedor_nome_,
                    rot_venda,    txt_venda_,    rot_comissao, txt_comissao_};
    ++l;
    txt_pago_cliente_ = caixa_texto(fra_dados_, QStringLiteral("txt_tb06_pago_cliente"), 20);
    txt_pago_vendedor_ = caixa_texto(fra_dados_, QStringLiteral("txt_tb06_pago_vendedor"), 20);
    par(QStringLiteral("Dt.Pag.Cliente:"), txt_pago_cliente_, 0);
    par(QStringLiteral("Dt.Pag.Vendedor:"), txt_pago_vendedor_, 2);
    ++l;
    txt_comentario_ = caixa_texto(fra_dados_, QStringLiteral("txt_tb06_comentario"), 50);
    par(QStringLiteral("Comentário:"), txt_comentario_, 0, 3);
    ++l;
    frm_solicitacao_ =
        quadro(fra_dados_, QStringLiteral("frm_solicitacao"), QStringLiteral("Solicitação de Emissão"));
    auto* ls = new QHBoxLayout(frm_solicitacao_);
    chk_boleto_ = marca(frm_solicitacao_, QStringLiteral("chk_boleto"), QStringLiteral("Boleto"));
    chk_nf_ = marca(frm_solicitacao_, QStringLiteral("chk_nf"), QStringLiteral("Nota Fiscal"));
    chk_pagamento_ = marca(frm_solicitacao_, QStringLiteral("chk_pagamento"), QStringLiteral("Pagamento"));
    for (QCheckBox* c : {chk_boleto_, chk_nf_, chk_pagamento_})
        ls->addWidget(c);
    g->addWidget(frm_solicitacao_, l++, 0, 1, 4);
    lab_obs_form_ = rotulo(fra_dados_, QStringLiteral("lab_obs_form"), QStringLiteral("OBS: "));
    lab_obs_form_->setStyleSheet(QStringLiteral("color: red"));
    g->addWidget(lab_obs_form_, l++, 0, 1, 4);
    chk_associa_ = marca(fra_dados_, QStringLiteral("chk_associa_boleto"),
                         QStringLiteral("Associar um boleto e esse lançamento"));
    g->addWidget(chk_associa_, l++, 0, 1, 4);
    txt_cliente_ = caixa_texto(fra_dados_, QStringLiteral("txt_tb06_cliente"), 20);
    txt_cliente_->hide();
    monta_auditoria(g, l, QStringLiteral("tb06"),
                    {&txt_data_cad_, &txt_usuario_, &txt_data_alt_, &txt_usuario_alt_});

    // Painel da ligação de boletos, por cima da tela.
    fra_lis_ocorrencias_ = quadro(this, QStringLiteral("fra_lis_ocorrencias"),
                                  QStringLiteral("Assiciar um boleto e esse lançamento"));
    fra_lis_ocorrencias_->setAutoFillBackground(true);
    auto* lo = new QVBoxLayout(fra_lis_ocorrencias_);
    auto* cmd_x = botao(fra_lis_ocorrencias_, QStringLiteral("cmd_fecha_ocorrencias"), QStringLiteral("X"));
    lo->addWidget(cmd_x, 0, Qt::AlignRight);
    lis_ocorrencias_ = new QListWidget(fra_lis_ocorrencias_);
    lis_ocorrencias_->setObjectName(QStringLiteral("lis_ocorrencias"));
    lis_ocorrencias_->setFont(QFont(QStringLiteral("Courier New")));
    lo->addWidget(lis_ocorrencias_);
    fra_lis_ocorrencias_->hide();

    auto* baixo = new QHBoxLayout;
    QPushButton* cmd_sair = nullptr;
    botoes_gravacao(this, baixo, cmd_excluir_, cmd_salvar_, cmd_sair);

    auto* principal = new QVBoxLayout(this);
    principal->addLayout(topo);
    principal->addWidget(fra_dados_);
    principal->addLayout(baixo);

    connect(cmd_con_lanc, &QPushButton::clicked, this, [this] { consulta_lancamento(); });
    connect(cmd_nova, &QPushButton::clicked, this, [this] { nova(); });
    connect(cmd_con_conta, &QPushButton::clicked, this, [this] { consulta_conta(); });
    connect(cmd_carregar, &QPushButton::clicked, this, [this] { carregar(); });
    connect(txt_conta_, &QLineEdit::editingFinished, this, [this] { conta_saiu(); });
    connect(txt_vendedor_, &QLineEdit::editingFinished, this, [this] { vendedor_saiu(); });
    connect(txt_valor_, &QLineEdit::editingFinished, this, [this] { valor_saiu(); });
    connect(cmd_consulta, &QPushButton::clicked, this, [this] { consulta_vendedor(); });
    connect(chk_associa_, &QCheckBox::toggled, this, [this](bool sim) {
        if (!sim) return;
        fra_lis_ocorrencias_->move(f_twips_px(600), f_twips_px(210));
        fra_lis_ocorrencias_->resize(width() - f_twips_px(1200), f_twips_px(3000));
        fra_lis_ocorrencias_->show();
        fra_lis_ocorrencias_->raise();
        chk_associa_->setChecked(false);
    });
    connect(cmd_x, &QPushButton::clicked, fra_lis_ocorrencias_, &QWidget::hide);
    connect(lis_ocorrencias_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* it) { associa(lis_ocorrencias_->row(it)); });
    connect(cmd_salvar_, &QPushButton::clicked, this, [this] { salvar(); });
    connect(cmd_excluir_, &QPushButton::clicked, this, [this] { excluir(); });
    connect(cmd_sair, &QPushButton::clicked, this, [this] { fecha_tela(this); });

    // Abertura: conta, vencimento e sequência lembrados (1, 2 e 3).
    um_parm_tela(QStringLiteral("r"));
    txt_conta_->setText(f_lembrado(lembrado::CONTA));
    txt_data_->setText(f_lembrado(lembrado::DATA_LANCAMENTO));
    cbo_sequencia_->setCurrentIndex(
        f_lembrado(lembrado::SEQUENCIA).isEmpty() ? 0 : f_lembrado(lembrado::SEQUENCIA).toInt());
    cbo_cd_->setCurrentText(QStringLiteral("Credito"));
    frm_solicitacao_->hide();
    chk_associa_->hide();
    habilita(false);
}

void FINContaLancamento::habilita(bool sim) {
    fra_dados_->setEnabled(sim);
    cmd_salvar_->setEnabled(sim);
    cmd_excluir_->setEnabled(sim);
    if (!sim)
        for (QWidget* w : do_vendedor_)
            w->setEnabled(false);
}

QDate FINContaLancamento::vencimento() const {
    return f_le_data_hora(txt_data_->text()).date();
}

bool FINContaLancamento::verifica_chave() {
    const QString d = f_data_valida(txt_data_->text());
    if (vazio(txt_data_) || d.isEmpty() || !g_msg.isEmpty()) {
        g_msg.clear();
        msg_info(QStringLiteral("Digite a data do lançamento"));
        txt_data_->setFocus();
        return false;
    }
    txt_data_->setText(d.left(10));
    if (cbo_sequencia_->currentIndex() < 0) {
        msg_info(QStringLiteral("Por favor informe a sequência desejada"));
        cbo_sequencia_->setFocus();
        return false;
    }
    if (vazio(txt_conta_)) consulta_codigo(txt_conta_, QStringLiteral("conta"));
    if (vazio(txt_conta_)) return false;
    const QString c = txt_conta_->text().trimmed();
    if (!f_valida_mascara(c, QStringLiteral("N.N"), QStringLiteral("código da conta")).isEmpty() ||
        c.toInt() > 32767) {
        msg_info(QStringLiteral("Digite o código da conta corretamente"));
        txt_conta_->setFocus();
        return false;
    }
    habilita(true);
    return true;
}

void FINContaLancamento::nova() {
    const QDate d = vencimento();
    if (!d.isValid()) {
        msg_info(QStringLiteral("Por favor, informe a data de vencimento !!"));
        txt_data_->setFocus();
        return;
    }
    QString erro;
    const int s = f_nova_sequencia(d, &erro);
    if (!erro.isEmpty()) {
        mostra_erro_banco(this, erro);
        return;
    }
    if (s > 100) cbo_sequencia_->addItem(QString::number(s));
    cbo_sequencia_->setCurrentText(QString::number(s));
    txt_conta_->setFocus();
}

void FINContaLancamento::conta_saiu() {
    const QString c = txt_conta_->text().trimmed();
    if (c.isEmpty()) return;
    if (!f_numerico(c) || c.toInt() > 32767) {
        msg_info(QStringLiteral("Por favor digite corretamente o número da conta"));
        txt_conta_->setFocus();
        return;
    }
    QString nome;
    if (!f_nome_conta(c.toInt(), nome)) {
        msg_info(QStringLiteral("Desculpe!, Mas esse número de conta não existe"));
        txt_conta_->setFocus();
        return;
    }
    txt_conta_nome_->setText(nome);
}

void FINContaLancamento::vendedor_saiu() {
    const QString c = txt_vendedor_->text().trimmed();
    if (c.isEmpty()) return;
    if (!f_numerico(c)) {
        msg_info(QStringLiteral("Por favor digite corretamente o número do cliente !!"));
        txt_vendedor_->setFocus();
        return;
    }
    QString nome;
    f_nome_cliente(c.toLongLong(), nome);
    txt_vendedor_nome_->setText(nome);
}

void FINContaLancamento::valor_saiu() {
    const QString d = QString(txt_valor_->text()).remove('.').remove(',').trimmed();
    if (d.isEmpty()) {
        msg_info(QStringLiteral("Por favor digite corretamente o valor"));
        txt_valor_->setFocus();
        return;
    }
    if (!vazio(txt_vendedor_) && vazio(txt_comissao_)) {
        const QString r = f_comissao(txt_valor_->text(), 3);
        txt_comissao_->setText(f_campo(r, 1));
        txt_comentario_->setText(f_campo(r, 2));
    }
    txt_valor_->setText(f_formata_valor(static_cast<double>(f_centavos(d))));
}

void FINContaLancamento::consulta_lancamento() {
    g_filtro_consulta.clear();
    const QString r =
        f_consulta("lancamento||" + txt_conta_->text().trimmed() + "|" + txt_conta_nome_->text());
    if (r.size() < 2 || !r[0].isDigit() || !r[1].isDigit()) return;
    const QStringList p = r.trimmed().split(QRegularExpression(QStringLiteral("\\s+")));
    txt_data_->setText(p.value(0));
    cbo_sequencia_->setCurrentText(p.value(1));
    txt_conta_->setText(p.value(2));
    carregar();
}

void FINContaLancamento::consulta_conta() {
    if (consulta_codigo(txt_conta_, QStringLiteral("conta"))) carregar();
}

void FINContaLancamento::consulta_vendedor() {
    const QString r = f_consulta(QStringLiteral("cliente nome|Comissão")).trimmed();
    if (!f_numerico(r)) return;
    txt_vendedor_->setText(r);
    QString nome;
    if (!f_nome_cliente(r.toLongLong(), nome))
        msg_info(QStringLiteral("Cliente não está ativo ou não cadastrado !!"));
    txt_vendedor_nome_->setText(nome);
}

void FINContaLancamento::carregar() {
    lab_obs_form_->setText(QStringLiteral("OBS: "));
    if (!verifica_chave()) return;
    const QDate d = vencimento();
    const int seq = cbo_sequencia_->currentText().toInt();
    const int conta = txt_conta_->text().trimmed().toInt();
    DadosLancamento l;
    QString erro;
    const bool achou = f_le_lancamento(d, seq, conta, l, &erro);
    if (!erro.isEmpty()) {
        mostra_erro_banco(this, erro);
        return;
    }
    if (!achou) msg_info(QStringLiteral("Incluindo novo Lançamento: "));
    ContaLancamento c;
    if (!f_le_conta_lancamento(conta, c, &erro)) {
        if (!erro.isEmpty())
            mostra_erro_banco(this, erro);
        else
            msg_info("Código Conta " + txt_conta_->text().trimmed() + " não Cadastrado !");
        return;
    }
    // Vendedor, venda e comissão só para conta com comissão.
    const bool comissao = !c.comissao_valor.isNull() && c.comissao_valor.toLongLong() != 0;
    for (QWidget* w : do_vendedor_)
        w->setEnabled(comissao);
    txt_vendedor_->setText(comissao && c.comissao_conta != 0 ? QString::number(c.comissao_conta) : QString());
    QString nome;
    if (comissao && c.comissao_conta != 0) f_nome_cliente(c.comissao_conta, nome);
    txt_vendedor_nome_->setText(nome);
    for (QLineEdit* t : {txt_venda_, txt_comissao_, txt_comentario_, txt_pago_cliente_, txt_pago_vendedor_})
        t->clear();
    if (!achou) {
        dialogo().texto_status(1, QStringLiteral("conta nova !"));
        cbo_cd_->setCurrentText(c.credito_debito == QLatin1String("c") ? QStringLiteral("Credito")
                                                                       : QStringLiteral("Debito"));
        txt_valor_->setText(f_formata_valor(static_cast<double>(c.valor_fixo)));
        cbo_pendente_->setCurrentText(QStringLiteral("sim"));
        cbo_ativa_->setCurrentText(QStringLiteral("sim"));
        txt_cliente_->setText(c.cliente == 0 ? QString() : QString::number(c.cliente));
        txt_venda_->setText(mostra(c.valor_venda));
        if (!vazio(txt_vendedor_) && !vazio(txt_venda_)) {
            const QString r = f_comissao(txt_venda_->text(), 3);
            txt_comissao_->setText(f_campo(r, 1));
            txt_comentario_->setText(f_campo(r, 2));
        }
        if (vazio(txt_comentario_)) txt_comentario_->setText(c.nome_completo);
        for (QCheckBox* k : {chk_boleto_, chk_nf_, chk_pagamento_})
            k->setChecked(false);
        for (QLineEdit* t : {txt_data_cad_, txt_usuario_, txt_data_alt_, txt_usuario_alt_})
            t->clear();
        valor_lembrado_.clear();
    } else {
        cbo_cd_->setCurrentText(l.credito_debito == QLatin1String("c") ? QStringLiteral("Credito")
                                                                       : QStringLiteral("Debito"));
        txt_valor_->setText(mostra(l.valor));
        valor_lembrado_ = txt_valor_->text();
        cbo_pendente_->setCurrentText(f_sim_nao(l.pendente.isEmpty() ? QStringLiteral("1") : l.pendente));
        cbo_ativa_->setCurrentText(f_sim_nao(l.ativo.isEmpty() ? QStringLiteral("1") : l.ativo));
        txt_cliente_->setText(l.cliente);
        txt_comentario_->setText(l.comentario);
        txt_pago_cliente_->setText(l.pago_cliente);
        txt_pago_vendedor_->setText(l.pago_vendedor);
        const bool zero_venda = l.valor_venda.isNull() || l.valor_venda.toLongLong() == 0;
        const bool zero_comissao = l.valor_comissao.isNull() || l.valor_comissao.toLongLong() == 0;
        txt_venda_->setText(!vazio(txt_vendedor_) && zero_venda ? QString() : mostra(l.valor_venda));
        txt_comissao_->setText(!vazio(txt_vendedor_) && zero_comissao ? QString() : mostra(l.valor_comissao));
        if (!vazio(txt_vendedor_) && vazio(txt_venda_)) txt_venda_->setText(txt_valor_->text());
        chk_boleto_->setChecked(!l.ped_boleto.isEmpty());
        chk_nf_->setChecked(!l.ped_nf.isEmpty());
        chk_pagamento_->setChecked(!l.ped_pagamento.isEmpty());
        txt_data_cad_->setText(l.data_cad);
        txt_usuario_->setText(l.usuario);
        txt_data_alt_->setText(l.data_alt);
        txt_usuario_alt_->setText(l.usuario_alt);
        if (c.tipo_conta == QLatin1String("Cliente") && l.ate_boleto.isEmpty())
            lab_obs_form_->setText(QStringLiteral("NAO FOI GERADO O BOLETO"));
    }
    txt_pago_cliente_->setEnabled(achou);
    txt_pago_vendedor_->setEnabled(achou);
    txt_conta_nome_->setText(c.nome);
    // Pedidos conforme o tipo da conta; "Boleto" aparece sempre desmarcado.
    const bool de_cliente =
        c.tipo_conta == QLatin1String("Cliente") || c.tipo_conta == QLatin1String("Suporte");
    const bool de_pagamento = c.tipo_conta == QLatin1String("Pagamento") ||
                              c.tipo_conta == QLatin1String("Conta Corrente") ||
                              c.tipo_conta == QLatin1String("Comissão");
    chk_boleto_->setVisible(de_cliente);
    chk_boleto_->setChecked(false);
    chk_nf_->setVisible(de_cliente);
    chk_pagamento_->setVisible(de_pagamento);
    frm_solicitacao_->setVisible(de_cliente || de_pagamento);
    tem_boleto_ = false;
    chk_associa_->hide();
    fra_lis_ocorrencias_->hide();
    if (c.tipo_conta == QLatin1String("Cliente")) {
        tem_boleto_ = f_lancamento_tem_boleto(d, seq, conta);
        mostra_boletos(conta);
    }
    if (txt_comentario_->isEnabled()) txt_comentario_->setFocus();
}

void FINContaLancamento::mostra_boletos(int conta) {
    lis_ocorrencias_->clear();
    QStringList linhas;
    const QString erro = le_boletos_sem_lancamento(conta, linhas);
    if (!erro.isEmpty()) {
        mostra_erro_banco(this, erro);
        return;
    }
    if (linhas.isEmpty()) return;
    lis_ocorrencias_->addItems({QStringLiteral("        BOLETOS DESSA CONTA SEM LANÇAMENTOS"),
                                QStringLiteral(" Dt.Vencimento    Seq.    Conta       Nosso Número"),
                                QStringLiteral("  ----------------------     -----      ----------     "
                                               "--------------------------")});
    lis_ocorrencias_->addItems(linhas);
    chk_associa_->show();
}

void FINContaLancamento::associa(int linha) {
    if (linha < LINHAS_TITULO) {
        msg_info(QStringLiteral("Selecione corretamente o boleto desejado!"));
        return;
    }
    if (msg_pergunta(QStringLiteral("Confirma associar o boleto para esse lançamento")) != Resposta::Sim)
        return;
    const QString nosso = lis_ocorrencias_->item(linha)->text().right(21).trimmed();
    const QString erro = associa_boleto(txt_conta_->text().trimmed().toInt(), nosso, vencimento(),
                                        cbo_sequencia_->currentText().toInt());
    if (!erro.isEmpty()) {
        mostra_erro_banco(this, erro);
        return;
    }
    fra_lis_ocorrencias_->hide();
    lab_obs_form_->setText(QString());
    chk_associa_->hide();
}

void FINContaLancamento::salvar() {
    if (!verifica_chave()) return;
    const QDate d = vencimento();
    const int seq = cbo_sequencia_->currentText().toInt();
    const int conta = txt_conta_->text().trimmed().toInt();
    // Lançamento com boleto guarda o valor.
    if (tem_boleto_ && txt_valor_->text() != valor_lembrado_) {
        msg_info("Atenção! Esse lançamento já possui boleto emitido! o Valor não pode ser alterado." +
                 QUEBRA + QUEBRA + " 1) Desative este lançamento (Ativo = nao) e clique em Salvar." + QUEBRA +
                 QUEBRA + " 2) Clique no botão [nova], altere o valor e clique em Salvar." + QUEBRA + QUEBRA);
        txt_valor_->setText(valor_lembrado_);
        cbo_ativa_->setFocus();
        return;
    }
    if (vazio(txt_valor_) || f_centavos(txt_valor_->text()) == 0) {
        msg_info(QStringLiteral("Por favor informe o valor do lançamento !!"));
        txt_valor_->setFocus();
        return;
    }
    int conta_boleto = 0;
    if (f_boleto_da_sequencia(d, seq, &conta_boleto, nullptr)) {
        const QString inicio =
            "Atenção! Para essa data e essa sequência, já exite boleto emitido para a conta: ";
        if (conta_boleto != conta) {
            msg_info(inicio + QString::number(conta_boleto) + QUEBRA +
                     "Não será feito o Cadastramento/Alteração para a "
                     "conta : " +
                     QString::number(conta));
            return;
        }
        if (txt_valor_->text() != valor_lembrado_) {
            msg_info(inicio + QString::number(conta) + QUEBRA +
                     "Não é permitido alteração no valor da Lançamento! Você deve desativar este e fazer um "
                     "novo!");
            return;
        }
    }
    g_tab_tamanho(POSICOES_TELA);
    lembra(lembrado::CONTA, QString::number(conta));
    lembra(lembrado::DATA_LANCAMENTO, txt_data_->text());
    lembra(lembrado::SEQUENCIA, QString::number(seq));
    g_retorno = QStringLiteral(",1,2,3,");
    um_parm_tela(QStringLiteral("w"));
    aguarde_inicio();
    DadosLancamento l;
    l.vencimento = d;
    l.sequencia = seq;
    l.conta = conta;
    l.cliente = txt_cliente_->text();
    l.comentario = txt_comentario_->text();
    l.credito_debito =
        cbo_cd_->currentText() == QLatin1String("Credito") ? QStringLiteral("c") : QStringLiteral("d");
    l.valor = centavos(txt_valor_);
    l.valor_venda = centavos(txt_venda_);
    l.valor_comissao = centavos(txt_comissao_);
    l.pago_cliente = txt_pago_cliente_->text();
    l.pago_vendedor = txt_pago_vendedor_->text();
    l.pendente =
        cbo_pendente_->currentText() == QLatin1String("sim") ? QStringLiteral("1") : QStringLiteral("0");
    l.ativo = cbo_ativa_->currentText() == QLatin1String("sim") ? QStringLiteral("1") : QStringLiteral("0");
    const QString erro =
        grava_lancamento(l, chk_boleto_->isChecked(), chk_nf_->isChecked(), chk_pagamento_->isChecked());
    encerra_gravacao(this, erro);
}

void FINContaLancamento::excluir() {
    if (!verifica_chave()) return;
    const QDate d = vencimento();
    const int seq = cbo_sequencia_->currentText().toInt();
    const int conta = txt_conta_->text().trimmed().toInt();
    int conta_boleto = 0;
    QString cliente;
    if (f_boleto_da_sequencia(d, seq, &conta_boleto, &cliente)) {
        if (conta_boleto == conta) {
            msg_info("Existe boleto para esse lançamento! não pode ser excluído! " + QUEBRA +
                     "O número da conta é o mesmo!");
            return;
        }
        if (msg_pergunta("Deseja excluir o lançamento?  Existe boleto para ele! " + QUEBRA +
                         "Número de conta diferentes Conta-Cliente: " + QString::number(conta_boleto) +
                         " - " + cliente) != Resposta::Sim)
            return;
    }
    if (msg_pergunta(QStringLiteral("Confirma exclusão do lançamento ? ")) != Resposta::Sim) return;
    const QString erro = exclui_lancamento(d, seq, conta);
    if (!erro.isEmpty()) mostra_erro_banco(this, erro);
}

bool FINContaLancamento::eventFilter(QObject* objeto, QEvent* evento) {
    // Um clique na data volta ao estado sem detalhe.
    if (objeto == txt_data_ && evento->type() == QEvent::MouseButtonPress) habilita(false);
    return QWidget::eventFilter(objeto, evento);
}
