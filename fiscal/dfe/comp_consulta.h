#pragma once

// The situation of documents at the authority, asked the same way by every family's component.

#include <QString>
#include <functional>

namespace talvex::dfe {

// The key given (the list emptied first), else each document of the list in turn, asked through `consulta`
// with its key set by `definirChave`; every document is asked even after a failure, and the result is true
// only when every answer was.
template <class Lista, class Consulta, class DefinirChave>
bool consultarSituacao(Lista& lista, Consulta& consulta, DefinirChave definirChave, const QString& AChave,
                       bool AExtrairEventos) {
    const auto executar = [&](const QString& chave) {
        std::invoke(definirChave, consulta, chave);
        consulta.ExtrairEventos = AExtrairEventos;
        return consulta.Executar();
    };
    if (!AChave.isEmpty()) {
        lista.Clear();
        return executar(AChave);
    }
    bool todas = true;
    for (int i = 0; i < lista.Count(); ++i)
        todas = executar(lista.Items(i)->NumID()) && todas;
    return todas;
}

} // namespace talvex::dfe
