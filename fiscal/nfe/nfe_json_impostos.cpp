// IPI, II, PIS, PIS-ST, COFINS, COFINS-ST and ISSQN of an item in the JSON form, members of "imposto".
// PIS and COFINS carry one sub-object, the one their CST names; IPI is taxed or not taxed by its CST.

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/nfe/campos_imposto_outros.h"
#include "fiscal/nfe/nfe_json_grupos.h"
#include "fiscal/nfe/nfe_model.h"

namespace talvex::nfe::json {

namespace {

namespace f = talvex::nfe::campos;
namespace L = RUVeDFeConversao;
using namespace RUVeNFeConversao;

bool naoZero(const Currency& c) {
    return c.raw() != 0;
}

// ---- IPI

bool ipiTributado(TDFeCstIpi c) {
    // These four codes go into IPITrib and the rest into IPINT. tabelaIPI uses this test and its
    // negation, so the conditions let exactly one sub-object be written.
    return c == TDFeCstIpi::ipi00 || c == TDFeCstIpi::ipi49 || c == TDFeCstIpi::ipi50 ||
           c == TDFeCstIpi::ipi99;
}

bool ipiPorUnidade(const TIPI& i) {
    // The sum makes one filled member enough: qUnid 10 with vUnid 0 writes qUnid and vUnid, while
    // both at zero write vBC and pIPI.
    return (i.qUnid + i.vUnid).raw() > 0;
}

const Tabela<TIPI>& tabelaIPITrib() {
    using T = TIPI;
    namespace c = f::IPITrib;
    static const Tabela<T> t{
        "IPITrib",
        {codigo(c::CST, &T::CST, &CstIpiToStr, &StrToCstIpi),
         decimal(c::vBC, &T::vBC).gravadaSe([](const T& i) { return !ipiPorUnidade(i); }),
         decimal(c::qUnid, &T::qUnid).gravadaSe(&ipiPorUnidade),
         decimal(c::vUnid, &T::vUnid).gravadaSe(&ipiPorUnidade),
         decimal(c::pIPI, &T::pIPI).gravadaSe([](const T& i) { return !ipiPorUnidade(i); }),
         decimal(c::vIPI, &T::vIPI)}};
    return t;
}

// Its CST is the same member as in tabelaIPITrib, which is why tabelaIPI lets just one of the two
// sub-objects be read.
const Tabela<TIPI>& tabelaIPINT() {
    static const Tabela<TIPI> t{"IPINT", {codigo(f::IPITrib::CST, &TIPI::CST, &CstIpiToStr, &StrToCstIpi)}};
    return t;
}

// TIPI holds the members of both sub-objects flat, so the accessor given to objetoPor hands back
// the same object; the nesting exists in the JSON alone.
TIPI& mesmoIPI(TIPI& i) {
    return i;
}

// An IPI without either sub-object is not taxed under the code of the document's direction: 03 for an
// entry, 53 for an exit.
Chave<TIPI> cstSemGrupo() {
    return propria<TIPI>(
        nullptr, "CST", Tipo::Codigo, {}, [](TIPI& i, const TRUVeJSONObject&, const QString&) {
            // Without a current document the test fails and 53 is taken, the same as for an exit.
            const TNFe* n = documentoAtual().nfe;
            i.CST = n && n->Ide.tpNF == TTipoNFe::tnEntrada ? TDFeCstIpi::ipi03 : TDFeCstIpi::ipi53;
        });
}

const Tabela<TIPI>& tabelaIPI() {
    using T = TIPI;
    namespace c = f::IPI;
    static const Tabela<T> t = [] {
        Chave<T> nt = objetoPor<T, T>("IPINT", &mesmoIPI, &tabelaIPINT,
                                      [](const T& i) { return !ipiTributado(i.CST); });
        // IPITrib wins when both sub-objects are present: with CST 50 there and 53 in IPINT the
        // item keeps 50. Read unguarded, the later IPINT would overwrite it.
        nt.le = [f = nt.le](T& i, const TRUVeJSONObject& j, const QString& g) {
            if (!objetoDe(j, QStringLiteral("IPITrib"), g))
                f(i, j, g);
        };
        Chave<T> semGrupo = cstSemGrupo();
        semGrupo.elemento = nullptr;
        // semGrupo must stay ahead of the two sub-objects: it sets CST whatever the JSON holds,
        // and the CST of a sub-object read afterwards replaces it. Placed last, it would turn a
        // taxed IPI into 03 or 53.
        return Tabela<T>{"IPI",
                         {texto(c::CNPJProd, &T::CNPJProd), texto(c::cSelo, &T::cSelo),
                          inteiro(c::qSelo, &T::qSelo), texto(c::cEnq, &T::cEnq), semGrupo,
                          objetoPor<T, T>("IPITrib", &mesmoIPI, &tabelaIPITrib,
                                          [](const T& i) { return ipiTributado(i.CST); }),
                          nt}};
    }();
    return t;
}

const Tabela<TII>& tabelaII() {
    using T = TII;
    namespace c = f::II;
    // chavesOutrosImpostos writes the group when vBc is non-zero, so vII or vIOF alone does not
    // bring it out.
    static const Tabela<T> t{"II",
                             {decimal(c::vBC, &T::vBc), decimal(c::vDespAdu, &T::vDespAdu),
                              decimal(c::vII, &T::vII), decimal(c::vIOF, &T::vIOF)}};
    return t;
}

// ---- PIS and COFINS: the sub-object by the code's number.

enum class Forma { Aliq, Qtde, NT, Outr };

Forma formaDoCodigo(const QString& codigo) {
    // toInt gives 0 for text that is not a number, so an empty code lands in Aliq. Of the real
    // codes, "01" gives Aliq, "03" Qtde, "06" NT and "49" Outr.
    const int n = codigo.toInt();
    if (n <= 2)
        return Forma::Aliq;
    if (n == 3)
        return Forma::Qtde;
    if (n <= 9)
        return Forma::NT;
    return Forma::Outr;
}

// One tax of the PIS family: its sub-objects with the keys each carries, read in the order Aliq, Qtde, NT,
// Outr (a later one overwrites), written by the CST.
template <class T, class E> struct Familia {
    // Prefix of the sub-object names: "PIS" with the suffix "Aliq" gives "PISAliq".
    const char* nome;
    // Filled by position in chavePIS and chaveCOFINS. The keys share one type, so two swapped
    // there would still compile and carry each other's amounts.
    Chave<T> cst, vBC, aliquota, qBCProd, vAliqProd, valor;
    QString (*codigoDe)(E);
    // The other-operations group written by what it holds.
    std::function<bool(const T&)> outrValor, outrQuantidade, outrMontante;

    // The keys are copied in the order given. A condition set later on one table's copy does not
    // reach the other tables, and chaveFamilia relies on the positions.
    Tabela<T> sub(const char* sufixo, std::initializer_list<const Chave<T>*> chaves) const {
        Tabela<T> t{QString::fromLatin1(nome) + QLatin1String(sufixo), {}};
        for (const Chave<T>* c : chaves)
            t.chaves.push_back(*c);
        return t;
    }
};

template <class T, class E>
Chave<TImposto> chaveFamilia(const char* nome, T TImposto::*m, const Familia<T, E>& fam) {
    struct Subs {
        Tabela<T> aliq, qtde, nt, outr;
    };
    // The writer, the reader and the description share this pointer, so the tables live as long as
    // one of them does, even after fam in the calling function is gone.
    auto s = std::make_shared<Subs>();
    s->aliq = fam.sub("Aliq", {&fam.cst, &fam.vBC, &fam.aliquota, &fam.valor});
    s->qtde = fam.sub("Qtde", {&fam.cst, &fam.qBCProd, &fam.vAliqProd, &fam.valor});
    s->nt = fam.sub("NT", {&fam.cst});
    // The order fixes the indexes used below: 1 vBC, 2 aliquota, 3 qBCProd, 4 vAliqProd, 5 valor.
    // The CST at 0 gets no condition.
    s->outr = fam.sub("Outr", {&fam.cst, &fam.vBC, &fam.aliquota, &fam.qBCProd, &fam.vAliqProd, &fam.valor});
    // In the other-operations group each key is written by the form it holds.
    s->outr.chaves[1].seGrava = s->outr.chaves[2].seGrava = fam.outrValor;
    s->outr.chaves[3].seGrava = s->outr.chaves[4].seGrava = fam.outrQuantidade;
    s->outr.chaves[5].seGrava = fam.outrMontante;
    Chave<TImposto> c;
    c.nome = QString::fromLatin1(nome);
    c.tipo = Tipo::Objeto;
    const QString n = c.nome;
    const auto codigoDe = fam.codigoDe;
    c.grava = [s, m, n, codigoDe](const TImposto& i, TRUVeJSONObject& j) {
        const T& o = i.*m;
        // The object is added whatever the amounts are, and the CST alone picks the sub-object, so
        // a tax at zero is written too.
        TRUVeJSONObject& tax = j.AddObject(n);
        // Each enumerator of Forma sets t; a new one needs its own case, or the null pointer would
        // be dereferenced after the switch.
        const Tabela<T>* t = nullptr;
        switch (formaDoCodigo(codigoDe(o.CST))) {
        case Forma::Aliq:
            t = &s->aliq;
            break;
        case Forma::Qtde:
            t = &s->qtde;
            break;
        case Forma::NT:
            t = &s->nt;
            break;
        case Forma::Outr:
            t = &s->outr;
            break;
        }
        gravarChaves(tax.AddObject(t->grupo), o, *t);
    };
    c.le = [s, m, n](TImposto& i, const TRUVeJSONObject& j, const QString& g) {
        const TRUVeJSONObject* tax = objetoDe(j, n, g);
        if (!tax)
            return;
        // The name of the sub-object is not kept, just its values. A PISOutr that carries CST 01
        // is therefore written back as PISAliq.
        for (const Tabela<T>* t : {&s->aliq, &s->qtde, &s->nt, &s->outr})
            if (const TRUVeJSONObject* sub = objetoDe(*tax, t->grupo, n))
                lerChaves(*sub, i.*m, *t);
    };
    // No single child table can stand for this key, so the description lists all four.
    c.descreverFilho = [s](std::vector<TabelaDescrita>& r) {
        for (const Tabela<T>* t : {&s->aliq, &s->qtde, &s->nt, &s->outr})
            descrever(*t, r);
    };
    return c;
}

Chave<TImposto> chavePIS() {
    using T = TPIS;
    namespace c = f::PIS;
    // In the other-operations group a qBCProd of 100 writes qBCProd, vAliqProd and vPIS beside the
    // CST; at 0 it writes vBC, pPIS and vPIS. The empty last function puts no condition on vPIS.
    Familia<T, TCSTPis> fam{
        "PIS",
        codigo(c::CST, &T::CST, &L::CSTPISToStr, &L::StrToCSTPIS),
        decimal(c::vBC, &T::vBC),
        decimal(c::pPIS, &T::pPIS),
        decimal(c::qBCProd, &T::qBCProd),
        decimal(c::vAliqProd, &T::vAliqProd),
        decimal(c::vPIS, &T::vPIS),
        &L::CSTPISToStr,
        // On quantity as the XML group is: qBCProd and vAliqProd in place of vBC and pPIS.
        [](const T& p) { return !(p.qBCProd.raw() > 0); },
        [](const T& p) { return p.qBCProd.raw() > 0; },
        {}};
    return chaveFamilia("PIS", &TImposto::PIS, fam);
}

Chave<TImposto> chaveCOFINS() {
    using T = TCOFINS;
    namespace c = f::COFINS;
    Familia<T, TCSTCofins> fam{"COFINS",
                               codigo(c::CST, &T::CST, &L::CSTCOFINSToStr, &L::StrToCSTCOFINS),
                               decimal(c::vBC, &T::vBC),
                               decimal(c::pCOFINS, &T::pCOFINS),
                               decimal(c::qBCProd, &T::qBCProd),
                               decimal(c::vAliqProd, &T::vAliqProd),
                               decimal(c::vCOFINS, &T::vCOFINS),
                               &L::CSTCOFINSToStr,
                               [](const T& o) { return o.vBC.raw() > 0; },
                               [](const T& o) { return o.vCOFINS.raw() > 0; },
                               [](const T& o) { return o.vCOFINS.raw() > 0; }};
    return chaveFamilia("COFINS", &TImposto::COFINS, fam);
}

template <class T>
Tabela<T> tabelaST(const char* grupo, Chave<T> vBC, Chave<T> aliq, Chave<T> q, Chave<T> va, Chave<T> valor,
                   Chave<T> ind, std::function<bool(const T&)> porValor,
                   std::function<bool(const T&)> comIndicador) {
    // Value and quantity keys exclude each other through porValor and its negation. The lambdas
    // copy porValor because the returned table outlives the parameter.
    return {grupo,
            {vBC.gravadaSe(porValor), aliq.gravadaSe(porValor),
             q.gravadaSe([porValor](const T& o) { return !porValor(o); }),
             va.gravadaSe([porValor](const T& o) { return !porValor(o); }), valor,
             ind.gravadaSe(comIndicador)}};
}

const Tabela<TPISST>& tabelaPISST() {
    using T = TPISST;
    namespace c = f::PISST;
    // A filled rate is enough for the value form: vBc 0 with pPis 1.65 selects vBC and pPIS. The
    // group itself is written by another test, a non-zero vBc or qBCProd, so a rate alone does not
    // bring it out.
    static const Tabela<T> t = tabelaST<T>(
        "PISST", decimal(c::vBC, &T::vBc), decimal(c::pPIS, &T::pPis), decimal(c::qBCProd, &T::qBCProd),
        decimal(c::vAliqProd, &T::vAliqProd), decimal(c::vPIS, &T::vPIS),
        codigo(c::indSomaPISST, &T::indSomaPISST, &IndSomaPISSTToStr, &StrToIndSomaPISST),
        [](const T& o) { return (o.vBc + o.pPis).raw() > 0; },
        [](const T& o) { return o.indSomaPISST != TIndSomaPISST::ispNenhum; });
    return t;
}

const Tabela<TCOFINSST>& tabelaCOFINSST() {
    using T = TCOFINSST;
    namespace c = f::COFINSST;
    static const Tabela<T> t = tabelaST<T>(
        "COFINSST", decimal(c::vBC, &T::vBC), decimal(c::pCOFINS, &T::pCOFINS),
        decimal(c::qBCProd, &T::qBCProd), decimal(c::vAliqProd, &T::vAliqProd),
        decimal(c::vCOFINS, &T::vCOFINS),
        codigo(c::indSomaCOFINSST, &T::indSomaCOFINSST, &IndSomaCOFINSSTToStr, &StrToIndSomaCOFINSST),
        [](const T& o) { return (o.vBC + o.pCOFINS).raw() > 0; },
        [](const T& o) { return o.indSomaCOFINSST != TIndSomaCOFINSST::iscNenhum; });
    return t;
}

const Tabela<TISSQN>& tabelaISSQN() {
    using T = TISSQN;
    namespace c = f::ISSQN;
    // Held back as a whole by chavesOutrosImpostos when vBC is zero, even with vISSRet or vDeducao
    // filled.
    static const Tabela<T> t{
        "ISSQN",
        {decimal(c::vBC, &T::vBC), decimal(c::vAliq, &T::vAliq), decimal(c::vISSQN, &T::vISSQN),
         inteiro(c::cMunFG, &T::cMunFG), texto(c::cListServ, &T::cListServ),
         codigo(c::cSitTrib, &T::cSitTrib, &ISSQNcSitTribToStr, &StrToISSQNcSitTrib),
         decimal(c::vDeducao, &T::vDeducao), decimal(c::vOutro, &T::vOutro),
         decimal(c::vDescIncond, &T::vDescIncond), decimal(c::vDescCond, &T::vDescCond),
         decimal(c::vISSRet, &T::vISSRet), codigo(c::indISS, &T::indISS, &indISSToStr, &StrToindISS),
         texto(c::cServico, &T::cServico), inteiro(c::cMun, &T::cMun), inteiro(c::cPais, &T::cPais),
         texto(c::nProcesso, &T::nProcesso),
         codigo(c::indIncentivo, &T::indIncentivo, &L::IndIncentivoToStr, &L::StrToIndIncentivo)}};
    return t;
}

} // namespace

std::vector<Chave<TImposto>> chavesOutrosImpostos() {
    using I = TImposto;
    // PIS and COFINS are written without a condition and IPI is given none here; the other four
    // need a non-zero amount. naoZero also accepts a negative one, unlike the > 0 tests inside the
    // groups.
    return {
        objeto<I, TIPI>("IPI", &I::IPI, &tabelaIPI),
        objeto<I, TII>("II", &I::II, &tabelaII, [](const I& i) { return naoZero(i.II.vBc); }),
        chavePIS(),
        objeto<I, TPISST>("PISST", &I::PISST, &tabelaPISST,
                          [](const I& i) { return naoZero(i.PISST.vBc) || naoZero(i.PISST.qBCProd); }),
        chaveCOFINS(),
        objeto<I, TCOFINSST>(
            "COFINSST", &I::COFINSST, &tabelaCOFINSST,
            [](const I& i) { return naoZero(i.COFINSST.vBC) || naoZero(i.COFINSST.qBCProd); }),
        objeto<I, TISSQN>("ISSQN", &I::ISSQN, &tabelaISSQN, [](const I& i) { return naoZero(i.ISSQN.vBC); })};
}

} // namespace talvex::nfe::json
