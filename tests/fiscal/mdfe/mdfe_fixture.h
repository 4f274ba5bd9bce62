/*
 * Fills a manifest handed over by the caller, so that what is written from it or read back can be
 * compared member by member. One function fills the whole manifest and calls two helpers, which
 * add the transport units and the dangerous goods to each of the three kinds of document.
 * Everything goes into lists by appending, so the manifest has to be new: a second call would
 * double the lists. The groups of all four transport modes are filled whichever mode is chosen.
 */
#pragma once

// Manifests filled in every group a test reads back, each value unlike its default, so that a key lost or
// read into the wrong member shows.

#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/mdfe/mdfe_model.h"

#include <QDateTime>

namespace mdfe_teste {

using namespace RUVeMDFe;

// Adds one transport unit with two seals and one cargo unit with its own seal. The mark begins
// each identifier, so "CTE" gives CTE-UT1, CTE-L1 and CTE-UC1, and a unit read into the wrong
// document can be recognised by it.
inline void unidades(TinfUnidTranspCTeCollection& l, const QString& marca) {
    TinfUnidTranspCollectionItem* u = l.New();
    u->tpUnidTransp = TUnidTransp::utRodoReboque;
    u->idUnidTransp = marca + "-UT1";
    u->qtdRat = 1.5;
    // Two seals, so that a reader keeping only the first or the last one, or changing their order,
    // is noticed.
    u->lacUnidTransp.New()->nLacre = marca + "-L1";
    u->lacUnidTransp.New()->nLacre = marca + "-L2";
    TinfUnidCargaCollectionItem* c = u->infUnidCarga.New();
    c->tpUnidCarga = TUnidCarga::ucPallet;
    c->idUnidCarga = marca + "-UC1";
    // Differs from the 1.5 of the transport unit around it, since both levels have a member of
    // this name. Both numbers are exact in binary, so they can be compared without a tolerance.
    c->qtdRat = 2.25;
    c->lacUnidCarga.New()->nLacre = marca + "-LC1";
}

// Only the number passed in differs between the documents; the other texts are the same for all
// three.
inline void perigo(TPeriCTeCollection& l, const QString& onu) {
    TPeriCollectionItem* p = l.New();
    p->nONU = onu;
    p->xNomeAE = "GASOLINA";
    p->xClaRisco = "3";
    p->grEmb = "II";
    p->qTotProd = "100 L";
    p->qVolTipo = "5 tambores";
}

// A road manifest of São Paulo with every list of the road mode and of the documents.
inline void preencher(TMDFe& m, TModalMDFe modal = TModalMDFe::moRodoviario) {
    const QDateTime emissao(QDate(2024, 3, 15), QTime(10, 30, 45));
    m.infMDFe.versao = 3.00;
    // The key is made from the arguments given here and not from the Ide group, so changing a
    // value there does not change the key. It begins 35 2403 06157250000116 58 001 000000123 1
    // 20240315 and ends with the calculated check digit, 44 digits in all.
    m.infMDFe.Id =
        "MDFe" + RUVeDFeUtil::GerarChaveAcesso(35, emissao.date(), "06157250000116", 1, 123, 1, 20240315, 58);
    TIde& i = m.Ide;
    i.cUF = 35;
    i.tpEmit = TTpEmitenteMDFe::teTranspCargaPropria;
    i.tpTransp = TTransportadorMDFe::ttTAC;
    i.modelo = "58";
    i.serie = 2;
    i.nMDF = 123;
    i.cMDF = 20240315;
    // The parameter changes this member alone. A caller choosing another mode still gets the road
    // group and all the others filled.
    i.modal = modal;
    i.dhEmi = emissao;
    i.tpEmis = TRUVeTipoEmissao::teContingencia;
    i.procEmi = TRUVeProcessoEmissao::peAvulsaFisco;
    i.verProc = "Talvex 1.0";
    i.UFIni = "SP";
    i.UFFim = "PR";
    TinfMunCarregaCollectionItem* c = i.infMunCarrega.New();
    c->cMunCarrega = 3550308;
    c->xMunCarrega = "São Paulo";
    // Two states, so that both the repetition and the order of the route are seen.
    i.infPercurso.New()->UFPer = "SP";
    i.infPercurso.New()->UFPer = "PR";
    i.dhIniViagem = QDateTime(QDate(2024, 3, 16), QTime(6, 15));
    i.indCanalVerde = TIndicador::tiSim;
    i.indCarregaPosterior = TIndicador::tiSim;

    m.Emit.CNPJCPF = "06157250000116";
    m.Emit.IE = "111222333444";
    m.Emit.xNome = "Transportes Exemplo Ltda";
    m.Emit.xFant = "Exemplo";
    TenderEmit& e = m.Emit.enderEmit;
    e.xLgr = "Rua A";
    e.nro = "10";
    e.xCpl = "Galpão 2";
    e.xBairro = "Centro";
    e.cMun = 3550308;
    e.xMun = "São Paulo";
    // Held as a number, so the postal code 01001000 loses its leading zero here and needs padding
    // to eight digits when written.
    e.CEP = 1001000;
    e.UF = "SP";
    e.fone = "1133334444";
    e.email = "fiscal@exemplo.com.br";

    Trodo& r = m.rodo;
    r.codAgPorto = "AG1";
    r.infANTT.RNTRC = "12345678";
    TinfCIOTCollectionItem* ciot = r.infANTT.infCIOT.New();
    ciot->CIOT = "123456789012";
    ciot->CNPJCPF = "11222333000181";
    r.infANTT.valePed.categCombVeic = TcategCombVeic::tcVeicCom5Eixos;
    TdispCollectionItem* d = r.infANTT.valePed.disp.New();
    d->CNPJForn = "11222333000181";
    d->CNPJPg = "06157250000116";
    d->nCompra = "777";
    d->vValePed = 45.9;
    d->tpValePed = TtpValePed::tvpCartao;
    TinfContratanteCollectionItem* ct = r.infANTT.infContratante.New();
    ct->xNome = "Contratante SA";
    ct->CNPJCPF = "11222333000181";
    ct->infContrato.NroContrato = "C-1";
    ct->infContrato.vContratoGlobal = 15000.5;
    TinfPagCollectionItem* p = r.infANTT.infPag.New();
    p->xNome = "Pagador";
    p->CNPJCPF = "11222333000181";
    p->vContrato = 1234.56;
    p->indAltoDesemp = TIndicador::tiSim;
    // Payment in instalments, the form that gives the instalment list below a meaning.
    p->indPag = TIndPag::ipPrazo;
    // The advance and the single instalment add up to the contract: 100 + 1134.56 = 1234.56.
    // Change the three together.
    p->vAdiant = 100;
    p->indAntecipaAdiant = TIndicador::tiSim;
    p->tpAntecip = TtpAntecip::taPermiteAntecipar;
    TCompCollectionItem* comp = p->Comp.New();
    comp->tpComp = TComp::tcOutros;
    comp->vComp = 80.1;
    comp->xComp = "Seguro";
    TInfPrazoCollectionItem* prazo = p->infPrazo.New();
    prazo->nParcela = 1;
    // Midnight, because the due date is a day without a time; a reader that gives any other hour
    // would not compare equal.
    prazo->dVenc = QDateTime(QDate(2024, 4, 15), QTime(0, 0));
    prazo->vParcela = 1134.56;
    // Of the ways to name the receiving account only the PIX key is filled; the others keep their
    // defaults.
    p->infBanc.PIX = "pix@exemplo.com.br";
    TveicTracao& v = r.veicTracao;
    v.cInt = "V1";
    v.placa = "ABC1D23";
    v.RENAVAM = "12345678901";
    v.tara = 8000;
    v.capKG = 25000;
    v.capM3 = 90;
    v.tpRod = TTipoRodado::trCavaloMecanico;
    v.tpCar = TTipoCarroceria::tcFechada;
    v.UF = "SP";
    // The owner is registered in another state than the vehicle, MG against SP, so the two UF
    // members cannot be taken for each other.
    v.prop.CNPJCPF = "11222333000181";
    v.prop.RNTRC = "87654321";
    v.prop.xNome = "Dono do Veículo";
    v.prop.IE = "ISENTO";
    v.prop.UF = "MG";
    v.prop.tpProp = TtpProp::tpTACIndependente;
    TcondutorCollectionItem* mot = v.condutor.New();
    mot->xNome = "José da Silva";
    mot->CPF = "12345678909";
    // Plate, weights and body type all differ from the tractor's, because the two groups share
    // these member names and a mix-up would otherwise go unseen.
    TveicReboqueCollectionItem* reb = r.veicReboque.New();
    reb->cInt = "R1";
    reb->placa = "XYZ9A87";
    reb->RENAVAM = "10987654321";
    reb->tara = 5000;
    reb->capKG = 30000;
    reb->capM3 = 100;
    reb->tpCar = TTipoCarroceria::tcGraneleira;
    reb->UF = "PR";
    reb->prop.CNPJCPF = "11222333000181";
    reb->prop.xNome = "Dono do Reboque";
    reb->prop.IE = "123";
    reb->prop.UF = "PR";
    reb->prop.tpProp = TtpProp::tpOutros;
    r.lacRodo.New()->nLacre = "LR-1";

    // The air, water and rail groups are filled in a road manifest too, so one manifest serves the
    // tests of every mode.
    m.aereo.nac = "PR";
    m.aereo.matr = "ABC";
    m.aereo.nVoo = "AB1234";
    m.aereo.cAerEmb = "GRU";
    m.aereo.cAerDes = "CWB";
    m.aereo.dVoo = QDateTime(QDate(2024, 3, 17), QTime(0, 0));

    Taquav& a = m.aquav;
    a.CNPJAgeNav = "11222333000181";
    a.irin = "IRIN1";
    // A text and not a number, so its leading zero has to survive.
    a.tpEmb = "01";
    a.cEmbar = "E1";
    a.xEmbar = "Balsa Grande";
    a.nViagem = "V77";
    a.cPrtEmb = "BRSSZ";
    a.cPrtDest = "BRPNG";
    a.prtTrans = "BRRIG";
    a.tpNav = TTipoNavegacao::tnCabotagem;
    TinfTermCarregCollectionItem* tc = a.infTermCarreg.New();
    tc->cTermCarreg = "T1";
    tc->xTermCarreg = "Terminal 1";
    TinfTermDescarregCollectionItem* td = a.infTermDescarreg.New();
    td->cTermDescarreg = "T2";
    td->xTermDescarreg = "Terminal 2";
    TinfEmbCombCollectionItem* ec = a.infEmbComb.New();
    ec->cEmbComb = "EC1";
    ec->xBalsa = "B1";
    TinfUnidCargaVaziaCollectionItem* ucv = a.infUnidCargaVazia.New();
    ucv->idUnidCargaVazia = "UCV1";
    ucv->tpUnidCargaVazia = TUnidCarga::ucULD;
    TinfUnidTranspVaziaCollectionItem* utv = a.infUnidTranspVazia.New();
    utv->idUnidTranspVazia = "UTV1";
    utv->tpUnidTranspVazia = TUnidTransp::utBalsa;
    a.MMSI = "123456789";

    Tferrov& f = m.ferrov;
    f.xPref = "A12";
    // Has seconds, unlike the start of the journey above, so a time cut to minutes is noticed.
    f.dhTrem = QDateTime(QDate(2024, 3, 18), QTime(22, 5, 10));
    f.xOri = "SPO";
    f.xDest = "CWB";
    f.qVag = 1;
    TvagCollectionItem* vag = f.vag.New();
    // The three weights have one, two and three decimals (60.5, 58.25, 55.125), so rounding to
    // fewer places shows in at least one of them.
    vag->pesoBC = 60.5;
    vag->pesoR = 58.25;
    vag->tpVag = "HFE";
    vag->serie = "ABC";
    vag->nVag = 1234567;
    vag->nSeq = 1;
    vag->TU = 55.125;

    // One municipality holds a document of each kind, each with its own units and dangerous goods.
    // Digits 21 and 22 of their keys tell the kinds apart: 57, 55 and 58.
    TinfMunDescargaCollectionItem* mun = m.infDoc.infMunDescarga.New();
    mun->cMunDescarga = 4106902;
    mun->xMunDescarga = "Curitiba";
    TinfCTeCollectionItem* cte = mun->infCTe.New();
    cte->chCTe = "35240306157250000116570010000001231202403157";
    cte->SegCodBarra = "123";
    cte->indReentrega = "1";
    cte->indPrestacaoParcial = TIndicadorEx::tieSim;
    unidades(cte->infUnidTransp, "CTE");
    perigo(cte->peri, "1203");
    // Total and part differ, so a swap of the two shows.
    cte->infEntregaParcial.qtdTotal = 10;
    cte->infEntregaParcial.qtdParcial = 4;
    cte->infNFePrestParcial.New()->chNFe = "35240306157250000116550010000000011000000019";
    TinfNFeCollectionItem* nfe = mun->infNFe.New();
    nfe->chNFe = "35240306157250000116550010000000021000000024";
    nfe->SegCodBarra = "456";
    nfe->indReentrega = "1";
    unidades(nfe->infUnidTransp, "NFE");
    perigo(nfe->peri, "1993");
    TinfMDFeTranspCollectionItem* md = mun->infMDFeTransp.New();
    md->chMDFe = "35240306157250000116580010000000031000000030";
    md->indReentrega = "1";
    unidades(md->infUnidTransp, "MDF");
    perigo(md->peri, "1005");

    TSegCollectionItem* s = m.seg.New();
    s->respSeg = TRspSegMDFe::rsTomadorServico;
    // The party responsible and the insurer two lines down have different numbers, since the
    // members are easily confused: CNPJCPF and CNPJ.
    s->CNPJCPF = "11222333000181";
    s->xSeg = "Seguradora";
    s->CNPJ = "33444555000166";
    s->nApol = "AP-1";
    s->aver.New()->nAver = "AV-1";
    s->aver.New()->nAver = "AV-2";

    m.prodPred.tpCarga = TCarga::tcPerigosaCargaGeral;
    m.prodPred.xProd = "Combustível";
    m.prodPred.cEAN = "7891234567895";
    m.prodPred.NCM = "27101259";
    m.prodPred.infLocalCarrega.CEP = 1001000;
    // South and west are negative, so a lost sign shows. The coordinates have four to six
    // decimals, which a reader must not cut.
    m.prodPred.infLocalCarrega.latitude = -23.55052;
    m.prodPred.infLocalCarrega.longitude = -46.633308;
    m.prodPred.infLocalDescarrega.CEP = 80010000;
    m.prodPred.infLocalDescarrega.latitude = -25.4284;
    m.prodPred.infLocalDescarrega.longitude = -49.2733;

    // One of each, matching the single CT-e, NF-e and MDF-e listed above; a document added there
    // calls for a new total here.
    m.tot.qCTe = 1;
    m.tot.qNFe = 1;
    m.tot.qMDFe = 1;
    m.tot.vCarga = 123456.78;
    m.tot.cUnid = TUnidMed::uTON;
    m.tot.qCarga = 25.5;
    // The manifest's own seal, marked LAC so as not to be taken for the road group's LR-1 or the
    // seals of the units.
    m.lacres.New()->nLacre = "LAC-1";
    m.autXML.New()->CNPJCPF = "11222333000181";
    m.infAdic.infAdFisco = "Fisco";
    m.infAdic.infCpl = "Complemento";
    m.infRespTec.CNPJ = "44555666000177";
    m.infRespTec.xContato = "Suporte";
    m.infRespTec.email = "suporte@exemplo.com.br";
    m.infRespTec.fone = "4133335555";
}

} // namespace mdfe_teste
