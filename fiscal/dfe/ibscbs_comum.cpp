// Writing and reading of the tax-reform groups NF-e and CT-e share.

#include "fiscal/dfe/ibscbs_comum.h"

#include "fiscal/dfe/leitura_xml.h"
#include "platform/xml/xml_document.h"

namespace talvex::dfe::ibscbs {

namespace ibscbs_campos = talvex::dfe::campos;

// Builds one tribute's group under the given tag, so the same code serves each tribute whose group
// has this shape. The caller names the rate and value rows (cAliq, cValor), while c supplies the
// rows of the inner groups. Calls follow layout order: rate, gDif, gDevTrib, gRed, value. Moving
// one would move its element. The returned Node owns the finished group.
Node gerarTributo(TRUVeXmlWriter& w, const QString& tag, const CamposTributo& c, const Campo& cAliq,
                  double aliq, const TgDif& dif, const TgDevTrib& dev, const TgRed& red, bool comReducao,
                  const Campo& cValor, double valor) {
    GrupoWriter no(w, tag);
    no.campo(cAliq, aliq, 1);
    // The percentage alone decides: with pDif 0 there is no gDif, whatever vDif holds.
    if (dif.pDif > 0) {
        GrupoWriter d(w, QStringLiteral("gDif"));
        d.campo(c.pDif, dif.pDif, 1);
        d.campo(c.vDif, dif.vDif, 1);
        // The inner group is closed first and its node handed over to the outer one, between the
        // rate and the value.
        no.anexar(d.fechar());
    }
    if (dev.vDevTrib > 0) {
        GrupoWriter d(w, QStringLiteral("gDevTrib"));
        d.campo(c.vDevTrib, dev.vDevTrib, 1);
        no.anexar(d.fechar());
    }
    // Either rate is enough: pRedAliq 60 with pAliqEfet 0 still gives a gRed with both rows. With
    // both at zero, only comReducao brings the group out.
    if (red.pRedAliq > 0 || red.pAliqEfet > 0 || comReducao) {
        GrupoWriter r(w, QStringLiteral("gRed"));
        r.campo(c.pRedAliq, red.pRedAliq, 1);
        r.campo(c.pAliqEfet, red.pAliqEfet, 1);
        no.anexar(r.fechar());
    }
    no.campo(cValor, valor, 1);
    return no.fechar();
}

// Counterpart of gerarTributo for the inner groups. Each is looked up on its own, and one that is
// missing leaves its argument untouched, so a reused model keeps its earlier values.
void lerTributo(const TRUVeXmlNode* no, const CamposTributo& c, TgDif& dif, TgDevTrib& dev, TgRed& red,
                LeitorDecimal dec) {
    if (const TRUVeXmlNode* d = filho(no, "gDif")) {
        dif.pDif = dec(d, c.pDif);
        dif.vDif = dec(d, c.vDif);
    }
    if (const TRUVeXmlNode* d = filho(no, "gDevTrib"))
        dev.vDevTrib = dec(d, c.vDevTrib);
    // A gRed read with both rates zero leaves no mark in the model; to write it again the caller
    // has to pass comReducao.
    if (const TRUVeXmlNode* r = filho(no, "gRed")) {
        red.pRedAliq = dec(r, c.pRedAliq);
        red.pAliqEfet = dec(r, c.pAliqEfet);
    }
}

// Makes the group without testing for zeros or an empty classification, so whether it belongs in
// the document is the caller's decision.
Node gerarTribRegular(TRUVeXmlWriter& w, const TgTribRegular& t) {
    namespace f = ibscbs_campos::gTribRegular;
    GrupoWriter no(w, QStringLiteral("gTribRegular"));
    // The model holds an enum; lerTribRegular turns the text back with StrToCSTIBSCBS.
    no.campo(f::CSTReg, CSTIBSCBSToStr(t.CSTReg), 1);
    no.campo(f::cClassTribReg, t.cClassTribReg, 1);
    no.campo(f::pAliqEfetRegIBSUF, t.pAliqEfetRegIBSUF, 1);
    no.campo(f::vTribRegIBSUF, t.vTribRegIBSUF, 1);
    no.campo(f::pAliqEfetRegIBSMun, t.pAliqEfetRegIBSMun, 1);
    no.campo(f::vTribRegIBSMun, t.vTribRegIBSMun, 1);
    no.campo(f::pAliqEfetRegCBS, t.pAliqEfetRegCBS, 1);
    no.campo(f::vTribRegCBS, t.vTribRegCBS, 1);
    return no.fechar();
}

// Unconditional as well: a default TgTribCompraGov still yields a group node.
Node gerarTribCompraGov(TRUVeXmlWriter& w, const TgTribCompraGov& t) {
    namespace f = ibscbs_campos::gTribCompraGov;
    GrupoWriter no(w, QStringLiteral("gTribCompraGov"));
    no.campo(f::pAliqIBSUF, t.pAliqIBSUF, 1);
    no.campo(f::vTribIBSUF, t.vTribIBSUF, 1);
    no.campo(f::pAliqIBSMun, t.pAliqIBSMun, 1);
    no.campo(f::vTribIBSMun, t.vTribIBSMun, 1);
    no.campo(f::pAliqCBS, t.pAliqCBS, 1);
    no.campo(f::vTribCBS, t.vTribCBS, 1);
    return no.fechar();
}

// Has no condition on the two amounts; the caller chooses when to call it.
Node gerarEstornoCred(TRUVeXmlWriter& w, const TgEstornoCred& e) {
    GrupoWriter no(w, QStringLiteral("gEstornoCred"));
    no.campo(ibscbs_campos::gEstornoCred::vIBSEstCred, e.vIBSEstCred, 1);
    no.campo(ibscbs_campos::gEstornoCred::vCBSEstCred, e.vCBSEstCred, 1);
    return no.fechar();
}

// Once the group is found every member is overwritten, numbers through dec, so the family's
// reading decides what a missing or malformed number becomes.
void lerTribRegular(const TRUVeXmlNode* no, TgTribRegular& t, LeitorDecimal dec) {
    const TRUVeXmlNode* r = filho(no, "gTribRegular");
    if (!r)
        return;
    namespace f = ibscbs_campos::gTribRegular;
    t.CSTReg = StrToCSTIBSCBS(texto(r, f::CSTReg));
    t.cClassTribReg = texto(r, f::cClassTribReg);
    t.pAliqEfetRegIBSUF = dec(r, f::pAliqEfetRegIBSUF);
    t.vTribRegIBSUF = dec(r, f::vTribRegIBSUF);
    t.pAliqEfetRegIBSMun = dec(r, f::pAliqEfetRegIBSMun);
    t.vTribRegIBSMun = dec(r, f::vTribRegIBSMun);
    t.pAliqEfetRegCBS = dec(r, f::pAliqEfetRegCBS);
    t.vTribRegCBS = dec(r, f::vTribRegCBS);
}

void lerTribCompraGov(const TRUVeXmlNode* no, TgTribCompraGov& t, LeitorDecimal dec) {
    const TRUVeXmlNode* c = filho(no, "gTribCompraGov");
    if (!c)
        return;
    namespace f = ibscbs_campos::gTribCompraGov;
    t.pAliqIBSUF = dec(c, f::pAliqIBSUF);
    t.vTribIBSUF = dec(c, f::vTribIBSUF);
    t.pAliqIBSMun = dec(c, f::pAliqIBSMun);
    t.vTribIBSMun = dec(c, f::vTribIBSMun);
    t.pAliqCBS = dec(c, f::pAliqCBS);
    t.vTribCBS = dec(c, f::vTribCBS);
}

void lerEstornoCred(const TRUVeXmlNode* no, TgEstornoCred& e, LeitorDecimal dec) {
    if (const TRUVeXmlNode* g = filho(no, "gEstornoCred")) {
        e.vIBSEstCred = dec(g, ibscbs_campos::gEstornoCred::vIBSEstCred);
        e.vCBSEstCred = dec(g, ibscbs_campos::gEstornoCred::vCBSEstCred);
    }
}

} // namespace talvex::dfe::ibscbs
