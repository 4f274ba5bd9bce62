#include "fiscal/nfse/providers/abrasf2/nfse_provider_el204.h"

#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/nfse/nfse_codigos_nacional.h"
#include "fiscal/nfse/nfse_pedido_abrasf.h"
#include "fiscal/nfse/providers/nacional/nfse_eventos_api_municipal.h"
#include "fiscal/nfse/providers/nacional/nfse_nacional_util.h"
#include "fiscal/nfse/ruve_nfsex.h"

#include <QUrl>
#include <deque>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

// The wrapper's rows, each inside "nfse:{Op}"; the answer is found below the SOAP answer element
// ("{Op}Response") by its path, "outputXML" and the answer element.
const TTabelaCliente& tabelaEL204() {
    static std::deque<QByteArray> textos; // never moves what it holds
    static const TTabelaCliente t = [] {
        TTabelaCliente c = pedidoEL204();
        for (TOperacaoCliente& l : c.operacoes) {
            QByteArray op(l.elemento);
            op.chop(int(qstrlen("Request")));
            textos.push_back(op);
            l.envolvente = textos.back().constData();
        }
        return c;
    }();
    return t;
}

namespace providers {

// --- EL's own API on the national layout ----------------------------------------------------------------

void TRUVeNFSeProviderELAPIPropria::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderPadraoNacional::DefinirConfiguracao(AConfiguracoes);
    ConfigGeral.Autenticacao().RequerChaveAcesso = true;
    // The token travels percent-encoded in the address: that form is masked as the plain one is.
    ConfigGeral.FormasSegredo |= fsPercentual;
    ConfigMsgDados.EnviarEvento.InfElemento = QStringLiteral("infEvento");
    ConfigMsgDados.EnviarEvento.DocElemento = QStringLiteral("evento");
    ConfigSchemas.Validar = false;
}

std::unique_ptr<TRUVeNFSeXWebservice> TRUVeNFSeProviderELAPIPropria::InstanciarClienteWebservice(TMetodo M) {
    const QString token = Owner().Configuracoes().Geral().Emitente.WSChaveAcesso;
    auto c = std::make_unique<TRUVeNFSeXWebserviceELAPIPropria>(
        &Owner(), M,
        URLDoMetodo(M) + FPath + QStringLiteral("?token=") +
            QString::fromLatin1(QUrl::toPercentEncoding(token)),
        FMethod, FMimeType);
    c->SetDestinoBytes(&FRetornoBytes);
    return c;
}

const TEventoApiMunicipal* TRUVeNFSeProviderELAPIPropria::EventoMunicipal() const {
    return EventoApiMunicipal(TnfseProvedor::proEL);
}

} // namespace providers

} // namespace talvex::nfse
