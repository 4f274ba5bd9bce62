/*
 * Adapts the ABRASF 2.03 messages and the SOAP call to SiapSistemas. The city's AliasCidade is
 * checked first and then gives the namespace and the actions, kept in a table that each client
 * object builds once. The provider sets the root element names, builds its own batch for the two
 * batch modes and renames the root of the family's cancellation request. The prefix "nfse" used in
 * those names is bound by the table's declaration, so messages and table depend on each other.
 */
#include "fiscal/nfse/providers/abrasf2/nfse_provider_siapsistemas.h"
#include "fiscal/dfe/xml_namespaces.h"
#include "fiscal/nfse/providers/abrasf/lote_rps.h"

#include "fiscal/dfe/dfe_exceptions.h"
#include "fiscal/nfse/nfse_provider_config.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/ruve_nfsex.h"

#include <QRegularExpression>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

const QString kNameSpaceAbrasf = QStringLiteral(TALVEX_XMLNS_ABRASF);

} // namespace

// Both failures are thrown while the table is being prepared, before a request exists. Spaces at
// the ends are trimmed away, but one inside the value is refused.
QString TRUVeNFSeXWebserviceSiapSistemas203::Alias() const {
    const QString alias = ConfigGeral().Params().ValorParametro(QStringLiteral("AliasCidade")).trimmed();
    if (alias.isEmpty())
        throw ERUVeDFeException(QStringLiteral("O parâmetro AliasCidade da cidade não está informado (Params "
                                               "da tabela de cidades): informe o endereço do serviço "
                                               "SiapSistemas da cidade. Nada foi enviado."));
    // It goes into an attribute and into the SOAPAction header: visible characters of a URI only.
    static const QRegularExpression uri(QStringLiteral("^[A-Za-z0-9:/?#\\[\\]@!$&'()*+,;=._~%-]+$"));
    if (!uri.match(alias).hasMatch())
        throw ERUVeDFeException(QStringLiteral("O parâmetro AliasCidade da cidade (\"") + alias +
                                QStringLiteral("\") não é um endereço válido: use o endereço do serviço, "
                                               "sem espaços nem aspas. Nada foi enviado."));
    return alias;
}

// Nothing is put between the alias and the suffix, so the parameter must bring its own separator:
// "urn:x/" gives "urn:x/RPS" here and "urn:x/RPSaction/" as the beginning of the actions.
QString TRUVeNFSeXWebserviceSiapSistemas203::Namespace() const {
    return Alias() + QStringLiteral("RPS");
}

QString TRUVeNFSeXWebserviceSiapSistemas203::SoapAction() const {
    return Alias() + QStringLiteral("RPSaction/");
}

const TTabelaCliente* TRUVeNFSeXWebserviceSiapSistemas203::Tabela() const {
    if (!FTabela) {
        // The table holds bare pointers into these two byte arrays. They are filled before it and
        // must not be changed or released while it is in use. If the alias is refused, FTabela
        // stays empty and the next call tries again.
        FNamespace = Namespace().toUtf8();
        FSoapAction = SoapAction().toUtf8();
        // A copy of the shared table, so one city's namespace and actions do not reach another
        // client.
        FTabela = clienteSiapSistemas();
        FTabela->declaracoes = {{"xmlns:nfse", TValorCidade::vcNenhum, FNamespace.constData()}};
        FTabela->prefixoAcaoPadrao = FSoapAction.constData();
    }
    return &*FTabela;
}

QString TRUVeNFSeXWebserviceSiapSistemas203::TratarXmlRetornado(const QString& aXML) {
    return ExtrairBody(aXML);
}

