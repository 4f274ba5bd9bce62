// The NFS-e family of the component host over small ini files: nothing without a schema folder, every key
// and its default, protected secrets, a bad number refused before anything is applied, and the company's
// city selecting the municipality's provider with its own signing choices.

#include "../fiscal/nfse/provedor_roteirizado.h"
#include "components/ruve_mail.h"
#include "data/data_exceptions.h"
#include "data/tdm.h"
#include "fiscal/nfse/print/danfse_fr.h"
#include "fiscal/nfse/providers/gerenciador_provedores.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "host/component_host.h"
#include "host/familia_mail.h"
#include "host/familia_nfse.h"
#include "platform/base/ini_file.h"
#include "platform/base/protect.h"
#include "platform/db/query.h"
#include "platform/net/ssl.h"

#include "qstring_print.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace RUVeNFSeXConversao;

namespace {

// The per-company keys end in these digits: chave() turns the stem "TimeOut_" into
// "TimeOut_11222333000181".
const QString kCnpjNFSe = QStringLiteral("11222333000181");

// Keeps one ini file per test and builds the data module and the host when first needed. The
// provider manager is reached through static functions and outlives the fixture, so what tests add
// to it is cleared on both sides of each one.
class FamiliaNFSeTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetInstallationKeyFile(dir.filePath("chave/talvex.key"));
        ini = dir.filePath("talvex.ini");
        escrever("SECAO", "SERVIDOR_HORA", "");
        TRUVeNFSeXProviderManager::LimparAdicionados();
    }
    void TearDown() override {
        h.reset();
        d.reset();
        // The factory registered by the last test refers to a local variable of that test. Left in
        // the manager, it would point to something that no longer exists.
        TRUVeNFSeXProviderManager::LimparAdicionados();
    }
    void escrever(const char* secao, const QString& chave, const QString& valor) {
        TIniFile f(ini);
        f.WriteString(QString::fromLatin1(secao), chave, valor);
    }
    void escrever(const char* secao, const char* chave, const char* valor) {
        escrever(secao, QString::fromLatin1(chave), QString::fromUtf8(valor));
    }
    // Writes one key of the company. Values that must be stored protected go through protegido()
    // first, with the same section and stem.
    void chave(const char* secao, const char* raiz, const QString& valor) {
        escrever(secao, QString::fromLatin1(raiz) + kCnpjNFSe, valor);
    }
    // Binds the protected text to the section and to the stem with the CNPJ. Both must match the
    // place where chave() writes it, or the family cannot read it back.
    QString protegido(const char* secao, const char* raiz, const QString& valor) {
        return ProtectSetting(
            valor, TProtectBinding::Ini(QString::fromLatin1(secao), QString::fromLatin1(raiz) + kCnpjNFSe));
    }
    talvex::host::ComponentHost& host() {
        // Only d is tested, so a test that wants a new pair resets both. nfse() is usable inside
        // the block because h has been assigned by then.
        if (!d) {
            d = std::make_unique<Tdm>(ini);
            h = std::make_unique<talvex::host::ComponentHost>();
            // A city table of the test's own: the built-in one names no provider for these codes.
            nfse().Configuracoes().WebServices().Params =
                QStringList{"[1111111]", "Nome=Cidade Teste", "UF=SC", "Provedor=WebISS", "Versao=2.02"};
        }
        return *h;
    }
    talvex::host::FamiliaNFSe& familia() { return host().Familia<talvex::host::FamiliaNFSe>(); }
    // Dereferences h without building it, and cfg() does the same; call host(), familia() or
    // configurar() before either.
    TRUVeNFSeX& nfse() { return *h->Familia<talvex::host::FamiliaNFSe>().RUVeNFSe1; }
    TConfiguracoesNFSe& cfg() { return nfse().Configuracoes(); }
    void configurar(const QString& cidade = QString()) {
        // Called first because the next line uses d directly.
        host();
        talvex::host::ContextoEmpresa c = talvex::host::ContextoDe(*d->Ini, *d->ZQEmpresa);
        // Replaces the company of the data module's row as a whole; the state, the municipal
        // registration and the city are then set one by one. The city is empty unless the test
        // passes one.
        c.Empresa = {kCnpjNFSe, QStringLiteral("OFICINA EXEMPLO LTDA"), QString()};
        c.Empresa.UF = QStringLiteral("SC");
        c.Empresa.IM = QStringLiteral("IM-778");
        c.Empresa.CodigoCidade = cidade;
        host().Configurar(QStringLiteral("NFSe"), c);
    }

    QTemporaryDir dir;
    QString ini;
    std::unique_ptr<Tdm> d;
    std::unique_ptr<talvex::host::ComponentHost> h;
};

} // namespace

