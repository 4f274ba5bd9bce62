// Digifred and Fiorilli in their simulated cities: Digifred's escaped ABRASF 2.00 parts and writer, and its
// own API (the national NFS-e document and event as CDATA over SOAP, the city's messages by their code, the
// national system's answer inside it); Fiorilli's 2.00 service with the login after the message, its batch
// numbers, its signing choice and its answers' line breaks and bare "&"; the cities of both in the table.

#include "provedor_municipal_fixture.h"
#include "qstring_ostream.h"

#include "fiscal/dfe/compactacao.h"
#include "fiscal/dfe/distdfe.h"
#include "fiscal/nfse/nfse_requisicoes.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_digifred.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_fiorilli.h"
#include "fiscal/nfse/providers/gerenciador_provedores.h"
#include "fiscal/nfse/tabela_cidades.h"
#include "platform/xml/xml_util.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <QRegularExpression>

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace talvex::nfse::providers;
using namespace RUVeNFSeXConversao;

namespace {

// The national NFS-e namespace. The Fiorilli API tests further down use it as well, for infDPS,
// infPedReg and the national schemas, so a change here reaches both systems.
const QString kNsDigifred = QStringLiteral("http://www.sped.fazenda.gov.br/nfse");
// The 50-digit access key the tests share. The issuer's CNPJ 12345678000195 sits inside it,
// followed by thirteen digits, 0000000001234, that hold the note's number; the event test expects
// that number back as 1234.
const QString kChaveDigifred = QStringLiteral("43099992112345678000195000000000123426031234567897");

// Reads a national sample as UTF-8. A file that does not open is recorded as a failure but does
// not stop the test, since the function returns a value and cannot use ASSERT; the caller then
// goes on with an empty string.
QString nacionalDigifred(const char* nome) {
    QFile f(talvex::test::fixturePath(QStringLiteral("nfse/nacional/") + QLatin1String(nome)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return QString::fromUtf8(f.readAll());
}

// The first element of that name in the text, tags included.
QString elementoDigifred(const QString& xml, const QString& nome) {
    // The space or ">" after the name keeps a longer name with the same beginning from matching.
    // The match runs greedily to the last closing tag of that name, and the dot stops at a line
    // break, so callers pass text on one line holding a single such element.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("<") + nome + QStringLiteral("[ >].*</") + nome + QLatin1Char('>'))
            .match(xml);
    // Without a match this is an empty string, which makes the comparisons of the callers fail
    // instead of stopping the program.
    return m.captured(0);
}

// Gives the validator's message, an empty text when the document is valid. One test relies on an
// exact message, so the text is returned as it comes, not reduced to true or false.
QString validarDigifred(const QString& esquema, const QString& xml) {
    return talvex::test::SefazSimulador::validar(talvex::test::schemaPath(esquema), xml);
}

} // namespace

// --- Digifred 2.00 ---------------------------------------------------------------------------------------

namespace {

// City set up for Digifred's ABRASF service. The simulated city, the nfse component and helpers
// such as novaNota, responderCom and aceita come from CidadeDoProvedor.
class Digifred : public CidadeDoProvedor {
protected:
    // The base SetUp has to run first, since montar and the configuration work on the nfse it
    // prepares. montar gets no schema directory here; the path is then pointed at Digifred's own
    // schema fixtures.
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        montar<TRUVeNFSeProviderDigifred200>(QStringLiteral("TRUVeNFSeProviderDigifred200"), QString());
        nfse->Configuracoes().Arquivos().SetPathSchemas(
            talvex::test::fixturePath(QStringLiteral("nfse/esquemas/Digifred")));
    }
};

} // namespace

// Header and message escaped ("&" too) in their parts, the action after the city's namespace; the RPS with
// its emission time and competence, two-decimal rate and no country; the escaped answer read.
TEST_F(Digifred, EscapedPartsWriterAndAnswer) {
    // The pointer is to the note that will be sent, so its text can still be changed here, before
    // Emitir builds the RPS from it.
    TNotaFiscal* n = novaNota(15);
    n->NFSe().Servico.Discriminacao = QStringLiteral("Motor <novo> & peças");
    // The answer carries one refusal and no note. It is built as plain XML first because it has to
    // be escaped as a whole before it goes into outputXML.
    const QString erro = resposta(QStringLiteral("EnviarLoteRpsSincronoResposta"),
                                  QStringLiteral("<ListaMensagemRetorno>") +
                                      mensagem(QStringLiteral("E10"), QStringLiteral("RPS já enviado")) +
                                      QStringLiteral("</ListaMensagemRetorno>"));
    // EscaparTextoXml turns the inner document into mere text of outputXML, so E10 can be found
    // only after the provider has taken the text out and parsed it as a second document.
    responderCom(QStringLiteral("RecepcionarSincrono"),
                 envelopeResposta(QStringLiteral("ns2:RecepcionarLoteRpsSincronoResponse"),
                                  QStringLiteral("xmlns:ns2=\"http://ws-homologacao.digifred.example\""),
                                  QStringLiteral("<outputXML>") + EscaparTextoXml(erro) +
                                      QStringLiteral("</outputXML>")));
    nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteSincrono, false);
    const auto q = aceita(QStringLiteral("RecepcionarSincrono"));
    EXPECT_EQ(q.soapAction, "http://ws-homologacao.digifred.example/RecepcionarLoteRpsSincrono");
    // The header travels as escaped text of nfseCabecMsg, so its opening bracket must show as an
    // entity in the raw body. A header written as child elements would fail here.
    EXPECT_NE(q.body.find("<nfseCabecMsg>&lt;cabecalho"), std::string::npos) << q.body;
    // Escaping happens twice. The "<" of the description becomes an entity in the RPS, and when
    // the whole message is escaped into the envelope the "&" of that entity is escaped again. The
    // searched text ends at "pe", before the accented letter, so the check does not depend on how
    // that letter travels.
    EXPECT_NE(q.body.find("Motor &amp;lt;novo&amp;gt; &amp;amp; pe"), std::string::npos) << q.body;
    for (const char* t : {"<DataEmissao>2024-03-05T10:20:30", "<Competencia>2024-03-01T00:00:00",
                          "<Aliquota>5.00</Aliquota>"})
        EXPECT_TRUE(q.dados.contains(QLatin1String(t))) << t << "\n" << q.dados;
    // The absence is checked inside Servico alone; a CodigoPais in another part of the RPS would
    // not fail the test.
    EXPECT_FALSE(
        elementoDigifred(q.dados, QStringLiteral("Servico")).contains(QStringLiteral("<CodigoPais>")));
    // xmlsec returns the verification's complaint, so an empty string is the pass. It runs on
    // dados, the message after unescaping, since the raw body holds no signature element to
    // verify.
    EXPECT_EQ(xmlsec(q.dados), QString()) << q.dados;
    TNFSeEmiteResponse& r = nfse->WebService().Emite();
    // The order counts in this comparison: E10, which the city wrote, comes first, and X202, which
    // is not in the answer and so is the program's own, is added after it.
    EXPECT_EQ(codigos(r.Erros()), (QStringList{QStringLiteral("E10"), QStringLiteral("X202")}))
        << textos(r.Erros());
}

// --- Digifred's own API -----------------------------------------------------------------------------------

