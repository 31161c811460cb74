#include "base/andamento.h"

namespace {
struct Estado {
    GanchoAndamento gancho;
    bool visivel = false;
    int total = 1;
    int passo = 0;
    QString texto;
};

Estado& estado() {
    static Estado e;
    return e;
}
} // namespace

void andamento_inicio(int total, const QString& texto) {
    Estado& e = estado();
    if (e.visivel) return;
    e.visivel = true;
    e.total = total < 1 ? 1 : total;
    e.passo = 0;
    e.texto = texto.isEmpty() ? QStringLiteral("Processando...") : "Executando " + texto + "...";
    if (e.gancho.inicio) e.gancho.inicio(e.total, e.texto);
}

void andamento_passo(int n) {
    Estado& e = estado();
    e.passo = n;
    if (e.gancho.passo) e.gancho.passo(n);
}

void andamento_fim() {
    Estado& e = estado();
    e.passo = e.total;
    if (e.gancho.fim) e.gancho.fim();
    e.visivel = false;
    e.passo = 0;
}

void instala_andamento(GanchoAndamento gancho) {
    estado().gancho = std::move(gancho);
}
bool f_andamento_visivel() {
    return estado().visivel;
}
int f_andamento_total() {
    return estado().total;
}
int f_andamento_passo() {
    return estado().passo;
}
QString f_andamento_texto() {
    return estado().texto;
}
