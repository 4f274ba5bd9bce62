// The national DPS and NFS-e field tables against the schema package of each layout the program ships: the
// groups both layouts share against both, and each layout's own groups against its package alone.

#include "fiscal/dfe/campo_xsd.h"
#include "fiscal/nfse/campos_nacional.h"
#include "test_paths.h"

#include "qstring_print.h"

#include <gtest/gtest.h>

namespace nac = talvex::nfse::campos::nacional;

namespace {

QStringList diferencas(std::span<const talvex::dfe::EsquemaXsd* const> pacotes,
                       std::span<const talvex::dfe::GrupoDescrito* const> grupos) {
    QStringList r;
    for (const talvex::dfe::GrupoDescrito* g : grupos)
        r += talvex::dfe::conferirGrupo(pacotes, *g);
    return r;
}

} // namespace

TEST(CamposNacionalDPS, AgreeWithTheSchemaOfEachLayout) {
    const talvex::dfe::EsquemaXsd v100(
        talvex::test::schemaPath(QStringLiteral("nfse/nacional/v1.00/DPS_v1.00.xsd")));
    const talvex::dfe::EsquemaXsd v101(
        talvex::test::schemaPath(QStringLiteral("nfse/nacional/v1.01/DPS_v1.01.xsd")));
    const talvex::dfe::EsquemaXsd* ambos[] = {&v100, &v101};
    const talvex::dfe::EsquemaXsd* primeiro[] = {&v100};
    const talvex::dfe::EsquemaXsd* segundo[] = {&v101};

    QStringList r = diferencas(ambos, nac::gruposComuns);
    r += diferencas(primeiro, nac::gruposV100);
    r += diferencas(segundo, nac::gruposV101);
    EXPECT_TRUE(r.isEmpty()) << r.join(QLatin1Char('\n')).toStdString();
}

TEST(CamposNacionalNFSe, AgreeWithTheSchemaOfEachLayout) {
    const talvex::dfe::EsquemaXsd v100(
        talvex::test::schemaPath(QStringLiteral("nfse/nacional/v1.00/NFSe_v1.00.xsd")));
    const talvex::dfe::EsquemaXsd v101(
        talvex::test::schemaPath(QStringLiteral("nfse/nacional/v1.01/NFSe_v1.01.xsd")));
    const talvex::dfe::EsquemaXsd* ambos[] = {&v100, &v101};
    const talvex::dfe::EsquemaXsd* primeiro[] = {&v100};
    const talvex::dfe::EsquemaXsd* segundo[] = {&v101};

    QStringList r = diferencas(ambos, nac::gruposNFSeComuns);
    r += diferencas(primeiro, nac::gruposNFSeV100);
    r += diferencas(segundo, nac::gruposNFSeV101);
    EXPECT_TRUE(r.isEmpty()) << r.join(QLatin1Char('\n')).toStdString();
}
