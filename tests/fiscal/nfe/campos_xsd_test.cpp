// Every NF-e field table against the schema packages the program ships: element names, order, occurrences,
// kind, length and decimals come from the schema, so a row copied from its neighbour or a size typed wrong
// fails here by group and field.

#include "fiscal/dfe/campo_xsd.h"
#include "fiscal/nfe/nfe_grupos.h"
#include "test_paths.h"

#include <gtest/gtest.h>

namespace {

const std::vector<const talvex::dfe::EsquemaXsd*>& pacotes() {
    static const talvex::dfe::EsquemaXsd pl009(
        talvex::test::schemaPath(QStringLiteral("nfe/PL_009_V4/leiauteNFe_v4.00.xsd")));
    static const talvex::dfe::EsquemaXsd pl010(
        talvex::test::schemaPath(QStringLiteral("nfe/PL_010_V1.30/leiauteNFe_v4.00.xsd")));
    static const std::vector<const talvex::dfe::EsquemaXsd*> todos{&pl009, &pl010};
    return todos;
}

class NFeCamposNoSchema : public testing::TestWithParam<talvex::dfe::GrupoDescrito> {};

TEST_P(NFeCamposNoSchema, TabelaConfereComOsPacotes) {
    const QStringList diferencas = talvex::dfe::conferirGrupo(pacotes(), GetParam());
    EXPECT_TRUE(diferencas.isEmpty()) << qPrintable(diferencas.join(QLatin1Char('\n')));
}

INSTANTIATE_TEST_SUITE_P(Todos, NFeCamposNoSchema,
                         testing::ValuesIn(talvex::nfe::gruposDescritos().begin(),
                                           talvex::nfe::gruposDescritos().end()),
                         [](const testing::TestParamInfo<talvex::dfe::GrupoDescrito>& i) {
                             return std::string(i.param.nome);
                         });

} // namespace
