/*
 * Routes certificate, digest, XML-signature and HTTP work to three replaceable back-ends, each of
 * which is built with a pointer to the facade. The setters choose the back-ends and record a
 * single certificate source with its password; a real change there unloads what was read, and the
 * next operation that needs the certificate loads it again. Signing and sending add their own
 * steps around the back-end call: keeping the XML declaration, loading the certificate,
 * serialising sends. The digest overloads for bytes, string lists and files all end in the stream
 * version, and HMAC is built on them.
 */
#include "platform/net/ssl.h"

#include "platform/base/text_codec.h"
#include "platform/base/text_utils.h"
#include "platform/net/ssl_factory.h"
#include "platform/net/ssl_internal.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QTime>

namespace sslutil = talvex::net::sslutil;

// ---------------------------------------------------------------------------------------------------------
// TDFeSSL

TDFeSSL::TDFeSSL() : FHttpSendCriticalSection(std::make_shared<std::mutex>()) {
    // Installs the base back-ends, so the other methods can use the three pointers without testing
    // them.
    Clear();
}

TDFeSSL::~TDFeSSL() {
    // Unloads in the destructor body, while the settings and the other back-ends still exist;
    // members are destroyed only after it ends.
    if (FSSLCryptClass)
        FSSLCryptClass->DescarregarCertificado();
}

// Returns settings and back-ends to their starting state, which also drops the last HTTP answer
// and the certificate list. The AntesDeAssinar callback and the send lock are not touched.
void TDFeSSL::Clear() {
    FSSLCryptLib = TSSLCryptLib::cryNone;
    FSSLHttpLib = TSSLHttpLib::httpNone;
    FSSLXmlSignLib = TSSLXmlSignLib::xsNone;
    SSLType = TSSLType::LT_TLSv1_2;
    SSLDgst = TSSLDgst::dgstSHA1;
    SSLC14NMode = TSSLC14NMode::cmC14N_1_0;
    StoreLocation = TSSLStoreLocation::slCurrentUser;
    StoreName = QStringLiteral("My");
    FArquivoPFX.clear();
    FDadosPFX.clear();
    FURLPFX.clear();
    FNumeroSerie.clear();
    FSenha.clear();
    FK.clear();
    ProxyHost.clear();
    ProxyPort.clear();
    ProxyUser.clear();
    ProxyPass.clear();
    TimeOut = 5000;
    TimeOutPorThread = false;
    NameSpaceURI.clear();
    UseCertificateHTTP = true;
    ArquivoCA.clear();
    // The pointer is still null when the constructor calls this, hence the test.
    if (FSSLCryptClass)
        FSSLCryptClass->DescarregarCertificado();
    FSSLCryptClass = std::make_unique<TDFeSSLCryptClass>(this);
    FSSLHttpClass = std::make_unique<TDFeSSLHttpClass>(this);
    FSSLXmlSignClass = std::make_unique<TDFeSSLXmlSignClass>(this);
}

void TDFeSSL::SetSSLCryptLib(TSSLCryptLib value) {
    if (value == FSSLCryptLib)
        return;
    // The new back-end is built before the old one is touched: if the factory throws, the old
    // back-end, its certificate and the recorded library all stay in place. The certificate does
    // not move to the new object, but its source and password stay in the facade, so it can be
    // loaded again from there.
    std::unique_ptr<TDFeSSLCryptClass> novo = talvex::net::makeSSLCryptClass(value, this);
    if (FSSLCryptClass)
        FSSLCryptClass->DescarregarCertificado();
    FSSLCryptClass = std::move(novo);
    FSSLCryptLib = value;
}

void TDFeSSL::SetSSLHttpLib(TSSLHttpLib value) {
    if (value == FSSLHttpLib)
        return;
    FSSLHttpLib = value;
    // The answer and result codes live in the back-end object, so those of the previous request go
    // away with it.
    FSSLHttpClass = talvex::net::makeSSLHttpClass(value, this);
}

void TDFeSSL::SetSSLXmlSignLib(TSSLXmlSignLib value) {
    if (value == FSSLXmlSignLib)
        return;
    // The library is recorded only after the factory returns, so a call that threw can be repeated
    // with the same value and is not taken for "no change".
    FSSLXmlSignClass = talvex::net::makeSSLXmlSignClass(value, this);
    FSSLXmlSignLib = value;
}

