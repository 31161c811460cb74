#pragma once
// Cadastro de Nota Fiscal de serviço: a nota de um lançamento na imagem do formulário
// pré-impresso; carregar, gravar (tb10_nota), situação, mensagem da conta e impressão.
#include "invoices/telas/formulario_nf.h"
#include "invoices/nota_servico.h"

#include <QDateTime>
#include "ui/tela_base.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPagedPaintDevice;
class QPushButton;
class QRadioButton;

class FINNotatpa : public TelaBase {
    Q_OBJECT
  public:
    explicit FINNotatpa(QWidget* pai = nullptr);
    // Emissão pedida pela rodada de solicitações (ver so_imprime_nf); fecha a tela.
    // pedido: "vencimento|sequência|conta|nosso número|data e hora da rodada|data de emissão|";
    // "" ou o erro que para a rodada.
    QString so_imprime(const QString& pedido);
    // Células de dados da imagem; com_fixos: também os textos, caixas e linhas do formulário.
    DesenhoTwips desenho(bool com_fixos, bool impressao = false) const;

  protected:
    bool tecla_salvar() override;

  private:
    struct Celula {
        QLineEdit* caixa;
        QRect twips;
        Qt::Alignment alinhamento;
        bool negrito = false;
        double pontos = 8.25;
    };
    // Montagem (FINNotatpa_tela.cpp): controles, células da imagem e o desenho fixo do formulário.
    void monta();
    QLineEdit* celula(QWidget* imagem, const QString& nome, int x, int y, int w, int h, bool editavel,
                      Qt::Alignment alinhamento = Qt::AlignLeft, int tamanho = 0);
    DesenhoTwips fixos() const;
    // Sinais dos botões e das caixas.
    void liga();
    void limpa_imagem();
    bool preenche_cliente(const ContaNotaServico& conta);
    void carrega_nota(bool de_consulta);
    void carregar(bool de_consulta = false);
    void volta();
    void vai();
    void consulta_nota();
    void consulta_lancamento();
    void consulta_conta();
    void conta_escolhida(int codigo);
    void salvar();
    void mostra_status();
    void salva_status();
    void mostra_obs();
    void salva_obs();
    void mostra_textos();
    void salva_textos();
    // Escolhe na lista o tipo de contrato da conta (sem mudar quando ele não está na lista).
    void tipo_contrato_da_conta(int conta);
    void recusa(const QString& texto);
    void imprimir();
    // NFS-e da nota (FINNotatpa_nfse.cpp): emitir, cancelar, DANFSe e a situação mostrada.
    void emitir_nfse();
    void cancelar_nfse();
    void danfse();
    void mostra_situacao_nfse();
    void editor_na_descricao();
    bool numero_valido(QString& numero);
    QString data_comparacao_ou_hoje() const;

    QLineEdit *txt_nota_, *txt_vencimento_, *txt_conta_, *txt_conta_nome_, *txt_data_nova_;
    QComboBox *cbo_sequencia_, *cbo_tipo_contrato_;
    QPushButton *cmd_con_conta_, *cmd_con_lancamento_;
    QPushButton *cmd_cons_nota_, *cmd_volta_, *cmd_vai_, *cmd_carregar_, *cmd_obs_, *cmd_status_,
        *cmd_imprimir_, *cmd_salvar_, *cmd_status_salvar_, *cmd_status_voltar_, *cmd_obs_salvar_,
        *cmd_obs_voltar_, *cmd_seleciona_, *cmd_textos_, *cmd_textos_salvar_, *cmd_textos_voltar_;
    QLabel* lab_status_;
    QLabel* lab_nfse_;
    QPushButton *cmd_emitir_nfse_, *cmd_cancelar_nfse_, *cmd_danfse_;
    QGroupBox *fra_status_, *fra_obs_, *fra_textos_;
    QLineEdit* txt_textos_[4];
    QRadioButton* opt_status_[3];
    QLineEdit* txt_obs_[4];
    QWidget* fra_nota_;

    QLineEdit *txt_numero_nota_, *txt_nome_operacao_, *txt_prestacao_, *txt_data_;
    QLineEdit *txt_cli_nome_, *txt_cli_endereco_, *txt_cli_numero_, *txt_cli_cep_, *txt_cli_municipio_,
        *txt_cli_estado_, *txt_cli_cnpj_, *txt_cli_inscricao_, *txt_ccm_, *txt_condicao_, *txt_local_;
    QLineEdit *txt_qtd_[7], *txt_unid_[7], *txt_descricao_[7], *txt_unitario_[7], *txt_total_[7];
    QLineEdit* txt_total_nota_;
    QVector<Celula> celulas_;

    std::array<QString, 3> emitente_; // nome, endereço e documentos da empresa em uso
    QString atendido_;                // T: abertura da tela, "dd/mm/aaaa hh:mm:ss"
    double cliente_ = 0;
    bool nova_ = false;
};
