#pragma once
// Apoio aos clientes do programa de ponto Torvik: pastas, programa, clientes e endereço de
// reserva vêm da seção [torvik] de quantara.conf; arquivos de inconsistência, arquivos
// digitados na web e o corpo do e-mail de fechamento.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

struct ConfigTorvik {
    QString pasta_clientes; // pasta com uma subpasta por cliente
    QString executavel;     // programa Torvik
    QString pasta_web;      // arquivos digitados na web e arquivo das linhas enviadas
    QStringList clientes;   // códigos dos clientes mostrados na tela
    QString email_reserva;  // endereço usado quando o cliente não tem e-mail
};

// Lê [torvik] (pasta_clientes, executavel, pasta_web, clientes, email_reserva) com os padrões.
ConfigTorvik le_config_torvik();

// Pasta de clientes/C/arq_inconsist_C_aamm.txt (ano e mês da data inicial).
QString f_arquivo_inconsistencia(const ConfigTorvik& c, const QString& cliente, const QDate& inicio);
// Pasta web/arq_web_torvik_aammdd.txt.
QString f_arquivo_web(const ConfigTorvik& c, const QDate& dia);
// Pasta web/arq_torvik_web_aammdd.txt (linhas já enviadas no dia).
QString f_arquivo_enviados(const ConfigTorvik& c, const QDate& hoje);
// início|fim|pasta de clientes|C|arquivo de inconsistência|1|e-mail|
QString f_parametro_cliente(const ConfigTorvik& c, const QString& cliente, const QString& inicio,
                            const QString& fim, const QString& email);

struct ClienteTorvik {
    QString codigo;
    QString nome;
    QString email;
    bool existe = false;
};
// Nome e e-mail do cliente; "" ou "número - descrição".
QString le_cliente_torvik(const QString& codigo, ClienteTorvik& cliente);

struct StatusTorvik {
    QString texto;
    bool erro = false; // mostrado em vermelho
};
// Status depois de rodar o programa, pelo arquivo de inconsistência.
StatusTorvik f_status_processamento(const QString& arquivo);

// Linhas "|" do arquivo (sem o fim de linha); vazio quando não existe.
QStringList le_linhas(const QString& arquivo);
// Linhas da web de início até o dia anterior ao fim, cujo 1º campo começa por "000":
// cada uma com o número da linha e os campos 2 a 16.
QVector<QStringList> f_linhas_web(const ConfigTorvik& c, const QDate& inicio, const QDate& fim);

// Cabeçalho HTML do fechamento (título e linha de títulos da tabela).
QString f_cabeca_fechamento();
// Mensagens do fechamento de um cliente: cabeça, linhas e fechamento da tabela, cortadas a
// cada 84007 caracteres de linhas. "enviadas" recebe cada linha sem o 1º campo.
QStringList f_corpos_fechamento(const QStringList& linhas_inconsistencia, QStringList* enviadas = nullptr);
inline constexpr int LIMITE_LINHAS_FECHAMENTO = 84007;
