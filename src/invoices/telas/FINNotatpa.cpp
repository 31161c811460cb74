/*
 * Service-invoice screen: a number typed, stepped with "<" and ">", or picked in a consult either
 * loads a saved note or prepares a new one from a chosen entry (due date, sequence, account).
 * carregar clears the form, reads the note and fills the client, then calls carrega_nota.
 * carrega_nota either copies the saved note or, for a new one, checks the entry and fills the
 * totals and tax lines from f_valores_nf. nova_, cliente_ and the screen-open time in atendido_
 * are shared between loading and salvar, which validates the account, due date, emission date and
 * contract type before writing. The status, observation and text frames save with their own
 * buttons, and printing draws every cell in twips and then writes status "2".
 */
#include "invoices/telas/FINNotatpa.h"
#include "ui/ajuda.h"

#include "base/globais.h"
#include "base/relogio.h"
#include "collection/solicitacao_dados.h"
#include "documentos/documentos.h"
#include "db/parametros.h"
#include "db/rotinas_sql.h"
#include "base/rotinas_texto.h"
#include "base/validacao.h"
#include "ui/tela_comum.h"
#include "ui/combo.h"
#include "base/dialogo.h"
#include "ui/kit_tela.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

namespace {
// Line break used to separate the parts of the message boxes.
const QString QUEBRA = QStringLiteral("\r\n");
// Dígitos como centavos na máscara "#,###,##0.00"; vazio fica vazio.
QString mascara_valor(const QString& texto) {
    QString d;
    for (QChar c : texto)
        if (c.isDigit()) d += c;
    return d.isEmpty() ? QString() : f_formata_valor(static_cast<double>(d.toLongLong()));
}

// True only for one or more digits and nothing else, so empty text, spaces or signs fail.
bool numero_puro(const QString& t) {
    static const QRegularExpression r(QStringLiteral("^\\d+$"));
    return r.match(t).hasMatch();
}
} // namespace

// atendido_ holds the time the screen was opened; salvar parses it back and passes it to
// grava_nota_servico, so every save from this screen carries that same time.
FINNotatpa::FINNotatpa(QWidget* pai)
    : TelaBase(pai), atendido_(f_agora().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))) {
    liga_ajuda(this, QStringLiteral("QTRAConta Corrente Emissão Nota Fiscal.htm"));
    monta();
    liga();

    // Blank contract types are skipped. Items are later matched by the number before their first
    // '-'.
    for (const QString& e : sg_tipos_contrato())
        if (!e.trimmed().isEmpty()) cbo_tipo_contrato_->addItem(e);
    // Cabeçalho do emitente com os dados da empresa em uso.
    const EmitenteNf e = f_emitente_nf();
    emitente_[0] = e.nome;
    emitente_[1] = (e.endereco + "  " + e.bairro + "  " + e.municipio + " " + e.estado).trimmed();
    emitente_[2] = QStringLiteral("C.N.P.J.: ") + f_mostra_documento(e.cnpj) +
                   QStringLiteral("   Inscr. Estadual: ") + e.inscricao;
    // Runs after emitente_ is filled, so the form starts with the default texts and the comparison
    // date or today's date.
    limpa_imagem();
    // O lançamento escolhido (vencimento, sequência, conta) vale para a próxima nota carregada e
    // os quadros de status, observação e textos gravam com o seu próprio botão.
    chaves_do_registro({txt_nota_});
    ignora_alteracoes(
        {txt_vencimento_, cbo_sequencia_, txt_conta_, txt_data_nova_, fra_status_, fra_obs_, fra_textos_});
    vigia_alteracoes();
}

