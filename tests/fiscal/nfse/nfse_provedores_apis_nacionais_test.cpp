// Betha, ISSNet and SilTecnologia on their own APIs in their simulated cities: the national documents over
// each system's SOAP service (Betha's DPS under "dps", ISSNet's ABRASF-shaped messages escaped,
// SilTecnologia's NFS-e as CDATA), their answers, their event requests, and the national API for the other
// queries.

#include "provedor_municipal_fixture.h"
#include "qstring_ostream.h"

#include "fiscal/nfse/providers/abrasf1/nfse_provider_betha.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_issnet.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_issnet_api.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_siltecnologia_nacional.h"
#include "fiscal/nfse/providers/gerenciador_provedores.h"
#include "nfse_nacional_simulado.h"

#include <QRegularExpression>

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace talvex::nfse::providers;
using namespace RUVeNFSeXConversao;

namespace {

// The canned answers and the expected requests are both built from this namespace, and elementoApi
// adds it to an extracted element, so changing it here moves both sides of most comparisons
// together.
const QString kNsApi = QStringLiteral("http://www.sped.fazenda.gov.br/nfse");
// A 50-character access key, shared by the event requests, the queries by key, the canned answers
// and the expected file names. Tests compare against it literally, so a change in length also
// affects the substitute key that pedidoApi derives from its first 49 characters.
const QString kChaveApi = QStringLiteral("42999992112345678000195000000000002324036000000016");

// Reads a shipped national document as UTF-8 text. A failed open is recorded with EXPECT_TRUE,
// because the ASSERT macros need a void function; the call then goes on and returns an empty text,
// which makes the caller's own checks fail as well.
QString dpsDaPasta(const char* nome) {
    QFile f(talvex::test::fixturePath(QStringLiteral("nfse/nacional/") + QLatin1String(nome)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return QString::fromUtf8(f.readAll());
}

// Builds an event request with fixed values, so that its text is the same on every run. The motive
// deliberately holds an ampersand and angle brackets: the event tests expect it back as "Erro
// &amp;amp; &amp;lt;valor&amp;gt; errado", which shows that it was escaped once. The sequence
// defaults to 1, and tests pass others to tell a second request from the first.
TpedRegEvento pedidoApi(TtpEvento tipo, int seq = 1) {
    TpedRegEvento p;
    p.tpAmb = 2;
    p.verAplic = QStringLiteral("Talvex 1.0");
    p.dhEvento = QDateTime(QDate(2026, 3, 6), QTime(8, 30, 0));
    p.chNFSe = kChaveApi;
    p.nPedRegEvento = seq;
    p.tpEvento = tipo;
    p.cMotivo = 1;
    p.xMotivo = QStringLiteral("Erro & <valor> errado");
    // The substitute key differs from kChaveApi in its last digit alone, 8 in place of 6, so a
    // writer that put the cancelled note's key in chSubstituta would fail the Betha substitution
    // case.
    p.chSubstituta = kChaveApi.left(49) + QLatin1Char('8');
    return p;
}

// The first element of that local name in the text, declaring the national namespace it inherits.
QString elementoApi(const QString& xml, const QString& nome) {
    // The class after the name stops a longer element name with the same beginning from matching.
    // The dot does not cross line breaks, so the element has to stand on one line, and the greedy
    // match runs to the last closing tag of that name. Without a match the captured text, and so
    // the result, is empty.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("<") + nome + QStringLiteral("[ >].*</") + nome + QLatin1Char('>'))
            .match(xml);
    QString r = m.captured(0);
    // Looks at the opening tag alone, the text before the first ">". If it declares no default
    // namespace, one is inserted straight after the element's name: for pedRegEvento, 12
    // characters long, at index 13. A tag that already has one is left alone, since a repeated
    // attribute would make the XML malformed.
    if (!r.isEmpty() && !r.section(QLatin1Char('>'), 0, 0).contains(QStringLiteral("xmlns=")))
        r.insert(nome.size() + 1, QStringLiteral(" xmlns=\"") + kNsApi + QLatin1Char('"'));
    return r;
}

// Validates a text against a schema of the national 1.01 package and returns the validator's
// message. The callers compare it with an empty string, which stands for a valid document, so that
// a failure prints the schema error itself.
QString validoApi(const QString& xml, const char* esquema) {
    return talvex::test::SefazSimulador::validar(
        talvex::test::schemaPath(QStringLiteral("nfse/nacional/v1.01/") + QLatin1String(esquema)), xml);
}

// Wraps a body in a SOAP 1.1 envelope and returns it as UTF-8 bytes. The body goes in as markup,
// without escaping, so the callers must pass well-formed XML whenever the answer is meant to be
// readable.
std::string soapApi(const QString& corpo) {
    return (QStringLiteral(
                "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://schemas."
                "xmlsoap.org/soap/envelope/\"><soap:Body>") +
            corpo + QStringLiteral("</soap:Body></soap:Envelope>"))
        .toStdString();
}

// Common base of the three systems' fixtures. A derived SetUp calls this one first and then mounts
// its provider, so the configuration made here is already in place when the provider is created.
class CidadeApiPropria : public CidadeDoProvedor {
protected:
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        TConfiguracoesNFSe& c = nfse->Configuracoes();
        c.Geral().RetirarAcentos = false;
        // The Betha status query expects this same code in its codigoIbge element, so the two must
        // change together.
        c.Geral().Emitente.DadosEmitente.CodigoMunicipio = QStringLiteral("9999999");
    }
    // Loads a shipped DPS and returns the last note of the list. Loading adds to the list, so two
    // calls leave two notes, which the tests of refused batches rely on; a test that wants a
    // single note in a loop calls Clear() first.
    TNotaFiscal& carregar(const char* dps = "dps_v1.01.xml") {
        EXPECT_TRUE(nfse->NotasFiscais().LoadFromString(dpsDaPasta(dps)));
        return *nfse->NotasFiscais()[nfse->NotasFiscais().Count() - 1];
    }
    // Puts the request in the envelope type that EnviarEvento takes and sends it. It returns
    // nothing: the outcome is read afterwards from nfse->WebService().EnviarEvento().
    void evento(const TpedRegEvento& p) {
        TInfEvento e;
        e.pedRegEvento = p;
        nfse->EnviarEvento(e);
    }
};

// --- Betha ---------------------------------------------------------------------------------------------

class BethaApiPropria : public CidadeApiPropria {
protected:
    void SetUp() override {
        CidadeApiPropria::SetUp();
        prov = montar<TRUVeNFSeProviderBethaAPIPropria>(QStringLiteral("TRUVeNFSeProviderBethaAPIPropria"),
                                                        QStringLiteral("nfse/nacional/v1.01"));
    }
    // Builds a Betha answer whose root carries the ns2 prefix while its children have none, so the
    // reading of the fields cannot depend on both having the same prefix.
    static std::string resposta(const char* raiz, const QString& conteudo) {
        const QString r = QLatin1String(raiz);
        return soapApi(QStringLiteral("<ns2:") + r + QStringLiteral(" xmlns:ns2=\"") + kNsApi +
                       QStringLiteral("\">") + conteudo + QStringLiteral("</ns2:") + r + QLatin1Char('>'));
    }
    // Keeps the mounted provider at hand, so that the writer's test can call GerarXml on it
    // directly and look at the XML without sending anything.
    std::shared_ptr<TRUVeNFSeProviderBethaAPIPropria> prov;
};

} // namespace

// The DPS sent is the first DPS of the request taken from the parsed document with its content as it was,
// whatever the order and text of its attributes (a 1.00 DPS is sent whole); without a DPS under "dps" the
// request is refused, never sent empty.
TEST(BethaAPIPropriaCorpo, TheDpsComesFromTheDocument) {
    // The escaped ampersand checks that the content is copied as text: decoding it, or escaping it
    // a second time, would change the result compared below.
    const QString inf =
        QStringLiteral("<dps:infDPS Id=\"DPS1\"><dps:nDPS>23 &amp; 1</dps:nDPS></dps:infDPS>");
    // Starts with a space so that it can be spliced in as an attribute, before versao in one case
    // and after it in another.
    const QString ns = QStringLiteral(" xmlns:dps=\"") + kNsApi + QLatin1Char('"');
    struct Caso {
        const char* nome;
        QString mensagem;
        bool aceita;
    };
    const std::vector<Caso> casos = {
        {"the writer's form",
         QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><dps:DPS") + ns +
             QStringLiteral(" versao=\"1.01\">") + inf + QStringLiteral("</dps:DPS>"),
         true},
        {"a 1.00 DPS, versao first",
         QStringLiteral("<dps:DPS versao=\"1.00\"") + ns + QLatin1Char('>') + inf +
             QStringLiteral("</dps:DPS>"),
         true},
        {"the first of two",
         QStringLiteral("<x") + ns + QStringLiteral("><dps:DPS versao=\"1.01\">") + inf +
             QStringLiteral("</dps:DPS><dps:DPS versao=\"1.01\"><dps:infDPS Id=\"DPS2\"/>"
                            "</dps:DPS></x>"),
         true},
        {"no DPS", QStringLiteral("<dps:NFSe") + ns + QStringLiteral("/>"), false},
        {"a DPS without the prefix",
         QStringLiteral("<DPS xmlns=\"") + kNsApi + QStringLiteral("\"><infDPS/></DPS>"), false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        try {
            // This call must throw for the messages marked as refused. If it returns for one of
            // them, the expectation on the next line fails and prints the body that was built.
            const QString corpo = TRUVeNFSeXWebserviceBethaAPIPropria::CorpoDps(k.mensagem);
            EXPECT_TRUE(k.aceita) << corpo.toStdString();
            // One expected text serves all the accepted cases: whether the source says 1.01 or
            // 1.00, the result says "1.0" and the namespace declaration is gone from the tag. In
            // the case with two documents, nothing of DPS2 may follow.
            EXPECT_EQ(corpo, QStringLiteral("<dps:DPS versao=\"1.0\">") + inf + QStringLiteral("</dps:DPS>"));
        } catch (const std::exception& e) {
            EXPECT_FALSE(k.aceita) << e.what();
            // The refusal has to mention the DPS, so an unrelated exception, such as one from a
            // failed parse with another text, does not pass for the expected one.
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("DPS"))) << e.what();
        }
    }
}

