// SisPMJP, Sudoeste (2.02 and 3.02), SiapNet and Tecnos, each in the simulated city of its fixture folder:
// the answers its city gives as it wraps them, hand-made bad answers, what each writes and reads differently
// from the family, and the code tables and readers of their own.

#include "provedor_municipal_fixture.h"

#include "fiscal/nfse/providers/abrasf2/nfse_provider_siapnet.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_sispmjp.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_sudoeste.h"
#include "fiscal/nfse/tabela_cidades.h"
#include "platform/xml/xml_util.h"

#include <QCoreApplication>

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace talvex::nfse::providers;
using namespace RUVeNFSeXConversao;

namespace {

// Keys the lookup in perfil() and the switches in embrulharLeitor() and provedor(). The two
// Sudoeste versions are separate values because each mounts a class of its own, though their
// answers are wrapped alike. A new value needs a row in kPerfisLeitor, or perfil() throws, and a
// case in both switches: without one the envelope goes out with an empty body.
enum class SistemaLeitor { SisPMJP, Sudoeste202, Sudoeste302, SiapNet };

// One system's row. `modo` and `emissao` have to name the same route: the first is what the test
// issues with, the second is where the answer is planted and the sent request looked up.
struct PerfilLeitor {
    SistemaLeitor sistema;
    // The class name, handed to montar(), compared with what the manager gives, and cut to make
    // the test's name.
    const char* nome;
    const char* pacote;  // the schema folder under resources/schemas
    TmodoEnvio modo;     // how it issues a note
    const char* emissao; // that route
    // True has the sent message verified with xmlsec. False checks nothing about signatures, so it
    // does not prove that the message goes unsigned.
    bool emissaoAssinada;
    const char* lugar; // where the manager's provider reads its package (none: not checked)
};

// Both Sudoeste rows use the 2.02 package, 3.02 included, in line with the 2.02 header that
// version sends. SisPMJP is the one row that issues through the synchronous batch; the others
// issue a single note with GerarNFSe.
const std::vector<PerfilLeitor> kPerfisLeitor = {
    {SistemaLeitor::SisPMJP, "TRUVeNFSeProviderSisPMJP202", "nfse/SISPMJP", TmodoEnvio::meLoteSincrono,
     "RecepcionarSincrono", true, "SisPMJP/2.02/nfse v2 02.xsd"},
    {SistemaLeitor::Sudoeste202, "TRUVeNFSeProviderSudoeste202", "nfse/ABRASF/2.02", TmodoEnvio::meUnitario,
     "GerarNFSe", false, "Sudoeste/2.02/nfse_v2_02.xsd"},
    {SistemaLeitor::Sudoeste302, "TRUVeNFSeProviderSudoeste302", "nfse/ABRASF/2.02", TmodoEnvio::meUnitario,
     "GerarNFSe", false, nullptr},
    {SistemaLeitor::SiapNet, "TRUVeNFSeProviderSiapNet200", "nfse/ABRASF/2.01", TmodoEnvio::meUnitario,
     "GerarNFSe", true, "SiapNet/2.00/nfse_v2_01.xsd"},
};

// The operation's name in each city's answer elements.
QString operacaoLeitor(const QString& rota) {
    // Keys are the routes as the tests name them, values the operation as it appears in the
    // answer, so "GerarNFSe" turns into "GerarNfse".
    static const QMap<QString, QString> nomes = {
        {"Recepcionar", "RecepcionarLoteRps"},
        {"RecepcionarSincrono", "RecepcionarLoteRpsSincrono"},
        {"GerarNFSe", "GerarNfse"},
        {"ConsultarLote", "ConsultarLoteRps"},
        {"ConsultarNFSePorRps", "ConsultarNfsePorRps"},
        {"ConsultarNFSePorFaixa", "ConsultarNfsePorFaixa"},
        {"Cancelar", "CancelarNfse"},
    };
    // A route that is not in the map gives a null string, and the wrapper would then be called
    // just "ns1:Response". A new route needs its entry here before embrulharLeitor() can serve it.
    return nomes.value(rota);
}

// The ABRASF answer as the city of that system wraps it: escaped inside "outputXML" (SisPMJP), escaped
// inside "{Op}Return" after the city's "@@RETORNO" mark (Sudoeste).
std::string embrulharLeitor(SistemaLeitor s, const QString& rota, const QString& abrasf) {
    const QString op = operacaoLeitor(rota);
    // The answer travels as text within an element, so its markup is escaped, "<Numero>" becoming
    // "&lt;Numero&gt;". The XML declaration is escaped along with it: left as markup in the middle
    // of the envelope it would make the whole document malformed.
    const QString dentro =
        (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + abrasf).toHtmlEscaped();
    QString corpo;
    switch (s) {
    case SistemaLeitor::SisPMJP:
    // SiapNet's city is given the same wrapper as SisPMJP's.
    case SistemaLeitor::SiapNet:
        corpo = QStringLiteral("<ns1:") + op +
                QStringLiteral("Response xmlns:ns1=\"http://nfse.abrasf.org.br\">") +
                QStringLiteral("<outputXML>") + dentro + QStringLiteral("</outputXML></ns1:") + op +
                QStringLiteral("Response>");
        break;
    case SistemaLeitor::Sudoeste202:
    case SistemaLeitor::Sudoeste302:
        // The mark stands before the escaped declaration. The reader therefore has to drop it
        // before parsing the inner text, since an XML declaration may only stand at the very start
        // of a document.
        corpo = QStringLiteral("<ns1:") + op +
                QStringLiteral("Response xmlns:ns1=\"http://DefaultNamespace\"><") + op +
                QStringLiteral("Return>@@RETORNO ") + dentro + QStringLiteral("</") + op +
                QStringLiteral("Return></ns1:") + op + QStringLiteral("Response>");
        break;
    }
    // toStdString() gives UTF-8, which is what the envelope's declaration announces.
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap:Envelope xmlns:soap="
                           "\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>") +
            corpo + QStringLiteral("</soap:Body></soap:Envelope>"))
        .toStdString();
}

