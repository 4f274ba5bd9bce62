// WebFisco: the flat RPS written (login by environment, taker location, instalments, PIS/COFINS, Simples
// Nacional, item slots) and read back; the city's note read; the send, both queries and the cancellation
// against the simulated city, their checks, and the city's "okk" answers.

#include "provedor_municipal_fixture.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/providers/gerenciador_provedores.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_webfisco.h"
#include "fiscal/nfse/tabela_cidades.h"

#include <QRegularExpression>
#include <functional>
#include <initializer_list>
#include <typeinfo>
#include <vector>

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
namespace pvwf = talvex::nfse::providers;

namespace {

// The text of the element `tag` of a flat message; null when it is absent.
QString valorWebFisco(const QString& xml, const char* tag) {
    // The name must be followed by a space, "/>" or ">", so asking for "item1" does not match
    // "item10" and "val" does not match "val1". Attributes are optional, which lets the same
    // helper read the written RPS with its xsi:type and plain messages too. The first match in the
    // text is the one returned.
    const QRegularExpression re(QStringLiteral("<%1(?: [^>]*)?(?:/>|>([^<]*)</%1>)").arg(QLatin1String(tag)));
    const QRegularExpressionMatch m = re.match(xml);
    // A self-closed element has no first capture and also gives a null string. QString compares
    // null and empty as equal, so a comparison with "" passes for an absent element as well; tests
    // that care about presence ask temWebFisco besides.
    return m.hasMatch() ? m.captured(1) : QString();
}

// The blank after the name makes this true just for an element written with an attribute, such as
// <prf xsi:type="xsd:string">. A bare <prf> counts as absent here, although valorWebFisco would
// read it.
bool temWebFisco(const QString& xml, const char* tag) {
    return xml.contains(QStringLiteral("<%1 ").arg(QLatin1String(tag)));
}

// The city's answer: the flat elements under return/item.
std::string respostaWebFisco(const QString& itens) {
    // The items go in as raw markup, not escaped, so a caller can pass several elements or close
    // one and open another within its string.
    return envelopeResposta(QStringLiteral("ns1:Resposta"), QStringLiteral("xmlns:ns1=\"urn:webfisco\""),
                            QStringLiteral("<return><item>") + itens + QStringLiteral("</item></return>"));
}

// A complete note as the city answers it, with the RPS number and the cancellation mark variable.
// The two-argument arg fills both markers in one pass, so %2 standing before %1 in the text does
// not matter. The link is escaped twice on purpose of the reading tests: XML decoding leaves
// "&amp;", and a second decoding must leave "&". The service value is 0 beside a taxable value of
// 1500.00, and TheCitysNoteRead expects the 1500.
QString notaWebFisco(const char* rps, const char* status = "NAO") {
    return QStringLiteral("<okk>OK</okk><nfenumero>901</nfenumero><nfedata>2024-03-05</nfedata>"
                          "<nfehora>10:20:30</nfehora><nfeautenticacao>AB12</nfeautenticacao>"
                          "<nfestatus>%2</nfestatus><nfenumerorps>%1</nfenumerorps>"
                          "<nfelink>https://cidade.teste/nfe?n=901&amp;amp;c=AB12</nfelink>"
                          "<nfevalor>0</nfevalor><nfevaltributavel>1500.00</nfevaltributavel>")
        .arg(QLatin1String(rps), QLatin1String(status));
}

// The note of the golden documents: a taker in Brazil, PIS/COFINS with a situation, the approximate-tax
// percentages, a discount and one instalment.
void completarWebFisco(TNFSe& x) {
    // The time of day is set too, but the RPS carries its emission as a day, so the read-back
    // checks compare dates and not times.
    x.DataEmissao = QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30));
    x.OptanteSimplesNacional = TnfseSimNao::snNao;
    x.Tomador.Endereco.xPais = QStringLiteral("Brasil");
    x.Tomador.Contato.Telefone = QStringLiteral("1433334444");
    x.Tomador.Contato.Email = QStringLiteral("tomadora@cidade.teste");
    TValores& v = x.Servico.Valores;
    v.IssRetido = TnfseSituacaoTributaria::stNormal;
    v.ValorIss = 30;
    v.CSTPis = RUVeNFSeXConversao::TCSTPis::cstPis01;
    // The PIS/COFINS figures agree with each other: 1500 at 0.65% is 9.75 and 1500 at 3% is 45.
    // Change the base, a rate or a value and the others must follow, along with the golden
    // documents and the expectations "1500.00" and 9.75 in the tests.
    v.BaseCalculoPisCofins = 1500;
    v.AliquotaPis = 0.65;
    v.ValorPis = 9.75;
    v.AliquotaCofins = 3;
    v.ValorCofins = 45;
    // TheLayoutsCases sets this back to zero in one case to see the discount elements go empty, so
    // it has to be non-zero here for that case to prove anything.
    v.DescontoIncondicionado = 10;
    v.totTrib.pTotTribFed = 4.5;
    v.totTrib.pTotTribEst = 1.25;
    v.totTrib.pTotTribMun = 2;
    TParcelasCollectionItem& p = *x.CondicaoPagamento.Parcelas.New();
    p.Parcela = QStringLiteral("1");
    p.DataVencimento = QDateTime(QDate(2024, 4, 5), QTime(0, 0));
    p.Valor = 750;
}

