#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_titulo.h"
#include "platform/base/format_settings.h"
#include "platform/base/rounding.h"

namespace {

const TFormatSettings& mensagemFormat() {
    return TFormatSettings::Brazil();
}

QString mensagemData(const QDate& date) {
    return FormatDateTime(QStringLiteral("dd/mm/yyyy"), date, mensagemFormat());
}

QString mensagemReais(double value) {
    return FormatFloat(QStringLiteral("R$ #,##0.00"), value, mensagemFormat());
}

QString mensagemDiasInstrucao(const char* verbo, const QDate& vencimento, const QDate& data, int dias,
                              TRUVeTipoDiasIntrucao tipo) {
    if (tipo == TRUVeTipoDiasIntrucao::diUteis)
        return QStringLiteral("%1 no %2º dia útil após o vencimento")
            .arg(QLatin1String(verbo))
            .arg(std::max(dias, 1));
    return QStringLiteral("%1 em %2 dias corridos após o vencimento")
        .arg(QLatin1String(verbo))
        .arg(std::abs(vencimento.daysTo(data)));
}

QString mensagemDesconto(const TRUVeTitulo& titulo, TRUVeTipoDesconto tipo, const QDate& data,
                         const Currency& valor) {
    using D = TRUVeTipoDesconto;
    const bool percentual = tipo == D::tdPercentualAteDataInformada ||
                            tipo == D::tdPercentualSobreValorNominalDiaCorrido ||
                            tipo == D::tdPercentualSobreValorNominalDiaUtil;
    const double a = percentual
                         ? talvex::bankslip::roundABNT(
                               valor.toLongDouble() / 100.0L * titulo.ValorDocumento().toLongDouble(), 2)
                         : valor.toDouble();
    const QString p = QStringLiteral("Conceder desconto de ") + mensagemReais(a);
    const QString ateData =
        data.isValid() ? p + QStringLiteral(" para pagamento até ") + mensagemData(data) : QString();
    switch (tipo) {
    case D::tdNaoConcederDesconto:
        if (data.isValid())
            return ateData;
        return a > 0 ? p + QStringLiteral(" por dia de antecipaçao corrido.") : QString();
    case D::tdValorFixoAteDataInformada:
    case D::tdPercentualAteDataInformada:
        return ateData;
    case D::tdValorAntecipacaoDiaCorrido:
    case D::tdPercentualSobreValorNominalDiaCorrido:
        return p + QStringLiteral(" por dia de antecipaçao corrido.");
    case D::tdValorAntecipacaoDiaUtil:
    case D::tdPercentualSobreValorNominalDiaUtil:
        return p + QStringLiteral(" por dia de antecipaçao útil.");
    default:
        return QString();
    }
}

QString mensagemJuros(TRUVeTitulo& titulo) {
    const QString mora = titulo.CodigoMora();
    if (!mora.isEmpty() && titulo.CodigoMoraJuros == TRUVeCodigoJuros::cjIsento &&
        titulo.ValorMoraJuros > 0) {
        if (mora == QLatin1String("2") || mora == QLatin1String("B"))
            titulo.CodigoMoraJuros = TRUVeCodigoJuros::cjTaxaMensal;
        else if (mora == QLatin1String("1"))
            titulo.CodigoMoraJuros = TRUVeCodigoJuros::cjValorDia;
    }
    QString valor;
    switch (titulo.CodigoMoraJuros) {
    case TRUVeCodigoJuros::cjValorDia:
        valor = mensagemReais(titulo.ValorMoraJuros) + QStringLiteral(" por dia");
        break;
    case TRUVeCodigoJuros::cjTaxaMensal:
        valor = FloatToStr(titulo.ValorMoraJuros, mensagemFormat()) + QStringLiteral("% ao mês");
        break;
    case TRUVeCodigoJuros::cjValorMensal:
        valor = mensagemReais(titulo.ValorMoraJuros) + QStringLiteral(" por mês");
        break;
    case TRUVeCodigoJuros::cjTaxaDiaria:
        valor = FloatToStr(titulo.ValorMoraJuros, mensagemFormat()) + QStringLiteral("% ao dia");
        break;
    case TRUVeCodigoJuros::cjIsento:
        break;
    }
    QString inicio;
    if (titulo.DataMoraJuros.isValid())
        inicio = titulo.DataMoraJuros == titulo.Vencimento()
                     ? QStringLiteral("após o vencimento")
                     : QStringLiteral("a partir de ") + mensagemData(titulo.DataMoraJuros);
    return QStringLiteral("Cobrar juros de %1 de atraso para pagamento %2.").arg(valor, inicio);
}

QString mensagemMulta(const TRUVeTitulo& titulo) {
    const QString inicio = titulo.DataMulta.isValid() && titulo.DataMulta > titulo.Vencimento()
                               ? QStringLiteral("a partir de ") + mensagemData(titulo.DataMulta)
                               : QStringLiteral("após o vencimento");
    const QString valor =
        FormatFloat(QStringLiteral(",0.00"), RoundTo(titulo.PercentualMulta, -4), mensagemFormat());
    if (titulo.MultaValorFixo)
        return QStringLiteral("Cobrar multa de R$ %1 para pagamento %2.").arg(valor, inicio);
    return QStringLiteral("Cobrar multa de %1%  para pagamento %2.").arg(valor, inicio);
}

} // namespace

void TRUVeBoleto::AdicionarMensagensPadroes(TRUVeTitulo* Titulo, QStringList& AStringList) {
    if (!ImprimirMensagemPadrao)
        return;
    TRUVeTitulo& t = *Titulo;
    const QDate& venc = t.Vencimento();
    if (t.DataProtesto().isValid())
        AStringList << mensagemDiasInstrucao("Protestar", venc, t.DataProtesto(), t.DiasDeProtesto(),
                                             t.TipoDiasProtesto());
    if (t.DataNegativacao().isValid())
        AStringList << mensagemDiasInstrucao("Negativar", venc, t.DataNegativacao(), t.DiasDeNegativacao(),
                                             t.TipoDiasNegativacao());
    if (t.ValorAbatimento != Currency(0)) {
        QString linha =
            QStringLiteral("Conceder abatimento de ") + mensagemReais(t.ValorAbatimento.toDouble());
        if (t.DataAbatimento.isValid())
            linha += QStringLiteral(" para pagamento ate ") + mensagemData(t.DataAbatimento);
        AStringList << linha;
    }
    if (t.ValorDesconto != Currency(0))
        AStringList << mensagemDesconto(t, t.TipoDesconto, t.DataDesconto, t.ValorDesconto);
    if (t.ValorDesconto2 != Currency(0))
        AStringList << mensagemDesconto(t, t.TipoDesconto2, t.DataDesconto2, t.ValorDesconto2);
    if (t.ValorDesconto3 != Currency(0))
        AStringList << mensagemDesconto(t, t.TipoDesconto3, t.DataDesconto3, t.ValorDesconto3);
    if (t.ValorMoraJuros != 0)
        AStringList << mensagemJuros(t);
    if (t.PercentualMulta != 0)
        AStringList << mensagemMulta(t);
    if (t.DataLimitePagto.isValid()) {
        if (t.DataLimitePagto > venc)
            AStringList << QStringLiteral("Não Receber após %1 dias do vencimento.")
                               .arg(std::abs(venc.daysTo(t.DataLimitePagto)));
        else
            AStringList << QStringLiteral("Não Receber após o Vencimento.");
    }
}
