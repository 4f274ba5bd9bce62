// ISSDigital, ModernizacaoPublica and PublicSoft in their simulated cities: ISSDigital's credentials inside
// the messages and its own API (national DPS inside SOAP, queries by protocol, its message sorting, the event
// and the DANFSE through the same client); ModernizacaoPublica's escaped 2.02 operations and "Erro" items,
// and its own API (Basic login, refusals as "E9999"); PublicSoft's REST paths, headers and token step.

#include "provedor_municipal_fixture.h"
#include "qstring_ostream.h"

#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_issdigital.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_modernizacaopublica.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_publicsoft.h"
#include "fiscal/nfse/tabela_cidades.h"
#include "platform/base/text_codec.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace talvex::nfse::providers;
using namespace RUVeNFSeXConversao;

namespace {

const QString kChaveIssMp = QStringLiteral("35503082123456780001950000000000000000000000000017");
const QString kNsNacionalIssMp = QStringLiteral("http://www.sped.fazenda.gov.br/nfse");
const QString kFraseIss = QStringLiteral("Frase & <secreta>");

QString dpsIssMp(const char* nome) {
    QFile f(talvex::test::fixturePath(QStringLiteral("nfse/nacional/") + QLatin1String(nome)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return QString::fromUtf8(f.readAll());
}

// A SOAP answer of the service's "ws" namespace: the answer text escaped inside "return".
std::string retornoIss(const char* operacao, const QString& conteudo) {
    return envelopeResposta(QStringLiteral("ns:") + QLatin1String(operacao) + QStringLiteral("Response"),
                            QStringLiteral("xmlns:ns=\"http://ws.issdigital.example/\""),
                            QStringLiteral("<return>") + conteudo.toHtmlEscaped() +
                                QStringLiteral("</return>"));
}

std::string cabecalhoHttp(const talvex::test::NFSeRequisicao& q, const char* nome) {
    for (const auto& [n, v] : q.headers)
        if (QString::fromStdString(n).compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
            return v;
    return "<ausente>";
}

} // namespace

// --- ISSDigital 2.00 -------------------------------------------------------------------------------------

namespace {

class ISSDigital : public CidadeDoProvedor {
protected:
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        nfse->Configuracoes().Geral().Emitente.WSFraseSecr = kFraseIss;
        prov = montar<TRUVeNFSeProviderISSDigital200>(QStringLiteral("TRUVeNFSeProviderISSDigital200"),
                                                      QString());
    }
    std::shared_ptr<TRUVeNFSeProviderISSDigital200> prov;
};

} // namespace

// The four queries that carry them get Senha and FraseSecreta (escaped as XML text) as the last children of
// their Prestador; the services-taken query and the cancellation carry none; neither value is in a saved
// file.
TEST_F(ISSDigital, CredentialsCloseThePrestadorOfFourQueries) {
    const QString credenciais =
        QStringLiteral("<Senha>") + QString::fromLatin1(kSenha) +
        QStringLiteral("</Senha><FraseSecreta>Frase &amp; &lt;secreta&gt;</FraseSecreta>"
                       "</Prestador>");
    TInfCancelamento canc;
    canc.NumeroNFSe = QStringLiteral("901");
    canc.CodCancelamento = QStringLiteral("1");
    struct Caso {
        const char* rota;
        std::function<void()> chamar;
        bool comCredenciais;
    };
    const std::vector<Caso> casos = {
        {"ConsultarLote", [&] { nfse->ConsultarLoteRps(QStringLiteral("PROT-1"), QStringLiteral("7")); },
         true},
        {"ConsultarNFSePorRps",
         [&] { nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1")); },
         true},
        {"ConsultarNFSePorFaixa",
         [&] { nfse->ConsultarNFSePorFaixa(QStringLiteral("1"), QStringLiteral("9")); }, true},
        {"ConsultarNFSeServicoPrestado",
         [&] {
             nfse->ConsultarNFSeServicoPrestadoPorNumero(QStringLiteral("901"), 1, {}, {},
                                                         TtpPeriodo::tpEmissao);
         },
         true},
        {"ConsultarNFSeServicoTomado",
         [&] {
             nfse->ConsultarNFSeServicoTomadoPorNumero(QStringLiteral("901"), 1, {}, {},
                                                       TtpPeriodo::tpEmissao);
         },
         false},
        {"Cancelar", [&] { nfse->CancelarNFSe(canc); }, false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.rota);
        k.chamar();
        const auto q = aceita(QString::fromLatin1(k.rota));
        EXPECT_EQ(q.dados.contains(credenciais), k.comCredenciais) << q.dados;
        EXPECT_EQ(q.dados.contains(QStringLiteral("<Senha>")), k.comCredenciais) << q.dados;
    }
    for (const QByteArray& a : arquivos()) {
        EXPECT_FALSE(a.contains(kSenha));
        EXPECT_FALSE(a.contains("secreta"));
    }
}

// The RPS always carries ValorIss, Aliquota, Producao and the credentials, its Id and the item without
// formatting or leading zeros; the test schema of ISSDigital's own elements takes it. A missing phrase is
// named before anything is sent.
TEST_F(ISSDigital, RpsAndTheMissingPhrase) {
    TNotaFiscal* n = novaNota(15);
    n->NFSe().Servico.ItemListaServico = QStringLiteral("0701");
    n->NFSe().Servico.Valores.ValorIss = 0;
    conferirRps(*prov, n->NFSe(),
                {QStringLiteral("<Rps Id=\"[^\"]+\""), QStringLiteral("<ValorIss>"),
                 QStringLiteral("<Aliquota>"), QStringLiteral("<Producao>[12]</Producao>"),
                 QStringLiteral("<ItemListaServico>701<"),
                 QStringLiteral("<Senha>s3nh@-do-portal</Senha><FraseSecreta>Frase &amp; &lt;secreta&gt;"
                                "</FraseSecreta></Prestador>")},
                {});
    nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteSincrono, false);
    EXPECT_EQ(aceita(QStringLiteral("RecepcionarSincrono")).erro, QString());

    nfse->Configuracoes().Geral().Emitente.WSFraseSecr.clear();
    const size_t antes = sim->requisicoes().size();
    nfse->ConsultarLoteRps(QStringLiteral("PROT-1"), QStringLiteral("7"));
    TNFSeConsultaLoteRpsResponse& r = nfse->WebService().ConsultaLoteRps();
    EXPECT_EQ(codigos(r.Erros()), QStringList{QStringLiteral("X006")});
    EXPECT_TRUE(r.Erros()[0]->Descricao.contains(QStringLiteral("WSFraseSecr"))) << textos(r.Erros());
    EXPECT_EQ(sim->requisicoes().size(), antes);
}

// The emission answer inside "return": the note stored, the city's messages, and the bad answers of a new
// user's first days, each leaving the note as it was.
TEST_F(ISSDigital, EmissionAnswers) {
    emitirContraRespostas(
        QStringLiteral("RecepcionarSincrono"), false,
        [](const QString& c) {
            return retornoIss("RecepcionarLoteRpsSincrono",
                              resposta(QStringLiteral("EnviarLoteRpsSincronoResposta"), c));
        },
        [&] {
            novaNota(15);
            nfse->Emitir(QStringLiteral("12"), TmodoEnvio::meLoteSincrono, false);
        });
}

// --- ISSDigital's own API --------------------------------------------------------------------------------

namespace {

class ISSDigitalApi : public CidadeDoProvedor {
protected:
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        nfse->Configuracoes().Geral().RetirarAcentos = false;
        prov = montar<TRUVeNFSeProviderISSDigitalAPIPropria>(
            QStringLiteral("TRUVeNFSeProviderISSDigitalAPIPropria"), QStringLiteral("nfse/nacional/v1.01"));
    }
    TNFSeEmiteResponse& emitir(int notas) {
        carregarTexto(dpsIssMp("dps_v1.01.xml"), notas);
        return emitirLote(TmodoEnvio::meUnitario);
    }
    std::shared_ptr<TRUVeNFSeProviderISSDigitalAPIPropria> prov;
};

} // namespace

// Two DPS go signed one after the other as CDATA of "xml", with no element around them; past MaxRps
// nothing is sent. The answer's protocol, status and emission data are read; one without "emissao" gives
// only the first three; an empty one is "X201"; one for a DPS not sent is refused.
TEST_F(ISSDigitalApi, EmissionOfTwoDpsAndItsAnswers) {
    prov->GetConfigGeral().NumMaxRpsGerar = 1;
    const size_t antes = sim->requisicoes().size();
    EXPECT_EQ(codigos(emitir(2).Erros()), QStringList{QStringLiteral("X003")});
    EXPECT_EQ(sim->requisicoes().size(), antes);

    // Two DPS with nothing around them are no one document: the city's parser would refuse them, so what
    // went out is read from the request itself.
    prov->GetConfigGeral().NumMaxRpsGerar = 2;
    emitir(2);
    const QString corpo = QString::fromStdString(ultima().body);
    const QString abre = QStringLiteral("<xml><![CDATA["), fecha = QStringLiteral("]]></xml>");
    const int ini = corpo.indexOf(abre) + abre.size();
    const QString dps = corpo.mid(ini, corpo.indexOf(fecha) - ini);
    EXPECT_TRUE(dps.startsWith(QStringLiteral("<DPS "))) << dps.left(80);
    EXPECT_EQ(dps.count(QStringLiteral("<DPS ")), 2);
    EXPECT_TRUE(dps.endsWith(QStringLiteral("</DPS>"))) << dps.right(80);
    EXPECT_FALSE(dps.contains(QStringLiteral("<?xml")));
    EXPECT_EQ(xmlsec(dps.left(dps.indexOf(QStringLiteral("</DPS>")) + 6), kNsNacionalIssMp,
                     {kNsNacionalIssMp + QStringLiteral(":infDPS")}),
              QString());

    prov->GetConfigGeral().NumMaxRpsGerar = 1;
    const QString recebido = QStringLiteral("<dhRecebimento>2026-03-05T10:21:00-03:00</dhRecebimento>"
                                            "<protocolo>P-77</protocolo><status>1</status>");
    const QString emissao = QStringLiteral("<emissao><idDps>DPS1</idDps><chaveAcesso>") + kChaveIssMp +
                            QStringLiteral("</chaveAcesso><numeroDps>23</numeroDps><serieDps>1</serieDps>"
                                           "<numeroNotaFiscal>901</numeroNotaFiscal><linkPdf>https://x/p.pdf"
                                           "</linkPdf></emissao>");
    responderCom(QStringLiteral("GerarNFSe"),
                 retornoIss("RecepcionarDps", QStringLiteral("<retornoNFSe>") + recebido + emissao +
                                                  QStringLiteral("</retornoNFSe>")));
    TNFSeEmiteResponse& r = emitir(1);
    EXPECT_TRUE(aceita(QStringLiteral("GerarNFSe")).dados.startsWith(QStringLiteral("<DPS ")));
    EXPECT_EQ(codigos(r.Erros()), QStringList()) << textos(r.Erros());
    EXPECT_EQ(r.Protocolo, "P-77");
    EXPECT_EQ(r.Situacao, "1");
    EXPECT_EQ(r.Data, QDateTime(QDate(2026, 3, 5), QTime(10, 21), QTimeZone(-3 * 3600)));
    EXPECT_EQ(r.NumeroNota, "901");
    EXPECT_EQ(r.idNota, kChaveIssMp);
    EXPECT_EQ(r.Link, "https://x/p.pdf");

    struct Caso {
        const char* nome;
        QString corpo;
        QStringList erros;
        const char* numero;
    };
    const std::vector<Caso> casos = {
        {"no emissao", recebido, {}, ""},
        {"another DPS",
         recebido + QString(emissao).replace(QStringLiteral(">23<"), QStringLiteral(">99<")),
         {"X999"},
         ""},
        {"the city's errors",
         QStringLiteral("<erros><erro><codigo>E1</codigo><descricao>DPS inválida</descricao></erro></erros>"),
         {"E1"},
         ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        responderCom(QStringLiteral("GerarNFSe"),
                     retornoIss("RecepcionarDps", QStringLiteral("<retornoNFSe>") + k.corpo +
                                                      QStringLiteral("</retornoNFSe>")));
        TNFSeEmiteResponse& e = emitir(1);
        EXPECT_EQ(codigos(e.Erros()), k.erros) << textos(e.Erros());
        EXPECT_EQ(e.NumeroNota, QLatin1String(k.numero));
    }
    responderCom(QStringLiteral("GerarNFSe"), retornoIss("RecepcionarDps", QString()));
    EXPECT_EQ(codigos(emitir(1).Erros()), QStringList{QStringLiteral("X201")});
}

// The queries by protocol: none given is "X101" with nothing sent; one given sends the company's CNPJ and
// registration stripped of punctuation. The messages: "L000" with a text an alert, another code an error, a
// text without code an error, a code alone dropped; the list element itself when it holds no "erro".
TEST_F(ISSDigitalApi, QueriesByProtocolAndTheirMessages) {
    nfse->Configuracoes().Geral().Emitente.InscMun = QStringLiteral("12.3-4");
    const size_t antes = sim->requisicoes().size();
    nfse->ConsultarSituacao(QString());
    EXPECT_EQ(codigos(nfse->WebService().ConsultaSituacao().Erros()), QStringList{QStringLiteral("X101")});
    EXPECT_EQ(sim->requisicoes().size(), antes);

    responderCom(
        QStringLiteral("ConsultarSituacao"),
        retornoIss("ConsultarStatusDps",
                   QStringLiteral("<retornoRTC><infRetorno><status>3</status>"
                                  "<erro><codigo>L000</codigo><descricao>Processado</descricao></erro>"
                                  "<erro><codigo>E12</codigo><descricao>Falta IM</descricao></erro>"
                                  "<erro><descricao>Sem código</descricao></erro>"
                                  "<erro><codigo>E99</codigo></erro></infRetorno></retornoRTC>")));
    nfse->ConsultarSituacao(QStringLiteral("P-77"));
    const auto q = aceita(QStringLiteral("ConsultarSituacao"));
    EXPECT_EQ(q.dados,
              QStringLiteral("<ConsultarStatusDps xmlns=\"") + kNsNacionalIssMp +
                  QStringLiteral("\"><CNPJ>12345678000195</CNPJ><IM>1234</IM><Protocolo>P-77</Protocolo>"
                                 "</ConsultarStatusDps>"));
    TNFSeConsultaSituacaoResponse& s = nfse->WebService().ConsultaSituacao();
    EXPECT_EQ(s.Situacao, "3");
    EXPECT_EQ(codigos(s.Erros()), (QStringList{QStringLiteral("E12"), QString()})) << textos(s.Erros());
    EXPECT_EQ(codigos(s.Alertas()), QStringList{QStringLiteral("L000")});
    EXPECT_FALSE(s.Sucesso);

    responderCom(
        QStringLiteral("ConsultarLote"),
        retornoIss("ConsultarDps", QStringLiteral("<retornoRTC><infRetorno><codigo>E5</codigo>"
                                                  "<detalhe>Protocolo inexistente</detalhe></infRetorno>"
                                                  "</retornoRTC>")));
    nfse->ConsultarLoteRps(QStringLiteral("P-78"));
    EXPECT_TRUE(aceita(QStringLiteral("ConsultarLote")).dados.startsWith(QStringLiteral("<ConsultarDps ")));
    TNFSeConsultaLoteRpsResponse& l = nfse->WebService().ConsultaLoteRps();
    ASSERT_EQ(codigos(l.Erros()), QStringList{QStringLiteral("E5")});
    EXPECT_EQ(l.Erros()[0]->Descricao, "Protocolo inexistente");
}

// The event goes by POST to "/nfse/" + key + "/eventos" as the JSON object holding the plain event XML (on
// one line, neither compressed nor encoded); the query by key goes through the same client with the
// national path and "application/json"; the DANFSE over SOAP is kept byte for byte.
TEST_F(ISSDigitalApi, EventQueryByKeyAndDanfse) {
    NFSeResposta json;
    json.contentType = "application/json";
    json.body = R"({"erros":[{"codigo":"E404","descricao":"NFS-e não encontrada"}]})";
    sim->responder(kBase + QStringLiteral("/nfse/") + kChaveIssMp + QStringLiteral("/eventos"), json);
    TInfEvento e;
    TpedRegEvento& p = e.pedRegEvento;
    p.tpAmb = 2;
    p.verAplic = QStringLiteral("Talvex 1.0");
    p.dhEvento = QDateTime(QDate(2026, 3, 6), QTime(8, 30, 0));
    p.chNFSe = kChaveIssMp;
    p.nPedRegEvento = 1;
    p.tpEvento = TtpEvento::teCancelamento;
    p.cMotivo = 1;
    p.xMotivo = QStringLiteral("Erro na emissão & <valor>");
    nfse->EnviarEvento(e);
    auto q = ultima();
    EXPECT_EQ(q.method, "POST");
    EXPECT_EQ(q.path,
              (kBase + QStringLiteral("/nfse/") + kChaveIssMp + QStringLiteral("/eventos")).toStdString());
    // The prepared text is the SOAP body, as for every national operation of this client.
    const QString corpo = QString::fromStdString(q.body);
    const int abre = corpo.indexOf(QStringLiteral("<soapenv:Body>")) + 14;
    const QJsonObject j =
        QJsonDocument::fromJson(
            corpo.mid(abre, corpo.indexOf(QStringLiteral("</soapenv:Body>")) - abre).toUtf8())
            .object();
    const QString evento = j.value(QStringLiteral("pedidoRegistroEventoXmlGZipB64")).toString();
    EXPECT_TRUE(evento.contains(QStringLiteral("<pedRegEvento "))) << q.body;
    EXPECT_FALSE(evento.contains(QLatin1Char('\n')));
    EXPECT_TRUE(evento.contains(QStringLiteral("&amp; &lt;valor&gt;"))) << evento;
    EXPECT_EQ(xmlsec(RemoverDeclaracaoXml(evento), kNsNacionalIssMp,
                     {kNsNacionalIssMp + QStringLiteral(":infPedReg")}),
              QString());
    EXPECT_EQ(codigos(nfse->WebService().EnviarEvento().Erros()).value(0), QStringLiteral("E404"));

    sim->responder(kBase + QStringLiteral("/nfse/") + kChaveIssMp, json);
    nfse->ConsultarNFSePorChave(kChaveIssMp);
    q = ultima();
    EXPECT_EQ(q.path, (kBase + QStringLiteral("/nfse/") + kChaveIssMp).toStdString());
    EXPECT_EQ(q.method, "GET");
    EXPECT_EQ(codigos(nfse->WebService().ConsultaNFSe().Erros()).value(0), QStringLiteral("E404"));

    const QByteArray pdf("%PDF-1.4\r\n%\xE2\xE3\xCF\xD3\r\n1 0 obj<<>>endobj\n\x80\x81\xFF trailer\n%%EOF\n",
                         57);
    NFSeResposta danfse;
    danfse.contentType = "application/pdf";
    danfse.body = pdf.toStdString();
    sim->responder(kBase + QStringLiteral("/danfse/") + kChaveIssMp, danfse);
    nfse->ObterDANFSE(kChaveIssMp);
    EXPECT_EQ(codigos(nfse->WebService().ObterDANFSE().Erros()), QStringList())
        << textos(nfse->WebService().ObterDANFSE().Erros());
    EXPECT_EQ(arquivos().value(kChaveIssMp + QStringLiteral("-nfse.pdf")), pdf);
}

// --- ModernizacaoPublica 2.02 ----------------------------------------------------------------------------

namespace {

class ModernizacaoPublica : public CidadeDoProvedor {
protected:
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        prov = montar<TRUVeNFSeProviderModernizacaoPublica202>(
            QStringLiteral("TRUVeNFSeProviderModernizacaoPublica202"),
            QStringLiteral("nfse/MODERNIZACAO_PUBLICA"));
    }
    std::shared_ptr<TRUVeNFSeProviderModernizacaoPublica202> prov;
};

} // namespace

// The RPS Id: "rps" + the number's digits as typed + the series + the type's code; the manager gives the
// 2.02 class whatever the version, reading its package's file under the name its configuration gives.
TEST_F(ModernizacaoPublica, RpsIdAndOneClassForEveryVersion) {
    TNotaFiscal* n = novaNota(42);
    n->NFSe().IdentificacaoRps.Numero = QStringLiteral("0042");
    n->NFSe().IdentificacaoRps.Serie.clear();
    n->NFSe().IdentificacaoRps.Tipo = TTipoRPS::trNFConjugada;
    conferirRps(*prov, n->NFSe(), {QStringLiteral("<Rps Id=\"rps00422\"")}, {});
    esperarClasseEmQualquerVersao("ModernizacaoPublica202", "ModernizacaoPublica/2.02/nfse_v202.xsd");
}

// Header and message escaped ("&" first, so quotes and ampersands reach the city as the text it reads); the
// city's "Erro" items are errors, those of the root when the list is missing, one with only its message too.
TEST_F(ModernizacaoPublica, EscapedPartsAndErroItems) {
    TNotaFiscal* n = novaNota(15);
    n->NFSe().Servico.Discriminacao = QStringLiteral("Motor \"novo\" & peças");
    struct Caso {
        const char* nome;
        QString corpo;
        QStringList erros;
        QString descricao;
    };
    const std::vector<Caso> casos = {
        {"the list",
         QStringLiteral("<ListaMensagemRetorno><Erro><ErroID>E1</ErroID><ErroMensagem>RPS repetido"
                        "</ErroMensagem><ErroSolucao>Outro número</ErroSolucao></Erro>"
                        "</ListaMensagemRetorno>"),
         {"E1", "X202"},
         QStringLiteral("RPS repetido")},
        {"no list, a message alone",
         QStringLiteral("<Erro><ErroMensagem>Lote recusado</ErroMensagem></Erro>"),
         {"", "X202"},
         QStringLiteral("Lote recusado")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        responderCom(QStringLiteral("RecepcionarSincrono"),
                     envelopeResposta(QStringLiteral("RecepcionarLoteRpsSincronoResponse"),
                                      QStringLiteral("xmlns=\"http://DefaultNamespace\""),
                                      QStringLiteral("<RecepcionarLoteRpsSincronoReturn>") +
                                          EscaparTextoXml(resposta(
                                              QStringLiteral("EnviarLoteRpsSincronoResposta"), k.corpo)) +
                                          QStringLiteral("</RecepcionarLoteRpsSincronoReturn>")));
        nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteSincrono, false);
        const auto q = aceita(QStringLiteral("RecepcionarSincrono"));
        EXPECT_NE(q.body.find("<Nfsecabecmsg>&lt;cabecalho"), std::string::npos) << q.body;
        EXPECT_NE(q.body.find("Motor \"novo\" &amp;amp; pe"), std::string::npos) << q.body;
        EXPECT_TRUE(q.dados.contains(QStringLiteral("Motor \"novo\" &amp; pe"))) << q.dados;
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        ASSERT_GT(r.Erros().Count(), 0);
        EXPECT_EQ(r.Erros()[0]->Descricao, k.descricao);
    }
}

// The cancellation carries its reason (none given: "X110", nothing sent) and is signed; the city's "Erro"
// in its answer is the error.
TEST_F(ModernizacaoPublica, CancellationWithItsReason) {
    TInfCancelamento canc;
    canc.NumeroNFSe = QStringLiteral("901");
    canc.CodCancelamento = QStringLiteral("1");
    nfse->Configuracoes().Geral().ConsultaAposCancelar = false;
    const size_t antes = sim->requisicoes().size();
    nfse->CancelarNFSe(canc);
    EXPECT_EQ(codigos(nfse->WebService().CancelaNFSe().Erros()), QStringList{QStringLiteral("X110")});
    EXPECT_EQ(sim->requisicoes().size(), antes);

    canc.MotCancelamento = QStringLiteral("Valor errado");
    responderCom(
        QStringLiteral("Cancelar"),
        envelopeResposta(QStringLiteral("CancelarNfseResponse"),
                         QStringLiteral("xmlns=\"http://DefaultNamespace\""),
                         QStringLiteral("<CancelarNfseReturn>") +
                             EscaparTextoXml(resposta(QStringLiteral("CancelarNfseResposta"),
                                                      QStringLiteral("<ListaMensagemRetorno><Erro><ErroID>E40"
                                                                     "</ErroID><ErroMensagem>NFS-e já "
                                                                     "cancelada</ErroMensagem></Erro>"
                                                                     "</ListaMensagemRetorno>"))) +
                             QStringLiteral("</CancelarNfseReturn>")));
    nfse->CancelarNFSe(canc);
    const auto q = aceita(QStringLiteral("Cancelar"));
    EXPECT_TRUE(q.dados.contains(QStringLiteral("<MotivoCancelamento>Valor errado</MotivoCancelamento>")))
        << q.dados;
    EXPECT_EQ(xmlsec(q.dados), QString()) << q.dados;
    TNFSeCancelaNFSeResponse& r = nfse->WebService().CancelaNFSe();
    ASSERT_EQ(codigos(r.Erros()).value(0), QStringLiteral("E40")) << textos(r.Erros());
    EXPECT_EQ(r.Erros()[0]->Descricao, "NFS-e já cancelada");
    EXPECT_FALSE(r.Sucesso);
}

// --- ModernizacaoPublica's own API -----------------------------------------------------------------------

// What the national reading gets of each answer: a refusal ("sucesso" false as text or boolean, however
// spaced) and anything that is no JSON become "E9999" with the city's text; a PDF and other JSON pass.
TEST(ModernizacaoPublicaApiRetorno, RefusalsAndTextsBecomeE9999) {
    using C = TRUVeNFSeXWebserviceModernizacaoPublicaAPIPropria;
    struct Caso {
        const char* nome;
        QString retorno;
        const char* descricao; // null: passed on unchanged
    };
    const std::vector<Caso> casos = {
        {"text false", QStringLiteral(R"({"sucesso":"false","mensagem":"Usuário inválido"})"),
         "Usuário inválido"},
        {"boolean false", QStringLiteral(R"({"sucesso": false, "mensagem":"Senha \"errada\""})"),
         "Senha \"errada\""},
        {"blank after the colon", QStringLiteral(R"({"sucesso" : "false"})"), ""},
        {"an HTML page", QStringLiteral("<html><body>502 Bad Gateway</body></html>"),
         "<html><body>502 Bad Gateway</body></html>"},
        {"a truncated JSON", QStringLiteral(R"({"erros":[{"codigo":"E1")"), R"({"erros":[{"codigo":"E1")"},
        {"success", QStringLiteral(R"({"sucesso":"true","chaveAcesso":"1"})"), nullptr},
        {"a PDF", QStringLiteral("%PDF-1.4 ..."), nullptr},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        const QString r = C::TratarRetornoModernizacao(k.retorno);
        if (!k.descricao) {
            EXPECT_EQ(r, k.retorno);
            continue;
        }
        const QJsonObject j = QJsonDocument::fromJson(r.toUtf8()).object();
        const QJsonObject e = j.value(QStringLiteral("erros")).toArray().at(0).toObject();
        EXPECT_EQ(e.value(QStringLiteral("codigo")).toString(), "E9999") << r;
        EXPECT_EQ(e.value(QStringLiteral("descricao")).toString(), QString::fromUtf8(k.descricao)) << r;
    }
    // The login goes in Windows-1252, whatever the locale.
    EXPECT_EQ(C::ValorBasic(QStringLiteral("joão"), QStringLiteral("s:1")),
              QByteArrayLiteral("Basic ") + EncodeWin1252(QStringLiteral("joão:s:1")).toBase64());
    EXPECT_EQ(EncodeWin1252(QStringLiteral("joão")).size(), 4);
}

