#pragma once
// Lista de imagens da janela principal: figuras dos grupos do menu e dos botões de figura
// (salvar, excluir, entrar, sair), desenhadas aqui mesmo, em três estados.
#include <QHash>
#include <QPixmap>
#include <QString>
#include <QToolButton>

enum class EstadoFigura {
    Normal,
    EmCima, // mouse sobre o botão
    Click,  // botão apertado
    Segunda // segunda figura (o OK quando a senha confere)
};

class ListaImagens {
  public:
    // Figura da chave no estado, com lado em pixels. Chaves: "cadastro", "configuracoes",
    // "conta_corrente", "cliente", "em_execucao", "ajuda", "sair", "salvar", "excluir", "entrar".
    QPixmap figura(const QString& chave, EstadoFigura estado = EstadoFigura::Normal, int lado = 48) const;
    static QStringList chaves();

  private:
    mutable QHash<QString, QPixmap> cache_;
};

// A lista de imagens do programa (a janela principal a mostra a todas as telas).
const ListaImagens& lista_imagens();

// Botão de figura: troca a figura com o mouse em cima e ao apertar; a legenda fica embaixo.
class BotaoFigura : public QToolButton {
    Q_OBJECT
  public:
    BotaoFigura(const QString& chave, const QString& legenda, QWidget* pai = nullptr, int lado = 32);
    // Segunda figura ligada ou desligada (volta à figura normal).
    void define_segunda(bool sim);
    bool segunda() const { return segunda_; }
    EstadoFigura estado() const { return estado_; }
    // Volta à figura normal (o mouse saiu pela tela).
    void restaura();

  protected:
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    void aplica(EstadoFigura e);
    QString chave_;
    int lado_;
    bool segunda_ = false;
    EstadoFigura estado_ = EstadoFigura::Normal;
};
