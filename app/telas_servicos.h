#pragma once

// Registers the order lists of the standard, rental and hour-bank layouts ("Serviços", "ServiçosL2",
// "ServiçosL4", each with its document docked) and the service-order document with the main window, on
// sessions under the operator's login, and gives the sale screen its import of finished orders.
void InstalarTelasServicos();
