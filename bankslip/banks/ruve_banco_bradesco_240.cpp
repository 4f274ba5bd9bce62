// Bradesco: the CNAB 240 segments P, Q and R of a title.
#include "bankslip/banks/ruve_banco_bradesco.h"

#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/cnab_record.h"
#include "bankslip/cnab_remittance.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "platform/base/format_settings.h"

namespace talvex::bankslip {
namespace {

using K = CnabKind;

const CnabRecordLayout& bradescoSegmentoP() {
    static const CnabRecordLayout layout("Bradesco segmento P", cnab240::segmentoP(),
                                         {
                                             {"conta", 24, 12, K::Numeric},
                                             {"contaDigito", 36, 1, K::Numeric},
                                             {"digitoAgenciaConta", 37, 1, K::Blanks},
                                             {"codigoCarteira", 38, 3, K::Numeric},
                                             {"zeros1", 41, 5, K::Zeros},
                                             {"nossoNumero", 46, 11, K::Numeric},
                                             {"digitoNossoNumero", 57, 1, K::Alpha},
                                             {"cadastramento", 59, 1, K::Constant, 0, "1"},
                                             {"tipoDocumento", 60, 1, K::Constant, 0, "1"},
                                             {"distribuicao", 62, 1, K::Numeric},
                                             {"agenciaCobradoraDigito", 106, 1, K::Zeros},
                                             {"especie", 107, 2, K::Alpha},
                                             {"diasBaixa", 225, 3, K::Count},
                                         });
    return layout;
}

const CnabRecordLayout& bradescoSegmentoQ() {
    static const CnabRecordLayout layout("Bradesco segmento Q", cnab240::segmentoQ(),
                                         {
                                             {"tipoInscricao", 18, 1, K::Numeric},
                                             {"tipoInscricaoAvalista", 154, 1, K::Constant, 0, "0"},
                                         });
    return layout;
}

const CnabRecordLayout& bradescoSegmentoR() {
    static const CnabRecordLayout layout("Bradesco segmento R", cnab240::segmentoR(),
                                         {
                                             {"codigoMulta", 66, 1, K::Numeric},
                                             {"brancos2", 90, 38, K::Blanks},
                                             {"zeros1", 128, 8, K::Zeros},
                                             {"brancos3", 136, 64, K::Blanks},
                                             {"aviso", 231, 1, K::Constant, 0, "3"},
                                             {"brancos6", 232, 9, K::Blanks},
                                         });
    return layout;
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

QString TRUVeBancoBradesco::DefineNossoNumero240(TRUVeTitulo* ATitulo) {
    return ATitulo->NossoNumero();
}

QString TRUVeBancoBradesco::DefineEnderecoSacado240(TRUVeTitulo* ATitulo) {
    const TRUVeSacado& s = ATitulo->Sacado();
    return JuntarEndereco240({s.Logradouro, s.Numero, s.Complemento, s.Bairro});
}

QString TRUVeBancoBradesco::GerarRegistroTransacao240(TRUVeTitulo* RUVeTitulo) {
    RemittanceFile segmentos;
    GerarRegistroTransacao240(RUVeTitulo, segmentos);
    return segmentos.lines().join(QStringLiteral("\r\n"));
}

void TRUVeBancoBradesco::GerarRegistroTransacao240(TRUVeTitulo* RUVeTitulo, RemittanceFile& ARemessa) {
    ChecarRemessa240();
    // The wallet and the number read once for the check and the digit.
    const QString carteira = RUVeTitulo->Carteira();
    const QString nossoNumero = RUVeTitulo->NossoNumero();
    checkBradescoSizes(carteira, nossoNumero, true);
    const QString movimento = TipoOcorrenciaToCodRemessa(RUVeTitulo->OcorrenciaOriginal.Tipo);

    // The batch trailer sums what was written: titles and face values count here.
    ++QtdRegsCobranca;
    VlrRegsCobranca += RUVeTitulo->ValorDocumento();

    // The distribution follows who issues the slip.
    const CnabRecordLayout& segmentoP = bradescoSegmentoP();
    static const CnabField &fCarteira = segmentoP.field("codigoCarteira"),
                           &fDigito = segmentoP.field("digitoNossoNumero"),
                           &fDistribuicao = segmentoP.field("distribuicao"),
                           &fUsoEmpresa = segmentoP.field("usoEmpresa");
    CnabRecordWriter p = SegmentoP240(segmentoP, RUVeTitulo, movimento, ++QtdRegsLote);
    p.set(fCarteira, carteira)
        .set(fDigito, digitoNossoNumero(carteira, nossoNumero))
        .set(fDistribuicao, DefineResponsavelEmissao())
        .set(fUsoEmpresa,
             RUVeTitulo->SeuNumero.isEmpty() ? RUVeTitulo->NumeroDocumento : RUVeTitulo->SeuNumero);
    p.appendTo(ARemessa);
    SegmentoQ240(bradescoSegmentoQ(), RUVeTitulo, movimento, ++QtdRegsLote).appendTo(ARemessa);

    const bool desconto2 = RUVeTitulo->TipoDesconto2 != TRUVeTipoDesconto::tdNaoConcederDesconto;
    const bool desconto3 = RUVeTitulo->TipoDesconto3 != TRUVeTipoDesconto::tdNaoConcederDesconto;
    if (!desconto2 && !desconto3 && RUVeTitulo->PercentualMulta <= 0)
        return;
    const auto data8 = [](const QDate& d) {
        return FormatDateTime(QStringLiteral("ddmmyyyy"), d, TFormatSettings::Brazil());
    };
    CnabRecordWriter r = SegmentoR240(bradescoSegmentoR(), RUVeTitulo, movimento, ++QtdRegsLote);
    r.set("codigoDesconto2", TipoDescontoToString(RUVeTitulo->TipoDesconto2))
        .set("dataDesconto2",
             desconto2 && RUVeTitulo->DataDesconto2.isValid() ? data8(RUVeTitulo->DataDesconto2) : QString())
        .setAmount("desconto2", desconto2 ? RUVeTitulo->ValorDesconto2 : Currency(0))
        .set("codigoDesconto3", TipoDescontoToString(RUVeTitulo->TipoDesconto3))
        .set("dataDesconto3",
             desconto3 && RUVeTitulo->DataDesconto3.isValid() ? data8(RUVeTitulo->DataDesconto3) : QString())
        .setAmount("desconto3", desconto3 ? RUVeTitulo->ValorDesconto3 : Currency(0));
    r.appendTo(ARemessa);
}

void TRUVeBancoBradesco::GerarRegistroTrailler240(RemittanceFile& ARemessa,
                                                  const std::vector<int>& AInicioTitulos) {
    GerarTrailler240Generico(ARemessa, AInicioTitulos);
}
