/*
 * Checks how a city code becomes a provider, a layout version and a city name through an INI-like
 * city table. A test hands the table over as lines in the web service settings, as a file, or not
 * at all, and then calls SetCodigoMunicipio, which loads the table when needed, looks the city up
 * and fills the general settings. Properties that steer the lookup, such as LayoutNFSe, have to be
 * set before that call. Failed lookups raise ERUVeNFSeException but still leave traces in the
 * settings, so many checks read the state after an error.
 */
#include "fiscal/dfe/dfe_component.h"
#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/tabela_cidades.h"
#include "platform/base/ini_file.h"

#include "qstring_print.h"
#include "test_paths.h"
#include <QDir>
#include <QFile>
#include <QMap>
#include <QStringConverter>
#include <QTemporaryDir>
#include <optional>

#include <gtest/gtest.h>

using namespace RUVeNFSeXConversao;
using talvex::nfse::TabelaCidades;

namespace {

// A few cities, two provider sections and the traps of the format.
const char* const kTabela = R"(; hand-made city table
Orfa=before any section
[1111111]
Nome=Cidade WebISS
UF=SP
Provedor=WebISS
Versao=2.02

[2222222]
Nome=Betha Sem Versao
UF=SC
Provedor=Betha

[2222223]
Nome=Betha Com Versao
UF=SC
Provedor=Betha
Versao=2.02

[3333333]
Nome=Mantem Versao
UF=MG
Provedor=WebISS
Versao=***

[4444444]
Nome=Sem Versao
UF=RS
Provedor=ISSNet

[5555555]
Nome=Params Proprios
UF=PR
Provedor=IPM
Params=CodigoCidade:123

[5555556]
Nome=Params do Provedor
UF=PR
Provedor=IPM

[6666666]
Nome=Sem Provedor
UF=BA
Provedor=

[7777777]
Nome=Provedor Desconhecido
UF=AM
Provedor=Inexistente

[1111111]
Provedor=Betha

[Betha]
Versao=1.01

[IPM]
Params=APIPropria:|CodigoCidade:9
)";

// Smallest component that can own NFS-e settings. The settings are created with this component as
// their owner, and that link matters: the last but few tests show that settings without a
// component do no lookup at all.
class ComponenteNFSe : public TRUVeDFe {
public:
    ComponenteNFSe() {
        // The handler captures this, so the object has to stay at one address while it can still
        // log; the tests keep it as a local or behind a unique_ptr.
        OnGerarLog = [this](const QString& linha, bool&) { log << linha; };
    }
    // The downcast holds because CriarConfiguracoes below creates exactly this settings type.
    TConfiguracoesNFSe& Conf() { return static_cast<TConfiguracoesNFSe&>(Configuracoes()); }
    TGeralConfNFSe& Geral() { return Conf().Geral(); }
    // Replaces the whole table text. The split keeps empty lines, and two calls with the same text
    // give lists that are equal but built separately, which the parse-sharing test relies on.
    void usarTabela(const QString& texto) { Conf().WebServices().Params = texto.split(QLatin1Char('\n')); }
    QStringList log;

protected:
    std::unique_ptr<TConfiguracoes> CriarConfiguracoes() override {
        return std::make_unique<TConfiguracoesNFSe>(this);
    }
};

// Stands for the component's provider objects: every provider exists, versions from a list.
class SelecaoRoteirizada : public talvex::nfse::ISelecaoProvedor {
public:
    bool SetProvider(TnfseProvedor AProvedor, TVersaoNFSe AVersao, bool AAPIPropria) override {
        provedor = AProvedor;
        versao = AVersao;
        apiPropria = AAPIPropria;
        return true;
    }
    // Clears the provider alone; versao and apiPropria keep their last values, so a test must look
    // at provedor to learn whether a selection is still active.
    void LiberarProvider() override { provedor.reset(); }
    bool TemProvider() const override { return provedor.has_value(); }
    TLayout LayoutProvider() const override { return TLayout::loProprio; }
    // With suportadas left empty no version counts as supported, so a test that sets versions
    // after choosing a city has to fill the list first.
    bool SuportaVersao(TVersaoNFSe AVersao) const override { return suportadas.contains(AVersao); }
    void AlteraVersao(TVersaoNFSe AVersao) override { versao = AVersao; }

