// The NF-e of a purchase against the loopback authority and the test cluster: what a send, a refusal and a
// query record on the purchase, the stock moved once, the cancelled purchase's instalments and entries, and
// the guards before regenerating or sending again.

#include "nfe_compra_fixture.h"

#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscaltables/frm_nfe.h"
#include "fiscaltables/nfe_compra_email_config.h"
#include "registers/empresa_config.h"
#include "screen_driver.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

using nfe_compra_teste::NFeCompraFixture;
using talvex::fiscal::NFeCompra;

// Tests on purchase 7, which starts with 10 units of product 1. A test normally sends or queries
// through logica and then reads the columns and stock back from the database, so what counts is
// what was stored and not what the objects hold in memory.
class NFeCompraTest : public NFeCompraFixture {
protected:
    // GoogleTest calls this once for the suite, not once per test, so the tests share one
    // database.
    static void SetUpTestSuite() { AbrirBanco("nfe_compra"); }
    static void TearDownTestSuite() { FecharBanco(); }
};

// The send moves product 1 from 10 to 12 and leaves product 3 at 1.5, while product 2 stays at 10.
TEST_F(NFeCompraTest, AuthorisedSendRecordsTheKeyAndColumnsAddsStockOnceAndPrintsAfterCommitting) {
    const auto r = logica->CriarEnviar();
    // Stops the test on another status, because the checks below read columns that are filled by
    // an authorisation and would only add follow-on failures.
    ASSERT_EQ(r.cStat, 100);
    const QString chave = coluna(7, "CHAVE");
    EXPECT_EQ(chave.size(), 44);
    EXPECT_TRUE(chave.startsWith(QLatin1String("35")));
    // The list has to hold exactly this key: one document was accepted, and its key is the one
    // written to the purchase.
    EXPECT_EQ(autoridade->autorizadas(), QStringList{chave});
    EXPECT_EQ(coluna(7, "STATUS_COD_ENV"), QStringLiteral("100"));
    EXPECT_FALSE(coluna(7, "NF_PROT").isEmpty());
    EXPECT_FALSE(coluna(7, "NF_REC").isEmpty());
    EXPECT_FALSE(coluna(7, "STATUS_NF").isEmpty());
    EXPECT_FALSE(coluna(7, "STATUS_NF_REC").isEmpty());
    EXPECT_FALSE(coluna(7, "DATA_NF_RECTO").isEmpty());
    EXPECT_EQ(danfe.pdfs.size(), 1);
    EXPECT_EQ(estoque(1), 12.0);
    EXPECT_EQ(estoque(2), 10.0);
    EXPECT_EQ(estoque(3), 1.5);

    // A later query answered 100 again moves nothing.
    logica->Consultar();
    // Had the query added the quantities again, product 1 would read 14.
    EXPECT_EQ(estoque(1), 12.0);
    EXPECT_EQ(coluna(7, "STATUS_COD_ENV"), QStringLiteral("100"));
    EXPECT_THROW(logica->CarregarXMLEnviar(pasta.filePath(QStringLiteral("x.xml"))), ERUVeException);
}

TEST_F(NFeCompraTest, FailingPrinterLeavesTheAnswerRecorded) {
    // The PDF step comes after the authority has answered. Its exception reaches the caller, yet
    // the key, status and stock must already be stored: a printing error that undid them would
    // leave the purchase unaware of a document the authority holds.
    danfe.falhar = true;
    EXPECT_THROW(logica->CriarEnviar(), ERUVeException);
    EXPECT_EQ(coluna(7, "STATUS_COD_ENV"), QStringLiteral("100"));
    EXPECT_EQ(coluna(7, "CHAVE").size(), 44);
    EXPECT_EQ(estoque(1), 12.0);
}

TEST_F(NFeCompraTest, StockWaitsForTheSettingAndForTheFirstAuthorisation) {
    // With the setting off the document is still authorised, but product 1 stays at 10 instead of
    // going to 12.
    logica->EstoqueNaAutorizacao = false;
    ASSERT_EQ(logica->CriarEnviar().cStat, 100);
    EXPECT_EQ(estoque(1), 10.0);
}

