/*
 * Screen for entering, browsing, saving and printing one fiscal note, edited as a grid of line
 * edits (caixas_) indexed by the cel:: constants and described by f_celulas_nota(). carregar reads
 * the note for the typed number and the entry/exit direction, or prepares a new one, then fills
 * the cells. eventFilter moves focus between cells, and confirma_celula normalises a cell's text
 * before calling recalcula, which rewrites the line totals, the M.P./M.O. lines and the
 * installments. salvar checks the cells, builds a NotaFiscal for grava_nota_fiscal, and desenho
 * turns the cells into the twips drawing that imprimir prints. The members nova_, status_,
 * cliente_, transportador_, atual_ and the enchendo_ guard carry state between these calls.
 */
#include "invoices/telas/FINNota.h"
#include "ledger/empresa_dados.h"
#include "ui/ajuda.h"

#include "ui/twips.h"
#include "base/globais.h"
#include "base/relogio.h"
#include "documentos/documentos.h"
#include "db/rotinas_sql.h"
#include "base/rotinas_texto.h"
#include "base/validacao.h"
#include "invoices/nota_servico.h"
#include "ui/tela_comum.h"
#include "base/dialogo.h"
#include "ui/kit_tela.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>

namespace {
// Keeps only the digits, so "1.234,50" gives "123450" and "12/03/2024" gives "12032024".
QString so_digitos(const QString& t) {
    QString d;
    for (QChar c : t)
        if (c.isDigit()) d += c;
    return d;
}

// Zero and empty values both show as blank cells.
QString mostra_valor(const std::optional<qint64>& v) {
    return v && *v != 0 ? f_formata_valor(static_cast<double>(*v)) : QString();
}

// Reads a cell as an integer made of its digits. Empty text or a zero value gives nullopt, so
// mostra_valor blanks it again on the next pass.
std::optional<qint64> le_valor(const QString& t) {
    const QString d = so_digitos(t);
    if (d.isEmpty() || d.toLongLong() == 0) return std::nullopt;
    return d.toLongLong();
}
} // namespace

FINNota::FINNota(QWidget* pai) : TelaBase(pai) {
    liga_ajuda(this, QStringLiteral("QTRACadastro de Notas.htm"));
    monta();
    liga();

    // Emitente: a empresa em uso.
    const EmitenteNf e = f_emitente_nf();
    // Only these three emitter fields are used, and desenho passes them to the printed form.
    emitente_[0] = e.nome;
    emitente_[1] = f_mostra_documento(e.cnpj);
    emitente_[2] = f_mostra_inscricao(so_digitos(e.inscricao));
    chaves_do_registro({txt_nota_, opt_saida_, opt_entrada_});
    vigia_alteracoes();
}

void FINNota::liga() {
    // Every cell box goes through eventFilter, which handles focus entry and keys per cell type.
    for (QLineEdit* x : caixas_)
        if (x) x->installEventFilter(this);
    connect(cmd_carregar_, &QPushButton::clicked, this, [this] { carregar(); });
    connect(txt_nota_, &QLineEdit::returnPressed, this, [this] { carregar(); });
    // Editing the number disables the loaded part until carregar runs again, so edits cannot be
    // saved against a different note from the one loaded.
    connect(txt_nota_, &QLineEdit::textEdited, this, [this] { fra_carregada_->setEnabled(false); });
    connect(cmd_volta_, &QPushButton::clicked, this, [this] { passo(-1); });
    connect(cmd_vai_, &QPushButton::clicked, this, [this] { passo(1); });
    connect(cmd_salvar_, &QPushButton::clicked, this, [this] { salvar(); });
    connect(cmd_imprimir_, &QPushButton::clicked, this, [this] { imprimir(); });
    connect(cmd_cliente_cons_, &QPushButton::clicked, this, [this] { escolhe_cliente(false); });
    connect(cmd_trans_cons_, &QPushButton::clicked, this, [this] { escolhe_cliente(true); });
    connect(cmd_duplicata_con_, &QPushButton::clicked, this, [this] {
        fra_desdobramento_->show();
        fra_desdobramento_->raise();
    });
    connect(cmd_fechar_desdobramento_, &QPushButton::clicked, fra_desdobramento_, &QWidget::hide);
    // Clicking one option recomputes all four through f_opcoes_desdobramento. enchendo_ stops the
    // setCheckState calls below from re-entering this handler.
    connect(lst_desdobramento_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (enchendo_) return;
        enchendo_ = true;
        const int k = lst_desdobramento_->row(item);
        const auto o = f_opcoes_desdobramento(opcoes(), k);
        for (int i = 0; i < 4; ++i)
            lst_desdobramento_->item(i)->setCheckState(o[i] ? Qt::Checked : Qt::Unchecked);
        enchendo_ = false;
        recalcula_parcelas();
    });
    // The floating list writes its choice into the cell it was opened for (lista_de_) and then
    // hides.
    connect(cbo_, &QComboBox::activated, this, [this] {
        if (lista_de_ >= 0) caixas_[lista_de_]->setText(cbo_->currentText());
        cbo_->hide();
    });
}

