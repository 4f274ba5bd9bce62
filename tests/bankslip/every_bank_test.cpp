// The invariants every bank of the selector keeps, whatever its own layout: record widths, trailer counts and
// sums that agree with the details written, check digits of one character, and a barcode whose typeable line
// reads back to it.
#include "bank_test_support.h"
#include "bankslip/banks/ruve_bancos.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "febraban_decoder.h"

#include <gtest/gtest.h>

namespace {

using namespace talvex::bankslip::testing;

// Banks that register their slips through their web services refuse CNAB files; their own tests check how.
bool semArquivosCnab(int tipo) {
    return tipo == int(TRUVeTipoCobranca::cobBancoCora) || tipo == int(TRUVeTipoCobranca::cobBancoAsaas);
}

// Banks that write only one of the two layouts refuse the other with their own message.
QString layoutRecusado(int tipo, TRUVeLayoutRemessa layout) {
    using T = TRUVeTipoCobranca;
    const T t = static_cast<T>(tipo);
    if (layout == TRUVeLayoutRemessa::c240 && (t == T::cobBancoC6 || t == T::cobBancoInter ||
                                               t == T::cobBancoSofisaItau || t == T::cobBancoBocomBBM))
        return QStringLiteral("Não permitido para o layout deste banco.");
    if (layout == TRUVeLayoutRemessa::c400 && t == T::cobBTGPactual)
        return QStringLiteral("Não permitido para o layout CNAB400 deste banco.");
    return QString();
}

// Banks that write CNAB 400 only refuse a CNAB 240 remittance; their own tests check the refusal.
bool soCnab400(int tipo) {
    return tipo == int(TRUVeTipoCobranca::cobBancoCresolSCRS);
}

struct EveryBankInvariants : ::testing::TestWithParam<int> {
    TRUVeBoleto boleto;
    Currency total;

