#include "ui/avisos.h"

Avisos& Avisos::instancia() {
    static Avisos a;
    return a;
}
