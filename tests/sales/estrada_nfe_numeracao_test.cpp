#include "fiscal/nfe/conversao_nfe.h"
#include "platform/base/eruve_exception.h"
#include "platform/db/connection.h"
#include "sales/estrada_nfe_numeracao.h"
#include "test_db.h"

#include <QCoreApplication>
#include <QUuid>
#include <gtest/gtest.h>
#include <memory>

using RUVeNFeConversao::TDFeModeloDF;
using talvex::sales::SortearNumeroDF;
using talvex::test::TestDatabase;

namespace {

constexpr const char* kEmpresaNumeracao = "58.716.523/0001-19";

// Two workstations of an administrator (a login of the group "admin", never a superuser, as an installation
// has them) on a database of their own.
class NumeracaoDFTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_db = std::make_unique<TestDatabase>(QStringLiteral("numeracao-df"));
        s_papel = QStringLiteral("t%1_numeracao").arg(QCoreApplication::applicationPid());
        s_senha = QUuid::createUuid().toString(QUuid::Id128);
        s_db->exec(QStringLiteral(R"(CREATE ROLE "%1" LOGIN INHERIT IN ROLE "admin" PASSWORD '%2')")
                       .arg(s_papel, s_senha));
    }
    static void TearDownTestSuite() {
        s_db->exec(QStringLiteral(R"(DROP OWNED BY "%1"; DROP ROLE "%1")").arg(s_papel));
        s_db.reset();
    }
    void SetUp() override {
        s_db->exec(
            QStringLiteral(R"(DELETE FROM "VENDAS"; DELETE FROM "NUMERACAO_DF"; DELETE FROM "COMPRAS")"));
        a = estacao();
        b = estacao();
    }
    static std::unique_ptr<TDBConnection> estacao() {
        auto c = std::make_unique<TDBConnection>(QUuid::createUuid().toString());
        c->HostName = s_db->server().host;
        c->Port = s_db->server().port;
        c->Database = s_db->name();
        c->User = s_papel;
        c->Password = s_senha;
        c->Connect();
        return c;
    }
    static void venda(int cod, const QString& colunas = QString(), const QString& valores = QString()) {
        s_db->exec(
            QStringLiteral(R"(INSERT INTO "VENDAS" ("CODVENDA", "NOME_EMPRESA"%1) VALUES (%2, '%3'%4))")
                .arg(colunas.isEmpty() ? QString() : QStringLiteral(", ") + colunas)
                .arg(cod)
                .arg(QString::fromLatin1(kEmpresaNumeracao),
                     valores.isEmpty() ? QString() : QStringLiteral(", ") + valores));
    }
    // Deletes the sale on the connection and commits; the server's refusal comes back as its text.
    static QString excluir(TDBConnection& c, int cod) {
        try {
            c.ExecSQL(QStringLiteral(R"(delete from "VENDAS" where "CODVENDA" = :c)"),
                      {{QStringLiteral("c"), cod}});
            c.Commit();
            return QString();
        } catch (const ERUVeException& e) {
            const QString codigo = c.LastErrorCode();
            c.Rollback();
            return codigo + QLatin1Char(' ') + e.Message();
        }
    }
    int sortear(TDBConnection& c, int cod, TDFeModeloDF modelo = TDFeModeloDF::moNFe) {
        return SortearNumeroDF(c, modelo, cod, QString::fromLatin1(kEmpresaNumeracao));
    }

    static inline std::unique_ptr<TestDatabase> s_db;
    static inline QString s_papel, s_senha;
    std::unique_ptr<TDBConnection> a, b;
};

// The highest number's sale deleted on one workstation, or one whose send has no final answer kept, the
// other never draws that number again.
TEST_F(NumeracaoDFTest, ADeletedOrUnansweredSaleNeverGivesItsNumberAgain) {
    for (TDFeModeloDF modelo : {TDFeModeloDF::moNFe, TDFeModeloDF::moNFCe}) {
        SCOPED_TRACE(modelo == TDFeModeloDF::moNFe ? "NF-e" : "NFC-e");
        s_db->exec(QStringLiteral(R"(DELETE FROM "VENDAS")"));
        for (int cod = 1; cod <= 4; ++cod)
            venda(cod);
        const int n1 = sortear(*a, 1, modelo);
        const int n2 = sortear(*b, 2, modelo);
        EXPECT_EQ(n2, n1 + 1);
        EXPECT_EQ(excluir(*b, 2), QString()); // the highest, never sent: it may go
        const int n3 = sortear(*a, 3, modelo);
        EXPECT_EQ(n3, n2 + 1) << "the deleted sale's number came again";

        // Sent, the batch in processing: the sale stays and its number is not given again.
        const bool nfe = modelo == TDFeModeloDF::moNFe;
        s_db->exec(
            nfe ? QStringLiteral(R"(UPDATE "VENDAS" SET "STATUS_COD_ENV" = '105', "CHAVE" = 'NFe3526' )"
                                 R"(WHERE "CODVENDA" = 3)")
                : QStringLiteral(R"(UPDATE "VENDAS" SET "C_STAT_CFE" = 105, "CHAVE_CFE" = 'NFe3526' )"
                                 R"(WHERE "CODVENDA" = 3)"));
        const QString recusa = excluir(*b, 3);
        EXPECT_TRUE(recusa.startsWith(QStringLiteral("42501 "))) << recusa.toStdString();
        EXPECT_TRUE(recusa.contains(QStringLiteral("(%1 nº %2) não teve resposta final")
                                        .arg(nfe ? QStringLiteral("NF-e") : QStringLiteral("NFC-e"))
                                        .arg(n3)))
            << recusa.toStdString();
        EXPECT_TRUE(recusa.contains(QStringLiteral("inutilize o número"))) << recusa.toStdString();
        EXPECT_EQ(sortear(*b, 4, modelo), n3 + 1);
    }
}