// Base of the fixtures for this family of providers: it mounts one provider, fills what the checks
// before sending require, and holds the checks that both layouts share. The layout is chosen by
// overriding montarWebFisco alone, so a shared check must not assume which provider is mounted.
class CidadeWebFisco : public CidadeDoProvedor {
protected:
    // The order counts: the base fixture is set up first, then the provider is mounted, and then
    // the configuration is filled in. GoogleTest calls SetUp on the finished object, so
    // montarWebFisco reaches the derived override here; from a constructor it would not.
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        montarWebFisco();
        // Without a city hall CNPJ the queries stop at error X133. In the written RPS this value
        // appears in production as 46.523.015/0001-35, while homologation writes the zero CNPJ in
        // its place.
        nfse->Configuracoes().Geral().CNPJPrefeitura = QStringLiteral("46523015000135");
        arquivoNota =
            talvex::test::fixturePath(QStringLiteral("nfse/provedores/TRUVeNFSeProviderWebFisco/rps.ini"));
    }
    virtual void montarWebFisco() {
        montar<pvwf::TRUVeNFSeProviderWebFisco>(QStringLiteral("TRUVeNFSeProviderWebFisco"),
                                                QStringLiteral("nfse/ABRASF"));
    }
    // Notes with these numbers of items are refused before anything is sent, the count and the range named.
    void conferirItensRecusados(std::initializer_list<int> contagens, int maximo) {
        // Each count starts from a newly loaded note, so the items added for one count do not
        // carry into the next.
        for (int itens : contagens) {
            TNotaFiscal& n = carregar();
            TItemServicoCollection& lista = n.NFSe().Servico.ItemServico;
            if (itens == 0)
                lista.Clear();
            // Extra items are copies of the first, so the loaded note must have at least one. With
            // one item loaded and 4 wanted, three copies are added; with 0 wanted the list has
            // just been emptied and this loop does not run, so lista[0] is not read on an empty
            // list.
            while (lista.Count() < itens)
                *lista.New() = *lista[0];
            nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meAutomatico, false);
            TNFSeEmiteResponse& r = nfse->WebService().Emite();
            ASSERT_EQ(codigos(r.Erros()), QStringList{"X800"}) << textos(r.Erros());
            // The texts are matched in full words with their numbers: for 4 items in the
            // three-slot layout "tem 4 itens" and "de 1 a 3", for 2 items in layout 1.01 "tem 2
            // itens" and "de 1 a 1".
            EXPECT_TRUE(r.Erros()[0]->Descricao.contains(QStringLiteral("tem %1 itens").arg(itens)));
            EXPECT_TRUE(r.Erros()[0]->Descricao.contains(QStringLiteral("de 1 a %1").arg(maximo)));
        }
        // Compared with zero and not with an earlier count, so a test must call this helper before
        // it sends anything itself.
        EXPECT_EQ(enviadas(), 0u);
    }
    // The folder's golden document, byte for byte, and what it reads back as.
    void conferirDourado() {
        // Both layouts run this with their own fixture. The RPS is compared as text first, then
        // the generated text, not the file, is read into a second note, so a failure in the
        // reading can be told from one in the writing.
        QFile f(arquivo(QStringLiteral("rps_escrito.xml")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        const QString dourado = QString::fromUtf8(f.readAll()).trimmed();
        TNotaFiscal& n = carregar();
        completarWebFisco(n.NFSe());
        // The XML declaration and the blanks at both ends are left out of the comparison; every
        // other character, line breaks inside the document included, has to match the golden file.
        const QString xml = RemoverDeclaracaoXml(n.GerarXML()).trimmed();
        EXPECT_EQ(xml.toStdString(), dourado.toStdString());
        TNotaFiscal* lida = nfse->NotasFiscais().New();
        ASSERT_TRUE(lida->LerXML(xml));
        const TNFSe& y = lida->NFSe();
        EXPECT_EQ(y.tpXML, TtpXML::txmlRPS);
        EXPECT_EQ(y.IdentificacaoRps.Numero, "15");
        EXPECT_EQ(y.DataEmissao.date(), QDate(2024, 3, 5));
        EXPECT_EQ(y.Tomador.RazaoSocial, "Tomadora Teste SA");
        EXPECT_EQ(y.Tomador.Contato.Telefone, "1433334444");
        EXPECT_EQ(y.Servico.Valores.ValorServicos, 1500.0);
        EXPECT_EQ(y.Servico.Valores.ValorPis, 9.75);
        EXPECT_EQ(y.Servico.Valores.CSTPis, RUVeNFSeXConversao::TCSTPis::cstPis01);
        EXPECT_EQ(y.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stNormal);
        EXPECT_EQ(y.OptanteSimplesNacional, TnfseSimNao::snNao);
        ASSERT_EQ(y.Servico.ItemServico.Count(), 1);
        EXPECT_EQ(y.Servico.ItemServico[0]->ItemListaServico, "0107");
        EXPECT_EQ(y.Servico.ItemServico[0]->Descricao, "Suporte mensal");
    }
    // Tests call this before loading the note or generating its XML, because the login and the
    // city hall's CNPJ written in the RPS depend on the environment. SetProvider is run again
    // after the change, so the provider in use is one made under the new setting.
    void producao() {
        nfse->Configuracoes().WebServices().Ambiente = TRUVeTipoAmbiente::taProducao;
        ASSERT_TRUE(nfse->SetProvider());
    }
    QString corpo(const QString& operacao) { return QString::fromStdString(aceita(operacao).body); }
    // Counts every request the simulated city has received in the test, queries included. A test
    // that has already sent something compares it with a count taken beforehand.
    size_t enviadas() const { return sim->requisicoes().size(); }
    // An RPS number of 0 means that no RPS is given and the note number identifies the note. With
    // both present the RPS is the one sent: RPS 15 and note 901 give "ctr" 15 with "tipo" 2.
    TInfCancelamento cancelamento(int rps, const char* numero, const char* motivo = "Erro na emissão") {
        TInfCancelamento c;
        c.NumeroRps = rps;
        c.NumeroNFSe = QString::fromUtf8(numero);
        c.MotCancelamento = QString::fromUtf8(motivo);
        return c;
    }
};

// Inherits the set-up and the shared checks and swaps just the provider, so the golden document
// and the item-count refusal run on layout 1.01 through the same code.
class CidadeWebFisco101 : public CidadeWebFisco {
protected:
    void montarWebFisco() override {
        montar<pvwf::TRUVeNFSeProviderWebFisco101>(QStringLiteral("TRUVeNFSeProviderWebFisco101"),
                                                   QStringLiteral("nfse/ABRASF"));
    }
};

} // namespace

TEST_F(CidadeWebFisco, TheGoldenDocument) {
    conferirDourado();
}

TEST_F(CidadeWebFisco101, TheGoldenDocument) {
    conferirDourado();
}

TEST_F(CidadeWebFisco101, TheConfiguration) {
    const TConfigGeral& g = nfse->Provider()->GetConfigGeral();
    // One service a note here, against three slots in the older layout; this is the limit that
    // TheItemCountRefused passes as its maximum for this fixture.
    EXPECT_FALSE(g.Particularidades.PermiteMaisDeUmServico);
    EXPECT_TRUE(g.Particularidades.AtendeReformaTributaria);
    EXPECT_EQ(g.ModoEnvio, TmodoEnvio::meUnitario);
    EXPECT_TRUE(g.Autenticacao().RequerLogin);
}

