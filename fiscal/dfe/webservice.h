#pragma once

// Template of one call to an authority's SOAP 1.2 web service. Each service derives from it and fills in
// its address and action, its data message, its header and the reading of the answer; the template fixes
// the order of the steps, the envelope, the certificate expiry check, transmission with retries, the saved
// request and answer files, logging and the error messages.

#include "fiscal/dfe/conversao.h"
#include "fiscal/dfe/xml_namespaces.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

class TRUVeDFe;
class TConfiguracoes;
class TDFeSSL;
class TGeradorOpcoes;
class TRUVeXmlWriterOptions;

class TDFeWebService {
public:
    // How log lines the log handler did not take reach the user when the setting asks to show them; the
    // program points it at its message box (fiscal code stays free of widgets).
    static std::function<void(const QString&)> MostrarMensagem;

    explicit TDFeWebService(TRUVeDFe* AOwner);
    virtual ~TDFeWebService();
    TDFeWebService(const TDFeWebService&) = delete;
    TDFeWebService& operator=(const TDFeWebService&) = delete;

    QString SoapVersion = QStringLiteral("soap12");
    QString SoapEnvelopeAtributtes = QStringLiteral("xmlns:xsi=\"" TALVEX_XMLNS_XSI "\" "
                                                    "xmlns:xsd=\"" TALVEX_XMLNS_XSD "\" "
                                                    "xmlns:soap12=\"" TALVEX_XMLNS_SOAP12 "\"");
    QString HeaderElement = QStringLiteral("nfeCabecMsg");
    QString BodyElement = QStringLiteral("nfeDadosMsg");
    QString CabMsg;
    QString DadosMsg;
    QString EnvelopeSoap;
    QString RetornoWS;
    QString RetWS;
    QString Msg;
    QString URL;
    QString VersaoServico;
    QString Servico;
    QString SoapAction;
    QString MimeType;
    QString AuthorizationHeader;
    bool ValidateReturnCode = true;
    QString ArqEnv;
    QString ArqResp;

    TRUVeDFe* Owner() const { return FPDFeOwner; }
    TConfiguracoes* Configuracoes() const { return FPConfiguracoes; }
    // HTTP result code of the last transmission.
    int HTTPResultCode() const { return FHTTPResultCode; }

    virtual void Clear();
    virtual bool Executar();

    void CopiarOpcoesParaGerador(TGeradorOpcoes& Opcoes) const;
    void CopiarOpcoesParaWriter(TRUVeXmlWriterOptions& Opcoes) const;

protected:
    virtual void FazerLog(const QString& AMsg, bool Mostrar);
    virtual void GerarException(const QString& AMsg, const std::exception* E = nullptr);
    virtual void PrepararServico();
    virtual void DefinirServicoEAction();
    virtual void DefinirURL();
    virtual void DefinirDadosMsg();
    // Only when an integrator is attached: its parameters for this call.
    virtual void DefinirParametrosIntegrador();
    virtual void DefinirEnvelopeSoap();
    virtual void SalvarEnvio();
    virtual void EnviarDados();
    virtual bool TratarResposta();
    virtual void SalvarResposta();
    virtual void FinalizarServico() {}
    virtual void VerificarRetornoVazio();
    // The answer's result element, the first of the names found; an empty one raises through the template.
    void LerRetWS(const QStringList& ANomes);
    // The reader could not read the answer: the call fails with the answer (and the reader's error) in the
    // message.
    [[noreturn]] void RespostaIlegivel(const QString& AErro = QString()) const;
    virtual QString ObterNameSpaceWsdl();
    virtual void AssinarXML(const QString& AXML, const QString& docElement, const QString& infElement,
                            const QString& MsgErro, const QString& SignatureNode = QString(),
                            const QString& SelectionNamespaces = QString(),
                            const QString& IdSignature = QString());
    virtual QString GerarMsgLog() { return QString(); }
    virtual QString GerarMsgErro(const std::exception& E) { return QString(); }
    virtual QString GerarCabecalhoSoap();
    virtual QString GerarVersaoDadosSoap();
    virtual QString GerarUFSoap();
    virtual QString GerarPrefixoArquivo();
    // The certificate goes with the HTTP requests again (an operation may have turned it off).
    void UsarCertificadoHTTP();
    // The call's address (and, when asked, its service and action) from the owner's service table for the
    // model, section, environment and service given; a table without it goes to the exception handler and
    // leaves them empty. The version found, the one given when there is none.
    double LerDaTabela(const QString& AModelo, const QString& ASecao, TRUVeTipoAmbiente AAmbiente,
                       const QString& ANomeServico, double AVersao, bool AComServico);

    // Name of the concrete service, for the messages.
    virtual QString ClassName() const { return QStringLiteral("TDFeWebService"); }
    // The owner's certificate and transport object.
    TDFeSSL& SSL();

    TRUVeDFe* FPDFeOwner;
    TConfiguracoes* FPConfiguracoes;

private:
    QByteArray FEnviado; // the bytes that went on the wire
    int FHTTPResultCode = 0;
    int FInternalErrorCode = 0;
    // A failed send that the error event marked handled: the call fails without raising.
    bool FEnvioTratado = false;
};
