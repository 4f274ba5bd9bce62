// The ABRASF 1.00 family against the simulated city: every message it sends held to the 1.00 package and
// its signatures verified by xmlsec1, the answers (all accepted by the package) read into the responses,
// and the operations the family refuses.

#include "formas_resposta.h"
#include "nota_abrasf_fixture.h"
#include "provedor_abrasf2_fixture.h"

#include "fiscal/nfse/nfse_r_abrasf1.h"
#include "fiscal/nfse/nfse_w_abrasf1.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_abrasf1.h"

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;

namespace {

// The canned answers, the check of the configured cancellation xmlns and the signature
// verification share this one string, so a change here moves all three together and has to match
// the namespace of the 1.00 schema.
const QString kNs1 = QStringLiteral("http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd");

// A city of the family as its file is written: signing switches, the layout's "id" attribute and one SOAP
// action per operation.
class Abrasf1Teste : public providers::TRUVeNFSeProviderABRASFv1 {
public:
    using TRUVeNFSeProviderABRASFv1::TRUVeNFSeProviderABRASFv1;

    // The base fills in the family's settings first, so the city's assignments below have the last
    // word. Calling it at the end could put the family's values back over them.
    void DefinirConfiguracao(TConfiguracoesNFSe& c) override {
        TRUVeNFSeProviderABRASFv1::DefinirConfiguracao(c);
        ConfigGeral.Identificador = QStringLiteral("id");
        // The canned answers and the cancellation request expected further down carry this same
        // municipality code, so they have to change together.
        ConfigGeral.CodIBGE = QStringLiteral("3550308");
        // With both Rps and LoteRps on, a batch of one note carries two signatures, one for the
        // RPS and one for the batch, which is the count the batch test looks for. CancelarNFSe
        // makes the cancellation request verifiable in the same way.
        ConfigAssinar.Rps = ConfigAssinar.LoteRps = ConfigAssinar.CancelarNFSe = true;
        DefinirTodosSchemas(QStringLiteral("nfse.xsd"));
    }
    // The note passed in goes unused: the writer is built from the provider alone.
    std::unique_ptr<TNFSeWClass> InstanciarGravadorXml(TNFSe&) override {
        return std::make_unique<TNFSeW_ABRASFv1>(*this);
    }
    std::unique_ptr<TNFSeRClass> InstanciarLeitorXml(TNFSe&) override {
        return std::make_unique<TNFSeR_ABRASFv1>(*this);
    }

protected:
    // Turns a finished message into a SOAP call. Each override wraps it in an element named after
    // the operation, in the city's namespace, and names the answer element to be looked for.
    // Recepcionar, for instance, sends the action RecepcionarLoteRps under kNsCidade and waits for
    // EnviarLoteRpsResposta.
    class Cliente : public TRUVeNFSeXWebserviceSoap11 {
    public:
        using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;
// Acao and Resposta must be string literals, because they are joined to their neighbours by
// literal concatenation and fed to QStringLiteral; a variable would not compile. The first
// parameter of the generated method is unnamed and ignored, and AMSG goes into the wrapper as it
// is, without escaping.
#define TALVEX_ACAO(Operacao, Acao, Resposta)                                                                \
    QString Operacao(const QString&, const QString& AMSG) override {                                         \
        return ProcessarMensagem(kNsCidade + QStringLiteral("/" Acao),                                       \
                                 QStringLiteral("<" Acao " xmlns=\"") + kNsCidade + QStringLiteral("\">") +  \
                                     AMSG + QStringLiteral("</" Acao ">"),                                   \
                                 {}, {QStringLiteral(Resposta)});                                            \
    }
        // The answer's name is spelled out because it does not follow from the action:
        // RecepcionarLoteRps is answered by EnviarLoteRpsResposta, and ConsultarNfsePorRps by
        // ConsultarNfseRpsResposta.
        TALVEX_ACAO(Recepcionar, "RecepcionarLoteRps", "EnviarLoteRpsResposta")
        TALVEX_ACAO(ConsultarSituacao, "ConsultarSituacaoLoteRps", "ConsultarSituacaoLoteRpsResposta")
        TALVEX_ACAO(ConsultarLote, "ConsultarLoteRps", "ConsultarLoteRpsResposta")
        TALVEX_ACAO(ConsultarNFSePorRps, "ConsultarNfsePorRps", "ConsultarNfseRpsResposta")
        TALVEX_ACAO(ConsultarNFSe, "ConsultarNfse", "ConsultarNfseResposta")
        TALVEX_ACAO(Cancelar, "CancelarNfse", "CancelarNfseResposta")
#undef TALVEX_ACAO
    };
    // A new client is made for each request of this method, with the URL configured for that
    // operation, so the separate routes set in SetUp decide where a message arrives.
    std::unique_ptr<TRUVeNFSeXWebservice> InstanciarClienteWebservice(TMetodo m) override {
        return std::make_unique<Cliente>(&Owner(), m, ObterURLPorMetodo(m));
    }
};

// Shape only: the package wants a signature where the city signs; nothing here verifies it.
const QString kAssinaturaDaCidade = QStringLiteral(
    "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo><CanonicalizationMethod "
    "Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/><SignatureMethod "
    "Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/><Reference URI=\"\"><DigestMethod "
    "Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/><DigestValue>AA==</DigestValue></Reference>"
    "</SignedInfo><SignatureValue>AA==</SignatureValue></Signature>");

// The confirmation and its signature come back as siblings with no element around them. The caller
// supplies the parent: NfseCancelamento inside a CompNfse, or Cancelamento in a direct answer. The
// id is "Canc" plus the number, so 900 gives Canc900, which the cancellation test expects again in
// the saved file's name.
QString cancelamento1(const QString& numero) {
    return QStringLiteral("<Confirmacao><Pedido><InfPedidoCancelamento id=\"Canc") + numero +
           QStringLiteral("\"><IdentificacaoNfse><Numero>") + numero +
           QStringLiteral(
               "</Numero><Cnpj>12345678000195</Cnpj><InscricaoMunicipal>123</InscricaoMunicipal>"
               "<CodigoMunicipio>3550308</CodigoMunicipio></IdentificacaoNfse><CodigoCancelamento>1"
               "</CodigoCancelamento></InfPedidoCancelamento></Pedido><DataHoraCancelamento>"
               "2024-03-07T09:00:00-03:00</DataHoraCancelamento></Confirmacao>") +
           kAssinaturaDaCidade;
}

// A returned NFS-e of RPS 15 "A"; depois follows the Nfse inside the CompNfse.
QString compNfse1(const QString& numero, const QString& depois = QString()) {
    // The id and the verification code derive from the number, so 901 gives nfse901 and CV901,
    // while the RPS stays 15 "A" for whatever number is passed. The signature follows InfNfse
    // inside Nfse, and the extra content comes after Nfse closes.
    return QStringLiteral("<CompNfse><Nfse><InfNfse id=\"nfse") + numero + QStringLiteral("\"><Numero>") +
           numero + QStringLiteral("</Numero><CodigoVerificacao>CV") + numero +
           QStringLiteral(
               "</CodigoVerificacao><DataEmissao>2024-03-06T08:00:00-03:00</DataEmissao><IdentificacaoRps>"
               "<Numero>15</Numero><Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps><NaturezaOperacao>50"
               "</NaturezaOperacao><OptanteSimplesNacional>2</OptanteSimplesNacional><IncentivadorCultural>2"
               "</IncentivadorCultural><Competencia>2024-03-01T00:00:00</Competencia><Servico><Valores>"
               "<ValorServicos>100.00</ValorServicos><IssRetido>2</IssRetido></"
               "Valores><ItemListaServico>14.01"
               "</ItemListaServico><Discriminacao>Conserto</Discriminacao><CodigoMunicipio>3550308"
               "</CodigoMunicipio></Servico><PrestadorServico><IdentificacaoPrestador><Cnpj>12345678000195"
               "</Cnpj></IdentificacaoPrestador><RazaoSocial>Oficina</RazaoSocial><Endereco><Endereco>Rua B"
               "</Endereco></Endereco></PrestadorServico><OrgaoGerador><CodigoMunicipio>3550308"
               "</CodigoMunicipio><Uf>SP</Uf></OrgaoGerador></InfNfse>") +
           kAssinaturaDaCidade + QStringLiteral("</Nfse>") + depois + QStringLiteral("</CompNfse>");
}

QString resposta1(const QString& elemento, const QString& conteudo) {
    // The default namespace on the root is what places the fragments above in the schema's
    // namespace, since they declare none themselves. The signature block inside them declares its
    // own and is not affected.
    return QLatin1Char('<') + elemento + QStringLiteral(" xmlns=\"") + kNs1 + QStringLiteral("\">") +
           conteudo + QStringLiteral("</") + elemento + QLatin1Char('>');
}

QString recusa1(const QString& elemento) {
    // The refusal holds a single message with code, text and correction, and fits whichever answer
    // element is named, so batch and status tests share it.
    return resposta1(elemento, QStringLiteral("<ListaMensagemRetorno>") +
                                   mensagem(QStringLiteral("E10"), QStringLiteral("RPS já informado"),
                                            QStringLiteral("Use outro número")) +
                                   QStringLiteral("</ListaMensagemRetorno>"));
}

class Abrasf1NaCidade : public CidadeAbrasf {
protected:
    // The order matters: schemas, then the provider factory, then SetProvider, and the routes
    // last, because they are written into the configuration of a provider that exists only once
    // the factory has run.
    void SetUp() override {
        // One schema file serves for both requests and answers. The paths are assigned ahead of
        // the base SetUp so that they are already in place when it runs.
        esquema = esquemaResposta = talvex::test::schemaPath(QStringLiteral("nfse/ABRASF/1.00/nfse.xsd"));
        CidadeAbrasf::SetUp();
        // The component is given the folder here; the file name nfse.xsd comes from
        // DefinirTodosSchemas in the provider.
        nfse->Configuracoes().Arquivos().SetPathSchemas(
            talvex::test::schemaPath(QStringLiteral("nfse/ABRASF/1.00")));
        // The assignment inside the return keeps a second reference to the very provider the
        // component uses, so a test that changes a setting through prov changes the component's
        // behaviour too.
        nfse->SetFabricaProvider(
            [this](TRUVeNFSeX& x) { return prov = TRUVeNFSeXProvider::Criar<Abrasf1Teste>(x); });
        // This has to be a fatal check: the next statement dereferences prov, which stays null if
        // the factory was not called.
        ASSERT_TRUE(nfse->SetProvider());
        // A path of its own for each operation lets a test script one answer and inspect one
        // request without the others getting in the way.
        configurarRotas(prov->GetConfigWebServices(), NFSeTipoServico::Soap11,
                        {{&TWebserviceInfo::Recepcionar, "/ws/lote"},
                         {&TWebserviceInfo::ConsultarSituacao, "/ws/situacao"},
                         {&TWebserviceInfo::ConsultarLote, "/ws/conslote"},
                         {&TWebserviceInfo::ConsultarNFSeRps, "/ws/consrps"},
                         {&TWebserviceInfo::ConsultarNFSe, "/ws/consnfse"},
                         {&TWebserviceInfo::CancelarNFSe, "/ws/cancelar"}});
    }

