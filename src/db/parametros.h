#pragma once
// Tabela de parâmetros (tb_parametro): opções avulsas, valores lembrados por usuário
// e as listas de códigos ('_parm' / '_tabelas').
#include <QMap>
#include <QString>
#include <QStringList>

// Marcador de quem chama sem tela ativa (início e janela principal).
inline constexpr const char* SO_PARA_MAIN = "so para *main*";

// Opção da linha (grupo, nome, tipo, seq); "" quando não há linha ou é nula.
// grupo e nome vazios com funcionario dado: grupo e nome vêm da linha do funcionário.
QString um_parm_rec(int tipo, int seq, const QString& funcionario = QString(),
                    const QString& grupo = QString(), const QString& nome = QString());
// Insere a linha ou troca a opção da linha existente. Devolve "".
QString um_parm_set(int tipo, int seq, const QString& grupo, const QString& nome, const QString& opcao);

// Opções das configurações pelo nome: as da empresa ('_parm' / '_configuracoes') e as do usuário
// ('_parm' / '_configuracoes' + usuário). "" quando a linha não existe.
namespace parametros {
// Banco do boleto (seq 18): "seletor|carteira 237|agência-conta 237|carteira 341|agência-conta 341".
QString banco_boleto();
// Espécie do título (seq 19), como gravada.
QString especie_titulo();
// Margem esquerda do boleto do usuário (peça 4 da impressão, seq 9).
QString margem_esquerda_boleto(const QString& usuario);
// O usuário vê o calendário na tela menu (seq 11; sem linha, vê).
bool mostra_calendario(const QString& usuario);
} // namespace parametros

// Número de posições dos valores lembrados (0 a 26).
inline constexpr int POSICOES_TELA = 27;

// Valores lembrados do usuário logado ('_parm' / usuário / 0 / posição; nomes das posições em
// base/lembrados.h), lidos de uma vez na abertura da tela.
class Lembrados {
  public:
    static Lembrados le();
    // Valor da posição ("" quando não há).
    QString valor(int posicao) const { return valores_.value(posicao); }
    // Só quando é um número (código); senão "" (a base nova traz datas e nomes nas mesmas posições).
    QString numero(int posicao) const;
    // Só quando é uma data dd/mm/aaaa; senão "".
    QString data(int posicao) const;

  private:
    QStringList valores_;
};
// Grava as posições dadas (as outras ficam como estão); falha na caixa de erro do banco.
void lembra(const QMap<int, QString>& valores);

// Entradas ativas da lista (código, "-", descrição), em ordem de seq.
QStringList sg_tabelas(int lista);
// Nome da lista (a primeira peça da linha de seq 0).
QString sg_nome_tabela(int lista);
// Listas 5 (tipos de contrato) e 6 (tipos de pagamento): as entradas ativas; e a entrada da posição
// código - 1 (código vazio: a primeira; posição que não existe: a primeira, com o aviso).
QStringList sg_tipos_contrato();
QStringList sg_tipos_pagamento();
QString sg_tipo_contrato(const QString& codigo);
QString sg_tipo_pagamento(const QString& codigo);
// Opções das três primeiras linhas '_parm' / 'email', cada uma seguida de "|"; "" sem linhas.
QString sg_email_parm();
