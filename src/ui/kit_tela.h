#pragma once
// Kit das telas: construtores que dão nome aos controles, fechar a tela, caixa de erro do banco.
// A ajuda (F1 e "?") fica em ui/ajuda.h; twips em ui/twips.h.
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QPushButton;
class QWidget;

// Tamanho de uma caixa de data (dd/mm/aaaa).
inline constexpr int TAMANHO_DATA = 10;

// Botão com objectName e, quando dada, a dica.
QPushButton* botao(QWidget* pai, const QString& nome, const QString& texto, const QString& dica = QString());
// Rótulo com objectName.
QLabel* rotulo(QWidget* pai, const QString& nome, const QString& texto = QString());
// Quadro com título e objectName.
QGroupBox* quadro(QWidget* pai, const QString& nome, const QString& titulo);
// objectName num controle de outra espécie (abas, grade, barra…), criado na chamada.
template <class Controle> Controle* nomeia(Controle* controle, const QString& nome) {
    controle->setObjectName(nome);
    return controle;
}
// Caixa de texto com objectName e, quando maximo > 0, o tamanho máximo.
QLineEdit* caixa_texto(QWidget* pai, const QString& nome, int maximo = 0);
// Caixa de marcar com objectName.
QCheckBox* marca(QWidget* pai, const QString& nome, const QString& texto = QString());
// Botão de opção com objectName.
QRadioButton* opcao(QWidget* pai, const QString& nome, const QString& texto);
// Lista com objectName e os itens dados.
QComboBox* combo(QWidget* pai, const QString& nome, const QStringList& itens = {});
// Lista dos meses "1-janeiro" … "12-dezembro": o índice é o mês menos um.
QComboBox* combo_meses(QWidget* pai, const QString& nome);

// Fecha a tela e a subjanela MDI que a contém, quando há.
void fecha_tela(QWidget* tela);
// Erro "número - descrição" de um comando direto na conexão: caixa de erro com o título da tela.
void mostra_erro_banco(QWidget* tela, const QString& erro);
