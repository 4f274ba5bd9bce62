// The MDF-e writer's transport-mode frame and the four mode groups.

#include "fiscal/dfe/campo_layout.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/mdfe/campos_modais.h"
#include "fiscal/mdfe/campos_rodo.h"
#include "fiscal/mdfe/mdfe_model.h"
#include "fiscal/mdfe/mdfe_writer.h"
#include "platform/xml/xml_util.h"

using namespace RUVeMDFe;
using talvex::dfe::GrupoWriter;
namespace c = talvex::mdfe::campos;
namespace U = RUVeDFeUtil;
namespace L = RUVeDFeConversao;

// Builds infModal around the one group that fits the manifest's mode. Data left in the model for
// other modes is not written. The switch has no default, so a compiler can warn when a new mode is
// added without a case; a value outside the four would give the frame with its attribute and no
// child.
TMDFeXmlWriter::Node TMDFeXmlWriter::GerarInfModal() {
    Node modal = CreateElement(QStringLiteral("infModal"));
    // The mode's version depends on both the layout and the mode, since each mode has a schema of
    // its own.
    modal->SetAttribute(QStringLiteral("versaoModal"), VersaoModalMDFeToStr(VersaoDF, FMDFe->Ide.modal));
    switch (FMDFe->Ide.modal) {
    case TModalMDFe::moRodoviario:
        modal->AppendChild(GerarRodo());
        break;
    case TModalMDFe::moAereo:
        modal->AppendChild(GerarAereo());
        break;
    case TModalMDFe::moAquaviario:
        modal->AppendChild(GerarAquav());
        break;
    case TModalMDFe::moFerroviario:
        modal->AppendChild(GerarFerrov());
        break;
    }
    return modal;
}

// ---------------------------------------------------------------------------------------------------------------
// Road

TMDFeXmlWriter::Node TMDFeXmlWriter::GerarRodo() {
    namespace f = c::rodo;
    const Trodo& r = FMDFe->rodo;
    GrupoWriter g(*this, QStringLiteral("rodo"));
    // The layouts keep the carrier's registration in different places. 3.00 takes it from infANTT
    // and opens that group when there is something to put in it; 1.00 writes RNTRC and a single
    // CIOT straight under rodo, taken from r itself.
    if (v300()) {
        const TinfANTT& a = r.infANTT;
        if (!a.RNTRC.isEmpty() || a.infCIOT.Count() > 0 || a.infContratante.Count() > 0 ||
            a.infPag.Count() > 0 || a.valePed.disp.Count() > 0)
            g.anexar(GerarInfANTT());
    } else {
        // The registration is reduced to its digits, so a number typed with punctuation still fits
        // the field. GerarInfANTT and GerarProp do the same.
        g.campo(f::RNTRC, talvex::dfe::onlyDigits(r.RNTRC));
        g.campo(f::CIOT, r.CIOT);
    }
    // The towing vehicle is attached whatever it holds, while the trailers come as a list that may
    // be empty. In 1.00 the toll vouchers follow the vehicles; in 3.00 they have already gone
    // inside infANTT.
    g.anexar(GerarVeicTracao());
    g.anexar(GerarVeicReboque());
    if (!v300() && (r.valePed.disp.Count() > 0 || r.infANTT.valePed.disp.Count() > 0 ||
                    r.infANTT.valePed.categCombVeic != TcategCombVeic::tcNenhum))
        g.anexar(GerarValePed100());
    g.campo(f::codAgPorto, r.codAgPorto);
    // Both the seals and their limit check sit under the layout test, so a 1.00 manifest neither
    // writes nor counts them here.
    if (v300()) {
        for (int i = 0; i < r.lacRodo.Count(); ++i) {
            GrupoWriter l(*this, QStringLiteral("lacRodo"));
            l.campo(c::lacRodo::nLacre, r.lacRodo[i]->nLacre);
            g.anexar(l);
        }
        limite(r.lacRodo.Count(), f::limiteLacres, "#57", "lacRodo");
    }
    return g.fechar();
}

