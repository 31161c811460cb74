// Solicitação de Emissão: ligações, abertura e ações; a montagem fica em FINSolicitacao_tela.cpp.
#include "collection/telas/FINSolicitacao.h"
#include "ui/impressora.h"

#include "base/globais.h"
#include "base/relogio.h"
#include "collection/telas/boleto_desenho.h"
#include "collection/boleto_email.h"
#include "collection/telas/boleto_linha.h"
#include "base/largura_texto.h"
#include "db/parametros.h"
#include "db/rotinas_sql.h"
#include "base/rotinas_texto.h"
#include "base/validacao.h"
#include "base/dialogo.h"
#include "ui/tabulex.h"
#include "ui/ajuda.h"
#include "ui/combo.h"
#include "ui/kit_tela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

// monta must run before liga, and liga before the opening load.
FINSolicitacao::FINSolicitacao(QWidget* pai) : TelaBase(pai) {
    liga_ajuda(this, QStringLiteral("QTRAConta Corrente Solicitação de Emissão.htm"));
    monta();
    liga();

    // Abertura: hoje nas duas datas e as solicitações de boleto de hoje; nenhum tipo fica marcado.
    txt_inicio_->setText(f_formata_data(f_hoje()));
    txt_fim_->setText(f_formata_data(f_hoje()));
    // tipo() needs a checked option, or carrega_grade returns an empty grid. Boleto is checked
    // just for the opening load and then cleared by reinicia_opcoes.
    opt_boleto_->setChecked(true);
    carrega_grade();
    reinicia_opcoes();
}

void FINSolicitacao::liga() {
    connect(txt_inicio_, &QLineEdit::editingFinished, this,
            [this] { valida_data_saida(txt_inicio_, "Erro na data inicio; "); });
    connect(txt_fim_, &QLineEdit::editingFinished, this,
            [this] { valida_data_saida(txt_fim_, "Erro na data final; "); });
    connect(txt_data_nova_nf_, &QLineEdit::editingFinished, this,
            [this] { valida_data_saida(txt_data_nova_nf_, "Erro na data da NF; "); });
    connect(cmd_carregar_, &QPushButton::clicked, this, [this] { carregar(); });
    // The NF date field is shown only while NF is the chosen type.
    connect(opt_nf_, &QRadioButton::toggled, this, [this](bool sim) {
        lab_data_nova_nf_->setVisible(sim);
        txt_data_nova_nf_->setVisible(sim);
    });
    connect(chk_seleciona_, &QCheckBox::toggled, this, [this](bool sim) {
        // The checkbox works as a button: only checking it acts, and escolhe_nosso_numero clears
        // it again with its signals blocked.
        if (sim) escolhe_nosso_numero();
    });
    connect(chk_excluir_, &QCheckBox::toggled, this, [this](bool sim) {
        if (sim) excluir();
    });
    connect(cmd_voltar_, &QPushButton::clicked, this, [this] { voltar_nosso_numero(); });
    connect(cmd_salvar_, &QPushButton::clicked, this, [this] { emitir(); });
    connect(cmd_sair_, &QPushButton::clicked, this, [this] { fecha_tela(this); });
}

TipoSolicitacao FINSolicitacao::tipo() const {
    // With neither option checked, the result is Nenhum.
    return opt_boleto_->isChecked() ? TipoSolicitacao::Boleto
           : opt_nf_->isChecked()   ? TipoSolicitacao::NF
                                    : TipoSolicitacao::Nenhum;
}

