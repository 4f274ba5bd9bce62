// The cheque reports by period over the cheque tables of the base schema, read back from PDF, and the refusal
// of their filter form.
#include "data/tdm.h"
#include "financeiro_fixture.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/base/ini_file.h"
#include "reports/finance/frm_ch_periodo.h"
#include "reports/reports_exceptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QPushButton>

using talvex::reports::FiltroChequesPeriodo;
using talvex::reports::TfrmRelChPagto;
using talvex::reports::TfrmRelChRecto;

namespace {

// Loads a small set of cheques into a test database once, prints the payments and receipts reports
// from it and checks the text read back from the PDF. The tests share these rows without changing
// them, so an edited row shifts expected totals in several places. filtro builds the choices and
// gerar takes them through Montar, Preparar and ler to one text. The last two tests work through
// the filter forms and catch the report with the OnVisualizar hook, which is set back to null
// afterwards.
class RelChPeriodoTest : public reporttest::FinanceiroTest {
protected:
    static void SetUpTestSuite() {
        // The database has to be open first, as the inserts below go through s_db. In March the
        // payments come to 100 + 50 on account 1, 70 on account 2 and 30 for ANA, 250 in all, of
        // which 50 + 70 = 120 is unpaid; the receipts are 45 unpaid and 55 paid.
        abrirBanco(QStringLiteral("rel-ch-periodo"));
        // Two company accounts with cheques in March, a customer's cheque passed on, a third party's cheque
        // of April; received cheques of a customer.
        s_db->exec(QStringLiteral(
            R"(insert into "CADBANCO" ("CODBACEN", "NOMEBANCO") values ('001', 'BANCO DO BRASIL'), ('237', 'BRADESCO'); )"
            R"(insert into "CADCIDADE" ("CODCIDADE", "DESCRICAO", "UF") values (3506003, 'BAURU', 'SP'); )"
            R"(insert into "CADCC" ("CODCC", "NUMBANCO", "NUMAG", "NUMCC", "TITULAR", "ENDERECO", "CIDADEAG", "TEL1") )"
            R"(values (1, '001', '1234', '1111-1', 'CONTA MATRIZ', 'RUA DO BANCO, 1', 'BAURU', '1433330000'), )"
            R"((2, '237', '0099', '2222-2', 'CONTA FILIAL', 'AV. BRASIL, 9', 'MARILIA', '1434440000'); )"
            R"(insert into "CADCLI" ("CODCLI", "NOME", "RAZAOSOC", "RUA", "CODCIDADE", "TEL") values )"
            R"((1, 'ANA', 'ANA LTDA', 'RUA A, 10', 3506003, '1432220000'), (2, 'BRUNO', 'BRUNO ME', 'RUA B', null, ''); )"
            R"(insert into "CHCONTPAGARCLIENTE" ("CODCHCONTPAGARCLIENTE", "CODCLI", "CODEMPRESA", "PARCELA", "NUMCH", )"
            R"("VALOR", "DATAEMISSAO", "DATACOMPENSACAO", "NUMBANCO", "NUMAG", "NUMCC", "CHPRE", "CH_PAGO", "NOMECEDENTE") )"
            R"(values (1, 0, 1, 1, 300, 100, '2025-03-05', '2025-03-20', '001', '1234', '1111-1', 'N', true, null), )"
            R"((2, 0, 1, 1, 100, 50, '2025-03-10', '2025-03-12', '001', '1234', '1111-1', 'S', false, null), )"
            R"((3, 0, 2, 1, 500, 70, '2025-03-07', '2025-03-14', '237', '0099', '2222-2', 'N', false, null), )"
            R"((4, 1, null, 1, 700, 30, '2025-03-08', '2025-03-25', '237', '5555', '7777-7', 'N', true, ''), )"
            R"((5, 2, null, 1, 800, 999, '2025-04-15', '2025-04-30', '001', '6666', '8888-8', 'N', false, 'JOSE TERCEIRO'); )"
            R"(insert into "CHCONTRECEBERCLIENTE" ("CODCHCONTRECEBERCLIENTE", "CODCLI", "PARCELA", "NUMCH", "VALOR", )"
            R"("DATAEMISSAO", "DATACOMPENSACAO", "NUMBANCO", "CH_PAGO", "NOMECEDENTE") values )"
            R"((1, 1, 1, 900, 45, '2025-03-02', '2025-03-30', '001', false, null), )"
            R"((2, 2, 1, 901, 55, '2025-03-03', '2025-03-31', '237', true, 'MARIA CEDENTE'))"));
    }
    // Issue date is kind 0, clearing date kind 1, and -1 stands for none chosen. Situacao 2 takes
    // paid and unpaid cheques alike, 1 the unpaid ones. The period ends on 31 March whatever the
    // start, so a test narrows it from the front alone.
    static FiltroChequesPeriodo filtro(int tipoData, int situacao = 2, bool numero = false,
                                       QDate inicial = QDate(2025, 3, 1)) {
        FiltroChequesPeriodo f;
        f.Inicial = inicial;
        f.Final = QDate(2025, 3, 31);
        f.TipoData = tipoData;
        f.Situacao = situacao;
        f.OrdemNumero = numero;
        return f;
    }
    // rel stays alive until ler has returned, because r is just a reference that Montar handed
    // out. Joining the lines with a newline lets a test tell a cheque number at the start of a row
    // from the same digits elsewhere.
    template <class Rel> QString gerar(const FiltroChequesPeriodo& f) {
        Rel rel(*conexao, *empresa, *ini);
        talvex::report::Report& r = rel.Montar(f);
        // The caller's preparation before the one that saves, as the preview does.
        rel.Preparar(r);
        return ler(rel, r).join(u'\n');
    }
};

// Two accounts and a customer: three holders, each with its total, and the grand total their sum however
// many times the report is prepared; no third party's cheque in the period, so no such section.
TEST_F(RelChPeriodoTest, PaymentsGroupByHolderWithTotals) {
    const QString texto = gerar<TfrmRelChPagto>(filtro(0));
    EXPECT_TRUE(texto.startsWith(QStringLiteral("* * * RELATÓRIO DE CHEQUES - PAGAMENTOS * * *")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Data Inicial: 01/03/2025 Data Final: 31/03/2025")));
    // Accounts 1 and 2 get a heading each. The customer's cheque of 8 March has an empty
    // NOMECEDENTE rather than null and still counts as the customer's own.
    EXPECT_EQ(texto.count(QStringLiteral("Cheques - Empresa")), 2) << texto.toStdString();
    EXPECT_EQ(texto.count(QStringLiteral("Cheques - Clientes")), 1) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Cheques - Terceiros"))) << texto.toStdString();
    // The totals are 100 + 50 = 150, 70 and 30, together 250; sums carried over from the first
    // preparation would print larger. In the cheque row, S comes from CHPRE and the closing N from
    // CH_PAGO.
    for (const char* t :
         {"Titular: CONTA MATRIZ", "Banco: BANCO DO BRASIL N° Ag.: 1234 N° CC: 1111-1",
          "Endereço Ag.: RUA DO BANCO, 1 Cidade Ag.: BAURU Telefone: 1433330000", "Total: R$ 150,00",
          "Total: R$ 70,00", "Titular: ANA LTDA", "Endereço: RUA A, 10 Cidade: BAURU Telefone: 1432220000",
          "Total: R$ 30,00", "Total Geral: R$ 250,00",
          "N° Cheque Data Emissão Data Compensação Cheque Pré Valor Cheque Pago",
          "100 10/03/2025 12/03/2025 S R$ 50,00 N"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
}

// The order of a holder's cheques, and "NÃO PAGO".
TEST_F(RelChPeriodoTest, OrderAndPaidFilter) {
    // Cheque 300 was issued on the 5th and clears on the 20th, cheque 100 on the 10th and the
    // 12th, so the two date kinds put them in opposite orders. The number case keeps date kind 0,
    // which by itself would print 300 first, to show that OrdemNumero takes precedence. The unpaid
    // case also names cheque 500, from the second account, whose block follows the first.
    const struct {
        const char* caso;
        FiltroChequesPeriodo f;
        QStringList ordem;    // cheque numbers of the first account, in print order
        QStringList ausentes; // numbers not printed
    } casos[] = {
        {"emissão", filtro(0), {"300 05/03/2025", "100 10/03/2025"}, {}},
        {"compensação", filtro(1), {"100 10/03/2025", "300 05/03/2025"}, {}},
        {"número", filtro(0, 2, true), {"100 10/03/2025", "300 05/03/2025"}, {}},
        {"não pago",
         filtro(0, 1),
         {"100 10/03/2025 12/03/2025 S R$ 50,00 N", "500 07/03/2025"},
         {"300 ", "700 "}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QString texto = gerar<TfrmRelChPagto>(c.f);
        // Starting at -1 makes a text at position 0 pass and a missing one, for which indexOf
        // gives -1, fail.
        qsizetype antes = -1;
        for (const QString& o : c.ordem) {
            const qsizetype aqui = texto.indexOf(o);
            EXPECT_GT(aqui, antes) << o.toStdString() << "\n" << texto.toStdString();
            antes = aqui;
        }
        for (const QString& a : c.ausentes)
            EXPECT_FALSE(texto.contains(u'\n' + a)) << a.toStdString() << "\n" << texto.toStdString();
    }
}

// Only customers' cheques clear late in March: the payments report prints their section alone; the receipts
// report has its customers' and third parties' sections.
TEST_F(RelChPeriodoTest, SectionsWithoutHoldersPrintNothing) {
    // From the 21st on, just cheque 700 is left, clearing on the 25th for 30.00; the company's
    // cheques clear on the 12th, 14th and 20th.
    const QString pagos = gerar<TfrmRelChPagto>(filtro(1, 2, false, QDate(2025, 3, 21)));
    EXPECT_FALSE(pagos.contains(QStringLiteral("Cheques - Empresa"))) << pagos.toStdString();
    EXPECT_TRUE(pagos.contains(QStringLiteral("Cheques - Clientes"))) << pagos.toStdString();
    EXPECT_TRUE(pagos.contains(QStringLiteral("Total Geral: R$ 30,00"))) << pagos.toStdString();

    // Both received cheques clear within March, 45 + 55 = 100. The one with a NOMECEDENTE goes to
    // the third parties' section, which names the customer beside the holder.
    const QString recebidos = gerar<TfrmRelChRecto>(filtro(1));
    EXPECT_TRUE(recebidos.startsWith(QStringLiteral("* * * RELATÓRIO DE CHEQUES - RECEBIMENTOS * * *")));
    EXPECT_TRUE(recebidos.contains(QStringLiteral("Cheques - Clientes"))) << recebidos.toStdString();
    EXPECT_TRUE(recebidos.contains(QStringLiteral("Titular: MARIA CEDENTE Nome do Cliente: BRUNO ME")))
        << recebidos.toStdString();
    // Also fails if the third parties' heading is missing, since indexOf then gives -1.
    EXPECT_LT(recebidos.indexOf(QStringLiteral("Cheques - Clientes")),
              recebidos.indexOf(QStringLiteral("Cheques - Terceiros")));
    EXPECT_TRUE(recebidos.contains(QStringLiteral("Total Geral: R$ 100,00"))) << recebidos.toStdString();
}

// Without a date kind the form refuses before any query, with the focus on the date kind.
TEST_F(RelChPeriodoTest, NoDateKindIsRefused) {
    ScopedScriptedDialogs dialogos;
    int previas = 0;
    // The hook belongs to the class, not to one form, and the lambda refers to the local counter;
    // hence the reset to nullptr further down.
    TfrmChPagtoPer::OnVisualizar = [&](talvex::reports::TfrmRelChPeriodo&, talvex::report::Report&) {
        ++previas;
    };
    TfrmChPagtoPer tela({*conexao, *empresa, *ini});
    // The answer is queued before the click because the message comes up while click() is still
    // running.
    dialogos->Answer(mrOk);
    tela.btnGerar->click();
    EXPECT_EQ(previas, 0);
    ASSERT_EQ(dialogos->Messages().size(), 1);
    EXPECT_EQ(dialogos->Messages()[0],
              QStringLiteral("Escolha o tipo de data (EMISSÃO ou COMPENSAÇÃO) antes de gerar o relatório."));
    // focusWidget() reports the child that last asked for focus, so it works although the form was
    // never shown.
    EXPECT_EQ(tela.focusWidget(), tela.cbTipoData);
    TfrmChPagtoPer::OnVisualizar = nullptr;

    TfrmRelChPagto rel(*conexao, *empresa, *ini);
    // The report guards itself as well: called directly without a date kind, Montar throws and
    // leaves nothing in Relatorios().
    EXPECT_THROW(rel.Montar(filtro(-1)), talvex::reports::ERelatorio);
    EXPECT_TRUE(rel.Relatorios().empty());
}

// The forms hand their choices to the report: the period, paid or not, the date kind and the order; each
// form prints its own report.
TEST_F(RelChPeriodoTest, FormsPrintTheirReportWithTheChoices) {
    TIniFile(dir.filePath(QStringLiteral("Talvex.ini")))
        .WriteString(QStringLiteral("SECAO"), QStringLiteral("SERVIDOR_HORA"), QString()); // no outside clock
    Tdm modulo(dir.filePath(QStringLiteral("Talvex.ini")));
    // Points the module's own connection at the test database, so the forms query the rows
    // inserted above. The settings have to be in place before Connect().
    TDBConnection& c = *modulo.ZConnectionDB;
    c.HostName = s_db->server().host;
    c.Port = s_db->server().port;
    c.Database = s_db->name();
    c.User = s_db->server().user;
    c.Password = s_db->server().password;
    c.Connect();
    QStringList previas;
    TfrmChPeriodo::OnVisualizar = [&](talvex::reports::TfrmRelChPeriodo& rel, talvex::report::Report& r) {
        previas << ler(rel, r).join(u'\n');
    };
    TfrmChPagtoPer pagto({c, *modulo.ZQEmpresa, *modulo.Ini});
    TfrmChRectoPer recto({c, *modulo.ZQEmpresa, *modulo.Ini});
    // The order here fixes what previas holds: payments at 0, receipts at 1.
    const struct {
        TfrmChPeriodo* tela;
        const char* arquivo;
    } telas[] = {{&pagto, "cheques_pagamentos_periodo.png"}, {&recto, "cheques_recebimentos_periodo.png"}};
    for (const auto& t : telas) {
        SCOPED_TRACE(t.arquivo);
        t.tela->resize(t.tela->sizeHint().expandedTo(QSize(520, 300)));
        t.tela->show();
        EXPECT_EQ(t.tela->dtpInicial->date(), QDate::currentDate());
        EXPECT_LE(t.tela->sizeHint().width(), 1366 - 210);
        EXPECT_LE(t.tela->sizeHint().height(), 768 - 80);
        t.tela->dtpInicial->setDate(QDate(2025, 3, 1));
        t.tela->dtpFinal->setDate(QDate(2025, 3, 31));
        t.tela->cbFiltro->setCurrentIndex(1);   // "NÃO PAGO"
        t.tela->cbTipoData->setCurrentIndex(1); // "COMPENSAÇÃO"
        t.tela->ckNumCheque->setChecked(true);
        if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS"))
            t.tela->grab().save(QDir(QString::fromLocal8Bit(pasta)).filePath(QString::fromLatin1(t.arquivo)));
        t.tela->btnGerar->click();
    }
    TfrmChPeriodo::OnVisualizar = nullptr;
    ASSERT_EQ(previas.size(), 2);
    EXPECT_TRUE(previas[0].startsWith(QStringLiteral("* * * RELATÓRIO DE CHEQUES - PAGAMENTOS * * *")));
    // Cheques 300 and 700 are paid and drop out, leaving 50 + 70 = 120.
    EXPECT_TRUE(previas[0].contains(QStringLiteral("Total Geral: R$ 120,00"))) << previas[0].toStdString();
    EXPECT_FALSE(previas[0].contains(QStringLiteral("\n300 "))) << previas[0].toStdString();
    EXPECT_TRUE(previas[1].startsWith(QStringLiteral("* * * RELATÓRIO DE CHEQUES - RECEBIMENTOS * * *")));
    EXPECT_TRUE(previas[1].contains(QStringLiteral("900 02/03/2025 30/03/2025"))) << previas[1].toStdString();
    EXPECT_FALSE(previas[1].contains(QStringLiteral("\n901 "))) << previas[1].toStdString();
}

} // namespace
