// A complete report over rows of the test database: title, column heads, groups with totals, a sub-detail per
// record, a summary with the three barcode kinds of the printouts and a "page N of M" footer.
#include "platform/base/eruve_exception.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/report/report_data.h"
#include "platform/report/report_dataset.h"
#include "report_tools.h"
#include "test_db.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

using namespace talvex::report;

namespace {

// Field names and types come from the query's own result, and only the columns named in money get
// the money flag. The function returns void because ASSERT_TRUE needs it; a failed query ends
// load, not its caller.
void load(QSqlDatabase& db, const QString& sql, MemoryTable& table, const QStringList& money = {}) {
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        table.AddField(rec.fieldName(i), QMetaType::Type(rec.field(i).metaType().id()), QString(),
                       money.contains(rec.fieldName(i)));
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < rec.count(); ++i)
            row << q.value(i);
        table.AppendRecord(row);
    }
}

// Interleaved 2 of 5 encodes digits in pairs, so this string needs an even length; it has 44
// digits.
const QString SlipBarcode = QStringLiteral("00191940500000123450000001234567800000001817");
const QString AccessKey = QStringLiteral("35240612345678000190550010000012341000012345");
const QString PixText =
    QStringLiteral("00020126580014br.gov.bcb.pix0136chave-teste@exemplo.com.br5204000053039865802BR");

// The database is built once for the suite and only read by the tests, while each test gets a
// fresh fixture object with its own tables and report.
class SampleReport : public ::testing::Test {
protected:
    // Sales are numbered g = 1 to 36 and the integer division (g - 1) / 12 picks the customer: 12
    // gives 0 and so the first name, 13 gives 1 and the second, 36 gives 2 and the third. Names
    // therefore rise with the sale numbers.
    static void SetUpTestSuite() {
        s_db = new talvex::test::TestDatabase(QStringLiteral("report"));
        s_db->exec(
            QStringLiteral("CREATE TABLE rel_venda (codvenda integer PRIMARY KEY, cliente text NOT NULL, "
                           "data date NOT NULL, total numeric(12,2) NOT NULL)"));
        s_db->exec(
            QStringLiteral("CREATE TABLE rel_item (codvenda integer NOT NULL, n_item integer NOT NULL, "
                           "descricao text NOT NULL, qtde numeric(12,3) NOT NULL)"));
        // 36 sales over three customers, two items each: three A4 pages.
        s_db->exec(QStringLiteral(
            "INSERT INTO rel_venda SELECT g, (ARRAY['ANA SOUZA','BRUNO LIMA','CARLA DIAS'])[1 + (g - 1) / "
            "12], "
            "DATE '2024-03-01' + g, round((g * 37.5 + 0.25)::numeric, 2) FROM generate_series(1, 36) g"));
        // The cross join of 36 sales and 2 item numbers gives 72 rows; quantities are 1.5 for the
        // first item and 3 for the second.
        s_db->exec(QStringLiteral("INSERT INTO rel_item SELECT v, i, 'Item ' || v || '-' || i, i * 1.5 "
                                  "FROM generate_series(1, 36) v, generate_series(1, 2) i"));
    }
    static void TearDownTestSuite() {
        delete s_db;
        s_db = nullptr;
    }

    // Expected totals are summed by the database, so they check the report's own sums
    // independently.
    void SetUp() override {
        QSqlDatabase c = s_db->open(QStringLiteral("sample"));
        // Sorting by cliente first keeps a customer's sales together for the group. Since names
        // rise with the numbers, codvenda still runs from 1 to 36, which the order check in the
        // PDF test relies on.
        load(
            c,
            QStringLiteral("SELECT codvenda, cliente, data, total FROM rel_venda ORDER BY cliente, codvenda"),
            vendas, {QStringLiteral("total")});
        load(c,
             QStringLiteral(
                 "SELECT codvenda, n_item, descricao, qtde FROM rel_item ORDER BY codvenda, n_item"),
             itens);
        QSqlQuery q(c);
        ASSERT_TRUE(
            q.exec(QStringLiteral("SELECT cliente, to_char(sum(total), 'FM999G990D00') FROM rel_venda "
                                  "GROUP BY cliente ORDER BY cliente")));
        // Swaps the separators through "#", since replacing them directly would merge the two:
        // "2,928.00" becomes "2#928.00", "2#928,00" and then "2.928,00". Rows come by customer
        // name, the order in which the group footers print.
        while (q.next())
            customerTotals
                << q.value(1).toString().replace(u',', u'#').replace(u'.', u',').replace(u'#', u'.');
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT to_char(sum(total), 'FM999G990D00') FROM rel_venda")));
        ASSERT_TRUE(q.next());
        grandTotal = q.value(0).toString().replace(u',', u'#').replace(u'.', u',').replace(u'#', u'.');
        build();
    }

