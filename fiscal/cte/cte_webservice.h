#pragma once

// Base of every CT-e web-service operation: the status the component reports while a call runs, the
// endpoint from the CT-e service table, the SOAP header rule (the 4.00 services take none), and the service
// status and taxpayer-register queries, which need nothing more.

#include "fiscal/cte/conversao_cte.h"
#include "fiscal/dfe/webservice.h"
#include "fiscal/dfe/webservice_familia.h"
#include "fiscal/dfe/webservice_respostas.h"
#include "fiscal/dfe/webservice_servicos.h"

#include <QDateTime>
#include <QString>
#include <memory>

class TRUVeCTe;
class TConfiguracoesCTe;

class TCTeWebService
    : public talvex::dfe::WebServiceDaFamilia<TRUVeCTe, TConfiguracoesCTe, RUVeCTeConversao::TStatusRUVeCTe,
                                              RUVeCTeConversao::TLayOutCTe,
                                              RUVeCTeConversao::TStatusRUVeCTe::stCTeIdle> {
public:
    TCTeWebService(TRUVeCTe* AOwner, const Identidade& AIdentidade);

protected:
    void DefinirURL() override;

    RUVeCTeConversao::TVersaoCTe VersaoDF() const;
    // "cteCabecMsg" below 4.00, none from 4.00.
    void AplicarRegraCabecalho();
    // The address and version of the layout's service in the section given, for the model given.
    void LerEndereco(RUVeCTeConversao::TModeloCTe AModelo, const QString& ASecao, double AVersao);
};

class TCTeStatusServico : public talvex::dfe::ServicoDeStatus<TCTeWebService> {
public:
    explicit TCTeStatusServico(TRUVeCTe* AOwner);

protected:
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
};

class TCTeConsultaCadastro : public talvex::dfe::ServicoDeCadastro<TCTeWebService> {
public:
    explicit TCTeConsultaCadastro(TRUVeCTe* AOwner);

protected:
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    void DefinirEnvelopeSoap() override;
    bool TratarResposta() override;
};

namespace talvex::cte {
using talvex::dfe::codigoDaUF;
using talvex::dfe::dataHoraLog;
} // namespace talvex::cte
