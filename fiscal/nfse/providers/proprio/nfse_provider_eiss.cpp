#include "fiscal/nfse/providers/proprio/nfse_provider_eiss.h"

#include "components/ruve_json.h"
#include "fiscal/nfse/json_proprio.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/providers/proprio/campos_eiss.h"
#include "fiscal/nfse/providers/proprio/nfse_json_nota.h"
#include "fiscal/nfse/providers/proprio/nomes_proprio.h"
#include "fiscal/nfse/providers/proprio/pecas_proprio.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_codec.h"
#include "platform/base/text_utils.h"
#include "platform/net/ssl.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace talvex::nfse {

namespace {

using JsonEiss = TRUVeJSONObject;

// The model's zero date where the note has none.
QDate dataEiss(const QDateTime& d) {
    return d.isValid() ? d.date() : QDate(1899, 12, 30);
}

} // namespace

// --- the writer --------------------------------------------------------------------------------------------

const leiaute::Ganchos& TNFSeW_eISS::Ganchos() {
    static const leiaute::Ganchos ganchos = [] {
        leiaute::Ganchos g;
        json_nota::Inteiros(g);
        const auto nada = [](const Contexto&, No, const Campo&, const Ref&) {};
        g.conversao(
             "mes", [](const Contexto&, const Ref& r) { return QString::number(dataEiss(r.data()).month()); },
             nada)
            .conversao(
                "ano",
                [](const Contexto&, const Ref& r) { return QString::number(dataEiss(r.data()).year()); },
                nada)
            // The due date the city receives is the issue date.
            .conversao(
                "vencimento",
                [](const Contexto&, const Ref& r) {
                    return dataEiss(r.data()).toString(QStringLiteral("dd/MM/yyyy"));
                },
                [](const Contexto& c, No pai, const Campo& f, const Ref& r) {
                    r.data() = leiaute::dataBrasileiraLida(c, pai, f, r.data());
                })
            .codigos<TTributacao>("tributacao", &IRUVeNFSeXProvider::TributacaoToStr,
                                  &IRUVeNFSeXProvider::StrToTributacao);
        g.escritoTexto("foraDoMunicipio", [](const Contexto& c) {
            return QString::fromLatin1(c.nota.Prestador.Endereco.CodigoMunicipio !=
                                               c.nota.Tomador.Endereco.CodigoMunicipio
                                           ? "true"
                                           : "false");
        });
        // The taker's document: "1" a person, "2" a company, "3" abroad.
        json_nota::TipoDoTomador(g, "tipoDocumento", "1", "2", "3");
        return g;
    }();
    return ganchos;
}

bool TNFSeW_eISS::GerarXml() {
    LinhasTxt().clear();
    LinhasTxt() << talvex::text::removeAccents(
        leiaute::textoJson(*this, campos::eiss::leiautes::nota, *NFSe, Ganchos()));
    return true;
}

// --- the reader --------------------------------------------------------------------------------------------

bool TNFSeR_eISS::LerXml() {
    const QString t = QString::fromUtf8(Arquivo).trimmed();
    const auto j =
        t.startsWith(QLatin1Char('{')) ? json_nota::LerObjeto(t, QStringLiteral("A nota")) : nullptr;
    // The family's document by its keys, not by a word a description may hold.
    if (!j || j->Find("DadosNfse") || j->Find("DadosNota") || !j->AsObject(campos::eiss::Nota::kRaiz))
        return TNFSeR_JsonNota::LerXml();
    // Read on a scratch note first: a value that cannot be read leaves the note as it was.
    LerEmRascunho([&] {
        LimparErros();
        tpXML = TtpXML::txmlRPS;
        leiaute::ler(*this, jsonProprio::documento(t)->Root(), campos::eiss::leiautes::nota, *NFSe,
                     TNFSeW_eISS::Ganchos());
        for (int i = 0; i < NFSe->Servico.ItemServico.Count(); ++i) {
            TItemServicoCollectionItem& it = *NFSe->Servico.ItemServico[i];
            it.ValorTotal = it.Quantidade * it.ValorUnitario;
        }
        VerificarErros();
    });
    NFSe->tpXML = TtpXML::txmlRPS;
    return true;
}

// --- the client --------------------------------------------------------------------------------------------

