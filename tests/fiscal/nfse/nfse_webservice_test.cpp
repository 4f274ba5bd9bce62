/*
 * Runs the webservice clients against a simulated city server and checks the request that arrived,
 * the answer or error handed back, and the files saved on the way. The fixture holds the shared
 * state: sim serves prepared answers by path and records requests, nfse and provedor carry
 * settings and handlers, and arquivos() gives the saved files by name. A typical test registers an
 * answer with sim->responder, builds a ClienteTeste for the same path, sets its options, calls
 * Recepcionar and then reads sim->requisicoes(). Settings changed on nfse or provedor stay in
 * force for later clients of the same test, so the order of its blocks matters.
 */
#include "transporte_nfse_fixture.h"

#include "platform/base/text_codec.h"
#include "platform/net/ssl.h"
#include "platform/net/ssl_exceptions.h"
#include "platform/xml/xml_document.h"
#include "provedor_roteirizado.h"
#include "qstring_print.h"
#include "sefaz_server.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace talvex::nfse::teste;

namespace {

// The default namespace on RecepcionarResponse covers the inner elements too, yet the text
// expected from this answer carries no xmlns: the extraction has to leave the inherited
// declaration out.
const std::string kResposta11 =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope "
    "xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\">"
    "<s:Body><RecepcionarResponse xmlns=\"http://cidade\"><outputXML><EnviarLoteRpsResposta>"
    "<Protocolo>987</Protocolo></EnviarLoteRpsResposta></outputXML></RecepcionarResponse></s:Body></"
    "s:Envelope>";

} // namespace

// Follows one SOAP 1.1 exchange from end to end: the envelope sent, the element cut out of the
// answer, the names of the four saved files, and the places where the password may and may not
// appear.
TEST_F(TransporteNFSe, Soap11RequestAnswerAndSavedFiles) {
    sim->responder(QStringLiteral("/ws/nfse"), xml(kResposta11));
    ClienteTeste<TRUVeNFSeXWebserviceSoap11> c(nfse.get(), TMetodo::tmRecepcionar, sim->url("/ws/nfse"),
                                               "POST");
    c.declaracoes = {QStringLiteral("xmlns:ns1=\"http://cidade\""),
                     QStringLiteral("xmlns:ns2=\"http://tipos\"")};
    // The path is walked one element at a time from the answer's body, and the last name is the
    // element returned, here with its own tags.
    c.caminho = {QStringLiteral("outputXML"), QStringLiteral("EnviarLoteRpsResposta")};
    // The blank, dot, slash and hyphen are there to be dropped: "Lote 0.17/2-B" has to become the
    // file stem "Lote0172B".
    c.SetPrefixo(QStringLiteral("Lote 0.17/2-B"));
    // The password sits inside the message itself, so an unmasked copy would show up in the plain
    // and the SOAP request files alike. The ç checks the character encoding on the same trip.
    const QString msg = QStringLiteral("<ns1:Lote>Serviço <senha>%1</senha></ns1:Lote>").arg(kSenha);
    const QString r = c.Recepcionar(QString(), msg);

    EXPECT_EQ(r, "<EnviarLoteRpsResposta><Protocolo>987</Protocolo></EnviarLoteRpsResposta>");
    const auto reqs = sim->requisicoes();
    ASSERT_EQ(reqs.size(), 1u);
    // The whole envelope is compared, so the declarations must follow the soapenv one in the order
    // they were given, and the message must go in unaltered, password included.
    EXPECT_EQ(QString::fromUtf8(reqs[0].body),
              "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
              "xmlns:ns1=\"http://cidade\" xmlns:ns2=\"http://tipos\"><soapenv:Header/><soapenv:Body>" +
                  msg + "</soapenv:Body></soapenv:Envelope>");
    EXPECT_EQ(reqs[0].soapAction, "http://cidade/Recepcionar");
    EXPECT_EQ(reqs[0].contentType, "text/xml");
    // A subject is recorded when the client presented its certificate, so a non-empty one shows
    // that the TLS connection was mutual.
    EXPECT_FALSE(reqs[0].clientSubject.empty());
    // The city receives the secret; Envio keeps it; no file or log line does.
    EXPECT_TRUE(c.Envio().contains(QLatin1String(kSenha)));

    const auto files = arquivos();
    // The comparison depends on order: names are listed ascending, with '-' before '.', which puts
    // env-lot-soap.xml ahead of env-lot.xml.
    EXPECT_EQ(files.keys(), QStringList({"Lote0172B-env-lot-soap.xml", "Lote0172B-env-lot.xml",
                                         "Lote0172B-rec-soap.xml", "Lote0172B-rec.xml"}));
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        EXPECT_FALSE(it.value().contains(kSenha)) << it.key().toStdString();
    // This compares bytes with a UTF-8 literal, so the XML file has to be saved as UTF-8. The JSON
    // and text files in the last test use one byte per accented letter instead.
    EXPECT_TRUE(files.value("Lote0172B-env-lot.xml").contains("Serviço"));
    for (const QString& l : log)
        EXPECT_FALSE(l.contains(QLatin1String(kSenha)));
}