// The schema folder is the switch of this family: without its key the configuration returns with
// the component untouched. The attempts hold text that is not a number, so reading them would have
// thrown.
TEST_F(FamiliaNFSeTest, WithoutSchemaFolderNothingChanges) {
    chave("WebServiceNFSe", "TimeOut_", "9000");
    chave("WebServiceNFSe", "Tentativas_", "x"); // not even read
    configurar();
    EXPECT_TRUE(cfg().Geral().Emitente.CNPJ.isEmpty());
    EXPECT_NE(cfg().WebServices().TimeOut(), 9000);
    EXPECT_TRUE(familia().EmitCNPJ.isEmpty());
}

// Configures the same host twice, first with nothing but the schema folder, to see the defaults,
// and then with the company's keys, to see each default replaced.
TEST_F(FamiliaNFSeTest, EveryKeyItsDefaultAndProtectedSecrets) {
    chave("GeralNFSE", "PathSchemas_", dir.filePath("schemas"));
    configurar();
    {
        const TGeralConfNFSe& g = cfg().Geral();
        EXPECT_TRUE(g.Salvar);
        EXPECT_TRUE(g.ExibirErroSchema);
        EXPECT_TRUE(g.RetirarAcentos);
        EXPECT_EQ(g.FormatoAlerta(), "TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");
        EXPECT_FALSE(g.MontarPathSchema);
        EXPECT_EQ(g.Emitente.CNPJ, kCnpjNFSe);
        EXPECT_EQ(g.Emitente.InscMun, "IM-778");
        EXPECT_EQ(g.Emitente.RazSocial, "OFICINA EXEMPLO LTDA");
        EXPECT_EQ(g.LayoutNFSe, TLayoutNFSe::lnfsProvedor);
        // This family's own default, shorter than the 20000 that the NF-e and the CT-e get.
        EXPECT_EQ(cfg().WebServices().TimeOut(), 5000);
        EXPECT_EQ(cfg().WebServices().Ambiente, TRUVeTipoAmbiente::taProducao);
        // No state key is written; "SC" is the state of the company in the context.
        EXPECT_EQ(cfg().WebServices().UF(), "SC");
        EXPECT_FALSE(cfg().WebServices().AjustaAguardaConsultaRet);
        const TArquivosConfNFSe& a = cfg().Arquivos();
        EXPECT_TRUE(a.NomeLongoNFSe && a.Salvar && a.SepararPorMes() && a.AdicionarLiteral &&
                    a.EmissaoPathNFSe);
        EXPECT_FALSE(a.SepararPorCNPJ);
        EXPECT_TRUE(a.PathGer.contains(QLatin1String("Logs"))) << a.PathGer.toStdString();
        // Without a key of its own, the cancellation folder is the same as the one for generation.
        EXPECT_EQ(a.PathCan, a.PathGer);
        TRUVeNFSeXDANFSeFR& danfse = *familia().RUVeNFSeDANFSeFR1;
        EXPECT_EQ(nfse().DANFSE(), &danfse);
        EXPECT_EQ(danfse.TipoDANFSE, TTipoDANFSE::tpPadraoNacional);
        EXPECT_EQ(danfse.MargemSuperior, 5);
        EXPECT_EQ(danfse.MargemDireita, 5);
        EXPECT_EQ(familia().EmitCRT, "1");
    }

    // Stored one below the code: "3" is read as "4", and the missing key above gave "1".
    chave("CRT", "Tributacao_", "3");
    chave("GeralNFSE", "Salvar_", "0");
    chave("GeralNFSE", "PathSalvar_", dir.filePath("logs-nfse"));
    chave("GeralNFSE", "LogoMarca_", "/logos/prefeitura.png");
    chave("GeralNFSE", "Prefeitura_", "PREFEITURA DE TESTE");
    chave("GeralNFSE", "PrestLogo_", "/logos/oficina.png");
    // An index again: "1" is homologation, and the missing key above gave production.
    chave("WebServiceNFSe", "Ambiente_", "1");
    chave("WebServiceNFSe", "Aguardar_", "4000");
    chave("WebServiceNFSe", "Tentativas_", "7");
    chave("WebServiceNFSe", "Intervalo_", "2500");
    chave("WebServiceNFSe", "TimeOut_", "12000");
    chave("WebServiceNFSe", "UserWeb_", "usuario.portal");
    chave("WebServiceNFSe", "SenhaWeb_", protegido("WebServiceNFSe", "SenhaWeb_", "s3nh@-portal"));
    // Written in the clear on purpose: a value that was never protected must be accepted as it
    // stands. For this reason it is not among the texts searched for in the file at the end.
    chave("WebServiceNFSe", "FraseSecWeb_", "frase-antiga-em-claro");
    // The authority file ends up in the component's SSL object and not in its settings.
    chave("WebServiceNFSe", "ArquivoCA_", dir.filePath("homologacao/ca.pem"));
    chave("GeralNFSE", "LayoutNFSe_", "2");
    chave("Certificado", "Senha_", protegido("Certificado", "Senha_", "pfx-çenha"));
    chave("ArquivosNFSE", "PathNFSe_", dir.filePath("notas"));
    chave("ArquivosNFSE", "SepararPorCNPJ_", "1");
    chave("EmailNFSE", "Host_", "smtp.oficina.com.br");
    chave("EmailNFSE", "User_", "nfse@oficina.com.br");
    chave("EmailNFSE", "Pass_", protegido("EmailNFSE", "Pass_", "mail-s3nh@"));
    // A sender name of its own, so the mail does not carry the company's name.
    chave("EmailNFSE", "Remetente_", "Oficina Exemplo");
    chave("FastReportNFSE", "FasFile_", "/modelos/danfse.fr3");
    configurar();
    const TGeralConfNFSe& g = cfg().Geral();
    EXPECT_FALSE(g.Salvar);
    EXPECT_EQ(g.Emitente.WSUser, "usuario.portal");
    EXPECT_EQ(g.Emitente.WSSenha, "s3nh@-portal");
    EXPECT_EQ(g.Emitente.WSFraseSecr, "frase-antiga-em-claro");
    EXPECT_EQ(cfg().Certificados().Senha(), QStringLiteral("pfx-çenha").toUtf8());
    EXPECT_EQ(nfse().SSL().ArquivoCA, dir.filePath("homologacao/ca.pem"));
    EXPECT_EQ(g.LayoutNFSe, TLayoutNFSe::lnfsPadraoNacionalv101);
    EXPECT_EQ(cfg().WebServices().Ambiente, TRUVeTipoAmbiente::taHomologacao);
    EXPECT_EQ(cfg().WebServices().AguardarConsultaRet, 4000u);
    EXPECT_EQ(cfg().WebServices().Tentativas(), 7);
    EXPECT_EQ(cfg().WebServices().IntervaloTentativas(), 2500u);
    EXPECT_EQ(cfg().WebServices().TimeOut(), 12000);
    EXPECT_TRUE(cfg().Arquivos().SepararPorCNPJ);
    EXPECT_EQ(cfg().Arquivos().PathNFSe, dir.filePath("notas"));
    TRUVeNFSeXDANFSeFR& danfse = *familia().RUVeNFSeDANFSeFR1;
    EXPECT_EQ(danfse.Logo, "/logos/prefeitura.png");
    EXPECT_EQ(danfse.Prefeitura, "PREFEITURA DE TESTE");
    EXPECT_EQ(danfse.Prestador().Logo, "/logos/oficina.png");
    // The PDF files go under the folder of the notes, PathNFSe_, and not under PathSalvar_, which
    // was given a different folder above.
    EXPECT_TRUE(danfse.PathPDF().startsWith(dir.filePath("notas")));
    EXPECT_EQ(danfse.FastFile, "/modelos/danfse.fr3");
    const TRUVeMail& m = *host().Familia<talvex::host::FamiliaMail>().RUVeMail1;
    EXPECT_EQ(m.Host, "smtp.oficina.com.br");
    EXPECT_EQ(m.From, "nfse@oficina.com.br");
    EXPECT_EQ(m.Password, "mail-s3nh@");
    EXPECT_EQ(m.FromName, "Oficina Exemplo");
    EXPECT_EQ(familia().EmitCRT, "4");
    // No secret of the issuer in the clear in the settings file.
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray texto = f.readAll();
    // Both texts are plain ASCII, so a search in the raw bytes finds them whatever the encoding of
    // the file.
    for (const char* segredo : {"s3nh@-portal", "mail-s3nh@"})
        EXPECT_FALSE(texto.contains(segredo)) << segredo;
}

