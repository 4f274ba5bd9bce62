// The ABRASF 2.0x family's cancellation and substitution: the checks, the signed request the city takes,
// the confirmation with the cancellation document kept (also under an Id the city made hostile), and the
// two notes of a substitution answer with its defects.

#include "provedor_abrasf2_fixture.h"

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;

namespace {

// Holds the two halves of one exchange: pedido() builds the request and confirmacao() the city's
// answer to it. Both speak of note 900, cancellation code 1 and municipality 3550308, so a test
// can change a single detail and put a different result down to that detail.
class Abrasf2Cancelamento : public Abrasf2NaCidade {
protected:
    // The base prepares the component and the simulated city first; the setting below is then put
    // on top of that.
    void SetUp() override {
        Abrasf2NaCidade::SetUp();
        // The component's query after a cancellation is its own affair.
        nfse->Configuracoes().Geral().ConsultaAposCancelar = false;
    }
    // The least a request needs to pass the checks: number, code and municipality. Series, reason
    // and verification code stay empty on purpose, so that turning on a setting that demands one
    // of them is enough to make the request fail.
    static TInfCancelamento pedido() {
        TInfCancelamento i;
        i.NumeroNFSe = QStringLiteral("900");
        i.CodCancelamento = QStringLiteral("1");
        i.CodMunicipio = 3550308;
        return i;
    }
    // The request as the city confirms it, with the Id it gives.
    static QString confirmacao(const QString& id, bool comDataHora = true) {
        // The Id is escaped because it lands inside an attribute, and a test may pass any text.
        // Everything else is fixed, so the CNPJ and the code that the tests read back come from
        // this answer. With comDataHora false the DataHora element is left out altogether, not
        // sent empty.
        return QStringLiteral(
                   "<RetCancelamento><NfseCancelamento versao=\"2.02\"><Confirmacao Id=\"c1\"><Pedido>"
                   "<InfPedidoCancelamento Id=\"") +
               id.toHtmlEscaped() +
               QStringLiteral(
                   "\"><IdentificacaoNfse><Numero>900</Numero><CpfCnpj><Cnpj>12345678000195</Cnpj>"
                   "</CpfCnpj><InscricaoMunicipal>123</InscricaoMunicipal><CodigoMunicipio>3550308"
                   "</CodigoMunicipio></IdentificacaoNfse><CodigoCancelamento>1</CodigoCancelamento>"
                   "</InfPedidoCancelamento></Pedido>") +
               (comDataHora ? QStringLiteral("<DataHora>2024-03-06T09:00:00-03:00</DataHora>") : QString()) +
               QStringLiteral("</Confirmacao></NfseCancelamento></RetCancelamento>");
    }
};

TEST_F(Abrasf2Cancelamento, ChecksStopTheRequestAndTheOptionalElementsFollowTheSettings) {
    struct Caso {
        const char* nome;
        // Gets the request and the settings together, since a case either spoils the request or
        // makes the city more demanding.
        std::function<void(TInfCancelamento&, TConfigGeral&)> ajustar;
        QString codigo;
    };
    const Caso casos[] = {
        {"no number", [](TInfCancelamento& i, TConfigGeral&) { i.NumeroNFSe.clear(); }, "X108"},
        {"no code", [](TInfCancelamento& i, TConfigGeral&) { i.CodCancelamento.clear(); }, "X109"},
        {"no series where the city wants one",
         [](TInfCancelamento&, TConfigGeral& g) { g.CancPreencherSerieNfse = true; }, "X112"},
        {"no reason where the city wants one",
         [](TInfCancelamento&, TConfigGeral& g) { g.CancPreencherMotivo = true; }, "X110"},
        {"no verification code where the city wants one",
         [](TInfCancelamento&, TConfigGeral& g) { g.CancPreencherCodVerificacao = true; }, "X117"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TConfigGeral& g = prov->GetConfigGeral();
        // The provider keeps its settings from one pass to the next. Without this reset the case
        // that asks for a reason would still have the series demanded by the case before it, and
        // X112 would turn up beside X110.
        g.CancPreencherSerieNfse = g.CancPreencherMotivo = g.CancPreencherCodVerificacao = false;
        TInfCancelamento i = pedido();
        c.ajustar(i, g);
        nfse->CancelarNFSe(i);
        TNFSeCancelaNFSeResponse& r = nfse->WebService().CancelaNFSe();
        // The whole list is compared, so a second error fails the case, and so does one left over
        // from the pass before. An empty ArquivoEnvio shows that the check came before the message
        // was built.
        EXPECT_EQ(codigos(r.Erros()), QStringList{c.codigo});
        EXPECT_TRUE(r.ArquivoEnvio.isEmpty());
    }
    EXPECT_TRUE(sim->requisicoes().empty());

    // Given, they stand in the request, trimmed and escaped.
    TConfigGeral& g = prov->GetConfigGeral();
    // All three are on at once, so a single message shows where each optional element goes.
    g.CancPreencherSerieNfse = g.CancPreencherMotivo = g.CancPreencherCodVerificacao = true;
    // Signature and schema play no part in this half. No answer is set up for the call either:
    // only the message kept in ArquivoEnvio is read, so how the sending ends doesn't matter.
    prov->GetConfigAssinar().CancelarNFSe = false;
    prov->GetConfigSchemas().Validar = false;
    TInfCancelamento i = pedido();
    // The outer spaces and the sign are both part of the case: " S<1 " must come out as S&lt;1.
    i.SerieNFSe = QStringLiteral(" S<1 ");
    // Here the ampersand is escaped and the accent is dropped as well: "emissão" is sent as
    // "emissao".
    i.MotCancelamento = QStringLiteral("Erro & emissão");
    i.CodVerificacao = QStringLiteral("AB12");
    nfse->CancelarNFSe(i);
    const QString envio = nfse->WebService().CancelaNFSe().ArquivoEnvio;
    // The neighbouring elements belong to the expected text because order matters: the series
    // stands between the number and the CpfCnpj, the verification code closes the identification,
    // and the reason follows the cancellation code.
    EXPECT_TRUE(envio.contains(QStringLiteral("<Numero>900</Numero><Serie>S&lt;1</Serie><CpfCnpj>")))
        << envio.toStdString();
    EXPECT_TRUE(
        envio.contains(QStringLiteral("<CodigoMunicipio>3550308</CodigoMunicipio><CodigoVerificacao>AB12"
                                      "</CodigoVerificacao></IdentificacaoNfse>")))
        << envio.toStdString();
    EXPECT_TRUE(envio.contains(QStringLiteral("</CodigoCancelamento><MotivoCancelamento>Erro &amp; emissao"
                                              "</MotivoCancelamento></InfPedidoCancelamento>")))
        << envio.toStdString();
}

TEST_F(Abrasf2Cancelamento, TheConfirmationKeepsTheCancellationDocumentUnderASafeName) {
    struct Caso {
        const char* nome;
        QString id;
        // Steers three things at once: whether the answer carries DataHora, the last argument
        // given to responder, and the success expected at the end.
        bool dataHora;
        QString arquivo; // empty: none written
    };
    // The second Id shows how the file name is made: the leading dots go and each slash becomes an
    // underscore, so "../../../etc/x" turns into "_.._.._etc_x". With no separator left, the name
    // can't lead to another folder.
    const Caso casos[] = {
        {"confirmed", "Canc_12345678000195123900", true, "Canc_12345678000195123900-procCancNFSe.xml"},
        {"an Id that climbs out of the folder", "../../../etc/x", true, "_.._.._etc_x-procCancNFSe.xml"},
        {"no date: not cancelled, no success", "Canc_2", false, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        responder(QStringLiteral("/ws/cancelar"), QStringLiteral("CancelarNfse"),
                  resposta(QStringLiteral("CancelarNfseResposta"), confirmacao(c.id, c.dataHora)), false,
                  c.dataHora);
        TInfCancelamento i = pedido();
        nfse->CancelarNFSe(i);
        TNFSeCancelaNFSeResponse& r = nfse->WebService().CancelaNFSe();
        // The request as it reached the simulated city. An empty erro means the city had nothing
        // to object to, and an empty text from xmlsec means the signature verified.
        const auto q = ultima(QStringLiteral("/ws/cancelar"));
        EXPECT_EQ(q.erro, QString()) << q.dados.toStdString();
        EXPECT_EQ(xmlsec(q.dados), QString()) << q.dados.toStdString();
        // The Id of the request is built from the issuer and the note: Canc_, the CNPJ
        // 12345678000195, the municipal registration 123 and the number 900. It is the same in
        // each case, whatever Id the city answers with.
        EXPECT_TRUE(q.dados.contains(QStringLiteral(" Id=\"Canc_12345678000195123900\"")));
        // A confirmation without its date cancelled nothing: no success.
        EXPECT_EQ(r.Sucesso, c.dataHora) << textos(r.Erros());
        TRetCancelamento& ret = r.RetCancelamento();
        // The Id is kept in the response exactly as the city gave it, slashes included. Only the
        // file name is cleaned.
        EXPECT_EQ(ret.Pedido().InfID.ID, c.id);
        EXPECT_EQ(ret.Pedido().IdentificacaoNfse.Cnpj, "12345678000195");
        EXPECT_EQ(ret.Pedido().CodigoCancelamento, "1");
        const auto salvos = arquivos();
        // The response belongs to the component and is used again in each pass. As this case runs
        // last, the empty fields also show that "Sim", "Cancelado" and the path of the earlier
        // confirmations were cleared.
        if (c.arquivo.isEmpty()) {
            EXPECT_EQ(ret.Sucesso, "");
            EXPECT_EQ(ret.Situacao, "");
            EXPECT_TRUE(r.PathNome.isEmpty());
            continue;
        }
        EXPECT_EQ(ret.Sucesso, "Sim");
        EXPECT_EQ(ret.Situacao, "Cancelado");
        EXPECT_EQ(ret.DataHora.toString(Qt::ISODate).toStdString(), "2024-03-06T09:00:00-03:00");
        EXPECT_EQ(r.PathNome, c.arquivo);
        // An assertion that stops the test, because the file's content is read next. On failure it
        // prints the names that were written.
        ASSERT_TRUE(salvos.contains(c.arquivo)) << salvos.keys().join(QLatin1Char(' ')).toStdString();
        const QString doc = QString::fromUtf8(salvos.value(c.arquivo));
        // The kept document is not a copy of the answer. It has a root of its own, Cancelamento in
        // the family's namespace, holding the Pedido and the DataHora; the RetCancelamento,
        // NfseCancelamento and Confirmacao around them are gone.
        EXPECT_TRUE(doc.startsWith(QStringLiteral("<Cancelamento xmlns=\"") + kNsAbrasf +
                                   QStringLiteral("\"><Pedido>")))
            << doc.toStdString();
        EXPECT_TRUE(doc.endsWith(QStringLiteral("</Pedido><DataHora>2024-03-06T09:00:00-03:00</DataHora>"
                                                "</Cancelamento>")))
            << doc.toStdString();
    }
    // Nothing written outside the output folder.
    EXPECT_FALSE(QFileInfo::exists(saida.path() + QStringLiteral("/../../etc/x-procCancNFSe.xml")));
}

TEST_F(Abrasf2Cancelamento, SubstitutionChecks) {
    // The first two calls go straight to the provider with a response of the test's own, which
    // shows the preparation alone. With no cancellation request in PedCanc it stops at X107.
    TNFSeSubstituiNFSeResponse vazio;
    prov->PrepararSubstituiNFSe(vazio);
    EXPECT_EQ(codigos(vazio.Erros()), QStringList{"X107"});

    // The same response goes in again, and preparing doesn't empty its errors: X107 is still there
    // from the first call. X002 is the new one, since the request is now present but no RPS has
    // been added yet.
    vazio.PedCanc = QStringLiteral("<Pedido/>");
    prov->PrepararSubstituiNFSe(vazio);
    EXPECT_EQ(codigos(vazio.Erros()), QStringList({"X107", "X002"}));
    EXPECT_TRUE(vazio.ArquivoEnvio.isEmpty());

    TInfCancelamento i = pedido();
    TNFSeSubstituiNFSeResponse& r = nfse->WebService().SubstituiNFSe();
    // A substitution carries a single RPS, so the second note is one too many. This time the call
    // goes through the component, which must stop before sending and come back to idle.
    novaNota(15);
    novaNota(16);
    nfse->SubstituirNFSe(i);
    ASSERT_EQ(codigos(r.Erros()), QStringList{"X003"});
    EXPECT_EQ(r.Erros()[0]->Descricao,
              QStringLiteral("Conjunto de RPS transmitidos (máximo de 1 RPS) excedido. Quantidade atual: 2"));
    EXPECT_TRUE(sim->requisicoes().empty());
    EXPECT_EQ(nfse->Status(), TStatusRUVeNFSe::stNFSeIdle);
}

// The substitution's RPS, signed alone, verifies inside the message under each prefix form, its namespace
// the family's or one of its own.
TEST_F(Abrasf2Cancelamento, TheSubstitutionsSignaturesVerifyUnderEachPrefixForm) {
    struct Caso {
        const char* prefixo;
        const char* prefixoTS;
        bool nameSpaceProprio;
    };
    // The first prefix is for the message, the second for its types. The last case gives both the
    // same prefix. A namespace of its own is tried only where at least one prefix is set.
    const Caso casos[] = {{"", "", false},       {"nfse", "", false},    {"", "tc", false},
                          {"nfse", "tc", false}, {"nfse", "", true},     {"nfse", "tc", true},
                          {"", "tc", true},      {"nfse", "nfse", false}};
    TConfigMsgDados& m = prov->GetConfigMsgDados();
    prov->GetConfigSchemas().Validar = false;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.prefixo) + "/" + c.prefixoTS + (c.nameSpaceProprio ? "/own" : ""));
        m.Prefixo = QString::fromLatin1(c.prefixo);
        m.PrefixoTS = QString::fromLatin1(c.prefixoTS);
        // The RPS's namespace is chosen here once and handed to xmlsec below as well. The two must
        // agree, or the check would look at another namespace than the one written.
        const QString ns = c.nameSpaceProprio ? QStringLiteral("http://nfse.cidade.teste/tipos") : kNsAbrasf;
        m.XmlRps.xmlns = ns;
        // Without this the second pass would hold two notes and end in X003, with no message to
        // verify.
        nfse->NotasFiscais().Clear();
        novaNota(15);
        // The city refuses with E1 in each pass. That is enough here, because the test looks only
        // at what was sent and at the note's own XML.
        responder(QStringLiteral("/ws/substituir"), QStringLiteral("SubstituirNfse"),
                  resposta(QStringLiteral("SubstituirNfseResposta"),
                           QStringLiteral("<ListaMensagemRetorno><MensagemRetorno><Codigo>E1</Codigo>"
                                          "<Mensagem>Recusada</Mensagem></MensagemRetorno>"
                                          "</ListaMensagemRetorno>")));
        TInfCancelamento i = pedido();
        nfse->SubstituirNFSe(i);
        const QString envio = nfse->WebService().SubstituiNFSe().ArquivoEnvio;
        ASSERT_FALSE(envio.isEmpty());
        // The signature is checked in both places it has to hold: inside the whole message, where
        // the surrounding elements bring their own namespace declarations, and in the RPS text
        // kept with the note.
        EXPECT_EQ(xmlsec(envio, ns), QString()) << envio.toStdString();
        EXPECT_EQ(xmlsec(nfse->NotasFiscais()[0]->XmlRps, ns), QString());
    }
}