// Meant for the three issuing routes only: any route other than GerarNFSe and Recepcionar falls
// through to the synchronous batch's element.
QString elementoEmissaoLeitor(const QString& rota) {
    return rota == QLatin1String("GerarNFSe")     ? QStringLiteral("GerarNfseResposta")
           : rota == QLatin1String("Recepcionar") ? QStringLiteral("EnviarLoteRpsResposta")
                                                  : QStringLiteral("EnviarLoteRpsSincronoResposta");
}

// Number 901 and code 1 are the ones cancelar() asks for, so the confirmation answers that very
// request. The same body serves all the systems; only the wrapper around it changes.
QString respostaCancelamentoLeitor() {
    return resposta(
        QStringLiteral("CancelarNfseResposta"),
        QStringLiteral("<RetCancelamento><NfseCancelamento versao=\"2.02\"><Confirmacao><Pedido>"
                       "<InfPedidoCancelamento Id=\"C901\"><IdentificacaoNfse><Numero>901</Numero>"
                       "</IdentificacaoNfse><CodigoCancelamento>1</CodigoCancelamento>"
                       "</InfPedidoCancelamento></Pedido><DataHora>2024-03-06T09:00:00-03:00"
                       "</DataHora></Confirmacao></NfseCancelamento></RetCancelamento>"));
}

// Shared by the tests run per system and by the single ones. A test calls provedor() first, which
// mounts the city, and only then adds notes, plants answers and sends.
class LeitorProprio : public CidadeDoProvedor {
protected:
    // Mounted once per system and test: a city mounted again adds its routes behind the first ones.
    TRUVeNFSeXProvider& provedor(const PerfilLeitor& p) {
        // A new fixture has `ultimo` null, so the starting value of `montado` never passes for a
        // mounted SisPMJP. Only the last system is remembered: asking for A, then B, then A mounts
        // A a second time, which is why tables that mix systems keep the rows of each one
        // together.
        if (ultimo && montado == p.sistema)
            return *ultimo;
        montado = p.sistema;
        const QString c = QString::fromLatin1(p.nome), pacote = QString::fromLatin1(p.pacote);
        // The class is a template argument, so it has to be chosen at compile time by a switch;
        // the name in the row is only text and cannot pick it.
        switch (p.sistema) {
        case SistemaLeitor::SisPMJP:
            ultimo = montar<TRUVeNFSeProviderSisPMJP202>(c, pacote);
            break;
        case SistemaLeitor::Sudoeste202:
            ultimo = montar<TRUVeNFSeProviderSudoeste202>(c, pacote);
            break;
        case SistemaLeitor::Sudoeste302:
            ultimo = montar<TRUVeNFSeProviderSudoeste302>(c, pacote);
            break;
        case SistemaLeitor::SiapNet:
            ultimo = montar<TRUVeNFSeProviderSiapNet200>(c, pacote);
            break;
        }
        return *ultimo;
    }
    TRUVeNFSeXProvider& provedor(SistemaLeitor s) { return provedor(perfil(s)); }
    // The reference points into the static table and stays valid for the whole run.
    static const PerfilLeitor& perfil(SistemaLeitor s) {
        for (const PerfilLeitor& p : kPerfisLeitor)
            if (p.sistema == s)
                return p;
        // Thrown rather than returning some default row, so a system without a profile fails its
        // test at once instead of testing another system's class.
        throw std::runtime_error("sem perfil");
    }

    // A note every package takes, the taker's name with an escaped text and an ampersand of its own.
    TNotaFiscal* nota(int numero) {
        TNotaFiscal* n = novaNota(numero);
        TNFSe& s = n->NFSe();
        s.Servico.ExigibilidadeISS = TnfseExigibilidadeISS::exiExigivel;
        s.Servico.MunicipioIncidencia = 3550308;
        // Holds both a literal "&lt;" and a bare ampersand, so a writer that escapes too little
        // and one that first unescapes the text both give a different result from the right one.
        s.Tomador.RazaoSocial = QStringLiteral("Ana &lt;B & Cia");
        return n;
    }

    // Asks to cancel note 901, the number used by compNfse() in these tests and by
    // respostaCancelamentoLeitor().
    void cancelar() {
        TInfCancelamento canc;
        canc.NumeroNFSe = QStringLiteral("901");
        canc.CodCancelamento = QStringLiteral("1");
        canc.CodMunicipio = 3550308;
        canc.MotCancelamento = QStringLiteral("Erro na emissão");
        nfse->CancelarNFSe(canc);
    }

    // The issue of note 15 answered with `conteudo` in the emission's answer element.
    TNFSeEmiteResponse& emitirCom(const PerfilLeitor& p, const QString& conteudo) {
        const QString rota = QString::fromLatin1(p.emissao);
        // Empties the list so that the batch holds note 15 alone, even when a test calls this
        // several times in a row.
        nfse->NotasFiscais().Clear();
        // The answer has to be planted before emitirLote() sends, since the simulated city replies
        // with what it holds at that moment.
        responderCom(rota, embrulharLeitor(p.sistema, rota, resposta(elementoEmissaoLeitor(rota), conteudo)));
        nota(15);
        return emitirLote(p.modo, QStringLiteral("12"));
    }

