/*
 * Prints receipts on a virtual printer that writes to a file in a temporary folder, then checks
 * what arrived there. The tests build an Impressora, which holds printer, receipt, sale and
 * cancellation, change options or data, and print. The result is read in two forms: the tagged
 * text from the printer's log, and the bytes decoded into readable entries such as text, region,
 * code128, qr, cut and feed. Failures are tested as well: after a failed or refused print the
 * printer's buffer has to be empty.
 */
#include "fiscal/sat/print/extrato_escpos.h"

#include "components/ruve_pos_printer.h"
#include "fiscal/sat/cfe_canc.h"
#include "fiscal/sat/cfe_model.h"
#include "fiscal/sat/sat_exceptions.h"
#include "qstring_print.h"

#include "escpos_decoder.h"
#include "extrato_fixture.h"
#include "golden.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace extrato_escpos_test {

namespace {

using talvex::sat::TCFe;
using talvex::sat::TCFeCanc;

// A receipt printer writing into a file (the virtual printer) and the receipt linked to it.
struct Impressora {
    // Has to stay the first member: arquivo is built from it on the next line, and it is destroyed
    // last, after the printer and the receipt are gone.
    QTemporaryDir dir;
    QString arquivo = dir.filePath("impressora.bin");
    // Declared before the receipt, so the receipt is destroyed while the printer it points to
    // still exists.
    TRUVePosPrinter pos;
    TRUVeSATExtratoESCPOS extrato;
    TCFe cfe;
    TCFeCanc canc;

    // The defaults give the widest case used here, 48 normal columns, on a model that has page
    // mode. The sale and the cancellation are filled when the constructor returns, so a test can
    // change one option or field and print.
    explicit Impressora(int colunasNormal = 48,
                        TRUVePosPrinterModelo modelo = TRUVePosPrinterModelo::ppEscPosEpson) {
        pos.SetModelo(modelo);
        pos.PaginaDeCodigo = TRUVePosPaginaCodigo::pc850;
        pos.Device.PastaArquivos = dir.path();
        pos.SetPorta("FILE:" + arquivo);
        pos.ColunasFonteNormal = colunasNormal;
        // buffer() reads this log; the printer's own buffer is empty after printing and could not
        // show the tagged text.
        pos.ArqLog = dir.filePath("impressora.log");
        extrato.SetPosPrinter(&pos);
        extrato.Sistema = QStringLiteral("Talvex");
        extrato.Site = QStringLiteral("www.talvex.com.br");
        extrato_teste::venda(cfe);
        extrato_teste::cancelamento(canc);
    }
    // A file that was not created reads as empty, so an empty result stands for nothing having
    // been printed.
    QByteArray bytes() const {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The tagged text the receipt composed, as the printer logged it (without the time stamp).
    QString buffer() const {
        // Cuts after the first separator in the log, which is three characters long, so it suits a
        // printer that has printed once.
        QFile f(pos.ArqLog);
        const QString t = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        return t.mid(t.indexOf(QStringLiteral(" - ")) + 3);
    }
    QStringList decodificado() const { return decodeEscPos(bytes()); }
    QString texto() const { return escPosPlainText(bytes()); }
    QString qrVenda() const { return extrato_teste::qrVenda(extrato, cfe); }
    QString qrCancelamento() const { return extrato_teste::qrCancelamento(extrato, canc); }
};

// The prefix is escaped because entries contain square brackets, as in text:L:[c]005, which a
// pattern would otherwise take as a character class.
QStringList comPrefixo(const QStringList& l, const QString& prefixo) {
    return l.filter(QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(prefixo)));
}

// Code 128 payloads as the decoder reads them, whatever the subset.
QStringList barras(const QStringList& d) {
    // The payload is everything from the fourth colon-separated field on, so a colon inside it
    // would be kept. The second field is the subset, which ReceiptsOverOptions checks separately.
    QStringList out;
    for (const QString& s : comPrefixo(d, "code128:"))
        out << s.section(QLatin1Char(':'), 3);
    return out;
}

QStringList qrs(const QStringList& d) {
    QStringList out;
    for (const QString& s : comPrefixo(d, "qr:"))
        out << s.section(QLatin1Char(':'), 2);
    return out;
}

enum class Tipo { Completo, Resumido, Cancelamento };

// One receipt with its width, changes and expectations. The .bin name also gives the name of the
// .txt golden file, and its number is the condensed width: 48 normal columns give 64, 42 give 56,
// and 32 give 42, rounded down from 42.67.
struct Caso {
    const char* golden;
    Tipo tipo;
    int colunas; // normal font; the condensed font has a third more
    std::function<void(Impressora&)> preparar;
    QStringList textos;   // on paper
    QStringList ausentes; // not on paper
    int barrasVenda;      // Code 128 of the sale's key: 1 or 2
    bool lateral;         // page-mode regions
    bool corte;
};

void imprimir(Impressora& i, Tipo t) {
    switch (t) {
    case Tipo::Completo:
        i.extrato.ImprimirExtrato(&i.cfe);
        break;
    case Tipo::Resumido:
        i.extrato.ImprimirExtratoResumido(&i.cfe);
        break;
    case Tipo::Cancelamento:
        i.extrato.ImprimirExtratoCancelamento(&i.cfe, &i.canc);
        break;
    }
}

} // namespace

