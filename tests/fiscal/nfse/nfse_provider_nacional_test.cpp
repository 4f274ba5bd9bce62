// The national provider's issue and queries against the simulated national API: what is sent (a JSON
// body whose member inflates to the signed UTF-8 DPS the API accepts), what is read from the answers, and
// every answer that cannot be read ending as an error with the component idle and nothing half kept.

#include "formas_resposta.h"
#include "provedor_nacional_fixture.h"

#include <QCoreApplication>

#include "fiscal/dfe/distdfe.h"
#include "fiscal/nfse/nfse_respostas.h"

#include "qstring_print.h"

#include <QJsonArray>

using namespace talvex::nfse::teste;
using talvex::nfse::TNFSeEmiteResponse;
using talvex::nfse::TRUVeNFSeProviderPadraoNacional;
using talvex::nfse::TRUVeNFSeXProvider;

namespace {

// The parameter pairs a layout version with the DPS file written for it. The two have to change
// together, because the test selects the layout from the first and loads its note from the second.
class EmissaoNacional : public ProvedorNacionalTeste,
                        public ::testing::WithParamInterface<std::pair<TVersaoNFSe, const char*>> {};

} // namespace

// Runs once per layout and follows a note from the loaded DPS to the stored NFS-e: the request
// first, then the response, the note itself and the files written.
TEST_P(EmissaoNacional, TheSignedDpsTravelsCompressedAndTheIssuedNoteIsRead) {
    versao(GetParam().first);
    // The reference is kept across the issue. Reading XmlNfse() through it at the end shows that
    // the loaded note itself received the NFS-e.
    talvex::nfse::TNotaFiscal& nota = carregar(GetParam().second);
    // Accented letters make the encoding visible: in any encoding but UTF-8 they would give other
    // bytes, and the search in the inflated DPS below would fail.
    nota.NFSe().Servico.Discriminacao = QStringLiteral("Manutenção elétrica e peças");
    nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meAutomatico, false);

    const NFSeRequisicao req = ultima();
    EXPECT_EQ(req.method, "POST");
    EXPECT_EQ(req.path, "/SefinNacional/nfse");
    EXPECT_EQ(req.erro, QString()); // the API's schema and both signature checks passed
    EXPECT_FALSE(req.clientSubject.empty());
    // Base64 encoders may break their output into lines. The body has to be free of line breaks.
    EXPECT_EQ(req.body.find('\n'), std::string::npos);
    const QJsonObject corpo = QJsonDocument::fromJson(QByteArray::fromStdString(req.body)).object();
    ASSERT_EQ(corpo.keys(), QStringList{QStringLiteral("dpsXmlGZipB64")});
    // Undoes the packing in reverse order: the JSON member, then Base64, then the compression. The
    // checks that follow work on raw bytes, so they see the XML declaration and the encoding as
    // they were sent.
    const QByteArray dps = DFeDescompactar(
        QByteArray::fromBase64(corpo.value(QStringLiteral("dpsXmlGZipB64")).toString().toLatin1()), 1 << 20);
    EXPECT_TRUE(dps.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><DPS")) << dps.left(80).constData();
    EXPECT_TRUE(dps.contains(QStringLiteral("Manutenção elétrica e peças").toUtf8()));
    EXPECT_TRUE(dps.contains("<SignatureValue>"));

    TNFSeEmiteResponse& r = nfse->WebService().Emite();
    EXPECT_EQ(r.Erros().Count(), 0) << erros(r);
    EXPECT_TRUE(r.Sucesso);
    EXPECT_EQ(r.NumeroNota, QStringLiteral("1001"));
    // dhProc of the note replaces the processing time, and keeps its offset.
    EXPECT_EQ(r.Data, QDateTime::fromString(QStringLiteral("2026-03-05T10:21:00-02:00"), Qt::ISODate));
    // Comparing two QDateTime values compares instants, so 09:21 at -03:00 would pass the line
    // above as well. The offset is therefore checked apart: -7200 seconds is two hours behind UTC.
    EXPECT_EQ(r.Data.offsetFromUtc(), -7200);
    // After an issue, Link holds the key of the NFS-e and idNota the identifier of the DPS. The
    // event responses differ here: there idNota is the key.
    EXPECT_EQ(r.Link, nacional->ultimaChave());
    EXPECT_EQ(r.idNota, nacional->ultimoIdDps());
    ASSERT_EQ(r.Alertas().Count(), 1);
    EXPECT_EQ(r.Alertas()[0]->Codigo, QStringLiteral("A0001"));
    EXPECT_EQ(nfse->NotasFiscais().Count(), 1);
    EXPECT_TRUE(nota.XmlNfse().contains(QStringLiteral("<nNFSe>1001</nNFSe>")));
    EXPECT_EQ(nfse->Status(), TStatusRUVeNFSe::stNFSeIdle);
    // The file's full name is not fixed by this test, so it looks for the suffix among everything
    // that was saved.
    bool arquivoNFSe = false;
    for (const QString& nome : arquivos().keys())
        arquivoNFSe = arquivoNFSe || nome.endsWith(QStringLiteral("-nfse.xml"));
    EXPECT_TRUE(arquivoNFSe) << arquivos().keys().join(QLatin1Char(' ')).toStdString();
}

