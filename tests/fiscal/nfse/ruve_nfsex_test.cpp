/*
 * Checks how the component picks its provider and what it does with the choice. A row of the
 * manager turns provider, version and own-API flag into a class name, a factory registered under
 * that name makes the object, and writing a city code or calling SetProvedor sets this chain
 * going. Rows and factories therefore have to be in place before the city code is written. They
 * live in state shared by the whole process, which the fixture clears around its tests. The
 * remaining tests cover the parameter text, the names of a note's files and the masking of
 * secrets.
 */
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/providers/gerenciador_provedores.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "provedor_roteirizado.h"

#include "qstring_print.h"

#include <gtest/gtest.h>

using namespace RUVeNFSeXConversao;
using talvex::nfse::TNFSe;
using talvex::nfse::TRUVeNFSeXConfigParams;
using talvex::nfse::providers::RegraProvedor;
using talvex::nfse::teste::ProvedorRoteirizado;

// The example provider library's table (tests/fiscal/nfse/provedor_exemplo).
std::span<const talvex::nfse::providers::FuncaoRegistro> registrosExemplo();

namespace {

// One section per city code, each for a different outcome: 1111111 has a provider and a version,
// 2222222 has an empty provider and makes the lookup throw, and 3333333 names a provider that gets
// a row only in the tests that add one. Its APIPropria entry has no value, yet it still turns the
// own-API flag on.
const char* const kCidadesComponente = R"([1111111]
Nome=Cidade WebISS
UF=SP
Provedor=WebISS
Versao=2.02

[2222222]
Nome=Sem Provedor
UF=BA
Provedor=

[3333333]
Nome=Cidade IPM
UF=SC
Provedor=IPM
Versao=2.01
Params=APIPropria:
)";

// The manager's state is process-wide: every test that adds rows leaves none behind.
class Gerenciador : public ::testing::Test {
protected:
    void SetUp() override { TRUVeNFSeXProviderManager::LimparAdicionados(); }
    void TearDown() override { TRUVeNFSeXProviderManager::LimparAdicionados(); }

    // A scripted provider under a class name of its own; the last one made stays reachable.
    void registrar(const QString& classe, TLayout layout = TLayout::loABRASF) {
        // The factory keeps a pointer to the fixture, so it must not run once the test object is
        // gone. The class name and layout are copied into it and stay valid after this call
        // returns.
        TRUVeNFSeXProviderManager::Registrar(classe, [this, classe, layout](TRUVeNFSeX&) {
            auto p = std::make_shared<ProvedorRoteirizado>(classe);
            p->geral.Layout = layout;
            // A version outside these two is refused: the tests below write 1.01 and read back
            // 1.00.
            p->suportadas = {TVersaoNFSe::ve202, TVersaoNFSe::ve203};
            // This shares ownership with the component, so a test that checks whether the provider
            // was released has to reset this pointer first.
            ultimo = p;
            return p;
        });
    }
    std::unique_ptr<TRUVeNFSeX> componente() {
        auto c = std::make_unique<TRUVeNFSeX>(&TRUVeNFSeXProviderManager::GetProvider);
        // The table goes in as one list entry per line, so the component finds the test cities
        // here and not in its built-in table.
        c->Configuracoes().WebServices().Params =
            QString::fromUtf8(kCidadesComponente).split(QLatin1Char('\n'));
        return c;
    }
    std::shared_ptr<ProvedorRoteirizado> ultimo;
};

} // namespace

TEST(ConfigParams, ParsesTheCityTableParameterText) {
    TRUVeNFSeXConfigParams p;
    // Entries are separated by a bar, a name from its value by a colon, and the items of a value
    // by commas. The outer spaces check trimming: Abc is found although the text starts with two
    // blanks.
    p.SetAsString(
        QStringLiteral("  Abc:1|ServicosPadraoNacional:ConsultarNFSeRPS,ObterDANFSE|Url:http://x|Solto  "));
    EXPECT_TRUE(p.TemParametro(QStringLiteral(" abc ")));
    EXPECT_EQ(p.ValorParametro(QStringLiteral("Abc")), QStringLiteral("1"));
    EXPECT_TRUE(p.ParamTemValor(QStringLiteral("ServicosPadraoNacional"), QStringLiteral("obterdanfse")));
    // Asking for an empty value matches no item, even though the parameter exists and has a list.
    EXPECT_FALSE(p.ParamTemValor(QStringLiteral("ServicosPadraoNacional"), QString()));
    // The name ends at the first colon; the value keeps its own (an address's "://").
    EXPECT_EQ(p.ValorParametro(QStringLiteral("Url")), QStringLiteral("http://x"));
    // An entry without a colon is no parameter.
    EXPECT_FALSE(p.TemParametro(QStringLiteral("Solto")));

    // Reading back its own text must add nothing, so a repeated name does not become a second
    // line.
    const int antes = p.Linhas().size();
    p.SetAsString(p.AsString());
    EXPECT_EQ(p.Linhas().size(), antes);
    // A name followed by a colon and nothing else counts as a parameter, unlike Solto above. Abc
    // is still there afterwards, because SetAsString adds to what is held and does not replace it.
    p.SetAsString(QStringLiteral("Dividir100:"));
    EXPECT_TRUE(p.TemParametro(QStringLiteral("Dividir100")));
    EXPECT_TRUE(p.TemParametro(QStringLiteral("Abc")));
}

