/*
 * Checks that Caixa return files turn into the right titles, on two fixture files and on one built
 * line by line. Each test sends bytes through readReturnBytes, where an empty string means the
 * file was accepted, and then compares the titles in ListadeBoletos. The fixture tests cut
 * expected values out of the same bytes and set no bank beforehand; the synthetic test configures
 * bank and assignor first and ends on a file that contradicts them. Bank columns count from 1 and
 * mid() from 0, so column 42 is read as mid(41, ...).
 */
#include "bank_test_support.h"
#include "bankslip/banks/ruve_banco_caixa.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <gtest/gtest.h>

namespace {

using namespace talvex::bankslip::testing;
using talvex::bankslip::currencyToCents;
using T = TRUVeTipoOcorrencia;

// The test data's beneficiary id has wrong check digits; a valid one goes into the batch header.
QByteArray withValidBatchCnpj(QByteArray bytes) {
    // The batch header is the second line, so it starts at the byte after the first line feed.
    // Offset 18 is its column 19, and the new text has exactly the 15 bytes it replaces, which
    // keeps all later columns in place.
    const qsizetype lote = bytes.indexOf('\n') + 1;
    bytes.replace(lote + 18, 15, "011222333000181");
    return bytes;
}

// Works out the expected wallet from the two-digit modality at a 1-based column: "14" gives RG and
// "24" gives SR. Any other pair, letters included since toInt then gives 0, yields an empty
// string.
QString caixaModalidade(const QString& line, int pos) {
    const int m = line.mid(pos - 1, 2).toInt();
    return m == 11 || m == 14 ? QStringLiteral("RG") : m == 21 || m == 24 ? QStringLiteral("SR") : QString();
}

TEST(CaixaRetornoTest, RealCnab240FileEachTitleAsItsLines) {
    TRUVeBoleto boleto;
    boleto.LeCedenteRetorno = true;
    const QByteArray bytes = withValidBatchCnpj(cnabFixture(QStringLiteral("set2/cnab240/caixa.ret")));
    ASSERT_EQ(readReturnBytes(boleto, bytes), QString());
    ASSERT_EQ(boleto.Banco()->BancoClass()->ClassName(), QStringLiteral("TRUVeCaixaEconomica"));
    QStringList lines;
    for (const QString& l : fixtureLines(bytes))
        lines << l.left(240);
    int n = 0;
    // Index 2 skips the file and batch headers, and the bound on i + 1 keeps the line after a T
    // segment in range.
    for (int i = 2; i + 1 < lines.size(); ++i) {
        if (lines[i].mid(13, 1) != QLatin1String("T"))
            continue;
        // Stops the test before the list is indexed past its end, should the file hold more T
        // segments than titles were read.
        ASSERT_LT(n, boleto.ListadeBoletos().Count());
        const QString& t = lines[i];
        // Each T segment is paired with the line right after it, so both lines describe the same
        // title.
        const QString& u = lines[i + 1];
        TRUVeTitulo* titulo = boleto.ListadeBoletos()[n++];
        SCOPED_TRACE(n);
        EXPECT_EQ(titulo->NossoNumero(), t.mid(41, 15));
        EXPECT_EQ(titulo->Carteira(), caixaModalidade(t, 40));
        EXPECT_EQ(titulo->OcorrenciaOriginal.CodigoBanco(), t.mid(15, 2));
        if (t.mid(15, 2) == QLatin1String("06")) {
            EXPECT_EQ(titulo->OcorrenciaOriginal.Tipo, T::toRetornoLiquidado);
            EXPECT_EQ(titulo->OcorrenciaOriginal.Descricao(), QStringLiteral("06-Liquidação"));
            EXPECT_EQ(titulo->CodigoLiquidacao, t.mid(213, 2));
            if (t.mid(213, 2) == QLatin1String("02"))
                EXPECT_EQ(titulo->CodigoLiquidacaoDescricao, QStringLiteral("Casa Lotérica"));
            if (t.mid(215, 2) == QLatin1String("01"))
                EXPECT_EQ(titulo->Liquidacao.FormaPagto, QStringLiteral("Dinheiro"));
        }
        // A paying bank of 000 is expected as 104, Caixa itself; any other code must come through
        // unchanged.
        const int banco = t.mid(96, 3).toInt();
        EXPECT_EQ(titulo->Liquidacao.Banco, banco == 0 ? 104 : banco);
        EXPECT_EQ(titulo->Vencimento(), QDate::fromString(t.mid(73, 8), "ddMMyyyy"));
        // The file holds amounts as whole cents without a decimal mark, so the comparison is made
        // in cents.
        EXPECT_EQ(currencyToCents(titulo->ValorDocumento()), t.mid(81, 15).toLongLong());
        EXPECT_EQ(currencyToCents(titulo->ValorPago), u.mid(77, 15).toLongLong());
        EXPECT_EQ(currencyToCents(titulo->ValorRecebido), u.mid(92, 15).toLongLong());
        // All zeros is not a date, so such a title is left out of this check.
        if (u.mid(137, 8).toLongLong() != 0)
            EXPECT_EQ(titulo->DataOcorrencia, QDate::fromString(u.mid(137, 8), "ddMMyyyy"));
    }
    // Both counts are needed: the first shows that the loop met nine T segments, the second that
    // no further titles were created.
    EXPECT_EQ(n, 9);
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 9);
}

