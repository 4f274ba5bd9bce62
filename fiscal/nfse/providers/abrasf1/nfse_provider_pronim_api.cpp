// Pronim's own API: the national documents, each gzip and Base64 in a JSON list, over the vendor's REST
// service.

#include "fiscal/nfse/nfse_conversao.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/providers/abrasf/retorno_nota_nacional.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_pronim.h"
#include "fiscal/nfse/providers/nacional/campos_retorno_municipal.h"
#include "fiscal/nfse/providers/nacional/nfse_eventos_api_municipal.h"
#include "fiscal/nfse/providers/nacional/nfse_nacional_util.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/xml/xml_document.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrl>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse::providers {

namespace {

const QString kDeclaracaoUtf8 = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// The document as the API inflates it: behind a UTF-8 declaration (one of another encoding gives way).
QString comDeclaracaoUtf8(const QString& AXml) {
    static const QRegularExpression declaracao(QStringLiteral(R"(^\s*<\?xml[^>]*\?>)"));
    const QRegularExpressionMatch m = declaracao.match(AXml);
    if (m.hasMatch() && m.captured().contains(QLatin1String("UTF-8"), Qt::CaseInsensitive))
        return AXml;
    return kDeclaracaoUtf8 + (m.hasMatch() ? AXml.mid(m.capturedEnd()) : AXml);
}

// The members of the API's answers beside the shared ones: the notes of a query with their count, each
// note's situation and key, each event's type and time.
namespace retPronim {
namespace mun = campos::municipal;
using campos::retorno::CampoRetorno;
inline constexpr char notas[] = "notas";
inline constexpr CampoRetorno total{
    {"#1", "total", TRUVeTipoCampo::tcInt, 1, 9, 0, 1, "Quantidade de notas da consulta"}};
inline constexpr CampoRetorno situacao{mun::status.comTag("situacao")};
inline constexpr CampoRetorno chave{mun::chaveAcesso.comTag("chave")};
// The event's type by its code without the letter ("101101").
inline constexpr CampoRetorno tipo{{"#2", "tipo", TRUVeTipoCampo::tcStr, 6, 6, 0, 1, "Tipo do evento"}};
inline constexpr CampoRetorno dataInclusao{
    mun::dhRecebimento.comTag("dataInclusao").comDescricao("Data e hora do registro do evento")};
} // namespace retPronim

namespace json = campos::municipal::json;

QString segmento(const QString& s) {
    return QString::fromLatin1(QUrl::toPercentEncoding(s));
}

} // namespace

void TRUVeNFSeProviderPronimAPIPropria::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderPadraoNacional::DefinirConfiguracao(AConfiguracoes);
    ConfigSchemas.Validar = false;
}

QString TRUVeNFSeProviderPronimAPIPropria::AjustarArquivoEnvio(const QString& AMensagem, TMetodo M) {
    // The event goes the same way, as its row of the events table says.
    if (M != TMetodo::tmGerar)
        return TRUVeNFSeProviderPadraoNacional::AjustarArquivoEnvio(AMensagem, M);
    FPath = QStringLiteral("/EnviarSincrono");
    FMethod = QStringLiteral("POST");
    return LoteCompactadoJson(QStringLiteral("loteXmlGZipB64"), AMensagem, false);
}

const TEventoApiMunicipal* TRUVeNFSeProviderPronimAPIPropria::EventoMunicipal() const {
    return EventoApiMunicipal(TnfseProvedor::proPronim);
}

// --- emission ----------------------------------------------------------------------------------------------

void TRUVeNFSeProviderPronimAPIPropria::PrepararEmite(TNFSeEmiteResponse& R) {
    PrepararLoteCompactado(R, kMaximoDps, comDeclaracaoUtf8);
}

bool TRUVeNFSeProviderPronimAPIPropria::LerNFSe(TNFSeWebserviceResponse& R, const QString& X) {
    if (X.isEmpty()) {
        AdicionarErro(R, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
        return false;
    }
    TRUVeXmlDocument doc;
    doc.LoadFromXml(X);
    const TRUVeXmlAttribute* id =
        nacional::filho(doc.Root(), QString::fromLatin1(campos::retorno::notaNacional::infNFSe::nome))
            ->Attributes()
            .Items(QString::fromLatin1(campos::retorno::notaNacional::infNFSe::Id));
    const QString Id = id ? id->Content() : QString();
    LerNFSeRetornada(R, X, true);
    QString codigo;
    for (QChar c : Id)
        if (c.isDigit())
            codigo += c;
    R.CodigoVerificacao = codigo;
    R.idNota = Id;
    return true;
}

void TRUVeNFSeProviderPronimAPIPropria::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    LerLoteCompactado(R, [&](const QString& X) { LerNFSe(R, X); });
}

// --- queries -------------------------------------------------------------------------------------------

void TRUVeNFSeProviderPronimAPIPropria::PrepararConsultaNFSeporChave(TNFSeConsultaNFSeResponse& R) {
    PrepararConsultaPorChave(R, QStringLiteral("/ConsultarNFSe/"));
}

