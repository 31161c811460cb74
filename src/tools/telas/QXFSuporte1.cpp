// Imprimir Manual: ligações e ações; a montagem fica em QXFSuporte1_tela.cpp.
#include "tools/telas/QXFSuporte1.h"

#include "base/globais.h"
#include "base/pasta_ajuda.h"
#include "ui/navegador.h"
#include "ui/kit_tela.h"
#include "tools/manual.h"
#include "base/dialogo.h"
#include "ui/impressora.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTextDocument>
#include <QUrl>

QXFSuporte1::QXFSuporte1(QWidget* pai) : TelaBase(pai) {
    monta();
    liga();
}

void QXFSuporte1::liga() {
    connect(chk_todos_, &QCheckBox::clicked, this, [this] { seleciona_todos(); });
    connect(cmd_imprimir_, &QPushButton::clicked, this, [this] { imprimir(); });
    connect(cmd_cancelar_, &QPushButton::clicked, this, [this] { cancelado_ = true; });
    connect(cmd_montar_, &QPushButton::clicked, this, [this] { montar(); });
}

void QXFSuporte1::seleciona_todos() {
    if (lis_opcoes_->count() == 0) return;
    const Qt::CheckState novo =
        lis_opcoes_->item(0)->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked;
    for (int i = 0; i < lis_opcoes_->count(); ++i)
        lis_opcoes_->item(i)->setCheckState(novo);
    chk_todos_->setChecked(false);
}

namespace {
QVector<PaginaManual> marcadas(QListWidget* lista) {
    QVector<PaginaManual> r;
    for (int i = 0; i < lista->count(); ++i) {
        const QListWidgetItem* it = lista->item(i);
        if (it->checkState() != Qt::Checked) continue;
        const QString e = it->data(Qt::UserRole).toString();
        r.push_back({it->text(), e.mid(e.lastIndexOf(QLatin1Char('|')) + 1)});
    }
    return r;
}
} // namespace

void QXFSuporte1::imprimir() {
    cancelado_ = false;
    const QVector<PaginaManual> paginas = marcadas(lis_opcoes_);
    if (paginas.isEmpty()) {
        dialogo().texto_status(0, QStringLiteral("Nada foi selecionado"));
        return;
    }
    for (const PaginaManual& p : paginas) {
        dialogo().texto_status(0, "Aguarde...iniciando  opção " + p.rotulo);
        QApplication::processEvents();
        if (cancelado_) {
            msg_info(QStringLiteral("Impressão Cancelada!"));
            return;
        }
    }
    // Uma folha nova por opção, com as fotos das telas, num trabalho de impressão só.
    const ResultadoManual m =
        monta_manual(f_pasta_ajuda(), paginas, true, false, true, QStringLiteral("arq_manual_impressao.htm"));
    if (m.arquivo.isEmpty() || m.incluidas.isEmpty()) {
        msg_info("Atenção! O item do manual:" + m.faltou +
                 " não foi encontrado. Clique em OK para continuar");
        return;
    }
    QString pdf;
    if (!f_tem_impressora_usuario()) {
        // Sem impressora na máquina: o manual vai para um PDF.
        pdf = dialogo().arquivo_salvar(QStringLiteral("Salvar o manual em PDF"),
                                       sessao().pasta_programa + "manual.pdf", QStringLiteral("PDF (*.pdf)"));
        if (pdf.isEmpty()) return;
    }
    QFile f(m.arquivo);
    f.open(QIODevice::ReadOnly);
    QTextDocument doc;
    doc.setBaseUrl(QUrl::fromLocalFile(f_pasta_ajuda()));
    doc.setHtml(QString::fromUtf8(f.readAll()));
    f.close();
    QFile::remove(m.arquivo);
    aguarde_inicio();
    // O PDF aparece inteiro ou não aparece (base/arquivo_saida.h).
    const QString e = imprime_texto(doc, QStringLiteral("Manual QUANTARA"), pdf);
    aguarde_fim(QString());
    if (!e.isEmpty()) {
        msg_caixa(QStringLiteral("O manual não foi gravado: ") + e, windowTitle(), Icone::Erro);
        return;
    }
    if (!m.faltou.isEmpty())
        msg_info("Atenção! O item do manual:" + m.faltou +
                 " não foi encontrado. Clique em OK para continuar");
    dialogo().texto_status(0, QStringLiteral("Terminou ok!"));
}

void QXFSuporte1::montar() {
    const QVector<PaginaManual> paginas = marcadas(lis_opcoes_);
    for (const PaginaManual& p : paginas)
        dialogo().texto_status(0, "Aguarde...formatando  opção " + p.rotulo);
    const ResultadoManual m = monta_manual(f_pasta_ajuda(), paginas, chk_telas_->isChecked());
    dialogo().texto_status(0, QStringLiteral("Aguarde...exibindo... "));
    if (!m.faltou.isEmpty())
        msg_info("Atenção! O item do manual:" + m.faltou +
                 " não foi encontrado. Clique em OK para continuar");
    if (m.arquivo.isEmpty()) {
        msg_caixa("Não foi possível gravar " + f_pasta_ajuda() + "arq_manual.htm", windowTitle(),
                  Icone::Erro);
        return;
    }
    if (!abre_no_navegador(m.arquivo))
        msg_caixa(QStringLiteral("Não foi possível abrir o navegador para mostrar o manual.\n"
                                 "Abra esta página num navegador:\n") +
                      m.arquivo,
                  windowTitle(), Icone::Exclamacao);
}
