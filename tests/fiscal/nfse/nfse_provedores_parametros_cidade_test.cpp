// SH3, Sintese, SiapSistemas, SigCorp and VersaTecnologia, each in a city written here with the parameters
// that choose its wire form: the requests the city receives (element, header, action, namespace), the
// answers read from where that form puts them, SigCorp's DANFSE kept as it came, and what each writer and
// reader does differently from the family.

#include "nota_abrasf_fixture.h"
#include "provedor_abrasf2_fixture.h"

#include "fiscal/nfse/providers/abrasf2/nfse_provider_sh3.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_siapsistemas.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_sigcorp.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_sintese.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_versatecnologia.h"
#include "fiscal/nfse/providers/gerenciador_provedores.h"
#include "platform/xml/xml_document.h"
#include "test_paths.h"

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace talvex::nfse::providers;
using namespace RUVeNFSeXConversao;
using talvex::test::NFSeRequisicao;
using talvex::test::NFSeServico;
using talvex::test::NFSeTipoServico;

namespace {

// The path of the simulated service; the DANFSE route and its expected target are built on it too.
const QString kCaminho = QStringLiteral("/ws/c");
// Given as the service namespace of both environments, and also the base of the expected action,
// since these cities name no SoapAction.
const QString kNsSigCorp = QStringLiteral("https://sigcorp.teste.example/ws");

// Wraps the content as it is, so the caller escapes it or puts it in CDATA where the form asks for
// that. The encoding is filled in before the content is joined, which keeps a percent sign in the
// content untouched. It changes the declaration alone: the bytes returned are UTF-8 whatever it
// names.
std::string envelope(const QString& conteudo, const char* encoding = "utf-8") {
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?><soap:Envelope xmlns:soap=\"http://"
                           "schemas.xmlsoap.org/soap/envelope/\"><soap:Body>")
                .arg(QString::fromLatin1(encoding)) +
            conteudo + QStringLiteral("</soap:Body></soap:Envelope>"))
        .toStdString();
}

// Answers RPS 15 with note 901. emitirUnitario sends that RPS and notaGuardada looks for both
// numbers, so the three have to change together.
QString notaGerada() {
    return resposta(QStringLiteral("GerarNfseResposta"), QStringLiteral("<ListaNfse>") +
                                                             compNfse("901", rps15()) +
                                                             QStringLiteral("</ListaNfse>"));
}

// Runs a provider against the simulator in a city that exists as settings text alone. The usual
// order is cidade, then responder with the answer, then emitirUnitario, and after it ultima for
// the request received and notaGuardada for the note. Calling cidade again in the same test
// replaces the provider and the city, which is how the tests walk through their cases.
class CidadeDosParametros : public CidadeAbrasf {
protected:
    // The provider in a city of these parameters and further keys, its one address on the port its
    // certificate setting calls for.
    template <class P>
    std::shared_ptr<P> cidade(const char* provedor, const char* versao, const QString& params,
                              const QString& chaves = QString(), bool certificado = false,
                              const char* dados = nullptr) {
        // Waiting does nothing here, so a pause the component asks for between requests costs the
        // test no time.
        nfse->Aguardar = [](unsigned) {};
        std::shared_ptr<P> prov;
        // The factory hands the component its provider and keeps the pointer in its own class, so
        // a test can reach members the base interface does not show.
        nfse->SetFabricaProvider([&prov](TRUVeNFSeX& x) { return prov = TRUVeNFSeXProvider::Criar<P>(x); });
        const QString url = sim->url(kCaminho, certificado);
        // The four values are filled in together, so a "%1" inside one of them is not taken for a
        // placeholder. %4 stands twice to give both environments the same address. The further
        // keys are appended afterwards; the text before them ends in a line break, so they start
        // on a line of their own.
        const QString t =
            QStringLiteral("[9999999]\nNome=Cidade Teste\nUF=MG\nProvedor=%1\nVersao=%2\nParams=%3\n"
                           "ProRecepcionar=%4\nHomRecepcionar=%4\n")
                .arg(QString::fromLatin1(provedor), QString::fromLatin1(versao), params, url) +
            chaves;
        TConfiguracoesNFSe& c = nfse->Configuracoes();
        // The city table is given as lines, in the form of a settings section.
        c.WebServices().Params = t.split(QLatin1Char('\n'));
        // Has to equal the section name in the text above, or the city would not be the one
        // described there.
        c.Geral().SetCodigoMunicipio(9999999);
        EXPECT_TRUE(nfse->SetProvider());
        NFSeServico s;
        s.tipo = NFSeTipoServico::Soap11;
        // Names the element whose content the simulator hands back as the request's "dados". Tests
        // that read "dados" pass it; those that look at the whole body can leave it out.
        if (dados)
            s.elementoDados = QString::fromLatin1(dados);
        sim->configurar(kCaminho, s);
        return prov;
    }

    // Sets the one answer for the next request. What was queued before is forgotten first;
    // otherwise an answer left from an earlier case could be served in its place.
    void responder(const std::string& corpo, int status = 200,
                   const std::string& tipo = "text/xml; charset=utf-8") {
        NFSeResposta r;
        r.status = status;
        r.contentType = tipo;
        r.body = corpo;
        sim->esquecerRespostas(kCaminho);
        sim->responder(kCaminho, r);
    }

    // Sends RPS 15 alone. The list is cleared first, so repeated calls in a test start from a new
    // note and notaGuardada cannot find the XML stored by an earlier call.
    TNFSeEmiteResponse& emitirUnitario() {
        nfse->NotasFiscais().Clear();
        novaNota(15);
        return emitirLote(TmodoEnvio::meUnitario);
    }

    // False both when no note of RPS 15 is in the list and when the note is there but its stored
    // XML does not carry number 901.
    bool notaGuardada() {
        TNotaFiscal* n = nfse->NotasFiscais().FindByRps(QStringLiteral("15"));
        return n && n->XmlNfse().contains(QStringLiteral("<Numero>901</Numero>"));
    }
};

} // namespace

// The manager makes each class for its versions; SigCorp and VersaTecnologia have none for another one,
// and the reason names system and version.
TEST(ProvedoresParametrosCidade, EachClassServesItsVersions) {
    struct Caso {
        TnfseProvedor provedor;
        TVersaoNFSe versao;
        const char* classe; // none: no provider
    };
    using P = TnfseProvedor;
    using V = TVersaoNFSe;
    // The version in a class name is not the version asked for: SH3 at 2.04 gets the class ending
    // in 200, Sintese at 1.00 the one ending in 204, and SiapSistemas at 2.02 the one ending in
    // 203. For SigCorp and VersaTecnologia the two agree, and a gap in their list gives no
    // provider.
    const std::vector<Caso> casos = {
        {P::proSigCorp, V::ve203, "TRUVeNFSeProviderSigCorp203"},
        {P::proSigCorp, V::ve204, "TRUVeNFSeProviderSigCorp204"},
        {P::proSigCorp, V::ve202, nullptr},
        {P::proVersaTecnologia, V::ve200, "TRUVeNFSeProviderVersaTecnologia200"},
        {P::proVersaTecnologia, V::ve201, "TRUVeNFSeProviderVersaTecnologia201"},
        {P::proVersaTecnologia, V::ve202, "TRUVeNFSeProviderVersaTecnologia202"},
        {P::proVersaTecnologia, V::ve204, "TRUVeNFSeProviderVersaTecnologia204"},
        {P::proVersaTecnologia, V::ve203, nullptr},
        {P::proSH3, V::ve204, "TRUVeNFSeProviderSH3200"},
        {P::proSintese, V::ve100, "TRUVeNFSeProviderSintese204"},
        {P::proSiapSistemas, V::ve202, "TRUVeNFSeProviderSiapSistemas203"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::to_string(int(k.provedor)) + " " + VersaoNFSeParaTexto(k.versao).toStdString());
        // A new component for each case, so no provider or version is carried over from the one
        // before.
        TRUVeNFSeX c;
        // Provider and version are set directly, without a city, so the manager's choice depends
        // on these two alone.
        c.Configuracoes().Geral().Provedor = k.provedor;
        c.Configuracoes().Geral().SetVersao(k.versao);
        IRUVeNFSeXProviderPtr p = TRUVeNFSeXProviderManager::GetProvider(c);
        if (!k.classe) {
            EXPECT_FALSE(p);
            // The reason is asked for separately, as GetProvider itself answers with a null
            // pointer and no explanation.
            const QString motivo = TRUVeNFSeXProviderManager::MotivoSemProvedor(k.provedor, k.versao, false);
            EXPECT_TRUE(motivo.contains(QStringLiteral(" na versão ") + VersaoNFSeParaTexto(k.versao)))
                << motivo.toStdString();
            continue;
        }
        ASSERT_TRUE(p);
        EXPECT_TRUE(TRUVeNFSeXProviderManager::ClasseRegistrada(QString::fromLatin1(k.classe)));
    }
    // The loop checked the version in the reason; this checks that the system is named as well.
    EXPECT_TRUE(TRUVeNFSeXProviderManager::MotivoSemProvedor(P::proSigCorp, V::ve202, false)
                    .contains(QStringLiteral("proSigCorp")));
}