// A certificate comes from one source at a time: naming a new one forgets the others and unloads what was
// read from them.
void TDFeSSL::TrocarOrigemCertificado(OrigemCertificado nova) {
    // A file may have been fetched from its address: those two go together.
    if (nova != OrigemCertificado::Arquivo && nova != OrigemCertificado::Url) {
        FArquivoPFX.clear();
        FURLPFX.clear();
    }
    // The setter has already stored its value, so the field of the new source must be spared here.
    // Naming a serial number, for example, clears file, address and bytes, while naming an address
    // clears bytes and serial number but keeps the file path.
    if (nova != OrigemCertificado::Dados)
        FDadosPFX.clear();
    if (nova != OrigemCertificado::NumeroSerie)
        FNumeroSerie.clear();
    if (FSSLCryptClass->CertificadoLido())
        DescarregarCertificado();
}

// The same pattern serves all four sources: an equal value changes nothing and keeps the
// certificate loaded, a new one displaces the other sources, and an empty one only clears its own
// field, leaving the other sources and a loaded certificate alone.
void TDFeSSL::SetArquivoPFX(const QString& value) {
    if (value == FArquivoPFX)
        return;
    FArquivoPFX = value;
    if (!value.isEmpty())
        TrocarOrigemCertificado(OrigemCertificado::Arquivo);
}

void TDFeSSL::SetDadosPFX(const QByteArray& value) {
    if (value == FDadosPFX)
        return;
    FDadosPFX = value;
    if (!value.isEmpty())
        TrocarOrigemCertificado(OrigemCertificado::Dados);
}

void TDFeSSL::SetURLPFX(const QString& value) {
    if (value == FURLPFX)
        return;
    FURLPFX = value;
    if (!value.isEmpty())
        TrocarOrigemCertificado(OrigemCertificado::Url);
}

void TDFeSSL::SetNumeroSerie(const QString& value) {
    // Normalised before the comparison, so "1a 2b 3c" and "1A2B3C" count as the same serial number
    // and the second does not unload the certificate.
    QString v = value;
    v.remove(QLatin1Char(' '));
    v = v.toUpper().trimmed();
    if (v == FNumeroSerie)
        return;
    FNumeroSerie = v;
    if (!v.isEmpty())
        TrocarOrigemCertificado(OrigemCertificado::NumeroSerie);
}

namespace {
// Byte-wise exclusive-or with the key repeated; a byte equal to its key byte stays as it is, so no zero byte
// appears.
QByteArray scramble(const QByteArray& text, const QByteArray& key) {
    // Without this test the modulo below would divide by zero; the key is empty until the first
    // SetSenha after a Clear.
    if (key.isEmpty())
        return text;
    QByteArray out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const char k = key.at(i % key.size());
        // Running it twice with one key restores a text that has no zero bytes. With key byte
        // 0x31, 0x41 becomes 0x70 and then 0x41 again, while 0x31 stays 0x31 both times.
        if (out.at(i) != k)
            out[i] = char(out.at(i) ^ k);
    }
    return out;
}
} // namespace

QByteArray TDFeSSL::Senha() const {
    return scramble(FSenha, FK);
}

void TDFeSSL::SetSenha(const QByteArray& value) {
    // The stored form is compared by scrambling the new value with the current key, so setting the
    // same password again keeps the certificate loaded.
    if (!FK.isEmpty() && scramble(value, FK) == FSenha)
        return;
    // The key is nine digits of the current time (hours, minutes, seconds, milliseconds) and
    // changes with each new password. FK and FSenha must change together, or Senha() could not
    // recover the text.
    FK = QTime::currentTime().toString(QStringLiteral("hhmmsszzz")).toLatin1();
    FSenha = scramble(value, FK);
    if (FSSLCryptClass->CertificadoLido())
        DescarregarCertificado();
}

void TDFeSSL::CarregarCertificado() {
    FSSLCryptClass->CarregarCertificado();
}

// Loads at most once per source: the setters unload on a change, which makes the next call here
// read the new source.
void TDFeSSL::CarregarCertificadoSeNecessario() {
    if (!FSSLCryptClass->CertificadoLido())
        CarregarCertificado();
}

void TDFeSSL::DescarregarCertificado() {
    FSSLCryptClass->DescarregarCertificado();
}

void TDFeSSL::LerCertificadosStore() {
    FSSLCryptClass->LerCertificadosStore();
}

QString TDFeSSL::SelecionarCertificado() {
    const QString serie = FSSLCryptClass->SelecionarCertificado();
    // An empty serial number means there is no choice to load. The serial number is returned to
    // the caller and is not stored in FNumeroSerie here.
    if (!serie.isEmpty())
        CarregarCertificado();
    return serie;
}

