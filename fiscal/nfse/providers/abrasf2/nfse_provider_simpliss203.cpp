/*
 * Adapts the ABRASF 2.03 provider to the city's handling of a note's other information and of
 * cancellations. The reader looks for that information inside the service when the base has found
 * none, and the schema check is skipped for messages that carry it. The configuration is laid over
 * the base defaults, so the base call has to come first.
 */
#include "fiscal/nfse/providers/abrasf2/nfse_provider_simpliss203.h"

#include "fiscal/nfse/campos_abrasf2.h"
#include "fiscal/nfse/campos_abrasf2_servico.h"
#include "fiscal/nfse/campos_abrasf_leitura.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_pedido_abrasf.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/abrasf2_leitura.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

// Runs after the base reading and only fills a gap: information already in the note is never
// replaced.
void TNFSeR_SimplISS203::LerServico(No ANode) {
    namespace la = leitura_abrasf;
    TNFSeR_ABRASFv2::LerServico(ANode);
    if (!NFSe->OutrasInformacoes.isEmpty())
        return;
    namespace s = campos::abrasf2::Servico;
    No g = la::filho(ANode, s::grupo);
    if (!g)
        return;
    // Some answers wrap the service data in one more element; when it is there, the search
    // continues inside it.
    if (const No interno = la::filho(g, campos::leitura::abrasf2::tcDadosServico))
        g = interno;
    QString t = la::texto(g, s::OutrasInformacoes.campo);
    // The city's "<br>" (escaped once more or not) is a line break.
    t.replace(QStringLiteral("&lt;br&gt;"), QStringLiteral("\r\n"));
    // Both spellings may occur in one text: "A&lt;br&gt;B<br>C" ends up as three lines.
    t.replace(QStringLiteral("<br>"), QStringLiteral("\r\n"));
    NFSe->OutrasInformacoes = t;
}

namespace providers {

void TRUVeNFSeProviderSimplISS203::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv2::DefinirConfiguracao(AConfiguracoes);
    TConfigGeral& g = ConfigGeral;
    g.ModoEnvio = TmodoEnvio::meLoteAssincrono;
    g.QuebradeLinha = QStringLiteral("&#xD;&#xA;");
    g.ServicosDisponibilizados().EnviarLoteSincrono = false;
    g.Particularidades.PermiteTagOutrasInformacoes = true;
    ConfigMsgDados.GerarNSLoteRps = true;
    TConfigAssinar& a = ConfigAssinar;
    a.Rps = a.LoteRps = a.RpsGerarNFSe = true;
    TConfigWebServices& w = ConfigWebServices;
    w.VersaoDados = w.VersaoAtrib = QStringLiteral("2.03");
    // Built after the versions are set, so a header that quotes them carries 2.03.
    ConfigMsgDados.DadosCabecalho = MontarCabecalho(QString());
}

void TRUVeNFSeProviderSimplISS203::ValidarMensagemSchema(TNFSeWebserviceResponse& R, TMetodo AMetodo) {
    // The city takes the note's other information inside the service; the ABRASF 2.03 package has no place
    // for it, so an RPS that carries it is checked by the city alone.
    static const QRegularExpression outras(QStringLiteral("<(\\w+:)?OutrasInformacoes[\\s>]"));
    // Only these three methods can skip the check; a query or cancellation is validated even if
    // the element appears in it.
    if ((AMetodo == TMetodo::tmRecepcionar || AMetodo == TMetodo::tmGerar ||
         AMetodo == TMetodo::tmSubstituirNFSe) &&
        outras.match(R.ArquivoEnvio).hasMatch())
        return;
    TRUVeNFSeProviderABRASFv2::ValidarMensagemSchema(R, AMetodo);
}

void TRUVeNFSeProviderSimplISS203::LerConfirmacaoCancelamento(No comp, TNFSeWebserviceResponse& R) {
    namespace a2 = abrasf2;
    const No bloco = a2::filho(comp, a2::canc::NfseCancelamento);
    if (!bloco)
        return;
    // Cleared once a cancellation block is found, so a description from an earlier reading cannot
    // remain.
    R.DescSituacao.clear();
    if (const No conf = a2::filho(bloco, a2::canc::Confirmacao::nome)) {
        R.DataCanc = data(conf, a2::canc::Confirmacao::DataHoraCancelamento, FpFormatoDataHora);
        R.SucessoCanc = a2::positiva(R.DataCanc);
    }
    // Without a Confirmacao element, date and success flag keep the values R already had, and the
    // description follows those.
    if (a2::positiva(R.DataCanc) && R.SucessoCanc)
        R.DescSituacao = QStringLiteral("Nota Cancelada");
}

} // namespace providers

} // namespace talvex::nfse
