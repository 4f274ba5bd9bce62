#pragma once

#include "platform/base/currency.h"
#include "reports/impresso.h"

class TDataSet;

namespace talvex::reports {

// The cheques a payment-detail screen lists, with its filters as they stand (A4 landscape): received from
// customers or used in payments, two rows per cheque, and the screen's total.
class TfrmRelCHCont : public Impresso {
public:
    // cheques: the screen's cheque query; total: its sum; inicial/final: the period boxes as typed.
    talvex::report::Report& Montar(TDataSet& cheques, const Currency& total, const QString& inicial,
                                   const QString& final);

    // "Cód./Parc." of the cheque's current row: the last filled origin number, "/" and PARCELA; empty
    // without an origin.
    QString CodigoOrigem(const TDataSet& cheques) const;

protected:
    TfrmRelCHCont(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini, bool pagamentos);

private:
    bool m_pagamentos;
};

// "Cheques - Recebimentos": the received-payment detail screen's cheques.
class TfrmRelCHContReceber : public TfrmRelCHCont {
public:
    TfrmRelCHContReceber(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini)
        : TfrmRelCHCont(conexao, empresa, ini, false) {}
};

// "Cheques - Pagamentos": the paid-payment detail screen's cheques, with supplier and company.
class TfrmRelCHContPagar : public TfrmRelCHCont {
public:
    TfrmRelCHContPagar(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini)
        : TfrmRelCHCont(conexao, empresa, ini, true) {}
};

} // namespace talvex::reports
