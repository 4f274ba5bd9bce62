// The invariants every bank of the selector keeps, whatever its own layout: record widths, trailer counts and
// sums that agree with the details written, check digits of one character, a barcode whose typeable line
// reads back to it, and no changed digit that slips through.
#include "bank_test_support.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_banco_class.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/selecao_bancos.h"
#include "febraban_decoder.h"
#include "test_paths.h"

#include <QFile>
#include <functional>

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
    if (layout == TRUVeLayoutRemessa::c240 &&
        (t == T::cobBancoC6 || t == T::cobBancoInter || t == T::cobBancoSofisaItau ||
         t == T::cobBancoBocomBBM || t == T::cobBRB || t == T::cobUniprime || t == T::cobUniprimeNortePR ||
         t == T::cobBancoSisprime || t == T::cobBancoAlfa || t == T::cobBancoCredisan ||
         t == T::cobSafraBradesco || t == T::cobDaycoval || t == T::cobBS2 || t == T::cobBancoMercantil ||
         t == T::cobHSBC))
        return QStringLiteral("Não permitido para o layout deste banco.");
    if (layout == TRUVeLayoutRemessa::c240 && t == T::cobBancoVotorantim)
        return QStringLiteral("CNAB 240 não implementado.");
    if (layout == TRUVeLayoutRemessa::c240 && (t == T::cobBancoFibra || t == T::cobBancoPefisa))
        return QStringLiteral("Não implementado CNAB240");
    if (layout == TRUVeLayoutRemessa::c240 && t == T::cobBancoVortx)
        return QStringLiteral("CNAB240 não permitido para o layout deste banco.");
    if (layout == TRUVeLayoutRemessa::c240 && (t == T::cobBancoSofisa || t == T::cobBancoSofisaSantander))
        return QStringLiteral("Não permitido para o layout deste banco.");
    if (layout == TRUVeLayoutRemessa::c240 && t == T::cobBancoDoNordeste)
        return QStringLiteral("O Banco do Nordeste recebe remessas somente no layout CNAB 400.");
    if (layout == TRUVeLayoutRemessa::c240 && (t == T::cobBancoPine || t == T::cobBancoPineBradesco))
        return QStringLiteral("O Banco Pine recebe remessas somente no layout CNAB 400.");
    if (layout == TRUVeLayoutRemessa::c400 &&
        (t == T::cobBTGPactual || t == T::cobBancoDoBrasilSICOOB || t == T::cobBancoSulcredi))
        return QStringLiteral("Não permitido para o layout CNAB400 deste banco.");
    if (layout == TRUVeLayoutRemessa::c240 && (t == T::cobBicBanco || t == T::cobBradescoSICOOB))
        return QStringLiteral("Não permitido para o layout CNAB240 deste banco.");
    if (layout == TRUVeLayoutRemessa::c400 && t == T::cobBancoDaAmazonia)
        return QStringLiteral("CNAB 400 não implementado.");
    if (layout == TRUVeLayoutRemessa::c400 && t == T::cobCitiBank)
        return QStringLiteral("O Citibank recebe remessas somente no layout CNAB 240.");
    if (layout == TRUVeLayoutRemessa::c240 && t == T::cobBancoRendimento)
        return QStringLiteral("O Banco Rendimento recebe remessas somente no layout CNAB 400.");
    if (layout == TRUVeLayoutRemessa::c240 && t == T::cobBancoOriginal)
        return QStringLiteral("O Banco Original recebe remessas somente no layout CNAB 400.");
    if (layout == TRUVeLayoutRemessa::c240 && t == T::cobBancoIndustrialBrasil)
        return QStringLiteral("O Banco Industrial do Brasil recebe remessas somente no layout CNAB 400.");
    return QString();
}

// The barcode of the title; empty (the test skipped) for a layout without a free field of its own, which
// refuses to build one, naming the gap and the bank.
QString barcodeOrSkip(TRUVeBanco& banco, TRUVeTitulo* t) {
    const QString msg = refusalMessage([&] { banco.MontarCodigoBarras(t); });
    if (msg.isEmpty())
        return banco.MontarCodigoBarras(t);
    EXPECT_TRUE(msg.contains(QStringLiteral("falta o campo livre (posições 20 a 44)"))) << msg.toStdString();
    EXPECT_TRUE(msg.contains(QStringLiteral("banco %1").arg(banco.Numero(), 3, 10, QLatin1Char('0'))))
        << msg.toStdString();
    return QString();
}