// Assembles the 3.00 carrier group in the sequence the schema asks for: registration, CIOT, toll
// vouchers, contracting parties and payments. GerarRodo decides whether it is called; once called,
// it always gives back a node.
TMDFeXmlWriter::Node TMDFeXmlWriter::GerarInfANTT() {
    const TinfANTT& a = FMDFe->rodo.infANTT;
    GrupoWriter g(*this, QStringLiteral("infANTT"));
    g.campo(c::infANTT::RNTRC, talvex::dfe::onlyDigits(a.RNTRC));
    for (int i = 0; i < a.infCIOT.Count(); ++i) {
        namespace f = c::infCIOT;
        GrupoWriter ciot(*this, QStringLiteral("infCIOT"));
        ciot.campo(f::CIOT, a.infCIOT[i]->CIOT);
        ciot.anexar(AddNodeCNPJCPF(f::CNPJ, f::CPF, a.infCIOT[i]->CNPJCPF, true, true));
        g.anexar(ciot);
    }
    limite(a.infCIOT.Count(), c::infANTT::limite, "#04", "infCIOT");
    if (a.valePed.disp.Count() > 0 || FMDFe->rodo.valePed.disp.Count() > 0 ||
        a.valePed.categCombVeic != TcategCombVeic::tcNenhum)
        g.anexar(GerarValePed());
    g.anexar(GerarInfContratante());
    // GerarInfContratante and GerarInfPag return their nodes without checking how many there are,
    // unlike GerarVeicReboque, so the counts are checked here. A second caller of either method
    // would have to do the same.
    limite(a.infContratante.Count(), c::infANTT::limite, "#15", "infContratante");
    g.anexar(GerarInfPag());
    limite(a.infPag.Count(), c::infANTT::limite, "#15", "infPag");
    return g.fechar();
}

// Builds the 3.00 toll vouchers from the list inside infANTT, with price, voucher type and vehicle
// category, none of which the 1.00 form carries.
TMDFeXmlWriter::Node TMDFeXmlWriter::GerarValePed() {
    namespace f = c::disp;
    const TvalePed& v = FMDFe->rodo.infANTT.valePed;
    GrupoWriter g(*this, QStringLiteral("valePed"));
    for (int i = 0; i < v.disp.Count(); ++i) {
        // CNPJPg holds either kind of number despite its name. Exactly 14 characters go to the
        // CNPJPg tag; any other length goes to CPFPg, so an 11-digit CPF lands there and so does
        // an empty value.
        const TdispCollectionItem& d = *v.disp[i];
        GrupoWriter p(*this, QStringLiteral("disp"));
        p.campo(f::CNPJForn, d.CNPJForn);
        // The payer is a company or a person, told apart by the length of the number.
        if (d.CNPJPg.size() == 14)
            p.campo(f::CNPJPg, d.CNPJPg);
        else
            p.campo(f::CPFPg, d.CNPJPg);
        p.campo(f::nCompra, d.nCompra);
        p.campo(f::vValePed, d.vValePed);
        p.campo(f::tpValePed, tpValePedToStr(d.tpValePed));
        g.anexar(p);
    }
    limite(v.disp.Count(), c::infANTT::limite, "#24", "disp");
    // The vehicle category is written once for the whole group, after the vouchers, and not for
    // each voucher.
    g.campo(c::valePed::categCombVeic, categCombVeicToStr(v.categCombVeic));
    return g.fechar();
}

