#include "fiscal/nfse/nfse_provider_proprio.h"

#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/net/ssl.h"
#include "platform/net/ssl_exceptions.h"

#include <QRegularExpression>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

void TRUVeNFSeProviderProprio::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeXProvider::DefinirConfiguracao(AConfiguracoes);
    ConfigGeral.Layout = TLayout::loProprio;
}

QString TRUVeNFSeProviderProprio::TrocarQuebradeLinha(const QString& ATexto, const QString& ASeparador) {
    if (ATexto.trimmed().isEmpty())
        return ATexto;
    QString r = ATexto;
    r.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    r.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (ASeparador != QStringLiteral("\n"))
        r.replace(QLatin1Char('\n'), ASeparador);
    return r;
}

void TRUVeNFSeProviderProprio::Recusar(const QString& AServico) {
    Owner().SetStatus(TStatusRUVeNFSe::stNFSeIdle);
    throw ERUVeDFeException(QStringLiteral("Serviço %1 não implementado para este provedor.").arg(AServico));
}

namespace {

// A default declaration of u, or one for prefix x.
QString declaracao(const QString& u, const QString& x = QString()) {
    return x.isEmpty() ? QStringLiteral(" xmlns=\"") + u + QLatin1Char('"')
                       : QStringLiteral(" xmlns:") + x + QStringLiteral("=\"") + u + QLatin1Char('"');
}

QString semDeclaracaoXml(QString xml) {
    static const QRegularExpression d(QStringLiteral("^\\s*<\\?xml[^>]*\\?>"));
    return xml.remove(d);
}

bool declaraUtf8(const QString& xml) {
    const QString inicio = xml.left(60).toLower();
    const qsizetype e = inicio.indexOf(QLatin1String("encoding"));
    return inicio.startsWith(QLatin1String("<?xml")) && e >= 0 &&
           inicio.indexOf(QLatin1String("utf-8"), e) > e;
}

} // namespace

// The batch: checks, then per note the RPS written again, declared UTF-8, without line breaks, signed when
// the mode asks, saved and put under the batch's RPS tag. Notes without a batch number join the response's
// batch; line breaks go through TrocarQuebradeLinha, so a provider whose format keeps them overrides it.
void TRUVeNFSeProviderProprio::PrepararEmite(TNFSeEmiteResponse& R) {
    TNotasFiscais& notas = Owner().NotasFiscais();
    const int n = notas.Count();
    if (R.NumeroLote.isEmpty())
        AdicionarErro(R, QStringLiteral("X111"), QStringLiteral("Número do Lote não informado."));
    if (n < 1)
        AdicionarErro(R, QStringLiteral("X002"), QStringLiteral("Nenhum RPS adicionado ao componente."));
    if (R.MaxRps < n)
        AdicionarErro(
            R, QStringLiteral("X003"),
            QStringLiteral("Conjunto de RPS transmitidos (máximo de %1 RPS) excedido. Quantidade atual: %2")
                .arg(R.MaxRps)
                .arg(n));
    if (n < R.MinRps && R.ModoEnvio != TmodoEnvio::meUnitario)
        AdicionarErro(R, QStringLiteral("X005"),
                      QStringLiteral("Conjunto de RPS transmitidos (mínimo de %1 RPS). Quantidade atual: %2")
                          .arg(R.MinRps)
                          .arg(n));
    if (R.Erros().Count() > 0)
        return;

    const TConfigMsgDados& m = ConfigMsgDados;
    const TDocElement& e = R.ModoEnvio == TmodoEnvio::meLoteSincrono ? m.LoteRpsSincrono
                           : R.ModoEnvio == TmodoEnvio::meUnitario   ? m.GerarNFSe
                                                                     : m.LoteRps;
    TNFSeParamsResponse params;
    params.TagEnvio = e.DocElemento;
    if (!e.xmlns.isEmpty()) {
        params.NameSpace = declaracao(e.xmlns, m.Prefixo);
        if (!m.Prefixo.isEmpty())
            params.Prefixo = m.Prefixo + QLatin1Char(':');
    }
    const QString& rps = m.XmlRps.xmlns;
    if (!rps.isEmpty()) {
        if (rps != m.LoteRps.xmlns && (!m.Prefixo.isEmpty() || !m.PrefixoTS.isEmpty())) {
            params.NameSpace += declaracao(rps, m.PrefixoTS);
            if (!m.PrefixoTS.isEmpty())
                params.Prefixo2 = m.PrefixoTS + QLatin1Char(':');
        } else if (!m.PrefixoTS.isEmpty()) {
            params.Prefixo2 = m.PrefixoTS + QLatin1Char(':');
        }
    }
    const bool assinar = R.ModoEnvio == TmodoEnvio::meUnitario
                             ? ConfigAssinar.RpsGerarNFSe
                             : ConfigAssinar.Rps && (R.ModoEnvio == TmodoEnvio::meLoteAssincrono ||
                                                     R.ModoEnvio == TmodoEnvio::meLoteSincrono ||
                                                     R.ModoEnvio == TmodoEnvio::meTeste);
    const QString idAttr = ConfigAssinar.IncluirURI ? ConfigGeral.Identificador : QStringLiteral("ID");
    QString lista;
    for (int i = 0; i < n; ++i) {
        TNotaFiscal& nota = *notas[i];
        if (nota.NFSe().NumeroLote.isEmpty())
            nota.NFSe().NumeroLote = R.NumeroLote;
        nota.GerarXML();
        QString xml = nota.XmlRps;
        if (!declaraUtf8(xml))
            xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + semDeclaracaoXml(xml);
        xml = TrocarQuebradeLinha(xml, QString());
        // A signing failure reaches the caller: the template leaves the component idle.
        if (assinar)
            xml = Owner().SSL().Assinar(xml, params.Prefixo2 + m.XmlRps.DocElemento, m.XmlRps.InfElemento,
                                        QString(), QString(), QString(), idAttr,
                                        MontarIdAssinatura(xml, m.XmlRps.DocElemento, idAttr));
        nota.XmlRps = xml;
        GravarArquivoRps(nota);
        lista += AjustarPrefixoRps(semDeclaracaoXml(nota.XmlRps));
    }
    params.Xml = TrocarQuebradeLinha(lista, QString());
    params.NameSpace2 = m.GerarNSLoteRps ? params.NameSpace : QString();
    if (!ConfigWebServices.AtribVerLote.isEmpty())
        params.Versao = QLatin1Char(' ') + ConfigWebServices.AtribVerLote + QStringLiteral("=\"") +
                        ConfigWebServices.VersaoDados + QLatin1Char('"');
    params.IdAttr = MontarIdLote(R.NumeroLote);
    GerarMsgDadosEmite(R, params);
}

