/*
 * Checks how ConfigEmpresa turns a company's settings into ini keys and back. A test builds it
 * over an ini and a company number, calls Carregar before reading or changing values by ids such
 * as NFe.TimeOut, and calls Gravar to store them. The result is then read as raw ini text or
 * through a second object loaded from the same ini. The fixture gives each test its own folder and
 * installation key file, so no setting carries over. The last test needs no ini and walks the
 * option lists directly.
 */
#include "platform/base/ini_file.h"
#include "platform/base/protect.h"
#include "registers/empresa_config.h"

#include "qstring_print.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using talvex::registers::ConfigEmpresa;

namespace {

// Ini keys that belong to one company end in the digits alone, so this number gives the suffix
// _11222333000181. The second company exists to show which keys are kept apart.
const QString kCnpjA = QStringLiteral("11.222.333/0001-81");
const QString kCnpjB = QStringLiteral("45.997.418/0001-53");

class ConfigEmpresaTest : public ::testing::Test {
protected:
    // Both paths lie in this test's temporary folder, so storing a password does not involve the
    // key of the machine's own installation. The key file has to be named before a test protects
    // or reads a password.
    void SetUp() override {
        SetInstallationKeyFile(dir.path() + QStringLiteral("/chave/talvex.key"));
        arquivo = dir.path() + QStringLiteral("/talvex.ini");
    }
    // Opens the file anew instead of asking the test's own ini object, so it sees what Gravar
    // really put on disk. The marker text tells a key that is not there from one stored empty.
    QString bruto(const QString& secao, const QString& chave) {
        TIniFile f(arquivo);
        return f.ReadString(secao, chave, QStringLiteral("<ausente>"));
    }
    // Removed with its contents when the fixture is destroyed; googletest builds a new fixture for
    // each test, so each one starts without an ini.
    QTemporaryDir dir;
    QString arquivo;
};

// An ini that refuses to write one section, as a full disk or a read-only file would.
class IniRecusa : public TMemIniFile {
public:
    explicit IniRecusa(const QString& secao) : m_secao(secao) {}
    // Throws before anything is kept, so the refused key stays absent. The section is compared
    // without regard to case, and other sections go to the in-memory ini as usual.
    void WriteString(const QString& Section, const QString& Ident, const QString& Value) override {
        if (Section.compare(m_secao, Qt::CaseInsensitive) == 0)
            throw EIniFileException(QStringLiteral("Sem espaço para gravar ") + Section);
        TMemIniFile::WriteString(Section, Ident, Value);
    }

private:
    QString m_secao;
};

} // namespace

