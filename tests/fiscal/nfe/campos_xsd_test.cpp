// Every NF-e field table against the schema packages the program ships: element names, order, occurrences,
// kind, length and decimals come from the schema, so a row copied from its neighbour or a size typed wrong
// fails here by group and field. The document's groups are held against the layout's schema, those of the
// web-service messages, events and voiding against the schema file of their message.

#include "fiscal/dfe/campo_xsd.h"
#include "fiscal/nfe/nfe_grupos.h"
#include "test_paths.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <span>

namespace {

// Two parameterized suites run one test per table: the first takes the document's groups, the
// second the web-service messages. Each test hands its rows and the parsed schemas of both
// packages to conferirGrupo, which answers with one text line per difference.
// conferirComConhecidas then takes away the lines listed as known, and fails on what is left over
// as well as on a listed line that was not reported. The schemas live in function-local statics,
// read on first use and shared by the later tests of the same process.
const std::vector<const talvex::dfe::EsquemaXsd*>& pacotes() {
    // Static because the list below holds this object's address and is handed out by reference; a
    // plain local would leave both dangling after the return. The bracketed names that end most
    // lines in the lists of known differences are the same as these package folder names.
    static const talvex::dfe::EsquemaXsd pl009(
        talvex::test::schemaPath(QStringLiteral("nfe/PL_009_V4/leiauteNFe_v4.00.xsd")));
    static const talvex::dfe::EsquemaXsd pl010(
        talvex::test::schemaPath(QStringLiteral("nfe/PL_010_V1.30/leiauteNFe_v4.00.xsd")));
    // Declared after the two schemas it points to, so they exist when it is filled, and it is
    // destroyed before them at exit. The pointers own nothing.
    static const std::vector<const talvex::dfe::EsquemaXsd*> todos{&pl009, &pl010};
    return todos;
}

// A message's schema file in both packages, read once.
const std::vector<const talvex::dfe::EsquemaXsd*>& pacotesDe(const char* arquivo) {
    // Owns the parsed schemas. They sit behind unique_ptr so that their addresses stay put: the
    // second push_back may reallocate the vector, and with schemas held by value the pointer
    // already stored in listas would dangle.
    static std::map<QString, std::vector<std::unique_ptr<talvex::dfe::EsquemaXsd>>> lidos;
    // The same schemas as plain pointers, the form pacotes() also returns and the checker takes. A
    // std::map does not move its entries on insertion, so a reference returned for one file stays
    // valid when a later call adds another.
    static std::map<QString, std::vector<const talvex::dfe::EsquemaXsd*>> listas;
    const QString nome = QString::fromUtf8(arquivo);
    // The file name is the key, so messages that share a schema file share one reading of it.
    // count() looks without inserting; asking with operator[] would create an empty list, and the
    // entry would then look as if it had been read. There is no lock, as the tests of a process
    // run one after another.
    if (!listas.count(nome)) {
        // Same order as in pacotes(), the older package first. The folder ends in a slash and the
        // name is simply appended, so arquivo must be relative to the package folder and be found
        // under the same name in both.
        for (const char* pacote : {"nfe/PL_009_V4/", "nfe/PL_010_V1.30/"}) {
            lidos[nome].push_back(std::make_unique<talvex::dfe::EsquemaXsd>(
                talvex::test::schemaPath(QString::fromUtf8(pacote) + nome)));
            // Takes the pointer from the element pushed just above, so the owner must be stored
            // first.
            listas[nome].push_back(lidos[nome].back().get());
        }
    }
    return listas[nome];
}

// Tables named apart from their element: the totals' groups share their names with the item's.
const std::pair<const char*, const char*> elementoDoGrupo[] = {
    {"gMonoTot", "gMono"}, {"gIBSUFTot", "gIBSUF"},       {"gIBSMunTot", "gIBSMun"}, {"gIBSTot", "gIBS"},
    {"gCBSTot", "gCBS"},   {"gCredPres", "gIBSCredPres"}, {"IPIDevol", "IPI"},
};

// What only the layouts before 4.00 carry: no schema of theirs is shipped.
const std::pair<const char*, const char*> anteriores[] = {
    {"ICMSComb", ""},   {"ICMSInter", ""},  {"ICMSCons", ""}, {"ide", "dEmi"},       {"ide", "dSaiEnt"},
    {"ide", "hSaiEnt"}, {"ide", "indPag"},  {"med", "nLote"}, {"med", "qLote"},      {"med", "dFab"},
    {"med", "dVal"},    {"comb", "pMixGN"}, {"IPI", "clEnq"}, {"ISSQN", "cSitTrib"},
};

// Rows that differ from the schemas on purpose, each as the checker reports it after its table's name and
// with the reason it stays. Any other difference fails, and a row listed here that no longer differs must
// leave the list (the test says so).
struct Diferenca {
    // Table name, a bar, then the checker's text, compared character for character: accents,
    // spacing, numbers and package name all count. In "retInutNFe|infInut/cStat: ..." the table is
    // retInutNFe and the element infInut. The part before the bar keeps tables of one element
    // apart: inutNFe and retInutNFe both report "infInut/CPF: campo ausente do grupo no schema",
    // and each needs its own entry.
    const char* linha;
    // Kept beside the line for whoever has to decide whether the entry still holds; matching goes
    // by linha alone.
    const char* motivo;
};
// A difference found in both packages is reported once for each, so it takes two entries that vary
// only in the bracketed name. One that shows in a single package takes one: infProt/nProt allows
// 15..17 in the table, which differs from the 15..15 of PL_009_V4 but not from the newer package.
// An entry is looked at only while the table named before its bar is tested by the suite using
// this list, so that name must be exact.
const Diferenca diferencasConhecidas[] = {
    // clang-format off
    {"emit|emit/IM: ocorrência difere (schema 1..1, tabela 0..1) [PL_009_V4]",
     "IM is required only inside the optional pair IM and CNAE, and is left out with it"},
    {"emit|emit/IM: ocorrência difere (schema 1..1, tabela 0..1) [PL_010_V1.30]",
     "IM is required only inside the optional pair IM and CNAE, and is left out with it"},
    {"infRespTec|infRespTec/hashCSRT: tamanho difere (schema 20..20, tabela 28..28) [PL_009_V4]",
     "the schema counts the 20 bytes of the SHA-1 digest, the table the 28 characters of its Base64 text"},
    {"infRespTec|infRespTec/hashCSRT: tamanho difere (schema 20..20, tabela 28..28) [PL_010_V1.30]",
     "the schema counts the 20 bytes of the SHA-1 digest, the table the 28 characters of its Base64 text"},
    {"refECF|refECF/nECF: tamanho difere (schema 1..3, tabela 3..3) [PL_009_V4]",
     "written with leading zeros to the printer's three digits, a form the schema takes too"},
    {"refECF|refECF/nECF: tamanho difere (schema 1..3, tabela 3..3) [PL_010_V1.30]",
     "written with leading zeros to the printer's three digits, a form the schema takes too"},
    {"refECF|refECF/nCOO: tamanho difere (schema 1..6, tabela 6..6) [PL_009_V4]",
     "written with leading zeros to the counter's six digits, a form the schema takes too"},
    {"refECF|refECF/nCOO: tamanho difere (schema 1..6, tabela 6..6) [PL_010_V1.30]",
     "written with leading zeros to the counter's six digits, a form the schema takes too"},
    {"prod|prod/cBenef: tamanho difere (schema 0..10, tabela 8..10) [PL_009_V4]",
     "the schema's empty choice is a code left out; a code written has 8 or 10 characters"},
    {"prod|prod/cBenef: tamanho difere (schema 0..10, tabela 8..10) [PL_010_V1.30]",
     "the schema's empty choice is a code left out; a code written has 8 or 10 characters"},
    {"infProt|infProt/cMsg: ocorrência difere (schema 1..1, tabela 0..1) [PL_009_V4]",
     "cMsg is required only inside the optional pair cMsg and xMsg, which most protocols leave out"},
    {"infProt|infProt/cMsg: ocorrência difere (schema 1..1, tabela 0..1) [PL_010_V1.30]",
     "cMsg is required only inside the optional pair cMsg and xMsg, which most protocols leave out"},
    {"infProt|infProt/xMsg: ocorrência difere (schema 1..1, tabela 0..1) [PL_009_V4]",
     "xMsg is required only inside the optional pair cMsg and xMsg, which most protocols leave out"},
    {"infProt|infProt/xMsg: ocorrência difere (schema 1..1, tabela 0..1) [PL_010_V1.30]",
     "xMsg is required only inside the optional pair cMsg and xMsg, which most protocols leave out"},
    {"infProt|infProt/nProt: tamanho difere (schema 15..15, tabela 15..17) [PL_009_V4]",
     "the newer package widened the protocol number to 17 digits; the table takes both"},
    {"infProt|infProt/cStat: tamanho difere (schema 3..3, tabela 3..4) [PL_009_V4]",
     "the newer package widened the status code to 4 digits; the table takes both"},
    {"emit|emit/IE: tamanho difere (schema 2..14, tabela 0..14) [PL_009_V4]",
     "an issuer without a state registration writes it empty; the registration check reports it when asked"},
    {"emit|emit/IE: tamanho difere (schema 2..14, tabela 0..14) [PL_010_V1.30]",
     "an issuer without a state registration writes it empty; the registration check reports it when asked"},
    {"enderEmit|enderEmit/cMun: tamanho difere (schema 7..7, tabela 1..7) [PL_009_V4]",
     "an unknown municipality goes out as the 0 the writer was given, never padded into a code that looks valid"},
    {"enderEmit|enderEmit/cMun: tamanho difere (schema 7..7, tabela 1..7) [PL_010_V1.30]",
     "an unknown municipality goes out as the 0 the writer was given, never padded into a code that looks valid"},
    {"enderDest|enderDest/cMun: tamanho difere (schema 7..7, tabela 1..7) [PL_009_V4]",
     "an unknown municipality goes out as the 0 the writer was given, never padded into a code that looks valid"},
    {"enderDest|enderDest/cMun: tamanho difere (schema 7..7, tabela 1..7) [PL_010_V1.30]",
     "an unknown municipality goes out as the 0 the writer was given, never padded into a code that looks valid"},
    {"retirada|retirada/cMun: tamanho difere (schema 7..7, tabela 1..7) [PL_009_V4]",
     "an unknown municipality goes out as the 0 the writer was given, never padded into a code that looks valid"},
    {"retirada|retirada/cMun: tamanho difere (schema 7..7, tabela 1..7) [PL_010_V1.30]",
     "an unknown municipality goes out as the 0 the writer was given, never padded into a code that looks valid"},
    {"ISSQN|ISSQN/cMun: tamanho difere (schema 7..7, tabela 1..7) [PL_009_V4]",
     "an unknown municipality goes out as the 0 the writer was given, never padded into a code that looks valid"},
    {"ISSQN|ISSQN/cMun: tamanho difere (schema 7..7, tabela 1..7) [PL_010_V1.30]",
     "an unknown municipality goes out as the 0 the writer was given, never padded into a code that looks valid"},
    {"dest|dest/IE: tamanho difere (schema 2..14, tabela 0..14) [PL_009_V4]",
     "a recipient that declares a registration without one writes it empty, as the layout always did"},
    {"dest|dest/IE: tamanho difere (schema 2..14, tabela 0..14) [PL_010_V1.30]",
     "a recipient that declares a registration without one writes it empty, as the layout always did"},
    {"veicProd|veicProd/anoMod: tamanho difere (schema 4..4, tabela 0..4) [PL_009_V4]",
     "a year left at zero goes out as 0, never padded into 0000"},
    {"veicProd|veicProd/anoMod: tamanho difere (schema 4..4, tabela 0..4) [PL_010_V1.30]",
     "a year left at zero goes out as 0, never padded into 0000"},
    {"veicProd|veicProd/anoFab: tamanho difere (schema 4..4, tabela 0..4) [PL_009_V4]",
     "a year left at zero goes out as 0, never padded into 0000"},
    {"veicProd|veicProd/anoFab: tamanho difere (schema 4..4, tabela 0..4) [PL_010_V1.30]",
     "a year left at zero goes out as 0, never padded into 0000"},
    {"exportInd|exportInd/nRE: tamanho difere (schema 0..12, tabela 12..12) [PL_009_V4]",
     "the export registration is asked for with its 12 digits, though the schema lets it be empty"},
    {"exportInd|exportInd/nRE: tamanho difere (schema 0..12, tabela 12..12) [PL_010_V1.30]",
     "the export registration is asked for with its 12 digits, though the schema lets it be empty"},
    {"retTransp|retTransp/pICMSRet: casas decimais difere (schema 4, tabela 2) [PL_009_V4]",
     "the schema takes two to four decimals; the rate goes out with two, as the layout writes it"},
    {"retTransp|retTransp/pICMSRet: casas decimais difere (schema 4, tabela 2) [PL_010_V1.30]",
     "the schema takes two to four decimals; the rate goes out with two, as the layout writes it"},
    {"retTransp|retTransp/pICMSRet: tamanho difere (schema 7, tabela 5) [PL_009_V4]",
     "the schema takes two to four decimals; the rate goes out with two, as the layout writes it"},
    {"retTransp|retTransp/pICMSRet: tamanho difere (schema 7, tabela 5) [PL_010_V1.30]",
     "the schema takes two to four decimals; the rate goes out with two, as the layout writes it"},
    // clang-format on
};

// Differences of the message tables, listed as those of the document's groups (after the message's name).
const Diferenca diferencasDasMensagens[] = {
    // clang-format off
    {"retConsSitNFe|retConsSitNFe/nRec: campo ausente do grupo no schema",
     "the synchronous send answer is read by the same reader, and its receipt number has this row"},
    {"infRec|infRec/dhRecbto: campo ausente do grupo no schema",
     "the layouts before 4.00 dated the receipt inside it; their answers are still read"},
    {"retConsReciNFe|retConsReciNFe/cMsg: ocorrência difere (schema 1..1, tabela 0..1) [PL_009_V4]",
     "cMsg is required only inside the optional pair cMsg and xMsg, which most answers leave out"},
    {"retConsReciNFe|retConsReciNFe/cMsg: ocorrência difere (schema 1..1, tabela 0..1) [PL_010_V1.30]",
     "cMsg is required only inside the optional pair cMsg and xMsg, which most answers leave out"},
    {"retConsReciNFe|retConsReciNFe/xMsg: ocorrência difere (schema 1..1, tabela 0..1) [PL_009_V4]",
     "xMsg is required only inside the optional pair cMsg and xMsg, which most answers leave out"},
    {"retConsReciNFe|retConsReciNFe/xMsg: ocorrência difere (schema 1..1, tabela 0..1) [PL_010_V1.30]",
     "xMsg is required only inside the optional pair cMsg and xMsg, which most answers leave out"},
    {"retConsStatServ|retConsStatServ/cStat: tamanho difere (schema 3..3, tabela 3..4) [PL_009_V4]",
     "the newer package widened the status code to 4 digits; the table takes both"},
    {"retEnviNFe|retEnviNFe/cStat: tamanho difere (schema 3..3, tabela 3..4) [PL_009_V4]",
     "the newer package widened the status code to 4 digits; the table takes both"},
    {"retConsReciNFe|retConsReciNFe/cStat: tamanho difere (schema 3..3, tabela 3..4) [PL_009_V4]",
     "the newer package widened the status code to 4 digits; the table takes both"},
    {"retConsSitNFe|retConsSitNFe/cStat: tamanho difere (schema 3..3, tabela 3..4) [PL_009_V4]",
     "the newer package widened the status code to 4 digits; the table takes both"},
    {"infCanc|infCanc/cStat: tamanho difere (schema 3..3, tabela 3..4) [PL_009_V4]",
     "the newer package widened the status code to 4 digits; the table takes both"},
    {"retInutNFe|infInut/cStat: tamanho difere (schema 3..3, tabela 3..4) [PL_009_V4]",
     "the newer package widened the status code to 4 digits; the table takes both"},
    {"infCanc|infCanc/nProt: tamanho difere (schema 15..15, tabela 15..17) [PL_009_V4]",
     "the newer package widened the protocol number to 17 digits; the table takes both"},
    {"retInutNFe|infInut/nProt: tamanho difere (schema 15..15, tabela 15..17) [PL_009_V4]",
     "the newer package widened the protocol number to 17 digits; the table takes both"},
    {"ConsCad|infCons/CNPJ: tamanho difere (schema 14..14, tabela 3..14) [PL_010_V1.30]",
     "the older package takes a CNPJ of 3 to 14 digits, as a search by its root does; the table takes both"},
    {"retConsCad|infCons/CNPJ: tamanho difere (schema 14..14, tabela 3..14) [PL_010_V1.30]",
     "the older package takes a CNPJ of 3 to 14 digits, as a search by its root does; the table takes both"},
    {"infCad|infCad/CNPJ: tamanho difere (schema 14..14, tabela 3..14) [PL_010_V1.30]",
     "the older package takes a CNPJ of 3 to 14 digits, as a search by its root does; the table takes both"},
    {"inutNFe|infInut/CPF: campo ausente do grupo no schema",
     "CPF stands only in the voiding schema of Mato Grosso, whose issuers may be persons"},
    {"retInutNFe|infInut/CPF: campo ausente do grupo no schema",
     "CPF stands only in the voiding schema of Mato Grosso, whose issuers may be persons"},
    {"retInutNFe|infInut/ano: ocorrência difere (schema 0..1, tabela 1..1) [PL_009_V4]",
     "the answer may leave out the range the request must carry; one row serves both"},
    {"retInutNFe|infInut/CNPJ: ocorrência difere (schema 0..1, tabela 1..1) [PL_009_V4]",
     "the answer may leave out the range the request must carry; one row serves both"},
    {"retInutNFe|infInut/mod: ocorrência difere (schema 0..1, tabela 1..1) [PL_009_V4]",
     "the answer may leave out the range the request must carry; one row serves both"},
    {"retInutNFe|infInut/serie: ocorrência difere (schema 0..1, tabela 1..1) [PL_009_V4]",
     "the answer may leave out the range the request must carry; one row serves both"},
    {"retInutNFe|infInut/nNFIni: ocorrência difere (schema 0..1, tabela 1..1) [PL_009_V4]",
     "the answer may leave out the range the request must carry; one row serves both"},
    {"retInutNFe|infInut/nNFFin: ocorrência difere (schema 0..1, tabela 1..1) [PL_009_V4]",
     "the answer may leave out the range the request must carry; one row serves both"},
    {"retInutNFe|infInut/ano: ocorrência difere (schema 0..1, tabela 1..1) [PL_010_V1.30]",
     "the answer may leave out the range the request must carry; one row serves both"},
    {"retInutNFe|infInut/CNPJ: ocorrência difere (schema 0..1, tabela 1..1) [PL_010_V1.30]",
     "the answer may leave out the range the request must carry; one row serves both"},
    {"retInutNFe|infInut/mod: ocorrência difere (schema 0..1, tabela 1..1) [PL_010_V1.30]",
     "the answer may leave out the range the request must carry; one row serves both"},
    {"retInutNFe|infInut/serie: ocorrência difere (schema 0..1, tabela 1..1) [PL_010_V1.30]",
     "the answer may leave out the range the request must carry; one row serves both"},
    {"retInutNFe|infInut/nNFIni: ocorrência difere (schema 0..1, tabela 1..1) [PL_010_V1.30]",
     "the answer may leave out the range the request must carry; one row serves both"},
    {"retInutNFe|infInut/nNFFin: ocorrência difere (schema 0..1, tabela 1..1) [PL_010_V1.30]",
     "the answer may leave out the range the request must carry; one row serves both"},
    {"infEvento|infEvento/CNPJ: tamanho difere (schema 0..14, tabela 14..14) [PL_009_V4]",
     "the schema's empty choice is a CNPJ left out; a CNPJ written has its 14 digits"},
    {"retEvento|infEvento/CNPJDest: tamanho difere (schema 0..14, tabela 14..14) [PL_009_V4]",
     "the schema's empty choice is a CNPJ left out; a CNPJ written has its 14 digits"},
    {"infEvento|infEvento/CNPJ: tamanho difere (schema 0..14, tabela 14..14) [PL_010_V1.30]",
     "the schema's empty choice is a CNPJ left out; a CNPJ written has its 14 digits"},
    {"retEvento|infEvento/CNPJDest: tamanho difere (schema 0..14, tabela 14..14) [PL_010_V1.30]",
     "the schema's empty choice is a CNPJ left out; a CNPJ written has its 14 digits"},
    {"itensAverbados|itensAverbados/qItem: tipo difere (schema texto, tabela 9) [PL_009_V4]",
     "the older package's export event names a decimal type (TDec_1104Neg) its basic types do not define"},
    {"retEvento|infEvento/chNFePend: campo ausente do grupo no schema",
     "only the EPEC answer lists pending keys, under its own schema; the general answer's reader takes them too"},
    // clang-format on
};

// Messages whose schema no authority publishes in the packages; their tables follow the technical note.
const std::pair<const char*, const char*> mensagensSemSchema[] = {
    {"admCscNFCe", "the security-code service of the NFC-e has no schema in the packages"},
    {"retAdmCscNFCe", "the security-code service of the NFC-e has no schema in the packages"},
    {"dadosCsc", "the security-code service of the NFC-e has no schema in the packages"},
    {"detEventoCTe",
     "the national environment's CT-e and MDF-e events on an NF-e have no schema in the packages"},
    {"detEventoEmit",
     "the national environment's CT-e and MDF-e events on an NF-e have no schema in the packages"},
};

// The checker's lines for one table, less the known ones; a known line that no longer shows fails too.
void conferirComConhecidas(const QString& tabela, const QStringList& diferencas,
                           std::span<const Diferenca> conhecidas) {
    // A copy that shrinks as known lines are struck off; what remains at the end is unexpected.
    QStringList novas = diferencas;
    // Listed as "table|difference".
    const QString minha = tabela + QLatin1Char('|');
    // Goes through the whole list for each table and picks out its own entries, so the order of
    // the entries has no effect on the result.
    for (const Diferenca& conhecida : conhecidas) {
        // The literals hold accented letters such as those of "ocorrência", so they are decoded as
        // UTF-8 to equal the checker's QString text.
        const QString c = QString::fromUtf8(conhecida.linha);
        // The bar is part of the prefix, so a table whose name merely begins another's does not
        // claim the other's entries. For infCanc the prefix "infCanc|" has 8 characters, and
        // mid(8) leaves "infCanc/cStat: ...", the text as the checker gives it. removeOne does the
        // striking off and returns false when the line is not there, which is the failure for an
        // outdated entry. If only the numbers in a difference change, the test fails twice: here
        // for the old line and below for the new one.
        if (c.startsWith(minha))
            EXPECT_TRUE(novas.removeOne(c.mid(minha.size())))
                << "no longer differs, take it off the list: " << conhecida.linha;
    }
    // Runs after the loop, when the known lines are gone. EXPECT in both places lets one run show
    // the outdated entries together with all the new differences, one per line.
    EXPECT_TRUE(novas.isEmpty()) << qPrintable(novas.join(QLatin1Char('\n')));
}

// The parameter is a table's description: its name, an array of pointers to its rows and their
// number. The fixture adds no state, so the tests share nothing but the schemas read by pacotes().
class NFeCamposNoSchema : public testing::TestWithParam<talvex::dfe::GrupoDescrito> {};

// Works in three steps: drop the rows older than layout 4.00, find the element the table
// describes, then compare what remains with both packages at once.
TEST_P(NFeCamposNoSchema, TabelaConfereComOsPacotes) {
    const talvex::dfe::GrupoDescrito& g = GetParam();
    // Gathers pointers to the kept rows, in their original order, since order is among the things
    // compared. The table itself is left untouched.
    std::vector<const talvex::dfe::Campo*> campos;
    for (int i = 0; i < g.quantidade; ++i) {
        // Starts again at false for each row and is then joined by "or" over the whole list,
        // because a group may have several entries there: ide has four, and a row matching any of
        // them is old.
        bool antigo = false;
        // An empty tag stands for the whole group. With {"ICMSCons", ""} every row of that table
        // is dropped; with {"med", "nLote"} the row nLote goes and a row not listed stays. The
        // match is on the table's name, not its element, so {"IPI", "clEnq"} does not touch the
        // table IPIDevol, although that one is compared as IPI too.
        for (const auto& [grupo, tag] : anteriores)
            antigo =
                antigo || (qstrcmp(grupo, g.nome) == 0 && (!*tag || qstrcmp(tag, g.campos[i]->tag) == 0));
        if (!antigo)
            campos.push_back(g.campos[i]);
    }
    // Reached when no row is left, as for ICMSComb, ICMSInter and ICMSCons. The skip returns from
    // the test, so the checker is not asked to compare an empty group with an element the schemas
    // may not have.
    if (campos.empty())
        GTEST_SKIP() << g.nome << ": layouts before 4.00 only";
    // In the usual case the table is named after its element; the loop below replaces the name for
    // the exceptions.
    const char* elemento = g.nome;
    // The table gCredPres, for example, is looked up in the schema as gIBSCredPres, and gMonoTot
    // as gMono. A new table whose name differs from its element needs a pair in that list, or it
    // is compared under the wrong name.
    for (const auto& [tabela, nome] : elementoDoGrupo)
        if (qstrcmp(tabela, g.nome) == 0)
            elemento = nome;
    // The known differences are looked up by the table's name while the schema is searched by the
    // element's, so g.nome and elemento must not be swapped. The group built here borrows the rows
    // from campos, which outlives the call. The size is cast because a braced initializer does not
    // accept the narrowing to int.
    conferirComConhecidas(
        QString::fromUtf8(g.nome),
        talvex::dfe::conferirGrupo(pacotes(), {elemento, campos.data(), int(campos.size())}),
        diferencasConhecidas);
}

// The tests come from the program's own list of tables, so a group added there is checked with no
// change here. begin() and end() come from two separate calls, which therefore have to refer to
// the same storage.
INSTANTIATE_TEST_SUITE_P(Todos, NFeCamposNoSchema,
                         testing::ValuesIn(talvex::nfe::gruposDescritos().begin(),
                                           talvex::nfe::gruposDescritos().end()),
                         [](const testing::TestParamInfo<talvex::dfe::GrupoDescrito>& i) {
                             return std::string(i.param.nome);
                         });

// A message's description carries its schema file and a ready group that already names the
// element, so this suite needs no translation of names.
class NFeMensagensNoSchema : public testing::TestWithParam<talvex::nfe::MensagemDescrita> {};

// Keeps the table's schema and the list of messages without one in step, in both directions: a
// table without a schema must be listed, and a listed one must not have a schema.
TEST_P(NFeMensagensNoSchema, TabelaConfereComOSchemaDaMensagem) {
    const talvex::nfe::MensagemDescrita& m = GetParam();
    // Null means the message is not on the list; otherwise this is the reason, shown when the test
    // is skipped.
    const char* semSchema = nullptr;
    for (const auto& [nome, motivo] : mensagensSemSchema)
        if (qstrcmp(nome, m.nome) == 0)
            semSchema = motivo;
    // The test is for a null pointer, and both ways out of this branch end the test, so pacotesDe
    // below is given a file name and not null.
    if (!m.esquema) {
        // ASSERT and not EXPECT, because the test must stop here: an unlisted table is to count as
        // a failure and not go on to the skip, which has no reason to print.
        ASSERT_TRUE(semSchema) << m.nome << ": a table without a schema must say why";
        GTEST_SKIP() << m.nome << ": " << semSchema;
    }
    // EXPECT lets the comparison below run as well, so a schema newly given to a listed message is
    // checked in the same run that asks for the entry's removal.
    EXPECT_FALSE(semSchema) << m.nome << " has a schema now, take it off the list";
    // The group goes in whole, without the filter for older layouts used above. A message row that
    // survives from before 4.00 therefore needs an entry in diferencasDasMensagens, as
    // infRec/dhRecbto has.
    conferirComConhecidas(QString::fromUtf8(m.nome),
                          talvex::dfe::conferirGrupo(pacotesDe(m.esquema), m.grupo), diferencasDasMensagens);
}

// As with the groups, a message added to the program's list gets its test from here, and the two
// calls must refer to the same storage.
INSTANTIATE_TEST_SUITE_P(Todas, NFeMensagensNoSchema,
                         testing::ValuesIn(talvex::nfe::mensagensDescritas().begin(),
                                           talvex::nfe::mensagensDescritas().end()),
                         [](const testing::TestParamInfo<talvex::nfe::MensagemDescrita>& i) {
                             // The message's name follows the same GoogleTest rules, and it is
                             // also the key in both lists of exceptions, so renaming a message
                             // means changing its entries there.
                             return std::string(i.param.nome);
                         });

} // namespace
