// The banks' own return readers read every field of a line through their tables: an amount with a letter or
// a sign, an impossible due date, a line of another width, CR-only line ends or another bank's file refuse
// the whole file, naming the line and the field, and no title of it is kept.
#include "bank_test_support.h"

#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_record.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_banco_class.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "test_paths.h"

#include <QFile>
#include <gtest/gtest.h>
#include <memory>
#include <tuple>

namespace {

using namespace talvex::bankslip::testing;
using TCob = TRUVeTipoCobranca;

QStringList linesOf(const char* relative) {
    QFile f(talvex::test::sourcePath(QStringLiteral(TALVEX_TEST_DATA_DIR "/fixtures/")) +
            QLatin1String(relative));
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
    bool cnpjValido = false;       // the sample's header carries an invalid tax id: a valid one in its place
    bool semDiaVazio =
        false; // the bank's reader takes the tax id from a detail: a file without one is refused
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
    {"Banco do Brasil 240", TCob::cobBancoDoBrasil, "cnab/set1/cnab240/retorno_bb.ret", 240, "", 0, 0, 0,
     false, true},
    {"Banco do Brasil 400", TCob::cobBancoDoBrasil, "cnab/set2/cnab400/bb.ret", 400, ""},
    {"Bradesco 400", TCob::cobBradesco, "cnab/set2/cnab400/bradesco.ret", 400, ""},
    {"Caixa 240", TCob::cobCaixaEconomica, "cnab/set2/cnab240/caixa.ret", 240, "", 0, 0, 0, false, true},
    {"Caixa 400", TCob::cobCaixaEconomica, "cnab/set2/cnab400/cef.ret", 400, ""},
    {"Itau 400", TCob::cobItau, "cnab/set2/cnab400/itau.ret", 400, "", 0, 0, 0, false, true},
    {"Safra 240", TCob::cobBancoSafra, "safra/retorno240.ret", 240, ""},
    {"Safra 400", TCob::cobBancoSafra, "safra/retorno400.ret", 400, ""},
    {"Santander 240", TCob::cobSantander, "banrisul_santander/santander240.ret", 240, "", 0, 70, 78},
    {"Santander 400", TCob::cobSantander, "banrisul_santander/santander400.ret", 400, ""},
    {"Nordeste 400", TCob::cobBancoDoNordeste, "cnab/set2/cnab400/bnb.ret", 400, "", 0, 0, 0, false, false,
     true},
    {"Fibra 400", TCob::cobBancoFibra, "cnab/set2/cnab400/fibra.ret", 400, ""},
    {"HSBC 400", TCob::cobHSBC, "cnab/set2/cnab400/hsbc.ret", 400, ""},
    {"Pine 400", TCob::cobBancoPine, "cnab/set2/cnab400/pine.ret", 400, "", 0, 0, 0, false, false, true},
    {"Banrisul 400 real", TCob::cobBanrisul, "cnab/set2/cnab400/banrisul.ret", 400, ""},
    {"Santander 400 PIX", TCob::cobSantander, "cnab/set2/cnab400/santander_pix.ret", 400, ""},
    {"Bradesco 400 set 1", TCob::cobBradesco, "cnab/set1/cnab400/retorno-cb030400-bradesco.ret", 400, ""},
    {"Itau 400 example", TCob::cobItau, "cnab/set2/exemplos/itau.ret", 400, "", 0, 0, 0, false, true},
    {"Santander 240 set 1", TCob::cobSantander, "cnab/set1/cnab240/retorno_santander.ret", 240, "", 0, 70,
     78},
    {"Caixa 240 set 1", TCob::cobCaixaEconomica, "cnab/set1/cnab240/retorno_cnab240_caixa.ret", 240, "", 0, 0,
     0, false, true},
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

// A sample whose header carries an invalid tax id with a valid one in its place: CNAB 240 has the id in the
// file header (19-32) and the batch header (19-33), CNAB 400 in the details (2-17).
void comInscricaoValida(QStringList& lines, const BankReturn& r) {
    if (r.cnpjValido && r.largura == 240) {
        lines[0].replace(18, 14, QStringLiteral("11222333000181"));
        if (lines.at(1).at(7) == QLatin1Char('1'))
            lines[1].replace(18, 15, QStringLiteral("011222333000181"));
    } else if (r.cnpjValido) {
        for (QString& l : lines)
            if (l.startsWith(QLatin1Char('1')))
                l.replace(1, 16, QStringLiteral("0211222333000181"));
    }
}

// The sample's lines, the component set to its bank and to take the assignor from the file.
QStringList sampleOf(TRUVeBoleto& boleto, const BankReturn& r) {
    boleto.Banco()->SetTipoCobranca(r.tipo);
    boleto.LeCedenteRetorno = true;
    boleto.Cedente()->Convenio = QString::fromLatin1(r.convenio);
    QStringList lines = linesOf(r.fixture);
    if (r.semLinha > 0)
        lines.removeAt(r.semLinha - 1);
    return lines;
}

// The sample filled out to the layout's width, with a valid tax id: a file the bank's reader reads.
QStringList readableSample(TRUVeBoleto& boleto, const BankReturn& r) {
    QStringList lines = sampleOf(boleto, r);
    for (QString& l : lines)
        l = l.leftJustified(r.largura, QLatin1Char(' '), true);
    comInscricaoValida(lines, r);
    return lines;
}

TEST(BankReturnsTest, AFieldThatCannotBeReadRefusesTheBanksFile) {
    for (const BankReturn& r : kReturns) {
        SCOPED_TRACE(r.caso);
        TRUVeBoleto boleto;
        QStringList lines = sampleOf(boleto, r);
        ASSERT_GT(lines.size(), 2);
        // Trimmed lines of a bank's sample file are filled out to the layout's width.
        for (QString& l : lines)
            l = l.leftJustified(r.largura, QLatin1Char(' '), true);
        // The sample's invalid tax id refuses the file naming the line and positions it stands in.
        if (r.cnpjValido) {
            const QString message = readReturnBytes(boleto, bytesOf(lines));
            EXPECT_TRUE(message.contains(QStringLiteral("campo CNPJ/CPF do beneficiário (posições")))
                << message.toStdString();
            EXPECT_TRUE(message.contains(QStringLiteral(", linha "))) << message.toStdString();
        }
        comInscricaoValida(lines, r);
        ASSERT_EQ(readReturnBytes(boleto, bytesOf(lines)).toStdString(), "");
        ASSERT_GT(boleto.ListadeBoletos().Count(), 0);

        const qsizetype i = firstTitle(lines, r.largura);
        ASSERT_GE(i, 0);
        // Due date and amount of the title: 74 and 82 in segment T, 147 and 153 in the 400 detail.
        const bool c240 = r.largura == 240;
        const int vencimento = r.vencimento ? r.vencimento : c240 ? 74 : 147;
        const int valor = r.valor ? r.valor : c240 ? 82 : 153;
        const int tamanhoValor = c240 ? 15 : 13;
        const QString campoValor =
            QStringLiteral("campo valor (posições %1 a %2)").arg(valor).arg(valor + tamanhoValor - 1);
        // The bank number of the header (1-3 in CNAB 240, 77-79 in CNAB 400), as another bank's.
        const int posicaoBanco = c240 ? 1 : 77;
        const QString outro = lines.first().mid(posicaoBanco - 1, 3) == QLatin1String("237")
                                  ? QStringLiteral("341")
                                  : QStringLiteral("237");
        const auto em = [](QStringList l, qsizetype linha, int posicao, const QString& texto) {
            l[linha].replace(posicao - 1, texto.size(), texto);
            return bytesOf(l);
        };
        const auto com = [&](qsizetype linha, const QString& texto) {
            QStringList l = lines;
            l[linha] = texto;
            return bytesOf(l);
        };
        // A field is named by the bank's reader (without the line where it reads through another bank's
        // reader); the width and the line ends by the frame, before any bank reads.
        const QString campo =
            r.semNumeroDaLinha ? QStringLiteral(", ") : QStringLiteral("linha %1, ").arg(i + 1);
        const auto largura = [&](int tamanho) {
            return QStringLiteral("linha %1: a linha tem %2 posições; o layout CNAB %3 pede %3")
                .arg(i + 1)
                .arg(tamanho)
                .arg(r.largura);
        };
        const struct {
            const char* defeito;
            QByteArray bytes;
            QString onde; // what the message names
        } defeitos[] = {
            {"letter in the amount", em(lines, i, valor + tamanhoValor - 3, QStringLiteral("O")),
             campo + campoValor},
            {"negative amount", em(lines, i, valor, QStringLiteral("-")), campo + campoValor},
            {"impossible due date",
             em(lines, i, vencimento, c240 ? QStringLiteral("31022025") : QStringLiteral("310225")),
             campo + QStringLiteral("campo vencimento (posições %1 a %2)")
                         .arg(vencimento)
                         .arg(vencimento + (c240 ? 7 : 5))},
            // CNAB 240 lines may lack the blanks they end with, never a position of data.
            {"short into the data", com(i, lines.at(i).left(c240 ? 200 : r.largura - 1)),
             largura(c240 ? 200 : r.largura - 1)},
            {"one position long", com(i, lines.at(i) + QLatin1Char('0')), largura(r.largura + 1)},
            {"record type garbled", em(lines, i, c240 ? 8 : 1, QStringLiteral("8")),
             QStringLiteral("linha %1: campo tipo de registro (posição %2): valor \"8\"")
                 .arg(i + 1)
                 .arg(c240 ? 8 : 1)},
            {"CR only", EncodeWin1252(lines.join(QLatin1Char('\r')) + QLatin1Char('\r')),
             QStringLiteral("linha 1: a linha termina só com CR")},
        };
        const QString nome = boleto.Cedente()->Nome;
        const QString inscricao = boleto.Cedente()->CNPJCPF();
        const QString conta = boleto.Cedente()->Conta();
        for (const auto& d : defeitos) {
            SCOPED_TRACE(d.defeito);
            // What a refused file must leave: the assignor of before, not the file's.
            boleto.Cedente()->Nome = QStringLiteral("OUTRA EMPRESA");
            boleto.Cedente()->SetConta(QStringLiteral("4321"));
            const QString message = readReturnBytes(boleto, d.bytes);
            EXPECT_TRUE(message.contains(d.onde)) << message.toStdString();
            EXPECT_TRUE(message.endsWith(QStringLiteral("Nada do arquivo foi lido nem lançado; peça ao banco "
                                                        "um novo arquivo de retorno.")))
                << message.toStdString();
            EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
            EXPECT_EQ(boleto.Cedente()->Nome, QStringLiteral("OUTRA EMPRESA"));
            EXPECT_EQ(boleto.Cedente()->CNPJCPF(), inscricao);
            EXPECT_EQ(talvex::bankslip::onlyDigits(boleto.Cedente()->Conta()).toLongLong(), 4321);
        }
        boleto.Cedente()->Nome = nome;
        boleto.Cedente()->SetConta(conta);
        if (c240) {
            // The same file with its lines trimmed of their closing blanks, or one blank longer, reads the
            // same titles.
            const auto titulos = [&] {
                QStringList t;
                for (int k = 0; k < boleto.ListadeBoletos().Count(); ++k) {
                    TRUVeTitulo* x = boleto.ListadeBoletos()[k];
                    t << x->NossoNumero() + QLatin1Char('|') + x->ValorDocumento().toString() +
                             QLatin1Char('|') + x->ValorRecebido.toString() + QLatin1Char('|') +
                             x->OcorrenciaOriginal.CodigoBanco();
                }
                return t;
            };
            ASSERT_EQ(readReturnBytes(boleto, bytesOf(lines)).toStdString(), "");
            const QStringList lidos = titulos();
            QStringList aparadas, longas;
            for (const QString& l : lines) {
                QString a = l;
                while (a.endsWith(QLatin1Char(' ')) && a.size() > 200)
                    a.chop(1);
                aparadas << a;
                longas << l + QLatin1Char(' ');
            }
            for (const QStringList& variante : {aparadas, longas}) {
                const QString message = readReturnBytes(boleto, bytesOf(variante));
                // A bank's segment may end in data past a blank the standard calls its own: then the file
                // is refused naming that line, never read otherwise.
                if (!message.isEmpty()) {
                    EXPECT_TRUE(message.contains(QStringLiteral("só os brancos das posições")))
                        << message.toStdString();
                    continue;
                }
                EXPECT_EQ(titulos(), lidos);
            }
        }
        // Another bank's file is refused before a line of it is read.
        EXPECT_EQ(readReturnBytes(boleto, em(lines, 0, posicaoBanco, outro)).toStdString(),
                  QStringLiteral("Arquivo de retorno do banco %1 não pertence à conta do banco %2")
                      .arg(outro, QStringLiteral("%1").arg(boleto.Banco()->Numero(), 3, 10, QLatin1Char('0')))
                      .toStdString());
        EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
    }
}

// A day without movement is a file of header and trailer only: the banks that read the account and tax id
// from the first detail read them from no line, neither refusing the file for the trailer's positions nor
// taking the trailer's blanks or totals for the assignor.
TEST(BankReturnsTest, AFileOfHeaderAndTrailerOnlyKeepsTheAccount) {
    for (const BankReturn& r : kReturns) {
        if (r.largura != 400 || r.semDiaVazio)
            continue;
        SCOPED_TRACE(r.caso);
        TRUVeBoleto boleto;
        QStringList lines = readableSample(boleto, r);
        ASSERT_EQ(readReturnBytes(boleto, bytesOf(lines)).toStdString(), "");
        const std::unique_ptr<TRUVeCedente> lido = boleto.Cedente()->Copia();
        const QByteArray vazio = bytesOf({lines.first(), lines.last()});

        // The account as the full file gave it: where the full file reads into it, so does the empty day.
        boleto.LeCedenteRetorno = false;
        if (readReturnBytes(boleto, bytesOf(lines)).isEmpty()) {
            EXPECT_EQ(readReturnBytes(boleto, vazio).toStdString(), "");
            EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
        }

        // A component without an account keeps what no line of the file gives.
        boleto.LeCedenteRetorno = true;
        TRUVeCedente* c = boleto.Cedente();
        c->SetCNPJCPF(QStringLiteral("11444777000161"));
        c->SetAgencia(QStringLiteral("0999"));
        c->SetConta(QStringLiteral("55555"));
        const std::unique_ptr<TRUVeCedente> antes = c->Copia();
        EXPECT_EQ(readReturnBytes(boleto, vazio).toStdString(), "");
        for (const auto& [campo, agora, doArquivo, deAntes] :
             {std::tuple{"CNPJ/CPF", c->CNPJCPF(), lido->CNPJCPF(), antes->CNPJCPF()},
              std::tuple{"agência", c->Agencia(), lido->Agencia(), antes->Agencia()},
              std::tuple{"conta", c->Conta(), lido->Conta(), antes->Conta()}})
            EXPECT_TRUE(agora == deAntes || agora == doArquivo)
                << campo << ": " << agora.toStdString() << " (antes " << deAntes.toStdString()
                << ", no arquivo " << doArquivo.toStdString() << ")";
    }
}

} // namespace

namespace {

// Every detail of every bank's sample garbled in turn: a segment letter no reader takes (or a T that reads
// as a second U), a record type the bank does not write, and a letter in each numeric field of the record
// the bank reads the line with. Each refuses the file naming the line and the field, and no title is kept;
// the sample as it is reads.
TEST(BankReturnsTest, AGarbledDetailRefusesTheFileNamingLineAndField) {
    namespace bs = talvex::bankslip;
    for (const BankReturn& r : kReturns) {
        SCOPED_TRACE(r.caso);
        TRUVeBoleto boleto;
        QStringList lines = readableSample(boleto, r);
        ASSERT_EQ(readReturnBytes(boleto, bytesOf(lines)).toStdString(), "");
        const int titulos = boleto.ListadeBoletos().Count();
        ASSERT_GT(titulos, 0);
        const bool c240 = r.largura == 240;
        const TRUVeBancoClass* banco = boleto.Banco()->BancoClass();
        const bs::CnabRecordLayout& detalhe400 = banco->LayoutRetornoDetalhe400();

        const auto recusado = [&](const QStringList& mutada, const QString& onde, const std::string& caso) {
            SCOPED_TRACE(caso);
            const QString message = readReturnBytes(boleto, bytesOf(mutada));
            EXPECT_TRUE(message.contains(onde)) << message.toStdString();
            EXPECT_TRUE(message.endsWith(QStringLiteral("peça ao banco um novo arquivo de retorno.")))
                << message.toStdString();
            EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
        };
        for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
            const QString& linha = lines.at(i);
            const bool detalhe = c240 ? linha.at(7) == QLatin1Char('3')
                                      : banco->TiposRegistroRetorno400().contains(linha.at(0)) &&
                                            linha.at(0) != QLatin1Char('9');
            if (!detalhe)
                continue;
            const QString numero = QString::number(i + 1);
            const auto mutar = [&](int posicao, const QString& texto) {
                QStringList m = lines;
                m[i].replace(posicao - 1, texto.size(), texto);
                return m;
            };
            recusado(
                mutar(c240 ? 8 : 1, QStringLiteral("8")),
                QStringLiteral("linha %1: campo tipo de registro (posição %2)").arg(numero).arg(c240 ? 8 : 1),
                "record type of line " + numero.toStdString());
            const bs::CnabRecordLayout* layout = &detalhe400;
            if (c240) {
                const QChar segmento = linha.at(13);
                for (const char* outro : {"K", " ", "t"})
                    recusado(mutar(14, QLatin1String(outro)),
                             QStringLiteral("linha %1: campo segmento (posição 14): valor \"%2\"")
                                 .arg(numero, QLatin1String(outro)),
                             "segment of line " + numero.toStdString() + " as '" + outro + "'");
                // A U read as a further segment comes before its title's U (where the bank writes them
                // after it), or holds a U's occurrence date where its title has none (where the bank may
                // write one right after the T).
                if (segmento == QLatin1Char('U'))
                    for (const char* outro : {"W", "Y"})
                        recusado(mutar(14, QLatin1String(outro)),
                                 QStringLiteral("linha %1: campo segmento (posição 14): valor \"%2\"")
                                     .arg(numero, QLatin1String(outro)),
                                 "U of line " + numero.toStdString() + " as '" + outro + "'");
                // A T read as a U: a second U of the title before it, or a U before any T that does not
                // read as one.
                if (segmento == QLatin1Char('T') && lines.at(i + 1).at(13) == QLatin1Char('U')) {
                    const QString message = readReturnBytes(boleto, bytesOf(mutar(14, QStringLiteral("U"))));
                    EXPECT_TRUE(message.contains(QStringLiteral("linha %1, campo ").arg(numero)) ||
                                message.contains(
                                    QStringLiteral("linha %1: campo segmento (posição 14): valor \"U\" "
                                                   "é um segundo segmento U")
                                        .arg(i + 1 + (lines.at(i - 1).at(7) == QLatin1Char('3') ? 0 : 1))))
                        << "T of line " << i + 1 << " as U: " << message.toStdString();
                    EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
                }
                layout = banco->LayoutRetorno240(QLatin1Char('3'), segmento);
                if (!layout)
                    continue;
            } else if (!banco->TiposTituloRetorno400().contains(linha.at(0))) {
                continue;
            }
            const QString campo =
                r.semNumeroDaLinha ? QStringLiteral(", ") : QStringLiteral("linha %1, ").arg(numero);
            for (const bs::CnabField& f : layout->fields) {
                // The record type, refused above for what it is.
                if (!bs::cnabNumericKind(f.kind) || f.kind == bs::CnabKind::Zeros ||
                    f.position == (c240 ? 8 : 1))
                    continue;
                recusado(mutar(f.position + f.size - 1, QStringLiteral("X")),
                         campo + QStringLiteral("campo %1 (posições %2 a %3)")
                                     .arg(QLatin1String(f.id))
                                     .arg(f.position)
                                     .arg(f.position + f.size - 1),
                         std::string("line ") + numero.toStdString() + " field " + f.id);
            }
        }
        // The sample still reads, whole.
        ASSERT_EQ(readReturnBytes(boleto, bytesOf(lines)).toStdString(), "");
        EXPECT_EQ(boleto.ListadeBoletos().Count(), titulos);
    }
}

} // namespace

