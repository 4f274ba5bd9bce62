#pragma once

#include "platform/base/currency.h"
#include "reports/impresso.h"

#include <QDate>
#include <QList>
#include <memory>

namespace talvex::reports {

// The sale screen's options that the sale printouts obey.
struct OpcoesRelVenda {
    bool OcultarValor = false;  // hides the unit price and the item total
    bool ExibirParcelas = true; // the instalment block
    bool OcultarLogo = false;
    bool OcultarPromissoria = false; // the promissory note at the foot
    bool OcultarEmissao = false;     // the issue block under it
    int CodEmpresa = 0;              // whose compact option applies
};

// What both sale printouts read of one sale, in one go.
struct DadosRelVenda {
    struct Item {
        Currency Qtde, Preco, Total;
        QString Descricao, Complemento, CodProd, Unidade;
        int CodProdComp = 0;
    };
    struct Parcela {
        int Numero = 0;
        QDate Vencimento;
        Currency Valor;
        QString TipoPagto, FormaPagto, PagtoEfetivado;
    };
    int CodVenda = 0, CodOrc = 0, CodCli = 0;
    QDateTime Data;
    QDate VctoDuplicata;
    Currency SubTotal, DescValor, Total;
    double Desconto = 0;
    QString Vendedor, DadosAdic, EnderecoEntrega;
    QString RazaoSoc, Nome, Tel, Rua, Numero, Bairro, CPF, RG, CEP, Cidade, UF, UFCliente;
    Currency SaldoCliente; // what the customer still owes on sales
    QList<Item> Itens;
    QList<Parcela> Parcelas;
    Currency TotalQtde() const;
};

// Reads the sale, its items by item number and its instalments by due date; a sale that is not there stops
// with a message.
DadosRelVenda LerDadosRelVenda(TDBConnection& conexao, int codVenda);
// An item's total: quantity times price, both at four decimals, rounded to the cent with halves to the even.
Currency TotalItem(Currency qtde, Currency preco);

// The A4 printout of a sale: letterhead, sale and customer, instalments, items and totals, signature line
// and the promissory note for its total.
class Tfrmrelvenda : public Impresso {
public:
    Tfrmrelvenda(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini);

    talvex::report::Report& Montar(int codVenda, const OpcoesRelVenda& opcoes);
    talvex::report::Report& RelatVenda() { return *m_relatorio; }
    const DadosRelVenda& Dados() const { return m_dados; }

private:
    // The layout, part by part, in printing order.
    void montarTimbre(talvex::report::Report& r, const OpcoesRelVenda& o, bool compacto);
    void montarCabecalho(talvex::report::Report& r);
    void montarParcelas(talvex::report::Report& r, const OpcoesRelVenda& o);
    void montarItens(talvex::report::Report& r, const OpcoesRelVenda& o);
    void montarRodape(talvex::report::Report& r, const OpcoesRelVenda& o, bool compacto);

    DadosRelVenda m_dados;
    talvex::report::Report* m_relatorio = nullptr;
};

// Layout L1: the sale as a small order form "Orçamento de Materiais" (131 x 139 mm), printed without preview.
class TFrmReportSaidasL1 : public Impresso {
public:
    TFrmReportSaidasL1(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini);

    talvex::report::Report& Montar(int codVenda);
    talvex::report::Report& RelatVenda() { return *m_relatorio; }
    // Straight to the printer, or to this PDF printer file when one is given.
    void ImprimirDireto(const QString& arquivoImpressora = QString());

private:
    DadosRelVenda m_dados;
    talvex::report::Report* m_relatorio = nullptr;
};

} // namespace talvex::reports