void FINSolicitacao::reinicia_opcoes() {
    for (QRadioButton* o : {opt_boleto_, opt_nf_}) {
        // In an auto-exclusive group, setChecked(false) on the checked button has no effect.
        // Turning the exclusivity off for a moment lets both options end unchecked.
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

void FINSolicitacao::carregar() {
    // The normalized start date is written back before the checks.
    txt_inicio_->setText(f_data_valida(txt_inicio_->text()).left(10));
    // Three period checks run in order, and the first one that returns text stops the load. The
    // first and third put the focus on the start field, the second on the end field.
    if (!f_valida_periodo(QStringLiteral("100"), txt_inicio_->text(), txt_fim_->text()).isEmpty()) {
        txt_inicio_->setFocus();
        return;
    }
    if (!f_valida_periodo(QStringLiteral("010"), txt_inicio_->text(), txt_fim_->text()).isEmpty()) {
        txt_fim_->setFocus();
        return;
    }
    if (!f_valida_periodo(QStringLiteral("110"), txt_inicio_->text(), txt_fim_->text()).isEmpty()) {
        txt_inicio_->setFocus();
        return;
    }
    carrega_grade();
}

void FINSolicitacao::carrega_grade() {
    grade_->limpa();
    linhas_.clear();
    // Without a type, both the grid and linhas_ stay empty.
    if (tipo() == TipoSolicitacao::Nenhum) return;
    const QDate i =
        QDate::fromString(f_data_valida(txt_inicio_->text()).left(10), QStringLiteral("dd/MM/yyyy"));
    const QDate f = QDate::fromString(f_data_valida(txt_fim_->text()).left(10), QStringLiteral("dd/MM/yyyy"));
    // Filter index 1 selects the vencimento filter; any other index filters by request date.
    linhas_ = f_carrega_solicitacoes(cbo_filtro_->currentIndex() == 1, i, f, tipo(),
                                     chk_ja_atendidas_->isChecked());
    // Row 0 is the title row, so grid row r + 1 always matches linhas_[r].
    grade_->garante_linhas(linhas_.size() + 1);
    for (int r = 0; r < linhas_.size(); ++r) {
        const LinhaSolicitacao& s = linhas_[r];
        // The order gives columns 0 to 7: vencimento, sequência, conta, nosso número, then the
        // request and service times of boleto and NF.
        const QStringList c{s.vencimento,
                            QString::number(s.sequencia),
                            s.conta_mnemonico(),
                            s.nosso_numero,
                            f_dia_hora_curta(s.ped_boleto),
                            f_dia_hora_curta(s.ate_boleto),
                            f_dia_hora_curta(s.ped_nf),
                            f_dia_hora_curta(s.ate_nf)};
        for (int k = 0; k < c.size(); ++k)
            grade_->define_texto(r + 1, k, c[k]);
    }
}

QList<int> FINSolicitacao::marcadas() const {
    QList<int> l;
    // The scan stops at the first row with an empty column 0. It returns grid rows, so callers use
    // row - 1 in linhas_, and rows past linhas_ are skipped.
    for (int r = 1; r < grade_->rows() && !grade_->texto(r, 0).trimmed().isEmpty(); ++r)
        if (grade_->texto(r, COL_SELECIONAR) == QLatin1String("1") && r - 1 < linhas_.size()) l << r;
    return l;
}

void FINSolicitacao::escolhe_nosso_numero() {
    // Only the first marked row receives the chosen nosso número.
    const QList<int> m = marcadas();
    QSignalBlocker b(chk_seleciona_);
    chk_seleciona_->setChecked(false);
    if (m.isEmpty()) {
        msg_info(QStringLiteral("Não encontrado dados para o processamento !!"));
        return;
    }
    linha_nosso_ = m.first();
    // Column 2 holds "conta-mnemonico"; the text before the first '-' is the account, so "123-ABC"
    // gives 123.
    const QString conta = grade_->texto(linha_nosso_, 2).section(QLatin1Char('-'), 0, 0).trimmed();
    const QList<LinhaSolicitacao> boletos = f_boletos_da_conta(conta.toInt());
    if (boletos.isEmpty()) {
        msg_info(QStringLiteral("Não encontrado nenhum boleto para a conta: ") + conta);
        return;
    }
    lis_nosso_->clear();
    // Each field gets a fixed width and ends with a tab. voltar_nosso_numero reads the nosso
    // número back from this tab-separated text.
    auto linha = [](const QString& a, const QString& b, const QString& c, const QString& d) {
        return f_ajusta_largura(a, 9, "c") + "\t" + f_ajusta_largura(b, 5, "c") + "\t" +
               f_ajusta_largura(c, 5, "c") + "\t" + f_ajusta_largura(d, 15, "c") + "\t";
    };
    // The heading is item 0 and cannot be checked; the loop in voltar_nosso_numero starts at 1.
    lis_nosso_->addItem(linha(QStringLiteral("Data"), QStringLiteral("Seq"), QStringLiteral("Conta"),
                              QStringLiteral("Nosso Número")));
    for (const LinhaSolicitacao& s : boletos) {
        auto* item = new QListWidgetItem(
            linha(s.vencimento, QString::number(s.sequencia), QString::number(s.conta), s.nosso_numero),
            lis_nosso_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // The list frame is placed over the grid at two thirds of its width, for example 600 pixels
    // over a 900-pixel grid.
    fra_lis_->setGeometry(grade_->geometry().x(), grade_->geometry().y(), grade_->width() * 2 / 3,
                          grade_->height());
    fra_lis_->raise();
    fra_lis_->show();
}

void FINSolicitacao::voltar_nosso_numero() {
    fra_lis_->hide();
    // Only the first checked item counts. With none checked, the grid keeps its nosso número.
    for (int i = 1; i < lis_nosso_->count(); ++i) {
        if (lis_nosso_->item(i)->checkState() != Qt::Checked) continue;
        if (linha_nosso_ > 0)
            grade_->define_texto(linha_nosso_, 3, f_campo(lis_nosso_->item(i)->text(), 4, "\t").trimmed());
        break;
    }
}

void FINSolicitacao::excluir() {
    const QList<int> m = marcadas();
    QSignalBlocker b(chk_excluir_);
    chk_excluir_->setChecked(false);
    if (m.isEmpty()) {
        msg_info(QStringLiteral("Não encontrado dados para o processamento !!"));
        return;
    }
    // Only a "Sim" answer removes the requests.
    if (msg_pergunta(QStringLiteral("Confirma exclusão todas as Solicitações selecionadas ? ")) !=
        Resposta::Sim)
        return;
    QList<LinhaSolicitacao> l;
    for (int r : m)
        l << linhas_[r - 1];
    // The grid is loaded again even after a database error, so it shows what was actually removed.
    const QString e = retira_solicitacoes(l);
    if (!e.isEmpty()) mostra_erro_banco(this, e);
    carrega_grade();
}

void FINSolicitacao::emitir() {
    const TipoSolicitacao t = tipo();
    // The checks run in order: a type, then the NF date for NF, then the left margin for boletos.
    if (t == TipoSolicitacao::Nenhum) {
        msg_info(QStringLiteral("Por favor, selecione um tipo de Emissão!!"));
        return;
    }
    if (t == TipoSolicitacao::NF && txt_data_nova_nf_->text().trimmed().isEmpty()) {
        msg_info(QStringLiteral("Por favor, digite a data da emissão da Nota Fiscal!!"));
        return;
    }
    if (t == TipoSolicitacao::Boleto &&
        parametros::margem_esquerda_boleto(sessao().usuario).trimmed().isEmpty()) {
        msg_info(QStringLiteral(
            "Atenção! Não encotrada a margem esquerda para boleto! Verifique na rotina de Configurações!"));
        return;
    }
    // A single date and time serves the whole run. It marks the service, is shown in the grid and
    // names the PDF and the e-mail folder.
    const QDateTime r = QDateTime(f_hoje(), f_hora_atual());
    QList<LinhaSolicitacao> trabalho;
    const QList<int> m = marcadas();
    for (int row : m) {
        // The copy takes the nosso número from grid column 3, where voltar_nosso_numero may have
        // replaced it.
        LinhaSolicitacao s = linhas_[row - 1];
        s.nosso_numero = grade_->texto(row, 3).trimmed();
        trabalho << s;
    }
    if (trabalho.isEmpty()) {
        msg_info(QStringLiteral("Não encontrado dados para o processamento !!"));
        return;
    }
    // Com "Enviar por e-mail", os boletos emitidos também vão aos clientes com e-mail. Sem
    // impressora nada para: os boletos que iriam ao papel ficam num PDF da pasta do programa.
    const bool email =
        t == TipoSolicitacao::Boleto && chk_email_->isChecked() && !chk_nao_emite_->isChecked();
    QList<Boleto> emitidos, sem_papel;
    const ImpressoraBoleto papel = f_impressora_boleto();
    // The wrapper collects boletos while executa_solicitacoes runs. When printing fails and the
    // machine has no printer, the boleto goes to the PDF list and counts as a success. Any other
    // printing error goes back to executa_solicitacoes. emitidos holds both the printed and the
    // PDF boletos.
    const ImpressoraBoleto imprime = [&](const Boleto& b) {
        QString e = papel ? papel(b) : QStringLiteral("Nenhuma impressora disponível.");
        if (!e.isEmpty() && !f_tem_impressora()) {
            sem_papel << b;
            e.clear();
        }
        if (e.isEmpty()) emitidos << b;
        return e;
    };
    aguarde_inicio();
    const ResultadoSolicitacao res = executa_solicitacoes(trabalho, t, r, txt_data_nova_nf_->text().trimmed(),
                                                          chk_nao_emite_->isChecked(), imprime);
    QStringList resumo;
    QString arquivo_pdf, erro_pdf;
    if (!sem_papel.isEmpty()) {
        // The PDF name carries the run time as yyyyMMdd_hhmmss, so each run writes a new file.
        arquivo_pdf = sessao().pasta_programa + QStringLiteral("Boletos_") +
                      r.toString(QStringLiteral("yyyyMMdd_hhmmss")) + QStringLiteral(".pdf");
        erro_pdf = f_boletos_pdf(sem_papel, arquivo_pdf);
    }
    ResultadoEmailBoletos envio;
    if (email && !emitidos.isEmpty()) {
        // Each run gets its own temporary folder, created before sending.
        const QString pasta = QDir::temp().filePath(QStringLiteral("quantara-boletos-") +
                                                    r.toString(QStringLiteral("yyyyMMdd-hhmmss")));
        QDir().mkpath(pasta);
        envio = envia_boletos_por_email(emitidos, le_config_email(), pasta, grava_pdf_boletos,
                                        QDateTime(f_hoje(), f_hora_atual()));
    }
    if (t == TipoSolicitacao::Boleto && !chk_nao_emite_->isChecked()) {
        // emitidos also holds the PDF boletos, so they are subtracted; 5 emitted with 2 in the PDF
        // report "3 boleto(s) impresso(s)".
        const int papel_ok = emitidos.size() - sem_papel.size();
        if (papel_ok > 0) resumo << QStringLiteral("%1 boleto(s) impresso(s)").arg(papel_ok);
        if (!sem_papel.isEmpty())
            resumo << (erro_pdf.isEmpty()
                           ? QStringLiteral("%1 boleto(s) salvo(s) em PDF").arg(sem_papel.size())
                           : QStringLiteral("PDF dos boletos não gravado"));
        if (email) resumo << QStringLiteral("%1 enviado(s) por e-mail").arg(envio.boletos);
    } else if (res.atendidas > 0) {
        resumo << QStringLiteral("%1 solicitação(ões) atendida(s)").arg(res.atendidas);
    }
    if (!res.erro.isEmpty()) resumo << QStringLiteral("parado com erro");
    aguarde_fim(resumo.isEmpty() ? QStringLiteral("Nada emitido") : resumo.join(QStringLiteral("; ")));
    if (!sem_papel.isEmpty())
        msg_info(erro_pdf.isEmpty()
                     ? QStringLiteral("Nenhuma impressora instalada: ") + QString::number(sem_papel.size()) +
                           QStringLiteral(" boleto(s) foram salvos em ") + arquivo_pdf +
                           QStringLiteral(" para imprimir depois.")
                     : erro_pdf);
    if (email) msg_info(f_texto_email_boletos(envio));
    // Linhas atendidas antes de uma parada mostram a data e hora do atendimento.
    for (int k = 0; k < res.atendidas && k < m.size(); ++k)
        grade_->define_texto(m[k], t == TipoSolicitacao::NF ? 7 : 5,
                             f_dia_hora_curta(f_formata_data_hora(r)));
    for (const QString& a : res.avisos)
        msg_info(a);
    // An error leaves the screen open with no type chosen.
    if (!res.erro.isEmpty()) {
        msg_info(res.erro);
        reinicia_opcoes();
        return;
    }
    reinicia_opcoes();
    // The screen closes only when g_sair_botao is false and there were no warnings to read.
    if (!g_sair_botao && res.avisos.isEmpty()) fecha_tela(this);
}

// A lista aberta por cima fecha antes da tela.
void FINSolicitacao::tecla_esc() {
    // When the nosso número list is open, Esc closes the list first and leaves the screen open.
    if (fra_lis_->isVisible())
        fra_lis_->hide();
    else
        TelaBase::tecla_esc();
}