    std::optional<TnfseProvedor> provedor;
    TVersaoNFSe versao = TVersaoNFSe::ve100;
    bool apiPropria = false;
    QList<TVersaoNFSe> suportadas;
};

// Runs the lookup and turns its error into text. An empty result means that nothing was raised; an
// exception of another type passes through and fails the test.
QString erroDaConsulta(TGeralConfNFSe& g, int codigo) {
    try {
        g.SetCodigoMunicipio(codigo);
    } catch (const ERUVeNFSeException& e) {
        return e.Message();
    }
    return QString();
}

} // namespace

// Feeds one text with CRLF ends and irregular spacing, then pins how each oddity is read. Section
// names, keys and values are trimmed, "Solta" is dropped because no section is open yet, and ";"
// starts a comment while "#" is an ordinary first character of a key.
TEST(TabelaCidades, ReadsByTheTableRules) {
    TabelaCidades t;
    t.Carregar(QStringLiteral("Solta=1\r\n"
                              "  [ 8888888 ]  \r\n"
                              "  Provedor   =    EL\r\n"
                              "Versao=MegaSoft   \r\n"
                              "; Nome=comment\r\n"
                              "#Marca=not a comment\r\n"
                              "Aspas=\"2.02\"\r\n"
                              "SoChave\r\n"
                              "ProLinkUrl=primeiro\r\n"
                              "PROLINKURL=segundo\r\n"
                              "[8888888]\r\n"
                              "Nome=repeated section\r\n"
                              "[Vazia]\r\n"));
    EXPECT_EQ(t.ReadSections(), QStringList({"8888888", "Vazia"}));
    EXPECT_EQ(t.ReadString("8888888", "provedor"), "EL");
    EXPECT_EQ(t.ReadString("8888888", "Versao"), "MegaSoft");
    EXPECT_EQ(t.ReadString("8888888", "#Marca"), "not a comment");
    // Quotes belong to the value here; stripping them would change what a quoted version compares
    // equal to.
    EXPECT_EQ(t.ReadString("8888888", "Aspas"), "\"2.02\"");
    EXPECT_TRUE(t.ValueExists("8888888", "SoChave"));
    // A line without "=" is a key with an empty value. It exists, so the default "x" is not used.
    EXPECT_EQ(t.ReadString("8888888", "SoChave", "x"), "");
    // Keys match without regard to case and the first one wins: "ProLinkUrl=primeiro" hides the
    // later "PROLINKURL=segundo", whatever spelling is asked for.
    EXPECT_EQ(t.ReadString("8888888", "ProLinkURL"), "primeiro");
    EXPECT_FALSE(t.ValueExists("8888888", "Nome")) << "a repeated section is ignored with its lines";
    EXPECT_FALSE(t.ValueExists("8888888", "Solta"));
    EXPECT_TRUE(t.SectionExists("vazia"));
    EXPECT_EQ(t.ReadString("Outra", "Nome", "padrao"), "padrao");
    // Keys come back in the order of the text and in their first spelling, and the duplicate is
    // not listed a second time.
    EXPECT_EQ(t.ReadSection("8888888"),
              QStringList({"Provedor", "Versao", "#Marca", "Aspas", "SoChave", "ProLinkUrl"}));
}

