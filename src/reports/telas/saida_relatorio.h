#pragma once
// Execução completa de um relatório para o destino escolhido na tela que lista:
// vídeo (visualização com páginas montadas sob pedido), impressora, PDF ou arquivo HTML.
#include "reports/motor_relatorio.h"

class QWidget;
class QXRPrintClip;

enum class DestinoRelatorio { Video, Impressora, Pdf, Html };

// Sem linhas: "Não encontrado dados para o processamento !!" e nada mais. Impressora sem
// impressora instalada: o aviso e o relatório vai para o vídeo. PDF: pergunta o arquivo, grava e
// abre no leitor. HTML: "arq.htm" na pasta do programa (ou definicao.arquivo_html) e a mensagem
// "Foi gerado o arquivo ...". Devolve a visualização aberta (vídeo) ou nullptr.
QXRPrintClip* executa_relatorio(DefinicaoRelatorio definicao, RecordSet linhas, DestinoRelatorio destino,
                                QWidget* pai = nullptr);
