// Giss's client table, configuration and messages; its writer and reader in nfse_provider_giss_rps.cpp.

#include "fiscal/nfse/providers/abrasf2/nfse_provider_giss.h"
#include "fiscal/nfse/providers/abrasf/lote_rps.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_paises.h"
#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/providers/abrasf/abrasf2_leitura.h"
#include "fiscal/nfse/ruve_nfsex.h"

#include <QRegularExpression>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// Each message's schema file, which is also the last part of its namespace.
struct MensagemGiss {
    TDocElement TConfigMsgDados::*elemento;
    QString TConfigSchemas::*schema; // none: the RPS types and the header
    const char* arquivo;
};
const MensagemGiss kMensagensGiss[] = {
    {&TConfigMsgDados::XmlRps, nullptr, "tipos-v2_04.xsd"},
    {&TConfigMsgDados::LoteRps, &TConfigSchemas::Recepcionar, "enviar-lote-rps-envio-v2_04.xsd"},
    {&TConfigMsgDados::LoteRpsSincrono, &TConfigSchemas::RecepcionarSincrono,
     "enviar-lote-rps-sincrono-envio-v2_04.xsd"},
    {&TConfigMsgDados::GerarNFSe, &TConfigSchemas::GerarNFSe, "gerar-nfse-envio-v2_04.xsd"},
    {&TConfigMsgDados::ConsultarLote, &TConfigSchemas::ConsultarLote, "consultar-lote-rps-envio-v2_04.xsd"},
    {&TConfigMsgDados::ConsultarNFSeRps, &TConfigSchemas::ConsultarNFSeRps,
     "consultar-nfse-rps-envio-v2_04.xsd"},
    {&TConfigMsgDados::ConsultarNFSePorFaixa, &TConfigSchemas::ConsultarNFSePorFaixa,
     "consultar-nfse-faixa-envio-v2_04.xsd"},
    {&TConfigMsgDados::ConsultarNFSeServicoPrestado, &TConfigSchemas::ConsultarNFSeServicoPrestado,
     "consultar-nfse-servico-prestado-envio-v2_04.xsd"},
    {&TConfigMsgDados::ConsultarNFSeServicoTomado, &TConfigSchemas::ConsultarNFSeServicoTomado,
     "consultar-nfse-servico-tomado-envio-v2_04.xsd"},
    {&TConfigMsgDados::CancelarNFSe, &TConfigSchemas::CancelarNFSe, "cancelar-nfse-envio-v2_04.xsd"},
    {&TConfigMsgDados::SubstituirNFSe, &TConfigSchemas::SubstituirNFSe, "substituir-nfse-envio-v2_04.xsd"},
};
const char* const kCabecalhoGiss = "cabecalho-v2_04.xsd";

// The types namespace on every declaration start tag of the text that has none of its own.
QString DeclararTipos(QString xml, const QString& tipos) {
    static const QRegularExpression inf(QStringLiteral("<InfDeclaracaoPrestacaoServico(\\s[^>]*)?>"));
    QString r;
    qsizetype de = 0;
    for (auto it = inf.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        r += xml.mid(de, m.capturedStart() - de);
        QString tag = m.captured(0);
        if (!m.captured(1).contains(QRegularExpression(QStringLiteral("\\sxmlns\\s*="))))
            tag.insert(int(qstrlen("<InfDeclaracaoPrestacaoServico")),
                       TRUVeNFSeXProvider::DeclaracaoNameSpace(tipos));
        r += tag;
        de = m.capturedEnd();
    }
    return r + xml.mid(de);
}

} // namespace