// With the path built from system and version, each layout finds its package where the program ships it.
TEST_P(EmissaoNacional, EachLayoutFindsItsShippedPackage) {
    versao(GetParam().first);
    TConfiguracoesNFSe& c = nfse->Configuracoes();
    c.Geral().MontarPathSchema = true;
    // The folder is taken relative to the test executable and not to the working directory, so the
    // result does not depend on where the tests are started from.
    c.Arquivos().SetPathSchemas(QCoreApplication::applicationDirPath() + QStringLiteral("/Schemas/"));
    carregar(GetParam().second);
    nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meAutomatico, false);
    EXPECT_EQ(nfse->WebService().Emite().Erros().Count(), 0) << erros(nfse->WebService().Emite());
}

// Each TEST_P of this fixture runs once per pair. A further layout needs a line here and a DPS
// file of its own.
INSTANTIATE_TEST_SUITE_P(Leiautes, EmissaoNacional,
                         ::testing::Values(std::make_pair(TVersaoNFSe::ve100, "dps_v1.00.xml"),
                                           std::make_pair(TVersaoNFSe::ve101, "dps_v1.01.xml")));

// Covers both ends of the allowed count, which is exactly one DPS per issue: an empty list gives
// X002 and two notes give X003. Neither may reach the API or leave the component busy.
TEST_F(ProvedorNacionalTeste, IssueRefusedBeforeSending) {
    const size_t antes = sim->requisicoes().size();
    nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meAutomatico, false);
    TNFSeEmiteResponse& r = nfse->WebService().Emite();
    ASSERT_EQ(r.Erros().Count(), 1);
    EXPECT_EQ(r.Erros()[0]->Codigo, QStringLiteral("X002"));

    carregar("dps_v1.00.xml");
    carregar("dps_v1.00.xml");
    nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meAutomatico, false);
    // r still refers to the response of the first attempt. One error, and not two, shows that a
    // new issue clears the errors of the one before.
    ASSERT_EQ(r.Erros().Count(), 1);
    EXPECT_EQ(r.Erros()[0]->Codigo, QStringLiteral("X003"));
    EXPECT_EQ(r.Erros()[0]->Descricao,
              QStringLiteral("Conjunto de DPS transmitidos (máximo de 1 DPS) excedido. Quantidade atual: 2"));
    EXPECT_EQ(sim->requisicoes().size(), antes);
    EXPECT_EQ(nfse->Status(), TStatusRUVeNFSe::stNFSeIdle);
}

