#pragma once
// Linhas iniciais da tabela de alíquotas da NFS-e (tb12_aliquota_nfse): as retenções federais e
// o IBS e a CBS do ano de teste da reforma. O ISS de cada município fica com a empresa.
// Chamada com a tabela recém-criada. Uma falha interrompe como os demais comandos de esquema (FalhaEsquema).
void insere_aliquotas_nfse_iniciais();
