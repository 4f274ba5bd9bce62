// Transport "transp" (carrier, retained ICMS, vehicle, trailers, volumes with their seals), billing "cobr"
// (invoice and instalments) and payment "pag" (means of payment with their card, and the change) of the
// JSON form.

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/nfe/campos_pag.h"
#include "fiscal/nfe/campos_transp.h"
#include "fiscal/nfe/nfe_json_grupos.h"
#include "fiscal/nfe/nfe_model.h"

namespace talvex::nfe::json {

namespace {

namespace f = talvex::nfe::campos;
namespace L = RUVeDFeConversao;
using namespace RUVeNFeConversao;

// Like the other table functions here, this one builds its table on the first call, in a
// function-local static that C++ initialises thread-safely, and hands out a const reference that
// stays valid until the program ends. Outer tables name inner ones by function address, so none of
// them relies on the initialisation order of globals.
const Tabela<TTransporta>& tabelaTransporta() {
    using T = TTransporta;
    namespace c = f::transporta;
    // The names CNPJ and CPF share the one member CNPJCPF, so the model holds a single identifier
    // whichever of the two the form uses.
    static const Tabela<T> t{"transporta",
                             {documento(c::CNPJ, c::CPF, &T::CNPJCPF), texto(c::xNome, &T::xNome),
                              texto(c::IE, &T::IE), texto(c::xEnder, &T::xEnder), texto(c::xMun, &T::xMun),
                              texto(c::UF, &T::UF)}};
    return t;
}

const Tabela<TretTransp>& tabelaRetTransp() {
    using T = TretTransp;
    namespace c = f::retTransp;
    // tabelaTransp ties this group to vServ: with vBCRet at 100.00 and vServ at 0 its condition is
    // false, so the other amounts do not bring the group in by themselves.
    static const Tabela<T> t{"retTransp",
                             {decimal(c::vServ, &T::vServ), decimal(c::vBCRet, &T::vBCRet),
                              decimal(c::pICMSRet, &T::pICMSRet), decimal(c::vICMSRet, &T::vICMSRet),
                              texto(c::CFOP, &T::CFOP), inteiro(c::cMunFG, &T::cMunFG)}};
    return t;
}

const Tabela<TveicTransp>& tabelaVeicTransp() {
    using T = TveicTransp;
    static const Tabela<T> t{"veicTransp",
                             {texto(f::veicTransp::placa, &T::placa), texto(f::veicTransp::UF, &T::UF),
                              texto(f::veicTransp::RNTC, &T::RNTC)}};
    return t;
}

const Tabela<TReboqueCollectionItem>& tabelaReboque() {
    using T = TReboqueCollectionItem;
    // The same three fields as tabelaVeicTransp, but bound to another item type and other field
    // constants; a field added to one table does not reach the other.
    static const Tabela<T> t{"reboque",
                             {texto(f::reboque::placa, &T::placa), texto(f::reboque::UF, &T::UF),
                              texto(f::reboque::RNTC, &T::RNTC)}};
    return t;
}

const Tabela<TLacresCollectionItem>& tabelaLacres() {
    static const Tabela<TLacresCollectionItem> t{"lacres",
                                                 {texto(f::lacres::nLacre, &TLacresCollectionItem::nLacre)}};
    return t;
}

const Tabela<TVolCollectionItem>& tabelaVol() {
    using T = TVolCollectionItem;
    namespace c = f::vol;
    // The seals nest inside their volume: each item owns its Lacres list, and tabelaLacres
    // describes one entry of it.
    static const Tabela<T> t{"vol",
                             {inteiro(c::qVol, &T::qVol), texto(c::esp, &T::esp), texto(c::marca, &T::marca),
                              texto(c::nVol, &T::nVol), decimal(c::pesoL, &T::pesoL),
                              decimal(c::pesoB, &T::pesoB),
                              lista<T, TLacresCollection>("lacres", &T::Lacres, &tabelaLacres, true)}};
    return t;
}

const Tabela<TFat>& tabelaFat() {
    using T = TFat;
    static const Tabela<T> t{"fat",
                             {texto(f::fat::nFat, &T::nFat), decimal(f::fat::vOrig, &T::vOrig),
                              decimal(f::fat::vDesc, &T::vDesc), decimal(f::fat::vLiq, &T::vLiq)}};
    return t;
}

const Tabela<TDupCollectionItem>& tabelaDup() {
    using T = TDupCollectionItem;
    static const Tabela<T> t{
        "dup",
        {texto(f::dup::nDup, &T::nDup), data(f::dup::dVenc, &T::dVenc), decimal(f::dup::vDup, &T::vDup)}};
    return t;
}

// The card fields of a payment, in an object of their own.
const Tabela<TpagCollectionItem>& tabelaCard() {
    using T = TpagCollectionItem;
    namespace c = f::card;
    // An empty brand is none; another text the converter does not list reads as its first brand.
    Chave<T> tBand = codigo(c::tBand, &T::tBand, &BandeiraCartaoToStr, &StrToBandeiraCartao);
    // Only the reading step of the entry is replaced; writing stays with BandeiraCartaoToStr. It
    // must be set before the static table below is built, because the table takes its copy of the
    // entry then.
    tBand.le = [](T& p, const TRUVeJSONObject& j, const QString&) {
        const QString s = membro(j, QStringLiteral("tBand")).asString();
        bool ok = false;
        p.tBand = s.isEmpty() ? valorNaoInformado<TDFeBandeiraCartao>() : StrToBandeiraCartao(ok, s);
    };
    // tiNaoInformado is the value of tpIntegra by which tabelaDetPag decides that a payment has no
    // card.
    static const Tabela<T> t{"card",
                             {codigoOu(c::tpIntegra, &T::tpIntegra, &L::TpIntegraToStr, &L::StrToTpIntegra,
                                       TtpIntegra::tiNaoInformado),
                              texto(c::CNPJ, &T::CNPJ), tBand, texto(c::cAut, &T::cAut),
                              texto(c::CNPJReceb, &T::CNPJReceb), texto(c::idTermPag, &T::idTermPag)}};
    return t;
}

const Tabela<TpagCollectionItem>& tabelaDetPag() {
    using T = TpagCollectionItem;
    namespace c = f::pag;
    // The card fields sit in the payment item itself, so the accessor of "card" returns the same
    // object and tabelaCard works on it under a nested name. The group hangs on tpIntegra alone: a
    // payment with cAut filled but tpIntegra at tiNaoInformado counts as having no card. xPag and
    // dPag are written only when they hold something.
    static const Tabela<T> t{
        "detPag",
        {codigo(c::indPag, &T::indPag, &indPagToStr, &StrToindPag),
         codigo(c::tPag, &T::tPag, &FormaPagamentoToStr, &StrToFormaPagamento),
         texto(c::xPag, &T::xPag).gravadaSe([](const T& p) { return preenchido(p.xPag); }),
         decimal(c::vPag, &T::vPag),
         dataHora(c::dPag, &T::dPag).gravadaSe([](const T& p) { return p.dPag.isValid(); }),
         texto(c::CNPJPag, &T::CNPJPag), texto(c::UFPag, &T::UFPag),
         objetoPor<T, T>(
             "card", [](T& p) -> T& { return p; }, &tabelaCard,
             [](const T& p) { return p.tpIntegra != TtpIntegra::tiNaoInformado; })}};
    return t;
}

} // namespace

const Tabela<TTransp>& tabelaTransp() {
    using T = TTransp;
    // The condition of each optional object looks at its key fields, not at the whole group. A
    // carrier needs CNPJCPF or xNome, so an address alone does not count; a vehicle needs its
    // plate; the retained ICMS needs a vServ other than zero, tested on the raw value, so a
    // negative one counts too.
    static const Tabela<T> t{
        "transp",
        {codigo(f::transp::modFrete, &T::modFrete, &ModalidadeFreteToStr, &StrToModalidadeFrete),
         objeto<T, TTransporta>(
             "transporta", &T::Transporta, &tabelaTransporta,
             [](const T& x) { return preenchido(x.Transporta.CNPJCPF) || preenchido(x.Transporta.xNome); }),
         objeto<T, TretTransp>("retTransp", &T::retTransp, &tabelaRetTransp,
                               [](const T& x) { return x.retTransp.vServ.raw() != 0; }),
         objeto<T, TveicTransp>("veicTransp", &T::veicTransp, &tabelaVeicTransp,
                                [](const T& x) { return preenchido(x.veicTransp.placa); }),
         lista<T, TReboqueCollection>("reboque", &T::Reboque, &tabelaReboque, true),
         texto(f::transp::vagao, &T::vagao), texto(f::transp::balsa, &T::balsa),
         lista<T, TVolCollection>("vol", &T::Vol, &tabelaVol, true)}};
    return t;
}

const Tabela<TCobr>& tabelaCobr() {
    using T = TCobr;
    // Here the invoice hangs on its number alone, while GerarFat in the XML writer also accepts an
    // amount above zero: an empty nFat with vOrig at 150.00 meets that test but not this one.
    static const Tabela<T> t{
        "cobr",
        {objeto<T, TFat>("fat", &T::Fat, &tabelaFat, [](const T& c) { return preenchido(c.Fat.nFat); }),
         lista<T, TDupCollection>("dup", &T::Dup, &tabelaDup, true)}};
    return t;
}

// The payment list holds the change too: reading "pag" empties it, takes the change, then the means.
const Tabela<TpagCollection>& tabelaPag() {
    using T = TpagCollection;
    // TpagCollection is both the holder of vTroco and the list of payments, so the accessor of
    // "detPag" returns the object it was given.
    static const Tabela<T> t{"pag",
                             {decimal(f::pag::vTroco, &T::vTroco),
                              listaDe<T, T>(
                                  "detPag", [](T& p) -> T& { return p; }, &tabelaDetPag, true)}};
    return t;
}

} // namespace talvex::nfe::json