// The receipts of the fixture sale and cancellation over the options that change their layout: the tagged
// text and the bytes that reach the printer are golden files, the bytes read back by the decoder (texts,
// fonts, regions, Code 128 payloads, the QR payload, cut or feed).
TEST(ExtratoSATEscPos, ReceiptsOverOptions) {
    const auto nada = [](Impressora&) {};
    // Turning both options off gives the centred layout without page mode; the rows that use it
    // expect no regions.
    const auto semLateral = [](Impressora& i) {
        i.extrato.ImprimeLogoLateral = false;
        i.extrato.ImprimeQRCodeLateral = false;
    };
    const QString chave = "3524 0561 9872 3400 0169 5990 0004 0190 0001 1123 4566";
    const Caso casos[] = {
        {"completo_lateral_64.bin",
         Tipo::Completo,
         48,
         nada,
         {"= T E S T E =",
          "EXTRATO No. 000000 do CUPOM FISCAL ELETRÔNICO - SAT",
          "001 0001 Arroz tipo 1 5kg",
          "desconto sobre item",
          "-1,80",
          "rateio de acréscimo sobre subtotal",
          "+0,25",
          "Total Bruto de Itens",
          "161,22",
          "Total de descontos/acréscimos sobre item",
          "-0,80",
          "Desconto sobre subtotal",
          "-0,75",
          "TOTAL R$",
          "259,67",
          "Dinheiro",
          "Cartão de Crédito",
          "Troco R$",
          "40,33",
          "ANP-Posto autorizado 1234",
          "ENDEREÇO DE ENTREGA:",
          "OBSERVAÇÕES DO CONTRIBUINTE",
          "Trocas em  ate 30 dias",
          "38,12",
          "(conforme Lei Fed. 12.741/2012)",
          "No.Série do SAT:900.004.019",
          "02/05/2024 - 14:30:05",
          "Consumidor: 04.723.891/0001-65\n- Comercial Alfa SA",
          "Talvex - www.talvex.com.br",
          "5,898",
          chave},
         {"CPF/CNPJ do Consumidor", "*Valor aproximado dos tributos do item\n"},
         1,
         true,
         true},
        {"completo_centrado_duas_linhas_42.bin",
         Tipo::Completo,
         32,
         [&](Impressora& i) {
             // The side-by-side layout prints the consumer and the serial number under short
             // labels; once it is off, the longer labels of the header appear instead, and
             // No.Série must be gone.
             semLateral(i);
             i.extrato.ImprimeEmUmaLinha = false;
             // At 42 condensed columns the automatic choice is expected to split the key into two
             // codes.
             i.extrato.ImprimeChaveEmUmaLinha = TAutoSimNao::rAuto;
             // Without a cut the printer must feed the paper instead, which is what the row's last
             // value asks for.
             i.pos.CortaPapel = false;
             i.pos.LinhasEntreCupons = 3;
             // A deduction and a base give the item its two extra ISSQN lines; the deduction is
             // printed as a negative, -1,50, and the base as 6,00.
             i.cfe.Det[3]->Imposto.ISSQN.vDeducISSQN = Currency(1.5);
             i.cfe.Det[3]->Imposto.ISSQN.vBC = Currency(6);
         },
         {"CPF/CNPJ do Consumidor: 04.723.891/0001-65", "Razão Social/Nome: Comercial Alfa SA",
          "SAT No. 900.004.019", "dedução para ISSQN", "-1,50", "base de cálculo ISSQN", "6,00",
          "*Valor aproximado dos tributos do item", "disponível na AppStore",
          "Total de descontos/acréscimos sobre  -0,80", "Valor aproximado dos tributos deste  38,12"},
         {"No.Série"},
         2,
         false,
         false},
        {"completo_duas_linhas_64.bin",
         Tipo::Completo,
         48,
         [&](Impressora& i) {
             semLateral(i);
             i.extrato.ImprimeEmUmaLinha = false;
             // Hides the discount line under the item. The total's label, descontos/acréscimos
             // sobre item, does not contain the absent text, so it cannot upset that check.
             i.extrato.ImprimeDescAcrescItem = false;
             // Number and name are both cleared so that the sale has no trace of a consumer and
             // the receipt prints CONSUMIDOR NÃO IDENTIFICADO.
             i.cfe.Dest.CNPJCPF.clear();
             i.cfe.Dest.xNome.clear();
         },
         {"2,5", "CONSUMIDOR NÃO IDENTIFICADO", "002 GAS01 Gasolina comum"},
         {"desconto sobre item", "Razão Social"},
         1,
         false,
         true},
        {"resumido_lateral_64.bin",
         Tipo::Resumido,
         48,
         [](Impressora& i) {
             // With this off an unknown consumer prints nothing at all, where the previous row
             // prints a sentence for it.
             i.extrato.ImprimeCPFNaoInformado = false;
             i.cfe.Dest.CNPJCPF.clear();
             i.cfe.Dest.xNome.clear();
         },
         {"TOTAL R$", "Troco R$", "OBSERVAÇÕES DO CONTRIBUINTE", "No.Série do SAT:"},
         {"Arroz", "#", "desconto sobre item", "*Valor aproximado dos tributos do item\n",
          "Consumidor:", "NÃO IDENTIFICADO"},
         1,
         true,
         true},
        {"cancelamento_producao_lateral_64.bin",
         Tipo::Cancelamento,
         48,
         [](Impressora& i) { i.cfe.ide.tpAmb = TRUVeTipoAmbiente::taProducao; },
         {"EXTRATO No. 000012 do CUPOM FISCAL ELETRÔNICO - SAT", "CANCELAMENTO",
          "DADOS DO CUPOM FISCAL ELETRÔNICO CANCELADO", "DADOS DO CUPOM FISCAL ELETRÔNICO DE CANCELAMENTO",
          "TOTAL R$ 259,67", "02/05/2024 - 14:41:00",
          "3524 0561 9872 3400 0169 5990 0004 0190 0001 2123 4560"},
         {"= T E S T E =", "Dinheiro", "Arroz"},
         1,
         true,
         true},
        {"cancelamento_centrado_56.bin",
         Tipo::Cancelamento,
         42,
         semLateral,
         {"= T E S T E =", "EXTRATO No. 000000", "SAT No. 900.004.019", "CPF/CNPJ do Consumidor"},
         {"No.Série"},
         2,
         false,
         true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.golden);
        // A new printer, file and log for each row, since bytes() and buffer() read from the start
        // of their files.
        Impressora i(c.colunas);
        c.preparar(i);
        imprimir(i, c.tipo);
        EXPECT_TRUE(i.pos.Buffer.isEmpty());
        expectGolden(QString::fromLatin1(c.golden), i.bytes());
        expectGolden(QString::fromLatin1(c.golden).replace(".bin", ".txt"), i.buffer().toUtf8());

        const QString texto = i.texto();
        for (const QString& t : c.textos)
            EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
        for (const QString& t : c.ausentes)
            EXPECT_FALSE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();

        const QStringList d = i.decodificado();
        const QString v = i.cfe.infCFe.ID, k = i.canc.infCFe.ID;
        // A split key breaks in the middle, into 22 and 22 of its 44 digits. The lists are
        // compared in order, so the sale's codes must come before the cancellation's.
        QStringList esperadas = c.barrasVenda == 1 ? QStringList{v} : QStringList{v.left(22), v.mid(22)};
        QStringList esperadosQR{i.qrVenda()};
        if (c.tipo == Tipo::Cancelamento) {
            esperadas << k; // the cancellation's key needs no width test
            esperadosQR << i.qrCancelamento();
        }
        EXPECT_EQ(barras(d), esperadas);
        // Subset C packs two digits into a symbol, which keeps the bars narrow; it needs an even
        // count, and both 44 and 22 are even.
        for (const QString& b : comPrefixo(d, "code128:"))
            EXPECT_TRUE(b.startsWith("code128:C:")) << b.toStdString();
        EXPECT_EQ(qrs(d), esperadosQR);
        EXPECT_EQ(!comPrefixo(d, "region:").isEmpty(), c.lateral);
        EXPECT_EQ(!comPrefixo(d, "pagemode:on").isEmpty(), c.lateral);
        // One cut or none, and a feed exactly when there is no cut.
        EXPECT_EQ(comPrefixo(d, "cut:").size(), c.corte ? 1 : 0);
        EXPECT_EQ(!comPrefixo(d, "feed:").isEmpty(), !c.corte);
    }
}