TEST_F(Abrasf2Cancelamento, SubstitutionAgainstTheCity) {
    novaNota(15);
    // The listed note already bears the number to be replaced. Both notes in the answer cite RPS
    // 15, yet the list must end with two entries: 900 stays the note already there and 950 is
    // added.
    nfse->NotasFiscais()[0]->NFSe().Numero = QStringLiteral("900");
    const QString ok = resposta(QStringLiteral("SubstituirNfseResposta"),
                                QStringLiteral("<RetSubstituicao><NfseSubstituida>") +
                                    compNfse(QStringLiteral("900"), rps15()) +
                                    QStringLiteral("</NfseSubstituida><NfseSubstituidora>") +
                                    compNfse(QStringLiteral("950"), rps15()) +
                                    QStringLiteral("</NfseSubstituidora></RetSubstituicao>"));
    responder(QStringLiteral("/ws/substituir"), QStringLiteral("SubstituirNfse"), ok);
    TInfCancelamento i = pedido();
    nfse->SubstituirNFSe(i);
    TNFSeSubstituiNFSeResponse& r = nfse->WebService().SubstituiNFSe();
    const auto q = ultima(QStringLiteral("/ws/substituir"));
    EXPECT_EQ(q.erro, QString()) << q.dados.toStdString();
    EXPECT_EQ(xmlsec(q.dados), QString()) << q.dados.toStdString();
    // The Id takes the number of the new RPS, 15, not that of the replaced note. The cancellation
    // request opens the block and the RPS comes right after it.
    EXPECT_TRUE(
        q.dados.contains(QStringLiteral("<SubstituicaoNfse Id=\"Sub_15\"><Pedido><InfPedidoCancelamento")))
        << q.dados.toStdString();
    EXPECT_TRUE(q.dados.contains(QStringLiteral("</Pedido><Rps><InfDeclaracaoPrestacaoServico")));
    EXPECT_TRUE(r.Sucesso) << textos(r.Erros());
    EXPECT_EQ(r.NumNotaSubstituida, "900");
    EXPECT_EQ(r.NumNotaSubstituidora, "950");
    EXPECT_EQ(r.CodigoVerificacao, "CV900");
    EXPECT_EQ(nfse->NotasFiscais().Count(), 2); // the replaced note's own, and the new one

    // From here on nothing is sent: each answer is handed directly to the reading step, which
    // allows answers with defects the simulated city need not know about.
    struct Caso {
        const char* nome;
        QString ret;
        QStringList erros;
        QString substituidora;
    };
    const QString comp = compNfse(QStringLiteral("900"), rps15());
    // Two cases look alike but end differently. An empty NfseSubstituida gives X203 twice and
    // leaves the new number unread. With a CompNfse inside it, even an empty one, there is no
    // error and 950 is read.
    const Caso casos[] = {
        {"no substitution block", QString(), {"X205"}, ""},
        {"no replaced note", QStringLiteral("<RetSubstituicao/>"), {"X206"}, ""},
        {"the replaced note without its NFS-e",
         QStringLiteral("<RetSubstituicao><NfseSubstituida/><NfseSubstituidora>") + comp +
             QStringLiteral("</NfseSubstituidora></RetSubstituicao>"),
         {"X203", "X203"},
         ""},
        {"no replacing note",
         QStringLiteral("<RetSubstituicao><NfseSubstituida>") + comp +
             QStringLiteral("</NfseSubstituida></RetSubstituicao>"),
         {"X207"},
         ""},
        {"the replacing note without its number",
         QStringLiteral("<RetSubstituicao><NfseSubstituida>") + comp +
             QStringLiteral("</NfseSubstituida><NfseSubstituidora><CompNfse><Nfse/></CompNfse>"
                            "</NfseSubstituidora></RetSubstituicao>"),
         {"X203"},
         ""},
        {"the replaced note without its NFS-e element, the new one read",
         QStringLiteral("<RetSubstituicao><NfseSubstituida><CompNfse/></NfseSubstituida>"
                        "<NfseSubstituidora>") +
             compNfse(QStringLiteral("950"), rps15()) +
             QStringLiteral("</NfseSubstituidora></RetSubstituicao>"),
         {},
         "950"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new response for each case, so that no error of an earlier answer is counted in this
        // one.
        TNFSeSubstituiNFSeResponse s;
        s.ArquivoRetorno = resposta(QStringLiteral("SubstituirNfseResposta"), c.ret);
        prov->TratarRetornoSubstituiNFSe(s);
        EXPECT_EQ(codigos(s.Erros()), c.erros);
        EXPECT_EQ(s.NumNotaSubstituidora, c.substituidora);
    }
}

} // namespace