// Each row is one lookup against kTabela with a fresh component. The second [1111111] section,
// which names Betha, must have no effect, so the first row still expects WebISS.
TEST(TabelaCidades, LookupCases) {
    const struct {
        int codigo;
        // A national layout overrides the table's provider: 1111111 gives PadraoNacional instead
        // of WebISS, and 6666666, which has an empty provider, succeeds under it but fails under
        // lnfsProvedor.
        TLayoutNFSe layout;
        // Version in force before the lookup, chosen to show what survives. "Versao=***" keeps it,
        // so 3333333 stays at ve203. With no version for the city or its provider it is reset, so
        // 4444444 goes from ve204 to ve100. City 2222222 has none either but takes 1.01 from the
        // [Betha] section.
        TVersaoNFSe antes;
        TnfseProvedor provedor;
        TVersaoNFSe versao;
        // Comes from the "APIPropria:" entry in Params. City 5555556 has no Params and takes those
        // of [IPM], giving true; 5555555 has its own, which replace the provider's as a whole
        // instead of being merged, giving false.
        bool apiPropria;
        // The provider name as the table spells it, kept even when it matches no known provider,
        // as with "Inexistente".
        const char* xProvedor;
        const char* xMunicipio;
        // Expected message, empty when the lookup must succeed. A city with an unknown provider
        // gets the same "não Encontrado" text as a missing city; only the filled xMunicipio tells
        // the two apart.
        const char* erro;
    } casos[] = {
        {1111111, TLayoutNFSe::lnfsProvedor, TVersaoNFSe::ve100, TnfseProvedor::proWebISS, TVersaoNFSe::ve202,
         false, "WebISS", "Cidade WebISS", ""},
        {2222222, TLayoutNFSe::lnfsProvedor, TVersaoNFSe::ve100, TnfseProvedor::proBetha, TVersaoNFSe::ve101,
         false, "Betha", "Betha Sem Versao", ""},
        {2222223, TLayoutNFSe::lnfsProvedor, TVersaoNFSe::ve100, TnfseProvedor::proBetha, TVersaoNFSe::ve202,
         false, "Betha", "Betha Com Versao", ""},
        {3333333, TLayoutNFSe::lnfsProvedor, TVersaoNFSe::ve203, TnfseProvedor::proWebISS, TVersaoNFSe::ve203,
         false, "WebISS", "Mantem Versao", ""},
        {4444444, TLayoutNFSe::lnfsProvedor, TVersaoNFSe::ve204, TnfseProvedor::proISSNet, TVersaoNFSe::ve100,
         false, "ISSNet", "Sem Versao", ""},
        {5555555, TLayoutNFSe::lnfsProvedor, TVersaoNFSe::ve100, TnfseProvedor::proIPM, TVersaoNFSe::ve100,
         false, "IPM", "Params Proprios", ""},
        {5555556, TLayoutNFSe::lnfsProvedor, TVersaoNFSe::ve100, TnfseProvedor::proIPM, TVersaoNFSe::ve100,
         true, "IPM", "Params do Provedor", ""},
        {6666666, TLayoutNFSe::lnfsPadraoNacionalv101, TVersaoNFSe::ve100, TnfseProvedor::proPadraoNacional,
         TVersaoNFSe::ve101, false, "PadraoNacional", "Sem Provedor", ""},
        {1111111, TLayoutNFSe::lnfsPadraoNacionalv1, TVersaoNFSe::ve203, TnfseProvedor::proPadraoNacional,
         TVersaoNFSe::ve100, false, "PadraoNacional", "Cidade WebISS", ""},
        {6666666, TLayoutNFSe::lnfsProvedor, TVersaoNFSe::ve100, TnfseProvedor::proNenhum, TVersaoNFSe::ve100,
         false, "", "Sem Provedor",
         "CodIBGE/Município: [6666666/Sem Provedor] não está associado a nenhum Provedor."},
        {9999999, TLayoutNFSe::lnfsProvedor, TVersaoNFSe::ve100, TnfseProvedor::proNenhum, TVersaoNFSe::ve100,
         false, "", "", "Código do Município [9999999] não Encontrado."},
        {7777777, TLayoutNFSe::lnfsProvedor, TVersaoNFSe::ve100, TnfseProvedor::proNenhum, TVersaoNFSe::ve100,
         false, "Inexistente", "Provedor Desconhecido", "Código do Município [7777777] não Encontrado."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        ComponenteNFSe comp;
        comp.usarTabela(QString::fromUtf8(kTabela));
        TGeralConfNFSe& g = comp.Geral();
        g.LayoutNFSe = c.layout;
        g.SetVersao(c.antes);
        // This call performs the lookup, so it has to come before the checks below, which read
        // what it left behind.
        EXPECT_EQ(erroDaConsulta(g, c.codigo), QString::fromUtf8(c.erro));
        // The code is stored even when the lookup fails.
        EXPECT_EQ(g.CodigoMunicipio(), c.codigo);
        EXPECT_EQ(g.Provedor, c.provedor);
        EXPECT_EQ(g.Versao(), c.versao);
        EXPECT_EQ(g.APIPropria(), c.apiPropria);
        EXPECT_EQ(g.xProvedor(), QString::fromUtf8(c.xProvedor));
        EXPECT_EQ(g.xMunicipio(), QString::fromUtf8(c.xMunicipio));
        // The settings hold the whole table, provider sections included, and do so after a failed
        // lookup as well.
        EXPECT_TRUE(g.PIniParams().SectionExists("IPM"));
    }
}

// Follows one component through success, failure, success and failure, because a stale provider
// can only show up when an earlier lookup selected one.
TEST(TabelaCidades, SelectsTheProviderAndAFailedLookupLeavesNone) {
    ComponenteNFSe comp;
    comp.usarTabela(QString::fromUtf8(kTabela));
    SelecaoRoteirizada selecao;
    TGeralConfNFSe& g = comp.Geral();
    // The settings are given the address of a local object, which therefore has to live through
    // the lookups below.
    g.SetSelecaoProvedor(&selecao);

    g.SetCodigoMunicipio(5555556);
    ASSERT_TRUE(selecao.provedor.has_value());
    EXPECT_EQ(*selecao.provedor, TnfseProvedor::proIPM);
    // City 5555556 has no Params of its own, so the flag travels from the [IPM] section through
    // the lookup into SetProvider.
    EXPECT_TRUE(selecao.apiPropria);
    EXPECT_EQ(g.Layout(), TLayout::loProprio);

    // The next send must not reach the previous city's provider.
    EXPECT_THROW(g.SetCodigoMunicipio(9999999), ERUVeNFSeException);
    EXPECT_FALSE(selecao.provedor.has_value());
    EXPECT_EQ(g.Layout(), TLayout::loProprio) << "the layout is left as it was";
    EXPECT_EQ(g.CodigoMunicipio(), 9999999);

    // A good city again, so that the next failure has a provider to release; without this step the
    // last check would pass trivially.
    g.SetCodigoMunicipio(1111111);
    EXPECT_EQ(selecao.versao, TVersaoNFSe::ve202);
    // A second kind of failure: the city exists but names no provider. It has to release the
    // selection just as a missing city does.
    EXPECT_THROW(g.SetCodigoMunicipio(6666666), ERUVeNFSeException);
    EXPECT_FALSE(selecao.provedor.has_value());
}

TEST(TabelaCidades, VersionGoesThroughTheSelectedProvider) {
    ComponenteNFSe comp;
    comp.usarTabela(QString::fromUtf8(kTabela));
    SelecaoRoteirizada selecao;
    // ve202 alone is supported. The fallback ve100 is deliberately absent, which shows that it is
    // applied without being in the list.
    selecao.suportadas = {TVersaoNFSe::ve202};
    TGeralConfNFSe& g = comp.Geral();
    g.SetSelecaoProvedor(&selecao);

    g.SetVersao(TVersaoNFSe::ve203);
    EXPECT_EQ(g.Versao(), TVersaoNFSe::ve203) << "no provider yet: kept as given";
    g.SetCodigoMunicipio(1111111);
    g.SetVersao(TVersaoNFSe::ve203);
    // ve203 is not supported by the selected provider, so both the settings and the provider end
    // up at ve100 and stay in step.
    EXPECT_EQ(g.Versao(), TVersaoNFSe::ve100);
    EXPECT_EQ(selecao.versao, TVersaoNFSe::ve100);
    g.SetVersao(TVersaoNFSe::ve202);
    EXPECT_EQ(g.Versao(), TVersaoNFSe::ve202);
    EXPECT_EQ(selecao.versao, TVersaoNFSe::ve202);
}

// Leituras counts parses for the whole process, so the test compares differences and not absolute
// values.
TEST(TabelaCidades, EqualLinesShareOneParseAndChangedLinesAreReadAgain) {
    // A section of its own so that no earlier test's table is the one found.
    const QString texto = QString::fromUtf8(kTabela) + QStringLiteral("\n[EqualLinesShareOneParse]\nA=1\n");
    ComponenteNFSe a, b;
    a.usarTabela(texto);
    b.usarTabela(texto); // equal lines, not a copy of a's list
    a.Geral().SetCodigoMunicipio(1111111);
    // Taken after the first lookup, which may parse the text; from here on equal lines must cost
    // nothing, even for b, which has not loaded its table yet.
    const int lidas = TabelaCidades::Leituras();
    a.Geral().SetCodigoMunicipio(5555555);
    b.Geral().SetCodigoMunicipio(2222223);
    b.Geral().SetCodigoMunicipio(4444444);
    EXPECT_EQ(TabelaCidades::Leituras(), lidas) << "choosing a city parses no table";
    EXPECT_EQ(a.Geral().xMunicipio(), QStringLiteral("Params Proprios"));
    EXPECT_EQ(b.Geral().xMunicipio(), QStringLiteral("Sem Versao"));

    // Held as a value of its own, so it can be compared after b has moved on to other contents.
    TabelaCidades antiga = a.Geral().PIniParams();
    QString mudado = texto;
    // Changes a single line, the name of city 4444444; "Nome=Betha Sem Versao" does not contain
    // the searched text. One differing line is enough to require a new parse.
    mudado.replace(QStringLiteral("Nome=Sem Versao"), QStringLiteral("Nome=Outro Nome"));
    b.usarTabela(mudado);
    // New lines take effect at the next lookup, which is where the one extra parse happens.
    b.Geral().SetCodigoMunicipio(4444444);
    EXPECT_EQ(TabelaCidades::Leituras(), lidas + 1);
    EXPECT_EQ(b.Geral().xMunicipio(), QStringLiteral("Outro Nome"));
    EXPECT_EQ(antiga.ReadString(QStringLiteral("4444444"), QStringLiteral("Nome")),
              QStringLiteral("Sem Versao"))
        << "a table already taken keeps its contents";
}

// Settings with no owning component accept 9999999 without raising, although the supplied table
// lacks it, and their table stays empty. With a component, code 0 likewise stops before any
// loading or logging.
TEST(TabelaCidades, NoLookupWithoutComponentOrForCodeZero) {
    TConfiguracoesNFSe solta;
    solta.WebServices().Params = QString::fromUtf8(kTabela).split(QLatin1Char('\n'));
    solta.Geral().SetCodigoMunicipio(9999999);
    EXPECT_TRUE(solta.Geral().xMunicipio().isEmpty());
    EXPECT_TRUE(solta.Geral().PIniParams().ReadSections().isEmpty());

    ComponenteNFSe comp;
    comp.Geral().SetCodigoMunicipio(0);
    EXPECT_TRUE(comp.Conf().WebServices().Params.isEmpty()) << "code 0 loads no table";
    EXPECT_TRUE(comp.log.isEmpty());
}

TEST(TabelaCidades, LerIniStopsAtAFailingCode) {
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("talvex.ini");
    // Writes an INI file, reads it into a new component and returns that component, so the checks
    // can see how far the reading got. An error is turned into a log line instead of ending the
    // helper.
    const auto ler = [&](int codigo) {
        {
            TMemIniFile ini(arquivo);
            ini.WriteInteger("NFSe", "CodigoMunicipio", codigo);
            ini.WriteString("NFSe", "CNPJPrefeitura", "46395000000139");
            ini.WriteInteger("NFSe", "LayoutNFSe", int(TLayoutNFSe::lnfsPadraoNacionalv101));
            ini.WriteInteger("NFSe", "APIPropria", 1);
            // The values are held in memory until this call, and the second TMemIniFile below
            // reads them from disk.
            ini.UpdateFile();
        }
        auto comp = std::make_unique<ComponenteNFSe>();
        comp->usarTabela(QString::fromUtf8(kTabela));
        TMemIniFile ini(arquivo);
        try {
            comp->Geral().LerIni(ini);
        } catch (const ERUVeNFSeException& e) {
            comp->log << QStringLiteral("raised: ") + e.Message();
        }
        return comp;
    };

    const auto falhou = ler(9999999);
    EXPECT_TRUE(falhou->log.contains("raised: Código do Município [9999999] não Encontrado."));
    EXPECT_EQ(falhou->Geral().CodigoMunicipio(), 9999999);
    // The failing code ends LerIni at once, so the keys after it are never applied: the CNPJ stays
    // empty and the layout keeps lnfsProvedor although the file stores the national one.
    EXPECT_TRUE(falhou->Geral().CNPJPrefeitura.isEmpty());
    EXPECT_EQ(falhou->Geral().LayoutNFSe, TLayoutNFSe::lnfsProvedor);

    // Keys are read in order: the lookup runs before "LayoutNFSe" is read, and the stored "APIPropria" wins.
    const auto leu = ler(5555555);
    // IPM proves the order of reading. Had the national layout been applied before the lookup, the
    // provider would be PadraoNacional.
    EXPECT_EQ(leu->Geral().Provedor, TnfseProvedor::proIPM);
    EXPECT_EQ(leu->Geral().CNPJPrefeitura, "46395000000139");
    EXPECT_EQ(leu->Geral().LayoutNFSe, TLayoutNFSe::lnfsPadraoNacionalv101);
    // The lookup for 5555555 yields false, as its own Params lack the entry; the stored 1 is
    // applied afterwards.
    EXPECT_TRUE(leu->Geral().APIPropria());
}

TEST(TabelaCidades, AFileTakesThePlaceOfTheBuiltInTable) {
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("RUVeNFSeXServicos.ini");
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Written as windows-1252, where "ã" is one byte. Reading that byte as UTF-8 would spoil
        // the name compared below.
        f.write(QStringEncoder("windows-1252")
                    .encode(QStringLiteral(
                        "[3550308]\r\nNome=São Paulo\r\nUF=SP\r\nProvedor=ISSSaoPaulo\r\nVersao=2.00\r\n")));
    }

    ComponenteNFSe comp;
    comp.Conf().Arquivos().SetIniServicos(arquivo);
    comp.Geral().SetCodigoMunicipio(3550308);
    EXPECT_EQ(comp.Geral().Provedor, TnfseProvedor::proISSSaoPaulo);
    EXPECT_EQ(comp.Geral().Versao(), TVersaoNFSe::ve200);
    EXPECT_EQ(comp.Geral().xMunicipio(), "São Paulo");
    EXPECT_EQ(comp.log, QStringList{"Tabela de cidades NFS-e: arquivo " + QDir::toNativeSeparators(arquivo)});

    // Loaded once: the file gone, the settings keep the table they read.
    QFile::remove(arquivo);
    comp.Geral().SetCodigoMunicipio(3550308);
    EXPECT_EQ(comp.Geral().Provedor, TnfseProvedor::proISSSaoPaulo);
    // Still a single log line, so the second lookup neither reopened the file nor fell back to the
    // built-in table.
    EXPECT_EQ(comp.log.size(), 1);
}

