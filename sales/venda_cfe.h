#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class TCustomIniFile;
class TDBConnection;
class TRUVeSAT;

namespace talvex::sales {

// What the CF-e steps of a sale take from outside it: the data module's SAT component and settings file,
// the company's switches, the item check and the receipt preparation of the data module.
struct AmbienteCFe {
    TRUVeSAT* SAT = nullptr;
    TCustomIniFile* Ini = nullptr;
    // The company's DISPENSA_VALIDACAO_CFE: the check skips NCM, CFOP and CSOSN.
    bool DispensaValidacao = false;
    // Print the receipt right after an issue.
    bool ImprimirAoEmitir = true;
    // The sale's problems for a CF-e, one a line (the check shows them itself); empty when none.
    std::function<QString(int codVenda)> Validar;
    // Copies the print options of the settings into the receipt before each print.
    std::function<void()> PrepararImpressao;
};

// An item of the sale as the CF-e takes it.
struct ItemCFe {
    int nItem = 0;
    QString CodProd, Descricao, NCM, CFOP, SitTrib, Unidade, Complemento, CodANP;
    QString Qtde, Preco, Acrescimo; // numeric text as the database gives it
    bool Monofasico = false;
    // Lacks what a CF-e item needs (NCM, CFOP or CSOSN).
    bool Incompleto() const;
};

// "Emissão - F2" and "Cancelamento - F6" of the sale screen in SAT mode: the sale becomes the component's
// CF-e, is sent, and its answer is stored in VENDAS and VCTOVENDA; reprints and the cancellation load the
// saved files. The sale row is locked from the check of its state until what was issued is committed, so
// two workstations cannot issue one sale twice. Messages go through the dialog facade.
class VendaCFe {
public:
    VendaCFe(TDBConnection& conexao, AmbienteCFe ambiente);
    ~VendaCFe();

    // Issue, or the reprint of an issued or cancelled sale.
    void Emitir(int codVenda);
    // The cancellation of an issued sale, after asking.
    void Cancelar(int codVenda);

    // Fills the component's CF-e from the sale (the component initialised first); the items left out (those
    // lacking NCM, CFOP or CSOSN) are given back by description.
    QStringList PreencherCFe(int codVenda);

    // The XML last generated, and the file of the CF-e or cancellation last looked for.
    QString CFE_XML;
    QString CaminhoXML_CFE;
    // How long a write of the issue waits for a row another workstation holds.
    int EsperaBloqueioMs = 10000;

private:
    void emitirNovo(int codVenda);
    bool carregarCFe(const QString& chave, bool cancelamento);
    void imprimir(bool cancelamento);
    QString caminhoXML(const QString& chave, bool cancelamento);

    TDBConnection& m_conexao;
    AmbienteCFe m_amb;
    QString m_dataCFe; // the issue date of the sale being reprinted or cancelled
};

// The CF-e payment code of an instalment's payment kind ("DINHEIRO", "CHEQUE", "CARTAO DEBITO",
// "CARTAO CREDITO"; others), as its ordinal.
int MeioPagamentoCFe(const QString& tipoPagto);

} // namespace talvex::sales
