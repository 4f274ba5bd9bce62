#pragma once

#include "registers/lista_por_demanda.h"

#include <QColor>
#include <QString>
#include <exception>
#include <functional>

class QBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;
class TDBGrid;

namespace talvex::registers {

// The colour of the even rows of the search grids.
inline const QColor kCorLinhaPar{0xD7, 0xE4, 0xF2};

// The grid asks the list for its next rows when its current row or its scroll bar reaches the end.
void LigarDemanda(TDBGrid* grade, ListaPorDemanda& lista, std::function<void(const std::exception&)> erro);
// Even rows, unless current, in the search grids' colour; the caller's rule may then set the text colour.
void PintarLinhasPares(TDBGrid* grade, std::function<void(int linha, QColor& texto)> texto = {});
// Letters typed become upper case.
void Maiusculas(QLineEdit* caixa);
// Enter or a double click on a row.
void AoEscolherLinha(TDBGrid* grade, std::function<void()> acao);
// First, prior, next and last over a register's search list.
QWidget* NavegadorLista(QWidget* dono, const std::function<void(Navegacao)>& mover, const QString& nome);
QPushButton* BotaoAcao(QBoxLayout* linha, const QString& texto, const QString& nome);
// The hourglass while a save runs.
struct Ampulheta {
    Ampulheta();
    ~Ampulheta();
    Ampulheta(const Ampulheta&) = delete;
    Ampulheta& operator=(const Ampulheta&) = delete;
};

// The free "Código:" box of a register: entering it clears it; leaving it with digits while the record is
// not edited goes to that code, or shows the message; the focus stays in the box.
void LigarIrParaCodigo(QLineEdit* caixa, std::function<bool()> editando,
                       std::function<bool(const QString&)> ir, const QString& naoEncontrado);
// Focuses the bound box of the column; false when the screen has none.
bool FocarCampo(QWidget* raiz, const QString& campo);

// Shows an error of the database or of a rule to the operator.
void MostrarErro(const std::exception& e, const QString& prefixo = QString());

} // namespace talvex::registers
