// Cadastro de Contas: ligações, abertura e ações; a montagem fica em FINContaCorrente_tela.cpp.
#include "ledger/telas/FINContaCorrente.h"

#include "base/globais.h"
#include "collection/bancos.h"
#include "collection/conta_cobranca.h"
#include "base/relogio.h"
#include "db/parametros.h"
#include "db/rotinas_sql.h"
#include "base/rotinas_texto.h"
#include "base/validacao.h"
#include "invoices/nfse_cadastro.h"
#include "ledger/telas/EditorParcelas.h"
#include "ledger/comissao.h"
#include "ledger/conta_dados.h"
#include "ledger/geracao.h"
#include "ledger/grupo_conta_dados.h"
#include "ui/tela_comum.h"
#include "ui/combo.h"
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
#include <QPushButton>
#include <cmath>

namespace {
// Abreviações fixas dos dias da semana (segunda = 1), sem depender da língua do sistema.
const char* const DIAS_SEMANA[] = {"", "seg", "ter", "qua", "qui", "sex", "sáb", "dom"};
// Shared by verifica_codigo and salvar so that both report a bad code with the same text.
const QString MSG_CODIGO = QStringLiteral("Digite o código da conta corretamente");

// Only the date part of what f_le_data_hora reads is kept.
QDate data_da_caixa(const QLineEdit* t) {
    return f_le_data_hora(t->text()).date();
}

// Contas de cobrança da empresa, com a escolhida (0: a primeira, sem escolha) posicionada.
void lista_contas_cobranca(QComboBox* b, int escolhida) {
    // Item 0 carries data 0 and means no choice. Each account item shows its code, the bank name
    // (or the raw bank field when f_banco_cobranca finds nothing) and the agency, and carries the
    // account code as data.
    b->clear();
    b->addItem(QStringLiteral("(a primeira)"), 0);
    for (const ContaCobranca& c : f_contas_cobranca(sessao().empresa.toInt())) {
        const BancoCobranca* banco = f_banco_cobranca(c.banco);
        b->addItem(QString::number(c.codigo) + QStringLiteral(" - ") + (banco ? banco->nome : c.banco) +
                       QStringLiteral(" ") + c.agencia,
                   c.codigo);
    }
    // findData gives -1 when the saved code is not in the list, and item 0 is chosen instead.
    const int i = b->findData(escolhida);
    b->setCurrentIndex(i < 0 ? 0 : i);
}

bool vazio(const QLineEdit* t) {
    return t->text().trimmed().isEmpty();
}

// Texto de valor sem "." e ",": os dígitos são centavos.
QString sem_separadores(const QString& t) {
    // Example: "1.234,56" becomes "123456". The result only serves to test whether anything, or
    // only digits, was typed.
    return QString(t).remove('.').remove(',').trimmed();
}

// An empty field becomes a null QVariant rather than 0, so an unfilled value stays apart from
// zero.
QVariant centavos_ou_nulo(const QLineEdit* t) {
    return vazio(t) ? QVariant() : QVariant(static_cast<qint64>(f_centavos(t->text())));
}

// This is the reverse of centavos_ou_nulo for display: a null value shows an empty field.
QString mostra_centavos(const QVariant& v) {
    return v.isNull() ? QString() : f_formata_valor(static_cast<double>(v.toLongLong()));
}

// Número antes do primeiro "-" do item da lista; nulo sem escolha.
QVariant numero_da_lista(const QComboBox* c) {
    // Example: "3 - Mensal" gives 3, while the empty first item gives an empty section and
    // therefore null.
    const QString n = c->currentText().section('-', 0, 0).trimmed();
    return n.isEmpty() ? QVariant() : QVariant(n.toInt());
}

// Escolhe na lista o item do número gravado; número sem entrada na lista de códigos
// mostra a caixa de inconsistência e deixa a lista sem escolha.
void posiciona_tipo(QComboBox* c, const QVariant& numero, bool contrato) {
    // Item 0, the empty one, is chosen first, so a null number or one that fails the checks below
    // leaves the list with no choice. When several items match, the last one wins.
    c->setCurrentIndex(0);
    if (numero.isNull()) return;
    const QString n = numero.toString();
    const QString tipo = contrato ? sg_tipo_contrato(n) : sg_tipo_pagamento(n);
    if (tipo.section('-', 0, 0) != n) return;
    for (int i = 1; i < c->count(); ++i)
        if (c->itemText(i).section('-', 0, 0) == n) c->setCurrentIndex(i);
}

// Código de conta: só dígitos e cabendo na coluna (smallint).
bool codigo_valido(const QString& codigo) {
    // The text must pass the "N.N" mask with no error message and lie between 1 and 32767, so "0"
    // and "40000" are both rejected.
    return f_valida_mascara(codigo, QStringLiteral("N.N"), QStringLiteral("código da conta")).isEmpty() &&
           codigo.toInt() > 0 && codigo.toInt() <= 32767;
}
} // namespace

