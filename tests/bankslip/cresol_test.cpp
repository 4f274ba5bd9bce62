/*
 * Checks boleto support for two cooperative banks, numbers 237 and 133: check digits, barcodes,
 * remittance files in CNAB 400 and 240, return files and code tables. Every test calls usar to
 * configure the fixture's boleto for a bank; the remittance tests then fill it through
 * titulosDeRemessa, whose title order fixes the record indexes they read. Written records are cut
 * into named fields by parseCnabRecord and compared with literals. Return files go the other way,
 * through readReturnBytes into the title list, where an empty error text means success. Refusals
 * are tested too, many of them by the text of their message.
 */
#include "bank_fixture.h"
#include "bank_test_support.h"
#include "bankslip/banks/ruve_banco_cresol.h"
#include "bankslip/banks/ruve_banco_cresol_records.h"
#include "bankslip/cnab_generic_records.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "cnab_test_parser.h"
#include "febraban_decoder.h"
#include "test_paths.h"

#include <QBuffer>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace talvex::bankslip::testing;
namespace cresol = talvex::bankslip::cresol;
namespace generic = talvex::bankslip::generic;
using O = TRUVeTipoOcorrencia;

// GoogleTest builds a new fixture for each TEST_F, so no title or setting carries over from one
// test to the next. Within a test the same boleto is reused, and a changed setting holds for the
// steps that follow.
struct CresolTest : ::testing::Test {
    TRUVeBoleto boleto;

    // Sets values the expectations rely on: the agreement 123456 comes back as
    // 00000000000000123456 in the 400 header, and the tax id 11222333000181 is the one the 240
    // return file carries. The layout is not among these arguments, so tests set LayoutRemessa
    // themselves. A second call within a test switches the bank and puts back values such as the
    // tax id.
    void usar(TRUVeTipoCobranca tipo) {
        configurarConta(boleto, {.tipo = tipo,
                                 .cnpj = "11222333000181",
                                 .agenciaDigito = "5",
                                 .contaDigito = "6",
                                 .convenio = "123456",
                                 .hora = QTime(10, 30, 15)});
    }
    // Adds a title due on 21 February 2025 to the boleto's list and returns a pointer for further
    // changes. The number may be given short: "1" reads back as 00000000001.
    TRUVeTitulo* titulo(const char* carteira, const char* nosso) {
        TRUVeTitulo* t = novoTitulo(boleto, tituloDia21(carteira, nosso, {.nome = "Cliente"}));
        t->CarteiraEnvio = TRUVeCarteiraEnvio::tceCedente;
        return t;
    }
    // The titles the remittance tests write: a fine in percent with mora, protest and one message line; a
    // fixed fine, a second discount, a company payer and three message lines; a title the bank numbers.
    void titulosDeRemessa() {
        // Emptied first so that the three titles sit at indexes 0, 1 and 2 however often this
        // runs; the golden file test calls it three times on one boleto.
        boleto.ListadeBoletos().Clear();
        TRUVeTitulo* um = titulo("11", "1");
        // Without MultaValorFixo the fine is a percentage with two decimals: 2 becomes 0200 in the
        // 400 detail and 000000000000200 in segment R. The interest below is an amount per day, so
        // 0.5 is written as 0000000000050 centavos.
        um->PercentualMulta = 2;
        um->ValorMoraJuros = 0.5;
        um->CodigoMoraJuros = TRUVeCodigoJuros::cjValorDia;
        um->DataMoraJuros = QDate(2025, 2, 22);
        // Five days give protest code 1 with 05 days in segment P; the other two titles, which set
        // no days, give code 3 with 00.
        um->SetDiasDeProtesto(5);
        um->Mensagem = QStringList{QStringLiteral("Não receber após 30 dias")};
        TRUVeTitulo* dois = titulo("17", "2");
        dois->NumeroDocumento = QStringLiteral("NF-2");
        dois->SeuNumero = QStringLiteral("P2");
        dois->SetValorDocumento(Currency(250));
        // With MultaValorFixo set, 5 is an amount and not a rate. The 400 detail carries a
        // percentage, so 5.00 on 250.00 goes out as 0200, while segment R takes the amount itself,
        // 000000000000500.
        dois->PercentualMulta = 5;
        dois->MultaValorFixo = true;
        dois->TipoDesconto = TRUVeTipoDesconto::tdValorFixoAteDataInformada;
        dois->ValorDesconto = Currency(5);
        dois->DataDesconto = QDate(2025, 2, 18);
        dois->TipoDesconto2 = TRUVeTipoDesconto::tdValorFixoAteDataInformada;
        dois->ValorDesconto2 = Currency(2);
        dois->DataDesconto2 = QDate(2025, 2, 20);
        // The spaces are there for the lookup: NP must still be found and gives code 12 in the 400
        // file. The 240 file writes 99 for it, as it does for the XYZ of the third title.
        dois->EspecieDoc = QStringLiteral(" NP ");
        dois->Sacado().Pessoa = TRUVePessoa::pJuridica;
        // Given with punctuation, yet the records carry digits only: 11444777000161 in the 400
        // detail and 011444777000161, one zero wider, in segment Q.
        dois->Sacado().CNPJCPF = QStringLiteral("11.444.777/0001-61");
        dois->Mensagem = QStringList{QStringLiteral("Linha um"), QStringLiteral("Linha dois"),
                                     QStringLiteral("Linha três")};
        // Number 0 leaves the numbering to the bank. Having no message, fine or second discount,
        // this title gets neither a message record in the 400 file nor a segment R in the 240
        // file, which is why those files have 7 and 12 records.
        TRUVeTitulo* tres = titulo("09", "0");
        tres->NumeroDocumento = QStringLiteral("NF-3");
        tres->EspecieDoc = QStringLiteral("XYZ");
    }
};

