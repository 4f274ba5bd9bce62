// Every MDF-e field table against the schema package the program ships: element names, order, occurrences,
// kind, length and decimals come from the schema (the document's, or the mode's own), so a row copied from
// its neighbour or a size typed wrong fails here by group and field.

#include "fiscal/dfe/campo_xsd.h"
#include "fiscal/mdfe/mdfe_grupos.h"
#include "test_paths.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

// Parses a schema file the first time a group asks for it and keeps it in a static map until the
// test process ends, so the many groups of one schema share a single parse. The returned reference
// stays valid because the map owns each schema through a pointer and nothing is erased. The
// package folder's name also stands in brackets in most lines of conhecidas, so changing the
// folder means going through those lines as well.
const talvex::dfe::EsquemaXsd& esquema(const char* arquivo) {
    static std::map<QString, std::unique_ptr<talvex::dfe::EsquemaXsd>> lidos;
    const QString nome = QString::fromLatin1(arquivo);
    // The lookup inserts an empty pointer for a new name, and that empty pointer is what the next
    // test looks for. If parsing throws, the entry stays empty and the next group using the schema
    // tries again.
    auto& e = lidos[nome];
    if (!e)
        e = std::make_unique<talvex::dfe::EsquemaXsd>(
            talvex::test::schemaPath(QStringLiteral("mdfe/PL_MDFe_300b_NT012025_1.03/") + nome));
    return *e;
}

// Rows that differ from the schema on purpose, as the checker words them, with the reason each stays. Any
// other difference fails, and a listed one that no longer shows fails too.
struct Diferenca {
    // Compared as a whole with the checker's text, accents and bracketed package name included.
    // The part before the slash is the group's name and decides which groups expect the line.
    const char* linha;
    // Explains the row to whoever reads the table; the comparison itself uses only linha and
    // esquema.
    const char* motivo;
    // The schema whose group it is, where two groups share a name (the request's infEvento and the answer's).
    const char* esquema = nullptr;
};
// The reason shared by the descEvento rows of the seven event details. Each detail's schema allows
// one exact length, such as 12..12 for evCancMDFe, while the table's row allows 4..60 for all of
// them.
constexpr const char* kDescricaoFixa = "the description is the type's fixed text, which the detail's schema "
                                       "pins; the row takes the text of every type";
