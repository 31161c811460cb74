#pragma once
// Boletos na mesma visualização de impressão dos relatórios: páginas, ampliação, "Imprimir" e
// "Salvar PDF". Um boleto só de vídeo (número ainda não reservado) recebe o número e fica
// registrado quando sai na impressora ou no PDF.
#include "collection/boleto_dados.h"

#include <QList>
#include <QString>

class QXRPrintClip;
class QWidget;

// Páginas A4 com um boleto cada, desenhados pela rotina do boleto.
QXRPrintClip* f_visualiza_boletos(const QList<Boleto>& boletos, const QString& titulo);
// Boleto de "Video": a janela mostra o boleto; imprimir ou salvar reserva o número (pedido na
// impressora), registra o boleto e diz na barra de status o que foi feito.
QXRPrintClip* f_visualiza_boleto_video(const ResultadoBoleto& resultado, const PedidoBoleto& pedido);
// Nome de arquivo para o PDF de um boleto ("Boleto_" e os dígitos do nosso número).
QString f_nome_pdf_boleto(const Boleto& b);
