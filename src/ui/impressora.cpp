#include "ui/impressora.h"

#include "base/globais.h"
#include "db/config_impressao.h"
#include "base/progresso.h"
#include "base/dialogo.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <optional>

namespace {
struct Teste {
    QStringList nomes;
    QString pdf;
};
std::optional<Teste>& teste() {
    static std::optional<Teste> t;
    return t;
}

QPageSize tamanho(Papel p) {
    return QPageSize(p == Papel::Legal ? QPageSize::Legal : QPageSize::A4);
}

int resolucao(const QString& qualidade) {
    switch (f_qualidade_impressao(qualidade)) {
    case -1:
        return 150;
    case -2:
        return 300;
    case -4:
        return 1200;
    default:
        return 600;
    }
}
} // namespace

void f_pintor_twips(QPainter& pintor, const QPaintDevice& d) {
    pintor.scale(d.logicalDpiX() / TWIPS_POR_POLEGADA, d.logicalDpiY() / TWIPS_POR_POLEGADA);
}

double f_largura_pagina_twips(const QPagedPaintDevice& d) {
    return f_disp_twips(d.width(), d.logicalDpiX());
}

double f_altura_pagina_twips(const QPagedPaintDevice& d) {
    return f_disp_twips(d.height(), d.logicalDpiY());
}

QStringList f_impressoras_instaladas() {
    if (teste()) return teste()->nomes;
    return QPrinterInfo::availablePrinterNames();
}

bool f_tem_impressora() {
    return !f_impressoras_instaladas().isEmpty();
}

void instala_impressoras_teste(const QStringList& nomes, const QString& pdf_saida) {
    teste() = Teste{nomes, pdf_saida};
}

void remove_impressoras_teste() {
    teste().reset();
}

std::unique_ptr<QPrinter> f_impressora(const PedidoImpressao& pedido) {
    const QStringList nomes = f_impressoras_instaladas();
    if (nomes.isEmpty()) {
        msg_info(QStringLiteral("Não existe impressoras definidas"));
        return nullptr;
    }
    const ConfigImpressao c = f_config_impressao(pedido.tipo);
    auto imp = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (teste()) {
        imp->setOutputFormat(QPrinter::PdfFormat);
        imp->setOutputFileName(teste()->pdf);
        imp->setPrinterName(QString());
    } else if (nomes.contains(c.impressora)) {
        imp->setPrinterName(c.impressora);
    }
    imp->setResolution(resolucao(c.qualidade));
    const bool orientacao =
        imp->setPageOrientation(pedido.paisagem ? QPageLayout::Landscape : QPageLayout::Portrait);
    const bool papel = imp->setPageSize(tamanho(pedido.papel));
    if (!orientacao || !papel || !imp->isValid()) {
        const QString nome = teste() ? nomes.value(0) : imp->printerName();
        msg_info(QStringLiteral("Por favor, verifique a impressora ") + nome + QLatin1Char('\r') +
                 QStringLiteral(
                     "Acesse a tela de configurações no Menu Cadastro/Configurações e clique em salvar") +
                 QLatin1Char('\r') + QStringLiteral("se o error persistir entre em contato com :") +
                 QLatin1Char('\r') + g_suporte);
        g_msg = QStringLiteral("erro impr");
    }
    imp->setFullPage(true);
    return imp;
}

namespace {
std::unique_ptr<QPdfWriter> prepara_pdf(std::unique_ptr<QPdfWriter> pdf, const PedidoImpressao& pedido) {
    // Uma unidade do PDF por twip: o pintor em twips fica sem escala.
    pdf->setResolution(static_cast<int>(TWIPS_POR_POLEGADA));
    pdf->setPageSize(tamanho(pedido.papel));
    pdf->setPageOrientation(pedido.paisagem ? QPageLayout::Landscape : QPageLayout::Portrait);
    pdf->setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf->setCreator(QStringLiteral("QUANTARA"));
    return pdf;
}
} // namespace

std::unique_ptr<QPdfWriter> f_pdf(const QString& caminho, const PedidoImpressao& pedido) {
    return prepara_pdf(std::make_unique<QPdfWriter>(caminho), pedido);
}

std::unique_ptr<QPdfWriter> f_pdf(QIODevice* dispositivo, const PedidoImpressao& pedido) {
    return prepara_pdf(std::make_unique<QPdfWriter>(dispositivo), pedido);
}

std::unique_ptr<QPrinter> inicia_impressao(int contagem, bool video, bool paisagem, const QString& tipo) {
    progresso_inicio(contagem + 1);
    if (video) return nullptr;
    return f_impressora(PedidoImpressao{tipo, paisagem, Papel::A4});
}
