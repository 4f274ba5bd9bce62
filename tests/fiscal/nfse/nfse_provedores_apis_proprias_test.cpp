// The municipal APIs on the national layout (Pronim, SimplISS, Tiplan, EL and Infisc): the shipped city
// table's sections send each system's cities to its own-API class, without the list's SOAP addresses; and
// the events of the five side by side (where each posts which request, what its answer carries and the
// note's state after it).

#include "provedor_municipal_fixture.h"
#include "qstring_ostream.h"

#include "fiscal/dfe/compactacao.h"
#include "fiscal/dfe/distdfe.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_pronim.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_simpliss.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_tiplan.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_el204.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_infisc.h"
#include "fiscal/nfse/providers/gerenciador_provedores.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <functional>

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace talvex::nfse::providers;
using namespace RUVeNFSeXConversao;

namespace {

class ApisPropriasNaTabela : public CidadeDoProvedor {
protected:
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        montar<TRUVeNFSeProviderTiplanAPIPropria>(QStringLiteral("TRUVeNFSeProviderTiplanAPIPropria"),
                                                  QStringLiteral("nfse/nacional/v1.01"));
        QFile f(talvex::test::sourcePath(QStringLiteral("resources/servicos/RUVeNFSeXServicos.ini")));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        tabela = QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'));
        nfse->Configuracoes().WebServices().Params = tabela;
        nfse->SetFabricaProvider(&TRUVeNFSeXProviderManager::GetProvider);
    }
    // The city's section of the shipped table with the lines of a user's own table added.
    void comEndereco(int cidade, const QString& url) {
        QStringList t = tabela;
        const qsizetype i = t.indexOf(QStringLiteral("[%1]").arg(cidade));
        ASSERT_GE(i, 0);
        t.insert(i + 1, QStringLiteral("HomRecepcionar=") + url);
        t.insert(i + 1, QStringLiteral("ProRecepcionar=") + url);
        nfse->Configuracoes().WebServices().Params = t;
    }
    TNFSeEmiteResponse& emitir() {
        QFile f(talvex::test::fixturePath(QStringLiteral("nfse/nacional/dps_v1.01.xml")));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        carregarTexto(QString::fromUtf8(f.readAll()));
        return emitirLote(TmodoEnvio::meUnitario);
    }
    QStringList tabela;
};

struct CidadeApi {
    const char* nome;
    int codigo;
    std::function<bool(const IRUVeNFSeXProvider*)> classe;
    // Where the variant posts the DPS, after the city's address.
    const char* caminhoEmissao;
};

template <class P> std::function<bool(const IRUVeNFSeXProvider*)> eh() {
    return [](const IRUVeNFSeXProvider* p) { return dynamic_cast<const P*>(p) != nullptr; };
}

} // namespace

// One city of each system, whatever version the list gave it: the own-API class at 1.01 from the section;
// no address in the table, so issuing stops at the missing-address text before anything is sent, and with
// a user's address for the city the DPS goes to the API's path there.
TEST_F(ApisPropriasNaTabela, EachSystemsCityRunsItsOwnApi) {
    const std::vector<CidadeApi> casos = {
        {"Pronim, Castanhal", 1502400, eh<TRUVeNFSeProviderPronimAPIPropria>(), "/EnviarSincrono"},
        {"SimplISS, Presidente Prudente", 3541406, eh<TRUVeNFSeProviderSimplISSAPIPropria>(), "/nfse"},
        {"Tiplan, Macae (list: 1.00)", 3302403, eh<TRUVeNFSeProviderTiplanAPIPropria>(), ""},
        {"Tiplan, Niteroi (list: 2.03)", 3303302, eh<TRUVeNFSeProviderTiplanAPIPropria>(), ""},
        {"Infisc, Caxias do Sul", 4305108, eh<TRUVeNFSeProviderInfiscAPIPropria>(), "/nfse"},
    };
    TConfiguracoesNFSe& c = nfse->Configuracoes();
    for (const CidadeApi& k : casos) {
        SCOPED_TRACE(k.nome);
        c.WebServices().Params = tabela;
        c.Geral().SetCodigoMunicipio(k.codigo);
        ASSERT_TRUE(nfse->SetProvider());
        EXPECT_TRUE(k.classe(nfse->Provider().get()));
        EXPECT_EQ(c.Geral().Versao(), TVersaoNFSe::ve101);
        EXPECT_TRUE(c.Geral().APIPropria());
        const size_t antes = sim->requisicoes().size();
        TNFSeEmiteResponse& r = emitir();
        ASSERT_EQ(r.Erros().Count(), 1) << textos(r.Erros());
        EXPECT_TRUE(r.Erros()[0]->Descricao.endsWith(QStringLiteral(
            "Não informado a URL de Homologação, favor entrar em contato com a Prefeitura ou Provedor.")))
            << textos(r.Erros());
        EXPECT_EQ(sim->requisicoes().size(), antes);

        comEndereco(k.codigo, sim->url(kBase, comCertificado));
        c.Geral().SetCodigoMunicipio(k.codigo);
        ASSERT_TRUE(nfse->SetProvider());
        EXPECT_TRUE(k.classe(nfse->Provider().get()));
        emitir();
        ASSERT_EQ(sim->requisicoes().size(), antes + 1);
        EXPECT_EQ(sim->requisicoes().back().method, "POST");
        EXPECT_EQ(sim->requisicoes().back().path, kBase.toStdString() + k.caminhoEmissao);
    }
}

