#pragma once

// The question for one CT-e by its access key, with its protocol, cancellation and events (a loaded
// document with that key is brought up to date and saved), and the voiding of a range of unused numbers
// (3.00 only), kept as a processed voiding once granted.

#include "fiscal/cte/cte_webservice.h"
#include "fiscal/cte/mensagens_cte.h"
#include "fiscal/dfe/webservice_servicos.h"

#include <QDateTime>
#include <memory>

class TConhecimentos;
class Conhecimento;
namespace RUVeCTe {
class TProcCTe;
}

class TCTeConsulta : public talvex::dfe::ServicoDeConsulta<TCTeWebService, RUVeCTe::TConsSitCTe,
                                                           &RUVeCTe::TConsSitCTe::chCTe> {
public:
    TCTeConsulta(TRUVeCTe* AOwner, TConhecimentos& AConhecimentos);
    ~TCTeConsulta() override;
    void Clear() override;

    const QString& CTeChave() const { return FChave; }
    // Keeps the digits; raises "Chave "…" inválida." when they are no valid access key.
    void SetCTeChave(const QString& AValue);

    const QString& RetCTeDFe() const { return FRetDFe; }
    RUVeCTe::TProcCTe& protCTe() const { return *FprotCTe; }
    const RUVeCTe::TRetCancCTe& retCancCTe() const { return FretCancCTe; }
    // The events of the last answer (none before the first).
    const RUVeCTe::TRetEventoCTeCollection& procEventoCTe() const;

protected:
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;

private:
    void atualizarDocumento(Conhecimento& ADoc, const RUVeCTe::TRetConsSitCTe& ARet);
    void SalvarEventos(const QString& AVersao);

    TConhecimentos& FConhecimentos;
    std::unique_ptr<RUVeCTe::TProcCTe> FprotCTe;
    RUVeCTe::TRetCancCTe FretCancCTe;
    std::unique_ptr<RUVeCTe::TRetConsSitCTe> FRetorno;
    RUVeCTe::TRetEventoCTeCollection FSemEventos;
};

class TCTeInutilizacao : public talvex::dfe::ServicoDeInutilizacao<TCTeWebService> {
public:
    explicit TCTeInutilizacao(TRUVeCTe* AOwner);

    const QString& XML_procInutCTe() const { return XMLProcessado(); }

protected:
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
};
