/*
 * Tests the NF-e settings from their defaults and setters, through saving and loading in an ini
 * file, to the folders where documents are stored. The ini tests write the settings of one
 * component and load them into another, and also follow the CSC, which must be stored in protected
 * form. The folder tests add a test certificate and base paths, then compare the path built from
 * the switches and check that the folder exists. Everything written goes to a temporary directory,
 * including the installation key, which is redirected before each test.
 */
#include "fiscal/nfe/configuracoes_nfe.h"

#include "fiscal/nfe/nfe_component.h"
#include "nfe_component_fixture.h"
#include "platform/base/ini_file.h"
#include "platform/base/protect.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace RUVeNFeConversao;

namespace {

// Gives each test a fresh component and a temporary directory of its own, so settings and files do
// not leak from one test to the next.
class ConfiguracoesNFeTest : public ::testing::Test {
protected:
    // The key path has to be set before a test saves or loads the CSC, so that protection works
    // with a key inside the temporary directory and not with that of the machine.
    void SetUp() override { SetInstallationKeyFile(dir.filePath("chave/installation.key")); }
    // The key path is set through a free function and outlives the fixture, so it is replaced
    // here, before the directory it points into is removed.
    void TearDown() override { SetInstallationKeyFile(QString()); }

    QByteArray fileText(const QString& path) {
        QFile f(path);
        // A fatal ASSERT cannot stand in a function that returns a value, so a file that fails to
        // open is reported here and the test goes on with what readAll gives.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    // Members are destroyed in reverse order, so the directory outlives the component declared
    // after it.
    QTemporaryDir dir;
    TRUVeNFe nfe;
};

TEST_F(ConfiguracoesNFeTest, NewSettingsAndTheirWriters) {
    TConfiguracoesNFe& c = nfe.Configuracoes();
    EXPECT_EQ(c.SessaoIni(), "NFe");
    EXPECT_EQ(c.WebServices().ResourceName, "RUVeNFeServicos");
    EXPECT_EQ(c.Geral().ModeloDFCodigo(), 55);
    EXPECT_EQ(c.Geral().VersaoDF(), TDFeVersaoDF::ve400);
    EXPECT_EQ(c.Geral().VersaoQRCode, TDFeVersaoQrCode::veqr200);
    EXPECT_TRUE(c.Geral().CamposFatObrigatorios);
    EXPECT_FALSE(c.Arquivos().SalvarEvento);
    // The inherited reference is the same object.
    EXPECT_EQ(static_cast<TConfiguracoes&>(c).Geral.get(), &c.Geral());

    // The numeric code and the component's model name both follow this setter: moNFCe gives 65 and
    // "NFCe", and going back to moNFe gives 55 again.
    c.Geral().SetModeloDF(TDFeModeloDF::moNFCe);
    EXPECT_EQ(c.Geral().ModeloDFCodigo(), 65);
    EXPECT_EQ(nfe.GetNomeModeloDFe(), "NFCe");
    c.Geral().SetModeloDF(TDFeModeloDF::moNFe);
    EXPECT_EQ(c.Geral().ModeloDFCodigo(), 55);

    // The CSC identifier is kept as six digits: " 42 " loses its blanks and becomes "000042". Text
    // that is no number, the empty one included, becomes "000000" and raises nothing.
    const struct {
        const char* entrada;
        const char* guardado;
    } ids[] = {{"1", "000001"}, {"abc", "000000"}, {"123456", "123456"}, {" 42 ", "000042"}, {"", "000000"}};
    for (const auto& t : ids) {
        c.Geral().SetIdCSC(t.entrada);
        EXPECT_EQ(c.Geral().IdCSC(), t.guardado) << t.entrada;
    }
    c.Geral().SetCSC(" ABC ");
    EXPECT_EQ(c.Geral().CSC(), "ABC");
}

TEST_F(ConfiguracoesNFeTest, IniRoundTripKeepsEveryKeyAndNoClearCode) {
    const QString file = dir.filePath("talvex.ini");
    {
        // Model, layout, QR code version, CamposFatObrigatorios and SalvarEvento are moved off the
        // defaults checked in the first test. A key that is not written or not read would bring
        // the default back and fail below.
        TConfiguracoesNFe& c = nfe.Configuracoes();
        c.Geral().SetIdCSC("7");
        c.Geral().SetCSC("CODIGO-SECRETO-CSC");
        c.Geral().SetModeloDF(TDFeModeloDF::moNFCe);
        c.Geral().SetVersaoDF(TDFeVersaoDF::ve310);
        c.Geral().AtualizarXMLCancelado = true;
        c.Geral().VersaoQRCode = TDFeVersaoQrCode::veqr300;
        c.Geral().CamposFatObrigatorios = false;
        c.Geral().ForcarGerarTagRejeicao938 = TForcarGeracaoTag::fgtSomenteHomologacao;
        c.Geral().ForcarGerarTagRejeicao906 = TForcarGeracaoTag::fgtSempre;
        c.Geral().FormaEmissao = TRUVeTipoEmissao::teSVCAN;
        c.Arquivos().SalvarEvento = true;
        c.Arquivos().SalvarApenasNFeProcessadas = true;
        c.Arquivos().EmissaoPathNFe = true;
        c.Arquivos().NormatizarMunicipios = true;
        c.Arquivos().PathNFe = "/dados/nfe";
        c.Arquivos().PathInu = "/dados/inu";
        c.Arquivos().PathEvento = "/dados/evento";
        c.Arquivos().PathArquivoMunicipios = "/dados/municipios.xml";
        c.Arquivos().SepararPorCNPJ = true;
        TMemIniFile ini(file);
        c.GravarIni(ini);
        // GravarIni fills the ini object, and this call puts it on disk, where the checks below
        // read it.
        ini.UpdateFile();
    }
    // The raw bytes are searched, because loading through the settings would turn the protected
    // CSC back into clear text and hide a leak. The second check pins a key name and its number as
    // stored, which a round trip would not notice if writer and reader changed together.
    const QByteArray text = fileText(file);
    EXPECT_FALSE(text.contains("CODIGO-SECRETO-CSC"));
    EXPECT_TRUE(text.contains("TagNT2018005=2"));
    {
        TMemIniFile ini(file);
        EXPECT_TRUE(IsProtectedSetting(ini.ReadString("NFe", "CSC", "")));
    }

    // Loading into a second component proves that the values come from the file and not from
    // memory.
    TRUVeNFe outro;
    TMemIniFile ini(file);
    TConfiguracoesNFe& r = outro.Configuracoes();
    r.LerIni(ini);
    // The identifier was set as "7" and had its zeros added by the setter, so the padded form is
    // what returns.
    EXPECT_EQ(r.Geral().IdCSC(), "000007");
    EXPECT_EQ(r.Geral().CSC(), "CODIGO-SECRETO-CSC");
    EXPECT_EQ(r.Geral().ModeloDF(), TDFeModeloDF::moNFCe);
    EXPECT_EQ(r.Geral().ModeloDFCodigo(), 65);
    EXPECT_EQ(r.Geral().VersaoDF(), TDFeVersaoDF::ve310);
    EXPECT_TRUE(r.Geral().AtualizarXMLCancelado);
    EXPECT_EQ(r.Geral().VersaoQRCode, TDFeVersaoQrCode::veqr300);
    EXPECT_FALSE(r.Geral().CamposFatObrigatorios);
    EXPECT_EQ(r.Geral().ForcarGerarTagRejeicao938, TForcarGeracaoTag::fgtSomenteHomologacao);
    EXPECT_EQ(r.Geral().ForcarGerarTagRejeicao906, TForcarGeracaoTag::fgtSempre);
    EXPECT_EQ(r.Geral().FormaEmissao, TRUVeTipoEmissao::teSVCAN);
    EXPECT_TRUE(r.Arquivos().SalvarEvento);
    EXPECT_TRUE(r.Arquivos().SalvarApenasNFeProcessadas);
    EXPECT_TRUE(r.Arquivos().EmissaoPathNFe);
    EXPECT_TRUE(r.Arquivos().NormatizarMunicipios);
    EXPECT_EQ(r.Arquivos().PathNFe, "/dados/nfe");
    EXPECT_EQ(r.Arquivos().PathInu, "/dados/inu");
    EXPECT_EQ(r.Arquivos().PathEvento, "/dados/evento");
    EXPECT_EQ(r.Arquivos().PathArquivoMunicipios, "/dados/municipios.xml");
    EXPECT_TRUE(r.Arquivos().SepararPorCNPJ);

    // Assign copies the NF-e groups too.
    TRUVeNFe copia;
    copia.Configuracoes().Assign(r);
    EXPECT_EQ(copia.Configuracoes().Geral().CSC(), "CODIGO-SECRETO-CSC");
    EXPECT_EQ(copia.Configuracoes().Geral().ModeloDFCodigo(), 65);
    EXPECT_EQ(copia.Configuracoes().Arquivos().PathEvento, "/dados/evento");
}

// Two older ways of storing the CSC must still load: clear text, and the Base64 of StrCrypt under
// the ini key. Each row loads one of them and expects the same clear code in memory.
TEST_F(ConfiguracoesNFeTest, OlderFilesWithTheCodeInClearOrScrambledAreReadAndRewrittenProtected) {
    struct Caso {
        QByteArray chaveCrypt;
        QString gravado;
    };
    const QByteArray chave = "chave-do-ini";
    const Caso casos[] = {
        {QByteArray(), QStringLiteral("CSCANTIGO")},
        {chave, QString::fromLatin1(StrCrypt("CSCANTIGO", chave).toBase64())},
    };
    for (const Caso& caso : casos) {
        TMemIniFile ini;
        ini.WriteString("NFe", "CSC", caso.gravado);
        TRUVeNFe n;
        // The key has to be in place before LerIni, which needs it to unscramble the second row.
        n.Configuracoes().ChaveCryptINI = caso.chaveCrypt;
        n.Configuracoes().LerIni(ini);
        EXPECT_EQ(n.Configuracoes().Geral().CSC(), "CSCANTIGO") << caso.gravado.toStdString();
        // LerIni also writes: it replaces the old value in the ini object it was given, so a
        // caller must not treat that object as unchanged after loading.
        EXPECT_TRUE(IsProtectedSetting(ini.ReadString("NFe", "CSC", ""))) << caso.gravado.toStdString();
    }
}

// Adds to the settings fixture what the folder rules need: a certificate to take a CNPJ from and a
// base path for each kind of document.
class PastasNFeTest : public ConfiguracoesNFeTest {
protected:
    void SetUp() override {
        // The override hides the base version, so it is called by hand, and first, to set the key
        // path before the password is stored.
        ConfiguracoesNFeTest::SetUp();
        const talvex::test::TestPki* pki = &nfePkiDeTeste();
        TConfiguracoesNFe& c = nfe.Configuracoes();
        c.Geral().SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
        c.Certificados().SetDadosPFX(pki->clientPkcs12);
        c.Certificados().SetSenha(pki->clientPkcs12Password.toUtf8());
        base = dir.filePath("docs");
        c.Arquivos().PathNFe = base + "/nfe";
        c.Arquivos().PathInu = base + "/inu";
        c.Arquivos().PathEvento = base + "/evento";
    }
    QString base;
};

// Each row turns on a few switches and gives the folder expected below the base path. The parts
// follow a fixed order: CNPJ, then date, then literal, as in "/nfe/12345678000195/202501/NFe". The
// month's form depends on the year: "202501" alone, but "2025/01" when the year has its own
// folder. A CNPJ or IE is reduced to its digits, and an empty CNPJ is replaced by that of the
// certificate.
TEST_F(PastasNFeTest, FolderRules) {
    const QDateTime janeiro(QDate(2025, 1, 15), QTime(10, 0));
    struct Caso {
        const char* nome;
        bool cnpj, ie, modelo, ano, mes, dia, literal;
        int tipo; // 0 document, 1 voiding, 2 cancellation event
        int modeloDoc;
        QString cnpjDoc;
        QString esperado;
    };
    const QString emissor = "12.345.678/0001-95";
    const Caso casos[] = {
        {"nothing on: the base itself", false, false, false, false, false, false, false, 0, 65, emissor,
         "/nfe"},
        {"literal of an NFC-e", false, false, false, false, false, false, true, 0, 65, emissor, "/nfe/NFCe"},
        {"CNPJ, month, literal", true, false, false, false, true, false, true, 0, 55, emissor,
         "/nfe/12345678000195/202501/NFe"},
        {"year then month", false, false, false, true, true, false, false, 0, 55, emissor, "/nfe/2025/01"},
        {"year only", false, false, false, true, false, false, false, 0, 55, emissor, "/nfe/2025"},
        {"day turns the month on", false, false, false, false, false, true, false, 0, 55, emissor,
         "/nfe/202501/15"},
        {"the certificate's CNPJ", true, false, false, false, false, false, false, 0, 55, QString(),
         "/nfe/06929383000163"},
        {"IE digits", false, true, false, false, false, false, false, 0, 55, emissor, "/nfe/110042490114"},
        {"voiding literal", false, false, false, false, false, false, true, 1, 0, emissor, "/inu/Inu"},
        {"event type folder", false, false, false, false, false, false, true, 2, 0, emissor,
         "/evento/Evento/Cancelamento"},
    };
    for (const Caso& k : casos) {
        // A new component is needed for each row, because the order of the parts is fixed by the
        // first path built and later switches would not change it.
        TRUVeNFe n;
        TConfiguracoesNFe& c = n.Configuracoes();
        // Brings over the base paths and the certificate prepared in SetUp.
        c.Assign(nfe.Configuracoes());
        TArquivosConfNFe& a = c.Arquivos();
        a.SepararPorCNPJ = k.cnpj;
        a.SepararPorIE = k.ie;
        a.SepararPorModelo = k.modelo;
        a.SepararPorAno = k.ano;
        a.SetSepararPorMes(k.mes);
        // The day is set last because it turns the month on: the row with the month false and the
        // day true expects "/202501/15".
        a.SetSepararPorDia(k.dia);
        a.AdicionarLiteral = k.literal;
        QString pasta;
        if (k.tipo == 0)
            pasta = a.GetPathNFe(janeiro, k.cnpjDoc, k.ie ? "110.042.490.114" : "", k.modeloDoc);
        else if (k.tipo == 1)
            pasta = a.GetPathInu(k.cnpjDoc, "", "NFe");
        else
            pasta = a.GetPathEvento(TRUVeTipoEvento::teCancelamento, k.cnpjDoc, "", janeiro);
        EXPECT_EQ(pasta, base + k.esperado) << k.nome;
        // Asking for a path also creates the folder, so these getters have an effect on disk.
        EXPECT_TRUE(QDir(pasta).exists()) << k.nome;
    }
}

// Model 0 stands for the model in the settings, so with moNFCe set the path ends in "NFCe".
TEST_F(PastasNFeTest, OrderIsFilledOnceAndModelZeroIsTheComponentsOwn) {
    TArquivosConfNFe& a = nfe.Configuracoes().Arquivos();
    nfe.Configuracoes().Geral().SetModeloDF(TDFeModeloDF::moNFCe);
    a.SepararPorModelo = true;
    const QDateTime d(QDate(2025, 3, 2), QTime(8, 0));
    EXPECT_EQ(a.GetPathNFe(d, "", "", 0), base + "/nfe/NFCe");
    // Switches changed after the first path do not reorder it.
    a.SepararPorAno = true;
    // The year adds no folder here, yet model 55 still changes the last one to "NFe": the list of
    // parts is frozen, while their values are worked out on each call.
    EXPECT_EQ(a.GetPathNFe(d, "", "", 55), base + "/nfe/NFe");

    // Settings created without a component must work too, and there model 0 gives "NFe".
    TConfiguracoesNFe semComponente;
    semComponente.Arquivos().PathNFe = base + "/solto";
    semComponente.Arquivos().SepararPorModelo = true;
    EXPECT_EQ(semComponente.Arquivos().GetPathNFe(d, "", "", 0), base + "/solto/NFe");
}

} // namespace
