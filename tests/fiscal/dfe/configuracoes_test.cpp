/*
 * Exercises the settings of the fiscal component: how setters correct, ignore or pass on values,
 * how settings travel through an INI file, and how save folders are composed. Changes made through
 * `conf()` reach a recording transport owned by the component, where the tests inspect the values
 * and the calls. Persistence tests write or prepare an INI, load it with `LerIni` and compare the
 * settings, checking also that secrets are stored in protected form. The installation key path is
 * shared state outside the component, so the fixture sets it before each test and resets it
 * afterwards.
 */
#include "fiscal/dfe/configuracoes.h"

#include "dfe_component_fakes.h"
#include "platform/base/ini_file.h"
#include "platform/base/protect.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture for each test, so settings, recorded calls and folders do not
// carry over from one to the next.
class ConfiguracoesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set first, so that secrets protected during the test use a key file inside its own
        // folder.
        SetInstallationKeyFile(dir.filePath("chave/installation.key"));
        auto ssl = std::make_unique<RecordingSSL>();
        // The pointer must be taken before the move, which leaves `ssl` empty.
        fake = ssl.get();
        dfe.SetSSLMirror(std::move(ssl));
        // Installing a transport already makes calls on it, as the settings are brought over.
        // Clearing them lets a test compare the list with just its own changes.
        fake->calls.clear();
    }
    // The path is set through a free function and would outlast the fixture, so it is reset while
    // `dir` still exists.
    void TearDown() override { SetInstallationKeyFile(QString()); }

    TConfiguracoes& conf() { return dfe.Configuracoes(); }
    // Gives the bytes on disk, not the values as TMemIniFile presents them. A failed open marks
    // the test as failed.
    QByteArray fileText(const QString& path) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    // Declared before `dfe` and so destroyed after it: the folder is there for as long as the
    // component lives.
    QTemporaryDir dir;
    TestDFe dfe;
    // Borrowed: ownership went to `dfe` in SetUp.
    RecordingSSL* fake = nullptr;
};

TEST_F(ConfiguracoesTest, LibraryPresetsAndTheirRecomputation) {
    TGeralConf& g = *conf().Geral;
    // One preset sets three libraries, and the transport hears of each once, in the order crypt,
    // http, xmlsign.
    g.SetSSLLib(TSSLLib::libWinCrypt);
    EXPECT_EQ(g.SSLCryptLib(), TSSLCryptLib::cryWinCrypt);
    EXPECT_EQ(g.SSLHttpLib(), TSSLHttpLib::httpWinHttp);
    EXPECT_EQ(g.SSLXmlSignLib(), TSSLXmlSignLib::xsLibXml2);
    EXPECT_EQ(g.SSLLib(), TSSLLib::libWinCrypt);
    EXPECT_EQ(fake->calls, QStringList({"crypt", "http", "xmlsign"}));
    // WinCrypt together with Indy matches no preset, so the combined value reads as custom.
    g.SetSSLHttpLib(TSSLHttpLib::httpIndy);
    EXPECT_EQ(g.SSLLib(), TSSLLib::libCustom);
    // The signing library is still LibXml2 from the first preset, so changing these two is enough
    // to complete the OpenSSL set.
    g.SetSSLHttpLib(TSSLHttpLib::httpOpenSSL);
    g.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    EXPECT_EQ(g.SSLLib(), TSSLLib::libOpenSSL) << "recomputed from the three libraries";

    // A library the transport refuses: the error reaches the caller and nothing changes.
    EXPECT_THROW(g.SetSSLLib(TSSLLib::libCapicom), ERUVeDFeException);
    EXPECT_EQ(g.SSLLib(), TSSLLib::libOpenSSL);
    EXPECT_EQ(g.SSLCryptLib(), TSSLCryptLib::cryOpenSSL);
    EXPECT_THROW(g.SetSSLXmlSignLib(TSSLXmlSignLib::xsMsXmlCapicom), ERUVeDFeException);
    EXPECT_EQ(g.SSLXmlSignLib(), TSSLXmlSignLib::xsLibXml2);
    // The preset reads as none once all three libraries are none.
    g.SetSSLCryptLib(TSSLCryptLib::cryNone);
    g.SetSSLHttpLib(TSSLHttpLib::httpNone);
    g.SetSSLXmlSignLib(TSSLXmlSignLib::xsNone);
    EXPECT_EQ(g.SSLLib(), TSSLLib::libNone);
}

