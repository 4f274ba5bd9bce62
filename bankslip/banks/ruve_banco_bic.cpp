// Banco Bic: identity, the slip's and the file's digits, barcode, printed fields, the CNAB 400 remittance
// and the code tables its returns are read with.
#include "bankslip/banks/ruve_banco_bic.h"
#include "bankslip/selecao_bancos.h"

#include "bankslip/banks/ruve_banco_bic_records.h"
#include "bankslip/banks/ruve_bancos_bradesco_motivos.h"
#include "bankslip/banks/ruve_bancos_movimentos.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_calc_digito.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <vector>

// Registers the bank and gives it what sets it apart: two check digits, the barcode's free field,
// the printed number and the contents of its CNAB 400 records. The constructor hands the inherited
// code its tables, and the overridden hooks then fill the header, the first detail and the
// guarantor detail. The slip's digit and the file's digit are worked out over different digits and
// must not be swapped: the printed field takes the first, NumeroArquivo the second. Both details
// take their number from NumeroArquivo, so the two records of a title agree. The portfolio,
// transmission code and species are checked before the first detail is filled.
TALVEX_BANCO(cobBicBanco, TRUVeBancoBic);

// clang-format off
TALVEX_BANCO_OCORRENCIAS(cobBicBanco, 0, "01 02 03 06 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 27 28 29 30 32 33 34 35 99");
// clang-format on

namespace talvex::bankslip {
namespace {

using O = TRUVeTipoOcorrencia;

// Names the title in the error texts. A document number of nothing but blanks counts as missing
// and the bank number takes its place, so the user can still tell which title was refused.
QString bicTitulo(TRUVeTitulo* t) {
    return t->NumeroDocumento.trimmed().isEmpty() ? t->NossoNumero() : t->NumeroDocumento.trimmed();
}

// The modality as the header writes it, three positions: the number, the digit and the free field take its
// last two.
QString bicModalidade(const TRUVeCedente& c) {
    // The fields are given as start and width, so a modality of 123 splits into 1 and 23, and 23
    // is returned. The layout is static and built at the first call.
    static const CnabRecordLayout layout(
        "Bic modalidade", 3, {{"primeira", 1, 1, CnabKind::Alpha}, {"modalidade", 2, 2, CnabKind::Alpha}});
    return CnabPartesValor(layout, c.Modalidade).text("modalidade");
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

// The inherited fields hold addresses of these tables, so the tables are function statics: they
// outlive the object and are shared by its instances.
TRUVeBancoBic::TRUVeBancoBic(TRUVeBanco* AOwner) : TRUVeBancoCorrespondenteBradesco(AOwner) {
    static const TabelaEspecies especies{
        .comuns = especies::bradesco400(), .apara = true, .foraComoChave = true};
    fpEspecies400 = &especies;
    fpOcorrenciasRemessa = fpMovimentos400;
    // Two Bic records and the standard trailer. The second detail has no place here;
    // RegistrosSeguintes400 adds it after the first.
    static const Tabelas400 tabelas400{&bic::header(), &bic::detalhe1(), &cnab400::trailer()};
    fpTabelas400 = &tabelas400;
    // The Bradesco correspondents' table, 99 read as a refused entry; a type it lacks gives 01 and no text.
    static const TabelaOcorrenciasRetorno ocorrenciasRetorno = [] {
        // Codes 01 and 99 have no row in bic::ocorrencias(): 99 is covered by lidos, 01 by
        // codigoFora.
        TabelaOcorrenciasRetorno r{
            .codigoFora = "01", .descricaoFora = nullptr, .lidos = {{99, O::toRetornoRegistroRecusado}}};
        // The rows are copied once, when the first object is built.
        for (const bic::OcorrenciaRetorno& o : bic::ocorrencias())
            r.linhas.push_back({o.codigo, o.tipo, o.descricao});
        return r;
    }();
    fpOcorrenciasRetorno = &ocorrenciasRetorno;
    fpMotivosRejeicao = bradescoFamilia::motivos(bradescoFamilia::Banco::Bic, TRUVeLayoutRemessa::c400);
}

// Modulo 11 weighs a digit by its place, so the order of the parts is part of the rule: portfolio,
// two-position modality, assignor code, number. Anything that is not a digit is dropped before the
// weighing.
QString TRUVeBancoBic::CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) {
    const TRUVeCedente* c = boleto()->Cedente();
    return DigitoModulo11P(onlyDigits(RUVeTitulo->Carteira() + bicModalidade(*c) + c->CodigoCedente +
                                      RUVeTitulo->NossoNumero()));
}

// Takes the modality whole, not its last two positions, and leaves out the portfolio and the
// assignor code. For the same title the result can therefore differ from
// CalcularDigitoVerificador.
QString TRUVeBancoBic::CalcularDigitoVerificadorArquivo(TRUVeTitulo* RUVeTitulo) {
    return DigitoModulo11ZeroUm(onlyDigits(boleto()->Cedente()->Modalidade + RUVeTitulo->NossoNumero()));
}

QString TRUVeBancoBic::DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    const TRUVeCedente* c = boleto()->Cedente();
    // A barcode's free field has 25 positions. Branch, a two-digit portfolio, modality, account
    // and the closing zero take 4 + 2 + 2 + 7 + 1 = 16, which leaves nine for the assignor code
    // and the number together; those two go in at the width they have.
    return fitLeft(onlyDigits(c->Agencia()), 4) + RUVeTitulo->Carteira() + bicModalidade(*c) +
           c->CodigoCedente + RUVeTitulo->NossoNumero() + fitLeft(c->Conta().right(7), 7) +
           QStringLiteral("0");
}

QString TRUVeBancoBic::MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) {
    const TRUVeCedente* c = boleto()->Cedente();
    // Prints the same parts, in the same order, that CalcularDigitoVerificador weighs, so the
    // digit after the dash can be checked against what stands before it.
    return RUVeTitulo->Carteira() + QLatin1Char('/') + bicModalidade(*c) + c->CodigoCedente +
           RUVeTitulo->NossoNumero() + QLatin1Char('-') + CalcularDigitoVerificador(RUVeTitulo);
}

