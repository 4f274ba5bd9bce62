#pragma once

// Conversions between a family's enumerations and their codes, each enumeration's codes given once as data.
//
// The lenient pair Nome##ToStr(member) / StrTo##Nome(ok, text): letter case ignored, the text taken as it is
// (no trimming), the last matching code wins; a text that is no code gives the table's first member with ok
// false. Writing gives the code of the last entry naming the member, empty when none does.
// The strict pair Nome##ToStr(member) / StrTo##Nome(text): exact comparison, first match, raising
// ERUVeException "Valor string inválido para <type>: <text>" for a text that is no code.
//
// TALVEX_DFE_CODIGOS(Nome, Tipo, codes...) takes one code per member, in member order;
// TALVEX_DFE_PARES(Nome, Tipo, {code, member}...) pairs each code with its member, for codes out of member
// order, members that share a code or codes that share a member (the member named bare).

#include "fiscal/dfe/code_tables.h"

#include <QString>
#include <cstddef>

namespace talvex::dfe {

template <class E> struct ParCodigo {
    const char* codigo; // ASCII where it is read back; a caption written only may be any UTF-8
    E valor;
};

template <class E, std::size_t N> QString paraTexto(E v, const ParCodigo<E> (&t)[N]) {
    for (std::size_t i = N; i-- > 0;) {
        if (t[i].valor == v)
            return QString::fromUtf8(t[i].codigo);
    }
    return QString();
}

template <class E, std::size_t N> E deTexto(bool& ok, const QString& s, const ParCodigo<E> (&t)[N]) {
    for (std::size_t i = N; i-- > 0;) {
        if (QString::compare(s, QLatin1String(t[i].codigo), Qt::CaseInsensitive) == 0) {
            ok = true;
            return t[i].valor;
        }
    }
    ok = false;
    return t[0].valor;
}

// The caption of a member from a table of captions in member order (UTF-8); empty past its end.
template <class E, std::size_t N> QString textoDe(E v, ::dfe_tables::Table<N> t) {
    const auto i = static_cast<std::size_t>(v);
    return i < N ? QString::fromUtf8(t[i]) : QString();
}

// What a table in member order gives a member (a schema per layout, ...); `senao` past its end.
template <class E, class T, std::size_t N> T porMembro(E v, const T (&t)[N], T senao) {
    const auto i = static_cast<std::size_t>(v);
    return i < N ? t[i] : senao;
}

} // namespace talvex::dfe

// The pair's functions under names of their own (escrita(member), leitura(ok, text)) over the table Tabela.
#define TALVEX_DFE_CODIGOS_COMO(Tabela, escrita, leitura, Tipo, ...)                                         \
    namespace tabelas_conversao {                                                                            \
    inline constexpr const char* Tabela[] = {__VA_ARGS__};                                                   \
    }                                                                                                        \
    inline QString escrita(Tipo t) {                                                                         \
        return ::dfe_tables::code(t, tabelas_conversao::Tabela);                                             \
    }                                                                                                        \
    inline Tipo leitura(bool& ok, const QString& s) {                                                        \
        return ::dfe_tables::readLegacy<Tipo>(ok, s, tabelas_conversao::Tabela);                             \
    }
