// Lançamento Manual: ligações, abertura e ações; a montagem fica em FINContaLancamento_tela.cpp.
#include "ledger/telas/FINContaLancamento.h"

#include "ui/twips.h"
#include "base/globais.h"
#include "db/parametros.h"
#include "db/rotinas_sql.h"
#include "base/rotinas_texto.h"
#include "base/validacao.h"
#include "ledger/comissao.h"
#include "ledger/conta_dados.h"
#include "ledger/lancamento_dados.h"
#include "ui/tela_comum.h"
#include "base/dialogo.h"
#include "ui/kit_tela.h"
#include "ui/ajuda.h"
#include "base/lembrados.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>

namespace {
// CRLF used to join the lines of the longer messages.
const QString QUEBRA = QStringLiteral("\r\n");
// Number of title rows mostra_boletos puts before the boleto rows. associa rejects any click on a
// row below this index.
constexpr int LINHAS_TITULO = 3; // títulos da lista de boletos

// Text made only of spaces counts as empty.
bool vazio(const QLineEdit* t) {
    return t->text().trimmed().isEmpty();
}

// A null value shows as an empty box rather than a formatted zero.
QString mostra(const QVariant& centavos) {
    return centavos.isNull() ? QString() : f_formata_valor(centavos.toDouble());
}

// An empty box gives a null QVariant, so the saved field stays null instead of 0. Otherwise the
// value is f_centavos of the text.
QVariant centavos(const QLineEdit* t) {
    return vazio(t) ? QVariant() : QVariant(static_cast<qint64>(f_centavos(t->text())));
}
} // namespace

// Builds and wires the screen, then restores the last key. The detail area stays disabled until
// verifica_chave accepts a key.
FINContaLancamento::FINContaLancamento(QWidget* pai) : TelaBase(pai) {
    liga_ajuda(this, QStringLiteral("QTRAConta Corrente Lançamento Manual.htm"));
    monta();
    liga();

    // Abertura: conta, vencimento e sequência lembrados (1, 2 e 3).
    const Lembrados lembrados = Lembrados::le();
    txt_conta_->setText(lembrados.numero(lembrado::CONTA));
    txt_data_->setText(lembrados.data(lembrado::DATA_LANCAMENTO));
    // The remembered sequence is used as a combo index, not as text. An empty value selects index
    // 0.
    cbo_sequencia_->setCurrentIndex(
        lembrados.valor(lembrado::SEQUENCIA).isEmpty() ? 0 : lembrados.valor(lembrado::SEQUENCIA).toInt());
    cbo_cd_->setCurrentText(QStringLiteral("Credito"));
    habilita(false);
    // Date, sequence and account form the key. These are the same three values verifica_chave
    // checks and carregar reads.
    chaves_do_registro({txt_data_, cbo_sequencia_, txt_conta_});
    ignora_alteracoes({chk_associa_, fra_lis_ocorrencias_});
    vigia_alteracoes();
}

void FINContaLancamento::liga() {
    // Lets eventFilter see clicks on the date box.
    txt_data_->installEventFilter(this);
    connect(cmd_con_lancamento_, &QPushButton::clicked, this, [this] { consulta_lancamento(); });
    connect(cmd_nova_sequencia_, &QPushButton::clicked, this, [this] { nova(); });
    connect(cmd_con_conta_, &QPushButton::clicked, this, [this] { consulta_conta(); });
    connect(cmd_carregar_, &QPushButton::clicked, this, [this] { carregar(); });
    connect(txt_conta_, &QLineEdit::editingFinished, this, [this] { conta_saiu(); });
    connect(txt_vendedor_, &QLineEdit::editingFinished, this, [this] { vendedor_saiu(); });
    connect(txt_valor_, &QLineEdit::editingFinished, this, [this] { valor_saiu(); });
    connect(cmd_consulta_, &QPushButton::clicked, this, [this] { consulta_vendedor(); });
    // The checkbox works as a push button. When checked, it places the overlay 600 twips from the
    // left and 210 from the top. The overlay is as wide as the window minus 1200 twips and 3000
    // twips tall, and it is raised above the form. Unchecking afterwards emits toggled(false),
    // which the guard ignores.
    connect(chk_associa_, &QCheckBox::toggled, this, [this](bool sim) {
        if (!sim) return;
        fra_lis_ocorrencias_->move(f_twips_px(600), f_twips_px(210));
        fra_lis_ocorrencias_->resize(width() - f_twips_px(1200), f_twips_px(3000));
        fra_lis_ocorrencias_->show();
        fra_lis_ocorrencias_->raise();
        chk_associa_->setChecked(false);
    });
    connect(cmd_fecha_ocorrencias_, &QPushButton::clicked, fra_lis_ocorrencias_, &QWidget::hide);
    // The row passed on counts the title rows, which associa filters out.
    connect(lis_ocorrencias_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* it) { associa(lis_ocorrencias_->row(it)); });
    connect(cmd_salvar_, &QPushButton::clicked, this, [this] { salvar(); });
    connect(cmd_excluir_, &QPushButton::clicked, this, [this] { excluir(); });
    connect(cmd_sair_, &QPushButton::clicked, this, [this] { fecha_tela(this); });
}