void FINNotatpa::liga() {
    // The seven item rows. Quantities lose '.' and ',' when editing ends, so "1.500" becomes
    // "1500", and row totals are remasked through mascara_valor.
    for (int r = 0; r < 7; ++r) {
        QLineEdit* q = txt_qtd_[r];
        connect(q, &QLineEdit::editingFinished, this,
                [q] { q->setText(QString(q->text()).remove('.').remove(',')); });
        QLineEdit* t = txt_total_[r];
        connect(t, &QLineEdit::editingFinished, this, [t] { t->setText(mascara_valor(t->text())); });
    }
    connect(txt_total_nota_, &QLineEdit::editingFinished, this,
            [this] { txt_total_nota_->setText(mascara_valor(txt_total_nota_->text())); });
    connect(txt_data_, &QLineEdit::editingFinished, this, [this] { valida_data_campo(txt_data_); });
    connect(cmd_carregar_, &QPushButton::clicked, this, [this] { carregar(); });
    connect(txt_nota_, &QLineEdit::returnPressed, this, [this] { carregar(); });
    connect(cmd_volta_, &QPushButton::clicked, this, [this] { volta(); });
    connect(cmd_vai_, &QPushButton::clicked, this, [this] { vai(); });
    connect(cmd_cons_nota_, &QPushButton::clicked, this, [this] { consulta_nota(); });
    connect(cmd_con_lancamento_, &QPushButton::clicked, this, [this] { consulta_lancamento(); });
    connect(cmd_con_conta_, &QPushButton::clicked, this, [this] { consulta_conta(); });
    // With no account chosen, the account consult opens first; focus then goes to the first
    // description row either way.
    connect(cmd_seleciona_, &QPushButton::clicked, this, [this] {
        if (txt_conta_->text().trimmed().isEmpty()) consulta_conta();
        editor_na_descricao();
    });
    connect(cmd_salvar_, &QPushButton::clicked, this, [this] { salvar(); });
    connect(cmd_status_, &QPushButton::clicked, this, [this] { mostra_status(); });
    connect(cmd_status_salvar_, &QPushButton::clicked, this, [this] { salva_status(); });
    // The "voltar" buttons only hide their frame; nothing typed there is saved.
    connect(cmd_status_voltar_, &QPushButton::clicked, fra_status_, &QWidget::hide);
    connect(cmd_obs_, &QPushButton::clicked, this, [this] { mostra_obs(); });
    connect(cmd_obs_salvar_, &QPushButton::clicked, this, [this] { salva_obs(); });
    connect(cmd_obs_voltar_, &QPushButton::clicked, fra_obs_, &QWidget::hide);
    connect(cmd_imprimir_, &QPushButton::clicked, this, [this] { imprimir(); });
    connect(cmd_emitir_nfse_, &QPushButton::clicked, this, [this] { emitir_nfse(); });
    connect(cmd_cancelar_nfse_, &QPushButton::clicked, this, [this] { cancelar_nfse(); });
    connect(cmd_danfse_, &QPushButton::clicked, this, [this] { danfse(); });
    connect(cmd_textos_, &QPushButton::clicked, this, [this] { mostra_textos(); });
    connect(cmd_textos_salvar_, &QPushButton::clicked, this, [this] { salva_textos(); });
    connect(cmd_textos_voltar_, &QPushButton::clicked, fra_textos_, &QWidget::hide);
    // When the date is invalid, a message is shown and focus stays in the field. When it is valid,
    // only the first 10 characters (the date part) are kept, and an empty result leaves the text
    // as typed.
    connect(txt_vencimento_, &QLineEdit::editingFinished, this, [this] {
        QString erro;
        const QString v = f_data_valida(txt_vencimento_->text(), QString(), &erro);
        if (!erro.isEmpty()) {
            msg_info(QStringLiteral("Erro na data inicio; ") + erro);
            txt_vencimento_->setFocus();
        } else if (!v.isEmpty()) {
            txt_vencimento_->setText(v.left(10));
        }
    });
    connect(txt_data_nova_, &QLineEdit::editingFinished, this, [this] {
        QString erro;
        const QString v = f_data_valida(txt_data_nova_->text(), QString(), &erro);
        if (!erro.isEmpty()) {
            msg_info(QStringLiteral("Erro na data inicio; ") + erro);
            txt_data_nova_->setFocus();
        } else if (!v.isEmpty()) {
            txt_data_nova_->setText(v.left(10));
        }
    });
}

// A filled comparison field wins; otherwise today's date is used, formatted like the other dates.
QString FINNotatpa::data_comparacao_ou_hoje() const {
    const QString c = txt_data_nova_->text().trimmed();
    return c.isEmpty() ? f_formata_data(f_hoje()) : c;
}

// Clears the account and the client block and resets cliente_ to 0. The due date and sequence are
// kept, because carregar reuses them for a new note.
void FINNotatpa::limpa_imagem() {
    txt_conta_->clear();
    txt_conta_nome_->clear();
    for (QLineEdit* c : {txt_cli_nome_, txt_cli_endereco_, txt_cli_numero_, txt_cli_cep_, txt_cli_municipio_,
                         txt_cli_estado_, txt_cli_cnpj_, txt_cli_inscricao_, txt_nome_operacao_})
        c->clear();
    cliente_ = 0;
    txt_prestacao_->setText(QStringLiteral("Prestação de Serviço"));
    txt_data_->setText(data_comparacao_ou_hoje());
    txt_condicao_->clear();
}

