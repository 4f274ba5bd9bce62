#include "commerce/purchase_orders/pedido_compra_dados.h"
#include "commerce/purchases/frm_compra.h"
#include "commerce/purchases/frm_imp_pedido_compra.h"
#include "commerce/purchases/importa_pedido.h"
#include "tests/commerce/compra_fixture.h"

#include "platform/db/db_error.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTimer>
#include <algorithm>
#include <thread>
#include <tuple>

// A namespace of its own: its file-local names stay apart from its neighbours' in a unity batch.
namespace pedido_compra_test {

using talvex::commerce::CompraDados;
using talvex::commerce::ImportaPedidoDados;
using talvex::commerce::PedidoCompraDados;
using talvex::test::CompraTest;

namespace {

class PedidoCompraTest : public CompraTest {
protected:
    static void SetUpTestSuite() { criarBanco(QStringLiteral("pedido-compra")); }
    void SetUp() override {
        s_db->exec(QStringLiteral(
            R"(DELETE FROM "ITEMPEDIDO_COMPRA"; DELETE FROM "PEDIDO_COMPRA"; DELETE FROM "NUMERACAO")"));
        CompraTest::SetUp();
    }
    PedidoCompraDados& pedidos() {
        m_pedidos = std::make_unique<PedidoCompraDados>(modulo->trabalho());
        return *m_pedidos;
    }
    // An item typed into the order being edited.
    static void item(PedidoCompraDados& p, int prod, double qtde, double preco, double ipi) {
        ASSERT_TRUE(p.IncluirItem());
        p.DefinirProduto(prod);
        TDBQuery& i = p.ZTItens();
        i.FieldByName(QStringLiteral("ITEMPED_QTDE")).SetAsFloat(qtde);
        i.FieldByName(QStringLiteral("ITEMPED_PRECO")).SetAsCurrency(Currency(preco));
        i.FieldByName(QStringLiteral("PERCENTIPI")).SetAsFloat(ipi);
        ASSERT_TRUE(p.PostarItem());
    }
    static double valor(TDBQuery& q, const char* coluna) {
        return q.FieldByName(QString::fromLatin1(coluna)).AsFloat();
    }
    // An order as another workstation saved it, with its items (ordered, remaining, status).
    static void gravado(int cod, const QString& status,
                        const QList<std::tuple<int, double, double, QString>>& itens, int codForn = 1,
                        const QString& transp = QStringLiteral("NULL")) {
        s_db->exec(
            QStringLiteral(R"(INSERT INTO "PEDIDO_COMPRA" ("CODPEDIDO", "DATA", "CODFORN", "CODCOMP", )"
                           R"("CODTRANSP", "CODFORMAPAGTO", "STATUS", "PEDIDO_SERVICO") VALUES )"
                           R"((%1, CURRENT_DATE - %1, %2, 7, %3, 4, '%4', false))")
                .arg(cod)
                .arg(codForn)
                .arg(transp, status));
        int n = 0;
        for (const auto& [prod, qtde, resta, st] : itens)
            s_db->exec(
                QStringLiteral(
                    R"(INSERT INTO "ITEMPEDIDO_COMPRA" ("CODPEDIDO", "N_ITEM", "CODPROD", "DESC_ITEM", )"
                    R"("ITEMPED_QTDE", "ITEMPED_PRECO", "PERCENTIPI", "ESTOQUEPARCIAL", "STATUS") )"
                    R"(VALUES (%1, %2, %3, 'ITEM %3', %4, 10, 0, %5, '%6'))")
                    .arg(cod)
                    .arg(++n)
                    .arg(prod)
                    .arg(qtde)
                    .arg(resta)
                    .arg(st));
    }
    std::unique_ptr<PedidoCompraDados> m_pedidos;
};

// The worked order: 10 x 2.50 with 10 % IPI and 4 x 5.00 make 45.00 of goods and 2.50 of IPI; the freight
// counts only when the supplier charges it, and each discount box gives the other its share.
TEST_F(PedidoCompraTest, TotalsFollowFreightTypeAndBothDiscountBoxes) {
    auto& p = pedidos();
    p.Incluir();
    ASSERT_TRUE(p.Editando());
    item(p, 42, 10, 2.50, 10);
    item(p, 43, 4, 5.00, 0);
    TDBQuery& c = p.ZTPedido();
    EXPECT_DOUBLE_EQ(valor(c, "SUBTOTAL"), 45.00);
    EXPECT_DOUBLE_EQ(valor(c, "IPI"), 2.50);
    p.DefinirFrete(QStringLiteral("20,00"));
    struct Caso {
        const char *tipo, *percentual, *valor;
        double total, descValor, desconto;
    } casos[] = {
        {"CIF", nullptr, "5,00", 62.50, 5.00, 5.0 / 45 * 100},
        {"FOB", nullptr, "5,00", 42.50, 5.00, 5.0 / 45 * 100},
        {"FOB", "10", nullptr, 42.75, 4.75, 10},
        {"FOB", nullptr, "4,75", 42.75, 4.75, 4.75 / 45 * 100},
        {"CIF", nullptr, "0", 67.50, 0, 0},
        {"FOB", "0", nullptr, 47.50, 0, 0},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.tipo) + " " + (k.percentual ? k.percentual : k.valor));
        p.DefinirTipoFrete(QString::fromLatin1(k.tipo));
        if (k.percentual)
            p.DefinirDescontoPercentual(QString::fromLatin1(k.percentual));
        else
            p.DefinirDescontoValor(QString::fromLatin1(k.valor));
        EXPECT_DOUBLE_EQ(valor(c, "TOTAL"), k.total);
        EXPECT_DOUBLE_EQ(valor(c, "DESCVALOR"), k.descValor);
        EXPECT_NEAR(valor(c, "DESCONTO"), k.desconto, 1e-9);
    }
    // Switching the type moves the freight in and out, the discount kept.
    p.DefinirDescontoValor(QStringLiteral("5,00"));
    for (auto [tipo, total] : {std::pair{"CIF", 62.50}, std::pair{"FOB", 42.50}, std::pair{"CIF", 62.50}}) {
        p.DefinirTipoFrete(QString::fromLatin1(tipo));
        EXPECT_DOUBLE_EQ(valor(c, "TOTAL"), total) << tipo;
    }
    ASSERT_TRUE(p.Salvar());
    EXPECT_EQ(p.CodPedido(), 1) << "an empty table gives 1";
    EXPECT_DOUBLE_EQ(
        ler(QStringLiteral(R"(select "TOTAL" from "PEDIDO_COMPRA" where "CODPEDIDO" = 1)")).toDouble(),
        62.50);
    EXPECT_EQ(
        ler(QStringLiteral(R"(select count(*) from "ITEMPEDIDO_COMPRA" where "CODPEDIDO" = 1)")).toInt(), 2);
    // A discount as a value on an order without goods has no percentage.
    p.Incluir();
    p.DefinirDescontoValor(QStringLiteral("3,00"));
    EXPECT_DOUBLE_EQ(valor(p.ZTPedido(), "DESCONTO"), 0);
    p.Cancelar();
    EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(u'|').toStdString();
}

