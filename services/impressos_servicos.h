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

// The choices of the service-order period report's filter screen ("relatserv"), handed whole to its printout,
// which builds its queries from them.
struct FiltroOSPeriodo {
    QDate DataInicial, DataFinal;
    // "Classificar Período:": 0 issue date, 1 planned delivery, 2 closing date.
    int TipoData = 0;
    // The order status the "Estado  O.S." choice stands for ("EM ABERTO", "FINALIZADO"); empty or "TODOS"
    // takes every status.
    QString Estado;
    // Look-ups: 0 when nothing is chosen; the texts as the combos show them.
    int CodCli = 0;
    int CodVend = 0;
    QString NomeVendedor;
    int CodMecan = 0;
    QString NomeMecanico;
    int CodForn = 0;
    QString NomeFornecedor;
    // The service products marked in the product grid: orders with a service row of any of them (empty:
    // none).
    QList<int> CodProds;
    bool SoComissao = false; // "Comissão"
    // "Opções de Consulta": 0 the detailed listing, any other the summary list.
    int Opcao = 0;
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
    // "&Relatório" of the period report: the orders the filter selects, previewed.
    virtual void OSPeriodo(const FiltroOSPeriodo& filtro) = 0;
    // "Ficha do animal" of the animal-care layout: the record of order `codServ`, previewed. A set without
    // it says that the program needs updating.
    virtual void FichaAnimal(int codServ);
};

// The printouts the program installs; none until the printouts are built in, and the lists then say so.
std::shared_ptr<IImpressosServicos>& ImpressosServicos();
// The installed set; none installed raises the message that says to update the program.
IImpressosServicos& ImpressosInstalados();

} // namespace talvex::services
