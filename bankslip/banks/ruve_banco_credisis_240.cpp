// CrediSIS: the CNAB 240 remittance (file and batch headers, segments P, Q and R, trailers).
#include "bankslip/banks/ruve_banco_credisis.h"

#include "bankslip/banks/ruve_banco_credisis_registros.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <QHash>
#include <cmath>

namespace talvex::bankslip {
namespace {

// An explicit code on the title wins over its dates. Without one, a valid negativation date is
// looked at before a protest date, so a title with both gets 4 or 5; with only a protest date
// counted in business days it gets 2, and with neither it gets 3.
QString credisisProtesto240(TRUVeTitulo* t) {
    using N = TRUVeCodigoNegativacao;
    // Shared by the explicit code and the date, so both tell business days (5) from other days (4)
    // in the same way.
    const auto negativar = [t] {
        return t->TipoDiasNegativacao() == TRUVeTipoDiasIntrucao::diUteis ? QStringLiteral("5")
                                                                          : QStringLiteral("4");
    };
    switch (t->CodigoNegativacao) {
    case N::cnProtestarCorrido:
        return QStringLiteral("1");
    case N::cnProtestarUteis:
        return QStringLiteral("2");
    case N::cnNaoProtestar:
        return QStringLiteral("3");
    case N::cnNegativar:
        return negativar();
    case N::cnNaoNegativar:
        return QStringLiteral("6");
    // Codes without a case of their own leave the switch and let the dates decide.
    default:
        break;
    }
    if (t->DataNegativacao().isValid())
        return negativar();
    if (t->DataProtesto().isValid())
        return t->TipoDiasProtesto() == TRUVeTipoDiasIntrucao::diUteis ? QStringLiteral("2")
                                                                       : QStringLiteral("1");
    return QStringLiteral("3");
}

// Cents in 13 digits followed by "00", the bank's four decimals.
QString quatroDecimais(qint64 centavos) {
    // 1234.56 arrives as 123456 cents and leaves as 000000012345600, the 15 positions of the
    // field. Percentages work too once multiplied by 100: 2% is 200 and becomes 000000000020000.
    return fitLeft(QString::number(centavos), 13) + QStringLiteral("00");
}

// An account without a digit is sent with 0, the same in both headers and in segment P.
QString contaDigito(const TRUVeCedente* cedente) {
    return cedente->ContaDigito.isEmpty() ? QStringLiteral("0") : cedente->ContaDigito;
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

void TRUVeBancoCredisis::CompletarHeaders240(CnabRecordWriter& AArquivo, CnabRecordWriter& ALote) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    AArquivo.set("contaDigito", contaDigito(cedente));
    ALote.set("contaDigito", contaDigito(cedente));
}

QString TRUVeBancoCredisis::DefineNossoNumero240(TRUVeTitulo* ATitulo) {
    return MontarCampoNossoNumero(ATitulo);
}

void TRUVeBancoCredisis::CompletarSegmentos240(TRUVeTitulo* t, CnabRecordWriter& p, CnabRecordWriter& q,
                                               CnabRecordWriter* r) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    // Built before any field is set, so a title with an unusable number raises its error with the
    // segments untouched.
    const QString nosso = MontarCampoNossoNumero(t);
    const bool mora = t->ValorMoraJuros > 0;
    const bool desconto = t->ValorDesconto > Currency(0);
    // Stays 00 unless the protest falls after the due date; due on the 10th and protested on the
    // 15th gives 05.
    QString diasProtesto = QStringLiteral("00");
    if (t->DataProtesto().isValid() && t->Vencimento().isValid() && t->DataProtesto() > t->Vencimento())
        diasProtesto = fitLeft(QString::number(t->Vencimento().daysTo(t->DataProtesto())), 2);

    // Each code has to match its amount. Interest is 1 with a value and 3 without; the discount is
    // 1 with a date, 3 with a value but no date, and 0 when there is none, and the amount is left
    // empty wherever there is nothing to charge or deduct.
    p.set("contaDigito", contaDigito(cedente))
        .set("emissao", CodigoEmissao240(kEmissaoCliente240))
        .set("agenciaCobradora", cedente->Agencia())
        .set("codigoMora", mora ? "1" : "3")
        .set("mora", mora ? quatroDecimais(currencyToCents(Currency(t->ValorMoraJuros))) : QString())
        .set("codigoDesconto", desconto ? (t->DataDesconto.isValid() ? "1" : "3") : "0")
        .set("desconto", desconto ? quatroDecimais(currencyToCents(t->ValorDesconto)) : QString())
        .set("codigoProtesto", credisisProtesto240(t))
        .set("diasProtesto", diasProtesto);

    // Goes with the postal code split by the base layout segmentoQ240 is built on.
    CompletarCepComSufixo240(q, t);
    q.set("nossoNumero", nosso);

    const QString codigoDesconto2 = TipoDescontoToString(t->TipoDesconto2);
    const bool multa = t->PercentualMulta > 0;
    // Kept as text because three states are possible: blanks without a fine, zeros for a fine with
    // no date, and the date itself.
    QString dataMulta = QString(8, QLatin1Char(' '));
    if (multa)
        dataMulta = t->DataMulta.isValid() ? t->DataMulta.toString(QStringLiteral("ddMMyyyy"))
                                           : QStringLiteral("00000000");
    // The second discount's date is dropped when its code is 0. The fine is rounded before it
    // becomes an integer, as 0.29 * 100 lands just below 29 in binary and a plain cast would send
    // 28.
    r->set("codigoDesconto2", codigoDesconto2)
        .setDate("dataDesconto2", codigoDesconto2 == QLatin1String("0") ? QDate() : t->DataDesconto2)
        .set("desconto2", t->ValorDesconto2 > Currency(0)
                              ? fitLeft(QString::number(currencyToCents(t->ValorDesconto2)), 15)
                              : QString())
        .set("codigoMulta", multa ? "2" : "1")
        .set("dataMulta", dataMulta)
        .set("multa", multa ? quatroDecimais(qint64(std::nearbyint(t->PercentualMulta * 100.0))) : QString())
        .set("instrucao1", t->Instrucao1)
        .set("instrucao2", t->Instrucao2);
}