// Numbers come from the highest order under the lock of the counters; the drafts of two workstations never
// meet (each has its own temporary key), and their items follow the number each save gives.
TEST_F(PedidoCompraTest, NumbersFollowTheHighestOrderAndDraftsNeverMeet) {
    gravado(57, QStringLiteral("EM ABERTO"), {});
    auto outra = sessao();
    PedidoCompraDados a(modulo->trabalho()), b(*outra);
    a.Incluir();
    b.Incluir();
    EXPECT_NE(a.CodPedido(), b.CodPedido());
    EXPECT_LT(a.CodPedido(), 0);
    item(a, 42, 1, 1, 0);
    item(b, 43, 2, 1, 0);
    item(b, 44, 3, 1, 0);
    ASSERT_TRUE(b.Salvar());
    ASSERT_TRUE(a.Salvar());
    EXPECT_EQ(b.CodPedido(), 58);
    EXPECT_EQ(a.CodPedido(), 59);
    EXPECT_EQ(
        ler(QStringLiteral(R"(select string_agg("CODPEDIDO" || ':' || "CODPROD", ',' order by "CODPROD") )"
                           R"(from "ITEMPEDIDO_COMPRA")"))
            .toString(),
        QStringLiteral("59:42,58:43,58:44"));
    // "Consulta N° Pedido:": letters only do nothing, the zeros before a number do not count.
    a.Posicionar(57);
    EXPECT_FALSE(a.ConsultaNumero(QStringLiteral("abc")));
    EXPECT_EQ(a.CodPedido(), 57);
    EXPECT_TRUE(a.ConsultaNumero(QStringLiteral("00058")));
    EXPECT_EQ(a.CodPedido(), 58);
    EXPECT_EQ(a.ZTItens().RecordCount(), 2);
    EXPECT_TRUE(dialogos->Shown().empty());
    dialogos->Answer(mrOk);
    EXPECT_FALSE(a.ConsultaNumero(QStringLiteral("77")));
    EXPECT_EQ(dialogos->Messages(), QStringList{QStringLiteral("Pedido não encontrado!")});
}