// When the client lookup fails, the error is shown and the fields and cliente_ keep their previous
// values.
bool FINNotatpa::preenche_cliente(const ContaNotaServico& conta) {
    ClienteNotaServico c;
    QString erro;
    if (!f_cliente_nota_servico(conta.cliente, c, &erro)) {
        msg_info(erro);
        return false;
    }
    cliente_ = c.codigo;
    txt_cli_nome_->setText(c.nome);
    txt_cli_endereco_->setText(c.endereco);
    txt_cli_numero_->setText(c.numero);
    txt_cli_cep_->setText(c.cep);
    txt_cli_municipio_->setText(c.municipio);
    txt_cli_estado_->setText(c.estado);
    txt_cli_cnpj_->setText(c.cnpj);
    txt_cli_inscricao_->setText(c.inscricao);
    return true;
}

// Every call first clears the seven rows and the note total and restores the default texts. With
// an empty number nothing else happens. A missing note becomes a new one, which must have a due
// date, a sequence and an account matching a registered entry before its values are filled in.
void FINNotatpa::carrega_nota(bool de_consulta) {
    for (int r = 0; r < 7; ++r)
        for (QLineEdit* c : {txt_qtd_[r], txt_unid_[r], txt_descricao_[r], txt_unitario_[r], txt_total_[r]})
            c->clear();
    txt_total_nota_->clear();
    const TextosNf textos = f_textos_nf();
    txt_nome_operacao_->setText(textos.natureza);
    txt_prestacao_->setText(textos.servico);
    txt_data_->setText(data_comparacao_ou_hoje());
    txt_condicao_->clear();
    const QString numero = txt_nota_->text().trimmed();
    if (numero.isEmpty()) return;
    NotaServico n;
    if (!f_le_nota_servico(numero, n)) {
        nova_ = true;
        lab_status_->setText(f_linha_status_nova_nf());
        mostra_situacao_nfse();
        if (txt_vencimento_->text().trimmed().isEmpty()) {
            msg_info(QStringLiteral(
                "Por favor, informe a data de vencimento do lançamento (o Lançamento deve estar "
                "cadastrado)!!"));
            return;
        }
        if (cbo_sequencia_->currentText().trimmed().isEmpty()) {
            msg_info(QStringLiteral(
                "Por favor, informe a sequência do lançamento (o Lançamento deve estar cadastrado)!!"));
            return;
        }
        if (txt_conta_->text().trimmed().isEmpty()) {
            msg_info(QStringLiteral(
                "Por favor, informe o Cliente do lançamento! (o Lançamento deve estar cadastrado)!!"));
            return;
        }
        const QDate venc = f_le_data_hora(txt_vencimento_->text()).date();
        const int seq = cbo_sequencia_->currentText().toInt(), conta = txt_conta_->text().toInt();
        // A result of 0 means no entry exists for that due date and sequence; a different account
        // means the chosen account does not belong to that entry.
        const int conta_lanc = f_conta_do_lancamento_nf(venc, seq);
        if (conta_lanc == 0) {
            msg_info(QStringLiteral("Atenção! O lançamento para essa data e sequência não foi encontrado!"));
            return;
        }
        if (conta_lanc != conta) {
            msg_info(QStringLiteral("Atenção! A Conta selecionada não é a mesma Conta do lançamento!"));
            return;
        }
        tipo_contrato_da_conta(conta);
        ContaNotaServico c;
        // The combo text is compared by its number before the first '-', so "3 - X" is compared as
        // 3. A mismatch only warns and loading continues.
        if (cbo_tipo_contrato_->currentIndex() >= 0 && f_le_conta_nf(conta, c) &&
            cbo_tipo_contrato_->currentText().section('-', 0, 0).trimmed().toInt() != c.tipo_contrato)
            msg_info(QStringLiteral(
                "Atenção! O tipo de contrato selecionado acima é diferente do tipo de contrato "
                "da conta! Clique OK para prosseguir. "));
        ValoresNf v;
        QString erro;
        if (!f_valores_nf(venc, seq, conta, QString(), v, &erro)) {
            msg_info(erro);
            return;
        }
        // The gross value fills both the first row total and the note total. Rows 3 and 4 get the
        // IRRF and ISS-SP lines only when those values are not blank.
        txt_total_[0]->setText(v.bruto.trimmed());
        txt_total_nota_->setText(v.bruto.trimmed());
        txt_descricao_[0]->setText(textos.linha1);
        txt_descricao_[1]->setText(textos.linha2);
        if (!v.irrf.trimmed().isEmpty()) txt_descricao_[2]->setText(f_linha_irrf(v.irrf));
        if (!v.iss_sp.trimmed().isEmpty()) txt_descricao_[3]->setText(f_linha_iss_sp(v.iss_sp));
        return;
    }
    nova_ = false;
    lab_status_->setText(f_linha_status_nf(n));
    mostra_situacao_nfse();
    txt_nome_operacao_->setText(n.natureza);
    txt_prestacao_->setText(n.servico);
    txt_data_->setText(n.emissao);
    txt_condicao_->setText(n.condicao);
    // With de_consulta the due date and sequence already on screen are kept; otherwise they are
    // replaced by the saved note's values, and the sequence list then holds that single value.
    if (!de_consulta) {
        txt_vencimento_->setText(f_formata_data(n.vencimento));
        cbo_sequencia_->clear();
        cbo_sequencia_->addItem(QString::number(n.sequencia));
    }
    for (int i = 0; i < 7; ++i)
        txt_descricao_[i]->setText(n.linhas[i]);
    txt_total_[0]->setText(n.total_linha1);
    txt_total_nota_->setText(n.total_nota);
    txt_conta_->setText(QString::number(n.conta));
    tipo_contrato_da_conta(n.conta);
    ContaNotaServico c;
    if (f_le_conta_nf(n.conta, c)) txt_conta_nome_->setText(c.nome);
    const auto m = f_mensagem_conta_nf(n.conta);
    // Account messages apply only when at least one is non-empty. m[0] goes to the payment
    // condition only if that is still blank, and m[1] to m[3] overwrite description rows 4 to 6
    // (indices 4, 5, 6).
    if (!(m[0] + m[1] + m[2] + m[3]).isEmpty()) {
        if (txt_condicao_->text().isEmpty()) txt_condicao_->setText(m[0]);
        for (int i = 1; i < 4; ++i)
            txt_descricao_[3 + i]->setText(m[i]);
    }
}

