#pragma once

// The steps the print runs of the document printouts (DACTE, DAMDFE and their events) share: a new result
// named by the settings, the pages of each layout added to it with the component's margins and copies, and
// the PDF file. Each family raises its own error: `falhar` receives the text and
// must throw.

#include <QString>
#include <functional>
#include <memory>

namespace talvex::report {
class Report;
}
class TRUVeDFeReport;

namespace talvex::dfe::impressao {

using Falha = std::function<void(const QString&)>;

// An empty result titled ATitulo (also its subject and keywords), with the settings' credit.
std::unique_ptr<talvex::report::Report> novoResultado(const TRUVeDFeReport& AConfig, const QString& ATitulo);

// The component's margins above zero replace the layout's own (millimetres).
void aplicarMargens(talvex::report::Report& ALayout, const TRUVeDFeReport& AConfig);

// Lays ALayout out with the component's margins and appends its pages to AResultado, which takes the
// layout's page with the set number of copies.
void acrescentarPaginas(talvex::report::Report& AResultado, talvex::report::Report& ALayout,
                        const TRUVeDFeReport& AConfig);

// Writes the result's PDF as APasta + ANome, a separator put between them when APasta ends in none ('/',
// or also '\' when ABarraInvertida), the folder made when missing; returns the file's name. A file that
// cannot be written raises its name, the system's reason and AComplemento.
QString gravarPDF(talvex::report::Report& AResultado, QString APasta, const QString& ANome,
                  bool ABarraInvertida, const QString& AComplemento, const Falha& falhar);

} // namespace talvex::dfe::impressao
