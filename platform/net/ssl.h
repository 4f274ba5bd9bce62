#pragma once

#include "platform/net/ssl_types.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QIODevice;
class TDFeSSL;

namespace talvex::crypto {
class Certificate;
}

// The platform handle of a loaded certificate: the certificate with its key (software or token).
using TCertContext = std::shared_ptr<talvex::crypto::Certificate>;

// Data of one certificate. Writing SubjectName also sets RazaoSocial and CNPJ; writing IssuerName sets
// Certificadora.
class TDadosCertificado {
public:
    QString NumeroSerie;
    QDateTime DataVenc; // local time; null when unknown
    QDateTime DataInicioValidade;
    QString RazaoSocial;
    QString CNPJ;
    QString Certificadora;
    TSSLTipoCertificado Tipo = TSSLTipoCertificado::tpcDesconhecido;
    QString DERBase64;
    QString ThumbPrint;

    const QString& SubjectName() const { return m_subjectName; }
    void SetSubjectName(const QString& value);
    const QString& IssuerName() const { return m_issuerName; }
    void SetIssuerName(const QString& value);
    void Clear();

private:
    QString m_subjectName;
    QString m_issuerName;
};

class TListaCertificados {
public:
    TDadosCertificado* New();
    void Add(std::unique_ptr<TDadosCertificado> item);
    int Count() const { return int(m_items.size()); }
    TDadosCertificado* operator[](int index) const { return m_items.at(size_t(index)).get(); }
    void Set(int index, std::unique_ptr<TDadosCertificado> item) {
        m_items.at(size_t(index)) = std::move(item);
    }
    void Clear() { m_items.clear(); }

private:
    std::vector<std::unique_ptr<TDadosCertificado>> m_items;
};

// Certificate back-end. The base loads from a file or an address through the facade and refuses the rest.
class TDFeSSLCryptClass {
public:
    explicit TDFeSSLCryptClass(TDFeSSL* ADFeSSL);
    virtual ~TDFeSSLCryptClass();
    TDFeSSLCryptClass(const TDFeSSLCryptClass&) = delete;
    TDFeSSLCryptClass& operator=(const TDFeSSLCryptClass&) = delete;

    virtual QString ClassName() const { return QStringLiteral("TDFeSSLCryptClass"); }

    virtual TCertContext GetCertContextWinApi();
    virtual QByteArray GetCertPFXData();
    virtual void CarregarCertificadoDeArquivoPFX();
    virtual void CarregarCertificadoDeURLPFX();
    virtual void CarregarCertificadoDeDadosPFX();
    virtual void CarregarCertificadoDeNumeroSerie();
    virtual void CarregarInfoCertificado();
    virtual void Clear();
    virtual QString Versao();
    virtual QByteArray CalcHash(QIODevice* AStream, TSSLDgst Digest, bool Assina = false);
    virtual bool ValidarHash(QIODevice* AStream, TSSLDgst Digest, const QByteArray& Hash,
                             bool Assinado = false);
    virtual void DescarregarCertificado();
    virtual QString SelecionarCertificado();
    virtual void LerCertificadosStore();
    virtual bool CarregarCertificadoPublico(const QByteArray& DadosX509Base64);

    // Unloads, reads the certificate from its source (address, bytes, file, serial number) and fills the
    // record. A failure leaves nothing loaded.
    void CarregarCertificado();

    bool CertificadoLido() const { return FpCertificadoLido; }
    TDadosCertificado& DadosCertificado() { return FpDadosCertificado; }
    TListaCertificados& ListaCertificados() { return FpListaCertificados; }

    QString CertNumeroSerie();
    QDateTime CertDataVenc();
    QString CertSubjectName();
    QString CertRazaoSocial();
    QString CertCNPJ();
    TSSLTipoCertificado CertTipo();
    QString CertIssuerName();
    QString CertCertificadora();

protected:
    [[noreturn]] void RaiseNaoSuportado(const QString& operation) const;
    [[noreturn]] void RaiseNaoImplementado(const QString& operation) const;
    void CarregarSeNecessarioParaDados();

    TDFeSSL* FpDFeSSL;
    TDadosCertificado FpDadosCertificado;
    TListaCertificados FpListaCertificados;
    bool FpCertificadoLido = false;
};

