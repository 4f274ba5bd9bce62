/*
 * Exercises the generic bank class and the CNAB record layer under it, comparing finished record
 * lines with literal expected text. The fixture tests fill a slip, its payee and one title, then
 * call the bank's operations, which return either a short code or a record whose line() is
 * checked. The record tests need no bank: they declare a small layout, fill it through a writer
 * and read the line back through a reader. Layout positions count from 1 while mid() counts from
 * 0, so a field at position 107 is checked with mid(106, ...).
 */
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/cnab_generic_records.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_banco_class.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <gtest/gtest.h>

namespace {

using talvex::bankslip::CnabCase;
using talvex::bankslip::CnabKind;
using talvex::bankslip::CnabRecordLayout;
using talvex::bankslip::CnabRecordReader;
using talvex::bankslip::CnabRecordWriter;

// The generic operations in reach of the tests.
class OpenBanco : public TRUVeBancoClass {
public:
    using TRUVeBancoClass::DefineCodigoMoraJuros;
    using TRUVeBancoClass::DefineDataMulta;
    using TRUVeBancoClass::DefineEspecieDoc;
    using TRUVeBancoClass::DefineInstrucoesProtestoBaixa;
    using TRUVeBancoClass::DefineReservadoHeader240;
    using TRUVeBancoClass::Detalhe400;
    using TRUVeBancoClass::Header400;
    using TRUVeBancoClass::HeaderArquivo240;
    using TRUVeBancoClass::HeaderLote240;
    using TRUVeBancoClass::MontaInstrucoesCNAB400;
    using TRUVeBancoClass::SegmentoP240;
    using TRUVeBancoClass::SegmentoQ240;
    using TRUVeBancoClass::SegmentoR240;
    using TRUVeBancoClass::SegmentoS240;
    using TRUVeBancoClass::Trailer400;
    using TRUVeBancoClass::TrailerArquivo240;
    using TRUVeBancoClass::TrailerLote240;
    using TRUVeBancoClass::TRUVeBancoClass;
    // Sets the running totals directly, so a batch trailer can be checked without writing any
    // title first. TrailerLote240 takes its title count and sum from these two members, not from
    // its arguments.
    void Contar(int titulos, const Currency& valor) {
        QtdRegsCobranca = titulos;
        VlrRegsCobranca = valor;
    }
};

// A bank whose number and payer's address are its own.
class HookedBanco : public OpenBanco {
public:
    using OpenBanco::OpenBanco;

protected:
    // The result shows whether the hook was used: N0000004321 comes from here, while the generic
    // operation gives 00000043214, the same ten digits followed by a 4.
    QString DefineNossoNumero240(TRUVeTitulo* ATitulo) override {
        return QStringLiteral("N") + ATitulo->NossoNumero();
    }
    // Leaves out the house number, so RUA A here against the generic RUA A 10 tells which of the
    // two was called.
    QString DefineEnderecoSacado240(TRUVeTitulo* ATitulo) override { return ATitulo->Sacado().Logradouro; }
};

// Googletest builds a new fixture for each test, so layout, dates and instructions set in one test
// do not carry over to the next. Within a test they do, and several tests below build up state
// step by step, so the order of their statements matters.
struct DefineTest : ::testing::Test {
    TRUVeBoleto boleto;
    // Members are initialised in the order they are declared, and both this one and the title are
    // made from the slip, so boleto has to stay first.
    OpenBanco banco{boleto.Banco()};
    // The title is created by the slip and reached through a plain pointer, which the fixture does
    // not delete.
    TRUVeTitulo* titulo = boleto.CriarTituloNaLista();
};

// Codes are found whatever the case of the typed text: dm gives 02 in the 240 layout and 01 in the
// 400 one. An unknown kind differs too: XYZ becomes 99 in the 240 layout but comes back unchanged
// in the 400 one.
TEST_F(DefineTest, SpeciesCodesDependOnTheLayout) {
    const struct {
        TRUVeLayoutRemessa layout;
        const char* especie;
        const char* codigo;
    } cases[] = {
        {TRUVeLayoutRemessa::c240, "dm", "02"},  {TRUVeLayoutRemessa::c400, "dm", "01"},
        {TRUVeLayoutRemessa::c240, "XYZ", "99"}, {TRUVeLayoutRemessa::c400, "XYZ", "XYZ"},
        {TRUVeLayoutRemessa::c240, "cpr", "25"}, {TRUVeLayoutRemessa::c400, "bdp", "32"},
        {TRUVeLayoutRemessa::c240, "FAT", "18"}, {TRUVeLayoutRemessa::c400, "rec", "05"},
    };
    for (const auto& c : cases) {
        // The layout belongs to the slip and the kind of document to the title, so both are set
        // before the call, which receives the title alone.
        boleto.LayoutRemessa = c.layout;
        titulo->EspecieDoc = QString::fromLatin1(c.especie);
        EXPECT_EQ(banco.DefineEspecieDoc(titulo), QLatin1String(c.codigo)) << c.especie;
    }
}

// The result is four characters: a two-digit instruction followed by a second instruction or a
// number of days. The steps add data to the same title, so each expected value depends on what the
// earlier steps left there.
TEST_F(DefineTest, ProtestAndWriteOffInstructions) {
    titulo->SetVencimento(QDate(2025, 5, 10));
    EXPECT_EQ(banco.DefineInstrucoesProtestoBaixa(titulo), QStringLiteral("0000"));
    titulo->Instrucao1 = QStringLiteral("9");
    // The blanks around 44 are dropped and the single 9 is padded, so the pair reads 0944.
    titulo->Instrucao2 = QStringLiteral(" 44 ");
    EXPECT_EQ(banco.DefineInstrucoesProtestoBaixa(titulo), QStringLiteral("0944"));
    // With a write-off date the second instruction moves to the front and the days from the due
    // date follow: 10 May to 25 May is 15, hence 4415.
    titulo->DataBaixa = QDate(2025, 5, 25);
    EXPECT_EQ(banco.DefineInstrucoesProtestoBaixa(titulo), QStringLiteral("4415"));
    // The write-off date is still set, yet the protest date wins: first instruction 09, then 10
    // days from 10 May to 20 May.
    titulo->SetDataProtesto(QDate(2025, 5, 20));
    EXPECT_EQ(banco.DefineInstrucoesProtestoBaixa(titulo), QStringLiteral("0910"));
    // With a protest date but no first instruction, 06 is supplied in its place and the day count
    // stays as it was.
    titulo->Instrucao1.clear();
    EXPECT_EQ(banco.DefineInstrucoesProtestoBaixa(titulo), QStringLiteral("0610"));
    titulo->SetDataProtesto(QDate(2025, 9, 1)); // 114 days keep their first two digits
    EXPECT_EQ(banco.DefineInstrucoesProtestoBaixa(titulo), QStringLiteral("0611"));
}

// Interest codes come first, then the fine's date. The title starts without interest or fine, so
// the first call of each group shows the value used when nothing is charged.
TEST_F(DefineTest, InterestAndFineCodes) {
    titulo->SetVencimento(QDate(2025, 5, 10));
    EXPECT_EQ(banco.DefineCodigoMoraJuros(titulo), QStringLiteral("3"));
    // An amount alone is enough to turn code 3 into 1, with no kind of interest chosen.
    titulo->ValorMoraJuros = 1;
    EXPECT_EQ(banco.DefineCodigoMoraJuros(titulo), QStringLiteral("1"));
    titulo->CodigoMoraJuros = TRUVeCodigoJuros::cjValorMensal;
    EXPECT_EQ(banco.DefineCodigoMoraJuros(titulo), QStringLiteral("2"));
    // A code given as text takes precedence over the monthly kind set just before, which by itself
    // gave 2.
    titulo->SetCodigoMora(QStringLiteral("1"));
    EXPECT_EQ(banco.DefineCodigoMoraJuros(titulo), QStringLiteral("1"));

    // Without a fine the date is zeros, as many as the requested format has characters.
    EXPECT_EQ(banco.DefineDataMulta(titulo, QStringLiteral("ddmmyyyy")), QStringLiteral("00000000"));
    // A fine without a date of its own starts on the day after the due date: 10 May 2025 gives
    // 11052025.
    titulo->PercentualMulta = 2;
    EXPECT_EQ(banco.DefineDataMulta(titulo, QStringLiteral("ddmmyyyy")), QStringLiteral("11052025"));
    // An explicit date replaces the day after the due date, and the format argument decides the
    // width: six digits here, eight above.
    titulo->DataMulta = QDate(2025, 6, 1);
    EXPECT_EQ(banco.DefineDataMulta(titulo, QStringLiteral("ddmmyy")), QStringLiteral("010625"));
    EXPECT_EQ(banco.DefineReservadoHeader240().size(), 69);
}

// A second message line is needed before a record is made at all; with fewer the result is an
// empty string and the caller has no record to add.
TEST_F(DefineTest, MessageRecordOnlyFromTheSecondLine) {
    boleto.Cedente()->SetAgencia(QStringLiteral("0123-4"));
    titulo->Mensagem << QStringLiteral("only one");
    EXPECT_EQ(banco.MontaInstrucoesCNAB400(titulo, 7), QString());
    // The first message stays out of the record: its first 80-character slot, from position 2,
    // takes the second line of the title's list.
    titulo->Mensagem << QStringLiteral("dois") << QStringLiteral("três");
    const QString record = banco.MontaInstrucoesCNAB400(titulo, 7);
    ASSERT_EQ(record.size(), 400);
    EXPECT_EQ(record.mid(1, 80).trimmed(), QStringLiteral("dois"));
    // The accent is gone, since the record carries tres for três. The two remaining slots, 160
    // characters together, stay blank.
    EXPECT_EQ(record.mid(81, 80).trimmed(), QStringLiteral("tres"));
    EXPECT_EQ(record.mid(161, 160), QString(160, QLatin1Char(' ')));
    EXPECT_EQ(record.mid(369, 5), QStringLiteral("01234")); // digits of the branch as typed
    // The number passed in is 7 and the record ends in 000008, so the argument is the number of
    // the record before this one.
    EXPECT_EQ(record.right(6), QStringLiteral("000008"));
}

// Data is set on the title for fields that the two bank tables fix or blank, so the checks can
// tell a table's choice from the title's value. The operation has to respect the table it is given
// and still fill the remaining fields.
TEST_F(DefineTest, StandardSegmentsFillWhatTheBanksTableKeeps) {
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    titulo->SetVencimento(QDate(2025, 5, 10));
    titulo->SetValorDocumento(Currency(123.45));
    titulo->SetNossoNumero(QStringLiteral("4321"));
    titulo->EspecieDoc = QStringLiteral("DM");
    titulo->PercentualMulta = 2;
    titulo->Sacado().Pessoa = TRUVePessoa::pJuridica;
    titulo->Sacado().Logradouro = QStringLiteral("RUA A");
    titulo->Sacado().Numero = QStringLiteral("10");
    titulo->Sacado().SacadoAvalista.NomeAvalista = QStringLiteral("AVALISTA");
    // The bank fixes the kind of document, drops the guarantor and writes no protest.
    static const CnabRecordLayout p(
        "banco P", talvex::bankslip::cnab240::segmentoP(),
        {{"especie", 107, 2, CnabKind::Constant, 0, "04"}, {"codigoProtesto", 221, 1, CnabKind::Blanks}});
    static const CnabRecordLayout q("banco Q", talvex::bankslip::cnab240::segmentoQ(),
                                    {{"avalista", 154, 56, CnabKind::Blanks}});
    // Shares the slip's bank object with the fixture's banco. Both go through the same inherited
    // segment operations, so a difference between their lines comes from the two overridden hooks.
    HookedBanco hooked(boleto.Banco());
    const struct {
        OpenBanco* banco;
        const char* nossoNumero;
        const char* endereco;
    } cases[] = {{&banco, "00000043214", "RUA A 10"}, {&hooked, "N0000004321", "RUA A"}};
    for (const auto& c : cases) {
        const QString lp = c.banco->SegmentoP240(p, titulo, QStringLiteral("01"), 7).line();
        const CnabRecordReader rp(p, lp, 1);
        EXPECT_EQ(rp.integer("sequencial"), 7);
        EXPECT_EQ(rp.trimmed("nossoNumero"), QLatin1String(c.nossoNumero));
        EXPECT_EQ(rp.date("vencimento"), QDate(2025, 5, 10));
        // Amounts are written in cents without a separator: 123.45 becomes 12345, padded with
        // zeros to 15 digits.
        EXPECT_EQ(lp.mid(85, 15), QStringLiteral("000000000012345"));
        // DM would give 02 in the 240 layout, as the species test shows; the constant 04 in the
        // table prevails.
        EXPECT_EQ(lp.mid(106, 2), QStringLiteral("04"));
        // Position 221 is blank because the table says so, and the two positions after it hold 00
        // since the title has no protest date.
        EXPECT_EQ(lp.mid(220, 3), QStringLiteral(" 00"));
        const QString lq = c.banco->SegmentoQ240(q, titulo, QStringLiteral("01"), 8).line();
        EXPECT_EQ(lq.mid(17, 1), QStringLiteral("2"));
        EXPECT_EQ(lq.mid(73, 40).trimmed(), QLatin1String(c.endereco));
        // The title does name a guarantor, but the table declares these 56 positions blank and the
        // name must not get through.
        EXPECT_EQ(lq.mid(153, 56).trimmed(), QString());
    }
    const QString lr =
        banco.SegmentoR240(talvex::bankslip::cnab240::segmentoR(), titulo, QStringLiteral("01"), 9).line();
    // Fine code 2 is followed by the day after the due date, 11052025, because no fine date was
    // set.
    EXPECT_EQ(lr.mid(65, 9), QStringLiteral("211052025"));
    // The percentage is written with two decimals, so 2 becomes 200.
    EXPECT_EQ(lr.mid(74, 15), QStringLiteral("000000000000200"));
}

// Goes through the batch frame in file order: file header, batch header, a message segment, batch
// trailer and file trailer. Only the trailers depend on the totals, which are set just before
// them.
TEST_F(DefineTest, StandardHeadersTrailersAndMessagesFillWhatTheBanksTableKeeps) {
    namespace std240 = talvex::bankslip::cnab240;
    TRUVeCedente* c = boleto.Cedente();
    c->SetCNPJCPF(QStringLiteral("11.222.333/0001-81"));
    c->Nome = QStringLiteral("PADARIA");
    c->Convenio = QStringLiteral("CONV");
    c->SetAgencia(QStringLiteral("1234"));
    c->SetConta(QStringLiteral("5678"));
    // The moment is passed in rather than read from the clock, so the date and time fields have
    // fixed expected values.
    const QDateTime agora(QDate(2025, 5, 10), QTime(13, 14, 15));

    const QString arquivo = banco.HeaderArquivo240(std240::headerArquivo(), 42, agora).line();
    const CnabRecordReader ra(std240::headerArquivo(), arquivo, 1);
    // The tax number is typed with dots, slash and dash, and the field holds its 14 digits alone.
    EXPECT_EQ(ra.text("inscricao"), QStringLiteral("11222333000181"));
    EXPECT_EQ(ra.trimmed("convenio"), QStringLiteral("CONV"));
    EXPECT_EQ(ra.trimmed("nomeEmpresa"), QStringLiteral("PADARIA"));
    EXPECT_EQ(ra.text("remessaRetorno"), QStringLiteral("1"));
    EXPECT_EQ(ra.date("dataGeracao"), agora.date());
    EXPECT_EQ(ra.text("horaGeracao"), QStringLiteral("131415"));
    EXPECT_EQ(ra.integer("numeroArquivo"), 42);

    // A bank that numbers its batch itself and sends no agreement keeps both.
    static const CnabRecordLayout lote(
        "banco lote", std240::headerLote(),
        {{"lote", 4, 4, CnabKind::Constant, 0, "0009"}, {"convenio", 34, 20, CnabKind::Blanks}});
    const QString l = banco.HeaderLote240(lote, 42, agora).line();
    // The table's constant 0009 stays in place, where the standard message segment and batch
    // trailer below show 0001.
    EXPECT_EQ(l.mid(3, 4), QStringLiteral("0009"));
    EXPECT_EQ(l.mid(8, 3), QStringLiteral("R01"));
    EXPECT_EQ(l.mid(33, 20), QString(20, QLatin1Char(' ')));
    // Branch 1234 is right-aligned with zeros in five positions.
    EXPECT_EQ(l.mid(53, 5), QStringLiteral("01234"));
    // Two neighbouring fields in one check: file number 42 in eight digits, then the date
    // 10052025.
    EXPECT_EQ(l.mid(183, 16), QStringLiteral("0000004210052025"));

    // The text runs over the message lines the table keeps, in their sizes, and stops at one it fixes.
    static const CnabRecordLayout s("banco S", std240::segmentoS(),
                                    {{"mensagem7", 99, 40, CnabKind::Blanks}});
    // The length is 82 on purpose: two full lines of 40 and two characters over, so the third line
    // is where the two tables give different results.
    const QString texto =
        QString(40, QLatin1Char('A')) + QString(40, QLatin1Char('B')) + QStringLiteral("CD");
    const QString ls = banco.SegmentoS240(s, QStringLiteral("01"), 5, texto).line();
    // Joins three separate fields: batch 0001, sequence 00005 and 01, the code passed as the
    // second argument.
    EXPECT_EQ(ls.mid(3, 4) + ls.mid(8, 5) + ls.mid(15, 2), QStringLiteral("00010000501"));
    EXPECT_EQ(ls.mid(18, 80), texto.left(80));
    // CD would begin at position 99, which this table blanks. It is dropped and not moved to a
    // later line; the standard table, checked next, does carry it there.
    EXPECT_EQ(ls.mid(98, 142).trimmed(), QString());
    EXPECT_EQ(banco.SegmentoS240(std240::segmentoS(), QStringLiteral("01"), 5, texto).line().mid(98, 2),
              QStringLiteral("CD"));

    banco.Contar(3, Currency(1500.25));
    // Positions 18 to 46 hold three numbers side by side: 11 records passed in, 3 titles, and
    // 1500.25 as 150025 in 17 digits.
    const QString tl = banco.TrailerLote240(std240::trailerLote(), 11).line();
    EXPECT_EQ(tl.mid(3, 4) + tl.mid(17, 29),
              QStringLiteral("0001000011000003") + QStringLiteral("00000000000150025"));
    const QString ta = banco.TrailerArquivo240(std240::trailerArquivo(), 13).line();
    // One batch, then the 13 records passed in, six digits each.
    EXPECT_EQ(ta.mid(17, 12), QStringLiteral("000001000013"));
}

// Writes the header, detail and trailer of the 400 layout and reads most fields back by name, so a
// check follows a field wherever the bank's table has moved it.
TEST_F(DefineTest, StandardCnab400RecordsFillWhatTheBanksTableKeeps) {
    namespace std400 = talvex::bankslip::cnab400;
    TRUVeCedente* c = boleto.Cedente();
    c->SetCNPJCPF(QStringLiteral("11.222.333/0001-81"));
    c->Nome = QStringLiteral("PADARIA");
    c->CodigoCedente = QStringLiteral("777");
    titulo->SetVencimento(QDate(2025, 5, 10));
    titulo->SetValorDocumento(Currency(123.45));
    titulo->NumeroDocumento = QStringLiteral("DOC1");
    titulo->SeuNumero = QStringLiteral("SEU1");
    titulo->EspecieDoc = QStringLiteral("NP");
    titulo->ValorMoraJuros = 0.5;
    titulo->Sacado().Pessoa = TRUVePessoa::pJuridica;
    titulo->Sacado().NomeSacado = QStringLiteral("CLIENTE");
    titulo->Sacado().Logradouro = QStringLiteral("RUA A");
    titulo->Sacado().Numero = QStringLiteral("10");
    titulo->Sacado().Complemento = QStringLiteral("FUNDOS");

    const QString h = banco.Header400(std400::header(), 42, QDate(2025, 5, 9)).line();
    const CnabRecordReader rh(std400::header(), h, 1);
    EXPECT_EQ(rh.integer("codigoCedente"), 777);
    EXPECT_EQ(rh.trimmed("nomeCedente"), QStringLiteral("PADARIA"));
    EXPECT_EQ(rh.date("dataGravacao"), QDate(2025, 5, 9));
    EXPECT_EQ(rh.integer("numeroRemessa"), 42);

    // A bank that fixes the kind of document and moves the document number keeps both as it says; the
    // fields it drops are not written.
    static const CnabRecordLayout d("banco detalhe 400", std400::detalhe(),
                                    {{"numeroDocumento", 83, 10, CnabKind::Alpha},
                                     {"brancos1", 93, 15, CnabKind::Blanks},
                                     {"brancos2", 111, 10, CnabKind::Blanks},
                                     {"especie", 148, 2, CnabKind::Constant, 0, "09"}});
    // The detail must cope with a table whose document number sits at position 83 and whose
    // positions 111 to 120 are blank. Looking fields up in the given table, not at standard
    // positions, is what makes this work.
    const QString l = banco.Detalhe400(d, titulo, 5).line();
    const CnabRecordReader r(d, l, 2);
    EXPECT_EQ(r.text("tipoInscricaoCedente"), QStringLiteral("02"));
    EXPECT_EQ(r.text("inscricaoCedente"), QStringLiteral("11222333000181"));
    // The company's own field takes SeuNumero, while NumeroDocumento goes to the document number.
    // The two differ here so that a swap would show.
    EXPECT_EQ(r.trimmed("usoEmpresa"), QStringLiteral("SEU1"));
    EXPECT_EQ(r.trimmed("numeroDocumento"), QStringLiteral("DOC1"));
    EXPECT_EQ(l.mid(110, 10).trimmed(), QString());
    EXPECT_EQ(r.date("vencimento"), QDate(2025, 5, 10));
    EXPECT_EQ(r.currency("valor"), Currency(123.45));
    EXPECT_EQ(r.text("especie"), QStringLiteral("09"));
    EXPECT_EQ(r.currency("mora"), Currency(0.5));
    EXPECT_EQ(r.text("tipoInscricaoSacado"), QStringLiteral("02"));
    // Street, number and complement are joined with single blanks into one address field.
    EXPECT_EQ(r.trimmed("endereco"), QStringLiteral("RUA A 10 FUNDOS"));
    EXPECT_EQ(r.integer("sequencial"), 5);
    // The standard table takes the kind of document from the hook.
    EXPECT_EQ(CnabRecordReader(std400::detalhe(), banco.Detalhe400(std400::detalhe(), titulo, 5).line(), 2)
                  .text("especie"),
              QStringLiteral("02"));

    // The trailer is 1 + 393 + 6 = 400 characters: the type, blanks and the sequence number.
    EXPECT_EQ(banco.Trailer400(std400::trailer(), 7).line(),
              QStringLiteral("9") + QString(393, QLatin1Char(' ')) + QStringLiteral("000007"));
}

// One field of each formatting kind, laid end to end over 40 positions, so the whole line can be
// compared at once.
TEST(CnabRecordTest, FieldsAreFilledByKindAndOverflowIsRefused) {
    static const CnabRecordLayout layout("teste", 40,
                                         {
                                             {"numero", 1, 5, CnabKind::Numeric},
                                             {"texto", 6, 6, CnabKind::Alpha},
                                             {"cnpj", 12, 6, CnabKind::Digits},
                                             {"valor", 18, 8, CnabKind::Amount},
                                             {"taxa", 26, 5, CnabKind::Amount, 4},
                                             {"dias", 31, 2, CnabKind::Count},
                                             {"data", 33, 8, CnabKind::Date8},
                                         });
    CnabRecordWriter w(layout);
    // Text too long for its field is cut without complaint, so 1234567 leaves 12345. Counts and
    // amounts are refused instead, as the checks at the end of this test show.
    w.set("numero", "1234567")
        .set("texto", "Ab")
        .set("cnpj", "1.2-3")
        .setAmount("valor", Currency(12.345))
        .setAmount("taxa", 0.12345L)
        .setCount("dias", 7);
    const QString line = w.line();
    // Amounts lose the decimals they have no room for and are not rounded up here: 12.345 gives
    // 1234 and 0.12345 with four decimals gives 1234. The date was not set, so its field holds
    // zeros.
    EXPECT_EQ(line, QStringLiteral("12345Ab    00012300001234012340700000000"));

    CnabRecordReader r(layout, line);
    EXPECT_EQ(r.text("numero"), QStringLiteral("12345"));
    EXPECT_DOUBLE_EQ(r.amount("valor"), 12.34);
    EXPECT_EQ(r.integer("dias", -1), 7);
    EXPECT_FALSE(r.date("data").isValid()); // zeros: no date
    // Blanking the two day positions turns the count into the default passed by the caller. Zeros
    // would not do the same, being a valid 0.
    EXPECT_EQ(
        CnabRecordReader(layout, QString(line).replace(30, 2, QStringLiteral("  "))).integer("dias", -1), -1);
    // A line of another width is not read at all.
    EXPECT_THROW(CnabRecordReader(layout, line.left(30)), talvex::bankslip::ECnabCampoInvalido);

    // Three ways to fail when the line is made: 120 has three digits for a field of two, 1000000
    // becomes nine digits of cents for a field of eight, and a negative amount has no form in the
    // field.
    EXPECT_THROW(CnabRecordWriter(layout).setCount("dias", 120).line(), ERUVeBoleto);
    EXPECT_THROW(CnabRecordWriter(layout).setAmount("valor", Currency(1000000)).line(), ERUVeBoleto);
    EXPECT_THROW(CnabRecordWriter(layout).setAmount("valor", Currency(-1)).line(), ERUVeBoleto);
    // No line() is needed here: an unknown field name is refused as soon as it is set.
    EXPECT_THROW(CnabRecordWriter(layout).set("inexistente", "x"), ERUVeBoleto);
}

// Values are formatted as they are set; one too long for its count or amount field is refused when the line
// is made, naming the first such field by position, unless a later value of that field fits.
TEST(CnabRecordTest, OverflowIsRefusedAtTheLineUnlessALaterValueFits) {
    static const CnabRecordLayout layout("teste", 12,
                                         {
                                             {"valor", 1, 8, CnabKind::Amount},
                                             {"dias", 9, 2, CnabKind::Count},
                                             {"uf", 11, 2, CnabKind::Alpha},
                                         });
    // The oversized 120 is forgotten once 7 is set for the same field, so the line is made
    // normally.
    EXPECT_EQ(CnabRecordWriter(layout).setCount("dias", 120).setCount("dias", 7).set("uf", "SP").line(),
              QStringLiteral("0000000007SP"));
    try {
        // Both fields overflow and dias is set first, yet the message must name valor, which
        // stands earlier in the record. The value it quotes is in cents: 1000000 becomes
        // 100000000.
        CnabRecordWriter(layout).setCount("dias", 120).setAmount("valor", Currency(1000000)).line();
        // Without this line the test would pass when nothing is thrown, since the message is
        // checked inside the handler.
        FAIL() << "no refusal";
    } catch (const ERUVeBoleto& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Registro teste, campo valor (posição 1, 8 posições): valor "
                                              "100000000 não cabe no campo"));
    }
}

