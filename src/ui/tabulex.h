#pragma once
// Grade editável tabulex: células de texto endereçadas por linha e coluna (a partir de 0),
// linhas de título fixas (uma ou duas, com células que cobrem várias colunas), colunas de
// marca ("1" ou vazio), de número, de lista de escolhas e de texto com tamanho máximo.
// Um clique duplo numa linha do corpo a remove (as de baixo sobem).
//
// As propriedades do controle (row, col, text, rows, cols, colwidth, maxlength, fixedrows,
// cellconcat, redraw) valem pela linha e coluna atuais; as rotinas diretas (texto, define_texto,
// prepara, limpa ...) dispensam posicionar antes.
#include <QStringList>
#include <QTableWidget>
#include <QVector>

class QSortFilterProxyModel;
class QTableView;

enum class TipoColuna {
    Texto,  // texto livre até maxlength
    Numero, // só dígitos
    Marca,  // "1" marcado, "" desmarcado: clique, espaço, "1" e "0" trocam
    Lista   // escolha de uma lista
};

struct ColunaTabulex {
    ColunaTabulex(const QString& titulo_, int largura_, int maximo_ = 0, TipoColuna tipo_ = TipoColuna::Texto,
                  const QStringList& escolhas_ = {})
        : titulo(titulo_), largura(largura_), maximo(maximo_), tipo(tipo_), escolhas(escolhas_) {}
    QString titulo;
    int largura; // twips
    int maximo;  // caracteres; 0 sem limite
    TipoColuna tipo;
    QStringList escolhas; // colunas de lista
};

class tabulex : public QTableWidget {
    Q_OBJECT
    Q_PROPERTY(int row READ row WRITE set_row)
    Q_PROPERTY(int col READ col WRITE set_col)
    Q_PROPERTY(QString text READ text WRITE set_text)
    Q_PROPERTY(int rows READ rows WRITE set_rows)
    Q_PROPERTY(int cols READ cols WRITE set_cols)
    Q_PROPERTY(int colwidth READ colwidth WRITE set_colwidth)
    Q_PROPERTY(int maxlength READ maxlength WRITE set_maxlength)
    Q_PROPERTY(int fixedrows READ fixedrows WRITE set_fixedrows)
    Q_PROPERTY(int cellconcat READ cellconcat WRITE set_cellconcat)
    Q_PROPERTY(bool redraw READ redraw WRITE set_redraw)

  public:
    explicit tabulex(QWidget* pai = nullptr);
    using QTableWidget::column;
    using QTableWidget::row;

    // Propriedades pela célula atual (row, col).
    int row() const { return linha_; }
    void set_row(int r) { linha_ = r; }
    int col() const { return coluna_; }
    void set_col(int c) { coluna_ = c; }
    QString text() const { return texto(linha_, coluna_); }
    void set_text(const QString& t) { define_texto(linha_, coluna_, t); }
    // Número de linhas, títulos incluídos.
    int rows() const { return rowCount(); }
    void set_rows(int n);
    // Número da última coluna (colunas 0 a 3: cols = 3).
    int cols() const { return columnCount() - 1; }
    void set_cols(int n);
    // Largura da coluna atual em twips (1440 por polegada).
    int colwidth() const;
    void set_colwidth(int twips);
    int maxlength() const { return maximo(coluna_); }
    void set_maxlength(int n);
    int fixedrows() const { return fixas_; }
    void set_fixedrows(int n);
    // Colunas cobertas pela célula atual (a partir dela, para a direita).
    int cellconcat() const;
    void set_cellconcat(int n);
    bool redraw() const { return desenha_; }
    void set_redraw(bool sim);

    // Acesso direto; fora da grade lê "" e não grava.
    QString texto(int r, int c) const;
    void define_texto(int r, int c, const QString& t);
    // Prepara a grade: linhas, colunas (título na última linha fixa) e linhas fixas.
    void prepara(int linhas, const QVector<ColunaTabulex>& colunas, int fixas = 1);
    // Esvazia todas as células do corpo.
    void limpa();
    // Garante pelo menos n linhas (títulos incluídos).
    void garante_linhas(int n);
    // Remove a linha do corpo; as de baixo sobem e uma vazia entra no fim (rows não muda).
    void remove_linha(int r);
    // Remove as linhas do corpo cuja coluna tem "1"; devolve quantas.
    int remove_marcadas(int coluna);
    // Linhas do corpo cuja coluna não está vazia.
    QVector<int> linhas_preenchidas(int coluna) const;

    TipoColuna tipo(int c) const;
    void set_tipo(int c, TipoColuna tipo);
    int maximo(int c) const;
    QStringList escolhas(int c) const;
    // Lista de escolhas da coluna; livre: também aceita texto digitado.
    void set_escolhas(int c, const QStringList& escolhas, bool livre = false);
    bool escolha_livre(int c) const;
    Qt::Alignment alinhamento(int c) const;
    void set_alinhamento(int c, Qt::Alignment a);
    bool somente_leitura(int c) const;
    void set_somente_leitura(int c, bool sim);
    // Clique duplo remove a linha (ligado de início).
    bool remove_com_duplo_clique() const { return remove_duplo_; }
    void set_remove_com_duplo_clique(bool sim) { remove_duplo_ = sim; }

    // Vista das linhas de título (sobre o cabeçalho horizontal).
    QTableView* titulos() const { return titulos_; }
    int twips_px(int twips) const;

  Q_SIGNALS:
    void linha_removida(int r);
    // Uma caixinha de coluna de marca trocada pelo usuário (clique, espaço, 1, 0).
    void marca_trocada(int r, int c);

  protected:
    void updateGeometries() override;

  private:
    struct Coluna {
        int twips = -1;
        int maximo = 0;
        TipoColuna tipo = TipoColuna::Texto;
        QStringList escolhas;
        bool livre = false;
        Qt::Alignment alinhamento;
        bool leitura = false;
    };
    Coluna* dados(int c);
    const Coluna* dados(int c) const;
    void aplica_fixas();

    int linha_ = 0;
    int coluna_ = 0;
    int fixas_ = 1;
    bool desenha_ = true;
    bool remove_duplo_ = true;
    QVector<Coluna> colunas_;
    QTableView* titulos_;
    QSortFilterProxyModel* filtro_;
};
