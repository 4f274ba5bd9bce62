/*
 * Holds the certificate record and its list, and the default behaviour of the crypt, HTTP and XML
 * signing back ends. CarregarCertificado picks a source, lets a virtual loader read it and marks
 * it as read at the end; the Cert getters trigger that load on first use. An HTTP exchange goes
 * from Enviar through HTTPMethod to the virtual Execute, which leaves its outcome in the response
 * fields. The back ends take their settings from the owning TDFeSSL, and the loaders pass the PFX
 * bytes through it. Crypt and signing operations without a default raise ERUVeDFeException until a
 * back end overrides them.
 */
#include "platform/base/xml_namespaces.h"
#include "platform/net/ssl.h"

#include "platform/base/text_utils.h"
#include "platform/net/ssl_internal.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace sslutil = talvex::net::sslutil;

// The table is indexed by the enum's numeric value with no range test, so its entries must keep
// the order of TSSLDgst and grow with it.
QString DgstToStr(TSSLDgst value) {
    static const char* const names[] = {"dgstMD2", "dgstMD4",  "dgstMD5",    "dgstRMD160",
                                        "dgstSHA", "dgstSHA1", "dgstSHA256", "dgstSHA512"};
    return QString::fromLatin1(names[int(value)]);
}

// ---------------------------------------------------------------------------------------------------------
// TDadosCertificado

