#pragma once
// Diálogos reais em janelas Qt.
#include "base/dialogo.h"

#include <functional>

class DialogoQt : public ServicoDialogo {
  public:
    Resposta caixa(const QString& titulo, const QString& texto, Icone icone, Botoes botoes) override;
    QString entrada(const QString& titulo, const QString& texto, const QString& padrao, bool* ok) override;
    QString arquivo_abrir(const QString& titulo, const QString& pasta, const QString& filtro) override;
    QString arquivo_salvar(const QString& titulo, const QString& pasta, const QString& filtro) override;
    QString escolhe_pasta(const QString& titulo, const QString& pasta) override;
    unsigned escolhe_cor(unsigned inicial, bool* ok) override;
    QString titulo_tela_ativa() override;
    void cursor_espera(bool espera) override;
    void texto_status(int painel, const QString& texto) override;

    // A janela principal informa onde escrever na barra de status.
    void define_barra_status(std::function<void(int, const QString&)> escreve) {
        barra_ = std::move(escreve);
    }

  private:
    std::function<void(int, const QString&)> barra_;
    int esperas_ = 0;
};
