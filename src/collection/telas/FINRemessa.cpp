// Remessa de Boletos: ligações, abertura e ações; a montagem fica em FINRemessa_tela.cpp.
#include "collection/telas/FINRemessa.h"

#include "base/globais.h"
#include "base/relogio.h"
#include "collection/baixa.h"
#include "collection/bancos.h"
#include "collection/conta_cobranca.h"
#include "db/rotinas_sql.h"
#include "base/rotinas_texto.h"
#include "ui/ajuda.h"
#include "ui/area_tela.h"
#include "ui/kit_tela.h"
#include "base/dialogo.h"
#include "ui/tabulex.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Papel do número da conta de cobrança nos itens do combo de bancos.
constexpr int CONTA_COBRANCA = Qt::UserRole + 1;

QDate data_digitada(const QString& t) {
    // Text that does not fit dd/MM/yyyy or names an impossible day, such as a half-filled mask or
    // 31/02, gives an invalid QDate. carrega rejects an invalid date.
    return QDate::fromString(t.trimmed(), QStringLiteral("dd/MM/yyyy"));
}
} // namespace

FINRemessa::FINRemessa(QWidget* pai) : TelaBase(pai) {
    liga_ajuda(this, QStringLiteral("QTRAConta Corrente Remessa de Boletos.htm"));
    // monta must run before liga, and both before the combo is refilled below.
    monta();
    liga();
    // Com contas de cobrança, o combo lista cada uma (banco e leiaute); sem elas, os dois bancos
    // da opção antiga.
    const QVector<ContaCobranca> contas = f_contas_cobranca(sessao().empresa.toInt());
    if (!contas.isEmpty()) {
        // Cobrança accounts replace the two fixed banks that monta added. Each item keeps the bank
        // code as its default data and the account number under CONTA_COBRANCA.
        cmb_banco_->clear();
        for (const ContaCobranca& c : contas) {
            const BancoCobranca* b = f_banco_cobranca(c.banco);
            // For example, account 3 of bank "341" with layout "400" reads "3 - 341 <nome> (CNAB
            // 400)". A bank that f_banco_cobranca does not know leaves the name empty.
            cmb_banco_->addItem(QString::number(c.codigo) + QStringLiteral(" - ") + c.banco +
                                    QLatin1Char(' ') + (b ? b->nome : QString()) + QStringLiteral(" (CNAB ") +
                                    c.layout + QLatin1Char(')'),
                                c.banco);
            // count() - 1 is the item added just above.
            cmb_banco_->setItemData(cmb_banco_->count() - 1, c.codigo, CONTA_COBRANCA);
        }
    }

    // Abertura: do primeiro dia do mês até hoje.
    const QDate hoje = f_hoje();
    // The period starts on day 1 of the current month; on the 17th, for example, it runs from the
    // 1st to the 17th.
    txt_de_->setText(f_formata_data(QDate(hoje.year(), hoje.month(), 1)));
    txt_ate_->setText(f_formata_data(hoje));
    // O cursor fica no começo da máscara: digitar ao abrir troca a data.
    for (QLineEdit* e : {txt_de_, txt_ate_})
        e->setCursorPosition(0);
}

void FINRemessa::liga() {
    connect(cmd_carregar_, &QPushButton::clicked, this, [this] { carrega(); });
    connect(txt_de_, &QLineEdit::returnPressed, this, [this] { carrega(); });
    connect(txt_ate_, &QLineEdit::returnPressed, this, [this] { carrega(); });
    connect(cmd_gravar_, &QPushButton::clicked, this, [this] { grava(); });
    connect(cmd_sair_, &QPushButton::clicked, this, [this] { fecha_tela(this); });
}

QSize FINRemessa::sizeHint() const {
    return f_tamanho_grade_na_area(this, grade_, QWidget::sizeHint());
}