TEST_F(ProvedorNacionalTeste, IssueAnswersThatCannotBeReadAreErrorsAndKeepNothing) {
    const std::string html = "<html><body><h1>502 Bad Gateway</h1></body></html>";
    // Builds an answer whose key and processing time are good, so in the cases that use it the
    // compressed note is the one thing that can fail.
    const auto comNFSe = [](const QString& b64) {
        return objeto({{QStringLiteral("chaveAcesso"), QStringLiteral("1")},
                       {QStringLiteral("dataHoraProcessamento"), QStringLiteral("2026-03-05T10:21:00-03:00")},
                       {QStringLiteral("nfseXmlGZipB64"), b64}});
    };
    // codigo and trecho are matched against the last error of the response. trecho is a piece of
    // the description that ties the failure to the expected stage, since several cases share the
    // code X999.
    struct Caso {
        const char* nome;
        NFSeResposta resposta;
        const char* codigo;
        QString trecho; // of the description
    };
    // The cases break the answer one stage at a time: Base64, compression, the note's XML, its
    // time, then the JSON around it. Failures to decode give X999 and an empty body X201. An HTML
    // page gives E9999 with the page as its description, whether the status is 502 or 200. A
    // refusal by the API keeps the API's own code, E0014.
    const std::vector<Caso> casos = {
        {"Base64 inválido", resposta(comNFSe(QStringLiteral("@@não é base64@@"))), "X999",
         QStringLiteral("Base64")},
        {"gzip inválido", resposta(comNFSe(QString::fromLatin1(QByteArray("isto não é gzip").toBase64()))),
         "X999", QStringLiteral("compactado")},
        {"NFS-e sem DPS",
         resposta(comNFSe(NFSeNacionalSimulado::compactar(
             "<NFSe "
             "xmlns=\"http://www.sped.fazenda.gov.br/nfse\"><infNFSe><nNFSe>9</nNFSe><dhProc>2026-03-05T10:"
             "21:00-03:00</dhProc></infNFSe></NFSe>"))),
         "X999", QStringLiteral("DPS")},
        // An instant without its offset would hang on the machine's zone.
        {"dhProc sem fuso horário",
         resposta(comNFSe(NFSeNacionalSimulado::compactar(
             "<NFSe "
             "xmlns=\"http://www.sped.fazenda.gov.br/nfse\"><infNFSe><nNFSe>9</nNFSe><dhProc>2026-03-05T10:"
             "21:00</dhProc><DPS><infDPS><nDPS>23</nDPS></infDPS></DPS></infNFSe></NFSe>"))),
         "X999", QStringLiteral("dhProc: 2026-03-05T10:21:00")},
        {"página HTML", resposta(html, 502, "text/html"), "E9999", QString::fromStdString(html)},
        {"página HTML com 200", resposta(html, 200, "text/html"), "E9999", QString::fromStdString(html)},
        {"JSON quebrado", resposta(R"({"erros":[{"codigo":"E1",}]})"), "X999", QStringLiteral("JSON")},
        {"resposta vazia", resposta("", 200), "X201", QStringLiteral("vazio")},
        {"data inválida",
         resposta(R"({"chaveAcesso":"1","dataHoraProcessamento":"05/03/2026","nfseXmlGZipB64":""})"), "X999",
         QStringLiteral("dataHoraProcessamento")},
        {"recusa da API",
         resposta(R"({"erros":[{"Codigo":"E0014","Descricao":"DPS já utilizada","Complemento":"nDPS 23"}]})",
                  400),
         "E0014", QStringLiteral("DPS já utilizada")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Each case starts with one freshly loaded note, because the issue takes exactly one and
        // the check for an empty XmlNfse() needs a note that has not been issued.
        nfse->NotasFiscais().Clear();
        carregar("dps_v1.00.xml");
        sim->esquecerRespostas(QStringLiteral("/SefinNacional/nfse"));
        sim->responder(QStringLiteral("/SefinNacional/nfse"), k.resposta);
        // A bad answer must end as an entry in Erros(). An exception leaving Emitir would fail the
        // case even if the error had been recorded.
        EXPECT_NO_THROW(nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meAutomatico, false));
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        ASSERT_GE(r.Erros().Count(), 1);
        // Other entries may come before it, so the last one is compared and the count is only
        // required to be at least one.
        EXPECT_EQ(r.Erros()[r.Erros().Count() - 1]->Codigo, QLatin1String(k.codigo)) << erros(r);
        EXPECT_TRUE(r.Erros()[r.Erros().Count() - 1]->Descricao.contains(k.trecho)) << erros(r);
        EXPECT_FALSE(r.Sucesso);
        EXPECT_TRUE(r.NumeroNota.isEmpty());
        EXPECT_TRUE(nfse->NotasFiscais()[0]->XmlNfse().isEmpty());
        EXPECT_EQ(nfse->Status(), TStatusRUVeNFSe::stNFSeIdle);
    }
    // Looking once after the loop is enough: a note file saved by any of the cases would still be
    // in the list.
    for (const QString& nome : arquivos().keys())
        EXPECT_FALSE(nome.endsWith(QStringLiteral("-nfse.xml"))) << nome.toStdString();
}

