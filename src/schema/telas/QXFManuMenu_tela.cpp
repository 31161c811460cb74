// "Manutenção do Menu do Sistema": montagem do quadro de manutenção e da grade do menu;
// ligações e ações em QXFManuMenu.cpp.
#include "schema/telas/QXFManuMenu.h"

#include "base/globais.h"
#include "base/relogio.h"
#include "db/conexao.h"
#include "schema/manutencao.h"
#include "ui/kit_tela.h"
#include "ui/tabulex.h"
#include "ui/twips.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int LINHAS_MENU = 100;

int twips(const QWidget* w, int t, bool horizontal = true) {
    return int(f_twips_disp(t, horizontal ? w->logicalDpiX() : w->logicalDpiY()));
}

} // namespace

void QXFManuMenu::monta() {
    setObjectName(QStringLiteral("QXFManuMenu"));
    setWindowTitle(QStringLiteral("Manutenção do Menu do Sistema"));
    auto* v = new QVBoxLayout(this);
    monta_manutencao();
    monta_menu();
    v->addWidget(fra_manutencao_);
    v->addWidget(grade_, 1);
    auto* rodape = new QHBoxLayout;
    QXManual_ = botao(this, QStringLiteral("QXManual"), QStringLiteral("?"));
    QXManual_->setMaximumWidth(32);
    rodape->addWidget(QXManual_);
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
    if (manutencao_)
        resize(twips(this, 8400), twips(this, 4500, false));
    else
        resize(twips(this, 9600), twips(this, 6000, false));
}

void QXFManuMenu::monta_manutencao() {
    fra_manutencao_ =
        quadro(this, QStringLiteral("fra_manutencao"), QStringLiteral("Manutenção do banco de dados"));

    auto* fra_banco = quadro(fra_manutencao_, QStringLiteral("fra_banco"), QStringLiteral("Banco de dados"));
    txt_localizacao_ = nomeia(new QLineEdit(f_mascara_senha(sessao().ender_nome_db), fra_banco),
                              QStringLiteral("txt_localizacao"));
    txt_localizacao_->setReadOnly(true);
    cmd_localizar_ = botao(fra_banco, QStringLiteral("cmd_localizar"), QStringLiteral("localizar"));
    auto* lb = new QHBoxLayout(fra_banco);
    lb->addWidget(new QLabel(QStringLiteral("Localização :"), fra_banco));
    lb->addWidget(txt_localizacao_, 1);
    lb->addWidget(cmd_localizar_);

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
    ProgressBar1_ = nomeia(new QProgressBar(this), QStringLiteral("ProgressBar1"));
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
}
