#pragma once

class Tdm;

#include "comm/email_documento.h"

#include <memory>

class QWidget;

// Points the screens that mail documents through an OAuth2 authorisation (the slip e-mail) at the mail
// authorisation dialog, over the program's ini file.
void InstalarEnvioEmailOAuth(Tdm& modulo);
// The document e-mail dialog: the tab host's lookup and the kinds the program's own screens render.
void InstalarEmailDocumento(Tdm& modulo);

namespace talvex::app {
// "Orçamentos": the browsed quote of the older quote search, to its customer's addresses, as
// "ORC_" + number + "_" + name + "_" + date + ".pdf" made by the search's quote printout.
std::unique_ptr<talvex::comm::IDocumentoEmail> DocumentoEmailOrcamento(QWidget* mesa);
} // namespace talvex::app
