#pragma once

// Writing and reading of the model groups the families have alike, each over the family's own field rows.

#include "fiscal/dfe/campo_layout.h"
#include "fiscal/dfe/modelo_grupos.h"

namespace talvex::dfe::modelo {

// The street's rows of an address group in the family's table, and the family's integer reading.
struct CamposLogradouro {
    const Campo &xLgr, &nro, &xCpl, &xBairro, &cMun, &xMun;
};
using LeitorInteiro = int (*)(const TRUVeXmlNode*, const Campo&);
void lerLogradouro(const TRUVeXmlNode* no, const CamposLogradouro& c, Logradouro& l, LeitorInteiro inteiro);
// The street into `g`: the number as the family adjusts it, the city as its look-up left it (the code alerted
// when it is none).
void escreverLogradouro(GrupoWriter& g, const CamposLogradouro& c, const Logradouro& l, const QString& nro,
                        int cMun, const QString& xMun);

// The technician group over the family's rows (the writing is escreverRespTec's).
void lerRespTec(const TRUVeXmlNode* no, const CamposRespTec& c, TinfRespTec& t, LeitorInteiro inteiro);

// The rows of a dangerous product in the family's table.
struct CamposPerigoso {
    const Campo &nONU, &xNomeAE, &xClaRisco, &grEmb, &qTotProd, &qVolTipo;
};
void escreverPerigoso(GrupoWriter& g, const CamposPerigoso& c, const ProdutoPerigoso& p);
void lerPerigoso(const TRUVeXmlNode* no, const CamposPerigoso& c, ProdutoPerigoso& p);

} // namespace talvex::dfe::modelo
