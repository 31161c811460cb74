// Emissão de Boleto / Mensagem do Boleto / Calcular Multa: ligações, abertura e ações; a
// montagem fica em QXFEtiqueta_tela.cpp.
#include "collection/telas/QXFEtiqueta.h"

#include "ui/twips.h"
#include "base/globais.h"
#include "base/relogio.h"
#include "collection/telas/boleto_desenho.h"
#include "collection/boleto_mensagem.h"
#include "collection/telas/visualiza_boleto.h"
#include "base/lancador.h"
#include "reports/telas/QXRPrintClip.h"
#include "ui/impressora.h"
#include "db/executa_sql.h"
#include "base/largura_texto.h"
#include "db/parametros.h"
#include "db/rotinas_sql.h"
#include "base/rotinas_texto.h"
#include "base/validacao.h"
#include "ledger/conta_dados.h"
#include "ui/tela_comum.h"
#include "ledger/vencimento.h"
#include "ui/combo.h"
#include "base/dialogo.h"
#include "ui/ajuda.h"
#include "ui/kit_tela.h"
#include "base/lembrados.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <functional>

namespace {
// Trims the text and parses it as dd/MM/yyyy; blank text or any other format gives an invalid
// QDate.
QDate data_de(const QLineEdit* t) {
    return QDate::fromString(t->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
}
// Primeira peça (tab) da resposta da consulta, sem brancos.
QString primeira_peca(const QString& resposta) {
    // Takes field 1 of the tab-separated text.
    return f_campo(resposta, 1, QStringLiteral("\t")).trimmed();
}
// "S" ao lado do código da conta: a conta escolhida na consulta vai para a caixa e é carregada.
void liga_consulta_conta(QPushButton* s, QLineEdit* caixa, QObject* dono,
                         const std::function<void()>& carrega) {
    // When the first field of the query result is blank, the box keeps its text and nothing is
    // reloaded.
    QObject::connect(s, &QPushButton::clicked, dono, [caixa, carrega] {
        const QString c = primeira_peca(f_consulta(QStringLiteral("conta")));
        if (c.isEmpty()) return;
        caixa->setText(c);
        carrega();
    });
}
} // namespace

// monta must run before liga, because liga connects the widgets that monta creates; the opening
// values are filled in after both.
QXFEtiqueta::QXFEtiqueta(QWidget* pai) : TelaBase(pai) {
    liga_ajuda(this, QStringLiteral("QTRAConta Corrente Boleto Multa.htm"));
    monta();
    liga();

    // Abertura: vencimento de hoje, a conta e o período lembrados.
    txt_vencimento_->setText(f_formata_data(f_hoje()));
    // Both account boxes, emission and message, open with the same remembered account.
    const Lembrados lembrados = Lembrados::le();
    txt_tb03_codigo_->setText(lembrados.numero(lembrado::CONTA));
    txt_tb03_codigo1_->setText(lembrados.numero(lembrado::CONTA));
    txt_dt_inicio_->setText(lembrados.valor(lembrado::CONSULTA_INICIO));
    txt_dt_fim_->setText(lembrados.valor(lembrado::CONSULTA_FIM));
    // Só a mensagem do boleto é registro; a emissão e a multa são pedidos.
    chaves_do_registro({txt_tb03_codigo1_});
    // Edits on tab 0 and on the multa frame are not tracked as changes, so only the message tab
    // marks the screen as altered.
    ignora_alteracoes({tab_->widget(0), fra_multa_});
    vigia_alteracoes();
}

void QXFEtiqueta::liga() {
    // Emissão.
    liga_consulta_conta(cmd_con_conta_, txt_tb03_codigo_, this, [this] { carregar(); });
    connect(cmd_carregar_, &QPushButton::clicked, this, [this] { carregar(); });
    connect(txt_tb03_codigo_, &QLineEdit::returnPressed, this, [this] { carregar(); });
    connect(txt_vencimento_, &QLineEdit::editingFinished, this,
            [this] { valida_data_saida(txt_vencimento_, QStringLiteral("Erro na data vencimento; ")); });
    connect(txt_valor_, &QLineEdit::editingFinished, this, [this] {
        if (!txt_valor_->text().trimmed().isEmpty()) f_valida_valor(txt_valor_);
    });
    connect(cmd_imprimedig_, &QPushButton::clicked, this, [this] { imprimir(); });
    connect(cmd_sair_, &QPushButton::clicked, this, [this] { fecha_tela(this); });
    // Mensagem.
    liga_consulta_conta(cmd_con_conta1_, txt_tb03_codigo1_, this, [this] { carregar_mensagem(); });
    connect(cmd_carregar1_, &QPushButton::clicked, this, [this] { carregar_mensagem(); });
    connect(txt_tb03_codigo1_, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t.compare(QLatin1String("T"), Qt::CaseInsensitive) == 0) {
            txt_tb03_codigo1_->setText(QStringLiteral("Todos"));
            carregar_mensagem();
        }
    });
    connect(txt_tb03_codigo1_, &QLineEdit::returnPressed, this, [this] { carregar_mensagem(); });
    // The focus-out event of this box is routed through eventFilter to saida_conta_mensagem.
    txt_tb03_codigo1_->installEventFilter(this);
    connect(cmd_consulta2_, &QPushButton::clicked, this, [this] { consulta_mensagem(); });
    for (QLineEdit* t : {txt_dt_inicio_, txt_dt_fim_})
        connect(t, &QLineEdit::editingFinished, this, [this, t] {
            valida_data_saida(t, t == txt_dt_inicio_ ? QStringLiteral("Erro na data inicio; ")
                                                     : QStringLiteral("Erro na data final; "));
        });
    // A lone "*" in the first boleto line swaps the three boleto lines for the bank defaults; the
    // editingFinished check also catches a "*" that has spaces around it.
    connect(txt_boleto_[0], &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t == QLatin1String("*")) linhas_padrao();
    });
    connect(txt_boleto_[0], &QLineEdit::editingFinished, this, [this] {
        if (txt_boleto_[0]->text().trimmed() == QLatin1String("*")) linhas_padrao();
    });
    connect(cmd_multa_, &QPushButton::clicked, this, [this] { calcular_multa(); });
    connect(cmd_salvar_, &QPushButton::clicked, this, [this] { salvar_mensagem(); });
    connect(cmd_excluir_, &QPushButton::clicked, this, [this] { excluir_mensagem(); });
    connect(cmd_sair1_, &QPushButton::clicked, this, [this] { fecha_tela(this); });
    // Cálculo da multa.
    connect(cmd_multa_enviar_, &QPushButton::clicked, this, [this] { enviar_multa(); });
    // The close button only hides the frame; the text already in the frame is kept.
    connect(cmd_multa_fechar_, &QPushButton::clicked, fra_multa_, &QFrame::hide);
}

