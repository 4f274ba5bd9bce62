#pragma once

#include "platform/base/currency.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

class TDataSource;

namespace talvex::sales {

class VendaDados;

// The amounts of n instalments of a total: each one is what is still to split over the instalments left,
// in hundredths with ties to even, so that they add up to the total.
QList<Currency> ValoresParcelas(Currency total, int n);

// The instalments of the sale being edited: "Parcelas", the rows the operator adds or deletes, and the cash
// and bank entries of what is paid on the spot. Everything is written in the edit's transaction; each
// instalment with its entry goes in whole or not at all.
class ParcelasVenda {
public:
    explicit ParcelasVenda(VendaDados& venda);
    ~ParcelasVenda();

    // "Dados da Parcela" over the current instalment; false when the operator cancelled it.
    std::function<bool(TDataSource& parcela)> OnDadosParcela;
    // Where the screen moves the focus after a rule ("vendedor", "total", "valorRecebido").
    std::function<void(const QString& caixa)> OnFoco;

    TDataSource& Fonte();

    // "Parcelas": checks the customer and the seller, replaces the instalments (asking first) and runs the
    // generator with the payment form's count.
    void Calcular();
    // The generator alone, n instalments appended to the sale's.
    void Gerar(int n);
    // An instalment added by the operator: numbered after the last, typed in "Dados da Parcela"; a cash or
    // debit-card one is settled with its entry when the register is open or an account exists, and stays
    // open with the message otherwise. False when the dialog was cancelled.
    bool Incluir();
    // The refusal of the current instalment's due date when it comes before an earlier instalment's of the
    // sale; empty when it is in order (or has no date).
    QString ConferirVencimento() const;
    // Deletes the current instalment after reversing its cash, bank and cheque entries.
    void Excluir();
    void ExcluirTodas();

    bool aux_parcela = false;
    bool cancelaparc = false;

private:
    enum class Lancamento { Feito, SemConta, CaixaFechado };
    Lancamento lancar(int parcela, const QString& tipo, Currency valor, const QString& descricao);
    void completar(); // the sale's columns of an instalment and the sale's flags
    QString razaoSocial();
    Currency totalVenda();
    int formaPagto();
    VendaDados& m_venda;
    std::unique_ptr<TDataSource> m_fonte;
};

// What every post of an instalment takes from the sale: "CARTAO" from its payment kind, the customer and
// the payment form. The sale document runs it before each post of its instalments.
void AntesDePostarParcela(VendaDados& venda);

// The payment kinds settled on the spot by the generator.
bool PagoNaHora(const QString& tipo);

} // namespace talvex::sales