// Stops at once if the user refuses to drop unsaved changes. After that, the guard's destructor
// runs limpa_alteracoes on every return below.
void FINNotatpa::carregar(bool de_consulta) {
    if (!f_confirma_alteracoes(true)) return;
    // Em toda saída a nota em tela é a carregada.
    struct Carregada {
        FINNotatpa* tela;
        ~Carregada() { tela->limpa_alteracoes(); }
    } carregada{this};
    fra_status_->hide();
    fra_obs_->hide();
    // Quotes and commas are stripped. An empty number becomes the highest saved number plus one,
    // and the user is told so.
    QString numero = f_sem_aspas(txt_nota_->text()).remove(',').trimmed();
    if (numero.isEmpty()) {
        numero = QString::number(f_maior_numero_nf() + 1);
        msg_info(QStringLiteral("Incluindo nova Nota Fiscal com número : ") + numero);
    }
    txt_nota_->setText(numero);
    // O lançamento já escolhido (vencimento, sequência e conta) vale para a nota nova.
    const QString venc_escolhido = txt_vencimento_->text().trimmed();
    const QString seq_escolhida = cbo_sequencia_->currentText().trimmed();
    const QString conta_escolhida = txt_conta_->text().trimmed();
    const QString conta_nome = txt_conta_nome_->text();
    limpa_imagem();
    NotaServico n;
    if (!f_le_nota_servico(numero, n)) {
        nova_ = true;
        lab_status_->setText(f_linha_status_nova_nf());
        mostra_situacao_nfse();
        // The chosen entry is reused only when the due date and sequence are filled and the
        // account is all digits. Otherwise the due date and sequence are cleared and focus goes to
        // the account consult.
        if (!venc_escolhido.isEmpty() && !seq_escolhida.isEmpty() && numero_puro(conta_escolhida)) {
            txt_conta_->setText(conta_escolhida);
            txt_conta_nome_->setText(conta_nome);
            ContaNotaServico c;
            if (f_le_conta_nf(conta_escolhida.toInt(), c)) preenche_cliente(c);
            carrega_nota(true);
            editor_na_descricao();
            return;
        }
        cmd_con_conta_->setEnabled(true);
        cmd_con_conta_->setFocus();
        txt_data_->setText(data_comparacao_ou_hoje());
        txt_vencimento_->clear();
        cbo_sequencia_->clear();
        return;
    }
    ContaNotaServico c;
    // The result is not checked; for an unknown account c stays default-constructed, and
    // preenche_cliente looks up its cliente as it stands.
    f_le_conta_nf(n.conta, c);
    txt_conta_->setText(QString::number(n.conta));
    preenche_cliente(c);
    carrega_nota(de_consulta);
    editor_na_descricao();
    // Set again after carrega_nota, so they hold the saved note's values even when de_consulta
    // made carrega_nota keep the screen values.
    txt_vencimento_->setText(f_formata_data(n.vencimento));
    cbo_sequencia_->clear();
    cbo_sequencia_->addItem(QString::number(n.sequencia));
}

void FINNotatpa::editor_na_descricao() {
    txt_descricao_[0]->setFocus();
}

