/*
 * Tests the sale's printed papers: the receipt sent to a till printer, the cash drawer and the A4
 * receipt. LerDadosComprovante() reads sale 123 into a record, MontarComprovantePos() turns that
 * into text, and ImprimirComprovantePos() sends it to a printer whose port is a file, which the
 * tests decode back into readable entries. For the A4 receipt a recording printout is installed in
 * FabricaComprovanteA4 and keeps the requests it is given. The sale is stored once for the suite;
 * the receipt cases alter their own copy of the record, not the rows.
 */
#include "sales/venda_impressos.h"

#include "components/ruve_pos_printer.h"
#include "data/utils.h"
#include "escpos_decoder.h"
#include "golden.h"
#include "platform/base/eruve_exception.h"
#include "platform/base/ini_file.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "tests/registers/dm_fixture.h"

#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A namespace of its own: its file-local names stay apart from its neighbours' in a unity batch.
namespace venda_impressos_test {

using talvex::sales::DadosComprovante;
using talvex::sales::DestinoComprovanteA4;
using talvex::sales::ExtensoComprovante;
using talvex::sales::LayoutComprovanteA4;
using talvex::sales::OpcoesImpressao;
using talvex::sales::PedidoComprovanteA4;
using talvex::test::ModuloNoBanco;
using talvex::test::TestDatabase;

namespace {

// A fixed time of issue keeps the bytes equal from run to run, as the golden file requires. It
// differs from the sale's own 10:00, so the 10:30:00 on the receipt shows which of the two is
// printed.
const QDateTime kEmissao(QDate(2025, 3, 5), QTime(10, 30, 0));

// Keeps the order of the entries, so a comparison with its result checks the sequence as well as
// the content.
QStringList comPrefixo(const QStringList& l, const QString& prefixo) {
    QStringList out;
    for (const QString& s : l)
        if (s.startsWith(prefixo))
            out << s;
    return out;
}

class VendaImpressosTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_db = std::make_unique<TestDatabase>(QStringLiteral("venda_impressos"));
        s_db->exec(
            QStringLiteral(R"(INSERT INTO "CADCIDADE" ("CODCIDADE", "CODUF", "DESCRICAO", "UF") VALUES )"
                           R"((3550308, 35, 'SAO PAULO', 'SP'), (3304557, 33, 'RIO DE JANEIRO', 'RJ'))"));
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADEMP" ("CODEMP", "RAZAOSOC", "CPF", "RG", "TIPO_LOGRADOURO", "LOGRADOURO", )"
            R"("NUMERO", "BAIRRO", "TEL", "TEL2", "UF", "CODCIDADE", "CONTATO", "LOCAL_EMISSAO_PROMISSORIA") )"
            R"(VALUES (1, 'LOJA EXEMPLO LTDA', '11.222.333/0001-81', '123456789', 'RUA', 'DAS FLORES', '10', )"
            R"('CENTRO', '(11)4321-8765', '(11)4321-0000', 'SP', 3550308, 'ATENDIMENTO: JOANA', )"
            R"('SAO PAULO-SP, '))"));
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADCLI" ("CODCLI", "NOME", "RAZAOSOC", "CPF", "RUA", "NUMERO", "BAIRRO", "CEP", )"
            R"("TEL", "CODCIDADE", "EMAIL") VALUES (5, 'MARIA DA SILVA', 'ACME', '111.444.777-35', )"
            R"('AV. ATLANTICA', '200', 'COPACABANA', '22010-000', '(21)99876-5432', 3304557, )"
            R"('maria@example.com'))"));
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADVEND" ("CODVEND", "NOME", "INATIVO") VALUES (7, 'ANA', false))"));
        // The second description is too long for the receipt line: of its 49 characters, the first
        // 37 are expected in print, up to "MENSA".
        s_db->exec(
            QStringLiteral(R"(INSERT INTO "CADFORMAPAGTO" ("CODFORMAPAGTO", "DESCFORMAPAGTO") VALUES )"
                           R"((1, 'A VISTA'), (3, 'CREDIARIO LOJA EM DUAS PARCELAS MENSAIS SEM JUROS'))"));
        s_db->exec(QStringLiteral(R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "UNIDADE") VALUES )"
                                  R"((17, 'CAFE', 'PC'), (18, 'ACUCAR', 'KG'))"));
        // The figures agree with the items and instalments below: 2 x 10.50 + 10 = 31.00, less the
        // discount of 1.00 gives 30.00, paid as 15 + 15. Change one and the others have to follow,
        // along with the golden file.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "VENDAS" ("CODVENDA", "CODCLI", "CODVEND", "DATA", "CODFORMAPAGTO", "SUBTOTAL", )"
            R"("DESCVALOR", "TOTAL", "SOMENTE_NF", "DADOSADIC", "NOME_EMPRESA") VALUES (123, 5, 7, )"
            R"('2025-03-05 10:00', 3, 31.00, 1.00, 30.00, false, 'ENTREGAR APOS AS 14H', '11.222.333/0001-81'))"));
        // The first description has 37 characters: the receipt keeps 36.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "ITEMVENDA" ("CODVENDA", "N_ITEM", "CODPROD", "DESC_ITEM", "ITEMVEN_QTDE", )"
            R"("ITEMVEN_PRECO", "V_PROD") VALUES (123, 1, 17, 'CAFE TORRADO E MOIDO EXTRA FORTE 500X', 2, )"
            R"(10.50, 21.00), (123, 2, 18, 'ACUCAR', 1, 10, 10))"));
        // Instalment 2 is inserted before instalment 1, so the receipt can show them by due date
        // only if the reading sorts them.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "VCTOVENDA" ("CODVENDA", "CODCLI", "PARCELA", "VCTO", "VALOR", "NP", )"
            R"("PAGTOEFETIVADO", "COD_BARRA_PARC", "CODFORMAPAGTO") VALUES )"
            R"((123, 5, 2, '2025-05-05', 15, 0, 'N', '01230002', 3), )"
            R"((123, 5, 1, '2025-04-05', 15, 0, 'N', '01230001', 3))"));
    }
    static void TearDownTestSuite() { s_db.reset(); }
    void SetUp() override { modulo = std::make_unique<ModuloNoBanco>(*s_db); }

    // Reads the record anew on each call, which lets a case change its fields without touching the
    // next case.
    DadosComprovante dados() { return talvex::sales::LerDadosComprovante(modulo->trabalho(), 123, 1); }

    static inline std::unique_ptr<TestDatabase> s_db;
    std::unique_ptr<ModuloNoBanco> modulo;
    // Supplies the dates and amounts in words, both to the receipt through ExtensoComprovante and
    // to the texts expected of it.
    TUtils utils;
};

