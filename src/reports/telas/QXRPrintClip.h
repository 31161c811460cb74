#pragma once
// Visualização de impressão: mostra as páginas de uma execução de relatório (texto de página),
// folheia para trás e para a frente, troca a fonte, imprime, salva em PDF ou HTML e corrige
// o valor de um lançamento com duplo clique na linha do extrato.
//
// As páginas chegam pela lista da própria janela (nunca pela área de transferência):
// adiciona_pagina() com páginas prontas, ou uma FontePaginas que a janela chama só quando
// precisa da próxima (a primeira página aparece sem montar as outras).
#include "reports/telas/desenho_pagina.h"
#include "reports/relatorio_html.h"

#include <QSet>
#include <QStringList>
#include <functional>
#include "ui/tela_base.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QPainter;
class QScrollArea;
class SaidaPaginas;
class FolhaPagina;

// Páginas que uma rotina pinta em twips (os boletos): a janela as mostra com ampliação, folheia,
// imprime e salva em PDF com a mesma rotina.
struct PaginasPintadas {
    int quantidade = 0;
    double largura = 11906, altura = 16838; // twips da página (A4 retrato)
    // Pinta a página i (a partir de 0) com o pintor já em twips, origem no canto da página.
    std::function<void(QPainter&, int)> pinta;
    // Antes de imprimir ou salvar: "" segue; senão a mensagem, e nada sai.
    std::function<QString()> antes_de_emitir;
    // Depois da saída feita: o arquivo PDF gravado, ou "" na impressora.
    std::function<void(const QString& destino)> depois_de_emitir;
    QString nome_pdf; // sugestão do arquivo ao salvar
};

class QXRPrintClip : public TelaBase {
    Q_OBJECT
  public:
    // relatorio: nome do relatório (argumento do menu) para a fonte e o layout salvos.
    explicit QXRPrintClip(const QString& relatorio = QString(), FontePaginas fonte = {},
                          QWidget* pai = nullptr);
    // Visualização de páginas pintadas, com o título dado.
    QXRPrintClip(PaginasPintadas paginas, const QString& titulo, QWidget* pai = nullptr);
    ~QXRPrintClip() override;
    bool pintada() const { return static_cast<bool>(pintadas_.pinta); }
    // Ampliação das páginas pintadas (1 = tamanho real).
    double zoom() const { return zoom_; }
    void pinta_atual(QPainter& p) const;

    void adiciona_pagina(const QString& texto);
    // Marca "fim": não há páginas além das guardadas.
    void define_fim();
    bool fim() const { return fim_; }
    // Mostra a página n (a partir de 0), pedindo as que faltam à fonte; false quando não existe.
    bool mostra_pagina(int n);
    void avancar();
    void voltar();
    int pagina_atual() const { return atual_; }
    int paginas_guardadas() const { return paginas_.size(); }
    QString texto_pagina(int n) const { return paginas_.value(n); }
    const PaginaDesenhada& desenho() const { return desenho_; }
    const FonteRelatorio& fonte() const { return fonte_; }

    // Lê todas as páginas e as grava; "" em sucesso.
    QString salva_pdf(const QString& caminho);
    QString salva_html(const QString& caminho);
    // Imprime todas as páginas na impressora das configurações.
    QString imprime();
    // "Listar/grava font": redesenha e grava layout e fonte do relatório.
    void grava_fonte();
    void aumenta_fonte();
    void diminui_fonte();
    void aplica_fonte(const QString& nome);

    // Duplo clique numa célula do corpo (linha do corpo da página atual).
    void corrige_valor(int linha_corpo);
    // Área da página na tela (testes).
    QWidget* folha() const;

    // "Copiar": nova janela com as mesmas páginas; esta fecha.
    QXRPrintClip* copia();

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    // Arrasto no fundo da janela (fora da folha): move a janela.
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    // Montagem (QXRPrintClip_tela.cpp): só cria e dispõe os controles.
    void monta();
    // Todas as ligações de sinais.
    void liga();
    void redesenha();
    bool le_ate(int n);
    void atualiza_botoes();
    void salva_pdf_dialogo();
    void salva_html_dialogo();

    QString pdf_pintadas(const QString& caminho);
    // Todas as páginas pintadas na saída, até o fim dela; "" ou o motivo.
    QString pinta_todas(SaidaPaginas& saida);
    // Sem impressora: oferece salvar em PDF.
    bool oferece_pdf();

    QString relatorio_;
    PaginasPintadas pintadas_;
    double zoom_ = 1.0;
    QLabel* lab_tam_ = nullptr;
    FontePaginas origem_;
    QStringList paginas_;
    bool fim_ = false;
    int atual_ = -1;
    FonteRelatorio fonte_;
    PaginaDesenhada desenho_;
    // Células corrigidas (página, linha, coluna) que ficam em azul.
    QSet<QString> azuis_;

    QPushButton *cmd_lista_, *cmd_exit_, *cmd_maior_, *cmd_menor_, *cmd_voltar_, *cmd_avancar_, *cmd_copiar_,
        *cmd_imprimir_, *cmd_pdf_, *cmd_html_;
    QComboBox* cbo_font_;
    QLineEdit* txt_font_tam_;
    QCheckBox *chk_negrito_, *chk_italico_;
    QLabel *lab_pagina_, *lab_fonte_;
    QScrollArea* rolagem_;
    FolhaPagina* folha_;
    QPoint arrasto_;
};

// Próximo tamanho de fonte na escala da tela (passos de 0,75 ponto).
double f_tamanho_acima(double tamanho);
double f_tamanho_abaixo(double tamanho);