// The expected values also fix the kind of each setting: the timeout is the number 5000, while the
// number of attempts is the text "5". Defaults differ between document families too: SSLType is 0
// for NFe but 5 for CTe, and NFe.PathSalvar is empty where CTe has the standard log folder.
TEST_F(ConfigEmpresaTest, FreshFileShowsTheDefaults) {
    TIniFile ini(arquivo);
    ConfigEmpresa c(ini, kCnpjA);
    c.Carregar();
    const struct {
        const char* id;
        QVariant esperado;
    } casos[] = {
        {"NFe.TimeOut", 5000},
        {"CTe.TimeOut", 5000},
        {"NFe.Tentativas", QStringLiteral("5")},
        {"MDFe.Aguardar", QStringLiteral("0")},
        {"NFe.SSLType", 0},
        {"NFSe.SSLType", 0},
        {"CTe.SSLType", 5},
        {"MDFe.SSLType", 5},
        {"NFe.UF", QStringLiteral("SP")},
        {"NFe.Tributacao", 1},
        // the layout in force, never a retired one without schemas
        {"NFe.VersaoDF", 3},
        {"CTe.VersaoDF", 2},
        {"MDFe.VersaoDF", 1},
        {"NFe.AtualizarXML", true},
        {"NFe.SalvarPastas", false},
        {"NFe.FormatoAlerta", QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.")},
        {"Certificado.SSLLib", 0},
        {"NFe.PathSalvar", QString()},
        {"CTe.PathSalvar", talvex::registers::PastaLogsPadrao()},
        {"NFSe.PathSalvar", talvex::registers::PastaLogsPadrao()},
        {"SAT.NomeDLL", QStringLiteral("libsat.so")},
        {"SAT.versaoDadosEnt", 0.07},
        {"TEF.QRCode", 1},
        {"Aplicacao.Nome", QStringLiteral("TEFDemoNF")},
    };
    for (const auto& k : casos)
        EXPECT_EQ(c.Valor(QString::fromLatin1(k.id)), k.esperado) << k.id;
    // The ini object is bound to this path but the file does not exist yet; opening the settings
    // and reading them must not create it.
    EXPECT_FALSE(QFile::exists(arquivo)) << "loading writes nothing";
}

// Company A saves seven values and company B then loads from the same ini. Four are kept under a
// key with the company's digits, so B falls back to its defaults; the other three are common to
// both.
TEST_F(ConfigEmpresaTest, CompaniesKeepTheirOwnKeysAndShareTheRest) {
    TIniFile ini(arquivo);
    {
        ConfigEmpresa a(ini, kCnpjA);
        a.Carregar();
        a.SetValor(QStringLiteral("NFe.TimeOut"), 7000);
        a.SetValor(QStringLiteral("Certificado.NumSerie"), QStringLiteral("AAA111"));
        a.SetValor(QStringLiteral("Proxy.Host"), QStringLiteral("proxy-a"));
        a.SetValor(QStringLiteral("CTe.Host"), QStringLiteral("smtp-a"));
        a.SetValor(QStringLiteral("NFe.FasFile"), QStringLiteral("danfe.fr3"));
        a.SetValor(QStringLiteral("Geral.IdCSC"), QStringLiteral("000001"));
        a.SetValor(QStringLiteral("SAT.NumeroCaixa"), 7);
        a.Gravar();
    }
    ConfigEmpresa b(ini, kCnpjB);
    b.Carregar();
    // A's 7000 sits under TimeOut_11222333000181. B looks for its own suffix, finds nothing and
    // shows 5000.
    EXPECT_EQ(b.Valor(QStringLiteral("NFe.TimeOut")), 5000);
    EXPECT_EQ(b.Texto(QStringLiteral("Certificado.NumSerie")), QString());
    EXPECT_EQ(b.Texto(QStringLiteral("Proxy.Host")), QString());
    EXPECT_EQ(b.Texto(QStringLiteral("CTe.Host")), QString());
    // From here on the values are shared: B reads exactly what A saved, so changing one of these
    // for one company changes it for the other.
    EXPECT_EQ(b.Texto(QStringLiteral("NFe.FasFile")), QStringLiteral("danfe.fr3"));
    EXPECT_EQ(b.Texto(QStringLiteral("Geral.IdCSC")), QStringLiteral("000001"));
    EXPECT_EQ(b.Valor(QStringLiteral("SAT.NumeroCaixa")), 7);
    EXPECT_EQ(bruto(QStringLiteral("WebService"), QStringLiteral("TimeOut_11222333000181")),
              QStringLiteral("7000"));
    EXPECT_EQ(bruto(QStringLiteral("Proxy"), QStringLiteral("Host_11222333000181")),
              QStringLiteral("proxy-a"));
}

TEST_F(ConfigEmpresaTest, AccentedMultiLineMemoRoundTripsUncut) {
    TIniFile ini(arquivo);
    // Longer than the 2,047 characters an older reader kept.
    const QString texto = QStringLiteral("Prezado cliente,\nSegue a NF-e nº %1.\nAtenção: não responda.\n")
                              .arg(42)
                              .repeated(40);
    // Guards the test itself: the text is 60 characters repeated 40 times, 2400 in all. If someone
    // shortened it below the limit, the round trip would no longer prove that nothing is cut.
    ASSERT_GT(texto.size(), 2047);
    {
        ConfigEmpresa a(ini, kCnpjA);
        a.Carregar();
        a.SetValor(QStringLiteral("NFe.Mensagem"), texto);
        a.Gravar();
    }
    // The memo is stored as upper-case hexadecimal, two digits a byte, which keeps line breaks and
    // accents out of the ini's line format.
    const QString hex = bruto(QStringLiteral("Email"), QStringLiteral("Mensagem_11222333000181"));
    EXPECT_EQ(hex, hex.toUpper());
    // 50 72 65 are the bytes of "Pre", the start of "Prezado".
    EXPECT_TRUE(hex.startsWith(QStringLiteral("507265")));
    EXPECT_TRUE(hex.contains(QStringLiteral("0D0A"))) << "lines end with CR LF";
    // E7 E3 6F is "ção" with one byte a letter; UTF-8 would need two bytes for each of the
    // accented letters.
    EXPECT_TRUE(hex.contains(QStringLiteral("E7E36F"))) << "accents in Windows-1252";
    ConfigEmpresa b(ini, kCnpjA);
    b.Carregar();
    // The text was set with bare line feeds and stored with CR LF, so loading has to turn the line
    // ends back for this comparison to hold.
    EXPECT_EQ(b.Texto(QStringLiteral("NFe.Mensagem")), texto);
}

TEST_F(ConfigEmpresaTest, ClearPasswordOfAnOlderFileIsUsedAndStoredProtected) {
    {
        // Written straight to the ini, without ConfigEmpresa, to get passwords in clear text. The
        // block closes this object before the settings open the same file.
        TIniFile f(arquivo);
        f.WriteString(QStringLiteral("Certificado"), QStringLiteral("Senha_11222333000181"),
                      QStringLiteral("pfx#1"));
        f.WriteString(QStringLiteral("Email"), QStringLiteral("Pass_11222333000181"),
                      QStringLiteral("smtp#2"));
    }
    TIniFile ini(arquivo);
    ConfigEmpresa c(ini, kCnpjA);
    c.Carregar();
    EXPECT_EQ(c.Texto(QStringLiteral("Certificado.Senha")), QStringLiteral("pfx#1"));
    EXPECT_EQ(c.Texto(QStringLiteral("NFe.Pass")), QStringLiteral("smtp#2"));
    c.Gravar();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The whole file is searched, not just the two keys, so a clear copy left under another key
    // would be caught as well.
    const QByteArray conteudo = f.readAll();
    EXPECT_FALSE(conteudo.contains("pfx#1"));
    EXPECT_FALSE(conteudo.contains("smtp#2"));
    EXPECT_TRUE(
        IsProtectedSetting(bruto(QStringLiteral("Certificado"), QStringLiteral("Senha_11222333000181"))));
    // Loading again from the protected form must give the same password; protection changes only
    // what is stored, not what callers read.
    ConfigEmpresa d(ini, kCnpjA);
    d.Carregar();
    EXPECT_EQ(d.Texto(QStringLiteral("Certificado.Senha")), QStringLiteral("pfx#1"));

    // A file that cannot be written still opens with the clear value.
    IniRecusa somenteLeitura(QStringLiteral("Certificado"));
    // The qualified call skips the override that would refuse this section, which is the only way
    // to place the clear password in it.
    somenteLeitura.TMemIniFile::WriteString(QStringLiteral("Certificado"),
                                            QStringLiteral("Senha_11222333000181"), QStringLiteral("pfx#1"));
    ConfigEmpresa e(somenteLeitura, kCnpjA);
    // If loading tries to replace the clear password by its protected form, the write throws; that
    // error must not leave Carregar, or the settings could not be opened at all.
    EXPECT_NO_THROW(e.Carregar());
    EXPECT_EQ(e.Texto(QStringLiteral("Certificado.Senha")), QStringLiteral("pfx#1"));
}

TEST_F(ConfigEmpresaTest, StatesReloadByAbbreviationAndStayApart) {
    TIniFile ini(arquivo);
    {
        ConfigEmpresa a(ini, kCnpjA);
        a.Carregar();
        a.SetValor(QStringLiteral("NFe.UF"), QStringLiteral("MG"));
        a.SetValor(QStringLiteral("CTe.UF"), QStringLiteral("PR"));
        a.Gravar();
    }
    // NF-e keeps its state in the plain WebService section. CT-e uses the same company suffix, so
    // only a section of its own keeps PR from overwriting MG.
    EXPECT_EQ(bruto(QStringLiteral("WebService"), QStringLiteral("UF_11222333000181")), QStringLiteral("MG"));
    ConfigEmpresa b(ini, kCnpjA);
    b.Carregar();
    EXPECT_EQ(b.Texto(QStringLiteral("NFe.UF")), QStringLiteral("MG"));
    EXPECT_EQ(b.Texto(QStringLiteral("CTe.UF")), QStringLiteral("PR"));
    // MDFe.UF was never changed, so it still shows the default SP after the other two were saved.
    EXPECT_EQ(b.Texto(QStringLiteral("MDFe.UF")), QStringLiteral("SP"));
}

TEST_F(ConfigEmpresaTest, TransportSchemaFolderFollowsTheChosenVersion) {
    // The default folder of each layout is one the build fills beside the program (cmake/Schemas.cmake): the
    // layout in force in the family's folder, an earlier shipped one in its package's subfolder.
    const QString programa = QCoreApplication::applicationDirPath() + QStringLiteral("/Schemas/");
    const struct {
        int versaoCTe; // position in the CT-e layout list; -1: never chosen
        const char *cte, *arquivoCTe;
    } casos[] = {
        {2, "CTe/", "cte_v4.00.xsd"},
        {1, "CTe/PL_CTe_300a_NT2022.001/", "cte_v3.00.xsd"},
        {-1, "CTe/", "cte_v4.00.xsd"}, // never chosen: the layout in force
        {0, "CTe/ve200/", nullptr},    // a retired layout the build does not ship: a folder of its own
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.versaoCTe);
        {
            TIniFile f(arquivo);
            // The file lives on from one row to the next. Without the deletion, the row with -1
            // would still read the 1 left by the row before it and get the older layout's folder.
            if (c.versaoCTe >= 0)
                f.WriteInteger(QStringLiteral("GeralCTE"), QStringLiteral("VersaoDF_11222333000181"),
                               c.versaoCTe);
            else
                f.DeleteKey(QStringLiteral("GeralCTE"), QStringLiteral("VersaoDF_11222333000181"));
        }
        TIniFile ini(arquivo);
        ConfigEmpresa cfg(ini, kCnpjA);
        cfg.Carregar();
        // No row stores a PathSchemas, so this is the default worked out from the version:
        // position 2 gives Schemas/CTe/, position 1 the package subfolder for 3.00.
        const QString pasta = cfg.Texto(QStringLiteral("CTe.PathSchemas"));
        EXPECT_EQ(pasta, programa + QString::fromLatin1(c.cte));
        // Where this test program has the packages beside it, the folder holds the layout's schema.
        if (c.arquivoCTe && QDir(programa).exists())
            EXPECT_TRUE(QFileInfo::exists(pasta + QString::fromLatin1(c.arquivoCTe))) << pasta.toStdString();
        const QString mdfe = cfg.Texto(QStringLiteral("MDFe.PathSchemas"));
        EXPECT_EQ(mdfe, programa + QStringLiteral("MDFe/"));
        if (QDir(programa).exists())
            EXPECT_TRUE(QFileInfo::exists(mdfe + QStringLiteral("mdfe_v3.00.xsd")));
        // The NF-e gets no default folder; its path stays empty whatever the CT-e version is.
        EXPECT_EQ(cfg.Texto(QStringLiteral("NFe.PathSchemas")), QString());
    }
}

