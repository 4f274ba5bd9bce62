#include "fiscal/nfse/providers/abrasf2/nfse_provider_publicsoft.h"

#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/providers/abrasf/abrasf2_leitura.h"
#include "fiscal/nfse/providers/abrasf/lote_rps.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/net/ssl.h"
#include "platform/net/ssl_exceptions.h"
#include "platform/xml/xml_document.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

bool semQuebra(const QString& v) {
    return !v.contains(QLatin1Char('\r')) && !v.contains(QLatin1Char('\n'));
}

} // namespace

QString TRUVeNFSeXWebservicePublicSoft203::Recepcionar(const QString& ACabecalho, const QString& AMSG) {
    FSetHeaderTokenPrefeitura = false;
    // The asynchronous batch alone goes with its XML declaration.
    return ExecutarOperacao(*Tabela()->Linha(TMetodo::tmRecepcionar), ACabecalho,
                            QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + AMSG);
}

QString TRUVeNFSeXWebservicePublicSoft203::GerarToken(const QString& ACabecalho, const QString& AMSG) {
    FSetHeaderTokenPrefeitura = true;
    return ExecutarOperacao(*Tabela()->Linha(TMetodo::tmGerarToken), ACabecalho, AMSG);
}

void TRUVeNFSeXWebservicePublicSoft203::IncluirCabecalhoHttp() {
    auto* c = dynamic_cast<TConfiguracoesNFSe*>(FPConfiguracoes);
    if (!c)
        return;
    const TEmitenteConfNFSe& e = c->Geral().Emitente;
    const QString cidade = e.WSSenha.trimmed();
    const QString token = FSetHeaderTokenPrefeitura ? e.WSChaveAcesso.trimmed() : TokenObtido();
    // A line break would end the header and begin another one of the sender's choosing.
    if (!semQuebra(cidade) || !semQuebra(token))
        throw ERUVeDFeException(QStringLiteral(
            "O código da cidade, a chave de acesso ou o token contém uma quebra de linha e não pode ir num "
            "cabeçalho HTTP: corrija a configuração da NFS-e. Nada foi enviado."));
    FPHttpClient->HeaderReq.append({QByteArrayLiteral("codigoCidade"), cidade.toUtf8()});
    FPHttpClient->HeaderReq.append({QByteArrayLiteral("token"), token.toUtf8()});
    if (c->WebServices().AmbienteCodigo() == 1)
        FPHttpClient->HeaderReq.append({QByteArrayLiteral("producao"), QByteArrayLiteral("true")});
}

QString TRUVeNFSeXWebservicePublicSoft203::TratarXmlRetornado(const QString& aXML) {
    if (aXML.contains(QLatin1Char('<')) && aXML.contains(QLatin1Char('>')))
        return TRUVeNFSeXWebserviceRest::TratarXmlRetornado(aXML);
    // Written as XML text: whatever the city's text holds stays text.
    TRUVeXmlDocument doc(QStringLiteral("a"));
    TRUVeXmlNode* m = doc.Root()
                          ->AddChild(QStringLiteral("ListaMensagemRetorno"))
                          ->AddChild(QStringLiteral("MensagemRetorno"));
    m->AddChild(QStringLiteral("Codigo"));
    m->AddChild(QStringLiteral("Mensagem"))->SetContent(aXML);
    m->AddChild(QStringLiteral("Correcao"));
    return QString::fromUtf8(doc.Root()->OuterXml());
}

QString TRUVeNFSeXWebservicePublicSoft203::TokenDaResposta(const QString& R) {
    QString t;
    if (R.contains(QLatin1Char('<')) && R.contains(QLatin1Char('>'))) {
        const QString el = providers::abrasf2::elementoNoTexto(R, QStringLiteral("Mensagem"), true);
        const int abre = el.indexOf(QLatin1Char('>')), fecha = el.lastIndexOf(QLatin1Char('<'));
        if (abre >= 0 && fecha > abre) {
            TRUVeXmlDocument doc;
            try {
                doc.LoadFromXml(el);
                t = doc.Root()->Content();
            } catch (const std::exception&) {
                return QString();
            }
        }
    } else
        t = R;
    t = t.trimmed();
    if (t.contains(QLatin1String("erro"), Qt::CaseInsensitive))
        return QString();
    // Only a text in a token's form: a sentence of another answer is none.
    return talvex::nfse::TokenEmTexto(t, false);
}

QStringList TRUVeNFSeXWebservicePublicSoft203::SegredosDerivados() const {
    // The token being received is masked in the answer's own file.
    if (FSetHeaderTokenPrefeitura && !FPRetorno.isEmpty())
        return {TokenDaResposta(FPRetorno)};
    return {};
}