    // Adds the note to the component's list and returns a pointer into it, so the caller has
    // nothing to free and must not use the pointer after the list is cleared.
    TNotaFiscal* nota1() {
        TNotaFiscal* n = nfse->NotasFiscais().New();
        preencherNotaAbrasf(n->NFSe());
        // Set after the common filling, so that it replaces whatever value that left. The canned
        // NFS-e carries the same 50.
        n->NFSe().NaturezaOperacao = TnfseNaturezaOperacao::no50;
        return n;
    }

    // The city took the message on that route as the package wants it.
    QString aceita(const QString& caminho) {
        // Looks at the latest request on the route, so it has to be called before another one goes
        // to the same path. Empty data means nothing arrived; a non-empty erro means the message
        // was not accepted.
        const auto q = ultima(caminho);
        // Non-fatal checks are used because the function returns a value, and GoogleTest's fatal
        // assertions compile only in functions returning void.
        EXPECT_FALSE(q.dados.isEmpty()) << caminho.toStdString();
        EXPECT_EQ(q.erro, QString()) << q.dados.toStdString();
        return q.dados;
    }

    // Filled by the factory during SetUp and shared with the component; the cancellation test
    // switches a setting through it.
    std::shared_ptr<Abrasf1Teste> prov;
};

TEST_F(Abrasf1NaCidade, TheFamilySettings) {
    const TConfigGeral& g = prov->GetConfigGeral();
    EXPECT_EQ(g.Layout, TLayout::loABRASF);
    EXPECT_EQ(g.ModoEnvio, TmodoEnvio::meLoteAssincrono);
    EXPECT_TRUE(g.ConsultaSitLote);
    EXPECT_FALSE(g.ConsultaPorFaixa);
    const auto& s = g.ServicosDisponibilizados();
    // These six services are the ones that receive a route in SetUp.
    EXPECT_TRUE(s.EnviarLoteAssincrono && s.ConsultarSituacao && s.ConsultarLote && s.ConsultarRps &&
                s.ConsultarNfse && s.CancelarNfse);
    // The tests further down ask for these services and expect a refusal: the synchronous and
    // single modes, the substitution and the query by range.
    EXPECT_FALSE(s.EnviarLoteSincrono || s.EnviarUnitario || s.SubstituirNfse || s.ConsultarFaixaNfse);
    EXPECT_EQ(prov->GetConfigWebServices().VersaoDados, "1.00");
    EXPECT_EQ(prov->GetConfigMsgDados().CancelarNFSe.xmlns, kNs1);
}

TEST_F(Abrasf1NaCidade, ABatchGoesSignedAndItsProtocolComesBack) {
    nota1();
    responder(QStringLiteral("/ws/lote"), QStringLiteral("RecepcionarLoteRps"),
              resposta1(QStringLiteral("EnviarLoteRpsResposta"),
                        QStringLiteral("<NumeroLote>7</NumeroLote><DataRecebimento>2024-03-05T10:21:00-03:00"
                                       "</DataRecebimento><Protocolo>PROT-7</Protocolo>")));
    nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
    TNFSeEmiteResponse& r = nfse->WebService().Emite();
    const QString dados = aceita(QStringLiteral("/ws/lote"));
    // xmlsec gives back an empty string when the signatures verify, and otherwise a text that
    // shows up in the failure.
    EXPECT_EQ(xmlsec(dados, kNs1), QString()) << dados.toStdString();
    // The character class after the name keeps SignatureMethod and SignatureValue out of the
    // count. Two are expected: the RPS signature and the batch signature.
    EXPECT_EQ(dados.count(QRegularExpression(QStringLiteral("<Signature[ >]"))), 2);
    // Matching one unbroken run of text checks the order of the elements as well as their values.
    // The quantity of 1 comes from the single note added above.
    EXPECT_TRUE(dados.contains(QStringLiteral("<NumeroLote>7</NumeroLote><Cnpj>12345678000195</Cnpj>"
                                              "<InscricaoMunicipal>123</InscricaoMunicipal><QuantidadeRps>1"
                                              "</QuantidadeRps>")))
        << dados.toStdString();
    EXPECT_TRUE(r.Sucesso) << textos(r.Erros());
    EXPECT_EQ(r.Protocolo, "PROT-7");
    // Comparing the text with its offset shows that the -03:00 of the answer is kept and not
    // converted to another time zone.
    EXPECT_EQ(r.Data.toString(Qt::ISODate).toStdString(), "2024-03-05T10:21:00-03:00");

    // A refusal lands in the errors with its correction.
    responder(QStringLiteral("/ws/lote"), QStringLiteral("RecepcionarLoteRps"),
              recusa1(QStringLiteral("EnviarLoteRpsResposta")));
    nfse->Emitir(QStringLiteral("8"), TmodoEnvio::meLoteAssincrono, false);
    // The reference is read again after the third emission without being fetched anew, so the test
    // relies on Emite() handing out the same response object each time.
    TNFSeEmiteResponse& e = nfse->WebService().Emite();
    EXPECT_FALSE(e.Sucesso);
    ASSERT_EQ(e.Erros().Count(), 1);
    EXPECT_EQ(e.Erros()[0]->Codigo, "E10");
    EXPECT_EQ(e.Erros()[0]->Correcao, "Use outro número");
    // The first emission left PROT-7 in the response, so this also shows that a refused batch does
    // not inherit the protocol of an earlier one.
    EXPECT_TRUE(e.Protocolo.isEmpty());

    // An answer with neither a protocol nor a message is no receipt.
    responder(
        QStringLiteral("/ws/lote"), QStringLiteral("RecepcionarLoteRps"),
        resposta1(QStringLiteral("EnviarLoteRpsResposta"), QStringLiteral("<NumeroLote>9</NumeroLote>")),
        false, false);
    nfse->Emitir(QStringLiteral("9"), TmodoEnvio::meLoteAssincrono, false);
    EXPECT_FALSE(e.Sucesso);
    // The echoed batch number 9 is not enough to count as success: with no protocol to follow up,
    // the component reports X201 itself.
    EXPECT_EQ(codigos(e.Erros()), QStringList{"X201"}) << textos(e.Erros());
}

// Only the asynchronous batch is offered: every other mode is refused before anything is sent, with the
// count's own faults named as well.
TEST_F(Abrasf1NaCidade, OtherModesAreRefused) {
    for (TmodoEnvio m : {TmodoEnvio::meLoteSincrono, TmodoEnvio::meUnitario, TmodoEnvio::meTeste}) {
        // The list is emptied and given exactly one note on each pass, so the mode is the sole
        // fault and X001 stands alone.
        nfse->NotasFiscais().Clear();
        nota1();
        nfse->Emitir(QStringLiteral("7"), m, false);
        EXPECT_EQ(codigos(nfse->WebService().Emite().Erros()), QStringList{QStringLiteral("X001")});
    }
    nfse->NotasFiscais().Clear();
    nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meUnitario, false);
    // With the list empty as well, both faults are reported, in this order: the check of the mode
    // does not stop the check of the count.
    EXPECT_EQ(codigos(nfse->WebService().Emite().Erros()), (QStringList{"X001", "X002"}));
    // Covers the four attempts above together, since no request is expected from any of them.
    EXPECT_TRUE(sim->requisicoes().empty());
}