    // Keeps the mounted provider alive while the tests work with plain references to it.
    std::shared_ptr<TRUVeNFSeXProvider> ultimo;
    // Means something only while `ultimo` is set.
    SistemaLeitor montado = SistemaLeitor::SisPMJP;
};

// Adds the row as a test parameter. The TEST_F cases below use LeitorProprio directly, so they run
// once and not once per system.
class LeitorProprioPorSistema : public LeitorProprio, public ::testing::WithParamInterface<PerfilLeitor> {};

} // namespace

// Each system against its city: a note issued (its message held to the package, signed where the system
// signs it, the taker's name arriving as typed), the city's messages, bad answers that leave the note as it
// was, the RPS query that brings the note, and a cancellation.
TEST_P(LeitorProprioPorSistema, ReadsItsCitysAnswers) {
    const PerfilLeitor& p = GetParam();
    provedor(p);
    const QString rota = QString::fromLatin1(p.emissao);
    emitirContraRespostas(
        rota, false,
        [&](const QString& conteudo) {
            // The helper supplies only the inner content; here it gets the answer element of this
            // system's route and then the city's wrapper, so good and bad answers alike reach the
            // reader in the form it has to unwrap.
            return embrulharLeitor(p.sistema, rota, resposta(elementoEmissaoLeitor(rota), conteudo));
        },
        [&] {
            // Created within the lambda, so each issue the helper asks for adds its own note 15
            // first.
            nota(15);
            nfse->Emitir(QStringLiteral("12"), p.modo, false);
        });
    const auto q = aceita(rota);
    // Each ampersand of the name is escaped exactly once: "Ana &lt;B & Cia" goes out as "Ana
    // &amp;lt;B &amp; Cia", which a parser turns back into the text as typed. Seeing "&lt;B" here
    // would mean that the city reads "Ana <B".
    EXPECT_TRUE(q.dados.contains(QStringLiteral("<RazaoSocial>Ana &amp;lt;B &amp; Cia</RazaoSocial>")))
        << q.dados.toStdString();
    // xmlsec() returns an empty string when the signature verifies; otherwise its text shows up in
    // the failure.
    if (p.emissaoAssinada)
        EXPECT_EQ(xmlsec(q.dados), QString()) << q.dados.toStdString();

    // Without this, note 15 from the issue would still be in the list and the count of 1 below
    // would not prove that the query brought a note.
    nfse->NotasFiscais().Clear();
    // The wrapper's operation is "ConsultarNfsePorRps" but the answer element inside is
    // "ConsultarNfseRpsResposta", without "Por", so the one cannot be built from the other.
    responderCom(
        QStringLiteral("ConsultarNFSePorRps"),
        embrulharLeitor(p.sistema, QStringLiteral("ConsultarNFSePorRps"),
                        resposta(QStringLiteral("ConsultarNfseRpsResposta"), compNfse("901", rps15()))));
    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
    aceita(QStringLiteral("ConsultarNFSePorRps"));
    TNFSeWebserviceResponse& c = nfse->WebService().ConsultaNFSeporRps();
    // Checked ahead of the count, so that when no note arrives the errors given by the reader are
    // already in the output.
    EXPECT_EQ(codigos(c.Erros()), QStringList()) << textos(c.Erros());
    // An ASSERT, since the next line indexes the first note and must not run on an empty list.
    ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
    EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().Numero, "901");

    responderCom(QStringLiteral("Cancelar"),
                 embrulharLeitor(p.sistema, QStringLiteral("Cancelar"), respostaCancelamentoLeitor()));
    cancelar();
    aceita(QStringLiteral("Cancelar"));
    TNFSeCancelaNFSeResponse& r = nfse->WebService().CancelaNFSe();
    EXPECT_EQ(r.RetCancelamento().Situacao, "Cancelado") << textos(r.Erros());
}

// Whatever layout version the city table names, the manager gives SisPMJP and SiapNet each its one class,
// reading its package.
// Sudoeste's two classes come by their version, and another version has none.
TEST_P(LeitorProprioPorSistema, TheManagerGivesItsClass) {
    const PerfilLeitor& p = GetParam();
    provedor(p);
    // These two are checked with the row's own place for the package.
    if (p.sistema == SistemaLeitor::SisPMJP || p.sistema == SistemaLeitor::SiapNet)
        esperarClasseEmQualquerVersao(p.nome, p.lugar);
    // The 2.02 row checks both Sudoeste versions, so the 3.02 row only mounts its provider here
    // and then leaves at the null `lugar`.
    if (p.sistema == SistemaLeitor::Sudoeste202) {
        // Both versions are built: another one has no class, and the reason names system and version.
        for (auto [versao, classe] : {std::pair{TVersaoNFSe::ve202, "TRUVeNFSeProviderSudoeste202"},
                                      std::pair{TVersaoNFSe::ve302, "TRUVeNFSeProviderSudoeste302"}})
            EXPECT_EQ(TRUVeNFSeXProviderManager::NomeClasse(TnfseProvedor::proSudoeste, versao, false),
                      classe);
        const QString motivo = TRUVeNFSeXProviderManager::MotivoSemProvedor(TnfseProvedor::proSudoeste,
                                                                            TVersaoNFSe::ve201, false);
        EXPECT_TRUE(motivo.contains(QStringLiteral("Sudoeste")) && motivo.contains(QStringLiteral("2.01")))
            << motivo.toStdString();
        // The counterpart of the check above: a version that has a class gives an empty reason, so
        // the text for 2.01 is not one that comes back for every version.
        EXPECT_TRUE(TRUVeNFSeXProviderManager::MotivoSemProvedor(TnfseProvedor::proSudoeste,
                                                                 TVersaoNFSe::ve302, false)
                        .isEmpty());
    }
    if (!p.lugar)
        return;
    // Looked up beside the test executable and not in the source tree, so the build has to have
    // copied the packages there. The names must match to the letter: SisPMJP's file has spaces
    // where the other two have underscores.
    QFile x(QCoreApplication::applicationDirPath() + QStringLiteral("/Schemas/") +
            QString::fromUtf8(p.lugar));
    EXPECT_TRUE(x.exists()) << x.fileName().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sistemas, LeitorProprioPorSistema, ::testing::ValuesIn(kPerfisLeitor),
                         [](const ::testing::TestParamInfo<PerfilLeitor>& i) {
                             // Cuts the 17 characters of "TRUVeNFSeProvider", so
                             // "TRUVeNFSeProviderSisPMJP202" runs as "SisPMJP202". What is left
                             // must be unique and hold only letters, digits or underscores, as
                             // googletest requires, and a name shorter than 17 characters would
                             // make substr() throw.
                             return std::string(i.param.nome).substr(17);
                         });