// Empty text starts from the highest number. When there is no earlier note (0), the highest is
// used again. With no notes at all the box is emptied, so carregar proposes 0 + 1 = 1.
void FINNotatpa::volta() {
    if (!f_confirma_alteracoes(true)) return;
    const QString t = txt_nota_->text().trimmed();
    qint64 n = t.isEmpty() ? f_maior_numero_nf() : f_numero_nf_anterior(t.toLongLong());
    if (n == 0) n = f_maior_numero_nf();
    txt_nota_->setText(n == 0 ? QString() : QString::number(n));
    carregar();
}

// Empty text moves to a new note (highest + 1) and puts focus on the entry consult. When there is
// no next note (0), nothing is loaded.
void FINNotatpa::vai() {
    if (!f_confirma_alteracoes(true)) return;
    const QString t = txt_nota_->text().trimmed();
    if (t.isEmpty()) {
        txt_nota_->setText(QString::number(f_maior_numero_nf() + 1));
        carregar();
        cmd_con_lancamento_->setFocus();
        return;
    }
    const qint64 n = f_numero_nf_seguinte(t.toLongLong());
    if (n == 0) {
        msg_info(QStringLiteral("Não encontrada a próxima nota fiscal!"));
        txt_nota_->setFocus();
        return;
    }
    txt_nota_->setText(QString::number(n));
    carregar();
}

void FINNotatpa::consulta_nota() {
    if (!f_confirma_alteracoes(true)) return;
    // The consult request carries the date 90 days before today. Only an all-digit answer is
    // loaded, so a cancelled or empty consult changes nothing.
    const QString r = f_consulta(QStringLiteral("nota|") + f_formata_data(f_hoje().addDays(-90))).trimmed();
    if (!numero_puro(r)) return;
    txt_nota_->setText(r);
    carregar();
}

// The account text is set even when the account does not exist. The note number is kept across
// carrega_nota, so the loaded fields belong to the typed note.
void FINNotatpa::conta_escolhida(int codigo) {
    txt_conta_->setText(QString::number(codigo));
    ContaNotaServico c;
    if (!f_le_conta_nf(codigo, c)) {
        msg_info(QStringLiteral("Desculpe!, Mas esse número de conta não existe"));
        return;
    }
    txt_conta_nome_->setText(c.nome);
    if (!preenche_cliente(c)) return;
    const QString numero = txt_nota_->text();
    carrega_nota(true);
    txt_nota_->setText(numero);
    editor_na_descricao();
}

// With an account chosen, the request gets "||account" and the consult filter gets the account
// name. A reply must start with two digits, and its whitespace-separated parts are the due date,
// the sequence and the account. If the account part is not all digits, only the date and sequence
// are applied.
void FINNotatpa::consulta_lancamento() {
    QString pedido = QStringLiteral("lancamento");
    const QString conta = txt_conta_->text().trimmed();
    if (!conta.isEmpty()) {
        pedido += "||" + conta;
        g_filtro_consulta = QStringLiteral("||") + txt_conta_nome_->text() + "|";
    }
    const QString r = f_consulta(pedido);
    if (r.size() < 2 || !r[0].isDigit() || !r[1].isDigit()) return;
    const QStringList p = r.trimmed().split(QRegularExpression(QStringLiteral("\\s+")));
    txt_vencimento_->setText(p.value(0));
    cbo_sequencia_->clear();
    cbo_sequencia_->addItem(p.value(1));
    if (!numero_puro(p.value(2))) return;
    conta_escolhida(p.value(2).toInt());
}

void FINNotatpa::consulta_conta() {
    const QString r = f_consulta(QStringLiteral("conta")).trimmed();
    if (!numero_puro(r)) return;
    conta_escolhida(r.toInt());
}

// The number is written to the out-parameter even when the check fails. It must be all digits and
// have a stored status.
bool FINNotatpa::numero_valido(QString& numero) {
    numero = txt_nota_->text().trimmed();
    if (!numero_puro(numero)) {
        msg_info(QStringLiteral("Por favor digite corretamente o número da nota fiscal, somente numericos!"));
        return false;
    }
    QString status;
    if (!f_status_nf(numero, QStringLiteral("selecionar nro nf"), status)) {
        msg_info(QStringLiteral("Atenção! Nota Fiscal ") + numero + QStringLiteral(" não cadastrada!"));
        return false;
    }
    return true;
}