// ---- Emissão ---------------------------------------------------------------------------
void QXFEtiqueta::carregar() {
    // Non-numeric account text becomes -1 for both f_le_conta and preenche_boleto.
    bool ok = false;
    const int conta = txt_tb03_codigo_->text().trimmed().toInt(&ok);
    DadosConta dados;
    if (f_le_conta(ok ? conta : -1, dados)) {
        const QDate base = dados.data_vencimento;
        // The due date is replaced only when the account is read and a valid date is computed;
        // otherwise the box keeps its previous value (today's date, set at opening).
        const QDate v =
            base.isValid() ? f_calcula_vencimento(base, 0, QStringLiteral("dia da data proximo")) : QDate();
        if (v.isValid()) txt_vencimento_->setText(f_formata_data(v));
    }
    Boleto b;
    DadosCliente d;
    // The form is refreshed from d before any error message is shown, so on failure the fields
    // show whatever preenche_boleto left in d.
    const QString erro = preenche_boleto(ok ? conta : -1, data_de(txt_vencimento_), QString(), -1,
                                         chk_nao_listar_->isChecked(), false, b, d);
    mostra_preenchimento(b, d);
    if (!erro.isEmpty()) msg_info(erro);
}

void QXFEtiqueta::mostra_preenchimento(const Boleto&, const DadosCliente& d) {
    txt_tb03_cliente_->setText(d.cliente > 0 ? QString::number(qint64(d.cliente)) : QString());
    txt_tb03_cliente_nome_->setText(d.nome);
    txt_endereco_->setText(d.endereco);
    txt_bairro_->setText(d.bairro);
    txt_cep_->setText(d.cep);
    txt_municipio_->setText(d.municipio);
    txt_estado_->setText(d.estado);
    txt_cnpj_->setText(d.cnpj);
    // The value and the message-tab account are copied only when a client was found (a code above
    // zero or a name that isn't blank), so a failed lookup keeps the typed value.
    if (d.cliente > 0 || !d.nome.isEmpty()) {
        txt_valor_->setText(f_formata_valor(double(d.valor_proposto)));
        txt_tb03_codigo1_->setText(txt_tb03_codigo_->text().trimmed());
    }
    // mensagem_cobre drives the multa value text and both labels together.
    txt_multa_valor0_->setText(d.mensagem_cobre ? f_formata_valor(double(d.valor_mensagem)) : QString());
    lab_valor_calculado_->setEnabled(d.mensagem_cobre);
    lab_msg_->setVisible(d.mensagem_cobre);
}