TEST_F(NFeCompraTest, RefusedSendIsRecordedThenTheQueryRecordsTheAuthorisationOnce) {
    // The authority already holds the document: the send is answered as a duplicate.
    ASSERT_EQ(logica->CriarEnviar().cStat, 100);
    const QString chave = coluna(7, "CHAVE");
    // Puts the purchase in the state of a send whose answer was lost: the authority has the
    // document and the key is stored, but no status is.
    s_db->exec(QStringLiteral(R"(UPDATE "COMPRAS" SET "STATUS_COD_ENV" = NULL WHERE "CODCOMPRA" = 7)"));
    // Back to the starting stock, so that 12 at the end means the quantities were added exactly
    // once by the second send.
    s_db->exec(QStringLiteral(R"(UPDATE "CADPROD" SET "ESTOQUE" = 10 WHERE "CODPROD" = 1)"));
    danfe.pdfs.clear();

    const auto r = logica->CriarEnviar();
    // The caller gets the answer to the send itself, the duplicate, while the status column below
    // holds the 100 obtained by querying. Code that looks at the returned cStat alone would take
    // this purchase for a refused one.
    EXPECT_EQ(r.cStat, 204);
    // The second send has to produce the same key. With a new key the authority would see another
    // document, not a duplicate.
    EXPECT_EQ(coluna(7, "CHAVE"), chave);
    EXPECT_EQ(coluna(7, "STATUS_COD_ENV"), QStringLiteral("100"));
    EXPECT_EQ(estoque(1), 12.0);
    EXPECT_EQ(danfe.pdfs.size(), 1);
}

TEST_F(NFeCompraTest, CancelledQueryReversesStockAndRemovesEveryInstalmentOnce) {
    ASSERT_EQ(logica->CriarEnviar().cStat, 100);
    const QString chave = coluna(7, "CHAVE");
    // The cancellation event was registered; the purchase holds the event's code until the query.
    autoridade->cancelar(chave, true);
    s_db->exec(QStringLiteral(R"(UPDATE "COMPRAS" SET "STATUS_COD_ENV" = '128' WHERE "CODCOMPRA" = 7)"));
    // Another purchase's entries stay.
    compra(8, 502);

    // The query replaces the 128 in the purchase with the cancelled status, and with that change
    // the stock, instalments and entries are undone.
    const auto r = logica->Consultar();
    ASSERT_TRUE(TRUVeNFe::CstatCancelada(r.cStat)) << r.cStat;
    EXPECT_EQ(coluna(7, "STATUS_COD_ENV"), QStringLiteral("101"));
    // Product 1 went from 10 to 12 on the send and comes back to 10; product 3 goes from 1.5 to 0.
    EXPECT_EQ(estoque(1), 10.0);
    EXPECT_EQ(estoque(2), 10.0);
    EXPECT_EQ(estoque(3), 0.0);
    // The three tables share the same two checks, so the trace adds the table's name to a failure
    // message.
    for (const char* t : {"VCTOCOMPRA", "ITEMCC", "DESPCAIXA"}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(
            linhas(
                QStringLiteral(R"(SELECT count(*) FROM "%1" WHERE "CODCOMPRA" = 7)").arg(QLatin1String(t))),
            0);
        // Purchase 8 keeps its two rows in each table, which shows that the deletion is limited to
        // the purchase's code.
        EXPECT_EQ(
            linhas(
                QStringLiteral(R"(SELECT count(*) FROM "%1" WHERE "CODCOMPRA" = 8)").arg(QLatin1String(t))),
            2);
    }
    // The removed entries of both tables are logged under the user's name with operation D, four
    // records together.
    EXPECT_EQ(linhas(QStringLiteral(R"(SELECT count(*) FROM "LOG" WHERE "TABELA" IN ('ITEMCC', 'DESPCAIXA') )"
                                    R"(AND "USUARIO" = 'ANA' AND "OPERACAO" = 'D')")),
              4);

    // The purchase is already marked as cancelled, so a repeated query must change nothing. A
    // second reversal would take product 1 down to 8.
    logica->Consultar();
    EXPECT_EQ(estoque(1), 10.0);
    // This count has no filter and is still 4: the second query logged nothing, and removing the
    // VCTOCOMPRA rows left no record either.
    EXPECT_EQ(linhas(QStringLiteral(R"(SELECT count(*) FROM "LOG")")), 4);
}

TEST_F(NFeCompraTest, TwoPurchasesWithOneInvoiceNumberTheQueryFindsTheOneOfTheKey) {
    // An older purchase with the same number comes first by code.
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "COMPRAS" ("CODCOMPRA", "NF", "DATANF") VALUES (3, '501', '2024-05-01'))"));
    ASSERT_EQ(logica->CriarEnviar().cStat, 100);
    logica->Consultar();
    // In Qt a null string equals an empty one, so this holds whether the column comes back as null
    // or as empty text.
    EXPECT_EQ(coluna(3, "STATUS_COD_ENV"), QString());
    EXPECT_EQ(coluna(3, "CHAVE"), QString());
    EXPECT_EQ(coluna(7, "STATUS_COD_ENV"), QStringLiteral("100"));
    EXPECT_TRUE(tela->vinculadas.isEmpty());
}