// Counts fill their field from the right two digits at a time, whatever the parity of the value's digits and
// of the field; a later value, zero included, replaces the earlier one whole. A date written before in the
// same form is not taken for another one.
TEST(CnabRecordTest, CountsAndDatesOverwriteTheirFieldExactly) {
    static const CnabRecordLayout layout("teste", 38,
                                         {
                                             {"par", 1, 6, CnabKind::Count},
                                             {"impar", 7, 5, CnabKind::Numeric},
                                             {"um", 12, 1, CnabKind::Count},
                                             {"vencimento", 13, 6, CnabKind::Date6},
                                             {"emissao", 19, 6, CnabKind::Date6},
                                             {"data8", 25, 8, CnabKind::Date8},
                                             {"fim", 33, 6, CnabKind::Alpha},
                                         });
    const struct {
        qint64 par, impar, um;
        const char* start;
    } cases[] = {
        {0, 0, 0, "000000000000"},     {7, 7, 7, "000007000077"},          {42, 42, 9, "000042000429"},
        {123, 123, 1, "000123001231"}, {999999, 99999, 5, "999999999995"}, {100000, 10000, 0, "100000100000"},
    };
    for (const auto& c : cases) {
        CnabRecordWriter w(layout);
        // Fills the three fields with nonzero digits first. If a shorter value wrote just its own
        // digits, 7 after 987654 would leave 987657 instead of 000007.
        w.setCount("par", 987654).setCount("impar", 98765).setCount("um", 8);
        w.setCount("par", c.par).setCount("impar", c.impar).setCount("um", c.um);
        EXPECT_EQ(w.line().left(12), QLatin1String(c.start)) << c.par;
    }
    EXPECT_THROW(CnabRecordWriter(layout).setCount("par", 1000000).line(), ERUVeBoleto);
    EXPECT_THROW(CnabRecordWriter(layout).setCount("um", 10).line(), ERUVeBoleto);
    // The numeric field accepts a count too. Six digits do not fit its five positions, but the
    // later 12 replaces both the value and the pending refusal.
    EXPECT_EQ(CnabRecordWriter(layout).setCount("impar", 123456).setCount("impar", 12).line().mid(6, 5),
              QStringLiteral("00012"));

    // Returns the three date fields as one string: six digits, six digits, then eight. The dates
    // are set in that order, which matters to the repeated dates below.
    const auto dates = [](const QDate& a, const QDate& b, const QDate& c) {
        return CnabRecordWriter(layout)
            .setDate("vencimento", a)
            .setDate("emissao", b)
            .setDate("data8", c)
            .line()
            .mid(12, 20);
    };
    // The third date equals the first but is set after a different one and in the longer form.
    EXPECT_EQ(dates(QDate(2026, 3, 5), QDate(2026, 1, 14), QDate(2026, 3, 5)),
              QStringLiteral("05032614012605032026"));
    // Here the repeated date comes in two neighbouring fields of the same form, and the different
    // one follows.
    EXPECT_EQ(dates(QDate(2026, 3, 5), QDate(2026, 3, 5), QDate(2026, 1, 14)),
              QStringLiteral("05032605032614012026"));
    EXPECT_EQ(dates(QDate(2026, 3, 13), QDate(2026, 3, 21), QDate(2026, 3, 29)),
              QStringLiteral("13032621032629032026"));
    // Years 2126 and 2026 look the same in six digits, since the century is not written. An
    // invalid date gives zeros, and it must not affect the date set after it.
    EXPECT_EQ(dates(QDate(2126, 3, 5), QDate(), QDate(1999, 12, 31)), QStringLiteral("05032600000031121999"));
}

