// The field-table checker over a small schema of the same make as the authorities' packages (named types in
// an included file, decimals and codes by pattern, a choice, a sub-group): a table that agrees passes, and
// each kind of broken row is named by its group and field.

#include "fiscal/dfe/campo_xsd.h"
#include "platform/base/eruve_exception.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using talvex::dfe::Campo;
using T = TRUVeTipoCampo;

// None of these types states a length, so sizes and decimals have to come from the patterns.
// TDec_1302 allows 1 + 12 digits before the point and 2 after it, TDec_0302a04 allows 1 + 2 before
// it and 2 to 4 after it.
const char* const tipos = R"(<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns="urn:t" targetNamespace="urn:t">
  <xs:simpleType name="TString"><xs:restriction base="xs:string"><xs:pattern value="[!-ÿ]{1}[ -ÿ]*"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="TDec_1302"><xs:restriction base="xs:string"><xs:pattern value="0|0\.[0-9]{2}|[1-9]{1}[0-9]{0,12}(\.[0-9]{2})?"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="TDec_0302a04"><xs:restriction base="xs:string"><xs:pattern value="0|0\.[0-9]{2,4}|[1-9]{1}[0-9]{0,2}(\.[0-9]{2,4})?"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="TCnpj"><xs:restriction base="xs:string"><xs:pattern value="[0-9]{14}"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="TData"><xs:restriction base="xs:string"><xs:pattern value="(20[0-9]{2})-(0[1-9]|1[0-2])-[0-3][0-9]"/></xs:restriction></xs:simpleType>
</xs:schema>)";

// The include names tipos.xsd without a directory, so the two files must lie side by side. pRed
// sits one level deeper, inside tot, yet the table lists it as a row of item.
const char* const leiaute = R"(<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns="urn:t" targetNamespace="urn:t">
  <xs:include schemaLocation="tipos.xsd"/>
  <xs:element name="doc">
    <xs:complexType><xs:sequence>
      <xs:element name="item">
        <xs:complexType><xs:sequence>
          <xs:element name="xNome"><xs:simpleType><xs:restriction base="TString"><xs:minLength value="2"/><xs:maxLength value="60"/></xs:restriction></xs:simpleType></xs:element>
          <xs:choice>
            <xs:element name="CNPJ" type="TCnpj"/>
            <xs:element name="CPF"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[0-9]{11}"/></xs:restriction></xs:simpleType></xs:element>
          </xs:choice>
          <xs:element name="cod" minOccurs="0" maxOccurs="8"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[A-Z]{2}[0-9]{4}"/></xs:restriction></xs:simpleType></xs:element>
          <xs:element name="ind"><xs:simpleType><xs:restriction base="xs:string"><xs:enumeration value="0"/><xs:enumeration value="1"/></xs:restriction></xs:simpleType></xs:element>
          <xs:element name="dEmi" type="TData"/>
          <xs:element name="vProd" type="TDec_1302"/>
          <xs:element name="tot">
            <xs:complexType><xs:sequence><xs:element name="pRed" type="TDec_0302a04"/></xs:sequence></xs:complexType>
          </xs:element>
        </xs:sequence></xs:complexType>
      </xs:element>
    </xs:sequence></xs:complexType>
  </xs:element>
</xs:schema>)";

// The table that agrees with the schema.
constexpr Campo xNome{"A1", "xNome", T::tcStr, 2, 60, 1, 1, "Nome"};
// The two branches of the choice both agree with the schema, CNPJ as 1..1 and CPF as 0..1,
// although neither element states its occurrences.
constexpr Campo CNPJ{"A2", "CNPJ", T::tcEsp, 14, 14, 1, 1, "CNPJ"};
constexpr Campo CPF{"A3", "CPF", T::tcEsp, 11, 11, 0, 1, "CPF"};
// Length 6 is the pattern's 2 letters plus 4 digits.
constexpr Campo cod{"A4", "cod", T::tcStr, 6, 6, 0, 8, "Código"};
// The length is that of the enumerated values, "0" and "1".
constexpr Campo ind{"A5", "ind", T::tcStr, 1, 1, 1, 1, "Indicador"};
constexpr Campo dEmi{"A6", "dEmi", T::tcDat, 10, 10, 1, 1, "Emissão"};
// The maximum counts digits and leaves the point out: 13 + 2 = 15, while the longest text has 16
// characters.
constexpr Campo vProd{"A7", "vProd", T::tcDe2, 1, 15, 1, 1, "Valor"};
// Here 3 + 4 = 7, with the kind taken from the upper end of the 2 to 4 decimals.
constexpr Campo pRed{"A8", "pRed", T::tcDe4, 1, 7, 1, 1, "Redução"};