// Empties the issue address of one environment at a time and expects the message for that
// environment, with nothing sent.
TEST_F(ProvedorNacionalTeste, AMissingAddressNamesTheEnvironment) {
    for (const bool producao : {false, true}) {
        SCOPED_TRACE(producao);
        nfse->Configuracoes().WebServices().Ambiente =
            producao ? TRUVeTipoAmbiente::taProducao : TRUVeTipoAmbiente::taHomologacao;
        versao(TVersaoNFSe::ve100);
        // The reference reaches the provider's own configuration, so the address cleared below is
        // the one the issue will look up. It is cleared after versao(), once the layout has been
        // chosen.
        auto& ws = nfse->Provider()->GetConfigWebServices();
        (producao ? ws.Producao() : ws.Homologacao()).GerarNFSe.clear();
        nfse->NotasFiscais().Clear();
        carregar("dps_v1.00.xml");
        const size_t antes = sim->requisicoes().size();
        nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meAutomatico, false);
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        ASSERT_EQ(r.Erros().Count(), 1);
        EXPECT_TRUE(r.Erros()[0]->Descricao.contains(
            producao
                ? QStringLiteral("Não informado a URL de Produção, favor entrar em contato com a Prefeitura "
                                 "ou Provedor.")
                : QStringLiteral("Não informado a URL de Homologação, favor entrar em contato com a "
                                 "Prefeitura ou Provedor.")))
            << erros(r);
        EXPECT_EQ(sim->requisicoes().size(), antes);
    }
}

// The DPS identifier leads to the key of its NFS-e. The test asks for a known identifier, then for
// malformed ones, then for a well-formed one that was not issued.
TEST_F(ProvedorNacionalTeste, QueryByDpsIdentifier) {
    emitir();
    const QString id = nacional->ultimoIdDps();
    auto& r = nfse->WebService().ConsultaNFSeporRps();
    nfse->ConsultarDPSPorChave(id);
    EXPECT_EQ(r.Erros().Count(), 0) << erros(r);
    EXPECT_EQ(r.idNota, nacional->ultimaChave());
    EXPECT_EQ(ultima().method, "GET");
    EXPECT_EQ(QString::fromStdString(ultima().path), QStringLiteral("/SefinNacional/dps/") + id);
    EXPECT_FALSE(ultima().clientSubject.empty());

    const size_t antes = sim->requisicoes().size();
    // An empty identifier, one with path segments and a good one followed by a query string are
    // all refused with X126. The last shows that a valid beginning is not enough; the whole text
    // is checked.
    for (const QString& mau : {QString(), QStringLiteral("DPS123/../../nfse"), id + QStringLiteral("?x=1")}) {
        nfse->ConsultarDPSPorChave(mau);
        ASSERT_EQ(r.Erros().Count(), 1);
        EXPECT_EQ(r.Erros()[0]->Codigo, QStringLiteral("X126"));
    }
    // r still holds the error of the last round, so the description must quote the refused text,
    // ?x=1 included.
    EXPECT_EQ(r.Erros()[0]->Descricao.contains(QStringLiteral("?x=1")), true);
    EXPECT_EQ(sim->requisicoes().size(), antes);

    // An identifier the API does not know: its not-found error, read.
    nfse->ConsultarDPSPorChave(QStringLiteral("DPS") + QString(42, QLatin1Char('9')));
    ASSERT_EQ(r.Erros().Count(), 1);
    // DPS followed by 42 digits passes the local check. E2220 in place of X126 shows that the
    // question was really sent and that the API's answer was read.
    EXPECT_EQ(r.Erros()[0]->Codigo, QStringLiteral("E2220"));
}

