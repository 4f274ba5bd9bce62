#pragma once

// One transport document of the CT-e family in memory: CT-e (model 57), CT-e OS (67), GTV-e (64) and the
// simplified CT-e (57 with tpCTe tcCTeSimp or tcSubstCTeSimpl). One tree holds every group any kind can
// carry; the kind decides which groups the writer emits. Filled by a reader or a screen, read by writers and
// prints.

#include "fiscal/cte/cte_impostos.h"
#include "fiscal/cte/cte_normal.h"
#include "fiscal/cte/cte_proc.h"
#include "fiscal/dfe/modelo_documento.h"
#include "fiscal/dfe/modelo_grupos.h"
#include "fiscal/dfe/xml_writer.h"

namespace RUVeCTe {

// Identification.

// "CTe" + the 44-digit access key, and the version 3.00 or 4.00 (DblToVersaoCTe gives the layout).
using TInfCTe = talvex::dfe::modelo::InfDocumento;

class TEndereco : public talvex::dfe::modelo::Endereco {
    friend bool operator==(const TEndereco&, const TEndereco&) = default;
};

// The service taker is one of the document's parties.
class TToma03 {
    friend bool operator==(const TToma03&, const TToma03&) = default;

public:
    TCTeTomador Toma = TCTeTomador::tmRemetente;
};

// The service taker stands outside the document's other parties.
class TToma4 {
    friend bool operator==(const TToma4&, const TToma4&) = default;

public:
    TCTeTomador toma = TCTeTomador::tmRemetente;
    QString CNPJCPF;
    QString IE;
    QString xNome;
    QString xFant;
    QString fone;
    Grupo<TEndereco> enderToma;
    QString email;
};

using TinfPercursoCollection = talvex::dfe::modelo::TinfPercursoCollection;
using TgCompraGovReduzido = talvex::dfe::modelo::CompraGov;

class TIde {
    friend bool operator==(const TIde&, const TIde&) = default;

public:
    int cUF = 0;
    int cCT = 0;
    int CFOP = 0;
    QString natOp;
    TCTeFormaPagamento forPag = TCTeFormaPagamento::fpPago;
    int modelo = 0; // 57, 64 or 67
    int serie = 0;
    int nCT = 0;
    talvex::dfe::Instante dhEmi;
    talvex::dfe::TRUVeTipoImpressao tpImp = talvex::dfe::TRUVeTipoImpressao::tiSemGeracao;
    TRUVeTipoEmissao tpEmis = TRUVeTipoEmissao::teNormal;
    int cDV = 0;
    TRUVeTipoAmbiente tpAmb = TRUVeTipoAmbiente::taProducao;
    TCTeTipoCTe tpCTe = TCTeTipoCTe::tcNormal;
    TRUVeProcessoEmissao procEmi = TRUVeProcessoEmissao::peAplicativoContribuinte;
    QString verProc;
    TIndicador indGlobalizado = TIndicador::tiNao;
    QString refCTe;
    int cMunEnv = 0;
    QString xMunEnv;
    QString UFEnv;
    TModal modal = TModal::mdRodoviario;
    TCTeTipoServico tpServ = TCTeTipoServico::tsNormal;
    int cMunIni = 0;
    QString xMunIni;
    QString UFIni;
    int cMunFim = 0;
    QString xMunFim;
    QString UFFim;
    TCTeRetira retira = TCTeRetira::rtSim;
    QString xDetRetira;
    TindIEDest indIEToma = TindIEDest::inContribuinte;
    talvex::dfe::Instante dhSaidaOrig;
    talvex::dfe::Instante dhChegadaDest;
    Grupo<TToma03> toma03;
    Grupo<TToma4> toma4;
    ListaPropria<TinfPercursoCollection> infPercurso;
    talvex::dfe::Instante dhCont; // contingency entry
    QString xJust;                // contingency reason
    Grupo<TgCompraGovReduzido> gCompraGov;
};

// Complement.

class TPassCollectionItem {
    friend bool operator==(const TPassCollectionItem&, const TPassCollectionItem&) = default;

public:
    QString xPass; // a pass-through point
};
class TPassCollection : public Lista<TPassCollectionItem> {
    friend bool operator==(const TPassCollection&, const TPassCollection&) = default;
};

class TFluxo {
    friend bool operator==(const TFluxo&, const TFluxo&) = default;

public:
    QString xOrig;
    ListaPropria<TPassCollection> pass;
    QString xDest;
    QString xRota;
};

class TSemData {
    friend bool operator==(const TSemData&, const TSemData&) = default;

public:
    TCTeTipoDataPeriodo tpPer = TCTeTipoDataPeriodo::tdSemData;
};
class TComData {
    friend bool operator==(const TComData&, const TComData&) = default;

public:
    TCTeTipoDataPeriodo tpPer = TCTeTipoDataPeriodo::tdSemData;
    talvex::dfe::Instante dProg;
};
class TNoPeriodo {
    friend bool operator==(const TNoPeriodo&, const TNoPeriodo&) = default;

public:
    TCTeTipoDataPeriodo tpPer = TCTeTipoDataPeriodo::tdSemData;
    talvex::dfe::Instante dIni;
    talvex::dfe::Instante dFim;
};
class TSemHora {
    friend bool operator==(const TSemHora&, const TSemHora&) = default;

public:
    TCTeTipoHorarioIntervalo tpHor = TCTeTipoHorarioIntervalo::thSemHorario;
};
class TComHora {
    friend bool operator==(const TComHora&, const TComHora&) = default;

public:
    TCTeTipoHorarioIntervalo tpHor = TCTeTipoHorarioIntervalo::thSemHorario;
    talvex::dfe::Instante hProg;
};
class TNoInter {
    friend bool operator==(const TNoInter&, const TNoInter&) = default;

public:
    TCTeTipoHorarioIntervalo tpHor = TCTeTipoHorarioIntervalo::thSemHorario;
    talvex::dfe::Instante hIni;
    talvex::dfe::Instante hFim;
};

// Which group of the delivery schedule a selector designates.
enum class TEntregaGrupo : std::uint8_t {
    egNenhum,
    egSemData,
    egComData,
    egNoPeriodo,
    egSemHora,
    egComHora,
    egNoInter
};

class TEntrega {
    friend bool operator==(const TEntrega&, const TEntrega&) = default;

public:
    // Selectors, not elements: either at "not informed" means the document has no delivery schedule.
    TCTeTipoDataPeriodo TipoData = TCTeTipoDataPeriodo::tdSemData;
    TCTeTipoHorarioIntervalo TipoHora = TCTeTipoHorarioIntervalo::thSemHorario;
    Grupo<TSemData> semData;
    Grupo<TComData> comData;
    Grupo<TNoPeriodo> noPeriodo;
    Grupo<TSemHora> semHora;
    Grupo<TComHora> comHora;
    Grupo<TNoInter> noInter;

