#include "../platform/report/report_tools.h"
#include "app/relatorios_financeiro.h"
#include "finance/cons_det_pagto.h"
#include "finance/frm_cheques.h"
#include "finance/frm_cons_det_pagto.h"
#include "finance/frm_cont_receber.h"
#include "finance/quitar_pagar.h"
#include "finance/recebimentos.h"
#include "finance_fixture.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "reports/impresso.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace talvex::finance;
using talvex::test::FinancaTest;
using talvex::test::QuandoAbrir;

namespace {

QString tk(const char* s) {
    return QString::fromUtf8(s);
}

// The numbers of the listed cheques, in list order, and the lookup's total.
QString listados(ConsultaCheques& c) {
    QStringList n;
    TDBQuery& l = c.Lista();
    for (l.First(); !l.Eof(); l.Next())
        n << l.FieldByName(QStringLiteral("NUMCH")).AsString();
    return n.join(u',') + u'=' + QString::number(c.Total().toDouble(), 'f', 2);
}

// Received cheques of five customers, one drawn on bank 999 that the register does not know; issued
// cheques of a customer and of the company account, for purchase 200.
class ConsultaChequesTest : public FinancaTest {
protected:
    void SetUp() override {
        FinancaTest::SetUp();
        for (const char* t : {"CADFORN", "CADCCCLI", "CADUSER", "PARAM_NF"})
            s_db->exec(QStringLiteral(R"(DELETE FROM "%1")").arg(QString::fromLatin1(t)));
        s_db->exec(tk(
            R"(insert into "CADCLI" ("CODCLI", "NOME", "RAZAOSOC", "BLOQUEADO") values (1, 'ANA', 'ANA SILVA LTDA', )"
            R"(false), (2, 'BIA', 'BIA ME', false), (3, 'TRES', '123', false), (4, 'QUATRO', 'X123Y', false); )"
            R"(insert into "CADBANCO" ("CODBACEN", "NOMEBANCO") values ('001', 'BANCO UM'); )"
            R"(insert into "CADFORN" ("CODFORN", "RAZAOSOC") values (7, 'FORN LTDA'); )"
            R"(insert into "CHCONTRECEBERCLIENTE" ("CODCHCONTRECEBERCLIENTE", "CODCLI", "CODCCCLI", "CODVENDA", )"
            R"("CODREC_AVULSO", "PARCELA", "NUMCH", "VALOR", "DATAEMISSAO", "DATACOMPENSACAO", "NUMBANCO", "NUMAG", )"
            R"("NUMCC", "CHPRE", "NOMECEDENTE") values )"
            R"((1, 1, null, 100, null, 1, 123, 10, '2026-01-01', '2026-01-10', '001', '1', '1-1', 'N', null), )"
            R"((2, 2, 9, null, 5, 2, 456, 80, '2026-02-01', '2026-02-10', '999', '0001', '77-7', 'S', 'JOAO SILVA'), )"
            R"((3, 3, null, 100, null, 1, 7, 20, '2026-03-01', '2026-03-10', '001', '3', '3-3', 'N', null), )"
            R"((4, 4, null, 200, null, 1, 8, 40, '2026-03-01', '2026-03-20', '001', '4', '4-4', 'N', null), )"
            R"((5, 2, null, 300, null, 1, 9, 5, '2026-03-01', '2026-03-30', '001', '5', '5-5', 'N', 'maria silva'); )"
            R"(insert into "VCTOVENDA" ("CODVENDA", "PARCELA", "CODCLI", "VALOR", "VCTO", "DATA", "NP", "NF") values )"
            R"((100, 1, 1, 30, current_date, current_date, 1, '1'))"));
        empresa = conta(tk("LOJA MATRIZ"));
        s_db->exec(
            QStringLiteral(
                R"(insert into "CHCONTPAGARCLIENTE" ("CODCHCONTPAGARCLIENTE", "CODCLI", "CODCOMPRA", "CODFORN", )"
                R"("CODEMPRESA", "CODCCEMPRESA", "PARCELA", "NUMCH", "VALOR", "DATACOMPENSACAO", "NUMBANCO") )"
                R"(values (1, 1, 200, 7, null, null, 1, 11, 15, '2026-01-05', '001'), )"
                R"((2, -1, 200, 7, %1, %1, 1, 12, 25, '2026-01-06', '999'), )"
                R"((3, 2, 201, 7, null, null, 1, 13, 35, '2026-01-07', '001'))")
                .arg(empresa));
    }
    int empresa = 0;
};

TEST_F(ConsultaChequesTest, ReceivedChequesByTextDatesAndInstalment) {
    ConsultaCheques c(modulo->trabalho(), TLadoCheque::lcRecebido, *modulo->dados().ZQConsChContReceber);
    const struct {
        const char* texto;
        QDate inicial, final;
        QList<QPair<QString, int>> origem;
        int parcela;
        const char* esperado;
    } casos[] = {
        {"", {}, {}, {}, 0, "123,456,7,8,9=155.00"},
        // Digits: the cheque of that number and names equal to them, not names containing them.
        {"123", {}, {}, {}, 0, "123,7=30.00"},
        // Letters: customer, bank or drawer names containing them, in any case.
        {"silva", {}, {}, {}, 0, "123,456,9=95.00"},
        {"banco um", {}, {}, {}, 0, "123,7,8,9=75.00"},
        {"SILVA' OR '1'='1", {}, {}, {}, 0, "=0.00"},
        {"%", {}, {}, {}, 0, "123,456,7,8,9=155.00"},
        {"", {}, QDate(2026, 2, 28), {}, 0, "123,456=90.00"},
        {"", QDate(2026, 3, 10), QDate(2026, 3, 20), {}, 0, "7,8=60.00"},
        {"", {}, {}, {{QStringLiteral("CODVENDA"), 100}}, 1, "123,7=30.00"},
        // The cheque of the unregistered bank: listed and summed.
        {"", {}, {}, {{QStringLiteral("CODREC_AVULSO"), 5}}, 2, "456=80.00"},
        {"", {}, {}, {{QStringLiteral("CODREC_AVULSO"), 5}}, 1, "=0.00"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.texto);
        FiltroCheques f;
        f.Texto = tk(k.texto);
        f.Inicial = k.inicial;
        f.Final = k.final;
        f.Origem = k.origem;
        f.Parcela = k.parcela;
        c.Pesquisar(f);
        EXPECT_EQ(listados(c), tk(k.esperado));
    }
    // The typed text never reaches the statement.
    FiltroCheques f;
    f.Texto = tk("SILVA' OR '1'='1");
    EXPECT_FALSE(
        ConsultaCheques::MontarSQL(TLadoCheque::lcRecebido, f, false, QStringLiteral("\"CADCLI\".\"CODCLI\""))
            .Texto.contains(tk("SILVA")));
    c.Pesquisar(f);
    TDBQuery& l = c.Lista();
    EXPECT_EQ(l.RecordCount(), 0);
    f.Texto.clear();
    c.Pesquisar(f);
    ASSERT_TRUE(l.Locate(QStringLiteral("NUMCH"), 456));
    EXPECT_TRUE(l.FieldByName(QStringLiteral("NOMEBANCO")).IsNull());
}

// A customer's cheque comes once with its customer, the company's once with its account; an unknown bank
// does not hide it.
TEST_F(ConsultaChequesTest, IssuedChequesOncePerChequeWithSupplierAndCompany) {
    ConsultaCheques c(modulo->trabalho(), TLadoCheque::lcEmitido, *modulo->dados().ZQConsChContPagar);
    FiltroCheques f;
    c.Pesquisar(f);
    EXPECT_EQ(listados(c), tk("11,12,13=75.00"));
    TDBQuery& l = c.Lista();
    QStringList vistos;
    for (l.First(); !l.Eof(); l.Next())
        vistos << l.FieldByName(QStringLiteral("NOMEFORNECEDOR")).AsString() + u'|' +
                      l.FieldByName(QStringLiteral("NomeEmpresa")).AsString() + u'|' +
                      l.FieldByName(QStringLiteral("RAZAOSOC")).AsString();
    EXPECT_EQ(vistos.join(u';'), tk("FORN LTDA||ANA SILVA LTDA;FORN LTDA|LOJA MATRIZ|;FORN LTDA||BIA ME"));
    f.Origem = {{QStringLiteral("CODCOMPRA"), 200}};
    f.Parcela = 1;
    f.Texto = tk("12");
    c.Pesquisar(f);
    EXPECT_EQ(listados(c), tk("12=25.00"));
    f.Texto = tk("loja");
    c.Pesquisar(f);
    EXPECT_EQ(listados(c), tk("=0.00")); // the company's name is not searched, as the list shows it
}

// Passing a received cheque on: the lookup opened from the issued-cheques dialog lists the receivables
// screen's current instalment; the chosen cheque fills a new issued cheque that the operator then saves.
TEST_F(ConsultaChequesTest, ImportsAReceivedChequeIntoAPayment) {
    s_db->exec(tk(R"(insert into "VCTOCOMPRA" ("CODCOMPRA", "PARCELA", "CODFORN", "VALOR", "VCTO", "NP") )"
                  R"(values (300, 1, 7, 200, current_date, 0))"));
    modulo->dados().Ini->WriteBool(QStringLiteral("Recebimentos"), QStringLiteral("PesquisaAutomatica"),
                                   true);
    ScopedScriptedDialogs dialogos;
    const int id = escalar(tk(R"(select "ID_VCTOCOMPRA" from "VCTOCOMPRA")")).toInt();
    modulo->trabalho().Rollback();
    QuitacaoPagar q(modulo->trabalho(), *modulo->dados().Ini, tk("CAIXA1"), {id});
    q.Abrir();
    TfrmChContPagarCliente d(consultasQuitacao(), tk("CAIXA1"), q);
    EXPECT_TRUE(d.BitBtnImportaCheque->isEnabled());
    {
        Tfrmcontreceber tela(consultasContas(), nullptr);
        tela.RadioGroupTipoConta->button(2)->click(); // paid instalments too
        ASSERT_EQ(tela.Dados->ZQuery1().RecordCount(), 1);
        tela.DBGrid1->Model()->SelectRow(0, true);
        QString vistos, previa;
        // "Relatório" prints the cheques the lookup lists, with its total.
        talvex::app::InstalarRelatoriosFinanceiro(modulo->dados());
        QTemporaryDir pasta;
        talvex::reports::SetVisualizador(
            [&](talvex::report::Report& r, const QString& titulo, const QString&) {
                const QString pdf = pasta.filePath(QStringLiteral("cheques.pdf"));
                r.SaveToFile(pdf);
                previa = titulo + u'\n' + reporttest::pdfText(pdf).simplified();
            });
        QuandoAbrir<TfrmConsDetPagtoContRecebida>([&](TfrmConsDetPagtoContRecebida& c) {
            EXPECT_EQ(c.windowTitle(), tk("Cheques - Recebimentos"));
            vistos = listados(*c.Dados);
            ASSERT_TRUE(c.BitBtnRel->isEnabled());
            c.BitBtnRel->click();
        });
        d.BitBtnImportaCheque->click();
        EXPECT_EQ(vistos, tk("123,7=30.00"));
        talvex::reports::SetVisualizador(nullptr);
        EXPECT_TRUE(previa.startsWith(tk("Cheques - Recebimentos\n"))) << previa.toStdString();
        EXPECT_TRUE(previa.contains(tk("Valor Total: R$ 30,00"))) << previa.toStdString();
        if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS")) {
            TfrmConsDetPagtoContRecebida c(consultasQuitacao(), {}, &d);
            c.setWindowState(Qt::WindowNoState);
            c.resize(1100, 420);
            c.show();
            c.grab().save(QString::fromLocal8Bit(pasta) + QStringLiteral("/cheques_recebimentos.png"));
        }
    }
    EXPECT_FALSE(TfrmConsDetPagtoContRecebida::SelecaoRecebimentos); // the screen is gone

