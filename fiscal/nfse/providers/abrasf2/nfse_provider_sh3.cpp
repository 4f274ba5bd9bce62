#include "fiscal/nfse/providers/abrasf2/nfse_provider_sh3.h"

#include "fiscal/nfse/nfse_pedido_abrasf.h"
#include "fiscal/nfse/nfse_provider_config.h"
#include "platform/xml/xml_document.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

TRUVeNFSeXWebserviceSH3200::~TRUVeNFSeXWebserviceSH3200() = default;

QString TRUVeNFSeXWebserviceSH3200::ResponseTag() const {
    return ConfigGeral().Params().ValorParametro(QStringLiteral("ResponseTag")).trimmed();
}

const TTabelaCliente* TRUVeNFSeXWebserviceSH3200::Tabela() const {
    if (!FTabela) {
        // The answer is escaped or in a CDATA section below the city's tag, as a document with its own
        // declaration (at times two).
        TPedidoAbrasf p{
            .declaracao = {"xmlns:nfse", TValorCidade::vcNameSpace, kNameSpaceServicoAbrasf},
            .prefixoAcaoPadrao = kNameSpaceServicoAbrasf,
            .caminho = {},
            .limpeza = {{TLimpeza::lpBody},
                        {TLimpeza::lpRemoverEspacosEntreTags},
                        {TLimpeza::lpDecodificarEntidades},
                        {TLimpeza::lpRemoverCDATA}},
        };
        // Without the city's tag the answer element is looked for under the answer's root.
        FResponseTag = ResponseTag().toUtf8();
        if (!FResponseTag.isEmpty())
            p.caminho = {FResponseTag.constData()};
        FTabela = std::make_unique<TTabelaPedidoAbrasf>(p);
    }
    return &FTabela->Tabela();
}

QString TRUVeNFSeXWebserviceSH3200::TratarXmlRetornado(const QString& aXML) {
    QString t = TRUVeNFSeXWebserviceSoap11::TratarXmlRetornado(aXML);
    // Every declaration goes, wherever the city's documents left one.
    for (QString antes; antes != t;) {
        antes = t;
        t = RemoverDeclaracaoXml(t);
    }
    return RemoverQuebrasLinhaXml(t);
}

} // namespace talvex::nfse
