// The field tables of the CT-e events and of the query and voiding messages against the schema packages
// the program ships (3.00 and 4.00): each group by the schema that declares it, a row copied from its
// neighbour or a size typed wrong failing by group and field.

#include "fiscal/cte/campos_evento.h"
#include "fiscal/cte/campos_mensagens.h"
#include "fiscal/dfe/campo_xsd.h"
#include "test_paths.h"

#include <QFile>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace cte_evento_xsd {

namespace ev = talvex::cte::campos::evento;
namespace msg = talvex::cte::campos;
using talvex::dfe::Campo;
using talvex::dfe::GrupoDescrito;

// The packages of one schema base name that the program ships, oldest first.
std::vector<const talvex::dfe::EsquemaXsd*> pacotes(const char* base) {
    // Parsed schemas are kept by path until the program ends, so groups that share a schema, such
    // as the five of evGTV, parse each package once. The map owns the objects; the raw pointers
    // handed out stay valid because each object sits behind a unique_ptr that is never reset or
    // erased.
    static std::map<QString, std::unique_ptr<talvex::dfe::EsquemaXsd>> lidos;
    std::vector<const talvex::dfe::EsquemaXsd*> r;
    // With the base "evGTV" the second pattern gives cte/PL_CTe_400/evGTV_v4.00.xsd. The folder
    // names here are the ones that appear in brackets at the end of the rows in conhecidas, so
    // renaming a folder or adding a package means going through those rows as well.
    for (const char* p : {"PL_CTe_300a_NT2022.001/%1_v3.00.xsd", "PL_CTe_400/%1_v4.00.xsd"}) {
        const QString caminho = talvex::test::schemaPath(
            QStringLiteral("cte/") + QString::fromLatin1(p).arg(QString::fromLatin1(base)));
        // A package need not have every schema: evIECTe, for one, has rows of PL_CTe_400 alone in
        // the list below. A missing file is passed over here, and the test itself fails when no
        // package has the schema.
        if (!QFile::exists(caminho))
            continue;
        // Indexing inserts a null pointer the first time a path is seen, and the reference lets
        // the next step fill that same entry. The existence check comes first, so paths without a
        // file never get an entry.
        auto& e = lidos[caminho];
        if (!e)
            e = std::make_unique<talvex::dfe::EsquemaXsd>(caminho);
        // Order of insertion is the order of the patterns, which gives conferirGrupo the 3.00
        // package before the 4.00 one when both are there.
        r.push_back(e.get());
    }
    return r;
}

// One test case: a field table together with the schema that declares its group. The schema has to
// be part of it, since infEvento is declared by both eventoCTe and retEventoCTe and each has a
// table of its own.
struct Grupo {
    // Base name without version or extension. It serves three times: to find the files in
    // pacotes(), as the first word of the rows in conhecidas, and as the first half of the test's
    // name.
    const char* esquema;
    GrupoDescrito grupo;
};

template <std::size_t N>
constexpr Grupo g(const char* esquema, const char* nome, const Campo* const (&c)[N]) {
    // The inner braces fill the group in member order: name, first field, number of fields.
    return {esquema, {nome, c, int(N)}};
}