TEST_F(NFeCompraTest, RegeneratingAnAuthorisedPurchaseNeedsASuperuserAndKeepsTheAuthorisedFile) {
    ASSERT_EQ(logica->CriarEnviar().cStat, 100);
    // Read before GerarNFe runs, while the first document in the component is still the one just
    // sent.
    const QString autorizado = nfe.NotasFiscais()[0]->CalcularNomeArquivoCompleto();
    QFile f(autorizado);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray antes = f.readAll();
    f.close();
    // Makes sure that the bytes kept for comparison include the authority's protocol, the part a
    // regenerated XML would lose if it were written over this file.
    ASSERT_TRUE(antes.contains("<protNFe"));

    // The test cluster's user is a superuser: the XML is written beside the authorised one.
    const QString gerado = logica->GerarNFe();
    EXPECT_NE(gerado, autorizado);
    EXPECT_TRUE(QFile::exists(gerado));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antes);
    f.close();

    // The administrators' role of the schema, with every table right but no superuser attribute, is refused.
    fx->d->ZConnectionDB->ExecSQL(QStringLiteral(R"(SET ROLE "admin")"));
    try {
        logica->GerarNFe();
        // Reached only if GerarNFe returns instead of throwing.
        ADD_FAILURE() << "gerado sem superusuário";
    } catch (const ERUVeException& e) {
        // The whole message is compared, because an ERUVeException for another reason, such as a
        // denied table, would also land here.
        EXPECT_EQ(e.Message(), QStringLiteral("NFe não pode estar autorizada, cancelada ou denegada!"));
    }
    // The rollback comes first because PostgreSQL rejects RESET ROLE inside a failed transaction.
    // Without the reset the session would go on with the lesser role.
    fx->d->ZConnectionDB->Rollback();
    fx->d->ZConnectionDB->ExecSQL(QStringLiteral("RESET ROLE"));
}

TEST_F(NFeCompraTest, ChosenXMLIsSentAndOnlyItsKeyAndProtocolAreRecorded) {
    // Writes the XML without sending it, so the purchase is not yet authorised when the file is
    // chosen.
    const QString arquivo = logica->GerarNFe();
    ASSERT_TRUE(QFile::exists(arquivo));
    const auto r = logica->CarregarXMLEnviar(arquivo);
    ASSERT_EQ(r.cStat, 100);
    EXPECT_EQ(coluna(7, "CHAVE").size(), 44);
    EXPECT_EQ(autoridade->autorizadas(), QStringList{coluna(7, "CHAVE")});
    EXPECT_FALSE(coluna(7, "NF_PROT").isEmpty());
    // The answer was 100, but this path leaves the status column empty, unlike CriarEnviar, which
    // stores 100 there.
    EXPECT_EQ(coluna(7, "STATUS_COD_ENV"), QString());
    EXPECT_EQ(danfe.pdfs.size(), 1);
}

TEST_F(NFeCompraTest, WindowTurnsItsButtonsOffDuringACallAndOffersTheSuppliersAddresses) {
    ScopedScriptedDialogs dialogos;
    // This local window hides the fixture's member of the same name, hence this->tela wherever the
    // member is meant.
    TfrmNFe tela(fx->consultasFiscais(), nfe, *this->tela);
    tela.FormShow(QStringLiteral("compras@forn.com.br;fiscal@forn.com.br;"));
    // Two addresses give three lines, because the text ends in a semicolon and the empty piece
    // after it is kept.
    ASSERT_EQ(tela.ListBox1->count(), 3);
    EXPECT_EQ(tela.ListBox1->item(1)->text(), QStringLiteral("fiscal@forn.com.br"));
    EXPECT_EQ(tela.ListBox1->item(2)->text(), QString());
    ASSERT_TRUE(tela.btnCriarEnviar->isEnabled());

    // A click that arrives while the send processes window messages does nothing.
    bool ligadoDurante = true;
    // Runs in the middle of the send. It calls the click handler directly, since click() on a
    // disabled button does nothing in Qt and would not test the window's own guard against
    // re-entry.
    this->tela->aoPreencher = [&] {
        ligadoDurante = tela.btnCriarEnviar->isEnabled() || tela.btnConsultar->isEnabled();
        tela.btnCriarEnviarClick();
    };
    tela.btnCriarEnviar->click();
    EXPECT_FALSE(ligadoDurante);
    EXPECT_EQ(this->tela->preenchimentos, 1);
    EXPECT_EQ(coluna(7, "STATUS_COD_ENV"), QStringLiteral("100"));
    // Once the purchase is authorised, sending stays off while querying is available again.
    EXPECT_FALSE(tela.btnCriarEnviar->isEnabled());
    EXPECT_TRUE(tela.btnConsultar->isEnabled());
    EXPECT_TRUE(tela.MemoDados->toPlainText().contains(QLatin1String("cStat: 100")));
    EXPECT_TRUE(dialogos->Messages().isEmpty()) << dialogos->Messages().join(u'|').toStdString();
    talvex::test::fotografar(&tela, QStringLiteral("frm_nfe.png"));
}

