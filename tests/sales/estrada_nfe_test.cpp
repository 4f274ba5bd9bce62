// The desk's NF-e road on the test cluster: number draws (rules, kept numbers, two workstations at once),
// the pre-issue check, and the stock and receivable effects of a stored answer.

#include "modelo_fiscal_nfe_fixture.h"

#include "finance/boleto_email.h"
#include "finance/cobranca_bancaria.h"
#include "fiscaltables/nfe_compra_email_config.h"
#include "host/familia_boleto.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/base/ini_file.h"
#include "registers/empresa_config.h"
#include "sales/estrada_nfe.h"
#include "sales/estrada_nfe_numeracao.h"
#include "sales/operacoes_nfe_estrada.h"
#include "tests/finance/cobranca_do_modulo.h"
#include "tests/sales/consultas_do_modulo.h"

#include <QUuid>
#include <algorithm>
#include <functional>
#include <numeric>
#include <set>
#include <thread>

using RUVeNFeConversao::TDFeModeloDF;
using talvex::sales::EstradaNFe;
using talvex::sales::SortearNumeroDF;

// A namespace of its own: its file-local names stay apart from its neighbours' in a unity batch.
namespace talvex::test::estrada_nfe_test {
namespace {

// Adds the road under test to the NF-e model fixture, with helpers that write products, items and
// settings and read stock back. Tests load a sale with CarregarSaida first, as the road's other
// calls work on the loaded sale.
class EstradaNFeTeste : public ModeloFiscalNFeTeste {
protected:
    static constexpr const char* kCnpjEmpresa = "58.716.523/0001-19";

    // The base comes first: the cleaning and the road both use the module it prepares.
    void SetUp() override {
        ModeloFiscalNFeTeste::SetUp();
        limpar({"COMPRAS", "CADPROD", "DESPCAIXA"});
        estrada = std::make_unique<EstradaNFe>(
            talvex::sales::DadosEstradaNFe::Das(talvex::test::consultasNFeDoModulo(modulo->d.get()),
                                                nfeDoHost()),
            *modulo->host);
    }
    // The road was built over the module's queries and host, so it goes while they still exist.
    void TearDown() override {
        estrada.reset();
        ModeloFiscalNFeTeste::TearDown();
    }

    // Empties the tables once the work connection holds nothing open on them.
    void limpar(std::initializer_list<const char*> tabelas) const {
        // A transaction left open could hold row locks that the deletes, sent through s_db, would
        // wait for. Uncommitted work on either connection is lost here.
        for (TDBConnection* c : {modulo->d->ZConnectionDB.get(), modulo->d->ZConnectionEMPRESA.get()})
            if (c->InTransaction())
                c->Rollback();
        // Table names cannot be bound as parameters, so they are pasted in as quoted identifiers;
        // pass only literal names.
        for (const char* t : tabelas)
            s_db->exec(QStringLiteral(R"(DELETE FROM "%1")").arg(QString::fromLatin1(t)));
    }

    QVariant comprometido(const QString& sql) const { return modulo->escalar(sql); }

    // The two quantities are separate stocks, ESTOQUE and ESTOQUE_CONT, and answers can move one
    // without the other. With controla false neither is expected to move.
    void produto(int cod, bool controla, double fisico, double contabil) const {
        inserir(QStringLiteral("CADPROD"),
                {{QStringLiteral("CODPROD"), cod},
                 {QStringLiteral("DESCRICAO"), QStringLiteral("PRODUTO %1").arg(cod)},
                 {QStringLiteral("CONTROLA_ESTOQUE"), controla},
                 {QStringLiteral("ESTOQUE"), fisico},
                 {QStringLiteral("ESTOQUE_CONT"), contabil}});
    }
    // Unlike a bare item, this one carries CODPROD, the link to the product whose stock moves, and
    // the quantity that is moved.
    void itemDoProduto(int codVenda, int nItem, int codProd, double qtde) const {
        inserir(QStringLiteral("ITEMVENDA"), {{QStringLiteral("CODVENDA"), codVenda},
                                              {QStringLiteral("N_ITEM"), nItem},
                                              {QStringLiteral("CODPROD"), codProd},
                                              {QStringLiteral("DESC_ITEM"), QStringLiteral("CAMISETA")},
                                              {QStringLiteral("ITEMVEN_QTDE"), qtde},
                                              {QStringLiteral("NUMCFOP"), QStringLiteral("5.102")}});
    }
    // A missing product or a null quantity reads as 0, so expect a value other than 0 when the
    // row's existence matters.
    double estoque(int codProd, const char* coluna) const {
        return comprometido(QStringLiteral(R"(select "%1" from "CADPROD" where "CODPROD" = %2)")
                                .arg(QString::fromLatin1(coluna))
                                .arg(codProd))
            .toDouble();
    }
    // The key ends in the digits of kCnpjEmpresa, 58.716.523/0001-19 without punctuation; change
    // both together.
    void contabilLigado(bool ligado) const {
        modulo->d->Ini->WriteBool(QStringLiteral("Geral"), QStringLiteral("EstoqueContabil_58716523000119"),
                                  ligado);
    }

