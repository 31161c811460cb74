#pragma once
// Imagem do boleto em twips (ui/twips.h) com QPainter: a mesma rotina desenha na tela, na
// página da impressora, na página do PDF e na imagem, pelos dispositivos de ui/impressora.
#include "collection/boleto_dados.h"

#include <QImage>
#include <QList>
#include <QString>

class QPainter;

inline constexpr int BOLETO_LARGURA = 11145; // twips
// A ficha de compensação vai da dobra (8250) ao corte: 5670 twips (100 mm, dentro de 95 a 108 mm).
inline constexpr int BOLETO_ALTURA_EXTRA = 330;
inline constexpr int BOLETO_ALTURA = 13710 + BOLETO_ALTURA_EXTRA;
inline constexpr int BOLETO_DOBRA = 8250;
inline constexpr int BOLETO_CORTE = 13590 + BOLETO_ALTURA_EXTRA;
inline constexpr int BOLETO_MARGEM_ESQ = 150; // da origem imprimível da página
// Descritor de etiqueta que o boleto passa ao desenho das barras. As barras começam a 270 twips
// da imagem (420 da borda do papel, 7,4 mm): a zona de silêncio pede ao menos 5 mm.
inline constexpr const char* DESCRITOR_BARRAS = "Código 128|0|270|15|700|3820|770|3|10|25 intercalado";

// Elementos do Interleaved 2 of 5 ("pbpb", pares de dígitos intercalados, "Pbp"): p/P barras
// estreita/larga, b/B espaços. "" para quantidade ímpar ou não dígito.
QString f_elementos_i25(const QString& digitos);
// Desenha as barras (pretas, espaços brancos) no sistema de twips do pintor; devolve a largura
// desenhada (0 quando nada foi desenhado).
int desenha_barras(QPainter& p, const QString& digitos,
                   const QString& descritor = QString::fromUtf8(DESCRITOR_BARRAS),
                   int altura_boleto = BOLETO_ALTURA);
// Desenha o boleto com origem no canto de cima à esquerda, em twips.
void desenha_boleto(QPainter& p, const Boleto& b);

// Boletos num PDF A4, um por página. "" ou o erro.
QString f_boletos_pdf(const QList<Boleto>& boletos, const QString& arquivo);
// Imagem do boleto (fundo branco) na resolução pedida, para a tela e os testes.
QImage f_imagem_boleto(const Boleto& b, int dpi);

// Impressão na impressora do usuário (g_impressora), A4 retrato, numa página. "" ou o erro.
// Os testes trocam a impressora por outra rotina (instala_impressora_boleto).
QString imprime_boleto_impressora(const Boleto& b);
void instala_impressora_boleto(ImpressoraBoleto impressora);
ImpressoraBoleto f_impressora_boleto();
