/*
 * Generates remittance files in memory and checks their columns against hand-written text and the
 * bank's record tables. A test calls cedente() to pick bank, layout and agreement, adds titles
 * with titulo(), and gerar() turns the shared boleto into a list of lines. Those lines are cut by
 * 0-based offsets or parsed by segmento() for CNAB 240 and lido() for CNAB 400, which also fail on
 * malformed fields. The boleto lives for a whole test, so a case that must start without titles
 * clears the list before adding its own.
 */
#include "bankslip/banks/ruve_banco_brasil_records.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "cnab_test_parser.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

using talvex::bankslip::testing::parseCnabRecord;
namespace bb = talvex::bankslip::brasil;

// The part of a title that varies between cases; titulo() supplies the rest. Cases use designated
// initializers, which must follow the order of declaration, so moving a member here can stop a
// case from compiling.
struct TituloBrasil {
    const char* carteira = "17";
    const char* numero = "56";
    TRUVeCarteiraEnvio envio = TRUVeCarteiraEnvio::tceCedente;
    TRUVeCaracTitulo carac = TRUVeCaracTitulo::tcSimples;
    TRUVeCodigoNegativacao negativacao = TRUVeCodigoNegativacao::cnProtestarCorrido;
    int diasProtesto = 5;
    int diasNegativacao = 0;
    // Counted from the due date: 30 on a title due 10 April 2026 sets the write-off to 10 May and
    // is sent as "030". Zero leaves the date unset.
    int diasBaixa = 0;
    // A percentage. Above zero it also sets the fine date to the day after the due date, so 2.0
    // goes out in segment R as code 2, date 11042026 and rate 000000000000200, with two implied
    // decimals.
    double multa = 0;
};

struct BrasilRemessa : ::testing::Test {
    TRUVeBoleto boleto;

    // Can be called again to move the same boleto to another agreement or layout. It does not
    // touch the title list, ResponEmissao or the assignor's CaracTitulo, so a case that depends on
    // those has to set them itself.
    void cedente(const char* convenio, TRUVeLayoutRemessa layout) {
        boleto.Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobBancoDoBrasil);
        boleto.LayoutRemessa = layout;
        boleto.NomeArqRemessa = QStringLiteral("bb.rem");
        // A fixed clock turns the header date and time into the constants 10032026 and 143005, and
        // lets two runs over the same titles be compared as whole files.
        boleto.Now = [] { return QDateTime(QDate(2026, 3, 10), QTime(14, 30, 5)); };
        TRUVeCedente* c = boleto.Cedente();
        c->Nome = QStringLiteral("Padaria São João Ltda");
        c->SetCNPJCPF(QStringLiteral("11.222.333/0001-81"));
        c->Convenio = QString::fromLatin1(convenio);
        c->Modalidade = QStringLiteral("019");
        c->SetAgencia(QStringLiteral("1234"));
        c->AgenciaDigito = QStringLiteral("5");
        c->SetConta(QStringLiteral("567"));
        c->ContaDigito = QStringLiteral("8");
    }

    // The title goes straight into the boleto's list. The pointer is for tests that alter the
    // title before gerar() or look at it afterwards.
    TRUVeTitulo* titulo(const TituloBrasil& d) {
        TRUVeTitulo* t = boleto.CriarTituloNaLista();
        t->SetCarteira(QString::fromLatin1(d.carteira));
        t->SetNossoNumero(QString::fromLatin1(d.numero));
        t->NumeroDocumento = QStringLiteral("NF-100");
        t->SeuNumero = QStringLiteral("SEU-1");
        t->DataDocumento = QDate(2026, 3, 1);
        t->SetVencimento(QDate(2026, 4, 10));
        t->SetValorDocumento(Currency(1500.25));
        t->CarteiraEnvio = d.envio;
        t->CaracTitulo = d.carac;
        t->CodigoNegativacao = d.negativacao;
        t->SetDiasDeProtesto(d.diasProtesto);
        t->SetDiasDeNegativacao(d.diasNegativacao);
        if (d.diasBaixa > 0)
            t->DataBaixa = t->Vencimento().addDays(d.diasBaixa);
        t->PercentualMulta = d.multa;
        if (d.multa > 0)
            t->DataMulta = t->Vencimento().addDays(1);
        t->Sacado().NomeSacado = QStringLiteral("Maria Souza");
        t->Sacado().CNPJCPF = QStringLiteral("123.456.789-09");
        t->Sacado().Logradouro = QStringLiteral("Rua A");
        t->Sacado().Numero = QStringLiteral("10");
        t->Sacado().CEP = QStringLiteral("01001-000");
        t->Sacado().Email = QStringLiteral("maria@example.com");
        return t;
    }

    // Writes file number 1 to memory and returns one entry per record. An exception from
    // GerarRemessaStream passes through to the test, which is how refusals are checked.
    QStringList gerar() {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        boleto.GerarRemessaStream(1, buffer);
        // Latin-1 maps each byte to one character, so an offset in a line is also the byte
        // position in the record.
        QStringList linhas = QString::fromLatin1(buffer.data()).split(QStringLiteral("\r\n"));
        // A file ending in CRLF splits into one empty entry too many; dropping it makes size() the
        // number of records.
        if (!linhas.isEmpty() && linhas.last().isEmpty())
            linhas.removeLast();
        return linhas;
    }
};

