#pragma once

#include "components/ruve_json.h"

#include <QString>
#include <memory>

namespace talvex::bankslip::ws {

// The answer as a JSON object; null with `erro` in Portuguese when it is empty, not JSON (an HTML page), cut
// short, or another value.
std::unique_ptr<TRUVeJSONObject> LerObjetoJSON(const QString& resposta, QString& erro);

// A member by a dotted path ("dados.boleto.linhaDigitavel"); missing members and null read "", 0 or false.
const TRUVeJSONValue* ValorJSON(const TRUVeJSONObject* o, const QString& caminho);
QString TextoJSON(const TRUVeJSONObject* o, const QString& caminho);
int InteiroJSON(const TRUVeJSONObject* o, const QString& caminho);
bool LogicoJSON(const TRUVeJSONObject* o, const QString& caminho);
// The member re-serialised (an object or array as compact JSON); "" when missing.
QString JSONDe(const TRUVeJSONObject* o, const QString& caminho);

} // namespace talvex::bankslip::ws
