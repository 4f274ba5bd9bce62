#pragma once

// The text formats of the DANFE datasets and the way each dataset is defined: a list of fields with their
// type and size, so that the contract the layouts read is written once, as data.

#include "fiscal/dfe/print/campos_impressao.h"
#include "fiscal/dfe/print/print_formatos.h"

#include <QDate>
#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <vector>

namespace talvex::nfe::danfe {

// The telephone, the moment and the environment as every printout shows them.
using talvex::dfe::print::DescricaoAmbiente;
using talvex::dfe::print::FormatarDataHora;
using talvex::dfe::print::FormatarFone;
// Letters and digits only, zero-padded on the left to 14 and punctuated as a CNPJ (empty gives zeros).
QString FormatarSomenteCNPJ(const QString& ADocumento);
// The postal code of the integer as NNNNN-NNN: five digits or fewer are taken for the old five-digit codes.
QString FormatarCEP(int ACEP);
// Upper case without accents; punctuation other than the apostrophe and the hyphen is dropped.
QString FormatarNomeCidade(const QString& ANome);
// "dd/mm/yyyy" and "hh:nn:ss", whatever the process locale says; empty for a null value.
QString FormatarData(const QDate& AData);
QString FormatarData(const QDateTime& AData);
QString FormatarHora(const QTime& AHora);
// Brazilian number with thousands groups and two decimals.
QString FormatarDuasCasas(double AValor);

constexpr QMetaType::Type Texto = QMetaType::QString;
constexpr QMetaType::Type Numero = QMetaType::Double;
constexpr QMetaType::Type Inteiro = QMetaType::Int;
constexpr QMetaType::Type Logico = QMetaType::Bool;
constexpr QMetaType::Type DataHora = QMetaType::QDateTime;
constexpr QMetaType::Type Binario = QMetaType::QByteArray;

// A dataset's fields: the table's records and definitions dropped and the fields defined anew.
using talvex::dfe::impressao::definirTabela;

} // namespace talvex::nfe::danfe
