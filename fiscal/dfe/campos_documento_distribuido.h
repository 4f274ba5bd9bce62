#pragma once

// The rows a distribution reads of a full document (…Proc) to fill its summary, each family's own: the
// identification's emission instant (the date in layouts before it) and kind, the issuer, and the total
// (ide, emit, total/ICMSTot of an NF-e; vPrest of a CT-e). What a family's document lacks stays null.

#include "fiscal/dfe/campo_layout.h"

namespace talvex::dfe::campos {

struct DocumentoDistribuido {
    const Campo* dhEmi = nullptr;
    const Campo* dEmi = nullptr;
    const Campo* tpNF = nullptr;
    const Campo* CNPJ = nullptr;
    const Campo* CPF = nullptr;
    const Campo* xNome = nullptr;
    const Campo* IE = nullptr;
    const Campo* vNF = nullptr;     // under total/ICMSTot
    const Campo* vTPrest = nullptr; // under vPrest
};

} // namespace talvex::dfe::campos