void TRUVeBancoBic::CompletarHeader400(CnabRecordWriter& w) {
    const TRUVeCedente* c = boleto()->Cedente();
    w.set("codigoTransmissao", c->CodigoTransmissao).set("modalidade", c->Modalidade);
}

// The number and the file's digit in the seven positions both records carry.
QString TRUVeBancoBic::NumeroArquivo(TRUVeTitulo* t) {
    // When someone other than the client issues the slip and no number exists yet, there is
    // nothing to weigh and the digit is a plain 0. Otherwise it is worked out: number 123456 with
    // digit 7 fills the seven positions as 1234567.
    const QString digito =
        boleto()->Cedente()->ResponEmissao != TRUVeResponEmissao::tbCliEmite && t->NossoNumero().isEmpty()
            ? QStringLiteral("0")
            : CalcularDigitoVerificadorArquivo(t);
    return (t->NossoNumero() + digito).left(7);
}

// Each check throws before the first field is set, so a refused title leaves the record as it was
// received.
void TRUVeBancoBic::CompletarDetalhe400(TRUVeTitulo* t, CnabRecordWriter& r1) {
    const TRUVeCedente* c = boleto()->Cedente();
    // The record keeps its 400 positions only with these widths: anything else is refused, not shifted.
    const QString carteira = fitLeft(t->Carteira().trimmed(), 2);
    if (carteira != QLatin1String("09"))
        throw ERUVeBoleto(QStringLiteral("Título %1: carteira \"%2\" não aceita pelo Banco Bic (somente 09).")
                              .arg(bicTitulo(t), t->Carteira()));
    if (c->CodigoTransmissao.size() != 10)
        throw ERUVeBoleto(
            QStringLiteral("Título %1: código de transmissão \"%2\" inválido para o Banco Bic: são "
                           "necessários 10 caracteres.")
                .arg(bicTitulo(t), c->CodigoTransmissao));
    // The size is checked on the code DefineEspecieDoc returns, while the error text shows the
    // title's own EspecieDoc, the value the user can correct.
    const QString especie = DefineEspecieDoc(t);
    if (especie.size() != 2)
        throw ERUVeBoleto(
            QStringLiteral("Título %1: espécie \"%2\" inválida para o Banco Bic: são necessários 2 "
                           "caracteres.")
                .arg(bicTitulo(t), t->EspecieDoc));

    // Kept in a variable because movement 31 also decides the instruction below.
    const QString movimento = DefineMovimento400(t);
    QString instrucoes, diasProtesto = QStringLiteral("  ");
    // A protest date must fall strictly after the due date and takes precedence over movement 31.
    // Due on the 10th with protest on the 15th gives instruction 0700 and 5 days; a protest date
    // equal to the due date falls through to the next cases and the days stay blank.
    if (t->DataProtesto().isValid() && t->DataProtesto() > t->Vencimento()) {
        instrucoes = QStringLiteral("0700");
        diasProtesto = fitLeft(QString::number(t->Vencimento().daysTo(t->DataProtesto())), 2);
    } else if (movimento == QLatin1String("31")) {
        instrucoes = QStringLiteral("9999");
    } else {
        // Two instructions of two characters each make up the four positions.
        instrucoes = fitLeft(t->Instrucao1.trimmed(), 2) + fitLeft(t->Instrucao2.trimmed(), 2);
    }
    const TRUVeSacado& s = t->Sacado();
    const bool multa = t->PercentualMulta > 0;
    // The record's carteira field takes the fixed value 4; the title's own portfolio was just
    // checked above and is not written here. The fine's date is the day after the due date, with
    // or without a fine, and the code (2 or 3) tells the two cases apart.
    r1.set("codigoTransmissao", c->CodigoTransmissao)
        .set("nossoNumero", NumeroArquivo(t))
        .set("carteira", "4")
        .set("seuNumero", t->SeuNumero)
        .set("instrucoes", instrucoes)
        .setDate("dataDesconto", dataDesde2000(t->DataDesconto))
        .set("endereco", s.Logradouro + s.Numero)
        .set("codigoMulta", multa ? "2" : "3")
        .setDate("dataMulta", t->Vencimento().addDays(1))
        .setAmount("multa", (long double)t->PercentualMulta)
        .set("diasProtesto", diasProtesto);
}

// The second detail: the guarantor, its kind from its own document (11 digits a person, 14 a company).
void TRUVeBancoBic::RegistrosSeguintes400(TRUVeTitulo* t, int ASequencial,
                                          std::vector<CnabRecordWriter>& ARegistros) {
    // The kind is chosen by length after the punctuation is removed: none gives blanks, 14 digits
    // give 02, any other length gives 01.
    const QString avalista = onlyDigits(t->Sacado().SacadoAvalista.CNPJCPF);
    CnabRecordWriter r2 = Detalhe400(bic::detalhe2(), t, ASequencial);
    r2.set("codigoTransmissao", boleto()->Cedente()->CodigoTransmissao)
        .set("nossoNumero", NumeroArquivo(t))
        .set("tipoAvalista", avalista.isEmpty()      ? QStringLiteral("  ")
                             : avalista.size() == 14 ? QStringLiteral("02")
                                                     : QStringLiteral("01"))
        .set("inscricaoAvalista", avalista);
    // The record is added for a title without a guarantor too, so a title takes two detail lines.
    // It is the first to follow the detail, hence ASequencial is used unchanged.
    ARegistros.push_back(r2);
}
