#pragma once

#include "platform/base/currency.h"

#include <QString>
#include <functional>
#include <memory>

class QWidget;
class TDBQuery;
class TDataSource;

namespace talvex::services {

class PrestServDados;

// The animal-care layout of the service order, over the standard order data: the customer's vehicle
// register is read as the customer's animals (MODELO the name, PLACA the sex, ANOMODELO the age, COR the
// colour, NMOTOR the species, NCHASSI the breed) and one order is one attendance of one animal. Charges are
// generated open from the payment form's plan and never compared with the total; a hand-added instalment is
// due on the expected delivery for the services total. Questions and messages go through the dialog facade.
class AtendimentoAnimal {
public:
    // `usuario`: the login stamped on the instalments written.
    AtendimentoAnimal(PrestServDados& dados, QString usuario);
    ~AtendimentoAnimal();
    AtendimentoAnimal(const AtendimentoAnimal&) = delete;
    AtendimentoAnimal& operator=(const AtendimentoAnimal&) = delete;

    PrestServDados& Dados() { return m_dados; }
    // The payment forms by description ("Forma de Pagamento:").
    TDBQuery& ZQFormaPagto() { return *m_formas; }
    TDataSource& FonteFormaPagto() { return *m_fonteFormas; }

    // "&Incluir": a new order whose attendance date (DATAFECHA) is its issue date, today.
    int Incluir();

    // Where the focus goes after "Busca p/ Nome:" is left.
    enum class FocoBusca { Nenhum, CodCliente, DataAtendimento };
    // "Busca p/ Nome:" left while editing. On an order without customer the animal's last attendance gives
    // customer, animal and requester; a name whose animals belong to several customers asks first, and Yes
    // hands the name to `consultaClientes` (the customer register) and stops. Then the order's customer's
    // animal of that name is taken, or the animal cleared when the customer has none. An empty name leaves
    // the order as it is (on an order without customer it clears the animal).
    FocoBusca SairNomeAnimal(const QString& nome,
                             const std::function<void(const QString&)>& consultaClientes = {});

    // "Gerar Cobrança" (only while editing): n instalments of the payment form shown, numbered after those
    // the order has, all open. False with "Selecione a Forma de Pagamento!!!" when no payment form is shown.
    bool GerarCobranca();
    // Fills and posts the instalment just appended: number, due date and amount as generating (aux_parcela
    // set: plan row i of n) or as added by hand (due on DATAPREVENTREGA, amount x).
    void PreencherParcela(int i, int n, Currency x);
    // The instalment grid's navigator (only while editing): insert adds the hand-added instalment; delete
    // is the standard document's, with the instalment's bank, cash and cheque entries.
    bool IncluirParcela();
    bool ExcluirParcela();

    // "Ficha do animal": the animal record of the order shown, previewed by the installed printouts.
    // False when no saved order is shown or it is being edited.
    bool FichaDoAnimal();

    // True while instalments are being generated: the hand-added rules stay out of the way.
    bool aux_parcela = false;
    // The window the bank-account question and "Contas" belong to.
    QWidget* Dono = nullptr;

private:
    void regras();
    PrestServDados& m_dados;
    QString m_usuario;
    std::unique_ptr<TDBQuery> m_formas, m_consulta;
    std::unique_ptr<TDataSource> m_fonteFormas;
};

} // namespace talvex::services