// Builds the 1.00 form from the list directly under rodo. That layout has no tag for a person as
// payer here, so the number goes to CNPJPg whatever its length.
TMDFeXmlWriter::Node TMDFeXmlWriter::GerarValePed100() {
    namespace f = c::disp;
    const TdispCollection& l = FMDFe->rodo.valePed.disp;
    GrupoWriter g(*this, QStringLiteral("valePed"));
    for (int i = 0; i < l.Count(); ++i) {
        GrupoWriter p(*this, QStringLiteral("disp"));
        p.campo(f::CNPJForn, l[i]->CNPJForn);
        p.campo(f::CNPJPg, l[i]->CNPJPg);
        p.campo(f::nCompra, l[i]->nCompra);
        g.anexar(p);
    }
    limite(l.Count(), c::infANTT::limite, "#24", "disp");
    return g.fechar();
}

// Builds one group for each contracting party, in model order. An empty list gives no nodes, and
// the caller's attachment then adds nothing.
TMDFeXmlWriter::Nodes TMDFeXmlWriter::GerarInfContratante() {
    namespace f = c::infContratante;
    Nodes r;
    const TinfContratanteCollection& l = FMDFe->rodo.infANTT.infContratante;
    for (int i = 0; i < l.Count(); ++i) {
        const TinfContratanteCollectionItem& it = *l[i];
        GrupoWriter g(*this, QStringLiteral("infContratante"));
        g.campo(f::xNome, it.xNome);
        // A foreign id takes precedence: when it is filled, the CNPJ or CPF is not written even if
        // the model has one. A party with neither falls into the else branch. GerarInfPag makes
        // the same choice.
        if (!it.idEstrangeiro.isEmpty())
            g.campo(f::idEstrangeiro, it.idEstrangeiro);
        else
            g.anexar(AddNodeCNPJCPF(f::CNPJ, f::CPF, it.CNPJCPF, true, true));
        // The contract needs both its number and a value other than zero. Number 123 with value 0
        // leaves the whole infContrato group out, and so does a value without a number.
        if (!it.infContrato.NroContrato.isEmpty() && it.infContrato.vContratoGlobal != 0) {
            GrupoWriter ct(*this, QStringLiteral("infContrato"));
            ct.campo(c::infContrato::NroContrato, it.infContrato.NroContrato);
            ct.campo(c::infContrato::vContratoGlobal, it.infContrato.vContratoGlobal);
            g.anexar(ct);
        }
        r.push_back(g.fechar());
    }
    return r;
}