TEST_F(TransporteNFSe, FileStemsFollowTheMethodAndOnlyTheAskedFilesAreSaved) {
    // With Salvar off the two "-soap" files disappear, while the plain request and answer files
    // are still expected.
    nfse->Configuracoes().WebServices().Salvar = false;
    struct Caso {
        TMetodo metodo;
        const char *envio, *resposta;
    };
    // The method picks both stems: tmObterDANFSE gives con-nfse-chv and lista-nfse-chv, while
    // tmGerarLote gives the general request and response.
    for (const Caso& k : {Caso{TMetodo::tmObterDANFSE, "P1-con-nfse-chv.xml", "P1-lista-nfse-chv.xml"},
                          Caso{TMetodo::tmGerarLote, "P1-request.xml", "P1-response.xml"}}) {
        // removeRecursively deletes the folder itself as well as its files. The second pass
        // therefore sees none of the first one's names, and saving has to create the folder again.
        QDir(saida.path()).removeRecursively();
        sim->responder(QStringLiteral("/ws/s"), xml("<ok/>"));
        ClienteTeste<TRUVeNFSeXWebserviceNoSoap> c(nfse.get(), k.metodo, sim->url("/ws/s"), "POST");
        c.SetPrefixo(QStringLiteral("P1"));
        c.Recepcionar(QString(), QStringLiteral("<m/>"));
        EXPECT_EQ(arquivos().keys(), QStringList({k.envio, k.resposta}));
    }
}

TEST_F(TransporteNFSe, Soap12CarriesTheActionOnceAndRest2EscapesItsJson) {
    sim->responder(QStringLiteral("/ws/12"), xml("<ok/>"));
    ClienteTeste<TRUVeNFSeXWebserviceSoap12> c12(nfse.get(), TMetodo::tmRecepcionar, sim->url("/ws/12"),
                                                 "POST");
    c12.Recepcionar(QString(), QStringLiteral("<m/>"));
    // The second call on the same object is the point: an action appended to a stored content type
    // would appear twice in reqs[1], while the first request would still look right.
    c12.Recepcionar(QString(), QStringLiteral("<m/>"));
    auto reqs = sim->requisicoes();
    ASSERT_EQ(reqs.size(), 2u);
    EXPECT_EQ(reqs[1].contentType, "application/soap+xml;action=\"http://cidade/Recepcionar\"");
    // SOAP 1.2 carries the action as a parameter of the content type, so the separate SOAPAction
    // header of 1.1 must stay out.
    EXPECT_TRUE(reqs[1].soapAction.empty());

    // The outer blanks must be trimmed, and the inner quote and backslash must survive. Both
    // characters would break the JSON if they were written unescaped.
    nfse->Configuracoes().Geral().Emitente.WSUser = QStringLiteral(" usu\"ario\\ ");
    sim->responder(QStringLiteral("/ws/r2"), xml("ok"));
    ClienteTeste<TRUVeNFSeXWebserviceRest2> r2(nfse.get(), TMetodo::tmRecepcionar, sim->url("/ws/r2"),
                                               "POST");
    // Holds a backslash followed by the letter n next to a real CR LF. Escaping has to keep them
    // apart, or the city would read a line break where the message had two characters.
    const QString msg = QStringLiteral("<a x=\"1\">ç\\n\r\nfim</a>");
    EXPECT_EQ(r2.Recepcionar(QString(), msg), "ok");
    reqs = sim->requisicoes();
    // JSON travels as UTF-8 and says so.
    EXPECT_EQ(reqs.back().contentType, "application/json; charset=utf-8");
    // The body is parsed rather than compared as text, so any valid escaping passes. Malformed
    // JSON yields an empty object, and the comparisons below then fail.
    const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(reqs.back().body)).object();
    EXPECT_EQ(o.value("xml").toString(), msg);
    EXPECT_EQ(o.value("usuario").toString(), "usu\"ario\\");
    EXPECT_EQ(o.value("senha").toString(), kSenha);
    for (const QByteArray& f : arquivos())
        EXPECT_FALSE(f.contains(kSenha));
}