// QVector::value gives nullptr for an index out of range or an empty slot, so both read as "".
QString FINNota::texto(int i) const {
    return caixas_.value(i) ? caixas_[i]->text() : QString();
}

// Out-of-range or empty slots are ignored, the same way as in texto.
void FINNota::define(int i, const QString& t) {
    if (caixas_.value(i)) caixas_[i]->setText(t);
}

QString FINNota::direcao() const {
    return opt_entrada_->isChecked() ? QStringLiteral("E") : QStringLiteral("S");
}

std::array<bool, 4> FINNota::opcoes() const {
    std::array<bool, 4> o{};
    for (int i = 0; i < 4; ++i)
        o[i] = lst_desdobramento_->item(i)->checkState() == Qt::Checked;
    return o;
}

void FINNota::limpa_celulas() {
    for (QLineEdit* c : caixas_)
        if (c) c->clear();
}

// An empty number becomes "-1". When that read finds no note, the next number after the highest
// for the direction is proposed, as for a new note.
void FINNota::carregar() {
    if (!f_confirma_alteracoes(true)) return;
    QString numero = so_digitos(txt_nota_->text());
    if (numero.isEmpty()) numero = QStringLiteral("-1");
    NotaFiscal n;
    limpa_celulas();
    fra_desdobramento_->hide();
    // When no note is found the screen switches to insert mode with today's dates, the current
    // time, the exit mark and freight code "2".
    if (!f_le_nota_fiscal(numero, direcao(), n)) {
        dialogo().texto_status(0, QStringLiteral("Incluir Nota Fiscal"));
        nova_ = true;
        status_.clear();
        cliente_ = transportador_ = 0;
        define(cel::EMISSAO, f_formata_data(f_hoje()));
        define(cel::SAI_ENTRA, f_formata_data(f_hoje()));
        define(cel::HORA, f_hora_atual().toString(QStringLiteral("hh:mm")));
        define(cel::X_SAIDA, QStringLiteral("X"));
        define(cel::FRETE_CONTA, QStringLiteral("2"));
        if (numero == QLatin1String("-1"))
            txt_nota_->setText(QString::number(f_maior_numero_nota(direcao()) + 1));
    } else {
        dialogo().texto_status(0, QStringLiteral("Alterar Nota Fiscal"));
        nova_ = false;
        mostra_nota(n);
    }
    // Both number cells show six zero-padded digits, so 123 becomes "000123".
    const QString num = QStringLiteral("%1").arg(txt_nota_->text().toLongLong(), 6, 10, QChar('0'));
    define(cel::NUMERO1, num);
    define(cel::NUMERO2, num);
    lab_status_->setText(QStringLiteral("Status da nota : ") + f_texto_status_nota(status_));
    fra_carregada_->setEnabled(true);
    imagem_->setEnabled(true);
    recalcula();
    // The automatic fill from loading and recalculating must not count as a user change.
    limpa_alteracoes();
}

