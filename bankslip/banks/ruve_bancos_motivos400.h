#pragma once

#include <QString>
#include <functional>

class TRUVeTitulo;

namespace talvex::bankslip {

// The motives of a CNAB 400 return detail as the banks on Bradesco's return layout write them: for
// occurrence 19 the protest answer ("A" accepted, anything else dismissed); otherwise five two-character
// codes, two blanks read as "00". The first code is always recorded, with its text for the occurrences
// 02, 06, 09, 10, 15 and 17 and as "Sem Motivo" when zero for the others; a later code only when not zero.
// A code that is not a number is kept as read.
void lerMotivosRetorno400(TRUVeTitulo* titulo, int ocorrencia, const QString& motivos,
                          const QString& protesto, const std::function<QString(const QString&)>& descricao);

} // namespace talvex::bankslip
