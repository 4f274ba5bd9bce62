// The IBS/CBS field table against the national v1.01 schema package the program ships: names, order,
// occurrences, kind, length and decimals come from the schema.

#include "fiscal/dfe/campo_xsd.h"
#include "fiscal/nfse/campos_ibscbs.h"
#include "test_paths.h"

#include "qstring_print.h"

#include <gtest/gtest.h>

TEST(CamposIBSCBSNFSe, AgreeWithTheNationalSchema) {
    const talvex::dfe::EsquemaXsd dps(
        talvex::test::schemaPath(QStringLiteral("nfse/nacional/v1.01/DPS_v1.01.xsd")));
    const talvex::dfe::EsquemaXsd nfse(
        talvex::test::schemaPath(QStringLiteral("nfse/nacional/v1.01/NFSe_v1.01.xsd")));
    const talvex::dfe::EsquemaXsd* pacotes[] = {&dps, &nfse};
    QStringList diferencas;
    for (const talvex::dfe::GrupoDescrito* g : talvex::nfse::campos::grupos)
        diferencas += talvex::dfe::conferirGrupo(pacotes, *g);
    EXPECT_TRUE(diferencas.isEmpty()) << diferencas.join(QLatin1Char('\n')).toStdString();
}
