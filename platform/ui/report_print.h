#pragma once

#include <QString>

class QPrinter;

namespace talvex::report {
class Report;
}

namespace talvex::ui {

// Each prepares the report first when it has not been prepared.

// To the report's PrinterName (the default printer when the system does not know it), Page.Copies copies,
// duplex off.
void PrintReport(talvex::report::Report& report);
void PrintReport(talvex::report::Report& report, QPrinter& printer);
// Modal preview window; printing from it goes to the chosen printer.
void PreviewReport(talvex::report::Report& report, const QString& caption = QString());
// Gives the report engine the system's printer list.
void InstallPrinterNames();

} // namespace talvex::ui
