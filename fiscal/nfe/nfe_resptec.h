#pragma once

// Technical responsible (the software house answering for the issuing system) and the agricultural group.

#include "components/ruve_object_list.h"
#include "fiscal/dfe/dfe_items.h"
#include "fiscal/dfe/modelo_grupos.h"
#include "fiscal/nfe/conversao_nfe.h"

#include <QString>

class TdefensivoCollectionItem {
public:
    QString nReceituario;
    QString CPFRespTec;
    void Assign(const TdefensivoCollectionItem& Source) { *this = Source; }
};

class TdefensivoCollection : public talvex::dfe::ListaDeValores<TdefensivoCollectionItem> {};

class TguiaTransito {
public:
    QString UFGuia;
    RUVeNFeConversao::TtpGuia tpGuia = RUVeNFeConversao::TtpGuia::tpgNenhum; // tpgNenhum: no guide
    QString serieGuia;
    QString nGuia;
    void Assign(const TguiaTransito& Source) { *this = Source; }
};

class Tagropecuario {
public:
    TdefensivoCollection defensivo;
    TguiaTransito guiaTransito;
    void Assign(const Tagropecuario& Source) {
        if (&Source == this)
            return;
        defensivo.Assign(Source.defensivo);
        guiaTransito.Assign(Source.guiaTransito);
    }
    // Copies the given prescriptions into the owned list.
    void Setdefensivo(const TdefensivoCollection& Value) { defensivo.Assign(Value); }
};
