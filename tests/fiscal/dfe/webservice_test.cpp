/*
 * Runs TDFeWebService calls from start to finish, with a TRUVeDFe component as the client side and
 * SefazSimulador as the authority. Two small subclasses supply the address, action, message and
 * reading of the answer, while Executar of the base class calls these hooks and does the sending.
 * A test queues answers with responder, runs the service, and compares the result with the
 * requests the simulator kept. The component's events and settings are then used to change
 * retries, error handling, logging and the transport itself. Simulator, component and service are
 * new for each test; the certificates are shared.
 */
#include "fiscal/dfe/webservice.h"

#include "fiscal/dfe/configuracoes.h"
#include "fiscal/dfe/dfe_component.h"
#include "fiscal/dfe/dfe_messages.h"
#include "fiscal/dfe/distdfe.h"
#include "fiscal/nfe/campos_distribuicao.h"
#include "platform/net/ssl.h"
#include "sefaz_server.h"
#include "test_paths.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zlib.h>

using talvex::test::SefazResposta;
using talvex::test::SefazServico;
using talvex::test::SefazSimulador;

namespace {

const QString kWsdlStatus = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4");
// A complete attribute rather than the bare address, handed to the message generators as ready
// text.
const QString kNsNFe = QStringLiteral("xmlns=\"http://www.portalfiscal.inf.br/nfe\"");

// Takes off the envelope, the Body and the one element inside it: <s:Body><r
// xmlns="u"><x/></r></s:Body> gives <x/>. The prefix is optional and line breaks are allowed. Text
// without such a Body gives an empty string, which the callers meet as an empty answer.
QString corpoDe(const QString& soap) {
    const QRegularExpression re(QStringLiteral("<(\\w+:)?Body[^>]*><[^>]+>(.*)</[^>]+></(\\w+:)?Body>"),
                                QRegularExpression::DotMatchesEverythingOption);
    return re.match(soap).captured(2);
}

// The status service as a family writes it: address, action, message, header and reading of the answer.
class StatusServico : public TDFeWebService {
public:
    using TDFeWebService::TDFeWebService;
    // The value "definida" stands for the service's normal action. Anything else, an empty text or
    // "*" included, is passed on unchanged, so a test can provoke those cases.
    QString endereco, acao = QStringLiteral("definida");
    int cStat = 0;
    // Counts the runs of TratarResposta, to show whether an answer was read at all.
    int leituras = 0;
    // Signs an event-like message instead of the status request, optionally spoiling it afterwards.
    bool assinar = false, adulterar = false;