// What one HTTP request of the facade reads of its settings, taken when the request is configured (a worker
// thread gets its own copy, so it never reads the facade).
struct TDFeSSLHttpSettings {
    QString ProxyHost, ProxyPort, ProxyUser, ProxyPass;
    TSSLType SSLType = TSSLType::LT_TLSv1_2;
    int TimeOut = 5000;
    bool UseCertificateHTTP = true;
    TCertContext Certificado;
    QString ArquivoCA;
};

// HTTP back-end. The base sends nothing and answers empty with code 0.
class TDFeSSLHttpClass {
public:
    // The internal code of a request that timed out (also of a send thread given up on), the one the
    // web-service calls test for.
    static constexpr int CodigoTimeOut = 10060;

    explicit TDFeSSLHttpClass(TDFeSSL* ADFeSSL);
    virtual ~TDFeSSLHttpClass();
    TDFeSSLHttpClass(const TDFeSSLHttpClass&) = delete;
    TDFeSSLHttpClass& operator=(const TDFeSSLHttpClass&) = delete;

    virtual QString ClassName() const { return QStringLiteral("TDFeSSLHttpClass"); }
    // A new object of the same class (for the send thread).
    virtual std::unique_ptr<TDFeSSLHttpClass> NovaInstancia(TDFeSSL* ADFeSSL) const;

    virtual void ConfigurarConexao();
    virtual QString GetLastErrorDesc() const { return QString(); }
    virtual void Execute();
    virtual void Abortar() {}

    void Clear();
    void HTTPMethod(const QString& AMethod, const QString& AURL);
    QByteArray Enviar(const QByteArray& ConteudoXML, const QString& AURL, const QString& ASoapAction,
                      const QString& AMimeType, const QString& AAuthorizationHeader = QString(),
                      bool AValidateReturnCode = true);

    // Copies the facade's settings now and stops reading the facade afterwards.
    void Desvincular();
    QString LastErrorDesc() const { return GetLastErrorDesc(); }

    QByteArray DataReq;
    QByteArray DataResp;
    QList<QPair<QByteArray, QByteArray>> HeaderReq;
    QList<QPair<QByteArray, QByteArray>> HeaderResp;
    QString URL;
    QString Method;
    QString MimeType;
    QString SoapAction;
    int HTTPResultCode = 0;
    int InternalErrorCode = 0;
    // The largest answer body this request takes, in bytes (0: the transport's own bound): a longer one is
    // refused while it arrives, with nothing of it kept.
    qint64 LimiteResposta = 0;

protected:
    // The settings of the running request: the facade's at configuration time, or the detached copy.
    const TDFeSSLHttpSettings& Settings();

    TDFeSSL* FpDFeSSL;

private:
    TDFeSSLHttpSettings m_settings;
    bool m_detached = false;
};

// XML-signing back-end; the base refuses.
class TDFeSSLXmlSignClass {
public:
    explicit TDFeSSLXmlSignClass(TDFeSSL* ADFeSSL) : FpDFeSSL(ADFeSSL) {}
    virtual ~TDFeSSLXmlSignClass() = default;
    virtual QString ClassName() const { return QStringLiteral("TDFeSSLXmlSignClass"); }

    virtual QString Assinar(const QString& ConteudoXML, const QString& docElement, const QString& infElement,
                            const QString& SignatureNode, const QString& SelectionNamespaces,
                            const QString& IdSignature, const QString& IdAttr,
                            const QString& IdSignatureValue);
    virtual bool Validar(const QString& ConteudoXML, const QString& ArqSchema, QString& MsgErro);
    virtual bool VerificarAssinatura(const QString& ConteudoXML, QString& MsgErro, const QString& infElement,
                                     const QString& SignatureNode, const QString& SelectionNamespaces,
                                     const QString& IdSignature, const QString& IdAttr);

    // What the last VerificarAssinatura that returned true established: the signer's chain checked against
    // the trusted authorities, or (no CA file configured) the signature alone, leaving the signer to the
    // caller.
    bool AssinanteConfiavel() const { return FAssinanteConfiavel; }
    // Subject of the certificate in the last checked signature, in one line; empty when none was read.
    const QString& AssinanteSubject() const { return FAssinanteSubject; }

protected:
    TSSLDgst ObterDigestAssinatura(const QString& ConteudoXML) const;
    TDFeSSL* FpDFeSSL;
    bool FAssinanteConfiavel = false;
    QString FAssinanteSubject;
};