// Parses a segment through its table and fails on any field out of its kind.
talvex::bankslip::testing::ParsedRecord segmento(const QString& linha) {
    // Offset 13 is column 14, the segment letter. Any letter other than P, Q or R is read with the
    // S table, so the letter itself needs a check of its own.
    const QChar s = linha.at(13);
    const auto& layout = s == QLatin1Char('P')   ? bb::segmentoP240()
                         : s == QLatin1Char('Q') ? bb::segmentoQ240()
                         : s == QLatin1Char('R') ? bb::segmentoR240()
                                                 : bb::segmentoS240();
    auto r = parseCnabRecord(layout, linha);
    EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(QLatin1Char('\n')).toStdString();
    return r;
}

TEST_F(BrasilRemessa, Cnab240SegmentsCountsAndEmailSegment) {
    cedente("1234567", TRUVeLayoutRemessa::c240);
    titulo({});
    titulo({.envio = TRUVeCarteiraEnvio::tceBancoEmail});
    titulo({.numero = "57"});
    const QStringList linhas = gerar();
    // header, batch header, P Q R, P Q R S, P Q R, batch trailer, file trailer
    ASSERT_EQ(linhas.size(), 14);
    QString ordem;
    for (int i = 2; i < 12; ++i) {
        EXPECT_EQ(linhas[i].mid(8, 5).toInt(), i - 1) << "sequence of line " << i;
        ordem += linhas[i].at(13);
        segmento(linhas[i]);
    }
    EXPECT_EQ(ordem, QStringLiteral("PQRPQRSPQR"));
    auto lote = parseCnabRecord(bb::batchTrailer240(), linhas[12]);
    EXPECT_TRUE(lote.errors.isEmpty()) << lote.errors.join(QLatin1Char('\n')).toStdString();
    // Ten segments plus the batch header and this trailer make 12; the file trailer adds the file
    // header and itself for 14.
    EXPECT_EQ(lote["quantidadeRegistros"], QStringLiteral("000012"));
    EXPECT_EQ(parseCnabRecord(bb::fileTrailer240(), linhas[13])["quantidadeRegistros"],
              QStringLiteral("000014"));
    EXPECT_EQ(segmento(linhas[8])["email"].trimmed(), QStringLiteral("maria@example.com"));

    // Two titles, the first with e-mail: P1 Q2 R3 S4 P5 Q6 R7, 9 and 11 records.
    boleto.ListadeBoletos().Clear();
    titulo({.envio = TRUVeCarteiraEnvio::tceBancoEmail});
    titulo({});
    const QStringList dois = gerar();
    ASSERT_EQ(dois.size(), 11);
    // With the S in the first title, the second title's numbers shift by one: its R is 7 instead
    // of 6. The counts follow, 7 segments plus 2 for the batch and 2 more for the file.
    EXPECT_EQ(dois[5].mid(8, 6), QStringLiteral("00004S"));
    EXPECT_EQ(dois[8].mid(8, 6), QStringLiteral("00007R"));
    EXPECT_EQ(dois[9].mid(17, 6), QStringLiteral("000009"));
    EXPECT_EQ(dois[10].mid(23, 6), QStringLiteral("000011"));
}