// Every line of the item table fits the condensed width, on one line or two, under and over 48 columns.
TEST(ExtratoSATEscPos, ItemLinesFitTheCondensedColumns) {
    // These give 42, 48 and 64 condensed columns, so the table is tried below, at and above 48.
    for (const int normal : {32, 36, 48})
        for (const bool umaLinha : {true, false}) {
            SCOPED_TRACE(QString("%1 %2").arg(normal).arg(umaLinha).toStdString());
            Impressora i(normal);
            i.extrato.ImprimeEmUmaLinha = umaLinha;
            i.extrato.ImprimirExtrato(&i.cfe);
            const int cond = i.pos.ColunasFonteCondensada();
            const QStringList d = i.decodificado();
            int itens = 0;
            // Item lines are condensed, left aligned and start with the zero of numbers such as
            // 001. The prefix text:L:[c] is 10 characters long, so size minus 10 is the printed
            // width; the limit of 12 skips entries with two printed characters or fewer.
            for (const QString& s : d)
                if (s.startsWith("text:L:[c]0") && s.size() > 12) {
                    EXPECT_LE(s.size() - 10, cond) << s.toStdString();
                    ++itens;
                }
            // Guards against a filter that matches nothing, which would let the loop pass without
            // a check.
            EXPECT_GE(itens, 4);
            // The value of the last item ends its line exactly at the right edge on one line.
            if (umaLinha) {
                // value(0) gives an empty text when the line is missing, so the test fails on the
                // length instead of reading past the list.
                const QString l = comPrefixo(d, "text:L:[c]005").value(0);
                EXPECT_EQ(l.size() - 10, cond) << l.toStdString();
                EXPECT_TRUE(l.endsWith(" 7,50")) << l.toStdString();
            }
        }
}

