#pragma once

// The bodies of the list frame that print, for the family's source, which instantiates the frame for its
// list.

#include "fiscal/dfe/lista_documentos.h"

namespace talvex::dfe {

template <class Item, class Dono, class Componente, class Excecao>
void ListaDocumentos<Item, Dono, Componente, Excecao>::Imprimir() {
    (componente().template relatorioExigido<Excecao>().*Item::impressao().imprimir)(nullptr);
}

template <class Item, class Dono, class Componente, class Excecao>
void ListaDocumentos<Item, Dono, Componente, Excecao>::ImprimirPDF() {
    (componente().template relatorioExigido<Excecao>().*Item::impressao().pdf)(nullptr);
}

template <class Item, class Dono, class Componente, class Excecao>
void ListaDocumentos<Item, Dono, Componente, Excecao>::ImprimirPDF(QIODevice* AStream) {
    (componente().template relatorioExigido<Excecao>().*Item::impressao().pdfNoStream)(AStream, nullptr);
}

} // namespace talvex::dfe