// Layout 1.01's own rules, each on the golden document's note.
TEST_F(CidadeWebFisco101, TheLayoutsCases) {
    // "valores" lists elements that must be present with exactly that text, where "" means written
    // but empty. "ausentes" lists elements that must not be written at all. The two differ for the
    // city's layout, so an empty element belongs in the first list and not in the second.
    struct Caso {
        const char* nome;
        std::function<void(TNFSe&)> ajuste;
        std::vector<std::pair<const char*, const char*>> valores;
        std::vector<const char*> ausentes;
    };
    const std::vector<Caso> casos = {
        {"three items: only the first",
         [](TNFSe& x) {
             // Two more items make three. Generating the XML does not refuse them and writes just
             // the first, while Emitir refuses the same note with X800; the limit is enforced on
             // sending, not on writing.
             for (const char* codigo : {"0201", "0302"}) {
                 TItemServicoCollectionItem& i = *x.Servico.ItemServico.New();
                 i.ItemListaServico = QLatin1String(codigo);
                 i.ValorUnitario = 1;
             }
         },
         {{"item1", "0107"}, {"val1", "1500.00"}, {"txt", "Suporte mensal"}},
         {"item2", "val2", "aliq2"}},
        {"instalments: none written", [](TNFSe&) {}, {{"fone", "1433334444"}}, {"f1n", "f1v", "fon", "val"}},
        {"Simples Nacional: the percentages zero",
         [](TNFSe& x) { x.OptanteSimplesNacional = TnfseSimNao::snSim; },
         {{"impfederal", "0.00"}, {"impestadual", "0.00"}, {"impmunicipal", "0.00"}, {"ssusr", "SIM"}},
         {"iteser1", "ssrecbr"}},
        {"outside it: the note's percentages and the PIS/COFINS base",
         [](TNFSe&) {},
         {{"impfederal", "4.50"}, {"impmunicipal", "2.00"}, {"bpis", "1500.00"}, {"bcofins", "1500.00"}},
         {}},
        {"a blank service city: loc 0000; the taker's city by code",
         [](TNFSe& x) { x.Servico.CodigoMunicipio = QStringLiteral(" "); },
         {{"loc", "0000"}, {"cid", "3505302"}, {"est", "SP"}},
         {}},
        {"the service city as it is, even the issuer's",
         [](TNFSe& x) { x.Servico.MunicipioIncidencia = 3505302; },
         {{"loc", "3505302"}},
         {}},
        {"a link code 9 and an MDIC flag 2 or more: empty",
         [](TNFSe& x) {
             // Both are values for which the layout has nothing to write: the link's converter
             // code 9 and an MDIC flag above 1 come out as empty elements instead of as the
             // numbers themselves.
             x.Servico.comExt.vincPrest = TvincPrest::vpDesconhecido;
             x.Servico.comExt.mdic = 2;
         },
         {{"infocomextvinculo", ""},
          {"compartdpsmdic", ""},
          {"infocomextmecprest", ""},
          {"vincopemovtempbens", ""}},
         {}},
        {"foreign trade set: the converters' codes",
         [](TNFSe& x) {
             // The enumerations are written through their converters, so the expected codes are
             // the layout's: "2" for the mode, "1" for the link and "02", with its leading zero,
             // for the mechanism. The currency goes as the plain number 220 and the amount with
             // two decimals, 300.00.
             TComExterior& c = x.Servico.comExt;
             c.mdPrestacao = TmdPrestacao::mpConsumoBrasil;
             c.vincPrest = TvincPrest::vpControlada;
             c.tpMoeda = 220;
             c.vServMoeda = 300;
             c.mecAFComexP = TmecAFComexP::mapsACC;
             c.mdic = 1;
         },
         {{"infocomextmodoprest", "2"},
          {"infocomextvinculo", "1"},
          {"infocomextmoeda_codigo", "220"},
          {"infocomextvlrmoeda", "300.00"},
          {"infocomextmecprest", "02"},
          {"compartdpsmdic", "1"}},
         {}},
        {"no building option: option and CIB empty even with a CIB",
         [](TNFSe& x) { x.ConstrucaoCivil.Cib = 1234; },
         {{"infobrasopcao", ""}, {"ccib", ""}, {"infoatividadeeventoopcao", ""}},
         {}},
        {"a building option: the CIB in eight digits",
         [](TNFSe& x) {
             // The building option is what lets the CIB out. With option 1 the CIB 1234 is padded
             // to "00001234"; the case before sets the same CIB without an option and expects both
             // elements empty.
             x.ConstrucaoCivil.infobrasopcao = 1;
             x.ConstrucaoCivil.Cib = 1234;
         },
         {{"infobrasopcao", "1"}, {"ccib", "00001234"}},
         {}},
        {"no withheld ISS nor discount set: empty",
         [](TNFSe& x) { x.Servico.Valores.DescontoIncondicionado = 0; },
         {{"issret", ""}, {"desci", ""}, {"desco", ""}, {"iss", "30.00"}, {"issrec", "30.00"}},
         {}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TNotaFiscal& n = carregar();
        completarWebFisco(n.NFSe());
        // The adjustment runs after completarWebFisco, so it overrides the common values; in the
        // other order its zero discount, for example, would be set back to 10. The note is loaded
        // again for each case, so no adjustment reaches the next one.
        k.ajuste(n.NFSe());
        const QString xml = n.GerarXML();
        for (const auto& [tag, valor] : k.valores) {
            // Presence is checked apart from the value, since an absent element would also compare
            // equal to an expected "".
            EXPECT_TRUE(temWebFisco(xml, tag)) << tag;
            EXPECT_EQ(valorWebFisco(xml, tag), QString::fromUtf8(valor)) << tag;
        }
        for (const char* tag : k.ausentes)
            EXPECT_FALSE(temWebFisco(xml, tag)) << tag;
    }
}

// One service item a note: none or two are refused before anything is sent, the count named.
TEST_F(CidadeWebFisco101, TheItemCountRefused) {
    // The note grown to two items is what separates this from the older layout, which has slots
    // for it.
    conferirItensRecusados({0, 2}, 1);
}

TEST_F(CidadeWebFisco, TheConfiguration) {
    const TConfigGeral& g = nfse->Provider()->GetConfigGeral();
    // TheSend passes meAutomatico to Emitir and finds the request at the operation GerarNFSe, in
    // line with this unit mode and with the batch services being off below.
    EXPECT_EQ(g.ModoEnvio, TmodoEnvio::meUnitario);
    EXPECT_FALSE(g.UseCertificateHTTP);
    EXPECT_TRUE(g.Autenticacao().RequerLogin);
    const auto& s = g.ServicosDisponibilizados();
    EXPECT_TRUE(s.EnviarUnitario && s.ConsultarNfse && s.ConsultarRps && s.CancelarNfse);
    EXPECT_FALSE(s.EnviarLoteSincrono || s.EnviarLoteAssincrono || s.ConsultarLote);
}

// The login goes in production only; homologation's city hall is the zero CNPJ.
TEST_F(CidadeWebFisco, TheLoginByEnvironment) {
    QString xml = carregar().GerarXML();
    EXPECT_TRUE(xml.contains(QStringLiteral("<EnvNfe")));
    // The fixture has a user and a password configured, yet neither element is written in
    // homologation, not even empty.
    EXPECT_FALSE(temWebFisco(xml, "usuario") || temWebFisco(xml, "pass")) << xml.toStdString();
    EXPECT_EQ(valorWebFisco(xml, "prf"), "00.000.000/0000-00");
    EXPECT_EQ(valorWebFisco(xml, "usr"), "12.345.678/0001-95");
    EXPECT_TRUE(xml.contains(QStringLiteral("<prf xsi:type=\"xsd:string\">")));
    producao();
    // The XML has to be generated again, from a note loaded after the change of environment; the
    // text above was made under homologation.
    xml = carregar().GerarXML();
    EXPECT_EQ(valorWebFisco(xml, "usuario"), "usuario");
    EXPECT_EQ(valorWebFisco(xml, "prf"), "46.523.015/0001-35");
    // The login comes ahead of the city hall's CNPJ. indexOf gives -1 for an absent element, which
    // would also pass this comparison, but the two value checks just above already fail in that
    // case.
    EXPECT_LT(xml.indexOf(QStringLiteral("<usuario ")), xml.indexOf(QStringLiteral("<prf ")));
}

TEST_F(CidadeWebFisco, TheTakersLocation) {
    // The first two fields are what goes into the taker and the rest is what must be written.
    // "cidade" says whether the taker's state is expected, which holds for the taker in Brazil
    // alone.
    struct Caso {
        const char* pais;
        const char* nif;
        const char* local;
        const char* cnpjcpfnif;
        const char* nifinf;
        const char* siglaPais;
        bool cidade;
    };
    // The country decides the whole group. An empty one is not taken for Brazil but written
    // NAOINFORMADO, with no document. "bRaZiL" shows that case and the English spelling are
    // accepted, and the taker's CNPJ is used. Abroad, the NIF takes its place, trimmed from "
    // 123-45 " to "123-45". The two-letter "US" is written as the country code, while the name
    // "Argentina" leaves that element empty.
    for (const Caso& k : {Caso{"", "", "NAOINFORMADO", "", "", "", false},
                          Caso{"bRaZiL", "", "BR", "98.765.432/0001-98", "", "", true},
                          Caso{"US", " 123-45 ", "EXTERIOR", "123-45", "1", "US", false},
                          Caso{"Argentina", "", "EXTERIOR", "", "0", "", false}}) {
        TNotaFiscal& n = carregar();
        n.NFSe().Tomador.Endereco.xPais = QString::fromUtf8(k.pais);
        n.NFSe().Tomador.IdentificacaoTomador.Nif = QString::fromUtf8(k.nif);
        const QString xml = n.GerarXML();
        SCOPED_TRACE(k.pais);
        EXPECT_EQ(valorWebFisco(xml, "localestab"), k.local);
        EXPECT_EQ(valorWebFisco(xml, "cnpjcpfnif"), k.cnpjcpfnif);
        EXPECT_EQ(valorWebFisco(xml, "nifinf"), k.nifinf);
        EXPECT_EQ(valorWebFisco(xml, "pais"), k.siglaPais);
        EXPECT_EQ(valorWebFisco(xml, "est"), k.cidade ? "SP" : "");
        // The reason for having no NIF is written exactly when "nifinf" is "0", that is, for the
        // taker abroad without one; in the other three cases it stays empty.
        EXPECT_EQ(valorWebFisco(xml, "nifmotivo").isEmpty(), QLatin1String(k.nifinf) != QLatin1String("0"));
    }
}

TEST_F(CidadeWebFisco, TheSlotsAndTheirValues) {
    TNotaFiscal& n = carregar();
    TNFSe& x = n.NFSe();
    // The second instalment is worth zero on purpose: its value element must come out empty and
    // not as "0.00".
    for (const auto& [numero, valor] : {std::pair{"1", 500.0}, {"2", 0.0}}) {
        TParcelasCollectionItem& p = *x.CondicaoPagamento.Parcelas.New();
        p.Parcela = QLatin1String(numero);
        p.DataVencimento = QDateTime(QDate(2024, 4, 5), QTime(0, 0));
        p.Valor = valor;
    }
    x.Servico.Valores.AliquotaIr = 1.5;
    x.OptanteSimplesNacional = TnfseSimNao::snNao;
    QString xml = n.GerarXML();
    EXPECT_EQ(valorWebFisco(xml, "f1n"), "1");
    EXPECT_EQ(valorWebFisco(xml, "f1d"), "05/04/2024");
    EXPECT_EQ(valorWebFisco(xml, "f1v"), "500.00");
    EXPECT_EQ(valorWebFisco(xml, "f2v"), "");
    // Slots with no instalment are still written: with two instalments given, the third and the
    // twelfth have their elements. Layout 1.01 differs, as it writes none of them.
    EXPECT_TRUE(temWebFisco(xml, "f3n") && temWebFisco(xml, "f12v"));
    EXPECT_EQ(valorWebFisco(xml, "item1"), "0107");
    EXPECT_EQ(valorWebFisco(xml, "item2"), "");
    // An unused item slot is not empty throughout: its code is "" but its rate is "0.00". Above
    // it, the first slot holds the note's one item.
    EXPECT_EQ(valorWebFisco(xml, "aliq2"), "0.00");
    // Rate and amount are written independently: the rate of 1.5 gives "1.50", while the income
    // tax amount, which is not set, stays empty.
    EXPECT_EQ(valorWebFisco(xml, "airrf"), "1.50");
    EXPECT_EQ(valorWebFisco(xml, "irrf"), "");
    // No CST: "00" and the six PIS/COFINS elements empty; not under Simples Nacional.
    EXPECT_EQ(valorWebFisco(xml, "sittribpiscofins"), "00");
    EXPECT_EQ(valorWebFisco(xml, "apis"), "");
    EXPECT_EQ(valorWebFisco(xml, "impfederal"), "0.00");
    EXPECT_EQ(valorWebFisco(xml, "ssusr"), "NAO");
    EXPECT_EQ(valorWebFisco(xml, "sslimite"), "NAO");
    // The same note is now switched to Simples Nacional and written again. The approximate federal
    // tax goes from "0.00" to empty, and gross revenue and start of activity appear. Layout 1.01
    // does the reverse with the percentage, writing "0.00" under Simples Nacional and leaving
    // "ssrecbr" out.
    x.OptanteSimplesNacional = TnfseSimNao::snSim;
    x.Prestador.ValorReceitaBruta = 80000;
    x.Prestador.DataInicioAtividade = QDateTime(QDate(2020, 1, 2), QTime(0, 0));
    xml = n.GerarXML();
    EXPECT_EQ(valorWebFisco(xml, "impfederal"), "");
    EXPECT_EQ(valorWebFisco(xml, "ssusr"), "SIM");
    EXPECT_EQ(valorWebFisco(xml, "ssrecbr"), "80000.00");
    EXPECT_EQ(valorWebFisco(xml, "ssdtini"), "02/01/2020");
}

// What was written reads back as the RPS it is (its root, not a word in it).
TEST_F(CidadeWebFisco, TheRpsReadBack) {
    TNotaFiscal& n = carregar();
    // The golden check reads back a note without withholding, so this one uses the other code and
    // both are covered between the two tests.
    n.NFSe().Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
    const QString xml = n.GerarXML();
    TNotaFiscal* lida = nfse->NotasFiscais().New();
    ASSERT_TRUE(lida->LerXML(xml));
    const TNFSe& x = lida->NFSe();
    EXPECT_EQ(x.tpXML, TtpXML::txmlRPS);
    EXPECT_EQ(x.IdentificacaoRps.Numero, "15");
    EXPECT_EQ(x.Tomador.RazaoSocial, "Tomadora Teste SA");
    EXPECT_EQ(x.Servico.Valores.ValorServicos, 1500.0);
    EXPECT_EQ(x.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stRetencao);
    ASSERT_EQ(x.Servico.ItemServico.Count(), 1);
    EXPECT_EQ(x.Servico.ItemServico[0]->ItemListaServico, "0107");
    EXPECT_EQ(x.Servico.ItemServico[0]->Descricao, n.NFSe().Servico.ItemServico[0]->Descricao);
    EXPECT_EQ(x.DataEmissao.date(), n.NFSe().DataEmissao.date());
}

// The foreign-trade codes are read as written; a code that is no whole number stops the reading naming its
// element instead of becoming zero.
TEST_F(CidadeWebFisco, TheForeignTradeCodesReadStrictly) {
    TNotaFiscal& n = carregar();
    TComExterior& ce = n.NFSe().Servico.comExt;
    ce.mdPrestacao = TmdPrestacao(2);
    ce.tpMoeda = 220;
    const QString xml = n.GerarXML();
    // Guards the replacements below. If the element were written in another form, they would
    // change nothing, the valid text would be read and each bad code would be reported as
    // accepted.
    ASSERT_TRUE(xml.contains(QStringLiteral(">220</infocomextmoeda_codigo>"))) << xml.toStdString();
    TNotaFiscal* lida = nfse->NotasFiscais().New();
    ASSERT_TRUE(lida->LerXML(xml));
    EXPECT_EQ(lida->NFSe().Servico.comExt.tpMoeda, 220);
    EXPECT_EQ(int(lida->NFSe().Servico.comExt.mdPrestacao), 2);
    // The first has the letter O in place of the zero, then come a sign and a fraction; each would
    // turn into some number under a lenient conversion.
    for (const char* ruim : {"22O", "-1", "2.5"}) {
        QString torto = xml;
        torto.replace(QStringLiteral(">220</infocomextmoeda_codigo>"),
                      QStringLiteral(">%1</infocomextmoeda_codigo>").arg(QString::fromLatin1(ruim)));
        TNotaFiscal* outra = nfse->NotasFiscais().New();
        // Reading must throw. ADD_FAILURE marks the test without leaving the loop, so the
        // remaining codes are still tried, and the catch then requires the element's name in the
        // message.
        try {
            outra->LerXML(torto);
            ADD_FAILURE() << ruim << " was read";
        } catch (const std::exception& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("infocomextmoeda_codigo")))
                << e.what();
        }
    }
}

