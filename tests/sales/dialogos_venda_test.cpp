/*
 * Runs the two sales dialogs against a seeded test database and checks both what they show and
 * what reaches the query's record. The database is filled once and shared by the suite through a
 * static pointer, while every test gets its own module and works on that module's connection.
 * Events are sent, or the exit handlers called directly, and then the dialog result, the record
 * and the collected messages are compared. The tests that change the instalment roll their work
 * back, so the next one finds the row as stored.
 */
#include "sales/alt_vcto_venda.h"
#include "sales/venda_produto_saida.h"

#include "platform/base/dialogs_scripted.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "sales/venda_produto_dados.h"
#include "tests/registers/dm_fixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <gtest/gtest.h>

using talvex::test::ModuloNoBanco;
using talvex::test::TestDatabase;

namespace {

class DialogosVendaTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_db = std::make_unique<TestDatabase>(QStringLiteral("dialogos-venda"));
        s_db->exec(QStringLiteral(R"(INSERT INTO "CADCLI" ("CODCLI", "RAZAOSOC") VALUES (1, 'MERCADO SOL'), )"
                                  R"((2, 'PADARIA LUA'))"));
        s_db->exec(QStringLiteral(R"(INSERT INTO "CADVEND" ("CODVEND", "NOME") VALUES (1, 'ANA'))"));
        // The times sit around the end of 10 June: sale 2 at 23:30 still belongs to that day, sale
        // 3 is one second into the next, and sale 4 lies before any June start date.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "VENDAS" ("CODVENDA", "CODCLI", "CODVEND", "DATA") VALUES (1, 1, 1, '2026-06-01 08:00'), )"
            R"((2, 1, 1, '2026-06-10 23:30'), (3, 2, 1, '2026-06-11 00:00:01'), (4, 2, 1, '2026-05-20'))"));
        // One item per sale, so an item and customer pair names its sale: CAFE/MERCADO SOL is sale
        // 1, CAFE/PADARIA LUA is sale 3.
        s_db->exec(QStringLiteral(R"(INSERT INTO "ITEMVENDA" ("CODVENDA", "DESC_ITEM", "ITEMVEN_QTDE", )"
                                  R"("ITEMVEN_PRECO") VALUES (1, 'CAFE', 1, 10), (2, 'ACUCAR', 2, 4.5), )"
                                  R"((3, 'CAFE', 3, 10), (4, 'CAFE EM GRAOS', 1, 30))"));
        // The instalment starts as a card payment with brand and authorisation filled, otherwise
        // clearing them could not be observed.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "VCTOVENDA" ("ID_VCTOVENDA", "PARCELA", "TIPOPAGTO", "TIPO_BANDEIRA", )"
            R"("CODIGO_AUTORIZACAO") VALUES (1, 1, 'CARTAO CREDITO', 'ELO ', '123456'))"));
    }
    static void TearDownTestSuite() { s_db.reset(); }
    // Made anew for each test and destroyed with the fixture object, before TearDownTestSuite
    // drops the database under it.
    void SetUp() override { modulo = std::make_unique<ModuloNoBanco>(*s_db); }

    static inline std::unique_ptr<TestDatabase> s_db;
    std::unique_ptr<ModuloNoBanco> modulo;
};