// Check digits, printed fields and the barcodes of both classes for due dates on either side of the factor's
// turn and two values, read back by the decoder, with the typeable line giving the barcode again.
TEST_F(CresolTest, DigitsPrintedFieldsAndBarcodes) {
    usar(TRUVeTipoCobranca::cobBancoCresolSCRS);
    // The expected digits agree with modulo 11 over wallet and eleven-digit number, with weights 2
    // to 7 repeating from the right. Wallet 09 with number 1 gives 9 x 7 + 1 x 2 = 65, remainder
    // 10, and 11 - 10 = 1. Number 2 gives 67, remainder 1 and a result of 10, shown as P. Number 7
    // gives 77, remainder 0 and digit 0. Number 3 gives 69, remainder 3 and digit 8.
    const struct {
        const char* nosso;
        const char* digito;
    } digitos[] = {{"1", "1"}, {"2", "P"}, {"7", "0"}, {"3", "8"}};
    for (const auto& d : digitos) {
        TRUVeTitulo* t = titulo("09", d.nosso);
        EXPECT_EQ(boleto.Banco()->CalcularDigitoVerificador(t), QString::fromLatin1(d.digito)) << d.nosso;
    }
    TRUVeTitulo* t = titulo("09", "1");
    EXPECT_EQ(boleto.Banco()->MontarCampoNossoNumero(t), QStringLiteral("09/00000000001-1"));
    EXPECT_EQ(boleto.Banco()->MontarCampoCodigoCedente(t), QStringLiteral("1234-5/0012345-6"));

    // Both banks must produce the same free field. They differ in the bank number and in the
    // printed form: 237 puts the wallet before the number, 133 leaves it out.
    const struct {
        TRUVeTipoCobranca tipo;
        int numero;
        const char* impresso;
    } bancos[] = {
        {TRUVeTipoCobranca::cobBancoCresolSCRS, 237, "09/00000000001-1"},
        {TRUVeTipoCobranca::cobBancoCresol, 133, "00000000001-1"},
    };
    // The factor counts the days since 7 October 1997 in four digits. 21 February 2025 is day
    // 9999, and the next day starts again at 1000, because 10000 would need a fifth digit. The
    // value 0.01 shows that a single centavo survives the conversion and the zero filling.
    const struct {
        QDate vencimento;
        double valor;
        int fator;
        qint64 centavos;
    } casos[] = {
        {QDate(2025, 2, 21), 0.01, 9999, 1},
        {QDate(2025, 2, 22), 123.45, 1000, 12345},
    };
    for (const auto& b : bancos) {
        usar(b.tipo);
        for (const auto& c : casos) {
            boleto.ListadeBoletos().Clear();
            TRUVeTitulo* t = titulo("09", "1");
            t->SetVencimento(c.vencimento);
            t->SetValorDocumento(Currency(c.valor));
            EXPECT_EQ(boleto.Banco()->MontarCampoNossoNumero(t), QString::fromLatin1(b.impresso));
            const QString cb = boleto.Banco()->MontarCodigoBarras(t);
            const DecodedBarcode d = decodeBarcode(cb);
            // Stops the test on a bad barcode, since the fields compared next mean something only
            // when decoding worked.
            ASSERT_TRUE(d.ok) << b.numero << " " << d.error.toStdString() << " " << cb.toStdString();
            EXPECT_EQ(d.banco, b.numero);
            EXPECT_EQ(d.fator, c.fator);
            EXPECT_EQ(d.valorCentavos, c.centavos);
            // The free field has 25 digits: agency 4, wallet 2, number 11, account 7 and a closing
            // zero. The check digits of agency, account and number are not part of it. The
            // adjacent literals join into one string.
            EXPECT_EQ(d.campoLivre, QStringLiteral("1234"
                                                   "09"
                                                   "00000000001"
                                                   "0012345"
                                                   "0"));
            QString erro;
            EXPECT_EQ(barcodeFromLine(boleto.Banco()->MontarLinhaDigitavel(cb, t), &erro), cb)
                << erro.toStdString();
        }
    }
    // An agency of five significant digits would move the digits after it.
    boleto.Cedente()->SetAgencia(QStringLiteral("12345"));
    // Uses the title that the last round of the loop left in the list. That title has just
    // produced a barcode, so the agency set above is what causes the throw.
    EXPECT_THROW(boleto.Banco()->MontarCodigoBarras(boleto.ListadeBoletos()[0]), ERUVeBoleto);
}

