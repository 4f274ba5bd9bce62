/*
 * Loads a company's digital certificate and uses it to sign, hash and talk to web services.
 * TDFeSSL is the facade: it holds the settings and forwards the work to three replaceable objects,
 * for cryptography, HTTP and XML signatures, which read those settings back through their pointer
 * to it. A certificate is loaded on first need, and changing its source or password unloads it.
 * Sends are serialised by one mutex, shared with the worker threads that carry a send when the
 * timeout is kept by thread.
 */
#include "fiscal/dfe/ssl.h"

#include "components/ruve_validador.h"
#include "fiscal/dfe/ssl_http.h"
#include "fiscal/dfe/ssl_openssl.h"
#include "fiscal/dfe/ssl_wincrypt.h"
#include "platform/base/text_codec.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTime>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

const QString kCRLF = QStringLiteral("\r\n");

// Drops the punctuation of a formatted number: "12.345.678/0001-95" becomes "12345678000195".
QString certDigits(const QString& s) {
    QString out;
    for (QChar c : s)
        if (c.isDigit())
            out += c;
    return out;
}

// Guards the factory below, which is shared by every TDFeSSL of the process.
std::mutex g_xmlSignMutex;
TDFeSSL::XmlSignFactory g_xmlSignLibXml2;

} // namespace

QString DgstToStr(TSSLDgst value) {
    // Indexed by the enum's numeric value without a range check: the names must stay in the enum's
    // order, and a new digest needs its name here.
    static const char* const names[] = {"dgstMD2", "dgstMD4",  "dgstMD5",    "dgstRMD160",
                                        "dgstSHA", "dgstSHA1", "dgstSHA256", "dgstSHA512"};
    return QString::fromLatin1(names[int(value)]);
}

// ---------------------------------------------------------------------------------------------------------
// TDadosCertificado

void TDadosCertificado::SetSubjectName(const QString& value) {
    // The same name again returns early, so the fields derived from it are parsed only on a
    // change.
    if (value == m_subjectName)
        return;
    m_subjectName = value;
    RazaoSocial.clear();
    CNPJ.clear();
    const int cn = value.indexOf(QLatin1String("CN="));
    if (cn < 0)
        return;
    const QString rest = value.mid(cn + 3);
    const int colon = rest.indexOf(QLatin1Char(':'));
    if (colon >= 0) {
        RazaoSocial = rest.left(colon);
        // Takes the 14 characters after the colon, enough for a CNPJ, and keeps the digits. With
        // "CN=NOME:12345678909,OU=X" they are "12345678909,OU", which leaves the 11 digits of a
        // CPF. Digits that validate as neither leave CNPJ empty.
        const QString digits = certDigits(rest.mid(colon + 1, 14));
        if (TRUVeValidador::ValidarCNPJ(digits).isEmpty() || TRUVeValidador::ValidarCPF(digits).isEmpty())
            CNPJ = digits;
    } else {
        const int comma = rest.indexOf(QLatin1Char(','));
        RazaoSocial = comma >= 0 ? rest.left(comma) : rest;
    }
}

void TDadosCertificado::SetIssuerName(const QString& value) {
    if (value == m_issuerName)
        return;
    m_issuerName = value;
    Certificadora.clear();
    const int cn = value.indexOf(QLatin1String("CN="));
    if (cn < 0)
        return;
    const QString rest = value.mid(cn + 3);
    // The authority's name ends before "RFB" or, without it, at the first comma: "CN=AC EXEMPLO
    // RFB G5,O=X" gives "AC EXEMPLO".
    int end = rest.indexOf(QLatin1String("RFB"));
    if (end < 0)
        end = rest.indexOf(QLatin1Char(','));
    Certificadora = (end >= 0 ? rest.left(end) : rest).trimmed();
}

void TDadosCertificado::Clear() {
    NumeroSerie.clear();
    m_issuerName.clear();
    Certificadora.clear();
    DataVenc = QDateTime();
    DataInicioValidade = QDateTime();
    // The raw names must be emptied along with the fields derived from them. Otherwise setting the
    // same name after a Clear would return early and leave RazaoSocial and CNPJ empty.
    m_subjectName.clear();
    RazaoSocial.clear();
    CNPJ.clear();
    Tipo = TSSLTipoCertificado::tpcDesconhecido;
    DERBase64.clear();
    ThumbPrint.clear();
}

// The list keeps ownership. The returned pointer stays valid while further items are added, since
// only the owning pointers move, and dies with the item.
TDadosCertificado* TListaCertificados::New() {
    m_items.push_back(std::make_unique<TDadosCertificado>());
    return m_items.back().get();
}

void TListaCertificados::Add(std::unique_ptr<TDadosCertificado> item) {
    m_items.push_back(std::move(item));
}

// ---------------------------------------------------------------------------------------------------------
// TDFeSSLCryptClass

TDFeSSLCryptClass::TDFeSSLCryptClass(TDFeSSL* ADFeSSL) : FpDFeSSL(ADFeSSL) {}

TDFeSSLCryptClass::~TDFeSSLCryptClass() = default;

// Throws in every case, which is why the overrides below that should return a value end with this
// call.
void TDFeSSLCryptClass::RaiseNaoSuportado(const QString& operation) const {
    throw ERUVeDFeException(QStringLiteral("\"%1\" não suportado em: %2").arg(operation, ClassName()));
}

void TDFeSSLCryptClass::RaiseNaoImplementado(const QString& operation) const {
    throw ERUVeDFeException(QStringLiteral("\"%1\" não implementado em: %2").arg(operation, ClassName()));
}

