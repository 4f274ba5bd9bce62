// The service order's receipt, the promissory note over several orders and the invoice of a rental's
// instalments, read back from their PDFs.
#include "os_fixture.h"
#include "reports/reports_exceptions.h"
#include "reports/services/rel_documentos_os.h"
#include "reports/services/rel_serv.h"
#include "reports/services/rel_serv2.h"

using talvex::report::Report;
using namespace talvex::reports;
using ostest::contar;
using ostest::tem;

namespace {

// Each printing test passes a request to imprimir, which builds the report, renders it to a PDF
// and returns the sheet's text lines for the expectations to search. The refusal tests call Montar
// directly, because they expect an exception before any PDF exists. Database, connection, company
// query and ini come from the base fixture, and so do the seeded orders: the expected amounts are
// tied to those rows and must change with them. One test rewrites the description of order 511 and
// has to put it back.
class RelDocumentosOSTest : public ostest::OrdemServicoTest {
protected:
    // Impressao, the report class, is named by the caller; Entrada is deduced from the argument,
    // so each report receives its own request struct. A report fits here if it is built from
    // connection, company query and ini and has a Montar accepting that request.
    template <class Impressao, class Entrada>
    QStringList imprimir(const Entrada& e, QString* arquivo = nullptr) {
        Impressao rel(*dm->ZConnectionDB, *dm->ZQEmpresa, *dm->Ini);
        const QString caminho = pdf(rel, rel.Montar(e));
        // The path is handed out just to callers that go on to count pages or read them one by
        // one; the returned lines cover the document as a whole.
        if (arquivo)
            *arquivo = caminho;
        return orctest::linhas(caminho);
    }
};

TEST_F(RelDocumentosOSTest, ReceiptTotalsTheOrderAndPromisesItsGrandTotal) {
    // Order 500 ties its figures together: the two partial totals 100,00 and 50,00 make the 150,00
    // subtotal, and 150,00 - 10,00 + 5,00 gives the 145,00 that the note must repeat.
    const QStringList l = imprimir<TfrmRelCompServ>(ImpressaoComprovanteOS{500, true});
    EXPECT_TRUE(tem(l, QStringLiteral("Sub-Total: R$ 150,00"))) << l.join(u'\n').toStdString();
    EXPECT_TRUE(tem(l, QStringLiteral("Desconto: R$ 10,00")));
    EXPECT_TRUE(tem(l, QStringLiteral("Acréscimo: R$ 5,00")));
    EXPECT_TRUE(tem(l, QStringLiteral("TOTAL GERAL: R$ 145,00")));
    EXPECT_TRUE(tem(l, QStringLiteral("Total: R$ 100,00")));
    EXPECT_TRUE(tem(l, QStringLiteral("Total: R$ 50,00")));
    for (const char* n : {"1/3", "2/3", "3/3"})
        EXPECT_TRUE(tem(l, QString::fromLatin1(n))) << n;
    EXPECT_TRUE(tem(l, QStringLiteral("Modelo: GOL 1.0")));
    // The note: the grand total in figures and words, dated at the company's city.
    EXPECT_TRUE(tem(l, QStringLiteral("Valor: R$ 145,00")));
    EXPECT_TRUE(tem(l, QStringLiteral("Cento e Quarenta e Cinco Reais em moeda corrente")));
    EXPECT_TRUE(tem(l, QStringLiteral("CURITIBA - PR, Segunda-feira, 16 de Março de 2026")));
    EXPECT_TRUE(tem(l, QStringLiteral("CEP: 80010-000 Cidade: CURITIBA - PR")));

    // Order 501 covers the opposite choices: with no vehicle the model label has to vanish too,
    // and with the flag false the note is left out while the order's own total still prints.
    const QStringList semVeiculo = imprimir<TfrmRelCompServ>(ImpressaoComprovanteOS{501, false});
    EXPECT_FALSE(tem(semVeiculo, QStringLiteral("Modelo:")));
    EXPECT_FALSE(tem(semVeiculo, QStringLiteral("NOTA PROMISSÓRIA")));
    EXPECT_TRUE(tem(semVeiculo, QStringLiteral("TOTAL GERAL: R$ 40,00")));
}

TEST_F(RelDocumentosOSTest, PromissoryNoteSumsEachCustomersOrders) {
    QString arquivo;
    // Both orders belong to one customer, so they share a single note. Its heading keeps the order
    // in which they were chosen, 531 before 530.
    const QStringList l = imprimir<TfrmRelPromissoria>(
        ImpressaoPromissoria{{531, 530}, QStringLiteral("31/12/2025")}, &arquivo);
    EXPECT_EQ(reporttest::pdfPages(arquivo), 1);
    EXPECT_TRUE(tem(l, QStringLiteral("O.S. N°: 531,530"))) << l.join(u'\n').toStdString();
    EXPECT_TRUE(tem(l, QStringLiteral("Valor: R$ 150,50")));
    // An empty surcharge counts as nothing.
    EXPECT_TRUE(tem(l, QStringLiteral("Cento e Cinquenta Reais, e Cinquenta Centavos. em moeda corrente")));
    // The due date is written out with its weekday on three lines of the sheet; the next check
    // pins one of them, the promise to pay.
    EXPECT_EQ(contar(l, QStringLiteral("Quarta-feira, 31 de Dezembro de 2025")), 3);
    EXPECT_TRUE(tem(l, QStringLiteral("Em Quarta-feira, 31 de Dezembro de 2025, pagarei")));
    EXPECT_TRUE(tem(l, QStringLiteral("Emitente: MARIA APARECIDA SOUZA")));
    EXPECT_TRUE(tem(l, QStringLiteral("A DISTRIBUIDORA SUL LTDA, INSCRITO NO CNPJ N° 11.222.333/0001-81")));
}

TEST_F(RelDocumentosOSTest, PromissoryNoteGivesEachCustomerANoteOfItsOwn) {
    QString arquivo;
    // Order 532 belongs to another customer than 530 and 531, so three orders make two notes.
    // Within Maria's note the chosen sequence is kept, here 530 before 531, and the sum is the
    // same 150,50 as in the previous test.
    imprimir<TfrmRelPromissoria>(ImpressaoPromissoria{{532, 530, 531}, QStringLiteral("31/12/2025")},
                                 &arquivo);
    // A fatal check, because the texts of pages 1 and 2 read next mean nothing unless there are
    // exactly two pages.
    ASSERT_EQ(reporttest::pdfPages(arquivo), 2);
    const QStringList alfa = reporttest::linhasDoTexto(reporttest::pdfText(arquivo, 1));
    const QStringList maria = reporttest::linhasDoTexto(reporttest::pdfText(arquivo, 2));
    EXPECT_TRUE(tem(alfa, QStringLiteral("O.S. N°: 532"))) << alfa.join(u'\n').toStdString();
    EXPECT_TRUE(tem(alfa, QStringLiteral("Valor: R$ 20,00")));
    EXPECT_TRUE(tem(alfa, QStringLiteral("Emitente: CONSTRUTORA ALFA LTDA")));
    EXPECT_TRUE(tem(maria, QStringLiteral("O.S. N°: 530,531")));
    EXPECT_TRUE(tem(maria, QStringLiteral("Valor: R$ 150,50")));
    EXPECT_FALSE(tem(maria, QStringLiteral("532")));
}

TEST_F(RelDocumentosOSTest, PromissoryNoteRefusesADueDateThatIsNoDate) {
    // The first value is well formed but names a day February does not have; the second is an edit
    // mask left blank, with just its slashes.
    for (const QString& d : {QStringLiteral("31/02/2025"), QStringLiteral("  /  /    ")}) {
        TfrmRelPromissoria rel(*dm->ZConnectionDB, *dm->ZQEmpresa, *dm->Ini);
        EXPECT_THROW(rel.Montar(ImpressaoPromissoria{{530}, d}), ERelatorio) << d.toStdString();
        // A refused request must not leave a half-built report in the form's list.
        EXPECT_TRUE(rel.Relatorios().empty());
    }
}

TEST_F(RelDocumentosOSTest, InvoiceListsTheChosenInstalmentsAndBillsTheirSum) {
    // Nothing chosen: all six, four to a row; the first one's number and date.
    const QStringList todas = imprimir<TfrmRelFatura>(ImpressaoFatura{510, {}});
    EXPECT_TRUE(tem(
        todas,
        QStringLiteral("17/03/2026 R$ 51,00 24/03/2026 R$ 52,00 31/03/2026 R$ 53,00 07/04/2026 R$ 54,00")))
        << todas.join(u'\n').toStdString();
    EXPECT_TRUE(tem(todas, QStringLiteral("14/04/2026 R$ 55,00 21/04/2026 R$ 56,00")));
    EXPECT_TRUE(tem(todas, QStringLiteral("Nº 901")));
    EXPECT_TRUE(tem(todas, QStringLiteral("02/03/2026")));
    EXPECT_TRUE(tem(todas, QStringLiteral("VALOR TOTAL DA FATURA R$ 321,00")));

    // Three of six, chosen out of order: listed by PARCELA, number and date of the lowest, their sum.
    const QStringList tres = imprimir<TfrmRelFatura>(ImpressaoFatura{510, {5, 2, 3}});
    EXPECT_TRUE(tem(tres, QStringLiteral("24/03/2026 R$ 52,00 31/03/2026 R$ 53,00 14/04/2026 R$ 55,00")))
        << tres.join(u'\n').toStdString();
    EXPECT_FALSE(tem(tres, QStringLiteral("R$ 51,00")));
    EXPECT_TRUE(tem(tres, QStringLiteral("Nº 902")));
    EXPECT_TRUE(tem(tres, QStringLiteral("03/03/2026")));
    EXPECT_TRUE(tem(tres, QStringLiteral("VALOR TOTAL DA FATURA R$ 160,00")));
    EXPECT_TRUE(tem(tres, QStringLiteral("NOME / RAZÃO SOCIAL DO DESTINATÁRIO")));
    EXPECT_TRUE(tem(tres, QStringLiteral("CONSTRUTORA ALFA LTDA")));
    EXPECT_TRUE(tem(tres, QStringLiteral("Locação de Equipamentos")));
    EXPECT_TRUE(tem(tres, QStringLiteral("445566")));

    // An instalment without invoice number prints 0.
    EXPECT_TRUE(tem(imprimir<TfrmRelFatura>(ImpressaoFatura{510, {6}}), QStringLiteral("Nº 0")));
}

TEST_F(RelDocumentosOSTest, InvoiceWithoutInstalmentsHasNoDueDatesAndALongDescriptionGrows) {
    const QStringList sem = imprimir<TfrmRelFatura>(ImpressaoFatura{511, {}});
    EXPECT_FALSE(tem(sem, QStringLiteral("VENCIMENTO")));
    EXPECT_TRUE(tem(sem, QStringLiteral("VALOR TOTAL DA FATURA R$ 0,00")));

    QStringList linhas;
    for (int i = 1; i <= 10; ++i)
        linhas << QStringLiteral("LINHA %1 DA DESCRIÇÃO DOS EQUIPAMENTOS LOCADOS").arg(i);
    // The join closes the SQL literal, appends chr(10) and opens a new literal between lines, so
    // the stored text becomes 'LINHA 1 ...' || chr(10) || 'LINHA 2 ...' with real line breaks.
    s_db->exec(QStringLiteral(R"(UPDATE "SERVICOS" SET "DESC_SERV" = '%1' WHERE "CODSERV" = 511)")
                   .arg(linhas.join(QStringLiteral("' || chr(10) || '"))));
    const QStringList longa = imprimir<TfrmRelFatura>(ImpressaoFatura{511, {}});
    // Restored before the checks, since a failing ASSERT_GE leaves the test at once and would keep
    // the long text in the order.
    s_db->exec(QStringLiteral(R"(UPDATE "SERVICOS" SET "DESC_SERV" = '' WHERE "CODSERV" = 511)"));
    const int primeira = longa.indexOf(QStringLiteral("LINHA 1 DA DESCRIÇÃO DOS EQUIPAMENTOS LOCADOS"));
    const int ultima = longa.indexOf(QStringLiteral("LINHA 10 DA DESCRIÇÃO DOS EQUIPAMENTOS LOCADOS"));
    const int valor = longa.indexOf(QStringLiteral("VALOR TOTAL DA FATURA R$ 0,00"));
    ASSERT_GE(primeira, 0) << longa.join(u'\n').toStdString();
    EXPECT_GT(ultima, primeira);
    EXPECT_GT(valor, ultima);
}

// A number that is no order says so instead of printing an empty sheet.
TEST_F(RelDocumentosOSTest, AnOrderThatIsNotThereIsNamed) {
    const QString falta = QStringLiteral("A ordem de serviço 9999 não foi encontrada; pesquise novamente!");
    // Runs one Montar and returns the message of its ERelatorio. Without an exception it returns
    // an empty string, which differs from the expected text and fails the comparison; another kind
    // of exception passes through. Both returns must have the same type, as the lambda's result
    // type is deduced.
    const auto erro = [](auto&& montar) {
        try {
            montar();
        } catch (const ERelatorio& e) {
            return e.Message();
        }
        return QString();
    };
    EXPECT_EQ(erro([&] {
                  TfrmRelCompServ(*dm->ZConnectionDB, *dm->ZQEmpresa, *dm->Ini).Montar({9999, true});
              }),
              falta);
    EXPECT_EQ(erro([&] {
                  TfrmRelFatura(*dm->ZConnectionDB, *dm->ZQEmpresa, *dm->Ini).Montar({9999, {}});
              }),
              falta);
    EXPECT_EQ(erro([&] { Tfrmrelserv3(*dm->ZConnectionDB, *dm->ZQEmpresa, *dm->Ini).Montar(9999); }), falta);
    ImpressaoOS os;
    os.Ordens = {9999};
    EXPECT_EQ(erro([&] { Tfrmrelserv(*dm->ZConnectionDB, *dm->ZQEmpresa, *dm->Ini).Montar(os); }), falta);
    ImpressaoOSLocacao locacao;
    // With several orders missing the message no longer names a number, unlike the single-order
    // list just above.
    locacao.Ordens = {9999, 9998};
    EXPECT_EQ(erro([&] { TfrmRelServ4(*dm->ZConnectionDB, *dm->ZQEmpresa, *dm->Ini).Montar(locacao); }),
              QStringLiteral("Nenhuma das ordens de serviço escolhidas foi encontrada; pesquise novamente!"));
}

} // namespace