TEST(CaixaRetornoTest, RealCnab400FileAndTheLayoutsOwnCodes) {
    TRUVeBoleto boleto;
    boleto.LeCedenteRetorno = true;
    const QByteArray bytes = cnabFixture(QStringLiteral("set2/cnab400/cef.ret"));
    ASSERT_EQ(readReturnBytes(boleto, bytes), QString());
    const QStringList lines = fixtureLines(bytes);
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
    TRUVeTitulo* t = boleto.ListadeBoletos()[0];
    const QString& d = lines[1];
    EXPECT_EQ(t->Carteira(), caixaModalidade(d, 57));
    EXPECT_EQ(t->NossoNumero(), d.mid(58, 15));
    EXPECT_EQ(t->OcorrenciaOriginal.CodigoBanco(), d.mid(108, 2));
    // "02" of the 400 layout is a manual write-off, not an entry.
    EXPECT_EQ(t->OcorrenciaOriginal.Tipo, T::toRetornoBaixaManualConfirmada);
    EXPECT_EQ(currencyToCents(t->ValorDocumento()), d.mid(152, 13).toLongLong());
    EXPECT_EQ(t->SeuNumero, d.mid(31, 25));

    // The cast is unchecked and relies on the read having selected the Caixa class. From here on
    // the code tables are asked directly.
    auto* caixa = static_cast<TRUVeCaixaEconomica*>(boleto.Banco()->BancoClass());
    EXPECT_EQ(caixa->CodOcorrenciaToTipo(6), T::toRetornoAlteracaoUsoCedente);
    EXPECT_EQ(caixa->TipoOcorrenciaToCod(T::toRetornoTituloDDAReconhecidoPagador), QString());
    EXPECT_EQ(caixa->CodMotivoRejeicaoToDescricao(T::toRetornoRegistroRecusado, 72), QString());
    EXPECT_EQ(caixa->CodMotivoRejeicaoToDescricao(T::toRetornoRegistroRecusado, 25),
              QStringLiteral("Dígito do Nosso Número não confere"));
    // The same object now answers differently: code 6 was AlteracaoUsoCedente above and is
    // Liquidado after this assignment, so the layout is consulted on each call.
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    EXPECT_EQ(caixa->CodOcorrenciaToTipo(6), T::toRetornoLiquidado);
    EXPECT_EQ(caixa->CodOcorrenciaToTipo(99), T::toTipoOcorrenciaNenhum);
    EXPECT_EQ(caixa->TipoOcorrenciaToCod(T::toRetornoLiquidadoAposBaixaOuNaoRegistro), QString());
    EXPECT_EQ(caixa->CodMotivoRejeicaoToDescricao(T::toRetornoDebitoTarifas, 22),
              QStringLiteral("22 - Outros Motivos"));
    EXPECT_EQ(caixa->CodMotivoRejeicaoToDescricao(T::toRetornoLiquidado, 3),
              QStringLiteral("03-Agências CAIXA"));
    // A reason is looked up together with its occurrence: 3 has a text under a settlement but none
    // under a protest.
    EXPECT_EQ(caixa->CodMotivoRejeicaoToDescricao(T::toRetornoProtestado, 3), QString());
}

