// Conciliação bancária: ligações, abertura e ações; a montagem fica em FINConciliacao_tela.cpp.
#include "ledger/telas/FINConciliacao.h"

#include "base/dialogo.h"
#include "base/relogio.h"
#include "base/rotinas_texto.h"
#include "db/rotinas_sql.h"
#include "ledger/relatorio_conciliacao.h"
#include "reports/telas/saida_relatorio.h"
#include "ui/ajuda.h"
#include "ui/area_tela.h"
#include "ui/kit_tela.h"
#include "ui/tabulex.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Trims the text and parses it strictly as dd/MM/yyyy. A masked box left partly blank gives an
// invalid QDate, which relatorio() rejects.
QDate data_digitada(const QString& t) {
    return QDate::fromString(t.trimmed(), QStringLiteral("dd/MM/yyyy"));
}
} // namespace

// The steps run in this order: help link, then monta() creates the widgets, then liga() connects
// them. After that the period defaults to the first day of the current month through today. With
// nothing loaded, linha_atual() is -1, so mostra_candidatos() disables the candidates box.
FINConciliacao::FINConciliacao(QWidget* pai) : TelaBase(pai) {
    liga_ajuda(this, QStringLiteral("QTRAConta Corrente Conciliação bancária.htm"));
    monta();
    liga();
    const QDate hoje = f_hoje();
    txt_de_->setText(f_formata_data(QDate(hoje.year(), hoje.month(), 1)));
    txt_ate_->setText(f_formata_data(hoje));
    // Puts the cursor at the start so the masked date is shown from its first digit.
    for (QLineEdit* e : {txt_de_, txt_ate_})
        e->setCursorPosition(0);
    mostra_candidatos();
}

void FINConciliacao::liga() {
    connect(cmd_procurar_, &QPushButton::clicked, this, [this] {
        // The dialog opens in the folder of the path already typed. Cancelling returns an empty
        // string and leaves the box and the loaded data unchanged.
        const QString escolhido = dialogo().arquivo_abrir(
            windowTitle(), QFileInfo(txt_arquivo_->text()).absolutePath(),
            QStringLiteral("Extratos (*.ofx *.OFX *.csv *.CSV);;Todos os arquivos (*)"));
        if (escolhido.isEmpty()) return;
        // The path is stored with native separators. carrega() converts it back with
        // fromNativeSeparators before reading.
        txt_arquivo_->setText(QDir::toNativeSeparators(escolhido));
        carrega();
    });
    connect(cmd_carregar_, &QPushButton::clicked, this, [this] { carrega(); });
    connect(txt_arquivo_, &QLineEdit::returnPressed, this, [this] { carrega(); });
    connect(cmd_certos_, &QPushButton::clicked, this, [this] { aceita_certos(); });
    connect(cmd_nao_lancamento_, &QPushButton::clicked, this, [this] { nao_lancamento(); });
    connect(cmd_baixar_, &QPushButton::clicked, this, [this] { baixa(); });
    connect(cmd_relatorio_, &QPushButton::clicked, this, [this] { relatorio(); });
    connect(txt_de_, &QLineEdit::returnPressed, this, [this] { relatorio(); });
    connect(txt_ate_, &QLineEdit::returnPressed, this, [this] { relatorio(); });
    connect(cmd_sair_, &QPushButton::clicked, this, [this] { fecha_tela(this); });
    // Toggling a Baixar mark in the grid flags the screen as changed through marca_alterada().
    connect(grade_, &tabulex::marca_trocada, this, [this] { marca_alterada(); });
    // Each move of the current cell rebuilds the candidates box for the new row.
    connect(grade_, &QTableWidget::currentCellChanged, this, [this] { mostra_candidatos(); });
    // QComboBox::activated fires only on a user choice, not on the setCurrentIndex made in
    // mostra_candidatos(). Refilling the box therefore never re-marks a row.
    connect(cmb_candidatos_, &QComboBox::activated, this, [this](int k) { escolhe(linha_atual(), k); });
}

QSize FINConciliacao::sizeHint() const {
    return f_tamanho_grade_na_area(this, grade_, QWidget::sizeHint());
}

