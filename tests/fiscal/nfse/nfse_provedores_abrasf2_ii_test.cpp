// Futurize, GestaoISS and GovDigital against the simulated city of each fixture folder, and the answers of
// all four providers: a note, its messages, a note of another RPS, hand-made bad answers, the query by RPS,
// the cancellation; and the cases peculiar to each writer, reader and message.

#include "provedor_abrasf2_ii_fixture.h"

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;

// Each provider's city answers inside "outputXML": a note is stored, the city's messages come as they were
// (an "L000" one as an alert), a note of another RPS is not taken for this one, a cut answer or an HTML
// page is a clear error with nothing stored; the query by RPS and the cancellation are read.
TEST_F(MunicipaisAbrasf2II, EveryProviderReadsItsCitysAnswers) {
    // A single note, 901, issued for the RPS that nota(15) puts in the list. Every good answer
    // below is built from it, and the stored text is later recognised by its
    // "<Numero>901</Numero>".
    const QString lista =
        QStringLiteral("<ListaNfse>") + compNfse("901", rps15()) + QStringLiteral("</ListaNfse>");
    // The first message holds "&amp;" because it is a fragment of XML. Once read, the description
    // must show a plain "&", which is what the case further down looks for. The "L000" message
    // travels in the same list, so the reader has to sort the two by code.
    const QString erros = QStringLiteral("<ListaMensagemRetorno>") +
                          mensagem(QStringLiteral("E10"), QString::fromUtf8("RPS já informado &amp; aceito"),
                                   QStringLiteral("Use outro número")) +
                          mensagem(QStringLiteral("L000"), QStringLiteral("Processado com ressalvas")) +
                          QStringLiteral("</ListaMensagemRetorno>");
    // A well-formed note whose RPS is number 99, series A. Only RPS 15 is in the list when it
    // arrives, so there is nothing it may be attached to.
    const QString outra =
        QStringLiteral("<ListaNfse>") +
        compNfse("950", {QStringLiteral("99"), QStringLiteral("A"), QStringLiteral("2024-03-05")}) +
        QStringLiteral("</ListaNfse>");
    // The whole sequence of issue, query and cancellation runs again for each class, with the
    // provider chosen anew at the top.
    for (const char* classe : kClasses) {
        SCOPED_TRACE(classe);
        provedor(QString::fromLatin1(classe));
        // Wraps a content in the issuing answer's element and then in the envelope. The envelope
        // spells the operation "GerarNfse", while the simulator files the answer under
        // "GerarNFSe"; the two spellings are separate keys and must be kept as they are.
        const auto gerar = [](const QString& c) {
            return outputXML(QStringLiteral("GerarNfse"), resposta(QStringLiteral("GerarNfseResposta"), c));
        };
        const std::string boa = gerar(lista);
        struct Caso {
            const char* nome;
            std::string corpo;
            int status;
            QStringList erros;
            // Whether note 901 must end up in the XML kept by the note of RPS 15.
            bool armazenada;
            // Text expected in the first error's description; null where the codes alone are
            // checked.
            const char* texto = nullptr;
        };
        // The city's refusal gives two codes, its own E10 and then X202, and "L000" must be in
        // neither place. The note of another RPS gives no error at all, only nothing stored.
        // Dropping the last 60 bytes of the good answer leaves its XML unclosed, and the HTML page
        // has a "<br>" that is not closed either, so both end in X999, with status 200 as with
        // 502.
        const std::vector<Caso> casos = {
            {"a note", boa, 200, {}, true},
            {"the city's messages", gerar(erros), 200, {"E10", "X202"}, false, "RPS já informado & aceito"},
            {"a note of another RPS", gerar(outra), 200, {}, false},
            {"a cut answer", boa.substr(0, boa.size() - 60), 200, {"X999"}, false, "não pôde ser lida"},
            {"an HTML page", "<html><body><h1>502 Bad Gateway</h1><br></body></html>", 502, {"X999"}, false},
        };
        for (const Caso& k : casos) {
            SCOPED_TRACE(k.nome);
            // The provider is kept from case to case, so the list is emptied first; otherwise a
            // note 901 stored by the first case could still be found by a later one. The answer
            // must then be set before the emission that consumes it.
            nfse->NotasFiscais().Clear();
            nota(15);
            responderCom(QStringLiteral("GerarNFSe"), k.corpo, k.status);
            TNFSeEmiteResponse& g = emitir(TmodoEnvio::meUnitario);
            aceita(QStringLiteral("GerarNFSe"));
            EXPECT_EQ(codigos(g.Erros()), k.erros) << textos(g.Erros());
            // The count is tested before the first error is indexed. If the error is missing, the
            // comparison of codes just above has already failed and says so.
            if (k.texto && g.Erros().Count() > 0)
                EXPECT_TRUE(contem(g.Erros()[0]->Descricao, k.texto)) << textos(g.Erros());
            TNotaFiscal* n15 = nfse->NotasFiscais().FindByRps(QStringLiteral("15"));
            // A fatal check, since the next line uses the pointer. It leaves the whole test,
            // including the remaining cases and providers.
            ASSERT_NE(n15, nullptr);
            // Compared for equality, so it works in both directions: with the good answer the 901
            // must be there, and with the other four it must not, though the note itself stays in
            // the list.
            EXPECT_EQ(n15->XmlNfse().contains(QStringLiteral("<Numero>901</Numero>")), k.armazenada);
            // QLatin1String compares the characters; a plain == between two const char* would
            // compare addresses.
            if (QLatin1String(k.nome) == QLatin1String("the city's messages")) {
                ASSERT_EQ(g.Alertas().Count(), 1);
                EXPECT_EQ(g.Alertas()[0]->Codigo, "L000");
            }
        }

        // Here the note comes directly inside the answer, without the "ListaNfse" that surrounds
        // it when issuing, so the reader has to find it in both layouts.
        responderCom(
            QStringLiteral("ConsultarNFSePorRps"),
            outputXML(QStringLiteral("ConsultarNfsePorRps"),
                      resposta(QStringLiteral("ConsultarNfseRpsResposta"), compNfse("901", rps15()))));
        // Number, series and type of the RPS, in that order. The list still holds note 15 from the
        // last case above, whose answer stored nothing, so the 901 checked below can only come
        // from this query.
        nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
        aceita(QStringLiteral("ConsultarNFSePorRps"));
        EXPECT_EQ(nfse->WebService().ConsultaNFSeporRps().NumeroNota, "901")
            << textos(nfse->WebService().ConsultaNFSeporRps().Erros());

        // The answer repeats the request inside "Confirmacao" and adds the city's date and time.
        // From this confirmation, without any message list, the situation must come out as
        // "Cancelado".
        responderCom(QStringLiteral("Cancelar"),
                     outputXML(QStringLiteral("CancelarNfse"),
                               resposta(QStringLiteral("CancelarNfseResposta"),
                                        QStringLiteral(
                                            "<RetCancelamento><NfseCancelamento versao=\"2.02\"><Confirmacao>"
                                            "<Pedido><InfPedidoCancelamento Id=\"C901\"><IdentificacaoNfse>"
                                            "<Numero>901</Numero></IdentificacaoNfse><CodigoCancelamento>1"
                                            "</CodigoCancelamento></InfPedidoCancelamento></Pedido><DataHora>"
                                            "2024-03-06T09:00:00-03:00</DataHora></Confirmacao>"
                                            "</NfseCancelamento></RetCancelamento>"))));
        TInfCancelamento canc;
        canc.NumeroNFSe = QStringLiteral("901");
        canc.CodCancelamento = QStringLiteral("1");
        // The motive has accented letters on purpose: it goes through fromUtf8 here and must still
        // be intact in the message whose signature and schema are checked below.
        canc.MotCancelamento = QString::fromUtf8("Erro na emissão");
        canc.CodMunicipio = 3550308;
        nfse->CancelarNFSe(canc);
        aceita(QStringLiteral("Cancelar"));
        TNFSeCancelaNFSeResponse& c = nfse->WebService().CancelaNFSe();
        EXPECT_EQ(c.RetCancelamento().Situacao, "Cancelado") << textos(c.Erros());
        // The check now turns from the answer to the request that was sent. xmlsec gives back a
        // text of complaints, so an empty string means that the signature holds and that the
        // message fits the schema named.
        EXPECT_EQ(xmlsec(aceita(QStringLiteral("Cancelar")).dados,
                         kGiss + QStringLiteral("cancelar-nfse-envio-v2_04.xsd")),
                  QString());
    }
}

