#pragma once

#include "bankslip/webservices/boleto_ws.h"

namespace talvex::bankslip::ws {
// The factory of a SOAP bank interface by its writer's class name; empty for any other name.
FabricaPar FabricaSOAP(const char* escritor);
} // namespace talvex::bankslip::ws