// EL's flag ships as a comment: the list's EL cities stay on EL's own layout, never on its API class.
TEST_F(ApisPropriasNaTabela, ELCitiesStayOnTheirOwnLayout) {
    TConfiguracoesNFSe& c = nfse->Configuracoes();
    for (int cidade : {1100205, 2903201}) {
        SCOPED_TRACE(cidade);
        c.Geral().SetCodigoMunicipio(cidade);
        EXPECT_EQ(c.Geral().Provedor, TnfseProvedor::proEL);
        EXPECT_EQ(c.Geral().Versao(), TVersaoNFSe::ve100);
        EXPECT_FALSE(c.Geral().APIPropria());
        nfse->SetProvider();
        EXPECT_EQ(dynamic_cast<TRUVeNFSeProviderELAPIPropria*>(nfse->Provider().get()), nullptr);
    }
}

// --- events ----------------------------------------------------------------------------------------------

namespace {

const QString kNsApisProprias = QStringLiteral("http://www.sped.fazenda.gov.br/nfse");
const QString kChaveApisProprias = QStringLiteral("35503082123456780001950000000000000000000000000017");
const char* const kDataApisProprias = "2026-03-06T08:31:00-03:00";

// How a system's API answers an event.
enum class RespostaApi { documento, lote, mensagens };

struct ApiEventos {
    const char* nome;
    std::function<void()> montar;
    // After the city's address; the payload member.
    QString caminho;
    const char* membro;
    RespostaApi resposta;
    // The municipal request: numbered, a rejection's motives in infRej, signed over that element.
    bool numerado;
    const char* assinado;
    // The request is the 1.01 package's (its number aside); EL's Ids carry the number, as layout 1.00's.
    bool noPacote;
    bool substituicaoCancela;
};

struct CasoEvento {
    const char* nome;
    TtpEvento tipo;
    int numero;
    bool aceito;
};

QString gzipApisProprias(const QString& x) {
    return QString::fromLatin1(DFeCompactarGzip(x.toUtf8()).toBase64());
}

// The event document an API returns for the request of that code.
QString eventoApisProprias(const QString& codigo) {
    const QString id = kChaveApisProprias + codigo;
    return QStringLiteral("<evento xmlns=\"") + kNsApisProprias +
           QStringLiteral("\" versao=\"1.01\"><infEvento Id=\"EVT") + id +
           QStringLiteral(
               "001\"><verAplic>1</verAplic><ambGer>2</ambGer><nSeqEvento>1</nSeqEvento><dhProc>") +
           QLatin1String(kDataApisProprias) +
           QStringLiteral("</dhProc><nDFSe>17</nDFSe><pedRegEvento versao=\"1.01\"><infPedReg Id=\"PRE") +
           id + QStringLiteral("\"><tpAmb>2</tpAmb><chNFSe>") + kChaveApisProprias +
           QStringLiteral("</chNFSe></infPedReg></pedRegEvento></infEvento></evento>");
}

std::string respostaEvento(RespostaApi forma, const QString& codigo, bool aceito) {
    const QString data = QStringLiteral("\"dataHoraProcessamento\":\"") + QLatin1String(kDataApisProprias) +
                         QStringLiteral("\"");
    const QString erros =
        QStringLiteral("\"erros\":[{\"codigo\":\"E0840\",\"descricao\":\"Evento já registrado\"}]");
    const QString doc = gzipApisProprias(eventoApisProprias(codigo));
    QString r;
    switch (forma) {
    case RespostaApi::documento:
        r = aceito ? QStringLiteral("\"eventoXmlGZipB64\":\"") + doc + QLatin1Char('"') : erros;
        break;
    case RespostaApi::lote:
        r = QStringLiteral("\"lote\":[{\"id\":\"1\",\"chaveAcesso\":\"") + kChaveApisProprias +
            QStringLiteral("\",") +
            (aceito ? QStringLiteral("\"xmlGZipB64\":\"") + doc + QLatin1Char('"') : erros) +
            QStringLiteral("}]");
        break;
    case RespostaApi::mensagens:
        r = aceito ? QStringLiteral("\"Erros\":[]") : erros;
        break;
    }
    return (QLatin1Char('{') + data + QLatin1Char(',') + r + QLatin1Char('}')).toUtf8().toStdString();
}

// The request alone, as the national package describes it: no declaration, signature or request number.
QString pedidoNoPacote(QString x) {
    x.remove(QRegularExpression(QStringLiteral("<nPedRegEvento>[0-9]{3}</nPedRegEvento>")));
    x.remove(QRegularExpression(QStringLiteral(R"(^\s*<\?xml[^>]*\?>)")));
    x.remove(QRegularExpression(QStringLiteral("<Signature .*</Signature>")));
    return x;
}

class ApisPropriasEventos : public CidadeDoProvedor {
protected:
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        nfse->Configuracoes().Geral().Emitente.WSChaveAcesso = QStringLiteral("tk");
    }
    template <class P> void usar(const char* classe) {
        montar<P>(QLatin1String(classe), QStringLiteral("nfse/nacional/v1.01"));
        nfse->Configuracoes().Geral().RetirarAcentos = false;
    }
    TNFSeEnviarEventoResponse& enviar(const CasoEvento& k) {
        TInfEvento e;
        e.pedRegEvento.tpAmb = 2;
        e.pedRegEvento.verAplic = QStringLiteral("Talvex 1.0");
        e.pedRegEvento.dhEvento = QDateTime(QDate(2026, 3, 6), QTime(8, 30, 0));
        e.pedRegEvento.chNFSe = kChaveApisProprias;
        e.pedRegEvento.tpEvento = k.tipo;
        e.pedRegEvento.nPedRegEvento = k.numero;
        e.pedRegEvento.cMotivo = 1;
        e.pedRegEvento.xMotivo = QStringLiteral("Nota emitida com erro");
        e.pedRegEvento.chSubstituta = kChaveApisProprias.left(49) + QLatin1Char('8');
        nfse->EnviarEvento(e);
        return nfse->WebService().EnviarEvento();
    }
    // The request of the last post, inflated from its member (a one-item list for a batch).
    QString pedidoEnviado(const char* membro) const {
        const auto q = sim->requisicoes();
        const QJsonValue v =
            QJsonDocument::fromJson(QByteArray::fromStdString(q.empty() ? "" : q.back().body))
                .object()
                .value(QLatin1String(membro));
        QJsonValue b64 = v;
        if (v.isArray()) {
            EXPECT_EQ(v.toArray().size(), 1);
            b64 = v.toArray().first();
        }
        return QString::fromUtf8(DFeDescompactar(QByteArray::fromBase64(b64.toString().toLatin1()), 1 << 22));
    }
};

} // namespace