// Builds one payment group per payee: who is paid, what the freight is made of, the terms, the
// instalments and the bank data. The statements follow the order of the tags, so the instalments
// must stay between the advance fields and tpAntecip.
TMDFeXmlWriter::Nodes TMDFeXmlWriter::GerarInfPag() {
    namespace f = c::infPag;
    Nodes r;
    const TinfPagCollection& l = FMDFe->rodo.infANTT.infPag;
    for (int i = 0; i < l.Count(); ++i) {
        const TinfPagCollectionItem& it = *l[i];
        GrupoWriter g(*this, QStringLiteral("infPag"));
        g.campo(f::xNome, it.xNome);
        if (!it.idEstrangeiro.isEmpty())
            g.campo(f::idEstrangeiro, it.idEstrangeiro);
        else
            g.anexar(AddNodeCNPJCPF(f::CNPJ, f::CPF, it.CNPJCPF, true, true));
        // The freight components are attached as they stand. Their sum is not compared with
        // vContrato here, so a mismatch passes through without a word from this method.
        for (int j = 0; j < it.Comp.Count(); ++j) {
            GrupoWriter comp(*this, QStringLiteral("Comp"));
            comp.campo(c::Comp::tpComp, TCompToStr(it.Comp[j]->tpComp));
            comp.campo(c::Comp::vComp, it.Comp[j]->vComp);
            comp.campo(c::Comp::xComp, it.Comp[j]->xComp);
            g.anexar(comp);
        }
        limite(it.Comp.Count(), c::infANTT::limite, "#15", "Comp");
        g.campo(f::vContrato, it.vContrato);
        g.campo(f::indAltoDesemp, indAltoDesempToStr(it.indAltoDesemp));
        g.campo(f::indPag, TIndPagToStr(it.indPag));
        g.campo(f::vAdiant, it.vAdiant);
        // The flag is written for a yes only; for a no the tag is absent.
        if (it.indAntecipaAdiant == TIndicador::tiSim)
            g.campo(f::indAntecipaAdiant, QStringLiteral("1"), 1);
        // Instalments belong to payment in terms. If indPag says anything else, those still in the
        // model are skipped and not counted against the limit.
        if (it.indPag == TIndPag::ipPrazo) {
            for (int j = 0; j < it.infPrazo.Count(); ++j) {
                const TInfPrazoCollectionItem& p = *it.infPrazo[j];
                GrupoWriter prazo(*this, QStringLiteral("infPrazo"));
                // The instalment number is padded with zeros to three digits: 7 becomes 007 and 12
                // becomes 012. The width is a minimum, so a longer number would not be cut.
                prazo.campo(c::infPrazo::nParcela,
                            QStringLiteral("%1").arg(p.nParcela, 3, 10, QLatin1Char('0')));
                prazo.campo(c::infPrazo::dVenc, QVariant(p.dVenc));
                prazo.campo(c::infPrazo::vParcela, p.vParcela);
                g.anexar(prazo);
            }
            limite(it.infPrazo.Count(), c::infANTT::limite, "#15", "infPrazo");
        }
        g.campo(f::tpAntecip, tpAntecipToStr(it.tpAntecip));
        // Exactly one of the three forms of the payee's bank: PIX, payment institution, or bank and branch.
        namespace b = c::infBanc;
        const TinfBanc& banc = it.infBanc;
        // The first filled form wins, so a payee with both a PIX key and a bank code gets the PIX
        // key alone. The last branch also serves when nothing is filled: bank and branch are then
        // passed empty, and the group is attached all the same.
        GrupoWriter bg(*this, QStringLiteral("infBanc"));
        if (!banc.PIX.isEmpty()) {
            bg.campo(b::PIX, banc.PIX);
        } else if (!banc.CNPJIPEF.isEmpty()) {
            bg.campo(b::CNPJIPEF, banc.CNPJIPEF);
        } else {
            bg.campo(b::codBanco, banc.codBanco);
            bg.campo(b::codAgencia, banc.codAgencia);
        }
        g.anexar(bg);
        r.push_back(g.fechar());
    }
    return r;
}

// Builds the towing vehicle with its owner and drivers. Drivers appear here and not on the
// trailers, because GerarVeicReboque has no such list.
TMDFeXmlWriter::Node TMDFeXmlWriter::GerarVeicTracao() {
    namespace f = c::veicTracao;
    const TveicTracao& v = FMDFe->rodo.veicTracao;
    GrupoWriter g(*this, QStringLiteral("veicTracao"));
    g.campo(f::cInt, v.cInt);
    g.campo(f::placa, v.placa);
    g.campo(f::RENAVAM, v.RENAVAM);
    g.campo(f::tara, v.tara);
    g.campo(f::capKG, v.capKG);
    g.campo(f::capM3, v.capM3);
    // The owner is written when the number, the registration or the name is filled. A state or
    // state registration alone does not open the group, which keeps an owner left at its defaults
    // out of the XML.
    if (!v.prop.CNPJCPF.isEmpty() || !v.prop.RNTRC.isEmpty() || !v.prop.xNome.isEmpty())
        g.anexar(GerarProp(v.prop));
    for (int i = 0; i < v.condutor.Count(); ++i) {
        GrupoWriter m(*this, QStringLiteral("condutor"));
        m.campo(c::condutor::xNome, v.condutor[i]->xNome);
        m.campo(c::condutor::CPF, v.condutor[i]->CPF);
        g.anexar(m);
    }
    limite(v.condutor.Count(), f::limiteCondutores, "#18", "condutor");
    g.campo(f::tpRod, L::TpRodToStr(v.tpRod));
    g.campo(f::tpCar, L::TpCarToStr(v.tpCar));
    g.campo(f::UF, v.UF);
    // The vehicle's state may be left empty without an alert. A filled one is written first and
    // then checked, so an unknown abbreviation is reported but stays in the document.
    if (!v.UF.isEmpty() && !U::ValidarUF(v.UF))
        g.alerta(f::UF.comDescricao("Sigla da UF"), talvex::dfe::conteudoInvalido());
    return g.fechar();
}

