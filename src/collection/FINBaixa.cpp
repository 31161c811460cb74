#include "collection/FINBaixa.h"

#include "base/globais.h"
#include "base/lembrados.h"
#include "base/relogio.h"
#include "db/parametros.h"
#include "db/rotinas_sql.h"
#include "db/rotinas_texto.h"
#include "ui/ajuda.h"
#include "ui/kit_tela.h"
#include "ui/twips.h"
#include "base/dialogo.h"
#include "ui/tabulex.h"
#include "ui/telas.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {
constexpr int FIXAS = 2;
constexpr int LINHAS_INICIAIS = 14;

enum Coluna { NOSSO, PAGAMENTO, VALOR, SEQ, VENCIMENTO, VALOR_LANC, CONTA, MULTA, OBS, VALOR_PAGO };

QLabel* legenda(QWidget* pai, const QString& nome) {
    auto* l = rotulo(pai, nome);
    l->setFont(QFont(QStringLiteral("Courier New")));
    return l;
}

// Abre a tela registrada na mesma área da janela principal (ou solta, sem ela).
void abre_ao_lado(QWidget* tela_atual, const QString& nome) {
    QWidget* tela = f_cria_tela(nome);
    if (!tela) return;
    auto* sub = qobject_cast<QMdiSubWindow*>(tela_atual->parentWidget());
    if (sub && sub->mdiArea()) {
        QMdiSubWindow* nova = sub->mdiArea()->addSubWindow(tela);
        nova->setAttribute(Qt::WA_DeleteOnClose);
        nova->show();
        sub->mdiArea()->setActiveSubWindow(nova);
    } else {
        tela->setAttribute(Qt::WA_DeleteOnClose);
        tela->show();
    }
}

// Pergunta por cada arquivo a partir de i; devolve o primeiro aceito ou -1.
int pergunta_arquivos(const QStringList& arquivos, int i) {
    for (; i < arquivos.size(); ++i)
        if (msg_pergunta(QStringLiteral("Deseja fazer a baixa do arquivo ") +
                         QDir::toNativeSeparators(arquivos[i]) + QStringLiteral(" ? ")) == Resposta::Sim)
            return i;
    return -1;
}
} // namespace

FINBaixa::FINBaixa(QWidget* pai) : QWidget(pai) {
    liga_ajuda(this, QStringLiteral("QTRAConta Corrente Baixa Automática.htm"));
    setObjectName(QStringLiteral("FINBaixa"));
    setWindowTitle(QStringLiteral("Baixa Automática"));
    // Um pouco mais larga que a original: a coluna do valor pago cabe sem rolar.
    resize(f_twips_px(12900), f_twips_px(5895));

    txt_endereco_ = caixa_texto(this, QStringLiteral("txt_endereco"));
    auto* cmd_localizar = botao(this, QStringLiteral("cmd_localizar"), QStringLiteral("localizar"),
                                QStringLiteral("localizar o arquivo"));
    auto* cmd_consulta = botao(this, QStringLiteral("cmd_consulta"), QStringLiteral("Carregar o arquivo"));
    auto* endereco = new QHBoxLayout;
    endereco->addWidget(new QLabel(QStringLiteral("Endereço do arquivo de Baixa:"), this));
    endereco->addWidget(txt_endereco_, 1);
    endereco->addWidget(cmd_localizar);
    endereco->addWidget(cmd_consulta);

    lab_cab1_ = legenda(this, QStringLiteral("lab_cab1"));
    lab_cab2_ = legenda(this, QStringLiteral("lab_cab2"));
    lab_cab1_->setText(QStringLiteral("   Banco : "));
    lab_cab2_->setText(QStringLiteral("Empresa : "));

    grade_ = new tabulex(this);
    grade_->setObjectName(QStringLiteral("tabulex1"));
    prepara_grade();
    // Tirar uma linha da grade (clique duplo) a deixa fora da baixa.
    connect(grade_, &tabulex::linha_removida, this, [this](int r) {
        const int i = r - FIXAS;
        if (i >= 0 && i < indices_.size()) indices_.remove(i);
    });

    auto* cmd_volta =
        botao(this, QStringLiteral("cmd_volta"), QStringLiteral("< Anterior"), QStringLiteral("anterior"));
    auto* cmd_vai =
        botao(this, QStringLiteral("cmd_vai"), QStringLiteral("Próximo >"), QStringLiteral("próximo"));
    auto* cmd_salvar = botao(this, QStringLiteral("cmd_salvar"), QStringLiteral("executar"),
                             QStringLiteral("dar a baixa dos lançamentos"));
    auto* cmd_sair = botao(this, QStringLiteral("cmd_sair"), QStringLiteral("sair"));
    auto* cmd_remessa = botao(this, QStringLiteral("cmd_remessa"), QStringLiteral("Remessa de Boletos"),
                              QStringLiteral("arquivo de registro dos boletos para o banco"));
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(cmd_volta);
    botoes->addWidget(cmd_vai);
    botoes->addStretch();
    botoes->addWidget(cmd_remessa);
    botoes->addWidget(cmd_salvar);
    botoes->addWidget(cmd_sair);

    auto* principal = new QVBoxLayout(this);
    principal->addLayout(endereco);
    principal->addWidget(lab_cab1_);
    principal->addWidget(lab_cab2_);
    principal->addWidget(grade_, 1);
    principal->addLayout(botoes);

    connect(cmd_localizar, &QPushButton::clicked, this, [this] { localizar(); });
    connect(cmd_consulta, &QPushButton::clicked, this, [this] { carrega(); });
    connect(txt_endereco_, &QLineEdit::returnPressed, this, [this] { carrega(); });
    connect(cmd_volta, &QPushButton::clicked, this, [this] { anda(-1); });
    connect(cmd_vai, &QPushButton::clicked, this, [this] { anda(1); });
    connect(cmd_salvar, &QPushButton::clicked, this, [this] { executar(); });
    connect(cmd_sair, &QPushButton::clicked, this, [this] { fecha_tela(this); });
    connect(cmd_remessa, &QPushButton::clicked, this,
            [this] { abre_ao_lado(this, QStringLiteral("FINRemessa")); });
    auto* salvar = new QShortcut(QKeySequence::Save, this);
    connect(salvar, &QShortcut::activated, this, [this] { executar(); });

    um_parm_tela(QStringLiteral("r"));
    txt_endereco_->setText(f_lembrado(lembrado::BAIXA_ENDERECO));
}

