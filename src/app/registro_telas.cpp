#include "app/registro_telas.h"

#include "access/telas/QXFTabelas.h"
#include "access/telas/QXFUsuario.h"
#include "access/telas/QXFUsuarioCentroCusto.h"
#include "access/telas/QXFUsuarioMenu.h"
#include "collection/telas/FINSolicitacao.h"
#include "collection/telas/QXFEtiqueta.h"
#include "collection/telas/FINBaixa.h"
#include "collection/telas/FINRemessa.h"
#include "ledger/telas/FINConciliacao.h"
#include "customers/telas/FINClienteAtualiza.h"
#include "customers/telas/FINClientes.h"
#include "customers/telas/FINEstado.h"
#include "invoices/telas/FINContaGerarArq.h"
#include "invoices/telas/FINNota.h"
#include "invoices/telas/FINNotatpa.h"
#include "ledger/telas/FINContaCadEmpresa.h"
#include "ledger/telas/FINContaCorrente.h"
#include "ledger/telas/FINContaGerar.h"
#include "ledger/telas/FINContaLancamento.h"
#include "ledger/telas/FINGrupoConta.h"
#include "ledger/telas/QXFEmpresaDefine.h"
#include "ledger/telas/QXFFeriado.h"
#include "reports/telas/FINContaRel.h"
#include "schema/telas/QXFManuMenu.h"
#include "tools/telas/QXFConfiguracoes.h"
#include "tools/telas/QXFCopiaSeguranca.h"
#include "tools/telas/QXFConsulta.h"
#include "tools/telas/FINClienteZiv.h"
#include "tools/telas/QXFEmail.h"
#include "tools/telas/QXFSuporte1.h"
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
    registra_tela(QStringLiteral("FINConciliacao"), [] { return new FINConciliacao; });
    registra_tela(QStringLiteral("QXFCopiaSeguranca"), [] { return new QXFCopiaSeguranca; });
    // Ao sair, a cópia de segurança vencida é oferecida.
    instala_oferta_copia(oferta_copia_ao_sair);
    // Depois do login, os arquivos de retorno da pasta da base são oferecidos.
    instala_oferta_retornos(oferta_retornos_login);
    // Os botões "S" de todas as telas abrem a janela de consulta.
    instala_consulta(abre_qxfconsulta);
}