void QXFEtiqueta::imprimir() {
    // The client code is filled only by a successful carregar, so an empty code blocks printing.
    if (txt_tb03_cliente_->text().trimmed().isEmpty()) {
        msg_info(QStringLiteral("Atenção!! Código do cliente esta em branco!"));
        return;
    }
    const QString conta = txt_tb03_codigo_->text().trimmed();
    QString erro;
    // Only the error text from this call is used; the account must resolve to a bank account
    // before anything is printed.
    f_conta_bancaria_da_conta(conta.toInt(), &erro);
    if (!erro.isEmpty()) {
        msg_info(erro);
        return;
    }
    const bool impressora = opt_impressora_->isChecked();
    // The account is remembered only after both checks have passed.
    lembra({{lembrado::CONTA, conta}});
    PedidoBoleto p;
    p.lancamento.conta = conta.toInt();
    p.vencimento = txt_vencimento_->text();
    p.valor = txt_valor_->text();
    p.saida = impressora ? SaidaBoleto::Impressora : SaidaBoleto::Video;
    p.nao_listar_mensagens = chk_nao_listar_->isChecked();
    p.rotina = g_opcao_menu.isEmpty() ? QStringLiteral("Boleto / Multa") : g_opcao_menu;
    const ResultadoBoleto r = f_prepara_boleto(p);
    if (!r.erro.isEmpty()) {
        msg_info(r.erro);
        return;
    }
    // Video output only shows a preview and never calls f_emite_boleto; the status line says the
    // boleto is not registered yet.
    if (!impressora) {
        mostra_boleto(r, p);
        return;
    }
    QString e = f_emite_boleto(r, p, f_impressora_boleto());
    // The PDF fallback runs only when printing failed and no printer is installed. boleto_em_pdf
    // returns "nao" when the user declines, and then the printer error stays. It returns empty
    // text on success, which closes the screen. Any other text is a PDF error and replaces e.
    if (!e.isEmpty() && !f_tem_impressora()) {
        const QString pdf = boleto_em_pdf(r, p);
        if (pdf.isEmpty()) {
            fecha_tela(this);
            return;
        }
        if (pdf != QLatin1String("nao")) e = pdf;
    }
    if (!e.isEmpty()) {
        // Sem saída: volta para a tela; a reserva do número fica.
        msg_info(e);
        // Output switches to video, so the next attempt shows a preview.
        opt_video_->setChecked(true);
        dialogo().texto_status(1, QStringLiteral("Boleto não emitido"));
        return;
    }
    dialogo().texto_status(1, QStringLiteral("Boleto ") + r.boleto.nosso_numero +
                                  QStringLiteral(" impresso e registrado"));
    fecha_tela(this);
}

