// Money Plus, bank 274: slip, per-title records of both layouts and the family's code tables.
#include "bankslip/banks/ruve_banco_money_plus.h"
#include "bankslip/selecao_bancos.h"

#include "bankslip/banks/ruve_banco_bradesco.h"
#include "bankslip/banks/ruve_bancos_bradesco_motivos.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_generic_records.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/cnab_remessa_registro.h"
#include "bankslip/cnab_remittance.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include "bankslip/banks/ruve_banco_money_plus_registros.h"
#include <QHash>
#include <cmath>

// Builds the slip fields and title records of a bank that borrows the Bradesco family's code
// tables and adds its own layouts. The constructor sets sizes and tables; later methods branch on
// LayoutRemessa for CNAB 240 or 400, and several CNAB 400 ones also on fpLayoutVersaoArquivo. For
// a CNAB 400 title, LayoutsRemessa400 picks the detail layout, CompletarDetalhe400 fills it,
// ApendiceDetalhe400 supplies the NF-e key and RegistrosSeguintes400 adds the records that follow.
// LayoutsRemessa400 and CompletarDetalhe400 test for version 2 separately and must agree, or
// values would be set for the wrong layout.
TALVEX_BANCO(cobMoneyPlus, TRUVeBancoBradescoMoneyPlus, 274);

// clang-format off
TALVEX_BANCO_OCORRENCIAS(cobMoneyPlus, 400, "02 03 06 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 27 28 29 30 32 33 34 35 40 55 68 69 73 74 99");
// The two layouts register different codes, so a code added for one is not thereby known to the
// other. Neither list has 66, in line with the constructor's treatment of it.
TALVEX_BANCO_OCORRENCIAS(cobMoneyPlus, 240, "02 03 04 05 06 07 08 09 11 12 13 14 15 17 19 20 23 24 25 26 27 28 29 30 33 34 35 36 37 38 39 40 41 42 43 44 45 46 47 48 49 50 51 52 53 54 73 99");
// clang-format on

namespace talvex::bankslip::moneyPlus {

// clang-format off
// clang-format on

} // namespace talvex::bankslip::moneyPlus

