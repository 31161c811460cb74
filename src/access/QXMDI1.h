#pragma once
// Janela principal: área MDI para as telas e barra de status de dois painéis.
#include <QMainWindow>

class QLabel;
class QMdiArea;

class QXMDI1 : public QMainWindow {
    Q_OBJECT
public:
    explicit QXMDI1(QWidget* pai = nullptr);
    QMdiArea* area() const { return area_; }
    // Painel 1: mensagens de andamento; painel 2: usuário e empresa.
    void texto_status(int painel, const QString& texto);
    QString texto_painel(int painel) const;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void calcula_area_util();
    QMdiArea* area_;
    QLabel* painel1_;
    QLabel* painel2_;
};

// Conversão entre twips (1440 por polegada) e pixels da tela.
int f_twips_px(int twips);
int f_px_twips(int px);