    using TDFeWebService::EnvelopeSoap;
    // Opens the envelope step to a test that wants to look at the text without sending it.
    void montarEnvelope() { DefinirEnvelopeSoap(); }

protected:
    QString ClassName() const override { return QStringLiteral("TNFeStatusServico"); }
    void DefinirURL() override { URL = endereco; }
    void DefinirServicoEAction() override {
        Servico = kWsdlStatus;
        SoapAction =
            acao == QLatin1String("definida") ? Servico + QStringLiteral("/nfeStatusServicoNF") : acao;
    }
    void DefinirDadosMsg() override {
        if (assinar) {
            // AssinarXML leaves the signed text in DadosMsg, so the branch returns without
            // generating the status request.
            AssinarXML(
                QStringLiteral("<envEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\">"
                               "<evento versao=\"1.00\"><infEvento Id=\"ID1101114318\"><cOrgao>43</cOrgao>"
                               "<xJust>Conferência</xJust></infEvento></evento></envEvento>"),
                QStringLiteral("evento"), QStringLiteral("infEvento"), QStringLiteral("Falha ao assinar"));
            // Changes a signed value after the signature was made, so the digest in the message no
            // longer fits its content.
            if (adulterar)
                DadosMsg.replace(QStringLiteral("<cOrgao>43</cOrgao>"),
                                 QStringLiteral("<cOrgao>35</cOrgao>"));
            return;
        }
        TConsStatServ c(QStringLiteral("4.00"), kNsNFe, QString(), true);
        c.tpAmb = TRUVeTipoAmbiente::taHomologacao;
        c.cUF = 43;
        DadosMsg = c.GerarXML();
    }
    QString GerarVersaoDadosSoap() override { return QStringLiteral("<versaoDados>4.00</versaoDados>"); }
    QString GerarMsgLog() override { return QStringLiteral("Status: ") + Msg; }
    // The value returned becomes the result of Executar, so 107 alone counts as success. Another
    // status still leaves its code and text in cStat and Msg.
    bool TratarResposta() override {
        ++leituras;
        // RetWS has to be set before the check below it: an answer without a SOAP Body leaves it
        // empty, and the check then raises the error instead of parsing nothing.
        RetWS = corpoDe(RetornoWS);
        VerificarRetornoVazio();
        TRetConsStatServ r{QString()};
        r.XmlRetorno = RetWS;
        if (!r.LerXml())
            return false;
        cStat = r.cStat;
        Msg = r.xMotivo;
        return cStat == 107;
    }
};

const QString kWsdlDist = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeDistribuicaoDFe");

// The distribution service: no SOAP header, the data wrapper inside the operation element.
class DistribuicaoServico : public TDFeWebService {
public:
    // An empty HeaderElement leaves the SOAP header out of the envelope, and BodyElement puts the
    // operation's element around the data.
    explicit DistribuicaoServico(TRUVeDFe* o)
        : TDFeWebService(o), retorno(o, QStringLiteral("NFe"), talvex::nfe::campos::documentoDistribuido) {
        HeaderElement.clear();
        BodyElement = QStringLiteral("nfeDistDFeInteresse");
    }
    // ultNSU may be given short: "100" leaves as 000000000000100, fifteen digits.
    QString endereco, ultNSU;
    TRetDistDFeInt retorno;

protected:
    QString ClassName() const override { return QStringLiteral("TDistribuicaoDFe"); }
    void DefinirURL() override { URL = endereco; }
    void DefinirServicoEAction() override {
        Servico = kWsdlDist;
        SoapAction = Servico + QStringLiteral("/nfeDistDFeInteresse");
    }
    void DefinirDadosMsg() override {
        TDistDFeInt d(QStringLiteral("1.01"), kNsNFe, QStringLiteral("nfeDadosMsg"),
                      QStringLiteral("consChNFe"), QStringLiteral("chNFe"), true);
        d.tpAmb = TRUVeTipoAmbiente::taHomologacao;
        d.cUFAutor = 43;
        // Given with punctuation; the generator has to reduce it to digits, because the simulator
        // checks the message against the schema.
        d.CNPJCPF = QStringLiteral("06.929.383/0001-63");
        d.ultNSU = ultNSU;
        DadosMsg = d.GerarXML();
    }
    bool TratarResposta() override {
        RetWS = corpoDe(RetornoWS);
        retorno.XmlRetorno = RetWS;
        // The status is looked at only after the XML was read, so an unreadable answer gives false
        // whatever cStat held before.
        return retorno.LerXml() && retorno.cStat == 138;
    }
};

QByteArray gzip(const QByteArray& dados) {
    z_stream z{};
    // Adding 16 to the 15 window bits makes zlib write a gzip header and trailer instead of its
    // own wrapper.
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // The bound depends on the stream's settings, so it is asked for after deflateInit2. With that
    // much room, plus 32 bytes, one call with Z_FINISH can write everything.
    QByteArray out(int(deflateBound(&z, uLong(dados.size()))) + 32, '\0');
    // zlib's input pointer is not const, but deflate only reads through it.
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
    z.avail_in = uInt(dados.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    // Cuts the buffer to the bytes really written; the spare zeros would otherwise be encoded into
    // the document.
    out.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return out;
}

class WebService : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        pkiDir = new QTemporaryDir;
        pki = new talvex::test::TestPki(talvex::test::makeSefazPki(pkiDir->path()));
    }
    static void TearDownTestSuite() {
        delete pki;
        delete pkiDir;
    }
    void SetUp() override {
        // A new simulator per test starts with no queued answers and no recorded requests.
        sefaz = std::make_unique<SefazSimulador>(*pki);
        // The first value is the schema that requests are checked against, the second the signed
        // element to verify; an empty text turns that check off.
        sefaz->configurar(
            QStringLiteral("status"),
            {talvex::test::schemaPath(QStringLiteral("nfe/PL_009_V4/consStatServ_v4.00.xsd")), QString()});
        TConfiguracoes& c = dfe.Configuracoes();
        // Files written by the calls go to a temporary folder of this test, so counting them is
        // not disturbed by other tests.
        c.Arquivos->SetPathSalvar(saida.path());
        c.Certificados->SetDadosPFX(pki->clientPkcs12);
        c.Certificados->SetSenha(pki->clientPkcs12Password.toUtf8());
        // The state "RS" is what makes the SOAP header carry cUF 43.
        c.WebServices->SetUF(QStringLiteral("RS"));
        c.Geral->SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
        c.Geral->SetSSLHttpLib(TSSLHttpLib::httpOpenSSL);
        c.Geral->SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
        // Names the simulator's authority, so that its server certificate is accepted.
        ssl().ArquivoCA = pki->caFile;
        // The handler keeps the line and leaves the flag alone, so errors are still raised after
        // they are logged.
        dfe.OnGerarLog = [this](const QString& linha, bool&) { log << linha; };
        servico = std::make_unique<StatusServico>(&dfe);
        servico->endereco = sefaz->url(QStringLiteral("status"));
    }
    TDFeSSL& ssl() { return dfe.SSL(); }
    // Returns the text of any ERUVeException, or a marker when nothing was thrown. A test that
    // cares about the exact exception class has to catch it itself.
    QString erroDe(const std::function<void()>& f) {
        try {
            f();
        } catch (const ERUVeException& e) {
            return e.Message();
        }
        return QStringLiteral("<sem erro>");
    }

