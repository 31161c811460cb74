#include "ui/ajuda.h"

#include "base/globais.h"
#include "base/lancador.h"
#include "base/dialogo.h"

#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QPushButton>
#include <QShortcut>

void abre_ajuda(const QString& pagina) {
    dialogo().cursor_espera(true);
    QString caminho = g_pasta_ajuda + pagina;
    if (!QFileInfo::exists(caminho)) caminho = g_pasta_ajuda + QString::fromLatin1(PAGINA_AJUDA_GERAL);
    const QString navegador = g_navegador.trimmed();
    // Um caminho de programa com espaços vale inteiro; senão é uma linha de comando.
    QStringList partes =
        QFileInfo(navegador).isFile() ? QStringList{navegador} : QProcess::splitCommand(navegador);
    if (partes.isEmpty()) {
        lancador().abre_documento(caminho);
    } else {
        const QString programa = partes.takeFirst();
        lancador().inicia(programa, partes << caminho);
    }
    dialogo().cursor_espera(false);
}

QString f_pagina_ajuda_tela(const QString& tela, const QString& argumento) {
    if (tela == QLatin1String("FINContaRel")) {
        if (argumento == QLatin1String("Boleto"))
            return QStringLiteral("QTRAConta Corrente Relatórios Boleto.htm");
        if (argumento == QStringLiteral("Comissões"))
            return QStringLiteral("QTRAConta Corrente Relatórios Comissões.htm");
        return QStringLiteral("QTRAConta Corrente Relatórios Extrato.htm");
    }
    static const QHash<QString, QString> paginas{
        {QStringLiteral("FINSolicitacao"), QStringLiteral("QTRAConta Corrente Solicitação de Emissão.htm")},
        {QStringLiteral("FINBaixa"), QStringLiteral("QTRAConta Corrente Baixa Automática.htm")},
        {QStringLiteral("FINContaGerarArq"), QStringLiteral("QTRAConta Corrente Gerar Lançamentos.htm")},
        {QStringLiteral("QXFConfiguracoes"), QStringLiteral("QXFCadacad_Configuracoes.htm")},
        {QStringLiteral("FINNota"), QStringLiteral("QTRACadastro de Notas.htm")},
        {QStringLiteral("FINNotatpa"), QStringLiteral("QTRAConta Corrente Emissão Nota Fiscal.htm")},
        {QStringLiteral("FINRemessa"), QStringLiteral("QTRAConta Corrente Remessa de Boletos.htm")},
        {QStringLiteral("QXFEtiqueta"), QStringLiteral("QTRAConta Corrente Boleto Multa.htm")}};
    return paginas.value(tela);
}

QPushButton* botao_ajuda(QWidget* tela, const QString& pagina) {
    auto* b = new QPushButton(QStringLiteral("?"), tela);
    b->setObjectName(QStringLiteral("cmd_ajuda"));
    b->setFixedWidth(28);
    b->setFocusPolicy(Qt::NoFocus);
    QObject::connect(b, &QPushButton::clicked, tela, [pagina] { abre_ajuda(pagina); });
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), tela);
    f1->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(f1, &QShortcut::activated, tela, [pagina] { abre_ajuda(pagina); });
    return b;
}
