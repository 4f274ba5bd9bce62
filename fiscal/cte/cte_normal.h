#pragma once

// Normal content of a CT-e or CT-e OS (cargo, carried and previous documents, insurance, dangerous goods, new
// vehicles, billing, substitution, CT-e OS service), the six modals, the GTV-e detail and the groups the
// simplified CT-e keeps under the root. Plain data: nothing is checked or computed here.

#include "fiscal/cte/conversao_cte.h"
#include "fiscal/cte/cte_grupo.h"
#include "fiscal/dfe/modelo_grupos.h"
#include "platform/base/currency.h"

#include <QDateTime>
#include <QString>

namespace RUVeCTe {

using namespace RUVeCTeConversao;

// One component of the service value; also the components of the simplified CT-e's legs.
class TCompCollectionItem {
public:
    QString xNome;
    Currency vComp;
};
class TCompCollection : public Lista<TCompCollectionItem> {};

// Cargo.

class TInfQCollectionItem {
public:
    TUnidMed cUnid = TUnidMed::uM3;
    QString tpMed;
    Currency qCarga;
};
class TInfQCollection : public Lista<TInfQCollectionItem> {};

class TInfCarga {
public:
    Currency vCarga;
    QString proPred;
    QString xOutCat;
    ListaPropria<TInfQCollection> infQ;
    Currency vCargaAverb;
};

// Carried documents.

// A seal; the same list serves transport units, load units, the road modal and containers.
using TLacreCollectionItem = talvex::dfe::modelo::Lacre;
class TLacreCollection : public Lista<TLacreCollectionItem> {};

using TinfUnidCargaCollectionItem = talvex::dfe::modelo::UnidadeCarga<Grupo, TLacreCollection>;
class TinfUnidCargaCollection : public Lista<TinfUnidCargaCollectionItem> {};

class TinfUnidTranspCollectionItem {
public:
    TUnidTransp tpUnidTransp = TUnidTransp::utRodoTracao;
    QString idUnidTransp;
    Grupo<TLacreCollection> lacUnidTransp;
    Grupo<TinfUnidCargaCollection> infUnidCarga;
    double qtdRat = 0;
};
class TinfUnidTranspCollection : public Lista<TinfUnidTranspCollectionItem> {};

// Paper invoice.
class TInfNFCollectionItem {
public:
    QString nRoma;
    QString nPed;
    TCTeModeloNF modelo = TCTeModeloNF::moNF011AAvulsa;
    QString serie;
    QString nDoc;
    QDateTime dEmi;
    Currency vBC;
    Currency vICMS;
    Currency vBCST;
    Currency vST;
    Currency vProd;
    Currency vNF;
    int nCFOP = 0;
    Currency nPeso;
    QString PIN;
    QDateTime dPrev;
    Grupo<TinfUnidTranspCollection> infUnidTransp;
    Grupo<TinfUnidCargaCollection> infUnidCarga;
};
class TInfNFCollection : public Lista<TInfNFCollectionItem> {};

// Electronic invoice; also the invoices of the simplified CT-e's legs.
class TInfNFeCollectionItem {
public:
    QString chave;
    QString PIN;
    QDateTime dPrev;
    Grupo<TinfUnidTranspCollection> infUnidTransp;
    Grupo<TinfUnidCargaCollection> infUnidCarga;
};
class TInfNFeCollection : public Lista<TInfNFeCollectionItem> {};

class TInfOutrosCollectionItem {
public:
    TCTeTipoDocumento tpDoc = TCTeTipoDocumento::tdDeclaracao;
    QString descOutros;
    QString nDoc;
    QDateTime dEmi;
    Currency vDocFisc;
    QDateTime dPrev;
    Grupo<TinfUnidTranspCollection> infUnidTransp;
    Grupo<TinfUnidCargaCollection> infUnidCarga;
};
class TInfOutrosCollection : public Lista<TInfOutrosCollectionItem> {};

class TInfDCeCollectionItem {
public:
    QString chave;
};
class TInfDCeCollection : public Lista<TInfDCeCollectionItem> {};

class TInfDoc {
public:
    ListaPropria<TInfNFCollection> infNF;
    ListaPropria<TInfNFeCollection> infNFe;
    ListaPropria<TInfOutrosCollection> infOutros;
    Grupo<TInfDCeCollection> infDCe;
};

// Previous documents.

class TIdDocAntPapCollectionItem {
public:
    TCTeTipoDocumentoAnterior tpDoc = TCTeTipoDocumentoAnterior::daCTRC;
    QString serie;
    QString subser;
    QString nDoc;
    QDateTime dEmi;
};
class TIdDocAntPapCollection : public Lista<TIdDocAntPapCollectionItem> {};

class TIdDocAntEleCollectionItem {
public:
    QString chave;
    QString chCTe;
};
class TIdDocAntEleCollection : public Lista<TIdDocAntEleCollectionItem> {};

class TIdDocAntCollectionItem {
public:
    ListaPropria<TIdDocAntPapCollection> idDocAntPap;
    ListaPropria<TIdDocAntEleCollection> idDocAntEle;
};
class TIdDocAntCollection : public Lista<TIdDocAntCollectionItem> {};

class TEmiDocAntCollectionItem {
public:
    QString CNPJCPF;
    QString IE;
    QString UF;
    QString xNome;
    ListaPropria<TIdDocAntCollection> idDocAnt;
};
class TEmiDocAntCollection : public Lista<TEmiDocAntCollectionItem> {};

class TDocAnt {
public:
    ListaPropria<TEmiDocAntCollection> emiDocAnt;
};

// Insurance, dangerous goods, new vehicles.

class TSegCollectionItem {
public:
    TCTeRspSeg respSeg = TCTeRspSeg::rsRemetente;
    QString xSeg;
    QString nApol;
    QString nAver;
    Currency vCarga;
};
class TSegCollection : public Lista<TSegCollectionItem> {};

// The quantities are kept as the texts the layout carries.
class TPeriCollectionItem : public talvex::dfe::modelo::ProdutoPerigoso {
public:
    QString pontoFulgor;
    QString qTotEmb;
    TpUniMed uniAP = TpUniMed::umKG;
};
class TPeriCollection : public Lista<TPeriCollectionItem> {};

class TVeicNovosCollectionItem {
public:
    QString chassi;
    QString cCor;
    QString xCor;
    QString cMod;
    Currency vUnit;
    Currency vFrete;
};
class TVeicNovosCollection : public Lista<TVeicNovosCollectionItem> {};

// Billing; also the simplified CT-e's.

class TDupCollectionItem {
public:
    QString nDup;
    QDateTime dVenc;
    Currency vDup;
};
class TDupCollection : public Lista<TDupCollectionItem> {};

class TCobr {
public:
    Grupo<TFat> fat;
    ListaPropria<TDupCollection> dup;
};

// Substitution; also the simplified CT-e's.

class TRefNF {
public:
    QString CNPJCPF;
    QString modelo;
    int serie = 0;
    int subserie = 0;
    int nro = 0;
    Currency valor;
    QDateTime dEmi;
};

class TTomaICMS {
public:
    QString refNFe;
    Grupo<TRefNF> refNF;
    QString refCte;
};

class TTomaNaoICMS {
public:
    QString refCteAnu;
};

class TInfCteSub {
public:
    QString chCte;
    QString refCteAnu;
    Grupo<TTomaICMS> tomaICMS;
    Grupo<TTomaNaoICMS> tomaNaoICMS;
    TIndicador indAlteraToma = TIndicador::tiNao;
};

// Global and linked service, CT-e OS service.

class TInfGlobalizado {
public:
    QString xObs;
};

class TInfCTeMultimodalCollectionItem {
public:
    QString chCTeMultimodal;
};
class TInfCTeMultimodalCollection : public Lista<TInfCTeMultimodalCollectionItem> {};

class TInfServVinc {
public:
    Grupo<TInfCTeMultimodalCollection> infCTeMultimodal;
};

class TInfServico {
public:
    QString xDescServ;
    Currency qCarga;
};

class TinfDocRefCollectionItem {
public:
    QString nDoc;
    QString serie;
    QString subserie;
    QDateTime dEmi;
    Currency vDoc;
    QString chBPe;
};
class TinfDocRefCollection : public Lista<TinfDocRefCollectionItem> {};

class TinfGTVeCompCollectionItem {
public:
    TtpComp tpComp = TtpComp::tcCustodia;
    Currency vComp;
    QString xComp;
};
class TinfGTVeCompCollection : public Lista<TinfGTVeCompCollectionItem> {};

class TinfGTVeCollectionItem {
public:
    QString chCTe;
    Grupo<TinfGTVeCompCollection> Comp;
};
class TinfGTVeCollection : public Lista<TinfGTVeCollectionItem> {};

// Modals.

// Road.
class TEmiOCC {
public:
    QString CNPJ;
    QString cInt;
    QString IE;
    QString UF;
    QString fone;
};

// Cargo collection order.
class TOccCollectionItem {
public:
    QString serie;
    int nOcc = 0;
    QDateTime dEmi;
    Grupo<TEmiOCC> emiOcc;
};
class TOccCollection : public Lista<TOccCollectionItem> {};

// Toll voucher.
class TValePedCollectionItem {
public:
    QString CNPJForn;
    QString nCompra;
    QString CNPJPg;
    Currency vValePed;
};
class TValePedCollection : public Lista<TValePedCollectionItem> {};

// Owner of a vehicle that is not the carrier's own.
class TProp {
public:
    QString CNPJCPF;
    QString RNTRC;
    QString xNome;
    QString IE;
    QString UF;
    TtpProp tpProp = TtpProp::tpTACAgregado;
};

class TVeicCollectionItem {
public:
    QString cInt;
    QString RENAVAM;
    QString placa;
    int tara = 0;
    int capKG = 0;
    int capM3 = 0;
    TCTeTipoPropriedade tpProp = TCTeTipoPropriedade::tpProprio;
    TCTeTipoVeiculo tpVeic = TCTeTipoVeiculo::tvTracao;
    TTipoRodado tpRod = TTipoRodado::trNaoAplicavel;
    TTipoCarroceria tpCar = TTipoCarroceria::tcNaoAplicavel;
    QString UF;
    Grupo<TProp> Prop;
};
class TVeicCollection : public Lista<TVeicCollectionItem> {};

// Driver.
using TMotoCollectionItem = talvex::dfe::modelo::Condutor;
class TMotoCollection : public Lista<TMotoCollectionItem> {};

class TRodo {
public:
    QString RNTRC;
    QDateTime dPrev;
    TCTeLotacao lota = TCTeLotacao::ltNao;
    QString CIOT;
    ListaPropria<TOccCollection> occ;
    ListaPropria<TValePedCollection> valePed;
    ListaPropria<TVeicCollection> veic;
    ListaPropria<TLacreCollection> lacRodo;
    ListaPropria<TMotoCollection> moto;
};

// Road, CT-e OS.
class TPropOS {
public:
    QString CNPJCPF;
    QString TAF;
    QString NroRegEstadual;
    QString xNome;
    QString IE;
    QString UF;
    TtpProp tpProp = TtpProp::tpTACAgregado;
};

class TVeicOS {
public:
    QString placa;
    QString RENAVAM;
    Grupo<TPropOS> prop;
    QString UF;
};

// Charter.
class TinfFretamento {
public:
    TtpFretamento tpFretamento = TtpFretamento::tfNenhum;
    QDateTime dhViagem;
};

class TRodoOS {
public:
    QString TAF;
    QString NroRegEstadual;
    Grupo<TVeicOS> veic;
    Grupo<TinfFretamento> infFretamento;
};

// Air.
class TTarifa {
public:
    QString CL;
    QString cTar;
    Currency vTar;
};

// One handling instruction.
class TpInfManuCollectionItem {
public:
    TpInfManu nInfManu = TpInfManu::imCEEAV;
};
class TpInfManuCollection : public Lista<TpInfManuCollectionItem> {};

class TNatCarga {
public:
    QString xDime;
    ListaPropria<TpInfManuCollection> cinfManu;
    QString cIMP;
};

class TAereo {
public:
    int nMinu = 0;
    QString nOCA;
    QDateTime dPrevAereo;
    QString xLAgEmi;
    QString IdT;
    Grupo<TTarifa> tarifa;
    Grupo<TNatCarga> natCarga;
    Grupo<TPeriCollection> peri;
};

// Waterway.
class TBalsaCollectionItem {
public:
    QString xBalsa;
};
class TBalsaCollection : public Lista<TBalsaCollectionItem> {};

class TInfNFAquavCollectionItem {
public:
    QString serie;
    QString nDoc;
    double unidRat = 0;
};
class TInfNFAquavCollection : public Lista<TInfNFAquavCollectionItem> {};

class TInfNFeAquavCollectionItem {
public:
    QString chave;
    double unidRat = 0;
};
class TInfNFeAquavCollection : public Lista<TInfNFeAquavCollectionItem> {};

class TInfDocAquav {
public:
    Grupo<TInfNFAquavCollection> infNF;
    Grupo<TInfNFeAquavCollection> infNFe;
};

// Container.
class TdetContCollectionItem {
public:
    QString nCont;
    Grupo<TLacreCollection> Lacre;
    Grupo<TInfDocAquav> infDoc;
};
class TdetContCollection : public Lista<TdetContCollectionItem> {};

class TAquav {
public:
    Currency vPrest;
    Currency vAFRMM;
    QString nBooking;
    QString nCtrl;
    QString xNavio;
    ListaPropria<TBalsaCollection> balsa;
    QString nViag;
    TCTeDirecao direc = TCTeDirecao::drNorte;
    QString prtEmb;
    QString prtTrans;
    QString prtDest;
    TTipoNavegacao tpNav = TTipoNavegacao::tnInterior;
    QString irin;
    Grupo<TdetContCollection> detCont;
};

// Rail.
class TTrafMut {
public:
    TCTeTrafegoMutuo respFat = TCTeTrafegoMutuo::tmOrigem;
    TCTeTrafegoMutuo ferrEmi = TCTeTrafegoMutuo::tmOrigem;
    Currency vFrete;
    QString chCTeFerroOrigem;
};

class TEnderFerro : public talvex::dfe::modelo::Logradouro {
public:
    int CEP = 0;
    QString UF;
};

// A railway involved in the transport.
class TFerroEnvCollectionItem {
public:
    QString CNPJ;
    QString cInt;
    QString IE;
    QString xNome;
    Grupo<TEnderFerro> enderFerro;
};
class TFerroEnvCollection : public Lista<TFerroEnvCollectionItem> {};

// Wagon.
class TDetVagCollectionItem {
public:
    int nVag = 0;
    Currency cap;
    QString tpVag;
    Currency pesoR;
    Currency pesoBC;
};
class TDetVagCollection : public Lista<TDetVagCollectionItem> {};

class TFerrov {
public:
    TCTeTipoTrafego tpTraf = TCTeTipoTrafego::ttProprio;
    Grupo<TTrafMut> trafMut;
    QString fluxo;
    QString idTrem;
    Currency vFrete;
    ListaPropria<TFerroEnvCollection> ferroEnv;
    ListaPropria<TDetVagCollection> detVag;
};

// Pipeline.
class TDuto {
public:
    double vTar = 0; // six decimals: more than a Currency keeps
    QDateTime dIni;
    QDateTime dFim;
    TclassDuto classDuto = TclassDuto::tcdNenhum;
    TtpContratacao tpContratacao = TtpContratacao::tcNenhum;
    QString codPontoEntrada;
    QString codPontoSaida;
    QString nContrato;
};

class TMultimodal {
public:
    QString COTM;
    TDFeindNegociavel indNegociavel = TDFeindNegociavel::inNaoNegociavel;
    QString xSeg;
    QString CNPJ;
    QString nApol;
    QString nAver;
};

class TInfCTeNorm {
public:
    Grupo<TInfCarga> infCarga;
    Grupo<TInfDoc> infDoc;
    Grupo<TDocAnt> docAnt;
    Grupo<TSegCollection> seg;
    Grupo<TRodo> rodo;
    Grupo<TRodoOS> rodoOS;
    Grupo<TAereo> aereo;
    Grupo<TAquav> aquav;
    Grupo<TFerrov> ferrov;
    Grupo<TDuto> duto;
    Grupo<TMultimodal> multimodal;
    // Layout 2.00 only; the air modal has its own.
    Grupo<TPeriCollection> peri;
    Grupo<TVeicNovosCollection> veicNovos;
    Grupo<TCobr> cobr;
    Grupo<TInfCteSub> infCteSub;
    Grupo<TInfGlobalizado> infGlobalizado;
    Grupo<TInfServVinc> infServVinc;
    Grupo<TInfServico> infServico;
    Grupo<TinfDocRefCollection> infDocRef;
    QString refCTeCanc;
    Grupo<TinfGTVeCollection> infGTVe;
};

// GTV-e.

class TinfEspecieCollectionItem {
public:
    TEspecie tpEspecie = TEspecie::teNumerario;
    double vEspecie = 0;
    TtpNumerario tpNumerario = TtpNumerario::tnNacional;
    QString xMoedaEstr;
};
class TinfEspecieCollection : public Lista<TinfEspecieCollectionItem> {};

class TinfVeiculoCollectionItem {
public:
    QString placa;
    QString UF;
    QString RNTRC;
};
class TinfVeiculoCollection : public Lista<TinfVeiculoCollectionItem> {};

class TdetGTV {
public:
    Grupo<TinfEspecieCollection> infEspecie;
    double qCarga = 0;
    Grupo<TinfVeiculoCollection> infVeiculo;
};

// Simplified CT-e.

using TinfNFeTranspParcialCollectionItem = talvex::dfe::modelo::ChaveNFe;
class TinfNFeTranspParcialCollection : public Lista<TinfNFeTranspParcialCollectionItem> {};

class TinfDocAntCollectionItem {
public:
    QString chCTe;
    TtpPrest tpPrest = TtpPrest::tpTotal;
    Grupo<TinfNFeTranspParcialCollection> infNFeTranspParcial;
};
class TinfDocAntCollection : public Lista<TinfDocAntCollectionItem> {};

// One leg of the service.
class TdetCollectionItem {
public:
    int cMunIni = 0;
    QString xMunIni;
    int cMunFim = 0;
    QString xMunFim;
    Currency vPrest;
    Currency vRec;
    Grupo<TCompCollection> Comp;
    Grupo<TInfNFeCollection> infNFe;
    Grupo<TinfDocAntCollection> infdocAnt;
};
class TdetCollection : public Lista<TdetCollectionItem> {};

class TinfModal {
public:
    Grupo<TRodo> rodo;
    Grupo<TAereo> aereo;
    Grupo<TAquav> aquav;
};

class Ttotal {
public:
    Currency vTPrest;
    Currency vTRec;
};

} // namespace RUVeCTe
