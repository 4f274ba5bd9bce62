#pragma once

// Recipient with its address, pick-up and delivery places, and the parties allowed to obtain the XML.

#include "components/ruve_object_list.h"
#include "fiscal/dfe/conversao.h"
#include "fiscal/dfe/dfe_items.h"

#include <QString>

// The recipient's address has the issuer's fields.
class TEnderDest {
public:
    QString xLgr;
    QString nro;
    QString xCpl;
    QString xBairro;
    int cMun = 0;
    QString xMun;
    QString UF;
    int CEP = 0;
    int cPais = 0;
    QString xPais;
    QString fone;
    void Assign(const TEnderDest& Source) { *this = Source; }
};

class TDest {
public:
    QString CNPJCPF;
    QString idEstrangeiro;
    QString xNome;
    TEnderDest EnderDest;
    TindIEDest indIEDest = TindIEDest::inContribuinte;
    QString IE;
    QString ISUF;
    QString IM;
    QString Email;
    void Assign(const TDest& Source) { *this = Source; }
};

// Pick-up and delivery places share their fields; a country code of 0 counts as Brazil.
class TLocal {
public:
    QString CNPJCPF;
    QString xNome;
    QString xLgr;
    QString nro;
    QString xCpl;
    QString xBairro;
    int cMun = 0;
    QString xMun;
    QString UF;
    int CEP = 0;
    int cPais = 0;
    QString xPais;
    QString fone;
    QString Email;
    QString IE;
};

class TRetirada : public TLocal {
public:
    void Assign(const TRetirada& Source) { *this = Source; }
};

class TEntrega : public TLocal {
public:
    void Assign(const TEntrega& Source) { *this = Source; }
};

class TautXMLCollectionItem {
public:
    QString CNPJCPF;
    void Assign(const TautXMLCollectionItem& Source) { *this = Source; }
};

class TautXMLCollection : public talvex::dfe::ListaDeValores<TautXMLCollectionItem> {};
