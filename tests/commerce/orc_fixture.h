#pragma once

// A small workshop for the older quote screen tests, on the base schema as shipped: a walk-in customer (1), a
// customer with two vehicles and no payment form of its own (5), one with a form and a discount (6), two
// sellers, a cash and a term payment form, the price lists "V2" 10 % and "V3" 20 %, and products priced to
// show the rounding, the code and barcode searches and a composition.

#include "commerce/quotes/orc_dados.h"

#include "platform/base/dialogs_scripted.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "tests/registers/dm_fixture.h"

#include <gtest/gtest.h>
#include <memory>

namespace talvex::test {

class OrcTest : public ::testing::Test {
public: // the helpers are used from the cases' lambdas too
    static void criarBanco(const QString& nome) {
        s_db = std::make_unique<TestDatabase>(nome);
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADCLI" ("CODCLI", "NOME", "RAZAOSOC", "CODFORMAPAGTO_CLI", "DESC_CLI") VALUES )"
            R"((1, 'CONSUMIDOR', 'CONSUMIDOR FINAL', NULL, NULL), (5, 'OFICINA SILVA', 'SILVA REPAROS LTDA', NULL, 0), )"
            R"((6, 'TRANSNORTE', 'TRANSPORTES NORTE SA', 3, 5))"));
        s_db->exec(QStringLiteral(R"(INSERT INTO "CADVEND" ("CODVEND", "NOME", "INATIVO") VALUES )"
                                  R"((7, 'ANA PAULA', false), (8, 'BRUNO', false))"));
        s_db->exec(QStringLiteral(R"(INSERT INTO "CADFORMAPAGTO" ("CODFORMAPAGTO", "DESCFORMAPAGTO") VALUES )"
                                  R"((1, 'DINHEIRO'), (3, '30 DIAS'))"));
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADVEICULO" ("CODVEICULO", "CODCLI", "MODELO", "PLACA", "ANOMODELO", "COR") VALUES )"
            R"((10, 5, 'GOL 1.0', 'ABC1D23', '2015/2016', 'PRATA'), (11, 5, 'SAVEIRO', 'XYZ9K88', '2019/2019', )"
            R"('BRANCO'), (12, 6, 'CARGO 1319', 'QWE4R56', '2012/2012', 'AZUL'))"));
        s_db->exec(QStringLiteral(R"(DELETE FROM "PARAM_NF"; INSERT INTO "PARAM_NF" ("PERCENT_VENDA2", )"
                                  R"("PERCENT_VENDA3") VALUES (10, 20))"));
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "VALORF", "VALORFV", "VALOR", "COD_BARRA", )"
            R"("PROD_INATIVO") VALUES (123, 'PARAFUSO SEXTAVADO', 10.004, 12.347, 4, '000999', false), )"
            R"((124, 'PASTILHA DE FREIO', 100, 110, 60, NULL, false), (125, 'ARRUELA LISA', 50, 55, 20, NULL, false), )"
            R"((126, 'FILTRO DE ÓLEO', 30, 33, 15, '7891234567895', false), )"
            R"((789123456, 'OLEO MOTOR 5W30', 40, 44, 25, NULL, false), )"
            R"((127, 'PASTILHA ANTIGA', 90, 99, 50, NULL, true))"));
        s_db->exec(
            QStringLiteral(R"(INSERT INTO "CADPROD_COMP" ("CODPROD_COMP", "CODPROD_ACAB", "CODPROD_SUPR", )"
                           R"("QTDE_UNIT", "VALOR_VENDA") VALUES (30, 124, 125, 2, 77.777))"));
    }
    static void TearDownTestSuite() { s_db.reset(); }
    void SetUp() override {
        s_db->exec(QStringLiteral(R"(DELETE FROM "ITEMORC"; DELETE FROM "ORC")"));
        modulo = std::make_unique<ModuloNoBanco>(*s_db);
    }
    void TearDown() override {
        orc.reset();
        modulo.reset();
    }

    talvex::commerce::OrcDados& abrir(const QString& vistaPrazo = QStringLiteral("Valor Vista"),
                                      int codVendedor = 0) {
        orc = std::make_unique<talvex::commerce::OrcDados>(
            modulo->trabalho(), talvex::commerce::SessaoOrc{QStringLiteral("ANA"), codVendedor, vistaPrazo});
        return *orc;
    }
    // A new quote of the customer with seller 7, ready for items.
    talvex::commerce::OrcDados& novo(int codCli, const QString& vistaPrazo = QStringLiteral("Valor Vista")) {
        auto& o = abrir(vistaPrazo);
        o.Incluir();
        cab("CODCLI").SetAsInteger(codCli);
        cab("CODVEND").SetAsInteger(7);
        return o;
    }
    TField& cab(const char* nome) { return orc->ZTVendas().FieldByName(QString::fromLatin1(nome)); }
    TField& item(const char* nome) { return orc->ZTItemVenda().FieldByName(QString::fromLatin1(nome)); }
    // Adds the product by its code, with a quantity, and posts it.
    void adicionar(const QString& codigo, const QString& qtde = QString()) {
        ASSERT_TRUE(orc->AdicionaProduto(codigo, QStringLiteral("codigo")));
        if (!qtde.isEmpty())
            orc->DefinirQuantidade(qtde);
        orc->PostarItem();
    }
    // A quote stored by another workstation.
    static void gravado(int cod, const QString& colunas, const QString& valores) {
        s_db->exec(QStringLiteral(R"(INSERT INTO "ORC" ("CODVENDA", %1) VALUES (%2, %3))")
                       .arg(colunas)
                       .arg(cod)
                       .arg(valores));
    }
    QVariant ler(const QString& sql) { return modulo->ler(sql); }

    static inline std::unique_ptr<TestDatabase> s_db;
    std::unique_ptr<ModuloNoBanco> modulo;
    std::unique_ptr<talvex::commerce::OrcDados> orc;
    ScopedScriptedDialogs dialogos;
};

} // namespace talvex::test
