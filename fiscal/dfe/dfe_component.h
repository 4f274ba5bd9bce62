#pragma once

// Base of every fiscal-document component: its settings, its certificate and transport object, errors
// raised and logged one way, XML files written, documents mailed, and the two lookups every web-service
// call needs (service address and version from the service table, schema file from the schema folder).

#include "fiscal/dfe/configuracoes.h"
#include "fiscal/dfe/dfe_component_ssl.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QIODevice;
class TMemIniFile;
class TRUVeMail;
class TRUVeIntegrador;
class TDFeSSL;

class TRUVeDFe {
public:
    TRUVeDFe();
    virtual ~TRUVeDFe();
    TRUVeDFe(const TRUVeDFe&) = delete;
    TRUVeDFe& operator=(const TRUVeDFe&) = delete;

    // Created on first use through the virtual factory, so derived components get their own settings.
    TConfiguracoes& Configuracoes();

    // The certificate, signing and transport object, owned.
    TDFeSSL& SSL() const { return *FSSL; }
    // What the settings pass their changes to: the owned transport object, unless another receiver is set
    // (the settings are then brought over to it at once).
    DFeSSLMirror* SSLMirror() const { return FSSLMirror.get(); }
    void SetSSLMirror(std::unique_ptr<DFeSSLMirror> AMirror);

    TRUVeMail* MAIL() const { return FMAIL; }
    void SetMAIL(TRUVeMail* AValue) { FMAIL = AValue; }
    TRUVeIntegrador* Integrador() const { return FIntegrador; }
    void SetIntegrador(TRUVeIntegrador* AValue) { FIntegrador = AValue; }
    // A linked object is going away: every link to it is dropped.
    virtual void Notification(const void* AComponent) {
        if (AComponent == FMAIL)
            FMAIL = nullptr;
        if (AComponent == FIntegrador)
            FIntegrador = nullptr;
    }

    std::function<void(const QString& Dados, const QString& URL, const QString& SoapAction,
                       const QString& MimeType, QString& Resposta, int& HTTPResultCode,
                       int& InternalErrorCode)>
        OnTransmit;
    std::function<void(int HttpError, int InternalError, const QString& URL, const QString& DadosEnviados,
                       const QString& SoapAction, bool& Retentar, bool& Tratado)>
        OnTransmitError;
    std::function<void(const QByteArray& XML, int HTTPResultCode)> OnTransmitted;
    std::function<void()> OnStatusChange;
    std::function<void(const QString& ALogLine, bool& Tratado)> OnGerarLog;
    // The AntesDeAssinar event of SSL.
    std::function<void(QString&, const QString&, const QString&, const QString&, const QString&,
                       const QString&)>&
    OnAntesDeAssinar();

    void FazerLog(const QString& Msg, bool& Tratado);
    // Logs "ERRO: " + the text and raises, unless the log handler took it. The result tells the caller
    // whether the error was raised or handled: a handled error is still a failure (false).
    bool GerarException(const QString& Msg, const std::exception* E = nullptr);

    // Writes the XML into the folder (the one the name carries, else aPath, else PathSalvar). A name with a
    // relative folder, or one that climbs out of it, keeps only its base name. False when not written.
    bool Gravar(const QString& NomeArquivo, const QByteArray& ConteudoXML, const QString& aPath = QString(),
                bool ConteudoEhUTF8 = true);

    // False when the error of a missing mail component was handled by the log handler.
    virtual bool EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem,
                             const QStringList& sCC = QStringList(),
                             const QStringList& Anexos = QStringList(), QIODevice* StreamNFe = nullptr,
                             const QString& NomeArq = QString(), const QStringList& sReplyTo = QStringList(),
                             const QStringList& sBCC = QStringList());

    void LerServicoDeParams(const QString& ModeloDFe, const QString& UF, TRUVeTipoAmbiente TipoAmbiente,
                            const QString& NomeServico, double& Versao, QString& URL, QString& Servico,
                            QString& SoapAction);
    void LerServicoDeParams(const QString& ModeloDFe, const QString& UF, TRUVeTipoAmbiente TipoAmbiente,
                            const QString& NomeServico, double& Versao, QString& URL);
    virtual double LerVersaoDeParams(const QString& ModeloDFe, const QString& UF,
                                     TRUVeTipoAmbiente TipoAmbiente, const QString& NomeServico,
                                     double VersaoBase);
    virtual QString LerURLDeParams(const QString& ModeloDFe, const QString& UF,
                                   TRUVeTipoAmbiente TipoAmbiente, const QString& NomeServico,
                                   double VersaoBase);
    // The version of a service in the table for the settings' state and environment; VersaoBase when the
    // table names none.
    double LerVersaoDoServico(const QString& NomeServico, double VersaoBase);
    // The QR code's address: `URL` (its query opened with "?" when it has none), then the key's digits under
    // `ParametroChave` and the environment; with `Assinar` the key signed by the issuer's certificate
    // (sign=). Empty when it was to be signed and no certificate is loaded.
    QString MontarURLQRCode(QString URL, const QString& ParametroChave, const QString& Chave,
                            TRUVeTipoAmbiente TipoAmbiente, bool Assinar);
    void LerServicoChaveDeParams(const QString& NomeSessao, const QString& NomeServico, double& Versao,
                                 QString& URL);
    void LerDeParams(const QString& NomeSessao, const QString& NomeServico, double& Versao, QString& Servico);

    virtual void CarregarIniParams(bool AForcarCarga = true);
    // The service table, loaded on first use.
    TMemIniFile& IniParams();
    virtual QString LocalizarArquivoSchema(const QString& NomeSchema, double& Versao);
    // The schema file of a service (the schema ObterSchemaDoServico names), found as LocalizarArquivoSchema
    // finds one; empty when the service has no schema.
    QString ArquivoDeSchemaDoServico(const QString& NomeServico, double VersaoServico);
    // The schema file of that base name in exactly that version (found whatever the case of its name), else
    // the name it would have in the schema folder; empty for version 0 or no name.
    QString ArquivoDeSchemaNaVersao(const QString& NomeSchema, double Versao);
    // The version of a service (see LerVersaoDoServico) as "4.00".
    QString VersaoDoServicoEmTexto(const QString& NomeServico, double VersaoBase);

    virtual QString GetNomeModeloDFe() { return QString(); }
    virtual QString GetNameSpaceURI() { return QString(); }

protected:
    virtual std::unique_ptr<TConfiguracoes> CriarConfiguracoes();
    virtual QString ObterSchemaDoServico(const QString& NomeServico) { return QString(); }
    virtual QString ExtrairVersaoDoNomeSchema(const QString& NomeArquivo);
    virtual QString FormatarVersaoSchema(double AVersao);
    virtual double ConverterVersaoSchema(const QString& AVersao);

private:
    std::unique_ptr<TConfiguracoes> FConfiguracoes;
    std::unique_ptr<TDFeSSL> FSSL;
    std::unique_ptr<DFeSSLMirror> FSSLMirror;
    TRUVeMail* FMAIL = nullptr;
    TRUVeIntegrador* FIntegrador = nullptr;
    QStringList FListaDeSchemas;
    QString FPathDosSchemas;
    std::unique_ptr<TMemIniFile> FIniParams;
    bool FIniParamsCarregado = false;
    QString FSeparadorPathPadrao = QStringLiteral("_v");
};

namespace RUVeDFeUtil {
// Wall-clock time now in the component's zone.
QDateTime DataHoraAtualTimeZone(TRUVeDFe& ADFe);
} // namespace RUVeDFeUtil