TEST_F(FamiliaNFSeTest, ANonNumericKeyStopsBeforeAnythingIsApplied) {
    for (const char* raiz : {"Aguardar_", "Tentativas_", "Intervalo_"}) {
        SCOPED_TRACE(raiz);
        // Host, module and file all start anew, so the one bad number in the file is the one named
        // by raiz.
        h.reset();
        d.reset();
        QFile::remove(ini);
        escrever("SECAO", "SERVIDOR_HORA", "");
        // Needed to get as far as the numbers: without the schema folder the family stops before
        // reading them and nothing would be thrown.
        chave("GeralNFSE", "PathSchemas_", dir.filePath("schemas"));
        // A good value beside the bad one; the user must still be empty after the failure.
        chave("WebServiceNFSe", "UserWeb_", "usuario.portal");
        chave("WebServiceNFSe", raiz, "dois");
        try {
            configurar();
            ADD_FAILURE() << "configured";
        } catch (const EConfiguracaoComponente& e) {
            // The message must name section and full key, for example "chave
            // Tentativas_11222333000181", so that the user can find the entry.
            EXPECT_TRUE(
                e.Message().contains(QStringLiteral("seção WebServiceNFSe, chave %1%2").arg(raiz, kCnpjNFSe)))
                << e.Message().toStdString();
        }
        // The host was rebuilt inside configurar() before the exception, so this looks at a new
        // component that received nothing.
        EXPECT_TRUE(cfg().Geral().Emitente.WSUser.isEmpty());
        EXPECT_TRUE(familia().EmitCNPJ.isEmpty());
    }
}

