/*
 * Checks the Safra, Cora and Asaas bank classes through the TRUVeBoleto component. A fixture
 * selects the bank, fills in one assignor and fixes the clock; the tests then add titles and
 * compare barcodes, printed fields, CNAB records and titles read from return files with literal
 * values. Cora and Asaas are expected to refuse CNAB, while Safra is written in both layouts and
 * parsed back through its record tables. The state lives in the fixture's one component, so loops
 * that add titles for several banks or layouts clear the list first and choose the layout before
 * writing.
 */
#include "bank_fixture.h"
#include "bank_test_support.h"
#include "bankslip/banks/ruve_banco_asaas.h"
#include "bankslip/banks/ruve_banco_cora.h"
#include "bankslip/banks/ruve_banco_safra_registros.h"
#include "bankslip/cnab_remittance.h"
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
namespace safra = talvex::bankslip::safra;

// The expected values are built from this assignor. Agency 1234 and account 12345 with digit 6
// come back in Safra's free field as 01234 and 000123456, and the Safra return fixtures carry the
// same agency and account as 0123400012345. A change here has to be carried into barcodes, printed
// fields and fixture files. It is a free function so that a second component, outside the fixture,
// can get the same assignor.
void preencherCedente(TRUVeCedente* c) {
    c->Nome = QStringLiteral("Padaria Pão Quente");
    c->SetCNPJCPF(QStringLiteral("11222333000181"));
    c->SetAgencia(QStringLiteral("1234"));
    c->AgenciaDigito = QStringLiteral("5");
    c->SetConta(QStringLiteral("12345"));
    c->ContaDigito = QStringLiteral("6");
    c->CodigoCedente = QStringLiteral("12340001234560");
}

// GoogleTest builds a new fixture object for each test, so titles and flags do not pass from one
// test to the next. Within a test they stay until something changes them.
struct BancoTest : ::testing::Test {
    TRUVeBoleto boleto;

    // May be called again in the middle of a test to change banks. It puts back the assignor
    // fields that preencherCedente sets, but leaves the title list and the other assignor fields
    // as they are.
    void usar(TRUVeTipoCobranca tipo) {
        boleto.Banco()->SetTipoCobranca(tipo);
        preencherCedente(boleto.Cedente());
        // A fixed moment keeps dates and times in the written files equal from run to run, which
        // the comparison with golden files depends on.
        boleto.Now = [] { return QDateTime(QDate(2025, 2, 20), QTime(10, 30, 15)); };
    }
    // Adds the title to the component's list and returns it for further changes. Left alone, it is
    // due on 21 February 2025 and worth 123.45, which the remittance tests rely on as 12345
    // centavos.
    TRUVeTitulo* titulo(const char* carteira, const char* nosso) {
        return novoTitulo(boleto, tituloDia21(carteira, nosso, kClienteSemBairro));
    }
};

// For each bank: barcodes of two due dates on either side of the factor's turn and two values, read back by
// the decoder, and the typeable line giving the barcode again.
TEST_F(BancoTest, BarcodesAndLinesOfTheThreeBanks) {
    // The free field has 25 positions. Safra: 7, agency 01234, account with digit 000123456,
    // number 000000123, then 2. Cora: five zeros, the first eight digits of the tax id 11222333,
    // the number in ten positions, wallet 01. Asaas: 111, the number filled with zeros to twenty
    // positions, wallet 01.
    const struct {
        TRUVeTipoCobranca tipo;
        int numero;
        const char* carteira;
        const char* livre; // for the number "123"
    } bancos[] = {
        {TRUVeTipoCobranca::cobBancoSafra, 422, "1", "7012340001234560000001232"},
        {TRUVeTipoCobranca::cobBancoCora, 403, "01", "0000011222333000000012301"},
        {TRUVeTipoCobranca::cobBancoAsaas, 461, "01", "1110000000000000000012301"},
    };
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
            // Without this the list would keep the titles of the previous bank and case.
            boleto.ListadeBoletos().Clear();
            TRUVeTitulo* t = titulo(b.carteira, "123");
            t->SetVencimento(c.vencimento);
            t->SetValorDocumento(Currency(c.valor));
            const QString cb = boleto.Banco()->MontarCodigoBarras(t);
            const DecodedBarcode d = decodeBarcode(cb);
            // Stops the test here, because the fields of a barcode that failed to decode say
            // nothing. The bank number goes into the message since the loops have no trace of
            // their own.
            ASSERT_TRUE(d.ok) << b.numero << " " << d.error.toStdString() << " " << cb.toStdString();
            EXPECT_EQ(d.banco, b.numero);
            EXPECT_EQ(d.fator, c.fator) << b.numero;
            EXPECT_EQ(d.valorCentavos, c.centavos) << b.numero;
            EXPECT_EQ(d.campoLivre, QString::fromLatin1(b.livre)) << b.numero;
            QString erro;
            EXPECT_EQ(barcodeFromLine(boleto.Banco()->MontarLinhaDigitavel(cb, t), &erro), cb)
                << b.numero << " " << erro.toStdString();
        }
    }
}

