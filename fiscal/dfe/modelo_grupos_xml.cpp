// Writing and reading of the model groups the families have alike.

#include "fiscal/dfe/modelo_grupos_xml.h"

#include "fiscal/dfe/leitura_xml.h"

namespace talvex::dfe::modelo {

// Each field of the street is assigned, so nothing from an earlier reading stays in `l`. What a
// derived address adds, such as UF or CEP, is untouched and left to the caller.
void lerLogradouro(const TRUVeXmlNode* no, const CamposLogradouro& c, Logradouro& l, LeitorInteiro inteiro) {
    l.xLgr = texto(no, c.xLgr);
    l.nro = texto(no, c.nro);
    l.xCpl = texto(no, c.xCpl);
    l.xBairro = texto(no, c.xBairro);
    l.cMun = inteiro(no, c.cMun);
    l.xMun = texto(no, c.xMun);
}

// The number, the city code and the city name come from the parameters; the same fields of `l` are
// ignored here. Keep the calls in this order, since the layouts' schemas define the address as a
// sequence.
void escreverLogradouro(GrupoWriter& g, const CamposLogradouro& c, const Logradouro& l, const QString& nro,
                        int cMun, const QString& xMun) {
    g.campo(c.xLgr, l.xLgr);
    g.campo(c.nro, nro);
    g.campo(c.xCpl, l.xCpl);
    g.campo(c.xBairro, l.xBairro);
    g.municipio(c.cMun, cMun);
    g.campo(c.xMun, xMun);
}

// The hash is taken as it stands in the document, with no check against the key or idCSRT.
void lerRespTec(const TRUVeXmlNode* no, const CamposRespTec& c, TinfRespTec& t, LeitorInteiro inteiro) {
    t.CNPJ = texto(no, c.CNPJ);
    t.xContato = texto(no, c.xContato);
    t.email = texto(no, c.email);
    t.fone = texto(no, c.fone);
    t.idCSRT = inteiro(no, c.idCSRT);
    t.hashCSRT = texto(no, c.hashCSRT);
}

// Quantities are text in the model too, so they go out without numeric conversion. A row added
// here needs its counterpart in lerPerigoso, or it is lost when a document is read and written
// again.
void escreverPerigoso(GrupoWriter& g, const CamposPerigoso& c, const ProdutoPerigoso& p) {
    g.campo(c.nONU, p.nONU);
    g.campo(c.xNomeAE, p.xNomeAE);
    g.campo(c.xClaRisco, p.xClaRisco);
    g.campo(c.grEmb, p.grEmb);
    g.campo(c.qTotProd, p.qTotProd);
    g.campo(c.qVolTipo, p.qVolTipo);
}

void lerPerigoso(const TRUVeXmlNode* no, const CamposPerigoso& c, ProdutoPerigoso& p) {
    p.nONU = texto(no, c.nONU);
    p.xNomeAE = texto(no, c.xNomeAE);
    p.xClaRisco = texto(no, c.xClaRisco);
    p.grEmb = texto(no, c.grEmb);
    p.qTotProd = texto(no, c.qTotProd);
    p.qVolTipo = texto(no, c.qVolTipo);
}

} // namespace talvex::dfe::modelo