// Follows a city code to its provider: 1111111 leads to the section of that name in the fixture's
// table, its "Provedor=WebISS" to the rule, and the rule's name to the factory registered under
// it.
TEST_F(FamiliaNFSeTest, TheCitySelectsTheScriptedProviderAndItsSigningStays) {
    // Filled by the factory, so the test can compare the component's provider with the very object
    // that was made.
    std::shared_ptr<talvex::nfse::teste::ProvedorRoteirizado> feito;
    TRUVeNFSeXProviderManager::AdicionarRegra(
        {TnfseProvedor::proWebISS, std::nullopt, std::nullopt, "WebISS"});
    // Registered before the configuration, because the provider is created while the city's
    // settings are applied.
    TRUVeNFSeXProviderManager::Registrar(QStringLiteral("WebISS"), [&feito](TRUVeNFSeX&) {
        auto p = std::make_shared<talvex::nfse::teste::ProvedorRoteirizado>(QStringLiteral("WebISS"));
        // Matches the "Versao=2.02" of the city table.
        p->suportadas = {TVersaoNFSe::ve202};
        // All five choices are switched on by the provider. The configuration must leave them so,
        // which the test checks after the provider has been selected.
        p->assinar.Rps = p->assinar.LoteRps = p->assinar.RpsGerarNFSe = p->assinar.LoteGerarNFSe =
            p->assinar.RpsSubstituirNFSe = true;
        // A second owner of the same object; the component gets the other one.
        feito = p;
        return p;
    });
    chave("GeralNFSE", "PathSchemas_", dir.filePath("schemas"));
    configurar(QStringLiteral("1111111"));
    // An ASSERT, because the checks below read the provider and, through feito, its signing
    // choices.
    ASSERT_TRUE(nfse().Provider());
    EXPECT_EQ(nfse().Provider().get(), feito.get());
    EXPECT_EQ(cfg().Geral().CodigoMunicipio(), 1111111);
    EXPECT_EQ(cfg().Geral().Provedor, TnfseProvedor::proWebISS);
    const talvex::nfse::TConfigAssinar& a = feito->assinar;
    EXPECT_TRUE(a.Rps && a.LoteRps && a.RpsGerarNFSe && a.LoteGerarNFSe && a.RpsSubstituirNFSe);
    // The signing mode says that the provider's configuration decides, which goes with the five
    // choices being left as they were.
    EXPECT_EQ(cfg().Geral().Assinaturas, TAssinaturas::taConfigProvedor);
}
