/*
 * Checks the slips, CNAB 400 remittances and returns of Uniprime and Sisprime against strings
 * worked out by hand. The flow is the same in most tests: choose a billing type, which fills in
 * the account, add titles, then generate records or read back bytes assembled by the builders
 * further down. One slip object holds the account, the layout and the title list for the whole
 * test, so what one step changes is still there in the next. Several tests rely on that, and
 * others clear or restore it between cases.
 */
#include "bank_case_tables.h"
#include "bank_fixture.h"
#include "bank_test_support.h"
#include "bankslip/banks/ruve_banco_uniprime.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "cnab_test_parser.h"
#include "febraban_decoder.h"

#include <functional>
#include <gtest/gtest.h>

namespace uniprime_sisprime_test {
namespace {

using namespace talvex::bankslip::testing;
using T = TRUVeTipoCobranca;

// Kept apart from the googletest fixture so that a test can create a second, untouched slip and
// compare it with one that has already been used.
struct Conta {
    TRUVeBoleto boleto;

    // Sets the account again for another billing type but leaves the titles in the list. Call it
    // before titulo(), and clear the list when titles made under the previous type are not wanted.
    void usar(T tipo) {
        configurarConta(boleto, {.tipo = tipo,
                                 .nome = "Padaria",
                                 .cnpj = "11222333000181",
                                 .agenciaDigito = "5",
                                 .conta = "0012345",
                                 .contaDigito = "6",
                                 .codigoCedente = "123456"});
    }
    // The fine of 2.5% and the interest of 0.15 appear in the expected details as 20250 at 66 and
    // 15 cents at 161. Document NF-1, amount 123,45 and due date 10 March 2025 are not set here;
    // they come from novoTitulo, and the expected records depend on them too.
    TRUVeTitulo* titulo(const char* nosso = "1") {
        TRUVeTitulo* t = novoTitulo(boleto, {.carteira = QStringLiteral("9"),
                                             .nosso = QString::fromLatin1(nosso),
                                             .seuNumero = QStringLiteral("P1"),
                                             .pagador = {.nome = "Cliente", .cidade = "Sao Paulo"}});
        t->PercentualMulta = 2.5;
        t->ValorMoraJuros = 0.15;
        return t;
    }
};

// There is no SetUp, so each test must call usar() before it touches the bank or adds a title.
struct UniprimeTest : ::testing::Test, Conta {};

TEST_F(UniprimeTest, CheckDigitBarcodeAndLine) {
    for (const T tipo : {T::cobUniprime, T::cobBancoSisprime}) {
        usar(tipo);
        // The list outlives the change of bank, so the titles made for the previous type are
        // removed before the new round starts.
        boleto.ListadeBoletos().Clear();
        // Wallet 9 and number 1 weigh "0900000000001": remainder 10, digit 1; remainder 1 gives "P".
        const struct {
            // The wallet adds 9*7 = 63 to each sum. Number 1 gives 63 + 2 = 65, remainder 10,
            // digit 1; number 2 gives 67, remainder 1, "P"; number 7 gives 63 + 14 = 77, remainder
            // 0, digit 0.
            const char* nosso;
            const char* digito;
        } digitos[] = {{"1", "1"}, {"2", "P"}, {"7", "0"}};
        for (const auto& d : digitos) {
            TRUVeTitulo* t = titulo(d.nosso);
            EXPECT_EQ(t->NossoNumero(), QStringLiteral("%1").arg(d.nosso, 11, QLatin1Char('0')));
            EXPECT_EQ(boleto.Banco()->CalcularDigitoVerificador(t), QString::fromLatin1(d.digito)) << d.nosso;
        }
        TRUVeTitulo* t = titulo("1");
        EXPECT_EQ(boleto.Banco()->MontarCampoNossoNumero(t), QStringLiteral("09/00000000001-1"));
        EXPECT_EQ(boleto.Banco()->MontarCampoCodigoCedente(t), QStringLiteral("1234-5/0012345-6"));
        // The bank number comes from the slip because it differs between the two types, while the
        // free field is the same for both: 1234, wallet 09, number 00000000001, account 0012345
        // and a closing 0. The check digit of the number is not part of it.
        expectBarcodesAtFactorRestart(*boleto.Banco(), t, boleto.Banco()->Numero(),
                                      [](const QString& campoLivre) {
                                          EXPECT_EQ(campoLivre, QStringLiteral("1234090000000000100123450"));
                                      });
    }
}

// Header, detail, message and trailer as the bank's positions give them, built here position by position.
TEST_F(UniprimeTest, GoldenRemittance) {
    usar(T::cobUniprime);
    TRUVeTitulo* t = titulo();
    // The first line ends the detail, after the postcode at 327, and the second opens the record
    // of type 2. That makes four records instead of three.
    t->Mensagem = QStringList{QStringLiteral("linha um"), QStringLiteral("linha dois")};
    const QStringList r = remessaRecords(boleto);
    ASSERT_EQ(r.size(), 4);
    EXPECT_EQ(r[0], cnabLine(400, {{1, "01REMESSA01COBRANCA"},
                                   {27, "00000000000000123456PADARIA"},
                                   {77, "099UNIPRIME"},
                                   {95, "200225"},
                                   {109, "MX0000001"},
                                   {395, "000001"}}));
    // The piece at 63 reads 000, the fine 20250, the number 00000000001 with digit 1, ten zeros
    // and a 2. Street, district, city and state share a single address field at 275, joined by
    // blanks.
    EXPECT_EQ(r[1], cnabLine(400, {{1, "1"},
                                   {21, "0009012340012345"},
                                   {37, "6P1"},
                                   {63, "0002025000000000001100000000002"},
                                   {106, "2"},
                                   {109, "01NF-1"},
                                   {121, "1003250000000012345"},
                                   {140, "0000000001N2002250000"},
                                   {161, "0000000000015000000"},
                                   {180, "000000000000000000000000000000000000000"},
                                   {219, "0100012345678909CLIENTE"},
                                   {275, "RUA A 10 CENTRO SAO PAULO SP"},
                                   {327, "01310100LINHA UM"},
                                   {395, "000002"}}));
    // The record repeats what ties it to its title: wallet 009, agency 01234, account 0012345 with
    // digit 6, then the number, with the check digit at 394 and the file sequence right after it.
    EXPECT_EQ(r[2],
              cnabLine(400, {{1, "2LINHA DOIS"}, {367, "009012340012345600000000001"}, {394, "1000003"}}));
    EXPECT_EQ(r[3], cnabLine(400, {{1, "9"}, {395, "000004"}}));
    // The same records read back through their tables: every field of its kind.
    namespace u = talvex::bankslip::uniprime;
    // The comparisons above fix the text of each column; this pass checks the same lines against
    // the layout tables, so a table and a hand-made line that disagree about a field's kind are
    // also caught.
    for (const auto& [layout, linha] :
         {std::pair{&u::header400(), r[0]}, std::pair{&u::detalhe400(), r[1]},
          std::pair{&u::mensagem400(), r[2]}, std::pair{&u::trailer400(), r[3]}})
        EXPECT_TRUE(parseCnabRecord(*layout, linha).errors.isEmpty())
            << parseCnabRecord(*layout, linha).errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(UniprimeTest, DetailEdgeCases) {
    usar(T::cobUniprime);
    // Builds a file holding a single title altered by preparar and returns its detail. When the
    // remittance is refused the list is empty and value(1) yields an empty string instead of
    // failing on the index, so callers test for a refusal with isEmpty().
    const auto detalhe = [&](const std::function<void(TRUVeTitulo*)>& preparar, QString* erro = nullptr) {
        // Clears titles only. Changes made to the assignor or to the layout survive from one call
        // to the next and have to be undone by the caller.
        boleto.ListadeBoletos().Clear();
        TRUVeTitulo* t = titulo();
        preparar(t);
        const QStringList r = remessaRecords(boleto, erro);
        return r.value(1);
    };
    // Bank-issued titles without a number go as zeros with digit 0; with one, its own digit.
    boleto.Cedente()->ResponEmissao = TRUVeResponEmissao::tbBancoEmite;
    // An empty number and "0" must both count as "no number yet": eleven zeros and a digit 0, with
    // no digit computed from the zeros.
    for (const char* nosso : {"", "0"})
        EXPECT_EQ(at(detalhe([&](TRUVeTitulo* t) { t->SetNossoNumero(QString::fromLatin1(nosso)); }), 71, 12),
                  QStringLiteral("000000000000"));
    const QString grande = detalhe([](TRUVeTitulo* t) { t->SetNossoNumero(QStringLiteral("99999999999")); });
    // The expected digit is asked of the bank class for the title just sent, which is at index 0
    // because the lambda cleared the list. This checks that the detail uses the same rule as the
    // slip, here with the largest number that fits in 11 digits.
    EXPECT_EQ(at(grande, 71, 12), QStringLiteral("99999999999") +
                                      boleto.Banco()->CalcularDigitoVerificador(boleto.ListadeBoletos()[0]));
    // Back to titles issued by the client. The same empty number is now refused, with the document
    // named in the message, and the cases that follow run under this setting.
    boleto.Cedente()->ResponEmissao = TRUVeResponEmissao::tbCliEmite;
    QString erro;
    EXPECT_TRUE(detalhe([](TRUVeTitulo* t) { t->SetNossoNumero(QString()); }, &erro).isEmpty());
    EXPECT_TRUE(erro.contains(QLatin1String("NF-1"))) << erro.toStdString();

    const struct {
        const char* caso;
        std::function<void(TRUVeTitulo*)> preparar;
        int pos, len;
        // A null value switches the check to a fixed one: 9999 in the instruction columns 157 to
        // 160. The other rows compare the text at pos. In the first, 10 to 20 March is 10 days, so
        // the columns hold instruction 06 followed by 10.
        const char* esperado;
    } casos[] = {
        {"protest 10 days", [](TRUVeTitulo* t) { t->SetDataProtesto(QDate(2025, 3, 20)); }, 157, 4, "0610"},
        {"protest before due date keeps the instructions",
         [](TRUVeTitulo* t) {
             // Nine days before the due date, so no protest count can be made and the two
             // instructions go out as given, filled to two digits: "5" and "12" become 0512.
             t->SetDataProtesto(QDate(2025, 3, 1));
             t->Instrucao1 = QStringLiteral("5");
             t->Instrucao2 = QStringLiteral("12");
         },
         157, 4, "0512"},
        {"other occurrences",
         [](TRUVeTitulo* t) { t->OcorrenciaOriginal.Tipo = TRUVeTipoOcorrencia::toRemessaOutrasOcorrencias; },
         109, 52, nullptr},
        {"discount date before 2000", [](TRUVeTitulo* t) { t->DataDesconto = QDate(1999, 12, 31); }, 174, 6,
         "000000"},
        {"lower-case species is not a code", [](TRUVeTitulo* t) { t->EspecieDoc = QStringLiteral("dm"); },
         148, 2, "DM"},
        {"receipt", [](TRUVeTitulo* t) { t->EspecieDoc = QStringLiteral("REC"); }, 148, 2, "05"},
        {"company payer", [](TRUVeTitulo* t) { t->Sacado().Pessoa = TRUVePessoa::pJuridica; }, 219, 2, "02"},
        {"one message line, no record 2",
         [](TRUVeTitulo* t) { t->Mensagem = QStringList{QStringLiteral("so")}; }, 335, 3, "SO "},
    };
    for (const auto& c : casos) {
        const QString d = detalhe(c.preparar);
        if (c.esperado)
            EXPECT_EQ(at(d, c.pos, c.len), QString::fromLatin1(c.esperado)) << c.caso;
        else
            EXPECT_EQ(at(d, 157, 4), QStringLiteral("9999")) << c.caso;
    }
    // Sends the title left by the last row of the table once more, so the row with one message
    // line has to stay last.
    EXPECT_EQ(remessaRecords(boleto).size(), 3) << "one message line writes no record 2";

    // Six message lines: lines 2 to 5 in record 2, the sixth nowhere.
    boleto.ListadeBoletos().Clear();
    titulo()->Mensagem = QStringList{"1", "2", "3", "4", "5", "SEXTA"};
    const QStringList r = remessaRecords(boleto);
    ASSERT_EQ(r.size(), 4);
    EXPECT_EQ(at(r[2], 242, 1), QStringLiteral("5"));
    EXPECT_FALSE(r.join(QString()).contains(QLatin1String("SEXTA")));

    // Refused rather than cut: a protest count of three digits ("0612"), an account digit of two characters
    // and a species without a two-character code.
    const struct {
        // From 10 March to 8 July is 21 + 30 + 31 + 30 + 8 = 120 days, one digit more than the two
        // columns beside the 06 can hold.
        const char* caso;
        std::function<void(TRUVeTitulo*)> preparar;
    } recusas[] = {
        {"120 days", [](TRUVeTitulo* t) { t->SetDataProtesto(QDate(2025, 7, 8)); }},
        {"account digit", [&](TRUVeTitulo*) { boleto.Cedente()->ContaDigito = QStringLiteral("6X"); }},
        {"species", [](TRUVeTitulo* t) { t->EspecieDoc = QStringLiteral("DMI"); }},
    };
    for (const auto& c : recusas) {
        // The string is shared by all the cases, and a message left from the previous one would
        // also contain NF-1.
        erro.clear();
        EXPECT_TRUE(detalhe(c.preparar, &erro).isEmpty()) << c.caso;
        EXPECT_TRUE(erro.contains(QLatin1String("NF-1"))) << c.caso << ": " << erro.toStdString();
        // The account digit belongs to the assignor, which the lambda doesn't rebuild. Without
        // this line the 6X would still be there in the next case and cause its refusal.
        boleto.Cedente()->ContaDigito = QStringLiteral("6");
    }
    // No CNAB 240 remittance: refused before anything is written.
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    // Emptied first because the check below asks just for some message, and the one from the last
    // refusal would pass.
    erro.clear();
    EXPECT_TRUE(remessaRecords(boleto, &erro).isEmpty());
    EXPECT_FALSE(erro.isEmpty());
}

// Sisprime writes the protest in four columns: 01 for running days or 02 for working days,
// followed by the count, or 0300 when there is none. Counts outside 5 to 55 are refused. An
// instruction given by hand is kept when known, 99 giving 9900, and replaced by 0000 when not, as
// with 42.
TEST_F(UniprimeTest, SisprimeProtestRuleAndSameFileForBothTypes) {
    usar(T::cobBancoSisprime);
    const struct {
        const char* caso;
        std::function<void(TRUVeTitulo*)> preparar;
        const char* esperado; // nullptr: refused
    } casos[] = {
        {"no protest, no negative record", [](TRUVeTitulo*) {}, "0300"},
        {"running days 10",
         [](TRUVeTitulo* t) {
             t->SetDiasDeProtesto(10);
             t->SetDataProtesto(QDate(2025, 3, 20));
         },
         "0110"},
        {"4 days",
         [](TRUVeTitulo* t) {
             // One below the minimum of 5. The 56 days further down are one above the maximum of
             // 55, so both edges of the range are tried from outside.
             t->SetDiasDeProtesto(4);
             t->SetDataProtesto(QDate(2025, 3, 14));
         },
         nullptr},
        {"working days over a weekend (Friday 7 to 14 March)",
         [](TRUVeTitulo* t) {
             // 7 March 2025 is a Friday. Leaving out the weekend, the 10th to the 14th are 5
             // working days, where counting calendar days would give 7.
             t->SetVencimento(QDate(2025, 3, 7));
             t->SetDiasDeProtesto(5);
             t->SetTipoDiasProtesto(TRUVeTipoDiasIntrucao::diUteis);
             t->SetDataProtesto(QDate(2025, 3, 14));
         },
         "0205"},
        {"working days two weeks",
         [](TRUVeTitulo* t) {
             // Two weekends now lie between the dates: 14 calendar days hold 10 working days, so
             // the count must skip every weekend and not just the first.
             t->SetVencimento(QDate(2025, 3, 7));
             t->SetDiasDeProtesto(10);
             t->SetTipoDiasProtesto(TRUVeTipoDiasIntrucao::diUteis);
             t->SetDataProtesto(QDate(2025, 3, 21));
         },
         "0210"},
        {"instruction 99", [](TRUVeTitulo* t) { t->Instrucao1 = QStringLiteral("99"); }, "9900"},
        {"unknown instruction", [](TRUVeTitulo* t) { t->Instrucao1 = QStringLiteral("42"); }, "0000"},
        {"56 days",
         [](TRUVeTitulo* t) {
             // 10 March plus 56 days is 5 May: 21 days to the end of March, 30 in April and 5 in
             // May.
             t->SetDiasDeProtesto(56);
             t->SetDataProtesto(QDate(2025, 5, 5));
         },
         nullptr},
    };
    for (const auto& c : casos) {
        boleto.ListadeBoletos().Clear();
        c.preparar(titulo());
        QString erro;
        const QStringList r = remessaRecords(boleto, &erro);
        if (c.esperado) {
            ASSERT_EQ(r.size(), 3) << c.caso << ": " << erro.toStdString();
            EXPECT_EQ(at(r[1], 157, 4), QString::fromLatin1(c.esperado)) << c.caso;
        } else {
            EXPECT_TRUE(r.isEmpty()) << c.caso;
            // The message has to state the permitted range, so the user can tell which value to
            // correct.
            EXPECT_TRUE(erro.contains(QString::fromUtf8("mínimo 05 a máximo 55"))) << erro.toStdString();
        }
    }
    // The last case leaves a refused title in the list, and it would stop this remittance too.
    boleto.ListadeBoletos().Clear();
    titulo();
    const QStringList sisprime = remessaRecords(boleto);
    EXPECT_EQ(at(sisprime[0], 77, 18), QStringLiteral("084SISPRIME       "));
    // The title stays in the list while the type changes, so both files come from the same data.
    // The class name shows that the two types share one implementation, and the comparison that
    // their files are equal from header to trailer.
    usar(T::cobUniprimeNortePR);
    EXPECT_EQ(boleto.Banco()->BancoClass()->ClassName(), QStringLiteral("TRUVeBancoSisprime"));
    EXPECT_EQ(remessaRecords(boleto), sisprime);
}

// Latin-1 keeps one byte per character, which the fixed columns need, and each line ends in CR LF,
// the last one included.
QByteArray arquivo(const QStringList& linhas) {
    return (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

// A return detail that agrees with the account set by usar(): agency 1234 at 26, account 0012345
// at 30 and digit 6 at 37. Due date and amount share the text at 147, and the amount paid is at
// 254. The sequence number is left blank for retorno400 to fill in.
QString detalheRetorno(const char* ocorrencia, const char* motivos, const char* nosso = "00000000001",
                       const char* protesto = " ") {
    QString l = cnabLine(400, {{1, "102112223330001810000"},
                               {22, "009 12340012345"},
                               {37, "6P1"},
                               {71, nosso},
                               {109, ocorrencia},
                               {111, "210225NF-1"},
                               {147, "1003250000000012345"},
                               {254, "0000000012345"},
                               {295, protesto},
                               {296, "210225"},
                               {319, motivos}});
    return l;
}

// Wraps details in a header and a trailer for any bank number. File number 42 and the credit date
// of 21 February 2025 are the values the tests look for afterwards.
QStringList retorno400(const QString& banco, const QStringList& detalhes) {
    QStringList l{cnabLine(400, {{1, "02RETORNO01COBRANCA"},
                                 {27, "00000000000000123456PADARIA"},
                                 {95, "200225"},
                                 {109, "00042"},
                                 {380, "210225"},
                                 {395, "000001"}})};
    l[0].replace(76, 3, banco);
    l << detalhes << cnabLine(400, {{1, "9"}});
    // Numbering comes after all the lines are in place, so the sequence runs from 000001 without a
    // gap however many details were passed. Index 394 is position 395.
    for (int i = 0; i < l.size(); ++i)
        l[i].replace(394, 6, QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')));
    return l;
}

TEST_F(UniprimeTest, Return400OccurrencesAndMotives) {
    usar(T::cobUniprime);
    // The six lines cover the ways a motive is read: a known code, blanks, all zeros, a code with
    // a letter, the single letter at 295 used by occurrence 19, and two codes with zeros between
    // them.
    const QStringList linhas = retorno400(
        QStringLiteral("099"),
        {detalheRetorno("06", "00        "), detalheRetorno("03", "          "),
         detalheRetorno("09", "0000000000"), detalheRetorno("03", "A1        "),
         detalheRetorno("19", "          ", "00000000001", "A"), detalheRetorno("30", "0100000031")});
    ASSERT_EQ(readReturnBytes(boleto, arquivo(linhas)), QString());
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 6);
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    EXPECT_EQ(boleto.DataCreditoLanc, QDate(2025, 2, 21));
    // Listed in the order of the lines above. "0100000031" splits into 01, 00, 00, 00 and 31, and
    // the zero pairs are dropped, leaving 01 and 31. When nothing but zeros or blanks is found,
    // one "00" is kept, with a text that depends on the occurrence.
    const struct {
        const char* texto;
        QStringList codigos, descricoes;
    } esperados[] = {
        {"06-Liquidação Normal", {"00"}, {"00-Titulo pago com dinheiro"}},
        {"03-Entrada Rejeitada", {"00"}, {"Sem Motivo"}},
        {"09-Baixado Automaticamente via Arquivo", {"00"}, {"00-Ocorrencia aceita"}},
        {"03-Entrada Rejeitada", {"A1"}, {"A1 - Outros Motivos"}},
        {"19-Confirmação Recebimento Instrução de Protesto", {"A"}, {"A - Aceito"}},
        {"30-Alteração de Outros Dados Rejeitados",
         {"01", "31"},
         {"01-Código do Banco inválido", "31-Concessão de desconto já existente ( Desconto anterior )"}},
    };
    for (int i = 0; i < 6; ++i) {
        TRUVeTitulo* t = boleto.ListadeBoletos()[i];
        // Each title holds what an independent reading of its line takes.
        const ParsedRecord p = parseCnabRecord(talvex::bankslip::cnab400::detalheRetorno(), linhas[i + 1]);
        EXPECT_EQ(t->SeuNumero, p["seuNumero"]);
        EXPECT_EQ(t->NossoNumero(), at(linhas[i + 1], 71, 11));
        // The file has 009 in three columns and the title holds it in two digits, as the free
        // field uses it.
        EXPECT_EQ(t->Carteira(), QStringLiteral("09"));
        // The raw field is in cents, 12345, and Currency is in whole units, hence the division by
        // 100.
        EXPECT_EQ(t->ValorDocumento(), Currency(p["valor"].toLongLong() / 100.0));
        EXPECT_EQ(t->ValorRecebido, Currency(123.45));
        EXPECT_EQ(t->Vencimento(), QDate(2025, 3, 10));
        EXPECT_EQ(t->DataCredito, QDate(2025, 2, 21));
        EXPECT_EQ(t->OcorrenciaOriginal.Descricao(), QString::fromUtf8(esperados[i].texto)) << i;
        EXPECT_EQ(t->OcorrenciaOriginal.CodigoBanco(), at(linhas[i + 1], 109, 2)) << i;
        EXPECT_EQ(t->MotivoRejeicaoComando, esperados[i].codigos) << i;
        EXPECT_EQ(t->DescricaoMotivoRejeicaoComando, esperados[i].descricoes) << i;
    }
}

TEST_F(UniprimeTest, BadReturnsAreRefusedWhole) {
    usar(T::cobUniprime);
    QStringList bom =
        retorno400(QStringLiteral("099"), {detalheRetorno("06", "00"), detalheRetorno("02", "00")});
    // 99 is no code of the bank's CNAB 400 table.
    expectOccurrenceRefused(boleto, bom, 3, 109, "99");
    QStringList letra = bom;
    letra[2].replace(108, 2, QStringLiteral("0X"));
    QStringList curta = bom;
    curta[2].chop(1);
    QStringList conta = bom;
    // Index 29 is position 30, where the account starts. Just the first detail is changed; the
    // header and the other detail still agree with the slip.
    conta[1].replace(29, 7, QStringLiteral("0099999"));
    QStringList empresa = bom;
    empresa[0].replace(26, 20, QStringLiteral("00000000000000999999"));
    QStringList cortado = bom;
    // Without the trailer every remaining line is well formed, so the missing end is the one sign
    // that the file was cut.
    cortado.removeLast();
    const struct {
        const char* caso;
        QStringList linhas;
        // A fragment of the expected message. It names the line, field or record at fault, so a
        // refusal for some other reason doesn't pass.
        const char* mensagem;
    } casos[] = {
        {"letter in the occurrence", letra, "linha 3"},
        {"short line", curta, "linha 3"},
        {"another bank", retorno400(QStringLiteral("237"), {detalheRetorno("06", "00")}), "banco 237"},
        {"another account", conta, "campo conta do beneficiário"},
        {"another company code", empresa, "campo código da empresa"},
        {"cut short", cortado, "trailer"},
    };
    for (const auto& c : casos) {
        const QString erro = readReturnBytes(boleto, arquivo(c.linhas));
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.mensagem))) << c.caso << ": " << erro.toStdString();
        EXPECT_EQ(boleto.ListadeBoletos().Count(), 0) << c.caso;
    }
}

// Sisprime's return checks the company code its own header writes (not the agreement) and, taking the
// assignor from the file, its name from the header rather than from the detail's account columns.
TEST_F(UniprimeTest, SisprimeReturnKnowsWhatItsHeaderWrites) {
    usar(T::cobBancoSisprime);
    // The agreement is made different from the company code 123456. If the return were checked
    // against it, the file below would be refused.
    boleto.Cedente()->Convenio = QStringLiteral("999");
    // 21474836480 is ten times 2 to the 31st and doesn't fit in 32 bits, so the number must come
    // through with all its digits.
    const QStringList linhas =
        retorno400(QStringLiteral("084"), {detalheRetorno("10", "          "), detalheRetorno("24", "48"),
                                           detalheRetorno("06", "0000000000", "21474836480")});
    ASSERT_EQ(readReturnBytes(boleto, arquivo(linhas)), QString());
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 3);
    const struct {
        const char* descricao;
        QStringList motivos;
    } esperados[] = {
        {"10-Baixado Conforme Instruções da Agência", {"00"}},
        {"24-Entrada Rejeitada por CEP Irregular", {"48"}},
        {"06-Liquidação Normal", {"00"}},
    };
    for (int i = 0; i < 3; ++i) {
        TRUVeTitulo* t = boleto.ListadeBoletos()[i];
        EXPECT_EQ(t->OcorrenciaOriginal.Descricao(), QString::fromUtf8(esperados[i].descricao)) << i;
        EXPECT_EQ(t->MotivoRejeicaoComando, esperados[i].motivos) << i;
        EXPECT_EQ(t->NossoNumero(), at(linhas[i + 1], 71, 11)) << i;
    }
    EXPECT_EQ(boleto.NumeroArquivo, 42);

