// Cadastro de Cliente: as ligações do cliente (mostrar, navegar, começar, gravar) e a lista delas.
#include "customers/telas/FINClientes.h"

#include "base/dialogo.h"
#include "base/globais.h"
#include "base/relogio.h"
#include "base/arquivos.h"
#include "base/rotinas_texto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>

namespace {
// Abbreviated weekday name in Brazilian Portuguese, shown in Label13_ beside the call date.
QString dia_semana(const QDate& d) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(d, QStringLiteral("ddd"));
}

// Códigos dos tipos marcados (o texto antes do primeiro "-").
QStringList marcados(const QListWidget* l) {
    // Codes come out in list order and unchecked items are skipped, so an empty list or none
    // checked gives an empty result.
    QStringList r;
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->checkState() == Qt::Checked) r << f_campo(l->item(i)->text(), 1, QStringLiteral("-"));
    return r;
}
} // namespace

// Puts the call area on the blank slot for a new call: clears the fields and type checks, recounts
// the client's calls and places the position at the end.
void FINClientes::reinicia_contatos() {
    for (const char* c : {"data", "tb_contato_dthorai", "tb_contato_dthoraf", "dura", "tb_contato_contato",
                          "tb_contato_obs1", "tb_contato_obs2", "tb_contato_atendente"})
        textos_.value(QLatin1String(c))->clear();
    Label13_->clear();
    listas_.value(QStringLiteral("tb_contato_status"))->setCurrentIndex(-1);
    for (int i = 0; i < lis_tipo_contato_->count(); ++i)
        lis_tipo_contato_->item(i)->setCheckState(Qt::Unchecked);
    // A counting error is reported, but the title and position still use whatever value
    // quantidade_ holds afterwards.
    const QString erro = f_conta_contatos(codigo(), quantidade_);
    if (!erro.isEmpty()) erro_banco(erro);
    Frame2_->setTitle(QStringLiteral(" Ligações : ") + QString::number(quantidade_));
    // The position equal to the count is the blank new call, and the invalid contato_mostrado_
    // marks it. For example, with 3 calls the position is 3, so back is enabled and forward is
    // disabled.
    posicao_ = quantidade_;
    contato_mostrado_ = QDateTime();
    atualiza_botoes_contato();
}

// Back needs an earlier call to exist. Forward stops at the blank slot: with 3 calls, position 0
// gives back off and forward on.
void FINClientes::atualiza_botoes_contato() {
    cmd_volta_->setEnabled(posicao_ > 0);
    cmd_vai_->setEnabled(posicao_ < quantidade_);
}

// Fills the call area from one record and takes its start time as the anchor that the back and
// forward buttons use to find neighbours.
void FINClientes::mostra_contato(const Contato& c, int posicao) {
    posicao_ = posicao;
    contato_mostrado_ = c.inicio;
    textos_.value(QStringLiteral("data"))->setText(c.inicio.toString(QStringLiteral("dd/MM/yy")));
    Label13_->setText(dia_semana(c.inicio.date()));
    textos_.value(QStringLiteral("tb_contato_dthorai"))
        ->setText(c.inicio.toString(QStringLiteral("hh:mm:ss")));
    textos_.value(QStringLiteral("tb_contato_dthoraf"))
        ->setText(c.fim.isValid() ? c.fim.toString(QStringLiteral("hh:mm:ss")) : QString());
    textos_.value(QStringLiteral("dura"))->setText(f_duracao_contato(c.inicio, c.fim));
    textos_.value(QStringLiteral("tb_contato_contato"))->setText(c.contato);
    textos_.value(QStringLiteral("tb_contato_obs1"))->setText(c.obs1);
    textos_.value(QStringLiteral("tb_contato_obs2"))->setText(c.obs2);
    QComboBox* status = listas_.value(QStringLiteral("tb_contato_status"));
    // An empty status clears the choice; a status not in the list also gives -1 from findText and
    // clears it.
    status->setCurrentIndex(c.status.isEmpty() ? -1 : status->findText(c.status));
    textos_.value(QStringLiteral("tb_contato_atendente"))->setText(c.atendente);
    Frame2_->setTitle(QStringLiteral(" Ligações : ") + QString::number(quantidade_) +
                      QStringLiteral("   seq: ") + QString::number(posicao));
    QStringList tipos;
    // The marked types are read by client and call start time, so they follow the call being
    // shown.
    const QString erro = le_tipos_contato(c.cliente, c.inicio, tipos);
    if (!erro.isEmpty()) erro_banco(erro);
    for (int i = 0; i < lis_tipo_contato_->count(); ++i) {
        QListWidgetItem* it = lis_tipo_contato_->item(i);
        // An item is checked only when its code (the text before the first "-") is among the codes
        // read for this call.
        it->setCheckState(tipos.contains(f_campo(it->text(), 1, QStringLiteral("-"))) ? Qt::Checked
                                                                                      : Qt::Unchecked);
    }
    atualiza_botoes_contato();
}

void FINClientes::contato_anterior() {
    // At position 0 there is no earlier call. A failed read or a neighbour that is not found
    // leaves the screen as it was.
    if (posicao_ <= 0) return;
    Contato c;
    bool achado = false;
    const QString erro = le_contato_vizinho(codigo(), contato_mostrado_, true, c, achado);
    if (!erro.isEmpty()) return erro_banco(erro);
    if (achado) mostra_contato(c, posicao_ - 1);
}