TCertContext TDFeSSLCryptClass::GetCertContextWinApi() {
    return nullptr;
}

// The base hands back the PFX bytes as configured on the facade.
QByteArray TDFeSSLCryptClass::GetCertPFXData() {
    return FpDFeSSL->DadosPFX();
}

void TDFeSSLCryptClass::CarregarCertificadoDeArquivoPFX() {
    // Copied before the load, because SetDadosPFX clears the facade's ArquivoPFX. From then on the
    // certificate's source is the bytes in memory, and a later load does not read the file again.
    const QString name = FpDFeSSL->ArquivoPFX();
    QFile f(name);
    if (!QFileInfo(name).isFile() || !f.open(QIODevice::ReadOnly))
        throw ERUVeDFeException(QStringLiteral("Arquivo: %1 não encontrado").arg(name));
    FpDFeSSL->SetDadosPFX(f.readAll());
    CarregarCertificadoDeDadosPFX();
}

void TDFeSSLCryptClass::CarregarCertificadoDeURLPFX() {
    // Both are copied first: loading from the file or from the download goes through SetDadosPFX,
    // which clears them on the facade while they are still needed here.
    const QString arquivo = FpDFeSSL->ArquivoPFX();
    const QString url = FpDFeSSL->URLPFX();
    // The company's key comes over this channel: nothing but verified HTTPS is accepted.
    if (!url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        throw ERUVeDFeException(QStringLiteral("Endereço do Certificado deve usar https: %1").arg(url));

    // The file is the local copy of the downloaded certificate. Its CNPJ is remembered so that a
    // renewed certificate can be checked against it; with no file there is nothing to compare and
    // any CNPJ is taken.
    QString cnpjAtual;
    if (!arquivo.isEmpty() && QFileInfo(arquivo).isFile()) {
        CarregarCertificadoDeArquivoPFX();
        CarregarInfoCertificado();
        cnpjAtual = FpDadosCertificado.CNPJ;
        const QDate hoje = QDate::currentDate();
        // More than 15 days left keeps the file's certificate: 16 days returns, 15 goes on to the
        // download. An expiry date that is not known counts as 0 days and goes on too.
        const qint64 dias =
            FpDadosCertificado.DataVenc.isValid() ? hoje.daysTo(FpDadosCertificado.DataVenc.date()) : 0;
        if (dias > 15)
            return;
        // A file written today is not renewed again, which limits the downloads to one a day once
        // the copy was replaced. The certificate read from it stays loaded.
        if (QFileInfo(arquivo).lastModified().date() >= hoje)
            return;
    }

    QByteArray body;
    {
        // The download must go without a client certificate. With it, TDFeSSLHttpClass::Settings
        // would ask the facade for the certificate, which is not marked as loaded yet, and the
        // load would start over from within itself.
        const bool usar = FpDFeSSL->UseCertificateHTTP;
        FpDFeSSL->UseCertificateHTTP = false;
        // Puts the setting back on each way out of the block, an exception from HTTPGet included.
        struct Restore {
            TDFeSSL* ssl;
            bool value;
            ~Restore() { ssl->UseCertificateHTTP = value; }
        } restore{FpDFeSSL, usar};
        body = FpDFeSSL->HTTPGet(url);
    }
    const int code = FpDFeSSL->HTTPResultCode();
    if (code < 200 || code > 202)
        throw ERUVeDFeException(
            QStringLiteral("Http erro %1, baixando Certificado de %2").arg(code).arg(url));
    if (body.isEmpty())
        throw ERUVeDFeException(QStringLiteral("Certificado obtido de %1 é inválido").arg(url));

    FpDFeSSL->SetDadosPFX(body);
    // SetDadosPFX unloads only a certificate marked as loaded, and CarregarCertificado sets that
    // mark last. What was read from the old file is therefore dropped here by hand.
    DescarregarCertificado();
    try {
        CarregarCertificadoDeDadosPFX();
        CarregarInfoCertificado();
    } catch (const std::exception&) {
        throw ERUVeDFeException(QStringLiteral("Certificado obtido de %1 é inválido").arg(url));
    }
    if (!cnpjAtual.isEmpty() && FpDadosCertificado.CNPJ != cnpjAtual)
        throw ERUVeDFeException(
            QStringLiteral("CNPJ do Certificado obtido de %1 é diferente do CNPJ atual").arg(url));

    // The file is replaced only after the download was loaded and its CNPJ compared, so a rejected
    // answer does not touch it. If the new file cannot be opened no error is raised: the
    // certificate in memory is already usable.
    if (!arquivo.isEmpty()) {
        QFile::remove(arquivo);
        QDir().mkpath(QFileInfo(arquivo).absolutePath());
        // The cached file holds the company's key: readable by its owner only.
        QSaveFile out(arquivo);
        if (out.open(QIODevice::WriteOnly)) {
            out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            out.write(body);
            out.commit();
            QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
    }
}

void TDFeSSLCryptClass::CarregarCertificadoDeDadosPFX() {
    RaiseNaoImplementado(QStringLiteral("CarregarCertificadoDeDadosPFX"));
}

void TDFeSSLCryptClass::CarregarCertificadoDeNumeroSerie() {
    RaiseNaoSuportado(QStringLiteral("CarregarCertificadoDeNumeroSerie"));
}

// The base has no certificate to read, so the data stay empty. An engine fills FpDadosCertificado
// here, and CarregarCertificado calls it after each kind of load.
void TDFeSSLCryptClass::CarregarInfoCertificado() {}

void TDFeSSLCryptClass::Clear() {
    FpDadosCertificado.Clear();
    FpListaCertificados.Clear();
}

QString TDFeSSLCryptClass::Versao() {
    return QString();
}

QByteArray TDFeSSLCryptClass::CalcHash(QIODevice*, TSSLDgst, bool) {
    RaiseNaoSuportado(QStringLiteral("CalcHash"));
}

bool TDFeSSLCryptClass::ValidarHash(QIODevice*, TSSLDgst, const QByteArray&, bool) {
    RaiseNaoSuportado(QStringLiteral("ValidarHash"));
}

// Resets both the data and the mark, so the next Cert... call or CarregarCertificadoSeNecessario
// loads again.
void TDFeSSLCryptClass::DescarregarCertificado() {
    Clear();
    FpCertificadoLido = false;
}

QString TDFeSSLCryptClass::SelecionarCertificado() {
    RaiseNaoSuportado(QStringLiteral("SelecionarCertificado"));
}

void TDFeSSLCryptClass::LerCertificadosStore() {
    RaiseNaoSuportado(QStringLiteral("LerCertificadosStore"));
}

bool TDFeSSLCryptClass::CarregarCertificadoPublico(const QByteArray&) {
    RaiseNaoSuportado(QStringLiteral("CarregarCertificadoPublico"));
}

// Loads from the first source that is set, in the order URL, bytes, file, serial number. The old
// certificate goes first, and a failure unloads whatever was read before the exception goes on, so
// no half-loaded certificate remains.
void TDFeSSLCryptClass::CarregarCertificado() {
    DescarregarCertificado();
    Clear();
    try {
        if (!FpDFeSSL->URLPFX().isEmpty())
            CarregarCertificadoDeURLPFX();
        else if (!FpDFeSSL->DadosPFX().isEmpty())
            CarregarCertificadoDeDadosPFX();
        else if (!FpDFeSSL->ArquivoPFX().isEmpty())
            CarregarCertificadoDeArquivoPFX();
        else if (!FpDFeSSL->NumeroSerie().isEmpty())
            CarregarCertificadoDeNumeroSerie();
        else
            throw ERUVeDFeException(
                QStringLiteral("DadosPFX, ArquivoPFX, URLPFX ou NumeroSerie não especificados !"));
        CarregarInfoCertificado();
    } catch (...) {
        DescarregarCertificado();
        throw;
    }
    // Set only when the load and the reading of its data both succeeded.
    FpCertificadoLido = true;
}

// Either sign of a certificate is enough to skip the load. The mark covers an engine that fills in
// no serial number, which would otherwise load on each call; the serial number covers data that
// are filled in while the mark is still false.
void TDFeSSLCryptClass::CarregarSeNecessarioParaDados() {
    if (FpDadosCertificado.NumeroSerie.isEmpty() && !FpCertificadoLido)
        CarregarCertificado();
}

QString TDFeSSLCryptClass::CertNumeroSerie() {
    CarregarSeNecessarioParaDados();
    return FpDadosCertificado.NumeroSerie;
}
QDateTime TDFeSSLCryptClass::CertDataVenc() {
    CarregarSeNecessarioParaDados();
    return FpDadosCertificado.DataVenc;
}
QString TDFeSSLCryptClass::CertSubjectName() {
    CarregarSeNecessarioParaDados();
    return FpDadosCertificado.SubjectName();
}
QString TDFeSSLCryptClass::CertRazaoSocial() {
    CarregarSeNecessarioParaDados();
    return FpDadosCertificado.RazaoSocial;
}
QString TDFeSSLCryptClass::CertCNPJ() {
    CarregarSeNecessarioParaDados();
    return FpDadosCertificado.CNPJ;
}
TSSLTipoCertificado TDFeSSLCryptClass::CertTipo() {
    CarregarSeNecessarioParaDados();
    return FpDadosCertificado.Tipo;
}
QString TDFeSSLCryptClass::CertIssuerName() {
    CarregarSeNecessarioParaDados();
    return FpDadosCertificado.IssuerName();
}
QString TDFeSSLCryptClass::CertCertificadora() {
    CarregarSeNecessarioParaDados();
    return FpDadosCertificado.Certificadora;
}

// ---------------------------------------------------------------------------------------------------------
// TDFeSSLHttpClass

TDFeSSLHttpClass::TDFeSSLHttpClass(TDFeSSL* ADFeSSL) : FpDFeSSL(ADFeSSL) {
    Clear();
}

TDFeSSLHttpClass::~TDFeSSLHttpClass() = default;

std::unique_ptr<TDFeSSLHttpClass> TDFeSSLHttpClass::NovaInstancia(TDFeSSL* ADFeSSL) const {
    return std::make_unique<TDFeSSLHttpClass>(ADFeSSL);
}

// Resets only what belongs to the answer. The request fields were set by the caller before Execute
// and must survive.
void TDFeSSLHttpClass::ConfigurarConexao() {
    DataResp.clear();
    HeaderResp.clear();
    HTTPResultCode = 0;
    InternalErrorCode = 0;
}

// The base sends nothing and leaves the result code at 0, so an Enviar that validates the code
// throws.
void TDFeSSLHttpClass::Execute() {
    ConfigurarConexao();
}

void TDFeSSLHttpClass::Clear() {
    DataReq.clear();
    DataResp.clear();
    HeaderReq.clear();
    HeaderResp.clear();
    HTTPResultCode = 0;
    InternalErrorCode = 0;
    URL.clear();
    Method.clear();
    MimeType.clear();
    SoapAction.clear();
}

// Sends with whatever DataReq, HeaderReq, MimeType and SoapAction hold at this moment: callers set
// or clear them first.
void TDFeSSLHttpClass::HTTPMethod(const QString& AMethod, const QString& AURL) {
    Method = AMethod;
    URL = AURL;
    Execute();
}

// While attached, the settings are copied from the facade again on each call, so a change there
// counts from the next use. Asking for the certificate may load it, which is why that is done only
// when UseCertificateHTTP is on. Once detached, the last copy is returned unchanged.
const TDFeSSLHttpSettings& TDFeSSLHttpClass::Settings() {
    if (!m_detached && FpDFeSSL) {
        m_settings.ProxyHost = FpDFeSSL->ProxyHost;
        m_settings.ProxyPort = FpDFeSSL->ProxyPort;
        m_settings.ProxyUser = FpDFeSSL->ProxyUser;
        m_settings.ProxyPass = FpDFeSSL->ProxyPass;
        m_settings.SSLType = FpDFeSSL->SSLType;
        m_settings.TimeOut = FpDFeSSL->TimeOut;
        m_settings.UseCertificateHTTP = FpDFeSSL->UseCertificateHTTP;
        m_settings.ArquivoCA = FpDFeSSL->ArquivoCA;
        m_settings.Certificado = FpDFeSSL->UseCertificateHTTP ? FpDFeSSL->CertContextWinApi() : nullptr;
    }
    return m_settings;
}

void TDFeSSLHttpClass::Desvincular() {
    // Must run before the pointer is dropped: it takes the final copy of the settings. After that
    // this object no longer reads the facade through Settings and can be used on another thread.
    Settings();
    m_detached = true;
    FpDFeSSL = nullptr;
}

QByteArray TDFeSSLHttpClass::Enviar(const QByteArray& ConteudoXML, const QString& AURL,
                                    const QString& ASoapAction, const QString& AMimeType,
                                    const QString& AAuthorizationHeader, bool AValidateReturnCode) {
    // The content decides the method: with bytes to send it is a POST, with none a GET.
    DataReq.clear();
    QString method;
    if (!ConteudoXML.isEmpty()) {
        method = QStringLiteral("POST");
        DataReq = ConteudoXML;
    } else {
        method = QStringLiteral("GET");
    }
    HeaderReq.clear();
    if (!AAuthorizationHeader.isEmpty())
        HeaderReq.append({QByteArrayLiteral("Authorization"), AAuthorizationHeader.toLatin1()});
    SoapAction = ASoapAction;
    MimeType = AMimeType;
    DataResp.clear();
    QByteArray resposta;
    bool falhou = false;
    // A failure is only noted here, so that the message below can join the error codes, the
    // engine's description and whatever part of the answer had arrived.
    try {
        HTTPMethod(method, AURL);
        resposta = DataResp;
    } catch (const std::exception&) {
        falhou = true;
        resposta = DataResp;
    }
    // Accepted codes are 200, 201 and 202. With AValidateReturnCode off another code, such as 500,
    // does not throw, and its body is returned for the caller to read.
    const bool codigoRuim = HTTPResultCode < 200 || HTTPResultCode > 202;
    if (falhou || (AValidateReturnCode && codigoRuim))
        throw ERUVeDFeException(QStringLiteral("Erro Interno: %1\r\nErro HTTP: %2\r\nURL: %3")
                                    .arg(InternalErrorCode)
                                    .arg(HTTPResultCode)
                                    .arg(AURL) +
                                kCRLF + LastErrorDesc() + kCRLF + QString::fromLatin1(resposta));
    return resposta;
}

// ---------------------------------------------------------------------------------------------------------
// TDFeSSLXmlSignClass

QString TDFeSSLXmlSignClass::Assinar(const QString&, const QString&, const QString&, const QString&,
                                     const QString&, const QString&, const QString&, const QString&) {
    // The base serves xsNone, and xsLibXml2 while no factory is registered. A missing signer
    // therefore shows on the first use, not when the library is chosen.
    throw ERUVeDFeException(ClassName() + QStringLiteral(".Assinar, não implementado"));
}

bool TDFeSSLXmlSignClass::Validar(const QString&, const QString&, QString& MsgErro) {
    MsgErro.clear();
    throw ERUVeDFeException(QStringLiteral("\"Validar\" não suportado em: %1").arg(ClassName()));
}

bool TDFeSSLXmlSignClass::VerificarAssinatura(const QString&, QString& MsgErro, const QString&,
                                              const QString&, const QString&, const QString&,
                                              const QString&) {
    MsgErro.clear();
    throw ERUVeDFeException(QStringLiteral("\"ValidarAssinatura\" não suportado em: %1").arg(ClassName()));
}

TSSLDgst TDFeSSLXmlSignClass::ObterDigestAssinatura(const QString& ConteudoXML) const {
    static const QString prefixes[] = {QStringLiteral("http://www.w3.org/2000/09/xmldsig#"),
                                       QStringLiteral("http://www.w3.org/2001/04/xmldsig-more#")};
    const int sm = ConteudoXML.indexOf(QLatin1String("SignatureMethod"));
    QString alg;
    if (sm >= 0) {
        for (const QString& prefix : prefixes) {
            const int p = ConteudoXML.indexOf(prefix, sm);
            if (p < 0)
                continue;
            const int start = p + prefix.size();
            const int end = ConteudoXML.indexOf(QLatin1Char('"'), start);
            if (end > start) {
                alg = ConteudoXML.mid(start, end - start).toLower();
                break;
            }
        }
    }
    if (alg.isEmpty())
        throw ERUVeDFeException(QStringLiteral("Não foi possivel recuperar o \"Digest Algorithm\" do XML"));
    // Only the digest half of the signature method is returned: "rsa-sha256" gives dgstSHA256. A
    // method outside these three throws instead of falling back to a default.
    if (alg == QLatin1String("rsa-sha1"))
        return TSSLDgst::dgstSHA1;
    if (alg == QLatin1String("rsa-sha256"))
        return TSSLDgst::dgstSHA256;
    if (alg == QLatin1String("rsa-sha512"))
        return TSSLDgst::dgstSHA512;
    throw ERUVeDFeException(QStringLiteral("Digest Algorithm, \"%1\" não suportado").arg(alg));
}

// ---------------------------------------------------------------------------------------------------------
// Send thread: owns its HTTP object and shares the facade's lock, so an abandoned one may outlive the send
// (and the facade) safely.

namespace {

// Runs one send on a thread of its own. The owner polls Done, then either takes the result with
// Take or gives up with Abort; the object is used for a single request.
class TDFeSendThread {
public:
    // Held by the owner and by the running thread through a shared_ptr, and freed by whichever
    // lets go last. The request fields are written before the thread starts and only read
    // afterwards; fieldsMutex guards the answer, the message and the two codes.
    struct State {
        std::unique_ptr<TDFeSSLHttpClass> http;
        std::shared_ptr<std::mutex> lock;
        QByteArray xml;
        QString url, soapAction, mimeType, authorization;
        std::mutex fieldsMutex;
        QByteArray Response;
        QString ExceptMessage;
        std::atomic<bool> terminated{false};
        std::atomic<bool> abandoned{false};
        int httpResultCode = 0;
        int internalErrorCode = 0;
    };

    TDFeSendThread(TDFeSSL* ssl, const QByteArray& xml, const QString& url, const QString& soapAction,
                   const QString& mimeType, const QString& authorization) {
        if (!ssl || xml.isEmpty() || url.isEmpty())
            throw ERUVeDFeException(QStringLiteral("TDFeSendThread, parâmetros inválidos"));
        m_state = std::make_shared<State>();
        // Created and detached on the caller's thread, so the settings, and the certificate if one
        // is used, are fetched here and the worker never touches the facade.
        m_state->http = ssl->SSLHttpClass().NovaInstancia(ssl);
        m_state->http->Desvincular();
        m_state->lock = ssl->HttpSendCriticalSection();
        m_state->xml = xml;
        m_state->url = url;
        m_state->soapAction = soapAction;
        m_state->mimeType = mimeType;
        m_state->authorization = authorization;
        // Started last, when the state is complete. It is given the state and not this object,
        // which may be destroyed while the thread runs.
        m_thread = std::thread(&TDFeSendThread::Run, m_state);
    }

    // Waits for the thread to end, unless Abort detached it, after which it is no longer joinable.
    ~TDFeSendThread() {
        if (m_thread.joinable())
            m_thread.join();
    }

    bool Done() const {
        // The end of the thread counts on its own, since a send may finish with neither an answer
        // nor a message.
        if (m_state->terminated)
            return true;
        std::lock_guard g(m_state->fieldsMutex);
        return !m_state->Response.isEmpty() || !m_state->ExceptMessage.isEmpty();
    }

    // The thread goes on alone and frees its state when it ends.
    void Abort() {
        // Raised before the HTTP object is told to abort: a thread still waiting for the lock sees
        // the mark and sends nothing, while one already sending is reached by Abortar.
        m_state->abandoned = true;
        m_state->http->Abortar();
        m_thread.detach();
    }

    void Take(QByteArray* response, QString* error, int* httpCode, int* internalCode) {
        std::lock_guard g(m_state->fieldsMutex);
        *response = m_state->Response;
        *error = m_state->ExceptMessage;
        *httpCode = m_state->httpResultCode;
        *internalCode = m_state->internalErrorCode;
    }

private:
    static void Run(std::shared_ptr<State> s) {
        try {
            // Held for the whole send. It is the same mutex TDFeSSL::Enviar takes, so a direct
            // send and a threaded one from the same facade do not overlap.
            std::lock_guard sendLock(*s->lock);
            // Given up while waiting for the lock: the request is not sent at all.
            if (!s->abandoned) {
                QByteArray answer;
                // Caught inside, so that the result codes are still copied after a failed send.
                try {
                    answer =
                        s->http->Enviar(s->xml, s->url, s->soapAction, s->mimeType, s->authorization, true);
                } catch (const ERUVeException& e) {
                    std::lock_guard g(s->fieldsMutex);
                    s->ExceptMessage = e.Message();
                } catch (const std::exception& e) {
                    std::lock_guard g(s->fieldsMutex);
                    s->ExceptMessage = QString::fromUtf8(e.what());
                }
                std::lock_guard g(s->fieldsMutex);
                s->Response = answer;
                s->httpResultCode = s->http->HTTPResultCode;
                s->internalErrorCode = s->http->InternalErrorCode;
            }
        } catch (...) {
        }
        // Set on each way out, after the send lock was released, so Done becomes true even when
        // nothing was stored.
        s->terminated = true;
    }

    std::shared_ptr<State> m_state;
    std::thread m_thread;
};

} // namespace

// ---------------------------------------------------------------------------------------------------------
// TDFeSSL

TDFeSSL::TDFeSSL() : FHttpSendCriticalSection(std::make_shared<std::mutex>()) {
    // Also creates the three engine objects. The setters and getters use them without a null
    // check, so they must exist from here on.
    Clear();
}

TDFeSSL::~TDFeSSL() {
    // Unloaded while the facade's members still exist, since the engine refers back to them.
    if (FSSLCryptClass)
        FSSLCryptClass->DescarregarCertificado();
}

void TDFeSSL::RegistrarXmlSignLibXml2(XmlSignFactory factory) {
    // Replaces the factory for later choices of xsLibXml2; a facade that already has its signer
    // keeps it.
    std::lock_guard g(g_xmlSignMutex);
    g_xmlSignLibXml2 = std::move(factory);
}

void TDFeSSL::Clear() {
    // The library values go back to none together with the base objects created below. If they
    // differed, a setter called with the old value would return early and leave the base object in
    // place.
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
    // Password and key are cleared as a pair, as one is meaningless without the other. An empty
    // key also makes SetSenha store the next password without comparing.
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
    if (FSSLCryptClass)
        FSSLCryptClass->DescarregarCertificado();
    FSSLCryptClass = std::make_unique<TDFeSSLCryptClass>(this);
    FSSLHttpClass = std::make_unique<TDFeSSLHttpClass>(this);
    FSSLXmlSignClass = std::make_unique<TDFeSSLXmlSignClass>(this);
}

void TDFeSSL::SetSSLCryptLib(TSSLCryptLib value) {
    if (value == FSSLCryptLib)
        return;
    // Built before the old engine is touched, so a choice that throws leaves the current engine
    // and its certificate in use. The certificate's source and password live in the facade, and
    // the new engine loads from them when first needed.
    std::unique_ptr<TDFeSSLCryptClass> novo;
    switch (value) {
    case TSSLCryptLib::cryOpenSSL:
        novo = std::make_unique<TDFeOpenSSL>(this);
        break;
    case TSSLCryptLib::cryWinCrypt:
        novo = std::make_unique<TDFeWinCrypt>(this);
        break;
    case TSSLCryptLib::cryNone:
        novo = std::make_unique<TDFeSSLCryptClass>(this);
        break;
    case TSSLCryptLib::cryCapicom:
        throw ERUVeDFeException(
            QStringLiteral("Suporte a libCapicom foi desativado por compilação DFE_SEM_CAPICOM"));
    }
    if (FSSLCryptClass)
        FSSLCryptClass->DescarregarCertificado();
    FSSLCryptClass = std::move(novo);
    FSSLCryptLib = value;
}

void TDFeSSL::SetSSLHttpLib(TSSLHttpLib value) {
    if (value == FSSLHttpLib)
        return;
    FSSLHttpLib = value;
    // Every HTTP library setting is served by the one libcurl engine.
    if (value == TSSLHttpLib::httpNone)
        FSSLHttpClass = std::make_unique<TDFeSSLHttpClass>(this);
    else
        FSSLHttpClass = std::make_unique<TDFeHttpCurl>(this);
}

void TDFeSSL::SetSSLXmlSignLib(TSSLXmlSignLib value) {
    if (value == FSSLXmlSignLib)
        return;
    std::unique_ptr<TDFeSSLXmlSignClass> novo;
    switch (value) {
    case TSSLXmlSignLib::xsXmlSec:
        throw ERUVeDFeException(QStringLiteral(
            "Suporte a \"xsXmlSec\" foi desativado por compilação DFE_SEM_OPENSSL ou DFE_SEM_XMLSEC"));
    case TSSLXmlSignLib::xsMsXml:
        throw ERUVeDFeException(
            QStringLiteral("Suporte a \"xsMsXml\" foi desativado por compilação DFE_SEM_MSXML"));
    case TSSLXmlSignLib::xsMsXmlCapicom:
        throw ERUVeDFeException(
            QStringLiteral("Suporte a \"xsMsXmlCapicom\" disponível apenas em MSWINDOWS, e sem "
                           "a diretiva de compilação DFE_SEM_MSXML"));
    case TSSLXmlSignLib::xsLibXml2: {
        // Copied under the lock and called outside it, so a factory may take its time, or register
        // another one, without blocking on the mutex.
        XmlSignFactory factory;
        {
            std::lock_guard g(g_xmlSignMutex);
            factory = g_xmlSignLibXml2;
        }
        novo = factory ? factory(this) : std::make_unique<TDFeSSLXmlSignClass>(this);
        break;
    }
    case TSSLXmlSignLib::xsNone:
        novo = std::make_unique<TDFeSSLXmlSignClass>(this);
        break;
    }
    FSSLXmlSignClass = std::move(novo);
    FSSLXmlSignLib = value;
}

// The URL is kept, because file and URL work together: the file is then the local copy of what the
// URL gives. The other sources are cleared, so only one is in force. An empty value just empties
// this field and unloads nothing.
void TDFeSSL::SetArquivoPFX(const QString& value) {
    if (value == FArquivoPFX)
        return;
    FArquivoPFX = value;
    if (value.isEmpty())
        return;
    FNumeroSerie.clear();
    FDadosPFX.clear();
    if (FSSLCryptClass->CertificadoLido())
        DescarregarCertificado();
}

// The bytes replace each other source, the URL and its file included. The load methods rely on
// this too: they store here what they read from a file or a download.
void TDFeSSL::SetDadosPFX(const QByteArray& value) {
    if (value == FDadosPFX)
        return;
    FDadosPFX = value;
    if (value.isEmpty())
        return;
    FArquivoPFX.clear();
    FURLPFX.clear();
    FNumeroSerie.clear();
    if (FSSLCryptClass->CertificadoLido())
        DescarregarCertificado();
}

// ArquivoPFX is left as it is, since CarregarCertificadoDeURLPFX uses it as the place of the local
// copy.
void TDFeSSL::SetURLPFX(const QString& value) {
    if (value == FURLPFX)
        return;
    FURLPFX = value;
    if (value.isEmpty())
        return;
    FNumeroSerie.clear();
    FDadosPFX.clear();
    if (FSSLCryptClass->CertificadoLido())
        DescarregarCertificado();
}

void TDFeSSL::SetNumeroSerie(const QString& value) {
    QString v = value;
    // Stored without spaces and in capitals: "1a 2b 3c" becomes "1A2B3C". The comparison uses this
    // form, so the same number written in another way does not unload the certificate.
    v.remove(QLatin1Char(' '));
    v = v.toUpper().trimmed();
    if (v == FNumeroSerie)
        return;
    FNumeroSerie = v;
    if (v.isEmpty())
        return;
    FArquivoPFX.clear();
    FDadosPFX.clear();
    FURLPFX.clear();
    if (FSSLCryptClass->CertificadoLido())
        DescarregarCertificado();
}

namespace {
// Byte-wise exclusive-or with the key repeated; a byte equal to its key byte stays as it is, so no zero byte
// appears.
QByteArray scramble(const QByteArray& text, const QByteArray& key) {
    // An empty key leaves the text as it is. Otherwise a second pass with the same key restores a
    // text without zero bytes: with key byte 0x31, 0x41 becomes 0x70 and then 0x41 again, while
    // 0x31 stays 0x31 both times.
    if (key.isEmpty())
        return text;
    QByteArray out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const char k = key.at(i % key.size());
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
    // Compares in scrambled form with the current key. The same password again changes nothing
    // and, above all, keeps the loaded certificate.
    if (!FK.isEmpty() && scramble(value, FK) == FSenha)
        return;
    // The key is nine digits from the time of day: 14:05:09.123 gives "140509123". FSenha must be
    // written with this same key right after, or Senha could not restore it.
    FK = QTime::currentTime().toString(QStringLiteral("hhmmsszzz")).toLatin1();
    FSenha = scramble(value, FK);
    if (FSSLCryptClass->CertificadoLido())
        DescarregarCertificado();
}

void TDFeSSL::CarregarCertificado() {
    FSSLCryptClass->CarregarCertificado();
}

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
    // An empty serial number means that nothing was chosen, so the current state is left alone.
    if (!serie.isEmpty())
        CarregarCertificado();
    return serie;
}

bool TDFeSSL::CarregarCertificadoPublico(const QByteArray& DadosX509Base64) {
    // The current certificate is dropped even when the given data are empty and the result is
    // false.
    DescarregarCertificado();
    if (DadosX509Base64.isEmpty())
        return false;
    return FSSLCryptClass->CarregarCertificadoPublico(DadosX509Base64);
}

void TDFeSSL::ValidarCNPJCertificado(const QString& CNPJDocumento) {
    const QString doc = certDigits(CNPJDocumento);
    // Only a document number of 14 digits is compared. A CPF, with 11, passes without a check and
    // without loading the certificate; the same goes below for a certificate that carries no CNPJ.
    if (doc.size() != 14)
        return;
    const QString cert = certDigits(CertCNPJ());
    if (cert.size() != 14)
        return;
    const QString erro = TRUVeValidador::ValidarCNPJ(doc);
    if (!erro.isEmpty())
        throw ERUVeDFeException(QStringLiteral("Erro CNPJ Documento: ") + erro);
    // The first 8 digits identify the company and the next 4 the branch. A certificate issued to
    // 12345678/0001 is accepted for a document of 12345678/0002.
    if (doc.left(8) != cert.left(8))
        throw ERUVeDFeException(
            QStringLiteral("O CNPJ do Documento é diferente do CNPJ do Certificado Digital"));
}

bool TDFeSSL::CertificadoLido() const {
    return FSSLCryptClass->CertificadoLido();
}

TCertContext TDFeSSL::CertContextWinApi() {
    // Loading first makes the handle belong to the configured certificate. The base engine still
    // returns null after it.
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
    // The declaration is kept aside so that it can be restored after signing, but only when it
    // names UTF-8 within the first 50 characters. The usual one, with version 1.0 and UTF-8, takes
    // 38.
    QString declaracao;
    const QString inicio = ConteudoXML.left(50).toLower();
    const int enc = inicio.indexOf(QLatin1String("encoding"));
    if (enc >= 0 && inicio.indexOf(QLatin1String("utf-8"), enc) > enc) {
        const int a = ConteudoXML.indexOf(QLatin1String("<?"));
        const int b = ConteudoXML.indexOf(QLatin1String("?>"), a);
        if (a >= 0 && b > a)
            declaracao = ConteudoXML.mid(a, b + 2 - a);
    }
    // The hook works on a copy. If it changes the text, that text is returned as the signed
    // document: neither the signer below nor the restoring of the declaration runs. An unchanged
    // copy means the hook declined.
    if (AntesDeAssinar) {
        QString copia = ConteudoXML;
        AntesDeAssinar(copia, docElement, infElement, SignatureNode, SelectionNamespaces, IdSignature);
        if (copia != ConteudoXML)
            return copia;
    }
    QString result = FSSLXmlSignClass->Assinar(ConteudoXML, docElement, infElement, SignatureNode,
                                               SelectionNamespaces, IdSignature, IdAttr, IdSignatureValue);
    // The signer may return the text with a declaration of its own or with none: the first is
    // replaced, the second gets the original put in front.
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
    // A missing schema is a setup error and throws; false is left for the validation's own result,
    // explained in MsgErro.
    if (ArqSchema.isEmpty())
        throw ERUVeDFeException(QStringLiteral("Arquivo de Schema não especificado"));
    if (!QFileInfo::exists(ArqSchema))
        throw ERUVeDFeException(QStringLiteral("Arquivo ") + kCRLF + ArqSchema + kCRLF +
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
    // Loaded before the lock is taken, so other sends do not wait for it, and a load error reaches
    // the caller as it is and not as a send error.
    if (UseCertificateHTTP)
        CarregarCertificadoSeNecessario();
    const QString mime =
        AMimeType.isEmpty() ? QStringLiteral("application/soap+xml; charset=utf-8") : AMimeType;
    if (TimeOutPorThread)
        return EnviarPorThread(ConteudoXML, AURL, ASoapAction, mime, AAuthorizationHeader,
                               AValidateReturnCode);
    // One request at a time goes through the facade's HTTP object, whose fields hold the request
    // and the answer. Worker threads still waiting or sending hold the same mutex.
    std::lock_guard g(*FHttpSendCriticalSection);
    return FSSLHttpClass->Enviar(ConteudoXML, AURL, ASoapAction, mime, AAuthorizationHeader,
                                 AValidateReturnCode);
}

QByteArray TDFeSSL::EnviarPorThread(const QByteArray& ConteudoXML, const QString& AURL,
                                    const QString& ASoapAction, const QString& AMimeType,
                                    const QString& AAuthorizationHeader, bool) {
    using clock = std::chrono::steady_clock;
    // A negative TimeOut counts as 0. The time includes preparing the thread and waiting for the
    // send lock, not just the request.
    const auto deadline = clock::now() + std::chrono::milliseconds(std::max(TimeOut, 0));
    TDFeSendThread thread(this, ConteudoXML, AURL, ASoapAction, AMimeType, AAuthorizationHeader);
    // Polls every 50 ms, so an answer may be noticed that much after it came, and the limit may be
    // passed by about as much.
    while (!thread.Done() && clock::now() <= deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));

    QByteArray resposta;
    QString erro;
    int httpCode = 0;
    int internalCode = 0;
    // Asked once more, so an answer that came during the last pause is still taken and not thrown
    // away as a timeout.
    if (thread.Done()) {
        thread.Take(&resposta, &erro, &httpCode, &internalCode);
    } else {
        thread.Abort();
        internalCode = TDFeHttpCurl::CodigoTimeOut;
    }
    // The worker used an HTTP object of its own. HTTPResultCode and InternalErrorCode read the
    // facade's, so the codes are copied there before anything is thrown.
    FSSLHttpClass->HTTPResultCode = httpCode;
    FSSLHttpClass->InternalErrorCode = internalCode;
    if (!erro.isEmpty())
        throw ERUVeDFeException(QStringLiteral("Erro na thread de envio: ") + erro);
    if (resposta.isEmpty())
        throw ERUVeDFeException(QStringLiteral("Timeout - Não foi possível obter a resposta do servidor"));
    return resposta;
}

void TDFeSSL::HTTPMethod(const QString& AMethod, const QString& AURL) {
    FSSLHttpClass->HTTPMethod(AMethod, AURL);
}

QByteArray TDFeSSL::HTTPGet(const QString& AURL) {
    // Clears the body, headers and action left by an earlier request, which would otherwise go
    // along with this one. The result code is not judged here: the caller reads HTTPResultCode.
    FSSLHttpClass->Clear();
    FSSLHttpClass->HTTPMethod(QStringLiteral("GET"), AURL);
    return FSSLHttpClass->DataResp;
}

QByteArray TDFeSSL::HTTPPost(const QByteArray& ADataToSend, const QString& AURL) {
    FSSLHttpClass->Clear();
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
    if (AStream->size() == 0)
        throw ERUVeDFeException(QStringLiteral("Stream vazio"));
    const QByteArray bin = FSSLCryptClass->CalcHash(AStream, Digest, Assina);
    // For the bytes 0F A0, outHexa gives "0FA0", outBase64 gives "D6A=" and outBinary the two
    // bytes themselves.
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
    // QBuffer needs an array it may write to, so it works on a local copy that lives as long as
    // the buffer.
    QByteArray data = BinaryString;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    return CalcHash(&buffer, Digest, ModoSaida, Assina);
}

namespace {
// The hashed form of a list: Windows-1252 with CR LF after every line, the last included, so "A"
// and "B" give 6 bytes. Changing the encoding or the line ends changes each hash. An empty list
// gives no bytes and is refused as an empty stream.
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
    // The hash is passed on as given: hexadecimal or base64 is not decoded at this level.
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

QByteArray TDFeSSL::CalcHMAC(const QByteArray& BinaryString, const QByteArray& AKey, TSSLDgst Digest) {
    // RFC 2104 pads the key to the digest's own block: 128 bytes for SHA-512, 64 for the others.
    const int block = Digest == TSSLDgst::dgstSHA512 ? 128 : 64;
    auto digest = [&](const QByteArray& data) {
        return CalcHash(data, Digest, TSSLHashOutput::outBinary, false);
    };
    QByteArray key = AKey;
    // A key longer than the block is replaced by its digest: 65 bytes with SHA-256 become 32, then
    // padded with 32 zeros. A key of 20 bytes just gets 44 zeros. The loop below relies on exactly
    // one block.
    if (key.size() > block)
        key = digest(key);
    key = key.leftJustified(block, '\0');
    QByteArray ipad(block, '\x36'), opad(block, '\x5c');
    for (int i = 0; i < block; ++i) {
        ipad[i] = char(ipad[i] ^ key[i]);
        opad[i] = char(opad[i] ^ key[i]);
    }
    // Both digested texts start with a full block, so the refusal of empty streams in CalcHash is
    // not met even when BinaryString is empty. The inner digest must be binary, not hexadecimal,
    // or the result would not be an HMAC.
    return digest(opad + digest(ipad + BinaryString));
}