TEST_F(PedidoCompraTest, ItemsKeepWhatWasReceivedAndEachFailureHasItsMessage) {
    gravado(5, QStringLiteral("PARCIAL"),
            {{42, 10, 0, QStringLiteral("FINALIZADO")},
             {43, 8, 4, QStringLiteral("PARCIAL")},
             {44, 6, 6, QStringLiteral("EM ABERTO")}});
    auto& p = pedidos();
    p.Posicionar(5);
    ASSERT_TRUE(p.Alterar());
    TDBQuery& i = p.ZTItens();
    // A partly received item stays as it is.
    ASSERT_TRUE(i.Locate(QStringLiteral("CODPROD"), 43));
    dialogos->Answer(mrOk);
    EXPECT_FALSE(p.EditarItem());
    EXPECT_EQ(dialogos->Messages(),
              QStringList{QStringLiteral("Não é possível alterar o item com status PARCIAL!!!")});
    // A finished item ordered again for 12 has 2 to come, not 12.
    ASSERT_TRUE(i.Locate(QStringLiteral("CODPROD"), 42));
    ASSERT_TRUE(p.EditarItem());
    i.FieldByName(QStringLiteral("ITEMPED_QTDE")).SetAsFloat(12);
    ASSERT_TRUE(p.PostarItem());
    EXPECT_DOUBLE_EQ(valor(i, "ESTOQUEPARCIAL"), 2);
    EXPECT_EQ(i.FieldByName(QStringLiteral("STATUS")).AsString(), QStringLiteral("PARCIAL"));
    // Deleting the middle item, the next one still takes a new number.
    ASSERT_TRUE(i.Locate(QStringLiteral("N_ITEM"), 2));
    p.ExcluirItem();
    item(p, 43, 1, 3, 0);
    EXPECT_EQ(i.FieldByName(QStringLiteral("N_ITEM")).AsInteger(), 4);
    EXPECT_DOUBLE_EQ(valor(i, "ESTOQUEPARCIAL"), 1) << "a new item has all of it to come";

    // No product: dropped with its message.
    dialogos->Answer(mrOk);
    dialogos->Answer(mrOk);
    ASSERT_TRUE(p.IncluirItem());
    EXPECT_FALSE(p.PostarItem());
    // Another workstation took the next number meanwhile: the duplicate is named and dropped.
    s_db->exec(QStringLiteral(R"(INSERT INTO "ITEMPEDIDO_COMPRA" ("CODPEDIDO", "N_ITEM", "CODPROD") )"
                              R"(VALUES (5, 5, 44))"));
    ASSERT_TRUE(p.IncluirItem());
    p.DefinirProduto(44);
    EXPECT_FALSE(p.PostarItem());
    EXPECT_NE(i.State(), TDataSetState::dsInsert);
    EXPECT_EQ(dialogos->Messages().mid(1),
              (QStringList{QStringLiteral("Nenhum item foi selecionado, operação cancelada!"),
                           QStringLiteral("Produto já incluso!")}));
    // Any other failure reaches the caller with its own text; the item stays as typed.
    s_db->exec(QStringLiteral(R"(DELETE FROM "ITEMPEDIDO_COMPRA" WHERE "CODPEDIDO" = 5 AND "N_ITEM" = 5)"));
    ASSERT_TRUE(p.IncluirItem());
    p.DefinirProduto(44);
    i.FieldByName(QStringLiteral("DESC_ITEM")).SetAsString(QString(150, QLatin1Char('X')));
    EXPECT_THROW(p.PostarItem(), EDatabaseError);
    EXPECT_EQ(i.State(), TDataSetState::dsInsert);
    EXPECT_EQ(dialogos->Messages().size(), 3) << "no message of its own";
    p.CancelarItem();
    ASSERT_TRUE(p.Salvar());
    EXPECT_EQ(ler(QStringLiteral(R"(select "STATUS" from "PEDIDO_COMPRA" where "CODPEDIDO" = 5)")).toString(),
              QStringLiteral("PARCIAL"));
    EXPECT_EQ(
        ler(QStringLiteral(R"(select string_agg("N_ITEM" || ':' || "ESTOQUEPARCIAL", ',' order by "N_ITEM") )"
                           R"(from "ITEMPEDIDO_COMPRA" where "CODPEDIDO" = 5)"))
            .toString(),
        QStringLiteral("1:2,3:6,4:1"));

    // Deleting asks; yes takes the order with every item, delivered or not.
    dialogos->Answer(mrNo);
    EXPECT_FALSE(p.Excluir());
    dialogos->Answer(mrYes);
    EXPECT_TRUE(p.Excluir());
    EXPECT_EQ(
        ler(QStringLiteral(R"(select count(*) from "ITEMPEDIDO_COMPRA" where "CODPEDIDO" = 5)")).toInt(), 0);
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "PEDIDO_COMPRA")")).toInt(), 0);
    EXPECT_EQ(dialogos->Messages().mid(3),
              QStringList(2, QStringLiteral("Tem certeza que deseja excluir este pedido?")));
}

