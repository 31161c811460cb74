#include "base/relogio.h"

namespace {
std::function<QDateTime()>& relogio_atual() {
    static std::function<QDateTime()> r;
    return r;
}
} // namespace

QDateTime f_agora() {
    auto& r = relogio_atual();
    return r ? r() : QDateTime::currentDateTime();
}

QDate f_hoje() {
    return f_agora().date();
}
QTime f_hora_atual() {
    return f_agora().time();
}

void instala_relogio(std::function<QDateTime()> relogio) {
    relogio_atual() = std::move(relogio);
}

#include <QThread>

namespace {
std::function<void(int)>& pausa_atual() {
    static std::function<void(int)> p;
    return p;
}
} // namespace

void f_pausa(int ms) {
    if (auto& p = pausa_atual())
        p(ms);
    else
        QThread::msleep(static_cast<unsigned long>(ms));
}

void instala_pausa(std::function<void(int)> pausa) {
    pausa_atual() = std::move(pausa);
}