namespace {

// City set up for Digifred's national-style API, with builders for its SOAP answers, for the
// emission of the sample DPS and for an event request.
class DigifredApi : public CidadeDoProvedor {
protected:
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        // Accents are left in the text that is sent. The setting is made before montar creates the
        // provider.
        nfse->Configuracoes().Geral().RetirarAcentos = false;
        montar<TRUVeNFSeProviderDigifredAPIPropria>(QStringLiteral("TRUVeNFSeProviderDigifredAPIPropria"),
                                                    QStringLiteral("nfse/nacional/v1.01"));
    }
    // The SOAP answer of that operation, its content under outputXML and the national system's answer.
    static std::string soap(const char* operacao, const QString& saida, const QString& adn = QString()) {
        const QString o = QLatin1String(operacao);
        return envelopeResposta(
            QStringLiteral("ns1:") + o + QStringLiteral("Response"),
            QStringLiteral("xmlns:ns1=\"http://ws-homologacao.digifred.example/nfse/wsdl\""),
            QStringLiteral("<outputXML>") + saida + QStringLiteral("</outputXML>") +
                (adn.isEmpty() ? QString()
                               : QStringLiteral("<respostaADN><resposta>") + adn.toHtmlEscaped() +
                                     QStringLiteral("</resposta></respostaADN>")));
    }
    // Within this fixture the name hides the helper of the same name that the ABRASF test above
    // calls. This one writes the element bare, with no namespace.
    static QString resposta(const char* elemento, const QString& conteudo) {
        const QString e = QLatin1String(elemento);
        return QLatin1Char('<') + e + QLatin1Char('>') + conteudo + QStringLiteral("</") + e +
               QLatin1Char('>');
    }
    // Loads the sample DPS, for as many notes as asked, and sends it in single mode. The result is
    // a reference, not a copy, so what a test wants to know of one emission is checked before the
    // next one.
    TNFSeEmiteResponse& emitir(int notas = 1) {
        carregarTexto(nacionalDigifred("dps_v1.01.xml"), notas);
        return emitirLote(TmodoEnvio::meUnitario);
    }
    // A complete request with fixed values, so the tests can compare whole stretches of the XML.
    // The motive's text holds "&" and angle brackets to show the escaping, and chSubstituta is
    // filled for each type though just the substitution is expected to write it.
    TpedRegEvento pedido(TtpEvento tipo) {
        TpedRegEvento p;
        p.tpAmb = 2;
        p.verAplic = QStringLiteral("Talvex 1.0");
        p.dhEvento = QDateTime(QDate(2026, 3, 6), QTime(8, 30, 0));
        p.chNFSe = kChaveDigifred;
        p.tpEvento = tipo;
        p.cMotivo = 1;
        p.xMotivo = QStringLiteral("Erro no valor & <base> informado");
        // The substitute's key differs from the note's in its last digit, 8 in place of 7, so a
        // test can tell which of the two keys was written.
        p.chSubstituta = kChaveDigifred.left(49) + QLatin1Char('8');
        return p;
    }
};

} // namespace

// The national NFS-e document, Ids empty, without tpAmb and unsigned, as CDATA of tns:param; the city's
// NFS-e into the note it is of.
TEST_F(DigifredApi, EmissionAsTheNationalDocument) {
    // The XML declaration is taken off because the NFS-e is placed inside the SOAP answer, and XML
    // allows a declaration only at the very start of a document.
    QString nfseCidade = nacionalDigifred("nfse_v1.01.xml");
    nfseCidade.remove(QRegularExpression(QStringLiteral("^<\\?xml[^>]*\\?>\\s*")));
    // Two spellings are in play: GerarNFSe is the simulator's name for the service, GerarNfse the
    // operation's name on the wire. The NFS-e is put after GerarNfseResposta, as its sibling, so
    // the reader has to look beyond the answer element.
    responderCom(QStringLiteral("GerarNFSe"),
                 soap("GerarNfse", resposta("GerarNfseResposta",
                                            QStringLiteral("<protocolo>P-9</protocolo><status>1</status>"
                                                           "<dhRecebimento>2026-03-06T08:30:00-03:00"
                                                           "</dhRecebimento>")) +
                                       nfseCidade));
    TNFSeEmiteResponse& r = emitir();
    const auto q = aceita(QStringLiteral("GerarNFSe"));
    EXPECT_EQ(q.soapAction, "GerarNfse");
    const QString corpo = QString::fromStdString(q.body);
    EXPECT_TRUE(corpo.contains(QStringLiteral("<tns:GerarNfse><tns:param><![CDATA[<?xml"))) << corpo;
    // The dot does not match a line break, so a match also means that the document came as one
    // line.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("<!\\[CDATA\\[(.*)\\]\\]>")).match(corpo);
    ASSERT_TRUE(m.hasMatch());
    const QString doc = m.captured(1);
    EXPECT_TRUE(doc.contains(QStringLiteral("<NFSe xmlns=\"") + kNsDigifred)) << doc;
    EXPECT_TRUE(doc.contains(QStringLiteral("<infNFSe Id=\"\">"))) << doc;
    EXPECT_TRUE(doc.contains(QStringLiteral("<infDPS Id=\"\">"))) << doc;
    // The text is cut at the DPS because the rule concerns the outer document; the DPS inside is
    // free to carry a tpAmb of its own.
    EXPECT_FALSE(doc.left(doc.indexOf(QStringLiteral("<DPS"))).contains(QStringLiteral("<tpAmb>"))) << doc;
    // Searched in the whole document, so neither the NFS-e nor the DPS inside it may be signed.
    EXPECT_FALSE(doc.contains(QStringLiteral("Signature"))) << doc;
    EXPECT_FALSE(doc.contains(QLatin1Char('\n')));
    // The national document but for its Ids, which the city wants empty, and the service's name, which the
    // test's service table does not hold.
    QString comIds = doc;
    for (const char* nome : {"xTribNac"})
        comIds.replace(QStringLiteral("<%1></%1>").arg(QLatin1String(nome)),
                       QStringLiteral("<%1>Cidade</%1>").arg(QLatin1String(nome)));
    // The Ids go back in as the schema wants them: NFS followed by the access key, and DPS
    // followed by digits that end in the note's number, 23.
    comIds
        .replace(QStringLiteral("<infNFSe Id=\"\">"),
                 QStringLiteral("<infNFSe Id=\"NFS") + kChaveDigifred + QStringLiteral("\">"))
        .replace(QStringLiteral("<infDPS Id=\"\">"),
                 QStringLiteral("<infDPS Id=\"DPS330455721234567800019500001000000000000023\">"));
    // Valid up to its end, where the national schema wants the signature the city goes without.
    EXPECT_EQ(validarDigifred(QStringLiteral("nfse/nacional/v1.01/NFSe_v1.01.xsd"), comIds).toStdString(),
              "Element '{http://www.sped.fazenda.gov.br/nfse}NFSe': Missing child element(s). Expected is ( "
              "{http://www.w3.org/2000/09/xmldsig#}Signature ).");

    // The fields come from two places of the answer: protocol and time from GerarNfseResposta, the
    // number 23 and the stored XML from the NFS-e beside it. That XML reaches the loaded note
    // because both are of DPS 23.
    EXPECT_EQ(codigos(r.Erros()), QStringList()) << textos(r.Erros());
    EXPECT_EQ(r.Protocolo, QStringLiteral("P-9"));
    EXPECT_EQ(r.Data, QDateTime::fromString(QStringLiteral("2026-03-06T08:30:00-03:00"), Qt::ISODate));
    EXPECT_EQ(r.NumeroNota, QStringLiteral("23"));
    EXPECT_TRUE(nfse->NotasFiscais()[0]->XmlNfse().contains(QStringLiteral("<nNFSe>23</nNFSe>")));

    // More notes than a request takes: refused before anything is sent, the count named.
    const size_t antes = sim->requisicoes().size();
    // The message counts 2, not 3, so loading the sample again replaces the note of the emission
    // before instead of adding to it.
    TNFSeEmiteResponse& dois = emitir(2);
    // ASSERT, not EXPECT, because the next line takes the first error, which must exist.
    ASSERT_EQ(codigos(dois.Erros()), QStringList{QStringLiteral("X003")});
    EXPECT_TRUE(dois.Erros()[0]->Descricao.endsWith(QStringLiteral("Quantidade atual: 2")));
    // An unchanged number of recorded requests is the proof that nothing left the program. The
    // same comparison with antes is used for the other refusals in these tests.
    EXPECT_EQ(sim->requisicoes().size(), antes);
}