void FINNota::mostra_nota(const NotaFiscal& n) {
    // enchendo_ keeps the option handler from recalculating installments while the stored values
    // are put back.
    enchendo_ = true;
    status_ = n.status;
    define(cel::NATUREZA, n.natureza);
    define(cel::CFOP, n.cfop);
    define(cel::INSC_SUBST, n.insc_subst);
    define(cel::EMISSAO, n.emissao);
    define(cel::SAI_ENTRA, n.data_sai_entra);
    // A stored hour "1430" shows as "14:30". Any other length is shown as stored.
    define(cel::HORA, n.hora.size() == 4 ? n.hora.left(2) + ":" + n.hora.mid(2) : n.hora);
    define(n.sai_entra == QLatin1String("E") ? cel::X_ENTRADA : cel::X_SAIDA, QStringLiteral("X"));
    // The first five stored values go to the cells from BASE_ICMS on, and values 5 to 9 go to the
    // cells from FRETE on.
    for (int k = 0; k < 5; ++k) {
        define(cel::BASE_ICMS + k, mostra_valor(n.valores[k]));
        define(cel::FRETE + k, mostra_valor(n.valores[5 + k]));
    }
    define(cel::FRETE_CONTA, n.frete_por_conta);
    define(cel::PLACA, n.placa);
    define(cel::PLACA_UF, n.placa_uf);
    const QString trans[6] = {n.trans_qtde, n.especie, n.marca, n.trans_numero, n.peso_bruto, n.peso_liquido};
    for (int k = 0; k < 6; ++k)
        define(cel::T_QTDE + k, trans[k]);
    for (int k = 0; k < 4; ++k)
        define(cel::ADICIONAIS + k, n.adicionais[k]);
    for (int k = 0; k < 5; ++k)
        define(cel::OBSERVACAO + k, n.observacoes[k]);
    poe_pessoa(n.destinatario, false);
    poe_pessoa(n.transportador, true);
    // Extra stored products beyond LINHAS_PRODUTO_NF are not shown, and at most three installments
    // are.
    for (int r = 0; r < n.produtos.size() && r < LINHAS_PRODUTO_NF; ++r) {
        const ProdutoNf& p = n.produtos[r];
        define(cel::DESCRICAO + r, p.descricao);
        define(cel::CLASSE + r, p.classe);
        define(cel::SITUACAO + r, p.situacao);
        define(cel::UNIDADE + r, p.unidade);
        define(cel::QUANTIDADE + r, f_mostra_quantidade_nf(p.quantidade));
        define(cel::UNITARIO + r, mostra_valor(p.unitario));
        define(cel::TOTAL + r, mostra_valor(p.total));
        define(cel::ICMS + r, p.icms);
        define(cel::IPI + r, p.ipi);
        define(cel::VALOR_IPI + r, p.valor_ipi);
    }
    for (int i = 0; i < 4; ++i)
        lst_desdobramento_->item(i)->setCheckState(n.opcoes[i] ? Qt::Checked : Qt::Unchecked);
    for (int k = 0; k < n.parcelas.size() && k < 3; ++k) {
        define(cel::PARC_NUMERO + k, QString::number(n.parcelas[k].numero));
        define(cel::PARC_VALOR + k, mostra_valor(n.parcelas[k].valor));
        define(cel::PARC_DATA + k, f_formata_data(n.parcelas[k].vencimento));
    }
    enchendo_ = false;
}

// The transporter block has no district, postal code or phone cells, so those fields are not
// shown.
void FINNota::poe_pessoa(const PessoaNf& p, bool transportador) {
    if (transportador) {
        transportador_ = p.codigo;
        define(cel::T_NOME, p.nome);
        define(cel::T_CNPJ, p.cnpj);
        define(cel::T_ENDERECO, p.endereco);
        define(cel::T_MUNICIPIO, p.municipio);
        define(cel::T_ESTADO, p.estado);
        define(cel::T_INSCRICAO, p.inscricao);
        return;
    }
    cliente_ = p.codigo;
    define(cel::NOME, p.nome);
    define(cel::CNPJ, p.cnpj);
    define(cel::ENDERECO, p.endereco);
    define(cel::BAIRRO, p.bairro);
    define(cel::CEP, p.cep);
    define(cel::MUNICIPIO, p.municipio);
    define(cel::TELEFONE, p.telefone);
    define(cel::ESTADO, p.estado);
    define(cel::INSCRICAO, p.inscricao);
}

void FINNota::carrega_numero(qint64 numero) {
    txt_nota_->setText(QString::number(numero));
    carregar();
}