// A file's template record is copied for each title: a field the template set takes a title's shorter value
// whole, a field it left empty takes just the value's characters, and no title's value reaches the template
// or the next copy. Digits are taken out of a formatted tax id, the first ones kept when there are more.
TEST(CnabRecordTest, RecordsCopiedFromATemplateKeepTheirFieldsApart) {
    static const CnabRecordLayout layout("teste", CnabCase::Upper, 40,
                                         {
                                             {"nome", 1, 8, CnabKind::Name},
                                             {"conta", 9, 6, CnabKind::Count},
                                             {"direita", 15, 5, CnabKind::AlphaRight},
                                             {"cnpj", 20, 14, CnabKind::Digits},
                                             {"numero", 34, 7, CnabKind::Numeric},
                                         });
    CnabRecordWriter modelo(layout);
    modelo.set("nome", "longo nome").setCount("conta", 123456).set("direita", "abcde");
    // Kept so that the template can be compared with itself after the copies have been written.
    const QString inicial = modelo.line();
    EXPECT_EQ(inicial, QStringLiteral("LONGO NO123456ABCDE000000000000000000000"));

    const struct {
        const char *nome, *direita, *cnpj, *numero;
        qint64 conta;
        const char* linha;
    } cases[] = {
        {"ab", "x", "11.222.333/0001-81", "42", 7, "AB      000007    X112223330001810000042"},
        {"", "", "", "", 0, "        000000     000000000000000000000"},
        {"ção", "", "123.456.789-09", "", 99, "CAO     000099     000123456789090000000"},
        {nullptr, nullptr, "123456789012345678", "1234567", 1, "LONGO NO000001ABCDE123456789012341234567"},
    };
    for (const auto& c : cases) {
        // Copies the template, not the layout alone, so fields that are not set below start with
        // the template's content.
        CnabRecordWriter w(modelo);
        // A null name means the two text fields are not set and keep LONGO NO and ABCDE, as in the
        // last case. An empty string is different: it is set, and blanks them, as in the second
        // case.
        if (c.nome)
            w.set("nome", QString::fromUtf8(c.nome)).set("direita", c.direita);
        // Tax ids with fewer than 14 digits are padded on the left: 123.456.789-09 gives
        // 00012345678909. With 18 digits the first 14 remain.
        w.setCount("conta", c.conta).set("cnpj", c.cnpj).set("numero", c.numero);
        EXPECT_EQ(w.line(), QLatin1String(c.linha)) << c.linha;
    }
    EXPECT_EQ(modelo.line(), inicial);
}