// Builds the trailers with the same fields as the towing vehicle, apart from the drivers and the
// wheel type. A field added to one of the two methods most likely has to be considered for the
// other.
TMDFeXmlWriter::Nodes TMDFeXmlWriter::GerarVeicReboque() {
    namespace f = c::veicReboque;
    Nodes r;
    const TveicReboqueCollection& l = FMDFe->rodo.veicReboque;
    for (int i = 0; i < l.Count(); ++i) {
        const TveicReboqueCollectionItem& v = *l[i];
        GrupoWriter g(*this, QStringLiteral("veicReboque"));
        g.campo(f::cInt, v.cInt);
        g.campo(f::placa, v.placa);
        g.campo(f::RENAVAM, v.RENAVAM);
        g.campo(f::tara, v.tara);
        g.campo(f::capKG, v.capKG);
        g.campo(f::capM3, v.capM3);
        if (!v.prop.CNPJCPF.isEmpty() || !v.prop.RNTRC.isEmpty() || !v.prop.xNome.isEmpty())
            g.anexar(GerarProp(v.prop));
        g.campo(f::tpCar, L::TpCarToStr(v.tpCar));
        g.campo(f::UF, v.UF);
        if (!v.UF.isEmpty() && !U::ValidarUF(v.UF))
            g.alerta(f::UF.comDescricao("Sigla da UF"), talvex::dfe::conteudoInvalido());
        r.push_back(g.fechar());
    }
    // The limit is checked here, inside the method, so GerarRodo does not repeat it.
    limite(l.Count(), c::rodo::limiteReboques, "#15", "veicReboque");
    return r;
}

// Writes a vehicle's owner, for the towing vehicle and the trailers alike. Both callers test that
// there is an owner before calling; this method does not, and would otherwise write a group for an
// empty one.
TMDFeXmlWriter::Node TMDFeXmlWriter::GerarProp(const Tprop& p) {
    namespace f = c::prop;
    GrupoWriter g(*this, QStringLiteral("prop"));
    g.anexar(AddNodeCNPJCPF(f::CNPJ, f::CPF, p.CNPJCPF, true, true));
    g.campo(f::RNTRC, talvex::dfe::onlyDigits(p.RNTRC));
    g.campo(f::xNome, p.xNome);
    // The state registration has three cases: empty, the word ISENTO, and a number. The first two
    // widen the size to 0 to 14 because neither has the shape of a number, and ISENTO must not
    // pass through onlyDigits, which would leave nothing of it. The match is exact and in
    // capitals.
    const QString ie = p.IE.trimmed();
    if (ie.isEmpty())
        g.campo(f::IE.comTamanho(0, 14).comDescricao(""), QString());
    else if (ie == QLatin1String("ISENTO"))
        g.campo(f::IE.comTamanho(0, 14), ie);
    else
        g.campo(f::IE, talvex::dfe::onlyDigits(ie));
    // The check is optional and needs the owner's state, because each state has its own rule for
    // the check digits. It is given the trimmed text, not the digits alone.
    if (Opcoes().ValidarInscricoes && !ie.isEmpty() && !U::ValidarIE(ie, p.UF))
        g.invalido(f::IE);
    g.campo(f::UF, p.UF);
    // Unlike the vehicle's own state, the owner's is checked without first asking whether it is
    // filled.
    if (!U::ValidarUF(p.UF))
        g.alerta(f::UF.comDescricao("Sigla da UF"), talvex::dfe::conteudoInvalido());
    g.campo(f::tpProp, L::TpPropToStr(p.tpProp));
    return g.fechar();
}