// SigCorp's "SubVersao": exactly 1 sends the "Request" form (header and message escaped, the answer under
// "outputXML"), anything else the "xml" form (the message alone in CDATA, no header, the answer under
// "{Op}Result"); the action is the city's namespace + "#" + operation when it names no SoapAction.
TEST_F(CidadeDosParametros, SigCorpSubVersionChoosesTheWireForm) {
    struct Caso {
        const char* params;
        bool request;
    };
    // " 1 " with spaces around it still counts as 1, while an empty value, 0, 2 and a letter all
    // fall to the "xml" form instead of being refused.
    const std::vector<Caso> casos = {{"", false},
                                     {"SubVersao:0", false},
                                     {"SubVersao:2", false},
                                     {"SubVersao:x", false},
                                     {"SubVersao: 1 ", true},
                                     {"SubVersao:1", true}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.params);
        // Both environments get the namespace, so the test does not depend on which of them the
        // component is set to.
        cidade<TRUVeNFSeProviderSigCorp204>("SigCorp", "2.04", QString::fromLatin1(k.params),
                                            QStringLiteral("ProNameSpace=") + kNsSigCorp +
                                                QStringLiteral("\nHomNameSpace=") + kNsSigCorp);
        // The two forms differ in more than the element's name: "outputXML" holds the answer as
        // escaped text, "GerarNfseResult" holds it as real child elements.
        const QString dentro = k.request ? QStringLiteral("<outputXML>") + notaGerada().toHtmlEscaped() +
                                               QStringLiteral("</outputXML>")
                                         : QStringLiteral("<GerarNfseResult>") + notaGerada() +
                                               QStringLiteral("</GerarNfseResult>");
        responder(envelope(QStringLiteral("<GerarNfseResponse xmlns=\"") + kNsSigCorp +
                           QStringLiteral("\">") + dentro + QStringLiteral("</GerarNfseResponse>")));
        TNFSeEmiteResponse& r = emitirUnitario();
        EXPECT_EQ(r.Erros().Count(), 0) << textos(r.Erros());
        EXPECT_TRUE(notaGuardada());
        const NFSeRequisicao q = ultima();
        // The city has no SoapAction entry, so the expected action is the namespace followed by
        // "#GerarNfse", in either form.
        EXPECT_EQ(q.soapAction, (kNsSigCorp + QStringLiteral("#GerarNfse")).toStdString());
        const QString corpo = QString::fromStdString(q.body);
        EXPECT_TRUE(corpo.contains(QStringLiteral("xmlns:ws=\"") + kNsSigCorp + QLatin1Char('"'))) << q.body;
        // In the "Request" form the header and the message are text, so their opening brackets
        // arrive as "&lt;"; in the "xml" form the message stays readable inside CDATA.
        if (k.request) {
            EXPECT_TRUE(corpo.contains(QStringLiteral("<ws:GerarNfseRequest><nfseCabecMsg>&lt;cabecalho")))
                << q.body;
            EXPECT_TRUE(corpo.contains(QStringLiteral("<nfseDadosMsg>&lt;GerarNfseEnvio"))) << q.body;
        } else {
            EXPECT_TRUE(corpo.contains(QStringLiteral("<ws:GerarNfse><xml><![CDATA[<GerarNfseEnvio")))
                << q.body;
            // The first letter is left out so that both "cabecalho" and "Cabecalho" would be
            // caught; the "xml" form must carry neither.
            EXPECT_FALSE(corpo.contains(QStringLiteral("abecalho"))) << q.body;
        }
        // The other form's answer is not this one's: nothing is taken for a note.
        responder(envelope(QStringLiteral("<GerarNfseResponse>") +
                           (k.request ? QStringLiteral("<GerarNfseResult>") + notaGerada() +
                                            QStringLiteral("</GerarNfseResult>")
                                      : QStringLiteral("<outputXML>") + notaGerada().toHtmlEscaped() +
                                            QStringLiteral("</outputXML>")) +
                           QStringLiteral("</GerarNfseResponse>")));
        // Either outcome will do, an error reported or no note stored. What must not happen is
        // note 901 stored together with an empty error list.
        TNFSeEmiteResponse& o = emitirUnitario();
        EXPECT_FALSE(notaGuardada() && o.Erros().Count() == 0) << textos(o.Erros());
    }
}