// The same route can bring a note as JSON or as a PDF. The first has to end in the list of notes,
// the second in a file.
TEST_F(ProvedorNacionalTeste, QueryByKeyReadsTheNoteOrKeepsThePdf) {
    const QString chave = emitir();
    // The issue left its note in the list. Clearing it makes the query start without a match,
    // which is the case where the NFS-e has to be added.
    nfse->NotasFiscais().Clear();
    auto& r = nfse->WebService().ConsultaNFSe();
    nfse->ConsultarNFSePorChave(chave);
    EXPECT_EQ(r.Erros().Count(), 0) << erros(r);
    EXPECT_EQ(r.NumeroNota, QStringLiteral("1001"));
    EXPECT_EQ(QString::fromStdString(ultima().path), QStringLiteral("/SefinNacional/nfse/") + chave);
    // Without a note of its own, the NFS-e joins the list.
    ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
    EXPECT_TRUE(nfse->NotasFiscais()[0]->XmlNfse().contains(chave));

    // The PDF form: kept under the key, byte for byte.
    sim->responder(QStringLiteral("/SefinNacional/nfse/") + chave,
                   resposta(NFSeNacionalSimulado::pdf().toStdString(), 200, "application/pdf"));
    // The shortcut used above takes just the key. Asking for the PDF goes through the general
    // query, where the kind of query and the kind of return are both set.
    talvex::nfse::TInfConsultaNFSe pdf;
    pdf.tpConsulta = TtpConsulta::tcPorChave;
    pdf.tpRetorno = TtpRetorno::trPDF;
    pdf.ChaveNFSe = chave;
    nfse->ConsultarNFSeGenerico(pdf);
    EXPECT_EQ(r.Erros().Count(), 0) << erros(r);
    EXPECT_EQ(arquivos().value(chave + QStringLiteral("-nfse.pdf")), NFSeNacionalSimulado::pdf());

    const size_t antes = sim->requisicoes().size();
    // Both malformed keys keep the full 50 characters: ../ plus 47 digits, and 25 digits, a slash
    // and the last 24. A check of the length alone would accept them, so the characters have to be
    // checked too.
    for (const QString& mau : {QString(), QStringLiteral("../") + chave.left(47),
                               chave.left(25) + QLatin1Char('/') + chave.mid(26)}) {
        nfse->ConsultarNFSePorChave(mau);
        ASSERT_EQ(r.Erros().Count(), 1);
        EXPECT_EQ(r.Erros()[0]->Codigo, QStringLiteral("X118"));
    }
    EXPECT_EQ(sim->requisicoes().size(), antes);

    nfse->ConsultarNFSePorChave(QString(50, QLatin1Char('1')));
    ASSERT_GE(r.Erros().Count(), 1);
    // Fifty digits are a well-formed key, so this one is sent. The code is the API's own for a key
    // it does not know, not the local X118.
    EXPECT_EQ(r.Erros()[0]->Codigo, QStringLiteral("E2221")) << erros(r);
}

