// Bradesco: the CNAB 240 segments P, Q and R of a title.
#include "bankslip/banks/ruve_banco_bradesco.h"

#include "bankslip/banks/ruve_banco_bradesco_240_registros.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/cnab_record.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "platform/base/format_settings.h"

namespace talvex::bankslip {
namespace {} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

// Hands over the number exactly as the title holds it. The check digit is computed and written
// separately in CompletarSegmentos240, which also checks the number's size.
QString TRUVeBancoBradesco::DefineNossoNumero240(TRUVeTitulo* ATitulo) {
    return ATitulo->NossoNumero();
}

QString TRUVeBancoBradesco::DefineEnderecoSacado240(TRUVeTitulo* ATitulo) {
    const TRUVeSacado& s = ATitulo->Sacado();
    return JuntarEndereco240({s.Logradouro, s.Numero, s.Complemento, s.Bairro});
}

// The table is built on the first call and shared by every instance, so the returned pointer stays
// valid until the program ends. The two null entries leave the headers and trailers to the generic
// ones.
const TRUVeBancoClass::Tabelas240* TRUVeBancoBradesco::LayoutsRemessa240() const {
    static const Tabelas240 t{nullptr, nullptr, &bradescoSegmentoP(), &bradescoSegmentoQ(),
                              &bradescoSegmentoR()};
    return &t;
}

// Adds the bank's own fields to segments P and R; segment Q needs nothing more and is left as it
// came.
void TRUVeBancoBradesco::CompletarSegmentos240(TRUVeTitulo* RUVeTitulo, Registro240& p, Registro240&,
                                               Registro240* r) {
    // The wallet and the number read once for the check and the digit (a wrong size refuses the title before
    // its segments are written); the distribution follows who issues the slip.
    const QString carteira = RUVeTitulo->Carteira();
    const QString nossoNumero = RUVeTitulo->NossoNumero();
    // The true lets a title through with an empty number, which the bank then assigns; the wallet
    // must still have its two characters.
    checkBradescoSizes(carteira, nossoNumero, true);
    // The fields are looked up by name once and kept as references for all later titles, so they
    // must come from the same lasting layout that LayoutsRemessa240 gives for segment P.
    static const CnabField &fCarteira = bradescoSegmentoP().field("codigoCarteira"),
                           &fDigito = bradescoSegmentoP().field("digitoNossoNumero"),
                           &fDistribuicao = bradescoSegmentoP().field("distribuicao"),
                           &fUsoEmpresa = bradescoSegmentoP().field("usoEmpresa");
    // The company-use field falls back to the document number: with SeuNumero empty and
    // NumeroDocumento "123", it carries "123".
    p.set(fCarteira, carteira)
        .set(fDigito, digitoNossoNumero(carteira, nossoNumero))
        .set(fDistribuicao, DefineResponsavelEmissao())
        .set(fUsoEmpresa,
             RUVeTitulo->SeuNumero.isEmpty() ? RUVeTitulo->NumeroDocumento : RUVeTitulo->SeuNumero);
    // A null r means the title goes out without segment R, so the discounts below have nowhere to
    // be written.
    if (!r)
        return;
    // The discount type decides, not the amount: a title of type tdNaoConcederDesconto that still
    // holds a ValorDesconto2 of 5.00 is written with zero and no date.
    const bool desconto2 = RUVeTitulo->TipoDesconto2 != TRUVeTipoDesconto::tdNaoConcederDesconto;
    const bool desconto3 = RUVeTitulo->TipoDesconto3 != TRUVeTipoDesconto::tdNaoConcederDesconto;
    const auto data8 = [](const QDate& d) {
        return FormatDateTime(QStringLiteral("ddmmyyyy"), d, TFormatSettings::Brazil());
    };
    // A granted discount whose date is not valid gets an empty date but keeps its type code and
    // amount.
    r->set("codigoDesconto2", TipoDescontoToString(RUVeTitulo->TipoDesconto2))
        .set("dataDesconto2",
             desconto2 && RUVeTitulo->DataDesconto2.isValid() ? data8(RUVeTitulo->DataDesconto2) : QString())
        .setAmount("desconto2", desconto2 ? RUVeTitulo->ValorDesconto2 : Currency(0))
        .set("codigoDesconto3", TipoDescontoToString(RUVeTitulo->TipoDesconto3))
        .set("dataDesconto3",
             desconto3 && RUVeTitulo->DataDesconto3.isValid() ? data8(RUVeTitulo->DataDesconto3) : QString())
        .setAmount("desconto3", desconto3 ? RUVeTitulo->ValorDesconto3 : Currency(0));
}
