#include "app/componentes_principal.h"

#include "app/frm_status.h"
#include "app/tdi.h"
#include "components/ruve_lcb.h"
#include "data/tdm.h"
#include "fiscal/nfe/nfe_component.h"
#include "platform/base/dialogs.h"
#include "registers/tela_codigo_barras.h"

#include <QLineEdit>
#include <QPointer>

namespace talvex::app {

const char* const kAbasCodigoBarras[5] = {"Produtos", "Saídas", "Entradas", "Orçamentos", "Serviços"};

bool RUVeLCBLeCodigo(TTDI& tdi, const QString& codigo) {
    for (const char* aba : kAbasCodigoBarras) {
        auto* tela =
            dynamic_cast<talvex::registers::TelaCodigoBarras*>(tdi.FormularioNome(QString::fromUtf8(aba)));
        if (!tela)
            continue;
        QLineEdit* campo = tela->CampoCodigoBarras();
        if (!campo)
            return false;
        campo->setText(codigo);
        tela->LerCB();
        return true;
    }
    return false;
}

void ConfigurarComponentesPrincipal(TTDI& tdi) {
    if (!dm)
        return;
    TRUVeNFe* nfe = dm->RUVeNFe.get();
    nfe->OnStatusChange = [nfe] { StatusNFe(*nfe); };
    QPointer<TTDI> host(&tdi);
    TRUVeLCB* leitor = dm->RUVeLCB.get();
    leitor->OnLeCodigo = [host, leitor] {
        if (host)
            RUVeLCBLeCodigo(*host, leitor->UltimoCodigo());
    };
    auto tentar = [](const auto& f) {
        try {
            f();
        } catch (const ERUVeException& e) {
            ShowMessage(e.Message());
        }
    };
    tentar([] { dm->ConfigurarComponenteNFe(RUVeNFeConversao::TDFeModeloDF::moNFe); });
    tentar([] { dm->ConfigurarComponentePosPrinter(); });
    tentar([] { dm->ConfigurarComponenteETQ(); });
    // The reader serves every screen that takes codes, so it starts with the main window.
    tentar([] { dm->ConfigurarComponenteLCB(); });
}

} // namespace talvex::app