void FINRemessa::carrega() {
    const QDate de = data_digitada(txt_de_->text()), ate = data_digitada(txt_ate_->text());
    // Equal dates are accepted, so a one-day period is allowed.
    if (!de.isValid() || !ate.isValid() || ate < de) {
        msg_caixa(
            QStringLiteral("Período inválido: digite as datas como dd/mm/aaaa, a inicial antes da final."),
            QStringLiteral("Quantara"), Icone::Exclamacao);
        (de.isValid() ? txt_ate_ : txt_de_)->setFocus();
        return;
    }
    aguarde_inicio();
    // The fixed items have no CONTA_COBRANCA data, so toInt gives 0 for them.
    carga_ = carrega_remessa(de, ate, cmb_banco_->currentData().toString(),
                             cmb_banco_->currentData(CONTA_COBRANCA).toInt());
    aguarde_fim();
    // The grid is cleared before the error check, so an old list never stays beside an error
    // message.
    grade_->limpa();
    if (!carga_.ok()) {
        lab_resumo_->clear();
        msg_caixa(carga_.erro, QStringLiteral("Quantara"), Icone::Erro);
        return;
    }
    // Row 0 holds the titles, so boleto k goes to row k + 1.
    grade_->garante_linhas(carga_.boletos.size() + 1);
    int r = 1;
    for (const BoletoRemessa& b : carga_.boletos) {
        grade_->define_texto(r, NOSSO, b.titulo.nosso_numero);
        grade_->define_texto(r, VENCIMENTO, f_formata_data(b.titulo.vencimento));
        grade_->define_texto(r, VALOR,
                             b.titulo.centavos > 0 ? f_formata_valor(double(b.titulo.centavos)) : QString());
        grade_->define_texto(r, PAGADOR, b.titulo.pagador_nome);
        grade_->define_texto(
            r, SITUACAO,
            b.enviar ? (b.titulo.alteracao ? QStringLiteral("alteração") : QStringLiteral("entrada"))
                     : b.observacao);
        grade_->define_texto(r, REMESSA, b.remessa > 0 ? QString::number(b.remessa) : QString());
        grade_->define_texto(r, RESPOSTA, b.retorno);
        ++r;
    }
    lab_resumo_->setText(QString::number(carga_.boletos.size()) + QStringLiteral(" boleto(s) no período; ") +
                         QString::number(carga_.a_enviar()) + QStringLiteral(" a enviar ao banco ") +
                         carga_.banco + QStringLiteral("."));
}

void FINRemessa::grava() {
    // When nothing has been loaded yet, or the load had no bank, the period is loaded first. If
    // that load fails, carrega has already shown its message.
    if (!carga_.ok() || carga_.banco.isEmpty()) carrega();
    if (!carga_.ok()) return;
    // The file dialog opens only when at least one boleto is to be sent.
    if (carga_.a_enviar() == 0) {
        msg_caixa(QStringLiteral("Nenhum boleto a enviar no período."), QStringLiteral("Quantara"),
                  Icone::Informacao);
        return;
    }
    const int seq = f_proxima_sequencia_remessa(carga_);
    // The suggested name comes from the bank, today's date and the next remessa sequence.
    const QString sugestao = f_pasta_retornos() + f_nome_arquivo_remessa(carga_.banco, f_hoje(), seq);
    const QString arquivo = dialogo().arquivo_salvar(QStringLiteral("Arquivo de remessa"), sugestao,
                                                     QStringLiteral("Remessa (*.REM *.TXT);;Todos (*)"));
    // Cancelling the dialog writes nothing and marks nothing.
    if (arquivo.isEmpty()) return;
    aguarde_inicio();
    const ResultadoRemessa r = grava_remessa(carga_, arquivo, f_agora());
    aguarde_fim();
    if (r.nenhum) {
        // Outra remessa levou os boletos depois da carga.
        msg_caixa(r.erro, QStringLiteral("Quantara"), Icone::Informacao);
        // Loading again shows the boletos as the other remessa left them.
        carrega();
        return;
    }
    if (!r.erro.isEmpty()) {
        msg_caixa(QStringLiteral("A remessa não foi gravada; nenhum boleto foi marcado.\r") + r.erro,
                  QStringLiteral("Quantara"), Icone::Erro);
        return;
    }
    msg_caixa(QStringLiteral("Remessa ") + QString::number(r.sequencia) + QStringLiteral(" do banco ") +
                  carga_.banco + QStringLiteral(" gravada em ") + QDir::toNativeSeparators(r.arquivo) +
                  QStringLiteral(": ") + QString::number(r.enviados) + QStringLiteral(" boleto(s)."),
              QStringLiteral("Quantara"), Icone::Informacao);
    // Loading again shows the new state and remessa number of the boletos just sent.
    carrega();
}

bool FINRemessa::tecla_salvar() {
    // Ctrl+S does the same as "Gravar remessa" and always returns true.
    grava();
    return true;
}
