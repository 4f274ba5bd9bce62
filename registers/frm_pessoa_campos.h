#pragma once

#include <QString>
#include <QStringList>

class QAbstractButton;
class QBoxLayout;
class QButtonGroup;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLineEdit;
class QWidget;
class TDataSource;
class TDBCheckBox;
class TDBEdit;
class TDBGrid;
class TDBNumericEdit;

namespace talvex::registers {

// Builders of the people screen's boxes: a bound box with its caption in a form, upper case unless asked.
TDBEdit* CaixaPessoa(QFormLayout* form, const QString& rotulo, TDataSource* fonte, const QString& campo,
                     bool maiusculas = true);
TDBNumericEdit* ValorPessoa(QFormLayout* form, const QString& rotulo, TDataSource* fonte,
                            const QString& campo);
TDBCheckBox* MarcaPessoa(QBoxLayout* linha, const QString& texto, TDataSource* fonte, const QString& campo);
QComboBox* EscolhaLista(const QStringList& opcoes, int padrao, const QString& nome);
QGroupBox* GrupoRadios(const QString& titulo, const QStringList& opcoes, int padrao, QButtonGroup*& grupo,
                       const QString& nome);
// First, prior, next, last, and (with edicao) insert, delete, edit, post and cancel over a data source.
QWidget* NavegadorPessoa(TDataSource* fonte, bool edicao, const QString& nome);
// Letters typed into the grid's cells become upper case.
void MaiusculasNaGrade(TDBGrid* grade);
// Letters typed into the box become upper case.
void MaiusculasAoDigitar(QLineEdit* editor);
// A list page: its boxes over the fields, the navigator and a grid.
QWidget* PaginaLista(TDataSource* fonte, const QStringList& rotulosCampos, TDBGrid*& grade,
                     const QString& nome);

} // namespace talvex::registers