// Returns "nao" when the user declines or cancels the file dialog, empty text on success, and
// otherwise the error from f_emite_boleto.
QString QXFEtiqueta::boleto_em_pdf(const ResultadoBoleto& r, const PedidoBoleto& p) {
    if (msg_pergunta(QStringLiteral("Nenhuma impressora instalada.\r\nDeseja salvar o boleto em PDF?")) !=
        Resposta::Sim)
        return QStringLiteral("nao");
    const QString caminho = dialogo().arquivo_salvar(QStringLiteral("Salvar PDF"),
                                                     sessao().pasta_programa + f_nome_pdf_boleto(r.boleto),
                                                     QStringLiteral("Documento PDF (*.pdf)"));
    if (caminho.isEmpty()) return QStringLiteral("nao");
    // Uses the same emission path as printing, with a PDF writer in place of the printer.
    const QString e =
        f_emite_boleto(r, p, [caminho](const Boleto& b) { return f_boletos_pdf({b}, caminho); });
    if (!e.isEmpty()) return e;
    dialogo().texto_status(1, QStringLiteral("Boleto ") + r.boleto.nosso_numero +
                                  QStringLiteral(" salvo em ") + caminho + QStringLiteral(" e registrado"));
    lancador().abre_documento(caminho);
    return {};
}

void QXFEtiqueta::mostra_boleto(const ResultadoBoleto& r, const PedidoBoleto& p) {
    // An empty bar code means there is nothing to show, and the screen closes.
    if (r.boleto.barras.isEmpty()) {
        msg_info(QStringLiteral("Não encontrado dados para o processamento !!!"));
        fecha_tela(this);
        return;
    }
    // The preview is kept in visualizacao_, and visualizacao() hands it out.
    visualizacao_ = f_visualiza_boleto_video(r, p);
    dialogo().texto_status(1, QStringLiteral("Boleto na tela (não registrado até imprimir ou salvar)"));
}

QXRPrintClip* QXFEtiqueta::visualizacao() const {
    return visualizacao_.data();
}

// Prints from a lancamento key without using the form; the screen closes whatever the result, and
// the error text goes back to the caller.
QString QXFEtiqueta::so_imprime(const QString& chave) {
    PedidoBoleto p;
    p.lancamento = f_le_chave_lancamento(chave);
    p.rotina = g_opcao_menu;
    const QString erro = so_imprime_boleto(p, f_impressora_boleto());
    fecha_tela(this);
    return erro;
}

// ---- Mensagem --------------------------------------------------------------------------
int QXFEtiqueta::conta_mensagem(bool* todos) const {
    const QString t = txt_tb03_codigo1_->text().trimmed();
    *todos = t.compare(QLatin1String("Todos"), Qt::CaseInsensitive) == 0 ||
             t.compare(QLatin1String("T"), Qt::CaseInsensitive) == 0;
    bool ok = false;
    const int c = t.toInt(&ok);
    return *todos ? 0 : ok ? c : -1;
}