// The RPS's own forms read back: its days dd/mm/yyyy, the approximate taxes the sum of their three parts, the
// state abroad over the taker's only when given; a day of another form stops the reading naming its element.
TEST_F(CidadeWebFisco, TheRpsDaysTaxPartsAndStateAbroadRead) {
    // Wraps the elements in the RPS root and reads them into a new note of the component's list.
    // It returns a reference to that note, not a copy, so the result depends on the note staying
    // in the list. The elements carry no attributes here, so the reading must not depend on
    // xsi:type.
    const auto ler = [this](const QString& corpo) -> const TNFSe& {
        TNotaFiscal* lida = nfse->NotasFiscais().New();
        EXPECT_TRUE(lida->LerXML(QStringLiteral("<EnvNfe><ctr>7</ctr>%1</EnvNfe>").arg(corpo)));
        return lida->NFSe();
    };
    const TNFSe& x = ler(QStringLiteral(
        "<dataemissao>05/03/2024</dataemissao><ssdtini>02/01/2020</ssdtini><est>SP</est><epr>BA</epr>"
        "<impfederal>4.50</impfederal><impestadual>1.25</impestadual><impmunicipal>2.00</impmunicipal>"
        "<ccib>00001234</ccib><infoatividadeeventodatainicial>10/03/2024</infoatividadeeventodatainicial>"));
    // 05/03/2024 is the fifth of March; a day and month swapped by the reader would show up here
    // as the third of May. The event's end is not in the text and must stay an invalid date, not
    // become a default one.
    EXPECT_EQ(x.DataEmissao.date(), QDate(2024, 3, 5));
    EXPECT_EQ(x.Prestador.DataInicioAtividade.date(), QDate(2020, 1, 2));
    EXPECT_EQ(x.Servico.Evento.dtIni.date(), QDate(2024, 3, 10));
    EXPECT_FALSE(x.Servico.Evento.dtFim.isValid());
    // "est" gives SP and "epr" gives BA, and the latter wins. In the second text "epr" is there
    // but empty, and SP is kept.
    EXPECT_EQ(x.Tomador.Endereco.UF, "BA");
    // 4.50 + 1.25 + 2.00 is 7.75, compared as an exact decimal. When just one part is given, as in
    // the second text, the total is that part, 1.25.
    EXPECT_EQ(x.Servico.Valores.totalAproxTrib, DecimalExato(7.75));
    EXPECT_EQ(x.ConstrucaoCivil.Cib, 1234);
    const TNFSe& y = ler(QStringLiteral("<est>SP</est><epr></epr><impestadual>1.25</impestadual>"));
    EXPECT_EQ(y.Tomador.Endereco.UF, "SP");
    EXPECT_EQ(y.Servico.Valores.totalAproxTrib, DecimalExato(1.25));
    for (const char* ruim : {"<dataemissao>2024-03-05</dataemissao>", "<impmunicipal>dois</impmunicipal>",
                             "<ccib>12A4</ccib>"}) {
        TNotaFiscal* outra = nfse->NotasFiscais().New();
        // Takes the element's name out of the sample itself: "<ccib>12A4</ccib>" is cut at the
        // first ">" to "<ccib", and dropping the first character leaves "ccib".
        const QString elemento = QString::fromLatin1(ruim).section(u'>', 0, 0).mid(1);
        try {
            outra->LerXML(QStringLiteral("<EnvNfe><ctr>7</ctr>%1</EnvNfe>").arg(QLatin1String(ruim)));
            ADD_FAILURE() << ruim << " was read";
        } catch (const std::exception& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(elemento)) << e.what();
        }
    }
}