TEST_F(BancoTest, SafraDigitAndPrintedFields) {
    usar(TRUVeTipoCobranca::cobBancoSafra);
    // The digit is 11 minus the remainder by 11 of a sum weighted 2, 3, 4 and so on from the
    // right. For 14 the sum is 4x2 + 1x3 = 11, remainder 0, digit 1; for 6 it is 12, remainder 1,
    // digit 0; for 1 it is 2, digit 9. Remainders 0 and 1 are the special cases, as 11 minus them
    // would give two digits.
    const struct {
        const char* nosso;
        const char* digito;
    } casos[] = {
        {"000000014", "1"}, // remainder 0
        {"000000006", "0"}, // remainder 1
        {"000000001", "9"},
    };
    for (const auto& c : casos) {
        TRUVeTitulo* t = titulo("1", c.nosso);
        EXPECT_EQ(boleto.Banco()->CalcularDigitoVerificador(t), QString::fromLatin1(c.digito)) << c.nosso;
        EXPECT_EQ(boleto.Banco()->MontarCampoNossoNumero(t), QString::fromLatin1(c.nosso));
    }
    // The field is built from the assignor alone, so a null title is accepted here.
    EXPECT_EQ(boleto.Banco()->MontarCampoCodigoCedente(nullptr), QStringLiteral("01234 / 000123456"));
}

TEST_F(BancoTest, CoraAndAsaasPrintedFields) {
    usar(TRUVeTipoCobranca::cobBancoCora);
    // The punctuation is left out of the number: the field starts with 12345678, the first eight
    // digits, followed by 123 in ten positions.
    boleto.Cedente()->SetCNPJCPF(QStringLiteral("12.345.678/0001-95"));
    TRUVeTitulo* t = titulo("01", "123");
    EXPECT_EQ(boleto.Banco()->MontarCampoNossoNumero(t), QStringLiteral("123456780000000123"));
    const QString cb = boleto.Banco()->MontarCodigoBarras(t);
    ASSERT_EQ(cb.size(), 44);
    // Positions count from 1 and the free field starts at position 20 of the 44, so these are its
    // first five digits.
    EXPECT_EQ(at(cb, 20, 5), QStringLiteral("00000"));
    EXPECT_EQ(boleto.Banco()->MontarCampoCodigoCedente(t), QStringLiteral("1234"));
    // A wallet of another size, or a tax id too short for the free field, would give a barcode of another
    // length: refused.
    for (const char* carteira : {"A", "B1C"}) {
        t->SetCarteira(QString::fromLatin1(carteira));
        EXPECT_THROW(boleto.Banco()->MontarCodigoBarras(t), ERUVeBoleto) << carteira;
    }
    // A valid wallet is put back first, so that the next refusal can come from the empty tax id
    // alone.
    t->SetCarteira(QStringLiteral("01"));
    boleto.Cedente()->SetCNPJCPF(QString());
    EXPECT_THROW(boleto.Banco()->MontarCodigoBarras(t), ERUVeBoleto);

    // Selecting the bank also restores the tax id emptied above. The title is then created anew,
    // since the list that held the Cora one is cleared.
    usar(TRUVeTipoCobranca::cobBancoAsaas);
    boleto.ListadeBoletos().Clear();
    t = titulo("01", "123");
    EXPECT_EQ(boleto.Banco()->MontarCampoNossoNumero(t), QStringLiteral("000000123"));
    // Leading zeros of the account are dropped in print, yet an account made of zeros keeps one of
    // them, so the field does not end up as "1234 / -6".
    boleto.Cedente()->SetConta(QStringLiteral("0012345"));
    EXPECT_EQ(boleto.Banco()->MontarCampoCodigoCedente(t), QStringLiteral("1234 / 12345-6"));
    boleto.Cedente()->SetConta(QStringLiteral("0000000"));
    EXPECT_EQ(boleto.Banco()->MontarCampoCodigoCedente(t), QStringLiteral("1234 / 0-6"));
}

