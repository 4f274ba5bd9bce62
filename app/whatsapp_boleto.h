#pragma once

#include "finance/cobranca_bancaria.h"

class TWhatsAppEnvio;

namespace talvex::app {

// The slip screen's WhatsApp channel over the company's gateway client and its send dialog. The client
// stays the caller's; a null client gives a channel that is never online.
talvex::finance::CanalWhatsAppBoleto CanalWhatsAppBoleto(TWhatsAppEnvio* cliente, QWidget* parent);

// Makes every slip screen of this login use the main window's client.
void LigarWhatsAppBoleto(TWhatsAppEnvio* cliente);

} // namespace talvex::app