TEST_F(DialogosVendaTest, CardKindsOpenTheBrandAndOtherKindsClearIt) {
    TDBQuery parcela(&modulo->trabalho());
    parcela.SQL.SetText(QStringLiteral(R"(select * from "VCTOVENDA" where "ID_VCTOVENDA" = 1)"));
    parcela.Open();
    TDataSource fonte(&parcela);
    TfrmAltVctoVenda dialogo;
    dialogo.SetDataSource(&fonte);
    std::vector<bool> marcas;
    // Records each call in order, so the comparison at the end proves both the values and that
    // each ending reported once.
    dialogo.OnCancelamentoParcelas = [&](bool cancelado) { marcas.push_back(cancelado); };
    dialogo.show();
    QApplication::processEvents();

    dialogo.cbxTipoPagamento->setEditText(QStringLiteral("cartao credito"));
    EXPECT_EQ(dialogo.cbxTipoPagamento->currentText(), QStringLiteral("CARTAO CREDITO"));
    // Called directly in place of leaving the box, so the check does not depend on focus.
    dialogo.TipoPagamentoExit();
    EXPECT_TRUE(dialogo.cbxBandeira->isEnabled());
    EXPECT_TRUE(dialogo.edtAutorizacao->isEnabled());
    EXPECT_EQ(dialogo.edtAutorizacao->text(), QStringLiteral("123456"));

    dialogo.cbxTipoPagamento->setEditText(QStringLiteral("DINHEIRO"));
    dialogo.TipoPagamentoExit();
    EXPECT_FALSE(dialogo.cbxBandeira->isEnabled());
    EXPECT_FALSE(dialogo.edtAutorizacao->isEnabled());
    // The record itself must hold null, as a disabled box alone would leave the old brand and code
    // to be stored.
    EXPECT_TRUE(parcela.FieldByName(QStringLiteral("TIPO_BANDEIRA")).IsNull());
    EXPECT_TRUE(parcela.FieldByName(QStringLiteral("CODIGO_AUTORIZACAO")).IsNull());
    // With its own record the payment form is not bound.
    EXPECT_EQ(dialogo.cbxFormaPagamento->Binding().DataField(), QString());

    // Ends the dialog as accepted; it is shown again so that the Cancel click acts on an open
    // dialog.
    dialogo.DescricaoExit();
    EXPECT_EQ(dialogo.result(), QDialog::Accepted);
    dialogo.show();
    dialogo.btnCancelar->click();
    EXPECT_EQ(dialogo.result(), QDialog::Rejected);
    EXPECT_EQ(marcas, (std::vector<bool>{false, true}));
    modulo->trabalho().Rollback();
}

