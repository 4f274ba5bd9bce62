#pragma once

class Tdm;

// Registers "Rotas", "Veículos" and "Expedição" with the main window's menu: the registers on connections of
// their own opened from the login session, the expedition filters on the work connection with the
// printouts behind "Gerar Relatório".
void InstalarTelasEntrega(Tdm& modulo);