    QStringList outra = linhas;
    // The header now carries the agreement, which must be refused as a company code. The count of
    // 0 below also shows that the three titles of the previous read don't remain after a refusal.
    outra[0].replace(26, 20, QStringLiteral("00000000000000000999"));
    EXPECT_TRUE(
        readReturnBytes(boleto, arquivo(outra)).contains(QStringLiteral("linha 1, campo código da empresa")));
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);

    // With this set, the assignor is taken from the file and not compared with it, so the header
    // refused a moment ago is accepted.
    boleto.LeCedenteRetorno = true;
    // A name different from the header's, so that finding PADARIA afterwards proves it was
    // overwritten. The code comes back with all 20 digits of the field, zeros included, while the
    // account comes from the detail.
    boleto.Cedente()->Nome = QStringLiteral("Nome anterior");
    ASSERT_EQ(readReturnBytes(boleto, arquivo(outra)), QString());
    EXPECT_EQ(boleto.Cedente()->Nome, QStringLiteral("PADARIA"));
    EXPECT_EQ(boleto.Cedente()->CodigoCedente, QStringLiteral("00000000000000000999"));
    EXPECT_EQ(boleto.Cedente()->Conta(), QStringLiteral("0012345"));
}

QString segmento(char tipo, std::initializer_list<std::pair<int, const char*>> partes) {
    return cnabSegment("099", tipo, partes);
}

