// EL's own API in its simulated city: the national operations with the issuer's token in every address,
// percent-encoded and never shown; the event request inside its signed "evento" document.

#include "provedor_municipal_fixture.h"

#include "fiscal/dfe/compactacao.h"
#include "fiscal/dfe/distdfe.h"
#include "fiscal/nfse/nfse_requisicoes.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_el204.h"

#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUrl>

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using talvex::nfse::providers::TRUVeNFSeProviderELAPIPropria;
using namespace RUVeNFSeXConversao;

namespace {

// Used in two ways below: as the namespace argument of xmlsec, and joined to ":infEvento" to name
// the element whose signature is checked.
const QString kNsEL = QStringLiteral("http://www.sped.fazenda.gov.br/nfse");
const QString kChaveEL = QStringLiteral("35503082123456780001950000000000000000000000000017");
// A token whose address form differs from the plain one.
const QString kTokenEL = QStringLiteral("tk/9 X&y=Z");

// Each test follows one path: responder sets the city's answer, enviar runs one event through the
// component, and pedidoEnviado unpacks what was posted. The fixture is rebuilt for each test, so
// the settings and the folder do not carry over.
class ELApi : public CidadeDoProvedor {
protected:
    // The base SetUp comes first because nfse is used straight after it. The token and the saving
    // folder are set before montar puts the provider in place.
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        nfse->Configuracoes().Geral().RetirarAcentos = false;
        nfse->Configuracoes().Geral().Emitente.WSChaveAcesso = kTokenEL;
        nfse->Configuracoes().Arquivos().SetPathSalvar(pasta.path());
        montar<TRUVeNFSeProviderELAPIPropria>(QStringLiteral("TRUVeNFSeProviderELAPIPropria"),
                                              QStringLiteral("nfse/nacional/v1.01"));
    }
    void responder(const QString& caminho, const std::string& corpo, int status = 200,
                   const char* tipo = "application/json") {
        NFSeResposta r;
        r.status = status;
        r.contentType = tipo;
        r.body = corpo;
        // Earlier answers for the address are dropped before the new one is registered. The loops
        // below reuse a single path, and each case must get its own body.
        sim->esquecerRespostas(kBase + caminho);
        sim->responder(kBase + caminho, r);
    }
    // The event request of the last post, inflated.
    QString pedidoEnviado() const {
        // Undoes the packing of the request from the outside in: the JSON member, then base64,
        // then the compressed XML. A body that is not JSON yields an empty object here, so the
        // checks on the XML fail instead of the parsing.
        const QJsonObject j = QJsonDocument::fromJson(QByteArray::fromStdString(ultima().body)).object();
        return QString::fromUtf8(DFeDescompactar(
            QByteArray::fromBase64(
                j.value(QStringLiteral("pedidoRegistroEventoXmlGZipB64")).toString().toLatin1()),
            1 << 22));
    }
    // Fills every field whatever the event type, including the motive and the substitute key. The
    // tests can then tell what the writer leaves out for a type from what was simply not given.
    // The result is a reference to the component's own response, not a copy, so read it before
    // sending again.
    TNFSeEnviarEventoResponse& enviar(TtpEvento tipo, int sequencia) {
        TInfEvento e;
        e.pedRegEvento.tpAmb = 2;
        e.pedRegEvento.verAplic = QStringLiteral("Talvex 1.0");
        e.pedRegEvento.dhEvento = QDateTime(QDate(2026, 3, 6), QTime(8, 30, 0));
        e.pedRegEvento.chNFSe = kChaveEL;
        e.pedRegEvento.tpEvento = tipo;
        e.pedRegEvento.nPedRegEvento = sequencia;
        e.pedRegEvento.cMotivo = 1;
        e.pedRegEvento.xMotivo = QString::fromUtf8("Emissão errada");
        e.pedRegEvento.chSubstituta = kChaveEL;
        nfse->EnviarEvento(e);
        return nfse->WebService().EnviarEvento();
    }
    // QTemporaryDir deletes the folder when the fixture is destroyed, so files saved by one test
    // are not seen by another.
    QTemporaryDir pasta;
    // Every text the run left on disk.
    QString arquivosGravados() const {
        // The contents are joined into one string, so a single search covers every file that could
        // be opened, in subfolders too.
        QString todos;
        QDirIterator it(pasta.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly))
                todos += QString::fromUtf8(f.readAll());
        }
        return todos;
    }
};