// The mail texts are the company's, as its register writes them; saving says so only once the file holds
// them.
TEST_F(NFeCompraTest, WindowShowsTheCompanysMailTextsAndReportsASaveOnlyWhenTheFileWasWritten) {
    s_db->exec(QStringLiteral(R"(DELETE FROM "CADEMP")"));
    s_db->exec(QStringLiteral(R"(INSERT INTO "CADEMP" ("CODEMP", "RAZAOSOC", "CPF") )"
                              R"(VALUES (1, 'LOJA', '58.716.523/0001-19'))"));
    fx->abrirEmpresa(1);
    TCustomIniFile& ini = *fx->d->Ini;
    {
        // The texts are written through the register's class and read by the window below, so the
        // two must agree on where and how they are stored.
        talvex::registers::ConfigEmpresa cadastro(ini, QStringLiteral("58.716.523/0001-19"));
        cadastro.Carregar();
        cadastro.SetValor(QStringLiteral("NFe.Assunto"), QStringLiteral("Nota fiscal eletrônica"));
        cadastro.SetValor(QStringLiteral("NFe.Mensagem"),
                          QStringLiteral("Prezado fornecedor,\nSegue a devolução nº 7."));
        cadastro.Gravar();
    }
    ScopedScriptedDialogs dialogos;
    TfrmNFe tela(fx->consultasFiscais(), nfe, *this->tela);
    EXPECT_EQ(tela.edtEmailAssunto->text(), QStringLiteral("Nota fiscal eletrônica"));
    EXPECT_EQ(tela.mmEmailMsg->toPlainText(), QStringLiteral("Prezado fornecedor,\nSegue a devolução nº 7."));
    ASSERT_TRUE(tela.btnSalvarConfig->isEnabled());

    tela.edtEmailAssunto->setText(QStringLiteral("Devolução"));
    tela.mmEmailMsg->setPlainText(QStringLiteral("Atenção,\nconfira os itens."));
    // The answer is queued before the click, because the message is shown while the click is still
    // being handled.
    dialogos->Answer(mrOk);
    tela.btnSalvarConfig->click();
    EXPECT_EQ(dialogos->Messages(), QStringList{QStringLiteral("Configurações efetuadas com sucesso!")});
    {
        // A new object loads the texts again, so the comparison is with what was saved and not
        // with the window's boxes.
        talvex::registers::ConfigEmpresa cadastro(ini, QStringLiteral("58.716.523/0001-19"));
        cadastro.Carregar();
        EXPECT_EQ(cadastro.Texto(QStringLiteral("NFe.Assunto")), QStringLiteral("Devolução"));
        EXPECT_EQ(cadastro.Texto(QStringLiteral("NFe.Mensagem")),
                  QStringLiteral("Atenção,\nconfira os itens."));
    }
    // The key ends in the company's number without punctuation: 58.716.523/0001-19 gives
    // 58716523000119.
    EXPECT_TRUE(ini.ReadString(QStringLiteral("Email"), QStringLiteral("Mensagem_58716523000119"), QString())
                    .startsWith(QStringLiteral("4174656EE7E36F2C0D0A")));

    // A file that cannot be written: the error, no success, and the texts stay in the window.
    const QString arquivo = ini.FileName();
    ASSERT_TRUE(QFile::remove(arquivo));
    // A directory in place of the file makes the write fail even for a user whom file permissions
    // would not stop.
    ASSERT_TRUE(QDir().mkdir(arquivo));
    tela.mmEmailMsg->setPlainText(QStringLiteral("não gravada"));
    dialogos->Answer(mrOk);
    tela.btnSalvarConfig->click();
    // One message from the earlier save plus the error: the failed save did not also report
    // success.
    ASSERT_EQ(dialogos->Messages().size(), 2);
    EXPECT_TRUE(dialogos->Messages().last().startsWith(
        QStringLiteral("Não foi possível salvar as configurações de e-mail: ")))
        << dialogos->Messages().last().toStdString();
    EXPECT_EQ(tela.mmEmailMsg->toPlainText(), QStringLiteral("não gravada"));
    QDir().rmdir(arquivo);
}

