#include "fiscal/dfe/dfe_items.h"
#include "fiscal/dfe/modelo_grupos.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// A group that holds a list of its own, as an NF-e's volume holds its seals.
struct Volume {
    QString nVol;
    talvex::dfe::ListaDeValores<talvex::dfe::modelo::Lacre> lacres;
};

using Volumes = talvex::dfe::ListaDeValores<Volume>;

Volumes doisVolumes() {
    Volumes v;
    v.New()->nVol = QStringLiteral("1");
    v[0]->lacres.New()->nLacre = QStringLiteral("L1");
    v.New()->nVol = QStringLiteral("2");
    return v;
}

} // namespace

// A copied list owns copies of its items, down to the lists its items hold: changing one side never shows
// on the other, and copying over a list replaces its items instead of appending to them.
TEST(ListaDeValores, CopiaDonaDeCopiasAteAsListasDosItens) {
    const Volumes origem = doisVolumes();

    Volumes copia(origem);
    Volumes atribuida = doisVolumes();
    atribuida.New()->nVol = QStringLiteral("a mais");
    atribuida = origem;

    for (Volumes* l : {&copia, &atribuida}) {
        ASSERT_EQ(l->Count(), 2);
        EXPECT_NE(l->Items(0), origem.Items(0));
        EXPECT_NE(l->Items(0)->lacres.Items(0), origem.Items(0)->lacres.Items(0));
        l->Items(0)->lacres[0]->nLacre = QStringLiteral("outro");
        l->Items(1)->nVol = QStringLiteral("outro");
    }
    EXPECT_EQ(origem[0]->lacres[0]->nLacre, QStringLiteral("L1"));
    EXPECT_EQ(origem[1]->nVol, QStringLiteral("2"));

    // Copying a list onto itself keeps its items.
    Volumes& mesma = copia;
    copia = mesma;
    ASSERT_EQ(copia.Count(), 2);
    EXPECT_EQ(copia[1]->nVol, QStringLiteral("outro"));
}

// Moving hands the items over without copying them.
TEST(ListaDeValores, MoverEntregaOsMesmosItens) {
    Volumes origem = doisVolumes();
    const Volume* primeiro = origem.Items(0);
    Volumes destino(std::move(origem));
    ASSERT_EQ(destino.Count(), 2);
    EXPECT_EQ(destino.Items(0), primeiro);

    Volumes outro;
    outro = std::move(destino);
    EXPECT_EQ(outro.Items(0), primeiro);
}
