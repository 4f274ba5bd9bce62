#pragma once

// The shared state of the shop's scenario. Each step reads what the earlier ones left here and stores what
// it made or read (keys, files, texts, amounts), so that the last step can check every amount against the
// others to the cent.

#include "platform/base/currency.h"
#include "platform/base/dialogs_scripted.h"
#include "test_db.h"
#include "tests/platform/net/support/qstring_print.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QVariantMap>
#include <memory>

class Tdm;
namespace talvex::host {
class ComponentHost;
}
class TDBConnection;

namespace talvex::test {

class RolesDeTeste;
class EmissaoSimulada; // the loopback authority and printers of steps 4 and 5 (emissao_simulada.h)

// One instalment as the sale left it (and as the receivables must show it).
struct ParcelaCenario {
    int numero = 0;
    QDate vencimento;
    Currency valor;
};

// One item of a sale as it was sold.
struct ItemCenario {
    int codProd = 0;
    double qtde = 0;
    Currency preco; // unit price
    Currency total; // qtde x preco, before the sale's discount
};

// One sale of the scenario and what its save left.
struct VendaCenario {
    int codVenda = 0;
    QList<ItemCenario> itens;
    Currency totalProdutos; // items before the discount
    Currency desconto;
    Currency total; // what the customer pays
    QList<ParcelaCenario> parcelas;
};

// One bank slip made from an instalment, and what the bank's return said about it.
struct BoletoCenario {
    int parcela = 0;
    QString nossoNumero;
    Currency valor;
    QDate vencimento;
};

struct Cenario {
    Cenario();
    ~Cenario();
    Cenario(const Cenario&) = delete;
    Cenario& operator=(const Cenario&) = delete;

    // One committed value as another workstation sees it (the cluster's owner login, reading only).
    QVariant ler(const QString& sql, const QVariantMap& valores = {}) const;
    QString texto(const QString& sql, const QVariantMap& valores = {}) const {
        return ler(sql, valores).toString();
    }

    // Every dialog of the road is answered from this script; one nobody scripted fails the step.
    ScopedScriptedDialogs dialogos;
    QTemporaryDir pasta; // the workstation's ini, installation key and files of the road

    // Step 1: the work database and the company list (base schema and upkeep only), the administrator
    // made as an installation makes it, and the login of the group "user" made on the users screen.
    std::unique_ptr<TestDatabase> db, empresas;
    std::unique_ptr<RolesDeTeste> papeis; // dropped before the databases
    QString administrador, senhaAdministrador;
    QString usuario, senhaUsuario;
    int codUsuario = 0;
    int codVendedor = 0; // the user's seller
    static constexpr int kEmpresa = 1;
    QString cnpjEmpresa;
    // The data module of the program, connected on the user's login from step 2 on (the main window of
    // that login is the program's global frmprincipal).
    std::unique_ptr<Tdm> dm;
    // The program's component host, made with the data module.
    std::unique_ptr<talvex::host::ComponentHost> host;
    QString iniArquivo;

    // Step 2: the registers.
    int codCliente = 0;
    QString cnpjCliente, ieCliente;
    struct ProdutoCenario {
        int cod = 0;
        QString descricao, ncm;
        Currency preco;
        double estoqueInicial = 0;
    };
    QList<ProdutoCenario> produtos; // the first carries every check of the register
    int codFormaPagto = 0;          // "30/60 BOLETO", two instalments

    // Step 3: the sales (NF-e, NFC-e, the one to be cancelled).
    VendaCenario vendaNfe, vendaNfce, vendaCancelada;
    // Stock of each product after the three sales, in the order of `produtos`.
    QList<double> estoqueAposVendas;

    // Step 4: NF-e and NFC-e as authorised and printed.
    QString chaveNfe, protocoloNfe;
    QByteArray nfeProc; // the nfeProc XML as saved
    QString danfeTexto; // pdftotext of the DANFE
    QString chaveNfce;
    QByteArray nfceProc;
    QString cupomTexto; // the receipt as the virtual printer decoded it
    QString qrCodeNfce;
    std::shared_ptr<EmissaoSimulada> emissao; // kept for step 5

    // Step 5: correction and cancellation.
    QByteArray cceProc;
    QString chaveCancelada;
    QByteArray cancelamentoProc;

    // Step 6: slips, remittance and return.
    QList<BoletoCenario> boletos;
    QByteArray remessa, retorno;
    Currency valorPagoRetorno; // what the return settled
    QDate dataCreditoRetorno;
    // The slip account the user registered, its remittance and return folders, and its credit entry.
    int codContaBoleto = 0;
    std::unique_ptr<QTemporaryDir> pastaBoletos;
    Currency valorCreditoConta;

    // Step 8: the first CT-e and MDF-e, authorised.
    QString chaveCte, chaveMdfe;
};

// The steps in their order; each checks the database state it leaves and fails through gtest.
void Passo1(Cenario& c); // first run, a user of the group "user" made by the administrator, that user's login
void Passo2(Cenario& c); // the customer and the product
void Passo3(Cenario& c); // the sales saved, stock moved, instalments
void Passo4(Cenario& c); // NF-e authorised and DANFE; NFC-e and its receipt
void Passo5(Cenario& c); // CC-e and a cancellation
void Passo6(Cenario& c); // slips, remittance and return settling the first instalment
void Passo7(Cenario& c); // every amount agrees to the cent
void Passo8(Cenario& c); // the first CT-e and MDF-e, carrying the NF-e of step 4

} // namespace talvex::test
