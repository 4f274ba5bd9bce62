/*
 * Holds the tax-reform data of a note in two separate trees: TIBSCBSDPS for what is declared and
 * TIBSCBSNfse for what comes back. The groups are plain members, not pointers, so they exist from
 * the start and go wherever their owner is copied; the lists need the copying collection template
 * for that. Since a group cannot be absent, presence is judged by content, which is the job of
 * Informado. Amounts and rates are only stored: no type here calculates one from another.
 */
#pragma once

// Tax-reform (IBS and CBS) and national-layout groups of the service invoice: what the issuer declares in the
// DPS and what the national system returns in the issued NFS-e. Every group is created with its owner and
// starts empty or at zero.

#include "components/ruve_object_list.h"
#include "fiscal/dfe/conversao.h"
#include "fiscal/nfse/nfse_conversao.h"
#include "platform/base/decimal.h"

#include <QDateTime>
#include <QString>

namespace talvex::nfse {

using namespace RUVeNFSeXConversao;

// Owning list of the note's items whose copy copies every item: a whole note is copied when a reading runs on
// a copy of it first.
template <class T> class TNFSeListaCopiavel : public TRUVeObjectList<T> {
public:
    TNFSeListaCopiavel() = default;
    // The base starts empty and Assign fills it with copies, so the two lists own separate items.
    TNFSeListaCopiavel(const TNFSeListaCopiavel& o) : TRUVeObjectList<T>() { this->Assign(o); }
    TNFSeListaCopiavel& operator=(const TNFSeListaCopiavel& o) {
        this->Assign(o);
        return *this;
    }
    // Has to be declared because the copy operations suppress the implicit moves; without it a
    // move would quietly copy the items.
    TNFSeListaCopiavel(TNFSeListaCopiavel&&) noexcept = default;
    TNFSeListaCopiavel& operator=(TNFSeListaCopiavel&&) noexcept = default;
    ~TNFSeListaCopiavel() override = default;
};

// Owning list of one item class: New and Add append a new item with its defaults.
template <class T> class TNFSeCollection : public TNFSeListaCopiavel<T> {
public:
    using TRUVeObjectList<T>::Add;
    // The using line above is needed because this Add would otherwise hide the overloads of the
    // base. The list owns the item; the pointer is for filling it in. this-> is needed to find New
    // in a base that depends on T.
    T* Add() { return this->New(); }
};

class TgRefNFSeCollectionItem {
public:
    QString refNFSe;
};
class TgRefNFSeCollection : public TNFSeCollection<TgRefNFSeCollectionItem> {};

class TendNac {
public:
    int cMun = 0;
    // Kept as text so that leading zeros survive.
    QString CEP;
    QString UF;
};

class TendExt {
public:
    int cPais = 0;
    QString cEndPost;
    QString xCidade;
    QString xEstProvReg;
};

class Tender {
public:
    // The national and the foreign part exist side by side; nothing here says which one applies,
    // so a reader has to look at their content.
    TendNac endNac;
    TendExt endExt;
    QString xLgr, nro, xCpl, xBairro, UF, DescricaoMunicipio;
};

class TDadosdaPessoa {
public:
    QString CNPJCPF, NIF;
    TNaoNIF cNaoNIF = TNaoNIF::tnnNaoInformado;
    QString xNome;
    Tender ender;
    QString fone, email, IE, IM, xPais, TipoServico;
};

// Unlike Tender it has no endNac: the CEP and the municipality code sit directly in it, so code
// for one address does not fit the other.
class TenderImovel {
public:
    QString CEP;
    TendExt endExt;
    QString xLgr, nro, xCpl, xBairro, UF, DescricaoMunicipio;
    int CodigoMunicipio = 0;
};

class TDadosimovel {
public:
    QString inscImobFisc, cCIB;
    TenderImovel ender;
};

class TdFeNacional {
public:
    // Starts at tcNFSe even in an untouched group, so the type alone does not show that a document
    // was given; ChaveDFe does.
    TtipoChaveDFe tipoChaveDFe = TtipoChaveDFe::tcNFSe;
    QString xtipoChaveDFe, ChaveDFe;
};

class TdocFiscalOutro {
public:
    int cMunDocFiscal = 0;
    QString nDocFiscal, xDocFiscal;
};

class TdocOutro {
public:
    QString nDoc, xDoc;
};

class Tfornec {
public:
    QString CNPJCPF, NIF;
    TNaoNIF cNaoNIF = TNaoNIF::tnnNaoInformado;
    QString xNome;
};

// The document groups dFeNacional, docFiscalOutro and docOutro are all present in an item, filled
// or not. tpReeRepRes also starts at a real code, trrr01, so it does not mark the item as filled.
class TdocumentosCollectionItem {
public:
    TdFeNacional dFeNacional;
    TdocFiscalOutro docFiscalOutro;
    TdocOutro docOutro;
    Tfornec fornec;
    QDateTime dtEmiDoc, dtCompDoc;
    TtpReeRepRes tpReeRepRes = TtpReeRepRes::trrr01;
    QString xTpReeRepRes;
    DecimalExato vlrReeRepRes = 0;
};
class TdocumentosCollection : public TNFSeCollection<TdocumentosCollectionItem> {};

class TgReeRepRes {
public:
    TdocumentosCollection documentos;
};

class TgTribRegular {
public:
    TCSTIBSCBS CSTReg = TCSTIBSCBS(0);
    QString cClassTribReg;
};

class TgDif {
public:
    DecimalExato pDifUF = 0, pDifMun = 0, pDifCBS = 0;
};

class TgIBSCBS {
public:
    // Informado compares this field with cstNenhum, so an untouched group counts as not declared
    // only as long as cstNenhum is the value 0.
    TCSTIBSCBS CST = TCSTIBSCBS(0);
    QString cClassTrib;
    TcCredPres cCredPres = TcCredPres(0);
    TgTribRegular gTribRegular;
    TgDif gDif;
};

class Ttrib {
public:
    TgIBSCBS gIBSCBS;
};

class Tvalorestrib {
public:
    TgReeRepRes gReeRepRes;
    Ttrib trib;
    DecimalExato IbsMunicipal = 0, ValorIbsMunicipal = 0, IbsEstadual = 0, ValorIbsEstadual = 0, Cbs = 0,
                 ValorCbs = 0;
};

// What the issuer declares.
class TIBSCBSDPS {
public:
    // This default and those of indFinal and indDest are meaningful values, which is why Informado
    // does not look at them.
    TfinNFSe finNFSe = TfinNFSe::fnfsRegular;
    TindFinal indFinal = TindFinal::ifSim;
    QString cIndOp;
    TtpOperGovNFSe tpOper = TtpOperGovNFSe::togNenhum;
    TgRefNFSeCollection gRefNFSe;
    TtpEnteGov tpEnteGov = TtpEnteGov(0);
    TindDest indDest = TindDest::idTomadorAdquirenteDestinatarioIguais;
    TDadosdaPessoa dest;
    TDadosimovel imovel;
    Tvalorestrib valores;
    TIndicador OperExterior = TIndicador(0);
    QString OperUF, OperxCidade;
    TIndicador ConsumoPessoal = TIndicador(0), IndOpeOne = TIndicador(0);
    // Separate from the field of the same name in the documents; this class does not keep it equal
    // to their sum.
    DecimalExato vlrReeRepRes = 0;

