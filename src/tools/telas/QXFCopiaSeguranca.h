#pragma once
// Cópia de segurança: grava uma cópia da base num arquivo, restaura a base de uma cópia e guarda
// a configuração da cópia oferecida ao sair (pasta, a cada quantos dias, quantas guardar).
#include "tools/copia_seguranca.h"

#include "ui/tela_base.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class QXFCopiaSeguranca : public TelaBase {
    Q_OBJECT
  public:
    explicit QXFCopiaSeguranca(QWidget* pai = nullptr);

    // "Fazer cópia": grava a cópia no arquivo da caixa e mostra o resumo.
    void copia();
    // "Restaurar": confirma e troca a base pela cópia do arquivo da caixa.
    void restaura();
    // "salvar": grava a pasta, os dias e quantas cópias guardar.
    void salva();

  private:
    // Montagem (QXFCopiaSeguranca_tela.cpp): só cria e dispõe os controles.
    void monta();
    void liga();
    void mostra_configuracao();

    QLineEdit *txt_arquivo_copia_, *txt_arquivo_restaura_, *txt_pasta_, *txt_dias_, *txt_manter_;
    QPushButton *cmd_procura_copia_, *cmd_copiar_, *cmd_procura_restaura_, *cmd_restaurar_,
        *cmd_procura_pasta_;
    QPushButton *cmd_salvar_, *cmd_sair_;
    QLabel* lab_ultima_;
    QPlainTextEdit* lis_resultado_;
};

// Ao sair: quando a última cópia é mais velha que os dias configurados, pergunta e, com "Sim",
// grava a cópia datada na pasta configurada (guardando só as últimas).
void oferta_copia_ao_sair();
