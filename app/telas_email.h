#pragma once

// Points the screens that mail documents through an OAuth2 authorisation (the slip e-mail) at the mail
// authorisation dialog, over the program's ini file.
void InstalarEnvioEmailOAuth();
// The document e-mail dialog: the tab host's lookup and the kinds the program's own screens render.
void InstalarEmailDocumento();