// The refusal is compared by its whole text, which names the class and the operation. Remittances
// go through the usual writing path and report the error as text, while the return readers are
// called directly on the bank class and throw.
TEST_F(BancoTest, CoraAndAsaasRefuseEveryCnabOperation) {
    const struct {
        TRUVeTipoCobranca tipo;
        const char* classe;
        const char* rotulos[4]; // remittance 240, 400, return 240, 400
    } bancos[] = {
        {TRUVeTipoCobranca::cobBancoCora,
         "TRUVeBancoCora",
         {"Remessa 240", "Remessa 400", "Retorno 240", "Retorno 400"}},
        {TRUVeTipoCobranca::cobBancoAsaas,
         "TRUVeBancoAsaas",
         {"Remessa CNAB240", "Remessa CNAB400", "Retorno CNAB240", "Retorno CNAB400"}},
    };
    for (const auto& b : bancos) {
        usar(b.tipo);
        boleto.ListadeBoletos().Clear();
        titulo("01", "123");
        // The index follows the order of rotulos: 0 and 1 are the remittances in 240 and 400, 2
        // and 3 the returns. For Cora and index 0 the text is "ESSE METODO TRUVeBancoCora Remessa
        // 240 NÃO ESTÁ IMPLEMENTADO NESSA CLASSE".
        const auto mensagem = [&](int i) {
            return QStringLiteral("ESSE METODO %1 %2 NÃO ESTÁ IMPLEMENTADO NESSA CLASSE")
                .arg(QLatin1String(b.classe), QLatin1String(b.rotulos[i]))
                .toStdString();
        };
        for (const TRUVeLayoutRemessa layout : {TRUVeLayoutRemessa::c240, TRUVeLayoutRemessa::c400}) {
            boleto.LayoutRemessa = layout;
            QString erro;
            EXPECT_TRUE(remessaRecords(boleto, &erro).isEmpty());
            EXPECT_EQ(erro.toStdString(), mensagem(layout == TRUVeLayoutRemessa::c240 ? 0 : 1));
        }
        const QString header240 = cnabLine(240, {{1, "00000000"}});
        const QString header400 = cnabLine(400, {{1, "02RETORNO01COBRANCA"}});
        // The lists are named variables rather than temporaries, and hold just a header and a
        // trailer line of the right width: the refusal has to come before any content matters.
        QStringList l240{header240, cnabLine(240, {{1, "9"}})};
        QStringList l400{header400, cnabLine(400, {{1, "9"}})};
        for (const int i : {2, 3}) {
            // A try block instead of EXPECT_THROW, because the message has to be compared too. An
            // exception of another type is not caught here and makes GoogleTest fail the test.
            try {
                if (i == 2)
                    boleto.Banco()->BancoClass()->LerRetorno240(l240);
                else
                    boleto.Banco()->BancoClass()->LerRetorno400(l400);
                ADD_FAILURE() << b.classe << " read a return file";
            } catch (const ERUVeException& e) {
                EXPECT_EQ(e.Message().toStdString(), mensagem(i));
            }
        }
    }
}

