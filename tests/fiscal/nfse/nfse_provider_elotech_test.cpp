// EloTech against the simulated city of its fixture folder: the requester block with the password in every
// request (masked wherever kept), each message held to the system's package, the cancellation and its own
// answer, and the item list with per-item deductions through the RPS and the INI form.

#include "provedor_municipal_fixture.h"

#include "fiscal/nfse/providers/abrasf2/nfse_provider_elotech.h"
#include "fiscal/nfse/tabela_cidades.h"
#include "platform/xml/xml_util.h"

#include <QCoreApplication>

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
using talvex::nfse::EnderecoDaTabelaInterna;
using talvex::nfse::TabelaCidades;
using talvex::nfse::providers::TRUVeNFSeProviderEloTech203;

namespace {

// Compared as plain text, both as the default namespace of the request roots and inside the canned
// answers, so it has to match the provider's spelling to the character.
const QString kNsEloTech = QStringLiteral("http://shad.elotech.com.br/schemas/iss/nfse_v2_03.xsd");
// The ampersand and the angle brackets make the raw and the XML-escaped spellings differ. A
// password of plain letters would let a missing escape, or a mask that knows one spelling only,
// pass unnoticed.
const QString kSenhaEloTech = QStringLiteral("s&nha<1>");

// Opens GerarMsgDadosSubstituiNFSe to the tests, so that the substitution message can be built and
// compared without sending anything. The inherited constructors let the fixture create this class
// just as it would the real provider.
class EloTechAberto : public TRUVeNFSeProviderEloTech203 {
public:
    using TRUVeNFSeProviderEloTech203::GerarMsgDadosSubstituiNFSe;
    using TRUVeNFSeProviderEloTech203::TRUVeNFSeProviderEloTech203;
};

// Wraps the content in a SOAP 1.1 envelope and returns it as UTF-8. The content goes in as it is,
// with no escaping, so callers pass finished XML and escape any text in it themselves.
std::string respostaEloTech(const QString& conteudo) {
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                           "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>") +
            conteudo + QStringLiteral("</soap:Body></soap:Envelope>"))
        .toStdString();
}

// The exact requester block expected in the messages, with the password already in its escaped
// form. Tests join it to the neighbouring element and search for the whole, which checks its
// position as well as its contents; a change of order or an added blank breaks them all.
QString requerente(const char* homologa) {
    return QStringLiteral("<IdentificacaoRequerente><CpfCnpj><Cnpj>12345678000195</Cnpj></CpfCnpj>"
                          "<InscricaoMunicipal>123</InscricaoMunicipal><Senha>s&amp;nha&lt;1&gt;</Senha>"
                          "<Homologa>") +
           QLatin1String(homologa) + QStringLiteral("</Homologa></IdentificacaoRequerente>");
}

// Sets up the simulated city for this provider and gives the tests two tools: one takes the
// message out of the envelope that was sent, the other validates it. Both work on what reached the
// city, not on what the provider says it sent.
class EloTechNaCidade : public CidadeDoProvedor {
protected:
    // One schema serves for requests and answers alike, and its path is assigned before the base
    // set-up runs. The password comes after it, because it is written through nfse, and before the
    // provider is mounted.
    void SetUp() override {
        esquema = esquemaResposta = talvex::test::schemaPath(QStringLiteral("nfse/ELOTECH/nfse_v2_03.xsd"));
        CidadeDoProvedor::SetUp();
        nfse->Configuracoes().Geral().Emitente.WSSenha = kSenhaEloTech;
        prov = montar<EloTechAberto>(QStringLiteral("TRUVeNFSeProviderEloTech203"),
                                     QStringLiteral("nfse/ELOTECH"));
        arquivoNota = arquivo(QStringLiteral("nota.xml"));
    }
    // The message the city received: the body's element, with the declarations in scope.
    QString mensagemDe(const QString& operacao) {
        // Works from the HTTP body the simulator accepted for this operation, so the request has
        // to be sent first. The result is empty when there is no Body or when it does not hold
        // exactly one element; checks for absent text would pass on that, which is why each caller
        // also looks for text that must be there.
        const std::string body = aceita(operacao).body;
        TRUVeXmlDocument doc;
        doc.LoadFromXml(QString::fromStdString(body));
        // Found by local name, so the check does not depend on the prefix the envelope uses.
        const TRUVeXmlNode* corpo = doc.Root()->Childrens().FindAnyNs(QStringLiteral("Body"));
        // The element is cut out of its envelope here. Without the declarations made on the outer
        // elements, a prefix or default namespace declared there would be lost and the schema
        // check would fail for the wrong reason.
        return corpo && corpo->Childrens().Count() == 1
                   ? QString::fromUtf8(corpo->Childrens()[0]->OuterXmlComEscopo())
                   : QString();
    }
    // The validator answers with text, and an empty text means valid. Comparing with the empty
    // string, rather than testing a flag, puts the validator's own explanation in the failure
    // output, followed by the message itself.
    void conferirPacote(const QString& dados) {
        EXPECT_EQ(talvex::test::SefazSimulador::validar(esquema, dados).toStdString(), "")
            << dados.toStdString();
    }
    // Typed as the test class, not as its base, so the method opened above can be called on it.
    std::shared_ptr<EloTechAberto> prov;
};

} // namespace

