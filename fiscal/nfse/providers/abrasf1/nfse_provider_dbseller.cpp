#include "fiscal/nfse/providers/abrasf1/nfse_provider_dbseller.h"

#include "fiscal/dfe/dfe_component.h"
#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/abrasf2_leitura.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"
#include "fiscal/nfse/ruve_nfsex.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

QString TRUVeNFSeXWebserviceDBSeller::MontarXmlnsAmbiente() const {
    const bool producao = FPConfiguracoes ? FPConfiguracoes->WebServices->AmbienteCodigo() == 1
                                          : ConfigGeral().Ambiente == TRUVeTipoAmbiente::taProducao;
    return BaseURL() + QStringLiteral("/webservice/index/") +
           (producao ? QStringLiteral("producao") : QStringLiteral("homologacao"));
}

QString TRUVeNFSeXWebserviceDBSeller::MontarEnvelope(const QString& Message, const QString& SoapAction,
                                                     const QStringList& Namespaces,
                                                     const QString& SoapHeader) {
    const QString e = QStringLiteral("xmlns:e=\"") + MontarXmlnsAmbiente().toHtmlEscaped() + QLatin1Char('"');
    return TRUVeNFSeXWebserviceSoap11::MontarEnvelope(Message, SoapAction, QStringList{e} + Namespaces,
                                                      SoapHeader);
}

namespace providers {

using namespace abrasf2;

namespace {

// The service's own refusal, in place of the ABRASF message list: a code and a message.
namespace ErroWebServiceResposta {
constexpr char nome[] = "ErroWebServiceResposta";
inline constexpr CampoRetorno CodigoErro{msg::MensagemRetorno::Codigo.comTag("CodigoErro")};
inline constexpr CampoRetorno MensagemErro{msg::MensagemRetorno::Mensagem.comTag("MensagemErro")};
} // namespace ErroWebServiceResposta

No erroWebService(No raiz) {
    namespace e = ErroWebServiceResposta;
    return raiz && raiz->LocalName() == QLatin1String(e::nome) ? raiz : filho(raiz, e::nome);
}

} // namespace

bool EhErroWebService(No ANode, const QString& AListTag) {
    return ANode && !ANode->Childrens().FindAnyNs(AListTag) && erroWebService(ANode);
}

void LerErroWebService(No raiz, TNFSeWebserviceResponse& R) {
    const No erro = erroWebService(raiz);
    if (!erro)
        return;
    TNFSeEventoCollectionItem* e = R.Erros().Add();
    e->Codigo = texto(erro, ErroWebServiceResposta::CodigoErro);
    e->Descricao = texto(erro, ErroWebServiceResposta::MensagemErro);
    // An error block without text is still a refusal: the operation must not read as a success.
    if (e->Descricao.isEmpty())
        e->Descricao = QStringLiteral("O WebService recusou o pedido sem informar o motivo (código \"%1\"). "
                                      "Tente novamente; se persistir, consulte a prefeitura.")
                           .arg(e->Codigo);
}

void TRUVeNFSeProviderDBSeller::LerMensagensRetorno(No ANode, TNFSeWebserviceResponse& R,
                                                    const QString& AListTag, const QString& AMessageTag) {
    if (EhErroWebService(ANode, AListTag)) {
        LerErroWebService(ANode, R);
        return;
    }
    TRUVeNFSeProviderABRASFv1::LerMensagensRetorno(ANode, R, AListTag, AMessageTag);
}

} // namespace providers

} // namespace talvex::nfse
