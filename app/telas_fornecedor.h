#pragma once

class Tdm;

// Registers the supplier and seller screens with the main window's menu and points the pickers and lookups
// at the tab host, so that their choices reach the screen of the active tab.
void InstalarTelasFornecedor(Tdm& modulo);

class QWidget;
// The item picker over the work connection and the operator's group; it hands its choice to the screen of
// the active tab.
void AbrirSeletorDeProdutos(Tdm& modulo, QWidget* dono);

class TFrmPessoa;
// The people register as a tab, searched by the customer's code and opened on its record; null without a
// main window.
TFrmPessoa* AbrirCadastroDoCliente(Tdm& modulo, int codCli);