// Banks that number a title's segments by its place in the list (3i+1 on), an optional segment left out.
bool numeraPorTitulo(int tipo) {
    using T = TRUVeTipoCobranca;
    const T t = static_cast<T>(tipo);
    return t == T::cobUnicredRS || t == T::cobUnicredES || t == T::cobUnicredSC;
}

// Banks that write CNAB 400 only refuse a CNAB 240 remittance; their own tests check the refusal.
bool soCnab400(int tipo) {
    return tipo == int(TRUVeTipoCobranca::cobBancoCresolSCRS) || tipo == int(TRUVeTipoCobranca::cobUnicredSC);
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
        // BRB's key needs the account's modality.
        if (GetParam() == int(TRUVeTipoCobranca::cobBRB))
            c->Modalidade = QStringLiteral("1");
        // Ailos's free field holds a 6-digit agreement.
        if (GetParam() == int(TRUVeTipoCobranca::cobBancoCECRED) ||
            GetParam() == int(TRUVeTipoCobranca::cobBancoAilos))
            c->Convenio = QStringLiteral("123456");
        // Banese's key holds a two-digit branch.
        if (GetParam() == int(TRUVeTipoCobranca::cobBanese))
            c->SetAgencia(QStringLiteral("12"));
        // Banco do Brasil through SICOOB builds its barcode on a 10-digit agreement.
        if (GetParam() == int(TRUVeTipoCobranca::cobBancoDoBrasilSICOOB))
            c->Convenio = QStringLiteral("1234567890");
        // Bic's free field and records take a three-digit code and modality and a ten-character
        // transmission code.
        if (GetParam() == int(TRUVeTipoCobranca::cobBicBanco)) {
            c->CodigoCedente = QStringLiteral("123");
            c->Modalidade = QStringLiteral("009");
            c->CodigoTransmissao = QStringLiteral("1234567890");
        }
        // Daycoval's free field holds a seven-character operation.
        if (GetParam() == int(TRUVeTipoCobranca::cobDaycoval))
            c->Operacao = QStringLiteral("1234567");
        boleto.Now = [] { return QDateTime(QDate(2025, 2, 20), QTime(10, 0)); };
        criarTitulos();
    }

    // Two titles the bank takes; a return empties the list, so a test that reads one makes them again.
    void criarTitulos() {
        total = Currency();
        for (int i = 1; i <= 2; ++i) {
            TRUVeTitulo* t = boleto.CriarTituloNaLista();
            // Caixa knows only its two named wallets, its SICOB service its four, Sofisa through Itaú only
            // wallet 109.
            t->SetCarteira(GetParam() == int(TRUVeTipoCobranca::cobCaixaEconomica)    ? QStringLiteral("RG")
                           : GetParam() == int(TRUVeTipoCobranca::cobCaixaSicob)      ? QStringLiteral("SR")
                           : GetParam() == int(TRUVeTipoCobranca::cobBicBanco)        ? QStringLiteral("09")
                           : GetParam() == int(TRUVeTipoCobranca::cobBancoSofisaItau) ? QStringLiteral("109")
                                                                                      : QStringLiteral("1"));
            t->SetNossoNumero(QString::number(i));
            t->SetVencimento(QDate(2025, 3, 10));
            t->DataDocumento = QDate(2025, 2, 20);
            // Some layouts print the processing day, which is "now" by default: fixed, so the goldens hold on
            // any day.
            t->DataProcessamento = QDateTime(QDate(2025, 2, 20), QTime(8, 0));
            t->SetValorDocumento(Currency(100.0 * i + 0.25));
            total += t->ValorDocumento();
            t->NumeroDocumento = QStringLiteral("DOC-%1").arg(i);
            t->Sacado().NomeSacado = QStringLiteral("Cliente");
            t->Sacado().CNPJCPF = QStringLiteral("12345678909");
            t->Sacado().CEP = QStringLiteral("01310100");
            // Pine takes a payer's state of two letters only.
            if (GetParam() == int(TRUVeTipoCobranca::cobBancoPine) ||
                GetParam() == int(TRUVeTipoCobranca::cobBancoPineBradesco))
                t->Sacado().UF = QStringLiteral("SP");
            // Daycoval's record has no place for a fine, and refuses a title that asks for one.
            t->PercentualMulta = i == 2 && GetParam() != int(TRUVeTipoCobranca::cobDaycoval) ? 2 : 0;
            // Credisan takes a fine only as a percentage.
            if (GetParam() == int(TRUVeTipoCobranca::cobBancoCredisan))
                t->CodigoMulta = TRUVeCodigoMulta::cmPercentual;
            // Vortx takes document numbers of digits only and interest as a daily amount.
            if (GetParam() == int(TRUVeTipoCobranca::cobBancoVortx)) {
                t->NumeroDocumento = QString::number(i);
                t->CodigoMoraJuros = TRUVeCodigoJuros::cjValorDia;
            }
        }
    }
};