// The system's groups of the DPS, each change on the shipped note; the plain note stays a DPS of the
// national 1.01 package once its prefix is resolved; indPessoas reads back as the recipient indicator.
TEST_F(BethaApiPropria, WriterGroups) {
    // A case changes the shipped note through mudar and lists what the XML must and must not
    // contain. The entries are patterns, as the ".*" and "\d" of the immune service show, so
    // special characters in a new one need escaping. A list left out is empty.
    struct Caso {
        const char* nome;
        std::function<void(TNFSe&)> mudar;
        QStringList presentes, ausentes;
    };
    const std::vector<Caso> casos = {
        {"trade name after the name",
         [](TNFSe& n) { n.Prestador.NomeFantasia = QStringLiteral("Oficina Bela"); },
         {"<dps:xNome>Prestadora Ltda</dps:xNome><dps:xFant>Oficina Bela</dps:xFant>"}},
        {"work with its code and address",
         [](TNFSe& n) {
             TEndereco& e = n.ConstrucaoCivil.Endereco;
             // Typed with its hyphen on purpose: the expected element holds the digits alone,
             // 01001000.
             e.CEP = QStringLiteral("01001-000");
             e.Endereco = QStringLiteral("Rua da Obra");
             e.Numero = QStringLiteral("5");
             e.Bairro = QStringLiteral("Centro");
         },
         {"<dps:obra><dps:cObra>OBRA-7</dps:cObra><dps:end><dps:CEP>01001000</dps:CEP><dps:xLgr>Rua da "
          "Obra"}},
        {"work with its CIB",
         [](TNFSe& n) {
             // The shipped note has the work code OBRA-7, as the previous case shows. It is
             // cleared here so that the work is identified by its CIB, which is written padded to
             // eight digits: 1234 becomes 00001234.
             n.ConstrucaoCivil.CodigoObra.clear();
             n.ConstrucaoCivil.Cib = 1234;
         },
         {"<dps:obra><dps:cCIB>00001234</dps:cCIB></dps:obra>"},
         {"<dps:cObra>"}},
        {"supplier without phone or e-mail",
         [](TNFSe& n) {
             // Index 1 is the second deduction document of the shipped note, the one with a
             // supplier. Its contact is filled in so that the expected group, which closes right
             // after xNome, proves that phone and e-mail were left out rather than simply missing
             // from the data.
             TInfoPessoa& f = n.Servico.Valores.DocDeducao[1]->fornec;
             f.Contato.Telefone = QStringLiteral("1133334444");
             f.Contato.Email = QStringLiteral("f@fornecedora.com.br");
         },
         {"<dps:fornec><dps:CNPJ>11222333000181</dps:CNPJ><dps:xNome>Fornecedora</dps:xNome></dps:fornec>"}},
        {"immune service in the system's order",
         [](TNFSe& n) {
             // The pattern fixes the order of the elements: BM, then exigSusp, then tpImunidade,
             // then the rate and the retention type. The values in BM and exigSusp are left open,
             // because this case is about position.
             TtribMun& t = n.Servico.Valores.tribMun;
             t.tribISSQN = TtribISSQN::tiImunidade;
             t.tpImunidade = TtpImunidade::timTemplos;
             t.nBM = QStringLiteral("12345678901234");
         },
         {"<dps:tribISSQN>2</dps:tribISSQN><dps:BM>.*</dps:BM><dps:exigSusp>.*</dps:exigSusp>"
          "<dps:tpImunidade>\\d</dps:tpImunidade><dps:pAliq>2.00</dps:pAliq><dps:tpRetISSQN>"}},
        {"IBS/CBS reduced",
         [](TNFSe& n) {
             // The operation type is set although the output must not have it; without a value its
             // absence would prove nothing. The recipient indicator likewise appears as indPessoas
             // with 1, and the name indDest must not appear at all.
             TIBSCBSDPS& i = n.IBSCBS;
             i.cIndOp = QStringLiteral("020101");
             i.indDest = TindDest::idTomadorAdquirenteIguais;
             i.tpOper = TtpOperGovNFSe(1);
             i.valores.trib.gIBSCBS.CST = TCSTIBSCBS::cst000;
             i.valores.trib.gIBSCBS.cClassTrib = QStringLiteral("000001");
         },
         {"<dps:cIndOp>020101</dps:cIndOp><dps:indPessoas>1</dps:indPessoas>"},
         {"indDest", "tpOper", "gTribRegular", "imovel"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // The cases alter the loaded note in place, so the list is emptied and the document loaded
        // again; otherwise one case's change would carry over into the next.
        nfse->NotasFiscais().Clear();
        TNotaFiscal& n = carregar();
        k.mudar(n.NFSe());
        conferirRps(*prov, n.NFSe(), k.presentes, k.ausentes);
    }

    // The table's last case left a changed note behind. The checks from here on need the shipped
    // note as it was, apart from the rate.
    nfse->NotasFiscais().Clear();
    TNotaFiscal& n = carregar();
    // The system's order of the municipal taxes differs from the package's only where the rate stands.
    n.NFSe().Servico.Valores.tribMun.pAliq = 0;
    QString xml, alertas;
    prov->GerarXml(n.NFSe(), xml, alertas);
    EXPECT_TRUE(xml.contains(QStringLiteral("<dps:DPS xmlns:dps=\"") + kNsApi)) << xml.toStdString();
    // The system names the DPS's Id attribute in lower case; the package, "Id".
    EXPECT_EQ(
        validoApi(RemoverDeclaracaoXml(xml).replace(QStringLiteral(" id=\"DPS"), QStringLiteral(" Id=\"DPS")),
                  "DPS_v1.01.xsd")
            .toStdString(),
        "")
        << xml.toStdString();

    // The same note now gets the IBS/CBS group for the round trip: written by the provider, then
    // read back by another note.
    n.NFSe().IBSCBS.cIndOp = QStringLiteral("020101");
    n.NFSe().IBSCBS.indDest = TindDest::idTomadorAdquirenteIguais;
    n.NFSe().IBSCBS.valores.trib.gIBSCBS.CST = TCSTIBSCBS::cst000;
    n.NFSe().IBSCBS.valores.trib.gIBSCBS.cClassTrib = QStringLiteral("000001");
    prov->GerarXml(n.NFSe(), xml, alertas);
    // A new note added to the list reads the XML, so the indicator compared below comes from the
    // text and not from the note that wrote it.
    TNotaFiscal* lida = nfse->NotasFiscais().New();
    lida->LerXML(xml);
    EXPECT_EQ(lida->NFSe().IBSCBS.indDest, TindDest::idTomadorAdquirenteIguais);
}

// The signed DPS travels in RecepcionarDpsEnvio (the city verifies its signature); the answer's fields are
// read from the root and its "emissao"; the city's messages, a page that is no answer, a cut envelope, an
// empty body and an answer about another DPS each end in errors with nothing taken from them.
TEST_F(BethaApiPropria, IssueAgainstAnswers) {
    // Builds the full answer around a DPS Id and optional messages. The DPS number is 23 and the
    // note's number 77, so a reader that took the wrong one of the two would be noticed.
    const auto emissao = [](const QString& id, const QString& mensagens) {
        return resposta("RecepcionarDpsResposta",
                        QStringLiteral("<dhRecebimento>2026-03-05T10:21:00-03:00</dhRecebimento>"
                                       "<protocolo>PROT-9</protocolo><status>PROCESSADO</status>") +
                            mensagens + QStringLiteral("<emissao><idDps>") + id +
                            QStringLiteral("</idDps><chaveAcesso>") + kChaveApi +
                            QStringLiteral("</chaveAcesso><numeroDps>23</numeroDps><serieDps>1</serieDps>"
                                           "<numeroNotaFiscal>77</numeroNotaFiscal><linkPdf>https://x/77.pdf"
                                           "</linkPdf></emissao>"));
    };
    // Has to match the Id that the writer gives the shipped DPS. It is used on both sides: the
    // request is searched for it, and the answer names it as the DPS it speaks of.
    const QString id = QStringLiteral("DPS330455721234567800019500001000000000000023");
    const std::string boa = emissao(id, QString());
    struct Caso {
        const char* nome;
        std::string corpo;
        int status;
        QStringList erros;
        int alertas = 0;
    };
    // L000 counts as an alert and E12 and E13 as errors, even though E13 has no text, hence two
    // errors and one alert. The cut of 40 bytes removes the 28 of the closing Body and Envelope
    // tags and 12 more of the answer's own closing tag, so all the fields are still readable in a
    // document that is not well formed, and none may be used.
    const std::vector<Caso> casos = {
        {"the answer", boa, 200, {}},
        {"the city's messages",
         emissao(id,
                 QStringLiteral("<listaMensagens><mensagem><codigo>L000</codigo><mensagem>Recebida</mensagem>"
                                "</mensagem><mensagem><codigo>E12</codigo><mensagem>CNPJ &amp; IM"
                                "</mensagem></mensagem><mensagem><codigo>E13</codigo></mensagem>"
                                "</listaMensagens>")),
         200,
         {"E12", "E13"},
         1},
        {"an HTML page", "<html><body><h1>Erro interno</h1></body></html>", 500, {"X999"}},
        {"a cut envelope", boa.substr(0, boa.size() - 40), 200, {"X999"}},
        {"an empty body", "", 200, {"X999"}},
        {"another DPS",
         emissao(QStringLiteral("DPS999999921234567800019500001000000000000099"), QString()),
         200,
         {"X999"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        nfse->NotasFiscais().Clear();
        carregar();
        // The answer is registered before Emitir, which sends the request and reads the answer in
        // the same call.
        responderCom(QStringLiteral("GerarNFSe"), k.corpo, k.status);
        nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meUnitario, false);
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        // Fetched for the bad answers too: whatever comes back, the request itself must have been
        // accepted by the simulated city.
        const auto q = aceita(QStringLiteral("GerarNFSe"));
        // The content here comes from a 1.01 document, yet the tag says versao "1.0" and no longer
        // declares the namespace, which is the form that CorpoDps produces.
        EXPECT_NE(q.body.find("<dps:RecepcionarDpsEnvio><dps:DPS versao=\"1.0\"><dps:infDPS id=\"" +
                              id.toStdString() + "\">"),
                  std::string::npos)
            << q.body;
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        EXPECT_EQ(r.Alertas().Count(), k.alertas);
        // The answer with the city's messages holds a complete emission with number 77. Because it
        // also holds errors, number and key must stay empty, so a refusal is never mistaken for an
        // issued note.
        EXPECT_EQ(r.NumeroNota.toStdString(), k.erros.isEmpty() ? "77" : "");
        EXPECT_EQ(r.idNota.toStdString(), k.erros.isEmpty() ? kChaveApi.toStdString() : "");
        if (k.erros.isEmpty())
            EXPECT_EQ(r.Protocolo, QStringLiteral("PROT-9"));
    }

    // Two notes where one goes at a time.
    nfse->NotasFiscais().Clear();
    carregar();
    carregar();
    // The number of requests before the call. Finding it unchanged afterwards shows that X003 came
    // from a check made before sending.
    const size_t antes = sim->requisicoes().size();
    nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meUnitario, false);
    EXPECT_EQ(codigos(nfse->WebService().Emite().Erros()), QStringList{"X003"});
    EXPECT_EQ(sim->requisicoes().size(), antes);
}

// The status query's five elements (the CNPJ as typed, the protocol escaped by the document) in the
// operation element; its answer from the root or one level down, anything else "X999".
TEST_F(BethaApiPropria, StatusQuery) {
    // The same fields serve all three cases, so the element around them is the one thing that
    // decides between reading the answer and refusing it.
    const QString dados =
        QStringLiteral("<protocolo>P-1</protocolo><idDps>DPS1</idDps><statusProcessamento>"
                       "PROCESSADO</statusProcessamento><dataHoraRecebimento>2026-03-05T10:21:00"
                       "-03:00</dataHoraRecebimento>");
    struct Caso {
        const char* nome;
        std::string corpo;
        QStringList erros;
    };
    const std::vector<Caso> casos = {
        {"at the root", resposta("ConsultarStatusDpsEmissaoResposta", dados), {}},
        {"one level down",
         resposta("Retorno", QStringLiteral("<ConsultarStatusDpsResposta>") + dados +
                                 QStringLiteral("</ConsultarStatusDpsResposta>")),
         {}},
        {"neither", resposta("OutraResposta", dados), {"X999"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        responderCom(QStringLiteral("ConsultarSituacao"), k.corpo);
        // The protocol holds characters that XML reserves; the request must show them as
        // P&amp;amp;1&amp;lt;2.
        nfse->ConsultarSituacao(QStringLiteral("P&1<2"));
        const auto q = aceita(QStringLiteral("ConsultarSituacao"));
        EXPECT_NE(q.body.find("<dps:ConsultarStatusDpsEnvio xmlns:dps=\"" + kNsApi.toStdString() +
                              "\"><dps:tpAmb>2</dps:tpAmb><dps:codigoIbge>9999999</dps:codigoIbge>"
                              "<dps:cpfCnpjPrestador>12.345.678/0001-95</dps:cpfCnpjPrestador>"
                              "<dps:protocolo>P&amp;1&lt;2</dps:protocolo><dps:tipoIntegracao>EMISSAO"
                              "</dps:tipoIntegracao></dps:ConsultarStatusDpsEnvio>"),
                  std::string::npos)
            << q.body;
        TNFSeConsultaSituacaoResponse& r = nfse->WebService().ConsultaSituacao();
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        EXPECT_EQ(r.Situacao, k.erros.isEmpty() ? QStringLiteral("PROCESSADO") : QString());
        // NumeroLote receives the answer's idDps. The protocol in the answer is P-1, a different
        // text, so reading one for the other would show.
        EXPECT_EQ(r.NumeroLote, k.erros.isEmpty() ? QStringLiteral("DPS1") : QString());
        // Errors are indexed only in the case that expects them; in the others the list is empty
        // and has no first item.
        if (!k.erros.isEmpty())
            EXPECT_EQ(r.Erros()[0]->Descricao, QStringLiteral("Resposta DPS fora do padrão esperado"));
    }
}

// The cancellation and the substitution in their operation elements, signed (the city verifies), with the
// Ids and elements of the system, the CNPJ stripped, the motive escaped; a key not of its form is refused
// before anything is built or saved.
TEST_F(BethaApiPropria, Events) {
    // The key with the first four digits of the event code. The file name checked after the loop
    // adds the "01" that completes 101101.
    const QString prefixo = kChaveApi + QStringLiteral("1011");
    struct Caso {
        const char* nome;
        TtpEvento tipo;
        const char* rota;
        QStringList contem;
    };
    // Both Ids end in the event code 101101 without the sequence, which travels apart as
    // nSeqEvento 001. The motive's form depends on the event: the same code 1 is written as "1" in
    // a cancellation and as "01" in a substitution.
    const std::vector<Caso> casos = {
        {"cancellation",
         TtpEvento::teCancelamento,
         "EnviarEvento",
         {QStringLiteral("<evt:evento xmlns:evt=\"") + kNsApi +
              QStringLiteral("\" versao=\"1.01\"><evt:infEvento id=\"EVT") + kChaveApi +
              QStringLiteral("101101\"><evt:verAplic>Talvex 1.0</evt:verAplic><evt:ambGer>1</evt:ambGer>"
                             "<evt:nSeqEvento>001</evt:nSeqEvento>"),
          QStringLiteral("<evt:nDFe>0</evt:nDFe><evt:pedRegEvento versao=\"1.01\"><evt:infPedReg id=\"PRE") +
              kChaveApi + QStringLiteral("101101\"><evt:chNFSe>") + kChaveApi +
              QStringLiteral("</evt:chNFSe><evt:CNPJAutor>12345678000195</evt:CNPJAutor><evt:dhEvento>"),
          QStringLiteral(
              "<evt:cMotivo>1</evt:cMotivo><evt:xMotivo>Erro &amp; &lt;valor&gt; errado</evt:xMotivo>")}},
        {"substitution",
         TtpEvento::teCancelamentoSubstituicao,
         "SubstituirEvento",
         {QStringLiteral("<evt:e105102>"), QStringLiteral("<evt:cMotivo>01</evt:cMotivo>"),
          QStringLiteral("<evt:chSubstituta>") + kChaveApi.left(49) +
              QStringLiteral("8</evt:chSubstituta>")}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // The answer is registered under the operation of the event's type. A substitution sent
        // through the cancellation's operation would not be found by aceita under
        // SubstituirEvento.
        responderCom(QLatin1String(k.rota),
                     resposta("RecepcionarEventoResposta",
                              QStringLiteral("<protocolo>EV-1</protocolo><status>RECEBIDO</status>")));
        evento(pedidoApi(k.tipo));
        const auto q = aceita(QLatin1String(k.rota));
        for (const QString& c : k.contem)
            EXPECT_TRUE(QString::fromStdString(q.body).contains(c)) << c << "\n" << q.body;
        TNFSeEnviarEventoResponse& r = nfse->WebService().EnviarEvento();
        EXPECT_EQ(codigos(r.Erros()), QStringList()) << textos(r.Erros());
        EXPECT_EQ(r.Protocolo, QStringLiteral("EV-1"));
    }
    EXPECT_TRUE(arquivos().contains(prefixo + QStringLiteral("01-pedRegEvento.xml")))
        << arquivos().keys().join(' ');

    const size_t antes = sim->requisicoes().size();
    TpedRegEvento p = pedidoApi(TtpEvento::teCancelamento);
    // The key becomes part of the Ids and of the saved file's name, so its form has to be checked
    // before either is put together. X118 with an unchanged request count shows that the check
    // stopped the sending.
    p.chNFSe = QStringLiteral("../../etc/passwd");
    evento(p);
    EXPECT_EQ(codigos(nfse->WebService().EnviarEvento().Erros()), QStringList{"X118"});
    EXPECT_EQ(sim->requisicoes().size(), antes);
}

// The queries the city names under ServicosPadraoNacional go to the national API (its addresses in the
// table's PadraoNacional section) and its refusals, JSON in a 4xx, are read as its answers.
TEST_F(BethaApiPropria, NationalQueriesGoToTheNationalApi) {
    // Runs on the same simulator as the city, so its requests land in the same list and can be
    // inspected there. It is created before the table is edited because its addresses are written
    // into that table.
    talvex::test::NFSeNacionalSimulado nacional(
        *sim, talvex::test::schemaPath(QStringLiteral("nfse/nacional")),
        talvex::test::fixturePath(QStringLiteral("nfse/nacional/nfse_v1.01.xml")), pki->caFile);
    TConfiguracoesNFSe& c = nfse->Configuracoes();
    QString t = c.WebServices().Params.join(QLatin1Char('\n'));
    // Works on the table as text. It needs the line "Params=APIPropria:" to be present; if the
    // fixture's table were worded differently, nothing would be replaced and the queries would not
    // be directed to the national API.
    t.replace(QStringLiteral("Params=APIPropria:"),
              QStringLiteral("Params=APIPropria:|ServicosPadraoNacional:ConsultarNFSePorChave,ObterDANFSE"));
    // Test and production addresses are both filled in, so the result does not depend on the
    // configured environment. Each placeholder appears twice, and a single arg call with two
    // values fills every occurrence.
    t += QStringLiteral("\n[PadraoNacional]\nHomConsultarNFSePorChave=%1\nProConsultarNFSePorChave=%1\n"
                        "HomObterDANFSE=%2\nProObterDANFSE=%2\n")
             .arg(nacional.urlSefin(), nacional.urlParam());
    c.WebServices().Params = t.split(QLatin1Char('\n'));
    std::shared_ptr<TRUVeNFSeProviderBethaAPIPropria> p;
    // The lambda stores the provider in p, which it captures by reference, so p has to be alive
    // whenever the factory runs.
    nfse->SetFabricaProvider(
        [&p](TRUVeNFSeX& x) { return p = TRUVeNFSeXProvider::Criar<TRUVeNFSeProviderBethaAPIPropria>(x); });
    c.Geral().SetCodigoMunicipio(9999999);
    // Comes last on purpose: the table, the factory and the city must be set before the provider
    // is chosen. An ASSERT is used because the queries below need that provider.
    ASSERT_TRUE(nfse->SetProvider());

    nfse->ConsultarNFSePorChave(kChaveApi);
    const auto q = sim->requisicoes().back();
    EXPECT_EQ(q.method, "GET");
    EXPECT_NE(q.path.find("/SefinNacional/nfse/" + kChaveApi.toStdString()), std::string::npos) << q.path;
    TNFSeConsultaNFSeResponse& r = nfse->WebService().ConsultaNFSe();
    // What matters is that the answer was understood, so other codes are tolerated here; X999
    // would mean that it could not be read as one.
    EXPECT_FALSE(codigos(r.Erros()).contains(QStringLiteral("X999"))) << textos(r.Erros());

    // A key the API never issued: its refusal is read as the API's answer, not as a failure to connect.
    nfse->ObterDANFSE(kChaveApi);
    EXPECT_NE(sim->requisicoes().back().path.find("/danfse/" + kChaveApi.toStdString()), std::string::npos);
    TNFSeObterDANFSEResponse& d = nfse->WebService().ObterDANFSE();
    // Three things together describe a proper refusal: there is an error, it is not X999, and no
    // PDF was saved under the key.
    EXPECT_FALSE(codigos(d.Erros()).isEmpty());
    EXPECT_FALSE(codigos(d.Erros()).contains(QStringLiteral("X999"))) << textos(d.Erros());
    EXPECT_FALSE(arquivos().contains(kChaveApi + QStringLiteral("-nfse.pdf")));
}

// Two of the list's Betha cities get the own-API class from the shipped section (version 1.01, whatever
// their own entry says); without an address of their own the issue stops at the missing-address text.
TEST_F(BethaApiPropria, TheShippedTableSendsTheListsCitiesToTheOwnApi) {
    // This test uses the real services table instead of the fixture's, so it fails if the shipped
    // entries of these cities change.
    QFile f(talvex::test::sourcePath(QStringLiteral("resources/servicos/RUVeNFSeXServicos.ini")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    TConfiguracoesNFSe& c = nfse->Configuracoes();
    c.WebServices().Params = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    // Replaces the fixture's factory, which would hand back the mounted provider, with the
    // program's own, so that the class is chosen from the table.
    nfse->SetFabricaProvider(&TRUVeNFSeXProviderManager::GetProvider);
    for (int cidade : {3101607, 3102001}) {
        SCOPED_TRACE(cidade);
        c.Geral().SetCodigoMunicipio(cidade);
        ASSERT_TRUE(nfse->SetProvider());
        // The cast gives null unless the object really is of the own-API class or derives from it,
        // so this checks the choice and not just that some provider exists.
        EXPECT_NE(dynamic_cast<TRUVeNFSeProviderBethaAPIPropria*>(nfse->Provider().get()), nullptr);
        EXPECT_EQ(c.Geral().Versao(), TVersaoNFSe::ve101);
        nfse->NotasFiscais().Clear();
        carregar();
        const size_t antes = sim->requisicoes().size();
        nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meUnitario, false);
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        // Requires exactly one error before the next lines index it. The text is compared by its
        // ending, which leaves room for whatever stands before it.
        ASSERT_EQ(r.Erros().Count(), 1) << textos(r.Erros());
        EXPECT_TRUE(r.Erros()[0]->Descricao.endsWith(QStringLiteral(
            "Não informado a URL de Homologação, favor entrar em contato com a Prefeitura ou Provedor.")))
            << textos(r.Erros());
        EXPECT_EQ(sim->requisicoes().size(), antes);
    }
}

// --- ISSNet --------------------------------------------------------------------------------------------

namespace {

class ISSNetApiPropria : public CidadeApiPropria {
protected:
    void SetUp() override {
        CidadeApiPropria::SetUp();
        prov = montar<TRUVeNFSeProviderISSNetAPIPropria>(QStringLiteral("TRUVeNFSeProviderISSNetAPIPropria"),
                                                         QStringLiteral("nfse/nacional/v1.01"));
        // The system's schema as the tests have it (its own file is not published).
        nfse->Configuracoes().Arquivos().SetPathSchemas(talvex::test::fixturePath(
            QStringLiteral("nfse/provedores/TRUVeNFSeProviderISSNetAPIPropria/esquemas")));
    }
    // The system's answer: the message inside ValidarXmlResposta of the operation's answer.
    static std::string resposta(const char* elemento, const QString& conteudo) {
        // One name yields both wrappers: "GerarNfse" gives GerarNfseResponse outside
        // ValidarXmlResposta and GerarNfseResposta inside it. The content is placed as markup and
        // is not escaped.
        const QString e = QLatin1String(elemento);
        return soapApi(QStringLiteral("<") + e + QStringLiteral("Response xmlns=\"") + kNsApi +
                       QStringLiteral("\"><ValidarXmlResposta><") + e + QStringLiteral("Resposta>") +
                       conteudo + QStringLiteral("</") + e +
                       QStringLiteral("Resposta></ValidarXmlResposta></") + e + QStringLiteral("Response>"));
    }
    // Wraps the shipped NFS-e as an item of an answer. Its XML declaration has to go, since one is
    // not allowed inside another document.
    static QString compNacional(bool comDps = true) {
        QString x = RemoverDeclaracaoXml(dpsDaPasta("nfse_v1.01.xml")).trimmed();
        // Removes the enclosed DPS with its whole content, which leaves an NFS-e that does not say
        // which DPS it came from.
        if (!comDps)
            x.remove(QRegularExpression(QStringLiteral("<DPS[ >].*</DPS>")));
        return QStringLiteral("<CompNfse>") + x + QStringLiteral("</CompNfse>");
    }
    std::shared_ptr<TRUVeNFSeProviderISSNetAPIPropria> prov;
};

} // namespace

// One DPS alone in GerarNfseEnvio, signed and freed of line breaks; a batch in LoteRps with its number and
// issuer, signed too (the city verifies both). The answer's CompNfse are stored, one without its DPS with an
// empty RPS; "L000" is an alert, any other code an error, a correction alone nothing.
TEST_F(ISSNetApiPropria, IssueUnitaryAndBatch) {
    // Mixes an alert, an error and a message that has nothing but a correction, and sends them
    // with two notes in the same answer. The test thereby also shows that an error does not
    // prevent the notes beside it from being stored.
    const QString mensagens =
        QStringLiteral("<ListaMensagemRetorno>") +
        mensagem(QStringLiteral("L000"), QStringLiteral("Processado")) +
        mensagem(QStringLiteral("E10"), QStringLiteral("Aviso da prefeitura")) +
        QStringLiteral("<MensagemRetorno><Correcao>só correção</Correcao></MensagemRetorno>"
                       "</ListaMensagemRetorno>");
    responderCom(QStringLiteral("GerarNFSe"),
                 resposta("GerarNfse", mensagens + QStringLiteral("<ListaNfse>") + compNacional() +
                                           compNacional(false) + QStringLiteral("</ListaNfse>")));
    carregar();
    nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meUnitario, false);
    auto q = aceita(QStringLiteral("GerarNFSe"));
    EXPECT_EQ(q.soapAction, (kNsApi + QStringLiteral("/GerarNfse")).toStdString());
    // q.dados is the message already taken out of the SOAP envelope, so it can be compared from
    // its first character.
    EXPECT_TRUE(q.dados.startsWith(QStringLiteral("<GerarNfseEnvio xmlns=\"") + kNsApi +
                                   QStringLiteral("\"><Dps versao=\"1.01\"><infDPS Id=\"DPS")))
        << q.dados;
    EXPECT_FALSE(q.dados.contains(QLatin1Char('\n')));
    TNFSeEmiteResponse& r = nfse->WebService().Emite();
    EXPECT_EQ(codigos(r.Erros()), QStringList{"E10"}) << textos(r.Erros());
    EXPECT_EQ(codigos(r.Alertas()), QStringList{"L000"});
    // Both notes must be summarised, and the ASSERT protects the two indexes used below. The first
    // takes number 23 from its DPS; the second has none, so number and series stay empty instead
    // of repeating those of the first.
    ASSERT_EQ(r.Resumos().Count(), 2);
    EXPECT_EQ(r.Resumos()[0]->NumeroRps, QStringLiteral("23"));
    EXPECT_EQ(r.Resumos()[1]->NumeroRps, QString());
    EXPECT_EQ(r.Resumos()[1]->SerieRps, QString());
    // Besides the summary, the note that was sent now holds the XML of the NFS-e issued for it.
    EXPECT_TRUE(nfse->NotasFiscais()[0]->XmlNfse().contains(QStringLiteral("<nNFSe>23</nNFSe>")));

    nfse->NotasFiscais().Clear();
    carregar();
    responderCom(QStringLiteral("Recepcionar"),
                 resposta("RecepcionarLoteDps", QStringLiteral("<Protocolo>PROT-5</Protocolo>")));
    // The first argument is the batch number, which the request must repeat as NumeroLote 23. The
    // answer carries a protocol and no notes.
    nfse->Emitir(QStringLiteral("23"), TmodoEnvio::meLoteAssincrono, false);
    q = aceita(QStringLiteral("Recepcionar"));
    EXPECT_TRUE(
        q.dados.contains(QStringLiteral("versao=\"1.01\"><NumeroLote>23</NumeroLote><CpfCnpj><Cnpj>"
                                        "12345678000195</Cnpj></CpfCnpj><InscricaoMunicipal>123"
                                        "</InscricaoMunicipal><QuantidadeRps>1</QuantidadeRps><ListaRps>"
                                        "<Dps versao=\"1.01\">")))
        << q.dados;
    EXPECT_EQ(nfse->WebService().Emite().Protocolo, QStringLiteral("PROT-5"));

    // Without the system's schema the DPS is not sent unchecked.
    nfse->Configuracoes().Arquivos().SetPathSchemas(
        talvex::test::schemaPath(QStringLiteral("nfse/nacional/v1.01")));
    nfse->NotasFiscais().Clear();
    carregar();
    // The count is taken just before the attempt, so that X800 with the same count afterwards
    // shows the check ran before any sending.
    const size_t antes = sim->requisicoes().size();
    nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meUnitario, false);
    EXPECT_EQ(codigos(nfse->WebService().Emite().Erros()), QStringList{"X800"})
        << textos(nfse->WebService().Emite().Erros());
    EXPECT_EQ(sim->requisicoes().size(), antes);
}

// The provider group is the document, CAEPF and registration and the tax regime: the name, address and
// contact the national DPS may carry are never written (the system takes them from its registration).
TEST_F(ISSNetApiPropria, TheProviderGroupWithoutNameNorContact) {
    TNFSe& n = carregar().NFSe();
    TDadosPrestador& p = n.Prestador;
    // The name, address and contact that follow are filled in on purpose, so that their absence
    // from the group comes from the writer and not from empty data.
    p.IdentificacaoPrestador.CAEPF = QStringLiteral("12345678901234");
    p.RazaoSocial = QStringLiteral("Oficina Ltda");
    p.Endereco.Endereco = QStringLiteral("Rua B");
    p.Contato.Telefone = QStringLiteral("1133334444");
    p.Contato.Email = QStringLiteral("a@b.com");
    n.tpEmit = TtpEmit::teTomador;
    QString xml, alertas;
    ASSERT_TRUE(prov->GerarXml(n, xml, alertas)) << alertas.toStdString();
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("<prest>(.*)</prest>")).match(xml);
    ASSERT_TRUE(m.hasMatch()) << xml.toStdString();
    // Anchored at both ends, so an extra element before, between or after the expected ones makes
    // it fail. The back-reference obliges the document's closing tag to match its opening one,
    // whether CNPJ or CPF.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^<(CNPJ|CPF)>\\d+</\\1><CAEPF>12345678901234</CAEPF><IM>[^<]+"
                                          "</IM><regTrib>.*</regTrib>$"))
            .match(m.captured(1))
            .hasMatch())
        << m.captured(1).toStdString();
}