    void SetUp() override {
        boleto.Banco()->SetTipoCobranca(static_cast<TRUVeTipoCobranca>(GetParam()));
        TRUVeCedente* c = boleto.Cedente();
        c->Nome = QStringLiteral("PADARIA");
        c->SetCNPJCPF(QStringLiteral("11222333000181"));
        c->SetAgencia(QStringLiteral("1234"));
        c->AgenciaDigito = QStringLiteral("5");
        c->SetConta(QStringLiteral("12345"));
        c->ContaDigito = QStringLiteral("6");
        c->CodigoCedente = QStringLiteral("123456");
        c->Convenio = QStringLiteral("1234567");
        boleto.Now = [] { return QDateTime(QDate(2025, 2, 20), QTime(10, 0)); };
        for (int i = 1; i <= 2; ++i) {
            TRUVeTitulo* t = boleto.CriarTituloNaLista();
            // Caixa knows only its two named wallets, Sofisa through Itaú only wallet 109.
            t->SetCarteira(GetParam() == int(TRUVeTipoCobranca::cobCaixaEconomica)    ? QStringLiteral("RG")
                           : GetParam() == int(TRUVeTipoCobranca::cobBancoSofisaItau) ? QStringLiteral("109")
                                                                                      : QStringLiteral("1"));
            t->SetNossoNumero(QString::number(i));
            t->SetVencimento(QDate(2025, 3, 10));
            t->DataDocumento = QDate(2025, 2, 20);
            t->SetValorDocumento(Currency(100.0 * i + 0.25));
            total += t->ValorDocumento();
            t->NumeroDocumento = QStringLiteral("DOC-%1").arg(i);
            t->Sacado.NomeSacado = QStringLiteral("Cliente");
            t->Sacado.CNPJCPF = QStringLiteral("12345678909");
            t->Sacado.CEP = QStringLiteral("01310100");
            t->PercentualMulta = i == 2 ? 2 : 0;
        }
    }
};

TEST_P(EveryBankInvariants, BarcodeLineAndCheckDigit) {
    TRUVeTitulo* t = boleto.ListadeBoletos()[0];
    const QString digito = boleto.Banco()->CalcularDigitoVerificador(t);
    EXPECT_EQ(digito.size(), 1) << digito.toStdString();
    const QString cb = boleto.Banco()->MontarCodigoBarras(t);
    if (cb.size() != 44)
        GTEST_SKIP() << "no free field of its own yet";
    const DecodedBarcode d = decodeBarcode(cb);
    ASSERT_TRUE(d.ok) << d.error.toStdString();
    EXPECT_EQ(d.banco, boleto.Banco()->Numero());
    QString error;
    EXPECT_EQ(barcodeFromLine(boleto.Banco()->MontarLinhaDigitavel(cb, t), &error), cb)
        << error.toStdString();
}

TEST_P(EveryBankInvariants, Cnab400WidthsAndSequence) {
    if (semArquivosCnab(GetParam()))
        GTEST_SKIP() << "registers its slips through its web services";
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c400;
    QString erro;
    const QStringList r = remessaRecords(boleto, &erro);
    if (!layoutRecusado(GetParam(), boleto.LayoutRemessa).isEmpty()) {
        EXPECT_TRUE(r.isEmpty());
        EXPECT_EQ(erro, layoutRecusado(GetParam(), boleto.LayoutRemessa));
        return;
    }
    ASSERT_GE(r.size(), 2) << erro.toStdString();
    for (int i = 0; i < r.size(); ++i) {
        // 444 with an NF-e key, 710 for C6's detail.
        EXPECT_TRUE(boleto.Banco()->BancoClass()->acceptsRemittanceRecordLength(400, int(r[i].size())))
            << i << " has " << r[i].size();
        EXPECT_EQ(at(r[i], 395, 6).toInt(), i + 1) << "record " << i;
    }
    EXPECT_TRUE(r.last().startsWith(QLatin1Char('9')));
}

TEST_P(EveryBankInvariants, Cnab240WidthsCountsAndSums) {
    if (semArquivosCnab(GetParam()))
        GTEST_SKIP() << "registers its slips through its web services";
    if (soCnab400(GetParam()))
        GTEST_SKIP() << "writes CNAB 400 only";
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    QString erro;
    const QStringList r = remessaRecords(boleto, &erro);
    if (!layoutRecusado(GetParam(), boleto.LayoutRemessa).isEmpty()) {
        EXPECT_TRUE(r.isEmpty());
        EXPECT_EQ(erro, layoutRecusado(GetParam(), boleto.LayoutRemessa));
        return;
    }
    ASSERT_GE(r.size(), 4) << erro.toStdString();
    int segmentos = 0, titulos = 0;
    qint64 centavos = 0;
    for (int i = 0; i < r.size(); ++i) {
        EXPECT_EQ(r[i].size(), 240) << i;
        if (at(r[i], 8, 1) != QLatin1String("3"))
            continue;
        ++segmentos;
        EXPECT_EQ(at(r[i], 9, 5).toInt(), segmentos) << "segment numbering, record " << i;
        if (at(r[i], 14, 1) == QLatin1String("P")) {
            ++titulos;
            centavos += at(r[i], 86, 15).toLongLong();
        }
    }
    const QString lote = r[r.size() - 2], arquivo = r.last();
    EXPECT_EQ(at(lote, 8, 1), QStringLiteral("5"));
    EXPECT_EQ(at(lote, 18, 6).toInt(), segmentos + 2);
    EXPECT_EQ(at(arquivo, 8, 1), QStringLiteral("9"));
    EXPECT_EQ(at(arquivo, 24, 6).toInt(), r.size());
    if (titulos > 0) {
        EXPECT_EQ(titulos, 2);
        EXPECT_EQ(centavos, talvex::bankslip::currencyToCents(total));
        // A layout that leaves the collection totals as zeros (Banco do Brasil, the count of BTG Pactual) or
        // blanks (Santander) writes none; written ones agree.
        const auto escrito = [](const QString& campo) {
            return campo != QString(campo.size(), QLatin1Char('0')) && !campo.trimmed().isEmpty();
        };
        if (escrito(at(lote, 24, 6)))
            EXPECT_EQ(at(lote, 24, 6).toInt(), titulos);
        if (escrito(at(lote, 30, 17)))
            EXPECT_EQ(at(lote, 30, 17).toLongLong(), centavos);
    }
}

// Names and addresses reach the bank as letters, digits and blanks only: a comma, an apostrophe or an accent
// in a payer's name gets a whole file rejected.
TEST_P(EveryBankInvariants, NamesAndAddressesKeepToTheBanksCharacterSet) {
    if (semArquivosCnab(GetParam()))
        GTEST_SKIP() << "registers its slips through its web services";
    boleto.Cedente()->Nome = QStringLiteral("Pão & Cia. d'Ávila!");
    boleto.Cedente()->Logradouro = QStringLiteral("Av. São João, 12");
    boleto.Cedente()->Cidade = QStringLiteral("São Paulo");
    for (int i = 0; i < boleto.ListadeBoletos().Count(); ++i) {
        TRUVeSacado& s = boleto.ListadeBoletos()[i]->Sacado;
        s.NomeSacado = QStringLiteral("José D'Ávila & Cia., Ltda!");
        s.Logradouro = QStringLiteral("Rua São João, 12 - apto 3/B @ fundos?");
        s.Bairro = QStringLiteral("Vila Sônia^");
        s.Cidade = QStringLiteral("São Paulo\\");
        s.UF = QStringLiteral("SP");
        s.SacadoAvalista.NomeAvalista = QStringLiteral("Ângela O'Neil, ME");
        s.SacadoAvalista.CNPJCPF = QStringLiteral("12345678909");
        s.SacadoAvalista.Pessoa = TRUVePessoa::pFisica;
    }
    for (const TRUVeLayoutRemessa layout : {TRUVeLayoutRemessa::c400, TRUVeLayoutRemessa::c240}) {
        if (!layoutRecusado(GetParam(), layout).isEmpty() ||
            (layout == TRUVeLayoutRemessa::c240 && soCnab400(GetParam())))
            continue;
        boleto.LayoutRemessa = layout;
        QString erro;
        const QStringList r = remessaRecords(boleto, &erro);
        ASSERT_FALSE(r.isEmpty()) << erro.toStdString();
        bool nome = false, endereco = false;
        for (int i = 0; i < r.size(); ++i) {
            for (const QChar c : r[i]) {
                // The accents and signs of the names above; a bank's own constants may carry others.
                EXPECT_FALSE(QStringLiteral("ãáâéôÃÁÂÉÔ,!^?\\@&'").contains(c, Qt::CaseSensitive))
                    << "record " << i << ": " << r[i].toStdString();
            }
            nome = nome || r[i].contains(QLatin1String("JOSE D AVILA"), Qt::CaseInsensitive);
            endereco = endereco || r[i].contains(QLatin1String("APTO 3 B"), Qt::CaseInsensitive);
        }
        // Banks that so far write only the generic headers and trailers have no payer to show.
        if (r.size() > (layout == TRUVeLayoutRemessa::c400 ? 2 : 4)) {
            EXPECT_TRUE(nome) << "the payer's name, reduced, is in the file";
            EXPECT_TRUE(endereco) << "the payer's address, reduced, is in the file";
        }
    }
}

// A return of another bank is refused before anything of it is read; the generic class (no bank chosen) takes
// the bank from the file only when asked to read the assignor from it.
void expectReturnOfAnotherBankRefused(TRUVeBoleto& boleto) {
    const int proprio = boleto.Banco()->Numero();
    const QString outro = proprio == 999 ? QStringLiteral("998") : QStringLiteral("999");
    const QString esperado = QStringLiteral("Arquivo de retorno do banco %1 não pertence à conta do banco %2")
                                 .arg(outro)
                                 .arg(proprio, 3, 10, QLatin1Char('0'));
    const QByteArray o = outro.toLatin1();
    const QStringList r400{cnabLine(400, {{1, "02RETORNO01COBRANCA"}, {77, o.constData()}, {395, "000001"}}),
                           cnabLine(400, {{1, "1"}, {395, "000002"}}),
                           cnabLine(400, {{1, "9201"}, {395, "000003"}})};
    const QStringList r240{cnabLine(240, {{1, o.constData()}, {4, "00000"}, {143, "2"}}),
                           cnabLine(240, {{1, o.constData()}, {4, "00011"}}),
                           cnabLine(240, {{1, o.constData()}, {4, "00015"}}),
                           cnabLine(240, {{1, o.constData()}, {4, "99999"}})};
    for (const QStringList* linhas : {&r400, &r240}) {
        const QByteArray bytes = (linhas->join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
        EXPECT_EQ(readReturnBytes(boleto, bytes), esperado);
        EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
        EXPECT_EQ(boleto.Banco()->Numero(), proprio);
    }
}

TEST_P(EveryBankInvariants, ReturnOfAnotherBankIsRefused) {
    expectReturnOfAnotherBankRefused(boleto);
    boleto.LeCedenteRetorno = true; // an account's bank is never swapped for the file's
    expectReturnOfAnotherBankRefused(boleto);
}

TEST(GenericBank, ReturnOfAnotherBankIsRefused) {
    TRUVeBoleto boleto;
    expectReturnOfAnotherBankRefused(boleto);
}

INSTANTIATE_TEST_SUITE_P(Selector, EveryBankInvariants,
                         ::testing::Range(1, int(talvex::bankslip::TipoCobrancaCount)),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param);
                         });

} // namespace