// ---------------------------------------------------------------------------------------------------------------
// Air, waterway, rail

TMDFeXmlWriter::Node TMDFeXmlWriter::GerarAereo() {
    namespace f = c::aereo;
    const Taereo& a = FMDFe->aereo;
    // The air group is the same in both layouts, and its fields are passed without conditions, so
    // whatever is missing is left to each field's own layout.
    GrupoWriter g(*this, QStringLiteral("aereo"));
    g.campo(f::nac, a.nac);
    g.campo(f::matr, a.matr);
    g.campo(f::nVoo, a.nVoo);
    g.campo(f::cAerEmb, a.cAerEmb);
    g.campo(f::cAerDes, a.cAerDes);
    g.campo(f::dVoo, QVariant(a.dVoo));
    return g.fechar();
}

TMDFeXmlWriter::Node TMDFeXmlWriter::GerarAquav() {
    namespace f = c::aquav;
    const Taquav& a = FMDFe->aquav;
    GrupoWriter g(*this, QStringLiteral("aquav"));
    // The two layouts identify the waterway side by different fields, and just one is written:
    // irin in 3.00, the agency's CNPJ in 1.00. The value meant for the other layout stays in the
    // model unused.
    if (v300())
        g.campo(f::irin, a.irin);
    else
        g.campo(f::CNPJAgeNav, a.CNPJAgeNav);
    g.campo(f::tpEmb, a.tpEmb);
    g.campo(f::cEmbar, a.cEmbar);
    g.campo(f::xEmbar, a.xEmbar);
    g.campo(f::nViag, a.nViagem);
    g.campo(f::cPrtEmb, a.cPrtEmb);
    g.campo(f::cPrtDest, a.cPrtDest);
    // The transhipment port and the navigation type came with 3.00. They must stay between the
    // ports and the terminal lists to keep the sequence.
    if (v300()) {
        g.campo(f::prtTrans, a.prtTrans);
        g.campo(f::tpNav, L::TpNavegacaoToStr(a.tpNav));
    }
    for (int i = 0; i < a.infTermCarreg.Count(); ++i) {
        GrupoWriter t(*this, QStringLiteral("infTermCarreg"));
        t.campo(c::infTermCarreg::cTermCarreg, a.infTermCarreg[i]->cTermCarreg);
        t.campo(c::infTermCarreg::xTermCarreg, a.infTermCarreg[i]->xTermCarreg);
        g.anexar(t);
    }
    limite(a.infTermCarreg.Count(), c::infTermCarreg::limite, "#12", "infTermCarreg");
    for (int i = 0; i < a.infTermDescarreg.Count(); ++i) {
        GrupoWriter t(*this, QStringLiteral("infTermDescarreg"));
        t.campo(c::infTermDescarreg::cTermDescarreg, a.infTermDescarreg[i]->cTermDescarreg);
        t.campo(c::infTermDescarreg::xTermDescarreg, a.infTermDescarreg[i]->xTermDescarreg);
        g.anexar(t);
    }
    limite(a.infTermDescarreg.Count(), c::infTermDescarreg::limite, "#15", "infTermDescarreg");
    for (int i = 0; i < a.infEmbComb.Count(); ++i) {
        GrupoWriter t(*this, QStringLiteral("infEmbComb"));
        t.campo(c::infEmbComb::cEmbComb, a.infEmbComb[i]->cEmbComb);
        // A 1.00 manifest gets the convoy's vessel code alone; the barge name is dropped from the
        // XML even when the model holds it.
        if (v300())
            t.campo(c::infEmbComb::xBalsa, a.infEmbComb[i]->xBalsa);
        g.anexar(t);
    }
    limite(a.infEmbComb.Count(), c::infEmbComb::limite, "#18", "infEmbComb");
    for (int i = 0; i < a.infUnidCargaVazia.Count(); ++i) {
        namespace u = c::infUnidCargaVazia;
        GrupoWriter t(*this, QStringLiteral("infUnidCargaVazia"));
        t.campo(u::idUnidCargaVazia, a.infUnidCargaVazia[i]->idUnidCargaVazia);
        // The type goes through the same converter as the loaded cargo units under the documents,
        // so a code changed there changes in both places.
        t.campo(u::tpUnidCargaVazia, L::UnidCargaToStr(a.infUnidCargaVazia[i]->tpUnidCargaVazia));
        g.anexar(t);
    }
    limite(a.infUnidCargaVazia.Count(), c::infUnidCargaVazia::limite, "#20", "infUnidCargaVazia");
    // Empty transport units have no place in 1.00. The loop and the limit are both inside the
    // test, so such units in a 1.00 manifest raise nothing here.
    if (v300()) {
        for (int i = 0; i < a.infUnidTranspVazia.Count(); ++i) {
            namespace u = c::infUnidTranspVazia;
            GrupoWriter t(*this, QStringLiteral("infUnidTranspVazia"));
            t.campo(u::idUnidTranspVazia, a.infUnidTranspVazia[i]->idUnidTranspVazia);
            t.campo(u::tpUnidTranspVazia, L::UnidTranspToStr(a.infUnidTranspVazia[i]->tpUnidTranspVazia));
            g.anexar(t);
        }
        limite(a.infUnidTranspVazia.Count(), c::infUnidTranspVazia::limite, "#23", "infUnidTranspVazia");
    }
    // MMSI belongs to the group itself but comes after all its lists, in both layouts.
    g.campo(f::MMSI, a.MMSI);
    return g.fechar();
}

