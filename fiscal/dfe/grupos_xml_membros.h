#pragma once

// The rows of a group bound to the members of its model: one list, in the layout's order, that the family's
// writer writes from and its reader reads into. Each member is written by its kind (GrupoWriter::campo) and
// read the same way, text by the frame and numbers by the family's own readings.

#include "fiscal/dfe/campo_layout.h"
#include "fiscal/dfe/leitura_xml.h"
#include "platform/base/currency.h"

#include <QDate>
#include <QString>
#include <cstddef>
#include <limits>
#include <variant>

namespace talvex::dfe {

template <class M> struct MembroDoGrupo {
    const Campo& campo;
    std::variant<QString M::*, int M::*, Currency M::*, double M::*, QDate M::*> membro;
    int desde = 0; // the first layout version that writes the row
};

// The rows of the layout `versao` (all of them when none is given).
template <class M, std::size_t N>
void escreverMembros(GrupoWriter& g, const M& m, const MembroDoGrupo<M> (&membros)[N],
                     int versao = std::numeric_limits<int>::max()) {
    for (const MembroDoGrupo<M>& x : membros) {
        if (versao >= x.desde)
            std::visit([&](auto p) { g.campo(x.campo, m.*p); }, x.membro);
    }
}

// How a family reads the numbers of its documents (dates are the frame's reading).
struct LeiturasDeNumero {
    int (*inteiro)(const TRUVeXmlNode*, const Campo&);
    double (*decimal)(const TRUVeXmlNode*, const Campo&);
    Currency (*valor)(const TRUVeXmlNode*, const Campo&);
};

inline void lerMembro(const TRUVeXmlNode* no, const Campo& c, QString& v, const LeiturasDeNumero&) {
    v = texto(no, c);
}
inline void lerMembro(const TRUVeXmlNode* no, const Campo& c, QDate& v, const LeiturasDeNumero&) {
    v = data(no, c);
}
inline void lerMembro(const TRUVeXmlNode* no, const Campo& c, int& v, const LeiturasDeNumero& l) {
    v = l.inteiro(no, c);
}
inline void lerMembro(const TRUVeXmlNode* no, const Campo& c, double& v, const LeiturasDeNumero& l) {
    v = l.decimal(no, c);
}
inline void lerMembro(const TRUVeXmlNode* no, const Campo& c, Currency& v, const LeiturasDeNumero& l) {
    v = l.valor(no, c);
}

template <class M, std::size_t N>
void lerMembros(const TRUVeXmlNode* no, M& m, const MembroDoGrupo<M> (&membros)[N],
                const LeiturasDeNumero& l) {
    for (const MembroDoGrupo<M>& x : membros)
        std::visit([&](auto p) { lerMembro(no, x.campo, m.*p, l); }, x.membro);
}

} // namespace talvex::dfe

// The rows of a group as a list of names, each the name of both the field (in the family's table `Campos`)
// and the member of `Modelo`: TALVEX_DFE_MEMBROS(TVeic, campos::veic, cInt, placa) gives
// {campos::veic::cInt, &TVeic::cInt, 0}, {campos::veic::placa, &TVeic::placa, 0} (up to 64 names);
// TALVEX_DFE_MEMBROS_DESDE(400, ...) the rows that layout 4.00 brought.
#define TALVEX_DFE_MEMBROS(Modelo, Campos, ...) TALVEX_DFE_MEMBROS_DESDE(0, Modelo, Campos, __VA_ARGS__)
#define TALVEX_DFE_MEMBROS_DESDE(versao, Modelo, Campos, ...)                                                \
    __VA_OPT__(TALVEX_DFE_EXPANDE(TALVEX_DFE_MEMBRO(Modelo, Campos, versao, __VA_ARGS__)))
#define TALVEX_DFE_MEMBRO(M, C, D, a, ...)                                                                   \
    {C::a, &M::a, D} __VA_OPT__(, TALVEX_DFE_MEMBRO_SEGUINTE TALVEX_DFE_PARENTESES(M, C, D, __VA_ARGS__))
#define TALVEX_DFE_MEMBRO_SEGUINTE() TALVEX_DFE_MEMBRO
#define TALVEX_DFE_PARENTESES ()
#define TALVEX_DFE_EXPANDE(...)                                                                              \
    TALVEX_DFE_EXPANDE3(TALVEX_DFE_EXPANDE3(TALVEX_DFE_EXPANDE3(TALVEX_DFE_EXPANDE3(__VA_ARGS__))))
#define TALVEX_DFE_EXPANDE3(...)                                                                             \
    TALVEX_DFE_EXPANDE2(TALVEX_DFE_EXPANDE2(TALVEX_DFE_EXPANDE2(TALVEX_DFE_EXPANDE2(__VA_ARGS__))))
#define TALVEX_DFE_EXPANDE2(...)                                                                             \
    TALVEX_DFE_EXPANDE1(TALVEX_DFE_EXPANDE1(TALVEX_DFE_EXPANDE1(TALVEX_DFE_EXPANDE1(__VA_ARGS__))))
#define TALVEX_DFE_EXPANDE1(...) __VA_ARGS__