void TRUVeNFSeProviderPronimAPIPropria::TratarRetornoConsultaNFSeporChave(TNFSeConsultaNFSeResponse& R) {
    if (RespostaSemLeitura(R))
        return;
    LerResposta(R, QString(), [&](const QJsonObject& J) {
        const QJsonValue notas = J.value(QLatin1String(retPronim::notas));
        if (!notas.isArray()) {
            AdicionarErro(R, QStringLiteral("X202"),
                          QStringLiteral("Lista de NFSe não encontrada! (ListaNfse)"));
            return;
        }
        const QJsonArray lista = notas.toArray();
        const qsizetype total =
            std::min<qsizetype>(J.value(retPronim::total.tagTexto()).toInteger(), lista.size());
        for (qsizetype i = 0; i < total; ++i) {
            const QJsonObject o = lista.at(i).toObject();
            bool parar = false;
            Guardar(R, [&] {
                const QString X = Descompactar(nacional::texto(o, json::xmlGZipB64.tagTexto()));
                if (X.isEmpty()) {
                    AdicionarErro(R, QStringLiteral("X203"),
                                  QStringLiteral("Não foi retornado nenhuma NFSe."));
                    parar = true;
                    return;
                }
                R.Situacao = nacional::texto(o, retPronim::situacao.tagTexto());
                TNFSeResumoCollectionItem* S = R.Resumos().Add();
                S->XmlRetorno = X;
                S->Situacao = R.Situacao;
                LerNFSe(R, X);
            });
            if (parar)
                return;
        }
    });
}

void TRUVeNFSeProviderPronimAPIPropria::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    if (!ConferirRpsDaConsulta(R))
        return;
    // The number enters the path: digits only; the series percent-encoded.
    for (QChar c : R.NumeroRps)
        if (!c.isDigit()) {
            AdicionarErro(R, QStringLiteral("X102"),
                          QStringLiteral("Número do RPS/DPS inválido: informe só dígitos (recebido \"%1\").")
                              .arg(R.NumeroRps));
            return;
        }
    QString cnpj;
    for (QChar c : Owner().Configuracoes().Geral().Emitente.CNPJ)
        if (c.isLetterOrNumber() && c.unicode() < 0x80)
            cnpj += c;
    PrepararGet(R, QStringLiteral("/ConsultarDPS/") + cnpj + QLatin1Char('/') + segmento(R.SerieRps) +
                       QLatin1Char('/') + R.NumeroRps);
}

void TRUVeNFSeProviderPronimAPIPropria::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    LerResposta(R, QString(), [&](const QJsonObject& J) {
        for (const QJsonValue& v : J.value(QLatin1String(retPronim::notas)).toArray()) {
            const QJsonObject o = v.toObject();
            TNFSeResumoCollectionItem* S = R.Resumos().Add();
            S->Link = nacional::texto(o, retPronim::chave.tagTexto());
            LerNFSeCompactada(R, *S, nacional::texto(o, json::xmlGZipB64.tagTexto()),
                              [&](const QString& X) { LerNFSe(R, X); });
        }
    });
}

// --- events --------------------------------------------------------------------------------------------

void TRUVeNFSeProviderPronimAPIPropria::PrepararConsultarEvento(TNFSeConsultarEventoResponse& R) {
    if (!nacional::conferirChaveNacional(R, R.ChaveNFSe))
        return;
    PrepararGet(R, QStringLiteral("/ConsultarEventos/") + R.ChaveNFSe);
}

void TRUVeNFSeProviderPronimAPIPropria::TratarRetornoConsultarEvento(TNFSeConsultarEventoResponse& R) {
    const QString t = R.ArquivoRetorno.trimmed();
    if (t.isEmpty() || t == QLatin1String("[]")) {
        AdicionarErro(R, QStringLiteral("X201"), QStringLiteral("WebService retornou um XML vazio."));
        return;
    }
    QJsonParseError e;
    const QJsonDocument d = QJsonDocument::fromJson(t.toUtf8(), &e);
    if (e.error != QJsonParseError::NoError || !d.isArray()) {
        // An object is the API's refusal: its messages are read as any answer's.
        LerResposta(R, QString(), [&](const QJsonObject&) {
            if (R.Sucesso)
                AdicionarErro(R, QStringLiteral("X999"),
                              QStringLiteral("Erro de Conexão: a resposta não é uma lista de eventos."));
        });
        return;
    }
    const QJsonArray eventos = d.array();
    if (eventos.isEmpty()) {
        AdicionarErro(R, QStringLiteral("X201"), QStringLiteral("WebService retornou um XML vazio."));
        return;
    }
    Guardar(R, [&] {
        LerMensagensJson(eventos.first().toObject(), R, json::Erros.tagTexto());
        R.Sucesso = R.Erros().Count() == 0;
    });
    for (const QJsonValue& v : eventos) {
        const QJsonObject o = v.toObject();
        bool parar = false;
        Guardar(R, [&] {
            R.Data = nacional::dataIso(o, retPronim::dataInclusao.tagTexto());
            TNFSeResumoCollectionItem* S = R.Resumos().Add();
            S->TipoEvento = QStringLiteral("e") + nacional::texto(o, retPronim::tipo.tagTexto());
            bool ok = false;
            S->TipoDoc = QStringLiteral("Evento de ") + tpEventoDescricao(StrTotpEvento(ok, S->TipoEvento));
            const QString X = Descompactar(nacional::texto(o, json::xmlGZipB64.tagTexto()));
            if (X.isEmpty()) {
                AdicionarErro(R, QStringLiteral("X203"), QStringLiteral("Não foi retornado nenhuma NFSe."));
                parar = true;
                return;
            }
            S->XmlRetorno = X;
            LerEventoEnviado(R, X);
            S->NomeArq = R.PathNome;
        });
        if (parar)
            return;
    }
}

} // namespace talvex::nfse::providers
