#pragma once

// The text formats of the DANFE datasets and the way each dataset is defined: a list of fields with their
// type and size, so that the contract the layouts read is written once, as data.

#include <QDate>
#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <vector>

namespace talvex::report {
class MemoryTable;
}

namespace talvex::nfe::danfe {

// Letters and digits only, zero-padded on the left to 14 and punctuated as a CNPJ (empty gives zeros).
QString FormatarSomenteCNPJ(const QString& ADocumento);
// The postal code of the integer as NNNNN-NNN: five digits or fewer are taken for the old five-digit codes.
QString FormatarCEP(int ACEP);
// The telephone of the document by its count of digits; 0800 numbers keep their own grouping.
QString FormatarFone(const QString& AFone);
// Upper case without accents; punctuation other than the apostrophe and the hyphen is dropped.
QString FormatarNomeCidade(const QString& ANome);
// "dd/mm/yyyy" and "dd/mm/yyyy hh:nn:ss", whatever the process locale says; empty for a null value.
QString FormatarData(const QDate& AData);
QString FormatarData(const QDateTime& AData);
QString FormatarDataHora(const QDateTime& AData);
QString FormatarHora(const QTime& AHora);
// Brazilian number with thousands groups and two decimals.
QString FormatarDuasCasas(double AValor);
// "PRODUÇÃO" or "HOMOLOGAÇÃO - SEM VALOR FISCAL".
QString DescricaoAmbiente(bool AHomologacao);

// One field of a dataset: its name, its type and, for text, its size in characters.
struct CampoDanfe {
    const char* nome;
    QMetaType::Type tipo;
    int tamanho = 0;
};

constexpr QMetaType::Type Texto = QMetaType::QString;
constexpr QMetaType::Type Numero = QMetaType::Double;
constexpr QMetaType::Type Inteiro = QMetaType::Int;
constexpr QMetaType::Type Logico = QMetaType::Bool;
constexpr QMetaType::Type DataHora = QMetaType::QDateTime;
constexpr QMetaType::Type Binario = QMetaType::QByteArray;

// Drops the table's records and definitions and defines the fields anew.
void DefinirCampos(talvex::report::MemoryTable& ATabela, const std::vector<CampoDanfe>& ACampos);

} // namespace talvex::nfe::danfe