    void build() {
        r.Title = QStringLiteral("Relatório de Vendas");
        // Lengths are in millimetres: A4 is 210 wide, and two margins of 10 leave the 190 that the
        // title spans.
        r.Page.MarginLeft = r.Page.MarginRight = r.Page.MarginTop = r.Page.MarginBottom = 10;
        r.DataSource = &vendas;

        ReportBand* title = r.AddBand(BandType::btTitle, 12);
        auto* t = title->AddLabel(0, 0, 190, 8, QStringLiteral("* * * RELATÓRIO DE VENDAS * * *"));
        t->Font = ReportFont(QStringLiteral("Arial"), 14, true);
        t->Alignment = Qt::AlignHCenter | Qt::AlignTop;

        ReportBand* heads = r.AddBand(BandType::btColumnHeader, 6);
        heads->Borders.Bottom = true;
        heads->AddLabel(0, 1, 25, 4.5, QStringLiteral("Código"));
        heads->AddLabel(30, 1, 30, 4.5, QStringLiteral("Emissão"));
        auto* ht = heads->AddLabel(150, 1, 40, 4.5, QStringLiteral("Valor"));
        ht->Alignment = Qt::AlignRight | Qt::AlignTop;

        ReportGroup* g = r.AddGroup(QStringLiteral("cliente"));
        g->AddHeader(7)
            ->AddDBText(0, 1.5, 120, 4.5, QStringLiteral("cliente"), QStringLiteral("Cliente: "))
            ->Font = ReportFont(QStringLiteral("Arial"), 9, true);
        ReportBand* gf = g->AddFooter(7);
        // The same class and field serve here and in the summary; the band that holds the result
        // sets its range, one customer here and the whole report there.
        auto* gsum = gf->Add<ReportDBResult>(100, 1, 90, 4.5);
        gsum->Caption = QStringLiteral("Total do cliente: ");
        gsum->DataField = QStringLiteral("total");
        gsum->Alignment = Qt::AlignRight | Qt::AlignTop;

        ReportBand* detail = r.AddBand(BandType::btDetail, 5);
        detail->AddDBText(0, 0.3, 25, 4.5, QStringLiteral("codvenda"))->DisplayMask =
            QStringLiteral("000000");
        detail->AddDBText(30, 0.3, 30, 4.5, QStringLiteral("data"));
        // No mask here: the money flag on the field brings the "R$ 37,75" form.
        auto* total = detail->AddDBText(150, 0.3, 40, 4.5, QStringLiteral("total"));
        total->Alignment = Qt::AlignRight | Qt::AlignTop;

        ReportSubDetail* sub = r.AddSubDetail();
        sub->DataSource = &itens;
        // Runs before a sale's items print and narrows itens to that sale; for sale 5, "Item 5-1"
        // and "Item 5-2" stay. The code is read through r.DataSource, not vendas, so the handler
        // still works when a test puts in another source. The filter keeps its own copy of code
        // because it is used after the handler has returned.
        sub->OnBeforePrint = [this](ReportSubDetail&, bool&) {
            const int code = r.DataSource->FieldValue(QStringLiteral("codvenda")).toInt();
            itens.SetFilter([code](const MemoryTable& t) {
                return t.FieldByName(QStringLiteral("codvenda")).AsInteger() == code;
            });
        };
        ReportBand* item = sub->AddBand(BandType::btDetail, 4.5);
        item->AddDBText(10, 0, 100, 4.5, QStringLiteral("descricao"));
        // The mask is written with a point but prints with a comma: 3.000 becomes "3,00".
        item->AddDBText(120, 0, 30, 4.5, QStringLiteral("qtde"), QStringLiteral("Qtde: "))->DisplayMask =
            QStringLiteral("0.00");

        ReportBand* summary = r.AddBand(BandType::btSummary, 75);
        auto* gt = summary->Add<ReportDBResult>(100, 1, 90, 4.5);
        gt->Caption = QStringLiteral("Total geral: ");
        gt->DataField = QStringLiteral("total");
        gt->Alignment = Qt::AlignRight | Qt::AlignTop;
        auto* itf = summary->Add<ReportBarcode>(0, 8, 103, 13);
        itf->Type = ReportBarcode::Kind::Interleaved2of5;
        itf->Data = SlipBarcode;
        auto* c128 = summary->Add<ReportBarcode>(0, 26, 110, 12);
        c128->Type = ReportBarcode::Kind::Code128;
        c128->Data = AccessKey;
        auto* qr = summary->Add<ReportBarcode>(140, 26, 35, 35);
        qr->Type = ReportBarcode::Kind::QRCode;
        qr->Data = PixText;

        ReportBand* footer = r.AddBand(BandType::btFooter, 6);
        footer->Borders.Top = true;
        // The total in "Página 1 de 3" is known only once all pages are laid out.
        auto* pages = footer->Add<ReportSystemInfo>(130, 1, 60, 4.5);
        pages->Info = SystemInfo::PageOfPages;
        pages->Caption = QStringLiteral("Página ");
        pages->Alignment = Qt::AlignRight | Qt::AlignTop;
    }

