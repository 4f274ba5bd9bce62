#include "fiscal/nfse/nfse_provider_proprio.h"

#include "fiscal/nfse/nfse_reader.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/net/ssl.h"
#include "platform/net/ssl_exceptions.h"
#include "platform/xml/xml_document.h"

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

// The batch: checks, then per note the RPS written again, declared UTF-8, without line breaks, signed when
// the mode asks, saved and put under the batch's RPS tag. Notes without a batch number join the response's
// batch; line breaks go through TrocarQuebradeLinha, so a provider whose format keeps them overrides it.
void TRUVeNFSeProviderProprio::PrepararEmite(TNFSeEmiteResponse& R) {
    TNFSeParamsResponse params;
    const auto semQuebras = [this](const QString& x) { return TrocarQuebradeLinha(x, QString()); };
    const auto loteDaNota = [&R](TNotaFiscal& nota) {
        if (nota.NFSe().NumeroLote.isEmpty())
            nota.NFSe().NumeroLote = R.NumeroLote;
    };
    if (PrepararLoteEmissao(R, params, semQuebras, loteDaNota))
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

QString TRUVeNFSeProviderProprio::RpsComRaiz(const QString& ARps, const QString& ALocal,
                                             const QString& AEscrita) {
    const QRegularExpression abre(
        QStringLiteral("<(\\w+:)?%1(\\s[^>]*)?>").arg(QRegularExpression::escape(ALocal)),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = abre.match(ARps);
    if (!m.hasMatch())
        return ARps;
    const QString fecha = QStringLiteral("</") + m.captured(1) + ALocal + QLatin1Char('>');
    const qsizetype ini = m.capturedEnd();
    const qsizetype fim = ARps.lastIndexOf(fecha, -1, Qt::CaseInsensitive);
    return QLatin1Char('<') + AEscrita + QLatin1Char('>') +
           (fim < ini ? ARps.mid(ini) : ARps.mid(ini, fim - ini)) + QStringLiteral("</") + AEscrita +
           QLatin1Char('>');
}

} // namespace talvex::nfse