// The queries' messages and the reading of their CompNfse lists, one case each; the DANFSE's bytes.
TEST_F(ISSNetApiPropria, Queries) {
    // Two items in a list, the form expected for a batch; other queries below pass a single item
    // without the list to see which of them accept it.
    const QString duas =
        QStringLiteral("<ListaNfse>") + compNacional() + compNacional() + QStringLiteral("</ListaNfse>");
    // The batch: processed once its notes are read; without a list, the list is missing.
    responderCom(QStringLiteral("ConsultarLote"),
                 resposta("ConsultarLoteDps", QStringLiteral("<Situacao>3</Situacao>") + duas));
    nfse->ConsultarLoteRps(QStringLiteral("PROT-5"));
    auto q = aceita(QStringLiteral("ConsultarLote"));
    EXPECT_EQ(q.dados,
              QStringLiteral("<ConsultarLoteDpsEnvio xmlns=\"") + kNsApi +
                  QStringLiteral("\"><Prestador><CpfCnpj><Cnpj>12345678000195</Cnpj></CpfCnpj>"
                                 "<InscricaoMunicipal>123</InscricaoMunicipal></Prestador><Protocolo>PROT-5"
                                 "</Protocolo></ConsultarLoteDpsEnvio>"));
    // The answer says 3, but the result is 4: once the notes of the batch have been read, the
    // situation is set from that fact and replaces the one received.
    EXPECT_EQ(nfse->WebService().ConsultaLoteRps().Situacao, QStringLiteral("4"));
    responderCom(QStringLiteral("ConsultarLote"), resposta("ConsultarLoteDps", QString()));
    nfse->ConsultarLoteRps(QStringLiteral("PROT-5"));
    // Here the answer has neither situation nor list, so the situation must be empty. A 4 left
    // over from the previous query would show that the response is not cleared between calls.
    EXPECT_EQ(nfse->WebService().ConsultaLoteRps().Situacao, QString());
    EXPECT_EQ(codigos(nfse->WebService().ConsultaLoteRps().Erros()), QStringList{"X202"});

    // By DPS: number and series under IdentificacaoDps.
    responderCom(QStringLiteral("ConsultarNFSePorRps"), resposta("ConsultarNfseDps", compNacional()));
    nfse->ConsultarNFSePorRps(QStringLiteral("23"), QStringLiteral("1"), QString());
    q = aceita(QStringLiteral("ConsultarNFSePorRps"));
    EXPECT_TRUE(q.dados.contains(
        QStringLiteral("<IdentificacaoDps><NumDPS>23</NumDPS><SerieDPS>1</SerieDPS></IdentificacaoDps>")))
        << q.dados;
    EXPECT_EQ(nfse->WebService().ConsultaNFSeporRps().NumeroNota, QStringLiteral("23"));

    // Services taken may come without the list; services rendered may not.
    responderCom(QStringLiteral("ConsultarNFSeServicoTomado"),
                 resposta("ConsultarNfseServicoTomado", compNacional()));
    // The same structure serves both service queries and only the query type is changed in
    // between, so the different outcomes come from the type alone.
    TInfConsultaNFSe i;
    i.tpConsulta = TtpConsulta::tcServicoTomado;
    i.Pagina = 1;
    nfse->ConsultarNFSeGenerico(i);
    aceita(QStringLiteral("ConsultarNFSeServicoTomado"));
    EXPECT_EQ(codigos(nfse->WebService().ConsultaNFSe().Erros()), QStringList());
    // One note, not the sum with those read by the earlier queries of this test.
    EXPECT_EQ(nfse->NotasFiscais().Count(), 1);
    responderCom(QStringLiteral("ConsultarNFSeServicoPrestado"),
                 resposta("ConsultarNfseServicoPrestado", compNacional()));
    i.tpConsulta = TtpConsulta::tcServicoPrestado;
    nfse->ConsultarNFSeGenerico(i);
    aceita(QStringLiteral("ConsultarNFSeServicoPrestado"));
    EXPECT_EQ(codigos(nfse->WebService().ConsultaNFSe().Erros()), QStringList{"X202"});

    // A range of one number sends no final number.
    nfse->ConsultarNFSePorFaixa(QStringLiteral("23"), QStringLiteral("23"));
    q = aceita(QStringLiteral("ConsultarNFSePorFaixa"));
    EXPECT_TRUE(q.dados.contains(QStringLiteral("<NumeroNfseInicial>23</NumeroNfseInicial></Faixa>")))
        << q.dados;

    // The link of a note.
    responderCom(
        QStringLiteral("ConsultarLinkNFSe"),
        resposta("ConsultarUrlNfse", QStringLiteral("<ListaLinks><Links><IdentificacaoNfse><nDFSe>23"
                                                    "</nDFSe></IdentificacaoNfse><IdentificacaoDps><NumDPS>23"
                                                    "</NumDPS><SerieDPS>1</SerieDPS></IdentificacaoDps>"
                                                    "<UrlVisualizacaoNfse>https://x/23</UrlVisualizacaoNfse>"
                                                    "</Links></ListaLinks>")));
    TInfConsultaLinkNFSe l;
    l.NumeroNFSe = QStringLiteral("23");
    l.Pagina = 1;
    nfse->ConsultarLinkNFSe(l);
    q = aceita(QStringLiteral("ConsultarLinkNFSe"));
    // The page comes directly after the note's number, and the number directly after the provider
    // group, so this text also fixes the order of the three.
    EXPECT_TRUE(q.dados.contains(QStringLiteral("</Prestador><NumeroNfse>23</NumeroNfse><Pagina>1</Pagina>")))
        << q.dados;
    TNFSeConsultaLinkNFSeResponse& lr = nfse->WebService().ConsultaLinkNFSe();
    EXPECT_EQ(lr.Link, QStringLiteral("https://x/23"));
    EXPECT_EQ(lr.NumeroRps, QStringLiteral("23"));

    // The DANFSE of the national API, its bytes kept as they came (no text decoding, no clean-up).
    const QByteArray pdf("%PDF-1.4\r\n%\xE2\xE3\xCF\xD3\r\n1 0 obj<<>>endobj\n\x80\xFF trailer\n%%EOF\n", 52);
    NFSeResposta danfse;
    danfse.contentType = "application/pdf";
    danfse.body = pdf.toStdString();
    // Registered directly on the simulator by path, since this is a GET with its own content type
    // and not a SOAP answer.
    sim->responder(kBase + QStringLiteral("/danfse/") + kChaveApi, danfse);
    nfse->ObterDANFSE(kChaveApi);
    EXPECT_EQ(sim->requisicoes().back().method, "GET");
    EXPECT_EQ(codigos(nfse->WebService().ObterDANFSE().Erros()), QStringList())
        << textos(nfse->WebService().ObterDANFSE().Erros());
    EXPECT_EQ(arquivos().value(kChaveApi + QStringLiteral("-nfse.pdf")), pdf);
}

