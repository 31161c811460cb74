// Cadastro de Nota Fiscal de serviço: montagem da tela e o desenho fixo do formulário.
#include "invoices/telas/FINNotatpa.h"

#include "invoices/telas/imagem_nota.h"
#include "ui/kit_tela.h"
#include "ui/twips.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// Size of the form image in twips; at 1440 twips per inch the width of 12045 is about 8.4 inches.
constexpr int LARGURA_IMAGEM = 12045, ALTURA_IMAGEM = 10200;
// Top of each of the seven item rows; steps are 405 or 390 twips, and the last row (9300 plus 255
// high) ends at 9555, inside the body box that ends at 9645.
constexpr int TOPOS_CORPO[7] = {6900, 7305, 7710, 8100, 8505, 8910, 9300};
} // namespace

// Textos, caixas e linhas fixos do formulário (não vão para a impressão).
DesenhoTwips FINNotatpa::fixos() const {
    const std::array<QString, 3>& emitente = emitente_;
    DesenhoTwips d;
    const QFont rotulo = f_fonte_twips(QStringLiteral("Arial"), 8.25);
    // Each text is 240 twips tall, left and vertically centred; a default QFont argument means the
    // 8.25 Arial label font, so passing QFont() explicitly also gets that font.
    auto t = [&](const QString& texto, int x, int y, int w, const QFont& f = QFont()) {
        d.textos << TextoTwips{texto, QRect(x, y, w, 240), Qt::AlignLeft | Qt::AlignVCenter,
                               f == QFont() ? rotulo : f};
    };
    t(QStringLiteral("Nota Fiscal de Serviços"), 8160, 150, 3600,
      f_fonte_twips(QStringLiteral("Arial"), 12, true));
    t(QStringLiteral("Nº"), 10100, 540, 300);
    t(QStringLiteral("Nat. Da Operação:"), 6240, 2370, 1900);
    t(QStringLiteral("Prestação de Serviço de "), 6240, 2700, 1900);
    t(QStringLiteral("Data da Emissão da Nota:"), 6240, 3030, 1900);
    t(QStringLiteral("USUÁRIO FINAL  OU  DESTINATÁRIO"), 120, 3480, 5000,
      f_fonte_twips(QStringLiteral("Century Gothic"), 8.25, true));
    t(QStringLiteral("Nome:"), 120, 3780, 1400);
    t(QStringLiteral("Endereço:"), 120, 4230, 1400);
    t(QStringLiteral("Número"), 6780, 4230, 800);
    t(QStringLiteral("CEP"), 9100, 4230, 600);
    t(QStringLiteral("Município:"), 120, 4680, 1400);
    t(QStringLiteral("Estado"), 6900, 4680, 700);
    t(QStringLiteral("Inscr. No C.N.P.J./C.P.F:"), 120, 5130, 2200);
    t(QStringLiteral("Inscr.Est."), 6780, 5130, 850);
    t(QStringLiteral("CCM:"), 120, 5580, 1300);
    t(QStringLiteral("Cond. Pagamento"), 6240, 5580, 1400);
    t(QStringLiteral("Local de Cobrança:"), 120, 6030, 1750);
    t(QStringLiteral("QUANT."), 135, 6420, 650);
    t(QStringLiteral("UNID."), 975, 6420, 650);
    t(QStringLiteral("Descrição dos Serviços"), 4000, 6420, 3000);
    t(QStringLiteral("PREÇOS"), 9900, 6360, 1200);
    t(QStringLiteral("Unitario"), 9135, 6600, 975);
    t(QStringLiteral("Total"), 10395, 6600, 1440);
    t(QStringLiteral("VALOR TOTAL DA NOTA  R$"), 7000, 9780, 3200);
    // Cabeçalho do emitente: dados da empresa em uso.
    t(emitente[0], 240, 300, 7500, f_fonte_twips(QStringLiteral("Arial"), 15.75, true));
    // The second and third company lines sit at 900 and 1200, below the 15.75 bold name drawn at
    // 300.
    t(emitente[1], 240, 900, 7500);
    t(emitente[2], 240, 1200, 7500);
    // Header box from y 60 to 3375 and body box from 3420 to 9645; both end at x 12000, inside the
    // 12045 image width.
    d.caixas << QRect(45, 60, 11955, 3315) << QRect(45, 3420, 11955, 6225);
    // Separates the column headings (6360 to 6840) from the item rows that start at 6900.
    d.linhas << QLine(45, 6330, 12000, 6330);
    // Column dividers run down to 9645, the bottom of the body box; each falls between
    // neighbouring cells, e.g. quantity ends at 720 and unit starts at 975 around the line at 825.
    for (int x : {825, 1695, 8955, 10245})
        d.linhas << QLine(x, 6330, x, 9645);
    return d;
}

