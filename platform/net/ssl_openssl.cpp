/*
 * Loads a certificate from PFX bytes or public DER data, fills the shared certificate record from
 * it, and computes or checks hashes and signatures. FCert is the state these steps share: both
 * loaders set it and then call PreencherDadosCertificado, while CalcHash and ValidarHash load the
 * configured certificate when a signature needs one that FCert cannot supply.
 * DescarregarCertificado drops it together with the context derived from it, so a new load starts
 * empty.
 */
#include "platform/net/ssl_openssl.h"

#include "platform/crypto/certificate.h"
#include "platform/net/ssl_wincrypt.h"

#include <openssl/asn1.h>
#include <openssl/crypto.h>
#include <openssl/x509.h>

namespace crypto = talvex::crypto;

namespace {

const char* digestName(TSSLDgst d) {
    switch (d) {
    case TSSLDgst::dgstMD2:
        return "md2";
    case TSSLDgst::dgstMD4:
        return "md4";
    case TSSLDgst::dgstMD5:
        return "md5";
    case TSSLDgst::dgstRMD160:
        return "rmd160";
    case TSSLDgst::dgstSHA:
        return "sha";
    case TSSLDgst::dgstSHA1:
        return "sha1";
    case TSSLDgst::dgstSHA256:
        return "sha256";
    case TSSLDgst::dgstSHA512:
        return "sha512";
    }
    return "";
}

// The library's own detail of a failure on a line of its own, when it gave one.
QString errorLine(const crypto::OpenSslError& e) {
    if (e.code == 0 && e.text.trimmed().isEmpty())
        return QString();
    return QStringLiteral("\r\nDetalhe técnico: %1 (código %2)").arg(e.text.trimmed()).arg(e.code);
}

// Version texts compared part by part at the dots; numeric parts as numbers.
int compareVersions(const QString& a, const QString& b) {
    const QStringList pa = a.split(QLatin1Char('.')), pb = b.split(QLatin1Char('.'));
    for (int i = 0; i < std::max(pa.size(), pb.size()); ++i) {
        const QString x = i < pa.size() ? pa[i] : QStringLiteral("0");
        const QString y = i < pb.size() ? pb[i] : QStringLiteral("0");
        bool okx, oky;
        const qlonglong nx = x.toLongLong(&okx), ny = y.toLongLong(&oky);
        const int c = okx && oky ? (nx < ny ? -1 : nx > ny ? 1 : 0) : QString::compare(x, y);
        if (c != 0)
            return c;
    }
    return 0;
}

// Copies by length, as ASN.1 string data need not end in a zero byte; null gives an empty array,
// which LerDataASN1 turns into an invalid date.
QByteArray asn1Text(const ASN1_TIME* t) {
    return t ? QByteArray(reinterpret_cast<const char*>(ASN1_STRING_get0_data(t)), ASN1_STRING_length(t))
             : QByteArray();
}

} // namespace

TDFeOpenSSL::TDFeOpenSSL(TDFeSSL* ADFeSSL) : TDFeSSLCryptClass(ADFeSSL) {
    Clear();
}

TDFeOpenSSL::~TDFeOpenSSL() {
    // The base destructor cannot reach this class's override, so it is called here, while FCert
    // still exists.
    TDFeOpenSSL::DescarregarCertificado();
}

void TDFeOpenSSL::Clear() {
    TDFeSSLCryptClass::Clear();
    FVersion.clear();
    FOldVersion = false;
}

QString TDFeOpenSSL::Versao() {
    return OpenSSLVersion();
}

QString TDFeOpenSSL::VersaoDe(unsigned long number, const QString& text) {
    // Nine padded hex digits are cut 2-2-2-3: 0x10100000 becomes 010100000 and then 01.01.00.000.
    // A number of 0 falls back to the second word of the text, so OpenSSL 1.1.0 gives 1.1.0.
    if (number > 0) {
        const QString hex = QStringLiteral("%1").arg(qulonglong(number), 9, 16, QLatin1Char('0')).toUpper();
        return hex.mid(0, 2) + QLatin1Char('.') + hex.mid(2, 2) + QLatin1Char('.') + hex.mid(4, 2) +
               QLatin1Char('.') + hex.mid(6, 3);
    }
    return text.section(QLatin1Char(' '), 1, 1).trimmed();
}

