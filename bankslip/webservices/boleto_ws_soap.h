#pragma once

#include "bankslip/ruve_boleto_types.h"
#include "bankslip/webservices/boleto_ws_class.h"
#include "platform/net/ssl_types.h"
#include "platform/xml/gerador.h"

#include <QString>

class TRUVeBoletoRetornoWS;

// The SOAP request-writer base: the body written with TGerador between an optional root element, wrapped by
// the bank into its envelope and sent through the frame's transport, as a SOAP call or, when the bank needs
// an authorisation line, as a raw POST. A bank fills the hooks.
class TBoletoWSSOAP : public TBoletoWSClass {
public:
    explicit TBoletoWSSOAP(TBoletoWS* ABoletoWS);
    ~TBoletoWSSOAP() override;

    QString ClassName() const override { return QStringLiteral("TBoletoWSSOAP"); }

    void GerarRemessa(QString& ADados) override;
    bool Enviar() override;
    void EnviarRequisicao();

    const QString& EnvelopeSoap() const { return FPEnvelopeSoap; }
    const QString& SoapAction() const { return FPSoapAction; }
    TGerador& Gerador() { return FGerador; }

    QString FPHeaderElement;
    QString FPSoapVersion = QStringLiteral("soapenv");
    QString FPSoapEnvelopeAtributtes;
    QString FPEnvelopeSoap;
    QString FPVersaoServico;
    QString FPServico;
    QString FPSoapAction;
    QString FPContentType = QStringLiteral("text/xml; charset=utf-8");
    QString FPMimeType = QStringLiteral("text/xml");
    QString FPRootElement;
    QString FPCloseRootElement;
    QString FPAuthorization;
    TSSLDgst FSSLDigest = TSSLDgst::dgstSHA256;
    TSSLHashOutput FSSLHashOutput = TSSLHashOutput::outBase64;

protected:
    virtual void DefinirEnvelopeSoap();
    virtual void DefinirURL();
    virtual void DefinirServicoEAction();
    virtual void DefinirContentType();
    virtual void DefinirMimeType();
    virtual void RootElement();
    virtual void Authorization();
    virtual void GerarHeader();
    virtual void GerarDados();
    virtual void DefinirSoapEnvelopeAtributtes(QString& AAtributos);
    virtual QString CalcularHash(const QString& AText);

    // "Operação %s nao Implementado para este Banco" for the configured operation.
    [[noreturn]] void operacaoNaoImplementada() const;
    TOperacao Operacao() const;
    TTipoAmbienteWS Ambiente() const;
    // The body (FPDadosMsg unless given) without its XML declaration, inside the envelope of FPSoapVersion
    // with the given header.
    QString envelopar(const QString& cabecalho) const { return envelopar(cabecalho, FPDadosMsg); }
    QString envelopar(const QString& cabecalho, const QString& corpo) const;

    TGerador FGerador;

private:
    // Time-out, authorities, proxy and client certificate of the settings, on the shared transport.
    void prepararTransporte();
    [[noreturn]] void naoImplementadoSOAP(const QString& metodo) const;
};

// The SOAP response-reader base: checks that the answer is XML a bank would send (no fault, no page of
// another kind), keeps in the title's return what came back, decodes the entities the banks use and lets the
// bank reader read. A barcode or a line is kept only from an answer that registered.
class TRetornoEnvioSOAP : public TRetornoEnvioClass {
public:
    using TRetornoEnvioClass::TRetornoEnvioClass;
    QString ClassName() const override { return QStringLiteral("TRetornoEnvioSOAP"); }
    bool RetornoEnvio(int AIndex) override;

    // The answer as the reader's TLeitor gets it: the named HTML and XML entities replaced.
    static QString DecodificarResposta(const QString& AResposta);

protected:
    // The part of the answer the bank reader reads (its SOAP body's content by default).
    virtual QString CorpoResposta(const QString& AResposta) const;
    // The nosso número the answer must carry for the current title; empty when the bank does not echo it.
    virtual QString NossoNumeroEsperado() const { return QString(); }
    // Rejection of the title's return with the reason; false.
    bool recusar(TRUVeBoletoRetornoWS* ARetornoWS, const QString& AMensagem) const;

    TLeitor FLeitor;
};

namespace talvex::bankslip::ws {
// The text between the start and end tags of the element of that local name (any prefix, letter case
// ignored), without those tags; empty when there is none.
QString ConteudoElemento(const QString& AXml, const QString& ALocalName);
// The text with the XML declaration ("<?" to "?>", the first one) removed.
QString SemDeclaracaoXml(const QString& AXml);
// The text with the namespace prefix of every start and end tag removed ("<ns0:resposta>" reads as
// "<resposta>"), whichever prefix the bank chose.
QString SemPrefixos(const QString& AXml);
} // namespace talvex::bankslip::ws
