/*
 * Gives each test an invoice filler and an empty invoice over a freshly seeded database. The
 * database lives for the whole suite, while its tables are emptied and the module, filler and
 * invoice are rebuilt before every test. A test first writes its sale, items and instalments
 * through the inserting helpers, then calls posicionar, and only then runs the filler. The helpers
 * commit on a session of their own, whereas positioning and naVenda go through the module's work
 * connection, so rows must be inserted before the datasets are positioned over them. The filler
 * and posicionar work on the module's datasets, which is why a position set by one is what the
 * other sees.
 */
#pragma once

// A recorded sale on the test cluster, ready for the invoice filler: the issuing company, cities, countries,
// CFOPs, a customer and the invoice parameters seeded through the shipped schema, and the data module's
// shared datasets positioned over one sale the way the sales desk does it before the first step.

#include "data/tdm.h"
#include "finance/dao_recebimentos.h"
#include "fiscal/nfe/conversao_nfe.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscaltables/dao_fiscal.h"
#include "host/familia_nfe.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "registers/dao_pessoa.h"
#include "sales/dao_item_saidas.h"
#include "sales/dao_saidas.h"
#include "sales/modelo_fiscal_nfe.h"
#include "tests/fiscaltables/fiscal_fixture.h"
#include "tests/sales/consultas_do_modulo.h"

#include <QStringList>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <memory>

namespace talvex::test {

class ModeloFiscalNFeTeste : public ::testing::Test {
protected:
    static constexpr int kEmpresa = 1;
    static constexpr int kCliente = 10;
    // These two are CODCFOP keys, not the fiscal numbers. A sale stores both the key and the
    // number, so a test that switches the CFOP has to replace the pair, for example CODCFOP 2
    // together with NUMCFOP "5.929".
    static constexpr int kCfopVenda = 1;  // 5.102
    static constexpr int kCfopCupons = 2; // 5.929
    // The first two digits match the CODUF that semear stores with the city: 3550308 goes with 35
    // and 3106200 with 31.
    static constexpr int kCidadeSP = 3550308;
    static constexpr int kCidadeMG = 3106200;

    static void SetUpTestSuite() {
        s_db = std::make_unique<TestDatabase>(QStringLiteral("modelo-fiscal-nfe"));
    }
    // The NF-e component of the program's host: the issuer's regime is the one its last set-up read.
    talvex::host::FamiliaNFe& nfeDoHost() { return modulo->host->Familia<talvex::host::FamiliaNFe>(); }
    static void TearDownTestSuite() { s_db.reset(); }

    // The order matters: tables are emptied and seeded before the module exists, so the company
    // row is already committed when abrirEmpresa runs. Emptying at the start rather than in
    // TearDown means that rows left by an interrupted test do not reach the next one.
    void SetUp() override {
        // The database outlives each test, so a table missing from this list keeps its rows for
        // the following tests. When a test starts writing to another table, add it here.
        s_db->exec(QStringLiteral(
            R"(TRUNCATE "CADEMP", "CADCIDADE", "CADPAISES", "CADCFOP", "CADCLI", "CADFORN", "VENDAS", )"
            R"("ITEMVENDA", "VCTOVENDA", "PARAM_NF", "REF_CHAVE_NFE", "AUT_XML", "NUMERACAO_DF")"));
        semear();
        modulo = std::make_unique<FiscalDm>(*s_db);
        modulo->abrirEmpresa(kEmpresa);
        // semear stores no regime for the company, so it is set by hand once the company is open;
        // a test that needs another regime changes it through nfeDoHost after SetUp.
        nfeDoHost().EmitCRT = QStringLiteral("3");
        filler = std::make_unique<TModeloFiscalNFe>(
            DadosFiscalNFe::Das(talvex::test::consultasNFeDoModulo(modulo->d.get()), nfeDoHost()));
        // A raw pointer into the component held by the module's host: the filler sees later
        // changes to that configuration, and the module has to outlive the filler.
        filler->Configuracoes = &modulo->host->Familia<talvex::host::FamiliaNFe>().RUVeNFe->Configuracoes();
        nfe = std::make_unique<TNFe>();
    }
    // Reverse order of creation. The filler points at the module's component and works on its
    // datasets, so it has to go before the module.
    void TearDown() override {
        nfe.reset();
        filler.reset();
        modulo.reset();
    }