namespace {

const BankReturn& sample(const char* caso) {
    for (const BankReturn& r : kReturns)
        if (qstrcmp(r.caso, caso) == 0)
            return r;
    ADD_FAILURE() << caso;
    return kReturns[0];
}

// Numbers the banks keep in text fields or read as text: BTG's nosso número right-aligned in 38-57, the
// wallet at 83-85 that tells Banco Sofisa's collections apart when the bank is taken from the file, a
// header's branch. A letter or a sign there is refused naming line and field; dropped, it read another
// title's number or another bank.
TEST(BankReturnsTest, NumbersInTextFieldsAreDigitsOnly) {
    const struct {
        const char* caso;
        const char* amostra;
        bool bancoDoArquivo; // no bank chosen: the file's bank is taken
        int linha;
        int posicao;
        const char* texto;
        const char* onde;
    } casos[] = {
        {"BTG nosso número", "BTG 240", false, 3, 55, "l", "linha 3, campo nossoNumero (posições 38 a 57)"},
        {"Sofisa wallet with a sign", "Sofisa 400", true, 2, 83, "-",
         "linha 2, campo carteira (posições 83 a 85)"},
        {"Sofisa wallet blank", "Sofisa 400", true, 2, 83, "   ",
         "linha 2, campo carteira (posições 83 a 85)"},
        // The header's branch the assignor is taken from.
        {"Nordeste branch", "Nordeste 400", false, 1, 29, "O",
         "linha 1, campo agência do beneficiário (posições 27 a 30)"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TRUVeBoleto boleto;
        QStringList lines = readableSample(boleto, sample(c.amostra));
        if (c.bancoDoArquivo)
            boleto.Banco()->SetTipoCobranca(TCob::cobNenhum);
        ASSERT_EQ(readReturnBytes(boleto, bytesOf(lines)).toStdString(), "");
        const TCob lido = boleto.Banco()->TipoCobranca();
        if (c.bancoDoArquivo)
            boleto.Banco()->SetTipoCobranca(TCob::cobNenhum);
        lines[c.linha - 1].replace(c.posicao - 1, int(qstrlen(c.texto)), QLatin1String(c.texto));
        const QString message = readReturnBytes(boleto, bytesOf(lines));
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.onde))) << message.toStdString();
        EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
        EXPECT_TRUE(boleto.Banco()->TipoCobranca() == (c.bancoDoArquivo ? TCob::cobNenhum : lido));
    }
}

} // namespace