// Amounts, counts and dates are read from the line's digits: amounts to the exact cent, two-digit years in
// the run-time library's window, impossible dates refused.
TEST(CnabRecordTest, NumbersAndDatesAreReadFromTheDigits) {
    static const CnabRecordLayout layout("teste", 43,
                                         {
                                             {"valor", 1, 13, CnabKind::Amount},
                                             {"taxa", 14, 7, CnabKind::Amount, 4},
                                             {"data6", 21, 6, CnabKind::Date6},
                                             {"data8", 27, 8, CnabKind::Date8},
                                             {"ymd", 35, 8, CnabKind::DateYmd8},
                                             {"fim", 43, 1, CnabKind::Alpha},
                                         });
    // Raw currency values count ten-thousandths, so an amount with two decimals is its digits
    // times 100: 501 means 5.01, raw 50100. The rate has four decimals and its digits are the raw
    // value. The cases also take the two-digit year from both sides of its window: 49 is 2049 and
    // 50 is 1950.
    const struct {
        const char* line;
        qint64 valorRaw;
        qint64 taxaRaw;
        QDate data6, data8, ymd;
    } cases[] = {
        {"0000000000501000012305032605032026202603052", 50100, 123, QDate(2026, 3, 5), QDate(2026, 3, 5),
         QDate(2026, 3, 5)},
        {"999999999999900000012802492902200020000229 ", 9999999999999LL * 100, 1, QDate(2049, 2, 28),
         QDate(2000, 2, 29), QDate(2000, 2, 29)},
        {"0000000000001999999931125031121950195012312", 100, 9999999, QDate(1950, 12, 31),
         QDate(1950, 12, 31), QDate(1950, 12, 31)},
        {"             00000000000000000000000000000 ", 0, 0, QDate(), QDate(), QDate()},
        {"1234567890123987654300000000000000000000000", 1234567890123LL * 100, 9876543, QDate(), QDate(),
         QDate()},
    };
    for (const auto& c : cases) {
        const CnabRecordReader r(layout, QString::fromLatin1(c.line));
        EXPECT_EQ(r.currency("valor"), Currency::fromRaw(c.valorRaw)) << c.line;
        // The floating-point reading must give the same currency as the exact one, even at the
        // 13-digit maximum.
        EXPECT_EQ(r.currency("valor"), Currency(r.amount("valor"))) << c.line;
        EXPECT_EQ(r.currency("taxa"), Currency::fromRaw(c.taxaRaw)) << c.line;
        EXPECT_EQ(r.date("data6"), c.data6) << c.line;
        EXPECT_EQ(r.date("data8"), c.data8) << c.line;
        EXPECT_EQ(r.date("ymd"), c.ymd) << c.line;
    }
    // Each line has one impossible date and two good ones, in turn 31 February in six digits, 29
    // February 2025 in eight, and month 13 in the year-first form. This way each date kind has to
    // refuse by itself.
    for (const char* bad :
         {"0000000000000000000031022603032026202603052", "0000000000000000000005032629022025202603052",
          "0000000000000000000005032605032026202613052"})
        EXPECT_THROW(
            {
                const CnabRecordReader r(layout, QString::fromLatin1(bad));
                r.date("data6");
                r.date("data8");
                r.date("ymd");
            },
            talvex::bankslip::ECnabCampoInvalido)
            << bad;
    // A sign that is no digit, wherever it stands in the amount, refuses the field.
    for (int at = 0; at < 13; ++at)
        for (const QChar sign : {QChar(u'x'), QChar(u'/'), QChar(u':'), QChar(u'\xFF10')}) {
            // Starts from a good line in each pass, so exactly one character is wrong. The slash
            // and the colon are the ASCII neighbours of 0 and 9, which catches a range check that
            // is off by one; U+FF10 is a full-width zero, a digit in Unicode but not an ASCII one.
            QString line = QStringLiteral("1234567890123987654300000000000000000000000");
            line[at] = sign;
            EXPECT_THROW(CnabRecordReader(layout, line).currency("valor"),
                         talvex::bankslip::ECnabCampoInvalido)
                << at;
        }
}