TEST_F(CresolTest, ScRsRemittanceReadBackFieldByField) {
    usar(TRUVeTipoCobranca::cobBancoCresolSCRS);
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c400;
    boleto.Cedente()->Nome = QStringLiteral("ABC");
    // With the bank issuing the slips, the unnumbered third title gets digit 0. The end of this
    // test switches to tbCliEmite and expects the computed digit instead.
    boleto.Cedente()->ResponEmissao = TRUVeResponEmissao::tbBancoEmite;
    titulosDeRemessa();
    QString erro;
    const QStringList l = remessaRecords(boleto, &erro);
    // The seven records are the header, a detail and a message for each of the first two titles,
    // the detail alone of the third, and the trailer. Details therefore sit at 1, 3 and 5,
    // messages at 2 and 4. ASSERT is needed because a refusal gives an empty list, which the lines
    // below would index past its end.
    ASSERT_EQ(l.size(), 7) << erro.toStdString();

    const ParsedRecord h = parseCnabRecord(cresol::header400(), l[0]);
    EXPECT_TRUE(h.errors.isEmpty()) << h.errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(h["convenio"], QStringLiteral("00000000000000123456"));
    // The name is aligned to the right: 27 spaces and three letters fill 30 characters. The bank's
    // name below is padded on the right instead.
    EXPECT_EQ(h["nome"], QString(27, QLatin1Char(' ')) + QStringLiteral("ABC"));
    EXPECT_EQ(h["banco"], QStringLiteral("237"));
    EXPECT_EQ(h["nomeBanco"], QStringLiteral("BRADESCO       "));
    EXPECT_EQ(h["dataGravacao"], QStringLiteral("200225"));
    EXPECT_EQ(h["numeroRemessa"], QStringLiteral("0000001"));

    // One row per title with the values that differ between them; those equal for all three stand
    // in the loop. An empty digito means that the digit is taken from CalcularDigitoVerificador,
    // whose own results are fixed by literals in the first test.
    const struct {
        int linha;
        const char* carteira;
        const char* codigoMulta;
        const char* multa;
        const char* nosso;
        const char* digito;
        const char* valor;
        const char* especie;
        const char* inscricaoTipo;
        const char* inscricao;
        const char* dataDesconto;
        const char* desconto;
        const char* mora;
    } detalhes[] = {
        {1, "011", "2", "0200", "00000000001", "", "0000000012345", "02", "01", "00012345678909", "000000",
         "0000000000000", "0000000000050"},
        // 5,00 fixed on 250,00 is 2 %.
        {3, "017", "2", "0200", "00000000002", "", "0000000025000", "12", "02", "11444777000161", "180225",
         "0000000000500", "0000000000000"},
        // The bank numbers it: eleven zeros and digit 0; a species of no row keeps its first two letters.
        {5, "009", "0", "0000", "00000000000", "0", "0000000012345", "XY", "01", "00012345678909", "000000",
         "0000000000000", "0000000000000"},
    };
    for (const auto& d : detalhes) {
        const ParsedRecord r = parseCnabRecord(cresol::detalhe400(), l[d.linha]);
        EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(QLatin1Char('\n')).toStdString();
        // Integer division leads from a detail's line to its title: 1, 3 and 5 give 0, 1 and 2.
        // This holds only while each title before the last one has exactly one message record.
        TRUVeTitulo* t = boleto.ListadeBoletos()[d.linha / 2];
        const QString digito =
            *d.digito ? QString::fromLatin1(d.digito) : boleto.Banco()->CalcularDigitoVerificador(t);
        EXPECT_EQ(r["carteira"], QString::fromLatin1(d.carteira));
        EXPECT_EQ(r["agencia"], QStringLiteral("01234"));
        EXPECT_EQ(r["conta"], QStringLiteral("0012345"));
        EXPECT_EQ(r["contaDigito"], QStringLiteral("6"));
        EXPECT_EQ(r["usoEmpresa"].trimmed(), t->SeuNumero);
        EXPECT_EQ(r["codigoMulta"], QString::fromLatin1(d.codigoMulta));
        EXPECT_EQ(r["percentualMulta"], QString::fromLatin1(d.multa));
        EXPECT_EQ(r["nossoNumero"], QString::fromLatin1(d.nosso));
        EXPECT_EQ(r["digito"], digito);
        EXPECT_EQ(r["distribuicao"], QStringLiteral("2"));
        EXPECT_EQ(r["ocorrencia"], QStringLiteral("01"));
        EXPECT_EQ(r["numeroDocumento"].trimmed(), t->NumeroDocumento);
        EXPECT_EQ(r["vencimento"], QStringLiteral("210225"));
        EXPECT_EQ(r["valor"], QString::fromLatin1(d.valor));
        EXPECT_EQ(r["especie"], QString::fromLatin1(d.especie));
        EXPECT_EQ(r["dataDocumento"], QStringLiteral("200225"));
        EXPECT_EQ(r["mora"], QString::fromLatin1(d.mora));
        EXPECT_EQ(r["dataDesconto"], QString::fromLatin1(d.dataDesconto));
        EXPECT_EQ(r["desconto"], QString::fromLatin1(d.desconto));
        EXPECT_EQ(r["tipoInscricaoSacado"], QString::fromLatin1(d.inscricaoTipo));
        EXPECT_EQ(r["inscricaoSacado"], QString::fromLatin1(d.inscricao));
        EXPECT_EQ(r["nomeSacado"].trimmed(), QStringLiteral("CLIENTE"));
        // Names and addresses lose their accents.
        EXPECT_EQ(r["endereco"].trimmed(), QStringLiteral("RUA A 10 CENTRO SAO PAULO SP"));
        EXPECT_EQ(r["cep"], QStringLiteral("01310-10"));
        // Records are numbered from 1 with the header included, so the number is the list index
        // plus one: the first detail has 2 and the trailer has 7.
        EXPECT_EQ(r["sequencial"].toInt(), d.linha + 1);
    }

    // One line is not lost: the message record carries it; three lines fill three fields.
    const struct {
        int linha;
        // Unlike names and addresses, messages keep their accents, and only the unaccented letters
        // are raised to upper case.
        const char* mensagens[4];
    } mensagens[] = {
        {2, {"NãO RECEBER APóS 30 DIAS", "", "", ""}},
        {4, {"LINHA UM", "LINHA DOIS", "LINHA TRêS", ""}},
    };
    for (const auto& m : mensagens) {
        const ParsedRecord r = parseCnabRecord(cresol::mensagem400(), l[m.linha]);
        EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(QLatin1Char('\n')).toStdString();
        const char* ids[] = {"mensagem1", "mensagem2", "mensagem3", "mensagem4"};
        // All four fields are compared, so the unused ones must be blank and not hold text left
        // from another title.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(r[ids[i]].trimmed(), QString::fromUtf8(m.mensagens[i])) << m.linha << " " << i;
        // The record just before a message is the detail it belongs to. The message repeats the
        // fields that identify the title, so both must agree: record 2 is compared with 1, and 4
        // with 3.
        const ParsedRecord d = parseCnabRecord(cresol::detalhe400(), l[m.linha - 1]);
        for (const char* campo : {"carteira", "agencia", "conta", "contaDigito", "nossoNumero", "digito"})
            EXPECT_EQ(r[campo], d[campo]) << campo;
        EXPECT_EQ(r["sequencial"].toInt(), m.linha + 1);
    }
    const ParsedRecord tr = parseCnabRecord(talvex::bankslip::generic::trailer400(), l[6]);
    EXPECT_TRUE(tr.errors.isEmpty()) << tr.errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(tr["sequencial"], QStringLiteral("000007"));

    // The same title issued by the beneficiary gets its computed digit; a fixed fine on no value is 0 %.
    boleto.Cedente()->ResponEmissao = TRUVeResponEmissao::tbCliEmite;
    boleto.ListadeBoletos()[1]->SetValorDocumento(Currency(0));
    const QStringList outra = remessaRecords(boleto, &erro);
    ASSERT_EQ(outra.size(), 7) << erro.toStdString();
    EXPECT_EQ(at(outra[5], 82, 1), boleto.Banco()->CalcularDigitoVerificador(boleto.ListadeBoletos()[2]));
    // Turning a fixed fine into a percentage divides by the title's value, so a value of zero
    // needs a case of its own. Positions 66 to 70 then hold the fine code 2 followed by 0000; the
    // code stays even though the rate is zero.
    EXPECT_EQ(at(outra[3], 66, 5), QStringLiteral("20000"));
}

