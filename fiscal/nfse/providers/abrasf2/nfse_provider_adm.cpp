/*
 * Configures the Adm provider and puts its three access credentials into the body of each message.
 * The block goes in just before the family's signing step, at a place that depends on the method,
 * and FInseridos remembers the inserted texts. The schema check then runs on a copy without them,
 * and the full message is put back for sending. Signing must therefore come before validation for
 * each request, with both on the same provider object.
 */
#include "fiscal/nfse/providers/abrasf2/nfse_provider_adm.h"
#include "fiscal/dfe/xml_namespaces.h"

#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/ruve_nfsex.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

const QString kNameSpaceAdm = QStringLiteral(TALVEX_XMLNS_ABRASF);

} // namespace

namespace {

// The text before the first occurrence of the marker; unchanged without it.
QString antesDaMarca(const QString& t, const QString& marca, const QString& texto) {
    // Inserting "B" at the marker "X" turns "aXc" into "aBXc": the marker stays and later
    // occurrences are not touched.
    const int i = t.indexOf(marca);
    return i < 0 ? t : t.left(i) + texto + t.mid(i);
}

} // namespace

namespace providers {

void TRUVeNFSeProviderAdm201::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv2::DefinirConfiguracao(AConfiguracoes);
    TConfigGeral& g = ConfigGeral;
    g.ModoEnvio = TmodoEnvio::meLoteAssincrono;
    TRUVeNFSeXAutenticacao& a = g.Autenticacao();
    // All three are required, and BlocoCredenciais writes its block only when all three are
    // filled.
    a.RequerLogin = a.RequerChaveAcesso = a.RequerChaveAutorizacao = true;
    TConfigAssinar& s = ConfigAssinar;
    s.Rps = s.LoteRps = s.CancelarNFSe = s.RpsGerarNFSe = s.RpsSubstituirNFSe = s.SubstituirNFSe = true;
    TConfigWebServices& w = ConfigWebServices;
    w.VersaoDados = QStringLiteral("2.01");
    w.VersaoAtrib = QStringLiteral("1.00");
    // The messages' namespace is the environment's, as the city table gives it; the city's package declares
    // the ABRASF short form, which stands when the table gives none.
    const TWebserviceInfo& i =
        g.Ambiente == TRUVeTipoAmbiente::taHomologacao ? w.Homologacao() : w.Producao();
    const QString ns = i.XMLNameSpace.trimmed();
    DefinirTodosNameSpaces(ns.isEmpty() ? kNameSpaceAdm : ns);
    ConfigMsgDados.DadosCabecalho = MontarCabecalho(QString());
    DefinirTodosSchemas(QStringLiteral("nfse_v201.xsd"));
}

// The markers are compared as plain text without a namespace prefix, and a message that lacks its
// marker comes back unchanged. Inserir relies on this to tell whether anything was put in.
QString TRUVeNFSeProviderAdm201::InserirCredenciais(const QString& m, TMetodo metodo, const QString& bloco) {
    switch (metodo) {
    case TMetodo::tmRecepcionar:
    case TMetodo::tmRecepcionarSincrono:
        // Two separate insertions: the credentials go before QuantidadeRps and the Resposta
        // element before ListaRps. Other text stands between them, which is why FInseridos holds
        // them as two entries.
        return antesDaMarca(antesDaMarca(m, QStringLiteral("<QuantidadeRps>"), bloco),
                            QStringLiteral("<ListaRps>"), QStringLiteral("<Resposta>1</Resposta>"));
    case TMetodo::tmConsultarLote:
    case TMetodo::tmConsultarNFSePorRps:
    case TMetodo::tmConsultarNFSePorFaixa:
    case TMetodo::tmConsultarNFSeServicoPrestado:
    case TMetodo::tmConsultarNFSeServicoTomado:
        // The block lands inside the group, as its last content, because the marker is the closing
        // tag.
        return antesDaMarca(m, QStringLiteral("</Prestador>"), bloco);
    case TMetodo::tmCancelarNFSe:
        return antesDaMarca(m, QStringLiteral("<CodigoMunicipio>"), bloco);
    default:
        return m;
    }
}

QString TRUVeNFSeProviderAdm201::BlocoCredenciais() const {
    const auto& e = Owner().Configuracoes().Geral().Emitente;
    if (e.WSUser.isEmpty() || e.WSChaveAcesso.isEmpty() || e.WSChaveAutoriz.isEmpty())
        return QString();
    // The values are escaped, so a key containing an ampersand does not break the message. The
    // access key becomes Key, the authorization key Auth and the user RequestId.
    return QStringLiteral("<Key>") + EscaparTextoXml(e.WSChaveAcesso) + QStringLiteral("</Key><Auth>") +
           EscaparTextoXml(e.WSChaveAutoriz) + QStringLiteral("</Auth><RequestId>") +
           EscaparTextoXml(e.WSUser) + QStringLiteral("</RequestId>");
}