// SigCorp's DANFSE: a GET of "/danfse/" + the key, without body; a PDF is saved byte for byte, and every
// other answer is an error with nothing saved. A key that would change the path is refused before sending.
TEST_F(CidadeDosParametros, SigCorpDanfseIsKeptAsItCame) {
    cidade<TRUVeNFSeProviderSigCorp204>("SigCorp", "2.04", QString(),
                                        QStringLiteral("ProNameSpace=") + kNsSigCorp +
                                            QStringLiteral("\nHomNameSpace=") + kNsSigCorp);
    const QByteArray pdf("%PDF-1.4\r\n%\xE2\xE3\xCF\xD3\r\n1 0 obj<<>>endobj\n\x80\x81\xFF trailer\n%%EOF\n",
                         57);
    // The route below holds a reference to this, so a case changes what is served by assigning to
    // it, with no need to register the route again. It has to outlive the requests.
    NFSeResposta atual;
    // Accepts exactly one path segment after "/danfse/", so a key containing a slash would not
    // reach this route.
    sim->rota("GET", (kCaminho + QStringLiteral("/danfse/[^/]+")).toStdString(), {},
              [&atual](NFSeRequisicao&) { return atual; });
    // The error codes are compared as a whole list, in order. The optional text must appear in the
    // first error, and the last field says whether a file is expected.
    struct Caso {
        const char* nome;
        int status;
        std::string tipo;
        QByteArray corpo;
        QStringList erros;
        const char* texto = nullptr;
        bool guardado = false;
    };
    // The full text that goes with X214. It stands for an answer that says nothing usable about
    // the document, as opposed to X999 for one that is broken or not of the expected kind.
    const QString semDanfse =
        QString::fromUtf8("Não foi retornado nenhum DANFSE, chave/ambiente pode estar errado.");
    // In the JSON list the second entry has an empty "Codigo" and is read from its lower-case
    // "codigo", while the third has both empty and yields nothing: three entries, two errors. The
    // first 40 bytes of the PDF lack the closing "%%EOF" mark, so it counts as incomplete even
    // with status 200 and the right content type.
    const std::vector<Caso> casos = {
        {"the PDF", 200, "application/pdf", pdf, {}, nullptr, true},
        {"the 404 JSON",
         404,
         "application/problem+json",
         R"({"type":"about:blank","title":"Not Found","status":404})",
         {"X214"},
         nullptr},
        {"a JSON error list",
         400,
         "application/json",
         R"({"Erros":[{"Codigo":"E1","Descricao":"Chave inexistente","Complemento":"Confira"},)"
         R"({"Codigo":"","codigo":"e2","descricao":"minúsculas"},{"Codigo":"","codigo":""}]})",
         {"E1", "e2"}},
        {"a JSON without PDF and without error", 200, "application/json", R"({"Erros":[]})", {"X214"}},
        {"a truncated PDF", 200, "application/pdf", pdf.left(40), {"X999"}, "incompleto"},
        {"an HTML error page",
         502,
         "text/html",
         "<html><body><h1>502 Bad Gateway</h1></body></html>",
         {"X999"}},
        {"an empty body", 200, "application/json", "", {"X999"}, "vazio"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // The first case saves a file under the same key; without this it would still be there and
        // the later cases would seem to have saved one.
        QDir(saida.path()).removeRecursively();
        // Starts from a default answer, so nothing set for the previous case remains.
        atual = NFSeResposta{};
        atual.status = k.status;
        atual.contentType = k.tipo;
        atual.body = k.corpo.toStdString();
        nfse->ObterDANFSE(QStringLiteral("ABC123"));
        TNFSeObterDANFSEResponse& r = nfse->WebService().ObterDANFSE();
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        if (k.texto)
            EXPECT_TRUE(r.Erros().Count() && r.Erros()[0]->Descricao.contains(QString::fromUtf8(k.texto)))
                << textos(r.Erros());
        // Holds when X214 is the sole error, so reading index 0 stays within the list.
        if (k.erros == QStringList{QStringLiteral("X214")})
            EXPECT_EQ(r.Erros()[0]->Descricao, semDanfse);
        EXPECT_EQ(r.Sucesso, k.guardado);
        // The file takes its name from the key, followed by "-nfse.pdf".
        EXPECT_EQ(arquivos().contains(QStringLiteral("ABC123-nfse.pdf")), k.guardado);
        // Compared as bytes: the content has values such as 0xFF that no UTF-8 text contains, and
        // CR LF line ends, so a pass through a text conversion on the way to disk would show here.
        if (k.guardado)
            EXPECT_EQ(arquivos().value(QStringLiteral("ABC123-nfse.pdf")), pdf);
        const NFSeRequisicao q = ultima();
        EXPECT_EQ(q.method, "GET");
        EXPECT_EQ(q.alvo, (kCaminho + QStringLiteral("/danfse/ABC123")).toStdString());
        EXPECT_EQ(q.body, "");
        // The request is plain HTTP and not SOAP, so it must not carry the action header that the
        // other operations send.
        EXPECT_FALSE(q.temSoapAction);
    }
    // Taken once and read after each of the calls below, which relies on the component refilling
    // this same response object.
    TNFSeObterDANFSEResponse& r = nfse->WebService().ObterDANFSE();
    // The JSON's alerts too, with either spelling.
    atual.status = 400;
    // Here "erro" is one object under a lower-case name, where the earlier case had a list under
    // "Erros"; both must give their code.
    atual.body =
        R"({"erro":{"codigo":"E9","descricao":"x"},"alertas":[{"Codigo":"A1","Descricao":"aviso"}]})";
    nfse->ObterDANFSE(QStringLiteral("ABC123"));
    EXPECT_EQ(codigos(r.Erros()), QStringList{QStringLiteral("E9")});
    EXPECT_EQ(codigos(r.Alertas()), QStringList{QStringLiteral("A1")});

    // Counted after the calls above, so any request sent for one of the keys below changes the
    // total.
    const size_t antes = sim->requisicoes().size();
    // "%2F" is an encoded slash, so it is refused like the plain one. The empty key and the one
    // with a space get the same code.
    for (const char* chave : {"", "AB/../x", "AB%2F1", "A B"}) {
        SCOPED_TRACE(chave);
        nfse->ObterDANFSE(QString::fromLatin1(chave));
        EXPECT_EQ(codigos(r.Erros()), QStringList{QStringLiteral("X118")});
    }
    EXPECT_EQ(sim->requisicoes().size(), antes);
}

// SigCorp 2.03's dates in the order "FormatoData" names for each kind, the MM word winning; and the
// provider's date types of the family's answers.
TEST(ProvedoresParametrosCidade, SigCorpDatesFollowTheCityFormat) {
    // One reading: the city's format words, the kind of date being read, the text found in the
    // answer and the moment expected from it.
    struct Caso {
        const char* formato;
        const char* tipo;
        const char* texto;
        QDateTime esperada; // invalid: the reading raises
    };
    // The zone for texts without an offset of their own.
    const QTimeZone z(QByteArrayLiteral("America/Sao_Paulo"));
    // 5 March 2024 at midnight; both numbers are below 13, so reading day and month the wrong way
    // round gives 3 May and not an error.
    const QDateTime d0503(QDate(2024, 3, 5), QTime(0, 0), z);
    // With no word the year comes first, with "/" or "-". An offset in the text wins over the
    // zone: "-02:00" gives 7200 seconds west. Words are matched without regard to case and count
    // for their own kind alone, so "NFSeMMDDAAAA" does not change a "Canc" date. With both words
    // present, "03/05/2024" is read month first, as 5 March. Once a word sets the order, a
    // year-first text is refused, and "31/03/2024" read month first is refused because there is no
    // month 31.
    const std::vector<Caso> casos = {
        {"", "NFSe", "2024/03/05", d0503},
        {"", "NFSe", "2024-03-05T10:20:30-02:00",
         QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30), QTimeZone(-7200))},
        {"NFSeDDMMAAAA", "NFSe", "05/03/2024", d0503},
        {"nfseddmmaaaa", "NFSe", "05-03-2024 10:20", QDateTime(QDate(2024, 3, 5), QTime(10, 20), z)},
        {"NFSeDDMMAAAA NFSeMMDDAAAA", "NFSe", "03/05/2024", d0503},
        {"NFSeMMDDAAAA", "Canc", "2024/03/05", d0503},
        {"CancMMDDAAAA", "Canc", "03/05/2024", d0503},
        {"RpsDDMMAAAA", "Rps", "31/03/2024", QDateTime(QDate(2024, 3, 31), QTime(0, 0), z)},
        {"RpsDDMMAAAA", "Rps", "2024/03/31", QDateTime()},
        {"", "NFSe", "31/03/2024", QDateTime()},
        {"NFSeMMDDAAAA", "NFSe", "31/03/2024", QDateTime()},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.formato) + " " + k.tipo + " " + k.texto);
        TRUVeNFSeXConfigParams p;
        p.SetAsString(QStringLiteral("FormatoData:") + QString::fromLatin1(k.formato));
        TRUVeXmlDocument doc;
        doc.LoadFromXml(QStringLiteral("<r><Data>") + QString::fromLatin1(k.texto) +
                        QStringLiteral("</Data></r>"));
        // An unreadable date must raise and quote the text found, so that it does not pass as an
        // empty date.
        if (!k.esperada.isValid()) {
            try {
                sigcorp::lerData(doc.Root(), "Data", p, QString::fromLatin1(k.tipo), z);
                ADD_FAILURE() << "lida sem aviso";
            } catch (const std::exception& e) {
                EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromLatin1(k.texto))) << e.what();
            }
            continue;
        }
        // Two QDateTime values are equal when they are the same moment, so the offset case
        // compares correctly although its zone is not the one passed in.
        EXPECT_EQ(sigcorp::lerData(doc.Root(), "Data", p, QString::fromLatin1(k.tipo), z), k.esperada);
    }
}