// Grid row r shows load index r-1, and row 0 is no transaction. For example, current row 3 gives
// index 2. Row 0, or a row past the loaded transactions, gives -1.
int FINConciliacao::linha_atual() const {
    const int i = grade_->currentRow() - 1;
    return i >= 0 && i < carga_.linhas.size() ? i : -1;
}

// An empty path warns and returns without touching the loaded data. Otherwise the file is read,
// and the grid, choices and change flag are reset before the result is checked. So a refused file
// leaves an empty screen, not the previous extract.
void FINConciliacao::carrega() {
    const QString caminho = QDir::fromNativeSeparators(txt_arquivo_->text().trimmed());
    if (caminho.isEmpty()) {
        msg_caixa(QStringLiteral("Informe o arquivo do extrato (OFX ou CSV)."), QStringLiteral("Quantara"),
                  Icone::Exclamacao);
        txt_arquivo_->setFocus();
        return;
    }
    aguarde_inicio();
    carga_ = carrega_conciliacao(caminho, f_janela_conciliacao(), f_agora());
    aguarde_fim();
    grade_->limpa();
    escolha_.clear();
    limpa_alteracoes();
    if (!carga_.ok()) {
        lab_resumo_->clear();
        // The error is copied first because the next line resets carga_. That reset also makes
        // linha_atual() return -1.
        const QString erro = carga_.erro;
        carga_ = CargaConciliacao{};
        mostra_candidatos();
        msg_caixa(QStringLiteral("Extrato recusado; nada foi gravado nem baixado.\r") + erro,
                  QStringLiteral("Quantara"), Icone::Erro);
        return;
    }
    mostrando_ = true;
    // One grid row per transaction plus row 0. For example, 12 transactions need 13 rows.
    grade_->garante_linhas(carga_.linhas.size() + 1);
    // Every choice starts at -1. Rows with candidates preselect the first one, as an index into
    // carga_.lancamentos. No Baixar mark is set here, so nothing is marked until F8 or a pick in
    // Candidatos.
    escolha_.fill(-1, carga_.linhas.size());
    for (int i = 0; i < carga_.linhas.size(); ++i) {
        const LinhaConciliacao& l = carga_.linhas[i];
        if (!l.candidatos.isEmpty()) escolha_[i] = l.candidatos.first().lancamento;
        mostra_linha(i);
    }
    mostrando_ = false;
    lab_resumo_->setText(carga_.extrato.formato + QStringLiteral(" conta ") + carga_.extrato.conta +
                         QStringLiteral(": ") + QString::number(carga_.linhas.size()) +
                         QStringLiteral(" transação(ões), ") + QString::number(carga_.novas) +
                         QStringLiteral(" nova(s), ") + QString::number(carga_.repetidas) +
                         QStringLiteral(" já importada(s); certo ") +
                         QString::number(carga_.contagem(Proposta::Certo)) + QStringLiteral(", provável ") +
                         QString::number(carga_.contagem(Proposta::Provavel)) + QStringLiteral(", sem par ") +
                         QString::number(carga_.contagem(Proposta::SemPar)) + QStringLiteral("."));
    // Focuses the Baixar cell of the first transaction row, or row 0 when the extract has no
    // transactions.
    grade_->setCurrentCell(carga_.linhas.isEmpty() ? 0 : 1, BAIXAR);
    mostra_candidatos();
}

// Writes load row i into grid row i+1. The Lançamento column shows l.baixado unless the row is
// open and has a choice. In that case it shows the chosen entry and the difference |transaction
// cents| − entry cents. For example, a −15000 transaction against a 14950 entry gives 50; a zero
// difference leaves the cell blank.
void FINConciliacao::mostra_linha(int i) {
    const LinhaConciliacao& l = carga_.linhas[i];
    const TransacaoExtrato& t = l.transacao;
    const int r = i + 1;
    grade_->define_texto(r, DATA, f_formata_data(t.data));
    grade_->define_texto(r, VALOR, f_formata_valor(double(t.centavos)));
    grade_->define_texto(r, HISTORICO, (t.nome + QLatin1Char(' ') + t.memo).simplified());
    grade_->define_texto(r, PROPOSTA, f_texto_proposta(l.proposta));
    QString lancamento = l.baixado, diferenca;
    const int e = escolha_.value(i, -1);
    if (e >= 0 && l.proposta != Proposta::NaoLancamento && l.proposta != Proposta::Conciliado) {
        const LancamentoAberto& la = carga_.lancamentos[e];
        lancamento = f_texto_lancamento(la);
        const qint64 d = std::llabs(t.centavos) - la.centavos;
        if (d != 0) diferenca = f_formata_valor(double(d));
    }
    grade_->define_texto(r, LANCAMENTO, lancamento);
    grade_->define_texto(r, DIFERENCA, diferenca);
    // Closed rows and rows with no choice lose their Baixar mark, so a stale mark cannot stay
    // visible on them.
    if (l.proposta == Proposta::NaoLancamento || l.proposta == Proposta::Conciliado || e < 0)
        grade_->define_texto(r, BAIXAR, QString());
}

