// The MDF-e family of the component host over small ini files: a company without keys, the company's keys in
// the MDF-e sections (and not the NF-e ones), the printout settings when a DAMDFE is linked, protected
// passwords, and a value that cannot be read stopping before anything is applied.
#include "components/ruve_mail.h"
#include "data/data_exceptions.h"
#include "fiscal/mdfe/mdfe_component.h"
#include "fiscal/mdfe/mdfe_damdfe.h"
#include "fiscal/mdfe/mdfe_manifestos.h"
#include "fiscal/mdfe/print/damdfe_fr.h"
#include "host/familia_mail.h"
#include "host/familia_mdfe.h"
#include "platform/base/protect.h"

#include "tests/fiscal/mdfe/mdfe_xml_fixture.h"
#include "tests/host/familia_transporte_fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace mdfe_familia_teste {

using familia_transporte_teste::kCnpjTransporte;

class FamiliaMDFeTest : public familia_transporte_teste::FamiliaTransporteTest<talvex::host::FamiliaMDFe> {
protected:
    TConfiguracoesMDFe& cfg() { return familia().RUVeMDFe->Configuracoes(); }
    TRUVeMail& mail() { return *host().Familia<talvex::host::FamiliaMail>().RUVeMail1; }
    void configurar() { FamiliaTransporteTest::configurar(QStringLiteral("MDFe")); }
};

} // namespace mdfe_familia_teste

using namespace mdfe_familia_teste;

TEST_F(FamiliaMDFeTest, ACompanyWithoutKeysGetsTheDefaults) {
    configurar();
    EXPECT_EQ(familia().EmitCNPJ, kCnpjTransporte);
    EXPECT_EQ(familia().EmitCRT, QStringLiteral("1"));
    EXPECT_EQ(cfg().WebServices().Ambiente, TRUVeTipoAmbiente::taProducao);
    EXPECT_EQ(cfg().WebServices().UF(), QStringLiteral("SP"));
    EXPECT_EQ(cfg().WebServices().TimeOut(), 20000);
    EXPECT_EQ(cfg().Geral().VersaoDF, RUVeMDFeConversao::TVersaoMDFe::ve300) << "no key, no retired layout";
    EXPECT_TRUE(cfg().Arquivos().PathSchemas().endsWith(QStringLiteral("/Schemas/MDFe/")))
        << cfg().Arquivos().PathSchemas().toStdString();
    EXPECT_TRUE(cfg().Arquivos().Salvar && cfg().Arquivos().EmissaoPathMDFe &&
                cfg().Arquivos().AdicionarLiteral);
    EXPECT_EQ(familia().RUVeMDFe->MAIL(), host().Familia<talvex::host::FamiliaMail>().RUVeMail1.get());
    EXPECT_EQ(mail().FromName, QStringLiteral("TRANSPORTES EXEMPLO LTDA"));
    EXPECT_TRUE(host().Familia<talvex::host::FamiliaMDFe>().Etapas().contains(QStringLiteral("MDFe")));
}

