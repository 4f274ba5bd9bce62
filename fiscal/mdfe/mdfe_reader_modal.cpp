// The MDF-e reader's transport-mode groups.

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/mdfe/campos_modais.h"
#include "fiscal/mdfe/campos_rodo.h"
#include "fiscal/mdfe/mdfe_model.h"
#include "fiscal/mdfe/mdfe_reader.h"
#include "platform/xml/campo.h"

using namespace RUVeMDFe;
namespace c = talvex::mdfe::campos;
namespace d = talvex::dfe;
namespace R = talvex::mdfe::leitura;
namespace L = RUVeDFeConversao;

void TMDFeXmlReader::LerInfModal(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    // Only the group of the document's own mode is read; the others keep what they held.
    switch (FMDFe->Ide.modal) {
    case TModalMDFe::moRodoviario:
        LerRodo(d::filho(ANode, "rodo"));
        break;
    case TModalMDFe::moAereo:
        LerAereo(d::filho(ANode, "aereo"));
        break;
    case TModalMDFe::moAquaviario:
        LerAquav(d::filho(ANode, "aquav"));
        break;
    case TModalMDFe::moFerroviario:
        LerFerrov(d::filho(ANode, "ferrov"));
        break;
    }
}

void TMDFeXmlReader::LerRodo(const TRUVeXmlNode* ANode) {
    namespace f = c::rodo;
    if (!ANode)
        return;
    Trodo& r = FMDFe->rodo;
    r.RNTRC = d::texto(ANode, f::RNTRC);
    r.CIOT = d::texto(ANode, f::CIOT);
    LerInfANTT(d::filho(ANode, "infANTT"));
    // The earliest layouts named the traction vehicle veicPrincipal.
    LerVeiculo(d::filho(ANode, "veicTracao"), true);
    LerVeiculo(d::filho(ANode, "veicPrincipal"), true);
    r.veicReboque.Clear();
    for (const TRUVeXmlNode* n : d::filhos(ANode, "veicReboque"))
        LerVeiculo(n, false);
    r.codAgPorto = d::texto(ANode, f::codAgPorto);
    if (const TRUVeXmlNode* v = d::filho(ANode, "valePed")) {
        namespace p = c::disp;
        r.valePed.disp.Clear();
        for (const TRUVeXmlNode* n : d::filhos(v, "disp")) {
            TdispCollectionItem* it = r.valePed.disp.New();
            it->CNPJForn = d::texto(n, p::CNPJForn);
            it->CNPJPg = d::texto(n, p::CNPJPg);
            it->nCompra = d::texto(n, p::nCompra);
        }
    }
    r.lacRodo.Clear();
    for (const TRUVeXmlNode* n : d::filhos(ANode, "lacRodo"))
        r.lacRodo.New()->nLacre = d::texto(n, c::lacRodo::nLacre);
}