TEST_F(CresolTest, ScRsRefusals) {
    usar(TRUVeTipoCobranca::cobBancoCresolSCRS);
    titulosDeRemessa();
    // For bank 237 the 240 layout is refused. The refusal reaches the test as an empty list with
    // the reason in erro, and the same two signs are checked for the message lines below.
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    QString erro;
    EXPECT_TRUE(remessaRecords(boleto, &erro).isEmpty());
    EXPECT_EQ(erro, QStringLiteral("CNAB 240 não implementado para esse Banco!"));

    // Five message lines do not fit the four fields of the message record.
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c400;
    // Five is the first count that fails to fit. The other titles stay valid, so one bad title is
    // enough to refuse the whole remittance.
    boleto.ListadeBoletos()[0]->Mensagem =
        QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                    QStringLiteral("5")};
    EXPECT_TRUE(remessaRecords(boleto, &erro).isEmpty());
    EXPECT_TRUE(erro.contains(QStringLiteral("comporta 4 linhas"))) << erro.toStdString();
}

TEST_F(CresolTest, Cresol240ReadBackFieldByField) {
    usar(TRUVeTipoCobranca::cobBancoCresol);
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    titulosDeRemessa();
    // A title numbered 123: eleven digits and the check digit.
    boleto.ListadeBoletos()[0]->SetNossoNumero(QStringLiteral("123"));
    QString erro;
    // Segments P sit at indexes 2, 5 and 8 with Q right after each, and R follows at 4 and 7 only.
    // The third title has no R, so its Q at 9 is followed directly by the trailers at 10 and 11.
    const QStringList l = remessaRecords(boleto, &erro);
    // File and batch headers, P Q R, P Q R, P Q, batch and file trailers.
    ASSERT_EQ(l.size(), 12) << erro.toStdString();
    // Checked after the file is written: the bank's own name stays short, although the file header
    // carries a longer text.
    EXPECT_EQ(boleto.Banco()->Nome(), QStringLiteral("Cresol"));
    const ParsedRecord fh = parseCnabRecord(generic::fileHeader240(), l[0]);
    EXPECT_EQ(fh["nomeBanco"].trimmed(), QStringLiteral("CRESOL CONFEDERACAO"));
    EXPECT_EQ(fh["versaoLayout"], QStringLiteral("084"));
    EXPECT_EQ(at(l[0], 1, 3), QStringLiteral("133"));
    // Here at takes a position counted from 1 and a length, so this reads positions 14 to 16 of
    // the batch header. The batch has its own layout version, 042, apart from the 084 of the file.
    EXPECT_EQ(at(l[1], 14, 3), QStringLiteral("042"));

    TRUVeTitulo* um = boleto.ListadeBoletos()[0];
    // One row per title. An empty nosso stands for the title's own eleven digits plus the computed
    // check digit; the third title, left for the bank to number, expects twelve zeros. Amounts are
    // centavos in fifteen digits, and years have four digits where the 400 layout has two.
    const struct {
        int linha;
        int titulo;
        const char* nosso;
        const char* carteira;
        const char* valor;
        const char* especie;
        const char* codigoMora;
        const char* dataMora;
        const char* codigoDesconto;
        const char* dataDesconto;
        const char* protesto;
        const char* dias;
    } ps[] = {
        {2, 0, "", "1", "000000000012345", "02", "1", "22022025", "0", "00000000", "1", "05"},
        {5, 1, "", "1", "000000000025000", "99", "0", "00000000", "1", "18022025", "3", "00"},
        {8, 2, "000000000000", "0", "000000000012345", "99", "0", "00000000", "0", "00000000", "3", "00"},
    };
    // Counts the segments within the batch: P, Q and R of the first title are 1 to 3, those of the
    // second 4 to 6, and P and Q of the third 7 and 8. The increments can stand inside EXPECT_EQ
    // because it evaluates each argument once.
    int sequencia = 0;
    for (const auto& p : ps) {
        const ParsedRecord r = parseCnabRecord(cresol::segmentoP240(), l[p.linha]);
        EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(QLatin1Char('\n')).toStdString();
        TRUVeTitulo* t = boleto.ListadeBoletos()[p.titulo];
        const QString nosso = *p.nosso ? QString::fromLatin1(p.nosso)
                                       : t->NossoNumero() + boleto.Banco()->CalcularDigitoVerificador(t);
        EXPECT_EQ(r["banco"], QStringLiteral("133"));
        EXPECT_EQ(r["sequencial"].toInt(), ++sequencia);
        EXPECT_EQ(r["movimento"], QStringLiteral("01"));
        EXPECT_EQ(r["agencia"], QStringLiteral("01234"));
        EXPECT_EQ(r["conta"], QStringLiteral("000000012345"));
        EXPECT_EQ(r["contaDigito"], QStringLiteral("6"));
        EXPECT_EQ(r["nossoNumero"], nosso);
        EXPECT_EQ(r["carteira"], QString::fromLatin1(p.carteira));
        EXPECT_EQ(r["emissao"], QStringLiteral("2"));
        EXPECT_EQ(r["distribuicao"], QStringLiteral("2"));
        EXPECT_EQ(r["numeroDocumento"].trimmed(), t->NumeroDocumento);
        EXPECT_EQ(r["vencimento"], QStringLiteral("21022025"));
        EXPECT_EQ(r["valor"], QString::fromLatin1(p.valor));
        EXPECT_EQ(r["especie"], QString::fromLatin1(p.especie));
        EXPECT_EQ(r["aceite"], QStringLiteral("N"));
        EXPECT_EQ(r["dataDocumento"], QStringLiteral("20022025"));
        EXPECT_EQ(r["codigoMora"], QString::fromLatin1(p.codigoMora));
        EXPECT_EQ(r["dataMora"], QString::fromLatin1(p.dataMora));
        EXPECT_EQ(r["codigoDesconto"], QString::fromLatin1(p.codigoDesconto));
        EXPECT_EQ(r["dataDesconto"], QString::fromLatin1(p.dataDesconto));
        EXPECT_EQ(r["usoEmpresa"].trimmed(), t->SeuNumero);
        EXPECT_EQ(r["codigoProtesto"], QString::fromLatin1(p.protesto));
        EXPECT_EQ(r["diasProtesto"], QString::fromLatin1(p.dias));

        const ParsedRecord q = parseCnabRecord(cresol::segmentoQ240(), l[p.linha + 1]);
        EXPECT_TRUE(q.errors.isEmpty()) << q.errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(q["sequencial"].toInt(), ++sequencia);
        // Only the second title has a company as payer: kind 2 with a fourteen-digit number. The
        // others have kind 1 with an eleven-digit one. Both numbers are filled with zeros to
        // fifteen.
        EXPECT_EQ(q["tipoInscricao"], p.titulo == 1 ? QStringLiteral("2") : QStringLiteral("1"));
        EXPECT_EQ(q["inscricao"],
                  p.titulo == 1 ? QStringLiteral("011444777000161") : QStringLiteral("000012345678909"));
        EXPECT_EQ(q["endereco"].trimmed(), QStringLiteral("RUA A 10"));
        EXPECT_EQ(q["bairro"].trimmed(), QStringLiteral("CENTRO"));
        EXPECT_EQ(q["cep"], QStringLiteral("01310100"));
        EXPECT_EQ(q["uf"], QStringLiteral("SP"));
        if (p.titulo < 2)
            ++sequencia; // its segment R
    }
    // The loop compared this field with the title's own NossoNumero, so a wrong padding there
    // would have matched itself. Here the eleven digits are written out.
    EXPECT_EQ(at(l[2], 46, 12),
              QStringLiteral("00000000123") + boleto.Banco()->CalcularDigitoVerificador(um));

    // Fine in percent without a date: the day after the due date. The second discount of the other title.
    const ParsedRecord r1 = parseCnabRecord(cresol::segmentoR240(), l[4]);
    EXPECT_TRUE(r1.errors.isEmpty()) << r1.errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(r1["codigoMulta"], QStringLiteral("2"));
    EXPECT_EQ(r1["dataMulta"], QStringLiteral("22022025"));
    EXPECT_EQ(r1["multa"], QStringLiteral("000000000000200"));
    EXPECT_EQ(r1["codigoDesconto2"], QStringLiteral("0"));
    EXPECT_EQ(r1["dataDesconto2"], QStringLiteral("00000000"));
    const ParsedRecord r2 = parseCnabRecord(cresol::segmentoR240(), l[7]);
    EXPECT_EQ(r2["codigoDesconto2"], QStringLiteral("1"));
    EXPECT_EQ(r2["dataDesconto2"], QStringLiteral("20022025"));
    EXPECT_EQ(r2["desconto2"], QStringLiteral("000000000000200"));
    EXPECT_EQ(r2["multa"], QStringLiteral("000000000000500"));

    // The batch trailer carries the titles and their sum.
    const ParsedRecord lote = parseCnabRecord(generic::batchTrailer240(), l[10]);
    // The batch counts its own records: its header, eight segments and this trailer make 10 of the
    // 12. The file header and the file trailer stay outside.
    EXPECT_EQ(lote["quantidadeRegistros"].toInt(), 10);
    EXPECT_EQ(lote["quantidadeTitulos"].toInt(), 3);
    EXPECT_EQ(lote["valorTitulos"].toLongLong(), 12345 + 25000 + 12345);

    // The records carry the payer's kind and the interest code; the titles stay as they were.
    EXPECT_EQ(boleto.ListadeBoletos()[1]->Sacado().Pessoa, TRUVePessoa::pJuridica);
    EXPECT_EQ(um->Sacado().Pessoa, TRUVePessoa::pFisica);
    // This title's tax number has eleven digits. Marking the payer as a company changes no record,
    // which shows that the kind follows from the number and not from Pessoa. Comparing with l also
    // shows that a second run repeats the first.
    boleto.ListadeBoletos()[2]->Sacado().Pessoa = TRUVePessoa::pJuridica;
    EXPECT_EQ(remessaRecords(boleto, &erro), l);
    EXPECT_EQ(boleto.ListadeBoletos()[2]->Sacado().Pessoa, TRUVePessoa::pJuridica);
    // Segment P carried interest code 1 for this title, found from CodigoMoraJuros. It must not be
    // stored in the title: the next step changes CodigoMoraJuros and relies on there being no code
    // already set.
    EXPECT_TRUE(um->CodigoMora().isEmpty());

    // Interest without a code of its own and a kind of no code: refused, no file.
    um->CodigoMoraJuros = TRUVeCodigoJuros::cjIsento;
    EXPECT_TRUE(remessaRecords(boleto, &erro).isEmpty());
    EXPECT_EQ(erro, QStringLiteral("Informar CodigoMoraJuros (cjValordia/cjTaxaMensal) !"));
}

