// The ABRASF 2.x providers over REST and JSON against their simulated cities: Elmar's bare batch on its
// user's path with a bearer key in three send modes, Centi's messages inside the JSON object with the login,
// its answers and its own reader, ABase's SOAP 2.01 service and its own API taking the national DPS as plain
// XML; each city holding the messages to its package and verifying the signatures on the bytes received.

#include "provedor_municipal_fixture.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abase.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_centi.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_elmar.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace talvex::nfse::providers;
using namespace RUVeNFSeXConversao;
using talvex::test::NFSeRequisicao;

namespace {

const QString kNsCenti = QStringLiteral("http://www.centi.com.br/files/nfse.xsd");
const QString kNsNacionalRest = QStringLiteral("http://www.sped.fazenda.gov.br/nfse");

// Centi's provider with its emission answer in reach of a test that sets the send mode.
class CentiAberto : public TRUVeNFSeProviderCenti202 {
public:
    using TRUVeNFSeProviderCenti202::TratarRetornoEmite;
    using TRUVeNFSeProviderCenti202::TRUVeNFSeProviderCenti202;
};

class CidadeRest : public CidadeAbrasf {
protected:
    void SetUp() override {
        CidadeAbrasf::SetUp();
        nfse->Aguardar = [](unsigned) {};
        nfse->Configuracoes().Geral().Emitente.WSChaveAcesso = QStringLiteral("Chave-De-Acesso-9XQ");
    }

    // The provider of that class in its fixture folder's city, on the port its certificate setting calls
    // for, with the schemas of `pacote`.
    template <class Provedor> std::shared_ptr<Provedor> montar(const QString& classe, const QString& pacote) {
        base = QStringLiteral("/ws/") + classe;
        TConfiguracoesNFSe& c = nfse->Configuracoes();
        c.Arquivos().SetPathSchemas(talvex::test::caminhoEsquemas(pacote));
        std::shared_ptr<Provedor> p;
        nfse->SetFabricaProvider([&p](TRUVeNFSeX& x) { return p = TRUVeNFSeXProvider::Criar<Provedor>(x); });
        QFile f(talvex::test::fixturePath(QStringLiteral("nfse/provedores/") + classe +
                                          QStringLiteral("/cidades.ini")));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        const QString tabela = QString::fromUtf8(f.readAll());
        for (bool certificado : {true, false}) {
            c.WebServices().Params =
                QString(tabela).replace(QStringLiteral("{{url}}"), sim->url(base, certificado)).split('\n');
            c.Geral().SetCodigoMunicipio(9999999);
            EXPECT_TRUE(nfse->SetProvider());
            comCertificado = p->GetConfigGeral().UseCertificateHTTP;
            if (comCertificado)
                break;
        }
        return p;
    }

    // A path of the city: its service (kind, where the message is, its package and signed element) and
    // from now on this answer.
    void servir(const QString& caminho, const NFSeServico& s, const std::string& corpo, int status = 200,
                const std::string& tipo = "text/xml; charset=utf-8") {
        sim->configurar(base + caminho, s);
        NFSeResposta r;
        r.status = status;
        r.contentType = tipo;
        r.body = corpo;
        sim->esquecerRespostas(base + caminho);
        sim->responder(base + caminho, r);
    }

    // The last request on that path, which the city took and which presented a client certificate exactly
    // when its provider's setting says so.
    NFSeRequisicao recebida(const QString& caminho) {
        NFSeRequisicao r;
        for (const auto& q : sim->requisicoes())
            if (q.path == (base + caminho).toStdString())
                r = q;
        EXPECT_FALSE(r.method.empty()) << "nada em " << (base + caminho).toStdString();
        EXPECT_EQ(r.erro, QString()) << r.body;
        EXPECT_EQ(NFSeSimulador::certificadoContraConfiguracao({r}, 0, comCertificado), QString());
        return r;
    }