// Enabling does not enable the vendor widgets. carregar decides those from the account's
// commission.
void FINContaLancamento::habilita(bool sim) {
    fra_dados_->setEnabled(sim);
    cmd_salvar_->setEnabled(sim);
    cmd_excluir_->setEnabled(sim);
    if (!sim)
        for (QWidget* w : do_vendedor_)
            w->setEnabled(false);
}

// An unparsable date box gives an invalid QDate.
QDate FINContaLancamento::vencimento() const {
    return f_le_data_hora(txt_data_->text()).date();
}

// Checks date, sequence and account in that order. It focuses the first bad field and enables the
// detail area only when all three pass. carregar, salvar and excluir all start with it.
bool FINContaLancamento::verifica_chave() {
    const QString d = f_data_valida(txt_data_->text());
    if (vazio(txt_data_) || d.isEmpty()) {
        msg_info(QStringLiteral("Digite a data do lançamento"));
        txt_data_->setFocus();
        return false;
    }
    // Keeps only the first 10 characters of the validated date.
    txt_data_->setText(d.left(10));
    if (cbo_sequencia_->currentIndex() < 0) {
        msg_info(QStringLiteral("Por favor informe a sequência desejada"));
        cbo_sequencia_->setFocus();
        return false;
    }
    // An empty account opens the lookup. If the user leaves it empty, the check fails without a
    // message.
    if (vazio(txt_conta_)) consulta_codigo(txt_conta_, QStringLiteral("conta"));
    if (vazio(txt_conta_)) return false;
    const QString c = txt_conta_->text().trimmed();
    // The account must pass the "N.N" mask and be at most 32767. For example, 40000 is rejected.
    if (!f_valida_mascara(c, QStringLiteral("N.N"), QStringLiteral("código da conta")).isEmpty() ||
        c.toInt() > 32767) {
        msg_info(QStringLiteral("Digite o código da conta corretamente"));
        txt_conta_->setFocus();
        return false;
    }
    habilita(true);
    return true;
}

// Asks about unsaved edits first. It then needs a valid date and takes the next sequence for that
// date from f_nova_sequencia.
void FINContaLancamento::nova() {
    if (!f_confirma_alteracoes(true)) return;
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
    // A sequence above 100 is added as a combo item before it is selected. Values up to 100 are
    // selected directly.
    if (s > 100) cbo_sequencia_->addItem(QString::number(s));
    cbo_sequencia_->setCurrentText(QString::number(s));
    txt_conta_->setFocus();
}

// Runs when the account box loses focus. It only validates the number and fills the name; it does
// not load the launch. An empty box is ignored.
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
    // The lookup result is not checked. The name box shows whatever nome holds, without the
    // message consulta_vendedor gives.
    f_nome_cliente(c.toLongLong(), nome);
    txt_vendedor_nome_->setText(nome);
}

void FINContaLancamento::valor_saiu() {
    // d is the typed text without '.' and ','. An entry of only separators or spaces counts as
    // empty.
    const QString d = QString(txt_valor_->text()).remove('.').remove(',').trimmed();
    if (d.isEmpty()) {
        msg_info(QStringLiteral("Por favor digite corretamente o valor"));
        txt_valor_->setFocus();
        return;
    }
    // A commission is suggested only when a vendor is set and the commission box is empty. Fields
    // 1 and 2 of the f_comissao result fill commission and comment.
    if (!vazio(txt_vendedor_) && vazio(txt_comissao_)) {
        const QString r = f_comissao(txt_valor_->text(), 3);
        txt_comissao_->setText(f_campo(r, 1));
        txt_comentario_->setText(f_campo(r, 2));
    }
    // The value is reformatted from the separator-free digits in d.
    txt_valor_->setText(f_formata_valor(static_cast<double>(f_centavos(d))));
}