void QXFEtiqueta::carregar_mensagem() {
    // Pending edits must be confirmed first; if they are not, the load is dropped.
    if (!f_confirma_alteracoes(true)) return;
    // Em toda saída a mensagem em tela é a carregada.
    struct Carregada {
        QXFEtiqueta* tela;
        ~Carregada() { tela->limpa_alteracoes(); }
    } carregada{this};
    bool todos = false;
    const int conta = conta_mensagem(&todos);
    // saida_conta_mensagem compares against this loaded text.
    conta_carregada_ = txt_tb03_codigo1_->text().trimmed();
    // The multa calculation is only offered for a single account.
    cmd_multa_->setEnabled(!todos);
    txt_tb03_cliente1_->clear();
    txt_tb03_cliente_nome1_->clear();
    txt_tb09_multa_valor_->clear();
    if (!todos) {
        DadosConta c;
        if (!f_le_conta(conta, c)) {
            msg_info(QStringLiteral("Desculpe!, Mas esse número de conta não existe"));
            return;
        }
        txt_tb03_cliente1_->setText(c.cliente != 0 ? QString::number(c.cliente) : QString());
        // findText gives -1 when the type is not listed, which clears the selection.
        cbo_tipo_conta_->setCurrentIndex(cbo_tipo_conta_->findText(c.tipo_conta));
        txt_tb03_nome_->setText(c.nome);
        const QString tipo = sg_tipo_contrato(c.tipo_contrato.toString());
        cbo_tipo_contrato_->clear();
        cbo_tipo_contrato_->addItem(tipo);
    } else {
        txt_tb03_nome_->clear();
        cbo_tipo_conta_->setCurrentIndex(-1);
        cbo_tipo_contrato_->clear();
    }
    // For all accounts, conta is 0 here.
    const MensagemBoleto m = f_mensagem_conta(conta);
    if (!m.existe) {
        linhas_padrao();
    } else {
        txt_dt_inicio_->setText(f_formata_data(m.inicio));
        txt_dt_fim_->setText(f_formata_data(m.fim));
        // A zero value leaves the box empty, since it was cleared above.
        if (m.valor != 0) txt_tb09_multa_valor_->setText(f_formata_valor(double(m.valor)));
        for (int i = 0; i < 3; ++i)
            txt_boleto_[i]->setText(m.boleto[i]);
        for (int i = 0; i < 6; ++i)
            txt_cliente_[i]->setText(m.cliente[i]);
    }
    // The client name is looked up from the code filled above; for all accounts the code stays
    // blank and so does the name.
    if (!txt_tb03_cliente1_->text().isEmpty()) {
        QString nome;
        f_nome_cliente(txt_tb03_cliente1_->text().toLongLong(), nome);
        txt_tb03_cliente_nome1_->setText(nome);
    }
    txt_boleto_[0]->setFocus();
}

bool QXFEtiqueta::eventFilter(QObject* o, QEvent* e) {
    // The event always goes on to the base class as well.
    if (o == txt_tb03_codigo1_ && e->type() == QEvent::FocusOut) saida_conta_mensagem();
    return TelaBase::eventFilter(o, e);
}

void QXFEtiqueta::saida_conta_mensagem() {
    bool todos = false;
    conta_mensagem(&todos);
    if (!todos || conta_carregada_.compare(QLatin1String("Todos"), Qt::CaseInsensitive) == 0) return;
    conta_carregada_.clear();
    cmd_multa_->setEnabled(false);
    for (QLineEdit* c : {txt_tb03_nome_, txt_tb03_cliente1_, txt_tb03_cliente_nome1_, txt_tb09_multa_valor_})
        c->clear();
    cbo_tipo_conta_->setCurrentIndex(-1);
    cbo_tipo_contrato_->clear();
    for (QLineEdit* t : txt_boleto_)
        t->clear();
    for (QLineEdit* t : txt_cliente_)
        t->clear();
}

void QXFEtiqueta::consulta_mensagem() {
    if (!f_confirma_alteracoes(true)) return;
    // The result is tab-separated: field 1 is the account, 2 the start date, 3 the end date; empty
    // text means nothing was chosen.
    const QString r = f_consulta(QStringLiteral("boletomsg"));
    if (r.isEmpty()) return;
    txt_tb03_codigo1_->setText(f_campo(r, 1, QStringLiteral("\t")).trimmed());
    txt_dt_inicio_->setText(f_campo(r, 2, QStringLiteral("\t")).trimmed());
    txt_dt_fim_->setText(f_campo(r, 3, QStringLiteral("\t")).trimmed());
    carregar_mensagem();
}