TEST_F(CidadeWebFisco, TheCitysNoteRead) {
    TNotaFiscal* lida = nfse->NotasFiscais().New();
    // The root here is "item" and not "EnvNfe", and the text must be recognised as the city's
    // note. The mark is given in lower case, "sim", and still means cancelled.
    ASSERT_TRUE(
        lida->LerXML(QStringLiteral("<item>") + notaWebFisco("15", "sim") +
                     QStringLiteral("<nfenumfatura1>1</nfenumfatura1><nfevalfatura1>10.00</nfevalfatura1>"
                                    "<nfenumfatura2>2</nfenumfatura2><nfenumfatura3></nfenumfatura3>"
                                    "<nfenumfatura4>4</nfenumfatura4></item>")));
    const TNFSe& x = lida->NFSe();
    EXPECT_EQ(x.tpXML, TtpXML::txmlNFSe);
    EXPECT_EQ(x.Numero, "901");
    EXPECT_EQ(x.DataEmissao, QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30)));
    EXPECT_EQ(x.SituacaoNfse, TStatusNFSe::snCancelado);
    EXPECT_EQ(x.Servico.Valores.ValorServicos, 1500.0);
    EXPECT_EQ(x.Link, "https://cidade.teste/nfe?n=901&c=AB12");
    // Four instalment numbers are offered and two are read: the second counts though it has no
    // value, the empty third ends the list, and the fourth after it is not reached.
    EXPECT_EQ(x.CondicaoPagamento.Parcelas.Count(), 2);
}

// The city's note's emission takes its time from "nfehora": a time that cannot be read is an alert and the
// day at midnight, never a silent midnight; the note is kept.
TEST_F(CidadeWebFisco, TheCitysNoteTimeBesideItsDate) {
    // Seconds may be left out, and an empty time is midnight without an alert, since nothing
    // unreadable was received. "10h20" also ends at midnight, but with the alert.
    const struct {
        const char* hora;
        QTime lida;
        bool alerta;
    } casos[] = {{"10:20:30", QTime(10, 20, 30), false},
                 {"10:20", QTime(10, 20), false},
                 {"", QTime(0, 0), false},
                 {"10h20", QTime(0, 0), true}};
    for (const auto& k : casos) {
        TNotaFiscal* lida = nfse->NotasFiscais().New();
        const QString nota =
            notaWebFisco("15").replace(QStringLiteral("<nfehora>10:20:30</nfehora>"),
                                       QStringLiteral("<nfehora>%1</nfehora>").arg(QLatin1String(k.hora)));
        // Unlike an RPS with a bad date, which stops the reading, a note from the city must be
        // read through whatever its time says. The alert has to name "nfehora", so that the
        // midnight can be told from a real one.
        ASSERT_NO_THROW(lida->LerXML(QStringLiteral("<item>") + nota + QStringLiteral("</item>"))) << k.hora;
        EXPECT_EQ(lida->NFSe().DataEmissao, QDateTime(QDate(2024, 3, 5), k.lida)) << k.hora;
        EXPECT_EQ(lida->Alertas().contains(QStringLiteral("nfehora")), k.alerta)
            << lida->Alertas().toStdString();
    }
}

// The withholding and the Simples option of an RPS read back by their two codes only (another refused naming
// its element); the note's cancellation mark likewise, in either case, another an alert with the note kept.
TEST_F(CidadeWebFisco, TheCodesAreReadStrictly) {
    const QString xml = carregar().GerarXML();
    for (const char* elemento : {"impret", "ssusr"}) {
        SCOPED_TRACE(elemento);
        // Captures the opening tag with its attributes and matches the text up to the next "<".
        // The replacement puts the tag back and swaps the text for TALVEZ, so the code is the one
        // thing wrong in an otherwise valid RPS.
        const QRegularExpression valor(QStringLiteral("(<%1[^>]*>)[^<]*<").arg(QLatin1String(elemento)));
        ASSERT_TRUE(xml.contains(valor)) << xml.toStdString();
        try {
            // The replacement works on a copy because QString changes in place; the second element
            // has to start again from the text as generated.
            nfse->NotasFiscais().New()->LerXML(QString(xml).replace(valor, QStringLiteral("\\1TALVEZ<")));
            ADD_FAILURE() << "código desconhecido lido";
        } catch (const std::exception& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String(elemento))) << e.what();
        }
    }
    // "Sim" in mixed case cancels the note. "X" is neither code: the situation stays normal,
    // number 901 is still read and the alert quotes the value found.
    for (const auto& [status, situacao, alerta] :
         {std::tuple{"NAO", TStatusNFSe::snNormal, false}, std::tuple{"Sim", TStatusNFSe::snCancelado, false},
          std::tuple{"X", TStatusNFSe::snNormal, true}}) {
        TNotaFiscal* lida = nfse->NotasFiscais().New();
        ASSERT_NO_THROW(
            lida->LerXML(QStringLiteral("<item>") + notaWebFisco("15", status) + QStringLiteral("</item>")));
        EXPECT_EQ(lida->NFSe().Numero, "901");
        EXPECT_EQ(lida->NFSe().SituacaoNfse, situacao) << status;
        EXPECT_EQ(lida->Alertas().contains(QStringLiteral("nfestatus: 'X'")), alerta)
            << lida->Alertas().toStdString();
    }
}

// Zero items and more than the three slots are refused before anything is sent.
TEST_F(CidadeWebFisco, TheItemCountRefused) {
    conferirItensRecusados({0, 4}, 3);
}

// The send: the RPS itself as the body under the city's base and homologation path (the route checks the
// action); "OK" is success, any other "okk" one error each, and what is kept of the request is masked.
TEST_F(CidadeWebFisco, TheSend) {
    // The second text closes its own element and opens another, so the answer holds two "okk"
    // elements, "Usuario invalido" and "RPS repetido", and two errors are expected.
    for (const auto& [okk, erros] : {std::pair{"OK", 0}, {"Usuario invalido</okk><okk>RPS repetido", 2}}) {
        carregar();
        responderCom(QStringLiteral("GerarNFSe"),
                     respostaWebFisco(QStringLiteral("<okk>%1</okk>").arg(QString::fromUtf8(okk))));
        nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meAutomatico, false);
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        EXPECT_EQ(r.Erros().Count(), erros) << textos(r.Erros());
        EXPECT_EQ(r.Sucesso, erros == 0);
        const QString enviado = corpo(QStringLiteral("GerarNFSe"));
        EXPECT_TRUE(enviado.contains(QStringLiteral("<EnvNfe"))) << enviado.toStdString();
        EXPECT_FALSE(temWebFisco(enviado, "usuario"));
    }
    // Reads the response left by the last pass of the loop, so the case with two messages has to
    // stay last. The index 1 shows that the errors keep the order of the city's answer.
    EXPECT_EQ(nfse->WebService().Emite().Erros()[1]->Descricao, "RPS repetido");
}