// Checks run in this order, and each failure shows an error and stops before anything is written:
// account digits, due date period, sequence, entry values, emission date against comparison, and
// then, for an insert, contract rules.
void FINNotatpa::salvar() {
    const QString conta_txt = txt_conta_->text().trimmed();
    if (!numero_puro(conta_txt)) {
        recusa(QStringLiteral("Por favor digite corretamente o código da conta, somente numericos!"));
        cmd_con_conta_->setFocus();
        return;
    }
    const QString venc_txt = f_data_valida(txt_vencimento_->text());
    if (!venc_txt.isEmpty()) txt_vencimento_->setText(venc_txt.left(10));
    // The due date is first normalised to its date part; a non-empty result here rejects the save
    // and returns focus to the due date.
    if (!f_valida_periodo(QStringLiteral("100"), txt_vencimento_->text(), QString()).isEmpty()) {
        txt_vencimento_->setFocus();
        return;
    }
    if (cbo_sequencia_->currentText().trimmed().isEmpty()) {
        recusa(QStringLiteral("Por favor digite corretamente a sequência do lançamento!"));
        cmd_con_lancamento_->setFocus();
        return;
    }
    const QDate venc = f_le_data_hora(txt_vencimento_->text()).date();
    const int seq = cbo_sequencia_->currentText().toInt(), conta = conta_txt.toInt();
    ValoresNf v;
    QString erro;
    // The values are recalculated from the entry using the current note total; a failure is shown
    // as a refusal.
    if (!f_valores_nf(venc, seq, conta, txt_total_nota_->text(), v, &erro)) {
        recusa(erro);
        return;
    }
    // When the recalculated IRRF line differs from row 3, the user chooses. Answering no keeps the
    // typed text, and the same rule applies to ISS-SP in row 4.
    if (!v.irrf.trimmed().isEmpty() && txt_descricao_[2]->text() != f_linha_irrf(v.irrf)) {
        if (msg_pergunta(QStringLiteral("Atenção! O imposto IRRF (na linha 3) da NF é de : ") +
                         txt_descricao_[2]->text() + QUEBRA + QUEBRA +
                         QStringLiteral("O novo calculo é de : ") + f_linha_irrf(v.irrf) + QUEBRA + QUEBRA +
                         QStringLiteral("Deseja que a NF fique com o novo calculo (na linha 3) ? ")) ==
            Resposta::Sim)
            txt_descricao_[2]->setText(f_linha_irrf(v.irrf));
    }
    if (!v.iss_sp.trimmed().isEmpty() && txt_descricao_[3]->text() != f_linha_iss_sp(v.iss_sp)) {
        if (msg_pergunta(
                QStringLiteral("Atenção! O imposto ISS-SP (na linha 4) da NF é de : ") +
                txt_descricao_[3]->text() + QUEBRA + QUEBRA + QStringLiteral("O novo calculo é de : ") +
                f_linha_iss_sp(v.iss_sp) + QUEBRA + QUEBRA +
                QStringLiteral("Deseja que a NF fique com o novo calculo (na linha 4) ? ")) == Resposta::Sim)
            txt_descricao_[3]->setText(f_linha_iss_sp(v.iss_sp));
    }
    // The emission date must equal the comparison field. If an existing note's due date equals the
    // comparison and the emission is blank, the emission is filled in first. The message asks for
    // the comparison date only when it is empty and the note is new.
    const QString comparacao = txt_data_nova_->text().trimmed();
    NotaServico n;
    const bool existe = f_le_nota_servico(txt_nota_->text().trimmed(), n);
    if (existe && f_formata_data(n.vencimento) == comparacao && txt_data_->text().trimmed().isEmpty())
        txt_data_->setText(comparacao);
    if (txt_data_->text().trimmed() != comparacao) {
        recusa(
            !comparacao.isEmpty() || existe
                ? QStringLiteral(
                      "Atenção! A data de emissão campo comparação e campo da Nota Fista estão diferentes!")
                : QStringLiteral(
                      "Atenção! Na inclusão de uma Nota Fiscal digite também no campo comparação a Data "
                      "de Emissão!"));
        txt_data_nova_->setFocus();
        return;
    }
    ContaNotaServico c;
    f_le_conta_nf(conta, c);
    // It is an insert when the note is absent or was marked new while loading. Contract type and
    // payment type are checked only when g_opcao_menu is "FINNotatpa", and payment types 2 and 4
    // only warn.
    const bool inclui = !existe || nova_;
    if (inclui) {
        if (comparacao.isEmpty()) {
            recusa(
                QStringLiteral("Por favor, digite a data de emissão da Nota Fiscal (campo de comparação)!"));
            return;
        }
        if (g_opcao_menu == QLatin1String("FINNotatpa")) {
            if (cbo_tipo_contrato_->currentIndex() < 0) {
                recusa(QStringLiteral("Por favor selecione o tipo de contrato da Nota Fiscal!"));
                return;
            }
            if (cbo_tipo_contrato_->currentText().section('-', 0, 0).trimmed().toInt() != c.tipo_contrato) {
                recusa(QStringLiteral("Atenção! O tipo do contrato selecionado para essa Nota Fiscal : ") +
                       cbo_tipo_contrato_->currentText() + QUEBRA +
                       QStringLiteral("O tipo do contrato da conta : ") + QString::number(c.tipo_contrato));
                return;
            }
            if (c.tipo_pagamento == 2 || c.tipo_pagamento == 4)
                msg_info(QStringLiteral("Atenção! O tipo de pagamento da conta é : ") +
                         QString::number(c.tipo_pagamento) + QStringLiteral(" e não requer Nota Fiscal!") +
                         QUEBRA + QStringLiteral("Clique OK para prosseguir"));
        }
    }
    // An existing note is the base, so its stored fields not shown on screen are written back
    // unchanged; a new note starts from default values.
    NotaServico g = existe && !nova_ ? n : NotaServico();
    g.numero = txt_nota_->text().trimmed();
    g.conta = conta;
    g.vencimento = venc;
    g.sequencia = seq;
    g.cliente = c.cliente;
    g.natureza = txt_nome_operacao_->text();
    g.servico = txt_prestacao_->text();
    g.emissao = txt_data_->text().trimmed();
    g.condicao = txt_condicao_->text();
    for (int i = 0; i < 7; ++i)
        g.linhas[i] = txt_descricao_[i]->text();
    g.total_linha1 = txt_total_[0]->text();
    g.total_nota = txt_total_nota_->text();
    aguarde_inicio();
    // The requested number is kept because an insert can come back with another g.numero. The
    // screen then takes the new number and tells the user.
    const QString pedido = g.numero;
    const QString e = grava_nota_servico(g, inclui, f_le_data_hora(atendido_));
    aguarde_fim(QString());
    if (!e.isEmpty()) {
        mostra_erro_banco(this, e);
        return;
    }
    if (inclui && g.numero != pedido) {
        txt_nota_->setText(g.numero);
        msg_info(QStringLiteral("O número ") + pedido +
                 QStringLiteral(" já foi usado por outra gravação: a Nota Fiscal foi gravada com o número ") +
                 g.numero);
    }
    // Only a successful write clears nova_ and the pending changes and refreshes the status line.
    nova_ = false;
    lab_status_->setText(f_linha_status_nf(g));
    mostra_situacao_nfse();
    limpa_alteracoes();
}

