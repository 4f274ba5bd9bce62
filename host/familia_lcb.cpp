/*
 * Sets up the barcode reader and queues one step that stops it, changes its port and suffix
 * settings and starts it again.
 */
#include "host/familia_lcb.h"

#include "components/ruve_lcb.h"
#include "host/leitor_componente.h"

namespace talvex::host {

FamiliaLCB::FamiliaLCB() : RUVeLCB(std::make_unique<TRUVeLCB>()) {
    RUVeLCB->Sufixo = QStringLiteral("#13");
    RUVeLCB->Intervalo = 300;
}

FamiliaLCB::~FamiliaLCB() = default;

void FamiliaLCB::Preparar(LeitorComponente& r, const ContextoEmpresa&, Passos& passos) {
    const QString s = QStringLiteral("LCB");
    const QString porta = r.texto(s, QStringLiteral("PORTA")).trimmed();
    if (porta.isEmpty())
        return;
    const bool excluir = r.booleano(s, QStringLiteral("EXCLUIR_SUFIXO"), true);
    const QString sufixo = r.texto(s, QStringLiteral("SUFIXO")).trimmed();
    passos.push_back([=, this] {
        TRUVeLCB& l = *RUVeLCB;
        // Stopped first so that the port is not changed while the reader is active.
        l.Desativar();
        l.Device.Porta = porta;
        l.ExcluirSufixo = excluir;
        // An empty SUFIXO keeps the suffix already set: the constructor's at first, later the last
        // one configured.
        if (!sufixo.isEmpty())
            l.Sufixo = sufixo;
        l.Ativar();
    });
}

} // namespace talvex::host