TEST_F(Abrasf1NaCidade, StatusAndBatchQueries) {
    responder(QStringLiteral("/ws/situacao"), QStringLiteral("ConsultarSituacaoLoteRps"),
              resposta1(QStringLiteral("ConsultarSituacaoLoteRpsResposta"),
                        QStringLiteral("<NumeroLote>7</NumeroLote><Situacao>4</Situacao>")));
    // The arguments are the protocol and then the batch number.
    nfse->ConsultarSituacao(QStringLiteral("PROT-7"), QStringLiteral("7"));
    TNFSeConsultaSituacaoResponse& s = nfse->WebService().ConsultaSituacao();
    EXPECT_TRUE(
        aceita(QStringLiteral("/ws/situacao")).contains(QStringLiteral("<Protocolo>PROT-7</Protocolo>")));
    EXPECT_TRUE(s.Sucesso) << textos(s.Erros());
    EXPECT_EQ(s.NumeroLote, "7");
    EXPECT_EQ(s.Situacao, "4");
    // The answer carries just the number 4, so the description has to be supplied by the
    // component.
    EXPECT_FALSE(s.DescSituacao.isEmpty());

    responder(QStringLiteral("/ws/situacao"), QStringLiteral("ConsultarSituacaoLoteRps"),
              recusa1(QStringLiteral("ConsultarSituacaoLoteRpsResposta")));
    nfse->ConsultarSituacao(QStringLiteral("PROT-7"), QStringLiteral("7"));
    EXPECT_FALSE(nfse->WebService().ConsultaSituacao().Sucesso);
    // The refusal has no Situacao element; the component is expected to set 3 itself, so that a
    // caller who reads the status alone still sees a failed batch.
    EXPECT_EQ(nfse->WebService().ConsultaSituacao().Situacao, "3");

    // The batch number does not stand in for the protocol: without the latter the query ends in
    // X101.
    nfse->ConsultarSituacao(QString(), QStringLiteral("7"));
    EXPECT_EQ(codigos(nfse->WebService().ConsultaSituacao().Erros()), QStringList{QStringLiteral("X101")});

    // The batch: its NFS-e stored, one of them cancelled by the city.
    nota1();
    // The cancellation is passed as the extra content of compNfse1, so it sits beside the Nfse
    // inside the same CompNfse, and the one answer gives both the note and its cancellation.
    responder(QStringLiteral("/ws/conslote"), QStringLiteral("ConsultarLoteRps"),
              resposta1(QStringLiteral("ConsultarLoteRpsResposta"),
                        QStringLiteral("<ListaNfse>") +
                            compNfse1(QStringLiteral("900"), QStringLiteral("<NfseCancelamento>") +
                                                                 cancelamento1(QStringLiteral("900")) +
                                                                 QStringLiteral("</NfseCancelamento>")) +
                            QStringLiteral("</ListaNfse>")));
    nfse->ConsultarLoteRps(QStringLiteral("PROT-7"), QStringLiteral("7"));
    TNFSeConsultaLoteRpsResponse& l = nfse->WebService().ConsultaLoteRps();
    aceita(QStringLiteral("/ws/conslote"));
    EXPECT_TRUE(l.Sucesso) << textos(l.Erros());
    // This answer has no Situacao element either: the 4 is set by the component when the batch
    // comes back with its notes.
    EXPECT_EQ(l.Situacao, "4");
    ASSERT_EQ(l.Resumos().Count(), 1);
    EXPECT_EQ(l.Resumos()[0]->NumeroNota, "900");
    EXPECT_EQ(l.Resumos()[0]->NumeroRps, "15");
    // The description and the date below come from the NfseCancelamento block, not from the note,
    // whose own issue date is a day earlier.
    EXPECT_EQ(l.DescSituacao, "Nota Cancelada");
    EXPECT_EQ(l.DataCanc.toString(Qt::ISODate).toStdString(), "2024-03-07T09:00:00-03:00");
    // One note was in the list before the query and one remains after it: the returned NFS-e takes
    // the place of the local note instead of being added beside it.
    ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
    EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().Numero, "900");

    // An answer with no content at all has to end as a failure and must not leave the success of
    // the previous query standing.
    responder(QStringLiteral("/ws/conslote"), QStringLiteral("ConsultarLoteRps"), QString(), false, false);
    nfse->ConsultarLoteRps(QStringLiteral("PROT-7"), QStringLiteral("7"));
    EXPECT_FALSE(nfse->WebService().ConsultaLoteRps().Sucesso);
}