    static talvex::test::TestDatabase* s_db;
    // Declared before r, so they are destroyed after it: the report holds pointers to both tables.
    MemoryTable vendas, itens;
    QStringList customerTotals;
    QString grandTotal;
    Report r;
    reporttest::Files files;
};

talvex::test::TestDatabase* SampleReport::s_db = nullptr;

TEST_F(SampleReport, PdfCarriesEveryRecordGroupTotalsAndPageNumbers) {
    const QString pdf = files.path(QStringLiteral("vendas.pdf"));
    r.SaveToFile(pdf);
    const int pages = reporttest::pdfPages(pdf);
    ASSERT_EQ(pages, r.PageCount());
    ASSERT_GE(pages, 3);

    for (int p = 1; p <= pages; ++p) {
        const QString text = reporttest::pdfText(pdf, p);
        EXPECT_TRUE(text.contains(QStringLiteral("Página %1 de %2").arg(p).arg(pages))) << p;
        // Column heads repeat on every page; the title only on the first.
        EXPECT_TRUE(text.contains(QStringLiteral("Código"))) << p;
        EXPECT_EQ(text.contains(QStringLiteral("RELATÓRIO DE VENDAS")), p == 1) << p;
    }

    const QString all = reporttest::pdfText(pdf);
    // Every sale once, in order, each followed by its own items: nothing is lost or doubled at page breaks.
    qsizetype last = -1;
    // Positions must rise strictly: previous item 2, code, item 1, item 2. indexOf gives -1 for
    // missing text, and with last starting at -1 a missing sale 1 fails too.
    for (int v = 1; v <= 36; ++v) {
        const QString code = QStringLiteral("%1").arg(v, 6, 10, QLatin1Char('0'));
        EXPECT_EQ(all.count(code), 1) << v;
        const qsizetype at = all.indexOf(code);
        EXPECT_GT(at, last) << v;
        // The closing space ends the item number, so "Item 1-1 " can't match a longer one such as
        // "Item 1-12".
        const qsizetype item1 = all.indexOf(QStringLiteral("Item %1-1 ").arg(v));
        const qsizetype item2 = all.indexOf(QStringLiteral("Item %1-2 ").arg(v));
        EXPECT_GT(item1, at) << v;
        EXPECT_GT(item2, item1) << v;
        last = item2;
    }
    EXPECT_TRUE(all.contains(QStringLiteral("Qtde: 3,00")));
    // Both values come from sale 1: 1 * 37.5 + 0.25 = 37.75, and 1 March plus 1 day.
    EXPECT_TRUE(all.contains(QStringLiteral("R$ 37,75")));
    EXPECT_TRUE(all.contains(QStringLiteral("02/03/2024")));
    ASSERT_EQ(customerTotals.size(), 3);
    qsizetype prev = -1;
    for (const QString& total : customerTotals) {
        const qsizetype at = all.indexOf(QStringLiteral("Total do cliente: ") + total);
        EXPECT_GT(at, prev) << total.toStdString();
        prev = at;
    }
    EXPECT_TRUE(reporttest::pdfText(pdf, pages).contains(QStringLiteral("Total geral: ") + grandTotal));
}