    static inline QTemporaryDir* pkiDir = nullptr;
    static inline talvex::test::TestPki* pki = nullptr;
    std::unique_ptr<SefazSimulador> sefaz;
    QTemporaryDir saida;
    TRUVeDFe dfe;
    QStringList log;
    // Declared after dfe, whose address it was given, so it is destroyed first.
    std::unique_ptr<StatusServico> servico;
};

// The plain successful call, compared at both ends: what the service read and reported, what the
// simulator received, and what was written to disk.
TEST_F(WebService, StatusCallThroughTheAuthority) {
    sefaz->responder(QStringLiteral("status"),
                     SefazSimulador::status(107, QStringLiteral("Serviço em Operação"), kWsdlStatus));
    // Saving has to be switched on; the two names set next become the endings of the saved files.
    dfe.Configuracoes().WebServices->Salvar = true;
    servico->ArqEnv = QStringLiteral("ped-sta");
    servico->ArqResp = QStringLiteral("sta");
    int resultadoTransmitido = 0;
    QByteArray enviado;
    dfe.OnTransmitted = [&](const QByteArray& xml, int code) {
        enviado = xml;
        resultadoTransmitido = code;
    };

    ASSERT_TRUE(servico->Executar()) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(servico->cStat, 107);
    EXPECT_EQ(servico->Msg, QStringLiteral("Serviço em Operação"));
    EXPECT_EQ(resultadoTransmitido, 200);
    // The event must hand over the exact bytes that arrived at the authority.
    EXPECT_EQ(enviado.toStdString(), sefaz->requisicoes().at(0).body);
    EXPECT_EQ(log.value(0), QStringLiteral("Inicio TNFeStatusServico"));

    const auto reqs = sefaz->requisicoes();
    // An ASSERT, since indexing an empty list below would be undefined.
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_TRUE(reqs[0].erro.isEmpty()) << reqs[0].erro.toStdString();
    EXPECT_FALSE(reqs[0].clientSubject.empty());
    EXPECT_EQ(reqs[0].soapAction, "\"" + kWsdlStatus.toStdString() + "/nfeStatusServicoNF\"");
    EXPECT_EQ(reqs[0].contentType, "application/soap+xml; charset=utf-8");
    // rfind with position 0 can match at the start only, so this is a prefix test.
    EXPECT_EQ(reqs[0].body.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap12:Envelope", 0), 0u);
    EXPECT_NE(
        reqs[0].body.find("<soap12:Header><nfeCabecMsg xmlns=\"" + kWsdlStatus.toStdString() +
                          "\"><cUF>43</cUF><versaoDados>4.00</versaoDados></nfeCabecMsg></soap12:Header>"),
        std::string::npos);

    // Request and answer, data part and whole envelope, each pair under one 14-digit prefix.
    const QStringList arquivos = QDir(saida.path()).entryList(QDir::Files, QDir::Name);
    // Two directions times two forms, the data and the whole envelope, make four files.
    ASSERT_EQ(arquivos.size(), 4) << arquivos.join(QLatin1Char(' ')).toStdString();
    // Accepts names such as 20240301100000-ped-sta.xml and 20240301100000-sta-soap.xml.
    const QRegularExpression nome(QStringLiteral("^\\d{14}-(ped-sta|sta)(-soap)?\\.xml$"));
    for (const QString& a : arquivos)
        EXPECT_TRUE(nome.match(a).hasMatch()) << a.toStdString();
    EXPECT_EQ(arquivos.filter(QStringLiteral("-ped-sta")).size(), 2);
    // The first 14 characters are the prefix, which ties the saved data to its envelope.
    EXPECT_EQ(arquivos.filter(QStringLiteral("-ped-sta"))[0].left(14),
              arquivos.filter(QStringLiteral("-ped-sta"))[1].left(14));
}

TEST_F(WebService, SignedMessageIsCheckedByTheAuthority) {
    // Replaces the fixture's schema check with a signature check on infEvento, because the message
    // sent here is an event and not a status request.
    sefaz->configurar(QStringLiteral("status"), {QString(), QStringLiteral("infEvento")});
    sefaz->responder(QStringLiteral("status"),
                     SefazSimulador::status(107, QStringLiteral("ok"), kWsdlStatus));
    servico->assinar = true;
    ASSERT_TRUE(servico->Executar()) << log.join(QLatin1Char('\n')).toStdString();
    auto reqs = sefaz->requisicoes();
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_TRUE(reqs[0].erro.isEmpty()) << reqs[0].erro.toStdString();
    // A signed envelope goes as it is, without a declaration in front.
    EXPECT_EQ(reqs[0].body.rfind("<soap12:Envelope", 0), 0u);

    servico->adulterar = true;
    const QString erro = erroDe([&] { servico->Executar(); });
    reqs = sefaz->requisicoes();
    ASSERT_EQ(reqs.size(), 2u);
    // The simulator recomputed the digest and found the altered value, so the refusal comes from
    // its check and not from the client.
    EXPECT_TRUE(reqs[1].erro.startsWith(QStringLiteral("Rejeição: Assinatura difere do calculado")))
        << reqs[1].erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("500"))) << erro.toStdString();
    // The raised text and the logged one are the same apart from the prefix.
    EXPECT_TRUE(log.contains(QStringLiteral("ERRO: ") + erro));
}