TEST_F(CresolTest, RemittancesMatchTheirGoldenFilesAndRepeat) {
    const struct {
        TRUVeTipoCobranca tipo;
        TRUVeLayoutRemessa layout;
        const char* golden;
    } casos[] = {
        {TRUVeTipoCobranca::cobBancoCresolSCRS, TRUVeLayoutRemessa::c400, "golden/cresolscrs400.rem"},
        {TRUVeTipoCobranca::cobBancoCresol, TRUVeLayoutRemessa::c400, "golden/cresol400.rem"},
        {TRUVeTipoCobranca::cobBancoCresol, TRUVeLayoutRemessa::c240, "golden/cresol240.rem"},
    };
    // One boleto serves all rounds: usar switches the bank and titulosDeRemessa empties the list,
    // so titles of one round do not reach the next. Bank 237 has no 240 row because that layout is
    // refused for it.
    for (const auto& c : casos) {
        usar(c.tipo);
        boleto.LayoutRemessa = c.layout;
        titulosDeRemessa();
        expectRemittanceAsGolden(boleto, 7, c.golden);
    }
}

TEST_F(CresolTest, Return400OfTheScRsCooperatives) {
    usar(TRUVeTipoCobranca::cobBancoCresolSCRS);
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c400;
    // An occurrence that is not a number refuses the whole file; without that line it reads.
    QByteArray bytes = fixtureFile("cresol/retorno400.ret");
    const QString recusa = readReturnBytes(boleto, bytes);
    EXPECT_NE(
        recusa.indexOf(QStringLiteral("campo movimento (posições 109 a 110): valor \"XX\" não é um número")),
        -1)
        << recusa.toStdString();
    // One unreadable line leaves no titles at all, not even those of the readable lines in the
    // same file.
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
    QList<QByteArray> linhas = bytes.split('\n');
    // Here mid counts from 0, so 108 with length 2 is positions 109 to 110 of the message above.
    // Splitting and joining at the line feed leaves the other lines and their endings as they
    // were.
    linhas.removeIf([](const QByteArray& l) { return l.mid(108, 2) == "XX"; });
    bytes = linhas.join('\n');
    // An empty text means success. Comparing it as a std::string lets a failure print the error
    // that came back.
    ASSERT_EQ(readReturnBytes(boleto, bytes).toStdString(), "");
    EXPECT_EQ(boleto.NumeroArquivo, 7);
    EXPECT_EQ(boleto.DataArquivo, QDate(2025, 2, 24));
    EXPECT_EQ(boleto.DataCreditoLanc, QDate(2025, 2, 25));
    // The message record is skipped, the trailer never read.
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 4);

    TRUVeTitulo* pago = boleto.ListadeBoletos()[0];
    EXPECT_EQ(pago->SeuNumero.trimmed(), QStringLiteral("P1"));
    EXPECT_EQ(pago->NumeroDocumento.trimmed(), QStringLiteral("NF-1"));
    EXPECT_EQ(pago->OcorrenciaOriginal.Tipo, O::toRetornoLiquidado);
    EXPECT_EQ(pago->NossoNumero(), QStringLiteral("00000000001"));
    EXPECT_EQ(pago->Carteira(), QStringLiteral("09"));
    EXPECT_EQ(pago->DataOcorrencia, QDate(2025, 2, 24));
    EXPECT_EQ(pago->Vencimento(), QDate(2025, 2, 21));
    EXPECT_EQ(pago->ValorDocumento(), Currency(123.45));
    EXPECT_EQ(pago->ValorDespesaCobranca, Currency(1.5));
    EXPECT_EQ(pago->ValorOutrasDespesas, Currency(0.2));
    EXPECT_EQ(pago->ValorIOF, Currency(0.1));
    EXPECT_EQ(pago->ValorAbatimento, Currency(1));
    EXPECT_EQ(pago->ValorDesconto, Currency(2));
    EXPECT_EQ(pago->ValorRecebido, Currency(123.45));
    // ValorMoraJuros is a double and gets the tolerant comparison; the amounts around it are
    // Currency values and are compared for equality.
    EXPECT_DOUBLE_EQ(pago->ValorMoraJuros, 0.5);
    EXPECT_EQ(pago->ValorOutrosCreditos, Currency(0.3));
    EXPECT_EQ(pago->DataCredito, QDate(2025, 2, 25));
    EXPECT_EQ(pago->MotivoRejeicaoComando, QStringList{QStringLiteral("00")});
    EXPECT_EQ(pago->DescricaoMotivoRejeicaoComando,
              QStringList{QStringLiteral("00-Ocorrência aceita, liquidação normal")});

    // The text of a motive depends on the occurrence: 00 is a normal settlement on the paid title
    // above but "Sem Motivo" on a refused one. In the refused title, 15 gets a general sentence
    // that repeats its number. For the protest instruction the motive is a single letter, A for
    // accepted.
    const struct {
        int indice;
        O tipo;
        QStringList motivos;
        QStringList descricoes;
    } casos[] = {
        {1,
         O::toRetornoRegistroRecusado,
         {QStringLiteral("00"), QStringLiteral("A1"), QStringLiteral("15")},
         {QStringLiteral("Sem Motivo"),
          QStringLiteral("A1-Rejeição da alteração do número controle do participante"),
          QStringLiteral("15-Motivo de rejeição 15 (consulte a tabela de motivos do banco)")}},
        {2, O::toRetornoRecebimentoInstrucaoProtestar, {QStringLiteral("A")}, {QStringLiteral("A - Aceito")}},
        {3,
         O::toRetornoEntradaRejeitaCEPIrregular,
         {QStringLiteral("48")},
         {QStringLiteral("48-CEP irregular")}},
    };
    for (const auto& c : casos) {
        TRUVeTitulo* t = boleto.ListadeBoletos()[c.indice];
        EXPECT_EQ(t->OcorrenciaOriginal.Tipo, c.tipo) << c.indice;
        EXPECT_EQ(t->MotivoRejeicaoComando, c.motivos) << c.indice;
        EXPECT_EQ(t->DescricaoMotivoRejeicaoComando, c.descricoes) << c.indice;
    }
    // A due date of zeros and a credit date of zeros leave them unset.
    EXPECT_FALSE(boleto.ListadeBoletos()[1]->Vencimento().isValid());
    EXPECT_FALSE(boleto.ListadeBoletos()[1]->DataCredito.isValid());
}

