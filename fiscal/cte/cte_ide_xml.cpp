// The identification (ide) and complement (compl) groups: writing and reading.

#include "fiscal/cte/campos_ide.h"
#include "fiscal/cte/cte_classes.h"
#include "fiscal/cte/cte_leitura.h"
#include "fiscal/cte/cte_reader.h"
#include "fiscal/cte/cte_writer.h"
#include "fiscal/dfe/conversao_legada.h"
#include "platform/xml/xml_util.h"

namespace RUVeCTe {

namespace fi = talvex::cte::campos;
using talvex::dfe::GrupoWriter;
namespace U = RUVeDFeUtil;
namespace C = RUVeDFeConversao;

// One method writes the group for the four kinds of document and for several layouts. The kind
// tests and FVersao (layout times one hundred, so 300 is 3.00) choose the fields, and the sequence
// of the calls is the sequence of the elements. A new field therefore has to go in at its place,
// under the right tests.
TCTeXmlWriter::Node TCTeXmlWriter::GerarIde() {
    TIde& ide = *FCTe->ide;
    namespace f = fi::ide;
    GrupoWriter g(*this, QStringLiteral("ide"));
    g.campo(f::cUF, ide.cUF);
    // The code is written first and marked afterwards, so a bad state code still leaves a complete
    // group to look at. The other checks in this method work the same way.
    if (!U::ValidarCodigoUF(ide.cUF))
        g.invalido(f::cUF);
    g.campo(f::cCT, ide.cCT);
    g.campo(f::CFOP, ide.CFOP);
    g.campo(f::natOp, ide.natOp);
    // Tested for equality, not as a lower bound: the payment form belongs to layout 2.00 alone and
    // is gone from 3.00 on.
    if (FVersao == 200)
        g.campo(f::forPag, tpforPagToStr(ide.forPag));
    g.campo(f::mod, ide.modelo);
    g.campo(f::serie, ide.serie);
    g.campo(f::nCT, ide.nCT);
    // Two descriptions of the same instant: from 3.00 on it goes as text with its offset, before
    // that as the plain date and time held.
    if (FVersao >= 300)
        g.campo(f::dhEmi, dataHoraComOffset(ide.dhEmi));
    else
        g.campo(f::dhEmi200, ide.dhEmi);
    g.campo(f::tpImp, TipoImpressaoToStr(ide.tpImp));
    g.campo(f::tpEmis, C::TpEmisToStr(ide.tpEmis));
    g.campo(f::cDV, ide.cDV);
    g.campo(f::tpAmb, C::TpAmbToStr(ide.tpAmb));
    g.campo(f::tpCTe, tpCTToStr(ide.tpCTe));
    if (!ehGTVe())
        g.campo(f::procEmi, ProcessoEmissaoToStr(ide.procEmi));
    g.campo(f::verProc, ide.verProc);
    // Written only for yes, so a missing element means no. LerIde keeps to this by taking any text
    // other than "1" as tiNao.
    if (ehCTe() && FVersao >= 300 && ide.indGlobalizado == TIndicador::tiSim)
        g.campo(f::indGlobalizado, QStringLiteral("1"));
    // The referenced key is cut to its digits before it is written and checked, so one held with
    // blanks between its blocks still passes as a key. An empty one is not marked, since the
    // reference is optional.
    if (FVersao == 200) {
        const QString ref = talvex::dfe::onlyDigits(ide.refCTe);
        g.campo(f::refCTE, ref);
        if (!ref.isEmpty() && !U::ValidarChave(ref))
            g.invalido(f::refCTE);
    }
    g.municipio(f::cMunEnv, ide.cMunEnv);
    g.campo(f::xMunEnv, ide.xMunEnv);
    g.uf(f::UFEnv, ide.UFEnv);
    g.campo(f::modal, ModalToStr(ide.modal));
    g.campo(f::tpServ, TpServToStr(ide.tpServ));
    // CT-e OS carries the payer's registration indicator here, right after the service type; CT-e
    // and GTV-e carry it further down, after the pickup fields. The two calls cannot be merged
    // without moving the element for one of the kinds.
    if (ehOS() && FVersao >= 300)
        g.campo(f::indIETomaOS, indIEDestToStr(ide.indIEToma));
    // GTV-e matches neither branch and so gets no route at all, whatever the fields hold.
    if (ehCTe() || ehOS()) {
        // The route is required of the CT-e only, and only the CT-e's is checked.
        const int r = ehCTe() ? 1 : 0;
        g.campo(f::cMunIni, ide.cMunIni, r);
        if (ehCTe() && !U::ValidarMunicipio(ide.cMunIni))
            g.invalido(f::cMunIni);
        g.campo(f::xMunIni, ide.xMunIni, r);
        g.campo(f::UFIni, ide.UFIni, r);
        if (ehCTe() && !U::ValidarUF(ide.UFIni))
            g.invalido(f::UFIni);
        g.campo(f::cMunFim, ide.cMunFim, r);
        if (ehCTe() && !U::ValidarMunicipio(ide.cMunFim))
            g.invalido(f::cMunFim);
        g.campo(f::xMunFim, ide.xMunFim, r);
        g.campo(f::UFFim, ide.UFFim, r);
        if (ehCTe() && !U::ValidarUF(ide.UFFim))
            g.invalido(f::UFFim);
    } else if (ehSimp()) {
        // The simplified CT-e names only the two states of its route, without municipalities.
        g.uf(f::UFIniSimp, ide.UFIni);
        g.uf(f::UFFimSimp, ide.UFFim);
    }
    if (ehCTe() || ehSimp()) {
        g.campo(f::retira, TpRetiraToStr(ide.retira));
        g.campo(f::xDetRetira, ide.xDetRetira);
    }
    if ((ehCTe() || ehGTVe()) && FVersao >= 300)
        g.campo(f::indIEToma, indIEDestToStr(ide.indIEToma));
    if (ehGTVe()) {
        g.campo(f::dhSaidaOrig, dataHoraComOffset(ide.dhSaidaOrig));
        g.campo(f::dhChegadaDest, dataHoraComOffset(ide.dhChegadaDest));
    }
    // Both forms of the payer are tried. GerarToma3 gives null once toma4 holds a name, so anexar
    // must go on accepting a null node.
    if (ehCTe() || ehGTVe()) {
        g.anexar(GerarToma3());
        g.anexar(GerarToma4());
    }
    if (ehOS())
        g.anexar(GerarInfPercurso());
    // The contingency's time and reason go out for this emission type alone; values held under
    // another type stay in the model and are not written.
    if (ide.tpEmis == TRUVeTipoEmissao::teFSDA) {
        if (FVersao >= 300)
            g.campo(f::dhCont, dataHoraComOffset(ide.dhCont));
        else
            g.campo(f::dhCont200, ide.dhCont);
        g.campo(f::xJust, ide.xJust);
    }
    g.anexar(GerargCompraGov());
    return g.fechar();
}

// Writes the payer as a code pointing to one of the document's parties. The name in toma4 decides:
// if it holds more than blanks, the payer is a party of its own and this group is left out, even
// when toma03 has a code.
TCTeXmlWriter::Node TCTeXmlWriter::GerarToma3() {
    const TIde& ide = *FCTe->ide;
    if (!ide.toma4->xNome.trimmed().isEmpty())
        return nullptr;
    // The layout is tested before the kind: 2.00 gives toma03 for any document, and later layouts
    // give toma for a GTV-e and toma3 for the rest. LerIde looks for these same three names, so a
    // new one has to be added there as well.
    const QString nome = FVersao == 200 ? QStringLiteral("toma03")
                         : ehGTVe()     ? QStringLiteral("toma")
                                        : QStringLiteral("toma3");
    GrupoWriter g(*this, nome);
    g.campo(fi::toma3::toma, TomadorToStr(ide.toma03->Toma));
    return g.fechar();
}

// Returns one node for each state passed through, to be attached straight to ide with no element
// around them. With 11 states, 11 nodes are built and limite then gets 11 against 10.
TCTeXmlWriter::Nodes TCTeXmlWriter::GerarInfPercurso() {
    Nodes r;
    const TinfPercursoCollection& l = *FCTe->ide->infPercurso;
    for (int i = 0; i < l.Count(); ++i) {
        GrupoWriter g(*this, QStringLiteral("infPercurso"));
        g.campo(fi::infPercurso::UFPer, l[i]->UFPer);
        r.push_back(g.fechar());
    }
    limite(l.Count(), 10, "#023", "infPercurso");
    return r;
}

// The reduction rate alone decides whether the group exists: at zero or below nothing is written,
// even if a government entity is set.
TCTeXmlWriter::Node TCTeXmlWriter::GerargCompraGov() {
    const TgCompraGovReduzido& gc = *FCTe->ide->gCompraGov;
    if (gc.pRedutor <= 0)
        return nullptr;
    GrupoWriter g(*this, QStringLiteral("gCompraGov"));
    g.campo(fi::gCompraGov::tpEnteGov, tpEnteGovToStr(gc.tpEnteGov));
    g.campo(fi::gCompraGov::pRedutor, gc.pRedutor);
    return g.fechar();
}

// Decides first whether anything would be written, then writes. The test has to mirror the fields
// below for each kind: a field added to the output but not to the test would be lost whenever it
// is the only one filled.
TCTeXmlWriter::Node TCTeXmlWriter::GerarCompl() {
    TCompl& c = *FCTe->Compl;
    namespace f = fi::compl_;
    const TFluxo& fl = *c.fluxo;
    // The same condition under which GerarFluxo returns null; the two must change together, or an
    // empty compl could be written.
    const bool fluxoVazio = fl.xOrig.trimmed().isEmpty() && fl.xDest.trimmed().isEmpty() &&
                            fl.xRota.trimmed().isEmpty() && fl.pass->Count() == 0;
    // Either half missing makes the whole delivery count as empty, as GerarEntrega needs both: a
    // date kind with no time kind does not keep compl alive.
    const bool entregaVazia = !ehCTe() || c.Entrega->TipoData == TCTeTipoDataPeriodo::tdNaoInformado ||
                              c.Entrega->TipoHora == TCTeTipoHorarioIntervalo::thNaoInformado;
    // Texts that the kind does not write are not counted. A simplified CT-e with only xEmi filled,
    // or a GTV-e with only origCalc, gets no compl.
    const bool textosVazios =
        c.xCaracAd.trimmed().isEmpty() && c.xCaracSer.trimmed().isEmpty() &&
        (ehSimp() || c.xEmi.trimmed().isEmpty()) &&
        (!ehCTe() || (c.origCalc.trimmed().isEmpty() && c.destCalc.trimmed().isEmpty())) &&
        c.xObs.trimmed().isEmpty();
    // For a GTV-e the flow is passed over, because it is not written for that kind; a filled flow
    // alone must not open the group.
    if (textosVazios && (ehGTVe() || fluxoVazio) && entregaVazia && c.ObsCont->Count() == 0 &&
        c.ObsFisco->Count() == 0)
        return nullptr;
    GrupoWriter g(*this, QStringLiteral("compl"));
    g.campo(f::xCaracAd, c.xCaracAd);
    g.campo(f::xCaracSer, c.xCaracSer);
    if (!ehSimp())
        g.campo(f::xEmi, c.xEmi);
    if (!ehGTVe())
        g.anexar(GerarFluxo());
    if (ehCTe()) {
        g.anexar(GerarEntrega());
        g.campo(f::origCalc, c.origCalc);
        g.campo(f::destCalc, c.destCalc);
    }
    // The remark has its own description for the CT-e and another for the remaining kinds.
    // LerCompl reads it through xObs for all of them.
    g.campo(ehCTe() ? f::xObs : f::xObsOutros, c.xObs);
    g.anexar(GerarObs(false));
    g.anexar(GerarObs(true));
    return g.fechar();
}

// Places the passages between origin and destination, with the route code last. A single passage
// is enough to produce the group, even when the three texts are blank.
TCTeXmlWriter::Node TCTeXmlWriter::GerarFluxo() {
    const TFluxo& fl = *FCTe->Compl->fluxo;
    if (fl.xOrig.trimmed().isEmpty() && fl.xDest.trimmed().isEmpty() && fl.xRota.trimmed().isEmpty() &&
        fl.pass->Count() == 0)
        return nullptr;
    GrupoWriter g(*this, QStringLiteral("fluxo"));
    g.campo(fi::fluxo::xOrig, fl.xOrig);
    for (int i = 0; i < fl.pass->Count(); ++i) {
        GrupoWriter p(*this, QStringLiteral("pass"));
        p.campo(fi::pass::xPass, (*fl.pass)[i]->xPass);
        g.anexar(p.fechar());
    }
    // Checked once all passages are attached, so an excess is reported with its full count and no
    // passage is dropped.
    limite(fl.pass->Count(), 990, "#065", "pass");
    g.campo(fi::fluxo::xDest, fl.xDest);
    g.campo(fi::fluxo::xRota, fl.xRota);
    return g.fechar();
}

namespace {

// Always hh:mm:ss, whatever the machine's time format.
QString horaTexto(const QDateTime& h) {
    // An invalid time becomes an empty text instead of a made-up hour; five past two in the
    // afternoon becomes "14:05:00".
    return h.isValid() ? h.time().toString(QStringLiteral("HH:mm:ss")) : QString();
}

} // namespace

// Writes one date form and one time form, each picked by its own selector, so any date form can go
// with any time form. If either selector yields egNenhum the whole group is left out, never half
// of it.
TCTeXmlWriter::Node TCTeXmlWriter::GerarEntrega() {
    const TEntrega& e = *FCTe->Compl->Entrega;
    if (e.GrupoData() == TEntregaGrupo::egNenhum || e.GrupoHora() == TEntregaGrupo::egNenhum)
        return nullptr;
    GrupoWriter g(*this, QStringLiteral("Entrega"));
    switch (e.GrupoData()) {
    case TEntregaGrupo::egSemData: {
        GrupoWriter d(*this, QStringLiteral("semData"));
        d.campo(fi::semData::tpPer, TpDataPeriodoToStr(e.semData->tpPer));
        g.anexar(d.fechar());
        break;
    }
    case TEntregaGrupo::egComData: {
        GrupoWriter d(*this, QStringLiteral("comData"));
        d.campo(fi::comData::tpPer, TpDataPeriodoToStr(e.comData->tpPer));
        // Only the date is passed on; the clock part of the held value is dropped, which matches
        // the midnight LerEntrega puts there.
        d.campo(fi::comData::dProg, QVariant(e.comData->dProg.date()));
        g.anexar(d.fechar());
        break;
    }
    // Stands for the period with start and end. egNenhum cannot arrive here, having returned
    // above, but a new date form added to the enumeration would land here unless given its own
    // case.
    default: {
        GrupoWriter d(*this, QStringLiteral("noPeriodo"));
        d.campo(fi::noPeriodo::tpPer, TpDataPeriodoToStr(e.noPeriodo->tpPer));
        d.campo(fi::noPeriodo::dIni, QVariant(e.noPeriodo->dIni.date()));
        d.campo(fi::noPeriodo::dFim, QVariant(e.noPeriodo->dFim.date()));
        g.anexar(d.fechar());
        break;
    }
    }
    switch (e.GrupoHora()) {
    case TEntregaGrupo::egSemHora: {
        GrupoWriter h(*this, QStringLiteral("semHora"));
        h.campo(fi::semHora::tpHor, TpHorarioIntervaloToStr(e.semHora->tpHor));
        g.anexar(h.fechar());
        break;
    }
    case TEntregaGrupo::egComHora: {
        GrupoWriter h(*this, QStringLiteral("comHora"));
        h.campo(fi::comHora::tpHor, TpHorarioIntervaloToStr(e.comHora->tpHor));
        h.campo(fi::comHora::hProg, horaTexto(e.comHora->hProg));
        g.anexar(h.fechar());
        break;
    }
    // The interval between two times, reached by elimination just like the period above.
    default: {
        GrupoWriter h(*this, QStringLiteral("noInter"));
        h.campo(fi::noInter::tpHor, TpHorarioIntervaloToStr(e.noInter->tpHor));
        h.campo(fi::noInter::hIni, horaTexto(e.noInter->hIni));
        h.campo(fi::noInter::hFim, horaTexto(e.noInter->hFim));
        g.anexar(h.fechar());
        break;
    }
    }
    return g.fechar();
}

// One body for the contributor's and the tax authority's remarks: the flag picks the list, the
// element name, the description of the text and the wording of the limit.
TCTeXmlWriter::Nodes TCTeXmlWriter::GerarObs(bool fisco) {
    Nodes r;
    const TObsContCollection& l = fisco ? *FCTe->Compl->ObsFisco : *FCTe->Compl->ObsCont;
    const QString tag = fisco ? QStringLiteral("ObsFisco") : QStringLiteral("ObsCont");
    for (int i = 0; i < l.Count(); ++i) {
        const TObsContCollectionItem& o = *l[i];
        // The field's name is an attribute of the element, not a child, so it is set on the node
        // itself and does not pass through campo. That is why its length and presence are checked
        // by hand below.
        GrupoWriter g(*this, tag);
        // The field's name goes as it is held.
        g.no()->SetAttribute(fi::obs::xCampo.tagTexto(), o.xCampo);
        // The trimmed copy serves the checks only: "  ABC  " is measured as 3 characters but
        // written with its blanks. A name of blanks alone raises the second alert, and the remark
        // is still written.
        const QString campo = o.xCampo.trimmed();
        if (campo.size() > fi::obs::xCampo.max)
            g.alerta(fi::obs::xCampo, QStringLiteral("Tamanho maior que o máximo permitido"));
        if (campo.isEmpty())
            g.alerta(fi::obs::xCampo, QStringLiteral("Nenhum valor informado"));
        g.campo(fisco ? fi::obs::xTextoFisco : fi::obs::xTexto, o.xTexto);
        r.push_back(g.fechar());
    }
    // The limit holds for each list by itself: ten remarks of the contributor and ten of the tax
    // authority are both within it.
    limite(l.Count(), 10, "F01", fisco ? "ObsFisco" : "ObsCont",
           fisco ? QStringLiteral("Observações de interesse do Fisco")
                 : QStringLiteral("Observações de interesse do Contribuite"));
    return r;
}

// ---------------------------------------------------------------------------------------------------------------
// Reading

namespace L = talvex::cte::leitura;
using talvex::dfe::filho;
using talvex::dfe::filhos;
using talvex::dfe::inteiro;
using talvex::dfe::texto;

// Fills ide from the file without asking for the kind of document: fields that GerarIde writes for
// some kinds only are looked up in every case. Without the node, ide stays untouched.
void TCTeXmlReader::LerIde(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    L::exigirConteudo(ANode);
    TIde& ide = *FCTe->ide;
    namespace f = fi::ide;
    ide.cUF = inteiro(ANode, f::cUF);
    ide.cCT = inteiro(ANode, f::cCT);
    ide.CFOP = L::numeroObrigatorio(ANode, f::CFOP);
    ide.natOp = texto(ANode, f::natOp);
    ide.modelo = L::numeroObrigatorio(ANode, f::mod);
    ide.serie = L::numeroObrigatorio(ANode, f::serie);
    ide.nCT = inteiro(ANode, f::nCT);
    // From layout 3.00 on the instant carries its offset; an older layout writes the clock time alone.
    ide.dhEmi = instanteDoLayout(ANode, f::dhEmi);
    L::codigo(ANode, f::tpImp, C::StrToTpImp, ide.tpImp);
    L::codigo(ANode, f::tpEmis, C::StrToTpEmis, ide.tpEmis);
    ide.cDV = inteiro(ANode, f::cDV);
    L::codigo(ANode, f::tpAmb, C::StrToTpAmb, ide.tpAmb);
    L::codigo(ANode, f::tpCTe, StrTotpCT, ide.tpCTe);
    L::codigo(ANode, f::procEmi, C::StrToProcEmi, ide.procEmi);
    ide.verProc = texto(ANode, f::verProc);
    ide.indGlobalizado =
        texto(ANode, f::indGlobalizado) == QLatin1String("1") ? TIndicador::tiSim : TIndicador::tiNao;
    // Kept as the file has it; GerarIde cuts it to digits when writing.
    ide.refCTe = texto(ANode, f::refCTE);
    ide.cMunEnv = inteiro(ANode, f::cMunEnv);
    ide.xMunEnv = texto(ANode, f::xMunEnv);
    ide.UFEnv = texto(ANode, f::UFEnv);
    L::codigo(ANode, f::modal, C::StrToTpModal, ide.modal);
    L::codigo(ANode, f::tpServ, StrToTpServ, ide.tpServ);
    ide.cMunIni = inteiro(ANode, f::cMunIni);
    ide.xMunIni = texto(ANode, f::xMunIni);
    ide.UFIni = texto(ANode, f::UFIni);
    ide.cMunFim = inteiro(ANode, f::cMunFim);
    ide.xMunFim = texto(ANode, f::xMunFim);
    ide.UFFim = texto(ANode, f::UFFim);
    L::codigo(ANode, f::retira, StrToTpRetira, ide.retira);
    ide.xDetRetira = texto(ANode, f::xDetRetira);
    L::codigo(ANode, f::indIEToma, C::StrToIndIEDest, ide.indIEToma);
    ide.dhSaidaOrig = instanteDoLayout(ANode, f::dhSaidaOrig);
    ide.dhChegadaDest = instanteDoLayout(ANode, f::dhChegadaDest);
    ide.dhCont = instanteDoLayout(ANode, f::dhCont);
    ide.xJust = texto(ANode, f::xJust);

    // Without the element, the group's values stay as they are.
    if (const TRUVeXmlNode* gc = filho(ANode, "gCompraGov")) {
        // An empty entity code is mapped to tcgNenhum here, before the conversion, which raises on
        // codes it does not know.
        const QString ente = texto(gc, fi::gCompraGov::tpEnteGov);
        // An unknown code raises the table's own message.
        ide.gCompraGov->tpEnteGov = ente.isEmpty() ? TtpEnteGov::tcgNenhum : StrTotpEnteGov(ente);
        ide.gCompraGov->pRedutor = L::decimal(gc, fi::gCompraGov::pRedutor);
    }
    for (const TRUVeXmlNode* p : filhos(ANode, "infPercurso"))
        ide.infPercurso->New()->UFPer = texto(p, fi::infPercurso::UFPer);
    // The name depends on layout and kind, as set in GerarToma3. The first one present is read and
    // the search ends there.
    for (const char* nome : {"toma03", "toma3", "toma"})
        if (const TRUVeXmlNode* t = filho(ANode, nome)) {
            L::codigo(t, fi::toma3::toma, StrToTomador, ide.toma03->Toma);
            break;
        }
    // The payer as a party of its own also comes under two names, with toma4 preferred. LerToma4
    // is called in any case and receives null when neither is there.
    const TRUVeXmlNode* t4 = filho(ANode, "toma4");
    LerToma4(t4 ? t4 : filho(ANode, "tomaTerceiro"));
}

// Reads the texts, the flow, the delivery and both lists of remarks, whatever the kind of
// document.
void TCTeXmlReader::LerCompl(const TRUVeXmlNode* ANode) {
    if (!ANode) {
        // Called even without the group, because LerEntrega must still reset the two delivery
        // kinds; returning at once would leave them at their earlier values.
        LerEntrega(nullptr);
        return;
    }
    TCompl& c = *FCTe->Compl;
    namespace f = fi::compl_;
    c.xCaracAd = texto(ANode, f::xCaracAd);
    c.xCaracSer = texto(ANode, f::xCaracSer);
    c.xEmi = texto(ANode, f::xEmi);
    c.origCalc = texto(ANode, f::origCalc);
    c.destCalc = texto(ANode, f::destCalc);
    c.xObs = texto(ANode, f::xObs);
    if (const TRUVeXmlNode* fl = filho(ANode, "fluxo")) {
        c.fluxo->xOrig = texto(fl, fi::fluxo::xOrig);
        c.fluxo->xDest = texto(fl, fi::fluxo::xDest);
        c.fluxo->xRota = texto(fl, fi::fluxo::xRota);
        for (const TRUVeXmlNode* p : filhos(fl, "pass"))
            c.fluxo->pass->New()->xPass = texto(p, fi::pass::xPass);
    }
    // A missing Entrega arrives as null, which LerEntrega takes as not informed.
    LerEntrega(filho(ANode, "Entrega"));
    // Pairs each element name with the list it fills, since both lists hold the same item type.
    // The pointers are borrowed for the loop; Compl goes on owning the lists.
    for (const auto& [nome, lista] : {std::pair{"ObsCont", c.ObsCont.get()}, {"ObsFisco", c.ObsFisco.get()}})
        for (const TRUVeXmlNode* o : filhos(ANode, nome)) {
            TObsContCollectionItem* item = lista->New();
            // The attribute keeps its blanks: it is written back as held.
            const TRUVeXmlAttribute* a = o->Attributes().Items(fi::obs::xCampo.tagTexto());
            // A remark without the attribute is kept with an empty name, which GerarObs answers
            // with an alert when writing.
            item->xCampo = a ? a->Content() : QString();
            item->xTexto = texto(o, fi::obs::xTexto);
        }
}

// The element found decides the kind of date and, separately, the kind of time; the code inside
// goes to the matching subgroup. GerarEntrega needs both, so a file with only one of them loses
// the delivery when written again.
void TCTeXmlReader::LerEntrega(const TRUVeXmlNode* ANode) {
    TEntrega& e = *FCTe->Compl->Entrega;
    // A document without the delivery group gives none back when written again.
    e.TipoData = TCTeTipoDataPeriodo::tdNaoInformado;
    // Both kinds are reset before the null test, so that a missing group also clears what was
    // held.
    e.TipoHora = TCTeTipoHorarioIntervalo::thNaoInformado;
    if (!ANode)
        return;
    // At most one date form is taken, the first found in this order; the other subgroups are left
    // alone.
    if (const TRUVeXmlNode* d = filho(ANode, "semData")) {
        e.TipoData = TCTeTipoDataPeriodo::tdSemData;
        L::codigo(d, fi::semData::tpPer, StrToTpDataPeriodo, e.semData->tpPer);
    } else if (const TRUVeXmlNode* d = filho(ANode, "comData")) {
        e.TipoData = TCTeTipoDataPeriodo::tdNaData;
        L::codigo(d, fi::comData::tpPer, StrToTpDataPeriodo, e.comData->tpPer);
        // The model holds a date with time, so a day from the file is stored at midnight.
        e.comData->dProg = QDateTime(L::data(d, fi::comData::dProg), QTime(0, 0));
    } else if (const TRUVeXmlNode* d = filho(ANode, "noPeriodo")) {
        e.TipoData = TCTeTipoDataPeriodo::tdNoPeriodo;
        L::codigo(d, fi::noPeriodo::tpPer, StrToTpDataPeriodo, e.noPeriodo->tpPer);
        e.noPeriodo->dIni = QDateTime(L::data(d, fi::noPeriodo::dIni), QTime(0, 0));
        e.noPeriodo->dFim = QDateTime(L::data(d, fi::noPeriodo::dFim), QTime(0, 0));
    }
    // The time of a schedule is a clock time of no particular day.
    const QDate dia(1899, 12, 30);
    // Chosen apart from the date, with the same rule that the first form found is taken.
    if (const TRUVeXmlNode* h = filho(ANode, "semHora")) {
        e.TipoHora = TCTeTipoHorarioIntervalo::thSemHorario;
        L::codigo(h, fi::semHora::tpHor, StrToTpHorarioIntervalo, e.semHora->tpHor);
    } else if (const TRUVeXmlNode* h = filho(ANode, "comHora")) {
        e.TipoHora = TCTeTipoHorarioIntervalo::thNoHorario;
        L::codigo(h, fi::comHora::tpHor, StrToTpHorarioIntervalo, e.comHora->tpHor);
        // The fixed day only completes the value: 08:30:00 is held as that hour on 30 December
        // 1899, and horaTexto takes the time alone when writing. Code that compares these values
        // must not read a meaning into the day.
        e.comHora->hProg = QDateTime(dia, L::hora(h, fi::comHora::hProg));
    } else if (const TRUVeXmlNode* h = filho(ANode, "noInter")) {
        e.TipoHora = TCTeTipoHorarioIntervalo::thNoIntervalo;
        L::codigo(h, fi::noInter::tpHor, StrToTpHorarioIntervalo, e.noInter->tpHor);
        e.noInter->hIni = QDateTime(dia, L::hora(h, fi::noInter::hIni));
        e.noInter->hFim = QDateTime(dia, L::hora(h, fi::noInter::hFim));
    }
}

} // namespace RUVeCTe
