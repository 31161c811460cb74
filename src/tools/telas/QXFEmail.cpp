// E-mail: ligações, abertura e ações; a montagem fica em QXFEmail_tela.cpp.
#include "tools/telas/QXFEmail.h"

#include "base/globais.h"
#include "db/conexao.h"
#include "base/lembrados.h"
#include "db/parametros.h"
#include "base/validacao.h"
#include "ui/ajuda.h"
#include "ui/kit_tela.h"
#include "tools/email_envio.h"
#include "ui/combo.h"
#include "base/dialogo.h"
#include "ui/tabulex.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>

namespace {
// This is the help page name that liga passes to liga_ajuda together with cmd_ajuda_.
const QString AJUDA = QStringLiteral("QXFProcessamento_Email.htm");
// These values must match the addTab order in monta. troca_aba, salvar, alterado_em and the
// constructor all index tabs by them.
enum Aba { ENVIAR = 0, LISTA = 1, CONFIG = 2 };

} // namespace

// Both tb_funcionario and tb_cartao must be present in the connection's table list. The comparison
// ignores case, so for example TB_CARTAO also counts.
bool QXFEmail::tem_tabelas_ponto() {
    const QStringList t = conexao().tables();
    auto tem = [&](const char* n) { return t.contains(QLatin1String(n), Qt::CaseInsensitive); };
    return tem("tb_funcionario") && tem("tb_cartao");
}

QXFEmail::QXFEmail(QWidget* pai) : TelaBase(pai) {
    // Período, centro de custo, funcionário e totalização servem ao programa de ponto.
    ponto_ = tem_tabelas_ponto();
    // ponto_ must be set before monta, because monta_envio reads it to enable the point fields. If
    // the order were swapped, those fields would stay disabled, since ponto_ defaults to false.
    monta();
    liga();

    // Abertura: valores lembrados, listas e configurações.
    const Lembrados lembrados = Lembrados::le();
    const QString lembrada = lembrados.valor(lembrado::EMAIL_LISTA);
    // The date box is enabled only when ponto_ is true. So the remembered period, employee and
    // cost-center groups load only for bases that have the point tables.
    if (txt_dt_inicio_->isEnabled()) {
        txt_dt_inicio_->setText(lembrados.valor(lembrado::EMAIL_INICIO));
        txt_dt_fim_->setText(lembrados.valor(lembrado::EMAIL_FIM));
        txt_func_codigo_->setText(lembrados.valor(lembrado::EMAIL_FUNCIONARIO));
        QStringList grupos;
        // A read error is shown, but opening continues with the group list empty.
        if (const QString e = le_centros_custo_usuario(sessao().usuario, grupos); !e.isEmpty())
            mostra_erro_banco(this, e);
        cbo_ccusto_->clear();
        cbo_ccusto_->addItem(QStringLiteral("Todos"));
        cbo_ccusto_->addItems(grupos);
        cbo_ccusto_->setCurrentIndex(0);
        if (cbo_ccusto_->count() <= 1)
            msg_info(QStringLiteral("Não existe grupo de centro de custo cadastrado para o usuário"));
    }
    // Names are loaded before carrega_lista, so cbo_lista1_ already shows the remembered list that
    // the grid then loads.
    recarrega_nomes(lembrada);
    carrega_lista(cbo_lista1_->currentText());
    // The remembered list is selected for sending only when no cost center is chosen (index 0 or
    // none) and no employee code is filled.
    if (cbo_ccusto_->currentText().isEmpty() || cbo_ccusto_->currentIndex() <= 0) {
        if (txt_func_codigo_->text().isEmpty()) posiciona_combo(cbo_lista_, lembrada);
    }
    const ConfigEmail c = le_config_email();
    txt_email_->setText(c.remetente);
    txt_descricao_->setText(c.descricao);
    txt_smtp_->setText(c.servidor.servidor);
    // The security setting is stored as an enum and shown by combo index. Its order must match the
    // items added in monta_configuracao.
    cbo_seguranca_->setCurrentIndex(static_cast<int>(c.servidor.seguranca));
    txt_porta_->setValue(c.servidor.porta);
    txt_usuario_->setText(c.servidor.usuario);
    txt_senha_->setText(c.servidor.senha);
    // This is called directly because currentChanged does not fire for tab 0, which is already
    // current. The call sets the button text and copies the list names into cbo_lista_.
    troca_aba(ENVIAR);
    // A mensagem a enviar não é registro: só a lista e as configurações perguntam ao fechar.
    chaves_do_registro({cbo_lista1_});
    ignora_alteracoes({abas_->widget(ENVIAR)});
    vigia_alteracoes();
}