TEST_F(BrasilRemessa, Cnab240HeaderVersionsAndIdentity) {
    const struct {
        // The file version asked of the bank. 84 is honoured and brings batch version 043 and
        // blanks in place of CSP000; 0 and 85 both come out as 030 with batch 020.
        int pedida;
        const char* arquivo;
        const char* lote;
        const char* csp;
    } cases[] = {{0, "030", "020", "CSP000"}, {84, "084", "043", "      "}, {85, "030", "020", "CSP000"}};
    for (const auto& c : cases) {
        cedente("1234567", TRUVeLayoutRemessa::c240);
        boleto.ListadeBoletos().Clear();
        boleto.Banco()->SetLayoutVersaoArquivo(c.pedida);
        titulo({});
        const QStringList linhas = gerar();
        ASSERT_GE(linhas.size(), 2);
        const QString& h = linhas[0];
        const QString& l = linhas[1];
        ASSERT_EQ(h.size(), 240);
        EXPECT_EQ(h.mid(163, 3), QLatin1String(c.arquivo));
        EXPECT_EQ(l.mid(13, 3), QLatin1String(c.lote));
        EXPECT_EQ(h.mid(222, 6), QLatin1String(c.csp));
        EXPECT_EQ(h.left(17), QStringLiteral("00100000         "));
        EXPECT_EQ(h.mid(17, 15), QStringLiteral("211222333000181"));
        // The agreement padded to nine digits, 001234567, followed by 0014.
        EXPECT_EQ(h.mid(32, 13), QStringLiteral("0012345670014"));
        EXPECT_EQ(h.mid(45, 5), QStringLiteral("17019"));
        // Agency in five digits and its check digit, account in twelve and its check digit, then
        // one blank: 01234, 5, 000000000567, 8.
        EXPECT_EQ(h.mid(52, 20), QStringLiteral("0123450000000005678 "));
        EXPECT_EQ(h.mid(72, 30).trimmed(), QStringLiteral("PADARIA SAO JOAO LTDA"));
        EXPECT_EQ(h.mid(102, 30).trimmed(), QStringLiteral("BANCO DO BRASIL"));
        EXPECT_EQ(h.mid(142, 15), QStringLiteral("110032026143005"));
        EXPECT_EQ(l.left(17), QStringLiteral("00100011R01  ") + QLatin1String(c.lote) + QStringLiteral(" "));
        // File number 1, as gerar() passes it, in eight digits, then the fixed date.
        EXPECT_EQ(l.mid(183, 16), QStringLiteral("0000000110032026"));
    }
}