// Compares the multipart text with the parts the server reads from it, for a client that sends
// login fields and for one that sends the file alone, then covers the plain JSON mode.
TEST_F(TransporteNFSe, MultipartBodies) {
    sim->responder(QStringLiteral("/ws/m"), xml("ok"));
    ClienteTeste<TRUVeNFSeXWebserviceMisto3> m3(nfse.get(), TMetodo::tmRecepcionar, sim->url("/ws/m"),
                                                "POST");
    m3.SetPrefixo(QStringLiteral("7"));
    m3.Recepcionar(QString(), QStringLiteral("<m/>"));
    // The boundary is drawn during the call, so it can be read only afterwards, and the expected
    // text is built around it.
    const QString b = m3.Bound();
    EXPECT_TRUE(b.endsWith(QLatin1String("_Synapse_boundary")));
    const auto reqs = sim->requisicoes();
    EXPECT_EQ(reqs.back().contentType, ("multipart/form-data; boundary=\"" + b + "\"").toStdString());
    // Each part opens with "--" and the boundary, a blank line parts its headers from its content,
    // and the final boundary has "--" at both ends. The file name joins the prefix 7 to the stem
    // of the request file.
    EXPECT_EQ(m3.Envio(),
              "--" + b + "\r\nContent-Disposition: form-data; name=\"login\"\r\n\r\nusuario\r\n--" + b +
                  "\r\nContent-Disposition: form-data; name=\"senha\"\r\n\r\n" + kSenha + "\r\n--" + b +
                  "\r\nContent-Disposition: form-data; name=\"f1\"; filename=\"7-env-lot.xml\"\r\n"
                  "Content-Type: text/xml\r\n\r\n<m/>\r\n--" +
                  b + "--\r\n");
    // The city's parser finds the three parts.
    const auto& partes = reqs.back().partes;
    // ASSERT stops the test here, since the indexed reads below would run past the end of a
    // shorter list.
    ASSERT_EQ(partes.size(), 3u);
    EXPECT_EQ(partes[0].name, "login");
    EXPECT_EQ(partes[0].content, "usuario");
    EXPECT_EQ(partes[1].content, kSenha);
    EXPECT_EQ(partes[2].name, "f1");
    EXPECT_EQ(partes[2].filename, "7-env-lot.xml");
    EXPECT_EQ(partes[2].content, "<m/>");
    for (const QByteArray& f : arquivos())
        EXPECT_FALSE(f.contains(kSenha));

    ClienteTeste<TRUVeNFSeXWebserviceMulti2> m2(nfse.get(), TMetodo::tmRecepcionar, sim->url("/ws/m"),
                                                "POST");
    m2.SetPrefixo(QStringLiteral("8"));
    m2.Recepcionar(QString(), QStringLiteral("<n>ç</n>"));
    EXPECT_TRUE(m2.Bound().startsWith(QLatin1String("----=_Part_3_")));
    // The prefix takes 13 characters, which leaves 8 for the drawn number, the same width that
    // turns 0x1234 into 00001234 in the next test.
    EXPECT_EQ(m2.Bound().size(), 21);
    const auto p2 = sim->requisicoes().back().partes;
    ASSERT_EQ(p2.size(), 1u);
    EXPECT_EQ(p2[0].filename, "8-env-lot.xml");
    EXPECT_EQ(p2[0].content, "<n>\xe7</n>"); // Windows-1252 on the wire

    // With application/json as its content type the same client sends the message bare, without
    // boundary or login parts. WSUser is emptied before the call to show that this mode goes
    // through without a login.
    ClienteTeste<TRUVeNFSeXWebserviceMisto3> json(nfse.get(), TMetodo::tmRecepcionar, sim->url("/ws/m"),
                                                  "POST", "application/json");
    nfse->Configuracoes().Geral().Emitente.WSUser.clear();
    json.Recepcionar(QString(), QStringLiteral("{\"a\":1}"));
    EXPECT_EQ(sim->requisicoes().back().body, "{\"a\":1}");
    EXPECT_EQ(sim->requisicoes().back().contentType, "application/json");
}