    QString base;
    bool comCertificado = true;
};

// --- Elmar ------------------------------------------------------------------------------------------------

const QString kLoteElmar = QStringLiteral("/usuario/api/Rps/Xml/12345678000195");

// The batch in each send mode: bare in the asynchronous and single modes, escaped inside the family's
// request element (its prefix declared) in the synchronous one; always on the user's path, with the key,
// each RPS without declaration or line break.
TEST_F(CidadeRest, ElmarSendsItsBatchByMode) {
    montar<TRUVeNFSeProviderElmar202>(QStringLiteral("TRUVeNFSeProviderElmar202"),
                                      QStringLiteral("nfse/ABRASF/2.02"));
    struct Caso {
        const char* nome;
        TmodoEnvio modo;
        int notas;
        bool envolvido;
    };
    const std::vector<Caso> casos = {
        {"asynchronous batch of two RPS", TmodoEnvio::meLoteAssincrono, 2, false},
        {"one RPS", TmodoEnvio::meUnitario, 1, false},
        {"synchronous batch of two RPS", TmodoEnvio::meLoteSincrono, 2, true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        NFSeServico s;
        s.tipo = NFSeTipoServico::Xml;
        s.elementoDados = k.envolvido ? QStringLiteral("nfseDadosMsg") : QString();
        servir(kLoteElmar, s, "<EnviarLoteRpsSincronoResposta/>");
        nfse->NotasFiscais().Clear();
        for (int i = 0; i < k.notas; ++i)
            novaNota(15 + i);
        nfse->Emitir(QStringLiteral("7"), k.modo, false);
        const NFSeRequisicao q = recebida(kLoteElmar);
        EXPECT_EQ(q.method, "POST");
        EXPECT_EQ(q.contentType, "application/xml");
        EXPECT_EQ(q.authorization, "Bearer Chave-De-Acesso-9XQ");
        EXPECT_FALSE(q.temSoapAction);
        const QString lote = q.dados;
        EXPECT_TRUE(lote.startsWith(QStringLiteral("<LoteRps><Rps"))) << lote.toStdString();
        EXPECT_TRUE(lote.endsWith(QStringLiteral("</Rps></LoteRps>"))) << lote.toStdString();
        EXPECT_EQ(lote.count(QStringLiteral("<InfDeclaracaoPrestacaoServico")), k.notas);
        EXPECT_FALSE(lote.contains(QStringLiteral("<?xml")) || lote.contains(QLatin1Char('\n')));
        if (k.envolvido)
            EXPECT_EQ(q.body.rfind(
                          "<nfse:RecepcionarLoteRpsSincronoRequest xmlns:nfse=\"http://nfse.abrasf.org.br\">"
                          "<nfseCabecMsg>&lt;cabecalho",
                          0),
                      0u)
                << q.body;
        else
            EXPECT_EQ(QString::fromStdString(q.body), lote);
    }
}

// The batch answer's messages are the city's verdict; an empty user still leaves one segment per value,
// and an empty key still goes as "Bearer "; a query carries its own method, type and address, before a
// batch as after one.
TEST_F(CidadeRest, ElmarAnswersUserKeyAndQueries) {
    montar<TRUVeNFSeProviderElmar202>(QStringLiteral("TRUVeNFSeProviderElmar202"),
                                      QStringLiteral("nfse/ABRASF/2.02"));
    NFSeServico xml;
    xml.tipo = NFSeTipoServico::Xml;
    const QString consulta = resposta(QStringLiteral("ConsultarNfseRpsResposta"), compNfse("901", rps15()));
    NFSeServico envolvido = xml;
    envolvido.elementoDados = QStringLiteral("nfseDadosMsg");
    envolvido.schema = talvex::test::schemaPath(QStringLiteral("nfse/ABRASF/2.02/nfse_v2_02.xsd"));
    servir(QString(), envolvido,
           "<ConsultarNfsePorRpsResponse><outputXML>" + consulta.toHtmlEscaped().toStdString() +
               "</outputXML></ConsultarNfsePorRpsResponse>");
    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
    NFSeRequisicao q = recebida(QString());
    EXPECT_EQ(q.method, "POST");
    EXPECT_EQ(q.contentType, "application/xml");
    EXPECT_EQ(nfse->WebService().ConsultaNFSeporRps().NumeroNota, "901")
        << textos(nfse->WebService().ConsultaNFSeporRps().Erros());

    servir(kLoteElmar, xml,
           resposta(QStringLiteral("EnviarLoteRpsResposta"),
                    QStringLiteral("<ListaMensagemRetorno>") +
                        mensagem(QStringLiteral("E160"), QString::fromUtf8("Inscrição municipal inválida")) +
                        QStringLiteral("</ListaMensagemRetorno>"))
               .toStdString());
    novaNota(15);
    nfse->Emitir(QStringLiteral("8"), TmodoEnvio::meLoteAssincrono, false);
    recebida(kLoteElmar);
    TNFSeEmiteResponse& e = nfse->WebService().Emite();
    EXPECT_EQ(codigos(e.Erros()), QStringList{QStringLiteral("E160")});
    EXPECT_FALSE(e.Sucesso);

    // After the batch the query still goes to its own address, as itself.
    const size_t antes = sim->requisicoes().size();
    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
    ASSERT_GT(sim->requisicoes().size(), antes);
    q = sim->requisicoes().back();
    EXPECT_EQ(q.path, base.toStdString());
    EXPECT_EQ(q.method, "POST");
    EXPECT_EQ(q.contentType, "application/xml");

    auto& emitente = nfse->Configuracoes().Geral().Emitente;
    emitente.WSUser.clear();
    emitente.WSChaveAcesso.clear();
    servir(QStringLiteral("//api/Rps/Xml/12345678000195"), xml, "<EnviarLoteRpsResposta/>");
    nfse->Emitir(QStringLiteral("9"), TmodoEnvio::meLoteAssincrono, false);
    q = recebida(QStringLiteral("//api/Rps/Xml/12345678000195"));
    // "Bearer " as sent; the server trims the blank at the end of a header value.
    EXPECT_EQ(q.authorization, "Bearer");
}

// --- Centi ------------------------------------------------------------------------------------------------

QString compCenti(const QString& numero, const QString& rps, const QString& depois = QString(),
                  const QString& status = QStringLiteral("1")) {
    return QStringLiteral("<CompNfse><Nfse><InfNfse><Numero>") + numero +
           QStringLiteral("</Numero><CodigoVerificacao>CV") + numero +
           QStringLiteral("</CodigoVerificacao><DataEmissao>2024-03-05T10:20:30-03:00</DataEmissao>"
                          "<IdentificacaoRps>") +
           rps + QStringLiteral("</IdentificacaoRps><Status>") + status +
           QStringLiteral(
               "</Status><IssRetido>2</IssRetido><ValoresNfse><ValorServicos>100.00</ValorServicos>"
               "<ValorLiquidoNfse>100.00</ValorLiquidoNfse></ValoresNfse></InfNfse></Nfse>") +
           depois + QStringLiteral("</CompNfse>");
}

std::string respostaCenti(const char* elemento, const QString& conteudo) {
    return (QLatin1Char('<') + QLatin1String(elemento) + QStringLiteral(" xmlns=\"") + kNsCenti +
            QStringLiteral("\">") + conteudo + QStringLiteral("</") + QLatin1String(elemento) +
            QLatin1Char('>'))
        .toStdString();
}

class CentiNaCidade : public CidadeRest {
protected:
    void SetUp() override {
        CidadeRest::SetUp();
        prov = montar<CentiAberto>(QStringLiteral("TRUVeNFSeProviderCenti202"), QStringLiteral("nfse/CENTI"));
        json.tipo = NFSeTipoServico::Json;
        json.campoJson = QStringLiteral("xml");
    }
    // The city's package (its signatures are checked on the RPS document by the test itself, the
    // declaration having no Id to name).
    NFSeServico comEsquema() const {
        NFSeServico s = json;
        s.schema = talvex::test::schemaPath(QStringLiteral("nfse/CENTI/nfse.xsd"));
        return s;
    }
    TNFSeEmiteResponse& gerar() { return emitirLote(TmodoEnvio::meUnitario, QStringLiteral("12")); }
    std::shared_ptr<CentiAberto> prov;
    NFSeServico json;
};

// The message travels in the JSON object with the login, member by member in the city's order, every
// character of it kept (quotes, line breaks, accents); the city holds it to the package and verifies its
// signature on the bytes it received; a blank user is refused before anything goes out.
TEST_F(CentiNaCidade, TheMessageTravelsInsideTheJsonObject) {
    servir(QString(), comEsquema(),
           respostaCenti("GerarNfseResposta", QStringLiteral("<ListaNfse>") + compCenti("901", "15") +
                                                  QStringLiteral("</ListaNfse>")));
    TNotaFiscal* n = novaNota(15);
    n->NFSe().Servico.Discriminacao = QString::fromUtf8("Conserto \"completo\"\nde motor — peças");
    n->NFSe().Servico.CodigoTributacaoMunicipio = QStringLiteral("1401");
    TNFSeEmiteResponse& g = gerar();
    const NFSeRequisicao q = recebida(QString());
    EXPECT_EQ(codigos(g.Erros()), QStringList()) << textos(g.Erros());
    EXPECT_EQ(q.contentType, "application/json; charset=utf-8");
    const QByteArray corpo = QByteArray::fromStdString(q.body);
    const QJsonObject o = QJsonDocument::fromJson(corpo).object();
    EXPECT_EQ(o.keys().size(), 3);
    EXPECT_TRUE(corpo.startsWith("{\"xml\":\"<GerarNfseEnvio")) << q.body;
    EXPECT_LT(corpo.indexOf("\"usuario\":\"usuario\""), corpo.indexOf("\"senha\":"));
    EXPECT_TRUE(q.dados.contains(QString::fromUtf8("Conserto \"completo\"")));
    // The declaration has no Id: its signature covers its RPS document, verified as received.
    const int ini = int(q.dados.indexOf(QStringLiteral("<Rps>")));
    const int fim = int(q.dados.lastIndexOf(QStringLiteral("</Rps>")));
    ASSERT_TRUE(ini > 0 && fim > ini) << q.dados.toStdString();
    const QString rps = QStringLiteral("<Rps xmlns=\"") + kNsCenti + QStringLiteral("\">") +
                        q.dados.mid(ini + 5, fim + 6 - ini - 5);
    EXPECT_EQ(xmlsec(rps, kNsCenti), QString()) << rps.toStdString();
    EXPECT_TRUE(nfse->NotasFiscais()
                    .FindByRps(QStringLiteral("15"))
                    ->XmlNfse()
                    .contains(QStringLiteral("<Numero>901</Numero>")));
    for (const QByteArray& a : arquivos())
        EXPECT_FALSE(a.contains(kSenha));

    nfse->Configuracoes().Geral().Emitente.WSUser = QStringLiteral("   ");
    const size_t antes = sim->requisicoes().size();
    TNFSeEmiteResponse& r = gerar();
    ASSERT_GT(r.Erros().Count(), 0);
    EXPECT_TRUE(r.Erros()[0]->Descricao.contains(
        QStringLiteral("necessita que a propriedade: Configuracoes.Geral.Emitente.WSUser seja informada.")))
        << textos(r.Erros());
    EXPECT_EQ(sim->requisicoes().size(), antes);
}

// The action each environment names (seen by the transmit event only: no SOAP action goes on the wire).
TEST_F(CentiNaCidade, TheHomologationActionEndsWithHomologacao) {
    for (TRUVeTipoAmbiente a : {TRUVeTipoAmbiente::taHomologacao, TRUVeTipoAmbiente::taProducao}) {
        nfse->Configuracoes().WebServices().Ambiente = a;
        QString acao;
        nfse->OnTransmit = [&acao](const QString&, const QString&, const QString& SoapAction, const QString&,
                                   QString& Resposta, int& http, int&) {
            acao = SoapAction;
            Resposta = QString::fromStdString(respostaCenti("GerarNfseResposta", QString()));
            http = 200;
        };
        nfse->NotasFiscais().Clear();
        novaNota(15);
        gerar();
        EXPECT_EQ(acao, a == TRUVeTipoAmbiente::taHomologacao
                            ? "http://nfse.centi.example/ws/IServiceNfse/GerarNfseHomologacao"
                            : "http://nfse.centi.example/ws/IServiceNfse/GerarNfse");
    }
}

// The writer's codes and NBS, and an RPS file read back as written; the answers' IssRetido codes.
TEST_F(CentiNaCidade, IssRetidoCodesAndNbs) {
    struct Caso {
        TnfseSituacaoTributaria iss;
        const char* escrito; // empty: not written
    };
    for (const Caso& k :
         {Caso{TnfseSituacaoTributaria::stRetencao, "1"}, Caso{TnfseSituacaoTributaria::stNormal, "2"},
          Caso{TnfseSituacaoTributaria::stSubstituicao, ""}}) {
        SCOPED_TRACE(k.escrito);
        nfse->NotasFiscais().Clear();
        TNFSe& n = novaNota(15)->NFSe();
        n.Servico.Valores.IssRetido = k.iss;
        QString xml, alertas;
        ASSERT_TRUE(prov->GerarXml(n, xml, alertas)) << alertas.toStdString();
        EXPECT_EQ(xml.contains(QStringLiteral("<IssRetido>") + QLatin1String(k.escrito) +
                               QStringLiteral("</IssRetido>")),
                  *k.escrito != 0)
            << xml.toStdString();
        if (!*k.escrito)
            continue;
        TNFSe lido;
        TtpXML tipo = TtpXML::txmlRPS;
        QString tratado;
        ASSERT_TRUE(prov->LerXML(xml, lido, tipo, tratado));
        EXPECT_EQ(lido.Servico.Valores.IssRetido, k.iss);
    }
    // In the city's NFS-e "2" is a substitution and "0" a normal ISS.
    for (const auto& [codigo, iss] : {std::pair{"2", TnfseSituacaoTributaria::stSubstituicao},
                                      std::pair{"0", TnfseSituacaoTributaria::stNormal}}) {
        TNFSe lida;
        TtpXML tipo = TtpXML::txmlNFSe;
        QString tratado;
        ASSERT_TRUE(prov->LerXML(QStringLiteral("<CompNfse><Nfse><InfNfse><Numero>1</Numero><IssRetido>") +
                                     QLatin1String(codigo) +
                                     QStringLiteral("</IssRetido></InfNfse></Nfse></CompNfse>"),
                                 lida, tipo, tratado));
        EXPECT_EQ(lida.Servico.Valores.IssRetido, iss) << codigo;
    }

    for (const auto& [nbs, escrito] :
         {std::pair{"123456789012345", "123456789012"}, std::pair{"1234", "000000001234"}}) {
        TNFSe& n = nfse->NotasFiscais()[0]->NFSe();
        n.Servico.CodigoNBS = QString::fromLatin1(nbs);
        QString xml, alertas;
        ASSERT_TRUE(prov->GerarXml(n, xml, alertas));
        EXPECT_TRUE(xml.contains(QStringLiteral("<CodigoNbs>") + QLatin1String(escrito) +
                                 QStringLiteral("</CodigoNbs>")))
            << xml.toStdString();
    }
}

// The answers: the query by RPS (the note stored, a cancellation with its time), the cancellation by its
// status, the emission's list by mode, the city's JSON refusal at 400, and hand-made bad answers that store
// nothing.
TEST_F(CentiNaCidade, TheCitysAnswers) {
    TNotaFiscal* n15 = novaNota(15);
    servir(QString(), comEsquema(),
           respostaCenti(
               "ConsultarNfseRpsResposta",
               QStringLiteral("<ListaNfse>") +
                   compCenti("901", "15",
                             QStringLiteral("<NfseCancelamento><Confirmacao><DataHora>2024-03-06T09:00:00"
                                            "-03:00</DataHora></Confirmacao></NfseCancelamento>")) +
                   QStringLiteral("</ListaNfse>")));
    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
    recebida(QString());
    TNFSeConsultaNFSeporRpsResponse& c = nfse->WebService().ConsultaNFSeporRps();
    EXPECT_EQ(c.NumeroNota, "901") << textos(c.Erros());
    EXPECT_EQ(c.DescSituacao, "Nota Cancelada");
    EXPECT_TRUE(n15->XmlNfse().contains(QStringLiteral("<Numero>901</Numero>")));

    for (const auto& [status, erros] : {std::pair{"3", QStringList()}, std::pair{"2", QStringList{"X204"}}}) {
        SCOPED_TRACE(status);
        servir(QString(), comEsquema(),
               respostaCenti("CancelarNfseResposta", QStringLiteral("<ListaNfse>") +
                                                         compCenti("901", "15", {}, QLatin1String(status)) +
                                                         QStringLiteral("</ListaNfse>")));
        TInfCancelamento canc;
        canc.NumeroNFSe = QStringLiteral("901");
        canc.CodCancelamento = QStringLiteral("1");
        canc.CodVerificacao = QStringLiteral("CV901");
        canc.ChaveNFSe = QStringLiteral("901");
        canc.MotCancelamento = QStringLiteral(" a<b & \"c ");
        nfse->CancelarNFSe(canc);
        const NFSeRequisicao q = recebida(QString());
        EXPECT_TRUE(q.dados.contains(
            QStringLiteral("<DescricaoCancelamento>a&lt;b &amp; \"c</DescricaoCancelamento>")))
            << q.dados.toStdString();
        EXPECT_EQ(codigos(nfse->WebService().CancelaNFSe().Erros()), erros);
    }

    // No ListaNfse: an error where the mode returns notes, nothing looked at in an asynchronous batch.
    for (const auto& [modo, erros] : {std::pair{TmodoEnvio::meUnitario, QStringList{"X202"}},
                                      std::pair{TmodoEnvio::meLoteAssincrono, QStringList()}}) {
        TNFSeEmiteResponse r;
        r.ModoEnvio = modo;
        r.ArquivoRetorno = QString::fromStdString(
            respostaCenti("GerarNfseResposta", QStringLiteral("<Protocolo>P1</Protocolo>")));
        prov->TratarRetornoEmite(r);
        EXPECT_EQ(codigos(r.Erros()), erros);
    }

    struct Caso {
        const char* nome;
        int status;
        std::string tipo, corpo;
        QStringList erros;
        QString texto;
    };
    const std::vector<Caso> casos = {
        {"the city's refusal at 400",
         400,
         "application/json; charset=utf-8",
         R"({"codigo":"E401","mensagem":"Usuário ou senha inválidos."})",
         {"E401", "X202"},
         QString::fromUtf8("Usuário ou senha inválidos.")},
        {"an HTML page", 200, "text/html", "<html><body><h1>Manutenção</h1><br></body></html>", {"X999"}, {}},
        {"a cut JSON answer",
         200,
         "application/json",
         R"({"codigo":"E1","mensagem":"x)",
         {"X999"},
         QStringLiteral("JSON")},
        {"a note of another RPS",
         200,
         "text/xml",
         respostaCenti("GerarNfseResposta", QStringLiteral("<ListaNfse>") + compCenti("950", "99") +
                                                QStringLiteral("</ListaNfse>")),
         {},
         {}},
        {"a CompNfse without its NFS-e",
         200,
         "text/xml",
         respostaCenti("GerarNfseResposta", QStringLiteral("<ListaNfse><CompNfse/></ListaNfse>")),
         {"X204"},
         {}},
        {"HTTP 401 with a text", 401, "text/plain", "Acesso negado", {"X999"}, QStringLiteral("401")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        nfse->NotasFiscais().Clear();
        TNotaFiscal* n = novaNota(15);
        servir(QString(), json, k.corpo, k.status, k.tipo);
        TNFSeEmiteResponse& g = gerar();
        EXPECT_EQ(codigos(g.Erros()), k.erros) << textos(g.Erros());
        if (!k.texto.isEmpty() && g.Erros().Count() > 0)
            EXPECT_TRUE(g.Erros()[0]->Descricao.contains(k.texto)) << textos(g.Erros());
        EXPECT_FALSE(n->XmlNfse().contains(QStringLiteral("<Numero>")));
    }
}

// The reader's amounts: the declaration's ValorServicos read always and the net amount recomputed; no
// Valores still runs the closing computation; Observacao prevails over the declaration's information; the
// provider's name only from a block without its identification; a cancelled RPS; "&amp;" in the taker.
TEST_F(CentiNaCidade, TheReaderReconcilesTheAmounts) {
    const auto ler = [&](const QString& xml) {
        auto n = std::make_unique<TNFSe>();
        TtpXML tipo = TtpXML::txmlNFSe;
        QString tratado;
        EXPECT_TRUE(prov->LerXML(xml, *n, tipo, tratado));
        return n;
    };
    auto n = ler(QStringLiteral(
        "<CompNfse><Nfse><InfNfse><Numero>901</Numero><CodigoVerificacao>CV</CodigoVerificacao>"
        "<IdentificacaoRps>15</IdentificacaoRps><Observacao>Obs da nota</Observacao>"
        "<ValoresNfse><ValorServicos>100.00</ValorServicos><ValorLiquidoNfse>90.00</ValorLiquidoNfse>"
        "<ValorIr>5.00</ValorIr></ValoresNfse><DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico>"
        "<Rps><IdentificacaoRps><Numero>15</Numero><Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps>"
        "<Status>2</Status></Rps><Servico><Valores><ValorServicos>200.00</ValorServicos></Valores>"
        "<ItemListaServico>1401</ItemListaServico><Discriminacao>x</Discriminacao></Servico>"
        "<Prestador><IdentificacaoPrestador><Cnpj>12345678000195</Cnpj></IdentificacaoPrestador>"
        "<RazaoSocial>Nao lido</RazaoSocial></Prestador><TomadorServico><RazaoSocial>Ana &amp;amp; Cia"
        "</RazaoSocial></TomadorServico><InformacoesComplementares>Da declaracao</InformacoesComplementares>"
        "</InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico></InfNfse></Nfse></CompNfse>"));
    const TValores& v = n->Servico.Valores;
    EXPECT_DOUBLE_EQ(v.ValorServicos, 200);
    EXPECT_DOUBLE_EQ(v.RetencoesFederais, 5);
    EXPECT_DOUBLE_EQ(v.ValorLiquidoNfse, 195);
    EXPECT_EQ(n->IdentificacaoRps.Numero, "15");
    EXPECT_EQ(n->InformacoesComplementares, "Obs da nota");
    EXPECT_EQ(n->Prestador.RazaoSocial, "");
    EXPECT_EQ(n->Tomador.RazaoSocial, "Ana & Cia");
    EXPECT_EQ(n->SituacaoNfse, TStatusNFSe::snCancelado);

    n = ler(QStringLiteral(
        "<Rps xmlns=\"http://www.centi.com.br/files/nfse.xsd\"><InfDeclaracaoPrestacaoServico><Rps>"
        "<IdentificacaoRps><Numero>16</Numero></IdentificacaoRps><Status>1</Status></Rps><Servico>"
        "<ItemListaServico>1401</ItemListaServico><Discriminacao>x</Discriminacao></Servico><Prestador>"
        "<Cnpj>12345678000195</Cnpj><RazaoSocial>Oficina</RazaoSocial></Prestador>"
        "</InfDeclaracaoPrestacaoServico></Rps>"));
    EXPECT_DOUBLE_EQ(n->Servico.Valores.ValorLiquidoNfse, 0);
    EXPECT_EQ(n->Prestador.RazaoSocial, "Oficina");
    EXPECT_EQ(n->SituacaoNfse, TStatusNFSe::snNormal);
}

// --- ABase ------------------------------------------------------------------------------------------------

// ABase 2.01: the "nfs:" elements in the city's namespace with the escaped message, held to the 2.01
// package and its signatures verified; no client certificate; the query by RPS stores the note whether or
// not a cancellation entry carries its confirmation, and claims a cancellation only with a time.
TEST_F(CidadeDoProvedor, ABase201SoapAndItsQueryByRps) {
    montar<TRUVeNFSeProviderABase201>(QStringLiteral("TRUVeNFSeProviderABase201"),
                                      QStringLiteral("nfse/ABRASF/2.01"));
    EXPECT_FALSE(comCertificado);
    TNotaFiscal* n15 = novaNota(15);
    responderCom(
        QStringLiteral("Recepcionar"),
        envelopeResposta(QStringLiteral("RecepcionarLoteRpsResponse"), {},
                         QStringLiteral("<RecepcionarLoteRpsResult>") +
                             resposta(QStringLiteral("EnviarLoteRpsResposta"),
                                      QStringLiteral("<NumeroLote>7</NumeroLote><Protocolo>P7</Protocolo>"))
                                 .toHtmlEscaped() +
                             QStringLiteral("</RecepcionarLoteRpsResult>")));
    nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
    const auto q = aceita(QStringLiteral("Recepcionar"));
    EXPECT_EQ(nfse->WebService().Emite().Protocolo, "P7") << textos(nfse->WebService().Emite().Erros());
    EXPECT_NE(q.body.find(
                  "<nfs:RecepcionarLoteRps xmlns:nfs=\"http://nfse-hom.abase.example/ws\"><nfs:nfseCabecMsg>"
                  "&lt;cabecalho"),
              std::string::npos)
        << q.body;
    EXPECT_EQ(xmlsec(q.dados), QString()) << q.dados.toStdString();

    struct Caso {
        const char* nome;
        QString cancelamento;
        QString situacao;
    };
    const std::vector<Caso> casos = {
        {"no cancellation", {}, {}},
        {"cancelled",
         QStringLiteral("<NfseCancelamento><Confirmacao><DataHora>2024-03-06T09:00:00-03:00"
                        "</DataHora></Confirmacao></NfseCancelamento>"),
         QStringLiteral("Nota Cancelada")},
        {"a cancellation entry without its confirmation", QStringLiteral("<NfseCancelamento/>"), {}},
        {"a cancellation at the zero time",
         QStringLiteral("<NfseCancelamento><Confirmacao><DataHora>"
                        "0001-01-01T00:00:00-03:00</DataHora></Confirmacao>"
                        "</NfseCancelamento>"),
         {}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        n15->XmlNfse().clear();
        responderCom(QStringLiteral("ConsultarNFSePorRps"),
                     envelopeResposta(QStringLiteral("ConsultaNfseRpsResponse"), {},
                                      QStringLiteral("<ConsultaNfseRpsResult>") +
                                          resposta(QStringLiteral("ConsultarNfseRpsResposta"),
                                                   compNfse("901", rps15(), k.cancelamento))
                                              .toHtmlEscaped() +
                                          QStringLiteral("</ConsultaNfseRpsResult>")));
        nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
        aceita(QStringLiteral("ConsultarNFSePorRps"));
        TNFSeConsultaNFSeporRpsResponse& r = nfse->WebService().ConsultaNFSeporRps();
        EXPECT_EQ(codigos(r.Erros()), QStringList()) << textos(r.Erros());
        EXPECT_EQ(r.NumeroNota, "901");
        EXPECT_EQ(r.DescSituacao, k.situacao);
        EXPECT_TRUE(n15->XmlNfse().contains(QStringLiteral("<Numero>901</Numero>")));
    }
}

// The own API: the DPS as plain XML on its path (no line break, its package, its signature verified on
// the bytes received), the bearer key; the batch query a GET of the protocol's path kept as the message;
// the query by RPS storing the NFS-e the answer holds; a bare "<Erro>" one error and once more an alert.
TEST_F(CidadeRest, ABaseOwnApi) {
    montar<TRUVeNFSeProviderABaseAPIPropria>(QStringLiteral("TRUVeNFSeProviderABaseAPIPropria"),
                                             QStringLiteral("nfse/nacional/v1.01"));
    NFSeServico dps;
    dps.tipo = NFSeTipoServico::Xml;
    dps.schema = talvex::test::schemaPath(QStringLiteral("nfse/nacional/v1.01/DPS_v1.01.xsd"));
    dps.elementoAssinado = QStringLiteral("infDPS");
    dps.namespaceAssinado = kNsNacionalRest;
    servir(QStringLiteral("/recepcionardps"), dps,
           "<RecepcionarDpsResposta><DataHoraRecebimento>2024-03-05T10:21:00-03:00</DataHoraRecebimento>"
           "<Protocolo>P-55</Protocolo></RecepcionarDpsResposta>");
    ASSERT_TRUE(nfse->NotasFiscais().LoadFromFile(
        talvex::test::fixturePath(QStringLiteral("nfse/nacional/dps_v1.01.xml"))));
    nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meUnitario, false);
    NFSeRequisicao q = recebida(QStringLiteral("/recepcionardps"));
    TNFSeEmiteResponse& e = nfse->WebService().Emite();
    EXPECT_EQ(e.Protocolo, "P-55") << textos(e.Erros());
    EXPECT_EQ(q.method, "POST");
    EXPECT_EQ(q.contentType, "application/xml; charset=utf-8");
    EXPECT_EQ(q.authorization, "Bearer Chave-De-Acesso-9XQ");
    EXPECT_EQ(q.body.find('\n'), std::string::npos);
    EXPECT_EQ(xmlsec(q.dados, kNsNacionalRest, {kNsNacionalRest + QStringLiteral(":infDPS")}), QString());

    NFSeServico livre;
    sim->rota("GET", (base + QStringLiteral("/consultarlotedps/.*")).toStdString(), livre,
              [](NFSeRequisicao&) {
                  NFSeResposta r;
                  r.body = "<ConsultarLoteDpsResposta><Situacao>4</Situacao></ConsultarLoteDpsResposta>";
                  return r;
              });
    nfse->ConsultarLoteRps(QStringLiteral("PROT/7"));
    q = sim->requisicoes().back();
    EXPECT_EQ(q.method, "GET");
    EXPECT_EQ(q.alvo, (base + QStringLiteral("/consultarlotedps/PROT%2F7")).toStdString());
    EXPECT_EQ(q.body, "");
    EXPECT_EQ(q.contentType, "");
    TNFSeConsultaLoteRpsResponse& l = nfse->WebService().ConsultaLoteRps();
    EXPECT_EQ(l.Situacao, "4") << textos(l.Erros());
    EXPECT_EQ(l.ArquivoEnvio, "/consultarlotedps/PROT%2F7");

    QFile f(talvex::test::fixturePath(QStringLiteral("nfse/nacional/nfse_v1.01.xml")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QString nota = QString::fromUtf8(f.readAll());
    nota = nota.mid(nota.indexOf(QStringLiteral("<NFSe")));
    servir(QStringLiteral("/consultarnfsedps/23"), livre,
           ("<ConsultarNfseDpsResposta><StatusProcessamento>100</StatusProcessamento><ChaveAcesso>K1</"
            "ChaveAcesso>" +
            nota + "</ConsultarNfseDpsResposta>")
               .toStdString());
    nfse->ConsultarNFSePorRps(QStringLiteral("23"), QStringLiteral("1"), QStringLiteral("1"));
    TNFSeConsultaNFSeporRpsResponse& c = nfse->WebService().ConsultaNFSeporRps();
    EXPECT_EQ(c.NumeroNota, "23") << textos(c.Erros());
    EXPECT_EQ(c.idNota, "K1");
    EXPECT_EQ(recebida(QStringLiteral("/consultarnfsedps/23")).method, "GET");

    servir(QStringLiteral("/consultarnfsedps/24"), livre, "<Erro>DPS não encontrada &amp; ignorada</Erro>",
           404);
    nfse->ConsultarNFSePorRps(QStringLiteral("24"), QStringLiteral("1"), QStringLiteral("1"));
    TNFSeConsultaNFSeporRpsResponse& x = nfse->WebService().ConsultaNFSeporRps();
    ASSERT_EQ(x.Erros().Count(), 1) << textos(x.Erros());
    EXPECT_EQ(x.Erros()[0]->Codigo, "");
    EXPECT_EQ(x.Erros()[0]->Descricao, QString::fromUtf8("DPS não encontrada & ignorada"));
    ASSERT_EQ(x.Alertas().Count(), 1);
    EXPECT_EQ(x.Alertas()[0]->Descricao, x.Erros()[0]->Descricao);
}

} // namespace