TEST_F(ConfiguracoesTest, WritersCorrectOrIgnoreValuesAndMirrorChanges) {
    TWebServicesConf& ws = *conf().WebServices;
    EXPECT_EQ(ws.UF(), "SP");
    EXPECT_EQ(ws.UFCodigo(), 35);
    ws.SetUF("DF");
    EXPECT_EQ(ws.UFCodigo(), 53);
    // Lower case is not converted and an unknown state raises no error: both are ignored, and the
    // state and its code stay the pair DF and 53.
    ws.SetUF("rs");
    ws.SetUF("XX");
    EXPECT_EQ(ws.UF(), "DF");
    EXPECT_EQ(ws.UFCodigo(), 53);
    // Out-of-range numbers are corrected rather than ignored: 0 attempts become 5, and an interval
    // of 200 is raised to 1000.
    ws.SetTentativas(0);
    EXPECT_EQ(ws.Tentativas(), 5);
    ws.SetIntervaloTentativas(200);
    EXPECT_EQ(ws.IntervaloTentativas(), 1000u);
    EXPECT_EQ(ws.AmbienteCodigo(), 2);

    ws.SetTimeOut(9000);
    // The repeat must not reach the transport, hence the count of 1 below.
    ws.SetTimeOut(9000);
    ws.SetProxyPass("segredo");
    EXPECT_EQ(fake->timeOut, 9000);
    EXPECT_EQ(fake->proxyPass, "segredo");
    EXPECT_EQ(fake->calls.count("timeout"), 1) << "an unchanged value is not passed on again";

    TCertificadosConf& c = *conf().Certificados;
    // Inner and outer spaces are removed and letters raised, so " 1a 2b 3c " is held as "1A2B3C".
    c.SetNumeroSerie(" 1a 2b 3c ");
    EXPECT_EQ(c.NumeroSerie(), "1A2B3C");
    c.SetSenha("minhasenha");
    EXPECT_EQ(c.Senha(), "minhasenha");
    EXPECT_EQ(fake->senha, "minhasenha");

    TArquivosConf& a = *conf().Arquivos;
    // Day folders depend on month folders: turning day on turns month on, and turning month off
    // turns day off.
    a.SetSepararPorDia(true);
    EXPECT_TRUE(a.SepararPorMes());
    a.SetSepararPorMes(false);
    EXPECT_FALSE(a.SepararPorDia());

    TGeralConf& g = *conf().Geral;
    // A format without any mark gives way to the standard one, while a text with just %TAG% is
    // kept as given.
    g.SetFormatoAlerta("sem marcas");
    EXPECT_EQ(g.FormatoAlerta(), "TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");
    g.SetFormatoAlerta("%TAG% errado");
    EXPECT_EQ(g.FormatoAlerta(), "%TAG% errado");
    g.FormaEmissao = TRUVeTipoEmissao::teSVCAN;
    EXPECT_EQ(g.FormaEmissaoCodigo(), 6);
}

TEST_F(ConfiguracoesTest, SettingTheTransportBringsItInLineWithTheSettings) {
    // Both values are set while the first transport is in place, so finding them on the second
    // shows that they were handed over on installation.
    conf().WebServices->SetTimeOut(7000);
    conf().Certificados->SetSenha("abc");
    auto outro = std::make_unique<RecordingSSL>();
    // The fixture's `fake` refers to the transport being replaced, so this test reads `r` instead.
    RecordingSSL* r = outro.get();
    dfe.SetSSLMirror(std::move(outro));
    EXPECT_EQ(r->timeOut, 7000);
    EXPECT_EQ(r->senha, "abc");
    EXPECT_TRUE(r->calls.contains("namespace"));
}

