#pragma once

// A provider's code tables as data: each row a value of an enumeration, the code the city writes for it and
// its description, written by scripts/gen-dfe-campos from the `codes` sections of the provider's .campos
// file. One implementation serves every table: the code written for a value, the value read from a code
// (strictly: a code outside the table gives ok false) and the description shown.

#include <QString>
#include <typeinfo>

namespace talvex::nfse::leiaute {

struct Codigo {
    enum Sentido { Ambos, SoEscrito, SoLido };
    int valor;             // the enumeration's ordinal
    const char* codigo;    // what the city writes
    const char* descricao; // empty for none
    Sentido sentido;
    const char* correcao = ""; // what the user corrects (a numbered table's answer codes); empty for none
};

struct TabelaCodigos {
    const char* nome;
    const char* origem; // the .campos file and the table's line
    int linha;
    const std::type_info* tipo;
    const Codigo* linhas;
    int quantidade;
    bool aparar;                  // the code read without the blanks around it
    const char* padrao = nullptr; // the code written for a value no row writes; null: none (empty)

    // The code of the row writing AValor; when no row writes it, the table's default (empty for none).
    QString texto(int AValor) const;
    // The value of the first row read as ACodigo (letter case ignored); none: ok false and the first row's.
    int valor(bool& ok, const QString& ACodigo) const;
    // The description of the row of AValor; empty when it has none.
    QString descricao(int AValor) const;
    bool temDescricoes() const;
    // The row whose code is ACodigo as written (blanks around it ignored); null when no row has it.
    const Codigo* doCodigo(const QString& ACodigo) const;

    template <class E> QString texto(E v) const { return texto(int(v)); }
    template <class E> E lido(bool& ok, const QString& s) const { return E(valor(ok, s)); }
    template <class E> QString descrito(E v) const { return descricao(int(v)); }
};

// All the tables of one provider, found by the enumeration they convert.
struct Codigos {
    const TabelaCodigos* const* tabelas;
    int quantidade;
    const TabelaCodigos* de(const std::type_info& ATipo) const;
    template <class E> const TabelaCodigos* de() const { return de(typeid(E)); }
};

} // namespace talvex::nfse::leiaute
