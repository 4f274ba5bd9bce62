#include "fiscal/nfse/providers/abrasf2/nfse_provider_prodaub.h"

#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_paises.h"
#include "fiscal/nfse/nfse_pedido_abrasf.h"
#include "platform/xml/xml_document.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// The answer escaped inside "outputXML", decoded by the charset it declared, its prefixes dropped.
const TTabelaPedidoAbrasf& clientePRODAUB() {
    static const TTabelaPedidoAbrasf t{{
        .declaracao = {"xmlns:nfse", TValorCidade::vcNameSpace, kNameSpaceServicoAbrasf},
        .prefixoAcaoPadrao = kNameSpaceServicoAbrasf,
        .limpeza = {{TLimpeza::lpBody},
                    {TLimpeza::lpDecodificarEntidades},
                    {TLimpeza::lpRemoverDeclaracao},
                    {TLimpeza::lpRemoverPrefixosNamespace}},
    }};
    return t;
}

} // namespace

TNFSeW_PRODAUB204::TNFSeW_PRODAUB204(IRUVeNFSeXProvider& AOwner) : TNFSeW_ABRASFv2(AOwner) {
    TNFSeW_PRODAUB204::DefinirConfiguracao();
}

void TNFSeW_PRODAUB204::DefinirConfiguracao() {
    TNFSeW_ABRASFv2::DefinirConfiguracao();
    NrOcorrInformacoesComplemetares = 0;
    TagTomador = QStringLiteral("TomadorServico");
}

void TNFSeW_PRODAUB204::MontarIdDeclaracao() {
    const TIdentificacaoRps& r = NFSe->IdentificacaoRps;
    NFSe->InfID.ID =
        QStringLiteral("ID_") + SomenteDigitos(r.Numero) + r.Serie + Provider().TipoRPSToStr(r.Tipo);
}

const TTabelaCliente* TRUVeNFSeXWebservicePRODAUB204::Tabela() const {
    return &clientePRODAUB().Tabela();
}

namespace providers {

void TRUVeNFSeProviderPRODAUB204::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv2::DefinirConfiguracao(AConfiguracoes);
    TConfigWebServices& w = ConfigWebServices;
    w.VersaoDados = w.VersaoAtrib = QStringLiteral("2.04");
    w.AtribVerLote = QStringLiteral("versao");
    // The 2.04 package demands the range's end, also for a range of one note.
    ConfigGeral.ConsultaPorFaixaPreencherNumNfseFinal = true;
    ConfigMsgDados.GerarPrestadorLoteRps = true;
    ConfigMsgDados.DadosCabecalho = MontarCabecalho(QString());
    TConfigAssinar& a = ConfigAssinar;
    a.Rps = a.LoteRps = a.CancelarNFSe = a.RpsGerarNFSe = true;
    a.ConsultarSituacao = a.ConsultarLote = a.ConsultarNFSeRps = a.ConsultarNFSe = a.LoteGerarNFSe =
        a.RpsSubstituirNFSe = a.SubstituirNFSe = false;
    a.IdSignatureValue = QStringLiteral("ID_ASSINATURA_");
    // The 2.04 package declares no namespace; its wrapper puts it in the family's.
    DefinirTodosSchemas(QStringLiteral("nfse_v2_04_ns.xsd"));
}

QString TRUVeNFSeProviderPRODAUB204::MontarIdAssinatura(const QString& AXml, const QString& AElemento,
                                                        const QString& AIdAttr) {
    if (ConfigAssinar.IdSignatureValue.isEmpty())
        return QString();
    const QString id =
        RUVeDFeUtil::ExtrairURI(AXml, AElemento, AIdAttr.isEmpty() ? QStringLiteral("Id") : AIdAttr);
    const int sublinhado = int(id.indexOf(QLatin1Char('_')));
    return QStringLiteral(" Id=\"") + ConfigAssinar.IdSignatureValue + id.mid(sublinhado + 1) +
           QLatin1Char('"');
}

QString TRUVeNFSeProviderPRODAUB204::MontarIdCancelamento(const QString&, const QString&,
                                                          const QString& ANumero) {
    if (ConfigGeral.Identificador.isEmpty())
        return QString();
    return QLatin1Char(' ') + ConfigGeral.Identificador + QStringLiteral("=\"ID_PEDIDO_CANCELAMENTO_") +
           EscaparTextoXml(ANumero) + QLatin1Char('"');
}

void registrarProvedorPRODAUB(RegistroProvedores& ARegistro) {
    RegistrarProvedor<TRUVeNFSeProviderPRODAUB204>(ARegistro, QStringLiteral("TRUVeNFSeProviderPRODAUB204"));
}

} // namespace providers

} // namespace talvex::nfse