// The note the API carries, as issued, with every element under a prefix, read the same by the issue and
// by the query by key; in another family's namespace, without its number or without its key it
// is refused and nothing is kept.
TEST_F(ProvedorNacionalTeste, EveryFormOfTheCarriedNoteReadsTheSame) {
    const QString chave = emitir();
    // Starts from the XML the component really stored. The declaration is removed because the
    // document is rewritten into other forms below, and a declaration is valid only at the very
    // start of a document.
    const QString documento = nfse->NotasFiscais()[0]->XmlNfse().remove(
        QRegularExpression(QStringLiteral("^<\\?xml[^>]*\\?>\\s*")));
    // The form without a number is made by removing exactly this text. If it were absent, the
    // removal would change nothing and that form would test an intact note.
    ASSERT_TRUE(documento.contains(QStringLiteral("<nNFSe>1001</nNFSe>"))) << documento.toStdString();
    // Packs a form the way the API carries it. comChave decides whether the answer names the key
    // itself, which the last form needs to leave out.
    const auto json = [&](const QString& xml, bool comChave) {
        QJsonObject o{{QStringLiteral("tipoAmbiente"), 2},
                      {QStringLiteral("dataHoraProcessamento"), QStringLiteral("2026-03-05T10:21:00-03:00")},
                      {QStringLiteral("nfseXmlGZipB64"), NFSeNacionalSimulado::compactar(xml.toUtf8())}};
        if (comChave)
            o.insert(QStringLiteral("chaveAcesso"), chave);
        return o;
    };
    // valeIgual tells whether the form must be read like the original. Where it is false, the form
    // must be refused and leave nothing behind.
    struct Forma {
        std::string nome;
        QJsonObject corpo;
        bool valeIgual;
    };
    std::vector<Forma> formas;
    // Three of the shared forms are picked by name. QByteArray makes the comparison go by content
    // and not by pointer. A form renamed in the shared list would drop out here without failing,
    // so the names have to be kept in step.
    for (const FormaResposta& f :
         formasDaResposta(documento, QStringLiteral("http://www.sped.fazenda.gov.br/nfse")))
        // The note travels compressed in its JSON member: no result element to hold it as CDATA or text.
        if (QByteArray(f.nome) == "inline" || QByteArray(f.nome) == "every element prefixed" ||
            QByteArray(f.nome) == "in another family's namespace")
            formas.push_back({f.nome, json(f.corpo, true), f.valeIgual});
    // QString::remove changes the string it is called on, so each form is cut from a copy and
    // documento stays whole for the next one.
    formas.push_back({"the note's number dropped",
                      json(QString(documento).remove(QStringLiteral("<nNFSe>1001</nNFSe>")), true), false});
    // The key kept in neither place: the answer's member nor the note's identifier.
    formas.push_back(
        {"the key dropped",
         json(QString(documento).remove(QStringLiteral(" Id=\"NFS") + chave + QLatin1Char('"')), false),
         false});

    // Every form goes through both routes. They differ in path, in the status of a good answer
    // (201 for the issue, 200 for the query) and in whether a note is loaded beforehand.
    for (const bool consulta : {false, true}) {
        const QString rota =
            QStringLiteral("/SefinNacional/nfse") + (consulta ? QLatin1Char('/') + chave : QString());
        for (const Forma& f : formas) {
            SCOPED_TRACE((consulta ? "query by key: " : "issue: ") + f.nome);
            sim->esquecerRespostas(rota);
            // A copy, because the issue adds idDps to it. The stored form has to reach the second
            // pass, the query, without that member.
            QJsonObject corpo = f.corpo;
            if (!consulta)
                corpo.insert(QStringLiteral("idDps"), nacional->ultimoIdDps());
            sim->responder(rota, resposta(objeto(corpo), consulta ? 200 : 201));
            nfse->NotasFiscais().Clear();
            // The two routes fill different response types. The pointer to their common base lets
            // one set of checks serve both.
            TNFSeWebserviceResponse* r = nullptr;
            if (consulta) {
                nfse->ConsultarNFSePorChave(chave);
                r = &nfse->WebService().ConsultaNFSe();
            } else {
                carregar("dps_v1.00.xml");
                nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meAutomatico, false);
                r = &nfse->WebService().Emite();
            }
            EXPECT_EQ(nfse->Status(), TStatusRUVeNFSe::stNFSeIdle);
            if (!f.valeIgual) {
                EXPECT_FALSE(r->Sucesso);
                EXPECT_GE(r->Erros().Count(), 1);
                EXPECT_TRUE(r->NumeroNota.isEmpty()) << r->NumeroNota.toStdString();
                // The two routes leave different remains when a form is refused: the issue still
                // has the user's note, without an NFS-e, while the query has no note at all.
                EXPECT_TRUE(nfse->NotasFiscais().Count() == 0 ||
                            nfse->NotasFiscais()[0]->XmlNfse().isEmpty());
                continue;
            }
            EXPECT_TRUE(r->Sucesso) << erros(*r);
            EXPECT_EQ(r->Erros().Count(), 0) << erros(*r);
            EXPECT_EQ(r->NumeroNota, QStringLiteral("1001")) << erros(*r);
            // The issue fills the note that was loaded and the query adds one to an empty list, so
            // both must end with exactly one.
            ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
            EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().Numero, QStringLiteral("1001"));
            EXPECT_FALSE(nfse->NotasFiscais()[0]->XmlNfse().isEmpty());
        }
        sim->esquecerRespostas(rota);
    }
}