// In production the RPS carries the login: the text sent holds the password, the envelope kept masks it.
TEST_F(CidadeWebFisco, TheSendWithTheLogin) {
    // Has to come before the note is loaded and sent, or the RPS would go without the login.
    producao();
    carregar();
    const QString senha = nfse->Configuracoes().Geral().Emitente.WSSenha;
    // An empty password would spoil the checks below, since every string contains the empty one
    // and the mask could not be verified.
    ASSERT_FALSE(senha.isEmpty());
    nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meAutomatico, false);
    TNFSeEmiteResponse& r = nfse->WebService().Emite();
    ASSERT_FALSE(sim->requisicoes().empty());
    const auto q = sim->requisicoes().back();
    // The action is the system's base followed by the page and the operation. No answer is
    // prepared for this send, because the test looks at the request and at the envelope kept, not
    // at the outcome.
    EXPECT_EQ(q.soapAction, "https://webfisco.cidade.teste/issqn/wservice/wsnfeenvia.php/EnvNfe");
    const QString enviado = QString::fromStdString(q.body);
    EXPECT_EQ(valorWebFisco(enviado, "usuario"), "usuario") << q.body;
    // valorWebFisco returns the text as it stands in the XML, without decoding it, so the expected
    // password has to be escaped as well. For a password without special characters the two forms
    // are the same.
    EXPECT_EQ(valorWebFisco(enviado, "pass"), senha.toHtmlEscaped());
    EXPECT_EQ(valorWebFisco(enviado, "prf"), "46.523.015/0001-35");
    EXPECT_TRUE(r.EnvelopeEnvio.contains(QStringLiteral("<EnvNfe"))) << r.EnvelopeEnvio.toStdString();
    EXPECT_FALSE(r.EnvelopeEnvio.contains(senha)) << r.EnvelopeEnvio.toStdString();
    // The escaped form is looked for too: with a character such as "&" in the password, the check
    // above would pass while the envelope still showed it in its XML form.
    EXPECT_FALSE(r.EnvelopeEnvio.contains(senha.toHtmlEscaped()));
}

TEST_F(CidadeWebFisco, TheQueries) {
    nfse->ConsultarNFSePorRps(QString(), QString(), QString());
    EXPECT_EQ(codigos(nfse->WebService().ConsultaNFSeporRps().Erros()), QStringList{"X102"});
    nfse->ConsultarNFSePorNumero(QString());
    EXPECT_EQ(codigos(nfse->WebService().ConsultaNFSe().Erros()), QStringList{"X108"});
    // The login checked trimmed, in order.
    TEmitenteConfNFSe& e = nfse->Configuracoes().Geral().Emitente;
    // Kept aside and restored before the next check, because a blank user would stop the following
    // query with X119 before it reached the city hall's CNPJ and its X133.
    const QString usuario = e.WSUser;
    e.WSUser = QStringLiteral("   ");
    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QString(), QString());
    EXPECT_EQ(codigos(nfse->WebService().ConsultaNFSeporRps().Erros()), QStringList{"X119"});
    e.WSUser = usuario;
    nfse->Configuracoes().Geral().CNPJPrefeitura.clear();
    nfse->ConsultarNFSePorNumero(QStringLiteral("901"));
    EXPECT_EQ(codigos(nfse->WebService().ConsultaNFSe().Erros()), QStringList{"X133"});
    nfse->Configuracoes().Geral().CNPJPrefeitura = QStringLiteral("46523015000135");
    // Covers all four refusals above together, so it has to stay ahead of the first query that
    // really goes out.
    EXPECT_EQ(enviadas(), 0u);

    // The note loaded is RPS 15, the one asked for. The answer must fill the response and this
    // note as well, which is checked by its number turning into 901.
    TNotaFiscal& n = carregar();
    responderCom(QStringLiteral("ConsultarNFSe"), respostaWebFisco(notaWebFisco("15", "Sim")));
    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QString(), QString());
    TNFSeConsultaNFSeporRpsResponse& r = nfse->WebService().ConsultaNFSeporRps();
    EXPECT_EQ(codigos(r.Erros()), QStringList()) << textos(r.Erros());
    EXPECT_EQ(r.NumeroNota, "901");
    EXPECT_EQ(r.Data, QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30)));
    EXPECT_EQ(r.DescSituacao, "NFSe Cancelada");
    EXPECT_EQ(r.Link, "https://cidade.teste/nfe?n=901&c=AB12");
    EXPECT_EQ(n.NFSe().Numero, "901");
    const QString pedido = corpo(QStringLiteral("ConsultarNFSe"));
    EXPECT_TRUE(
        pedido.contains(QStringLiteral("<ConsultaNfe><usuario xsi:type=\"xsd:string\">usuario</usuario>")))
        << pedido.toStdString();
    // "tipo" tells the city what "ctr" holds: 2 for an RPS number, as here, and 1 for a note
    // number, as in the query of 901 further down.
    EXPECT_TRUE(
        pedido.contains(QStringLiteral("<ctr xsi:type=\"xsd:string\">15</ctr><tipo xsi:type=\"xsd:string\">2"
                                       "</tipo></ConsultaNfe>")));

    responderCom(QStringLiteral("ConsultarNFSe"), respostaWebFisco(notaWebFisco("15")));
    nfse->ConsultarNFSePorNumero(QStringLiteral("901"));
    TNFSeConsultaNFSeResponse& c = nfse->WebService().ConsultaNFSe();
    EXPECT_EQ(codigos(c.Erros()), QStringList()) << textos(c.Erros());
    EXPECT_EQ(c.Metodo, TMetodo::tmConsultarNFSe);
    EXPECT_TRUE(corpo(QStringLiteral("ConsultarNFSe"))
                    .contains(QStringLiteral(
                        "<ctr xsi:type=\"xsd:string\">901</ctr><tipo xsi:type=\"xsd:string\">1")));
}

// Bad answers: each a clear error and nothing stored.
TEST_F(CidadeWebFisco, TheBadAnswers) {
    // Loaded once for all the answers, so the checks at the end of each pass also show that no
    // earlier bad answer left a number or an XML in it.
    TNotaFiscal& n = carregar();
    struct Caso {
        std::string corpo;
        const char* codigo;
        const char* texto; // in the error's text
    };
    // Similar failures are told apart. An envelope with an empty item is X201, while no body at
    // all is X999, both with "XML vazio". A web page and an envelope cut at 300 characters are
    // both connection errors. The city's own message has no code and keeps its text. A sound note
    // about RPS 16 is refused with X204, as RPS 15 was asked for.
    for (const Caso& k :
         {Caso{respostaWebFisco(QString()), "X201", "XML vazio"},
          Caso{"<html><body>Erro 502</body></html>", "X999", "Erro de Conexão"},
          Caso{respostaWebFisco(QStringLiteral("<okk>Nota nao encontrada</okk>")), "", "Nota nao encontrada"},
          Caso{respostaWebFisco(notaWebFisco("16")), "X204", "sobre o RPS 16, não sobre o RPS 15 pedido"},
          Caso{respostaWebFisco(notaWebFisco("15")).substr(0, 300), "X999", "Erro de Conexão"},
          Caso{"", "X999", "XML vazio"}}) {
        SCOPED_TRACE(k.corpo.substr(0, 60));
        responderCom(QStringLiteral("ConsultarNFSe"), k.corpo);
        nfse->ConsultarNFSePorRps(QStringLiteral("15"), QString(), QString());
        TNFSeConsultaNFSeporRpsResponse& r = nfse->WebService().ConsultaNFSeporRps();
        EXPECT_EQ(codigos(r.Erros()), QStringList{QString::fromUtf8(k.codigo)}) << textos(r.Erros());
        EXPECT_NE(textos(r.Erros()).find(k.texto), std::string::npos) << textos(r.Erros());
        EXPECT_FALSE(r.Sucesso);
        EXPECT_EQ(r.NumeroNota, QString());
        EXPECT_EQ(n.NFSe().Numero, QString());
        EXPECT_EQ(n.XmlNfse(), QString());
    }
}

