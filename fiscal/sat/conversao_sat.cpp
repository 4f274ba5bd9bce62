/*
 * Turns the enumerated values of the CF-e and of the SAT network settings into their codes and
 * back. The codes sit in constant rows, and two scanners, escrever and ler, walk them as plain
 * integers, so one pair of functions serves types that have nothing else in common. TALVEX_SAT_PAR
 * stamps out a writer and a reader for a type over its rows; PIS and COFINS share one list, built
 * on first use, and have their functions written out. Callers must look at ok after a reading,
 * because a failed one still returns an ordinary member.
 */
#include "fiscal/sat/conversao_sat.h"

#include <iterator>

namespace talvex::sat {

namespace {

// One row of a code table: a value and its code, and which ways the row serves.
struct Linha {
    // The enumerator as an integer, which lets rows of unrelated enums share one struct.
    int valor;
    // Latin-1 text; only the pointer is kept, so it must point to a literal or to something that
    // lives as long.
    const char* codigo;
    // Off in a row that is only read, such as "0" for the normal regime: left on, that row would
    // be the last match and "0" would be written in place of "3".
    bool escrita = true;
    // Off in a row that is only written: left on for cstPart90, the text "90" would read as
    // cstPart90, the later row, and no longer as cst90.
    bool leitura = true;
};

// A view over rows held elsewhere. It owns nothing, so the array must outlive it; the ones used
// here have static storage.
struct Tabela {
    const Linha* linhas;
    std::size_t quantidade;
    int primeiro; // the type's first member in the layout's order, given for a text that is no code
};

// The size is deduced from the array, so a new row needs no count kept in step.
template <std::size_t N> constexpr Tabela tabela(const Linha (&l)[N], int primeiro) {
    return {l, N, primeiro};
}

// Scans to the end without stopping at a match, which is what makes the last writable row win. Row
// order therefore matters as soon as a value has two writable rows.
QString escrever(const Tabela& t, int valor) {
    const char* achado = nullptr;
    for (std::size_t i = 0; i < t.quantidade; ++i)
        if (t.linhas[i].escrita && t.linhas[i].valor == valor)
            achado = t.linhas[i].codigo;
    // A value with no writable row, such as csosnVazio, gives a null QString, which is also empty.
    return achado ? QString::fromLatin1(achado) : QString();
}

// Compares the whole text, neither trimmed nor padded: "1" or " 01" does not match "01". The
// result starts as the fallback and each equal row replaces it, so ok tells a real match on the
// first member from no match at all.
int ler(const Tabela& t, bool& ok, const QString& s) {
    int achado = t.primeiro;
    ok = false;
    for (std::size_t i = 0; i < t.quantidade; ++i) {
        const Linha& l = t.linhas[i];
        if (l.leitura && s.compare(QLatin1String(l.codigo), Qt::CaseInsensitive) == 0) {
            achado = l.valor;
            ok = true;
        }
    }
    return achado;
}

template <class E> int v(E e) {
    return static_cast<int>(e);
}

// Values listed in their declared order, each with the code of the same position.
template <std::size_t N> struct Sequencia { Linha linhas[N]; };

using A = TRUVeTipoAmbiente;
const Linha ambiente[] = {{v(A::taProducao), "1"}, {v(A::taHomologacao), "2"}};

using R = TRegTrib;
// "0" is read as the normal regime too; only "3" is written for it.
const Linha regTrib[] = {
    {v(R::RTRegimeNormal), "3"}, {v(R::RTSimplesNacional), "1"}, {v(R::RTRegimeNormal), "0", false, true}};

using RI = TRegTribISSQN;
// RTISSNenhum has to come as an explicit "0". A text outside the table falls back to
// RTISSMicroempresaMunicipal, the first member passed for this type below.
const Linha regTribISSQN[] = {{v(RI::RTISSMicroempresaMunicipal), "1"},
                              {v(RI::RTISSEstimativa), "2"},
                              {v(RI::RTISSSociedadeProfissionais), "3"},
                              {v(RI::RTISSCooperativa), "4"},
                              {v(RI::RTISSMEI), "5"},
                              {v(RI::RTISSMEEPP), "6"},
                              {v(RI::RTISSNenhum), "0"}};

const Linha indRatISSQN[] = {{v(TindRatISSQN::irSim), "S"}, {v(TindRatISSQN::irNao), "N"}};
const Linha indRegra[] = {{v(TindRegra::irArredondamento), "A"}, {v(TindRegra::irTruncamento), "T"}};
const Linha indIncentivo[] = {{v(TindIncentivo::iiSim), "1"}, {v(TindIncentivo::iiNao), "2"}};

using O = TOrigemMercadoria;
const Linha origem[] = {{v(O::oeNacional), "0"},
                        {v(O::oeEstrangeiraImportacaoDireta), "1"},
                        {v(O::oeEstrangeiraAdquiridaBrasil), "2"},
                        {v(O::oeNacionalConteudoImportacaoSuperior40), "3"},
                        {v(O::oeNacionalProcessosBasicos), "4"},
                        {v(O::oeNacionalConteudoImportacaoInferiorIgual40), "5"},
                        {v(O::oeEstrangeiraImportacaoDiretaSemSimilar), "6"},
                        {v(O::oeEstrangeiraAdquiridaBrasilSemSimilar), "7"},
                        {v(O::oeNacionalConteudoImportacaoSuperior70), "8"},
                        {v(O::oeReservadoParaUsoFuturo), "9"}};

using CS = TCSOSNIcms;
// csosnVazio has no row: it is written empty, and it is what an unknown or empty text gives, with
// ok false.
const Linha csosn[] = {{v(CS::csosn101), "101"}, {v(CS::csosn102), "102"}, {v(CS::csosn103), "103"},
                       {v(CS::csosn201), "201"}, {v(CS::csosn202), "202"}, {v(CS::csosn203), "203"},
                       {v(CS::csosn300), "300"}, {v(CS::csosn400), "400"}, {v(CS::csosn500), "500"},
                       {v(CS::csosn900), "900"}};

using C = TCSTIcms;
// The sharing, repass and other-state members write the plain codes and are read by codes of their own; the
// members the CF-e gives no code are written empty and never read.
const Linha cstIcms[] = {
    {v(C::cst00), "00"},
    {v(C::cst10), "10"},
    {v(C::cst20), "20"},
    {v(C::cst30), "30"},
    {v(C::cst40), "40"},
    {v(C::cst41), "41"},
    {v(C::cst45), "45"},
    {v(C::cst50), "50"},
    {v(C::cst51), "51"},
    {v(C::cst60), "60"},
    {v(C::cst70), "70"},
    {v(C::cst80), "80"},
    {v(C::cst81), "81"},
    {v(C::cst90), "90"},
    {v(C::cstICMSOutraUF), "90", true, false},
    {v(C::cstICMSOutraUF), "91", false, true},
    {v(C::cstICMSSN), "SN"},
    {v(C::cstPart10), "10", true, false},
    {v(C::cstPart10), "10part", false, true},
    {v(C::cstPart90), "90", true, false},
    {v(C::cstPart90), "90part", false, true},
    {v(C::cstRep41), "41", true, false},
    {v(C::cstRep41), "41rep", false, true},
    {v(C::cstRep60), "60", true, false},
    {v(C::cstRep60), "60rep", false, true},
    {v(C::cst02), "02"},
    {v(C::cst15), "15"},
    {v(C::cst53), "53"},
    {v(C::cst61), "61"},
};

// The 33 PIS and COFINS situations share their codes: the two digits of each member's name.
const char* const cstPisCofins[] = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "49", "50",
                                    "51", "52", "53", "54", "55", "56", "60", "61", "62", "63", "64",
                                    "65", "66", "67", "70", "71", "72", "73", "74", "75", "98", "99"};
// The list is matched to the enums by position, so both must have their last member at index 32.
// Adding or removing a member without changing the list stops the build here; swapping two members
// would not be noticed.
static_assert(std::size(cstPisCofins) == std::size_t(TCSTPis::pis99) + 1);
static_assert(std::size(cstPisCofins) == std::size_t(TCSTCofins::cof99) + 1);

// Built once, on the first call, and kept for the whole run, so the pointer a Tabela takes to its
// rows stays valid.
const Sequencia<33>& pisCofins() {
    static const Sequencia<33> s = [] {
        Sequencia<33> r{};
        // The index is the enumerator: 0 gets "01", 8 gets "09", 9 gets "49" and 32 gets "99".
        for (std::size_t i = 0; i < 33; ++i)
            r.linhas[i] = {int(i), cstPisCofins[i]};
        return r;
    }();
    return s;
}

using M = TCodigoMP;
// The codes are not contiguous ("05" is followed by "10", and "14" is absent), so they cannot be
// worked out from the enumerator's position.
const Linha codigoMP[] = {{v(M::mpDinheiro), "01"},         {v(M::mpCheque), "02"},
                          {v(M::mpCartaodeCredito), "03"},  {v(M::mpCartaodeDebito), "04"},
                          {v(M::mpCreditoLoja), "05"},      {v(M::mpValeAlimentacao), "10"},
                          {v(M::mpValeRefeicao), "11"},     {v(M::mpValePresente), "12"},
                          {v(M::mpValeCombustivel), "13"},  {v(M::mpBoletoBancario), "15"},
                          {v(M::mpDepositoBancario), "16"}, {v(M::mpPagamentoInstantaneo), "17"},
                          {v(M::mpTransfBancario), "18"},   {v(M::mpProgramaFidelidade), "19"},
                          {v(M::mpSemPagamento), "90"},     {v(M::mpOutros), "99"}};

const Linha tipoInterface[] = {{v(TTipoInterface::infETHE), "ETHE"}, {v(TTipoInterface::infWIFI), "WIFI"}};

using S = TSegSemFio;
// segNONE has no row on purpose of the lookup: it is written as empty text, and an empty text read
// back gives segNONE but with ok false.
const Linha segSemFio[] = {{v(S::segWEP), "WEP"},
                           {v(S::segWPA), "WPA"},
                           {v(S::segWPA2), "WPA2"},
                           {v(S::segWPA_PERSONAL), "WPAPERSONAL"},
                           {v(S::segWPA_ENTERPRISE), "WPAENTERPRISE"}};

// Letter case counts only in writing: "pppoe" is read as lanPPPoE and goes out as "PPPoE".
const Linha tipoLan[] = {
    {v(TTipoLan::lanDHCP), "DHCP"}, {v(TTipoLan::lanPPPoE), "PPPoE"}, {v(TTipoLan::lanIPFIX), "IPFIX"}};

} // namespace

