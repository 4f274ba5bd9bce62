// The items of the INI form: Produto001.. (or det001..) with the presumed credits gCred0011.., the NVE
// codes, batches (rastro), import declarations (DI) with their additions (LADI), export details, returned
// goods, the item's observations and its referenced document. Every section of an item carries the item's
// number; the special product groups and the taxes are called in their places (nfe_ini_produtos.cpp,
// nfe_ini_icms.cpp).

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/nfe/campos_det.h"
#include "fiscal/nfe/campos_imposto.h"
#include "fiscal/nfe/campos_imposto_outros.h"
#include "fiscal/nfe/campos_infadic.h"
#include "fiscal/nfe/campos_reforma.h"
#include "fiscal/nfe/nfe_ini_det_chaves.h"
#include "fiscal/nfe/nfe_ini_grupos.h"
#include "fiscal/nfe/nfe_model.h"

namespace talvex::nfe::ini {

namespace {

namespace f = talvex::nfe::campos;
namespace L = RUVeDFeConversao;
using namespace RUVeNFeConversao;

// The item's own values, written in the product section after the product's keys.
Chaves<TDetCollectionItem> fazerCamposItem() {
    using T = TDetCollectionItem;
    // These keys share a section with those of the product but belong to the item object, hence a
    // table of their own. vTotTrib lies one level deeper, in Imposto, where a pointer to a member
    // of the item cannot reach, so it is given as a pair of functions.
    return Chaves<T>{
        texto(f::det::infAdProd, &T::infAdProd),
        decimal(f::impostoDevol::pDevol, &T::pDevol),
        decimal(f::IPIDevol::vIPIDevol, &T::vIPIDevol),
        chave<T>(
            &f::imposto::vTotTrib, nullptr, Tipo::Decimal, "0",
            [](const T& d) { return moedaParaTexto(d.Imposto.vTotTrib); },
            [](T& d, const QString& s, const Local& l) { d.Imposto.vTotTrib = moedaOuRecusar(s, l); }),
        decimal(f::det::vItem, &T::vItem),
    };
}

// An import on the importer's own account has no third party, so the keys CNPJ and UFTerceiro are
// then left out when writing.
bool contaPropria(const TDICollectionItem& d) {
    return d.tpIntermedio == TDFeTipoIntermedio::tiContaPropria;
}

Chaves<TDICollectionItem> fazerCamposDI() {
    using T = TDICollectionItem;
    namespace c = f::DI;
    // nDI has to stay the first key: lerListasDoProduto takes the front of this table to test
    // whether a declaration is there.
    return Chaves<T>{
        // "NumeroDI" wins over the key when both are there.
        texto(c::nDI, &T::nDi).grafada("nDi").antigas({"NumeroDI"}).antigaVence(),
        data(c::dDI, &T::dDi).grafada("dDi").antigas({"DataRegistroDI"}),
        texto(c::xLocDesemb, &T::xLocDesemb).antigas({"LocalDesembaraco"}),
        texto(c::UFDesemb, &T::UFDesemb).antigas({"UFDesembaraco"}),
        data(c::dDesemb, &T::dDesemb).antigas({"DataDesembaraco"}),
        texto(c::cExportador, &T::cExportador).antigas({"CodigoExportador"}),
        codigo(c::tpViaTransp, &T::tpViaTransp, &TipoViaTranspToStr, &StrToTipoViaTransp),
        decimal(c::vAFRMM, &T::vAFRMM).gravadaSe([](const T& d) {
            return d.tpViaTransp == TDFeTipoViaTransp::tvMaritima;
        }),
        codigo(c::tpIntermedio, &T::tpIntermedio, &TipoIntermedioToStr, &StrToTipoIntermedio),
        texto(c::CNPJ, &T::CNPJ).gravadaSe([](const T& d) { return !contaPropria(d); }),
        texto(c::UFTerceiro, &T::UFTerceiro).gravadaSe([](const T& d) { return !contaPropria(d); }),
    };
}

// Section names of an item's lists: the item's number, then the entry's (and the addition's).
QString daLista(const char* prefixo, int n, int k, int largura = 3) {
    // Puts the entry's number behind the item's. The fifth declaration of item 2 is DI002005, and
    // with largura 1 the first credit of item 1 is gCred0011. Additions append a third number, as
    // in LADI002005001.
    return numerada(doItem(prefixo, n), k, largura);
}

// Names the list for the message about its limit, for example "DI do item 2", so that the user
// knows which item to shorten.
QString doItemLista(const char* lista, int n) {
    return QStringLiteral("%1 do item %2").arg(QString::fromLatin1(lista)).arg(n);
}

// Reads one section with two tables, the product's and then the item's. Taxable unit, quantity and
// price fall back to the commercial ones: with uCom KG and qCom 10 and no uTrib or qTrib, the item
// gets KG and 10 for both.
void lerProduto(Leitura& l, const QString& sec, TDetCollectionItem& d) {
    TProd& p = d.Prod;
    const Chaves<TProd>& t = camposProd();
    // camposProd() has to keep a key named vUnCom, because the price fallback below dereferences
    // this iterator.
    const auto vUnCom = std::find_if(t.begin(), t.end(), [](const auto& c) { return c.nome == "vUnCom"; });
    // The fallbacks use p while this same call is filling it, so uCom and qCom must stand before
    // uTrib and qTrib in the table.
    lerChaves(l.ini, sec, p, t, [&](const QString& chave) {
        if (chave == QLatin1String("uTrib"))
            return p.uCom;
        if (chave == QLatin1String("qTrib"))
            return moedaParaTexto(p.qCom);
        // The price again from its own text, so that it keeps every digit.
        return textoLido(l.ini, sec, *vUnCom, vUnCom->padrao).value_or(QString());
    });
    lerChaves(l.ini, sec, d, camposItem());
}

void lerListasDoProduto(Leitura& l, TProd& p, int n) {
    const IniTexto& ini = l.ini;
    // For each list lerNumeradas gets the section name for a number, the test that the section
    // holds an entry, and the reading into a new list item. The credits are numbered with one
    // digit, the other lists with three. The test looks at the key that identifies an entry, so a
    // batch section with an empty nLote does not count.
    lerNumeradas(
        1, [&](int k) { return daLista("gCred", n, k, 1); },
        [&](const QString& s) {
            return !ini.valor(s, QStringLiteral("cCredPresumido")).value_or("").isEmpty();
        },
        [&](const QString& s, int) { lerChaves(ini, s, *p.CredPresumido.New(), camposCred()); });
    lerNumeradas(
        3, [&](int k) { return daLista("NVE", n, k); },
        [&](const QString& s) { return !ini.valor(s, QStringLiteral("NVE")).value_or("").isEmpty(); },
        [&](const QString& s, int) { lerChaves(ini, s, *p.NVE.New(), camposNVE()); });
    lerNumeradas(
        3, [&](int k) { return daLista("rastro", n, k); },
        [&](const QString& s) { return !ini.valor(s, QStringLiteral("nLote")).value_or("").isEmpty(); },
        [&](const QString& s, int) { lerChaves(ini, s, *p.rastro.New(), camposRastro()); });
    // Read through the key description rather than by name, so the test accepts the same spellings
    // of the number as the reading itself.
    const Chave<TDICollectionItem>& nDi = camposDI().front();
    lerNumeradas(
        3, [&](int k) { return daLista("DI", n, k); },
        [&](const QString& s) { return !textoLido(ini, s, nDi, QString()).value_or("").isEmpty(); },
        [&](const QString& s, int k) {
            // The reference is used further down to add the additions. It stays good because
            // nothing is added to p.DI until this function returns.
            TDICollectionItem& di = *p.DI.New();
            lerChaves(ini, s, di, camposDI());
            lerNumeradas(
                3,
                [&](int m) {
                    // Chosen for each addition separately: LADI001001001 is taken if it exists,
                    // otherwise adi001001001, so one declaration may mix both names.
                    const QString ladi = numerada(daLista("LADI", n, k), m, 3);
                    return ini.existe(ladi) ? ladi : numerada(daLista("adi", n, k), m, 3);
                },
                [&](const QString& s2) {
                    return comValor(ini, s2, {"nAdicao", "NumeroAdicao"}).has_value();
                },
                [&](const QString& s2, int m) {
                    // The fallback is the addition's own position, so the third addition without a
                    // sequence number gets 3.
                    lerChaves(ini, s2, *di.adi.New(), camposAdi(),
                              [m](const QString&) { return QString::number(m); });
                });
        });
    lerNumeradas(
        3, [&](int k) { return daLista("detExport", n, k); },
        [&](const QString& s) {
            // An export detail may be known by its registration, its access key or its drawback
            // number; one of the three is enough.
            return comValor(ini, s, {"nRE"}) || comValor(ini, s, {"chNFe"}) || comValor(ini, s, {"nDraw"});
        },
        [&](const QString& s, int) { lerChaves(ini, s, *p.detExport.New(), camposDetExport()); });
}

void lerItem(Leitura& l, const QString& sec, int n) {
    const IniTexto& ini = l.ini;
    TDetCollectionItem& d = *l.nfe.Det.New();
    // Taken from the section number, not from the position in Det. The two differ when the
    // document already held items, because reading appends.
    d.Prod.nItem = n;
    lerProduto(l, sec, d);
    lerListasDoProduto(l, d.Prod, n);
    const QString devol = doItem("impostoDevol", n);
    // Read onto the item itself, after the product section, which can carry pDevol too. Without a
    // value for pDevol here, what the product section gave stands.
    if (temValor(ini, devol, "pDevol"))
        lerChaves(ini, devol, d, camposDevol());
    lerProdutosEspeciais(l, d.Prod, n);
    lerImpostosItem(l, d.Imposto, n);
    lerChaves(ini, doItem("obsContItem", n), d.obsCont, camposObsItem());
    lerChaves(ini, doItem("obsFiscoItem", n), d.obsFisco, camposObsItem());
    // Guarded by the section's existence, so without it the referenced document is left as New
    // created it.
    const QString ref = doItem("DFeReferenciado", n);
    if (ini.existe(ref))
        lerChaves(ini, ref, d.DFeReferenciado, camposDFeReferenciado());
}

// Writes under the same conditions the reader tests: an entry without its identifying value, such
// as a batch with no nLote, would not be recognised on the way back and is left out.
void gravarListasDoProduto(Escrita& e, const TProd& p, int n) {
    gravarNumeradas(
        p.NVE, doItemLista("NVE", n), 3, [](const auto& x) { return !x.NVE.isEmpty(); },
        [&](int k) { return daLista("NVE", n, k); },
        [&](const QString& s, const auto& x, int) { e.gravar(s, x, camposNVE()); });
    gravarNumeradas(
        p.rastro, doItemLista("rastro", n), 3, [](const auto& x) { return !x.nLote.isEmpty(); },
        [&](int k) { return daLista("Rastro", n, k); },
        [&](const QString& s, const auto& x, int) { e.gravar(s, x, camposRastro()); });
    gravarNumeradas(
        p.DI, doItemLista("DI", n), 3, [](const auto& x) { return !x.nDi.isEmpty(); },
        [&](int k) { return daLista("DI", n, k); },
        [&](const QString& s, const TDICollectionItem& di, int k) {
            e.gravar(s, di, camposDI());
            // Additions have no such condition and go out for every declaration written. They use
            // the name LADI; adi is accepted just when reading.
            gravarNumeradas(
                di.adi, QStringLiteral("adi da DI %1 do item %2").arg(k).arg(n), 3,
                [](const auto&) { return true; },
                [&](int m) { return numerada(daLista("LADI", n, k), m, 3); },
                [&](const QString& s2, const auto& a, int) { e.gravar(s2, a, camposAdi()); });
        });
    gravarNumeradas(
        p.detExport, doItemLista("detExport", n), 3,
        [](const TdetExportCollectionItem& x) {
            return !x.nRE.isEmpty() || !x.chNFe.isEmpty() || !x.nDraw.isEmpty();
        },
        [&](int k) { return daLista("detExport", n, k); },
        [&](const QString& s, const auto& x, int) { e.gravar(s, x, camposDetExport()); });
}

// Writes one item under its position n, with the product and item tables in the same Produto
// section; the det spelling is left to the reader.
void gravarItem(Escrita& e, const TDetCollectionItem& d, int n) {
    const QString prod = doItem("Produto", n);
    e.gravar(prod, d.Prod, camposProd());
    e.gravar(prod, d, camposItem());
    gravarListasDoProduto(e, d.Prod, n);
    // A returned percentage of zero means no return, so no impostoDevol section is written and
    // vIPIDevol goes out with the product section alone.
    if (positivo(d.pDevol))
        e.gravar(doItem("impostoDevol", n), d, camposDevol());
    gravarProdutosEspeciais(e, d.Prod, n);
    // The presumed credits after the special product groups.
    gravarNumeradas(
        d.Prod.CredPresumido, doItemLista("gCred", n), 1,
        [](const auto& x) { return !x.cCredPresumido.isEmpty(); },
        [&](int k) { return daLista("gCred", n, k, 1); },
        [&](const QString& s, const auto& x, int) { e.gravar(s, x, camposCred()); });
    gravarImpostosItem(e, d.Imposto, n);
    // The text decides: an observation that has just a field name is not written.
    if (!d.obsCont.xTexto.isEmpty())
        e.gravar(doItem("obsContItem", n), d.obsCont, camposObsItem());
    if (!d.obsFisco.xTexto.isEmpty())
        e.gravar(doItem("obsFiscoItem", n), d.obsFisco, camposObsItem());
    e.gravar(doItem("DFeReferenciado", n), d.DFeReferenciado, camposDFeReferenciado());
}

} // namespace

// Pads the item's number, so item 12 gives Produto012; the names of all sections belonging to an
// item start from here.
QString doItem(const char* prefixo, int n) {
    return numeradaDe(prefixo, n);
}

// Counts up from 1 and stops at the first number without an item. With Produto001 and Produto003
// present and nothing for 2, just the first is read.
void lerDet(Leitura& l) {
    for (int n = 1; n <= maximoNumerado(3); ++n) {
        // Both spellings are tried anew for each number, so a text may go from Produto001 to
        // det002.
        QString sec = doItem("Produto", n);
        if (!l.ini.existe(sec))
            sec = doItem("det", n);
        // The end test looks at Codigo before cProd; the property takes cProd first.
        const QString fim =
            l.ini.valor(sec, QStringLiteral("Codigo"))
                .value_or(l.ini.valor(sec, QStringLiteral("cProd")).value_or(QStringLiteral("FIM")));
        if (fim == QLatin1String("FIM"))
            return;
        lerItem(l, sec, n);
    }
}

void gravarDet(Escrita& e) {
    const TDetCollection& det = e.nfe.Det;
    // Checked before the first item is written, so an oversized list fails at once instead of
    // after hundreds of sections.
    conferirLimite(det.Count(), "Det (itens)", 3);
    // Sections are numbered by position, starting at 1 without gaps, whatever Prod.nItem says; the
    // reader needs the unbroken sequence.
    for (int i = 0; i < det.Count(); ++i)
        gravarItem(e, *det[i], i + 1);
}

std::vector<TabelaDescrita> tabelasDet() {
    return listaDet.descritas();
}

} // namespace talvex::nfe::ini