// A U segment before any T is skipped; after a CNAB 240 return the object still takes 11-digit numbers.
TEST_F(UniprimeTest, Return240ThenReturnAndRemittanceAsAlone) {
    usar(T::cobUniprime);
    // A T segment opens a title and the U after it adds the amount paid and the dates. The first U
    // carries 999,99 with no T before it, so neither a second title nor that amount may show up in
    // the result.
    const QStringList r240{
        cnabLine(240, {{1, "09900000"}, {18, "211222333000181"}, {143, "221022025"}, {158, "000007"}}),
        segmento('U', {{78, "000000000099999"}}),
        segmento('T', {{16, "06"},
                       {38, "12345678901"},
                       {59, "NF-1"},
                       {74, "10032025000000000012345"},
                       {106, "P1"},
                       {214, "00  A1"}}),
        segmento('U', {{78, "000000000012345"}, {138, "2102202521022025"}}),
        cnabLine(240, {{1, "09999999"}})};
    // A refused CNAB 240 return leaves the size as it found it too.
    QStringList ruim = r240;
    // Puts a letter in the occurrence of the T segment, so the reading fails partway through the
    // file, after the header and the stray U have been handled.
    ruim[2].replace(15, 2, QStringLiteral("0X"));
    EXPECT_FALSE(readReturnBytes(boleto, arquivo(ruim)).isEmpty());
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
    // Checked after both the failed and the successful read, because the size belongs to the bank
    // object, and a changed value would affect every number set on it later.
    EXPECT_EQ(boleto.Banco()->TamanhoMaximoNossoNum(), 11);
    ASSERT_EQ(readReturnBytes(boleto, arquivo(r240)), QString());
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
    TRUVeTitulo* t = boleto.ListadeBoletos()[0];
    EXPECT_EQ(t->NossoNumero(), QStringLiteral("12345678901"));
    EXPECT_EQ(t->ValorRecebido, Currency(123.45));
    EXPECT_EQ(t->DataOcorrencia, QDate(2025, 2, 21));
    EXPECT_EQ(boleto.NumeroArquivo, 7);
    EXPECT_EQ(boleto.Banco()->TamanhoMaximoNossoNum(), 11);

    // Eleven digits with no leading zero, so a number cut to a smaller size would show at once.
    // The count of 1 means that this read replaced the title of the previous one.
    const QStringList r400 = retorno400(QStringLiteral("099"), {detalheRetorno("06", "00", "98765432109")});
    ASSERT_EQ(readReturnBytes(boleto, arquivo(r400)), QString());
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
    EXPECT_EQ(boleto.ListadeBoletos()[0]->NossoNumero(), QStringLiteral("98765432109"));

    boleto.ListadeBoletos().Clear();
    // Set explicitly so that the comparison doesn't depend on the layout in force after a CNAB 240
    // return.
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c400;
    titulo();
    const QStringList depois = remessaRecords(boleto);
    // A slip that has never read a return. If the two files differ, something the returns left in
    // the first slip has leaked into its remittance.
    Conta outro;
    outro.usar(T::cobUniprime);
    outro.titulo();
    EXPECT_EQ(depois, remessaRecords(outro.boleto));
}

} // namespace
} // namespace uniprime_sisprime_test