// The city's messages by their code, the national system's answer inside the SOAP one, and what a user
// meets when the answer is not what it should be: errors in Portuguese, no NFS-e kept.
TEST_F(DigifredApi, AnswersReadAsTheCityWritesThem) {
    // One answer of the city and what the emission must make of it. alertas and link have defaults
    // so that a case names them only where it expects some; an empty erros also stands for a
    // successful emission.
    struct Caso {
        const char* nome;
        std::string corpo;
        QStringList erros;
        QStringList alertas = {};
        QString link = {};
    };
    // The same NFS-e with its DPS number changed from 23 to 99. The loaded note is number 23, so
    // this one belongs to no note of the component.
    QString outroDps = nacionalDigifred("nfse_v1.01.xml");
    outroDps.remove(QRegularExpression(QStringLiteral("^<\\?xml[^>]*\\?>\\s*")));
    outroDps.replace(QStringLiteral("<nDPS>23</nDPS>"), QStringLiteral("<nDPS>99</nDPS>"));
    // Three messages for three outcomes: L000 goes to the alerts, E100 to the errors, and E200,
    // which has a code but no text, to neither list.
    const QString lista = QStringLiteral("<ListaMensagemRetorno>") +
                          mensagem(QStringLiteral("L000"), QStringLiteral("Processado")) +
                          mensagem(QStringLiteral("E100"), QStringLiteral("CNPJ inválido")) +
                          QStringLiteral("<MensagemRetorno><Codigo>E200</Codigo></MensagemRetorno>") +
                          QStringLiteral("</ListaMensagemRetorno>");
    // With two keys, K1 and K2, Link ends up as K2, the last. The truncated case keeps the first
    // 150 characters, which leaves the envelope open. X999 is expected wherever the answer cannot
    // be understood, X230 where it can but brings neither an error nor a note.
    const std::vector<Caso> casos = {
        {"L000 an alert, another code an error, an empty message dropped",
         soap("GerarNfse", resposta("GerarNfseResposta", lista)),
         {"E100"},
         {"L000"}},
        {"MensagemErro is the city's refusal",
         soap("GerarNfse", resposta("GerarNfseResposta", QStringLiteral("<Codigo>E300</Codigo><MensagemErro>"
                                                                        "Lote recusado</MensagemErro>"))),
         {"E300"}},
        {"the alert list, MensagemErro beside it not read; no note, no success",
         soap("GerarNfse",
              resposta("GerarNfseResposta",
                       QStringLiteral("<ListaMensagemAlertaRetorno>") +
                           mensagem(QStringLiteral("A1"), QStringLiteral("Atenção")) +
                           QStringLiteral("</ListaMensagemAlertaRetorno><MensagemErro>x</MensagemErro>"))),
         {"X230"},
         {"A1"}},
        {"the national system's keys",
         soap("GerarNfse", QString(),
              QStringLiteral(R"({"DataHoraProcessamento":"2026-03-06T08:31:00-03:00","Lote":[)"
                             R"({"ChaveAcesso":"K1"},{"ChaveAcesso":"K2"}]})")),
         {},
         {},
         QStringLiteral("K2")},
        {"a broken JSON in resposta",
         soap("GerarNfse", QString(), QStringLiteral(R"({"Lote":[{"Cha)")),
         {"X999"}},
        {"an HTML page", "<html><body><h1>502 Bad Gateway</h1></body></html>", {"X999"}},
        {"a truncated answer",
         soap("GerarNfse", resposta("GerarNfseResposta", lista)).substr(0, 150),
         {"X999"}},
        {"an answer of nothing known", soap("ConsultarNfse", QStringLiteral("<Outra/>")), {"X999"}},
        // Kept apart as the note it is, the note sent untouched.
        {"the NFS-e of another DPS",
         soap("GerarNfse", resposta("GerarNfseResposta", QString()) + outroDps),
         {}},
    };
    // The order inside the loop matters: the simulator gets the case's body first, then emitir
    // loads the sample anew, so each case starts with a note that has no NFS-e yet.
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        responderCom(QStringLiteral("GerarNFSe"), k.corpo);
        TNFSeEmiteResponse& r = emitir();
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        EXPECT_EQ(codigos(r.Alertas()), k.alertas) << textos(r.Alertas());
        // Success is tied to the error list alone; an emission that brings alerts but no errors
        // counts as successful.
        EXPECT_EQ(r.Sucesso, k.erros.isEmpty());
        EXPECT_EQ(r.Link, k.link);
        // The page a gateway sends in place of an answer must not be pasted into the message the
        // user reads. The loop covers whatever errors the case produced.
        for (int i = 0; i < r.Erros().Count(); ++i)
            EXPECT_FALSE(r.Erros()[i]->Descricao.contains(QStringLiteral("<html"))) << textos(r.Erros());
        // This holds for the successful cases too: the national keys bring no document, and the
        // NFS-e of DPS 99 must not be put into the note of DPS 23.
        EXPECT_TRUE(nfse->NotasFiscais()[0]->XmlNfse().isEmpty());
    }
}