// The logo's region is fed to the height of the issuer's text beside it only when asked.
TEST(ExtratoSATEscPos, LogoRegionFedToTheTextHeight) {
    for (const bool ajuste : {false, true}) {
        Impressora i;
        i.extrato.AjusteDeAlturaLogoLateral = ajuste;
        i.extrato.ImprimirExtrato(&i.cfe);
        const QString t = i.buffer();
        // Four lines of issuer text: fantasy name, legal name and two of address.
        EXPECT_EQ(t.contains("</mp_configurar>\n\n\n</logo>"), ajuste) << t.left(400).toStdString();
        // Both outcomes are stated, so a change in the tags themselves cannot make the disabled
        // case pass by accident.
        EXPECT_EQ(t.contains("</mp_configurar></logo>"), !ajuste);
    }
}

// A printer without page mode prints logo and QR code one under the other, with the consumer in the header.
TEST(ExtratoSATEscPos, PrinterWithoutPageModeCentresLogoAndQRCode) {
    // The model is the one thing changed. The side-by-side options stay on, which the assertion
    // confirms, so the fallback comes from the printer and not from the settings.
    Impressora i(48, TRUVePosPrinterModelo::ppEscPosStar);
    ASSERT_TRUE(i.extrato.ImprimeLogoLateral && i.extrato.ImprimeQRCodeLateral);
    i.extrato.ImprimirExtrato(&i.cfe);
    // Star bytes need their own dialect; the decoded text keeps style marks such as [n], which the
    // serial number check includes.
    const QStringList d = decodePosBytes(i.bytes(), PosDialect::StarLine);
    const QString texto = d.join('\n');
    EXPECT_TRUE(texto.contains("CPF/CNPJ do Consumidor: 04.723.891/0001-65")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("SAT No. [n]900.004.019")) << texto.toStdString();
    EXPECT_TRUE(comPrefixo(d, "region:").isEmpty());
    EXPECT_FALSE(texto.contains("No.Série do SAT:"));
}