void TRUVeNFSeProviderAdm201::Inserir(TNFSeWebserviceResponse& R, TMetodo metodo) {
    // What an earlier request left is dropped first; otherwise the schema check could cut text
    // that this request never received.
    FInseridos.clear();
    const QString bloco = BlocoCredenciais();
    // Without the three the request stops at the check; nothing is put in.
    if (bloco.isEmpty())
        return;
    const QString antes = R.ArquivoEnvio;
    R.ArquivoEnvio = InserirCredenciais(antes, metodo, bloco);
    // An unchanged message means the marker was not found, so nothing is recorded for removal.
    if (R.ArquivoEnvio == antes)
        return;
    FInseridos << bloco;
    if (metodo == TMetodo::tmRecepcionar || metodo == TMetodo::tmRecepcionarSincrono)
        FInseridos << QStringLiteral("<Resposta>1</Resposta>");
}

// The insertion precedes the family's signing so that a signature made there covers the
// credentials; text added to a signed element afterwards would invalidate it. Modes other than the
// two batch ones get no block, and the record is cleared so that validation removes nothing.
void TRUVeNFSeProviderAdm201::AssinarEmite(TNFSeEmiteResponse& R) {
    if (R.ModoEnvio == TmodoEnvio::meLoteAssincrono)
        Inserir(R, TMetodo::tmRecepcionar);
    else if (R.ModoEnvio == TmodoEnvio::meLoteSincrono)
        Inserir(R, TMetodo::tmRecepcionarSincrono);
    else
        FInseridos.clear();
    TRUVeNFSeProviderABRASFv2::AssinarEmite(R);
}

void TRUVeNFSeProviderAdm201::AssinarConsultaLoteRps(TNFSeConsultaLoteRpsResponse& R) {
    Inserir(R, TMetodo::tmConsultarLote);
    TRUVeNFSeProviderABRASFv2::AssinarConsultaLoteRps(R);
}

void TRUVeNFSeProviderAdm201::AssinarConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    Inserir(R, TMetodo::tmConsultarNFSePorRps);
    TRUVeNFSeProviderABRASFv2::AssinarConsultaNFSeporRps(R);
}

void TRUVeNFSeProviderAdm201::AssinarConsultaNFSe(TNFSeConsultaNFSeResponse& R) {
    // The three page-wise queries place the block alike.
    Inserir(R, TMetodo::tmConsultarNFSePorFaixa);
    TRUVeNFSeProviderABRASFv2::AssinarConsultaNFSe(R);
}

void TRUVeNFSeProviderAdm201::AssinarCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    Inserir(R, TMetodo::tmCancelarNFSe);
    TRUVeNFSeProviderABRASFv2::AssinarCancelaNFSe(R);
}

// Checks the message without the credentials against the schema, then restores it and reports a
// missing credential.
void TRUVeNFSeProviderAdm201::ValidarMensagemSchema(TNFSeWebserviceResponse& R, TMetodo metodo) {
    const QString enviado = R.ArquivoEnvio;
    QString conferido = enviado;
    for (const QString& t : std::as_const(FInseridos)) {
        // Only the first occurrence of each recorded text is removed, matching the single
        // insertion made for it.
        const int i = conferido.indexOf(t);
        if (i >= 0)
            conferido.remove(i, t.size());
    }
    FInseridos.clear();
    R.ArquivoEnvio = conferido;
    TRUVeNFSeProviderABRASFv2::ValidarMensagemSchema(R, metodo);
    // The copy served the check alone; the message that goes on is the one with the credentials,
    // exactly as it was signed.
    R.ArquivoEnvio = enviado;

    const auto& e = Owner().Configuracoes().Geral().Emitente;
    // The chain reports only the first credential missing, in the order user, access key,
    // authorization key. With all three empty the answer is just X119.
    if (e.WSUser.isEmpty())
        AdicionarErro(R, QStringLiteral("X119"), QStringLiteral("Emitente.WSUser não informado."));
    else if (e.WSChaveAcesso.isEmpty())
        AdicionarErro(R, QStringLiteral("X124"), QStringLiteral("Emitente.WSChaveAcesso não informada."));
    else if (e.WSChaveAutoriz.isEmpty())
        AdicionarErro(R, QStringLiteral("X125"), QStringLiteral("Emitente.WSChaveAutoriz não informada."));
}

} // namespace providers

} // namespace talvex::nfse
