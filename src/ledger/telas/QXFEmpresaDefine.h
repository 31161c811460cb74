#pragma once
// Janela "Sobre": empresa em uso, usuário, versão do programa.
#include "ui/tela_base.h"

class QLabel;
class QPushButton;

class QXFEmpresaDefine : public TelaBase {
    Q_OBJECT
  public:
    explicit QXFEmpresaDefine(QWidget* pai = nullptr);

  private:
    void monta();
    void liga();
    void carrega();

    QLabel *lab_titulo_, *lab_versao_, *lab_gerador_, *lab_tabulex_, *lab_empresa_, *lab_endereco_,
        *img_logo_;
    QPushButton *cmd_ajuda_, *cmd_ok_;
};

// "versão : 1.2.005" a partir de "1.2.5".
QString f_texto_versao(const QString& versao);
