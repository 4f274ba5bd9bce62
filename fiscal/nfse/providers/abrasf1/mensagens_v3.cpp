#include "fiscal/nfse/providers/abrasf1/mensagens_v3.h"

#include "fiscal/nfse/nfse_provider_base.h"

namespace talvex::nfse::v3 {

namespace {

const TMensagemEsquema kMensagensV3[] = {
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

void AplicarNameSpacesDasMensagens(ConfiguracaoProvedor& p, const QString& base,
                                   std::span<const TMensagemEsquema> mensagens) {
    for (const TMensagemEsquema& m : mensagens) {
        const QString arquivo = QLatin1String(m.arquivo);
        if (!base.isEmpty())
            (p.ConfigMsgDados.*m.elemento).xmlns = base + QLatin1Char('/') + arquivo;
        if (m.schema)
            p.ConfigSchemas.*m.schema = arquivo;
    }
}

void AplicarMensagensV3(ConfiguracaoProvedor& p, const QString& base) {
    p.DefinirTodosSchemas(QStringLiteral("***"));
    AplicarNameSpacesDasMensagens(p, base, kMensagensV3);
    p.ConfigMsgDados.DadosCabecalho = QStringLiteral("<ns2:cabecalho versao=\"3\" xmlns:ns2=\"") +
                                      EscaparTextoXml(base) +
                                      QStringLiteral("/cabecalho_v03.xsd\"><versaoDados>3</versaoDados>"
                                                     "</ns2:cabecalho>");
}

} // namespace talvex::nfse::v3