// Called before signing with a copy of the XML; a changed text is the result.
using TDFeSSLAntesDeAssinar = std::function<void(
    QString& ConteudoXML, const QString& docElement, const QString& infElement, const QString& SignatureNode,
    const QString& SelectionNamespaces, const QString& IdSignature)>;

// The one object through which the fiscal frame reaches the certificate, the XML signature and HTTPS.
class TDFeSSL {
public:
    TDFeSSL();
    virtual ~TDFeSSL();
    TDFeSSL(const TDFeSSL&) = delete;
    TDFeSSL& operator=(const TDFeSSL&) = delete;

    // The signing back-end of xsLibXml2 lives with the XML signing code; it registers its factory here.
    using XmlSignFactory = std::function<std::unique_ptr<TDFeSSLXmlSignClass>(TDFeSSL*)>;
    static void RegistrarXmlSignLibXml2(XmlSignFactory factory);

    void Clear();

    TSSLCryptLib SSLCryptLib() const { return FSSLCryptLib; }
    void SetSSLCryptLib(TSSLCryptLib value);
    TSSLHttpLib SSLHttpLib() const { return FSSLHttpLib; }
    void SetSSLHttpLib(TSSLHttpLib value);
    TSSLXmlSignLib SSLXmlSignLib() const { return FSSLXmlSignLib; }
    void SetSSLXmlSignLib(TSSLXmlSignLib value);

    TSSLType SSLType = TSSLType::LT_TLSv1_2;
    TSSLDgst SSLDgst = TSSLDgst::dgstSHA1;
    TSSLC14NMode SSLC14NMode = TSSLC14NMode::cmC14N_1_0;
    TSSLStoreLocation StoreLocation = TSSLStoreLocation::slCurrentUser;
    QString StoreName = QStringLiteral("My");
    QString ProxyHost, ProxyPort, ProxyUser, ProxyPass;
    int TimeOut = 5000;
    bool TimeOutPorThread = false;
    QString NameSpaceURI;
    bool UseCertificateHTTP = true;
    // Extra authorities (PEM file, or a folder of hashed PEM files for the signature check) trusted for the
    // servers, added to the system store; they are also the only authorities a checked signature's signer
    // may chain to.
    QString ArquivoCA;
    TDFeSSLAntesDeAssinar AntesDeAssinar;

    const QString& ArquivoPFX() const { return FArquivoPFX; }
    void SetArquivoPFX(const QString& value);
    const QByteArray& DadosPFX() const { return FDadosPFX; }
    void SetDadosPFX(const QByteArray& value);
    const QString& URLPFX() const { return FURLPFX; }
    void SetURLPFX(const QString& value);
    const QString& NumeroSerie() const { return FNumeroSerie; }
    void SetNumeroSerie(const QString& value);
    QByteArray Senha() const;
    void SetSenha(const QByteArray& value);

    // Certificate
    void CarregarCertificado();
    void CarregarCertificadoSeNecessario();
    void DescarregarCertificado();
    void LerCertificadosStore();
    QString SelecionarCertificado();
    virtual bool CarregarCertificadoPublico(const QByteArray& DadosX509Base64);
    void ValidarCNPJCertificado(const QString& CNPJDocumento);

    bool CertificadoLido() const;
    TCertContext CertContextWinApi();
    QString CertNumeroSerie();
    QDateTime CertDataVenc();
    QString CertCertificadora();
    QString CertIssuerName();
    QString CertSubjectName();
    QString CertRazaoSocial();
    QString CertCNPJ();
    TSSLTipoCertificado CertTipo();
    TDadosCertificado& DadosCertificado();
    TListaCertificados& ListaCertificados();

