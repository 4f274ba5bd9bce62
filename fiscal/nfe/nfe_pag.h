#pragma once

// Billing (invoice and instalments) and payment of an NF-e.

#include "components/ruve_object_list.h"
#include "fiscal/dfe/conversao.h"
#include "fiscal/dfe/dfe_items.h"
#include "fiscal/dfe/modelo_grupos.h"
#include "fiscal/nfe/conversao_nfe.h"
#include "platform/base/currency.h"

#include <QDate>
#include <QString>

class TDupCollectionItem {
public:
    QString nDup;
    QDate dVenc;
    Currency vDup;
    void Assign(const TDupCollectionItem& Source) { *this = Source; }
};

class TDupCollection : public talvex::dfe::ListaDeValores<TDupCollectionItem> {};

class TCobr {
public:
    TFat Fat;
    TDupCollection Dup;
    void Assign(const TCobr& Source) { *this = Source; }
    // Copies the given instalments into the owned list.
    void SetDup(const TDupCollection& Value) { Dup.Assign(Value); }
};

class TpagCollectionItem {
public:
    RUVeNFeConversao::TDFeIndicadorPagamento indPag = RUVeNFeConversao::TDFeIndicadorPagamento::ipNenhum;
    RUVeNFeConversao::TDFeFormaPagamento tPag = RUVeNFeConversao::TDFeFormaPagamento::fpDinheiro;
    QString xPag;
    Currency vPag;
    // tiNaoInformado: the payment has no card group.
    TtpIntegra tpIntegra = TtpIntegra::tiNaoInformado;
    QString CNPJ;
    // 255 (no member) is no brand, written as nothing.
    RUVeNFeConversao::TDFeBandeiraCartao tBand =
        RUVeNFeConversao::valorNaoInformado<RUVeNFeConversao::TDFeBandeiraCartao>();
    QString cAut;
    QDate dPag;
    QString CNPJPag;
    QString UFPag;
    QString CNPJReceb;
    QString idTermPag;
    void Assign(const TpagCollectionItem& Source) { *this = Source; }
};

class TpagCollection : public talvex::dfe::ListaDeValores<TpagCollectionItem> {
public:
    void Assign(const TpagCollection& Source) { *this = Source; }

    Currency vTroco; // change given back to the customer
};
