#include "fiscal/nfse/providers/abrasf2/nfse_provider_issvitoria.h"

#include "fiscal/dfe/xml_namespaces.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

const QString kAlertaVitoria = QStringLiteral("A31");

} // namespace

namespace providers {

// "A31" exactly is the city's alert, whatever its text; any other code (a31, A310) follows the family.
bool TRUVeNFSeProviderISSVitoria200::MensagemEhAlerta(const QString& ACodigo, const QString& AMensagem,
                                                      const QString& ACorrecao) {
    return ACodigo == kAlertaVitoria ||
           TRUVeNFSeProviderABRASFv2::MensagemEhAlerta(ACodigo, AMensagem, ACorrecao);
}

bool TRUVeNFSeProviderISSVitoria200::MensagemEhErro(const QString& ACodigo, const QString& AMensagem,
                                                    const QString& ACorrecao) {
    return ACodigo != kAlertaVitoria &&
           TRUVeNFSeProviderABRASFv2::MensagemEhErro(ACodigo, AMensagem, ACorrecao);
}

} // namespace providers

} // namespace talvex::nfse