// The five systems' events side by side: each posts its request (the national one, or its own numbered one
// with a rejection's motives in infRej) signed, its description's accents intact, to its path in its payload;
// an accepted cancellation cancels the note, a substitution where the system's answer says so, a rejection or
// an answer with errors never.
TEST_F(ApisPropriasEventos, EachSystemsEventsAndTheNoteAfterThem) {
    const QString eventos = QStringLiteral("/nfse/") + kChaveApisProprias + QStringLiteral("/eventos");
    const char* nacional = "pedidoRegistroEventoXmlGZipB64";
    const std::vector<ApiEventos> apis = {
        {"Pronim", [this] { usar<TRUVeNFSeProviderPronimAPIPropria>("TRUVeNFSeProviderPronimAPIPropria"); },
         QStringLiteral("/EnviarSincrono"), "loteXmlGZipB64", RespostaApi::lote, false, "infPedReg", true,
         false},
        {"SimplISS",
         [this] { usar<TRUVeNFSeProviderSimplISSAPIPropria>("TRUVeNFSeProviderSimplISSAPIPropria"); },
         eventos, nacional, RespostaApi::mensagens, true, "infPedReg", true, true},
        {"Tiplan", [this] { usar<TRUVeNFSeProviderTiplanAPIPropria>("TRUVeNFSeProviderTiplanAPIPropria"); },
         QString(), nacional, RespostaApi::documento, false, "infPedReg", true, false},
        {"EL", [this] { usar<TRUVeNFSeProviderELAPIPropria>("TRUVeNFSeProviderELAPIPropria"); }, eventos,
         nacional, RespostaApi::mensagens, true, "infEvento", false, true},
        {"Infisc", [this] { usar<TRUVeNFSeProviderInfiscAPIPropria>("TRUVeNFSeProviderInfiscAPIPropria"); },
         eventos, nacional, RespostaApi::documento, false, "infPedReg", true, false},
    };
    const std::vector<CasoEvento> casos = {
        {"cancellation, number unset", TtpEvento::teCancelamento, 0, true},
        {"cancellation, third request", TtpEvento::teCancelamento, 3, true},
        {"substitution", TtpEvento::teCancelamentoSubstituicao, 1, true},
        {"taker rejection", TtpEvento::teRejeicaoTomador, 1, true},
        {"cancellation refused", TtpEvento::teCancelamento, 1, false},
    };
    for (const ApiEventos& a : apis) {
        SCOPED_TRACE(a.nome);
        a.montar();
        for (const CasoEvento& k : casos) {
            SCOPED_TRACE(k.nome);
            const QString codigo = tpEventoToStr(k.tipo).mid(1);
            sim->esquecerRespostas(kBase + a.caminho);
            NFSeResposta resposta;
            resposta.status = 200;
            resposta.contentType = "application/json";
            resposta.body = respostaEvento(a.resposta, codigo, k.aceito);
            sim->responder(kBase + a.caminho, resposta);

            TNFSeEnviarEventoResponse& r = enviar(k);
            EXPECT_EQ(codigos(r.Erros()), k.aceito ? QStringList() : QStringList{QStringLiteral("E0840")})
                << textos(r.Erros());
            const auto q = sim->requisicoes().back();
            EXPECT_EQ(q.method, "POST");
            EXPECT_EQ(QString::fromStdString(q.path).section(QLatin1Char('?'), 0, 0), kBase + a.caminho);

            const QString x = pedidoEnviado(a.membro);
            // The description's accents intact through the gzip.
            EXPECT_TRUE(x.contains(
                QStringLiteral("<e") + codigo + QStringLiteral("><xDesc>") +
                TRUVeNFSeProviderPadraoNacional::DescricaoEventoLeiaute(k.tipo, QStringLiteral("1.01")) +
                QStringLiteral("</xDesc>")))
                << x.left(600);
            EXPECT_EQ(
                xmlsec(x, kNsApisProprias, {kNsApisProprias + QLatin1Char(':') + QLatin1String(a.assinado)}),
                QString())
                << x.left(600);
            const QString numero = QStringLiteral("<nPedRegEvento>%1</nPedRegEvento>")
                                       .arg(std::max(k.numero, 1), 3, 10, QLatin1Char('0'));
            EXPECT_EQ(x.contains(numero), a.numerado) << x.left(600);
            const bool rejeicao = k.tipo == TtpEvento::teRejeicaoTomador;
            EXPECT_EQ(x.contains(QStringLiteral("<infRej><cMotivo>1</cMotivo>")), rejeicao && a.numerado)
                << x.left(600);
            // A rejection's infRej is the first layout's form, which the 1.01 package does not take.
            if (a.noPacote && !(rejeicao && a.numerado)) {
                const qsizetype i = x.indexOf(QStringLiteral("<pedRegEvento "));
                QString pedido = x.mid(i, x.indexOf(QStringLiteral("</pedRegEvento>")) + 15 - i);
                // Inside EL's evento it inherits the namespace.
                if (!pedido.section(QLatin1Char('>'), 0, 0).contains(QStringLiteral("xmlns=")))
                    pedido.insert(13, QStringLiteral(" xmlns=\"") + kNsApisProprias + QLatin1Char('"'));
                EXPECT_EQ(
                    talvex::test::SefazSimulador::validar(talvex::test::schemaPath(QStringLiteral(
                                                              "nfse/nacional/v1.01/pedRegEvento_v1.01.xsd")),
                                                          pedidoNoPacote(pedido))
                        .toStdString(),
                    "")
                    << x.left(600);
            }

            const bool cancela =
                k.aceito && (k.tipo == TtpEvento::teCancelamento ||
                             (a.substituicaoCancela && k.tipo == TtpEvento::teCancelamentoSubstituicao));
            EXPECT_EQ(r.SucessoCanc, cancela);
            EXPECT_EQ(r.DescSituacao, cancela ? QStringLiteral("Nota Cancelada") : QString());
            if (k.aceito) {
                EXPECT_EQ(r.tpEvento, k.tipo);
                EXPECT_EQ(r.Data, QDateTime::fromString(QLatin1String(kDataApisProprias), Qt::ISODate));
            }
        }
    }
}