// Order matters here. monta() creates the widgets that liga() connects, then the lists and
// defaults are filled while enchendo_ is true, so tipo_mudou and regra_mudou return at once
// instead of resetting fields or warning.
FINContaCorrente::FINContaCorrente(QWidget* pai) : TelaBase(pai) {
    liga_ajuda(this, QStringLiteral("QTRACadastro de Contas.htm"));
    monta();
    liga();

    // Abertura: a última conta lembrada, as listas e os padrões.
    const Lembrados lembrados = Lembrados::le();
    // The remembered code is only shown and not loaded; habilita(false) below keeps save, delete
    // and the data frame off until a load.
    txt_codigo_->setText(lembrados.numero(lembrado::CONTA));
    enchendo_ = true;
    for (QComboBox* c : {cbo_contrato_, cbo_pagamento_}) {
        // The empty first item is read as null by numero_da_lista and serves as the "no choice"
        // item for posiciona_tipo.
        c->addItem(QString());
        c->addItems(c == cbo_contrato_ ? sg_tipos_contrato() : sg_tipos_pagamento());
    }
    lab_contrato_->setText(sg_nome_tabela(5) + ": ");
    lab_pagamento_->setText(sg_nome_tabela(6) + ": ");
    carrega_combo(f_sql_grupos_conta(), cbo_grupo_);
    cbo_tipo_->setCurrentText(QStringLiteral("Cliente"));
    cbo_cd_->setCurrentText(QStringLiteral("Credito"));
    // Index -1 leaves no rule selected at opening.
    cbo_regra_->setCurrentIndex(-1);
    for (QComboBox* c : {cbo_gera_, cbo_pendente_, cbo_ativa_})
        c->setCurrentText(QStringLiteral("sim"));
    enchendo_ = false;
    // Called once after enchendo_ is cleared, so the panels match the default type "Cliente".
    mostra_painel();
    txt_parcela_->setEnabled(false);
    cmd_criar_tb05_->setEnabled(false);
    habilita(false);
    chaves_do_registro({txt_codigo_});
    ignora_alteracoes({editor_, chk_gera_});
    vigia_alteracoes();
}

void FINContaCorrente::liga() {
    // The filter disables the screen on a click in the code field; see eventFilter.
    txt_codigo_->installEventFilter(this);
    connect(cmd_con_conta_, &QPushButton::clicked, this, [this] { consulta_conta(); });
    connect(cmd_carregar_, &QPushButton::clicked, this, [this] { carregar(); });
    connect(txt_codigo_, &QLineEdit::returnPressed, this, [this] { carregar(); });
    connect(cmd_volta_, &QPushButton::clicked, this, [this] { navega(false); });
    connect(cmd_vai_, &QPushButton::clicked, this, [this] { navega(true); });

    connect(cbo_tipo_, &QComboBox::currentIndexChanged, this, [this] { tipo_mudou(); });
    connect(cbo_regra_, &QComboBox::currentIndexChanged, this, [this] { regra_mudou(); });
    connect(cmd_consulta_, &QPushButton::clicked, this, [this] { consulta_cliente(); });
    connect(txt_cliente_, &QLineEdit::editingFinished, this, [this] { cliente_digitado(); });
    connect(cmd_con_vendedor_, &QPushButton::clicked, this, [this] { consulta_vendedor(); });
    connect(txt_data_vencimento_, &QLineEdit::editingFinished, this, [this] { primeira_data_saiu(); });
    // Any edit of the first date turns the parcels field and button off until regra_mudou or a new
    // load turns them on again.
    connect(txt_data_vencimento_, &QLineEdit::textEdited, this, [this] {
        txt_parcela_->setEnabled(false);
        cmd_criar_tb05_->setEnabled(false);
    });
    connect(txt_inicio_, &QLineEdit::editingFinished, this, [this] { valida_data_campo(txt_inicio_); });
    connect(txt_fim_, &QLineEdit::editingFinished, this, [this] { valida_data_campo(txt_fim_); });
    connect(txt_valor_fixo_, &QLineEdit::editingFinished, this, [this] { total_saiu(); });
    connect(txt_valor_custo_, &QLineEdit::editingFinished, this, [this] { valor_saiu(txt_valor_custo_); });
    connect(txt_comissao_, &QLineEdit::editingFinished, this, [this] { valor_saiu(txt_comissao_); });
    connect(txt_venda_, &QLineEdit::editingFinished, this, [this] { venda_saiu(); });
    connect(cmd_criar_tb05_, &QPushButton::clicked, this, [this] { abre_editor(); });

    // The editor hands back the first parcel text, and the screen then closes unless g_sair_botao
    // is set.
    connect(editor_, &EditorParcelas::salvou, this, [this](const QString& primeira) {
        txt_parcela_->setText(primeira);
        if (!g_sair_botao) fecha_tela(this);
    });
    connect(cmd_salvar_, &QPushButton::clicked, this, [this] { salvar(); });
    connect(cmd_excluir_, &QPushButton::clicked, this, [this] { excluir(); });
    connect(cmd_atualiza_velmora_, &QPushButton::clicked, this, [this] { atualiza_velmora(); });
    connect(cmd_sair_, &QPushButton::clicked, this, [this] { fecha_tela(this); });
}

