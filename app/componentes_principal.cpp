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
#include "platform/db/query.h"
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

namespace {

// Hangs the status window on the component of a family of that type.
template <class F, class C>
void seguirStatusPrincipal(talvex::host::ComponentFamily& familia, std::unique_ptr<C> F::*componente,
                           void (*status)(const C&)) {
    if (auto* f = dynamic_cast<F*>(&familia)) {
        C* c = (f->*componente).get();
        c->OnStatusChange = [c, status] { status(*c); };
    }
}

template <class F> void tentarPrincipal(const F& f) {
    try {
        f();
    } catch (const ERUVeException& e) {
        ShowMessage(e.Message());
    }
}

} // namespace

void ConfigurarComponentesPrincipal(TTDI& tdi, Tdm& modulo) {
    if (!componentes)
        return;
    talvex::host::ComponentHost& host = *componentes;
    // The status window follows the web-service calls of each document's component, which is made when a
    // screen first uses it.
    host.AoFazer([](talvex::host::ComponentFamily& familia) {
        using namespace talvex::host;
        seguirStatusPrincipal(familia, &FamiliaNFe::RUVeNFe, StatusNFe);
        seguirStatusPrincipal(familia, &FamiliaMDFe::RUVeMDFe, StatusMDFe);
        seguirStatusPrincipal(familia, &FamiliaCTe::RUVeCTe, StatusCTe);
        seguirStatusPrincipal(familia, &FamiliaNFSe::RUVeNFSe1, StatusNFSe);
        if (auto* f = dynamic_cast<FamiliaSAT*>(&familia)) {
            TRUVeSAT* sat = f->RUVeSAT1.get();
            sat->OnAguardandoRespostaChange = [sat] { StatusSAT(*sat); };
        }
    });
    QPointer<TTDI> abas(&tdi);
    TRUVeLCB* leitor = host.Familia<talvex::host::FamiliaLCB>().RUVeLCB.get();
    leitor->OnLeCodigo = [abas, leitor] {
        if (abas)
            RUVeLCBLeCodigo(*abas, leitor->UltimoCodigo());
    };
    const talvex::host::ContextoEmpresa empresa = talvex::host::ContextoDe(*modulo.Ini, *modulo.ZQEmpresa);
    // The reader serves every screen that takes codes, so it starts with the main window.
    for (const char* familia : {talvex::host::FamiliaPosPrinter::kNome, talvex::host::FamiliaETQ::kNome,
                                talvex::host::FamiliaLCB::kNome})
        tentarPrincipal([&] { host.Configurar(QString::fromLatin1(familia), empresa); });
    // The SAT and the NF-e take the open company's settings when a screen first makes them (the NF-e with
    // its printers, the SAT with its receipts), and say then what could not be read.
    host.AoFazer([&modulo](talvex::host::ComponentFamily& familia) {
        using namespace talvex::host;
        if (familia.Nome() != QLatin1String(FamiliaSAT::kNome) &&
            familia.Nome() != QLatin1String(FamiliaNFe::kNome))
            return;
        tentarPrincipal([&] { ConfigurarFamilia(familia, ContextoDe(*modulo.Ini, *modulo.ZQEmpresa)); });
        // A stored SAT model this program cannot drive is said once; the other SAT settings were applied.
        if (auto* sat = dynamic_cast<FamiliaSAT*>(&familia); sat && !sat->AvisoModelo.isEmpty())
            ShowMessage(sat->AvisoModelo);
    });
}

} // namespace talvex::app