TEST_F(FamiliaMDFeTest, TheCompanysKeysOfTheMDFeSectionsAndThePrintout) {
    empresa("WebServiceMDFE", "UF_", QStringLiteral("PR"));
    empresa("WebServiceMDFE", "Ambiente_", QStringLiteral("1"));
    empresa("WebService", "UF_", QStringLiteral("MG")); // the NF-e's: not read
    empresa("GeralMDFE", "VersaoDF_", QStringLiteral("0"));
    empresa("GeralMDFE", "FormaEmissao_", QStringLiteral("1"));
    empresa("ArquivosMDFE", "PathSchemas_", QStringLiteral("/dados/schemas/mdfe"));
    empresa("ArquivosMDFE", "PathMDFE_", QStringLiteral("/dados/mdfe"));
    empresa("ArquivosMDFE", "PathEvento_", QStringLiteral("/dados/eventos"));
    empresa("ArquivosMDFE", "PathSalvar_", QStringLiteral("/dados/pdf"));
    empresa("ArquivosMDFE", "EmissaoPathMDFE_", QStringLiteral("0"));
    empresa("CRTMDFE", "Tributacao_", QStringLiteral("2"));
    empresa("DAMDFE", "Tipo_", QStringLiteral("1"));
    empresa("DAMDFE", "LogoMarca_", QStringLiteral("/logos/damdfe.bmp"));
    empresa("EmailMDFE", "User_", QStringLiteral("mdfe@transportes.com.br"));
    empresa("Email", "User_", QStringLiteral("nfe@loja.com.br"));
    empresa("Proxy", "Pass_",
            ProtectSetting(QStringLiteral("proxy-secreto"),
                           TProtectBinding::Ini("Proxy", QStringLiteral("Pass_") + kCnpjTransporte)));
    empresa("Certificado", "Senha_",
            ProtectSetting(QStringLiteral("s3nh@ção"),
                           TProtectBinding::Ini("Certificado", QStringLiteral("Senha_") + kCnpjTransporte)));
    TRUVeMDFeDAMDFeClass damdfe;
    host();
    familia().RUVeMDFe->SetDAMDFE(&damdfe);
    configurar();
    EXPECT_EQ(cfg().WebServices().UF(), QStringLiteral("PR"));
    EXPECT_EQ(cfg().WebServices().Ambiente, TRUVeTipoAmbiente::taHomologacao);
    EXPECT_EQ(cfg().Geral().VersaoDF, RUVeMDFeConversao::TVersaoMDFe::ve100);
    EXPECT_EQ(cfg().Geral().FormaEmissao, TRUVeTipoEmissao(1));
    EXPECT_EQ(cfg().Arquivos().PathMDFe, QStringLiteral("/dados/mdfe"));
    EXPECT_EQ(cfg().Arquivos().PathEvento, QStringLiteral("/dados/eventos"));
    EXPECT_TRUE(cfg().Arquivos().PathSchemas().startsWith(QStringLiteral("/dados/schemas/mdfe")));
    EXPECT_FALSE(cfg().Arquivos().EmissaoPathMDFe);
    EXPECT_EQ(familia().EmitCRT, QStringLiteral("3"));
    EXPECT_EQ(cfg().Certificados().Senha(), QStringLiteral("s3nh@ção").toUtf8());
    EXPECT_EQ(cfg().WebServices().ProxyPass(), QStringLiteral("proxy-secreto"));
    EXPECT_EQ(mail().From, QStringLiteral("mdfe@transportes.com.br")) << "the MDF-e's own mail section";

    EXPECT_EQ(damdfe.TipoDAMDFe, talvex::dfe::TRUVeTipoImpressao::tiPaisagem);
    EXPECT_EQ(damdfe.Logo, QStringLiteral("/logos/damdfe.bmp"));
    EXPECT_TRUE(damdfe.PathPDF().startsWith(QStringLiteral("/dados/pdf")));
    EXPECT_EQ(damdfe.MargemDireita, 7);
    EXPECT_EQ(damdfe.MargemInferior, 5);
    EXPECT_TRUE(damdfe.ImprimeValorTotal && damdfe.ImprimeRelacaoDFe &&
                damdfe.ExibirMunicipioDescarregamento);
}

TEST_F(FamiliaMDFeTest, AValueThatCannotBeReadStopsBeforeAnythingIsApplied) {
    empresa("WebServiceMDFE", "UF_", QStringLiteral("PR"));
    empresa("ArquivosMDFE", "Salvar_", QStringLiteral("talvez"));
    empresa("Certificado", "Senha_", QStringLiteral("@@protegido-com-outra-chave"));
    try {
        configurar();
        ADD_FAILURE() << "a bad value was taken";
    } catch (const EConfiguracaoComponente& e) {
        EXPECT_FALSE(e.Message().contains(QStringLiteral("outra-chave"))) << "no secret in the message";
    }
    EXPECT_EQ(cfg().WebServices().UF(), QStringLiteral("SP")) << "nothing applied";
}

// Without a printout linked by hand the family's own DAMDFE is the component's: the manifest prints to its
// PDF in the company's folder (before, every print said "Componente DAMDFE não associado.").
TEST_F(FamiliaMDFeTest, TheFamilysDAMDFEIsLinkedAndSavesThePDF) {
    QTemporaryDir pdf;
    empresa("ArquivosMDFE", "PathSalvar_", pdf.path());
    configurar();
    TRUVeMDFe& mdfe = *familia().RUVeMDFe;
    ASSERT_EQ(mdfe.DAMDFE(), familia().MDFeFR.get());
    EXPECT_EQ(familia().RUVeMDFeDAMDFEFR, familia().MDFeFR.get());
    EXPECT_TRUE(mdfe.DAMDFE()->PathPDF().startsWith(pdf.path())) << mdfe.DAMDFE()->PathPDF().toStdString();
    RUVeMDFe::TMDFe& m = mdfe.Manifestos().Add()->MDFe();
    mdfe_xml::rodoviarioCompleto(m);
    m.infMDFe.Id = QStringLiteral("MDFe") + mdfe_xml::chave(58, m.Ide.nMDF);
    mdfe.DAMDFE()->MostraPreview = false;
    mdfe.Manifestos().ImprimirPDF();
    const QString arquivo = mdfe.DAMDFE()->ArquivoPDF();
    EXPECT_TRUE(arquivo.startsWith(pdf.path())) << arquivo.toStdString();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
    EXPECT_TRUE(f.read(5) == "%PDF-");
}