// Each entry becomes one test. A schema appears once for every group taken from it: evGTV is
// listed for its own group and for infGTV, infEspecie, rem and dest. The pair of schema and group
// must stay unique, because the test names are made from it and GoogleTest refuses duplicates.
const Grupo grupos[] = {
    g("eventoCTe", "infEvento", ev::infEvento::todos),
    g("evCCeCTe", "evCCeCTe", ev::evCCeCTe::todos),
    g("evCCeCTe", "infCorrecao", ev::infCorrecao::todos),
    g("evCancCTe", "evCancCTe", ev::evCancCTe::todos),
    g("evEPECCTe", "evEPECCTe", ev::evEPECCTe::todos),
    g("evEPECCTe", "toma4", ev::toma4::todos),
    g("evRegMultimodal", "evRegMultimodal", ev::evRegMultimodal::todos),
    g("evPrestDesacordo", "evPrestDesacordo", ev::evPrestDesacordo::todos),
    g("evCancPrestDesacordo", "evCancPrestDesacordo", ev::evCancPrestDesacordo::todos),
    g("evGTV", "evGTV", ev::evGTV::todos),
    g("evGTV", "infGTV", ev::infGTV::todos),
    g("evGTV", "infEspecie", ev::infEspecie::todos),
    g("evGTV", "rem", ev::rem::todos),
    g("evGTV", "dest", ev::dest::todos),
    g("evCECTe", "evCECTe", ev::evCECTe::todos),
    g("evCECTe", "infEntrega", ev::infEntrega::todos),
    g("evCancCECTe", "evCancCECTe", ev::evCancCECTe::todos),
    g("evIECTe", "evIECTe", ev::evIECTe::todos),
    g("evCancIECTe", "evCancIECTe", ev::evCancIECTe::todos),
    g("retEventoCTe", "infEvento", ev::retEvento::todos),
    g("consSitCTe", "consSitCTe", msg::consSitCTe::todos),
    g("inutCTe", "infInut", msg::infInut::todos),
};

