#pragma once

#include <QString>

namespace talvex::commerce {

class OrcamentoDados;

// "Alterar Status": the customer's answer to the quote the entry screen shows. Whatever the current status,
// the quote becomes "APROVADO" (with its decision date) or "NÃO APROVADO" (the date it had is kept), with the
// justification typed; the change is committed at once.
class FinalizaOrcamento {
public:
    enum Opcao { Nenhuma = -1, Aprovado = 0, NaoAprovado = 1 };

    explicit FinalizaOrcamento(OrcamentoDados& orcamento);
    ~FinalizaOrcamento();
    FinalizaOrcamento(const FinalizaOrcamento&) = delete;
    FinalizaOrcamento& operator=(const FinalizaOrcamento&) = delete;

    // "Escolha a Opção": an option chosen puts the quote into edit.
    void EscolherOpcao(Opcao opcao);
    Opcao Escolhida() const { return m_opcao; }
    // Leaving the options: false with "Escolha uma das opções!" while none is chosen.
    bool ConferirOpcao() const;
    // "&Alterar...": asks "Confirma operação?"; on yes writes the status, the date for an approval (the typed
    // "dd/MM/yyyy", or the server's today without time when the mask is empty) and the justification in upper
    // case, and commits. False when nothing was written (no option, declined, a date that is no date).
    bool Alterar(const QString& data, const QString& justificativa);
    // Closing the dialog any other way: the quote's edit is dropped.
    void Cancelar();

private:
    OrcamentoDados& m_orcamento;
    Opcao m_opcao = Nenhuma;
    bool m_gravado = false;
};

} // namespace talvex::commerce
