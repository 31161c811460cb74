// Painel de parcelas da tela de contas: ligações e ações; a montagem fica em EditorParcelas_tela.cpp.
#include "ledger/telas/EditorParcelas.h"

#include "ui/twips.h"
#include "db/rotinas_sql.h"
#include "base/rotinas_texto.h"
#include "base/validacao.h"
#include "base/globais.h"
#include "ledger/conta_dados.h"
#include "ui/tela_comum.h"
#include "base/dialogo.h"
#include "ui/tabulex.h"
#include "ui/kit_tela.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {
const char* const DIAS[] = {"", "se", "te", "qu", "qu", "se", "sá", "do"};

} // namespace

EditorParcelas::EditorParcelas(const Caixas& caixas, QWidget* pai)
    : QGroupBox(QStringLiteral("Criar tabela de Vencimento/Parcelas"), pai), caixas_(caixas) {
    monta();
    liga();
}

void EditorParcelas::liga() {
    connect(cmd_gerar_parcelas_, &QPushButton::clicked, this, [this] { gerar_parcelas(); });
    connect(cmd_cria_salvar_, &QPushButton::clicked, this, [this] { salvar(); });
    connect(cmd_cria_excluir_, &QPushButton::clicked, this, [this] { excluir(); });
    connect(cmd_cria_voltar_, &QPushButton::clicked, this, [this] {
        hide();
        dialogo().texto_status(1, QString());
    });
}

int EditorParcelas::conta() const {
    return caixas_.codigo->text().trimmed().toInt();
}

void EditorParcelas::abre() {
    auto* tela = parentWidget();
    move(f_twips_px(60), f_twips_px(1500));
    resize(tela->width() - f_twips_px(120), qMax(tela->height() - f_twips_px(1600), f_twips_px(4000)));
    show();
    raise();
    lab_data_parcela_->setText("Primeira data: : " + caixas_.primeira_data->text());
    const QDate primeira = f_le_data_hora(caixas_.primeira_data->text()).date();
    lis_dia_->clear();
    auto dia = [&](int n) {
        const QDate d = primeira.addDays(n);
        auto* it = new QListWidgetItem(QString::number(n) + "    " + d.toString(QStringLiteral("ddMM")) +
                                           " " + QString::fromUtf8(DIAS[d.isValid() ? d.dayOfWeek() : 0]),
                                       lis_dia_);
        it->setData(Qt::UserRole, n);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    };
    for (int n = 1; n <= 44; ++n)
        dia(n);
    for (int n = 45; n <= 360; n += 5)
        dia(n);
    grade_->prepara(100, {ColunaTabulex(QStringLiteral("Seq"), 500, 3, TipoColuna::Numero),
                          ColunaTabulex(QStringLiteral("Vencimento"), 1100, 10),
                          ColunaTabulex(QStringLiteral("Valor Total"), 1200, 20),
                          ColunaTabulex(QStringLiteral("Valor Venda"), 1200, 20),
                          ColunaTabulex(QStringLiteral("Vl. Comissão"), 1600, 20),
                          ColunaTabulex(QStringLiteral("Ativo"), 580, 1)});
    grade_->set_alinhamento(0, Qt::AlignRight | Qt::AlignVCenter);
    grade_->set_alinhamento(1, Qt::AlignCenter);
    for (int c = 2; c <= 4; ++c)
        grade_->set_alinhamento(c, Qt::AlignRight | Qt::AlignVCenter);
    grade_->limpa();
    QVector<Parcela> parcelas;
    const QString erro = le_parcelas(conta(), parcelas);
    if (!erro.isEmpty()) mostra_erro_banco(parentWidget(), erro);
    int linha = 1;
    for (const Parcela& p : parcelas) {
        grade_->garante_linhas(linha + 1);
        grade_->define_texto(linha, 0, QString::number(p.sequencia));
        grade_->define_texto(linha, 1, f_formata_data(p.vencimento));
        grade_->define_texto(linha, 2, f_formata_valor(static_cast<double>(p.valor)));
        if (!p.venda.isNull()) grade_->define_texto(linha, 3, f_formata_valor(p.venda.toDouble()));
        grade_->define_texto(linha, 4, f_formata_valor(static_cast<double>(p.comissao)));
        grade_->define_texto(linha, 5, p.ativo);
        ++linha;
    }
}

void EditorParcelas::gerar_parcelas() {
    QVector<int> dias;
    for (int i = 0; i < lis_dia_->count(); ++i)
        if (lis_dia_->item(i)->checkState() == Qt::Checked)
            dias << lis_dia_->item(i)->data(Qt::UserRole).toInt();
    const QVector<LinhaParcela> linhas =
        f_gera_parcelas(f_le_data_hora(caixas_.primeira_data->text()).date(), dias,
                        f_centavos(caixas_.total->text()), f_centavos(caixas_.venda->text()));
    grade_->garante_linhas(linhas.size() + 2);
    for (int i = 0; i < linhas.size(); ++i) {
        const LinhaParcela& l = linhas[i];
        const QStringList celulas{QString::number(l.sequencia),
                                  l.vencimento,
                                  f_formata_valor(static_cast<double>(l.valor)),
                                  f_formata_valor(static_cast<double>(l.venda)),
                                  f_formata_valor(static_cast<double>(l.comissao)),
                                  QStringLiteral("1")};
        for (int c = 0; c <= 5; ++c)
            grade_->define_texto(i + 1, c, celulas[c]);
    }
    // As linhas abaixo da última ficam vazias.
    for (int r = linhas.size() + 1; r < grade_->rows(); ++r)
        for (int c = 0; c <= 5; ++c)
            grade_->define_texto(r, c, QString());
}

void EditorParcelas::salvar() {
    QVector<Parcela> parcelas;
    for (int r = 1; r < grade_->rows() && !grade_->texto(r, 0).trimmed().isEmpty(); ++r) {
        Parcela p;
        p.sequencia = grade_->texto(r, 0).trimmed().toInt();
        // Data que não se lê não é gravada: a grade fica para correção.
        QString erro;
        const QString data = f_data_valida(grade_->texto(r, 1), QString(), &erro);
        if (!erro.isEmpty() || data.isEmpty()) {
            msg_info("Parcela " + grade_->texto(r, 0).trimmed() + ": " +
                     (erro.isEmpty() ? QStringLiteral("Data inválida!") : erro));
            return;
        }
        p.vencimento = QDate::fromString(data.left(10), QStringLiteral("dd/MM/yyyy"));
        p.valor = f_centavos(grade_->texto(r, 2));
        p.venda = f_centavos(grade_->texto(r, 3));
        p.comissao = f_centavos(grade_->texto(r, 4));
        p.ativo = grade_->texto(r, 5);
        parcelas << p;
    }
    aguarde_inicio();
    const QString erro = grava_parcelas(conta(), parcelas);
    if (!erro.isEmpty()) {
        aguarde_fim(QStringLiteral(" "));
        mostra_erro_banco(parentWidget(), erro);
        return;
    }
    aguarde_fim();
    Q_EMIT salvou(parcelas.isEmpty() ? QString() : f_formata_data(parcelas.first().vencimento));
}

void EditorParcelas::excluir() {
    if (msg_pergunta(QStringLiteral("Confirma excluir as parcelas ? ")) != Resposta::Sim) return;
    const QString erro = exclui_parcelas(conta());
    if (!erro.isEmpty()) {
        mostra_erro_banco(parentWidget(), erro);
        return;
    }
    grade_->limpa();
}
