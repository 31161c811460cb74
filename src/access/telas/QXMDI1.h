#pragma once
// Janela principal: área MDI com a tela menu ao fundo e as telas por cima, barra de status
// de dois painéis e a lista de imagens dos botões. No modo de manutenção (falha ao abrir a
// base) não há tela menu: abre a tela de manutenção.
#include <QMainWindow>

class ListaImagens;
class QLabel;
class QMdiArea;
class QXFrmMenu;

class QXMDI1 : public QMainWindow {
    Q_OBJECT
  public:
    explicit QXMDI1(QWidget* pai = nullptr);
    QMdiArea* area() const { return area_; }
    // Tela menu; nullptr no modo de manutenção.
    QXFrmMenu* menu() const { return menu_; }
    bool manutencao() const { return manutencao_; }
    // Painel 1: mensagens de andamento; painel 2: empresa.
    void texto_status(int painel, const QString& texto);
    QString texto_painel(int painel) const;
    // Quadro de acesso centrado na área útil, foco no código.
    void mostra_acesso();
    // Login aceito na janela de acesso da partida: a tela menu carrega o menu do usuário.
    void entra(const QString& grupo_acesso);
    // Lista de imagens dos botões de figura.
    static const ListaImagens& imagens();

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    void calcula_area_util();
    void abre_manutencao();
    void cria_menu();
    // A tela de manutenção refez o início: com a base aberta, volta ao login.
    void acompanha_manutencao(QWidget* tela);
    void inicio_refeito(int resultado);
    QMdiArea* area_;
    QXFrmMenu* menu_ = nullptr;
    QLabel* painel1_;
    QLabel* painel2_;
    bool manutencao_ = false;
    bool carregada_ = false;
};
