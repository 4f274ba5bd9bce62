// Sicoob: the CNAB 240 remittance, headers, segments P, Q, R and S of every title, trailers.
#include "bankslip/banks/ruve_banco_sicoob.h"

#include "bankslip/banks/ruve_banco_sicoob_records.h"

#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/cnab_record.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include "bankslip/banks/ruve_banco_sicoob_240_registros.h"
#include <QHash>

namespace talvex::bankslip::sicoob {} // namespace talvex::bankslip::sicoob

namespace talvex::bankslip {
namespace {

// Completes the records the frame has begun for a CNAB 240 remittance with what is Sicoob's own.
// The file header gets the account digit and layout version, then segments P, Q and R of a title
// get the bank's codes, and a segment S follows when the title has messages. Codes are derived
// into locals and written to the records, so the title stays as the program set it. The nosso
// número comes from the methods that also serve the printed slip.
QString sicoobDigitOrZero(const QString& text) {
    return text.isEmpty() ? QStringLiteral("0") : text;
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

void TRUVeBancoSicoob::CompletarHeaders240(Registro240& AArquivo, Registro240&) {
    // 810 and -81 tell this class how to treat the check digit; in the file both are written as
    // 81, and other versions go out unchanged.
    const int versao =
        LayoutVersaoArquivo() == 810 || LayoutVersaoArquivo() == -81 ? 81 : LayoutVersaoArquivo();
    AArquivo.set("digitoAgenciaConta", sicoobDigitOrZero(boleto()->Cedente()->DigitoVerificadorAgenciaConta))
        .set("versao", QString::number(versao));
}

// Fills the three segments of one title in a single pass. The pointer to R is used without a test,
// so the caller has to supply that segment.
void TRUVeBancoSicoob::CompletarSegmentos240(TRUVeTitulo* RUVeTitulo, Registro240& p, Registro240& q,
                                             Registro240* r) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    const TRUVeSacado& sacado = RUVeTitulo->Sacado();

    const QString armazenado = RUVeTitulo->NossoNumero();
    // A number made of zeros alone, or an empty one, goes out as stored; formatting it would
    // append a check digit to a number that is not there. "0000000" counts 7 zeros in 7 characters
    // and stays, "0000021" counts 5 and becomes "00000217".
    const QString nossoNumero = onlyDigits(armazenado).count(QLatin1Char('0')) != armazenado.size()
                                    ? MontarCampoNossoNumero(RUVeTitulo).remove(QLatin1Char('-'))
                                    : armazenado;

    const QString emissao = CodigoEmissao240({"2", "1", "3", "4", ""});
    // The payer type follows the tax id in the record only; the title keeps what it said.
    const TRUVePessoa pessoaSacado =
        onlyDigits(sacado.CNPJCPF).size() < 12 ? TRUVePessoa::pFisica : TRUVePessoa::pJuridica;

    using N = TRUVeCodigoNegativacao;
    // An explicit choice on the title wins; without a listed one, the type of days decides between
    // working days (2) and calendar days (1).
    QString codigoProtesto =
        codigoDoValor({{N::cnProtestarCorrido, "1"}, {N::cnProtestarUteis, "2"}, {N::cnNegativar, "8"}},
                      RUVeTitulo->CodigoNegativacao,
                      RUVeTitulo->TipoDiasProtesto() == TRUVeTipoDiasIntrucao::diUteis ? "2" : "1");
    int dias = RUVeTitulo->CodigoNegativacao == N::cnNegativar ? RUVeTitulo->DiasDeNegativacao()
                                                               : RUVeTitulo->DiasDeProtesto();
    // No days means no instruction, whatever code was chosen above. Negativation after 10 days
    // writes 8 and "10"; with 0 days it writes 3 and "00".
    if (dias <= 0) {
        codigoProtesto = QStringLiteral("3");
        dias = 0;
    }

    // Mora code derived for the record; the title's own code is left as the program set it.
    QString codigoMora = RUVeTitulo->CodigoMora();
    const bool comMora = RUVeTitulo->ValorMoraJuros > 0;
    if (codigoMora.isEmpty()) {
        codigoMora = QStringLiteral("0");
        if (comMora && RUVeTitulo->CodigoMoraJuros == TRUVeCodigoJuros::cjValorDia)
            codigoMora = QStringLiteral("1");
        else if (comMora && RUVeTitulo->CodigoMoraJuros == TRUVeCodigoJuros::cjTaxaMensal)
            codigoMora = QStringLiteral("2");
    }
    // Stands after the derivation so that it also overrules a code the title brought: code "1"
    // with no interest is written as "0" with a zero amount.
    if (!comMora)
        codigoMora = QStringLiteral("0");
    codigoMora = codigoMora.left(1);

    // Wallet 9 is written as 1 in segment P, while the barcode keeps the 9.
    const QString carteira =
        RUVeTitulo->Carteira() == QLatin1String("9") ? QStringLiteral("1") : RUVeTitulo->Carteira();
    const QString modalidade =
        cedente->Modalidade.trimmed().isEmpty() ? QStringLiteral("02") : cedente->Modalidade;

    const auto zeroIfNull = [](const QDate& d) { return d.isValid() ? d : QDate(); };
    // The mora amount follows the derived code, so a record with code 0 carries no interest even
    // when the title has a value under another kind of interest.
    p.set("nossoNumero", nossoNumero)
        .setCount("parcela", RUVeTitulo->Parcela() == 0 ? 1 : RUVeTitulo->Parcela())
        .set("modalidade", modalidade)
        .set("carteira", carteira)
        .set("emissao", emissao)
        .set("codigoMora", codigoMora)
        .setAmount("mora", codigoMora == QLatin1String("0") ? 0.0L : (long double)RUVeTitulo->ValorMoraJuros)
        .set("codigoDesconto", TipoDescontoToString(RUVeTitulo->TipoDesconto))
        .set("codigoProtesto", codigoProtesto)
        .set("diasProtesto", fitLeft(QString::number(dias), 2))
        .set("contrato", cedente->Operacao);

    const TRUVeSacadoAvalista& avalista = sacado.SacadoAvalista;
    // The payer's type comes from the length of the tax id: 11 digits make a person, 14 a company,
    // and an empty id counts as a person. A guarantor without a tax id gets type 0.
    q.set("tipoInscricao", codigoPessoa({"1", "2", "9", " "}, pessoaSacado))
        .set("tipoInscricaoAvalista", avalista.CNPJCPF.isEmpty()
                                          ? QStringLiteral("0")
                                          : codigoPessoa({"1", "2", "9", " "}, avalista.Pessoa));

    const bool desconto2 = RUVeTitulo->ValorDesconto2 > Currency(0) && RUVeTitulo->DataDesconto2.isValid();
    const bool multa = RUVeTitulo->PercentualMulta > 0;
    // The fine's code is 1 for a fixed value, 2 for a percentage and 0 for none, and without a
    // fine its date stays empty.
    r->set("codigoDesconto2", TipoDescontoToString(RUVeTitulo->TipoDesconto2))
        .setDate("dataDesconto2", desconto2 ? RUVeTitulo->DataDesconto2 : QDate())
        .setAmount("desconto2",
                   RUVeTitulo->ValorDesconto2 > Currency(0) ? RUVeTitulo->ValorDesconto2 : Currency(0))
        .set("codigoMulta", multa ? (RUVeTitulo->MultaValorFixo ? "1" : "2") : "0")
        .setDate("dataMulta", multa ? zeroIfNull(RUVeTitulo->DataMulta) : QDate())
        .setDate("dataLimite", zeroIfNull(RUVeTitulo->DataLimitePagto));
}

// Messages are joined without a separator and lose their line breaks, since a break inside a field
// would split the fixed-width line. The new segment takes the sequence number handed in.
void TRUVeBancoSicoob::SegmentosSeguintes240(TRUVeTitulo* RUVeTitulo, const QString& AMovimento,
                                             int ASequencial, std::vector<Registro240>& ASegmentos) {
    // The title's messages as one text over the segment's five lines; a title without one has no segment S.
    const QString mensagem =
        RUVeTitulo->Mensagem.join(QString()).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    if (mensagem.trimmed().isEmpty())
        return;
    ASegmentos.push_back(SegmentoS240(sicoob::segmentoS240(), AMovimento, ASequencial, mensagem));
}
