#pragma once

// The steps the print runs of the document printouts (DACTE, DAMDFE and their events) share: a new result
// named by the settings, the pages of each layout added to it with the component's margins and copies, and
// the PDF file. Each family raises its own error: `falhar` receives the text and
// must throw.

#include <QString>
#include <functional>
#include <memory>
#include <vector>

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

// What a print run keeps of its last result: its pages, their kind and whether they were laid out whole.
template <class Tipo> class ResultadoDaExecucao {
protected:
    explicit ResultadoDaExecucao(Tipo inicial) : FTipo(inicial) {}

    // The pages of the last completed preparation of that kind; null when there is none.
    talvex::report::Report* preparado(Tipo ATipo) const {
        return FPreparado && FTipo == ATipo ? FResultado.get() : nullptr;
    }

    std::unique_ptr<talvex::report::Report> FResultado;
    Tipo FTipo;
    bool FPreparado = false;
};

// The documents a run prints: the one given, else every document of the component's list in its order
// (`lista` gives the component's list, `modelo` an entry's document); raises `semComponente` when the run
// needs the list and no component is linked.
template <class Excecao, class Doc, class Componente, class Lista, class Modelo>
std::vector<const Doc*> documentosDaExecucao(const Doc* doc, Componente* componente,
                                             const QString& semComponente, Lista lista, Modelo modelo) {
    std::vector<const Doc*> docs;
    if (doc) {
        docs.push_back(doc);
        return docs;
    }
    if (!componente)
        throw Excecao(semComponente);
    const auto& entradas = lista(*componente);
    for (int i = 0; i < entradas.Count(); ++i)
        docs.push_back(&modelo(*entradas.Items(i)));
    return docs;
}

} // namespace talvex::dfe::impressao
