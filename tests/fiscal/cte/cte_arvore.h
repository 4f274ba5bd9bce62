/*
 * Fills a document tree through the lists' own New(), counting as it goes, so that a test can
 * check how nested items are owned and freed. encherTudo starts at the root and passes lists and
 * modal groups to the helpers, which add items to what the caller already owns and return a count
 * for it to sum. The pointers New() returns are borrowed from their list, so nothing here deletes
 * them. Growth is steep, because a nested list gets its items again for each item above it.
 */
#pragma once

// A CT-e tree with n items in every list of every kind, nested lists included, for the ownership tests and
// the sanitizer build. Returns the number of items created.

#include "fiscal/cte/cte_classes.h"

namespace cte_teste {

using namespace RUVeCTe;

// Each transport unit gets n seals and n cargo units with one seal apiece; each cargo unit of the
// second list gets one seal. The result is 3n(n + 1): with n = 3, an outer pass adds 9 in the
// inner loop and 3 after it, 36 in all.
inline int encherUnidades(TinfUnidTranspCollection& transp, TinfUnidCargaCollection& carga, int n) {
    int itens = 0;
    for (int i = 0; i < n; ++i) {
        TinfUnidTranspCollectionItem* t = transp.New();
        t->idUnidTransp = QStringLiteral("T%1").arg(i);
        for (int k = 0; k < n; ++k) {
            t->lacUnidTransp->New()->nLacre = QStringLiteral("L%1").arg(k);
            t->infUnidCarga->New()->lacUnidCarga->New();
            itens += 3;
        }
        carga.New()->lacUnidCarga->New();
        // The transport unit t, the cargo unit and that unit's seal.
        itens += 3;
    }
    return itens;
}

// Works for any list class with a New(); the returned item can be dropped because the list keeps
// it. With n = 0 it adds nothing and returns 0.
template <class L> int encher(L& lista, int n) {
    for (int i = 0; i < n; ++i)
        lista.New();
    return n;
}

inline int encherRodo(TRodo& r, int n) {
    int itens = encher(*r.valePed, n) + encher(*r.lacRodo, n) + encher(*r.moto, n);
    for (int i = 0; i < n; ++i) {
        // Writing through emiOcc, and Prop below, reaches the groups inside the new item as well
        // as the item.
        r.occ->New()->emiOcc->CNPJ = QStringLiteral("1");
        r.veic->New()->Prop->xNome = QStringLiteral("p");
        itens += 2;
    }
    return itens;
}

inline int encherAereo(TAereo& a, int n) {
    return encher(*a.peri, n) + encher(*a.natCarga->cinfManu, n);
}

inline int encherAquav(TAquav& a, int n) {
    int itens = encher(*a.balsa, n);
    for (int i = 0; i < n; ++i) {
        TdetContCollectionItem* c = a.detCont->New();
        // One for the container and 3n for its lists: with n = 3 the function returns 3 + 3 * 10 =
        // 33.
        itens += 1 + encher(*c->Lacre, n) + encher(*c->infDoc->infNF, n) + encher(*c->infDoc->infNFe, n);
    }
    return itens;
}

inline int encherTudo(TCTe& cte, int n) {
    int itens = encher(*cte.ide->infPercurso, n) + encher(*cte.Compl->fluxo->pass, n) +
                encher(*cte.Compl->ObsCont, n) + encher(*cte.Compl->ObsFisco, n) +
                encher(*cte.vPrest->Comp, n) + encher(*cte.infCteComp10, n) + encher(*cte.autXML, n);

    TInfCTeNorm& norm = *cte.infCTeNorm;
    itens += encher(*norm.infCarga->infQ, n) + encher(*norm.infDoc->infDCe, n) + encher(*norm.seg, n) +
             encher(*norm.peri, n) + encher(*norm.veicNovos, n) + encher(*norm.cobr->dup, n) +
             encher(*norm.infServVinc->infCTeMultimodal, n) + encher(*norm.infDocRef, n);
    for (int i = 0; i < n; ++i) {
        TInfNFCollectionItem* nf = norm.infDoc->infNF->New();
        TInfNFeCollectionItem* nfe = norm.infDoc->infNFe->New();
        TInfOutrosCollectionItem* outro = norm.infDoc->infOutros->New();
        itens += 3 + encherUnidades(*nf->infUnidTransp, *nf->infUnidCarga, n) +
                 encherUnidades(*nfe->infUnidTransp, *nfe->infUnidCarga, n) +
                 encherUnidades(*outro->infUnidTransp, *outro->infUnidCarga, n);

        TEmiDocAntCollectionItem* emi = norm.docAnt->emiDocAnt->New();
        TIdDocAntCollectionItem* id = emi->idDocAnt->New();
        itens += 2 + encher(*id->idDocAntPap, n) + encher(*id->idDocAntEle, n);

        itens += 1 + encher(*norm.infGTVe->New()->Comp, n);
        itens += 1 + encher(*norm.ferrov->ferroEnv, 1) + encher(*norm.ferrov->detVag, 1);
        norm.ferrov->ferroEnv->Last()->enderFerro->xMun = QStringLiteral("m");
    }
    itens += encherRodo(*norm.rodo, n) + encherAereo(*norm.aereo, n) + encherAquav(*norm.aquav, n);

    itens += encher(*cte.detGTV->infEspecie, n) + encher(*cte.detGTV->infVeiculo, n);

    itens += encher(*cte.infCarga->infQ, n) + encher(*cte.cobr->dup, n);
    for (int i = 0; i < n; ++i) {
        TdetCollectionItem* d = cte.det->New();
        itens += 1 + encher(*d->Comp, n);
        for (int k = 0; k < n; ++k) {
            TInfNFeCollectionItem* nfe = d->infNFe->New();
            itens += 1 + encherUnidades(*nfe->infUnidTransp, *nfe->infUnidCarga, n);
            itens += 1 + encher(*d->infdocAnt->New()->infNFeTranspParcial, n);
        }
    }
    // infModal has modal groups of its own, apart from those under infCTeNorm, so they are filled
    // separately.
    itens += encherRodo(*cte.infModal->rodo, n) + encherAereo(*cte.infModal->aereo, n) +
             encherAquav(*cte.infModal->aquav, n);
    return itens;
}

} // namespace cte_teste
