#pragma once

// Authorisation protocol of an NF-e and the builder of the processed document nfeProc, which joins the signed
// NF-e with the protocol taken from the values, a receipt answer or a situation answer.

#include "fiscal/dfe/proc_arquivos.h"

#include <QString>

class TProcNFe : public talvex::dfe::proc::Protocolo, public talvex::dfe::proc::ComGerador {
public:
    QString PathNFe;
    QString PathRetConsReciNFe;
    QString PathRetConsSitNFe;
    QString chNFe;
    QString XML_NFe;

    // Every property except the generator.
    void Assign(const TProcNFe& Source) { *this = Source; }
    // Builds the nfeProc text into Gerador().ArquivoFormatoXML; true when no alert came up.
    bool GerarXML();

private:
    QString protocoloDosValores() const;
};
