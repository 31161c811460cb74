#pragma once
// Tela menu: fica no fundo da janela principal, com o quadro de acesso (QuadroAcesso), as seis
// figuras do menu com suas colunas de botões, o calendário, as listas de pendências,
// a dica da grade, a marca do registro de erros e as faixas de andamento e de impressão.
#include "access/menu_modelo.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <array>

class BotaoFigura;
class CalendarioMenu;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMdiArea;
class QMdiSubWindow;
class QProgressBar;
class QuadroAcesso;
class QPushButton;

class QXFrmMenu : public QWidget {
    Q_OBJECT
  public:
    // area: onde as telas abertas pelo menu entram.
    explicit QXFrmMenu(QMdiArea* area, QWidget* pai = nullptr);
    ~QXFrmMenu() override;

    // Quadro de acesso centrado na área útil, com o foco no código; dica e marca de erros no lugar.
    void mostra_acesso();
    // Botão OK do quadro de acesso (também Enter).
    void entrar();
    int tentativas() const;
    // Login aceito (aqui ou na janela de acesso da partida): painel da empresa, avisos, fundo,
    // direitos do grupo de acesso no menu e na barra, calendário, retornos pendentes.
    void login_aceito(const QString& grupo_acesso);
    // Algum usuário entrou (o login foi aceito) nesta execução.
    bool logado() const { return logado_; }

    // Mouse sobre a figura do grupo: mostra a coluna de botões dele.
    void mostra_coluna(int grupo);
    // Mouse sobre o botão b(i) da coluna mostrada: a segunda coluna, quando a entrada tem uma.
    void mostra_segunda(int i);
    void escolhe_primeira(int i);
    void escolhe_segunda(int j);
    // Clique no fundo: esconde as colunas e o botão "Sair".
    void esconde_colunas();
    int grupo_mostrado() const { return grupo_mostrado_; }
    // Legendas dos botões visíveis de cada coluna, em ordem.
    QStringList legendas_primeira() const;
    QStringList legendas_segunda() const;

    // Abre a tela registrada com o argumento em g_opcao_menu, centrada na área útil
    // (uma por tela); sem registro, uma janela simples com a legenda.
    QWidget* abre_tela(const QString& nome, const QString& argumento, const QString& legenda = QString());
    // A tela menu volta a ser a ativa: dica escondida, marca do registro de erros, painel 1 limpo,
    // direitos do grupo de acesso lidos de novo (um direito dado vale sem novo login).
    void ativa();
    // Fecha a tela menu: o programa termina (depois da pergunta das telas com alterações).
    void fecha();

    const TabelasMenu& menu() const { return menu_; }

  Q_SIGNALS:
    // Uma tela nova entrou na área (a janela principal acompanha a de manutenção).
    void tela_aberta(QWidget* tela);

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

  private:
    // Montagem e posição (QXFrmMenu_tela.cpp): só cria e dispõe os controles.
    void monta();
    void monta_acesso();
    void monta_figuras();
    void monta_pendencias();
    void monta_faixas();
    void posiciona_rodape();
    void posiciona_figuras();
    static QWidget* monta_tela_indisponivel(const QString& nome, const QString& legenda);
    // Todas as ligações de sinais, os filtros de eventos e as portas do programa.
    void liga();
    void carrega();
    void aplica_cor();
    void preenche_pendencias();
    void ciclo_ocorrencias();
    void mostra_sair();
    void monta_barra();
    void executa(const EscolhaMenu& e);
    QList<QMdiSubWindow*> telas_abertas() const;

    QMdiArea* area_;
    TabelasMenu menu_;
    QString grupo_acesso_;
    bool logado_ = false;
    int grupo_mostrado_ = -1;
    int botao_segunda_ = -1;
    QColor cor_;
    QPixmap fundo_;

    QuadroAcesso* frm_fundo_acesso_;

    std::array<BotaoFigura*, FIGURAS_MENU> figuras_{};
    std::array<QLabel*, FIGURAS_MENU + 1> labpic_{};
    BotaoFigura* picturesair_;
    QPushButton* cmd_sair_;
    std::array<QPushButton*, ENTRADAS_MENU> b_{};
    std::array<QPushButton*, 15> s_{};
    ListaMenu em_execucao_;
    QList<QPointer<QMdiSubWindow>> janelas_em_execucao_;

    CalendarioMenu* calendario_;
    QListWidget* lis_sem_boleto_;
    QListWidget* lis_ocorrencias_;
    QListWidget* lis_solicitacoes_;
    QPushButton* x_sem_boleto_;
    QPushButton* x_ocorrencias_;
    QPushButton* x_solicitacoes_;
    int passo_ocorrencias_ = 0;

    QLabel* lab_click_grid_;
    QLabel* lab_log_;
    QFrame* fra_andamento_;
    QLabel* lab_andamento_;
    QFrame* barra_andamento_;
    int total_andamento_ = 1;
    QGroupBox* fra_impressao_;
    QProgressBar* prg_impressao_;
};
