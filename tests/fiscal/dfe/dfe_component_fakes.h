/*
 * Supplies the doubles that the component tests use in place of a real model family. RecordingSSL
 * takes the settings passed to the certificate and transport object and notes each accepted one in
 * order. TestDFe fills the hooks that the base component calls for its model name, namespace,
 * settings object and schema name, and its settings come from TestConfiguracoes, bound to the NFe
 * section.
 */
#pragma once

#include "fiscal/dfe/configuracoes.h"
#include "fiscal/dfe/dfe_component.h"

#include <QStringList>

// Stands in for the certificate and transport object: records what the settings pass on and, like the
// Linux build, has no CAPICOM back-ends.
class RecordingSSL : public DFeSSLMirror {
public:
    // One word per accepted setter call, in call order, so a test can check both what was passed
    // on and in which sequence.
    QStringList calls;
    TSSLCryptLib crypt = TSSLCryptLib::cryNone;
    QString proxyPass, cnpj;
    QByteArray senha;
    int timeOut = 0;

    // The refusal comes before anything is stored, so a rejected library leaves crypt and calls as
    // they were.
    void SetSSLCryptLib(TSSLCryptLib v) override {
        if (v == TSSLCryptLib::cryCapicom)
            throw ERUVeDFeException("CAPICOM indisponível");
        crypt = v;
        calls << "crypt";
    }
    void SetSSLHttpLib(TSSLHttpLib) override { calls << "http"; }
    // Follows the same rule as the crypt library, but keeps only the fact of the call and not the
    // value.
    void SetSSLXmlSignLib(TSSLXmlSignLib v) override {
        if (v == TSSLXmlSignLib::xsMsXmlCapicom)
            throw ERUVeDFeException("CAPICOM indisponível");
        calls << "xmlsign";
    }
    void SetURLPFX(const QString&) override { calls << "urlpfx"; }
    void SetArquivoPFX(const QString&) override { calls << "arquivopfx"; }
    void SetDadosPFX(const QByteArray&) override { calls << "dadospfx"; }
    void SetNumeroSerie(const QString&) override { calls << "numeroserie"; }
    void SetSenha(const QByteArray& v) override {
        senha = v;
        calls << "senha";
    }
    void SetProxyHost(const QString&) override { calls << "proxyhost"; }
    void SetProxyPort(const QString&) override { calls << "proxyport"; }
    void SetProxyUser(const QString&) override { calls << "proxyuser"; }
    void SetProxyPass(const QString& v) override {
        proxyPass = v;
        calls << "proxypass";
    }
    void SetTimeOut(int v) override {
        timeOut = v;
        calls << "timeout";
    }
    void SetTimeOutPorThread(bool) override { calls << "timeoutporthread"; }
    void SetSSLType(TSSLType) override { calls << "ssltype"; }
    void SetNameSpaceURI(const QString&) override { calls << "namespace"; }
    // Mimics a component without a certificate: a test has to fill cnpj first or expect the
    // exception.
    QString CertCNPJ() override {
        if (cnpj.isEmpty())
            throw ERUVeDFeException("Certificado não informado");
        return cnpj;
    }
};

class TestConfiguracoes : public TConfiguracoes {
public:
    explicit TestConfiguracoes(TRUVeDFe* owner) : TConfiguracoes(owner, "NFe") {}
};

// A model component as the families derive it: its own section, model name and schemas.
class TestDFe : public TRUVeDFe {
public:
    QString GetNomeModeloDFe() override { return "NFe"; }
    QString GetNameSpaceURI() override { return "http://www.portalfiscal.inf.br/nfe"; }
    // Empty unless a test sets it; the service lookup then gets no schema name from the hook
    // below.
    QString schemaDoServico;

protected:
    std::unique_ptr<TConfiguracoes> CriarConfiguracoes() override {
        // The settings object receives this component as its owner, while the returned pointer
        // hands its ownership to the caller.
        return std::make_unique<TestConfiguracoes>(this);
    }
    QString ObterSchemaDoServico(const QString&) override { return schemaDoServico; }
};
