#include "schema/tabelas.h"

#include "db/dialeto.h"
#include "db/rotinas_sql.h"

namespace {
std::vector<Tabela> monta() {
    std::vector<Tabela> t;
    t.push_back({"tb01_empresa",
                 {{"tb01_codigo", "smallint", false},       {"tb01_nome", "varchar(50)", true},
                  {"tb01_endereco", "varchar(60)", true},   {"tb01_cep", "varchar(10)", true},
                  {"tb01_bairro", "varchar(60)", true},     {"tb01_municipio", "varchar(30)", true},
                  {"tb01_estado", "varchar(30)", true},     {"tb01_cnpj", "varchar(20)", true},
                  {"tb01_inscricao", "varchar(20)", true},  {"tb01_homepage", "varchar(25)", true},
                  {"tb01_logo", "varchar(100)", true},      {"tb01_navegador", "varchar(100)", true},
                  {"tb01_panofundo", "varchar(100)", true}, {"tb01_ativo", "varchar(3)", true},
                  {"tb01_fantasia", "varchar(50)", true},   {"tb01_insc_municipal", "varchar(15)", true},
                  {"tb01_simples", "varchar(1)", true},     {"tb01_reg_especial", "varchar(1)", true},
                  {"tb01_codigo_ibge", "varchar(7)", true}, {"tb01_serie_dps", "varchar(5)", true},
                  {"tb01_numero_dps", "float", true},       {"tb01_ctribnac", "varchar(6)", true},
                  {"tb01_ctribmun", "varchar(3)", true},    {"tb01_cnbs", "varchar(9)", true}}});
    t.push_back({"tb02_gempresa",
                 {{"tb02_nome_reduzido", "varchar(20)", true},
                  {"tb02_nome", "varchar(50)", true},
                  {"tb01_codigo", "smallint", false},
                  {"tb01_tipo", "varchar(1)", true},
                  {"tb02_ativo", "varchar(3)", true}}});
    t.push_back({"tb03_conta",
                 {{"tb01_codigo", "smallint", false},
                  {"tb03_codigo", "smallint", false},
                  {"tb03_nome", "varchar(20)", true},
                  {"tb03_nome_completo", "varchar(50)", true},
                  {"tb03_credito_debito", "varchar(1)", true},
                  {"tb03_data_vencimento", "date", true},
                  {"tb03_inicio_vigencia", "date", true},
                  {"tb03_fim_vigencia", "date", true},
                  {"tb03_vencimento", "varchar(15)", true},
                  {"tb03_valor_fixo", "float", true},
                  {"tb03_valor_custo", "float", true},
                  {"tb03_gera_automatico", "varchar(3)", true},
                  {"tb03_gera_pendente", "varchar(3)", true},
                  {"tb03_cliente", "float", true},
                  {"tb03_tipo_contrato", "smallint", true},
                  {"tb03_tipo_conta", "varchar(15)", true},
                  {"tb03_comissao_conta", "smallint", true},
                  {"tb03_comissao_valor", "float", true},
                  {"tb03_valor_venda", "float", true},
                  {"tb03_ativo", "varchar(3)", true},
                  {"tb03_data_cad", "date", true},
                  {"tb03_usuario", "varchar(20)", true},
                  {"tb03_usuario_alt", "varchar(20)", true},
                  {"tb03_data_alt", "date", true},
                  {"tb03_tipo_pagamento", "smallint", true},
                  {"tb03_numeronota", "varchar(10)", true},
                  {"tb03_ctribnac", "varchar(6)", true},
                  {"tb03_ctribmun", "varchar(3)", true},
                  {"tb03_cnbs", "varchar(9)", true},
                  {"tb03_conta_cobranca", "smallint", true}},
                 "ch_tb03_conta",
                 {"tb03_codigo"},
                 {{"ch1", "tb03_codigo"}}});
    t.push_back({"tb04_gconta",
                 {{"tb01_codigo", "smallint", false},
                  {"tb04_nome", "varchar(20)", true},
                  {"tb03_codigo", "smallint", false}}});
    t.push_back({"tb05_tabela_pagto",
                 {{"tb01_codigo", "smallint", false},
                  {"tb03_codigo", "smallint", false},
                  {"tb05_seq_parcela", "smallint", false},
                  {"tb05_data_vencimento", "date", true},
                  {"tb05_valor", "float", false},
                  {"tb05_valor_venda", "float", true},
                  {"tb05_valor_comissao", "float", false},
                  {"tb05_ativo", "varchar(3)", true}},
                 "ch_tb05_tabela_pagto",
                 {"tb01_codigo", "tb03_codigo", "tb05_seq_parcela"},
                 {{"ch1", "tb01_codigo"}, {"ch2", "tb03_codigo"}, {"ch3", "tb05_seq_parcela"}}});
    t.push_back({"tb06_lancamento",
                 {{"tb01_codigo", "smallint", false},
                  {"tb06_data_vencimento", "date", false},
                  {"tb06_sequencia", "smallint", false},
                  {"tb03_codigo", "smallint", false},
                  {"tb06_cliente", "float", true},
                  {"tb06_comentario", "varchar(50)", true},
                  {"tb06_credito_debito", "varchar(1)", true},
                  {"tb06_valor", "float", true},
                  {"tb06_pendente", "varchar(3)", true},
                  {"tb06_ativo", "varchar(3)", true},
                  {"tb06_valor_venda", "float", true},
                  {"tb06_valor_comissao", "float", true},
                  {"tb06_pago_cliente", "varchar(17)", true},
                  {"tb06_pago_vendedor", "varchar(17)", true},
                  {"tb06_data_cad", "date", true},
                  {"tb06_usuario", "varchar(20)", true},
                  {"tb06_data_alt", "date", true},
                  {"tb06_usuario_alt", "varchar(20)", true},
                  {"tb06_ped_boleto", "datahora", false},
                  {"tb06_ped_nf", "datahora", false},
                  {"tb06_ped_pagamento", "datahora", false},
                  {"tb06_ate_boleto", "datahora", false},
                  {"tb06_ate_nf", "datahora", false},
                  {"tb06_ate_pagamento", "datahora", false},
                  {"tb06_fitid", "varchar(255)", true}},
                 "ch_tb06_lancamento",
                 {"tb06_data_vencimento", "tb06_sequencia", "tb03_codigo", "tb06_cliente"},
                 {{"ch1", "tb06_data_vencimento"},
                  {"ch2", "tb06_sequencia"},
                  {"ch3", "tb03_codigo"},
                  {"ch4", "tb06_cliente"}}});
    t.push_back({"tb07_log",
                 {{"tb01_codigo", "smallint", false},
                  {"tb07_data", "date", false},
                  {"tb07_sequencia", "smallint", false},
                  {"tb07_obs", "varchar(250)", true}}});
    t.push_back({"tb08_boleto",
                 {{"tb01_codigo", "smallint", false},
                  {"tb08_nosso_numero", "float", true},
                  {"tb06_data_vencimento", "date", false},
                  {"tb06_sequencia", "smallint", false},
                  {"tb03_codigo", "smallint", false},
                  {"tb06_cliente", "float", true},
                  {"tb08_vezes_emitido", "smallint", false},
                  {"tb08_pago", "varchar(3)", true},
                  {"tb08_lin_digitavel", "varchar(60)", true},
                  {"tb08_obs", "varchar(50)", true},
                  {"tb08_nosso_numero_boleto", "varchar(60)", true},
                  {"tb08_usuario", "varchar(60)", true},
                  {"tb08_rotina", "varchar(60)", true},
                  {"tb08_remessa", "float", true},
                  {"tb08_remessa_banco", "varchar(3)", true},
                  {"tb08_remessa_data", "varchar(20)", true},
                  {"tb08_remessa_linha", "varchar(60)", true},
                  {"tb08_retorno", "varchar(80)", true},
                  {"tb08_email", "varchar(20)", true}}});
    std::vector<Coluna> msg{{"tb01_codigo", "smallint", false},
                            {"tb03_codigo", "smallint", false},
                            {"tb09_data_inicio", "date", false},
                            {"tb09_data_fim", "date", false},
                            {"tb09_multa_valor", "float", true}};
    for (const char* c : {"tb09_1boleto", "tb09_2boleto", "tb09_3boleto", "tb09_1cliente", "tb09_2cliente",
                          "tb09_3cliente", "tb09_4cliente", "tb09_5cliente", "tb09_6cliente"})
        msg.push_back({c, "varchar(60)", true});
    t.push_back({"tb09_boletomsg", msg});
    t.push_back({"tb11_unidade_federativa",
                 {{"tb11_estado", "varchar(30)", true},
                  {"tb11_municipio", "varchar(40)", true},
                  {"tb11_primeiro_cliente", "float", true},
                  {"tb11_codigo_ibge", "varchar(7)", true}}});
    t.push_back({"tb_cliente",
                 {{"tb_cliente_codigo", "float", false},
                  {"tb_cliente_nome", "varchar(60)", true},
                  {"tb_cliente_endereco", "varchar(60)", true},
                  {"tb_cliente_numero", "varchar(10)", true},
                  {"tb_cliente_complemento", "varchar(20)", true},
                  {"tb_cliente_bairro", "varchar(60)", true},
                  {"tb_cliente_municipio", "varchar(30)", true},
                  {"tb_cliente_estado", "varchar(30)", true},
                  {"tb_cliente_cep", "varchar(10)", true},
                  {"tb_cliente_ramo_ativ", "varchar(10)", true},
                  {"tb_cliente_cnpj", "varchar(20)", true},
                  {"tb_cliente_inscricao", "varchar(20)", true},
                  {"tb_cliente_endereco_nf", "varchar(60)", true},
                  {"tb_cliente_numero_nf", "varchar(10)", true},
                  {"tb_cliente_complemento_nf", "varchar(60)", true},
                  {"tb_cliente_bairro_nf", "varchar(60)", true},
                  {"tb_cliente_municipio_nf", "varchar(30)", true},
                  {"tb_cliente_estado_nf", "varchar(30)", true},
                  {"tb_cliente_cep_nf", "varchar(10)", true},
                  {"tb_cliente_cnpj_nf", "varchar(20)", true},
                  {"tb_cliente_inscricao_nf", "varchar(20)", true},
                  {"tb_cliente_contato", "varchar(30)", true},
                  {"tb_cliente_telefone1", "varchar(20)", true},
                  {"tb_cliente_ramal1", "varchar(10)", true},
                  {"tb_cliente_telefone2", "varchar(20)", true},
                  {"tb_cliente_ramal2", "varchar(10)", true},
                  {"tb_cliente_email", "varchar(60)", true},
                  {"tb_cliente_dt_cad", "date", true},
                  {"tb_cliente_dt_alt", "date", true},
                  {"tb_cliente_maquina", "varchar(20)", true},
                  {"tb_cliente_obs", "varchar(200)", true},
                  {"tb_cliente_vl_contrato", "varchar(20)", true},
                  {"tb_cliente_dia_pagamento", "varchar(2)", true},
                  {"tb_cliente_dt_ult_pagto", "date", true},
                  {"tb_cliente_relogio", "varchar(20)", true},
                  {"tb_cliente_sistema", "varchar(20)", true},
                  {"tb_cliente_ativo", "varchar(3)", true},
                  {"tb_cliente_indicacao", "varchar(20)", true},
                  {"tb_cliente_ligardia", "datahora", false},
                  {"tb_cliente_tipo_cli", "varchar(3)", true},
                  {"tb_cliente_banco", "varchar(15)", true},
                  {"tb_cliente_fax", "varchar(20)", true},
                  {"tb_cliente_codigo_ibge", "varchar(7)", true},
                  {"tb_cliente_retem_iss", "varchar(1)", true}},
                 nullptr,
                 {},
                 // ch2: a lista de clientes pelo nome (janela de consulta) lê só a página mostrada.
                 {{"ch1", "tb_cliente_codigo"}, {"ch2", "tb_cliente_nome, tb_cliente_codigo"}},
                 true});
    t.push_back({"tb_contato",
                 {{"tb_cliente_codigo", "float", false},
                  {"tb_contato_dthorai", "datahora", false},
                  {"tb_contato_dthoraf", "datahora", false},
                  {"tb_contato_contato", "varchar(30)", true},
                  {"tb_contato_obs1", "varchar(200)", true},
                  {"tb_contato_obs2", "varchar(200)", true},
                  {"tb_contato_status", "varchar(30)", true},
                  {"tb_contato_atendente", "varchar(30)", true},
                  {"tb_contato_prospecto", "varchar(3)", true},
                  {"tb_contato_email", "varchar(3)", true},
                  {"tb_contato_fax", "varchar(3)", true},
                  {"tb_contato_proposta", "varchar(3)", true},
                  {"tb_contato_instalacao", "varchar(3)", true},
                  {"tb_contato_visita", "varchar(3)", true}},
                 nullptr,
                 {},
                 {{"ch1", "tb_cliente_codigo"}, {"ch2", "tb_contato_dthorai"}},
                 true});
    t.push_back({"tb_contato_tab",
                 {{"tb_cliente_codigo", "float", false},
                  {"tb_contato_dthorai", "datahora", false},
                  {"tb_contato_tab", "varchar(10)", true}},
                 "ch1_tb_contato_tab",
                 {"tb_cliente_codigo", "tb_contato_dthorai", "tb_contato_tab"},
                 {},
                 true});
    t.push_back({"tb_feriado",
                 {{"tb_empresa_codigo", "smallint", false},
                  {"tb_feriado_tipo", "varchar(2)", false},
                  {"tb_filial_fucionario_codigo", "float", false},
                  {"tb_feriado_dia", "date", false},
                  {"tb_feriado_observacao", "varchar(30)", true}},
                 "ch_feriado",
                 {"tb_empresa_codigo", "tb_feriado_tipo", "tb_filial_fucionario_codigo", "tb_feriado_dia"},
                 {{"ch1", "tb_empresa_codigo"},
                  {"ch2", "tb_feriado_tipo"},
                  {"ch3", "tb_filial_fucionario_codigo"},
                  {"ch4", "tb_feriado_dia"}},
                 true});
    std::vector<Coluna> nota10{
        {"tb_empresa_codigo", "smallint", false},  {"tb10_numero", "float", true},
        {"tb03_codigo", "smallint", false},        {"tb06_data_vencimento", "date", false},
        {"tb06_sequencia", "smallint", false},     {"tb_cliente_codigo", "float", false},
        {"tb10_natureza_op", "varchar(30)", true}, {"tb10_prest_serv", "varchar(30)", true},
        {"tb10_dt_emissao", "date", false},        {"tb10_condicao_pag", "varchar(30)", true},
        {"tb10_status", "varchar(15)", true}};
    for (const char* c : {"tb10_linha1", "tb10_linha2", "tb10_linha3", "tb10_linha4", "tb10_linha5",
                          "tb10_linha6", "tb10_linha7", "tb10_linha8", "tb10_linha9"})
        nota10.push_back({c, "varchar(50)", true});
    for (const char* c : {"tb10_valor_totalc", "tb10_valor_iss_sp", "tb10_valor_irrf", "tb10_valor_totalb"})
        nota10.push_back({c, "varchar(10)", true});
    nota10.push_back({"tb10_data_cadastramento", "date", true});
    nota10.push_back({"tb10_data_alteracao", "date", true});
    nota10.push_back({"tb10_dps_serie", "varchar(5)", true});
    nota10.push_back({"tb10_dps_numero", "float", true});
    t.push_back({"tb10_nota", nota10, nullptr, {}, {{"ch1_tb10_nota", "tb10_numero"}}, true});
    // NFS-e de cada nota de serviço: a DPS assinada (guardada antes do envio, para consultar pelo
    // Id depois de uma falta de resposta), a resposta do sistema nacional e o cancelamento.
    t.push_back({"tb10_nfse",
                 {{"tb_empresa_codigo", "smallint", false},
                  {"tb10_numero", "float", false},
                  {"tb10n_situacao", "varchar(15)", true},
                  {"tb10n_id_dps", "varchar(45)", true},
                  {"tb10n_chave", "varchar(50)", true},
                  {"tb10n_numero_nfse", "varchar(15)", true},
                  {"tb10n_ambiente", "smallint", true},
                  {"tb10n_enviada_em", "varchar(40)", true},
                  {"tb10n_processada_em", "varchar(40)", true},
                  {"tb10n_motivo", "text", true},
                  {"tb10n_dps_xml", "text", true},
                  {"tb10n_nfse_xml", "text", true},
                  {"tb10n_evento_xml", "text", true},
                  {"tb10n_cancelada_em", "varchar(40)", true}},
                 "ch_tb10_nfse",
                 {"tb_empresa_codigo", "tb10_numero"},
                 {}});
    std::vector<Coluna> nota{
        {"tb_empresa_codigo", "smallint", false},    {"tb_nota_numero", "float", true},
        {"tb_nota_dt_emissao", "date", false},       {"tb_cliente_codigo", "float", false},
        {"tb_nota_sai_entra", "varchar(2)", true},   {"tb_nota_status", "varchar(2)", true},
        {"tb_nota_natureza", "varchar(10)", true},   {"tb_nota_cfop", "varchar(10)", true},
        {"tb_nota_insc_subst", "varchar(20)", true}, {"tb_nota_dt_sai_entra", "date", false},
        {"tb_nota_hora_saida", "varchar(4)", true}};
    for (const char* c :
         {"tb_nota_base_icms", "tb_nota_valor_icms", "tb_nota_base_icms_subst", "tb_nota_valor_icms_subst",
          "tb_nota_valor_tot_prod", "tb_nota_valor_frete", "tb_nota_valor_seguro",
          "tb_nota_outras_desp_acesso", "tb_nota_valor_tot_ipi", "tb_nota_valor_tot_nota", "tb_nota_trans"})
        nota.push_back({c, "float", false});
    nota.push_back({"tb_nota_frete_por_conta", "varchar(2)", true});
    nota.push_back({"tb_nota_placa", "varchar(10)", true});
    nota.push_back({"tb_nota_placa_uf", "varchar(2)", true});
    for (const char* c :
         {"tb_nota_trans_qtde", "tb_nota_trans_especia", "tb_nota_trans_marca", "tb_nota_trans_numero",
          "tb_nota_trans_peso_bruto", "tb_nota_trans_peso_liquido", "tb_nota_adicionais_a",
          "tb_nota_adicionais_b", "tb_nota_adicionais_c", "tb_nota_adicionais_d", "tb_nota_observacao1",
          "tb_nota_observacao2", "tb_nota_observacao3", "tb_nota_observacao4", "tb_nota_observacao5",
          "tb_nota_desdobramento"})
        nota.push_back({c, "varchar(20)", true});
    nota.push_back({"tb_nota_maoobra", "float", true});
    nota.push_back({"tb_nota_materiaprima", "float", true});
    t.push_back({"tb_nota",
                 nota,
                 "ch_nota",
                 {"tb_empresa_codigo", "tb_nota_numero", "tb_nota_sai_entra"},
                 {{"ch1", "tb_empresa_codigo"}, {"ch2", "tb_nota_numero"}, {"ch3", "tb_nota_sai_entra"}},
                 true});
    t.push_back({"tb_nota_prod",
                 {{"tb_empresa_codigo", "smallint", false},
                  {"tb_nota_numero", "float", true},
                  {"tb_nota_dt_emissao", "date", false},
                  {"tb_nota_sai_entra", "varchar(2)", true},
                  {"tb_nota_prod_codigo", "float", false},
                  {"tb_nota_prod_descricao", "varchar(50)", true},
                  {"tb_nota_prod_classe_fiscal", "varchar(4)", true},
                  {"tb_nota_prod_sit_tributo", "varchar(4)", true},
                  {"tb_nota_prod_unidade", "varchar(4)", true},
                  {"tb_nota_prod_quantidade", "float", true},
                  {"tb_nota_prod_valor_unitario", "float", true},
                  {"tb_nota_prod_valor_total", "float", true},
                  {"tb_nota_prod_icms", "float", true},
                  {"tb_nota_prod_ipi", "float", true},
                  {"tb_nota_prod_valor_ipi", "float", true}},
                 "ch_nota_prod",
                 {"tb_empresa_codigo", "tb_nota_numero", "tb_nota_sai_entra", "tb_nota_prod_codigo"},
                 {{"ch1", "tb_empresa_codigo"},
                  {"ch2", "tb_nota_numero"},
                  {"ch3", "tb_nota_sai_entra"},
                  {"ch4", "tb_nota_prod_codigo"}},
                 true});
    t.push_back({"tb_nota_desd",
                 {{"tb_empresa_codigo", "smallint", false},
                  {"tb_nota_numero", "float", true},
                  {"tb_nota_dt_emissao", "date", false},
                  {"tb_nota_sai_entra", "varchar(2)", true},
                  {"tb_nota_desd_tipo", "float", true},
                  {"tb_nota_desd_tipo_seq", "float", true},
                  {"tb_nota_desd_codigo", "float", true},
                  {"tb_nota_desd_valor", "float", true},
                  {"tb_nota_desd_data", "date", true}},
                 "ch_nota_desd",
                 {"tb_empresa_codigo", "tb_nota_numero", "tb_nota_sai_entra", "tb_nota_desd_tipo",
                  "tb_nota_desd_tipo_seq"},
                 {{"ch1", "tb_empresa_codigo"},
                  {"ch2", "tb_nota_numero"},
                  {"ch3", "tb_nota_sai_entra"},
                  {"ch4", "tb_nota_desd_tipo"},
                  {"ch5", "tb_nota_desd_tipo_seq"}},
                 true});
    t.push_back({"tb_parametro",
                 {{"tb_ccustog_nome", "varchar(20)", false},
                  {"tb_parametro_nome", "varchar(30)", false},
                  {"tb_parametro_tipo", "smallint", false},
                  {"tb_parametro_seq", "smallint", false},
                  {"tb_parametro_opcao", "varchar(100)", false},
                  {"tb_parametro_ativo", "varchar(3)", true}},
                 "ch_parametro",
                 {"tb_ccustog_nome", "tb_parametro_nome", "tb_parametro_tipo", "tb_parametro_seq"},
                 {{"ch1", "tb_ccustog_nome"},
                  {"ch2", "tb_parametro_nome"},
                  {"ch3", "tb_parametro_tipo"},
                  {"ch4", "tb_parametro_seq"}},
                 true});
    // Alíquotas da NFS-e por data de início: ISS por município e serviço, retenções federais, IBS e
    // CBS. Município e serviço vazios valem para todos; alíquota em centésimos de ponto percentual e
    // mínimo (retenção só a partir dele) em centavos.
    t.push_back({"tb12_aliquota_nfse",
                 {{"tb12_tributo", "varchar(10)", false},
                  {"tb12_municipio", "varchar(7)", false},
                  {"tb12_servico", "varchar(6)", false},
                  {"tb12_inicio", "date", false},
                  {"tb12_aliquota", "float", false},
                  {"tb12_minimo", "float", true}},
                 "ch_tb12_aliquota_nfse",
                 {"tb12_tributo", "tb12_municipio", "tb12_servico", "tb12_inicio"},
                 {}});
    t.push_back({"tb_relatorio",
                 {{"tb_relatorio_nome", "varchar(100)", false},
                  {"tb_relatorio_titulo", "varchar(50)", false},
                  {"tb_relatorio_gridcol", "smallint", false},
                  {"tb_relatorio_tamanho_col", "varchar(50)", false},
                  {"tb_gerar_tabela", "varchar(50)", false},
                  {"tb_gerar_campo", "varchar(50)", false}},
                 nullptr,
                 {},
                 {},
                 true});
    // A senha guarda o resumo Argon2id (cerca de 100 caracteres), por isso 128.
    t.push_back({"tb_usuario",
                 {{"tb_usuario_usuario", "varchar(50)", false},
                  {"tb_usuario_senha", "varchar(128)", true},
                  {"tb_usuario_nome", "varchar(50)", true},
                  {"tb_usuario_acesso", "varchar(50)", true},
                  {"tb_usuario_email", "varchar(50)", true},
                  {"tb_usuario_hora_ultimo_acesso", "varchar(50)", true},
                  {"tb_usuario_nro_acessos", "varchar(50)", true},
                  {"tb_usuario_sistema", "varchar(50)", true},
                  {"tb_usuario_empresa", "varchar(50)", true},
                  {"tb_usuario_supervisor", "varchar(35)", true},
                  {"tb_usuario_identidade", "varchar(250)", true},
                  {"tb_usuario_lembrete", "varchar(50)", true},
                  {"tb_usuario_grupo", "varchar(30)", true}},
                 nullptr,
                 {},
                 {},
                 true});
    t.push_back({"tb_usuarioccusto",
                 {{"tb_usuario_usuario", "varchar(25)", false}, {"tb_ccustog_nome", "varchar(50)", false}},
                 nullptr,
                 {},
                 {},
                 true});
    t.push_back({"tb_usuariomenu",
                 {{"tb_usuario_usuario", "varchar(25)", false}, {"tb_menu_descricao", "varchar(50)", false}},
                 nullptr,
                 {},
                 {},
                 true});
    t.push_back({"tb_menu",
                 {{"tb_menu_menu_principal", "varchar(2)", false},
                  {"tb_menu_sequencia", "smallint", false},
                  {"tb_menu_descricao", "varchar(50)", false},
                  {"tb_menu_descricao_sub", "varchar(50)", true},
                  {"tb_menu_ativo", "varchar(3)", true}},
                 nullptr,
                 {},
                 {},
                 true});
    // Empresas e filiais como as telas de feriados, "Sobre", relatórios e notas as conhecem.
    t.push_back({"tb_empresa",
                 {{"tb_empresa_codigo", "smallint", false},
                  {"tb_empresa_tipo", "varchar(1)", false},
                  {"tb_empresa_nome", "varchar(50)", true},
                  {"tb_empresa_logo", "varchar(100)", true},
                  {"tb_empresa_endereco", "varchar(60)", true},
                  {"tb_empresa_ativo", "varchar(3)", true},
                  {"tb_empresa_duplicata", "varchar(20)", true}},
                 "ch_empresa",
                 {"tb_empresa_codigo", "tb_empresa_tipo"},
                 {},
                 true});
    // Transações dos extratos bancários importados: uma linha por empresa, conta e FITID.
    t.push_back({"tb_extrato",
                 {{"tb01_codigo", "smallint", false},
                  {"tb_extrato_conta", "varchar(40)", false},
                  {"tb_extrato_fitid", "varchar(255)", false},
                  {"tb_extrato_data", "date", false},
                  {"tb_extrato_valor", "float", false},
                  {"tb_extrato_memo", "varchar(255)", true},
                  {"tb_extrato_nome", "varchar(100)", true},
                  {"tb_extrato_documento", "varchar(20)", true},
                  {"tb_extrato_situacao", "varchar(1)", true},
                  {"tb06_data_vencimento", "date", true},
                  {"tb06_sequencia", "smallint", true},
                  {"tb03_codigo", "smallint", true},
                  {"tb06_cliente", "float", true},
                  {"tb_extrato_arquivo", "varchar(255)", true},
                  {"tb_extrato_data_cad", "datahora", true},
                  {"tb_extrato_usuario", "varchar(20)", true}},
                 "ch_tb_extrato",
                 {"tb01_codigo", "tb_extrato_conta", "tb_extrato_fitid"},
                 {{"ch1", "tb_extrato_data"}}});
    // Saldo final de cada extrato importado, por conta e data.
    t.push_back({"tb_extrato_saldo",
                 {{"tb01_codigo", "smallint", false},
                  {"tb_extrato_conta", "varchar(40)", false},
                  {"tb_extrato_data", "date", false},
                  {"tb_extrato_saldo", "float", false}},
                 "ch_tb_extrato_saldo",
                 {"tb01_codigo", "tb_extrato_conta", "tb_extrato_data"}});
    // Contas de cobrança de cada empresa (banco, agência, conta, convênio, leiaute, sequência).
    t.push_back({"tb_conta_cobranca",
                 {{"tb01_codigo", "smallint", false},
                  {"tb_conta_cobranca_codigo", "smallint", false},
                  {"tb_conta_cobranca_banco", "varchar(3)", false},
                  {"tb_conta_cobranca_agencia", "varchar(5)", true},
                  {"tb_conta_cobranca_agencia_dv", "varchar(1)", true},
                  {"tb_conta_cobranca_conta", "varchar(12)", true},
                  {"tb_conta_cobranca_conta_dv", "varchar(1)", true},
                  {"tb_conta_cobranca_carteira", "varchar(3)", true},
                  {"tb_conta_cobranca_variacao", "varchar(3)", true},
                  {"tb_conta_cobranca_convenio", "varchar(20)", true},
                  {"tb_conta_cobranca_posto", "varchar(2)", true},
                  {"tb_conta_cobranca_byte", "varchar(1)", true},
                  {"tb_conta_cobranca_modalidade", "varchar(2)", true},
                  {"tb_conta_cobranca_leiaute", "varchar(3)", true},
                  {"tb_conta_cobranca_sequencia", "float", true},
                  {"tb_conta_cobranca_chave_pix", "varchar(77)", true}},
                 "ch_tb_conta_cobranca",
                 {"tb01_codigo", "tb_conta_cobranca_codigo"},
                 {}});
    return t;
}
} // namespace