// Save, delete and the data frame always change together. They are off at opening and after a
// click in the code field, and on only at the end of carrega_conta.
void FINContaCorrente::habilita(bool sim) {
    cmd_salvar_->setEnabled(sim);
    cmd_excluir_->setEnabled(sim);
    fra_dados_->setEnabled(sim);
}

// An empty code first opens the lookup. If the code is still empty, for example because the lookup
// was cancelled, it returns false without a message; a code failing codigo_valido shows MSG_CODIGO
// and takes focus.
bool FINContaCorrente::verifica_codigo() {
    if (vazio(txt_codigo_)) consulta_codigo(txt_codigo_, QStringLiteral("conta"));
    if (vazio(txt_codigo_)) return false;
    if (!codigo_valido(txt_codigo_->text().trimmed())) {
        msg_info(MSG_CODIGO);
        txt_codigo_->setFocus();
        return false;
    }
    return true;
}

void FINContaCorrente::carregar() {
    // Pending edits are dealt with before another account overwrites the fields; a false answer
    // leaves the screen as it is.
    if (!f_confirma_alteracoes(true)) return;
    if (verifica_codigo()) carrega_conta();
}

void FINContaCorrente::consulta_conta() {
    if (!f_confirma_alteracoes(true)) return;
    // Only a code returned by the lookup triggers a load. carregar asks f_confirma_alteracoes
    // again before loading.
    if (consulta_codigo(txt_codigo_, QStringLiteral("conta"))) carregar();
}

void FINContaCorrente::navega(bool proxima) {
    if (!f_confirma_alteracoes(true)) return;
    const QString c = txt_codigo_->text().trimmed();
    // Only a numeric code is needed here, not codigo_valido, and the found neighbour is loaded
    // directly without verifica_codigo.
    if (!f_numerico(c)) {
        msg_info(QStringLiteral("Por favor, digite o Código da Conta corretamente! "));
        txt_codigo_->setFocus();
        return;
    }
    QString erro;
    const int achada = f_conta_vizinha(c.toInt(), proxima, &erro);
    if (!erro.isEmpty()) {
        mostra_erro_banco(this, erro);
        return;
    }
    // A result of 0 means no neighbour, so the code and the screen stay as they are.
    if (achada == 0) return;
    txt_codigo_->setText(QString::number(achada));
    carrega_conta();
}

