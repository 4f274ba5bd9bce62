#pragma once

class Tdm;

// Registers the people screens with the main window's menu and points the people register at the sales
// data access (the city of a person's sales moves with the person) and at the tab host.
void InstalarTelasPessoa(Tdm& modulo);
// Only the sales link, for programs and tests without the main window.
void InstalarVendasPessoa(Tdm& modulo);