TEST_F(WebService, RetriesAreAskedByTheErrorEventAndBounded) {
    SefazResposta falha;
    falha.status = 500;
    falha.body = SefazSimulador::fault(QStringLiteral("Receiver"), QStringLiteral("Indisponível"));
    // Answers are used up in the order they were queued: two failures, then the success that ends
    // the retries.
    sefaz->responder(QStringLiteral("status"), falha);
    sefaz->responder(QStringLiteral("status"), falha);
    sefaz->responder(QStringLiteral("status"),
                     SefazSimulador::status(107, QStringLiteral("ok"), kWsdlStatus));
    int eventos = 0;
    dfe.OnTransmitError = [&](int http, int, const QString& url, const QString& dados, const QString&,
                              bool& retentar, bool&) {
        ++eventos;
        EXPECT_EQ(http, 500);
        EXPECT_EQ(url, servico->URL);
        EXPECT_TRUE(dados.contains(QStringLiteral("<consStatServ")));
        // The flag is an output of the event; setting it asks for another attempt.
        retentar = true;
    };
    ASSERT_TRUE(servico->Executar());
    // Three requests but two events, since the successful attempt raises none.
    EXPECT_EQ(eventos, 2);
    EXPECT_EQ(sefaz->requisicoes().size(), 3u);

    // An event that always asks again stops at the attempts setting, with the error.
    auto sempre = std::make_unique<SefazSimulador>(*pki);
    // One queued answer serves both attempts, because the simulator goes on repeating its last
    // one.
    sempre->responder(QStringLiteral("status"), falha);
    servico->endereco = sempre->url(QStringLiteral("status"));
    // The setting counts the first attempt too: 2 means two requests in all, not two retries after
    // the first.
    dfe.Configuracoes().WebServices->SetTentativas(2);
    eventos = 0;
    EXPECT_NE(erroDe([&] { servico->Executar(); }), QStringLiteral("<sem erro>"));
    EXPECT_EQ(sempre->requisicoes().size(), 2u);
}