// Walks one number at a time in the given direction and skips numbers with no note. For example,
// from 5 going forward with 6 missing and 7 present, note 7 is loaded. Going below 1 does nothing,
// and passing the highest number loads the highest one.
void FINNota::passo(int direcao) {
    if (!f_confirma_alteracoes(true)) return;
    const qint64 maior = f_maior_numero_nota(this->direcao());
    qint64 n = txt_nota_->text().toLongLong();
    NotaFiscal x;
    for (;;) {
        n += direcao;
        if (n < 1) return;
        if (n > maior) {
            carrega_numero(maior);
            msg_info(QStringLiteral("Essa é a última nota!"));
            return;
        }
        if (f_le_nota_fiscal(QString::number(n), this->direcao(), x)) break;
    }
    carrega_numero(n);
}

// The lookup result starts with the code: "123 - Nome" gives "123". An empty code or an unknown
// person leaves the screen as it is.
void FINNota::escolhe_cliente(bool transportador) {
    const QString r =
        f_consulta(transportador ? QStringLiteral("cliente tr") : QStringLiteral("cliente nf")).trimmed();
    const QString codigo = r.section(QRegularExpression(QStringLiteral("[^0-9]")), 0, 0);
    PessoaNf p;
    if (codigo.isEmpty() || !f_le_pessoa_nf(codigo.toDouble(), p)) return;
    poe_pessoa(p, transportador);
    marca_alterada();
}

// Runs on focus entry and first confirms the cell being left. Date, hour and number cells are
// stripped to their digits for editing, and list cells open the floating choice list.
void FINNota::entra_celula(int i) {
    fra_desdobramento_->hide();
    if (atual_ >= 0 && atual_ != i) confirma_celula(atual_);
    atual_ = i;
    const CelulaNota& c = f_celulas_nota()[i];
    QLineEdit* x = caixas_[i];
    if (c.tipo == QLatin1String("D") || c.tipo == QLatin1String("H") || c.tipo == QLatin1String("N") ||
        c.tipo == QLatin1String("NQ"))
        x->setText(so_digitos(x->text()));
    x->setMaxLength(c.tamanho);
    if (c.tipo == QLatin1String("L")) mostra_lista(i);
}

void FINNota::mostra_lista(int i) {
    lista_de_ = i;
    cbo_->clear();
    // The freight cell only accepts "1" or "2". Any other list cell offers the states and starts
    // at "SP" when empty.
    if (i == cel::FRETE_CONTA)
        cbo_->addItems({QStringLiteral("1"), QStringLiteral("2")});
    else
        cbo_->addItems(f_ufs_nota());
    const QString atual =
        caixas_[i]->text().isEmpty() && i != cel::FRETE_CONTA ? QStringLiteral("SP") : caixas_[i]->text();
    cbo_->setCurrentText(atual);
    const QRect g = caixas_[i]->geometry();
    // The list is laid over the cell with a minimum size of 60 by 22 pixels, so it stays usable
    // over narrow cells.
    cbo_->setGeometry(g.x(), g.y(), std::max(g.width(), 60), std::max(g.height(), 22));
    cbo_->show();
    cbo_->raise();
}

// Normalises one cell by its type. On a bad date or hour it shows the message, keeps the focus
// there and returns false, so the caller does not move on.
bool FINNota::confirma_celula(int i) {
    const CelulaNota& c = f_celulas_nota()[i];
    QLineEdit* x = caixas_[i];
    if (c.tipo == QLatin1String("D")) {
        QString erro;
        const QString v = f_data_valida(x->text(), QString(), &erro);
        if (!erro.isEmpty()) {
            msg_info(erro);
            x->setFocus();
            return false;
        }
        // Keeps the first 10 characters, the "dd/mm/aaaa" part of the validated date.
        x->setText(v.left(10));
    } else if (c.tipo == QLatin1String("H")) {
        QString d = so_digitos(x->text());
        // Four digits gain a colon, so "1430" is checked as "14:30".
        if (d.size() == 4) d = d.left(2) + ":" + d.mid(2);
        if (!d.isEmpty()) {
            QString erro;
            const QString v = f_valida_hora(d, &erro);
            if (!erro.isEmpty()) {
                msg_info(erro);
                x->setFocus();
                return false;
            }
            x->setText(v.left(5));
        }
    } else if (c.tipo == QLatin1String("N")) {
        // Reformats the cell from its digits, and a zero becomes blank.
        x->setText(mostra_valor(le_valor(x->text())));
    } else if (c.tipo == QLatin1String("NQ")) {
        const auto q = le_valor(x->text());
        x->setText(q ? f_mostra_quantidade_nf(*q) : QString());
    }
    recalcula();
    return true;
}