void TMDFeXmlReader::LerInfANTT(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    TinfANTT& a = FMDFe->rodo.infANTT;
    a.RNTRC = d::texto(ANode, c::infANTT::RNTRC);
    a.infCIOT.Clear();
    for (const TRUVeXmlNode* n : d::filhos(ANode, "infCIOT")) {
        TinfCIOTCollectionItem* it = a.infCIOT.New();
        it->CIOT = d::texto(n, c::infCIOT::CIOT);
        it->CNPJCPF = d::cnpjCpf(n, c::infCIOT::CNPJ, c::infCIOT::CPF);
    }
    if (const TRUVeXmlNode* v = d::filho(ANode, "valePed")) {
        namespace p = c::disp;
        R::codigo(v, c::valePed::categCombVeic, StrTocategCombVeic, a.valePed.categCombVeic);
        a.valePed.disp.Clear();
        for (const TRUVeXmlNode* n : d::filhos(v, "disp")) {
            TdispCollectionItem* it = a.valePed.disp.New();
            it->CNPJForn = d::texto(n, p::CNPJForn);
            it->CNPJPg = d::texto(n, p::CNPJPg);
            if (it->CNPJPg.isEmpty())
                it->CNPJPg = d::texto(n, p::CPFPg);
            it->nCompra = d::texto(n, p::nCompra);
            it->vValePed = R::decimal(n, p::vValePed);
            R::codigo(n, p::tpValePed, StrTotpValePed, it->tpValePed);
        }
    }
    a.infContratante.Clear();
    for (const TRUVeXmlNode* n : d::filhos(ANode, "infContratante")) {
        namespace f = c::infContratante;
        TinfContratanteCollectionItem* it = a.infContratante.New();
        it->xNome = d::texto(n, f::xNome);
        it->CNPJCPF = d::cnpjCpf(n, f::CNPJ, f::CPF);
        it->idEstrangeiro = d::texto(n, f::idEstrangeiro);
        if (const TRUVeXmlNode* ct = d::filho(n, "infContrato")) {
            it->infContrato.NroContrato = d::texto(ct, c::infContrato::NroContrato);
            it->infContrato.vContratoGlobal = R::decimal(ct, c::infContrato::vContratoGlobal);
        }
    }
    a.infPag.Clear();
    for (const TRUVeXmlNode* n : d::filhos(ANode, "infPag")) {
        namespace f = c::infPag;
        TinfPagCollectionItem* it = a.infPag.New();
        it->xNome = d::texto(n, f::xNome);
        it->CNPJCPF = d::cnpjCpf(n, f::CNPJ, f::CPF);
        it->idEstrangeiro = d::texto(n, f::idEstrangeiro);
        for (const TRUVeXmlNode* k : d::filhos(n, "Comp")) {
            TCompCollectionItem* comp = it->Comp.New();
            R::codigo(k, c::Comp::tpComp, StrToTComp, comp->tpComp);
            comp->vComp = R::decimal(k, c::Comp::vComp);
            comp->xComp = d::texto(k, c::Comp::xComp);
        }
        it->vContrato = R::decimal(n, f::vContrato);
        R::codigo(n, f::indAltoDesemp, StrToindAltoDesemp, it->indAltoDesemp);
        R::codigo(n, f::indPag, StrToTIndPag, it->indPag);
        it->vAdiant = R::decimal(n, f::vAdiant);
        R::codigo(n, f::indAntecipaAdiant, L::StrToTIndicador, it->indAntecipaAdiant);
        for (const TRUVeXmlNode* p : d::filhos(n, "infPrazo")) {
            TInfPrazoCollectionItem* prazo = it->infPrazo.New();
            prazo->nParcela = R::inteiro(p, c::infPrazo::nParcela);
            prazo->dVenc = R::data(p, c::infPrazo::dVenc);
            prazo->vParcela = R::decimal(p, c::infPrazo::vParcela);
        }
        R::codigo(n, f::tpAntecip, StrTotpAntecip, it->tpAntecip);
        if (const TRUVeXmlNode* b = d::filho(n, "infBanc")) {
            it->infBanc.codBanco = d::texto(b, c::infBanc::codBanco);
            it->infBanc.codAgencia = d::texto(b, c::infBanc::codAgencia);
            it->infBanc.CNPJIPEF = d::texto(b, c::infBanc::CNPJIPEF);
            it->infBanc.PIX = d::texto(b, c::infBanc::PIX);
        }
    }
}

void TMDFeXmlReader::LerProp(const TRUVeXmlNode* ANode, Tprop& prop) {
    namespace f = c::prop;
    if (!ANode)
        return;
    prop.CNPJCPF = d::cnpjCpf(ANode, f::CNPJ, f::CPF);
    prop.RNTRC = d::texto(ANode, f::RNTRC);
    prop.xNome = d::texto(ANode, f::xNome);
    prop.IE = d::texto(ANode, f::IE);
    prop.UF = d::texto(ANode, f::UF);
    R::codigo(ANode, f::tpProp, L::StrToTpProp, prop.tpProp);
}

void TMDFeXmlReader::LerVeiculo(const TRUVeXmlNode* ANode, bool tracao) {
    namespace f = c::veicTracao;
    if (!ANode)
        return;
    const auto comum = [&](auto& v) {
        v.cInt = d::texto(ANode, f::cInt);
        v.placa = d::texto(ANode, f::placa);
        v.RENAVAM = d::texto(ANode, f::RENAVAM);
        v.tara = R::inteiro(ANode, f::tara);
        v.capKG = R::inteiro(ANode, f::capKG);
        v.capM3 = R::inteiro(ANode, f::capM3);
        LerProp(d::filho(ANode, "prop"), v.prop);
    };
    if (tracao) {
        TveicTracao& v = FMDFe->rodo.veicTracao;
        comum(v);
        v.condutor.Clear();
        for (const TRUVeXmlNode* n : d::filhos(ANode, "condutor")) {
            TcondutorCollectionItem* m = v.condutor.New();
            m->xNome = d::texto(n, c::condutor::xNome);
            m->CPF = d::texto(n, c::condutor::CPF);
        }
        R::codigo(ANode, f::tpRod, L::StrToTpRod, v.tpRod);
        R::codigo(ANode, f::tpCar, L::StrToTpCar, v.tpCar);
        v.UF = d::texto(ANode, f::UF);
        return;
    }
    TveicReboqueCollectionItem& v = *FMDFe->rodo.veicReboque.New();
    comum(v);
    R::codigo(ANode, f::tpCar, L::StrToTpCar, v.tpCar);
    v.UF = d::texto(ANode, f::UF);
}