TEST_F(BancoTest, AsaasNeedsNoAgencyDigitCoraDoes) {
    for (const auto tipo : {TRUVeTipoCobranca::cobBancoAsaas, TRUVeTipoCobranca::cobBancoCora}) {
        usar(tipo);
        // Has to follow usar, which fills the digit in again on each pass. The digit is the one
        // field removed, so the different outcomes of the two banks come down to it.
        boleto.Cedente()->AgenciaDigito.clear();
        if (tipo == TRUVeTipoCobranca::cobBancoAsaas)
            EXPECT_NO_THROW(boleto.ChecarDadosObrigatorios());
        else
            EXPECT_THROW(boleto.ChecarDadosObrigatorios(), ERUVeBoleto);
    }
}

struct SafraTest : BancoTest {
    void SetUp() override { usar(TRUVeTipoCobranca::cobBancoSafra); }
};

// A table of titles in both layouts, read back by the record tables, apart from the writers.
TEST_F(SafraTest, RemittancesReadBackFieldByField) {
    // The row order matters: further down, the index of a row also picks its pair of totals in the
    // batch trailer. The fines are values whose hundredfold is exact, since the expected number is
    // made by truncation; 0.29 would give 28 instead of 29.
    const struct {
        TRUVeCaracTitulo carac;
        const char* codigoCarac;
        int diasProtesto;
        bool baixa; // a write-off instruction instead of an entry
        double multa;
        const char* mensagem;
    } titulos[] = {
        {TRUVeCaracTitulo::tcSimples, "1", 5, false, 2, "Pagavel em qualquer banco"},
        {TRUVeCaracTitulo::tcVinculada, "5", 0, false, 0, ""},
        {TRUVeCaracTitulo::tcCaucionada, "3", 3, true, 0, ""},
        {TRUVeCaracTitulo::tcDescontada, "4", 0, false, 1.5, "Nao receber apos 30 dias"},
    };
    for (const auto& c : titulos) {
        SCOPED_TRACE(c.codigoCarac);
        // The kind of collection belongs to the assignor, not to the title. It decides both the
        // code in segment P and the total under which the batch trailer counts the title.
        boleto.Cedente()->CaracTitulo = c.carac;
        for (const TRUVeLayoutRemessa layout : {TRUVeLayoutRemessa::c240, TRUVeLayoutRemessa::c400}) {
            const bool c240 = layout == TRUVeLayoutRemessa::c240;
            boleto.LayoutRemessa = layout;
            boleto.ListadeBoletos().Clear();
            TRUVeTitulo* t = titulo("1", "14");
            t->SetDiasDeProtesto(c.diasProtesto);
            t->Instrucao1 = QStringLiteral("16");
            t->PercentualMulta = c.multa;
            t->DataMulta = QDate(2025, 2, 22);
            // Tests the first character, so rows with an empty text leave the title without a
            // message line.
            if (*c.mensagem)
                t->Mensagem = QStringList{QString::fromLatin1(c.mensagem)};
            if (c.baixa)
                t->OcorrenciaOriginal.Tipo = TRUVeTipoOcorrencia::toRemessaBaixar;
            const QString instrucaoAntes = t->Instrucao1;
            QString erro;
            const QStringList r = remessaRecords(boleto, &erro);
            ASSERT_FALSE(r.isEmpty()) << erro.toStdString();
            QStringList erros;
            // Parses one record by its table and gathers the complaints in erros, which is checked
            // once at the end of the pass. value(i) returns an empty string for an index out of
            // range instead of stopping the program.
            const auto ler = [&](const talvex::bankslip::CnabRecordLayout& l, int i) {
                const ParsedRecord p = parseCnabRecord(l, r.value(i));
                erros << p.errors;
                return p;
            };
            if (c240) {
                // Two headers, segments P, Q and R, and two trailers make 7 records. A write-off
                // sends segment P alone, hence 5.
                ASSERT_EQ(r.size(), c.baixa ? 5 : 7);
                ler(safra::headerArquivo240(), 0);
                ler(safra::headerLote240(), 1);
                const ParsedRecord p = ler(safra::segmentoP240(), 2);
                EXPECT_EQ(p["movimento"], c.baixa ? QStringLiteral("02") : QStringLiteral("01"));
                EXPECT_EQ(p["emissao"], QString::fromLatin1(c.codigoCarac));
                EXPECT_EQ(p["nossoNumero"].trimmed(), QStringLiteral("000000014"));
                // One digit of code and two of days: 5 days give "105", and no protest gives
                // "300".
                EXPECT_EQ(p["codigoProtesto"] + p["diasProtesto"],
                          c.diasProtesto > 0
                              ? QStringLiteral("1") +
                                    QStringLiteral("%1").arg(c.diasProtesto, 2, 10, QLatin1Char('0'))
                              : QStringLiteral("300"));
                if (!c.baixa) {
                    const ParsedRecord q = ler(safra::segmentoQ240(), 3);
                    // The eleven digits of the CPF are filled with zeros on the left to the
                    // fifteen positions of the field.
                    EXPECT_EQ(q["inscricao"], QStringLiteral("000012345678909"));
                    EXPECT_EQ(q["cep"] + q["sufixoCep"], QStringLiteral("01310100"));
                    const ParsedRecord rr = ler(safra::segmentoR240(), 4);
                    EXPECT_EQ(rr["codigoMulta"], c.multa > 0 ? QStringLiteral("2") : QStringLiteral("0"));
                    EXPECT_EQ(rr["multa"].toInt(), int(c.multa * 100));
                    EXPECT_EQ(rr["mensagem"].trimmed(), QString::fromLatin1(c.mensagem));
                }
                const ParsedRecord lote = ler(safra::trailerLote240(), r.size() - 2);
                // The batch counts its own header and trailer along with the segments: 3 + 2 for
                // an entry, 1 + 2 for a write-off.
                EXPECT_EQ(lote["quantidadeRegistros"].toInt(), c.baixa ? 3 : 5);
                // The title counts with its value under the assignor's kind of collection alone.
                static const char* const totais[4][2] = {{"quantidadeSimples", "valorSimples"},
                                                         {"quantidadeVinculada", "valorVinculada"},
                                                         {"quantidadeCaucionada", "valorCaucionada"},
                                                         {"quantidadeDescontada", "valorDescontada"}};
                for (int k = 0; k < 4; ++k) {
                    // The difference of the pointers is the index of the current row, which works
                    // because c is a reference into titulos and not a copy.
                    const bool deste = k == &c - titulos;
                    EXPECT_EQ(lote[totais[k][0]].toInt(), deste ? 1 : 0) << totais[k][0];
                    EXPECT_EQ(lote[totais[k][1]].toLongLong(), deste ? 12345 : 0) << totais[k][1];
                }
                ler(safra::trailerArquivo240(), r.size() - 1);
                // The title keeps the instruction the program gave it.
                EXPECT_EQ(t->Instrucao1, instrucaoAntes);
            } else {
                ASSERT_EQ(r.size(), 3);
                ler(safra::header400(), 0);
                const ParsedRecord d = ler(safra::detalhe400(), 1);
                EXPECT_EQ(d["movimento"], c.baixa ? QStringLiteral("02") : QStringLiteral("01"));
                EXPECT_EQ(d["nossoNumero"], QStringLiteral("000000014"));
                // The fine of an entry with instruction "16", else the rebate.
                EXPECT_EQ(d["multaOuAbatimento"],
                          c.multa > 0 && !c.baixa
                              ? QStringLiteral("220225") +
                                    QStringLiteral("%1").arg(int(c.multa * 100), 4, 10, QLatin1Char('0')) +
                                    QStringLiteral("000")
                              : QString(13, QLatin1Char('0')));
                // This test gives no interest date, and the field is then six blanks rather than
                // zeros.
                EXPECT_EQ(d["dataMora"], QStringLiteral("      "));
                const ParsedRecord tr = ler(safra::trailer400(), 2);
                EXPECT_EQ(tr["sequencial"], QStringLiteral("000003"));
                EXPECT_EQ(tr["quantidade"].toInt(), 1);
                EXPECT_EQ(tr["valorTotal"].toLongLong(), 12345);
            }
            EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
            // Totals left over from the first writing would show here: the trailers would count
            // two titles and 24690 centavos.
            EXPECT_EQ(remessaRecords(boleto), r) << "written twice";
        }
    }
}

