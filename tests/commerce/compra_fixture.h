/*
 * Gives purchase tests one database per suite and a new module, with its own connection, per test.
 * A deriving suite has to call criarBanco before its first test, normally from SetUpTestSuite,
 * because SetUp already uses the database. Each test then opens a purchase with abrir, and can use
 * gravada or sessao to play another workstation on the same data.
 */
#pragma once

// A small company for the purchase tests: two companies (the first with the default purchase CFOP), three
// suppliers (one blocked), two buyers, two CFOPs and two products, on the base schema as shipped.

#include "commerce/purchases/compra_dados.h"

#include "platform/base/dialogs_scripted.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "tests/registers/dm_fixture.h"

#include <QUuid>
#include <gtest/gtest.h>
#include <memory>

namespace talvex::test {

class CompraTest : public ::testing::Test {
protected:
    static void criarBanco(const QString& proposito) {
        s_db = std::make_unique<TestDatabase>(proposito);
        s_db->exec(
            QStringLiteral(R"(INSERT INTO "CADCIDADE" ("CODCIDADE", "CODUF", "DESCRICAO", "UF") VALUES )"
                           R"((3550308, 35, 'SAO PAULO', 'SP'), (3304557, 33, 'RIO DE JANEIRO', 'RJ'))"));
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADEMP" ("CODEMP", "RAZAOSOC", "CPF", "UF", "OPCAO_CFOP_PADRAO_ENTRADA") VALUES )"
            R"((1, 'EMPRESA UM', '11.222.333/0001-81', 'SP', true), (2, 'EMPRESA DOIS', '22.333.444/0001-90', )"
            R"('RJ', false))"));
        // Supplier 3 is the blocked one and its trade name sorts first, while supplier 2 is in
        // another state and has no CPF.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADFORN" ("CODFORN", "NOMEFANT", "RAZAOSOC", "CODCIDADE", "BLOQUEADO", "CPF") VALUES )"
            R"((1, 'ALFA', 'ALFA DISTRIBUIDORA LTDA', 3550308, false, '33.444.555/0001-10'), )"
            R"((2, 'BETA 123', 'BETA COMERCIO', 3304557, false, NULL), )"
            R"((3, 'AAA GAMA', 'GAMA BLOQUEADA SA', 3550308, true, NULL))"));
        s_db->exec(QStringLiteral(R"(INSERT INTO "CADVEND" ("CODVEND", "NOME", "INATIVO") VALUES )"
                                  R"((7, 'ANA', false), (8, 'BRUNO', true))"));
        s_db->exec(
            QStringLiteral(R"(INSERT INTO "CADCFOP" ("CODCFOP", "NUMCFOP", "DESCRICAO") VALUES )"
                           R"((10, '1.102', 'COMPRA PARA COMERCIALIZACAO'), (11, '5.901', 'REMESSA'))"));
        // Products 42 and 44 both begin with CAFE, so a search by that word has two matches; 44
        // does not control stock.
        s_db->exec(
            QStringLiteral(R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "UNIDADE", "CONTROLA_ESTOQUE", )"
                           R"("ESTOQUE") VALUES (42, 'CAFE TORRADO', 'PC', true, 10), )"
                           R"((43, 'ACUCAR CRISTAL', 'KG', true, 5), (44, 'CAFE SOLUVEL', 'UN', false, 0))"));
    }
    static void TearDownTestSuite() { s_db.reset(); }
    void SetUp() override {
        // Clears purchases and closings but not CADPROD: stock moved by one test is still moved in
        // the next, so compare it with a value read beforehand.
        s_db->exec(
            QStringLiteral(R"(DELETE FROM "ITEMCOMPRA"; DELETE FROM "COMPRAS"; DELETE FROM "AUX_CODCOMPRA"; )"
                           R"(DELETE FROM "VCTOCOMPRA"; DELETE FROM "FECHAMENTO")"));
        modulo = std::make_unique<ModuloNoBanco>(*s_db);
    }
    void TearDown() override {
        // The purchase was built on the module's work connection, so it goes first.
        compra.reset();
        modulo.reset();
    }

    // Calling it again replaces the purchase, and a reference from an earlier call is then no
    // longer valid. The new object is built before the old one is destroyed.
    talvex::commerce::CompraDados& abrir(int codEmpresa = 1) {
        compra = std::make_unique<talvex::commerce::CompraDados>(
            modulo->trabalho(), talvex::commerce::SessaoCompra{s_db->server().user, codEmpresa});
        return *compra;
    }
    // A purchase as another workstation saved it.
    static void gravada(int cod, const QString& data, int codForn = 1, const QString& extra = QString(),
                        const QString& valores = QString()) {
        // extra and valores go in right after the last column and the last value, so each must
        // start with its own comma and they must match in number. The date fills both DATA and
        // DATANF, the buyer is fixed at 7, and no item rows are added.
        s_db->exec(
            QStringLiteral(R"(INSERT INTO "COMPRAS" ("CODCOMPRA", "CODFORN", "CODCOMP", "DATA", "DATANF"%1) )"
                           R"(VALUES (%2, %3, 7, '%4', '%4'%5))")
                .arg(extra, QString::number(cod), QString::number(codForn), data, valores));
    }
    QVariant ler(const QString& sql) { return modulo->ler(sql); }
    static QString campo(TDBQuery& q, const char* nome) {
        return q.FieldByName(QString::fromLatin1(nome)).AsString();
    }
    // Another workstation's session on the suite's database.
    static std::unique_ptr<TDBConnection> sessao() {
        // The random part of the name lets several sessions be open at once under different names.
        // The caller owns the connection.
        auto c = std::make_unique<TDBConnection>(QStringLiteral("compra-") +
                                                 QUuid::createUuid().toString(QUuid::WithoutBraces));
        c->HostName = s_db->server().host;
        c->Port = s_db->server().port;
        c->Database = s_db->name();
        c->User = s_db->server().user;
        c->Password = s_db->server().password;
        c->Connect();
        return c;
    }

    // Static inline, so the header can be included by several test sources and still define a
    // single pointer.
    static inline std::unique_ptr<TestDatabase> s_db;
    std::unique_ptr<ModuloNoBanco> modulo;
    std::unique_ptr<talvex::commerce::CompraDados> compra;
    ScopedScriptedDialogs dialogos;
};

} // namespace talvex::test