bool TDFeOpenSSL::VersaoAntiga(const QString& version) {
    return compareVersions(version, QStringLiteral("1.1.0")) < 0;
}

bool TDFeOpenSSL::OpenSSLOldVersion() {
    // An empty FVersion means not yet worked out; Clear() empties it, so the next call computes
    // both fields again.
    if (FVersion.isEmpty()) {
        FVersion = VersaoDe(OpenSSL_version_num(), QString::fromLatin1(OpenSSL_version(OPENSSL_VERSION)));
        FOldVersion = VersaoAntiga(FVersion);
    }
    return FOldVersion;
}

QString TDFeOpenSSL::OpenSSLVersion() {
    OpenSSLOldVersion();
    return QString::fromLatin1(OpenSSL_version(OPENSSL_VERSION));
}

void TDFeOpenSSL::CarregarCertificadoDeDadosPFX() {
    FCert.reset();
    const crypto::Pkcs12Result r = crypto::openPkcs12(FpDFeSSL->DadosPFX(), FpDFeSSL->Senha());
    if (!r.certificate)
        throw ERUVeDFeException(QStringLiteral("Erro ao ler informações do Certificado.\r\n"
                                               "Provavelmente a senha está errada") +
                                errorLine(r.error));
    FCert = r.certificate;
    PreencherDadosCertificado();
}

QDateTime TDFeOpenSSL::LerDataASN1(const QByteArray& asn1Text, int anoAtual) {
    QString digits;
    for (char c : asn1Text)
        if (c >= '0' && c <= '9')
            digits += QLatin1Char(c);
    // A two-digit year (UTCTime) takes the century of the current year.
    if (digits.size() == 12)
        digits.prepend(QString::number(anoAtual).left(2));
    // With anoAtual 2040, 400102030405Z has become 20400102030405 by now. Fewer than 14 digits, or
    // an impossible day or hour, give an invalid date. The text is taken as UTC and returned in
    // local time.
    if (digits.size() < 14)
        return QDateTime();
    const QDate d(digits.mid(0, 4).toInt(), digits.mid(4, 2).toInt(), digits.mid(6, 2).toInt());
    const QTime t(digits.mid(8, 2).toInt(), digits.mid(10, 2).toInt(), digits.mid(12, 2).toInt());
    if (!d.isValid() || !t.isValid())
        return QDateTime();
    return QDateTime(d, t, Qt::UTC).toLocalTime();
}

QString TDFeOpenSSL::CNPJDeExtensoes(const QList<QByteArray>& extensionValues) {
    auto search = [&](const QByteArray& marker) -> QByteArray {
        for (const QByteArray& raw : extensionValues) {
            const int p = raw.indexOf(marker);
            if (p < 0)
                continue;
            // The byte after the marker is the length, read unsigned so that 128 and above do not
            // turn negative. A value starting with byte 4 has one more header: for 04 0E plus 14
            // characters, the two header bytes are skipped and 14 kept.
            const int lenPos = p + marker.size();
            if (lenPos >= raw.size())
                return QByteArray();
            const int len = quint8(raw.at(lenPos));
            QByteArray value = raw.mid(lenPos + 1, len);
            if (value.size() > 1 && value.at(0) == '\x04')
                value = value.mid(2, quint8(value.at(1)));
            return value;
        }
        return QByteArray();
    };
    // The first marker gives up to 14 characters. Only when it yields nothing is the second
    // searched, whose answer is the eleven characters after the first eight.
    QString cnpj = QString::fromLatin1(search(QByteArray("\x01\x03\x03\xA0", 4))).trimmed().left(14);
    if (cnpj.isEmpty())
        cnpj = QString::fromLatin1(search(QByteArray("\x01\x03\x01\xA0", 4))).trimmed().mid(8, 11);
    return cnpj;
}

