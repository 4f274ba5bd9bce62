#pragma once

#include <memory>

class QWidget;
class Tdm;
namespace talvex::comm {
class IDocumentoEmail;
}

// Registers the order lists of the standard, rental and hour-bank layouts ("Serviços", "ServiçosL2",
// "ServiçosL4", each with its document docked) and the service-order document with the main window, on
// sessions under the operator's login, and gives the sale screen its import of finished orders.
void InstalarTelasServicos(Tdm& modulo);

// The e-mail document of the standard list's tab ("Serviços"): the order on its document, its customer's
// addresses and the order printout as "OS" + number + ".pdf", printed from that data module.
std::unique_ptr<talvex::comm::IDocumentoEmail> DocumentoEmailServico(QWidget* lista, Tdm* dados);