// Leaving an order in edit asks; no keeps the edit, yes rolls back this order only, never another tab's
// work on the shared connection.
TEST_F(PedidoCompraTest, ClosingInEditAsksAndRollsBackOnlyThisOrder) {
    TDBConnection& trabalho = modulo->trabalho();
    trabalho.StartTransaction();
    trabalho.ExecSQL(QStringLiteral(R"(INSERT INTO "CADVEND" ("CODVEND", "NOME") VALUES (30, 'OUTRA ABA'))"));
    auto& p = pedidos();
    p.Incluir();
    item(p, 42, 2, 3, 0);
    dialogos->Answer(mrNo);
    EXPECT_FALSE(p.PodeFechar());
    EXPECT_TRUE(p.Editando());
    dialogos->Answer(mrYes);
    EXPECT_TRUE(p.PodeFechar());
    EXPECT_FALSE(p.Editando());
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "ITEMPEDIDO_COMPRA")")).toInt(), 0);
    EXPECT_EQ(dialogos->Messages(),
              QStringList(
                  2, QStringLiteral("Tem certeza que deseja sair sem salvar as alterações desta condição?")));
    EXPECT_EQ(trabalho.ExecSQLScalar(QStringLiteral(R"(select count(*) from "CADVEND" where "CODVEND" = 30)"))
                  .toInt(),
              1);
    trabalho.Rollback();
}