namespace providers {

void TRUVeNFSeProviderPublicSoft203::VerificarChavesRequeridas(TNFSeWebserviceResponse& R) {
    TRUVeNFSeProviderABRASFv2::VerificarChavesRequeridas(R);
    ExigirDoEmitente(R, Owner().Configuracoes().Geral().Emitente.WSSenha, "WSSenha",
                     QStringLiteral("o código da cidade (senha do web service)"));
}

void TRUVeNFSeProviderPublicSoft203::ValidarMensagemSchema(TNFSeWebserviceResponse& R, TMetodo M) {
    if (M != TMetodo::tmGerarToken)
        TRUVeNFSeProviderABRASFv2::ValidarMensagemSchema(R, M);
}

std::unique_ptr<TRUVeNFSeXWebservice> TRUVeNFSeProviderPublicSoft203::InstanciarClienteWebservice(TMetodo M) {
    return std::make_unique<TRUVeNFSeXWebservicePublicSoft203>(
        &Owner(), M, URLDoMetodo(M) + FpPath, QStringLiteral("POST"), QStringLiteral("application/xml"));
}

void TRUVeNFSeProviderPublicSoft203::PrepararEmite(TNFSeEmiteResponse& R) {
    TRUVeNFSeProviderABRASFv2::PrepararEmite(R);
    switch (R.ModoEnvio) {
    case TmodoEnvio::meLoteSincrono:
        FpPath = QStringLiteral("/api/enviar-lote-rps-sincrono-envio");
        break;
    case TmodoEnvio::meUnitario:
        FpPath = QStringLiteral("/api/gerar-nfse-envio");
        break;
    default:
        FpPath = QStringLiteral("/api/enviar-lote-rps-envio");
        break;
    }
}

void TRUVeNFSeProviderPublicSoft203::GerarMsgDadosEmite(TNFSeEmiteResponse& R, TNFSeParamsResponse& P) {
    const QString& m = P.Prefixo;
    const QString& t = P.Prefixo2;
    const bool lote = R.ModoEnvio == TmodoEnvio::meLoteAssincrono ||
                      R.ModoEnvio == TmodoEnvio::meLoteSincrono || R.ModoEnvio == TmodoEnvio::meTeste;
    if (!lote) {
        R.ArquivoEnvio = QLatin1Char('<') + m + P.TagEnvio + QLatin1Char('>') + P.Xml + QStringLiteral("</") +
                         m + P.TagEnvio + QLatin1Char('>');
        return;
    }
    // The batch carries only its version.
    R.ArquivoEnvio = talvex::nfse::abrasf::MontarLoteRps(
        P, R.NumeroLote, BlocoEmitente(t), Owner().NotasFiscais().Count(),
        {.emitenteEmPrestador = ConfigMsgDados.GerarPrestadorLoteRps, .atributosLote = P.Versao});
}

void TRUVeNFSeProviderPublicSoft203::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& R) {
    TRUVeNFSeProviderABRASFv2::PrepararConsultaLoteRps(R);
    FpPath = QStringLiteral("/api/consultar-lote-rps-envio");
}

void TRUVeNFSeProviderPublicSoft203::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    TRUVeNFSeProviderABRASFv2::PrepararConsultaNFSeporRps(R);
    FpPath = QStringLiteral("/api/consultar-nfse-rps-envio");
}

void TRUVeNFSeProviderPublicSoft203::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    TRUVeNFSeProviderABRASFv2::PrepararCancelaNFSe(R);
    FpPath = QStringLiteral("/api/cancelar-nfse-envio");
}

void TRUVeNFSeProviderPublicSoft203::PrepararSubstituiNFSe(TNFSeSubstituiNFSeResponse& R) {
    TRUVeNFSeProviderABRASFv2::PrepararSubstituiNFSe(R);
    FpPath = QStringLiteral("/api/substituir-nfse-envio");
}

void TRUVeNFSeProviderPublicSoft203::PrepararConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse& R) {
    TRUVeNFSeProviderABRASFv2::PrepararConsultaNFSeServicoPrestado(R);
    FpPath = QStringLiteral("/api/consultar-nfse-servico-prestado-envio");
}

void TRUVeNFSeProviderPublicSoft203::PrepararConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse& R) {
    TRUVeNFSeProviderABRASFv2::PrepararConsultaNFSeServicoTomado(R);
    FpPath = QStringLiteral("/api/consultar-nfse-servico-tomado-envio");
}

void TRUVeNFSeProviderPublicSoft203::PrepararGerarToken(TNFSeGerarTokenResponse& R) {
    // A new request forgets the token it replaces; nothing is built, the headers authenticate it.
    R.Token.clear();
    R.DataExpiracao = QDateTime();
    R.ArquivoEnvio.clear();
    FpPath = QStringLiteral("/api/gerar-token");
}

void TRUVeNFSeProviderPublicSoft203::TratarRetornoGerarToken(TNFSeGerarTokenResponse& R) {
    const QString token = TRUVeNFSeXWebservicePublicSoft203::TokenDaResposta(R.ArquivoRetorno);
    if (!token.isEmpty()) {
        R.Token = token;
        R.Sucesso = true;
        return;
    }
    if (R.ArquivoRetorno.trimmed().isEmpty()) {
        AdicionarErro(R, QStringLiteral("X201"), QStringLiteral("WebService retornou um XML vazio."));
        return;
    }
    LerRetorno(R, [&](No raiz) { LerMensagensRetorno(raiz, R); });
    // An answer with neither a token nor the city's error is no token either.
    if (R.Erros().Count() == 0)
        AdicionarErro(R, QStringLiteral("X203"),
                      QStringLiteral("A prefeitura não devolveu um token de acesso: confira a chave de "
                                     "acesso (WSChaveAcesso) e chame GerarToken de novo."));
    R.Sucesso = R.Erros().Count() == 0;
}

} // namespace providers

} // namespace talvex::nfse