// Defines the two functions the header declares for Nome. The rows and the fallback member are
// given once per type, so writer and reader cannot use different tables.
#define TALVEX_SAT_PAR(Nome, Tipo, linhas, primeiro)                                                         \
    QString Nome##ToStr(Tipo t) {                                                                            \
        return escrever(tabela(linhas, v(primeiro)), v(t));                                                  \
    }                                                                                                        \
    Tipo StrTo##Nome(bool& ok, const QString& s) {                                                           \
        return static_cast<Tipo>(ler(tabela(linhas, v(primeiro)), ok, s));                                   \
    }

// The last argument is what a failed reading returns. For CSOSNIcms, CSTICMS and SegSemFio it is a
// member without a row, so there the fallback cannot be mistaken for a code that was read.
TALVEX_SAT_PAR(TpAmb, TRUVeTipoAmbiente, ambiente, A::taProducao)
TALVEX_SAT_PAR(RegTrib, TRegTrib, regTrib, R::RTRegimeNormal)
TALVEX_SAT_PAR(RegTribISSQN, TRegTribISSQN, regTribISSQN, RI::RTISSMicroempresaMunicipal)
TALVEX_SAT_PAR(IndRatISSQN, TindRatISSQN, indRatISSQN, TindRatISSQN::irSim)
TALVEX_SAT_PAR(IndRegra, TindRegra, indRegra, TindRegra::irArredondamento)
TALVEX_SAT_PAR(IndIncentivo, TindIncentivo, indIncentivo, TindIncentivo::iiSim)
TALVEX_SAT_PAR(Orig, TOrigemMercadoria, origem, O::oeNacional)
TALVEX_SAT_PAR(CSOSNIcms, TCSOSNIcms, csosn, CS::csosnVazio)
TALVEX_SAT_PAR(CSTICMS, TCSTIcms, cstIcms, C::cstVazio)
TALVEX_SAT_PAR(CodigoMP, TCodigoMP, codigoMP, M::mpDinheiro)
TALVEX_SAT_PAR(TipoInterface, TTipoInterface, tipoInterface, TTipoInterface::infETHE)
TALVEX_SAT_PAR(SegSemFio, TSegSemFio, segSemFio, S::segNONE)
TALVEX_SAT_PAR(TipoLan, TTipoLan, tipoLan, TTipoLan::lanDHCP)

#undef TALVEX_SAT_PAR

QString CSTPISToStr(TCSTPis t) {
    return escrever(tabela(pisCofins().linhas, v(TCSTPis::pis01)), v(t));
}
// The cast is sound because the rows hold only 0 to 32, the positions the assertions tie to the
// enum.
TCSTPis StrToCSTPIS(bool& ok, const QString& s) {
    return static_cast<TCSTPis>(ler(tabela(pisCofins().linhas, v(TCSTPis::pis01)), ok, s));
}
QString CSTCOFINSToStr(TCSTCofins t) {
    return escrever(tabela(pisCofins().linhas, v(TCSTCofins::cof01)), v(t));
}
TCSTCofins StrToCSTCOFINS(bool& ok, const QString& s) {
    return static_cast<TCSTCofins>(ler(tabela(pisCofins().linhas, v(TCSTCofins::cof01)), ok, s));
}

} // namespace talvex::sat