    // Message boxes are answered from this script instead of waiting for a user, and the texts
    // shown are kept for the checks.
    ScopedScriptedDialogs dialogos;
    std::unique_ptr<EstradaNFe> estrada;
};

// ---------------------------------------------------------------------------------------------------------
// Numbering

TEST_F(EstradaNFeTeste, NFeNumbersFollowTheCompanyAndEveryPurchase) {
    // A 0 in either sales field means that no such sale is inserted. The purchase number is text
    // because the column is compared as typed.
    struct Caso {
        const char* nome;
        int daEmpresa, deOutra; // highest NF of the company's and of another company's sales (0: none)
        QString compra;         // highest purchase number, as typed
        int esperado;
    };
    // The expected number is one above the highest that counts: with sales at 300 and a purchase
    // at 500 it is 501, with both at 300 it is 301. In the last case 99 and 120 give 121; compared
    // as text, 99 would be the higher and give 100.
    const Caso casos[] = {
        {"first of a company takes the others' sales", 0, 300, QStringLiteral("120"), 301},
        {"purchases above the sales", 300, 0, QStringLiteral("500"), 501},
        {"equal maxima", 300, 0, QStringLiteral("300"), 301},
        {"purchase numbers compared as numbers", 0, 0, QStringLiteral("99"), 121},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The counter table is emptied as well, because it remembers the last number drawn: after
        // the 501 of the second case, the third could not get 301.
        limpar({"VENDAS", "VCTOVENDA", "COMPRAS", "NUMERACAO_DF"});
        if (c.daEmpresa)
            inserirVenda(1, {{QStringLiteral("NF"), c.daEmpresa},
                             {QStringLiteral("NOME_EMPRESA"), QString::fromLatin1(kCnpjEmpresa)}});
        if (c.deOutra)
            inserirVenda(2, {{QStringLiteral("NF"), c.deOutra},
                             {QStringLiteral("NOME_EMPRESA"), QStringLiteral("11.222.333/0001-81")}});
        inserir(QStringLiteral("COMPRAS"),
                {{QStringLiteral("CODCOMPRA"), 1}, {QStringLiteral("NF"), c.compra}});
        // The second purchase is chosen by the start of the case's name. Renaming that case would
        // leave only purchase 99 and break its expected 121.
        if (QLatin1String(c.nome).startsWith(QLatin1String("purchase numbers")))
            inserir(QStringLiteral("COMPRAS"),
                    {{QStringLiteral("CODCOMPRA"), 2}, {QStringLiteral("NF"), QStringLiteral("120")}});
        // The sale to be numbered, with NF null so that a draw takes place.
        inserirVenda(9, {{QStringLiteral("NF"), QVariant()},
                         {QStringLiteral("NOME_EMPRESA"), QString::fromLatin1(kCnpjEmpresa)}});
        inserirParcela(9, 1);
        // Brings its own number, so for a sale drawn as 301 the joined instalments read "301,77".
        inserirParcela(9, 2, {{QStringLiteral("NF"), QStringLiteral("77")}});
        ASSERT_TRUE(estrada->CarregarSaida(QStringLiteral("9")));
        estrada->NumerarNFe();
        // Read back from the table, not from the road, so the number must have been stored.
        EXPECT_EQ(comprometido(QStringLiteral(R"(select "NF" from "VENDAS" where "CODVENDA" = 9)")).toInt(),
                  c.esperado);
        // Instalments without a number get the sale's; one that had its own keeps it.
        EXPECT_EQ(comprometido(
                      QStringLiteral(R"(select string_agg("NF", ',' order by "PARCELA") from "VCTOVENDA")"))
                      .toString(),
                  QStringLiteral("%1,77").arg(c.esperado));
    }
}

TEST_F(EstradaNFeTeste, NumbersAlreadyDrawnAreKeptAndNFCeRunsOverEveryCompany) {
    // The sale has its number already: drawing again must leave 40, not move on to 41.
    inserirVenda(
        1, {{QStringLiteral("NF"), 40}, {QStringLiteral("NOME_EMPRESA"), QString::fromLatin1(kCnpjEmpresa)}});
    estrada->CarregarSaida(QStringLiteral("1"));
    estrada->NumerarNFe();
    EXPECT_EQ(comprometido(QStringLiteral(R"(select "NF" from "VENDAS" where "CODVENDA" = 1)")).toInt(), 40);

    // Belongs to another company and still counts, so the next NFC-e is 16 even though the company
    // logged in has none.
    inserirVenda(2, {{QStringLiteral("N_CFE"), 15},
                     {QStringLiteral("MODELO_DF"), QStringLiteral("NFCE")},
                     {QStringLiteral("NOME_EMPRESA"), QStringLiteral("11.222.333/0001-81")}});
    // A CF-e number of another series does not count.
    inserirVenda(3, {{QStringLiteral("N_CFE"), 900}, {QStringLiteral("MODELO_DF"), QStringLiteral("SAT")}});
    inserirVenda(4, {{QStringLiteral("NOME_EMPRESA"), QString::fromLatin1(kCnpjEmpresa)}});
    // The model is chosen before the sale is loaded and numbered, as the road has been working
    // with NF-e until here.
    estrada->SetModeloDF(TDFeModeloDF::moNFCe);
    estrada->CarregarSaida(QStringLiteral("4"));
    estrada->NumerarNFCe();
    // Joins both columns to check in one value that the draw stores the number and marks the sale
    // as NFCE.
    EXPECT_EQ(
        comprometido(QStringLiteral(R"(select "N_CFE" || "MODELO_DF" from "VENDAS" where "CODVENDA" = 4)"))
            .toString(),
        QStringLiteral("16NFCE"));
    // A second call for the same sale must keep 16; a new draw would give 17.
    estrada->NumerarNFCe();
    EXPECT_EQ(comprometido(QStringLiteral(R"(select "N_CFE" from "VENDAS" where "CODVENDA" = 4)")).toInt(),
              16);
}

TEST_F(EstradaNFeTeste, TwoWorkstationsDrawingAtOnceGetDistinctConsecutiveNumbers) {
    // One workstation takes sales 1 to 50 and the other 51 to 100, so they never share a sale and
    // compete only for the numbers.
    for (int i = 1; i <= 100; ++i)
        inserirVenda(i, {{QStringLiteral("NF"), QVariant()},
                         {QStringLiteral("NOME_EMPRESA"), QString::fromLatin1(kCnpjEmpresa)}});
    // The same sales serve both rounds because each model has its own column and its own sequence,
    // and each round is expected to start at 1.
    for (TDFeModeloDF modelo : {TDFeModeloDF::moNFe, TDFeModeloDF::moNFCe}) {
        std::vector<int> numeros[2];
        std::string erros[2];
        std::thread estacoes[2];
        // The index is captured by value because the loop goes on while the thread runs. The rest
        // is shared by reference, which needs no lock as each thread writes only to its own slot
        // of the arrays.
        for (int e = 0; e < 2; ++e)
            estacoes[e] = std::thread([&, e] {
                // An exception leaving a std::thread would end the whole process, so its text is
                // kept and checked after the join.
                try {
                    // Each thread opens a session of its own; drawing over one shared connection
                    // would not test two workstations.
                    auto c = modulo->outraSessao();
                    for (int i = 1 + e * 50; i <= 50 + e * 50; ++i)
                        numeros[e].push_back(
                            SortearNumeroDF(*c, modelo, i, QString::fromLatin1(kCnpjEmpresa)));
                } catch (const std::exception& x) {
                    erros[e] = x.what();
                }
            });
        // Both must have ended before the main thread reads their numbers and errors.
        for (auto& t : estacoes)
            t.join();
        // Checked first, so a failed session shows its own message and not just a list of missing
        // numbers.
        ASSERT_EQ(erros[0] + erros[1], std::string());
        std::vector<int> todos = numeros[0];
        todos.insert(todos.end(), numeros[1].begin(), numeros[1].end());
        std::sort(todos.begin(), todos.end());
        // Sorted, the draws must be exactly 1 to 100. A repeated number or a gap would each break
        // the equality, whatever the order in which the threads ran.
        std::vector<int> esperado(100);
        std::iota(esperado.begin(), esperado.end(), 1);
        EXPECT_EQ(todos, esperado);
        // The returned numbers must also be in the rows. A count of distinct values leaves out
        // nulls, so 100 means every sale has a different number.
        const QString coluna = modelo == TDFeModeloDF::moNFe ? QStringLiteral("NF") : QStringLiteral("N_CFE");
        EXPECT_EQ(
            comprometido(QStringLiteral(R"(select count(distinct "%1") from "VENDAS")").arg(coluna)).toInt(),
            100);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Pre-issue check

TEST_F(EstradaNFeTeste, PreIssueCheckListsEveryProblemOnceAndKnowsForeignAndConsumerBuyers) {
    struct Caso {
        const char* nome;
        TDFeModeloDF modelo;
        QVariantMap cliente; // changes to the seeded customer
        QString esperado;
    };
    // Common to all cases, since the same item is used throughout. Each complaint ends in a
    // carriage return, the last one included, and the comparison is exact.
    const QString item =
        QStringLiteral("Cadastre o CSOSN/CST ICMS do item CAMISETA!\r"
                       "Cadastre o NCM do item CAMISETA!\rCadastre a Unidade do item CAMISETA!\r");
    // Each case blanks some customer fields, and the expected text tells which of them matter. For
    // the customer abroad and for the NFC-e the blanks add nothing after the item's complaints.
    const Caso casos[] = {
        {"domestic customer without document, street or postal code",
         TDFeModeloDF::moNFe,
         {{QStringLiteral("CPF"), QString()},
          {QStringLiteral("RUA"), QString()},
          {QStringLiteral("CEP"), QString()}},
         item + QStringLiteral("Cadastre o CPF/CNPJ do cliente!\rCadastre o Logradouro do cliente!\r"
                               "Cadastre o CEP do cliente!\r")},
        {"customer abroad",
         TDFeModeloDF::moNFe,
         {{QStringLiteral("PAISES_BACEN"), 2496},
          {QStringLiteral("CPF"), QString()},
          {QStringLiteral("BAIRRO"), QString()},
          {QStringLiteral("CEP"), QString()}},
         item},
        {"an NFC-e needs only the name",
         TDFeModeloDF::moNFCe,
         {{QStringLiteral("CPF"), QString()},
          {QStringLiteral("RUA"), QString()},
          {QStringLiteral("CODCIDADE"), QVariant()}},
         item},
    };
    inserirVenda(5, {{QStringLiteral("NOME_EMPRESA"), QString::fromLatin1(kCnpjEmpresa)}});
    inserirItem(5, 1, QStringLiteral("5.102"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The changes of a case are stored, so the whole customer is restored first; otherwise the
        // blanks of one case would show up in the next. There is no condition, so it applies to
        // every customer.
        s_db->exec(
            QStringLiteral(R"(update "CADCLI" set "CPF" = '02.536.490/0001-70', "RUA" = 'AV PAULISTA', )"
                           R"("CEP" = '01310-100', "BAIRRO" = 'BELA VISTA', "PAISES_BACEN" = 1058, )"
                           R"("CODCIDADE" = 3550308)"));
        // Null and empty both become SQL null. Other values are pasted without quotes, which works
        // for a number such as 2496 but not for text.
        for (auto it = c.cliente.cbegin(); it != c.cliente.cend(); ++it)
            s_db->exec(QStringLiteral(R"(update "CADCLI" set "%1" = %2)")
                           .arg(it.key(), it.value().isNull() || it.value().toString().isEmpty()
                                              ? QStringLiteral("null")
                                              : it.value().toString()));
        // The order matters: the model decides which checks apply, and ValidarSaida looks at the
        // sale and the data loaded just before it.
        estrada->SetModeloDF(c.modelo);
        ASSERT_TRUE(estrada->CarregarSaida(QStringLiteral("5")));
        estrada->CarregarDadosSaida();
        // The message list grows over the cases. Remembering its size lets the check below see
        // only this case's messages: a single box with the same text that is returned.
        const int antes = int(dialogos->Messages().size());
        dialogos->Answer(mrOk);
        EXPECT_EQ(estrada->ValidarSaida(), c.esperado);
        EXPECT_EQ(dialogos->Messages().mid(antes), QStringList{c.esperado});
    }
    // Issued by another company than the one logged in.
    s_db->exec(QStringLiteral(R"(update "VENDAS" set "NOME_EMPRESA" = '11.222.333/0001-81')"));
    // Loaded again so that the changed company is seen. The customer and model are still those of
    // the last case, so only the end of the text is compared.
    estrada->CarregarSaida(QStringLiteral("5"));
    dialogos->Answer(mrOk);
    EXPECT_TRUE(estrada->ValidarSaida().endsWith(
        QStringLiteral("CNPJ Emitente difere do CNPJ da empresa que efetuou o login!\r")));
}

// ---------------------------------------------------------------------------------------------------------
// Effects of a stored answer

TEST_F(EstradaNFeTeste, AnswersMoveStockAndReceivablesOnlyOnTheirStatusChange) {
    produto(1, true, 10, 10);
    produto(2, false, 10, 10); // no stock control: never moved
    // Starts at a status other than 100, so the first step is a real change to authorised.
    inserirVenda(7, {{QStringLiteral("NOME_EMPRESA"), QString::fromLatin1(kCnpjEmpresa)},
                     {QStringLiteral("STATUS_COD_ENV"), QStringLiteral("204")}});
    itemDoProduto(7, 1, 1, 3);
    itemDoProduto(7, 2, 2, 4);
    inserirParcela(7, 1);
    // A cash entry for the same sale and instalment, so that cancelling has something to reverse
    // besides the instalment itself.
    inserir(QStringLiteral("DESPCAIXA"), {{QStringLiteral("CODDESPCAIXA"), 1},
                                          {QStringLiteral("CODVENDA"), 7},
                                          {QStringLiteral("PARCELA"), 1},
                                          {QStringLiteral("VALOR"), 100.0}});
    // With the setting off the accounting stock would stay at 10 and the first step could not be
    // seen.
    contabilLigado(true);
    ASSERT_TRUE(estrada->CarregarSaida(QStringLiteral("7")));

    // What the tables must hold after the step: the two stocks of product 1 and the number of
    // instalments and cash entries of the sale.
    struct Passo {
        const char* nome;
        QString status;
        double fisico, contabil;
        int parcelas, caixa;
    };
    // The item has 3 units. Authorising takes them from the accounting stock only, 10 to 7, and
    // cancelling adds 3 to both, so the accounting stock returns to 10 and the physical one
    // reaches 13. Repeating a status must not add or take the 3 again.
    const Passo passos[] = {
        {"authorised: the accounting exit", QStringLiteral("100"), 10, 7, 1, 1},
        {"authorised again: nothing", QStringLiteral("100"), 10, 7, 1, 1},
        {"event batch processed stands for authorised", QStringLiteral("128"), 10, 7, 1, 1},
        {"cancelled: both stocks back, receivables reversed", QStringLiteral("101"), 13, 10, 0, 0},
        {"cancelled again: nothing", QStringLiteral("101"), 13, 10, 0, 0},
    };
    // The steps run on one sale and each starts from what the previous one stored, so they cannot
    // be reordered or run alone.
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.nome);
        estrada->GravarColunasSaida({{QStringLiteral("STATUS_COD_ENV"), p.status}});
        EXPECT_EQ(estoque(1, "ESTOQUE"), p.fisico);
        EXPECT_EQ(estoque(1, "ESTOQUE_CONT"), p.contabil);
        // Product 2 has 4 units in the sale but no stock control, so it stays at 10 through all
        // steps.
        EXPECT_EQ(estoque(2, "ESTOQUE_CONT"), 10);
        EXPECT_EQ(
            comprometido(QStringLiteral(R"(select count(*) from "VCTOVENDA" where "CODVENDA" = 7)")).toInt(),
            p.parcelas);
        EXPECT_EQ(
            comprometido(QStringLiteral(R"(select count(*) from "DESPCAIXA" where "CODVENDA" = 7)")).toInt(),
            p.caixa);
    }
    // Null is read as true, so the check passes only if cancelling stored an explicit false.
    EXPECT_EQ(comprometido(QStringLiteral(R"(select coalesce("FINANCEIRO_EFETIVADO", true) from "VENDAS")"))
                  .toBool(),
              false);
}

TEST_F(EstradaNFeTeste, CancellingAnInvoiceOnlySaleGivesBackNoPhysicalStockAndTheSettingGuardsAccounting) {
    // The flag is given by its column name, which is set to true on the sale; the final stocks are
    // those after authorising and then cancelling.
    struct Caso {
        const char* nome;
        bool contabil;
        const char* marca; // sale flag
        double fisicoFinal, contabilFinal;
    };
    // In the first two cases the physical stock stays at 10 while the accounting one goes to 7 and
    // back. With the setting off it is the other way round: the accounting stock never moves and
    // cancelling brings the physical one to 13.
    const Caso casos[] = {
        {"invoice only", true, "SOMENTE_NF", 10, 10},
        {"grouped invoice", true, "ESTOQUE_NF_GRUPO", 10, 10},
        {"accounting stock off", false, "ESTOQUE", 13, 10},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Stock, sale and instalments are rebuilt for each case, as the previous one has already
        // moved them.
        limpar({"VENDAS", "ITEMVENDA", "CADPROD", "VCTOVENDA"});
        produto(1, true, 10, 10);
        inserirVenda(8, {{QStringLiteral("NOME_EMPRESA"), QString::fromLatin1(kCnpjEmpresa)},
                         {QString::fromLatin1(c.marca), true}});
        itemDoProduto(8, 1, 1, 3);
        contabilLigado(c.contabil);
        estrada->CarregarSaida(QStringLiteral("8"));
        estrada->GravarColunasSaida({{QStringLiteral("STATUS_COD_ENV"), QStringLiteral("100")}});
        // Looks at the stock between the two answers; the final 10 alone would not tell a return
        // from a stock that never moved.
        EXPECT_EQ(estoque(1, "ESTOQUE_CONT"), c.contabil ? 7 : 10);
        estrada->GravarColunasSaida({{QStringLiteral("STATUS_COD_ENV"), QStringLiteral("101")}});
        EXPECT_EQ(estoque(1, "ESTOQUE"), c.fisicoFinal);
        EXPECT_EQ(estoque(1, "ESTOQUE_CONT"), c.contabilFinal);
    }
}

// An installation keeps the company list in a database of its own: the desk's operations (correction,
// cancellation) read the sale where the road wrote it.
TEST_F(EstradaNFeTeste, TheDesksOperationsReadTheSaleFromTheWorkDatabaseNotTheCompanyList) {
    limpar({"VENDAS"});
    inserirVenda(9,
                 {{QStringLiteral("NOME_EMPRESA"), QString::fromLatin1(kCnpjEmpresa)},
                  {QStringLiteral("CHAVE"), QStringLiteral("35260358716523000119550010000000301000000307")}});
    // A second database without sale 9, so a read through the company connection could not find
    // the key.
    TestDatabase lista(QStringLiteral("lista-empresas"));
    TDBConnection& empresas = *modulo->d->ZConnectionEMPRESA;
    // The connection is closed before its database name changes, so that the new name takes effect
    // when it opens again.
    const auto apontar = [&empresas](const QString& banco) {
        empresas.Disconnect();
        empresas.Database = banco;
        empresas.Connect();
    };
    apontar(lista.name());
    // The destructor points the connection back even when a fatal assertion leaves the test early.
    // Declared after the second database, it also runs before that one is destroyed.
    struct Volta {
        std::function<void()> f;
        ~Volta() { f(); }
    } volta{[&] { apontar(s_db->name()); }};
    // The operations object is built over this link, so the link is declared first and outlives
    // it.
    auto ligacao = talvex::sales::EstradaOperacoesDaMesa(*estrada, {});
    talvex::sales::OperacoesNFe operacoes(*ligacao);
    talvex::fiscal::DocumentoFiscal s;
    // Fatal on an exception, as there would be no document whose key could be compared.
    ASSERT_NO_THROW(s = operacoes.LerDocumento(9));
    EXPECT_EQ(s.chave, QStringLiteral("35260358716523000119550010000000301000000307"));
}

TEST_F(EstradaNFeTeste, AFailedStoreLeavesNeitherTheAnswerNorItsEffects) {
    produto(1, true, 10, 10);
    // No status is set, so a null afterwards shows that the 100 was not kept.
    inserirVenda(6, {{QStringLiteral("NOME_EMPRESA"), QString::fromLatin1(kCnpjEmpresa)}});
    itemDoProduto(6, 1, 1, 3);
    contabilLigado(true);
    estrada->CarregarSaida(QStringLiteral("6"));
    // Too long for the column: the whole store is rolled back.
    EXPECT_ANY_THROW(estrada->GravarColunasSaida({{QStringLiteral("STATUS_COD_ENV"), QStringLiteral("100")},
                                                  {QStringLiteral("NF_PROT"), QString(80, 'x')}}));
    // The status fits its column and is refused only along with the long protocol. Null here and
    // an accounting stock of 10, not 7, show that the columns and the stock exit are stored
    // together or not at all.
    EXPECT_TRUE(comprometido(QStringLiteral(R"(select "STATUS_COD_ENV" from "VENDAS")")).isNull());
    EXPECT_EQ(estoque(1, "ESTOQUE_CONT"), 10);
    // A name that is not a column never reaches the statement.
    EXPECT_ANY_THROW(estrada->GravarColunasSaida({{QStringLiteral("NF\"; drop table x; --"), 1}}));
}

// ---------------------------------------------------------------------------------------------------------
// Mail texts

// The company register, the sales desk, the purchase NF-e window and the slip mail keep message texts in one
// form: what one writes, the others read unchanged, accents and line breaks included.
TEST_F(EstradaNFeTeste, MailTextsOfTheCompanyRegisterReadTheSameInEveryMailOfTheCompany) {
    // Holds what a change of form would damage: accented letters, a long dash and a line break.
    const QString texto = QStringLiteral("Prezado cliente,\nSegue a NF-e nº 42 — atenção à data.");
    TCustomIniFile& ini = *modulo->d->Ini;
    {
        // Kept in a block of its own so the register's object is gone before the others read,
        // which leaves them only what was written to the settings.
        talvex::registers::ConfigEmpresa cadastro(ini, QString::fromLatin1(kCnpjEmpresa));
        cadastro.Carregar();
        cadastro.SetValor(QStringLiteral("NFe.Assunto"), QStringLiteral("Nota fiscal eletrônica"));
        cadastro.SetValor(QStringLiteral("NFe.Mensagem"), texto);
        cadastro.Gravar();
    }
    const QString chave = QStringLiteral("Mensagem_58716523000119");
    // The raw stored form. Every later save is compared with it, so a writer with a different
    // escaping fails even if it can read its own text.
    const QString gravado = ini.ReadString(QStringLiteral("Email"), chave, QString());

    // Loads the subject and message into the road; saving them unchanged must write the same
    // stored text.
    estrada->ConfigurarEmissaoDF();
    EXPECT_EQ(estrada->AssuntoEmail, QStringLiteral("Nota fiscal eletrônica"));
    EXPECT_EQ(estrada->MensagemEmail, texto);
    estrada->SalvarConfiguracoesEmail();
    EXPECT_EQ(ini.ReadString(QStringLiteral("Email"), chave, QString()), gravado);

    // The purchase side makes the same round trip from the same section and key, so it must read
    // the register's text and leave it as it was.
    talvex::fiscal::NFeCompraEmailConfig compra(ini, QString::fromLatin1(kCnpjEmpresa));
    compra.Carregar();
    EXPECT_EQ(compra.Assunto, QStringLiteral("Nota fiscal eletrônica"));
    EXPECT_EQ(compra.Mensagem, texto);
    compra.Gravar();
    EXPECT_EQ(ini.ReadString(QStringLiteral("Email"), chave, QString()), gravado);

    // The slip mail keeps its own keys in the same form.
    ini.WriteString(QStringLiteral("BoletoEmail"), chave, gravado);
    // The slip mail is built over the module's own billing queries and reads the section filled
    // just above.
    talvex::finance::TCobrancaBancaria cobranca(talvex::test::cobrancaDoModulo(modulo->d.get()),
                                                modulo->host->Familia<talvex::host::FamiliaBoleto>());
    talvex::finance::TBoletoEmail boleto(cobranca);
    boleto.Carregar();
    // Here the message is a list of lines, so the text is compared split at its line break, giving
    // two entries. Saving must join them back into the same stored form.
    EXPECT_EQ(boleto.Mensagem, texto.split(u'\n'));
    boleto.Gravar();
    EXPECT_EQ(ini.ReadString(QStringLiteral("BoletoEmail"), chave, QString()), gravado);
}

} // namespace
} // namespace talvex::test::estrada_nfe_test