void TDadosCertificado::SetSubjectName(const QString& value) {
    // An equal name returns before anything is touched, so a CNPJ taken from elsewhere, such as
    // the certificate's extensions, survives a repeated call.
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
    // With CN=LOJA LTDA:11222333000181,O=X the text before the colon becomes RazaoSocial, and the
    // digits among the 14 characters after it are the CNPJ candidate. A shorter CPF fits the same
    // window. Digits that fail both check tests leave CNPJ empty, which TDFeOpenSSL takes as the
    // sign to search the extensions.
    if (colon >= 0) {
        RazaoSocial = rest.left(colon);
        const QString digits = talvex::text::onlyDigits(rest.mid(colon + 1, 14));
        if (talvex::text::cnpjDigitsOk(digits) || talvex::text::cpfDigitsOk(digits))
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
    // CN=AC LOJA RFB G1,O=X gives AC LOJA: the cut falls before RFB and trimmed() drops the space
    // left over. Without RFB the name ends at the first comma, or at the end of the text.
    int end = rest.indexOf(QLatin1String("RFB"));
    if (end < 0)
        end = rest.indexOf(QLatin1Char(','));
    Certificadora = (end >= 0 ? rest.left(end) : rest).trimmed();
}

void TDadosCertificado::Clear() {
    NumeroSerie.clear();
    // The stored names must be emptied too: the setters skip an equal value, so a reload of the
    // same certificate would otherwise leave RazaoSocial, CNPJ and Certificadora blank.
    m_issuerName.clear();
    Certificadora.clear();
    DataVenc = QDateTime();
    DataInicioValidade = QDateTime();
    m_subjectName.clear();
    RazaoSocial.clear();
    CNPJ.clear();
    Tipo = TSSLTipoCertificado::tpcDesconhecido;
    DERBase64.clear();
    ThumbPrint.clear();
}

TDadosCertificado* TListaCertificados::New() {
    m_items.push_back(std::make_unique<TDadosCertificado>());
    // The list keeps ownership. The pointer stays good while the list grows, since growth moves
    // the owning pointers and not the records, but it dies with its entry.
    return m_items.back().get();
}

void TListaCertificados::Add(std::unique_ptr<TDadosCertificado> item) {
    m_items.push_back(std::move(item));
}

// ---------------------------------------------------------------------------------------------------------
// TDFeSSLCryptClass

TDFeSSLCryptClass::TDFeSSLCryptClass(TDFeSSL* ADFeSSL) : FpDFeSSL(ADFeSSL) {}

TDFeSSLCryptClass::~TDFeSSLCryptClass() = default;

void TDFeSSLCryptClass::RaiseNaoSuportado(const QString& operation) const {
    throw ERUVeDFeException(QStringLiteral("\"%1\" não suportado em: %2").arg(operation, ClassName()));
}

void TDFeSSLCryptClass::RaiseNaoImplementado(const QString& operation) const {
    throw ERUVeDFeException(QStringLiteral("\"%1\" não implementado em: %2").arg(operation, ClassName()));
}

TCertContext TDFeSSLCryptClass::GetCertContextWinApi() {
    return nullptr;
}

QByteArray TDFeSSLCryptClass::GetCertPFXData() {
    return FpDFeSSL->DadosPFX();
}

void TDFeSSLCryptClass::CarregarCertificadoDeArquivoPFX() {
    const QString name = FpDFeSSL->ArquivoPFX();
    QFile f(name);
    if (!QFileInfo(name).isFile() || !f.open(QIODevice::ReadOnly))
        throw ERUVeDFeException(QStringLiteral("Arquivo: %1 não encontrado").arg(name));
    // The bytes go to the owner first, as the data loader takes no argument and TDFeOpenSSL's
    // version reads them back from DadosPFX().
    FpDFeSSL->SetDadosPFX(f.readAll());
    CarregarCertificadoDeDadosPFX();
}

// Uses the cached file while it is good enough, otherwise downloads, loads and checks a new
// certificate before writing it to the cache. ArquivoPFX may be empty: then there is no cache, and
// neither the CNPJ comparison nor the file write takes place.
void TDFeSSLCryptClass::CarregarCertificadoDeURLPFX() {
    const QString arquivo = FpDFeSSL->ArquivoPFX();
    const QString url = FpDFeSSL->URLPFX();
    // The company's key comes over this channel: nothing but verified HTTPS is accepted.
    if (!url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        throw ERUVeDFeException(QStringLiteral("Endereço do Certificado deve usar https: %1").arg(url));

    QString cnpjAtual;
    if (!arquivo.isEmpty() && QFileInfo(arquivo).isFile()) {
        CarregarCertificadoDeArquivoPFX();
        CarregarInfoCertificado();
        cnpjAtual = FpDadosCertificado.CNPJ;
        const QDate hoje = QDate::currentDate();
        // An invalid expiry date counts as 0 days, so it leads towards a download. With 16 days
        // left the cached certificate is kept, while at 15 a new one is sought.
        const qint64 dias =
            FpDadosCertificado.DataVenc.isValid() ? hoje.daysTo(FpDadosCertificado.DataVenc.date()) : 0;
        if (dias > 15)
            return;
        // A file written today is kept whatever its expiry, so once a download has been saved the
        // server is not asked again the same day, even if it still hands out the old certificate.
        if (QFileInfo(arquivo).lastModified().date() >= hoje)
            return;
    }

    QByteArray body;
    {
        const bool usar = FpDFeSSL->UseCertificateHTTP;
        // Settings() asks the owner for the client certificate while this flag is on, and that
        // certificate is the one still being fetched. So the download runs with it off, and
        // Restore puts the old value back even when HTTPGet throws.
        FpDFeSSL->UseCertificateHTTP = false;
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
    DescarregarCertificado();
    try {
        CarregarCertificadoDeDadosPFX();
        CarregarInfoCertificado();
    } catch (const std::exception&) {
        throw ERUVeDFeException(QStringLiteral("Certificado obtido de %1 é inválido").arg(url));
    }
    // The renewed certificate must belong to the same holder. The test precedes the write, so a
    // certificate of another CNPJ does not reach the cache file.
    if (!cnpjAtual.isEmpty() && FpDadosCertificado.CNPJ != cnpjAtual)
        throw ERUVeDFeException(
            QStringLiteral("CNPJ do Certificado obtido de %1 é diferente do CNPJ atual").arg(url));

    if (!arquivo.isEmpty()) {
        QFile::remove(arquivo);
        QDir().mkpath(QFileInfo(arquivo).absolutePath());
        // The cached file holds the company's key: readable by its owner only.
        QSaveFile out(arquivo);
        if (out.open(QIODevice::WriteOnly)) {
            // Permissions are narrowed before the first byte is written, and set again on the
            // final path after commit() has put the file in place.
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

// Clear() is virtual, so a back end's own fields are emptied too. Dropping the flag lets the next
// getter load again.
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

void TDFeSSLCryptClass::CarregarCertificado() {
    DescarregarCertificado();
    Clear();
    try {
        // The first source that is set wins, in this order: URL, data in memory, file, serial
        // number. With both URLPFX and ArquivoPFX set, the file serves as the cache of the URL.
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
        // A load that fails halfway leaves nothing behind: record, list and flag are reset, then
        // the same exception goes on to the caller.
        DescarregarCertificado();
        throw;
    }
    FpCertificadoLido = true;
}

void TDFeSSLCryptClass::CarregarSeNecessarioParaDados() {
    // Either of two signs makes a load needless: a serial number in the record, as after
    // CarregarCertificadoPublico, which does not set the flag, or the flag itself, which stops a
    // certificate with an empty serial number from being loaded at each call.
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

void TDFeSSLHttpClass::ConfigurarConexao() {
    DataResp.clear();
    HeaderResp.clear();
    HTTPResultCode = 0;
    InternalErrorCode = 0;
}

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
    LimiteResposta = 0;
}

void TDFeSSLHttpClass::HTTPMethod(const QString& AMethod, const QString& AURL) {
    Method = AMethod;
    URL = AURL;
    Execute();
}

const TDFeSSLHttpSettings& TDFeSSLHttpClass::Settings() {
    // While attached, each call copies the owner's current values, so a changed setting reaches
    // the next request. Once detached, the last copy stands.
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
    // The copy must be taken before m_detached is set; afterwards Settings() no longer reads the
    // owner, whose pointer is dropped here.
    Settings();
    m_detached = true;
    FpDFeSSL = nullptr;
}

QByteArray TDFeSSLHttpClass::Enviar(const QByteArray& ConteudoXML, const QString& AURL,
                                    const QString& ASoapAction, const QString& AMimeType,
                                    const QString& AAuthorizationHeader, bool AValidateReturnCode) {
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
    try {
        HTTPMethod(method, AURL);
        resposta = DataResp;
    } catch (const std::exception&) {
        falhou = true;
        resposta = DataResp;
    }
    const bool codigoRuim = HTTPResultCode < 200 || HTTPResultCode > 202;
    // A failed exchange throws whatever AValidateReturnCode says, while a bad code alone throws
    // only when it is true: a 500 with false returns its body. The URL is inserted last, so
    // percent sequences in it are not taken for placeholders.
    if (falhou || (AValidateReturnCode && codigoRuim))
        throw ERUVeDFeException(QStringLiteral("Erro Interno: %1\r\nErro HTTP: %2\r\nURL: %3")
                                    .arg(InternalErrorCode)
                                    .arg(HTTPResultCode)
                                    .arg(AURL) +
                                sslutil::crlf() + LastErrorDesc() + sslutil::crlf() +
                                QString::fromLatin1(resposta));
    return resposta;
}

// ---------------------------------------------------------------------------------------------------------
// TDFeSSLXmlSignClass

QString TDFeSSLXmlSignClass::Assinar(const QString&, const QString&, const QString&, const QString&,
                                     const QString&, const QString&, const QString&, const QString&) {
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
    static const QString prefixes[] = {QStringLiteral(TALVEX_XMLNS_DSIG),
                                       QStringLiteral(TALVEX_XMLNS_DSIG_MORE)};
    const int sm = ConteudoXML.indexOf(QLatin1String("SignatureMethod"));
    QString alg;
    if (sm >= 0) {
        for (const QString& prefix : prefixes) {
            const int p = ConteudoXML.indexOf(prefix, sm);
            if (p < 0)
                continue;
            const int start = p + prefix.size();
            const int end = ConteudoXML.indexOf(QLatin1Char('"'), start);
            // A missing quote gives -1 and an empty name gives end equal to start; neither is
            // accepted as an algorithm.
            if (end > start) {
                alg = ConteudoXML.mid(start, end - start).toLower();
                break;
            }
        }
    }
    if (alg.isEmpty())
        throw ERUVeDFeException(QStringLiteral("Não foi possivel recuperar o \"Digest Algorithm\" do XML"));
    if (alg == QLatin1String("rsa-sha1"))
        return TSSLDgst::dgstSHA1;
    if (alg == QLatin1String("rsa-sha256"))
        return TSSLDgst::dgstSHA256;
    if (alg == QLatin1String("rsa-sha512"))
        return TSSLDgst::dgstSHA512;
    throw ERUVeDFeException(QStringLiteral("Digest Algorithm, \"%1\" não suportado").arg(alg));
}
