#pragma once
// Teclas comuns de todas as telas, num filtro só da aplicação que as entrega à moldura
// (TelaBase): Esc fecha a tela e Ctrl+S salva. As caixas de diálogo já fecham com Esc pelo Qt.
class QWidget;

// Instala o filtro na aplicação (uma vez; chamadas seguintes não fazem nada).
void instala_atalhos_telas();
// A tela do widget: o conteúdo da subjanela do MDI, a janela de cima que é uma tela ou a caixa
// de diálogo.
QWidget* f_tela_do_widget(QWidget* w);
