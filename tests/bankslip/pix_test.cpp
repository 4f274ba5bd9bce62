/*
 * Generates PIX charge payloads through a title's QR code object and checks them with a field
 * parser and a CRC written here, so the builder is not judged by its own code. Each test starts
 * from a fresh slip with one title and a payee whose name, city and postal code need cleaning up.
 * The payload is split into its fields, and fields that hold fields are split again. Refused calls
 * must leave the payload of the last good call in place.
 */
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

// Top-level EMV fields of a payload; fails the test on a malformed length.
QMap<QString, QString> parseEmv(const QString& text) {
    // A field is a two-digit id, a two-digit length and the value: "000201" gives id 00, length 2
    // and value "01", and the next field starts at 6. A repeated id keeps its last value.
    QMap<QString, QString> fields;
    qsizetype at = 0;
    while (at < text.size()) {
        if (at + 4 > text.size()) {
            ADD_FAILURE() << "truncated field at " << at;
            break;
        }
        const QString id = text.mid(at, 2);
        bool ok = false;
        const int len = text.mid(at + 2, 2).toInt(&ok);
        if (!ok || at + 4 + len > text.size()) {
            ADD_FAILURE() << "bad length of field " << id.toStdString();
            break;
        }
        fields.insert(id, text.mid(at + 4, len));
        at += 4 + len;
    }
    return fields;
}

// CRC-16/CCITT-FALSE written out bit by bit, apart from the builder's.
quint16 referenceCrc(const QByteArray& bytes) {
    quint16 crc = 0xFFFF;
    for (unsigned char b : bytes) {
        for (int i = 7; i >= 0; --i) {
            // The polynomial is applied when the data bit differs from the bit about to be shifted
            // out, so the message needs no zero bits appended.
            const bool bit = ((b >> i) & 1) != ((crc >> 15) & 1);
            crc = quint16(crc << 1);
            if (bit)
                crc ^= 0x1021;
        }
    }
    return crc;
}

// titulo is initialised from boleto, so boleto has to stay declared before it.
struct PixTest : ::testing::Test {
    TRUVeBoleto boleto;
    TRUVeTitulo* titulo = boleto.CriarTituloNaLista();
    void SetUp() override {
        boleto.Cedente()->Nome = QStringLiteral("Padaria São João");
        boleto.Cedente()->Cidade = QStringLiteral("Florianópolis");
        boleto.Cedente()->CEP = QStringLiteral(" 8801000 ");
    }
};

TEST_F(PixTest, DynamicChargePayloadParsesBackFieldByField) {
    TRUVeBoletoPIXQRCode* qr = titulo->QrCode();
    qr->PIXQRCodeDinamico(QStringLiteral("https://pix.banco.example/qr/v2/9d36b84f-c70b-478f"),
                          QStringLiteral("TX123"), titulo);
    EXPECT_EQ(qr->url, QStringLiteral("https://pix.banco.example/qr/v2/9d36b84f-c70b-478f"));
    EXPECT_EQ(qr->txId, QStringLiteral("TX123"));

    const auto fields = parseEmv(qr->emv);
    EXPECT_EQ(fields.value("00"), QStringLiteral("01"));
    EXPECT_EQ(fields.value("01"), QStringLiteral("12"));
    const auto conta = parseEmv(fields.value("26"));
    EXPECT_EQ(conta.value("00"), QStringLiteral("br.gov.bcb.pix"));
    EXPECT_EQ(conta.value("25"), QStringLiteral("pix.banco.example/qr/v2/9d36b84f-c70b-478f"));
    EXPECT_EQ(fields.value("52"), QStringLiteral("0000"));
    EXPECT_EQ(fields.value("53"), QStringLiteral("986"));
    EXPECT_EQ(fields.value("58"), QStringLiteral("BR"));
    EXPECT_EQ(fields.value("59"), QStringLiteral("Padaria Sao Joao"));
    EXPECT_EQ(fields.value("60"), QStringLiteral("Florianopolis"));
    // The blanks around " 8801000 " are dropped and the seven digits are padded to eight.
    EXPECT_EQ(fields.value("61"), QStringLiteral("08801000"));
    // The payload holds "***" here; the TXID itself is kept only in qr->txId.
    EXPECT_EQ(parseEmv(fields.value("62")).value("05"), QStringLiteral("***"));
    ASSERT_TRUE(qr->emv.endsWith(fields.value("63")));
    // The CRC covers its own id and length, "6304", so just the four hex digits are cut off.
    const QString semCrc = qr->emv.left(qr->emv.size() - 4);
    EXPECT_TRUE(semCrc.endsWith(QLatin1String("6304")));
    EXPECT_EQ(fields.value("63"),
              QStringLiteral("%1").arg(referenceCrc(semCrc.toLatin1()), 4, 16, QLatin1Char('0')).toUpper());
}

TEST_F(PixTest, LongNameAndCityAreFittedToTheLimits) {
    boleto.Cedente()->Nome = QStringLiteral("Comércio de Materiais de Construção Ltda"); // 40 characters
    boleto.Cedente()->Cidade = QStringLiteral("São José dos Campos do Norte");
    titulo->QrCode()->PIXQRCodeDinamico(QStringLiteral("pix.example/qr/1"), QStringLiteral("T"), titulo);
    const auto fields = parseEmv(titulo->QrCode()->emv);
    // A cut at 25 characters ends in a blank, which is dropped, leaving 24. The city is cut at 15,
    // in the middle of "Campos".
    EXPECT_EQ(fields.value("59"), QStringLiteral("Comercio de Materiais de"));
    EXPECT_EQ(fields.value("60"), QStringLiteral("Sao Jose dos Ca"));
}

TEST_F(PixTest, RefusalsLeaveTheEarlierPayload) {
    TRUVeBoletoPIXQRCode* qr = titulo->QrCode();
    qr->PIXQRCodeDinamico(QStringLiteral("pix.example/qr/1"), QStringLiteral("T1"), titulo);
    const QString before = qr->emv;
    // Returns an empty string when nothing is thrown, so a non-empty result below means the call
    // was refused.
    const auto message = [&](const QString& url, const QString& txid) {
        try {
            qr->PIXQRCodeDinamico(url, txid, titulo);
        } catch (const ERUVeBoleto& e) {
            return e.Message();
        }
        return QString();
    };
    EXPECT_EQ(message(QString(), QStringLiteral("T2")), QStringLiteral("URL e TXID é obrigatório!"));
    EXPECT_EQ(message(QStringLiteral("pix.example/qr/2"), QString()),
              QStringLiteral("URL e TXID é obrigatório!"));
    // This address has 12 + 90 = 102 characters, more than a two-digit length can express.
    EXPECT_FALSE(message(QStringLiteral("pix.example/") + QString(90, QLatin1Char('a')), QStringLiteral("T2"))
                     .isEmpty());
    EXPECT_FALSE(message(QStringLiteral("pix.example/qr é"), QStringLiteral("T2")).isEmpty());
    // The address and TXID that follow are acceptable, which leaves the blank name as the reason
    // for refusal.
    boleto.Cedente()->Nome = QStringLiteral("   ");
    EXPECT_FALSE(message(QStringLiteral("pix.example/qr/2"), QStringLiteral("T2")).isEmpty());
    EXPECT_EQ(qr->emv, before);
    EXPECT_EQ(qr->txId, QStringLiteral("T1"));
}

} // namespace