TEST_F(Gerenciador, ChoosesTheClassByProviderVersionAndOwnApi) {
    // An empty optional fits whatever value is asked for, so rows can overlap: 2.04 with the own
    // API fits the first and the third row, and the first is expected. The general row comes last
    // and is the answer only where neither narrower row fits, as for 2.04 without the own API.
    TRUVeNFSeXProviderManager::AdicionarRegra({TnfseProvedor::proIPM, std::nullopt, true, "IPMProprio"});
    TRUVeNFSeXProviderManager::AdicionarRegra({TnfseProvedor::proIPM, TVersaoNFSe::ve101, false, "IPM101"});
    TRUVeNFSeXProviderManager::AdicionarRegra({TnfseProvedor::proIPM, std::nullopt, std::nullopt, "IPM"});
    struct Caso {
        TVersaoNFSe versao;
        bool api;
        const char* classe;
    };
    for (const Caso& c :
         {Caso{TVersaoNFSe::ve204, true, "IPMProprio"}, Caso{TVersaoNFSe::ve101, false, "IPM101"},
          Caso{TVersaoNFSe::ve204, false, "IPM"}, Caso{TVersaoNFSe::ve101, true, "IPMProprio"}})
        EXPECT_EQ(TRUVeNFSeXProviderManager::NomeClasse(TnfseProvedor::proIPM, c.versao, c.api),
                  QString::fromLatin1(c.classe));
    // A provider without a row gives an empty name, not an error.
    EXPECT_TRUE(
        TRUVeNFSeXProviderManager::NomeClasse(TnfseProvedor::proNenhum, TVersaoNFSe::ve100, false).isEmpty());
}

TEST_F(Gerenciador, CityLookupSelectsTheProviderAndCopiesItsFlags) {
    TRUVeNFSeXProviderManager::AdicionarRegra(
        {TnfseProvedor::proWebISS, std::nullopt, std::nullopt, "WebISS"});
    registrar(QStringLiteral("WebISS"), TLayout::loProprio);
    auto c = componente();
    // Set before the city code, since the provider is expected to carry this flag once the lookup
    // has made it.
    c->Configuracoes().Arquivos().SetTabServicosExt(true);
    // The factory runs inside the lookup: set the flags the scripted provider will carry through the hook.
    TRUVeNFSeXProviderManager::Registrar(QStringLiteral("WebISS"), [this](TRUVeNFSeX&) {
        // Registering the same class name again replaces the earlier factory, so the provider made
        // below is this one, which supports 2.02 only.
        auto p = std::make_shared<ProvedorRoteirizado>(QStringLiteral("WebISS"));
        p->geral.Layout = TLayout::loProprio;
        p->suportadas = {TVersaoNFSe::ve202};
        p->geral.Autenticacao().RequerLogin = true;
        p->geral.ServicosDisponibilizados().TestarEnvio = true;
        p->geral.ServicosDisponibilizados().EnviarLoteAssincrono = true;
        p->geral.Particularidades.AtendeReformaTributaria = true;
        ultimo = p;
        return p;
    });

    // This write runs the whole lookup: section 1111111 gives WebISS and 2.02, the row gives the
    // class name, and the factory above is called.
    c->Configuracoes().Geral().SetCodigoMunicipio(1111111);

    ASSERT_TRUE(c->Provider());
    EXPECT_EQ(c->Provider().get(), ultimo.get());
    // A reference to the live configuration, so the checks after SetVersao see the changed version
    // without fetching it again.
    const TGeralConfNFSe& g = c->Configuracoes().Geral();
    EXPECT_EQ(g.Provedor, TnfseProvedor::proWebISS);
    EXPECT_EQ(g.Versao(), TVersaoNFSe::ve202);
    EXPECT_EQ(g.Layout(), TLayout::loProprio);
    EXPECT_TRUE(g.Autenticacao().RequerLogin);
    // Flags the provider left unset must arrive as false; this one and CancelarNfse show that the
    // copy does not switch on a whole group.
    EXPECT_FALSE(g.Autenticacao().RequerCertificado);
    EXPECT_TRUE(g.ServicosDisponibilizados().TestarEnvio);
    EXPECT_TRUE(g.ServicosDisponibilizados().EnviarLoteAssincrono);
    EXPECT_FALSE(g.ServicosDisponibilizados().CancelarNfse);
    EXPECT_TRUE(g.Particularidades.AtendeReformaTributaria);
    EXPECT_TRUE(ultimo->geral.TabServicosExt);

    // A version the provider refuses becomes 1.00, and the provider is told.
    c->Configuracoes().Geral().SetVersao(TVersaoNFSe::ve204);
    EXPECT_EQ(g.Versao(), TVersaoNFSe::ve100);
    ASSERT_FALSE(ultimo->versoesAlteradas.isEmpty());
    EXPECT_EQ(ultimo->versoesAlteradas.last(), TVersaoNFSe::ve100);
}

