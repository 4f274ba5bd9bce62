// The mixed transports, the SOAP header, and what the simulated city finds and checks in what it receives.

#include "transporte_nfse_fixture.h"

#include "platform/base/text_codec.h"
#include "qstring_print.h"
#include "test_paths.h"

#include "fiscal/dfe/xmlsign.h"

#include <QProcess>
#include <openssl/pem.h>

using namespace talvex::nfse::teste;
using talvex::test::NFSeServico;
using talvex::test::NFSeTipoServico;

namespace {

// A SOAP 1.1 answer with one element inside Body. The Misto1 test expects exactly that element
// back as the call's result; the signature test serves it to all its rows, where it only matters
// that a call ends without an error.
const char* const kSoapOk =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope "
    "xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\">"
    "<s:Body><RecepcionarResponse xmlns=\"http://cidade\"><outputXML><Resposta>ok</Resposta></outputXML>"
    "</RecepcionarResponse></s:Body></s:Envelope>";

// %1 is the cancellation code: 1 and 2 are accepted by the schema in the tests below, 9 is
// refused. The Id attribute is what a signature over InfPedidoCancelamento refers to, and the
// number 123 is what one row alters after signing.
const QString kCancelamento = QStringLiteral(
    "<CancelarNfseEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><Pedido><InfPedidoCancelamento Id=\"c1\">"
    "<IdentificacaoNfse><Numero>123</Numero><CpfCnpj><Cnpj>06929383000163</Cnpj></CpfCnpj>"
    "<CodigoMunicipio>3550308</CodigoMunicipio></IdentificacaoNfse><CodigoCancelamento>%1</"
    "CodigoCancelamento>"
    "</InfPedidoCancelamento></Pedido></CancelarNfseEnvio>");

QString schemaAbrasf() {
    return talvex::test::fixturePath(QStringLiteral("nfse/abrasf/nfse_v2_02.xsd"));
}

// HTTP header names are case-insensitive, so the comparison is too. Only the presence of the name
// counts; an empty value still gives true.
bool temHeader(const talvex::test::NFSeRequisicao& r, const char* nome) {
    for (const auto& h : r.headers)
        if (QString::fromStdString(h.first).compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Compresses through the gzip program, which must be on the PATH. With -c and no file name it
// reads standard input and writes the result to standard output.
QByteArray gzip(const QByteArray& dados) {
    QProcess p;
    p.start(QStringLiteral("gzip"), {QStringLiteral("-c")});
    p.write(dados);
    // Gives gzip its end of input. Without it the program would keep waiting for data, and the
    // wait below would run its full ten seconds.
    p.closeWriteChannel();
    p.waitForFinished(10000);
    return p.readAllStandardOutput();
}

// Adds signing to the transport fixture. In assinar, doc names the element that holds the signed
// one, inf the signed element itself, and idAttr the attribute carrying its identifier, such as
// Pedido, InfPedidoCancelamento and Id.
class SimulacaoNFSe : public TransporteNFSe {
protected:
    // Signed by the taxpayer's certificate of the test authority.
    QString assinar(const QString& xml, const QString& doc, const QString& inf,
                    const QString& idAttr = QStringLiteral("Id")) {
        // These BIOs read the PEM bytes in place without copying them, so the fixture's pki has to
        // stay alive and unchanged until both reads are done.
        BIO* b1 = BIO_new_mem_buf(pki->clientCertPem.constData(), int(pki->clientCertPem.size()));
        BIO* b2 = BIO_new_mem_buf(pki->clientKeyPem.constData(), int(pki->clientKeyPem.size()));
        X509* cert = PEM_read_bio_X509(b1, nullptr, nullptr, nullptr);
        EVP_PKEY* key = PEM_read_bio_PrivateKey(b2, nullptr, nullptr, nullptr);
        // The parsed certificate and key hold their own data, so the BIOs can go before the
        // signing starts.
        BIO_free(b1);
        BIO_free(b2);
        TDFeSSLXmlSignLibXml2 a;
        a.SetCertificado(cert, key);
        const QString r =
            QString::fromUtf8(a.Assinar(xml.toUtf8(), doc, inf, QString(), QString(), QString(), idAttr));
        X509_free(cert);
        EVP_PKEY_free(key);
        return r;
    }
};

} // namespace

TEST_F(TransporteNFSe, Misto1IsSoap11WithItsHeaderOrJsonByItsContentType) {
    NFSeServico soap;
    soap.tipo = NFSeTipoServico::Soap11;
    // Tells the simulated city which element carries the message, so that its content, unescaped,
    // turns up in r.dados.
    soap.elementoDados = QStringLiteral("nfseDadosMsg");
    sim->configurar(QStringLiteral("/ws/m1"), soap);
    sim->responder(QStringLiteral("/ws/m1"), xml(kSoapOk));
    ClienteTeste<TRUVeNFSeXWebserviceMisto1> c(nfse.get(), TMetodo::tmRecepcionar, sim->url("/ws/m1"),
                                               "POST");
    // The declaration goes on the envelope because both the header and the body use the ns1
    // prefix. Left out, the prefix would be unbound in both places.
    c.declaracoes = {QStringLiteral("xmlns:ns1=\"http://cidade\"")};
    c.cabecalhoSoap = QStringLiteral("<ns1:cabecalho versao=\"2.02\"/>");
    const QString msg = QStringLiteral(
        "<ns1:Recepcionar><nfseDadosMsg>&lt;Lote&gt;Serviço&lt;/Lote&gt;</nfseDadosMsg></ns1:Recepcionar>");
    // No answer path: the base's Body extraction stays (a plain-XML client would hand back the envelope).
    EXPECT_EQ(c.Recepcionar(QString(), msg),
              "<RecepcionarResponse xmlns=\"http://cidade\"><outputXML><Resposta>ok</Resposta></outputXML>"
              "</RecepcionarResponse>");
    auto r = sim->requisicoes().back();
    EXPECT_EQ(r.erro, QString());
    // The whole envelope is compared, so the place of the declarations, the header and the body
    // all count. Reading the bytes as UTF-8 also pins the encoding of this branch, since msg holds
    // a ç.
    EXPECT_EQ(QString::fromUtf8(r.body),
              "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
              "xmlns:ns1=\"http://cidade\"><soapenv:Header><ns1:cabecalho versao=\"2.02\"/></soapenv:Header>"
              "<soapenv:Body>" +
                  msg + "</soapenv:Body></soapenv:Envelope>");
    // The message travelled as &lt;Lote&gt; and is found as <Lote>: one level of escaping is
    // removed.
    EXPECT_EQ(r.dados, "<Lote>Serviço</Lote>");
    // In the request, ns1 is declared on the envelope and not on the header. The city hands the
    // header over as a fragment that stands alone, hence the declaration that appears here.
    EXPECT_EQ(r.cabecalho, "<ns1:cabecalho xmlns:ns1=\"http://cidade\" versao=\"2.02\"/>");
    EXPECT_EQ(r.soapAction, "http://cidade/Recepcionar");
    EXPECT_EQ(r.contentType, "text/xml");

    sim->responder(QStringLiteral("/ws/j1"), xml("{\"ok\":true}"));
    ClienteTeste<TRUVeNFSeXWebserviceMisto1> j(nfse.get(), TMetodo::tmRecepcionar, sim->url("/ws/j1"), "POST",
                                               "application/json");
    // Set on purpose in the JSON case: the body check below fails if the header leaks into the
    // message.
    j.cabecalhoSoap = QStringLiteral("<ignorado/>");
    EXPECT_EQ(j.Recepcionar(QString(), QStringLiteral("{\"texto\": \"ação\"}")), "{\"ok\":true}");
    r = sim->requisicoes().back();
    // In this encoding ç is the single byte E7 and ã the single byte E3; in UTF-8 each would take
    // two bytes, so the comparison tells the two encodings apart.
    EXPECT_EQ(r.body, "{\"texto\": \"a\xe7\xe3o\"}"); // the JSON branch goes in the code page, as it stands
    EXPECT_EQ(r.contentType, "application/json");
    EXPECT_FALSE(temHeader(r, "SOAPAction"));
}

// The first client sends the message as one file part of a multipart body, the second sends JSON
// with no boundary and no parts.
TEST_F(TransporteNFSe, Misto4SendsTheFilePartOrJson) {
    NFSeServico multi;
    multi.tipo = NFSeTipoServico::Multipart;
    sim->configurar(QStringLiteral("/ws/m4"), multi);
    sim->responder(QStringLiteral("/ws/m4"), xml("<ok/>"));
    ClienteTeste<TRUVeNFSeXWebserviceMisto4> m(nfse.get(), TMetodo::tmRecepcionar, sim->url("/ws/m4"),
                                               "POST");
    // The prefix becomes the start of the part's file name: 5 gives 5-env-lot.xml, expected three
    // times in the part's headers.
    m.SetPrefixo(QStringLiteral("5"));
    m.Recepcionar(QString(), QStringLiteral("<Lote>ç</Lote>"));
    const QString b = m.Bound();
    ASSERT_TRUE(b.startsWith(QLatin1String("----=_Part_3_")));
    // The fixed start has 13 characters, so 8 more must follow it. Those vary, which is why the
    // expected texts below are built from b.
    EXPECT_EQ(b.size(), 21);
    // The boundary opens the part after two hyphens and closes the body with two more at its end.
    // The blank line separates the part's headers from its content. This is still text; the
    // conversion to bytes is checked on the received request.
    EXPECT_EQ(m.Envio(), "--" + b +
                             "\r\nContent-Type: text/xml; charset=Cp1252; name=5-env-lot.xml\r\n"
                             "Content-Transfer-Encoding: binary\r\n"
                             "Content-Disposition: form-data; name=\"5-env-lot.xml\"; "
                             "filename=\"5-env-lot.xml\"\r\n\r\n<Lote>ç</Lote>\r\n--" +
                             b + "--\r\n");
    auto r = sim->requisicoes().back();
    EXPECT_EQ(r.erro, QString());
    // The boundary contains an equals sign, which MIME does not allow in an unquoted parameter
    // value, so the quotes are required.
    EXPECT_EQ(r.contentType, ("multipart/form-data; boundary=\"" + b + "\"").toStdString());
    // Has to be an ASSERT: the next line indexes the first part, which would not exist if the list
    // were empty.
    ASSERT_EQ(r.partes.size(), 1u);
    // The part's content is kept as raw bytes, where ç is E7 as the declared Cp1252 charset
    // demands, while r.dados below holds the same message decoded to text.
    EXPECT_EQ(r.partes[0].content, "<Lote>\xe7</Lote>");
    EXPECT_EQ(r.dados, "<Lote>ç</Lote>");

    sim->responder(QStringLiteral("/ws/j4"), xml("<ok/>"));
    ClienteTeste<TRUVeNFSeXWebserviceMisto4> j(nfse.get(), TMetodo::tmRecepcionar, sim->url("/ws/j4"), "POST",
                                               "application/json");
    EXPECT_TRUE(j.Bound().isEmpty());
    j.Recepcionar(QString(), QStringLiteral("{\"a\":1}"));
    r = sim->requisicoes().back();
    EXPECT_EQ(r.body, "{\"a\":1}");
    EXPECT_EQ(r.contentType, "application/json");
    EXPECT_TRUE(r.partes.empty());
}

// The header is handed to a SOAP 1.1 and a SOAP 1.2 client and must reach the city unchanged from
// both, beside the message in the body.
TEST_F(TransporteNFSe, SoapHeaderTravelsInBothSoapVersions) {
    // A row holds a factory instead of a ready client, because the address is only known once the
    // loop has chosen the path.
    struct Caso {
        const char* nome;
        NFSeTipoServico tipo;
        std::function<std::unique_ptr<TRUVeNFSeXWebservice>(const QString&)> cliente;
    };
    const QString cab =
        QStringLiteral("<cabecalho xmlns=\"http://www.abrasf.org.br/nfse.xsd\" versao=\"2.02\">"
                       "<versaoDados>2.02</versaoDados></cabecalho>");
    // Sets the header while the concrete client type is still known, then hands ownership to a
    // pointer of the base type, so both factories can share one signature. It captures cab by
    // reference and must run inside this test.
    auto com = [&](auto* c) {
        c->cabecalhoSoap = cab;
        return std::unique_ptr<TRUVeNFSeXWebservice>(c);
    };
    const std::vector<Caso> casos = {
        {"SOAP 1.1", NFSeTipoServico::Soap11,
         [&](const QString& u) {
             return com(new ClienteTeste<TRUVeNFSeXWebserviceSoap11>(nfse.get(), TMetodo::tmRecepcionar, u));
         }},
        {"SOAP 1.2", NFSeTipoServico::Soap12,
         [&](const QString& u) {
             return com(new ClienteTeste<TRUVeNFSeXWebserviceSoap12>(nfse.get(), TMetodo::tmRecepcionar, u));
         }},
    };
    int n = 0;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // A path of its own for each version, /ws/h1 and /ws/h2, keeps one case's settings and
        // answer from serving the other.
        const QString path = QStringLiteral("/ws/h%1").arg(++n);
        NFSeServico s;
        s.tipo = k.tipo;
        sim->configurar(path, s);
        sim->responder(path, xml("<ok/>"));
        // The client is a temporary that lives until the end of this statement, by which time the
        // request has been sent and recorded.
        k.cliente(sim->url(path))
            ->Recepcionar(QString(),
                          QStringLiteral("<Recepcionar xmlns=\"http://cidade\"><Lote xmlns=\"urn:x\"/>"
                                         "</Recepcionar>"));
        const auto r = sim->requisicoes().back();
        EXPECT_EQ(r.erro, QString());
        EXPECT_EQ(r.cabecalho, cab);
        // No data element was configured here, so the message found is the child of the
        // Recepcionar element.
        EXPECT_EQ(r.dados, "<Lote xmlns=\"urn:x\"/>");
    }
}

// Each row sets up a city, sends it one message and states the outcome: accepted, perhaps with the
// message expected in r.dados, or refused with a given start of the error text.
TEST_F(SimulacaoNFSe, TheCityFindsTheMessageAndChecksSchemaAndSignature) {
    const QString assinado =
        assinar(kCancelamento.arg(1), QStringLiteral("Pedido"), QStringLiteral("InfPedidoCancelamento"));
    // Stops here if signing failed; otherwise the signature rows below would fail, or be refused,
    // for a reason that has nothing to do with what they test.
    ASSERT_TRUE(assinado.contains(QLatin1String("<SignatureValue>")));
    QString adulterado = assinado;
    // Alters the number inside the signed element after its digest was taken. The message still
    // fits the schema, so the signature check is what must refuse it.
    adulterado.replace(QLatin1String(">123<"), QLatin1String(">124<"));
    // Uses another namespace and an attribute spelled ID in capitals, to show that the city
    // follows the configured attribute name and does not assume Id.
    const QString loteID =
        assinar(QStringLiteral("<Lote xmlns=\"urn:teste\"><InfLote ID=\"L1\"><n>1</n></InfLote></Lote>"),
                QStringLiteral("Lote"), QStringLiteral("InfLote"), QStringLiteral("ID"));
    // The data is inserted as it stands, so the caller must escape it or wrap it in CDATA. The
    // header element before it means the city has to pick the message by name.
    auto soap = [](const QString& dados) {
        return QStringLiteral(
                   "<CancelarNfse xmlns=\"http://cidade\"><nfseCabecMsg>&lt;cabecalho/&gt;</nfseCabecMsg>"
                   "<nfseDadosMsg>") +
               dados + QStringLiteral("</nfseDadosMsg></CancelarNfse>");
    };
    auto json = [](const QByteArray& b64) {
        return QStringLiteral("{\"xml\": \"%1\"}").arg(QString::fromLatin1(b64));
    };

    struct Caso {
        const char* nome;
        NFSeTipoServico tipo;
        bool assinado;
        QString idAttr, namespaceAssinado, elemento;
        QString mensagem;
        QString erro;  // the refusal's start; empty when accepted
        QString dados; // the message found, when accepted
    };
    const QString ns = QStringLiteral("http://www.abrasf.org.br/nfse.xsd");
    // In the CDATA row the message starts with an XML declaration, and the expected text has none.
    // In the gzip row the message is compressed, then Base64-encoded, then put in JSON, and must
    // come out as the plain XML again.
    const std::vector<Caso> casos = {
        {"escaped text",
         NFSeTipoServico::Soap11,
         false,
         "Id",
         ns,
         {},
         soap(kCancelamento.arg(1).toHtmlEscaped()),
         {},
         kCancelamento.arg(1)},
        {"CDATA",
         NFSeTipoServico::Soap11,
         false,
         "Id",
         ns,
         {},
         soap("<![CDATA[<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + kCancelamento.arg(1) + "]]>"),
         {},
         kCancelamento.arg(1)},
        {"outside the schema",
         NFSeTipoServico::Soap11,
         false,
         "Id",
         ns,
         {},
         soap(kCancelamento.arg(9).toHtmlEscaped()),
         "Falha no Schema XML: ",
         {}},
        {"signed",
         NFSeTipoServico::Soap11,
         true,
         "Id",
         ns,
         "InfPedidoCancelamento",
         soap(assinado.toHtmlEscaped()),
         {},
         {}},
        {"changed after signing",
         NFSeTipoServico::Soap11,
         true,
         "Id",
         ns,
         "InfPedidoCancelamento",
         soap(adulterado.toHtmlEscaped()),
         "Assinatura inválida: ",
         {}},
        {"signed by ID", NFSeTipoServico::Xml, true, "ID", "urn:teste", "InfLote", loteID, {}, {}},
        {"gzip and Base64 in JSON",
         NFSeTipoServico::Json,
         false,
         "Id",
         ns,
         {},
         json(gzip(kCancelamento.arg(2).toUtf8()).toBase64()),
         {},
         kCancelamento.arg(2)},
        {"broken gzip",
         NFSeTipoServico::Json,
         false,
         "Id",
         ns,
         {},
         json(QByteArray("bm8gZ3ppcA==")),
         "xml compactado corrompido",
         {}},
    };
    int n = 0;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        const QString path = QStringLiteral("/ws/s%1").arg(++n);
        NFSeServico s;
        s.tipo = k.tipo;
        s.elementoDados = k.tipo == NFSeTipoServico::Soap11 ? QStringLiteral("nfseDadosMsg") : QString();
        s.jsonCompactado = k.tipo == NFSeTipoServico::Json;
        // The InfLote message lies in urn:teste, which is not the namespace of the ABRASF schema,
        // so that row runs without a schema check.
        s.schema = k.elemento == QLatin1String("InfLote") ? QString() : schemaAbrasf();
        // Empty in the unsigned rows, which are accepted or refused without any signature being
        // asked for.
        s.elementoAssinado = k.elemento;
        s.namespaceAssinado = k.namespaceAssinado;
        s.idAttr = k.idAttr;
        sim->configurar(path, s);
        sim->responder(path, xml(kSoapOk));
        std::unique_ptr<TRUVeNFSeXWebservice> c;
        if (k.tipo == NFSeTipoServico::Soap11)
            c = std::make_unique<ClienteTeste<TRUVeNFSeXWebserviceSoap11>>(
                nfse.get(), TMetodo::tmCancelarNFSe, sim->url(path));
        else if (k.tipo == NFSeTipoServico::Json)
            c = std::make_unique<ClienteTeste<TRUVeNFSeXWebserviceRest>>(nfse.get(), TMetodo::tmCancelarNFSe,
                                                                         sim->url(path));
        else
            c = std::make_unique<ClienteTeste<TRUVeNFSeXWebserviceNoSoap>>(
                nfse.get(), TMetodo::tmCancelarNFSe, sim->url(path));
        // The error is captured as text instead of leaving the test, so a refused call can still
        // be compared with what the city recorded. A call that raises nothing yields "<sem erro>".
        const QString e = erroDe([&] { c->Recepcionar(QString(), k.mensagem); });
        const auto r = sim->requisicoes().back();
        if (k.erro.isEmpty()) {
            EXPECT_EQ(r.erro, QString());
            EXPECT_EQ(e, "<sem erro>");
            // The signed rows leave dados empty: they show that the message was accepted and do
            // not compare its content.
            if (!k.dados.isEmpty())
                EXPECT_EQ(r.dados, k.dados);
        } else {
            // Only the start is compared, because what follows is the detail of the particular
            // failure.
            EXPECT_TRUE(r.erro.startsWith(k.erro)) << r.erro.toStdString();
            // The refusal reaches the caller: a SOAP city's fault in its words, the others' status.
            EXPECT_TRUE(
                e.contains(k.tipo == NFSeTipoServico::Soap11 ? k.erro.trimmed() : QStringLiteral("HTTP 400")))
                << e.toStdString();
        }
    }
}

