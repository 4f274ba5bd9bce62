// The registration table of the component host. A new family is its class in a file of its own and one row
// here; a family made after others may take them from the host (rows are made top to bottom).
#include "host/component_host.h"
#include "host/familia_boleto.h"
#include "host/familia_consultas.h"
#include "host/familia_cte.h"
#include "host/familia_etq.h"
#include "host/familia_lcb.h"
#include "host/familia_mail.h"
#include "host/familia_mdfe.h"
#include "host/familia_nfe.h"
#include "host/familia_nfse.h"
#include "host/familia_pos_printer.h"
#include "host/familia_sat.h"
#include "host/familia_tef.h"

namespace talvex::host {

namespace {

template <class F> FamiliaRegistrada linha() {
    return {F::kNome,
            [](ComponentHost&) -> std::unique_ptr<ComponentFamily> { return std::make_unique<F>(); }};
}

} // namespace

const std::vector<FamiliaRegistrada>& FamiliasRegistradas() {
    static const std::vector<FamiliaRegistrada> tabela = {
        linha<FamiliaMail>(),
        linha<FamiliaPosPrinter>(),
        linha<FamiliaETQ>(),
        linha<FamiliaLCB>(),
        linha<FamiliaTEF>(),
        linha<FamiliaBoleto>(),
        linha<FamiliaConsultas>(),
        {FamiliaNFe::kNome,
         [](ComponentHost& h) -> std::unique_ptr<ComponentFamily> {
             return std::make_unique<FamiliaNFe>(h.Familia<FamiliaMail>(), h.Familia<FamiliaPosPrinter>());
         }},
        {FamiliaMDFe::kNome,
         [](ComponentHost& h) -> std::unique_ptr<ComponentFamily> {
             return std::make_unique<FamiliaMDFe>(h.Familia<FamiliaMail>());
         }},
        {FamiliaCTe::kNome,
         [](ComponentHost& h) -> std::unique_ptr<ComponentFamily> {
             return std::make_unique<FamiliaCTe>(h.Familia<FamiliaMail>());
         }},
        {FamiliaSAT::kNome,
         [](ComponentHost& h) -> std::unique_ptr<ComponentFamily> {
             return std::make_unique<FamiliaSAT>(h.Familia<FamiliaMail>(), h.Familia<FamiliaPosPrinter>());
         }},
        {FamiliaNFSe::kNome,
         [](ComponentHost& h) -> std::unique_ptr<ComponentFamily> {
             return std::make_unique<FamiliaNFSe>(h.Familia<FamiliaMail>());
         }},
    };
    return tabela;
}

} // namespace talvex::host