TEST_F(CidadeWebFisco, TheCancellation) {
    struct Caso {
        int rps;
        const char* numero;
        const char* motivo;
        const char* codigo;
    };
    // Neither an RPS nor a note number gives X134; a note number without a reason gives X110.
    for (const Caso& k : {Caso{0, "", "Erro", "X134"}, Caso{0, "901", "", "X110"}}) {
        TInfCancelamento c = cancelamento(k.rps, k.numero, k.motivo);
        nfse->CancelarNFSe(c);
        EXPECT_EQ(codigos(nfse->WebService().CancelaNFSe().Erros()), QStringList{k.codigo});
    }
    // No cancellation went out (the component's own follow-up query of the note may).
    for (const auto& q : sim->requisicoes())
        EXPECT_NE(q.operacao, QStringLiteral("Cancelar"));
    // "okk" is the city's answer and "ctr" the start of what the request must contain after its
    // opening tag; for the first two cases it runs on into "tipo", so that the kind of number is
    // checked along with it.
    struct Resposta {
        int rps;
        const char* okk;
        bool sucesso;
        const char* ctr;
    };
    // Here the answer to a success is not "OK" but the address of the cancellation, with or
    // without its scheme. "NÃO" and an empty text are both refusals. The first case gives RPS 15
    // and note 901, and the request must go by the RPS.
    for (const Resposta& k :
         {Resposta{15, "www.cidade.teste/canc?n=901&amp;amp;x=1", true,
                   "15</ctr><tipo "
                   "xsi:type=\"xsd:string\">2"},
          Resposta{0, "https://cidade.teste/c", true, "901</ctr><tipo xsi:type=\"xsd:string\">1"},
          Resposta{0, "NÃO", false, "901"}, Resposta{0, "", false, "901"}}) {
        responderCom(QStringLiteral("Cancelar"),
                     respostaWebFisco(QStringLiteral("<okk>%1</okk>").arg(QString::fromUtf8(k.okk))));
        TInfCancelamento c = cancelamento(k.rps, "901");
        nfse->CancelarNFSe(c);
        TNFSeCancelaNFSeResponse& r = nfse->WebService().CancelaNFSe();
        SCOPED_TRACE(k.okk);
        EXPECT_EQ(r.Sucesso, k.sucesso) << textos(r.Erros());
        EXPECT_EQ(r.RetCancelamento().Sucesso, k.sucesso ? "SIM" : "NÃO");
        EXPECT_EQ(r.RetCancelamento().Link.isEmpty(), !k.sucesso);
        // The first address arrives escaped twice, so a single decoding would leave "&amp;" in the
        // link and fail here.
        EXPECT_FALSE(r.RetCancelamento().Link.contains(QStringLiteral("&amp;")));
        if (!k.sucesso)
            EXPECT_NE(textos(r.Erros()).find(*k.okk ? k.okk : "não confirmou o cancelamento"),
                      std::string::npos)
                << textos(r.Erros());
        EXPECT_TRUE(
            corpo(QStringLiteral("Cancelar"))
                .contains(QStringLiteral("<ctr xsi:type=\"xsd:string\">") + QString::fromUtf8(k.ctr)));
    }
}

// The services table's "*" is no address: the missing-address message, nothing sent.
TEST_F(CidadeWebFisco, TheStarAddressRefused) {
    TConfiguracoesNFSe& c = nfse->Configuracoes();
    // The line goes right below the city's section header, so that it belongs to that city
    // whatever follows. SetProvider is then run again with the changed table.
    c.WebServices().Params.insert(c.WebServices().Params.indexOf(QStringLiteral("[9999999]")) + 1,
                                  QStringLiteral("HomConsultarNFSe=*"));
    ASSERT_TRUE(nfse->SetProvider());
    const size_t antes = enviadas();
    // The refusal may come as an error in the response or as an exception; both are accepted as
    // long as the message is there, and the request count is checked after either.
    try {
        nfse->ConsultarNFSePorNumero(QStringLiteral("901"));
        TNFSeConsultaNFSeResponse& r = nfse->WebService().ConsultaNFSe();
        EXPECT_NE(textos(r.Erros()).find("Não informado a URL de Homologação"), std::string::npos)
            << textos(r.Erros());
    } catch (const std::exception& e) {
        EXPECT_TRUE(
            QString::fromUtf8(e.what()).contains(QStringLiteral("Não informado a URL de Homologação")))
            << e.what();
    }
    EXPECT_EQ(enviadas(), antes);
}

// The shipped table: each system's cities without an address or action base (none is published), each making
// its own system's provider of the city's layout, and each showing the missing-address message until the
// installation's table gives one.
TEST(WebFiscoTabelaCidades, TheCitiesOfEachSystem) {
    const TabelaCidades& t = TabelaCidadesDoPrograma();
    // The classes are held by reference because type_info cannot be copied; the objects typeid
    // refers to last until the program ends. typeid(void) fills the place of the 1.01 class for
    // systems without 1.01 cities, where it is not compared.
    struct Caso {
        const char* provedor;
        QStringList cidades;
        const std::type_info& classe;
        QStringList cidades101;
        const std::type_info& classe101;
    };
    for (const Caso& k :
         {Caso{"WebFisco",
               {"3505302", "3520004", "3527603"},
               typeid(pvwf::TRUVeNFSeProviderWebFisco),
               {},
               typeid(void)},
          Caso{"Facundo", {"3552551"}, typeid(pvwf::TRUVeNFSeProviderFacundo), {}, typeid(void)},
          Caso{"FGMaiss", {"3133402"}, typeid(pvwf::TRUVeNFSeProviderFGMaiss), {}, typeid(void)},
          Caso{"PriMax",
               {"3514007", "3524105", "3551504"},
               typeid(pvwf::TRUVeNFSeProviderPriMax),
               {"3306008", "3513108"},
               typeid(pvwf::TRUVeNFSeProviderPriMax101)},
          Caso{"Sam",
               {"3503604", "3507753", "3508108", "3514700", "3525805", "3540507"},
               typeid(pvwf::TRUVeNFSeProviderSam),
               {},
               typeid(void)}}) {
        SCOPED_TRACE(k.provedor);
        QStringList cidades;
        // City sections are named by their code. toInt gives 0 for a name that is not a number,
        // which leaves out the sections of the systems themselves.
        for (const QString& s : t.ReadSections())
            if (s.toInt() != 0 && t.ReadString(s, QStringLiteral("Provedor")) == QLatin1String(k.provedor))
                cidades << s;
        QStringList esperadas = k.cidades + k.cidades101;
        // The expected codes are joined from two lists and need sorting: for PriMax, 3306008 of
        // layout 1.01 comes before 3514007. The table's own order is not sorted here, so its
        // sections must come in ascending order. A city added to one of these systems has to be
        // added to the lists above too.
        esperadas.sort();
        EXPECT_EQ(cidades, esperadas);
        for (const QString& s : cidades) {
            SCOPED_TRACE(s.toStdString());
            const bool v101 = k.cidades101.contains(s);
            EXPECT_EQ(t.ReadString(s, QStringLiteral("Versao")), v101 ? "1.01" : "");
            EXPECT_EQ(t.ReadString(s, QStringLiteral("ProRecepcionar")), "");
            EXPECT_EQ(t.ReadString(s, QStringLiteral("ProSoapAction")), "");
            TRUVeNFSeX c;
            c.Configuracoes().Geral().SetCodigoMunicipio(s.toInt());
            const auto p = TRUVeNFSeXProviderManager::GetProvider(c);
            ASSERT_TRUE(p);
            // Through a reference to the base, typeid gives the class of the object itself, so a
            // provider of another system or layout fails even where it derives from the expected
            // one.
            const IRUVeNFSeXProvider& q = *p;
            EXPECT_TRUE(typeid(q) == (v101 ? k.classe101 : k.classe));
        }
    }
    // A city without an address: the missing-address message, nothing sent.
    TRUVeNFSeX c;
    TConfiguracoesNFSe& conf = c.Configuracoes();
    // One of the PriMax cities of layout 1.01, without an address in the table. A new component is
    // used, so nothing set for the cities above applies to it.
    conf.Geral().SetCodigoMunicipio(3306008);
    TEmitenteConfNFSe& e = conf.Geral().Emitente;
    // The login and the city hall's CNPJ are filled in so that the query gets past those checks;
    // otherwise their errors could come in place of the one about the address.
    e.CNPJ = QStringLiteral("12345678000195");
    e.WSUser = QStringLiteral("usuario");
    e.WSSenha = QStringLiteral("senha");
    conf.Geral().CNPJPrefeitura = QStringLiteral("46523015000135");
    // The factory has to be in place before SetProvider, which needs it to make the provider.
    c.SetFabricaProvider(&TRUVeNFSeXProviderManager::GetProvider);
    ASSERT_TRUE(c.SetProvider());
    std::string texto;
    try {
        c.ConsultarNFSePorNumero(QStringLiteral("901"));
        const TNFSeEventoCollection& erros = c.WebService().ConsultaNFSe().Erros();
        // Whether the refusal is listed or thrown, its text ends up in the same string, and one
        // check serves for both.
        for (int i = 0; i < erros.Count(); ++i)
            texto += erros[i]->Descricao.toStdString() + '\n';
    } catch (const std::exception& x) {
        texto = x.what();
    }
    EXPECT_NE(texto.find("Não informado a URL de"), std::string::npos) << texto;
}

