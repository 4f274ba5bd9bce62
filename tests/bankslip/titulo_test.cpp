/*
 * Checks the rules that titles, the assignor and the print component apply when a value is set or
 * read: defaults, fitting to the bank's sizes, dates derived from the due date, rounding, refusals
 * and links. The boleto ties them together, since a title's setters look at its bank, its assignor
 * and the linked print component at the moment of the call. A refused value must leave the earlier
 * one in place, so many tests set a good value, try a bad one and read the property again.
 */
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_boleto_fc_class.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "stand_in_print.h"

#include <gtest/gtest.h>

namespace {

// Gives the message of the refusal, or an empty text when the action went through. Only
// ERUVeException and its descendants are caught; another exception leaves this function and fails
// the test.
QString refusal(const std::function<void()>& action) {
    try {
        action();
    } catch (const ERUVeException& e) {
        return e.Message();
    }
    return QString();
}

struct TituloTest : ::testing::Test {
    TRUVeBoleto boleto;
    // Declared after boleto because members are initialised in that order and the title is made by
    // it. It therefore takes the defaults of a boleto on which no test has set anything yet.
    TRUVeTitulo* titulo = boleto.CriarTituloNaLista();
};

// Defaults are taken once, at creation: the title made after the changes has the new bank and
// assignor values, while the fixture's title keeps tceCedente.
TEST_F(TituloTest, NewTitleTakesTheAssignorAndBankDefaults) {
    boleto.Cedente()->ResponEmissao = TRUVeResponEmissao::tbBancoEmite;
    boleto.Cedente()->CaracTitulo = TRUVeCaracTitulo::tcDescontada;
    boleto.Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobSicred);
    TRUVeTitulo* outro = boleto.CriarTituloNaLista();
    EXPECT_EQ(outro->CarteiraEnvio, TRUVeCarteiraEnvio::tceBanco);
    EXPECT_EQ(outro->CaracTitulo, TRUVeCaracTitulo::tcDescontada);
    EXPECT_EQ(outro->LocalPagamento,
              QStringLiteral("Pagável preferencialmente nas cooperativas de crédito do Sicredi"));
    EXPECT_EQ(titulo->CarteiraEnvio, TRUVeCarteiraEnvio::tceCedente);
    EXPECT_EQ(titulo->CodigoGeracao(), QStringLiteral("2"));
    EXPECT_EQ(titulo->EspecieDoc, QStringLiteral("DM"));
    EXPECT_EQ(titulo->OcorrenciaOriginal.Tipo, TRUVeTipoOcorrencia::toRemessaRegistrar);
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 2);
}

TEST_F(TituloTest, NossoNumeroIsFittedToTheBankSize) {
    boleto.Banco()->SetTamanhoMaximoNossoNum(8);
    // The hyphen is dropped and the remaining 1234 is filled to eight digits.
    titulo->SetNossoNumero(QStringLiteral("12-34"));
    EXPECT_EQ(titulo->NossoNumero(), QStringLiteral("00001234"));
    EXPECT_EQ(refusal([&] { titulo->SetNossoNumero(QStringLiteral("123456789")); }),
              QStringLiteral("Tamanho Máximo do Nosso Número é: 8"));
    // The nine digits were refused, so the earlier number is still there.
    EXPECT_EQ(titulo->NossoNumero(), QStringLiteral("00001234"));
}

TEST_F(TituloTest, NossoNumeroOfTheApiTakesTheZerosPlace) {
    TRUVeTitulo* vazio = boleto.CriarTituloNaLista();
    vazio->RetornoWeb().DadosRet.TituloRet.NossoNumero = QStringLiteral("123");
    // A number never set stays empty even when the API has one; only a number made of zeros is
    // replaced.
    EXPECT_EQ(vazio->NossoNumero(), QString());

    titulo->SetNossoNumero(QStringLiteral("0"));
    EXPECT_EQ(titulo->NossoNumero(), QStringLiteral("0000000000"));
    titulo->RetornoWeb().DadosRet.TituloRet.NossoNumero = QStringLiteral("123");
    EXPECT_EQ(titulo->NossoNumero(), QStringLiteral("123"));
    titulo->RetornoWeb().DadosRet.TituloRet.NossoNumero = QStringLiteral("456");
    // The first read after the API's answer settled on 123, so the later 456 no longer shows.
    // Reading the number is thus not free of effects, and the order of reads and API answers
    // matters.
    EXPECT_EQ(titulo->NossoNumero(), QStringLiteral("123"));
}

