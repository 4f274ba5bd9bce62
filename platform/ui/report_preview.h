#pragma once

#include <QString>

class QPrintPreviewDialog;

namespace talvex::report {
class Report;
}

namespace talvex::ui {

// Adds the save list to the preview window's tool bar and, when the report has a draft filter, turns its
// print command into a text job through that filter.
void addPreviewCommands(QPrintPreviewDialog& dialog, talvex::report::Report& report,
                        const QString& pdfFileName);

} // namespace talvex::ui