TEST_F(BrasilRemessa, Cnab240TitleFieldsAndTheTitleStaysAsTyped) {
    const struct {
        TituloBrasil d;
        // Depends on the wallet and the kind of title: 17 simple gives 7, 11 simple gives 1, 31
        // vendor gives 5.
        const char* codigoCarteira;
        // Protest after 5 days gives 105. Negativation uses its own days, so 15 gives 815 although
        // diasProtesto is still 5. Zero days for the chosen action, or cnNaoProtestar despite 5
        // days, gives code 3 and days 00.
        const char* protesto; // code and days at 221-223
        const char* baixa;
        const char* multa; // code, date and rate of segment R
    } cases[] = {
        {{.carteira = "17", .carac = TRUVeCaracTitulo::tcSimples},
         "7",
         "105",
         "000",
         "000000000000000000000000"},
        {{.carteira = "11", .carac = TRUVeCaracTitulo::tcSimples},
         "1",
         "105",
         "000",
         "000000000000000000000000"},
        {{.carteira = "31", .carac = TRUVeCaracTitulo::tcVendor},
         "5",
         "105",
         "000",
         "000000000000000000000000"},
        {{.negativacao = TRUVeCodigoNegativacao::cnNegativar, .diasNegativacao = 0},
         "7",
         "300",
         "000",
         "000000000000000000000000"},
        {{.negativacao = TRUVeCodigoNegativacao::cnNegativar, .diasNegativacao = 15},
         "7",
         "815",
         "000",
         "000000000000000000000000"},
        {{.negativacao = TRUVeCodigoNegativacao::cnNaoProtestar, .diasProtesto = 5},
         "7",
         "300",
         "000",
         "000000000000000000000000"},
        {{.negativacao = TRUVeCodigoNegativacao::cnProtestarUteis, .diasProtesto = 0},
         "7",
         "300",
         "000",
         "000000000000000000000000"},
        {{.diasBaixa = 30, .multa = 2.0}, "7", "105", "030", "211042026000000000000200"},
    };
    for (const auto& c : cases) {
        cedente("1234567", TRUVeLayoutRemessa::c240);
        boleto.ListadeBoletos().Clear();
        TRUVeTitulo* t = titulo(c.d);
        const QStringList linhas = gerar();
        const auto p = segmento(linhas[2]);
        SCOPED_TRACE(c.d.carteira);
        EXPECT_EQ(p["codigoCarteira"], QLatin1String(c.codigoCarteira));
        EXPECT_EQ(p["codigoProtesto"] + p["diasProtesto"], QLatin1String(c.protesto));
        EXPECT_EQ(p["diasBaixa"], QLatin1String(c.baixa));
        // Agreement 1234567 and the title's number padded to ten digits, 0000000056, then three
        // blanks to fill 20 columns.
        EXPECT_EQ(p["nossoNumero"], QStringLiteral("12345670000000056   "));
        EXPECT_EQ(p["movimento"], QStringLiteral("01"));
        EXPECT_EQ(p["especie"], QStringLiteral("02"));
        EXPECT_EQ(p["codigoMora"], QStringLiteral("3"));
        EXPECT_EQ(p["valor"], QStringLiteral("000000000150025"));
        EXPECT_EQ(p["vencimento"], QStringLiteral("10042026"));
        EXPECT_EQ(p["emissao"], QStringLiteral("22"));
        const auto q = segmento(linhas[3]);
        EXPECT_EQ(q["inscricao"], QStringLiteral("000012345678909"));
        EXPECT_EQ(q["endereco"].trimmed(), QStringLiteral("RUA A 10"));
        EXPECT_EQ(q["cep"], QStringLiteral("01001000"));
        const auto r = segmento(linhas[4]);
        EXPECT_EQ(r["codigoMulta"] + r["dataMulta"] + r["multa"], QLatin1String(c.multa));
        // The record carries the codes; a later print still shows what was typed.
        EXPECT_EQ(t->EspecieDoc, QStringLiteral("DM"));
        EXPECT_TRUE(t->CodigoMora().isEmpty());
    }
}

// A remittance that fails after an e-mail segment leaves nothing behind for the next file.
TEST_F(BrasilRemessa, FailedFileThenGoodOneAndTheSameTitlesTwiceGiveIdenticalFiles) {
    const struct {
        TRUVeLayoutRemessa layout;
        const char* convenio;
    } cases[] = {{TRUVeLayoutRemessa::c240, "1234567"},
                 {TRUVeLayoutRemessa::c400, "1234567"},
                 {TRUVeLayoutRemessa::c400, "123456"}};
    for (const auto& c : cases) {
        cedente(c.convenio, c.layout);
        boleto.ListadeBoletos().Clear();
        titulo({.envio = TRUVeCarteiraEnvio::tceBancoEmail});
        // Wallet 0 makes the generation throw. It sits on the second title so that the e-mail
        // title comes before it.
        TRUVeTitulo* ruim = titulo({.carteira = "0"});
        EXPECT_THROW(gerar(), ERUVeBoleto);
        ruim->SetCarteira(QStringLiteral("17"));
        const QStringList primeiro = gerar();
        EXPECT_EQ(gerar(), primeiro);
        if (c.layout == TRUVeLayoutRemessa::c240) {
            ASSERT_EQ(primeiro.size(), 11);
            // P Q R S and P Q R are seven segments, plus batch header and trailer. A count carried
            // over from the failed run would make this larger.
            EXPECT_EQ(primeiro[9].mid(17, 6), QStringLiteral("000009"));
        }
    }
}

