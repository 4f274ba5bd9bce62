#pragma once

// A field of the CF-e layouts: the frame's description plus the form it belongs to and the first layout
// version that has it. Versions are integers: 0.08 is 8.

#include "fiscal/dfe/campo_layout.h"

namespace talvex::sat {

enum class Forma {
    A, // both the device's input and the complete CF-e
    F  // the complete CF-e only: the device fills it
};

struct CampoSat : talvex::dfe::Campo {
    Forma forma = Forma::A;
    int desde = 0;
};

// The layout versions the writers tell apart.
inline constexpr int versao007 = 7;
inline constexpr int versao008 = 8;
inline constexpr int versao009 = 9;
inline constexpr int versao010 = 10;

} // namespace talvex::sat