// There is a single id for both documents, and Gravar writes it to two sections. Storing only one
// of them would leave CT-e and MDF-e with different numbers.
TEST_F(ConfigEmpresaTest, OneRntrcFieldFeedsBothTransportSections) {
    TIniFile ini(arquivo);
    ConfigEmpresa c(ini, kCnpjA);
    c.Carregar();
    c.SetValor(QStringLiteral("CTe.RNTRC"), QStringLiteral("12345678"));
    c.Gravar();
    EXPECT_EQ(bruto(QStringLiteral("GeralCTE"), QStringLiteral("RNTRC_11222333000181")),
              QStringLiteral("12345678"));
    EXPECT_EQ(bruto(QStringLiteral("GeralMDFE"), QStringLiteral("RNTRC_11222333000181")),
              QStringLiteral("12345678"));
}

// "muito" is no number and "sim" is not a stored boolean form, so both settings show their
// defaults, 5000 and true. The decimals use a comma in one key and a point in the other; 0,08
// differs from the default 0.07, which proves that it was read.
TEST_F(ConfigEmpresaTest, UnreadableValuesGiveDefaultsAndDecimalsReadEitherSeparator) {
    {
        TIniFile f(arquivo);
        f.WriteString(QStringLiteral("WebService"), QStringLiteral("TimeOut_11222333000181"),
                      QStringLiteral("muito"));
        f.WriteString(QStringLiteral("Geral"), QStringLiteral("AtualizarXML_11222333000181"),
                      QStringLiteral("sim"));
        f.WriteString(QStringLiteral("SAT"), QStringLiteral("versaoDadosEnt"), QStringLiteral("0,08"));
        f.WriteString(QStringLiteral("TEF"), QStringLiteral("TrocoMaximo"), QStringLiteral("150.5"));
    }
    TIniFile ini(arquivo);
    ConfigEmpresa c(ini, kCnpjA);
    c.Carregar();
    EXPECT_EQ(c.Valor(QStringLiteral("NFe.TimeOut")), 5000);
    EXPECT_EQ(c.Valor(QStringLiteral("NFe.AtualizarXML")), true);
    EXPECT_DOUBLE_EQ(c.Valor(QStringLiteral("SAT.versaoDadosEnt")).toDouble(), 0.08);
    EXPECT_DOUBLE_EQ(c.Valor(QStringLiteral("TEF.TrocoMaximo")).toDouble(), 150.5);
}

