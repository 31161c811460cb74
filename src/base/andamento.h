#pragma once
// Faixa de andamento da janela principal ("Aguarde..." com barra) para trabalhos longos.
// As rotinas sem janela também a chamam: a tela menu instala quem desenha.
#include <QString>
#include <functional>

void andamento_inicio(int total, const QString& texto = QString());
void andamento_passo(int n);
void andamento_fim();

struct GanchoAndamento {
    std::function<void(int, const QString&)> inicio;
    std::function<void(int)> passo;
    std::function<void()> fim;
};
// A tela menu instala o desenho da faixa; sem gancho as chamadas só mantêm a contagem.
void instala_andamento(GanchoAndamento gancho);
// Estado atual (para testes): visível, total e último passo.
bool f_andamento_visivel();
int f_andamento_total();
int f_andamento_passo();
QString f_andamento_texto();
