#include "base/dialogo.h"

#include "base/encerramento.h"
#include "base/globais.h"
#include "base/terminal.h"

#include <QTextStream>
#include <cstdio>

namespace {
std::shared_ptr<ServicoDialogo>& dialogo_atual() {
    static std::shared_ptr<ServicoDialogo> d;
    return d;
}
} // namespace

Resposta DialogoTerminal::caixa(const QString& titulo, const QString& texto, Icone, Botoes botoes) {
    QString t = texto;
    t.replace("\r\n", "\n").replace('\r', '\n');
    terminal::erro() << (titulo.isEmpty() ? QString() : titulo + ": ") << t << Qt::endl;
    if (botoes == Botoes::Ok) return Resposta::Ok;
    if (botoes == Botoes::OkCancelar) return padrao_ == Resposta::Sim ? Resposta::Ok : Resposta::Cancelar;
    return padrao_;
}

Resposta DialogoTerminal::pergunta_nova_tentativa(const QString& texto) {
    caixa(QStringLiteral("TORVIK"), texto, Icone::Pergunta, Botoes::Ok);
    return Resposta::Nao;
}

QString DialogoTerminal::entrada(const QString& titulo, const QString& texto, const QString& padrao,
                                 bool* ok) {
    terminal::erro() << titulo << ": " << texto << Qt::endl;
    if (ok) *ok = padrao_ == Resposta::Sim;
    return padrao_ == Resposta::Sim ? padrao : QString();
}

unsigned DialogoTerminal::escolhe_cor(unsigned inicial, bool* ok) {
    if (ok) *ok = false;
    return inicial;
}

void DialogoTerminal::texto_status(int painel, const QString& texto) {
    if (painel == 1 && !texto.isEmpty()) terminal::erro() << texto << Qt::endl;
}

ServicoDialogo& dialogo() {
    auto& d = dialogo_atual();
    if (!d) d = std::make_shared<DialogoTerminal>();
    return *d;
}

void instala_dialogo(std::shared_ptr<ServicoDialogo> novo) {
    dialogo_atual() = std::move(novo);
}

QString f_titulo_caixa() {
    const QString t = dialogo().titulo_tela_ativa();
    return t.isEmpty() ? QStringLiteral("Velmora") : t;
}

void msg_info(const QString& texto) {
    dialogo().cursor_espera(false);
    dialogo().caixa(f_titulo_caixa(), texto, Icone::Informacao, Botoes::Ok);
}

Resposta msg_pergunta(const QString& texto) {
    QString t = texto;
    if (sessao().usuario != QLatin1String("kelvadm")) t = sessao().usuario + ", " + texto;
    return dialogo().caixa(dialogo().titulo_tela_ativa(), t, Icone::Pergunta, Botoes::SimNaoCancelar);
}

void msg_erro(const QString& titulo, const QString& numero, const QString& descricao) {
    dialogo().cursor_espera(false);
    const QString texto = "Ocorreu um erro [" + numero + "]: " + descricao + "\r" +
                          " Deseja continuar executando a Aplicação ?";
    if (dialogo().caixa(titulo, texto, Icone::Erro, Botoes::SimNao) != Resposta::Sim) encerra_programa(0);
}

void separa_erro(const QString& erro, QString& numero, QString& descricao) {
    const int i = erro.indexOf(QStringLiteral(" - "));
    numero = i < 0 ? QString() : erro.left(i);
    descricao = i < 0 ? erro : erro.mid(i + 3);
}

void msg_erro_banco(const QString& titulo, const QString& erro) {
    QString numero, descricao;
    separa_erro(erro, numero, descricao);
    msg_erro(titulo, numero, descricao);
}

void msg_caixa(const QString& texto, const QString& titulo, Icone icone) {
    dialogo().caixa(titulo, texto, icone, Botoes::Ok);
}

QString f_entrada(const QString& texto, const QString& titulo, const QString& padrao, bool* ok) {
    return dialogo().entrada(titulo.isEmpty() ? f_titulo_caixa() : titulo, texto, padrao, ok);
}

void aguarde_inicio() {
    dialogo().cursor_espera(true);
    dialogo().texto_status(1, QStringLiteral("Aguarde o término do processamento..."));
}

void aguarde_fim(const QString& texto) {
    dialogo().cursor_espera(false);
    dialogo().texto_status(1, texto.isEmpty() ? QStringLiteral("Concluído") : texto);
}
