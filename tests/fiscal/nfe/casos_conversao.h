#pragma once

// Table-driven checks shared by the NF-e code-table tests: reading cases of lookup pairs, writing cases, and
// the raising reads of table pairs.

#include "platform/base/eruve_exception.h"

#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace casos {

// Reads the text with ok starting at the given value.
using Leitor = std::function<std::pair<int, bool>(const QString&, bool)>;

template <class E> Leitor leitor(E (*f)(bool&, const QString&)) {
    return [f](const QString& s, bool inicial) {
        bool ok = inicial;
        const E v = f(ok, s);
        return std::pair<int, bool>{int(v), ok};
    };
}

struct Leitura {
    const char* conversao;
    Leitor ler;
    QString texto;
    int esperado;
    bool ok;
};

#define LEITURA(f, texto, valor, ok)                                                                         \
    casos::Leitura {                                                                                         \
#f, casos::leitor(f), QStringLiteral(texto), int(valor), ok                                          \
    }

inline void conferir(const std::vector<Leitura>& tabela) {
    for (const auto& c : tabela) {
        // ok must come out the same whatever the caller had in it.
        for (const bool inicial : {false, true}) {
            const auto [v, ok] = c.ler(c.texto, inicial);
            EXPECT_EQ(v, c.esperado) << c.conversao << "(\"" << c.texto.toStdString() << "\")";
            EXPECT_EQ(ok, c.ok) << c.conversao << "(\"" << c.texto.toStdString() << "\") ok, starting "
                                << inicial;
        }
    }
}

struct Escrita {
    const char* conversao;
    QString obtido;
    QString esperado;
};

#define ESCRITA(f, valor, codigo)                                                                            \
    casos::Escrita {                                                                                         \
#f "(" #valor ")", f(valor), QStringLiteral(codigo)                                                  \
    }

inline void conferir(const std::vector<Escrita>& tabela) {
    for (const auto& c : tabela)
        EXPECT_EQ(c.obtido, c.esperado) << c.conversao;
}

template <class F> QString mensagemLevantada(F f) {
    try {
        f();
    } catch (const ERUVeException& e) {
        return e.Message();
    }
    return QStringLiteral("<nenhuma exceção>");
}

} // namespace casos
