#include "fiscal/dfe/evento_dfe.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using namespace talvex::dfe::evento;
using E = TRUVeTipoEvento;

struct Detalhe {
    QString nProt;
};
struct Pedido : PedidoEvento<Detalhe> {
    QString autor;
    QString chave;
};
struct Item {
    Pedido InfEvento;
};
struct Eventos {
    std::vector<std::unique_ptr<Item>> itens;
    int Count() const { return int(itens.size()); }
    Item* operator[](int i) const { return itens[size_t(i)].get(); }
    Pedido& novo(E tipo, const QString& chave = {}) {
        itens.push_back(std::make_unique<Item>());
        Pedido& p = itens.back()->InfEvento;
        p.tpEvento = tipo;
        p.chave = chave;
        return p;
    }
};

const QString kChaves[] = {QStringLiteral("35240506157250000116570010000001231123456789"),
                           QStringLiteral("35240506157250000116570010000001241123456780")};
const QString kSemCadastro = QStringLiteral("35240506157250000116570010000009991123456781");

// Two loaded documents: the first with its protocol, the second without one.
DocumentosCarregados documentos() {
    return {2, [](int k) { return kChaves[k]; }, [](int k) { return QStringLiteral("emitente%1").arg(k); },
            [](int k) { return k == 0 ? QStringLiteral("135240000000001") : QStringLiteral("  "); }};
}

bool completar(Eventos& lote, const DocumentosCarregados& docs, const FaltasDoPedido& faltas) {
    return completarLote(lote, TRUVeTipoAmbiente::taHomologacao, &Pedido::autor, &Pedido::chave,
                         {E::teCancelamento, E::teCancSubst}, docs, faltas);
}

TEST(CompletarLote, EachRequestTakesWhatItLeavesOutFromTheDocumentItsKeyNames) {
    Eventos lote;
    Pedido& semChave = lote.novo(E::teCancelamento);
    // A key written with its punctuation still names the document; the author given stays.
    Pedido& comChave = lote.novo(E::teCancSubst, RUVeDFeUtil::FormatarChaveAcesso(kChaves[1]));
    comChave.autor = QStringLiteral("autor proprio");
    comChave.nSeqEvento = 3;
    Pedido& correcao = lote.novo(E::teCCe, kChaves[0]);
    Pedido& comProtocolo = lote.novo(E::teCancelamento, kChaves[1]);
    comProtocolo.detEvento.nProt = QStringLiteral("135240000000777");

    QStringList consultadas;
    const FaltasDoPedido faltas{[](const QString&) { return false; },
                                [&](const QString& chave, QString& nProt) {
                                    consultadas << chave;
                                    nProt = QStringLiteral("135240000000999");
                                    return true;
                                }};
    ASSERT_TRUE(completar(lote, documentos(), faltas));

    EXPECT_EQ(semChave.chave, kChaves[0]);
    EXPECT_EQ(semChave.autor, QStringLiteral("emitente0"));
    EXPECT_EQ(semChave.nSeqEvento, 1);
    EXPECT_EQ(semChave.tpAmb, TRUVeTipoAmbiente::taHomologacao);
    EXPECT_EQ(semChave.detEvento.nProt, QStringLiteral("135240000000001"));

    EXPECT_EQ(comChave.chave, RUVeDFeUtil::FormatarChaveAcesso(kChaves[1]));
    EXPECT_EQ(comChave.autor, QStringLiteral("autor proprio"));
    EXPECT_EQ(comChave.nSeqEvento, 3);
    // The document holds no protocol: the query is asked, under the request's key.
    EXPECT_EQ(comChave.detEvento.nProt, QStringLiteral("135240000000999"));
    EXPECT_EQ(consultadas, QStringList{RUVeDFeUtil::FormatarChaveAcesso(kChaves[1])});

    EXPECT_TRUE(correcao.detEvento.nProt.isEmpty()) << "only a cancellation takes the protocol";
    EXPECT_EQ(correcao.autor, QStringLiteral("emitente0"));
    EXPECT_EQ(comProtocolo.detEvento.nProt, QStringLiteral("135240000000777"));
}

TEST(CompletarLote, AShortfallEndsTheCompletionOnlyWhenTheFamilySaysSo) {
    struct Caso {
        const char* nome;
        bool seguirSemDocumento, seguirSemProtocolo;
        bool resultado, ultimoCompleto;
    };
    const Caso casos[] = {
        {"both go on", true, true, true, true},
        {"a missing document stops", false, true, false, false},
        {"a failed query stops", true, false, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Eventos lote;
        Pedido& alheio = lote.novo(E::teCancelamento, kSemCadastro);
        Pedido& semProtocolo = lote.novo(E::teCancelamento, kChaves[1]);
        Pedido& ultimo = lote.novo(E::teCCe);
        QStringList faltas;
        const FaltasDoPedido f{[&](const QString& chave) {
                                   faltas << chave;
                                   return c.seguirSemDocumento;
                               },
                               [&](const QString&, QString&) {
                                   faltas << QStringLiteral("consulta");
                                   return c.seguirSemProtocolo;
                               }};
        EXPECT_EQ(completar(lote, documentos(), f), c.resultado);
        EXPECT_EQ(faltas.value(0), kSemCadastro);
        // A request no document answers for keeps its own author and key.
        EXPECT_TRUE(alheio.autor.isEmpty());
        EXPECT_EQ(alheio.chave, kSemCadastro);
        EXPECT_EQ(semProtocolo.autor.isEmpty(), !c.seguirSemDocumento);
        EXPECT_EQ(ultimo.nSeqEvento == 1, c.ultimoCompleto);
    }

    // Without documents only the sequence and the environment are set, and no shortfall is asked about.
    Eventos lote;
    Pedido& p = lote.novo(E::teCancelamento);
    const FaltasDoPedido nenhuma{[](const QString&) -> bool { throw std::logic_error("document"); },
                                 [](const QString&, QString&) -> bool { throw std::logic_error("query"); }};
    EXPECT_TRUE(completar(lote, DocumentosCarregados{}, nenhuma));
    EXPECT_EQ(p.nSeqEvento, 1);
    EXPECT_TRUE(p.chave.isEmpty());
    EXPECT_TRUE(p.detEvento.nProt.isEmpty());
}

} // namespace
