#pragma once
// Fonte única do "agora": nada lê o relógio do sistema diretamente.
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <functional>

QDateTime f_agora();
QDate f_hoje();
QTime f_hora_atual();

// Os testes instalam um relógio próprio; vazio volta ao relógio do sistema.
void instala_relogio(std::function<QDateTime()> relogio);

// Pausa curta entre tentativas; os testes a trocam por um avanço do relógio.
void f_pausa(int ms);
void instala_pausa(std::function<void(int)> pausa);
