/*
 * Sets up the fintelISS 2.00 and 2.02 providers and writes the parts of a 2.02 RPS that differ
 * from the family's. The 2.02 provider runs the whole 2.00 configuration first and then changes
 * only what differs, so a change to 2.00 reaches 2.02 as well. The writer hands its sections to
 * declarative layouts and leaves the single service group empty, because the services go out as a
 * list. The city's namespace is read once during configuration, and its absence is reported when
 * the required keys are checked.
 */
#include "fiscal/nfse/providers/abrasf2/nfse_provider_fintelISS.h"

#include "fiscal/dfe/campo_layout.h"
#include "fiscal/nfse/leiaute_proprio.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_pedido_abrasf.h"
#include "fiscal/nfse/nfse_provider_config.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf2/campos_fintelISS.h"
#include "fiscal/nfse/providers/abrasf2/ganchos_servico.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_fisco.h"

#include <QRegularExpression>

using namespace RUVeNFSeXConversao;
using talvex::dfe::GrupoWriter;

namespace talvex::nfse {

namespace cfin = campos::fintelISS;

// --- 2.02 --------------------------------------------------------------------------------------------------

void TNFSeW_fintelISS202::MontarIdRps() {
    // Prefix, number and series are joined with nothing between them: number 15 of series A gives
    // "rps15A".
    NFSe->InfID.ID = QStringLiteral("rps") + NFSe->IdentificacaoRps.Numero + NFSe->IdentificacaoRps.Serie;
}

// The service travels per item in ListaServicos.
TNFSeW_ABRASFv2::No TNFSeW_fintelISS202::GerarServico() {
    // A null node stands for "no such group"; returning the family's node here would send the
    // service a second time, outside the list.
    return nullptr;
}

// One Servico per item (campos_fintelISS.campos): the family's hooks of a Servico, and its exigibility as the
// family writes it (a code that is no number the writer's alert).
TNFSeW_ABRASFv2::No TNFSeW_fintelISS202::GerarListaServicos() {
    // The hook captures this writer, which is fine because the hooks live only until escrever
    // returns. They add to the family's set, so its other hooks still apply to each item.
    const leiaute::Ganchos g = providers::abrasf2::ganchosServico().escrito(
        "exigibilidadeISS", [this](const leiaute::Contexto&, GrupoWriter& w, const talvex::dfe::Campo&) {
            campoExigibilidadeISS(w);
        });
    return leiaute::escrever(*this, cfin::leiautes::listaServicos, *NFSe, g);
}

// The layout is written with no hooks, so a field added to it that needs special handling also
// needs a hook passed here.
TNFSeW_ABRASFv2::No TNFSeW_fintelISS202::GerarValoresServico() {
    return leiaute::escrever(*this, cfin::leiautes::valoresServico, *NFSe, {});
}

// --- 2.04 --------------------------------------------------------------------------------------------------

namespace providers {

// The family's settings come first so that the ones below have the last word. Signing is switched
// on for the single RPS, the batch, the cancellation and the RPS of a direct generation.
void TRUVeNFSeProviderfintelISS200::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv2::DefinirConfiguracao(AConfiguracoes);
    TConfigAssinar& a = ConfigAssinar;
    a.Rps = a.LoteRps = a.CancelarNFSe = a.RpsGerarNFSe = true;
    TConfigWebServices& w = ConfigWebServices;
    // 2.00 sends the data version 2.02.
    w.VersaoDados = w.VersaoAtrib = QStringLiteral("2.02");
    w.AtribVerLote = QStringLiteral("versao");
    ConfigMsgDados.DadosCabecalho = MontarCabecalho(QString());
    DefinirTodosSchemas(QStringLiteral("nfseV202.xsd"));
    // The provider's service namespace: the one the city table gives, else "/WebService" on its host.
    for (TWebserviceInfo* info : {&w.Producao(), &w.Homologacao()})
        if (info->NameSpace.trimmed().isEmpty())
            info->NameSpace = EnderecoNoHost(info->Recepcionar, QStringLiteral("/WebService"));
}

// The code is appended straight to the family's path, which therefore has to end in a separator:
// code " 1234567 " adds "1234567/". A code such as "12345" or "../x" fails the seven-digit test
// and the family's path is returned unchanged.
QString TRUVeNFSeProviderfintelISS200::GetSchemaPath() {
    QString r = TRUVeNFSeProviderABRASFv2::GetSchemaPath();
    // A code from the settings becomes a folder name only when it is one.
    static const QRegularExpression ibge(QStringLiteral("^\\d{7}$"));
    const QString codigo = ConfigGeral.CodIBGE.trimmed();
    if (ibge.match(codigo).hasMatch())
        r = (r + codigo).trimmed() + QLatin1Char('/');
    return r;
}

void TRUVeNFSeProviderfintelISS202::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderfintelISS200::DefinirConfiguracao(AConfiguracoes);
    // Only the RPS signature is taken back; the other three set by 2.00 stay on.
    ConfigAssinar.Rps = false;
    ConfigWebServices.AtribVerLote.clear();
    // Every message in the city's namespace.
    const QString ns = ConfigWebServices.Producao().XMLNameSpace.trimmed();
    ConfigMsgDados.XmlRps.xmlns = ns;
    DefinirTodosNameSpaces(ns);
    // 2.00 built the header with an empty namespace, so it is built again here with the city's.
    ConfigMsgDados.DadosCabecalho = MontarCabecalho(ns);
    ConfigGeral.DetalharServico = true;
    ConfigGeral.Particularidades.PermiteMaisDeUmServico = true;
    ConfigGeral.Particularidades.PermiteTagOutrasInformacoes = true;
}

void TRUVeNFSeProviderfintelISS202::VerificarChavesRequeridas(TNFSeWebserviceResponse& R) {
    // The inherited checks run first, and this error is added to theirs. The namespace was trimmed
    // during configuration, so a key holding only blanks counts as missing too.
    TRUVeNFSeProviderfintelISS200::VerificarChavesRequeridas(R);
    if (ConfigMsgDados.XmlRps.xmlns.isEmpty())
        AdicionarErro(R, QStringLiteral("X006"),
                      QStringLiteral("O namespace das mensagens da cidade não está configurado (chave "
                                     "ProXMLNameSpace da tabela de cidades); informe-o na configuração da "
                                     "cidade. Nada foi enviado."));
}

std::unique_ptr<TNFSeWClass> TRUVeNFSeProviderfintelISS202::InstanciarGravadorXml(TNFSe&) {
    return std::make_unique<TNFSeW_fintelISS202>(*this);
}

std::unique_ptr<TNFSeRClass> TRUVeNFSeProviderfintelISS202::InstanciarLeitorXml(TNFSe&) {
    return std::make_unique<TNFSeR_fintelISS202>(*this);
}

} // namespace providers

} // namespace talvex::nfse
