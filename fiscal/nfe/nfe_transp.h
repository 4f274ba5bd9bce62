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
    TVolCollectionItem() = default;
    // A copy owns copies of the seals, so that list copies stay deep.
    TVolCollectionItem(const TVolCollectionItem& Source) { Assign(Source); }
    TVolCollectionItem& operator=(const TVolCollectionItem& Source) {
        Assign(Source);
        return *this;
    }

    qint64 qVol = 0; // up to 15 digits
    QString esp;
    QString marca;
    QString nVol;
    Currency pesoL;
    Currency pesoB;
    TLacresCollection Lacres;

    void Assign(const TVolCollectionItem& Source) {
        if (&Source == this)
            return;
        qVol = Source.qVol;
        esp = Source.esp;
        marca = Source.marca;
        nVol = Source.nVol;
        pesoL = Source.pesoL;
        pesoB = Source.pesoB;
        Lacres.Assign(Source.Lacres);
    }
    // Copies the given seals into the owned list.
    void SetLacres(const TLacresCollection& Value) { Lacres.Assign(Value); }
};

class TVolCollection : public talvex::dfe::ListaDeValores<TVolCollectionItem> {};

class TTransp {
public:
    RUVeNFeConversao::TDFeModalidadeFrete modFrete = RUVeNFeConversao::TDFeModalidadeFrete::mfContaEmitente;
    TTransporta Transporta;
    TretTransp retTransp;
    TveicTransp veicTransp;
    TVolCollection Vol;
    TReboqueCollection Reboque;
    QString vagao;
    QString balsa;

    void Assign(const TTransp& Source) {
        if (&Source == this)
            return;
        modFrete = Source.modFrete;
        Transporta.Assign(Source.Transporta);
        retTransp.Assign(Source.retTransp);
        veicTransp.Assign(Source.veicTransp);
        Vol.Assign(Source.Vol);
        Reboque.Assign(Source.Reboque);
        vagao = Source.vagao;
        balsa = Source.balsa;
    }
    void SetVol(const TVolCollection& Value) { Vol.Assign(Value); }
    void SetReboque(const TReboqueCollection& Value) { Reboque.Assign(Value); }
};
