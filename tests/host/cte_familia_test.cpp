// The CT-e family of the component host over small ini files: a company without keys, the company's keys in
// the CT-e sections (and not the NF-e or MDF-e ones), wait, attempts and interval only when present, the
// DACTE settings, and a value that cannot be read stopping before anything is applied, with no secret in
// what is said.
#include "components/ruve_mail.h"
#include "data/data_exceptions.h"
#include "fiscal/cte/cte_component.h"
#include "fiscal/cte/cte_dacte.h"
#include "fiscal/cte/print/dacte_fr.h"
#include "host/familia_cte.h"
#include "host/familia_mail.h"
#include "platform/base/protect.h"

#include "tests/host/familia_transporte_fixture.h"

#include <gtest/gtest.h>

namespace cte_familia_teste {

using familia_transporte_teste::kCnpjTransporte;

// The shared base, made for one family type, supplies the ini file, the host and the two writers:
// empresa() adds the CNPJ to a key's stem, while escrever() uses the key as given.
class FamiliaCTeTest : public familia_transporte_teste::FamiliaTransporteTest<talvex::host::FamiliaCTe> {
protected:
    // A reference into the component of the current host; it follows later configurations of the
    // same host.
    TConfiguracoesCTe& cfg() { return familia().RUVeCTe->Configuracoes(); }
    TRUVeCTeDACTEFR& dacte() { return *familia().RUVeCTeDACTEFR; }
    // This function hides the base's configurar, which takes the family's name; without the
    // qualified call the name would be looked up here and find just this one, without a parameter.
    void configurar() { FamiliaTransporteTest::configurar(QStringLiteral("CTe")); }
};

} // namespace cte_familia_teste

using namespace cte_familia_teste;

// No company key is written, so the checks cover the values the family sets by itself and the
// links it makes between the CT-e component, the mail and the printout.
TEST_F(FamiliaCTeTest, ACompanyWithoutKeysGetsTheDefaults) {
    configurar();
    EXPECT_EQ(familia().EmitCNPJ, kCnpjTransporte);
    EXPECT_EQ(familia().EmitCRT, QStringLiteral("1"));
    EXPECT_EQ(cfg().WebServices().Ambiente, TRUVeTipoAmbiente::taProducao);
    EXPECT_EQ(cfg().WebServices().UF(), QStringLiteral("SP"));
    EXPECT_EQ(cfg().WebServices().TimeOut(), 20000);
    EXPECT_EQ(cfg().Geral().VersaoDF, RUVeCTeConversao::TVersaoCTe::ve400) << "no key, no retired layout";
    EXPECT_EQ(cfg().Geral().ModeloDF(), RUVeCTeConversao::TModeloCTe::moCTe);
    // The schemas the build ships beside the program, not a folder no build makes.
    EXPECT_TRUE(cfg().Arquivos().PathSchemas().endsWith(QStringLiteral("/Schemas/CTe/")))
        << cfg().Arquivos().PathSchemas().toStdString();
    EXPECT_TRUE(cfg().Arquivos().Salvar && cfg().Arquivos().EmissaoPathCTe &&
                cfg().Arquivos().AdicionarLiteral);
    // The CT-e sends through the mail component of the Mail family and has none of its own, so the
    // company's CT-e mail settings end up in that shared object.
    EXPECT_EQ(familia().RUVeCTe->MAIL(), host().Familia<talvex::host::FamiliaMail>().RUVeMail1.get());
    EXPECT_EQ(familia().RUVeCTe->DACTE(), &dacte());
    EXPECT_EQ(dacte().TipoDACTE, talvex::dfe::TRUVeTipoImpressao::tiRetrato);
    EXPECT_EQ(dacte().NumCopias(), 2);
    EXPECT_EQ(dacte().TamanhoPapel, RUVeCTeConversao::TDFeTamanhoPapel::tpA4);
    EXPECT_EQ(dacte().PosCanhoto, TPosRecibo::prCabecalho);
    EXPECT_EQ(dacte().MargemEsquerda, 7);
    EXPECT_EQ(dacte().MargemSuperior, 5);
    // The company register's save of its CT-e page reconfigures this family.
    EXPECT_TRUE(familia().Etapas().contains(QStringLiteral("CTe")));
}

