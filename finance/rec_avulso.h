#pragma once

#include "finance/pagar_avulso.h"

namespace talvex::finance {

class TRecebimentos;

// Stand-alone receivables ("Receita") on the receivables screen's current-instalment dataset: the same
// rules as the stand-alone payables, on "VCTOVENDA" with their own "CODREC_AVULSO".
class RecAvulso : public ContaAvulsa {
public:
    RecAvulso(TRecebimentos& tela, const QString& usuario);

    void Fechar() override;
    // "Consulta Cod. Avulso:": moves the page to the instalments of the code (shown on their own when they
    // are older than the page's). False when the text is no code or no instalment has it.
    bool ConsultarCodigo(const QString& texto);
    // Whether a saved instalment of this means asks for its bank entry.
    static bool PedeLancamentoConta(const QString& tipoPagto);

private:
    TRecebimentos& m_tela;
};

} // namespace talvex::finance
