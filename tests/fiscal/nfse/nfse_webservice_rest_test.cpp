// The client table's rows beyond SOAP: each row's own method, path, type and body (a GET with neither body
// nor type, a plain-XML POST on its own path, an ordered JSON object in UTF-8), values from outside kept to
// one path segment, and the answers of a REST city handed over at any status, read strictly as JSON and
// repaired only when they do not parse.

#include "transporte_nfse_fixture.h"

#include "components/ruve_json.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "qstring_print.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace talvex::nfse;
using namespace talvex::nfse::teste;

namespace {

const TTabelaCliente kClienteRest{
    .mensagem = {nullptr, TEmbutir::emCru},
    .operacoes =
        {
            {.metodo = TMetodo::tmConsultarLote,
             .elemento = nullptr,
             .http = "GET",
             .caminho = "/lotes/{WSUser}/{CNPJ}"},
            {.metodo = TMetodo::tmRecepcionar,
             .elemento = nullptr,
             .http = "POST",
             .caminho = "/recepcionar",
             .tipo = "application/xml"},
            {.metodo = TMetodo::tmGerar,
             .elemento = nullptr,
             .http = "POST",
             .tipo = "application/json",
             .json = {{"xml", TValorJson::vjMensagem},
                      {"usuario", TValorJson::vjUsuario},
                      {"senha", TValorJson::vjSenha}}},
        },
};

// A REST client whose repair of an unreadable JSON answer closes it, and counts.
class ClienteRest : public TRUVeNFSeXWebserviceRest {
public:
    ClienteRest(TRUVeDFe* o, TMetodo m, const QString& url) : TRUVeNFSeXWebserviceRest(o, m, url) {}
    int reparos = 0;

protected:
    const TTabelaCliente* Tabela() const override { return &kClienteRest; }
    QString RepararJson(const QString& t) override {
        ++reparos;
        return t + QLatin1Char('}');
    }
};

NFSeResposta resposta(int status, const std::string& tipo, const std::string& corpo) {
    NFSeResposta r;
    r.status = status;
    r.contentType = tipo;
    r.body = corpo;
    return r;
}

} // namespace

// A GET goes without body and type, a POST after it with its own, and a GET after that without the POST's:
// no request depends on the one before it, also on one client; outside values stay one segment each.
TEST_F(TransporteNFSe, EachRestRowSetsItsOwnRequest) {
    auto& e = nfse->Configuracoes().Geral().Emitente;
    e.WSUser = QStringLiteral("a/b?x=1#f");
    e.CNPJ = QStringLiteral("12.345.678/0001-95");
    for (const char* p : {"/ws/rest", "/ws/rest/recepcionar"})
        sim->responder(QString::fromLatin1(p), xml("<ok/>"));
    sim->rota("GET", "/ws/rest/lotes/.*", {}, [](talvex::test::NFSeRequisicao&) { return xml("<ok/>"); });
    ClienteRest c(nfse.get(), TMetodo::tmConsultarLote, sim->url("/ws/rest"));
    c.GerarNFSe(QString(), QStringLiteral("<m/>"));
    c.ConsultarLote(QString(), QStringLiteral("<ignorada/>"));
    c.Recepcionar(QString(), QStringLiteral("<Lote/>"));
    c.ConsultarLote(QString(), QStringLiteral("<ignorada/>"));
    const auto reqs = sim->requisicoes();
    ASSERT_EQ(reqs.size(), 4u);
    for (size_t i : {size_t(1), size_t(3)}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(reqs[i].method, "GET");
        EXPECT_EQ(reqs[i].alvo, "/ws/rest/lotes/a%2Fb%3Fx%3D1%23f/12345678000195");
        EXPECT_EQ(reqs[i].query, "");
        EXPECT_EQ(reqs[i].body, "");
        EXPECT_EQ(reqs[i].contentType, "");
    }
    EXPECT_EQ(reqs[0].method, "POST");
    EXPECT_EQ(reqs[0].alvo, "/ws/rest");
    EXPECT_EQ(reqs[0].contentType, "application/json; charset=utf-8");
    EXPECT_EQ(reqs[2].method, "POST");
    EXPECT_EQ(reqs[2].alvo, "/ws/rest/recepcionar");
    EXPECT_EQ(reqs[2].contentType, "application/xml");
    EXPECT_EQ(reqs[2].body, "<Lote/>");
    EXPECT_FALSE(reqs[2].temSoapAction);
}