// The segment number runs through the batch without starting again at the next title, so the
// second title begins with 00004P. The batch trailer counts 6 segments plus its own two records,
// and the file trailer adds the two file records to reach 10.
TEST_F(SafraTest, Cnab240NumberingSpeciesAndFiles) {
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    titulo("1", "1");
    titulo("1", "2");
    QStringList r = remessaRecords(boleto);
    ASSERT_EQ(r.size(), 10);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(at(r[2 + i], 9, 6),
                  QStringLiteral("%1%2").arg(i + 1, 5, 10, QLatin1Char('0')).arg(QLatin1Char("PQR"[i % 3])));
    EXPECT_EQ(at(r[8], 18, 6), QStringLiteral("000008"));
    EXPECT_EQ(at(r[9], 24, 6), QStringLiteral("000010"));
    // A species neither mapped nor one of the bank's codes refuses the file.
    boleto.ListadeBoletos()[1]->EspecieDoc = QStringLiteral("XX");
    QString erro;
    EXPECT_TRUE(remessaRecords(boleto, &erro).isEmpty());
    EXPECT_EQ(erro.toStdString(), "Espécie de documento informada incorretamente!");
    // A code of the bank given directly passes through unchanged. Writing again after the refusal
    // also shows that the failed attempt left the numbering alone.
    boleto.ListadeBoletos()[1]->EspecieDoc = QStringLiteral("97");
    r = remessaRecords(boleto);
    ASSERT_EQ(r.size(), 10);
    // Record 5 is segment P of the second title, after two headers and the three segments of the
    // first.
    EXPECT_EQ(at(r[5], 107, 2), QStringLiteral("97"));
}

