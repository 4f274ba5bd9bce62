// The purchase's own NF-e through the NF-e window to the loopback authority: the document filled from the
// purchase as the purchase screen holds it is signed, accepted by the shipped schema and authorised, and the
// answer lands on the purchase. A Simples Nacional issuer's document passes the same schema.

#include "commerce/purchases/compra_dados.h"
#include "commerce/purchases/compra_nfe.h"
#include "commerce/purchases/frm_compra.h"
#include "commerce/purchases/frm_compra_nfe.h"
#include "components/ruve_mail.h"
#include "fiscaltables/frm_nfe.h"
#include "nfe_compra_fixture.h"
#include "tests/comm/envio_documento_oauth_fixture.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace compra_nfe_estrada_test {

using nfe_compra_teste::NFeCompraFixture;

// Prepares purchase 7 so that a complete NF-e can be built from it: issuer, supplier, city, CFOP,
// products and items all get filled-in rows. The tests then work on that one purchase, either
// through a screen of their own or through dados.
class CompraNFeEstradaTest : public NFeCompraFixture {
protected:
    static void SetUpTestSuite() { AbrirBanco("compra_nfe_estrada"); }
    static void TearDownTestSuite() { FecharBanco(); }
    void SetUp() override {
        NFeCompraFixture::SetUp();
        // The rows left by the base fixture are removed first, so the inserts below can use fixed
        // codes such as 1 and 10 without clashing, and the numbering starts without earlier
        // entries.
        for (const char* t : {"CADEMP", "CADFORN", "CADCIDADE", "CADCFOP", "NUMERACAO_DF"})
            s_db->exec(QStringLiteral(R"(DELETE FROM "%1")").arg(QString::fromLatin1(t)));
        s_db->exec(QStringLiteral(R"(INSERT INTO "CADCIDADE" ("CODCIDADE", "CODUF", "DESCRICAO", "UF") )"
                                  R"(VALUES (3550308, 35, 'SAO PAULO', 'SP'))"));
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADEMP" ("CODEMP", "RAZAOSOC", "NOMEFANT", "CPF", "RG", "CEP", "TIPO_LOGRADOURO", )"
            R"("LOGRADOURO", "NUMERO", "BAIRRO", "CODCIDADE", "CIDADE", "UF") VALUES (1, 'EMPRESA DE TESTE LTDA', )"
            R"('EMPRESA', '06.929.383/0001-63', '112.006.603.110', '04207-040', 'RUA', 'DOS PATRIOTAS', '897', )"
            R"('IPIRANGA', 3550308, 'SAO PAULO', 'SP'))"));
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADFORN" ("CODFORN", "NOMEFANT", "RAZAOSOC", "CPF", "RG", "RUA", "NUMERO", "BAIRRO", )"
            R"("CEP", "CODCIDADE", "CIDADE", "UF") VALUES (1, 'ALFA', 'ALFA DISTRIBUIDORA LTDA', )"
            R"('02.536.490/0001-70', '110.042.490.114', 'AV TESTE', '10', 'CENTRO', '01310-100', 3550308, )"
            R"('SAO PAULO', 'SP'))"));
        s_db->exec(QStringLiteral(R"(INSERT INTO "CADCFOP" ("CODCFOP", "NUMCFOP", "DESCRICAO") )"
                                  R"(VALUES (10, '1.202', 'DEVOLUCAO DE VENDA'))"));
        s_db->exec(QStringLiteral(
            R"(UPDATE "CADPROD" SET "DESCRICAO" = 'PRODUTO ' || "CODPROD", "NCM" = '09012100')"));
        // The fixture's purchase, as the purchase screen saved it: today's, unnumbered, three items of 10.00.
        s_db->exec(QStringLiteral(
            R"(UPDATE "COMPRAS" SET "NF" = NULL, "DATA" = now(), "DATANF" = now(), "NUMCFOP" = '1.202', )"
            R"("CODCFOP" = 10, "CODCIDADE" = 3550308, "FINALIDADE_NFE" = 'Normal', "IND_FINAL" = 'Não', )"
            R"("SUBTOTAL" = 85, "TOTAL" = 85, "BASEICMS" = 0, "VALORICMS" = 0 WHERE "CODCOMPRA" = 7)"));
        // The item number is taken from the product code, which gives different products different
        // numbers without listing the rows one by one.
        s_db->exec(QStringLiteral(
            R"(UPDATE "ITEMCOMPRA" SET "DESC_ITEM" = 'PRODUTO ' || "CODPROD", "NUMCFOP" = '1.202', )"
            R"("SIT_TRIB" = '000', "UNIDADE" = 'UN', "ITEMCOM_PRECO" = 10, "N_ITEM" = "CODPROD" WHERE "CODCOMPRA" = 7)"));
        // The purchase has two instalments, so 42.5 each adds up to its total of 85.
        s_db->exec(
            QStringLiteral(R"(DELETE FROM "ITEMCC"; DELETE FROM "DESPCAIXA"; )"
                           R"(UPDATE "VCTOCOMPRA" SET "VALOR" = 42.5, "VCTO" = now() + interval '30 days')"));
        // The company is opened after its row has been replaced above.
        fx->abrirEmpresa(1);
        // Built on the connection that belongs to the fixture's fx, which therefore has to outlive
        // it; TearDown lets go of this object before the base class cleans up.
        dados = std::make_unique<talvex::commerce::CompraDados>(
            *fx->d->ZConnectionDB, talvex::commerce::SessaoCompra{s_db->server().user, 1});
        dados->VinculaCodCompra(7, false, QStringLiteral("01/01/0001"));
    }
    void TearDown() override {
        dados.reset();
        NFeCompraFixture::TearDown();
    }
    std::unique_ptr<talvex::commerce::CompraDados> dados;
};

