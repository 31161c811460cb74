// Cadastro de Empresa: montagem dos controles (sem ligações nem dados).
#include "ledger/telas/FINContaCadEmpresa.h"

#include "ui/tela_comum.h"
#include "ui/kit_tela.h"
#include "ui/twips.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// Builds the whole screen in three rows: the code row with the lookup and load buttons, a middle
// row with the data frame beside a column holding the logo preview and the branches frame, and the
// delete, save and exit row at the bottom. Only widgets and layouts are created here, and signal
// connections are left to liga().
void FINContaCadEmpresa::monta() {
    setObjectName(QStringLiteral("FINContaCadEmpresa"));
    setWindowTitle(QStringLiteral("Cadastro de Empresa"));
    resize(f_twips_px(8430), f_twips_px(6495));

    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Código da Empresa:"), this));
    txt_codigo_ = caixa_texto(this, QStringLiteral("txt_tb01_codigo"), 5);
    topo->addWidget(txt_codigo_);
    cmd_con_empresa_ = botao(this, QStringLiteral("cmd_con_empresa"), QStringLiteral("S"));
    topo->addWidget(cmd_con_empresa_);
    cmd_carregar_ = botao(this, QStringLiteral("cmd_carregar"), QStringLiteral("carregar"));
    topo->addWidget(cmd_carregar_);
    topo->addStretch();

    // The data frame is kept in a member so it can be enabled and disabled as one unit, as the end
    // of this method does; the NFS-e frame sits inside it and follows it.
    fra_dados_ = monta_dados();

    auto* fra_logo = quadro(this, QStringLiteral("fra_logo"), QStringLiteral("Exemplo logo-tipo"));
    auto* ll = new QVBoxLayout(fra_logo);
    lab_logo_ = rotulo(fra_logo, QStringLiteral("lab_logo"));
    // A fixed square size keeps the side column from resizing whatever picture is later put in the
    // label.
    lab_logo_->setFixedSize(f_twips_px(1500), f_twips_px(1500));
    lab_logo_->setAlignment(Qt::AlignCenter);
    ll->addWidget(lab_logo_);

    auto* lado = new QVBoxLayout;
    lado->addWidget(fra_logo);
    lado->addWidget(monta_filiais());

    auto* meio = new QHBoxLayout;
    // Stretch factor 1 gives the data frame all extra width, while the logo and branches column
    // keeps its natural width.
    meio->addWidget(fra_dados_, 1);
    meio->addLayout(lado);

    auto* baixo = new QHBoxLayout;
    // The three button members must come out of this call set, because they are used a few lines
    // below.
    botoes_gravacao(this, baixo, cmd_excluir_, cmd_salvar_, cmd_sair_);

    auto* principal = new QVBoxLayout(this);
    principal->addLayout(topo);
    principal->addLayout(meio);
    principal->addLayout(baixo);

    // Salvar, excluir e os dados desabilitados até o código passar na verificação.
    cmd_salvar_->setEnabled(false);
    cmd_excluir_->setEnabled(false);
    fra_dados_->setEnabled(false);
}