void FINContaCorrente::carrega_conta() {
    DadosConta c;
    QString erro;
    const bool achou = f_le_conta(txt_codigo_->text().trimmed().toInt(), c, &erro);
    // A read error stops the load before any field is touched; "not found" is not an error and
    // leads to the new-account branch.
    if (!erro.isEmpty()) {
        mostra_erro_banco(this, erro);
        return;
    }
    // enchendo_ keeps tipo_mudou and regra_mudou quiet while the fields are filled; the parcels
    // editor and parcel state are reset for every account.
    enchendo_ = true;
    editor_->hide();
    txt_parcela_->clear();
    txt_parcela_->setEnabled(false);
    cmd_criar_tb05_->setEnabled(false);
    // The charge-account list is rebuilt on every load because it comes from the session company.
    lista_contas_cobranca(cbo_conta_cobranca_, c.conta_cobranca);
    if (!achou) {
        dialogo().texto_status(1, QStringLiteral("conta nova !"));
        cbo_tipo_->setCurrentText(QStringLiteral("Cliente"));
        cbo_grupo_->setCurrentIndex(cbo_grupo_->count() > 0 ? 0 : -1);
        cbo_cd_->setCurrentText(QStringLiteral("Credito"));
        for (QLineEdit* t :
             {txt_nome_, txt_cliente_, txt_cliente_nome_, txt_valor_fixo_, txt_valor_custo_, txt_vendedor_,
              txt_vendedor_nome_, txt_venda_, txt_comissao_, txt_data_vencimento_, txt_inicio_, txt_fim_,
              txt_nome_completo_, txt_data_cad_, txt_usuario_, txt_data_alt_, txt_usuario_alt_})
            t->clear();
        lab_dia_semana_->clear();
        cbo_contrato_->setCurrentIndex(0);
        cbo_pagamento_->setCurrentIndex(0);
        cbo_regra_->setCurrentIndex(-1);
        // A new account starts with gera and pendente set to "nao", unlike the constructor
        // defaults of "sim".
        cbo_gera_->setCurrentText(QStringLiteral("nao"));
        cbo_pendente_->setCurrentText(QStringLiteral("nao"));
        cbo_ativa_->setCurrentText(QStringLiteral("sim"));
        chk_gera_->show();
    } else {
        cbo_tipo_->setCurrentIndex(cbo_tipo_->findText(c.tipo_conta));
        const QString grupo = f_grupo_da_conta(c.codigo);
        const int i = cbo_grupo_->findText(grupo);
        // A group missing from the list is put in as edit text so that the stored name still
        // shows.
        if (i >= 0)
            cbo_grupo_->setCurrentIndex(i);
        else
            cbo_grupo_->setEditText(grupo);
        // Any stored value other than "c" shows as Debito.
        cbo_cd_->setCurrentText(c.credito_debito == QLatin1String("c") ? QStringLiteral("Credito")
                                                                       : QStringLiteral("Debito"));
        txt_nome_->setText(c.nome);
        txt_nome_completo_->setText(c.nome_completo);
        txt_valor_fixo_->setText(f_formata_valor(static_cast<double>(c.valor_fixo)));
        // A zero cost shows an empty field, while a zero fixed value is still shown formatted.
        txt_valor_custo_->setText(c.valor_custo == 0 ? QString()
                                                     : f_formata_valor(static_cast<double>(c.valor_custo)));
        txt_data_vencimento_->setText(f_formata_data(c.data_vencimento));
        lab_dia_semana_->setText(c.data_vencimento.isValid()
                                     ? QStringLiteral(" - ") +
                                           QString::fromUtf8(DIAS_SEMANA[c.data_vencimento.dayOfWeek()])
                                     : QString());
        txt_inicio_->setText(f_formata_data(c.inicio_vigencia));
        txt_fim_->setText(f_formata_data(c.fim_vigencia));
        cbo_regra_->setCurrentIndex(cbo_regra_->findText(c.vencimento));
        // An empty stored flag is read as "1"; the same holds for gera and pendente.
        cbo_ativa_->setCurrentText(f_sim_nao(c.ativo.isEmpty() ? QStringLiteral("1") : c.ativo));
        cbo_gera_->setCurrentText(
            f_sim_nao(c.gera_automatico.isEmpty() ? QStringLiteral("1") : c.gera_automatico));
        cbo_pendente_->setCurrentText(
            f_sim_nao(c.gera_pendente.isEmpty() ? QStringLiteral("1") : c.gera_pendente));
        txt_cliente_->setText(c.cliente == 0 ? QString() : QString::number(c.cliente));
        QString nome;
        if (c.cliente != 0) f_nome_cliente(c.cliente, nome);
        txt_cliente_nome_->setText(nome);
        txt_vendedor_->setText(c.comissao_conta == 0 ? QString() : QString::number(c.comissao_conta));
        nome.clear();
        if (c.comissao_conta != 0) f_nome_cliente(c.comissao_conta, nome);
        txt_vendedor_nome_->setText(nome);
        // Venda e comissão só aparecem com vendedor.
        txt_venda_->setText(c.comissao_conta != 0 ? mostra_centavos(c.valor_venda) : QString());
        txt_comissao_->setText(c.comissao_conta != 0 ? mostra_centavos(c.comissao_valor) : QString());
        posiciona_tipo(cbo_contrato_, c.tipo_contrato, true);
        posiciona_tipo(cbo_pagamento_, c.tipo_pagamento, false);
        txt_data_cad_->setText(c.data_cad);
        txt_usuario_->setText(c.usuario);
        txt_data_alt_->setText(c.data_alt);
        txt_usuario_alt_->setText(c.usuario_alt);
        // The generate checkbox shows only for type Cliente here, while tipo_mudou also shows it
        // for Suporte.
        chk_gera_->setVisible(c.tipo_conta == QLatin1String("Cliente"));
        if (c.vencimento == QLatin1String("Outros")) {
            txt_parcela_->setEnabled(true);
            cmd_criar_tb05_->setEnabled(true);
            // With the rule "Outros", the parcel field gets field 2 of the first sg_tb05 row for
            // this code; with no rows, value(0) gives an empty string.
            txt_parcela_->setText(f_campo(sg_tb05(QString::number(c.codigo)).value(0), 2));
        }
    }
    // Runs for both branches. When a salesman exists but no sale value, the sale value is taken
    // from the fixed value.
    if (!vazio(txt_vendedor_) && vazio(txt_venda_) && !vazio(txt_valor_fixo_))
        txt_venda_->setText(txt_valor_fixo_->text());
    NfseConta nfse;
    // The NFS-e service codes are read for the current company and this code in both branches, so
    // a new code also shows any codes already stored.
    f_le_nfse_conta(f_empresa_atual(), txt_codigo_->text().trimmed().toInt(), nfse);
    txt_ctribnac_->setText(nfse.ctribnac);
    txt_ctribmun_->setText(nfse.ctribmun);
    txt_cnbs_->setText(nfse.cnbs);
    enchendo_ = false;
    mostra_painel();
    habilita(true);
    // Called after every field is filled, so loaded values are not counted as the user's edits.
    limpa_alteracoes();
    txt_nome_->setFocus();
    dialogo().texto_status(1, QStringLiteral("Concluído"));
}