// The import lists what is still to be received, brings the rest of each item under its order number and
// refuses a second import of one order.
TEST_F(PedidoCompraTest, ImportBringsWhatIsLeftOfOpenAndPartlyReceivedOrders) {
    gravado(11, QStringLiteral("PARCIAL"),
            {{42, 10, 10, QStringLiteral("EM ABERTO")},
             {43, 5, 0, QStringLiteral("FINALIZADO")},
             {44, 8, 4, QStringLiteral("PARCIAL")}},
            1, QStringLiteral("0"));
    gravado(12, QStringLiteral("FINALIZADO"), {{42, 3, 0, QStringLiteral("FINALIZADO")}});
    gravado(13, QStringLiteral("EM ABERTO"), {{43, 7, 7, QStringLiteral("EM ABERTO")}}, 2);
    auto& compra = abrir();
    compra.Incluir();
    compra.ZTCompras().FieldByName(QStringLiteral("CODTRANSP")).SetAsInteger(2);
    ImportaPedidoDados imp(compra);
    imp.Abrir();
    QList<int> listados;
    for (TDBQuery& q = imp.ZQPedidos(); !q.Eof(); q.Next())
        listados << q.FieldByName(QStringLiteral("CODPEDIDO")).AsInteger();
    EXPECT_EQ(listados, QList<int>({13, 11})) << "by issue date, the finished order left out";

    dialogos->Answer(mrOk);
    dialogos->Answer(mrOk);
    EXPECT_FALSE(imp.PesquisarFornecedor(QStringLiteral("NINGUEM")));
    EXPECT_FALSE(imp.PesquisarNumero(QStringLiteral("12")));
    EXPECT_EQ(dialogos->Messages(), QStringList(2, QStringLiteral("Pedido não encontrado!")));
    ASSERT_TRUE(imp.PesquisarFornecedor(QStringLiteral("alfa")));
    ASSERT_TRUE(imp.PesquisarNumero(QStringLiteral("11")));
    EXPECT_EQ(imp.ZQItens().RecordCount(), 3);
    ASSERT_TRUE(imp.Importar());
    TDBQuery& i = compra.ZTItemCompra();
    QStringList itens;
    for (i.First(); !i.Eof(); i.Next())
        itens << QStringLiteral("%1:%2x%3@%4")
                     .arg(i.FieldByName(QStringLiteral("N_ITEM")).AsInteger())
                     .arg(i.FieldByName(QStringLiteral("CODPROD")).AsInteger())
                     .arg(i.FieldByName(QStringLiteral("ITEMCOM_QTDE")).AsFloat())
                     .arg(i.FieldByName(QStringLiteral("CODORCIMP")).AsInteger());
    EXPECT_EQ(itens, QStringList({QStringLiteral("1:42x10@11"), QStringLiteral("3:44x4@11")}));
    TDBQuery& c = compra.ZTCompras();
    EXPECT_EQ(c.FieldByName(QStringLiteral("CODFORN")).AsInteger(), 1);
    EXPECT_EQ(c.FieldByName(QStringLiteral("CODCOMP")).AsInteger(), 7);
    EXPECT_EQ(c.FieldByName(QStringLiteral("CODFORMAPAGTO")).AsInteger(), 4);
    EXPECT_EQ(c.FieldByName(QStringLiteral("CODTRANSP")).AsInteger(), 2) << "a carrier of 0 is not copied";
    EXPECT_DOUBLE_EQ(valor(c, "SUBTOTAL"), 140);
    EXPECT_EQ(compra.auxtransp, 1);

    dialogos->Answer(mrOk);
    EXPECT_FALSE(imp.Importar());
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Pedido já importado nesta entrada!"));
    EXPECT_EQ(i.RecordCount(), 2);
    // A typed item goes on after the imported numbers.
    ASSERT_TRUE(compra.AdicionaProduto(QStringLiteral("43"), QStringLiteral("codigoID")));
    compra.PostarItem();
    EXPECT_EQ(i.FieldByName(QStringLiteral("N_ITEM")).AsInteger(), 4);
    // Abandoning the purchase drops what the import wrote.
    compra.Cancelar();
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "ITEMCOMPRA")")).toInt(), 0);
}

// Two workstations saving new orders at the same moment never take one number, and each order keeps its
// own items.
TEST_F(PedidoCompraTest, TwoWorkstationsSavingAtOnceNeverShareANumber) {
    QList<int> numeros[2];
    std::thread estacoes[2];
    for (int e = 0; e < 2; ++e)
        estacoes[e] = std::thread([e, &numeros] {
            auto c = sessao();
            {
                PedidoCompraDados p(*c);
                for (int i = 0; i < 15; ++i) {
                    p.Incluir();
                    p.IncluirItem();
                    p.DefinirProduto(42 + e);
                    p.ZTItens().FieldByName(QStringLiteral("ITEMPED_QTDE")).SetAsFloat(i + 1);
                    p.PostarItem();
                    p.Salvar();
                    numeros[e] << p.CodPedido();
                }
            }
            c->Disconnect();
        });
    for (auto& t : estacoes)
        t.join();
    QSet<int> todos;
    for (const auto& lista : numeros)
        for (int n : lista)
            todos.insert(n);
    EXPECT_EQ(todos.size(), 30);
    EXPECT_EQ(*std::min_element(todos.begin(), todos.end()), 1);
    EXPECT_EQ(*std::max_element(todos.begin(), todos.end()), 30);
    // One item per order, none left under a temporary key.
    EXPECT_EQ(ler(QStringLiteral(
                      R"(select count(distinct "CODPEDIDO") from "ITEMPEDIDO_COMPRA" where "CODPEDIDO" > 0)"))
                  .toInt(),
              30);
    EXPECT_EQ(
        ler(QStringLiteral(R"(select count(*) from "ITEMPEDIDO_COMPRA" where "CODPEDIDO" <= 0)")).toInt(), 0);
}

