/*
 * Checks how the component finds the address, layout version and SOAP action of a web service in
 * an INI table, given the model, state, environment and emission form in its settings. One fixture
 * uses the table embedded as a resource, the other a small table written to a temporary folder so
 * that each lookup rule can be seen alone. The schema folder matters as well, since the schema
 * files found there influence the version reported. Tests change the settings of the fixture's
 * component and then query it, so a setting stays in force until changed again; each test starts
 * with a new fixture.
 */
#include "fiscal/nfe/nfe_component.h"

#include "nfe_component_fixture.h"

#include "platform/base/ini_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace RUVeNFeConversao;

namespace {

// The 27 federative units, built once and returned by reference. The tests that loop over it
// expect an answer for each one.
const QStringList& nfeTodasUFs() {
    static const QStringList l = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO",
                                  "MA", "MT", "MS", "MG", "PA", "PB", "PR", "PE", "PI",
                                  "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};
    return l;
}

// Creates the file, empty by default, which is enough for schemas here because the tests rely on
// their names and not their contents. QFile closes on return, so the data is written out before
// the component looks for it. The fatal assertion leaves only this helper, not its caller.
void criarArquivo(const QString& path, const QByteArray& conteudo = QByteArray()) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(conteudo);
}

// The built-in table, with a schema folder holding the layout-4.00 request schemas.
class TabelaEmbutida : public ::testing::Test {
protected:
    // The version is taken from the schema file names: the event schema is 1.00 and the others are
    // 4.00, which is what the version checks on this fixture expect.
    void SetUp() override {
        for (const char* n : {"consStatServ_v4.00.xsd", "nfe_v4.00.xsd", "consReciNFe_v4.00.xsd",
                              "consSitNFe_v4.00.xsd", "inutNFe_v4.00.xsd", "envEvento_v1.00.xsd"})
            criarArquivo(dir.filePath(n));
        nfe.Configuracoes().Arquivos().SetPathSchemas(dir.path());
        // No file beside the test program: the resource is the table.
        nfe.Configuracoes().Arquivos().SetIniServicos(dir.filePath("nao-existe.ini"));
    }
    // Declared before the component so that it is destroyed after it: the folder still exists for
    // as long as the component does.
    QTemporaryDir dir;
    TRUVeNFe nfe;
};