void FINContaCorrente::mostra_painel() {
    const QString tipo = cbo_tipo_->currentText();
    // Cliente and Suporte show the client frame; every other type shows the payment frame. Values
    // are frozen only for "Conta Corrente".
    const bool cliente = tipo == QLatin1String("Cliente") || tipo == QLatin1String("Suporte");
    frm_cliente_->setVisible(cliente);
    frm_pagamento_->setVisible(!cliente);
    habilita_valores(tipo != QLatin1String("Conta Corrente"));
}

// When enabling, the parcels field and button turn on only for the rule "Outros" with a first date
// filled in. When disabling, only grupo_valores_ is touched.
void FINContaCorrente::habilita_valores(bool sim) {
    for (QWidget* w : grupo_valores_)
        w->setEnabled(sim);
    // O campo e o botão de parcelas seguem a regra.
    if (sim) {
        const bool outros =
            cbo_regra_->currentText() == QLatin1String("Outros") && !vazio(txt_data_vencimento_);
        txt_parcela_->setEnabled(outros);
        cmd_criar_tb05_->setEnabled(outros);
    }
}

void FINContaCorrente::tipo_mudou() {
    if (enchendo_) return;
    const QString tipo = cbo_tipo_->currentText();
    // enchendo_ is set so that setting the rule to "A vista" below does not run regra_mudou and
    // its empty-date warning.
    enchendo_ = true;
    frm_cliente_->hide();
    frm_pagamento_->hide();
    editor_->hide();
    // This default is then overridden by the branches. Example: "Pagamento" ends with Debito, gera
    // "sim" and the payment frame; "Conta Corrente" ends with Debito, pendente "nao" and the
    // values disabled.
    cbo_gera_->setCurrentText(tipo == QLatin1String("Cliente") ? QStringLiteral("sim")
                                                               : QStringLiteral("nao"));
    cbo_regra_->setCurrentText(QStringLiteral("A vista"));
    txt_parcela_->setEnabled(false);
    cmd_criar_tb05_->setEnabled(false);
    if (tipo == QLatin1String("Cliente") || tipo == QLatin1String("Suporte")) {
        frm_cliente_->show();
        cbo_cd_->setCurrentText(QStringLiteral("Credito"));
        cbo_gera_->setCurrentText(QStringLiteral("sim"));
        chk_gera_->show();
    } else {
        // Types other than Cliente and Suporte lose the client and the contract and payment
        // choices.
        for (QLineEdit* t : {txt_cliente_, txt_cliente_nome_})
            t->clear();
        cbo_contrato_->setCurrentIndex(0);
        cbo_pagamento_->setCurrentIndex(0);
        chk_gera_->hide();
    }
    if (tipo == QLatin1String("Pagamento") || tipo == QLatin1String("Recebimento")) {
        frm_pagamento_->show();
        cbo_cd_->setCurrentText(tipo == QLatin1String("Pagamento") ? QStringLiteral("Debito")
                                                                   : QStringLiteral("Credito"));
        cbo_gera_->setCurrentText(QStringLiteral("sim"));
    }
    if (tipo == QLatin1String("Conta Corrente")) {
        frm_pagamento_->show();
        cbo_cd_->setCurrentText(QStringLiteral("Debito"));
        cbo_pendente_->setCurrentText(QStringLiteral("nao"));
    }
    habilita_valores(tipo != QLatin1String("Conta Corrente"));
    enchendo_ = false;
}

