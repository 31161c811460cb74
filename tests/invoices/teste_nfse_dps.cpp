// DPS da NFS-e montada das notas de serviço: prestador do Simples Nacional ou não, tomador com CPF
// ou CNPJ, ISS retido ou não, retenções federais, IBS/CBS; cada DPS conferida também pelo xmllint;
// notas incompletas recusadas com o campo; numeração da série; tabela de alíquotas por data.
#include "base/configuracao.h"
#include "base/globais.h"
#include "base/rotinas_texto.h"
#include "invoices/aliquotas_nfse.h"
#include "invoices/base_notas.h"
#include "invoices/nfse_dps.h"

#include <QFile>
#include <QProcess>
#include <memory>
#include <QRegularExpression>
#include <QTimeZone>

namespace {
// Company CNPJ written in SetUp and expected inside every DPS identifier.
const QString CNPJ_EMPRESA = QStringLiteral("11444777000161");

// Texto do primeiro elemento com o nome, depois do grupo dado ("" quando falta).
QString elemento(const QByteArray& xml, const QString& nome, const QString& grupo = QString()) {
    const QString t = QString::fromUtf8(xml);
    // The search starts at the first opening tag of the group. An absent group gives -1, which
    // qMax turns into a search from the start. Only tags written exactly as <nome>, without
    // attributes or prefix, are found.
    const int i = t.indexOf('<' + nome + '>', grupo.isEmpty() ? 0 : qMax(0, t.indexOf('<' + grupo + '>')));
    if (i < 0) return {};
    const int ini = i + nome.size() + 2;
    // The text runs up to the next '<', so for a simple element it is the element's content.
    return t.mid(ini, t.indexOf('<', ini) - ini);
}

class NfseDps : public BaseNotasTeste {
  protected:
    // Company with regime '1', a municipal registration and a national service code. ISS rates are
    // stored in hundredths of a percent, 200 from January 2026 and 300 from July, so the March
    // notes use 2,00 %.
    void SetUp() override {
        BaseNotasTeste::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        comando_sql("update tb01_empresa set tb01_cnpj = ?, tb01_municipio = 'Campinas', tb01_estado = 'SP', "
                    "tb01_insc_municipal = '12345', tb01_simples = '1', tb01_ctribnac = '010101' "
                    "where tb01_codigo = 1",
                    {CNPJ_EMPRESA});
        // ISS de Campinas para o serviço: 2 %, 3 % a partir de julho.
        comando_sql(
            "insert into tb12_aliquota_nfse (tb12_tributo, tb12_municipio, tb12_servico, tb12_inicio, "
            "tb12_aliquota, tb12_minimo) values ('ISS', '3509502', '010101', ?, 200, 0), "
            "('ISS', '3509502', '010101', ?, 300, 0)",
            {d("01/01/2026"), d("01/07/2026")});
        // Client keeps the ClienteNfTeste defaults apart from name and municipality; the bairro
        // and e-mail are filled in afterwards for the tomador group.
        ClienteNfTeste c;
        c.nome = "Alfa Sistemas";
        c.municipio = "São Paulo";
        cliente(c);
        comando_sql(
            "update tb_cliente set tb_cliente_bairro = 'Centro', tb_cliente_email = 'nf@alfa.com.br'");
        conta(10, 1, 200000);
    }
    // Fixed time with a -03:00 offset, so dhEmi and dCompet never depend on the machine's clock or
    // zone.
    static QDateTime agora() { return QDateTime(QDate(2026, 3, 10), QTime(10, 0, 5), QTimeZone(-3 * 3600)); }
    void nota_servico(int numero, const QString& valor) {
        nota(numero, "10/03/2026", valor, valor, 10);
        comando_sql("update tb10_nota set tb10_linha1 = 'DESENVOLVIMENTO DE SOFTWARE', "
                    "tb10_linha2 = 'Manutenção — março', tb10_linha3 = 'IRRF   = R$    30,00' "
                    "where tb10_numero = ?",
                    {numero});
    }
    // Conferência independente: o xmllint com a cópia dos esquemas do repositório.
    void confere_xmllint(const QByteArray& xml) {
        // Each call overwrites the file, so only the last DPS stays in the folder.
        QFile f(pasta() + "dps.xml");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(xml);
        f.close();
        QProcess p;
        // --nonet keeps xmllint from fetching over the network; a nonzero exit fails the case and
        // shows xmllint's errors.
        p.start("xmllint", {"--noout", "--nonet", "--schema", QStringLiteral(NFSE_XSD_DIR) + "/DPS_v1.01.xsd",
                            f.fileName()});
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
};

// Input columns for company regime, client document and ISS retention, followed by the expected
// element texts.
struct CasoDps {
    const char* nome;
    const char* simples; // opSimpNac
    const char* documento;
    const char* retem_iss;
    const char* valor;
    // esperados ("" = elemento ausente)
    const char* tag_documento;
    const char* tp_ret_iss;
    const char* irrf;
    const char* pis;
    const char* csll;
};

// Worked from the second row: 500,00 gives IR 7,50, under the R$ 10,00 minimum, so vRetIRRF is
// absent. PIS at 0,65 % is 3,25 and CSLL at 1 % is 5,00. CPF clients and regime "3" carry no
// federal retentions.
const CasoDps CASOS[] = {
    {"normal_cnpj_iss_retido", "1", "11.222.333/0001-81", "1", "2.000,00", "CNPJ", "2", "30.00", "13.00",
     "20.00"},
    {"normal_cnpj_ir_abaixo_do_minimo", "1", "11222333000181", "0", "500,00", "CNPJ", "1", "", "3.25",
     "5.00"},
    {"normal_cpf_sem_retencao", "1", "123.456.789-09", "0", "2.000,00", "CPF", "1", "", "", ""},
    {"simples_cnpj_sem_retencao_federal", "3", "11222333000181", "1", "2.000,00", "CNPJ", "2", "", "", ""},
    {"mei_cpf", "2", "12345678909", "0", "150,00", "CPF", "1", "", "", ""},
};

TEST_P(NfseDps, DpsDeCadaCasoValeNoEsquema) {
    // Note numbers start at 1 and rise with each case. Because the series counter starts at zero,
    // each DPS number matches its note number.
    int numero = 0;
    for (const CasoDps& c : CASOS) {
        SCOPED_TRACE(c.nome);
        ++numero;
        // Cases share the base, so regime and client are rewritten before each note and one case's
        // settings do not carry into the next.
        comando_sql("update tb01_empresa set tb01_simples = ?", {QString(c.simples)});
        comando_sql("update tb_cliente set tb_cliente_cnpj = ?, tb_cliente_retem_iss = ?",
                    {QString(c.documento), QString(c.retem_iss)});
        nota_servico(numero, c.valor);
        const DpsMontada dps = f_monta_dps(QString::number(numero), 2, agora());
        ASSERT_TRUE(dps.ok()) << dps.erro.toStdString();
        EXPECT_EQ(f_valida_esquema_nfse(dps.xml, "DPS_v1.01.xsd"), "");
        confere_xmllint(dps.xml);
        const QString doc = QString(c.documento).remove(QRegularExpression("[^0-9]"));
        // Identifier length: "DPS", the 8 characters after it, 14 of CNPJ, 5 of series and 15 of
        // number give 45.
        EXPECT_EQ(dps.id,
                  "DPS35095022" + CNPJ_EMPRESA + "00001" + QString::number(numero).rightJustified(15, '0'));
        EXPECT_EQ(dps.id.size(), 45);
        EXPECT_TRUE(dps.xml.contains(("Id=\"" + dps.id + "\"").toUtf8()));
        // Searching after <toma> ties the match to the client's document.
        EXPECT_EQ(elemento(dps.xml, c.tag_documento, "toma"), doc);
        EXPECT_EQ(elemento(dps.xml, "tpRetISSQN"), c.tp_ret_iss);
        EXPECT_EQ(elemento(dps.xml, "vRetIRRF"), c.irrf);
        EXPECT_EQ(elemento(dps.xml, "vPis"), c.pis);
        EXPECT_EQ(elemento(dps.xml, "vRetCSLL"), c.csll);
        EXPECT_EQ(elemento(dps.xml, "opSimpNac"), c.simples);
        EXPECT_EQ(elemento(dps.xml, "regApTribSN"), QString(c.simples) == "3" ? "1" : "");
        // Expected vServ uses a dot and two decimals. "2.000,00" gives 200000 centavos, so 2000 as
        // the integer part plus the last two characters "00" makes "2000.00".
        EXPECT_EQ(elemento(dps.xml, "vServ"),
                  QString::number(f_centavos(c.valor) / 100) + "." + QString(c.valor).right(2));
    }
}

TEST_P(NfseDps, DpsLevaIdentificacaoTomadorServicoEIbsCbs) {
    nota_servico(7, "2.000,00");
    // Environment 1 here, checked as tpAmb; the other tests pass 2.
    const DpsMontada dps = f_monta_dps("7", 1, agora());
    ASSERT_TRUE(dps.ok()) << dps.erro.toStdString();
    const struct {
        const char* tag;
        const char* valor;
    } esperados[] = {
        {"tpAmb", "1"},
        {"dhEmi", "2026-03-10T10:00:05-03:00"},
        {"serie", "1"},
        {"nDPS", "1"},
        {"dCompet", "2026-03-10"},
        {"cLocEmi", "3509502"},
        {"IM", "12345"},
        {"xNome", "Alfa Sistemas"},
        {"cMun", "3550308"},
        {"CEP", "01000000"},
        {"xLgr", "Rua d'Ajuda"},
        {"nro", "10"},
        {"xBairro", "Centro"},
        {"email", "nf@alfa.com.br"},
        {"cLocPrestacao", "3509502"},
        {"cTribNac", "010101"},
        {"pAliq", "2.00"},
        {"cClassTrib", "000001"},
        {"indTotTrib", "0"},
    };
    // nDPS is 1 because this is the first DPS taken from the series, and pAliq 2.00 is the March
    // ISS rate from SetUp.
    for (const auto& e : esperados)
        EXPECT_EQ(elemento(dps.xml, e.tag), QString::fromUtf8(e.valor)) << e.tag;
    // Linhas da nota sem a de imposto retido; o travessão, fora do Latin-1, vira "?".
    EXPECT_EQ(elemento(dps.xml, "xDescServ"), "DESENVOLVIMENTO DE SOFTWARE\nManutenção ? março");
    // CBS 1800 and IBS 200 centavos are 0,90 % and 0,10 % of 2.000,00; aliquota_iss 200 is 2 % in
    // hundredths.
    EXPECT_EQ(dps.valores.cbs, 1800);
    EXPECT_EQ(dps.valores.ibs, 200);
    EXPECT_EQ(dps.valores.aliquota_iss, 200);

    // Os códigos do IBS/CBS são configuração; um código fora da forma do esquema é recusado com o campo.
    grava_configuracao("nfse/ibscbs_cclasstrib", "000002");
    const DpsMontada outra = f_monta_dps("7", 1, agora());
    ASSERT_TRUE(outra.ok()) << outra.erro.toStdString();
    EXPECT_EQ(elemento(outra.xml, "cClassTrib"), "000002");
    // A two-digit code lacks the schema's shape, so the build fails and the error names the field.
    grava_configuracao("nfse/ibscbs_cclasstrib", "12");
    const DpsMontada errada = f_monta_dps("7", 1, agora());
    EXPECT_FALSE(errada.ok());
    EXPECT_TRUE(errada.erro.contains("cClassTrib")) << errada.erro.toStdString();
}

TEST_P(NfseDps, NotaIncompletaRecusadaComOCampo) {
    // Each case breaks one thing and expects the named field, the message and no XML.
    const struct {
        const char* nome;
        const char* conserto; // SQL que estraga a nota
        const char* campo;
        const char* texto;
    } casos[] = {
        {"municipio_tomador", "update tb_cliente set tb_cliente_municipio = 'Atlântida Perdida'", "cMun",
         "Falta o código do município do tomador"},
        {"codigo_servico", "update tb01_empresa set tb01_ctribnac = null", "cTribNac",
         "Falta o código de tributação nacional do serviço"},
        {"municipio_prestador", "update tb01_empresa set tb01_municipio = ''", "cLocEmi",
         "Falta o código do município do prestador"},
        {"regime", "update tb01_empresa set tb01_simples = null", "opSimpNac", "Falta o regime tributário"},
        {"cep", "update tb_cliente set tb_cliente_cep = ''", "CEP", "Falta o CEP do tomador"},
        {"cpf_invalido", "update tb_cliente set tb_cliente_cnpj = '12345678900'", "CPF",
         "CPF do tomador inválido"},
        {"cnpj_alfanumerico", "update tb_cliente set tb_cliente_cnpj = '12.ABC.345/01DE-35'", "CNPJ",
         "CNPJ alfanumérico do tomador"},
        {"codigo_servico_da_conta", "update tb03_conta set tb03_ctribnac = '1234'", "cTribNac",
         "Código de tributação nacional do serviço inválido"},
    };
    nota_servico(1, "2.000,00");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Client, company and account are reset before each case so only the current defect is
        // present.
        comando_sql("update tb_cliente set tb_cliente_municipio = 'São Paulo', tb_cliente_cep = '01000-000', "
                    "tb_cliente_cnpj = '11222333000181'");
        comando_sql("update tb01_empresa set tb01_ctribnac = '010101', tb01_municipio = 'Campinas', "
                    "tb01_simples = '1'");
        comando_sql("update tb03_conta set tb03_ctribnac = null");
        sql(c.conserto);
        const DpsMontada dps = f_monta_dps("1", 2, agora());
        EXPECT_FALSE(dps.ok());
        EXPECT_EQ(dps.campo, c.campo);
        EXPECT_TRUE(dps.erro.contains(QString::fromUtf8(c.texto))) << dps.erro.toStdString();
        EXPECT_TRUE(dps.xml.isEmpty());
    }
    // Nenhuma recusa gastou número da série.
    EXPECT_EQ(valor_sql("select tb01_numero_dps from tb01_empresa").toDouble(), 0);
    EXPECT_EQ(conta_sql("select count(*) from tb10_nota where tb10_dps_numero is not null"), 0);
}

TEST_P(NfseDps, NumeroDaSerieNuncaSeRepeteEAMesmaNotaRepeteOSeu) {
    for (int n = 1; n <= 3; ++n)
        nota_servico(n, "100,00");
    QStringList ids;
    // Builds out of note order: notes 2, 1 and 3 receive numbers 1, 2 and 3 in call order.
    for (const char* n : {"2", "1", "3"}) {
        const DpsMontada dps = f_monta_dps(n, 2, agora());
        ASSERT_TRUE(dps.ok()) << dps.erro.toStdString();
        ids << dps.id;
    }
    EXPECT_EQ(ids.removeDuplicates(), 0);
    // Rebuilding note 2 returns its stored number 1 instead of taking a new one.
    EXPECT_EQ(f_monta_dps("2", 2, agora()).numero, 1);
    // ids[1] belongs to note 1. A day later its identifier is unchanged, so the stored number is
    // reused.
    EXPECT_EQ(f_monta_dps("1", 2, agora().addDays(1)).id, ids[1]);
    // Three distinct notes leave the company counter at 3 despite the repeated builds.
    EXPECT_EQ(valor_sql("select tb01_numero_dps from tb01_empresa").toDouble(), 3);
    // A série nova continua a numeração da empresa.
    comando_sql("update tb01_empresa set tb01_serie_dps = '2'");
    nota_servico(4, "100,00");
    const DpsMontada quarta = f_monta_dps("4", 2, agora());
    EXPECT_EQ(quarta.serie, "2");
    EXPECT_EQ(quarta.numero, 4);
}

TEST_P(NfseDps, DoisProgramasAoMesmoTempoNuncaTomamOMesmoNumero) {
    // Writes the ini so both helper programs open this base.
    grava_ini_da_base();
    for (int n = 1; n <= 60; ++n)
        nota_servico(n, "100,00");
    // Each helper builds 30 consecutive notes in its own process. Both start before either is
    // awaited, so their builds can overlap.
    auto inicia = [&](int primeira) {
        auto p = std::make_unique<QProcess>();
        p->start(MONTA_DPS_AUXILIAR, {pasta(), QString::number(primeira), "30"});
        EXPECT_TRUE(p->waitForStarted(10000));
        return p;
    };
    auto a = inicia(1);
    auto b = inicia(31);
    ASSERT_TRUE(a->waitForFinished(300000));
    ASSERT_TRUE(b->waitForFinished(300000));
    EXPECT_EQ(a->exitCode(), 0) << a->readAllStandardError().toStdString();
    EXPECT_EQ(b->exitCode(), 0) << b->readAllStandardError().toStdString();
    // 60 distinct numbers, a maximum of 60 and a counter of 60 together mean no number was taken
    // twice or skipped.
    EXPECT_EQ(conta_sql("select count(distinct tb10_dps_numero) from tb10_nota"), 60);
    EXPECT_EQ(conta_sql("select max(tb10_dps_numero) from tb10_nota"), 60);
    EXPECT_EQ(conta_sql("select tb01_numero_dps from tb01_empresa"), 60);
}

TEST_P(NfseDps, AliquotaEmVigorPelaDataMunicipioEServico) {
    const struct {
        const char* tributo;
        const char* data;
        const char* municipio;
        const char* servico;
        int esperada; // -1: nenhuma
    } casos[] = {
        {"ISS", "10/03/2026", "3509502", "010101", 200},
        {"ISS", "01/07/2026", "3509502", "010101", 300},
        {"ISS", "10/03/2026", "3509502", "010201", -1},
        {"ISS", "31/12/2025", "3509502", "010101", -1},
        {"CBS", "10/03/2026", "3509502", "010101", 90},
        {"CBS", "31/12/2025", "3509502", "010101", -1},
        {"IRRF", "10/03/2026", "", "", 150},
        {"CSLL", "10/03/2026", "", "", 100},
    };
    // Rows match on tribute, date, municipality and service. A date before the first start or
    // another service finds nothing, while IRRF and CSLL are found with empty municipality and
    // service.
    for (const auto& c : casos) {
        AliquotaNfse a;
        const bool achou = f_aliquota_nfse(c.tributo, d(c.data), c.municipio, c.servico, a);
        EXPECT_EQ(achou ? a.aliquota : -1, c.esperada) << c.tributo << " " << c.data;
    }
    // Uma mudança de lei é uma linha nova: a CBS de 2027 não mexe na de 2026.
    QVector<AliquotaNfse> linhas = f_aliquotas_nfse();
    // 880 is 8,80 % in hundredths from 01/01/2027; the earlier CBS row keeps covering dates up to
    // 31/12/2026.
    linhas.push_back({"CBS", "", "", d("01/01/2027"), 880, 0});
    ASSERT_EQ(grava_aliquotas_nfse(linhas), "");
    AliquotaNfse a;
    ASSERT_TRUE(f_aliquota_nfse("CBS", d("02/01/2027"), "", "", a));
    EXPECT_EQ(a.aliquota, 880);
    ASSERT_TRUE(f_aliquota_nfse("CBS", d("31/12/2026"), "", "", a));
    EXPECT_EQ(a.aliquota, 90);
    // Linha repetida ou código errado: nada muda.
    linhas.push_back(linhas.last());
    EXPECT_TRUE(grava_aliquotas_nfse(linhas).startsWith("Linha repetida"));
    linhas.removeLast();
    // "35" is not a full municipality code, so the save is refused with a message mentioning IBGE.
    linhas.push_back({"ISS", "35", "", d("01/01/2027"), 500, 0});
    EXPECT_TRUE(grava_aliquotas_nfse(linhas).contains("IBGE"));
    // The stored table still holds the list saved earlier, one row fewer than the refused list.
    EXPECT_EQ(f_aliquotas_nfse().size(), linhas.size() - 1);
}

TEST(NfseEsquema, ErroDoEsquemaNomeiaOCampo) {
    // The message for this DPS must begin with the infDPS/Id field path.
    const QByteArray ruim = "<DPS xmlns=\"http://www.sped.fazenda.gov.br/nfse\" versao=\"1.01\"><infDPS "
                            "Id=\"DPS1\"><tpAmb>3</tpAmb>"
                            "</infDPS></DPS>";
    const QString e = f_valida_esquema_nfse(ruim, "DPS_v1.01.xsd");
    EXPECT_TRUE(e.startsWith("Campo infDPS/Id:")) << e.toStdString();
    // f_campo_do_erro_nfse recovers that field path from the message.
    EXPECT_EQ(f_campo_do_erro_nfse(e), "infDPS/Id");
    // Truncated XML and an unknown schema file each give their own message instead of a field
    // error.
    EXPECT_EQ(f_valida_esquema_nfse("<DPS", "DPS_v1.01.xsd"), "XML da NFS-e mal formado.");
    EXPECT_TRUE(f_valida_esquema_nfse(ruim, "NaoExiste.xsd").contains("não encontrado"));
}

INSTANCIA_DIALETOS(NfseDps);
} // namespace