// The boundary is drawn again while it occurs in a part (a message that holds the first draw), and a field
// whose text holds a line break, which would end its part early, is refused before anything is sent.
TEST_F(TransporteNFSe, MultipartBoundaryRedrawnAndLineBreaksRefused) {
    // The first draw becomes 0000ABCD_x, which the part's text contains, so it must be thrown
    // away. The second gives 00001234_x, which occurs nowhere in the part.
    std::vector<quint32> sorteios{0xABCDu, 0x1234u};
    size_t proximo = 0;
    // Captures by reference, so refilling sorteios further down changes what the same source
    // returns. The modulo keeps the index in range after that: proximo is 2 by then, and 2 % 1
    // picks the only element.
    const talvex::nfse::TFonteBoundary fonte = [&] { return sorteios[proximo++ % sorteios.size()]; };
    QString b;
    const QString corpo = talvex::nfse::MontarMultipart({{QStringLiteral("f"),
                                                          QStringLiteral("<m>0000ABCD_x</m>"),
                                                          QStringLiteral("a.xml"),
                                                          QStringLiteral("text/xml"),
                                                          {}}},
                                                        {}, QStringLiteral("_x"), fonte, b);
    EXPECT_EQ(b, "00001234_x");
    // Two draws exactly: one rejected, one kept. A higher count would mean that a usable boundary
    // had been discarded.
    EXPECT_EQ(proximo, 2u);
    EXPECT_TRUE(corpo.startsWith("--00001234_x\r\n")) << corpo.toStdString();
    EXPECT_TRUE(corpo.endsWith("--00001234_x--\r\n")) << corpo.toStdString();

    sim->responder(QStringLiteral("/ws/m"), xml("ok"));
    ClienteTeste<TRUVeNFSeXWebserviceMisto3> m3(nfse.get(), TMetodo::tmRecepcionar, sim->url("/ws/m"),
                                                "POST");
    sorteios = {0x42u};
    // Fixing the source makes the client's boundary predictable: 0x42 is padded to eight
    // hexadecimal digits and followed by the client's own suffix.
    m3.SetFonteBoundary(fonte);
    m3.Recepcionar(QString(), QStringLiteral("<m/>"));
    EXPECT_EQ(m3.Bound(), "00000042_Synapse_boundary");
    const size_t antes = sim->requisicoes().size();
    // A bare LF must be refused just like CR LF, so a check for the pair alone would not be
    // enough.
    for (const QString& login : {QStringLiteral("usu\r\nario"), QStringLiteral("usu\nario")}) {
        nfse->Configuracoes().Geral().Emitente.WSUser = login;
        try {
            m3.Recepcionar(QString(), QStringLiteral("<m/>"));
            // ADD_FAILURE records the failure and goes on, so the second login and the request
            // count below are still checked. FAIL would leave the test here.
            ADD_FAILURE() << "enviado com a quebra de linha";
        } catch (const std::exception& e) {
            // The error has to name the field in quotes, which tells the user which setting to
            // correct.
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("\"login\""))) << e.what();
        }
    }
    EXPECT_EQ(sim->requisicoes().size(), antes);
}

TEST_F(TransporteNFSe, FaultsStatusesAndEmptyAnswers) {
    const std::string f11 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap:Envelope "
                            "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><soap:Fault>"
                            "<faultcode>%C</faultcode><faultstring>%T</faultstring></soap:Fault></soap:Body>"
                            "</soap:Envelope>";
    // Fills the template by replacing the first %C and then the first %T. The code comes earlier
    // in the text, so a code that itself held "%T" would catch the second replacement.
    auto fault = [&](const std::string& c, const std::string& t) {
        std::string s = f11;
        s.replace(s.find("%C"), 2, c);
        s.replace(s.find("%T"), 2, t);
        return s;
    };
    struct Caso {
        const char* nome;
        NFSeResposta resposta;
        QString esperado; // the whole text, or its last line for the wrapped ones
        bool embrulhado;
    };
    // This page is well-formed XML, so parsing alone would not tell it from an answer. The
    // expected error reports the HTTP status and none of the page's text.
    NFSeResposta html = xml("<html><body>Erro interno</body></html>", 503);
    html.contentType = "text/html";
    NFSeResposta texto = xml("Service Unavailable", 503);
    texto.contentType = "text/plain";
    // The same fault is wrapped in the transport frame at status 500 but comes back as bare "code
    // - text" at 200. An empty code turns into 999 and an empty text into "Erro Desconhecido.",
    // while an empty answer is an error even though the HTTP status reports success.
    const std::vector<Caso> casos = {
        {"fault at 500", xml(fault("soap:Server", "Lote inválido"), 500), "soap:Server - Lote inválido",
         true},
        {"fault at 200", xml(fault("soap:Server", "Lote inválido")), "soap:Server - Lote inválido", false},
        {"empty code", xml(fault("", "Sem código")), "999 - Sem código", false},
        {"empty text", xml(fault("E1", "")), "E1 - Erro Desconhecido.", false},
        {"HTML error page", html, "O servidor respondeu com o status HTTP 503.", true},
        {"plain-text error page", texto, "O servidor respondeu com o status HTTP 503.", true},
        {"empty answer", xml(""), "WebService retornou um XML vazio.", true},
    };
    int n = 0;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // A path of its own for each case, /ws/f1, /ws/f2 and so on, keeps an answer registered
        // for one case from reaching another.
        const QString path = QStringLiteral("/ws/f%1").arg(++n);
        sim->responder(path, k.resposta);
        ClienteTeste<TRUVeNFSeXWebserviceSoap11> c(nfse.get(), TMetodo::tmRecepcionar, sim->url(path),
                                                   "POST");
        c.caminho = {QStringLiteral("RecepcionarResponse")};
        const QString e = erroDe([&] { c.Recepcionar(QString(), QStringLiteral("<m/>")); });
        if (k.embrulhado) {
            // "Erro Interno: 0" means that the transport itself worked, so the failure lies in the
            // status or the content. Only the frame's first three lines and its last are checked,
            // which leaves room for text in between.
            EXPECT_TRUE(e.startsWith(QStringLiteral("Erro Interno: 0\r\nErro HTTP: %1\r\nURL: %2\r\n")
                                         .arg(k.resposta.status)
                                         .arg(sim->url(path))))
                << e.toStdString();
            EXPECT_TRUE(e.endsWith(QStringLiteral("\r\n") + k.esperado)) << e.toStdString();
        } else
            EXPECT_EQ(e, k.esperado);
    }
}

