// "Manutenção do Menu do Sistema": ligações e ações; a montagem fica em QXFManuMenu_tela.cpp.
#include "schema/telas/QXFManuMenu.h"

#include "base/encerramento.h"
#include "base/globais.h"
#include "base/relogio.h"
#include "db/conexao.h"
#include "schema/manutencao.h"
#include "ui/ajuda.h"
#include "base/dialogo.h"
#include "ui/tabulex.h"
#include "ui/kit_tela.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>

namespace {
// Caps how many menu rows salvar collects; rows with an empty main-code column are skipped and do
// not count toward the cap.
constexpr int MAXIMO_LINHAS_GRAVADAS = 101;

// Empresa das exclusões e do registro de erros: só existe depois do login.
bool empresa_definida() {
    // Both the user and the company must be filled in; before login either is empty and the
    // company-based deletions are skipped.
    return !sessao().usuario.isEmpty() && !sessao().empresa.isEmpty();
}
} // namespace

// The mode comes from the global g_opcao_menu; any value starting with "compactar" opens the
// screen for database maintenance, and only the other mode loads and watches the menu grid.
QXFManuMenu::QXFManuMenu(QWidget* pai) : TelaBase(pai) {
    argumento_ = g_opcao_menu;
    manutencao_ = argumento_.startsWith(QLatin1String("compactar"));
    monta();
    // liga connects buttons that monta creates, so it must run after monta.
    liga();
    if (!manutencao_) {
        carrega_menu();
        vigia_alteracoes();
        connect(grade_, &tabulex::marca_trocada, this, [this] { marca_alterada(); });
    }
}

void QXFManuMenu::liga() {
    liga_ajuda(this, QStringLiteral("QXManual.htm"), QXManual_);
    connect(cmd_localizar_, &QPushButton::clicked, this, &QXFManuMenu::localizar);
    connect(cmd_executar_, &QPushButton::clicked, this, &QXFManuMenu::executar);
    connect(cmd_salvar_, &QPushButton::clicked, this, &QXFManuMenu::salvar);
}

// On a read error the message is shown and the grid keeps its previous contents.
void QXFManuMenu::carrega_menu() {
    QVector<LinhaTbMenu> linhas;
    const QString erro = f_le_tb_menu(linhas);
    if (!erro.isEmpty()) {
        msg_erro_banco(windowTitle(), erro);
        return;
    }
    grade_->set_redraw(false);
    grade_->limpa();
    // Data rows start after the fixed header rows: with 1 fixed row and 4 menu rows the grid gets
    // 5 rows, filled at rows 1 to 4.
    grade_->garante_linhas(grade_->fixedrows() + linhas.size());
    int r = grade_->fixedrows();
    for (const LinhaTbMenu& l : linhas) {
        grade_->define_texto(r, COL_PRINCIPAL, l.principal);
        grade_->define_texto(r, COL_SEQUENCIA, l.sequencia);
        grade_->define_texto(r, COL_DESCRICAO, l.descricao);
        grade_->define_texto(r, COL_SUB, l.descricao_sub);
        grade_->define_texto(r, COL_ATIVA, l.ativo);
        ++r;
    }
    grade_->set_redraw(true);
    // Filling the grid goes through the same setters as typing, so the change state is cleared to
    // keep a fresh load from counting as an edit.
    limpa_alteracoes();
}

// Blocks with the wait indicator while writing; returns false on a database error and leaves
// pending changes marked so nothing is lost.
bool QXFManuMenu::salvar() {
    aguarde_inicio();
    QVector<LinhaTbMenu> linhas;
    for (int r = grade_->fixedrows(); r < grade_->rows() && linhas.size() < MAXIMO_LINHAS_GRAVADAS; ++r) {
        if (grade_->texto(r, COL_PRINCIPAL).isEmpty()) continue;
        linhas.append({grade_->texto(r, COL_PRINCIPAL), grade_->texto(r, COL_SEQUENCIA),
                       grade_->texto(r, COL_DESCRICAO), grade_->texto(r, COL_SUB),
                       grade_->texto(r, COL_ATIVA)});
    }
    const QString erro = grava_tb_menu(linhas);
    if (!erro.isEmpty()) {
        aguarde_fim(QStringLiteral(" "));
        msg_erro_banco(windowTitle(), erro);
        return false;
    }
    limpa_alteracoes();
    aguarde_fim();
    // When g_sair_botao is set the caller is closing things itself, so the screen is not closed
    // here.
    if (!g_sair_botao) fecha_tela(this);
    return true;
}

void QXFManuMenu::localizar() {
    // The file dialog opens in the folder of the current database file.
    const QString pasta = QFileInfo(sessao().ender_nome_db).absolutePath();
    const QString escolhido = dialogo().arquivo_abrir(
        QStringLiteral("Quantara"), pasta, QStringLiteral("Aplicativo do Microsoft Access (*.mdb)"));
    // Um nome que ainda é padrão ("*.mdb", "*.*") não é escolha.
    if (escolhido.trimmed().isEmpty() || escolhido.contains('*')) return;
    // The path is shown before troca_base runs, so it stays on screen even if saving it to the ini
    // file fails.
    txt_localizacao_->setText(escolhido);
    const QString erro = troca_base(escolhido);
    if (!erro.isEmpty()) {
        QString numero, descricao;
        separa_erro(erro, numero, descricao);
        msg_info("Não foi possível gravar o arquivo " + sessao().arquivo_ini + ": " + descricao);
    }
}