void FINNotatpa::mostra_textos() {
    const TextosNf t = f_textos_nf();
    const QString v[4] = {t.natureza, t.servico, t.linha1, t.linha2};
    for (int i = 0; i < 4; ++i)
        txt_textos_[i]->setText(v[i]);
    fra_status_->hide();
    fra_obs_->hide();
    fra_textos_->show();
    txt_textos_[0]->setFocus();
}

void FINNotatpa::salva_textos() {
    const QString e = grava_textos_nf(
        {txt_textos_[0]->text(), txt_textos_[1]->text(), txt_textos_[2]->text(), txt_textos_[3]->text()});
    if (!e.isEmpty()) {
        mostra_erro_banco(this, e);
        return;
    }
    fra_textos_->hide();
}

// Selects the first item whose leading number equals the account's contract type. With no match,
// or an unknown account, the selection is left as it was.
void FINNotatpa::tipo_contrato_da_conta(int conta) {
    ContaNotaServico c;
    if (!f_le_conta_nf(conta, c)) return;
    for (int i = 0; i < cbo_tipo_contrato_->count(); ++i)
        if (cbo_tipo_contrato_->itemText(i).section('-', 0, 0).trimmed().toInt() == c.tipo_contrato) {
            cbo_tipo_contrato_->setCurrentIndex(i);
            return;
        }
}

// Shows an error box titled with the window title.
void FINNotatpa::recusa(const QString& texto) {
    msg_caixa(texto, windowTitle(), Icone::Erro);
}

void FINNotatpa::mostra_status() {
    QString numero;
    if (!numero_valido(numero)) return;
    QString s;
    f_status_nf(numero, QStringLiteral("exibir status da nf"), s);
    // Status "1" selects the first option, "2" the second, and any other value the third; imprimir
    // writes "2".
    opt_status_[s == QLatin1String("1") ? 0 : s == QLatin1String("2") ? 1 : 2]->setChecked(true);
    fra_obs_->hide();
    fra_status_->show();
}

void FINNotatpa::salva_status() {
    QString numero;
    if (!numero_valido(numero)) return;
    // This is the reverse of the mapping in mostra_status, so saving without a change writes the
    // same code back, except that an unknown value becomes "3".
    const QString s = opt_status_[0]->isChecked()   ? QStringLiteral("1")
                      : opt_status_[1]->isChecked() ? QStringLiteral("2")
                                                    : QStringLiteral("3");
    grava_status_nf(numero, s);
    NotaServico n;
    // The status line is refreshed only when the note can be read back.
    if (f_le_nota_servico(numero, n)) lab_status_->setText(f_linha_status_nf(n));
    fra_status_->hide();
}