// Rebuilds every computed cell from the quantity and unit-price texts. Both total cells get the
// product total.
void FINNota::recalcula() {
    std::array<QString, LINHAS_PRODUTO_NF> q, u;
    for (int r = 0; r < LINHAS_PRODUTO_NF; ++r) {
        q[r] = texto(cel::QUANTIDADE + r);
        u[r] = texto(cel::UNITARIO + r);
    }
    const TotaisNf t = f_totais_nf(q, u);
    for (int r = 0; r < LINHAS_PRODUTO_NF; ++r)
        define(cel::TOTAL + r, mostra_valor(t.total_linha[r]));
    define(cel::TOT_PROD, mostra_valor(t.produtos));
    define(cel::TOT_NOTA, mostra_valor(t.produtos));
    if (t.produtos) {
        const QString metade = mostra_valor(t.metade);
        define(cel::DESCRICAO + 11, QStringLiteral(" M.P. ") + metade);
        define(cel::DESCRICAO + 12, QStringLiteral(" M.O. ") + metade);
        define(cel::BASE_ICMS, metade);
        define(cel::VALOR_ICMS, mostra_valor(t.icms));
    } else {
        for (int i : {cel::DESCRICAO + 11, cel::DESCRICAO + 12, cel::BASE_ICMS, cel::VALOR_ICMS})
            define(i, QString());
    }
    recalcula_parcelas();
}

// Shows up to three installments from the product total, the emission date and the four options.
// Slots without an installment are cleared.
void FINNota::recalcula_parcelas() {
    const auto total = le_valor(texto(cel::TOT_PROD));
    const QDate emissao = f_le_data_hora(texto(cel::EMISSAO)).date();
    const QVector<ParcelaNf> p = f_parcelas_nf(total.value_or(0), emissao, opcoes());
    for (int k = 0; k < 3; ++k) {
        const bool tem = k < p.size();
        define(cel::PARC_NUMERO + k, tem ? QString::number(p[k].numero) : QString());
        define(cel::PARC_VALOR + k, tem ? mostra_valor(p[k].valor) : QString());
        define(cel::PARC_DATA + k, tem ? f_formata_data(p[k].vencimento) : QString());
    }
}

void FINNota::vai_para(int i) {
    if (i >= 0 && caixas_.value(i)) caixas_[i]->setFocus();
}