// Latin-1 bytes under a UTF-8 label (the header's or the document's) are refused naming why, never read with
// replacement marks where the city wrote letters.
TEST_F(TransporteNFSe, LatinBytesLabelledUtf8AreRefused) {
    // 0xE7 opens a three-byte sequence in UTF-8 and must be followed by a continuation byte
    // between 0x80 and 0xBF. 0xE3 is not one, so these bytes cannot be valid UTF-8.
    for (const std::string& corpo :
         {std::string("<r><x>A\xe7\xe3o</x></r>"),
          std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><r><x>A\xe7\xe3o</x></r>")}) {
        SCOPED_TRACE(corpo);
        NFSeResposta r = xml(corpo);
        r.contentType = "text/xml; charset=utf-8";
        // Both passes use the same path, so the earlier answer is dropped first and the second
        // body is the one served.
        sim->esquecerRespostas(QStringLiteral("/ws/latin"));
        sim->responder(QStringLiteral("/ws/latin"), r);
        ClienteTeste<TRUVeNFSeXWebserviceNoSoap> c(nfse.get(), TMetodo::tmRecepcionar,
                                                   sim->url(QStringLiteral("/ws/latin")), "POST");
        c.caminho = {QStringLiteral("x")};
        const QString e = erroDe([&] { c.Recepcionar(QString(), QStringLiteral("<m/>")); });
        EXPECT_TRUE(e.contains(QStringLiteral("não são UTF-8"))) << e.toStdString();
    }
}

// An answer longer than the XML reader takes is refused while it arrives: the call fails naming the bound
// and keeps nothing of it.
TEST_F(TransporteNFSe, AnAnswerBeyondTheXmlBoundIsRefusedWhileItArrives) {
    const qint64 limite = talvex::dfe::TamanhoMaximoXml();
    // The tags add 7 bytes to the limit's worth of letters, so the answer is just over the bound
    // and not far beyond it.
    sim->responder(QStringLiteral("/ws/grande"), xml("<r>" + std::string(size_t(limite), 'a') + "</r>"));
    ClienteTeste<TRUVeNFSeXWebserviceSoap11> c(nfse.get(), TMetodo::tmRecepcionar,
                                               sim->url(QStringLiteral("/ws/grande")), "POST");
    c.caminho = {QStringLiteral("RecepcionarResponse")};
    const QString e = erroDe([&] { c.Recepcionar(QString(), QStringLiteral("<m/>")); });
    EXPECT_TRUE(e.contains(QStringLiteral("passou do limite de %1 bytes").arg(limite))) << e.toStdString();
    // Both the text and the raw bytes must be empty, so that a caller cannot take a truncated
    // answer for a complete one.
    EXPECT_TRUE(c.Retorno().isEmpty());
    EXPECT_TRUE(c.RetornoBytes().isEmpty());
}

TEST_F(TransporteNFSe, AnswerPathsAndCharsets) {
    // outer decides what the found element gives: true keeps its own tags, false returns only what
    // is inside them.
    struct Caso {
        const char* nome;
        std::string corpo, contentType;
        QStringList caminho;
        bool outer;
        QString esperado;
    };
    // 0xE7 and 0xE3 are ç and ã in Windows-1252. The letter o after \xe3 ends the escape; a
    // hexadecimal digit in its place would be read as part of it.
    const std::string cp1252 =
        std::string("<?xml version=\"1.0\" encoding=\"windows-1252\"?><r><x>A\xe7\xe3o</x></r>");
    // Text without angle brackets and answers without a path come back whole, and so does a
    // document in which the path is not found. A root named a also returns everything, although x
    // exists inside it. For the encoding, the document's own declaration wins over the header, and
    // a byte-order mark must not reach the result.
    const std::vector<Caso> casos = {
        {"no angle brackets", "OK", "text/plain", {"x"}, true, "OK"},
        {"no path: cleaned, unparsed", "<r><x>1</x></r>", "text/xml", {}, true, "<r><x>1</x></r>"},
        {"missing path gives the root",
         "<r><y>1</y></r>",
         "text/xml",
         {"outputXML", "EnviarLoteRpsResposta"},
         true,
         "<r><y>1</y></r>"},
        {"root named a", "<a><x>1</x></a>", "text/xml", {"x"}, true, "<a><x>1</x></a>"},
        {"content only", "<r><x><y>1</y></x></r>", "text/xml", {"x"}, false, "<y>1</y>"},
        {"Windows-1252 answer", cp1252, "text/xml", {"x"}, true, "<x>Ação</x>"},
        {"UTF-8 answer", "<r><x>Ação</x></r>", "text/xml; charset=utf-8", {"x"}, false, "Ação"},
        {"a byte-order mark before it",
         "\xef\xbb\xbf<r><x>Ação</x></r>",
         "text/xml; charset=utf-8",
         {"x"},
         false,
         "Ação"},
        // A header that says UTF-8 over a document that declares its own Latin-1: the document's word.
        {"Latin-1 declared under a UTF-8 header",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r><x>A\xe7\xe3o</x></r>",
         "text/xml; charset=utf-8",
         {"x"},
         false,
         "Ação"},
    };
    int n = 0;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        const QString path = QStringLiteral("/ws/p%1").arg(++n);
        NFSeResposta r = xml(k.corpo);
        r.contentType = k.contentType;
        sim->responder(path, r);
        ClienteTeste<TRUVeNFSeXWebserviceNoSoap> c(nfse.get(), TMetodo::tmRecepcionar, sim->url(path),
                                                   "POST");
        c.caminho = k.caminho;
        c.SetUseOuterXml(k.outer);
        EXPECT_EQ(c.Recepcionar(QString(), QStringLiteral("<m/>")), k.esperado);
    }
}