// What each writer does differently, one row each: the RPS its provider writes for the note, with what it
// must and must not hold.
TEST_F(LeitorProprio, EachWriterWritesWhatItsCityWants) {
    using Preparo = std::function<void(TRUVeNFSeXProvider&, TNFSe&)>;
    // `preparar` changes the note or the provider's parameters just before the RPS is written; it
    // may be null, and then the note goes as nota() made it.
    struct Caso {
        const char* nome;
        SistemaLeitor sistema;
        Preparo preparar;
        // Being patterns, they need their decimal points escaped: a plain "5.00" would also match
        // "5x00".
        QStringList presentes, ausentes; // regular expressions
    };
    const auto regime = [](TnfseSimNao simples, TnfseRegimeEspecialTributacao r) {
        // Captures by value, because the lambda is kept in the table and runs long after regime()
        // has returned and its parameters are gone.
        return [simples, r](TRUVeNFSeXProvider&, TNFSe& n) {
            n.OptanteSimplesNacional = simples;
            n.RegimeEspecialTributacao = r;
        };
    };
    using R = TnfseRegimeEspecialTributacao;
    const QString iss = QStringLiteral("<ValorIss>5\\.00</ValorIss>");
    // Fills the four values that Sudoeste 3.02 writes as cNBS, CST, cClassTrib and cIndOp; the row
    // using it expects them in that order, right before </Servico>.
    const auto ibscbs = [](TRUVeNFSeXProvider&, TNFSe& n) {
        n.Servico.CodigoNBS = QStringLiteral("114052200");
        n.IBSCBS.valores.trib.gIBSCBS.CST = TCSTIBSCBS::cst000;
        n.IBSCBS.valores.trib.gIBSCBS.cClassTrib = QStringLiteral("000001");
        n.IBSCBS.cIndOp = QStringLiteral("1");
    };
    // Together the SisPMJP regime rows show that neither field decides alone: the municipal
    // micro-enterprise writes ValorIss with snNao and with snSim, ME EPP writes it with snNao
    // only, and snNao without a regime leaves it out.
    const std::vector<Caso> casos = {
        {"SisPMJP: snNao, municipal micro-enterprise, ValorIss",
         SistemaLeitor::SisPMJP,
         regime(TnfseSimNao::snNao, R::retMicroempresaMunicipal),
         {iss}},
        {"SisPMJP: snNao, ME EPP, ValorIss",
         SistemaLeitor::SisPMJP,
         regime(TnfseSimNao::snNao, R::retMicroempresarioEmpresaPP),
         {iss}},
        {"SisPMJP: snNao, no regime, no ValorIss",
         SistemaLeitor::SisPMJP,
         regime(TnfseSimNao::snNao, R::retNenhum),
         {},
         {"<ValorIss>"}},
        {"SisPMJP: snSim, municipal micro-enterprise, ValorIss",
         SistemaLeitor::SisPMJP,
         regime(TnfseSimNao::snSim, R::retMicroempresaMunicipal),
         {iss}},
        {"SisPMJP: snSim, ME EPP, no ValorIss",
         SistemaLeitor::SisPMJP,
         regime(TnfseSimNao::snSim, R::retMicroempresarioEmpresaPP),
         {},
         {"<ValorIss>"}},
        {"SisPMJP: the item code 01.05 as 105, the rate with two decimals",
         SistemaLeitor::SisPMJP,
         [](TRUVeNFSeXProvider&, TNFSe& n) { n.Servico.ItemListaServico = QStringLiteral("01.05"); },
         {"<ItemListaServico>105</ItemListaServico>", "<Aliquota>5\\.00</Aliquota>"}},
        {"Sudoeste 2.02: the RPS Id of number 00123 series A, the rate as a fraction, no CodigoNbs",
         SistemaLeitor::Sudoeste202,
         [](TRUVeNFSeXProvider&, TNFSe& n) {
             // The Id is "Rps_", the number and the series, and the leading zeros stay: "00123"
             // with series A gives "Rps_00123A".
             n.IdentificacaoRps.Numero = QStringLiteral("00123");
             // Divided by 100 when written: 5 goes out as 0.05.
             n.Servico.Valores.Aliquota = 5;
             // Set on purpose, so that the missing CodigoNbs shows the writer leaving it out and
             // not merely a note without the value.
             n.Servico.CodigoNBS = QStringLiteral("114052200");
         },
         {"<Rps Id=\"Rps_00123A\">", "<Aliquota>0\\.05</Aliquota>"},
         {"CodigoNbs"}},
        {"Sudoeste 2.02: an RPS number with other characters keeps only its digits in the Id",
         SistemaLeitor::Sudoeste202,
         [](TRUVeNFSeXProvider&, TNFSe& n) { n.IdentificacaoRps.Numero = QStringLiteral("12-3"); },
         {"<Rps Id=\"Rps_123A\">"}},
        {"Sudoeste 2.02: NaoDividir100 with an empty value keeps the rate as given",
         SistemaLeitor::Sudoeste202,
         [](TRUVeNFSeXProvider& p, TNFSe& n) {
             // The parameter's name alone is enough, with nothing after the colon: the rate of 5
             // is then written as 5.00 and not as 0.05.
             p.GetConfigGeral().Params().SetAsString(QStringLiteral("NaoDividir100:"));
             n.Servico.Valores.Aliquota = 5;
         },
         {"<Aliquota>5\\.00</Aliquota>"}},
        {"Sudoeste 3.02: without IBS/CBS data none of its four elements",
         SistemaLeitor::Sudoeste302,
         nullptr,
         {"<Servico><Valores>.*</Valores><IssRetido>", "<Discriminacao>"},
         {"<cNBS>", "<CST>", "<cClassTrib>", "<cIndOp>", "CodigoNbs"}},
        {"Sudoeste 3.02: the classification at the end of Servico",
         SistemaLeitor::Sudoeste302,
         ibscbs,
         {"<MunicipioIncidencia>3550308</MunicipioIncidencia><cNBS>114052200</cNBS>"
          "<CST>000</CST><cClassTrib>000001</cClassTrib><cIndOp>1</cIndOp></Servico>"},
         {"CodigoNbs"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TRUVeNFSeXProvider& p = provedor(k.sistema);
        // Rows of one system share the mounted provider, so a parameter set by an earlier row,
        // such as NaoDividir100, would carry over to the next. This has to come before `preparar`,
        // which may set one.
        p.GetConfigGeral().Params().SetAsString(QString());
        // Comes before the new note is made; the reference taken below must not outlive a Clear().
        nfse->NotasFiscais().Clear();
        TNFSe& n = nota(15)->NFSe();
        if (k.preparar)
            k.preparar(p, n);
        conferirRps(p, n, k.presentes, k.ausentes);
    }
}

// One SisPMJP writer serves notes of two regimes in a row: each RPS decides on its own ValorIss.
TEST_F(LeitorProprio, SisPMJPDecidesTheIssAmountPerRps) {
    // Called for its effect, the mounting; the provider itself is not used afterwards.
    TRUVeNFSeXProvider& p = provedor(SistemaLeitor::SisPMJP);
    TNotaFiscal* a = nota(15);
    a->NFSe().RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retMicroempresaMunicipal;
    // Both notes go in the same batch, the one that needs ValorIss first, so a decision carried
    // over from note 15 would show in note 16.
    TNotaFiscal* b = nota(16);
    b->NFSe().RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retNenhum;
    // A protocol is answer enough, as this test looks only at the request that was sent.
    responderCom(QStringLiteral("RecepcionarSincrono"),
                 embrulharLeitor(SistemaLeitor::SisPMJP, QStringLiteral("RecepcionarSincrono"),
                                 resposta(QStringLiteral("EnviarLoteRpsSincronoResposta"),
                                          QStringLiteral("<Protocolo>P</Protocolo>"))));
    (void)p;
    nfse->Emitir(QStringLiteral("12"), TmodoEnvio::meLoteSincrono, false);
    const auto q = aceita(QStringLiteral("RecepcionarSincrono"));
    // One for the two RPS: a decision carried over from the first would give 2.
    EXPECT_EQ(q.dados.count(QStringLiteral("<ValorIss>")), 1) << q.dados.toStdString();
    EXPECT_EQ(xmlsec(q.dados), QString());
}

// Sudoeste's messages: "Erro" items or the list itself, each text falling back on its "Erro..." name on its
// own, every message an error, nothing from an empty one.
TEST_F(LeitorProprio, SudoesteMessagesAreAllErrors) {
    struct Caso {
        const char* nome;
        QString lista;
        // Parallel lists: position i in each belongs to message i, so a message without a text
        // holds an empty string there instead of shortening the list.
        QStringList codigos, descricoes, correcoes;
    };
    // In the first row E1, "Um" and "S1" come from the "Erro..." names, while L000 sits one level
    // deeper, in a MensagemRetorno within its Erro. In the second the empty Codigo gives way to
    // ErroID, yet "Tres" is kept over "outro" because Mensagem has a text: the fallback is per
    // field, not per message.
    const std::vector<Caso> casos = {
        {"two Erro items with the alternative names",
         "<ListaMensagemRetorno><Erro><ErroID>E1</ErroID><ErroMensagem>Um</ErroMensagem><ErroSolucao>S1"
         "</ErroSolucao></Erro><Erro><MensagemRetorno><Codigo>L000</Codigo><Mensagem>Dois</Mensagem>"
         "</MensagemRetorno></Erro></ListaMensagemRetorno>",
         {"E1", "L000"},
         {"Um", "Dois"},
         {"S1", ""}},
        {"each field on its own: an empty Codigo takes ErroID, the text stays",
         "<ListaMensagemRetorno><Erro><Codigo></Codigo><ErroID>E2</ErroID><Mensagem>Tres</Mensagem>"
         "<ErroMensagem>outro</ErroMensagem></Erro></ListaMensagemRetorno>",
         {"E2"},
         {"Tres"},
         {""}},
        {"the list holding the message itself",
         "<ListaMensagemRetorno><Codigo>E3</Codigo><Mensagem>Quatro</Mensagem></ListaMensagemRetorno>",
         {"E3"},
         {"Quatro"},
         {""}},
        {"a node with only Correcao",
         "<ListaMensagemRetorno><Erro><Correcao>Refaça</Correcao></Erro></ListaMensagemRetorno>",
         {""},
         {""},
         {"Refaça"}},
        {"an empty list", "<ListaMensagemRetorno></ListaMensagemRetorno>", {}, {}, {}},
    };
    const PerfilLeitor& p = perfil(SistemaLeitor::Sudoeste202);
    provedor(p);
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TNFSeEmiteResponse& r = emitirCom(p, k.lista);
        QStringList cs, ds, rs;
        // Entries with code X202 are left out, so the lists compared hold just the messages read
        // from the city's answer. This matters most for the empty list, which expects none at all.
        for (int i = 0; i < r.Erros().Count(); ++i)
            if (r.Erros()[i]->Codigo != QLatin1String("X202")) {
                cs << r.Erros()[i]->Codigo;
                ds << r.Erros()[i]->Descricao;
                rs << r.Erros()[i]->Correcao;
            }
        EXPECT_EQ(cs, k.codigos) << textos(r.Erros());
        EXPECT_EQ(ds, k.descricoes);
        EXPECT_EQ(rs, k.correcoes);
        // Nothing is sorted into the alerts, L000 included.
        EXPECT_EQ(r.Alertas().Count(), 0);
        // Holds for the empty list too: an answer without a message and without a note is still
        // not a success.
        EXPECT_FALSE(r.Sucesso);
    }
}

// Sudoeste 3.02 keeps the header 2.02 built (versao "2.02"), as the city takes it; the action is empty.
TEST_F(LeitorProprio, Sudoeste302SendsThe202Header) {
    const PerfilLeitor& p = perfil(SistemaLeitor::Sudoeste302);
    provedor(p);
    // The city answers with a good note, but only the request is examined below.
    emitirCom(p, compNfse("901", rps15()));
    const auto q = aceita(QStringLiteral("GerarNFSe"));
    const QString corpo = QString::fromStdString(q.body);
    // The pattern does not cross line breaks. If the header is not found the capture is empty, and
    // both checks below fail with the whole body printed.
    const QRegularExpression cabecalho(QStringLiteral("<Nfsecabecmsg>(.*)</Nfsecabecmsg>"));
    const QString c = cabecalho.match(corpo).captured(1);
    EXPECT_TRUE(c.contains(QStringLiteral("versao=\"2.02\""))) << corpo.toStdString();
    // The header travels as escaped text within the envelope, hence the entities; the quotes
    // around the version above are left as they are.
    EXPECT_TRUE(c.contains(QStringLiteral("&lt;versaoDados&gt;2.02&lt;/versaoDados&gt;")))
        << corpo.toStdString();
    EXPECT_EQ(q.soapAction, "");
}

// SiapNet's reading of a returned note, one row each: the city codes with their check digit, the street
// without "Logradouro", the retained ISS kept, the net value and the taker abroad.
TEST_F(LeitorProprio, SiapNetReadsItsCitysNote) {
    // All the rows are SiapNet's, so one mounting serves the whole table.
    provedor(SistemaLeitor::SiapNet);
    // The texts are pieces of XML put into the note from compNfse() by the loop at the end;
    // `conferir` then checks the note that was read.
    struct Caso {
        const char* nome;
        QString endereco; // the issuer's address
        QString valores;  // Servico/Valores
        QString servico;  // after Valores, in place of the family's service elements
        QString tomador;  // the taker's address elements
        std::function<void(const TNFSe&)> conferir;
    };
    // The base of the sums below: 1000 of services with 10 + 20 = 30 of federal withholdings,
    // which leaves 970.
    const QString valores = QStringLiteral("<ValorServicos>1000.00</ValorServicos><ValorPis>10.00</ValorPis>"
                                           "<ValorCofins>20.00</ValorCofins>");
    // IssRetido 2 stands for not retained, and there is no MunicipioIncidencia; the rows that need
    // something else add or replace it.
    const QString servico =
        QStringLiteral("<IssRetido>2</IssRetido><ItemListaServico>14.01</ItemListaServico>"
                       "<Discriminacao>x</Discriminacao><CodigoMunicipio>355030"
                       "</CodigoMunicipio><ExigibilidadeISS>1</ExigibilidadeISS>");
    const QString endereco =
        QStringLiteral("<Endereco>Rua B</Endereco><CodigoMunicipio>355030</CodigoMunicipio>");
    // The rows on the net value compare the one given with the computed 970: a missing one becomes
    // 970, 900 is lower and stays, 990 is higher and is brought down to 970.
    const std::vector<Caso> casos = {
        {"six-digit codes get their check digit, the city's name and UF",
         endereco,
         valores,
         servico + QStringLiteral("<MunicipioIncidencia>355030</MunicipioIncidencia>"),
         {},
         [](const TNFSe& n) {
             // The seventh digit follows the IBGE rule: 3 5 5 0 3 0 weighted by 1 2 1 2 1 2, with
             // the digits of each product added up, gives 3+1+5+0+3+0 = 12, and 8 more reach the
             // next ten, hence 3550308.
             EXPECT_EQ(n.Prestador.Endereco.CodigoMunicipio, "3550308");
             EXPECT_EQ(n.Prestador.Endereco.xMunicipio, QString::fromUtf8("São Paulo"));
             EXPECT_EQ(n.Prestador.Endereco.UF, "SP");
             EXPECT_EQ(n.Servico.CodigoMunicipio, "3550308");
             // For the service, city and state come joined as "name/UF" in one field, whereas the
             // issuer has a field for each.
             EXPECT_EQ(n.Servico.MunicipioPrestacaoServico, QString::fromUtf8("São Paulo/SP"));
             EXPECT_EQ(n.Servico.MunicipioIncidencia, 3550308);
             EXPECT_EQ(n.Servico.xMunicipioIncidencia, QString::fromUtf8("São Paulo/SP"));
         }},
        {"9999999 and a code that fails the check stay as read, the latter without a name",
         QStringLiteral("<Endereco>Rua B</Endereco><CodigoMunicipio>9999999</CodigoMunicipio>"),
         valores,
         QString(servico).replace(QStringLiteral("355030"), QStringLiteral("0000123")),
         {},
         [](const TNFSe& n) {
             // Already seven digits long, so nothing is appended to either code.
             EXPECT_EQ(n.Prestador.Endereco.CodigoMunicipio, "9999999");
             // By the same rule 000012 would end in 5 and not in 3, so the code finds no city and
             // its name stays empty.
             EXPECT_EQ(n.Servico.CodigoMunicipio, "0000123");
             EXPECT_EQ(n.Servico.MunicipioPrestacaoServico, QString());
         }},
        {"an address with only Logradouro has no street; a service without city code has no city name",
         QStringLiteral("<Logradouro>Rua C</Logradouro><CodigoMunicipio>355030</CodigoMunicipio>"),
         valores,
         QStringLiteral("<IssRetido>2</IssRetido><ItemListaServico>14.01</ItemListaServico>"
                        "<Discriminacao>x</Discriminacao><ExigibilidadeISS>1</ExigibilidadeISS>"),
         {},
         [](const TNFSe& n) {
             // Only the inner Endereco element counts as the street; "Rua C" in Logradouro is not
             // taken in its place.
             EXPECT_EQ(n.Prestador.Endereco.Endereco, QString());
             EXPECT_EQ(n.Servico.CodigoMunicipio, QString());
             EXPECT_EQ(n.Servico.MunicipioPrestacaoServico, QString());
         }},
        {"no ValorLiquidoNfse: the federal withholdings come off",
         endereco,
         valores,
         servico,
         {},
         [](const TNFSe& n) {
             // PIS 10 + COFINS 20, taken off the 1000 to give 970; the note's total stays at the
             // full 1000.
             EXPECT_DOUBLE_EQ(n.Servico.Valores.RetencoesFederais, 30);
             EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorLiquidoNfse, 970);
             EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorTotalNotaFiscal, 1000);
         }},
        {"a ValorLiquidoNfse of 900 stays",
         endereco,
         valores + QStringLiteral("<ValorLiquidoNfse>900.00</ValorLiquidoNfse>"),
         servico,
         {},
         [](const TNFSe& n) { EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorLiquidoNfse, 900); }},
        {"a ValorLiquidoNfse of 990 becomes 970",
         endereco,
         valores + QStringLiteral("<ValorLiquidoNfse>990.00</ValorLiquidoNfse>"),
         servico,
         {},
         [](const TNFSe& n) { EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorLiquidoNfse, 970); }},
        {"a retained ISS of 50 keeps ValorIss",
         endereco,
         valores + QStringLiteral("<ValorIss>50.00</ValorIss>"),
         QString(servico).replace(QStringLiteral("<IssRetido>2</IssRetido>"),
                                  QStringLiteral("<IssRetido>1</IssRetido>")),
         {},
         [](const TNFSe& n) {
             EXPECT_EQ(n.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stRetencao);
             EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorIss, 50);
             EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorIssRetido, 50);
             // The retained ISS comes off as well: 1000 - 30 - 50 = 920.
             EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorLiquidoNfse, 920);
         }},
        {"an ISS not retained: no ValorIssRetido",
         endereco,
         valores + QStringLiteral("<ValorIss>50.00</ValorIss>"),
         servico,
         {},
         [](const TNFSe& n) {
             // The amount of the ISS is still read; only the retained part is zero.
             EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorIss, 50);
             EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorIssRetido, 0);
         }},
        {"a taker abroad in country 105 is EX", endereco, valores, servico,
         QStringLiteral(
             "<Endereco><Endereco>Rua D</Endereco><CodigoMunicipio>355030</CodigoMunicipio></Endereco>"
             "<EnderecoExterior><CodigoPais>105</CodigoPais><EnderecoCompletoExterior>Av. X 1"
             "</EnderecoCompletoExterior></EnderecoExterior>"),
         [](const TNFSe& n) {
             // The foreign address takes over the state and the street, "Av. X 1" in place of "Rua
             // D", while the city code still comes from the domestic address and gets its check
             // digit.
             EXPECT_EQ(n.Tomador.Endereco.UF, "EX");
             EXPECT_EQ(n.Tomador.Endereco.CodigoPais, 105);
             EXPECT_EQ(n.Tomador.Endereco.Endereco, "Av. X 1");
             EXPECT_EQ(n.Tomador.Endereco.CodigoMunicipio, "3550308");
         }},
        {"a taker with country 1058 keeps its UF", endereco, valores, servico,
         QStringLiteral("<Endereco><Endereco>Rua D</Endereco><CodigoMunicipio>355030</CodigoMunicipio>"
                        "<Uf>SP</Uf></Endereco><EnderecoExterior><CodigoPais>1058</CodigoPais>"
                        "</EnderecoExterior>"),
         [](const TNFSe& n) {
             // An EnderecoExterior is present here too, so it is the country's code and not the
             // element itself that makes a taker foreign.
             EXPECT_EQ(n.Tomador.Endereco.UF, "SP");
             EXPECT_EQ(n.Tomador.Endereco.Endereco, "Rua D");
         }},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        QString xml = compNfse("901", rps15());
        // These replacements need the fixture's exact text. If compNfse() wrote it differently
        // nothing would be replaced, without any error, and the fixture's net value of 100 would
        // stay in the note.
        xml.replace(QStringLiteral("<ValoresNfse><ValorLiquidoNfse>100.00</ValorLiquidoNfse></ValoresNfse>"),
                    QString());
        xml.replace(QStringLiteral("<Endereco><Endereco>Rua B</Endereco></Endereco>"),
                    QStringLiteral("<Endereco>") + k.endereco + QStringLiteral("</Endereco>"));
        // Takes out the whole Servico, with the family's values and service elements, so the note
        // holds only what the row gives. The pattern is greedy and does not cross line breaks, so
        // it relies on one Servico written on a single line.
        const QRegularExpression sv(QStringLiteral("<Servico>.*</Servico>"));
        xml.replace(sv, QStringLiteral("<Servico><Valores>") + k.valores + QStringLiteral("</Valores>") +
                            k.servico + QStringLiteral("</Servico>"));
        // The taker goes right before OptanteSimplesNacional, whose opening tag serves as the
        // place mark and is written back after it.
        if (!k.tomador.isEmpty())
            xml.replace(QStringLiteral("<OptanteSimplesNacional>"),
                        QStringLiteral("<TomadorServico><RazaoSocial>Ana</RazaoSocial>") + k.tomador +
                            QStringLiteral("</TomadorServico><OptanteSimplesNacional>"));
        nfse->NotasFiscais().Clear();
        TNotaFiscal* n = nfse->NotasFiscais().New();
        // Read straight from the XML, with no city or envelope involved. A note that cannot be
        // read ends the whole test, since the row's checks would have nothing to look at.
        ASSERT_TRUE(n->LerXML(xml)) << xml.toStdString();
        k.conferir(n->NFSe());
    }
}