// Besides the keys that must arrive, the file holds decoys: the same stems in the sections of
// other documents, and one stem without the CNPJ. A family reading the wrong section or forgetting
// the CNPJ would pick one of them up.
TEST_F(FamiliaCTeTest, TheCompanysKeysOfTheCTeSectionsAndTheDacte) {
    empresa("WebServiceCTE", "UF_", QStringLiteral("PR"));
    empresa("WebServiceCTE", "Ambiente_", QStringLiteral("1"));
    empresa("WebServiceMDFE", "UF_", QStringLiteral("MG"));                     // the manifest's: not read
    empresa("WebService", "TimeOut_", QStringLiteral("999"));                   // the NF-e's: not read
    escrever("WebServiceCTE", QStringLiteral("TimeOut_"), QStringLiteral("1")); // no CNPJ: not read
    // The stored index "1" selects layout 3.00; without the key the family uses 4.00, as the test
    // of the defaults shows.
    empresa("GeralCTE", "VersaoDF_", QStringLiteral("1"));
    empresa("GeralCTE", "ModeloDF_", QStringLiteral("2"));
    // This index is the enumeration's own value, with nothing added: "4" gives
    // TRUVeTipoEmissao(4). The tax regime below is different, since "2" is read as "3".
    empresa("GeralCTE", "FormaEmissao_", QStringLiteral("4"));
    empresa("ArquivosCTE", "PathSchemas_", QStringLiteral("/dados/schemas/cte"));
    empresa("ArquivosCTE", "PathCTe_", QStringLiteral("/dados/cte"));
    empresa("ArquivosCTE", "PathInu_", QStringLiteral("/dados/inu"));
    empresa("ArquivosCTE", "PathEvento_", QStringLiteral("/dados/eventos"));
    empresa("ArquivosCTE", "PathSalvar_", QStringLiteral("/dados/pdf"));
    empresa("ArquivosCTE", "EmissaoPathCTe_", QStringLiteral("0"));
    empresa("CRTCTE", "Tributacao_", QStringLiteral("2"));
    empresa("DACTE", "Tipo_", QStringLiteral("1"));
    empresa("DACTE", "LogoMarca_", QStringLiteral("/logos/dacte.png"));
    // The report's file has a key without CNPJ, so it is the same for all companies of this ini
    // file.
    escrever("FastReportCTE", QStringLiteral("FasFile"), QStringLiteral("/relatorios/dacte.fr3"));
    empresa("EmailCTE", "User_", QStringLiteral("cte@transportes.com.br"));
    // The NF-e's mail user, written after the CT-e's. The sender must still be the address of the
    // section EmailCTE.
    empresa("Email", "User_", QStringLiteral("nfe@loja.com.br"));
    // The certificate has no CT-e section of its own; its password is read from Certificado. It is
    // protected for that section and for the complete key, as the reading expects.
    empresa("Certificado", "Senha_",
            ProtectSetting(QStringLiteral("s3nh@ção"),
                           TProtectBinding::Ini("Certificado", QStringLiteral("Senha_") + kCnpjTransporte)));
    configurar();
    EXPECT_EQ(cfg().WebServices().UF(), QStringLiteral("PR"));
    EXPECT_EQ(cfg().WebServices().Ambiente, TRUVeTipoAmbiente::taHomologacao);
    // Still the default: neither the 999 of the NF-e section nor the 1 under the key without CNPJ
    // was taken.
    EXPECT_EQ(cfg().WebServices().TimeOut(), 20000);
    EXPECT_EQ(cfg().Geral().VersaoDF, RUVeCTeConversao::TVersaoCTe::ve300);
    EXPECT_EQ(cfg().Geral().ModeloDF(), RUVeCTeConversao::TModeloCTe::moCTeOS);
    EXPECT_EQ(cfg().Geral().FormaEmissao, TRUVeTipoEmissao(4));
    EXPECT_EQ(cfg().Arquivos().PathCTe, QStringLiteral("/dados/cte"));
    EXPECT_EQ(cfg().Arquivos().PathInu, QStringLiteral("/dados/inu"));
    EXPECT_EQ(cfg().Arquivos().PathEvento, QStringLiteral("/dados/eventos"));
    // Compared by its beginning, so the check does not depend on a closing slash. The folder of
    // the PDF files is compared in the same way.
    EXPECT_TRUE(cfg().Arquivos().PathSchemas().startsWith(QStringLiteral("/dados/schemas/cte")));
    EXPECT_FALSE(cfg().Arquivos().EmissaoPathCTe);
    EXPECT_EQ(familia().EmitCRT, QStringLiteral("3"));
    EXPECT_EQ(cfg().Certificados().Senha(), QStringLiteral("s3nh@ção").toUtf8());
    EXPECT_EQ(host().Familia<talvex::host::FamiliaMail>().RUVeMail1->From,
              QStringLiteral("cte@transportes.com.br"))
        << "the CT-e's own mail section";
    EXPECT_EQ(dacte().TipoDACTE, talvex::dfe::TRUVeTipoImpressao::tiPaisagem);
    EXPECT_EQ(dacte().Logo, QStringLiteral("/logos/dacte.png"));
    EXPECT_TRUE(dacte().PathPDF().startsWith(QStringLiteral("/dados/pdf")));
    EXPECT_EQ(dacte().FastFile, QStringLiteral("/relatorios/dacte.fr3"));
}