// What "Dados da Parcela" is given is kept or refused, never changed: a kind picked with the mouse is the
// instalment's, an impossible due date keeps the dialog open naming the box, and so does the caller's check.
TEST_F(DialogosVendaTest, InstalmentDataIsKeptAsGivenOrRefused) {
    enum Acao { Escolher, Digitar, Conferir };
    const struct {
        Acao acao;
        QString texto;
        QString recusa; // empty: accepted
    } casos[] = {
        {Escolher, QStringLiteral("BOLETO"), {}},
        {Digitar, QStringLiteral("3102"),
         QStringLiteral("O campo Vencimento não aceita 31/02/2027: essa data não existe.")},
        {Conferir, QString(), QStringLiteral("O Vencimento vem antes do da parcela 1.")},
    };
    // Run outside the module's connection, so it survives the rollback closing each case. The year
    // 2027 also completes the date typed below.
    s_db->exec(QStringLiteral(R"(UPDATE "VCTOVENDA" SET "VCTO" = '2027-03-15' WHERE "ID_VCTOVENDA" = 1)"));
    for (const auto& c : casos) {
        SCOPED_TRACE(int(c.acao));
        ScopedScriptedDialogs dialogos;
        TDBQuery parcela(&modulo->trabalho());
        parcela.SQL.SetText(QStringLiteral(R"(select * from "VCTOVENDA" where "ID_VCTOVENDA" = 1)"));
        parcela.Open();
        // The record is put in edit state before the dialog sees it; the Cancel closing the case
        // drops whatever was changed.
        parcela.Edit();
        TDataSource fonte(&parcela);
        TfrmAltVctoVenda dialogo;
        dialogo.SetDataSource(&fonte);
        if (c.acao == Conferir)
            dialogo.OnConferir = [&] { return c.recusa; };
        dialogo.show();
        // Qt gives keyboard focus only inside the active window, so without this setFocus might
        // not take effect.
        QApplication::setActiveWindow(&dialogo);
        QApplication::processEvents();
        if (c.acao == Escolher) {
            QComboBox* tipo = dialogo.cbxTipoPagamento;
            tipo->setFocus();
            tipo->showPopup();
            QAbstractItemView* v = tipo->view();
            const QPoint p = v->visualRect(v->model()->index(tipo->findText(c.texto), 0)).center();
            // Item views take mouse events on their viewport, and visualRect answers in viewport
            // coordinates, so the event goes there and not to the view.
            QMouseEvent press(QEvent::MouseButtonPress, p, v->viewport()->mapToGlobal(p), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(v->viewport(), &press);
            QMouseEvent release(QEvent::MouseButtonRelease, p, v->viewport()->mapToGlobal(p), Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(v->viewport(), &release);
            QApplication::processEvents();
        } else if (c.acao == Digitar) {
            dialogo.edtVencimento->setFocus();
            // Typing starts at the day: "3102" fills 31 and then 02, and the year stays, which
            // gives 31/02/2027.
            dialogo.edtVencimento->setSelectedSection(QDateTimeEdit::DaySection);
            for (QChar ch : c.texto) {
                QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
                QApplication::sendEvent(dialogo.edtVencimento, &tecla);
            }
            EXPECT_EQ(dialogo.edtVencimento->text(), QStringLiteral("31/02/2027"));
        }
        // The box refuses a date as it is left, and the dialog again at its end: every message is kept.
        QStringList mostradas;
        // Collects the text of boxes without a prepared answer. The handler refers to a list local
        // to this round, so it is removed before that list goes.
        dialogos->OnUnscripted = [&](const QString& m) { mostradas << m; };
        dialogo.edtDescricao->setFocus();
        dialogo.DescricaoExit();
        QApplication::processEvents();
        dialogos->OnUnscripted = nullptr;
        if (c.recusa.isEmpty()) {
            EXPECT_EQ(dialogo.result(), QDialog::Accepted);
            EXPECT_EQ(parcela.FieldByName(QStringLiteral("TIPOPAGTO")).AsString().trimmed(), c.texto);
            EXPECT_TRUE(mostradas.isEmpty()) << mostradas.join(u'|').toStdString();
        } else {
            EXPECT_NE(dialogo.result(), QDialog::Accepted);
            EXPECT_TRUE(dialogo.isVisible());
            // Stops here when nothing was shown, since last() on an empty list is not allowed.
            ASSERT_FALSE(mostradas.isEmpty());
            EXPECT_TRUE(mostradas.last().contains(c.recusa)) << mostradas.join(u'|').toStdString();
            // The refused value must not have reached the record, which still holds 15 March.
            EXPECT_EQ(parcela.FieldByName(QStringLiteral("VCTO")).AsDateTime().date(), QDate(2027, 3, 15));
        }
        parcela.Cancel();
        modulo->trabalho().Rollback();
    }
}

TEST_F(DialogosVendaTest, PurchasesLookupWithOnlyTheEndDateListsUpToTheEndOfThatDay) {
    ScopedScriptedDialogs dialogos;
    // Static, and set before the screen is built because the screen takes its first search from
    // it. It is cleared at the end so that it does not reach another test.
    TfrmVendaProdutoSaida::ClienteDaVenda = QStringLiteral("mercado");
    TfrmVendaProdutoSaida tela(modulo->trabalho());
    tela.show();
    QApplication::processEvents();
    TDBQuery& q = tela.Dados().Consulta();
    // Starts from First every time, so it can be used after each search. The expected texts also
    // fix the order, newest sale first.
    const auto linhas = [&] {
        QStringList r;
        for (q.First(); !q.Eof(); q.Next())
            r << q.FieldByName(QStringLiteral("DESC_ITEM")).AsString() + u'/' +
                     q.FieldByName(QStringLiteral("RAZAOSOC")).AsString();
        return r.join(u',');
    };
    EXPECT_EQ(tela.edtCliente->text(), QStringLiteral("MERCADO"));
    EXPECT_EQ(linhas(), QStringLiteral("ACUCAR/MERCADO SOL,CAFE/MERCADO SOL"));

    tela.edtCliente->clear();
    tela.edtDataFinal->setText(QStringLiteral("10/06/2026"));
    // Without a start date the sale of 20 May is listed too; sale 2 at 23:30 is in, sale 3 at
    // 00:00:01 on the 11th is out.
    tela.Pesquisar();
    EXPECT_EQ(linhas(), QStringLiteral("ACUCAR/MERCADO SOL,CAFE/MERCADO SOL,CAFE EM GRAOS/PADARIA LUA"));

    tela.edtProduto->setText(QStringLiteral("CAFE"));
    tela.edtDataInicial->setText(QStringLiteral("01/06/2026"));
    tela.edtDataFinal->setText(QStringLiteral("11/06/2026"));
    // Sales 3 and 1 remain: sale 2 is another product and sale 4, though its item begins with
    // CAFE, is before 1 June.
    tela.Pesquisar();
    EXPECT_EQ(linhas(), QStringLiteral("CAFE/PADARIA LUA,CAFE/MERCADO SOL"));

    // A date the calendar does not have shows the error and keeps the rows.
    dialogos->Answer(mrOk);
    tela.edtDataFinal->setText(QStringLiteral("31/02/2026"));
    tela.Pesquisar();
    EXPECT_EQ(dialogos->Shown().size(), 1u);
    EXPECT_EQ(linhas(), QStringLiteral("CAFE/PADARIA LUA,CAFE/MERCADO SOL"));
    TfrmVendaProdutoSaida::ClienteDaVenda.clear();
}

} // namespace
