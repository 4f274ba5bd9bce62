// NFSeBrasil against the simulated city of its fixture folder: RPC-encoded operations ending with the
// issuer's credentials, the batch in CDATA and the test submission escaped, the service's own answers and
// plain sentences, and the amounts and competence its NFS-e carries.

#include "nota_abrasf_fixture.h"
#include "provedor_municipal_fixture.h"

#include "fiscal/nfse/providers/abrasf1/nfse_provider_nfsebrasil.h"

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
using talvex::nfse::providers::TRUVeNFSeProviderNFSeBrasil;

namespace {

// Mixed case and an ampersand on purpose: the key has to arrive as "hashda&amp;empresa-xyz", so a
// missing lower-casing, a missing escape or a double escape shows up in the body comparison.
const QString kChaveBrasil = QStringLiteral("HashDa&Empresa-XYZ");

// Tests drive the component through nfse while the simulated city answers by route name. An answer
// is put in place first, the operation is called next, and then either the response object under
// WebService() or the request returned by aceita() is examined.
class NFSeBrasilNaCidade : public CidadeDoProvedor {
protected:
    // The base set-up comes first because the following lines already write through nfse. The key
    // set here is the one the credential checks look for in lower case.
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        nfse->Configuracoes().Geral().Emitente.WSChaveAcesso = kChaveBrasil;
        prov = montar<TRUVeNFSeProviderNFSeBrasil>(QStringLiteral("TRUVeNFSeProviderNFSeBrasil"),
                                                   QStringLiteral("nfse/ABRASF/1.00"));
        // The batch test expects the xs namespace on the homologa host, so its expected text goes
        // with this environment.
        nfse->Configuracoes().WebServices().Ambiente = TRUVeTipoAmbiente::taHomologacao;
    }
    // Adds to the list without clearing it, so three calls make a batch of three and a test
    // wanting a fresh batch calls Clear() first. The number is set after preencherNotaAbrasf so
    // that the argument wins over whatever the filler wrote. Don't keep the returned pointer past
    // a Clear().
    TNotaFiscal* nota(const QString& numero = QStringLiteral("15")) {
        TNotaFiscal* n = nfse->NotasFiscais().New();
        preencherNotaAbrasf(n->NFSe());
        n->NFSe().IdentificacaoRps.Numero = numero;
        return n;
    }
    // The service's answer: "return" holding the text escaped, in the operation's response element.
    void responderRetorno(const QString& rota, const QString& texto) {
        // Escaping turns the inner document into plain text of "return": "Lote <7>" travels as
        // "Lote &lt;7&gt;", which keeps the envelope well formed even when the answer is a
        // sentence and no XML at all.
        responderCom(rota, envelopeResposta(
                               QStringLiteral("ns1:respostaResponse"),
                               QStringLiteral("xmlns:ns1=\"urn:loterpswsdl\""),
                               QStringLiteral("<return xsi:type=\"xsd:string\" "
                                              "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">") +
                                   texto.toHtmlEscaped() + QStringLiteral("</return>")));
    }
    // One returned note in the service's own notation: decimal commas, a day-first date, the
    // service code without its dot and the competence as year and month. valor and competencia go
    // in unchecked, so a test can pass "abc" or "20AB05". NumeroRps is fixed at 15, the default
    // number of nota(); a test about another RPS has to replace that text.
    static QString notaBrasil(const QString& numero, const QString& valor, const QString& competencia) {
        return QStringLiteral("<nota><xml><CompNfse><Nfse><InfNfse Id=\"n") + numero +
               QStringLiteral("\"><Numero>") + numero +
               QStringLiteral("</Numero><CodigoVerificacao>CV</CodigoVerificacao><DataEmissao>06/03/2024"
                              "</DataEmissao><NumeroRps>15</NumeroRps><Competencia>") +
               competencia + QStringLiteral("</Competencia><Servico><Valores><ValorServicos>") + valor +
               QStringLiteral(
                   "</ValorServicos><ValorPIS>1,50</ValorPIS><AliquotaServicos>5,00"
                   "</AliquotaServicos></Valores><ItemListaServico>1401</ItemListaServico>"
                   "<Discriminacao>Conserto</Discriminacao><Observacoes>Obs</Observacoes></Servico>"
                   "</InfNfse></Nfse></CompNfse></xml></nota>");
    }
    // notas may be one note, several in a row or a deliberately incomplete one. Status 4 and
    // PROT-7 are the same for all of them, so differences between cases come from the notes alone.
    static QString resposta(const QString& notas) {
        return QStringLiteral("<RespostaLoteRps><status>4</status><protocolo>PROT-7</protocolo><notas>") +
               notas + QStringLiteral("</notas></RespostaLoteRps>");
    }

    // Held as the concrete type montar returns, which lets a test ask the provider itself for its
    // configuration.
    std::shared_ptr<TRUVeNFSeProviderNFSeBrasil> prov;
};

} // namespace