// Showing observations needs only a valid account. Saving them in salva_obs also needs a
// registered note number.
void FINNotatpa::mostra_obs() {
    const QString conta = txt_conta_->text().trimmed();
    if (!numero_puro(conta)) {
        msg_info(QStringLiteral("Por favor digite corretamente o código da conta, somente numericos!"));
        cmd_con_conta_->setFocus();
        return;
    }
    const auto m = f_mensagem_conta_nf(conta.toInt());
    for (int i = 0; i < 4; ++i)
        txt_obs_[i]->setText(m[i]);
    fra_status_->hide();
    fra_obs_->show();
}

void FINNotatpa::salva_obs() {
    QString numero;
    if (!numero_valido(numero)) return;
    const QString conta = txt_conta_->text().trimmed();
    if (!numero_puro(conta)) {
        msg_info(QStringLiteral("Por favor digite corretamente o código da conta, somente numericos!"));
        cmd_con_conta_->setFocus();
        return;
    }
    grava_mensagem_conta_nf(
        conta.toInt(), {txt_obs_[0]->text(), txt_obs_[1]->text(), txt_obs_[2]->text(), txt_obs_[3]->text()});
    fra_obs_->hide();
}

// With com_fixos the fixed form parts come first. Every cell then adds its text at its twips
// rectangle. When printing, the date is drawn as day, 16 spaces, month, 22 spaces, year; a date
// that cannot be parsed is printed as typed.
DesenhoTwips FINNotatpa::desenho(bool com_fixos, bool impressao) const {
    DesenhoTwips d = com_fixos ? fixos() : DesenhoTwips();
    for (const Celula& c : celulas_) {
        QRect r = c.twips;
        Qt::Alignment a = c.alinhamento;
        QString texto = c.caixa->text();
        if (impressao) {
            // Na impressão os totais ficam à esquerda, as descrições mais largas e a data em
            // três campos, um para cada caixa do formulário.
            bool total = c.caixa == txt_total_nota_;
            for (QLineEdit* t : txt_total_)
                total = total || c.caixa == t;
            bool descricao = false;
            for (QLineEdit* t : txt_descricao_)
                descricao = descricao || c.caixa == t;
            if (total) a = Qt::AlignLeft;
            if (descricao) r.setWidth(8000);
            if (c.caixa == txt_data_) {
                r = QRect(6600, r.y(), 5000, r.height());
                a = Qt::AlignLeft;
                const QDate dt = f_le_data_hora(texto).date();
                texto = dt.isValid() ? dt.toString(QStringLiteral("dd")) + QString(16, ' ') +
                                           dt.toString(QStringLiteral("MM")) + QString(22, ' ') +
                                           dt.toString(QStringLiteral("yyyy"))
                                     : texto;
            }
        }
        // Vertical centering is always added to the cell alignment, and the font is Arial with the
        // cell's size and weight.
        d.textos << TextoTwips{texto, r, static_cast<int>(a | Qt::AlignVCenter),
                               f_fonte_twips(QStringLiteral("Arial"), c.pontos, c.negrito)};
    }
    return d;
}

// A number and an account are both required. The page goes to A4 output with margins taken from
// the global settings. The output is released before status "2" is written, and that status is
// written only when printing succeeded.
void FINNotatpa::imprimir() {
    if (txt_nota_->text().trimmed().isEmpty()) {
        msg_info(QStringLiteral("Por favor, informe o número da Nota Fiscal"));
        return;
    }
    if (txt_conta_->text().trimmed().isEmpty()) {
        msg_info(QStringLiteral("Por favor, informe o código da Conta"));
        return;
    }
    aguarde_inicio();
    auto saida = f_saida_impressao_nf(QStringLiteral("nf"), QPageSize(QPageSize::A4));
    const bool ok = saida && imprime_pagina_twips(*saida, desenho(false, true), g_margem_esq_nf.toInt(),
                                                  g_margem_sup_nf.toInt());
    saida.reset();
    if (ok) {
        grava_status_nf(txt_nota_->text().trimmed(), QStringLiteral("2"));
        NotaServico n;
        if (f_le_nota_servico(txt_nota_->text().trimmed(), n)) lab_status_->setText(f_linha_status_nf(n));
    }
    aguarde_fim(QString());
    if (!ok) msg_info(QStringLiteral("Não foi possível imprimir a Nota Fiscal."));
}

// Prints the note described by the request without using the form fields, closes the screen and
// returns the error text.
QString FINNotatpa::so_imprime(const QString& pedido) {
    const QString erro = so_imprime_nf(f_le_pedido_nf(pedido));
    fecha_tela(this);
    return erro;
}

// Always reports the key as handled, even when salvar refused the save.
bool FINNotatpa::tecla_salvar() {
    salvar();
    return true;
}