// Builds the rail group: one trem with the train's data, followed by one vag for each wagon. The
// train comes first even when there are no wagons.
TMDFeXmlWriter::Node TMDFeXmlWriter::GerarFerrov() {
    const Tferrov& fe = FMDFe->ferrov;
    GrupoWriter g(*this, QStringLiteral("ferrov"));
    {
        namespace f = c::trem;
        GrupoWriter t(*this, QStringLiteral("trem"));
        t.campo(f::xPref, fe.xPref);
        // A departure time that is invalid, or dated 30 December 1899 or earlier, counts as not
        // given, and the tag is left out. The comparison is strict, so 31 December 1899 is the
        // first date that would be written.
        if (fe.dhTrem.isValid() && fe.dhTrem.date() > QDate(1899, 12, 30))
            campoDataHora(t, f::dhTrem, fe.dhTrem, 0);
        t.campo(f::xOri, fe.xOri);
        t.campo(f::xDest, fe.xDest);
        t.campo(f::qVag, fe.qVag);
        g.anexar(t);
    }
    namespace f = c::vag;
    // The trem block above has closed by now, so f can stand for the wagon fields from here on.
    // The wagons keep the order of the model, and nSeq is taken from each item instead of being
    // counted here.
    for (int i = 0; i < fe.vag.Count(); ++i) {
        const TvagCollectionItem& v = *fe.vag[i];
        GrupoWriter t(*this, QStringLiteral("vag"));
        // The weights and the wagon type are 3.00 fields and come before the series. In 1.00 a
        // wagon starts at serie.
        if (v300()) {
            t.campo(f::pesoBC, v.pesoBC);
            t.campo(f::pesoR, v.pesoR);
            t.campo(f::tpVag, v.tpVag);
        }
        t.campo(f::serie, v.serie);
        t.campo(f::nVag, v.nVag);
        t.campo(f::nSeq, v.nSeq);
        t.campo(f::TU, v.TU);
        g.anexar(t);
    }
    limite(fe.vag.Count(), f::limite, "#08", "vag");
    return g.fechar();
}
