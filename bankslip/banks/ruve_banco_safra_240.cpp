// Banco Safra: its changes to the standard CNAB 240 remittance (headers, segments P, Q and R, trailers).
#include "bankslip/banks/ruve_banco_safra.h"

#include "bankslip/banks/ruve_banco_safra_registros.h"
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

// The agency followed by zeros up to five characters, as the bank's header asks.
QString safraAgencia240(const QString& agencia) {
    // The zeros go on the right, so "123" becomes "12300", while the CNAB 400 fields and the
    // barcode fill the agency on the left. The two forms are not interchangeable.
    return (agencia + QStringLiteral("00000")).left(5);
}

// Returns exactly 40 characters even when the title has fewer lines, because value() gives an
// empty string for an index out of range. Segment R depends on that for the place of the second
// line.
QString safraMensagem(const QStringList& linhas, int i) {
    return (linhas.value(i) + QString(40, QLatin1Char(' '))).left(40);
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

void TRUVeBancoSafra::CompletarHeaders240(Registro240& arquivo, Registro240& lote) {
    // The branch in five places and the account digit as typed; no agreement nor other digits.
    const TRUVeCedente* cedente = boleto()->Cedente();
    arquivo.set("agencia", safraAgencia240(cedente->Agencia())).set("contaDigito", cedente->ContaDigito);
    // The credit date goes into the batch header only.
    lote.set("agencia", safraAgencia240(cedente->Agencia()))
        .set("contaDigito", cedente->ContaDigito)
        .setDate("dataCredito", boleto()->DataCreditoLanc);
}

bool TRUVeBancoSafra::SoSegmentoP240(TRUVeTitulo*, const QString& AMovimento) {
    // Only an entry, movement "01", has payer and fine data to send. For anything else
    // CompletarSegmentos240 receives a null segment R and stops after segment P.
    return AMovimento != QLatin1String("01");
}

// Segment P is completed for every movement, and Q and R only for an entry. The null check on r
// separates the two cases, so nothing may touch r before it.
void TRUVeBancoSafra::CompletarSegmentos240(TRUVeTitulo* t, Registro240& p, Registro240& q, Registro240* r) {
    const TRUVeCedente* cedente = boleto()->Cedente();

    // Collection kind, counted into the batch trailer; a kind without a code writes "1" and counts nowhere.
    using C = TRUVeCaracTitulo;
    const QString caracteristica = codigoDoValor(
        {{C::tcVinculada, "5"}, {C::tcCaucionada, "3"}, {C::tcDescontada, "4"}}, cedente->CaracTitulo, "1");
    // Batch version 60 decides what two fields of segment P mean. With it they carry who issues
    // and who distributes the slip; with any other version, the first carries the collection kind
    // and the second a fixed "2".
    const bool versao60 = LayoutVersaoLote() == 60;
    const QString emissao = cedente->ResponEmissao == TRUVeResponEmissao::tbBancoEmite ? QStringLiteral("1")
                                                                                       : QStringLiteral("2");
    const QString distribuicao = cedente->IdentDistribuicao == TRUVeIdentDistribuicao::tbBancoDistribui
                                     ? QStringLiteral("1")
                                     : QStringLiteral("2");

    // Code "3" with no date stands when the title has no interest. With interest, the title's own
    // code is used, or "1" if it has none.
    QString codigoMora = QStringLiteral("3");
    QDate dataMora;
    if (t->ValorMoraJuros > 0) {
        codigoMora = t->CodigoMora().isEmpty() ? QStringLiteral("1") : t->CodigoMora().left(1);
        dataMora = t->DataMoraJuros;
    }
    // For code "2" the base class formats the value to 15 places. For the others it is the amount
    // in hundredths, so 1.25 is written as "125".
    const QString valorMora = codigoMora == QLatin1String("2")
                                  ? FormatarValorMoraJuros(15, t)
                                  : QString::number(qint64(std::nearbyint(t->ValorMoraJuros * 100.0L)));

    using D = TRUVeTipoDesconto;
    const QString codigoDesconto =
        codigoDoValor({{D::tdValorFixoAteDataInformada, "1"}, {D::tdPercentualAteDataInformada, "2"}},
                      t->TipoDesconto, "0");
    const QDate dataDesconto = t->ValorDesconto > Currency(0) ? t->DataDesconto : QDate();

    // The protest code goes into the record; the title keeps the instruction the program gave it.
    QString instrucaoProtesto = t->Instrucao1;
    QString diasProtesto = QStringLiteral("00");
    // Without a valid protest date, or with less than one day, the record says "3" and "00",
    // whatever instruction the title holds.
    if (!t->DataProtesto().isValid() || t->DiasDeProtesto() < 1) {
        instrucaoProtesto = QStringLiteral("3");
    } else {
        static const QStringList proprias = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4"),
                                             QStringLiteral("5"), QStringLiteral("8"), QStringLiteral("9")};
        // An instruction that is already one of the bank's protest codes is kept. Any other text
        // is replaced according to how the days are counted: "1" for calendar days, "2" for
        // working days, "0" otherwise.
        if (!proprias.contains(instrucaoProtesto))
            instrucaoProtesto =
                t->TipoDiasProtesto() == TRUVeTipoDiasIntrucao::diCorridos ? QStringLiteral("1")
                : t->TipoDiasProtesto() == TRUVeTipoDiasIntrucao::diUteis  ? QStringLiteral("2")
                                                                           : QStringLiteral("0");
        diasProtesto = fitLeft(QString::number(t->DiasDeProtesto()), 2);
    }
    // The distance is taken without its sign and filled to three places, so 30 days is "030". If
    // either date is missing, "000" remains.
    QString diasBaixa = QStringLiteral("000");
    if (t->DataBaixa.isValid() && t->Vencimento().isValid())
        diasBaixa = fitLeft(QString::number(qAbs(t->Vencimento().daysTo(t->DataBaixa))), 3);

    // A title without a document number sends its nosso número in that field.
    p.set("agencia", safraAgencia240(cedente->Agencia()))
        .set("agenciaDigito", cedente->AgenciaDigito)
        .set("contaDigito", cedente->ContaDigito)
        .set("nossoNumero", t->NossoNumero())
        .set("carteira", t->Carteira())
        .set("tipoCarteira", cedente->TipoCarteira == TRUVeTipoCarteira::tctRegistrada ? QStringLiteral("1")
                                                                                       : QStringLiteral("2"))
        .set("emissao", versao60 ? emissao : caracteristica)
        .set("distribuicao", versao60 ? distribuicao : QStringLiteral("2"))
        .set("numeroDocumento", t->NumeroDocumento.isEmpty() ? t->NossoNumero() : t->NumeroDocumento)
        .set("agenciaCobradora", safraAgencia240(cedente->Agencia()))
        .set("codigoMora", codigoMora)
        .setDate("dataMora", dataMora)
        .set("valorMora", valorMora)
        .set("codigoDesconto", codigoDesconto)
        .setDate("dataDesconto", dataDesconto)
        .set("codigoProtesto", instrucaoProtesto)
        .set("diasProtesto", diasProtesto)
        .set("codigoBaixa", t->Instrucao2.trimmed())
        .set("diasBaixa", diasBaixa);
    // A segment P alone (an instruction) has nothing more to complete.
    if (!r)
        return;

    const TRUVeSacado& s = t->Sacado();
    CompletarSacadoCepComSufixo240(q, t);
    // These values are set after the general payer data, so they are the ones that remain. A
    // guarantor without a document number gets type "0".
    q.set("tipoInscricao", codigoPessoa(pessoasUmDoisNove, s.Pessoa))
        .set("tipoInscricaoAvalista", s.SacadoAvalista.CNPJCPF.isEmpty()
                                          ? QStringLiteral("0")
                                          : codigoPessoa(pessoasUmDoisNove, s.SacadoAvalista.Pessoa))
        .set("nossoNumero", t->NossoNumero());

    // Without a fine, the three fields stay as the record arrived. A fixed fine is not converted
    // to a percentage: code "1" with 5.00 and code "2" with 5 percent both write "500", and only
    // the code tells them apart.
    if (t->PercentualMulta > 0)
        r->set("codigoMulta", t->MultaValorFixo ? QStringLiteral("1") : QStringLiteral("2"))
            .setDate("dataMulta", t->DataMulta)
            .set("multa", QString::number(qint64(std::nearbyint(t->PercentualMulta * 100.0L))));
    r->set("mensagem", safraMensagem(t->Mensagem, 0) + safraMensagem(t->Mensagem, 1));
}

void TRUVeBancoSafra::CompletarTrailers240(Registro240& lote, Registro240&) {
    // Every title by the assignor's collection kind.
    using C = TRUVeCaracTitulo;
    const C cobranca = boleto()->Cedente()->CaracTitulo;
    // The kind belongs to the assignor, not to the title, so every title of the batch gets the
    // same index and falls under one total. The order 0 to 3 has to match the one
    // TotaisPorCobranca240 uses for the trailer fields.
    const int k = cobranca == C::tcSimples      ? 0
                  : cobranca == C::tcVinculada  ? 1
                  : cobranca == C::tcCaucionada ? 2
                  : cobranca == C::tcDescontada ? 3
                                                : -1;
    TotaisPorCobranca240(lote, [k](TRUVeTitulo*) { return k; });
}
