#pragma once
// Manual do usuário: as páginas de ajuda das opções do menu, juntadas numa página só
// ("arq_manual.htm") ou num documento para imprimir.
#include <QString>
#include <QStringList>
#include <QVector>

struct PaginaManual {
    QString rotulo;  // "Cadastro » Conta"
    QString arquivo; // "QTRACadastro de Contas.htm"
};

// As opções do manual, na ordem da lista: o primeiro dia e as dezenove telas.
const QVector<PaginaManual>& f_paginas_manual();
// Entrada da lista: rótulo, 100 brancos, "|" e a página.
QString f_entrada_manual(const PaginaManual& p);

// Linhas depois da marca <body>, sem as que têm "</body>" ou "</html>"; sem telas, os blocos
// de tabela centralizada com borda 2 (as fotos das telas) ficam de fora.
QStringList f_corpo_pagina(const QStringList& linhas, bool com_telas);

// As fotos (<img src> relativo à pasta das páginas) com o caminho inteiro do arquivo, para que
// valham de onde o manual for aberto ou impresso; foto que falta vira o texto dela (alt).
QString f_fotos_absolutas(const QString& linha, const QString& pasta);

struct ResultadoManual {
    QString arquivo;       // página montada
    QString faltou;        // última página que não estava na pasta (caminho)
    QStringList incluidas; // páginas juntadas, em ordem
};
// Escreve pasta + "arq_manual.htm" (pasta só de leitura: sessao().pasta_programa + "arq_manual.htm") com as
// páginas dadas (as que existem), em ordem. imprime_ao_abrir: a página se imprime e fecha quando o navegador
// a abre. quebra_pagina: cada opção começa numa folha nova (impressão).
ResultadoManual monta_manual(const QString& pasta, const QVector<PaginaManual>& paginas, bool com_telas,
                             bool imprime_ao_abrir = true, bool quebra_pagina = false,
                             const QString& nome = QStringLiteral("arq_manual.htm"));