void FINClientes::contato_seguinte() {
    // Past the last stored call, forward returns to the blank new-call slot, and reinicia_contatos
    // also refreshes the count.
    if (posicao_ >= quantidade_) return;
    Contato c;
    bool achado = false;
    const QString erro = le_contato_vizinho(codigo(), contato_mostrado_, false, c, achado);
    if (!erro.isEmpty()) return erro_banco(erro);
    if (achado)
        mostra_contato(c, posicao_ + 1);
    else
        reinicia_contatos();
}

void FINClientes::inicia_contato() {
    QLineEdit* inicio = textos_.value(QStringLiteral("tb_contato_dthorai"));
    // Acts only while the start time is empty, so a call already in progress or shown keeps its
    // times.
    if (!inicio->text().isEmpty()) return;
    const QDateTime agora = f_agora();
    textos_.value(QStringLiteral("data"))->setText(agora.toString(QStringLiteral("dd/MM/yy")));
    Label13_->setText(dia_semana(agora.date()));
    inicio->setText(agora.toString(QStringLiteral("hh:mm:ss")));
    // The call's contact is copied from the client's contact field. The status is set to
    // "Pendente", or cleared if that text is not in the list.
    textos_.value(QStringLiteral("tb_contato_contato"))
        ->setText(f_texto_caixa(QStringLiteral("tb_cliente_contato")));
    textos_.value(QStringLiteral("tb_contato_atendente"))->setText(f_usuario_windows());
    QComboBox* status = listas_.value(QStringLiteral("tb_contato_status"));
    status->setCurrentIndex(status->findText(QStringLiteral("Pendente")));
}

// Returns true when there is nothing to save or the save succeeded, and false when a check or the
// database write fails. A call with no start time, or with contact, obs1 and obs2 all empty,
// counts as nothing to save.
bool FINClientes::salva_contato() {
    const QString inicio = f_texto_caixa(QStringLiteral("tb_contato_dthorai"));
    const QString fim = f_texto_caixa(QStringLiteral("tb_contato_dthoraf"));
    if (inicio.isEmpty() || (f_texto_caixa(QStringLiteral("tb_contato_contato")).isEmpty() &&
                             f_texto_caixa(QStringLiteral("tb_contato_obs1")).isEmpty() &&
                             f_texto_caixa(QStringLiteral("tb_contato_obs2")).isEmpty()))
        return true;
    // The start time is always checked. The end time is checked only when it is filled in.
    if (!f_hora_contato_valida(inicio, 23) || (!fim.isEmpty() && !f_hora_contato_valida(fim, 24))) {
        aguarde_fim(QStringLiteral(" "));
        msg_info(QStringLiteral("Os campos de horários não estão no formato de hora HH:MM:SS"));
        return false;
    }
    Contato c;
    c.cliente = codigo();
    const QString data = f_texto_caixa(QStringLiteral("data"));
    // Start and end are both joined to the same date field, so a call always begins and ends on
    // that date.
    c.inicio = f_data_hora_contato(data, inicio);
    if (!c.inicio.isValid()) {
        aguarde_fim(QStringLiteral(" "));
        msg_info(QStringLiteral("Data inválida!"));
        textos_.value(QStringLiteral("data"))->setFocus();
        return false;
    }
    if (!fim.isEmpty()) c.fim = f_data_hora_contato(data, fim);
    c.contato = f_texto_caixa(QStringLiteral("tb_contato_contato"));
    c.obs1 = f_texto_caixa(QStringLiteral("tb_contato_obs1"));
    c.obs2 = f_texto_caixa(QStringLiteral("tb_contato_obs2"));
    c.status = listas_.value(QStringLiteral("tb_contato_status"))->currentText();
    c.atendente = f_texto_caixa(QStringLiteral("tb_contato_atendente"));
    bool novo = false;
    // The types checked on screen are saved together with the call.
    const QString erro = grava_contato(c, marcados(lis_tipo_contato_), novo);
    if (!erro.isEmpty()) {
        aguarde_fim(QStringLiteral(" "));
        erro_banco(erro);
        return false;
    }
    return true;
}

void FINClientes::lista_ligacoes() {
    // Builds the search from the query fields. The second radio button selects "contains"
    // matching.
    FiltroConsulta f;
    f.contem = op_com_[1]->isChecked();
    f.nome = f_texto_caixa(QStringLiteral("lis_nome"));
    f.contato_cli = f_texto_caixa(QStringLiteral("lis_contato_cli"));
    f.telefone = f_texto_caixa(QStringLiteral("lis_telefone"));
    f.contato_con = f_texto_caixa(QStringLiteral("lis_contato_con"));
    f.obs1_con = f_texto_caixa(QStringLiteral("lis_obs1_con"));
    f.obs2_con = f_texto_caixa(QStringLiteral("lis_obs2_con"));
    f.concluido = chk_concluido_->isChecked();
    f.pendente = chk_pendente_->isChecked();
    f.tipos = marcados(list_lis_tipo_contato_);
    QVector<LinhaListaContato> linhas;
    const QString erro = le_lista_contatos(f, linhas);
    // A read error is reported, yet the list is still cleared and refilled with whatever lines
    // were read, and the query panel is shown.
    if (!erro.isEmpty()) erro_banco(erro);
    lis_ultimos_->clear();
    lis_ultimos_->addItems(f_linhas_lista_contatos(linhas));
    mostra_consulta(true);
}
