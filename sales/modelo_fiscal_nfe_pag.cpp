// Billing (invoice and duplicates) and payment groups of the sale's NF-e / NFC-e, from its instalments.

#include "sales/modelo_fiscal_nfe.h"

#include "fiscal/nfe/nfe_model.h"
#include "platform/base/rounding.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "sales/modelo_fiscal_nfe_campos.h"

using namespace RUVeNFeConversao;
namespace nfv = talvex::sales::nfe_venda;

namespace {

// The comparison is exact and case-sensitive: "VISA" is found, "Visa" becomes bcOutros.
TDFeBandeiraCartao bandeiraDoTexto(const QString& t) {
    static const struct {
        const char* texto;
        TDFeBandeiraCartao bandeira;
    } tabela[] = {{"VISA", TDFeBandeiraCartao::bcVisa},
                  {"MASTERCARD", TDFeBandeiraCartao::bcMasterCard},
                  {"AMERICAN EXPRESS", TDFeBandeiraCartao::bcAmericanExpress},
                  {"SOROCRED", TDFeBandeiraCartao::bcSorocred},
                  {"DINERS CLUB", TDFeBandeiraCartao::bcDinersClub},
                  {"ELO", TDFeBandeiraCartao::bcElo},
                  {"HIPERCARD", TDFeBandeiraCartao::bcHipercard},
                  {"AURA", TDFeBandeiraCartao::bcAura},
                  {"CABAL", TDFeBandeiraCartao::bcCabal}};
    for (const auto& b : tabela)
        if (t == QLatin1String(b.texto))
            return b.bandeira;
    return TDFeBandeiraCartao::bcOutros;
}

// Written without accents, as they are compared letter by letter with TIPOPAGTO. Both the card
// details and the choice of tPag depend on them.
const QString kTipoCartaoDebito = QStringLiteral("CARTAO DEBITO");
const QString kTipoCartaoCredito = QStringLiteral("CARTAO CREDITO");

// The instalment's own payment form; rows written before it was kept take the sale's.
int formaDaParcela(const TDataSet& parcela, const TDataSet& venda) {
    // The test is for null, not for zero: an instalment that stores 0 keeps 0 and does not take
    // the sale's form.
    return nfv::nulo(parcela, QStringLiteral("CODFORMAPAGTO"))
               ? nfv::inteiro(venda, QStringLiteral("CODFORMAPAGTO"))
               : nfv::inteiro(parcela, QStringLiteral("CODFORMAPAGTO"));
}

} // namespace

// Walks the instalments once, adding a payment for each positive one and, on an NF-e, a duplicate
// when the form is above 1. The invoice totals come last because they need the sum of the
// duplicates.
void TModeloFiscalNFe::PreencherCobr(TNFe& aNFe) {
    const TDataSet& venda = *m_d.ZQSaidas;
    // The document total is overridden: no billing and no payment.
    if (nfv::valor(venda, QStringLiteral("VF")) > 0)
        return;

    TDBQuery& parcelas = *m_d.ZQRecebimentos;
    // Without instalments the document still gets one payment entry, marked as no payment, but no
    // invoice group.
    if (!nfv::temLinha(parcelas)) {
        adicionarPagamento(aNFe, false);
        return;
    }

    double somaDuplicatas = 0;
    for (parcelas.First(); !parcelas.Eof(); parcelas.Next()) {
        const double valorParcela = nfv::valor(parcelas, QStringLiteral("VALOR"));
        if (valorParcela <= 0)
            continue;
        // Form 1 is the one adicionarPagamento treats as paid at sight, so it generates no
        // duplicate.
        if (!nfce() && formaDaParcela(parcelas, venda) > 1) {
            TDupCollectionItem* dup = aNFe.Cobr.Dup.New();
            // Padded to three digits: instalment 2 becomes "002".
            dup->nDup = QStringLiteral("%1").arg(nfv::inteiro(parcelas, QStringLiteral("PARCELA")), 3, 10,
                                                 QLatin1Char('0'));
            dup->dVenc = nfv::dataHora(parcelas, QStringLiteral("VCTO")).date();
            dup->vDup = parcelas.FieldByName(QStringLiteral("VALOR")).AsCurrency();
            somaDuplicatas += valorParcela;
        }
        // Reads the row the loop stands on, so it has to be called before Next.
        adicionarPagamento(aNFe, true);
    }

    if (nfce())
        return;
    const double total = nfv::valor(venda, QStringLiteral("TOTAL"));
    const double desconto = nfv::valor(venda, QStringLiteral("DESCVALOR"));
    TFat& fat = aNFe.Cobr.Fat;
    fat.nFat = nfv::texto(venda, QStringLiteral("NF"));
    // TOTAL already has the discount taken off, so adding it back gives the original value: 90 +
    // 10 = 100.
    const double original = RoundTo(total + desconto, -2);
    // Duplicates short of the total add the difference to the discount; above it, take it away.
    double diferenca = somaDuplicatas;
    // With no duplicates the difference stays 0; otherwise the whole total would be added to the
    // discount.
    if (diferenca > 0)
        diferenca = RoundTo(total - diferenca, -2);
    // With total 90, discount 10 and duplicates of 85, the difference is 5, the discount 15 and
    // the net value 100 - 15 = 85, the sum of the duplicates. With duplicates of 95 the discount
    // falls to 5.
    double descontoFatura = RoundTo(desconto + diferenca, -2);
    if (descontoFatura < 0)
        descontoFatura = 0;
    fat.vOrig = original;
    fat.vDesc = descontoFatura;
    fat.vLiq = fat.vOrig - fat.vDesc;
}

