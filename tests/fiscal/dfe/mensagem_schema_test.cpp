// The schema validator's refusals reach the operator in Portuguese, naming the field.
#include "fiscal/dfe/mensagem_schema.h"

#include <gtest/gtest.h>

using talvex::dfe::MensagemSchemaEmPortugues;

// Each row pairs the path supplied by the caller and the validator's English sentence with the
// exact Portuguese text wanted. A given path is used as it stands; the second row leaves it empty,
// so the name comes from the quoted element with its namespace dropped, giving xNome alone.
// Lengths are taken from the sentence, not measured: the first row quotes 'ABC' but reports '70',
// and the answer says 70. That row also ends in a line break, which must not show in the result. A
// reported length of 0 gets the wording "está vazio" instead of a count.
TEST(MensagemSchema, EachKindOfRefusalNamesTheFieldInPortuguese) {
    const struct {
        const char *campo, *validador, *esperado;
    } casos[] = {
        {"emit/xNome",
         "Element '{http://www.portalfiscal.inf.br/nfe}xNome': [facet 'maxLength'] The value 'ABC' has a "
         "length "
         "of '70'; this exceeds the allowed maximum length of '60'.\n",
         "Campo \"emit/xNome\": tem 70 caracteres, acima do máximo de 60."},
        {"",
         "Element '{http://www.portalfiscal.inf.br/nfe}xNome': [facet 'minLength'] The value '' has a "
         "length of '0'; this underruns the allowed minimum length of '2'.",
         "Campo \"xNome\": está vazio; informe ao menos 2 caractere(s)."},
        {"emit/CNPJ",
         "Element '{http://www.portalfiscal.inf.br/nfe}CNPJ': [facet 'pattern'] The value '123' is not "
         "accepted by the pattern '[0-9]{14}'.",
         "Campo \"emit/CNPJ\": o valor \"123\" não está no formato exigido."},
        {"ide/mod",
         "Element '{http://www.portalfiscal.inf.br/nfe}mod': [facet 'enumeration'] The value '54' is not an "
         "element of the set {'55', '65'}.",
         "Campo \"ide/mod\": o valor \"54\" não é um dos aceitos (55, 65)."},
        {"prod/vProd",
         "Element '{http://www.portalfiscal.inf.br/nfe}vProd': 'abc' is not a valid value of the atomic type "
         "'{http://www.portalfiscal.inf.br/nfe}TDec_1302'.",
         "Campo \"prod/vProd\": o valor \"abc\" não é válido para este campo."},
        {"ide/xyz",
         "Element '{http://www.portalfiscal.inf.br/nfe}xyz': This element is not expected. Expected is "
         "( {http://www.portalfiscal.inf.br/nfe}tpAmb ).",
         "Campo \"ide/xyz\": não é esperado nesta posição; o esperado é: tpAmb."},
        {"NFe/infNFe",
         "Element '{http://www.portalfiscal.inf.br/nfe}infNFe': Missing child element(s). Expected is one of "
         "( {http://www.portalfiscal.inf.br/nfe}emit, {http://www.portalfiscal.inf.br/nfe}avulsa ).",
         "Campo \"NFe/infNFe\": falta informar: emit, avulsa."},
        {"NFe/infNFe",
         "Element '{http://www.portalfiscal.inf.br/nfe}infNFe': The attribute 'versao' is "
         "required but missing.",
         "Campo \"NFe/infNFe\": falta o atributo obrigatório \"versao\"."},
        // A kind not recognised keeps the validator's words, without the namespaces.
        {"ide/cUF", "Element '{http://www.portalfiscal.inf.br/nfe}cUF': Something new happened.",
         "Campo \"ide/cUF\": recusado pelo schema (Something new happened.)"},
    };
    for (const auto& c : casos) {
        // The rows share one comparison, so the trace is what tells which sentence failed.
        SCOPED_TRACE(c.validador);
        // Inputs and expected text are decoded as UTF-8 because the wording has accents: read as
        // Latin-1, the two bytes of "á" in "máximo" would become two characters. The whole text is
        // compared, so a change of punctuation alone needs a change in the table.
        EXPECT_EQ(MensagemSchemaEmPortugues(QString::fromUtf8(c.campo), QString::fromUtf8(c.validador)),
                  QString::fromUtf8(c.esperado));
    }
}
