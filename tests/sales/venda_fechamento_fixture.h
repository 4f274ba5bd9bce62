/*
 * Seeds a test database once for a suite and gives each test a fresh data module and sale object
 * on top of it. A derived suite calls criarBanco before its first test, since SetUp dereferences
 * the shared database. A test then opens the sale object with abrir, starts a sale with novaVenda,
 * adds lines with item, and reads the committed results back with ler or estoque. The fixture does
 * not reseed between tests, so a test has to allow for rows its predecessors committed.
 */
#pragma once

// A small company for the instalment and save tests: one seller, a customer without and one with a credit
// limit (800.00 still open), a product that controls its stock and one that does not, payment forms with
// their terms, and register 1 open with register 2 closed.

#include "sales/venda_dados.h"

#include "data/tdm.h"
#include "platform/base/currency.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/base/ini_file.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "tests/registers/dm_fixture.h"
#include "tests/sales/consultas_do_modulo.h"

#include <gtest/gtest.h>
#include <memory>

namespace talvex::test {

inline const QString kCNPJVenda = QStringLiteral("11.222.333/0001-81");

class VendaFechamentoTest : public ::testing::Test {
protected:
    // Meant for the derived class's SetUpTestSuite. Cities go in first because the company and
    // customers carry their codes; customer 1 shares the company's state, SP, while customer 3 is
    // in RJ.
    static void criarBanco(const QString& proposito) {
        s_db = std::make_unique<TestDatabase>(proposito);
        const QString usuario = s_db->server().user;
        s_db->exec(
            QStringLiteral(R"(INSERT INTO "CADCIDADE" ("CODCIDADE", "CODUF", "DESCRICAO", "UF") VALUES )"
                           R"((3550308, 35, 'SAO PAULO', 'SP'), (3304557, 33, 'RIO DE JANEIRO', 'RJ'))"));
        s_db->exec(QStringLiteral(R"(INSERT INTO "CADEMP" ("CODEMP", "RAZAOSOC", "CPF", "UF", "CODCIDADE") )"
                                  R"(VALUES (1, 'EMPRESA TESTE', '%1', 'SP', 3550308))")
                       .arg(kCNPJVenda));
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADCLI" ("CODCLI", "NOME", "RAZAOSOC", "CODCIDADE", "LIMITE_CREDITO", "BLOQUEADO") )"
            R"(VALUES (1, 'CONSUMIDOR FINAL', 'CONSUMIDOR FINAL', 3550308, 0, false), )"
            R"((3, 'LIMITADO', 'LIMITADO LTDA', 3304557, 1000, false))"));
        // The two rows with NP 0 make up the open 500 + 300 = 800, which leaves 200 of the limit
        // of 1000. The 999 row has NP 1 and stays outside that sum. Dates relative to today keep
        // the open instalments in the future whenever the tests run.
        s_db->exec(
            QStringLiteral(R"(INSERT INTO "VCTOVENDA" ("CODCLI", "PARCELA", "VALOR", "NP", "VCTO") VALUES )"
                           R"((3, 1, 500, 0, CURRENT_DATE + 30), (3, 2, 300, 0, CURRENT_DATE + 60), )"
                           R"((3, 3, 999, 1, CURRENT_DATE - 30))"));
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADVEND" ("CODVEND", "NOME", "INATIVO") VALUES (7, 'ANA', false))"));
        // Ties the database login to seller 7; abrir falls back on this same login, so the default
        // session has a matching user row.
        s_db->exec(QStringLiteral(R"(INSERT INTO "CADUSER" ("CODUSER", "NOME_USUARIO", "GRUPO", "CODVEND") )"
                                  R"(VALUES (1, '%1', 'admin', 7))")
                       .arg(usuario));
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "UNIDADE", "VALORF", "VALORFV", "ST", "NUMCFOP", )"
            R"("CONTROLA_ESTOQUE", "ESTOQUE", "VALOR_CUSTO_MEDIO") VALUES )"
            R"((42, 'CAFÉ TORRADO', 'PC', 10, 10, '000', '5.102', true, 1000, 4), )"
            R"((44, 'ÁGUA MINERAL', 'UN', 2, 2, '000', '5.102', false, 0, 1))"));
        s_db->exec(QStringLiteral(R"(INSERT INTO "CADCFOP" ("CODCFOP", "NUMCFOP", "DESCRICAO") VALUES )"
                                  R"((1, '5.102', 'VENDA'))"));
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADFORMAPAGTO" ("CODFORMAPAGTO", "DESCFORMAPAGTO", "PARC", "AUTO_GERAR", "TIPO_PAGTO") )"
            R"(VALUES (1, '30/60/90', 3, true, 'BOLETO'), (2, '0/30/60', 3, true, 'BOLETO'), )"
            R"((3, '4 VEZES', 4, false, NULL), (4, 'DINHEIRO', 1, true, 'DINHEIRO'))"));
        // The rows per form must match its PARC above: 3, 3, 4 and 1. Forms 2, 3 and 4 start at
        // day 0, form 1 at day 30.
        s_db->exec(
            QStringLiteral(R"(INSERT INTO "CADPARCFORMAPAGTO" ("CODFORMAPAGTO", "NPARC", "QTDEDIAS") VALUES )"
                           R"((1, 1, 30), (1, 2, 60), (1, 3, 90), (2, 1, 0), (2, 2, 30), (2, 3, 60), )"
                           R"((3, 1, 0), (3, 2, 30), (3, 3, 60), (3, 4, 90), (4, 1, 0))"));
        s_db->exec(
            QStringLiteral(R"(INSERT INTO "MOVCAIXA" ("CODMOV", "N_CAIXA", "DATAAB", "STATUS") VALUES )"
                           R"((70, 1, now(), 'ABERTO'), (71, 2, now() - interval '1 day', 'FECHADO'))"));
    }
    static void TearDownTestSuite() { s_db.reset(); }

    void SetUp() override {
        modulo = std::make_unique<ModuloNoBanco>(*s_db);
        caixa(QStringLiteral("1"));
    }
    void TearDown() override {
        // The sale object goes first because it was built on a source taken from the module.
        venda.reset();
        modulo.reset();
    }

    // The terminal's register number as the ini holds it; a null text removes the key.
    void caixa(const QString& numero) {
        TCustomIniFile& ini = *modulo->dados().Ini;
        // Tests for null, not for empty: QString() removes the key, while an empty but non-null
        // text is written as an empty value.
        if (numero.isNull())
            ini.DeleteKey(QStringLiteral("CAIXA"), QStringLiteral("N_CAIXA"));
        else
            ini.WriteString(QStringLiteral("CAIXA"), QStringLiteral("N_CAIXA"), numero);
    }

    // The fixture owns the result. A second call builds the new object and then destroys the
    // previous one, so references from earlier calls must not be used again.
    talvex::sales::VendaDados& abrir(talvex::sales::SessaoVenda s = {}) {
        if (s.Usuario.isEmpty())
            s.Usuario = s_db->server().user;
        venda = std::make_unique<talvex::sales::VendaDados>(talvex::test::fonteVendaDoModulo(*modulo), s);
        return *venda;
    }
    // A new sale of customer 1 with seller 7, dated 15/01/2025 unless said otherwise.
    static int novaVenda(talvex::sales::VendaDados& v, int codCli = 1) {
        // Comes before the field assignments, which need the new record to write into. Saving is
        // left to the test.
        v.Incluir();
        TDBQuery& h = v.ZTVendas();
        h.FieldByName(QStringLiteral("CODCLI")).SetAsInteger(codCli);
        h.FieldByName(QStringLiteral("CODVEND")).SetAsInteger(7);
        return v.CodVenda();
    }
    static void item(talvex::sales::VendaDados& v, int prod, const QString& qtde,
                     const QString& tipo = QString()) {
        // ASSERT leaves this helper alone, not the calling test, which goes on without the item
        // although it is marked as failed.
        ASSERT_TRUE(v.AdicionaProduto(QString::number(prod), QStringLiteral("codigo"), 0));
        v.DefinirQuantidade(qtde);
        // Set before PostarItem so that it belongs to the posted line; an empty text leaves the
        // type the line already has.
        if (!tipo.isEmpty())
            v.ZTItemVenda().FieldByName(QStringLiteral("TIPO_VENDA")).SetAsString(tipo);
        v.PostarItem();
    }
    void exec(const QString& sql) { s_db->exec(sql); }
    // What another workstation sees: only what was committed.
    QVariant ler(const QString& sql) { return modulo->ler(sql); }
    // A product that is not found, or has a null stock, also reads as 0, the same as product 44's
    // seeded stock.
    double estoque(int prod) {
        return ler(QStringLiteral(R"(select "ESTOQUE" from "CADPROD" where "CODPROD" = %1)").arg(prod))
            .toDouble();
    }

    // Static, so that one database serves a whole suite; inline, so that this header can define it
    // for several source files.
    static inline std::unique_ptr<TestDatabase> s_db;
    std::unique_ptr<ModuloNoBanco> modulo;
    std::unique_ptr<talvex::sales::VendaDados> venda;
    ScopedScriptedDialogs dialogos;
};

} // namespace talvex::test
