#pragma once
// Arquivos de retorno do banco oferecidos logo depois do login. A baixa automática instala
// aqui quem procura e oferece os arquivos; sem ela o login não oferece nada. A tela menu
// passa quem abre uma tela pelo nome na área das telas.
#include <QString>
#include <functional>

class QWidget;
using AbreTelaOferta = std::function<QWidget*(const QString& nome)>;

void oferece_retornos_pendentes(const AbreTelaOferta& abre = {});
void instala_oferta_retornos(std::function<void(const AbreTelaOferta&)> oferta);
