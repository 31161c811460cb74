// Exportar/Importar - dados do Cliente: ligações, abertura e ações; a montagem fica em
// FINClienteAtualiza_tela.cpp.
#include "customers/telas/FINClienteAtualiza.h"

#include "base/relogio.h"
#include "ui/tabulex.h"
#include "ui/kit_tela.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

FINClienteAtualiza::FINClienteAtualiza(QWidget* pai) : TelaBase(pai) {
    monta();
    liga();

    // Os caminhos dos arquivos dependem da base aberta.
    lab_arq_->setText(f_arquivo_cliente());
    lab_arqlog_->setText(f_arquivo_log_cliente_modelo());
}

void FINClienteAtualiza::liga() {
    connect(cmd_salvar_, &QPushButton::clicked, this, [this] { executar(); });
}

QVector<RegraCampo> FINClienteAtualiza::f_regras() const {
    QVector<RegraCampo> regras;
    const int n = f_campos_arquivo_cliente().size();
    for (int i = 0; i < n; ++i) {
        const int r = grade_->fixedrows() + i;
        regras.append({grade_->texto(r, COL_SEQUENCIA).trimmed(), grade_->texto(r, COL_FIXO),
                       grade_->texto(r, COL_IGUAIS) == QLatin1String("1"),
                       grade_->texto(r, COL_DIFERENTE) == QLatin1String("1")});
    }
    return regras;
}

void FINClienteAtualiza::executar() {
    OpcoesArquivoCliente o;
    o.arquivo = f_arquivo_cliente();
    o.arquivo_log = f_arquivo_log_cliente(f_agora());
    lab_arq_->setText(o.arquivo);
    lab_arqlog_->setText(o.arquivo_log);
    o.separador = txt_separador_->text().isEmpty() ? QStringLiteral(";") : txt_separador_->text();
    o.simulacao = chk_simulacao_->isChecked();
    o.regras = f_regras();
    executa_arquivo_cliente(opt_exportar_->isChecked(), o, windowTitle());
}
