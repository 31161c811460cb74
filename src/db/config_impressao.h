#pragma once
// Configuração de impressão do usuário, lida do registro de parâmetros.
#include <QString>

// Impressão do usuário: tipo "" (relatórios e boletos, seqs 8 e 9) ou "nf" (notas, seqs 20 e 21).
struct ConfigImpressao {
    QString impressora; // nome do dispositivo ("" = padrão do sistema)
    QString qualidade = QStringLiteral("Média");
    bool rotina_windows = false;        // usar a caixa de impressão do sistema
    int margem_sup = 0, margem_esq = 0; // twips
};
ConfigImpressao f_config_impressao(const QString& tipo);
// "Rascunho" -1, "Baixa" -2, "Média" -3, "Alta" -4, outra palavra -3.
int f_qualidade_impressao(const QString& palavra);