// SigCorp 2.03's cancellation answer: its own path to the confirmation, the date in the city's order, and
// each missing level named ("X209", "X210", "X204"), a confirmation without its request as missing too.
TEST_F(CidadeDosParametros, SigCorp203ReadsItsCancellation) {
    // "|" separates the parameters, and FormatoData holds two words separated by a space: day
    // first for the note's dates, month first for the cancellation's. SubVersao 1 makes the
    // answers below come under "outputXML".
    auto p = cidade<TRUVeNFSeProviderSigCorp203>(
        "SigCorp", "2.03", QStringLiteral("SubVersao:1|FormatoData:NFSeDDMMAAAA CancMMDDAAAA"),
        QStringLiteral("ProNameSpace=") + kNsSigCorp + QStringLiteral("\nHomNameSpace=") + kNsSigCorp, false,
        "nfseDadosMsg");
    // The package for this version, against which the outgoing request can be held.
    nfse->Configuracoes().Arquivos().SetPathSchemas(
        talvex::test::schemaPath(QStringLiteral("nfse/ABRASF/2.03")) + QLatin1Char('/'));
    // Checked before anything is sent, so these types are already in place when cidade returns.
    EXPECT_EQ(p->FpFormatoDataEmissao, TRUVeTipoCampo::tcDatVcto);
    EXPECT_EQ(p->FpFormatoDataHora, TRUVeTipoCampo::tcDatUSA);
    EXPECT_EQ(p->FpFormatoDataRecebimento, TRUVeTipoCampo::tcDatUSA);
    // The request as the confirmation echoes it. The CNPJ stands directly under IdentificacaoNfse,
    // without a CpfCnpj around it, and the reader has to find it there.
    const QString pedido = QStringLiteral(
        "<Pedido><InfPedidoCancelamento "
        "Id=\"C901\"><IdentificacaoNfse><Numero>901</Numero><Cnpj>12345678000195"
        "</Cnpj><InscricaoMunicipal>123</InscricaoMunicipal><CodigoMunicipio>3550308</CodigoMunicipio>"
        "</IdentificacaoNfse><CodigoCancelamento>2</CodigoCancelamento></InfPedidoCancelamento></Pedido>");
    // The text tells the two orders apart: month first it is 6 March, day first it would be 3
    // June. The answer is expected to follow the cancellation's word, not the note's.
    const QString data = QStringLiteral("<DataHoraCancelamento>03/06/2024</DataHoraCancelamento>");
    const auto ret = [](const QString& dentro) {
        return QStringLiteral("<RetCancelamento>") + dentro + QStringLiteral("</RetCancelamento>");
    };
    const auto nfseCanc = [](const QString& dentro) {
        return QStringLiteral("<NfseCancelamento>") + dentro + QStringLiteral("</NfseCancelamento>");
    };
    // The content put inside CancelarNfseResposta and the error codes it must lead to; an empty
    // list means the cancellation is accepted.
    struct Caso {
        const char* nome;
        QString conteudo;
        QStringList erros;
    };
    // Each failing case breaks the path at a different level. In the third the confirmation is
    // complete but sits one level too high, directly under NfseCancelamento; in the last the date
    // is there but the request is not. Neither may be taken as a cancellation.
    const std::vector<Caso> casos = {
        {"a confirmation",
         ret(nfseCanc(QStringLiteral("<Cancelamento><Confirmacao>") + pedido + data +
                      QStringLiteral("</Confirmacao></Cancelamento>"))),
         {}},
        {"no RetCancelamento", QStringLiteral("<Outro/>"), {"X209"}},
        {"no NfseCancelamento", ret(QStringLiteral("<Outro/>")), {"X210"}},
        {"no Cancelamento",
         ret(nfseCanc(QStringLiteral("<Confirmacao>") + pedido + QStringLiteral("</Confirmacao>"))),
         {"X204"}},
        {"a Confirmacao without its request",
         ret(nfseCanc(QStringLiteral("<Cancelamento><Confirmacao>") + data +
                      QStringLiteral("</Confirmacao></Cancelamento>"))),
         {"X204"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        responder(envelope(QStringLiteral("<CancelarNfseResponse><outputXML>") +
                           resposta(QStringLiteral("CancelarNfseResposta"), k.conteudo).toHtmlEscaped() +
                           QStringLiteral("</outputXML></CancelarNfseResponse>")));
        // Filled anew for each case, with the note number that the echoed request also carries.
        TInfCancelamento canc;
        canc.NumeroNFSe = QStringLiteral("901");
        canc.CodCancelamento = QStringLiteral("2");
        canc.CodMunicipio = 3550308;
        nfse->CancelarNFSe(canc);
        TNFSeCancelaNFSeResponse& r = nfse->WebService().CancelaNFSe();
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        // The details below exist for an accepted cancellation alone.
        if (!k.erros.isEmpty())
            continue;
        // The values are read from the echoed request, not from what was asked: the Id and the
        // city code appear in the answer's text above.
        TRetCancelamento& c = r.RetCancelamento();
        EXPECT_EQ(c.DataHora.date(), QDate(2024, 3, 6));
        EXPECT_EQ(c.Situacao, "Cancelado");
        EXPECT_EQ(c.Pedido().InfID.ID, "C901");
        EXPECT_EQ(c.Pedido().CodigoCancelamento, "2");
        EXPECT_EQ(c.Pedido().IdentificacaoNfse.Cnpj, "12345678000195");
        EXPECT_EQ(c.Pedido().IdentificacaoNfse.CodigoMunicipio, "3550308");
        // The request was signed, and the signature holds.
        QString pedidoEnviado;
        // The request is picked by its element and not by its place, so any other request recorded
        // in the test does not matter. When several match, the last one is kept.
        for (const NFSeRequisicao& q : sim->requisicoes())
            if (q.body.find("<ws:CancelarNfseRequest>") != std::string::npos)
                pedidoEnviado = q.dados;
        // An empty result means the signature was verified; otherwise the text says what went
        // wrong.
        EXPECT_EQ(xmlsec(pedidoEnviado), QString()) << pedidoEnviado.toStdString();
    }
}

// SigCorp 2.04's own groups: the work as its code alone, or as its address, or not at all; the PIS and
// COFINS flags and the NBS code under both names; reading, the national name is the one kept.
TEST_F(CidadeDosParametros, SigCorp204WritesAndReadsItsOwnGroups) {
    // No answer is set up, because this test writes and reads XML without sending anything.
    auto p = cidade<TRUVeNFSeProviderSigCorp204>("SigCorp", "2.04", QString(),
                                                 QStringLiteral("ProNameSpace=") + kNsSigCorp);
    struct Caso {
        const char* nome;
        const char* codigo;
        const char* endereco;
        const char* obra; // the Obra element as written, none: absent
    };
    // A work code wins over an address, which is then left out. In the last case number, district
    // and CEP are still filled, yet no Obra is written: without a street they do not make an
    // address. The CEP loses its hyphen, "01001-000" becoming "01001000".
    const std::vector<Caso> casos = {
        {"code and address", "OB-7", "Rua C", "<Obra><CodigoObra>OB-7</CodigoObra></Obra>"},
        {"address only", "", "Rua C",
         "<Obra><EnderecoObra><Logradouro>Rua "
         "C</Logradouro><Numero>9</Numero><Bairro>Sul</Bairro><Cep>01001000"
         "</Cep></EnderecoObra></Obra>"},
        {"neither", "", "", nullptr},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // A note outside the component's list, so the cases do not affect the reading part below.
        TNFSe n;
        preencherNota(n, 15);
        n.ConstrucaoCivil.CodigoObra = QString::fromLatin1(k.codigo);
        n.ConstrucaoCivil.Endereco.Endereco = QString::fromLatin1(k.endereco);
        n.ConstrucaoCivil.Endereco.Numero = QStringLiteral("9");
        n.ConstrucaoCivil.Endereco.Bairro = QStringLiteral("Sul");
        n.ConstrucaoCivil.Endereco.CEP = QStringLiteral("01001-000");
        n.Servico.CodigoNBS = QStringLiteral("115012000");
        n.Servico.Valores.RetidoPis = TnfseSimNao::snSim;
        QString xml, alertas;
        ASSERT_TRUE(p->GerarXml(n, xml, alertas)) << alertas.toStdString();
        EXPECT_EQ(xml.contains(QStringLiteral("<Obra>")), k.obra != nullptr) << xml.toStdString();
        if (k.obra)
            EXPECT_TRUE(xml.contains(QString::fromLatin1(k.obra))) << xml.toStdString();
        // PIS alone is marked as withheld, so the flag 1 stands next to the ISS flag, which stays
        // 2.
        EXPECT_TRUE(xml.contains(QStringLiteral("<IssRetido>2</IssRetido><PisRetido>1</PisRetido>")))
            << xml.toStdString();
        // The same code goes out in two places, as CodigoNbs just before the description and as
        // cNBS at the very end of Servico.
        EXPECT_TRUE(xml.contains(QStringLiteral("<CodigoNbs>115012000</CodigoNbs><Discriminacao>")));
        EXPECT_TRUE(xml.contains(QStringLiteral("<cNBS>115012000</cNBS></Servico>"))) << xml.toStdString();
        // The family's group must not appear beside this city's own.
        EXPECT_FALSE(xml.contains(QStringLiteral("<ConstrucaoCivil>")));
    }

    // Reading: "cNBS" is the code; "CodigoNbs" alone leaves it empty. ValorLiquidoNfse: 0 and a larger one
    // become the computed 970, a smaller one stays.
    struct Leitura {
        const char* servico;
        const char* liquido;
        const char* nbs;
        double esperado;
    };
    // The computed net value is 1000 less 10 of PIS and 20 of COFINS, 970. A stated 0 is replaced
    // by it, and so is 990, being larger; 900 is smaller and is kept.
    const std::vector<Leitura> leituras = {
        {"<CodigoNbs>1</CodigoNbs><cNBS>115012000</cNBS>", "0", "115012000", 970},
        {"<CodigoNbs>115012000</CodigoNbs>", "990", "", 970},
        {"<PisRetido>1</PisRetido>", "900", "", 900},
    };
    for (const Leitura& l : leituras) {
        SCOPED_TRACE(l.servico);
        QString comp = compNfse("901", rps15());
        // These replacements depend on the exact text compNfse writes. If that text changes they
        // do nothing, without any error at this point, and the values below no longer match.
        comp.replace(
            QStringLiteral("<Valores><ValorServicos>100.00</ValorServicos></Valores>"),
            QStringLiteral("<Valores><ValorServicos>1000.00</ValorServicos><ValorPis>10.00</ValorPis>"
                           "<ValorCofins>20.00</ValorCofins></Valores>"));
        comp.replace(QStringLiteral("<ValorLiquidoNfse>100.00</ValorLiquidoNfse>"),
                     QStringLiteral("<ValorLiquidoNfse>") + QString::fromLatin1(l.liquido) +
                         QStringLiteral("</ValorLiquidoNfse>"));
        // ExigibilidadeISS serves as the place to insert the case's elements, as the fixture's
        // note has none of them.
        comp.replace(QStringLiteral("</ExigibilidadeISS>"),
                     QStringLiteral("</ExigibilidadeISS>") + QString::fromLatin1(l.servico));
        // Each reading gets a note of its own, so a code read for one case cannot remain for the
        // next. That matters for the cases that expect an empty code.
        TNotaFiscal* nota = nfse->NotasFiscais().New();
        nota->LerXML(comp);
        const TDadosServico& s = nota->NFSe().Servico;
        EXPECT_EQ(s.CodigoNBS, QString::fromLatin1(l.nbs));
        EXPECT_DOUBLE_EQ(s.Valores.ValorLiquidoNfse, l.esperado);
    }
}

// A PIS or COFINS flag the table does not know never loses a note the city issued (an alert names it, the
// note keeps its flag); the same flag in an RPS read back is refused.
TEST_F(CidadeDosParametros, SigCorp204UnknownWithholdingFlag) {
    auto p = cidade<TRUVeNFSeProviderSigCorp204>("SigCorp", "2.04", QString(),
                                                 QStringLiteral("ProNameSpace=") + kNsSigCorp);
    TNFSe n;
    preencherNota(n, 15);
    // Both flags are set so that both elements are present in the RPS, ready to be changed one at
    // a time.
    n.Servico.Valores.RetidoPis = TnfseSimNao::snSim;
    n.Servico.Valores.RetidoCofins = TnfseSimNao::snSim;
    QString rps, alertas;
    ASSERT_TRUE(p->GerarXml(n, rps, alertas)) << alertas.toStdString();
    for (const char* elemento : {"PisRetido", "CofinsRetido"}) {
        SCOPED_TRACE(elemento);
        const QString tag = QString::fromLatin1(elemento);
        // The placeholder stands twice and is replaced in both places, giving
        // "<PisRetido>1</PisRetido>" and the same element with "x".
        const QString de = QStringLiteral("<%1>1</%1>").arg(tag),
                      para = QStringLiteral("<%1>x</%1>").arg(tag);
        // Without the element the replacement would change nothing, and a valid RPS would be
        // tested for refusal.
        ASSERT_TRUE(rps.contains(de)) << rps.toStdString();
        // The replacement is made on a copy, so the second element starts from an RPS whose first
        // flag is still good.
        talvex::nfse::teste::conferirRecusa<TNFSeR_SigCorp204>(*p, QString(rps).replace(de, para), elemento,
                                                               QStringLiteral("'x'"));
        // The fixture's issued note has no withholding flags, so the unknown one is inserted here,
        // not swapped in.
        QString comp = compNfse("901", rps15());
        comp.replace(QStringLiteral("</ExigibilidadeISS>"), QStringLiteral("</ExigibilidadeISS>") + para);
        // Same reader and same value as above, but from an issued note: the outcome is an alert
        // that names the element, the value and note 901.
        talvex::nfse::teste::conferirAlerta<TNFSeR_SigCorp204>(*p, comp, elemento, QStringLiteral("'x'"),
                                                               QStringLiteral("901"));
    }
}

// SH3's "ResponseTag" leads the answer path; without it the answer element is looked for under the root.
// The answer escaped or in CDATA with its declarations (two, at times) is read all the same; the request is
// the ABRASF wrapper held to the city's package, the batch signed, a zero ISS value still written.
TEST_F(CidadeDosParametros, SH3ReadsBelowTheCitysResponseTag) {
    const QString nota = notaGerada();
    const QString declaracao = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    struct Caso {
        const char* nome;
        const char* params;
        QString dentro;
    };
    // The "retorno" case shows that the name comes from the parameter and is not fixed. In the
    // last case the answer is well formed but for RPS 99, so it brings no error and still must not
    // be stored on the note of RPS 15.
    const std::vector<Caso> casos = {
        {"the tag, in CDATA with two declarations", "ResponseTag:outputXML",
         QStringLiteral("<outputXML><![CDATA[") + declaracao + declaracao + nota +
             QStringLiteral("]]></outputXML>")},
        {"the tag, escaped", "ResponseTag:outputXML",
         QStringLiteral("<outputXML>") + (declaracao + nota).toHtmlEscaped() +
             QStringLiteral("</outputXML>")},
        {"no tag: under the root", "", nota},
        {"another tag of the city", "ResponseTag:retorno",
         QStringLiteral("<retorno>") + nota.toHtmlEscaped() + QStringLiteral("</retorno>")},
        {"a note of another RPS", "ResponseTag:outputXML",
         QStringLiteral("<outputXML>") +
             resposta(QStringLiteral("GerarNfseResposta"),
                      QStringLiteral("<ListaNfse>") +
                          compNfse("950", {QStringLiteral("99"), QStringLiteral("A"),
                                           QStringLiteral("2024-03-05")}) +
                          QStringLiteral("</ListaNfse>"))
                 .toHtmlEscaped() +
             QStringLiteral("</outputXML>")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // The certificate setting is on for this city, so the simulator's address is the one made
        // for it.
        cidade<TRUVeNFSeProviderSH3200>("SH3", "2.00", QString::fromLatin1(k.params), QString(), true,
                                        "nfseDadosMsg");
        // SH3 has a package folder of its own, separate from the ABRASF ones used elsewhere in
        // this file.
        nfse->Configuracoes().Arquivos().SetPathSchemas(talvex::test::schemaPath(QStringLiteral("nfse/SH3")) +
                                                        QLatin1Char('/'));
        // The answer comes with a prefix the request did not use; what matters is the element, not
        // its prefix.
        responder(envelope(QStringLiteral("<ns2:GerarNfseResponse xmlns:ns2=\"http://nfse.abrasf.org.br\">") +
                           k.dentro + QStringLiteral("</ns2:GerarNfseResponse>")));
        TNFSeEmiteResponse& r = emitirUnitario();
        EXPECT_EQ(r.Erros().Count(), 0) << textos(r.Erros());
        // 950 appears in the answer for the other RPS alone, so this expects a stored note in the
        // remaining cases.
        EXPECT_EQ(notaGuardada(), !k.dentro.contains(QStringLiteral("950")));
        const NFSeRequisicao q = ultima();
        EXPECT_EQ(q.soapAction, "http://nfse.abrasf.org.br/GerarNfse");
        EXPECT_NE(q.body.find("<nfse:GerarNfseRequest><nfseCabecMsg>&lt;cabecalho"), std::string::npos)
            << q.body;
        // The message as received is checked a second time here against the schema; an empty
        // result means it is valid.
        EXPECT_EQ(talvex::test::SefazSimulador::validar(
                      talvex::test::schemaPath(QStringLiteral("nfse/SH3/nfse_v202.xsd")), q.dados),
                  QString());
    }
    // A zero ISS value and rate are written; the batch is signed and its signature holds.
    nfse->NotasFiscais().Clear();
    // The component still has the provider of the last case, so the batch goes out with the same
    // city settings.
    novaNota(15)->NFSe().Servico.Valores.ValorIss = 0;
    nfse->NotasFiscais()[0]->NFSe().Servico.Valores.Aliquota = 0;
    // An answer with nothing in it is enough, as what follows looks at the request and not at the
    // result of the call.
    responder(envelope(QStringLiteral("<x/>")));
    nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteSincrono, false);
    const NFSeRequisicao q = ultima();
    // The rate is accepted with two or with four decimals; the point is that both elements are
    // written even though their value is zero.
    EXPECT_TRUE(q.dados.contains(QStringLiteral("<ValorIss>0.00</ValorIss><Aliquota>0.00</Aliquota>")) ||
                q.dados.contains(QStringLiteral("<ValorIss>0.00</ValorIss><Aliquota>0.0000</Aliquota>")))
        << q.dados.toStdString();
    EXPECT_EQ(xmlsec(q.dados), QString());
    // Makes sure that what was verified above is a batch that carries a signature, not some other
    // message.
    EXPECT_TRUE(q.dados.contains(QStringLiteral("<LoteRps")) &&
                q.dados.contains(QStringLiteral("Signature")));
}

// Sintese: every action is the city's SoapAction entry with one "/" before the operation, the RPS query's
// being "ConsultarNfseRps"; a city without the entry is refused naming it, nothing sent. An answer in
// another encoding is read in its own.
TEST_F(CidadeDosParametros, SinteseTakesItsActionFromTheCity) {
    struct Caso {
        const char* entrada;
        const char* acao; // none: refused
    };
    // With or without the closing "/" the entry gives the same action, so the slash is added when
    // it is missing and not doubled when it is there.
    const std::vector<Caso> casos = {
        {"https://sintese.example/ws/", "https://sintese.example/ws/GerarNfse"},
        {"https://sintese.example/ws", "https://sintese.example/ws/GerarNfse"},
        {"", nullptr},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.entrada);
        // Both environments get the same entry. An empty one still leaves the key in the city's
        // text, just without a value.
        cidade<TRUVeNFSeProviderSintese204>(
            "Sintese", "2.04", QString(),
            QStringLiteral("ProSoapAction=%1\nHomSoapAction=%1\n").arg(QString::fromLatin1(k.entrada)), true,
            "nfseDadosMsg");
        nfse->Configuracoes().Arquivos().SetPathSchemas(
            talvex::test::schemaPath(QStringLiteral("nfse/ABRASF/2.04")) + QLatin1Char('/'));
        responder(envelope(QStringLiteral("<GerarNfseResponse><outputXML>") + notaGerada().toHtmlEscaped() +
                           QStringLiteral("</outputXML></GerarNfseResponse>")));
        // Taken after the city is set up and before the call, so the difference is what this one
        // call sent.
        const size_t antes = sim->requisicoes().size();
        TNFSeEmiteResponse& r = emitirUnitario();
        if (!k.acao) {
            // Stops the test when the list is empty, since the next lines read its first entry.
            ASSERT_EQ(r.Erros().Count(), 1);
            // The error names the key of the environment in use, so whoever keeps the city's
            // settings knows which line to fill in.
            EXPECT_TRUE(r.Erros()[0]->Descricao.contains(QStringLiteral("HomSoapAction")))
                << textos(r.Erros());
            EXPECT_TRUE(r.Erros()[0]->Descricao.contains(QStringLiteral("Nada foi enviado")));
            EXPECT_EQ(sim->requisicoes().size(), antes);
            continue;
        }
        EXPECT_EQ(r.Erros().Count(), 0) << textos(r.Erros());
        EXPECT_TRUE(notaGuardada());
        const NFSeRequisicao q = ultima();
        EXPECT_EQ(q.soapAction, k.acao);
        // The element that wraps header and message here is GerarNfseEnvio, where SH3's is
        // GerarNfseRequest; the header is escaped in both.
        EXPECT_NE(q.body.find("<nfse:GerarNfseEnvio><nfseCabecMsg>&lt;cabecalho"), std::string::npos)
            << q.body;
        EXPECT_NE(q.body.find("xmlns:nfse=\"http://nfse.abrasf.org.br\""), std::string::npos);
    }
    // An entry without a closing slash, used for the query at the end: "urn:s" gives
    // "urn:s/ConsultarNfseRps".
    cidade<TRUVeNFSeProviderSintese204>("Sintese", "2.04", QString(),
                                        QStringLiteral("ProSoapAction=urn:s\nHomSoapAction=urn:s\n"), true);
    nfse->Configuracoes().Arquivos().SetPathSchemas(
        talvex::test::schemaPath(QStringLiteral("nfse/ABRASF/2.04")) + QLatin1Char('/'));
    // ISO-8859-1 bytes, declared so in the answer and in its content type.
    const QString erro = QStringLiteral("<ListaMensagemRetorno>") +
                         mensagem(QStringLiteral("E4"), QString::fromUtf8("RPS não encontrado: Conceição")) +
                         QStringLiteral("</ListaMensagemRetorno>");
    // Built as text and converted below, because envelope would return UTF-8 bytes under whatever
    // declaration it is given. Escaping touches the markup and leaves the accented letters as they
    // are.
    const QString doc =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><soap:Envelope xmlns:soap=\"http://"
                       "schemas.xmlsoap.org/soap/envelope/\"><soap:Body><ConsultarNfseRpsResponse>"
                       "<outputXML>") +
        resposta(QStringLiteral("ConsultarNfseRpsResposta"), erro).toHtmlEscaped() +
        QStringLiteral("</outputXML></ConsultarNfseRpsResponse></soap:Body></soap:Envelope>");
    // In this encoding "ã" is the single byte 0xE3, which is not valid UTF-8 before an "o", so
    // reading the answer as UTF-8 would spoil the description checked below.
    responder(doc.toLatin1().toStdString(), 200, "text/xml; charset=ISO-8859-1");
    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
    TNFSeConsultaNFSeporRpsResponse& c = nfse->WebService().ConsultaNFSeporRps();
    // The city's own error comes first, followed by X203, the provider's own for an answer that
    // brings no note. The order is part of the check.
    ASSERT_EQ(codigos(c.Erros()), (QStringList{QStringLiteral("E4"), QStringLiteral("X203")}))
        << textos(c.Erros());
    EXPECT_EQ(c.Erros()[0]->Descricao, QString::fromUtf8("RPS não encontrado: Conceição"));
    EXPECT_EQ(ultima().soapAction, "urn:s/ConsultarNfseRps");
}

