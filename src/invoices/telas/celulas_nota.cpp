/*
 * Builds, once, the table of invoice-form cells indexed by the cel constants, plus the fixed
 * texts, boxes and line printed around them. monta places every cell with poe, which also derives
 * alignment and maximum length from the cell type or the schema column. It then links each cell to
 * its nearest unlocked neighbour in four directions, using geometry alone. f_celulas_nota caches
 * that table in a function-local static, and f_fixos_nota reads it to place each label 200 twips
 * above its cell, so the labels follow the cell coordinates.
 */
#include "invoices/telas/celulas_nota.h"

#include "schema/tabelas.h"

#include <QRegularExpression>
#include <cstdlib>

namespace {
// Tamanho de varchar(n) da coluna; 0 para os outros tipos.
int tamanho_coluna(const QString& tabela, const QString& coluna) {
    // A table unknown to f_tabela yields 0, which poe turns into the default length of 15.
    const Tabela* t = f_tabela(tabela);
    if (!t) return 0;
    // Compiled once per process. A type containing varchar(n) matches, and the captured digits
    // become the length, so varchar(60) gives 60; a type without that pattern gives 0.
    static const QRegularExpression r(QStringLiteral("varchar\\((\\d+)\\)"));
    // Columns are matched by exact name and the first match decides; a name absent from the table
    // also returns 0.
    for (const Coluna& c : t->colunas)
        if (coluna == QLatin1String(c.nome)) {
            const auto m = r.match(QString::fromLatin1(c.tipo));
            return m.hasMatch() ? m.captured(1).toInt() : 0;
        }
    return 0;
}

// Fills slot i of v, so i must lie within 0..TOTAL_CELULAS-1; calling it twice for one i keeps
// only the last cell.
void poe(QVector<CelulaNota>& v, int i, int x, int y, int w, const QString& tabela, const QString& coluna,
         const QString& tipo = QString(), bool travada = false, bool direita = false) {
    CelulaNota c;
    c.indice = i;
    c.x = x;
    c.y = y;
    c.largura = w;
    c.tipo = tipo;
    c.travada = travada;
    c.tabela = tabela;
    c.coluna = coluna;
    // Money and quantity cells are always right-aligned; other types are right-aligned only when
    // direita is passed, as for the parcel values.
    c.direita = direita || tipo == QLatin1String("N") || tipo == QLatin1String("NQ");
    // Dates are capped at 10 characters and times at 5, whatever the column says; other types take
    // the varchar length from the schema.
    c.tamanho = tipo == QLatin1String("D")   ? 10
                : tipo == QLatin1String("H") ? 5
                                             : tamanho_coluna(tabela, coluna);
    // Zero means no varchar length was found (a non-varchar column, an unknown table or column, or
    // no column at all), so 15 is used.
    if (c.tamanho == 0) c.tamanho = 15;
    v[i] = c;
}

// Vizinha mais próxima na direção (dx, dy), entre as células destravadas.
int vizinha(const QVector<CelulaNota>& v, const CelulaNota& c, int dx, int dy) {
    // melhor stays -1 when nothing lies in that direction, and -1 is what acima, abaixo, a_direita
    // and a_esquerda keep to mean no neighbour.
    int melhor = -1;
    long long dist = 0;
    // Cells are compared by horizontal centre and top edge; y is not centred, which works because
    // poe never changes the default height, so every cell has the same height.
    const int cx = c.x + c.largura / 2, cy = c.y;
    for (const CelulaNota& o : v) {
        // Empty slots, the cell itself and locked cells are never chosen, so a locked cell is
        // never a neighbour target, though locked cells still get neighbours of their own.
        if (o.indice < 0 || o.indice == c.indice || o.travada) continue;
        const int ox = o.x + o.largura / 2, oy = o.y;
        if (dy != 0) {
            // A vertical move needs a candidate strictly above or below whose horizontal span
            // overlaps or touches the current one.
            if ((oy - cy) * dy <= 0) continue;
            if (o.x + o.largura < c.x || o.x > c.x + c.largura) continue;
        } else {
            // A horizontal move accepts only cells whose top is within 60 twips, in practice the
            // same row, and whose centre lies strictly on that side.
            if (std::abs(oy - cy) > 60 || (ox - cx) * dx <= 0) continue;
        }
        // The vertical offset weighs four times the horizontal one. Example: from cell 0 (centre x
        // 1417, y 1830) going right, cell 1 has centre 3157 at the same y, so d = 1740² = 3027600;
        // cell 2, with centre 5077, is farther, so cell 1 wins.
        const long long d = 1LL * (ox - cx) * (ox - cx) + 4LL * (oy - cy) * (oy - cy);
        // The strict comparison keeps the earliest index when two distances are equal.
        if (melhor < 0 || d < dist) {
            melhor = o.indice;
            dist = d;
        }
    }
    return melhor;
}

QVector<CelulaNota> monta() {
    // Slots that poe never fills keep indice -1; in this layout only 187 and 188 stay empty.
    QVector<CelulaNota> v(cel::TOTAL_CELULAS);
    const QString N = QStringLiteral("tb_nota"), C = QStringLiteral("tb_cliente"),
                  P = QStringLiteral("tb_nota_prod");
    // Coordinates and widths are in twips; these first three cells form the top row of the header.
    poe(v, 0, 75, 1830, 2685, N, "tb_nota_natureza");
    poe(v, 1, 2835, 1830, 645, N, "tb_nota_cfop");
    poe(v, 2, 3585, 1830, 2985, N, "tb_nota_insc_subst");
    poe(v, 3, 315, 2550, 5775, C, "tb_cliente_nome");
    poe(v, 4, 6195, 2550, 3405, C, "tb_cliente_cnpj");
    poe(v, 5, 9705, 2550, 1605, N, "tb_nota_dt_emissao", "D");
    poe(v, 6, 9705, 3030, 1605, N, "tb_nota_dt_sai_entra", "D");
    poe(v, 7, 9705, 3510, 1635, N, "tb_nota_hora_saida", "H");
    poe(v, 8, 75, 3030, 5355, C, "tb_cliente_endereco");
    poe(v, 9, 5565, 3030, 2985, C, "tb_cliente_bairro");
    poe(v, 10, 75, 3510, 3405, C, "tb_cliente_municipio");
    poe(v, 11, 3585, 3510, 1845, C, "tb_cliente_telefone1");
    // Chosen from a list (type "L") and locked.
    poe(v, 12, 5595, 3510, 255, C, "tb_cliente_estado", "L", true);
    // Locked with the plain text type, so it has no list but still never becomes a neighbour
    // target.
    poe(v, 13, 8655, 3030, 945, C, "tb_cliente_cep", QString(), true);
    poe(v, 14, 6195, 3510, 3405, C, "tb_cliente_inscricao");
    // Thirteen product rows, 330 twips apart: row 0 is at y 5340 and row 12 at 9300. Each column
    // constant plus r gives 13 consecutive indices, which matches the 13-step spacing of the cel
    // constants (CODIGO 15, DESCRICAO 28, ...).
    for (int r = 0; r < 13; ++r) {
        const int y = 5340 + 330 * r;
        poe(v, cel::CODIGO + r, 75, y, 1035, P, "tb_nota_prod_codigo");
        poe(v, cel::DESCRICAO + r, 1215, y, 3885, P, "tb_nota_prod_descricao");
        poe(v, cel::CLASSE + r, 5205, y, 345, P, "tb_nota_prod_classe_fiscal");
        poe(v, cel::SITUACAO + r, 5655, y, 495, P, "tb_nota_prod_sit_tributo");
        poe(v, cel::UNIDADE + r, 6255, y, 285, P, "tb_nota_prod_unidade");
        poe(v, cel::QUANTIDADE + r, 6645, y, 675, P, "tb_nota_prod_quantidade", "NQ");
        poe(v, cel::UNITARIO + r, 7410, y, 825, P, "tb_nota_prod_valor_unitario", "N");
        // The row total is locked.
        poe(v, cel::TOTAL + r, 8355, y, 915, P, "tb_nota_prod_valor_total", "N", true);
        poe(v, cel::ICMS + r, 9375, y, 315, P, "tb_nota_prod_icms");
        poe(v, cel::IPI + r, 9795, y, 285, P, "tb_nota_prod_ipi");
        poe(v, cel::VALOR_IPI + r, 10185, y, 1155, P, "tb_nota_prod_valor_ipi");
    }
    // Two rows of five cells share these x positions: tax totals at y 10080 take indices 158-162,
    // and expenses at y 10560 take 189-193.
    const int xs[5] = {75, 2355, 4635, 6915, 9195};
    const char* imposto[5] = {"tb_nota_base_icms", "tb_nota_valor_icms", "tb_nota_base_icms_subst",
                              "tb_nota_valor_icms_subst", "tb_nota_valor_tot_prod"};
    const char* despesa[5] = {"tb_nota_valor_frete", "tb_nota_valor_seguro", "tb_nota_outras_desp_acesso",
                              "tb_nota_valor_tot_ipi", "tb_nota_valor_tot_nota"};
    for (int k = 0; k < 5; ++k) {
        // k == 4 locks the last cell of each row, which is the products total in one row and the
        // nota total in the other.
        poe(v, cel::BASE_ICMS + k, xs[k], 10080, 2145, N, imposto[k], "N", k == 4);
        poe(v, cel::FRETE + k, xs[k], 10560, 2145, N, despesa[k], "N", k == 4);
    }
    // Cells 163 to 177 form the carrier block and reuse customer columns, so tb_cliente_nome, for
    // example, appears at both cell 3 and cell 163.
    poe(v, 163, 285, 11310, 4455, C, "tb_cliente_nome");
    poe(v, 164, 6195, 11310, 255, N, "tb_nota_frete_por_conta", "L", true);
    poe(v, 165, 6855, 11310, 1500, N, "tb_nota_placa");
    poe(v, 166, 8475, 11310, 400, N, "tb_nota_placa_uf", "L", true);
    poe(v, 167, 9075, 11310, 2265, C, "tb_cliente_cnpj");
    poe(v, 168, 285, 11790, 5500, C, "tb_cliente_endereco");
    poe(v, 169, 5900, 11790, 2800, C, "tb_cliente_municipio");
    poe(v, 170, 8800, 11790, 400, C, "tb_cliente_estado", "L", true);
    poe(v, 171, 9300, 11790, 2040, C, "tb_cliente_inscricao");
    poe(v, 172, 285, 12270, 1300, N, "tb_nota_trans_qtde", "NQ");
    poe(v, 173, 1700, 12270, 1800, N, "tb_nota_trans_especia");
    poe(v, 174, 3600, 12270, 1800, N, "tb_nota_trans_marca");
    poe(v, 175, 5500, 12270, 1400, N, "tb_nota_trans_numero");
    poe(v, 176, 7000, 12270, 2000, N, "tb_nota_trans_peso_bruto");
    poe(v, 177, 9100, 12270, 2240, N, "tb_nota_trans_peso_liquido");
    // Additional-data cells 178-181 sit side by side, 1575 twips apart, and map to the columns
    // ending in _a to _d.
    for (int k = 0; k < 4; ++k)
        poe(v, cel::ADICIONAIS + k, 75 + 1575 * k, 13050, 1485, N,
            QStringLiteral("tb_nota_adicionais_") + QChar('a' + k));
    for (int k = 0; k < 5; ++k)
        poe(v, cel::OBSERVACAO + k, 75, 13620 + 330 * k, 6675, N,
            QStringLiteral("tb_nota_observacao%1").arg(k + 1));
    // Cells 194-197 have no table or column and are locked.
    poe(v, 194, 6735, 840, 225, QString(), QString(), QString(), true);
    poe(v, 195, 7845, 840, 225, QString(), QString(), QString(), true);
    poe(v, 196, 9930, 570, 1155, QString(), QString(), QString(), true);
    poe(v, 197, 480, 15750, 1155, QString(), QString(), QString(), true);
    // Three parcels: the first two stack in the left group at y 4230 and 4500, and the third
    // starts the right group at y 4230. All three are locked, and their values are right-aligned.
    const int px[3] = {1380, 1380, 6450}, vx[3] = {2550, 2550, 7620}, dx[3] = {5280, 5280, 10320};
    const int py[3] = {4230, 4500, 4230};
    for (int k = 0; k < 3; ++k) {
        poe(v, cel::PARC_NUMERO + k, px[k], py[k], 1035, QString(), QString(), QString(), true);
        poe(v, cel::PARC_VALOR + k, vx[k], py[k], 2385, QString(), QString(), QString(), true, true);
        poe(v, cel::PARC_DATA + k, dx[k], py[k], 885, QString(), QString(), QString(), true);
    }
    // Neighbours are linked only after every slot is placed, because vizinha scans the whole
    // vector.
    for (CelulaNota& c : v) {
        if (c.indice < 0) continue;
        c.acima = vizinha(v, c, 0, -1);
        c.abaixo = vizinha(v, c, 0, 1);
        c.a_direita = vizinha(v, c, 1, 0);
        c.a_esquerda = vizinha(v, c, -1, 0);
    }
    return v;
}
} // namespace