void QXFEmail::liga() {
    liga_ajuda(this, AJUDA, cmd_ajuda_);
    for (QLineEdit* d : {txt_dt_inicio_, txt_dt_fim_})
        connect(d, &QLineEdit::editingFinished, this, [d] { valida_data_campo(d); });
    connect(cmd_localizar_, &QPushButton::clicked, this, [this] {
        const QString a = dialogo().arquivo_abrir(QStringLiteral("Arquivo anexo"), sessao().pasta_programa,
                                                  QStringLiteral("Todos (*)"));
        // An empty result from the dialog leaves the current attachment path unchanged.
        if (!a.isEmpty()) txt_anexo_->setText(a);
    });
    // Entrar numa caixa limpa as escolhas que não combinam com ela.
    cbo_lista_->installEventFilter(this);
    cbo_ccusto_->installEventFilter(this);
    txt_func_codigo_->installEventFilter(this);
    // Ticking the card total clears the chosen send list, so only one of the two choices stays
    // active.
    connect(chk_total_cartao_, &QCheckBox::clicked, this, [this] { cbo_lista_->setCurrentIndex(-1); });
    connect(cbo_lista1_, &QComboBox::textActivated, this, [this](const QString& n) {
        // The list is reloaded only outside recarrega_nomes's refill and only when
        // f_confirma_alteracoes(true) returns true.
        if (!preenchendo_ && f_confirma_alteracoes(true)) carrega_lista(n);
    });
    connect(cbo_seguranca_, &QComboBox::activated, this,
            [this](int i) { txt_porta_->setValue(f_porta_padrao(static_cast<SegurancaSmtp>(i))); });
    connect(cmd_salvar_, &QPushButton::clicked, this, [this] { salvar(); });
    connect(cmd_excluir_, &QPushButton::clicked, this, [this] { excluir(); });
    connect(abas_, &QTabWidget::currentChanged, this, [this](int a) { troca_aba(a); });
}

void QXFEmail::troca_aba(int aba) {
    // One button serves every tab. salvar dispatches on the current tab, so its label is swapped
    // here to match.
    cmd_salvar_->setText(aba == ENVIAR ? QStringLiteral("executar") : QStringLiteral("salvar"));
    cmd_excluir_->setVisible(aba == LISTA);
    if (aba == ENVIAR) {
        // The send combo is rebuilt from cbo_lista1_'s items and keeps whatever name is current on
        // the list tab.
        const QString sel = cbo_lista1_->currentText();
        cbo_lista_->clear();
        for (int i = 0; i < cbo_lista1_->count(); ++i)
            cbo_lista_->addItem(cbo_lista1_->itemText(i));
        posiciona_combo(cbo_lista_, sel);
    } else if (aba == LISTA) {
        preenche_clientes();
    }
}

void QXFEmail::preenche_clientes() {
    // Row 0 is the header, so client i goes in row i+1. garante_linhas(i + 2) makes sure that row
    // exists. The Ativo column is left blank here.
    grade_->prepara(100, {{QStringLiteral("email"), 3235, 80},
                          {QStringLiteral("descrição"), 2600, 60},
                          {QStringLiteral("Ativo"), 580, 3}});
    QVector<EnderecoLista> clientes;
    const QString erro = le_emails_clientes(clientes);
    // On a read error the columns are set up but no client rows are filled.
    if (!erro.isEmpty()) {
        mostra_erro_banco(this, erro);
        return;
    }
    grade_->set_redraw(false);
    for (int i = 0; i < clientes.size(); ++i) {
        grade_->garante_linhas(i + 2);
        grade_->define_texto(i + 1, 0, clientes[i].email);
        grade_->define_texto(i + 1, 1, clientes[i].descricao);
    }
    grade_->set_redraw(true);
}

void QXFEmail::carrega_lista(const QString& nome) {
    // The grid's columns are set up through preenche_clientes only the first time, while
    // columnCount is 0.
    if (grade_->columnCount() == 0) preenche_clientes();
    grade_->limpa();
    QVector<EnderecoLista> linhas;
    // An empty name reads nothing and leaves an empty list.
    const QString erro = nome.isEmpty() ? QString() : le_lista(nome, linhas);
    if (!erro.isEmpty()) {
        mostra_erro_banco(this, erro);
        return;
    }
    grade_->set_redraw(false);
    for (int i = 0; i < linhas.size(); ++i) {
        grade_->garante_linhas(i + 2);
        grade_->define_texto(i + 1, 0, linhas[i].email);
        grade_->define_texto(i + 1, 1, linhas[i].descricao);
        grade_->define_texto(i + 1, 2, linhas[i].ativo);
    }
    // One hundred blank rows are added after the header and data. For example, 3 addresses give 3
    // + 1 + 100 = 104 rows.
    grade_->garante_linhas(linhas.size() + 1 + 100);
    grade_->set_redraw(true);
    // Loading a list marks the list part as unchanged.
    gravou(lista_alterada_);
}