// Rows that differ from the schemas on purpose, with the reason each stays; any other difference fails, and
// a listed row that no longer differs too.
struct Diferenca {
    // Schema, blank, group, bar, then the difference word for word as conferirGrupo reports it,
    // package included. The whole text is compared, so a changed limit on either side makes the
    // row stale: "schema 15..17, tabela 15..15" no longer fits once the table takes 17.
    const char* linha;
    // For the reader only; the test neither compares nor prints it.
    const char* motivo;
};
// A difference found in both packages needs two rows, as with cOrgao, one for each folder name.
// The row of CNPJDest carries no package, since the field is reported as absent from the group
// rather than as different in one file. Formatting is switched off so that each text stays on one
// line, where a search for a failure message finds it.
const Diferenca conhecidas[] = {
    // clang-format off
    {"eventoCTe infEvento|infEvento/cOrgao: tamanho difere (schema 2..2, tabela 1..2) [PL_CTe_300a_NT2022.001]",
     "the layout writes the code unpadded; every state and national code has two digits"},
    {"eventoCTe infEvento|infEvento/cOrgao: tamanho difere (schema 2..2, tabela 1..2) [PL_CTe_400]",
     "the layout writes the code unpadded; every state and national code has two digits"},
    {"eventoCTe infEvento|infEvento/nSeqEvento: tamanho difere (schema 1..3, tabela 1..2) [PL_CTe_400]",
     "the layout limits the sequence to two digits; the 4.00 package would take three"},
    {"evCCeCTe evCCeCTe|evCCeCTe/descEvento: tamanho difere (schema 17..17, tabela 4..60) [PL_CTe_300a_NT2022.001]",
     "the schema fixes each type's own text; the row keeps the layout's limits, shared by every type"},
    {"evCCeCTe evCCeCTe|evCCeCTe/xCondUso: tipo difere (schema decimal, tabela 0) [PL_CTe_300a_NT2022.001]",
     "the schema fixes the conditions of use as one text, which the checker reads as a number"},
    {"evCCeCTe evCCeCTe|evCCeCTe/descEvento: tamanho difere (schema 17..17, tabela 4..60) [PL_CTe_400]",
     "the schema fixes each type's own text; the row keeps the layout's limits, shared by every type"},
    {"evCCeCTe evCCeCTe|evCCeCTe/xCondUso: tipo difere (schema decimal, tabela 0) [PL_CTe_400]",
     "the schema fixes the conditions of use as one text, which the checker reads as a number"},
    {"evCCeCTe infCorrecao|infCorrecao/nroItemAlterado: tamanho difere (schema 1..2, tabela 2..2) [PL_CTe_300a_NT2022.001]",
     "the layout writes the item with two digits (1 as 01)"},
    {"evCCeCTe infCorrecao|infCorrecao/nroItemAlterado: tamanho difere (schema 1..2, tabela 2..2) [PL_CTe_400]",
     "the layout writes the item with two digits (1 as 01)"},
    {"evCancCTe evCancCTe|evCancCTe/descEvento: tamanho difere (schema 12..12, tabela 4..60) [PL_CTe_300a_NT2022.001]",
     "the schema fixes each type's own text; the row keeps the layout's limits, shared by every type"},
    {"evCancCTe evCancCTe|evCancCTe/descEvento: tamanho difere (schema 12..12, tabela 4..60) [PL_CTe_400]",
     "the schema fixes each type's own text; the row keeps the layout's limits, shared by every type"},
    {"evCancCTe evCancCTe|evCancCTe/nProt: tamanho difere (schema 15..17, tabela 15..15) [PL_CTe_400]",
     "the layout writes the protocols of 15 digits; the 4.00 package widened them to 17"},
    {"evEPECCTe evEPECCTe|evEPECCTe/descEvento: tamanho difere (schema 4..4, tabela 4..60) [PL_CTe_300a_NT2022.001]",
     "the schema fixes each type's own text; the row keeps the layout's limits, shared by every type"},
    {"evEPECCTe evEPECCTe|evEPECCTe/vICMSST: ocorrência difere (schema 0..1, tabela 1..1) [PL_CTe_300a_NT2022.001]",
     "the layout always writes the substitution ICMS, 0.00 when there is none"},
    {"evEPECCTe evEPECCTe|evEPECCTe/descEvento: tamanho difere (schema 4..4, tabela 4..60) [PL_CTe_400]",
     "the schema fixes each type's own text; the row keeps the layout's limits, shared by every type"},
    {"evEPECCTe evEPECCTe|evEPECCTe/vICMSST: ocorrência difere (schema 0..1, tabela 1..1) [PL_CTe_400]",
     "the layout always writes the substitution ICMS, 0.00 when there is none"},
    {"evEPECCTe toma4|toma4/CNPJ: tamanho difere (schema 0..14, tabela 14..14) [PL_CTe_300a_NT2022.001]",
     "the schema takes an empty CNPJ; the layout writes fourteen zeros for a number not given"},
    {"evEPECCTe toma4|toma4/CNPJ: tamanho difere (schema 0..14, tabela 14..14) [PL_CTe_400]",
     "the schema takes an empty CNPJ; the layout writes fourteen zeros for a number not given"},
    {"evRegMultimodal evRegMultimodal|evRegMultimodal/descEvento: tamanho difere (schema 19..19, tabela 4..60) [PL_CTe_300a_NT2022.001]",
     "the schema fixes each type's own text; the row keeps the layout's limits, shared by every type"},
    {"evRegMultimodal evRegMultimodal|evRegMultimodal/nDoc: tamanho difere (schema 1..44, tabela 1..43) [PL_CTe_300a_NT2022.001]",
     "the layout limits the document number to 43 characters"},
    {"evRegMultimodal evRegMultimodal|evRegMultimodal/descEvento: tamanho difere (schema 19..19, tabela 4..60) [PL_CTe_400]",
     "the schema fixes each type's own text; the row keeps the layout's limits, shared by every type"},
    {"evRegMultimodal evRegMultimodal|evRegMultimodal/nDoc: tamanho difere (schema 1..44, tabela 1..43) [PL_CTe_400]",
     "the layout limits the document number to 43 characters"},
    {"evPrestDesacordo evPrestDesacordo|evPrestDesacordo/descEvento: tamanho difere (schema 33..33, tabela 4..60) [PL_CTe_300a_NT2022.001]",
     "the schema fixes each type's own text; the row keeps the layout's limits, shared by every type"},
    {"evPrestDesacordo evPrestDesacordo|evPrestDesacordo/descEvento: tamanho difere (schema 33..33, tabela 4..60) [PL_CTe_400]",
     "the schema fixes each type's own text; the row keeps the layout's limits, shared by every type"},
    {"evCancPrestDesacordo evCancPrestDesacordo|evCancPrestDesacordo/descEvento: tamanho difere (schema 46..46, tabela 4..60) [PL_CTe_400]",
     "the schema fixes each type's own text; the row keeps the layout's limits, shared by every type"},
    {"evCancPrestDesacordo evCancPrestDesacordo|evCancPrestDesacordo/nProtEvPrestDes: tamanho difere (schema 15..17, tabela 1..15) [PL_CTe_400]",
     "the layout writes the protocols of 15 digits; the 4.00 package widened them to 17"},
    {"evGTV evGTV|evGTV/descEvento: tamanho difere (schema 18..18, tabela 4..60) [PL_CTe_300a_NT2022.001]",
     "the schema fixes each type's own text; the row keeps the layout's limits, shared by every type"},
    {"evGTV evGTV|evGTV/descEvento: tamanho difere (schema 18..18, tabela 4..60) [PL_CTe_400]",
     "the schema fixes each type's own text; the row keeps the layout's limits, shared by every type"},
    {"evGTV infGTV|infGTV/nDoc: tamanho difere (schema 1..20, tabela 20..20) [PL_CTe_300a_NT2022.001]",
     "the layout writes the guide's numbers at their full width and alerts a shorter one"},
    {"evGTV infGTV|infGTV/id: tamanho difere (schema 1..20, tabela 20..20) [PL_CTe_300a_NT2022.001]",
     "the layout writes the guide's numbers at their full width and alerts a shorter one"},
    {"evGTV infGTV|infGTV/serie: tamanho difere (schema 1..3, tabela 3..3) [PL_CTe_300a_NT2022.001]",
     "the layout writes the guide's numbers at their full width and alerts a shorter one"},
    {"evGTV infGTV|infGTV/subserie: tamanho difere (schema 1..3, tabela 3..3) [PL_CTe_300a_NT2022.001]",
     "the layout writes the guide's numbers at their full width and alerts a shorter one"},
    {"evGTV infGTV|infGTV/nDV: tipo difere (schema texto, tabela 1) [PL_CTe_300a_NT2022.001]",
     "the check digit is a digit: the layout writes it as a number"},
    {"evGTV infGTV|infGTV/placa: tamanho difere (schema 6..7, tabela 7..7) [PL_CTe_300a_NT2022.001]",
     "the layout takes the plate of seven characters of both plate formats"},
    {"evGTV infGTV|infGTV/nDoc: tamanho difere (schema 1..20, tabela 20..20) [PL_CTe_400]",
     "the layout writes the guide's numbers at their full width and alerts a shorter one"},
    {"evGTV infGTV|infGTV/id: tamanho difere (schema 1..20, tabela 20..20) [PL_CTe_400]",
     "the layout writes the guide's numbers at their full width and alerts a shorter one"},
    {"evGTV infGTV|infGTV/serie: tamanho difere (schema 1..3, tabela 3..3) [PL_CTe_400]",
     "the layout writes the guide's numbers at their full width and alerts a shorter one"},
    {"evGTV infGTV|infGTV/subserie: tamanho difere (schema 1..3, tabela 3..3) [PL_CTe_400]",
     "the layout writes the guide's numbers at their full width and alerts a shorter one"},
    {"evGTV infGTV|infGTV/nDV: tipo difere (schema texto, tabela 1) [PL_CTe_400]",
     "the check digit is a digit: the layout writes it as a number"},
    {"evGTV infGTV|infGTV/placa: tamanho difere (schema 6..7, tabela 7..7) [PL_CTe_400]",
     "the layout takes the plate of seven characters of both plate formats"},
    {"evGTV rem|rem/CNPJ: tamanho difere (schema 0..14, tabela 14..14) [PL_CTe_300a_NT2022.001]",
     "the schema takes an empty CNPJ; the layout writes fourteen zeros for a number not given"},
    {"evGTV rem|rem/CNPJ: tamanho difere (schema 0..14, tabela 14..14) [PL_CTe_400]",
     "the schema takes an empty CNPJ; the layout writes fourteen zeros for a number not given"},
    {"evGTV dest|dest/CNPJ: tamanho difere (schema 0..14, tabela 14..14) [PL_CTe_300a_NT2022.001]",
     "the schema takes an empty CNPJ; the layout writes fourteen zeros for a number not given"},
    {"evGTV dest|dest/CNPJ: tamanho difere (schema 0..14, tabela 14..14) [PL_CTe_400]",
     "the schema takes an empty CNPJ; the layout writes fourteen zeros for a number not given"},
    {"evCECTe evCECTe|evCECTe/descEvento: tamanho difere (schema 30..30, tabela 4..60) [PL_CTe_300a_NT2022.001]",
     "the schema fixes each type's own text; the row keeps the layout's limits, shared by every type"},
    {"evCECTe evCECTe|evCECTe/latitude: tamanho difere (schema 8, tabela 10) [PL_CTe_300a_NT2022.001]",
     "the table counts the sign and the point in the length"},
    {"evCECTe evCECTe|evCECTe/longitude: tamanho difere (schema 9, tabela 11) [PL_CTe_300a_NT2022.001]",
     "the table counts the sign and the point in the length"},
    {"evCECTe evCECTe|evCECTe/hashEntrega: tamanho difere (schema 20..20, tabela 28..28) [PL_CTe_300a_NT2022.001]",
     "the schema counts the 20 bytes of the SHA-1 digest, the table the 28 characters of its Base64 text"},
    {"evCECTe evCECTe|evCECTe/descEvento: tamanho difere (schema 30..30, tabela 4..60) [PL_CTe_400]",
     "the schema fixes each type's own text; the row keeps the layout's limits, shared by every type"},
    {"evCECTe evCECTe|evCECTe/nProt: tamanho difere (schema 15..17, tabela 15..15) [PL_CTe_400]",
     "the layout writes the protocols of 15 digits; the 4.00 package widened them to 17"},
    {"evCECTe evCECTe|evCECTe/latitude: tamanho difere (schema 8, tabela 10) [PL_CTe_400]",
     "the table counts the sign and the point in the length"},
    {"evCECTe evCECTe|evCECTe/longitude: tamanho difere (schema 9, tabela 11) [PL_CTe_400]",
     "the table counts the sign and the point in the length"},
    {"evCECTe evCECTe|evCECTe/hashEntrega: tamanho difere (schema 20..20, tabela 28..28) [PL_CTe_400]",
     "the schema counts the 20 bytes of the SHA-1 digest, the table the 28 characters of its Base64 text"},
    {"evCancCECTe evCancCECTe|evCancCECTe/descEvento: tamanho difere (schema 46..46, tabela 4..60) [PL_CTe_300a_NT2022.001]",
     "the schema fixes each type's own text; the row keeps the layout's limits, shared by every type"},
    {"evCancCECTe evCancCECTe|evCancCECTe/descEvento: tamanho difere (schema 46..46, tabela 4..60) [PL_CTe_400]",
     "the schema fixes each type's own text; the row keeps the layout's limits, shared by every type"},
    {"evCancCECTe evCancCECTe|evCancCECTe/nProt: tamanho difere (schema 15..17, tabela 15..15) [PL_CTe_400]",
     "the layout writes the protocols of 15 digits; the 4.00 package widened them to 17"},
    {"evCancCECTe evCancCECTe|evCancCECTe/nProtCE: tamanho difere (schema 15..17, tabela 15..15) [PL_CTe_400]",
     "the layout writes the protocols of 15 digits; the 4.00 package widened them to 17"},
    {"evIECTe evIECTe|evIECTe/descEvento: tamanho difere (schema 28..28, tabela 4..60) [PL_CTe_400]",
     "the schema fixes each type's own text; the row keeps the layout's limits, shared by every type"},
    {"evIECTe evIECTe|evIECTe/nProt: tamanho difere (schema 15..17, tabela 15..15) [PL_CTe_400]",
     "the layout writes the protocols of 15 digits; the 4.00 package widened them to 17"},
    {"evIECTe evIECTe|evIECTe/xJustMotivo: tamanho difere (schema 15..256, tabela 25..250) [PL_CTe_400]",
     "the layout's limits of the justification of the reason \"other\""},
    {"evIECTe evIECTe|evIECTe/latitude: tamanho difere (schema 8, tabela 10) [PL_CTe_400]",
     "the table counts the sign and the point in the length"},
    {"evIECTe evIECTe|evIECTe/longitude: tamanho difere (schema 9, tabela 11) [PL_CTe_400]",
     "the table counts the sign and the point in the length"},
    {"evIECTe evIECTe|evIECTe/hashTentativaEntrega: ocorrência difere (schema 0..1, tabela 1..1) [PL_CTe_400]",
     "the layout requires the hash of the attempt"},
    {"evIECTe evIECTe|evIECTe/hashTentativaEntrega: tamanho difere (schema 20..20, tabela 28..28) [PL_CTe_400]",
     "the schema counts the 20 bytes of the SHA-1 digest, the table the 28 characters of its Base64 text"},
    {"evCancIECTe evCancIECTe|evCancIECTe/descEvento: tamanho difere (schema 44..44, tabela 4..60) [PL_CTe_400]",
     "the schema fixes each type's own text; the row keeps the layout's limits, shared by every type"},
    {"evCancIECTe evCancIECTe|evCancIECTe/nProt: tamanho difere (schema 15..17, tabela 15..15) [PL_CTe_400]",
     "the layout writes the protocols of 15 digits; the 4.00 package widened them to 17"},
    {"evCancIECTe evCancIECTe|evCancIECTe/nProtIE: tamanho difere (schema 15..17, tabela 15..15) [PL_CTe_400]",
     "the layout writes the protocols of 15 digits; the 4.00 package widened them to 17"},
    {"retEventoCTe infEvento|infEvento/xEvento: tamanho difere (schema 4..60, tabela 5..60) [PL_CTe_300a_NT2022.001]",
     "the answer rows every family shares; read by tag, the length is not checked on reading"},
    {"retEventoCTe infEvento|infEvento/dhRegEvento: ocorrência difere (schema 0..1, tabela 1..1) [PL_CTe_300a_NT2022.001]",
     "the answer rows every family shares; read by tag, an absent one reads as no date"},
    {"retEventoCTe infEvento|infEvento/nProt: tamanho difere (schema 15..15, tabela 15..17) [PL_CTe_300a_NT2022.001]",
     "the answer's protocol row is the one every family shares, widened to 17 digits"},
    {"retEventoCTe infEvento|infEvento/xEvento: tamanho difere (schema 4..60, tabela 5..60) [PL_CTe_400]",
     "the answer rows every family shares; read by tag, the length is not checked on reading"},
    {"retEventoCTe infEvento|infEvento/nSeqEvento: tamanho difere (schema 1..3, tabela 1..2) [PL_CTe_400]",
     "the layout limits the sequence to two digits; the 4.00 package would take three"},
    {"retEventoCTe infEvento|infEvento/dhRegEvento: ocorrência difere (schema 0..1, tabela 1..1) [PL_CTe_400]",
     "the answer rows every family shares; read by tag, an absent one reads as no date"},
    {"retEventoCTe infEvento|infEvento/CNPJDest: campo ausente do grupo no schema",
     "read when an authority sends it, as the other families' answers carry it"},
    {"consSitCTe consSitCTe|consSitCTe/xServ: tamanho difere (schema 1..n, tabela 9..9) [PL_CTe_300a_NT2022.001]",
     "the schema fixes the service's text; the row holds its exact length"},
    {"consSitCTe consSitCTe|consSitCTe/xServ: tamanho difere (schema 1..n, tabela 9..9) [PL_CTe_400]",
     "the schema fixes the service's text; the row holds its exact length"},
    {"inutCTe infInut|infInut/xServ: tamanho difere (schema 1..n, tabela 10..10) [PL_CTe_300a_NT2022.001]",
     "the schema fixes the service's text; the row holds its exact length"},
    {"inutCTe infInut|infInut/ano: tamanho difere (schema 1..2, tabela 2..2) [PL_CTe_300a_NT2022.001]",
     "the layout writes the year with two digits (5 as 05)"},
    {"inutCTe infInut|infInut/xServ: tamanho difere (schema 1..n, tabela 10..10) [PL_CTe_400]",
     "the schema fixes the service's text; the row holds its exact length"},
    {"inutCTe infInut|infInut/ano: tamanho difere (schema 1..2, tabela 2..2) [PL_CTe_400]",
     "the layout writes the year with two digits (5 as 05)"},
    // clang-format on
};