// GovDigital's cancellation: the motive required (X110, nothing sent), named "XMotivo"; 2.00 gives the code
// as "CMotivo" alone, 2.01 as "CodigoCancelamento" and "CMotivo"; each request signed.
TEST_F(MunicipaisAbrasf2II, GovDigitalCancellation) {
    struct Caso {
        const char* classe;
        const char* motivo;
        QStringList erros;
        // The piece of the request expected, or null when the cancellation must stop before
        // sending. The loop chooses its branch by this field.
        const char* trecho;
        bool comCodigoCancelamento;
    };
    // Each piece runs from the end of "IdentificacaoNfse" to the end of "InfPedidoCancelamento",
    // so it fixes the order of the elements and leaves no room for another between them. The
    // motives also test the text itself: "&" must be escaped as "&amp;", and " Erro " must lose
    // its outer blanks.
    const std::vector<Caso> casos = {
        {"TRUVeNFSeProviderGovDigital200", "", {"X110"}, nullptr, false},
        {"TRUVeNFSeProviderGovDigital201", "", {"X110"}, nullptr, false},
        {"TRUVeNFSeProviderGovDigital200",
         "Erro & cia",
         {},
         "</IdentificacaoNfse><CMotivo>2</CMotivo><XMotivo>Erro &amp; cia</XMotivo></InfPedidoCancelamento>",
         false},
        {"TRUVeNFSeProviderGovDigital201",
         " Erro ",
         {},
         "</IdentificacaoNfse><CodigoCancelamento>2</CodigoCancelamento><CMotivo>2</CMotivo><XMotivo>Erro</"
         "XMotivo></InfPedidoCancelamento>",
         true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.classe) + " [" + k.motivo + "]");
        provedor(QString::fromLatin1(k.classe));
        // The simulator keeps the requests of the earlier cases too. With the count taken here,
        // the refused cases look only at what was added by their own call.
        const size_t antes = sim->requisicoes().size();
        TInfCancelamento canc;
        canc.NumeroNFSe = QStringLiteral("901");
        canc.CodCancelamento = QStringLiteral("2");
        canc.MotCancelamento = QString::fromLatin1(k.motivo);
        nfse->CancelarNFSe(canc);
        TNFSeCancelaNFSeResponse& r = nfse->WebService().CancelaNFSe();
        if (!k.trecho) {
            EXPECT_EQ(codigos(r.Erros()), k.erros);
            EXPECT_TRUE(contem(r.Erros()[0]->Descricao, "Motivo do Cancelamento não informado."));
            // Only the cancellation operation is forbidden; the loop does not demand that no
            // request of another kind was made.
            for (size_t i = antes; i < sim->requisicoes().size(); ++i)
                EXPECT_NE(sim->requisicoes()[i].operacao, QStringLiteral("Cancelar"));
            continue;
        }
        // No answer was prepared for these cases and the response is not examined: what matters is
        // the message that reached the city.
        const QString d = aceita(QStringLiteral("Cancelar")).dados;
        EXPECT_TRUE(d.contains(QString::fromUtf8(k.trecho))) << d.toStdString();
        // An equality, so 2.00 fails if it writes the element and 2.01 fails if it does not.
        EXPECT_EQ(d.contains(QStringLiteral("<CodigoCancelamento>")), k.comCodigoCancelamento);
        EXPECT_FALSE(d.contains(QStringLiteral("MotivoCancelamento")));
        // Without a schema as second argument; the layout is already covered by the piece compared
        // above.
        EXPECT_EQ(xmlsec(d), QString()) << d.toStdString();
    }
}