void QXFEmail::recarrega_nomes(const QString& manter) {
    QStringList nomes;
    const QString erro = le_nomes_listas(nomes);
    if (!erro.isEmpty()) mostra_erro_banco(this, erro);
    // preenchendo_ stays true while both combos are refilled, so the textActivated handler skips
    // loading a list.
    preenchendo_ = true;
    cbo_lista1_->clear();
    cbo_lista1_->addItems(nomes);
    cbo_lista1_->setCurrentIndex(nomes.indexOf(manter));
    // If manter is not among the names, indexOf returns -1. No item is then selected and the
    // editable text ends up empty.
    if (cbo_lista1_->currentIndex() < 0)
        cbo_lista1_->setEditText(nomes.contains(manter) ? manter : QString());
    cbo_lista_->clear();
    cbo_lista_->addItems(nomes);
    cbo_lista_->setCurrentIndex(nomes.indexOf(manter));
    preenchendo_ = false;
}

void QXFEmail::salvar() {
    switch (abas_->currentIndex()) {
    case ENVIAR:
        executar();
        break;
    case LISTA:
        salva_lista();
        break;
    default:
        salva_configuracao();
        break;
    }
}

void QXFEmail::termina() {
    // The wait state ends here.
    aguarde_fim(QString());
    // The screen closes after a finished save or send, except when g_sair_botao is set or the save
    // came from salva_alteracoes.
    if (!g_sair_botao && !salvando_alteracoes_) fecha_tela(this);
}

void QXFEmail::gravou(bool& parte) {
    parte = false;
    // Only the part just saved is cleared. The screen as a whole counts as saved only when neither
    // part is still marked.
    if (!lista_alterada_ && !config_alterada_) limpa_alteracoes();
}

void QXFEmail::alterado_em(QWidget* c) {
    // On the first change after a clean state, stale flags are reset. Then the part is chosen by
    // whether the widget sits inside the configuration tab; anything else counts as the list.
    if (!f_alterada()) lista_alterada_ = config_alterada_ = false;
    (abas_->widget(CONFIG)->isAncestorOf(c) ? config_alterada_ : lista_alterada_) = true;
}

bool QXFEmail::salva_alteracoes() {
    // Grava as partes alteradas, qualquer que seja a aba; o envio nunca.
    salvando_alteracoes_ = true;
    if (lista_alterada_) salva_lista();
    // The configuration is saved only if the list part is no longer marked. A refused or failed
    // list save leaves it marked, so the configuration is not attempted and false is returned.
    if (!lista_alterada_ && config_alterada_) salva_configuracao();
    salvando_alteracoes_ = false;
    if (!lista_alterada_ && !config_alterada_) limpa_alteracoes();
    return !f_alterada();
}

void QXFEmail::salva_lista() {
    const QString nome = cbo_lista1_->currentText().trimmed();
    if (nome.isEmpty()) {
        msg_info(QStringLiteral("Digite o nome da lista de e-mail"));
        cbo_lista1_->setFocus();
        return;
    }
    QVector<EnderecoLista> linhas;
    // Rows with a blank e-mail are skipped. The e-mail is trimmed, while the description and
    // active text are kept as typed.
    for (int r = 1; r < grade_->rows(); ++r) {
        if (grade_->texto(r, 0).trimmed().isEmpty()) continue;
        linhas.push_back({grade_->texto(r, 0).trimmed(), grade_->texto(r, 1), grade_->texto(r, 2)});
    }
    // The size limit is checked before anything is written, so an oversized list writes nothing.
    if (linhas.size() > MAXIMO_ENDERECOS_LISTA) {
        msg_info(
            QStringLiteral("Uma lista de e-mail aceita no máximo %1 endereços.").arg(MAXIMO_ENDERECOS_LISTA));
        return;
    }
    aguarde_inicio();
    const QString erro = grava_lista(nome, linhas);
    // A failed write ends the wait and shows the error. lista_alterada_ stays set, so the changes
    // still count as unsaved.
    if (!erro.isEmpty()) {
        aguarde_fim(QString());
        mostra_erro_banco(this, erro);
        return;
    }
    gravou(lista_alterada_);
    // The names are reloaded with this one kept, so a newly created list appears in both combos.
    recarrega_nomes(nome);
    termina();
}