TEST(CaixaRetornoTest, SyntheticTuwAndRefusals) {
    TRUVeBoleto boleto;
    boleto.Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobCaixaEconomica);
    boleto.Cedente()->SetCNPJCPF(QStringLiteral("11222333000181"));
    boleto.Cedente()->SetAgencia(QStringLiteral("01234"));
    boleto.Cedente()->CodigoCedente = QStringLiteral("1234567");
    boleto.Cedente()->TipoInscricao = TRUVePessoaCedente::pJuridica;
    // The seven-digit code 1234567 is split in the file header: 123456 from column 59 and 7 at
    // column 65.
    const QStringList lines{
        cnabLine(240, {{1, "10400000"},
                       {18, "2"},
                       {19, "11222333000181"},
                       {53, "01234"},
                       {59, "123456"},
                       {65, "7"},
                       {143, "2"},
                       {158, "000005"},
                       {164, "047"}}),
        cnabLine(240, {{1, "10400011"}, {18, "2"}, {19, "011222333000181"}, {192, "21022025"}}),
        cnabSegment("104", 'T', {{16, "03"}, {40, "14"}, {42, "000000000000123"}, {97, "000"}, {214, "08"}}),
        cnabSegment("104", 'U', {{138, "21022025"}, {18, "000000000000150"}}),
        cnabSegment("104", 'W', {{16, "03"}, {29, "AB"}}),
        cnabSegment("104", 'W', {{16, "03"}, {29, "09"}}),
        cnabLine(240, {{1, "10400015"}}),
        cnabLine(240, {{1, "10499999"}}),
    };
    const QByteArray bytes = lines.join("\r\n").toLatin1() + "\r\n";
    ASSERT_EQ(readReturnBytes(boleto, bytes), QString());
    EXPECT_EQ(boleto.NumeroArquivo, 5);
    EXPECT_EQ(boleto.DataArquivo, QDate(2025, 2, 21));
    // Not taken from the file: the assignor stays as configured.
    EXPECT_EQ(boleto.Cedente()->CodigoCedente, QStringLiteral("1234567"));
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
    TRUVeTitulo* t = boleto.ListadeBoletos()[0];
    EXPECT_EQ(t->OcorrenciaOriginal.Tipo, T::toRetornoRegistroRecusado);
    EXPECT_EQ(t->Carteira(), QStringLiteral("RG"));
    EXPECT_EQ(t->Liquidacao.Banco, 104);
    // The 150 cents at column 18 of segment U.
    EXPECT_DOUBLE_EQ(t->ValorMoraJuros, 1.5);
    EXPECT_EQ(t->DataOcorrencia, QDate(2025, 2, 21));
    // The reason in segment T loses its leading zero, "08" becoming "8", while those of the W
    // segments stay as written and follow in file order. "AB" has no text, so it serves as its own
    // description.
    EXPECT_EQ(t->MotivoRejeicaoComando, (QStringList{"8", "AB", "09"}));
    EXPECT_EQ(t->DescricaoMotivoRejeicaoComando,
              (QStringList{QStringLiteral("08-Nosso Número Inválido"), "AB",
                           QStringLiteral("09-Nosso Número Duplicado")}));

    QByteArray outro = bytes;
    // Offset 52 is column 53 of the first line, so the file now names agency 09999 against the
    // configured 01234.
    outro.replace(52, 5, "09999");
    EXPECT_FALSE(readReturnBytes(boleto, outro).isEmpty());
    EXPECT_EQ(boleto.Cedente()->TipoInscricao, TRUVePessoaCedente::pJuridica);
}

} // namespace
