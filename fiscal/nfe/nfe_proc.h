#pragma once

// Authorisation protocol of an NF-e and the builder of the processed document nfeProc, which joins the signed
// NF-e with the protocol taken from the values, a receipt answer or a situation answer.

#include "fiscal/dfe/conversao.h"

#include <QDateTime>
#include <QString>
#include <memory>

class TGerador;

class TProcNFe {
public:
    TProcNFe();
    ~TProcNFe();
    TProcNFe(const TProcNFe&) = delete;
    TProcNFe& operator=(const TProcNFe&) = delete;

    TGerador& Gerador() const { return *FGerador; }
    QString PathNFe;
    QString PathRetConsReciNFe;
    QString PathRetConsSitNFe;
    TRUVeTipoAmbiente tpAmb = TRUVeTipoAmbiente::taProducao;
    QString verAplic;
    QString chNFe;
    QDateTime dhRecbto;
    QString nProt; // not empty: the document carries a protocol
    QString digVal;
    int cStat = 0;
    QString xMotivo;
    QString Versao;
    int cMsg = 0;
    QString xMsg;
    QString XML_NFe;
    QString XML_prot;

    // Every property except the generator.
    void Assign(const TProcNFe& Source);
    // Builds the nfeProc text into Gerador().ArquivoFormatoXML; true when no alert came up.
    bool GerarXML();

private:
    QString protocoloDosValores() const;
    std::unique_ptr<TGerador> FGerador;
};
