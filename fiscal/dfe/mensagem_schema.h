#pragma once

#include <QString>

namespace talvex::dfe {

// The schema validator's refusal as the operator reads it, in Portuguese and naming the field: the field's
// path as far as it is known ("emit/xNome"; empty: the name in the validator's text) and the validator's
// English text give "Campo "emit/xNome": tem 70 caracteres, acima do máximo de 60.". A text of a kind not
// recognised keeps the validator's words after a Portuguese lead, so that nothing of the cause is lost.
QString MensagemSchemaEmPortugues(const QString& campo, const QString& textoValidador);

} // namespace talvex::dfe