TEST_F(ConfigEmpresaTest, ListWithoutSelectionKeepsTheStoredPosition) {
    TMemIniFile ini;
    ini.WriteInteger(QStringLiteral("Certificado"), QStringLiteral("HttpLib_11222333000181"), 17);
    ConfigEmpresa c(ini, kCnpjA);
    c.Carregar();
    // -1 is what a list reports when nothing is selected. Gravar takes it as "leave the key
    // alone", so the 17 survives instead of being replaced by -1.
    c.SetValor(QStringLiteral("Certificado.HttpLib"), -1);
    c.Gravar();
    EXPECT_EQ(ini.ReadString(QStringLiteral("Certificado"), QStringLiteral("HttpLib_11222333000181"), {}),
              QStringLiteral("17"));
}

// Gravar writes page by page, with Certificado and NFe before CTe. The refused section belongs to
// the CT-e page, so the error comes out after two finished pages.
TEST_F(ConfigEmpresaTest, FailedWriteStopsTheSequenceAtThatPage) {
    IniRecusa ini(QStringLiteral("WebServiceCTE"));
    ConfigEmpresa c(ini, kCnpjA);
    c.Carregar();
    QStringList feitas;
    // Called after a page has been written, so the page that fails is not in the list.
    c.AposEtapa = [&](const QString& e) { feitas << e; };
    EXPECT_THROW(c.Gravar(), EIniFileException);
    EXPECT_EQ(feitas, (QStringList{QStringLiteral("Certificado"), QStringLiteral("NFe")}));
    // What was written before the error stays; there is no undo. The pages after it are not even
    // started, which the two absent sections show.
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("WebService"), QStringLiteral("TimeOut_11222333000181")));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("WebServiceMDFE")));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("TEF")));
}

