#pragma once
// Forma das pesquisas por nome: maiúsculas sem acentos ("Pão de Açúcar" -> "PAO DE ACUCAR"). A
// conexão registra a mesma forma no banco como sem_acento(), nos dois motores.
#include <QString>

QString f_sem_acento(const QString& texto);