TEST_F(Abrasf1NaCidade, NFSeQueriesByRpsByNumberAndByPeriod) {
    responder(QStringLiteral("/ws/consrps"), QStringLiteral("ConsultarNfsePorRps"),
              resposta1(QStringLiteral("ConsultarNfseRpsResposta"), compNfse1(QStringLiteral("900"))));
    // The arguments are the RPS number, series and type, which come back in that order in the
    // IdentificacaoRps checked below.
    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
    TNFSeConsultaNFSeporRpsResponse& r = nfse->WebService().ConsultaNFSeporRps();
    EXPECT_TRUE(aceita(QStringLiteral("/ws/consrps"))
                    .contains(QStringLiteral("<IdentificacaoRps><Numero>15</Numero><Serie>A</Serie><Tipo>1"
                                             "</Tipo></IdentificacaoRps>")));
    EXPECT_TRUE(r.Sucesso) << textos(r.Erros());
    EXPECT_EQ(r.NumeroNota, "900");
    EXPECT_EQ(r.CodigoVerificacao, "CV900");
    // Taken from the id attribute of InfNfse, not from an element.
    EXPECT_EQ(r.idNota, "nfse900");
    // No note was added in this test, so the one counted here was created from the answer.
    ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
    EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().CodigoVerificacao, "CV900");

    nfse->ConsultarNFSePorRps(QString(), QStringLiteral("A"), QStringLiteral("1"));
    EXPECT_EQ(codigos(nfse->WebService().ConsultaNFSeporRps().Erros()), QStringList{QStringLiteral("X102")});

    // One row per kind of query: the filters to set, and in trecho the piece of the request they
    // must produce.
    struct Caso {
        const char* nome;
        TtpConsulta tipo;
        QString numero;
        QDate inicio, fim;
        QString trecho;
    };
    const Caso casos[] = {
        {"by number", TtpConsulta::tcPorNumero, "900", {}, {}, "<NumeroNfse>900</NumeroNfse>"},
        {"by period",
         TtpConsulta::tcPorPeriodo,
         {},
         QDate(2024, 3, 1),
         QDate(2024, 3, 31),
         "<PeriodoEmissao><DataInicial>2024-03-01</DataInicial><DataFinal>2024-03-31</DataFinal>"
         "</PeriodoEmissao>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        responder(QStringLiteral("/ws/consnfse"), QStringLiteral("ConsultarNfse"),
                  resposta1(QStringLiteral("ConsultarNfseResposta"),
                            QStringLiteral("<ListaNfse>") + compNfse1(QStringLiteral("900")) +
                                compNfse1(QStringLiteral("901")) + QStringLiteral("</ListaNfse>")));
        // This is a reference into the component's own query parameters. ConsultarNFSe takes no
        // arguments, so what is written here is what it sends.
        TInfConsultaNFSe& i = nfse->WebService().ConsultaNFSe().InfConsultaNFSe();
        // Starting from a fresh object drops the filters of the previous case; otherwise the
        // number 900 would still be set when the query by period runs.
        i = TInfConsultaNFSe();
        i.tpConsulta = c.tipo;
        i.NumeroIniNFSe = c.numero;
        // For the query by number the dates are null, and startOfDay on a null QDate gives an
        // invalid QDateTime, so no period is set.
        i.DataInicial = c.inicio.startOfDay();
        i.DataFinal = c.fim.startOfDay();
        nfse->ConsultarNFSe();
        TNFSeConsultaNFSeResponse& q = nfse->WebService().ConsultaNFSe();
        const QString dados = aceita(QStringLiteral("/ws/consnfse"));
        EXPECT_TRUE(dados.contains(c.trecho)) << dados.toStdString();
        EXPECT_TRUE(dados.contains(QStringLiteral("<Prestador><Cnpj>12345678000195</Cnpj>")));
        EXPECT_TRUE(q.Sucesso) << textos(q.Erros());
        ASSERT_EQ(q.Resumos().Count(), 2);
        // Checking the second entry shows that the list is read to its end and in the order of the
        // answer.
        EXPECT_EQ(q.Resumos()[1]->NumeroNota, "901");
    }

    // A query the layout does not know is refused unsent.
    const size_t enviados = sim->requisicoes().size();
    // The parameters are reset once more, so that the kind of query is the one thing set and X001
    // can be put down to it.
    TInfConsultaNFSe& i = nfse->WebService().ConsultaNFSe().InfConsultaNFSe();
    i = TInfConsultaNFSe();
    i.tpConsulta = TtpConsulta::tcPorFaixa;
    nfse->ConsultarNFSe();
    EXPECT_EQ(codigos(nfse->WebService().ConsultaNFSe().Erros()), QStringList{QStringLiteral("X001")});
    // The count is compared with the one taken before the call because the queries above have
    // already reached the simulator.
    EXPECT_EQ(sim->requisicoes().size(), enviados);
}