// Every list of the settings pages shows its options in words, one text an option, while the setting keeps
// the option's position ("teContingencia" stays 1, shown "Contingência em formulário de segurança").
TEST(OpcoesConfig, ListsShowWordsNeverValueNames) {
    using talvex::registers::ChavesConfig;
    using talvex::registers::FormaConfig;
    using talvex::registers::ListaConfig;
    using talvex::registers::TextoOpcaoConfig;
    // Matches texts that look like code names: LT_ at the start, or two or more lower-case letters
    // followed by a capital or digit. "teContingencia" matches through "teC"; "Contingência"
    // starts with a capital and does not.
    const QRegularExpression nomeDeValor(QStringLiteral("^(LT_|[a-z]{2,}[A-Z0-9])"));
    QStringList emIngles;
    int listas = 0;
    for (const auto& c : ChavesConfig()) {
        if (c.Forma != FormaConfig::Lista)
            continue;
        ++listas;
        QStringList textos;
        for (const QString& opcao : ListaConfig(c.Lista)) {
            const QString t = TextoOpcaoConfig(opcao);
            if (nomeDeValor.match(t).hasMatch())
                emIngles << c.Id + u':' + t;
            textos << t;
        }
        // Two options with the same text would shrink the set and make the sizes differ; the user
        // could not tell them apart on screen.
        EXPECT_EQ(textos.size(), QSet<QString>(textos.begin(), textos.end()).size()) << c.Id.toStdString();
    }
    // Without this, a table with no lists would pass the loop without checking anything.
    EXPECT_GT(listas, 0);
    EXPECT_TRUE(emIngles.isEmpty()) << emIngles.join(u' ').toStdString();
    EXPECT_EQ(ListaConfig(QStringLiteral("FormaEmissao")).indexOf(QStringLiteral("teContingencia")), 1);
    EXPECT_EQ(TextoOpcaoConfig(QStringLiteral("teContingencia")),
              QStringLiteral("Contingência em formulário de segurança"));
    // An option that is already worded for the user comes back unchanged.
    EXPECT_EQ(TextoOpcaoConfig(QStringLiteral("Homologação")), QStringLiteral("Homologação"));
}
