#include "fiscal/nfse/providers/abrasf1/mensagens_v3.h"

#include "fiscal/nfse/nfse_provider_base.h"

namespace talvex::nfse::v3 {

namespace {

struct MensagemAbrasf1 {
    TDocElement TConfigMsgDados::*elemento;
    QString TConfigSchemas::*schema;
    const char* radical;
};

const MensagemAbrasf1 kMensagens[] = {
    {&TConfigMsgDados::LoteRps, &TConfigSchemas::Recepcionar, "enviar_lote_rps"},
    {&TConfigMsgDados::ConsultarSituacao, &TConfigSchemas::ConsultarSituacao, "consultar_situacao_lote_rps"},
    {&TConfigMsgDados::ConsultarLote, &TConfigSchemas::ConsultarLote, "consultar_lote_rps"},
    {&TConfigMsgDados::ConsultarNFSeRps, &TConfigSchemas::ConsultarNFSeRps, "consultar_nfse_rps"},
    {&TConfigMsgDados::ConsultarNFSe, &TConfigSchemas::ConsultarNFSe, "consultar_nfse"},
    {&TConfigMsgDados::CancelarNFSe, &TConfigSchemas::CancelarNFSe, "cancelar_nfse"},
};

} // namespace

void AplicarNameSpacesDasMensagens(ConfiguracaoProvedor& p, const QString& base, const QString& prefixo,
                                   const QString& sufixo) {
    for (const MensagemAbrasf1& m : kMensagens) {
        const QString arquivo = prefixo + QLatin1String(m.radical) + QStringLiteral("_envio") + sufixo;
        if (!base.isEmpty())
            (p.ConfigMsgDados.*m.elemento).xmlns = base + QLatin1Char('/') + arquivo;
        p.ConfigSchemas.*m.schema = arquivo;
    }
}

void AplicarMensagensV3(ConfiguracaoProvedor& p, const QString& base) {
    p.DefinirTodosSchemas(QStringLiteral("***"));
    AplicarNameSpacesDasMensagens(p, base, QStringLiteral("servico_"), QStringLiteral("_v03.xsd"));
    // The RPS in the types' namespace; the range query is the NFS-e query's message.
    p.ConfigMsgDados.XmlRps.xmlns = base + QStringLiteral("/tipos_v03.xsd");
    p.ConfigMsgDados.ConsultarNFSePorFaixa.xmlns = p.ConfigMsgDados.ConsultarNFSe.xmlns;
    p.ConfigSchemas.ConsultarNFSePorFaixa = p.ConfigSchemas.ConsultarNFSe;
    p.ConfigMsgDados.DadosCabecalho = QStringLiteral("<ns2:cabecalho versao=\"3\" xmlns:ns2=\"") +
                                      EscaparTextoXml(base) +
                                      QStringLiteral("/cabecalho_v03.xsd\"><versaoDados>3</versaoDados>"
                                                     "</ns2:cabecalho>");
}

void AplicarMensagensGinfes(ConfiguracaoProvedor& p) {
    p.ConfigMsgDados.Prefixo = QStringLiteral("ns3");
    p.ConfigMsgDados.PrefixoTS = QStringLiteral("ns4");
    AplicarMensagensV3(p, kBaseGinfes);
}

} // namespace talvex::nfse::v3
