#include "collection/telas/visualiza_boleto.h"

#include "base/dialogo.h"
#include "collection/telas/boleto_desenho.h"
#include "reports/telas/QXRPrintClip.h"

#include <QPainter>
#include <memory>

namespace {
void pinta_boleto(QPainter& p, const Boleto& b) {
    p.translate(BOLETO_MARGEM_ESQ, 0);
    desenha_boleto(p, b);
}

QXRPrintClip* abre(PaginasPintadas paginas, const QString& titulo) {
    auto* v = new QXRPrintClip(std::move(paginas), titulo);
    v->setAttribute(Qt::WA_DeleteOnClose);
    v->resize(900, 700);
    v->show();
    return v;
}
} // namespace

QString f_nome_pdf_boleto(const Boleto& b) {
    QString d;
    for (const QChar c : b.nosso_numero)
        if (c.isDigit() || c == QLatin1Char('-')) d += c;
    return QStringLiteral("Boleto_") + (d.isEmpty() ? QStringLiteral("novo") : d) + QStringLiteral(".pdf");
}

QXRPrintClip* f_visualiza_boletos(const QList<Boleto>& boletos, const QString& titulo) {
    PaginasPintadas p;
    p.quantidade = boletos.size();
    p.pinta = [boletos](QPainter& pintor, int i) { pinta_boleto(pintor, boletos.value(i)); };
    p.nome_pdf = boletos.size() == 1 ? f_nome_pdf_boleto(boletos.first()) : QStringLiteral("Boletos.pdf");
    return abre(std::move(p), titulo);
}

QXRPrintClip* f_visualiza_boleto_video(const ResultadoBoleto& resultado, const PedidoBoleto& pedido) {
    struct Estado {
        ResultadoBoleto r;
        PedidoBoleto p;
        bool registrado = false;
    };
    auto e = std::make_shared<Estado>();
    e->r = resultado;
    e->p = pedido;
    PaginasPintadas p;
    p.quantidade = 1;
    p.pinta = [e](QPainter& pintor, int) { pinta_boleto(pintor, e->r.boleto); };
    p.nome_pdf = f_nome_pdf_boleto(resultado.boleto);
    // O número mostrado no vídeo não está reservado: a saída reserva o próximo e o registra.
    p.antes_de_emitir = [e]() -> QString {
        if (e->registrado) return {};
        PedidoBoleto impresso = e->p;
        impresso.saida = SaidaBoleto::Impressora;
        const ResultadoBoleto r = f_prepara_boleto(impresso);
        if (!r.erro.isEmpty()) return r.erro;
        e->r = r;
        e->p = impresso;
        return {};
    };
    p.depois_de_emitir = [e](const QString& destino) {
        const QString erro = f_emite_boleto(e->r, e->p, [](const Boleto&) { return QString(); });
        if (!erro.isEmpty()) {
            msg_caixa(QStringLiteral("O boleto saiu, mas não foi registrado: ") + erro,
                      QStringLiteral("Quantara"), Icone::Erro);
            return;
        }
        e->registrado = true;
        dialogo().texto_status(1, QStringLiteral("Boleto ") + e->r.boleto.nosso_numero +
                                      (destino.isEmpty() ? QStringLiteral(" impresso e registrado")
                                                         : QStringLiteral(" salvo em ") + destino +
                                                               QStringLiteral(" e registrado")));
    };
    return abre(std::move(p), QStringLiteral("Boleto ") + resultado.boleto.nosso_numero);
}