QGroupBox* FINContaCadEmpresa::monta_dados() {
    auto* fra = quadro(this, QStringLiteral("fra_dados"), QString());
    auto* form = new QGridLayout(fra);
    int linha = 0;
    // par puts the label in column col and the widget in col + 1 of the current row, spanning vao
    // columns. It captures linha by reference, so callers advance it themselves. Two par calls
    // without ++linha share a row: CEP takes columns 0 and 1 and Bairro takes columns 2 and 3.
    auto par = [&](const QString& rotulo, QWidget* w, int col = 0, int vao = 1) {
        form->addWidget(new QLabel(rotulo, fra), linha, col);
        form->addWidget(w, linha, col + 1, 1, vao);
    };
    txt_nome_ = caixa_texto(fra, QStringLiteral("txt_tb01_nome"), 50);
    par(QStringLiteral("Nome :"), txt_nome_, 0, 3);
    ++linha;
    txt_fantasia_ = caixa_texto(fra, QStringLiteral("txt_tb01_fantasia"), 50);
    par(QStringLiteral("Nome Fantasia :"), txt_fantasia_, 0, 3);
    ++linha;
    txt_endereco_ = caixa_texto(fra, QStringLiteral("txt_tb01_endereco"), 60);
    par(QStringLiteral("Endereço :"), txt_endereco_, 0, 3);
    ++linha;
    // CEP, CNPJ e inscrição aparecem com máscara: o tamanho é conferido ao salvar.
    txt_cep_ = caixa_texto(fra, QStringLiteral("txt_tb01_cep"), 30);
    par(QStringLiteral("CEP :"), txt_cep_);
    txt_bairro_ = caixa_texto(fra, QStringLiteral("txt_tb01_bairro"), 60);
    par(QStringLiteral("Bairro :"), txt_bairro_, 2);
    ++linha;
    txt_municipio_ = caixa_texto(fra, QStringLiteral("txt_tb01_municipio"), 30);
    par(QStringLiteral("Município :"), txt_municipio_);
    txt_estado_ = caixa_texto(fra, QStringLiteral("txt_tb01_estado"), 30);
    par(QStringLiteral("Estado :"), txt_estado_, 2);
    ++linha;
    txt_cnpj_ = caixa_texto(fra, QStringLiteral("txt_tb01_cnpj"), 30);
    par(QStringLiteral("CNPJ :"), txt_cnpj_);
    txt_inscricao_ = caixa_texto(fra, QStringLiteral("txt_tb01_inscricao"), 30);
    par(QStringLiteral("Inscrição Estadual :"), txt_inscricao_, 2);
    ++linha;
    txt_homepage_ = caixa_texto(fra, QStringLiteral("txt_tb01_homepage"), 25);
    par(QStringLiteral("Home page :"), txt_homepage_, 0, 3);
    ++linha;
    // Logo-tipo, pano de fundo e navegador: o caminho e o botão que o procura.
    const QStringList rotulos{QStringLiteral("Logo-tipo (opcional) :"), QStringLiteral("Pano de fundo :"),
                              QStringLiteral("Navegador :")};
    const QStringList nomes{QStringLiteral("logo"), QStringLiteral("panofundo"), QStringLiteral("navegador")};
    // Pointers to the three members let one loop create and store all three path fields. Each row
    // holds the label in column 0, the path in columns 1 and 2, and its localizar button in column
    // 3.
    QLineEdit** caminhos[3] = {&txt_logo_, &txt_panofundo_, &txt_navegador_};
    for (int i = 0; i < 3; ++i) {
        *caminhos[i] = caixa_texto(fra, QStringLiteral("txt_tb01_") + nomes[i], 100);
        par(rotulos[i], *caminhos[i], 0, 2);
        // The cmd_localizar_ index follows the order of nomes: 0 logo, 1 panofundo, 2 navegador.
        cmd_localizar_[i] =
            botao(fra, QStringLiteral("cmd_localizar_") + nomes[i], QStringLiteral("localizar"));
        form->addWidget(cmd_localizar_[i], linha, 3);
        ++linha;
    }
    cbo_ativa_ = combo(fra, QStringLiteral("cbo_ativa"));
    cbo_ativa_->addItems({QStringLiteral("sim"), QStringLiteral("nao")});
    par(QStringLiteral("Ativo :"), cbo_ativa_);
    ++linha;
    // The NFS-e frame takes the next row across all four columns, so it is enabled and disabled
    // together with the data frame.
    form->addWidget(monta_nfse(fra), linha, 0, 1, 4);
    return fra;
}

QGroupBox* FINContaCadEmpresa::monta_filiais() {
    // Filiais (tb_empresa tipo 'f'), gravadas na hora, fora do cadastro da empresa.
    auto* fra = quadro(this, QStringLiteral("fra_filiais"), QStringLiteral("Filiais"));
    auto* lf = new QGridLayout(fra);
    lis_filiais_ = nomeia(new QListWidget(fra), QStringLiteral("lis_filiais"));
    lf->addWidget(lis_filiais_, 0, 0, 1, 4);
    lf->addWidget(new QLabel(QStringLiteral("Código :"), fra), 1, 0);
    txt_filial_codigo_ = caixa_texto(fra, QStringLiteral("txt_filial_codigo"), 5);
    lf->addWidget(txt_filial_codigo_, 1, 1);
    lf->addWidget(new QLabel(QStringLiteral("Nome :"), fra), 2, 0);
    txt_filial_nome_ = caixa_texto(fra, QStringLiteral("txt_filial_nome"), 50);
    lf->addWidget(txt_filial_nome_, 2, 1, 1, 3);
    cmd_filial_gravar_ = botao(fra, QStringLiteral("cmd_filial_gravar"), QStringLiteral("gravar filial"));
    cmd_filial_excluir_ = botao(fra, QStringLiteral("cmd_filial_excluir"), QStringLiteral("excluir filial"));
    lf->addWidget(cmd_filial_gravar_, 3, 2);
    lf->addWidget(cmd_filial_excluir_, 3, 3);
    return fra;
}