// The answer of a city that qualifies every element with a prefix (GINFES writes its answers so), the
// signature's elements left in their own namespace.
QString comPrefixo(const QString& xml, const QString& prefixo) {
    // The first group keeps the slash of a closing tag and the second takes the name. The
    // lookahead excludes by beginning of name, so Signature also covers SignatureValue, and Digest
    // covers DigestMethod and DigestValue. Attributes are untouched, since a match has to begin at
    // the opening bracket.
    static const QRegularExpression abertura(QStringLiteral(
        "<(/?)(?!Signature|SignedInfo|CanonicalizationMethod|SignatureMethod|Reference|Digest)(\\w+)"));
    QString r = xml;
    // With the prefix ns4, Numero becomes ns4:Numero in the opening and the closing tag alike. No
    // declaration of the prefix is added: whoever embeds the result has to provide one.
    return r.replace(abertura, QStringLiteral("<\\1") + prefixo + QStringLiteral(":\\2"));
}

// Namespaces declared only on the answer's root, prefixed or default: the NFS-e cut out of it keeps them
// and is stored; a prefix the answer never declares is refused with its name, nothing stored.
TEST_F(Abrasf1NaCidade, AnAnswerDeclaringItsNamespacesOnTheRootStoresItsNFSe) {
    // This fragment uses ns4 without declaring it, so whether it can be read depends entirely on
    // the root it is placed under.
    const QString nfse900 = comPrefixo(compNfse1(QStringLiteral("900")), QStringLiteral("ns4"));
    // In the second case CompNfse alone loses its prefix while its descendants keep ns4, so one
    // note mixes the default and the prefixed form of the same namespace. The replacement works on
    // a copy, as it changes the string in place and the fragment is used again later.
    const struct {
        const char* nome;
        QString resposta;
    } casos[] = {
        {"prefixed", QStringLiteral("<ns3:ConsultarNfseRpsResposta xmlns:ns3=\"") + kNs1 +
                         QStringLiteral("\" xmlns:ns4=\"") + kNs1 + QStringLiteral("\">") + nfse900 +
                         QStringLiteral("</ns3:ConsultarNfseRpsResposta>")},
        {"default", QStringLiteral("<ConsultarNfseRpsResposta xmlns=\"") + kNs1 +
                        QStringLiteral("\" xmlns:ns4=\"") + kNs1 + QStringLiteral("\">") +
                        QString(nfse900).replace(QStringLiteral("ns4:CompNfse"), QStringLiteral("CompNfse")) +
                        QStringLiteral("</ConsultarNfseRpsResposta>")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Without this the note stored by the previous case would still be in the list and could
        // satisfy the checks below.
        nfse->NotasFiscais().Clear();
        responder(QStringLiteral("/ws/consrps"), QStringLiteral("ConsultarNfsePorRps"), c.resposta);
        nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
        TNFSeConsultaNFSeporRpsResponse& r = nfse->WebService().ConsultaNFSeporRps();
        EXPECT_TRUE(r.Sucesso) << textos(r.Erros());
        EXPECT_EQ(r.NumeroNota, "900");
        ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
        const TNotaFiscal* n = nfse->NotasFiscais()[0];
        EXPECT_EQ(n->NFSe().Numero, "900");
        EXPECT_EQ(n->NFSe().CodigoVerificacao, "CV900");
        // The note and its RPS both keep their number in an element called Numero; checking 900
        // and 15 side by side shows that the two are not mixed up.
        EXPECT_EQ(n->NFSe().IdentificacaoRps.Numero, "15");
        // A file name on the note shows that it was also saved, not just read into memory.
        EXPECT_FALSE(n->NomeArq.isEmpty());
    }

    nfse->NotasFiscais().Clear();
    // The root declares ns3 alone, so the ns4 inside cannot be resolved.
    responder(QStringLiteral("/ws/consrps"), QStringLiteral("ConsultarNfsePorRps"),
              QStringLiteral("<ns3:ConsultarNfseRpsResposta xmlns:ns3=\"") + kNs1 + QStringLiteral("\">") +
                  nfse900 + QStringLiteral("</ns3:ConsultarNfseRpsResposta>"),
              false, false);
    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
    TNFSeConsultaNFSeporRpsResponse& r = nfse->WebService().ConsultaNFSeporRps();
    EXPECT_FALSE(r.Sucesso);
    // The message has to name both the prefix and the element where it was met, here the outermost
    // one of the note.
    EXPECT_NE(textos(r.Erros()).find("prefixo \"ns4\" (em ns4:CompNfse)"), std::string::npos)
        << textos(r.Erros());
    // The list was emptied just before the query, so zero means that nothing of the refused answer
    // was kept.
    EXPECT_EQ(nfse->NotasFiscais().Count(), 0);
}

TEST_F(Abrasf1NaCidade, CancellationIsSignedAndItsDocumentKept) {
    responder(QStringLiteral("/ws/cancelar"), QStringLiteral("CancelarNfse"),
              resposta1(QStringLiteral("CancelarNfseResposta"), QStringLiteral("<Cancelamento>") +
                                                                    cancelamento1(QStringLiteral("900")) +
                                                                    QStringLiteral("</Cancelamento>")));
    // Just the number and the code are given; the CNPJ, municipal registration and municipality
    // expected in the request have to be filled in by the component.
    TInfCancelamento i;
    i.NumeroNFSe = QStringLiteral("900");
    i.CodCancelamento = QStringLiteral("1");
    nfse->CancelarNFSe(i);
    TNFSeCancelaNFSeResponse& r = nfse->WebService().CancelaNFSe();
    const QString dados = aceita(QStringLiteral("/ws/cancelar"));
    EXPECT_EQ(xmlsec(dados, kNs1), QString()) << dados.toStdString();
    EXPECT_TRUE(
        dados.contains(QStringLiteral("<IdentificacaoNfse><Numero>900</Numero><Cnpj>12345678000195</Cnpj>"
                                      "<InscricaoMunicipal>123</InscricaoMunicipal><CodigoMunicipio>"
                                      "3550308</CodigoMunicipio></IdentificacaoNfse>")))
        << dados.toStdString();
    EXPECT_TRUE(r.Sucesso) << textos(r.Erros());
    TRetCancelamento& ret = r.RetCancelamento();
    // The answer contains no such word: the component sets it once the confirmation is accepted.
    EXPECT_EQ(ret.Situacao, "Cancelado");
    EXPECT_EQ(ret.DataHora.toString(Qt::ISODate).toStdString(), "2024-03-07T09:00:00-03:00");
    EXPECT_EQ(ret.Pedido().InfID.ID, "Canc900");
    EXPECT_EQ(ret.Pedido().IdentificacaoNfse.CodigoMunicipio, "3550308");
    // The name is the id of the returned request followed by a fixed suffix, so a second
    // cancellation of note 900 would get the same name.
    EXPECT_EQ(r.PathNome, "Canc900-procCancNFSe.xml");
    const auto salvos = arquivos();
    ASSERT_TRUE(salvos.contains(r.PathNome)) << salvos.keys().join(QLatin1Char(' ')).toStdString();
    const QString doc = QString::fromUtf8(salvos.value(r.PathNome));
    // In the answer the namespace is declared on the parent CancelarNfseResposta. The saved
    // document begins at Cancelamento, so the declaration has to be carried over for the file to
    // stand on its own.
    EXPECT_TRUE(doc.startsWith(QStringLiteral("<Cancelamento xmlns=\"") + kNs1)) << doc.toStdString();
    EXPECT_TRUE(doc.contains(QStringLiteral("<CodigoCancelamento>1</CodigoCancelamento>")));

    // The checks before sending, and an answer without the cancellation.
    struct Caso {
        const char* nome;
        QString numero, codigo, motivo;
        bool motivoExigido;
        QString erro;
    };
    // Each row leaves out one thing and fills in what else is required, so exactly one code is
    // expected. The missing reason counts as a fault only in the row that turns the requirement
    // on.
    const Caso casos[] = {
        {"no number", {}, "1", {}, false, "X108"},
        {"no code", "900", {}, {}, false, "X109"},
        {"no reason where the city wants one", "900", "1", {}, true, "X110"},
    };
    // The component's query after a cancellation goes out all the same; the request must not.
    const auto pedidos = [this] {
        const auto todas = sim->requisicoes();
        // Counts the requests on the cancellation route alone, so queries that follow a
        // cancellation do not disturb the comparison.
        return std::count_if(todas.begin(), todas.end(),
                             [](const auto& q) { return q.path == "/ws/cancelar"; });
    };
    const auto enviados = pedidos();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Changes the live configuration of the provider, so the value stays in force until it is
        // set again.
        prov->GetConfigGeral().CancPreencherMotivo = c.motivoExigido;
        i.NumeroNFSe = c.numero;
        i.CodCancelamento = c.codigo;
        i.MotCancelamento = c.motivo;
        nfse->CancelarNFSe(i);
        EXPECT_EQ(codigos(nfse->WebService().CancelaNFSe().Erros()), QStringList{c.erro});
    }
    EXPECT_EQ(pedidos(), enviados);
    // The last row leaves the requirement on and the reason empty. Without this reset the next
    // call would stop at X110 and not reach the answer being tested.
    prov->GetConfigGeral().CancPreencherMotivo = false;

    // A root with neither a confirmation nor a message: the request goes out, but nothing in the
    // answer supports a success, hence X209.
    responder(QStringLiteral("/ws/cancelar"), QStringLiteral("CancelarNfse"),
              QStringLiteral("<CancelarNfseResposta xmlns=\"") + kNs1 + QStringLiteral("\"/>"), false, false);
    i.NumeroNFSe = QStringLiteral("900");
    i.CodCancelamento = QStringLiteral("1");
    nfse->CancelarNFSe(i);
    EXPECT_EQ(codigos(nfse->WebService().CancelaNFSe().Erros()), QStringList{QStringLiteral("X209")});
}