void FINNota::salvar() {
    // The cell being edited must pass its own check before anything is saved.
    if (atual_ >= 0 && !confirma_celula(atual_)) return;
    if (cliente_ == 0 && texto(cel::NOME).trimmed().isEmpty()) {
        msg_info(QStringLiteral("Informe o cliente"));
        vai_para(cel::NOME);
        return;
    }
    if (texto(cel::CNPJ).trimmed().isEmpty()) {
        msg_info(QStringLiteral("Informe o CNPJ do cliente"));
        vai_para(cel::CNPJ);
        return;
    }
    // CNPJ (numérico ou alfanumérico) com dígito que não confere não vira cliente.
    for (const auto& [celula, qual] :
         {std::pair{cel::CNPJ, " do cliente"}, std::pair{cel::T_CNPJ, " do transportador"}}) {
        const QString erro = f_critica_cnpj(texto(celula), QString::fromUtf8(qual));
        if (!erro.isEmpty()) {
            msg_info(erro);
            vai_para(celula);
            return;
        }
    }
    // The date and hour cells are checked again even if the user never entered them.
    for (int i : {cel::EMISSAO, cel::SAI_ENTRA, cel::HORA})
        if (!confirma_celula(i)) return;
    if (texto(cel::DESCRICAO).trimmed().isEmpty()) {
        msg_info(QStringLiteral(" Não foi informado o produto da primeira linha da nota"));
        vai_para(cel::DESCRICAO);
        return;
    }
    int r = 0;
    for (; r < LINHAS_PRODUTO_NF && !texto(cel::DESCRICAO + r).trimmed().isEmpty(); ++r) {
        const QString d = texto(cel::DESCRICAO + r);
        if (r >= 11 && (d.startsWith(QLatin1String(" M.P. ")) || d.startsWith(QLatin1String(" M.O. "))))
            break;
        if (texto(cel::QUANTIDADE + r).isEmpty()) {
            msg_info(QStringLiteral(" Produto ") + d + QStringLiteral(" sem quantidade"));
            vai_para(cel::DESCRICAO + r);
            return;
        }
        if (texto(cel::UNITARIO + r).isEmpty()) {
            msg_info(QStringLiteral(" Produto ") + d + QStringLiteral(" sem preço unitário"));
            vai_para(cel::DESCRICAO + r);
            return;
        }
    }
    const int produtos = r;
    // On the remaining lines, a line with a blank description must also have no quantity and no
    // price. Lines that have a description are passed over here and are not saved as products.
    for (; r < LINHAS_PRODUTO_NF; ++r) {
        if (!texto(cel::DESCRICAO + r).trimmed().isEmpty()) continue;
        if (!texto(cel::QUANTIDADE + r).isEmpty()) {
            msg_info(QStringLiteral("Quantidade sem descrição do produto"));
            vai_para(cel::DESCRICAO + r);
            return;
        }
        if (!texto(cel::UNITARIO + r).isEmpty()) {
            msg_info(QStringLiteral("Preço unitário sem descrição do produto"));
            vai_para(cel::DESCRICAO + r);
            return;
        }
    }
    NotaFiscal n;
    // The client code comes from a lookup by CNPJ. Code 0 means an unknown client, and the user
    // must agree to register it or the save stops.
    n.destinatario = {f_cliente_por_cnpj(texto(cel::CNPJ)),
                      texto(cel::NOME),
                      texto(cel::CNPJ),
                      texto(cel::ENDERECO),
                      texto(cel::BAIRRO),
                      texto(cel::CEP),
                      texto(cel::MUNICIPIO),
                      texto(cel::TELEFONE),
                      texto(cel::ESTADO),
                      texto(cel::INSCRICAO)};
    if (n.destinatario.codigo == 0 &&
        msg_pergunta(QStringLiteral("Confirma cadastrar novo cliente ? ")) != Resposta::Sim) {
        msg_info(QStringLiteral("Nota não sera cadastrada "));
        return;
    }
    n.transportador = {0,
                       texto(cel::T_NOME),
                       texto(cel::T_CNPJ),
                       texto(cel::T_ENDERECO),
                       QString(),
                       QString(),
                       texto(cel::T_MUNICIPIO),
                       QString(),
                       texto(cel::T_ESTADO),
                       texto(cel::T_INSCRICAO)};
    // The transporter is only looked up, and possibly registered, when its CNPJ is filled in.
    if (!n.transportador.cnpj.trimmed().isEmpty()) {
        n.transportador.codigo = f_cliente_por_cnpj(n.transportador.cnpj);
        if (n.transportador.codigo == 0 &&
            msg_pergunta(QStringLiteral("Confirma cadastrar novo Transportador ? ")) != Resposta::Sim) {
            msg_info(QStringLiteral("Nota não sera cadastrada "));
            return;
        }
    }
    n.numero = txt_nota_->text().trimmed();
    // A mark in the entry cell makes the note an entry note whatever the radio buttons say.
    n.sai_entra = !texto(cel::X_ENTRADA).isEmpty() ? QStringLiteral("E") : direcao();
    n.natureza = texto(cel::NATUREZA);
    n.cfop = texto(cel::CFOP);
    n.insc_subst = texto(cel::INSC_SUBST);
    n.emissao = texto(cel::EMISSAO);
    n.data_sai_entra = texto(cel::SAI_ENTRA);
    // The hour is stored as digits only ("14:30" becomes "1430"), the form that mostra_nota splits
    // again.
    n.hora = so_digitos(texto(cel::HORA));
    for (int k = 0; k < 5; ++k) {
        n.valores[k] = le_valor(texto(cel::BASE_ICMS + k));
        n.valores[5 + k] = le_valor(texto(cel::FRETE + k));
    }
    n.frete_por_conta = texto(cel::FRETE_CONTA);
    n.placa = texto(cel::PLACA);
    n.placa_uf = texto(cel::PLACA_UF);
    n.trans_qtde = so_digitos(texto(cel::T_QTDE));
    n.especie = texto(cel::ESPECIE);
    n.marca = texto(cel::MARCA);
    n.trans_numero = texto(cel::T_NUMERO);
    n.peso_bruto = texto(cel::PESO_BRUTO);
    n.peso_liquido = texto(cel::PESO_LIQUIDO);
    for (int k = 0; k < 4; ++k)
        n.adicionais[k] = texto(cel::ADICIONAIS + k);
    for (int k = 0; k < 5; ++k)
        n.observacoes[k] = texto(cel::OBSERVACAO + k);
    // Both the raw-material and labour values take the ICMS base cell, which recalcula fills with
    // the half value.
    n.materiaprima = n.maoobra = le_valor(texto(cel::BASE_ICMS));
    for (int k = 0; k < produtos; ++k) {
        ProdutoNf p;
        p.codigo = texto(cel::CODIGO + k);
        p.descricao = texto(cel::DESCRICAO + k);
        p.classe = texto(cel::CLASSE + k);
        p.situacao = texto(cel::SITUACAO + k);
        p.unidade = texto(cel::UNIDADE + k);
        p.quantidade = le_valor(texto(cel::QUANTIDADE + k)).value_or(0);
        p.unitario = le_valor(texto(cel::UNITARIO + k)).value_or(0);
        p.total = le_valor(texto(cel::TOTAL + k)).value_or(0);
        p.icms = texto(cel::ICMS + k);
        p.ipi = texto(cel::IPI + k);
        p.valor_ipi = texto(cel::VALOR_IPI + k);
        n.produtos.push_back(p);
    }
    n.opcoes = opcoes();
    // The installments are recomputed from the cells rather than read from the screen.
    n.parcelas =
        f_parcelas_nf(le_valor(texto(cel::TOT_PROD)).value_or(0), f_le_data_hora(n.emissao).date(), n.opcoes);
    aguarde_inicio();
    const QString pedido = n.numero;
    const QString e = grava_nota_fiscal(n, nova_);
    aguarde_fim(QString());
    if (!e.isEmpty()) {
        mostra_erro_banco(this, e);
        return;
    }
    // When the stored number differs from the one asked for, the screen takes the new number and
    // tells the user.
    if (n.numero != pedido) {
        txt_nota_->setText(n.numero);
        msg_info(QStringLiteral("O número ") + pedido +
                 QStringLiteral(" já foi usado por outra gravação: a Nota Fiscal foi gravada com o número ") +
                 n.numero);
    }
    nova_ = false;
    status_ = n.status;
    cliente_ = n.destinatario.codigo;
    transportador_ = n.transportador.codigo;
    lab_status_->setText(QStringLiteral("Status da nota : ") + f_texto_status_nota(status_));
    limpa_alteracoes();
    // Once saved, the screen closes unless the global g_sair_botao is set.
    if (!g_sair_botao) fecha_tela(this);
}

