#include "fiscal/nfse/providers/abrasf2/nfse_provider_modernizacaopublica.h"

#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/abrasf2_leitura.h"
#include "fiscal/nfse/providers/abrasf2/campos_sudoeste.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_sudoeste.h"
#include "fiscal/nfse/providers/nacional/nfse_nacional_util.h"
#include "platform/base/text_codec.h"
#include "platform/net/ssl.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

void TNFSeW_ModernizacaoPublica202::MontarIdRps() {
    NFSe->InfID.ID = QStringLiteral("rps") + SomenteDigitos(NFSe->IdentificacaoRps.Numero) +
                     NFSe->IdentificacaoRps.Serie + Provider().TipoRPSToStr(NFSe->IdentificacaoRps.Tipo);
}

// --- own API -------------------------------------------------------------------------------------------

QByteArray TRUVeNFSeXWebserviceModernizacaoPublicaAPIPropria::ValorBasic(const QString& u, const QString& s) {
    return QByteArrayLiteral("Basic ") + EncodeWin1252(u + QLatin1Char(':') + s).toBase64();
}

void TRUVeNFSeXWebserviceModernizacaoPublicaAPIPropria::IncluirCabecalhoHttp() {
    // The provider has refused an empty login before this; the frame's authorisation key is not sent.
    auto* c = dynamic_cast<TConfiguracoesNFSe*>(FPConfiguracoes);
    if (!c)
        return;
    const TEmitenteConfNFSe& e = c->Geral().Emitente;
    FPHttpClient->HeaderReq.append({QByteArrayLiteral("Authorization"), ValorBasic(e.WSUser, e.WSSenha)});
}

QStringList TRUVeNFSeXWebserviceModernizacaoPublicaAPIPropria::SegredosDerivados() const {
    auto* c = dynamic_cast<TConfiguracoesNFSe*>(FPConfiguracoes);
    if (!c)
        return {};
    const TEmitenteConfNFSe& e = c->Geral().Emitente;
    const QByteArray b = ValorBasic(e.WSUser, e.WSSenha);
    return {QString::fromLatin1(b), QString::fromLatin1(b.mid(6))};
}

QString TRUVeNFSeXWebserviceModernizacaoPublicaAPIPropria::TratarRetornoModernizacao(const QString& R) {
    if (R.contains(QLatin1String("%PDF-")))
        return R;
    // A refusal is "sucesso" false, as a text or as a boolean, however it is spaced; its "mensagem" is the
    // city's text.
    const QString t = R.trimmed();
    if (t.startsWith(QLatin1Char('{'))) {
        QJsonParseError e;
        const QJsonDocument d = QJsonDocument::fromJson(t.toUtf8(), &e);
        if (e.error == QJsonParseError::NoError && d.isObject()) {
            const QJsonValue s = d.object().value(QStringLiteral("sucesso"));
            const bool recusa = (s.isBool() && !s.toBool()) ||
                                (s.isString() && s.toString().trimmed().compare(QLatin1String("false"),
                                                                                Qt::CaseInsensitive) == 0);
            if (recusa)
                return RespostaDeErro(nacional::texto(d.object(), QStringLiteral("mensagem")));
        }
    }
    return TratarRetornoNacional(R);
}

QString TRUVeNFSeXWebserviceModernizacaoPublicaAPIPropria::TratarXmlRetornado(const QString& aXML) {
    return TratarRetornoModernizacao(aXML);
}

namespace providers {

using abrasf2::texto;

void TRUVeNFSeProviderModernizacaoPublica202::LerMensagensRetorno(No n, TNFSeWebserviceResponse& R,
                                                                  const QString& lista, const QString&) {
    const No l = ListaOuNo(n, lista);
    if (!l)
        return;
    namespace erro = campos::sudoeste::Erro;
    for (No e : l->Childrens().FindAllAnyNs(QString::fromLatin1(erro::nome))) {
        TNFSeEventoCollectionItem* i = R.Erros().Add();
        i->Codigo = texto(e, erro::ErroID);
        i->Descricao = texto(e, erro::ErroMensagem);
        i->Correcao = texto(e, erro::ErroSolucao);
    }
}

void TRUVeNFSeProviderModernizacaoPublicaAPIPropria::VerificarChavesRequeridas(TNFSeWebserviceResponse& R) {
    TRUVeNFSeProviderPadraoNacional::VerificarChavesRequeridas(R);
    ExigirLogin(R, true);
}

QString TRUVeNFSeProviderModernizacaoPublicaAPIPropria::AjustarArquivoEnvio(const QString& AMensagem,
                                                                            TMetodo M) {
    if (M != TMetodo::tmGerar && M != TMetodo::tmEnviarEvento)
        return AMensagem;
    FMethod = QStringLiteral("POST");
    if (AMensagem.trimmed().isEmpty())
        return AMensagem;
    return nacional::semQuebras(AMensagem);
}

std::unique_ptr<TRUVeNFSeXWebservice>
TRUVeNFSeProviderModernizacaoPublicaAPIPropria::InstanciarClienteWebservice(TMetodo M) {
    auto c = std::make_unique<TRUVeNFSeXWebserviceModernizacaoPublicaAPIPropria>(&Owner(), M, URLDoMetodo(M),
                                                                                 FMethod, FMimeType);
    c->SetDestinoBytes(&FRetornoBytes);
    return c;
}

void TRUVeNFSeProviderModernizacaoPublicaAPIPropria::LerMensagensJson(const QJsonObject& J,
                                                                      TNFSeWebserviceResponse& R,
                                                                      const QString& G) {
    TRUVeNFSeProviderPadraoNacional::LerMensagensJson(J, R, G);
    for (const QString& g : {G, QStringLiteral("erros"), QStringLiteral("erro")}) {
        const QJsonValue v = J.value(g);
        if (v.isArray() || v.isObject() || v.isUndefined() || v.isNull())
            continue;
        const QString codigo = v.isString() ? v.toString() : v.toVariant().toString();
        if (codigo.trimmed().isEmpty())
            continue;
        TNFSeEventoCollectionItem* i = R.Erros().Add();
        i->Codigo = codigo;
        i->Descricao = nacional::texto(J, QStringLiteral("mensagem"));
    }
}

} // namespace providers

} // namespace talvex::nfse