// The button is clicked twice on the same screen. Answering no must leave the purchase without a
// number, and answering yes must carry it through to the authorisation, so a refused question uses
// nothing up and does not block the next attempt.
TEST_F(CompraNFeEstradaTest, APurchaseGoesFromItsScreensButtonThroughTheWindowAndIsAuthorised) {
    ScopedScriptedDialogs dialogos;
    Tfrmcompra tela(*fx->d->ZConnectionDB, {s_db->server().user, 1}, nullptr);
    tela.VinculaCodCompra(7, false, QStringLiteral("01/01/0001"));
    // The handler is static and so shared by every Tfrmcompra. The old one is put back afterwards
    // because the one set here captures this test object, which is gone once the test ends.
    const auto antes = Tfrmcompra::OnNotaFiscal;
    Tfrmcompra::OnNotaFiscal = [this](Tfrmcompra& t) {
        talvex::commerce::EmitirNFeCompra(t, nfe, QStringLiteral("3"), fx->consultasFiscais(),
                                          [](TfrmNFe& janela) {
                                              // A failed ASSERT inside the lambda leaves only the
                                              // lambda: the click is skipped and the test goes on
                                              // to fail at the missing number.
                                              ASSERT_TRUE(janela.btnCriarEnviar->isEnabled());
                                              janela.btnCriarEnviar->click();
                                          });
    };
    tela.AtualizarBotoes();
    ASSERT_TRUE(tela.btnNFe->isEnabled());
    dialogos->Answer(mrNo);
    tela.btnNFe->click();
    EXPECT_TRUE(coluna(7, "NF").isEmpty()) << "answered no";
    dialogos->Answer(mrYes);
    tela.btnNFe->click();
    Tfrmcompra::OnNotaFiscal = antes;

    const QString numero = coluna(7, "NF");
    ASSERT_FALSE(numero.isEmpty());
    EXPECT_EQ(dialogos->Messages().value(1),
              QStringLiteral("Confirma emissão da nota fiscal n° %1?").arg(numero));
    // One question per click and nothing else, so no error message appeared on the way.
    EXPECT_EQ(dialogos->Messages().size(), 2) << dialogos->Messages().join(u'|').toStdString();
    // Status 100 is the authority's code for an authorised NF-e.
    EXPECT_EQ(coluna(7, "STATUS_COD_ENV"), QStringLiteral("100")) << log.join(u'\n').toStdString();
    const QString chave = coluna(7, "CHAVE");
    ASSERT_EQ(chave.size(), 44);
    EXPECT_EQ(autoridade->autorizadas(), QStringList{chave});
    // The 44-digit access key holds the document number in nine digits from offset 25 and the
    // numeric code in eight digits from offset 35, both padded with zeros: number 12 reads
    // 000000012. Comparing them with NF and CNF shows that the stored values are those that were
    // sent.
    EXPECT_EQ(chave.mid(25, 9), QStringLiteral("%1").arg(numero.toInt(), 9, 10, QLatin1Char('0')))
        << "its number";
    EXPECT_EQ(chave.mid(35, 8), QStringLiteral("%1").arg(coluna(7, "CNF").toInt(), 8, 10, QLatin1Char('0')))
        << "the code committed before the send";
    EXPECT_FALSE(coluna(7, "NF_PROT").isEmpty());
    // Both instalments take over the number, so it appears twice in the joined text.
    EXPECT_EQ(
        fx->escalar(QStringLiteral(R"(SELECT string_agg("NF", ',') FROM "VCTOCOMPRA" WHERE "CODCOMPRA" = 7)"))
            .toString(),
        numero + u',' + numero);
}