void QXFEtiqueta::linhas_padrao() {
    bool todos = false;
    const int conta = conta_mensagem(&todos);
    QString l[3];
    // qMax maps both -1 (invalid) and 0 (all accounts) to 0 for the bank lookup; the six client
    // lines are cleared.
    instrucoes_padrao(f_banco_boleto(qMax(conta, 0)), l);
    for (int i = 0; i < 3; ++i)
        txt_boleto_[i]->setText(l[i]);
    for (QLineEdit* t : txt_cliente_)
        t->clear();
}

void QXFEtiqueta::salvar_mensagem() {
    // Any text returned by f_valida_periodo is an error, and focus goes back to the start date.
    if (!f_valida_periodo(QStringLiteral("1100"), txt_dt_inicio_->text(), txt_dt_fim_->text()).isEmpty()) {
        txt_dt_inicio_->setFocus();
        return;
    }
    bool todos = false;
    const int conta = conta_mensagem(&todos);
    // Only -1 is rejected; all accounts give 0 and go on.
    if (conta < 0) {
        msg_info(QStringLiteral("Desculpe!, Mas esse número de conta não existe"));
        return;
    }
    // A "*" is expanded before the lines are read, so the default text is saved, not the asterisk.
    if (txt_boleto_[0]->text().trimmed() == QLatin1String("*")) linhas_padrao();
    MensagemBoleto m;
    m.conta = conta;
    // The first 10 characters of f_data_valida's result are parsed as dd/MM/yyyy.
    m.inicio =
        QDate::fromString(f_data_valida(txt_dt_inicio_->text()).left(10), QStringLiteral("dd/MM/yyyy"));
    m.fim = QDate::fromString(f_data_valida(txt_dt_fim_->text()).left(10), QStringLiteral("dd/MM/yyyy"));
    // Saving is refused when another message already has the same start date.
    const MensagemBoleto outra = f_mensagem_mesmo_inicio(conta, m.inicio, m.fim);
    if (outra.existe) {
        msg_info(QStringLiteral("Não pode existir duas datas de início iguais!! data inicio : ") +
                 f_formata_data(outra.inicio) + QStringLiteral(" final: ") + f_formata_data(outra.fim));
        return;
    }
    QMap<int, QString> lembrar{{lembrado::CONSULTA_INICIO, f_formata_data(m.inicio)},
                               {lembrado::CONSULTA_FIM, f_formata_data(m.fim)}};
    // The account is remembered only for a single account, so saving for all accounts doesn't
    // overwrite it.
    if (!todos) lembrar.insert(lembrado::CONTA, QString::number(conta));
    lembra(lembrar);
    // When the text is not blank and has no comma, the f_centavos result is multiplied by 100;
    // "15,00" is used as returned, while "15" gives 100 times f_centavos("15").
    m.valor = f_centavos(txt_tb09_multa_valor_->text());
    if (!txt_tb09_multa_valor_->text().contains(QLatin1Char(',')) &&
        !txt_tb09_multa_valor_->text().trimmed().isEmpty())
        m.valor *= 100;
    for (int i = 0; i < 3; ++i)
        m.boleto[i] = txt_boleto_[i]->text();
    for (int i = 0; i < 6; ++i)
        m.cliente[i] = txt_cliente_[i]->text();
    aguarde_inicio();
    const QString e = grava_mensagem(m);
    aguarde_fim();
    if (!e.isEmpty()) {
        mostra_erro_banco(this, e);
        return;
    }
    limpa_alteracoes();
    // When g_sair_botao is false, a successful save also closes the screen.
    if (!g_sair_botao) fecha_tela(this);
}

void QXFEtiqueta::excluir_mensagem() {
    if (msg_pergunta(QStringLiteral("Confirma exclusão da mensagem do boleto ? ")) != Resposta::Sim) return;
    bool todos = false;
    const int conta = conta_mensagem(&todos);
    // The deletion is keyed by the account and the period in the date boxes; invalid date text
    // gives an invalid QDate.
    const QString e = exclui_mensagem(conta, data_de(txt_dt_inicio_), data_de(txt_dt_fim_));
    if (!e.isEmpty())
        mostra_erro_banco(this, e);
    else
        limpa_alteracoes();
}

