#include "fiscal/nfse/providers/abrasf2/nfse_provider_tributus.h"

#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/nfse_writer.h"
#include "fiscal/nfse/ruve_nfsex.h"

#include <QUrl>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

QString EnderecoComToken(const QString& AURL, const QString& AChave) {
    return AURL + (AURL.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?')) +
           QStringLiteral("tokenAuth=") + QString::fromLatin1(QUrl::toPercentEncoding(AChave.trimmed()));
}

namespace providers {

void TRUVeNFSeProviderTributus204::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv2::DefinirConfiguracao(AConfiguracoes);
    TConfigGeral& g = ConfigGeral;
    g.Identificador = QStringLiteral("id");
    g.Autenticacao().RequerChaveAutorizacao = true;
    // The key travels percent-encoded in the address.
    g.FormasSegredo |= fsPercentual;
    // The 2.04 layout demands the range's end, also for a range of one note.
    g.ConsultaPorFaixaPreencherNumNfseFinal = true;
    TConfigAssinar& a = ConfigAssinar;
    a.Rps = a.LoteRps = a.CancelarNFSe = a.RpsGerarNFSe = a.RpsSubstituirNFSe = true;
    TConfigWebServices& w = ConfigWebServices;
    w.VersaoDados = w.VersaoAtrib = QStringLiteral("2.04");
    ConfigMsgDados.DadosCabecalho = MontarCabecalho(QString());
    ConfigMsgDados.GerarPrestadorLoteRps = true;
    DefinirTodosSchemas(QStringLiteral("nfse_v2_04_ns.xsd"));
}

std::unique_ptr<TRUVeNFSeXWebservice> TRUVeNFSeProviderTributus204::InstanciarClienteWebservice(TMetodo M) {
    // The missing address is refused before anything is added to it; the key was checked before this.
    return std::make_unique<TRUVeNFSeXWebserviceTributus204>(
        &Owner(), M,
        EnderecoComToken(URLDoMetodo(M), Owner().Configuracoes().Geral().Emitente.WSChaveAutoriz));
}

} // namespace providers

} // namespace talvex::nfse
