#pragma once

// The NF-e component: the one object through which the program issues NF-e and NFC-e. It owns the NF-e
// settings, links a DANFE report, reports what it is doing, and answers what the document list and the
// web-service operations ask: model prefix, service endpoints and versions, schema files, the NFC-e QR code
// and consultation page, and the contingency key of a DANFE.

#include "fiscal/dfe/componente_familia.h"
#include "fiscal/nfe/configuracoes_nfe.h"
#include "fiscal/nfe/conversao_nfe.h"
#include "fiscal/nfe/nfe_exceptions.h"
#include "platform/base/currency.h"

#include <QDateTime>
#include <QString>

class TNFe;
class TRUVeDFeDANFeReport;
class TNotasFiscais;
namespace RUVeEventoNFe {
class TEventoNFe;
class TCartaCorrecao;
} // namespace RUVeEventoNFe
class TWebServices;
class TinutNFe;

class TRUVeNFe
    : public talvex::dfe::ComponenteDaFamilia<TConfiguracoesNFe, RUVeNFeConversao::TStatusRUVeNFe,
                                              RUVeNFeConversao::TStatusRUVeNFe::stNFeEmail,
                                              RUVeNFeConversao::TStatusRUVeNFe::stIdle, TRUVeDFeDANFeReport> {
public:
    TRUVeNFe();
    ~TRUVeNFe() override;

    // The documents that sending, querying, printing and saving work on.
    TNotasFiscais& NotasFiscais() const { return *FNotasFiscais; }
    // The event batch EnviarEvento sends and the correction letters EnviarCartaCorrecao sends.
    RUVeEventoNFe::TEventoNFe& EventoNFe() const { return *FEventoNFe; }
    RUVeEventoNFe::TCartaCorrecao& CartaCorrecao() const { return *FCartaCorrecao; }
    // The voiding record kept for the caller and the report; the component's own roads do not use it.
    TinutNFe& InutNFe() const { return *FInutNFe; }

    // The linked print component.
    TRUVeDFeDANFeReport* DANFE() const { return FRelatorio; }
    void SetDANFE(TRUVeDFeDANFeReport* Value);
    // "DANFe" or "DANFCe" by the configured model.
    QString nomeDoRelatorio() override { return QStringLiteral("DA") + GetNomeModeloDFe(); }

    // One object per tax-authority operation.
    TWebServices& WebServices() const { return *FWebServices; }

    QString GetNomeModeloDFe() override;
    QString GetNameSpaceURI() override;

    static bool CstatConfirmada(int AValue) { return AValue == 100 || AValue == 150; }
    static bool CstatProcessado(int AValue) { return AValue == 100 || AValue == 150; }
    // Use denied: the document exists at the authority, its number is spent and its XML is kept.
    static bool CstatDenegada(int AValue) {
        return AValue == 110 || AValue == 205 || AValue == 301 || AValue == 302 || AValue == 303;
    }
    // The statuses whose answer carries a protocol of the document itself.
    static bool CstatComProtocolo(int AValue) { return CstatProcessado(AValue) || CstatDenegada(AValue); }
    static bool CstatCancelada(int AValue) {
        return AValue == 101 || AValue == 135 || AValue == 151 || AValue == 155;
    }
    static bool EhAutorizacao(RUVeNFeConversao::TDFeVersaoDF AVersao, RUVeNFeConversao::TDFeModeloDF AModelo,
                              int AUFCodigo);
    static RUVeNFeConversao::TSchemaNFe IdentificaSchema(const QString& AXML);

    // Versions here are whole hundredths: 400 is layout 4.00, 101 is 1.01.
    QString GerarNomeArqSchema(RUVeNFeConversao::TLayOut ALayOut, int VersaoServico);
    QString GerarNomeArqSchemaEvento(RUVeNFeConversao::TSchemaNFe ASchemaEventoNFe, int VersaoServico);

    using TRUVeDFe::LerServicoDeParams;
    using TRUVeDFe::LerVersaoDeParams;
    // The version the service table gives for the layout's service, as "4.00".
    QString LerVersaoDeParams(RUVeNFeConversao::TLayOut LayOutServico);
    // Endpoint of an operation for the configured state (or the contingency authority of the emission
    // form), environment and layout version; Versao comes back as the version to use.
    void LerServicoDeParams(RUVeNFeConversao::TLayOut LayOutServico, int& Versao, QString& URL,
                            QString& Servico, QString& SoapAction);

    static RUVeNFeConversao::TDFeVersaoQrCode
    AjustarVersaoQRCode(RUVeNFeConversao::TDFeVersaoQrCode AVersaoQRCode,
                        RUVeNFeConversao::TDFeVersaoDF AVersaoXML);
    QString GetURLQRCode(const TNFe& FNFe);
    QString GetURLQRCode(int CUF, TRUVeTipoAmbiente TipoAmbiente, const QString& AChaveNFe,
                         const QString& Destinatario, const QDateTime& DataHoraEmissao, Currency ValorTotalNF,
                         Currency ValorTotalICMS, const QString& DigestValue, int Versao);
    QString GetURLConsultaNFCe(int CUF, TRUVeTipoAmbiente TipoAmbiente, int Versao);
    // The 36 digits a DANFE of a document issued in contingency prints.
    static QString GerarChaveContingencia(const TNFe& FNFe);

    // Signs, checks and sends the documents of the list for authorisation (1 to 50), then prints the
    // confirmed ones when asked and a DANFE is linked.
    bool Enviar(qint64 ALote, bool Imprimir = true, bool Sincrono = false, bool Zipado = false);
    bool Enviar(const QString& ALote, bool Imprimir = true, bool Sincrono = false, bool Zipado = false);
    // The situation of a key (the list is emptied first) or of every document of the list; true only when
    // every query succeeded.
    bool Consultar(const QString& AChave = QString(), bool AExtrairEventos = false);

    // Sends the event batch (1 to 20 events), completing key, author and protocol from the loaded documents.
    bool EnviarEvento(qint64 idLote);
    // Queries each loaded document, then cancels it with the protocol the query returned.
    bool Cancelamento(const QString& AJustificativa, qint64 ALote = 0);
    // Sends the correction letters of CartaCorrecao as the event batch.
    bool EnviarCartaCorrecao(qint64 idLote);
    // The event batch's XML (written first when it was not), as UTF-8; the device is emptied first.
    bool GravarStream(QIODevice& AStream);
    // Mails the event (its processed XML once registered) and the linked report's PDF of it.
    bool EnviarEmailEvento(const QString& sPara, const QString& sAssunto,
                           const QStringList& sMensagem = QStringList(),
                           const QStringList& sCC = QStringList(), const QStringList& Anexos = QStringList(),
                           const QStringList& sReplyTo = QStringList());

    // Voids a range of numbers of the configured model; true, or raises (false when the log handler took
    // the error).
    bool Inutilizar(const QString& ACNPJ, const QString& AJustificativa, int AAno, int ASerie,
                    int ANumInicial, int ANumFinal);

    // The documents and events addressed to the CNPJ or CPF: after the last NSU, one NSU or one key.
    bool DistribuicaoDFe(int AcUFAutor, const QString& ACNPJCPF, const QString& AultNSU, const QString& ANSU,
                         const QString& AchNFe = QString());
    bool DistribuicaoDFePorUltNSU(int AcUFAutor, const QString& ACNPJCPF, const QString& AultNSU);
    bool DistribuicaoDFePorNSU(int AcUFAutor, const QString& ACNPJCPF, const QString& ANSU);
    bool DistribuicaoDFePorChaveNFe(int AcUFAutor, const QString& ACNPJCPF, const QString& AchNFe);

    // Lists, creates or revokes the NFC-e security codes of the issuer whose CNPJ root is given.
    bool AdministrarCSC(const QString& ARaizCNPJ, RUVeNFeConversao::TDFeIndOperacao AIndOP, int AIdCSC,
                        const QString& ACodigoCSC);

    // The event batch or voiding record printed by the linked DANFE.
    void ImprimirEvento();
    void ImprimirEventoPDF();
    void ImprimirInutilizacao();
    void ImprimirInutilizacaoPDF();

protected:
    QString ObterSchemaDoServico(const QString& NomeServico) override;

private:
    TRUVeDFeDANFeReport* danfeAssociado();
    bool ExecutarDistribuicaoDFe(int AcUFAutor, const QString& ACNPJCPF, const QString& AultNSU,
                                 const QString& ANSU, const QString& AchNFe);

    std::unique_ptr<TNotasFiscais> FNotasFiscais;
    std::unique_ptr<RUVeEventoNFe::TCartaCorrecao> FCartaCorrecao;
    std::unique_ptr<RUVeEventoNFe::TEventoNFe> FEventoNFe;
    std::unique_ptr<TinutNFe> FInutNFe;
    std::unique_ptr<TWebServices> FWebServices;
};

// Check digit of the first 35 digits of a contingency key; 0 for a text that is not 35 digits.
int CalcularDigitoChaveContingencia(const QString& AChave35);

namespace talvex::nfe {
// "4.00" for 400.
QString versaoTexto(int AVersao);
// 400 for 4.0 (and for the double a reader made of "4.00").
int versaoInteira(double AVersao);
} // namespace talvex::nfe
