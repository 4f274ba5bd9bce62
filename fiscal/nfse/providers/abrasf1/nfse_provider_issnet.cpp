/*
 * Adapts the shared ABRASF 1.00 writer, reader, client and provider to ISSNet by overriding the
 * steps that differ. The issuer is handled in two places: the writer builds its group as nodes
 * inside the RPS, while the provider rewrites the text block used in the messages.
 * DefinirConfiguracao runs the family's settings first and then replaces some of them, so its
 * order matters. The cancellation is composed here as one text, and the client adds the XML
 * declaration only when a message is handed over for sending.
 */
#include "fiscal/nfse/providers/abrasf1/nfse_provider_issnet.h"

#include "fiscal/dfe/campo_layout.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/abrasf2_leitura.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"
#include "fiscal/nfse/providers/abrasf1/mensagens_v3.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_utils.h"
#include "platform/xml/xml_document.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// Joins the namespace base and a schema file name with a slash. The base has to be a string
// literal macro for the concatenation to compile, and the result is compared as a namespace name,
// character by character.
QString esquemaISSNet(const char* arquivo) {
    return QStringLiteral(TALVEX_XMLNS_ISSNET_MENSAGENS "/") + QLatin1String(arquivo);
}

// The elements the system has in place of the layout's city codes.
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
constexpr Campo kMunicipioPrestacao{"#31", "MunicipioPrestacaoServico", T::tcStr, 1, 7, 1,
                                    1,     "Código IBGE do município"};
constexpr Campo kCidadeTomador{"#43", "Cidade", T::tcStr, 7, 7, 0, 1, "Código IBGE do município"};
constexpr Campo kEstadoTomador{"#44", "Estado", T::tcStr, 2, 2, 0, 1, "Sigla da UF"};
constexpr Campo kInscricaoPrestador{"#35", "InscricaoMunicipal", T::tcStr, 1, 15, 0,
                                    1,     "Inscrição Municipal"};

const QString kDeclaracao = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// The bare "tc:Cnpj" of the issuer's block (the batch's or the query's party) inside a CpfCnpj group, as
// "tc:Cpf" for eleven digits: the system's types have no other place for the issuer.
QString emitenteEmCpfCnpj(const QString& AMensagem) {
    const QString abre = QStringLiteral("<tc:Cnpj>"), fecha = QStringLiteral("</tc:Cnpj>");
    // Only the first pair of tags is rewritten. A text without the opening tag, or without a
    // closing one after it, comes back unchanged.
    const qsizetype i = AMensagem.indexOf(abre);
    const qsizetype f = i < 0 ? -1 : AMensagem.indexOf(fecha, i);
    if (f < 0)
        return AMensagem;
    const QString digitos = AMensagem.mid(i + abre.size(), f - i - abre.size());
    // The length alone decides: 12345678901, with 11 characters, goes out as Cpf, and 14 or any
    // other count stays Cnpj.
    const QString tag = digitos.size() == 11 ? QStringLiteral("Cpf") : QStringLiteral("Cnpj");
    return AMensagem.left(i) +
           providers::abrasf2::el(QStringLiteral("tc:"), QStringLiteral("CpfCnpj"),
                                  providers::abrasf2::el(QStringLiteral("tc:"), tag, digitos)) +
           AMensagem.mid(f + fecha.size());
}

} // namespace

// --- writer and reader -------------------------------------------------------------------------------------

TNFSeW_ISSNet::No TNFSeW_ISSNet::GerarPrestador() {
    // This covers the issuer inside the RPS, built as nodes; emitenteEmCpfCnpj does the same job
    // on message text. The document group goes in before the municipal registration.
    const TIdentificacao& x = NFSe->Prestador.IdentificacaoPrestador;
    talvex::dfe::GrupoWriter g(*this, QStringLiteral("Prestador"));
    g.anexar(GerarCpfCnpjParte(x.CpfCnpj));
    g.campo(kInscricaoPrestador, x.InscricaoMunicipal, 0);
    return g.fechar();
}

TNFSeW_ISSNet::No TNFSeW_ISSNet::GerarCodigoMunicipioServico() {
    return talvex::dfe::escreverCampo(*this, kMunicipioPrestacao,
                                      SomenteDigitos(NFSe->Servico.CodigoMunicipio), 1);
}

TNFSeW_ISSNet::Nos TNFSeW_ISSNet::GerarCodigoMunicipioTomador() {
    const TEndereco& x = NFSe->Tomador.Endereco;
    Nos r;
    // The result holds two sibling entries, the city first and the state second, where the code is
    // reduced to its digits and the state is passed as it stands.
    r.push_back(talvex::dfe::escreverCampo(*this, kCidadeTomador, SomenteDigitos(x.CodigoMunicipio), 0));
    r.push_back(talvex::dfe::escreverCampo(*this, kEstadoTomador, x.UF, 0));
    return r;
}