TEST_F(Abrasf1NaCidade, SubstitutionAndTheOtherServicesAreRefused) {
    // A note, a number and a code are all supplied, so the refusal comes from the service not
    // being offered and not from missing data.
    nota1();
    TInfCancelamento i;
    i.NumeroNFSe = QStringLiteral("900");
    i.CodCancelamento = QStringLiteral("1");
    // The refusal is reported twice: as an exception for the caller and as X001 in the response,
    // which remains readable after the throw.
    EXPECT_THROW(nfse->SubstituirNFSe(i), std::exception);
    EXPECT_EQ(codigos(nfse->WebService().SubstituiNFSe().Erros()), QStringList{QStringLiteral("X001")});
    EXPECT_THROW(nfse->GerarToken(), std::exception);
    EXPECT_TRUE(sim->requisicoes().empty());
}

// A city that adds its own verdict to the confirmation and says it did not cancel: no success, no
// cancellation kept, and its own messages when it sends them.
TEST_F(Abrasf1NaCidade, ACancellationTheCityDidNotConfirmIsNoSuccess) {
    const auto confirmacao = [](const char* sucesso) {
        // The replacement looks for the date element exactly as cancelamento1 writes it. If the
        // text there changes, nothing is replaced, no exception is raised, and the confirmation
        // goes out without the Sucesso element these cases depend on.
        return cancelamento1(QStringLiteral("900"))
            .replace(QStringLiteral("<DataHoraCancelamento>2024-03-07T09:00:00-03:00</DataHoraCancelamento>"),
                     QStringLiteral("<InfConfirmacaoCancelamento><Sucesso>") + QLatin1String(sucesso) +
                         QStringLiteral("</Sucesso><DataHora>2024-03-07T09:00:00-03:00</DataHora>"
                                        "</InfConfirmacaoCancelamento>"));
    };
    // Puts the altered confirmation under the parent it has in a direct answer; the city's message
    // list, when there is one, is placed ahead of it as a sibling.
    const auto cancelamento = [&](const char* sucesso) {
        return QStringLiteral("<Cancelamento>") + confirmacao(sucesso) + QStringLiteral("</Cancelamento>");
    };
    const QString daCidade = QStringLiteral("<ListaMensagemRetorno>") +
                             mensagem(QStringLiteral("E79"), QStringLiteral("Nota já cancelada")) +
                             QStringLiteral("</ListaMensagemRetorno>");
    // The answer and the errors it must give: false or 0 alone, and false beside the city's own message.
    const std::pair<QString, QStringList> respostas[] = {{cancelamento("false"), {"X204"}},
                                                         {cancelamento(" 0 "), {"X204"}},
                                                         {daCidade + cancelamento("false"), {"E79"}}};
    // The value with blanks around the 0 shows that spaces do not hide a negative verdict. X204 is
    // the component's own error for when the city gives no reason; beside the city's E79 it must
    // not appear.
    for (const auto& [corpo, erros] : respostas) {
        SCOPED_TRACE(corpo.toStdString());
        responder(QStringLiteral("/ws/cancelar"), QStringLiteral("CancelarNfse"),
                  resposta1(QStringLiteral("CancelarNfseResposta"), corpo), false, false);
        TInfCancelamento i;
        i.NumeroNFSe = QStringLiteral("900");
        i.CodCancelamento = QStringLiteral("1");
        nfse->CancelarNFSe(i);
        TNFSeCancelaNFSeResponse& r = nfse->WebService().CancelaNFSe();
        EXPECT_FALSE(r.Sucesso);
        EXPECT_EQ(codigos(r.Erros()), erros) << textos(r.Erros());
        // The refused confirmation still carries an id and a date, so these checks make sure that
        // none of it is taken for a completed cancellation.
        EXPECT_EQ(r.RetCancelamento().Situacao, QString());
        EXPECT_TRUE(r.PathNome.isEmpty()) << r.PathNome.toStdString();
    }
    // This is the name a successful cancellation of note 900 would be saved under.
    EXPECT_FALSE(arquivos().contains(QStringLiteral("Canc900-procCancNFSe.xml")));
}

