#pragma once

// Voiding of a range of NF-e numbers: the signed request, the authority's answer and, once the voiding is
// granted, the processed voiding (ProcInutNFe) kept in the voiding folder.

#include "fiscal/nfe/nfe_webservice.h"

#include <QDateTime>

class TNFeInutilizacao : public TNFeWebService {
public:
    explicit TNFeInutilizacao(TRUVeNFe* AOwner);
    void Clear() override;

    // Inputs; they survive Clear.
    QString CNPJ;
    int Modelo = 0, Serie = 0, Ano = 0, NumeroInicial = 0, NumeroFinal = 0;
    const QString& Justificativa() const { return FJustificativa; }
    // Trimmed; an empty or short text goes to the log handler (and raises unless it is handled, then false).
    bool SetJustificativa(const QString& AValue);

    const QString& ID() const { return FID; }
    const QString& Protocolo() const { return FProtocolo; }
    const QString& versao() const { return Fversao; }
    TRUVeTipoAmbiente TpAmb() const { return FTpAmb; }
    const QString& verAplic() const { return FverAplic; }
    int cStat() const { return FcStat; }
    const QString& xMotivo() const { return FxMotivo; }
    int cUF() const { return FcUF; }
    const QDateTime& dhRecbto() const { return FdhRecbto; }
    const QString& XML_ProcInutNFe() const { return FXML_ProcInutNFe; }
    const QString& NomeArquivo() const { return FNomeArquivo; }

protected:
    QString ClassName() const override { return QStringLiteral("TNFeInutilizacao"); }
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirParametrosIntegrador() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarPrefixoArquivo() override;
    QString GerarMsgLog() override;

private:
    RUVeNFeConversao::TDFeModeloDF modeloPedido() const;
    QString GerarPathInutilizacao();

    QString FJustificativa, FID, FProtocolo, Fversao, FverAplic, FxMotivo, FXML_ProcInutNFe, FNomeArquivo;
    TRUVeTipoAmbiente FTpAmb = TRUVeTipoAmbiente::taProducao;
    int FcStat = 0, FcUF = 0;
    QDateTime FdhRecbto;
};
