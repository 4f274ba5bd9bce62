// A group file's key tables: each is built once, when first called (the tables of one file take keys of
// another's, so nothing may be built while the program starts), and described under every group it stands
// for, in the order the file defines them, followed by the ones the file describes itself.

#include "fiscal/dfe/ini_campos.h"

#include <gtest/gtest.h>

namespace ini_tabelas_teste {

using namespace talvex::dfe::ini;

struct Modelo {
    QString a;
    int b = 0;
};

TEST(IniTabelas, BuiltOnceWhenFirstCalledAndDescribedUnderEachGroup) {
    static int feitas = 0;
    TabelasDoArquivo arquivo;
    const TabelaDeChaves<Modelo> dupla(arquivo, {"um", "dois"}, [] {
        ++feitas;
        return Chaves<Modelo>{texto("a", &Modelo::a), inteiro("b", &Modelo::b)};
    });
    const TabelaDeChaves<Modelo> simples(arquivo, "tres", [] {
        ++feitas;
        return Chaves<Modelo>{texto("a", &Modelo::a)};
    });
    EXPECT_EQ(feitas, 0);
    ASSERT_EQ(dupla().size(), 2u);
    EXPECT_EQ(&dupla(), &dupla());
    EXPECT_EQ(feitas, 1);

    const std::vector<TabelaDescrita> d =
        arquivo.descritas({descrever("quatro", Chaves<Modelo>{inteiro("b", &Modelo::b)})});
    ASSERT_EQ(d.size(), 4u);
    const char* grupos[] = {"um", "dois", "tres", "quatro"};
    for (std::size_t i = 0; i < d.size(); ++i)
        EXPECT_EQ(d[i].grupo, QLatin1String(grupos[i])) << i;
    ASSERT_EQ(d[1].chaves.size(), 2u);
    EXPECT_EQ(d[1].chaves[1].nome, QStringLiteral("b"));
    EXPECT_EQ(d[1].chaves[1].tipo, Tipo::Inteiro);
    EXPECT_EQ(d[2].chaves.size(), 1u);
    EXPECT_EQ(feitas, 2);
}

} // namespace ini_tabelas_teste