TEST(CnabRecordTest, StandardAndGenericTablesCoverTheirRecords) {
    namespace g = talvex::bankslip::generic;
    namespace p = talvex::bankslip::cnab240;
    namespace q = talvex::bankslip::cnab400;
    // Nothing is set, so the length comes from the tables alone. A new table belongs in this list
    // to get the same check.
    for (const CnabRecordLayout* layout :
         {&g::header400(),      &g::trailer400(),      &g::mensagem400(),    &g::fileHeader240(),
          &g::batchHeader240(), &g::batchTrailer240(), &g::fileTrailer240(), &g::retornoSegmentoT(),
          &p::headerArquivo(),  &p::headerLote(),      &p::segmentoP(),      &p::segmentoQ(),
          &p::segmentoR(),      &p::segmentoS(),       &p::segmentoT(),      &p::segmentoU(),
          &p::segmentoY(),      &p::trailerLote(),     &p::trailerArquivo(), &q::header(),
          &q::detalhe(),        &q::mensagem(),        &q::trailer(),        &q::headerRetorno(),
          &q::detalheRetorno(), &q::trailerRetorno()})
        EXPECT_EQ(CnabRecordWriter(*layout).line().size(), layout->length) << layout->name;
}

// Capitals are a property of the field: a bank's layout asks for them on its text fields only, the writer
// applies them letter by letter so a field keeps its width, and the standard the bank started from stays as
// it was.
TEST(CnabRecordTest, CapitalsWhereTheLayoutSays) {
    // The last argument of uf asks for capitals on that one field, so sp becomes SP even in the
    // layout that leaves other text as typed.
    static const CnabRecordLayout standard("padrao", 30,
                                           {
                                               {"nome", 1, 10, CnabKind::Name},
                                               {"livre", 11, 6, CnabKind::Alpha},
                                               {"codigo", 17, 4, CnabKind::Constant, 0, "ab"},
                                               {"data", 21, 8, CnabKind::DateYmd8},
                                               {"uf", 29, 2, CnabKind::Alpha, 2, nullptr, true},
                                           });
    static const CnabRecordLayout banco("banco", CnabCase::Upper, standard);
    // Both layouts receive the same values, so differences between the two lines come from the
    // layout.
    const auto write = [](const CnabRecordLayout& layout) {
        return CnabRecordWriter(layout)
            .set("nome", QStringLiteral("José d'Ávila"))
            .set("livre", QStringLiteral("açãoß"))
            .setDate("data", QDate(2026, 3, 5))
            .set("uf", "sp")
            .line();
    };
    // A name field turns é into e and the apostrophe into a blank and is cut at ten characters; a
    // plain text field keeps its accents.
    EXPECT_EQ(write(standard), QStringLiteral("Jose d Avi") + QStringLiteral("açãoß ab  20260305SP"));
    // The ß stays small because its capital form SS would take two positions and shift the rest of
    // the field. The constant ab is raised as well.
    EXPECT_EQ(write(banco), QStringLiteral("JOSE D AVI") + QStringLiteral("AÇÃOß AB  20260305SP"));
    EXPECT_EQ(CnabRecordReader(banco, write(banco)).date("data"), QDate(2026, 3, 5));
    // Index 24 is where the month of the year-first date begins, so 13 there makes the date
    // impossible.
    EXPECT_THROW(
        CnabRecordReader(banco, QString(write(banco)).replace(24, 2, QStringLiteral("13"))).date("data"),
        talvex::bankslip::ECnabCampoInvalido);
}

