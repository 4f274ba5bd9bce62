// The banks' own return readers read every field of a line through their tables: an amount with a letter or
// an impossible due date in a bank's file refuses the whole file, naming the line and the field, and no
// title of it is kept.
#include "bank_test_support.h"

#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace talvex::bankslip::testing;
using TCob = TRUVeTipoCobranca;

QStringList linesOf(const char* relative) {
    QFile f(QStringLiteral(TALVEX_TEST_DATA_DIR "/fixtures/") + QLatin1String(relative));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << relative;
    QString text = DecodeWin1252(f.readAll());
    if (text.startsWith(QChar(0xfeff)))
        text.remove(0, 1);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines;
    for (const QString& l : text.split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty())
            lines << l;
    return lines;
}

QByteArray bytesOf(const QStringList& lines) {
    return EncodeWin1252(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

struct BankReturn {
    const char* caso;
    TCob tipo;
    const char* fixture;
    int largura;          // 240 or 400
    const char* convenio; // the agreement that picks the layout, where one does
    int semLinha = 0;     // a line the sample refuses on purpose, left out here
    int vencimento = 0;   // due date and amount where the bank does not keep the standard's positions
    int valor = 0;
    bool semNumeroDaLinha = false; // read by the reader of the bank it collects through, which names no line
};

const BankReturn kReturns[] = {
    {"Sicoob 240", TCob::cobBancoSicoob, "sicoob/retorno240.ret", 240, ""},
    {"Sicoob 400", TCob::cobBancoSicoob, "sicoob/retorno400.ret", 400, ""},
    {"Cresol 240", TCob::cobBancoCresol, "cresol/retorno240.ret", 240, ""},
    {"Cresol SC/RS 400", TCob::cobBancoCresolSCRS, "cresol/retorno400.ret", 400, "", 7},
    {"Banrisul 240", TCob::cobBanrisul, "banrisul_santander/banrisul240.ret", 240, ""},
    {"Banrisul 400", TCob::cobBanrisul, "banrisul_santander/banrisul400.ret", 400, ""},
    {"CrediSIS 240", TCob::cobCrediSIS, "credisis/retorno240.ret", 240, ""},
    {"CrediSIS 400 de 6", TCob::cobCrediSIS, "credisis/retorno400_6.ret", 400, "123456"},
    {"CrediSIS 400 de 7", TCob::cobCrediSIS, "credisis/retorno400_7.ret", 400, "1234567"},
    {"C6 400", TCob::cobBancoC6, "c6_sofisa/c6_retorno400.ret", 400, ""},
    {"Inter 400", TCob::cobBancoInter, "cnab/set2/cnab400/inter.ret", 400, "", 0, 119, 125},
    {"Sofisa 400", TCob::cobBancoSofisaItau, "c6_sofisa/sofisa_retorno400.ret", 400, "", 0, 0, 0, true},
    {"BTG 240", TCob::cobBTGPactual, "cnab/set2/exemplos/btg.ret", 240, ""},
};

// The first title's line: segment T of CNAB 240, a detail (1 or 7) of CNAB 400.
qsizetype firstTitle(const QStringList& lines, int largura) {
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        const QString& l = lines.at(i);
        if (largura == 240 ? l.at(7) == QLatin1Char('3') && l.at(13) == QLatin1Char('T')
                           : l.startsWith(QLatin1Char('1')) || l.startsWith(QLatin1Char('7')))
            return i;
    }
    return -1;
}

TEST(BankReturnsTest, AFieldThatCannotBeReadRefusesTheBanksFile) {
    for (const BankReturn& r : kReturns) {
        SCOPED_TRACE(r.caso);
        TRUVeBoleto boleto;
        boleto.Banco()->SetTipoCobranca(r.tipo);
        boleto.LeCedenteRetorno = true;
        boleto.Cedente()->Convenio = QString::fromLatin1(r.convenio);
        QStringList lines = linesOf(r.fixture);
        if (r.semLinha > 0)
            lines.removeAt(r.semLinha - 1);
        ASSERT_GT(lines.size(), 2);
        // Trimmed lines of a bank's sample file are filled out to the layout's width.
        for (QString& l : lines)
            l = l.leftJustified(r.largura, QLatin1Char(' '), true);
        ASSERT_EQ(readReturnBytes(boleto, bytesOf(lines)).toStdString(), "");
        ASSERT_GT(boleto.ListadeBoletos().Count(), 0);

        const qsizetype i = firstTitle(lines, r.largura);
        ASSERT_GE(i, 0);
        // Due date and amount of the title: 74 and 82 in segment T, 147 and 153 in the 400 detail.
        const bool c240 = r.largura == 240;
        const int vencimento = r.vencimento ? r.vencimento : c240 ? 74 : 147;
        const int valor = r.valor ? r.valor : c240 ? 82 : 153;
        const int tamanhoValor = c240 ? 15 : 13;
        const struct {
            const char* defeito;
            int posicao;
            QString texto;
            QString campo;
        } defeitos[] = {
            {"letter in the amount", valor + tamanhoValor - 3, QStringLiteral("O"),
             QStringLiteral("campo valor (posições %1 a %2)").arg(valor).arg(valor + tamanhoValor - 1)},
            {"impossible due date", vencimento, c240 ? QStringLiteral("31022025") : QStringLiteral("310225"),
             QStringLiteral("campo vencimento (posições %1 a %2)")
                 .arg(vencimento)
                 .arg(vencimento + (c240 ? 7 : 5))},
        };
        for (const auto& d : defeitos) {
            SCOPED_TRACE(d.defeito);
            QStringList errado = lines;
            errado[i].replace(d.posicao - 1, d.texto.size(), d.texto);
            const QString message = readReturnBytes(boleto, bytesOf(errado));
            const QString onde = r.semNumeroDaLinha ? QStringLiteral(", %1").arg(d.campo)
                                                    : QStringLiteral("linha %1, %2").arg(i + 1).arg(d.campo);
            EXPECT_TRUE(message.contains(onde)) << message.toStdString();
            EXPECT_TRUE(message.endsWith(QStringLiteral("Nada do arquivo foi lido nem lançado; peça ao banco "
                                                        "um novo arquivo de retorno.")))
                << message.toStdString();
            EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
        }
    }
}

} // namespace
