#include "fiscal/nfse/providers/abrasf1/mensagens_v3.h"

#include "fiscal/nfse/nfse_provider_base.h"

namespace talvex::nfse::v3 {

namespace {

struct MensagemV3 {
    TDocElement TConfigMsgDados::*elemento;
    QString TConfigSchemas::*schema; // none: the element's namespace only
    const char* arquivo;
};

const MensagemV3 kMensagensV3[] = {
    {&TConfigMsgDados::XmlRps, nullptr, "tipos_v03.xsd"},
    {&TConfigMsgDados::LoteRps, &TConfigSchemas::Recepcionar, "servico_enviar_lote_rps_envio_v03.xsd"},
    {&TConfigMsgDados::ConsultarSituacao, &TConfigSchemas::ConsultarSituacao,
     "servico_consultar_situacao_lote_rps_envio_v03.xsd"},
    {&TConfigMsgDados::ConsultarLote, &TConfigSchemas::ConsultarLote,
     "servico_consultar_lote_rps_envio_v03.xsd"},
    {&TConfigMsgDados::ConsultarNFSeRps, &TConfigSchemas::ConsultarNFSeRps,
     "servico_consultar_nfse_rps_envio_v03.xsd"},
    {&TConfigMsgDados::ConsultarNFSe, &TConfigSchemas::ConsultarNFSe, "servico_consultar_nfse_envio_v03.xsd"},
    {&TConfigMsgDados::ConsultarNFSePorFaixa, &TConfigSchemas::ConsultarNFSePorFaixa,
     "servico_consultar_nfse_envio_v03.xsd"},
    {&TConfigMsgDados::CancelarNFSe, &TConfigSchemas::CancelarNFSe, "servico_cancelar_nfse_envio_v03.xsd"},
};

} // namespace

void AplicarMensagensV3(ConfiguracaoProvedor& p, const QString& base) {
    p.DefinirTodosSchemas(QStringLiteral("***"));
    for (const MensagemV3& m : kMensagensV3) {
        const QString arquivo = QLatin1String(m.arquivo);
        (p.ConfigMsgDados.*m.elemento).xmlns = base + QLatin1Char('/') + arquivo;
        if (m.schema)
            p.ConfigSchemas.*m.schema = arquivo;
    }
    p.ConfigMsgDados.DadosCabecalho = QStringLiteral("<ns2:cabecalho versao=\"3\" xmlns:ns2=\"") +
                                      EscaparTextoXml(base) +
                                      QStringLiteral("/cabecalho_v03.xsd\"><versaoDados>3</versaoDados>"
                                                     "</ns2:cabecalho>");
}

} // namespace talvex::nfse::v3
