// CIGA against the simulated city of its fixture folder: requests under the ABRASF web-service names held
// to the short-form package, the HTML error pages and SOAP faults the city sends at any status read as one
// error each, and the city's own cancellation answer.

#include "nota_abrasf_fixture.h"
#include "provedor_municipal_fixture.h"

#include "fiscal/nfse/providers/abrasf1/nfse_provider_ciga.h"

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
using talvex::nfse::providers::TRUVeNFSeProviderCIGA;

namespace {

// Fixture for the CIGA tests. Sending and cancelling are wrapped in helpers that always make the
// same request, so the table tests vary nothing but the city's answer.
class CigaNaCidade : public CidadeDoProvedor {
protected:
    void SetUp() override {
        // The BHISS package is used here too, for requests and answers alike, since this
        // provider's messages are held to the same short-form schema.
        esquema = esquemaResposta = talvex::test::schemaPath(QStringLiteral("nfse/BHISS/nfse.xsd"));
        CidadeDoProvedor::SetUp();
        prov = montar<TRUVeNFSeProviderCIGA>(QStringLiteral("TRUVeNFSeProviderCIGA"),
                                             QStringLiteral("nfse/BHISS"));
    }
    // The city's SOAP answer: the ABRASF answer escaped inside "outputXML".
    static std::string soap(const QString& elemento, const QString& abrasf) {
        // The element's name is passed in full, with its "Response" ending. The ABRASF text is
        // escaped before it goes in, so it needn't be well formed: one of the error cases passes a
        // lone opening tag.
        return envelopeResposta(QStringLiteral("ns2:") + elemento,
                                QStringLiteral("xmlns:ns2=\"http://ws.cidade-teste.example/abrasf\""),
                                QStringLiteral("<outputXML>") + abrasf.toHtmlEscaped() +
                                    QStringLiteral("</outputXML>"));
    }
    TNFSeEmiteResponse& enviarLote() {
        // The list is emptied first because the table test calls this once per case; without it
        // the batch would grow by one note each time.
        nfse->NotasFiscais().Clear();
        TNotaFiscal* n = nfse->NotasFiscais().New();
        preencherNotaAbrasf(n->NFSe());
        // Filled in so that the missing CodigoPais in the request is the provider's doing and not
        // an empty field of the note.
        n->NFSe().Tomador.Endereco.CodigoPais = 1058;
        return emitirLote(TmodoEnvio::meLoteAssincrono, QStringLiteral("7"));
    }
    TNFSeCancelaNFSeResponse& cancelar() {
        TInfCancelamento canc;
        canc.NumeroNFSe = QStringLiteral("901");
        canc.CodCancelamento = QStringLiteral("1");
        nfse->CancelarNFSe(canc);
        // Returns the service's own response by reference; each case reads it before the next
        // cancellation is made.
        return nfse->WebService().CancelaNFSe();
    }

    std::shared_ptr<TRUVeNFSeProviderCIGA> prov;
};

} // namespace

// The batch and the cancellation as the city takes them: its action and request element, the header and
// the message as CDATA, the messages valid for the short-form package, the taker without a country.
TEST_F(CigaNaCidade, RequestsAsTheCityTakesThem) {
    responderCom(QStringLiteral("Recepcionar"),
                 soap(QStringLiteral("RecepcionarLoteRpsResponse"),
                      QStringLiteral("<EnviarLoteRpsResposta xmlns=\"") + kNsAbrasf +
                          QStringLiteral("\"><NumeroLote>7</NumeroLote><DataRecebimento>2024-03-05T10:21:00"
                                         "</DataRecebimento><Protocolo>PROT-7</Protocolo>"
                                         "</EnviarLoteRpsResposta>")));
    TNFSeEmiteResponse& lote = enviarLote();
    EXPECT_TRUE(lote.Sucesso) << textos(lote.Erros());
    EXPECT_EQ(lote.Protocolo, "PROT-7");
    const auto q = aceita(QStringLiteral("Recepcionar"));
    // One continuous match proves the order, header before message, and that both travel as CDATA,
    // with their marks unescaped.
    EXPECT_TRUE(QString::fromStdString(q.body).contains(
        QStringLiteral("<nfse:RecepcionarLoteRpsRequest><nfseCabecMsg><![CDATA[<cabecalho versao=\"1.00\" "
                       "xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><versaoDados>1.00</versaoDados>"
                       "</cabecalho>]]></nfseCabecMsg><nfseDadosMsg><![CDATA[<EnviarLoteRpsEnvio")))
        << q.body;
    EXPECT_TRUE(q.dados.contains(QStringLiteral("<LoteRps Id=\"Lote_7\" versao=\"1.00\">"))) << q.body;
    EXPECT_FALSE(q.dados.contains(QStringLiteral("CodigoPais")));
    // Just the request matters here: aceita() checks what the city received, while the reading of
    // the answers has its own test below.
    cancelar();
    aceita(QStringLiteral("Cancelar"));
}