TEST_F(CresolTest, ReturnRefusals) {
    usar(TRUVeTipoCobranca::cobBancoCresolSCRS);
    // The space at the end is dropped in the message expected further down.
    boleto.NomeArqRetorno = QStringLiteral("ret.ret ");
    // Present before the first reading, so the count of 0 in the loop shows that a refused file
    // also empties what the list held.
    titulo("09", "1");
    const QByteArray r400 = fixtureFile("cresol/retorno400.ret");
    const struct {
        const char* convenio;
        const char* conta;
        const char* erro;
    } casos[] = {
        {"654321", "12345", "linha 1, campo código da empresa"},
        {"123456", "99999", "linha 2, campo conta do beneficiário (posições 30 a 36): valor \"0012345\""},
    };
    for (const auto& c : casos) {
        boleto.Cedente()->Convenio = QString::fromLatin1(c.convenio);
        boleto.Cedente()->SetConta(QString::fromLatin1(c.conta));
        const QString erro = readReturnBytes(boleto, r400);
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.erro))) << erro.toStdString();
        EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
    }
    // A file of the cooperatives under Bradesco is not one of Cresol under its own number.
    usar(TRUVeTipoCobranca::cobBancoCresol);
    // A try block is used because the text is compared as well as the type; ADD_FAILURE marks the
    // case where nothing is thrown. The reader is called on the bank class itself, so the refusal
    // comes from LerRetorno400.
    try {
        boleto.Banco()->BancoClass()->LerRetorno400(fixtureLines(r400));
        ADD_FAILURE() << "read a file of bank 237";
    } catch (const ERUVeException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("ret.ret não é um arquivo de retorno do Cresol"));
    }

    // A header and a trailer only: the list is emptied, nothing added.
    usar(TRUVeTipoCobranca::cobBancoCresolSCRS);
    // One record takes 402 bytes, 400 characters and a two-byte line ending, so this joins the
    // first and the last line of the file.
    QByteArray vazio = r400.left(402) + r400.right(402);
    EXPECT_EQ(readReturnBytes(boleto, vazio).toStdString(), "");
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
}

