/*
 * Draws the button icons with QPainter shapes instead of image files, each on a 64 by 64 grid
 * scaled to the requested side. ListaImagens::figura builds a cache key from key, state and size,
 * draws a hover or pressed halo, calls desenha for the shape and keeps the pixmap. lista_imagens
 * hands out one shared const instance. BotaoFigura is a tool button, caption under icon, that
 * swaps its icon on enter, leave, press and release. define_segunda switches its resting figure to
 * the alternate one, which only "entrar" draws differently.
 */
#include "access/telas/figuras_menu.h"

#include <QEnterEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {
// Todas as figuras são desenhadas num quadro de 64 x 64.
void cadastro(QPainter& p) {
    p.setPen(QPen(QColor(90, 70, 40), 2));
    p.setBrush(QColor(250, 236, 200));
    // A cream card with a blue tab and header band, then three ruled lines at y 30, 38 and 46.
    p.drawRoundedRect(QRectF(10, 14, 44, 40), 4, 4);
    p.setBrush(QColor(40, 100, 180));
    p.drawRoundedRect(QRectF(10, 8, 20, 10), 3, 3);
    p.drawRect(QRectF(10, 14, 44, 8));
    p.setPen(QPen(QColor(120, 110, 90), 2));
    for (int y = 30; y <= 46; y += 8)
        p.drawLine(QPointF(17, y), QPointF(47, y));
}

void configuracoes(QPainter& p) {
    QPainterPath engrenagem;
    const QPointF c(32, 32);
    const int dentes = 8;
    // Sixteen steps of pi/8 (22.5 degrees) alternate radius 26 for a tooth and 19 for a gap. Each
    // step adds both end points, so straight radial edges join the two levels.
    for (int i = 0; i < dentes * 2; ++i) {
        const double a0 = (i * M_PI) / dentes, a1 = ((i + 1) * M_PI) / dentes;
        const double r = i % 2 == 0 ? 26 : 19;
        const QPointF p0 = c + QPointF(r * qCos(a0), r * qSin(a0));
        const QPointF p1 = c + QPointF(r * qCos(a1), r * qSin(a1));
        if (i == 0)
            engrenagem.moveTo(p0);
        else
            engrenagem.lineTo(p0);
        engrenagem.lineTo(p1);
    }
    engrenagem.closeSubpath();
    engrenagem.addEllipse(c, 8, 8);
    // Odd-even fill turns the inner circle of radius 8 into a hole.
    engrenagem.setFillRule(Qt::OddEvenFill);
    p.setPen(QPen(QColor(60, 60, 70), 2));
    p.setBrush(QColor(150, 155, 170));
    p.drawPath(engrenagem);
}

void conta_corrente(QPainter& p) {
    p.setPen(QPen(QColor(30, 100, 40), 2));
    p.setBrush(QColor(150, 210, 140));
    p.drawRoundedRect(QRectF(6, 14, 44, 26), 3, 3);
    p.drawEllipse(QPointF(28, 27), 7, 7);
    p.setPen(QPen(QColor(140, 100, 10), 2));
    p.setBrush(QColor(245, 200, 60));
    // Coins at y 44, 38 and 32, drawn from the bottom up, so each covers the one below; the text
    // goes on the top one.
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QRectF(30, 44 - i * 6, 26, 10));
    QFont f = p.font();
    f.setPixelSize(9);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(30, 32, 26, 10), Qt::AlignCenter, QStringLiteral("R$"));
}

void cliente(QPainter& p) {
    p.setPen(QPen(QColor(30, 60, 120), 2));
    p.setBrush(QColor(90, 140, 210));
    p.drawEllipse(QPointF(32, 20), 11, 11);
    QPainterPath corpo;
    corpo.moveTo(10, 58);
    // The shoulders are one cubic curve from (10, 58) to (54, 58), closed straight along the
    // bottom.
    corpo.cubicTo(10, 36, 54, 36, 54, 58);
    corpo.closeSubpath();
    p.drawPath(corpo);
}

