#pragma once
// Documentos do cliente: dígitos de controle de CPF e CNPJ, CEP e inscrição estadual,
// com as máscaras em que a tela os mostra.
#include <QString>

// Format() com "@": caracteres preenchidos da direita para a esquerda.
QString f_formata_arroba(const QString& valor, const QString& mascara);
// Só os dígitos do texto.
QString f_so_digitos(const QString& texto);
// Dígitos de controle do CPF (11 dígitos) e do CNPJ (14 posições, não todas zero; com ou
// sem máscara). O CNPJ alfanumérico tem letras A-Z nas 12 primeiras posições.
bool f_cpf_valido(const QString& cpf);
bool f_cnpj_valido(const QString& cnpj);
// Mensagem de um CNPJ de formato certo cujo dígito verificador não confere; "" nos outros casos.
// qual: o complemento depois de "CNPJ" (" do Boleto", " da empresa").
QString f_critica_cnpj(const QString& texto, const QString& qual);

// Valor guardado mostrado na tela: pontos, barras e traços saem; 14 dígitos na máscara do
// CNPJ, 11 na do CPF, outro tamanho fica como está.
QString f_mostra_documento(const QString& valor);
// CEP guardado: traços saem e a máscara "@@@@@-@@@" entra.
QString f_mostra_cep_cliente(const QString& valor);

// Críticas ao sair do campo. Devolvem a mensagem ("" quando aceito) e deixam em
// "mostrado" o texto que a caixa passa a mostrar. nf: campo do endereço da nota fiscal.
QString f_critica_documento(const QString& texto, bool nf, QString& mostrado);
QString f_critica_cep(const QString& texto, bool nf, QString& mostrado);
// Inscrição estadual: na correspondência em grupos de três com pontos; na nota em "@@@.@@@.@@@".
QString f_mostra_inscricao_cliente(const QString& texto, bool nf);