// Events: the request inside the national outer event, unsigned, in CDATA; a substitution goes to
// SubstituirNfse with its key and two-digit motive, any other to CancelarNfse; rejections carry infRej; the
// number of the note from the key; a key of another form refused before anything is sent.
TEST_F(DigifredApi, EventsAsTheNationalEvent) {
    // acao is the SOAPAction expected on the wire, rota the simulator's name for the service that
    // must answer, and contem the stretches of XML particular to that event.
    struct Caso {
        TtpEvento tipo;
        const char* acao;
        const char* rota;
        QStringList contem;
    };
    // The same motive, 1 from pedido, is written in different ways: 1 in a cancellation, 01 in a
    // substitution, and 1 inside infRej in a rejection. The rejection shares action and service
    // with the cancellation, so its content is what tells them apart.
    const std::vector<Caso> casos = {
        {TtpEvento::teCancelamento,
         "CancelarNfse",
         "EnviarEvento",
         {QStringLiteral(
             "<cMotivo>1</cMotivo><xMotivo>Erro no valor &amp; &lt;base&gt; informado</xMotivo>")}},
        {TtpEvento::teCancelamentoSubstituicao,
         "SubstituirNfse",
         "SubstituirEvento",
         {QStringLiteral("<e105102>"), QStringLiteral("<cMotivo>01</cMotivo>"),
          QStringLiteral("<chSubstituta>") + kChaveDigifred.left(49) + QStringLiteral("8</chSubstituta>")}},
        {TtpEvento::teRejeicaoTomador,
         "CancelarNfse",
         "EnviarEvento",
         {QStringLiteral("<infRej><cMotivo>1</cMotivo>")}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.acao);
        // The answer is named after CancelarNfse even for the substitution, so the protocol has to
        // be found whichever of the two operations was called.
        responderCom(QLatin1String(k.rota),
                     soap("CancelarNfse",
                          resposta("CancelarNfseResposta", QStringLiteral("<protocolo>P-1</protocolo>"))));
        // A fresh event in each round, so nothing of the type before it stays in the request.
        TInfEvento e;
        e.pedRegEvento = pedido(k.tipo);
        nfse->EnviarEvento(e);
        const auto q = sim->requisicoes().back();
        EXPECT_EQ(q.soapAction, k.acao);
        const QString corpo = QString::fromStdString(q.body);
        const QString evento =
            QRegularExpression(QStringLiteral("<!\\[CDATA\\[(.*)\\]\\]>")).match(corpo).captured(1);
        // The event's name without its first letter gives the digits used in the Ids and file
        // names: for the substitution, e105102 is the element and 105102 the code.
        const QString codigo = tpEventoToStr(k.tipo).mid(1);
        // Values traced from the request: dhEvento 08:30 appears as dhProc with the offset -03:00,
        // and nDFSe 1234 is the key's 0000000001234 without its leading zeros. The outer Id is
        // EVT, key, code and 000.
        EXPECT_TRUE(evento.contains(
            QStringLiteral("<evento xmlns=\"") + kNsDigifred +
            QStringLiteral("\" versao=\"1.01\"><infEvento Id=\"EVT") + kChaveDigifred + codigo +
            QStringLiteral("000\"><verAplic>Talvex 1.0</verAplic><ambGer>1</ambGer>"
                           "<nSeqEvento>1</nSeqEvento><dhProc>2026-03-06T08:30:00-03:00"
                           "</dhProc><nDFSe>1234</nDFSe><pedRegEvento versao=\"1.01\">")))
            << evento;
        // The inner request has an Id of its own, PRE with the same key and code but without the
        // 000 that ends the outer one.
        EXPECT_TRUE(evento.contains(QStringLiteral("<infPedReg Id=\"PRE") + kChaveDigifred + codigo +
                                    QStringLiteral("\"><tpAmb>2</tpAmb>")))
            << evento;
        EXPECT_TRUE(evento.contains(QStringLiteral("<CNPJAutor>12345678000195</CNPJAutor>"))) << evento;
        for (const QString& t : k.contem)
            EXPECT_TRUE(evento.contains(t)) << t << "\n" << evento;
        EXPECT_FALSE(evento.contains(QStringLiteral("Signature")));
        TNFSeEnviarEventoResponse& r = nfse->WebService().EnviarEvento();
        EXPECT_EQ(codigos(r.Erros()), QStringList()) << textos(r.Erros());
        EXPECT_EQ(r.Protocolo, QStringLiteral("P-1"));
        // The request is also kept as a file, named by key, code and 000. A change in how the
        // outer Id is put together would probably show here too, so look at both checks.
        EXPECT_TRUE(arquivos().contains(kChaveDigifred + codigo + QStringLiteral("000-pedRegEvento.xml")))
            << arquivos().keys().join(QLatin1Char(' ')).toStdString();
        // The rejection's infRej is the city's own, not the national schema's.
        if (k.tipo == TtpEvento::teRejeicaoTomador)
            continue;
        // Inside the event the request inherits the national namespace from the outer element. Cut
        // out, it would have none and the schema would not recognise it, so the declaration is
        // written into the opening tag.
        QString pedidoRegistro = elementoDigifred(evento, QStringLiteral("pedRegEvento"));
        // 13 is the length of the opening bracket and pedRegEvento, 1 + 12; the attributes that
        // follow are kept, with the new xmlns put before them.
        pedidoRegistro.replace(0, 13,
                               QStringLiteral("<pedRegEvento xmlns=\"") + kNsDigifred + QLatin1Char('"'));
        EXPECT_EQ(
            validarDigifred(QStringLiteral("nfse/nacional/v1.01/pedRegEvento_v1.01.xsd"), pedidoRegistro)
                .toStdString(),
            "")
            << pedidoRegistro;
    }

    // Taken after the loop, so that the requests of the events above do not count.
    const size_t antes = sim->requisicoes().size();
    TInfEvento e;
    e.pedRegEvento = pedido(TtpEvento::teCancelamento);
    // Set after pedido, which fills in the good key; the rest of the request is valid, so the one
    // error can be put down to the key.
    e.pedRegEvento.chNFSe = QStringLiteral("43099992112345678000195/../x");
    nfse->EnviarEvento(e);
    EXPECT_EQ(nfse->WebService().EnviarEvento().Erros().Count(), 1);
    EXPECT_EQ(sim->requisicoes().size(), antes);
}

// The national queries are plain GETs of their national paths, a refusal read from the body of its 404; the
// DANFSE is kept byte for byte.
TEST_F(DigifredApi, NationalQueriesAndTheDanfse) {
    // The status is 404 on purpose: the body of such an answer must still be read, since the code
    // the user needs, E404, is in its JSON.
    NFSeResposta j;
    j.status = 404;
    j.contentType = "application/json";
    j.body = R"({"erros":[{"codigo":"E404","descricao":"NFS-e não encontrada"}]})";
    // The answer is registered for the full path, key included, so it is given only when the query
    // asks for exactly this note.
    sim->responder(kBase + QStringLiteral("/nfse/") + kChaveDigifred, j);
    nfse->ConsultarNFSePorChave(kChaveDigifred);
    auto q = sim->requisicoes().back();
    EXPECT_EQ(q.method, "GET");
    EXPECT_EQ(q.path, (kBase + QStringLiteral("/nfse/") + kChaveDigifred).toStdString());
    // value(0) compares the first code and gives an empty string when there is none, so a query
    // that reported nothing fails the check without reading past the list. Further codes after it
    // are not excluded.
    EXPECT_EQ(codigos(nfse->WebService().ConsultaNFSe().Erros()).value(0), QStringLiteral("E404"));

    const QByteArray pdf("%PDF-1.4\r\n%\xE2\xE3\xCF\xD3\r\n\x80\x81\xFF trailer\n%%EOF\n", 38);
    NFSeResposta danfse;
    danfse.contentType = "application/pdf";
    danfse.body = pdf.toStdString();
    sim->responder(kBase + QStringLiteral("/danfse/") + kChaveDigifred, danfse);
    nfse->ObterDANFSE(kChaveDigifred);
    q = sim->requisicoes().back();
    EXPECT_EQ(q.method, "GET");
    EXPECT_EQ(codigos(nfse->WebService().ObterDANFSE().Erros()), QStringList());
    EXPECT_EQ(arquivos().value(kChaveDigifred + QStringLiteral("-nfse.pdf")), pdf);
}

// --- Fiorilli 2.00 ---------------------------------------------------------------------------------------

namespace {

// City set up for Fiorilli's ABRASF 2.00 service. Unlike the Digifred ones, SetUp does not build
// the provider; each test calls fiorilli() once its settings are in place.
class Fiorilli : public CidadeDoProvedor {
protected:
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        TConfiguracoesNFSe& c = nfse->Configuracoes();
        // User and password hold "<", ">" and "&", so a login put into the envelope without
        // escaping would break the XML.
        c.Geral().Emitente.WSUser = QStringLiteral("usuario<1>");
        c.Geral().Emitente.WSSenha = QStringLiteral("s3nh@&segr3da");
    }
    // The provider is returned so that a test can read its signing settings or hand it a changed
    // configuration; tests that just send can ignore the result.
    std::shared_ptr<TRUVeNFSeProviderFiorilli200> fiorilli() {
        return montar<TRUVeNFSeProviderFiorilli200>(QStringLiteral("TRUVeNFSeProviderFiorilli200"),
                                                    QStringLiteral("nfse/FIORILLI"));
    }
};

} // namespace

// The bare message, then the login escaped; the lower-case operation as element and action; the password
// masked in what is kept, sent as it is.
TEST_F(Fiorilli, LoginAfterTheMessage) {
    fiorilli();
    nfse->ConsultarLoteRps(QStringLiteral("PROT-7"));
    const auto q = aceita(QStringLiteral("ConsultarLote"));
    EXPECT_EQ(q.soapAction, "consultarLoteRps");
    EXPECT_NE(q.body.find("xmlns:ws=\"http://fiorilli-homologacao.example/\""), std::string::npos) << q.body;
    // One unbroken stretch fixes the order and the place of the parts: the message closes, user
    // name and password follow, and then the operation's element ends, so the login lies outside
    // the message but inside the operation.
    EXPECT_NE(q.body.find("</ConsultarLoteRpsEnvio><username>usuario&lt;1&gt;</username><password>"
                          "s3nh@&amp;segr3da</password></ws:consultarLoteRps>"),
              std::string::npos)
        << q.body;
    EXPECT_EQ(q.body.find("nfseCabecMsg"), std::string::npos);
    // The searched part of the password has no character that escaping would change, so it would
    // be found in the kept files whether the password was written plain or escaped.
    for (const QByteArray& a : arquivos())
        EXPECT_FALSE(a.contains("segr3da")) << a.constData();
}

