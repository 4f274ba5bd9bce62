// Pronim's own API in its simulated city: each signed national DPS and event request gzip and Base64 in the
// JSON list posted to "/EnviarSincrono"; the queries by key, DPS and events as GETs of their own paths, the
// documents of their answers read the same way.

#include "provedor_municipal_fixture.h"
#include "qstring_ostream.h"

#include "fiscal/dfe/compactacao.h"
#include "fiscal/dfe/distdfe.h"
#include "fiscal/nfse/nfse_requisicoes.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_pronim.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using talvex::nfse::providers::TRUVeNFSeProviderPronimAPIPropria;
using namespace RUVeNFSeXConversao;

namespace {

const QString kNsPronim = QStringLiteral("http://www.sped.fazenda.gov.br/nfse");
const QString kChavePronim = QStringLiteral("35503082123456780001950000000000000000000000000017");

std::string gzipPronim(const QString& xml) {
    return DFeCompactarGzip(xml.toUtf8()).toBase64().toStdString();
}

QString inflarPronim(const QJsonValue& v) {
    return QString::fromUtf8(DFeDescompactar(QByteArray::fromBase64(v.toString().toLatin1()), 1 << 22));
}

QString arquivoPronim(const char* nome) {
    QFile f(talvex::test::fixturePath(QStringLiteral("nfse/nacional/") + QLatin1String(nome)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return QString::fromUtf8(f.readAll());
}

// The event document the API returns for a request of that code.
QString eventoPronim(const char* codigo) {
    return QStringLiteral("<evento xmlns=\"") + kNsPronim +
           QStringLiteral("\" versao=\"1.01\"><infEvento Id=\"EVT") + kChavePronim + QLatin1String(codigo) +
           QStringLiteral("001\"><verAplic>1</verAplic><ambGer>2</ambGer><nSeqEvento>1</nSeqEvento>"
                          "<dhProc>2026-03-06T08:31:00-03:00</dhProc><nDFSe>17</nDFSe><pedRegEvento "
                          "versao=\"1.01\"><infPedReg Id=\"PRE") +
           kChavePronim + QLatin1String(codigo) + QStringLiteral("\"><tpAmb>2</tpAmb><chNFSe>") +
           kChavePronim + QStringLiteral("</chNFSe></infPedReg></pedRegEvento></infEvento></evento>");
}

class PronimApi : public CidadeDoProvedor {
protected:
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        nfse->Configuracoes().Geral().RetirarAcentos = false;
        montar<TRUVeNFSeProviderPronimAPIPropria>(QStringLiteral("TRUVeNFSeProviderPronimAPIPropria"),
                                                  QStringLiteral("nfse/nacional/v1.01"));
    }
    void json(const QString& caminho, const std::string& corpo, int status = 200) {
        NFSeResposta r;
        r.status = status;
        r.contentType = "application/json";
        r.body = corpo;
        sim->esquecerRespostas(kBase + caminho);
        sim->responder(kBase + caminho, r);
    }
    // The documents of the last request's "loteXmlGZipB64", inflated.
    QStringList loteEnviado() const {
        const auto q = ultima();
        QStringList r;
        for (const QJsonValue& v : QJsonDocument::fromJson(QByteArray::fromStdString(q.body))
                                       .object()
                                       .value(QStringLiteral("loteXmlGZipB64"))
                                       .toArray())
            r << inflarPronim(v);
        return r;
    }
    TNFSeEmiteResponse& emitir(int notas, TmodoEnvio modo = TmodoEnvio::meAutomatico) {
        nfse->NotasFiscais().Clear();
        for (int i = 0; i < notas; ++i)
            EXPECT_TRUE(nfse->NotasFiscais().LoadFromString(
                arquivoPronim("dps_v1.01.xml")
                    .replace(QStringLiteral("<nDPS>23</nDPS>"),
                             QStringLiteral("<nDPS>%1</nDPS>").arg(23 + i))));
        return emitirLote(modo);
    }
};

} // namespace

// Two DPS are two elements of the list, each signed and behind a UTF-8 declaration; the
// answer's note is read and kept; 51 notes are refused before anything is sent.
TEST_F(PronimApi, EmissionAsOneCompressedDocumentEach) {
    const QString nfseCidade = arquivoPronim("nfse_v1.01.xml");
    json(
        QStringLiteral("/EnviarSincrono"),
        R"({"dataHoraProcessamento":"2026-03-06T08:30:00-03:00","lote":[{"id":"DPS1","chaveAcesso":"K23","xmlGZipB64":")" +
            gzipPronim(nfseCidade) + R"("},{"id":"DPS2","chaveAcesso":"K24","xmlGZipB64":""}]})");
    TNFSeEmiteResponse& r = emitir(2);
    EXPECT_EQ(codigos(r.Erros()), QStringList()) << textos(r.Erros());
    const auto q = ultima();
    EXPECT_EQ(q.method, "POST");
    EXPECT_EQ(q.path, (kBase + QStringLiteral("/EnviarSincrono")).toStdString());
    const QStringList dps = loteEnviado();
    ASSERT_EQ(dps.size(), 2) << q.body;
    for (const QString& d : dps) {
        EXPECT_TRUE(d.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"))) << d.left(80);
        EXPECT_FALSE(d.contains(QLatin1Char('\n')));
        EXPECT_EQ(xmlsec(d, kNsPronim, {kNsPronim + QStringLiteral(":infDPS")}), QString()) << d;
    }
    EXPECT_TRUE(dps[1].contains(QStringLiteral("<nDPS>24</nDPS>")));
    ASSERT_EQ(r.Resumos().Count(), 2);
    EXPECT_EQ(r.Resumos()[0]->Link, QStringLiteral("K23"));
    EXPECT_EQ(r.NumeroNota, QStringLiteral("23"));
    EXPECT_FALSE(r.CodigoVerificacao.isEmpty());
    EXPECT_TRUE(nfse->NotasFiscais()
                    .FindByRps(QStringLiteral("23"))
                    ->XmlNfse()
                    .contains(QStringLiteral("<nNFSe>23</nNFSe>")));

    const size_t antes = sim->requisicoes().size();
    EXPECT_EQ(codigos(emitir(TRUVeNFSeProviderPronimAPIPropria::kMaximoDps + 1).Erros()),
              QStringList{QStringLiteral("X003")});
    EXPECT_EQ(sim->requisicoes().size(), antes);
}