// The message groups of an answer, each shape once.
TEST(LerMensagensJsonNacional, GroupsShapesAndNames) {
    // Each expected error lists code, description and complement, the last of which is read into
    // Correcao. For alerts only the number is checked.
    struct Caso {
        const char* json;
        std::vector<std::array<const char*, 3>> erros;
        int alertas;
    };
    // A group may be a list or a single object, and its name may be Erros, erros or erro. When
    // both spellings of a member are present the capitalised one wins, so A is kept and x ignored.
    // An entry with an empty code is dropped and the next one still read. A numeric code becomes
    // text, 1234. A group that is plain text gives no message. With both Erros and erros present,
    // both are read, in that order.
    const std::vector<Caso> casos = {
        {R"({"erros":[{"codigo":"C","descricao":"D","complemento":"K"}]})", {{"C", "D", "K"}}, 0},
        {R"({"Erros":[{"Codigo":"A","Descricao":"B","Complemento":"C","codigo":"x","descricao":"y"}]})",
         {{"A", "B", "C"}},
         0},
        {R"({"erros":[{"codigo":"","descricao":"sem código"},{"codigo":"E2","descricao":"d2"}]})",
         {{"E2", "d2", ""}},
         0},
        {R"({"erro":{"codigo":"E3","descricao":"um objeto"}})", {{"E3", "um objeto", ""}}, 0},
        {R"({"erros":[],"Alertas":[{"Codigo":"A1"}],"alertas":{"codigo":"A2"}})", {}, 2},
        {R"({"Erros":{"Codigo":1234,"Descricao":"número"},"erros":[{"codigo":"E5"}]})",
         {{"1234", "número", ""}, {"E5", "", ""}},
         0},
        {R"({"erros":"texto solto","mensagem":"nada"})", {}, 0},
    };
    TRUVeNFSeX c;
    auto p = TRUVeNFSeXProvider::Criar<TRUVeNFSeProviderPadraoNacional>(c);
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.json);
        // The response is new for each case, so messages of one case cannot be counted in the
        // next.
        talvex::nfse::TNFSeConsultarParamResponse r;
        // The group is named with a capital while most of the cases write it in lower case, so the
        // reader has to try the other spellings itself. Alerts are collected by the same call.
        p->LerMensagensJson(QJsonDocument::fromJson(k.json).object(), r, QStringLiteral("Erros"));
        ASSERT_EQ(r.Erros().Count(), int(k.erros.size()));
        for (size_t i = 0; i < k.erros.size(); ++i) {
            EXPECT_EQ(r.Erros()[int(i)]->Codigo, QString::fromUtf8(k.erros[i][0]));
            EXPECT_EQ(r.Erros()[int(i)]->Descricao, QString::fromUtf8(k.erros[i][1]));
            EXPECT_EQ(r.Erros()[int(i)]->Correcao, QString::fromUtf8(k.erros[i][2]));
        }
        EXPECT_EQ(r.Alertas().Count(), k.alertas);
    }
}

// Checks the table in both directions: value to code and description, and code back to value.
TEST(RegimeEspecialNacional, CodesDescriptionsAndTheWayBack) {
    using R = TnfseRegimeEspecialTributacao;
    struct Caso {
        R valor;
        const char *codigo, *descricao;
    };
    // The codes do not follow one another to the end: after 6 comes 9. The last two values have no
    // code in this provider, and both texts must then be empty.
    const Caso casos[] = {
        {R::retNenhum, "0", "0 - Nenhum"},
        {R::retCooperativa, "1", "1 - Cooperativa"},
        {R::retEstimativa, "2", "2 - Estimativa"},
        {R::retMicroempresaMunicipal, "3", "3 - Microempresa Municipal"},
        {R::retNotarioRegistrador, "4", "4 - Notário ou Registrador"},
        {R::retISSQNAutonomos, "5", "5 - Profissional Autônomo"},
        {R::retSociedadeProfissionais, "6", "6 - Sociedade de Profissionais"},
        {R::retOutros, "9", "9 - Outros"},
        {R::retLucroReal, "", ""},
        {R::retSimplesNacional, "", ""},
    };
    TRUVeNFSeX c;
    auto p = TRUVeNFSeXProvider::Criar<TRUVeNFSeProviderPadraoNacional>(c);
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.codigo);
        EXPECT_EQ(p->RegimeEspecialTributacaoToStr(k.valor), QString::fromUtf8(k.codigo));
        EXPECT_EQ(p->RegimeEspecialTributacaoDescricao(k.valor), QString::fromUtf8(k.descricao));
        // Values without a code are left out of the way back, because an empty text cannot lead to
        // them; the loop below expects it to be refused.
        if (*k.codigo) {
            // ok starts with the opposite of what is expected, here and in the loop below, so the
            // result has to be set by the call.
            bool ok = false;
            EXPECT_EQ(p->StrToRegimeEspecialTributacao(ok, QString::fromUtf8(k.codigo)), k.valor);
            EXPECT_TRUE(ok);
        }
    }
    // 01 and a 1 with a leading space show that the match is exact, without padding or trimming. A
    // refused text also returns retNenhum, the value of the valid code 0, so ok is the one thing
    // that tells them apart.
    for (const char* mau : {"7", "", "01", " 1", "x"}) {
        bool ok = true;
        EXPECT_EQ(p->StrToRegimeEspecialTributacao(ok, QString::fromUtf8(mau)), R::retNenhum);
        EXPECT_FALSE(ok) << mau;
    }
}