TEST_F(TransporteNFSe, ServerCertificateAndClientCertificate) {
    sim->responder(QStringLiteral("/ws/c"), xml("ok"));
    // The port without the client-certificate demand answers a client that sends none.
    provedor->geral.UseCertificateHTTP = false;
    // The second argument of url() chooses the port, and false selects the one that makes no
    // demand for a client certificate.
    ClienteTeste<TRUVeNFSeXWebserviceNoSoap> sem(nfse.get(), TMetodo::tmRecepcionar, sim->url("/ws/c", false),
                                                 "POST");
    EXPECT_EQ(sem.Recepcionar(QString(), QStringLiteral("<m/>")), "ok");
    EXPECT_TRUE(sim->requisicoes().back().clientSubject.empty());
    ClienteTeste<TRUVeNFSeXWebserviceNoSoap> exigido(nfse.get(), TMetodo::tmRecepcionar, sim->url("/ws/c"),
                                                     "POST");
    // UseCertificateHTTP is still false here while the default port requires a certificate, so the
    // call has to fail. "<sem erro>" is what erroDe returns when nothing was thrown.
    EXPECT_NE(erroDe([&] { exigido.Recepcionar(QString(), QStringLiteral("<m/>")); }), "<sem erro>");

    // A server whose chain leads to another authority is refused.
    provedor->geral.UseCertificateHTTP = true;
    // The client certificate is back on, so the replaced authority file is the one thing left that
    // can make the connection fail.
    nfse->SSL().ArquivoCA = pki->otherCaFile;
    const size_t antes = sim->requisicoes().size();
    ClienteTeste<TRUVeNFSeXWebserviceNoSoap> outro(nfse.get(), TMetodo::tmRecepcionar, sim->url("/ws/c"),
                                                   "POST");
    EXPECT_TRUE(
        erroDe([&] { outro.Recepcionar(QString(), QStringLiteral("<m/>")); }).startsWith("Erro Interno: "));
    // An unchanged count shows that the connection broke off before any request was handed over,
    // so no message reached a server that could not be verified.
    EXPECT_EQ(sim->requisicoes().size(), antes);
}

TEST_F(TransporteNFSe, ExpiredCertificateStopsBeforeSending) {
    const QByteArray vencido =
        talvex::test::makeSefazExpiredPkcs12(pkiDir->path(), QStringLiteral("s3nh4-teste"));
    ASSERT_FALSE(vencido.isEmpty());
    // The password set next must be the one given to the generator above. Otherwise the file would
    // fail to open, and the expiry check would not be what stops the call.
    nfse->Configuracoes().Certificados().SetDadosPFX(vencido);
    nfse->Configuracoes().Certificados().SetSenha(QByteArrayLiteral("s3nh4-teste"));
    ClienteTeste<TRUVeNFSeXWebserviceNoSoap> c(nfse.get(), TMetodo::tmRecepcionar, sim->url("/ws/v"), "POST");
    const QString e = erroDe([&] { c.Recepcionar(QString(), QStringLiteral("<m/>")); });
    EXPECT_TRUE(e.startsWith("Data de Validade do Certificado já expirou: ")) << e.toStdString();
    // The date depends on the generated certificate, so only the length is compared: 01/01/2000
    // stands for any date of ten characters.
    EXPECT_EQ(e.size(), QStringLiteral("Data de Validade do Certificado já expirou: 01/01/2000").size());
    EXPECT_TRUE(sim->requisicoes().empty());
}

