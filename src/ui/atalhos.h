#pragma once
// Teclas comuns de todas as telas, num filtro só da aplicação: Esc fecha a tela (pelo botão
// "sair" quando ela tem um, que faz as perguntas da própria tela) e Ctrl+S aperta o "salvar".
// As caixas de diálogo já fecham com Esc pelo Qt.
class QWidget;

// Instala o filtro na aplicação (uma vez; chamadas seguintes não fazem nada).
void instala_atalhos_telas();
// A tela do widget: o conteúdo da subjanela do MDI ou a janela de cima.
QWidget* f_tela_do_widget(QWidget* w);
