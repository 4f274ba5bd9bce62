#pragma once

// The key tables of a group file, each entered in the file's list under the layout groups it mirrors where it
// is defined, so that the list the schema check walks is the tables themselves rather than a second list
// kept beside them. A family's description of a table is found beside its table type
// (`descrever(grupo, tabela)`).

#include <functional>
#include <initializer_list>
#include <mutex>
#include <vector>

namespace talvex::dfe::ini {

struct TabelaDescrita;

// The tables of one file, in the order they are defined.
template <class Descricao = TabelaDescrita> class TabelasDoArquivo {
public:
    void entrar(std::function<Descricao()> d) { descricoes_.push_back(std::move(d)); }
    // With those of the tables the file builds another way (a template, a choice, a table of the frame).
    std::vector<Descricao> descritas(std::vector<Descricao> outras = {}) const {
        std::vector<Descricao> r;
        for (const auto& d : descricoes_)
            r.push_back(d());
        r.insert(r.end(), outras.begin(), outras.end());
        return r;
    }

private:
    std::vector<std::function<Descricao()>> descricoes_;
};

// A table, called as the function that gives it. It is built on first use, not when the program starts:
// the tables of one file take keys of another's.
template <class Tabela, class Descricao = TabelaDescrita> class TabelaDoArquivo {
public:
    TabelaDoArquivo(TabelasDoArquivo<Descricao>& arquivo, std::initializer_list<const char*> grupos,
                    Tabela (*fazer)())
        : fazer_(fazer) {
        for (const char* g : grupos)
            arquivo.entrar([this, g] { return descrever(g, (*this)()); });
    }
    TabelaDoArquivo(TabelasDoArquivo<Descricao>& arquivo, const char* grupo, Tabela (*fazer)())
        : TabelaDoArquivo(arquivo, {grupo}, fazer) {}
    TabelaDoArquivo(const TabelaDoArquivo&) = delete;
    TabelaDoArquivo& operator=(const TabelaDoArquivo&) = delete;

    const Tabela& operator()() const {
        std::call_once(feita_, [this] { tabela_ = fazer_(); });
        return tabela_;
    }

private:
    Tabela (*fazer_)();
    mutable std::once_flag feita_;
    mutable Tabela tabela_;
};

} // namespace talvex::dfe::ini