// The number is written directly because no window assigns one here. The total of 94 is 85 plus 10
// freight less 1 discount.
TEST_F(CompraNFeEstradaTest, FilledDocumentsOfBothRegimesPassTheSchema) {
    s_db->exec(QStringLiteral(R"(UPDATE "COMPRAS" SET "NF" = '900', "VALORFRETE" = 10, "DESCVALOR" = 1, )"
                              R"("TOTAL" = 94 WHERE "CODCOMPRA" = 7)"));
    for (const char* crt : {"1", "3"}) {
        SCOPED_TRACE(crt);
        // The tax code has to fit the regime: a Simples Nacional issuer, regime 1, uses codes such
        // as 102, while regime 3 uses 000.
        s_db->exec(QStringLiteral(R"(UPDATE "ITEMCOMPRA" SET "SIT_TRIB" = '%1' WHERE "CODCOMPRA" = 7)")
                       .arg(QLatin1String(crt) == QLatin1String("1") ? QStringLiteral("102")
                                                                     : QStringLiteral("000")));
        talvex::commerce::CompraNFeDaTela compra(*dados, *fx->d->ZConnectionDB, QString::fromLatin1(crt));
        // The list belongs to the fixture's nfe and would still hold the first regime's document
        // on the second pass.
        nfe.NotasFiscais().Clear();
        NotaFiscal* nota = nfe.NotasFiscais().Add();
        compra.PreencherNFeCompra(nfe, *nota);
        // Signing comes first because the schema requires the signature element; an unsigned
        // document would fail Validar whatever its contents.
        nota->Assinar();
        EXPECT_NO_THROW(nota->Validar());
    }
}

// The DANFE's PDF as a file, as the printout leaves it.
class DANFEEmArquivo : public nfe_compra_teste::DANFEPDF {
public:
    QString pasta;
    // Writes a small file with known contents in place of a rendered PDF and reports its path
    // through SetArquivoPDF, so the attachment can be compared byte by byte. The folder must be
    // set before printing.
    void ImprimirDANFEPDF(TNFe* NFE) override {
        DANFEPDF::ImprimirDANFEPDF(NFE);
        QFile f(pasta + QStringLiteral("/danfe.pdf"));
        f.open(QIODevice::WriteOnly);
        f.write("%PDF-1.4 danfe");
        SetArquivoPDF(f.fileName());
    }
};