// One row per difference, not per field: infUnidCarga/qtdRat takes three, for its occurrence,
// decimals and size. A row without a schema is expected from every checked group with that name,
// so a difference seen under only one of two groups with the same name must give its schema as the
// third value.
const Diferenca conhecidas[] = {
    // clang-format off
    {"emit/IE: ocorrência difere (schema 0..1, tabela 1..1) [PL_MDFe_300b_NT012025_1.03]",
     "the issuer's registration is always written, empty for an exempt issuer, as the layout asks"},
    {"tot/qCT: campo ausente do grupo no schema",
     "paper transport documents belong to layout 1.00, whose schema is not shipped"},
    {"tot/qNF: campo ausente do grupo no schema",
     "paper invoices belong to layout 1.00, whose schema is not shipped"},
    {"disp/CNPJPg: tamanho difere (schema 0..14, tabela 14..14) [PL_MDFe_300b_NT012025_1.03]",
     "the schema's empty choice is a payer left out; a payer's CNPJ written has its 14 digits"},
    {"infBanc/CNPJIPEF: tamanho difere (schema 0..14, tabela 14..14) [PL_MDFe_300b_NT012025_1.03]",
     "the schema's empty choice is a form left out; the institution's CNPJ written has its 14 digits"},
    {"prop/IE: tamanho difere (schema 0..14, tabela 2..14) [PL_MDFe_300b_NT012025_1.03]",
     "a registration's digits take 2 to 14; an exempt or empty one is written through the row's 0 to 14 form"},
    {"aereo/dVoo: ocorrência difere (schema 1..1, tabela 0..1) [PL_MDFe_300b_NT012025_1.03]",
     "a flight without a date is written without it, as the layout asks; the authority's schema check reports it"},
    {"infCTe/chCTe: tipo difere (schema texto, tabela 5) [PL_MDFe_300b_NT012025_1.03]",
     "the key's pattern fixes its model digits, which the checker takes for text; the key is written as its 44 digits"},
    {"infNFe/chNFe: tipo difere (schema texto, tabela 5) [PL_MDFe_300b_NT012025_1.03]",
     "the key's pattern fixes its model digits, which the checker takes for text; the key is written as its 44 digits"},
    {"infMDFeTransp/chMDFe: tipo difere (schema texto, tabela 5) [PL_MDFe_300b_NT012025_1.03]",
     "the key's pattern fixes its model digits, which the checker takes for text; the key is written as its 44 digits"},
    {"infCTe/indPrestacaoParcial: ocorrência difere (schema 1..1, tabela 0..1) [PL_MDFe_300b_NT012025_1.03]",
     "required only inside the optional partial-service pair, which most CT-e leave out"},
    {"infUnidTransp/qtdRat: casas decimais difere (schema 3, tabela 2) [PL_MDFe_300b_NT012025_1.03]",
     "the schema takes two or three decimals; the apportioned quantity goes out with two, as the layout writes it"},
    {"infUnidTransp/qtdRat: tamanho difere (schema 6, tabela 5) [PL_MDFe_300b_NT012025_1.03]",
     "the schema takes two or three decimals; the apportioned quantity goes out with two, as the layout writes it"},
    {"infUnidCarga/qtdRat: ocorrência difere (schema 0..1, tabela 1..1) [PL_MDFe_300b_NT012025_1.03]",
     "a cargo unit's apportioned quantity is always written, 0.00 included, as the layout asks"},
    {"infUnidCarga/qtdRat: casas decimais difere (schema 3, tabela 2) [PL_MDFe_300b_NT012025_1.03]",
     "the schema takes two or three decimals; the apportioned quantity goes out with two, as the layout writes it"},
    {"infUnidCarga/qtdRat: tamanho difere (schema 6, tabela 5) [PL_MDFe_300b_NT012025_1.03]",
     "the schema takes two or three decimals; the apportioned quantity goes out with two, as the layout writes it"},
    {"infLocalCarrega/latitude: tamanho difere (schema 8, tabela 10) [PL_MDFe_300b_NT012025_1.03]",
     "the size counts the sign of a southern latitude and its point besides the schema's digits"},
    {"infLocalCarrega/longitude: tamanho difere (schema 9, tabela 11) [PL_MDFe_300b_NT012025_1.03]",
     "the size counts the sign of a western longitude and its point besides the schema's digits"},
    {"infLocalDescarrega/latitude: tamanho difere (schema 8, tabela 10) [PL_MDFe_300b_NT012025_1.03]",
     "the size counts the sign of a southern latitude and its point besides the schema's digits"},
    {"infLocalDescarrega/longitude: tamanho difere (schema 9, tabela 11) [PL_MDFe_300b_NT012025_1.03]",
     "the size counts the sign of a western longitude and its point besides the schema's digits"},
    {"enderEmit/CEP: ocorrência difere (schema 0..1, tabela 1..1) [PL_MDFe_300b_NT012025_1.03]",
     "the issuer's postal code is always written, as the layout asks"},
    {"infRespTec/CNPJ: tipo difere (schema texto, tabela 5) [PL_MDFe_300b_NT012025_1.03]",
     "the CNPJ type's pattern is read by the checker as text; the CNPJ is written as its 14 digits"},
    {"infRespTec/hashCSRT: tamanho difere (schema 20..20, tabela 28..28) [PL_MDFe_300b_NT012025_1.03]",
     "the schema counts the 20 bytes of the SHA-1 digest, the table the 28 characters of its Base64 text"},
    {"infProt/nProt: tamanho difere (schema 15..15, tabela 15..17) [PL_MDFe_300b_NT012025_1.03]",
     "the frame's protocol row takes the 17 digits of the newer families too"},
    {"infProt/cMsg: campo ausente do grupo no schema",
     "the frame's protocol rows; an authority's message is read when a protocol carries one"},
    {"infProt/xMsg: campo ausente do grupo no schema",
     "the frame's protocol rows; an authority's message is read when a protocol carries one"},
    // clang-format on
    {"infEvento/cOrgao: tamanho difere (schema 2..2, tabela 1..2) [PL_MDFe_300b_NT012025_1.03]",
     "every authority code has two digits, so the request's row never writes a shorter one but the 0 of a "
     "missing key",
     "eventoMDFe_v3.00.xsd"},
    {"infEvento/tpEvento: tipo difere (schema texto, tabela 1) [PL_MDFe_300b_NT012025_1.03]",
     "the code's pattern is read by the checker as text; the type is written as its six digits",
     "eventoMDFe_v3.00.xsd"},
    {"infEvento/nSeqEvento: tamanho difere (schema 1..3, tabela 1..2) [PL_MDFe_300b_NT012025_1.03]",
     "the request writes the sequence with two digits, as the layout of the request asks",
     "eventoMDFe_v3.00.xsd"},
    {"evCancMDFe/descEvento: tamanho difere (schema 12..12, tabela 4..60) [PL_MDFe_300b_NT012025_1.03]",
     kDescricaoFixa},
    {"evEncMDFe/descEvento: tamanho difere (schema 12..12, tabela 4..60) [PL_MDFe_300b_NT012025_1.03]",
     kDescricaoFixa},
    {"evIncCondutorMDFe/descEvento: tamanho difere (schema 17..17, tabela 4..60) "
     "[PL_MDFe_300b_NT012025_1.03]",
     kDescricaoFixa},
    {"evIncDFeMDFe/descEvento: tamanho difere (schema 13..13, tabela 4..60) [PL_MDFe_300b_NT012025_1.03]",
     kDescricaoFixa},
    {"evPagtoOperMDFe/descEvento: tamanho difere (schema 24..24, tabela 4..60) [PL_MDFe_300b_NT012025_1.03]",
     kDescricaoFixa},
    {"evConfirmaServMDFe/descEvento: tamanho difere (schema 30..30, tabela 4..60) "
     "[PL_MDFe_300b_NT012025_1.03]",
     kDescricaoFixa},
    {"evAlteracaoPagtoServMDFe/descEvento: tamanho difere (schema 32..32, tabela 4..60) "
     "[PL_MDFe_300b_NT012025_1.03]",
     kDescricaoFixa},
    {"condutor/xNome: tamanho difere (schema 2..60, tabela 1..60) [PL_MDFe_300b_NT012025_1.03]",
     "the request's driver row takes one character; a one-letter name gets no alert and the schema check "
     "reports it",
     "evIncCondutorMDFe_v3.00.xsd"},
};