// The grid holds two label and field pairs per row, at columns 0 and 1 and at columns 2 and 3, on
// rows 0 to 3. The Alíquotas button sits alone at row 4, column 3.
QGroupBox* FINContaCadEmpresa::monta_nfse(QWidget* pai) {
    // Quatro colunas como o quadro dos dados: a tela não cresce para o lado.
    auto* fra = quadro(pai, QStringLiteral("fra_nfse"), QStringLiteral("NFS-e"));
    auto* g = new QGridLayout(fra);
    g->setVerticalSpacing(2);
    auto par = [&](int linha, int col, const QString& rotulo, QWidget* w) {
        g->addWidget(new QLabel(rotulo, fra), linha, col);
        g->addWidget(w, linha, col + 1);
    };
    txt_insc_municipal_ = caixa_texto(fra, QStringLiteral("txt_tb01_insc_municipal"), 15);
    par(0, 0, QStringLiteral("Insc. Municipal :"), txt_insc_municipal_);
    cbo_simples_ = combo(fra, QStringLiteral("cbo_tb01_simples"));
    // The empty first item lets the regime stay unchosen; each other item starts with its number
    // before " - ".
    cbo_simples_->addItems({QString(), QStringLiteral("1 - Não optante"), QStringLiteral("2 - Simples: MEI"),
                            QStringLiteral("3 - Simples: ME/EPP")});
    par(0, 2, QStringLiteral("Regime :"), cbo_simples_);
    cbo_reg_especial_ = combo(fra, QStringLiteral("cbo_tb01_reg_especial"));
    // There is no empty item here, so "0 - Nenhum" is the current item once the list is filled.
    cbo_reg_especial_->addItems({QStringLiteral("0 - Nenhum"), QStringLiteral("1 - Cooperativa"),
                                 QStringLiteral("2 - Estimativa"), QStringLiteral("3 - ME municipal"),
                                 QStringLiteral("4 - Notário"), QStringLiteral("5 - Autônomo"),
                                 QStringLiteral("6 - Soc. profissionais"), QStringLiteral("9 - Outros")});
    par(1, 0, QStringLiteral("Regime especial :"), cbo_reg_especial_);
    txt_codigo_ibge_ = caixa_texto(fra, QStringLiteral("txt_tb01_codigo_ibge"), 7);
    par(1, 2, QStringLiteral("Município IBGE :"), txt_codigo_ibge_);
    txt_ctribnac_ = caixa_texto(fra, QStringLiteral("txt_tb01_ctribnac"), 6);
    par(2, 0, QStringLiteral("Serviço nacional :"), txt_ctribnac_);
    txt_ctribmun_ = caixa_texto(fra, QStringLiteral("txt_tb01_ctribmun"), 3);
    par(2, 2, QStringLiteral("Serviço municipal :"), txt_ctribmun_);
    txt_cnbs_ = caixa_texto(fra, QStringLiteral("txt_tb01_cnbs"), 9);
    par(3, 0, QStringLiteral("NBS :"), txt_cnbs_);
    txt_serie_dps_ = caixa_texto(fra, QStringLiteral("txt_tb01_serie_dps"), 5);
    par(3, 2, QStringLiteral("Série da DPS :"), txt_serie_dps_);
    cmd_aliquotas_nfse_ = botao(fra, QStringLiteral("cmd_aliquotas_nfse"), QStringLiteral("Alíquotas..."));
    g->addWidget(cmd_aliquotas_nfse_, 4, 3);
    return fra;
}
