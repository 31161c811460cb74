#include "ui/combo.h"

#include "db/executa_sql.h"
#include "base/validacao.h"
#include "base/dialogo.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

namespace {
// Marca da lista em preenchimento, no próprio controle.
constexpr const char* CARREGANDO = "quantara_carregando_lista";

// Marca a lista enquanto vive (ou até solta()); volta a marca que havia antes.
class MarcaCarregando {
  public:
    explicit MarcaCarregando(QWidget* caixa) : caixa_(caixa), antes_(caixa->property(CARREGANDO)) {
        caixa_->setProperty(CARREGANDO, true);
    }
    ~MarcaCarregando() { solta(); }
    MarcaCarregando(const MarcaCarregando&) = delete;
    MarcaCarregando& operator=(const MarcaCarregando&) = delete;
    void solta() {
        if (!caixa_) return;
        caixa_->setProperty(CARREGANDO, antes_);
        caixa_ = nullptr;
    }

  private:
    QWidget* caixa_;
    QVariant antes_;
};

// Acesso comum às duas espécies de lista.
struct Lista {
    QComboBox* combo = nullptr;
    QListWidget* lista = nullptr;
    QWidget* controle() const { return combo ? static_cast<QWidget*>(combo) : lista; }
    void limpa() { combo ? combo->clear() : lista->clear(); }
    int conta() const { return combo ? combo->count() : lista->count(); }
    void adiciona(const QString& t, const QVariant& item = {}) {
        if (combo)
            combo->addItem(t, item);
        else {
            auto* it = new QListWidgetItem(t, lista);
            if (item.isValid()) it->setData(Qt::UserRole, item);
        }
    }
    void seleciona(int i) { combo ? combo->setCurrentIndex(i) : lista->setCurrentRow(i); }
    QString texto(int i) const { return combo ? combo->itemText(i) : lista->item(i)->text(); }
};

QString carrega(const QString& sql, Lista caixa, int modo, const QString& primeira,
                const QString& selecionar) {
    MarcaCarregando marca(caixa.controle());
    caixa.limpa();
    RecordSet rs;
    const QString flag = f_consulta_direta(sql, {}, rs);
    QString resultado;
    int achado = -1;
    if (!flag.isEmpty()) {
        marca.solta();
        msg_erro_banco(dialogo().titulo_tela_ativa(), flag);
        if (caixa.conta() > 0) caixa.seleciona(0);
        return {};
    }
    if (rs.eof()) resultado = QStringLiteral("eof");
    if (!primeira.isEmpty()) {
        caixa.adiciona(primeira);
        caixa.seleciona(0);
    }
    for (; !rs.eof(); rs.move_next()) {
        QString t = rs.texto(0);
        if (modo == 1) t = t.mid(1);
        caixa.adiciona(t, modo == 2 ? rs.valor(1) : QVariant());
        caixa.seleciona(caixa.conta() - 1);
        if (achado < 0 && !selecionar.isEmpty() && selecionar != primeira && rs.texto(0) == selecionar)
            achado = caixa.conta() - 1;
    }
    if (caixa.conta() > 0) {
        if (selecionar.isEmpty()) {
            caixa.seleciona(0);
        } else if (achado < 0) {
            caixa.seleciona(0);
            if (resultado.isEmpty() && selecionar != primeira)
                resultado = QStringLiteral("nao encontrado selecionado");
        } else {
            caixa.seleciona(achado);
        }
    }
    return resultado;
}

void posiciona(Lista caixa, const QString& valor) {
    if (valor.isEmpty()) {
        caixa.seleciona(caixa.conta() > 0 ? 0 : -1);
        return;
    }
    for (int i = 0; i < caixa.conta(); ++i) {
        caixa.seleciona(i);
        if (caixa.texto(i) == valor) return;
    }
}
} // namespace

bool f_lista_carregando(const QWidget* caixa) {
    return caixa && caixa->property(CARREGANDO).toBool();
}

QString carrega_combo(const QString& sql, QComboBox* caixa, int modo, const QString& primeira,
                      const QString& selecionar) {
    return carrega(sql, Lista{caixa, nullptr}, modo, primeira, selecionar);
}
QString carrega_combo(const QString& sql, QListWidget* caixa, int modo, const QString& primeira,
                      const QString& selecionar) {
    return carrega(sql, Lista{nullptr, caixa}, modo, primeira, selecionar);
}
void posiciona_combo(QComboBox* caixa, const QString& valor) {
    posiciona(Lista{caixa, nullptr}, valor);
}
void posiciona_combo(QListWidget* caixa, const QString& valor) {
    posiciona(Lista{nullptr, caixa}, valor);
}

QString valida_data_campo(QLineEdit* caixa) {
    const QString t = caixa->text().trimmed();
    if (t.isEmpty()) return {};
    QString erro;
    const QString v = f_data_valida(t, QString(), &erro);
    if (!erro.isEmpty()) {
        msg_info(erro);
        caixa->setFocus();
        return QStringLiteral("**Data inválida**");
    }
    caixa->setText(v);
    return {};
}

void valida_data_saida(QLineEdit* caixa, const QString& prefixo) {
    if (caixa->text().trimmed().isEmpty()) return;
    QString erro;
    const QString v = f_data_valida(caixa->text(), QString(), &erro);
    if (!erro.isEmpty()) {
        msg_info(prefixo + erro);
        caixa->setFocus();
    } else {
        caixa->setText(v.left(10));
    }
}

QString f_valida_valor(QLineEdit* caixa) {
    QString t = caixa->text();
    const QString r = f_valida_valor_texto(t);
    caixa->setText(t);
    return r;
}