// The lookup answer must start with two digits. It is split on whitespace into date, sequence and
// account, then loaded. Any other answer, such as a cancel, is ignored.
void FINContaLancamento::consulta_lancamento() {
    if (!f_confirma_alteracoes(true)) return;
    g_filtro_consulta.clear();
    const QString r =
        f_consulta("lancamento||" + txt_conta_->text().trimmed() + "|" + txt_conta_nome_->text());
    // The size test comes before r[0] and r[1] are read, so short answers never index out of
    // range.
    if (r.size() < 2 || !r[0].isDigit() || !r[1].isDigit()) return;
    const QStringList p = r.trimmed().split(QRegularExpression(QStringLiteral("\\s+")));
    txt_data_->setText(p.value(0));
    cbo_sequencia_->setCurrentText(p.value(1));
    txt_conta_->setText(p.value(2));
    carregar();
}

void FINContaLancamento::consulta_conta() {
    if (!f_confirma_alteracoes(true)) return;
    // Loads only when the lookup picked an account.
    if (consulta_codigo(txt_conta_, QStringLiteral("conta"))) carregar();
}

void FINContaLancamento::consulta_vendedor() {
    const QString r = f_consulta(QStringLiteral("cliente nome|Comissão")).trimmed();
    // A non-numeric answer is treated as a cancel.
    if (!f_numerico(r)) return;
    txt_vendedor_->setText(r);
    QString nome;
    if (!f_nome_cliente(r.toLongLong(), nome))
        msg_info(QStringLiteral("Cliente não está ativo ou não cadastrado !!"));
    txt_vendedor_nome_->setText(nome);
}

// Confirms pending edits and validates the key. It then reads the launch and the account and fills
// the form from account defaults for a new launch or from the record for an existing one. Finally
// it sets the request boxes by account type and lists boletos for "Cliente" accounts.
void FINContaLancamento::carregar() {
    if (!f_confirma_alteracoes(true)) return;
    lab_obs_form_->setText(QStringLiteral("OBS: "));
    if (!verifica_chave()) return;
    const QDate d = vencimento();
    const int seq = cbo_sequencia_->currentText().toInt();
    const int conta = txt_conta_->text().trimmed().toInt();
    DadosLancamento l;
    QString erro;
    // achou false with an empty erro means no launch exists for this key, so a new one is being
    // included.
    const bool achou = f_le_lancamento(d, seq, conta, l, &erro);
    if (!erro.isEmpty()) {
        mostra_erro_banco(this, erro);
        return;
    }
    if (!achou) msg_info(QStringLiteral("Incluindo novo Lançamento: "));
    ContaLancamento c;
    // An account read failure shows the database error if one was reported, otherwise "not
    // registered". Nothing past this point runs.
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
    // The vendor is prefilled from the account's comissao_conta only when that is nonzero.
    txt_vendedor_->setText(comissao && c.comissao_conta != 0 ? QString::number(c.comissao_conta) : QString());
    QString nome;
    if (comissao && c.comissao_conta != 0) f_nome_cliente(c.comissao_conta, nome);
    txt_vendedor_nome_->setText(nome);
    for (QLineEdit* t : {txt_venda_, txt_comissao_, txt_comentario_, txt_pago_cliente_, txt_pago_vendedor_})
        t->clear();
    // For a new launch, credit/debit, valor_fixo, client and sale come from the account, with
    // pending and active set to "sim". The comment falls back to nome_completo. Clearing
    // valor_lembrado_ leaves no amount to compare in salvar.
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
        // Keeps the amount as shown so salvar can detect an edited value.
        valor_lembrado_ = txt_valor_->text();
        // An empty flag is treated as "1" before f_sim_nao.
        cbo_pendente_->setCurrentText(f_sim_nao(l.pendente.isEmpty() ? QStringLiteral("1") : l.pendente));
        cbo_ativa_->setCurrentText(f_sim_nao(l.ativo.isEmpty() ? QStringLiteral("1") : l.ativo));
        txt_cliente_->setText(l.cliente);
        txt_comentario_->setText(l.comentario);
        txt_pago_cliente_->setText(l.pago_cliente);
        txt_pago_vendedor_->setText(l.pago_vendedor);
        const bool zero_venda = l.valor_venda.isNull() || l.valor_venda.toLongLong() == 0;
        const bool zero_comissao = l.valor_comissao.isNull() || l.valor_comissao.toLongLong() == 0;
        // With a vendor set, a null or zero sale or commission shows blank. A blank sale then
        // takes the launch value. For example, valor_venda 0 with valor "50,00" shows a sale of
        // "50,00".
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
        // A "Cliente" launch without ate_boleto gets a warning in the observation label.
        if (c.tipo_conta == QLatin1String("Cliente") && l.ate_boleto.isEmpty())
            lab_obs_form_->setText(QStringLiteral("NAO FOI GERADO O BOLETO"));
    }
    // The paid fields can be edited only on an existing launch.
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
    // This overrides the boleto state set from ped_boleto above.
    chk_boleto_->setChecked(false);
    chk_nf_->setVisible(de_cliente);
    chk_pagamento_->setVisible(de_pagamento);
    frm_solicitacao_->setVisible(de_cliente || de_pagamento);
    // tem_boleto_ is reset on every load and set only for "Cliente" accounts. salvar reads it to
    // lock the amount.
    tem_boleto_ = false;
    chk_associa_->hide();
    fra_lis_ocorrencias_->hide();
    if (c.tipo_conta == QLatin1String("Cliente")) {
        tem_boleto_ = f_lancamento_tem_boleto(d, seq, conta);
        mostra_boletos(conta);
    }
    // Runs after every field is filled, so loaded values do not count as user edits.
    limpa_alteracoes();
    if (txt_comentario_->isEnabled()) txt_comentario_->setFocus();
}