TEST_F(TituloTest, BranchAccountAndWalletKeepTypedTextsAndFillNumbers) {
    TRUVeCedente* cedente = boleto.Cedente();
    const struct {
        const char* typed;
        const char* agencia;
        const char* conta;
    } cases[] = {
        {"123", "0123", "0000000123"},  {"0123-4", "0123-4", "0123-4"},
        {" 77 ", "0077", "0000000077"}, {"0", "0", "0"},
        {"ABC", "ABC", "ABC"},          {"123456", "1234", "0000123456"},
    };
    // The same text goes into both fields to show their sizes: a pure number is filled to 4 digits
    // for the branch and 10 for the account, and the branch also cuts 123456 to 1234. Text with a
    // hyphen or letters stays as typed, and so does a lone 0.
    for (const auto& c : cases) {
        cedente->SetAgencia(QString::fromLatin1(c.typed));
        cedente->SetConta(QString::fromLatin1(c.typed));
        EXPECT_EQ(cedente->Agencia(), QLatin1String(c.agencia)) << c.typed;
        EXPECT_EQ(cedente->Conta(), QLatin1String(c.conta)) << c.typed;
    }
    // The generic layout has no wallet size: a number is kept as a number, not blanked.
    for (const char* typed : {"9", "ABC", "0"}) {
        titulo->SetCarteira(QString::fromLatin1(typed));
        EXPECT_EQ(titulo->Carteira(), QLatin1String(typed));
    }
    titulo->SetCarteira(QStringLiteral(" 09"));
    EXPECT_EQ(titulo->Carteira(), QStringLiteral("9"));
}

TEST_F(TituloTest, ProtestAndNegativationDatesFollowTheDueDate) {
    const QDate sexta(2024, 3, 1);
    titulo->SetVencimento(sexta);
    titulo->SetTipoDiasProtesto(TRUVeTipoDiasIntrucao::diUteis);
    titulo->SetDiasDeProtesto(3);
    // Friday 01/03 plus three weekdays is Monday, Tuesday and then Wednesday 06/03.
    EXPECT_EQ(titulo->DataProtesto(), QDate(2024, 3, 6));

    titulo->SetDataProtesto(QDate(2024, 3, 9)); // Saturday
    // With weekdays chosen, a date on a weekend moves to Monday, and the days are counted again to
    // that Monday: five in the first week plus one make 6.
    EXPECT_EQ(titulo->DataProtesto(), QDate(2024, 3, 11));
    EXPECT_EQ(titulo->DiasDeProtesto(), 6);

    // Calendar days count without sign; switching the kind with days set recomputes the date.
    titulo->SetTipoDiasProtesto(TRUVeTipoDiasIntrucao::diCorridos);
    // The 6 days stay and are now counted on the calendar, from 01/03 to 07/03.
    EXPECT_EQ(titulo->DataProtesto(), QDate(2024, 3, 7));
    titulo->SetDataProtesto(QDate(2024, 2, 20));
    // 20/02 lies ten days before the due date, as 2024 is a leap year, and the count is stored as
    // a positive 10.
    EXPECT_EQ(titulo->DiasDeProtesto(), 10);

    titulo->SetVencimento(QDate(2024, 2, 10));
    // The stored 10 days now run forward from the new due date, 10/02, and give 20/02.
    EXPECT_EQ(titulo->DataProtesto(), QDate(2024, 2, 20));
    EXPECT_EQ(titulo->DiasDeProtesto(), 10);

    titulo->SetTipoDiasNegativacao(TRUVeTipoDiasIntrucao::diUteis);
    titulo->SetDiasDeNegativacao(5); // Saturday 10/02 + five weekdays
    // Only weekends are skipped: 12 and 13 February 2024, the Carnival days, count like the
    // others.
    EXPECT_EQ(titulo->DataNegativacao(), QDate(2024, 2, 16));
    titulo->SetDataNegativacao(QDate(2024, 2, 18)); // Sunday
    EXPECT_EQ(titulo->DataNegativacao(), QDate(2024, 2, 19));
    EXPECT_EQ(titulo->DiasDeNegativacao(), 6);
}

