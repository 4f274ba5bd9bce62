#pragma once

// Model groups every family of the fiscal documents has alike. The classes keep the names the layouts give
// them; NF-e's model stands in the global namespace, so the names are declared there too, and the CT-e's and
// MDF-e's models find them from their own namespaces.

#include "fiscal/dfe/conversao.h"
#include "fiscal/dfe/dfe_items.h"
#include "platform/base/currency.h"

#include <QString>

namespace talvex::dfe::modelo {

// How a family holds a sub-group or a list inside a group: NF-e and MDF-e as a plain member, CT-e in its
// owning Grupo. The groups below that hold others take the family's holder as a parameter.
template <class T> using Membro = T;

// The street part of an address, alike in every layout; each family's address adds what its group carries.
class Logradouro {
    friend bool operator==(const Logradouro&, const Logradouro&) = default;

public:
    QString xLgr;
    QString nro;
    QString xCpl;
    QString xBairro;
    int cMun = 0;
    QString xMun;
};

class Endereco : public Logradouro {
    friend bool operator==(const Endereco&, const Endereco&) = default;

public:
    QString UF;
    int CEP = 0;
    int cPais = 0;
    QString xPais;
};

// A place given by its party (pick-up, delivery): the party, the street and the state.
class LocalDaParte : public Logradouro {
    friend bool operator==(const LocalDaParte&, const LocalDaParte&) = default;

public:
    QString CNPJCPF;
    QString xNome;
    QString UF;
};

// Technical contact of the issuing software. idCSRT and hashCSRT are as read from a document: the writer
// computes both from its own settings, and the code itself is a setting.
class TinfRespTec {
    friend bool operator==(const TinfRespTec&, const TinfRespTec&) = default;

public:
    QString CNPJ;
    QString xContato;
    QString email;
    QString fone;
    int idCSRT = 0;
    QString hashCSRT;
    void Assign(const TinfRespTec& Source) { *this = Source; }
};

// A dangerous product carried (peri): the rows CT-e and MDF-e have alike.
class ProdutoPerigoso {
    friend bool operator==(const ProdutoPerigoso&, const ProdutoPerigoso&) = default;

public:
    QString nONU;
    QString xNomeAE;
    QString xClaRisco;
    QString grEmb;
    QString qTotProd;
    QString qVolTipo;
};

// The invoice of the billing group.
class TFat {
    friend bool operator==(const TFat&, const TFat&) = default;

public:
    QString nFat;
    Currency vOrig;
    Currency vDesc;
    Currency vLiq;
    void Assign(const TFat& Source) { *this = Source; }
};

// An observation for the taxpayer or for the authority (ObsCont, ObsFisco, and an item's obsCont and
// obsFisco): the field's name (at most 20 characters in the layouts) and its text.
class Observacao {
    friend bool operator==(const Observacao&, const Observacao&) = default;

public:
    QString xCampo;
    QString xTexto;
    void Assign(const Observacao& Source) { *this = Source; }
};

// A seal of a volume, a vehicle or a unit (lacres, lacUnidCarga, lacUnidTransp).
class Lacre {
    friend bool operator==(const Lacre&, const Lacre&) = default;

public:
    QString nLacre;
    void Assign(const Lacre& Source) { *this = Source; }
};

// The document's identifier (its model's letters and the access key) and its layout version (infCTe,
// infMDFe).
class InfDocumento {
    friend bool operator==(const InfDocumento&, const InfDocumento&) = default;

public:
    QString Id;
    double versao = 0;
};

// An NF-e named by its access key (delivered, carried or served in part).
class ChaveNFe {
    friend bool operator==(const ChaveNFe&, const ChaveNFe&) = default;

public:
    QString chNFe;
};

// A party allowed to obtain the document's XML.
class TautXMLCollectionItem {
    friend bool operator==(const TautXMLCollectionItem&, const TautXMLCollectionItem&) = default;

public:
    QString CNPJCPF;
    void Assign(const TautXMLCollectionItem& Source) { *this = Source; }
};

// The parties allowed to obtain the document's XML.
class TautXMLCollection : public ListaDeValores<TautXMLCollectionItem> {
    friend bool operator==(const TautXMLCollection&, const TautXMLCollection&) = default;
};

// A driver of the vehicle (CT-e's moto, MDF-e's condutor).
class Condutor {
    friend bool operator==(const Condutor&, const Condutor&) = default;

public:
    QString xNome;
    QString CPF;
};

// A unit of cargo (container, ULD, pallet) with its seals and the share of it the document carries.
template <template <class> class Dono, class Lacres> class UnidadeCarga {
    friend bool operator==(const UnidadeCarga&, const UnidadeCarga&) = default;

public:
    TUnidCarga tpUnidCarga = TUnidCarga::ucContainer;
    QString idUnidCarga;
    Dono<Lacres> lacUnidCarga;
    double qtdRat = 0;
};

// A state crossed on the way, and the list of them.
class TinfPercursoCollectionItem {
    friend bool operator==(const TinfPercursoCollectionItem&, const TinfPercursoCollectionItem&) = default;

public:
    QString UFPer;
};
class TinfPercursoCollection : public ListaDeValores<TinfPercursoCollectionItem> {
    friend bool operator==(const TinfPercursoCollection&, const TinfPercursoCollection&) = default;
};

// Government purchase with reduced rate (gCompraGov): the purchasing entity and the reducer.
class CompraGov {
    friend bool operator==(const CompraGov&, const CompraGov&) = default;

public:
    TtpEnteGov tpEnteGov = TtpEnteGov::tcgNenhum;
    double pRedutor = 0;
};

} // namespace talvex::dfe::modelo

using TFat = talvex::dfe::modelo::TFat;
using TautXMLCollectionItem = talvex::dfe::modelo::TautXMLCollectionItem;
using TinfPercursoCollectionItem = talvex::dfe::modelo::TinfPercursoCollectionItem;
using TinfRespTec = talvex::dfe::modelo::TinfRespTec;