TEST_F(CresolTest, Return240OfCresol) {
    usar(TRUVeTipoCobranca::cobBancoCresol);
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    const QByteArray bytes = fixtureFile("cresol/retorno240.ret");
    ASSERT_EQ(readReturnBytes(boleto, bytes).toStdString(), "");
    EXPECT_EQ(boleto.NumeroArquivo, 7);
    EXPECT_EQ(boleto.DataArquivo, QDate(2025, 2, 24));
    // The U before any T is skipped.
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 3);

    TRUVeTitulo* pago = boleto.ListadeBoletos()[0];
    EXPECT_EQ(pago->OcorrenciaOriginal.Tipo, O::toRetornoLiquidado);
    EXPECT_EQ(pago->NossoNumero(), QStringLiteral("00000000001"));
    EXPECT_EQ(pago->SeuNumero.trimmed(), QStringLiteral("P1"));
    EXPECT_EQ(pago->NumeroDocumento.trimmed(), QStringLiteral("NF-1"));
    EXPECT_EQ(pago->CaracTitulo, TRUVeCaracTitulo::tcSimples);
    EXPECT_EQ(pago->Vencimento(), QDate(2025, 2, 21));
    EXPECT_EQ(pago->ValorDocumento(), Currency(123.45));
    EXPECT_EQ(pago->ValorDespesaCobranca, Currency(1.5));
    EXPECT_DOUBLE_EQ(pago->ValorMoraJuros, 0.5);
    EXPECT_EQ(pago->ValorDesconto, Currency(2));
    EXPECT_EQ(pago->ValorAbatimento, Currency(1));
    EXPECT_EQ(pago->ValorIOF, Currency(0.1));
    EXPECT_EQ(pago->ValorRecebido, Currency(123.45));
    EXPECT_EQ(pago->ValorOutrasDespesas, Currency(0.2));
    EXPECT_EQ(pago->ValorOutrosCreditos, Currency(0.3));
    EXPECT_EQ(pago->DataOcorrencia, QDate(2025, 2, 24));
    EXPECT_EQ(pago->DataCredito, QDate(2025, 2, 25));
    EXPECT_TRUE(pago->MotivoRejeicaoComando.isEmpty());

    TRUVeTitulo* recusado = boleto.ListadeBoletos()[1];
    EXPECT_EQ(recusado->OcorrenciaOriginal.Tipo, O::toRetornoRegistroRecusado);
    // The characteristic is a single digit at position 58: it gives tcSimples for the title above
    // and tcVinculada for this one. Further down a letter is put in its place.
    EXPECT_EQ(recusado->CaracTitulo, TRUVeCaracTitulo::tcVinculada);
    EXPECT_FALSE(recusado->Vencimento().isValid());
    EXPECT_EQ(recusado->MotivoRejeicaoComando,
              (QStringList{QStringLiteral("A1"), QStringLiteral("08"), QStringLiteral("15")}));
    // The motives are described by the bank's table.
    EXPECT_EQ(recusado->DescricaoMotivoRejeicaoComando.value(1), QStringLiteral("08-Nosso Número Inválido"));

    // Code 20 keeps its own code, though the type reads back as 46.
    TRUVeTitulo* sustado = boleto.ListadeBoletos()[2];
    EXPECT_EQ(sustado->OcorrenciaOriginal.Tipo, O::toRetornoRecebimentoInstrucaoSustarProtesto);
    EXPECT_EQ(sustado->OcorrenciaOriginal.CodigoBanco(), QStringLiteral("20"));
    EXPECT_EQ(boleto.Banco()->TipoOcorrenciaToCod(sustado->OcorrenciaOriginal.Tipo), QStringLiteral("46"));
    // ... and shows its own row's text, not 46's nor a fallback.
    EXPECT_EQ(sustado->OcorrenciaOriginal.Descricao(),
              QStringLiteral("20-Confirmação Recebimento Instrução Sustação de Protesto"));

    // A characteristic that is not a digit stops the reading with its line and position.
    QStringList linhas = fixtureLines(bytes);
    for (QString& l : linhas)
        l = l.left(240);
    linhas[3][57] = QLatin1Char('X');
    try {
        boleto.Banco()->BancoClass()->LerRetorno240(linhas);
        ADD_FAILURE() << "read a characteristic that is not a digit";
    } catch (const ERUVeException& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Linha 4, campo caracTitulo (posições 58 a 58)")))
            << e.Message().toStdString();
    }

    // Another tax id is refused before anything is read; another bank's file too.
    boleto.Cedente()->SetCNPJCPF(QStringLiteral("11444777000161"));
    EXPECT_TRUE(
        readReturnBytes(boleto, bytes)
            .contains(QStringLiteral("linha 1, campo CNPJ/CPF do beneficiário (posições 19 a 32): valor "
                                     "\"11222333000181\"")));
    // This call also puts the original tax id back, so the refusal that follows does not come from
    // the one changed above.
    usar(TRUVeTipoCobranca::cobBancoCresolSCRS);
    EXPECT_FALSE(readReturnBytes(boleto, bytes).isEmpty());
}