// The batch number goes without blanks and leading zeros; one with anything but digits is refused before
// anything is sent, naming it.
TEST_F(Fiorilli, BatchNumbers) {
    // dado is the batch number as the user gives it, enviado what must stand in NumeroLote.
    struct Caso {
        const char* dado;
        const char* enviado; // null: refused
    };
    fiorilli();
    // The blanks and zeros of " 007 " go and 7 is left, but 000 keeps one digit and becomes 0, not
    // an empty number. A letter or a minus sign is enough to refuse the number.
    for (const Caso& k :
         std::vector<Caso>{{" 007 ", "7"}, {"0", "0"}, {"000", "0"}, {"12a", nullptr}, {"-3", nullptr}}) {
        SCOPED_TRACE(k.dado);
        // Each round starts from a single new note, so the notes of earlier rounds do not pile up
        // in the batch.
        nfse->NotasFiscais().Clear();
        novaNota(15);
        const size_t antes = sim->requisicoes().size();
        nfse->Emitir(QLatin1String(k.dado), TmodoEnvio::meLoteAssincrono, false);
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        if (!k.enviado) {
            // A failed ASSERT ends the whole test, later cases included; it is needed because the
            // next line takes the first error.
            ASSERT_EQ(codigos(r.Erros()), QStringList{QStringLiteral("X111")}) << textos(r.Erros());
            // The message must quote the number as it was given, between double quotes, so that
            // the user recognises it.
            EXPECT_TRUE(r.Erros()[0]->Descricao.contains(QLatin1Char('"') + QLatin1String(k.dado) +
                                                         QLatin1Char('"')));
            EXPECT_EQ(sim->requisicoes().size(), antes);
            // A refused number leaves no request of this round to look at.
            continue;
        }
        const auto q = aceita(QStringLiteral("Recepcionar"));
        EXPECT_TRUE(q.dados.contains(QStringLiteral("<NumeroLote>") + QLatin1String(k.enviado) +
                                     QStringLiteral("</NumeroLote>")))
            << q.dados;
    }
}

// Signed as the vendor asks unless the user chose the signing or the city says "NaoAssinar" in any case.
TEST_F(Fiorilli, SigningChoice) {
    // params is the line added to the city's entry of the table, empty for none, and assinado
    // whether the vendor's signing is expected.
    struct Caso {
        const char* nome;
        TAssinaturas assinaturas;
        QString params;
        bool assinado;
    };
    // The user's case expects false although taAssinar asks for signing: the vendor's flags belong
    // to taConfigProvedor, and choosing another value leaves them out.
    for (const Caso& k : std::vector<Caso>{{"the vendor's", TAssinaturas::taConfigProvedor, QString(), true},
                                           {"the city's NaoAssinar", TAssinaturas::taConfigProvedor,
                                            QStringLiteral("Assinar:naoASSINAR"), false},
                                           {"the user's", TAssinaturas::taAssinar, QString(), false}}) {
        SCOPED_TRACE(k.nome);
        // Set before fiorilli() builds the provider, so that it is created with this choice.
        nfse->Configuracoes().Geral().Assinaturas = k.assinaturas;
        auto p = fiorilli();
        if (!k.params.isEmpty()) {
            // The city's entry of the table, read again.
            QStringList& tabela = nfse->Configuracoes().WebServices().Params;
            // The line goes directly below the city's section header and so belongs to that
            // section. This needs the header to be in the list: indexOf gives -1 for a missing
            // one, and the line would land at the top, outside the city.
            tabela.insert(int(tabela.indexOf(QStringLiteral("[9999999]"))) + 1,
                          QStringLiteral("Params=") + k.params);
            // The provider was built from the table as it was before, so the changed configuration
            // has to be handed to it again.
            p->DefinirConfiguracao(nfse->Configuracoes());
        }
        const TConfigAssinar& a = p->GetConfigAssinar();
        // True needs all six flags; a single one left off makes the expression false.
        EXPECT_EQ(a.Rps && a.LoteRps && a.CancelarNFSe && a.RpsGerarNFSe && a.RpsSubstituirNFSe &&
                      a.SubstituirNFSe,
                  k.assinado);
    }
}

// The answer's line breaks, written or as carriage-return references, become "\s\n" before it is read, and
// a bare "&" is the character; the references the city wrote stay what they are.
TEST_F(Fiorilli, LineBreaksAndABareAmpersandInTheAnswer) {
    fiorilli();
    // The text holds each kind of break once: a carriage-return reference already followed by
    // "\s\n", a reference alone, and a real line feed. The first must not become two breaks. The
    // bare "&" would make the document malformed if it were not treated before parsing.
    const std::string corpo =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
        "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><ns2:ConsultarLoteRpsResposta "
        "xmlns:ns2=\"http://www.abrasf.org.br/nfse.xsd\"><ns2:ListaMensagemRetorno><ns2:MensagemRetorno>"
        "<ns2:Codigo>E4</ns2:Codigo><ns2:Mensagem>Tomador A & B&#xd;\\s\\nsem&#xd;endereço\nnem CEP "
        "&lt;x&gt;</ns2:Mensagem></ns2:MensagemRetorno></ns2:ListaMensagemRetorno>"
        "</ns2:ConsultarLoteRpsResposta></soap:Body></soap:Envelope>";
    responderCom(QStringLiteral("ConsultarLote"), corpo);
    nfse->ConsultarLoteRps(QStringLiteral("PROT-7"));
    TNFSeConsultaLoteRpsResponse& r = nfse->WebService().ConsultaLoteRps();
    ASSERT_EQ(codigos(r.Erros()), (QStringList{QStringLiteral("E4"), QStringLiteral("X202")}))
        << textos(r.Erros());
    // Each of the three breaks has become one "\s\n", the bare "&" is back as the character, and
    // the escaped brackets around x are read as ordinary ones.
    EXPECT_EQ(r.Erros()[0]->Descricao,
              QString::fromUtf8("Tomador A & B\\s\\nsem\\s\\nendereço\\s\\nnem CEP <x>"));
}

// Calls the function directly, without a city. Named, decimal and hexadecimal references stay as
// they are, while "&x", which has no semicolon, is no reference and has its "&" escaped.
TEST(FiorilliAmpersand, OnlyABareOneIsEscaped) {
    EXPECT_EQ(TRUVeNFSeXWebserviceFiorilli200::EscaparEComercialSolto(
                  QStringLiteral("A & B &amp; &#13; &#xD; &lt; &x")),
              QStringLiteral("A &amp; B &amp; &#13; &#xD; &lt; &amp;x"));
}

// --- Fiorilli's own API ----------------------------------------------------------------------------------

namespace {

// The namespace of the vendor's own elements. The DPS root is in this one while the infDPS inside
// it is in the national one, so the tests need both constants.
const QString kNsFiorilli = QStringLiteral("http://fiorilli-homologacao.example/nfse-nacional");

// City set up for Fiorilli's national-style API. The provider is built by api() in each test,
// after the settings that the test changes.
class FiorilliApi : public CidadeDoProvedor {
protected:
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        nfse->Configuracoes().Geral().RetirarAcentos = false;
    }
    std::shared_ptr<TRUVeNFSeProviderFiorilliAPIPropria> api() {
        return montar<TRUVeNFSeProviderFiorilliAPIPropria>(
            QStringLiteral("TRUVeNFSeProviderFiorilliAPIPropria"), QStringLiteral("nfse/nacional/v1.01"));
    }
    // Loads the same sample once for each note and numbers the copies 23, 24 and so on, since
    // notes of one batch must be told apart. This overwrites whatever number the sample had, so a
    // test that needs another number does not use this helper.
    TNFSeEmiteResponse& emitir(int notas, TmodoEnvio modo) {
        nfse->NotasFiscais().Clear();
        for (int i = 0; i < notas; ++i) {
            EXPECT_TRUE(nfse->NotasFiscais().LoadFromString(nacionalDigifred("dps_v1.01.xml")));
            nfse->NotasFiscais()[i]->NFSe().IdentificacaoRps.Numero = QString::number(23 + i);
        }
        return emitirLote(modo, QStringLiteral("0042"));
    }
    // The vendor's answer: the content in the operation's answer element.
    static std::string soap(const QString& conteudo) {
        return envelopeResposta(QStringLiteral("ns2:Resposta"),
                                QStringLiteral("xmlns:ns2=\"") + kNsFiorilli + QLatin1Char('"'), conteudo);
    }
};

} // namespace

