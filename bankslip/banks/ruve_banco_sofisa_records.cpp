// Banco Sofisa's record tables, shared by its own code and its collection through Santander.
#include "bankslip/banks/ruve_banco_sofisa_records.h"

#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"

namespace talvex::bankslip::sofisa {

QString maiusculasAte400(const QString& linha) {
    if (linha.size() <= 400)
        return upperAsciiLetters(linha);
    return upperAsciiLetters(linha.first(400)) + linha.sliced(400);
}

} // namespace talvex::bankslip::sofisa
