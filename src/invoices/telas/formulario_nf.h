#pragma once
// Desenho das imagens das notas fiscais em twips (ui/twips.h): o mesmo desenho serve à tela, à
// impressora e ao PDF, com os dispositivos de ui/impressora.
#include <QFont>
#include <QLine>
#include <QPageSize>
#include <QRect>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>

class QPagedPaintDevice;
class QPainter;

struct TextoTwips {
    QString texto;
    QRect caixa;              // twips
    int alinhamento = 0x0081; // Qt::AlignLeft | Qt::AlignVCenter
    QFont fonte;
};

struct DesenhoTwips {
    QVector<TextoTwips> textos;
    QVector<QRect> caixas;
    QVector<QLine> linhas;
};

// Fonte em twips: nome e tamanho em pontos (1 ponto = 20 twips).
QFont f_fonte_twips(const QString& nome, double pontos, bool negrito = false);
// Desenha num pintor já em twips.
void desenha_twips(QPainter& p, const DesenhoTwips& d);
// Uma página: o dispositivo passa a twips e o desenho vai deslocado pelas margens (twips).
bool imprime_pagina_twips(QPagedPaintDevice& dispositivo, const DesenhoTwips& d, int margem_esq = 0,
                          int margem_sup = 0);

// Saída das impressões de notas: a impressora do programa ou, nos testes, um PDF.
// tipo: "nf" (impressora de notas) ou "" (impressora comum).
using SaidaImpressaoNf =
    std::function<std::unique_ptr<QPagedPaintDevice>(const QString& tipo, const QPageSize&)>;
void instala_saida_impressao_nf(SaidaImpressaoNf saida);
std::unique_ptr<QPagedPaintDevice> f_saida_impressao_nf(const QString& tipo, const QPageSize& papel);
// PDF em twips (para a saída dos testes e para gravar a nota em arquivo).
std::unique_ptr<QPagedPaintDevice> f_pdf_nf(const QString& caminho, const QPageSize& papel);
