/*
 * Sets up the label printer with start values, then replaces its port, temperature and speed
 * together in one deferred step.
 */
#include "host/familia_etq.h"

#include "components/ruve_etq.h"
#include "host/leitor_componente.h"

namespace talvex::host {

FamiliaETQ::FamiliaETQ() : RUVeETQ(std::make_unique<TRUVeETQ>()) {
    RUVeETQ->Modelo = TRUVeETQModelo::etqEpl2;
    RUVeETQ->DPI = TRUVeETQDPI::dpi600;
    RUVeETQ->SetPorta(QStringLiteral("LPT1"));
}

FamiliaETQ::~FamiliaETQ() = default;

void FamiliaETQ::Preparar(LeitorComponente& r, const ContextoEmpresa&, Passos& passos) {
    const QString s = QStringLiteral("ETQ");
    const QString porta = r.texto(s, QStringLiteral("PORTA")).trimmed();
    // Leaving before the step is queued keeps all three earlier values, even when TEMPERATURA or
    // VELOCIDADE is stored.
    if (porta.isEmpty())
        return;
    const int temperatura = r.inteiro(s, QStringLiteral("TEMPERATURA"), 15);
    const int velocidade = r.inteiro(s, QStringLiteral("VELOCIDADE"), 6);
    // Uses the family when it runs, so the family must outlive passos.
    passos.push_back([=, this] {
        RUVeETQ->SetPorta(porta);
        RUVeETQ->Temperatura = temperatura;
        RUVeETQ->Velocidade = velocidade;
    });
}

} // namespace talvex::host