TEST_F(Gerenciador, FailedLookupOrNoRowLeavesNoProvider) {
    TRUVeNFSeXProviderManager::AdicionarRegra(
        {TnfseProvedor::proWebISS, std::nullopt, std::nullopt, "WebISS"});
    registrar(QStringLiteral("WebISS"));
    auto c = componente();
    TGeralConfNFSe& g = c->Configuracoes().Geral();
    g.SetCodigoMunicipio(1111111);
    ASSERT_TRUE(c->Provider());
    // Only a weak pointer is kept and the fixture's own is dropped, which leaves the component as
    // the owner. If the pointer has expired after the failed lookup, the old provider was really
    // released and not just hidden.
    std::weak_ptr<ProvedorRoteirizado> anterior = ultimo;
    ultimo.reset();

    EXPECT_THROW(g.SetCodigoMunicipio(2222222), ERUVeNFSeException);
    EXPECT_FALSE(c->Provider());
    EXPECT_TRUE(anterior.expired());

    // A city whose provider no row serves: looked up, nothing selected, nothing raised.
    g.SetCodigoMunicipio(3333333);
    EXPECT_FALSE(c->Provider());
    // The city's parameters are read even when no provider comes out of the lookup.
    EXPECT_TRUE(g.APIPropria());
}

TEST_F(Gerenciador, RowNamingAnUnregisteredClassGivesNoProviderAndSaysWhich) {
    // The row is there but no factory is registered under its class name, so the choice succeeds
    // and the creation cannot.
    TRUVeNFSeXProviderManager::AdicionarRegra(
        {TnfseProvedor::proWebISS, std::nullopt, std::nullopt, "Fantasma"});
    auto c = componente();
    QStringList log;
    c->OnGerarLog = [&log](const QString& l, bool&) { log << l; };
    // Unlike a city with an empty provider, this case does not throw. The log is where it shows,
    // with one line naming the class and one naming the provider.
    EXPECT_NO_THROW(c->Configuracoes().Geral().SetCodigoMunicipio(1111111));
    EXPECT_FALSE(c->Provider());
    EXPECT_TRUE(log.filter(QStringLiteral("Fantasma")).size() == 1)
        << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(log.filter(QStringLiteral("proWebISS")).size() == 1);
}

TEST_F(Gerenciador, SetProvedorAndStatus) {
    TRUVeNFSeXProviderManager::AdicionarRegra({TnfseProvedor::proBetha, std::nullopt, std::nullopt, "Betha"});
    registrar(QStringLiteral("Betha"));
    auto c = componente();
    int mudancas = 0;
    c->OnStatusChange = [&] { ++mudancas; };
    EXPECT_EQ(c->Status(), TStatusRUVeNFSe::stNFSeIdle);
    c->SetStatus(TStatusRUVeNFSe::stNFSeEmail);
    // Writing the status it already has raises no event, so three calls give two changes.
    c->SetStatus(TStatusRUVeNFSe::stNFSeEmail);
    c->SetStatus(TStatusRUVeNFSe::stNFSeIdle);
    EXPECT_EQ(mudancas, 2);

    EXPECT_FALSE(c->Provider());
    c->SetProvedor(TnfseProvedor::proBetha, TVersaoNFSe::ve203);
    ASSERT_TRUE(c->Provider());
    // No provider judged the version yet when it was written.
    EXPECT_EQ(c->Configuracoes().Geral().Versao(), TVersaoNFSe::ve203);
    // Now a provider is present when the version is written. It supports 2.02 and 2.03, so 1.01
    // falls back to 1.00.
    c->SetProvedor(TnfseProvedor::proBetha, TVersaoNFSe::ve101);
    EXPECT_EQ(c->Configuracoes().Geral().Versao(), TVersaoNFSe::ve100);
    EXPECT_EQ(c->GetNomeModeloDFe(), QStringLiteral("NFSe"));
}

