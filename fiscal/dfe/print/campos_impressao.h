#pragma once

// The fields that the families' printout datasets (DANFE, DACTE, DAMDFE) share.

#include <QMetaType>

#include <initializer_list>
#include <vector>

namespace talvex::dfe::impressao {

// A field of a printout's dataset: its name, type and, for a text, its size.
struct CampoDeConjunto {
    const char* nome;
    QMetaType::Type tipo;
    int tamanho = 0;
};

// The fields every family's event dataset opens with, in their order.
const std::vector<CampoDeConjunto>& camposComunsDoEvento();

// A family's event dataset: the shared fields, then its own; Campo is the family's field type.
template <class Campo> std::vector<Campo> camposDoEvento(std::initializer_list<Campo> proprios) {
    std::vector<Campo> campos;
    for (const CampoDeConjunto& c : camposComunsDoEvento())
        campos.push_back(Campo{c.nome, c.tipo, c.tamanho});
    campos.insert(campos.end(), proprios);
    return campos;
}

} // namespace talvex::dfe::impressao
