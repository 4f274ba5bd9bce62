#pragma once

// The layouts of the NF-e printouts, built in code on the report engine from the datasets of the data
// module. Each builder reads the datasets as they are loaded when it is called and returns a report ready to
// prepare; the caller applies the margins.

#include <QFont>
#include <QString>
#include <memory>

class TRUVeDFeReport;
class TRUVeNFeDANFEFR;
class TRUVeNFeFRClass;
namespace talvex::report {
class Report;
class ReportBand;
class ReportLabel;
class MemoryTable;
} // namespace talvex::report

namespace talvex::nfe::danfe_fr {

using talvex::report::MemoryTable;
using talvex::report::Report;
using talvex::report::ReportBand;
using talvex::report::ReportLabel;

// The DANFE of the document held (model 55): portrait, landscape or simplified by the document's tpImp
// and the component's TipoDANFE.
std::unique_ptr<Report> MontarDANFE(TRUVeNFeFRClass& ADados, const TRUVeNFeDANFEFR& ADANFE);
// The NFC-e (model 65) on one page as long as its contents; AQrCode is the text its QR code carries.
std::unique_ptr<Report> MontarNFCe(TRUVeNFeFRClass& ADados, const TRUVeNFeDANFEFR& ADANFE,
                                   const QString& AQrCode);
std::unique_ptr<Report> MontarEvento(TRUVeNFeFRClass& ADados, const TRUVeNFeDANFEFR& ADANFE);
std::unique_ptr<Report> MontarInutilizacao(TRUVeNFeFRClass& ADados, const TRUVeNFeDANFEFR& ADANFE);

// --- Shared drawing helpers

QFont Fonte(double pontos, bool negrito = false);
// Current record's text of a field, empty when the table has no record or no such field.
QString Campo(MemoryTable& ATabela, const char* ACampo);
// "dd/MM/yyyy HH:mm:ss" of a date-time field, empty when there is no record, no such field or no valid date.
QString DataHora(MemoryTable& ATabela, const char* ACampo);
// "1.234,56" for a field holding a number.
QString Valor(MemoryTable& ATabela, const char* ACampo, int ACasas = 2);

// A framed box with its small title at the top and its value below; returns the value's label.
ReportLabel* Caixa(ReportBand* ABanda, double x, double y, double w, double h, const QString& ATitulo,
                   const QString& AValor, Qt::Alignment AAlinhamento = Qt::AlignLeft, double APontos = 8,
                   bool ANegrito = false);
// The title of a block, above its boxes.
void TituloBloco(ReportBand* ABanda, double x, double y, double w, const QString& ATitulo);
// The logo of Parametros, when one was loaded; null otherwise.
void AdicionarLogo(ReportBand* ABanda, TRUVeNFeFRClass& ADados, double x, double y, double w, double h,
                   const QString& ANome = QStringLiteral("ImgLogo"));
// The logo from its bytes; nothing when there are none or they are no picture.
void AdicionarLogo(ReportBand* ABanda, const QByteArray& ALogo, double x, double y, double w, double h,
                   const QString& ANome = QStringLiteral("ImgLogo"));

} // namespace talvex::nfe::danfe_fr

namespace talvex::nfe::danfe_fr {
// The warnings of Parametros' Mensagem0 in large faint letters across every page.
void MarcaDagua(Report& AReport, TRUVeNFeFRClass& ADados, double ALargura);
// The lines of a warning text (CR LF, LF or CR between them) in large faint letters across every page.
void MarcaDagua(Report& AReport, const QString& AMensagem, double ALargura);
// The component's margins above zero replace the layout's own (millimetres).
void AplicarMargens(Report& AReport, const TRUVeDFeReport& ADANFE);
} // namespace talvex::nfe::danfe_fr
