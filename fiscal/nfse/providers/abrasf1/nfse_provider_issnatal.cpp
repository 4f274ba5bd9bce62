#include "fiscal/nfse/providers/abrasf1/nfse_provider_issnatal.h"

#include "fiscal/nfse/leiaute_proprio.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/campos_provedor.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"
#include "fiscal/nfse/providers/abrasf1/campos_issnatal.h"
#include "platform/base/text_utils.h"

namespace talvex::nfse {

namespace {

using T = TRUVeTipoCampo;

// The NBS code the city's newer layout adds to the RPS service.
constexpr Campo kCodigoNbs{"#32", "CodigoNbs", T::tcStr, 1, 9, 0, 1, "Código NBS"};

} // namespace

TNFSeW_ABRASFv1::No TNFSeW_ISSNatal::GerarServico() {
    No servico = TNFSeW_ABRASFv1::GerarServico();
    // Only with a code: an empty element is refused by the city's package and by the city.
    if (auto nbs = talvex::dfe::escreverCampo(*this, kCodigoNbs,
                                              talvex::text::onlyDigits(NFSe->Servico.CodigoNBS), 0))
        servico->AppendChild(std::move(nbs));
    if (NFSe->IBSCBS.Informado())
        servico->AppendChild(GerarIBSCBS(NFSe->IBSCBS));
    return servico;
}

std::unique_ptr<TRUVeXmlNode> TNFSeW_ISSNatal::GerarIBSCBS(TIBSCBSDPS& IBSCBS) {
    std::unique_ptr<TRUVeXmlNode> grupo = TNFSeW_ABRASFv1::GerarIBSCBS(IBSCBS);
    grupo->AppendChild(leiaute::escrever(*this, campos::issnatal::leiautes::resumo, *NFSe, {}));
    return grupo;
}

namespace providers {

void TRUVeNFSeProviderISSNatal::ValidarMensagemSchema(TNFSeWebserviceResponse& R, TMetodo AMetodo) {
    // The city's package predates the NBS code and the IBS/CBS group of its newer layout: an RPS that
    // carries them is checked by the city alone; every other message is held to the package.
    static const QRegularExpression novos(QStringLiteral("<(\\w+:)?(CodigoNbs|IBSCBS)[\\s/>]"));
    if ((AMetodo == TMetodo::tmRecepcionar || AMetodo == TMetodo::tmGerar) &&
        novos.match(R.ArquivoEnvio).hasMatch())
        return;
    TRUVeNFSeProviderABRASFv1::ValidarMensagemSchema(R, AMetodo);
}

} // namespace providers

} // namespace talvex::nfse