TEST_F(TabelaEmbutida, HasTheSectionsOfEveryAuthority) {
    // Reads the resource directly, without the component, so a failure here points to the table
    // itself and not to the lookup.
    QFile f(QStringLiteral(":/servicos/RUVeNFeServicos.ini"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    TMemIniFile ini;
    ini.SetStrings(QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')));
    const QStringList secoes = ini.ReadSections();
    // An exact count: adding or removing a section in the table means updating this number. The
    // names below catch a renamed section, which the count would not.
    EXPECT_EQ(secoes.size(), 127);
    for (const char* s : {"WSDL_V4", "SOAP_V4", "WSDL_V4_SP", "SOAP_V4_SP", "SOAP_V4_BA", "NFe_AN_P",
                          "NFe_SVC-AN_H", "NFe_SVC-RS_P", "NFCe_SVAN_H", "NFCe_SVRS_P"})
        EXPECT_TRUE(secoes.contains(QString::fromLatin1(s))) << s;
}

TEST_F(TabelaEmbutida, EveryStateResolvesItsWebServicesToHttps) {
    const TLayOut servicos[] = {TLayOut::LayNfeStatusServico,  TLayOut::LayNfeAutorizacao,
                                TLayOut::LayNfeRetAutorizacao, TLayOut::LayNfeConsulta,
                                TLayOut::LayNfeInutilizacao,   TLayOut::LayNFeEvento};
    // Two models, two environments, 27 states and six services give 648 lookups. The label built
    // for each combines section and service, beginning for example with NFe_SP_H, so that a
    // failure tells which entry is wrong.
    TConfiguracoesNFe& c = nfe.Configuracoes();
    for (TDFeModeloDF modelo : {TDFeModeloDF::moNFe, TDFeModeloDF::moNFCe}) {
        c.Geral().SetModeloDF(modelo);
        for (TRUVeTipoAmbiente amb : {TRUVeTipoAmbiente::taProducao, TRUVeTipoAmbiente::taHomologacao}) {
            c.WebServices().Ambiente = amb;
            for (const QString& uf : nfeTodasUFs()) {
                c.WebServices().SetUF(uf);
                for (TLayOut l : servicos) {
                    const std::string onde =
                        (nfe.GetNomeModeloDFe() + "_" + uf + "_" +
                         (amb == TRUVeTipoAmbiente::taProducao ? "P" : "H") + " " + LayOutToServico(l))
                            .toStdString();
                    int versao = 0;
                    QString url, servico, soap;
                    // A throwing lookup ends the whole test here, since the values checked next
                    // would be meaningless; a wrong address or version is recorded and the loop
                    // goes on.
                    ASSERT_NO_THROW(nfe.LerServicoDeParams(l, versao, url, servico, soap)) << onde;
                    EXPECT_TRUE(url.startsWith("https://")) << onde << " " << url.toStdString();
                    // The event schema present is 1.00; every other service stays at the layout's 4.00.
                    EXPECT_EQ(versao, l == TLayOut::LayNFeEvento ? 100 : 400) << onde;
                }
            }
        }
    }
}

TEST_F(TabelaEmbutida, AliasesSharedAuthoritiesAndContingency) {
    TConfiguracoesNFe& c = nfe.Configuracoes();
    c.WebServices().Ambiente = TRUVeTipoAmbiente::taProducao;
    // Sets the state as a side effect and leaves it set; the environment and emission form are
    // whatever the settings hold at the time of the call.
    auto url = [&](const QString& uf, TLayOut l) {
        c.WebServices().SetUF(uf);
        int v = 0;
        QString u, s, a;
        nfe.LerServicoDeParams(l, v, u, s, a);
        return u;
    };
    // SC has to resolve to the shared SVRS authority and not to the service RS runs for itself,
    // two entries that are easily confused. MA goes to SVAN in the same way. The expected values
    // are looked up by naming the authority directly, so no address is repeated here.
    const QString rs = url("RS", TLayOut::LayNfeAutorizacao);
    EXPECT_EQ(url("SC", TLayOut::LayNfeAutorizacao),
              nfe.LerURLDeParams("NFe", "SVRS", c.WebServices().Ambiente, "NfeAutorizacao", 4.0));
    EXPECT_NE(url("SC", TLayOut::LayNfeAutorizacao), rs);
    EXPECT_EQ(url("MA", TLayOut::LayNfeAutorizacao),
              nfe.LerURLDeParams("NFe", "SVAN", c.WebServices().Ambiente, "NfeAutorizacao", 4.0));

    // Contingency authorities answer every service of a batch, in both environments.
    for (TRUVeTipoAmbiente amb : {TRUVeTipoAmbiente::taProducao, TRUVeTipoAmbiente::taHomologacao}) {
        c.WebServices().Ambiente = amb;
        for (TLayOut l : {TLayOut::LayNfeStatusServico, TLayOut::LayNfeAutorizacao,
                          TLayOut::LayNfeRetAutorizacao, TLayOut::LayNfeConsulta, TLayOut::LayNFeEvento}) {
            // The state stays SP throughout and the emission form alone moves the lookup to SVC-AN
            // or SVC-RS. Normal emission comes last in each round, so its address can be compared
            // with the other two and the lookups after the loop are not left in contingency.
            c.Geral().FormaEmissao = TRUVeTipoEmissao::teSVCAN;
            const QString svcan = url("SP", l);
            c.Geral().FormaEmissao = TRUVeTipoEmissao::teSVCRS;
            const QString svcrs = url("SP", l);
            c.Geral().FormaEmissao = TRUVeTipoEmissao::teNormal;
            const QString sp = url("SP", l);
            EXPECT_TRUE(svcan.startsWith("https://")) << svcan.toStdString();
            EXPECT_TRUE(svcrs.startsWith("https://")) << svcrs.toStdString();
            EXPECT_NE(svcan, sp);
            EXPECT_NE(svcrs, sp);
            EXPECT_NE(svcan, svcrs);
        }
    }
    // The loop ends in the test environment; the Bahia lookup further down uses the environment
    // from the settings, so it is put back to production.
    c.WebServices().Ambiente = TRUVeTipoAmbiente::taProducao;

    // The national environment: events of the recipient and the distribution of documents.
    for (TRUVeTipoAmbiente amb : {TRUVeTipoAmbiente::taProducao, TRUVeTipoAmbiente::taHomologacao}) {
        EXPECT_TRUE(nfe.LerURLDeParams("NFe", "AN", amb, "RecepcaoEvento", 4.0).startsWith("https://"));
        // Document distribution has its own version, 1.01, while the events above are asked for at
        // 4.0.
        EXPECT_TRUE(nfe.LerURLDeParams("NFe", "AN", amb, "NFeDistribuicaoDFe", 1.01).startsWith("https://"));
    }
    // Bahia's own SOAP actions.
    c.WebServices().SetUF("BA");
    int v = 0;
    QString u, s, soap;
    nfe.LerServicoDeParams(TLayOut::LayNfeCadastro, v, u, s, soap);
    EXPECT_TRUE(u.startsWith("https://"));
    EXPECT_EQ(soap, "http://www.portalfiscal.inf.br/nfe/wsdl/CadConsultaCadastro4/consultaCadastro");
}

TEST_F(TabelaEmbutida, EveryNFCeStateHasItsQRCodeAndConsultationPages) {
    for (TRUVeTipoAmbiente amb : {TRUVeTipoAmbiente::taProducao, TRUVeTipoAmbiente::taHomologacao})
        for (const QString& uf : nfeTodasUFs()) {
            // Each QR Code version must find some address in each state and environment; the test
            // asks that it is not empty, not what it is.
            for (double v : {0.0, 1.0, 2.0, 3.0})
                EXPECT_FALSE(nfe.LerURLDeParams("NFCe", uf, amb, "URL-QRCode", v).isEmpty())
                    << uf.toStdString();
            EXPECT_FALSE(nfe.LerURLDeParams("NFCe", uf, amb, "URL-ConsultaNFCe", 2.0).isEmpty())
                << uf.toStdString();
        }
    // Here the state is given by its numeric code, 35 for SP, and the version in hundredths, 400
    // for 4.00, unlike the decimal version LerURLDeParams takes.
    EXPECT_EQ(nfe.GetURLConsultaNFCe(35, TRUVeTipoAmbiente::taProducao, 400),
              "https://www.nfce.fazenda.sp.gov.br/NFCeConsultaPublica");
}

// A table made for the lookup rules, in the file the settings name.
class TabelaPropria : public ::testing::Test {
protected:
    // Each section has its own host and each key its own path, so the address returned shows which
    // entry answered. SP covers versioned keys, a bare key, an empty value and a redirect; RS and
    // MG redirect to each other to form a cycle; PR has one service and no redirect. The sections
    // end in _H, which is why the test environment is selected below.
    void SetUp() override {
        criarArquivo(dir.filePath("servicos.ini"), R"(
[NFe_SP_H]
NfeStatusServico_2.00=https://sp.test/status200
NfeStatusServico_3.10=https://sp.test/status310
NFeAutorizacao=https://sp.test/autorizacao
RecepcaoEvento_1.00=https://sp.test/evento
NfeConsultaProtocolo_4.00=
Usar=NFe_SVRS_H

[NFe_SVRS_H]
NfeConsultaProtocolo_4.00=https://svrs.test/consulta

[NFe_PR_H]
NfeStatusServico_4.00=https://pr.test/status

[NFe_RS_H]
Usar=NFe_MG_H

[NFe_MG_H]
Usar=NFe_RS_H

[NFe_SVC-AN_H]
NfeStatusServico_4.00=https://svcan.test/status

[NFe_SVC-RS_H]
NfeStatusServico_4.00=https://svcrs.test/status
)");
        // The folder must exist first, as opening a file for writing does not create it. Only two
        // services get a schema, status at 2.00 and consultation at 4.00, so the others show what
        // happens without one.
        QDir().mkpath(dir.filePath("schemas"));
        criarArquivo(dir.filePath("schemas/consStatServ_v2.00.xsd"));
        criarArquivo(dir.filePath("schemas/consSitNFe_v4.00.xsd"));
        TConfiguracoesNFe& c = nfe.Configuracoes();
        c.Arquivos().SetIniServicos(dir.filePath("servicos.ini"));
        c.Arquivos().SetPathSchemas(dir.filePath("schemas"));
        c.WebServices().Ambiente = TRUVeTipoAmbiente::taHomologacao;
        c.WebServices().SetUF("SP");
    }
    // Returns the address and hands the version back through the parameter. Exceptions pass
    // through, which the failure tests depend on.
    QString url(TLayOut l, int& versao) {
        QString u, s, a;
        nfe.LerServicoDeParams(l, versao, u, s, a);
        return u;
    }
    QTemporaryDir dir;
    TRUVeNFe nfe;
};

TEST_F(TabelaPropria, KeyRulesAndReportedVersion) {
    // Address and version are settled separately. For the first row the keys are 2.00 and 3.10, so
    // the address comes from 3.10, yet the version reported is 200 because the status schema is
    // 2.00. The contingency rows show the same: the key is 4.00 and the version still 200. In the
    // PR row the state has a status address of its own, but the contingency section answers
    // instead.
    const struct {
        const char* uf;
        TRUVeTipoEmissao forma;
        TLayOut servico;
        const char* url;
        int versao;
    } casos[] = {
        // No 4.00 key: the highest below it; the newest schema present lowers the version.
        {"SP", TRUVeTipoEmissao::teNormal, TLayOut::LayNfeStatusServico, "https://sp.test/status310", 200},
        // Only the bare key, spelled with "NFe": no schema file for it, so the layout's version.
        {"SP", TRUVeTipoEmissao::teNormal, TLayOut::LayNfeAutorizacao, "https://sp.test/autorizacao", 400},
        // The version of the key used when no schema file speaks for it.
        {"SP", TRUVeTipoEmissao::teNormal, TLayOut::LayNFeEvento, "https://sp.test/evento", 100},
        // An empty value goes on to the section named by "Usar".
        {"SP", TRUVeTipoEmissao::teNormal, TLayOut::LayNfeConsulta, "https://svrs.test/consulta", 400},
        {"SP", TRUVeTipoEmissao::teSVCAN, TLayOut::LayNfeStatusServico, "https://svcan.test/status", 200},
        {"PR", TRUVeTipoEmissao::teSVCRS, TLayOut::LayNfeStatusServico, "https://svcrs.test/status", 200},
    };
    for (const auto& k : casos) {
        nfe.Configuracoes().WebServices().SetUF(k.uf);
        // Set for each row, since the rows share one component and a contingency form would
        // otherwise carry over to the next.
        nfe.Configuracoes().Geral().FormaEmissao = k.forma;
        int versao = 0;
        EXPECT_EQ(url(k.servico, versao), k.url) << k.url;
        EXPECT_EQ(versao, k.versao) << k.url;
    }
    nfe.Configuracoes().WebServices().SetUF("SP");
    // The same version as text with two decimals, where the lookups above give the integer 200.
    EXPECT_EQ(nfe.LerVersaoDeParams(TLayOut::LayNfeStatusServico), "2.00");
}

// Three ways to fail: AC has no section; PR has a section with neither the service nor a redirect;
// RS goes to MG and back to RS, which is reported instead of looping forever. The messages call
// the table RUVeNFeServicos although this fixture reads it from servicos.ini.
TEST_F(TabelaPropria, LookupFailuresNameTheSectionAndTheTable) {
    const struct {
        const char* uf;
        TLayOut servico;
        const char* mensagem;
    } casos[] = {
        {"AC", TLayOut::LayNfeStatusServico,
         "Sessão \"NFe_AC_H\", não encontrada no arquivo \"RUVeNFeServicos\""},
        {"PR", TLayOut::LayNfeInutilizacao,
         "URL para o serviço \"NfeInutilizacao\" não encontrada na sessão \"NFe_PR_H\" no arquivo "
         "\"RUVeNFeServicos\""},
        {"RS", TLayOut::LayNfeStatusServico,
         "Redirecionamento circular detectado: Sessão \"NFe_RS_H\" no arquivo \"RUVeNFeServicos\""},
    };
    for (const auto& k : casos) {
        nfe.Configuracoes().WebServices().SetUF(k.uf);
        int versao = 0;
        EXPECT_EQ(nfeErroDe([&] { url(k.servico, versao); }), QString::fromUtf8(k.mensagem)) << k.uf;
    }
}

// The address for this service does exist in the table, so the error comes from the search for
// schemas. Only the start of the message is compared, because a temporary folder has a different
// path on each run.
TEST_F(TabelaPropria, AnEmptySchemaFolderIsReported) {
    QDir().mkpath(dir.filePath("vazia"));
    nfe.Configuracoes().Arquivos().SetPathSchemas(dir.filePath("vazia"));
    int versao = 0;
    EXPECT_TRUE(nfeErroDe([&] {
                    url(TLayOut::LayNfeStatusServico, versao);
                }).startsWith("Nenhum arquivo de Schema encontrado na pasta: "));
}

} // namespace
