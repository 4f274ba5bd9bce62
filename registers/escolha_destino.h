#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace talvex::registers {

// A person as the customer picker hands it back.
struct ClienteEscolhido {
    int CodCli = 0;
    QString RazaoSocial, Nome, CPF, Rua, Numero, Complemento, Bairro, Email, CEP, RG, Tel, Tel2, Tel3,
        TipoDoc, Contato;
    int CodCidade = 0;
};

// A product as the item picker hands it back: its code, the composition chosen (0 without one) and what the
// purchase-order line copies.
struct ProdutoEscolhido {
    int CodProd = 0;
    int CodProdComp = 0;
    QString Descricao;
    double ValorCusto = 0;
    double AliqIPI = 0;
    // The text typed in the picker, which the sale, purchase, quote and service screens offer again.
    QString TextoPesquisa;
};

// A screen that takes what the pickers and lookups choose while its tab is the active one. Each picker asks
// the tab host for the screen of each of its receiving captions in turn; the first that answers receives,
// with the caption it answered for (one screen class may serve several layouts). A screen implements what it
// takes; the rest keeps the default, which takes nothing, and the choice is dropped.
class DestinoEscolha {
public:
    virtual ~DestinoEscolha() = default;
    // One customer, or several when the screen opened the picker with several rows selectable.
    virtual bool ReceberClientes(const QString& aba, const QList<ClienteEscolhido>& clientes) {
        (void)aba, (void)clientes;
        return false;
    }
    // One city, or several from a multi-select grid.
    virtual bool ReceberCidades(const QString& aba, const QList<int>& codigos) {
        (void)aba, (void)codigos;
        return false;
    }
    virtual bool ReceberFornecedor(const QString& aba, int codForn) {
        (void)aba, (void)codForn;
        return false;
    }
    virtual bool ReceberProduto(const QString& aba, const ProdutoEscolhido& produto) {
        (void)aba, (void)produto;
        return false;
    }
    virtual bool ReceberFuncionario(const QString& aba, int codVend, const QString& nome) {
        (void)aba, (void)codVend, (void)nome;
        return false;
    }
    // What the item picker opens with: the search text the screen kept, and the supplier product of a
    // loaded supplier NF-e ("code - description", which the screen then forgets). Empty: nothing.
    virtual QString TextoPesquisaProduto(const QString& aba) {
        (void)aba;
        return {};
    }
    virtual QString ProdutoFornecedorXML(const QString& aba) {
        (void)aba;
        return {};
    }
};

// The screen of the active tab when that tab carries the caption, nothing otherwise (the tab host's
// FormularioNome); the program points it at its tab host. The pickers and the product lookup ask it.
inline std::function<QWidget*(const QString& caption)> FormularioAtivo;

// The first receiving screen among the captions, in their order; aba gets the caption it answered for.
DestinoEscolha* DestinoAtivo(const QStringList& abas, QString* aba = nullptr);

// The receiving captions of each picker, in the order they are tried.
const QStringList& AbasCidade();
const QStringList& AbasFornecedor();
const QStringList& AbasCliente();
const QStringList& AbasProduto();
const QStringList& AbasFuncionario();

} // namespace talvex::registers
