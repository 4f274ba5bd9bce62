#pragma once

#include "platform/base/currency.h"

#include <QDate>
#include <QFont>
#include <QString>
#include <QStringList>
#include <Qt>
#include <vector>

class TDataSet;

namespace talvex::report {
class Report;
class ReportBand;
class ReportLabel;
} // namespace talvex::report

namespace talvex::reports {

class Impresso;

// Pieces the page printouts share: layout units of 96 per inch, Arial, an 8-point text on a band and the
// compact sheet of OPCAO_IMPRESSAO_COMPACTA (209 x 140 mm, 1 mm top and bottom margins).
constexpr double MmPorUnidade = 25.4 / 96;
QFont FonteArial(double tamanho, bool negrito = false);
talvex::report::ReportLabel* Rotulo(talvex::report::ReportBand* banda, double esquerda, double topo,
                                    double largura, const QString& texto, bool negrito = false,
                                    Qt::Alignment alinhamento = Qt::AlignLeft);
void PapelCompacto(talvex::report::Report& relatorio);

// "Curitiba/PR, Quarta-feira, 5 de Março de 2025": the place and day a receipt is signed.
QString LocalEData(const QString& cidade, const QString& uf, const QDate& dia);
// The weekday, day, month name and year of a date ("Sexta-feira, 14 de Março de 2025").
QString DataPorExtenso(const QDate& dia);
// A person's tax id counts as a CPF up to 11 digits, whatever punctuation it is stored with.
bool EhCPF(const QString& documento);

// A field of a receipt's query as printed: text, money, day ("dd/MM/yyyy", empty when null).
QString TextoCampo(const TDataSet& q, const char* campo);
Currency ValorCampo(const TDataSet& q, const char* campo);
QString DiaCampo(const TDataSet& q, const char* campo);

// The running sums of one preparation of a receipt.
struct SomasRecibo {
    Currency total_pago, subtotal, desconto, acrescimo;
};

// One printed instalment: the column texts, the two notes under it and the amounts it adds.
struct LinhaRecibo {
    QStringList Colunas;
    QString Observacao, Descricao;
    Currency Valor, ValorPago, Desconto, Acrescimo;
};

struct ColunaRecibo {
    double Esquerda, Largura;
    const char* Titulo;
    Qt::Alignment Alinhamento;
    bool Negrito;
};

struct TextoRecibo {
    double Esquerda, Largura;
    QString Texto;
    bool Negrito = false;
};

// What differs between the receipts of money received and paid; the bands are the same.
struct ModeloRecibo {
    QString Titulo;                               // "COMPROVANTE DE RECEBIMENTO"
    QString Local;                                // the date line at the right of the title
    bool Compacto = false;                        // compact letterhead without logo
    std::vector<std::vector<TextoRecibo>> Pessoa; // the customer or supplier block, a vector per line
    bool ComSaldo = false;
    QString Saldo; // "Saldo Atual: ..."
    std::vector<ColunaRecibo> Colunas;
    std::vector<LinhaRecibo> Linhas;
    QString RotuloTotal; // "   TOTAL RECEBIMENTO: "
    int Tracos = 57;     // underscores of the signature line
    QString Assinante;
};

// Lays out the receipt on a report of the printout: one line per instalment, its observation and description
// bands only when they have text, one totals line when anything was paid, the signature. The sums restart at
// zero with every preparation.
talvex::report::Report& MontarRecibo(Impresso& impresso, const QString& nome, const ModeloRecibo& modelo,
                                     SomasRecibo& somas);

} // namespace talvex::reports
