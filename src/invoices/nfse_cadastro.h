#pragma once
// Dados da NFS-e nos cadastros: da empresa (inscrição municipal, regime, município, série e
// códigos de serviço padrão), da conta (códigos de serviço próprios) e do cliente (código IBGE
// do município e retenção do ISS). As telas de cadastro leem e gravam por aqui.
#include <QString>

struct NfseEmpresa {
    QString insc_municipal;
    QString simples;  // opSimpNac: "1" não optante, "2" MEI, "3" ME/EPP; "" sem regime
    QString especial; // regEspTrib "0".."9"; "" nenhum
    QString codigo_ibge, serie, ctribnac, ctribmun, cnbs;
};
struct NfseConta {
    QString ctribnac, ctribmun, cnbs;
};
struct NfseCliente {
    QString codigo_ibge;
    bool retem_iss = false;
};

bool f_le_nfse_empresa(int empresa, NfseEmpresa& d);
bool f_le_nfse_conta(int empresa, int conta, NfseConta& d);
bool f_le_nfse_cliente(double cliente, NfseCliente& d);
// "" quando os campos valem (com os tamanhos do leiaute); senão a mensagem com o campo.
QString f_critica_nfse_empresa(const NfseEmpresa& d);
QString f_critica_nfse_conta(const NfseConta& d);
QString f_critica_nfse_cliente(const NfseCliente& d);
// Gravam só as colunas da NFS-e da linha existente; "" ou o erro (crítica ou banco).
QString grava_nfse_empresa(int empresa, const NfseEmpresa& d);
QString grava_nfse_conta(int empresa, int conta, const NfseConta& d);
QString grava_nfse_cliente(double cliente, const NfseCliente& d);