// Appends exactly one payment per call. With temParcelas false the instalment dataset is not read,
// and form and paid value count as 0.
void TModeloFiscalNFe::adicionarPagamento(TNFe& aNFe, bool temParcelas) {
    const TDataSet& venda = *m_d.ZQSaidas;
    const TDataSet& parcela = *m_d.ZQRecebimentos;
    const int forma = temParcelas ? formaDaParcela(parcela, venda) : 0;
    const double pago = temParcelas ? nfv::valor(parcela, QStringLiteral("VALORPAGO")) : 0.0;
    const QString tipo = temParcelas ? nfv::texto(parcela, QStringLiteral("TIPOPAGTO")) : QString();

    TpagCollectionItem* pag = aNFe.pag.New();
    // The order matters: form 1 with a paid value is at sight, unpaid or higher forms are on term,
    // and a sale without a form overrides both, even if the instalment has its own.
    if (forma == 1 && pago > 0)
        pag->indPag = TDFeIndicadorPagamento::ipVista;
    if (forma > 1 || (forma <= 1 && pago == 0))
        pag->indPag = TDFeIndicadorPagamento::ipPrazo;
    if (nfv::nulo(venda, QStringLiteral("CODFORMAPAGTO")))
        pag->indPag = TDFeIndicadorPagamento::ipNenhum;

    // Stays this way for an unpaid instalment, which leaves below without value, card details or
    // change.
    pag->tPag = TDFeFormaPagamento::fpSemPagamento;
    if (!temParcelas || pago <= 0)
        return;

    pag->vPag = parcela.FieldByName(QStringLiteral("VALORPAGO")).AsCurrency();
    // Card details are for the NFC-e only; an NF-e paid by card still gets its card tPag further
    // down.
    if (nfce() && (tipo == kTipoCartaoDebito || tipo == kTipoCartaoCredito)) {
        pag->tpIntegra = TtpIntegra::tiPagNaoIntegrado;
        const QString autorizacao = nfv::texto(parcela, QStringLiteral("CODIGO_AUTORIZACAO"));
        if (!autorizacao.isEmpty())
            pag->cAut = autorizacao;
        const QString bandeira = nfv::texto(parcela, QStringLiteral("TIPO_BANDEIRA"));
        if (!bandeira.isEmpty())
            pag->tBand = bandeiraDoTexto(bandeira);
    }
    if (tipo == QStringLiteral("DIGITAL"))
        pag->tPag = TDFeFormaPagamento::fpPagamentoInstantaneoEstatico;
    else if (tipo == QStringLiteral("DINHEIRO"))
        pag->tPag = TDFeFormaPagamento::fpDinheiro;
    else if (tipo == kTipoCartaoDebito)
        pag->tPag = TDFeFormaPagamento::fpCartaoDebito;
    else if (tipo == kTipoCartaoCredito)
        pag->tPag = TDFeFormaPagamento::fpCartaoCredito;
    else {
        pag->tPag = TDFeFormaPagamento::fpOutro;
        // A type outside the list keeps its own text as the description that goes with fpOutro.
        pag->xPag = tipo;
    }

    // The change belongs to the sale, not to the instalment: it is assigned, not added, so several
    // paid instalments do not multiply it.
    const double troco = RoundTo(nfv::valor(venda, QStringLiteral("VALOR_TROCO")), -2);
    if (troco > 0)
        aNFe.pag.vTroco = troco;
}
