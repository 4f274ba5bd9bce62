#pragma once

// The texts every slip layout prints for a title, formed once per title by the shared rules, and the small
// drawing vocabulary the layouts are written in (positions in pixels of 1/96 inch, as slips are drawn).

#include "bankslip/ruve_boleto_types.h"
#include "platform/base/currency.h"

#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>

class TRUVeBoletoFCClass;
class TRUVeCedente;
class TRUVeSacado;
class TRUVeTitulo;

namespace talvex::report {
class ReportBand;
class ReportBarcode;
class ReportImage;
class ReportLabel;
class ReportMemo;
class ReportShape;
} // namespace talvex::report

namespace talvex::bankslip::print {

// "1.234,56" whatever the workstation's settings.
QString formatValor(const Currency& value);
// "001-9"; a check digit above 9 prints "X".
QString formatNumeroBanco(int numero, int digito);
// 11 letters and digits as a CPF, 14 as a CNPJ (zero-filled), anything else as stored.
QString formatDocumento(const QString& stored);

struct SlipFields {
    TRUVeTitulo* t = nullptr;
    const TRUVeCedente* c = nullptr;
    const TRUVeSacado* s = nullptr;
    int numeroBanco = 0;
    QString banco;      // "001-9"
    QString local;      // place of payment
    QString vencimento; // empty without a due date
    QString dataDocumento;
    QString processamento; // today without a processing date
    QString numeroDocumento;
    QString especieDoc;
    QString aceite;
    QString nossoNumero;
    QString codigoCedente;  // agency / assignor code
    QString carteira;       // the bank's portfolio field
    QString carteiraTitulo; // the title's own
    QString moeda;          // currency species
    QString usoBanco;
    QString valor;           // always printed
    QString valorOuVazio;    // empty when 0 or less
    QString cedenteLinha;    // name - CPF/CNPJ
    QString cedenteEndereco; // the long assignor address
    QString sacadoNome;
    QString sacadoDocumento;
    QString sacadoEndereco;
    QString avalistaLinha;
    QString avalistaEndereco;
    QStringList mensagens;
    QStringList orientacoes;
    QString codigoBarras;
    QString linhaDigitavel;
    QString emv;
    QString parcela; // "001 /012"
    QString cip;
    bool cipVisivel = false;
};

// The fields of a title; a barcode the bank refuses or that is not 44 digits stops with a message naming
// the title.
SlipFields montarCampos(TRUVeBoletoFCClass& fc, TRUVeTitulo* titulo);

// The CIP box prints only for the Bradesco collection types.
bool mostrarCIP(const TRUVeBoletoFCClass& fc);

QFont arial(double pt, bool bold = false);
QFont courier(double pt, bool bold = false);

using Get = std::function<QString(const SlipFields&)>;
using GetLines = std::function<QStringList(const SlipFields&)>;

// Draws into one band; values are read from the current title when the band prints.
class SlipCanvas {
public:
    SlipCanvas(talvex::report::ReportBand* band, const SlipFields* const* current,
               const TRUVeBoletoFCClass* fc);

    talvex::report::ReportLabel* text(double x, double y, double w, double h, const QString& caption,
                                      const QFont& font, Qt::Alignment align = Qt::AlignLeft);
    talvex::report::ReportLabel* value(double x, double y, double w, double h, Get get, const QFont& font,
                                       Qt::Alignment align = Qt::AlignLeft, bool wrap = false);
    talvex::report::ReportMemo* lines(double x, double y, double w, double h, GetLines get, const QFont& font,
                                      Qt::Alignment align = Qt::AlignLeft);
    // The typeable line, made smaller (down to 7 pt) rather than run out of its box.
    talvex::report::ReportLabel* typeable(double x, double y, double w, double h, const QFont& font,
                                          Qt::Alignment align = Qt::AlignLeft);
    // A caption at the top left of a cell and its value under it.
    talvex::report::ReportLabel* cell(double x, double y, double w, double h, const QString& caption, Get get,
                                      const QFont& font = arial(9), Qt::Alignment align = Qt::AlignLeft);
    void box(double x, double y, double w, double h);
    talvex::report::ReportShape* hline(double x, double y, double w, double pen = 0.2);
    talvex::report::ReportShape* vline(double x, double y, double h, double pen = 0.2);
    void dotted(double x, double y, double w);
    void dottedV(double x, double y, double h);
    // A cut line across the band with the scissors at its left (or right) end.
    void cut(double y, double w, bool scissorsRight = false);
    talvex::report::ReportImage* bankLogo(double x, double y, double w, double h);
    talvex::report::ReportImage* companyLogo(double x, double y, double w, double h);
    talvex::report::ReportBarcode* itf(double x, double y, double w, double h);
    talvex::report::ReportBarcode* qr(double x, double y, double w, double h);
    // "[   ] text" check boxes.
    void checks(double x, double y, double colWidth, double rowHeight, int columns, const QStringList& items,
                const QFont& font);

    talvex::report::ReportBand* band() const { return m_band; }

private:
    talvex::report::ReportBand* m_band;
    const SlipFields* const* m_current;
    const TRUVeBoletoFCClass* m_fc;
};

} // namespace talvex::bankslip::print
