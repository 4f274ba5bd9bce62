/*
 * Holds plain values that the reader or the caller fills and the writer turns into XML; nothing is
 * checked here. TTransp owns one carrier, one retained-tax block and one vehicle by value, plus
 * lists of trailers and volumes, and each volume owns its seals. Blank text and zero amounts mean
 * "not filled", which is how the writer decides to leave out the carrier, tax or vehicle group.
 */
#pragma once

// Transport of an NF-e: freight mode, carrier, ICMS retained on the transport, vehicles and volumes.

#include "components/ruve_object_list.h"
#include "fiscal/dfe/dfe_items.h"
#include "fiscal/dfe/modelo_grupos.h"
#include "fiscal/nfe/conversao_nfe.h"
#include "platform/base/currency.h"

#include <QString>

class TTransporta {
public:
    // Either kind of number goes in this one field; the writer and the reader each work with both
    // the CNPJ and the CPF element.
    QString CNPJCPF;
    QString xNome;
    QString IE; // or "ISENTO"
    QString xEnder;
    QString xMun;
    QString UF;
    void Assign(const TTransporta& Source) { *this = Source; }
};

class TretTransp {
public:
    Currency vServ;
    Currency vBCRet;
    Currency pICMSRet;
    Currency vICMSRet;
    QString CFOP;
    // Zero means not given: only a value above zero counts as filled when the writer decides on
    // the group.
    int cMunFG = 0;
    void Assign(const TretTransp& Source) { *this = Source; }
};

class TveicTransp {
public:
    QString placa;
    QString UF;
    QString RNTC;
    void Assign(const TveicTransp& Source) { *this = Source; }
};

class TReboqueCollectionItem {
public:
    QString placa;
    QString UF;
    QString RNTC;
    void Assign(const TReboqueCollectionItem& Source) { *this = Source; }
};

class TReboqueCollection : public talvex::dfe::ListaDeValores<TReboqueCollectionItem> {};

using TLacresCollectionItem = talvex::dfe::modelo::Lacre;
class TLacresCollection : public talvex::dfe::ListaDeValores<TLacresCollectionItem> {};

class TVolCollectionItem {
public:
    qint64 qVol = 0; // up to 15 digits
    QString esp;
    QString marca;
    QString nVol;
    Currency pesoL;
    Currency pesoB;
    TLacresCollection Lacres;

    void Assign(const TVolCollectionItem& Source) { *this = Source; }
    // Copies the given seals into the owned list.
    void SetLacres(const TLacresCollection& Value) { Lacres.Assign(Value); }
};

class TVolCollection : public talvex::dfe::ListaDeValores<TVolCollectionItem> {};

class TTransp {
public:
    // GerarTransp passes the mode on without a condition, so an untouched model declares this one.
    RUVeNFeConversao::TDFeModalidadeFrete modFrete = RUVeNFeConversao::TDFeModalidadeFrete::mfContaEmitente;
    TTransporta Transporta;
    TretTransp retTransp;
    TveicTransp veicTransp;
    TVolCollection Vol;
    TReboqueCollection Reboque;
    QString vagao;
    QString balsa;

    void Assign(const TTransp& Source) { *this = Source; }
    void SetVol(const TVolCollection& Value) { Vol.Assign(Value); }
    void SetReboque(const TReboqueCollection& Value) { Reboque.Assign(Value); }
};
