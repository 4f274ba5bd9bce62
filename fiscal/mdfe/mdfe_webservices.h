#pragma once

// The MDF-e component's exchanges with the tax authority: one object per operation, owned by TWebServices
// for the component's lifetime. Every operation is a SOAP 1.2 call of the frame's template with the MDF-e
// header (cUF, versaoDados); each fills in its service, its request and the reading of its answer.

#include "fiscal/dfe/conversao.h"
#include "fiscal/dfe/evento_dfe.h"
#include "fiscal/dfe/operacoes_familia.h"
#include "fiscal/dfe/webservice.h"
#include "fiscal/dfe/webservice_distribuicao.h"
#include "fiscal/dfe/webservice_evento.h"
#include "fiscal/dfe/webservice_familia.h"
#include "fiscal/dfe/webservice_lote.h"
#include "fiscal/dfe/webservice_respostas.h"
#include "fiscal/dfe/webservice_servicos.h"
#include "fiscal/mdfe/conversao_mdfe.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TRUVeMDFe;
class TConfiguracoesMDFe;
class TManifestos;
class TManifesto;
class TProcDFe;
class TretEnvDFe;
class TRetConsReciDFe;
class TRetDistDFeInt;
namespace RUVeMDFe {
class TRetConsSitMDFe;
class TRetConsMDFeNaoEnc;
class TRetInfMDFeCollection;
class TRetEventoMDFeCollection;
class TProcInfraSA;
} // namespace RUVeMDFe
namespace RUVeEventoMDFe {
class TEventoMDFe;
class TRetEventoMDFe;
} // namespace RUVeEventoMDFe

namespace RUVeMDFeWebServices {

// The situation query and the query of manifests not closed, written through the XML model.
class TConsSitMDFe {
public:
    TRUVeTipoAmbiente tpAmb = TRUVeTipoAmbiente::taProducao;
    QString chMDFe;
    QString Versao;
    QString GerarXML() const;
    QString ObterNomeArquivo() const;
};

class TConsMDFeNaoEnc {
public:
    TRUVeTipoAmbiente tpAmb = TRUVeTipoAmbiente::taProducao;
    QString CNPJCPF;
    QString Versao;
    QString GerarXML() const;
};

class TMDFeWebService : public talvex::dfe::WebServiceDaFamilia<
                            TRUVeMDFe, TConfiguracoesMDFe, RUVeMDFeConversao::TStatusRUVeMDFe,
                            RUVeMDFeConversao::TLayOutMDFe, RUVeMDFeConversao::TStatusRUVeMDFe::stMDFeIdle> {
public:
    TMDFeWebService(TRUVeMDFe* AOwner, const Identidade& AIdentidade);

protected:
    void DefinirURL() override;

    // The table's address and version of the layout for a state and environment, from a starting version.
    void LerEndereco(const QString& AUF, TRUVeTipoAmbiente AAmbiente, double AVersao);
    // The SOAP service name (namespace + "/wsdl/" + name) and its action.
    void DefinirServico(const char* ANome, const char* AAcao);
};

// What the sending and the receipt operations share: the outcome values and the document list.
class TMDFeServicoLote : public talvex::dfe::ServicoDoLote<TMDFeWebService> {
public:
    QString Recibo() const { return FRecibo.trimmed(); }
    void SetRecibo(const QString& AValue) { FRecibo = AValue; }

    // The outcome of another operation, so that callers of either see it.
    void CopiarResultado(const TMDFeServicoLote& AOutro);

protected:
    TMDFeServicoLote(TRUVeMDFe* AOwner, TManifestos& AManifestos, const Identidade& AIdentidade);
    void PrepararServico() override;
    // The address of the service for the first document's state; a document of another environment raises.
    void DefinirEnderecoDoLote(RUVeMDFeConversao::TLayOutMDFe ALayout);
    // Applies an authorising protocol to its document: digest, procMDFe, the processed XML and its file.
    void AplicarProtocolo(const TProcDFe& AProt, const QString& AXMLProt, TRUVeTipoAmbiente AtpAmb,
                          const QString& AverAplic);

    TManifestos& FManifestos;
    double FVersaoLote = 3.00;
};

class TMDFeRecepcao : public talvex::dfe::EnvioDoLote<TMDFeServicoLote, RUVeMDFe::TRetConsSitMDFe> {
public:
    TMDFeRecepcao(TRUVeMDFe* AOwner, TManifestos& AManifestos);
    ~TMDFeRecepcao() override;

protected:
    void PrepararServico() override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarPrefixoArquivo() override;
    QString GerarMsgLog() override;
};

class TMDFeConsultaRecibo : public talvex::dfe::ConsultaDoRecibo<TMDFeServicoLote> {
public:
    ~TMDFeConsultaRecibo() override;
    TRetConsReciDFe& MDFeRetorno() const { return *FRetornoRecibo; }

protected:
    TMDFeConsultaRecibo(TRUVeMDFe* AOwner, TManifestos& AManifestos, const Identidade& AIdentidade);
    void DefinirURL() override;
    void DefinirServicoEAction() override;
};

class TMDFeRetRecepcao : public talvex::dfe::RetornoDoLote<TMDFeConsultaRecibo> {
public:
    TMDFeRetRecepcao(TRUVeMDFe* AOwner, TManifestos& AManifestos);
    void Clear() override;
    const QString& ChaveMDFe() const { return FChave; }

protected:
    bool TratarProtocolos(TProtDFeCollection& AProtocolos) override;
    // An authorising protocol stays with its document.
    void desfazerProtocolo(const QString& AChave) override;
};

class TMDFeRecibo : public talvex::dfe::ReciboDoLote<TMDFeConsultaRecibo, true> {
public:
    TMDFeRecibo(TRUVeMDFe* AOwner, TManifestos& AManifestos);
    void Clear() override;
};

class TMDFeStatusServico : public TMDFeWebService {
public:
    explicit TMDFeStatusServico(TRUVeMDFe* AOwner);
    void Clear() override;

