#pragma once
// Arquivo de exportação e importação de clientes: a lista de campos com suas regras
// (posição no arquivo, conteúdo fixo, "forem iguais", " diferente"), a exportação do
// cadastro e a importação com registro (log), numa transação por importação.
#include <QDateTime>
#include <QString>
#include <QVector>

struct CampoArquivoCliente {
    QString legenda;
    QString coluna;
    QString aspas; // "'" nas colunas de texto; vazio no código e nas datas
    QString posicao_padrao;
    QString fixo_padrao;
};
// Os trinta campos, na ordem do arquivo.
const QVector<CampoArquivoCliente>& f_campos_arquivo_cliente();

struct RegraCampo {
    QString posicao; // "Sequência": número da peça na linha; vazio fora do arquivo
    QString fixo;    // "Conteúdo fixo"
    bool iguais = false;
    bool diferente = false;
    bool participa() const { return !posicao.trimmed().isEmpty() || !fixo.isEmpty(); }
};
// Regras padrão, uma por campo.
QVector<RegraCampo> f_regras_padrao_cliente();

struct OpcoesArquivoCliente {
    QString arquivo;
    QString arquivo_log;
    QString separador = QStringLiteral(";");
    bool simulacao = false;
    QVector<RegraCampo> regras; // uma por campo de f_campos_arquivo_cliente()
};

struct ResultadoArquivoCliente {
    bool executado = false; // false: parou antes de tocar em arquivo (pergunta, arquivo ausente)
    int processados = 0;    // clientes gravados (exportados, ou incluídos e alterados)
    int linhas_log = 0;
    QString erro; // falha que interrompeu a importação ("número - descrição"); nada ficou gravado
};

// Pasta da base: a do arquivo da base no dialeto local, a do programa nos outros.
QString f_pasta_arquivo_cliente();
QString f_arquivo_cliente();
// "quantara_cliente" + aammdd + "_" + hhmmss + ".log" na pasta da base.
QString f_arquivo_log_cliente(const QDateTime& agora);
// Nome mostrado antes da execução: "quantara_clienteDATA_HORA.log".
QString f_arquivo_log_cliente_modelo();

// Exporta o cadastro para opcoes.arquivo (pergunta antes de sobrepor).
ResultadoArquivoCliente exporta_clientes(const OpcoesArquivoCliente& opcoes);
// Importa opcoes.arquivo; grava o log. Uma falha desfaz tudo e o log diz em que linha parou.
ResultadoArquivoCliente importa_clientes(const OpcoesArquivoCliente& opcoes);
// Execução completa do botão: exportação ou importação e as mensagens finais.
ResultadoArquivoCliente executa_arquivo_cliente(bool exportar, const OpcoesArquivoCliente& opcoes,
                                                const QString& titulo = QString());
