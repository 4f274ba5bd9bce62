#pragma once

#include "bankslip/webservices/boleto_ws_rest_json.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// What a writer's request beside the title's own one gave back.
struct RespostaChamada {
    bool respondeu = false;
    int http = 0;
    QString texto;
    QString falha; // the transport's reason when no answer came
    bool Sucesso() const { return respondeu && http >= 200 && http <= 299; }
    // The answer in the operator's words, for a refusal: the code and the text (or the transport's reason).
    QString Descricao() const;
};

// A reader whose writer may keep a title back before its request (a step before it failed, or the service
// already holds it): the title's return then carries only the reason, when there is one.
class TRetornoEnvioRetido : public TRetornoEnvioRESTJSON {
public:
    using TRetornoEnvioRESTJSON::TRetornoEnvioRESTJSON;
    void Reter(const QString& motivo) {
        FRetido = true;
        FMotivoRetido = motivo;
    }

protected:
    // The start of a title's reading: a title kept back (its return holds the reason, result false), a
    // registration without answer, then the answer opened (AbrirResposta). Null when there is nothing more to
    // read, with `resultado` the reader's result.
    std::unique_ptr<TRUVeJSONObject> abrirTitulo(TRUVeBoletoRetornoWS* r, bool& resultado);
    // A title's answer read whole: opened by abrirTitulo; outside 2xx `recusar` writes the rejections and
    // the result is `resultadoRecusa`; otherwise `ler` reads it, any failure becoming a rejection.
    bool lerTitulo(TRUVeBoletoRetornoWS* r, const std::function<void(const TRUVeJSONObject*)>& recusar,
                   bool resultadoRecusa, const std::function<bool(const TRUVeJSONObject*)>& ler);

private:
    bool FRetido = false;
    QString FMotivoRetido;
};

namespace talvex::bankslip::ws {
// A request beside the title's own (an account or customer step) over the writer's transport: its proxy,
// TLS material and server verification, time-out, and the masked log. Bodies travel as UTF-8.
RespostaChamada ChamadaAuxiliar(TBoletoWSREST& w, const QString& metodo, const QString& url,
                                const QStringList& cabecalhos, const QString& corpo = QString());
// The current title is not sent: no answer, no code, and `motivo` (empty for a title left alone on purpose)
// for the reader, which must be a TRetornoEnvioRetido. Answers false, as the send does.
bool ReterTitulo(TBoletoWSClass& w, const QString& motivo);
} // namespace talvex::bankslip::ws