// Plain ASCII values are copied into the record several characters at a time; every length around those
// steps, with small letters and signs, must give what the field's formatting gives. A field set and then
// emptied is empty again.
TEST(CnabRecordTest, CopiedValuesMatchTheFieldFormatting) {
    static const CnabRecordLayout standard("padrao", 80,
                                           {
                                               {"nome", 1, 20, CnabKind::Name},
                                               {"direita", 21, 20, CnabKind::NameRight},
                                               {"livre", 41, 20, CnabKind::Alpha},
                                               {"alinhado", 61, 20, CnabKind::AlphaRight},
                                           });
    static const CnabRecordLayout banco("banco", CnabCase::Upper, standard);
    // The signs include the ASCII neighbours of the letter ranges, @ and [ around the capitals and
    // the backquote and { around the small letters, where a wrong bound in a case change would
    // show. At 24 characters the sample also exceeds the 20-position fields, so the last lengths
    // check the cut.
    const QString sample = QStringLiteral("Rua d'Abc-9 z{@`[ xyZ ~0");
    for (const CnabRecordLayout* layout : {&standard, &banco})
        for (int n = 0; n <= sample.size(); ++n) {
            const QString value = sample.left(n);
            CnabRecordWriter w(*layout);
            QString expected;
            // Joining the formatted fields gives the expected line because the layout lists them
            // in position order without gaps.
            for (const auto& f : layout->fields) {
                w.set(f, value);
                expected += talvex::bankslip::formatCnabField(f, value, *layout);
            }
            EXPECT_EQ(w.line(), expected) << layout->name << " " << n;
            // Setting an empty value must clear what the copy wrote, up to the full width, so the
            // line equals that of an untouched record.
            for (const auto& f : layout->fields)
                w.set(f, QString());
            EXPECT_EQ(w.line(), layout->emptyLine()) << layout->name << " " << n;
        }
    // Accented text does not fit the plain ASCII case; its 18 characters lose their accents and
    // are padded to 20.
    EXPECT_EQ(CnabRecordWriter(standard).set("nome", QStringLiteral("Ação e mais açúcar")).line().left(20),
              QStringLiteral("Acao e mais acucar  "));
}

