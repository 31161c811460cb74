#pragma once
// Trava de uso do arquivo da base: cada cópia do programa que abre a base local a segura em modo
// compartilhado enquanto a conexão está aberta; a restauração a pede exclusiva e assim sabe se
// outra cópia está com a base. É um flock(2) no próprio arquivo, independente das travas do SQLite.
#include <QString>

class TravaUsoBase {
  public:
    TravaUsoBase() = default;
    ~TravaUsoBase();
    TravaUsoBase(const TravaUsoBase&) = delete;
    TravaUsoBase& operator=(const TravaUsoBase&) = delete;
    // Tenta a trava sem esperar; false quando outra cópia a tem num modo incompatível (ou o
    // arquivo não abre). Uma trava já tomada por este objeto é solta antes. Soltar fecha o
    // descritor: só com nenhuma conexão SQLite deste processo no arquivo.
    bool toma(const QString& caminho, bool exclusiva);
    void solta();
    bool tomada() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

// Trava compartilhada da conexão principal (tomada ao abrir a base local, solta ao fechar; chame
// com a conexão fechada). false quando a base está travada em exclusivo (restauração em curso).
bool toma_uso_base(const QString& caminho);
void solta_uso_base();