// The cancellation is the national request in CancelarNfseEnvio, valid against its package and signed
// (the city verifies); the note is cancelled only by an answer with its processing time, each
// cancellation kept in its own file named by the event's Id.
TEST_F(ISSNetApiPropria, CancellationEvent) {
    // Builds the answer with or without dhProc, the element that decides whether the event counts
    // as registered.
    const auto respostaEvento = [](const QString& id, bool comData) {
        return resposta(
            "CancelarNfse",
            QStringLiteral("<Evento><infEvento Id=\"") + id +
                QStringLiteral("\"><verAplic>1</verAplic></infEvento>") +
                (comData ? QStringLiteral("<dhProc>2026-03-06T09:00:00-03:00</dhProc>") : QString()) +
                QStringLiteral("<nDFe>23</nDFe></Evento>"));
    };
    struct Caso {
        const char* nome;
        int seq;
        std::string corpo;
        bool cancelada;
        QStringList erros;
    };
    // The first two answers carry Ids ending in 001 and 002, though both requests have the same
    // Id. The third has an event without its time and gives X230; the fourth has no event at all
    // and gives X211. Neither of these may mark the note as cancelled.
    const std::vector<Caso> casos = {
        {"first",
         1,
         respostaEvento(QStringLiteral("EVT") + kChaveApi + QStringLiteral("101101001"), true),
         true,
         {}},
        {"second",
         2,
         respostaEvento(QStringLiteral("EVT") + kChaveApi + QStringLiteral("101101002"), true),
         true,
         {}},
        {"without its time: no registration read",
         3,
         respostaEvento(QStringLiteral("EVT1"), false),
         false,
         {"X230"}},
        {"no event", 4, resposta("CancelarNfse", QString()), false, {"X211"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        responderCom(QStringLiteral("EnviarEvento"), k.corpo);
        evento(pedidoApi(TtpEvento::teCancelamento, k.seq));
        const auto q = aceita(QStringLiteral("EnviarEvento"));
        // The Id is the same for all four sequences: it ends in 101101 and has no number after it.
        // The line below it confirms that the sequence is not written elsewhere in the request as
        // nPedRegEvento.
        EXPECT_TRUE(
            q.dados.startsWith(QStringLiteral("<CancelarNfseEnvio xmlns=\"") + kNsApi +
                               QStringLiteral("\"><pedRegEvento versao=\"1.01\"><infPedReg Id=\"PRE") +
                               kChaveApi + QStringLiteral("101101\">")))
            << q.dados;
        EXPECT_FALSE(q.dados.contains(QStringLiteral("nPedRegEvento"))) << q.dados;
        // The request element inherits its namespace from CancelarNfseEnvio. Taken out by itself
        // it would have none, so elementoApi declares it again before the validation.
        EXPECT_EQ(validoApi(elementoApi(q.dados, QStringLiteral("pedRegEvento")), "pedRegEvento_v1.01.xsd")
                      .toStdString(),
                  "");
        TNFSeEnviarEventoResponse& r = nfse->WebService().EnviarEvento();
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        EXPECT_EQ(r.Situacao == QLatin1String("Cancelado"), k.cancelada);
    }
    const QStringList nomes = arquivos().keys();
    // The names are the answers' Ids without "EVT". As the requests' Ids are equal, a name taken
    // from the request would make the second cancellation overwrite the first.
    EXPECT_TRUE(nomes.contains(kChaveApi + QStringLiteral("101101001-procCancNFSe.xml"))) << nomes.join(' ');
    EXPECT_TRUE(nomes.contains(kChaveApi + QStringLiteral("101101002-procCancNFSe.xml"))) << nomes.join(' ');
}

// --- SilTecnologia -------------------------------------------------------------------------------------

namespace {

class SilTecnologiaApiPropria : public CidadeApiPropria {
protected:
    void SetUp() override {
        CidadeApiPropria::SetUp();
        prov = montar<TRUVeNFSeProviderSilTecnologiaAPIPropria>(
            QStringLiteral("TRUVeNFSeProviderSilTecnologiaAPIPropria"),
            QStringLiteral("nfse/nacional/v1.01"));
    }
    // Puts the given text inside the operation's return element, as it is. This allows an answer
    // with a Retorno document as well as one with plain words in place of XML.
    static std::string resposta(const char* operacao, const QString& retorno) {
        const QString o = QLatin1String(operacao);
        return soapApi(QStringLiteral("<ns2:") + o +
                       QStringLiteral("Response xmlns:ns2=\"urn:sil\"><return>") + retorno +
                       QStringLiteral("</return></ns2:") + o + QStringLiteral("Response>"));
    }
    std::shared_ptr<TRUVeNFSeProviderSilTecnologiaAPIPropria> prov;
};

} // namespace

// The NFS-e goes signed (the city verifies); the answer's fields come from its root; a bare "return" text is
// "X201" with that text; a code without a text is an error, kept. Two NFS-e of a batch are signed too, though
// the system takes none: the refusal names the service and nothing is sent.
TEST_F(SilTecnologiaApiPropria, IssueAndAnswers) {
    struct Caso {
        const char* nome;
        QString retorno;
        QStringList erros;
        int alertas = 0;
    };
    // E77 has no text and must still be counted as an error, while L000 goes to the alerts. The
    // bare text has no Retorno to read, so it becomes the description of an X201.
    const std::vector<Caso> casos = {
        {"the answer",
         QStringLiteral("<Retorno><dhRecebimento>2026-03-05T10:21:00-03:00</dhRecebimento><protocolo>P-3"
                        "</protocolo><Status>1</Status><nNFSe>77</nNFSe><chaveAcesso>") +
             kChaveApi + QStringLiteral("</chaveAcesso></Retorno>"),
         {}},
        {"the city's messages",
         QStringLiteral(
             "<Retorno><listaMensagens><mensagem><codigo>L000</codigo><mensagem>ok</mensagem></mensagem>"
             "<mensagem><codigo>E77</codigo></mensagem></listaMensagens></Retorno>"),
         {"E77"},
         1},
        {"a bare text", QStringLiteral("Serviço em manutenção"), {"X201"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        nfse->NotasFiscais().Clear();
        carregar();
        responderCom(QStringLiteral("GerarNFSe"), resposta("NotaFiscalNacionalGerar", k.retorno));
        nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meUnitario, false);
        const auto q = aceita(QStringLiteral("GerarNFSe"));
        EXPECT_TRUE(q.dados.startsWith(QStringLiteral("<NFSe xmlns=\"") + kNsApi)) << q.dados;
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        EXPECT_EQ(r.Alertas().Count(), k.alertas);
        if (k.erros.isEmpty()) {
            EXPECT_EQ(r.NumeroNota, QStringLiteral("77"));
            // The answer has no address for the note; Link receives its access key instead.
            EXPECT_EQ(r.Link, kChaveApi);
        }
        if (k.erros == QStringList{"X201"})
            EXPECT_EQ(r.Erros()[0]->Descricao, QStringLiteral("Serviço em manutenção"));
    }

    nfse->NotasFiscais().Clear();
    carregar();
    // A different document from the first, so the batch really holds two distinct notes.
    carregar("dps_simples.xml");
    const size_t antes = sim->requisicoes().size();
    nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meLoteAssincrono, false);
    TNFSeEmiteResponse& r = nfse->WebService().Emite();
    // The space after the name makes this count the opening Signature tags alone, leaving out
    // SignatureValue and the closing tags: one for each of the two notes. ArquivoEnvio is filled
    // even though the sending is refused afterwards.
    EXPECT_EQ(r.ArquivoEnvio.count(QStringLiteral("<Signature ")), 2) << r.ArquivoEnvio;
    EXPECT_EQ(codigos(r.Erros()), QStringList{"X999"}) << textos(r.Erros());
    EXPECT_EQ(sim->requisicoes().size(), antes);
}

// The event request inside evento: its request's number written (a second one is not the first again) in
// the Id the signature names (the city verifies), valid against the package once taken out; the
// substitution in its own operation, a CPF author as CPFAutor.
TEST_F(SilTecnologiaApiPropria, Events) {
    struct Caso {
        const char* nome;
        TtpEvento tipo;
        int seq;
        const char* autor;
        const char* rota;
        QStringList contem;
    };
    // A sequence of 0 is written as 001, like a first request, and 2 as 002; the number appears in
    // the Id and in nSeqEvento alike. The author's element follows the number of digits: 14 give
    // CNPJAutor and 11 give CPFAutor, both without punctuation.
    const std::vector<Caso> casos = {
        {"first cancellation",
         TtpEvento::teCancelamento,
         0,
         "12.345.678/0001-95",
         "EnviarEvento",
         {QStringLiteral("<infEvento Id=\"EVT") + kChaveApi + QStringLiteral("101101001\">"),
          QStringLiteral("<ambGer>1</ambGer><nSeqEvento>001</nSeqEvento>"),
          QStringLiteral("<CNPJAutor>12345678000195</CNPJAutor>"),
          QStringLiteral("<xMotivo>Erro &amp; &lt;valor&gt; errado</xMotivo>")}},
        {"second cancellation",
         TtpEvento::teCancelamento,
         2,
         "12.345.678/0001-95",
         "EnviarEvento",
         {QStringLiteral("<infEvento Id=\"EVT") + kChaveApi + QStringLiteral("101101002\">"),
          QStringLiteral("<nSeqEvento>002</nSeqEvento>")}},
        {"substitution",
         TtpEvento::teCancelamentoSubstituicao,
         1,
         "123.456.789-09",
         "SubstituirEvento",
         {QStringLiteral("<cMotivo>01</cMotivo>"), QStringLiteral("<CPFAutor>12345678909</CPFAutor>"),
          QStringLiteral("<chSubstituta>")}},
        {"rejection, its motives under the event in 1.01",
         TtpEvento::teRejeicaoTomador,
         1,
         "12.345.678/0001-95",
         "EnviarEvento",
         {QStringLiteral("</xDesc><cMotivo>1</cMotivo><xMotivo>")}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // The issuer's CNPJ field also takes a CPF. It is set in every round because the
        // configuration outlives the round, and the CPF of the substitution would otherwise pass
        // to the rejection.
        nfse->Configuracoes().Geral().Emitente.CNPJ = QLatin1String(k.autor);
        responderCom(
            QLatin1String(k.rota),
            resposta("NotaFiscalNacionalCancelar",
                     QStringLiteral("<Retorno><protocolo>E-1</protocolo><status>1</status></Retorno>")));
        evento(pedidoApi(k.tipo, k.seq));
        const auto q = aceita(QLatin1String(k.rota));
        for (const QString& c : k.contem)
            EXPECT_TRUE(q.dados.contains(c)) << c << "\n" << q.dados;
        // Checks the request taken out of its evento against the package, so that both the CPF and
        // the CNPJ forms, and the three event types, are validated and not merely searched for
        // fragments.
        EXPECT_EQ(validoApi(elementoApi(q.dados, QStringLiteral("pedRegEvento")), "pedRegEvento_v1.01.xsd")
                      .toStdString(),
                  "")
            << q.dados;
        TNFSeEnviarEventoResponse& r = nfse->WebService().EnviarEvento();
        EXPECT_EQ(codigos(r.Erros()), QStringList()) << textos(r.Erros());
        EXPECT_EQ(r.Protocolo, QStringLiteral("E-1"));
    }
}

// What a new user meets: a page that is no answer, a cut envelope, an empty body, a note of another DPS;
// each a clear error or the note of that DPS alone, the sent DPS left without an NFS-e.
TEST_F(ISSNetApiPropria, BadAnswersLeaveTheNoteAsItWas) {
    QString outra = compNacional();
    // Changes the DPS number alone; the NFS-e number stays 23. If the note were matched by its own
    // number instead of its DPS, the sent note would wrongly receive this XML.
    outra.replace(QStringLiteral("<nDPS>23</nDPS>"), QStringLiteral("<nDPS>99</nDPS>"));
    // Also the source of the cut answer. Its last 80 bytes cover the closing tags from Envelope
    // back to part of GerarNfseResposta, so the CompNfse is still whole and must be refused just
    // the same.
    const std::string boa = resposta("GerarNfse", QStringLiteral("<ListaNfse>") + compNacional() +
                                                      QStringLiteral("</ListaNfse>"));
    struct Caso {
        const char* nome;
        std::string corpo;
        int status;
        QStringList erros;
        bool armazenada;
    };
    // An answer about another DPS brings no error here, unlike in the Betha test: the note read
    // belongs to that other DPS, and what counts is that the sent one remains without an NFS-e.
    const std::vector<Caso> casos = {
        {"the answer", boa, 200, {}, true},
        {"an HTML page", "<html><body>Erro</body></html>", 500, {"X999"}, false},
        {"a cut envelope", boa.substr(0, boa.size() - 80), 200, {"X999"}, false},
        {"an empty body", "", 200, {"X999"}, false},
        {"another DPS",
         resposta("GerarNfse", QStringLiteral("<ListaNfse>") + outra + QStringLiteral("</ListaNfse>")),
         200,
         {},
         false},
        // A CompNfse without its NFS-e beside a good one is an error, not an issue that went well: the good
        // one is kept.
        {"a CompNfse without its NFS-e",
         resposta("GerarNfse", QStringLiteral("<ListaNfse>") + compNacional() +
                                   QStringLiteral("<CompNfse><Outro/></CompNfse></ListaNfse>")),
         200,
         {"X203"},
         true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        nfse->NotasFiscais().Clear();
        carregar();
        responderCom(QStringLiteral("GerarNFSe"), k.corpo, k.status);
        nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meUnitario, false);
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        // The page received must not be copied into the message shown to the user, whatever the
        // error is.
        for (int i = 0; i < r.Erros().Count(); ++i)
            EXPECT_FALSE(r.Erros()[i]->Descricao.contains(QStringLiteral("<html>"))) << textos(r.Erros());
        // Looks the note up by its DPS number and not by position, because the answer may have
        // brought another note into the list. The ASSERT guards the pointer used on the next line.
        TNotaFiscal* enviada = nfse->NotasFiscais().FindByRps(QStringLiteral("23"));
        ASSERT_NE(enviada, nullptr);
        EXPECT_EQ(enviada->XmlNfse().contains(QStringLiteral("<nNFSe>23</nNFSe>")), k.armazenada);
    }
}
