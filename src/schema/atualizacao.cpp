/*
 * Brings an existing database up to the current schema at program start by running numbered steps,
 * each guarded by a probe query and run in its own transaction. A stored counter row picks the
 * first step to consider among 1 to 27; steps from 28 on are probed on every opening whatever the
 * counter says. After the steps, a final transaction converts plaintext passwords and creates the
 * company table when missing. When the counter did not read 28, that transaction also completes
 * supervisor permissions and stores 28. Supporting indexes are then attempted one by one with
 * failures ignored, while a failing step shows a message box and stops the update with false.
 */
#include "schema/atualizacao.h"

#include "base/globais.h"
#include "schema/unidades_federativas.h"
#include "schema/aliquotas_nfse.h"
#include "db/conexao.h"
#include "db/executa_sql.h"
#include "db/dialeto.h"
#include "db/rotinas_sql.h"
#include "base/senha.h"
#include "schema/ddl.h"
#include "schema/menu.h"
#include "base/dialogo.h"
#include "base/configuracao.h"
#include "base/rotinas_texto.h"

#include <functional>

namespace {
// Builds a column description that is nullable unless the third argument is false, as in the float
// value columns added by steps 8 and 9.
Coluna col(const char* nome, const char* tipo, bool nulo = true) {
    return Coluna{nome, tipo, nulo};
}

// Adds the listed columns one at a time, in the order given, through the shared column-adding
// routine.
void adiciona(const char* tabela, std::initializer_list<Coluna> colunas) {
    for (const auto& c : colunas)
        adiciona_coluna(QString::fromLatin1(tabela), c);
}

// Returns the names at 1-based positions de through ate of the table's schema description,
// stopping early when the description is shorter. For a 12-column table, (1, 10) gives the first
// ten names and (11, 14) gives only the 11th and 12th.
QStringList colunas_de(const QString& tabela, int de, int ate) {
    QStringList r;
    const Tabela* t = f_tabela(tabela);
    for (int i = de; i <= ate && i <= static_cast<int>(t->colunas.size()); ++i)
        r << QString::fromLatin1(t->colunas[i - 1].nome);
    return r;
}

// Keeps the schema columns whose names appear in the list, in the order of the schema description
// rather than the list. Names not in the description are dropped without notice.
std::vector<Coluna> recorte(const QString& tabela, const QStringList& nomes) {
    std::vector<Coluna> r;
    for (const auto& c : f_tabela(tabela)->colunas)
        if (nomes.contains(QString::fromLatin1(c.nome))) r.push_back(c);
    return r;
}

// Recria a tabela no desenho dado levando as linhas nas colunas comuns às duas formas.
void recria_mantendo_linhas(const QString& tabela, const std::vector<Coluna>& colunas,
                            const QStringList& indices) {
    // A missing table is simply created in the given shape. Otherwise the old table is renamed
    // with the _antiga suffix, recreated in the new shape, filled from the columns both shapes
    // share, and then dropped. Example: a new shape a, b, c over an old table a, c, d copies a and
    // c, so b starts empty and d is lost. Every index in the list is built on tb10_numero.
    const Tabela* t = f_tabela(tabela);
    if (!f_existe_tabela(tabela)) {
        cria_tabela(*t, &colunas);
        for (const QString& i : indices)
            cria_indice(tabela, i, {QStringLiteral("tb10_numero")});
        return;
    }
    // The old rows live under this name only while the copy runs.
    const QString antiga = tabela + "_antiga";
    // A copy left behind by an earlier run that stopped midway is dropped first, so the rename
    // below finds the name free.
    apaga_tabela(antiga);
    // Indexes are removed before the rename so the recreated table can take the same index names
    // again at the end.
    for (const QString& i : indices)
        remove_indice(tabela, i);
    ddl_executa("alter table " + tabela + " rename to " + antiga);
    cria_tabela(*t, &colunas);
    // Only columns of the new shape that also exist in the old table are copied; with none in
    // common, the new table stays empty.
    QStringList comuns;
    for (const auto& c : colunas)
        if (f_existe_coluna(antiga, QString::fromLatin1(c.nome))) comuns << QString::fromLatin1(c.nome);
    if (!comuns.isEmpty())
        ddl_executa("insert into " + tabela + " (" + comuns.join(", ") + ") select " + comuns.join(", ") +
                    " from " + antiga);
    // The old copy is dropped only after the insert, so the rows always exist in one of the two
    // tables.
    apaga_tabela(antiga);
    for (const QString& i : indices)
        cria_indice(tabela, i, {QStringLiteral("tb10_numero")});
}

void permissao_supervisor(const QString& texto) {
    // Checks before inserting, so granting a label the supervisor user already has adds no second
    // row and steps can repeat it.
    insere_se_ausente(
        QStringLiteral("select 1 from tb_usuariomenu where tb_usuario_usuario = 'kelvadm' and "
                       "tb_menu_descricao = ?"),
        QStringLiteral("insert into tb_usuariomenu (tb_menu_descricao, tb_usuario_usuario) values "
                       "(?, 'kelvadm')"),
        {texto});
}

// Passo 1: nomes de clientes em maiúsculas, sem apóstrofo, com até 59 caracteres.
void normaliza_nomes_clientes() {
    dialogo().texto_status(
        1, QStringLiteral("Aguarde enquando é feita a formatação do nome do cliente para maiusculo"));
    RecordSet rs;
    const QString sel = QStringLiteral("select tb_cliente_codigo, tb_cliente_nome from tb_cliente");
    const QString r = f_consulta_direta(sel, {}, rs);
    // A failed read throws, so the enclosing step's transaction is rolled back and reported.
    if (!r.isEmpty()) throw FalhaEsquema{sel, r};
    for (; !rs.eof(); rs.move_next()) {
        QString nome = rs.texto(1).toUpper();
        // Quotes become spaces before the cut to 59 characters, and trimming after the cut drops a
        // space left at the end. For example, "d'ávila ltda" becomes "D ÁVILA LTDA".
        nome.replace('\'', ' ');
        nome = nome.left(59).trimmed();
        ddl_executa(QStringLiteral("update tb_cliente set tb_cliente_nome = ? where tb_cliente_codigo = ?"),
                    {nome, rs.valor(0)});
    }
}

// Passo 15: marcas antigas do contato viram linhas de tb_contato_tab, com os códigos da lista 4.
void converte_tipos_contato() {
    // Each entry pairs an old flag column with the code written into tb_contato_tab when that flag
    // holds "1".
    struct Marca {
        const char* coluna;
        const char* codigo; // código da lista "Tipo do Contato"
    };
    const Marca marcas[] = {{"tb_contato_prospecto", "0"},  {"tb_contato_email", "1"},
                            {"tb_contato_fax", "5"},        {"tb_contato_proposta", "2"},
                            {"tb_contato_instalacao", "3"}, {"tb_contato_visita", "4"}};
    QStringList cols, cond;
    for (const auto& m : marcas) {
        cols << QString::fromLatin1(m.coluna);
        cond << QString::fromLatin1(m.coluna) + " = '1'";
    }
    // Only contacts with at least one flag set are read, by joining one "= '1'" condition per flag
    // column with or.
    const QString sel = "select tb_cliente_codigo, tb_contato_dthorai, " + cols.join(", ") +
                        " from tb_contato where " + cond.join(" or ");
    RecordSet rs;
    const QString r = f_consulta_direta(sel, {}, rs);
    if (!r.isEmpty()) throw FalhaEsquema{sel, r};
    // One contact can yield several rows, all keyed by client and contact date-time. With the
    // email and visit flags both set it gets codes "1" and "4".
    for (; !rs.eof(); rs.move_next()) {
        for (const auto& m : marcas) {
            // Flags are read by column name, so the order of the marks array does not have to
            // match the select list.
            if (rs.texto(QString::fromLatin1(m.coluna)) != QLatin1String("1")) continue;
            const QVariantList v{rs.valor(0), rs.valor(1), QString::fromLatin1(m.codigo)};
            // The existence check lets the conversion run again without duplicating rows.
            insere_se_ausente(
                QStringLiteral("select 1 from tb_contato_tab where tb_cliente_codigo = ? and "
                               "tb_contato_dthorai = ? and tb_contato_tab = ?"),
                QStringLiteral("insert into tb_contato_tab (tb_cliente_codigo, tb_contato_dthorai, "
                               "tb_contato_tab) values (?, ?, ?)"),
                v);
        }
    }
}

// Banco do boleto de antes (seletor|carteira 237|agência-conta 237|carteira 341|agência-conta 341)
// em contas de cobrança de cada empresa; o banco do cliente que escolhia o outro banco passa a
// escolher a conta de cobrança dele.
QString sem_acento_minusculo(const QString& t) {
    // Trims and lowers the text, decomposes accented letters, and drops the combining marks. "
    // Ação " becomes "acao", which is then compared with the lowercase cliente name kept for each
    // collection account.
    QString n = t.trimmed().toLower().normalized(QString::NormalizationForm_D);
    QString r;
    for (QChar c : n)
        if (c.category() != QChar::Mark_NonSpacing) r += c;
    return r;
}

bool digitos_so(const QString& t, int tamanho) {
    // True only when the text has exactly the given length and every character is a digit, so an
    // empty text passes only for length 0.
    if (t.size() != tamanho) return false;
    for (QChar c : t)
        if (!c.isDigit()) return false;
    return true;
}

void converte_banco_boleto() {
    RecordSet rs;
    // When the stored option row can't be read or is missing, nothing is converted and no
    // collection account is created.
    if (!f_consulta_direta(
             QStringLiteral("select tb_parametro_opcao from tb_parametro where tb_ccustog_nome = "
                            "'_parm' and tb_parametro_nome = '_configuracoes' and tb_parametro_tipo = 0 "
                            "and tb_parametro_seq = 18"),
             {}, rs)
             .isEmpty() ||
        rs.eof())
        return;
    const QString opcao = rs.texto(0);
    struct Antiga {
        QString banco, cliente, carteira, agencia, agencia_dv, conta, conta_dv;
        int sequencia = 0;
    };
    QVector<Antiga> contas;
    // Fields 2 and 3 hold the carteira and agency-account text for bank 237, and fields 4 and 5
    // hold those for bank 341, each trimmed.
    const QString car237 = f_campo(opcao, 2).trimmed(), ac237 = f_campo(opcao, 3).trimmed(),
                  car341 = f_campo(opcao, 4).trimmed(), ac341 = f_campo(opcao, 5).trimmed();
    // Reads the stored remessa sequence for the bank; a missing row, a failed read or non-numeric
    // text all give 0.
    auto sequencia = [](int banco) {
        RecordSet s;
        f_consulta_direta(
            QStringLiteral("select tb_parametro_opcao from tb_parametro where tb_ccustog_nome = "
                           "'_parm' and tb_parametro_nome = '_remessa' and tb_parametro_tipo = 0 and "
                           "tb_parametro_seq = ?"),
            {banco}, s);
        return s.eof() ? 0 : s.texto(0).trimmed().toInt();
    };
    // A check digit may be a digit or the letter P.
    auto dv = [](QChar c) { return c.isDigit() || c == QLatin1Char('P'); };
    Antiga itau, bradesco;
    // The 341 text must be ten digits. "1234567890" splits into agency "1234", account "56789" and
    // account check digit "0", with an empty agency check digit.
    if (digitos_so(car341, 3) && digitos_so(ac341, 10))
        itau = {QStringLiteral("341"), QStringLiteral("itau"), car341,        ac341.left(4), {},
                ac341.mid(4, 5),       ac341.mid(9, 1),        sequencia(341)};
    // The 237 text must be 13 characters. "123451234567P" splits into agency "1234", agency check
    // digit "5", account "1234567" and account check digit "P".
    if (digitos_so(car237, 3) && ac237.size() == 13 && digitos_so(ac237.left(4), 4) && dv(ac237[4]) &&
        digitos_so(ac237.mid(5, 7), 7) && dv(ac237[12]))
        bradesco = {
            QStringLiteral("237"), QStringLiteral("bradesco"), car237,        ac237.left(4), ac237.mid(4, 1),
            ac237.mid(5, 7),       ac237.mid(12, 1),           sequencia(237)};
    // O seletor "0" punha o Bradesco na frente; qualquer outro, o Itaú.
    for (const Antiga& a : f_campo(opcao, 1).trimmed() == QLatin1String("0")
                               ? QVector<Antiga>{bradesco, itau}
                               : QVector<Antiga>{itau, bradesco})
        if (!a.banco.isEmpty()) contas << a;
    // A bank whose text fails its checks keeps an empty banco and is left out, so contas holds
    // zero, one or two accounts. With none, there is nothing to insert.
    if (contas.isEmpty()) return;
    // The PIX key and the 237 company code come from the program configuration. The company code
    // fills convenio only for the 237 account, while the PIX key goes on every account.
    const QString chave_pix = f_configuracao(QStringLiteral("pix/chave")).trimmed();
    const QString codigo_237 = f_configuracao(QStringLiteral("remessa/codigo_empresa_237")).trimmed();
    RecordSet empresas;
    // Union removes duplicates, so a company code present in both tables is handled once.
    f_consulta_direta(
        QStringLiteral("select tb01_codigo from tb01_empresa union select tb01_codigo from tb03_conta"), {},
        empresas);
    for (; !empresas.eof(); empresas.move_next()) {
        // A company code found only in tb03_conta still gets its own collection accounts.
        const int empresa = int(empresas.numero(0));
        // Codes follow list order, so the selector's first bank becomes account 1 and the other
        // becomes account 2. The layout is fixed at '400' and the sequence comes from that bank's
        // remessa row.
        for (int i = 0; i < contas.size(); ++i) {
            const Antiga& a = contas[i];
            ddl_executa(
                QStringLiteral(
                    "insert into tb_conta_cobranca (tb01_codigo, tb_conta_cobranca_codigo, "
                    "tb_conta_cobranca_banco, tb_conta_cobranca_agencia, tb_conta_cobranca_agencia_dv, "
                    "tb_conta_cobranca_conta, tb_conta_cobranca_conta_dv, tb_conta_cobranca_carteira, "
                    "tb_conta_cobranca_convenio, tb_conta_cobranca_leiaute, tb_conta_cobranca_sequencia, "
                    "tb_conta_cobranca_chave_pix) values (?, ?, ?, ?, ?, ?, ?, ?, ?, '400', ?, ?)"),
                {empresa, i + 1, a.banco, a.agencia, a.agencia_dv, a.conta, a.conta_dv, a.carteira,
                 a.banco == QLatin1String("237") ? codigo_237 : QString(), a.sequencia, chave_pix});
        }
        // With a single account there is no second bank to move clients to.
        if (contas.size() < 2) continue;
        // Contas cujo cliente tem o banco da segunda conta de cobrança ficam com ela.
        RecordSet c;
        f_consulta_direta(
            QStringLiteral("select a.tb03_codigo, c.tb_cliente_banco from tb03_conta a, tb_cliente c "
                           "where a.tb01_codigo = ? and c.tb_cliente_codigo = a.tb03_cliente"),
            {empresa}, c);
        // Each client's bank text is folded the same way as the account names, so " ITAU " or
        // "Itaú" both match "itau". Matching accounts of this company get collection account 2,
        // and the other accounts are not updated here.
        for (; !c.eof(); c.move_next())
            if (sem_acento_minusculo(c.texto(1)) == contas[1].cliente)
                ddl_executa(
                    QStringLiteral("update tb03_conta set tb03_conta_cobranca = 2 where tb01_codigo = ? and "
                                   "tb03_codigo = ?"),
                    {empresa, int(c.numero(0))});
    }
}

// Looks for a list 5 row. Step 21 uses it as its probe, and step 22 reads it again to choose how
// lists 5 and 6 are written.
const QString SONDA_LISTA5 = QStringLiteral("select tb_parametro_tipo from tb_parametro where "
                                            "tb_ccustog_nome = '_parm' and tb_parametro_nome = '_tabelas' "
                                            "and tb_parametro_tipo = 5");

// A slot that was never assigned leaves both functions empty, and both loops in
// executa_atualizacao skip such slots.
struct Passo {
    std::function<bool()> precisa; // sonda: true quando o passo tem trabalho
    std::function<void()> acoes;
};

// Pairs of old and new menu legend texts, used by step 32 both in its probe and in its renames.
const std::pair<const char*, const char*> LEGENDAS_CORRIGIDAS[] = {
    {"Solicitacao de Emissão", "Solicitação de Emissão"},
    {"Emissao Nota Fiscal", "Emissão Nota Fiscal"},
    {"Unidade Federetiva", "Unidade Federativa"}};

// Builds the steps indexed by step number. Slot 0 is never filled, and the vector size of 39 sets
// the last step the second loop reaches.
std::vector<Passo> passos() {
    // A sonda só pergunta se a coluna existe: com o "where 1 = 0" nenhuma linha é lida (sem ele
    // toda abertura lia inteiras a tabela de municípios e a de boletos).
    auto falha = [](const char* sql) {
        // falha is true when the query fails, meaning the column or table is missing. vazia is
        // true when the query returns no rows, and sempre runs the step whenever its number is
        // reached.
        return [q = QString::fromLatin1(sql) + QStringLiteral(" where 1 = 0")] { return f_sonda_falha(q); };
    };
    auto vazia = [](const QString& sql) { return [sql] { return f_sonda_vazia(sql); }; };
    auto sempre = [] { return true; };
    std::vector<Passo> p(39);
    // Step 1 adds two columns to tb06_lancamento and normalizes client names. It then replaces the
    // "Conta Corrente" menu line and its rights with "Cadastro de Conta".
    p[1] = {falha("select tb06_cliente from tb06_lancamento"), [] {
                adiciona("tb06_lancamento",
                         {col("tb06_cliente", "float"), col("tb06_usuario_alt", "varchar(20)")});
                normaliza_nomes_clientes();
                ddl_executa(QStringLiteral("delete from tb_menu where tb_menu_descricao = 'Conta Corrente'"));
                ddl_executa(
                    QStringLiteral("insert into tb_menu (tb_menu_menu_principal, tb_menu_sequencia, "
                                   "tb_menu_descricao, tb_menu_descricao_sub, tb_menu_ativo) values ('c', 0, "
                                   "'Cadastro de Conta', '', '1')"));
                ddl_executa(
                    QStringLiteral("delete from tb_usuariomenu where tb_menu_descricao = 'Conta Corrente'"));
                // Every user who holds any menu right gets the new line, because the select takes
                // each distinct user already in tb_usuariomenu.
                ddl_executa(QStringLiteral(
                    "insert into tb_usuariomenu (tb_usuario_usuario, tb_menu_descricao) select "
                    "distinct tb_usuario_usuario, 'Cadastro de Conta' from tb_usuariomenu"));
            }};
    // The probe is true while the menu line is absent, so the menu row and the supervisor's right
    // are added once.
    p[2] = {vazia(QStringLiteral("select 1 from tb_menu where tb_menu_descricao = 'Processa Torvik'")), [] {
                ddl_executa(
                    QStringLiteral("insert into tb_menu (tb_menu_menu_principal, tb_menu_sequencia, "
                                   "tb_menu_descricao, tb_menu_descricao_sub, tb_menu_ativo) values ('d', 3, "
                                   "'Processa Torvik', '', '1')"));
                permissao_supervisor(QStringLiteral("Processa Torvik"));
            }};
    p[3] = {falha("select tb03_tipo_pagamento from tb03_conta"),
            [] { adiciona("tb03_conta", {col("tb03_tipo_pagamento", "smallint")}); }};
    p[4] = {falha("select tb03_tipo_conta from tb03_conta"), [] {
                adiciona("tb03_conta",
                         {col("tb03_tipo_conta", "varchar(15)"), col("tb03_comissao_conta", "smallint")});
            }};
    // The probe tests tb07_log as a whole. Its absence triggers changes to tb03_conta,
    // tb05_tabela_pagto and tb06_lancamento, and the step ends by creating tb07_log, so a
    // committed step never probes true again.
    p[5] = {falha("select * from tb07_log"), [] {
                const QString c = QStringLiteral("tb03_conta");
                remove_coluna(c, QStringLiteral("tb03_vence_dia"));
                remove_coluna(c, QStringLiteral("tb03_dia_semana"));
                adiciona("tb03_conta", {col("tb03_vencimento", "varchar(15)")});
                remove_coluna(c, QStringLiteral("tb03_dia"));
                const QString p5 = QStringLiteral("tb05_tabela_pagto");
                // The three indexes are dropped before tb05_nome is removed and tb03_codigo is
                // added, and then they are rebuilt over the new column set.
                for (const char* i : {"ch1", "ch2", "ch_tb05_tabela_pagto"})
                    remove_indice(p5, QString::fromLatin1(i));
                remove_coluna(p5, QStringLiteral("tb05_nome"));
                adiciona("tb05_tabela_pagto", {col("tb03_codigo", "smallint")});
                cria_indice(p5, QStringLiteral("ch_tb05_tabela_pagto"),
                            {QStringLiteral("tb03_codigo"), QStringLiteral("tb05_seq_parcela")}, true);
                cria_indice(p5, QStringLiteral("ch1"), {QStringLiteral("tb03_codigo")});
                cria_indice(p5, QStringLiteral("ch2"), {QStringLiteral("tb05_seq_parcela")});
                adiciona("tb06_lancamento",
                         {col("tb06_ped_boleto", "datahora"), col("tb06_ped_nf", "datahora"),
                          col("tb06_ped_pagamento", "datahora"), col("tb06_ate_boleto", "datahora"),
                          col("tb06_ate_nf", "datahora"), col("tb06_ate_pagamento", "datahora")});
                adiciona("tb03_conta",
                         {col("tb03_data_cad", "date"), col("tb03_usuario", "varchar(20)"),
                          col("tb03_data_alt", "date"), col("tb03_usuario_alt", "varchar(20)")});
                remove_coluna(QStringLiteral("tb06_lancamento"), QStringLiteral("tb06_data_lancamento"));
                adiciona("tb06_lancamento", {col("tb06_data_cad", "date"), col("tb06_data_alt", "date")});
                cria_tabela(*f_tabela(QStringLiteral("tb07_log")));
                reconstroi_menu();
            }};
    p[6] = {falha("select tb08_nosso_numero from tb08_boleto"), [] {
                // Creates tb08_boleto with only the first ten columns of its current description,
                // with tb08_lin_digitavel at varchar(50). Later steps add further columns, and
                // step 8 widens that one to varchar(60).
                auto cols =
                    recorte(QStringLiteral("tb08_boleto"), colunas_de(QStringLiteral("tb08_boleto"), 1, 10));
                for (auto& c : cols)
                    if (qstrcmp(c.nome, "tb08_lin_digitavel") == 0) c.tipo = "varchar(50)";
                cria_tabela(*f_tabela(QStringLiteral("tb08_boleto")), &cols);
                adiciona("tb01_empresa",
                         {col("tb01_endereco", "varchar(60)"), col("tb01_cep", "varchar(10)"),
                          col("tb01_bairro", "varchar(60)"), col("tb01_municipio", "varchar(30)"),
                          col("tb01_estado", "varchar(30)"), col("tb01_cnpj", "varchar(20)"),
                          col("tb01_inscricao", "varchar(20)")});
                reconstroi_menu();
            }};
    p[7] = {falha("select tb01_codigo from tb09_boletomsg"), [] {
                // Same approach for tb09_boletomsg with its first twelve described columns; step
                // 11 adds tb09_5cliente and tb09_6cliente afterwards.
                auto cols = recorte(QStringLiteral("tb09_boletomsg"),
                                    colunas_de(QStringLiteral("tb09_boletomsg"), 1, 12));
                cria_tabela(*f_tabela(QStringLiteral("tb09_boletomsg")), &cols);
                reconstroi_menu();
            }};
    p[8] = {falha("select tb05_valor_comissao from tb05_tabela_pagto"), [] {
                adiciona("tb05_tabela_pagto", {col("tb05_valor_comissao", "float", false)});
                adiciona("tb03_conta", {col("tb03_comissao_valor", "float", false)});
                adiciona("tb06_lancamento",
                         {col("tb06_valor_comissao", "float", false), col("tb06_pago_cliente", "varchar(17)"),
                          col("tb06_pago_vendedor", "varchar(17)")});
                // Widens the column that step 6 created at 50 characters.
                altera_coluna(QStringLiteral("tb08_boleto"), col("tb08_lin_digitavel", "varchar(60)"));
                adiciona("tb08_boleto",
                         {col("tb08_nosso_numero_boleto", "varchar(60)"), col("tb08_usuario", "varchar(60)"),
                          col("tb08_rotina", "varchar(60)")});
                reconstroi_menu();
            }};
    p[9] = {falha("select tb03_valor_custo from tb03_conta"), [] {
                adiciona("tb03_conta",
                         {col("tb03_valor_venda", "float", false), col("tb03_valor_custo", "float", false)});
                adiciona("tb05_tabela_pagto", {col("tb05_valor_venda", "float", false)});
                adiciona("tb06_lancamento", {col("tb06_valor_venda", "float", false)});
            }};
    p[10] = {falha("select tb01_endereco from tb01_empresa"), [] {
                 // Positions 1 to 9 and 11 to 14 are kept, so the tenth described column is left
                 // out while the rows are carried over.
                 QStringList nomes = colunas_de(QStringLiteral("tb01_empresa"), 1, 9);
                 nomes << colunas_de(QStringLiteral("tb01_empresa"), 11, 14);
                 recria_mantendo_linhas(QStringLiteral("tb01_empresa"),
                                        recorte(QStringLiteral("tb01_empresa"), nomes), {});
                 reconstroi_menu();
             }};
    p[11] = {falha("select tb09_6cliente from tb09_boletomsg"), [] {
                 adiciona("tb01_empresa", {col("tb01_homepage", "varchar(25)")});
                 adiciona("tb09_boletomsg",
                          {col("tb09_5cliente", "varchar(60)"), col("tb09_6cliente", "varchar(60)")});
                 reconstroi_menu();
             }};
    // Step 12 rebuilds the menu whenever the counter starts at 12 or lower.
    p[12] = {sempre, [] { reconstroi_menu(); }};
    p[13] = {falha("select tb01_fantasia from tb01_empresa"), [] {
                 adiciona("tb01_empresa", {col("tb01_fantasia", "varchar(50)")});
                 // The trade name is filled only for company 1.
                 ddl_executa(
                     QStringLiteral("update tb01_empresa set tb01_fantasia = 'VELMORA - SISTEMAS' where "
                                    "tb01_codigo = 1"));
             }};
    p[14] = {
        vazia(QStringLiteral("select 1 from tb_usuariomenu where tb_menu_descricao = '    Usuário    »' and "
                             "tb_usuario_usuario = 'kelvadm'")),
        [] {
            // Grants the first four entries of the extra supervisor permissions and then sets
            // every user's tb_usuario_acesso to the supervisor's name.
            for (int i = 0; i < 4; ++i)
                permissao_supervisor(permissoes_extra_supervisor()[i]);
            ddl_executa(QStringLiteral("update tb_usuario set tb_usuario_acesso = 'kelvadm'"));
        }};
    // Runs while tb_contato_tab has no rows. It creates the table, converts the old contact flags,
    // grants the Tabelas right, and writes lists 1 to 4 with false.
    p[15] = {vazia(QStringLiteral("select tb_cliente_codigo from tb_contato_tab")), [] {
                 cria_tabela(*f_tabela(QStringLiteral("tb_contato_tab")));
                 converte_tipos_contato();
                 permissao_supervisor(QStringLiteral("Tabelas"));
                 for (int l = 1; l <= 4; ++l)
                     grava_lista_codigos(l, false);
             }};
    p[16] = {falha("select tb03_numeronota from tb03_conta"),
             [] { adiciona("tb03_conta", {col("tb03_numeronota", "varchar(10)")}); }};
    // The probe looks at whether any user has the right, but only the supervisor is granted it.
    p[17] = {vazia(QStringLiteral("select tb_usuario_usuario from tb_usuariomenu where tb_menu_descricao = "
                                  "'Gerar Arq.Notas Emitidas'")),
             [] { permissao_supervisor(QStringLiteral("Gerar Arq.Notas Emitidas")); }};
    p[18] = {falha("select tb10_numero from tb10_nota"), [] {
                 // Creates tb10_nota in a 13-column shape of its own instead of the current
                 // description. Step 19 then rebuilds the table to the first 24 described columns
                 // and keeps the rows.
                 static const std::vector<Coluna> antiga = {
                     {"tb_empresa_codigo", "smallint", false},   {"tb10_numero", "float", true},
                     {"tb03_codigo", "smallint", false},         {"tb06_data_vencimento", "date", false},
                     {"tb06_sequencia", "smallint", false},      {"tb_cliente_codigo", "float", false},
                     {"tb10_dt_emissao", "date", false},         {"tb10_status", "varchar(15)", true},
                     {"tb10_obs", "varchar(100)", true},         {"tb10_valor_totalc", "varchar(10)", true},
                     {"tb10_valor_iss_sp", "varchar(10)", true}, {"tb10_valor_irrf", "varchar(10)", true},
                     {"tb10_valor_totalb", "varchar(10)", true}};
                 cria_tabela(*f_tabela(QStringLiteral("tb10_nota")), &antiga);
                 // The index is built only when the dialect says tables get indexes.
                 if (dialeto_sql().cria_indices_das_tabelas())
                     cria_indice(QStringLiteral("tb10_nota"), QStringLiteral("ch1_tb10_nota"),
                                 {QStringLiteral("tb10_numero")});
                 permissao_supervisor(QStringLiteral("Emissao Nota Fiscal"));
             }};
    // Step 19 has no probe. Whenever the counter starts at 19 or lower, the note table is rebuilt
    // keeping the rows in shared columns, and its index is handled under the same dialect rule as
    // step 18.
    p[19] = {sempre, [] {
                 const QStringList indices = dialeto_sql().cria_indices_das_tabelas()
                                                 ? QStringList{QStringLiteral("ch1_tb10_nota")}
                                                 : QStringList{};
                 recria_mantendo_linhas(
                     QStringLiteral("tb10_nota"),
                     recorte(QStringLiteral("tb10_nota"), colunas_de(QStringLiteral("tb10_nota"), 1, 24)),
                     indices);
             }};
    p[20] = {falha("select tb_cliente_endereco_nf from tb_cliente"), [] {
                 adiciona("tb_cliente", {col("tb_cliente_endereco_nf", "varchar(60)"),
                                         col("tb_cliente_cep_nf", "varchar(10)"),
                                         col("tb_cliente_bairro_nf", "varchar(60)"),
                                         col("tb_cliente_municipio_nf", "varchar(30)"),
                                         col("tb_cliente_estado_nf", "varchar(30)"),
                                         col("tb_cliente_cnpj_nf", "varchar(20)"),
                                         col("tb_cliente_inscricao_nf", "varchar(20)")});
             }};
    // Runs while list 5 has no row and writes lists 5 and 6 with false.
    p[21] = {vazia(SONDA_LISTA5), [] {
                 grava_lista_codigos(5, false);
                 grava_lista_codigos(6, false);
             }};
    // Always rewrites lists 5 and 6. It passes false when reading list 5 fails, true when list 5
    // has a row, and writes nothing when the read succeeds with no row.
    p[22] = {sempre, [] {
                 RecordSet rs;
                 const QString r = f_consulta_direta(SONDA_LISTA5, {}, rs);
                 if (!r.isEmpty()) {
                     grava_lista_codigos(5, false);
                     grava_lista_codigos(6, false);
                 } else if (!rs.eof()) {
                     grava_lista_codigos(5, true);
                     grava_lista_codigos(6, true);
                 }
             }};
    p[23] = {falha("select tb_cliente_banco from tb_cliente"),
             [] { adiciona("tb_cliente", {col("tb_cliente_banco", "varchar(15)")}); }};
    p[24] = {falha("select tb10_data_alteracao from tb10_nota"), [] {
                 adiciona("tb10_nota",
                          {col("tb10_data_cadastramento", "date"), col("tb10_data_alteracao", "date")});
             }};
    // Creates the state table with its initial rows. The right is granted under the misspelled
    // legend, which step 32 later renames.
    p[25] = {falha("select tb11_estado from tb11_unidade_federativa"), [] {
                 cria_tabela(*f_tabela(QStringLiteral("tb11_unidade_federativa")));
                 insere_unidades_iniciais();
                 permissao_supervisor(QStringLiteral("Unidade Federetiva"));
             }};
    p[26] = {falha("select tb_cliente_numero_nf from tb_cliente"), [] {
                 adiciona("tb_cliente", {col("tb_cliente_numero", "varchar(6)"),
                                         col("tb_cliente_numero_nf", "varchar(6)")});
             }};
    p[27] = {falha("select tb_cliente_complemento from tb_cliente"), [] {
                 adiciona("tb_cliente", {col("tb_cliente_complemento", "varchar(20)"),
                                         col("tb_cliente_complemento_nf", "varchar(60)")});
                 // The number columns that step 26 added at six characters are widened to ten.
                 altera_coluna(QStringLiteral("tb_cliente"), col("tb_cliente_numero", "varchar(10)"));
                 altera_coluna(QStringLiteral("tb_cliente"), col("tb_cliente_numero_nf", "varchar(10)"));
             }};
    // Remessa ao banco: arquivo (sequência por banco) em que o boleto foi, data, linha
    // digitável enviada (muda quando o boleto muda) e a resposta do banco ao registro.
    p[28] = {falha("select tb08_remessa from tb08_boleto"), [] {
                 adiciona("tb08_boleto",
                          {col("tb08_remessa", "float"), col("tb08_remessa_banco", "varchar(3)"),
                           col("tb08_remessa_data", "varchar(20)"), col("tb08_remessa_linha", "varchar(60)"),
                           col("tb08_retorno", "varchar(80)")});
             }};
    // Boleto enviado ao cliente por e-mail: data e hora do envio.
    p[29] = {falha("select tb08_email from tb08_boleto"),
             [] { adiciona("tb08_boleto", {col("tb08_email", "varchar(20)")}); }};
    // Tela de cópia de segurança: a linha do menu e o direito do supervisor, uma vez.
    p[30] = {[] {
                 // The probe takes the shared backup screen text as a parameter, so the menu row
                 // and its right are added once.
                 return f_sonda_vazia(QStringLiteral("select 1 from tb_menu where tb_menu_descricao = ?"),
                                      {QString::fromUtf8(LINHA_COPIA_SEGURANCA)});
             },
             [] {
                 const QString copia = QString::fromUtf8(LINHA_COPIA_SEGURANCA);
                 ddl_executa(QStringLiteral("insert into tb_menu (tb_menu_menu_principal, tb_menu_sequencia, "
                                            "tb_menu_descricao, tb_menu_descricao_sub, tb_menu_ativo) values "
                                            "('f', 4, ?, '', '1')"),
                             {copia});
                 permissao_supervisor(copia);
             }};
    // O supervisor imprime o manual.
    p[31] = {vazia(QStringLiteral("select 1 from tb_usuariomenu where tb_usuario_usuario = 'kelvadm' and "
                                  "tb_menu_descricao = 'Imprimir Manual'")),
             [] { permissao_supervisor(QStringLiteral("Imprimir Manual")); }};
    // Legendas do menu com os acentos: os direitos dos grupos e o menu do sistema acompanham.
    p[32] = {[] {
                 // True as soon as any old legend is still found in user rights or in the menu.
                 for (const auto& legenda : LEGENDAS_CORRIGIDAS) {
                     const QString velha = QString::fromUtf8(legenda.first);
                     if (!f_sonda_vazia(
                             QStringLiteral("select 1 from tb_usuariomenu where tb_menu_descricao = ? "
                                            "union all select 1 from tb_menu where tb_menu_descricao = ?"),
                             {velha, velha}))
                         return true;
                 }
                 return false;
             },
             [] {
                 for (const auto& [velha, nova] : LEGENDAS_CORRIGIDAS) {
                     const QVariantList v{QString::fromUtf8(nova), QString::fromUtf8(velha)};
                     // O grupo que já tem a legenda nova fica com ela só.
                     ddl_executa(QStringLiteral("delete from tb_usuariomenu where tb_menu_descricao = ? and "
                                                "tb_usuario_usuario in (select tb_usuario_usuario from "
                                                "tb_usuariomenu where tb_menu_descricao = ?)"),
                                 {v[1], v[0]});
                     // After the delete above, renaming the remaining old rows can't give one user
                     // the same line twice.
                     ddl_executa(QStringLiteral("update tb_usuariomenu set tb_menu_descricao = ? where "
                                                "tb_menu_descricao = ?"),
                                 v);
                     // The menu row is renamed last. A legend that is already correct matches no
                     // row and changes nothing.
                     ddl_executa(QStringLiteral("update tb_menu set tb_menu_descricao = ? where "
                                                "tb_menu_descricao = ?"),
                                 v);
                 }
             }};
    // Municípios do IBGE com o código de 7 dígitos (nota eletrônica) em cada unidade federativa.
    p[33] = {falha("select tb11_codigo_ibge from tb11_unidade_federativa"), [] {
                 // Adds the 7-character IBGE code, widens the municipality name to 40 characters,
                 // and calls the initial-rows routine again to fill the new data.
                 adiciona("tb11_unidade_federativa", {col("tb11_codigo_ibge", "varchar(7)")});
                 altera_coluna(QStringLiteral("tb11_unidade_federativa"),
                               col("tb11_municipio", "varchar(40)"));
                 insere_unidades_iniciais();
             }};
    // Remessa de Boletos com entrada própria no menu (e o direito do supervisor).
    p[34] = {vazia(QStringLiteral("select 1 from tb_menu where tb_menu_descricao = 'Remessa de Boletos'")),
             [] {
                 // The menu line sits under the Operação submenu, whose text is padded as the menu
                 // stores it.
                 ddl_executa(QStringLiteral("insert into tb_menu (tb_menu_menu_principal, tb_menu_sequencia, "
                                            "tb_menu_descricao, tb_menu_descricao_sub, tb_menu_ativo) values "
                                            "('c3', 1, 'Remessa de Boletos', ?, '1')"),
                             {QStringLiteral("           Operação    »")});
                 permissao_supervisor(QStringLiteral("Remessa de Boletos"));
             }};
    // Contas de cobrança por empresa: a opção antiga do banco do boleto vira a primeira (e a do
    // outro banco, quando configurada, a segunda), com a sequência da remessa e a chave PIX.
    p[35] = {falha("select tb03_conta_cobranca from tb03_conta"), [] {
                 // The collection account table is created only when missing. The new column on
                 // tb03_conta and the conversion then follow in the same transaction.
                 if (!f_existe_tabela(QStringLiteral("tb_conta_cobranca")))
                     cria_tabela(*f_tabela(QStringLiteral("tb_conta_cobranca")));
                 adiciona("tb03_conta", {col("tb03_conta_cobranca", "smallint")});
                 converte_banco_boleto();
             }};
    p[36] = {falha("select tb10n_situacao from tb10_nfse"),
             [] { cria_tabela(*f_tabela(QStringLiteral("tb10_nfse"))); }};
    // Conciliação bancária: extratos importados, o FITID no lançamento baixado, entrada no menu.
    p[37] = {
        [] {
            // True when either table is missing, the FITID column is missing, or the menu line is
            // absent. The actions check the column and the menu row separately, so a partly done
            // state can be completed.
            return !f_existe_tabela(QStringLiteral("tb_extrato")) ||
                   !f_existe_tabela(QStringLiteral("tb_extrato_saldo")) ||
                   f_sonda_falha(QStringLiteral("select tb06_fitid from tb06_lancamento where 1 = 0")) ||
                   f_sonda_vazia(QStringLiteral("select 1 from tb_menu where tb_menu_descricao = ?"),
                                 {QStringLiteral("Conciliação bancária")});
        },
        [] {
            for (const char* nome : {"tb_extrato", "tb_extrato_saldo"})
                cria_tabela(*f_tabela(QString::fromLatin1(nome)));
            if (!f_existe_coluna(QStringLiteral("tb06_lancamento"), QStringLiteral("tb06_fitid")))
                adiciona("tb06_lancamento", {col("tb06_fitid", "varchar(255)")});
            const QString linha = QStringLiteral("Conciliação bancária");
            if (f_sonda_vazia(QStringLiteral("select 1 from tb_menu where tb_menu_descricao = ?"), {linha}))
                ddl_executa(QStringLiteral("insert into tb_menu (tb_menu_menu_principal, tb_menu_sequencia, "
                                           "tb_menu_descricao, tb_menu_descricao_sub, tb_menu_ativo) values "
                                           "('c3', 2, ?, ?, '1')"),
                            {linha, QStringLiteral("           Operação    »")});
            // The right is requested on every run, and the check inside permissao_supervisor keeps
            // it to one row.
            permissao_supervisor(linha);
        }};
    // NFS-e: inscrição municipal, regime, códigos de serviço, numeração da DPS, município do tomador e
    // a tabela de alíquotas com as linhas iniciais.
    p[38] = {[] {
                 // The step runs when any of the five probes fails.
                 for (const char* sonda :
                      {"select tb12_tributo from tb12_aliquota_nfse where 1 = 0",
                       "select tb01_insc_municipal, tb01_cnbs from tb01_empresa where 1 = 0",
                       "select tb03_ctribnac, tb03_cnbs from tb03_conta where 1 = 0",
                       "select tb_cliente_codigo_ibge, tb_cliente_retem_iss from tb_cliente where 1 = 0",
                       "select tb10_dps_serie, tb10_dps_numero from tb10_nota where 1 = 0"})
                     if (f_sonda_falha(QString::fromLatin1(sonda))) return true;
                 return false;
             },
             [] {
                 // Only these names are taken from the current descriptions of the four tables,
                 // with their described types, and added in each table's description order.
                 static const QStringList novas{
                     "tb01_insc_municipal",    "tb01_simples",         "tb01_reg_especial",
                     "tb01_codigo_ibge",       "tb01_serie_dps",       "tb01_numero_dps",
                     "tb01_ctribnac",          "tb01_ctribmun",        "tb01_cnbs",
                     "tb03_ctribnac",          "tb03_ctribmun",        "tb03_cnbs",
                     "tb_cliente_codigo_ibge", "tb_cliente_retem_iss", "tb10_dps_serie",
                     "tb10_dps_numero"};
                 for (const char* t : {"tb01_empresa", "tb03_conta", "tb_cliente", "tb10_nota"})
                     for (const Coluna& c : f_tabela(QString::fromLatin1(t))->colunas)
                         if (novas.contains(QString::fromLatin1(c.nome)))
                             adiciona_coluna(QString::fromLatin1(t), c);
                 // The rate table and its initial rows are created together only when the table is
                 // missing, so existing rates are never seeded again.
                 if (!f_existe_tabela(QStringLiteral("tb12_aliquota_nfse"))) {
                     cria_tabela(*f_tabela(QStringLiteral("tb12_aliquota_nfse")));
                     insere_aliquotas_nfse_iniciais();
                 }
             }};
    return p;
}

// Senhas de bases antigas guardadas em claro viram resumo; a coluna cresce para o resumo.
void converte_senhas() {
    RecordSet rs;
    const QString sel = QStringLiteral("select tb_usuario_usuario, tb_usuario_senha from tb_usuario");
    const QString r = f_consulta_direta(sel, {}, rs);
    if (!r.isEmpty()) throw FalhaEsquema{sel, r};
    // The column is widened once, just before the first plaintext password is replaced, so a base
    // holding only hashed passwords has no schema change. A failed read throws and rolls back the
    // final transaction.
    bool alargada = false;
    for (; !rs.eof(); rs.move_next()) {
        const QString senha = rs.texto(1);
        if (f_e_resumo_senha(senha)) continue;
        if (!alargada) {
            altera_coluna(QStringLiteral("tb_usuario"), col("tb_usuario_senha", "varchar(128)"));
            alargada = true;
        }
        ddl_executa(QStringLiteral("update tb_usuario set tb_usuario_senha = ? where tb_usuario_usuario = ?"),
                    {f_resumo_senha(senha), rs.texto(0)});
    }
}

// Bases antigas não têm tb_empresa: cria e copia as empresas de tb01_empresa.
void garante_tb_empresa() {
    // Copies every tb01_empresa row with type 'e', and only when tb_empresa does not exist yet.
    if (f_existe_tabela(QStringLiteral("tb_empresa"))) return;
    cria_tabela(*f_tabela(QStringLiteral("tb_empresa")));
    ddl_executa(
        QStringLiteral("insert into tb_empresa (tb_empresa_codigo, tb_empresa_tipo, tb_empresa_nome, "
                       "tb_empresa_logo, tb_empresa_endereco, tb_empresa_ativo) select tb01_codigo, 'e', "
                       "tb01_nome, tb01_logo, tb01_endereco, tb01_ativo from tb01_empresa"));
}

void mostra_falha(int passo, const FalhaEsquema& f) {
    // Step 0 stands for the final transaction. In the box text, \r separates the lines.
    const QString onde =
        passo > 0 ? "no passo " + QString::number(passo) : QStringLiteral("no fim da atualização");
    msg_caixa(
        "Não foi possível atualizar a base de dados " + onde + ".\r" + f.erro + "\rComando: " + f.comando +
            "\rO programa será encerrado; a próxima abertura repete a atualização a partir deste passo.",
        QStringLiteral("Quantara"), Icone::Erro);
}

// Roda as ações numa transação própria; false (com a caixa) quando falham.
bool em_transacao(int passo, const std::function<void()>& acoes) {
    // Three failures each show the box and return false: a BEGIN that did not take, a FalhaEsquema
    // thrown by the actions (after rolling back), and a failed COMMIT. Exceptions of other types
    // are not caught here.
    Transacao t;
    if (!t.ativa()) {
        mostra_falha(passo, FalhaEsquema{QStringLiteral("BEGIN"), t.erro()});
        return false;
    }
    try {
        acoes();
    } catch (const FalhaEsquema& f) {
        t.desfaz();
        mostra_falha(passo, f);
        return false;
    }
    if (!t.confirma()) {
        mostra_falha(passo, FalhaEsquema{QStringLiteral("COMMIT"), t.erro()});
        return false;
    }
    return true;
}
// O índice dos lançamentos gerados entra quando falta; uma base antiga que já tem
// lançamentos gerados em dobro segue sem ele (a geração continua protegida pela trava).
// Índices que bases antigas não têm, conferidos em toda abertura ("if not exists"): o dos
// lançamentos gerados, o da lista de clientes pelo nome (a consulta lê só a página mostrada) e o
// dos boletos por conta e vencimento.
void indices_de_apoio() {
    // Cada um na sua transação: a falha de um (PostgreSQL aborta a transação) não leva o outro.
    const auto tenta = [](const std::function<void()>& cria) {
        // A failed BEGIN or a failed creation skips that index quietly. The commit result is not
        // checked, so no index failure reaches the caller.
        Transacao t;
        if (!t.ativa()) return;
        try {
            cria();
        } catch (const FalhaEsquema&) {
            return;
        }
        t.confirma();
    };
    tenta(cria_indice_lancamentos_gerados);
    tenta([] {
        cria_indice(QStringLiteral("tb_cliente"), QStringLiteral("ch2"),
                    {QStringLiteral("tb_cliente_nome"), QStringLiteral("tb_cliente_codigo")});
    });
    // Boletos de uma conta por vencimento: as pendências de cada boleto impresso perguntam por eles.
    tenta([] {
        cria_indice(QStringLiteral("tb08_boleto"), QStringLiteral("ch1"),
                    {QStringLiteral("tb01_codigo"), QStringLiteral("tb03_codigo"),
                     QStringLiteral("tb06_data_vencimento")});
    });
}
} // namespace