TEST_F(ConfiguracoesTest, IniRoundTripKeepsEverySettingAndNoSecretInTheClear) {
    const QString file = dir.filePath("talvex.ini");
    {
        // The writer's INI object lives in this block alone; what is read later comes from the
        // file.
        TConfiguracoes& c = conf();
        c.Geral->SetSSLLib(TSSLLib::libOpenSSL);
        c.Geral->FormaEmissao = TRUVeTipoEmissao::teSVCRS;
        c.Geral->Salvar = false;
        c.Geral->IdentarXML = true;
        c.WebServices->SetUF("PR");
        c.WebServices->TimeZoneConf = {TTimeZoneModoDeteccao::tzManual, "-04:00"};
        c.WebServices->SetProxyHost("proxy.local");
        c.WebServices->SetProxyPort("3128");
        c.WebServices->SetProxyUser("joao");
        c.WebServices->SetProxyPass("SenhaDoProxy");
        c.WebServices->Ambiente = TRUVeTipoAmbiente::taProducao;
        c.WebServices->SetTimeOut(15000);
        c.WebServices->SetTentativas(3);
        c.WebServices->SetIntervaloTentativas(2500);
        c.WebServices->SetSSLType(TSSLType::LT_TLSv1_3);
        c.WebServices->QuebradeLinha = ";";
        c.Certificados->SetArquivoPFX("/certs/empresa.pfx");
        // The length counts 2 leading bytes and the 8 letters of PFXBYTES. The second byte is not
        // ASCII, so the value must be kept as bytes, not as text.
        c.Certificados->SetDadosPFX(QByteArray("\x30\x82PFXBYTES", 10));
        c.Certificados->SetSenha("SenhaDoCertificado");
        // Stored in capitals, so "AB12" is expected after reading.
        c.Certificados->SetNumeroSerie("ab12");
        c.Certificados->VerificarValidade = false;
        c.Arquivos->SetPathSalvar(dir.filePath("docs"));
        c.Arquivos->SetPathSchemas("/schemas");
        c.Arquivos->SepararPorCNPJ = true;
        // Month folders are not set by hand; they follow from this and must be read back as on
        // too.
        c.Arquivos->SetSepararPorDia(true);
        c.Arquivos->DownloadDFe = {"/down", true};
        c.RespTec->IdCSRT = 2;
        c.RespTec->CSRT = "CodigoCSRTSecreto";
        TMemIniFile ini(file);
        // `GravarIni` fills the INI object; `UpdateFile` is what puts it on disk.
        c.GravarIni(ini);
        ini.UpdateFile();
    }
    const QByteArray text = fileText(file);
    for (const char* secret : {"SenhaDoProxy", "SenhaDoCertificado", "CodigoCSRTSecreto", "PFXBYTES",
                               QByteArray("\x30\x82PFXBYTES", 10).toBase64().constData()})
        EXPECT_FALSE(text.contains(secret)) << secret;

    // A second component, which has seen none of the setters above, so that matching values must
    // come from the file.
    TestDFe outro;
    TMemIniFile ini(file);
    TConfiguracoes& r = outro.Configuracoes();
    r.LerIni(ini);
    EXPECT_EQ(r.Geral->SSLLib(), TSSLLib::libOpenSSL);
    EXPECT_EQ(r.Geral->FormaEmissao, TRUVeTipoEmissao::teSVCRS);
    EXPECT_FALSE(r.Geral->Salvar);
    EXPECT_TRUE(r.Geral->IdentarXML);
    EXPECT_EQ(r.WebServices->UF(), "PR");
    EXPECT_EQ(r.WebServices->UFCodigo(), 41);
    EXPECT_EQ(r.WebServices->TimeZoneConf.ModoDeteccao, TTimeZoneModoDeteccao::tzManual);
    EXPECT_EQ(r.WebServices->TimeZoneConf.TimeZoneStr, "-04:00");
    EXPECT_EQ(r.WebServices->ProxyHost(), "proxy.local");
    EXPECT_EQ(r.WebServices->ProxyPort(), "3128");
    EXPECT_EQ(r.WebServices->ProxyUser(), "joao");
    EXPECT_EQ(r.WebServices->ProxyPass(), "SenhaDoProxy");
    EXPECT_EQ(r.WebServices->Ambiente, TRUVeTipoAmbiente::taProducao);
    EXPECT_EQ(r.WebServices->TimeOut(), 15000);
    EXPECT_EQ(r.WebServices->Tentativas(), 3);
    EXPECT_EQ(r.WebServices->IntervaloTentativas(), 2500u);
    EXPECT_EQ(r.WebServices->SSLType(), TSSLType::LT_TLSv1_3);
    EXPECT_EQ(r.WebServices->QuebradeLinha, ";");
    EXPECT_EQ(r.Certificados->ArquivoPFX(), "/certs/empresa.pfx");
    EXPECT_EQ(r.Certificados->DadosPFX(), QByteArray("\x30\x82PFXBYTES", 10));
    EXPECT_EQ(r.Certificados->Senha(), "SenhaDoCertificado");
    EXPECT_EQ(r.Certificados->NumeroSerie(), "AB12");
    EXPECT_FALSE(r.Certificados->VerificarValidade);
    // Both paths were given without a final slash, and the setting holds them with one.
    EXPECT_EQ(r.Arquivos->PathSalvar(), dir.filePath("docs") + "/");
    EXPECT_EQ(r.Arquivos->PathSchemas(), "/schemas/");
    EXPECT_TRUE(r.Arquivos->SepararPorCNPJ);
    EXPECT_TRUE(r.Arquivos->SepararPorDia());
    EXPECT_TRUE(r.Arquivos->SepararPorMes());
    EXPECT_EQ(r.Arquivos->DownloadDFe.PathDownload, "/down");
    EXPECT_TRUE(r.Arquivos->DownloadDFe.SepararPorNome);
    EXPECT_EQ(r.RespTec->IdCSRT, 2);
    EXPECT_EQ(r.RespTec->CSRT, "CodigoCSRTSecreto");
}