namespace providers {

void TRUVeNFSeProviderSiapSistemas203::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv2::DefinirConfiguracao(AConfiguracoes);
    TConfigGeral& g = ConfigGeral;
    g.ConsultaNFSe = false;
    TRUVeNFSeXServicosDispobilizados& s = g.ServicosDisponibilizados();
    s.ConsultarRps = s.ConsultarFaixaNfse = s.ConsultarServicoPrestado = s.ConsultarServicoTomado =
        s.SubstituirNfse = false;
    ConfigAssinar.IncluirURI = false;
    // The batch states its version in an element after the list, so the attribute is left out.
    ConfigWebServices.AtribVerLote.clear();
    TConfigMsgDados& m = ConfigMsgDados;
    m.LoteRps.DocElemento = QStringLiteral("nfse:Enviarloterpsenvio");
    m.ConsultarLote.DocElemento = QStringLiteral("nfse:Consultarloterpsenvio");
    m.CancelarNFSe.DocElemento = QStringLiteral("nfse:Cancelarnfseenvio");
    m.GerarNFSe.DocElemento = QStringLiteral("nfse:Gerarnfseenvio");
    m.LoteRpsSincrono.DocElemento = QStringLiteral("nfse:Enviarloterpssincronoenvio");
    // The prefix has no declaration in this text; it is valid only inside the envelope, where the
    // table binds it.
    m.DadosCabecalho =
        QStringLiteral("<nfse:Cabecalho xmlns=\"") + kNameSpaceAbrasf +
        QStringLiteral("\"><Versao>1.0</Versao><versaoDados>2.03</versaoDados></nfse:Cabecalho>");
    ConfigSchemas.Validar = false;
}

void TRUVeNFSeProviderSiapSistemas203::GerarMsgDadosEmite(TNFSeEmiteResponse& R, TNFSeParamsResponse& P) {
    // Other modes, such as a single note, keep the family's message; only the batches have a
    // layout of their own.
    if (R.ModoEnvio != TmodoEnvio::meLoteAssincrono && R.ModoEnvio != TmodoEnvio::meLoteSincrono) {
        TRUVeNFSeProviderABRASFv2::GerarMsgDadosEmite(R, P);
        return;
    }
    const QString& t = P.Prefixo2;
    const auto el = [&t](const QString& nome, const QString& valor) {
        return QLatin1Char('<') + t + nome + QLatin1Char('>') + valor + QStringLiteral("</") + t + nome +
               QLatin1Char('>');
    };
    const auto& e = Owner().Configuracoes().Geral().Emitente;
    // No "Prestador": the CNPJ element wraps the family's CpfCnpj choice.
    const QString emissor =
        el(QStringLiteral("Cnpj"), MontarTagCpfCnpj(e.CNPJ, t)) + MontarTagInscricaoMunicipal(e.InscMun, t);
    // The batch's Id and version are elements after the list, not attributes.
    R.ArquivoEnvio = talvex::nfse::abrasf::MontarLoteRps(
        P, R.NumeroLote, emissor, Owner().NotasFiscais().Count(),
        {.atributosLote = P.NameSpace2,
         .valoresFinais = {{QStringLiteral("Id"), QStringLiteral("Lote_") + R.NumeroLote},
                           {QStringLiteral("Versao"), ConfigWebServices.VersaoDados}}});
}

// The family writes the request under its own root name, and only the opening and closing names
// are exchanged afterwards. Attributes and content between them stay as they were.
void TRUVeNFSeProviderSiapSistemas203::GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& R,
                                                                TNFSeParamsResponse& P) {
    TRUVeNFSeProviderABRASFv2::GerarMsgDadosCancelaNFSe(R, P);
    const QString familia = P.Prefixo + QStringLiteral("CancelarNfseEnvio");
    const QString propria = ConfigMsgDados.CancelarNFSe.DocElemento;
    QString& x = R.ArquivoEnvio;
    // Both ends must match before either is touched, so the root never ends up with two different
    // names.
    if (x.startsWith(QLatin1Char('<') + familia) &&
        x.endsWith(QStringLiteral("</") + familia + QLatin1Char('>'))) {
        // The added 1 is for "<" and the 3 below for "</" and ">". With "CancelarNfseEnvio" (17
        // characters) and no prefix, 18 characters go at the start and 20 at the end. The second
        // position uses the size after the first exchange, so names of different length do no
        // harm.
        x.replace(0, familia.size() + 1, QLatin1Char('<') + propria);
        x.replace(x.size() - familia.size() - 3, familia.size() + 3,
                  QStringLiteral("</") + propria + QLatin1Char('>'));
    }
}

} // namespace providers

} // namespace talvex::nfse
