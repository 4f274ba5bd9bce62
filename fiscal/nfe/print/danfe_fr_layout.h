#pragma once

// The layouts of the NF-e printouts, built in code on the report engine from the datasets of the data
// module. Each builder reads the datasets as they are loaded when it is called and returns a report ready to
// prepare; the caller applies the margins.

#include "fiscal/dfe/print/desenho_relatorio.h"

#include <QFont>
#include <QString>
#include <memory>

class TRUVeDFeReport;
class TRUVeNFeDANFEFR;
class TRUVeNFeFRClass;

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

using talvex::dfe::print::AplicarMargens;
using talvex::dfe::print::Caixa;
using talvex::dfe::print::Campo;
using talvex::dfe::print::DataHora;
using talvex::dfe::print::Fonte;
using talvex::dfe::print::RodapeImpresso;
using talvex::dfe::print::TituloBloco;
// "1.234,56" for a field holding a number.
QString Valor(MemoryTable& ATabela, const char* ACampo, int ACasas = 2);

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
} // namespace talvex::nfe::danfe_fr
