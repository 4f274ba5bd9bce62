// The identification "ide" of the JSON form with its references "NFref", the government purchase
// "gCompraGov" and the advance payments "gPagAntecipado".

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/nfe/campos_ide.h"
#include "fiscal/nfe/nfe_json_grupos.h"
#include "fiscal/nfe/nfe_model.h"

namespace talvex::nfe::json {

namespace {

namespace f = talvex::nfe::campos;
namespace L = RUVeDFeConversao;
using namespace RUVeNFeConversao;

// A code not yet drawn is held as -2 (the access key takes it as 0, where 0 would draw one): it is read
// from 0 or an absent key and written as 0.
Chave<TIde> chaveCNF() {
    // The plain integer key does the work and only its two functions are wrapped. A held -2 goes
    // out as 0 and comes back as -2, while 12345678 passes both ways unchanged.
    Chave<TIde> c = inteiro(f::ide::cNF, &TIde::cNF);
    c.grava = [](const TIde& i, TRUVeJSONObject& j) {
        j.AddPair(QStringLiteral("cNF"), TRUVeJSONValue::integer(i.cNF == -2 ? 0 : i.cNF));
    };
    // The capture takes the integer reader before the assignment replaces c.le, so f does not call
    // this lambda again. It must run first, because the test below looks at the number it has just
    // stored.
    c.le = [f = c.le](TIde& i, const TRUVeJSONObject& j, const QString& g) {
        f(i, j, g);
        if (i.cNF == 0)
            i.cNF = -2;
    };
    return c;
}

const Tabela<TRefNF>& tabelaRefNF() {
    using T = TRefNF;
    static const Tabela<T> t{"refNF",
                             {texto(f::refNF::AAMM, &T::AAMM), texto(f::refNF::CNPJ, &T::CNPJ),
                              inteiro(f::refNF::cUF, &T::cUF), inteiro("modelo", &T::modelo),
                              inteiro(f::refNF::nNF, &T::nNF), inteiro(f::refNF::serie, &T::serie)}};
    return t;
}

// Here modelo is text, while tabelaRefNF holds it as an integer, so "04" keeps its zero and the
// two tables cannot share the key.
const Tabela<TRefNFP>& tabelaRefNFP() {
    using T = TRefNFP;
    static const Tabela<T> t{"refNFP",
                             {inteiro(f::refNFP::nNF, &T::nNF), texto("modelo", &T::modelo),
                              inteiro(f::refNFP::cUF, &T::cUF), texto(f::refNFP::AAMM, &T::AAMM),
                              texto("CNPJCPF", &T::CNPJCPF), texto(f::refNFP::IE, &T::IE),
                              inteiro(f::refNFP::serie, &T::serie)}};
    return t;
}

const Tabela<TRefECF>& tabelaRefECF() {
    using T = TRefECF;
    // codigo supplies a key for the field mod, then its name, writer and reader are all replaced.
    // The name "modelo" stands in each of the three places and must be changed in all of them
    // together.
    Chave<T> modelo = codigo(f::refECF::mod, &T::modelo, &ECFModRefToStr, &StrToECFModRef);
    modelo.nome = QStringLiteral("modelo"); // the form's name for the element mod
    modelo.elemento = nullptr;
    modelo.grava = [](const T& r, TRUVeJSONObject& j) {
        j.AddPair(QStringLiteral("modelo"), textoJson(ECFModRefToStr(r.modelo)));
    };
    modelo.le = [](T& r, const TRUVeJSONObject& j, const QString&) {
        bool ok = false;
        r.modelo = StrToECFModRef(ok, membro(j, QStringLiteral("modelo")).asString());
    };
    static const Tabela<T> t{"refECF",
                             {modelo, texto(f::refECF::nCOO, &T::nCOO), texto(f::refECF::nECF, &T::nECF)}};
    return t;
}

// One reference: the first kind that holds data, as the member of a one-member object.
enum class Ref { Nenhuma, NFe, NFeSig, CTe, NF, NFP, ECF };

// The order of the tests is the precedence, so an entry with several kinds filled still yields
// one. With refNFe filled and RefNF holding nNF 10 and cUF 35 the answer is NFe, and the RefNF
// data is not written. Texts made of spaces count as empty.
Ref tipoRef(const TNFrefCollectionItem& r) {
    if (!r.refNFe.trimmed().isEmpty())
        return Ref::NFe;
    if (!r.refNFeSig.trimmed().isEmpty())
        return Ref::NFeSig;
    if (!r.refCTe.trimmed().isEmpty())
        return Ref::CTe;
    // Number and state code are both needed: nNF 10 with cUF 0 falls through to the next tests.
    if (r.RefNF.nNF > 0 && r.RefNF.cUF > 0)
        return Ref::NF;
    if (r.RefNFP.nNF > 0 && r.RefNFP.cUF > 0)
        return Ref::NFP;
    // nECF alone decides here; an entry with just nCOO or modelo filled ends as Nenhuma and is
    // skipped by chaveNFref.
    if (!r.RefECF.nECF.trimmed().isEmpty())
        return Ref::ECF;
    return Ref::Nenhuma;
}

const Tabela<TNFrefCollectionItem>& tabelaNFref() {
    using T = TNFrefCollectionItem;
    // Makes the write condition for one kind. As tipoRef gives a single answer, at most one of the
    // six keys below passes. k is captured by value because the condition outlives this call.
    const auto se = [](Ref k) { return [k](const T& r) { return tipoRef(r) == k; }; };
    // A key's text ends the element when it is not blank; the objects are read only then.
    const auto texto_ = [](const Campo& e, QString T::*m) {
        Chave<T> c = texto(e, m);
        // The guard covers all three texts: with refNFe and refCTe both filled, the one read first
        // stays and the other is skipped. A blank text does not stop the search.
        c.le = [m, n = c.nome](T& r, const TRUVeJSONObject& j, const QString&) {
            if (!r.refNFe.trimmed().isEmpty() || !r.refNFeSig.trimmed().isEmpty() ||
                !r.refCTe.trimmed().isEmpty())
                return;
            r.*m = membro(j, n).asString();
        };
        return c;
    };
    const auto objeto_ = [](Chave<T> c, QStringList antes) {
        // antes names the objects that come before this one. Their presence counts, not their
        // numbers: a refNF with nNF 0 beside a refNFP keeps the refNFP from being read. Writing
        // differs, as tipoRef judges by content.
        c.le = [f = c.le, antes](T& r, const TRUVeJSONObject& j, const QString& g) {
            if (!r.refNFe.trimmed().isEmpty() || !r.refNFeSig.trimmed().isEmpty() ||
                !r.refCTe.trimmed().isEmpty())
                return;
            for (const QString& a : antes)
                if (objetoDe(j, a, g))
                    return;
            f(r, j, g);
        };
        return c;
    };
    // The sequence matches tipoRef. The guards look at members already filled, so a text has to be
    // read ahead of the objects it shuts out. A new kind needs its place here, in Ref, in tipoRef
    // and in the antes lists of the objects after it.
    static const Tabela<T> t{
        "NFref",
        {texto_(f::ide::refNFe, &T::refNFe).gravadaSe(se(Ref::NFe)),
         texto_(f::ide::refNFeSig, &T::refNFeSig).gravadaSe(se(Ref::NFeSig)),
         texto_(f::ide::refCTe, &T::refCTe).gravadaSe(se(Ref::CTe)),
         objeto_(objeto<T, TRefNF>("refNF", &T::RefNF, &tabelaRefNF, se(Ref::NF)), {}),
         objeto_(objeto<T, TRefNFP>("refNFP", &T::RefNFP, &tabelaRefNFP, se(Ref::NFP)), {"refNF"}),
         objeto_(objeto<T, TRefECF>("refECF", &T::RefECF, &tabelaRefECF, se(Ref::ECF)),
                 {"refNF", "refNFP"})}};
    return t;
}

// The references: the list emptied on every read; an entry without data gives no element, so a list of
// such entries is written as [].
Chave<TIde> chaveNFref() {
    Chave<TIde> c = lista<TIde, TNFrefCollection>("NFref", &TIde::NFref, &tabelaNFref, true);
    // Replaces the list writer so that entries of kind Nenhuma can be skipped. The array is added
    // before the loop, so the key appears for an empty list as well, where chavePagAntecipado
    // leaves its key out.
    c.grava = [](const TIde& i, TRUVeJSONObject& j) {
        TRUVeJSONArray& a = j.AddArray(QStringLiteral("NFref"));
        // The kind is tested before AddObject, otherwise a skipped entry would leave an empty
        // object behind. Three entries with the second blank give two objects.
        for (int k = 0; k < i.NFref.Count(); ++k)
            if (tipoRef(*i.NFref[k]) != Ref::Nenhuma)
                gravarChaves(a.AddObject(), *i.NFref[k], tabelaNFref());
    };
    return c;
}

const Tabela<TgCompraGov>& tabelaCompraGov() {
    using T = TgCompraGov;
    // tabelaIde writes this group when tpEnteGov differs from tcgNenhum, so a pRedutor filled
    // without it does not reach the JSON.
    static const Tabela<T> t{
        "gCompraGov",
        {codigo(f::gCompraGov::tpEnteGov, &T::tpEnteGov, &tpEnteGovToStr, &StrTotpEnteGov),
         decimal(f::gCompraGov::pRedutor, &T::pRedutor),
         codigo(f::gCompraGov::tpOperGov, &T::tpOperGov, &tpOperGovToStr, &StrTotpOperGov)}};
    return t;
}

// The advance payments: an array of access keys, appended to what the list holds.
Chave<TIde> chavePagAntecipado() {
    return propria<TIde>(
        nullptr, "gPagAntecipado", Tipo::Lista,
        [](const TIde& i, TRUVeJSONObject& j) {
            if (i.gPagAntecipado.Count() == 0)
                return;
            TRUVeJSONArray& a = j.AddArray(QStringLiteral("gPagAntecipado"));
            for (int k = 0; k < i.gPagAntecipado.Count(); ++k)
                a.Add(textoJson(i.gPagAntecipado[k]->refNFe));
        },
        [](TIde& i, const TRUVeJSONObject& j, const QString& g) {
            // The pointer can be null, so the loop condition tests it before Count(); the list
            // then stays as it was.
            const TRUVeJSONArray* a = arrayDe(j, QStringLiteral("gPagAntecipado"), g);
            for (int k = 0; a && k < a->Count(); ++k) {
                // The text is fetched before New() enlarges the list, so an exception leaving the
                // handler adds no blank entry for the element that caused it. Entries appended
                // earlier in the loop remain.
                QString s;
                try {
                    s = a->AsString(k);
                } catch (const EJSONTypeError& e) {
                    recusar(e, true, QStringLiteral("gPagAntecipado"), g);
                }
                i.gPagAntecipado.New()->refNFe = s;
            }
        });
}

} // namespace

// The tax tables depend on this group: cstSemGrupo looks at Ide.tpNF of the current document, so
// the direction has to be in place before an item's IPI is read.
const Tabela<TIde>& tabelaIde() {
    using T = TIde;
    namespace c = f::ide;
    static const Tabela<T> t{
        "ide",
        {
            inteiro(c::cUF, &T::cUF),
            chaveCNF(),
            texto(c::natOp, &T::natOp),
            codigo(c::indPag, &T::indPag, &indPagToStr, &StrToindPag),
            inteiro(c::mod, &T::modelo),
            inteiro(c::serie, &T::serie),
            inteiro(c::nNF, &T::nNF),
            dataHora(c::dhEmi, &T::dEmi),
            dataHora(c::dhSaiEnt, &T::dSaiEnt),
            codigo(c::tpNF, &T::tpNF, &L::TpNFToStr, &L::StrToTpNF),
            codigo(c::idDest, &T::idDest, &DestinoOperacaoToStr, &StrToDestinoOperacao),
            inteiro(c::cMunFG, &T::cMunFG),
            inteiro(c::cMunFGIBS, &T::cMunFGIBS),
            codigo(c::tpImp, &T::tpImp, &L::TpImpToStr, &L::StrToTpImp),
            codigo(c::tpEmis, &T::tpEmis, &L::TpEmisToStr, &L::StrToTpEmis),
            inteiro(c::cDV, &T::cDV),
            // Without one the document keeps its environment, so a text never turns it into production.
            codigo(c::tpAmb, &T::tpAmb, &L::TpAmbToStr, &L::StrToTpAmb).mantidaSeVazia(),
            codigo(c::finNFe, &T::finNFe, &FinalidadeNFeToStr, &StrToFinalidadeNFe),
            codigo(c::tpNFDebito, &T::tpNFDebito, &tpNFDebitoToStr, &StrTotpNFDebito),
            codigo(c::tpNFCredito, &T::tpNFCredito, &tpNFCreditoToStr, &StrTotpNFCredito),
            codigo(c::indFinal, &T::indFinal, &ConsumidorFinalToStr, &StrToConsumidorFinal),
            codigo(c::indPres, &T::indPres, &PresencaCompradorToStr, &StrToPresencaComprador),
            codigo(c::indIntermed, &T::indIntermed, &IndIntermedToStr, &StrToIndIntermed),
            codigo(c::procEmi, &T::procEmi, &L::ProcEmiToStr, &L::StrToProcEmi),
            texto(c::verProc, &T::verProc),
            dataHora(c::dhCont, &T::dhCont),
            texto(c::xJust, &T::xJust),
            chaveNFref(),
            objeto<T, TgCompraGov>(
                "gCompraGov", &T::gCompraGov, &tabelaCompraGov,
                [](const T& i) { return i.gCompraGov.tpEnteGov != TtpEnteGov::tcgNenhum; }),
            chavePagAntecipado(),
        }};
    return t;
}

} // namespace talvex::nfe::json