// Names, notes and messages from the CF-e and the settings print as text: a "</corte>" cuts no paper and a
// "<e>" widens nothing, also in the MF-e text.
TEST(ExtratoSATEscPos, HostileTextsPrintAsText) {
    // Both layouts are tried, as the consumer is printed in a different place in each.
    for (const bool lateral : {true, false}) {
        Impressora i;
        i.extrato.ImprimeLogoLateral = i.extrato.ImprimeQRCodeLateral = lateral;
        i.cfe.Emit.xFant = QStringLiteral("Loja</corte>");
        i.cfe.Emit.xNome = QStringLiteral("Razão <e>Larga</e>");
        i.cfe.Dest.xNome = QStringLiteral("Cliente </corte>");
        i.cfe.Det[0]->Prod.xProd = QStringLiteral("Arroz</corte>");
        i.cfe.InfAdic.infCpl = QStringLiteral("nota </reset>");
        i.cfe.obsFisco[0]->xTexto = QStringLiteral("</pular_linhas>");
        i.extrato.MsgAppQRCode = QStringLiteral("app </corte>");
        i.extrato.Sistema = QStringLiteral("<n>Sistema</n>");
        i.extrato.ImprimirExtrato(&i.cfe);
        const QStringList d = i.decodificado();
        const QString texto = i.texto();
        // The receipt's own cut is the one allowed; a tag acted on inside a name would add
        // another.
        EXPECT_EQ(comPrefixo(d, "cut:").size(), 1);
        EXPECT_TRUE(comPrefixo(d, "feed:").isEmpty());
        for (const char* t : {"Loja</corte>", "Razão <e>Larga</e>", "Cliente </corte>", "Arroz</corte>",
                              "nota </reset>", "ANP-</pular_linhas>", "app </corte>", "<n>Sistema</n>"})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();

        const QString mfe = i.extrato.GerarImpressaoFiscalMFe(&i.cfe);
        EXPECT_TRUE(mfe.contains("Cliente </corte>") || !lateral) << mfe.toStdString();
        EXPECT_TRUE(mfe.contains("Loja</corte>")) << mfe.toStdString();
    }
}

// A receipt that fails part way takes its lines back out of the buffer: the next receipt prints alone.
TEST(ExtratoSATEscPos, FailedPrintLeavesTheBufferAsItWas) {
    Impressora i;
    i.cfe.ide.assinaturaQRCODE = QString(700, QLatin1Char('Q')); // too big for a QR code beside text
    try {
        i.extrato.ImprimirExtrato(&i.cfe);
        FAIL() << "no error";
    } catch (const ERUVeException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("QRCode muito grande"));
    }
    // The empty buffer shows that the lines composed before the error were taken out, and the
    // empty file that none of them had been sent.
    EXPECT_TRUE(i.pos.Buffer.isEmpty());
    EXPECT_TRUE(i.bytes().isEmpty());

    // Refills the sale, which puts a signature that fits back in place. A header left over from
    // the failed print would then make the count below two.
    extrato_teste::venda(i.cfe);
    i.extrato.ImprimirExtratoResumido(&i.cfe);
    EXPECT_EQ(i.texto().count("EXTRATO No."), 1);

    // A printer that cannot be reached: the error is the printer's, and the buffer is empty again.
    Impressora fora;
    fora.pos.SetPorta("FILE:" + fora.dir.filePath("nao/existe/impressora.bin"));
    EXPECT_THROW(fora.extrato.ImprimirExtrato(&fora.cfe), ERUVeException);
    EXPECT_TRUE(fora.pos.Buffer.isEmpty());
}

