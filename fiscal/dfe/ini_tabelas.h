#pragma once

// The key tables of a group file, each entered in the file's list under the layout groups it mirrors where it
// is defined, so that the list the schema check walks is the tables themselves rather than a second list
// kept beside them.

#include "fiscal/dfe/ini_campos.h"

#include <functional>
#include <initializer_list>
#include <mutex>
#include <vector>

namespace talvex::dfe::ini {

// The tables of one file, in the order they are defined.
class TabelasDoArquivo {
public:
    void entrar(std::function<TabelaDescrita()> d) { descricoes_.push_back(std::move(d)); }
    // With those of the tables the file builds another way (a template, a choice).
    std::vector<TabelaDescrita> descritas(std::initializer_list<TabelaDescrita> outras = {}) const {
        std::vector<TabelaDescrita> r;
        for (const auto& d : descricoes_)
            r.push_back(d());
        r.insert(r.end(), outras.begin(), outras.end());
        return r;
    }

private:
    std::vector<std::function<TabelaDescrita()>> descricoes_;
};

// A key table, called as the function that gives it. It is built on first use, not when the program
// starts: the tables of one file take keys of another's.
template <class T> class TabelaDeChaves {
public:
    TabelaDeChaves(TabelasDoArquivo& arquivo, std::initializer_list<const char*> grupos, Chaves<T> (*fazer)())
        : fazer_(fazer) {
        for (const char* g : grupos)
            arquivo.entrar([this, g] { return descrever(g, (*this)()); });
    }
    TabelaDeChaves(TabelasDoArquivo& arquivo, const char* grupo, Chaves<T> (*fazer)())
        : TabelaDeChaves(arquivo, {grupo}, fazer) {}
    TabelaDeChaves(const TabelaDeChaves&) = delete;
    TabelaDeChaves& operator=(const TabelaDeChaves&) = delete;

    const Chaves<T>& operator()() const {
        std::call_once(feita_, [this] { chaves_ = fazer_(); });
        return chaves_;
    }

private:
    Chaves<T> (*fazer_)();
    mutable std::once_flag feita_;
    mutable Chaves<T> chaves_;
};

} // namespace talvex::dfe::ini