void FINBaixa::prepara_grade() {
    grade_->prepara(LINHAS_INICIAIS,
                    {{QStringLiteral("Nosso Númerox"), 1752},
                     {QStringLiteral("Pagamento"), 1002},
                     {QStringLiteral("Valor"), 825},
                     {QStringLiteral("Seq."), 600},
                     {QStringLiteral("Vencimento"), 1250},
                     {QStringLiteral("Valor"), 800},
                     {QStringLiteral("Conta"), 1900},
                     {QStringLiteral("Multa"), 800},
                     {QStringLiteral("Observação"), 1980},
                     {QStringLiteral("Vlr.Pago"), 825}},
                    FIXAS);
    const Qt::Alignment centro = Qt::AlignCenter, direita = Qt::AlignRight | Qt::AlignVCenter;
    for (int c : {PAGAMENTO, VALOR, VENCIMENTO, VALOR_LANC, VALOR_PAGO})
        grade_->set_alinhamento(c, centro);
    for (int c : {SEQ, CONTA, OBS})
        grade_->set_alinhamento(c, direita);
    for (int c = NOSSO; c <= VALOR_PAGO; ++c)
        grade_->set_somente_leitura(c, true);
    grade_->define_texto(0, NOSSO, QStringLiteral("Arquivo de Baixa"));
    grade_->set_row(0);
    grade_->set_col(NOSSO);
    grade_->set_cellconcat(3);
    grade_->define_texto(0, SEQ, QStringLiteral("Sistema Quantara"));
    grade_->set_col(SEQ);
    grade_->set_cellconcat(5);
    grade_->set_row(FIXAS);
    grade_->set_col(0);
}

void FINBaixa::carrega() {
    const QString caminho = txt_endereco_->text().trimmed();
    if (caminho.isEmpty() || !QFileInfo(caminho).isFile()) {
        msg_info(QStringLiteral(" Atenção! não encontrado o arquivo de baixa!"));
        return;
    }
    aguarde_inicio();
    carga_ = carrega_baixa(QFileInfo(caminho).absoluteFilePath());
    carregado_ = true;
    const CabecalhoRetorno& c = carga_.retorno.cabecalho;
    lab_cab1_->setText(c.banco.isEmpty() ? QStringLiteral("   Banco : ") : f_cabecalho_banco(c));
    lab_cab2_->setText(c.banco.isEmpty() ? QStringLiteral("Empresa : ") : f_cabecalho_empresa(c));
    preenche_grade();
    aguarde_fim();
    const RetornoCnab400& r = carga_.retorno;
    if (r.fora_de_sequencia)
        msg_caixa(QStringLiteral(" Atenção! arquivo do banco esta fora de sequência") +
                      QStringLiteral("\r\n\r\n") + r.erro,
                  windowTitle(), Icone::Erro);
    else if (!r.valido())
        msg_caixa(QStringLiteral("Arquivo de retorno com erro: nenhum lançamento será baixado.\r\n\r\n") +
                      r.erro,
                  windowTitle(), Icone::Erro);
    else if (!carga_.erro_banco.isEmpty())
        mostra_erro_banco(this, carga_.erro_banco);
}