namespace {

class ModernizacaoPublicaApi : public CidadeDoProvedor {
protected:
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        nfse->Configuracoes().Geral().RetirarAcentos = false;
        prov = montar<TRUVeNFSeProviderModernizacaoPublicaAPIPropria>(
            QStringLiteral("TRUVeNFSeProviderModernizacaoPublicaAPIPropria"),
            QStringLiteral("nfse/nacional/v1.01"));
    }
    std::shared_ptr<TRUVeNFSeProviderModernizacaoPublicaAPIPropria> prov;
};

} // namespace

// The signed DPS goes on one line by POST to the method's own address with the Basic login; a refusal comes
// back as "E9999" with the city's text, the note left as it was; a query goes to its own address unchanged;
// a missing login is named before anything is sent.
TEST_F(ModernizacaoPublicaApi, DpsLoginAndRefusal) {
    NFSeResposta recusa;
    recusa.status = 401;
    recusa.contentType = "application/json";
    recusa.body = R"({"sucesso": false, "mensagem": "Usuário ou senha inválidos."})";
    sim->responder(kBase, recusa);
    nfse->NotasFiscais().Clear();
    ASSERT_TRUE(nfse->NotasFiscais().LoadFromString(
        dpsIssMp("dps_v1.01.xml")
            .replace(QStringLiteral("</xDescServ>"), QStringLiteral("</xDescServ>\r\n"))));
    nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meUnitario, false);
    auto q = sim->requisicoes().back();
    EXPECT_EQ(q.method, "POST");
    EXPECT_EQ(q.path, kBase.toStdString());
    EXPECT_EQ(q.authorization, TRUVeNFSeXWebserviceModernizacaoPublicaAPIPropria::ValorBasic(
                                   QStringLiteral("usuario"), QString::fromLatin1(kSenha))
                                   .toStdString());
    EXPECT_EQ(RemoverDeclaracaoXml(QString::fromStdString(q.body)).indexOf(QStringLiteral("<DPS ")), 0)
        << q.body.substr(0, 80);
    EXPECT_EQ(q.body.find('\n'), std::string::npos);
    EXPECT_EQ(q.body.find('\r'), std::string::npos);
    TNFSeEmiteResponse& r = nfse->WebService().Emite();
    ASSERT_EQ(codigos(r.Erros()), QStringList{QStringLiteral("E9999")});
    EXPECT_EQ(r.Erros()[0]->Descricao, "Usuário ou senha inválidos.");
    EXPECT_TRUE(nfse->NotasFiscais()[0]->XmlNfse().isEmpty());
    for (const QByteArray& a : arquivos())
        EXPECT_FALSE(a.contains(TRUVeNFSeXWebserviceModernizacaoPublicaAPIPropria::ValorBasic(
                                    QStringLiteral("usuario"), QString::fromLatin1(kSenha))
                                    .mid(6)));

    NFSeResposta plano;
    plano.contentType = "application/json";
    plano.body = R"({"erro":"E77","mensagem":"Chave não encontrada","erros":[]})";
    sim->esquecerRespostas(kBase);
    sim->responder(kBase, plano);
    nfse->ConsultarNFSePorChave(kChaveIssMp);
    q = sim->requisicoes().back();
    EXPECT_EQ(q.method, "GET");
    EXPECT_EQ(q.path, kBase.toStdString());
    TNFSeConsultaNFSeResponse& c = nfse->WebService().ConsultaNFSe();
    ASSERT_EQ(codigos(c.Erros()).value(0), QStringLiteral("E77")) << textos(c.Erros());
    EXPECT_EQ(c.Erros()[0]->Descricao, "Chave não encontrada");

    nfse->Configuracoes().Geral().Emitente.WSUser.clear();
    const size_t antes = sim->requisicoes().size();
    nfse->ConsultarNFSePorChave(kChaveIssMp);
    EXPECT_EQ(codigos(c.Erros()), QStringList{QStringLiteral("X006")});
    EXPECT_TRUE(c.Erros()[0]->Descricao.contains(QStringLiteral("WSUser")));
    EXPECT_EQ(sim->requisicoes().size(), antes);
}

