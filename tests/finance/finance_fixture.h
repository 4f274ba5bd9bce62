#pragma once

#include "../registers/dm_fixture.h"
#include "components/ruve_pos_printer.h"
#include "data/tdm.h"
#include "finance/consultas_quitacao.h"
#include "finance/dao_pagamentos.h"
#include "finance/dao_recebimentos.h"
#include "platform/base/ini_file.h"
#include "platform/base/protect.h"
#include "platform/db/connection.h"
#include "test_paths.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace talvex::test {

// What a printing sends to the receipt printer (writing to a file), byte for byte against a file of
// tests/finance/golden; with TALVEX_WRITE_GOLDEN set the file is written anew.
static inline void ConferirImpressao(const QString& arquivo,
                                     const std::function<void(TRUVePosPrinter&)>& imprime) {
    SCOPED_TRACE(arquivo.toStdString());
    QTemporaryDir pasta;
    TRUVePosPrinter impressora;
    impressora.Device.PastaArquivos = pasta.path();
    impressora.SetPorta(QStringLiteral("FILE:") + pasta.filePath(QStringLiteral("saida.bin")));
    imprime(impressora);
    QFile f(pasta.filePath(QStringLiteral("saida.bin")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const QString golden =
        talvex::test::sourcePath(QStringLiteral(TALVEX_TEST_DATA_DIR "/golden/")) + arquivo;
    if (qEnvironmentVariableIsSet("TALVEX_WRITE_GOLDEN")) {
        QDir().mkpath(talvex::test::sourcePath(QStringLiteral(TALVEX_TEST_DATA_DIR "/golden")));
        QFile g(golden);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(bytes);
    }
    QFile g(golden);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly)) << "missing golden file";
    EXPECT_EQ(g.readAll().toHex(' ').toStdString(), bytes.toHex(' ').toStdString());
}

// Runs acao on the modal dialog of type T as soon as the event loop of its exec() shows it, then closes it
// (unless acao did or it refuses).
template <class T> void QuandoAbrir(std::function<void(T&)> acao) {
    QTimer::singleShot(0, [acao] {
        auto* d = qobject_cast<T*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr) << "the dialog did not open";
        acao(*d);
        if (d->isVisible())
            d->close();
    });
}

// One database for the suite; each test gets the data module on it, a register number in the ini file and
// empty finance tables.
class FinancaTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_db = std::make_unique<TestDatabase>(QStringLiteral("finance")); }
    static void TearDownTestSuite() { s_db.reset(); }

    void SetUp() override {
        ASSERT_TRUE(s_db->isValid());
        SetInstallationKeyFile(m_chave.path() + QStringLiteral("/chave/talvex.key"));
        // Emptied whole: the rows of a slip sent to the bank refuse DELETE, as the program's deletions do;
        // the accounts' nosso-número counters start again with them.
        s_db->exec(QStringLiteral(R"(TRUNCATE "VCTOVENDA", "AUX_NOSSO_NUMERO")"));
        for (const char* t : {"VCTOCOMPRA", "DESPCAIXA", "MOVCAIXA", "ITEMCC", "CHCONTRECEBERCLIENTE",
                              "CHCONTPAGARCLIENTE", "CADPARCFORMAPAGTO", "CADFORMAPAGTO", "CADCC", "CADBANCO",
                              "CADDEPTO", "CADCLI", "CADCIDADE", "SERVICOS", "ORC"})
            s_db->exec(QStringLiteral(R"(DELETE FROM "%1")").arg(QString::fromLatin1(t)));
        modulo.reset(); // a data module of its own: the previous one goes first
        modulo = std::make_unique<ModuloNoBanco>(*s_db);
        caixa(QStringLiteral("1"));
    }
    void TearDown() override {
        if (modulo)
            modulo->trabalho().Rollback();
        modulo.reset();
    }

    // The terminal's register number as the ini file holds it.
    void caixa(const QString& numero) {
        modulo->dados().Ini->WriteString(QStringLiteral("CAIXA"), QStringLiteral("N_CAIXA"), numero);
    }
    // An open session of a register, committed.
    int abrirSessao(int nCaixa) {
        const int cod =
            modulo->trabalho()
                .ExecSQLScalar(QStringLiteral(R"(insert into "MOVCAIXA" ("N_CAIXA", "STATUS", "DATAAB") )"
                                              R"(values (:n, 'ABERTO', now()) returning "CODMOV")"),
                               {{QStringLiteral("n"), nCaixa}})
                .toInt();
        modulo->trabalho().Commit();
        return cod;
    }
    int conta(const QString& titular, bool inativo = false) {
        const int cod =
            modulo->trabalho()
                .ExecSQLScalar(QStringLiteral(R"(insert into "CADCC" ("TITULAR", "INATIVO") values )"
                                              R"((:t, :i) returning "CODCC")"),
                               {{QStringLiteral("t"), titular}, {QStringLiteral("i"), inativo}})
                .toInt();
        modulo->trabalho().Commit();
        return cod;
    }
    // What the settling and cheque dialogs are handed by the screens: the module's connection, ini and
    // cheque look-ups.
    finance::ConsultasQuitacao consultasQuitacao() {
        return {modulo->dados().ZConnectionDB.get(), modulo->dados().Ini.get(),
                modulo->dados().ZQConsChContReceber.get(), modulo->dados().ZQConsChContPagar.get()};
    }
    // What the program hands the receivables and payables screens: the module's connection, ini, company row,
    // sellers, free query and cheque look-ups.
    finance::ConsultasContas consultasContas() {
        return {modulo->dados().ZConnectionDB.get(),    modulo->dados().Ini.get(),
                modulo->dados().ZQEmpresa.get(),        modulo->dados().ZQCadVend.get(),
                modulo->dados().ZQuery.get(),           modulo->dados().ZQConsChContReceber.get(),
                modulo->dados().ZQConsChContPagar.get()};
    }
    // The module's shared queries as the receivables' and the payables' data access take them.
    finance::ConsultasRecebimentos consultasRecebimentos() {
        return {modulo->dados().Ini.get(), modulo->dados().ZConnectionDB.get(),
                modulo->dados().ZQRecebimentos.get(), modulo->dados().ZQuery.get()};
    }
    finance::ConsultasPagamentos consultasPagamentos() {
        return {modulo->dados().Ini.get(), modulo->dados().ZConnectionDB.get(),
                modulo->dados().ZQPagamentos.get(), modulo->dados().ZQRecebimentos.get(),
                modulo->dados().ZQuery.get()};
    }
    QVariant escalar(const QString& sql, const QVariantMap& p = {}) {
        return modulo->trabalho().ExecSQLScalar(sql, p);
    }

    static inline std::unique_ptr<TestDatabase> s_db;
    std::unique_ptr<ModuloNoBanco> modulo;
    QTemporaryDir m_chave;
};

} // namespace talvex::test