TEST_F(ConfiguracoesTest, OlderFilesAreReadAndTheirSecretsRewrittenProtected) {
    const QString file = dir.filePath("antigo.ini");
    {
        TMemIniFile ini(file);
        // The host has to be in the file, because it is the key with which the proxy password
        // below is scrambled.
        ini.WriteString("Proxy", "Servidor", "proxy.local");
        ini.WriteString("Proxy", "Senha", QString::fromLatin1(StrCrypt("pp123", "proxy.local").toBase64()));
        // These two are plain Base64 with no scrambling, and the CSRT below is clear text: three
        // older forms in one file.
        ini.WriteString("DFe", "Senha", QString::fromLatin1(QByteArray("minhasenha").toBase64()));
        ini.WriteString("DFe", "DadosPFX", QString::fromLatin1(QByteArray("PFX!").toBase64()));
        ini.WriteString("NFe", "CSRT", "CSRTClaro");
        ini.UpdateFile();
    }
    TMemIniFile ini(file);
    conf().LerIni(ini);
    EXPECT_EQ(conf().WebServices->ProxyPass(), "pp123");
    EXPECT_EQ(conf().Certificados->Senha(), "minhasenha");
    EXPECT_EQ(conf().Certificados->DadosPFX(), "PFX!");
    EXPECT_EQ(conf().RespTec->CSRT, "CSRTClaro");
    // `LerIni` itself replaces the old values in the INI object it was given, so the same `ini` is
    // asked again here.
    for (const auto& [sec, key] :
         {std::pair{"Proxy", "Senha"}, {"DFe", "Senha"}, {"DFe", "DadosPFX"}, {"NFe", "CSRT"}})
        EXPECT_TRUE(IsProtectedSetting(ini.ReadString(sec, key, ""))) << sec << "/" << key;
}

TEST_F(ConfiguracoesTest, ValuesScrambledWithTheFileKeyAreReadAndNeverWrittenSoAgain) {
    // Must be set before `LerIni`, which needs it to unscramble the values.
    conf().ChaveCryptINI = "chave";
    TMemIniFile ini;
    ini.WriteString("DFe", "Senha", QString::fromLatin1(StrCrypt("s3nh4", "chave").toBase64()));
    ini.WriteString("NFe", "CSRT", QString::fromLatin1(StrCrypt("csrt", "chave").toBase64()));
    // With a host present there are two candidate keys for the proxy password. It was scrambled
    // with "chave", so trying the host first would not give "px".
    ini.WriteString("Proxy", "Servidor", "host");
    ini.WriteString("Proxy", "Senha", QString::fromLatin1(StrCrypt("px", "chave").toBase64()));
    conf().LerIni(ini);
    EXPECT_EQ(conf().Certificados->Senha(), "s3nh4");
    EXPECT_EQ(conf().RespTec->CSRT, "csrt");
    EXPECT_EQ(conf().WebServices->ProxyPass(), "px") << "the file key goes before the host";

    TMemIniFile novo;
    // The file key is still set at this point, and even so the secrets are written in the
    // protected form.
    conf().GravarIni(novo);
    for (const auto& [sec, key] : {std::pair{"Proxy", "Senha"}, {"DFe", "Senha"}, {"NFe", "CSRT"}})
        EXPECT_TRUE(IsProtectedSetting(novo.ReadString(sec, key, ""))) << sec << "/" << key;
}

