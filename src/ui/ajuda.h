#pragma once
// Páginas de ajuda: abertas no navegador da empresa pelo lançador de programas.
#include <QString>

// Abre g_pasta_ajuda + página; sem o arquivo, a página geral "QXManual.htm".
void abre_ajuda(const QString& pagina);
