#pragma once
// Impressora e PDF montados a partir das configurações do usuário, e a conversão de twips.
// Todo desenho impresso (relatórios, boletos, notas) desenha em twips num QPainter
// preparado por f_pintor_twips: o mesmo código pinta a tela, a impressora e o PDF.
//
//   PedidoImpressao p{.tipo = "", .paisagem = true};
//   auto imp = f_impressora(p);              // nullptr: sem impressora (a mensagem já foi dada)
//   QPainter pintor(imp.get());
//   f_pintor_twips(pintor, *imp);            // daqui em diante, coordenadas em twips
//   pintor.drawText(QRectF(600, 600, 3000, 240), "Texto");
//   imp->newPage();                          // próxima página
//
//   auto pdf = f_pdf("extrato.pdf", p);       // QPdfWriter com papel e orientação do pedido
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <memory>

class QPainter;
class QPaintDevice;
class QPagedPaintDevice;
class QIODevice;
class QPdfWriter;
class QPrinter;

inline constexpr double TWIPS_POR_POLEGADA = 1440.0;
// Twips no dispositivo de dpi dado, e o contrário.
inline double f_twips_disp(double twips, double dpi) {
    return twips * dpi / TWIPS_POR_POLEGADA;
}
inline double f_disp_twips(double px, double dpi) {
    return px * TWIPS_POR_POLEGADA / dpi;
}
// Escala o pintor para que uma unidade seja um twip no dispositivo (resolução lógica dele).
void f_pintor_twips(QPainter& pintor, const QPaintDevice& dispositivo);
// Área imprimível da página em twips.
double f_largura_pagina_twips(const QPagedPaintDevice& dispositivo);
double f_altura_pagina_twips(const QPagedPaintDevice& dispositivo);

enum class Papel { A4, Legal };

struct PedidoImpressao {
    QString tipo; // "" relatórios e boletos; "nf" notas fiscais
    bool paisagem = false;
    Papel papel = Papel::A4;
};

// Impressoras instaladas, pelo nome do dispositivo.
QStringList f_impressoras_instaladas();
bool f_tem_impressora();
// Impressora das configurações do usuário (nome exato, senão a padrão), com orientação, papel e
// qualidade. Sem impressora instalada: "Não existe impressoras definidas" e nullptr.
// Configuração recusada: a caixa "Por favor, verifique a impressoa ..." e g_msg = "erro impr";
// a impressora volta assim mesmo, com o que ela aceitou.
std::unique_ptr<QPrinter> f_impressora(const PedidoImpressao& pedido);
// PDF no arquivo, com papel e orientação do pedido, 1440 dpi (um ponto do dispositivo por twip).
std::unique_ptr<QPdfWriter> f_pdf(const QString& caminho, const PedidoImpressao& pedido);
// O mesmo PDF num dispositivo (o temporário de um ArquivoSaida, db/arquivo_saida.h).
std::unique_ptr<QPdfWriter> f_pdf(QIODevice* dispositivo, const PedidoImpressao& pedido);

// Testes e máquinas sem impressora: a lista de impressoras e o arquivo PDF que faz as vezes
// da impressora (vazio volta ao sistema).
void instala_impressoras_teste(const QStringList& nomes, const QString& pdf_saida);
void remove_impressoras_teste();

// Preparação de impressão dos relatórios: barra de progresso de 0 a contagem + 1 e, fora do
// vídeo, a impressora das configurações (tipo "" ou "nf"). Vídeo ou sem impressora: nullptr.
std::unique_ptr<QPrinter> inicia_impressao(int contagem, bool video, bool paisagem, const QString& tipo);