// One note goes bare to recepcionarDPS, three in the batch to recepcionarLoteDps; the DPS in the vendor's
// namespace with infDPS in the national one, dhEmi the note's emission, signed under exclusive
// canonicalisation; a number past 14 digits refused before anything is sent.
TEST_F(FiorilliApi, OneDpsOrABatch) {
    api();
    emitir(1, TmodoEnvio::meUnitario);
    auto q = aceita(QStringLiteral("GerarNFSe"));
    EXPECT_EQ(q.soapAction, "recepcionarDPS");
    EXPECT_NE(q.contentType.find("text/xml"), std::string::npos);
    const QString dps = elementoDigifred(q.dados, QStringLiteral("DPS"));
    EXPECT_TRUE(q.dados.startsWith(QStringLiteral("<DPS xmlns=\"") + kNsFiorilli +
                                   QStringLiteral("\" versao=\"1.01\"><infDPS xmlns=\"") + kNsDigifred +
                                   QStringLiteral("\" Id=\"DPS")))
        << q.dados;
    EXPECT_TRUE(q.dados.contains(QStringLiteral("<dhEmi>2026-03-05T10:20:30-03:00</dhEmi>"))) << q.dados;
    EXPECT_TRUE(q.dados.contains(QStringLiteral("xml-exc-c14n#"))) << q.dados;
    // The signature refers to infDPS by its Id, so the check is told, with its namespace, which
    // element carries that Id. It runs on the DPS as it was sent, before the changes below.
    EXPECT_EQ(xmlsec(dps, kNsDigifred, {kNsDigifred + QStringLiteral(":infDPS")}), QString()) << dps;
    // As the national layout, once the root is in its namespace.
    QString nacional = dps;
    // The national schema knows the DPS root in its own namespace only. The change is made on a
    // copy, after the signature has been verified.
    nacional.replace(QStringLiteral("<DPS xmlns=\"") + kNsFiorilli,
                     QStringLiteral("<DPS xmlns=\"") + kNsDigifred);
    // The copy is validated for its content; its signature was checked above.
    nacional.remove(QRegularExpression(QStringLiteral("<Signature .*</Signature>")));
    EXPECT_EQ(validarDigifred(QStringLiteral("nfse/nacional/v1.01/DPS_v1.01.xsd"), nacional).toStdString(),
              "");

    emitir(3, TmodoEnvio::meLoteAssincrono);
    q = aceita(QStringLiteral("Recepcionar"));
    EXPECT_EQ(q.soapAction, "recepcionarLoteDps");
    // The batch number keeps its leading zeros, 0042, unlike in the 2.00 service, where they are
    // dropped. The quantity 3 is the number of loaded notes.
    EXPECT_TRUE(
        q.dados.startsWith(QStringLiteral("<nfse:LoteDps xmlns:nfse=\"") + kNsFiorilli +
                           QStringLiteral("\"><nfse:NumeroLote>0042</nfse:NumeroLote><nfse:CNPJ>"
                                          "12345678000195</nfse:CNPJ><nfse:IM>123</nfse:IM>"
                                          "<nfse:QuantidadeDps>3</nfse:QuantidadeDps><nfse:ListaDps><DPS")))
        << q.dados;
    // Three signatures for three DPS: a signature on the batch itself would make four.
    EXPECT_EQ(q.dados.count(QStringLiteral("<Signature ")), 3);

    const size_t antes = sim->requisicoes().size();
    nfse->NotasFiscais().Clear();
    ASSERT_TRUE(nfse->NotasFiscais().LoadFromString(nacionalDigifred("dps_v1.01.xml")));
    // Fifteen digits, one more than fits. The note is loaded and sent by hand because emitir would
    // put 23 in place of this number.
    nfse->NotasFiscais()[0]->NFSe().IdentificacaoRps.Numero = QStringLiteral("123456789012345");
    nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meUnitario, false);
    EXPECT_EQ(nfse->WebService().Emite().Erros().Count(), 1) << textos(nfse->WebService().Emite().Erros());
    EXPECT_EQ(sim->requisicoes().size(), antes);
}

// Nothing is signed when the city says "NaoAssinar" in any case or the user turned signing off, whatever the
// signing settings say.
TEST_F(FiorilliApi, NaoAssinar) {
    // assinado is what must show both in the provider's own answer and in the message sent.
    struct Caso {
        const char* nome;
        TAssinaturas assinaturas;
        QString params;
        bool assinado;
    };
    for (const Caso& k : std::vector<Caso>{
             {"the vendor's", TAssinaturas::taConfigProvedor, QString(), true},
             {"the city's", TAssinaturas::taConfigProvedor, QStringLiteral("Assinar:NAOassinar"), false},
             {"the user's", TAssinaturas::taNaoAssinar, QString(), false}}) {
        SCOPED_TRACE(k.nome);
        nfse->Configuracoes().Geral().Assinaturas = k.assinaturas;
        // Built after Assinaturas is set, so the provider starts with the case's choice; the
        // city's parameter is added afterwards and needs the configuration handed over again.
        auto p = api();
        if (!k.params.isEmpty()) {
            QStringList& tabela = nfse->Configuracoes().WebServices().Params;
            tabela.insert(int(tabela.indexOf(QStringLiteral("[9999999]"))) + 1,
                          QStringLiteral("Params=") + k.params);
            p->DefinirConfiguracao(nfse->Configuracoes());
        }
        // The decision is checked first, then its effect: the request that reaches the city has a
        // signature exactly when the decision was to sign.
        EXPECT_EQ(p->NaoAssinar(), !k.assinado);
        emitir(1, TmodoEnvio::meUnitario);
        EXPECT_EQ(aceita(QStringLiteral("GerarNFSe")).dados.contains(QStringLiteral("<Signature ")),
                  k.assinado);
    }
}