TEST_F(TransporteNFSe, RetriesAreBoundedAndTratadoEndsTheExchange) {
    sim->responder(QStringLiteral("/ws/r"), xml("Indisponível", 503));
    // The limit counts attempts and not repeats: 3 means the first request plus two more, as the
    // count of three below confirms.
    nfse->Configuracoes().WebServices().SetTentativas(3);
    int chamadas = 0;
    nfse->OnTransmitError = [&](int http, int, const QString&, const QString&, const QString&, bool& retentar,
                                bool&) {
        ++chamadas;
        EXPECT_EQ(http, 503);
        // The handler asks for another attempt whenever it is called, so only the configured limit
        // can end the loop.
        retentar = true;
    };
    ClienteTeste<TRUVeNFSeXWebserviceNoSoap> c(nfse.get(), TMetodo::tmRecepcionar, sim->url("/ws/r"), "POST");
    EXPECT_TRUE(erroDe([&] { c.Recepcionar(QString(), QStringLiteral("<m/>")); }).contains("503"));
    EXPECT_EQ(sim->requisicoes().size(), 3u);

    // tratado ends the exchange without an exception. retentar is left alone, so this client adds
    // a single request to the earlier three, which makes four.
    nfse->OnTransmitError = [](int, int, const QString&, const QString&, const QString&, bool&,
                               bool& tratado) { tratado = true; };
    ClienteTeste<TRUVeNFSeXWebserviceNoSoap> t(nfse.get(), TMetodo::tmRecepcionar, sim->url("/ws/r"), "POST");
    EXPECT_EQ(erroDe([&] { t.Recepcionar(QString(), QStringLiteral("<m/>")); }), "<sem erro>");
    EXPECT_EQ(sim->requisicoes().size(), 4u);
}

TEST_F(TransporteNFSe, AuthorizationHeaderReachesTheCityMaskedElsewhere) {
    provedor->geral.UseAuthorizationHeader = true;
    sim->responder(QStringLiteral("/ws/a"), xml("<r>ok</r>"));
    ClienteTeste<TRUVeNFSeXWebserviceRest> c(nfse.get(), TMetodo::tmRecepcionar, sim->url("/ws/a"), "POST");
    // The key is also placed in the message, so the saved files would hold it if masking covered
    // the header alone.
    c.Recepcionar(QString(), QStringLiteral("<m>%1</m>").arg(kChave));
    EXPECT_EQ(sim->requisicoes().back().authorization, kChave);
    for (const QByteArray& f : arquivos())
        EXPECT_FALSE(f.contains(kChave));
}

TEST(ClienteNFSe, UnsupportedOperationAndBaseUrl) {
    // Built with no component behind it, so refusing an operation and working out the base URL
    // must both manage without one.
    TRUVeNFSeXWebserviceNoSoap c(nullptr, TMetodo::tmConsultarSeqRps, QString(), QStringLiteral("POST"));
    try {
        c.ConsultarSeqRps(QString(), QString());
        FAIL();
    } catch (const ERUVeDFeException& e) {
        EXPECT_EQ(e.Message(), "Serviço Consultar Sequencial RPS não implementado para este provedor.");
    }
    struct Caso {
        const char *url, *base;
    };
    for (const Caso& k : {Caso{"", ""}, Caso{"https://cidade.gov.br", "https://cidade.gov.br"},
                          Caso{"https://cidade.gov.br/ws/nfse?wsdl", "https://cidade.gov.br/"},
                          Caso{"cidade.gov.br/ws/x", "cidade.gov.br/"}}) {
        TRUVeNFSeXWebserviceSoap11 w(nullptr, TMetodo::tmRecepcionar, QString::fromLatin1(k.url), "POST");
        EXPECT_EQ(w.BaseURL(), QString::fromLatin1(k.base)) << k.url;
    }
}