    TfrmConsDetPagtoContRecebida c(consultasQuitacao(), {}, &d);
    c.show();
    ASSERT_TRUE(c.Dados->Lista().Locate(QStringLiteral("NUMCH"), 456));
    dialogos->Answer(mrNo);
    EXPECT_FALSE(c.ImportarCheque());
    EXPECT_NE(d.DBEditNumCh->text(), tk("456"));
    dialogos->Answer(mrYes);
    EXPECT_TRUE(c.ImportarCheque());
    EXPECT_EQ(dialogos->Messages().value(1), tk("Importar este cheque e adicionar ao pagamento?"));
    EXPECT_FALSE(c.isVisible());
    EXPECT_TRUE(d.Editando());
    EXPECT_EQ(d.DBEditValor->text(), tk("80,00"));
    EXPECT_EQ(d.DBEditNumCh->text(), tk("456"));

    dialogos->Answer(mrNo); // "Incluir lançamento em Conta?"
    dialogos->Answer(mrOk); // "Cheque adicionado com sucesso!"
    ASSERT_TRUE(d.Salvar()) << dialogos->Messages().join(u'|').toStdString();
    EXPECT_EQ(
        escalar(tk(R"(select round("VALOR", 2) || '|' || "NUMCH" || '|' || "NUMCC" || '|' || "NUMAG" || )"
                   R"('|' || "NUMBANCO" || '|' || "CODCLI" || '|' || "CODCCCLI" || '|' || "CHPRE" || '|' || )"
                   R"("DATACOMPENSACAO" from "CHCONTPAGARCLIENTE" where "CODCOMPRA" = 300)"))
            .toString(),
        tk("80.00|456|77-7|0001|999|2|9|S|2026-02-10"));
    EXPECT_EQ(q.Atual().VlCheque, Currency(80));
}

} // namespace