void TRUVeNFSeXWebserviceeISS::IncluirCabecalhoHttp() {
    if (FpMetodo == TMetodo::tmGerarToken || !FPHttpClient)
        return;
    IncluirAutorizacaoToken(QStringLiteral("Bearer "));
    auto& h = FPHttpClient->HeaderReq;
    h.append({QByteArrayLiteral("Connection"), QByteArrayLiteral("keep-alive")});
    h.append({QByteArrayLiteral("Accept"), QByteArrayLiteral("*/*")});
}

QStringList TRUVeNFSeXWebserviceeISS::SegredosDerivados() const {
    // An empty answer gives no token.
    const QString t = FpMetodo == TMetodo::tmGerarToken ? TokenEmTexto(FPRetorno, false) : QString();
    return t.isEmpty() ? QStringList() : QStringList{t};
}

// --- the provider ------------------------------------------------------------------------------------------

namespace providers {

QString TRUVeNFSeProvidereISS::AjustarPrefixoRps(const QString& ARps) {
    return ARps.endsWith(QLatin1Char(',')) ? ARps : ARps + QLatin1Char(',');
}

bool TRUVeNFSeProvidereISS::LerMensagem(TNFSeWebserviceResponse& R, const QString& t) {
    try {
        const auto j = JsonEiss::Parse(t);
        const QString m = j->AsString("message").trimmed();
        if (!m.isEmpty())
            AdicionarErro(R, QStringLiteral("X999"), m);
        return j->Find("message") != nullptr;
    } catch (const std::exception& e) {
        AdicionarFalhaLeitura(R, e, true);
        return false;
    }
}

void TRUVeNFSeProvidereISS::PrepararGerarToken(TNFSeGerarTokenResponse& R) {
    // A new request forgets the token it replaces.
    proprio::esquecerToken(R);
    R.ArquivoEnvio = pedido::escreverJson(campos::eiss::pedidos::token, pedido::Fonte(R, *this), {});
}

void TRUVeNFSeProvidereISS::TratarRetornoGerarToken(TNFSeGerarTokenResponse& R) {
    const QString t = R.ArquivoRetorno.trimmed();
    if (t.startsWith(QLatin1Char('{')))
        LerMensagem(R, t);
    else if (!t.isEmpty()) {
        // A token answer that is not JSON is the token itself, taken only in a token's form.
        R.Token = TokenEmTexto(t, false);
        // A web page or any text that is no token never becomes a credential.
        if (R.Token.isEmpty())
            AdicionarErro(
                R, QStringLiteral("X999"),
                QStringLiteral("A prefeitura não devolveu um token de acesso válido: %1").arg(t.left(120)));
    }
    proprio::concluirToken(R, "a chave de acesso (WSChaveAcesso) e o CNPJ");
}

void TRUVeNFSeProvidereISS::GerarMsgDadosEmite(TNFSeEmiteResponse& R, TNFSeParamsResponse& P) {
    // The last RPS's "," off.
    QString lote = QStringLiteral("{\"Notas\":[") + P.Xml.left(P.Xml.size() - 1) + QStringLiteral("]}");
    lote.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    R.ArquivoEnvio = QString::fromLatin1(EncodeWin1252(lote).toBase64());
}

void TRUVeNFSeProvidereISS::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    const QString t = R.ArquivoRetorno.trimmed();
    const bool objeto = t.startsWith(QLatin1Char('{'));
    const bool mensagem = objeto && LerMensagem(R, t);
    const QJsonDocument j = QJsonDocument::fromJson(t.toUtf8());
    if (R.Erros().Count() == 0 && t.isEmpty())
        AdicionarErro(R, QStringLiteral("X201"), QStringLiteral("WebService retornou um XML vazio."));
    else if (R.Erros().Count() == 0 && !objeto && !t.startsWith(QLatin1Char('[')))
        // Not JSON (a web server's page): its start shown, never a success.
        AdicionarErro(R, QStringLiteral("X999"),
                      QStringLiteral("A prefeitura não respondeu em JSON: %1").arg(t.left(300)));
    // The city takes the batch with an empty message or lists the notes received: nothing else says so.
    else if (R.Erros().Count() == 0 && (mensagem || (j.isArray() && !j.array().isEmpty())))
        R.Situacao = QStringLiteral("Recebido");
    else if (R.Erros().Count() == 0)
        AdicionarErro(
            R, QStringLiteral("X999"),
            QStringLiteral("A prefeitura não confirmou o recebimento do lote: %1").arg(t.left(300)));
    R.Sucesso = R.Erros().Count() == 0;
}

} // namespace providers

} // namespace talvex::nfse