TEST_F(TransporteNFSe, SlowAnswerHandlerTransportAndHandledCredentials) {
    NFSeResposta lenta = xml("<ok/>");
    // The answer takes 1500 ms against a limit of 300 ms, a margin wide enough for the timeout to
    // come first even on a slow machine.
    lenta.atrasoMs = 1500;
    sim->responder(QStringLiteral("/ws/lenta"), lenta);
    const auto prazo = nfse->SSL().TimeOut;
    nfse->SSL().TimeOut = 300;
    ClienteTeste<TRUVeNFSeXWebserviceNoSoap> c(nfse.get(), TMetodo::tmRecepcionar, sim->url("/ws/lenta"),
                                               "POST");
    EXPECT_TRUE(erroDe([&] {
                    c.Recepcionar(QString(), QStringLiteral("<m/>"));
                }).startsWith(QStringLiteral("Erro Interno: %1\r\n").arg(TDFeSSLHttpClass::CodigoTimeOut)));
    // The requests below go to the simulation while it may still be holding the slow answer back.
    nfse->SSL().TimeOut = prazo;

    // The program's own transport: a failure it reports is the frame's error, its answer is read as any
    // other.
    nfse->OnTransmit = [](const QString&, const QString&, const QString&, const QString&, QString& resposta,
                          int& http, int& interno) {
        resposta = QStringLiteral("<r><x>feito</x></r>");
        http = 200;
        interno = 0;
    };
    // No answer is registered for /ws/x, so the text can come only from the handler. It still goes
    // through the path extraction, which cuts out x.
    ClienteTeste<TRUVeNFSeXWebserviceNoSoap> proprio(nfse.get(), TMetodo::tmRecepcionar, sim->url("/ws/x"),
                                                     "POST");
    proprio.caminho = {QStringLiteral("x")};
    EXPECT_EQ(proprio.Recepcionar(QString(), QStringLiteral("<m/>")), "<x>feito</x>");
    // Only interno is set, and a value other than zero is enough to mark the transmission as
    // failed.
    nfse->OnTransmit = [](const QString&, const QString&, const QString&, const QString&, QString&, int&,
                          int& interno) { interno = 5; };
    ClienteTeste<TRUVeNFSeXWebserviceNoSoap> falho(nfse.get(), TMetodo::tmRecepcionar, sim->url("/ws/x"),
                                                   "POST");
    EXPECT_EQ(erroDe([&] { falho.Recepcionar(QString(), QStringLiteral("<m/>")); }), "Erro ao Transmitir");
    // Removing the handler sends the calls below over the network again, where the simulation can
    // record them.
    nfse->OnTransmit = nullptr;

    // A missing login the log handler takes does not stop the request.
    nfse->Configuracoes().Geral().Emitente.WSUser.clear();
    ClienteTeste<TRUVeNFSeXWebserviceRest2> r2(nfse.get(), TMetodo::tmRecepcionar, sim->url("/ws/r2"),
                                               "POST");
    // No log handler is set yet, so the missing login ends the call with an exception.
    EXPECT_EQ(erroDe([&] { r2.Recepcionar(QString(), QStringLiteral("<m/>")); }).left(12), "O provedor  ");
    // Marking the message as handled lets the same client carry on with an empty login in place of
    // the exception.
    nfse->OnGerarLog = [](const QString&, bool& tratado) { tratado = true; };
    sim->responder(QStringLiteral("/ws/r2"), xml("ok"));
    EXPECT_EQ(r2.Recepcionar(QString(), QStringLiteral("<m/>")), "ok");
    const QJsonObject o =
        QJsonDocument::fromJson(QByteArray::fromStdString(sim->requisicoes().back().body)).object();
    EXPECT_EQ(o.value("usuario").toString(), QString());
}

TEST_F(TransporteNFSe, JsonAndTextFilesInTheirCodePage) {
    // These formats choose the extension and the code page of the saved files: JSON for what is
    // sent, plain text for the answer.
    provedor->geral.FormatoArqEnvio = TFormatoArq::tfaJson;
    provedor->geral.FormatoArqEnvioSoap = TFormatoArq::tfaJson;
    provedor->geral.FormatoArqRetorno = TFormatoArq::tfaTxt;
    nfse->Configuracoes().WebServices().Salvar = false;
    sim->responder(QStringLiteral("/ws/t"), xml("<?xml version=\"1.0\"?><r>Ação</r>"));
    ClienteTeste<TRUVeNFSeXWebserviceRest> c(nfse.get(), TMetodo::tmConsultarParam, sim->url("/ws/t"),
                                             "POST");
    c.SetPrefixo(QStringLiteral("9"));
    // The password is a JSON value here and not an XML element, so masking has to recognise this
    // form too.
    c.Recepcionar(QString(), QStringLiteral("{\"senha\": \"%1\", \"texto\": \"Ação\"}").arg(kSenha));
    const auto files = arquivos();
    ASSERT_EQ(files.keys(), QStringList({"9-con-param.json", "9-param.txt"}));
    // The answer arrives as UTF-8 and is saved in Windows-1252, with ç and ã taking one byte each
    // instead of two. The XML declaration is dropped on the way.
    EXPECT_EQ(files.value("9-param.txt"), QByteArray("<r>A\xe7\xe3o</r>"));
    EXPECT_TRUE(files.value("9-con-param.json").contains("A\xe7\xe3o"));
    EXPECT_FALSE(files.value("9-con-param.json").contains(kSenha));
}
