/*
 * Loads, completes, saves and applies the options of the settings screen. The options are kept as
 * rows of tb_parametro under '_parm', with one seq number per option: company rows sit under the
 * name in EMPRESA, and user rows sit under that name followed by the user. le_configuracoes lays
 * the rows it finds over the caller's struct and ends in completa_padroes. grava_configuracoes
 * deletes and reinserts both groups in one transaction and then writes the PIX and Bradesco keys
 * to the configuration file, and aplica_configuracoes copies the struct into the program's
 * globals. The rest validates the boleto bank fields, builds choice lists, rewrites quantra.ini
 * when the base changes and converts colours between RGB and the stored BGR hex.
 */
#include "tools/configuracoes_dados.h"

#include "base/pasta_ajuda.h"
#include "base/globais.h"
#include "collection/titulo_cobranca.h"
#include "base/configuracao.h"
#include "db/conexao.h"
#include "db/executa_sql.h"
#include "base/rotinas_texto.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

namespace {
// tb_parametro_nome of the company rows; user rows append the user name, so user X reads and
// writes '_configuracoesX'.
const QString EMPRESA = QStringLiteral("_configuracoes");

// Booleans are stored as "1" or "0", the exact text that le_configuracoes compares against when
// reading them back.
QString b01(bool b) {
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

// Boleto margin is trimmed, and a blank or "50" becomes "100", the lowest entry of
// f_margens_boleto; " 200 " gives "200".
QString margem_boleto(const QString& m) {
    const QString t = m.trimmed();
    return t.isEmpty() || t == QLatin1String("50") ? QStringLiteral("100") : t;
}

// Note margin is trimmed and a blank becomes "0"; any other text is kept as typed, negative values
// included.
QString margem_nf(const QString& m) {
    return m.trimmed().isEmpty() ? QStringLiteral("0") : m.trimmed();
}

// Also true for an empty string, since \d* matches nothing; callers that need a value check
// emptiness or size themselves.
bool so_digitos(const QString& s) {
    static const QRegularExpression r(QStringLiteral("^\\d*$"));
    return r.match(s).hasMatch();
}
} // namespace

// Each result is walked only while its error text is empty, so a failed query leaves the matching
// fields as the caller set them. Company rows are read first, then the user's rows; seqs not
// listed in a switch fall to default and are ignored.
void le_configuracoes(const QString& usuario, DadosConfiguracoes& d) {
    RecordSet rs;
    QString e = f_consulta_direta(
        QStringLiteral("select tb_parametro_seq, tb_parametro_opcao from tb_parametro where "
                       "tb_ccustog_nome = '_parm' and tb_parametro_nome = ? and "
                       "tb_parametro_tipo = 0 order by tb_parametro_seq"),
        {EMPRESA}, rs);
    for (; e.isEmpty() && !rs.eof(); rs.move_next()) {
        const QString op = rs.texto(1);
        switch (static_cast<int>(rs.numero(0))) {
        case 7:
            d.versao = op;
            break;
        case 13:
            d.suporte = op;
            break;
        case 18:
            // Seq 18 holds five '|' pieces in the order grava_configuracoes joins them; any bank
            // piece other than "1" reads as Bradesco ("0").
            d.banco = f_campo(op, 1) == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
            d.carteira_bradesco = f_campo(op, 2);
            d.conta_bradesco = f_campo(op, 3);
            d.carteira_itau = f_campo(op, 4);
            d.conta_itau = f_campo(op, 5);
            break;
        case SEQ_ESPECIE:
            // An espécie not in f_siglas_especie is dropped and the previous value (default "DS")
            // stays; a valid one is kept trimmed and uppercased.
            if (f_siglas_especie().contains(op.trimmed().toUpper())) d.especie = op.trimmed().toUpper();
            break;
        default:
            break;
        }
    }
    RecordSet us;
    e = f_consulta_direta(
        QStringLiteral("select tb_parametro_seq, tb_parametro_opcao from tb_parametro where "
                       "tb_ccustog_nome = '_parm' and tb_parametro_nome = ? and "
                       "tb_parametro_tipo = 0 order by tb_parametro_seq"),
        {EMPRESA + usuario}, us);
    for (; e.isEmpty() && !us.eof(); us.move_next()) {
        const QString op = us.texto(1);
        switch (static_cast<int>(us.numero(0))) {
        case 4:
            d.sair_botao = op == QLatin1String("1");
            break;
        case 5:
            d.cor_padrao = op == QLatin1String("1");
            break;
        case 6:
            // A null or empty colour falls back to C0FFFF, the same default the struct starts
            // with.
            d.cor = us.nulo(1) || op.isEmpty() ? QStringLiteral("C0FFFF") : op;
            break;
        case 8:
            d.impressora = op;
            break;
        case 9:
            // Seq 9 pieces are quality, Windows routine flag, then top and left boleto margins; a
            // blank quality reads as "Média".
            d.qualidade = f_campo(op, 1).isEmpty() ? QStringLiteral("Média") : f_campo(op, 1);
            d.rotina_windows = f_campo(op, 2) == QLatin1String("1");
            d.margem_sup = margem_boleto(f_campo(op, 3));
            d.margem_esq = margem_boleto(f_campo(op, 4));
            break;
        case 10:
            // Only "999999" means a large page; grava_configuracoes writes "10600" otherwise, and
            // aplica_configuracoes uses the same pair for g_altura_pagina.
            d.grande = op == QLatin1String("999999");
            break;
        case 11:
            d.calendario = op == QLatin1String("1");
            break;
        case 14:
            // Uma pasta guardada sem as páginas volta à instalada (completa_padroes).
            d.pasta_manual = f_pasta_tem_ajuda(op) ? op : QString();
            break;
        case 16:
            d.confirmar = op == QLatin1String("1");
            break;
        case 20:
            d.impressora_nf = op;
            break;
        case 21:
            d.qualidade_nf = f_campo(op, 1).isEmpty() ? QStringLiteral("Média") : f_campo(op, 1);
            // Piece 2 of seq 21 repeats the Windows flag and is not read back here; rotina_windows
            // comes only from seq 9.
            d.margem_sup_nf = margem_nf(f_campo(op, 3));
            d.margem_esq_nf = margem_nf(f_campo(op, 4));
            break;
        default:
            break;
        }
    }
    // These four values live in the configuration file read by f_configuracao, not in
    // tb_parametro.
    d.pix_chave = f_configuracao(QStringLiteral("pix/chave"));
    d.pix_nome = f_configuracao(QStringLiteral("pix/nome"));
    d.pix_cidade = f_configuracao(QStringLiteral("pix/cidade"));
    d.codigo_empresa_237 = f_configuracao(QStringLiteral("remessa/codigo_empresa_237"));
    completa_padroes(d);
}

// Runs after reading and also renormalizes all four margins, so a margin stored as "50" still
// comes out as "100". An empty version becomes "001" and an empty support text takes the current
// g_suporte.
void completa_padroes(DadosConfiguracoes& d) {
    if (d.suporte.isEmpty()) d.suporte = g_suporte;
    if (d.qualidade.isEmpty()) d.qualidade = QStringLiteral("Média");
    if (d.qualidade_nf.isEmpty()) d.qualidade_nf = QStringLiteral("Média");
    d.margem_sup = margem_boleto(d.margem_sup);
    d.margem_esq = margem_boleto(d.margem_esq);
    d.margem_sup_nf = margem_nf(d.margem_sup_nf);
    d.margem_esq_nf = margem_nf(d.margem_esq_nf);
    if (d.pasta_manual.isEmpty()) d.pasta_manual = f_pasta_ajuda_instalada();
    if (d.versao.isEmpty()) d.versao = QStringLiteral("001");
}

// Steps run in this order: normalize the folder, open the transaction, refresh the version, delete
// and reinsert company rows, delete and reinsert user rows, commit, then write the file keys. Each
// statement runs only while e is empty, so the first failure skips the rest and returns tela plus
// " cmd salvar: " and the error without calling confirma.
QString grava_configuracoes(const QString& usuario, DadosConfiguracoes& d, const QString& tela) {
    if (d.pasta_manual.trimmed().isEmpty()) d.pasta_manual = f_pasta_ajuda_instalada();
    // The folder always ends in a separator: "/opt/ajuda" is stored as "/opt/ajuda/".
    if (!d.pasta_manual.endsWith(QLatin1Char('/')) && !d.pasta_manual.endsWith(QLatin1Char('\\')))
        d.pasta_manual += QLatin1Char('/');
    Transacao t;
    if (!t.ativa()) return t.erro();
    // O contador de atualização é o da base em que se grava (a tela pode ter trocado de base).
    RecordSet atual;
    // The version found in the base being written replaces d.versao in place, so the caller sees
    // it; with no row or an empty one, d.versao is kept.
    if (f_consulta_direta(
            QStringLiteral("select tb_parametro_opcao from tb_parametro where tb_ccustog_nome = "
                           "'_parm' and tb_parametro_nome = ? and tb_parametro_tipo = 0 and "
                           "tb_parametro_seq = 7"),
            {EMPRESA}, atual)
            .isEmpty() &&
        !atual.eof() && !atual.texto(0).isEmpty())
        d.versao = atual.texto(0);
    const QString apaga = QStringLiteral("delete from tb_parametro where tb_ccustog_nome = '_parm' and "
                                         "tb_parametro_nome = ? and tb_parametro_tipo = 0");
    const QString insere = QStringLiteral("insert into tb_parametro (tb_ccustog_nome, tb_parametro_nome, "
                                          "tb_parametro_tipo, tb_parametro_seq, tb_parametro_opcao, "
                                          "tb_parametro_ativo) values ('_parm', ?, 0, ?, ?, '1')");
    RecordSet nada;
    QString e = f_consulta_direta(apaga, {EMPRESA}, nada);
    // Support text is cut to 100 characters and is also written as seq 13 of the user rows;
    // le_configuracoes takes seq 13 from the company rows.
    const QList<QPair<int, QString>> empresa{
        {7, d.versao},
        {13, d.suporte.left(100)},
        {18, d.banco + QLatin1Char('|') + d.carteira_bradesco + QLatin1Char('|') + d.conta_bradesco +
                 QLatin1Char('|') + d.carteira_itau + QLatin1Char('|') + d.conta_itau + QLatin1Char('|')},
        {SEQ_ESPECIE, d.especie}};
    // Bound values follow the three ? of insere: name, seq, option.
    for (const auto& [seq, op] : empresa)
        if (e.isEmpty()) e = f_consulta_direta(insere, {EMPRESA, seq, op}, nada);
    if (e.isEmpty()) e = f_consulta_direta(apaga, {EMPRESA + usuario}, nada);
    // Seq 10 is "999999" for large pages and "10600" otherwise; seq 21 repeats rotina_windows as
    // piece 2 so it keeps the four-piece layout of seq 9.
    const QList<QPair<int, QString>> proprias{
        {4, b01(d.sair_botao)},
        {5, b01(d.cor_padrao)},
        {6, d.cor},
        {8, d.impressora.left(100)},
        {9, d.qualidade + QLatin1Char('|') + b01(d.rotina_windows) + QLatin1Char('|') + d.margem_sup +
                QLatin1Char('|') + d.margem_esq},
        {10, d.grande ? QStringLiteral("999999") : QStringLiteral("10600")},
        {11, b01(d.calendario)},
        {13, d.suporte.left(100)},
        {14, d.pasta_manual.left(100)},
        {16, b01(d.confirmar)},
        {20, d.impressora_nf.left(100)},
        {21, d.qualidade_nf + QLatin1Char('|') + b01(d.rotina_windows) + QLatin1Char('|') + d.margem_sup_nf +
                 QLatin1Char('|') + d.margem_esq_nf}};
    for (const auto& [seq, op] : proprias)
        if (e.isEmpty()) e = f_consulta_direta(insere, {EMPRESA + usuario, seq, op}, nada);
    if (!e.isEmpty()) return tela + QStringLiteral(" cmd salvar: ") + e;
    // Table rows are committed before the file keys are written, so an error from
    // grava_chaves_configuracao comes back with the rows already saved.
    if (!t.confirma()) return t.erro();
    // PIX e código da empresa ficam em quantara.conf, onde o boleto e a remessa os leem.
    return grava_chaves_configuracao(
        {{QStringLiteral("pix/chave"), d.pix_chave.trimmed()},
         {QStringLiteral("pix/nome"), d.pix_nome.trimmed()},
         {QStringLiteral("pix/cidade"), d.pix_cidade.trimmed()},
         {QStringLiteral("remessa/codigo_empresa_237"), d.codigo_empresa_237.trimmed()}});
}

// g_cor_fundo gets COR_FUNDO_PADRAO or "&H" plus the stored hex, e.g. "&HC0FFFF"; the help folder
// is used only when f_pasta_tem_ajuda accepts it, else the installed one.
void aplica_configuracoes(const DadosConfiguracoes& d) {
    g_cor_fundo = d.cor_padrao ? QString::fromLatin1(COR_FUNDO_PADRAO) : QStringLiteral("&H") + d.cor;
    g_impressora = d.impressora.left(100);
    g_imp_qualidade = d.qualidade;
    g_imp_windows = b01(d.rotina_windows);
    g_margem_sup = d.margem_sup;
    g_margem_esq = d.margem_esq;
    g_imp_qualidade_nf = d.qualidade_nf;
    g_margem_sup_nf = d.margem_sup_nf;
    g_margem_esq_nf = d.margem_esq_nf;
    g_sair_botao = d.sair_botao;
    g_altura_pagina = d.grande ? QStringLiteral("999999") : QStringLiteral("10600");
    sessao().pasta_ajuda = f_pasta_tem_ajuda(d.pasta_manual) ? d.pasta_manual : f_pasta_ajuda_instalada();
    g_suporte = d.suporte;
}

// A blank path passes because grava_configuracoes replaces it with the installed folder.
QString f_critica_pasta_manual(const QString& pasta) {
    if (pasta.trimmed().isEmpty() || f_pasta_tem_ajuda(pasta)) return {};
    return QStringLiteral("A pasta do manual não tem as páginas de ajuda (") +
           QLatin1String(PAGINA_AJUDA_MENU) + QStringLiteral("):\n") + pasta.trimmed() +
           QStringLiteral("\nEscolha a pasta das páginas ou deixe em branco para usar a instalada.");
}

// Checks run in a fixed order and the first failure is returned: carteira formats, account
// formats, check digits through f_confere_conta_bancaria with bank codes 237 and 341, the company
// code, then the chosen bank. The chosen-bank checks pass when all four bank boxes are blank; with
// banco "0", the Itaú carteira and account filled and Bradesco blank, the Bradesco message is
// returned.
QString f_valida_banco(const DadosConfiguracoes& d) {
    // Four digits, a digit or P, seven digits, a digit or P: 13 characters, e.g. "1234P1234567P";
    // lowercase p is also accepted.
    static const QRegularExpression bradesco(QStringLiteral("^\\d{4}[\\dPp]\\d{7}[\\dPp]$"));
    const auto carteira = [](const QString& c, const QString& banco) -> QString {
        if (c.isEmpty() || (c.size() == 3 && so_digitos(c))) return {};
        return QStringLiteral("O código da carteira do ") + banco + QStringLiteral(" deve ter 3 dígitos.");
    };
    QString m = carteira(d.carteira_bradesco.trimmed(), QStringLiteral("Bradesco"));
    if (!m.isEmpty()) return m;
    m = carteira(d.carteira_itau.trimmed(), QStringLiteral("Itaú"));
    if (!m.isEmpty()) return m;
    const QString cb = d.conta_bradesco.trimmed();
    if (!cb.isEmpty() && !bradesco.match(cb).hasMatch())
        return QStringLiteral(
            "A conta corrente do Bradesco deve ter 13 caracteres: agência (4), dígito da agência "
            "(1), conta (7) e dígito da conta (1), só números (os dígitos podem ser P).");
    const QString ci = d.conta_itau.trimmed();
    if (!ci.isEmpty() && !(ci.size() == 10 && so_digitos(ci)))
        return QStringLiteral(
            "A conta corrente do Itaú deve ter 10 dígitos: agência (4), conta (5) e dígito (1).");
    if (!cb.isEmpty()) {
        m = f_confere_conta_bancaria(QStringLiteral("237"), cb);
        if (!m.isEmpty()) return m;
    }
    if (!ci.isEmpty()) {
        m = f_confere_conta_bancaria(QStringLiteral("341"), ci);
        if (!m.isEmpty()) return m;
    }
    if (!d.codigo_empresa_237.trimmed().isEmpty() &&
        !(d.codigo_empresa_237.trimmed().size() <= 20 && so_digitos(d.codigo_empresa_237.trimmed())))
        return QStringLiteral(
            "O código da empresa no Bradesco tem só números (até 20), como o banco informou.");
    if (d.banco == QLatin1String("0") && (d.carteira_bradesco.trimmed().isEmpty() || cb.isEmpty()) &&
        !(d.carteira_bradesco.trimmed().isEmpty() && cb.isEmpty() && d.carteira_itau.trimmed().isEmpty() &&
          ci.isEmpty()))
        return QStringLiteral(
            "Informe a carteira e a conta corrente do Bradesco, o banco escolhido para o boleto.");
    if (d.banco == QLatin1String("1") && (d.carteira_itau.trimmed().isEmpty() || ci.isEmpty()) &&
        !(d.carteira_bradesco.trimmed().isEmpty() && cb.isEmpty() && d.carteira_itau.trimmed().isEmpty() &&
          ci.isEmpty()))
        return QStringLiteral(
            "Informe a carteira e a conta corrente do Itaú, o banco escolhido para o boleto.");
    return {};
}

QStringList f_qualidades() {
    return {QStringLiteral("Rascunho"), QStringLiteral("Baixa"), QStringLiteral("Média"),
            QStringLiteral("Alta")};
}

// 40 entries, "100" to "4000".
QStringList f_margens_boleto() {
    QStringList l;
    for (int i = 100; i <= 4000; i += 100)
        l << QString::number(i);
    return l;
}

// After the leading "0" the loop gives -1000, -985 and so on up to 995, 135 entries in all; 0
// itself never comes from the loop.
QStringList f_margens_nf() {
    QStringList l{QStringLiteral("0")};
    for (int i = -1000; i <= 1000; i += 15)
        l << QString::number(i);
    return l;
}

// Both outputs are cleared first, so an unreadable file gives two empty strings. Trimming drops
// the \r of the CRLF lines written by grava_quantra_ini, and a missing second line gives an empty
// local.
void le_quantra_ini(QString& base, QString& local) {
    base.clear();
    local.clear();
    QFile f(sessao().arquivo_ini);
    if (!f.open(QIODevice::ReadOnly)) return;
    QStringList linhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (QString& l : linhas)
        l = l.trimmed();
    base = linhas.value(0);
    local = linhas.value(1);
}

QString grava_quantra_ini(const QString& base, const QString& local) {
    // QSaveFile writes to a temporary file and replaces quantra.ini only on commit, so a failed
    // write keeps the old contents. Lines end in CRLF, and the local line is left out when empty.
    QSaveFile f(sessao().arquivo_ini);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return f.errorString();
    QString texto = base + QStringLiteral("\r\n");
    if (!local.isEmpty()) texto += local + QStringLiteral("\r\n");
    f.write(texto.toUtf8());
    return f.commit() ? QString() : f.errorString();
}

// The base name is lowercased before it is stored. For "oracle" no local line is written and
// sessao().ender_nome_db keeps its value. Success is judged by sessao().conectado being "sim"
// after abre_conexao.
QString troca_base(const QString& base, const QString& local) {
    const QString e = f_testa_conexao(base, local);
    if (!e.isEmpty()) return e;
    const QString b = base.trimmed().toLower();
    const QString e_ini = grava_quantra_ini(b, b == QLatin1String("oracle") ? QString() : local);
    if (!e_ini.isEmpty())
        return QStringLiteral("Não foi possível gravar ") + sessao().arquivo_ini + QStringLiteral(": ") +
               e_ini;
    fecha_conexao();
    sessao().base = b;
    if (b != QLatin1String("oracle")) sessao().ender_nome_db = local;
    abre_conexao();
    return sessao().conectado == QLatin1String("sim") ? QString()
                                                      : QStringLiteral("A conexão não foi reaberta.");
}

// Swaps the red and blue bytes and prints hex without leading zeros: 0x112233 gives "332211", and
// 0xFF0000 gives "FF".
QString f_cor_hex(unsigned rgb) {
    const unsigned r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return QString::number((b << 16) | (g << 8) | r, 16).toUpper();
}

// Text that is not hex returns 0xFFFFC0, the RGB form of the default stored "C0FFFF"; "332211"
// returns 0x112233.
unsigned f_cor_rgb_hex(const QString& hex) {
    bool ok = false;
    const unsigned bgr = hex.toUInt(&ok, 16);
    if (!ok) return 0xFFFFC0;
    return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}
