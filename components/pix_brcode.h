#pragma once

#include "platform/base/eruve_exception.h"

#include <QByteArray>
#include <QString>

namespace talvex::components {

// A payload the BR Code rules cannot carry (a missing name or city, a location too long, ...).
class EPixBRCode : public ERUVeException {
public:
    using ERUVeException::ERUVeException;
};

// A dynamic PIX charge: the payer's app fetches the charge from the location.
struct PixCobrancaDinamica {
    QString NomeRecebedor;
    QString Cidade;
    QString CEP;
    QString Location; // with or without "https://"
};

// The EMV text of the charge, CRC included. The name and the city are fitted to 25 and 15 characters without
// accents; anything else the rules refuse raises EPixBRCode and nothing is returned half built.
QString pixBRCodeDinamico(const PixCobrancaDinamica& cobranca);

// CRC16-CCITT, polynomial 0x1021, start 0xFFFF, as the BR Code's field 63 carries it.
quint16 pixCrc16(const QByteArray& data);

// Accents removed, characters outside printable ASCII dropped, blanks trimmed, cut to the size.
QString pixFitText(const QString& text, int size);

} // namespace talvex::components
