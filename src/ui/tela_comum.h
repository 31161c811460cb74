#pragma once
// Apoio comum das telas de cadastro: pedido à janela de consulta, texto numérico, a linha dos
// botões de gravação, as caixas de auditoria e o fim da gravação.
#include <QString>
#include <array>

class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

// Pedido à janela de consulta; devolve a resposta ("" sem escolha).
QString f_consulta(const QString& pedido);
// Texto só de dígitos, não vazio.
bool f_numerico(const QString& texto);
// Pede um código à janela de consulta; resposta numérica vai para a caixa (verdadeiro).
bool consulta_codigo(QLineEdit* caixa, const QString& pedido);

// Fim da linha de baixo das telas de cadastro: um espaço e "excluir", "salvar" e "sair".
void botoes_gravacao(QWidget* tela, QHBoxLayout* linha, QPushButton*& excluir, QPushButton*& salvar,
                     QPushButton*& sair);
// Caixas só de leitura da auditoria (data e usuário do cadastro e da alteração) com seus
// rótulos, duas por linha da grade a partir de linha; nomes txt_<tabela>_data_cad etc.
void monta_auditoria(QGridLayout* grade, int linha, const QString& tabela,
                     const std::array<QLineEdit**, 4>& caixas);
// Fim da gravação aberta com aguarde_inicio: com erro, a caixa do banco (falso); sem erro, fecha
// a tela, salvo quando g_sair_botao pede que fique.
bool encerra_gravacao(QWidget* tela, const QString& erro);
