#include "fiscal/nfse/providers/abrasf1/nfse_provider_webiss.h"

#include "fiscal/nfse/nfse_provider_config.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// The namespace of the WebISS package: the ABRASF host followed by "/nfse".

// The service's .NET namespace: declared by each operation element, and the start of every action.

} // namespace

void TNFSeW_WebISS::DefinirConfiguracao() {
    TNFSeW_ABRASFv1::DefinirConfiguracao();
    DivAliq100 = !Provider().GetConfigGeral().Params().TemParametro(QStringLiteral("NaoDividir100"));
    FormatoItemListaServico = TFormatoItemListaServico::filsSemFormatacao;
    NrOcorrAliquota = 1;
}

} // namespace talvex::nfse