void FINContaCorrente::regra_mudou() {
    if (enchendo_) return;
    // With no first date, any change of rule, not only to "Outros", warns and keeps the parcels
    // off.
    if (vazio(txt_data_vencimento_)) {
        msg_info(QStringLiteral("Informe a Primeira data ou a data específica"));
        txt_data_vencimento_->setFocus();
        txt_parcela_->setEnabled(false);
        cmd_criar_tb05_->setEnabled(false);
        return;
    }
    const bool outros = cbo_regra_->currentText() == QLatin1String("Outros");
    txt_parcela_->setEnabled(outros);
    cmd_criar_tb05_->setEnabled(outros);
}

void FINContaCorrente::primeira_data_saiu() {
    // The weekday is set only when valida_data_campo returns no error. dayOfWeek gives 1 to 7,
    // which indexes DIAS_SEMANA, whose entry 0 is unused.
    if (!valida_data_campo(txt_data_vencimento_).isEmpty()) return;
    const QDate d = data_da_caixa(txt_data_vencimento_);
    lab_dia_semana_->setText(
        d.isValid() ? QStringLiteral(" - ") + QString::fromUtf8(DIAS_SEMANA[d.dayOfWeek()]) : QString());
}

void FINContaCorrente::valor_saiu(QLineEdit* t) {
    const QString d = sem_separadores(t->text());
    // A field holding only separators or blanks, such as ".,", is cleared; otherwise the original
    // text is passed to f_centavos_digitados and formatted again.
    if (d.isEmpty()) {
        t->clear();
        return;
    }
    t->setText(f_formata_valor(static_cast<double>(f_centavos_digitados(t->text()))));
}

void FINContaCorrente::venda_saiu() {
    // Valor da venda é opcional: vazio não tem o que conferir.
    if (txt_venda_->text().trimmed().isEmpty()) return;
    const QString d = sem_separadores(txt_venda_->text());
    // Once separators are removed, only digits are accepted.
    if (!f_numerico(d)) {
        msg_info(QStringLiteral("Digite o Valor da venda corretamente! "));
        txt_venda_->setFocus();
        return;
    }
    passo_venda();
}

// Comissão da venda: primeira peça na comissão, a explicação na observação.
void FINContaCorrente::passo_venda() {
    // f_campo splits the f_comissao result: piece 1 goes into the commission and piece 3 into the
    // full-name field. The sale value is then formatted again.
    const QString r = f_comissao(txt_venda_->text(), 3);
    txt_comissao_->setText(f_campo(r, 1));
    txt_nome_completo_->setText(f_campo(r, 3));
    txt_venda_->setText(f_formata_valor(static_cast<double>(f_centavos(txt_venda_->text()))));
}

void FINContaCorrente::total_saiu() {
    valor_saiu(txt_valor_fixo_);
    // With a salesman and a fixed value, the fixed value replaces any sale value already typed,
    // and the commission is worked out again.
    if (vazio(txt_vendedor_) || vazio(txt_valor_fixo_)) return;
    txt_venda_->setText(txt_valor_fixo_->text());
    passo_venda();
}

void FINContaCorrente::consulta_cliente() {
    const QString tipo = cbo_tipo_->currentText();
    // The lookup is filtered by the current type. A non-numeric result, as on cancel, does
    // nothing, and the number is kept even when f_nome_cliente fails.
    const QString r = f_consulta("cliente nome|" + tipo).trimmed();
    if (!f_numerico(r)) return;
    txt_cliente_->setText(r);
    QString nome;
    if (!f_nome_cliente(r.toLongLong(), nome))
        msg_info(QStringLiteral("Cliente não está ativo ou não cadastrado !!"));
    else
        txt_cliente_nome_->setText(nome);
    if (tipo == QLatin1String("Conta Corrente"))
        txt_nome_completo_->setFocus();
    else if (tipo == QLatin1String("Pagamento") || tipo == QLatin1String("Recebimento"))
        txt_valor_fixo_->setFocus();
    else
        cbo_contrato_->setFocus();
}

