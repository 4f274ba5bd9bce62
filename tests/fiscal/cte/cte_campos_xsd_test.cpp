// Every CT-e field table against the schema packages the program ships (4.00 and 3.00): element names,
// order, occurrences, kind, length and decimals come from the schema, so a row copied from its neighbour or a
// size typed wrong fails here by group and field.

#include "cte_xml_teste.h"
#include "fiscal/cte/cte_grupos.h"
#include "fiscal/dfe/campo_xsd.h"

#include <cctype>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

// The document schemas, built on the first call and then shared by every test instance, since
// loading them again for each group would repeat the same work. The returned vector holds bare
// pointers, which stay valid because the schemas are statics of this function too.
const std::vector<const talvex::dfe::EsquemaXsd*>& pacotes() {
    static const talvex::dfe::EsquemaXsd pl300(
        talvex::test::schemaPath(QStringLiteral("cte/PL_CTe_300a_NT2022.001/cte_v3.00.xsd")));
    static const talvex::dfe::EsquemaXsd pl400(
        talvex::test::schemaPath(QStringLiteral("cte/PL_CTe_400/cte_v4.00.xsd")));
    // The reform's groups, over the national DF-e types.
    static const QTemporaryDir dir;
    // Takes dir as its argument, so dir must be declared before it. Statics are destroyed in
    // reverse order, which also keeps the temporary directory in place until this schema is gone.
    static const talvex::dfe::EsquemaXsd reforma(cte_teste::esquemaReforma(dir));
    static const std::vector<const talvex::dfe::EsquemaXsd*> todos{&pl300, &pl400, &reforma};
    return todos;
}

// The modal groups stand in their own schemas, outside the document's (which holds them as open content).
std::vector<const talvex::dfe::EsquemaXsd*> pacotesDoModal(const char* esquema) {
    // Cache by full path, so groups of the same modal share one loaded schema. Being static, it
    // owns the schemas for the rest of the run, and the bare pointers handed out stay valid;
    // holding them by unique_ptr keeps their addresses fixed whatever the map does.
    static std::map<QString, std::unique_ptr<talvex::dfe::EsquemaXsd>> carregados;
    std::vector<const talvex::dfe::EsquemaXsd*> r;
    // The name given takes the place of %1 in both patterns: a name X yields
    // cte/PL_CTe_300a_NT2022.001/X_v3.00.xsd and cte/PL_CTe_400/X_v4.00.xsd. Both files must exist
    // for each modal a group names.
    for (const char* pacote : {"PL_CTe_300a_NT2022.001/%1_v3.00.xsd", "PL_CTe_400/%1_v4.00.xsd"}) {
        const QString caminho = talvex::test::schemaPath(
            QStringLiteral("cte/") + QString::fromLatin1(pacote).arg(QString::fromLatin1(esquema)));
        // operator[] inserts a null pointer for a path not seen before, and the reference lets the
        // next step fill that same entry. If building the schema throws, the entry stays null and
        // a later call tries again.
        auto& e = carregados[caminho];
        if (!e)
            e = std::make_unique<talvex::dfe::EsquemaXsd>(caminho);
        r.push_back(e.get());
    }
    return r;
}