// Fills the overlay with three title rows and then the account's boletos that have no launch. The
// associate checkbox appears only when such boletos exist. A database error leaves the list empty.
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
    // The nosso número is the last 21 characters of the row, trimmed. The boleto is linked to the
    // key currently on screen.
    const QString nosso = lis_ocorrencias_->item(linha)->text().right(21).trimmed();
    const QString erro = associa_boleto(txt_conta_->text().trimmed().toInt(), nosso, vencimento(),
                                        cbo_sequencia_->currentText().toInt());
    if (!erro.isEmpty()) {
        mostra_erro_banco(this, erro);
        return;
    }
    // After a successful link, the overlay, the boleto warning and the checkbox are cleared.
    fra_lis_ocorrencias_->hide();
    lab_obs_form_->setText(QString());
    chk_associa_->hide();
}

// Checks run in this order: key, boleto amount lock, nonzero amount, and a boleto from another
// account on the same date and sequence. Only then is the key remembered and the record written.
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
    // A zero amount, such as "0,00", is refused as well as an empty one.
    if (vazio(txt_valor_) || f_centavos(txt_valor_->text()) == 0) {
        msg_info(QStringLiteral("Por favor informe o valor do lançamento !!"));
        txt_valor_->setFocus();
        return;
    }
    int conta_boleto = 0;
    // A boleto on this date and sequence blocks the save when it belongs to another account. When
    // it belongs to this account, the amount must be unchanged.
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
    // The key is remembered before writing, so it is restored on the next opening even if the
    // write fails.
    lembra({{lembrado::CONTA, QString::number(conta)},
            {lembrado::DATA_LANCAMENTO, txt_data_->text()},
            {lembrado::SEQUENCIA, QString::number(seq)}});
    aguarde_inicio();
    DadosLancamento l;
    l.vencimento = d;
    l.sequencia = seq;
    l.conta = conta;
    l.cliente = txt_cliente_->text();
    l.comentario = txt_comentario_->text();
    l.credito_debito =
        cbo_cd_->currentText() == QLatin1String("Credito") ? QStringLiteral("c") : QStringLiteral("d");
    // Empty amount boxes are saved as null, through centavos().
    l.valor = centavos(txt_valor_);
    l.valor_venda = centavos(txt_venda_);
    l.valor_comissao = centavos(txt_comissao_);
    l.pago_cliente = txt_pago_cliente_->text();
    l.pago_vendedor = txt_pago_vendedor_->text();
    l.pendente =
        cbo_pendente_->currentText() == QLatin1String("sim") ? QStringLiteral("1") : QStringLiteral("0");
    l.ativo = cbo_ativa_->currentText() == QLatin1String("sim") ? QStringLiteral("1") : QStringLiteral("0");
    // Flags are stored as "c"/"d" and "1"/"0". The three request checkboxes are passed separately
    // from the record.
    const QString erro =
        grava_lancamento(l, chk_boleto_->isChecked(), chk_nf_->isChecked(), chk_pagamento_->isChecked());
    // encerra_gravacao receives the write error and closes the wait started by aguarde_inicio.
    encerra_gravacao(this, erro);
}

// A boleto of the same account on this date and sequence blocks deletion. A boleto of another
// account needs an extra confirmation naming that account and client, and then the usual one. On
// success only change tracking is cleared; the fields stay filled.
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
    if (!erro.isEmpty())
        mostra_erro_banco(this, erro);
    else
        limpa_alteracoes();
}

bool FINContaLancamento::eventFilter(QObject* objeto, QEvent* evento) {
    // Um clique na data volta ao estado sem detalhe.
    if (objeto == txt_data_ && evento->type() == QEvent::MouseButtonPress) habilita(false);
    // The base result is returned, so the click still reaches the date box.
    return QWidget::eventFilter(objeto, evento);
}