// The parameter is one group with the schema it is checked against, so each group passes or fails
// as a test of its own.
class MDFeCamposNoSchema : public testing::TestWithParam<talvex::mdfe::GrupoMDFe> {};

// Works by elimination: the checker lists every difference of the group, the known ones are struck
// off one by one, and nothing may be left. For condutor/xNome the known row names
// evIncCondutorMDFe_v3.00.xsd, so a condutor group checked against any other schema neither needs
// that difference nor may show it.
TEST_P(MDFeCamposNoSchema, TabelaConfereComOSchema) {
    const talvex::mdfe::GrupoMDFe& g = GetParam();
    QStringList diferencas = talvex::dfe::conferirGrupo(esquema(g.esquema), g.grupo);
    // The slash makes the prefix match a whole group name. Without it a group named infNF would
    // also claim the infNFe/chNFe row and fail for not showing that difference.
    const QString minha = QString::fromLatin1(g.grupo.nome) + QLatin1Char('/');
    for (const Diferenca& d : conhecidas) {
        const QString linha = QString::fromUtf8(d.linha);
        // The schema names are compared by their characters, since equal names in two tables may
        // be different pointers. removeOne takes away a single occurrence, so a difference
        // reported twice still leaves one behind for the final check.
        if (linha.startsWith(minha) && (!d.esquema || qstrcmp(d.esquema, g.esquema) == 0))
            EXPECT_TRUE(diferencas.removeOne(linha))
                << "no longer differs, take it off the list: " << d.linha;
    }
    // Whatever is left has no row in conhecidas. The message prints all of it, so one run shows
    // everything to settle for the group.
    EXPECT_TRUE(diferencas.isEmpty()) << qPrintable(diferencas.join(QLatin1Char('\n')));
}

// Keeps the groups that name a schema, since the others have nothing to be compared with: a null
// name would become an empty string and send esquema() to the bare package folder. It runs while
// GoogleTest registers the tests, before any test body.
std::vector<talvex::mdfe::GrupoMDFe> comSchema() {
    std::vector<talvex::mdfe::GrupoMDFe> r;
    for (const auto& g : talvex::mdfe::gruposDescritos())
        if (g.esquema)
            r.push_back(g);
    return r;
}

// The groups of the manifest itself, its modes included. A group newly described with a schema
// joins the run without a change here.
INSTANTIATE_TEST_SUITE_P(Grupos, MDFeCamposNoSchema, testing::ValuesIn(comSchema()),
                         [](const testing::TestParamInfo<talvex::mdfe::GrupoMDFe>& i) {
                             // The index keeps the names apart when two groups are called the
                             // same, because GoogleTest refuses duplicate names within a suite.
                             // The group's name must hold only letters, digits and underscores for
                             // the same reason.
                             return std::string(i.param.grupo.nome) + "_" + std::to_string(i.index);
                         });

// The event groups go in unfiltered, so each one has to name its schema. The two calls must give
// iterators into the same container, which means gruposEventoDescritos has to keep returning a
// reference to a lasting one.
INSTANTIATE_TEST_SUITE_P(Eventos, MDFeCamposNoSchema,
                         testing::ValuesIn(talvex::mdfe::gruposEventoDescritos().begin(),
                                           talvex::mdfe::gruposEventoDescritos().end()),
                         [](const testing::TestParamInfo<talvex::mdfe::GrupoMDFe>& i) {
                             // The request's infEvento and the answer's share a name, so the index
                             // is what tells their tests apart.
                             return std::string(i.param.grupo.nome) + "_" + std::to_string(i.index);
                         });

} // namespace
