#pragma once

// Building blocks of the NF-e code tables; included by the conversion sources only.

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/par_conversao.h"
#include "platform/base/eruve_exception.h"

#include <QString>
#include <QStringList>
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

namespace RUVeNFeConversao::tabelas {

// Parallel code and value lists of a lookup pair, built from pairs so that a code can never drift away from
// its value. A value may repeat and may be the reserved value 255.
struct ListaCodigos {
    QStringList codigos;
    std::vector<int> valores;
};

template <class E> ListaCodigos lista(std::initializer_list<std::pair<const char*, E>> pares) {
    ListaCodigos l;
    l.codigos.reserve(qsizetype(pares.size()));
    l.valores.reserve(pares.size());
    for (const auto& [codigo, valor] : pares) {
        l.codigos.append(QString::fromLatin1(codigo));
        l.valores.push_back(int(valor));
    }
    return l;
}

template <class E> QString escrever(E v, const ListaCodigos& l) {
    return RUVeDFeConversao::EnumeradoToStr(int(v), l.codigos, l.valores);
}

template <class E> E ler(bool& ok, const QString& s, const ListaCodigos& l) {
    return static_cast<E>(RUVeDFeConversao::StrToEnumerado(ok, s, l.codigos, l.valores));
}

// Table pair: one code per member in member order, exact comparison, first match, raising otherwise.
template <std::size_t N> using Tabela = const char* const (&)[N];

template <class E, std::size_t N> QString codigoTabela(E v, Tabela<N> t) {
    const auto i = std::size_t(v);
    return i < N ? QString::fromLatin1(t[i]) : QString();
}

template <class E, std::size_t N> E lerTabela(const QString& s, Tabela<N> t, const char* tipo) {
    for (std::size_t i = 0; i < N; ++i) {
        if (s == QLatin1String(t[i]))
            return static_cast<E>(i);
    }
    throw ERUVeException(QStringLiteral("Valor string inválido para %1: %2").arg(QLatin1String(tipo), s));
}

} // namespace RUVeNFeConversao::tabelas

// The NF-e's conversion pairs: over a list of codes read leniently, or over a code table read strictly.
#define TALVEX_NFE_PAR(Nome, Tipo, tabela) TALVEX_DFE_PAR_CONVERSAO(Nome, Tipo, escrever, ler<Tipo>, tabela)
#define TALVEX_NFE_PAR_ESTRITO(Nome, Tipo, tabela)                                                           \
    TALVEX_DFE_PAR_CONVERSAO_ESTRITA(Nome, Tipo, codigoTabela, lerTabela<Tipo>, tabela)