// The signed request goes compressed to "/EnviarSincrono" like a DPS; only a cancellation cancels the note;
// an empty document is "X211".
TEST_F(PronimApi, EventsSentAndRead) {
    struct Caso {
        const char* nome;
        TtpEvento tipo;
        const char* codigo;
        bool cancelada;
        QStringList erros;
    };
    for (const Caso& k : std::vector<Caso>{
             {"cancellation", TtpEvento::teCancelamento, "101101", true, {}},
             {"substitution", TtpEvento::teCancelamentoSubstituicao, "105102", false, {}},
             {"no document", TtpEvento::teCancelamento, nullptr, false, {QStringLiteral("X211")}},
         }) {
        SCOPED_TRACE(k.nome);
        const std::string doc = k.codigo ? gzipPronim(eventoPronim(k.codigo)) : gzipPronim(QString());
        json(QStringLiteral("/EnviarSincrono"),
             R"({"dataHoraProcessamento":"2026-03-06T08:31:00-03:00","lote":[{"id":"E1","chaveAcesso":")" +
                 kChavePronim.toStdString() + R"(","xmlGZipB64":")" + doc + R"("}]})");
        TInfEvento e;
        e.pedRegEvento.tpAmb = 2;
        e.pedRegEvento.verAplic = QStringLiteral("Talvex 1.0");
        e.pedRegEvento.dhEvento = QDateTime(QDate(2026, 3, 6), QTime(8, 30, 0));
        e.pedRegEvento.chNFSe = kChavePronim;
        e.pedRegEvento.tpEvento = k.tipo;
        e.pedRegEvento.cMotivo = 1;
        e.pedRegEvento.xMotivo = QString::fromUtf8("Emissão errada");
        e.pedRegEvento.chSubstituta = kChavePronim;
        nfse->EnviarEvento(e);
        TNFSeEnviarEventoResponse& r = nfse->WebService().EnviarEvento();
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        EXPECT_EQ(ultima().path, (kBase + QStringLiteral("/EnviarSincrono")).toStdString());
        const QStringList enviado = loteEnviado();
        ASSERT_EQ(enviado.size(), 1);
        EXPECT_TRUE(enviado[0].contains(QStringLiteral("<infPedReg Id=\"PRE") + kChavePronim)) << enviado[0];
        EXPECT_TRUE(enviado[0].startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")));
        EXPECT_EQ(xmlsec(enviado[0], kNsPronim, {kNsPronim + QStringLiteral(":infPedReg")}), QString())
            << enviado[0];
        EXPECT_EQ(r.SucessoCanc, k.cancelada);
        EXPECT_EQ(r.DescSituacao, k.cancelada ? QStringLiteral("Nota Cancelada") : QString());
        if (k.codigo)
            EXPECT_EQ(r.tpEvento, k.tipo);
    }
}