// Rows that differ from the schemas on purpose, as the checker reports them after the table's kind and name,
// each with the reason it stays. Any other difference fails, and a listed row that no longer differs too.
struct Diferenca {
    // The group's kind, a space, its name and a bar, then the checker's message word for word. A
    // group with an empty kind therefore gives a row that starts with a space, which must be kept.
    // The text is UTF-8, because the messages have accents.
    const char* linha;
    // For the reader of the list; the test compares and prints linha alone.
    const char* motivo;
};
// A row is looked up only while the group its prefix spells is being tested, so kind and name must
// match the table's exactly. The rest is compared whole: a change in the checker's wording, or in
// a size it quotes, calls for the row to change too. Differences in order, kind, size, decimals or
// occurrence end with the package in brackets, so one found in both packages needs two rows, as
// hashCSRT has; absent groups and fields name no package. One field can also differ twice: unidRat
// does in decimals and in size, which makes four rows for infNF and four for infNFe.
const Diferenca diferencasConhecidas[] = {
    // clang-format off
    {"CTeOS ide|ide/cMunIni: fora da ordem do schema (vem antes de indIEToma) [PL_CTe_300a_NT2022.001]",
     "the checker takes the CT-e's ide, which has every tag of the CT-e OS's; the CT-e OS puts indIEToma first"},
    {"CTeOS ide|ide/cMunIni: fora da ordem do schema (vem antes de indIEToma) [PL_CTe_400]",
     "the checker takes the CT-e's ide, which has every tag of the CT-e OS's; the CT-e OS puts indIEToma first"},
    {" emit|emit/CNPJ: tipo difere (schema texto, tabela 5) [PL_CTe_300a_NT2022.001]",
     "the 3.00 package declares the CNPJ as text with a pattern of digits, the check the digit kind makes"},
    {" infRespTec|infRespTec/CNPJ: tipo difere (schema texto, tabela 5) [PL_CTe_300a_NT2022.001]",
     "the 3.00 package declares the CNPJ as text with a pattern of digits, the check the digit kind makes"},
    {" emit|emit/CRT: ocorrência difere (schema 0..1, tabela 1..1) [PL_CTe_300a_NT2022.001]",
     "required from layout 4.00 on; the writer gives it occurrence 0 before"},
    {" infRespTec|infRespTec/hashCSRT: tamanho difere (schema 20..20, tabela 28..28) [PL_CTe_300a_NT2022.001]",
     "the schema counts the 20 bytes of the SHA-1 digest, the table the 28 characters of its Base64 text"},
    {" infRespTec|infRespTec/hashCSRT: tamanho difere (schema 20..20, tabela 28..28) [PL_CTe_400]",
     "the schema counts the 20 bytes of the SHA-1 digest, the table the 28 characters of its Base64 text"},
    {" infProt|infProt/nProt: tamanho difere (schema 15..15, tabela 15..17) [PL_CTe_300a_NT2022.001]",
     "the newer package widened the protocol number to 17 digits; the table takes both"},
    {" infProt|infProt/cStat: tamanho difere (schema 3..3, tabela 3..4) [PL_CTe_300a_NT2022.001]",
     "the status code row is the one every family shares, widened to 4 digits by the NF-e"},
    {" infProt|infProt/cStat: tamanho difere (schema 3..3, tabela 3..4) [PL_CTe_400]",
     "the status code row is the one every family shares, widened to 4 digits by the NF-e"},
    {"CTe tomaNaoICMS|tomaNaoICMS: grupo ausente do schema",
     "a group of layout 2.00 only, whose package is not shipped; the writer keeps that layout's branch"},
    {"CTe infDCe|infDCe: grupo ausente do schema",
     "the DC-e came after the shipped 4.00 package; the group is written as its technical note gives it"},
    {" emiDocAnt|emiDocAnt/IE: ocorrência difere (schema 1..1, tabela 0..1) [PL_CTe_300a_NT2022.001]",
     "IE and UF stand as an optional pair, which the checker reads as required; both go out or neither"},
    {" emiDocAnt|emiDocAnt/IE: ocorrência difere (schema 1..1, tabela 0..1) [PL_CTe_400]",
     "IE and UF stand as an optional pair, which the checker reads as required; both go out or neither"},
    {" imp|imp/vTotDFe: campo ausente do grupo no schema",
     "the document's total comes with the reform's IBSCBS, which the shipped 4.00 package predates"},
    {" ICMS20|ICMS20/cBenef: tamanho difere (schema 1..10, tabela 8..10) [PL_CTe_400]",
     "a benefit code written has 8 or 10 characters, as the layout gives it"},
    {" ICMS45|ICMS45/cBenef: tamanho difere (schema 1..10, tabela 8..10) [PL_CTe_400]",
     "a benefit code written has 8 or 10 characters, as the layout gives it"},
    {" ICMS60|ICMS60/cBenef: tamanho difere (schema 1..10, tabela 8..10) [PL_CTe_400]",
     "a benefit code written has 8 or 10 characters, as the layout gives it"},
    {" ICMS90|ICMS90/cBenef: tamanho difere (schema 1..10, tabela 8..10) [PL_CTe_400]",
     "a benefit code written has 8 or 10 characters, as the layout gives it"},
    {" ICMSOutraUF|ICMSOutraUF/cBenef: tamanho difere (schema 1..10, tabela 8..10) [PL_CTe_400]",
     "a benefit code written has 8 or 10 characters, as the layout gives it"},
    {"CTe infCarga|infCarga/vCarga: ocorrência difere (schema 1..1, tabela 0..1) [PL_CTe_400]",
     "the checker takes the simplified CT-e's cargo, where the value is required; the CT-e's is optional"},
    {"CTe infQ|infQ/tpMed: tamanho difere (schema 1..2, tabela 1..20) [PL_CTe_400]",
     "the checker takes the simplified CT-e's quantity, whose kind of measure is a two-character code"},
    {"CTe 2.00 peri|peri: grupo ausente do schema",
     "a group of layout 2.00 only, whose package is not shipped; the writer keeps that layout's branch"},
    {"CTe 2.00 valePed|valePed: grupo ausente do schema",
     "a group of layout 2.00 only, whose package is not shipped; the writer keeps that layout's branch"},
    {"CTe 2.00 veic|veic: grupo ausente do schema",
     "a group of layout 2.00 only, whose package is not shipped; the writer keeps that layout's branch"},
    {"CTe 2.00 prop|prop: grupo ausente do schema",
     "a group of layout 2.00 only, whose package is not shipped; the writer keeps that layout's branch"},
    {"CTe 2.00 lacRodo|lacRodo: grupo ausente do schema",
     "a group of layout 2.00 only, whose package is not shipped; the writer keeps that layout's branch"},
    {"CTe 2.00 moto|moto: grupo ausente do schema",
     "a group of layout 2.00 only, whose package is not shipped; the writer keeps that layout's branch"},
    {"CTe 2.00 detVag|detVag: grupo ausente do schema",
     "a group of layout 2.00 only, whose package is not shipped; the writer keeps that layout's branch"},
    {"CTe 2.00 seg|seg/nAver: campo ausente do grupo no schema",
     "a field of layout 2.00 only, whose package is not shipped; written for that layout alone"},
    {"CTe 2.00 seg|seg/vCarga: campo ausente do grupo no schema",
     "a field of layout 2.00 only, whose package is not shipped; written for that layout alone"},
    {"CTe 2.00 rodo|rodo/dPrev: campo ausente do grupo no schema",
     "a field of layout 2.00 only, whose package is not shipped; written for that layout alone"},
    {"CTe 2.00 rodo|rodo/lota: campo ausente do grupo no schema",
     "a field of layout 2.00 only, whose package is not shipped; written for that layout alone"},
    {"CTe 2.00 rodo|rodo/CIOT: campo ausente do grupo no schema",
     "a field of layout 2.00 only, whose package is not shipped; written for that layout alone"},
    {" aereo|aereo/xLAgEmi: campo ausente do grupo no schema",
     "a field of layout 2.00 only, whose package is not shipped; written for that layout alone"},
    {" aereo|aereo/IdT: campo ausente do grupo no schema",
     "a field of layout 2.00 only, whose package is not shipped; written for that layout alone"},
    {" natCarga|natCarga/cIMP: campo ausente do grupo no schema",
     "a field of layout 2.00 only, whose package is not shipped; written for that layout alone"},
    {" aquav|aquav/nBooking: campo ausente do grupo no schema",
     "a field of layout 2.00 only, whose package is not shipped; written for that layout alone"},
    {" aquav|aquav/nCtrl: campo ausente do grupo no schema",
     "a field of layout 2.00 only, whose package is not shipped; written for that layout alone"},
    {" aquav|aquav/prtEmb: campo ausente do grupo no schema",
     "a field of layout 2.00 only, whose package is not shipped; written for that layout alone"},
    {" aquav|aquav/prtTrans: campo ausente do grupo no schema",
     "a field of layout 2.00 only, whose package is not shipped; written for that layout alone"},
    {" aquav|aquav/prtDest: campo ausente do grupo no schema",
     "a field of layout 2.00 only, whose package is not shipped; written for that layout alone"},
    {"CTe ferrov|ferrov/idTrem: campo ausente do grupo no schema",
     "a field of layout 2.00 only, whose package is not shipped; written for that layout alone"},
    {" peri|peri/qTotProd: tipo difere (schema decimal, tabela 0) [PL_CTe_300a_NT2022.001]",
     "the quantity is kept as the text typed and written as it stands"},
    {" peri|peri/qTotProd: tipo difere (schema decimal, tabela 0) [PL_CTe_400]",
     "the quantity is kept as the text typed and written as it stands"},
    {" infNF|infNF/unidRat: casas decimais difere (schema 3, tabela 2) [PL_CTe_300a_NT2022.001]",
     "the schema takes two or three decimals; the layout writes the apportioned quantity with two"},
    {" infNF|infNF/unidRat: tamanho difere (schema 6, tabela 5) [PL_CTe_300a_NT2022.001]",
     "the schema takes two or three decimals; the layout writes the apportioned quantity with two"},
    {" infNF|infNF/unidRat: casas decimais difere (schema 3, tabela 2) [PL_CTe_400]",
     "the schema takes two or three decimals; the layout writes the apportioned quantity with two"},
    {" infNF|infNF/unidRat: tamanho difere (schema 6, tabela 5) [PL_CTe_400]",
     "the schema takes two or three decimals; the layout writes the apportioned quantity with two"},
    {" infNFe|infNFe/unidRat: casas decimais difere (schema 3, tabela 2) [PL_CTe_300a_NT2022.001]",
     "the schema takes two or three decimals; the layout writes the apportioned quantity with two"},
    {" infNFe|infNFe/unidRat: tamanho difere (schema 6, tabela 5) [PL_CTe_300a_NT2022.001]",
     "the schema takes two or three decimals; the layout writes the apportioned quantity with two"},
    {" infNFe|infNFe/unidRat: casas decimais difere (schema 3, tabela 2) [PL_CTe_400]",
     "the schema takes two or three decimals; the layout writes the apportioned quantity with two"},
    {" infNFe|infNFe/unidRat: tamanho difere (schema 6, tabela 5) [PL_CTe_400]",
     "the schema takes two or three decimals; the layout writes the apportioned quantity with two"},
    {"CTe duto|duto/classDuto: campo ausente do grupo no schema",
     "not in the shipped packages; written only when filled, so a pipeline CT-e without it stays valid"},
    {"CTe duto|duto/tpContratacao: campo ausente do grupo no schema",
     "not in the shipped packages; written only when filled, so a pipeline CT-e without it stays valid"},
    {"CTe duto|duto/codPontoEntrada: campo ausente do grupo no schema",
     "not in the shipped packages; written only when filled, so a pipeline CT-e without it stays valid"},
    {"CTe duto|duto/codPontoSaida: campo ausente do grupo no schema",
     "not in the shipped packages; written only when filled, so a pipeline CT-e without it stays valid"},
    {"CTe duto|duto/nContrato: campo ausente do grupo no schema",
     "not in the shipped packages; written only when filled, so a pipeline CT-e without it stays valid"},
    // clang-format on
};

