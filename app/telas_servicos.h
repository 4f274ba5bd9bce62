#pragma once

// Registers the service-order document with the main window's menu ("Serviços", opened alone until its list
// screen docks it) on a session of its own under the operator's login, and gives the sale screen its import
// of finished orders.
void InstalarTelasServicos();