// Marking the failure as handled suppresses the exception, yet the result must stay false so that
// the caller does not take it for an answer.
TEST_F(WebService, HandledSendFailureIsNotASuccess) {
    SefazResposta falha;
    falha.status = 500;
    falha.body = SefazSimulador::fault(QStringLiteral("Receiver"), QStringLiteral("Indisponível"));
    sefaz->responder(QStringLiteral("status"), falha);
    dfe.OnTransmitError = [](int, int, const QString&, const QString&, const QString&, bool&, bool& tratado) {
        tratado = true;
    };
    EXPECT_FALSE(servico->Executar());
    // After a handled failure there is nothing to interpret, so the answer is never read.
    EXPECT_EQ(servico->leituras, 0);
}

TEST_F(WebService, SlowAnswerIsATimeOutEvenWhenRetried) {
    SefazResposta lenta = SefazSimulador::status(107, QStringLiteral("ok"), kWsdlStatus);
    // Margins wide enough for the handshake on a loaded machine: the request must arrive before the time-out.
    lenta.atrasoMs = 3000;
    sefaz->responder(QStringLiteral("status"), lenta);
    // The answer takes 3000 ms, so the 1000 ms limit runs out well before it.
    ssl().TimeOut = 1000;
    dfe.OnTransmitError = [](int, int interno, const QString&, const QString&, const QString&, bool& retentar,
                             bool&) {
        EXPECT_EQ(interno, 10060);
        retentar = true;
    };
    // Caught by hand because the class matters here: erroDe would accept any ERUVeException.
    try {
        servico->Executar();
        FAIL() << "sem erro";
    } catch (const ERUVeDFeExceptionTimeOut& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Connection Time Out"));
    }
    // The event asked for a retry, yet one request arrived: a time-out is not repeated.
    EXPECT_EQ(sefaz->requisicoes().size(), 1u);
}

TEST_F(WebService, AuthorityRefusalsAndWrongAnswers) {
    // An empty mime leaves the service with its usual content type; erroContem is the part the
    // error text must contain.
    struct Caso {
        const char* nome;
        QString mime;
        SefazResposta resposta;
        QString erroContem;
    } casos[] = {
        {"content type errado", QStringLiteral("text/xml; charset=utf-8"),
         SefazSimulador::status(107, QStringLiteral("ok"), kWsdlStatus), QStringLiteral("415")},
        {"resposta vazia", QString(), SefazResposta{200, "application/soap+xml", "", 0},
         QStringLiteral("Erro ao obter resposta do webservice.")},
        {"resposta em html", QString(), SefazResposta{200, "text/html", "<html>manutenção</html>", 0},
         QStringLiteral("Erro ao obter resposta do webservice.\r\n<html>manutenção</html>")},
    };
    for (Caso& c : casos) {
        // A simulator per case, so that an answer left unused by one case cannot be served to the
        // next. The first case leaves its good answer unread, as the 415 refusal comes instead.
        auto s = std::make_unique<SefazSimulador>(*pki);
        s->responder(QStringLiteral("status"), c.resposta);
        servico->endereco = s->url(QStringLiteral("status"));
        servico->MimeType = c.mime;
        // For the HTML answer corpoDe finds no Body, so it counts as empty, and the raw text is
        // added to the error to show what came back.
        const QString erro = erroDe([&] { servico->Executar(); });
        EXPECT_TRUE(erro.contains(c.erroContem)) << c.nome << ": " << erro.toStdString();
    }
}

