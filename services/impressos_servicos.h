#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <memory>

class TDataSet;

namespace talvex::services {

// What the order lists hand to their printouts: the layout (1 standard, 2 rentals, 3 animal care, 4 hour
// bank) and the data open for the report.
struct OpcoesListagemServicos {
    int Layout = 1;
    bool DetalharProdutos = false;
    bool DetalharServicos = false; // layout 2's "Detalhar Serviços"
};

// The service-order printouts the lists preview. The lists only gather their inputs; the printouts lay them
// out. One set is installed by the program (see ImpressosServicos).
class IImpressosServicos {
public:
    virtual ~IImpressosServicos() = default;
    // "&Imprimir": the orders `codigos` of the layout, open in `ordens` (each with its customer, by number).
    virtual void OrdensServico(int layout, const QList<int>& codigos, TDataSet& ordens) = 0;
    // "Promi&ssória": one note per customer of the selected orders `codigos` (in list order), their customers
    // open in `clientes` (RAZAOSOC, CPF, RUA, NUMERO, BAIRRO, CEP, DESCRICAO, UF, total), due on `vencimento`
    // (null when not typed).
    virtual void Promissorias(const QDate& vencimento, const QList<int>& codigos, TDataSet& clientes) = 0;
    // "&Listagem": the orders as the list shows them, open in `ordens`.
    virtual void Listagem(const OpcoesListagemServicos& opcoes, TDataSet& ordens) = 0;
};

// The printouts the program installs; none until the printouts are built in, and the lists then say so.
std::shared_ptr<IImpressosServicos>& ImpressosServicos();

} // namespace talvex::services