void TMDFeXmlReader::LerAereo(const TRUVeXmlNode* ANode) {
    namespace f = c::aereo;
    if (!ANode)
        return;
    Taereo& a = FMDFe->aereo;
    a.nac = d::texto(ANode, f::nac);
    a.matr = d::texto(ANode, f::matr);
    a.nVoo = d::texto(ANode, f::nVoo);
    a.cAerEmb = d::texto(ANode, f::cAerEmb);
    a.cAerDes = d::texto(ANode, f::cAerDes);
    a.dVoo = R::data(ANode, f::dVoo);
}

void TMDFeXmlReader::LerAquav(const TRUVeXmlNode* ANode) {
    namespace f = c::aquav;
    if (!ANode)
        return;
    Taquav& a = FMDFe->aquav;
    a.CNPJAgeNav = d::texto(ANode, f::CNPJAgeNav);
    a.irin = d::texto(ANode, f::irin);
    a.tpEmb = d::texto(ANode, f::tpEmb);
    a.cEmbar = d::texto(ANode, f::cEmbar);
    a.xEmbar = d::texto(ANode, f::xEmbar);
    a.nViagem = d::texto(ANode, f::nViag);
    a.cPrtEmb = d::texto(ANode, f::cPrtEmb);
    a.cPrtDest = d::texto(ANode, f::cPrtDest);
    a.prtTrans = d::texto(ANode, f::prtTrans);
    R::codigo(ANode, f::tpNav, L::StrToTpNavegacao, a.tpNav);
    a.MMSI = d::texto(ANode, f::MMSI);
    a.infTermCarreg.Clear();
    for (const TRUVeXmlNode* n : d::filhos(ANode, "infTermCarreg")) {
        TinfTermCarregCollectionItem* it = a.infTermCarreg.New();
        it->cTermCarreg = d::texto(n, c::infTermCarreg::cTermCarreg);
        it->xTermCarreg = d::texto(n, c::infTermCarreg::xTermCarreg);
    }
    a.infTermDescarreg.Clear();
    for (const TRUVeXmlNode* n : d::filhos(ANode, "infTermDescarreg")) {
        TinfTermDescarregCollectionItem* it = a.infTermDescarreg.New();
        it->cTermDescarreg = d::texto(n, c::infTermDescarreg::cTermDescarreg);
        it->xTermDescarreg = d::texto(n, c::infTermDescarreg::xTermDescarreg);
    }
    a.infEmbComb.Clear();
    for (const TRUVeXmlNode* n : d::filhos(ANode, "infEmbComb")) {
        TinfEmbCombCollectionItem* it = a.infEmbComb.New();
        it->cEmbComb = d::texto(n, c::infEmbComb::cEmbComb);
        it->xBalsa = d::texto(n, c::infEmbComb::xBalsa);
    }
    a.infUnidCargaVazia.Clear();
    for (const TRUVeXmlNode* n : d::filhos(ANode, "infUnidCargaVazia")) {
        TinfUnidCargaVaziaCollectionItem* it = a.infUnidCargaVazia.New();
        it->idUnidCargaVazia = d::texto(n, c::infUnidCargaVazia::idUnidCargaVazia);
        R::codigo(n, c::infUnidCargaVazia::tpUnidCargaVazia, L::StrToUnidCarga, it->tpUnidCargaVazia);
    }
    a.infUnidTranspVazia.Clear();
    for (const TRUVeXmlNode* n : d::filhos(ANode, "infUnidTranspVazia")) {
        TinfUnidTranspVaziaCollectionItem* it = a.infUnidTranspVazia.New();
        it->idUnidTranspVazia = d::texto(n, c::infUnidTranspVazia::idUnidTranspVazia);
        R::codigo(n, c::infUnidTranspVazia::tpUnidTranspVazia, L::StrToUnidTransp, it->tpUnidTranspVazia);
    }
}

void TMDFeXmlReader::LerFerrov(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    Tferrov& fe = FMDFe->ferrov;
    if (const TRUVeXmlNode* t = d::filho(ANode, "trem")) {
        namespace f = c::trem;
        fe.xPref = d::texto(t, f::xPref);
        fe.dhTrem = R::instante(t, f::dhTrem);
        fe.xOri = d::texto(t, f::xOri);
        fe.xDest = d::texto(t, f::xDest);
        fe.qVag = R::inteiro(t, f::qVag);
    }
    namespace f = c::vag;
    fe.vag.Clear();
    for (const TRUVeXmlNode* n : d::filhos(ANode, "vag")) {
        TvagCollectionItem* v = fe.vag.New();
        v->pesoBC = R::decimal(n, f::pesoBC);
        v->pesoR = R::decimal(n, f::pesoR);
        v->tpVag = d::texto(n, f::tpVag);
        v->serie = d::texto(n, f::serie);
        v->nVag = R::inteiro(n, f::nVag);
        v->nSeq = R::inteiro(n, f::nSeq);
        v->TU = R::decimal(n, f::TU);
    }
}
