/*
 * Turns the occurrence of a title into the last path segment and the JSON body of a change
 * request. SegmentoAlteracaoItau and CorpoAlteracaoItau search the same table, so segment and body
 * match as long as the segment is asked for the title's OcorrenciaOriginal.Tipo. The builders
 * write into the caller's JSON object and assign nothing to the title. Some throw
 * ERUVeBoletoWSException when a value they need is missing, others leave the field out. An
 * occurrence without a row gives a null segment and an untouched body, so the caller has to test
 * the segment.
 */
#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/webservices/boleto_w_itau_api.h"
#include "bankslip/webservices/boleto_ws_formatos.h"
#include "bankslip/webservices/boleto_ws_servicos.h"
#include "bankslip/webservices/webservices_exceptions.h"
#include "components/ruve_json.h"

// The changes of a registered Itaú slip: one row per occurrence, its path segment and its body.

using talvex::bankslip::fitLeft;
using namespace talvex::bankslip::ws;

namespace {

using TOc = TRUVeTipoOcorrencia;

// Change discounts: amounts for the fixed kinds, five-decimal rates for the percentage kinds.
void valorDescontoAlteracaoItau(TRUVeJSONObject& o, TRUVeTipoDesconto tipo, const Currency& valor) {
    using D = TRUVeTipoDesconto;
    // The same number is read by its kind: 5 goes out as an amount in valor_desconto or as a rate
    // in percentual_desconto. A kind outside these four adds nothing to the entry.
    if (tipo == D::tdValorFixoAteDataInformada || tipo == D::tdValorAntecipacaoDiaCorrido)
        o.AddPair(QStringLiteral("valor_desconto"), DecimalPonto(valor, 2));
    else if (tipo == D::tdPercentualAteDataInformada || tipo == D::tdPercentualSobreValorNominalDiaCorrido)
        o.AddPair(QStringLiteral("percentual_desconto"), DecimalPonto(valor, 5));
}

using TOc = TRUVeTipoOcorrencia;

// Writes the "desconto" object for four occurrences: two of them only switch the discount off, the
// other two send the code of the first discount and a list of up to three entries.
void descontoAlteracaoItau(TRUVeTitulo* t, TOc oc, TRUVeJSONObject& json) {
    using D = TRUVeTipoDesconto;
    TRUVeJSONObject& d = json.AddObject(QStringLiteral("desconto"));
    // Leaving here, before the checks below, lets a discount be cancelled on a title that has no
    // discount values set.
    if (oc == TOc::toRemessaCancelarDesconto || oc == TOc::toRemessaNaoConcederDesconto) {
        d.AddPair(QStringLiteral("codigo_tipo_desconto"), QStringLiteral("00"));
        return;
    }
    if (t->ValorDesconto <= Currency())
        throw ERUVeBoletoWSException(QStringLiteral("Valor do desconto é obrigatório\r\n"));
    QString codigo;
    // The first discount's kind alone sets the code of the whole object; the second and third only
    // choose how their own amounts are written. A kind without a code is refused here, before the
    // list is built.
    switch (t->TipoDesconto) {
    case D::tdNaoConcederDesconto:
        codigo = QStringLiteral("00");
        break;
    case D::tdValorFixoAteDataInformada:
        codigo = QStringLiteral("01");
        break;
    case D::tdPercentualAteDataInformada:
        codigo = QStringLiteral("02");
        break;
    case D::tdValorAntecipacaoDiaCorrido:
        codigo = QStringLiteral("91");
        break;
    case D::tdPercentualSobreValorNominalDiaCorrido:
        codigo = QStringLiteral("90");
        break;
    default:
        throw ERUVeBoletoWSException(QStringLiteral("TipoDesconto não é válido para este banco\r\n"));
    }
    d.AddPair(QStringLiteral("codigo_tipo_desconto"), codigo);
    if (t->TipoDesconto == D::tdNaoConcederDesconto)
        return;
    TRUVeJSONArray& lista = d.AddArray(QStringLiteral("descontos"));
    // The distance to the due date is taken without its sign: a discount date ten days before the
    // due date gives 10.
    auto dias = [t](const QDate& data) { return qAbs(DiasAte(t->Vencimento(), data)); };
    if (t->DataDesconto.isValid()) {
        TRUVeJSONObject& o = lista.AddObject();
        // Only the two kinds bound to a date carry the number of days. The two per-day kinds send
        // their value alone in this first entry.
        if (t->TipoDesconto == D::tdValorFixoAteDataInformada ||
            t->TipoDesconto == D::tdPercentualAteDataInformada)
            o.AddPair(QStringLiteral("quantidade_dias_desconto"), dias(t->DataDesconto));
        if (t->ValorDesconto <= Currency())
            throw ERUVeBoletoWSException(QStringLiteral("Obrigatório informar o valor do desconto!"));
        valorDescontoAlteracaoItau(o, t->TipoDesconto, t->ValorDesconto);
    }
    // The tuples refer to the title's dates and copy the kinds and amounts. Each row is tested on
    // its own, so a third discount still goes out when the second has no valid date.
    const std::tuple<const QDate&, TRUVeTipoDesconto, Currency> outros[] = {
        {t->DataDesconto2, t->TipoDesconto2, t->ValorDesconto2},
        {t->DataDesconto3, t->TipoDesconto3, t->ValorDesconto3}};
    for (const auto& [data, tipo, valor] : outros) {
        if (!data.isValid())
            continue;
        TRUVeJSONObject& o = lista.AddObject();
        o.AddPair(QStringLiteral("quantidade_dias_desconto"), dias(data));
        if (valor > Currency())
            valorDescontoAlteracaoItau(o, tipo, valor);
    }
}

// Cancelling is expressed as a reduction of zero. When a reduction is granted, the field appears
// only for a positive amount.
void abatimentoItau(TRUVeTitulo* t, TOc oc, TRUVeJSONObject& json) {
    if (oc == TOc::toRemessaCancelarAbatimento)
        json.AddPair(QStringLiteral("valor_abatimento"), QStringLiteral("0.00"));
    else if (t->ValorAbatimento > Currency())
        json.AddPair(QStringLiteral("valor_abatimento"), DecimalPonto(t->ValorAbatimento, 2));
}

void vencimentoItau(TRUVeTitulo* t, TOc, TRUVeJSONObject& json) {
    json.AddPair(QStringLiteral("data_vencimento"), DataISO(t->Vencimento()));
}

void protestoItau(TRUVeTitulo* t, TOc oc, TRUVeJSONObject& json) {
    TRUVeJSONObject& p = json.AddObject(QStringLiteral("protesto"));
    // Type 1 needs a positive number of days, which goes along with it; the two other occurrences
    // send a type alone.
    if (oc == TOc::toRemessaProtestar) {
        if (t->DiasDeProtesto() <= 0)
            throw ERUVeBoletoWSException(QStringLiteral("DiasDeProtesto obrigatório !"));
        p.AddPair(QStringLiteral("codigo_tipo_protesto"), 1);
        p.AddPair(QStringLiteral("quantidade_dias_protesto"), t->DiasDeProtesto());
    } else {
        // toRemessaSustarProtesto gives 4, and the one other occurrence the table sends here,
        // toRemessaCancelarInstrucaoProtesto, gives 9. A new row using this builder would also end
        // up as 9 unless it gets a case of its own.
        p.AddPair(QStringLiteral("codigo_tipo_protesto"), oc == TOc::toRemessaSustarProtesto ? 4 : 9);
    }
}

void seuNumeroItau(TRUVeTitulo* t, TOc, TRUVeJSONObject& json) {
    if (t->SeuNumero.isEmpty())
        throw ERUVeBoletoWSException(
            QStringLiteral("Seu número é a identificação do boleto que poderá \r\n ter letras e números e "
                           "OBRIGATÓRIAMENTE 10 posições\r\n"));
    // An empty text was refused above, so what is fitted to ten positions here comes from a real
    // number of the title.
    json.AddPair(QStringLiteral("texto_seu_numero"), fitLeft(t->SeuNumero, 10));
}

void jurosAlteracaoItau(TRUVeTitulo* t, TOc, TRUVeJSONObject& json) {
    if (t->ValorMoraJuros <= 0)
        return;
    // The title keeps its own code: a change only reads it.
    QString codigo = t->CodigoMora();
    // A code already on the title wins. Only when it is empty does CodigoMoraJuros decide:
    // cjValorDia becomes "93", cjTaxaMensal becomes "90", and any other kind is refused.
    if (codigo.isEmpty()) {
        if (t->CodigoMoraJuros == TRUVeCodigoJuros::cjValorDia)
            codigo = QStringLiteral("93");
        else if (t->CodigoMoraJuros == TRUVeCodigoJuros::cjTaxaMensal)
            codigo = QStringLiteral("90");
        else
            throw ERUVeBoletoWSException(
                QStringLiteral("CodigoMoraJuros permitido somente \r\n cjValorDia ou cjTaxaMensal !\r\n"));
    }
    TRUVeJSONObject& j = json.AddObject(QStringLiteral("juros"));
    j.AddPair(QStringLiteral("codigo_tipo_juros"), codigo);
    j.AddPair(QStringLiteral("quantidade_dias_juros"), DiasAte(t->Vencimento(), t->DataMoraJuros));
    // The code tells what ValorMoraJuros means: 1.5 under "93" is an amount with two decimals,
    // under "90" a rate with five.
    if (codigo == QLatin1String("93"))
        j.AddPair(QStringLiteral("valor_juros"), DecimalPonto(Currency(t->ValorMoraJuros), 2));
    else if (codigo == QLatin1String("90"))
        j.AddPair(QStringLiteral("percentual_juros"), DecimalPonto(Currency(t->ValorMoraJuros), 5));
}

void valorNominalItau(TRUVeTitulo* t, TOc, TRUVeJSONObject& json) {
    if (t->ValorDocumento() > Currency())
        json.AddPair(QStringLiteral("valor_titulo"), DecimalPonto(t->ValorDocumento(), 2));
}

void multaAlteracaoItau(TRUVeTitulo* t, TOc oc, TRUVeJSONObject& json) {
    TRUVeJSONObject& m = json.AddObject(QStringLiteral("multa"));
    // Waiving the fine needs no date or value, so it returns before they are checked.
    if (oc == TOc::toRemessaDispensarMulta) {
        m.AddPair(QStringLiteral("codigo_tipo_multa"), QStringLiteral("03"));
        return;
    }
    if (t->PercentualMulta <= 0 || !t->DataMulta.isValid())
        throw ERUVeBoletoWSException(
            QStringLiteral("A propriedade do titulo DataMulta ou PercentualMulta não foi informada ! \r\n"));
    const Currency multa(t->PercentualMulta);
    // PercentualMulta holds either meaning: with MultaValorFixo set, 10 is an amount sent under
    // "01"; otherwise it is a rate of 10 percent sent under "02".
    if (t->MultaValorFixo) {
        m.AddPair(QStringLiteral("codigo_tipo_multa"), QStringLiteral("01"));
        m.AddPair(QStringLiteral("valor_multa"), DecimalPonto(multa, 2));
    } else {
        m.AddPair(QStringLiteral("codigo_tipo_multa"), QStringLiteral("02"));
        m.AddPair(QStringLiteral("percentual_multa"), DecimalPonto(multa, 5));
    }
    // Both kinds of fine share this count, which runs from the due date to DataMulta; the check
    // above made sure that DataMulta is valid.
    m.AddPair(QStringLiteral("quantidade_dias_multa"), DiasAte(t->Vencimento(), t->DataMulta));
}

void limitePagamentoItau(TRUVeTitulo* t, TOc, TRUVeJSONObject& json) {
    if (t->DataLimitePagto.isValid())
        json.AddPair(QStringLiteral("data_limite_pagamento"), DataISO(t->DataLimitePagto));
}

// The changes the bank takes: the occurrence, the last segment of the slip's path and its body. Any other
// occurrence (the nominal value's toRemessaAlterarValorTitulo among them, which has no body of its own) is
// refused before anything is sent.
struct AlteracaoItau {
    TOc tipo;
    const char* segmento;
    // All builders share this signature so that one call serves each row; those that don't depend
    // on the occurrence leave that parameter unnamed.
    void (*corpo)(TRUVeTitulo*, TOc, TRUVeJSONObject&);
};
// Occurrences that share a segment also share a builder, which tells them apart by the occurrence
// it receives. The search returns the first match, so a second row for the same occurrence would
// never be reached.
const AlteracaoItau kAlteracoesItau[] = {
    {TOc::toRemessaConcederAbatimento, "abatimento", abatimentoItau},
    {TOc::toRemessaCancelarAbatimento, "abatimento", abatimentoItau},
    {TOc::toRemessaConcederDesconto, "desconto", descontoAlteracaoItau},
    {TOc::toRemessaCancelarDesconto, "desconto", descontoAlteracaoItau},
    {TOc::toRemessaAlterarDesconto, "desconto", descontoAlteracaoItau},
    {TOc::toRemessaNaoConcederDesconto, "desconto", descontoAlteracaoItau},
    {TOc::toRemessaAlterarVencimento, "data_vencimento", vencimentoItau},
    {TOc::toRemessaProtestar, "protesto", protestoItau},
    {TOc::toRemessaSustarProtesto, "protesto", protestoItau},
    {TOc::toRemessaCancelarInstrucaoProtesto, "protesto", protestoItau},
    {TOc::toRemessaAlterarSeuNumero, "seu_numero", seuNumeroItau},
    {TOc::toRemessaCobrarJurosMora, "juros", jurosAlteracaoItau},
    {TOc::toRemessaAlteracaoValorNominal, "valor_nominal", valorNominalItau},
    {TOc::toRemessaAlterarMulta, "multa", multaAlteracaoItau},
    {TOc::toRemessaDispensarMulta, "multa", multaAlteracaoItau},
    {TOc::toRemessaAlterarPrazoLimiteRecebimento, "data_limite_pagamento", limitePagamentoItau},
};

const AlteracaoItau* alteracaoItau(TOc tipo) {
    for (const AlteracaoItau& a : kAlteracoesItau)
        if (a.tipo == tipo)
            return &a;
    return nullptr;
}

} // namespace

namespace talvex::bankslip::ws {

// The result points to a string literal of the table: it stays valid for the whole run and must
// not be freed.
const char* SegmentoAlteracaoItau(TRUVeTipoOcorrencia tipo) {
    const AlteracaoItau* a = alteracaoItau(tipo);
    return a ? a->segmento : nullptr;
}

// Without a row nothing is added and nothing is thrown; the null segment is the only sign that the
// change is not supported.
void CorpoAlteracaoItau(TRUVeTitulo* t, TRUVeJSONObject& json) {
    if (const AlteracaoItau* a = alteracaoItau(t->OcorrenciaOriginal.Tipo))
        a->corpo(t, t->OcorrenciaOriginal.Tipo, json);
}

} // namespace talvex::bankslip::ws