// A batch of three: the batch element without namespace, LoteRps with the city code, version 1.00 and the
// two schema declarations as attributes of their own; the message as CDATA in "xml", then the city code,
// the CNPJ's digits and the key in lower case. The test submission escapes it instead. The key shows in no
// file, log or kept envelope, in either case.
TEST_F(NFSeBrasilNaCidade, TheBatchAndTheTestSubmissionWithTheCredentials) {
    // No client certificate is used for the connection; what identifies the issuer is the group of
    // fields at the end of the body, compared below.
    EXPECT_FALSE(prov->GetConfigGeral().UseCertificateHTTP);
    // Three notes account for the expected QuantidadeRps of 3, and the first of them for InfRps
    // Id="15" right at the start of the list.
    for (const char* n : {"15", "16", "17"})
        nota(QString::fromLatin1(n));
    nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
    const auto q = aceita(QStringLiteral("Recepcionar"));
    // "Recepcionar" is only the simulator's route name; the operation the service would see is the
    // one in the SOAP action.
    EXPECT_EQ(q.soapAction, "urn:loterpswsdl#tm_lote_rps_service.importarLoteRPS");
    const QString corpo = QString::fromStdString(q.body);
    // This text runs up to the operation's closing tag, so it holds only if the three fields are
    // in this order, have nothing between them and are the last thing in the operation.
    const QString credenciais = QStringLiteral(
        "<codMunicipio xsi:type=\"xsd:string\">9999999</codMunicipio><cnpjPrestador "
        "xsi:type=\"xsd:string\">12345678000195</cnpjPrestador><hashValidador xsi:type=\"xsd:string\">"
        "hashda&amp;empresa-xyz</hashValidador></urn:tm_lote_rps_service.importarLoteRPS>");
    // These are plain substring checks, so attribute order and spacing count. The last fragment
    // joins the end of the CDATA section to the credentials, which proves that the fields stand
    // outside the message.
    for (const QString& t :
         {QStringLiteral(
              "<urn:tm_lote_rps_service.importarLoteRPS soapenv:encodingStyle=\""
              "http://schemas.xmlsoap.org/soap/encoding/\"><xml xsi:type=\"xsd:string\"><![CDATA["
              "<EnviarLoteRpsEnvio><LoteRps codMunicipio=\"9999999\" versao=\"1.00\" xmlns:xs=\""
              "https://homologa.cidade-teste.example/nfse/rps/xsd/rps.xsd\" xmlns:xsi=\""
              "http://www.w3.org/2001/XMLSchema-instance\" Id=\"7\"><xs:NumeroLote>7</xs:NumeroLote>"),
          QStringLiteral("<xs:QuantidadeRps>3</xs:QuantidadeRps><xs:ListaRps><Rps><InfRps Id=\"15\">"),
          QStringLiteral("]]></xml>") + credenciais})
        EXPECT_TRUE(corpo.contains(t)) << t.toStdString() << "\n" << q.body;

    // Without this the new note would join the three already sent and the test submission would
    // carry four.
    nfse->NotasFiscais().Clear();
    nota();
    nfse->Emitir(QStringLiteral("8"), TmodoEnvio::meTeste, false);
    const auto teste = aceita(QStringLiteral("TesteEnvio"));
    EXPECT_EQ(teste.soapAction, "urn:loterpswsdl#tm_lote_rps_service.testarLoteRPS");
    // Two differences from the batch above: the operation's element has the suffix "Request",
    // which its SOAP action lacks, and the message root keeps its xs prefix and namespace
    // declaration.
    EXPECT_TRUE(
        QString::fromStdString(teste.body)
            .contains(QStringLiteral("<urn:tm_lote_rps_service.testarLoteRPSRequest soapenv:encodingStyle="
                                     "\"http://schemas.xmlsoap.org/soap/encoding/\"><xml xsi:type=\"xsd:"
                                     "string\">&lt;xs:EnviarLoteRpsEnvio xmlns:xs=")))
        << teste.body;

    // The response object describes the latest emission, here the test submission, while the log
    // has not been cleared in this test and so covers both.
    TNFSeEmiteResponse& r = nfse->WebService().Emite();
    // Three spellings are searched: as configured, lower-cased, and lower-cased with the ampersand
    // escaped. The last is the one the body really contains, so looking for the configured key
    // alone would miss a leak.
    for (const QString& t : {r.EnvelopeEnvio, log.join(QLatin1Char('\n'))})
        for (const QString& s :
             {kChaveBrasil, kChaveBrasil.toLower(), kChaveBrasil.toLower().toHtmlEscaped()})
            EXPECT_FALSE(t.contains(s)) << t.toStdString();
    // Taken after both submissions, so files kept by either are examined. The contents are bytes,
    // hence the UTF-8 conversions, and the iterator gives the file's name to the failure message.
    const auto salvos = arquivos();
    for (auto it = salvos.cbegin(); it != salvos.cend(); ++it)
        EXPECT_FALSE(it.value().contains(kChaveBrasil.toLower().toHtmlEscaped().toUtf8()) ||
                     it.value().contains(kChaveBrasil.toUtf8()))
            << it.key().toStdString();
}