void FINBaixa::preenche_grade() {
    grade_->set_redraw(false);
    grade_->limpa();
    grade_->set_rows(std::max<int>(LINHAS_INICIAIS, carga_.linhas.size() + FIXAS + 1));
    indices_.clear();
    int r = FIXAS;
    for (int i = 0; i < carga_.linhas.size(); ++i, ++r) {
        const LinhaBaixa& l = carga_.linhas[i];
        const DetalheRetorno& d = l.detalhe;
        indices_ << i;
        grade_->define_texto(r, NOSSO, d.nosso_numero);
        grade_->define_texto(r, PAGAMENTO, f_data_curta(d.data_ocorrencia));
        grade_->define_texto(r, VALOR, f_formata_valor(d.valor_titulo));
        grade_->define_texto(r, VALOR_PAGO, f_formata_valor(d.valor_pago));
        if (l.tem_boleto) {
            grade_->define_texto(r, SEQ, QString::number(l.sequencia));
            grade_->define_texto(r, VENCIMENTO, f_formata_data(l.vencimento));
            grade_->define_texto(r, CONTA, QString::number(l.conta) + "-" + l.conta_nome);
        }
        if (l.tem_lancamento) grade_->define_texto(r, VALOR_LANC, f_formata_valor(l.valor_lancamento));
        grade_->define_texto(r, OBS, l.observacao);
    }
    grade_->set_redraw(true);
}

void FINBaixa::executar() {
    if (!carregado_) {
        msg_info(QStringLiteral(" Atenção! não encontrado o arquivo de baixa!"));
        return;
    }
    g_tab_tamanho(POSICOES_TELA);
    lembra(lembrado::BAIXA_ENDERECO, txt_endereco_->text());
    g_retorno = QStringLiteral(",15,");
    um_parm_tela(QStringLiteral("w"));
    if (!carga_.ok()) {
        msg_caixa(QStringLiteral("Arquivo de retorno com erro: nenhum lançamento será baixado.\r\n\r\n") +
                      (carga_.erro_banco.isEmpty() ? carga_.retorno.erro : carga_.erro_banco),
                  windowTitle(), Icone::Erro);
        return;
    }
    // A baixa vale para as linhas que ficaram na grade.
    CargaBaixa grade = carga_;
    grade.linhas.clear();
    for (int i : indices_)
        grade.linhas << carga_.linhas[i];
    aguarde_inicio();
    const ResultadoBaixa r = executa_baixa(grade, f_agora());
    aguarde_fim();
    if (!r.erro.isEmpty() || !r.erro_mover.isEmpty())
        msg_caixa(f_texto_fim_baixa(r), windowTitle(), Icone::Erro);
    else
        msg_info(f_texto_fim_baixa(r));
    carregado_ = false;
    if (em_varredura_) {
        varredura(arquivos_varredura_, proximo_varredura_);
        return;
    }
    if (!g_sair_botao) fecha_tela(this);
}

void FINBaixa::varredura(const QStringList& arquivos, int proximo, bool aceito) {
    em_varredura_ = true;
    arquivos_varredura_ = arquivos;
    const int i = aceito ? proximo : pergunta_arquivos(arquivos, proximo);
    if (i < 0) {
        em_varredura_ = false;
        fecha_tela(this);
        return;
    }
    proximo_varredura_ = i + 1;
    txt_endereco_->setText(QDir::toNativeSeparators(arquivos[i]));
    carrega();
}

void FINBaixa::localizar() {
    QString pasta = QFileInfo(txt_endereco_->text()).absolutePath();
    if (txt_endereco_->text().trimmed().isEmpty() || !QFileInfo(pasta).isDir()) pasta = f_pasta_retornos();
    const QString escolhido = dialogo().arquivo_abrir(
        windowTitle(), pasta,
        QStringLiteral("Arquivos de retorno (*.ret *.RET *.Ret);;Todos os arquivos (*)"));
    if (escolhido.isEmpty() || !QFileInfo(escolhido).isFile()) return;
    txt_endereco_->setText(QDir::toNativeSeparators(escolhido));
    carrega();
}

void FINBaixa::anda(int sentido) {
    const QStringList arquivos = f_arquivos_retorno(f_pasta_retornos());
    if (arquivos.isEmpty()) {
        msg_info(QStringLiteral("Não encontrado nenhum arquivo!"));
        return;
    }
    const QString atual = QFileInfo(QDir::fromNativeSeparators(txt_endereco_->text().trimmed())).fileName();
    int i = -1;
    for (int k = 0; k < arquivos.size(); ++k)
        if (QFileInfo(arquivos[k]).fileName() == atual) i = k;
    const int alvo = i < 0 ? -1 : i + sentido;
    if (alvo < 0 || alvo >= arquivos.size()) {
        msg_info(sentido > 0 ? QStringLiteral("Não existe próximo arquivo!")
                             : QStringLiteral("Não existe arquivo anterior !"));
        return;
    }
    txt_endereco_->setText(QDir::toNativeSeparators(arquivos[alvo]));
    carrega();
}

void FINBaixa::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        fecha_tela(this);
        return;
    }
    QWidget::keyPressEvent(e);
}

void oferta_retornos_login(const AbreTelaOferta& abre) {
    const QStringList arquivos = f_arquivos_retorno(f_pasta_retornos());
    const int i = pergunta_arquivos(arquivos, 0);
    if (i < 0 || !abre) return;
    auto* tela = qobject_cast<FINBaixa*>(abre(QStringLiteral("FINBaixa")));
    if (!tela) return;
    // Esse já foi aceito: a tela o carrega sem perguntar de novo.
    tela->varredura(arquivos, i, true);
}