const std::vector<Tabela>& tabelas_sistema() {
    static const std::vector<Tabela> t = monta();
    return t;
}

const Tabela* f_tabela(const QString& nome) {
    for (const auto& t : tabelas_sistema())
        if (nome == QLatin1String(t.nome)) return &t;
    return nullptr;
}

QString f_tipo_dialeto(const QString& tipo) {
    if (tipo != QLatin1String("datahora")) return tipo;
    return dialeto_sql().tipo_data_hora();
}

QString f_coluna_ddl(const Coluna& c) {
    return QString::fromLatin1(c.nome) + " " + f_tipo_dialeto(QString::fromLatin1(c.tipo)) +
           (c.nulo ? " null" : "");
}

QString f_nome_indice(const QString& tabela, const QString& nome) {
    return nome.contains(tabela) ? nome : nome + "_" + tabela;
}

QString f_create_table(const Tabela& t, const std::vector<Coluna>* colunas) {
    const auto& cols = colunas ? *colunas : t.colunas;
    QStringList partes;
    bool chave_com_nulo = false;
    for (const auto& c : cols) {
        partes << f_coluna_ddl(c);
        for (const char* k : t.chave_colunas)
            if (qstrcmp(k, c.nome) == 0 && c.nulo) chave_com_nulo = true;
    }
    if (t.chave && !colunas) {
        QStringList k;
        for (const char* c : t.chave_colunas)
            k << QString::fromLatin1(c);
        // Onde a chave primária proíbe nulos e a chave tem coluna que os aceita, a unicidade
        // fica numa restrição UNIQUE.
        const bool unica = chave_com_nulo && !dialeto_sql().chave_aceita_nulo();
        partes << QStringLiteral("constraint ") + t.chave + (unica ? " unique (" : " Primary key (") +
                      k.join(", ") + ")";
    }
    return QStringLiteral("CREATE TABLE ") + t.nome + " (" + partes.join(", ") + ")";
}

QStringList f_create_indices(const Tabela& t) {
    QStringList r;
    if (!dialeto_sql().cria_indices_das_tabelas()) return r;
    for (const auto& i : t.indices)
        r << QStringLiteral("CREATE INDEX ") + f_nome_indice(t.nome, i.nome) + " ON " + t.nome + " (" +
                 i.coluna + ")";
    return r;
}