#define TALVEX_RECUSA(Op, Resposta, Servico)                                                                 \
    void TRUVeNFSeProviderProprio::Preparar##Op(Resposta&) {                                                 \
        Recusar(QStringLiteral(Servico));                                                                    \
    }
#define TALVEX_RECUSA_MSG(Op, Resposta, Servico)                                                             \
    TALVEX_RECUSA(Op, Resposta, Servico)                                                                     \
    void TRUVeNFSeProviderProprio::GerarMsgDados##Op(Resposta&, TNFSeParamsResponse&) {                      \
        Recusar(QStringLiteral(Servico));                                                                    \
    }
TALVEX_RECUSA(ConsultaSituacao, TNFSeConsultaSituacaoResponse, "Consultar Situação")
TALVEX_RECUSA(ConsultaLoteRps, TNFSeConsultaLoteRpsResponse, "Consultar Lote")
TALVEX_RECUSA(ConsultaNFSeporRps, TNFSeConsultaNFSeporRpsResponse, "Consultar NFSe Por RPS")
TALVEX_RECUSA(ConsultaLinkNFSe, TNFSeConsultaLinkNFSeResponse, "Consultar Link NFSe")
TALVEX_RECUSA(CancelaNFSe, TNFSeCancelaNFSeResponse, "Cancelar")
TALVEX_RECUSA_MSG(GerarToken, TNFSeGerarTokenResponse, "Gerar Token")
TALVEX_RECUSA_MSG(EnviarEvento, TNFSeEnviarEventoResponse, "Enviar Evento")
TALVEX_RECUSA_MSG(ConsultarEvento, TNFSeConsultarEventoResponse, "Consultar Evento")
TALVEX_RECUSA_MSG(ConsultarDFe, TNFSeConsultarDFeResponse, "Consultar DFe")
TALVEX_RECUSA_MSG(ConsultarParam, TNFSeConsultarParamResponse, "Consultar Parâmetro")
TALVEX_RECUSA_MSG(ConsultarSeqRps, TNFSeConsultarSeqRpsResponse, "Consultar Sequencial RPS")
TALVEX_RECUSA_MSG(ObterDANFSE, TNFSeObterDANFSEResponse, "Obter DANFSE")
TALVEX_RECUSA(ConsultaNFSeporNumero, TNFSeConsultaNFSeResponse, "Consultar NFSe")
TALVEX_RECUSA(ConsultaNFSeporFaixa, TNFSeConsultaNFSeResponse, "Consultar NFSe Por Faixa")
TALVEX_RECUSA(ConsultaNFSeServicoPrestado, TNFSeConsultaNFSeResponse, "Consultar Serviço Prestado NFSe")
TALVEX_RECUSA(ConsultaNFSeServicoTomado, TNFSeConsultaNFSeResponse, "Consultar Serviço Tomado NFSe")
TALVEX_RECUSA(ConsultaNFSeporChave, TNFSeConsultaNFSeResponse, "Consultar NFSe Por Chave")
#undef TALVEX_RECUSA
#undef TALVEX_RECUSA_MSG