// The queries and the cancellation send the bare number, escaped, before the credentials.
TEST_F(NFSeBrasilNaCidade, QueriesSendTheBareNumber) {
    // The angle brackets in the protocol are there to show the escaping: "P<7>" has to be sent as
    // "P&lt;7&gt;".
    nfse->ConsultarLoteRps(QStringLiteral("P<7>"), QStringLiteral("7"));
    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("1"), QStringLiteral("1"));
    TInfCancelamento c;
    c.NumeroNFSe = QStringLiteral("902");
    c.CodCancelamento = QStringLiteral("1");
    nfse->CancelarNFSe(c);
    nfse->ConsultarNFSePorNumero(QStringLiteral("901"));
    // Requests are fetched by route, so this order need not follow the calls. Each fragment runs
    // into the opening of codMunicipio, which leaves no room for a series, type or cancellation
    // code after the number. 901 and 902 differ so that a mix-up of query and cancellation would
    // be noticed.
    const std::vector<std::pair<const char*, const char*>> casos = {
        {"ConsultarLote", "<protocolo>P&lt;7&gt;</protocolo><codMunicipio"},
        {"ConsultarNFSePorRps", "<numeroRPS>15</numeroRPS><codMunicipio"},
        {"ConsultarNFSe", "<numeroNFSE>901</numeroNFSE><codMunicipio"},
        {"Cancelar", "<numeroNFSE>902</numeroNFSE><codMunicipio"},
    };
    for (const auto& [rota, trecho] : casos) {
        SCOPED_TRACE(rota);
        const auto q = aceita(QString::fromLatin1(rota));
        EXPECT_TRUE(QString::fromStdString(q.body).contains(QLatin1String(trecho))) << q.body;
    }
}

