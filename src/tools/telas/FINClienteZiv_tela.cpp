// Processa Torvik: montagem das linhas de clientes e do quadro de verificação; abertura,
// ligações e ações em FINClienteZiv.cpp.
#include "tools/telas/FINClienteZiv.h"

#include "base/lembrados.h"
#include "db/parametros.h"
#include "ui/kit_tela.h"
#include "ui/tabulex.h"
#include "ui/twips.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Only creates and lays out the controls; l.cliente is left default-constructed here, so the
// client data, the remembered values and the signal connections have to be applied afterwards to
// the entries pushed into linhas_.
void FINClienteZiv::monta() {
    setObjectName(QStringLiteral("FINClienteZiv"));
    setWindowTitle(QStringLiteral("Processa Torvik"));
    resize(f_twips_px(11640), f_twips_px(7365));

    // Grid row 0 holds the headers: "Data processamento:" spans columns 1 and 2, above the start
    // and end date boxes, and the help button sits in column 7, above the "ver digitação web"
    // buttons.
    auto* fra_cima = quadro(this, QStringLiteral("fra_processamento"), QStringLiteral("Processamento"));
    auto* g = new QGridLayout(fra_cima);
    g->addWidget(new QLabel(QStringLiteral("Cliente"), fra_cima), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Data processamento:"), fra_cima), 0, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Status do Processamento "), fra_cima), 0, 3);
    cmd_ajuda_ = botao(fra_cima, QStringLiteral("cmd_ajuda"), QStringLiteral("?"));
    cmd_ajuda_->setFixedWidth(28);
    // NoFocus keeps the help button out of keyboard focus, so tabbing moves from one row's
    // controls to the next without stopping on it.
    cmd_ajuda_->setFocusPolicy(Qt::NoFocus);
    g->addWidget(cmd_ajuda_, 0, 7, Qt::AlignRight);

    // Uma linha por cliente configurado; os dados e os valores lembrados entram na abertura.
    for (int i = 0; i < config_.clientes.size() && lembrado::torvik_cliente(i) < POSICOES_TELA; ++i) {
        // The loop ends at the first index whose remembered position is not below POSICOES_TELA,
        // so clients after that index get no row. Index i in linhas_ therefore always matches
        // index i in config_.clientes.
        Linha l;
        // The index suffix keeps object names unique per row; for example, client 2 gets
        // "chk_cliente2", "txt_dt_inicio2", "lab_status2" and so on.
        const QString n = QString::number(i);
        l.chk_cliente = marca(fra_cima, "chk_cliente" + n);
        l.txt_inicio = caixa_texto(fra_cima, "txt_dt_inicio" + n);
        l.txt_fim = caixa_texto(fra_cima, "txt_dt_fim" + n);
        l.lab_status = rotulo(fra_cima, "lab_status" + n);
        l.chk_verificado = marca(fra_cima, "chk_verificado" + n, QStringLiteral("Verificado"));
        l.chk_email = marca(fra_cima, "chk_email" + n, QStringLiteral("Enviar e-mail"));
        // Both date boxes get the same 10-character limit and the same fixed width, so the start
        // and end columns line up across rows.
        for (QLineEdit* d : {l.txt_inicio, l.txt_fim}) {
            d->setMaxLength(10);
            d->setFixedWidth(f_twips_px(1150));
        }
        l.cmd_ver_inconsistencia =
            botao(fra_cima, "cmd_ver_inconsistencia" + n, QStringLiteral("ver inconsistencias"));
        l.cmd_ver_web = botao(fra_cima, "cmd_ver_web" + n, QStringLiteral("ver digitação web"));
        // Client rows start at grid row 1 because row 0 holds the headers: client 0 goes in row 1
        // and client 3 in row 4.
        const int r = i + 1;
        g->addWidget(l.chk_cliente, r, 0);
        g->addWidget(l.txt_inicio, r, 1);
        g->addWidget(l.txt_fim, r, 2);
        g->addWidget(l.lab_status, r, 3);
        g->addWidget(l.chk_verificado, r, 4);
        g->addWidget(l.chk_email, r, 5);
        g->addWidget(l.cmd_ver_inconsistencia, r, 6);
        g->addWidget(l.cmd_ver_web, r, 7);
        linhas_ << l;
    }
    // Only the status column stretches, so any extra window width goes to lab_status.
    g->setColumnStretch(3, 1);
    cmd_processar_ =
        botao(fra_cima, QStringLiteral("cmd_processar"), QStringLiteral("Processar clientes selecionados"));
    cmd_enviar_ = botao(fra_cima, QStringLiteral("cmd_enviar"), QStringLiteral("Enviar e-mail agora"));
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(cmd_processar_);
    botoes->addWidget(cmd_enviar_);
    botoes->addStretch();
    // The buttons go in the row right after the last client: with 3 clients, linhas_.size() is 3,
    // so the buttons land in row 4 and the note in row 5, each spanning all 8 columns.
    g->addLayout(botoes, static_cast<int>(linhas_.size()) + 1, 0, 1, 8);
    auto* nota = new QLabel(
        QStringLiteral(
            "Processar: roda o Torvik (%1) para cada cliente marcado, no período digitado.\n"
            "Inconsistências: %2<cliente>/arq_inconsist_<cliente>_aamm.txt.  Digitação web: "
            "%3arq_web_torvik_aammdd.txt.\n"
            "Enviar e-mail: manda o fechamento do período aos clientes com \"Enviar e-mail\" marcado.")
            .arg(config_.executavel, config_.pasta_clientes, config_.pasta_web),
        fra_cima);
    nota->setWordWrap(true);
    g->addWidget(nota, static_cast<int>(linhas_.size()) + 2, 0, 1, 8);

    fra_verificar_ =
        quadro(this, QStringLiteral("fra_verificar"), QStringLiteral("Verificar inconsistência"));
    grade_ = nomeia(new tabulex(fra_verificar_), QStringLiteral("tabulex1"));
    QVector<ColunaTabulex> colunas;
    const QStringList titulos{"Seq.",   "Emp.",   "Func",   "Data",   "Hora 1", "Hora 2", "Hora 3", "Hora 4",
                              "Marc.1", "Marc.2", "Marc.3", "Marc.4", "Marc.5", "Marc.6", "Marc.7", "Marc.8"};
    // larguras is read by each title's position, so it must keep exactly one width for each of the
    // 16 titles.
    const int larguras[] = {550, 580, 580, 950, 655, 660, 660, 650, 650, 660, 660, 650, 650, 660, 650, 650};
    for (int c = 0; c < titulos.size(); ++c)
        colunas.push_back({titulos[c], larguras[c]});
    grade_->prepara(100, colunas);
    // Double-click removal is switched off for this grid, so a double click on an inconsistency
    // line does not drop it.
    grade_->set_remove_com_duplo_clique(false);
    chk_fra_verificado_ =
        marca(fra_verificar_, QStringLiteral("chk_fra_verificado"), QStringLiteral("Verificado"));
    chk_fra_email_ = marca(fra_verificar_, QStringLiteral("chk_fra_email"), QStringLiteral("Enviado e-mail"));
    cmd_fechar_ = botao(fra_verificar_, QStringLiteral("cmd_fechar"), QStringLiteral("Fechar"));
    auto* baixo = new QHBoxLayout;
    baixo->addWidget(chk_fra_verificado_);
    baixo->addWidget(chk_fra_email_);
    baixo->addStretch();
    baixo->addWidget(cmd_fechar_);
    auto* lv = new QVBoxLayout(fra_verificar_);
    lv->addWidget(grade_, 1);
    lv->addLayout(baixo);
    // The verification frame starts disabled, and nothing in monta enables it.
    fra_verificar_->setEnabled(false);

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(fra_cima);
    // Only fra_verificar_ gets a stretch factor, so when the window grows the client frame keeps
    // its height and the grid takes the extra space.
    principal->addWidget(fra_verificar_, 1);
}