void TRUVeNFSeProviderProprio::PrepararSubstituiNFSe(TNFSeSubstituiNFSeResponse& R) {
    if (R.PedCanc.isEmpty()) {
        AdicionarErro(R, QStringLiteral("X107"), QStringLiteral("Pedido de Cancelamento não informado."));
        return;
    }
    TNFSeParamsResponse params;
    GerarMsgDadosSubstituiNFSe(R, params);
}

void TRUVeNFSeProviderProprio::GerarMsgDadosSubstituiNFSe(TNFSeSubstituiNFSeResponse&, TNFSeParamsResponse&) {
    Recusar(QStringLiteral("Substituir NFSe"));
}

void TRUVeNFSeProviderProprio::PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& R) {
    switch (R.InfConsultaNFSe().tpConsulta) {
    case TtpConsulta::tcPorFaixa:
    case TtpConsulta::tcPorPeriodo:
        R.Metodo = TMetodo::tmConsultarNFSePorFaixa;
        PrepararConsultaNFSeporFaixa(R);
        break;
    case TtpConsulta::tcServicoPrestado:
        R.Metodo = TMetodo::tmConsultarNFSeServicoPrestado;
        PrepararConsultaNFSeServicoPrestado(R);
        break;
    case TtpConsulta::tcServicoTomado:
        R.Metodo = TMetodo::tmConsultarNFSeServicoTomado;
        PrepararConsultaNFSeServicoTomado(R);
        break;
    case TtpConsulta::tcPorChave:
        R.Metodo = TMetodo::tmConsultarNFSePorChave;
        PrepararConsultaNFSeporChave(R);
        break;
    case TtpConsulta::tcPorCodigoVerificacao:
        R.Metodo = TMetodo::tmConsultarNFSe;
        AdicionarErro(R, QStringLiteral("X001"), QStringLiteral("Serviço não implementado pelo Provedor."));
        break;
    default:
        R.Metodo = TMetodo::tmConsultarNFSe;
        PrepararConsultaNFSeporNumero(R);
        break;
    }
}

void TRUVeNFSeProviderProprio::AssinarConsultaNFSe(TNFSeConsultaNFSeResponse& R) {
    switch (R.InfConsultaNFSe().tpConsulta) {
    case TtpConsulta::tcPorChave:
        AssinarConsultaNFSeporChave(R);
        break;
    case TtpConsulta::tcPorCodigoVerificacao:
        AdicionarErro(R, QStringLiteral("X001"), QStringLiteral("Serviço não implementado pelo Provedor."));
        break;
    default:
        TRUVeNFSeXProvider::AssinarConsultaNFSe(R);
        break;
    }
}

void TRUVeNFSeProviderProprio::AssinarConsultaNFSeporChave(TNFSeConsultaNFSeResponse& R) {
    AssinarMensagem(R, ConfigAssinar.ConsultarNFSePorChave, ConfigMsgDados.ConsultarNFSePorChave, false);
}

void TRUVeNFSeProviderProprio::TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& R) {
    switch (R.InfConsultaNFSe().tpConsulta) {
    case TtpConsulta::tcPorFaixa:
    case TtpConsulta::tcPorPeriodo:
        TratarRetornoConsultaNFSeporFaixa(R);
        break;
    case TtpConsulta::tcServicoPrestado:
        TratarRetornoConsultaNFSeServicoPrestado(R);
        break;
    case TtpConsulta::tcServicoTomado:
        TratarRetornoConsultaNFSeServicoTomado(R);
        break;
    case TtpConsulta::tcPorChave:
        TratarRetornoConsultaNFSeporChave(R);
        break;
    case TtpConsulta::tcPorCodigoVerificacao:
        break;
    default:
        TratarRetornoConsultaNFSeporNumero(R);
        break;
    }
}

} // namespace talvex::nfse