// Two workstations on one order: while the first edits it the second can neither edit nor delete it; once
// the first has saved or abandoned, the second edits the order as the first left it.
TEST_F(PedidoCompraTest, AnOrderIsEditedByOneWorkstationAtATime) {
    gravado(21, QStringLiteral("EM ABERTO"), {{42, 10, 10, QStringLiteral("EM ABERTO")}});
    PedidoCompraDados a(modulo->trabalho()), b(modulo->trabalho());
    a.Posicionar(21);
    b.Posicionar(21);
    ASSERT_TRUE(a.Alterar());
    a.DefinirFrete(QStringLiteral("5,00"));
    dialogos->Answer(mrOk);
    EXPECT_FALSE(b.Alterar());
    EXPECT_FALSE(b.Editando());
    dialogos->Answer(mrYes);
    dialogos->Answer(mrOk);
    EXPECT_FALSE(b.Excluir());
    const QString emEdicao = QStringLiteral("Pedido em edição em outra estação!");
    EXPECT_EQ(
        dialogos->Messages(),
        QStringList({emEdicao, QStringLiteral("Tem certeza que deseja excluir este pedido?"), emEdicao}));
    EXPECT_EQ(
        ler(QStringLiteral(R"(select count(*) from "ITEMPEDIDO_COMPRA" where "CODPEDIDO" = 21)")).toInt(), 1);
    ASSERT_TRUE(a.Salvar());
    ASSERT_TRUE(b.Alterar());
    EXPECT_EQ(b.ZTPedido().FieldByName(QStringLiteral("VALORFRETE")).AsCurrency(), Currency(5));
    b.Cancelar();
    // An abandoned edit frees the order too.
    ASSERT_TRUE(a.Alterar());
    a.Cancelar();
    ASSERT_TRUE(b.Alterar());
    b.Cancelar();
    EXPECT_EQ(dialogos->Messages().size(), 3);
}

