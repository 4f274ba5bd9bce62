#pragma once

// The web-service operations every family's component owns for its lifetime and reuses for every call: the
// service status, the sending and its receipt (polled and single), the query of a document, the events, the
// distribution and the free sending. They are made with the component, its document list and its event
// batch, and freed in the order they were made; the family adds its own operations and compound calls. The
// family's header may name incomplete operation classes; they are complete where the family's source makes
// and frees them.

#include <memory>

namespace talvex::dfe {

template <class TStatus, class TEnvio, class TRetorno, class TRecibo, class TConsulta, class TEvento,
          class TDistribuicao, class TEnvioWebService>
class OperacoesDaFamilia {
public:
    TStatus& StatusServico() const { return *FStatusServico; }
    TEnvio& Enviar() const { return *FEnviar; }
    TRetorno& Retorno() const { return *FRetorno; }
    TRecibo& Recibo() const { return *FRecibo; }
    TConsulta& Consulta() const { return *FConsulta; }
    TEvento& EnvEvento() const { return *FEnvEvento; }
    TDistribuicao& DistribuicaoDFe() const { return *FDistribuicaoDFe; }
    TEnvioWebService& EnvioWebService() const { return *FEnvioWebService; }
    OperacoesDaFamilia(const OperacoesDaFamilia&) = delete;
    OperacoesDaFamilia& operator=(const OperacoesDaFamilia&) = delete;

protected:
    template <class Componente, class Lista, class Lote>
    OperacoesDaFamilia(Componente* AOwner, Lista& ALista, Lote& AEventos)
        : FStatusServico(std::make_unique<TStatus>(AOwner)),
          FEnviar(std::make_unique<TEnvio>(AOwner, ALista)),
          FRetorno(std::make_unique<TRetorno>(AOwner, ALista)),
          FRecibo(std::make_unique<TRecibo>(AOwner, ALista)),
          FConsulta(std::make_unique<TConsulta>(AOwner, ALista)),
          FEnvEvento(std::make_unique<TEvento>(AOwner, AEventos)),
          FDistribuicaoDFe(std::make_unique<TDistribuicao>(AOwner)),
          FEnvioWebService(std::make_unique<TEnvioWebService>(AOwner)) {}
    ~OperacoesDaFamilia() {
        FStatusServico.reset();
        FEnviar.reset();
        FRetorno.reset();
        FRecibo.reset();
        FConsulta.reset();
        FEnvEvento.reset();
        FDistribuicaoDFe.reset();
        FEnvioWebService.reset();
    }

    // Runs an operation: true, or its message raised through the component (false when the log handler
    // took it).
    template <class Componente, class Op> static bool executar(Componente& AComponente, Op& AOperacao) {
        return AOperacao.Executar() || AComponente.GerarException(AOperacao.Msg);
    }

    // Each operation is owned here, for the component's lifetime.
    template <class T> using Operacao = std::unique_ptr<T>;
    Operacao<TStatus> FStatusServico;
    Operacao<TEnvio> FEnviar;
    Operacao<TRetorno> FRetorno;
    Operacao<TRecibo> FRecibo;
    Operacao<TConsulta> FConsulta;
    Operacao<TEvento> FEnvEvento;
    Operacao<TDistribuicao> FDistribuicaoDFe;
    Operacao<TEnvioWebService> FEnvioWebService;
};

} // namespace talvex::dfe
