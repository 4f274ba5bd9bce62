/*
 * Gives the web-service client an operation table whose actions begin with the city's configured
 * address. The table is built at first use and kept, so a later change of the entry does not reach
 * an existing client.
 */
#include "fiscal/nfse/providers/abrasf2/nfse_provider_sintese.h"

#include "fiscal/dfe/dfe_exceptions.h"
#include "fiscal/nfse/nfse_pedido_abrasf.h"
#include "fiscal/nfse/nfse_provider_config.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

// "x/y" becomes "x/y/", while "x/y/" stays as it is.
QString TRUVeNFSeXWebserviceSintese204::SoapAction() const {
    QString s = InfoDoAmbiente().SoapAction.trimmed();
    if (s.isEmpty())
        throw ERUVeDFeException(
            QStringLiteral("O endereço das ações do serviço Sintese não está configurado (chave ") +
            ChaveCidade(TValorCidade::vcSoapAction, AmbienteHomologacao()) +
            QStringLiteral(" da tabela de cidades): informe o endereço que a prefeitura publica para o "
                           "seu serviço. Nada foi enviado."));
    if (!s.endsWith(QLatin1Char('/')))
        s += QLatin1Char('/');
    return s;
}

const TTabelaCliente* TRUVeNFSeXWebserviceSintese204::Tabela() const {
    if (!FTabela) {
        // The table stores a pointer into FSoapAction, so these bytes must be set first and stay
        // unchanged while the table lives. If SoapAction() throws, FTabela is still empty and the
        // next call tries again.
        FSoapAction = SoapAction().toUtf8();
        FTabela = clienteSintese();
        FTabela->prefixoAcaoPadrao = FSoapAction.constData();
    }
    return &*FTabela;
}

QString TRUVeNFSeXWebserviceSintese204::TratarXmlRetornado(const QString& aXML) {
    // The answer's table without the city's action: cleaning needs no address.
    return AplicarLimpeza(aXML, clienteSintese().limpeza,
                          [this](const QString& x) { return ExtrairBody(x); });
}

} // namespace talvex::nfse
