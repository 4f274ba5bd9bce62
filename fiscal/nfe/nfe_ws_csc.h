#pragma once

// Administration of the NFC-e security codes (CSC): list the issuer's active codes, ask for a new one or
// revoke one. The codes are the issuer's secrets: the saved copies of request and answer leave them out.

#include "fiscal/dfe/conversao.h"
#include "fiscal/dfe/dfe_items.h"
#include "fiscal/nfe/nfe_webservice.h"

#include <memory>

class TAdmCSCNFCe {
public:
    QString Versao;
    TRUVeTipoAmbiente tpAmb = TRUVeTipoAmbiente::taProducao;
    RUVeNFeConversao::TDFeIndOperacao indOP = RUVeNFeConversao::TDFeIndOperacao::ioConsultaCSC;
    QString raizCNPJ;
    int idCsc = 0;
    QString codigoCsc;

    QString GerarXML() const;
    QString ObterNomeArquivo() const;
};

class TRetdadosCscCollectionItem {
public:
    int idCsc = 0;
    QString codigoCsc;
};

class TRetdadosCscCollection : public DFeItemList<TRetdadosCscCollectionItem> {};

class TRetAdmCSCNFCe {
public:
    QString versao;
    TRUVeTipoAmbiente tpAmb = TRUVeTipoAmbiente::taProducao;
    RUVeNFeConversao::TDFeIndOperacao indOP = RUVeNFeConversao::TDFeIndOperacao::ioConsultaCSC;
    int cStat = 0;
    QString xMotivo;
    TRetdadosCscCollection& dadosCsc() { return FdadosCsc; }
    QString XmlRetorno;
    // False when there is nothing to read or it does not parse.
    bool LerXml();

private:
    TRetdadosCscCollection FdadosCsc;
};

class TAdministrarCSCNFCe : public TNFeWebService {
public:
    explicit TAdministrarCSCNFCe(TRUVeNFe* AOwner);
    void Clear() override;

    QString RaizCNPJ;
    RUVeNFeConversao::TDFeIndOperacao indOP = RUVeNFeConversao::TDFeIndOperacao::ioConsultaCSC;
    int idCsc = 0;
    QString codigoCsc;
    TRetAdmCSCNFCe& retAdmCSCNFCe() const { return *FretAdmCSCNFCe; }

protected:
    void PrepararServico() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    void SalvarEnvio() override;
    void SalvarResposta() override;
    void VerificarRetornoVazio() override;
    QString GerarMsgLog() override;
    QString GerarMsgErro(const std::exception& E) override;

private:
    std::unique_ptr<TRetAdmCSCNFCe> FretAdmCSCNFCe;
};

namespace talvex::nfe {
// The text with the content of every codigoCsc element left out.
QString semCodigosCsc(const QString& AXml);
} // namespace talvex::nfe
