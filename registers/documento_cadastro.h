#pragma once

#include <QString>

class TField;

namespace talvex::registers {

enum class TipoDocumento { Vazio, TamanhoInvalido, Invalido, CPF, CNPJ };

// A typed CPF or CNPJ: its digits, what they are (11 digits are checked as a CPF, 14 as a CNPJ) and, when
// valid, the text to store.
struct DocumentoCadastro {
    TipoDocumento Tipo = TipoDocumento::Vazio;
    QString Digitos, Formatado;
};
DocumentoCadastro AnalisarDocumento(const QString& texto);

// The digits of a stored CPF/CNPJ column, as the duplicate checks compare them.
QString DigitosDaColuna(const QString& colunaQualificada);

// A field with nothing typed in it (null or blanks).
bool CampoVazio(const TField& f);

} // namespace talvex::registers