// A receipt printer writing to a file, set up as the program's configuration leaves it.
struct ImpressoraArquivo {
    // The directory is declared first because caminho is formed from it, and members are built in
    // this order. It is also destroyed last, after the printer that writes into it.
    QTemporaryDir dir;
    QString caminho = dir.filePath(QStringLiteral("impressora.bin"));
    TRUVePosPrinter p;
    TMemIniFile ini{QString()};

    // The model given here is the one the printer must be back on after each job; the tests
    // compare Modelo() with it.
    explicit ImpressoraArquivo(TRUVePosPrinterModelo configurado = TRUVePosPrinterModelo::ppEscPosEpson) {
        p.SetModelo(configurado);
        p.PaginaDeCodigo = TRUVePosPaginaCodigo::pc850;
        p.Device.PastaArquivos = dir.path();
        p.SetPorta(QStringLiteral("FILE:") + caminho);
        p.LinhasEntreCupons = 2;
        // These two codes come back in the decoded logo entry, "logo:48,49,1,1".
        p.ConfigLogo.KeyCode1 = 48;
        p.ConfigLogo.KeyCode2 = 49;
        ini.WriteInteger(QStringLiteral("Logo"), QStringLiteral("Modelo"), 4);
        ini.WriteInteger(QStringLiteral("PosPrinter"), QStringLiteral("Modelo"), 1);
    }
    // Everything written to the port so far. A file that can't be opened gives an empty array, so
    // a receipt that was never printed fails the content checks and does not stop the run.
    QByteArray bytes() const {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace

// The whole receipt of a sale on credit: logo, header, items, totals with discount, instalment bar codes,
// customer, notes and the promissory note in words, cut once at its end; the printer goes back to the model
// it was configured with.
TEST_F(VendaImpressosTest, PosReceiptOfASaleOnCredit) {
    // A model other than the helper's default, so that a printer left on the default model would
    // be noticed.
    ImpressoraArquivo imp(TRUVePosPrinterModelo::ppEscBematech);
    const auto impressos = talvex::sales::MontarComprovantePos(dados(), OpcoesImpressao{}, kEmissao,
                                                               ExtensoComprovante::De(utils));
    talvex::sales::ImprimirComprovantePos(imp.p, imp.ini, impressos, true);

    EXPECT_EQ(imp.p.Modelo(), TRUVePosPrinterModelo::ppEscBematech);
    // The port has to be closed by the time the call returns; the file is read only after that.
    EXPECT_FALSE(imp.p.Ativo());
    const QByteArray bytes = imp.bytes();
    // The golden file covers every byte. The decoded checks that follow repeat the main points so
    // that a difference can be traced to a line of the receipt.
    expectGolden(QStringLiteral("receipt_sale_credit.bin"), bytes);
    const QStringList d = decodeEscPos(bytes);
    EXPECT_EQ(QStringList{"logo:48,49,1,1"}, comPrefixo(d, "logo:"));
    EXPECT_TRUE(d.contains("text:C:[]Saida: 123   Emissao: 05/03/2025 10:30:00"));
    EXPECT_TRUE(d.contains("text:C:[ne]COMPROVANTE DE VENDA"));
    // The stored description ends in "500X"; the X is its 37th character and is dropped.
    EXPECT_TRUE(d.contains("text:L:[]1    17    CAFE TORRADO E MOIDO EXTRA FORTE 500"))
        << d.join('\n').toStdString();
    EXPECT_TRUE(d.contains("text:L:[]2,000   x   R$ 10,50   =   R$ 21,00"));
    EXPECT_TRUE(d.contains("text:L:[n]R$ 31,00       R$ 1,00       R$ 30,00"));
    EXPECT_TRUE(d.contains("text:L:[]Forma de Pagto: CREDIARIO LOJA EM DUAS PARCELAS MENSA"));
    // Instalments by due date, each with its bar code.
    EXPECT_EQ((QStringList{"code128:B:hri:01230001", "code128:B:hri:01230002"}), comPrefixo(d, "code128:"));
    EXPECT_TRUE(d.contains("text:L:[n]1     05/04/2025  R$ 15,00    N"));
    EXPECT_TRUE(d.contains("text:L:[n]ATENDIMENTO: JOANA"));
    EXPECT_TRUE(d.contains("text:L:[n]Cliente: MARIA DA SILVA"));
    EXPECT_TRUE(d.contains("text:L:[]Cidade: RIO DE JANEIRO"));
    EXPECT_TRUE(d.contains("text:L:[]Vendedor: ANA"));
    EXPECT_TRUE(d.contains("text:L:[]Obs.: ENTREGAR APOS AS 14H"));
    EXPECT_TRUE(d.contains("text:C:[n]NOTA PROMISSORIA"));
    // The note falls due with the last instalment, 5 May, and not with the first of 5 April. The
    // line with the place of issue carries the same date.
    EXPECT_TRUE(d.contains("text:L:[]Vencimento: " + utils.DataPorExtenso(QDate(2025, 5, 5))));
    EXPECT_TRUE(d.contains("text:L:[]SAO PAULO-SP, " + utils.DataPorExtenso(QDate(2025, 5, 5))));
    const QString texto = escPosPlainText(bytes);
    // Thirty is the sum of both instalments: one note covers the whole debt.
    EXPECT_TRUE(texto.contains(QStringLiteral("a quantia de Trinta Reais em moeda corrente")))
        << texto.toStdString();
    // One cut, and as the last entry: anything printed after it would come out on the next
    // customer's paper.
    EXPECT_EQ(QStringList{"cut:partial"}, comPrefixo(d, "cut:"));
    EXPECT_EQ(d.indexOf("cut:partial"), d.size() - 1);
}

// The display options and the sale's own data, each against the text that shows it.
TEST_F(VendaImpressosTest, ReceiptOptionsAndCases) {
    // A case changes the record or the options through preparar, then lists texts that must
    // appear, texts that must not, and the number of cuts in the whole output.
    struct Caso {
        const char* nome;
        std::function<void(DadosComprovante&, OpcoesImpressao&)> preparar;
        QStringList presentes, ausentes;
        int cortes;
    };
    const QString promissoria = QStringLiteral("NOTA PROMISSORIA");
    const std::vector<Caso> casos = {
        {"Ocultar Valor",
         [](DadosComprovante&, OpcoesImpressao& o) { o.OcultarValor = true; },
         {"2,000   x   ---   =   ---", "1,000   x   ---   =   ---"},
         {"2,000   x   R$ 10,50   =   R$ 21,00"},
         1},
        {"a quote without NF-e number",
         [](DadosComprovante& d, OpcoesImpressao&) { d.SomenteNF = true; },
         {"ORÇAMENTO"},
         {"COMPROVANTE DE VENDA"},
         1},
        {"a quote already invoiced",
         [](DadosComprovante& d, OpcoesImpressao&) { d.SomenteNF = true, d.TemNF = true; },
         {"COMPROVANTE DE VENDA"},
         {"ORÇAMENTO"},
         1},
        {"Corte Duplo cuts after the instalments and at the end",
         [](DadosComprovante&, OpcoesImpressao& o) { o.CorteDuplo = true; },
         {"Cliente: MARIA DA SILVA"},
         {},
         2},
        {"the last instalment paid: no promissory note",
         [](DadosComprovante& d, OpcoesImpressao&) { d.Parcelas.last().NP = 1; },
         {},
         {promissoria},
         1},
        {"paid in cash: no promissory note",
         [](DadosComprovante& d, OpcoesImpressao&) {
             // Form of payment 1 is "A VISTA" in the table above. It is set on all the
             // instalments, so none is left on credit to call for a note.
             for (auto& p : d.Parcelas)
                 p.CodFormaPagto = 1;
         },
         {},
         {promissoria},
         1},
        {"no discount: the total alone",
         [](DadosComprovante& d, OpcoesImpressao&) { d.DescValor = 0; },
         {"VALOR TOTAL", "R$ 30,00"},
         {"SUB TOTAL      DESCONTO     VALOR TOTAL"},
         1},
        {"no customer and no instalments: the fixed lines with empty values",
         [](DadosComprovante& d, OpcoesImpressao&) {
             // The name is still set although there is no customer record, and it has to be
             // printed; the document line goes away with the record. The heading of the
             // instalments stays even with none to list.
             d.TemCliente = false;
             d.CliNome = QStringLiteral("BALCAO");
             d.Parcelas.clear();
         },
         {"Cliente: BALCAO", "PARC. VENCIMENTO  VALOR      PG"},
         {"CNPJ/CPF:", promissoria},
         1},
        {"a hostile name and note print as text",
         [](DadosComprovante& d, OpcoesImpressao&) {
             // Receipt text carries printer commands as tags, like the </fn> in the drawer test.
             // Tags that come from a name or a note have to be printed letter by letter; if they
             // were obeyed, the count of cuts would pass 1 or a "qr:" entry would turn up.
             d.CliNome = QStringLiteral("ACME </corte><e>X");
             d.DadosAdic = QStringLiteral("</corte_total></zera><qrcode>x</qrcode>");
         },
         {"Cliente: ACME </corte><e>X", "Obs.: </corte_total></zera><qrcode>x</qrcode>"},
         {},
         1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Fresh data, options and printer file for each case, so neither a changed field nor
        // earlier output carries over.
        DadosComprovante d = dados();
        OpcoesImpressao o;
        c.preparar(d, o);
        ImpressoraArquivo imp;
        talvex::sales::ImprimirComprovantePos(
            imp.p, imp.ini,
            talvex::sales::MontarComprovantePos(d, o, kEmissao, ExtensoComprovante::De(utils)), false);
        const QByteArray bytes = imp.bytes();
        const QStringList linhas = escPosPlainText(bytes).split(u'\n');
        // A text may be a whole line or just a part of one, so short pieces such as "R$ 30,00" can
        // be listed.
        for (const QString& t : c.presentes)
            EXPECT_TRUE(linhas.contains(t) || escPosPlainText(bytes).contains(t)) << t.toStdString();
        // Looked for anywhere in the output, not only as a full line, so a forbidden text can't
        // pass by sharing a line with something else.
        for (const QString& t : c.ausentes)
            EXPECT_FALSE(escPosPlainText(bytes).contains(t)) << t.toStdString();
        const QStringList dec = decodeEscPos(bytes);
        // Cuts are counted in the decoded commands, because the plain text does not show them.
        EXPECT_EQ(comPrefixo(dec, "cut:").size(), c.cortes);
        EXPECT_TRUE(comPrefixo(dec, "qr:").isEmpty());
        EXPECT_EQ(dec.last(), QStringLiteral("cut:partial")); // every receipt ends cut
        if (c.cortes == 2) {
            // The first cut falls between the instalments and the customer part.
            const qsizetype corte = dec.indexOf("cut:partial");
            EXPECT_GT(corte, dec.lastIndexOf(QRegularExpression("^code128:")));
            EXPECT_LT(corte, dec.indexOf("text:L:[n]Cliente: MARIA DA SILVA"));
        }
    }
}

// The drawer opens through the drawer model; afterwards the printer is on its configured model again, so the
// next receipt prints as configured. The logo's model is put back the same way.
TEST(VendaImpressosGaveta, DrawerThenTheConfiguredModel) {
    // Needs no database: the text to print is given directly, and only the printer's state between
    // two jobs is under test.
    ImpressoraArquivo imp(TRUVePosPrinterModelo::ppEscPosEpson);
    talvex::sales::AbrirGavetaPos(imp.p);
    EXPECT_EQ(imp.p.Modelo(), TRUVePosPrinterModelo::ppEscPosEpson);
    EXPECT_FALSE(imp.p.Ativo());
    imp.ini.WriteInteger(QStringLiteral("PosPrinter"), QStringLiteral("Modelo"), 1);
    talvex::sales::ImprimirComprovantePos(imp.p, imp.ini, {{QStringLiteral("</fn>DEPOIS DA GAVETA")}}, true);
    EXPECT_EQ(imp.p.Modelo(), TRUVePosPrinterModelo::ppEscPosEpson);
    // Both jobs wrote to the same file, so their order in it is the order in which the printer
    // received them.
    const QStringList d = decodeEscPos(imp.bytes());
    // Stops the test here if no drawer command was written, since first() on an empty list is not
    // allowed.
    ASSERT_FALSE(comPrefixo(d, "drawer:").isEmpty()) << d.join('\n').toStdString();
    EXPECT_LT(d.indexOf(comPrefixo(d, "drawer:").first()), d.indexOf("text:C:[]DEPOIS DA GAVETA"))
        << d.join('\n').toStdString();
    EXPECT_EQ(QStringList{"logo:48,49,1,1"}, comPrefixo(d, "logo:"));
}

namespace {

// The A4 printout of the tests: runs every query it is given and writes a one-page PDF of the sale's lines.
class ImpressoGravado : public talvex::sales::ImpressoComprovanteA4 {
public:
    QList<PedidoComprovanteA4> pedidos;
    QStringList linhas;
    QStringList mostrados; // previews and direct printouts

    void Gerar(TDBConnection& conexao, const PedidoComprovanteA4& p) override {
        pedidos << p;
        // The row counts belong to the latest request alone, whereas pedidos and mostrados grow
        // over the life of the object.
        linhas.clear();
        for (const QString& sql :
             {p.ConsultaVenda, p.ConsultaParcelas, p.ConsultaParcelasDecrescente, p.ConsultaTotalQtde}) {
            // A request fills in only the queries its layout needs; an empty one is passed over,
            // not run.
            if (sql.isEmpty())
                continue;
            TDBQuery q(&conexao);
            q.SQL.SetText(sql);
            // All the queries take the sale through the same parameter name, so a query written
            // without it would show up here.
            q.ParamByName(QStringLiteral("codvenda")).SetAsInteger(p.CodVenda);
            q.Open();
            linhas << QStringLiteral("%1 linhas").arg(q.RecordCount());
        }
        // Previews and direct prints are only noted down, and no file is made for them. The test
        // can then tell a request that wrote a PDF from one that would have shown or printed
        // something.
        if (p.Destino != DestinoComprovanteA4::ArquivoPdf) {
            mostrados << QString::number(int(p.Destino));
            return;
        }
        QPdfWriter pdf(p.ArquivoPdf);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        // The painter is declared after the writer and so is destroyed first, which ends the
        // drawing while the PDF it draws on still exists.
        QPainter pintor(&pdf);
        int y = 200;
        // Each line is placed 300 units below the one before; y is raised before it is used, so
        // the first stands at 500.
        for (const QString& l : linhas)
            pintor.drawText(200, y += 300, l);
    }
};

} // namespace

// With a file name the PDF is written, in layout L1 too, and nothing is shown or printed; without one, L1
// prints at once and the standard layout previews. Every query runs on the shipped tables.
TEST_F(VendaImpressosTest, A4ReceiptRequests) {
    QTemporaryDir dir;
    // The four combinations of the company's L1 switch and a file name. The layout follows the
    // switch; the file name, when given, decides the destination whatever the layout.
    struct Caso {
        bool l1;
        bool arquivo;
        LayoutComprovanteA4 layout;
        DestinoComprovanteA4 destino;
    } casos[] = {{false, true, LayoutComprovanteA4::Padrao, DestinoComprovanteA4::ArquivoPdf},
                 {true, true, LayoutComprovanteA4::L1, DestinoComprovanteA4::ArquivoPdf},
                 {true, false, LayoutComprovanteA4::L1, DestinoComprovanteA4::Imprimir},
                 {false, false, LayoutComprovanteA4::Padrao, DestinoComprovanteA4::Visualizar}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "L1 " << c.l1 << " file " << c.arquivo);
        // The layout comes from the company row and not from an argument, so it is written before
        // each request. The last case writes false, and the switch does not stay on in the shared
        // database.
        s_db->exec(QStringLiteral(R"(UPDATE "CADEMP" SET "SAIDA_COMPROVANTE_L1" = %1)")
                       .arg(c.l1 ? "true" : "false"));
        ImpressoGravado registro;
        // The factory hands over a new object that its caller owns, while the test needs the
        // record afterwards. Ponte is therefore given away and passes every call on to registro,
        // which stays here. The lambda refers to this round's registro, so it is replaced in the
        // next round and cleared after the loop.
        talvex::sales::FabricaComprovanteA4 = [&registro]() {
            struct Ponte : talvex::sales::ImpressoComprovanteA4 {
                ImpressoGravado& r;
                explicit Ponte(ImpressoGravado& r) : r(r) {}
                void Gerar(TDBConnection& c, const PedidoComprovanteA4& p) override { r.Gerar(c, p); }
            };
            return std::unique_ptr<talvex::sales::ImpressoComprovanteA4>(new Ponte(registro));
        };
        const QString arquivo = c.arquivo ? dir.filePath(QStringLiteral("ACME_123_05032025.pdf")) : QString();
        // Both cases with a file use the same name. Without the removal, the PDF of the first
        // would still be there and hide a second request that wrote nothing.
        if (!arquivo.isEmpty())
            QFile::remove(arquivo);
        OpcoesImpressao o;
        o.OcultarValor = true;
        talvex::sales::GerarComprovante(modulo->trabalho(), 1, 123, arquivo, o);
        // Ends the transaction the request worked in before the next round changes the company row
        // again.
        modulo->trabalho().Rollback();
        // Exactly one request per call, and a stop if there is none, as first() below needs an
        // entry.
        ASSERT_EQ(registro.pedidos.size(), 1);
        const PedidoComprovanteA4& p = registro.pedidos.first();
        EXPECT_EQ(p.Layout, c.layout);
        EXPECT_EQ(p.Destino, c.destino);
        // The first count comes from ConsultaVenda, which gives one row per item of the sale.
        EXPECT_EQ(registro.linhas.first(), QStringLiteral("2 linhas")); // the sale's two items
        if (c.arquivo) {
            EXPECT_TRUE(registro.mostrados.isEmpty());
            QFile f(arquivo);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            // A PDF begins with these five characters, so the check tells a real document from an
            // empty file.
            EXPECT_TRUE(f.read(5) == "%PDF-");
        }
        if (c.layout == LayoutComprovanteA4::Padrao) {
            // Hiding the values is checked on the standard layout, where the request also has to
            // name the two bands to leave out.
            EXPECT_TRUE(p.OcultarValor);
            EXPECT_EQ(p.BandasOcultas, (QStringList{"RLBand5", "RLBand9"}));
        } else {
            // Layout L1 has to bring the query of the instalments in descending order, and Gerar()
            // has already run it by now.
            EXPECT_FALSE(p.ConsultaParcelasDecrescente.isEmpty());
        }
    }
    // No printout installed: a message that says so, no file.
    talvex::sales::FabricaComprovanteA4 = nullptr;
    EXPECT_THROW(talvex::sales::GerarComprovante(modulo->trabalho(), 1, 123, dir.filePath("x.pdf"), {}),
                 ERUVeException);
    // The failed request may have left a transaction open, so it is ended here as after the
    // others.
    modulo->trabalho().Rollback();
    EXPECT_FALSE(QFile::exists(dir.filePath("x.pdf")));
}

} // namespace venda_impressos_test
