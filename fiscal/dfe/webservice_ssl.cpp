/*
 * Lets a fiscal component sign, validate and verify XML through libxml2 and keeps its settings in
 * one TDFeSSL facade that it owns. The component's constructor registers, once per process, a
 * factory that builds the signing adapter for a facade. The adapter takes certificate and key from
 * the facade's OpenSSL class, copies the facade's signing settings into its own signer before a
 * signature or a signature check, and passes the XML on as UTF-8. The component's setters hand
 * each value to the facade and keep no copy.
 */
#include "fiscal/dfe/webservice_ssl.h"

#include "fiscal/dfe/ssl.h"
#include "fiscal/dfe/ssl_openssl.h"
#include "fiscal/dfe/xmlsign.h"
#include "platform/crypto/certificate.h"

#include <mutex>

namespace {

// The libxml2 signer behind the facade's signing interface, with the certificate the facade loaded.
class XmlSignLibXml2 : public TDFeSSLXmlSignClass {
public:
    using TDFeSSLXmlSignClass::TDFeSSLXmlSignClass;
    QString ClassName() const override { return QStringLiteral("TDFeSSLXmlSignLibXml2"); }

    QString Assinar(const QString& ConteudoXML, const QString& docElement, const QString& infElement,
                    const QString& SignatureNode, const QString& SelectionNamespaces,
                    const QString& IdSignature, const QString& IdAttr,
                    const QString& IdSignatureValue) override {
        // Has to come before the lines below: until the certificate is loaded, Certificado() can
        // be null and a good setup would be refused as having no private key.
        FpDFeSSL->CarregarCertificadoSeNecessario();
        // The certificate and key handles come from the OpenSSL class alone; with another crypto
        // class the cast gives null and the call ends in the same exception.
        auto* openssl = dynamic_cast<TDFeOpenSSL*>(&FpDFeSSL->SSLCryptClass());
        if (!openssl || !openssl->Certificado() || !openssl->Certificado()->privateKey())
            throw ERUVeDFeExceptionNoPrivateKey(QStringLiteral("Certificado sem chave privada"));
        ajustar();
        FSigner.SetCertificado(openssl->Certificado()->x509(), openssl->Certificado()->privateKey());
        return QString::fromUtf8(FSigner.Assinar(ConteudoXML.toUtf8(), docElement, infElement, SignatureNode,
                                                 SelectionNamespaces, IdSignature, IdAttr, IdSignatureValue));
    }
    // Goes straight to the signer: no certificate is loaded and no setting copied.
    bool Validar(const QString& ConteudoXML, const QString& ArqSchema, QString& MsgErro) override {
        return FSigner.Validar(ConteudoXML.toUtf8(), ArqSchema, MsgErro);
    }
    bool VerificarAssinatura(const QString& ConteudoXML, QString& MsgErro, const QString& infElement,
                             const QString& SignatureNode, const QString& SelectionNamespaces,
                             const QString& IdSignature, const QString& IdAttr) override {
        ajustar();
        return FSigner.VerificarAssinatura(ConteudoXML.toUtf8(), MsgErro, infElement, SignatureNode,
                                           SelectionNamespaces, IdSignature, IdAttr);
    }

private:
    // Copied on each use, so a setting changed on the facade counts from the next call.
    void ajustar() {
        FSigner.SSLDgst = FpDFeSSL->SSLDgst;
        FSigner.SSLC14NMode = FpDFeSSL->SSLC14NMode;
        FSigner.ArquivoCA = FpDFeSSL->ArquivoCA;
    }
    TDFeSSLXmlSignLibXml2 FSigner;
};

} // namespace

TDFeSSLComponente::TDFeSSLComponente() : FSSL(std::make_unique<TDFeSSL>()) {
    // The factory is registered for the class, not for one object, so once is enough; call_once
    // also holds when two threads build components together.
    static std::once_flag registrado;
    std::call_once(registrado, [] {
        TDFeSSL::RegistrarXmlSignLibXml2([](TDFeSSL* ssl) -> std::unique_ptr<TDFeSSLXmlSignClass> {
            return std::make_unique<XmlSignLibXml2>(ssl);
        });
    });
}
// Defined here because the header only declares TDFeSSL, and unique_ptr needs the whole type to
// destroy it.
TDFeSSLComponente::~TDFeSSLComponente() = default;

void TDFeSSLComponente::SetSSLCryptLib(TSSLCryptLib v) {
    FSSL->SetSSLCryptLib(v);
}
void TDFeSSLComponente::SetSSLHttpLib(TSSLHttpLib v) {
    FSSL->SetSSLHttpLib(v);
}
void TDFeSSLComponente::SetSSLXmlSignLib(TSSLXmlSignLib v) {
    FSSL->SetSSLXmlSignLib(v);
}
void TDFeSSLComponente::SetURLPFX(const QString& v) {
    FSSL->SetURLPFX(v);
}
void TDFeSSLComponente::SetArquivoPFX(const QString& v) {
    FSSL->SetArquivoPFX(v);
}
void TDFeSSLComponente::SetDadosPFX(const QByteArray& v) {
    FSSL->SetDadosPFX(v);
}
void TDFeSSLComponente::SetNumeroSerie(const QString& v) {
    FSSL->SetNumeroSerie(v);
}
void TDFeSSLComponente::SetSenha(const QByteArray& v) {
    FSSL->SetSenha(v);
}
void TDFeSSLComponente::SetProxyHost(const QString& v) {
    FSSL->ProxyHost = v;
}
void TDFeSSLComponente::SetProxyPort(const QString& v) {
    FSSL->ProxyPort = v;
}
void TDFeSSLComponente::SetProxyUser(const QString& v) {
    FSSL->ProxyUser = v;
}
void TDFeSSLComponente::SetProxyPass(const QString& v) {
    FSSL->ProxyPass = v;
}
void TDFeSSLComponente::SetTimeOut(int v) {
    FSSL->TimeOut = v;
}
void TDFeSSLComponente::SetTimeOutPorThread(bool v) {
    FSSL->TimeOutPorThread = v;
}
void TDFeSSLComponente::SetSSLType(TSSLType v) {
    FSSL->SSLType = v;
}
void TDFeSSLComponente::SetNameSpaceURI(const QString& v) {
    FSSL->NameSpaceURI = v;
}
QString TDFeSSLComponente::CertCNPJ() {
    return FSSL->CertCNPJ();
}