// Two components writing CNAB 400 files at the same time: each file counts its own titles.
TEST_F(SafraTest, Cnab400TotalsBelongToTheirFile) {
    titulo("1", "1");
    titulo("1", "2");
    // A second component with its own bank object. Its clock is not fixed, which does not matter,
    // since the assertions read just the trailers.
    TRUVeBoleto outro;
    outro.Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobBancoSafra);
    preencherCedente(outro.Cedente());
    TRUVeTitulo* t = outro.CriarTituloNaLista();
    t->SetCarteira(QStringLiteral("1"));
    t->SetNossoNumero(QStringLiteral("9"));
    t->SetVencimento(QDate(2025, 2, 21));
    t->SetValorDocumento(Currency(10));
    TRUVeBancoClass* a = boleto.Banco()->BancoClass();
    TRUVeBancoClass* b = outro.Banco()->BancoClass();
    talvex::bankslip::RemittanceFile fa, fb;
    // The calls of the two files are interleaved on purpose. Had the totals been shared, a trailer
    // could count three titles and 25690 centavos; as it is, one shows 2 titles and 24690, the
    // other 1 title and 1000. Header, titles and trailer keep their order within a file, because
    // the trailer sums what came before it.
    a->GerarRegistroHeader400(1, fa);
    b->GerarRegistroHeader400(1, fb);
    a->GerarRegistroTransacao400(boleto.ListadeBoletos()[0], fa);
    b->GerarRegistroTransacao400(t, fb);
    a->GerarRegistroTransacao400(boleto.ListadeBoletos()[1], fa);
    a->GerarRegistroTrailler400(fa);
    b->GerarRegistroTrailler400(fb);
    const QStringList ra = fa.lines(), rb = fb.lines();
    ASSERT_EQ(ra.size(), 4);
    ASSERT_EQ(rb.size(), 3);
    EXPECT_EQ(at(ra[3], 369, 8), QStringLiteral("00000002"));
    EXPECT_EQ(at(ra[3], 377, 15), QStringLiteral("000000000024690"));
    EXPECT_EQ(at(rb[2], 369, 8), QStringLiteral("00000001"));
    EXPECT_EQ(at(rb[2], 377, 15), QStringLiteral("000000000001000"));
}

