// Baixa Automática: ligações, abertura e ações; a montagem fica em FINBaixa_tela.cpp.
#include "collection/telas/FINBaixa.h"

#include "base/globais.h"
#include "base/lembrados.h"
#include "base/relogio.h"
#include "db/parametros.h"
#include "db/rotinas_sql.h"
#include "base/rotinas_texto.h"
#include "ui/ajuda.h"
#include "ui/area_tela.h"
#include "ui/kit_tela.h"
#include "base/dialogo.h"
#include "ui/tabulex.h"
#include "ui/telas.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

namespace {
// Abre a tela registrada na mesma área da janela principal (ou solta, sem ela).
void abre_ao_lado(QWidget* tela_atual, const QString& nome) {
    // f_cria_tela builds the screen from its registered name; a null result means no screen by
    // that name exists, and nothing opens.
    QWidget* tela = f_cria_tela(nome);
    if (!tela) return;
    // A screen shown inside the main window sits in a QMdiSubWindow, which is its parent widget.
    // Any other parent takes the free-window branch.
    auto* sub = qobject_cast<QMdiSubWindow*>(tela_atual->parentWidget());
    if (sub && sub->mdiArea()) {
        // The new screen gets its own subwindow in the same area. It opens at the current screen's
        // position, is deleted when closed, is fitted to the area by encaixa_na_area and is made
        // active so it takes the focus.
        QMdiSubWindow* nova = sub->mdiArea()->addSubWindow(tela);
        nova->setAttribute(Qt::WA_DeleteOnClose);
        nova->adjustSize();
        nova->move(sub->pos());
        nova->show();
        encaixa_na_area(tela);
        sub->mdiArea()->setActiveSubWindow(nova);
    } else {
        // With no MDI area, the screen opens as a top-level window that is also deleted when
        // closed.
        tela->setAttribute(Qt::WA_DeleteOnClose);
        tela->show();
    }
}

// Pergunta por cada arquivo a partir de i; devolve o primeiro aceito ou -1.
int pergunta_arquivos(const QStringList& arquivos, int i) {
    // Each file gets its own question. "Não" moves on to the next file and the first "Sim" stops
    // the loop. For example, with 3 files and i = 1, only files 1 and 2 are asked about, and
    // refusing both gives -1.
    for (; i < arquivos.size(); ++i)
        if (msg_pergunta(QStringLiteral("Deseja fazer a baixa do arquivo ") +
                         QDir::toNativeSeparators(arquivos[i]) + QStringLiteral(" ? ")) == Resposta::Sim)
            return i;
    return -1;
}
} // namespace

// monta must run before liga: liga connects the widgets that monta creates.
FINBaixa::FINBaixa(QWidget* pai) : TelaBase(pai) {
    liga_ajuda(this, QStringLiteral("QTRAConta Corrente Baixa Automática.htm"));
    monta();
    liga();

    // Abertura: o endereço do último arquivo baixado.
    const Lembrados lembrados = Lembrados::le();
    // The remembered path is only filled in, not loaded. The grid stays empty until "Carregar o
    // arquivo", Enter, the arrows or a varredura call carrega.
    txt_endereco_->setText(lembrados.valor(lembrado::BAIXA_ENDERECO));
}

void FINBaixa::liga() {
    // Tirar uma linha da grade (clique duplo) a deixa fora da baixa.
    connect(grade_, &tabulex::linha_removida, this, [this](int r) {
        // Grid row r matches position r - FIXAS in indices_. Removing that entry shifts the later
        // ones down, just as the grid's rows shift. With FIXAS = 2, removing grid row 3 drops
        // indices_[1]. Title rows and blank rows past the data fail the range check and change
        // nothing.
        const int i = r - FIXAS;
        if (i >= 0 && i < indices_.size()) indices_.remove(i);
    });
    connect(cmd_localizar_, &QPushButton::clicked, this, [this] { localizar(); });
    connect(cmd_consulta_, &QPushButton::clicked, this, [this] { carrega(); });
    connect(txt_endereco_, &QLineEdit::returnPressed, this, [this] { carrega(); });
    // The arrows move through the return files of the returns folder, not through the grid.
    connect(cmd_volta_, &QPushButton::clicked, this, [this] { anda(-1); });
    connect(cmd_vai_, &QPushButton::clicked, this, [this] { anda(1); });
    connect(cmd_salvar_, &QPushButton::clicked, this, [this] { executar(); });
    connect(cmd_sair_, &QPushButton::clicked, this, [this] { fecha_tela(this); });
    connect(cmd_remessa_, &QPushButton::clicked, this,
            [this] { abre_ao_lado(this, QStringLiteral("FINRemessa")); });
}

