#pragma once

#include <QString>
#include <QStringList>

namespace talvex::sales {

// The fiscal model the sales desk issues.
enum class ModeloDFMesa { moNFe, moNFCe };

// What the sale screen needs of the sales desk ("Saídas") to hand a saved sale to its fiscal tab: the list
// of sale codes the tab works on, the model, the tab itself and the NFC-e's one-step issue. The desk numbers,
// fills, signs and sends the document; the sale screen only hands the sale over.
class MesaVendas {
public:
    virtual ~MesaVendas() = default;
    virtual QStringList& SaidasID() = 0;
    virtual void SetModeloDF(ModeloDFMesa modelo) = 0;
    // Shows the desk's "Nota Fiscal Eletrônica" tab.
    virtual void MostrarAbaNFe() = 0;
    virtual void ConfigurarEmissaoDF() = 0;
    // Numbers, fills, sends and prints the documents of SaidasID at once.
    virtual void CriarEnviar() = 0;
};

} // namespace talvex::sales