// The service's answers: a batch receipt, a plain sentence for the batch query (one error, "<" and all), a
// "nota" without "xml" after a stored one, and the amounts and competence of its NFS-e.
TEST_F(NFSeBrasilNaCidade, TheServicesAnswers) {
    // The answer must be in place before Emitir. An "aviso" belongs among the alerts: the batch
    // counts as received with no error, and its protocol and status are still taken.
    responderRetorno(QStringLiteral("Recepcionar"),
                     QStringLiteral("<RespostaLoteRps><status>1</status><protocolo>PROT-7</protocolo>"
                                    "<avisos><aviso>Lote em fila</aviso></avisos></RespostaLoteRps>"));
    nota();
    nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
    TNFSeEmiteResponse& e = nfse->WebService().Emite();
    EXPECT_EQ(e.Erros().Count(), 0) << textos(e.Erros());
    EXPECT_EQ(e.Protocolo, "PROT-7");
    EXPECT_EQ(e.Situacao, "1");
    // Fatal on purpose, because the next line reads the first alert.
    ASSERT_EQ(e.Alertas().Count(), 1);
    EXPECT_EQ(e.Alertas()[0]->Descricao, "Lote em fila");

    struct Caso {
        const char* nome;
        QString resposta;
        QStringList erros; // codes, or the sentence for a city's error
        int notas;         // notes afterwards
        const char* texto; // in the first error's text
    };
    // In the second and third cases an error and a stored note go together. Note 901 survives the
    // empty "nota" that follows it, and it is also read after note 903, whose amount "abc" fails
    // first; one bad note neither undoes nor stops the others.
    const std::vector<Caso> casos = {
        {"a plain sentence",
         QStringLiteral("Lote <7> não encontrado"),
         {QStringLiteral("Lote <7> não encontrado")},
         0,
         "Lote <7>"},
        {"a nota without xml after a stored one",
         resposta(notaBrasil(QStringLiteral("901"), QStringLiteral("100,00"), QStringLiteral("202305")) +
                  QStringLiteral("<nota><numero>902</numero></nota>")),
         {QStringLiteral("X203")},
         1,
         "NFSe"},
        {"an amount that is no number, the other note still stored",
         resposta(notaBrasil(QStringLiteral("903"), QStringLiteral("abc"), QStringLiteral("202305")) +
                  notaBrasil(QStringLiteral("901"), QStringLiteral("100,00"), QStringLiteral("202305"))),
         {QStringLiteral("X999")},
         1,
         "A NFS-e 903 retornada não pôde ser lida: O elemento ValorServicos traz o valor \"abc\""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // The list is emptied so that the final count speaks of this answer only; notes stored by
        // the previous case would otherwise be added to it.
        nfse->NotasFiscais().Clear();
        responderRetorno(QStringLiteral("ConsultarLote"), k.resposta);
        nfse->ConsultarLoteRps(QStringLiteral("PROT-7"), QStringLiteral("7"));
        TNFSeConsultaLoteRpsResponse& r = nfse->WebService().ConsultaLoteRps();
        QStringList erros;
        // A sentence from the city comes with no code, so its description stands in for it. The
        // whole list is then compared, and an extra or reordered error fails the case.
        for (int i = 0; i < r.Erros().Count(); ++i)
            erros << (r.Erros()[i]->Codigo.isEmpty() ? r.Erros()[i]->Descricao : r.Erros()[i]->Codigo);
        EXPECT_EQ(erros, k.erros);
        if (!k.erros.isEmpty())
            EXPECT_TRUE(r.Erros()[0]->Descricao.contains(QString::fromUtf8(k.texto))) << textos(r.Erros());
        EXPECT_EQ(nfse->NotasFiscais().Count(), k.notas);
    }

    // Amounts in either form, and the competence.
    struct Valor {
        const char* valor;
        const char* competencia;
        double servicos;
        QDate data;
        QStringList erros;
    };
    // In "2.500,75" the dot groups thousands and the comma starts the decimals; in "2500.75" the
    // dot starts the decimals. Both have to give 2500.75. The competence "202305" becomes the
    // first day of May 2023, while "20AB05" leaves the date null and reports X999.
    const std::vector<Valor> valores = {
        {"2.500,75", "202305", 2500.75, QDate(2023, 5, 1), {}},
        {"2500.75", "202305", 2500.75, QDate(2023, 5, 1), {}},
        {"2500.75", "20AB05", 2500.75, QDate(), {QStringLiteral("X999")}},
    };
    for (const Valor& v : valores) {
        // The std::string in the middle is needed: two char pointers cannot be added.
        SCOPED_TRACE(v.valor + std::string(" ") + v.competencia);
        nfse->NotasFiscais().Clear();
        responderRetorno(QStringLiteral("ConsultarNFSePorRps"),
                         resposta(notaBrasil(QStringLiteral("901"), QString::fromLatin1(v.valor),
                                             QString::fromLatin1(v.competencia))));
        nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("1"), QStringLiteral("1"));
        TNFSeConsultaNFSeporRpsResponse& r = nfse->WebService().ConsultaNFSeporRps();
        EXPECT_EQ(codigos(r.Erros()), v.erros) << textos(r.Erros());
        // The message has to quote the rejected value, so that whoever reads it can find it in the
        // answer.
        if (!v.erros.isEmpty())
            EXPECT_TRUE(r.Erros()[0]->Descricao.contains(QString::fromLatin1(v.competencia)));
        // One note is expected even for the unreadable competence: the error is reported, but the
        // amounts, the remarks and NumeroNota are still filled.
        ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
        const TNFSe& n = nfse->NotasFiscais()[0]->NFSe();
        EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorServicos, v.servicos);
        EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorPis, 1.5);
        EXPECT_DOUBLE_EQ(n.Servico.Valores.Aliquota, 5);
        // Two null dates compare equal in Qt, so this also proves that the bad competence left no
        // invented date behind.
        EXPECT_EQ(n.Competencia.date(), v.data);
        EXPECT_EQ(n.OutrasInformacoes, "Obs");
        EXPECT_EQ(r.NumeroNota, "901");
    }
}