TEST_F(NFeCompraTest, TheAuthorisedXmlIsFoundInItsKeysMonthWhenThePurchaseDateIsAlreadyInTheNext) {
    ASSERT_EQ(logica->CriarEnviar().cStat, 100);
    const QString chave = coluna(7, "CHAVE");
    // The four digits after the first two are year and month, 2405 for May 2024.
    ASSERT_EQ(chave.mid(2, 4), QStringLiteral("2405"));
    // The purchase's date on a workstation whose clock had already turned the month while the issuer's had
    // not.
    s_db->exec(QStringLiteral(R"(UPDATE "COMPRAS" SET "DATANF" = '2024-06-01 00:10' WHERE "CODCOMPRA" = 7)"));
    QStringList perguntas;
    // Records the dialog's title and returns no file, like a user who cancels. An empty list
    // afterwards means that the XML was found without asking.
    logica->EscolherArquivo = [&](const QString& titulo, const QString&) {
        perguntas << titulo;
        return QString();
    };
    EXPECT_TRUE(logica->CarregarXMLNFe(chave));
    EXPECT_TRUE(perguntas.isEmpty()) << perguntas.join(u'|').toStdString();
    ASSERT_EQ(nfe.NotasFiscais().Count(), 1);
    EXPECT_TRUE(nfe.NotasFiscais()[0]->NFe().infNFe.ID.endsWith(chave));

    // A key that names no month of a year does not send the search anywhere else: the user is asked.
    QString semMes = chave;
    // Replaces the month 05 with 13 and leaves the year, so the key keeps its length and digits
    // but gives no valid date.
    semMes.replace(4, 2, QStringLiteral("13"));
    EXPECT_FALSE(logica->CarregarXMLNFe(semMes));
    EXPECT_EQ(perguntas, QStringList{QStringLiteral("Selecione a NFE")});
}

// From 352405..., 24 is the year and 05 the month, returned as the first day, 2024-05-01. The
// prefix NFe is accepted.
TEST(NFeCompraTexto, KeysMonth) {
    const QString chave = QStringLiteral("35240506929383000163550010000005011000005010");
    EXPECT_EQ(RUVeDFeUtil::MesDaChave(chave), QDate(2024, 5, 1));
    EXPECT_EQ(RUVeDFeUtil::MesDaChave(QStringLiteral("NFe") + chave), QDate(2024, 5, 1));
    // Months 00 and 13, a key of 43 digits, and a letter at index 10. The last lies outside the
    // date, so the key is checked as a whole. The copies are needed because replace changes its
    // string in place.
    for (const QString& ruim : {QString(chave).replace(4, 2, QStringLiteral("00")),
                                QString(chave).replace(4, 2, QStringLiteral("13")), chave.left(43),
                                QString(chave).replace(10, 1, QStringLiteral("x"))})
        EXPECT_FALSE(RUVeDFeUtil::MesDaChave(ruim).isValid()) << ruim.toStdString();
}

TEST(NFeCompraTexto, MonthFolderDigitsAndSplitting) {
    // The last minute of May still belongs to May's folder.
    EXPECT_EQ(NFeCompra::PastaMesDe(QDateTime(QDate(2024, 5, 31), QTime(23, 59))),
              QStringLiteral("202405/NFe"));
    // An invalid date gives an empty text, not a folder name.
    EXPECT_EQ(NFeCompra::PastaMesDe(QDateTime()), QString());
    EXPECT_EQ(NFeCompra::SomenteNumeros(QStringLiteral("NFe3524-05x9")), QStringLiteral("3524059"));
    // A closing separator adds an empty last piece; without one, as below, the text comes back as
    // a single piece.
    EXPECT_EQ(NFeCompra::SepararTexto(QStringLiteral("a@x.com;b@y.com;"), u';'),
              (QStringList{QStringLiteral("a@x.com"), QStringLiteral("b@y.com"), QString()}));
    EXPECT_EQ(NFeCompra::SepararTexto(QStringLiteral("a@x.com"), u';'),
              QStringList{QStringLiteral("a@x.com")});
}
