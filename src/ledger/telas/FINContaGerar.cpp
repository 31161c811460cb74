// Gerar Lançamentos: ligações, abertura e ações; a montagem fica em FINContaGerar_tela.cpp.
#include "ledger/telas/FINContaGerar.h"

#include "ui/twips.h"
#include "base/globais.h"
#include "base/relogio.h"
#include "db/parametros.h"
#include "db/rotinas_sql.h"
#include "ledger/conta_dados.h"
#include "ledger/geracao.h"
#include "ledger/grupo_conta_dados.h"
#include "ui/tela_comum.h"
#include "ui/combo.h"
#include "base/dialogo.h"
#include "ui/kit_tela.h"
#include "ui/ajuda.h"
#include "base/lembrados.h"

#include <QComboBox>
#include <QSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>

// abertura_ records the moment the window was opened and is copied into every PedidoGeracao. monta
// runs before liga because the connections need the widgets, and the defaults are set after liga.
FINContaGerar::FINContaGerar(QWidget* pai) : TelaBase(pai), abertura_(f_agora()) {
    liga_ajuda(this, QStringLiteral("QTRAConta Corrente Gerar Lançamentos.htm"));
    monta();
    liga();

    // Valores lembrados: 16 e 17 as datas, 18 a conta, 4 o grupo.
    txt_ano_->setValue(f_hoje().year());
    const Lembrados lembrados = Lembrados::le();
    const QString lembrada = lembrados.valor(lembrado::GERACAO_CONTA),
                  grupo = lembrados.valor(lembrado::GRUPO);
    txt_inicio_->setText(lembrados.valor(lembrado::GERACAO_INICIO));
    txt_fim_->setText(lembrados.valor(lembrado::GERACAO_FIM));
    // When the window is opened through the menu option "FINContaGerar", the remembered date range
    // is discarded and only the current month remains.
    if (g_opcao_menu == QLatin1String("FINContaGerar")) {
        txt_inicio_->clear();
        txt_fim_->clear();
    }
    // The months are indexed from 0, so month 3 becomes index 2.
    cbo_mes_->setCurrentIndex(f_hoje().month() - 1);
    // The group combo is already connected to grupo_escolhido. Raising enchendo_ keeps the fill
    // from triggering a reload with no selection; the explicit carrega_contas call below then
    // loads the list and selects the remembered account.
    enchendo_ = true;
    carrega_combo(f_sql_grupos_conta(), cbo_grupo_, 0, QStringLiteral("Todos"), grupo);
    enchendo_ = false;
    carrega_contas(true, lembrada);
}

void FINContaGerar::liga() {
    // Key handling for the month list lives in eventFilter.
    cbo_mes_->installEventFilter(this);
    // Digitar uma faixa de datas tira o mês: vale a faixa.
    for (QLineEdit* t : {txt_inicio_, txt_fim_})
        connect(t, &QLineEdit::textEdited, this, [this] { cbo_mes_->setCurrentIndex(-1); });
    connect(txt_inicio_, &QLineEdit::editingFinished, this, [this] { valida_data_campo(txt_inicio_); });
    connect(txt_fim_, &QLineEdit::editingFinished, this, [this] { valida_data_campo(txt_fim_); });
    connect(cmd_con_lancamento_, &QPushButton::clicked, this, [this] { consulta_lancamento(); });
    connect(cmd_con_conta_, &QPushButton::clicked, this, [this] { consulta_conta(); });
    // Changing the group reloads the account list through grupo_escolhido, unless enchendo_ is
    // set.
    connect(cbo_grupo_, &QComboBox::currentIndexChanged, this, [this] { grupo_escolhido(); });
    connect(cmd_salvar_, &QPushButton::clicked, this, [this] { gerar(); });
    connect(cmd_excluir_, &QPushButton::clicked, this, [this] { excluir(); });
    connect(cmd_sair_, &QPushButton::clicked, this, [this] { fecha_tela(this); });
}