    TEntregaGrupo GrupoData() const;
    TEntregaGrupo GrupoHora() const;
};

using TObsContCollectionItem = talvex::dfe::modelo::Observacao;
// Observations for the taxpayer (ObsCont) and for the tax authority (ObsFisco).
class TObsContCollection : public Lista<TObsContCollectionItem> {
    friend bool operator==(const TObsContCollection&, const TObsContCollection&) = default;
};

class TCompl {
    friend bool operator==(const TCompl&, const TCompl&) = default;

public:
    QString xCaracAd;
    QString xCaracSer;
    QString xEmi;
    Grupo<TFluxo> fluxo;
    Grupo<TEntrega> Entrega;
    QString origCalc;
    QString destCalc;
    QString xObs;
    ListaPropria<TObsContCollection> ObsCont;
    ListaPropria<TObsContCollection> ObsFisco;
};

// Parties.

// The issuer's address; also the GTV-e's origin and destination.
class TEnderEmit : public talvex::dfe::modelo::Logradouro {
    friend bool operator==(const TEnderEmit&, const TEnderEmit&) = default;

public:
    int CEP = 0;
    QString UF;
    QString fone;
};

class TEmit {
    friend bool operator==(const TEmit&, const TEmit&) = default;

public:
    QString CNPJ;
    QString IE;
    QString IEST;
    QString xNome;
    QString xFant;
    Grupo<TEnderEmit> enderEmit;
    TCRT CRT = TCRT::crtNenhum;
};

// Service taker of the CT-e OS and the simplified CT-e.
class TToma {
    friend bool operator==(const TToma&, const TToma&) = default;

public:
    QString CNPJCPF;
    QString IE;
    QString xNome;
    QString xFant;
    QString fone;
    Grupo<TEndereco> enderToma;
    QString email;
    TCTeTomador Toma = TCTeTomador::tmRemetente;
    TindIEDest indIEToma = TindIEDest::inContribuinte;
    QString ISUF;
};

// Pick-up place.
class TLocColeta : public talvex::dfe::modelo::LocalDaParte {
    friend bool operator==(const TLocColeta&, const TLocColeta&) = default;
};

class TRem {
    friend bool operator==(const TRem&, const TRem&) = default;

public:
    QString CNPJCPF;
    QString IE;
    QString xNome;
    QString xFant;
    QString fone;
    Grupo<TEndereco> enderReme;
    QString email;
    Grupo<TLocColeta> locColeta;
};

class TExped {
    friend bool operator==(const TExped&, const TExped&) = default;

public:
    QString CNPJCPF;
    QString IE;
    QString xNome;
    QString fone;
    Grupo<TEndereco> enderExped;
    QString email;
};

class TReceb {
    friend bool operator==(const TReceb&, const TReceb&) = default;

public:
    QString CNPJCPF;
    QString IE;
    QString xNome;
    QString fone;
    Grupo<TEndereco> enderReceb;
    QString email;
};

// Delivery place.
class TLocEnt : public talvex::dfe::modelo::LocalDaParte {
    friend bool operator==(const TLocEnt&, const TLocEnt&) = default;
};

class TDest {
    friend bool operator==(const TDest&, const TDest&) = default;

public:
    QString CNPJCPF;
    QString IE;
    QString xNome;
    QString fone;
    QString ISUF;
    Grupo<TEndereco> enderDest;
    QString email;
    Grupo<TLocEnt> locEnt;
};

// Values of the service.

class TVPrest {
    friend bool operator==(const TVPrest&, const TVPrest&) = default;

public:
    Currency vTPrest;
    Currency vRec;
    ListaPropria<TCompCollection> Comp;
};

// Complemented and annulled documents.

// The complemented key of layout 3.00.
class TInfCteComp {
    friend bool operator==(const TInfCteComp&, const TInfCteComp&) = default;

public:
    QString chave;
};
// One complemented key of layout 4.00.
class TInfCteCompCollectionItem {
    friend bool operator==(const TInfCteCompCollectionItem&, const TInfCteCompCollectionItem&) = default;

public:
    QString chCTe;
};
class TInfCteCompCollection : public Lista<TInfCteCompCollectionItem> {
    friend bool operator==(const TInfCteCompCollection&, const TInfCteCompCollection&) = default;
};

class TInfCteAnu {
    friend bool operator==(const TInfCteAnu&, const TInfCteAnu&) = default;

public:
    QString chCTe;
    talvex::dfe::Instante dEmi;
};

using TautXMLCollection = talvex::dfe::modelo::TautXMLCollection;

class TinfCTeSupl {
    friend bool operator==(const TinfCTeSupl&, const TinfCTeSupl&) = default;

public:
    QString qrCodCTe; // the QR-code text of the printed document
};

// The groups of a document: compared and copied as a whole (a copy owns copies of every group), so that the
// document as read can be kept beside the one being edited.
class TCTeGrupos {
public:
    friend bool operator==(const TCTeGrupos&, const TCTeGrupos&) = default;

