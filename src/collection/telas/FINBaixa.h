#pragma once
// Baixa Automática: carrega o arquivo de retorno do banco, mostra cada registro ao lado do
// lançamento do boleto e, em "executar", marca os pagos. Também percorre os arquivos de
// retorno da pasta da base oferecidos depois do login.
#include "collection/baixa.h"
#include "base/oferta_retorno.h"

#include "ui/tela_base.h"

class QLabel;
class QLineEdit;
class QPushButton;
class tabulex;

class FINBaixa : public TelaBase {
    Q_OBJECT
  public:
    explicit FINBaixa(QWidget* pai = nullptr);

    // Carrega o arquivo de txt_endereco (o botão "Carregar o arquivo").
    void carrega();
    // "executar": baixa as linhas da grade.
    void executar();
    // Oferta depois do login: pergunta por cada arquivo a partir de "proximo"; no primeiro
    // "Sim" carrega e espera o "executar"; sem arquivo restante, fecha a tela.
    // aceito: o arquivo "proximo" já foi aceito e carrega sem pergunta.
    void varredura(const QStringList& arquivos, int proximo, bool aceito = false);
    const CargaBaixa& carga() const { return carga_; }

    // Cresce até a área da janela principal: as colunas e o máximo de linhas à vista.
    QSize sizeHint() const override;

  protected:
    bool tecla_salvar() override;

  private:
    static constexpr int FIXAS = 2; // linhas de títulos da grade
    static constexpr int LINHAS_INICIAIS = 14;
    enum Coluna { NOSSO, PAGAMENTO, VALOR, SEQ, VENCIMENTO, VALOR_LANC, CONTA, MULTA, OBS, VALOR_PAGO };

    // Montagem (FINBaixa_tela.cpp): só cria e dispõe os controles.
    void monta();
    void prepara_grade();
    // Todas as ligações de sinais e o atalho Ctrl+S.
    void liga();
    void localizar();
    void anda(int sentido);
    void preenche_grade();

    QLineEdit* txt_endereco_;
    QLabel *lab_cab1_, *lab_cab2_;
    tabulex* grade_;
    QPushButton *cmd_localizar_, *cmd_consulta_, *cmd_volta_, *cmd_vai_, *cmd_salvar_, *cmd_sair_,
        *cmd_remessa_;
    CargaBaixa carga_;
    QVector<int> indices_; // linha da grade -> linha da carga (linhas removidas saem)
    bool carregado_ = false;
    bool em_varredura_ = false;
    QStringList arquivos_varredura_;
    int proximo_varredura_ = 0;
};

// Oferta dos arquivos de retorno depois do login (instalada no registro das telas).
void oferta_retornos_login(const AbreTelaOferta& abre);
