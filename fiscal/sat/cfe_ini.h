#pragma once

#include <QString>

namespace talvex::sat {

class TCFe;

// The CF-e as its INI form, which TCFe::LoadFromIni reads back.
QString gerarCFeIni(const TCFe& c);

} // namespace talvex::sat
