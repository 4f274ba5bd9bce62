// The special product groups of the JSON form, keys of "prod": the vehicle "veicProd", the medicine "med"
// (one object, the layout has one), the arms "arma" and the fuel "comb" with CIDE, pump reading, origins
// and the fuel ICMS groups of the layouts before 4.00.

#include "fiscal/nfe/campos_det.h"
#include "fiscal/nfe/nfe_json_grupos.h"
#include "fiscal/nfe/nfe_model.h"

namespace talvex::nfe::json {

namespace {

namespace f = talvex::nfe::campos;
using namespace RUVeNFeConversao;

// The table is a function-local static: it is built on the first call and the same object is
// returned from then on, so the reference stays good until the program ends. Its rows hold
// pointers to members and to conversion functions, not a vehicle, so one table serves each
// TveicProd handled with it. The other tables here work the same way.
const Tabela<TveicProd>& tabelaVeicProd() {
    using T = TveicProd;
    namespace c = f::veicProd;
    // Each row pairs a field descriptor with a model member, and the two spellings may differ in
    // case: tpOp goes with tpOP, cilin with Cilin. The codigo rows take the enum-to-text function
    // first and the text-to-enum one second.
    static const Tabela<T> t{"veicProd",
                             {codigo(c::tpOp, &T::tpOP, &tpOPToStr, &StrTotpOP),
                              texto(c::chassi, &T::chassi),
                              texto(c::cCor, &T::cCor),
                              texto(c::xCor, &T::xCor),
                              texto(c::pot, &T::pot),
                              texto(c::cilin, &T::Cilin),
                              texto(c::pesoL, &T::pesoL),
                              texto(c::pesoB, &T::pesoB),
                              texto(c::nSerie, &T::nSerie),
                              texto(c::tpComb, &T::tpComb),
                              texto(c::nMotor, &T::nMotor),
                              texto(c::CMT, &T::CMT),
                              texto(c::dist, &T::dist),
                              inteiro(c::anoMod, &T::anoMod),
                              inteiro(c::anoFab, &T::anoFab),
                              texto(c::tpPint, &T::tpPint),
                              inteiro(c::tpVeic, &T::tpVeic),
                              inteiro(c::espVeic, &T::espVeic),
                              texto(c::VIN, &T::VIN),
                              codigo(c::condVeic, &T::condVeic, &CondicaoVeiculoToStr, &StrToCondicaoVeiculo),
                              texto(c::cMod, &T::cMod),
                              texto(c::cCorDENATRAN, &T::cCorDENATRAN),
                              inteiro(c::lota, &T::lota),
                              inteiro(c::tpRest, &T::tpRest)}};
    return t;
}

// Describes a single collection item, not the collection; chaveMed decides which item it is
// applied to.
const Tabela<TMedCollectionItem>& tabelaMed() {
    using T = TMedCollectionItem;
    namespace c = f::med;
    static const Tabela<T> t{"med",
                             {texto(c::cProdANVISA, &T::cProdANVISA),
                              texto(c::xMotivoIsencao, &T::xMotivoIsencao), texto(c::nLote, &T::nLote),
                              decimal(c::qLote, &T::qLote), data(c::dFab, &T::dFab), data(c::dVal, &T::dVal),
                              decimal(c::vPMC, &T::vPMC)}};
    return t;
}

// One object from the first medicine; reading it appends one.
Chave<TProd> chaveMed() {
    // Built by hand because the model keeps a collection while the form has a single object. There
    // is no field descriptor for such a group, hence the nullptr.
    Chave<TProd> c = propria<TProd>(
        nullptr, "med", Tipo::Objeto,
        [](const TProd& p, TRUVeJSONObject& j) {
            // Without a medicine the key is left out, and the test also keeps p.med[0] from being
            // taken on an empty collection. With three medicines the first is written and the
            // other two do not reach the JSON.
            if (p.med.Count() > 0)
                gravarChaves(j.AddObject(QStringLiteral("med")), *p.med[0], tabelaMed());
        },
        [](TProd& p, const TRUVeJSONObject& j, const QString& g) {
            // The item is created after the object has been found, so a form without "med" leaves
            // the collection as it was. Reading into a product that already holds a medicine
            // leaves two, and writing would then still take the older one.
            if (const TRUVeJSONObject* m = objetoDe(j, QStringLiteral("med"), g))
                lerChaves(*m, *p.med.New(), tabelaMed());
        });
    // The nested table is buried in the two functions above, so it is handed over here for the
    // description. Writing, reading and describing must all name the same table.
    c.descreverFilho = [](std::vector<TabelaDescrita>& r) { descrever(tabelaMed(), r); };
    return c;
}

const Tabela<TArmaCollectionItem>& tabelaArma() {
    using T = TArmaCollectionItem;
    namespace c = f::arma;
    static const Tabela<T> t{"arma",
                             {codigo(c::tpArma, &T::tpArma, &TipoArmaToStr, &StrToTipoArma),
                              texto(c::nSerie, &T::nSerie), texto(c::nCano, &T::nCano),
                              texto(c::descr, &T::descr)}};
    return t;
}

// Reached through tabelaComb, which decides by qBCProd whether the group is written.
const Tabela<TCIDE>& tabelaCIDE() {
    using T = TCIDE;
    static const Tabela<T> t{"CIDE",
                             {decimal(f::CIDE::qBCProd, &T::qBCProd),
                              decimal(f::CIDE::vAliqProd, &T::vAliqProd),
                              decimal(f::CIDE::vCIDE, &T::vCIDE)}};
    return t;
}

const Tabela<Tencerrante>& tabelaEncerrante() {
    using T = Tencerrante;
    namespace c = f::encerrante;
    static const Tabela<T> t{"encerrante",
                             {inteiro(c::nBico, &T::nBico), inteiro(c::nBomba, &T::nBomba),
                              inteiro(c::nTanque, &T::nTanque), decimal(c::vEncIni, &T::vEncIni),
                              decimal(c::vEncFin, &T::vEncFin)}};
    return t;
}

const Tabela<TorigCombCollectionItem>& tabelaOrigComb() {
    using T = TorigCombCollectionItem;
    namespace c = f::origComb;
    static const Tabela<T> t{"origComb",
                             {codigo(c::indImport, &T::indImport, &indImportToStr, &StrToindImport),
                              inteiro(c::cUFOrig, &T::cUFOrig), decimal(c::pOrig, &T::pOrig)}};
    return t;
}

// The JSON calls the group ICMSComb, but TComb holds it in the member ICMS.
const Tabela<TICMSComb>& tabelaICMSComb() {
    using T = TICMSComb;
    namespace c = f::ICMSComb;
    static const Tabela<T> t{"ICMSComb",
                             {decimal(c::vBCICMS, &T::vBCICMS), decimal(c::vICMS, &T::vICMS),
                              decimal(c::vBCICMSST, &T::vBCICMSST), decimal(c::vICMSST, &T::vICMSST)}};
    return t;
}

const Tabela<TICMSInter>& tabelaICMSInter() {
    using T = TICMSInter;
    static const Tabela<T> t{"ICMSInter",
                             {decimal(f::ICMSInter::vBCICMSSTDest, &T::vBCICMSSTDest),
                              decimal(f::ICMSInter::vICMSSTDest, &T::vICMSSTDest)}};
    return t;
}

const Tabela<TICMSCons>& tabelaICMSCons() {
    using T = TICMSCons;
    namespace c = f::ICMSCons;
    static const Tabela<T> t{"ICMSCons",
                             {decimal(c::vBCICMSSTCons, &T::vBCICMSSTCons),
                              decimal(c::vICMSSTCons, &T::vICMSSTCons), texto(c::UFCons, &T::UFcons)}};
    return t;
}

// The two special keys are assembled on each call, but they enter the static table on the first
// one. They must therefore not depend on anything that changes between calls.
const Tabela<TComb>& tabelaComb() {
    using T = TComb;
    namespace c = f::comb;
    // The blend travels under the form's own name for it.
    Chave<T> qMixGN = decimal(c::pMixGN, &T::pMixGN);
    // The key starts as a plain decimal for pMixGN and then has its name, layout element and both
    // functions replaced. The name qMixGN stands in three places here, and they must agree or the
    // value would not survive writing and reading back.
    qMixGN.nome = QStringLiteral("qMixGN");
    qMixGN.elemento = nullptr;
    qMixGN.grava = [](const T& o, TRUVeJSONObject& j) {
        j.AddPair(QStringLiteral("qMixGN"), moedaJson(o.pMixGN));
    };
    qMixGN.le = [](T& o, const TRUVeJSONObject& j, const QString&) {
        o.pMixGN = membro(j, QStringLiteral("qMixGN")).asCurrency();
    };
    // "UFcons" (lower-case c) is the consumer state of the fuel ICMS, read before its own group; never
    // written.
    Chave<T> ufConsICMS =
        propria<T>(nullptr, "UFcons", Tipo::Texto, {}, [](T& o, const TRUVeJSONObject& j, const QString&) {
            // The target is the member inside ICMSCons, not the UFcons of TComb itself, which the
            // UFCons row fills.
            o.ICMSCons.UFcons = membro(j, QStringLiteral("UFcons")).asString();
        });
    // The place of ufConsICMS before the ICMSCons group matters on reading: if "UFcons" says SP
    // and the group says PR, the group is read later and PR stays. The group conditions look at
    // one field each: encerrante is left out when nBico is 0, whatever its readings, and ICMSCons
    // when vBCICMSSTCons is 0, even with a state filled in.
    static const Tabela<T> t{
        "comb",
        {inteiro(c::cProdANP, &T::cProdANP), qMixGN, texto(c::descANP, &T::descANP),
         decimal(c::pGLP, &T::pGLP), decimal(c::pGNn, &T::pGNn), decimal(c::pGNi, &T::pGNi),
         decimal(c::vPart, &T::vPart), texto(c::CODIF, &T::CODIF), decimal(c::qTemp, &T::qTemp),
         texto(c::UFCons, &T::UFcons), ufConsICMS, decimal(c::pBio, &T::pBio),
         objeto<T, TCIDE>("CIDE", &T::CIDE, &tabelaCIDE,
                          [](const T& o) { return o.CIDE.qBCProd.raw() != 0; }),
         objeto<T, Tencerrante>("encerrante", &T::encerrante, &tabelaEncerrante,
                                [](const T& o) { return o.encerrante.nBico != 0; }),
         lista<T, TorigCombCollection>("origComb", &T::origComb, &tabelaOrigComb, true),
         objeto<T, TICMSComb>("ICMSComb", &T::ICMS, &tabelaICMSComb,
                              [](const T& o) { return o.ICMS.vBCICMS.raw() != 0; }),
         objeto<T, TICMSInter>("ICMSInter", &T::ICMSInter, &tabelaICMSInter,
                               [](const T& o) { return o.ICMSInter.vBCICMSSTDest.raw() != 0; }),
         objeto<T, TICMSCons>("ICMSCons", &T::ICMSCons, &tabelaICMSCons,
                              [](const T& o) { return o.ICMSCons.vBCICMSSTCons.raw() != 0; })}};
    return t;
}

} // namespace

std::vector<Chave<TProd>> chavesProdutosEspeciais() {
    using T = TProd;
    // The vehicle is written when chassi is filled and the fuel when cProdANP is not 0. The
    // conditions are independent, so a product that meets both gets both groups.
    return {objeto<T, TveicProd>("veicProd", &T::veicProd, &tabelaVeicProd,
                                 [](const T& p) { return preenchido(p.veicProd.chassi); }),
            chaveMed(), lista<T, TArmaCollection>("arma", &T::arma, &tabelaArma, true),
            objeto<T, TComb>("comb", &T::comb, &tabelaComb, [](const T& p) { return p.comb.cProdANP != 0; })};
}

} // namespace talvex::nfe::json
