#pragma once

#include "platform/base/currency.h"
#include "reports/impresso.h"

#include <QDate>
#include <QList>

namespace talvex::reports {

// The instalments of a credit sale that its booklet and contract print: a first instalment already paid is
// the down payment and is left out.
struct VendaPrazo {
    struct Parcela {
        int Numero = 0;
        QDate Vencimento;
        Currency Valor;
        QString NF;
    };
    int CodVenda = 0, CodCli = 0;
    QDate Data;
    int TotalParcelas = 0; // the highest instalment number of the sale
    bool EntradaPaga = false;
    QString TipoPagtoEntrada;
    Currency ValorPagoEntrada;
    QString Nome, Vendedor, Rua, Cidade, UF, CEP, CPF, RG, Tel;
    QList<Parcela> Parcelas;
};
// Reads the sale by its number (not the shared one-row table every workstation writes); a sale that is not
// there stops with a message.
VendaPrazo LerVendaPrazo(TDBConnection& conexao, int codVenda);

// The contract's party lines: "CPF: " or "CNPJ: " by the digits of the tax id, whatever its punctuation;
// the registration as "RG: " for a CPF holder and "IE: " for a CNPJ holder; "ISENTO" for empty texts.
QString DocumentoComprador(const QString& cpf);
QString RegistroComprador(const QString& cpf, const QString& rg);

// The booklet ("carnê"): one coupon per instalment, each printed twice side by side.
class Tfrmrelvendacarne : public Impresso {
public:
    Tfrmrelvendacarne(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini);

    // codEmpresa: whose OPCAO_TITULO_CARNE heads the coupons.
    talvex::report::Report& Montar(int codVenda, int codEmpresa);
    talvex::report::Report& RelatVendaCarne() { return *m_relatorio; }

private:
    VendaPrazo m_venda;
    QString m_titulo;
    talvex::report::Report* m_relatorio = nullptr;
};

// "Contrato de Abertura de Crédito": the parties, the clauses, the sale conditions and the signatures.
class Tfrmrelvendacontrato : public Impresso {
public:
    Tfrmrelvendacontrato(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini);

    talvex::report::Report& Montar(int codVenda, int codEmpresa);
    talvex::report::Report& RelatVendaContrato() { return *m_relatorio; }

private:
    VendaPrazo m_venda;
    talvex::report::Report* m_relatorio = nullptr;
};

} // namespace talvex::reports