TEST_F(WebService, ServiceDefinitionErrors) {
    servico->acao.clear();
    EXPECT_EQ(erroDe([&] { servico->Executar(); }),
              QStringLiteral("SoapAction não definido para: TNFeStatusServico"));
    // The action is still empty as well, so the error about the address shows that the address is
    // checked first.
    servico->endereco.clear();
    EXPECT_EQ(erroDe([&] { servico->Executar(); }),
              QStringLiteral("URL não definida para: TNFeStatusServico"));
    EXPECT_TRUE(sefaz->requisicoes().empty());

    // A log handler that takes the error: nothing is raised and the call answers false.
    dfe.OnGerarLog = [](const QString& linha, bool& tratado) {
        // Sets the flag for error lines only, which marks them as taken; other lines keep their
        // normal course.
        tratado = linha.startsWith(QLatin1String("ERRO: "));
    };
    // The definition is still incomplete, so the call fails as before, but as a result and not as
    // an exception.
    EXPECT_FALSE(servico->Executar());

    // "*" means: send no action at all.
    dfe.OnGerarLog = nullptr;
    servico->endereco = sefaz->url(QStringLiteral("status"));
    servico->acao = QStringLiteral("*");
    sefaz->responder(QStringLiteral("status"),
                     SefazSimulador::status(107, QStringLiteral("ok"), kWsdlStatus));
    // The same fixture value that would be an error when empty is accepted as "*", and the request
    // arrives with an empty action.
    ASSERT_TRUE(servico->Executar());
    EXPECT_FALSE(sefaz->requisicoes().back().soapAction.size() > 0);
}

TEST_F(WebService, ExpiredCertificateStopsTheCallBeforeSending) {
    const QByteArray vencido =
        talvex::test::makeSefazExpiredPkcs12(pkiDir->path(), QStringLiteral("s3nh4-teste"));
    ASSERT_FALSE(vencido.isEmpty());
    sefaz->responder(QStringLiteral("status"),
                     SefazSimulador::status(107, QStringLiteral("ok"), kWsdlStatus));
    // Content and password are replaced together, since the new PKCS#12 has to open with its own
    // password.
    dfe.Configuracoes().Certificados->SetDadosPFX(vencido);
    dfe.Configuracoes().Certificados->SetSenha(QByteArrayLiteral("s3nh4-teste"));
    const QString erro = erroDe([&] { servico->Executar(); });
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Data de Validade do Certificado já expirou: ")))
        << erro.toStdString();
    // The message must end with the expiry date, written as day/month/year with four digits for
    // the year.
    EXPECT_TRUE(erro.contains(QRegularExpression(QStringLiteral("\\d{2}/\\d{2}/\\d{4}$"))));
    // The check runs before any connection, so the simulator has seen nothing.
    EXPECT_TRUE(sefaz->requisicoes().empty());

    // With the check off the call goes out, and the authority refuses the certificate in the handshake.
    dfe.Configuracoes().Certificados->VerificarValidade = false;
    // (the client sees the authority's alert or only the dropped connection, depending on timing)
    EXPECT_FALSE(erroDe([&] { servico->Executar(); }).isEmpty());
    // Requests are recorded once HTTP is reached, and a refused handshake ends before that.
    EXPECT_TRUE(sefaz->requisicoes().empty());
}