void QXFEmail::salva_configuracao() {
    ConfigEmail c;
    c.remetente = txt_email_->text().trimmed();
    c.descricao = txt_descricao_->text();
    c.servidor.servidor = txt_smtp_->text().trimmed();
    c.servidor.seguranca = static_cast<SegurancaSmtp>(cbo_seguranca_->currentIndex());
    c.servidor.porta = txt_porta_->value();
    c.servidor.usuario = txt_usuario_->text();
    c.servidor.senha = txt_senha_->text();
    // An empty sender is accepted. Only a non-empty sender must pass f_email_valido.
    if (!c.remetente.isEmpty() && !f_email_valido(c.remetente)) {
        msg_info(QStringLiteral("Digite o email que envia corretamente"));
        txt_email_->setFocus();
        return;
    }
    aguarde_inicio();
    const QString erro = grava_config_email(c);
    if (!erro.isEmpty()) {
        aguarde_fim(QString());
        mostra_erro_banco(this, erro);
        return;
    }
    gravou(config_alterada_);
    termina();
}

void QXFEmail::excluir() {
    const QString nome = cbo_lista1_->currentText().trimmed();
    // Nothing happens when the name is blank or the user does not answer Sim.
    if (nome.isEmpty()) return;
    if (msg_pergunta(QStringLiteral("Confirma exclusão da lista de emails ? ")) != Resposta::Sim) return;
    const QString erro = exclui_lista(nome);
    if (!erro.isEmpty()) {
        mostra_erro_banco(this, erro);
        return;
    }
    // Unlike the save methods, excluir does not call termina, so the screen stays open. The names
    // are reloaded with nothing selected, and the grid is refilled with client e-mails.
    gravou(lista_alterada_);
    recarrega_nomes(QString());
    preenche_clientes();
}

void QXFEmail::executar() {
    // A period error stops the send before the wait begins.
    if (const QString e =
            f_valida_periodo(QStringLiteral("0000"), txt_dt_inicio_->text(), txt_dt_fim_->text());
        !e.isEmpty()) {
        msg_info(e);
        txt_dt_inicio_->setFocus();
        return;
    }
    aguarde_inicio();
    QVector<EnderecoLista> linhas;
    const QString nome = cbo_lista_->currentText();
    // A blank list name reads nothing. It then falls into the "no data" message below.
    const QString erro = nome.isEmpty() ? QString() : le_lista(nome, linhas);
    if (!erro.isEmpty()) {
        aguarde_fim(QString());
        mostra_erro_banco(this, erro);
        return;
    }
    if (linhas.isEmpty()) {
        msg_info(QStringLiteral("Não encontrado dados para processar o cartão"));
        termina();
        return;
    }
    // Durante o envio a tela respira, mas não aceita outro clique.
    abas_->setEnabled(false);
    cmd_salvar_->setEnabled(false);
    // The range starts at 1 and the callback shows index i as i+1. For example, 3 addresses give
    // range 1–4, with the bar at 2, 3 and 4 as each one is sent.
    barra_->setRange(1, static_cast<int>(linhas.size()) + 1);
    barra_->setValue(1);
    barra_->show();
    const ResumoEnvio r = envia_para_lista(
        le_config_email(), linhas,
        {txt_assunto_->text(), txt_corpo_->toPlainText(), txt_anexo_->text().trimmed()},
        [this](int i) {
            barra_->setValue(i + 1);
            QApplication::processEvents();
        },
        [] { QApplication::processEvents(); });
    barra_->setValue(barra_->maximum());
    QApplication::processEvents();
    barra_->hide();
    abas_->setEnabled(true);
    cmd_salvar_->setEnabled(true);
    // The error icon is used when any address failed or the server reported an error.
    const bool falhou = !r.falhas.isEmpty() || !r.erro_servidor.isEmpty();
    msg_caixa(f_texto_resumo(r), windowTitle(), falhou ? Icone::Erro : Icone::Informacao);
    termina();
}

bool QXFEmail::eventFilter(QObject* objeto, QEvent* evento) {
    // Entering the send list clears the point fields, and entering the cost center clears the list
    // and employee. Only a mouse press on the employee code clears both combos. The event is
    // always passed on.
    const bool entra = evento->type() == QEvent::FocusIn || evento->type() == QEvent::MouseButtonPress;
    if (entra && objeto == cbo_lista_) {
        cbo_ccusto_->setCurrentIndex(-1);
        txt_func_codigo_->clear();
        txt_func_nome_->clear();
        txt_dt_inicio_->clear();
        txt_dt_fim_->clear();
        chk_total_cartao_->setChecked(false);
    } else if (entra && objeto == cbo_ccusto_) {
        cbo_lista_->setCurrentIndex(-1);
        txt_func_codigo_->clear();
        txt_func_nome_->clear();
    } else if (evento->type() == QEvent::MouseButtonPress && objeto == txt_func_codigo_) {
        cbo_ccusto_->setCurrentIndex(-1);
        cbo_lista_->setCurrentIndex(-1);
    }
    return QWidget::eventFilter(objeto, evento);
}

bool QXFEmail::tecla_salvar() {
    // Ctrl+S acts as the shared button for the current tab. On the send tab this starts a send.
    cmd_salvar_->click();
    return true;
}
