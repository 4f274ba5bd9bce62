/*
 * Sorts a typed document number by the length of what RemoveChar leaves of it and by the check for
 * that length, and builds the SQL expression and blank test used beside it.
 */
#include "registers/documento_cadastro.h"

#include "data/controller_utils.h"
#include "platform/db/field.h"

namespace talvex::registers {

DocumentoCadastro AnalisarDocumento(const QString& texto) {
    TControllerUtils u;
    DocumentoCadastro d;
    d.Digitos = u.RemoveChar(texto);
    if (d.Digitos.isEmpty())
        return d;
    // Empty input has already left as Vazio. Twelve characters stop here as TamanhoInvalido, while
    // eleven that fail ValidaCPF end as Invalido with Formatado empty.
    if (d.Digitos.size() != 11 && d.Digitos.size() != 14) {
        d.Tipo = TipoDocumento::TamanhoInvalido;
        return d;
    }
    if (d.Digitos.size() == 11 && u.ValidaCPF(d.Digitos)) {
        d.Tipo = TipoDocumento::CPF;
        d.Formatado = u.FormataCPF(d.Digitos);
    } else if (d.Digitos.size() == 14 && u.ValidaCNPJ(d.Digitos)) {
        d.Tipo = TipoDocumento::CNPJ;
        d.Formatado = u.FormataCNPJ(d.Digitos);
    } else {
        d.Tipo = TipoDocumento::Invalido;
    }
    return d;
}

QString DigitosDaColuna(const QString& colunaQualificada) {
    return QStringLiteral("trim(translate(") + colunaQualificada + QStringLiteral(", './-', ''))");
}

bool CampoVazio(const TField& f) {
    return f.IsNull() || f.AsString().trimmed().isEmpty();
}

} // namespace talvex::registers