// Fills the box with the candidates of the current row and selects the one whose entry index
// equals escolha_. With no current row, it is left empty and disabled. It is enabled only for an
// open row (not "não é lançamento" and not conciliated) that has candidates.
void FINConciliacao::mostra_candidatos() {
    cmb_candidatos_->clear();
    const int i = linha_atual();
    if (i < 0) {
        cmb_candidatos_->setEnabled(false);
        return;
    }
    const LinhaConciliacao& l = carga_.linhas[i];
    const bool aberta = l.proposta != Proposta::NaoLancamento && l.proposta != Proposta::Conciliado;
    for (const Candidato& c : l.candidatos)
        cmb_candidatos_->addItem(f_texto_lancamento(carga_.lancamentos[c.lancamento]));
    for (int k = 0; k < l.candidatos.size(); ++k)
        if (l.candidatos[k].lancamento == escolha_.value(i, -1)) cmb_candidatos_->setCurrentIndex(k);
    cmb_candidatos_->setEnabled(aberta && !l.candidatos.isEmpty());
}

// Every Certo row takes its first candidate, which expects Certo rows to carry at least one
// candidate. Each such row is redrawn and marked "1". The change flag is raised only when at least
// one row was marked. The count replaces the load summary.
void FINConciliacao::aceita_certos() {
    int n = 0;
    for (int i = 0; i < carga_.linhas.size(); ++i) {
        const LinhaConciliacao& l = carga_.linhas[i];
        if (l.proposta != Proposta::Certo) continue;
        escolha_[i] = l.candidatos.first().lancamento;
        mostra_linha(i);
        grade_->define_texto(i + 1, BAIXAR, QStringLiteral("1"));
        ++n;
    }
    if (n > 0) marca_alterada();
    lab_resumo_->setText(QString::number(n) +
                         QStringLiteral(" transação(ões) \"certo\" marcada(s) para baixar."));
}

// Ignores row indexes outside the load, candidate positions outside the row's list and closed
// rows. The position k in the candidate list is turned into an index into carga_.lancamentos, and
// the row is marked for baixa.
void FINConciliacao::escolhe(int linha, int candidato) {
    if (linha < 0 || linha >= carga_.linhas.size()) return;
    const LinhaConciliacao& l = carga_.linhas[linha];
    if (candidato < 0 || candidato >= l.candidatos.size() || l.proposta == Proposta::NaoLancamento ||
        l.proposta == Proposta::Conciliado)
        return;
    escolha_[linha] = l.candidatos[candidato].lancamento;
    mostra_linha(linha);
    grade_->define_texto(linha + 1, BAIXAR, QStringLiteral("1"));
    marca_alterada();
}

// Toggles the current row. Conciliated rows are refused with a message. Otherwise marca is true
// unless the row is already NaoLancamento, and the mark is written through marca_nao_lancamento().
void FINConciliacao::nao_lancamento() {
    const int i = linha_atual();
    if (i < 0) return;
    LinhaConciliacao& l = carga_.linhas[i];
    if (l.proposta == Proposta::Conciliado) {
        msg_caixa(QStringLiteral("Esta transação já foi conciliada com o lançamento ") + l.baixado +
                      QLatin1Char('.'),
                  QStringLiteral("Quantara"), Icone::Exclamacao);
        return;
    }
    const bool marca = l.proposta != Proposta::NaoLancamento;
    const QString erro = marca_nao_lancamento(carga_, i, marca);
    // If the write fails, the proposal stays as it was, so the screen keeps matching what was
    // stored.
    if (!erro.isEmpty()) {
        msg_caixa(erro, QStringLiteral("Quantara"), Icone::Erro);
        return;
    }
    // Undoing the mark gives SemPar when there are no candidates and Provavel otherwise. A row
    // that was Certo before comes back as Provavel.
    l.proposta = marca                    ? Proposta::NaoLancamento
                 : l.candidatos.isEmpty() ? Proposta::SemPar
                                          : Proposta::Provavel;
    mostra_linha(i);
    mostra_candidatos();
}