    Grupo<TInfCTe> infCTe;
    Grupo<TIde> ide;
    Grupo<TCompl> Compl; // element compl ("compl" is a C++ keyword)
    Grupo<TEmit> Emit;   // element emit ("emit" is a Qt keyword)
    Grupo<TToma> toma;
    Grupo<TRem> rem;
    Grupo<TExped> exped;
    Grupo<TReceb> receb;
    Grupo<TDest> dest;
    Grupo<TVPrest> vPrest;
    Grupo<TImp> imp;
    Grupo<TInfCTeNorm> infCTeNorm;
    Grupo<TInfCteComp> infCteComp;             // layout 3.00
    Grupo<TInfCteCompCollection> infCteComp10; // layout 4.00, element infCteComp
    Grupo<TInfCteAnu> infCteAnu;
    Grupo<TautXMLCollection> autXML;
    Grupo<TinfRespTec> infRespTec;
    Grupo<TinfCTeSupl> infCTeSupl;
    Grupo<TEnderEmit> origem;
    Grupo<TEnderEmit> destino;
    Grupo<TdetGTV> detGTV;
    // The simplified CT-e keeps these directly under the root.
    Grupo<TInfCarga> infCarga;
    Grupo<TdetCollection> det;
    Grupo<TinfModal> infModal;
    Grupo<TCobr> cobr;
    Grupo<TInfCteSub> infCteSub;
    Grupo<Ttotal> total;
    // Not empty nProt: the writer wraps the document in its processed envelope.
    Grupo<TProcCTe> procCTe;
    Grupo<TSignature> signature;
};

class TCTe : public talvex::dfe::modelo::Documento, public TCTeGrupos {
public:
    TCTe();
    // A document made of those groups (the one kept as read), marked as read from outside.
    explicit TCTe(const TCTeGrupos& grupos);
    ~TCTe();

    // Every group and list afresh, as a new document.
    void Clear();

    // The tree a document read from outside (lidoDeArquivo) was read into: writing it gives the document
    // back as it was read (its key, its texts, the groups it carried).
    std::shared_ptr<const TRUVeXmlDocument> documentoLido;
    // The groups as the reader left them, taken from documentoLido (comoLidoDe): the writer tells with them
    // whether anything was changed since.
    std::shared_ptr<const TCTeGrupos> comoLido;
    std::shared_ptr<const TRUVeXmlDocument> comoLidoDe;
};

} // namespace RUVeCTe
