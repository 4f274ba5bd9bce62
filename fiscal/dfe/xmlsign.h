#pragma once

#include "fiscal/dfe/dfe_component_ssl.h"
#include "platform/net/ssl.h"

#include <QByteArray>
#include <QString>

typedef struct x509_st X509;
typedef struct evp_pkey_st EVP_PKEY;

// Enveloped XML-DSig signatures over libxml2's canonicalisation and OpenSSL, the signature check and XSD
// validation. Documents are the UTF-8 bytes of the whole text, parsed through the document model's safe
// entry. Created by the certificate facade for xsLibXml2 (its certificate, digest, canonicalisation and
// trusted authorities are then the facade's), or on its own with a certificate and key given here.
//
// The check proves what a reader then reads: the signed element is taken by the path the reader of the
// family walks ("NFe/infNFe|nfeProc/NFe/infNFe"), it must be the only element of its name in the document,
// the reference must name it and nothing else, and the signature must sit beside it. Any other arrangement
// (a second copy nested before or after, a repeated Id, the signed element moved) fails with a message.
class TDFeSSLXmlSignLibXml2 : public TDFeSSLXmlSignClass {
public:
    explicit TDFeSSLXmlSignLibXml2(TDFeSSL* ADFeSSL = nullptr);
    ~TDFeSSLXmlSignLibXml2() override;
    QString ClassName() const override { return QStringLiteral("TDFeSSLXmlSignLibXml2"); }

    // The facade's text forms.
    QString Assinar(const QString& ConteudoXML, const QString& docElement, const QString& infElement,
                    const QString& SignatureNode, const QString& SelectionNamespaces,
                    const QString& IdSignature, const QString& IdAttr,
                    const QString& IdSignatureValue) override;
    bool Validar(const QString& ConteudoXML, const QString& ArqSchema, QString& MsgErro) override;
    bool VerificarAssinatura(const QString& ConteudoXML, QString& MsgErro, const QString& infElement,
                             const QString& SignatureNode, const QString& SelectionNamespaces,
                             const QString& IdSignature, const QString& IdAttr) override;
    TDFeSSLXmlSignLibXml2(const TDFeSSLXmlSignLibXml2&) = delete;
    TDFeSSLXmlSignLibXml2& operator=(const TDFeSSLXmlSignLibXml2&) = delete;

    TSSLDgst SSLDgst = TSSLDgst::dgstSHA1;
    TSSLC14NMode SSLC14NMode = TSSLC14NMode::cmC14N_1_0;
    // Authorities (PEM file or folder of hashed PEM files) the signer of a checked document must chain to;
    // empty takes the facade's ArquivoCA. With neither, only the signature is verified (AssinanteConfiavel
    // stays false) and the trust decision is the caller's, who reads CertificadoAssinante.
    QString ArquivoCA;

    // The signing certificate and its private key; both stay owned by the caller's certificate object.
    void SetCertificado(X509* certificado, EVP_PKEY* chavePrivada);

    // The signed document. Line breaks are removed before signing, so the text sent is the text signed.
    QByteArray Assinar(const QByteArray& ConteudoXML, const QString& docElement, const QString& infElement,
                       QString SignatureNode = QString(), QString SelectionNamespaces = QString(),
                       const QString& IdSignature = QString(), const QString& IdAttr = QString(),
                       const QString& IdSignatureValue = QString());
    bool Validar(const QByteArray& ConteudoXML, const QString& ArqSchema, QString& MsgErro);
    // True when the reference, its digest and the signature hold (and, with authorities, the signer's chain).
    // infElement is the signed element's path from the root, alternatives separated by '|'; a bare name
    // stands for that element wherever it is, as long as it is the only one of its name.
    bool VerificarAssinatura(const QByteArray& ConteudoXML, QString& MsgErro,
                             const QString& infElement = QString(), QString SignatureNode = QString(),
                             QString SelectionNamespaces = QString(), const QString& IdSignature = QString(),
                             const QString& IdAttr = QString());
    void AjustarValoresPadraoAssinatura(QString& SignatureNode, QString& SelectionNamespaces) const;

    // Certificate of the last document checked (DER), and its subject in one line; empty when none was read.
    const QByteArray& CertificadoAssinanteDER() const { return m_signerDer; }
    QString CertificadoAssinante() const { return FAssinanteSubject; }

private:
    void inicializar();
    void doFacade();

    X509* m_cert = nullptr;
    EVP_PKEY* m_key = nullptr;
    bool FLibXml2Inicializada = false;
    QByteArray m_signerDer;
};

// Makes the facade create this back-end for xsLibXml2.
void RegistrarXmlSignLibXml2();
