#pragma once
// Saída "Arquivo Internet": cada página do relatório vira um documento HTML completo,
// acrescentado ao arquivo na ordem das páginas.
#include "reports/pagina_texto.h"

#include "base/arquivo_saida.h"

#include <memory>
#include <QString>

class MotorRelatorio;
struct CabecaHtml;

// Fonte do relatório (a mesma da visualização).
struct FonteRelatorio {
    QString nome = QStringLiteral("Arial");
    double tamanho = 9;
    bool negrito = false;
    bool italico = false;
};

// Documento HTML de uma página; empresa = nome da empresa em uso.
QString f_html_pagina(const PaginaTexto& pagina, int numero, const FonteRelatorio& fonte,
                      const QString& empresa);

class EscritorHtml {
  public:
    // Começa o arquivo (um temporário ao lado, base/arquivo_saida.h); "" em sucesso, senão o erro.
    QString abre(const QString& caminho);
    // Acrescenta a página (texto de página) como documento completo.
    QString escreve_pagina(const QString& texto_pagina, int numero);
    // O mesmo com a página já lida (do motor, sem passar pelo texto).
    QString escreve_pagina(const PaginaTexto& pagina, int numero);
    // Conclui: o arquivo pedido aparece inteiro. "" ou o motivo da falha (nada fica gravado).
    QString fecha();
    FonteRelatorio fonte;
    QString empresa;

  private:
    std::unique_ptr<ArquivoSaida> arquivo_;
    QByteArray bytes_; // página em UTF-8, o espaço reaproveitado entre as páginas
    std::shared_ptr<CabecaHtml> cabeca_;
};

// Executa o relatório inteiro no arquivo; "" em sucesso, senão o erro.
QString grava_relatorio_html(MotorRelatorio& motor, const QString& caminho, const FonteRelatorio& fonte,
                             const QString& empresa);