void TDFeOpenSSL::PreencherDadosCertificado() {
    X509* x = FCert->x509();
    FpDadosCertificado.Clear();
    FpDadosCertificado.NumeroSerie = FCert->serialHex();
    FpDadosCertificado.ThumbPrint = FCert->sha1Hex();
    FpDadosCertificado.SetSubjectName(FCert->subject());
    // SetSubjectName resets CNPJ, so this search must follow it; it runs only when the subject
    // held no number that passed the check tests.
    if (FpDadosCertificado.CNPJ.isEmpty()) {
        QList<QByteArray> values;
        for (int i = 0; i < X509_get_ext_count(x); ++i) {
            const ASN1_OCTET_STRING* data = X509_EXTENSION_get_data(X509_get_ext(x, i));
            values << QByteArray(reinterpret_cast<const char*>(ASN1_STRING_get0_data(data)),
                                 ASN1_STRING_length(data));
        }
        FpDadosCertificado.CNPJ = CNPJDeExtensoes(values);
    }
    const int ano = QDate::currentDate().year();
    FpDadosCertificado.DataVenc = LerDataASN1(asn1Text(X509_get0_notAfter(x)), ano);
    FpDadosCertificado.DataInicioValidade = LerDataASN1(asn1Text(X509_get0_notBefore(x)), ano);
    FpDadosCertificado.SetIssuerName(FCert->issuer());
    FpDadosCertificado.DERBase64 = QString::fromLatin1(FCert->der().toBase64());
    FpDadosCertificado.Tipo = TSSLTipoCertificado::tpcA1;
}

TCertContext TDFeOpenSSL::GetCertContextWinApi() {
    // Loading comes first because a file or URL source fills DadosPFX during the load, and the
    // conversion below reads it. The result is kept until DescarregarCertificado.
    if (!FpCertificadoLido)
        CarregarCertificado();
    if (!FCertContextWinApi)
        FCertContextWinApi = PFXDataToCertContextWinApi(FpDFeSSL->DadosPFX(), FpDFeSSL->Senha());
    return FCertContextWinApi;
}

QByteArray TDFeOpenSSL::CalcHash(QIODevice* AStream, TSSLDgst Digest, bool Assina) {
    const char* name = digestName(Digest);
    // A certificate without a key, such as one from CarregarCertificadoPublico, is not enough to
    // sign, so the configured one is loaded in its place. A plain digest needs no certificate.
    if (Assina && (!FCert || !FCert->hasPrivateKey()))
        CarregarCertificado();
    // Without a key there is no signature: an empty result, never the bare digest in its place.
    if (Assina && !FCert->hasPrivateKey())
        return QByteArray();
    QByteArray out;
    if (!crypto::digestDevice(AStream, name, Assina ? FCert->privateKey() : nullptr, &out))
        throw ERUVeDFeException(QStringLiteral("Erro ao carregar Digest: ") + QLatin1String(name) +
                                errorLine(crypto::takeOpenSslError()));
    return out;
}

bool TDFeOpenSSL::ValidarHash(QIODevice* AStream, TSSLDgst Digest, const QByteArray& Hash, bool Assinado) {
    const char* name = digestName(Digest);
    // Checking takes only the public key, so a certificate already held is used, even a public
    // one.
    if (Assinado && !FCert)
        CarregarCertificado();
    if (Assinado) {
        bool known = false;
        const bool ok = crypto::verifyDevice(AStream, name, FCert->x509(), Hash, &known);
        // The known flag separates two failures: an unusable digest raises, while a signature that
        // does not match returns false.
        if (!known)
            throw ERUVeDFeException(QStringLiteral("Erro ao carregar Digest: ") + QLatin1String(name) +
                                    errorLine(crypto::takeOpenSslError()));
        return ok;
    }
    QByteArray computed;
    if (!crypto::digestDevice(AStream, name, nullptr, &computed))
        throw ERUVeDFeException(QStringLiteral("Erro ao carregar Digest: ") + QLatin1String(name) +
                                errorLine(crypto::takeOpenSslError()));
    // The whole hash must match: a digest merely contained in a longer value proves nothing.
    return !computed.isEmpty() && computed == Hash;
}

void TDFeOpenSSL::DescarregarCertificado() {
    FCert.reset();
    FCertContextWinApi.reset();
    TDFeSSLCryptClass::DescarregarCertificado();
}

bool TDFeOpenSSL::CarregarCertificadoPublico(const QByteArray& DadosX509Base64) {
    // Unloading precedes the parse, so unreadable data returns false with no certificate held.
    DescarregarCertificado();
    auto c = crypto::Certificate::fromDer(QByteArray::fromBase64(DadosX509Base64));
    if (!c)
        return false;
    // FpCertificadoLido stays false here: the getters find the serial number and do not load,
    // while GetCertContextWinApi still loads the configured certificate.
    FCert = c;
    PreencherDadosCertificado();
    return true;
}
