// SimplISS's own API: the national DPS and event request over the vendor's REST service.

#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/dfe/gerador.h"
#include "fiscal/dfe/xml_document.h"
#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_simpliss.h"
#include "fiscal/nfse/providers/nacional/nfse_nacional_util.h"
#include "fiscal/nfse/providers/nacional/nfse_pedido_evento.h"
#include "fiscal/nfse/ruve_nfsex.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

TNFSeW_SimplISSAPIPropria::TNFSeW_SimplISSAPIPropria(IRUVeNFSeXProvider& AOwner)
    : TNFSeW_PadraoNacional(AOwner) {
    TNFSeW_SimplISSAPIPropria::DefinirConfiguracao();
}

void TNFSeW_SimplISSAPIPropria::DefinirConfiguracao() {
    TNFSeW_PadraoNacional::DefinirConfiguracao();
    TamMinimo = 5;
}

QString TRUVeNFSeXWebserviceSimplISSAPIPropria::TratarXmlRetornado(const QString& aXML) {
    // A PDF or JSON goes on untouched (decoding entities inside JSON strings could break it); of the rest,
    // markup is cleaned and passed on, plain text becomes the API's error object.
    const QString r = TratarRetornoNacional(aXML);
    if (r != aXML && aXML.contains(QLatin1Char('<')) && aXML.contains(QLatin1Char('>')))
        return RemoverPrefixosNamespace(RemoverDeclaracaoXml(
            RemoverEspacosEntreTags(DecodificarEntidades(RemoverQuebrasLinhaXml(aXML)))));
    return r;
}

namespace providers {

void TRUVeNFSeProviderSimplISSAPIPropria::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderPadraoNacional::DefinirConfiguracao(AConfiguracoes);
    ConfigSchemas.Validar = false;
}

void TRUVeNFSeProviderSimplISSAPIPropria::PrepararEnviarEvento(TNFSeEnviarEventoResponse& R) {
    TpedRegEvento& P = R.InfEvento().pedRegEvento;
    if (P.chNFSe.isEmpty()) {
        AdicionarErro(R, QStringLiteral("X004"), QStringLiteral("Nenhum Evento adicionado ao componente"));
        return;
    }
    // The key names the event's file and its path: only its own form.
    if (!nacional::conferirChaveNacional(R, P.chNFSe))
        return;
    // The request's own number, 1 when unset: a later request is not the first again.
    if (P.nPedRegEvento < 1)
        P.nPedRegEvento = 1;
    TConfiguracoesNFSe& c = Owner().Configuracoes();
    TOpcoesPedidoEvento o;
    o.nPedRegEvento = true;
    o.rejeicao = TMotivoRejeicao::mrInfRej;
    TDadosPedidoEvento d;
    d.nameSpace = ConfigMsgDados.EnviarEvento.xmlns;
    d.versao = ConfigWebServices.VersaoAtrib;
    d.autor = c.Geral().Emitente.CNPJ;
    d.fusoHorario =
        RUVeDFeUtil::TimeZoneOffset(c.WebServices().TimeZoneConf, c.WebServices().UF(), P.dhEvento);
    d.xDesc = DescricaoEventoLeiaute(P.tpEvento, ConfigWebServices.VersaoAtrib);
    const TPedidoEvento pedido = MontarPedidoEvento(P, o, d);
    P.ID = pedido.idPedido;
    R.ArquivoEnvio = pedido.xml;
    FChave = P.chNFSe;
    R.PathNome = GravarArquivoEvento(P.ID + QStringLiteral("-pedRegEvento"), R.ArquivoEnvio.toUtf8());
    FPath.clear();
    FMethod = QStringLiteral("POST");
}

void TRUVeNFSeProviderSimplISSAPIPropria::TratarRetornoEnviarEvento(TNFSeEnviarEventoResponse& R) {
    const TpedRegEvento& P = R.InfEvento().pedRegEvento;
    R.SucessoCanc = false;
    R.DescSituacao.clear();
    LerResposta(R, QStringLiteral("dataHoraProcessamento"), [&](const QJsonObject&) {
        if (!R.Sucesso)
            return;
        R.tpEvento = P.tpEvento;
        R.nSeqEvento = P.nPedRegEvento;
        R.idEvento = P.ID;
        const bool cancela =
            P.tpEvento == TtpEvento::teCancelamento || P.tpEvento == TtpEvento::teCancelamentoSubstituicao;
        R.SucessoCanc = cancela;
        R.DescSituacao = cancela ? QStringLiteral("Nota Cancelada") : tpEventoDescricao(P.tpEvento);
    });
}

} // namespace providers

} // namespace talvex::nfse