// Plants a table in the current directory under the configured relative name. The city's name
// tells which table was used: "Planted" from the file, "São Paulo" from the built-in one.
TEST(TabelaCidades, ARelativeFileIsNeverTakenFromTheWorkingDirectory) {
    QTemporaryDir dir;
    {
        QFile f(dir.filePath("cidades.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[3550308]\nNome=Planted\nUF=SP\nProvedor=WebISS\n");
    }
    const QString antes = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    ComponenteNFSe comp;
    comp.Conf().Arquivos().SetIniServicos("cidades.ini");
    // Under the national layout the lookup does not depend on the provider that the built-in table
    // gives this city.
    comp.Geral().LayoutNFSe = TLayoutNFSe::lnfsPadraoNacionalv101;
    comp.Geral().SetCodigoMunicipio(3550308);
    // The current directory belongs to the whole process, so it is restored before the checks and
    // before the temporary directory is removed.
    QDir::setCurrent(antes);
    EXPECT_EQ(comp.Geral().xMunicipio(), "São Paulo");
    EXPECT_EQ(comp.log, QStringList{"Tabela de cidades NFS-e: tabela interna RUVeNFSeXServicos"});
}

// Compares the built-in table with the repository's municipality list in both count and content,
// so a missing, extra or renamed city shows up.
TEST(TabelaCidades, BuiltInTableHasEveryCityOfTheList) {
    QMap<QString, QPair<QString, QString>> lista;
    {
        const QMap<int, QString> uf = {{11, "RO"}, {12, "AC"}, {13, "AM"}, {14, "RR"}, {15, "PA"}, {16, "AP"},
                                       {17, "TO"}, {21, "MA"}, {22, "PI"}, {23, "CE"}, {24, "RN"}, {25, "PB"},
                                       {26, "PE"}, {27, "AL"}, {28, "SE"}, {29, "BA"}, {31, "MG"}, {32, "ES"},
                                       {33, "RJ"}, {35, "SP"}, {41, "PR"}, {42, "SC"}, {43, "RS"}, {50, "MS"},
                                       {51, "MT"}, {52, "GO"}, {53, "DF"}};
        QFile f(talvex::test::sourcePath(QStringLiteral("resources/ibge/municipios-brasileiros.csv")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        f.readLine();
        while (!f.atEnd()) {
            // Column 0 is the city code, 1 its name and 5 the number of its state. A state number
            // absent from the map would give an empty abbreviation and fail the comparison further
            // down.
            const QStringList c = QString::fromUtf8(f.readLine()).trimmed().split(QLatin1Char(','));
            ASSERT_GE(c.size(), 6);
            lista.insert(c[0], {c[1], uf.value(c[5].toInt())});
        }
    }
    ASSERT_EQ(lista.size(), 5571);

    ComponenteNFSe comp;
    // An absolute path with no file behind it: the lookup falls back to the built-in table, as the
    // log line confirms.
    comp.Conf().Arquivos().SetIniServicos(QStringLiteral("/nonexistent/RUVeNFSeXServicos.ini"));
    TGeralConfNFSe& g = comp.Geral();
    // A city the sources place with no provider.
    EXPECT_EQ(erroDaConsulta(g, 1100015),
              "CodIBGE/Município: [1100015/Alta Floresta D'Oeste] não está associado a nenhum Provedor.");
    EXPECT_EQ(comp.log, QStringList{"Tabela de cidades NFS-e: tabela interna RUVeNFSeXServicos"});

    const TabelaCidades& t = g.PIniParams();
    QStringList cidades = t.ReadSections();
    // Provider sections have names that are not numbers; toInt gives 0 for them, which leaves only
    // the cities.
    cidades.removeIf([](const QString& s) { return s.toInt() == 0; });
    ASSERT_EQ(cidades.size(), 5571);
    for (auto it = lista.begin(); it != lista.end(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        // Checks the order as well as the presence: Nome and UF have to be the first two keys of
        // each city section.
        EXPECT_EQ(t.ReadSection(it.key()).mid(0, 2), QStringList({"Nome", "UF"}));
        EXPECT_EQ(t.ReadString(it.key(), "Nome"), it.value().first);
        EXPECT_EQ(t.ReadString(it.key(), "UF"), it.value().second);
    }

    g.LayoutNFSe = TLayoutNFSe::lnfsPadraoNacionalv101;
    g.SetCodigoMunicipio(5300108);
    EXPECT_EQ(g.Provedor, TnfseProvedor::proPadraoNacional);
    EXPECT_EQ(g.xMunicipio(), "Brasília");
    EXPECT_EQ(g.xUF(), "DF");
}
