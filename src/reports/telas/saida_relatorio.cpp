#include "reports/telas/saida_relatorio.h"

#include "base/globais.h"
#include "reports/telas/QXRPrintClip.h"
#include "reports/telas/desenho_pagina.h"
#include "reports/layout_relatorio.h"
#include "base/progresso.h"
#include "reports/relatorio_html.h"
#include "base/dialogo.h"
#include "ui/navegador.h"
#include "ui/impressora.h"

#include <QPrinter>
#include <memory>

namespace {
FonteRelatorio fonte_do_relatorio(const QString& nome) {
    FonteRelatorio padrao;
    padrao.tamanho = 8.25;
    return le_fonte_relatorio(nome, padrao);
}
} // namespace

QXRPrintClip* executa_relatorio(DefinicaoRelatorio d, RecordSet linhas, DestinoRelatorio destino,
                                QWidget* pai) {
    if (linhas.record_count() == 0) {
        msg_info(QString::fromUtf8(SEM_DADOS));
        return nullptr;
    }
    const int total = linhas.record_count();
    if (destino == DestinoRelatorio::Impressora && !f_tem_impressora()) {
        msg_info(QStringLiteral("Não existe impressoras definidas"));
        destino = DestinoRelatorio::Video;
    }
    const QString nome = d.nome;
    const FonteRelatorio fonte = fonte_do_relatorio(nome);
    switch (destino) {
    case DestinoRelatorio::Video: {
        auto motor = std::make_shared<MotorRelatorio>(std::move(d), std::move(linhas), SaidaRelatorio::Video);
        auto* janela = new QXRPrintClip(
            nome, [motor](QString& p) { return motor->proxima_pagina(p); }, pai);
        janela->setAttribute(Qt::WA_DeleteOnClose);
        janela->mostra_pagina(0);
        progresso_fim();
        janela->resize(qMin(1340, qMax(800, janela->sizeHint().width())), 700);
        janela->show();
        janela->setFocus();
        return janela;
    }
    case DestinoRelatorio::Impressora: {
        aguarde_inicio();
        auto imp = inicia_impressao(total, false, !d.retrato, QString());
        MotorRelatorio m(std::move(d), std::move(linhas), SaidaRelatorio::Impressora);
        if (imp)
            imprime_paginas(
                *imp, [&](PaginaTexto& p) { return m.proxima_pagina(p); }, fonte, f_empresa_relatorio());
        progresso_fim();
        aguarde_fim(QStringLiteral("Concluído"));
        return nullptr;
    }
    case DestinoRelatorio::Pdf: {
        const QString caminho = dialogo().arquivo_salvar(
            QStringLiteral("Salvar PDF"), sessao().pasta_programa + nome + QStringLiteral(".pdf"),
            QStringLiteral("Documento PDF (*.pdf)"));
        if (caminho.isEmpty()) return nullptr;
        aguarde_inicio();
        progresso_inicio(total + 1);
        const bool paisagem = !d.retrato;
        MotorRelatorio m(std::move(d), std::move(linhas), SaidaRelatorio::Impressora);
        const QString e = grava_paginas_pdf(
            caminho, paisagem, [&](PaginaTexto& p) { return m.proxima_pagina(p); }, fonte,
            f_empresa_relatorio());
        progresso_fim();
        aguarde_fim(QStringLiteral("Concluído"));
        if (e.isEmpty())
            abre_arquivo_gravado(caminho);
        else if (e != QLatin1String("tamanho"))
            msg_info(e);
        return nullptr;
    }
    case DestinoRelatorio::Html: {
        if (d.arquivo_html.isEmpty()) d.arquivo_html = QStringLiteral("arq.htm");
        const QString caminho = sessao().pasta_programa + d.arquivo_html;
        aguarde_inicio();
        MotorRelatorio m(std::move(d), std::move(linhas), SaidaRelatorio::Html);
        const QString e = grava_relatorio_html(m, caminho, fonte, f_nome_empresa());
        aguarde_fim(QStringLiteral("Concluído"));
        if (!e.isEmpty()) {
            msg_info(e);
            return nullptr;
        }
        msg_info(QStringLiteral("Foi gerado o arquivo ") + caminho + QStringLiteral(" !!"));
        return nullptr;
    }
    }
    return nullptr;
}
