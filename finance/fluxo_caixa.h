#pragma once

#include "platform/base/currency.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class TDBConnection;

namespace talvex::finance {

// Twelve months and the year (index 12).
using ValoresAno = std::array<Currency, 13>;

// The year's money received and paid month by month against the typed plan ("FC_PREVISTO").
class FluxoCaixaPRC {
public:
    explicit FluxoCaixaPRC(TDBConnection& conexao);

    // The typed year; "'x' não é um ano válido!" otherwise.
    static int Ano(const QString& texto);
    // A plan cell: its digits and commas only (currency symbol, blanks, thousands dots and the minus sign
    // fall away), the comma as the decimal separator; a cell without a number names its month and row.
    static Currency ExtrairValor(const QString& celula, int mes, const QString& linha);

    // Paid or partly paid instalments by their payment date: receipts ("VCTOVENDA") and payments
    // ("VCTOCOMPRA") of each month and of the year.
    struct Realizado {
        ValoresAno Receitas{}, Despesas{};
    };
    Realizado CalcularRealizado(int ano) const;

    struct Plano {
        ValoresAno Receitas{}, Despesas{};
    };
    // The plan of the year, with its totals; none when the year has no row.
    std::optional<Plano> CarregarPlano(int ano) const;
    // Stores the plan of the year from the twelve receipt and payment cells, all read before anything is
    // written; commits.
    void SalvarPlano(int ano, const QStringList& receitas, const QStringList& despesas);

    // Plan minus actual per month and year: "Comp_Mes", "CompD_Mes", "CompLQ_Mes".
    struct Comparativo {
        ValoresAno Receitas{}, Despesas{}, Liquido{};
    };
    static Comparativo Comparar(const Realizado& r, const Plano& p);

private:
    TDBConnection& m_conexao;
};

} // namespace talvex::finance
