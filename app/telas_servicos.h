#pragma once

// Registers the standard order list ("Serviços", the document docked in it) and the service-order document
// with the main window on sessions under the operator's login, and gives the sale screen its import
// of finished orders.
void InstalarTelasServicos();