// Always leaves "Todas" at index 0 with no data, even when reading fails; on an error only that
// item remains. The first account whose name equals selecionar is selected. For example, with
// accounts A and B and selecionar "B", B is added when count becomes 3, so index 2 is chosen. With
// no match, "Todas" stays selected.
void FINContaGerar::carrega_contas(bool ativas_com_valor, const QString& selecionar) {
    QVector<ItemConta> contas;
    const QString erro = le_contas_da_lista(cbo_grupo_->currentText(), ativas_com_valor, contas);
    cbo_conta_->clear();
    cbo_conta_->addItem(QStringLiteral("Todas"));
    if (!erro.isEmpty()) {
        mostra_erro_banco(this, erro);
        return;
    }
    int escolhida = 0;
    for (const ItemConta& c : contas) {
        cbo_conta_->addItem(c.nome, c.codigo);
        if (escolhida == 0 && !selecionar.isEmpty() && c.nome == selecionar)
            escolhida = cbo_conta_->count() - 1;
    }
    cbo_conta_->setCurrentIndex(escolhida);
}

// A group picked by the user reloads the list with ativas_com_valor false and no account to
// select, which falls back to "Todas".
void FINContaGerar::grupo_escolhido() {
    if (enchendo_) return;
    carrega_contas(false);
}

// Returns an empty string for "Todas" (index 0), for no selection (-1) or for an item without
// data; otherwise it returns the account code stored as item data.
QString FINContaGerar::conta_escolhida() const {
    const QVariant c = cbo_conta_->currentData();
    return cbo_conta_->currentIndex() <= 0 || !c.isValid() ? QString() : c.toString();
}

// Does nothing if the search returns nothing, returns the account already shown, or the account's
// group cannot be found. Otherwise it moves the group combo with the reload suppressed, then loads
// the accounts once and selects the chosen one.
void FINContaGerar::consulta_conta() {
    const QString nome = f_consulta(QStringLiteral("conta-extrato")).trimmed();
    if (nome.isEmpty() || nome == cbo_conta_->currentText()) return;
    QString grupo;
    if (!f_conta_do_mnemonico(nome, nullptr, &grupo)) return;
    enchendo_ = true;
    posiciona_combo(cbo_grupo_, grupo);
    enchendo_ = false;
    carrega_contas(true, nome);
}

void FINContaGerar::consulta_lancamento() {
    const QString r = f_consulta(QStringLiteral("lancamento"));
    // Only a result whose first two characters are digits is accepted, and this check is made
    // before trimming. The text up to the first whitespace goes into the start field, so "0042
    // Aluguel" gives "0042". setText does not emit textEdited, so the selected month is kept.
    if (r.size() < 2 || !r[0].isDigit() || !r[1].isDigit()) return;
    txt_inicio_->setText(r.trimmed().section(QRegularExpression(QStringLiteral("\\s+")), 0, 0));
}

void FINContaGerar::gerar() {
    PedidoGeracao p;
    // With no month selected the index is -1, so mes becomes 0.
    p.mes = cbo_mes_->currentIndex() + 1;
    p.ano = txt_ano_->value();
    p.inicio = txt_inicio_->text();
    p.fim = txt_fim_->text();
    p.grupo = cbo_grupo_->currentText();
    p.conta = conta_escolhida();
    p.conta_nome = cbo_conta_->currentText();
    p.abertura = abertura_;
    const ResultadoGeracao r = executa_geracao(p);
    // A missing period sends focus back to the start date, and a database error is shown. A
    // finished run closes the window unless g_sair_botao is set. Any other result leaves the
    // window as it is.
    switch (r.fim) {
    case FimGeracao::SemPeriodo:
        txt_inicio_->setFocus();
        break;
    case FimGeracao::Erro:
        mostra_erro_banco(this, r.erro);
        break;
    case FimGeracao::Concluida:
        if (!g_sair_botao) fecha_tela(this);
        break;
    default:
        break;
    }
}