bool TDFeSSL::CarregarCertificadoPublico(const QByteArray& DadosX509Base64) {
    // Unloads before looking at the input, so an empty argument returns false and also leaves no
    // certificate loaded.
    DescarregarCertificado();
    if (DadosX509Base64.isEmpty())
        return false;
    return FSSLCryptClass->CarregarCertificadoPublico(DadosX509Base64);
}

void TDFeSSL::ValidarCNPJCertificado(const QString& CNPJDocumento) {
    const QString doc = talvex::text::onlyDigits(CNPJDocumento);
    // Checks only when both sides hold 14 digits; a document with an 11-digit CPF, or a
    // certificate without a CNPJ, passes silently.
    if (doc.size() != 14)
        return;
    const QString cert = talvex::text::onlyDigits(CertCNPJ());
    if (cert.size() != 14)
        return;
    // Both are 14 digits here, so only the check digits can be wrong.
    if (!talvex::text::cnpjDigitsOk(doc))
        throw ERUVeDFeException(QStringLiteral("Erro CNPJ Documento: CNPJ inválido."));
    // The first eight digits identify the company and the next four the branch, so a certificate
    // of the head office is accepted for a document of any branch with the same root.
    if (doc.left(8) != cert.left(8))
        throw ERUVeDFeException(
            QStringLiteral("O CNPJ do Documento é diferente do CNPJ do Certificado Digital"));
}

bool TDFeSSL::CertificadoLido() const {
    return FSSLCryptClass->CertificadoLido();
}

TCertContext TDFeSSL::CertContextWinApi() {
    // The handle is loaded on demand, so the caller need not load the certificate first; a failed
    // load surfaces here.
    CarregarCertificadoSeNecessario();
    return FSSLCryptClass->GetCertContextWinApi();
}

QString TDFeSSL::CertNumeroSerie() {
    return FSSLCryptClass->CertNumeroSerie();
}
QDateTime TDFeSSL::CertDataVenc() {
    return FSSLCryptClass->CertDataVenc();
}
QString TDFeSSL::CertCertificadora() {
    return FSSLCryptClass->CertCertificadora();
}
QString TDFeSSL::CertIssuerName() {
    return FSSLCryptClass->CertIssuerName();
}
QString TDFeSSL::CertSubjectName() {
    return FSSLCryptClass->CertSubjectName();
}
QString TDFeSSL::CertRazaoSocial() {
    return FSSLCryptClass->CertRazaoSocial();
}
QString TDFeSSL::CertCNPJ() {
    return FSSLCryptClass->CertCNPJ();
}
TSSLTipoCertificado TDFeSSL::CertTipo() {
    return FSSLCryptClass->CertTipo();
}
TDadosCertificado& TDFeSSL::DadosCertificado() {
    return FSSLCryptClass->DadosCertificado();
}
TListaCertificados& TDFeSSL::ListaCertificados() {
    return FSSLCryptClass->ListaCertificados();
}

QString TDFeSSL::Assinar(const QString& ConteudoXML, const QString& docElement, const QString& infElement,
                         const QString& SignatureNode, const QString& SelectionNamespaces,
                         const QString& IdSignature, const QString& IdAttr, const QString& IdSignatureValue) {
    QString declaracao;
    // Only the first 50 characters are searched, in lower case, so "UTF-8" is found as well. The
    // declaration is kept only if it names UTF-8 after "encoding"; for any other the back-end's
    // output stands as it is.
    const QString inicio = ConteudoXML.left(50).toLower();
    const int enc = inicio.indexOf(QLatin1String("encoding"));
    if (enc >= 0 && inicio.indexOf(QLatin1String("utf-8"), enc) > enc) {
        const int a = ConteudoXML.indexOf(QLatin1String("<?"));
        const int b = ConteudoXML.indexOf(QLatin1String("?>"), a);
        // The 2 takes in the closing "?>". For <?xml version="1.0" encoding="UTF-8"?> a is 0 and b
        // is 36, which gives all 38 characters.
        if (a >= 0 && b > a)
            declaracao = ConteudoXML.mid(a, b + 2 - a);
    }
    // The callback can take over the signing: if it changes its copy, that text is returned at
    // once, without the signing back-end and without the declaration step below. If it leaves the
    // copy alone, signing goes on with the original.
    if (AntesDeAssinar) {
        QString copia = ConteudoXML;
        AntesDeAssinar(copia, docElement, infElement, SignatureNode, SelectionNamespaces, IdSignature);
        if (copia != ConteudoXML)
            return copia;
    }
    QString result = FSSLXmlSignClass->Assinar(ConteudoXML, docElement, infElement, SignatureNode,
                                               SelectionNamespaces, IdSignature, IdAttr, IdSignatureValue);
    // The signed text may come back with no declaration or with a different one; either way it
    // ends up with the caller's own, character for character.
    if (!declaracao.isEmpty()) {
        const int a = result.indexOf(QLatin1String("<?xml"));
        if (a < 0) {
            result.prepend(declaracao);
        } else {
            const int b = result.indexOf(QLatin1String("?>"), a);
            if (b > a)
                result.replace(a, b + 2 - a, declaracao);
        }
    }
    return result;
}