// --- PublicSoft --------------------------------------------------------------------------------------------

namespace {

class PublicSoft : public CidadeDoProvedor {
protected:
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        nfse->Configuracoes().Geral().Emitente.WSChaveAcesso = QStringLiteral("Chave-PS-1");
        prov = montar<TRUVeNFSeProviderPublicSoft203>(QStringLiteral("TRUVeNFSeProviderPublicSoft203"),
                                                      QString());
        for (const char* m : {"GET", "POST"})
            sim->rota(m, (kBase + QStringLiteral("(/.*)?")).toStdString(), {},
                      [this](talvex::test::NFSeRequisicao& q) {
                          NFSeResposta r;
                          const bool token = q.path.find("/api/gerar-token") != std::string::npos;
                          r.contentType = "text/plain";
                          r.body = token ? tokenResposta : resposta;
                          return r;
                      });
    }
    void obterToken(const std::string& corpo = "Tk-123-abc") {
        tokenResposta = corpo;
        nfse->GerarToken();
    }
    std::shared_ptr<TRUVeNFSeProviderPublicSoft203> prov;
    std::string tokenResposta = "Tk-123-abc";
    std::string resposta = "Serviço indisponível";
};

} // namespace

// Without a token an operation is refused before anything is built, asking for GerarToken; the token
// request goes with the key, every later one with the token; neither key nor token in a saved file.
TEST_F(PublicSoft, TokenStepAndHeaders) {
    nfse->ConsultarLoteRps(QStringLiteral("PROT-1"), QStringLiteral("7"));
    TNFSeConsultaLoteRpsResponse& l = nfse->WebService().ConsultaLoteRps();
    ASSERT_EQ(codigos(l.Erros()), QStringList{QStringLiteral("X006")});
    EXPECT_TRUE(l.Erros()[0]->Descricao.contains(QStringLiteral("GerarToken"))) << textos(l.Erros());
    EXPECT_TRUE(l.ArquivoEnvio.isEmpty());
    EXPECT_TRUE(sim->requisicoes().empty());

    obterToken();
    auto q = ultima();
    EXPECT_EQ(q.path, (kBase + QStringLiteral("/api/gerar-token")).toStdString());
    EXPECT_TRUE(q.body.empty());
    EXPECT_EQ(cabecalhoHttp(q, "token"), "Chave-PS-1");
    EXPECT_EQ(cabecalhoHttp(q, "codigoCidade"), kSenha);
    EXPECT_EQ(cabecalhoHttp(q, "producao"), "<ausente>");
    TNFSeGerarTokenResponse& t = nfse->WebService().GerarToken();
    EXPECT_EQ(t.Token, "Tk-123-abc");
    EXPECT_TRUE(t.Sucesso);

    nfse->ConsultarLoteRps(QStringLiteral("PROT-1"), QStringLiteral("7"));
    q = ultima();
    EXPECT_EQ(q.path, (kBase + QStringLiteral("/api/consultar-lote-rps-envio")).toStdString());
    EXPECT_EQ(cabecalhoHttp(q, "token"), "Tk-123-abc");
    EXPECT_EQ(q.body.rfind("<ConsultarLoteRpsEnvio", 0), 0u) << q.body;
    // The city's package takes the query as sent.
    EXPECT_EQ(talvex::test::SefazSimulador::validar(
                  talvex::test::schemaPath(QStringLiteral("nfse/PUBLIC_SOFT/nfse.xsd")),
                  QString::fromStdString(q.body)),
              QString());
    // The city's plain-text refusal is its message.
    ASSERT_GT(l.Erros().Count(), 0);
    EXPECT_EQ(l.Erros()[0]->Descricao, "Serviço indisponível");

    nfse->Configuracoes().WebServices().Ambiente = TRUVeTipoAmbiente::taProducao;
    nfse->ConsultarLoteRps(QStringLiteral("PROT-1"), QStringLiteral("7"));
    EXPECT_EQ(cabecalhoHttp(ultima(), "producao"), "true");

    for (const QByteArray& a : arquivos()) {
        EXPECT_FALSE(a.contains("Tk-123-abc"));
        EXPECT_FALSE(a.contains("Chave-PS-1"));
        EXPECT_FALSE(a.contains(kSenha));
    }
    EXPECT_FALSE(log.join(u'\n').contains(QStringLiteral("Tk-123-abc")));

    // A token that would end the header is refused before anything is sent.
    t.Token = QStringLiteral("Tk\r\nX-Outro: 1");
    const size_t antes = sim->requisicoes().size();
    nfse->ConsultarLoteRps(QStringLiteral("PROT-1"), QStringLiteral("7"));
    EXPECT_EQ(sim->requisicoes().size(), antes);
    EXPECT_GT(l.Erros().Count(), 0);
    // An expired one too, asking for a new one.
    t.Token = QStringLiteral("Tk-123-abc");
    t.DataExpiracao = QDateTime::currentDateTimeUtc().addSecs(-60);
    nfse->ConsultarLoteRps(QStringLiteral("PROT-1"), QStringLiteral("7"));
    EXPECT_EQ(sim->requisicoes().size(), antes);
    EXPECT_TRUE(l.Erros()[0]->Descricao.contains(QStringLiteral("expirou"))) << textos(l.Erros());
}