void FINContaGerar::excluir() {
    // The list is cleared and hidden and the window shrunk first, so a new attempt never shows
    // rows from the previous one.
    lis_lancamentos_->clear();
    lis_lancamentos_->hide();
    resize(width(), f_twips_px(ALTURA_EXCLUIR));
    QDate s, e;
    // A selected month takes priority over the date range; both range dates must parse, or the
    // user is asked for a period.
    if (cbo_mes_->currentIndex() >= 0) {
        f_periodo_mes(cbo_mes_->currentIndex() + 1, txt_ano_->value(), s, e);
    } else {
        s = f_le_data_hora(txt_inicio_->text()).date();
        e = f_le_data_hora(txt_fim_->text()).date();
    }
    if (!s.isValid() || !e.isValid()) {
        msg_info(QStringLiteral("Informe o mês ou a faixa de data de vencimento!"));
        txt_inicio_->setFocus();
        return;
    }
    QVector<LancamentoGerado> lista;
    QString erro = le_lancamentos_gerados(s, e, cbo_grupo_->currentText(), conta_escolhida(), lista);
    if (!erro.isEmpty()) {
        mostra_erro_banco(this, erro);
        return;
    }
    if (lista.isEmpty()) {
        msg_info(QStringLiteral("Não encontrado nenhum lançamento automático para excluir !!"));
        return;
    }
    int sem = 0, com = 0;
    for (const LancamentoGerado& l : lista) {
        if (l.tem_boleto) {
            ++com;
            continue;
        }
        // sem is compared before it is incremented, so only the first entry without a boleto
        // enlarges the window and adds the three header lines.
        if (sem++ == 0) {
            resize(width(), f_twips_px(ALTURA_LISTA));
            lis_lancamentos_->show();
            lis_lancamentos_->addItems(
                {QStringLiteral("LANÇAMENTOS SEM BOLETOS QUE SERÃO EXCLUIDOS"),
                 QStringLiteral(" VENCIMENTO      SEQ.     CONTA           NOME"),
                 QStringLiteral(" -----------------------      ---------     --------------  "
                                "   ----------------------------")});
        }
        // The fixed runs of spaces line the values up under the header columns.
        lis_lancamentos_->addItem(QStringLiteral("  ") + f_formata_data(l.vencimento) + QString(13, ' ') +
                                  QString::number(l.sequencia) + QString(9, ' ') + QString::number(l.conta) +
                                  QString(10, ' ') + l.nome);
    }
    const QString quebra = QStringLiteral("\r\n");
    // When every entry found has a boleto, the user is told so and nothing is asked or deleted.
    if (sem == 0) {
        msg_info("ATENÇAO! Já existem boletos para todo(s) o(s) " + QString::number(com) +
                 " lançamento(s) que seriam gerados." + quebra + quebra + "Nehum lançamento será excluído!");
        return;
    }
    QString pergunta = "Confirma exclusão de " + QString::number(sem) + " lançamentos Gerados entre " +
                       f_formata_data(s) + " a " + f_formata_data(e) + " ? " + quebra + quebra;
    // The count of entries that have boletos is added to the question only when there are any.
    if (com > 0)
        pergunta +=
            "Existem também " + QString::number(com) + " lançamentos com boletos que não serão excluídos!";
    if (msg_pergunta(pergunta) != Resposta::Sim) return;
    // The waiting indicator surrounds the deletion, which receives the whole list that was read.
    aguarde_inicio();
    erro = exclui_lancamentos_gerados(lista);
    aguarde_fim();
    if (!erro.isEmpty()) mostra_erro_banco(this, erro);
}

bool FINContaGerar::eventFilter(QObject* objeto, QEvent* evento) {
    // Backspace ou Delete na lista de meses tira o mês: vale a faixa de datas.
    if (objeto == cbo_mes_ && evento->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(evento)->key();
        if (k == Qt::Key_Backspace || k == Qt::Key_Delete) {
            cbo_mes_->setCurrentIndex(-1);
            return true;
        }
        // De dezembro para o janeiro seguinte, e de janeiro para o dezembro anterior.
        const int i = cbo_mes_->currentIndex();
        if ((k == Qt::Key_Down && i == 11) || (k == Qt::Key_Up && i == 0)) {
            txt_ano_->setValue(txt_ano_->value() + (i == 11 ? 1 : -1));
            cbo_mes_->setCurrentIndex(11 - i);
            return true;
        }
    }
    // Events that are not handled above continue to normal processing.
    return QWidget::eventFilter(objeto, evento);
}
