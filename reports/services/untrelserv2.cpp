#include "reports/services/untrelserv2.h"

#include "data/utils.h"
#include "reports/impresso.h"

namespace UntRelServ2 {

QString ValorPorExtenso(double Valor) {
    if (Valor > 999999.99 || Valor < 0) {
        talvex::reports::Avisar(
            QStringLiteral("O valor está fora do intervalo permitido.O número deve ser maior ou "
                           "igual a zero e menor que 999.999,99. Se não for corrigido o número "
                           "não será escrito por extenso."));
        return QString();
    }
    // The words are the application core's (the same text, blanks included); within the range it shows
    // nothing.
    return TUtils().Extenso(Valor);
}

} // namespace UntRelServ2