// SiapSistemas: namespace and actions from the city's alias, header and message as XML in the procedure,
// the batch with its "Id" and "Versao" after the RPS list and the issuer's CNPJ element inside "Cnpj"; a
// city without the alias, or with one no URI holds, is refused before sending.
TEST_F(CidadeDosParametros, SiapSistemasBuildsFromTheCitysAlias) {
    // The alias ends in a slash and "RPS" is joined to it directly, both for the namespace and for
    // the actions.
    const QString alias = QStringLiteral("https://siap.example/pmx/");
    // There is no nfseDadosMsg in this form; the message element itself is named as the place of
    // the data.
    cidade<TRUVeNFSeProviderSiapSistemas203>("SiapSistemas", "2.03", QStringLiteral("AliasCidade:") + alias,
                                             QString(), true, "Gerarnfseenvio");
    // The answer is real XML inside the procedure's response, with the system's own capitals:
    // "Gerarnfseresposta", not the family's "GerarNfseResposta".
    responder(envelope(QStringLiteral("<GerarNfse.ExecuteResponse xmlns=\"") + alias +
                       QStringLiteral("RPS\"><Gerarnfseresposta><ListaNfse>") + compNfse("901", rps15()) +
                       QStringLiteral("</ListaNfse></Gerarnfseresposta></GerarNfse.ExecuteResponse>")));
    TNFSeEmiteResponse& r = emitirUnitario();
    EXPECT_EQ(r.Erros().Count(), 0) << textos(r.Erros());
    EXPECT_TRUE(notaGuardada());
    NFSeRequisicao q = ultima();
    // The action is built from the operation in capitals with an "A" in front, after "RPSaction/".
    EXPECT_EQ(q.soapAction, (alias + QStringLiteral("RPSaction/AGERARNFSE.Execute")).toStdString());
    const QString corpo = QString::fromStdString(q.body);
    EXPECT_TRUE(corpo.contains(QStringLiteral("xmlns:nfse=\"") + alias + QStringLiteral("RPS\""))) << q.body;
    // The header gives 2.03 as the version of the data and 1.0 as its own; the two are
    // independent.
    EXPECT_TRUE(corpo.contains(
        QStringLiteral("<nfse:GerarNfse.Execute><nfse:Cabecalho "
                       "xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><Versao>1.0</Versao>"
                       "<versaoDados>2.03</versaoDados></nfse:Cabecalho><nfse:Gerarnfseenvio")))
        << q.body;
    // No escaped bracket in the whole body: neither header nor message was turned into text.
    EXPECT_FALSE(corpo.contains(QStringLiteral("&lt;")));

    // A batch of two, lot 15: the count, the list, then its Id and the version; dates without time and no
    // regime even when set.
    nfse->NotasFiscais().Clear();
    // The regime is set on one note of the two, so its absence below is the writer leaving it out
    // and not a missing value.
    novaNota(15)->NFSe().RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retEstimativa;
    novaNota(16);
    // The batch's answer is not used; it merely lets the call finish.
    responder(envelope(QStringLiteral("<x/>")));
    nfse->Emitir(QStringLiteral("15"), TmodoEnvio::meLoteSincrono, false);
    q = ultima();
    const QString b = QString::fromStdString(q.body);
    EXPECT_EQ(q.soapAction,
              (alias + QStringLiteral("RPSaction/ARECEPCIONARLOTERPSSINCRONO.Execute")).toStdString());
    EXPECT_TRUE(b.contains(QStringLiteral("<nfse:Enviarloterpssincronoenvio"))) << q.body;
    // The count is 2 for the two notes, and the CNPJ element stands inside another of the same
    // name.
    EXPECT_TRUE(
        b.contains(QStringLiteral("<NumeroLote>15</NumeroLote><Cnpj><Cnpj>12345678000195</Cnpj></Cnpj>"
                                  "<InscricaoMunicipal>123</InscricaoMunicipal><QuantidadeRps>2"
                                  "</QuantidadeRps><ListaRps>")))
        << q.body;
    // Lot 15 gives the Id "Lote_15". The version written here is 2.00, although the header of the
    // same city says 2.03.
    EXPECT_TRUE(b.contains(QStringLiteral("</ListaRps><Id>Lote_15</Id><Versao>2.00</Versao></LoteRps>")))
        << q.body;
    EXPECT_TRUE(b.contains(QStringLiteral("<DataEmissao>2024-03-05</DataEmissao>")));
    EXPECT_FALSE(b.contains(QStringLiteral("RegimeEspecialTributacao")));
    // The issuer's data go straight into the batch, without a Prestador group around them.
    EXPECT_FALSE(b.contains(QStringLiteral("</NumeroLote><Prestador>")));

    // The second alias has a quotation mark in it, which would also end the attribute that holds
    // the namespace.
    for (const char* params : {"", "AliasCidade:https://siap.example/\"x"}) {
        SCOPED_TRACE(params);
        cidade<TRUVeNFSeProviderSiapSistemas203>("SiapSistemas", "2.03", QString::fromLatin1(params),
                                                 QString(), true);
        const size_t antes = sim->requisicoes().size();
        TNFSeEmiteResponse& e = emitirUnitario();
        // One error and no more, read by index just below, so the test stops here if there is
        // none.
        ASSERT_EQ(e.Erros().Count(), 1);
        EXPECT_TRUE(e.Erros()[0]->Descricao.contains(QStringLiteral("AliasCidade"))) << textos(e.Erros());
        EXPECT_EQ(sim->requisicoes().size(), antes);
    }
}

