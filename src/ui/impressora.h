#pragma once
// Saída de tudo o que o programa desenha: tela, impressora, PDF e imagem PNG. Cada documento
// (boleto, nota, relatório, manual) tem uma rotina só de desenho, em twips (ui/twips.h), num
// QPainter; daqui saem os dispositivos, já com o pintor em twips. Só este módulo cria QPrinter
// e QPdfWriter.
//
//   // Impressora ou PDF, página a página (o PDF é gravado por inteiro: base/arquivo_saida.h):
//   SaidaPaginas s = SaidaPaginas::pdf("carne.pdf", PedidoImpressao{}, "Boletos");
//   for (const Boleto& b : boletos) {
//       QPainter* p = s.pagina();         // nullptr: s.erro()
//       desenha_boleto(*p, b);             // twips, origem no canto da página
//   }
//   if (QString e = s.termina(); e.isEmpty()) e = s.troca();
//
//   // Tela: o widget pinta com o mesmo desenho.
//   QPainter p(widget);
//   f_pintor_twips(p, *widget);
//   desenha_boleto(p, b);
//
//   // Imagem (PNG): f_imagem_twips(QSizeF(largura, altura), 150, [&](QPainter& p) { ... });
//
// Os relatórios, que mudam a orientação a cada execução e a margem do PDF, usam os dispositivos
// (f_impressora, f_pdf) com f_pintor_twips e f_e_pdf.
#include "ui/twips.h"

#include <QImage>
#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class ArquivoSaida;
class QColor;
class QFont;
class QPointF;
class QPainter;
class QPaintDevice;
class QPagedPaintDevice;
class QIODevice;
class QPdfWriter;
class QPrinter;
class QTextDocument;

// Escala o pintor para que uma unidade seja um twip no dispositivo (resolução lógica dele).
void f_pintor_twips(QPainter& pintor, const QPaintDevice& dispositivo);
// Área imprimível da página em twips.
double f_largura_pagina_twips(const QPagedPaintDevice& dispositivo);
double f_altura_pagina_twips(const QPagedPaintDevice& dispositivo);
// O dispositivo é um PDF (sem margem de papel).
bool f_e_pdf(const QPagedPaintDevice& dispositivo);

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
// Configuração recusada: a caixa "Por favor, verifique a impressora ..."; a impressora volta
// assim mesmo, com o que ela aceitou.
std::unique_ptr<QPrinter> f_impressora(const PedidoImpressao& pedido);
// A impressora do usuário (g_impressora) quando instalada, senão a padrão, em retrato sem margens,
// no papel dado; documento: o nome do trabalho na fila; pagina_inteira: origem no canto do papel
// (senão no canto imprimível).
std::unique_ptr<QPrinter> f_impressora_usuario(const QPageSize& papel, const QString& documento = {},
                                               bool pagina_inteira = true);
// g_impressora está instalada, ou há impressora padrão.
bool f_tem_impressora_usuario();
// PDF no arquivo, com papel e orientação do pedido, 1440 dpi (um ponto do dispositivo por twip).
std::unique_ptr<QPdfWriter> f_pdf(const QString& caminho, const PedidoImpressao& pedido);
// O mesmo PDF num dispositivo (o temporário de um ArquivoSaida, base/arquivo_saida.h).
std::unique_ptr<QPdfWriter> f_pdf(QIODevice* dispositivo, const PedidoImpressao& pedido);

// Páginas em sequência numa impressora ou num PDF gravado por inteiro.
class SaidaPaginas {
  public:
    // PDF no caminho, aberto na primeira página (temporário ao lado, troca no fim).
    static SaidaPaginas pdf(const QString& caminho, const PedidoImpressao& pedido,
                            const QString& titulo = {});
    // A impressora dada (f_impressora, f_impressora_usuario); nullptr: nenhuma página sai.
    static SaidaPaginas impressora(std::unique_ptr<QPrinter> impressora);
    SaidaPaginas(SaidaPaginas&&) noexcept;
    ~SaidaPaginas();

    // Próxima página: o pintor em twips, origem no canto imprimível da página; nullptr: erro().
    QPainter* pagina();
    // Conclui (pintor fechado; o PDF escrito e no disco, ainda no temporário); "" ou o motivo.
    QString termina();
    // PDF: põe o arquivo concluído no lugar do pedido (nada quando não houve página).
    QString troca();
    int paginas() const;
    const QString& erro() const;
    QString caminho() const;

  private:
    struct Estado;
    explicit SaidaPaginas(std::unique_ptr<Estado> e);
    std::unique_ptr<Estado> d_;
};

// Imagem (fundo branco) do desenho em twips do tamanho dado, na resolução pedida, para a tela,
// o PNG e os testes.
QImage f_imagem_twips(const QSizeF& twips, int dpi, const std::function<void(QPainter&)>& pinta);

// Texto de uma linha posto pelos glifos já lidos da fonte, em lotes (um desenho por cor): sem a
// montagem de texto do Qt a cada texto, que no PDF de milhares de páginas é a maior parte do
// tempo. Só letras latinas sem ligaduras; o resto volta ao drawText de quem chama. Com guarda, o
// texto montado fica para a vida do objeto (rótulos fixos: montados uma vez por execução).
class TextoGlifos {
  public:
    explicit TextoGlifos(const QFont& fonte);
    ~TextoGlifos();
    TextoGlifos(const TextoGlifos&) = delete;
    TextoGlifos& operator=(const TextoGlifos&) = delete;
    // false: o texto tem caractere fora da tabela e deve ir pelo drawText.
    bool prepara(const QString& texto, bool guarda = false);
    // Largura do texto preparado, com o ajuste entre pares de letras, como no drawText.
    double largura() const;
    // Junta o texto preparado ao lote, com a linha de base em origem; outra cor descarrega antes.
    void acumula(QPainter& p, const QPointF& origem, const QColor& cor);
    // Desenha o lote (antes de outro desenho que deve ficar por cima, e no fim da página).
    void descarrega(QPainter& p);

  private:
    struct Dados;
    std::unique_ptr<Dados> d_;
};

// Documento de texto (o manual) na impressora do usuário, ou num PDF gravado por inteiro
// quando pdf não é vazio. "" ou o motivo.
QString imprime_texto(QTextDocument& documento, const QString& nome, const QString& pdf = {});

// Testes e máquinas sem impressora: a lista de impressoras e o arquivo PDF que faz as vezes
// da impressora (vazio volta ao sistema).
void instala_impressoras_teste(const QStringList& nomes, const QString& pdf_saida);
void remove_impressoras_teste();

// Preparação de impressão dos relatórios: barra de progresso de 0 a contagem + 1 e, fora do
// vídeo, a impressora das configurações (tipo "" ou "nf"). Vídeo ou sem impressora: nullptr.
std::unique_ptr<QPrinter> inicia_impressao(int contagem, bool video, bool paisagem, const QString& tipo);
