/*
 * Turns a vehicle's fuel code into its printed caption by position in a fixed table, and hands the
 * stored text back when the code has no entry there.
 */
#include "fiscal/nfe/nfe_det.h"

QString TveicProd::CombDescricao() const {
    // The order is the lookup: entry n stands at index n - 1, so a caption may not be moved, and a
    // new one also needs the upper bound of 18 below raised.
    static const char* const descricoes[] = {"01 - ALCOOL",
                                             "02 - GASOLINA",
                                             "03 - DIESEL",
                                             "04 - GASOGENIO",
                                             "05 - GAS METANO",
                                             "06 - ELETRICO/FONTE INTERNA",
                                             "07 - ELETRICO/FONTE EXTERNA",
                                             "08 - GASOL/GAS NATURAL COMBUSTIVEL",
                                             "09 - ALCOOL/GAS NATURAL COMBUSTIVEL",
                                             "10 - DIESEL/GAS NATURAL COMBUSTIVEL",
                                             "11 - VIDE/CAMPO/OBSERVACAO",
                                             "12 - ALCOOL/GAS NATURAL VEICULAR",
                                             "13 - GASOLINA/GAS NATURAL VEICULAR",
                                             "14 - DIESEL/GAS NATURAL VEICULAR",
                                             "15 - GAS NATURAL VEICULAR",
                                             "16 - ALCOOL/GASOLINA",
                                             "17 - GASOLINA/ALCOOL/GAS NATURAL",
                                             "18 - GASOLINA/ELETRICO"};
    bool ok = false;
    // Base 10, so a leading zero does no harm: "02" gives 2, index 1, "02 - GASOLINA". Empty text
    // leaves ok false.
    const int codigo = tpComb.trimmed().toInt(&ok);
    if (ok && codigo >= 1 && codigo <= 18)
        return QString::fromUtf8(descricoes[codigo - 1]);
    return tpComb;
}