// The RPS: "Rps" without namespace, the RPS number as its Id, the service's order up to "Observacoes", a
// taker abroad without identification and a taker with nothing filled left out.
TEST_F(NFSeBrasilNaCidade, TheRpsOfTheCity) {
    // The pointer is used again after the emission to read XmlRps, so the list must not be cleared
    // before those checks.
    TNotaFiscal* n = nota();
    n->NFSe().OutrasInformacoes = QStringLiteral("Ver contrato");
    // Given with punctuation to show that only the digits are sent: "4520-0/01" becomes 4520001.
    n->NFSe().Servico.CodigoCnae = QStringLiteral("4520-0/01");
    nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
    const QString rps = nfse->WebService().Emite().ArquivoEnvio;
    // The second fragment spans several elements without a gap, so it fixes their order as well as
    // their values. The semicolon in the description has to pass through unchanged.
    for (const char* t :
         {"<Rps><InfRps Id=\"15\">",
          "</Valores><ItemListaServico>14.01</ItemListaServico><CodigoCnae>4520001</CodigoCnae>"
          "<Discriminacao>Conserto;de motor</Discriminacao><Observacoes>Ver contrato</Observacoes>",
          "<Tomador><IdentificacaoTomador>"})
        EXPECT_TRUE(rps.contains(QLatin1String(t))) << t << "\n" << rps.toStdString();
    EXPECT_FALSE(rps.contains(QStringLiteral("<Contato>")));
    // The RPS held to a schema made from the city's element list.
    ASSERT_TRUE(n->XmlRps.startsWith(QStringLiteral("<Rps>")) ||
                n->XmlRps.contains(QStringLiteral("?><Rps>")))
        << n->XmlRps.toStdString();
    // validar gives back an empty text when the RPS fits the schema, otherwise text that the
    // comparison prints.
    EXPECT_EQ(
        talvex::test::SefazSimulador::validar(arquivo(QStringLiteral("rps.xsd")), n->XmlRps).toStdString(),
        "")
        << n->XmlRps.toStdString();

    nfse->NotasFiscais().Clear();
    // UF "EX" marks a taker abroad: the Tomador element stays and only its identification is
    // dropped.
    nota()->NFSe().Tomador.Endereco.UF = QStringLiteral("EX");
    TNFSe& vazio = nota(QStringLiteral("16"))->NFSe();
    // A default-constructed taker replaces the filled one, and here the whole element has to go.
    // With two RPS in the batch, the count of one "<Tomador>" below therefore belongs to the taker
    // abroad.
    vazio.Tomador = TDadosTomador();
    nfse->Emitir(QStringLiteral("8"), TmodoEnvio::meLoteAssincrono, false);
    const QString dois = nfse->WebService().Emite().ArquivoEnvio;
    EXPECT_FALSE(dois.contains(QStringLiteral("IdentificacaoTomador"))) << dois.toStdString();
    EXPECT_EQ(dois.count(QStringLiteral("<Tomador>")), 1) << dois.toStdString();
}