// What a fiscal document's state lets happen to its sale: the server's rule, which the sale screen shows.
TEST_F(NumeracaoDFTest, OnlyASaleWithNothingStandingAtTheAuthorityIsDeleted) {
    struct Caso {
        const char* nome;
        const char* colunas;
        const char* valores;
        const char* motivo; // part of the refusal; empty: deleted
    } casos[] = {
        {"never sent", "\"NF\"", "7", ""},
        {"rejected by the authority", "\"NF\", \"STATUS_COD_ENV\", \"CHAVE\"", "7, '215', 'NFe35'", ""},
        {"signed, no answer", "\"NF\", \"CHAVE\"", "7, 'NFe35'", "(NF-e nº 7) não teve resposta final"},
        {"batch received", "\"NF\", \"STATUS_COD_ENV\"", "7, '103'", "não teve resposta final"},
        {"duplicate", "\"NF\", \"STATUS_COD_ENV\"", "7, '204'", "não teve resposta final"},
        {"authorised", "\"NF\", \"STATUS_COD_ENV\"", "7, '100  '", "(NF-e nº 7) está autorizado"},
        {"cancelled", "\"NF\", \"STATUS_COD_ENV\"", "7, '101'", "foi cancelado"},
        {"denied", "\"NF\", \"STATUS_COD_ENV\"", "7, '302'", "foi denegado"},
        {"NFC-e authorised", "\"N_CFE\", \"MODELO_DF\", \"C_STAT_CFE\"", "8, 'NFCE', 100",
         "(NFC-e nº 8) está autorizado"},
        {"NFC-e rejected", "\"N_CFE\", \"MODELO_DF\", \"C_STAT_CFE\", \"CHAVE_CFE\"",
         "8, 'NFCE', 539, 'NFe35'", "não teve resposta final"},
        {"CF-e issued", "\"N_CFE\", \"MODELO_DF\", \"C_STAT_CFE\"", "9, 'SAT', 6000",
         "(CF-e nº 9) está autorizado"},
    };
    int cod = 100;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        venda(++cod, QString::fromLatin1(c.colunas), QString::fromUtf8(c.valores));
        const QString r = excluir(*a, cod);
        if (!*c.motivo)
            EXPECT_EQ(r, QString());
        else
            EXPECT_TRUE(r.contains(QString::fromUtf8(c.motivo))) << r.toStdString();
    }
    // Nor are all sales emptied at once.
    EXPECT_THROW(a->ExecSQL(QStringLiteral(R"(TRUNCATE "VENDAS" CASCADE)")), ERUVeException);
    a->Rollback();
}

// The counter only grows: not lowered, deleted or emptied, and it starts after the numbers given before it.
TEST_F(NumeracaoDFTest, TheCounterOnlyGrowsAndStartsAfterEarlierNumbers) {
    venda(1, QStringLiteral("\"NF\""), QStringLiteral("41"));
    venda(2);
    EXPECT_EQ(sortear(*a, 2), 42);
    for (const char* sql : {R"(update "NUMERACAO_DF" set "ULTIMO" = 1)", R"(delete from "NUMERACAO_DF")",
                            R"(truncate "NUMERACAO_DF")"}) {
        SCOPED_TRACE(sql);
        EXPECT_THROW(b->ExecSQL(QString::fromLatin1(sql)), ERUVeException);
        EXPECT_EQ(b->LastErrorCode(), QStringLiteral("42501"));
        b->Rollback();
    }
    // A sale numbered by other means (an older workstation) is never numbered over.
    venda(3, QStringLiteral("\"NF\""), QStringLiteral("60"));
    venda(4);
    EXPECT_EQ(sortear(*b, 4), 61);
}

} // namespace
