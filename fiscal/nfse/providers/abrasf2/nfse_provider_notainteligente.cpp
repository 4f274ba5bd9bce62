#include "fiscal/nfse/providers/abrasf2/nfse_provider_notainteligente.h"

#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"

#include <QRegularExpression>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

QString TRUVeNFSeXWebserviceNotaInteligente200::TratarXmlRetornado(const QString& aXML) {
    const QString t = TRUVeNFSeXWebserviceSoap11::TratarXmlRetornado(aXML);
    // Nothing here decodes entities: an ABRASF answer sent as escaped text would read as an empty success.
    // A SOAP fault and an empty or unreadable answer are left to the frame, which names them.
    static const QRegularExpression resposta(QStringLiteral("<([\\w.-]+:)?\\w+Resposta[\\s/>]"));
    static const QRegularExpression falha(QStringLiteral("<([\\w.-]+:)?Fault[\\s/>]"));
    const QString a = t.trimmed();
    if (!a.isEmpty() && a.startsWith(QLatin1Char('<')) && !a.contains(resposta) && !a.contains(falha))
        throw ERUVeDFeException(QStringLiteral(
            "A resposta do WebService não traz uma resposta ABRASF (a mensagem veio como texto ou em outro "
            "formato); a prefeitura não informou o resultado. Consulte a situação antes de reenviar."));
    return t;
}

} // namespace talvex::nfse
