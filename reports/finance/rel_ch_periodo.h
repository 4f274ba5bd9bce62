#pragma once

#include "platform/base/currency.h"
#include "reports/impresso.h"

#include <QDate>
#include <QVariantMap>

class TDataSet;

namespace talvex::reports {

// The filter forms' choices.
struct FiltroChequesPeriodo {
    QDate Inicial, Final;
    int Situacao = 2;         // "Filtro de Consulta:" 0 "PAGO", 1 "NÃO PAGO", 2 "TODOS"
    int TipoData = -1;        // 0 "EMISSÃO", 1 "COMPENSAÇÃO"; -1 none chosen
    bool OrdemNumero = false; // "N° CHEQUE"
};

// The cheques of a period by holder, a total per holder and a grand total (A4 portrait). Cheques are kept
// per instalment: the company's own are the issued ones drawn on a company account (CODEMPRESA), a third
// party's are those with a drawer's name (NOMECEDENTE), the customers' the others.
class TfrmRelChPeriodo : public Impresso {
public:
    enum class Secao { Empresa, Clientes, Terceiros };

    // Raises ERelatorio, before any query, when no date kind was chosen.
    talvex::report::Report& Montar(const FiltroChequesPeriodo& filtro);

    // The statements of a section: the holders ("grupos", with the holder's columns), one holder's cheques
    // ("cheques") or their sum ("soma"). Every value is a parameter.
    struct SQL {
        QString Texto;
        QVariantMap Parametros;
    };
    SQL Statement(Secao secao, const QString& tipo, const FiltroChequesPeriodo& f, int chave = 0) const;

    // The group totals printed so far in this preparation.
    Currency TotalGeral;

protected:
    TfrmRelChPeriodo(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini, bool pagamentos);

private:
    void secao(talvex::report::Report& r, Secao s, const FiltroChequesPeriodo& f);
    bool m_pagamentos;
};

// "* * * RELATÓRIO DE CHEQUES - PAGAMENTOS * * *": company, customers' and third parties' cheques.
class TfrmRelChPagto : public TfrmRelChPeriodo {
public:
    TfrmRelChPagto(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini)
        : TfrmRelChPeriodo(conexao, empresa, ini, true) {}
};

// "* * * RELATÓRIO DE CHEQUES - RECEBIMENTOS * * *": customers' and third parties' cheques.
class TfrmRelChRecto : public TfrmRelChPeriodo {
public:
    TfrmRelChRecto(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini)
        : TfrmRelChPeriodo(conexao, empresa, ini, false) {}
};

} // namespace talvex::reports