// The emission's answer: the city's messages by their code, the correction with the DPS it names; a
// message with neither text nor a correction of its own is dropped; the protocol and the time kept.
TEST_F(FiorilliApi, EmissionAnswer) {
    api();
    // Writes one message with code, text and the DPS it is about; an empty argument gives an empty
    // element, not a missing one.
    const auto msg = [](const char* codigo, const char* texto, const char* idDps) {
        return QStringLiteral("<Mensagem><Codigo>") + QLatin1String(codigo) +
               QStringLiteral("</Codigo><Mensagem>") + QLatin1String(texto) +
               QStringLiteral("</Mensagem><IdDPS>") + QLatin1String(idDps) +
               QStringLiteral("</IdDPS></Mensagem>");
    };
    // Of the four messages, L000 for DPS1 becomes an alert without any text, the empty L000 is
    // dropped, E12 is the error, and the last, with neither code nor text, shows in neither list.
    // The alert A7 and the protocol are written in lower case with a prefix, so the reading must
    // accept both spellings.
    responderCom(QStringLiteral("GerarNFSe"),
                 soap(QStringLiteral("<ns2:ListaMensagens>") + msg("L000", "", "DPS1") + msg("L000", "", "") +
                      msg("E12", "Série inválida", "DPS2") + msg("", "", "DPS3") +
                      QStringLiteral("</ns2:ListaMensagens><ns2:ListaMensagemAlertaRetorno><ns2:Mensagem>"
                                     "<ns2:codigo>A7</ns2:codigo><ns2:mensagem>Prazo</ns2:mensagem>"
                                     "</ns2:Mensagem></ns2:ListaMensagemAlertaRetorno><ns2:DataRecebimento>"
                                     "2026-03-06T08:30:00-03:00</ns2:DataRecebimento><ns2:protocolo>P-77"
                                     "</ns2:protocolo><ns2:Status>1</ns2:Status>")));
    TNFSeEmiteResponse& r = emitir(1, TmodoEnvio::meUnitario);
    EXPECT_EQ(codigos(r.Erros()), QStringList{QStringLiteral("E12")}) << textos(r.Erros());
    // The message has no correction text, so the DPS it names is put there for the user to find
    // the note.
    EXPECT_EQ(r.Erros()[0]->Correcao, QStringLiteral("DPS2"));
    EXPECT_EQ(codigos(r.Alertas()), (QStringList{QStringLiteral("L000"), QStringLiteral("A7")}))
        << textos(r.Alertas());
    EXPECT_EQ(r.Protocolo, QStringLiteral("P-77"));
    EXPECT_EQ(r.Situacao, QStringLiteral("1"));
    EXPECT_EQ(r.Data, QDateTime::fromString(QStringLiteral("2026-03-06T08:30:00-03:00"), Qt::ISODate));

    // Neither body can be read as an answer: one is a page whose last tag is not closed, the other
    // is empty. Each must end in exactly one error and no success.
    for (const auto& [nome, corpo] : std::vector<std::pair<const char*, std::string>>{
             {"an HTML page", "<html><body>503</body></html"}, {"nothing", ""}}) {
        SCOPED_TRACE(nome);
        responderCom(QStringLiteral("GerarNFSe"), corpo);
        TNFSeEmiteResponse& e = emitir(1, TmodoEnvio::meUnitario);
        EXPECT_FALSE(e.Sucesso);
        EXPECT_EQ(e.Erros().Count(), 1) << textos(e.Erros());
    }
}

// The batch query by protocol: the issuer as CPF or CNPJ; each NFSe into its note until one without
// infNFSe, which stops the reading with those before it kept.
TEST_F(FiorilliApi, BatchQueryByProtocol) {
    api();
    // The number of digits decides the element: 12345678909 has eleven and goes as CPF,
    // 12345678000195 has fourteen and goes as CNPJ. The punctuation of the configured document
    // must not be sent.
    for (const auto& [documento, tag] : std::vector<std::pair<const char*, const char*>>{
             {"123.456.789-09", "<fio:CPF>12345678909</fio:CPF>"},
             {"12.345.678/0001-95", "<fio:CNPJ>12345678000195</fio:CNPJ>"}}) {
        SCOPED_TRACE(documento);
        nfse->Configuracoes().Geral().Emitente.CNPJ = QLatin1String(documento);
        nfse->ConsultarLoteRps(QStringLiteral("P-77"));
        const auto q = aceita(QStringLiteral("ConsultarLote"));
        EXPECT_EQ(q.soapAction, "consultarLoteDps");
        const QString esperado = QStringLiteral("<fio:ConsultarLoteDpsEnvio xmlns:fio=\"") + kNsFiorilli +
                                 QStringLiteral("\">") + QLatin1String(tag) +
                                 QStringLiteral("<fio:IM>123</fio:IM><fio:Protocolo>P-77</fio:Protocolo>"
                                                "</fio:ConsultarLoteDpsEnvio>");
        // The message must follow directly after the opening of the SOAP body, with no element of
        // the operation around it.
        EXPECT_TRUE(QString::fromStdString(q.body).contains(QStringLiteral("<soapenv:Body>") + esperado))
            << q.body;
    }
    const size_t antes = sim->requisicoes().size();
    // Without a protocol there is nothing to ask for: the query ends in X101 and no request is
    // made.
    nfse->ConsultarLoteRps(QString());
    EXPECT_EQ(codigos(nfse->WebService().ConsultaLoteRps().Erros()), QStringList{QStringLiteral("X101")});
    EXPECT_EQ(sim->requisicoes().size(), antes);

    // A minimal NFS-e. Its Id is NFS4309999 followed by the number, so for 901 the part after NFS
    // is 4309999901, which the test expects as the verification code.
    const auto nota = [](const char* numero, const char* rps) {
        return QStringLiteral("<NFSe><infNFSe Id=\"NFS4309999") + QLatin1String(numero) +
               QStringLiteral("\"><nNFSe>") + QLatin1String(numero) +
               QStringLiteral("</nNFSe><dhProc>2026-03-06T08:30:00-03:00</dhProc><DeclaracaoPrestacaoServico>"
                              "<InfDeclaracaoPrestacaoServico><Rps><IdentificacaoRps><Numero>") +
               QLatin1String(rps) +
               QStringLiteral(
                   "</Numero><Serie>1</Serie></IdentificacaoRps></Rps></InfDeclaracaoPrestacaoServico>"
                   "</DeclaracaoPrestacaoServico></infNFSe></NFSe>");
    };
    // The second NFSe has a number but no infNFSe, so the reading ends there. The third is
    // complete and still must not be read, which is why 903 appears nowhere below.
    responderCom(QStringLiteral("ConsultarLote"),
                 soap(QStringLiteral("<ns2:Situacao>3</ns2:Situacao><ns2:ListaNfse>") + nota("901", "23") +
                      QStringLiteral("<NFSe><nNFSe>902</nNFSe></NFSe>") + nota("903", "25") +
                      QStringLiteral("</ns2:ListaNfse>")));
    nfse->NotasFiscais().Clear();
    ASSERT_TRUE(nfse->NotasFiscais().LoadFromString(nacionalDigifred("dps_v1.01.xml")));
    nfse->ConsultarLoteRps(QStringLiteral("P-77"));
    TNFSeConsultaLoteRpsResponse& r = nfse->WebService().ConsultaLoteRps();
    EXPECT_EQ(codigos(r.Erros()), QStringList{QStringLiteral("X203")}) << textos(r.Erros());
    // One summary, that of 901, with X203 for the one that could not be read: the error does not
    // throw away what was read before it.
    ASSERT_EQ(r.Resumos().Count(), 1);
    EXPECT_EQ(r.Resumos()[0]->NumeroNota, QStringLiteral("901"));
    EXPECT_EQ(r.Resumos()[0]->CodigoVerificacao, QStringLiteral("4309999901"));
    EXPECT_EQ(r.Resumos()[0]->NumeroRps, QStringLiteral("23"));
    // The response does not repeat the 3 that the city wrote; the test expects 4 in its place.
    EXPECT_EQ(r.Situacao, QStringLiteral("4"));
    // The NFS-e names RPS 23, the number of the loaded note, so it goes into that note. The count
    // of 1 below shows that no second note was added for it.
    EXPECT_TRUE(nfse->NotasFiscais()[0]->XmlNfse().contains(QStringLiteral("<nNFSe>901</nNFSe>")));
    EXPECT_EQ(nfse->NotasFiscais().Count(), 1);
}