// Adds nothing to the base class; it names the suite and gives each instance its group through
// GetParam().
class CTeCamposNoSchema : public testing::TestWithParam<talvex::cte::GrupoCTe> {};

// Works by subtraction: the checker lists each difference of the group, the known ones are taken
// out, and what is left must be nothing. That makes it fail both ways, on a difference not listed
// and on a listed one the checker no longer reports.
TEST_P(CTeCamposNoSchema, TabelaConfereComOsPacotes) {
    const talvex::cte::GrupoCTe& g = GetParam();
    // A null esquemaModal means the group belongs to the document's own schemas. A modal group is
    // compared with its two modal files alone, so the reform's schema plays no part in it.
    QStringList novas = g.esquemaModal ? talvex::dfe::conferirGrupo(pacotesDoModal(g.esquemaModal), g.grupo)
                                       : talvex::dfe::conferirGrupo(pacotes(), g.grupo);
    // The bar closes the name. Without it the prefix of infNF would also match the rows of infNFe,
    // and those would be reported as no longer differing while infNF is tested.
    const QString minha =
        QStringLiteral("%1 %2|").arg(QString::fromUtf8(g.tipo), QString::fromUtf8(g.grupo.nome));
    for (const Diferenca& d : diferencasConhecidas) {
        const QString c = QString::fromUtf8(d.linha);
        // mid() cuts the prefix off and leaves the checker's message: for "CTeOS ide|", 10
        // characters, what remains starts at "ide/cMunIni". removeOne() returns false when that
        // text is not among the differences, which is how a stale row is caught. It removes a
        // single occurrence, so a message reported twice needs two rows. EXPECT lets the loop go
        // on, and one run shows all the stale rows of the group.
        if (c.startsWith(minha))
            EXPECT_TRUE(novas.removeOne(c.mid(minha.size())))
                << "no longer differs, take it off the list: " << d.linha;
    }
    // The first line printed is the prefix and each line after it a difference; the two joined
    // give the text a new row in the list needs.
    EXPECT_TRUE(novas.isEmpty()) << qPrintable(minha + QLatin1Char('\n') + novas.join(QLatin1Char('\n')));
}

// begin() and end() come from two separate calls, so gruposDescritos() has to return the same
// sequence each time; a fresh container per call would give iterators that don't belong together.
INSTANTIATE_TEST_SUITE_P(Grupos, CTeCamposNoSchema,
                         testing::ValuesIn(talvex::cte::gruposDescritos().begin(),
                                           talvex::cte::gruposDescritos().end()),
                         [](const testing::TestParamInfo<talvex::cte::GrupoCTe>& i) {
                             // GoogleTest wants a unique name for each instance. Kind and name can
                             // repeat between groups, so the index is added to tell them apart.
                             // Both texts must be non-null, since a std::string can't be built
                             // from a null pointer; an empty kind is fine and gives a name
                             // starting with an underscore.
                             std::string nome = std::string(i.param.tipo) + "_" + i.param.grupo.nome + "_" +
                                                std::to_string(i.index);
                             // Test names take letters, digits and underscores only. A kind "CTe
                             // 2.00" with the name peri and index 7 becomes CTe_2_00_peri_7. The
                             // cast is needed because isalnum is undefined for negative values,
                             // which a byte of an accented letter can be where char is signed.
                             for (char& c : nome)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return nome;
                         });

} // namespace