TEST_F(SafraTest, RemittancesMatchTheirGoldenFiles) {
    for (const TRUVeLayoutRemessa layout : {TRUVeLayoutRemessa::c240, TRUVeLayoutRemessa::c400}) {
        boleto.LayoutRemessa = layout;
        boleto.ListadeBoletos().Clear();
        // The two titles cover different branches: this one carries interest, a fine and an
        // accented message, the other a fixed discount and a company as payer.
        TRUVeTitulo* um = titulo("1", "14");
        um->ValorMoraJuros = 0.5;
        um->DataMoraJuros = QDate(2025, 2, 22);
        um->PercentualMulta = 2;
        um->DataMulta = QDate(2025, 2, 22);
        um->Instrucao1 = QStringLiteral("16");
        um->Mensagem = QStringList{QStringLiteral("Não receber após 30 dias")};
        TRUVeTitulo* dois = titulo("1", "6");
        dois->TipoDesconto = TRUVeTipoDesconto::tdValorFixoAteDataInformada;
        dois->ValorDesconto = Currency(5);
        dois->DataDesconto = QDate(2025, 2, 18);
        dois->Sacado().Pessoa = TRUVePessoa::pJuridica;
        dois->Sacado().CNPJCPF = QStringLiteral("11444777000161");
        expectRemittanceIsGolden(
            boleto, 7, layout == TRUVeLayoutRemessa::c240 ? "golden/safra240.rem" : "golden/safra400.rem");
    }
}

// readReturnBytes gives back the error text, empty when the file was read. The amount paid (120)
// and the amount received (123.45) differ in the fixture, so that swapped fields would be noticed.
TEST_F(SafraTest, ReturnFilesOfBothLayouts) {
    ASSERT_EQ(readReturnBytes(boleto, fixtureFile("safra/retorno240.ret")).toStdString(), "");
    // The U before any T is skipped: two titles.
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    TRUVeTitulo* pago = boleto.ListadeBoletos()[0];
    EXPECT_EQ(pago->OcorrenciaOriginal.Tipo, TRUVeTipoOcorrencia::toRetornoLiquidado);
    EXPECT_EQ(pago->NossoNumero(), QStringLiteral("000000014"));
    EXPECT_EQ(pago->Vencimento(), QDate(2025, 2, 21));
    EXPECT_EQ(pago->ValorDocumento(), Currency(123.45));
    EXPECT_EQ(pago->ValorPago, Currency(120));
    EXPECT_EQ(pago->ValorRecebido, Currency(123.45));
    EXPECT_EQ(pago->DataOcorrencia, QDate(2025, 2, 24));
    EXPECT_EQ(pago->DataCredito, QDate(2025, 2, 25));
    TRUVeTitulo* recusado = boleto.ListadeBoletos()[1];
    EXPECT_EQ(recusado->OcorrenciaOriginal.Tipo, TRUVeTipoOcorrencia::toRetornoRegistroRecusado);
    // The 240 file gives motive codes of two digits while their descriptions start with three, as
    // in "15" and "015 - ". The 400 file further down gives the code itself in three digits.
    EXPECT_EQ(recusado->MotivoRejeicaoComando, (QStringList{QStringLiteral("03"), QStringLiteral("15")}));
    EXPECT_EQ(recusado->DescricaoMotivoRejeicaoComando.size(), 2);
    EXPECT_EQ(recusado->DescricaoMotivoRejeicaoComando.value(1).left(6), QStringLiteral("015 - "));
    // "00000000" leaves the due date as it was.
    EXPECT_FALSE(recusado->Vencimento().isValid());
    EXPECT_EQ(boleto.NumeroArquivo, 7);

    // The second reading replaces the titles of the first: the count is still 2, not 4. The
    // pointers are therefore fetched again from the list.
    ASSERT_EQ(readReturnBytes(boleto, fixtureFile("safra/retorno400.ret")).toStdString(), "");
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    pago = boleto.ListadeBoletos()[0];
    EXPECT_EQ(pago->OcorrenciaOriginal.Tipo, TRUVeTipoOcorrencia::toRetornoLiquidado);
    EXPECT_EQ(pago->NossoNumero(), QStringLiteral("000000014"));
    EXPECT_EQ(pago->ValorRecebido, Currency(123.45));
    EXPECT_EQ(pago->DataCredito, QDate(2025, 2, 25));
    recusado = boleto.ListadeBoletos()[1];
    EXPECT_EQ(recusado->MotivoRejeicaoComando, QStringList{QStringLiteral("028")});
    EXPECT_EQ(recusado->DescricaoMotivoRejeicaoComando,
              QStringList{QStringLiteral("028 - NOSSO NÚMERO NÃO NUMÉRICO OU ZERADO")});
    EXPECT_EQ(boleto.NumeroArquivo, 7);
}