void em_execucao(QPainter& p) {
    for (int i = 0; i < 2; ++i) {
        // Two windows offset by 14; the second is drawn on top with a blue title bar.
        const QRectF r(6 + i * 14, 8 + i * 14, 38, 30);
        p.setPen(QPen(QColor(50, 50, 60), 2));
        p.setBrush(Qt::white);
        p.drawRect(r);
        p.setBrush(i == 0 ? QColor(120, 130, 150) : QColor(40, 100, 180));
        p.drawRect(QRectF(r.left(), r.top(), r.width(), 7));
    }
}

void ajuda(QPainter& p) {
    p.setPen(QPen(QColor(20, 60, 140), 2));
    p.setBrush(QColor(60, 120, 220));
    p.drawEllipse(QPointF(32, 32), 26, 26);
    QFont f = p.font();
    f.setPixelSize(36);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(6, 6, 52, 52), Qt::AlignCenter, QStringLiteral("?"));
}

void sair(QPainter& p) {
    p.setPen(QPen(QColor(80, 50, 20), 2));
    p.setBrush(QColor(170, 110, 60));
    p.drawRect(QRectF(10, 6, 26, 52));
    p.setBrush(QColor(240, 220, 120));
    p.drawEllipse(QPointF(30, 34), 2.5, 2.5);
    p.setPen(QPen(QColor(200, 40, 30), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Three strokes from one tip at (56, 32) form the arrow leaving the door.
    p.drawLine(QPointF(34, 32), QPointF(56, 32));
    p.drawLine(QPointF(48, 24), QPointF(56, 32));
    p.drawLine(QPointF(48, 40), QPointF(56, 32));
}

void salvar(QPainter& p) {
    p.setPen(QPen(QColor(20, 30, 70), 2));
    p.setBrush(QColor(50, 80, 160));
    QPainterPath disco;
    // A square with its top-right corner cut from (48, 8) to (56, 16).
    disco.moveTo(8, 8);
    disco.lineTo(48, 8);
    disco.lineTo(56, 16);
    disco.lineTo(56, 56);
    disco.lineTo(8, 56);
    disco.closeSubpath();
    p.drawPath(disco);
    p.setBrush(QColor(200, 205, 215));
    p.drawRect(QRectF(18, 8, 26, 16));
    p.setBrush(QColor(50, 80, 160));
    p.drawRect(QRectF(34, 11, 6, 10));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(14, 32, 36, 24));
}

void excluir(QPainter& p) {
    p.setPen(QPen(QColor(130, 20, 20), 2));
    p.setBrush(QColor(215, 50, 45));
    p.drawEllipse(QPointF(32, 32), 26, 26);
    // A thick white cross with round caps over the red disc.
    p.setPen(QPen(Qt::white, 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(21, 21), QPointF(43, 43));
    p.drawLine(QPointF(43, 21), QPointF(21, 43));
}

void entrar(QPainter& p, bool segunda) {
    p.setPen(QPen(QColor(20, 100, 40), 2));
    // The second figure is a lighter green, plus a yellow ring of radius 29 just outside the
    // disc's 26.
    p.setBrush(segunda ? QColor(60, 210, 90) : QColor(40, 150, 70));
    p.drawEllipse(QPointF(32, 32), 26, 26);
    p.setPen(QPen(Qt::white, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath marca;
    marca.moveTo(19, 33);
    marca.lineTo(28, 42);
    marca.lineTo(46, 22);
    p.setBrush(Qt::NoBrush);
    p.drawPath(marca);
    if (segunda) {
        p.setPen(QPen(QColor(255, 220, 40), 3));
        p.drawEllipse(QPointF(32, 32), 29, 29);
    }
}

void desenha(QPainter& p, const QString& chave, bool segunda) {
    // An unknown key draws nothing, leaving a transparent icon, or only the halo.
    if (chave == QLatin1String("cadastro"))
        cadastro(p);
    else if (chave == QLatin1String("configuracoes"))
        configuracoes(p);
    else if (chave == QLatin1String("conta_corrente"))
        conta_corrente(p);
    else if (chave == QLatin1String("cliente"))
        cliente(p);
    else if (chave == QLatin1String("em_execucao"))
        em_execucao(p);
    else if (chave == QLatin1String("ajuda"))
        ajuda(p);
    else if (chave == QLatin1String("sair"))
        sair(p);
    else if (chave == QLatin1String("salvar"))
        salvar(p);
    else if (chave == QLatin1String("excluir"))
        excluir(p);
    else if (chave == QLatin1String("entrar"))
        entrar(p, segunda);
}
} // namespace

QStringList ListaImagens::chaves() {
    // The keys desenha knows, in display order.
    return {QStringLiteral("cadastro"), QStringLiteral("configuracoes"), QStringLiteral("conta_corrente"),
            QStringLiteral("cliente"),  QStringLiteral("em_execucao"),   QStringLiteral("ajuda"),
            QStringLiteral("sair"),     QStringLiteral("salvar"),        QStringLiteral("excluir"),
            QStringLiteral("entrar")};
}

QPixmap ListaImagens::figura(const QString& chave, EstadoFigura estado, int lado) const {
    // Each key, state and side has its own entry, such as "entrar/<state>/32"; nothing here
    // removes entries.
    const QString id = chave + '/' + QString::number(static_cast<int>(estado)) + '/' + QString::number(lado);
    if (const auto it = cache_.constFind(id); it != cache_.constEnd()) return *it;
    QPixmap px(lado, lado);
    // A transparent fill, so only the drawn parts show.
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // At side 32 the factor is 0.5, so the disc of radius 26 becomes 13 px.
    p.scale(lado / 64.0, lado / 64.0);
    if (estado == EstadoFigura::EmCima || estado == EstadoFigura::Click) {
        // Mouse em cima: um halo claro; apertado: o halo mais escuro e a figura afundada.
        p.setPen(Qt::NoPen);
        p.setBrush(estado == EstadoFigura::EmCima ? QColor(255, 255, 255, 150) : QColor(0, 0, 0, 45));
        p.drawRoundedRect(QRectF(1, 1, 62, 62), 12, 12);
        // Pressing shifts the shape by 2 grid units, which is 1 px at side 32.
        if (estado == EstadoFigura::Click) p.translate(2, 2);
    }
    // Only the Segunda state asks for the alternate shape; hover and press draw the ordinary one.
    desenha(p, chave, estado == EstadoFigura::Segunda);
    // The painter is ended before the pixmap is stored and returned.
    p.end();
    cache_.insert(id, px);
    return px;
}

const ListaImagens& lista_imagens() {
    // A function-local static, built on the first call and shared from then on.
    static const ListaImagens l;
    return l;
}

BotaoFigura::BotaoFigura(const QString& chave, const QString& legenda, QWidget* pai, int lado)
    : QToolButton(pai), chave_(chave), lado_(lado) {
    setText(legenda);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setAutoRaise(true);
    setIconSize(QSize(lado, lado));
    setCursor(Qt::PointingHandCursor);
    aplica(EstadoFigura::Normal);
}

void BotaoFigura::aplica(EstadoFigura e) {
    estado_ = e;
    EstadoFigura figura = e;
    // At rest the button shows Segunda while the flag is set; hover and press still use the
    // ordinary figure.
    if (e == EstadoFigura::Normal && segunda_) figura = EstadoFigura::Segunda;
    setIcon(QIcon(lista_imagens().figura(chave_, figura, lado_)));
}

void BotaoFigura::define_segunda(bool sim) {
    segunda_ = sim;
    // Applies the resting figure at once, even while the mouse is over the button.
    aplica(EstadoFigura::Normal);
}

void BotaoFigura::restaura() {
    aplica(EstadoFigura::Normal);
}

void BotaoFigura::enterEvent(QEnterEvent* e) {
    aplica(EstadoFigura::EmCima);
    QToolButton::enterEvent(e);
}

void BotaoFigura::leaveEvent(QEvent* e) {
    aplica(EstadoFigura::Normal);
    QToolButton::leaveEvent(e);
}

void BotaoFigura::mousePressEvent(QMouseEvent* e) {
    aplica(EstadoFigura::Click);
    QToolButton::mousePressEvent(e);
}

void BotaoFigura::mouseReleaseEvent(QMouseEvent* e) {
    // After release it shows the hover figure if the mouse is still over the button, otherwise the
    // resting one.
    aplica(underMouse() ? EstadoFigura::EmCima : EstadoFigura::Normal);
    QToolButton::mouseReleaseEvent(e);
}
