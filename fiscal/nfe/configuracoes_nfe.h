#pragma once

// Settings of the NF-e component: the frame's groups with the document model and layout version, the NFC-e
// security code and QR-code version, the writer switches and the folders of documents, voidings and events.

#include "fiscal/dfe/configuracoes_documento.h"
#include "fiscal/nfe/conversao_nfe.h"

#include <QDateTime>
#include <QString>

class TConfiguracoesNFe;

class TGeralConfNFe
    : public TGeralConf,
      public TModeloDaFamilia<RUVeNFeConversao::TDFeModeloDF, RUVeNFeConversao::TDFeModeloDF::moNFe,
                              &RUVeNFeConversao::ModeloDFToStr> {
public:
    explicit TGeralConfNFe(TConfiguracoes* AOwner);
    void Assign(const TGeralConf& DeGeralConf) override;
    void GravarIni(TCustomIniFile& AIni) override;
    void LerIni(TCustomIniFile& AIni) override;

    RUVeNFeConversao::TDFeVersaoDF VersaoDF() const { return FVersaoDF; }
    void SetVersaoDF(RUVeNFeConversao::TDFeVersaoDF AValue) { FVersaoDF = AValue; }
    bool AtualizarXMLCancelado = false;
    // Kept as six digits; a text that is no whole number counts as 0.
    const QString& IdCSC() const { return FIdCSC; }
    void SetIdCSC(const QString& AValue);
    // The security code shared with the authority: kept trimmed, stored protected.
    const QString& CSC() const { return FCSC; }
    void SetCSC(const QString& AValue);
    RUVeNFeConversao::TDFeVersaoQrCode VersaoQRCode = RUVeNFeConversao::TDFeVersaoQrCode::veqr200;
    bool CamposFatObrigatorios = true;
    RUVeNFeConversao::TForcarGeracaoTag ForcarGerarTagRejeicao938 =
        RUVeNFeConversao::TForcarGeracaoTag::fgtNunca;
    RUVeNFeConversao::TForcarGeracaoTag ForcarGerarTagRejeicao906 =
        RUVeNFeConversao::TForcarGeracaoTag::fgtNunca;

private:
    RUVeNFeConversao::TDFeVersaoDF FVersaoDF = RUVeNFeConversao::TDFeVersaoDF::ve400;
    QString FIdCSC, FCSC;
};

class TArquivosConfNFe : public TArquivosConfDaFamilia<TArquivosConfNFe> {
public:
    explicit TArquivosConfNFe(TConfiguracoes* AOwner);

    // Model 0 is the component's own model; 55 and 65 name theirs; any other number no model folder.
    QString GetPathNFe(const QDateTime& Data = QDateTime(), const QString& CNPJ = QString(),
                       const QString& IE = QString(), int Modelo = 0);
    QString GetPathInu(const QString& CNPJ = QString(), const QString& IE = QString(),
                       const QString& AModelo = QString());
    // The event's level is made when it can be; a folder that cannot be made is no error here.
    QString GetPathEvento(TRUVeTipoEvento tipoEvento, const QString& CNPJ = QString(),
                          const QString& IE = QString(), const QDateTime& Data = QDateTime());

    bool EmissaoPathNFe = false;
    bool SalvarApenasNFeProcessadas = false;
    QString PathNFe;
    QString PathInu;
};

class TConfiguracoesNFe : public TConfiguracoesDocumento<TGeralConfNFe, TArquivosConfNFe> {
public:
    explicit TConfiguracoesNFe(TRUVeDFe* AOwner = nullptr);
};