TEST_F(TituloTest, DaysBeforeTheDueDateWaitForIt) {
    titulo->SetDiasDeProtesto(5);
    EXPECT_FALSE(titulo->DataProtesto().isValid());
    titulo->SetVencimento(QDate(2024, 3, 1));
    // The waiting 5 days are applied once the due date arrives. Without a kind being set they are
    // calendar days; five weekdays would give 08/03.
    EXPECT_EQ(titulo->DataProtesto(), QDate(2024, 3, 6));
}

// An exact half goes to the even cent: 10.125 falls to 10.12 and 10.135 rises to 10.14. Anything
// past the half rounds up, so 10.1251 gives 10.13, and negative values mirror the positive ones.
TEST_F(TituloTest, FaceValueIsRoundedByNbr5891) {
    const struct {
        double typed;
        double stored;
    } cases[] = {{10.125, 10.12},  {10.135, 10.14},   {10.1251, 10.13},
                 {10.1249, 10.12}, {-10.135, -10.14}, {7, 7}};
    for (const auto& c : cases) {
        titulo->SetValorDocumento(Currency(c.typed));
        EXPECT_EQ(titulo->ValorDocumento(), Currency(c.stored)) << c.typed;
    }
}

TEST_F(TituloTest, InterestAndGenerationCodesTheBankAccepts) {
    titulo->SetCodigoMora(QStringLiteral("1"));
    EXPECT_EQ(refusal([&] { titulo->SetCodigoMora(QStringLiteral("3")); }),
              QStringLiteral("Código de Mora/Juros informado não é permitido para este banco!"));
    EXPECT_EQ(titulo->CodigoMora(), QStringLiteral("1"));

    titulo->SetCodigoGeracao(QStringLiteral("7"));
    EXPECT_EQ(refusal([&] { titulo->SetCodigoGeracao(QStringLiteral("ABC")); }),
              QStringLiteral("Código de Geração Inválido!"));
    EXPECT_EQ(titulo->CodigoGeracao(), QStringLiteral("7"));
    boleto.Cedente()->ResponEmissao = TRUVeResponEmissao::tbBancoEmite;
    // ABC was refused a moment ago and is accepted now that the bank issues the title; two letters
    // are still too few.
    titulo->SetCodigoGeracao(QStringLiteral("ABC"));
    EXPECT_EQ(titulo->CodigoGeracao(), QStringLiteral("ABC"));
    EXPECT_EQ(refusal([&] { titulo->SetCodigoGeracao(QStringLiteral("AB")); }),
              QStringLiteral("Código de Geração Inválido!"));
}

using talvex::bankslip::testing::StandInPrint;

TEST_F(TituloTest, BookletLimitsInstalmentsOnlyWithABookletPrint) {
    titulo->SetTotalParcelas(3);
    titulo->SetParcela(4); // no print component: no limit
    // Back to 1 before the booklet is linked, so that the checks below start from a valid
    // instalment.
    titulo->SetParcela(1);
    {
        StandInPrint print;
        print.LayOut = TRUVeBolLayOut::lCarne;
        boleto.SetRUVeBoletoFC(&print);
        EXPECT_EQ(print.RUVeBoleto(), &boleto);
        // Instalment 3 of 3 is the last one accepted.
        titulo->SetParcela(3);
        EXPECT_EQ(refusal([&] { titulo->SetParcela(4); }),
                  QStringLiteral("Numero da Parcela Atual deve ser menor que o Total de Parcelas do Carnê"));
        EXPECT_EQ(titulo->Parcela(), 3);
        EXPECT_EQ(
            refusal([&] { titulo->SetTotalParcelas(2); }),
            QStringLiteral("Numero da Parcela Atual deve ser menor ou igual o Total de Parcelas do Carnê"));
        EXPECT_EQ(titulo->TotalParcelas(), 3);
        print.LayOut = TRUVeBolLayOut::lPadrao;
        titulo->SetParcela(4);
        // The booklet layout is restored before print is destroyed, so that a link left behind
        // would bring the limit back.
        print.LayOut = TRUVeBolLayOut::lCarne;
    }
    // The print component went away and took its link with it.
    EXPECT_EQ(boleto.RUVeBoletoFC(), nullptr);
    // Parcela is 4 here, so a total of 1 would be refused if the booklet still counted.
    titulo->SetTotalParcelas(1);
}

