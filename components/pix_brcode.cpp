/*
 * Builds the text of a dynamic PIX charge as nested id-length-value fields closed by a checksum.
 * pixBRCodeDinamico first fits or checks each input, then assembles the fields through pixField
 * and appends the result of pixCrc16 last. A refusal throws EPixBRCode before a payload is
 * returned.
 */
#include "components/pix_brcode.h"

namespace talvex::components {
namespace {

constexpr int kPixNomeMax = 25;
constexpr int kPixCidadeMax = 15;
constexpr int kPixCampoMax = 99;

// One EMV field: id, two-digit length, value.
QString pixField(const char* id, const QString& value) {
    // The length has two digits, so 99 is the longest value it can state: "58" with "BR" gives
    // "5802BR".
    if (value.size() > kPixCampoMax)
        throw EPixBRCode(
            QStringLiteral("Campo %1 do QR Code PIX excede 99 caracteres").arg(QLatin1String(id)));
    return QLatin1String(id) + QStringLiteral("%1").arg(value.size(), 2, 10, QLatin1Char('0')) + value;
}

bool isPrintableAscii(QChar ch) {
    return ch.unicode() >= 0x20 && ch.unicode() < 0x7F;
}

} // namespace

quint16 pixCrc16(const QByteArray& data) {
    quint16 crc = 0xFFFF;
    for (const char byte : data) {
        // The byte enters at the high end and is worked off from the top bit; the casts drop what
        // is shifted past 16 bits.
        crc ^= quint16(quint8(byte)) << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return crc;
}

QString pixFitText(const QString& text, int size) {
    // Form D splits "ã" into "a" and a combining tilde, which the ASCII filter then drops.
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString out;
    for (const QChar ch : decomposed)
        if (isPrintableAscii(ch))
            out += ch;
    // Trimmed again because the cut may end on a blank.
    return out.trimmed().left(size).trimmed();
}

QString pixBRCodeDinamico(const PixCobrancaDinamica& cobranca) {
    const QString nome = pixFitText(cobranca.NomeRecebedor, kPixNomeMax);
    if (nome.isEmpty())
        throw EPixBRCode(QStringLiteral("Nome do beneficiário não informado para o QR Code PIX"));
    const QString cidade = pixFitText(cobranca.Cidade, kPixCidadeMax);
    if (cidade.isEmpty())
        throw EPixBRCode(QStringLiteral("Cidade do beneficiário não informada para o QR Code PIX"));

    QString location = cobranca.Location.trimmed();
    if (location.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        location = location.mid(8);
    if (location.isEmpty())
        throw EPixBRCode(QStringLiteral("Location da cobrança PIX não informada"));
    for (const QChar ch : location)
        if (!isPrintableAscii(ch) || ch == QLatin1Char(' '))
            throw EPixBRCode(
                QStringLiteral("Location da cobrança PIX contém caractere inválido: %1").arg(location));

    QString cep;
    for (const QChar ch : cobranca.CEP.trimmed())
        if (ch.isDigit())
            cep += ch;
    if (cep.size() > 8)
        throw EPixBRCode(QStringLiteral("CEP inválido para o QR Code PIX: %1").arg(cobranca.CEP));
    // "1310-100" becomes "01310100", and an empty CEP becomes eight zeros.
    cep = cep.rightJustified(8, QLatin1Char('0'));

    // The first subfield takes 18 characters and the second's header 4, so a location above 77
    // makes field 26 throw.
    const QString conta = pixField("00", QStringLiteral("br.gov.bcb.pix")) + pixField("25", location);
    QString payload = pixField("00", QStringLiteral("01"))     // payload format
                      + pixField("01", QStringLiteral("12"))   // point of initiation: single use
                      + pixField("26", conta)                  // merchant account
                      + pixField("52", QStringLiteral("0000")) // merchant category
                      + pixField("53", QStringLiteral("986"))  // real
                      + pixField("58", QStringLiteral("BR"))   //
                      + pixField("59", nome)                   //
                      + pixField("60", cidade)                 //
                      + pixField("61", cep)                    //
                      +
                      pixField("62", pixField("05", QStringLiteral("***"))) // the charge carries its own txid
                      + QStringLiteral("6304");
    // The checksum also covers "6304", its own id and length, so that must already be in the
    // payload.
    payload += QStringLiteral("%1").arg(pixCrc16(payload.toLatin1()), 4, 16, QLatin1Char('0')).toUpper();
    return payload;
}

} // namespace talvex::components
