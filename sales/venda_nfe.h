#pragma once

class TCustomIniFile;

namespace talvex::sales {

class MesaVendas;

// "&Nota Fiscal Eletrônica": the saved sale goes alone to the desk's list and the desk shows its NF-e tab;
// nothing is sent here.
void EntregarNFe(MesaVendas& mesa, int codVenda);
// "Emissão - F2" of NFC-e mode: the saved sale alone in the desk's list, issued as an NFC-e at once.
void EmitirNFCe(MesaVendas& mesa, int codVenda);

// "Opções - F6" of NFC-e mode: the saved sale alone in the desk's list as an NFC-e, the desk set up for it
// and its "Nota Fiscal Eletrônica" tab shown; nothing is sent here.
void OpcoesNFCe(MesaVendas& mesa, int codVenda);

// NFC-e mode: ini "SAT"/"UtilizarNFCE" (false by default).
bool ModoNFCe(TCustomIniFile& ini);

} // namespace talvex::sales