void FINContaCorrente::cliente_digitado() {
    const QString c = txt_cliente_->text().trimmed();
    // An empty client is allowed and only clears the name. A non-numeric or unknown one warns and
    // takes focus back.
    if (c.isEmpty()) {
        txt_cliente_nome_->clear();
        return;
    }
    QString nome;
    if (!f_numerico(c) || !f_nome_cliente(c.toLongLong(), nome)) {
        txt_cliente_nome_->clear();
        msg_info(QStringLiteral("Cliente não está ativo ou não cadastrado !!"));
        txt_cliente_->setFocus();
        return;
    }
    txt_cliente_nome_->setText(nome);
}

void FINContaCorrente::consulta_vendedor() {
    const QString r = f_consulta(QStringLiteral("cliente nome|Comissão")).trimmed();
    if (!f_numerico(r)) return;
    txt_vendedor_->setText(r);
    QString nome;
    if (!f_nome_cliente(r.toLongLong(), nome))
        msg_info(QStringLiteral("Cliente não está ativo ou não cadastrado !!"));
    else
        txt_vendedor_nome_->setText(nome);
    // The sale value is filled from the fixed value only when it is empty, so a typed sale value
    // is kept.
    if (vazio(txt_venda_) && !vazio(txt_valor_fixo_)) {
        txt_venda_->setText(txt_valor_fixo_->text());
        passo_venda();
    }
    txt_venda_->setFocus();
}

// Copies the fields without checking them. Flags become "1" only for "sim", an empty client or
// salesman becomes 0 through toLongLong, and an empty sale or commission stays null.
DadosConta FINContaCorrente::dados_da_tela() const {
    DadosConta c;
    c.codigo = txt_codigo_->text().trimmed().toInt();
    c.nome = txt_nome_->text();
    c.nome_completo = txt_nome_completo_->text();
    c.credito_debito =
        cbo_cd_->currentText() == QLatin1String("Credito") ? QStringLiteral("c") : QStringLiteral("d");
    c.data_vencimento = data_da_caixa(txt_data_vencimento_);
    c.inicio_vigencia = data_da_caixa(txt_inicio_);
    c.fim_vigencia = data_da_caixa(txt_fim_);
    c.vencimento = cbo_regra_->currentText();
    c.valor_fixo = f_centavos(txt_valor_fixo_->text());
    c.valor_custo = f_centavos(txt_valor_custo_->text());
    auto flag = [](const QComboBox* b) { return b->currentText() == QLatin1String("sim") ? "1" : "0"; };
    c.gera_automatico = QString::fromLatin1(flag(cbo_gera_));
    c.gera_pendente = QString::fromLatin1(flag(cbo_pendente_));
    c.ativo = QString::fromLatin1(flag(cbo_ativa_));
    c.cliente = txt_cliente_->text().trimmed().toLongLong();
    c.tipo_contrato = numero_da_lista(cbo_contrato_);
    c.tipo_pagamento = numero_da_lista(cbo_pagamento_);
    c.conta_cobranca = cbo_conta_cobranca_->currentData().toInt();
    c.tipo_conta = cbo_tipo_->currentText();
    c.comissao_conta = txt_vendedor_->text().trimmed().toLongLong();
    c.valor_venda = centavos_ou_nulo(txt_venda_);
    c.comissao_valor = centavos_ou_nulo(txt_comissao_);
    return c;
}