// The token answers: a bare token, one inside "Mensagem"; "erro" in any case, an empty "Mensagem" and a web
// server's page are no token, each leaving none stored and saying why.
TEST_F(PublicSoft, TokenAnswers) {
    struct Caso {
        const char* nome;
        std::string corpo;
        const char* token; // null: none stored
        const char* texto = nullptr;
    };
    const std::vector<Caso> casos = {
        {"bare", "  Tk-1  ", "Tk-1"},
        {"in Mensagem",
         "<a><ListaMensagemRetorno><MensagemRetorno><Mensagem>Tk-2</Mensagem></MensagemRetorno>"
         "</ListaMensagemRetorno></a>",
         "Tk-2"},
        {"an error", "Erro: chave de acesso inválida", nullptr, "Erro: chave de acesso inválida"},
        {"ERRO in Mensagem",
         "<a><ListaMensagemRetorno><MensagemRetorno><Codigo>E3</Codigo><Mensagem>ERRO DE ACESSO</Mensagem>"
         "</MensagemRetorno></ListaMensagemRetorno></a>",
         nullptr, "ERRO DE ACESSO"},
        {"an empty Mensagem",
         "<a><ListaMensagemRetorno><MensagemRetorno><Mensagem></Mensagem></MensagemRetorno>"
         "</ListaMensagemRetorno></a>",
         nullptr, "token"},
        {"an HTML page", "<html><body><h1>Erro 500</h1></body></html>", nullptr, "token"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        obterToken(k.corpo);
        TNFSeGerarTokenResponse& t = nfse->WebService().GerarToken();
        EXPECT_EQ(t.Token, QString::fromUtf8(k.token ? k.token : "")) << textos(t.Erros());
        EXPECT_EQ(t.Sucesso, k.token != nullptr);
        if (k.texto) {
            ASSERT_GT(t.Erros().Count(), 0);
            EXPECT_TRUE(t.Erros()[0]->Descricao.contains(QString::fromUtf8(k.texto))) << textos(t.Erros());
        }
    }
}

// Emission: the unit one in its send element without a namespace; a batch of 3 notes with QuantidadeRps 3
// and no Id on LoteRps, the asynchronous one alone behind the XML declaration; each mode on its path.
TEST_F(PublicSoft, EmissionModesAndPaths) {
    obterToken();
    for (int i = 0; i < 3; ++i)
        novaNota(15 + i);
    struct Caso {
        TmodoEnvio modo;
        const char* caminho;
        bool declaracao;
    };
    for (const Caso& k : {Caso{TmodoEnvio::meLoteAssincrono, "/api/enviar-lote-rps-envio", true},
                          Caso{TmodoEnvio::meLoteSincrono, "/api/enviar-lote-rps-sincrono-envio", false}}) {
        nfse->Emitir(QStringLiteral("12"), k.modo, false);
        const auto q = ultima();
        SCOPED_TRACE(k.caminho);
        EXPECT_EQ(q.path, (kBase + QString::fromLatin1(k.caminho)).toStdString());
        EXPECT_EQ(q.body.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0) == 0, k.declaracao)
            << q.body.substr(0, 80);
        const QString b = QString::fromStdString(q.body);
        EXPECT_TRUE(b.contains(QStringLiteral("<LoteRps versao=\"2.00\"><NumeroLote>12</NumeroLote>"))) << b;
        EXPECT_TRUE(b.contains(QStringLiteral("<QuantidadeRps>3</QuantidadeRps>"))) << b;
        EXPECT_EQ(b.count(QStringLiteral("<InfDeclaracaoPrestacaoServico")), 3);
        EXPECT_TRUE(
            b.contains(QRegularExpression(QStringLiteral("<InfDeclaracaoPrestacaoServico[^>]*><Id>"))))
            << b;
        EXPECT_NE(q.contentType.find("application/xml"), std::string::npos);
    }
    nfse->NotasFiscais().Clear();
    novaNota(15);
    nfse->Emitir(QStringLiteral("12"), TmodoEnvio::meUnitario, false);
    const auto q = ultima();
    EXPECT_EQ(q.path, (kBase + QStringLiteral("/api/gerar-nfse-envio")).toStdString());
    EXPECT_EQ(q.body.rfind("<GerarNfseEnvio><Rps>", 0), 0u) << q.body.substr(0, 80);
}