    // Signing
    QString Assinar(const QString& ConteudoXML, const QString& docElement, const QString& infElement,
                    const QString& SignatureNode = QString(), const QString& SelectionNamespaces = QString(),
                    const QString& IdSignature = QString(), const QString& IdAttr = QString(),
                    const QString& IdSignatureValue = QString());
    bool Validar(const QString& ConteudoXML, const QString& ArqSchema, QString& MsgErro);
    bool VerificarAssinatura(const QString& ConteudoXML, QString& MsgErro,
                             const QString& infElement = QString(), const QString& SignatureNode = QString(),
                             const QString& SelectionNamespaces = QString(),
                             const QString& IdSignature = QString(), const QString& IdAttr = QString());
    // After a VerificarAssinatura that returned true: false when no CA file is configured, so only the
    // signature was verified and not who signed (see AssinanteSubject).
    bool AssinanteConfiavel() const { return FSSLXmlSignClass->AssinanteConfiavel(); }
    QString AssinanteSubject() const { return FSSLXmlSignClass->AssinanteSubject(); }

    // Transport
    QByteArray Enviar(QByteArray& ConteudoXML, const QString& AURL, const QString& ASoapAction,
                      const QString& AMimeType = QString(), const QString& AAuthorizationHeader = QString(),
                      bool AValidateReturnCode = true);
    void HTTPMethod(const QString& AMethod, const QString& AURL);
    QByteArray HTTPGet(const QString& AURL);
    QByteArray HTTPPost(const QByteArray& ADataToSend, const QString& AURL);
    int HTTPResultCode() const;
    int InternalErrorCode() const;

    // Digests
    QByteArray CalcHash(QIODevice* AStream, TSSLDgst Digest,
                        TSSLHashOutput ModoSaida = TSSLHashOutput::outHexa, bool Assina = false);
    QByteArray CalcHash(const QByteArray& BinaryString, TSSLDgst Digest,
                        TSSLHashOutput ModoSaida = TSSLHashOutput::outHexa, bool Assina = false);
    QByteArray CalcHash(const QStringList& AStringList, TSSLDgst Digest,
                        TSSLHashOutput ModoSaida = TSSLHashOutput::outHexa, bool Assina = false);
    QByteArray CalcHashArquivo(const QString& NomeArquivo, TSSLDgst Digest,
                               TSSLHashOutput ModoSaida = TSSLHashOutput::outHexa, bool Assina = false);
    bool ValidarHash(QIODevice* AStream, TSSLDgst Digest, const QByteArray& Hash, bool Assinado = false);
    bool ValidarHash(const QByteArray& SourceString, TSSLDgst Digest, const QByteArray& Hash,
                     bool Assinado = false);
    bool ValidarHash(const QStringList& AStringList, TSSLDgst Digest, const QByteArray& Hash,
                     bool Assinado = false);
    QByteArray CalcHMAC(const QByteArray& BinaryString, const QByteArray& AKey, TSSLDgst Digest);

    TDFeSSLCryptClass& SSLCryptClass() { return *FSSLCryptClass; }
    TDFeSSLHttpClass& SSLHttpClass() { return *FSSLHttpClass; }
    TDFeSSLXmlSignClass& SSLXmlSignClass() { return *FSSLXmlSignClass; }

    // The lock that serialises sends; shared with the send threads, which may outlive a send.
    const std::shared_ptr<std::mutex>& HttpSendCriticalSection() const { return FHttpSendCriticalSection; }

private:
    enum class OrigemCertificado { Arquivo, Dados, Url, NumeroSerie };
    void TrocarOrigemCertificado(OrigemCertificado nova);

    QByteArray EnviarPorThread(const QByteArray& ConteudoXML, const QString& AURL, const QString& ASoapAction,
                               const QString& AMimeType, const QString& AAuthorizationHeader,
                               bool AValidateReturnCode);

    TSSLCryptLib FSSLCryptLib = TSSLCryptLib::cryNone;
    TSSLHttpLib FSSLHttpLib = TSSLHttpLib::httpNone;
    TSSLXmlSignLib FSSLXmlSignLib = TSSLXmlSignLib::xsNone;
    QString FArquivoPFX;
    QByteArray FDadosPFX;
    QString FURLPFX;
    QString FNumeroSerie;
    QByteArray FSenha; // scrambled with FK
    QByteArray FK;
    std::shared_ptr<std::mutex> FHttpSendCriticalSection;
    std::unique_ptr<TDFeSSLCryptClass> FSSLCryptClass;
    std::unique_ptr<TDFeSSLHttpClass> FSSLHttpClass;
    std::unique_ptr<TDFeSSLXmlSignClass> FSSLXmlSignClass;
};

QString DgstToStr(TSSLDgst value);