TEST_F(SampleReport, BarcodesReadBackFromTheRenderedPage) {
    const QString pdf = files.write(QStringLiteral("codes.pdf"), r.PdfData());
    // The summary, and so the barcodes, ends up on the last page. The scan image goes into the
    // same temporary directory as the PDF.
    const QStringList codes = reporttest::pdfBarcodes(pdf, reporttest::pdfPages(pdf), files.path(QString()));
    EXPECT_TRUE(codes.contains(QStringLiteral("I2/5:") + SlipBarcode)) << codes.join(u'|').toStdString();
    EXPECT_TRUE(codes.contains(QStringLiteral("CODE-128:") + AccessKey)) << codes.join(u'|').toStdString();
    EXPECT_TRUE(codes.contains(QStringLiteral("QR-Code:") + PixText)) << codes.join(u'|').toStdString();
}

TEST_F(SampleReport, PreparingAgainGivesTheSameTotals) {
    // The preview prepares a second time; sums must start again from zero.
    r.Prepare();
    // Sums carried over from the first run would give 49.968,00 instead of 24.984,00.
    r.Prepare();
    const QString all = reporttest::pdfText(files.write(QStringLiteral("again.pdf"), r.PdfData()));
    EXPECT_TRUE(all.contains(QStringLiteral("Total geral: ") + grandTotal));
    EXPECT_TRUE(all.contains(QStringLiteral("Total do cliente: ") + customerTotals[0]));
}

TEST_F(SampleReport, PrintsTheSameFromADatabaseDataset) {
    TDBConnection conn;
    conn.HostName = s_db->server().host;
    conn.Port = s_db->server().port;
    conn.Database = s_db->name();
    conn.User = s_db->server().user;
    conn.Password = s_db->server().password;
    conn.Connect();
    TDBQuery q(&conn);
    q.SQL.SetText(
        QStringLiteral("SELECT codvenda, cliente, data, total FROM rel_venda ORDER BY cliente, codvenda"));
    q.Open();
    // source reads from q, and q through conn, so their order of declaration matters; r keeps only
    // a pointer, so source has to live while r prints.
    DataSetReportSource source(q);
    // Does for the dataset what the money list does in load.
    source.CurrencyFields << QStringLiteral("total");
    // Only the sales come from the query now; the items still come from itens, filtered by the
    // handler set in build.
    r.DataSource = &source;

    const QString all = reporttest::pdfText(files.write(QStringLiteral("dataset.pdf"), r.PdfData()));
    for (int v = 1; v <= 36; ++v)
        EXPECT_EQ(all.count(QStringLiteral("%1").arg(v, 6, 10, QLatin1Char('0'))), 1) << v;
    EXPECT_TRUE(all.contains(QStringLiteral("R$ 37,75")));
    EXPECT_TRUE(all.contains(QStringLiteral("Item 36-2 ")));
    for (const QString& total : customerTotals)
        EXPECT_TRUE(all.contains(QStringLiteral("Total do cliente: ") + total)) << total.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Total geral: ") + grandTotal));
    // An unknown field name throws instead of giving an empty value.
    EXPECT_THROW(source.FieldValue(QStringLiteral("nao_existe")), ERUVeException);
}

} // namespace
