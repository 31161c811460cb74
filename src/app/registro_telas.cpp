#include "app/registro_telas.h"

#include "access/QXFTabelas.h"
#include "access/QXFUsuario.h"
#include "access/QXFUsuarioCentroCusto.h"
#include "access/QXFUsuarioMenu.h"
#include "collection/FINSolicitacao.h"
#include "collection/QXFEtiqueta.h"
#include "collection/FINBaixa.h"
#include "collection/FINRemessa.h"
#include "customers/FINClienteAtualiza.h"
#include "customers/FINClientes.h"
#include "customers/FINEstado.h"
#include "invoices/FINContaGerarArq.h"
#include "invoices/FINNota.h"
#include "invoices/FINNotatpa.h"
#include "ledger/FINContaCadEmpresa.h"
#include "ledger/FINContaCorrente.h"
#include "ledger/FINContaGerar.h"
#include "ledger/FINContaLancamento.h"
#include "ledger/FINGrupoConta.h"
#include "ledger/QXFEmpresaDefine.h"
#include "ledger/QXFFeriado.h"
#include "reports/FINContaRel.h"
#include "schema/QXFManuMenu.h"
#include "tools/QXFConfiguracoes.h"
#include "tools/QXFCopiaSeguranca.h"
#include "tools/QXFConsulta.h"
#include "tools/FINClienteZiv.h"
#include "tools/QXFEmail.h"
#include "tools/QXFSuporte1.h"
#include "base/oferta_copia.h"
#include "ui/consulta_hook.h"
#include "ui/telas.h"

// Cada tela entra aqui com o nome pelo qual o menu a abre.
void registra_telas_do_sistema() {
    registra_tela(QStringLiteral("QXFTabelas"), [] { return new QXFTabelas; });
    registra_tela(QStringLiteral("QXFUsuario"), [] { return new QXFUsuario; });
    registra_tela(QStringLiteral("QXFUsuarioMenu"), [] { return new QXFUsuarioMenu; });
    registra_tela(QStringLiteral("QXFUsuarioCentroCusto"), [] { return new QXFUsuarioCentroCusto; });
    registra_tela(QStringLiteral("FINContaCadEmpresa"), [] { return new FINContaCadEmpresa; });
    registra_tela(QStringLiteral("FINGrupoConta"), [] { return new FINGrupoConta; });
    registra_tela(QStringLiteral("QXFEmpresaDefine"), [] { return new QXFEmpresaDefine; });
    registra_tela(QStringLiteral("QXFFeriado"), [] { return new QXFFeriado; });
    registra_tela(QStringLiteral("FINContaCorrente"), [] { return new FINContaCorrente; });
    registra_tela(QStringLiteral("FINContaLancamento"), [] { return new FINContaLancamento; });
    registra_tela(QStringLiteral("FINContaGerar"), [] { return new FINContaGerar; });
    // A entrada "Cliente" do menu chama a tela pelo nome FINCliente.
    registra_tela(QStringLiteral("FINCliente"), [] { return new FINClientes; });
    registra_tela(QStringLiteral("FINClienteAtualiza"), [] { return new FINClienteAtualiza; });
    registra_tela(QStringLiteral("FINEstado"), [] { return new FINEstado; });
    registra_tela(QStringLiteral("FINNota"), [] { return new FINNota; });
    registra_tela(QStringLiteral("FINNotatpa"), [] { return new FINNotatpa; });
    registra_tela(QStringLiteral("FINContaGerarArq"), [] { return new FINContaGerarArq; });
    registra_tela(QStringLiteral("QXFEtiqueta"), [] { return new QXFEtiqueta; });
    registra_tela(QStringLiteral("FINSolicitacao"), [] { return new FINSolicitacao; });
    registra_tela(QStringLiteral("QXFConsulta"), [] { return new QXFConsulta; });
    registra_tela(QStringLiteral("QXFManuMenu"), [] { return new QXFManuMenu; });
    registra_tela(QStringLiteral("QXFEmail"), [] { return new QXFEmail; });
    registra_tela(QStringLiteral("FINClienteZiv"), [] { return new FINClienteZiv; });
    registra_tela(QStringLiteral("QXFSuporte1"), [] { return new QXFSuporte1; });
    registra_tela(QStringLiteral("QXFConfiguracoes"), [] { return new QXFConfiguracoes; });
    registra_tela(QStringLiteral("FINBaixa"), [] { return new FINBaixa; });
    // Extrato, Boleto e Comissões: o argumento do menu escolhe o relatório.
    registra_tela(QStringLiteral("FINContaRel"), [] { return new FINContaRel; });
    registra_tela(QStringLiteral("FINRemessa"), [] { return new FINRemessa; });
    registra_tela(QStringLiteral("QXFCopiaSeguranca"), [] { return new QXFCopiaSeguranca; });
    // Ao sair, a cópia de segurança vencida é oferecida.
    instala_oferta_copia(oferta_copia_ao_sair);
    // Depois do login, os arquivos de retorno da pasta da base são oferecidos.
    instala_oferta_retornos(oferta_retornos_login);
    // Os botões "S" de todas as telas abrem a janela de consulta.
    instala_consulta(abre_qxfconsulta);
}