// The same check as segmento(), but the caller names the table, chosen from the agreement or from
// the line's place in the file.
talvex::bankslip::testing::ParsedRecord lido(const talvex::bankslip::CnabRecordLayout& layout,
                                             const QString& linha) {
    auto r = parseCnabRecord(layout, linha);
    EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(QLatin1Char('\n')).toStdString();
    return r;
}

TEST_F(BrasilRemessa, Cnab400RecordTypeFollowsTheAgreement) {
    const struct {
        const char* convenio;
        char tipo;
        // The agreement fills the front and the title's number is padded to what remains: 123456
        // leaves five places, 00056, and 4321 leaves seven, 0000056. Record 1 reaches 11 digits
        // this way, before the check digit, and record 7 reaches 17.
        const char* nossoNumero; // with the check digit for record "1"
        const char* convenioCampo;
        const char* pagamento;
    } cases[] = {
        {"123456", '1',
         "12345600056"
         "4",
         "123456", " "},
        {"4321", '1',
         "43210000056"
         "1",
         "004321", " "},
        {"1234567", '7', "12345670000000056", "1234567", "N"},
    };
    for (const auto& c : cases) {
        cedente(c.convenio, TRUVeLayoutRemessa::c400);
        boleto.ListadeBoletos().Clear();
        TituloBrasil d;
        d.carteira = "18";
        titulo(d);
        const QStringList linhas = gerar();
        // header, detail, trailer: a title without fine or write-off days has no fine record
        ASSERT_EQ(linhas.size(), 3) << c.convenio;
        const QString& h = linhas[0];
        EXPECT_EQ(h.left(26), QStringLiteral("01REMESSA01COBRANCA       "));
        EXPECT_EQ(h.mid(79, 15).trimmed(), QStringLiteral("BANCODOBRASIL"));
        // Decides where the header has the agreement: seven digits at columns 130-136 with zeros
        // at 41-46, fewer digits at 41-46 with 130-136 blank.
        const bool sete = c.tipo == '7';
        EXPECT_EQ(h.mid(40, 6), sete ? QStringLiteral("000000") : QLatin1String(c.convenioCampo));
        EXPECT_EQ(h.mid(129, 7).trimmed(), sete ? QLatin1String(c.convenio) : QLatin1String(""));
        const auto det = lido(sete ? bb::detalhe400Tipo7() : bb::detalhe400Tipo1(), linhas[1]);
        EXPECT_EQ(det["tipoRegistro"], QString(QLatin1Char(c.tipo)));
        EXPECT_EQ(det["convenio"].trimmed(), QLatin1String(c.convenioCampo));
        // Record 1 has the check digit in a field of its own, joined on here for the comparison;
        // for record 7 the number stands alone.
        EXPECT_EQ(sete ? det["nossoNumero"] : det["nossoNumero"] + det["digito"],
                  QLatin1String(c.nossoNumero));
        EXPECT_EQ(det["tipoPagamento"], QLatin1String(c.pagamento));
        EXPECT_EQ(det["carteira"], QStringLiteral("18"));
        EXPECT_EQ(det["comando"], QStringLiteral("01"));
        EXPECT_EQ(det["cep"], QStringLiteral("01001000"));
        EXPECT_EQ(det["endereco"].trimmed(), QStringLiteral("RUA A  10"));
        EXPECT_EQ(det["sequencial"], QStringLiteral("000002"));
        EXPECT_EQ(linhas[2].left(1) + linhas[2].right(6), QStringLiteral("9000003"));
    }
}