TEST_F(WebService, AuthorityAnswersCanBeSigned) {
    const QString ret = sefaz->assinar(
        QStringLiteral("<retEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><infEvento "
                       "Id=\"ID143240000000002\"><cStat>135</cStat></infEvento></retEvento>"),
        QStringLiteral("retEvento"), QStringLiteral("infEvento"));
    QString msg;
    // The simulator signs and the client's own facade verifies, so the two sides are checked
    // against each other.
    ASSERT_TRUE(ssl().VerificarAssinatura(ret, msg, QStringLiteral("infEvento"))) << msg.toStdString();
    QString adulterado = ret;
    // One altered digit inside the signed element is enough to break the digest.
    adulterado.replace(QStringLiteral("135"), QStringLiteral("136"));
    EXPECT_FALSE(ssl().VerificarAssinatura(adulterado, msg, QStringLiteral("infEvento")));
}

TEST_F(WebService, ApplicationTransmitEventReplacesTheTransport) {
    const std::string resposta = SefazSimulador::status(107, QStringLiteral("ok"), kWsdlStatus).body;
    QString dadosRecebidos, acaoRecebida;
    int interno = 0;
    // The event stands in for the network: it receives envelope, address and action, and fills in
    // the answer with both codes. The variable interno is captured by reference, so a later change
    // reaches the same handler.
    dfe.OnTransmit = [&](const QString& dados, const QString& url, const QString& acao, const QString&,
                         QString& r, int& http, int& erroInterno) {
        dadosRecebidos = dados;
        acaoRecebida = acao;
        EXPECT_EQ(url, servico->URL);
        r = QString::fromStdString(resposta);
        http = 200;
        erroInterno = interno;
    };
    // The text supplied by the event goes through TratarResposta like one read from the network.
    ASSERT_TRUE(servico->Executar());
    EXPECT_TRUE(dadosRecebidos.startsWith(
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap12:Envelope")));
    EXPECT_EQ(acaoRecebida, kWsdlStatus + QStringLiteral("/nfeStatusServicoNF"));
    EXPECT_TRUE(sefaz->requisicoes().empty());

    // A non-zero internal code must fail the call even though the HTTP code is 200 and the answer
    // is readable.
    interno = 12;
    EXPECT_EQ(erroDe([&] { servico->Executar(); }), QStringLiteral("Erro ao Transmitir"));
}

TEST_F(WebService, LogLinesAreShownOnlyWhenAskedAndNotTaken) {
    sefaz->responder(QStringLiteral("status"),
                     SefazSimulador::status(107, QStringLiteral("ok"), kWsdlStatus));
    QStringList mostradas;
    // A static hook shared by the services, holding a reference to a local list; it is cleared at
    // the end so that it does not outlive that list.
    TDFeWebService::MostrarMensagem = [&](const QString& m) { mostradas << m; };
    ASSERT_TRUE(servico->Executar());
    // Visualizar is off in this first run: the line reaches the log but is not shown.
    EXPECT_TRUE(mostradas.isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("Status: ok")));
    dfe.Configuracoes().WebServices->Visualizar = true;
    ASSERT_TRUE(servico->Executar());
    EXPECT_EQ(mostradas, QStringList{QStringLiteral("Status: ok")}); // the start line is never shown
    TDFeWebService::MostrarMensagem = nullptr;
}

TEST_F(WebService, DistributionCallSavesEveryDocument) {
    sefaz->configurar(
        QStringLiteral("dist"),
        {talvex::test::schemaPath(QStringLiteral("nfe/PL_009_V4/distDFeInt_v1.01.xsd")), QString()});
    QString lote;
    for (int i = 1; i <= 3; ++i) {
        // The 31 fixed digits and the counter padded to 13 make a 44-digit key; for i = 2 it ends
        // in 0000000000002.
        const QString chave =
            QStringLiteral("4318090692938300016355001000000%1").arg(i, 13, 10, QLatin1Char('0'));
        const QByteArray res =
            "<resNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\"><chNFe>" +
            chave.toLatin1() +
            "</chNFe><CNPJ>06929383000163</CNPJ><xNome>EMITENTE</xNome>"
            "<vNF>1" +
            QByteArray::number(i) + ".50</vNF><cSitNFe>1</cSitNFe></resNFe>";
        // Each document is gzipped and then base64 encoded. The 14 fixed digits and i form the
        // NSU, so the third is 000000000000103, the same as ultNSU and maxNSU in the answer.
        lote += QStringLiteral("<docZip NSU=\"00000000000010%1\" schema=\"resNFe_v1.01.xsd\">%2</docZip>")
                    .arg(i)
                    .arg(QString::fromLatin1(gzip(res).toBase64()));
    }
    SefazResposta r;
    r.body = SefazSimulador::envelope(
        kWsdlDist,
        QStringLiteral("<retDistDFeInt xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\">"
                       "<tpAmb>2</tpAmb><verAplic>1.4.0</verAplic><cStat>138</cStat>"
                       "<xMotivo>Documento localizado</xMotivo><dhResp>2024-03-01T10:00:00-03:00</dhResp>"
                       "<ultNSU>000000000000103</ultNSU><maxNSU>000000000000103</maxNSU>"
                       "<loteDistDFeInt>") +
            lote + QStringLiteral("</loteDistDFeInt></retDistDFeInt>"));
    sefaz->responder(QStringLiteral("dist"), r);

    DistribuicaoServico dist(&dfe);
    dist.endereco = sefaz->url(QStringLiteral("dist"));
    dist.ultNSU = QStringLiteral("100");
    ASSERT_TRUE(dist.Executar()) << log.join(QLatin1Char('\n')).toStdString();
    const auto reqs = sefaz->requisicoes();
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_TRUE(reqs[0].erro.isEmpty()) << reqs[0].erro.toStdString();
    EXPECT_TRUE(reqs[0].dados.contains(QStringLiteral("<ultNSU>000000000000100</ultNSU>")));
    // The cleared HeaderElement must leave no trace of a header in the envelope.
    EXPECT_EQ(reqs[0].body.find("Header"), std::string::npos);

    ASSERT_EQ(dist.retorno.docZip().Count(), 3);
    // The third summary was written with "1", then 3, then ".50", that is 13.50, so the value
    // shows that the order was kept and the content unpacked.
    EXPECT_EQ(dist.retorno.docZip()[2].resDFe.vNF, Currency(13.5));
    for (int i = 0; i < 3; ++i) {
        const TdocZipCollectionItem& e = dist.retorno.docZip()[i];
        // The file name is worked out while the answer is read; saving under it is left to the
        // caller, as done here.
        ASSERT_FALSE(e.NomeArq.isEmpty());
        ASSERT_TRUE(dfe.Gravar(e.NomeArq, e.XML.toUtf8()));
    }
    QStringList salvos;
    // Searches subfolders too, because the names may place the files below the saving folder. Two
    // documents with one name would overwrite each other and give fewer than three.
    QDirIterator it(saida.path(), {QStringLiteral("*-resNFe.xml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        salvos << it.next();
    EXPECT_EQ(salvos.size(), 3);

    // A message that is not of the service's schema is refused with a fault.
    sefaz->configurar(
        QStringLiteral("dist"),
        {talvex::test::schemaPath(QStringLiteral("nfe/PL_009_V4/consStatServ_v4.00.xsd")), QString()});
    // The distribution request is now held against the status schema, so a message accepted before
    // is refused with HTTP 500.
    EXPECT_TRUE(erroDe([&] { dist.Executar(); }).contains(QStringLiteral("500")));
    EXPECT_TRUE(sefaz->requisicoes().back().erro.startsWith(QStringLiteral("Rejeição: Falha no Schema XML")));
}

TEST_F(WebService, EnvelopeWithoutHeader) {
    servico->HeaderElement.clear();
    // No hook runs in this test, so the address of the service and the data are set by hand before
    // the envelope is built.
    servico->Servico = QStringLiteral("urn:s");
    servico->DadosMsg = QStringLiteral("<a/>");
    servico->montarEnvelope();
    // The envelope has no XML declaration at this stage, though an unsigned request starts with
    // one when it is sent.
    EXPECT_EQ(
        servico->EnvelopeSoap,
        QStringLiteral("<soap12:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                       "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                       "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body>"
                       "<nfeDadosMsg xmlns=\"urn:s\"><a/></nfeDadosMsg></soap12:Body></soap12:Envelope>"));
}

} // namespace
