#include "app/componentes_principal.h"

#include "app/frm_status.h"
#include "app/tdi.h"
#include "components/ruve_lcb.h"
#include "data/tdm.h"
#include "fiscal/cte/cte_component.h"
#include "fiscal/mdfe/mdfe_component.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "fiscal/sat/sat.h"
#include "host/familia_cte.h"
#include "host/familia_etq.h"
#include "host/familia_lcb.h"
#include "host/familia_mdfe.h"
#include "host/familia_nfe.h"
#include "host/familia_nfse.h"
#include "host/familia_pos_printer.h"
#include "host/familia_sat.h"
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
    if (!dm || !componentes)
        return;
    talvex::host::ComponentHost& host = *componentes;
    TRUVeNFe* nfe = host.Familia<talvex::host::FamiliaNFe>().RUVeNFe.get();
    nfe->OnStatusChange = [nfe] { StatusNFe(*nfe); };
    TRUVeMDFe* mdfe = host.Familia<talvex::host::FamiliaMDFe>().RUVeMDFe.get();
    mdfe->OnStatusChange = [mdfe] { StatusMDFe(*mdfe); };
    TRUVeCTe* cte = host.Familia<talvex::host::FamiliaCTe>().RUVeCTe.get();
    cte->OnStatusChange = [cte] { StatusCTe(*cte); };
    TRUVeNFSeX* nfse = host.Familia<talvex::host::FamiliaNFSe>().RUVeNFSe1.get();
    nfse->OnStatusChange = [nfse] { StatusNFSe(*nfse); };
    TRUVeSAT* sat = host.Familia<talvex::host::FamiliaSAT>().RUVeSAT1.get();
    sat->OnAguardandoRespostaChange = [sat] { StatusSAT(*sat); };
    QPointer<TTDI> abas(&tdi);
    TRUVeLCB* leitor = host.Familia<talvex::host::FamiliaLCB>().RUVeLCB.get();
    leitor->OnLeCodigo = [abas, leitor] {
        if (abas)
            RUVeLCBLeCodigo(*abas, leitor->UltimoCodigo());
    };
    auto tentar = [](const auto& f) {
        try {
            f();
        } catch (const ERUVeException& e) {
            ShowMessage(e.Message());
        }
    };
    const talvex::host::ContextoEmpresa empresa = talvex::host::ContextoDoModulo(*dm);
    // The reader serves every screen that takes codes, so it starts with the main window.
    for (const char* familia : {talvex::host::FamiliaSAT::kNome, talvex::host::FamiliaNFe::kNome,
                                talvex::host::FamiliaPosPrinter::kNome, talvex::host::FamiliaETQ::kNome,
                                talvex::host::FamiliaLCB::kNome})
        tentar([&] { host.Configurar(QString::fromLatin1(familia), empresa); });
    // A stored SAT model this program cannot drive is said once; the other SAT settings were applied.
    const QString aviso = host.Familia<talvex::host::FamiliaSAT>().AvisoModelo;
    if (!aviso.isEmpty())
        ShowMessage(aviso);
}

} // namespace talvex::app
