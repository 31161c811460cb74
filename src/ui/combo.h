#pragma once
// Listas e caixas de texto: preencher e posicionar listas, validar datas e valores digitados.
#include <QString>

class QComboBox;
class QListWidget;
class QLineEdit;
class QWidget;

// Preenche a lista com a consulta. modo 0: coluna 0; 1: coluna 0 sem o primeiro caractere;
// 2: coluna 0 e a coluna 1 como número do item. Resultado "", "eof" ou "nao encontrado selecionado".
QString carrega_combo(const QString& sql, QComboBox* caixa, int modo = 0, const QString& primeira = QString(),
                      const QString& selecionar = QString());
QString carrega_combo(const QString& sql, QListWidget* caixa, int modo = 0,
                      const QString& primeira = QString(), const QString& selecionar = QString());
// Verdadeiro enquanto carrega_combo preenche a lista: as trocas de item que ela emite nesse
// tempo não são escolhas do usuário.
bool f_lista_carregando(const QWidget* caixa);
void posiciona_combo(QComboBox* caixa, const QString& valor);
void posiciona_combo(QListWidget* caixa, const QString& valor);
// Valida a data da caixa: "" e a caixa com a data normalizada, ou "**Data inválida**".
QString valida_data_campo(QLineEdit* caixa);
// Ao sair da caixa de data: normaliza (dd/mm/aaaa) ou mostra prefixo + o erro e devolve o foco.
void valida_data_saida(QLineEdit* caixa, const QString& prefixo);
// Normaliza o valor da caixa; "" quando válido, "erro" quando não.
QString f_valida_valor(QLineEdit* caixa);