// A signed-free batch of the fixture's note: the requester before the batch, the company's document and
// registration in the batch itself, the items with their deduction; the password escaped in the message and
// masked in every saved file, log line and kept envelope.
TEST_F(EloTechNaCidade, TheBatchWithTheRequesterAndTheItems) {
    EXPECT_FALSE(prov->GetConfigGeral().UseCertificateHTTP);
    carregar();
    // The answer has to be in place before Emitir, which sends the batch and reads the reply in
    // the same call. The protocol checked below comes from this text.
    responderCom(QStringLiteral("Recepcionar"),
                 respostaEloTech(QStringLiteral("<EnviarLoteRpsResposta xmlns=\"") + kNsEloTech +
                                 QStringLiteral("\"><NumeroLote>7</NumeroLote><DataRecebimento>"
                                                "2024-03-05T10:21:00-03:00</DataRecebimento><Protocolo>PROT-7"
                                                "</Protocolo></EnviarLoteRpsResposta>")));
    // The batch number given here must show up in the message as NumeroLote 7, right before the
    // company's document.
    nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
    TNFSeEmiteResponse& lote = nfse->WebService().Emite();
    EXPECT_TRUE(lote.Sucesso) << textos(lote.Erros());
    EXPECT_EQ(lote.Protocolo, "PROT-7");
    EXPECT_EQ(aceita(QStringLiteral("Recepcionar")).soapAction, "");
    const QString m = mensagemDe(QStringLiteral("Recepcionar"));
    // The opening of LoteRps is joined to the requester, so the test fails if anything slips in
    // between the two, not just when the block is missing.
    EXPECT_TRUE(m.contains(requerente("true") + QStringLiteral("<LoteRps"))) << m.toStdString();
    EXPECT_TRUE(
        m.contains(QStringLiteral("<NumeroLote>7</NumeroLote><CpfCnpj><Cnpj>12345678000195</Cnpj>"
                                  "</CpfCnpj><InscricaoMunicipal>123</InscricaoMunicipal><QuantidadeRps>1<")))
        << m.toStdString();
    // Counts opening tags: the loaded note has two items, and one element is expected for each.
    EXPECT_EQ(m.count(QStringLiteral("<ItemServico>")), 2);
    // Letter M is the written form of tdMateriais: the round-trip test below reads the same
    // document back with that type.
    EXPECT_TRUE(
        m.contains(QStringLiteral("<DadosDeducao><TipoDeducao>M</TipoDeducao><Cnpj>11222333000181</Cnpj>")))
        << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("<Aliquota>5.0000</Aliquota>"))) << m.toStdString();
    conferirPacote(m);
    // Both spellings are searched for, because a log line could leak the raw password while a
    // saved XML file would hold the escaped one. The message taken from the wire above does
    // contain it, so the masking must touch the kept copies and leave the sent request alone.
    for (const QString& s : {kSenhaEloTech, QStringLiteral("s&amp;nha&lt;1&gt;")}) {
        SCOPED_TRACE(s.toStdString());
        EXPECT_FALSE(lote.EnvelopeEnvio.contains(s));
        // The files are compared as bytes, which is why the password is turned into UTF-8 before
        // the search.
        const QMap<QString, QByteArray> a = arquivos();
        for (auto it = a.begin(); it != a.end(); ++it)
            EXPECT_FALSE(it.value().contains(s.toUtf8())) << it.key().toStdString();
        for (const QString& l : std::as_const(log))
            EXPECT_FALSE(l.contains(s)) << l.toStdString();
    }
}