// An empty "Erros" list is what makes this answer an acceptance. Its processing time is expected
// in the response's Data, and kComErro has the same time, so one check serves both.
const std::string kSemErros = R"({"dataHoraProcessamento":"2026-03-06T08:31:00-03:00","Erros":[]})";
const std::string kComErro =
    R"({"dataHoraProcessamento":"2026-03-06T08:31:00-03:00","Erros":[{"Codigo":"E0840","Descricao":"Evento já registrado","Complemento":""}]})";

} // namespace

// The request's number as given (1 when unset) closes both Ids and the signature names the Id written; the
// motive of a rejection inside infRej; only an accepted cancellation or substitution cancels the note.
TEST_F(ELApi, EventsSignedAndTheirAnswersRead) {
    // The field sufixo is what follows the key in both Ids: six digits for the event type and
    // three for the request number. For example, 101101 and 003 give "101101003" for the third
    // cancellation request.
    struct Caso {
        const char* nome;
        TtpEvento tipo;
        int sequencia;
        std::string resposta;
        const char* sufixo;
        bool cancelada;
        QStringList erros;
    };
    for (const Caso& k : std::vector<Caso>{
             {"cancellation, number unset", TtpEvento::teCancelamento, 0, kSemErros, "101101001", true, {}},
             {"cancellation, third request", TtpEvento::teCancelamento, 3, kSemErros, "101101003", true, {}},
             {"substitution", TtpEvento::teCancelamentoSubstituicao, 1, kSemErros, "105102001", true, {}},
             {"taker rejection", TtpEvento::teRejeicaoTomador, 1, kSemErros, "203206001", false, {}},
             {"taker confirmation", TtpEvento::teConfirmacaoTomador, 2, kSemErros, "203202002", false, {}},
             {"refused cancellation",
              TtpEvento::teCancelamento,
              1,
              kComErro,
              "101101001",
              false,
              {QStringLiteral("E0840")}},
         }) {
        SCOPED_TRACE(k.nome);
        // The address is the same in all cases, so the answer is replaced on each turn before the
        // event is sent.
        responder(QStringLiteral("/nfse/") + kChaveEL + QStringLiteral("/eventos"), k.resposta);
        TNFSeEnviarEventoResponse& r = enviar(k.tipo, k.sequencia);
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        EXPECT_EQ(ultima().method, "POST");
        const QString x = pedidoEnviado();
        const QString id = kChaveEL + QLatin1String(k.sufixo);
        EXPECT_TRUE(x.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><evento ")))
            << x.toStdString();
        EXPECT_TRUE(x.contains(QStringLiteral("<infEvento Id=\"EVT") + id + QLatin1Char('"')))
            << x.toStdString();
        EXPECT_TRUE(x.contains(QStringLiteral("<infPedReg Id=\"PRE") + id + QLatin1Char('"')))
            << x.toStdString();
        // The last three digits of the suffix are the request number: "203202002" must give 002 in
        // nPedRegEvento. A sequence of 0 must come out as 001.
        EXPECT_TRUE(x.contains(QStringLiteral("<nPedRegEvento>") + QString::fromLatin1(k.sufixo).right(3) +
                               QStringLiteral("</nPedRegEvento>")))
            << x.toStdString();
        // The reference must carry the Id with the EVT prefix, that of infEvento, and not the PRE
        // one of the inner infPedReg.
        EXPECT_TRUE(x.contains(QStringLiteral("URI=\"#EVT") + id + QLatin1Char('"'))) << x.toStdString();
        EXPECT_EQ(xmlsec(x, kNsEL, {kNsEL + QStringLiteral(":infEvento")}), QString()) << x.toStdString();
        // The comparison works both ways: the block must be present for the taker's rejection and
        // absent for the other types, although enviar gives a motive to all of them.
        EXPECT_EQ(x.contains(QStringLiteral("<infRej><cMotivo>1</cMotivo>")),
                  k.tipo == TtpEvento::teRejeicaoTomador)
            << x.toStdString();
        // "Motivo>" ends the tags of both cMotivo and xMotivo, so this one search rules out both.
        if (k.tipo == TtpEvento::teConfirmacaoTomador)
            EXPECT_FALSE(x.contains(QStringLiteral("Motivo>"))) << x.toStdString();
        EXPECT_EQ(r.SucessoCanc, k.cancelada);
        EXPECT_EQ(r.DescSituacao, k.cancelada ? QStringLiteral("Nota Cancelada") : QString());
        EXPECT_EQ(r.tpEvento, k.tipo);
        EXPECT_EQ(r.Data, QDateTime::fromString(QStringLiteral("2026-03-06T08:31:00-03:00"), Qt::ISODate));
    }
}

// Every address carries the token percent-encoded; neither it nor its plain form shows in an error, in what
// the response keeps or in the files saved. Hand-made bad answers are errors, never a cancelled note.
TEST_F(ELApi, TokenInTheAddressNeverShown) {
    // toPercentEncoding escapes the slash, the space, the ampersand and the equals sign: "tk/9
    // X&y=Z" becomes "tk%2F9%20X%26y%3DZ". A search for one form would miss the other, hence both
    // are looked for below.
    const QString enc = QString::fromLatin1(QUrl::toPercentEncoding(kTokenEL));
    // Saving is switched on so that the search through the folder also covers what the component
    // writes to disk.
    nfse->Configuracoes().WebServices().Salvar = true;
    struct Caso {
        const char* nome;
        int status;
        const char* tipo;
        std::string corpo;
        QString erro;
    };
    // The failures differ in kind: an error status with a page instead of JSON, a success status
    // with JSON cut in the middle of a string, and a success status with no body. The last has its
    // own code, X201.
    for (const Caso& k : std::vector<Caso>{
             {"html page", 502, "text/html", "<html><body>Bad Gateway</body></html>",
              QStringLiteral("E9999")},
             {"truncated json", 200, "application/json", R"({"dataHoraProcessamento":"2026-03)",
              QStringLiteral("E9999")},
             {"empty body", 200, "application/json", "", QStringLiteral("X201")},
         }) {
        SCOPED_TRACE(k.nome);
        responder(QStringLiteral("/nfse/") + kChaveEL + QStringLiteral("/eventos"), k.corpo, k.status,
                  k.tipo);
        TNFSeEnviarEventoResponse& r = enviar(TtpEvento::teCancelamento, 1);
        const auto q = ultima();
        // Compared whole, not by a partial search, so a token in the wrong place, sent twice or
        // left unescaped fails here.
        EXPECT_EQ(q.alvo,
                  (kBase + QStringLiteral("/nfse/") + kChaveEL + QStringLiteral("/eventos?token=") + enc)
                      .toStdString());
        ASSERT_FALSE(r.Erros().Count() == 0);
        EXPECT_TRUE(codigos(r.Erros()).contains(k.erro)) << textos(r.Erros());
        EXPECT_FALSE(r.SucessoCanc);
        // Gathers the error texts, the stored request and answer, both envelopes and the saved
        // files. The folder is not emptied between cases, so later turns search the files of
        // earlier ones as well.
        const QString visto = QString::fromStdString(textos(r.Erros())) + r.ArquivoEnvio + r.ArquivoRetorno +
                              r.EnvelopeEnvio + r.EnvelopeRetorno + arquivosGravados();
        for (const QString& s : {kTokenEL, enc})
            EXPECT_FALSE(visto.contains(s)) << s.toStdString();
    }

    // A GET takes the token after its own path too; a key that is not one is refused before sending.
    responder(QStringLiteral("/nfse/") + kChaveEL,
              R"({"erros":[{"codigo":"E404","descricao":"Não achada"}]})");
    nfse->ConsultarNFSePorChave(kChaveEL);
    EXPECT_EQ(ultima().alvo,
              (kBase + QStringLiteral("/nfse/") + kChaveEL + QStringLiteral("?token=") + enc).toStdString());
    // This answer spells its members "erros" and "codigo", while the event answers use "Erros" and
    // "Codigo". The code must be read from both spellings.
    EXPECT_TRUE(codigos(nfse->WebService().ConsultaNFSe().Erros()).contains(QStringLiteral("E404")));
    // The count is taken before the call because a refusal must be seen in what reached the city,
    // not only in the error list.
    const size_t antes = sim->requisicoes().size();
    // Forty characters of the real key followed by slashes and dots. Placed in the path as it is,
    // this text would change which address is requested.
    nfse->ConsultarNFSePorChave(kChaveEL.left(40) + QStringLiteral("/../x/abc"));
    EXPECT_FALSE(nfse->WebService().ConsultaNFSe().Erros().Count() == 0);
    EXPECT_EQ(sim->requisicoes().size(), antes);
}