// Collects each row marked "1" that has a choice and is not closed, as a (row, entry) pair. All
// pairs go to baixa_conciliacao in one call.
bool FINConciliacao::baixa() {
    QVector<EscolhaBaixa> escolhas;
    for (int i = 0; i < carga_.linhas.size(); ++i) {
        const Proposta p = carga_.linhas[i].proposta;
        if (grade_->texto(i + 1, BAIXAR) != QLatin1String("1") || escolha_.value(i, -1) < 0 ||
            p == Proposta::NaoLancamento || p == Proposta::Conciliado)
            continue;
        escolhas.push_back({i, escolha_[i]});
    }
    if (escolhas.isEmpty()) {
        msg_caixa(QStringLiteral("Nenhuma transação marcada para baixar: F8 marca as \"certo\"; para uma "
                                 "\"provável\", escolha o lançamento em Candidatos."),
                  QStringLiteral("Quantara"), Icone::Informacao);
        // When nothing is marked, it returns true only if the screen holds no unsaved changes.
        // Marks that were toggled but no longer qualify make salva_alteracoes() report failure.
        return !f_alterada();
    }
    const QString diferencas = f_diferencas_valor(carga_, escolhas);
    if (!diferencas.isEmpty()) {
        QString t = QStringLiteral("Valores do extrato diferentes dos lançamentos:\r") + diferencas;
        // Turns the \n breaks from f_diferencas_valor into \r, the line break used in the other
        // messages.
        t.replace(QLatin1Char('\n'), QLatin1Char('\r'));
        if (msg_pergunta(t + QStringLiteral("\rBaixar com os valores do extrato?")) != Resposta::Sim)
            return false;
    }
    aguarde_inicio();
    const ResultadoConciliacao r = baixa_conciliacao(carga_, escolhas, f_agora());
    aguarde_fim();
    if (!r.erro.isEmpty()) {
        msg_caixa(QStringLiteral("Nenhum lançamento foi baixado.\r") + r.erro, QStringLiteral("Quantara"),
                  Icone::Erro);
        return false;
    }
    msg_caixa(QStringLiteral("Foram baixados ") + QString::number(r.baixados) +
                  QStringLiteral(" lançamento(s) com a data e o valor do extrato."),
              QStringLiteral("Quantara"), Icone::Informacao);
    // Reloading after success redraws every row from the file and clears all marks and choices.
    carrega();
    return true;
}

// Both dates must parse and the end must not come before the start. On failure, focus goes to the
// start box if it is invalid, otherwise to the end box. Bank errors go to mostra_erro_banco. The
// report is stamped with the current time and sent to the screen viewer.
void FINConciliacao::relatorio() {
    const QDate de = data_digitada(txt_de_->text()), ate = data_digitada(txt_ate_->text());
    if (!de.isValid() || !ate.isValid() || ate < de) {
        msg_caixa(
            QStringLiteral("Período inválido: digite as datas como dd/mm/aaaa, a inicial antes da final."),
            QStringLiteral("Quantara"), Icone::Exclamacao);
        (de.isValid() ? txt_ate_ : txt_de_)->setFocus();
        return;
    }
    RecordSet linhas;
    ResumoConciliacao resumo;
    const QString erro = le_relatorio_conciliacao(de, ate, linhas, resumo);
    if (!erro.isEmpty()) {
        mostra_erro_banco(this, erro);
        return;
    }
    DefinicaoRelatorio d = f_definicao_conciliacao(de, ate, resumo);
    d.carimbo = f_carimbo(f_agora());
    executa_relatorio(std::move(d), std::move(linhas), DestinoRelatorio::Video, nullptr);
}

// Returns true whatever baixa() did.
bool FINConciliacao::tecla_salvar() {
    baixa();
    return true;
}

// Hands baixa()'s result back as the save result, so unmarked changes or a refused baixa count as
// not saved.
bool FINConciliacao::salva_alteracoes() {
    return baixa();
}
