#pragma once

#include "fiscal/dfe/dfe_component_ssl.h"

#include <QByteArray>
#include <QString>

typedef struct x509_st X509;
typedef struct evp_pkey_st EVP_PKEY;

// Enveloped XML-DSig signatures over libxml2's canonicalisation and OpenSSL, the signature check and XSD
// validation. Documents are the UTF-8 bytes of the whole text.
class TDFeSSLXmlSignLibXml2 {
public:
    TDFeSSLXmlSignLibXml2();
    ~TDFeSSLXmlSignLibXml2();
    TDFeSSLXmlSignLibXml2(const TDFeSSLXmlSignLibXml2&) = delete;
    TDFeSSLXmlSignLibXml2& operator=(const TDFeSSLXmlSignLibXml2&) = delete;

    TSSLDgst SSLDgst = TSSLDgst::dgstSHA1;
    TSSLC14NMode SSLC14NMode = TSSLC14NMode::cmC14N_1_0;
    // Authorities (PEM file or folder of hashed PEM files) the signer of a checked document must chain to;
    // empty leaves the trust decision to the caller, who reads CertificadoAssinante.
    QString ArquivoCA;

    // The signing certificate and its private key; both stay owned by the caller's certificate object.
    void SetCertificado(X509* certificado, EVP_PKEY* chavePrivada);

    // The signed document. Line breaks are removed before signing, so the text sent is the text signed.
    QByteArray Assinar(const QByteArray& ConteudoXML, const QString& docElement, const QString& infElement,
                       QString SignatureNode = QString(), QString SelectionNamespaces = QString(),
                       const QString& IdSignature = QString(), const QString& IdAttr = QString(),
                       const QString& IdSignatureValue = QString());
    bool Validar(const QByteArray& ConteudoXML, const QString& ArqSchema, QString& MsgErro);
    // True when the reference, its digest and the signature hold. The reference must point at exactly one
    // element, and that element must be the first infElement of the document (the one a reader takes).
    bool VerificarAssinatura(const QByteArray& ConteudoXML, QString& MsgErro,
                             const QString& infElement = QString(), QString SignatureNode = QString(),
                             QString SelectionNamespaces = QString(), const QString& IdSignature = QString(),
                             const QString& IdAttr = QString());
    void AjustarValoresPadraoAssinatura(QString& SignatureNode, QString& SelectionNamespaces) const;

    // Certificate of the last document checked (DER), and its subject in one line; empty when none was read.
    const QByteArray& CertificadoAssinanteDER() const { return m_signerDer; }
    QString CertificadoAssinante() const { return m_signerSubject; }

private:
    void inicializar();

    X509* m_cert = nullptr;
    EVP_PKEY* m_key = nullptr;
    bool FLibXml2Inicializada = false;
    QByteArray m_signerDer;
    QString m_signerSubject;
};
