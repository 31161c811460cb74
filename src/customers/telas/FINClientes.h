#pragma once
// Cadastro de Cliente: clientes (tb_cliente), as ligações feitas a cada um (tb_contato) e os
// tipos marcados em cada ligação (tb_contato_tab), com a consulta de clientes e de ligações.
#include "customers/cliente_dados.h"

#include <QDateTime>
#include <QHash>
#include "ui/tela_base.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

class FINClientes : public TelaBase {
    Q_OBJECT
  public:
    explicit FINClientes(QWidget* pai = nullptr);

    // Regras das caixas de texto.
    enum { MAIUSCULAS = 1, MINUSCULAS = 2, DIGITOS = 4, LEITURA = 8, LETRAS = 16, VALOR = 32 };

    // Botões e ações da tela (os testes as chamam como os botões).
    void carregar();
    void salvar();
    void excluir();
    void cliente_anterior();
    void cliente_seguinte();
    void contato_anterior();
    void contato_seguinte();
    void lista_clientes();
    void lista_ligacoes();
    // Começo de uma ligação nova: data, hora e atendente de agora.
    void inicia_contato();
    // Posição da ligação mostrada (0 a quantidade; a quantidade é uma ligação nova em branco).
    int posicao_contato() const { return posicao_; }
    int quantidade_contatos() const { return quantidade_; }

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void mousePressEvent(QMouseEvent* e) override;

  private:
    // Montagem da tela (FINClientes_tela.cpp): só cria e posiciona os controles.
    void monta();
    QWidget* monta_dados();
    QWidget* monta_outros_dados();
    QGroupBox* monta_endereco(const QString& titulo, const QString& sufixo);
    QGroupBox* monta_contato();
    QGroupBox* monta_consulta();
    QLineEdit* texto(QWidget* pai, const QString& coluna, int tamanho, int regra = 0);
    QComboBox* lista(QWidget* pai, const QString& nome);
    // Sinais e filtros de eventos.
    void liga();

    // Abertura.
    void preenche_listas();
    void preenche_unidades(QComboBox* estado);
    void preenche_municipios(QComboBox* estado, QComboBox* municipio, const QString& escolher = QString());
    void mostra_pendencias();

    // Cliente.
    void habilita(bool sim);
    void mostra_consulta(bool sim);
    void mostra_cliente(const QHash<QString, QString>& linha);
    LinhaCliente f_linha_tela() const;
    bool critica_cliente();
    FiltroAtivo filtro_ativo() const;
    double codigo() const;
    void consulta_cliente();
    void carrega_da_lista(const QString& linha);
    void escolhe_pela_letra(const QString& letra);

    // Ligações.
    void reinicia_contatos();
    void mostra_contato(const Contato& c, int posicao);
    void atualiza_botoes_contato();
    bool salva_contato();

    // Críticas ao sair dos campos.
    void critica_documento(QLineEdit* caixa, bool nf);
    void critica_cep(QLineEdit* caixa, bool nf);
    void critica_inscricao(QLineEdit* caixa, bool nf);
    void critica_ligar_dia();
    void critica_hora();
    void critica_ultimo_pagamento();

    void erro_banco(const QString& erro);
    QString f_texto_caixa(const QString& coluna) const;

    QLineEdit* txt_tb_cliente_codigo_;
    QPushButton *cmd_consulta_, *cmd_carregar_, *cmd_voltae_, *cmd_vaie_, *cmd_ultimos_;
    QRadioButton* opt_ativa_[3];
    QTabWidget* TabStrip1_;
    QPushButton *cmd_salvar_, *cmd_excluir_;
    QLabel* lab_nao_manual_;
    QGroupBox* frame_lis_;
    QListWidget* lis_ultimos_;
    QPushButton *cmd_lis_cliente_, *lis_consulta_, *lis_cmd_sair_;
    QGroupBox* Frame2_;
    QPlainTextEdit* txt_tb_cliente_obs_;
    QLabel* Label13_;
    QPushButton *cmd_volta_, *cmd_vai_;
    QListWidget* lis_tipo_contato_;
    QListWidget* list_lis_tipo_contato_;
    QRadioButton* op_com_[2];
    QComboBox* cbo_tb03_tipo_contrato_;
    QCheckBox *chk_lista_cliente_alfa_, *chk_concluido_, *chk_pendente_;

    // Caixas por coluna: "txt_" e "cbo_" seguidos da coluna.
    QHash<QString, QLineEdit*> textos_;
    QHash<QString, QComboBox*> listas_;
    QHash<QString, int> regras_;
    QHash<QString, QString> tipos_contrato_; // código -> descrição (lista 5)

    bool carregando_ = false; // registro sendo carregado: trocas de unidade e de ativo não agem
    int quantidade_ = 0;
    int posicao_ = 0;
    QDateTime contato_mostrado_; // início da ligação mostrada; inválido numa ligação nova
};
