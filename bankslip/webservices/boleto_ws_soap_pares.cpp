/*
 * Maps a writer's class name to the function that creates the matching writer and reader, so both
 * sides of a bank's interface come from one table entry.
 */
#include "bankslip/webservices/boleto_ws_soap_pares.h"

#include "bankslip/webservices/boleto_w_bancobrasil_soap.h"
#include "bankslip/webservices/boleto_w_caixa.h"
#include "bankslip/webservices/boleto_w_credisis.h"
#include "bankslip/webservices/boleto_w_santander.h"

#include <cstring>

namespace talvex::bankslip::ws {

namespace {

// The reader gets the Boleto() of the same ws the writer works for, so both see the same titles.
template <class Escritor, class Leitor> ParCriado criar(TBoletoWS* ws) {
    ParCriado p;
    p.escritor = std::make_unique<Escritor>(ws);
    p.leitor = std::make_unique<Leitor>(ws->Boleto());
    return p;
}

} // namespace

// Names must match exactly, letter case included. A null name gives the empty factory too, so test
// the result before calling it.
FabricaPar FabricaSOAP(const char* escritor) {
    static const std::pair<const char*, ParCriado (*)(TBoletoWS*)> kFabricas[] = {
        {"TBoletoW_BancoBrasil", criar<TBoletoW_BancoBrasil, TRetornoEnvio_BancoBrasil>},
        {"TBoletoW_Santander", criar<TBoletoW_Santander, TRetornoEnvio_Santander>},
        {"TBoletoW_Caixa", criar<TBoletoW_Caixa, TRetornoEnvio_Caixa>},
        {"TBoletoW_Credisis", criar<TBoletoW_Credisis, TRetornoEnvio_Credisis>},
    };
    if (escritor)
        for (const auto& [nome, criar] : kFabricas)
            if (std::strcmp(nome, escritor) == 0)
                return criar;
    return FabricaPar();
}

} // namespace talvex::bankslip::ws
