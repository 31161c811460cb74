#pragma once
// Montagem de uma página de texto de página em células posicionadas (twips) e o seu desenho
// num QPainter já em twips: o mesmo desenho serve à tela, à impressora e ao PDF.
#include "reports/pagina_texto.h"
#include "reports/relatorio_html.h"

#include <QColor>
#include <QRectF>
#include <QString>
#include <QVector>
#include <functional>

class QPainter;
class QPagedPaintDevice;

struct CelulaDesenho {
    enum Tipo { Texto, Regra, Faixa, Figura } tipo = Texto;
    QRectF ret;          // twips
    QString texto;       // texto, ou caminho da figura
    int alinhamento = 0; // 0 esquerda, 1 direita, 2 centro
    QColor cor = Qt::black;
    QColor fundo;        // inválida: sem fundo
    double escala = 1.0; // tamanho da fonte em relação à do relatório
    bool negrito = false, italico = false;
    QString dica;
    int linha = -1;  // linha do corpo (índice em PaginaTexto::corpo); -1 fora do corpo
    int coluna = -1; // coluna (a partir de 0) da célula de detalhe
};

struct PaginaDesenhada {
    QVector<CelulaDesenho> celulas;
    double largura = 0, altura = 0; // twips
    bool retrato = true;
    QString titulo;
    QVector<TituloColuna> colunas; // última linha de títulos
    QVector<double> x_colunas;
};

// Monta a página; numero = número impresso em "Pag: ".
PaginaDesenhada f_monta_pagina(const PaginaTexto& pagina, const FonteRelatorio& fonte, int numero,
                               const QString& empresa);
// Desenha com o pintor já em twips, com a página no ponto (x, y) em twips.
void desenha_pagina(QPainter& pintor, const PaginaDesenhada& pagina, const FonteRelatorio& fonte,
                    double x = 0, double y = 0);

// Fonte de páginas de uma execução: dá a próxima página (texto) até false.
using FontePaginas = std::function<bool(QString&)>;
// O mesmo com a página já lida (do motor, sem montar e reler o texto).
using FontePaginasLidas = std::function<bool(PaginaTexto&)>;

// Margem do PDF em volta da página (a impressora tem a sua).
inline constexpr double MARGEM_PDF_TWIPS = 567; // 1 cm
// Imprime todas as páginas no dispositivo (impressora ou PDF), centradas na largura.
// Página mais alta que o papel: a caixa "Atenção! Diminua ..." e para com "tamanho".
// "" em sucesso, senão o motivo.
QString imprime_paginas(QPagedPaintDevice& dispositivo, const FontePaginas& paginas,
                        const FonteRelatorio& fonte, const QString& empresa);
QString imprime_paginas(QPagedPaintDevice& dispositivo, const FontePaginasLidas& paginas,
                        const FonteRelatorio& fonte, const QString& empresa);
// Todas as páginas num PDF gravado por inteiro (base/arquivo_saida.h): o arquivo pedido só
// aparece completo; uma recusa ou falha devolve o motivo e não deixa nada. "" em sucesso.
QString grava_paginas_pdf(const QString& caminho, bool paisagem, const FontePaginas& paginas,
                          const FonteRelatorio& fonte, const QString& empresa);
QString grava_paginas_pdf(const QString& caminho, bool paisagem, const FontePaginasLidas& paginas,
                          const FonteRelatorio& fonte, const QString& empresa);
// Mensagem da página alta demais (alturas em twips).
QString f_msg_pagina_alta(int altura_impressora, int altura_pagina);