// The query by RPS answered in every form a city sends it reads the same note; in another family's
// namespace it is refused naming that namespace, and a note without its number is never stored.
TEST_F(Abrasf1NaCidade, EveryFormOfTheAnswerReadsTheSame) {
    // The plain form of the answer, from which the other forms are derived.
    const QString documento =
        resposta1(QStringLiteral("ConsultarNfseRpsResposta"), compNfse1(QStringLiteral("900")));
    std::vector<FormaResposta> formas = formasDaResposta(documento, kNs1);
    QString semNumero = documento;
    // The Numero of the RPS, 15, stays in the document, so this case also catches a reader that
    // takes the first Numero it finds for the number of the note.
    semNumero.remove(QStringLiteral("<Numero>900</Numero>"));
    formas.push_back({"the note's number dropped", semNumero, false});
    for (const FormaResposta& f : formas) {
        SCOPED_TRACE(f.nome);
        // The checks on the count below hold only if the list starts empty for each form.
        nfse->NotasFiscais().Clear();
        responder(QStringLiteral("/ws/consrps"), QStringLiteral("ConsultarNfsePorRps"), f.corpo, false,
                  false);
        nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
        TNFSeConsultaNFSeporRpsResponse& r = nfse->WebService().ConsultaNFSeporRps();
        // valeIgual tells the two groups apart: forms that must read like the plain answer, and
        // forms that must fail with at least one error.
        if (!f.valeIgual) {
            EXPECT_FALSE(r.Sucesso);
            EXPECT_FALSE(r.Erros().Count() == 0);
            // A note left in the list is tolerated as long as it has no number; what must not
            // happen is a numbered note coming from a refused answer.
            EXPECT_TRUE(nfse->NotasFiscais().Count() == 0 ||
                        nfse->NotasFiscais()[0]->NFSe().Numero.isEmpty());
            continue;
        }
        EXPECT_TRUE(r.Sucesso) << textos(r.Erros());
        EXPECT_EQ(r.NumeroNota, "900");
        EXPECT_EQ(r.CodigoVerificacao, "CV900");
        ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
        EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().Numero, "900");
    }
}

} // namespace