bool TDFeSSL::Validar(const QString& ConteudoXML, const QString& ArqSchema, QString& MsgErro) {
    MsgErro.clear();
    // A missing schema name or file throws, whereas the outcome of the validation itself comes
    // back as the return value and MsgErro.
    if (ArqSchema.isEmpty())
        throw ERUVeDFeException(QStringLiteral("Arquivo de Schema não especificado"));
    if (!QFileInfo::exists(ArqSchema))
        throw ERUVeDFeException(QStringLiteral("Arquivo ") + sslutil::crlf() + ArqSchema + sslutil::crlf() +
                                QStringLiteral("Não encontrado"));
    return FSSLXmlSignClass->Validar(ConteudoXML, ArqSchema, MsgErro);
}

bool TDFeSSL::VerificarAssinatura(const QString& ConteudoXML, QString& MsgErro, const QString& infElement,
                                  const QString& SignatureNode, const QString& SelectionNamespaces,
                                  const QString& IdSignature, const QString& IdAttr) {
    MsgErro.clear();
    return FSSLXmlSignClass->VerificarAssinatura(ConteudoXML, MsgErro, infElement, SignatureNode,
                                                 SelectionNamespaces, IdSignature, IdAttr);
}

QByteArray TDFeSSL::Enviar(QByteArray& ConteudoXML, const QString& AURL, const QString& ASoapAction,
                           const QString& AMimeType, const QString& AAuthorizationHeader,
                           bool AValidateReturnCode) {
    // Loaded before the two ways of sending part, so a certificate error reaches the caller
    // directly, on its own thread, before any request starts.
    if (UseCertificateHTTP)
        CarregarCertificadoSeNecessario();
    const QString mime =
        AMimeType.isEmpty() ? QStringLiteral("application/soap+xml; charset=utf-8") : AMimeType;
    if (TimeOutPorThread)
        return EnviarPorThread(ConteudoXML, AURL, ASoapAction, mime, AAuthorizationHeader,
                               AValidateReturnCode);
    // Held until the request ends, so direct sends through one facade run one after another. It is
    // taken after the thread branch because std::mutex is not recursive and the send threads share
    // this same lock.
    std::lock_guard g(*FHttpSendCriticalSection);
    return FSSLHttpClass->Enviar(ConteudoXML, AURL, ASoapAction, mime, AAuthorizationHeader,
                                 AValidateReturnCode);
}

void TDFeSSL::HTTPMethod(const QString& AMethod, const QString& AURL) {
    // Nothing is reset here, so request data placed in SSLHttpClass() beforehand is still there
    // for the call; HTTPGet and HTTPPost clear first.
    FSSLHttpClass->HTTPMethod(AMethod, AURL);
}

QByteArray TDFeSSL::HTTPGet(const QString& AURL) {
    FSSLHttpClass->Clear();
    FSSLHttpClass->HTTPMethod(QStringLiteral("GET"), AURL);
    return FSSLHttpClass->DataResp;
}

QByteArray TDFeSSL::HTTPPost(const QByteArray& ADataToSend, const QString& AURL) {
    FSSLHttpClass->Clear();
    // The body is set after Clear so that the reset cannot affect it.
    FSSLHttpClass->DataReq = ADataToSend;
    FSSLHttpClass->HTTPMethod(QStringLiteral("POST"), AURL);
    return FSSLHttpClass->DataResp;
}

int TDFeSSL::HTTPResultCode() const {
    return FSSLHttpClass->HTTPResultCode;
}
int TDFeSSL::InternalErrorCode() const {
    return FSSLHttpClass->InternalErrorCode;
}

QByteArray TDFeSSL::CalcHash(QIODevice* AStream, TSSLDgst Digest, TSSLHashOutput ModoSaida, bool Assina) {
    if (!AStream)
        throw ERUVeDFeException(QStringLiteral("Stream inválido"));
    // Empty input is an error in every overload, since they all end here; the digest of zero bytes
    // is never returned.
    if (AStream->size() == 0)
        throw ERUVeDFeException(QStringLiteral("Stream vazio"));
    const QByteArray bin = FSSLCryptClass->CalcHash(AStream, Digest, Assina);
    // The back-end returns raw bytes and only their form changes here: 0A FF becomes "0AFF" as
    // hexadecimal, "Cv8=" as Base64, or stays two bytes.
    switch (ModoSaida) {
    case TSSLHashOutput::outHexa:
        return bin.toHex().toUpper();
    case TSSLHashOutput::outBase64:
        return bin.toBase64().trimmed();
    case TSSLHashOutput::outBinary:
        break;
    }
    return bin;
}

