// Caixa: CNAB 400 header, details 1 and 2 and trailer.
#include "bankslip/banks/ruve_banco_caixa.h"

#include "bankslip/banks/ruve_banco_caixa_400_registros.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

namespace talvex::bankslip {
namespace {

using T = TRUVeTipoOcorrencia;

// An invalid date becomes six zeros instead of the empty text Qt would give.
QString caixaData6(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("ddMMyy")) : QStringLiteral("000000");
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

// Holds only the header and detail 1. Detail 2 depends on the title's messages, so
// RegistrosSeguintes400 adds it. The static keeps the returned reference valid.
const TRUVeBancoClass::Tabelas400& TRUVeCaixaEconomica::tabelasRemessa400() {
    static const Tabelas400 t{&caixaHeader400(), &caixaDetalhe1()};
    return t;
}

// The version "007" is announced only when the assignor's code has seven digits, the same test
// that chooses the form of beneficiario in CompletarDetalhe400.
void TRUVeCaixaEconomica::CompletarHeader400(CnabRecordWriter& w) {
    const TRUVeCedente* c = boleto()->Cedente();
    w.set("agencia", c->Agencia().right(4))
        .set("beneficiario", CodigoCedenteFormatado(c))
        .set("nomeBanco", "C ECON FEDERAL")
        .set("versao", caixaCodigoSeteDigitos() ? "007" : "");
}

// Modality 11 sends no number at all. Details 1 and 2 both ask here, so the two records of one
// title carry the same value.
QString TRUVeCaixaEconomica::caixaNossoNumero400(TRUVeTitulo* t, const QString& modalidade) {
    return modalidade == QLatin1String("11") ? QString() : NossoNumeroSemModalidade(t);
}

void TRUVeCaixaEconomica::CompletarDetalhe400(TRUVeTitulo* t, CnabRecordWriter& w) {
    const TRUVeCedente* c = boleto()->Cedente();
    const QString modalidade = ModalidadeCarteira(t);
    const QString nosso = caixaNossoNumero400(t, modalidade);
    const QString codigo = CodigoCedenteFormatado(c);

    const bool mora = t->ValorMoraJuros > 0;
    // "5" stands when there is no interest. With interest, the title's own code comes first, by
    // its first character; then the kind of interest gives "1" per day or "3" per month, and any
    // other kind falls back to "5".
    QString codigoMora = QStringLiteral("5");
    if (mora)
        codigoMora = !t->CodigoMora().isEmpty()                             ? t->CodigoMora().left(1)
                     : t->CodigoMoraJuros == TRUVeCodigoJuros::cjValorDia   ? QStringLiteral("1")
                     : t->CodigoMoraJuros == TRUVeCodigoJuros::cjTaxaMensal ? QStringLiteral("3")
                                                                            : QStringLiteral("5");
    // Also serves further down as the date of the fine when the title has a fine but no date for
    // it.
    const QString dataMora = mora ? caixaData6(t->DataMoraJuros) : QStringLiteral("000000");

    QString codigoDesconto = QStringLiteral("0");
    if (t->ValorDesconto > Currency(0)) {
        using D = TRUVeTipoDesconto;
        // Reached only with a discount above zero; otherwise the code stays "0" whatever
        // TipoDesconto says. A kind absent from this list gives "1".
        codigoDesconto = codigoDoValor({{D::tdPercentualAteDataInformada, "2"},
                                        {D::tdValorAntecipacaoDiaCorrido, "3"},
                                        {D::tdValorAntecipacaoDiaUtil, "4"},
                                        {D::tdPercentualSobreValorNominalDiaCorrido, "5"},
                                        {D::tdPercentualSobreValorNominalDiaUtil, "6"}},
                                       t->TipoDesconto, "1");
    }

    // The instructions go to the record only; the title keeps what the user typed.
    const bool protesto = t->DataProtesto().isValid() && t->DataProtesto() > t->Vencimento();
    // Protest wins over write-off, and a date equal to the due date counts for neither. Protest 5
    // days after due gives "01" and 5 days; only a write-off 30 days after gives "02" and 30;
    // neither gives "02" and 99.
    const QString instrucao1 = protesto ? QStringLiteral("01") : QStringLiteral("02");
    qint64 dias = 99;
    if (protesto)
        dias = t->Vencimento().daysTo(t->DataProtesto());
    else if (t->DataBaixa.isValid() && t->DataBaixa > t->Vencimento())
        dias = t->Vencimento().daysTo(t->DataBaixa);

    // The amount is turned into cents when written: 2 percent of 150.00 is 3.00, so 300, while a
    // fixed fine of 2 gives 200.
    const bool multa = t->PercentualMulta > 0;
    // A fixed fine is an amount already; a percentage is taken of the face value.
    const long double multaValor =
        !multa              ? 0
        : t->MultaValorFixo ? (long double)t->PercentualMulta
                            : (long double)t->PercentualMulta * t->ValorDocumento().toLongDouble() / 100.0L;

    const TRUVeSacado& s = t->Sacado();
    // Both forms of beneficiario fill ten places: code 1234567 becomes 0001234567, and branch 1234
    // with code 123456 becomes 1234123456.
    w.set("beneficiario", caixaCodigoSeteDigitos() ? QStringLiteral("000") + codigo
                                                   : fitLeft(onlyDigits(c->Agencia()).right(4), 4) + codigo)
        .set("distribuicao", c->ResponEmissao == TRUVeResponEmissao::tbCliEmite ? "20" : "11")
        .set("seuNumero", t->SeuNumero)
        .set("modalidade", modalidade)
        .set("nossoNumero", nosso)
        .set("codigoMora", codigoMora)
        .set("dataMora", dataMora)
        .set("codigoDesconto", codigoDesconto)
        .set("instrucao1", instrucao1)
        .set("instrucao2", "00")
        .set("dataDesconto", dataDesconto400(*t))
        .set("tipoSacado", s.Pessoa == TRUVePessoa::pFisica ? "01" : "02")
        .set("endereco", s.Logradouro.trimmed() + QStringLiteral(", ") + s.Numero.trimmed() +
                             QLatin1Char(' ') + s.Complemento.trimmed())
        .set("cidade", s.Cidade.trimmed())
        .set("dataMulta", !multa                   ? QStringLiteral("000000")
                          : t->DataMulta.isValid() ? t->DataMulta.toString(QStringLiteral("ddMMyy"))
                                                   : dataMora)
        .setCount("multa", qint64(std::nearbyint(multaValor * 100)))
        .set("avalista", s.SacadoAvalista.NomeAvalista)
        .set("instrucao3", t->Instrucao3)
        .setCount("dias", dias);
}

// Adds detail 2 after a title's first record, and only if the title has messages.
void TRUVeCaixaEconomica::RegistrosSeguintes400(TRUVeTitulo* t, int ASequencial,
                                                std::vector<CnabRecordWriter>& ARegistros) {
    if (t->Mensagem.isEmpty())
        return;
    const TRUVeCedente* c = boleto()->Cedente();
    const QString modalidade = ModalidadeCarteira(t);
    QString mensagens;
    // The loop runs six times whatever the list holds, so the text is 240 characters long; value()
    // gives an empty string past the end, which pads to 40 blanks.
    for (int i = 0; i < 6; ++i)
        mensagens += t->Mensagem.value(i).leftJustified(40, QLatin1Char(' '), true);
    // Begins as a common detail record for the same title and sequence; the fields below repeat
    // the assignor, modality and number of detail 1, by the same calls.
    CnabRecordWriter m = Detalhe400(caixaDetalhe2(), t, ASequencial);
    m.set("agencia", c->Agencia().right(4))
        .set("beneficiario", CodigoCedenteFormatado(c))
        .set("modalidade", modalidade)
        .set("nossoNumero", caixaNossoNumero400(t, modalidade))
        .set("mensagens", mensagens);
    ARegistros.push_back(m);
}