// Protest date, kind of days and typed instructions give the instruction pair and the protest days.
TEST_F(BrasilRemessa, Cnab400InstructionsAndProtestDays) {
    const struct {
        int diasAteProtesto; // 0: the days below, no date
        TRUVeTipoDiasIntrucao tipo;
        int diasProtesto;
        // A typed instruction wins over one derived from the date: a typed 10 still gives 1000
        // with a protest date ten days off. A typed 00 counts as free, so 00 and 12 with a date
        // four days off give 0412.
        const char* i1;
        const char* i2;
        // The two codes joined. Four calendar days become 04 in the first place, ten working days
        // 06 in the first, ten calendar days 06 in the second. Next to 88 a typed 06 is sent as
        // 00, while the days still go out as 05.
        const char* instrucoes;
        const char* dias;
    } cases[] = {
        {4, TRUVeTipoDiasIntrucao::diCorridos, 0, "", "", "0400", "  "},
        {10, TRUVeTipoDiasIntrucao::diUteis, 0, "", "", "0600", "10"},
        {10, TRUVeTipoDiasIntrucao::diCorridos, 0, "", "", "0006", "10"},
        {10, TRUVeTipoDiasIntrucao::diCorridos, 0, "10", "", "1000", "  "},
        {0, TRUVeTipoDiasIntrucao::diCorridos, 0, "", "", "0000", "  "},
        {0, TRUVeTipoDiasIntrucao::diCorridos, 5, "88", "06", "8800", "05"},
        {4, TRUVeTipoDiasIntrucao::diCorridos, 0, "00", "12", "0412", "  "},
    };
    for (const auto& c : cases) {
        cedente("123456", TRUVeLayoutRemessa::c400);
        boleto.ListadeBoletos().Clear();
        TRUVeTitulo* t = titulo({.carteira = "18", .diasProtesto = c.diasProtesto});
        t->SetTipoDiasProtesto(c.tipo);
        // Rows with a date have zero protest days, so the days expected in the record come from
        // the date. addDays() counts calendar days for both kinds, and ten are sent as 10 for
        // working days too.
        if (c.diasAteProtesto > 0)
            t->SetDataProtesto(t->Vencimento().addDays(c.diasAteProtesto));
        t->Instrucao1 = QLatin1String(c.i1);
        t->Instrucao2 = QLatin1String(c.i2);
        const QStringList linhas = gerar();
        const auto det = lido(bb::detalhe400Tipo1(), linhas[1]);
        SCOPED_TRACE(std::to_string(c.diasAteProtesto) + " " + c.i1 + "/" + c.i2);
        EXPECT_EQ(det["instrucoes"], QLatin1String(c.instrucoes));
        EXPECT_EQ(det["diasProtesto"], QLatin1String(c.dias));
        EXPECT_EQ(t->Instrucao1, QLatin1String(c.i1)) << "the title keeps its instructions";
    }
    // The same instruction twice is refused.
    cedente("123456", TRUVeLayoutRemessa::c400);
    boleto.ListadeBoletos().Clear();
    TRUVeTitulo* t = titulo({});
    t->Instrucao1 = t->Instrucao2 = QStringLiteral("06");
    // Caught by hand to compare the message. FAIL() records the failure and returns, so the
    // handler below does not swallow it.
    try {
        gerar();
        FAIL() << "equal instructions accepted";
    } catch (const ERUVeBoleto& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("A Instrução1 não pode ser igual a Instrução2."));
    }
}

TEST_F(BrasilRemessa, Cnab400FineNegativationAndDiscountDate) {
    cedente("123456", TRUVeLayoutRemessa::c400);
    TRUVeTitulo* multa = titulo({.carteira = "18", .diasBaixa = 20, .multa = 2.5});
    TRUVeTitulo* negativa = titulo({.carteira = "18"});
    negativa->Instrucao1 = QStringLiteral("88");
    negativa->OrgaoNegativador = QStringLiteral("1");
    negativa->SetValorDocumento(Currency(10));
    negativa->ValorDesconto = Currency(1);
    // Goes out as 777777 in the discount date, not as 311299.
    negativa->DataDesconto = QDate(1999, 12, 31);
    titulo({.carteira = "18", .diasBaixa = 15});
    const QStringList linhas = gerar();
    // header, detail + fine, detail + negativation (no fine, no write-off days: no fine record),
    // detail + the write-off days, trailer
    ASSERT_EQ(linhas.size(), 8);
    const auto m = lido(bb::multa400(), linhas[2]);
    // Code 2, date 110426, rate 2.5 as 000000000250 and write-off days 020. The third title, with
    // no fine, sends code 9, zeros for date and rate, then 015.
    EXPECT_EQ(m["codigoMulta"] + m["dataMulta"] + m["percentualMulta"] + m["diasBaixa"],
              QStringLiteral("2110426000000000250020"));
    EXPECT_EQ(m["sequencial"], QStringLiteral("000003"));
    const auto n = lido(bb::negativacao400(), linhas[4]);
    EXPECT_EQ(n["tipoRegistro"] + n["orgao"], QStringLiteral("501"));
    const auto det = lido(bb::detalhe400Tipo1(), linhas[3]);
    EXPECT_EQ(det["dataDesconto"], QStringLiteral("777777"));
    const auto baixa = lido(bb::multa400(), linhas[6]);
    EXPECT_EQ(baixa["codigoMulta"] + baixa["dataMulta"] + baixa["percentualMulta"] + baixa["diasBaixa"],
              QStringLiteral("9000000000000000000015"));
    EXPECT_EQ(linhas[7].right(6), QStringLiteral("000008"));
    (void)multa;
}

