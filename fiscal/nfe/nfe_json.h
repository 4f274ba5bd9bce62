#pragma once

// The JSON form of one NF-e or NFC-e: an object tree that follows the groups and tag names of the layout
// 4.00 XML, for other programs that hand a document over as JSON. Reader and writer walk the same key
// tables (nfe_json_campos.h), one file per group (nfe_json_*.cpp), from the infNFe table of nfe_json.cpp.

#include <QString>

class TNFe;

class TNFeJSONReader {
public:
    explicit TNFeJSONReader(TNFe& AOwner) : NFe(AOwner) {}

    // AJSONString is JSON text, or the name of a regular file of bounded size that holds it. Fills NFe as
    // it is (nothing cleared but the lists the form empties) and returns true. Raises ERUVeException with
    // "String JSON informada não é válida", EJSONTypeError "Objeto JSON incorreto ou inválido" for a text
    // whose top value is no object, ERUVeException "Objeto JSON incorreto.
    // Chave "NFe" não encontrada" or "... Chave "infNFe" não encontrada" before anything is read; the JSON
    // layer's errors (parse errors by position, type and conversion errors naming key and group) and the
    // converters' "Valor string inválido para ..." while reading, what was read before staying.
    bool LerJSON(const QString& AJSONString);

    TNFe& NFe;
};

class TNFeJSONWriter {
public:
    explicit TNFeJSONWriter(const TNFe& AOwner) : NFe(AOwner) {}

    // The compact JSON text of the document, alike under any process locale. The document is not changed.
    QString GerarJSON();

    const TNFe& NFe;
};
