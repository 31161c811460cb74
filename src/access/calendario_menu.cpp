#include "access/calendario_menu.h"

#include "ledger/feriado_dados.h"

#include <QMap>

QVector<CasaCalendario> f_casas_calendario(int ano, int mes, const QSet<QDate>& feriados, const QDate& hoje) {
    QVector<CasaCalendario> casas(CASAS_CALENDARIO);
    const QDate primeiro(ano, mes, 1);
    if (!primeiro.isValid()) return casas;
    // dayOfWeek: 1 segunda ... 7 domingo; a semana começa no domingo.
    const int inicio = primeiro.dayOfWeek() % 7;
    for (int d = 1; d <= primeiro.daysInMonth(); ++d) {
        const int i = inicio + d - 1;
        if (i >= CASAS_CALENDARIO) break;
        const QDate dia(ano, mes, d);
        CasaCalendario& c = casas[i];
        c.texto = QString::number(d);
        if (feriados.contains(dia))
            c.cor = CorCasa::Feriado;
        else if (dia == hoje)
            c.cor = CorCasa::Hoje;
        else if (dia.dayOfWeek() == 7)
            c.cor = CorCasa::Domingo;
    }
    return casas;
}

QString le_feriados_calendario(int ano, QSet<QDate>& feriados) {
    feriados.clear();
    QMap<QDate, QString> dias;
    const QString erro = le_feriados_ano(EscopoFeriado{}, ano, dias);
    for (auto it = dias.cbegin(); it != dias.cend(); ++it)
        feriados.insert(it.key());
    return erro;
}

QString f_nome_mes_calendario(int mes) {
    static const char* const MESES[] = {"JANEIRO",  "FEVEREIRO", "MARÇO",    "ABRIL",
                                        "MAIO",     "JUNHO",     "JULHO",    "AGOSTO",
                                        "SETEMBRO", "OUTUBRO",   "NOVEMBRO", "DEZEMBRO"};
    return mes >= 1 && mes <= 12 ? QString::fromUtf8(MESES[mes - 1]) : QString();
}