// A JSON row's body: the ordered JSON writer's object, members in the row's order, every text kept as it
// is (quotes, backslashes, tabs, line breaks, "ç" and "€"), sent as UTF-8; the password masked in what is
// kept, also in its JSON-escaped form; a blank login refused before anything goes out.
TEST_F(TransporteNFSe, AJsonRowWritesItsObjectInUtf8) {
    auto& e = nfse->Configuracoes().Geral().Emitente;
    e.WSSenha = QStringLiteral("p\"a\\s/s") + QString::fromLatin1(kSenha);
    sim->responder(QStringLiteral("/ws/json"), xml("<ok/>"));
    ClienteRest c(nfse.get(), TMetodo::tmGerar, sim->url("/ws/json"));
    const QString msg = QString::fromUtf8("<a x=\"1\">ç € \\ \t\r\nfim</a>");
    c.GerarNFSe(QString(), msg);
    const auto q = sim->requisicoes().back();
    EXPECT_EQ(q.contentType, "application/json; charset=utf-8");
    const QByteArray corpo = QByteArray::fromStdString(q.body);
    EXPECT_TRUE(corpo.contains("\xc3\xa7 \xe2\x82\xac")) << q.body; // UTF-8 bytes, not Windows-1252
    const QJsonObject o = QJsonDocument::fromJson(corpo).object();
    EXPECT_EQ(o.value("xml").toString(), msg);
    EXPECT_EQ(o.value("usuario").toString(), "usuario");
    EXPECT_EQ(o.value("senha").toString(), e.WSSenha);
    EXPECT_TRUE(corpo.startsWith("{\"xml\":")) << q.body;
    EXPECT_LT(corpo.indexOf("\"usuario\""), corpo.indexOf("\"senha\""));
    EXPECT_FALSE(c.EnvioMascarado().contains(QString::fromLatin1(kSenha)));
    // The body is kept as the JSON it is, the password masked there too.
    bool json = false;
    const auto salvos = arquivos();
    for (auto it = salvos.cbegin(); it != salvos.cend(); ++it) {
        json = json || it.key().endsWith(QLatin1String("-soap.json"));
        EXPECT_FALSE(it.value().contains(kSenha)) << it.key().toStdString();
    }
    EXPECT_TRUE(json) << salvos.keys().join(QLatin1Char(' ')).toStdString();

    e.WSUser = QStringLiteral("   ");
    const size_t antes = sim->requisicoes().size();
    const QString erro = erroDe([&] { c.GerarNFSe(QString(), msg); });
    EXPECT_TRUE(erro.contains(QStringLiteral("Configuracoes.Geral.Emitente.WSUser"))) << erro.toStdString();
    EXPECT_EQ(sim->requisicoes().size(), antes);
}

// A REST city's answers: a JSON refusal at 400 reaches the reading as it came; a bare text at 401 is the
// failure with its status and words; a valid JSON holding "}" is not repaired, a cut one is, and one the
// repair cannot mend is said to be unreadable.
TEST_F(TransporteNFSe, RestAnswersAtAnyStatusAndStrictJson) {
    struct Caso {
        const char* nome;
        NFSeResposta resposta;
        QString retorno; // empty: an error is expected, containing `erro`
        QString erro;
        int reparos;
    };
    const std::vector<Caso> casos = {
        {"a JSON refusal at 400",
         resposta(400, "application/json", R"({"codigo":"E12","mensagem":"Usuário inválido"})"),
         QString::fromUtf8(R"({"codigo":"E12","mensagem":"Usuário inválido"})"),
         {},
         0},
        {"a text at 401",
         resposta(401, "text/plain; charset=utf-8", "Token expirado"),
         {},
         QStringLiteral("status HTTP 401: Token expirado"),
         0},
        {"a valid answer holding a brace",
         resposta(200, "application/json", R"({"a":"x}y"})"),
         QStringLiteral(R"({"a":"x}y"})"),
         {},
         0},
        {"a cut answer the repair mends",
         resposta(200, "application/json", R"({"a":"x")"),
         QStringLiteral(R"({"a":"x"})"),
         {},
         1},
        {"a cut answer the repair cannot mend",
         resposta(200, "application/json", R"({"a":[1,)"),
         {},
         QStringLiteral("não pôde ser lida como JSON"),
         1},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        sim->esquecerRespostas(QStringLiteral("/ws/r"));
        sim->responder(QStringLiteral("/ws/r"), k.resposta);
        ClienteRest c(nfse.get(), TMetodo::tmGerar, sim->url("/ws/r"));
        if (k.retorno.isEmpty()) {
            const QString erro = erroDe([&] { c.GerarNFSe(QString(), QStringLiteral("<m/>")); });
            EXPECT_TRUE(erro.contains(k.erro)) << erro.toStdString();
        } else {
            EXPECT_EQ(c.GerarNFSe(QString(), QStringLiteral("<m/>")), k.retorno);
            EXPECT_EQ(c.StatusHttp(), k.resposta.status);
        }
        EXPECT_EQ(c.reparos, k.reparos);
    }
}

TEST(SegmentoCaminho, AValueStaysOneSegment) {
    EXPECT_EQ(SegmentoCaminho(QStringLiteral("../a b/c?d=1&e#f")), "..%2Fa%20b%2Fc%3Fd%3D1%26e%23f");
    EXPECT_EQ(SegmentoCaminho(QString::fromUtf8("ç")), "%C3%A7");
    EXPECT_EQ(CaminhoDaLinha("/{WSUser}/api/Rps/Xml/{CNPJ}", QString(), QStringLiteral("12.345.678/0001-95")),
              "//api/Rps/Xml/12345678000195");
}
