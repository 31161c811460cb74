// Exportar/Importar - dados do Cliente: montagem dos controles (sem ligações nem dados).
#include "customers/telas/FINClienteAtualiza.h"

#include "ui/kit_tela.h"
#include "ui/tabulex.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

void FINClienteAtualiza::monta() {
    setObjectName(QStringLiteral("FINClienteAtualiza"));
    setWindowTitle(QStringLiteral("Exportar/Importar - dados do Cliente"));

    auto* fra = new QGroupBox(QStringLiteral("Configurações do Arquivo"), this);
    lab_arq_ = rotulo(fra, QStringLiteral("lab_arq"));
    lab_arqlog_ = rotulo(fra, QStringLiteral("lab_arqlog"));
    auto* procedimento = new QGroupBox(QStringLiteral("Procedimento"), fra);
    opt_exportar_ = opcao(procedimento, QStringLiteral("Option1(0)"), QStringLiteral("Exportar"));
    opt_importar_ = opcao(procedimento, QStringLiteral("Option1(1)"), QStringLiteral("Importar"));
    opt_exportar_->setChecked(true);
    auto* lp = new QHBoxLayout(procedimento);
    lp->addWidget(opt_exportar_);
    lp->addWidget(opt_importar_);
    txt_separador_ = caixa_texto(fra, QStringLiteral("txt_separador"), 1);
    txt_separador_->setText(QStringLiteral(";"));
    txt_separador_->setMaximumWidth(40);
    chk_simulacao_ = marca(fra, QStringLiteral("chk_simulacao"), QStringLiteral("Somente simulação :"));
    chk_simulacao_->setLayoutDirection(Qt::RightToLeft);
    grade_ = new tabulex(fra);
    prepara_grade();

    auto* lf = new QGridLayout(fra);
    lf->addWidget(new QLabel(QStringLiteral("Endereço do Arquivo (exporta/importa) :"), fra), 0, 0);
    lf->addWidget(lab_arq_, 0, 1, 1, 3);
    lf->addWidget(new QLabel(QStringLiteral("Endereço do Arquivo de log . . . . . . . .  :"), fra), 1, 0);
    lf->addWidget(lab_arqlog_, 1, 1, 1, 3);
    lf->addWidget(procedimento, 2, 0);
    auto* sep = new QHBoxLayout;
    sep->addWidget(new QLabel(QStringLiteral("Separador dos Campos :"), fra));
    sep->addWidget(txt_separador_);
    sep->addStretch();
    sep->addWidget(chk_simulacao_);
    lf->addLayout(sep, 2, 1, 1, 3);
    lf->addWidget(grade_, 3, 0, 1, 4);
    auto* obs =
        new QLabel(QStringLiteral("OBS: A sequência é do aqruivo que será exportado/importado, O campo que "
                                  "ficar em branco não será processado."),
                   fra);
    obs->setWordWrap(true);
    lf->addWidget(obs, 4, 0, 1, 4);
    lf->setColumnStretch(1, 1);

    cmd_salvar_ = botao(this, QStringLiteral("cmd_salvar"), QStringLiteral("Executar"));
    auto* baixo = new QHBoxLayout;
    baixo->addStretch();
    baixo->addWidget(cmd_salvar_);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(fra, 1);
    principal->addLayout(baixo);
}

// Campos do arquivo com a posição e o conteúdo fixo padrão; "Atualizar se" sobre as marcas.
void FINClienteAtualiza::prepara_grade() {
    const auto& campos = f_campos_arquivo_cliente();
    grade_->set_remove_com_duplo_clique(false);
    grade_->prepara(campos.size() + 2,
                    {{QStringLiteral("Campos do Cliente"), 2500},
                     {QStringLiteral("Sequência"), 900, 3, TipoColuna::Numero},
                     {QStringLiteral("Conteúdo fixo"), 2050, 60},
                     {QStringLiteral("forem iguais"), 1000, 0, TipoColuna::Marca},
                     {QStringLiteral(" diferente"), 1000, 0, TipoColuna::Marca}},
                    2);
    // Primeira linha de títulos: "Atualizar se" sobre as duas colunas de marca.
    for (int c = COL_CAMPO; c <= COL_FIXO; ++c)
        grade_->define_texto(0, c, grade_->texto(1, c));
    grade_->define_texto(0, COL_IGUAIS, QStringLiteral("Atualizar se"));
    grade_->define_texto(0, COL_DIFERENTE, QStringLiteral("Atualizar se"));
    grade_->set_row(0);
    grade_->set_col(COL_IGUAIS);
    grade_->set_cellconcat(2);
    grade_->set_somente_leitura(COL_CAMPO, true);
    int r = grade_->fixedrows();
    for (const CampoArquivoCliente& c : campos) {
        grade_->define_texto(r, COL_CAMPO, c.legenda);
        grade_->define_texto(r, COL_SEQUENCIA, c.posicao_padrao);
        grade_->define_texto(r, COL_FIXO, c.fixo_padrao);
        ++r;
    }
}