namespace {

// Contains "/webservice" before its last part; the version cases below depend on that to show
// which of them drops it.
const QString kVersaNsServico = QStringLiteral("https://versa.example/cataguases/webservice/servicos");

// Gives two different namespaces, one for the message and one for the service, so the tests can
// tell which of them ended up on the root and which one the signed parts kept.
QString chavesVersa() {
    return QStringLiteral("ProXMLNameSpace=https://versa.teste.example/nfse.xsd\n"
                          "HomXMLNameSpace=https://versa.teste.example/nfse.xsd\n"
                          "ProNameSpace=%1\nHomNameSpace=%1\n")
        .arg(kVersaNsServico);
}

// Written with https, while the address expected in the actions and in the ns1 namespace starts
// with http.
const QString kVersaParams = QStringLiteral("URLProducao:https://versa.example/cataguases|"
                                            "URLHomologacao:https://versa.example/cataguases");

// The VersaTecnologia class of that version in its city, with the city's packages made for the tests.
class CidadeVersa : public CidadeDosParametros {
protected:
    // The class is a template argument and has to be known when compiling, hence one branch for
    // each version. Any text other than the first three gets the 2.04 class, so a new version
    // needs a branch of its own.
    void cidadeVersa(const char* versao) {
        const QString v = QString::fromLatin1(versao);
        const QString p = kVersaParams;
        if (v == QLatin1String("2.00"))
            cidade<TRUVeNFSeProviderVersaTecnologia200>("VersaTecnologia", versao, p, chavesVersa(), false,
                                                        "nfseDadosMsg");
        else if (v == QLatin1String("2.01"))
            cidade<TRUVeNFSeProviderVersaTecnologia201>("VersaTecnologia", versao, p, chavesVersa(), false,
                                                        "nfseDadosMsg");
        else if (v == QLatin1String("2.02"))
            cidade<TRUVeNFSeProviderVersaTecnologia202>("VersaTecnologia", versao, p, chavesVersa(), false,
                                                        "nfseDadosMsg");
        else
            cidade<TRUVeNFSeProviderVersaTecnologia204>("VersaTecnologia", versao, p, chavesVersa(), false,
                                                        "nfseDadosMsg");
        // After cidade, because it acts on the settings of the city just made.
        usarEsquemasVersa();
    }
    // Gives the common root of the packages and lets the component complete the path, unlike the
    // tests above that name one package folder directly.
    void usarEsquemasVersa() {
        TConfiguracoesNFSe& c = nfse->Configuracoes();
        c.Geral().MontarPathSchema = true;
        c.Arquivos().SetPathSchemas(talvex::test::fixturePath(QStringLiteral("nfse/esquemas")) +
                                    QLatin1Char('/'));
    }
};

} // namespace