    // The issuer declared tax-reform data: a recipient, a property (its CIB or address) or a CST.
    bool Informado() const {
        // One filled field is enough. The recipient counts by its name, the property by cCIB, CEP
        // or foreign postal code. The INI writer repeats the same condition in temIbscbs, so a
        // change here belongs there too.
        return !dest.xNome.isEmpty() || !imovel.cCIB.isEmpty() || !imovel.ender.CEP.isEmpty() ||
               !imovel.ender.endExt.cEndPost.isEmpty() || valores.trib.gIBSCBS.CST != TCSTIBSCBS::cstNenhum;
    }
};

class TUF {
public:
    DecimalExato pIBSUF = 0, pRedAliqUF = 0, pAliqEfetUF = 0;
};
class TMun {
public:
    DecimalExato pIBSMun = 0, pAliqEfetMun = 0, pRedAliqMun = 0;
};
class TFed {
public:
    DecimalExato pCBS = 0, pAliqEfetCBS = 0, pRedAliqCBS = 0;
};

class TvaloresIBSCBS {
public:
    DecimalExato vBC = 0, vCalcReeRepRes = 0;
    TUF uf;
    TMun mun;
    TFed fed;
};

// The returned counterpart of TgTribRegular: rates and amounts here, only the CST and the class
// code there.
class TgTribRegularNFSe {
public:
    DecimalExato pAliqEfeRegIBSUF = 0, vTribRegIBSUF = 0, pAliqEfeRegIBSMun = 0, vTribRegIBSMun = 0,
                 pAliqEfeRegCBS = 0, vTribRegCBS = 0;
};

class TgTribCompraGov {
public:
    DecimalExato pIBSUF = 0, vIBSUF = 0, pIBSMun = 0, vIBSMun = 0, pCBS = 0, vCBS = 0;
};

class TgIBSCredPres {
public:
    DecimalExato pCredPresIBS = 0, vCredPresIBS = 0;
};
class TgIBSUFTot {
public:
    DecimalExato vDifUF = 0, vIBSUF = 0;
};
class TgIBSMunTot {
public:
    DecimalExato vDifMun = 0, vIBSMun = 0;
};

class TgIBS {
public:
    // Stored beside the state and municipal parts below; a change to one of them does not update
    // it.
    DecimalExato vIBSTot = 0;
    TgIBSCredPres gIBSCredPres;
    TgIBSUFTot gIBSUFTot;
    TgIBSMunTot gIBSMunTot;
};

class TgCBSCredPres {
public:
    DecimalExato pCredPresCBS = 0, vCredPresCBS = 0;
};

class TgCBS {
public:
    TgCBSCredPres gCBSCredPres;
    DecimalExato vDifCBS = 0, vCBS = 0;
};

class TtotCIBS {
public:
    DecimalExato vTotNF = 0;
    TgTribRegularNFSe gTribRegular;
    TgTribCompraGov gTribCompraGov;
    TgIBS gIBS;
    TgCBS gCBS;
};

// Reached in a note through infNFSe, while the declared tree hangs directly on the note.
class TIBSCBSNfse {
public:
    int cLocalidadeIncid = 0;
    QString xLocalidadeIncid;
    DecimalExato pRedutor = 0;
    TvaloresIBSCBS valores;
    TtotCIBS totCIBS;
};

} // namespace talvex::nfse
