#pragma once

#include <QString>
#include <initializer_list>

class QFont;
class TDataSet;

namespace talvex::report {
class ReportBand;
class ReportLabel;
} // namespace talvex::report

namespace talvex::reports {

// A one-line caption centred over the band's full width, as the finance printouts' title and summary lines.
talvex::report::ReportLabel* LinhaCentrada(talvex::report::ReportBand* banda, double largura, double topo,
                                           const QString& texto, const QFont& fonte);
// An amount of the dataset's current row printed as currency ("-R$ 200,00"), whatever display format the
// screen gave the field.
talvex::report::ReportLabel* ValorEmMoeda(talvex::report::ReportBand* banda, double esquerda, double largura,
                                          const TDataSet& dados, const QString& campo);

// A column of a list: its caption on the header band and its field on the line band. Amounts print as
// currency aligned right (a null amount prints nothing), dates as dd/mm/yyyy, texts as they are.
struct ColunaLista {
    enum Tipo { Texto, Data, Valor };
    double x, w;
    const char* titulo;
    const char* campo;
    Tipo tipo = Texto;
};
void ColunasDaLista(talvex::report::ReportBand* cabecalho, double topoCabecalho,
                    talvex::report::ReportBand* linha, double topo,
                    std::initializer_list<ColunaLista> colunas, const TDataSet& dados,
                    const QFont& fonteCabecalho, const QFont& fonteLinha);

// A masked date box left empty ("  /  /    "): no digit typed.
bool DataVazia(const QString& caixa);
// "Período: " + start + " até " + end, or empty when both boxes are empty.
QString LinhaPeriodo(const QString& inicial, const QString& final);

} // namespace talvex::reports
