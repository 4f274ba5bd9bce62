// The items "det" of the JSON form: the item with its product "prod" and the product's detail arrays
// (presumed credits, NVE codes, import declarations with their additions, export details, batches), the
// returned goods, the item's observations and its referenced document. The special product groups are
// in nfe_json_produtos.cpp, the taxes from nfe_json_icms.cpp on.

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/nfe/campos_det.h"
#include "fiscal/nfe/campos_imposto_outros.h"
#include "fiscal/nfe/campos_infadic.h"
#include "fiscal/nfe/campos_reforma.h"
#include "fiscal/nfe/nfe_json_grupos.h"
#include "fiscal/nfe/nfe_model.h"

namespace talvex::nfe::json {

namespace {

namespace f = talvex::nfe::campos;
namespace L = RUVeDFeConversao;
using namespace RUVeNFeConversao;

// Returns its argument unchanged. Some JSON objects have no object of their own in the model: the
// fields of "exportInd", "impostoDevol", its "IPI" and "obsItem" lie directly in the enclosing
// class. Passing this as the accessor of objetoPor lets such a nested object work on the same C++
// object as its parent.
template <class T> T& mesmo(T& o) {
    return o;
}

const Tabela<TCredPresumidoCollectionItem>& tabelaGCred() {
    using T = TCredPresumidoCollectionItem;
    // Built on the first call and kept for the life of the program, like the other tables here, so
    // callers may hold the reference or pointers to its keys.
    static const Tabela<T> t{"gCred",
                             {texto(f::gCred::cCredPresumido, &T::cCredPresumido),
                              decimal(f::gCred::pCredPresumido, &T::pCredPresumido),
                              decimal(f::gCred::vCredPresumido, &T::vCredPresumido)}};
    return t;
}

// Each code in an object of its own; the layout has them as repeated elements of "prod".
const Tabela<TNVECollectionItem>& tabelaNVE() {
    static const Tabela<TNVECollectionItem> t{"NVE", {texto(f::prod::NVE, &TNVECollectionItem::NVE)}, "prod"};
    return t;
}

const Tabela<TAdiCollectionItem>& tabelaAdi() {
    using T = TAdiCollectionItem;
    namespace c = f::adi;
    // The JSON name comes from the field constant, not from the member: "nSeqAdic" is stored in
    // nSeqAdi. Renaming the member therefore does not touch the form.
    static const Tabela<T> t{"adi",
                             {inteiro(c::nAdicao, &T::nAdicao), inteiro(c::nSeqAdic, &T::nSeqAdi),
                              texto(c::cFabricante, &T::cFabricante), decimal(c::vDescDI, &T::vDescDI),
                              texto(c::nDraw, &T::nDraw)}};
    return t;
}

const Tabela<TDICollectionItem>& tabelaDI() {
    using T = TDICollectionItem;
    namespace c = f::DI;
    // The party's number has two possible keys, CNPJ and CPF, but one member, T::CNPJ, which
    // serves for either. The additions hang below through tabelaAdi, so an import declaration is a
    // list inside a list.
    static const Tabela<T> t{
        "DI",
        {texto(c::nDI, &T::nDi), data(c::dDI, &T::dDi), texto(c::xLocDesemb, &T::xLocDesemb),
         texto(c::UFDesemb, &T::UFDesemb), data(c::dDesemb, &T::dDesemb),
         codigo(c::tpViaTransp, &T::tpViaTransp, &TipoViaTranspToStr, &StrToTipoViaTransp),
         decimal(c::vAFRMM, &T::vAFRMM),
         codigo(c::tpIntermedio, &T::tpIntermedio, &TipoIntermedioToStr, &StrToTipoIntermedio),
         documento(c::CNPJ, c::CPF, &T::CNPJ), texto(c::UFTerceiro, &T::UFTerceiro),
         texto(c::cExportador, &T::cExportador), lista<T, TAdiCollection>("adi", &T::adi, &tabelaAdi, true)}};
    return t;
}

const Tabela<TdetExportCollectionItem>& tabelaExportInd() {
    using T = TdetExportCollectionItem;
    // Works on the same class as "detExport", because the model keeps nRE, chNFe and qExport
    // beside nDraw and has no class for the inner object.
    static const Tabela<T> t{"exportInd",
                             {texto(f::exportInd::nRE, &T::nRE), texto(f::exportInd::chNFe, &T::chNFe),
                              decimal(f::exportInd::qExport, &T::qExport)}};
    return t;
}

const Tabela<TdetExportCollectionItem>& tabelaDetExport() {
    using T = TdetExportCollectionItem;
    static const Tabela<T> t{"detExport",
                             {texto(f::detExport::nDraw, &T::nDraw),
                              objetoPor<T, T>("exportInd", &mesmo<T>, &tabelaExportInd, [](const T& d) {
                                  // One filled field is enough. With nRE and chNFe empty and a
                                  // qExport of 5 the condition holds; with all three empty or zero
                                  // it fails and only nDraw is left to "detExport".
                                  return !d.nRE.isEmpty() || !d.chNFe.isEmpty() || d.qExport.raw() > 0;
                              })}};
    return t;
}

const Tabela<TRastroCollectionItem>& tabelaRastro() {
    using T = TRastroCollectionItem;
    namespace c = f::rastro;
    static const Tabela<T> t{"rastro",
                             {texto(c::nLote, &T::nLote), decimal(c::qLote, &T::qLote),
                              data(c::dFab, &T::dFab), data(c::dVal, &T::dVal),
                              texto(c::cAgreg, &T::cAgreg)}};
    return t;
}

// A product from another program that leaves "indTot" out adds to the total, as the layout's default.
Chave<TProd> chaveIndTot() {
    // Takes the ordinary code key and replaces only its reading step, so writing still goes
    // through IndicadorTotalToStr.
    Chave<TProd> c = codigo(f::prod::indTot, &TProd::IndTot, &IndicadorTotalToStr, &StrToIndicadorTotal);
    c.le = [](TProd& p, const TRUVeJSONObject& j, const QString&) {
        // The name is a literal here, so it has to stay equal to the one the key gets from
        // f::prod::indTot; otherwise reading and writing would use different members.
        const QString s = membro(j, QStringLiteral("indTot")).asString();
        bool ok = false;
        // Only an empty text takes the default. For any other text the converter's return value is
        // kept, whatever it reports in ok.
        p.IndTot = s.isEmpty() ? TDFeIndicadorTotal::itSomaTotalNFe : StrToIndicadorTotal(ok, s);
    };
    return c;
}

// Not informed when absent or empty; another text the converter does not list is relevant.
Chave<TProd> chaveIndEscala() {
    Chave<TProd> c = codigo(f::prod::indEscala, &TProd::indEscala, &IndEscalaToStr, &StrToIndEscala);
    // Replaces the reading step only, and there are three outcomes: empty gives ieNenhum, a listed
    // code gives its value, and an unlisted text falls through to the test below.
    c.le = [](TProd& p, const TRUVeJSONObject& j, const QString&) {
        const QString s = membro(j, QStringLiteral("indEscala")).asString();
        bool ok = false;
        p.indEscala = s.isEmpty() ? TDFeIndEscala::ieNenhum : StrToIndEscala(ok, s);
        // The test for an empty text is needed because ok is also still false when the converter
        // was not called; without it an absent member would turn from not informed into relevant.
        if (!s.isEmpty() && !ok)
            p.indEscala = TDFeIndEscala::ieRelevante;
    };
    // Matches the reading step: an absent member becomes ieNenhum, and ieNenhum is not written, so
    // a product without the indicator stays without it when read and written again.
    return c.gravadaSe([](const TProd& p) { return p.indEscala != TDFeIndEscala::ieNenhum; });
}

const Tabela<TProd>& tabelaProd() {
    using T = TProd;
    namespace c = f::prod;
    // A lambda builds the table because part of its keys comes from a function and has to be
    // appended to the fixed list before the table becomes const.
    static const Tabela<T> t = [] {
        Tabela<T> r{"prod",
                    {texto(c::cProd, &T::cProd),
                     texto(c::cEAN, &T::cEAN),
                     texto(c::cBarra, &T::cBarra),
                     texto(c::xProd, &T::xProd),
                     texto(c::NCM, &T::NCM),
                     texto(c::CEST, &T::CEST),
                     chaveIndEscala(),
                     texto(c::CNPJFab, &T::CNPJFab),
                     texto(c::cBenef, &T::cBenef),
                     texto(c::EXTIPI, &T::EXTIPI),
                     texto(c::CFOP, &T::CFOP),
                     texto(c::uCom, &T::uCom),
                     decimal(c::qCom, &T::qCom),
                     decimal(c::vUnCom, &T::vUnCom),
                     decimal(c::vProd, &T::vProd),
                     texto(c::cEANTrib, &T::cEANTrib),
                     texto(c::cBarraTrib, &T::cBarraTrib),
                     texto(c::uTrib, &T::uTrib),
                     decimal(c::qTrib, &T::qTrib),
                     decimal(c::vUnTrib, &T::vUnTrib),
                     decimal(c::vFrete, &T::vFrete),
                     decimal(c::vSeg, &T::vSeg),
                     decimal(c::vDesc, &T::vDesc),
                     decimal(c::vOutro, &T::vOutro),
                     chaveIndTot(),
                     texto(c::xPed, &T::xPed),
                     texto(c::nItemPed, &T::nItemPed),
                     texto(c::nRECOPI, &T::nRECOPI),
                     texto(c::nFCI, &T::nFCI),
                     codigoOu(c::indBemMovelUsado, &T::indBemMovelUsado, &L::TIndicadorExToStr,
                              &L::StrToTIndicadorEx, TIndicadorEx::tieNenhum),
                     lista<T, TCredPresumidoCollection>("gCred", &T::CredPresumido, &tabelaGCred, true),
                     lista<T, TNVECollection>("NVE", &T::NVE, &tabelaNVE, true),
                     lista<T, TDICollection>("DI", &T::DI, &tabelaDI, true),
                     lista<T, TdetExportCollection>("detExport", &T::detExport, &tabelaDetExport, true),
                     lista<T, TRastroCollection>("rastro", &T::rastro, &tabelaRastro, true)}};
        // The returned vector is a temporary that lives until the loop ends and that nothing else
        // refers to, so its keys can be moved out instead of copied. They come after the product's
        // own keys and detail arrays.
        for (Chave<T>& k : chavesProdutosEspeciais())
            r.chaves.push_back(std::move(k));
        return r;
    }();
    return t;
}

const Tabela<TobsItem>& tabelaObsItemCont() {
    // Separate from the "obsFisco" table although both describe a TobsItem, since the group name
    // and the constant behind xTexto differ.
    static const Tabela<TobsItem> t{
        "obsCont", {texto("xCampo", &TobsItem::xCampo), texto(f::obsCont::xTexto, &TobsItem::xTexto)}};
    return t;
}
const Tabela<TobsItem>& tabelaObsItemFisco() {
    static const Tabela<TobsItem> t{
        "obsFisco", {texto("xCampo", &TobsItem::xCampo), texto(f::obsFisco::xTexto, &TobsItem::xTexto)}};
    return t;
}

const Tabela<TDetCollectionItem>& tabelaObsItem() {
    using T = TDetCollectionItem;
    // Each observation is decided by its xCampo alone. A text in xTexto without a field name does
    // not bring the object in.
    static const Tabela<T> t{"obsItem",
                             {objeto<T, TobsItem>("obsCont", &T::obsCont, &tabelaObsItemCont,
                                                  [](const T& d) { return preenchido(d.obsCont.xCampo); }),
                              objeto<T, TobsItem>("obsFisco", &T::obsFisco, &tabelaObsItemFisco,
                                                  [](const T& d) { return preenchido(d.obsFisco.xCampo); })}};
    return t;
}

const Tabela<TDetCollectionItem>& tabelaIPIDevol() {
    using T = TDetCollectionItem;
    // This "IPI" is the returned amount inside "impostoDevol" and reads the item's own vIPIDevol;
    // it is not connected with the tax groups under "imposto".
    static const Tabela<T> t{"IPI", {decimal(f::IPIDevol::vIPIDevol, &T::vIPIDevol)}};
    return t;
}

const Tabela<TDetCollectionItem>& tabelaImpostoDevol() {
    using T = TDetCollectionItem;
    // Two conditions are nested: tabelaDet asks for a pDevol above zero for the whole group, and
    // the inner one asks for a vIPIDevol above zero. With pDevol 100 and vIPIDevol 0 the group has
    // the percentage and no "IPI".
    static const Tabela<T> t{"impostoDevol",
                             {decimal(f::impostoDevol::pDevol, &T::pDevol),
                              objetoPor<T, T>("IPI", &mesmo<T>, &tabelaIPIDevol,
                                              [](const T& d) { return d.vIPIDevol.raw() > 0; })}};
    return t;
}

const Tabela<TDFeReferenciado>& tabelaDFeReferenciado() {
    using T = TDFeReferenciado;
    // The object depends on chaveAcesso, as its condition in tabelaDet shows; an nItem without the
    // access key is not enough.
    static const Tabela<T> t{"DFeReferenciado",
                             {texto(f::DFeReferenciado::chaveAcesso, &T::chaveAcesso),
                              inteiro(f::DFeReferenciado::nItem, &T::nItem)}};
    return t;
}

// The taxes, with the item's number at hand for what they report.
Chave<TDetCollectionItem> chaveImposto() {
    using T = TDetCollectionItem;
    Chave<T> c = objeto<T, TImposto>("imposto", &T::Imposto, &tabelaImposto);
    // The capture copies the former writing function before the assignment replaces it, so the new
    // one can call the old one without calling itself. Inside the lambda, f is that function and
    // not the namespace alias.
    c.grava = [f = c.grava](const T& d, TRUVeJSONObject& j) {
        // Has to come before the taxes are written: gravarICMS takes the number from here for its
        // error message. An unusable tax code in item 3 is thus reported as item 3.
        documentoAtual().item = d.Prod.nItem;
        f(d, j);
    };
    return c;
}

} // namespace

const Tabela<TDetCollectionItem>& tabelaDet() {
    using T = TDetCollectionItem;
    // In the model the item number belongs to the product, but in the form it stands on "det"
    // itself, so this key has its own pair of functions that reach into d.Prod.
    static const Tabela<T> t{
        "det",
        {propria<T>(
             nullptr, "nItem", Tipo::Inteiro,
             [](const T& d, TRUVeJSONObject& j) {
                 j.AddPair(QStringLiteral("nItem"), TRUVeJSONValue::integer(d.Prod.nItem));
             },
             [](T& d, const TRUVeJSONObject& j, const QString&) {
                 // The number is taken from the member, not from the item's place in the array.
                 d.Prod.nItem = membro(j, QStringLiteral("nItem")).asInteger();
             }),
         objeto<T, TProd>("prod", &T::Prod, &tabelaProd), chaveImposto(),
         texto(f::det::infAdProd, &T::infAdProd),
         objetoPor<T, T>("impostoDevol", &mesmo<T>, &tabelaImpostoDevol,
                         [](const T& d) { return d.pDevol.raw() > 0; }),
         objetoPor<T, T>(
             "obsItem", &mesmo<T>, &tabelaObsItem,
             [](const T& d) { return !d.obsCont.xCampo.isEmpty() || !d.obsFisco.xCampo.isEmpty(); }),
         decimal(f::det::vItem, &T::vItem).gravadaSe([](const T& d) { return d.vItem.raw() > 0; }),
         objeto<T, TDFeReferenciado>("DFeReferenciado", &T::DFeReferenciado, &tabelaDFeReferenciado,
                                     [](const T& d) { return preenchido(d.DFeReferenciado.chaveAcesso); })}};
    return t;
}

} // namespace talvex::nfe::json