    // One committed row; every value bound.
    void inserir(const QString& tabela, const QVariantMap& valores) const {
        // Column names, markers and parameters are built in one pass over the map, so they stay
        // paired whatever order the keys come in. A map with only CODPARAM = 1 for PARAM_NF
        // becomes INSERT INTO "PARAM_NF" ("CODPARAM") VALUES (:p0) with p0 = 1. Names are quoted,
        // so they must match the schema's exact case, and the map needs at least one column.
        QStringList colunas, marcas;
        QVariantMap params;
        int i = 0;
        for (auto it = valores.cbegin(); it != valores.cend(); ++it, ++i) {
            colunas << QLatin1Char('"') + it.key() + QLatin1Char('"');
            marcas << QStringLiteral(":p%1").arg(i);
            params.insert(QStringLiteral("p%1").arg(i), it.value());
        }
        // During semear the module is still null, so a standalone connection is opened; afterwards
        // the module supplies a second session. Either way the row is not written in the work
        // connection's transaction, and without the commit below that connection would not see it.
        auto c = modulo ? modulo->outraSessao() : sessaoAvulsa();
        c->ExecSQL(QStringLiteral(R"(INSERT INTO "%1" (%2) VALUES (%3))")
                       .arg(tabela, colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                   params);
        c->Commit();
    }

    // A sale of the customer, 100.00 of goods with no discount, NF-e 30 and CF-e not yet numbered; the
    // given columns replace or add to those.
    int inserirVenda(int codVenda, const QVariantMap& colunas = {}) const {
        QVariantMap v{{QStringLiteral("CODVENDA"), codVenda},
                      {QStringLiteral("CODCLI"), kCliente},
                      {QStringLiteral("DATA"), QDateTime(QDate(2026, 3, 10), QTime(9, 15, 0))},
                      {QStringLiteral("DATANF"), QDateTime(QDate(2026, 3, 10), QTime(10, 30, 0))},
                      {QStringLiteral("CODCFOP"), kCfopVenda},
                      {QStringLiteral("NUMCFOP"), QStringLiteral("5.102")},
                      {QStringLiteral("ENTRADA_SAIDA"), QStringLiteral("Saída")},
                      {QStringLiteral("IND_FINAL"), QStringLiteral("Sim")},
                      {QStringLiteral("FINALIDADE_NFE"), QStringLiteral("Normal")},
                      {QStringLiteral("IND_PRES"), QStringLiteral("1 - Operação presencial")},
                      {QStringLiteral("CODCIDADE"), kCidadeSP},
                      {QStringLiteral("CODFORMAPAGTO"), 1},
                      {QStringLiteral("SUBTOTAL"), 100.0},
                      {QStringLiteral("TOTAL"), 100.0},
                      {QStringLiteral("DESCVALOR"), 0.0},
                      {QStringLiteral("VF"), 0.0},
                      {QStringLiteral("NF"), 30}};
        // Inserting into a QVariantMap overwrites an existing key, so {NF: 31} replaces the 30
        // while an unlisted column such as CODTRANSP is added. The defaults are not recalculated:
        // changing SUBTOTAL leaves TOTAL at 100.00.
        for (auto it = colunas.cbegin(); it != colunas.cend(); ++it)
            v.insert(it.key(), it.value());
        inserir(QStringLiteral("VENDAS"), v);
        return codVenda;
    }

    // One instalment of a sale; the given columns replace or add to a cash row of 100.00 paid.
    void inserirParcela(int codVenda, int parcela, const QVariantMap& colunas = {}) const {
        // Instalments fall due a month apart from 10 March 2026: parcela 1 on 10 March, parcela 3
        // on 10 May. The null QTime gives midnight. Each row defaults to 100.00, so two default
        // instalments add up to 200.00; pass VALOR and VALORPAGO when they should split the sale's
        // total.
        QVariantMap v{{QStringLiteral("CODVENDA"), codVenda},
                      {QStringLiteral("CODCLI"), kCliente},
                      {QStringLiteral("PARCELA"), parcela},
                      {QStringLiteral("VCTO"), QDateTime(QDate(2026, 3, 10).addMonths(parcela - 1), QTime())},
                      {QStringLiteral("VALOR"), 100.0},
                      {QStringLiteral("VALORPAGO"), 100.0},
                      {QStringLiteral("CODFORMAPAGTO"), 1},
                      {QStringLiteral("TIPOPAGTO"), QStringLiteral("DINHEIRO")}};
        for (auto it = colunas.cbegin(); it != colunas.cend(); ++it)
            v.insert(it.key(), it.value());
        inserir(QStringLiteral("VCTOVENDA"), v);
    }

    // One item of a sale with its CFOP.
    void inserirItem(int codVenda, int nItem, const QString& numCfop, double valor = 100.0) const {
        // With a quantity of 1, the unit price and the product total are both valor. The sale row
        // is not touched, so its totals agree with the items only if the test makes them, for
        // example two items of 50.00 under the default 100.00.
        inserir(QStringLiteral("ITEMVENDA"), {{QStringLiteral("CODVENDA"), codVenda},
                                              {QStringLiteral("N_ITEM"), nItem},
                                              {QStringLiteral("DESC_ITEM"), QStringLiteral("CAMISETA")},
                                              {QStringLiteral("ITEMVEN_QTDE"), 1.0},
                                              {QStringLiteral("ITEMVEN_PRECO"), valor},
                                              {QStringLiteral("V_PROD"), valor},
                                              {QStringLiteral("SOMA_VALOR_ITEM"), true},
                                              {QStringLiteral("NUMCFOP"), numCfop}});
    }

    // The sales desk's positioning before the first step: the sale, its items, its instalments, the
    // customer, the intermediary and carrier when the sale names them, the sale's city and the invoice
    // parameters.
    void posicionar(int codVenda,
                    RUVeNFeConversao::TDFeModeloDF modelo = RUVeNFeConversao::TDFeModeloDF::moNFe,
                    bool usarDataAtual = false) {
        // The sale must be read first, because the customer, intermediary, carrier and city below
        // are all looked up from the current row of ZQSaidas.
        const ConsultasNFe c = consultasNFeDoModulo(modulo->d.get());
        TModeloDAOSaida(saidasDoModulo(*modulo))
            .Consultar(QStringLiteral("CODVENDA"), QString::number(codVenda), QStringLiteral("*"), QString());
        // A fatal assertion returns from this helper only, not from the calling test. A test that
        // must stop here can wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_FALSE(c.ZQSaidas->IsEmpty()) << "sale " << codVenda << " not seeded";
        TModeloDAOItemSaidas({c.ZQItemVenda, c.ZQuery})
            .ConsultarIDSaida(QString::number(codVenda), QStringLiteral("N_ITEM"), QStringLiteral("0"));
        TModeloDAORecebimentos(
            talvex::finance::ConsultasRecebimentos{c.Ini, c.ZConnectionDB, c.ZQRecebimentos, c.ZQuery})
            .ConsultarPorID(QString(), QString::number(codVenda));
        TModeloDAOPessoa pessoas(talvex::registers::ConsultasPessoa{
            c.ZConnectionDB, c.ZQPessoa, c.ZQPessoaIndIntermed, c.ZQUpdate, c.ZQuery});
        pessoas.ConsultarPorID(c.ZQSaidas->FieldByName(QStringLiteral("CODCLI")).AsInteger());
        // Closed before the check so that positioning a second sale without an intermediary does
        // not leave the previous one open. The carrier dataset below is handled the same way.
        c.ZQPessoaIndIntermed->Close();
        if (!c.ZQSaidas->FieldByName(QStringLiteral("CODINDINTERMED")).IsNull())
            pessoas.ConsultarPorIDIndIntermed(
                c.ZQSaidas->FieldByName(QStringLiteral("CODINDINTERMED")).AsInteger());
        c.ZQFornecedor->Close();
        if (!c.ZQSaidas->FieldByName(QStringLiteral("CODTRANSP")).IsNull())
            TModeloDAOFornecedor(*c.ZQFornecedor)
                .ConsultarPorID(c.ZQSaidas->FieldByName(QStringLiteral("CODTRANSP")).AsInteger());
        // The city goes through the filler's own DAO, so the filler must exist before positioning.
        filler->CidadeDAO().ConsultarPorID(c.ZQSaidas->FieldByName(QStringLiteral("CODCIDADE")).AsInteger());
        TModeloDAOParamNF(*c.ZQParamNF, *c.ZQuery).Consultar();
        // Both settings are written on every call, so a second call with default arguments returns
        // the filler to moNFe and to not using the current date.
        filler->SetModeloDF(modelo);
        filler->SetUsarDataAtual(usarDataAtual);
    }

    // The sale's columns as the work connection sees them (its own uncommitted writes included).
    QVariant naVenda(int codVenda, const QString& coluna) const {
        // The column name is spliced into the SQL as a quoted identifier and needs its exact case;
        // only the sale code is bound.
        return modulo->d->ZConnectionDB->ExecSQLScalar(
            QStringLiteral(R"(select "%1" from "VENDAS" where "CODVENDA" = :c)").arg(coluna),
            {{QStringLiteral("c"), codVenda}});
    }

    // Shared by the whole suite: created in SetUpTestSuite and released in TearDownTestSuite,
    // after the last test's module is gone.
    static inline std::unique_ptr<TestDatabase> s_db;
    std::unique_ptr<FiscalDm> modulo;
    std::unique_ptr<TModeloFiscalNFe> filler;
    std::unique_ptr<TNFe> nfe;

private:
    // Opens a new connection to the suite's database on each call, owned by the caller and
    // released when inserir returns. Seeding goes through it once per row.
    std::unique_ptr<TDBConnection> sessaoAvulsa() const {
        auto c = std::make_unique<TDBConnection>(QStringLiteral("semente"));
        c->HostName = s_db->server().host;
        c->Port = s_db->server().port;
        c->Database = s_db->name();
        c->User = s_db->server().user;
        c->Password = s_db->server().password;
        c->Connect();
        return c;
    }

    // Company in São Paulo under the normal regime, three cities, Brazil and the United States, the sale and
    // coupon CFOPs, a contributor customer in São Paulo and the invoice parameters row.
    void semear() const {
        // Issuer, customer and default sale all use the São Paulo city, so an untouched sale stays
        // within one state. For another state, kCidadeMG is already registered.
        inserir(QStringLiteral("CADEMP"),
                {{QStringLiteral("CODEMP"), kEmpresa},
                 {QStringLiteral("RAZAOSOC"), QStringLiteral("FIMATEC TEXTIL LTDA")},
                 {QStringLiteral("NOMEFANT"), QStringLiteral("FIMATEC")},
                 {QStringLiteral("CPF"), QStringLiteral("58.716.523/0001-19")},
                 {QStringLiteral("TIPO_DOC"), QStringLiteral("CNPJ")},
                 {QStringLiteral("RG"), QStringLiteral("112.006.603.110")},
                 {QStringLiteral("IM"), QStringLiteral("3.456.789-0")},
                 {QStringLiteral("CNAE"), QStringLiteral("1412601")},
                 {QStringLiteral("TIPO_LOGRADOURO"), QStringLiteral("RUA")},
                 {QStringLiteral("LOGRADOURO"), QStringLiteral("DOS PATRIOTAS")},
                 {QStringLiteral("NUMERO"), QStringLiteral("897")},
                 {QStringLiteral("COMPLEMENTO"), QStringLiteral("SALA 2")},
                 {QStringLiteral("BAIRRO"), QStringLiteral("IPIRANGA")},
                 {QStringLiteral("CIDADE"), QStringLiteral("SAO PAULO")},
                 {QStringLiteral("UF"), QStringLiteral("SP")},
                 {QStringLiteral("CEP"), QStringLiteral("04207-040")},
                 {QStringLiteral("CODCIDADE"), kCidadeSP},
                 {QStringLiteral("TEL"), QStringLiteral("(11) 2063-4455")}});
        // The braced list compiles only while every tuple has the same element types, so a new
        // city needs an int, a string literal, an int and a string literal. The names pass through
        // fromLatin1, hence the plain unaccented text.
        for (const auto& [cod, uf, coduf, nome] :
             {std::tuple{kCidadeSP, "SP", 35, "SAO PAULO"}, std::tuple{kCidadeMG, "MG", 31, "BELO HORIZONTE"},
              std::tuple{4307609, "RS", 43, "ESTANCIA VELHA"}})
            inserir(QStringLiteral("CADCIDADE"), {{QStringLiteral("CODCIDADE"), cod},
                                                  {QStringLiteral("UF"), QString::fromLatin1(uf)},
                                                  {QStringLiteral("CODUF"), coduf},
                                                  {QStringLiteral("DESCRICAO"), QString::fromLatin1(nome)}});
        inserir(QStringLiteral("CADPAISES"), {{QStringLiteral("BACEN"), 1058},
                                              {QStringLiteral("NOME"), QStringLiteral("BRAZIL")},
                                              {QStringLiteral("NOME_PT"), QStringLiteral("BRASIL")}});
        inserir(QStringLiteral("CADPAISES"), {{QStringLiteral("BACEN"), 2496},
                                              {QStringLiteral("NOME"), QStringLiteral("UNITED STATES")},
                                              {QStringLiteral("NOME_PT"), QStringLiteral("ESTADOS UNIDOS")}});
        inserir(QStringLiteral("CADCFOP"),
                {{QStringLiteral("CODCFOP"), kCfopVenda},
                 {QStringLiteral("NUMCFOP"), QStringLiteral("5.102")},
                 {QStringLiteral("DESCRICAO"), QStringLiteral("VENDA DE MERCADORIA")}});
        inserir(QStringLiteral("CADCFOP"), {{QStringLiteral("CODCFOP"), kCfopCupons},
                                            {QStringLiteral("NUMCFOP"), QStringLiteral("5.929")},
                                            {QStringLiteral("DESCRICAO"), QString()}});
        inserir(QStringLiteral("CADCLI"),
                {{QStringLiteral("CODCLI"), kCliente},
                 {QStringLiteral("RAZAOSOC"), QStringLiteral("CLIENTE DE TESTE LTDA")},
                 {QStringLiteral("CPF"), QStringLiteral("02.536.490/0001-70")},
                 {QStringLiteral("TIPO_DOC"), QStringLiteral("CNPJ")},
                 {QStringLiteral("RG"), QStringLiteral("110.042.490.114")},
                 {QStringLiteral("RUA"), QStringLiteral("AV PAULISTA")},
                 {QStringLiteral("NUMERO"), QStringLiteral("1000")},
                 {QStringLiteral("COMPLEMENTO"), QStringLiteral("CJ 5")},
                 {QStringLiteral("BAIRRO"), QStringLiteral("BELA VISTA")},
                 {QStringLiteral("CEP"), QStringLiteral("01310-100")},
                 {QStringLiteral("CODCIDADE"), kCidadeSP},
                 {QStringLiteral("CIDADE"), QStringLiteral("SAO PAULO")},
                 {QStringLiteral("UF"), QStringLiteral("SP")},
                 {QStringLiteral("PAISES_BACEN"), 1058},
                 {QStringLiteral("TEL"), QStringLiteral("(11) 3333-2222")}});
        // Only the key is given; the other parameters take whatever the schema defaults to.
        inserir(QStringLiteral("PARAM_NF"), {{QStringLiteral("CODPARAM"), 1}});
    }
};

} // namespace talvex::test
