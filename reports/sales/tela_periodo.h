#pragma once

#include "reports/impresso.h"

#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QRadioButton;
class QTableWidget;
class QEvent;
class QFormLayout;
class QLineEdit;
class QVBoxLayout;
class QWidget;

namespace talvex::reports {

// The period block of the report screens under its heading: "Data inicial:" and "Data final:", masked
// "dd/mm/aaaa" and empty at start. Returns the form the screen adds its own rows to.
QFormLayout* AdicionarPeriodo(QWidget* dono, QVBoxLayout* tudo, const QString& titulo, QLineEdit*& inicial,
                              QLineEdit*& final);

// "Data inicial:" and "Data final:" as calendar pickers in "dd/MM/yyyy", added to the form.
void AdicionarDatas(QWidget* dono, QFormLayout* campos, QDateEdit*& inicial, QDateEdit*& final);

// Fills a choice list from the code and name columns of the query on the data module; the first row, empty
// with code 0, means every one. The current choice stays when it is still there.
void CarregarEscolha(QComboBox* lista, const QString& sql);

// Ctrl+L on a choice list returns it to its first row (every one); true when the key was that.
bool EsvaziarComCtrlL(QComboBox* lista, QEvent* event);

// A grid of whole rows the operator picks any number of, read-only, its last column stretched.
QTableWidget* GradeSelecao(QWidget* dono, const QStringList& colunas);

// Radio buttons in a box, the one of the index checked.
QGroupBox* GrupoRadios(QWidget* dono, const QString& titulo, const QStringList& textos, QRadioButton** botoes,
                       int marcado = 0);

// The index of the checked button among n (0 when none is).
int IndiceMarcado(QRadioButton* const* botoes, int n);

// Runs a report button's work: the queries under the wait cursor (a long period takes a while), and a
// report that cannot be made shows its message instead of leaving the screen.
void ExecutarRelatorio(QWidget* dono, const std::function<void()>& trabalho);

// The wait cursor from now until the event loop runs again: over the laying out of the pages that a
// preview does before its window opens.
void EsperarAteAJanela();

// A report button: the usage event, the printout built on its inputs from the screen's filter, then its
// preview (or what the hook does with it).
template <class Impressao, class Filtro>
void GerarRelatorio(QWidget* dono, const EntradasImpresso& entradas, const QString& uso,
                    const QString& titulo, const Filtro& filtro,
                    const std::function<void(Impressao&, talvex::report::Report&)>& visualizar) {
    RegistrarUsoRelatorio(uso);
    Impressao rel(entradas.Conexao, entradas.Empresa, entradas.Ini);
    talvex::report::Report* r = nullptr;
    ExecutarRelatorio(dono, [&] { r = &rel.Montar(filtro); });
    if (!r)
        return;
    EsperarAteAJanela();
    if (visualizar)
        visualizar(rel, *r);
    else
        rel.Visualizar(*r, titulo);
}

} // namespace talvex::reports