DesenhoTwips FINNota::desenho(bool impressao) const {
    // For printing, a first code cell of "1" leaves out the fixed form and draws only the cell
    // data.
    const bool so_dados = impressao && texto(cel::CODIGO).trimmed() == QLatin1String("1");
    DesenhoTwips d = so_dados ? DesenhoTwips() : f_fixos_nota(emitente_[0], emitente_[1], emitente_[2]);
    for (const CelulaNota& c : f_celulas_nota()) {
        // Cells with a negative index have no box and are not drawn.
        if (c.indice < 0) continue;
        QRect r(c.x, c.y, c.largura, c.altura);
        // Na impressão os nomes de destinatário e transportador vão a x 75.
        if (impressao && (c.indice == cel::NOME || c.indice == cel::T_NOME)) r.moveLeft(75);
        QFont f = f_fonte_twips(QStringLiteral("Arial"), 8.25);
        // Both number cells use a larger bold font. Every other cell uses Arial 8.25.
        if (c.indice == cel::NUMERO1 || c.indice == cel::NUMERO2)
            f = f_fonte_twips(QStringLiteral("MS Sans Serif"), 13.5, true);
        d.textos << TextoTwips{
            texto(c.indice), r,
            static_cast<int>((c.direita ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter), f};
    }
    // On a full printout the "DESDOBRAMENTO DE DUPLICATAS" label is moved down 210 twips.
    if (impressao && !so_dados)
        for (TextoTwips& t : d.textos)
            if (t.texto == QLatin1String("DESDOBRAMENTO DE DUPLICATAS")) t.caixa.translate(0, 210);
    return d;
}

void FINNota::imprimir() {
    if (cliente_ == 0 && texto(cel::NOME).trimmed().isEmpty()) {
        msg_info(QStringLiteral("Por favor, informe o código do cliente"));
        vai_para(cel::NOME);
        return;
    }
    aguarde_inicio();
    // Prints one legal-size page. ok is false when no output could be opened or the page failed.
    auto saida = f_saida_impressao_nf(QString(), QPageSize(QPageSize::Legal));
    const bool ok = saida && imprime_pagina_twips(*saida, desenho(true));
    // The output object is destroyed before the note is marked as printed.
    saida.reset();
    NotaFiscal n;
    n.numero = txt_nota_->text().trimmed();
    n.sai_entra = !texto(cel::X_ENTRADA).isEmpty() ? QStringLiteral("E") : QStringLiteral("S");
    // Status becomes '2' only when printing worked and marking the note returned no error.
    if (ok && marca_nota_impressa(n).isEmpty()) status_ = QStringLiteral("2");
    lab_status_->setText(QStringLiteral("Status da nota : ") + f_texto_status_nota(status_));
    aguarde_fim(QString());
    if (!ok) msg_info(QStringLiteral("Não foi possível imprimir a Nota Fiscal."));
}

bool FINNota::eventFilter(QObject* objeto, QEvent* evento) {
    auto* x = qobject_cast<QLineEdit*>(objeto);
    // Objects that are not cell boxes go to the normal filter.
    const int i = x ? static_cast<int>(caixas_.indexOf(x)) : -1;
    if (i < 0) return QWidget::eventFilter(objeto, evento);
    const CelulaNota& c = f_celulas_nota()[i];
    if (evento->type() == QEvent::FocusIn) {
        entra_celula(i);
    } else if (evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        const int tecla = k->key();
        int destino = -1;
        // Arrow keys and Tab move to the neighbour cells from the cell table. Right only moves
        // with the cursor at the end of the text and Left only at the start, and Tab falls back to
        // the cell below when there is none to the right.
        if (tecla == Qt::Key_Up)
            destino = c.acima;
        else if (tecla == Qt::Key_Down)
            destino = c.abaixo;
        else if (tecla == Qt::Key_Tab)
            destino = c.a_direita >= 0 ? c.a_direita : c.abaixo;
        else if (tecla == Qt::Key_Right && x->cursorPosition() >= x->text().size())
            destino = c.a_direita;
        else if (tecla == Qt::Key_Left && x->cursorPosition() == 0)
            destino = c.a_esquerda;
        // The key is consumed even when the confirmation fails, so the focus stays in the bad
        // cell.
        if (destino >= 0) {
            if (confirma_celula(i)) vai_para(destino);
            return true;
        }
        // Page Up and Page Down scroll the form by a fixed step instead of reaching the cell box.
        if (tecla == Qt::Key_PageUp || tecla == Qt::Key_PageDown) {
            QScrollBar* b = rolagem_->verticalScrollBar();
            b->setValue(b->value() + (tecla == Qt::Key_PageUp ? -1 : 1) * f_twips_px(200));
            return true;
        }
        const QString t = k->text();
        // Keys with no text, Backspace and Delete keep their normal editing, even in locked cells.
        if (t.isEmpty() || tecla == Qt::Key_Backspace || tecla == Qt::Key_Delete) return false;
        if (c.travada) return true;
        // Quote characters are never typed into any cell.
        if (t == QLatin1String("\"") || t == QLatin1String("'")) return true;
        // Numeric, quantity, date and hour cells beep on any non-digit and drop it.
        if ((c.tipo == QLatin1String("N") || c.tipo == QLatin1String("NQ") || c.tipo == QLatin1String("D") ||
             c.tipo == QLatin1String("H")) &&
            !t[0].isDigit()) {
            QApplication::beep();
            return true;
        }
        // Lowercase ASCII letters are inserted as uppercase. Other characters pass through
        // unchanged.
        if (t[0] >= 'a' && t[0] <= 'z') {
            x->insert(t.toUpper());
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

// Ctrl+S runs the same save as the button and always reports the key as handled.
bool FINNota::tecla_salvar() {
    salvar();
    return true;
}