// A bank's record is the standard one with its changes laid over it: the changed fields replace exactly the
// positions they take, the others stay as the standard has them.
TEST(CnabRecordTest, ABanksRecordIsTheStandardWithItsChanges) {
    static const CnabRecordLayout standard("padrao", 20,
                                           {
                                               {"tipo", 1, 1, CnabKind::Constant, 0, "1"},
                                               {"conta", 2, 8, CnabKind::Numeric},
                                               {"digito", 10, 1, CnabKind::Alpha},
                                               {"nome", 11, 10, CnabKind::Name},
                                           });
    // The two changes cover positions 2 to 10, exactly those of the standard conta and digito.
    // Both old fields go, and with tipo and nome four remain.
    static const CnabRecordLayout banco("banco", standard,
                                        {
                                            {"agencia", 2, 4, CnabKind::Numeric},
                                            {"conta", 6, 5, CnabKind::Numeric},
                                        });
    ASSERT_EQ(banco.fields.size(), 4u);
    EXPECT_EQ(banco.indexOf("digito"), -1);
    EXPECT_EQ(banco.field("nome").position, 11);
    const QString line = CnabRecordWriter(banco)
                             .set("agencia", "12")
                             .set("conta", "345")
                             .set("nome", QStringLiteral("Zé, d'Ana!"))
                             .line();
    // The comma, the apostrophe and the exclamation mark each become a blank, so the name keeps
    // its ten positions.
    EXPECT_EQ(line, QStringLiteral("1001200345Ze  d Ana "));
    // Replacing the eight-position conta with a field of four leaves positions 6 to 9 uncovered.
    // That is treated as a programming error which ends the process, not as an exception, hence
    // the death test.
    EXPECT_DEATH(CnabRecordLayout("lacuna", standard, {{"agencia", 2, 4, CnabKind::Numeric}}),
                 "does not start");
}

