// Banks whose remittance file is named by a counter of the day: a second remittance of the same titles is
// the same records under the next free name, both inside the remittance folder.
#include "bank_fixture.h"
#include "bank_test_support.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

using namespace talvex::bankslip::testing;

// Holds two complete titles for the bank type given as parameter, so each bank in the list at the
// end runs on the same data.
struct RemessaRepetida : ::testing::TestWithParam<TRUVeTipoCobranca> {
    TRUVeBoleto boleto;

    void SetUp() override {
        configurarConta(boleto, {.tipo = GetParam(),
                                 .nome = "Padaria",
                                 .cnpj = "11222333000181",
                                 .agenciaDigito = "0",
                                 .contaDigito = "6",
                                 .codigoCedente = "1234567",
                                 .convenio = "123",
                                 .codigoTransmissao = "12345678",
                                 .modalidade = "01",
                                 .hora = QTime(10, 30, 15)});
        boleto.LayoutRemessa = TRUVeLayoutRemessa::c400;
        for (int i = 1; i <= 2; ++i) {
            TRUVeTitulo* t = boleto.CriarTituloNaLista();
            t->SetCarteira(QStringLiteral("1"));
            t->SetNossoNumero(QString::number(i));
            t->SetVencimento(QDate(2025, 3, 10));
            // Gives 100.25 and 200.25, so the two records differ in their amount and both have
            // cents.
            t->SetValorDocumento(Currency(100.0 * i + 0.25));
            t->DataDocumento = QDate(2025, 2, 18);
            t->NumeroDocumento = QString::number(1000 + i);
            t->CodigoMoraJuros = TRUVeCodigoJuros::cjValorDia;
            t->CodigoMulta = TRUVeCodigoMulta::cmPercentual;
            t->PercentualMulta = 2;
            t->Sacado().NomeSacado = QStringLiteral("Cliente");
            t->Sacado().CNPJCPF = QStringLiteral("12345678909");
            t->Sacado().CEP = QStringLiteral("01310100");
        }
    }
};

TEST_P(RemessaRepetida, SameRecordsUnderTheNextNameInsideTheFolder) {
    QString erro;
    // The reference for both files. Generating it twice before any file is written separates a
    // generator that alters its titles from an error in the file itself.
    const QStringList sozinha = remessaRecords(boleto, &erro);
    // At least a header, one record for each of the two titles and a trailer.
    ASSERT_GE(sozinha.size(), 4) << erro.toStdString();
    EXPECT_EQ(remessaRecords(boleto), sozinha);
    QTemporaryDir dir;
    boleto.DirArqRemessa = dir.path();
    // Both calls pass the same number, so the difference between the names has to come from the
    // file that is already in the folder.
    const QString primeiro = boleto.GerarRemessa(1);
    const QString segundo = boleto.GerarRemessa(1);
    EXPECT_NE(primeiro, segundo);
    for (const QString& nome : {primeiro, segundo}) {
        EXPECT_EQ(QFileInfo(nome).absolutePath(), QDir(dir.path()).absolutePath()) << nome.toStdString();
        QFile f(nome);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
        QString texto = DecodeWin1252(f.readAll());
        // Drops the last CR LF; otherwise split would add an empty record at the end.
        texto.chop(2);
        EXPECT_EQ(texto.split(QStringLiteral("\r\n")), sozinha);
        // Looks for the bare name relative to the current directory, where a file opened without
        // its folder would have ended up.
        EXPECT_FALSE(QFile::exists(QFileInfo(nome).fileName()));
    }
}

INSTANTIATE_TEST_SUITE_P(Bancos, RemessaRepetida,
                         ::testing::Values(TRUVeTipoCobranca::cobBancoRendimento,
                                           TRUVeTipoCobranca::cobBancoCredisan, TRUVeTipoCobranca::cobBS2,
                                           TRUVeTipoCobranca::cobBancoVortx),
                         [](const ::testing::TestParamInfo<TRUVeTipoCobranca>& info) {
                             // The enum's number serves as the test's name, as digits alone are
                             // valid there and differ for each bank.
                             return std::to_string(int(info.param));
                         });

} // namespace