// VersaTecnologia: per version, the address's path and the action's ending; the message held to the city's
// own package and sent with the service namespace on its root (2.01's without its first "/webservice"),
// whatever namespace it was built with (2.00 keeps the family's).
TEST_F(CidadeVersa, VersionsChooseAddressAndNamespace) {
    // What changes with the version; the rest of each expected value is the same in all four.
    struct Caso {
        const char* versao;
        const char* endereco; // after "http://versa.example/cataguases"
        const char* acao;
        const char* raiz; // the namespace on the message's root as sent
    };
    const char* semWebservice = "https://versa.example/cataguases/servicos";
    // 2.00 adds nothing to the address and 2.01 a fixed path, while the last two add a path with
    // their own version in it. The action ends in "#" and the operation, except for 2.04, where it
    // goes through "nfse.wsdl" with a slash.
    const std::vector<Caso> casos = {
        {"2.00", "", "/servicos#GerarNfse", "https://versa.example/cataguases/webservice/servicos"},
        {"2.01", "/webservice", "/servicos#GerarNfse", semWebservice},
        {"2.02", "/webservices/2.02", "/servicos#GerarNfse",
         "https://versa.example/cataguases/webservice/servicos"},
        {"2.04", "/webservices/2.04", "/nfse.wsdl/GerarNfse",
         "https://versa.example/cataguases/webservice/servicos"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.versao);
        cidadeVersa(k.versao);
        // Kept to change the schema path further down, once the normal case has passed.
        TConfiguracoesNFSe& c = nfse->Configuracoes();
        responder(envelope(QStringLiteral("<GerarNfseResponse><outputXML>") + notaGerada().toHtmlEscaped() +
                           QStringLiteral("</outputXML></GerarNfseResponse>")));
        TNFSeEmiteResponse& r = emitirUnitario();
        EXPECT_EQ(r.Erros().Count(), 0) << textos(r.Erros());
        EXPECT_TRUE(notaGuardada());
        const NFSeRequisicao q = ultima();
        // For 2.04 this gives the http address followed by "/webservices/2.04"; the action and the
        // ns1 namespace are both made from it.
        const QString base =
            QStringLiteral("http://versa.example/cataguases") + QString::fromLatin1(k.endereco);
        EXPECT_EQ(q.soapAction, (base + QString::fromLatin1(k.acao)).toStdString());
        EXPECT_NE(q.body.find(("xmlns:ns1=\"" + base + "/nfse.wsdl\"").toStdString()), std::string::npos)
            << q.body;
        EXPECT_NE(q.body.find("<ns1:GerarNfseRequest><nfseCabecMsg>"), std::string::npos) << q.body;
        EXPECT_TRUE(q.dados.startsWith(QStringLiteral("<GerarNfseEnvio xmlns=\"") +
                                       QString::fromLatin1(k.raiz) + QStringLiteral("\">")))
            << q.dados.toStdString();
        // Below the root the message keeps the namespace it was signed in: its signatures hold.
        EXPECT_EQ(xmlsec(q.dados, QLatin1String(k.versao) == QLatin1String("2.00")
                                      ? kNsAbrasf
                                      : QStringLiteral("https://versa.teste.example/nfse.xsd")),
                  QString());
        // The Rps declares its own namespace because the root's is a different one; without the
        // declaration it would fall into the root's, and the text that was signed would no longer
        // be the same.
        EXPECT_TRUE(q.dados.contains(QStringLiteral("<Rps xmlns=\"")));
        // The package is the city's own: without it nothing is sent.
        c.Arquivos().SetPathSchemas(saida.path() + QStringLiteral("/sem-esquemas/"));
        // The first sending has already been recorded, so an equal count means that the missing
        // package stopped the second before it went out.
        const size_t antes = sim->requisicoes().size();
        TNFSeEmiteResponse& s = emitirUnitario();
        EXPECT_EQ(codigos(s.Erros()), QStringList{QStringLiteral("X800")}) << textos(s.Erros());
        EXPECT_EQ(sim->requisicoes().size(), antes);
    }
}