// --- the built-in city table ---------------------------------------------------------------------------

// The two ModernizacaoPublica cities of the published list, Magé with its own homologation address (the
// other city's beside it left out), and PublicSoft's section, all over http.
TEST(CidadesModernizacaoPublicSoft, TheBuiltInTable) {
    const TabelaCidades& t = TabelaCidadesDoPrograma();
    for (const char* c : {"3302502", "3305208"})
        EXPECT_EQ(t.ReadString(QLatin1String(c), QStringLiteral("Provedor")), "ModernizacaoPublica") << c;
    EXPECT_EQ(t.ReadString(QStringLiteral("3302502"), QStringLiteral("HomRecepcionar")),
              "http://sis-nfs-e.mage.rj.gov.br:8013/homologacao/webservices/NFEServices.jws");
    EXPECT_TRUE(t.ReadString(QStringLiteral("PublicSoft"), QStringLiteral("ProRecepcionar"))
                    .startsWith(QStringLiteral("http://portaldocontribuinte.publicsoft.com.br/")));
    EXPECT_TRUE(EnderecoHttpDaTabela(t, 3302502, QStringLiteral("http://sis-nfs-e.mage.rj.gov.br:8013/x")));
    EXPECT_FALSE(EnderecoHttpDaTabela(t, 3302502,
                                      QStringLiteral("http://notapmspa.modernizacaopublica.com.br:8037/x")));
}
