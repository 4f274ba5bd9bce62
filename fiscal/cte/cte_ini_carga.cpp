// The normal content of a CT-e in the INI form: cargo, carried documents with their transport and load units
// and seals, previous documents and new vehicles, with the modal, billing, substitution and linked services
// in their place of the order.

#include "fiscal/cte/cte_ini_carga_chaves.h"
#include "fiscal/cte/cte_ini_grupos.h"
#include "fiscal/dfe/conversao_legada.h"

namespace talvex::cte::ini {

using namespace RUVeDFeConversao;

namespace {

QString nome(const char* prefixo, const QString& numero) {
    return QString::fromLatin1(prefixo) + numero;
}

// A seal's section name is the prefix, the number of its unit and its own three digits: seal 3 of
// transport unit 2 in document 1 is lacUnidTransp001002003. The section holds the one key nLacre,
// whose value arrives as v, so there is no key table to walk.
void lerLacres(Leitura& l, const char* prefixo, const QString& numero, TLacreCollection& lista) {
    lerLista(
        l.ini, [&](int k) { return nome(prefixo, numero + n3(k)); }, {"nLacre"},
        [&](const QString&, int, const QString& v) { lista.New()->nLacre = v; });
}
void gravarLacres(Escrita& e, const char* prefixo, const QString& numero, const TLacreCollection& lista) {
    gravarLista(
        lista, [&](int k) { return nome(prefixo, numero + n3(k)); },
        [&](const QString& s, const TLacreCollectionItem& i, int) {
            e.gravar(s, chaveDe(f::lacUnidTransp::nLacre), i.nLacre);
        });
}

// Load units under `numero`, each followed by its seals.
void lerUnidCarga(Leitura& l, const QString& numero, TinfUnidCargaCollection& lista) {
    // The length of the number keeps two levels apart under one prefix: load unit 3 directly in
    // document 1 is infUnidCarga001003, and load unit 3 inside its transport unit 2 is
    // infUnidCarga001002003.
    lerLista(
        l.ini, [&](int k) { return nome("infUnidCarga", numero + n3(k)); }, {"idUnidCarga"},
        [&](const QString& s, int k, const QString&) {
            TinfUnidCargaCollectionItem& u = *lista.New();
            ler(l, s, u, chavesUnidCarga());
            lerLacres(l, "lacUnidCarga", numero + n3(k), *u.lacUnidCarga);
        });
}
void gravarUnidCarga(Escrita& e, const QString& numero, const TinfUnidCargaCollection& lista,
                     bool seAusentes) {
    gravarLista(
        lista, [&](int k) { return nome("infUnidCarga", numero + n3(k)); },
        [&](const QString& s, const TinfUnidCargaCollectionItem& u, int k) {
            // Leaving here also skips the seals, which belong to the section already written.
            if (seAusentes && e.ini.existe(s))
                return;
            e.gravar(s, u, chavesUnidCarga());
            gravarLacres(e, "lacUnidCarga", numero + n3(k), *u.lacUnidCarga);
        });
}

} // namespace

// numero is the document's own number. Transport units are read first, each with its seals and the
// load units inside it; load units that sit directly in the document then go into carga.
void lerUnidades(Leitura& l, const QString& numero, TinfUnidTranspCollection& transp,
                 TinfUnidCargaCollection& carga) {
    lerLista(
        l.ini, [&](int k) { return nome("infUnidTransp", numero + n3(k)); }, {"idUnidTransp"},
        [&](const QString& s, int k, const QString&) {
            TinfUnidTranspCollectionItem& u = *transp.New();
            ler(l, s, u, chavesUnidTransp());
            lerLacres(l, "lacUnidTransp", numero + n3(k), *u.lacUnidTransp);
            lerUnidCarga(l, numero + n3(k), *u.infUnidCarga);
        });
    lerUnidCarga(l, numero, carga);
}

// With seAusentes, a unit whose section exists already is left out. The number says nothing of the
// kind of document, so NF 1 and NFe 1 both name infUnidTransp001001; the first one written stays
// and the second does not overwrite it.
void gravarUnidades(Escrita& e, const QString& numero, const TinfUnidTranspCollection& transp,
                    const TinfUnidCargaCollection& carga, bool seAusentes) {
    gravarUnidCarga(e, numero, carga, seAusentes);
    gravarLista(
        transp, [&](int k) { return nome("infUnidTransp", numero + n3(k)); },
        [&](const QString& s, const TinfUnidTranspCollectionItem& u, int k) {
            if (seAusentes && e.ini.existe(s))
                return;
            e.gravar(s, u, chavesUnidTransp());
            gravarLacres(e, "lacUnidTransp", numero + n3(k), *u.lacUnidTransp);
            // No check is asked for here: the inner load units are reached only when the section
            // of their transport unit has just been written.
            gravarUnidCarga(e, numero + n3(k), *u.infUnidCarga, false);
        });
}

void lerCarga(Leitura& l, TInfCarga& c) {
    ler(l, QStringLiteral("infCarga"), c, chavesCarga());
    // The quantities follow as infQ001, infQ002 and so on, with cUnid as the key that lerLista is
    // given to recognise an entry.
    lerLista(
        l.ini, [](int k) { return secao("infQ", {k}); }, {"cUnid"},
        [&](const QString& s, int, const QString&) { ler(l, s, *c.infQ->New(), chavesInfQ()); });
}

void gravarCarga(Escrita& e, const TInfCarga& c) {
    e.gravar(QStringLiteral("infCarga"), c, chavesCarga());
    gravarLista(
        *c.infQ, [](int k) { return secao("infQ", {k}); },
        [&](const QString& s, const TInfQCollectionItem& q, int) { e.gravar(s, q, chavesInfQ()); });
}

namespace {

// A list of carried documents whose items hold units under the item's own number.
template <class Item, class Lista>
void lerDocumentos(Leitura& l, const char* prefixo, const char* fim, Lista& lista,
                   const Chaves<Item>& tabela) {
    // fim is the key by which an entry is recognised, and it differs by kind: mod for infNF, chave
    // for infNFe and tpDoc for infOutros.
    lerLista(
        l.ini, [&](int k) { return secao(prefixo, {k}); }, {fim},
        [&](const QString& s, int k, const QString&) {
            Item& d = *lista.New();
            ler(l, s, d, tabela);
            lerUnidades(l, n3(k), *d.infUnidTransp, *d.infUnidCarga);
        });
}
// Asks for absent units only, since the three document lists number their unit sections alike.
template <class Item, class Lista>
void gravarDocumentos(Escrita& e, const char* prefixo, const Lista& lista, const Chaves<Item>& tabela) {
    gravarLista(
        lista, [&](int k) { return secao(prefixo, {k}); },
        [&](const QString& s, const Item& d, int k) {
            e.gravar(s, d, tabela);
            gravarUnidades(e, n3(k), *d.infUnidTransp, *d.infUnidCarga, true);
        });
}

// When neither section exists the answer is b, so the name returned can be one the text does not
// have.
QString primeiraQueExiste(const IniTexto& ini, const QString& a, const QString& b) {
    return ini.existe(a) ? a : b;
}

// Each emitter gets at most one group for paper documents and one for electronic ones. The section
// name is chosen number by number, so a text may mix emiDocAnt001 with DocAnt002.
void lerDocAnt(Leitura& l) {
    TEmiDocAntCollection& emitentes = *l.cte.infCTeNorm->docAnt->emiDocAnt;
    const auto secEmi = [&](int k) {
        return primeiraQueExiste(l.ini, secao("emiDocAnt", {k}), secao("DocAnt", {k}));
    };
    lerLista(l.ini, secEmi, {"xNome"}, [&](const QString& s, int k, const QString&) {
        TEmiDocAntCollectionItem& emi = *emitentes.New();
        ler(l, s, emi, chavesEmiDocAnt());
        const auto secPap = [&](int c) {
            return primeiraQueExiste(l.ini, secao("idDocAntPap", {k, c}), secao("idDocAnt", {k, c}));
        };
        // Looks at the first paper document before creating its group, so that an emitter without
        // one does not end up with an empty group. The value FIM marks the end of a list and
        // counts as no document.
        const std::optional<QString> nDoc = l.ini.valor(secPap(1), chaveDe(f::idDocAntPap::nDoc));
        if (nDoc && *nDoc != QLatin1String("FIM")) {
            TIdDocAntCollectionItem& g = *emi.idDocAnt->New();
            lerLista(l.ini, secPap, {"nDoc"}, [&](const QString& p, int, const QString&) {
                ler(l, p, *g.idDocAntPap->New(), chavesDocAntPap());
            });
        }
        const auto secEle = [&](int c) { return secao("idDocAntEle", {k, c}); };
        const std::optional<QString> ch = l.ini.valor(secEle(1), chaveDe(f::idDocAntEle::chCTe));
        if (ch && *ch != QLatin1String("FIM")) {
            TIdDocAntCollectionItem& g = *emi.idDocAnt->New();
            lerLista(l.ini, secEle, {"chCTe"},
                     [&](const QString&, int, const QString& v) { g.idDocAntEle->New()->chCTe = v; });
        }
    });
}

void gravarDocAnt(Escrita& e) {
    gravarLista(
        *e.cte.infCTeNorm->docAnt->emiDocAnt, [](int k) { return secao("emiDocAnt", {k}); },
        [&](const QString& s, const TEmiDocAntCollectionItem& emi, int k) {
            e.gravar(s, emi, chavesEmiDocAnt());
            // Numbered across the emitter's groups, so that a second group does not overwrite the first.
            int pap = 0, ele = 0;
            // Two groups with 2 and 1 paper documents become idDocAntPap001001 to
            // idDocAntPap001003 for emitter 1. The grouping itself is not written: lerDocAnt reads
            // the three back into one group.
            for (int g = 0; g < emi.idDocAnt->Count(); ++g) {
                const TIdDocAntCollectionItem& grupo = *(*emi.idDocAnt)[g];
                for (int i = 0; i < grupo.idDocAntPap->Count(); ++i)
                    e.gravar(secao("idDocAntPap", {k, ++pap}), *(*grupo.idDocAntPap)[i], chavesDocAntPap());
                for (int i = 0; i < grupo.idDocAntEle->Count(); ++i)
                    e.gravar(secao("idDocAntEle", {k, ++ele}), chaveDe(f::idDocAntEle::chCTe),
                             (*grupo.idDocAntEle)[i]->chCTe);
            }
        });
}

} // namespace

void lerSeguro(Leitura& l, TSegCollection& seg) {
    // The writer's sections carry every key of the insurance; older texts have the three of seg.
    const bool completo = l.ini.existe(secao("infSeg", {1}));
    // The form is chosen once, by the first section, and holds for the whole list: if infSeg001
    // exists, seg sections are ignored.
    lerLista(
        l.ini, [&](int k) { return secao(completo ? "infSeg" : "seg", {k}); }, {"respSeg"},
        [&](const QString& s, int, const QString&) { ler(l, s, *seg.New(), chavesSeg()); });
}

void gravarSeguro(Escrita& e, const TSegCollection& seg) {
    gravarLista(
        seg, [](int k) { return secao("infSeg", {k}); },
        [&](const QString& s, const TSegCollectionItem& g, int) { e.gravar(s, g, chavesSeg()); });
}

void lerNormal(Leitura& l) {
    TInfCTeNorm& n = *l.cte.infCTeNorm;
    lerCarga(l, *n.infCarga);
    TInfDoc& d = *n.infDoc;
    lerDocumentos<TInfNFCollectionItem>(l, "infNF", "mod", *d.infNF, chavesNF());
    lerDocumentos<TInfNFeCollectionItem>(l, "infNFe", "chave", *d.infNFe, chavesNFe());
    lerDocumentos<TInfOutrosCollectionItem>(l, "infOutros", "tpDoc", *d.infOutros, chavesOutros());
    // An infDCe entry is read for its key alone, so the value handed over by lerLista is stored
    // directly, without a table.
    lerLista(
        l.ini, [](int k) { return secao("infDCe", {k}); }, {"chave"},
        [&](const QString&, int, const QString& v) { d.infDCe->New()->chave = v; });
    lerDocAnt(l);
    lerSeguro(l, *n.seg);
    // The reader goes by the version the caller configured, the writer by the versao of the
    // document itself. Dangerous goods written for a 2.00 document are read back only with
    // VersaoDF at ve200.
    if (l.leitor.VersaoDF == RUVeCTeConversao::TVersaoCTe::ve200)
        lerPerigosos(l, *n.peri);
    lerModais(l, *n.rodo, *n.aereo, *n.aquav, n.ferrov.get(), n.duto.get());
    // A filled COTM is the sign of multimodal content when reading, and value_or makes an absent
    // key count as an empty one. The writer goes by the modal of ide instead.
    if (!l.ini.valor(QStringLiteral("multimodal"), chaveDe(f::multimodal::COTM))
             .value_or(QString())
             .isEmpty())
        ler(l, QStringLiteral("multimodal"), *n.multimodal, chavesMultimodal());
    lerLista(
        l.ini, [](int k) { return secao("veicNovos", {k}); }, {"chassi"},
        [&](const QString& s, int, const QString&) { ler(l, s, *n.veicNovos->New(), chavesVeicNovos()); });
    lerCobr(l, *n.cobr);
    lerSubstituicao(l, *n.infCteSub);
    lerServicosVinculados(l);
}

// The order of the three document lists matters: gravarUnidades keeps the first section of a name,
// so the units of an NF take precedence over those of an NFe with the same number.
void gravarNormal(Escrita& e) {
    const TInfCTeNorm& n = *e.cte.infCTeNorm;
    gravarCarga(e, *n.infCarga);
    const TInfDoc& d = *n.infDoc;
    gravarDocumentos<TInfNFCollectionItem>(e, "infNF", *d.infNF, chavesNF());
    gravarDocumentos<TInfNFeCollectionItem>(e, "infNFe", *d.infNFe, chavesNFe());
    gravarDocumentos<TInfOutrosCollectionItem>(e, "infOutros", *d.infOutros, chavesOutros());
    gravarLista(
        *d.infDCe, [](int k) { return secao("infDCe", {k}); },
        [&](const QString& s, const TInfDCeCollectionItem& i, int) {
            e.gravar(s, chaveDe(f::infDCe::chave), i.chave);
        });
    gravarDocAnt(e);
    gravarSeguro(e, *n.seg);
    bool ok = false;
    if (RUVeCTeConversao::DblToVersaoCTe(ok, e.cte.infCTe->versao) == RUVeCTeConversao::TVersaoCTe::ve200)
        gravarPerigosos(e, *n.peri);
    gravarModal(e, *n.rodo, *n.aereo, *n.aquav, n.ferrov.get(), n.duto.get());
    if (e.cte.ide->modal == TModal::mdMultimodal)
        e.gravar(QStringLiteral("multimodal"), *n.multimodal, chavesMultimodal());
    gravarLista(
        *n.veicNovos, [](int k) { return secao("veicNovos", {k}); },
        [&](const QString& s, const TVeicNovosCollectionItem& v, int) { e.gravar(s, v, chavesVeicNovos()); });
    gravarCobr(e, *n.cobr);
    gravarSubstituicao(e, *n.infCteSub);
    gravarServicosVinculados(e);
}

std::vector<TabelaDescrita> tabelasCarga() {
    return listaCarga.descritas();
}

} // namespace talvex::cte::ini
