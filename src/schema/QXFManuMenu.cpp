#include "schema/QXFManuMenu.h"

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
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int LINHAS_MENU = 100;
constexpr int MAXIMO_LINHAS_GRAVADAS = 101;

int twips(const QWidget* w, int t, bool horizontal = true) {
    return t * (horizontal ? w->logicalDpiX() : w->logicalDpiY()) / 1440;
}

// Empresa das exclusões e do registro de erros: só existe depois do login.
bool empresa_definida() {
    return !g_usuario.isEmpty() && !g_empresa.isEmpty();
}
} // namespace

QXFManuMenu::QXFManuMenu(QWidget* pai) : QWidget(pai) {
    setObjectName(QStringLiteral("QXFManuMenu"));
    setWindowTitle(QStringLiteral("Manutenção do Menu do Sistema"));
    argumento_ = g_opcao_menu;
    manutencao_ = argumento_.startsWith(QLatin1String("compactar"));

    auto* v = new QVBoxLayout(this);
    monta_manutencao();
    monta_menu();
    v->addWidget(fra_manutencao_);
    v->addWidget(grade_, 1);
    auto* rodape = new QHBoxLayout;
    auto* QXManual = botao(this, QStringLiteral("QXManual"), QStringLiteral("?"));
    QXManual->setMaximumWidth(32);
    liga_ajuda(this, QStringLiteral("QXManual.htm"), QXManual);
    rodape->addWidget(QXManual);
    rodape->addWidget(ProgressBar1_, 1);
    rodape->addStretch();
    rodape->addWidget(cmd_executar_);
    rodape->addWidget(cmd_salvar_);
    v->addLayout(rodape);

    fra_manutencao_->setVisible(manutencao_);
    cmd_executar_->setVisible(manutencao_);
    ProgressBar1_->hide();
    grade_->setVisible(!manutencao_);
    cmd_salvar_->setVisible(!manutencao_);
    if (manutencao_) {
        resize(twips(this, 8400), twips(this, 4500, false));
    } else {
        resize(twips(this, 9600), twips(this, 6000, false));
        carrega_menu();
    }
}

void QXFManuMenu::monta_manutencao() {
    fra_manutencao_ =
        quadro(this, QStringLiteral("fra_manutencao"), QStringLiteral("Manutenção do banco de dados"));

    auto* fra_banco = quadro(fra_manutencao_, QStringLiteral("fra_banco"), QStringLiteral("Banco de dados"));
    txt_localizacao_ = new QLineEdit(f_mascara_senha(g_ender_nome_db), fra_banco);
    txt_localizacao_->setObjectName(QStringLiteral("txt_localizacao"));
    txt_localizacao_->setReadOnly(true);
    auto* cmd_localizar = botao(fra_banco, QStringLiteral("cmd_localizar"), QStringLiteral("localizar"));
    auto* lb = new QHBoxLayout(fra_banco);
    lb->addWidget(new QLabel(QStringLiteral("Localização :"), fra_banco));
    lb->addWidget(txt_localizacao_, 1);
    lb->addWidget(cmd_localizar);
    connect(cmd_localizar, &QPushButton::clicked, this, &QXFManuMenu::localizar);

    chk_compactar_ = marca(fra_manutencao_, QStringLiteral("chk_compactar"),
                           QStringLiteral("Compactar e/ou Reparar Banco de Dados (recomendado)"));
    chk_excluir_cartoes_ = marca(fra_manutencao_, QStringLiteral("chk_excluir_cartoes"),
                                 QStringLiteral("Excluir dados anteriores  a"));
    lab_mes_ = rotulo(fra_manutencao_, QStringLiteral("lab_mes"), f_nome_mes(f_mes_corte(f_hoje())));
    chk_excluir_pos_ =
        marca(fra_manutencao_, QStringLiteral("chk_excluir_pos"),
              QStringLiteral("Excluir dados posteriores ao mês atual  (capturados/gerados incorretamente)"));
    chk_limpar_arquivos_temporarios_ =
        marca(fra_manutencao_, QStringLiteral("chk_limpar_arquivos_temporarios"),
              QStringLiteral("limpar arquivos temporários"));
    chk_limpa_log_ = marca(fra_manutencao_, QStringLiteral("chk_limpa_log"),
                           QStringLiteral("limpar arquivo de log do sistema"));

    auto* g = new QGridLayout(fra_manutencao_);
    g->addWidget(fra_banco, 0, 0, 1, 2);
    g->addWidget(chk_compactar_, 1, 0, 1, 2);
    g->addWidget(chk_excluir_cartoes_, 2, 0);
    g->addWidget(lab_mes_, 2, 1);
    g->addWidget(chk_excluir_pos_, 3, 0, 1, 2);
    g->addWidget(chk_limpar_arquivos_temporarios_, 4, 0, 1, 2);
    g->addWidget(chk_limpa_log_, 5, 0, 1, 2);
    g->setColumnStretch(1, 1);

    cmd_executar_ = botao(this, QStringLiteral("cmd_executar"), QStringLiteral("Executar"));
    connect(cmd_executar_, &QPushButton::clicked, this, &QXFManuMenu::executar);
    ProgressBar1_ = new QProgressBar(this);
    ProgressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1_->setRange(1, 100);
}