// Wallets 11 and 17 carry the kind of collection of the assignor's titles (positions 102-106); other wallets
// and plain titles none.
TEST_F(BrasilRemessa, Cnab400CollectionKindOfWalletsElevenAndSeventeen) {
    using C = TRUVeCaracTitulo;
    const struct {
        const char* carteira;
        TRUVeCaracTitulo carac;
        const char* especie;
    } casos[] = {{"11", C::tcVinculada, "02VIN"},
                 {"17", C::tcDescontada, "04DSC"},
                 {"17", C::tcVendor, "08VDR"},
                 {"17", C::tcSimples, "     "},
                 {"18", C::tcVendor, "     "}};
    for (const auto& c : casos) {
        boleto.ListadeBoletos().Clear();
        cedente("123456", TRUVeLayoutRemessa::c400);
        // Set on the assignor, while the title keeps tcSimples from TituloBrasil, so the expected
        // kind can be told apart from the title's own.
        boleto.Cedente()->CaracTitulo = c.carac;
        titulo({.carteira = c.carteira});
        const QStringList linhas = gerar();
        ASSERT_GE(linhas.size(), 3) << c.carteira;
        EXPECT_EQ(lido(bb::detalhe400Tipo1(), linhas[1])["especieCobranca"], QLatin1String(c.especie))
            << c.carteira << " " << int(c.carac);
    }
}

// Bank-numbered wallets send zeros and let the bank number the title; Pense Bank writes its own name.
TEST_F(BrasilRemessa, BankNumberedWalletsAndPenseHeaders) {
    const struct {
        TRUVeLayoutRemessa layout;
        const char* convenio;
    } cases[] = {{TRUVeLayoutRemessa::c240, "1234567"}, {TRUVeLayoutRemessa::c400, "123456"}};
    for (const auto& c : cases) {
        cedente(c.convenio, c.layout);
        boleto.ListadeBoletos().Clear();
        // cedente() does not reset this, so it still holds in the Pense Bank part below, where
        // just the headers are read.
        boleto.Cedente()->ResponEmissao = TRUVeResponEmissao::tbBancoEmite;
        titulo({.numero = "0"});
        const QStringList linhas = gerar();
        if (c.layout == TRUVeLayoutRemessa::c240) {
            const auto p = segmento(linhas[2]);
            EXPECT_EQ(p["nossoNumero"], QString(20, QLatin1Char('0')));
            EXPECT_EQ(p["emissao"], QStringLiteral("11"));
        } else {
            const auto d = lido(bb::detalhe400Tipo1(), linhas[1]);
            EXPECT_EQ(d["nossoNumero"] + d["digito"], QString(11, QLatin1Char('0')) + QLatin1Char(' '));
        }
    }

    cedente("1234567", TRUVeLayoutRemessa::c240);
    // Has to come after cedente(), which selects Banco do Brasil. For the same reason the CNAB 400
    // header below is reached by changing LayoutRemessa alone.
    boleto.Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobPenseBankAPI);
    boleto.ListadeBoletos().Clear();
    titulo({});
    EXPECT_EQ(gerar()[0].mid(102, 30).trimmed(), QStringLiteral("PENSE BANK"));
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c400;
    EXPECT_EQ(gerar()[0].mid(79, 15).trimmed(), QStringLiteral("PENSEBANK"));
}

} // namespace