TEST_F(Gerenciador, LerCidadesLoadsTheTableOnce) {
    auto c = componente();
    c->LerCidades();
    EXPECT_EQ(c->Cidades().ReadString(QStringLiteral("3333333"), QStringLiteral("Provedor")),
              QStringLiteral("IPM"));
    // Without a table of its own the component reads the built-in one.
    TRUVeNFSeX outro;
    outro.LerCidades();
    EXPECT_EQ(outro.Cidades().ReadString(QStringLiteral("3550308"), QStringLiteral("UF")),
              QStringLiteral("SP"));
}

TEST(RUVeNFSeX, GetNumIDNamesTheNotesFiles) {
    TRUVeNFSeX c;
    EXPECT_THROW(c.GetNumID(nullptr), ERUVeNFSeException);

    TNFSe n;
    n.IdentificacaoRps.Numero = QStringLiteral("123");
    n.IdentificacaoRps.Serie = QStringLiteral("A");
    // Without a note number the name is built from the RPS: number 123 and series A give 123A.
    // Once the note has its own number, that number and SeriePrestacao take over.
    EXPECT_EQ(c.GetNumID(&n), QStringLiteral("123A"));
    n.Numero = QStringLiteral("77");
    n.SeriePrestacao = QStringLiteral("S");
    EXPECT_EQ(c.GetNumID(&n), QStringLiteral("77S"));

    c.Configuracoes().Arquivos().NomeLongoNFSe = true;
    n.DataEmissao = QDateTime(QDate(2026, 3, 9), QTime(10, 0));
    // The punctuation must not reach the file name: the 18 characters here give 14 digits in the
    // long name.
    n.Prestador.IdentificacaoPrestador.CpfCnpj = QStringLiteral("12.345.678/0001-95");
    // State 35 (the default), 2603, the digits of the CNPJ, model 56, the number in 15 digits.
    EXPECT_EQ(c.GetNumID(&n), QStringLiteral("35260312345678000195") + QStringLiteral("56") +
                                  QStringLiteral("000000000000077"));

    // Once the national system returned its ID, the ID's digits name the files.
    n.infNFSe.nNFSe = QStringLiteral("77");
    n.infNFSe.ID = QStringLiteral("NFS35503082212345678000195000000000007726031234567890");
    EXPECT_EQ(c.GetNumID(&n), QStringLiteral("35503082212345678000195000000000007726031234567890"));
    // The number in nNFSe stays set, so this shows that the ID alone decides. Without it the name
    // is built again and starts with state 35 and year 26, while the ID starts with 3550.
    n.infNFSe.ID.clear();
    EXPECT_EQ(c.GetNumID(&n).left(4), QStringLiteral("3526"));
}

TEST(RUVeNFSeX, TextoSeguroMasksTheIssuersSecrets) {
    TRUVeNFSeX c;
    c.Configuracoes().Geral().Emitente.WSSenha = QStringLiteral("segredo1");
    // In XML this value appears with its angle brackets escaped, so a search for the plain text
    // alone would miss it and leave the key readable.
    c.Configuracoes().Geral().Emitente.WSChaveAcesso = QStringLiteral("chave<2>");
    const QString t = c.TextoSeguro(QStringLiteral("<senha>segredo1</senha><chave>chave&lt;2&gt;</chave>"));
    EXPECT_FALSE(t.contains(QStringLiteral("segredo1"))) << qPrintable(t);
    EXPECT_FALSE(t.contains(QStringLiteral("chave&lt;2"))) << qPrintable(t);
}

// The provider's file sits in a static library and nothing names its function but the table: it still
// registers, so a static link keeps every provider that the table lists.
TEST_F(Gerenciador, ARegistrationInAProvidersOwnFileSurvivesStaticLinking) {
    // Each entry of the table is a function that registers its own provider; the class name
    // checked next is not given here.
    for (talvex::nfse::providers::FuncaoRegistro f : registrosExemplo())
        TRUVeNFSeXProviderManager::Registrar(f);
    EXPECT_TRUE(TRUVeNFSeXProviderManager::ClasseRegistrada(QStringLiteral("TProvedorExemplo")));
    TRUVeNFSeXProviderManager::AdicionarRegra(
        {TnfseProvedor::proWebISS, std::nullopt, std::nullopt, "TProvedorExemplo"});
    auto c = componente();
    c->Configuracoes().Geral().SetCodigoMunicipio(1111111);
    ASSERT_TRUE(c->Provider());
    EXPECT_EQ(c->Configuracoes().Geral().Layout(), TLayout::loProprio);
}
