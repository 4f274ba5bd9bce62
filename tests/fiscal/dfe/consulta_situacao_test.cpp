/*
 * Checks how `consultarSituacao` asks for the status of each document in a list, or of one key
 * given directly, using small local types in place of the real ones. The query records each key
 * and event flag it receives, so the tests can compare them with the list and with the combined
 * result.
 */
#include "fiscal/dfe/comp_consulta.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>
#include <vector>

namespace {

struct Documento {
    QString chave;
    QString NumID() const { return chave; }
};

// Owns its documents; a pointer from `Items` is good until `Clear`.
struct Lista {
    std::vector<std::unique_ptr<Documento>> itens;
    int Count() const { return int(itens.size()); }
    Documento* Items(int i) const { return itens.at(size_t(i)).get(); }
    void Clear() { itens.clear(); }
};

// Answers every key but those it refuses, and keeps what it was asked.
struct Consulta {
    QString chave;
    bool ExtrairEventos = false;
    QStringList recusadas, pedidas;
    std::vector<bool> eventos;
    void SetChave(const QString& c) { chave = c; }
    // Recorded before answering, so refused keys show up in `pedidas` too.
    bool Executar() {
        pedidas << chave;
        eventos.push_back(ExtrairEventos);
        return !recusadas.contains(chave);
    }
};

Lista listaDe(const QStringList& chaves) {
    Lista l;
    for (const QString& c : chaves)
        l.itens.push_back(std::make_unique<Documento>(Documento{c}));
    return l;
}

} // namespace

TEST(ConsultaSituacao, EveryDocumentIsAskedAndOneFailureFailsTheWhole) {
    struct Caso {
        QStringList recusadas;
        bool esperado;
    };
    // Refusing the first key exposes a result taken from the last answer alone; refusing the last
    // exposes one taken from the first.
    const Caso casos[] = {{{}, true}, {{"A"}, false}, {{"C"}, false}, {{"A", "B", "C"}, false}};
    for (const Caso& k : casos) {
        Lista lista = listaDe({"A", "B", "C"});
        Consulta consulta;
        consulta.recusadas = k.recusadas;
        EXPECT_EQ(talvex::dfe::consultarSituacao(lista, consulta, &Consulta::SetChave, QString(), true),
                  k.esperado)
            << k.recusadas.join(u',').toStdString();
        // A refusal does not stop the others from being asked; the list stays.
        EXPECT_EQ(consulta.pedidas, QStringList({"A", "B", "C"}));
        EXPECT_EQ(consulta.eventos, std::vector<bool>(3, true));
        EXPECT_EQ(lista.Count(), 3);
    }
}

TEST(ConsultaSituacao, AKeyGivenEmptiesTheListAndIsAskedAlone) {
    Lista lista = listaDe({"A", "B"});
    Consulta consulta;
    EXPECT_TRUE(
        talvex::dfe::consultarSituacao(lista, consulta, &Consulta::SetChave, QStringLiteral("K"), false));
    EXPECT_EQ(consulta.pedidas, QStringList({"K"}));
    EXPECT_EQ(consulta.eventos, std::vector<bool>{false});
    EXPECT_EQ(lista.Count(), 0);

    // The first call left the list empty, so this false can come from the given key alone.
    consulta.recusadas = {"K"};
    EXPECT_FALSE(
        talvex::dfe::consultarSituacao(lista, consulta, &Consulta::SetChave, QStringLiteral("K"), true));
}