// VersaTecnologia's peculiar cases: a city without its address parameter refused before sending; 2.01's
// withheld ISS in the XML with the note as it was; 2.04's IBS/CBS group only with "GerarGrupoIBSCBS" and
// data; the cancellation of 2.04 unsigned and without Id, of 2.01 with both, the city code the settings'.
TEST_F(CidadeVersa, PeculiarCases) {
    // No address parameter at all, but the packages are in place, so the missing address is the
    // sole reason to refuse.
    cidade<TRUVeNFSeProviderVersaTecnologia201>("VersaTecnologia", "2.01", QString(), chavesVersa());
    usarEsquemasVersa();
    const size_t antes = sim->requisicoes().size();
    TNFSeEmiteResponse& e = emitirUnitario();
    ASSERT_EQ(e.Erros().Count(), 1);
    // The key named is the one for the environment the component is in.
    EXPECT_TRUE(e.Erros()[0]->Descricao.contains(QStringLiteral("URLHomologacao"))) << textos(e.Erros());
    EXPECT_EQ(sim->requisicoes().size(), antes);

    auto p201 =
        cidade<TRUVeNFSeProviderVersaTecnologia201>("VersaTecnologia", "2.01", kVersaParams, chavesVersa());
    TNFSe n;
    preencherNota(n, 15);
    // Own ISS is zero and withheld ISS is 10, so an amount of 10.00 in the XML can only come from
    // the withheld value.
    n.Servico.Valores.ValorIss = 0;
    n.Servico.Valores.ValorIssRetido = 10;
    QString xml, alertas;
    ASSERT_TRUE(p201->GerarXml(n, xml, alertas)) << alertas.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<ValorIss>10.00</ValorIss>"))) << xml.toStdString();
    // The note is passed by reference, so a value moved for the sake of the XML would show here if
    // it were left in place.
    EXPECT_EQ(n.Servico.Valores.ValorIss, 0);
    EXPECT_EQ(n.Servico.Valores.ValorIssRetido, 10);

    // Four combinations, and the group is expected in one of them: switched on in the city and
    // with data in the note.
    for (const bool grupo : {false, true})
        for (const bool dados : {false, true}) {
            SCOPED_TRACE(std::string(grupo ? "GerarGrupoIBSCBS" : "-") + (dados ? " data" : " no data"));
            auto p = cidade<TRUVeNFSeProviderVersaTecnologia204>(
                "VersaTecnologia", "2.04",
                kVersaParams + (grupo ? QStringLiteral("|GerarGrupoIBSCBS:1") : QString()), chavesVersa());
            TNFSe m;
            preencherNota(m, 15);
            if (dados)
                m.IBSCBS.dest.xNome = QStringLiteral("Destinatário");
            QString x, a;
            ASSERT_TRUE(p->GerarXml(m, x, a)) << a.toStdString();
            EXPECT_EQ(x.contains(QStringLiteral("<IBSCBS>")), grupo && dados) << x.toStdString();
            // The version attribute is written without its dot.
            EXPECT_EQ(p->GetConfigWebServices().VersaoAtrib, "204");
        }

    struct Cancelamento {
        const char* versao;
        bool comId;
    };
    // The two versions go through the same cancellation and differ in the Id and the signature,
    // which come or stay away together.
    for (const Cancelamento& k : {Cancelamento{"2.01", true}, Cancelamento{"2.04", false}}) {
        SCOPED_TRACE(k.versao);
        cidadeVersa(k.versao);
        // What the city answers does not matter here; the checks below are on the request.
        responder(envelope(QStringLiteral("<x/>")));
        TInfCancelamento canc;
        canc.NumeroNFSe = QStringLiteral("901");
        canc.CodCancelamento = QStringLiteral("2");
        // The ampersand has to be escaped wherever the reason is written into XML.
        canc.MotCancelamento = QStringLiteral("Erro & cia");
        canc.CodMunicipio = 3550308;
        nfse->CancelarNFSe(canc);
        QString pedido;
        // Picks out the cancellation among the requests recorded so far, which include those sent
        // for the previous case; the last match is the current one.
        for (const NFSeRequisicao& q : sim->requisicoes())
            if (q.body.find("<ns1:CancelarNfseRequest>") != std::string::npos)
                pedido = q.dados;
        EXPECT_TRUE(pedido.startsWith(QStringLiteral("<CancelarNfseEnvio xmlns=\"")));
        EXPECT_EQ(pedido.contains(QStringLiteral("<InfPedidoCancelamento Id=")), k.comId)
            << pedido.toStdString();
        EXPECT_EQ(pedido.contains(QStringLiteral("Signature")), k.comId);
        // The cancellation was given 3550308 and the settings hold 9999999, so this value shows
        // which of the two is written.
        EXPECT_TRUE(pedido.contains(QStringLiteral("<CodigoMunicipio>9999999</CodigoMunicipio>")))
            << pedido.toStdString();
        // Here the CNPJ stands inside CpfCnpj, in both versions.
        EXPECT_TRUE(pedido.contains(QStringLiteral("<CpfCnpj><Cnpj>12345678000195</Cnpj></CpfCnpj>")));
    }
}