// Each system and layout version has its class; any other version has none.
TEST(WebFiscoGerenciador, TheClassOfEachSystemAndVersion) {
    for (const char* sistema : {"WebFisco", "Facundo", "FGMaiss", "PriMax", "Sam"}) {
        for (const char* versao : {"", "1.00", "1.01", "1.02", "2.01"}) {
            SCOPED_TRACE(std::string(sistema) + " " + versao);
            TRUVeNFSeX c;
            // The smallest table that gives the city a system. For the empty version the "Versao"
            // line is left out entirely, so that case is a table that does not state a version,
            // not one stating an empty one.
            c.Configuracoes().WebServices().Params =
                QStringLiteral("[9999999]\nNome=Cidade Teste\nUF=SP\nProvedor=%1\n%2")
                    .arg(QLatin1String(sistema),
                         *versao ? QStringLiteral("Versao=") + QLatin1String(versao) : QString())
                    .split(QLatin1Char('\n'));
            c.Configuracoes().Geral().SetCodigoMunicipio(9999999);
            const auto p = TRUVeNFSeXProviderManager::GetProvider(c);
            const QByteArray v(versao);
            // No version and "1.00" give the older layout and "1.01" the newer. "1.02" and "2.01"
            // must give no provider instead of falling back to a near one.
            ASSERT_EQ(bool(p), v.isEmpty() || v == "1.00" || v == "1.01");
            if (!p)
                continue;
            const IRUVeNFSeXProvider& q = *p;
            const std::string nome = typeid(q).name();
            // The text of type_info's name depends on the compiler, so the class name is looked
            // for inside it and not compared whole. PriMax's 1.01 class passes too, as its name
            // starts the same way.
            EXPECT_NE(nome.find(std::string("TRUVeNFSeProvider") + sistema), std::string::npos) << nome;
            // The 1.01 classes of all five systems must derive from WebFisco's 1.01 class and the
            // older ones must not; both kinds derive from the WebFisco base, which the last check
            // confirms.
            EXPECT_EQ(dynamic_cast<pvwf::TRUVeNFSeProviderWebFisco101*>(p.get()) != nullptr, v == "1.01")
                << nome;
            EXPECT_NE(dynamic_cast<pvwf::TRUVeNFSeProviderWebFisco*>(p.get()), nullptr);
        }
    }
}

// The action base of each system and environment: a system's own section, or (PriMax) the city's key before
// it; an empty one refused naming the key to fill, before anything is sent.
TEST_F(CidadeWebFisco, TheActionBaseOfEachSystem) {
    struct Caso {
        const char* sistema;
        bool producao;
        const char* cidade; // the city's key for the environment
        const char* secao;  // the system's
        const char* base;   // "": refused
        const char* chave;  // named in the refusal
    };
    const char* kCidade = "https://cidade.teste/issqn/wservice/";
    const char* kSecao = "https://sistema.teste/issqn/wservice/";
    // The second case sets the rule for a system without a city key: Sam is refused when its
    // section is empty even though the city has a base. PriMax takes the city's base when both are
    // given and the section's when the city has none, and its refusal names both places.
    for (const Caso& k :
         {Caso{"Sam", true, kCidade, kSecao, kSecao, ""},
          Caso{"Sam", false, kCidade, "", "", "HomSoapAction da seção [Sam]"},
          Caso{"WebFisco", false, "", kSecao, kSecao, ""},
          Caso{"FGMaiss", true, "", "", "", "ProSoapAction da seção [FGMaiss]"},
          Caso{"PriMax", true, kCidade, kSecao, kCidade, ""}, Caso{"PriMax", false, "", kSecao, kSecao, ""},
          Caso{"PriMax", false, "", "", "", "HomSoapAction da cidade ou da seção [PriMax]"}}) {
        SCOPED_TRACE(std::string(k.sistema) + (k.producao ? " produção" : " homologação"));
        const QString chave = k.producao ? QStringLiteral("ProSoapAction") : QStringLiteral("HomSoapAction");
        // Both addresses are filled in with the simulated city's, so a refusal can come from the
        // action base alone and not from the address.
        QStringList tabela{QStringLiteral("[9999999]"),
                           QStringLiteral("Nome=Cidade Teste"),
                           QStringLiteral("UF=SP"),
                           QStringLiteral("Provedor=") + QLatin1String(k.sistema),
                           QStringLiteral("ProRecepcionar=") + sim->url(kBase, false),
                           QStringLiteral("HomRecepcionar=") + sim->url(kBase, false)};
        // An empty entry leaves the key out of the table. The city's key has to be added before
        // the system's header that follows, since a line belongs to the last section opened above
        // it.
        if (*k.cidade)
            tabela << chave + QLatin1Char('=') + QLatin1String(k.cidade);
        tabela << QStringLiteral("[%1]").arg(QLatin1String(k.sistema));
        if (*k.secao)
            tabela << chave + QLatin1Char('=') + QLatin1String(k.secao);
        TConfiguracoesNFSe& c = nfse->Configuracoes();
        c.WebServices().Params = tabela;
        c.WebServices().Ambiente =
            k.producao ? TRUVeTipoAmbiente::taProducao : TRUVeTipoAmbiente::taHomologacao;
        // The code is set again after the table is replaced, so the city's data comes from the new
        // lines, and the provider is made after that. The check of the system's name below stops
        // the case if the old table were still in use.
        c.Geral().SetCodigoMunicipio(9999999);
        ASSERT_TRUE(nfse->SetProvider());
        ASSERT_EQ(c.Geral().xProvedor(), QLatin1String(k.sistema));
        // For an accepted base the function's result is enough; the rest of the loop is for the
        // refusals.
        if (*k.base) {
            EXPECT_EQ(BaseAcaoWebFisco(c), QLatin1String(k.base));
            continue;
        }
        try {
            BaseAcaoWebFisco(c);
            ADD_FAILURE() << "base vazia aceita";
        } catch (const std::exception& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(k.chave))) << e.what();
        }
        // Through an operation: the refusal as its error, nothing sent.
        const size_t antes = enviadas();
        // Called directly, the function throws; through the query the same refusal must come back
        // in the response's errors, still naming the key to fill.
        nfse->ConsultarNFSePorNumero(QStringLiteral("901"));
        EXPECT_NE(textos(nfse->WebService().ConsultaNFSe().Erros()).find(k.chave), std::string::npos)
            << textos(nfse->WebService().ConsultaNFSe().Erros());
        EXPECT_EQ(enviadas(), antes);
    }
}

// Every system's calls go to its own action base (the route of each fixture checks it).
TEST_F(CidadeWebFisco, EachSystemsActionBase) {
    TConfiguracoesNFSe& c = nfse->Configuracoes();
    // A copy of the table as mounted for WebFisco. Each pass starts from it, because after one
    // replacement there would be no "Provedor=WebFisco" left for the next system to replace.
    const QStringList original = c.WebServices().Params;
    for (const char* provedor : {"Facundo", "FGMaiss", "PriMax", "Sam"}) {
        SCOPED_TRACE(provedor);
        const QString base = QStringLiteral("https://%1.cidade.teste/issqn/wservice/")
                                 .arg(QString::fromLatin1(provedor).toLower());
        QStringList params = original;
        // Three things change together: the city's system, the name of the system's section and
        // the base inside it. With one left behind, the provider would not find its base under its
        // own name.
        params.replaceInStrings(QStringLiteral("Provedor=WebFisco"),
                                QStringLiteral("Provedor=") + QLatin1String(provedor));
        params.replaceInStrings(QStringLiteral("[WebFisco]"),
                                QStringLiteral("[%1]").arg(QLatin1String(provedor)));
        params.replaceInStrings(QStringLiteral("https://webfisco.cidade.teste/issqn/wservice/"), base);
        c.WebServices().Params = params;
        c.Geral().SetCodigoMunicipio(9999999);
        ASSERT_TRUE(nfse->SetProvider());
        ASSERT_EQ(c.Geral().xProvedor(), QLatin1String(provedor));
        nfse->ConsultarNFSePorNumero(QStringLiteral("901"));
        // Needed before back(), which is undefined on an empty list.
        ASSERT_FALSE(sim->requisicoes().empty());
        EXPECT_EQ(sim->requisicoes().back().soapAction,
                  (base + QStringLiteral("wsnfeconsultaxml.php/ConsultaNfe")).toStdString());
    }
}
