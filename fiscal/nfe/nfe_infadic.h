/*
 * Holds the values of the closing groups between reading and writing: the XML reader fills these
 * objects, and the XML writer looks at their content to decide whether a group goes out at all.
 * Text starts empty and amounts start at zero, so a freshly built object counts as an absent
 * group. Repeated entries sit in lists owned by their parent object. No class here checks its
 * values; the limits on lengths and counts are reported by the writer.
 */
#pragma once

// Groups that close an NF-e: additional information, marketplace intermediary, export, public purchase and
// sugar-cane supply.

#include "components/ruve_object_list.h"
#include "fiscal/dfe/dfe_items.h"
#include "fiscal/dfe/modelo_grupos.h"
#include "fiscal/nfe/conversao_nfe.h"
#include "platform/base/currency.h"

#include <QString>

using TobsContCollectionItem = talvex::dfe::modelo::Observacao;
// Shares its entry type with TobsFiscoCollection but is a class of its own, so passing one list
// where the other is expected does not compile.
class TobsContCollection : public talvex::dfe::ListaDeValores<TobsContCollectionItem> {};

using TobsFiscoCollectionItem = talvex::dfe::modelo::Observacao;
class TobsFiscoCollection : public talvex::dfe::ListaDeValores<TobsFiscoCollectionItem> {};

class TprocRefCollectionItem {
public:
    QString nProc;
    RUVeNFeConversao::TDFeIndicadorProcesso indProc = RUVeNFeConversao::TDFeIndicadorProcesso::ipSEFAZ;
    // taNenhum means that no act type was given: GerarProcRef then leaves tpAto out, while indProc
    // is written for every entry.
    RUVeNFeConversao::TtpAto tpAto = RUVeNFeConversao::TtpAto::taNenhum;
    void Assign(const TprocRefCollectionItem& Source) { *this = Source; }
};

class TprocRefCollection : public talvex::dfe::ListaDeValores<TprocRefCollectionItem> {};

class TInfAdic {
public:
    QString infAdFisco;
    QString infCpl;
    TobsContCollection obsCont;
    TobsFiscoCollection obsFisco;
    TprocRefCollection procRef;

    void Assign(const TInfAdic& Source) { *this = Source; }
    // Each copies the given entries into the owned list.
    void SetobsCont(const TobsContCollection& Value) { obsCont.Assign(Value); }
    void SetobsFisco(const TobsFiscoCollection& Value) { obsFisco.Assign(Value); }
    void SetprocRef(const TprocRefCollection& Value) { procRef.Assign(Value); }
};

class TinfIntermed {
public:
    QString CNPJ;
    QString idCadIntTran;
    void Assign(const TinfIntermed& Source) { *this = Source; }
};

class TExporta {
public:
    // Layouts before 3.10.
    QString UFembarq;
    QString xLocEmbarq;
    // Layout 3.10 and later.
    QString UFSaidaPais;
    QString xLocExporta;
    QString xLocDespacho;
    void Assign(const TExporta& Source) { *this = Source; }
};

class TCompra {
public:
    QString xNEmp;
    QString xPed;
    QString xCont;
    void Assign(const TCompra& Source) { *this = Source; }
};

class TForDiaCollectionItem {
public:
    int dia = 0;
    double qtde = 0; // ten decimals: more than a Currency keeps
    void Assign(const TForDiaCollectionItem& Source) { *this = Source; }
};

class TForDiaCollection : public talvex::dfe::ListaDeValores<TForDiaCollectionItem> {};

class TDeducCollectionItem {
public:
    QString xDed;
    Currency vDed;
    void Assign(const TDeducCollectionItem& Source) { *this = Source; }
};

class TDeducCollection : public talvex::dfe::ListaDeValores<TDeducCollectionItem> {};

class Tcana {
public:
    QString safra;
    QString ref;
    TForDiaCollection fordia;
    // The totals are carried as given. Nothing here sums fordia or deduc, so changing a list
    // leaves these three and the amounts below as they were.
    double qTotMes = 0;
    double qTotAnt = 0;
    double qTotGer = 0;
    TDeducCollection deduc;
    Currency vFor;
    Currency vTotDed;
    Currency vLiqFor;

    void Assign(const Tcana& Source) { *this = Source; }
    void Setfordia(const TForDiaCollection& Value) { fordia.Assign(Value); }
    void Setdeduc(const TDeducCollection& Value) { deduc.Assign(Value); }
};