void FINBaixa::carrega() {
    // An empty or missing path stops here, and the previous load with its grid stays as it was.
    const QString caminho = txt_endereco_->text().trimmed();
    if (caminho.isEmpty() || !QFileInfo(caminho).isFile()) {
        msg_info(QStringLiteral(" Atenção! não encontrado o arquivo de baixa!"));
        return;
    }
    aguarde_inicio();
    // carregado_ becomes true even when the file has errors. executar checks carga_.ok() on its
    // own before doing any baixa.
    carga_ = carrega_baixa(QFileInfo(caminho).absoluteFilePath());
    carregado_ = true;
    const CabecalhoRetorno& c = carga_.retorno.cabecalho;
    // A header without a bank puts back the blank headings that monta set.
    lab_cab1_->setText(c.banco.isEmpty() ? QStringLiteral("   Banco : ") : f_cabecalho_banco(c));
    lab_cab2_->setText(c.banco.isEmpty() ? QStringLiteral("Empresa : ") : f_cabecalho_empresa(c));
    preenche_grade();
    aguarde_fim();
    const RetornoCnab400& r = carga_.retorno;
    // Only one warning is shown, in this priority: out of sequence, then an invalid file, then the
    // database error. The message comes after aguarde_fim so the wait indicator is already gone.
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
    // Redraw stays off while the cells are filled and is turned back on at the end.
    grade_->set_redraw(false);
    grade_->limpa();
    // The grid keeps at least LINHAS_INICIAIS rows, otherwise it has the lines plus the title rows
    // plus one blank row. For example, 20 lines give max(14, 20 + 2 + 1) = 23 rows.
    grade_->set_rows(std::max<int>(LINHAS_INICIAIS, carga_.linhas.size() + FIXAS + 1));
    // indices_ is rebuilt one to one, so grid row FIXAS + i matches line i of carga_ until the
    // user removes rows.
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
        // A record with no matching boleto leaves SEQ, VENCIMENTO and CONTA blank. One with no
        // lançamento leaves VALOR_LANC blank.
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
    // carregado_ is cleared after each execution, so a second "executar" without loading again
    // only shows this warning.
    if (!carregado_) {
        msg_info(QStringLiteral(" Atenção! não encontrado o arquivo de baixa!"));
        return;
    }
    // The path is remembered before the validity check, so even a file with errors becomes the
    // next opening's address.
    lembra({{lembrado::BAIXA_ENDERECO, txt_endereco_->text()}});
    if (!carga_.ok()) {
        // The database error takes precedence over the file's own error in the message.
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
    // Both the baixa error and the file-move error give the same summary text, shown with the
    // error icon.
    if (!r.erro.isEmpty() || !r.erro_mover.isEmpty())
        msg_caixa(f_texto_fim_baixa(r), windowTitle(), Icone::Erro);
    else
        msg_info(f_texto_fim_baixa(r));
    carregado_ = false;
    // During a varredura the screen stays open and asks about the next file instead of closing.
    if (em_varredura_) {
        varredura(arquivos_varredura_, proximo_varredura_);
        return;
    }
    // When g_sair_botao is false the screen closes after the baixa.
    if (!g_sair_botao) fecha_tela(this);
}

void FINBaixa::varredura(const QStringList& arquivos, int proximo, bool aceito) {
    em_varredura_ = true;
    arquivos_varredura_ = arquivos;
    // With aceito the file at proximo loads with no question. Otherwise the questions start at
    // proximo, and refusing every file closes the screen.
    const int i = aceito ? proximo : pergunta_arquivos(arquivos, proximo);
    if (i < 0) {
        em_varredura_ = false;
        fecha_tela(this);
        return;
    }
    // The next round of questions starts after the accepted file. If file 1 of 3 is accepted,
    // executar later resumes asking at file 2.
    proximo_varredura_ = i + 1;
    txt_endereco_->setText(QDir::toNativeSeparators(arquivos[i]));
    carrega();
}

void FINBaixa::localizar() {
    QString pasta = QFileInfo(txt_endereco_->text()).absolutePath();
    // An empty address or a folder that no longer exists sends the dialog to the returns folder.
    if (txt_endereco_->text().trimmed().isEmpty() || !QFileInfo(pasta).isDir()) pasta = f_pasta_retornos();
    const QString escolhido = dialogo().arquivo_abrir(
        windowTitle(), pasta,
        QStringLiteral("Arquivos de retorno (*.ret *.RET *.Ret);;Todos os arquivos (*)"));
    // A cancelled dialog leaves the address and the loaded file unchanged.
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
    // The current file is matched by file name only, so the same name from another folder counts
    // as a match. When names repeat, the last match wins.
    const QString atual = QFileInfo(QDir::fromNativeSeparators(txt_endereco_->text().trimmed())).fileName();
    int i = -1;
    for (int k = 0; k < arquivos.size(); ++k)
        if (QFileInfo(arquivos[k]).fileName() == atual) i = k;
    // A current file missing from the list gives -1, which reports that there is no file either
    // way. For example, with 5 files and the current one at index 4, +1 gives 5, which is out of
    // range.
    const int alvo = i < 0 ? -1 : i + sentido;
    if (alvo < 0 || alvo >= arquivos.size()) {
        msg_info(sentido > 0 ? QStringLiteral("Não existe próximo arquivo!")
                             : QStringLiteral("Não existe arquivo anterior !"));
        return;
    }
    txt_endereco_->setText(QDir::toNativeSeparators(arquivos[alvo]));
    carrega();
}

QSize FINBaixa::sizeHint() const {
    return f_tamanho_grade_na_area(this, grade_, QWidget::sizeHint());
}

void oferta_retornos_login(const AbreTelaOferta& abre) {
    const QStringList arquivos = f_arquivos_retorno(f_pasta_retornos());
    const int i = pergunta_arquivos(arquivos, 0);
    if (i < 0 || !abre) return;
    // The opener returns the created widget. If it is not a FINBaixa, the accepted file is
    // dropped.
    auto* tela = qobject_cast<FINBaixa*>(abre(QStringLiteral("FINBaixa")));
    if (!tela) return;
    // Esse já foi aceito: a tela o carrega sem perguntar de novo.
    tela->varredura(arquivos, i, true);
}

bool FINBaixa::tecla_salvar() {
    // Ctrl+S does the same as "executar" and always returns true.
    executar();
    return true;
}
