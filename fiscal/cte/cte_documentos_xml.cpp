// The carried documents (infDoc with their transport and cargo units and seals) and the previous transport
// documents (docAnt): writing and reading.

#include "fiscal/cte/campos_documentos.h"
#include "fiscal/cte/campos_partes.h"
#include "fiscal/cte/cte_classes.h"
#include "fiscal/cte/cte_leitura.h"
#include "fiscal/cte/cte_reader.h"
#include "fiscal/cte/cte_writer.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/grupos_xml_membros.h"
#include "platform/xml/xml_util.h"

namespace RUVeCTe {

namespace fd = talvex::cte::campos;
using talvex::dfe::GrupoWriter;

namespace {
// The values, CFOP and weight of a carried invoice.
const talvex::dfe::MembroDoGrupo<TInfNFCollectionItem> membrosValoresNF[] = {
    TALVEX_DFE_MEMBROS(TInfNFCollectionItem, fd::infNF, vBC, vICMS, vBCST, vST, vProd, vNF, nCFOP, nPeso)};
} // namespace

// The field is written first and judged afterwards. The check runs just when ValidarInscricoes is
// on and the PIN holds more than blanks, so a missing PIN is left to the rules of the field
// descriptor c and is not flagged here.
void TCTeXmlWriter::gerarPIN(GrupoWriter& g, const talvex::dfe::Campo& c, const QString& PIN) {
    g.campo(c, PIN);
    if (Opcoes().ValidarInscricoes && !PIN.trimmed().isEmpty() && !RUVeDFeUtil::ValidarISUF(PIN))
        g.invalido(c);
}

// Builds one infUnidCarga node per cargo unit, in list order. It serves two levels: units attached
// straight to a document and units nested in a transport unit, both through gerarUnidades. An
// empty list gives an empty vector, which adds nothing to the parent.
TCTeXmlWriter::Nodes TCTeXmlWriter::gerarUnidadesCarga(const TinfUnidCargaCollection& carga) {
    Nodes r;
    namespace f = fd::infUnidCarga;
    for (int i = 0; i < carga.Count(); ++i) {
        const TinfUnidCargaCollectionItem& u = *carga[i];
        GrupoWriter g(*this, QStringLiteral("infUnidCarga"));
        g.campo(f::tpUnidCarga, RUVeDFeConversao::UnidCargaToStr(u.tpUnidCarga));
        g.campo(f::idUnidCarga, u.idUnidCarga);
        for (int k = 0; k < u.lacUnidCarga->Count(); ++k) {
            GrupoWriter lacre(*this, QStringLiteral("lacUnidCarga"));
            lacre.campo(fd::lacUnidCarga::nLacre, (*u.lacUnidCarga)[k]->nLacre);
            g.anexar(lacre.fechar());
        }
        // The apportioned quantity has its own field descriptor from layout 4.00 on: FVersao 300
        // takes qtdRat, 400 takes qtdRat400. The same choice is made for transport units below, so
        // a change to one belongs in both. The seals must already be attached, because nodes are
        // kept in the order they are added.
        g.campo(FVersao >= 400 ? f::qtdRat400 : f::qtdRat, u.qtdRat);
        r.push_back(g.fechar());
    }
    return r;
}

// Appends both kinds of units to a document group that is still open; infNF, infNFe and infOutros
// call it as their last step before closing. The carga argument holds the document's own cargo
// units, while those inside a transport unit come from that unit's infUnidCarga list, so the two
// are written at different depths.
void TCTeXmlWriter::gerarUnidades(GrupoWriter& g, const TinfUnidCargaCollection& carga,
                                  const TinfUnidTranspCollection& transp) {
    // All cargo units, then all transport units; no limit is set on either.
    g.anexar(gerarUnidadesCarga(carga));
    namespace f = fd::infUnidTransp;
    for (int i = 0; i < transp.Count(); ++i) {
        const TinfUnidTranspCollectionItem& u = *transp[i];
        GrupoWriter t(*this, QStringLiteral("infUnidTransp"));
        t.campo(f::tpUnidTransp, RUVeDFeConversao::UnidTranspToStr(u.tpUnidTransp));
        t.campo(f::idUnidTransp, u.idUnidTransp);
        for (int k = 0; k < u.lacUnidTransp->Count(); ++k) {
            GrupoWriter lacre(*this, QStringLiteral("lacUnidTransp"));
            lacre.campo(fd::lacUnidTransp::nLacre, (*u.lacUnidTransp)[k]->nLacre);
            t.anexar(lacre.fechar());
        }
        // Its seals, then its cargo units, then the apportioned quantity.
        t.anexar(gerarUnidadesCarga(*u.infUnidCarga));
        t.campo(FVersao >= 400 ? f::qtdRat400 : f::qtdRat, u.qtdRat);
        g.anexar(t.fechar());
    }
}

// Returns the nodes without a parent, so the caller decides where they go; GerarInfDoc attaches
// them to infDoc between the infNF and infOutros groups.
TCTeXmlWriter::Nodes TCTeXmlWriter::GerarInfNFe(const TInfNFeCollection& l) {
    Nodes r;
    namespace f = fd::infNFe;
    for (int i = 0; i < l.Count(); ++i) {
        const TInfNFeCollectionItem& n = *l[i];
        GrupoWriter g(*this, QStringLiteral("infNFe"));
        // The simplified CT-e names the key chNFe, the other kinds chave. LerInfNFe accepts both
        // names, so what is written here can be read back for either kind.
        gerarChave(g, ehSimp() ? f::chNFe : f::chave, n.chave);
        gerarPIN(g, f::PIN, n.PIN);
        // Just the calendar day goes out: a dPrev of 10 May 14:30 is written as 10 May, and the
        // reader's dia gives it back as 10 May 00:00.
        g.campo(f::dPrev, QVariant(n.dPrev.date()));
        gerarUnidades(g, *n.infUnidCarga, *n.infUnidTransp);
        r.push_back(g.fechar());
    }
    // The count is checked after the loop, so no entry is cut off: with 991 invoices all 991 nodes
    // are built and then limite is called with 991 against 990.
    limite(l.Count(), 990, "#297", "infNFe", QStringLiteral("Informações da Nota Fiscal Eletrônica"));
    return r;
}

// Returns null when all four lists are empty, so that no empty infDoc is produced; a single entry
// in one of them is enough to create the group. The lists are written in a fixed order, infNF,
// infNFe, infOutros, infDCe, whatever order they were filled in.
TCTeXmlWriter::Node TCTeXmlWriter::GerarInfDoc(const TInfDoc& d) {
    if (d.infNF->Count() == 0 && d.infNFe->Count() == 0 && d.infOutros->Count() == 0 &&
        d.infDCe->Count() == 0)
        return nullptr;
    GrupoWriter g(*this, QStringLiteral("infDoc"));
    for (int i = 0; i < d.infNF->Count(); ++i) {
        namespace f = fd::infNF;
        const TInfNFCollectionItem& n = *(*d.infNF)[i];
        GrupoWriter nf(*this, QStringLiteral("infNF"));
        nf.campo(f::nRoma, n.nRoma);
        nf.campo(f::nPed, n.nPed);
        nf.campo(f::mod, TCTeModeloNFToStr(n.modelo));
        nf.campo(f::serie, n.serie);
        // The invoice number is reduced to its digits, so 12.345 goes out as 12345, unlike the
        // number of infOutros below. Reading does not reverse this: LerInfDoc stores the text as
        // it finds it.
        nf.campo(f::nDoc, talvex::dfe::onlyDigits(n.nDoc));
        nf.campo(f::dEmi, QVariant(n.dEmi.date()));
        // Writes the totals, CFOP and weight from the membrosValoresNF table. LerInfDoc reads
        // through the same table, so a member added there is both written and read; its place in
        // the table matters because these fields sit between dEmi and PIN.
        talvex::dfe::escreverMembros(nf, n, membrosValoresNF);
        gerarPIN(nf, f::PIN, n.PIN);
        nf.campo(f::dPrev, QVariant(n.dPrev.date()));
        gerarUnidades(nf, *n.infUnidCarga, *n.infUnidTransp);
        g.anexar(nf.fechar());
    }
    limite(d.infNF->Count(), 990, "#262", "infNF", QStringLiteral("Informações da Nota Fiscal"));
    g.anexar(GerarInfNFe(*d.infNFe));
    for (int i = 0; i < d.infOutros->Count(); ++i) {
        namespace f = fd::infOutros;
        const TInfOutrosCollectionItem& o = *(*d.infOutros)[i];
        GrupoWriter out(*this, QStringLiteral("infOutros"));
        out.campo(f::tpDoc, TpDocumentoToStr(o.tpDoc));
        out.campo(f::descOutros, o.descOutros);
        // The number of another document goes as it was typed.
        out.campo(f::nDoc, o.nDoc);
        out.campo(f::dEmi, QVariant(o.dEmi.date()));
        out.campo(f::vDocFisc, o.vDocFisc);
        out.campo(f::dPrev, QVariant(o.dPrev.date()));
        gerarUnidades(out, *o.infUnidCarga, *o.infUnidTransp);
        g.anexar(out.fechar());
    }
    limite(d.infOutros->Count(), 990, "#319", "infOutros",
           QStringLiteral("informações dos demais documentos"));
    for (int i = 0; i < d.infDCe->Count(); ++i) {
        GrupoWriter dce(*this, QStringLiteral("infDCe"));
        gerarChave(dce, fd::infDCe::chave, (*d.infDCe)[i]->chave);
        g.anexar(dce.fechar());
    }
    limite(d.infDCe->Count(), 990, "#297", "infDCe",
           QStringLiteral("Informações da Declaração de Conteúdo Eletrônica"));
    return g.fechar();
}

// Builds three nested levels: issuer, its idDocAnt groups, and in each of those the paper
// documents followed by the electronic ones. Unlike GerarInfDoc it returns a group even when there
// are no issuers, so a caller that wants none must test the list first.
TCTeXmlWriter::Node TCTeXmlWriter::GerarDocAnt(const TDocAnt& d) {
    GrupoWriter g(*this, QStringLiteral("docAnt"));
    const TEmiDocAntCollection& emissores = *d.emiDocAnt;
    for (int i = 0; i < emissores.Count(); ++i) {
        namespace f = fd::emiDocAnt;
        const TEmiDocAntCollectionItem& e = *emissores[i];
        GrupoWriter emi(*this, QStringLiteral("emiDocAnt"));
        emi.anexar(AddNodeCNPJCPF(f::CNPJ, f::CPF, e.CNPJCPF, true, true));
        // The registration and its state are one optional pair of the layout: a state without a
        // registration would make the document invalid.
        gerarIE(emi, e.IE, e.UF);
        // The trim makes a registration of blanks count as missing, so the state is left out with
        // it. gerarIE still receives the state in that case.
        if (!e.IE.trimmed().isEmpty()) {
            emi.uf(f::UF, e.UF);
        }
        emi.campo(f::xNome, e.xNome);
        for (int k = 0; k < e.idDocAnt->Count(); ++k) {
            const TIdDocAntCollectionItem& id = *(*e.idDocAnt)[k];
            GrupoWriter doc(*this, QStringLiteral("idDocAnt"));
            for (int p = 0; p < id.idDocAntPap->Count(); ++p) {
                namespace fp = fd::idDocAntPap;
                const TIdDocAntPapCollectionItem& pap = *(*id.idDocAntPap)[p];
                GrupoWriter papel(*this, QStringLiteral("idDocAntPap"));
                papel.campo(fp::tpDoc, TpDocumentoAnteriorToStr(pap.tpDoc));
                papel.campo(fp::serie, pap.serie);
                papel.campo(fp::subser, pap.subser);
                papel.campo(fp::nDoc, pap.nDoc);
                papel.campo(fp::dEmi, QVariant(pap.dEmi.date()));
                doc.anexar(papel.fechar());
            }
            // The limit is counted per idDocAnt, not per issuer: two groups with 600 paper
            // documents each stay within 990 although the issuer has 1200.
            limite(id.idDocAntPap->Count(), 990, "#352", "idDocAntPap",
                   QStringLiteral("Documentos de transporte anterior de Papel"));
            for (int p = 0; p < id.idDocAntEle->Count(); ++p) {
                const TIdDocAntEleCollectionItem& ele = *(*id.idDocAntEle)[p];
                GrupoWriter eletronico(*this, QStringLiteral("idDocAntEle"));
                // The model keeps the two keys in separate fields, and the layout decides which
                // one is used: from 3.00 on chCTe, before that chave. A caller that fills just
                // chave and writes layout 4.00 therefore gets an empty key, since nothing is
                // copied from one field to the other.
                if (FVersao >= 300)
                    gerarChave(eletronico, fd::idDocAntEle::chCTe, ele.chCTe,
                               QStringLiteral("Chave de acesso do CT-e referenciado"));
                else
                    gerarChave(eletronico, fd::idDocAntEle::chave, ele.chave,
                               QStringLiteral("Chave de acesso do CT-e referenciado"));
                doc.anexar(eletronico.fechar());
            }
            limite(id.idDocAntEle->Count(), 990, "#358", "idDocAntEle",
                   QStringLiteral("Documentos de transporte anterior eletrônicos"));
            emi.anexar(doc.fechar());
        }
        // The layout takes two of them; the limit is written with its two digits.
        if (e.idDocAnt->Count() > 2)
            wAlerta(QStringLiteral("#351"), QStringLiteral("idDocAnt"),
                    QStringLiteral("Documentos de transporte anterior"),
                    QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 02"));
        g.anexar(emi.fechar());
    }
    limite(emissores.Count(), 990, "#345", "emiDocAnt", QStringLiteral("Emissor do documento anterior"));
    return g.fechar();
}

// ---------------------------------------------------------------------------------------------------------------
// Reading

namespace L = talvex::cte::leitura;
using talvex::dfe::filhos;
using talvex::dfe::texto;

namespace {

// Turns a date field into the QDateTime the model stores, at midnight. A missing or unreadable
// date gives a null QDateTime instead of a made-up day, so callers can tell it apart with isValid.
QDateTime dia(const TRUVeXmlNode* no, const talvex::dfe::Campo& c) {
    const QDate d = L::data(no, c);
    return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
}

// Replaces the list's content: the units already there are cleared even when the node has no
// infUnidCarga. The quantity is read through f::qtdRat for every layout, although the writer
// switches descriptor at 4.00.
void lerUnidadesCarga(const TRUVeXmlNode* ANode, TinfUnidCargaCollection& carga) {
    namespace f = fd::infUnidCarga;
    carga.Clear();
    for (const TRUVeXmlNode* n : filhos(ANode, "infUnidCarga")) {
        TinfUnidCargaCollectionItem* u = carga.New();
        L::codigo(n, f::tpUnidCarga, RUVeDFeConversao::StrToUnidCarga, u->tpUnidCarga);
        u->idUnidCarga = texto(n, f::idUnidCarga);
        for (const TRUVeXmlNode* l : filhos(n, "lacUnidCarga"))
            u->lacUnidCarga->New()->nLacre = texto(l, fd::lacUnidCarga::nLacre);
        u->qtdRat = L::decimal(n, f::qtdRat);
    }
}

} // namespace

// Reads the transport units, with the cargo units nested in each, and then the cargo units of the
// document itself from ANode. Both lists are cleared first, so reading the same object twice does
// not double its units. The writer puts the cargo units first; the order here is free because
// children are looked up by name.
void TCTeXmlReader::lerUnidades(const TRUVeXmlNode* ANode, TinfUnidCargaCollection& carga,
                                TinfUnidTranspCollection& transp) {
    namespace f = fd::infUnidTransp;
    transp.Clear();
    for (const TRUVeXmlNode* n : filhos(ANode, "infUnidTransp")) {
        TinfUnidTranspCollectionItem* u = transp.New();
        L::codigo(n, f::tpUnidTransp, RUVeDFeConversao::StrToUnidTransp, u->tpUnidTransp);
        u->idUnidTransp = texto(n, f::idUnidTransp);
        for (const TRUVeXmlNode* l : filhos(n, "lacUnidTransp"))
            u->lacUnidTransp->New()->nLacre = texto(l, fd::lacUnidTransp::nLacre);
        lerUnidadesCarga(n, *u->infUnidCarga);
        u->qtdRat = L::decimal(n, f::qtdRat);
    }
    lerUnidadesCarga(ANode, carga);
}

// Takes the parent of the infNFe nodes, not an infNFe node. A null parent leaves the list as it
// was, while a parent without infNFe empties it.
void TCTeXmlReader::LerInfNFe(const TRUVeXmlNode* APai, TInfNFeCollection& l) {
    if (!APai)
        return;
    namespace f = fd::infNFe;
    l.Clear();
    for (const TRUVeXmlNode* n : filhos(APai, "infNFe")) {
        TInfNFeCollectionItem* item = l.New();
        // An empty chave falls back to chNFe, the name used by the simplified CT-e, so the reader
        // needs no knowledge of the document kind here.
        const QString chave = texto(n, f::chave);
        item->chave = chave.isEmpty() ? texto(n, f::chNFe) : chave;
        item->PIN = texto(n, f::PIN);
        item->dPrev = dia(n, f::dPrev);
        lerUnidades(n, *item->infUnidCarga, *item->infUnidTransp);
    }
}

// A null node means the group is absent and leaves d untouched, old entries included. With a node,
// all four lists are rebuilt, and those without matching children end up empty.
void TCTeXmlReader::LerInfDoc(const TRUVeXmlNode* ANode, TInfDoc& d) {
    if (!ANode)
        return;
    d.infNF->Clear();
    for (const TRUVeXmlNode* n : filhos(ANode, "infNF")) {
        namespace f = fd::infNF;
        TInfNFCollectionItem* nf = d.infNF->New();
        nf->nRoma = texto(n, f::nRoma);
        nf->nPed = texto(n, f::nPed);
        const QString mod = texto(n, f::mod);
        // A missing model keeps the value the new item was created with. An unknown one is
        // reported through codigoInvalido, but only after the result of the conversion has been
        // stored, so modelo no longer holds its initial value at that point.
        if (!mod.isEmpty()) {
            bool ok = false;
            nf->modelo = StrToTpModeloNF(ok, mod);
            if (!ok)
                L::codigoInvalido(f::mod, mod);
        }
        nf->serie = texto(n, f::serie);
        nf->nDoc = texto(n, f::nDoc);
        nf->dEmi = dia(n, f::dEmi);
        // The three functions tell lerMembros how to read whole numbers, decimals and money
        // values; the table says which member takes which field.
        talvex::dfe::lerMembros(n, *nf, membrosValoresNF, {&talvex::dfe::inteiro, &L::decimal, &L::valor});
        nf->PIN = texto(n, f::PIN);
        nf->dPrev = dia(n, f::dPrev);
        lerUnidades(n, *nf->infUnidCarga, *nf->infUnidTransp);
    }
    LerInfNFe(ANode, *d.infNFe);
    d.infOutros->Clear();
    for (const TRUVeXmlNode* n : filhos(ANode, "infOutros")) {
        namespace f = fd::infOutros;
        TInfOutrosCollectionItem* o = d.infOutros->New();
        L::codigo(n, f::tpDoc, StrToTpDocumento, o->tpDoc);
        o->descOutros = texto(n, f::descOutros);
        o->nDoc = texto(n, f::nDoc);
        o->dEmi = dia(n, f::dEmi);
        o->vDocFisc = L::valor(n, f::vDocFisc);
        o->dPrev = dia(n, f::dPrev);
        lerUnidades(n, *o->infUnidCarga, *o->infUnidTransp);
    }
    d.infDCe->Clear();
    for (const TRUVeXmlNode* n : filhos(ANode, "infDCe"))
        d.infDCe->New()->chave = texto(n, fd::infDCe::chave);
}

// Mirrors GerarDocAnt level by level. A null node keeps the issuers already in d; otherwise the
// list is rebuilt from the emiDocAnt children.
void TCTeXmlReader::LerDocAnt(const TRUVeXmlNode* ANode, TDocAnt& d) {
    if (!ANode)
        return;
    d.emiDocAnt->Clear();
    for (const TRUVeXmlNode* n : filhos(ANode, "emiDocAnt")) {
        namespace f = fd::emiDocAnt;
        TEmiDocAntCollectionItem* e = d.emiDocAnt->New();
        // The issuer is identified by either a CNPJ or a CPF tag, and both end up in the one
        // CNPJCPF member, from which the writer picks the tag again.
        e->CNPJCPF = talvex::dfe::cnpjCpf(n, f::CNPJ, f::CPF);
        e->IE = texto(n, f::IE);
        e->UF = texto(n, f::UF);
        e->xNome = texto(n, f::xNome);
        for (const TRUVeXmlNode* i : filhos(n, "idDocAnt")) {
            // The inner lists need no clearing because the issuer and this group were both created
            // just now.
            TIdDocAntCollectionItem* id = e->idDocAnt->New();
            for (const TRUVeXmlNode* p : filhos(i, "idDocAntPap")) {
                namespace fp = fd::idDocAntPap;
                TIdDocAntPapCollectionItem* pap = id->idDocAntPap->New();
                L::codigo(p, fp::tpDoc, StrToTpDocumentoAnterior, pap->tpDoc);
                pap->serie = texto(p, fp::serie);
                pap->subser = texto(p, fp::subser);
                pap->nDoc = texto(p, fp::nDoc);
                pap->dEmi = dia(p, fp::dEmi);
            }
            // The key of layout 2.00 (chave) is read too, into its own field.
            for (const TRUVeXmlNode* p : filhos(i, "idDocAntEle")) {
                TIdDocAntEleCollectionItem* ele = id->idDocAntEle->New();
                ele->chCTe = texto(p, fd::idDocAntEle::chCTe);
                ele->chave = texto(p, fd::idDocAntEle::chave);
            }
        }
    }
}

} // namespace RUVeCTe