const QVector<CelulaNota>& f_celulas_nota() {
    // Built on the first call and shared afterwards; the returned reference stays valid for the
    // life of the program.
    static const QVector<CelulaNota> v = monta();
    return v;
}

// The 27 codes, in alphabetical order.
QStringList f_ufs_nota() {
    return {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
            "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
}

DesenhoTwips f_fixos_nota(const QString& empresa, const QString& cnpj, const QString& inscricao) {
    DesenhoTwips d;
    const QFont pequena = f_fonte_twips(QStringLiteral("Small Fonts"), 6);
    const QFont titulo = f_fonte_twips(QStringLiteral("Century Gothic"), 8.25, true);
    // Each call draws a left-aligned, vertically centred text in a box 180 twips high.
    auto t = [&](const QString& texto, int x, int y, int w, const QFont& f) {
        d.textos << TextoTwips{texto, QRect(x, y, w, 180), Qt::AlignLeft | Qt::AlignVCenter, f};
    };
    // Rótulos em cima das células.
    struct Rotulo {
        const char* texto;
        int celula;
    };
    const Rotulo rotulos[] = {{"NATUREZA DA OPERAÇÃO", 0},
                              {"CFOP", 1},
                              {"INSCR. ESTADUAL DO SUBSTITUTO TRIBUTÁRIO", 2},
                              {"NOME / RAZÃO SOCIAL", 3},
                              {"INSCR. C.N.P.J. (M.F.)  Nº", 4},
                              {"DATA DA EMISSÃO", 5},
                              {"DATA DA SAÍDA / ENTRADA", 6},
                              {"HORA DA SAÍDA", 7},
                              {"ENDEREÇO", 8},
                              {"BAIRRO / DISTRITO", 9},
                              {"MUNICÍPIO", 10},
                              {"FONE / FAX", 11},
                              {"U.F.", 12},
                              {"CEP", 13},
                              {"INSCR. ESTADUAL  Nº", 14},
                              {"CÓDIGO DO PRODUTO", cel::CODIGO},
                              {"D E S C R I Ç Ã O       D O S       P R O D U T O S ", cel::DESCRICAO},
                              {"CLAS. FISC", cel::CLASSE},
                              {"SIT. TRIBUT.", cel::SITUACAO},
                              {"UNID.", cel::UNIDADE},
                              {"QUANTIDADE", cel::QUANTIDADE},
                              {"VALOR UNITÁRIO", cel::UNITARIO},
                              {"VALOR TOTAL", cel::TOTAL},
                              {"I.C.M.S.", cel::ICMS},
                              {"I.P.I.", cel::IPI},
                              {"VALOR DO I.P.I.", cel::VALOR_IPI},
                              {"BASE DE CALCULO DO ICMS", 158},
                              {"VALOR DO ICMS", 159},
                              {"BASE DE CALCULO DO ICMS SUBSTITUIÇÃO", 160},
                              {"VALOR DO ICMS SUBSTITUIÇÃO", 161},
                              {"VALOR TOTAL DOS PRODUTOS", 162},
                              {"VALOR DO FRETE", 189},
                              {"VALOR DO SEGURO", 190},
                              {"OUTRAS DESPESAS ACESSÓRIAS", 191},
                              {"VALOR TOTAL DO IPI", 192},
                              {"VALOR TOTAL DA NOTA", 193},
                              {"NOME / RAZÃO SOCIAL", 163},
                              {"FRETE POR CONTA", 164},
                              {"PLACA DO VEICULO", 165},
                              {"U.F.", 166},
                              {"INSCR. C.N.P.J. (M.F.)  Nº", 167},
                              {"ENDEREÇO", 168},
                              {"MUNICÍPIO", 169},
                              {"U.F.", 170},
                              {"INSCR. ESTADUAL  Nº", 171},
                              {"QUANTIDADE", 172},
                              {"ESPÉCIE", 173},
                              {"MARCA", 174},
                              {"NÚMERO", 175},
                              {"PESO BRUTO", 176},
                              {"PESO LÍQUIDO", 177},
                              {"NÚMERO", cel::PARC_NUMERO},
                              {"VALOR", cel::PARC_VALOR},
                              {"VENCIMENTO", cel::PARC_DATA}};
    const auto& c = f_celulas_nota();
    for (const Rotulo& r : rotulos) {
        // Example for cell 0 (x 75, y 1830, width 2685): the label box starts at y 1630 and is
        // 2685 wide, and the frame spans x 45 to 2790 and y 1630 to 2110.
        const CelulaNota& x = c[r.celula];
        // Labels get at least 1800 twips, so narrow cells such as a U.F. cell of width 255 still
        // show their whole label.
        t(QString::fromUtf8(r.texto), x.x, x.y - 200, std::max(x.largura, 1800), pequena);
        // Each frame reaches 200 twips above the cell to enclose its label, and extends 30 twips
        // past each side.
        d.caixas << QRect(x.x - 30, x.y - 200, x.largura + 60, x.altura + 195);
    }
    t(QStringLiteral("NOTA FISCAL- FATURA"), 8200, 150, 3200, titulo);
    t(QStringLiteral("SÉRIE 2"), 9930, 360, 1200, titulo);
    t(QStringLiteral("SAÍDA"), 6200, 840, 500, pequena);
    t(QStringLiteral("ENTRADA"), 7250, 840, 600, pequena);
    // These two boxes sit exactly on cells 194 and 195.
    d.caixas << QRect(6735, 840, 225, 225) << QRect(7845, 840, 225, 225);
    t(QStringLiteral("INSCR. C.N.P.J. (M.F.)  Nº"), 3000, 1250, 2500, pequena);
    t(QStringLiteral("INSCR. ESTADUAL  Nº"), 5800, 1250, 2500, pequena);
    // The issuer's CNPJ and state registration are printed as given, without formatting.
    t(cnpj, 3000, 1420, 2700, f_fonte_twips(QStringLiteral("Arial"), 8.25, true));
    t(inscricao, 5800, 1420, 2700, f_fonte_twips(QStringLiteral("Arial"), 8.25, true));
    // Added directly instead of through t, because the company name needs a box 500 twips high for
    // its larger font.
    d.textos << TextoTwips{empresa, QRect(75, 150, 6000, 500), Qt::AlignLeft | Qt::AlignVCenter,
                           f_fonte_twips(QStringLiteral("Arial"), 15.75, true)};
    t(QStringLiteral("DESTINATÁRIO / REMETENTE"), 75, 2150, 4000, titulo);
    t(QStringLiteral("FATURA"), 75, 3800, 2000, titulo);
    t(QStringLiteral("DESDOBRAMENTO DE DUPLICATAS"), 3500, 3800, 4000, titulo);
    t(QStringLiteral("DADOS DO PRODUTO"), 75, 4850, 4000, titulo);
    t(QStringLiteral("ALIQUOTAS"), 9375, 4900, 1000, pequena);
    t(QStringLiteral("CÁLCULO DO IMPOSTO"), 75, 9650, 4000, titulo);
    t(QStringLiteral("TRANSPORTADO / VOLUMES TRANSPORTADOS"), 75, 10880, 6000, titulo);
    t(QStringLiteral("1 - EMITENTE"), 6500, 11150, 1000, pequena);
    t(QStringLiteral("2 - DESTINATÁRIO"), 6500, 11500, 1300, pequena);
    t(QStringLiteral("DADOS ADICIONAIS"), 75, 12650, 4000, titulo);
    t(QStringLiteral("CÓDIGO DE CLASSIFICAÇÃO FISCAL"), 75, 12850, 3000, pequena);
    t(QStringLiteral("OBSERVAÇÃO"), 75, 13420, 3000, pequena);
    t(QStringLiteral("RESERVADO AO FISCO"), 7000, 12850, 3000, pequena);
    t(QStringLiteral("NÚMERO DE CONTROLE DO FORMULÁRIO"), 7000, 14500, 4000, pequena);
    t(QStringLiteral(" 2º VIA    ARQUIVO FISCAL"), 7000, 14800, 4000, pequena);
    t(QStringLiteral("DATA LIMITE PARA EMISSÃO 00/00/00"), 7000, 15100, 4000, pequena);
    t(QStringLiteral("GRAFICA................................."), 75, 15300, 6000, pequena);
    // The company name is repeated in the receipt sentence.
    t(QStringLiteral("RECEBEMOS DE ") + empresa +
          QStringLiteral(" , OS PRODUTOS CONSTANTES DA NOTA FISCAL INDICADA AO LADO"),
      75, 15500, 9500, pequena);
    t(QStringLiteral("DATA DO RECEBIMENTO"), 2000, 15750, 2500, pequena);
    t(QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"), 4800, 15750, 4500, pequena);
    t(QStringLiteral("NOTA FISCAL -FATURA"), 9800, 15500, 1600, pequena);
    // A frame goes around the whole form, and the line below separates the receipt strip, whose
    // texts start at y 15500.
    d.caixas << QRect(30, 30, 11400, 16600);
    d.linhas << QLine(30, 15450, 11430, 15450);
    return d;
}