// Adds nothing to the GoogleTest base; it exists to give the test its parameter type.
class CTeEventoCamposNoSchema : public testing::TestWithParam<Grupo> {};

// The comparison runs both ways. Differences found are reduced by the rows listed for this group;
// a listed row that isn't found fails at once, and whatever is left over fails at the end. Fixing
// a table therefore also means deleting its row from conhecidas.
TEST_P(CTeEventoCamposNoSchema, TabelaConfereComOsPacotes) {
    const Grupo& gr = GetParam();
    const auto p = pacotes(gr.esquema);
    // Stops the case here, since without a package there is nothing to compare the table with. A
    // misspelled schema name or a wrong schema folder ends up at this line, with the name in the
    // message.
    ASSERT_FALSE(p.empty()) << gr.esquema;
    // One text per difference, over all the packages passed in. The list is a working copy: the
    // loop below strikes out the known ones.
    QStringList novas = talvex::dfe::conferirGrupo(p, gr.grupo);
    // For the guide group this gives "evGTV infGTV|". The closing bar makes the group name match
    // as a whole, so a group whose name merely begins another's can't claim the other's rows.
    const QString minha =
        QStringLiteral("%1 %2|").arg(QString::fromLatin1(gr.esquema), QString::fromLatin1(gr.grupo.nome));
    // Every group walks the full list and takes the rows that start with its own prefix. A row is
    // therefore looked at only if its schema and group are spelled as in an entry of grupos.
    for (const Diferenca& d : conhecidas) {
        // Read as UTF-8 because the messages contain accented words such as "ocorrência"; read as
        // Latin-1, the accent would become two characters and the row would never match.
        const QString c = QString::fromUtf8(d.linha);
        // Cutting the prefix off leaves the bare message to look for. removeOne strikes out a
        // single copy and returns false when there is none, so a stale row fails and so does a row
        // listed twice for one difference. The check doesn't end the test, so several stale rows
        // show up in one run.
        if (c.startsWith(minha))
            EXPECT_TRUE(novas.removeOne(c.mid(minha.size())))
                << "no longer differs, take it off the list: " << d.linha;
    }
    // The prefix goes first and the remaining differences follow one per line, so a row for
    // conhecidas can be put together from the output: prefix plus message.
    EXPECT_TRUE(novas.isEmpty()) << qPrintable(minha + QLatin1Char('\n') + novas.join(QLatin1Char('\n')));
}

// Without the name function the cases would be numbered by position, and inserting a group would
// rename those after it.
INSTANTIATE_TEST_SUITE_P(Grupos, CTeEventoCamposNoSchema, testing::ValuesIn(grupos),
                         [](const testing::TestParamInfo<Grupo>& i) {
                             // Gives names such as evGTV_infGTV, which can be picked with a test
                             // filter. GoogleTest accepts only letters, digits and underscores
                             // here, a limit on the names used in grupos.
                             return std::string(i.param.esquema) + "_" + i.param.grupo.nome;
                         });

} // namespace cte_evento_xsd