// The event: the national request, signed, gzip and Base64 in the vendor's JSON member, POSTed to the
// note's events; afterwards the files are XML again and the version what it was configured.
TEST_F(FiorilliApi, EventAndTheFormatsAfterIt) {
    // The provider is kept because the test looks into its configuration after the event.
    auto p = api();
    NFSeResposta ok;
    ok.contentType = "application/json";
    // No status is set here, unlike the 404 of the national query above; the erros list in the
    // body is what makes the event end in E840.
    ok.body = R"({"erros":[{"codigo":"E840","descricao":"Evento já registrado"}]})";
    sim->responder(kBase + QStringLiteral("/nfse/") + kChaveDigifred + QStringLiteral("/eventos"), ok);
    TInfEvento e;
    // A reference into e, so the key changed through it further down is the one the second
    // EnviarEvento sends.
    TpedRegEvento& pe = e.pedRegEvento;
    pe.tpAmb = 2;
    pe.verAplic = QStringLiteral("Talvex 1.0");
    pe.dhEvento = QDateTime(QDate(2026, 3, 6), QTime(8, 30, 0));
    pe.chNFSe = kChaveDigifred;
    pe.tpEvento = TtpEvento::teCancelamento;
    pe.cMotivo = 1;
    pe.xMotivo = QStringLiteral("Erro no valor informado");
    nfse->EnviarEvento(e);
    const auto q = sim->requisicoes().back();
    EXPECT_EQ(q.method, "POST");
    EXPECT_EQ(q.path,
              (kBase + QStringLiteral("/nfse/") + kChaveDigifred + QStringLiteral("/eventos")).toStdString());
    EXPECT_NE(q.contentType.find("application/json"), std::string::npos);
    const QJsonObject j = QJsonDocument::fromJson(QByteArray::fromStdString(q.body)).object();
    // The whole list of names is compared, so any further member in the JSON would fail. ASSERT,
    // because the next step unpacks this member.
    ASSERT_EQ(j.keys(), QStringList{QStringLiteral("pedidoRegistroEventoXmlGZipB64")}) << q.body;
    // Undoes the packing in reverse: the Base64 text is decoded first, and the bytes it gives are
    // decompressed into the XML.
    const QString evento = QString::fromUtf8(
        DFeDescompactar(QByteArray::fromBase64(
                            j.value(QStringLiteral("pedidoRegistroEventoXmlGZipB64")).toString().toLatin1()),
                        1 << 22));
    EXPECT_TRUE(evento.contains(QStringLiteral("<pedRegEvento xmlns=\"") + kNsDigifred +
                                QStringLiteral("\" versao=\"1.01\">")))
        << evento;
    // The signed element of an event is infPedReg, found by its Id as infDPS is in a DPS.
    EXPECT_EQ(xmlsec(evento, kNsDigifred, {kNsDigifred + QStringLiteral(":infPedReg")}), QString()) << evento;
    EXPECT_EQ(codigos(nfse->WebService().EnviarEvento().Erros()), QStringList{QStringLiteral("E840")});
    // A reference to the provider's own settings, not a copy, so the check after the refused event
    // reads their state at that moment.
    const TConfigGeral& g = p->GetConfigGeral();
    EXPECT_EQ(g.FormatoArqEnvio, TFormatoArq::tfaXml);
    EXPECT_EQ(g.FormatoArqRetornoSoap, TFormatoArq::tfaXml);
    EXPECT_EQ(p->GetConfigWebServices().VersaoAtrib, QStringLiteral("1.01"));
    // The event went out in the national namespace, yet the configured one must still be the
    // vendor's afterwards, or the next event would start from changed settings.
    EXPECT_EQ(p->GetConfigMsgDados().EnviarEvento.xmlns, kNsFiorilli);
    // A key of another form names no path: refused before anything is sent, and the formats are back.
    const size_t antes = sim->requisicoes().size();
    pe.chNFSe = QStringLiteral("43099992112345678000195/../../x");
    nfse->EnviarEvento(e);
    EXPECT_EQ(nfse->WebService().EnviarEvento().Erros().Count(), 1);
    EXPECT_EQ(sim->requisicoes().size(), antes);
    // The refusal leaves the sending early, and the format must be back to XML on that way out as
    // well.
    EXPECT_EQ(g.FormatoArqEnvio, TFormatoArq::tfaXml);

    // The DANFSE's bytes as they came.
    const QByteArray pdf("%PDF-1.4\r\n\x80\x81\xFF\n%%EOF\n", 20);
    NFSeResposta danfse;
    danfse.contentType = "application/pdf";
    danfse.body = pdf.toStdString();
    sim->responder(kBase + QStringLiteral("/danfse/") + kChaveDigifred, danfse);
    nfse->ObterDANFSE(kChaveDigifred);
    EXPECT_EQ(codigos(nfse->WebService().ObterDANFSE().Erros()), QStringList());
    EXPECT_EQ(arquivos().value(kChaveDigifred + QStringLiteral("-nfse.pdf")), pdf);
}

// Each system, with and without the flag, whatever its version, gets a class the program registers.
TEST(DigifredFiorilliClasses, TheManagersChoice) {
    using G = TRUVeNFSeXProviderManager;
    // Two systems, five versions and the flag on or off make twenty combinations. Each must give a
    // registered name, and the name ends in APIPropria exactly when the flag is set.
    for (TnfseProvedor p : {TnfseProvedor::proDigifred, TnfseProvedor::proFiorilli})
        for (TVersaoNFSe v : {TVersaoNFSe::ve100, TVersaoNFSe::ve101, TVersaoNFSe::ve200, TVersaoNFSe::ve203,
                              TVersaoNFSe::ve204})
            for (bool api : {false, true}) {
                const QString c = G::NomeClasse(p, v, api);
                SCOPED_TRACE(c.toStdString());
                EXPECT_EQ(c.endsWith(QStringLiteral("APIPropria")), api);
                EXPECT_TRUE(G::ClasseRegistrada(c));
            }
}

// --- the cities ---------------------------------------------------------------------------------------

// The built-in table gives the list's cities to each system, with no address the list lacks; Botucatu,
// also under an unmatched system, stays Fiorilli's.
TEST(DigifredFiorilliCidades, TheListsCitiesInTheTable) {
    // Reads the table from the source tree, not a copy made for the test, so an edit to that file
    // is checked here.
    TabelaCidades t;
    QFile f(talvex::test::sourcePath(QStringLiteral("resources/servicos/RUVeNFSeXServicos.ini")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    t.Carregar(dfe_util::decodeUtf8OrAnsi(f.readAll()));
    QMap<QString, QStringList> por;
    // City sections are named by their numeric code. A name such as Fiorilli gives 0 from toInt
    // and is passed over, which keeps the systems' own sections out of the count.
    for (const QString& s : t.ReadSections())
        if (s.toInt() != 0 && t.ValueExists(s, QStringLiteral("Provedor"))) {
            const QString p = t.ReadString(s, QStringLiteral("Provedor"));
            if (p == QLatin1String("Digifred") || p == QLatin1String("Fiorilli"))
                por[p] << s;
        }
    // Compared as an exact list, in the order of the sections: another Digifred city in the table,
    // or these two in another order, needs a change here. For Fiorilli a minimum is enough, so its
    // list can grow.
    EXPECT_EQ(por.value(QStringLiteral("Digifred")), QStringList({"4307054", "4310009"}));
    // The list's 30 cities and the system's own list; its namespaces, one for every city, in its section.
    EXPECT_GE(por.value(QStringLiteral("Fiorilli")).size(), 120);
    EXPECT_EQ(t.ReadString(QStringLiteral("Fiorilli"), QStringLiteral("ProNameSpace")),
              "http://ws.issweb.fiorilli.com.br/");
    // A city can have a namespace in its own section, here for one operation, apart from the one
    // in the system's section.
    EXPECT_EQ(t.ReadString(QStringLiteral("1600303"), QStringLiteral("ProRecepcionar")),
              "http://ws.macapa.ap.gov.br");
    // 3507506 is Botucatu's IBGE code. The cities are looked up by code, and each failure names
    // the missing one.
    for (const char* c : {"3507506", "5003207", "1100122", "4323804"})
        EXPECT_TRUE(por.value(QStringLiteral("Fiorilli")).contains(QLatin1String(c))) << c;
    // Fiorilli 2.00 reads the vendor's package where it is placed.
    EXPECT_TRUE(QFile::exists(QCoreApplication::applicationDirPath() +
                              QStringLiteral("/Schemas/Fiorilli/2.00/nfse_v201.xsd")));
}