namespace providers {

namespace {

// One alert per ISO country code of the answer that the table does not hold (the note keeps no country).
void alertarPaisesDesconhecidos(TNFSeWebserviceResponse& R) {
    static const QRegularExpression re(QStringLiteral("<(?:[\\w.-]+:)?CodigoPais>\\s*(\\d+)\\s*</"));
    QStringList vistos;
    for (auto it = re.globalMatch(R.ArquivoRetorno); it.hasNext();) {
        const QString codigo = it.next().captured(1);
        const int iso = codigo.toInt();
        if (iso == 0 || CodigoISOToCodigoPais(iso) != 0 || vistos.contains(codigo))
            continue;
        vistos << codigo;
        TNFSeEventoCollectionItem* a = R.Alertas().Add();
        a->Codigo = QStringLiteral("X012");
        a->Descricao =
            QStringLiteral("País ISO %1 desconhecido no retorno: a nota foi lida sem o código do país.")
                .arg(codigo);
        a->Correcao = QStringLiteral("Confira o país da nota com a prefeitura.");
    }
}

} // namespace

using abrasf2::el;

void TRUVeNFSeProviderGiss204::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv2::DefinirConfiguracao(AConfiguracoes);
    TConfigGeral& g = ConfigGeral;
    g.ModoEnvio = TmodoEnvio::meLoteAssincrono;
    g.ConsultaPorFaixaPreencherNumNfseFinal = true;
    TConfigAssinar& a = ConfigAssinar;
    a.Rps = a.LoteRps = a.ConsultarLote = a.ConsultarNFSeRps = a.ConsultarNFSePorFaixa =
        a.ConsultarNFSeServicoPrestado = a.ConsultarNFSeServicoTomado = a.CancelarNFSe = a.RpsGerarNFSe =
            a.SubstituirNFSe = true;
    TConfigWebServices& w = ConfigWebServices;
    w.VersaoDados = w.VersaoAtrib = QStringLiteral("2.04");
    ConfigMsgDados.GerarPrestadorLoteRps = true;
    for (const MensagemGiss& m : kMensagensGiss)
        if (m.schema)
            ConfigSchemas.*m.schema = QString::fromLatin1(m.arquivo);
    const bool homologacao = AConfiguracoes.WebServices().Ambiente == TRUVeTipoAmbiente::taHomologacao;
    DefinirNameSpaces((homologacao ? w.Homologacao() : w.Producao()).XMLNameSpace.trimmed());
}

void TRUVeNFSeProviderGiss204::DefinirNameSpaces(const QString& local) {
    const auto ns = [&](const char* arquivo) {
        return local + QLatin1Char('/') + QString::fromLatin1(arquivo);
    };
    for (const MensagemGiss& m : kMensagensGiss)
        (ConfigMsgDados.*m.elemento).xmlns = ns(m.arquivo);
    ConfigMsgDados.DadosCabecalho = MontarCabecalho(ns(kCabecalhoGiss));
}

bool TRUVeNFSeProviderGiss204::DefinirMensagens(TNFSeWebserviceResponse& R, bool comPrefixos) {
    const bool homologacao =
        Owner().Configuracoes().WebServices().Ambiente == TRUVeTipoAmbiente::taHomologacao;
    const TConfigWebServices& w = ConfigWebServices;
    const QString local = (homologacao ? w.Homologacao() : w.Producao()).XMLNameSpace.trimmed();
    if (local.isEmpty()) {
        AdicionarErro(
            R, QStringLiteral("X011"),
            QStringLiteral("A tabela de cidades não informa o local dos schemas do Giss (%1) para o "
                           "ambiente configurado. Nada foi enviado.")
                .arg(ChaveCidade(TValorCidade::vcXMLNameSpace, homologacao)));
        return false;
    }
    DefinirNameSpaces(local);
    ConfigMsgDados.Prefixo = comPrefixos ? QStringLiteral("ns3") : QString();
    ConfigMsgDados.PrefixoTS = comPrefixos ? QStringLiteral("ns4") : QString();
    return true;
}

// --- emission ----------------------------------------------------------------------------------------------

void TRUVeNFSeProviderGiss204::PrepararEmite(TNFSeEmiteResponse& R) {
    if (DefinirMensagens(R, false))
        TRUVeNFSeProviderABRASFv2::PrepararEmite(R);
}

void TRUVeNFSeProviderGiss204::GerarMsgDadosEmite(TNFSeEmiteResponse& R, TNFSeParamsResponse& P) {
    const QString tipos = NameSpaceTipos();
    const QString xml = DeclararTipos(P.Xml, tipos);
    const QString abre = QLatin1Char('<') + P.Prefixo + P.TagEnvio + P.NameSpace + QLatin1Char('>');
    const QString fecha = QStringLiteral("</") + P.Prefixo + P.TagEnvio + QLatin1Char('>');
    if (R.ModoEnvio == TmodoEnvio::meUnitario || R.ModoEnvio == TmodoEnvio::meAutomatico) {
        R.ArquivoEnvio = abre + xml + fecha;
        return;
    }
    // Each child of the batch in the types namespace, declared on it.
    const QString t = P.Prefixo2;
    const QString decl = DeclaracaoNameSpace(tipos);
    R.ArquivoEnvio = talvex::nfse::abrasf::MontarLoteRps(
        P, R.NumeroLote, BlocoEmitente(t), Owner().NotasFiscais().Count(),
        {.emitenteEmPrestador = ConfigMsgDados.GerarPrestadorLoteRps, .atributosFilhos = decl, .lista = xml});
}