// Where the requester goes in each request, every message held to the package.
TEST_F(EloTechNaCidade, TheRequesterInEveryRequest) {
    // Shared with the cancellation case through a capture by reference, and used again at the end
    // of the test with its access key cleared.
    TInfCancelamento canc;
    canc.NumeroNFSe = QStringLiteral("901");
    canc.CodCancelamento = QStringLiteral("1");
    // Another city in the data: the configured one is named.
    canc.CodMunicipio = 4113502;
    // Blanks at both ends and letters of both cases: the message must lose the blanks and keep the
    // case, so the key ends in ABCDEF just as typed.
    canc.ChaveNFSe = QStringLiteral(" 0123456789abcdef0123456789ABCDEF ");
    // One row per operation: chamar sends the request, rota is the name under which the simulator
    // recorded it, every text in trechos must be in the message and no text in ausentes may be.
    struct Caso {
        const char* nome;
        const char* rota;
        std::function<void()> chamar;
        QStringList trechos;
        QStringList ausentes;
    };
    // Appended straight to a root element's name, it requires that root to carry no prefix and to
    // declare the namespace as its default.
    const QString raiz = QStringLiteral(" xmlns=\"") + kNsEloTech + QLatin1Char('"');
    // The calls are stored here and run later in the loop. They capture by reference, so whatever
    // they use must stay alive, and unchanged where it matters, until the loop ends.
    const std::vector<Caso> casos = {
        {"batch query by its number",
         "ConsultarLote",
         [&] { nfse->ConsultarLoteRps(QString(), QStringLiteral("7")); },
         {QStringLiteral("<ConsultarLoteRpsEnvio") + raiz,
          QStringLiteral(">") + requerente("true") +
              QStringLiteral("<NumeroLote>7</NumeroLote></ConsultarLoteRpsEnvio>")},
         {QStringLiteral("<Protocolo>"), QStringLiteral("<Prestador>")}},
        {"RPS query: the requester after the RPS",
         "ConsultarNFSePorRps",
         [&] { nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1")); },
         {QStringLiteral("</IdentificacaoRps>") + requerente("true") +
          QStringLiteral("</ConsultarNfseRpsEnvio>")},
         {QStringLiteral("<Prestador>")}},
        {"range of one number: the final number still sent",
         "ConsultarNFSePorFaixa",
         [&] { nfse->ConsultarNFSePorFaixa(QStringLiteral("901"), QStringLiteral("901")); },
         {QStringLiteral(">") + requerente("true") +
          QStringLiteral(
              "<Faixa><NumeroNfseInicial>901</NumeroNfseInicial><NumeroNfseFinal>901</NumeroNfseFinal>"
              "</Faixa><Pagina>1</Pagina>")},
         {QStringLiteral("<Prestador>")}},
        {"services rendered",
         "ConsultarNFSeServicoPrestado",
         [&] {
             // Two null dates mean no period. The expected text goes from NumeroNfse directly to
             // Pagina, so an empty period element between them would fail the case.
             nfse->ConsultarNFSeServicoPrestadoPorNumero(QStringLiteral("901"), 3, QDateTime(), QDateTime(),
                                                         TtpPeriodo::tpEmissao);
         },
         {QStringLiteral("<ConsultarNfseServicoPrestadoEnvio") + raiz,
          QStringLiteral(">") + requerente("true") +
              QStringLiteral("<NumeroNfse>901</NumeroNfse><Pagina>3</Pagina>")},
         {QStringLiteral("<Prestador>")}},
        {"cancellation: the configured city, the access key trimmed, no verification code",
         "Cancelar",
         [&] { nfse->CancelarNFSe(canc); },
         {QStringLiteral("<CancelarNfseEnvio") + raiz,
          QStringLiteral(">") + requerente("true") + QStringLiteral("<Pedido>"),
          QStringLiteral(
              "<CodigoMunicipio>9999999</CodigoMunicipio></IdentificacaoNfse><ChaveAcesso>"
              "0123456789abcdef0123456789ABCDEF</ChaveAcesso><CodigoCancelamento>1</CodigoCancelamento>")},
         {QStringLiteral("CodigoVerificacao"), QStringLiteral("4113502")}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Only the outgoing message matters here; the outcome of the call is not looked at. Each
        // row uses an operation name of its own, so the message fetched next cannot be that of
        // another row.
        k.chamar();
        const QString m = mensagemDe(QString::fromLatin1(k.rota));
        for (const QString& t : k.trechos)
            EXPECT_TRUE(m.contains(t)) << m.toStdString();
        for (const QString& t : k.ausentes)
            EXPECT_FALSE(m.contains(t)) << m.toStdString();
        // The fragments check chosen spots. The schema check covers the rest, such as the order of
        // elements and mandatory ones that are missing.
        conferirPacote(m);
    }

    // Production says so; a batch query without its number, and a cancellation without the access key the
    // package demands, are refused before sending.
    nfse->Configuracoes().WebServices().Ambiente = TRUVeTipoAmbiente::taProducao;
    // Read from the method directly, since no request is needed to see the flag. The environment
    // stays in production for the remainder of the test.
    EXPECT_TRUE(prov->MontarIdentificacaoRequerente().contains(QStringLiteral("<Homologa>false</Homologa>")));
    // Counts the requests of the two operations that are about to be refused. Each match adds one,
    // as the result of the comparison is converted to a number.
    const auto enviados = [this] {
        int n = 0;
        for (const auto& q : sim->requisicoes())
            n += q.operacao == QLatin1String("ConsultarLote") || q.operacao == QLatin1String("Cancelar");
        return n;
    };
    // The loop above has already sent requests of both kinds, so the proof is an unchanged count,
    // not a count of zero.
    const int antes = enviados();
    // The protocol alone is given and the number is left out: the protocol does not stand in for
    // it, and the query ends with X111.
    nfse->ConsultarLoteRps(QStringLiteral("PROT-1"));
    EXPECT_EQ(codigos(nfse->WebService().ConsultaLoteRps().Erros()), QStringList{QStringLiteral("X111")});
    canc.ChaveNFSe.clear();
    nfse->CancelarNFSe(canc);
    TNFSeCancelaNFSeResponse& semChave = nfse->WebService().CancelaNFSe();
    // An assertion that stops the test, because the next check reads the first error and needs it
    // to exist.
    ASSERT_EQ(codigos(semChave.Erros()), QStringList{QStringLiteral("X800")});
    EXPECT_TRUE(semChave.Erros()[0]->Descricao.contains(QStringLiteral("ChaveAcesso")))
        << textos(semChave.Erros());
    // Codes alone would not show whether the refusal came before or after sending. The unchanged
    // count does.
    EXPECT_EQ(enviados(), antes);
}

// The substitution carries the cancellation's request alone: its Pedido, none when it has none.
TEST_F(EloTechNaCidade, TheSubstitutionKeepsOnlyThePedido) {
    // pedCanc is the cancellation request handed in, esperado what must be left of it.
    struct Caso {
        const char* nome;
        QString pedCanc, esperado;
    };
    const std::vector<Caso> casos = {
        {"a whole request",
         "<CancelarNfseEnvio><IdentificacaoRequerente/><Pedido><a/></Pedido></CancelarNfseEnvio>",
         "<Pedido><a/></Pedido>"},
        {"no Pedido", "<CancelarNfseEnvio><x/></CancelarNfseEnvio>", ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TNFSeSubstituiNFSeResponse r;
        // PedCanc is both input and output: it enters as the whole cancellation request and is
        // overwritten with its Pedido, or emptied when there is none.
        r.PedCanc = k.pedCanc;
        TNFSeParamsResponse p;
        // TagEnvio names the outer element of the message, and Xml is placed after the Pedido
        // inside SubstituicaoNfse.
        p.TagEnvio = QStringLiteral("SubstituirNfseEnvio");
        p.Xml = QStringLiteral("<Rps/>");
        // Called directly, with no sending and no schema check, so the tiny made-up fragments are
        // enough.
        prov->GerarMsgDadosSubstituiNFSe(r, p);
        EXPECT_EQ(r.PedCanc, k.esperado);
        // Equality over the whole text, not a search: the requester of the cancellation handed in
        // must not survive beside the one built from the configuration, and this comparison would
        // show a second one.
        EXPECT_EQ(r.ArquivoEnvio, QStringLiteral("<SubstituirNfseEnvio>") + requerente("true") +
                                      QStringLiteral("<SubstituicaoNfse>") + k.esperado +
                                      QStringLiteral("<Rps/></SubstituicaoNfse></SubstituirNfseEnvio>"));
    }
}

// EloTech's own cancellation answer through the city, and the city's messages as they came.
TEST_F(EloTechNaCidade, TheCancellationAnswer) {
    // These elements have no prefix, while the confirmed case wraps them in prefixed ones. The
    // reader therefore has to find them by local name.
    const QString confirmacao = QStringLiteral(
        "<ConfirmacaoCancelamento><Pedido><InfPedidoCancelamento><IdentificacaoNfse><Numero>901</Numero>"
        "<CpfCnpj><Cnpj>12345678000195</Cnpj></CpfCnpj><InscricaoMunicipal>123</InscricaoMunicipal>"
        "<CodigoMunicipio>9999999</CodigoMunicipio></IdentificacaoNfse><CodigoCancelamento>1</"
        "CodigoCancelamento>"
        "</InfPedidoCancelamento></Pedido><DataHora>2024-03-06T09:00:00-03:00</DataHora>"
        "</ConfirmacaoCancelamento>");
    // Only the root is prefixed here. The inner content chooses for itself, so the rows can mix
    // prefixed and plain elements.
    const auto resposta = [](const QString& dentro) {
        return respostaEloTech(QStringLiteral("<ns2:CancelarNfseResposta xmlns:ns2=\"") + kNsEloTech +
                               QStringLiteral("\">") + dentro +
                               QStringLiteral("</ns2:CancelarNfseResposta>"));
    };
    // erros is the exact list of codes in order; an empty list means the cancellation is expected
    // to succeed.
    struct Caso {
        const char* nome;
        std::string corpo;
        QStringList erros;
    };
    // Each row stops the reading at a different depth: no note block gives X210, a block without
    // confirmation X204, and a message from the city is followed by X209. For the truncated row,
    // 150 characters reach past the 119 of the envelope's opening and end inside the answer's own
    // opening tag, so nothing is ever closed.
    const std::vector<Caso> casos = {
        {"confirmed, prefixed",
         resposta(QStringLiteral("<ns2:tcRetCancelamento><ns2:NfseCancelamento>") + confirmacao +
                  QStringLiteral("</ns2:NfseCancelamento></ns2:tcRetCancelamento>")),
         {}},
        {"the city's message, its escaped text kept",
         resposta(QStringLiteral("<ListaMensagemRetorno>") +
                  mensagem(QStringLiteral("E79"), QStringLiteral("Nota j&amp;aacute; cancelada &amp; paga")) +
                  QStringLiteral("</ListaMensagemRetorno>")),
         {"E79", "X209"}},
        {"no note block: X210 alone", resposta(QStringLiteral("<tcRetCancelamento/>")), {"X210"}},
        {"no confirmation",
         resposta(QStringLiteral("<tcRetCancelamento><NfseCancelamento/></tcRetCancelamento>")),
         {"X204"}},
        {"truncated XML",
         resposta(QStringLiteral("<tcRetCancelamento><NfseCancelamento>")).substr(0, 150),
         {"X999"}},
    };
    // Complete and the same for every row, access key included, so that the request gets through
    // and only the answer makes the difference.
    TInfCancelamento canc;
    canc.NumeroNFSe = QStringLiteral("901");
    canc.CodCancelamento = QStringLiteral("1");
    canc.ChaveNFSe = QStringLiteral("0123456789abcdef0123456789abcdef");
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Replaced before each call, since all rows go through the same operation.
        responderCom(QStringLiteral("Cancelar"), k.corpo);
        nfse->CancelarNFSe(canc);
        TNFSeCancelaNFSeResponse& c = nfse->WebService().CancelaNFSe();
        EXPECT_EQ(codigos(c.Erros()), k.erros) << textos(c.Erros());
        // Success and the error list must agree: any error code at all means no success.
        EXPECT_EQ(c.Sucesso, k.erros.isEmpty());
        if (k.erros.isEmpty()) {
            TRetCancelamento& r = c.RetCancelamento();
            // The offset of -3 * 3600 seconds is the -03:00 of the answer. QDateTime compares
            // instants, so a time read without its offset would differ wherever the machine runs
            // in another zone.
            EXPECT_EQ(r.DataHora, QDateTime(QDate(2024, 3, 6), QTime(9, 0), QTimeZone(-3 * 3600)));
            EXPECT_EQ(r.Pedido().IdentificacaoNfse.Numero, "901");
            EXPECT_EQ(r.Pedido().IdentificacaoNfse.Cnpj, "12345678000195");
            EXPECT_EQ(r.Pedido().CodigoCancelamento, "1");
            // No situation of its own is made up.
            EXPECT_EQ(r.Situacao, "");
        }
        // The text is decoded once only. The city escaped an HTML entity for XML, and after one
        // decoding the entity for the accented letter is still there as text, while the lone
        // escaped ampersand has become a plain one. A second decoding would alter the city's
        // message.
        if (k.erros.contains(QStringLiteral("E79")))
            EXPECT_EQ(c.Erros()[0]->Descricao, QString::fromUtf8("Nota j&aacute; cancelada & paga"));
        if (k.erros.contains(QStringLiteral("X999")))
            EXPECT_TRUE(c.Erros()[0]->Descricao.contains(QStringLiteral("incompleta"))) << textos(c.Erros());
    }
}

// The item list as the RPS writes it, case by case.
TEST_F(EloTechNaCidade, TheItemListAndItsDeductions) {
    // Adds one item to the note, with figures that agree: 1.5 units at 10 make 15. The fraction
    // also shows the decimals, since quantity and unit price go out with five of them, as 1.50000
    // and 10.00000.
    const auto item = [](TNFSe& n, TTipoDeducao tipo, const char* doc) {
        TItemServicoCollectionItem& i = *n.Servico.ItemServico.New();
        i.ItemListaServico = QStringLiteral("14.01");
        i.CodigoCnae = QStringLiteral("4520001");
        i.Descricao = QStringLiteral("Peça");
        i.Quantidade = 1.5;
        i.ValorUnitario = 10;
        i.ValorTotal = 15;
        i.DadosDeducao.TipoDeducao = tipo;
        // Passed on with its punctuation. The writer keeps the digits and their number picks the
        // element: 123.456.789-09 has eleven and becomes Cpf 12345678909, while fourteen digits
        // become Cnpj.
        i.DadosDeducao.CpfCnpj = QString::fromLatin1(doc);
        i.DadosDeducao.ValorTotalNotaFiscal = 15;
    };
    // doc and tipo apply to every item of the row. alerta says whether the limit warning is
    // expected after the XML is generated.
    struct Caso {
        const char* nome;
        int itens;
        TTipoDeducao tipo;
        const char* doc;
        QStringList trechos;
        QStringList ausentes;
        bool alerta;
    };
    // With tdNenhum the whole DadosDeducao group is left out, even though the item has a deduction
    // value of 15. Eleven items is the smallest number above the limit of ten.
    const std::vector<Caso> casos = {
        {"no deduction",
         1,
         TTipoDeducao::tdNenhum,
         "",
         {"<Quantidade>1.50000</Quantidade><ValorUnitario>10.00000<"},
         {"DadosDeducao"},
         false},
        {"an 11-digit document is a CPF",
         1,
         TTipoDeducao::tdSubEmpreitada,
         "123.456.789-09",
         {"<DadosDeducao><TipoDeducao>S</TipoDeducao><Cpf>12345678909</Cpf><ValorTotalNotaFiscal>15.00<"},
         {},
         false},
        {"a 14-digit document is a CNPJ",
         1,
         TTipoDeducao::tdEquipamento,
         "11.222.333/0001-81",
         {"<TipoDeducao>E</TipoDeducao><Cnpj>11222333000181</Cnpj>"},
         {},
         false},
        {"eleven items: all written, one alert", 11, TTipoDeducao::tdNenhum, "", {}, {}, true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Each row starts from an empty list, so the note and its alerts belong to that row alone.
        nfse->NotasFiscais().Clear();
        TNotaFiscal* n = novaNota(15);
        for (int i = 0; i < k.itens; ++i)
            item(n->NFSe(), k.tipo, k.doc);
        const QString xml = n->GerarXML();
        for (const QString& t : k.trechos)
            EXPECT_TRUE(xml.contains(t)) << xml.toStdString();
        for (const QString& t : k.ausentes)
            EXPECT_FALSE(xml.contains(t)) << xml.toStdString();
        // Going over the limit warns but drops nothing: eleven items in, eleven elements out.
        EXPECT_EQ(xml.count(QStringLiteral("<ItemServico>")), k.itens);
        // Counts occurrences, so a warning repeated for each extra item or each pass over the list
        // would fail too.
        EXPECT_EQ(n->Alertas().count(QStringLiteral("Máximo 10")), k.alerta ? 1 : 0)
            << n->Alertas().toStdString();
        // The service codes go with the items, not in Servico itself.
        EXPECT_TRUE(xml.contains(QStringLiteral("<IssRetido>2</IssRetido><Discriminacao>")))
            << xml.toStdString();
    }
}

// What the writer puts out the reader takes back, in the XML and in the INI form (the deduction of the
// first item in "DadosDeducao001").
TEST_F(EloTechNaCidade, ItemsAndDeductionsComeBack) {
    carregar();
    TNotaFiscal& n = *nfse->NotasFiscais()[0];
    ASSERT_EQ(n.NFSe().Servico.ItemServico.Count(), 2);
    // The fixture's second item carries the deduction; the first gets one too, for the INI's first section.
    TDadosDeducao& d1 = n.NFSe().Servico.ItemServico[0]->DadosDeducao;
    // The figures fit together, as 10 percent of 12.5 is 1.25, and all three differ, so a reader
    // that swaps two fields is caught.
    d1.TipoDeducao = TTipoDeducao::tdSubEmpreitada;
    d1.CpfCnpj = QStringLiteral("12345678909");
    d1.NumeroNotaFiscalReferencia = QStringLiteral("55");
    d1.ValorTotalNotaFiscal = 12.5;
    d1.PercentualADeduzir = 10;
    d1.ValorADeduzir = 1.25;
    n.NFSe().Servico.Valores.tribFed.CST = TCST::cst01;

    // Sections are numbered from 1 with three digits: item 0 goes to 001 and item 1 to 002. Both
    // texts are produced from the same note before the loop adds the notes that read them.
    const QString ini = n.GerarNFSeIni();
    EXPECT_TRUE(ini.contains(QStringLiteral("[DadosDeducao001]"))) << ini.toStdString();
    EXPECT_TRUE(ini.contains(QStringLiteral("[DadosDeducao002]"))) << ini.toStdString();
    const QString xml = n.GerarXML();
    EXPECT_TRUE(xml.contains(QStringLiteral("<CSTPisCofins>01</CSTPisCofins></Valores>")))
        << xml.toStdString();

    for (const bool doIni : {true, false}) {
        SCOPED_TRACE(doIni ? "INI" : "XML");
        // Reads into a fresh note, so nothing found below can be left over from the one that was
        // written.
        TNotaFiscal* lida = nfse->NotasFiscais().New();
        ASSERT_TRUE(doIni ? lida->LerArqIni(ini) : lida->LerXML(xml));
        const TItemServicoCollection& itens = lida->NFSe().Servico.ItemServico;
        // Stops the test when the count is wrong, because the checks below index both items.
        ASSERT_EQ(itens.Count(), 2);
        const TDadosDeducao& a = itens[0]->DadosDeducao;
        EXPECT_EQ(a.TipoDeducao, TTipoDeducao::tdSubEmpreitada);
        EXPECT_EQ(a.CpfCnpj, "12345678909");
        EXPECT_EQ(a.NumeroNotaFiscalReferencia, "55");
        // These values pass through text with limited decimals. They were chosen to survive it
        // unrounded, which is what makes an exact comparison possible.
        EXPECT_DOUBLE_EQ(a.ValorTotalNotaFiscal, 12.5);
        EXPECT_DOUBLE_EQ(a.PercentualADeduzir, 10);
        EXPECT_DOUBLE_EQ(a.ValorADeduzir, 1.25);
        const TDadosDeducao& b = itens[1]->DadosDeducao;
        EXPECT_EQ(b.TipoDeducao, TTipoDeducao::tdMateriais);
        EXPECT_EQ(b.CpfCnpj, "11222333000181");
        // The XML writer takes the accents off, as configured; the INI keeps the text.
        EXPECT_EQ(itens[1]->Descricao, doIni ? QString::fromUtf8("Peças") : QStringLiteral("Pecas"));
        EXPECT_DOUBLE_EQ(itens[0]->Quantidade, 2);
        EXPECT_DOUBLE_EQ(itens[0]->ValorTotal, 80);
        if (!doIni)
            EXPECT_EQ(lida->NFSe().Servico.Valores.tribFed.CST, TCST::cst01);
    }
}

// The IBS/CBS group under EloTech's names, only when the note declares tax-reform data; a recipient with a
// CNPJ and no NIF carries both the document group and the reason for no NIF.
TEST_F(EloTechNaCidade, TheIbsCbsGroupUnderItsNames) {
    TNotaFiscal* n = novaNota(15);
    // Checked before any recipient data is set, to show that a plain note gives no group. Filling
    // in the recipient below is enough to bring it in.
    EXPECT_FALSE(n->GerarXML().contains(QStringLiteral("InfIbsCbs")));
    TDadosdaPessoa& d = n->NFSe().IBSCBS.dest;
    d.CNPJCPF = QStringLiteral("11222333000181");
    d.xNome = QStringLiteral("Destino Ltda");
    d.ender.xLgr = QStringLiteral("Rua C");
    // Generated again from the same note, so the new data must be picked up and no earlier XML
    // reused.
    const QString xml = n->GerarXML();
    EXPECT_TRUE(xml.contains(QStringLiteral("<InfIbsCbs>"))) << xml.toStdString();
    // Joining the two closing tags pins the group as the last child of the declaration.
    EXPECT_TRUE(xml.contains(QStringLiteral("</InfIbsCbs></InfDeclaracaoPrestacaoServico>")))
        << xml.toStdString();
    // The fragment stops at the opening of cNaoNif: its presence and place after the document are
    // checked, not its value.
    EXPECT_TRUE(xml.contains(QStringLiteral("<dest><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj><cNaoNif>")))
        << xml.toStdString();
    // Only the street is set, and the address element holds just that, with no separators left for
    // the empty parts.
    EXPECT_TRUE(xml.contains(QStringLiteral("<XNome>Destino Ltda</XNome><end>Rua C</end></dest>")))
        << xml.toStdString();
    EXPECT_FALSE(xml.contains(QStringLiteral("gReeRepRes")));
}

// The built-in city table: the list's one Asten city and seven EloTech cities, two of them on their own
// plain-http service (used for them alone), five whose list entry gives no absolute address (written
// without one); AEG and DataSmart have no city in the list. Each provider's schema folder is shipped.
TEST(TabelaCidadesChaves, TheCitiesAndSchemasOfTheFourProviders) {
    // Needs no simulated city: it reads the table from the source tree and the schemas from beside
    // the test program.
    TabelaCidades t;
    QFile f(talvex::test::sourcePath(QStringLiteral("resources/servicos/RUVeNFSeXServicos.ini")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    t.Carregar(dfe_util::decodeUtf8OrAnsi(f.readAll()));
    QMap<QString, QStringList> por;
    // City sections are named by their numeric code. A name that is not a number converts to 0 and
    // is skipped, as is a section without a Provedor key. The codes are gathered in the order the
    // sections are read, so the lists expected below depend on that order.
    for (const QString& s : t.ReadSections())
        if (s.toInt() != 0 && t.ValueExists(s, QStringLiteral("Provedor")))
            por[t.ReadString(s, QStringLiteral("Provedor"))] << s;
    EXPECT_EQ(por.value("Asten"), QStringList{"4314407"});
    EXPECT_EQ(por.value("EloTech"),
              QStringList({"4110706", "4113502", "4114807", "4115002", "4117701", "4119509", "4119905"}));
    // A provider that is not in the map gives an empty list, so this holds when no section names
    // it.
    EXPECT_TRUE(por.value("AEG").isEmpty());
    EXPECT_TRUE(por.value("DataSmart").isEmpty());
    EXPECT_FALSE(t.ValueExists("4314407", "ProRecepcionar"));
    const QString loanda = QStringLiteral("http://200.2.100.110:8080/WebEloWS/nfseService");
    EXPECT_EQ(t.ReadString("4113502", "ProRecepcionar"), loanda);
    EXPECT_EQ(t.ReadString("4110706", "HomRecepcionar"),
              "http://tributos.irati.pr.gov.br:9800/WSIss/nfseService");
    // The match is on the pair of city and address: the same address is accepted for its own city
    // and refused for another one, even of the same provider.
    EXPECT_TRUE(EnderecoDaTabelaInterna(4113502, loanda));
    EXPECT_FALSE(EnderecoDaTabelaInterna(4110706, loanda));
    // The key must be absent altogether; a key present with an empty value would fail here.
    for (const char* c : {"4114807", "4115002", "4117701", "4119509", "4119905"}) {
        EXPECT_FALSE(t.ValueExists(c, "ProRecepcionar")) << c;
        EXPECT_FALSE(t.ValueExists(c, "HomRecepcionar")) << c;
    }

    // The schema folder and file of a provider, and the target namespace that file must declare.
    struct Caso {
        const char* pasta;
        const char* arquivo;
        const char* alvo;
    };
    const Caso casos[] = {
        {"AEG/2.02", "nfse_v2_02.xsd", "http://www.abrasf.org.br/nfse.xsd"},
        {"Asten/2.02", "nfse.xsd", "http://www.abrasf.org.br/nfse.xsd"},
        {"DataSmart/2.02", "nfse_v2_02.xsd", "http://www.abrasf.org.br/nfse.xsd"},
        {"EloTech/2.03", "nfse_v2_03.xsd", "http://shad.elotech.com.br/schemas/iss/nfse_v2_03.xsd"},
    };
    // Looked up next to the executable, so the build has to place the Schemas folder there before
    // the test runs.
    const QDir schemas(QCoreApplication::applicationDirPath() + QStringLiteral("/Schemas"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pasta);
        QFile x(schemas.filePath(QString::fromLatin1(c.pasta) + QLatin1Char('/') + QLatin1String(c.arquivo)));
        ASSERT_TRUE(x.open(QIODevice::ReadOnly));
        // A text search, not an XML parse: the attribute must be written with double quotes and no
        // blanks around the equals sign. Including the closing quote keeps a longer namespace with
        // the same beginning from passing.
        EXPECT_TRUE(
            QString::fromUtf8(x.readAll())
                .contains(QStringLiteral("targetNamespace=\"") + QLatin1String(c.alvo) + QLatin1Char('"')));
    }
}
