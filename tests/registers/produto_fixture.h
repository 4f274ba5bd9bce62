#pragma once

#include "../platform/net/support/qstring_print.h"
#include "platform/base/dialogs_scripted.h"
#include "registers/produto_dados.h"
#include "test_db.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <gtest/gtest.h>
#include <memory>

namespace talvex::test {

// A database of the suite with the product tables emptied before each test, and the register's data on a
// session of its own under the suite's login.
class ProdutoTeste : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_db = std::make_unique<TestDatabase>(QStringLiteral("produto")); }
    static void TearDownTestSuite() { s_db.reset(); }
    void SetUp() override {
        for (const char* t : {"CADPROD_COMP_SUB", "CADPROD_COMP", "CADPROD", "CADGRUPO", "ITEMCOMPRA",
                              "COMPRAS", "CADFORN", "PARAM_NF"})
            s_db->exec(QStringLiteral(R"(DELETE FROM "%1")").arg(QString::fromLatin1(t)));
        const auto& s = s_db->server();
        sessao = {s_db->name(), s.host, s.user, s.password, s.port};
    }

    std::unique_ptr<registers::ProdutoDados> dados(const registers::ConfigProduto& config = {},
                                                   const QString& edicao = QStringLiteral("Talvex")) {
        auto d = std::make_unique<registers::ProdutoDados>(sessao, edicao, config);
        d->AbrirListas();
        return d;
    }

    // One value as another workstation sees it: only what was committed.
    static QVariant valor(const QString& sql) {
        const QString nome = QUuid::createUuid().toString();
        QVariant v;
        {
            QSqlDatabase d = s_db->open(nome);
            QSqlQuery q(d);
            EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
            if (q.next())
                v = q.value(0);
        }
        QSqlDatabase::removeDatabase(nome);
        return v;
    }
    static QString texto(const QString& sql) { return valor(sql).toString(); }

    static inline std::unique_ptr<TestDatabase> s_db;
    registers::SessaoBanco sessao;
    ScopedScriptedDialogs dialogos;
};

} // namespace talvex::test