// What the city sends when it fails, at any status: each one error in Portuguese (or the city's text as it
// wrote it), nothing read as an answer.
TEST_F(CigaNaCidade, ErrorPagesAndFaultsComeBackAsOneError) {
    // Places the head and body text in a complete HTML page, with line breaks around the body's
    // content that must not show up in the error text.
    const auto pagina = [](const QString& head, const QString& body) {
        return (QStringLiteral("<!DOCTYPE html>\n<html><head>") + head + QStringLiteral("</head><body>\n") +
                body + QStringLiteral("\n</body></html>"))
            .toStdString();
    };
    // An HTML page gives an error with an empty code, while a fault or an unreadable answer gives
    // "X999". With inicio set, just the start of the text is compared, for texts that are cut or
    // whose ending isn't fixed.
    struct Caso {
        const char* nome;
        int status;
        std::string contentType, corpo;
        QString codigo, descricao; // the one error: its code and text (or the start of it)
        bool inicio = false;
    };
    const std::string html = "text/html; charset=utf-8";
    // The rows follow the order in which a page's text is looked for: the block of class "error",
    // then the title, then the start of the body. In the first row the entities are decoded, the
    // br becomes ";" and the b tags go, giving "Lote inválido:;CNPJ & inscrição não conferem". The
    // second row comes with status 200, so an error page is recognised without an error status.
    const std::vector<Caso> casos = {
        {"an error block", 500, html,
         pagina("<title>Erro</title>",
                "<div class=\"content\"><div class=\"error\">Lote inv&aacute;lido:\n<br>CNPJ &amp; "
                "inscri&ccedil;&atilde;o <b>n&atilde;o conferem</b></div></div>"),
         "", QString::fromUtf8("Lote inválido:;CNPJ & inscrição não conferem")},
        {"markup written inside the block stays text", 200, html,
         pagina("", "<div class=\"error\">&lt;/Mensagem&gt;&lt;Codigo&gt;E1</div>"), "",
         "</Mensagem><Codigo>E1"},
        {"a proxy's page: its title and the status", 502, html,
         pagina("<title>502 Bad Gateway</title>", "<center><h1>502 Bad Gateway</h1></center>"), "",
         QString::fromUtf8("Página de erro do servidor (HTTP 502): 502 Bad Gateway")},
        {"no title: the start of its text", 503, html,
         "<html><body><p>Servi&ccedil;o indispon&iacute;vel " + std::string(300, 'x') + "</p></body></html>",
         "", QString::fromUtf8("Página de erro do servidor (HTTP 503): Serviço indisponível xxx"), true},
        {"a SOAP fault at 500", 500, "text/xml; charset=utf-8",
         NFSeSimulador::faultSoap11(QStringLiteral("soap:Server"), QStringLiteral("Lote fora do prazo")),
         "X999", QString::fromUtf8("Erro de Conexão: soap:Server - Lote fora do prazo")},
        {"a cut answer", 200, "text/xml; charset=utf-8",
         soap(QStringLiteral("RecepcionarLoteRpsResponse"), QStringLiteral("<EnviarLoteRpsResposta>"))
             .substr(0, 150),
         "X999", QString::fromUtf8("Erro de Conexão: A resposta do WebService não pôde ser lida"), true},
        {"an empty body", 200, "text/xml; charset=utf-8", "", "X999", QString::fromUtf8("Erro de Conexão: "),
         true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        responderCom(QStringLiteral("Recepcionar"), k.corpo, k.status, k.contentType);
        TNFSeEmiteResponse& r = enviarLote();
        // ASSERT guards the indexing below, and the exact count also excludes a second error added
        // on top of the page's or the fault's own.
        ASSERT_EQ(r.Erros().Count(), 1) << textos(r.Erros());
        EXPECT_FALSE(r.Sucesso);
        // No protocol may come out of a failed sending, neither taken from the page nor kept from
        // before.
        EXPECT_EQ(r.Protocolo, QString());
        EXPECT_EQ(r.Erros()[0]->Codigo, k.codigo);
        if (k.inicio)
            EXPECT_TRUE(r.Erros()[0]->Descricao.startsWith(k.descricao)) << textos(r.Erros());
        else
            EXPECT_EQ(r.Erros()[0]->Descricao, k.descricao);
        // Error texts are limited to 300 characters. The page without a title tests this: its 300
        // x's and the 60 characters before them would make 360 if the text were not cut.
        EXPECT_LE(r.Erros()[0]->Descricao.size(), 300);
    }
}

// The city's cancellation answer: its date from the cancellation, else from the confirmation, the order
// read, and "X209" after the city's messages when there is no cancellation.
TEST_F(CigaNaCidade, CancellationAnswers) {
    // The order as the city repeats it inside its answer. The rows that include it expect number
    // 901 back, and the check at the end also expects its Id "C901" and its municipality.
    const QString pedido = QStringLiteral(
        "<Pedido><InfPedidoCancelamento Id=\"C901\"><IdentificacaoNfse><Numero>901</Numero><Cnpj>"
        "12345678000195</Cnpj><InscricaoMunicipal>123</InscricaoMunicipal><CodigoMunicipio>4205407"
        "</CodigoMunicipio></IdentificacaoNfse><CodigoCancelamento>1</CodigoCancelamento>"
        "</InfPedidoCancelamento></Pedido>");
    // Adds the answer's root element in the ABRASF namespace and the SOAP envelope, so each row
    // spells out just what differs.
    const auto resposta = [](const QString& conteudo) {
        return soap(QStringLiteral("CancelarNfseResponse"), QStringLiteral("<CancelarNfseResposta xmlns=\"") +
                                                                kNsAbrasf + QStringLiteral("\">") + conteudo +
                                                                QStringLiteral("</CancelarNfseResposta>"));
    };
    // The confirmation's Sucesso is kept as the city's text ("true", "false" or empty) and is
    // separate from the response's own success, which follows from the errors.
    struct Caso {
        const char* nome;
        std::string corpo;
        QStringList erros;
        QString data, sucesso, numero; // DataHora as ISO ("" : none), the confirmation's Sucesso, the order's
    };
    // The refusals are told apart by code. A confirmation that says "false" gives "X204" and its
    // date and order are still read; an answer without a cancellation gives "X209"; an empty SOAP
    // body gives "X201"; a date that can't be parsed gives "X999" and leaves no date. Both
    // RetCancelamento and Cancelamento are accepted as the outer element.
    const std::vector<Caso> casos = {
        {"the confirmation's date when the cancellation has none",
         resposta(QStringLiteral("<RetCancelamento>") + pedido +
                  QStringLiteral("<InfConfirmacaoCancelamento><Sucesso>true</Sucesso><DataHora>"
                                 "2024-03-07T09:00:00-03:00</DataHora></InfConfirmacaoCancelamento>"
                                 "</RetCancelamento>")),
         {},
         "2024-03-07T09:00:00-03:00",
         "true",
         "901"},
        {"the city's confirmation says it did not cancel",
         resposta(QStringLiteral("<RetCancelamento>") + pedido +
                  QStringLiteral("<InfConfirmacaoCancelamento><Sucesso>false</Sucesso><DataHora>"
                                 "2024-03-07T09:00:00-03:00</DataHora></InfConfirmacaoCancelamento>"
                                 "</RetCancelamento>")),
         {"X204"},
         "2024-03-07T09:00:00-03:00",
         "false",
         "901"},
        {"the cancellation's own date",
         resposta(QStringLiteral("<Cancelamento>") + pedido +
                  QStringLiteral("<DataHoraCancelamento>2024-03-06T08:00:00-03:00</DataHoraCancelamento>"
                                 "</Cancelamento>")),
         {},
         "2024-03-06T08:00:00-03:00",
         "",
         "901"},
        {"inside NfseCancelamento, its DataHora",
         resposta(QStringLiteral("<Cancelamento><NfseCancelamento><DataHora>2024-03-08T10:00:00-03:00"
                                 "</DataHora></NfseCancelamento></Cancelamento>")),
         {},
         "2024-03-08T10:00:00-03:00",
         "",
         ""},
        {"no cancellation: X209 after the city's messages",
         resposta(QStringLiteral("<ListaMensagemRetorno>") +
                  mensagem(QStringLiteral("E79"), QString::fromUtf8("Nota já cancelada")) +
                  QStringLiteral("</ListaMensagemRetorno>")),
         {"E79", "X209"},
         "",
         "",
         ""},
        {"an empty answer",
         "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body></soap:Body>"
         "</soap:Envelope>",
         {"X201"},
         "",
         "",
         ""},
        {"a date that is no date",
         resposta(QStringLiteral("<Cancelamento><DataHoraCancelamento>ontem</DataHoraCancelamento>"
                                 "</Cancelamento>")),
         {"X999"},
         "",
         "",
         ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        responderCom(QStringLiteral("Cancelar"), k.corpo);
        // The same request is repeated for every case. A row that expects empty values after one
        // that read a date and an order also proves that nothing is carried over: the
        // NfseCancelamento row expects no number right after a row that read 901.
        TNFSeCancelaNFSeResponse& r = cancelar();
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        EXPECT_EQ(r.Sucesso, k.erros.isEmpty());
        TRetCancelamento& ret = r.RetCancelamento();
        // An invalid date is turned into an empty text so that it can be compared with the table.
        // A valid one is compared as ISO text with its offset, so "-03:00" must survive the
        // reading and not be converted to another zone.
        EXPECT_EQ(ret.DataHora.isValid() ? ret.DataHora.toString(Qt::ISODate) : QString(), k.data);
        EXPECT_EQ(ret.Sucesso, k.sucesso);
        EXPECT_EQ(ret.Pedido().IdentificacaoNfse.Numero, k.numero);
        // The Id and the municipality are checked just for the rows whose answer contains the
        // order; the others leave them unfilled.
        if (!k.numero.isEmpty()) {
            EXPECT_EQ(ret.Pedido().InfID.ID, "C901");
            EXPECT_EQ(ret.Pedido().IdentificacaoNfse.CodigoMunicipio, "4205407");
        }
        // Unlike the family's reader, no situation text.
        EXPECT_EQ(ret.Situacao, QString());
    }
}