TEST_P(EveryBankInvariants, BarcodeLineAndCheckDigit) {
    TRUVeTitulo* t = boleto.ListadeBoletos()[0];
    const QString digito = boleto.Banco()->CalcularDigitoVerificador(t);
    // HSBC's CNR number carries three check characters, Banestes checks its number with two digits.
    const int tamanhoDigito = GetParam() == int(TRUVeTipoCobranca::cobHSBC)       ? 3
                              : GetParam() == int(TRUVeTipoCobranca::cobBanestes) ? 2
                                                                                  : 1;
    EXPECT_EQ(digito.size(), tamanhoDigito) << digito.toStdString();
    TRUVeBanco& banco = *boleto.Banco();
    // The factor restarts at 1000 on 2025-02-22; a date far in the new cycle lands where it belongs.
    const struct {
        QDate vencimento;
        int fator;
    } casos[] = {{QDate(2025, 2, 21), 9999}, {QDate(2025, 2, 22), 1000}, {QDate(2031, 12, 31), 3503}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.vencimento.toString(Qt::ISODate).toStdString());
        t->SetVencimento(c.vencimento);
        const QString cb = barcodeOrSkip(banco, t);
        if (cb.isEmpty())
            GTEST_SKIP() << "no free field of its own yet";
        const DecodedBarcode d = decodeBarcode(cb);
        ASSERT_TRUE(d.ok) << d.error.toStdString();
        EXPECT_EQ(d.banco, banco.Numero());
        EXPECT_EQ(d.fator, c.fator);
        EXPECT_EQ(d.valorCentavos, talvex::bankslip::currencyToCents(t->ValorDocumento()));
        const QString linha = banco.MontarLinhaDigitavel(cb, t);
        QString error;
        EXPECT_EQ(barcodeFromLine(linha, &error), cb) << error.toStdString();
        EXPECT_EQ(banco.BancoClass()->MontarCodigoBarrasDaLinhaDigitavel(linha), cb);
    }
}

// Two titles of the account never share a barcode; Banco do Brasil's shorter agreements join the title's
// number to the agreement in fewer places, so they are tried too.
TEST_P(EveryBankInvariants, TwoTitlesNeverShareABarcode) {
    using T = TRUVeTipoCobranca;
    const T tipo = static_cast<T>(GetParam());
    QStringList convenios{boleto.Cedente()->Convenio};
    if (tipo == T::cobBancoDoBrasil || tipo == T::cobBancoDoBrasilWS || tipo == T::cobPenseBankAPI)
        convenios << QStringLiteral("123123") << QStringLiteral("12345") << QStringLiteral("4321");
    TRUVeBanco& banco = *boleto.Banco();
    for (const QString& convenio : convenios) {
        SCOPED_TRACE(convenio.toStdString());
        boleto.Cedente()->Convenio = convenio;
        const QString primeiro = barcodeOrSkip(banco, boleto.ListadeBoletos()[0]);
        if (primeiro.isEmpty())
            GTEST_SKIP() << "no free field of its own yet";
        // The same amount and due date: only the titles' own numbers tell them apart.
        TRUVeTitulo* segundo = boleto.ListadeBoletos()[1];
        segundo->SetValorDocumento(boleto.ListadeBoletos()[0]->ValorDocumento());
        segundo->SetVencimento(boleto.ListadeBoletos()[0]->Vencimento());
        EXPECT_NE(banco.MontarCodigoBarras(segundo), primeiro);
        // The printed numbers too, where the wallet has one (Industrial prints only its two wallets').
        QString impressos[2];
        if (refusalMessage([&] {
                impressos[0] = banco.MontarCampoNossoNumero(boleto.ListadeBoletos()[0]);
                impressos[1] = banco.MontarCampoNossoNumero(segundo);
            }).isEmpty())
            EXPECT_NE(impressos[1], impressos[0]);
    }
}

