#pragma once

#include "commerce/quotes/impressos_orcamento.h"
#include "reports/impresso.h"

#include <functional>
class TRUVePosPrinter;

namespace talvex::report {
class Report;
}

namespace talvex::reports {

// The quote screens' printouts: each call creates its printout, sends it where
// asked and frees it. Failures come back as the printout's Portuguese message, with nothing previewed,
// written or printed.
class ImpressosOrcamentoRelatorios : public talvex::commerce::IImpressosOrcamento {
public:
    // The printouts' inputs, taken at each call (the program's, handed by its set-up).
    explicit ImpressosOrcamentoRelatorios(FonteEntradas entradas);

    // Layouts 1 to 4 by OPCAO_MODELO_ORCAMENTO (any other value is layout 1). Layout 4 is always previewed;
    // the printer without preview ("&Proposta") takes layout 2 when the option is 2 and layout 1 otherwise.
    bool GerarOrc(int codOrc, const talvex::commerce::OpcoesImpressaoOrcamento& opcoes,
                  talvex::commerce::DestinoOrcamento destino, const QString& caminhoPdf,
                  QString* erro) override;
    bool GerarOrcAntigo(int codOrc, const talvex::commerce::OpcoesImpressaoOrcamento& opcoes,
                        talvex::commerce::DestinoOrcamento destino, const QString& caminhoPdf,
                        QString* erro) override;
    // Captions: the status filter first, then the period.
    bool RelatorioConsulta(TDataSet& lista, const QStringList& legendas, QString* erro) override;
    bool ImprimirCupom(const talvex::commerce::CupomOrcamento& cupom, QString* erro) override;

    // Sends a prepared printout to the printer without preview; empty: the frame's print call (the
    // settings' printer). A file printer takes its place in tests.
    std::function<void(talvex::report::Report&)> EnviarImpressora;
    // The receipt printer of the component host; none leaves the receipt copy unavailable.
    std::function<TRUVePosPrinter*()> ImpressoraPos;

private:
    FonteEntradas m_entradas;
};

} // namespace talvex::reports
