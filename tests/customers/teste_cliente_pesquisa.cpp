// Pesquisa de clientes por nome: maiúsculas, minúsculas e letras com ou sem acento são a mesma letra.
#include "customers/base_clientes.h"
#include "customers/cliente_dados.h"
#include "tools/consulta_dados.h"

namespace {
class PesquisaClientes : public BaseClientesTeste {};

TEST_P(PesquisaClientes, AcentuadasIgnoramMaiusculasNasDuasListas) {
    const QMap<QString, QVariant> ativo{{"tb_cliente_ativo", "1"}};
    cliente(1, QString::fromUtf8("PÃO DE AÇÚCAR LTDA"), ativo);
    cliente(2, QString::fromUtf8("Padaria São João"), ativo);
    cliente(3, QString::fromUtf8("ÓTICA CENTRAL"), ativo);
    const struct {
        const char* pesquisa;
        QStringList codigos;
    } casos[] = {
        {"pão", {"1"}},
        {"PÃO", {"1"}},
        {"Pão", {"1"}},
        {"açúcar", {"1"}},
        {"SÃO", {"2"}},
        {"ótica", {"3"}},
        {"joão", {"2"}},
        {"a", {"1", "2", "3"}},
        // Sem os acentos digitados, e com acento onde o cadastro não tem.
        {"pao", {"1"}},
        {"acucar", {"1"}},
        {"ACUCAR", {"1"}},
        {"sao joao", {"2"}},
        {"otica", {"3"}},
        {"pádaria", {"2"}},
        {"paes", {}},
    };
    for (const auto& c : casos) {
        FiltroConsulta f;
        f.nome = QString::fromUtf8(c.pesquisa);
        QVector<LinhaListaCliente> linhas;
        ASSERT_EQ(le_lista_clientes(f, linhas), "");
        QStringList achados;
        for (const auto& l : linhas)
            achados << l.codigo.trimmed();
        EXPECT_EQ(achados, c.codigos) << c.pesquisa;

        EstadoConsulta e;
        e.pedido = e.nome = QStringLiteral("cliente");
        e.pesquisa = f.nome;
        e.contem = true;
        const ResultadoSelect r = f_select(e);
        EXPECT_EQ(r.linhas.size() - 2, c.codigos.size()) << c.pesquisa;
        // A janela de consulta, página a página, acha as mesmas linhas.
        PaginasConsulta p;
        ASSERT_TRUE(p.abre(e));
        EXPECT_EQ(p.proximas(PAGINA_CONSULTA), r.linhas) << c.pesquisa;
    }
}

INSTANCIA_DIALETOS(PesquisaClientes);
} // namespace
