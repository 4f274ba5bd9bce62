/*
 * Hands one saved sale to the sales desk as the desk's whole list, marked as NF-e or NFC-e, then
 * either shows the NF-e tab or issues the document at once.
 */
#include "sales/venda_nfe.h"

#include "platform/base/ini_file.h"
#include "sales/mesa_vendas.h"

namespace talvex::sales {

namespace {

void entregarNaMesa(MesaVendas& mesa, int codVenda, ModeloDFMesa modelo) {
    // A reference to the desk's own list: clearing it drops earlier sales, so none of them stays
    // beside this one.
    QStringList& ids = mesa.SaidasID();
    ids.clear();
    ids.append(QString::number(codVenda));
    mesa.SetModeloDF(modelo);
}

} // namespace

void EntregarNFe(MesaVendas& mesa, int codVenda) {
    entregarNaMesa(mesa, codVenda, ModeloDFMesa::moNFe);
    mesa.MostrarAbaNFe();
}

void EmitirNFCe(MesaVendas& mesa, int codVenda) {
    entregarNaMesa(mesa, codVenda, ModeloDFMesa::moNFCe);
    mesa.ConfigurarEmissaoDF();
    mesa.CriarEnviar();
}

void OpcoesNFCe(MesaVendas& mesa, int codVenda) {
    entregarNaMesa(mesa, codVenda, ModeloDFMesa::moNFCe);
    mesa.ConfigurarEmissaoDF();
    mesa.MostrarAbaNFe();
}

bool ModoNFCe(TCustomIniFile& ini) {
    return ini.ReadBool(QStringLiteral("SAT"), QStringLiteral("UtilizarNFCE"), false);
}

} // namespace talvex::sales