// --- the other messages, under ns3 and ns4 -----------------------------------------------------------------

void TRUVeNFSeProviderGiss204::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& R) {
    if (DefinirMensagens(R, true))
        TRUVeNFSeProviderABRASFv2::PrepararConsultaLoteRps(R);
}

void TRUVeNFSeProviderGiss204::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    if (DefinirMensagens(R, true))
        TRUVeNFSeProviderABRASFv2::PrepararConsultaNFSeporRps(R);
}

void TRUVeNFSeProviderGiss204::PrepararConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& R) {
    if (DefinirMensagens(R, true))
        TRUVeNFSeProviderABRASFv2::PrepararConsultaNFSeporFaixa(R);
}

void TRUVeNFSeProviderGiss204::MensagemPaginada(TNFSeConsultaNFSeResponse& R, TNFSeParamsResponse& P,
                                                TConsultaPaginada k) {
    if (k == TConsultaPaginada::cpFaixa)
        P.Xml.replace(QStringLiteral("ns4:"), QStringLiteral("ns3:"));
    TRUVeNFSeProviderABRASFv2::MensagemPaginada(R, P, k);
}

void TRUVeNFSeProviderGiss204::PrepararConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse& R) {
    if (DefinirMensagens(R, true))
        TRUVeNFSeProviderABRASFv2::PrepararConsultaNFSeServicoPrestado(R);
}

void TRUVeNFSeProviderGiss204::PrepararConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse& R) {
    if (DefinirMensagens(R, true))
        TRUVeNFSeProviderABRASFv2::PrepararConsultaNFSeServicoTomado(R);
}

void TRUVeNFSeProviderGiss204::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& R) {
    if (DefinirMensagens(R, true))
        TRUVeNFSeProviderABRASFv2::PrepararCancelaNFSe(R);
}

// The request under the message prefix, the configured city's code, no second namespace.
void TRUVeNFSeProviderGiss204::GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& R, TNFSeParamsResponse& P) {
    R.ArquivoEnvio = CancelamentoNaCidade(R, P, P.Prefixo);
}

void TRUVeNFSeProviderGiss204::PrepararSubstituiNFSe(TNFSeSubstituiNFSeResponse& R) {
    if (DefinirMensagens(R, true))
        TRUVeNFSeProviderABRASFv2::PrepararSubstituiNFSe(R);
}

// The substituting RPS in the substitution's namespace, its declaration in the types namespace.
void TRUVeNFSeProviderGiss204::GerarMsgDadosSubstituiNFSe(TNFSeSubstituiNFSeResponse& R,
                                                          TNFSeParamsResponse& P) {
    static const QRegularExpression rps(QStringLiteral("^<((?:[\\w.-]+:)?Rps)(\\s[^>]*)?>"));
    const QRegularExpressionMatch m = rps.match(P.Xml);
    if (m.hasMatch() && !m.captured(2).contains(QRegularExpression(QStringLiteral("\\sxmlns\\s*="))))
        P.Xml.insert(m.capturedEnd(1), DeclaracaoNameSpace(ConfigMsgDados.SubstituirNFSe.xmlns));
    P.Xml = DeclararTipos(P.Xml, NameSpaceTipos());
    TRUVeNFSeProviderABRASFv2::GerarMsgDadosSubstituiNFSe(R, P);
}

void TRUVeNFSeProviderGiss204::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    TRUVeNFSeProviderABRASFv2::TratarRetornoEmite(R);
    alertarPaisesDesconhecidos(R);
}

void TRUVeNFSeProviderGiss204::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& R) {
    TRUVeNFSeProviderABRASFv2::TratarRetornoConsultaLoteRps(R);
    alertarPaisesDesconhecidos(R);
}

void TRUVeNFSeProviderGiss204::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& R) {
    TRUVeNFSeProviderABRASFv2::TratarRetornoConsultaNFSeporRps(R);
    alertarPaisesDesconhecidos(R);
}

void TRUVeNFSeProviderGiss204::TratarRetornoSubstituiNFSe(TNFSeSubstituiNFSeResponse& R) {
    TRUVeNFSeProviderABRASFv2::TratarRetornoSubstituiNFSe(R);
    alertarPaisesDesconhecidos(R);
}

} // namespace providers

} // namespace talvex::nfse
