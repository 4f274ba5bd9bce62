#pragma once

// A family's pair of conversions over one of its code tables, under the names its readers and writers call:
// Nome##ToStr(member) writes the code through `escrita(t, tabela)` and StrTo##Nome(ok, text) reads it
// through `leitura(ok, s, tabela)`. Helpers and table are the family's own, so each keeps its rules (letter
// case, what a text that is no code gives).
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
