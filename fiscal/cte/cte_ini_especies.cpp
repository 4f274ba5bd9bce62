// The sections proper to the CT-e OS, the GTV-e and the simplified CT-e, with the order of each kind, and
// the protocol section every kind shares.

#include "fiscal/cte/cte_ini_especies_chaves.h"
#include "fiscal/cte/cte_ini_grupos.h"
#include "fiscal/cte/cte_proc.h"
#include "fiscal/dfe/conversao_legada.h"

namespace talvex::cte::ini {

using namespace RUVeDFeConversao;

namespace {

// Moves the sections of three kinds of document between the INI text and the TCTe model. Each kind
// has a reader over Leitura and a writer over Escrita that make the same steps in the same order,
// so a group added to one needs its counterpart in the other. Lists run over numbered sections
// from 1 and end at the first number without a stop value; a nested list puts its parents' numbers
// before its own. ide->tpCTe must be filled before lerOS runs, since that step branches on it and
// nothing here reads it. The protocol steps stand apart from the three kinds.
void lerRodoOS(Leitura& l, TRodoOS& r) {
    const QString s = QStringLiteral("RodoOS");
    const QString taf = l.ini.valor(s, chaveDe(f::rodoOS::TAF)).value_or(QString());
    const QString reg = l.ini.valor(s, chaveDe(f::rodoOS::NroRegEstadual)).value_or(QString());
    // Either number is enough to open the group. With both blank, veic, prop and infFretamento are
    // not looked at, even if the text has them.
    if (taf.isEmpty() && reg.isEmpty())
        return;
    r.TAF = taf;
    r.NroRegEstadual = reg;
    TVeicOS& v = *r.veic;
    // One vehicle: each section read into it, the last one prevails.
    lerLista(
        l.ini, [](int k) { return secao("veic", {k}); }, {"placa"},
        [&](const QString& n, int k, const QString& placa) {
            v.placa = placa;
            v.RENAVAM = l.ini.valor(n, chaveDe(f::veicOS::RENAVAM)).value_or(QString());
            v.UF = l.ini.valor(n, chaveDe(f::veicOS::UF)).value_or(QString());
            // The owner may have a section with the vehicle's number (prop001 for veic001);
            // without one, its keys are looked for in the vehicle's own section.
            const QString p = l.ini.existe(secao("prop", {k})) ? secao("prop", {k}) : n;
            // The callback answers propUF from the UF key of section p, and any other key it is
            // asked about from tpProp. When p is the vehicle's section, that UF is the vehicle's,
            // so the owner takes it too.
            lerChaves(l.ini, p, *v.prop, chavesPropOS(), [&](const QString& chave) {
                return l.ini
                    .valor(p,
                           chave == QLatin1String("propUF") ? QStringLiteral("UF") : QStringLiteral("tpProp"))
                    .value_or(QString());
            });
        });
    if (l.ini.existe(QStringLiteral("infFretamento")))
        ler(l, QStringLiteral("infFretamento"), *r.infFretamento, chavesFretamento());
}

void gravarRodoOS(Escrita& e, const TRodoOS& r) {
    // The same test as in lerRodoOS: sections written without either number would not be read
    // back.
    if (r.TAF.isEmpty() && r.NroRegEstadual.isEmpty())
        return;
    const QString s = QStringLiteral("RodoOS");
    e.gravar(s, chaveDe(f::rodoOS::TAF), r.TAF);
    e.gravar(s, chaveDe(f::rodoOS::NroRegEstadual), r.NroRegEstadual);
    const TVeicOS& v = *r.veic;
    // The model holds one vehicle, so the numbers are fixed at 1. The plate is the reader's stop
    // key: a veic001 without it would end the list at once, so neither the vehicle nor its owner
    // is written.
    if (!v.placa.isEmpty()) {
        const QString n = secao("veic", {1});
        e.gravar(n, chaveDe(f::veicOS::placa), v.placa);
        e.gravar(n, chaveDe(f::veicOS::RENAVAM), v.RENAVAM);
        e.gravar(n, chaveDe(f::veicOS::UF), v.UF);
        e.gravar(secao("prop", {1}), *v.prop, chavesPropOS());
    }
    e.gravar(QStringLiteral("infFretamento"), *r.infFretamento, chavesFretamento());
}

// Runs only when l.normal() holds. The lists are appended to with New() and not cleared first, so
// a second call on the same model would double their items.
void lerNormalOS(Leitura& l) {
    TInfCTeNorm& n = *l.cte.infCTeNorm;
    ler(l, QStringLiteral("infServico"), *n.infServico, chavesServico());
    lerLista(
        l.ini, [](int k) { return secao("infDocRef", {k}); }, {"nDoc", "chBPe"},
        [&](const QString& s, int, const QString& v) {
            TinfDocRefCollectionItem& d = *n.infDocRef->New();
            if (!l.ini.valor(s, chaveDe(f::infDocRef::chBPe)).value_or(QString()).isEmpty()) {
                d.chBPe = v;
                return;
            }
            ler(l, s, d, chavesDocRef());
        });
    lerSeguro(l, *n.seg);
    lerRodoOS(l, *n.rodoOS);
    lerSubstituicao(l, *n.infCteSub);
    lerCobr(l, *n.cobr);
    lerLista(
        l.ini, [](int k) { return secao("infGTVe", {k}); }, {"chCTe"},
        [&](const QString&, int k, const QString& v) {
            // The item is added before its components are read, because they go into its own Comp.
            // Their sections carry both numbers: the first component of the second item is
            // infGTVeComp002001. The end of the inner list does not end the outer one.
            TinfGTVeCollectionItem& g = *n.infGTVe->New();
            g.chCTe = v;
            lerLista(
                l.ini,
                [&](int c) {
                    return secao("infGTVeComp", {k, c});
                },
                {"vComp"},
                [&](const QString& s, int, const QString&) { ler(l, s, *g.Comp->New(), chavesGTVeComp()); });
        });
}

// Section numbers come from each item's position, not from the model. If the second infGTVe item
// is removed, the former third is written as infGTVe002 and its components from infGTVeComp002001
// on.
void gravarNormalOS(Escrita& e) {
    const TInfCTeNorm& n = *e.cte.infCTeNorm;
    e.gravar(QStringLiteral("infServico"), *n.infServico, chavesServico());
    gravarLista(
        *n.infDocRef, [](int k) { return secao("infDocRef", {k}); },
        [&](const QString& s, const TinfDocRefCollectionItem& d, int) { e.gravar(s, d, chavesDocRef()); });
    gravarSeguro(e, *n.seg);
    gravarRodoOS(e, *n.rodoOS);
    gravarSubstituicao(e, *n.infCteSub);
    gravarCobr(e, *n.cobr);
    gravarLista(
        *n.infGTVe, [](int k) { return secao("infGTVe", {k}); },
        [&](const QString& s, const TinfGTVeCollectionItem& g, int k) {
            e.gravar(s, chaveDe(f::infGTVe::chCTe), g.chCTe);
            gravarLista(
                *g.Comp,
                [&](int c) {
                    return secao("infGTVeComp", {k, c});
                },
                [&](const QString& sc, const TinfGTVeCompCollectionItem& c, int) {
                    e.gravar(sc, c, chavesGTVeComp());
                });
        });
}

// Goes up to three levels deep: det002 owns infDocAnt002001, which owns
// infNFeTranspParcial002001001. Inner numbering starts again from 1 under each det.
void lerDet(Leitura& l) {
    lerLista(
        l.ini, [](int k) { return secao("det", {k}); }, {"cMunIni"},
        [&](const QString& s, int d, const QString&) {
            TdetCollectionItem& item = *l.cte.det->New();
            ler(l, s, item, chavesDet());
            lerLista(
                l.ini,
                [&](int k) {
                    return secao("Comp", {d, k});
                },
                {"xNome"},
                [&](const QString& c, int, const QString&) {
                    ler(l, c, *item.Comp->New(), chavesCompDet());
                });
            lerLista(
                l.ini,
                [&](int k) {
                    return secao("infNFe", {d, k});
                },
                {"chave", "chNFe"},
                [&](const QString& c, int k, const QString& chave) {
                    TInfNFeCollectionItem& nfe = *item.infNFe->New();
                    ler(l, c, nfe, chavesNFeDet());
                    // The stop value stands in when the table leaves chave blank, so a section
                    // that gives the key only as chNFe still fills it. A chave already read is
                    // kept.
                    if (nfe.chave.isEmpty())
                        nfe.chave = chave;
                    // The units are found by the numbers of the det and of the document joined
                    // together: 002003 for document 3 of det 2.
                    lerUnidades(l, n3(d) + n3(k), *nfe.infUnidTransp, *nfe.infUnidCarga);
                });
            lerLista(
                l.ini,
                [&](int k) {
                    return secao("infDocAnt", {d, k});
                },
                {"chCTe"},
                [&](const QString& c, int k, const QString&) {
                    TinfDocAntCollectionItem& ant = *item.infdocAnt->New();
                    ler(l, c, ant, chavesDocAntDet());
                    lerLista(
                        l.ini,
                        [&](int f) {
                            return secao("infNFeTranspParcial", {d, k, f});
                        },
                        {"chNFe"},
                        [&](const QString&, int, const QString& v) {
                            // The stop value is the whole item; no other key of this section is
                            // read.
                            ant.infNFeTranspParcial->New()->chNFe = v;
                        });
                });
        });
}

void gravarDet(Escrita& e) {
    gravarLista(
        *e.cte.det, [](int k) { return secao("det", {k}); },
        [&](const QString& s, const TdetCollectionItem& item, int d) {
            e.gravar(s, item, chavesDet());
            gravarLista(
                *item.Comp,
                [&](int k) {
                    return secao("Comp", {d, k});
                },
                [&](const QString& c, const TCompCollectionItem& o, int) {
                    e.gravar(c, o, chavesCompDet());
                });
            gravarLista(
                *item.infNFe,
                [&](int k) {
                    return secao("infNFe", {d, k});
                },
                [&](const QString& c, const TInfNFeCollectionItem& nfe, int k) {
                    e.gravar(c, nfe, chavesNFeDet());
                    // Joins the numbers as lerDet does. k is the document's position within this
                    // det, not within the whole CT-e, so both numbers are needed to tell units of
                    // different dets apart.
                    gravarUnidades(e, n3(d) + n3(k), *nfe.infUnidTransp, *nfe.infUnidCarga, false);
                });
            gravarLista(
                *item.infdocAnt,
                [&](int k) {
                    return secao("infDocAnt", {d, k});
                },
                [&](const QString& c, const TinfDocAntCollectionItem& ant, int k) {
                    e.gravar(c, ant, chavesDocAntDet());
                    gravarLista(
                        *ant.infNFeTranspParcial,
                        [&](int f) {
                            // The number f hides the namespace alias only inside this lambda; the
                            // tag below is still reached through the alias.
                            return secao("infNFeTranspParcial", {d, k, f});
                        },
                        [&](const QString& p, const TinfNFeTranspParcialCollectionItem& i, int) {
                            e.gravar(p, chaveDe(f::infNFeTranspParcial::chNFe), i.chNFe);
                        });
                });
        });
}

} // namespace

void lerToma(Leitura& l) {
    // The section counts only when it has a CNPJCPF; otherwise toma is left as it was.
    if (!l.ini.valor(QStringLiteral("toma"), QStringLiteral("CNPJCPF")).value_or(QString()).isEmpty())
        ler(l, QStringLiteral("toma"), *l.cte.toma, chavesToma());
}

// Serves both the OS and the simplified CT-e. Unlike lerToma it makes no test of its own on the
// document number.
void gravarToma(Escrita& e) {
    e.gravar(QStringLiteral("toma"), *e.cte.toma, chavesToma());
}

void lerOS(Leitura& l) {
    TCTe& c = l.cte;
    lerLista(
        l.ini, [](int k) { return secao("infPercurso", {k}); }, {"UFPer"},
        [&](const QString&, int, const QString& v) { c.ide->infPercurso->New()->UFPer = v; });
    lerCompl(l);
    lerEmit(l);
    lerToma(l);
    lerVPrest(l);
    lerComp(l);
    lerImp(l);
    // Read for every tpCTe, ahead of the test below, so a complement keeps it too. When the key is
    // missing the field is set to empty.
    c.infCTeNorm->refCTeCanc =
        l.ini.valor(QStringLiteral("infCTeNorm"), QStringLiteral("refCTeCanc")).value_or(QString());
    // Normal and substitute documents carry the service content, a complement the keys it
    // complements. Any other tpCTe gets neither and ends with the shared groups alone.
    if (l.normal())
        lerNormalOS(l);
    if (c.ide->tpCTe == TCTeTipoCTe::tcComplemento)
        lerComplementados(l);
    lerFechamento(l);
}

void gravarOS(Escrita& e) {
    const TCTe& c = e.cte;
    gravarLista(
        *c.ide->infPercurso, [](int k) { return secao("infPercurso", {k}); },
        [&](const QString& s, const TinfPercursoCollectionItem& p, int) {
            e.gravar(s, chaveDe(f::infPercurso::UFPer), p.UFPer);
        });
    gravarCompl(e);
    gravarEmit(e);
    gravarToma(e);
    gravarVPrest(e);
    gravarComp(e);
    gravarImp(e);
    e.gravar(QStringLiteral("infCTeNorm"), QStringLiteral("refCTeCanc"), c.infCTeNorm->refCTeCanc);
    // The same two branches as in lerOS. Whatever a complement still holds in infCTeNorm, apart
    // from refCTeCanc above, is therefore not written.
    if (e.normal())
        gravarNormalOS(e);
    if (c.ide->tpCTe == TCTeTipoCTe::tcComplemento)
        gravarComplementados(e);
    gravarFechamento(e);
}

void lerGTVe(Leitura& l) {
    TCTe& c = l.cte;
    lerCompl(l);
    lerEmit(l);
    lerPartes(l);
    // Both ends use the issuer's address table, so a key added to that table appears in these
    // sections as well.
    ler(l, QStringLiteral("origem"), *c.origem, chavesEnderEmit());
    ler(l, QStringLiteral("destino"), *c.destino, chavesEnderEmit());
    ler(l, QStringLiteral("detGTV"), *c.detGTV, chavesDetGTV());
    // The items belong to detGTV, yet their sections carry a single number (infEspecie001), since
    // a document has one detGTV and no parent number is needed.
    lerLista(
        l.ini, [](int k) { return secao("infEspecie", {k}); }, {"vEspecie"},
        [&](const QString& s, int, const QString&) {
            ler(l, s, *c.detGTV->infEspecie->New(), chavesEspecie());
        });
    lerLista(
        l.ini, [](int k) { return secao("infVeiculo", {k}); }, {"placa"},
        [&](const QString& s, int, const QString&) {
            ler(l, s, *c.detGTV->infVeiculo->New(), chavesVeiculo());
        });
    lerFechamento(l);
}

// No branch on tpCTe here, unlike gravarOS: each group is handed to its writer in every case.
void gravarGTVe(Escrita& e) {
    const TCTe& c = e.cte;
    gravarCompl(e);
    gravarEmit(e);
    gravarPartes(e);
    e.gravar(QStringLiteral("origem"), *c.origem, chavesEnderEmit());
    e.gravar(QStringLiteral("destino"), *c.destino, chavesEnderEmit());
    e.gravar(QStringLiteral("detGTV"), *c.detGTV, chavesDetGTV());
    gravarLista(
        *c.detGTV->infEspecie, [](int k) { return secao("infEspecie", {k}); },
        [&](const QString& s, const TinfEspecieCollectionItem& i, int) { e.gravar(s, i, chavesEspecie()); });
    gravarLista(
        *c.detGTV->infVeiculo, [](int k) { return secao("infVeiculo", {k}); },
        [&](const QString& s, const TinfVeiculoCollectionItem& i, int) { e.gravar(s, i, chavesVeiculo()); });
    gravarFechamento(e);
}

void lerSimplificado(Leitura& l) {
    TCTe& c = l.cte;
    lerCompl(l);
    lerEmit(l);
    lerToma(l);
    // This kind keeps cargo, modal, billing and substitution directly under the document and not
    // under infCTeNorm, which is why the shared steps take the group as an argument.
    lerCarga(l, *c.infCarga);
    lerDet(l);
    // The nulls stand for rail and pipeline. lerModais skips them, so ferrov and duto sections in
    // the text are ignored for this kind.
    lerModais(l, *c.infModal->rodo, *c.infModal->aereo, *c.infModal->aquav, nullptr, nullptr);
    lerCobr(l, *c.cobr);
    lerSubstituicao(l, *c.infCteSub);
    lerImp(l);
    ler(l, QStringLiteral("total"), *c.total, chavesTotal());
    lerFechamento(l);
}

void gravarSimplificado(Escrita& e) {
    const TCTe& c = e.cte;
    gravarCompl(e);
    gravarEmit(e);
    gravarToma(e);
    gravarCarga(e, *c.infCarga);
    gravarDet(e);
    // With the same two nulls, a document whose ide->modal is rail or pipeline gets no modal
    // section at all.
    gravarModal(e, *c.infModal->rodo, *c.infModal->aereo, *c.infModal->aquav, nullptr, nullptr);
    gravarCobr(e, *c.cobr);
    gravarSubstituicao(e, *c.infCteSub);
    gravarImp(e);
    e.gravar(QStringLiteral("total"), *c.total, chavesTotal());
    gravarFechamento(e);
}

void lerProtocolo(Leitura& l) {
    // Without the section, procCTe keeps what it already held.
    if (l.ini.existe(QStringLiteral("procCTe")))
        ler(l, QStringLiteral("procCTe"), *l.cte.procCTe, chavesProc());
}

void gravarProtocolo(Escrita& e) {
    // A zero cStat counts as no protocol: the section is left out even if other fields are filled.
    // Any other status, a rejection included, is written.
    if (e.cte.procCTe->cStat != 0)
        e.gravar(QStringLiteral("procCTe"), *e.cte.procCTe, chavesProc());
}

// Covers the tables gathered in listaEspecies; a table kept out of that list is not described
// here.
std::vector<TabelaDescrita> tabelasEspecies() {
    return listaEspecies.descritas();
}

} // namespace talvex::cte::ini