// These three settings have no default in the family. A missing key leaves whatever the component
// holds, while the timeout, for example, is set to 20000 when its key is missing.
TEST_F(FamiliaCTeTest, WaitAttemptsAndIntervalChangeOnlyWhenPresent) {
    host();
    // Stays valid through the test because both configurations work on the same host.
    TWebServicesConf& w = cfg().WebServices();
    // Marks set by hand and unlike the values written later, so both an overwritten value and an
    // ignored key would be noticed.
    w.AguardarConsultaRet = 1234;
    w.SetTentativas(7);
    w.SetIntervaloTentativas(4321);
    configurar();
    EXPECT_EQ(w.AguardarConsultaRet, 1234u);
    EXPECT_EQ(w.Tentativas(), 7);
    EXPECT_EQ(w.IntervaloTentativas(), 4321u);
    empresa("WebServiceCTE", "Aguardar_", QStringLiteral("5000"));
    empresa("WebServiceCTE", "Tentativas_", QStringLiteral("3"));
    empresa("WebServiceCTE", "Intervalo_", QStringLiteral("2000"));
    empresa("WebServiceMDFE", "Tentativas_", QStringLiteral("9")); // the manifest's: not read
    configurar();
    EXPECT_EQ(w.AguardarConsultaRet, 5000u);
    EXPECT_EQ(w.Tentativas(), 3);
    EXPECT_EQ(w.IntervaloTentativas(), 2000u);
}

TEST_F(FamiliaCTeTest, AValueThatCannotBeReadStopsBeforeAnythingIsApplied) {
    // A word, a number with a unit and a decimal with a comma: none is a whole number, and no part
    // of one, such as the 5 of "5s", may be used.
    for (const auto& [chave, valor] :
         {std::pair{"Tentativas_", "tres"}, std::pair{"Aguardar_", "5s"}, std::pair{"Intervalo_", "1,5"}}) {
        SCOPED_TRACE(chave);
        // A good state beside the bad value. It must stay at "SP" after the failure, which shows
        // that reading and applying are two separate passes.
        empresa("WebServiceCTE", "UF_", QStringLiteral("PR"));
        empresa("WebServiceCTE", chave, QLatin1String(valor));
        // Part of this text is searched for in the exception's message, to show that a stored
        // password is not quoted there.
        empresa("Certificado", "Senha_", QStringLiteral("@@protegido-com-outra-chave"));
        try {
            configurar();
            ADD_FAILURE() << "a bad value was taken";
        } catch (const EConfiguracaoComponente& e) {
            EXPECT_FALSE(e.Message().contains(QStringLiteral("outra-chave"))) << "no secret in the message";
        }
        EXPECT_EQ(cfg().WebServices().UF(), QStringLiteral("SP")) << "nothing applied";
        // Takes this round's bad text out of the file before the next stem is tried, since the
        // three rounds share one ini file and one host.
        empresa("WebServiceCTE", chave, QString());
    }
}