// Runs the ticked steps in order: compaction, removal of old and future time-clock data, log
// cleanup, then restarts the system. The bar runs from 10 to 100, and compaction reports progress
// through the callback.
void QXFManuMenu::executar() {
    ProgressBar1_->setRange(10, 100);
    ProgressBar1_->setValue(10);
    ProgressBar1_->show();
    const bool compactar = chk_compactar_->isChecked();
    if (compactar) {
        dialogo().texto_status(1, QStringLiteral("Aguarde! Campactação e Reparação em execução..."));
        const ResultadoCompactacao r = compacta_base([this](int v) { ProgressBar1_->setValue(v); });
        dialogo().texto_status(1, QString());
        // A database in use by another copy is not an error; the screen stays open with the boxes
        // ticked.
        if (r.estado == EstadoCompactacao::EmUso) {
            ProgressBar1_->hide();
            msg_info(QStringLiteral(
                "O banco de dados está aberto em outra cópia do programa e não foi compactado.\r"
                "Feche as outras cópias e execute de novo; nada foi alterado."));
            return;
        }
        if (r.estado == EstadoCompactacao::Falha) {
            termina_com_falha(r.erro, true);
            return;
        }
    }
    if (chk_excluir_cartoes_->isChecked() || chk_excluir_pos_->isChecked()) {
        ProgressBar1_->setValue(90);
        const QStringList faltam = f_tabelas_ponto_ausentes();
        if (!faltam.isEmpty()) {
            // Tabelas do ponto de outro produto: sem elas não há o que excluir, e o resto segue.
            msg_info("Este banco de dados não tem as tabelas do controle de ponto (" +
                     faltam.join(QStringLiteral(", ")) + "): a exclusão de dados não foi feita.");
        } else if (empresa_definida()) {
            const int empresa = sessao().empresa.toInt();
            QString erro;
            if (chk_excluir_cartoes_->isChecked())
                erro = exclui_dados_antigos(empresa, f_data_corte_antigo(f_hoje()));
            // Future data is removed only if removing old data succeeded.
            if (erro.isEmpty() && chk_excluir_pos_->isChecked())
                erro = exclui_dados_futuros(empresa, f_data_corte_futuro(f_hoje()));
            if (!erro.isEmpty()) {
                // Passing whether compaction was requested sends a later failure through the same
                // path as a compaction failure, so the program may still close.
                termina_com_falha(erro, compactar);
                return;
            }
        }
    }
    if (chk_limpa_log_->isChecked()) {
        // Without a logged-in company an empty company is passed.
        const QString erro = limpa_log(empresa_definida() ? sessao().empresa : QString());
        if (!erro.isEmpty()) {
            termina_com_falha(erro, compactar);
            return;
        }
    }
    ProgressBar1_->setValue(90);
    // Lets the progress bar repaint between the last steps.
    QCoreApplication::processEvents();
    ProgressBar1_->setValue(95);
    QCoreApplication::processEvents();
    ProgressBar1_->setValue(100);
    ProgressBar1_->hide();
    // Base aberta: o início volta ao login em vez do modo de manutenção.
    if (sessao().conectado == QLatin1String("sim")) g_opcao_menu.clear();
    roda_inicio();
    // Clears every box so a reopened screen starts with no step selected.
    for (QCheckBox* c : {chk_compactar_, chk_excluir_cartoes_, chk_excluir_pos_,
                         chk_limpar_arquivos_temporarios_, chk_limpa_log_})
        c->setChecked(false);
    fecha_tela(this);
}

// Hides the bar and splits the error into number and description. Without compaction only the
// error is shown and the screen stays open. When compaction was requested and the screen was
// opened as "compactar-abrir", the system is started again; in any other mode the error ends the
// program unless it is already ending.
void QXFManuMenu::termina_com_falha(const QString& erro, bool compactou) {
    ProgressBar1_->hide();
    QString numero, descricao;
    separa_erro(erro, numero, descricao);
    if (!compactou) {
        msg_erro(windowTitle(), numero, descricao);
        return;
    }
    if (argumento_ == QLatin1String("compactar-abrir")) {
        // Início em manutenção: a falha é contada e a tela fica aberta com as caixas marcadas.
        msg_info("Ocorreu um erro [" + numero + "]: " + descricao);
        roda_inicio();
        return;
    }
    msg_erro(windowTitle(), numero, descricao);
    if (g_encerrando != QLatin1String("sim")) encerra_programa(0);
}

// Stores the startup result and flags that startup was redone, shows the masked database path, and
// emits the result as an int.
void QXFManuMenu::roda_inicio() {
    ultimo_inicio_ = inicia_sistema();
    inicio_refeito_ = true;
    txt_localizacao_->setText(f_mascara_senha(sessao().ender_nome_db));
    Q_EMIT sistema_iniciado(static_cast<int>(ultimo_inicio_));
}
