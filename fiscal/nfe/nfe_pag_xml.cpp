// The cobr and pag groups: writing and reading.

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/nfe/campos_pag.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_reader.h"
#include "fiscal/nfe/nfe_writer.h"

using T = TRUVeTipoCampo;
namespace f = talvex::nfe::campos;
using namespace RUVeNFeConversao;

TNFeXmlWriter::Node TNFeXmlWriter::GerarCobr() {
    const TCobr& c = FNFe->Cobr;
    const TFat& f = c.Fat;
    const Currency zero;
    // Either an invoice number or one positive amount makes an invoice; a number of blanks only
    // counts as empty. The test must stay the mirror of the one in GerarFat, or cobr could be
    // opened for an invoice that GerarFat then leaves out.
    const bool temFat = !f.nFat.trimmed().isEmpty() || f.vOrig > zero || f.vDesc > zero || f.vLiq > zero;
    if (!temFat && c.Dup.Count() == 0)
        return nullptr;
    talvex::dfe::GrupoWriter no(*this, QStringLiteral("cobr"));
    // GerarFat returns null when there are only instalments. The invoice goes in before the
    // instalments.
    no.anexar(GerarFat());
    no.anexar(GerarDup());
    return no.fechar();
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarFat() {
    const TFat& f = FNFe->Cobr.Fat;
    const Currency zero;
    if (f.nFat.trimmed().isEmpty() && !(f.vOrig > zero) && !(f.vDesc > zero) && !(f.vLiq > zero))
        return nullptr;
    // The invoice fields get occurrence 1 only when the option is on and the layout is 4.00 or
    // later; an older layout gets 0 whatever the option says.
    const int occ = Opcoes().CamposFatObrigatorios && FVersao >= 400 ? 1 : 0;
    talvex::dfe::GrupoWriter no(*this, QStringLiteral("fat"));
    // The local f does not hide the namespace alias here: a name before :: is looked up among
    // namespaces and types only.
    no.campo(f::fat::nFat, f.nFat, occ);
    no.campo(f::fat::vOrig, f.vOrig.toDouble(), occ);
    no.campo(f::fat::vDesc, f.vDesc.toDouble(), occ);
    no.campo(f::fat::vLiq, f.vLiq.toDouble(), occ);
    return no.fechar();
}

TNFeXmlWriter::Nodes TNFeXmlWriter::GerarDup() {
    Nodes r;
    const TDupCollection& l = FNFe->Cobr.Dup;
    // For instalments the layout version alone decides, and only for number and due date; vDup
    // takes the default of campo.
    const int occ = FVersao >= 400 ? 1 : 0;
    for (int i = 0; i < l.Count(); ++i) {
        const TDupCollectionItem& d = *l[i];
        talvex::dfe::GrupoWriter no(*this, QStringLiteral("dup"));
        no.campo(f::dup::nDup, d.nDup, occ);
        no.campo(f::dup::dVenc, d.dVenc, occ);
        no.campo(f::dup::vDup, d.vDup.toDouble());
        r.push_back(no.fechar());
    }
    // The limit only raises an alert: 120 instalments pass silently, 121 raise it, and in both
    // cases every element is returned.
    if (l.Count() > 120)
        wAlerta(QStringLiteral("Y07"), QStringLiteral("dup"), QStringLiteral("Numero do item"),
                QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 120"));
    return r;
}

TNFeXmlWriter::Nodes TNFeXmlWriter::GerarPag() {
    Nodes r;
    const TpagCollection& l = FNFe->pag;
    const bool v400 = FVersao >= 400;
    // Checked before the layouts part, so the alert covers both forms; the payments are still
    // written.
    if (l.Count() > 100)
        wAlerta(QStringLiteral("YA01"), QStringLiteral("pag"), QString(),
                QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 100"));
    if (!v400) {
        // Older layouts: each payment is its own pag element.
        for (int i = 0; i < l.Count(); ++i)
            r.push_back(gerarPagamento(*l[i], QStringLiteral("pag"), false));
        return r;
    }
    // From 4.00 on one pag holds all payments and then the change, and it is built even for an
    // empty list, where the older layouts yield no element at all.
    talvex::dfe::GrupoWriter pag(*this, QStringLiteral("pag"));
    for (int i = 0; i < l.Count(); ++i)
        pag.anexar(gerarPagamento(*l[i], QStringLiteral("detPag"), true));
    pag.campo(f::pag::vTroco, l.vTroco.toDouble());
    r.push_back(pag.fechar());
    return r;
}

// Shared by both layouts: the caller picks the element name, and v400 adds indPag in front. Two
// payments thus become two pag elements in 3.10, or two detPag inside one pag in 4.00.
TNFeXmlWriter::Node TNFeXmlWriter::gerarPagamento(const TpagCollectionItem& pg, const QString& tag,
                                                  bool v400) {
    talvex::dfe::GrupoWriter no(*this, tag);
    if (v400)
        no.campo(f::pag::indPag, indPagToStr(pg.indPag));
    no.campo(f::pag::tPag, FormaPagamentoToStr(pg.tPag));
    no.campo(f::pag::xPag, pg.xPag);
    no.campo(f::pag::vPag, pg.vPag.toDouble());
    no.campo(f::pag::dPag, pg.dPag);
    // The two fields go as a pair: when either is filled, both are handed to campo.
    if (!pg.CNPJPag.isEmpty() || !pg.UFPag.isEmpty()) {
        no.campo(f::pag::CNPJPag, pg.CNPJPag);
        no.campo(f::pag::UFPag, pg.UFPag);
    }
    // tpIntegra alone opens the card group, as in the JSON table; without it the other card fields
    // are not written.
    if (pg.tpIntegra != TtpIntegra::tiNaoInformado) {
        talvex::dfe::GrupoWriter card(*this, QStringLiteral("card"));
        card.campo(f::card::tpIntegra, tpIntegraToStr(pg.tpIntegra));
        card.campo(f::card::CNPJ, pg.CNPJ);
        card.campo(f::card::tBand, BandeiraCartaoToStr(pg.tBand));
        card.campo(f::card::cAut, pg.cAut);
        card.campo(f::card::CNPJReceb, pg.CNPJReceb);
        card.campo(f::card::idTermPag, pg.idTermPag);
        no.anexar(card.fechar());
    }
    return no.fechar();
}

// ---------------------------------------------------------------------------------------------------------------
// Reading

using namespace talvex::dfe;

void TNFeXmlReader::LerCobrPag(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    if (const TRUVeXmlNode* cobr = filho(ANode, "cobr")) {
        TCobr& c = FNFe->Cobr;
        if (const TRUVeXmlNode* fat = filho(cobr, "fat")) {
            c.Fat.nFat = texto(fat, f::fat::nFat);
            c.Fat.vOrig = talvex::dfe::valor(fat, f::fat::vOrig);
            c.Fat.vDesc = talvex::dfe::valor(fat, f::fat::vDesc);
            c.Fat.vLiq = talvex::dfe::valor(fat, f::fat::vLiq);
        }
        // Cleared only once cobr is found, so a second read does not append to the first; a tree
        // without cobr leaves the billing as it was.
        c.Dup.Clear();
        for (const TRUVeXmlNode* d : talvex::dfe::filhos(cobr, "dup")) {
            TDupCollectionItem* item = c.Dup.New();
            item->nDup = texto(d, f::dup::nDup);
            item->dVenc = data(d, f::dup::dVenc);
            item->vDup = talvex::dfe::valor(d, f::dup::vDup);
        }
    }

    const int versao = FVersao;
    // Below 3.00 the payment list is neither read nor cleared.
    if (versao < 300)
        return;
    TpagCollection& l = FNFe->pag;
    // Emptied before pag is looked for, so a 4.00 document without that element ends with no
    // payments.
    l.Clear();
    // The nodes are gathered first so that one loop reads both layouts: the detPag children of the
    // single pag from 4.00 on, the repeated pag elements before it.
    std::vector<const TRUVeXmlNode*> pagamentos;
    if (versao >= 400) {
        const TRUVeXmlNode* pag = filho(ANode, "pag");
        if (!pag)
            return;
        l.vTroco = talvex::dfe::valor(pag, f::pag::vTroco);
        for (const TRUVeXmlNode* d : talvex::dfe::filhos(pag, "detPag"))
            pagamentos.push_back(d);
    } else {
        for (const TRUVeXmlNode* d : talvex::dfe::filhos(ANode, "pag"))
            pagamentos.push_back(d);
    }
    for (const TRUVeXmlNode* d : pagamentos) {
        TpagCollectionItem* pg = l.New();
        bool ok = false;
        // The converters' results are stored as returned; ok only satisfies their signature.
        pg->indPag = StrToindPag(texto(d, f::pag::indPag));
        pg->tPag = StrToFormaPagamento(ok, texto(d, f::pag::tPag));
        pg->xPag = texto(d, f::pag::xPag);
        pg->vPag = talvex::dfe::valor(d, f::pag::vPag);
        pg->dPag = data(d, f::pag::dPag);
        pg->CNPJPag = texto(d, f::pag::CNPJPag);
        pg->UFPag = texto(d, f::pag::UFPag);
        // Without a card element tpIntegra keeps its default tiNaoInformado, and gerarPagamento
        // then writes no card for this payment.
        if (const TRUVeXmlNode* card = filho(d, "card")) {
            pg->tpIntegra = RUVeDFeConversao::StrToTpIntegra(ok, texto(card, f::card::tpIntegra));
            pg->CNPJ = texto(card, f::card::CNPJ);
            pg->tBand = StrToBandeiraCartao(ok, texto(card, f::card::tBand));
            pg->cAut = texto(card, f::card::cAut);
            pg->CNPJReceb = texto(card, f::card::CNPJReceb);
            pg->idTermPag = texto(card, f::card::idTermPag);
        }
    }
}