// The queries: by key ("total" entries of "notas", an empty document stopping with "X203", a list missing
// "X202"), by DPS (the issuer's CNPJ, series and number in the path; a number that is not digits refused
// before sending) and of events ("[]" is "X201").
TEST_F(PronimApi, QueriesByKeyDpsAndEvents) {
    const std::string nota = gzipPronim(arquivoPronim("nfse_v1.01.xml"));
    struct Caso {
        const char* nome;
        std::string corpo;
        QStringList erros;
        int resumos;
    };
    for (const Caso& k : std::vector<Caso>{
             {"two of three",
              R"({"total":2,"notas":[{"situacao":"1","xmlGZipB64":")" + nota +
                  R"("},{"situacao":"2","xmlGZipB64":")" + nota + R"("},{"xmlGZipB64":""}]})",
              {},
              2},
             {"an empty document",
              R"({"total":2,"notas":[{"situacao":"1","xmlGZipB64":""}]})",
              {QStringLiteral("X203")},
              0},
             {"no list", R"({"total":0})", {QStringLiteral("X202")}, 0},
         }) {
        SCOPED_TRACE(k.nome);
        nfse->NotasFiscais().Clear();
        json(QStringLiteral("/ConsultarNFSe/") + kChavePronim, k.corpo);
        nfse->ConsultarNFSePorChave(kChavePronim);
        TNFSeConsultaNFSeResponse& r = nfse->WebService().ConsultaNFSe();
        EXPECT_EQ(ultima().method, "GET");
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        EXPECT_EQ(r.Resumos().Count(), k.resumos);
    }

    nfse->Configuracoes().Geral().Emitente.CNPJ = QStringLiteral("12.345.678/0001-95");
    json(QStringLiteral("/ConsultarDPS/12345678000195/A 1/23"),
         R"({"notas":[{"chave":")" + kChavePronim.toStdString() + R"(","xmlGZipB64":")" + nota + R"("}]})");
    nfse->ConsultarNFSePorRps(QStringLiteral("23"), QStringLiteral("A 1"), QStringLiteral("1"));
    TNFSeConsultaNFSeporRpsResponse& rps = nfse->WebService().ConsultaNFSeporRps();
    EXPECT_EQ(ultima().alvo, (kBase + QStringLiteral("/ConsultarDPS/12345678000195/A%201/23")).toStdString());
    EXPECT_EQ(codigos(rps.Erros()), QStringList()) << textos(rps.Erros());
    ASSERT_EQ(rps.Resumos().Count(), 1);
    EXPECT_EQ(rps.Resumos()[0]->Link, kChavePronim);
    EXPECT_EQ(rps.NumeroNota, QStringLiteral("23"));
    const size_t antes = sim->requisicoes().size();
    nfse->ConsultarNFSePorRps(QStringLiteral("23/../x"), QStringLiteral("1"), QStringLiteral("1"));
    EXPECT_EQ(codigos(nfse->WebService().ConsultaNFSeporRps().Erros()), QStringList{QStringLiteral("X102")});
    EXPECT_EQ(sim->requisicoes().size(), antes);

    json(QStringLiteral("/ConsultarEventos/") + kChavePronim, "[]");
    nfse->ConsultarEvento(kChavePronim, TtpEvento::teNenhum, 0);
    EXPECT_EQ(codigos(nfse->WebService().ConsultarEvento().Erros()), QStringList{QStringLiteral("X201")});
    json(QStringLiteral("/ConsultarEventos/") + kChavePronim,
         R"([{"dataInclusao":"2026-03-06T08:31:00-03:00","tipo":"101101","xmlGZipB64":")" +
             gzipPronim(eventoPronim("101101")) + R"("}])");
    nfse->ConsultarEvento(kChavePronim, TtpEvento::teNenhum, 0);
    TNFSeConsultarEventoResponse& ev = nfse->WebService().ConsultarEvento();
    EXPECT_EQ(codigos(ev.Erros()), QStringList()) << textos(ev.Erros());
    ASSERT_EQ(ev.Resumos().Count(), 1);
    EXPECT_EQ(ev.Resumos()[0]->TipoEvento, QStringLiteral("e101101"));
    EXPECT_TRUE(ev.Resumos()[0]->NomeArq.endsWith(QStringLiteral("-procEveNFSe.xml")))
        << ev.Resumos()[0]->NomeArq;
    EXPECT_TRUE(ev.SucessoCanc);
}
