#pragma once

// Recipient with its address, pick-up and delivery places, and the parties allowed to obtain the XML.

#include "components/ruve_object_list.h"
#include "fiscal/dfe/conversao.h"
#include "fiscal/dfe/dfe_items.h"
#include "fiscal/dfe/modelo_grupos.h"

#include <QString>

// The recipient's address has the issuer's fields.
class TEnderDest : public talvex::dfe::modelo::Endereco {
public:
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
class TLocal : public talvex::dfe::modelo::LocalDaParte {
public:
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

using TautXMLCollection = talvex::dfe::modelo::TautXMLCollection;
