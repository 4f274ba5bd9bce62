/*
 * Checks what the base bank class does for every bank: due factor, barcode, typeable line,
 * interest and fine, mandatory account data, and the reading of motives, occurrences and segment U
 * from return files. Since much of this is protected or driven by tables, small derived banks open
 * those steps or supply a table, and the tests call the inherited code through them. The fixture
 * gives each test a slip, one title and a bank with a fixed free field; that bank is built beside
 * the class the slip has selected and does not replace it.
 */
#include "bank_test_support.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_record.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_banco_class.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "febraban_decoder.h"

#include <gtest/gtest.h>

namespace {

using talvex::bankslip::testing::barcodeFromLine;
using talvex::bankslip::testing::decodeBarcode;

// The generic layout with a fixed free field and its protected steps in reach.
class FreeFieldBanco : public TRUVeBancoClass {
public:
    // The bank number goes straight into the protected field that the barcode takes its first
    // three digits from. The free field is kept exactly as given, so a test can hand in one that
    // is too short or holds a letter and see the base class refuse it.
    FreeFieldBanco(TRUVeBanco* owner, int numero, QString campoLivre)
        : TRUVeBancoClass(owner), m_campoLivre(std::move(campoLivre)) {
        fpNumero = numero;
    }
    using TRUVeBancoClass::CalcularDigitoCodigoBarras;
    using TRUVeBancoClass::CalcularFatorVencimento;
    using TRUVeBancoClass::DefineAceiteImpressao;
    using TRUVeBancoClass::FormatarValorMoraJuros;
    using TRUVeBancoClass::fpPrimeiroMotivo400;
    using TRUVeBancoClass::LerMotivosRetorno;
    using TRUVeBancoClass::MotivoRetorno;

protected:
    // Ignores the title, so the barcode's last 25 digits are known beforehand whatever the title
    // holds.
    QString DefineCampoLivreCodigoBarras(TRUVeTitulo*) override { return m_campoLivre; }

private:
    QString m_campoLivre;
};

// A bank whose motives are a small table: a shared list and its changes, a run read by number, each
// fallback.
class MotivosBanco : public TRUVeBancoClass {
public:
    // Builds a table with one case of each kind. In the first group, row 2 replaces the shared
    // text and row 3, with a null text, takes the shared motive away; codes 10 to 19 share one
    // text. That group has a null fallback and so uses the table's own, while the second has an
    // empty one and gives an empty text. The third repeats a type of the first and is never
    // reached for it.
    MotivosBanco(TRUVeBanco* owner, bool porTexto) : TRUVeBancoClass(owner) {
        using O = TRUVeTipoOcorrencia;
        // Static, so the list outlives every bank built here, whether a table copies it or only
        // refers to it.
        static const std::vector<talvex::bankslip::MotivoRejeicao> comuns = {
            {1, "Um"}, {2, "Dois"}, {3, "Tres"}};
        m_tabela = {.grupos = {{{O::toRetornoRegistroRecusado, O::toRetornoInstrucaoRejeitada},
                                {{2, "Dois do banco"}, {3, nullptr}},
                                nullptr,
                                comuns,
                                {{10, 19}},
                                "%1-Na faixa"},
                               {{O::toRetornoLiquidado}, {{5, "Cinco"}}, ""},
                               {{O::toRetornoRegistroRecusado}, {{20, "Grupo seguinte"}}}},
                    .semMotivo = "%1 - Outros",
                    .semGrupo = "Sem grupo %1",
                    .formato = "%1-%2",
                    .largura = 3,
                    .porTexto = porTexto};
    }
    using TRUVeBancoClass::LerMotivosRetorno;
    using TRUVeBancoClass::MotivoRetorno;

protected:
    // The table is a member, so the pointer is good for as long as this bank lives.
    const talvex::bankslip::TabelaMotivos* MotivosRejeicao() override { return &m_tabela; }

private:
    talvex::bankslip::TabelaMotivos m_tabela;
};

// A bank whose return occurrences are a small table: codes read only, rows both ways, types given back only
// and a shared list, with each fallback.
class OcorrenciasBanco : public TRUVeBancoClass {
public:
    // The rows overlap on purpose, so that each look-up shows which list it asks first. Code 2
    // stands both among the codes read only and in a row, with different types. The type for paid
    // has rows 6 and 7, the first without a text. The two flags choose how a type finds its text
    // and whether codes up to zero mean no occurrence.
    OcorrenciasBanco(TRUVeBanco* owner, bool textoPeloCodigo, bool nenhumAteZero = false)
        : TRUVeBancoClass(owner) {
        using O = TRUVeTipoOcorrencia;
        // Shared rows are used only to give back a code or a text; a code read from a file is not
        // looked up here, so 40 reads as an occurrence outside the table.
        static const std::vector<talvex::bankslip::OcorrenciaRetorno> comuns = {
            {40, O::toRetornoBaixaSimples, "40-Baixa"},
            {41, O::toRetornoRegistroConfirmado, "41-Outra entrada"}};
        m_tabela = {.linhas = {{2, O::toRetornoRegistroConfirmado, "02-Confirmada"},
                               {6, O::toRetornoLiquidado, nullptr},
                               {7, O::toRetornoLiquidado, "07-Liquidada"}},
                    .codigoFora = "99",
                    .descricaoFora = "Outra",
                    .lidos = {{9, O::toRetornoBaixaSimples}, {2, O::toRetornoRegistroRecusado}},
                    .devolvidos = {{30, O::toRetornoRegistroRecusado, "30-Recusada"},
                                   {999, O::toRetornoEmTransito, "999-Em trânsito"}},
                    .comuns = comuns,
                    .descricaoDoCodigo = true,
                    .textoPeloCodigo = textoPeloCodigo,
                    .nenhumAteZero = nenhumAteZero};
    }

protected:
    // Hands out the bank's own member, valid while the bank exists.
    const talvex::bankslip::TabelaOcorrenciasRetorno* OcorrenciasRetorno() override { return &m_tabela; }

private:
    talvex::bankslip::TabelaOcorrenciasRetorno m_tabela;
};

// The generic CNAB 240 reader's step for segment U, in each of its ways.
class SegmentoUBanco : public TRUVeBancoClass {
public:
    using TRUVeBancoClass::LeituraSegmentoU240;
    // The way of reading is fixed when the bank is built, so each way in the test gets its own
    // bank.
    SegmentoUBanco(TRUVeBanco* owner, LeituraSegmentoU240 leitura) : TRUVeBancoClass(owner) {
        fpLeituraSegmentoU240 = leitura;
    }
    using TRUVeBancoClass::LayoutRetornoSegmentoU;
    using TRUVeBancoClass::LerSegmentoURetorno240;
};

// The slip is declared first because the title and the bank are made from it. Members are
// destroyed in reverse order, so the bank goes before the slip it points to.
struct BancoClassTest : ::testing::Test {
    TRUVeBoleto boleto;
    TRUVeTitulo* titulo = boleto.CriarTituloNaLista();
    FreeFieldBanco banco{boleto.Banco(), 1, QStringLiteral("0500940144816060680935031")};
};

// The factor counts days from 07/10/1997, so 03/07/2000 is day 1000. Four digits end at 9999 on
// 21/02/2025, and the next day starts again at 1000, not at 0000. A missing date gives 0000, the
// same as the base date itself. The date in 1975 lies 8000 days before the base and reads as 1000,
// which is 9000 higher.
TEST_F(BancoClassTest, DueFactorFollowsTheFebrabanCycle) {
    const struct {
        QDate date;
        const char* fator;
    } cases[] = {
        {QDate(2000, 7, 3), "1000"},
        {QDate(2025, 2, 21), "9999"},
        {QDate(2025, 2, 22), "1000"},
        {QDate(1997, 10, 7), "0000"},
        {QDate(), "0000"},
        {QDate(2000, 7, 2), "0999"},
        {QDate(2025, 2, 23), "1001"},
        {QDate(1975, 11, 12), "1000"}, // 9000 days before the base date
    };
    for (const auto& c : cases)
        EXPECT_EQ(banco.CalcularFatorVencimento(c.date), QLatin1String(c.fator))
            << c.date.toString().toStdString();
}

TEST_F(BancoClassTest, WorkedBarcodeAndTypeableLine) {
    // Day 1000 plus 2737 gives factor 3737, the four digits that follow the check digit 3 in the
    // barcode.
    titulo->SetVencimento(QDate(2000, 7, 3).addDays(2737));
    titulo->SetValorDocumento(Currency(1));
    const QString barras = banco.MontarCodigoBarras(titulo);
    EXPECT_EQ(barras, QStringLiteral("00193373700000001000500940144816060680935031"));
    // The line spreads the free field over three groups, each closed by its own modulo 10 digit,
    // then puts the barcode's check digit, the factor and the value. The first group is 001905009:
    // from the right, with weights 2 and 1 and the digits of each product added, it sums to 25, so
    // its digit is 5.
    EXPECT_EQ(banco.MontarLinhaDigitavel(barras, titulo),
              QStringLiteral("00190.50095 40144.816069 06809.350314 3 37370000000100"));
    // The engine is left in modulo 10 by the line; the nosso-número digit must still be modulo 11.
    titulo->SetNossoNumero(QStringLiteral("1234567891"));
    // With weights 2 to 9 from the right the number sums to 233, which leaves 2 over 11, and 11 -
    // 2 is 9. An engine still in modulo 10 would give 1, so this number tells the two apart.
    EXPECT_EQ(banco.CalcularDigitoVerificador(titulo), QStringLiteral("9"));
}

// The digit is 11 minus the remainder. Remainders 0 and 1 would give 11 and 10, which do not fit
// in one place, and become 1. Each input has 43 digits, the barcode without its check digit, and
// the zeros leave only the last two to count.
TEST_F(BancoClassTest, CheckDigitOfRemainderZeroOrOneIsOne) {
    // Sums 11 (remainder 0), 12 (remainder 1) and 13 (remainder 2) under weights 2..9 from the right.
    const QString zeros(41, QLatin1Char('0'));
    EXPECT_EQ(banco.CalcularDigitoCodigoBarras(zeros + QStringLiteral("14")), QStringLiteral("1"));
    EXPECT_EQ(banco.CalcularDigitoCodigoBarras(zeros + QStringLiteral("06")), QStringLiteral("1"));
    EXPECT_EQ(banco.CalcularDigitoCodigoBarras(zeros + QStringLiteral("15")), QStringLiteral("9"));
}

// The value starts after nine digits: bank, currency, check digit and factor. It has ten places,
// so 99999999.99 is the largest that fits. One cent more needs an eleventh digit and is refused
// instead of being cut, as is a negative value.
TEST_F(BancoClassTest, ValueFieldIsCentsAndRefusesWhatDoesNotFit) {
    titulo->SetVencimento(QDate(2024, 5, 10));
    titulo->SetValorDocumento(Currency(123.45));
    EXPECT_EQ(banco.MontarCodigoBarras(titulo).mid(9, 10), QStringLiteral("0000012345"));

    titulo->SetValorDocumento(Currency(99999999.99));
    EXPECT_EQ(banco.MontarCodigoBarras(titulo).mid(9, 10), QStringLiteral("9999999999"));

    titulo->SetValorDocumento(Currency(100000000.0));
    EXPECT_THROW(banco.MontarCodigoBarras(titulo), ERUVeBoleto);
    titulo->SetValorDocumento(Currency(-1));
    EXPECT_THROW(banco.MontarCodigoBarras(titulo), ERUVeBoleto);
}

// Runs 64 combinations of free field, due date and value through both directions. They include a
// missing date, a zero value and the largest value, so every field is seen at its limits.
TEST_F(BancoClassTest, EveryLineHasTheFebrabanFormAndDecodesBackToItsBarcode) {
    const QString livres[] = {
        QStringLiteral("0000000000000000000000000"), QStringLiteral("9999999999999999999999999"),
        QStringLiteral("1234567890123456789012345"), QStringLiteral("0500940144816060680935031")};
    const QDate vencimentos[] = {QDate(), QDate(2010, 1, 4), QDate(2025, 2, 21), QDate(2031, 12, 31)};
    const double valores[] = {0, 0.01, 1549.9, 99999999.99};
    for (const QString& livre : livres) {
        FreeFieldBanco b(boleto.Banco(), 341, livre);
        for (const QDate& venc : vencimentos) {
            for (double valor : valores) {
                titulo->SetVencimento(venc);
                titulo->SetValorDocumento(Currency(valor));
                const QString barras = b.MontarCodigoBarras(titulo);
                const auto decoded = decodeBarcode(barras);
                ASSERT_TRUE(decoded.ok) << decoded.error.toStdString();
                EXPECT_EQ(decoded.banco, 341);
                EXPECT_EQ(decoded.moeda, QLatin1Char('9'));
                // The product is rounded, because a value such as 1549.9 has no exact binary form
                // and cutting it could lose a cent.
                EXPECT_EQ(decoded.valorCentavos, qRound64(valor * 100));
                EXPECT_EQ(decoded.campoLivre, livre);
                QString error;
                EXPECT_EQ(barcodeFromLine(b.MontarLinhaDigitavel(barras, titulo), &error), barras)
                    << error.toStdString();
            }
        }
    }
}

// The first code is too short. The second has the right 44 places but ends in a letter, so length
// alone is not enough. No title is passed, so the refusal rests on the code itself.
TEST_F(BancoClassTest, TypeableLineRefusesWhatIsNotABarcode) {
    EXPECT_THROW(banco.MontarLinhaDigitavel(QStringLiteral("0019337370000000100"), nullptr), ERUVeBoleto);
    EXPECT_THROW(
        banco.MontarLinhaDigitavel(QStringLiteral("0019337370000000100050094014481606068093503X"), nullptr),
        ERUVeBoleto);
}

TEST_F(BancoClassTest, GenericBankAloneRefusesAShortCodeAndAShortFreeField) {
    titulo->SetVencimento(QDate(2000, 7, 3));
    titulo->SetValorDocumento(Currency(10));
    // The plain base class has neither a bank number nor a free field of its own here, so it
    // cannot give a barcode and must raise an exception.
    TRUVeBancoClass generic(boleto.Banco());
    EXPECT_THROW(generic.MontarCodigoBarras(titulo), ERUVeBoleto);
    // This free field has 24 digits, one too few. The next has 25 places with a letter among them,
    // and both are refused.
    FreeFieldBanco curto(boleto.Banco(), 341, QStringLiteral("050094014481606068093503"));
    EXPECT_THROW(curto.MontarCodigoBarras(titulo), ERUVeBoleto);
    FreeFieldBanco letras(boleto.Banco(), 341, QStringLiteral("05009401448160606809350X1"));
    EXPECT_THROW(letras.MontarCodigoBarras(titulo), ERUVeBoleto);
}

// The steps build on each other, since the title keeps what the earlier ones set. With a daily
// code the rate is a percentage of the document: 1% of 150 is 1.50. Results are rounded to cents
// with an exact half going to the even digit, so 0.105 gives 0.10 and not 0.11.
TEST_F(BancoClassTest, DefaultInterestAndFine) {
    titulo->SetValorDocumento(Currency(150));
    titulo->ValorMoraJuros = 1;
    titulo->CodigoMoraJuros = TRUVeCodigoJuros::cjValorDia;
    EXPECT_DOUBLE_EQ(banco.CalcularPadraoJuros(titulo), 1.50);
    titulo->ValorMoraJuros = 0.333; // 0.4995 rounds up: the dropped part is above half
    EXPECT_DOUBLE_EQ(banco.CalcularPadraoJuros(titulo), 0.50);
    titulo->SetValorDocumento(Currency(10.5));
    titulo->ValorMoraJuros = 1; // 0.105: exactly half, second decimal 0 stays
    EXPECT_DOUBLE_EQ(banco.CalcularPadraoJuros(titulo), 0.10);

    titulo->ValorMoraJuros = 3.7;
    // From here the result is the figure held by the title, 3.7, and no longer a share of the
    // document's value. Bank code 2 leads to this even though the title's interest kind is still
    // the daily one; with bank code 1 the monthly kind does.
    titulo->SetCodigoMora(QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(banco.CalcularPadraoJuros(titulo), 3.7);
    titulo->SetCodigoMora(QStringLiteral("1"));
    titulo->CodigoMoraJuros = TRUVeCodigoJuros::cjTaxaMensal;
    EXPECT_DOUBLE_EQ(banco.CalcularPadraoJuros(titulo), 3.7);

    titulo->PercentualMulta = 2.5;
    EXPECT_DOUBLE_EQ(banco.CalcularPadraoMulta(titulo), 2.5);
    // A fixed fine gives the figure times 100, so 2.5 becomes 250. The document's value of 10.50
    // plays no part in it.
    titulo->MultaValorFixo = true;
    EXPECT_DOUBLE_EQ(banco.CalcularPadraoMulta(titulo), 250);
}

// The amount is written without a decimal point and filled with zeros to the width asked for. The
// values 0.125 and 0.375 are exact in binary, so they are true halves and show the rounding: 12
// and 38 hundredths. With four decimals 0.375 needs no rounding and becomes 3750.
TEST_F(BancoClassTest, InterestAmountHasTheBankDecimals) {
    // Halves go to even.
    titulo->ValorMoraJuros = 0.125;
    EXPECT_EQ(banco.FormatarValorMoraJuros(15, titulo), QStringLiteral("000000000000012"));
    titulo->ValorMoraJuros = 0.375;
    EXPECT_EQ(banco.FormatarValorMoraJuros(5, titulo), QStringLiteral("00038"));
    banco.SetCasasDecimaisMoraJuros(4);
    EXPECT_EQ(banco.FormatarValorMoraJuros(8, titulo), QStringLiteral("00003750"));
}

// The check stops at the first missing datum, so filling one field at a time brings up the next
// message: name, account, account digit, agency, agency digit.
TEST_F(BancoClassTest, MandatoryAssignorDataInOrder) {
    TRUVeCedente* cedente = boleto.Cedente();
    // Runs the check and gives the message of its refusal, or an empty text when nothing is
    // missing. Another kind of exception is not caught and fails the test.
    const auto message = [&] {
        try {
            boleto.ChecarDadosObrigatorios();
        } catch (const ERUVeBoleto& e) {
            return e.Message();
        }
        return QString();
    };
    EXPECT_EQ(message(), QStringLiteral("Nome do cedente não informado"));
    cedente->Nome = QStringLiteral("Loja");
    EXPECT_EQ(message(), QStringLiteral("Conta não informada"));
    cedente->SetConta(QStringLiteral("12345"));
    EXPECT_EQ(message(), QStringLiteral("Dígito da conta não informado"));
    cedente->ContaDigito = QStringLiteral("6");
    EXPECT_EQ(message(), QStringLiteral("Agência não informada"));
    cedente->SetAgencia(QStringLiteral("12"));
    EXPECT_EQ(message(), QStringLiteral("Dígito da agência não informado"));
    cedente->AgenciaDigito = QStringLiteral("0");
    EXPECT_EQ(message(), QString());
    // Agency 12 is widened to four digits and account 12345 to ten. A Banco do Brasil slip prints
    // these fields without such zeros, so this is the generic form.
    EXPECT_EQ(boleto.Banco()->MontarCampoCodigoCedente(titulo), QStringLiteral("0012-0/0000012345-6"));

    // A web service query needs a situation to filter by. A new slip has none and is refused until
    // one is set.
    EXPECT_THROW(boleto.NaoPermiteFiltroWSNenhum(), ERUVeBoleto);
    boleto.Configuracoes().WebService.Filtro.indicadorSituacao = TRUVeIndicadorSituacaoBoleto::isbAberto;
    EXPECT_NO_THROW(boleto.NaoPermiteFiltroWSNenhum());
}

// Pins the answers of a bank that supplies no tables of its own. Here the class the slip starts
// with is used, before a collection type is selected. Code 6 is read as a remittance type, so a
// bank with its own return codes must answer for them itself.
TEST_F(BancoClassTest, GenericCodeTables) {
    TRUVeBancoClass& generic = *boleto.Banco()->BancoClass();
    EXPECT_EQ(generic.TipoDescontoToString(TRUVeTipoDesconto::tdNaoConcederDesconto), QStringLiteral("0"));
    EXPECT_EQ(generic.TipoDescontoToString(TRUVeTipoDesconto::tdCancelamentoDesconto), QStringLiteral("7"));
    EXPECT_EQ(generic.TipoOcorrenciaToCodRemessa(TRUVeTipoOcorrencia::toRemessaBaixar), QStringLiteral("01"));
    EXPECT_EQ(generic.CodOcorrenciaToTipo(6), TRUVeTipoOcorrencia::toRemessaRegistrar);
    EXPECT_EQ(banco.DefineAceiteImpressao(titulo), QStringLiteral("N"));
    titulo->Aceite = TRUVeAceiteTitulo::atSim;
    EXPECT_EQ(banco.DefineAceiteImpressao(titulo), QStringLiteral("S"));
    EXPECT_EQ(titulo->OcorrenciaOriginal.CodigoBanco(), QString());
}

TEST(CodeText, TwoDigitsAtLeastAndEveryDigitKept) {
    const struct {
        int codigo;
        const char* texto;
    } casos[] = {{0, "00"}, {7, "07"}, {42, "42"}, {99, "99"}, {100, "100"}, {999, "999"}, {1234, "1234"}};
    for (const auto& c : casos)
        EXPECT_EQ(talvex::bankslip::twoDigitCode(c.codigo).toStdString(), c.texto) << c.codigo;
}

// From the right the weights are 2 and 1 in turn, and the digit brings the sum up to a multiple of
// ten. In "12 4" this gives 8 - 1 + 4 + 1 = 12, so the digit is 8. "ABC" sums to -5 and gives 5,
// so the result stays a single digit even for a negative sum.
TEST(CodeText, Modulus10DigitCountsANonDigitAsMinusItsWeight) {
    const struct {
        const char* numero;
        const char* digito;
    } casos[] = {{"7992739871", "3"}, {"1234", "4"}, {"", "0"}, {"12 4", "8"}, {"ABC", "5"}};
    for (const auto& c : casos)
        EXPECT_EQ(talvex::bankslip::modulus10Digit(QString::fromLatin1(c.numero)).toStdString(), c.digito)
            << c.numero;
}

// The field splits into pairs from its first place, so "  0300  " holds a blank, 03, 00 and a
// blank. Blanks are dropped, and 00 only when asked. A bank that keeps its first motive gets the
// first pair whatever it is, blank or 00, while later pairs still follow the rule.
TEST_F(BancoClassTest, MotivesReadInPairsAndTheFirstKeptWhereTheBankSaysSo) {
    using L = TRUVeLayoutRemessa;
    const struct {
        L layout;
        bool primeiro;
        bool semZeros;
        const char* campo;
        QStringList codigos;
    } casos[] = {
        {L::c400, false, false, "  0300  ", {"03", "00"}},
        {L::c400, false, true, "  0300  ", {"03"}},
        {L::c400, true, true, "  0300  ", {"  ", "03"}},
        {L::c400, true, true, "000300", {"00", "03"}},
        // The bank's first motive is kept only in its CNAB 400 return.
        {L::c240, true, true, "  0300  ", {"03"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        boleto.LayoutRemessa = c.layout;
        banco.fpPrimeiroMotivo400 = c.primeiro;
        // Each row has its own title, so motives read in one row cannot mix with those of the
        // next.
        TRUVeTitulo* t = boleto.CriarTituloNaLista();
        banco.LerMotivosRetorno(t, QString::fromLatin1(c.campo), FreeFieldBanco::MotivoRetorno::Texto,
                                c.semZeros);
        EXPECT_EQ(t->MotivoRejeicaoComando, c.codigos);
        // Codes and descriptions must stay in step, one description for each code, so that the
        // same index finds both.
        EXPECT_EQ(t->DescricaoMotivoRejeicaoComando.size(), c.codigos.size());
    }
}

TEST_F(BancoClassTest, MotiveTextsFromTheBankTable) {
    using O = TRUVeTipoOcorrencia;
    MotivosBanco motivos(boleto.Banco(), true);
    const struct {
        O tipo;
        int codigo;
        const char* texto;
    } porNumero[] = {
        {O::toRetornoRegistroRecusado, 1, "001-Um"},
        {O::toRetornoInstrucaoRejeitada, 2, "002-Dois do banco"},
        {O::toRetornoRegistroRecusado, 3, "003 - Outros"},
        {O::toRetornoRegistroRecusado, 12, "012-Na faixa"},
        // The first group of a type reads it: the later one's row is not seen.
        {O::toRetornoRegistroRecusado, 20, "020 - Outros"},
        {O::toRetornoLiquidado, 5, "005-Cinco"},
        {O::toRetornoLiquidado, 6, ""},
        {O::toRetornoBaixado, 7, "Sem grupo 007"},
    };
    for (const auto& c : porNumero)
        EXPECT_EQ(motivos.CodMotivoRejeicaoToDescricao(c.tipo, c.codigo), QString::fromUtf8(c.texto))
            << c.codigo;

    // A code given as text is read as a number when it is one, so " 2" finds motive 2 and is
    // printed as 002. Otherwise it goes into the fallback text as it was read, with its trailing
    // blank.
    const struct {
        O tipo;
        const char* codigo;
        const char* texto;
    } porTexto[] = {
        {O::toRetornoInstrucaoRejeitada, " 2", "002-Dois do banco"},
        {O::toRetornoRegistroRecusado, "AB", "AB - Outros"},
        {O::toRetornoBaixado, "x ", "Sem grupo x "},
    };
    for (const auto& c : porTexto)
        EXPECT_EQ(motivos.CodMotivoRejeicaoToDescricao(c.tipo, QString::fromUtf8(c.codigo)),
                  QString::fromUtf8(c.texto))
            << c.codigo;

    // A bank that reads motives only by number describes none given as read; the generic layout none at all.
    MotivosBanco soNumero(boleto.Banco(), false);
    EXPECT_EQ(soNumero.CodMotivoRejeicaoToDescricao(O::toRetornoRegistroRecusado, QStringLiteral("01")),
              QString());
    EXPECT_EQ(soNumero.CodMotivoRejeicaoToDescricao(O::toRetornoRegistroRecusado, 1),
              QStringLiteral("001-Um"));
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(O::toRetornoRegistroRecusado, 1), QString());

    // A return field's motives read by the table as read, whichever look-up the table answers; blanks and
    // "00" are none.
    titulo->OcorrenciaOriginal.Tipo = O::toRetornoRegistroRecusado;
    // The four pairs are 01, a blank, AB and 00, and two remain. This bank describes nothing when
    // asked for a code as text, yet the table mode still gives both texts.
    soNumero.LerMotivosRetorno(titulo, u"01  AB00", MotivosBanco::MotivoRetorno::Tabela, true);
    EXPECT_EQ(titulo->MotivoRejeicaoComando, (QStringList{QStringLiteral("01"), QStringLiteral("AB")}));
    EXPECT_EQ(titulo->DescricaoMotivoRejeicaoComando,
              (QStringList{QStringLiteral("001-Um"), QStringLiteral("AB - Outros")}));
}

TEST_F(BancoClassTest, SegmentUReadEachWay) {
    using L = SegmentoUBanco::LeituraSegmentoU240;
    // Paid 125,00, net 123,50, no occurrence date, credited on 17/03/2025.
    const QString linha = talvex::bankslip::testing::cnabSegment(
        "001", 'U', {{78, "000000000012500"}, {93, "000000000012350"}, {146, "17032025"}});
    // The ways differ in two points. The second takes the net 123.50 from place 93, where the
    // others take the paid 125.00 from place 78. The first two write the blank occurrence date
    // over the title's, and the third leaves it. The credit date is the same for all.
    const struct {
        L leitura;
        Currency recebido;
        QDate ocorrencia;
    } casos[] = {
        {L::Generica, Currency(125), QDate()},
        {L::Valores, Currency(123.5), QDate()},
        // A blank date keeps the title's.
        {L::Padrao, Currency(125), QDate(2025, 3, 1)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(int(c.leitura));
        SegmentoUBanco b(boleto.Banco(), c.leitura);
        TRUVeTitulo* t = boleto.CriarTituloNaLista();
        // Set before the segment is read, so that a date kept can be told from one cleared.
        t->DataOcorrencia = QDate(2025, 3, 1);
        b.LerSegmentoURetorno240(t, talvex::bankslip::CnabRecordReader(b.LayoutRetornoSegmentoU(), linha, 3));
        EXPECT_EQ(t->ValorRecebido, c.recebido);
        EXPECT_EQ(t->DataOcorrencia, c.ocorrencia);
        EXPECT_EQ(t->DataCredito, QDate(2025, 3, 17));
    }
    // Every digit of the field is kept, to the last cent.
    SegmentoUBanco b(boleto.Banco(), L::Generica);
    TRUVeTitulo* t = boleto.CriarTituloNaLista();
    b.LerSegmentoURetorno240(
        t, talvex::bankslip::CnabRecordReader(
               b.LayoutRetornoSegmentoU(),
               talvex::bankslip::testing::cnabSegment("001", 'U', {{78, "999999999999999"}}), 3));
    // The raw form counts ten-thousandths, so 999999999999999 cents times 100 is the number
    // expected. Comparing raw integers keeps a floating-point value out of the test, where the
    // last cent could be lost unseen.
    EXPECT_EQ(t->ValorRecebido, Currency::fromRaw(99999999999999900LL));
}

TEST_F(BancoClassTest, OccurrenceTableReadsEachWayInItsOrder) {
    using O = TRUVeTipoOcorrencia;
    // The same table with its two ways of finding a text for a type: by the type's own row, or by
    // the code that the type gives.
    OcorrenciasBanco porTipo(boleto.Banco(), false);
    OcorrenciasBanco porCodigo(boleto.Banco(), true);
    // Codes read only come before the rows; those only given back are not read.
    const struct {
        int codigo;
        O tipo;
    } lidos[] = {{2, O::toRetornoRegistroRecusado},
                 {9, O::toRetornoBaixaSimples},
                 {7, O::toRetornoLiquidado},
                 {30, O::toRetornoOutrasOcorrencias},
                 {40, O::toRetornoOutrasOcorrencias}};
    for (const auto& c : lidos)
        EXPECT_EQ(porTipo.CodOcorrenciaToTipo(c.codigo), c.tipo) << c.codigo;
    // A table that reads no occurrence up to zero says so before its rows; one that does not reads such a
    // code as any other outside it.
    OcorrenciasBanco ateZero(boleto.Banco(), false, true);
    // Both zero and a negative code are tried, since the limit covers everything up to zero and
    // not zero alone.
    for (const int codigo : {0, -3}) {
        EXPECT_EQ(ateZero.CodOcorrenciaToTipo(codigo), O::toTipoOcorrenciaNenhum) << codigo;
        EXPECT_EQ(porTipo.CodOcorrenciaToTipo(codigo), O::toRetornoOutrasOcorrencias) << codigo;
    }
    EXPECT_EQ(ateZero.CodOcorrenciaToTipo(2), O::toRetornoRegistroRecusado);

    // Back: the rows, then the bank's own given back, then the shared list. The text is the type's row's, or
    // with a text by code that of the first row of its code that has one.
    const struct {
        O tipo;
        const char* codigo;
        const char* porTipo;
        const char* porCodigo;
    } devolvidos[] = {
        {O::toRetornoRegistroConfirmado, "02", "02-Confirmada", "02-Confirmada"},
        {O::toRetornoLiquidado, "06", "", "Outra"},
        {O::toRetornoRegistroRecusado, "30", "30-Recusada", "30-Recusada"},
        {O::toRetornoBaixaSimples, "40", "40-Baixa", "40-Baixa"},
        {O::toRetornoVencimentoAlterado, "99", "Outra", "Outra"},
        {O::toRetornoEmTransito, "999", "999-Em trânsito", "999-Em trânsito"},
    };
    for (const auto& c : devolvidos) {
        EXPECT_EQ(porTipo.TipoOcorrenciaToCod(c.tipo), QString::fromUtf8(c.codigo)) << c.codigo;
        EXPECT_EQ(porTipo.TipoOcorrenciaToDescricao(c.tipo), QString::fromUtf8(c.porTipo)) << c.codigo;
        EXPECT_EQ(porCodigo.TipoOcorrenciaToDescricao(c.tipo), QString::fromUtf8(c.porCodigo)) << c.codigo;
    }

    // A code read shows its first row with a text, wherever the table has it.
    EXPECT_EQ(porTipo.CodOcorrenciaToDescricao(7), QStringLiteral("07-Liquidada"));
    // Codes 30 and 40 are described here although reading them gives no type of their own. Code 6
    // has a row without a text and code 9 is read only, so both give an empty text.
    EXPECT_EQ(porTipo.CodOcorrenciaToDescricao(30), QStringLiteral("30-Recusada"));
    EXPECT_EQ(porTipo.CodOcorrenciaToDescricao(40), QStringLiteral("40-Baixa"));
    EXPECT_EQ(porTipo.CodOcorrenciaToDescricao(6), QString());
    EXPECT_EQ(porTipo.CodOcorrenciaToDescricao(9), QString());
}

} // namespace
