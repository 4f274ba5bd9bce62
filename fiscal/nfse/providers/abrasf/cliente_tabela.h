#pragma once

// A city's client that is its transport and its table, nothing else: every operation with a row is
// composed and sent by the frame from the table (nfse_webservice_tabela.h). A provider declares it with the
// function that gives its table, defined in its own file:
//
//     const TTabelaCliente& clienteXYZ();
//     using TRUVeNFSeXWebserviceXYZ = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteXYZ>;
//
// A client that overrides an operation stays a class of its own, deriving from its transport.

#include "fiscal/nfse/nfse_webservice.h"

namespace talvex::nfse {

template <class Transporte, const TTabelaCliente& (*ATabela)()> class TClienteTabela : public Transporte {
public:
    using Transporte::Transporte;

protected:
    const TTabelaCliente* Tabela() const override { return &ATabela(); }
};

} // namespace talvex::nfse