// With the window's mail origin authorised, the authorised purchase NF-e goes out through the authorised
// provider's server with its XML and DANFE, not through the company's SMTP server.
TEST_F(CompraNFeEstradaTest, AnAuthorisedOriginMailsThePurchasesNFeThroughOAuth) {
    QTemporaryDir dir;
    DANFEEmArquivo impresso;
    impresso.pasta = dir.path();
    nfe.SetDANFE(&impresso);
    // Stands in for the company's own mail server. It is reachable and configured, so the check
    // that it received nothing means the other route was chosen, not that this one failed.
    talvex::test::LoopbackSmtpServer servidor(talvex::test::LoopbackSmtpServer::Mode::Plain);
    TRUVeMail mail;
    mail.Host = QStringLiteral("127.0.0.1");
    mail.Port = QString::number(servidor.port());
    nfe.SetMAIL(&mail);
    talvex::test::EnvioDocumentoOAuthSimulado oauth(*fx->d->Ini, nfePkiDeTeste(), QStringLiteral("Email"));
    ScopedScriptedDialogs dialogos;
    Tfrmcompra tela(*fx->d->ZConnectionDB, {s_db->server().user, 1}, nullptr);
    tela.VinculaCodCompra(7, false, QStringLiteral("01/01/0001"));
    // The answers are used in the order in which the window asks: first the confirmation of the
    // number, then the recipient's address.
    dialogos->Answer(mrYes);                                     // the number
    dialogos->AnswerInput(QStringLiteral("fiscal@forn.com.br")); // the address
    // The callback plays the user in the open window. The document is sent for authorisation
    // first, since the mail has to carry the authorised XML, and subject and text are filled in
    // before the mail button is clicked.
    talvex::commerce::EmitirNFeCompra(
        tela, nfe, QStringLiteral("3"), fx->consultasFiscais(), [](TfrmNFe& janela) {
            janela.btnCriarEnviar->click();
            janela.edtEmailAssunto->setText(QStringLiteral("NF-e de devolução"));
            janela.mmEmailMsg->setPlainText(QStringLiteral("Segue a nota."));
            janela.btnEnviarEmail->click();
        });
    // nfe belongs to the fixture and outlives the local mail and printout objects, so both
    // pointers are taken back before the first ASSERT could end the test.
    nfe.SetMAIL(nullptr);
    nfe.SetDANFE(&danfe);

    ASSERT_EQ(coluna(7, "STATUS_COD_ENV"), QStringLiteral("100")) << log.join(u'\n').toStdString();
    EXPECT_TRUE(servidor.messages().isEmpty());
    const auto mails = oauth.recebidas();
    ASSERT_EQ(mails.size(), 1) << dialogos->Messages().join(u'|').toStdString();
    EXPECT_EQ(mails[0].rcptTo, QStringList{QStringLiteral("fiscal@forn.com.br")});
    // The subject contains accented letters, which travel encoded in a mail header, so it is
    // decoded before the comparison.
    EXPECT_EQ(talvex::test::decodeHeader(talvex::test::parseMime(mails[0].data).header("subject")),
              QStringLiteral("NF-e de devolução"));
    EXPECT_EQ(oauth.texto(mails[0]), QStringLiteral("Segue a nota."));
    const QString chave = coluna(7, "CHAVE");
    ASSERT_EQ(oauth.anexos(mails[0]).size(), 2);
    const auto xml = oauth.anexo(mails[0], QLatin1String(".xml"));
    EXPECT_EQ(xml.first, chave + QStringLiteral("-nfe.xml"));
    // The protNFe element holds the authority's protocol, so the attachment is the authorised
    // document and not just the signed one.
    EXPECT_TRUE(xml.second.contains("<protNFe")) << xml.second.left(200).toStdString();
    EXPECT_EQ(oauth.anexo(mails[0], QLatin1String(".pdf")).second, QByteArray("%PDF-1.4 danfe"));
}

} // namespace compra_nfe_estrada_test