// The family's own normalisation runs first, on the text with its prefixes still in place;
// prefixes and then line breaks are removed from its result.
QString TNFSeR_ISSNet::NormatizarXml(const QString& XML) {
    return RemoverQuebrasLinhaXml(RemoverPrefixosNamespace(TNFSeR_ABRASFv1::NormatizarXml(XML)));
}

// --- client ------------------------------------------------------------------------------------------------

// --- provider ----------------------------------------------------------------------------------------------

QString TRUVeNFSeXWebserviceISSNet::Operar(TMetodo M, const char* ANome, const QString& ACabecalho,
                                           const QString& AMSG) {
    // The declaration is added at the call, so the message text kept by the provider does not hold
    // it. AMSG must not bring one of its own, since XML allows a declaration only at the very
    // start.
    return TRUVeNFSeXWebserviceSoap11::Operar(M, ANome, ACabecalho, kDeclaracao + AMSG);
}

namespace providers {

using abrasf2::el;

void TRUVeNFSeProviderISSNet::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv1::DefinirConfiguracao(AConfiguracoes);
    ConfigGeral.Identificador.clear();
    TConfigMsgDados& m = ConfigMsgDados;
    m.PrefixoTS = QStringLiteral("tc");
    m.XmlRps.xmlns = esquemaISSNet("tipos_complexos.xsd");
    // This general fill comes before the schema names set below, which would be lost if it ran
    // after them.
    DefinirTodosSchemas(QStringLiteral("***"));
    // Each message in the namespace of its package's schema file, that file its schema.
    v3::AplicarNameSpacesDasMensagens(*this, QStringLiteral(TALVEX_XMLNS_ISSNET_MENSAGENS),
                                      QStringLiteral("servico_"), QStringLiteral(".xsd"));
    // One file name serves as both the end of the namespace and the schema name, so the two cannot
    // drift apart.
    const char* link = "servico_consultar_url_visualizacao_nfse_serie_envio.xsd";
    m.ConsultarLinkNFSe.xmlns = esquemaISSNet(link);
    ConfigSchemas.ConsultarLinkNFSe = QLatin1String(link);
    // The cancellation is signed inside its Pedido.
    m.CancelarNFSe.DocElemento = QStringLiteral("Pedido");
    ConfigAssinar.LoteRps = ConfigAssinar.CancelarNFSe = true;
}

// Messages that ask for the issuer's block through the virtual call get the CpfCnpj group; the
// cancellation below avoids it with a qualified call.
QString TRUVeNFSeProviderISSNet::BlocoEmitente(const QString& t) const {
    return emitenteEmCpfCnpj(TRUVeNFSeProviderABRASFv1::BlocoEmitente(t));
}

// "p1:CancelarNfseEnvio" declaring the three schemas, the Pedido without prefix, the note identified by the
// issuer's bare Cnpj; written whole before it is signed.
void TRUVeNFSeProviderISSNet::GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& R, TNFSeParamsResponse& P) {
    const TInfCancelamento& i = R.InfCancelamento();
    const QString t = QStringLiteral("tc:");
    // All three declarations bind a prefix and none sets a default namespace, which is what leaves
    // the unprefixed Pedido in no namespace.
    const QString ns =
        DeclaracaoNameSpace(esquemaISSNet("tipos_simples.xsd"), QStringLiteral("ts")) +
        DeclaracaoNameSpace(esquemaISSNet("tipos_complexos.xsd"), QStringLiteral("tc")) +
        DeclaracaoNameSpace(esquemaISSNet("servico_cancelar_nfse_envio.xsd"), QStringLiteral("p1"));
    // The call names the family's class on purpose: an unqualified BlocoEmitente would reach the
    // override above and wrap the Cnpj in a CpfCnpj group.
    const QString id = el(t, QStringLiteral("Numero"), EscaparTextoXml(i.NumeroNFSe)) +
                       TRUVeNFSeProviderABRASFv1::BlocoEmitente(t) +
                       el(t, QStringLiteral("CodigoMunicipio"), EscaparTextoXml(ConfigGeral.CodIBGE));
    // With no reason given the element is left out altogether, not written empty.
    const QString motivo = P.Motivo.isEmpty()
                               ? QString()
                               : el(t, QStringLiteral("MotivoCancelamentoNfse"), EscaparTextoXml(P.Motivo));
    // P.IdAttr is joined straight to the element name, so it must bring its own leading blank or
    // be empty. The Pedido written here is the element that DefinirConfiguracao names for the
    // signature.
    R.ArquivoEnvio = QStringLiteral("<p1:CancelarNfseEnvio") + ns + QStringLiteral("><Pedido><") + t +
                     QStringLiteral("InfPedidoCancelamento") + P.IdAttr + QLatin1Char('>') +
                     el(t, QStringLiteral("IdentificacaoNfse"), id) +
                     el(t, QStringLiteral("CodigoCancelamento"), EscaparTextoXml(i.CodCancelamento)) +
                     motivo + QStringLiteral("</") + t +
                     QStringLiteral("InfPedidoCancelamento></Pedido></p1:CancelarNfseEnvio>");
}

} // namespace providers

} // namespace talvex::nfse