void QXFEtiqueta::calcular_multa() {
    bool todos = false;
    const int conta = conta_mensagem(&todos);
    // No multa is calculated for all accounts or for an invalid account.
    if (todos || conta < 0) return;
    const Pendencias p = sg_pendencias(conta, f_hoje(), false, false);
    txt_lab_multa_->setText(
        QStringLiteral("Data Lançamento  Seq              Valor      % por Atraso      % por Mes "
                       "        Total multa              Total"));
    List1_->clear();
    for (const Pendencia& e : p.lista) {
        // Fixed widths (10, 3 and 8, then 8, 8, 10 and 10) keep each row in line with the header
        // text.
        QString l = f_ajusta_largura(f_formata_data(e.vencimento), 10, QStringLiteral("c")) +
                    f_ajusta_largura(QString::number(e.sequencia), 3, QStringLiteral("c")) +
                    f_ajusta_largura(f_formata_valor(double(e.valor)), 8, QStringLiteral("d"));
        // Rates and multa appear only for late entries; other entries get blanks of the same
        // widths, so the total column stays aligned.
        l += f_ajusta_largura(e.atrasada ? QStringLiteral("0.02") : QString(), 8, QStringLiteral("d")) +
             f_ajusta_largura(e.atrasada ? QStringLiteral("0.01") : QString(), 8, QStringLiteral("d")) +
             f_ajusta_largura(e.atrasada ? f_formata_valor(double(e.multa)) : QString(), 10,
                              QStringLiteral("d"));
        l += f_ajusta_largura(f_formata_valor(double(e.total)), 10, QStringLiteral("d"));
        List1_->addItem(l);
    }
    // With no pending entries, the total is left blank.
    txt_multa_total_->setText(p.lista.isEmpty() ? QString() : f_formata_valor(double(f_total_pendencias(p))));
    // raise puts the frame above the tab pages that share its parent.
    fra_multa_->raise();
    fra_multa_->show();
}

void QXFEtiqueta::enviar_multa() {
    bool todos = false;
    // The pending entries are queried again for today instead of being read back from List1_.
    const Pendencias p = sg_pendencias(conta_mensagem(&todos), f_hoje(), false, false);
    txt_cliente_[0]->setText(QString::fromUtf8(LINHA_DEMONSTRATIVO));
    txt_cliente_[1]->setText(QString::fromUtf8(LINHA_DATA_VALOR_MSG));
    for (int i = 0; i < 4 && i < p.lista.size(); ++i)
        txt_cliente_[2 + i]->setText(
            f_ajusta_largura(f_formata_data(p.lista[i].vencimento), 10, QStringLiteral("c")) +
            f_ajusta_largura(f_formata_valor(double(p.lista[i].valor)), 8, QStringLiteral("d")));
    txt_tb09_multa_valor_->setText(txt_multa_total_->text());
    fra_multa_->hide();
    txt_cliente_[0]->setFocus();
}

// O quadro da multa, aberto por cima, fecha antes da tela.
void QXFEtiqueta::tecla_esc() {
    if (fra_multa_->isVisible())
        fra_multa_->hide();
    else
        TelaBase::tecla_esc();
}

// Na aba das mensagens, Ctrl+S salva a mensagem.
bool QXFEtiqueta::tecla_salvar() {
    // Index 1 is the message tab; on any other tab the base class handles the key.
    if (tab_->currentIndex() != 1) return TelaBase::tecla_salvar();
    salvar_mensagem();
    return true;
}

// A mensagem se salva de qualquer aba (o botão dela só aparece na sua).
bool QXFEtiqueta::salva_alteracoes() {
    salvar_mensagem();
    // Success is judged by whether the screen is still marked altered after saving: a failed save
    // leaves the changes in place.
    return !f_alterada();
}
