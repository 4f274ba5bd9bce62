#pragma once

// Submission of the component's event batch: the authority that takes the type of the first event, a working
// copy of the batch written and each event signed, the message and every detail checked against their
// schemas, and the answer written back into the caller's events, each registered one with its processed event
// (procEventoNFe) built from its own signed request and its own answer.

#include "fiscal/nfe/nfe_webservice.h"

#include <memory>
#include <vector>

namespace RUVeEventoNFe {
class TEventoNFe;
class TRetEventoNFe;
} // namespace RUVeEventoNFe

class TNFeEnvEvento : public TNFeWebService {
public:
    TNFeEnvEvento(TRUVeNFe* AOwner, RUVeEventoNFe::TEventoNFe& AEvento);
    ~TNFeEnvEvento() override;
    void Clear() override;

    // Survives Clear; also the prefix of the saved request and answer.
    qint64 idLote = 0;
    int cStat() const { return FcStat; }
    const QString& xMotivo() const { return FxMotivo; }
    TRUVeTipoAmbiente TpAmb() const { return FTpAmb; }
    RUVeEventoNFe::TRetEventoNFe& EventoRetorno() const { return *FEventoRetorno; }

protected:
    QString ClassName() const override { return QStringLiteral("TNFeEnvEvento"); }
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirParametrosIntegrador() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarPrefixoArquivo() override;
    QString GerarMsgLog() override;

private:
    // What was sent of one event: its signed text, for the processed event.
    struct Enviado {
        QString assinado;
    };
    QString processado(const Enviado& AEnviado, const QString& AInfRetorno, const QString& AVersao) const;

    RUVeEventoNFe::TEventoNFe& FEvento;
    std::unique_ptr<RUVeEventoNFe::TRetEventoNFe> FEventoRetorno;
    std::vector<Enviado> FEnviados;
    int FcStat = 0;
    QString FxMotivo, FCNPJ, FIE;
    TRUVeTipoAmbiente FTpAmb = TRUVeTipoAmbiente::taProducao;
};

namespace talvex::nfe {
// The detail schema of an event type; schErro for a type without one.
RUVeNFeConversao::TSchemaNFe schemaDoEvento(TRUVeTipoEvento ATipo);
} // namespace talvex::nfe