namespace talvex::bankslip {
namespace {

// A kind of document's code in CNAB 240, in CNAB 400 of layout version 2 (null: the kind as given) and in
// CNAB 400 of the other versions (empty: none).
struct EspecieMoneyPlus {
    const char* c240;
    // Null is tested before the conversion to text and means that the kind typed on the title is
    // sent unchanged.
    const char* versao2;
    // Empty rather than null, because DefineEspecieDoc converts it without a test.
    const char* c400;
};

const QHash<QString, EspecieMoneyPlus>& especiesMoneyPlus() {
    // Keys are in capitals because the lookup raises the title's kind to capitals first. Several
    // kinds share 99 in CNAB 240, such as PF and WT, so that code cannot be turned back into one
    // kind.
    static const QHash<QString, EspecieMoneyPlus> t = {
        {QStringLiteral("CH"), {"01", nullptr, "01"}},  {QStringLiteral("DM"), {"02", "01", "02"}},
        {QStringLiteral("DMI"), {"03", nullptr, "03"}}, {QStringLiteral("DS"), {"04", "12", "04"}},
        {QStringLiteral("DSI"), {"05", nullptr, "05"}}, {QStringLiteral("DR"), {"06", nullptr, "06"}},
        {QStringLiteral("LC"), {"07", "10", "07"}},     {QStringLiteral("NCC"), {"08", nullptr, "08"}},
        {QStringLiteral("NCE"), {"09", nullptr, "09"}}, {QStringLiteral("NCI"), {"10", nullptr, "10"}},
        {QStringLiteral("NCR"), {"11", nullptr, "11"}}, {QStringLiteral("NP"), {"12", "02", "12"}},
        {QStringLiteral("NPR"), {"13", nullptr, "13"}}, {QStringLiteral("TM"), {"14", nullptr, "14"}},
        {QStringLiteral("TS"), {"15", nullptr, "15"}},  {QStringLiteral("NS"), {"16", "03", "16"}},
        {QStringLiteral("RC"), {"17", nullptr, "17"}},  {QStringLiteral("FAT"), {"18", nullptr, "18"}},
        {QStringLiteral("ND"), {"19", "11", "19"}},     {QStringLiteral("AP"), {"20", nullptr, "20"}},
        {QStringLiteral("ME"), {"21", nullptr, "21"}},  {QStringLiteral("PC"), {"22", nullptr, "22"}},
        {QStringLiteral("NF"), {"23", nullptr, ""}},    {QStringLiteral("PF"), {"99", nullptr, "23"}},
        {QStringLiteral("DD"), {"24", nullptr, "24"}},  {QStringLiteral("CPR"), {"25", nullptr, "25"}},
        {QStringLiteral("WT"), {"99", nullptr, "26"}},  {QStringLiteral("DAE"), {"99", nullptr, "27"}},
        {QStringLiteral("DAM"), {"99", nullptr, "28"}}, {QStringLiteral("DAU"), {"99", nullptr, "29"}},
        {QStringLiteral("EC"), {"99", nullptr, "30"}},  {QStringLiteral("CC"), {"99", nullptr, "31"}},
        {QStringLiteral("BP"), {"99", nullptr, "32"}},  {QStringLiteral("CS"), {"99", "04", ""}},
        {QStringLiteral("REC"), {"99", "05", ""}},      {QStringLiteral("BDP"), {"99", "32", ""}},
        {QStringLiteral("OU"), {"99", "99", "99"}},
    };
    return t;
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;
using O = TRUVeTipoOcorrencia;

TRUVeBancoBradescoMoneyPlus::TRUVeBancoBradescoMoneyPlus(TRUVeBanco* AOwner) : TRUVeBancoClass(AOwner) {
    Identificar({.numero = 274, .digito = 7, .nome = "MONEYPLUS"});
    Identificar({.tamanhoNossoNumero = 11, .tamanhoConta = 7, .tamanhoCarteira = 2});
    Identificar({.versaoArquivo = 84, .versaoLote = 42, .densidade = "06250"});
    Identificar({.moduloInicial = 2, .moduloFinal = 7, .parametroMovimento = "MX"});
    Identificar({.digitosSequencialRemessa = 7});
    // Bradesco's table but for its second code of a settlement (66), which Money Plus does not send; a type
    // in no table keeps code 99 rather than pass for a confirmed entry, and a code without a text reads as
    // other occurrences.
    const auto tabela = [](TRUVeLayoutRemessa layout) {
        // A copy of its own, so the overrides below leave Bradesco's table as it was. Assigning
        // lidos replaces the whole list instead of adding to it.
        TabelaOcorrenciasRetorno t = bradescoFamilia::ocorrencias(layout);
        t.codigoFora = "99";
        t.descricaoFora = "99-Outras Ocorrências";
        t.lidos = {{66, O::toRetornoOutrasOcorrencias}};
        return t;
    };
    // Each static table is built once, by the first object constructed, and stays alive for the
    // pointers that this and later objects keep.
    static const TabelaOcorrenciasRetorno ocorrenciasRetorno240 = tabela(TRUVeLayoutRemessa::c240);
    static const TabelaOcorrenciasRetorno ocorrenciasRetorno400 = tabela(TRUVeLayoutRemessa::c400);
    fpOcorrenciasRetorno = &ocorrenciasRetorno400;
    fpOcorrenciasRetorno240 = &ocorrenciasRetorno240;
    fpMotivosRejeicao = bradescoFamilia::motivos(bradescoFamilia::Banco::MoneyPlus, TRUVeLayoutRemessa::c400);
    // Only segments P, Q and R have layouts of the bank's own; the first two entries are null.
    static const TabelasRemessa240 tabelas240{nullptr, nullptr, &moneyPlus::segmentoP240(),
                                              &moneyPlus::segmentoQ240(), &moneyPlus::segmentoR240()};
    fpTabelas240 = &tabelas240;
    fpCampoNossoNumero = CampoNossoNumero::CarteiraNumeroDigito;
    // 444 characters for a detail with the title's NF-e key.
    fpOutroTamanhoRegistro400 = 444;
    // In a modulus 11 digit a remainder of 1 gives 11 - 1 = 10, which does not fit one character,
    // so a letter stands in for it.
    fpDigitoRestoUm = "P";
}

QString TRUVeBancoBradescoMoneyPlus::DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    const TRUVeCedente* c = boleto()->Cedente();
    // A long account keeps its last seven characters, so "123456789" becomes "3456789"; fitLeft
    // then brings a shorter one to seven. Wallet and number are joined as they stand, so they must
    // already have their 2 and 11 characters for the free field to keep its length.
    const QString conta = c->Conta().size() > 7 ? c->Conta().right(7) : c->Conta();
    return fitLeft(onlyDigits(c->Agencia()), fpTamanhoAgencia) + RUVeTitulo->Carteira() +
           RUVeTitulo->NossoNumero() + fitLeft(conta, 7) + QLatin1Char('0');
}

QString TRUVeBancoBradescoMoneyPlus::MontarCampoCodigoCedente(TRUVeTitulo*) {
    const TRUVeCedente* c = boleto()->Cedente();
    // The account passes through a number, which drops its leading zeros: branch "01234", account
    // "0012345" and digit "6" print as "1234 / 12345-6". The title plays no part, hence the
    // unnamed parameter.
    return c->Agencia().right(4) + QStringLiteral(" / ") + QString::number(integerOrZero(c->Conta())) +
           QLatin1Char('-') + c->ContaDigito;
}

QString TRUVeBancoBradescoMoneyPlus::DefineEspecieDoc(TRUVeTitulo* ATitulo) {
    // With "dm" the result is 02 in CNAB 240, 01 in version 2 of CNAB 400 and 02 in its other
    // versions. An unknown "XX" gives 99, "XX" and an empty text in the same order. CNAB 240 is
    // tested first, so the file version has no effect there.
    const auto it = especiesMoneyPlus().constFind(ATitulo->EspecieDoc.toUpper());
    const bool achada = it != especiesMoneyPlus().constEnd();
    if (boleto()->LayoutRemessa == TRUVeLayoutRemessa::c240)
        return achada ? QString::fromLatin1(it->c240) : QStringLiteral("99");
    if (fpLayoutVersaoArquivo == 2)
        return achada && it->versao2 ? QString::fromLatin1(it->versao2) : ATitulo->EspecieDoc;
    return achada ? QString::fromLatin1(it->c400) : QString();
}

int TRUVeBancoBradescoMoneyPlus::DefinePosicaoAgenciaRetorno() {
    // Goes with DefinePosicaoContaRetorno: the account starts six positions after the branch in
    // CNAB 240 (53 and 59) and four after it in CNAB 400 (24 and 28). A change to one usually
    // calls for a look at the other.
    return boleto()->LayoutRemessa == TRUVeLayoutRemessa::c240 ? 53 : 24;
}

int TRUVeBancoBradescoMoneyPlus::DefinePosicaoContaRetorno() {
    return boleto()->LayoutRemessa == TRUVeLayoutRemessa::c240 ? 59 : 28;
}

TRUVeTipoOcorrencia TRUVeBancoBradescoMoneyPlus::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
    // The layout is not consulted in this direction, whereas TipoOcorrenciaToCodRemessa passes it
    // on, so the two need not mirror each other in both layouts.
    return bradescoFamilia::tipoRemessa(CodOcorrencia);
}

QString TRUVeBancoBradescoMoneyPlus::TipoOcorrenciaToCodRemessa(TRUVeTipoOcorrencia TipoOcorrencia) {
    return twoDigitCode(bradescoFamilia::codigoRemessa(boleto()->LayoutRemessa, TipoOcorrencia));
}

void TRUVeBancoBradescoMoneyPlus::CompletarSegmentos240(TRUVeTitulo* t, CnabRecordWriter& p,
                                                        CnabRecordWriter&, CnabRecordWriter* r) {
    // The company's field falls back on the document number when the title has no number of its
    // own. Segment Q needs nothing here, hence its unnamed writer.
    p.set("codigoCarteira", t->Carteira())
        .set("nossoNumero", t->NossoNumero())
        .set("digitoNossoNumero", CalcularDigitoVerificador(t))
        .set("distribuicao", DefineResponsavelEmissao())
        .set("usoEmpresa", t->SeuNumero.isEmpty() ? t->NumeroDocumento : t->SeuNumero);
    // The percentage travels in hundredths, so 2.5 is sent as 250. Rounding matters because a
    // product such as 1.15 * 100 can land just under 115 and would lose a unit if cut. A title
    // without a fine writes 0, so the caller has to pass a segment R writer in either case.
    r->setCount("multa", t->PercentualMulta > 0 ? std::llround(t->PercentualMulta * 100) : 0);
}

// The detail of the file's layout version: the first message line in place of the guarantor in version 2.
const TRUVeBancoClass::Tabelas400* TRUVeBancoBradescoMoneyPlus::LayoutsRemessa400() const {
    // Static, since the caller receives a pointer to one of them. Both leave the header entry null
    // and differ only in the detail.
    static const Tabelas400 tabelas{nullptr, &moneyPlus::detalhe400(), nullptr, true};
    static const Tabelas400 versao2{nullptr, &moneyPlus::detalhe400Versao2(), nullptr, true};
    return fpLayoutVersaoArquivo == 2 ? &versao2 : &tabelas;
}

void TRUVeBancoBradescoMoneyPlus::CompletarDetalhe400(TRUVeTitulo* t, CnabRecordWriter& d) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    const TRUVeSacado& sacado = t->Sacado();
    const bool versao2 = fpLayoutVersaoArquivo == 2;
    QString nosso, digito;
    // Fills nosso and digito through its reference parameters, so it has to run before the chain
    // below reads them.
    DefineNossoNumeroRemessa(nosso, digito, t);
    const QString carteiraEnvio = DefineCarteiraEnvio(t);
    const QString instrucoes = DefineInstrucoesProtestoBaixa(t);
    const QString tipoAvalista = DefineTipoInscricaoAvalista(t);
    // Version 2 sends the bank's number and emission type 01, and leaves carteiraEnvio, rateio,
    // aviso and instrucoes empty; the other versions send 000 for the bank and fill those four.
    // Wallet, branch and account go in as numbers, so zeros in front of them do not matter. The
    // fine is in hundredths, as in segment R.
    d.setCount("carteira", integerOrZero(t->Carteira()))
        .setCount("agencia", integerOrZero(onlyDigits(cedente->Agencia())))
        .setCount("conta", integerOrZero(onlyDigits(cedente->Conta())))
        .set("contaDigito", cedente->ContaDigito.trimmed())
        .set("seuNumero", t->SeuNumero)
        .set("banco", versao2 ? "274" : "000")
        .set("codigoMulta", t->PercentualMulta > 0 ? "2" : "0")
        .setCount("multa", std::llround(bradesco::percentualMulta(t) * 100))
        .set("nossoNumero", nosso)
        .set("digito", digito)
        .setAmount("descontoAntecipado", t->ValorDescontoAntDia)
        .set("carteiraEnvio", versao2 ? QString() : carteiraEnvio)
        .set("rateio", versao2 ? "" : "N")
        .set("aviso", versao2 ? "" : "2")
        .set("tipoEmissao", versao2 ? "01" : "")
        .set("instrucoes", versao2 ? QString() : instrucoes)
        .setDate("dataDesconto", dataDesde2000(t->DataDesconto))
        .set("mensagem", sacado.Mensagem);
    if (versao2) {
        // The list is checked first because first() must not be called on an empty one. Only the
        // first line goes here.
        d.set("primeiraMensagem", t->Mensagem.isEmpty() ? QString() : t->Mensagem.first());
    } else {
        d.set("tipoInscricaoAvalista", tipoAvalista)
            .set("inscricaoAvalista", sacado.SacadoAvalista.CNPJCPF)
            .set("nomeAvalista", sacado.SacadoAvalista.NomeAvalista);
    }
}

