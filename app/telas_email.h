#pragma once

// Points the screens that mail documents through an OAuth2 authorisation (the slip e-mail) at the mail
// authorisation dialog, over the program's ini file.
void InstalarEnvioEmailOAuth();