// Hand-made bad answers to the query by RPS of a stored note: a server's HTML page (status 500 or 200), a
// cut answer and an empty body are one clear error each, the stored note left as it was; another RPS's note
// is stored as a note of its own, the stored one untouched.
TEST_F(NFSeBrasilNaCidade, BadAnswersLeaveTheStoredNoteAsItWas) {
    // Builds the same envelope as responderRetorno but hands it back instead of registering it,
    // since the cases need to cut it short or serve it with another status and content type.
    const auto envelope = [](const QString& texto) {
        return envelopeResposta(QStringLiteral("ns1:respostaResponse"),
                                QStringLiteral("xmlns:ns1=\"urn:loterpswsdl\""),
                                QStringLiteral("<return xsi:type=\"xsd:string\" "
                                               "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">") +
                                    texto.toHtmlEscaped() + QStringLiteral("</return>"));
    };
    const std::string boa = envelope(
        resposta(notaBrasil(QStringLiteral("901"), QStringLiteral("100,00"), QStringLiteral("202305"))));
    struct Caso {
        const char* nome;
        std::string corpo;
        int status;
        const char* contentType;
        const char* erro; // in the one error's text; none: no error, the other note stored beside
    };
    const std::string html =
        "<html><head><title>Erro</title></head><body><h1>Internal Server Error</h1></body></html>";
    // The cut keeps the first two thirds of the good answer, 600 bytes out of 900 for example, so
    // its elements are never closed. The last case edits only the RPS number, from 15 to 16, and
    // carries note 905, which must not be taken for the stored 901.
    const std::vector<Caso> casos = {
        {"an HTML error page", html, 500, "text/html", "O servidor respondeu com o status HTTP 500."},
        {"an HTML page with status 200", html, 200, "text/html", "não é uma resposta do provedor"},
        {"a cut answer", boa.substr(0, boa.size() * 2 / 3), 200, "text/xml; charset=utf-8",
         "não pôde ser lida"},
        {"an empty body", "", 200, "text/xml; charset=utf-8", "WebService retornou um XML vazio."},
        {"another RPS's note",
         envelope(
             resposta(notaBrasil(QStringLiteral("905"), QStringLiteral("10,00"), QStringLiteral("202305"))
                          .replace(QStringLiteral("<NumeroRps>15<"), QStringLiteral("<NumeroRps>16<")))),
         200, "text/xml; charset=utf-8", nullptr},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Every case starts again from a list holding just the good note, so damage done by one
        // bad answer cannot reach the next.
        nfse->NotasFiscais().Clear();
        responderCom(QStringLiteral("ConsultarNFSePorRps"), boa);
        nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("1"), QStringLiteral("1"));
        ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
        // Copied before the second query as the reference for the comparison. The two assertions
        // around it make sure there is a real note to protect; otherwise "unchanged" could hold
        // for an empty one.
        const QString antes = nfse->NotasFiscais()[0]->XmlNfse();
        ASSERT_TRUE(antes.contains(QStringLiteral("100,00")));

        // The same query is repeated with only the answer changed. A null erro tells the final
        // check to expect no error and a second note.
        responderCom(QStringLiteral("ConsultarNFSePorRps"), k.corpo, k.status, k.contentType);
        nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("1"), QStringLiteral("1"));
        esperarDepoisDaConsulta(nfse->WebService().ConsultaNFSeporRps(), k.erro, antes);
    }
}