// A configured value is read by its parts however long it is typed: a short one gives what it has, a long
// one is read by its first positions; a text past a field's size is what the field leaves over.
TEST(CnabRecordTest, PartsOfAValueOfItsOwnWidth) {
    static const CnabRecordLayout partes("partes", 6,
                                         {{"prefixo", 1, 1, CnabKind::Alpha},
                                          {"codigo", 2, 3, CnabKind::Alpha},
                                          {"digitos", 5, 2, CnabKind::Alpha}});
    // Values come back as long as they were typed, without padding: A12 gives 12 for a part of
    // three, and an empty part where nothing was typed. Whatever follows the sixth character is
    // ignored.
    const struct {
        const char* valor;
        const char* codigo;
        const char* digitos;
    } casos[] = {{"A123BC", "123", "BC"}, {"A12", "12", ""}, {"", "", ""}, {"A123BCDEF", "123", "BC"}};
    for (const auto& c : casos) {
        const talvex::bankslip::CnabPartesValor p(partes, QString::fromLatin1(c.valor));
        EXPECT_EQ(p.text("codigo"), QString::fromLatin1(c.codigo)) << c.valor;
        EXPECT_EQ(p.text("digitos"), QString::fromLatin1(c.digitos)) << c.valor;
    }
    // Seven digits instead of eight: the first part is full and the suffix has the two that are
    // left.
    const talvex::bankslip::CnabPartesValor cep(talvex::bankslip::cnabPartesCep(), QStringLiteral("1234567"));
    EXPECT_EQ(cep.text("cep"), QStringLiteral("12345"));
    EXPECT_EQ(cep.text("sufixo"), QStringLiteral("67"));
    const auto& codigo = partes.field("codigo");
    // The field is three wide, so 45 is left over from 12345, and a value that fits exactly leaves
    // nothing.
    EXPECT_EQ(talvex::bankslip::cnabAlemDoCampo(codigo, u"12345").toString(), QStringLiteral("45"));
    EXPECT_TRUE(talvex::bankslip::cnabAlemDoCampo(codigo, u"123").isEmpty());
}

// The flag picks the cycle: the first ends with 9999 on 21 February 2025, and the second begins
// with 1000 on the next day. One factor is one day, so 3737 lies 2737 days after the date of 1000
// in either cycle. Factor 0 means no due date and gives an invalid date in both.
TEST(FatorParaDataTest, BothCycles) {
    const struct {
        unsigned fator;
        bool reset;
        QDate data;
    } cases[] = {
        {1000, false, QDate(2000, 7, 3)},
        {1000, true, QDate(2025, 2, 22)},
        {3737, false, QDate(2007, 12, 31)},
        {3737, true, QDate(2032, 8, 21)},
        {0, false, QDate()},
        {0, true, QDate()},
        {9999, false, QDate(2025, 2, 21)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TRUVeBoleto::CalcularVencimentoBoletoFatorParaData(c.fator, c.reset), c.data) << c.fator;
}

} // namespace