// What saved purchases received leaves each order item: ordered less every linked purchase item, so a
// purchase saved again changes nothing and a purchase gone gives its quantity back.
TEST_F(PedidoCompraTest, SavedPurchasesLeaveTheirOrdersWhatIsStillToCome) {
    gravado(31, QStringLiteral("EM ABERTO"), {{42, 10, 10, QStringLiteral("EM ABERTO")}});
    gravado(32, QStringLiteral("EM ABERTO"), {{43, 10, 10, QStringLiteral("EM ABERTO")}});
    const auto receber = [&](int pedido, double qtde) {
        auto& compra = abrir();
        compra.Incluir();
        ImportaPedidoDados imp(compra);
        EXPECT_TRUE(imp.PesquisarNumero(QString::number(pedido)));
        EXPECT_TRUE(imp.Importar());
        compra.ZTCompras().FieldByName(QStringLiteral("CODFORMAPAGTO")).Clear();
        TDBQuery& i = compra.ZTItemCompra();
        i.First();
        i.Edit();
        i.FieldByName(QStringLiteral("ITEMCOM_QTDE")).SetAsFloat(qtde);
        compra.PostarItem();
        EXPECT_TRUE(compra.Salvar());
        return compra.CodCompra();
    };
    const auto saldo = [&](int pedido) {
        return ler(QStringLiteral(
                       R"(select i."ESTOQUEPARCIAL" || ' ' || i."STATUS" || ' ' || p."STATUS" from )"
                       R"("ITEMPEDIDO_COMPRA" i join "PEDIDO_COMPRA" p using ("CODPEDIDO") )"
                       R"(where i."CODPEDIDO" = %1)")
                       .arg(pedido))
            .toString();
    };
    receber(32, 10);
    EXPECT_EQ(saldo(32), QStringLiteral("0 FINALIZADO FINALIZADO"));
    const int primeira = receber(31, 4);
    EXPECT_EQ(saldo(31), QStringLiteral("6 PARCIAL PARCIAL"));
    receber(31, 3);
    EXPECT_EQ(saldo(31), QStringLiteral("3 PARCIAL PARCIAL"));
    // The second purchase saved again.
    ASSERT_TRUE(compra->Alterar());
    ASSERT_TRUE(compra->Salvar());
    EXPECT_EQ(saldo(31), QStringLiteral("3 PARCIAL PARCIAL"));
    // The first purchase deleted: its 4 are to come again.
    compra->VinculaCodCompra(primeira, false, QStringLiteral("01/01/0001"));
    dialogos->Answer(mrYes);
    ASSERT_TRUE(compra->Excluir());
    EXPECT_EQ(saldo(31), QStringLiteral("7 PARCIAL PARCIAL"));
    EXPECT_EQ(dialogos->Messages(),
              QStringList{QStringLiteral(
                  "Deseja EXCLUIR esta ENTRADA? \nATENÇÃO: A exclusão não pode ser desfeita!")});
}

// The purchase screen's "I&mportar Pedido...": the dialog searches by name as it is typed and by number
// when the box is left, and its import fills the screen's items and totals.
TEST_F(PedidoCompraTest, TheImportDialogFindsAnOrderAndFillsThePurchaseScreen) {
    gravado(21, QStringLiteral("EM ABERTO"),
            {{42, 6, 6, QStringLiteral("EM ABERTO")}, {43, 2, 2, QStringLiteral("EM ABERTO")}});
    gravado(22, QStringLiteral("EM ABERTO"), {{44, 1, 1, QStringLiteral("EM ABERTO")}}, 2);
    Tfrmcompra tela(modulo->trabalho(), {s_db->server().user, 1}, nullptr);
    const auto antes = Tfrmcompra::OnImportarPedido;
    Tfrmcompra::OnImportarPedido = [](Tfrmcompra& t) {
        TfrmImpPedidoCompra d(t.Dados(), &t);
        d.show();
        QApplication::setActiveWindow(&d);
        EXPECT_EQ(d.Dados().ZQPedidos().RecordCount(), 2);
        d.edtPesquisa->setFocus();
        d.edtPesquisa->setText(QStringLiteral("beta"));
        emit d.edtPesquisa->textEdited(QStringLiteral("beta"));
        EXPECT_EQ(d.edtPesquisa->text(), QStringLiteral("BETA"));
        EXPECT_EQ(d.Dados().ZQPedidos().RecordCount(), 1);
        d.rbNumero->setChecked(true);
        d.edtPesquisa->setText(QStringLiteral("21"));
        d.edtPesquisa->setModified(true);
        d.btnImportar->setFocus(); // leaving the box searches by number
        QApplication::processEvents();
        EXPECT_EQ(d.Dados().ZQItens().RecordCount(), 2);
        d.btnImportar->click();
        EXPECT_EQ(d.result(), int(QDialog::Accepted));
    };
    tela.show();
    QApplication::setActiveWindow(&tela);
    tela.IncluirClick();
    ASSERT_TRUE(tela.btnImportarPedido->isEnabled());
    tela.btnImportarPedido->click();
    Tfrmcompra::OnImportarPedido = antes;
    EXPECT_EQ(tela.Dados().ZTItemCompra().RecordCount(), 2);
    EXPECT_EQ(tela.lblTotalProdutos->text(), QStringLiteral("80,00"));
    EXPECT_EQ(tela.Dados().ZTCompras().FieldByName(QStringLiteral("CODFORN")).AsInteger(), 1);
    EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(u'|').toStdString();
    tela.CancelarClick();
}

} // namespace

} // namespace pedido_compra_test