// The link can be made from either end, and each new one undoes the old on both sides, so no
// component is left pointing to a boleto that has moved on. Destroying the boleto also clears the
// component's pointer.
TEST_F(TituloTest, OnePrintComponentIsLinkedAtATime) {
    StandInPrint first, second;
    boleto.SetRUVeBoletoFC(&first);
    second.SetRUVeBoleto(&boleto);
    EXPECT_EQ(boleto.RUVeBoletoFC(), &second);
    EXPECT_EQ(first.RUVeBoleto(), nullptr);
    EXPECT_EQ(second.RUVeBoleto(), &boleto);
    {
        TRUVeBoleto other;
        other.SetRUVeBoletoFC(&second);
        EXPECT_EQ(boleto.RUVeBoletoFC(), nullptr);
    }
    EXPECT_EQ(second.RUVeBoleto(), nullptr);
}

TEST_F(TituloTest, AssignorTaxIdIsValidatedAndFormatted) {
    TRUVeCedente* cedente = boleto.Cedente();
    const struct {
        TRUVePessoaCedente tipo;
        const char* typed;
        const char* stored;
    } cases[] = {
        {TRUVePessoaCedente::pJuridica, "11222333000181", "11.222.333/0001-81"},
        {TRUVePessoaCedente::pJuridica, "11.222.333/0001-81", "11.222.333/0001-81"},
        {TRUVePessoaCedente::pJuridica, "52998224725", "529.982.247-25"},  // 11 digits: a CPF
        {TRUVePessoaCedente::pFisica, "00052998224725", "529.982.247-25"}, // last 11 digits
        {TRUVePessoaCedente::pJuridica, "sem número", ""},
    };
    // The number of digits decides before the kind does: 11 digits are a CPF even for a company,
    // while an individual with 14 digits keeps the last 11. A text without digits empties the
    // field instead of being refused.
    for (const auto& c : cases) {
        cedente->TipoInscricao = c.tipo;
        cedente->SetCNPJCPF(QString::fromUtf8(c.typed));
        EXPECT_EQ(cedente->CNPJCPF(), QString::fromUtf8(c.stored)) << c.typed;
    }
    cedente->TipoInscricao = TRUVePessoaCedente::pJuridica;
    cedente->SetCNPJCPF(QStringLiteral("11222333000181"));
    // Both numbers have a wrong last check digit; the valid CNPJ set before them must remain.
    EXPECT_FALSE(refusal([&] { cedente->SetCNPJCPF(QStringLiteral("11222333000182")); }).isEmpty());
    EXPECT_FALSE(refusal([&] { cedente->SetCNPJCPF(QStringLiteral("52998224726")); }).isEmpty());
    EXPECT_EQ(cedente->CNPJCPF(), QStringLiteral("11.222.333/0001-81"));
}

TEST_F(TituloTest, PixDataAndApiCredentialsKeepWhatTheyAreGiven) {
    TRUVeBoletoTituloRet& ret = titulo->RetornoWeb().DadosRet.TituloRet;
    ret.EMV = QStringLiteral("000201...");
    ret.URL = QStringLiteral("pix.example.com/qr/1");
    ret.TxId = QStringLiteral("TX1");
    EXPECT_EQ(titulo->QrCode()->emv, QStringLiteral("000201..."));
    EXPECT_EQ(titulo->QrCode()->txId, QStringLiteral("TX1"));
    ret.EMV = QStringLiteral("other");
    // The QR code was built from the API data on first use, so changing ret afterwards does not
    // reach it.
    EXPECT_EQ(titulo->QrCode()->emv, QStringLiteral("000201..."));

    auto own = std::make_unique<TRUVeBoletoPIXQRCode>();
    own->emv = QStringLiteral("mine");
    // The title takes over ownership, and own is null after the move.
    titulo->SetQrCode(std::move(own));
    EXPECT_EQ(titulo->QrCode()->emv, QStringLiteral("mine"));

    titulo->Sacado().SetAvalista(QStringLiteral("Fiador"));
    EXPECT_EQ(titulo->Sacado().SacadoAvalista.NomeAvalista, QStringLiteral("Fiador"));
    TRUVeDadosNFe* nfe = titulo->CriarNFeNaLista();
    EXPECT_EQ(titulo->ListaDadosNFe()[0], nfe);
}

} // namespace
