// RPS and batch numbers: the sequences they share, the floor, two workstations at once, and what a draw
// commits.

#include "nfse_fixture.h"

#include "data/conexao_paralela.h"
#include "platform/db/connection.h"
#include "services/modelo_fiscal_nfse.h"

#include <QSet>
#include <thread>

namespace talvex::test {
namespace {

using talvex::services::NFSeDados;

class NumeracaoNFSeTest : public NFSeTest {
protected:
    std::unique_ptr<TDBConnection> sessao() {
        auto c = talvex::data::SessaoPropria(*fx->d->ZConnectionDB, QStringLiteral("rps-"));
        c->Connect();
        return c;
    }
};

// Service orders and receivables share one RPS and one batch sequence, payables have theirs; the first
// numbers are 1; numbers written before the counter count; a number is committed on its record before the
// draw returns and never comes again, also after its record is gone.
TEST_F(NumeracaoNFSeTest, SequencesStartAtOneAreSharedAndNeverGiveANumberAgain) {
    exec(QStringLiteral(R"(INSERT INTO "SERVICOS" ("CODSERV") VALUES (7), (8); )"
                        R"(INSERT INTO "VCTOVENDA" ("ID_VCTOVENDA") VALUES (11), (12); )"
                        R"(INSERT INTO "VCTOCOMPRA" ("ID_VCTOCOMPRA") VALUES (21), (22))"));
    auto c = sessao();
    iModeloFiscalNFSePtr m = TControleFiscalNFSe::New(*c)->AddNFSe()->GerarNFSe();
    EXPECT_EQ(m->GerarNumRPS(7, TOrigemNFSe::orServicos), 1);
    EXPECT_EQ(m->GerarNumLote(7, TOrigemNFSe::orServicos), 1);
    EXPECT_EQ(m->GerarNumRPS(21, TOrigemNFSe::orPagamentos), 1);
    EXPECT_EQ(m->GerarNumLote(21, TOrigemNFSe::orPagamentos), 1);
    EXPECT_EQ(
        ler(QStringLiteral(R"(select "CTR_NFSE" || '/' || "LOTE_NFSE" from "SERVICOS" where "CODSERV" = 7)")),
        QStringLiteral("1/1"));

    // Numbers typed on the records before: the next is past the largest of both tables of the sequence.
    exec(QStringLiteral(R"(UPDATE "SERVICOS" SET "CTR_NFSE" = 7 WHERE "CODSERV" = 8; )"
                        R"(UPDATE "VCTOVENDA" SET "CTR_NFSE" = 12 WHERE "ID_VCTOVENDA" = 12; )"
                        R"(UPDATE "VCTOCOMPRA" SET "CTR_NFSE" = 3 WHERE "ID_VCTOCOMPRA" = 22)"));
    EXPECT_EQ(m->GerarNumRPS(7, TOrigemNFSe::orServicos), 13);
    EXPECT_EQ(m->GerarNumRPS(11, TOrigemNFSe::orRecebimentos), 14);
    EXPECT_EQ(m->GerarNumRPS(21, TOrigemNFSe::orPagamentos), 4);

    // The record holding the highest number is deleted: its number is not given again.
    exec(QStringLiteral(R"(DELETE FROM "VCTOVENDA" WHERE "ID_VCTOVENDA" = 11; DELETE FROM "SERVICOS")"));
    EXPECT_EQ(m->GerarNumRPS(12, TOrigemNFSe::orRecebimentos), 15);
}

// Two workstations drawing 100 numbers each at once get 200 different numbers, one after the other.
TEST_F(NumeracaoNFSeTest, TwoWorkstationsDrawingAtOnceGetDistinctNumbers) {
    exec(QStringLiteral(
        R"(INSERT INTO "VCTOVENDA" ("ID_VCTOVENDA") SELECT g FROM generate_series(1, 200) g)"));
    QList<int> numeros[2];
    std::string erros[2];
    std::vector<std::thread> estacoes;
    for (int e = 0; e < 2; ++e)
        estacoes.emplace_back([&, e] {
            try {
                // Each workstation's session is made on its own thread, as QtSql wants.
                auto c = talvex::data::SessaoPropria(*fx->d->ZConnectionDB, QStringLiteral("estacao-"));
                c->Connect();
                iModeloFiscalNFSePtr m = TControleFiscalNFSe::New(*c)->AddNFSe()->GerarNFSe();
                for (int i = 0; i < 100; ++i)
                    numeros[e] << m->GerarNumRPS(e * 100 + i + 1, TOrigemNFSe::orRecebimentos);
            } catch (const std::exception& x) {
                erros[e] = x.what();
            }
        });
    for (auto& t : estacoes)
        t.join();
    ASSERT_EQ(erros[0] + erros[1], std::string());
    QSet<int> todos;
    for (const auto& l : numeros)
        for (int n : l)
            todos.insert(n);
    EXPECT_EQ(todos.size(), 200);
    EXPECT_EQ(*std::max_element(todos.begin(), todos.end()), 200);
    EXPECT_EQ(ler(QStringLiteral(R"(select count(distinct "CTR_NFSE") from "VCTOVENDA")")).toInt(), 200);
}

// Loading numbers documents on the screen's own session: what the work connection holds pending stays
// pending, and a load that fails commits no number.
TEST_F(NumeracaoNFSeTest, NumberingCommitsNoOtherPendingWorkAndAFailureCommitsNothing) {
    tresParcelasDaOrdem();
    TDBConnection& trabalho = *fx->d->ZConnectionDB;
    trabalho.ExecSQL(
        QStringLiteral(R"(UPDATE "VCTOVENDA" SET "OBS" = 'PENDENTE' WHERE "ID_VCTOVENDA" = 13)"));
    dados->CarregarListaNFSe({QStringLiteral("11"), QStringLiteral("12")}, TOrigemNFSe::orRecebimentos);
    EXPECT_TRUE(trabalho.MayHaveWritten());
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "VCTOVENDA" where "OBS" = 'PENDENTE')")).toInt(), 0);
    EXPECT_EQ(ler(QStringLiteral(R"(select string_agg("CTR_NFSE"::text, ',' order by "ID_VCTOVENDA") )"
                                 R"(from "VCTOVENDA" where "CTR_NFSE" is not null)")),
              QStringLiteral("1,2"));
    trabalho.Rollback();