void FINContaCorrente::salvar() {
    // Checks run in order: the code, then f_critica_conta, then the NFS-e codes. Nothing is
    // written until all three pass.
    if (!codigo_valido(txt_codigo_->text().trimmed())) {
        msg_info(MSG_CODIGO);
        txt_codigo_->setFocus();
        return;
    }
    CamposConta campos{cbo_tipo_->currentText(),      txt_nome_->text(),
                       cbo_regra_->currentText(),     txt_cliente_->text(),
                       txt_valor_fixo_->text(),       cbo_contrato_->currentText(),
                       cbo_pagamento_->currentText(), cbo_gera_->currentText(),
                       txt_vendedor_->text(),         txt_venda_->text(),
                       txt_comissao_->text(),         txt_data_vencimento_->text()};
    QString foco;
    const QString msg = f_critica_conta(campos, &foco);
    if (!msg.isEmpty()) {
        msg_info(msg);
        // foco holds an object name; findChild finds nothing for an unknown name and focus stays
        // put.
        if (auto* w = findChild<QWidget*>(foco)) w->setFocus();
        return;
    }
    const NfseConta nfse{txt_ctribnac_->text().trimmed(), txt_ctribmun_->text().trimmed(),
                         txt_cnbs_->text().trimmed()};
    if (const QString c = f_critica_nfse_conta(nfse); !c.isEmpty()) {
        msg_caixa(c, QStringLiteral("NFS-e"), Icone::Erro);
        txt_ctribnac_->setFocus();
        return;
    }
    lembra({{lembrado::CONTA, txt_codigo_->text().trimmed()}});
    aguarde_inicio();
    const DadosConta c = dados_da_tela();
    const QString grupo = cbo_grupo_->currentText();
    bool no_grupo = false, de_outra = false;
    QString erro = grava_conta(c, grupo, nullptr, &no_grupo, &de_outra);
    // de_outra means the code belongs to another company. In that case, or on a write error, the
    // NFS-e codes are not written and the save stops below.
    if (erro.isEmpty() && !de_outra) erro = grava_nfse_conta(f_empresa_atual(), c.codigo, nfse);
    if (!erro.isEmpty() || de_outra) {
        aguarde_fim(QStringLiteral(" "));
        if (de_outra)
            msg_info(QStringLiteral("Atenção! Esse código de conta já é usado por outra empresa!"));
        else
            mostra_erro_banco(this, erro);
        return;
    }
    if (no_grupo) msg_info("Esta conta foi incluída no grupo: " + grupo);
    // A geração lê as contas pelos grupos: sem grupo, a conta automática nunca é gerada.
    if (grupo.trimmed().isEmpty() && c.ativo == QLatin1String("1") && c.gera_automatico == QLatin1String("1"))
        dialogo().caixa(f_titulo_caixa(),
                        QStringLiteral("esta conta não entra na geração automática enquanto não tiver grupo"),
                        Icone::Exclamacao, Botoes::Ok);
    // A newly typed group is added to the list so that later loads find it.
    if (!grupo.trimmed().isEmpty() && cbo_grupo_->findText(grupo) < 0) cbo_grupo_->addItem(grupo);
    // Generation runs only when the checkbox is visible and checked; its error, if any, is passed
    // on to encerra_gravacao.
    if (!chk_gera_->isHidden() && chk_gera_->isChecked())
        erro = gera_lancamentos_da_conta(c.codigo, f_agora());
    encerra_gravacao(this, erro);
}

void FINContaCorrente::excluir() {
    // This is checked before verifica_codigo, which may fill the code through the lookup. In that
    // case the account is loaded so the user sees it before confirming.
    const bool da_consulta = vazio(txt_codigo_);
    if (!verifica_codigo()) return;
    if (da_consulta) carrega_conta();
    if (msg_pergunta(QStringLiteral("Confirma exclusão da conta ? ")) != Resposta::Sim) return;
    const QString erro = exclui_conta(txt_codigo_->text().trimmed().toInt());
    // On success only the change marks are cleared, and the fields keep the deleted account's
    // values.
    if (!erro.isEmpty())
        mostra_erro_banco(this, erro);
    else
        limpa_alteracoes();
}

void FINContaCorrente::atualiza_velmora() {
    // Sends the current screen data, including unsaved edits.
    const QString msg = envia_velmora(dados_da_tela());
    if (!msg.isEmpty()) msg_info(msg);
}

// ---------------------------------------------------------------------------------------------
void FINContaCorrente::abre_editor() {
    // Every type other than "Pagamento" needs a sale value before the parcels editor opens.
    if (cbo_tipo_->currentText() != QLatin1String("Pagamento") && vazio(txt_venda_)) {
        msg_info(QStringLiteral("Informe o Valor de Venda"));
        txt_venda_->setFocus();
        return;
    }
    editor_->abre();
}

bool FINContaCorrente::eventFilter(QObject* objeto, QEvent* evento) {
    // Um clique no código volta ao estado "não carregado".
    if (objeto == txt_codigo_ && evento->type() == QEvent::MouseButtonPress) habilita(false);
    return QWidget::eventFilter(objeto, evento);
}