TEST_F(CresolTest, CodeTablesFollowTheLayout) {
    usar(TRUVeTipoCobranca::cobBancoCresolSCRS);
    // Fetched once and kept while LayoutRemessa changes, so the tables have to be chosen at each
    // call and not when the bank is set.
    TRUVeBancoClass* b = boleto.Banco()->BancoClass();
    // A code means nothing without its layout: 24 is a refused postal code in 400 and a withdrawal
    // from the notary in 240. Code 4 is known in 240, while in 400 it falls to
    // toRetornoOutrasOcorrencias with empty code and text. The loop expects each known code back
    // from its type, so 20, whose type leads back to 46, could not be a row here.
    const struct {
        TRUVeLayoutRemessa layout;
        int codigo;
        O tipo;
        const char* cod;
        const char* descricao;
    } casos[] = {
        {TRUVeLayoutRemessa::c400, 24, O::toRetornoEntradaRejeitaCEPIrregular, "24",
         "24-Entrada Rejeitada por CEP Irregular"},
        {TRUVeLayoutRemessa::c240, 24, O::toRetornoRetiradoDeCartorio, "24",
         "24-Retirada de Cartório e Manutenção em Carteira"},
        {TRUVeLayoutRemessa::c400, 4, O::toRetornoOutrasOcorrencias, "", ""},
        {TRUVeLayoutRemessa::c240, 4, O::toRetornoTransferenciaCarteiraEntrada, "04",
         "04-Transferência de Carteira/Entrada"},
        {TRUVeLayoutRemessa::c240, 48, O::toRemessaTransferenciaCarteira, "48",
         "48-Confirmação de Instrução de Transferência de Carteira/Modalidade de Cobrança"},
        {TRUVeLayoutRemessa::c240, 46, O::toRetornoRecebimentoInstrucaoSustarProtesto, "46",
         "46-Instrução para Cancelar Protesto Confirmada"},
        {TRUVeLayoutRemessa::c400, 74, O::toRetornoConfirmacaoPedidoExclNegativacao, "74",
         "74-Confirmação Pedido de Exclusão de Negatativação"},
    };
    for (const auto& c : casos) {
        boleto.LayoutRemessa = c.layout;
        EXPECT_EQ(b->CodOcorrenciaToTipo(c.codigo), c.tipo) << c.codigo;
        EXPECT_EQ(b->TipoOcorrenciaToCod(c.tipo), QString::fromLatin1(c.cod)) << c.codigo;
        EXPECT_EQ(b->TipoOcorrenciaToDescricao(c.tipo), QString::fromUtf8(c.descricao)) << c.codigo;
    }

    // Most codes are brought to two characters: 7 becomes 07, X becomes 0X and 100 is cut to 10.
    // The payer's occurrences keep three, as 116 shows. The text for an unlisted code also varies
    // with the occurrence, "Outros Motivos" for some and "Motivos não identificados" for others.
    // These rows run under the 400 layout, which the last round of the loop above has set.
    const struct {
        O tipo;
        const char* motivo;
        const char* descricao;
    } motivos[] = {
        {O::toRetornoBaixaRejeitada, "7", "07-Agencia\\Conta\\Digito invalidos"},
        {O::toRetornoBaixaRejeitada, "77", "77-Transferencia para desconto nao permitido para a carteira"},
        {O::toRetornoBaixaRejeitada, "99", "99 - Outros Motivos"},
        {O::toRetornoLiquidado, "ZZ", "ZZ - Outros Motivos"},
        {O::toRetornoLiquidado, "37", "37-Liquidado por meio de Central de Atendimento (Telefone)"},
        {O::toRetornoDebitoTarifas, "20", "20-Tarifa Sobre Emissão de Bloqueto Pré-Emitido pelo Banco"},
        {O::toRetornoEntradaEmCartorio, "G4",
         "G4-Título aceito: falta título(agência cedente deverá enviá-lo)"},
        {O::toRetornoOcorrenciasDoSacado, "116", "116-Sacado aceita/reconhece o faturamento"},
        {O::toRetornoEntradaNegativacaoRejeitada, "S1",
         "S1 – Rejeitado pela empresa de negativação parceira."},
        {O::toRetornoExclusaoNegativacaoRejeitada, "X", "0X - Motivos não identificados"},
        {O::toRetornoRegistroConfirmado, "0", "00-Ocorrência aceita, entrada confirmada"},
        {O::toRetornoComandoRecusado, "63", "63-Entrada para Título já Cadastrado"},
        {O::toRetornoRegistroRecusado, "B1", "B1-Autoriza recebimento parcial"},
        {O::toRetornoRegistroRecusado, "100", "10 - Outros Motivos"},
        {O::toRetornoTituloEmSer, "5", "05 - Motivos não identificados"},
    };
    // The codes are plain ASCII, so Latin-1 will do. The descriptions hold accents and must be
    // read as UTF-8, or each accented letter would turn into two characters.
    for (const auto& m : motivos)
        EXPECT_EQ(b->CodMotivoRejeicaoToDescricao(m.tipo, QString::fromLatin1(m.motivo)),
                  QString::fromUtf8(m.descricao))
            << m.motivo;

    // Instructions sent to the bank go through a lookup of their own, which answers with toRemessa
    // types. It is tested under the 400 layout still in force.
    const struct {
        int codigo;
        O tipo;
    } remessa[] = {{2, O::toRemessaBaixar},
                   {22, O::toRemessaTransfCessaoCreditoIDProd10},
                   {69, O::toRemessaCancelarRateioCredito},
                   {1, O::toRemessaRegistrar}};
    for (const auto& r : remessa)
        EXPECT_EQ(b->CodOcorrenciaToTipoRemessa(r.codigo), r.tipo) << r.codigo;
}

} // namespace