void QXFManuMenu::monta_menu() {
    grade_ = new tabulex(this);
    grade_->prepara(LINHAS_MENU, {{QStringLiteral("Menu Principal"), 1500, 2},
                                  {QStringLiteral("Sequencia"), 900, 0, TipoColuna::Numero},
                                  {QStringLiteral("Descrição"), 3000, 50},
                                  {QStringLiteral("Subordinado ao Menu"), 3000, 50},
                                  {QStringLiteral("Ativa"), 900, 0, TipoColuna::Marca}});
    cmd_salvar_ = botao(this, QStringLiteral("cmd_salvar"), QStringLiteral("salvar"));
    connect(cmd_salvar_, &QPushButton::clicked, this, &QXFManuMenu::salvar);
}

void QXFManuMenu::carrega_menu() {
    QVector<LinhaTbMenu> linhas;
    const QString erro = f_le_tb_menu(linhas);
    if (!erro.isEmpty()) {
        msg_erro_banco(windowTitle(), erro);
        return;
    }
    grade_->set_redraw(false);
    grade_->limpa();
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
}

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
    aguarde_fim();
    if (!g_sair_botao) fecha_tela(this);
    return true;
}

void QXFManuMenu::localizar() {
    const QString pasta = QFileInfo(g_ender_nome_db).absolutePath();
    const QString escolhido = dialogo().arquivo_abrir(
        QStringLiteral("Quantara"), pasta, QStringLiteral("Aplicativo do Microsoft Access (*.mdb)"));
    // Um nome que ainda é padrão ("*.mdb", "*.*") não é escolha.
    if (escolhido.trimmed().isEmpty() || escolhido.contains('*')) return;
    txt_localizacao_->setText(escolhido);
    const QString erro = troca_base(escolhido);
    if (!erro.isEmpty()) {
        QString numero, descricao;
        separa_erro(erro, numero, descricao);
        msg_info("Não foi possível gravar o arquivo " + g_arquivo_ini + ": " + descricao);
    }
}

void QXFManuMenu::executar() {
    ProgressBar1_->setRange(10, 100);
    ProgressBar1_->setValue(10);
    ProgressBar1_->show();
    const bool compactar = chk_compactar_->isChecked();
    if (compactar) {
        dialogo().texto_status(1, QStringLiteral("Aguarde! Campactação e Reparação em execução..."));
        const ResultadoCompactacao r = compacta_base([this](int v) { ProgressBar1_->setValue(v); });
        dialogo().texto_status(1, QString());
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
            const int empresa = g_empresa.toInt();
            QString erro;
            if (chk_excluir_cartoes_->isChecked())
                erro = exclui_dados_antigos(empresa, f_data_corte_antigo(f_hoje()));
            if (erro.isEmpty() && chk_excluir_pos_->isChecked())
                erro = exclui_dados_futuros(empresa, f_data_corte_futuro(f_hoje()));
            if (!erro.isEmpty()) {
                termina_com_falha(erro, compactar);
                return;
            }
        }
    }
    if (chk_limpa_log_->isChecked()) {
        const QString erro = limpa_log(empresa_definida() ? g_empresa : QString());
        if (!erro.isEmpty()) {
            termina_com_falha(erro, compactar);
            return;
        }
    }
    ProgressBar1_->setValue(90);
    QCoreApplication::processEvents();
    ProgressBar1_->setValue(95);
    QCoreApplication::processEvents();
    ProgressBar1_->setValue(100);
    ProgressBar1_->hide();
    // Base aberta: o início volta ao login em vez do modo de manutenção.
    if (g_conectado == QLatin1String("sim")) g_opcao_menu.clear();
    roda_inicio();
    for (QCheckBox* c : {chk_compactar_, chk_excluir_cartoes_, chk_excluir_pos_,
                         chk_limpar_arquivos_temporarios_, chk_limpa_log_})
        c->setChecked(false);
    fecha_tela(this);
}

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

void QXFManuMenu::roda_inicio() {
    ultimo_inicio_ = inicia_sistema();
    inicio_refeito_ = true;
    txt_localizacao_->setText(f_mascara_senha(g_ender_nome_db));
    Q_EMIT sistema_iniciado(static_cast<int>(ultimo_inicio_));
}