#define TALVEX_DFE_CODIGOS(Nome, Tipo, ...)                                                                  \
    TALVEX_DFE_CODIGOS_COMO(Nome##Codigos, Nome##ToStr, StrTo##Nome, Tipo, __VA_ARGS__)

#define TALVEX_DFE_CODIGOS_ESTRITO(Nome, Tipo, ...)                                                          \
    namespace tabelas_conversao {                                                                            \
    inline constexpr const char* Nome##Codigos[] = {__VA_ARGS__};                                            \
    }                                                                                                        \
    inline QString Nome##ToStr(Tipo t) {                                                                     \
        return ::dfe_tables::code(t, tabelas_conversao::Nome##Codigos);                                      \
    }                                                                                                        \
    inline Tipo StrTo##Nome(const QString& s) {                                                              \
        return ::dfe_tables::readOrThrow<Tipo>(s, tabelas_conversao::Nome##Codigos, #Tipo);                  \
    }

#define TALVEX_DFE_PARES_COMO(Tabela, escrita, leitura, Tipo, ...)                                           \
    namespace tabelas_conversao {                                                                            \
    struct Tabela {                                                                                          \
        using enum Tipo;                                                                                     \
        static constexpr ::talvex::dfe::ParCodigo<Tipo> pares[] = {__VA_ARGS__};                             \
    };                                                                                                       \
    }                                                                                                        \
    inline QString escrita(Tipo t) {                                                                         \
        return ::talvex::dfe::paraTexto(t, tabelas_conversao::Tabela::pares);                                \
    }                                                                                                        \
    inline Tipo leitura(bool& ok, const QString& s) {                                                        \
        return ::talvex::dfe::deTexto(ok, s, tabelas_conversao::Tabela::pares);                              \
    }
#define TALVEX_DFE_PARES(Nome, Tipo, ...)                                                                    \
    TALVEX_DFE_PARES_COMO(Nome##Pares, Nome##ToStr, StrTo##Nome, Tipo, __VA_ARGS__)

// A family's layout versions, their texts ("3.00") in member order: the lenient pair, and Nome##ToInt (the
// version in hundredths, 300, as writers and readers compare it; 0 for no member) and Nome##ToDbl.
#define TALVEX_DFE_VERSOES(Nome, Tipo, ...)                                                                  \
    TALVEX_DFE_CODIGOS(Nome, Tipo, __VA_ARGS__)                                                              \
    inline int Nome##ToInt(Tipo t) {                                                                         \
        return Nome##ToStr(t).remove(QLatin1Char('.')).toInt();                                              \
    }                                                                                                        \
    inline double Nome##ToDbl(Tipo t) {                                                                      \
        return Nome##ToInt(t) / 100.0;                                                                       \
    }

// A family's pair under its own helpers, for a table of another form (Nome##ToStr writes through
// `escrita(t, tabela)`, StrTo##Nome reads through `leitura(ok, s, tabela)`).
#define TALVEX_DFE_PAR_CONVERSAO(Nome, Tipo, escrita, leitura, tabela)                                       \
    QString Nome##ToStr(Tipo t) {                                                                            \
        return escrita(t, tabela);                                                                           \
    }                                                                                                        \
    Tipo StrTo##Nome(bool& ok, const QString& s) {                                                           \
        return leitura(ok, s, tabela);                                                                       \
    }

// The same for a reading that raises on a text that is no code, naming the type (StrTo##Nome(text)).
#define TALVEX_DFE_PAR_CONVERSAO_ESTRITA(Nome, Tipo, escrita, leitura, tabela)                               \
    QString Nome##ToStr(Tipo t) {                                                                            \
        return escrita(t, tabela);                                                                           \
    }                                                                                                        \
    Tipo StrTo##Nome(const QString& s) {                                                                     \
        return leitura(s, tabela, #Tipo);                                                                    \
    }

// The lenient pair over a table of code_tables.h's kind (one code per member, in member order).
#define TALVEX_DFE_PAR_CODIGOS(Nome, Tipo, tabela)                                                           \
    TALVEX_DFE_PAR_CONVERSAO(Nome, Tipo, ::dfe_tables::code, ::dfe_tables::readLegacy<Tipo>, tabela)
// And the strict one, which raises naming the type.
#define TALVEX_DFE_PAR_CODIGOS_ESTRITO(Nome, Tipo, tabela)                                                   \
    TALVEX_DFE_PAR_CONVERSAO_ESTRITA(Nome, Tipo, ::dfe_tables::code, ::dfe_tables::readOrThrow<Tipo>, tabela)
