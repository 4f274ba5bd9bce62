#pragma once

// What the families' components (NF-e, CT-e, MDF-e) do alike with their report and their status.

#include <QString>

#include <cstddef>
#include <functional>
#include <utility>

namespace talvex::dfe {

// The component's report, linked both ways: each side's writer stops when its field already holds the value.
template <class Relatorio, class Componente, class Dono, class Ligar>
void ligarRelatorio(Relatorio*& campo, Relatorio* novo, Componente* componente, Dono dono, Ligar ligar) {
    if (novo == campo)
        return;
    Relatorio* antigo = campo;
    campo = novo;
    if (antigo && (antigo->*dono)() == componente)
        (antigo->*ligar)(nullptr);
    if (novo)
        (novo->*ligar)(componente);
}

// A component going away is forgotten by the field that points at it.
template <class T> void esquecer(T*& campo, const void* componente) {
    if (campo && componente == static_cast<const void*>(campo))
        campo = nullptr;
}

// A new status is kept and reported; the same one again reports nothing.
template <class Status> void mudarStatus(Status& campo, Status valor, const std::function<void()>& aviso) {
    if (valor == campo)
        return;
    campo = valor;
    if (aviso)
        aviso();
}

// `acao` run with the status `durante` reported meanwhile and `depois` after it, also when it raises.
template <class Mudar, class Status, class Acao>
auto comStatus(Mudar mudar, Status durante, Status depois, Acao acao) -> decltype(acao()) {
    mudar(durante);
    try {
        auto r = acao();
        mudar(depois);
        return r;
    } catch (...) {
        mudar(depois);
        throw;
    }
}

// What a family raises when its component has no report linked (`nome`: "DACTE").
inline QString semRelatorio(const QString& nome) {
    return QStringLiteral("Componente ") + nome + QStringLiteral(" não associado.");
}

// The name a table of (name, value) pairs gives the value; empty when it gives none.
template <class Valor, std::size_t N>
QString nomeNaTabela(const std::pair<const char*, Valor> (&tabela)[N], Valor valor) {
    for (const auto& [nome, v] : tabela)
        if (v == valor)
            return QLatin1String(nome);
    return QString();
}

} // namespace talvex::dfe