void FINNotatpa::monta() {
    setObjectName(QStringLiteral("FINNotatpa"));
    setWindowTitle(QStringLiteral("Cadastro de Nota Fiscal"));
    // Height is capped at 700 pixels whatever 12720 twips converts to; the scroll area below takes
    // up the rest of the image.
    resize(f_twips_px(12300), std::min(f_twips_px(12720), 700));
    setFont(QFont(QStringLiteral("Arial"), 8));

    // Quadro "Carregar Nota Fiscal".
    auto* fra_carregar = quadro(this, QStringLiteral("fra_carregar"), QStringLiteral("Carregar Nota Fiscal"));
    // Labels go in column 0 and each row of controls in column 1; row 4, the button bar, spans
    // both columns.
    auto* g = new QGridLayout(fra_carregar);
    txt_nota_ = caixa_texto(this, QStringLiteral("txt_nota"), 10);
    cmd_cons_nota_ = botao(this, QStringLiteral("cmd_cons_nota"), QStringLiteral("S"));
    cmd_volta_ = botao(this, QStringLiteral("cmd_volta"), QStringLiteral("<"));
    cmd_vai_ = botao(this, QStringLiteral("cmd_vai"), QStringLiteral(">"));
    cmd_carregar_ = botao(this, QStringLiteral("cmd_carregar"), QStringLiteral("carregar"));
    auto* numero = new QHBoxLayout;
    numero->addWidget(txt_nota_);
    numero->addWidget(cmd_cons_nota_);
    numero->addWidget(cmd_volta_);
    numero->addWidget(cmd_vai_);
    numero->addWidget(cmd_carregar_);
    g->addWidget(new QLabel(QStringLiteral("Número da Nota :"), this), 0, 0);
    g->addLayout(numero, 0, 1);

    txt_vencimento_ = caixa_texto(this, QStringLiteral("txt_tb06_data_vencimento"), 10);
    cmd_con_lancamento_ = botao(this, QStringLiteral("cmd_con_lancamento"), QStringLiteral("S"));
    cbo_sequencia_ = combo(this, QStringLiteral("cbo_tb06_sequencia"));
    auto* lanc = new QHBoxLayout;
    lanc->addWidget(txt_vencimento_);
    lanc->addWidget(cmd_con_lancamento_);
    lanc->addWidget(new QLabel(QStringLiteral("Sequência:"), this));
    lanc->addWidget(cbo_sequencia_);
    g->addWidget(new QLabel(QStringLiteral("Data vencimento:"), this), 1, 0);
    g->addLayout(lanc, 1, 1);

    txt_conta_ = caixa_texto(this, QStringLiteral("txt_tb03_codigo"), 5);
    // Disabled, so the account code cannot be typed; only the read-only name is shown next to it.
    txt_conta_->setEnabled(false);
    txt_conta_nome_ = caixa_texto(this, QStringLiteral("txt_tb03_nome"));
    txt_conta_nome_->setReadOnly(true);
    cmd_con_conta_ = botao(this, QStringLiteral("cmd_con_conta"), QStringLiteral("S"));
    auto* conta = new QHBoxLayout;
    conta->addWidget(txt_conta_);
    conta->addWidget(txt_conta_nome_);
    conta->addWidget(cmd_con_conta_);
    g->addWidget(new QLabel(QStringLiteral("Código da Conta:"), this), 2, 0);
    g->addLayout(conta, 2, 1);

    txt_data_nova_ = caixa_texto(this, QStringLiteral("txt_data_nova_nf"), 10);
    cbo_tipo_contrato_ = combo(this, QStringLiteral("cbo_tb03_tipo_contrato"));
    auto* comp = new QHBoxLayout;
    comp->addWidget(txt_data_nova_);
    txt_data_nova_->setToolTip(QStringLiteral(
        "data de emissão das notas novas: a data da nota tem de ser igual a esta para gravar"));
    comp->addWidget(new QLabel(QStringLiteral("(confirme aqui a data de emissão da nota)"), this));
    comp->addWidget(new QLabel(QStringLiteral("Tipo do Contrato da Conta:"), this));
    comp->addWidget(cbo_tipo_contrato_, 1);
    g->addWidget(new QLabel(QStringLiteral("Dt. Emissão novas NF´s:"), this), 3, 0);
    g->addLayout(comp, 3, 1);

    cmd_obs_ = botao(this, QStringLiteral("cmd_obs"), QStringLiteral("OBS da NF"));
    cmd_status_ = botao(this, QStringLiteral("cmd_status"), QStringLiteral("Status da NF"));
    cmd_imprimir_ = botao(this, QStringLiteral("cmd_imprimir"), QStringLiteral("Imprimir NF"));
    cmd_textos_ = botao(this, QStringLiteral("cmd_textos"), QStringLiteral("Textos da NF"),
                        QStringLiteral("textos fixos das notas novas desta empresa"));
    cmd_emitir_nfse_ = botao(this, QStringLiteral("cmd_emitir_nfse"), QStringLiteral("Emitir NFS-e"),
                             QStringLiteral("envia a nota ao sistema nacional da NFS-e"));
    cmd_cancelar_nfse_ = botao(this, QStringLiteral("cmd_cancelar_nfse"), QStringLiteral("Cancelar NFS-e"));
    cmd_danfse_ = botao(this, QStringLiteral("cmd_danfse"), QStringLiteral("DANFSe"),
                        QStringLiteral("grava o PDF da NFS-e emitida"));
    cmd_salvar_ = botao(this, QStringLiteral("cmd_salvar"), QStringLiteral("Salvar"));
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(cmd_obs_);
    botoes->addWidget(cmd_status_);
    botoes->addWidget(cmd_imprimir_);
    botoes->addWidget(cmd_textos_);
    botoes->addWidget(cmd_emitir_nfse_);
    botoes->addWidget(cmd_cancelar_nfse_);
    botoes->addWidget(cmd_danfse_);
    botoes->addStretch();
    botoes->addWidget(cmd_salvar_);
    // The stretch pushes Salvar to the right end of the button bar.
    g->addLayout(botoes, 4, 0, 1, 2);
    lab_status_ = rotulo(this, QStringLiteral("lab_status"));
    lab_status_->setFont(QFont(QStringLiteral("Courier New"), 8));
    lab_nfse_ = rotulo(this, QStringLiteral("lab_nfse"));

    // Painéis de situação e de mensagem da conta.
    fra_status_ = quadro(this, QStringLiteral("fra_status_nf"), QStringLiteral("Status da Nota Fiscal"));
    // The status, message and texts panels each start hidden and hold their own Salvar and Voltar
    // buttons.
    auto* ls = new QHBoxLayout(fra_status_);
    const QString nomes_status[3] = {QStringLiteral("1 - Normal (não impressa)"),
                                     QStringLiteral("2 - Normal (já impressa)"),
                                     QStringLiteral("3 - Cancelada")};
    for (int i = 0; i < 3; ++i) {
        // Object names run opt_status_nf1 to opt_status_nf3, matching the number at the start of
        // each label.
        opt_status_[i] = opcao(fra_status_, QStringLiteral("opt_status_nf%1").arg(i + 1), nomes_status[i]);
        ls->addWidget(opt_status_[i]);
    }
    cmd_status_salvar_ = botao(fra_status_, QStringLiteral("cmd_status_salvar"), QStringLiteral("Salvar"));
    cmd_status_voltar_ = botao(fra_status_, QStringLiteral("cmd_status_voltar"), QStringLiteral("Voltar"));
    ls->addWidget(cmd_status_salvar_);
    ls->addWidget(cmd_status_voltar_);
    fra_status_->hide();

    fra_obs_ = quadro(this, QStringLiteral("Frame1_2"),
                      QStringLiteral("Mensagem do corpo da Nota Fiscal (para todas as NF desse cliente)"));
    auto* lo = new QGridLayout(fra_obs_);
    const QString rotulos_obs[4] = {
        QStringLiteral("Condição de Pagamento :"), QStringLiteral("1a.OBS da Nota Fiscal :"),
        QStringLiteral("2a.OBS da Nota Fiscal :"), QStringLiteral("3a.OBS da Nota Fiscal :")};
    const QString nomes_obs[4] = {QStringLiteral("txt_cond_pagamento"), QStringLiteral("txt_1obs_nota"),
                                  QStringLiteral("txt_2obs_nota"), QStringLiteral("txt_3obs_nota")};
    // Four 60-character boxes, one per row, with the panel buttons in row 4.
    for (int i = 0; i < 4; ++i) {
        txt_obs_[i] = caixa_texto(fra_obs_, nomes_obs[i], 60);
        lo->addWidget(new QLabel(rotulos_obs[i], fra_obs_), i, 0);
        lo->addWidget(txt_obs_[i], i, 1);
    }
    cmd_obs_salvar_ = botao(fra_obs_, QStringLiteral("cmd_obs_salvar"), QStringLiteral("Salvar"));
    cmd_obs_voltar_ = botao(fra_obs_, QStringLiteral("cmd_obs_voltar"), QStringLiteral("Voltar"));
    lo->addWidget(cmd_obs_salvar_, 4, 0);
    lo->addWidget(cmd_obs_voltar_, 4, 1, Qt::AlignLeft);
    fra_obs_->hide();

    fra_textos_ = quadro(this, QStringLiteral("fra_textos_nf"),
                         QStringLiteral("Textos fixos das notas novas (desta empresa)"));
    auto* lt = new QGridLayout(fra_textos_);
    const QString rotulos_textos[4] = {
        QStringLiteral("Nat. Da Operação :"), QStringLiteral("Prestação de Serviço de :"),
        QStringLiteral("1a.linha da descrição :"), QStringLiteral("2a.linha da descrição :")};
    const QString nomes_textos[4] = {QStringLiteral("txt_texto_natureza"),
                                     QStringLiteral("txt_texto_servico"), QStringLiteral("txt_texto_linha1"),
                                     QStringLiteral("txt_texto_linha2")};
    // The two description lines get 50 characters, the same length as the description cells of the
    // item rows.
    const int tamanhos_textos[4] = {30, 30, 50, 50};
    for (int i = 0; i < 4; ++i) {
        txt_textos_[i] = caixa_texto(fra_textos_, nomes_textos[i], tamanhos_textos[i]);
        lt->addWidget(new QLabel(rotulos_textos[i], fra_textos_), i, 0);
        lt->addWidget(txt_textos_[i], i, 1);
    }
    cmd_textos_salvar_ = botao(fra_textos_, QStringLiteral("cmd_textos_salvar"), QStringLiteral("Salvar"));
    cmd_textos_voltar_ = botao(fra_textos_, QStringLiteral("cmd_textos_voltar"), QStringLiteral("Voltar"));
    lt->addWidget(cmd_textos_salvar_, 4, 0);
    lt->addWidget(cmd_textos_voltar_, 4, 1, Qt::AlignLeft);
    fra_textos_->hide();

    // Imagem da nota.
    auto* imagem = nomeia(new ImagemNota(
                              LARGURA_IMAGEM, ALTURA_IMAGEM, [this] { return fixos(); }, this),
                          QStringLiteral("fra_nota"));
    // The image gets fixos() through the lambda, so emitente_ is read each time the image asks for
    // the fixed drawing, not once here.
    fra_nota_ = imagem;
    // Every celula call appends to celulas_, so last() is this cell; the note number is drawn bold
    // at 13.5 points instead of the 8.25 default.
    txt_numero_nota_ = celula(imagem, QStringLiteral("txt_numero_nota"), 10440, 510, 1155, 300, false);
    celulas_.last().negrito = true;
    celulas_.last().pontos = 13.5;
    txt_nome_operacao_ = celula(imagem, QStringLiteral("txt_nome_operacao"), 8160, 2370, 1575, 240, false);
    txt_prestacao_ = celula(imagem, QStringLiteral("txt_prestacao_de_servico"), 8160, 2700, 1575, 240, false);
    // Only the date, the payment condition, the item rows and the total are editable; the other
    // cells are read-only.
    txt_data_ = celula(imagem, QStringLiteral("txt_data"), 8160, 3030, 1575, 240, true, Qt::AlignRight, 10);
    txt_cli_nome_ = celula(imagem, QStringLiteral("txt_tb_cliente_nome"), 1560, 3780, 6285, 240, false);
    txt_cli_endereco_ =
        celula(imagem, QStringLiteral("txt_tb_cliente_endereco"), 1545, 4230, 4545, 240, false);
    txt_cli_numero_ = celula(imagem, QStringLiteral("txt_tb_cliente_numero"), 7590, 4230, 1230, 240, false,
                             Qt::AlignHCenter);
    txt_cli_cep_ = celula(imagem, QStringLiteral("txt_tb_cliente_cep"), 9705, 4230, 885, 240, false);
    txt_cli_municipio_ =
        celula(imagem, QStringLiteral("txt_tb_cliente_municipio"), 1545, 4680, 3165, 240, false);
    txt_cli_estado_ = celula(imagem, QStringLiteral("txt_tb_cliente_estado"), 7620, 4680, 360, 240, false);
    txt_cli_cnpj_ = celula(imagem, QStringLiteral("txt_tb_cliente_cnpj"), 2355, 5130, 2325, 240, false);
    txt_cli_inscricao_ =
        celula(imagem, QStringLiteral("txt_tb_cliente_inscricao"), 7635, 5130, 1575, 240, false);
    txt_ccm_ = celula(imagem, QStringLiteral("txt_ccm"), 1470, 5580, 3195, 240, false);
    txt_condicao_ = celula(imagem, QStringLiteral("txt_tb10_condicao_pag"), 7650, 5580, 2985, 240, true,
                           Qt::AlignLeft, 30);
    txt_local_ = celula(imagem, QStringLiteral("txt_local_cobranca"), 1890, 6030, 6015, 240, false);
    // One row per entry of TOPOS_CORPO, with names suffixed by the row, e.g. row 2 gives
    // "txt_qtd_2" at y 7710.
    for (int r = 0; r < 7; ++r) {
        const int y = TOPOS_CORPO[r];
        const QString s = QStringLiteral("_%1").arg(r);
        txt_qtd_[r] = celula(imagem, "txt_qtd" + s, 135, y, 585, 255, true, Qt::AlignLeft, 10);
        txt_unid_[r] =
            celula(imagem, "txt_unid" + s, r == 4 ? 990 : 975, y, 615, 255, true, Qt::AlignLeft, 10);
        txt_descricao_[r] = celula(imagem, "txt_descricao" + s, 1815, y, 7005, 255, true, Qt::AlignLeft, 50);
        txt_unitario_[r] = celula(imagem, "txt_unitario" + s, 9135, y, 975, 255, true, Qt::AlignLeft, 10);
        txt_total_[r] = celula(imagem, "txt_total" + s, 10395, y, 1440, 255, true, Qt::AlignRight, 10);
    }
    // The note total sits on the same line as the "VALOR TOTAL DA NOTA" label, at 9780, below the
    // body box.
    txt_total_nota_ = celula(imagem, QStringLiteral("txt_tb10_valor_totalc"), 10395, 9780, 1425, 255, true,
                             Qt::AlignRight, 10);
    // Botão escondido da imagem: escolhe a conta.
    // Escondido: sem texto e sem borda, sobre o rótulo "Nome:".
    cmd_seleciona_ =
        botao(imagem, QStringLiteral("cmd_seleciona"), QString(), QStringLiteral("Seleciona um código"));
    // Placed over the "Nome:" label at the same twips rectangle; it is not added to celulas_, so
    // it does not appear in the cell drawing.
    cmd_seleciona_->setGeometry(f_twips_px(120), f_twips_px(3780), f_twips_px(300), f_twips_px(240));
    cmd_seleciona_->setFlat(true);
    // Flat with a transparent, borderless style, so nothing is visible while the button still
    // takes clicks.
    cmd_seleciona_->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));

    // setWidget makes the scroll area the parent of the image.
    auto* rolagem = nomeia(new QScrollArea(this), QStringLiteral("rolagem_nota"));
    rolagem->setWidget(fra_nota_);
    rolagem->setBackgroundRole(QPalette::Base);

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(fra_carregar);
    principal->addWidget(lab_status_);
    principal->addWidget(lab_nfse_);
    principal->addWidget(fra_status_);
    principal->addWidget(fra_obs_);
    principal->addWidget(fra_textos_);
    // Stretch factor 1 gives the image all the height left over by the controls and panels.
    principal->addWidget(rolagem, 1);
}

// Builds one borderless, transparent cell on the image and records it in celulas_ with its twips
// rectangle, so drawing and printing can use twips rather than pixels; negrito and pontos keep
// their defaults unless the caller changes celulas_.last().
QLineEdit* FINNotatpa::celula(QWidget* imagem, const QString& nome, int x, int y, int w, int h, bool editavel,
                              Qt::Alignment alinhamento, int tamanho) {
    auto* c = caixa_texto(imagem, nome, tamanho);
    c->setFrame(false);
    c->setAlignment(alinhamento | Qt::AlignVCenter);
    c->setReadOnly(!editavel);
    // std::max keeps every cell at least 16 pixels tall, whatever f_twips_px returns for h.
    c->setGeometry(f_twips_px(x), f_twips_px(y), f_twips_px(w), std::max(f_twips_px(h), 16));
    c->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    // The stored alignment lacks the AlignVCenter that the widget itself receives.
    celulas_ << Celula{c, QRect(x, y, w, h), alinhamento};
    return c;
}