// The built-in table: SisPMJP's one city (João Pessoa, https), Tecnos's seventeen, three of them with one
// http address per operation in each environment (each .NET service on its own port) and none for the
// whole provider; no city for SiapNet or Sudoeste, which run from the fixtures and a user's own table.
TEST(LeitorProprioTabela, TheCitiesOfTheList) {
    TabelaCidades t;
    QFile f(talvex::test::sourcePath(QStringLiteral("resources/servicos/RUVeNFSeXServicos.ini")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    t.Carregar(dfe_util::decodeUtf8OrAnsi(f.readAll()));
    QMap<QString, QStringList> por;
    // Only sections with a non-zero number as their name and a Provedor key count as cities;
    // toInt() gives 0 for a name that is not a number, which leaves the other sections out.
    for (const QString& s : t.ReadSections())
        if (s.toInt() != 0 && t.ValueExists(s, QStringLiteral("Provedor")))
            por[t.ReadString(s, QStringLiteral("Provedor"))] << s;
    EXPECT_EQ(por.value("SisPMJP"), QStringList{"2507507"});
    EXPECT_TRUE(t.ReadString(QStringLiteral("2507507"), QStringLiteral("ProRecepcionar"))
                    .startsWith(QStringLiteral("https://")));
    // Compared as a list, so both the set of cities and their order in the table matter: a city
    // added, removed or moved needs this list changed as well.
    EXPECT_EQ(por.value("Tecnos"),
              (QStringList{"4306205", "4306403", "4307609", "4309555", "4310801", "4311791", "4313300",
                           "4314035", "4314159", "4314803", "4315149", "4316501", "4318614", "4319000",
                           "4319505", "4320909", "4321436"}));
    // value() gives an empty list for a provider that no section names.
    for (const char* p : {"SiapNet", "Sudoeste"})
        EXPECT_TRUE(por.value(p).isEmpty()) << p;
    // The port is part of the expected ending, so an address with the right service on another
    // operation's port fails.
    const std::vector<std::pair<const char*, const char*>> operacoes = {
        {"RecepcionarSincrono", ":9091/EnvioLoteRPSSincrono.asmx"},
        {"ConsultarNFSePorFaixa", ":9096/ConsultaNFSePorFaixa.asmx"},
        {"ConsultarNFSeRps", ":9095/ConsultaNFSePorRPS.asmx"},
        {"ConsultarNFSeServicoPrestado", ":9094/ConsultaNFSeServicosPrestados.asmx"},
        {"ConsultarLote", ":9097/ConsultaLoteRPS.asmx"},
        {"CancelarNFSe", ":9098/CancelamentoNFSe.asmx"},
    };
    for (const char* cidade : {"4306205", "4306403", "4320909"}) {
        SCOPED_TRACE(cidade);
        // The environment's prefix and the operation make up the key, as in
        // "ProRecepcionarSincrono" and "HomRecepcionarSincrono".
        for (const char* ambiente : {"Pro", "Hom"}) {
            // This is the key that would hold an address for the whole provider, as SisPMJP's city
            // has it.
            EXPECT_FALSE(t.ValueExists(QLatin1String(cidade),
                                       QLatin1String(ambiente) + QStringLiteral("Recepcionar")));
            for (const auto& [op, fim] : operacoes) {
                const QString u =
                    t.ReadString(QLatin1String(cidade), QLatin1String(ambiente) + QLatin1String(op));
                EXPECT_TRUE(u.startsWith(QStringLiteral("http://")) && u.endsWith(QLatin1String(fim)))
                    << ambiente << op << " " << u.toStdString();
            }
        }
    }
}