// A one-digit change of a barcode or a line is refused exactly when an independent reading finds it wrong:
// remainders 0 and 1 share the check digit 1, so a few barcode changes are invisible to any reader.
TEST_P(EveryBankInvariants, ChangedDigitsAreRefused) {
    TRUVeTitulo* t = boleto.ListadeBoletos()[0];
    TRUVeBanco& banco = *boleto.Banco();
    const QString barras = barcodeOrSkip(banco, t);
    if (barras.isEmpty())
        GTEST_SKIP() << "no free field of its own yet";
    const QString linha = banco.MontarLinhaDigitavel(barras, t);
    int recusados = 0;
    for (int i = 0; i < barras.size(); ++i) {
        for (char d = '0'; d <= '9'; ++d) {
            if (barras.at(i) == QLatin1Char(d))
                continue;
            QString outro = barras;
            outro[i] = QLatin1Char(d);
            const QString msg = refusalMessage([&] { banco.MontarLinhaDigitavel(outro, t); });
            EXPECT_EQ(msg.isEmpty(), decodeBarcode(outro).ok)
                << outro.toStdString() << ": " << msg.toStdString();
            if (i == 4)
                EXPECT_FALSE(msg.isEmpty()) << "a changed check digit is always wrong";
            recusados += msg.isEmpty() ? 0 : 1;
        }
    }
    EXPECT_GT(recusados, 44 * 9 / 2);
    for (int i = 0; i < linha.size(); ++i) {
        if (!linha.at(i).isDigit())
            continue;
        for (char d = '0'; d <= '9'; ++d) {
            if (linha.at(i) == QLatin1Char(d))
                continue;
            QString outra = linha;
            outra[i] = QLatin1Char(d);
            QString erro;
            const QString esperado = barcodeFromLine(outra, &erro);
            const bool valida = !esperado.isEmpty() && decodeBarcode(esperado).ok;
            QString lido;
            const QString msg =
                refusalMessage([&] { lido = banco.BancoClass()->MontarCodigoBarrasDaLinhaDigitavel(outra); });
            EXPECT_EQ(msg.isEmpty(), valida) << outra.toStdString() << ": " << msg.toStdString();
            if (valida)
                EXPECT_EQ(lido, esperado);
        }
    }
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
        // 444 with an NF-e key, 710 for C6's detail, 39 for BRB's header, whose records carry no sequence
        // but the trailer's.
        EXPECT_TRUE(boleto.Banco()->BancoClass()->acceptsRemittanceRecordLength(400, int(r[i].size())))
            << i << " has " << r[i].size();
        if (GetParam() == int(TRUVeTipoCobranca::cobBRB) && i + 1 < r.size())
            EXPECT_EQ(r[i].size(), i == 0 ? 39 : 400);
        else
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
    int segmentos = 0, titulos = 0, anterior = 0;
    qint64 centavos = 0;
    for (int i = 0; i < r.size(); ++i) {
        EXPECT_EQ(r[i].size(), 240) << i;
        if (at(r[i], 8, 1) != QLatin1String("3"))
            continue;
        ++segmentos;
        const int numero = at(r[i], 9, 5).toInt();
        // Banese writes the title's own number in each of its three segments.
        if (GetParam() == int(TRUVeTipoCobranca::cobBanese))
            EXPECT_EQ(numero, titulos + (at(r[i], 14, 1) == QLatin1String("P") ? 1 : 0))
                << "title numbering, record " << i;
        else if (!numeraPorTitulo(GetParam()))
            EXPECT_EQ(numero, segmentos) << "segment numbering, record " << i;
        else if (at(r[i], 14, 1) == QLatin1String("P"))
            EXPECT_EQ(numero, 3 * titulos + 1) << "segment numbering, record " << i;
        else
            EXPECT_EQ(numero, anterior + 1) << "segment numbering, record " << i;
        anterior = numero;
        if (at(r[i], 14, 1) == QLatin1String("P")) {
            ++titulos;
            centavos += at(r[i], 86, 15).toLongLong();
        }
    }
    // Banco do Brasil through SICOOB closes its file with one trailer of records and total.
    if (GetParam() == int(TRUVeTipoCobranca::cobBancoDoBrasilSICOOB)) {
        EXPECT_EQ(titulos, 2);
        EXPECT_EQ(at(r.last(), 1, 8), QStringLiteral("00000005"));
        EXPECT_EQ(at(r.last(), 18, 6).toInt(), r.size());
        EXPECT_EQ(at(r.last(), 24, 17).toLongLong(), talvex::bankslip::currencyToCents(total));
        return;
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

// The title details of a file: segments P in CNAB 240, the detail records (type 1, or 7 for the agreements
// of seven digits; BRB's "01") in CNAB 400.
int detalhes(const QStringList& linhas, int tipo) {
    int n = 0;
    for (const QString& l : linhas) {
        if (l.size() == 240)
            n += at(l, 8, 1) == QLatin1String("3") && at(l, 14, 1) == QLatin1String("P") ? 1 : 0;
        else if (tipo == int(TRUVeTipoCobranca::cobBRB))
            n += l.startsWith(QLatin1String("01")) ? 1 : 0;
        else
            n += l.startsWith(QLatin1Char('1')) || l.startsWith(QLatin1Char('7')) ? 1 : 0;
    }
    return n;
}

// A remittance of two titles holds both, in every layout the bank writes; a layout that cannot hold them is
// refused with the reason, never written as headers and trailers alone.
TEST_P(EveryBankInvariants, RemittanceOfTwoTitlesHasTwoDetailsOrIsRefused) {
    if (semArquivosCnab(GetParam()))
        GTEST_SKIP() << "registers its slips through its web services";
    for (const TRUVeLayoutRemessa layout : {TRUVeLayoutRemessa::c400, TRUVeLayoutRemessa::c240}) {
        SCOPED_TRACE(layout == TRUVeLayoutRemessa::c240 ? "CNAB 240" : "CNAB 400");
        boleto.LayoutRemessa = layout;
        QString erro;
        const QStringList r = remessaRecords(boleto, &erro);
        if (r.isEmpty()) {
            EXPECT_FALSE(erro.isEmpty());
            if (!(layout == TRUVeLayoutRemessa::c240 && soCnab400(GetParam())))
                EXPECT_EQ(erro, layoutRecusado(GetParam(), layout));
            continue;
        }
        EXPECT_EQ(detalhes(r, GetParam()), 2) << r.join(QLatin1Char('\n')).toStdString();
    }
}

// The frame itself refuses a file that a bank's layout left without a title's record.
TEST(GenericBank, RemittanceWithoutTheTitlesRecordsIsRefused) {
    TRUVeBoleto boleto;
    boleto.Cedente()->Nome = QStringLiteral("PADARIA");
    boleto.Cedente()->SetCNPJCPF(QStringLiteral("11222333000181"));
    boleto.Cedente()->SetAgencia(QStringLiteral("1234"));
    boleto.Cedente()->AgenciaDigito = QStringLiteral("5");
    boleto.Cedente()->SetConta(QStringLiteral("12345"));
    boleto.Cedente()->ContaDigito = QStringLiteral("6");
    TRUVeTitulo* t = boleto.CriarTituloNaLista();
    t->SetNossoNumero(QStringLiteral("7"));
    t->NumeroDocumento = QStringLiteral("DOC-7");
    t->SetVencimento(QDate(2025, 3, 10));
    t->SetValorDocumento(Currency(10.0));
    for (const TRUVeLayoutRemessa layout : {TRUVeLayoutRemessa::c400, TRUVeLayoutRemessa::c240}) {
        boleto.LayoutRemessa = layout;
        QString erro;
        EXPECT_TRUE(remessaRecords(boleto, &erro).isEmpty());
        EXPECT_TRUE(erro.contains(QStringLiteral("não escreveu o título DOC-7"))) << erro.toStdString();
    }
}

// A bank's CNAB 240 records asked for as text, header, each title and trailer, are the file's records: a
// caller of the text operations gets the bank's own records, not the generic ones.
TEST_P(EveryBankInvariants, Cnab240TextRecordsAreTheFilesRecords) {
    if (semArquivosCnab(GetParam()) || soCnab400(GetParam()))
        GTEST_SKIP() << "writes no CNAB 240";
    boleto.LayoutRemessa = TRUVeLayoutRemessa::c240;
    const QStringList arquivo = remessaRecords(boleto);
    if (arquivo.isEmpty())
        GTEST_SKIP() << "refuses CNAB 240";
    TRUVeBancoClass* banco = boleto.Banco()->BancoClass();
    banco->ResetContadoresLote();
    QStringList entradas{banco->GerarRegistroHeader240(1)};
    for (int i = 0; i < boleto.ListadeBoletos().Count(); ++i)
        entradas << banco->GerarRegistroTransacao240(boleto.ListadeBoletos()[i]);
    const QString trailers = banco->GerarRegistroTrailler240(entradas);
    entradas << trailers;
    entradas.removeAll(QString());
    EXPECT_EQ(entradas.join(QStringLiteral("\r\n")).split(QStringLiteral("\r\n")), arquivo);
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
        TRUVeSacado& s = boleto.ListadeBoletos()[i]->Sacado();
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
        bool nome = false, endereco = false, capitais = false, enderecoEmCapitais = false;
        for (int i = 0; i < r.size(); ++i) {
            for (const QChar c : r[i]) {
                // The accents and signs of the names above; a bank's own constants may carry others.
                EXPECT_FALSE(QStringLiteral("ãáâéôÃÁÂÉÔ,!^?\\@&'").contains(c, Qt::CaseSensitive))
                    << "record " << i << ": " << r[i].toStdString();
            }
            nome = nome || r[i].contains(QLatin1String("JOSE D AVILA"), Qt::CaseInsensitive);
            endereco = endereco || r[i].contains(QLatin1String("APTO 3 B"), Qt::CaseInsensitive);
            capitais = capitais || r[i].contains(QLatin1String("JOSE D AVILA"), Qt::CaseSensitive);
            enderecoEmCapitais =
                enderecoEmCapitais || r[i].contains(QLatin1String("APTO 3 B"), Qt::CaseSensitive);
        }
        // These banks' CNAB 400 layouts take names in capitals only.
        using C = TRUVeTipoCobranca;
        static const QList<C> emCapitais{C::cobBancoDoBrasil, C::cobSantander, C::cobCaixaEconomica,
                                         C::cobBradesco,      C::cobItau,      C::cobBancoQITechSCD};
        if (layout == TRUVeLayoutRemessa::c400 && emCapitais.contains(static_cast<C>(GetParam())))
            EXPECT_TRUE(capitais) << "the payer's name in capitals";
        // And these banks' segment Q, as their CNAB 400 files.
        static const QList<C> qEmCapitais{C::cobBancoDoBrasil,
                                          C::cobBancoDoBrasilAPI,
                                          C::cobBancoDoBrasilWS,
                                          C::cobPenseBankAPI,
                                          C::cobSantander,
                                          C::cobCaixaEconomica,
                                          C::cobBancoDoBrasilSICOOB,
                                          C::cobBancoob,
                                          C::cobBancoSicoob,
                                          C::cobBancoAilos,
                                          C::cobSicred};
        if (layout == TRUVeLayoutRemessa::c240 && qEmCapitais.contains(static_cast<C>(GetParam()))) {
            EXPECT_TRUE(capitais) << "the payer's name in capitals";
            EXPECT_TRUE(enderecoEmCapitais) << "the payer's address in capitals";
        }
        EXPECT_TRUE(nome) << "the payer's name, reduced, is in the file";
        EXPECT_TRUE(endereco) << "the payer's address, reduced, is in the file";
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

// The records a remittance of the bank writes in the layout, or its refusal.
struct Remessa {
    QStringList linhas;
    QString erro;
    bool operator==(const Remessa&) const = default;
};

Remessa gerar(TRUVeBoleto& boleto, TRUVeLayoutRemessa layout) {
    boleto.LayoutRemessa = layout;
    Remessa r;
    r.linhas = remessaRecords(boleto, &r.erro);
    return r;
}

// The standard record a line is an instance of, which names its fields; null for a line of no known type.
const talvex::bankslip::CnabRecordLayout* registroPadrao(const QString& linha) {
    namespace c240 = talvex::bankslip::cnab240;
    namespace c400 = talvex::bankslip::cnab400;
    if (linha.size() == 240) {
        switch (c240::tipoRegistroDe(linha).toLatin1()) {
        case '0':
            return &c240::headerArquivo();
        case '1':
            return &c240::headerLote();
        case '5':
            return &c240::trailerLote();
        case '9':
            return &c240::trailerArquivo();
        case '3':
            switch (c240::segmentoDe(linha).toLatin1()) {
            case 'P':
                return &c240::segmentoP();
            case 'Q':
                return &c240::segmentoQ();
            case 'R':
                return &c240::segmentoR();
            case 'S':
                return &c240::segmentoS();
            case 'Y':
                return &c240::segmentoY();
            default:
                return nullptr;
            }
        default:
            return nullptr;
        }
    }
    if (linha.size() != 400)
        return nullptr;
    switch (linha.at(0).toLatin1()) {
    case '0':
        return &c400::header();
    case '1':
        return &c400::detalhe();
    case '2':
        return &c400::mensagem();
    case '9':
        return &c400::trailer();
    default:
        return nullptr;
    }
}

// Every difference between two lines, by field of the standard record ("segmento P nossoNumero 38-57:
// ..."), or by position where the line has no record of its own.
QStringList diferencas(const QString& esperada, const QString& escrita) {
    QStringList d;
    const talvex::bankslip::CnabRecordLayout* layout =
        esperada.size() == escrita.size() ? registroPadrao(esperada) : nullptr;
    if (!layout) {
        if (esperada != escrita)
            d << QStringLiteral("\"%1\" passou a \"%2\"").arg(esperada, escrita);
        return d;
    }
    for (const talvex::bankslip::CnabField& f : layout->fields) {
        const QString a = esperada.mid(f.position - 1, f.size), b = escrita.mid(f.position - 1, f.size);
        if (a != b)
            d << QStringLiteral("%1 %2 %3-%4: \"%5\" passou a \"%6\"")
                     .arg(QLatin1String(layout->name), QLatin1String(f.id))
                     .arg(f.position)
                     .arg(f.position + f.size - 1)
                     .arg(a, b);
    }
    return d;
}

QString arquivoGolden(TRUVeBanco& banco, int tipo, TRUVeLayoutRemessa layout) {
    return talvex::test::sourcePath(
        QStringLiteral(TALVEX_TEST_DATA_DIR "/fixtures/golden/every_bank/%1-%2-%3.rem")
            .arg(tipo, 2, 10, QLatin1Char('0'))
            .arg(banco.BancoClass()->ClassName())
            .arg(layout == TRUVeLayoutRemessa::c240 ? 240 : 400));
}

// Each bank's remittance of the two titles, in each layout it writes, against the file it wrote when checked:
// a change shows as the fields it moved. TALVEX_WRITE_GOLDEN=1 writes the file of a bank that has none (a new
// bank) or whose layout changed on purpose.
TEST_P(EveryBankInvariants, GoldenRemittanceFieldByField) {
    if (semArquivosCnab(GetParam()))
        GTEST_SKIP() << "registers its slips through its web services";
    for (const TRUVeLayoutRemessa layout : {TRUVeLayoutRemessa::c400, TRUVeLayoutRemessa::c240}) {
        if (!layoutRecusado(GetParam(), layout).isEmpty() ||
            (layout == TRUVeLayoutRemessa::c240 && soCnab400(GetParam())))
            continue;
        SCOPED_TRACE(layout == TRUVeLayoutRemessa::c240 ? "CNAB 240" : "CNAB 400");
        const Remessa r = gerar(boleto, layout);
        ASSERT_FALSE(r.linhas.isEmpty()) << r.erro.toStdString();
        const QString nome = arquivoGolden(*boleto.Banco(), GetParam(), layout);
        QFile f(nome);
        if (qEnvironmentVariableIntValue("TALVEX_WRITE_GOLDEN") == 1) {
            ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << nome.toStdString();
            f.write(EncodeWin1252(r.linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
            continue;
        }
        ASSERT_TRUE(f.open(QIODevice::ReadOnly))
            << nome.toStdString()
            << " is missing: run the suite once with TALVEX_WRITE_GOLDEN=1 and check the file";
        QString texto = DecodeWin1252(f.readAll());
        texto.chop(2);
        const QStringList golden = texto.split(QStringLiteral("\r\n"));
        EXPECT_EQ(r.linhas.size(), golden.size());
        for (int i = 0; i < qMin(r.linhas.size(), golden.size()); ++i)
            for (const QString& d : diferencas(golden[i], r.linhas[i]))
                ADD_FAILURE() << "record " << i + 1 << ": " << d.toStdString();
    }
}

// Every value of the responsibility for issuing, the payer's person and the title's character, and a species
// no bank knows: each record keeps its width, or the bank refuses the title with a message of its own.
TEST_P(EveryBankInvariants, EveryRecordAtItsWidthForEveryValue) {
    if (semArquivosCnab(GetParam()))
        GTEST_SKIP() << "registers its slips through its web services";
    TRUVeBancoClass* banco = boleto.Banco()->BancoClass();
    using R = TRUVeResponEmissao;
    using P = TRUVePessoa;
    using C = TRUVeCaracTitulo;
    std::vector<std::pair<std::string, std::function<void()>>> casos;
    for (const R v :
         {R::tbCliEmite, R::tbBancoEmite, R::tbBancoReemite, R::tbBancoNaoReemite, R::tbBancoPreEmite})
        casos.emplace_back("ResponEmissao " + std::to_string(int(v)),
                           [this, v] { boleto.Cedente()->ResponEmissao = v; });
    for (const P v : {P::pFisica, P::pJuridica, P::pOutras, P::pNenhum})
        casos.emplace_back("Pessoa " + std::to_string(int(v)), [this, v] {
            for (int i = 0; i < boleto.ListadeBoletos().Count(); ++i)
                boleto.ListadeBoletos()[i]->Sacado().Pessoa = v;
        });
    for (int v = int(C::tcSimples); v <= int(C::tcDiretaEspecial); ++v)
        casos.emplace_back("CaracTitulo " + std::to_string(v), [this, v] {
            for (int i = 0; i < boleto.ListadeBoletos().Count(); ++i)
                boleto.ListadeBoletos()[i]->CaracTitulo = C(v);
        });
    casos.emplace_back("species ZZ", [this] {
        for (int i = 0; i < boleto.ListadeBoletos().Count(); ++i)
            boleto.ListadeBoletos()[i]->EspecieDoc = QStringLiteral("ZZ");
    });
    for (const TRUVeLayoutRemessa layout : {TRUVeLayoutRemessa::c400, TRUVeLayoutRemessa::c240}) {
        if (!layoutRecusado(GetParam(), layout).isEmpty() ||
            (layout == TRUVeLayoutRemessa::c240 && soCnab400(GetParam())))
            continue;
        const int largura = layout == TRUVeLayoutRemessa::c240 ? 240 : 400;
        for (const auto& [caso, aplicar] : casos) {
            SCOPED_TRACE(caso + (largura == 240 ? " CNAB 240" : " CNAB 400"));
            const R antes = boleto.Cedente()->ResponEmissao;
            aplicar();
            const Remessa r = gerar(boleto, layout);
            boleto.Cedente()->ResponEmissao = antes;
            EXPECT_FALSE(r.erro.contains(QStringLiteral("da remessa tem"))) << r.erro.toStdString();
            if (r.linhas.isEmpty()) {
                EXPECT_FALSE(r.erro.isEmpty());
                continue;
            }
            for (int i = 0; i < r.linhas.size(); ++i)
                EXPECT_TRUE(banco->acceptsRemittanceRecordLength(largura, int(r.linhas[i].size())))
                    << "record " << i + 1 << " has " << r.linhas[i].size();
        }
    }
}

// A remittance after another, and after a return read by the same account (read or refused), is the file
// the account writes alone: no counter, number or layout of the one before reaches it.
TEST_P(EveryBankInvariants, RemittanceAfterRemittanceOrReturnIsTheSame) {
    if (semArquivosCnab(GetParam()))
        GTEST_SKIP() << "registers its slips through its web services";
    const QByteArray numero = QByteArray::number(boleto.Banco()->Numero()).rightJustified(3, '0');
    const QStringList r240 = {cnabLine(240, {{1, numero.constData()}, {4, "00000"}, {143, "2"}}),
                              cnabLine(240, {{1, numero.constData()}, {4, "00011T"}}),
                              cnabSegment(numero.constData(), 'T', {{16, "06"}}),
                              cnabLine(240, {{1, numero.constData()}, {4, "00015"}}),
                              cnabLine(240, {{1, numero.constData()}, {4, "99999"}})};
    const QStringList r400 = {cnabLine(400, {{1, "02RETORNO01COBRANCA"}, {77, numero.constData()}}),
                              cnabLine(400, {{1, "1"}, {109, "06"}}), cnabLine(400, {{1, "9"}})};
    for (const TRUVeLayoutRemessa layout : {TRUVeLayoutRemessa::c400, TRUVeLayoutRemessa::c240}) {
        SCOPED_TRACE(layout == TRUVeLayoutRemessa::c240 ? "CNAB 240" : "CNAB 400");
        const Remessa sozinha = gerar(boleto, layout);
        EXPECT_EQ(gerar(boleto, layout), sozinha) << "a second remittance";
        for (const QStringList* retorno : {&r240, &r400}) {
            readReturnBytes(boleto,
                            (retorno->join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
            boleto.ListadeBoletos().Clear();
            criarTitulos();
            EXPECT_EQ(gerar(boleto, layout), sozinha) << "after a return of " << retorno->first().size();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Selector, EveryBankInvariants,
                         ::testing::Range(1, int(talvex::bankslip::TipoCobrancaCount)),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param);
                         });

} // namespace
