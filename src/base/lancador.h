#pragma once
// Início de programas externos (navegador, editor de texto, programa de ponto, instalador).
#include <QString>
#include <QStringList>
#include <memory>

class Lancador {
  public:
    virtual ~Lancador() = default;
    // Inicia o programa sem esperar; devolve a identificação da tarefa (0 em falha).
    virtual qint64 inicia(const QString& programa, const QStringList& argumentos) = 0;
    // Abre um arquivo ou endereço no programa padrão do sistema.
    virtual bool abre_documento(const QString& caminho) = 0;
    // Traz para a frente a aplicação da tarefa dada.
    virtual bool ativa(qint64 tarefa) = 0;
    // Roda o programa e espera que termine, deixando a tela respirar; devolve o código de
    // saída (-1 quando não pôde começar ou terminou com falha).
    virtual int executa(const QString& programa, const QStringList& argumentos);
};

Lancador& lancador();
// Os testes trocam o lançador; nullptr volta ao do sistema.
void instala_lancador(std::shared_ptr<Lancador> novo);