// The MF-e fiscal print: the complete receipt's text, without tags or QR code, composed without printing.
TEST(ExtratoSATEscPos, MFeTextHasNoTagsAndLeavesTheBufferEmpty) {
    Impressora i;
    const QString t = i.extrato.GerarImpressaoFiscalMFe(&i.cfe);
    // Forbidding the angle bracket altogether is a strict test for tags; it holds as long as the
    // fixture's own texts contain none.
    EXPECT_FALSE(t.contains('<')) << t.toStdString();
    EXPECT_TRUE(t.contains("EXTRATO No. 000000 do CUPOM FISCAL ELETRÔNICO - SAT"));
    EXPECT_TRUE(t.contains("Arroz tipo 1 5kg"));
    EXPECT_FALSE(t.contains(i.cfe.ide.assinaturaQRCODE));
    // The QR code is left out of the text, yet the option must read true afterwards: composing
    // must not leave the receipt's settings changed. The port must not have been opened either.
    EXPECT_TRUE(i.extrato.ImprimeQRCode);
    EXPECT_TRUE(i.pos.Buffer.isEmpty());
    EXPECT_FALSE(i.pos.Ativo());
    EXPECT_TRUE(i.bytes().isEmpty());
}

TEST(ExtratoSATEscPos, Refusals) {
    const QString semImpressora = QStringLiteral("Componente PosPrinter não associado");
    const QString semStream =
        QStringLiteral("Este componente de impressão não da suporte a impressão em Stream");
    const QString semCFe = QStringLiteral("Nenhum CFe carregado na memória");
    const QString semSAT = QStringLiteral("Componente RUVeSAT não atribuído");
    Impressora i;
    // Has no printer linked, unlike the receipt inside i.
    TRUVeSATExtratoESCPOS solto;
    QBuffer stream;
    TCFe vazio;
    const struct {
        const char* nome;
        std::function<void()> f;
        QString mensagem;
    } casos[] = {
        {"no printer", [&] { solto.ImprimirExtrato(&i.cfe); }, semImpressora},
        {"no printer, cancellation", [&] { solto.ImprimirExtratoCancelamento(&i.cfe, &i.canc); },
         semImpressora},
        {"stream", [&] { i.extrato.ImprimirExtrato(&stream, &i.cfe); }, semStream},
        {"stream, summary", [&] { i.extrato.ImprimirExtratoResumido(&stream, &i.cfe); }, semStream},
        {"stream, cancellation", [&] { i.extrato.ImprimirExtratoCancelamento(&stream, &i.cfe, &i.canc); },
         semStream},
        {"MF-e without a key", [&] { i.extrato.GerarImpressaoFiscalMFe(&vazio); }, semCFe},
        {"no document, no SAT", [&] { i.extrato.ImprimirExtrato(); }, semSAT},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            c.f();
            // Records the failure and goes on, so the remaining rows still run. An exception of
            // another type would not be caught and would end the test.
            ADD_FAILURE() << "no error";
        } catch (const ERUVeSATErro& e) {
            EXPECT_EQ(e.Message(), c.mensagem);
        }
        EXPECT_TRUE(i.pos.Buffer.isEmpty());
    }
    EXPECT_TRUE(i.bytes().isEmpty());
}

// The printer's destruction clears the receipt's link.
TEST(ExtratoSATEscPos, ForgetsADestroyedPrinter) {
    TRUVeSATExtratoESCPOS e;
    {
        // The receipt outlives the printer here, the reverse of the order in Impressora.
        TRUVePosPrinter p;
        e.SetPosPrinter(&p);
        EXPECT_EQ(e.PosPrinter(), &p);
    }
    EXPECT_EQ(e.PosPrinter(), nullptr);
}

} // namespace extrato_escpos_test
