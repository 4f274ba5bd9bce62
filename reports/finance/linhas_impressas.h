#pragma once

#include "platform/base/currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TDBQuery;

namespace talvex::report {
class Report;
class ReportBand;
class ReportLabel;
} // namespace talvex::report

namespace talvex::reports {

// The lines of a report that its headless data class has already laid out in order (a heading, a row, a
// total): the report walks them, and each kind of line prints through its own detail band.
class LinhasImpressas {
public:
    // Walks the lines as the report's records.
    explicit LinhasImpressas(talvex::report::Report& relatorio);

    // A line of the kind with its texts; `aoImprimir` runs once the line has its place on a page (running
    // amounts grow there, so a page foot shows what its page holds).
    void Adicionar(int tipo, QStringList textos, std::function<void()> aoImprimir = {});
    int Quantidade() const { return int(m_linhas.size()); }

    // The detail band of a kind of line.
    talvex::report::ReportBand* Banda(int tipo, double altura);
    // A text of the current line (by its index) at its place on a band.
    talvex::report::ReportLabel* Texto(talvex::report::ReportBand* banda, double x, double y, double largura,
                                       int indice, bool negrito = false, bool direita = false);

private:
    struct Linha {
        int Tipo;
        QStringList Textos;
        std::function<void()> AoImprimir;
    };
    const Linha& atual() const;

    talvex::report::Report& m_relatorio;
    std::vector<Linha> m_linhas;
};

// Binds :ini and :fim to the first moment of the first day and of the day after the last, so the last day
// counts whole.
void VincularDias(TDBQuery& q, const QDate& inicial, const QDate& final);
// Binds an optional code: null for 0, which the statement's "is null or" reads as every row.
void VincularCodigo(TDBQuery& q, const QString& nome, int codigo);

// An amount with two decimals and the decimal comma, no thousands separator: "1234,50".
QString Valor2(Currency valor);

} // namespace talvex::reports