// The request's own number and municipality are looked for in an answer served from a file, and
// the complete answer is then checked against the schema.
TEST_F(SimulacaoNFSe, AnswersFromFixtureFilesEchoTheRequest) {
    NFSeServico s;
    s.tipo = NFSeTipoServico::Xml;
    s.schema = schemaAbrasf();
    sim->configurar(QStringLiteral("/ws/can"), s);
    sim->responderArquivo(QStringLiteral("/ws/can"),
                          talvex::test::fixturePath(QStringLiteral("nfse/respostas/cancelar_resposta.xml")),
                          200, "text/xml; charset=utf-8", true);
    ClienteTeste<TRUVeNFSeXWebserviceNoSoap> c(nfse.get(), TMetodo::tmCancelarNFSe, sim->url("/ws/can"));
    // Names the elements that lead to the wanted part of the answer, outermost first.
    c.caminho = {QStringLiteral("RetCancelamento"), QStringLiteral("NfseCancelamento")};
    c.SetUseOuterXml(false);
    const QString r = c.Recepcionar(QString(), kCancelamento.arg(1));
    EXPECT_TRUE(r.contains(QLatin1String("<Numero>123</Numero>"))) << r.toStdString();
    EXPECT_TRUE(r.contains(QLatin1String("<CodigoMunicipio>3550308</CodigoMunicipio>")));
    // The check takes Retorno() and not r, which is the part picked by the path above. An empty
    // text means no schema error.
    EXPECT_EQ(talvex::test::SefazSimulador::validar(schemaAbrasf(), c.Retorno()), QString());
}
