/*
 * Runs each manifest test against a real database that is created once per suite and refilled
 * before each test. SetUp empties the tables, inserts the same company, vehicles and driver, then
 * opens the connection and the company query that abrir hands to the MdfeDados under test.
 * cabecalhoCompleto and documento fill that object; the header takes its codes from the seeded
 * rows, so it counts on SetUp having run. ler checks the outcome through a connection of its own.
 */
#pragma once

// A suite database of the shipped schema with the cities, a company, two vehicles (a traction vehicle whose
// plate carries a hyphen and a trailer) and a driver; a work connection as the screens get it.

#include "fiscal/dfe/dfe_utils_doc.h"
#include "platform/base/ini_file.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "registers/consulta_produto_dados.h"
#include "test_db.h"
#include "transport/mdfe_dados.h"

#include <QUuid>
#include <gtest/gtest.h>
#include <memory>

namespace transporte_teste {

using talvex::test::TestDatabase;

// The random part of the name keeps connections apart, since ler opens a second one while conexao
// is still in use. Automatic commit is turned off before Connect, so whoever holds the connection
// ends its transactions: SetUp commits and ler rolls back.
inline std::unique_ptr<TDBConnection> conectar(const TestDatabase& db) {
    auto c = std::make_unique<TDBConnection>(QStringLiteral("transp-") +
                                             QUuid::createUuid().toString(QUuid::WithoutBraces));
    c->HostName = db.server().host;
    c->Port = db.server().port;
    c->Database = db.name();
    c->User = db.server().user;
    c->Password = db.server().password;
    c->AutoCommit = false;
    c->Connect();
    return c;
}

inline talvex::registers::SessaoBanco sessao(const TestDatabase& db) {
    return {db.name(), db.server().host, db.server().user, db.server().password, db.server().port};
}

// The company of the test authority's taxpayer certificate.
inline constexpr const char* kCNPJ = "06929383000163";

// The company's MDF-e settings a send needs: homologation and the cargo insurance.
inline void ajustesEnvioMdfe(TCustomIniFile& ini) {
    // Each key ends in the bare digits of the CNPJ, the same number SetUp stores with its mask as
    // 06.929.383/0001-63.
    const QString cnpj = QString::fromLatin1(kCNPJ);
    ini.WriteString(QStringLiteral("WebServiceMDFE"), QStringLiteral("Ambiente_") + cnpj,
                    QStringLiteral("1"));
    ini.WriteString(QStringLiteral("SeguroMDFE"), QStringLiteral("Seguradora_") + cnpj,
                    QStringLiteral("SEGURADORA TESTE"));
    ini.WriteString(QStringLiteral("SeguroMDFE"), QStringLiteral("CNPJSeguradora_") + cnpj,
                    QStringLiteral("33000167000101"));
    ini.WriteString(QStringLiteral("SeguroMDFE"), QStringLiteral("Apolice_") + cnpj, QStringLiteral("AP-1"));
}

class TransporteTeste : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_db = std::make_unique<TestDatabase>(QStringLiteral("transporte"));
        // Inserted once for the suite: SetUp leaves CADCIDADE alone, so a test that changed a city
        // would change it for the tests after it.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADCIDADE" ("CODCIDADE", "CODUF", "DESCRICAO", "UF") VALUES )"
            R"((3550308, 35, 'São Paulo', 'SP'), (4106902, 41, 'Curitiba', 'PR'), (5103205, 51, 'Colíder', 'MT'))"));
    }
    static void TearDownTestSuite() { s_db.reset(); }

    void SetUp() override {
        s_db->exec(QStringLiteral(
            R"(DELETE FROM "NUMERACAO_DF"; DELETE FROM "MDFE"; DELETE FROM "MDFE_NFE"; DELETE FROM "MDFE_REBOQUES"; DELETE FROM "MDFE_PERCURSO"; )"
            R"(DELETE FROM "MDFE_COMPONENTES"; DELETE FROM "MDFE_PARCELAS"; DELETE FROM "VEICULOS"; )"
            R"(DELETE FROM "CONDUTORES"; DELETE FROM "CADEMP"; DELETE FROM "CADCLI"; DELETE FROM "VENDAS")"));
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADEMP" ("CODEMP", "RAZAOSOC", "NOMEFANT", "CPF", "RG", "CNAE", "TIPO_LOGRADOURO", )"
            R"("LOGRADOURO", "NUMERO", "BAIRRO", "CIDADE", "UF", "CEP", "CODCIDADE", "TEL", "EMAIL") VALUES )"
            R"((1, 'TRANSPORTES TESTE LTDA', 'TRANSTESTE', '06.929.383/0001-63', '111.222.333.444', '4930-2/02', )"
            R"('RUA', 'DAS FLORES', '10', 'CENTRO', 'São Paulo', 'SP', '01001-000', 3550308, '(11) 3333-4444', )"
            R"('frota@transteste.test'))"));
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "VEICULOS" ("CODVEICULO", "PLACA", "TARA", "CAP_KG", "CAP_M3", "UF", "TP_ROD", "TP_CAR", )"
            R"("TIPO_VEICULO", "TIPO_PROPRIEDADE") VALUES (1, 'ABC-1D23', 8000, 20000, 60, 'SP', 'Cavalo Mecânico', )"
            R"('Fechada', 'Tração', 'Próprio'), (2, 'REB-4E56', 5000, 25000, 80, 'SP', 'Não Aplicável', 'Sider', )"
            R"('Reboque', 'Próprio'))"));
        // With setval at 100 the next generated code is 101, so rows a test adds cannot collide
        // with the codes 1 and 2 given explicitly here.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CONDUTORES" ("CODCONDUTOR", "NOME", "CPF") VALUES (1, 'JOSE DA SILVA', '123.456.789-09'); )"
            R"(SELECT setval(pg_get_serial_sequence('"VEICULOS"', 'CODVEICULO'), 100); )"
            R"(SELECT setval(pg_get_serial_sequence('"CONDUTORES"', 'CODCONDUTOR'), 100))"));
        conexao = conectar(*s_db);
        empresa = std::make_unique<TDBQuery>(conexao.get());
        empresa->SQL.SetText(QStringLiteral(R"(select * from "CADEMP" where "CODEMP" = 1)"));
        empresa->Open();
        conexao->Commit();
    }
    void TearDown() override {
        // dados is built on references to the query and the connection, and the query on the
        // connection, so they are released in that order.
        dados.reset();
        empresa.reset();
        conexao.reset();
    }

    talvex::transport::MdfeDados& abrir() {
        // On a second call the new object is built before the old one is destroyed, and references
        // taken from the first call are then dead.
        dados =
            std::make_unique<talvex::transport::MdfeDados>(*conexao, *empresa, QStringLiteral("operador"));
        return *dados;
    }

    static void campo(TDataSet& ds, const char* c, const QVariant& v) {
        ds.FieldByName(QString::fromLatin1(c)).SetValue(v);
    }
    // A new header with the trip, vehicle and driver filled.
    static void cabecalhoCompleto(talvex::transport::MdfeDados& d) {
        // The header is not posted here, so a test can still change or blank a field before
        // saving.
        d.Incluir();
        campo(d.Cabecalho(), "C_MUN_CARREGA", 3550308);
        campo(d.Cabecalho(), "C_MUN_DESCARREGA", 4106902);
        campo(d.Cabecalho(), "CODVEICULO_PRINCIPAL", 1);
        campo(d.Cabecalho(), "CODCONDUTOR", 1);
    }
    static void documento(talvex::transport::MdfeDados& d, int numero, const QString& chave, double total,
                          double peso) {
        d.IncluirDocumento();
        campo(d.Documentos(), "N_NFE", numero);
        campo(d.Documentos(), "CHAVE_NFE", chave);
        campo(d.Documentos(), "TOTAL", total);
        campo(d.Documentos(), "PESO_BRUTO", peso);
        d.Documentos().Post();
    }
    // A separate connection sees only what has been committed, so a value still pending in
    // conexao's transaction does not show up here.
    QVariant ler(const QString& sql) const {
        auto c = conectar(*s_db);
        const QVariant v = c->ExecSQLScalar(sql);
        c->Rollback();
        return v;
    }

    static inline std::unique_ptr<TestDatabase> s_db;
    std::unique_ptr<TDBConnection> conexao;
    std::unique_ptr<TDBQuery> empresa;
    std::unique_ptr<talvex::transport::MdfeDados> dados;
};

// A 44-digit key of the model given (55 NF-e, 57 CT-e) and number, with its check digit.
inline QString chave(int modelo, int numero) {
    // Six fixed digits, 14 of the CNPJ, 2 of the model, 3 fixed, 9 of the number and 9 fixed make
    // 43, and Modulo11 adds the 44th. Number 7 becomes 000000007; a number over nine digits would
    // lengthen the key. The model falls at index 20, where CteDados::importarArquivo looks for it.
    const QString base = QStringLiteral("352401") + QLatin1String(kCNPJ) + QString::number(modelo) +
                         QStringLiteral("001") + QStringLiteral("%1").arg(numero, 9, 10, QLatin1Char('0')) +
                         QStringLiteral("100000001");
    return base + QString::number(RUVeDFeUtil::Modulo11(base));
}

} // namespace transporte_teste
