// The five motive codes of a CNAB 400 return detail into its title.
#include "bankslip/banks/ruve_bancos_motivos400.h"

#include "bankslip/ruve_banco_class.h"
#include "bankslip/ruve_titulo.h"

#include <algorithm>
#include <iterator>

namespace talvex::bankslip {

// The two lists of the title grow in pairs: each branch that adds a code also adds its text, so
// one index serves both. They are appended to and not cleared here.
void lerMotivosRetorno400(TRUVeTitulo* t, int ocorrencia, const QString& motivos, const QString& protesto,
                          const std::function<QString(const QString&)>& descricao) {
    // Occurrence 19 returns before the five codes are looked at, so motivos plays no part in it.
    if (ocorrencia == 19) {
        t->MotivoRejeicaoComando << protesto;
        t->DescricaoMotivoRejeicaoComando
            << (protesto == QLatin1String("A") ? QStringLiteral("A - Aceito")
                                               : QStringLiteral("D - Desprezado"));
        return;
    }
    static const int kSempre[] = {2, 6, 9, 10, 15, 17};
    const bool sempre = std::find(std::begin(kSempre), std::end(kSempre), ocorrencia) != std::end(kSempre);
    // With occurrence 14 and the codes 00, 00, 05, 00, 00 the title gets "00" as "Sem Motivo" and
    // 05 with its text. With occurrence 2 the same codes send the first "00" to descricao instead.
    for (int i = 0; i < 5; ++i) {
        const QString codigo = motivoOuZeros(motivos, i);
        const bool zero = codigo == QLatin1String("00");
        if (i == 0 && !sempre && zero) {
            t->MotivoRejeicaoComando << codigo;
            t->DescricaoMotivoRejeicaoComando << QStringLiteral("Sem Motivo");
        } else if ((i == 0 && sempre) || !zero) {
            t->MotivoRejeicaoComando << codigo;
            t->DescricaoMotivoRejeicaoComando << descricao(codigo);
        }
    }
}

} // namespace talvex::bankslip