TEST_F(SafraTest, ReturnOfAnotherAccountOrBankIsRefused) {
    QByteArray outraConta = fixtureFile("safra/retorno400.ret");
    outraConta.replace("0123400012345", "0123400099999");
    EXPECT_TRUE(readReturnBytes(boleto, outraConta)
                    .contains(QStringLiteral("linha 2, campo conta do beneficiário (posições 23 a 30): valor "
                                             "\"00099999\" não confere com o cadastro da conta escolhida")));
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
    boleto.Cedente()->CodigoCedente = QStringLiteral("1");
    EXPECT_TRUE(readReturnBytes(boleto, fixtureFile("safra/retorno400.ret"))
                    .contains(QStringLiteral("linha 1, campo código da empresa (posições 27 a 40)")));
    QByteArray outroCnpj = fixtureFile("safra/retorno240.ret");
    // The assignor still carries the code "1" set above, yet the message has to name the tax id.
    // Both numbers have fourteen digits, so the columns do not move.
    outroCnpj.replace("11222333000181", "11444777000161");
    EXPECT_TRUE(readReturnBytes(boleto, outroCnpj)
                    .contains(QStringLiteral("linha 1, campo CNPJ/CPF do beneficiário (posições 19 a 32)")));
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
    // With the assignor read from the file nothing is checked, and only then its inscription type is taken.
    boleto.Cedente()->TipoInscricao = TRUVePessoaCedente::pFisica;
    boleto.LeCedenteRetorno = true;
    ASSERT_EQ(readReturnBytes(boleto, outraConta).toStdString(), "");
    EXPECT_EQ(boleto.Cedente()->TipoInscricao, TRUVePessoaCedente::pJuridica);
    EXPECT_EQ(boleto.Cedente()->Conta(), QStringLiteral("00099999"));
}

TEST_F(SafraTest, CodeTables) {
    using T = TRUVeTipoOcorrencia;
    TRUVeBanco* b = boleto.Banco();
    EXPECT_EQ(b->CodOcorrenciaToTipo(99), T::toRetornoOutrasOcorrencias);
    EXPECT_EQ(b->TipoOcorrenciaToCod(T::toRetornoOutrasOcorrencias), QStringLiteral("99"));
    EXPECT_EQ(b->TipoOcorrenciaToDescricao(T::toRetornoOutrasOcorrencias),
              QStringLiteral("99-Outras Ocorrências"));
    EXPECT_EQ(b->TipoOcorrenciaToDescricao(T::toRetornoLiquidado), QStringLiteral("06-LIQUIDAÇÃO NORMAL"));
    // A motive without a text of its own gets "Outros Motivos" after its number in three digits,
    // as for 150 and 0. The separators differ between entries and are compared as they stand.
    // fromUtf8 is needed because the texts hold accented letters.
    const struct {
        int motivo;
        const char* texto;
    } motivos[] = {
        {1, "001-MOEDA INVÁLIDA"},
        {13, "013 - CEP FORA DE FAIXA DA CIDADE"},
        {100, "115 - ESPÉCIE DOC INVÁLIDO PARA MODAL/RAMO DE ATIVIDADE (RESERVADO CTO)"},
        {150, "150 - Outros Motivos"},
        {0, "000 - Outros Motivos"},
    };
    for (const auto& m : motivos)
        EXPECT_EQ(b->CodMotivoRejeicaoToDescricao(T::toRetornoRegistroRecusado, m.motivo),
                  QString::fromUtf8(m.texto));
    // The texts go with the refused occurrence; for a settled title the same motive 1 gives an
    // empty string.
    EXPECT_EQ(b->CodMotivoRejeicaoToDescricao(T::toRetornoLiquidado, 1), QString());
}

} // namespace