QString TRUVeBancoBradescoMoneyPlus::ApendiceDetalhe400(TRUVeTitulo* t) {
    // The 44 digits of an NF-e key bring the 400-character detail to the 444 declared in the
    // constructor.
    return bradesco::chaveNFe400(t);
}

// The standard message record in capitals, the protest message of version 3 and the guarantor of version 2.
void TRUVeBancoBradescoMoneyPlus::RegistrosSeguintes400(TRUVeTitulo* t, int ASequencial,
                                                        std::vector<CnabRecordWriter>& ARegistros) {
    static const CnabRecordLayout mensagem("Money Plus mensagem 400", CnabCase::Upper,
                                           generic::mensagem400());
    // Takes ASequencial itself, while the records below add the size of the list, so the list must
    // arrive empty for the numbering to run on. Without a message record nothing is added and no
    // number is skipped.
    if (std::optional<CnabRecordWriter> m = Mensagem400(mensagem, t, ASequencial))
        ARegistros.push_back(*m);
    const TRUVeSacado& sacado = t->Sacado();
    // The protest date must be valid and strictly later than the due date; one equal to it adds no
    // record.
    if (fpLayoutVersaoArquivo == 3 && t->DataProtesto().isValid() && t->DataProtesto() > t->Vencimento()) {
        CnabRecordWriter m(moneyPlus::mensagemProtesto400());
        cnabLinhas(m, {"mensagem1", "mensagem2", "mensagem3", "mensagem4"}, t->Mensagem, 0, &removeAccents);
        // The sequence number is read before the record joins the list. If ASequencial is 5 and a
        // message record is already there, this one gets 6.
        m.set("numero", sacado.Numero)
            .set("bairro", sacado.Bairro)
            .set("uf", sacado.UF)
            .set("cidade", sacado.Cidade)
            .setCount("sequencial", ASequencial + int(ARegistros.size()));
        ARegistros.push_back(m);
    }
    const TRUVeSacadoAvalista& avalista = sacado.SacadoAvalista;
    // Versions 2 and 3 exclude each other, so a title adds at most one of these two records after
    // its message. A guarantor without a name adds none.
    if (fpLayoutVersaoArquivo == 2 && !avalista.NomeAvalista.isEmpty()) {
        const TRUVeCedente* cedente = boleto()->Cedente();
        QString nosso, digito;
        // The digit comes from the same call as in the detail, so both records of the title carry
        // the same one.
        DefineNossoNumeroRemessa(nosso, digito, t);
        CnabRecordWriter a(moneyPlus::avalista400());
        a.set("endereco", avalista.Logradouro)
            .set("cep", onlyDigits(avalista.CEP))
            .set("cidade", avalista.Cidade)
            .set("uf", avalista.UF)
            .set("carteira", t->Carteira())
            .set("agencia", cedente->Agencia())
            .set("conta", cedente->Conta())
            .set("contaDigito", cedente->ContaDigito)
            .set("nossoNumero", t->NossoNumero())
            .set("digito", digito)
            .setCount("sequencial", ASequencial + int(ARegistros.size()));
        ARegistros.push_back(a);
    }
}
