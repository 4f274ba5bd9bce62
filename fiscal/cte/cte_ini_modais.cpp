// The modal sections of the CT-e INI form: road (with its collection orders, toll vouchers, vehicles and
// owners, seals and drivers), air (with handling codes and dangerous goods), water, rail and pipeline.

#include "fiscal/cte/cte_ini_grupos.h"
#include "fiscal/cte/cte_ini_modais_chaves.h"
#include "fiscal/dfe/conversao_legada.h"

namespace talvex::cte::ini {

using namespace RUVeDFeConversao;

namespace {

// Reads and writes the modal groups through lerModais and gravarModal, which choose differently:
// reading tries each modal it is given and lets a key in the text decide, while writing follows
// ide->modal and puts out one at most. Layout 2.00 differs from the later ones in rail and in the
// place of dangerous goods. Readers take the layout from the INI reader's VersaoDF and writers
// from the document's own versao, so the two must agree for a text to read back whole. Readers
// append to the lists they are given without clearing them.
bool versao300(const TCTe& c) {
    bool ok = false;
    // ok is not consulted: whatever does not convert to ve200 takes the newer form, later layouts
    // included.
    return RUVeCTeConversao::DblToVersaoCTe(ok, c.infCTe->versao) != RUVeCTeConversao::TVersaoCTe::ve200;
}

void lerRodo(Leitura& l, TRodo& r) {
    const QString s = QStringLiteral("Rodo");
    // RNTRC opens the whole road modal. Without it none of the lists below is read, even if their
    // sections exist.
    if (l.ini.valor(s, chaveDe(f::rodo::RNTRC)).value_or(QString()).isEmpty())
        return;
    ler(l, s, r, chavesRodo());
    lerLista(
        l.ini, [](int k) { return secao("occ", {k}); }, {"nOcc"},
        [&](const QString& n, int, const QString&) { ler(l, n, *r.occ->New(), chavesOcc()); });
    lerLista(
        l.ini, [](int k) { return secao("valePed", {k}); }, {"CNPJForn"},
        [&](const QString& n, int, const QString&) { ler(l, n, *r.valePed->New(), chavesValePed()); });
    // RENAVAM ends this list, where the OS vehicle goes by its plate: a veic section without it
    // stops the reading, and the vehicles after it are left out.
    lerLista(
        l.ini, [](int k) { return secao("veic", {k}); }, {"RENAVAM"},
        [&](const QString& n, int k, const QString&) {
            TVeicCollectionItem& v = *r.veic->New();
            // The vehicle must be read before its owner, because the callback below takes v.UF
            // from it.
            ler(l, n, v, chavesVeic());
            // The owner's section is the one with the vehicle's number, prop002 for veic002. If it
            // is absent, the owner's keys are looked for in the vehicle's section.
            const QString p = l.ini.existe(secao("prop", {k})) ? secao("prop", {k}) : n;
            lerChaves(l.ini, p, *v.Prop, chavesProp(), [&](const QString& chave) {
                return chave == QLatin1String("PropUF")
                           ? v.UF
                           : l.ini.valor(p, QStringLiteral("tpProp")).value_or(QString());
            });
        });
    // A seal is only its number, so the stop value is stored directly and no key table is needed.
    lerLista(
        l.ini, [](int k) { return secao("lacre", {k}); }, {"nLacre"},
        [&](const QString&, int, const QString& v) { r.lacRodo->New()->nLacre = v; });
    lerLista(
        l.ini, [](int k) { return secao("moto", {k}); }, {"xNome"},
        [&](const QString& n, int, const QString&) { ler(l, n, *r.moto->New(), chavesMoto()); });
}

void gravarRodo(Escrita& e, const TRodo& r) {
    if (!r.RNTRC.isEmpty())
        e.gravar(QStringLiteral("Rodo"), r, chavesRodo());
    gravarLista(
        *r.occ, [](int k) { return secao("occ", {k}); },
        [&](const QString& s, const TOccCollectionItem& o, int) { e.gravar(s, o, chavesOcc()); });
    gravarLista(
        *r.valePed, [](int k) { return secao("valePed", {k}); },
        [&](const QString& s, const TValePedCollectionItem& v, int) { e.gravar(s, v, chavesValePed()); });
    gravarLista(
        *r.veic, [](int k) { return secao("veic", {k}); },
        [&](const QString& s, const TVeicCollectionItem& v, int k) {
            e.gravar(s, v, chavesVeic());
            // The owner goes under the vehicle's number, the name lerRodo tries before falling
            // back on the vehicle's section.
            e.gravar(secao("prop", {k}), *v.Prop, chavesProp());
        });
    gravarLista(
        *r.lacRodo, [](int k) { return secao("lacre", {k}); },
        [&](const QString& s, const TLacreCollectionItem& i, int) {
            e.gravar(s, chaveDe(f::lacRodo::nLacre), i.nLacre);
        });
    gravarLista(
        *r.moto, [](int k) { return secao("moto", {k}); },
        [&](const QString& s, const TMotoCollectionItem& m, int) { e.gravar(s, m, chavesMoto()); });
}

void lerAereo(Leitura& l, TAereo& a) {
    const QString s = QStringLiteral("aereo");
    // CL belongs to the tariff group of the model's rows but stands in the flat aereo section, and
    // it decides whether the air modal is read at all.
    if (l.ini.valor(s, chaveDe(f::tarifa::CL)).value_or(QString()).isEmpty())
        return;
    ler(l, s, a, chavesAereo());
    // The handling codes are numbered keys inside aereo (cInfManu001, cInfManu002), not numbered
    // sections, so lerLista does not fit and the loop repeats its stop rule.
    for (int k = 1;; ++k) {
        const QString chave = secao("cInfManu", {k});
        // A missing key is turned into the end mark, so missing, blank and FIM all leave the loop
        // by one test.
        const QString v = l.ini.valor(s, chave).value_or(QStringLiteral("FIM"));
        if (v.trimmed().isEmpty() || v == QLatin1String("FIM"))
            break;
        bool ok = false;
        a.natCarga->cinfManu->New()->nInfManu = StrToTpInfManu(ok, v);
    }
    // In layout 2.00 the dangerous goods belong to the normal content. The peri sections have the
    // same names in both cases, so reading them here as well would place them in the air group
    // too.
    if (l.leitor.VersaoDF != RUVeCTeConversao::TVersaoCTe::ve200)
        lerPerigosos(l, *a.peri);
}

void gravarAereo(Escrita& e, const TAereo& a) {
    const QString s = QStringLiteral("aereo");
    e.gravar(s, a, chavesAereo());
    // Two-digit codes, the ones the reader takes.
    gravarLista(
        *a.natCarga->cinfManu, [](int k) { return secao("cInfManu", {k}); },
        [&](const QString& chave, const TpInfManuCollectionItem& i, int) {
            e.gravar(s, chave, TpInfManuToStrCompleto(i.nInfManu));
        });
    // Judged by the document's version, as the writer has no reader settings to consult.
    if (versao300(e.cte))
        gravarPerigosos(e, *a.peri);
}

// Each container number leads the names of its seals and documents: the first seal of container 2
// is lacDetCont002001. The three inner lists are independent, so a container without seals still
// gets its documents.
void lerConteineres(Leitura& l, TdetContCollection& lista) {
    lerLista(
        l.ini, [](int k) { return secao("detCont", {k}); }, {"nCont"},
        [&](const QString&, int k, const QString& v) {
            TdetContCollectionItem& c = *lista.New();
            c.nCont = v;
            lerLista(
                l.ini,
                [&](int j) {
                    return secao("lacDetCont", {k, j});
                },
                {"nLacre"}, [&](const QString&, int, const QString& n) { c.Lacre->New()->nLacre = n; });
            lerLista(
                l.ini,
                [&](int j) {
                    return secao("infNFDetCont", {k, j});
                },
                {"nDoc"},
                [&](const QString& s, int, const QString&) {
                    ler(l, s, *c.infDoc->infNF->New(), chavesNFCont());
                });
            lerLista(
                l.ini,
                [&](int j) {
                    return secao("infNFeDetCont", {k, j});
                },
                {"chave"},
                [&](const QString& s, int, const QString&) {
                    ler(l, s, *c.infDoc->infNFe->New(), chavesNFeCont());
                });
        });
}

// Both numbers come from positions in the lists, so removing a container renumbers the later ones
// together with all their inner sections.
void gravarConteineres(Escrita& e, const TdetContCollection& lista) {
    gravarLista(
        lista, [](int k) { return secao("detCont", {k}); },
        [&](const QString& s, const TdetContCollectionItem& c, int k) {
            e.gravar(s, chaveDe(f::detCont::nCont), c.nCont);
            gravarLista(
                *c.Lacre,
                [&](int j) {
                    return secao("lacDetCont", {k, j});
                },
                [&](const QString& n, const TLacreCollectionItem& i, int) {
                    e.gravar(n, chaveDe(f::lacreCont::nLacre), i.nLacre);
                });
            gravarLista(
                *c.infDoc->infNF,
                [&](int j) {
                    return secao("infNFDetCont", {k, j});
                },
                [&](const QString& n, const TInfNFAquavCollectionItem& i, int) {
                    e.gravar(n, i, chavesNFCont());
                });
            gravarLista(
                *c.infDoc->infNFe,
                [&](int j) {
                    return secao("infNFeDetCont", {k, j});
                },
                [&](const QString& n, const TInfNFeAquavCollectionItem& i, int) {
                    e.gravar(n, i, chavesNFeCont());
                });
        });
}

void lerAquav(Leitura& l, TAquav& a) {
    const QString s = QStringLiteral("aquav");
    // xNavio opens the water modal; without it the barges and containers are not read either.
    if (l.ini.valor(s, chaveDe(f::aquav::xNavio)).value_or(QString()).isEmpty())
        return;
    ler(l, s, a, chavesAquav());
    lerLista(
        l.ini, [](int k) { return secao("balsa", {k}); }, {"xBalsa"},
        [&](const QString&, int, const QString& v) { a.balsa->New()->xBalsa = v; });
    lerConteineres(l, *a.detCont);
}

void gravarAquav(Escrita& e, const TAquav& a) {
    e.gravar(QStringLiteral("aquav"), a, chavesAquav());
    gravarLista(
        *a.balsa, [](int k) { return secao("balsa", {k}); },
        [&](const QString& s, const TBalsaCollectionItem& b, int) {
            e.gravar(s, chaveDe(f::balsa::xBalsa), b.xBalsa);
        });
    gravarConteineres(e, *a.detCont);
}

// Rail: the freight value stands in the mutual traffic from layout 3.00 on, in the rail group before.
Chaves<TFerrov> chavesFerrov(bool v300) {
    using T = TFerrov;
    using M = TTrafMut;
    // Built on each call because the layout changes the table. vFrete keeps one key in the text,
    // and only the member behind it changes: in 3.00 a value read goes to trafMut->vFrete and the
    // TFerrov member is not touched, in 2.00 the reverse.
    Chaves<T> c = {
        cod(f::ferrov::tpTraf, &T::tpTraf, TpTrafegoToStr, StrToTpTrafego),
        texto(f::ferrov::fluxo, &T::fluxo, "0"),
        em(&T::trafMut, cod(f::trafMut::respFat, &M::respFat, TpTrafegoMutuoToStr, StrToTpTrafegoMutuo)),
        em(&T::trafMut, cod(f::trafMut::ferrEmi, &M::ferrEmi, TpTrafegoMutuoToStr, StrToTpTrafegoMutuo)),
        v300 ? em(&T::trafMut, dec(f::ferrov::vFrete, &M::vFrete)) : dec(f::ferrov::vFrete, &T::vFrete),
    };
    // The last key exists in one layout only: chCTeFerroOrigem from 3.00 on, idTrem before.
    if (v300)
        c.push_back(em(&T::trafMut, texto(f::trafMut::chCTeFerroOrigem, &M::chCTeFerroOrigem)));
    else
        c.push_back(texto(f::ferrov::idTrem, &T::idTrem, "0"));
    return c;
}

void lerFerrov(Leitura& l, TFerrov& f) {
    const QString s = QStringLiteral("ferrov");
    // The parameter f does not hide the alias here: before :: the language looks up only
    // namespaces, types and templates.
    if (l.ini.valor(s, chaveDe(f::ferrov::tpTraf)).value_or(QString()).isEmpty())
        return;
    const bool v300 = l.leitor.VersaoDF != RUVeCTeConversao::TVersaoCTe::ve200;
    ler(l, s, f, chavesFerrov(v300));
    lerLista(
        l.ini, [](int k) { return secao("ferroEnv", {k}); }, {"CNPJ"},
        [&](const QString& n, int, const QString&) { ler(l, n, *f.ferroEnv->New(), chavesFerroEnv()); });
    // Wagons are detailed only in layout 2.00; in later ones detVag sections in the text are
    // ignored.
    if (!v300)
        lerLista(
            l.ini, [](int k) { return secao("detVag", {k}); }, {"nVag"},
            [&](const QString& n, int, const QString&) { ler(l, n, *f.detVag->New(), chavesDetVag()); });
}

void gravarFerrov(Escrita& e, const TFerrov& f) {
    // The same flag picks the key table and decides on the wagons below, so the two cannot
    // disagree within one document.
    const bool v300 = versao300(e.cte);
    e.gravar(QStringLiteral("ferrov"), f, chavesFerrov(v300));
    gravarLista(
        *f.ferroEnv, [](int k) { return secao("ferroEnv", {k}); },
        [&](const QString& s, const TFerroEnvCollectionItem& i, int) { e.gravar(s, i, chavesFerroEnv()); });
    if (!v300)
        gravarLista(
            *f.detVag, [](int k) { return secao("detVag", {k}); },
            [&](const QString& s, const TDetVagCollectionItem& v, int) { e.gravar(s, v, chavesDetVag()); });
}

} // namespace

// Shared by the air modal and the 2.00 normal content; the caller passes the list that owns the
// goods.
void lerPerigosos(Leitura& l, TPeriCollection& lista) {
    lerLista(
        l.ini, [](int k) { return secao("peri", {k}); }, {"nONU"},
        [&](const QString& n, int k, const QString&) {
            TPeriCollectionItem& p = *lista.New();
            ler(l, n, p, chavesPeri());
            // One item is spread over two sections with the same number: infTotAP003 completes the
            // item of peri003. The second is optional, and alone it creates no item, since nONU in
            // peri drives the list.
            if (l.ini.existe(secao("infTotAP", {k})))
                ler(l, secao("infTotAP", {k}), p, chavesTotAP());
        });
}

void gravarPerigosos(Escrita& e, const TPeriCollection& lista) {
    gravarLista(
        lista, [](int k) { return secao("peri", {k}); },
        [&](const QString& n, const TPeriCollectionItem& p, int k) {
            e.gravar(n, p, chavesPeri());
            e.gravar(secao("infTotAP", {k}), p, chavesTotAP());
        });
}

// ide->modal is not looked at: a text with the opening keys of both Rodo and aereo fills both
// groups. A null ferrov or duto means the caller's kind has no such group.
void lerModais(Leitura& l, TRodo& rodo, TAereo& aereo, TAquav& aquav, TFerrov* ferrov, TDuto* duto) {
    lerRodo(l, rodo);
    lerAereo(l, aereo);
    lerAquav(l, aquav);
    if (ferrov)
        lerFerrov(l, *ferrov);
    if (duto && !l.ini.valor(QStringLiteral("duto"), chaveDe(f::duto::dIni)).value_or(QString()).isEmpty())
        ler(l, QStringLiteral("duto"), *duto, chavesDuto());
}

void gravarModal(Escrita& e, const TRodo& rodo, const TAereo& aereo, const TAquav& aquav,
                 const TFerrov* ferrov, const TDuto* duto) {
    // Only the group of the declared modal is written; data held in the others stays out of the
    // text.
    switch (e.cte.ide->modal) {
    case TModal::mdRodoviario:
        gravarRodo(e, rodo);
        break;
    case TModal::mdAereo:
        gravarAereo(e, aereo);
        break;
    case TModal::mdAquaviario:
        gravarAquav(e, aquav);
        break;
    case TModal::mdFerroviario:
        if (ferrov)
            gravarFerrov(e, *ferrov);
        break;
    case TModal::mdDutoviario:
        if (duto)
            e.gravar(QStringLiteral("duto"), *duto, chavesDuto());
        break;
    // Any other modal writes no section here.
    default:
        break;
    }
}

std::vector<TabelaDescrita> tabelasModais() {
    // The rail table is made by a function and not held as a constant, so it is added by hand,
    // once for each layout, to have the keys of both described.
    return listaModais.descritas(
        {descrever("ferrov", chavesFerrov(true)), descrever("ferrov", chavesFerrov(false))});
}

} // namespace talvex::cte::ini