    QString versao, verAplic, xMotivo, xObs;
    TRUVeTipoAmbiente tpAmb = TRUVeTipoAmbiente::taProducao;
    int cStat = 0, cUF = 0, TMed = 0;
    QDateTime dhRecbto, dhRetorno;

protected:
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;
    QString GerarMsgErro(const std::exception&) override;
};

class TMDFeConsulta
    : public talvex::dfe::ServicoDeConsulta<TMDFeWebService, TConsSitMDFe, &TConsSitMDFe::chMDFe> {
public:
    TMDFeConsulta(TRUVeMDFe* AOwner, TManifestos& AManifestos);
    ~TMDFeConsulta() override;
    void Clear() override;

    const QString& MDFeChave() const { return FChave; }
    // Checks the key ("Chave "…" inválida." otherwise) and keeps its digits.
    void SetMDFeChave(const QString& AValue);

    const QString& RetMDFeDFe() const { return FRetDFe; }
    TProcDFe& protMDFe() const { return *FprotMDFe; }
    RUVeMDFe::TRetEventoMDFeCollection& procEventoMDFe() const { return *FprocEventoMDFe; }
    RUVeMDFe::TProcInfraSA& procInfraSA() const { return *FprocInfraSA; }

protected:
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;

private:
    void atualizarDocumento(TManifesto& AManifesto, const RUVeMDFe::TRetConsSitMDFe& ARet,
                            const QString& AEventos);
    void salvarEventos(QString AEventos);

    TManifestos& FManifestos;
    std::unique_ptr<TProcDFe> FprotMDFe;
    std::unique_ptr<RUVeMDFe::TRetEventoMDFeCollection> FprocEventoMDFe;
    std::unique_ptr<RUVeMDFe::TProcInfraSA> FprocInfraSA;
};

class TMDFeConsultaMDFeNaoEnc : public TMDFeWebService {
public:
    explicit TMDFeConsultaMDFeNaoEnc(TRUVeMDFe* AOwner);
    ~TMDFeConsultaMDFeNaoEnc() override;
    void Clear() override;

    QString CNPJCPF;
    QString versao, verAplic, xMotivo;
    TRUVeTipoAmbiente tpAmb = TRUVeTipoAmbiente::taProducao;
    int cStat = 0, cUF = 0;
    RUVeMDFe::TRetInfMDFeCollection& InfMDFe() const { return *FInfMDFe; }

protected:
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;
    QString GerarMsgErro(const std::exception&) override;

private:
    std::unique_ptr<RUVeMDFe::TRetInfMDFeCollection> FInfMDFe;
    std::unique_ptr<RUVeMDFe::TRetConsMDFeNaoEnc> FRetorno;
};

class TMDFeEnvEvento : public talvex::dfe::ServicoDeEvento<TMDFeWebService, RUVeEventoMDFe::TRetEventoMDFe> {
public:
    TMDFeEnvEvento(TRUVeMDFe* AOwner, RUVeEventoMDFe::TEventoMDFe& AEvento);
    ~TMDFeEnvEvento() override;
    void Clear() override;

protected:
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;

private:
    RUVeEventoMDFe::TEventoMDFe& FEvento;
    QString FCNPJ;
};

class TDistribuicaoDFe : public talvex::dfe::ServicoDeDistribuicao<TMDFeWebService> {
public:
    explicit TDistribuicaoDFe(TRUVeMDFe* AOwner);

    QString chMDFe;

protected:
    bool TratarResposta() override;
};

class TMDFeEnvioWebService : public TMDFeWebService {
public:
    explicit TMDFeEnvioWebService(TRUVeMDFe* AOwner);

    QString XMLEnvio, URLEnvio, Versao;
    QString SoapActionEnvio;

protected:
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    QString GerarVersaoDadosSoap() override;
    bool TratarResposta() override;
    QString GerarMsgErro(const std::exception&) override;
};

class TWebServices
    : public talvex::dfe::OperacoesDaFamilia<TMDFeStatusServico, TMDFeRecepcao, TMDFeRetRecepcao, TMDFeRecibo,
                                             TMDFeConsulta, TMDFeEnvEvento, TDistribuicaoDFe,
                                             TMDFeEnvioWebService> {
public:
    explicit TWebServices(TRUVeMDFe* AOwner);
    ~TWebServices();

    TRUVeMDFe* RUVeMDFe() const { return FRUVeMDFe; }
    TMDFeConsultaMDFeNaoEnc& ConsMDFeNaoEnc() const { return *FConsMDFeNaoEnc; }

    // Sends the one manifest and, when the authority answered with a receipt (103), polls it. True, or
    // raises with the authority's reason (false when the log handler took the error).
    bool Envia(qint64 ALote, bool ASincrono);
    bool Envia(const QString& ALote, bool ASincrono);
    // True, or raises with the query's reason (false when handled).
    bool ConsultaMDFeNaoEnc(const QString& ACNPJCPF);

private:
    TRUVeMDFe* FRUVeMDFe;
    std::unique_ptr<TMDFeConsultaMDFeNaoEnc> FConsMDFeNaoEnc;
};

// The schema of the detail of an event type the program sends; schErro for any other.
RUVeMDFeConversao::TSchemaMDFe schemaDoEvento(TRUVeTipoEvento ATipo);

} // namespace RUVeMDFeWebServices
