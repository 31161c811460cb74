#pragma once
// Exportar/Importar - dados do Cliente: arquivo de clientes com um campo por peça da linha,
// configurado na grade (posição, conteúdo fixo, "forem iguais", " diferente").
#include "customers/cliente_arquivo.h"

#include "ui/tela_base.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class tabulex;

class FINClienteAtualiza : public TelaBase {
    Q_OBJECT
  public:
    explicit FINClienteAtualiza(QWidget* pai = nullptr);

    enum { COL_CAMPO = 0, COL_SEQUENCIA = 1, COL_FIXO = 2, COL_IGUAIS = 3, COL_DIFERENTE = 4 };

    // Regras lidas da grade, uma por campo.
    QVector<RegraCampo> f_regras() const;
    // Botão "Executar".
    void executar();

  private:
    // Montagem (FINClienteAtualiza_tela.cpp): só cria e dispõe os controles.
    void monta();
    void prepara_grade();
    // Todas as ligações de sinais.
    void liga();

    QLabel* lab_arq_;
    QLabel* lab_arqlog_;
    QRadioButton* opt_exportar_;
    QRadioButton* opt_importar_;
    QLineEdit* txt_separador_;
    QCheckBox* chk_simulacao_;
    tabulex* grade_;
    QPushButton* cmd_salvar_;
};