QByteArray TDFeSSL::CalcHash(const QByteArray& BinaryString, TSSLDgst Digest, TSSLHashOutput ModoSaida,
                             bool Assina) {
    // QBuffer wants a pointer to a non-const array, hence the local copy; it must outlive the
    // buffer, so it is declared first.
    QByteArray data = BinaryString;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    return CalcHash(&buffer, Digest, ModoSaida, Assina);
}

namespace {
// Each line, the last included, ends in CR LF: "a" and "b" give the six bytes a, CR, LF, b, CR,
// LF. Hashing and checking both use this form, so a change here would invalidate hashes already
// stored. An empty list gives no bytes and is refused as an empty stream.
QByteArray listText(const QStringList& list) {
    QByteArray out;
    for (const QString& line : list)
        out += EncodeWin1252(line) + "\r\n";
    return out;
}
} // namespace

QByteArray TDFeSSL::CalcHash(const QStringList& AStringList, TSSLDgst Digest, TSSLHashOutput ModoSaida,
                             bool Assina) {
    return CalcHash(listText(AStringList), Digest, ModoSaida, Assina);
}

QByteArray TDFeSSL::CalcHashArquivo(const QString& NomeArquivo, TSSLDgst Digest, TSSLHashOutput ModoSaida,
                                    bool Assina) {
    QFile f(NomeArquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw ERUVeDFeException(QStringLiteral("Arquivo: %1 não encontrado").arg(NomeArquivo));
    return CalcHash(&f, Digest, ModoSaida, Assina);
}

bool TDFeSSL::ValidarHash(QIODevice* AStream, TSSLDgst Digest, const QByteArray& Hash, bool Assinado) {
    if (!AStream)
        throw ERUVeDFeException(QStringLiteral("Stream inválido"));
    if (AStream->size() == 0)
        throw ERUVeDFeException(QStringLiteral("Stream vazio"));
    if (Hash.isEmpty())
        throw ERUVeDFeException(QStringLiteral("Hash vazio"));
    // Hash is passed on exactly as received, with no conversion from hexadecimal or Base64 on the
    // way.
    return FSSLCryptClass->ValidarHash(AStream, Digest, Hash, Assinado);
}

bool TDFeSSL::ValidarHash(const QByteArray& SourceString, TSSLDgst Digest, const QByteArray& Hash,
                          bool Assinado) {
    QByteArray data = SourceString;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    return ValidarHash(&buffer, Digest, Hash, Assinado);
}

bool TDFeSSL::ValidarHash(const QStringList& AStringList, TSSLDgst Digest, const QByteArray& Hash,
                          bool Assinado) {
    return ValidarHash(listText(AStringList), Digest, Hash, Assinado);
}

// Computes H(opad-key + H(ipad-key + message)) with the raw, unsigned digest. An empty message is
// accepted, because the inner input always starts with a full block and so never meets the
// empty-stream check.
QByteArray TDFeSSL::CalcHMAC(const QByteArray& BinaryString, const QByteArray& AKey, TSSLDgst Digest) {
    // RFC 2104 pads the key to the digest's own block: 128 bytes for SHA-512, 64 for the others.
    const int block = Digest == TSSLDgst::dgstSHA512 ? 128 : 64;
    auto digest = [&](const QByteArray& data) {
        return CalcHash(data, Digest, TSSLHashOutput::outBinary, false);
    };
    QByteArray key = AKey;
    // Only a key longer than the block is hashed first: 100 bytes become 32 with SHA-256 but stay
    // 100 with SHA-512. Zero bytes then fill it to exactly one block, which the loop relies on
    // when it indexes key.
    if (key.size() > block)
        key = digest(key);
    key = key.leftJustified(block, '\0');
    QByteArray ipad(block, '\x36'), opad(block, '\x5c');
    for (int i = 0; i < block; ++i) {
        // A key byte 0x4A gives 0x7C in the inner pad and 0x16 in the outer one; the zero filling
        // leaves 0x36 and 0x5C unchanged.
        ipad[i] = char(ipad[i] ^ key[i]);
        opad[i] = char(opad[i] ^ key[i]);
    }
    return digest(opad + digest(ipad + BinaryString));
}