int f_contador_atualizacao(bool* existe) {
    // A failed read, a missing row or non-numeric text all give 0. *existe is true only when the
    // read succeeded and the row exists, which tells the caller whether to insert the counter or
    // only update it.
    RecordSet rs;
    const QString r = f_consulta_direta(
        QStringLiteral(
            "select tb_parametro_opcao from tb_parametro where tb_ccustog_nome = '_parm' and "
            "tb_parametro_nome = '_configuracoes' and tb_parametro_tipo = 0 and tb_parametro_seq = 7"),
        {}, rs);
    if (existe) *existe = r.isEmpty() && !rs.eof();
    if (!r.isEmpty() || rs.eof()) return 0;
    return rs.texto(0).trimmed().toInt();
}

bool executa_atualizacao() {
    bool existe = false;
    int inicio = f_contador_atualizacao(&existe);
    // A missing counter or 0 starts at step 1, and a counter of 28 or more skips the first loop.
    if (inicio < 1) inicio = 1;
    const auto lista = passos();
    // Example: a counter of 15 probes steps 15 to 27 in order and runs only those with work. Each
    // step commits alone, so a later failure keeps the earlier steps.
    for (int n = inicio; n <= 27; ++n) {
        if (!lista[n].precisa || !lista[n].precisa()) continue; // número ainda vago
        if (!em_transacao(n, lista[n].acoes)) return false;
    }
    // Passos depois do 27 valem em toda abertura, guiados só pela sonda: o contador fica
    // em 28, como as bases existentes o conhecem.
    for (std::size_t n = 28; n < lista.size(); ++n) {
        // Número ainda sem passo: nada a fazer.
        if (!lista[n].precisa || !lista[n].precisa()) continue;
        if (!em_transacao(static_cast<int>(n), lista[n].acoes)) return false;
    }
    const int final = 28;
    // Password conversion and the company table run on every opening. Only a counter that read
    // exactly 28 returns early, before permissions and the counter write.
    if (!em_transacao(0, [&] {
            converte_senhas();
            garante_tb_empresa();
            if (final == inicio) return;
            completa_permissoes_supervisor();
            // Without a counter row, one is inserted before the update, so the update finds it in
            // either case.
            if (!existe)
                ddl_executa(QStringLiteral(
                                "insert into tb_parametro (tb_ccustog_nome, tb_parametro_nome, "
                                "tb_parametro_tipo, tb_parametro_seq, tb_parametro_opcao) values ('_parm', "
                                "'_configuracoes', 0, 7, ?)"),
                            {QString::number(final)});
            ddl_executa(QStringLiteral(
                            "update tb_parametro set tb_parametro_opcao = ? where tb_ccustog_nome = '_parm' "
                            "and tb_parametro_nome = '_configuracoes' and tb_parametro_tipo = 0 and "
                            "tb_parametro_seq = 7"),
                        {QString::number(final)});
        }))
        return false;
    // Supporting indexes come after the counter is committed and never make the update report
    // failure.
    indices_de_apoio();
    return true;
}
