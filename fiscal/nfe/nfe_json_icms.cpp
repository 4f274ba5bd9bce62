// The taxes of an item in the JSON form: the "imposto" object with its order of members, the ICMS group
// named by the situation the CST or CSOSN selects under the issuer's regime, and "ICMSUFDest". The group
// table below (group, codes, key blocks and their conditions) is what the writer writes and the reader
// reads; the keys themselves stand once, in the ICMS key table. IPI to ISSQN are in nfe_json_impostos.cpp,
// IS and IBS/CBS in nfe_json_reforma.cpp.

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/nfe/campos_imposto.h"
#include "fiscal/nfe/nfe_exceptions.h"
#include "fiscal/nfe/nfe_json_grupos.h"
#include "fiscal/nfe/nfe_model.h"

#include <QHash>

namespace talvex::nfe::json {

namespace {

namespace f = talvex::nfe::campos;
namespace L = RUVeDFeConversao;
using namespace RUVeNFeConversao;
using T = TICMS;

// An empty code is not informed; another the converter does not list is its first value.
template <class E>
Chave<T> codigoNaoInformado(const Campo& e, E T::*m, QString (*para)(E), E (*de)(bool&, const QString&),
                            E vazio) {
    // Keeps the name and the writing step of the ordinary code key and replaces the reading step.
    // The name is copied into the lambda because c is local to this function.
    Chave<T> c = codigo(e, m, para, de);
    c.le = [m, de, vazio, n = c.nome](T& o, const TRUVeJSONObject& j, const QString&) {
        const QString s = membro(j, n).asString();
        bool ok = false;
        // An empty "orig", for example, gives oeVazio instead of the converter's first value, so
        // not informed stays distinct from a real code. The ok flag is not consulted.
        o.*m = s.isEmpty() ? vazio : de(ok, s);
    };
    return c;
}

const Tabela<T>& tabelaICMS() {
    namespace c = f::ICMS;
    // Holds each key once, although many groups share it: the "vBC" of ICMS00 and that of ICMS90
    // both land in T::vBC. It must not change once built, since chaveICMS keeps pointers to its
    // elements.
    static const Tabela<T> t = [] {
        Chave<T> motRedAdRem = codigo(c::motRedAdRem, &T::motRedAdRem, &motRedAdRemToStr, &StrTomotRedAdRem);
        // Read only with a reduction just read; otherwise the reason stays.
        motRedAdRem.le = [f = motRedAdRem.le](T& o, const TRUVeJSONObject& j, const QString& g) {
            // The test looks at the member, so "pRedAdRem" must already have been read, and its
            // row has to stay ahead of this one. With a reduction of 0 the lambda returns without
            // touching motRedAdRem.
            if (o.pRedAdRem.raw() != 0)
                f(o, j, g);
        };
        // The order of these rows is not the order written. The writer fetches keys by name in the
        // order of a group's blocks, which lets ICMS20 put "pRedBC" before "vBC" and ICMSSN900 put
        // it after.
        return Tabela<T>{
            "ICMS",
            {codigoNaoInformado(c::orig, &T::orig, &L::OrigToStr, &L::StrToOrig, TOrigemMercadoria::oeVazio),
             codigo(c::CST, &T::CST, &L::CSTICMSToStr, &L::StrToCSTICMS),
             codigo(c::CSOSN, &T::CSOSN, &L::CSOSNIcmsToStr, &L::StrToCSOSNIcms),
             codigoNaoInformado(c::modBC, &T::modBC, &DeterminacaoBaseIcmsToStr, &StrToDeterminacaoBaseIcms,
                                TDFeDeterminacaoBaseIcms::dbiNenhum),
             decimal(c::pRedBC, &T::pRedBC),
             decimal(c::vBC, &T::vBC),
             decimal(c::pICMS, &T::pICMS),
             decimal(c::vICMSOp, &T::vICMSOp),
             decimal(c::pDif, &T::pDif),
             decimal(c::vICMSDif, &T::vICMSDif),
             decimal(c::vICMS, &T::vICMS),
             decimal(c::vBCFCP, &T::vBCFCP),
             decimal(c::pFCP, &T::pFCP),
             decimal(c::vFCP, &T::vFCP),
             codigoNaoInformado(c::modBCST, &T::modBCST, &DeterminacaoBaseIcmsSTToStr,
                                &StrToDeterminacaoBaseIcmsST,
                                valorNaoInformado<TDFeDeterminacaoBaseIcmsST>()),
             decimal(c::pMVAST, &T::pMVAST),
             decimal(c::pRedBCST, &T::pRedBCST),
             decimal(c::vBCST, &T::vBCST),
             decimal(c::pICMSST, &T::pICMSST),
             decimal(c::vICMSST, &T::vICMSST),
             decimal(c::vBCFCPST, &T::vBCFCPST),
             decimal(c::pFCPST, &T::pFCPST),
             decimal(c::vFCPST, &T::vFCPST),
             texto(c::UFST, &T::UFST),
             decimal(c::pBCOp, &T::pBCOp),
             decimal(c::vBCSTRet, &T::vBCSTRet),
             decimal(c::vICMSSTRet, &T::vICMSSTRet),
             decimal(c::vICMSDeson, &T::vICMSDeson),
             decimal(c::vBCFCPSTRet, &T::vBCFCPSTRet),
             decimal(c::pFCPSTRet, &T::pFCPSTRet),
             decimal(c::vFCPSTRet, &T::vFCPSTRet),
             decimal(c::pST, &T::pST),
             codigoNaoInformado(c::motDesICMS, &T::motDesICMS, &MotivoDesoneracaoICMSToStr,
                                &StrToMotivoDesoneracaoICMS, valorNaoInformado<TDFeMotivoDesoneracaoICMS>()),
             decimal(c::pCredSN, &T::pCredSN),
             decimal(c::vCredICMSSN, &T::vCredICMSSN),
             decimal(c::vBCSTDest, &T::vBCSTDest),
             decimal(c::vICMSSTDest, &T::vICMSSTDest),
             decimal(c::pRedBCEfet, &T::pRedBCEfet),
             decimal(c::vBCEfet, &T::vBCEfet),
             decimal(c::pICMSEfet, &T::pICMSEfet),
             decimal(c::vICMSEfet, &T::vICMSEfet),
             decimal(c::vICMSSubstituto, &T::vICMSSubstituto),
             decimal(c::vICMSSTDeson, &T::vICMSSTDeson),
             codigoNaoInformado(c::motDesICMSST, &T::motDesICMSST, &MotivoDesoneracaoICMSToStr,
                                &StrToMotivoDesoneracaoICMS, valorNaoInformado<TDFeMotivoDesoneracaoICMS>()),
             decimal(c::pFCPDif, &T::pFCPDif),
             decimal(c::vFCPDif, &T::vFCPDif),
             decimal(c::vFCPEfet, &T::vFCPEfet),
             decimal(c::adRemICMS, &T::adRemICMS),
             decimal(c::vICMSMono, &T::vICMSMono),
             decimal(c::adRemICMSReten, &T::adRemICMSReten),
             decimal(c::vICMSMonoReten, &T::vICMSMonoReten),
             decimal(c::vICMSMonoDif, &T::vICMSMonoDif),
             decimal(c::adRemICMSRet, &T::adRemICMSRet),
             decimal(c::vICMSMonoRet, &T::vICMSMonoRet),
             decimal(c::qBCMono, &T::qBCMono),
             decimal(c::qBCMonoReten, &T::qBCMonoReten),
             decimal(c::pRedAdRem, &T::pRedAdRem),
             motRedAdRem,
             decimal(c::qBCMonoRet, &T::qBCMonoRet),
             decimal(c::vICMSMonoOp, &T::vICMSMonoOp),
             codigoNaoInformado(c::indDeduzDeson, &T::indDeduzDeson, &L::TIndicadorExToStr,
                                &L::StrToTIndicadorEx, TIndicadorEx::tieNenhum),
             texto(c::cBenefRBC, &T::cBenefRBC)}};
    }();
    return t;
}

const Chave<T>& chaveICMS(const QString& nome) {
    // The index is filled once from the static key table and stores addresses, not copies, so a
    // key changed in tabelaICMS needs no second edit here.
    static const QHash<QString, const Chave<T>*> porNome = [] {
        QHash<QString, const Chave<T>*> h;
        for (const Chave<T>& c : tabelaICMS().chaves)
            h.insert(c.nome, &c);
        return h;
    }();
    // An unknown name would give a null pointer, so each name used in a block must have a row in
    // tabelaICMS. Add the key there before naming it in a group.
    return *porNome.value(nome);
}

// ---- the group table

using Condicao = std::function<bool(const T&)>;
// A run of keys that are written together, in this order, or left out together. The condition
// governs writing only; the reader does not look at it.
struct Bloco {
    QStringList chaves;
    // The default lets a row give the key list alone, as in {kProprio}. The writer tests for the
    // empty function before calling it, because calling an empty std::function throws.
    Condicao quando = {}; // empty: always
};
// Each row fills either csts or csosns and leaves the other empty. That choice also tells
// descreverGrupos which code key the group has, so a new row must keep to it.
struct GrupoICMS {
    const char* nome;
    std::vector<TCSTIcms> csts;
    std::vector<TCSOSNIcms> csosns;
    std::vector<Bloco> blocos;
};

// Strictly greater than zero, so a zero or negative amount does not bring a block in.
Condicao maior(Currency T::*m) {
    return [m](const T& i) { return (i.*m).raw() > 0; };
}
Condicao algum(std::initializer_list<Currency T::*> ms) {
    // The pointers are copied into a vector because the array behind an initializer_list ends with
    // the calling expression, while the returned condition lives on in the static group table.
    std::vector<Currency T::*> v(ms);
    return [v](const T& i) {
        for (Currency T::*m : v)
            if ((i.*m).raw() > 0)
                return true;
        return false;
    };
}
// Lets a block depend on its parent block: in ICMS90 the FCP keys need vBC as well as vBCFCP. With
// vBC 0 and vBCFCP 50 they are left out together with the base they belong to.
Condicao ambos(Condicao a, Condicao b) {
    return [a, b](const T& i) { return a(i) && b(i); };
}

// The group table copies these lists when gruposICMS is first called. That call must come after
// this file's globals are initialised, or the blocks would be built from empty lists.
const QStringList kProprio{"modBC", "vBC", "pICMS", "vICMS"};
const QStringList kReduzido{"modBC", "pRedBC", "vBC", "pICMS", "vICMS"};
// ICMS00 does not use this list: it names only "pFCP" and "vFCP", without a base of their own, and
// depends on the rate instead of vBCFCP.
const QStringList kFCP{"vBCFCP", "pFCP", "vFCP"};
const QStringList kST{"modBCST", "pMVAST", "pRedBCST", "vBCST", "pICMSST", "vICMSST"};
const QStringList kFCPST{"vBCFCPST", "pFCPST", "vFCPST"};
// Written without a condition in ICMS40, where it is the only block, and elsewhere only when
// vICMSDeson is above zero.
const QStringList kDeson{"vICMSDeson", "motDesICMS", "indDeduzDeson"};
const QStringList kSTDeson{"vICMSSTDeson", "motDesICMSST"};
// Unconditional in ICMSST, but conditional in the other two groups: ICMS60 asks for vBCSTRet,
// while ICMSSN500 accepts any one of the four amounts.
const QStringList kRet{"vBCSTRet", "pST", "vICMSSubstituto", "vICMSSTRet"};
const QStringList kFCPSTRet{"vBCFCPSTRet", "pFCPSTRet", "vFCPSTRet"};
const QStringList kEfet{"pRedBCEfet", "vBCEfet", "pICMSEfet", "vICMSEfet"};
const QStringList kCredSN{"pCredSN", "vCredICMSSN"};

// In the reader's order: a later group read overwrites what an earlier one set.
const std::vector<GrupoICMS>& gruposICMS() {
    using C = TCSTIcms;
    using S = TCSOSNIcms;
    // A row reads as name, CST codes, CSOSN codes, blocks. For CST 20 with vBCFCP 0 and vICMSDeson
    // 15, the writer puts out the kReduzido keys, skips kFCP and adds kDeson. ICMSSN102 has no
    // blocks, so it carries only the origin and the code.
    static const std::vector<GrupoICMS> g = {
        {"ICMS00", {C::cst00}, {}, {{kProprio}, {{"pFCP", "vFCP"}, maior(&T::pFCP)}}},
        {"ICMS02", {C::cst02}, {}, {{{"qBCMono", "adRemICMS", "vICMSMono"}}}},
        {"ICMS10",
         {C::cst10},
         {},
         {{kProprio}, {kFCP, maior(&T::vBCFCP)}, {kST}, {kFCPST, maior(&T::vBCFCPST)}, {kSTDeson}}},
        {"ICMS15",
         {C::cst15},
         {},
         {{{"qBCMono", "adRemICMS", "vICMSMono", "qBCMonoReten", "adRemICMSReten", "vICMSMonoReten"}},
          {{"pRedAdRem", "motRedAdRem"}, maior(&T::pRedAdRem)}}},
        {"ICMS20", {C::cst20}, {}, {{kReduzido}, {kFCP, maior(&T::vBCFCP)}, {kDeson, maior(&T::vICMSDeson)}}},
        {"ICMS30", {C::cst30}, {}, {{kST}, {kFCPST, maior(&T::vBCFCPST)}, {kDeson, maior(&T::vICMSDeson)}}},
        {"ICMS40", {C::cst40, C::cst41, C::cst50}, {}, {{kDeson}}},
        {"ICMS51",
         {C::cst51},
         {},
         {{{"modBC", "pRedBC", "cBenefRBC", "vBC", "pICMS", "vICMSOp", "pDif", "vICMSDif", "vICMS"}},
          {kFCP, maior(&T::vBCFCP)},
          {{"pFCPDif", "vFCPDif", "vFCPEfet"}, maior(&T::pFCPDif)}}},
        {"ICMS53",
         {C::cst53},
         {},
         {{{"qBCMono", "adRemICMS", "vICMSMonoOp", "pDif", "vICMSMonoDif", "vICMSMono"}}}},
        {"ICMS60",
         {C::cst60},
         {},
         {{kRet, maior(&T::vBCSTRet)}, {kFCPSTRet, maior(&T::vBCFCPSTRet)}, {kEfet, maior(&T::pRedBCEfet)}}},
        {"ICMS61", {C::cst61}, {}, {{{"qBCMonoRet", "adRemICMSRet", "vICMSMonoRet"}}}},
        {"ICMS70",
         {C::cst70},
         {},
         {{kReduzido},
          {kFCP, maior(&T::vBCFCP)},
          {kST},
          {kFCPST, maior(&T::vBCFCPST)},
          {kDeson, maior(&T::vICMSDeson)},
          {kSTDeson, maior(&T::vICMSSTDeson)}}},
        {"ICMS90",
         {C::cst90},
         {},
         {{kReduzido, maior(&T::vBC)},
          {kFCP, ambos(maior(&T::vBC), maior(&T::vBCFCP))},
          {kST, maior(&T::vBCST)},
          {kFCPST, ambos(maior(&T::vBCST), maior(&T::vFCPST))},
          {kDeson, maior(&T::vICMSDeson)},
          {kSTDeson, maior(&T::vICMSSTDeson)}}},
        {"ICMSSN101", {}, {S::csosn101}, {{kCredSN}}},
        {"ICMSSN102", {}, {S::csosn102, S::csosn103, S::csosn300, S::csosn400}, {}},
        {"ICMSSN201",
         {},
         {S::csosn201},
         {{kST}, {kFCPST, algum({&T::vBCFCPST, &T::pFCPST, &T::vFCPST})}, {kCredSN}}},
        {"ICMSSN202",
         {},
         {S::csosn202, S::csosn203},
         {{kST}, {kFCPST, algum({&T::vBCFCPST, &T::pFCPST, &T::vFCPST})}}},
        {"ICMSSN500",
         {},
         {S::csosn500},
         {{kRet, algum({&T::vBCSTRet, &T::pST, &T::vICMSSubstituto, &T::vICMSSTRet})},
          {kFCPSTRet, algum({&T::vBCFCPSTRet, &T::pFCPSTRet, &T::vFCPSTRet})},
          {kEfet, algum({&T::pRedBCEfet, &T::vBCEfet, &T::pICMSEfet, &T::vICMSEfet})}}},
        {"ICMSSN900",
         {},
         {S::csosn900},
         {{{"modBC", "vBC", "pRedBC", "pICMS", "vICMS"}, algum({&T::vBC, &T::vICMS})},
          {kST, algum({&T::vBCST, &T::vICMSST})},
          {kFCPST, algum({&T::vBCFCPST, &T::pFCPST, &T::vFCPST})},
          {kCredSN, maior(&T::pCredSN)}}},
        {"ICMSPart",
         {C::cstPart10, C::cstPart90},
         {},
         {{{"modBC", "vBC", "pRedBC", "pICMS", "vICMS", "modBCST", "pMVAST", "pRedBCST", "vBCST", "pICMSST",
            "vICMSST", "pBCOp", "UFST"}}}},
        {"ICMSST",
         {C::cstRep41, C::cstRep60},
         {},
         {{kRet},
          {kFCPSTRet, algum({&T::vBCFCPSTRet, &T::pFCPSTRet, &T::vFCPSTRet})},
          {{"vBCSTDest", "vICMSSTDest"}},
          {kEfet, algum({&T::pRedBCEfet, &T::vBCEfet, &T::pICMSEfet, &T::vICMSEfet})}}},
    };
    return g;
}

// The single-phase fuel groups go by their CST under any regime.
bool monofasico(TCSTIcms c) {
    // Without this exception an issuer whose regime goes by CSOSN would have CST 61 ignored and
    // the group looked up by its CSOSN instead of reaching ICMS61.
    return c == TCSTIcms::cst02 || c == TCSTIcms::cst15 || c == TCSTIcms::cst53 || c == TCSTIcms::cst61;
}

// Searches one list only and ignores the other code, even if it is filled. No code stands in two
// rows, so the order of the table does not affect the result. The pointer refers to the static
// table and is null when no row has the code, as for cstICMSOutraUF or an empty code.
const GrupoICMS* grupoEscrito(const T& i, bool porCST) {
    for (const GrupoICMS& g : gruposICMS()) {
        if (porCST && std::find(g.csts.begin(), g.csts.end(), i.CST) != g.csts.end())
            return &g;
        if (!porCST && std::find(g.csosns.begin(), g.csosns.end(), i.CSOSN) != g.csosns.end())
            return &g;
    }
    return nullptr;
}

// The other-state variant by the code the converter also reads for it, not the plain 90 that has a group.
QString cstNaMensagem(TCSTIcms c) {
    return c == TCSTIcms::cstICMSOutraUF ? QStringLiteral("91") : L::CSTICMSToStr(c);
}

void gravarICMS(const T& i, TRUVeJSONObject& imposto) {
    // Only when both codes are empty is the tax taken as not informed and no "ICMS" member
    // written. With just one filled the regime decides: CST empty and CSOSN 101 under the normal
    // regime finds no group and throws.
    if (i.CST == TCSTIcms::cstVazio && i.CSOSN == TCSOSNIcms::csosnVazio)
        return;
    // The regime belongs to the issuer, not the item, so it is taken from the document being
    // written. With no document set the normal regime is assumed, and the CST is used.
    const TDFeCRT crt = documentoAtual().nfe ? documentoAtual().nfe->Emit.CRT : TDFeCRT::crtRegimeNormal;
    // An issuer with crtSimplesExcessoReceita is treated like the normal regime; any other regime
    // goes by CSOSN unless the CST is one of the single-phase codes.
    const bool porCST =
        monofasico(i.CST) || crt == TDFeCRT::crtRegimeNormal || crt == TDFeCRT::crtSimplesExcessoReceita;
    // Looked up before anything is added to the JSON, so a failure does not leave an empty "ICMS"
    // object in "imposto".
    const GrupoICMS* g = grupoEscrito(i, porCST);
    // A code without a group would go out as a nameless member that no reader takes: the tax would be lost.
    if (!g)
        throw ERUVeNFeException(
            QStringLiteral(
                "O ICMS do item %1 não pode ser gerado em JSON: o %2 \"%3\" não tem grupo no leiaute.")
                .arg(documentoAtual().item)
                .arg(porCST ? QStringLiteral("CST") : QStringLiteral("CSOSN"),
                     porCST ? cstNaMensagem(i.CST) : L::CSOSNIcmsToStr(i.CSOSN)));
    // Two levels are created, "ICMS" and inside it the named group, for example "ICMS" with
    // "ICMS20"; the keys go into the inner one.
    TRUVeJSONObject& o = imposto.AddObject(QStringLiteral("ICMS")).AddObject(QString::fromLatin1(g->nome));
    chaveICMS(QStringLiteral("orig")).grava(i, o);
    // Uses the same porCST as the group search, so the code written is the one that selected the
    // group.
    chaveICMS(porCST ? QStringLiteral("CST") : QStringLiteral("CSOSN")).grava(i, o);
    // Origin and code come first, then the blocks in the order of the row. descreverGrupos repeats
    // this sequence and has to be changed along with it.
    for (const Bloco& b : g->blocos)
        if (!b.quando || b.quando(i))
            for (const QString& k : b.chaves)
                chaveICMS(k).grava(i, o);
}

void lerICMS(T& i, const TRUVeJSONObject& imposto, const QString& grupo) {
    // Without an "ICMS" object the function returns and leaves i as it was, including both codes.
    const TRUVeJSONObject* icms = objetoDe(imposto, QStringLiteral("ICMS"), grupo);
    if (!icms)
        return;
    // Groups are found by name, so neither the issuer's regime nor the code inside has to be known
    // beforehand. A group found is read with the whole key table and not just with its blocks, so
    // a key the writer would have skipped is still taken in.
    for (const GrupoICMS& g : gruposICMS())
        if (const TRUVeJSONObject* o = objetoDe(*icms, QString::fromLatin1(g.nome), QStringLiteral("ICMS")))
            lerChaves(*o, i, tabelaICMS());
    // The partilha and repasse groups carry the plain code; their own values come back from the group.
    if (icms->Has(u"ICMSPart")) {
        // Has to run after the loop, which sets i.CST. "ICMSPart" with CST "10" is first read as
        // cst10; without this step, writing the item again would choose ICMS10 and lose pBCOp and
        // UFST, which only ICMSPart writes.
        if (i.CST == TCSTIcms::cst10)
            i.CST = TCSTIcms::cstPart10;
        else if (i.CST == TCSTIcms::cst90)
            i.CST = TCSTIcms::cstPart90;
    } else if (icms->Has(u"ICMSST")) {
        // The same for the repasse: "60" inside "ICMSST" becomes cstRep60, not the cst60 of
        // ICMS60. Any other code is left as read, and this branch is not reached when "ICMSPart"
        // is present.
        if (i.CST == TCSTIcms::cst41)
            i.CST = TCSTIcms::cstRep41;
        else if (i.CST == TCSTIcms::cst60)
            i.CST = TCSTIcms::cstRep60;
    }
}

// Each group as the schema check sees it: orig, CST or CSOSN, and the keys of its blocks.
void descreverGrupos(std::vector<TabelaDescrita>& r) {
    // Adds one description per group to r and keeps what is already there.
    for (const GrupoICMS& g : gruposICMS()) {
        TabelaDescrita d{QString::fromLatin1(g.nome), {}};
        QStringList nomes{QStringLiteral("orig"),
                          g.csts.empty() ? QStringLiteral("CSOSN") : QStringLiteral("CST")};
        // Conditions are ignored, because the description covers whatever a group may contain.
        // ICMS00 therefore lists orig, CST, modBC, vBC, pICMS, vICMS, pFCP and vFCP, although the
        // last two are not in every document.
        for (const Bloco& b : g.blocos)
            nomes << b.chaves;
        for (const QString& n : nomes) {
            // Name, element and type come from the very key the writer uses, so the check and the
            // form cannot drift apart.
            const Chave<T>& c = chaveICMS(n);
            d.chaves.push_back({c.nome, c.elemento, c.tipo});
        }
        r.push_back(std::move(d));
    }
}

Chave<TImposto> chaveICMSDoItem() {
    // An ordinary object key needs one fixed table, but here the inner group is chosen by the tax
    // code. Both functions therefore receive the "imposto" object itself and create or look up
    // "ICMS" in it.
    Chave<TImposto> c = propria<TImposto>(
        nullptr, "ICMS", Tipo::Objeto, [](const TImposto& i, TRUVeJSONObject& j) { gravarICMS(i.ICMS, j); },
        [](TImposto& i, const TRUVeJSONObject& j, const QString& g) { lerICMS(i.ICMS, j, g); });
    // This key has no child table from which the groups could be listed, so it hands over the
    // function that describes them.
    c.descreverFilho = &descreverGrupos;
    return c;
}

const Tabela<TICMSUFDest>& tabelaICMSUFDest() {
    using U = TICMSUFDest;
    namespace c = f::ICMSUFDest;
    // Stands beside "ICMS" in "imposto", not inside it, and so does not depend on which group the
    // tax code selects.
    static const Tabela<U> t{
        "ICMSUFDest",
        {decimal(c::vBCUFDest, &U::vBCUFDest), decimal(c::vBCFCPUFDest, &U::vBCFCPUFDest),
         decimal(c::pFCPUFDest, &U::pFCPUFDest), decimal(c::pICMSUFDest, &U::pICMSUFDest),
         decimal(c::pICMSInter, &U::pICMSInter), decimal(c::pICMSInterPart, &U::pICMSInterPart),
         decimal(c::vFCPUFDest, &U::vFCPUFDest), decimal(c::vICMSUFDest, &U::vICMSUFDest),
         decimal(c::vICMSUFRemet, &U::vICMSUFRemet)}};
    return t;
}

} // namespace

const Tabela<TImposto>& tabelaImposto() {
    using I = TImposto;
    static const Tabela<I> t = [] {
        // "ICMSUFDest" asks for a base different from zero, unlike the group blocks, which ask for
        // more than zero: a negative vBCUFDest would still bring it in.
        Tabela<I> r{"imposto",
                    {decimal(f::imposto::vTotTrib, &I::vTotTrib), chaveICMSDoItem(),
                     objeto<I, TICMSUFDest>("ICMSUFDest", &I::ICMSUFDest, &tabelaICMSUFDest,
                                            [](const I& i) { return i.ICMSUFDest.vBCUFDest.raw() != 0; })}};
        // The order inside the braces is the order of the appended keys: the other taxes first,
        // then the reform's. The elements of an initializer_list are const, so the keys are copied
        // here and cannot be moved as in tabelaProd.
        for (auto&& parte : {chavesOutrosImpostos(), chavesReforma()})
            for (const Chave<I>& k : parte)
                r.chaves.push_back(k);
        return r;
    }();
    return t;
}

} // namespace talvex::nfe::json
