#include "bankslip/bankslip_exceptions.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "components/ruve_mail.h"
#include "loopback_smtp.h"
#include "mime_reader.h"
#include "stand_in_print.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using talvex::bankslip::testing::StandInPrint;

// The assignor is complete from the start, so a test that clears one field knows what the refusal
// is about.
struct ImpressaoTest : ::testing::Test {
    TRUVeBoleto boleto;
    StandInPrint print;
    QTemporaryDir dir;

    void SetUp() override {
        TRUVeCedente* c = boleto.Cedente();
        c->Nome = QStringLiteral("Loja");
        c->SetConta(QStringLiteral("123"));
        c->ContaDigito = QStringLiteral("4");
        c->SetAgencia(QStringLiteral("1"));
        c->AgenciaDigito = QStringLiteral("0");
        print.SetNomeArquivo(dir.filePath(QStringLiteral("boleto.pdf")));
        for (const char* doc : {"NF-123/1", "NF-124/2"})
            boleto.CriarTituloNaLista()->NumeroDocumento = QString::fromLatin1(doc);
    }
    // Returns the text of the refusal, or an empty string when the action succeeds. Another
    // exception type isn't caught and fails the test.
    QString message(const std::function<void()>& action) {
        try {
            action();
        } catch (const ERUVeBoleto& e) {
            return e.Message();
        }
        return QString();
    }
};

TEST_F(ImpressaoTest, ChecksBeforeThePrintComponentIsCalled) {
    EXPECT_EQ(message([&] { boleto.Imprimir(); }),
              QStringLiteral("Nenhum componente \"RUVeBoletoFC\" associado"));
    boleto.SetRUVeBoletoFC(&print);
    EXPECT_EQ(message([&] { boleto.Imprimir(); }),
              QStringLiteral("Banco não definido, impossivel listar boleto"));
    // PDF does not need a bank, only the assignor data.
    boleto.Cedente()->Nome.clear();
    // The bank is still undefined at this point, so the message about the name shows that PDF
    // skips the bank check that stopped Imprimir above.
    EXPECT_EQ(message([&] { boleto.GerarPDF(); }), QStringLiteral("Nome do cedente não informado"));
    EXPECT_TRUE(print.calls.isEmpty());
    boleto.Cedente()->Nome = QStringLiteral("Loja");
    boleto.Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobItau);
    boleto.Imprimir();
    boleto.GerarHTML();
    EXPECT_EQ(print.calls, (QStringList{QStringLiteral("Imprimir@-1"), QStringLiteral("GerarHTML@-1")}));
}

TEST_F(ImpressaoTest, OneTitlePrintPutsTheIndexBackAlsoOnFailure) {
    boleto.SetRUVeBoletoFC(&print);
    boleto.Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobItau);
    // 5 is neither the resting value -1 nor one of the indexes printed here, so finding it again
    // proves that the earlier value was restored and not just reset.
    print.IndiceImprimirIndividual = 5;
    boleto.Imprimir(1);
    EXPECT_EQ(print.calls.last(), QStringLiteral("Imprimir@1"));
    EXPECT_EQ(print.IndiceImprimirIndividual, 5);
    print.fail = true;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_EQ(message([&] { boleto.Imprimir(0, buffer); }), QStringLiteral("falha da impressora"));
    EXPECT_EQ(print.calls.last(), QStringLiteral("Imprimir(stream)@0"));
    EXPECT_EQ(print.IndiceImprimirIndividual, 5);

    print.fail = false;
    print.IndiceImprimirIndividual = -1;
    TRUVeTitulo* segundo = boleto.ListadeBoletos()[1];
    // The title finds its own place in the list, index 1. The file name is the printer's
    // boleto.pdf plus the digits of the document number: NF-124/2 gives 1242.
    EXPECT_EQ(segundo->GerarPDF(), dir.filePath(QStringLiteral("boleto_1242.pdf")));
    EXPECT_EQ(print.calls.last(), QStringLiteral("GerarPDF@1"));
    EXPECT_EQ(message([&] { segundo->EnviarEmail(QStringLiteral("a@b.c"), QString(), {}, true); }),
              QStringLiteral("Nenhum componente \"RUVeMail\" associado"));
}

TEST_F(ImpressaoTest, SlipMailReachesEveryAddressWithItsPdf) {
    talvex::test::LoopbackSmtpServer server(talvex::test::LoopbackSmtpServer::Mode::Plain);
    TRUVeMail mail;
    mail.Port = QString::number(server.port());
    mail.From = QStringLiteral("loja@exemplo.com.br");
    mail.TimeOut = 5000;
    mail.IsHTML = true;
    boleto.MAIL = &mail;
    boleto.SetRUVeBoletoFC(&print);

    // Both ";" and "," separate addresses, but the comma inside the quoted name must not: three
    // recipients, not four. The copy address joins them as a fourth envelope recipient of the same
    // single message.
    boleto.ListadeBoletos()[1]->EnviarEmail(
        QStringLiteral("um@exemplo.com.br; \"Dois, Filho\" <dois@exemplo.com.br>,tres@exemplo.com.br"),
        QStringLiteral("Seu boleto"), {QStringLiteral("<p>Segue o <b>boleto</b>.</p>")}, true,
        {QStringLiteral("copia@exemplo.com.br")});
    EXPECT_EQ(print.IndiceImprimirIndividual, -1);
    ASSERT_EQ(server.messages().size(), 1);
    const auto got = server.messages()[0];
    EXPECT_EQ(got.rcptTo,
              (QStringList{QStringLiteral("um@exemplo.com.br"), QStringLiteral("dois@exemplo.com.br"),
                           QStringLiteral("tres@exemplo.com.br"), QStringLiteral("copia@exemplo.com.br")}));
    const auto mime = talvex::test::parseMime(got.data);
    EXPECT_EQ(talvex::test::decodeHeader(mime.header("subject")), QStringLiteral("Seu boleto"));
    const auto leaves = mime.leaves();
    ASSERT_EQ(leaves.size(), 3);
    // With IsHTML on, the first part is the plain text made from the HTML by removing its tags;
    // the PDF comes last, under the same name as the file of the title.
    EXPECT_EQ(QString::fromUtf8(leaves[0]->body).trimmed(), QStringLiteral("Segue o boleto."));
    EXPECT_EQ(leaves[2]->param("content-disposition", "filename"), QByteArray("boleto_1242.pdf"));
    EXPECT_EQ(leaves[2]->body, QByteArray("%PDF-1.4 stand-in"));
}

} // namespace
