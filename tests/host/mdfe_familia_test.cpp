// The MDF-e family of the component host over small ini files: a company without keys, the company's keys in
// the MDF-e sections (and not the NF-e ones), the printout settings when a DAMDFE is linked, protected
// passwords, and a value that cannot be read stopping before anything is applied.
#include "components/ruve_mail.h"
#include "data/data_exceptions.h"
#include "data/tdm.h"
#include "fiscal/mdfe/mdfe_component.h"
#include "fiscal/mdfe/mdfe_damdfe.h"
#include "host/component_host.h"
#include "host/familia_mail.h"
#include "host/familia_mdfe.h"
#include "platform/base/ini_file.h"
#include "platform/base/protect.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace mdfe_familia_teste {

const QString kCnpjTransporte = QStringLiteral("11222333000181");

class FamiliaMDFeTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetInstallationKeyFile(dir.filePath("chave/talvex.key"));
        ini = dir.filePath("talvex.ini");
        escrever("SECAO", QStringLiteral("SERVIDOR_HORA"), QString());
    }
    void TearDown() override {
        h.reset();
        d.reset();
    }
    void escrever(const char* secao, const QString& chave, const QString& valor) {
        TIniFile f(ini);
        f.WriteString(QString::fromLatin1(secao), chave, valor);
    }
    void escreverEmpresa(const char* secao, const char* raiz, const QString& valor) {
        escrever(secao, QString::fromLatin1(raiz) + kCnpjTransporte, valor);
    }
    talvex::host::ComponentHost& host() {
        if (!d) {
            d = std::make_unique<Tdm>(ini);
            h = std::make_unique<talvex::host::ComponentHost>();
        }
        return *h;
    }
    talvex::host::FamiliaMDFe& familia() { return host().Familia<talvex::host::FamiliaMDFe>(); }
    TConfiguracoesMDFe& cfg() { return familia().RUVeMDFe->Configuracoes(); }
    TRUVeMail& mail() { return *host().Familia<talvex::host::FamiliaMail>().RUVeMail1; }
    void configurar() {
        host();
        talvex::host::ContextoEmpresa c = talvex::host::ContextoDoModulo(*d);
        c.Empresa = {kCnpjTransporte, QStringLiteral("TRANSPORTES EXEMPLO LTDA"), QString()};
        host().Configurar(QStringLiteral("MDFe"), c);
    }

    QTemporaryDir dir;
    QString ini;
    std::unique_ptr<Tdm> d;
    std::unique_ptr<talvex::host::ComponentHost> h;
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
    EXPECT_TRUE(cfg().Arquivos().Salvar && cfg().Arquivos().EmissaoPathMDFe &&
                cfg().Arquivos().AdicionarLiteral);
    EXPECT_EQ(familia().RUVeMDFe->MAIL(), host().Familia<talvex::host::FamiliaMail>().RUVeMail1.get());
    EXPECT_EQ(mail().FromName, QStringLiteral("TRANSPORTES EXEMPLO LTDA"));
    EXPECT_TRUE(host().Familia<talvex::host::FamiliaMDFe>().Etapas().contains(QStringLiteral("MDFe")));
}

TEST_F(FamiliaMDFeTest, TheCompanysKeysOfTheMDFeSectionsAndThePrintout) {
    escreverEmpresa("WebServiceMDFE", "UF_", QStringLiteral("PR"));
    escreverEmpresa("WebServiceMDFE", "Ambiente_", QStringLiteral("1"));
    escreverEmpresa("WebService", "UF_", QStringLiteral("MG")); // the NF-e's: not read
    escreverEmpresa("GeralMDFE", "VersaoDF_", QStringLiteral("0"));
    escreverEmpresa("GeralMDFE", "FormaEmissao_", QStringLiteral("1"));
    escreverEmpresa("ArquivosMDFE", "PathSchemas_", QStringLiteral("/dados/schemas/mdfe"));
    escreverEmpresa("ArquivosMDFE", "PathMDFE_", QStringLiteral("/dados/mdfe"));
    escreverEmpresa("ArquivosMDFE", "PathEvento_", QStringLiteral("/dados/eventos"));
    escreverEmpresa("ArquivosMDFE", "PathSalvar_", QStringLiteral("/dados/pdf"));
    escreverEmpresa("ArquivosMDFE", "EmissaoPathMDFE_", QStringLiteral("0"));
    escreverEmpresa("CRTMDFE", "Tributacao_", QStringLiteral("2"));
    escreverEmpresa("DAMDFE", "Tipo_", QStringLiteral("1"));
    escreverEmpresa("DAMDFE", "LogoMarca_", QStringLiteral("/logos/damdfe.bmp"));
    escreverEmpresa("EmailMDFE", "User_", QStringLiteral("mdfe@transportes.com.br"));
    escreverEmpresa("Email", "User_", QStringLiteral("nfe@loja.com.br"));
    escreverEmpresa("Proxy", "Pass_",
                    ProtectSetting(QStringLiteral("proxy-secreto"),
                                   TProtectBinding::Ini("Proxy", QStringLiteral("Pass_") + kCnpjTransporte)));
    escreverEmpresa(
        "Certificado", "Senha_",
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
    escreverEmpresa("WebServiceMDFE", "UF_", QStringLiteral("PR"));
    escreverEmpresa("ArquivosMDFE", "Salvar_", QStringLiteral("talvez"));
    escreverEmpresa("Certificado", "Senha_", QStringLiteral("@@protegido-com-outra-chave"));
    try {
        configurar();
        ADD_FAILURE() << "a bad value was taken";
    } catch (const EConfiguracaoComponente& e) {
        EXPECT_FALSE(e.Message().contains(QStringLiteral("outra-chave"))) << "no secret in the message";
    }
    EXPECT_EQ(cfg().WebServices().UF(), QStringLiteral("SP")) << "nothing applied";
}