// Each test runs on a fresh fixture object, and so on its own directory and its own loaded schema.
class CampoXsd : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so conferir never
        // dereferences an empty esquema.
        ASSERT_TRUE(pasta.isValid());
        // f is closed at the end of each turn, which flushes it, so both files are complete on
        // disk before the schema is loaded.
        for (const auto& [nome, texto] : {std::pair{"tipos.xsd", tipos}, std::pair{"leiaute.xsd", leiaute}}) {
            QFile f(pasta.filePath(QString::fromLatin1(nome)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(texto);
        }
        // This has to follow the loop, since the constructor reads the file and throws when it
        // cannot.
        esquema = std::make_unique<talvex::dfe::EsquemaXsd>(pasta.filePath(QStringLiteral("leiaute.xsd")));
    }
    // The rows are taken by value and p points into that copy, which lives until the return. The
    // checker therefore sees copies and has to match rows by content, not by the address of the
    // constants above.
    QStringList conferir(std::vector<Campo> campos, const char* grupo = "item") {
        std::vector<const Campo*> p;
        for (const Campo& c : campos)
            p.push_back(&c);
        return talvex::dfe::conferirGrupo(*esquema, {grupo, p.data(), int(p.size())});
    }
    QTemporaryDir pasta;
    // Declared after pasta, so it is destroyed first, while the directory still exists.
    std::unique_ptr<talvex::dfe::EsquemaXsd> esquema;
};

TEST_F(CampoXsd, TabelaQueConfereNaoTemDiferencas) {
    // The rows follow the order of the schema, as that order is checked too.
    const QStringList d = conferir({xNome, CNPJ, CPF, cod, ind, dEmi, vProd, pRed});
    EXPECT_TRUE(d.isEmpty()) << qPrintable(d.join('\n'));
}

// Most tables here hold a single row and still give one difference, so schema fields that a table
// leaves out are not reported.
TEST_F(CampoXsd, CadaLinhaQuebradaENomeadaPeloCampo) {
    struct Caso {
        const char* defeito;
        std::vector<Campo> campos;
        const char* esperado;
    };
    // The row of one field carrying the sizes and occurrences of another, as a copy slip leaves it.
    const Caso casos[] = {
        {"occurrence of a neighbour",
         {xNome, cod.comTamanho(6, 6).obrigatorio(), ind},
         "item/cod: ocorrência difere (schema 0..8, tabela 1..8)"},
        {"repeat limit",
         {Campo{"A4", "cod", T::tcStr, 6, 6, 0, 1, "Código"}},
         "item/cod: ocorrência difere (schema 0..8, tabela 0..1)"},
        {"length", {xNome.comTamanho(1, 60)}, "item/xNome: tamanho difere (schema 2..60, tabela 1..60)"},
        {"decimals", {vProd.comTipo(T::tcDe4, 15)}, "item/vProd: casas decimais difere (schema 2, tabela 4)"},
        {"integer digits", {pRed.comTipo(T::tcDe4, 15)}, "item/pRed: tamanho difere (schema 7, tabela 15)"},
        {"kind", {dEmi.comTipo(T::tcStr, 10)}, "item/dEmi: tipo difere"},
        {"text as number", {xNome.comTipo(T::tcInt, 60)}, "item/xNome: tipo difere"},
        {"order", {ind, xNome}, "item/xNome: fora da ordem do schema (vem antes de ind)"},
        {"name", {xNome.comTag("xNomee")}, "item/xNomee: campo ausente do grupo no schema"},
        {"enumeration length", {ind.comTamanho(1, 2)}, "item/ind: tamanho difere (schema 1..1, tabela 1..2)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.defeito);
        const QStringList d = conferir(c.campos);
        // Fatal, because front() below needs a non-empty list.
        ASSERT_EQ(d.size(), 1) << qPrintable(d.join('\n'));
        // Only the start is compared, so an expected text may stop early, as "tipo difere" does.
        EXPECT_TRUE(d.front().startsWith(QString::fromUtf8(c.esperado))) << qPrintable(d.front());
    }
}

TEST_F(CampoXsd, GrupoAusenteEArquivoIlegivel) {
    // An absent group gives one message for the group and none for its rows, and it is a
    // difference, not an exception.
    EXPECT_EQ(conferir({xNome}, "outro"), QStringList{QStringLiteral("outro: grupo ausente do schema")});
    const QString ausente = pasta.filePath(QStringLiteral("nenhum.xsd"));
    // The braces matter: with parentheses the statement would declare a new variable called
    // ausente instead of opening the path.
    EXPECT_THROW(talvex::dfe::EsquemaXsd{ausente}, ERUVeException);
}

} // namespace
