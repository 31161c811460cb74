#pragma once
// Conjunto de linhas lidas de uma vez (cursor estático): campos por nome ou posição,
// teste de fim, avançar, contagem de linhas.
#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class RecordSet {
  public:
    RecordSet() = default; // fechado
    // Lê todas as linhas da consulta já executada.
    static RecordSet de_consulta(QSqlQuery& consulta);

    bool aberto() const { return aberto_; }
    bool eof() const { return !aberto_ || pos_ >= linhas_.size(); }
    bool vazio() const { return linhas_.isEmpty(); }
    void move_next() {
        if (pos_ < linhas_.size()) ++pos_;
    }
    void move_first() { pos_ = 0; }
    int record_count() const { return linhas_.size(); }
    int posicao() const { return pos_; }

    int num_campos() const { return nomes_.size(); }
    QString nome_campo(int i) const { return nomes_.value(i); }
    int indice(const QString& nome) const; // -1 quando não existe

    // Valor bruto da linha atual (QVariant nulo fora do conjunto).
    QVariant valor(int i) const;
    QVariant valor(const QString& nome) const;
    bool nulo(int i) const { return valor(i).isNull(); }
    bool nulo(const QString& nome) const { return valor(nome).isNull(); }
    // Texto do campo: "" para nulo.
    QString texto(int i) const;
    QString texto(const QString& nome) const;
    // Número do campo: 0 para nulo ou texto não numérico.
    double numero(int i) const;
    double numero(const QString& nome) const;
    // Data do campo como "dd/mm/aaaa" (com a hora quando o campo a tem); "" para nulo.
    QString data(int i) const;
    QString data(const QString& nome) const;

  private:
    bool aberto_ = false;
    int pos_ = 0;
    QStringList nomes_;
    QHash<QString, int> indice_;
    QVector<QVector<QVariant>> linhas_;
};