    // The third key does not exist: the first two already had their numbers, nothing more is drawn.
    criarDados();
    try {
        dados->CarregarListaNFSe({QStringLiteral("13"), QStringLiteral("99")}, TOrigemNFSe::orRecebimentos);
        ADD_FAILURE() << "a missing instalment was loaded";
    } catch (const ERUVeException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Parcela 99 não encontrada."));
    }
    auto c = sessao();
    iModeloFiscalNFSePtr m = TControleFiscalNFSe::New(*c)->AddNFSe()->GerarNFSe();
    EXPECT_ANY_THROW(m->GerarNumRPS(99, TOrigemNFSe::orRecebimentos));
    EXPECT_EQ(
        ler(QStringLiteral(R"(select "ULTIMO" from "NUMERACAO_NFSE" where "SEQUENCIA" = 'RPS')")).toInt(), 3);
}

// The company's floor: a new document starts at it; an unsent document below it is renumbered; one that
// may stand at the municipality keeps its number; without a floor the sequence's number stands.
TEST_F(NumeracaoNFSeTest, TheFloorNumbersNewAndUnsentDocumentsAndKeepsSentOnes) {
    tresParcelasDaOrdem();
    exec(
        QStringLiteral(R"(UPDATE "VCTOVENDA" SET "CTR_NFSE" = 5, "LOTE_NFSE" = 2 WHERE "ID_VCTOVENDA" = 11; )"
                       R"(UPDATE "VCTOVENDA" SET "CTR_NFSE" = 6, "LOTE_NFSE" = 2, "NFSE" = 40, )"
                       R"("RETORNO_NFSE" = 'EMITIDA' WHERE "ID_VCTOVENDA" = 12; )"
                       R"(UPDATE "CADEMP" SET "NUMERO_MINIMO_RPS" = 100)"));
    dados->CarregarListaNFSe({QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13")},
                             TOrigemNFSe::orRecebimentos);
    const auto& l = dados->ListaNFSe();
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0]->GetNumRPS(), 100);
    EXPECT_EQ(l[1]->GetNumRPS(), 6);
    EXPECT_EQ(l[2]->GetNumRPS(), 101);
    EXPECT_EQ(l[0]->GetNumLote(), 2);
    EXPECT_EQ(ler(QStringLiteral(
                  R"(select string_agg("CTR_NFSE"::text, ',' order by "ID_VCTOVENDA") from "VCTOVENDA")")),
              QStringLiteral("100,6,101"));
    // Loaded again: the same numbers.
    dados->CarregarListaNFSe({}, TOrigemNFSe::orRecebimentos);
    EXPECT_EQ(dados->ListaNFSe()[2]->GetNumRPS(), 101);

    exec(QStringLiteral(
        R"(UPDATE "CADEMP" SET "NUMERO_MINIMO_RPS" = 0; )"
        R"(INSERT INTO "VCTOVENDA" ("ID_VCTOVENDA", "CODCLI", "VALOR", "CODSERV") VALUES (14, 1, 10, 7))"));
    criarDados();
    dados->CarregarListaNFSe({QStringLiteral("14")}, TOrigemNFSe::orRecebimentos);
    EXPECT_EQ(dados->ListaNFSe()[0]->GetNumRPS(), 102);
}

} // namespace
} // namespace talvex::test
