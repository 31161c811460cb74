#pragma once
// Processa Torvik: roda o programa de ponto sobre os dados de cada cliente configurado,
// mostra as inconsistências e a digitação web e envia o fechamento do período por e-mail.
#include "tools/torvik.h"

#include <QVector>
#include "ui/tela_base.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class tabulex;

class FINClienteZiv : public TelaBase {
    Q_OBJECT
  public:
    explicit FINClienteZiv(QWidget* pai = nullptr);

  protected:
    void closeEvent(QCloseEvent* e) override;

  private:
    struct Linha {
        ClienteTorvik cliente;
        QCheckBox* chk_cliente;
        QLineEdit *txt_inicio, *txt_fim;
        QLabel* lab_status;
        QCheckBox *chk_verificado, *chk_email;
        QPushButton *cmd_ver_inconsistencia, *cmd_ver_web;
    };
    // Montagem (FINClienteZiv_tela.cpp): só cria e dispõe os controles, uma linha por cliente.
    void monta();
    // Todas as ligações de sinais.
    void liga();
    QString caption(const Linha& l) const;
    QString email_de(Linha& l, bool avisa);
    void grava_lembrado(int i);
    void mostra_status(Linha& l, const StatusTorvik& s);
    void processar();
    void ver_inconsistencias(int i);
    void ver_web(int i);
    void fechar_verificacao();
    void enviar();

    ConfigTorvik config_;
    QVector<Linha> linhas_;
    QGroupBox* fra_verificar_;
    tabulex* grade_;
    QCheckBox *chk_fra_verificado_, *chk_fra_email_;
    QPushButton *cmd_fechar_, *cmd_ajuda_, *cmd_processar_, *cmd_enviar_;
    int linha_aberta_ = -1;
};
