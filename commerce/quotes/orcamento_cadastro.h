#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class TCustomIniFile;
class TDBConnection;
class TDBQuery;
class TDataSource;
class TRUVePosPrinter;

namespace talvex::commerce {

class OrcamentoDados;

// The lists of the entry screen's header, on the quote's own session: customers by company name, sellers
// (also the collectors) by name, payment forms by code, the companies' CNPJs and the operation codes.
class ListasOrcamento {
public:
    explicit ListasOrcamento(TDBConnection& conexao);
    ~ListasOrcamento();
    ListasOrcamento(const ListasOrcamento&) = delete;
    ListasOrcamento& operator=(const ListasOrcamento&) = delete;

    // Reads every list again; the caller ends the session's read when it is not editing.
    void Abrir();
    // The customers again: one registered meanwhile appears.
    void AbrirClientes();
    // The payment forms, all of them or the one a customer pays by on a fixed day.
    void FiltrarFormaPagto(int codFormaPagto);
    QStringList CnpjsEmitentes() const;
    // The text of the quote's stock location, empty without one.
    QString DescricaoEstoqueLocalidade(int id);

    TDataSource& Clientes() { return *m_fonteClientes; }
    TDataSource& Vendedores() { return *m_fonteVendedores; }
    TDataSource& FormasPagto() { return *m_fonteFormas; }
    TDataSource& Cfops() { return *m_fonteCfops; }
    TDBQuery& ZTCadCli() { return *m_clientes; }

private:
    TDBConnection& m_conexao;
    std::unique_ptr<TDBQuery> m_clientes, m_vendedores, m_formas, m_cfops;
    std::unique_ptr<TDataSource> m_fonteClientes, m_fonteVendedores, m_fonteFormas, m_fonteCfops;
    int m_formaUnica = 0;
};

// "Consulta Rápida" / "N° PROPOSTA:" left: the digits typed load that quote (once more by its own number
// when found); "Saída não encontrada!" when there is none. Nothing happens without digits or during an edit.
// True when a quote was found.
bool ConsultaRapidaOrcamento(OrcamentoDados& orcamento, const QString& texto);

// The quote navigator: first (-2), prior (-1), next (1), last (2) among the loaded quotes, then the quote
// shown is loaded again with the list since the desk's start date (none: the server's today).
void NavegarOrcamento(OrcamentoDados& orcamento, int passo, const QDate& inicioDaMesa);

// What the receipt-printer copy of a quote prints.
struct CupomOrcamentoL2 {
    struct Item {
        QString CodProd, Descricao;
        double Qtde = 0, Preco = 0, Total = 0;
    };
    int CodVenda = 0;
    QString EmpCNPJ, EmpIE, EmpTipoLogradouro, EmpLogradouro, EmpNumero, EmpBairro, EmpTel, EmpTel2,
        EmpCidade, EmpUF;
    QList<Item> Itens;
    double SubTotal = 0, DescValor = 0, Total = 0;
    QString FormaPagto;
    int CodCli = 0;
    QString CliNome, CliCPF, CliRua, CliBairro, CliCEP, CliTel;
    QString Vendedor, Obs;
    QString TextoCredito; // OPCAO_TEXTO_CREDITO_CUPOM, as the company wrote it
};

// Reads the quote, its items in their order, its customer, seller and payment form, and the logged-in
// company's row and credit text.
CupomOrcamentoL2 LerCupomOrcamento(TDBConnection& conexao, int codVenda, int codEmpresa);

// The copy in the printer's markup, its lines in order. The customer's, seller's, products' and notes' texts
// are made literal first (after their cuts), so that none of them can become a printer command.
QStringList MontarCupomOrcamento(const CupomOrcamentoL2& c, const QDateTime& emissao);

// "Não Fiscal": the logo on the model of ini "Logo"/"Modelo" (default 4), then the text on "PosPrinter"/
// "Modelo" (default 1) in windows-1252, and a partial cut. The printer is left inactive on the model and code
// page it had, also on an error.
void ImprimirCupomOrcamento(TRUVePosPrinter& impressora, TCustomIniFile& ini, const QStringList& linhas);

} // namespace talvex::commerce