TEST_F(ConfiguracoesTest, WithoutModelSectionOnlyTheSharedSectionsAreWritten) {
    // The base component and not TestDFe, whose settings also use an NFe section.
    TRUVeDFe base;
    TMemIniFile ini;
    base.Configuracoes().GravarIni(ini);
    QStringList sections = ini.ReadSections();
    // Sorted because the order of the sections is not part of the rule.
    sections.sort();
    EXPECT_EQ(sections, QStringList({"DFe", "Proxy"}));
}

TEST_F(ConfiguracoesTest, AnUnknownEnvironmentStopsTheSectionWithTheConversionError) {
    TMemIniFile ini;
    ini.WriteInteger("NFe", "Ambiente", 5);
    // Differs from the 5000 expected below, so the test can tell whether this key was read.
    ini.WriteInteger("NFe", "Timeout", 1234);
    // Caught by hand because the message is compared, not just the type.
    try {
        conf().LerIni(ini);
        FAIL();
    } catch (const ERUVeConversaoEnumeradoException& e) {
        EXPECT_EQ(e.Message(), "5não é valor válido para Ambiente");
    }
    EXPECT_EQ(conf().WebServices->TimeOut(), 5000) << "keys after it are not read";
}

TEST_F(ConfiguracoesTest, SaveFoldersFollowTheOrderFilledOnce) {
    TArquivosConf& a = *conf().Arquivos;
    a.SetPathSalvar(dir.filePath("docs"));
    a.SepararPorCNPJ = true;
    a.SetSepararPorMes(true);
    const QDateTime marco(QDate(2024, 3, 15), QTime(10, 0));
    // The CNPJ is reduced to its digits and the date to year and month: 06.157.250/0001-16 in
    // March 2024 gives 06157250000116/202403.
    const QString esperado = dir.filePath("docs") + "/06157250000116/202403";
    EXPECT_EQ(QDir::cleanPath(a.GetPath("", "", "06.157.250/0001-16", "", marco)), esperado);
    // `GetPath` creates the folder as well as naming it.
    EXPECT_TRUE(QDir(esperado).exists());
    // The first call has fixed the order of the levels, so an option switched on later adds no
    // folder.
    a.SepararPorModelo = true;
    EXPECT_EQ(QDir::cleanPath(a.GetPath("", "", "06.157.250/0001-16", "", marco)), esperado)
        << "the order is already filled";

    // No CNPJ given: the certificate's; no certificate: its error, and no folder.
    fake->cnpj = "11.222.333/0001-81";
    EXPECT_EQ(QDir::cleanPath(a.GetPath("", "", "", "", marco)),
              dir.filePath("docs") + "/11222333000181/202403");
    fake->cnpj.clear();
    EXPECT_THROW(a.GetPath("", "", "", "", marco), ERUVeDFeException);

    // A new component is needed, since the order of `a` is already fixed and would not take in the
    // literal folder.
    TestDFe evento;
    TArquivosConf& e = *evento.Configuracoes().Arquivos;
    e.SetPathSalvar(dir.filePath("ev"));
    e.AdicionarLiteral = true;
    // The literal level "Evento" comes before the event's own, "CCe". Just the end is compared, as
    // the start is the temporary folder.
    const QString pasta = e.GetPathDownloadEvento(TRUVeTipoEvento::teCCe, "", "", "", marco);
    EXPECT_TRUE(QDir::cleanPath(pasta).endsWith("/ev/Evento/CCe")) << pasta.toStdString();
    EXPECT_TRUE(QDir(pasta).exists());
}

TEST_F(ConfiguracoesTest, ServiceTableFromAMissingFileIsAnError) {
    try {
        // The name lies in the test's fresh folder, where it was not created, and the error must
        // quote the full path.
        conf().LerParams(dir.filePath("nao.ini"));
        FAIL();
    } catch (const ERUVeDFeException& e) {
        EXPECT_EQ(e.Message(), "Arquivo de Parâmetro não encontrado: " + dir.filePath("nao.ini"));
    }
}

} // namespace
