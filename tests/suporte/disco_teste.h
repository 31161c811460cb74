#pragma once
// Pastas de sistemas de arquivos próprios para os testes de gravação: um tmpfs pequeno e cheio
// (disco cheio de verdade) ou montado só para leitura (vale também para o root, que ignora as
// permissões). Montar pede root: sem ele, montada() é false e motivo() diz por quê.
#include <QString>

class PastaMontada {
  public:
    enum class Tipo { Cheia, SoLeitura };
    PastaMontada(const QString& caminho, Tipo tipo);
    ~PastaMontada();
    PastaMontada(const PastaMontada&) = delete;
    PastaMontada& operator=(const PastaMontada&) = delete;
    bool montada() const { return montada_; }
    const QString& motivo() const { return motivo_; }
    const QString& caminho() const { return caminho_; }

  private:
    QString caminho_, motivo_;
    bool montada_ = false;
};