// GovDigital's RPS: the service's place and country, NBS, operation and classification at the end of
// Servico, the PIS/COFINS situation after the values, the rate as a fraction (unless the city says
// "NaoDividir100"), 2.01's event after IncentivoFiscal; a note without those groups is held to the
// GOVDIGITAL package.
TEST_F(MunicipaisAbrasf2II, GovDigitalWriterCases) {
    struct Caso {
        const char* nome;
        const char* classe;
        // Changes the ready-made note of RPS 15 just before it is written, so each case states
        // only what differs from it.
        std::function<void(TNFSe&)> preparar;
        QStringList tem, naoTem;
        // The city's parameters, as "name:value". With "NaoDividir100:1" a rate of 0.05 is written
        // as 5.0000; without it, 5 and 0.05 both give 0.0500, so a rate already stored as a
        // fraction is not divided again.
        const char* params = "";
    };
    const char* const v200 = "TRUVeNFSeProviderGovDigital200";
    const char* const v201 = "TRUVeNFSeProviderGovDigital201";
    // Fills a complete event with a street address but no state and no identifier. The cases that
    // need one of these call it first and then add to it.
    const auto evento = [](TNFSe& n) {
        TEvento& e = n.Servico.Evento;
        e.xNome = QStringLiteral("Feira");
        e.dtIni = QDateTime(QDate(2024, 3, 1), QTime(0, 0));
        e.dtFim = QDateTime(QDate(2024, 3, 3), QTime(0, 0));
        e.Endereco.Endereco = QStringLiteral("Rua E");
        e.Endereco.Numero = QStringLiteral("5");
        e.Endereco.Bairro = QStringLiteral("Centro");
        e.Endereco.CodigoMunicipio = QStringLiteral("3550308");
        e.Endereco.CodigoPais = 1058;
        e.Endereco.CEP = QStringLiteral("01001000");
    };
    // Most expected pieces include a closing tag such as "</Servico>" or "</Valores>", which
    // proves the position of the elements and not just their presence. The searches are sensitive
    // to case, so "<CodigoNBS>" can be required while "<CodigoNbs>" is forbidden in the same note.
    const std::vector<Caso> casos = {
        {"a service abroad",
         v200,
         [](TNFSe& n) {
             n.Servico.CodigoPais = 2496;
             // The classification is given here without INDOP, and "CClassTribReg" must stay out.
             // The next case gives both and expects both.
             n.Servico.cClassTrib = QStringLiteral("000001");
         },
         {"<PaisPrestacao>2496</PaisPrestacao></Servico>"},
         {"<MunicipioPrestacao>", "<CClassTribReg>"}},
        {"a service in Brazil",
         v200,
         [](TNFSe& n) {
             // With country 1058 the city is written before the country; with 2496, above, the
             // country stands without a city.
             n.Servico.CodigoPais = 1058;
             n.Servico.CodigoMunicipioLocalPrestacao = 3550308;
             n.Servico.CodigoNBS = QStringLiteral("115012000");
             n.Servico.INDOP = QStringLiteral("100301");
             n.Servico.cClassTrib = QStringLiteral("000001");
         },
         {"<MunicipioPrestacao>3550308</MunicipioPrestacao><PaisPrestacao>1058</"
          "PaisPrestacao><CodigoNBS>115012000"
          "</CodigoNBS><CIndOp>100301</CIndOp><CClassTribReg>000001</CClassTribReg></Servico>"},
         {"<CodigoNbs>"}},
        {"no PIS nor COFINS",
         v200,
         [](TNFSe& n) { n.Servico.Valores.CSTPis = RUVeNFSeXConversao::TCSTPis::cstPis01; },
         {},
         {"<CST>", "<TpRetPisCofins>"}},
        {"cstPis08",
         v200,
         [](TNFSe& n) {
             n.Servico.Valores.CSTPis = RUVeNFSeXConversao::TCSTPis::cstPis08;
             // One value is enough for "CST" to appear; the case before, with a situation but
             // neither value, writes none. Situation 08 still goes without "TpRetPisCofins".
             n.Servico.Valores.ValorPis = 1;
         },
         {"<CST>08</CST></Valores>"},
         {"<TpRetPisCofins>"}},
        {"cstPis01",
         v200,
         [](TNFSe& n) {
             n.Servico.Valores.CSTPis = RUVeNFSeXConversao::TCSTPis::cstPis01;
             // Only COFINS has a value here, which shows that it brings the group out as PIS does.
             // With situation 01 "TpRetPisCofins" follows the "CST".
             n.Servico.Valores.ValorCofins = 3;
         },
         {"<CST>01</CST><TpRetPisCofins>"},
         {}},
        {"a rate of 5",
         v200,
         [](TNFSe& n) { n.Servico.Valores.Aliquota = 5; },
         {"<Aliquota>0.0500</Aliquota>"},
         {}},
        {"a rate of 0.05",
         v200,
         [](TNFSe& n) { n.Servico.Valores.Aliquota = 0.05; },
         {"<Aliquota>0.0500</Aliquota>"},
         {}},
        {"NaoDividir100",
         v200,
         [](TNFSe& n) { n.Servico.Valores.Aliquota = 0.05; },
         {"<Aliquota>5.0000</Aliquota>"},
         {},
         "NaoDividir100:1"},
        {"2.00 writes no event", v200, evento, {}, {"<AtvEvento>"}},
        {"2.01 event with its address",
         v201,
         evento,
         {"<IncentivoFiscal>2</IncentivoFiscal><AtvEvento><Nome>Feira</Nome><DataInicio>2024-03-01</"
          "DataInicio>"
          "<DataFim>2024-03-03</DataFim><Endereco><Endereco>Rua E</Endereco><Numero>5</Numero><Bairro>Centro"
          "</Bairro><CodigoMunicipio>3550308</CodigoMunicipio><Uf></Uf><CodigoPais>1058</"
          "CodigoPais><Cep>01001000"
          "</Cep></Endereco></AtvEvento>"},
         {"<EndExt>"}},
        {"2.01 event abroad",
         v201,
         [&](TNFSe& n) {
             evento(n);
             // The country remains 1058, as evento left it, so what changes from the case before
             // is the state and the city name. The postcode then moves from "Cep" to
             // "CodigoEndPost", and the state is written twice, in "Uf" and in
             // "EstProvRegExterior".
             n.Servico.Evento.Endereco.UF = QStringLiteral("NY");
             n.Servico.Evento.Endereco.xMunicipio = QStringLiteral("New York");
         },
         {"<Uf>NY</Uf><CodigoPais>1058</CodigoPais><EndExt><CodigoEndPost>01001000</"
          "CodigoEndPost><CidadeExterior>"
          "New "
          "York</CidadeExterior><EstProvRegExterior>NY</EstProvRegExterior></EndExt></Endereco></AtvEvento>"},
         {"<Cep>01001000</Cep></Endereco></AtvEvento>"}},
        {"2.01 event by its identifier",
         v201,
         [&](TNFSe& n) {
             evento(n);
             // The address is still filled in, yet the identifier takes its place in the message:
             // one or the other is written.
             n.Servico.Evento.idAtvEvt = QStringLiteral("EV1");
         },
         {"<DataFim>2024-03-03</DataFim><IdAtvEv>EV1</IdAtvEv></AtvEvento>"},
         {"<Endereco><Endereco>Rua E"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TRUVeNFSeXProvider& p = provedor(QString::fromLatin1(k.classe));
        // Set in every case, even to an empty string, so that "NaoDividir100" cannot pass from one
        // case to another. It must come before the RPS is written, which is when the rate is
        // converted.
        p.GetConfigGeral().Params().SetAsString(QString::fromLatin1(k.params));
        nfse->NotasFiscais().Clear();
        TNFSe& n = nota(15)->NFSe();
        k.preparar(n);
        // Writes the RPS alone, without sending it, so these cases see exactly what the writer
        // produced.
        const QString xml = rps(p, n);
        for (const QString& t : k.tem)
            EXPECT_TRUE(xml.contains(t)) << t.toStdString() << "\n" << xml.toStdString();
        for (const QString& t : k.naoTem)
            EXPECT_FALSE(xml.contains(t)) << t.toStdString() << "\n" << xml.toStdString();
    }

    // Without the added groups, the message is the GOVDIGITAL package's.
    provedor(QString::fromLatin1(v201));
    // The last case left a note with an event, which belongs to the added groups. A fresh note 15
    // without them is sent, and the message is taken as the city received it.
    nfse->NotasFiscais().Clear();
    nota(15);
    emitir(TmodoEnvio::meUnitario);
    const QString d = aceita(QStringLiteral("GerarNFSe")).dados;
    // The validator returns its complaints as text, so an empty string means the message fits the
    // schema.
    EXPECT_EQ(talvex::test::SefazSimulador::validar(
                  talvex::test::schemaPath(QStringLiteral("nfse/GOVDIGITAL/nfse.xsd")), d)
                  .toStdString(),
              "")
        << d.toStdString();
}

// GestaoISS: the rate always written for a Simples Nacional issuer (and not kept for the next note), the
// IBS/CBS group closing the declaration for a property code alone, item codes as digits, the description
// and city at their second place; an answer with blanks and line breaks between tags read.
TEST_F(MunicipaisAbrasf2II, GestaoISSCases) {
    // Obtained once for the whole test and not renewed in the loop, so anything the writer kept
    // from one note would show in the next.
    TRUVeNFSeXProvider& p = provedor(QStringLiteral("TRUVeNFSeProviderGestaoISS202"));
    struct Caso {
        const char* nome;
        std::function<void(TNFSe&)> preparar;
        QStringList tem, naoTem;
        const char* fim = nullptr; // how the declaration ends
    };
    // The order of the first two cases matters. The Simples Nacional issuer makes the writer put
    // out a rate of 0.0000; the next note, also with rate 0 but without that option, must omit the
    // element, which would fail if the first note's choice were remembered.
    const std::vector<Caso> casos = {
        {"a Simples issuer with rate 0",
         [](TNFSe& n) {
             n.OptanteSimplesNacional = TnfseSimNao::snSim;
             n.Servico.Valores.Aliquota = 0;
         },
         {"<Aliquota>0.0000</Aliquota>"},
         {}},
        {"then another issuer with rate 0",
         [](TNFSe& n) { n.Servico.Valores.Aliquota = 0; },
         {},
         {"<Aliquota>"}},
        {"no tax-reform data", [](TNFSe&) {}, {}, {"<IBSCBS>"}},
        {"only the property code",
         [](TNFSe& n) { n.IBSCBS.imovel.cCIB = QStringLiteral("CIB123"); },
         {"<cCIB>CIB123</cCIB>"},
         {},
         "</IBSCBS></InfDeclaracaoPrestacaoServico></Rps>"},
        {"01.07 as digits",
         [](TNFSe& n) { n.Servico.ItemListaServico = QStringLiteral("01.07"); },
         {"<ItemListaServico>0107</ItemListaServico>"},
         {}},
        {"description and city at their second place",
         [](TNFSe& n) { n.Servico.CodigoNBS = QStringLiteral("115012000"); },
         {"<CodigoNbs>115012000</CodigoNbs><Discriminacao>Conserto de "
          "motor</Discriminacao><CodigoMunicipio>"},
         {}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        nfse->NotasFiscais().Clear();
        TNFSe& n = nota(15)->NFSe();
        k.preparar(n);
        const QString xml = rps(p, n);
        for (const QString& t : k.tem)
            EXPECT_TRUE(xml.contains(t)) << t.toStdString() << "\n" << xml.toStdString();
        for (const QString& t : k.naoTem)
            EXPECT_FALSE(xml.contains(t)) << t.toStdString() << "\n" << xml.toStdString();
        // Blanks at the end are removed before the comparison, and a failure prints only the last
        // 300 characters, where the difference lies.
        if (k.fim)
            EXPECT_TRUE(xml.trimmed().endsWith(QString::fromLatin1(k.fim))) << xml.right(300).toStdString();
    }

    // A note with IBS/CBS data is not refused here for the group the 2.02 package lacks: the city judges it
    // (this one holds the package and refuses it).
    nfse->NotasFiscais().Clear();
    nota(16)->NFSe().IBSCBS.imovel.cCIB = QStringLiteral("CIB123");
    TNFSeEmiteResponse& comIbsCbs = emitir(TmodoEnvio::meUnitario);
    // The X999 comes from the simulated city's refusal. The body is then searched directly,
    // because the property code found there proves that the note did leave and was not stopped
    // beforehand.
    EXPECT_EQ(codigos(comIbsCbs.Erros()), QStringList{QStringLiteral("X999")}) << textos(comIbsCbs.Erros());
    EXPECT_TRUE(sim->requisicoes().back().body.find("CIB123") != std::string::npos);

    // The city's answer, laid out with blanks and line breaks, is read.
    nfse->NotasFiscais().Clear();
    nota(15);
    QString arejada =
        QStringLiteral("<ListaNfse>\r\n  ") + compNfse("901", rps15()) + QStringLiteral("\n</ListaNfse>");
    // Only places where one tag directly follows another are opened up. An element with text, such
    // as "<Numero>901</Numero>", stays whole, so the values to be read do not change.
    arejada.replace(QStringLiteral("><"), QStringLiteral(">\n    <"));
    responderCom(
        QStringLiteral("GerarNFSe"),
        outputXML(QStringLiteral("GerarNfse"), resposta(QStringLiteral("GerarNfseResposta"), arejada)));
    TNFSeEmiteResponse& g = emitir(TmodoEnvio::meUnitario);
    aceita(QStringLiteral("GerarNFSe"));
    EXPECT_EQ(g.Erros().Count(), 0) << textos(g.Erros());
    // No error is not enough: the number must have reached the note of RPS 15, despite the blank
    // text nodes between the elements.
    EXPECT_EQ(nfse->NotasFiscais().FindByRps(QStringLiteral("15"))->NFSe().Numero, "901");
}

// Futurize: one RPS at a time unless asked; the synchronous batch as an ordinary batch, answered as one;
// its own Servico (the national code and NBS at the end, the country as stored, the city's line break);
// "cTribNac" and "cNBS" read back, the capitalised spelling too, an absent code staying empty.
TEST_F(MunicipaisAbrasf2II, FuturizeCases) {
    TRUVeNFSeXProvider& p = provedor(QStringLiteral("TRUVeNFSeProviderFuturize202"));
    // Read before any emission, so this is the mode the provider itself sets.
    EXPECT_EQ(p.GetConfigGeral().ModoEnvio, TmodoEnvio::meUnitario);
    nota(15);
    // This answer has a batch number, a date and a protocol but no note, as an ordinary batch is
    // answered. The protocol must still be taken from it although the synchronous mode was asked
    // for.
    responderCom(
        QStringLiteral("RecepcionarSincrono"),
        outputXML(QStringLiteral("RecepcionarLoteRpsSincrono"),
                  resposta(QStringLiteral("EnviarLoteRpsResposta"),
                           QStringLiteral("<NumeroLote>12</NumeroLote><DataRecebimento>2024-03-05T10:00:00"
                                          "-03:00</DataRecebimento><Protocolo>P-77</Protocolo>"))));
    TNFSeEmiteResponse& s = emitir(TmodoEnvio::meLoteSincrono);
    // The blank after the name is part of the check: it excludes a longer element name with the
    // same beginning and requires an attribute to follow.
    EXPECT_TRUE(aceita(QStringLiteral("RecepcionarSincrono"))
                    .dados.startsWith(QStringLiteral("<EnviarLoteRpsEnvio ")));
    EXPECT_EQ(s.Protocolo, "P-77") << textos(s.Erros());

    // Two settings work together: "|" is the mark used in the note's text, and " / " is what this
    // city gets in its place, so "Motor|Freios" becomes "Motor / Freios". Both stay in force for
    // all the cases below.
    nfse->Configuracoes().WebServices().QuebradeLinha = QStringLiteral("|");
    p.GetConfigGeral().QuebradeLinha = QStringLiteral(" / ");
    struct Caso {
        const char* nome;
        std::function<void(TNFSe&)> preparar;
        QStringList tem, naoTem;
    };
    const std::vector<Caso> casos = {
        {"no country",
         [](TNFSe&) {},
         {"</NumeroProcesso><cTribNac>", "<cTribNac>140101</cTribNac><cNBS>115012000</cNBS></Servico>"},
         {"<CodigoPais>", "<ItemListaServico>", "<CodigoNbs>"}},
        {"Brazil as stored",
         [](TNFSe& n) { n.Servico.CodigoPais = 1058; },
         {"<CodigoPais>1058</CodigoPais>"},
         {}},
        {"the city's line break",
         [](TNFSe& n) { n.Servico.Discriminacao = QStringLiteral("Motor|Freios"); },
         {"<Discriminacao>Motor / Freios</Discriminacao>"},
         {}},
        {"without the national and NBS codes both still written, empty; the CNAE only with a value",
         [](TNFSe& n) {
             // "cTribNac" takes its value from ItemListaServico, so clearing that field empties
             // the element without removing it. "cNBS" behaves the same way, whereas "CodigoCnae"
             // disappears.
             n.Servico.ItemListaServico.clear();
             n.Servico.CodigoNBS.clear();
             n.Servico.CodigoCnae.clear();
         },
         {"</NumeroProcesso><cTribNac></cTribNac><cNBS></cNBS></Servico>"},
         {"<CodigoCnae>"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        nfse->NotasFiscais().Clear();
        TNFSe& n = nota(15)->NFSe();
        // Given to every case because "</NumeroProcesso>" is the landmark for what comes next in
        // Servico: the expected pieces begin there to show that nothing stands between it and
        // "cTribNac".
        n.Servico.NumeroProcesso = QStringLiteral("P1");
        k.preparar(n);
        const QString xml = rps(p, n);
        for (const QString& t : k.tem)
            EXPECT_TRUE(xml.contains(t)) << t.toStdString() << "\n" << xml.toStdString();
        for (const QString& t : k.naoTem)
            EXPECT_FALSE(xml.contains(t)) << t.toStdString() << "\n" << xml.toStdString();
    }

    // Read back from an issued note, by either spelling; without one the code stays empty.
    const QString servico = QStringLiteral("<ExigibilidadeISS>1</ExigibilidadeISS></Servico>");
    // Each pair holds the codes to insert and whether they must be found. The empty one checks
    // that nothing is made up when the note has no code.
    for (auto [codigo, esperado] :
         {std::pair{"<cTribNac>140101</cTribNac><cNBS>115012000</cNBS>", true},
          std::pair{"<CTribNac>140101</CTribNac><cNBS>115012000</cNBS>", true}, std::pair{"", false}}) {
        SCOPED_TRACE(codigo);
        QString comp = compNfse("901", rps15());
        // The ordinary item is taken out first, because it would fill the same ItemListaServico
        // that "cTribNac" is read into and hide a code that was not read.
        comp.replace(QStringLiteral("<ItemListaServico>14.01</ItemListaServico>"), QString());
        // The codes go in just before "</Servico>", where the writer puts them. The replacement
        // depends on the fixture's exact text; if that changed, nothing would be inserted and the
        // first two pairs would fail.
        comp.replace(servico, QStringLiteral("<ExigibilidadeISS>1</ExigibilidadeISS>") +
                                  QString::fromLatin1(codigo) + QStringLiteral("</Servico>"));
        // A new note each time, so no code remains from the pair before.
        TNotaFiscal* lida = nfse->NotasFiscais().New();
        lida->LerXML(comp);
        // Only presence is compared for the item, while the NBS code must match exactly.
        EXPECT_EQ(lida->NFSe().Servico.ItemListaServico.isEmpty(), !esperado)
            << lida->NFSe().Servico.ItemListaServico.toStdString();
        EXPECT_EQ(lida->NFSe().Servico.CodigoNBS, esperado ? "115012000" : "");
    }
}

// The GovDigital cities of the shipped table carry no version: the manager names it, and a user's table
// that gives 2.01 finds the provider; a version without a class gives none.
TEST(GovDigitalCidades, AVersionFromTheUsersTableFindsTheProvider) {
    // The built-in table gives the city no provider: its sources name no version, and GovDigital has two.
    TRUVeNFSeX c;
    // Choosing the city already looks up its provider, so the exception comes from this call and
    // not from a later emission.
    EXPECT_THROW(c.Configuracoes().Geral().SetCodigoMunicipio(3149309), ERUVeNFSeException);
    // The reason is asked for directly, with a version that has no GovDigital class, and must name
    // both the provider and the version so that the user knows what is missing.
    const QString motivo =
        TRUVeNFSeXProviderManager::MotivoSemProvedor(TnfseProvedor::proGovDigital, TVersaoNFSe::ve100, false);
    EXPECT_TRUE(motivo.contains(QStringLiteral("proGovDigital na versão 1.00"))) << motivo.toStdString();

    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("RUVeNFSeXServicos.ini"));
    {
        // The inner block closes the file at its end, so the whole text is on disk before the
        // component reads it.
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The section is named by the city's code, and "Versao=2.01" is the piece that the
        // built-in table does not give.
        f.write("[3149309]\r\nNome=Pedro Leopoldo\r\nUF=MG\r\nProvedor=GovDigital\r\nVersao=2.01\r\n"
                "ProRecepcionar=https://ws.nfe-cidades.com.br/ws/pl\r\n");
    }
    TRUVeNFSeX u;
    // The table must be set before the city, because the city's data are looked up when its code
    // is set. In the opposite order this call would throw as the one above does.
    u.Configuracoes().Arquivos().SetIniServicos(arquivo);
    u.Configuracoes().Geral().SetCodigoMunicipio(3149309);
    auto p = TRUVeNFSeXProviderManager::GetProvider(u);
    // Fatal, so the class is examined only when there is a provider.
    ASSERT_TRUE(p);
    EXPECT_TRUE(dynamic_cast<talvex::nfse::providers::TRUVeNFSeProviderGovDigital201*>(p.get()));

    // Changes the version alone, keeping the city and the provider name from the user's table. The
    // manager then returns an empty pointer instead of throwing or falling back on the 2.01 class.
    u.Configuracoes().Geral().SetVersao(TVersaoNFSe::ve202);
    EXPECT_FALSE(TRUVeNFSeXProviderManager::GetProvider(u));
}
