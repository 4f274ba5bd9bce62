// The sale document: the emission moment set in parts, what a new sale clears and keeps, the text it keeps,
// and its files.

#include "cfe_fixture.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace {

using namespace sat_teste;

// Each setter takes its own half of the moment and keeps the other. Document a sets the time
// first, b the date first, and both must give 2 May 2024, 14:30.
TEST(CFeModelo, DataEHoraDeEmissaoEmQualquerOrdem) {
    TCFe a, b;
    a.ide.SethEmi(QTime(14, 30, 0));
    // The 9:00 carried by this value must be ignored, or it would overwrite the 14:30 already set.
    a.ide.SetdEmi(QDateTime(QDate(2024, 5, 2), QTime(9, 0, 0)));
    b.ide.SetdEmi(QDate(2024, 5, 2));
    // Likewise only the time counts here; the 2020 date must not replace 2024.
    b.ide.SethEmi(QDateTime(QDate(2020, 1, 1), QTime(14, 30, 0)));
    const QDateTime esperado(QDate(2024, 5, 2), QTime(14, 30, 0));
    EXPECT_EQ(a.ide.Emissao(), esperado);
    EXPECT_EQ(b.ide.Emissao(), esperado);
}

TEST(CFeModelo, ClearSessaoGuardaEmitenteEAplicativo) {
    TCFe c;
    vendaRica(c, 8);
    // Generating first gives the document a stored text, so the later check that XMLOriginal is
    // empty has something to prove.
    c.GerarXML(true);
    c.NomeArquivo = QStringLiteral("x.xml");
    c.ClearSessao();
    // The key outlives the session clear along with the issuer and the application data, while the
    // sale's numbers nCFe and cNF return to zero.
    EXPECT_EQ(c.infCFe.ID, chave);
    EXPECT_EQ(c.infCFe.versaoDadosEnt, versao(8));
    EXPECT_EQ(c.ide.signAC, QStringLiteral("SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT"));
    EXPECT_EQ(c.ide.CNPJ, QStringLiteral("16.716.114/0001-72"));
    EXPECT_EQ(c.ide.numeroCaixa, 1);
    EXPECT_EQ(c.ide.nserieSAT, 900004019);
    EXPECT_EQ(c.Emit.xNome, QStringLiteral("Mercado São João Ltda"));
    EXPECT_EQ(c.Emit.EnderEmit.CEP, 1310100);
    // What belongs to the sale is gone.
    EXPECT_EQ(c.ide.nCFe, 0);
    EXPECT_EQ(c.ide.cNF, 0);
    EXPECT_FALSE(c.ide.dEmi().isValid());
    EXPECT_TRUE(c.ide.assinaturaQRCODE.isEmpty());
    EXPECT_EQ(c.Det.Count(), 0);
    EXPECT_EQ(c.Pagto.Count(), 0);
    // The change is held by the payment list itself, not by a payment, so emptying the list's
    // items would not be enough to reset it.
    EXPECT_EQ(c.Pagto.vTroco, Currency());
    EXPECT_EQ(c.obsFisco.Count(), 0);
    EXPECT_EQ(c.InfAdic.obsFisco.Count(), 0);
    EXPECT_TRUE(c.Dest.CNPJCPF.isEmpty());
    EXPECT_TRUE(c.Entrega.Vazio());
    EXPECT_EQ(c.Total.vCFe, Currency());
    EXPECT_TRUE(c.signature().DigestValue.isEmpty());
    EXPECT_TRUE(c.XMLOriginal().isEmpty());
    EXPECT_TRUE(c.NomeArquivo.isEmpty());
}

// All four amounts are assigned before the first is checked: if vPIS and vPISST shared storage,
// vPIS would read 3 instead of 1.
TEST(CFeModelo, TotaisDoISSQNSaoSeisValores) {
    TCFe c;
    TISSQNtot& t = c.Total.ISSQNtot;
    t.vPIS = Currency(1);
    t.vCOFINS = Currency(2);
    t.vPISST = Currency(3);
    t.vCOFINSST = Currency(4);
    EXPECT_EQ(t.vPIS, Currency(1));
    EXPECT_EQ(t.vCOFINS, Currency(2));
    EXPECT_EQ(t.vPISST, Currency(3));
    EXPECT_EQ(t.vCOFINSST, Currency(4));
}

TEST(CFeModelo, TextoGuardadoAteANovaVenda) {
    TCFe c;
    vendaRica(c, 8);
    const QByteArray entrada = c.GerarXML(true);
    c.Emit.xNome = QStringLiteral("Outro nome");
    // The stored text wins over the fields: the new issuer name does not appear until the text is
    // generated again.
    EXPECT_EQ(c.AsXMLString(), entrada);
    c.ClearSessao();
    EXPECT_NE(c.AsXMLString(), entrada);
    // The attribute versao comes first here, which marks the complete form; the input form
    // generated above carries only versaoDadosEnt.
    EXPECT_TRUE(c.AsXMLString().startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFe><infCFe versao="));
}

// Alerts are not consulted by the document: they stay on it for the caller, and the text is written anyway.
TEST(CFeModelo, AlertasFicamNoDocumento) {
    TCFe c;
    vendaRica(c, 8);
    c.Det[0]->Prod.cProd.clear();
    const QByteArray xml = c.GerarXML(true);
    EXPECT_TRUE(xml.contains("<cProd/>"));
    // The size is asserted first because the lines below index the first alert.
    ASSERT_EQ(c.AlertasXML().size(), 1);
    EXPECT_TRUE(c.AlertasXML()[0].contains(QStringLiteral("ID:I02/cProd")));
    EXPECT_TRUE(c.AlertasXML()[0].endsWith(QStringLiteral("Nenhum valor informado.")));
}

TEST(CFeModelo, ArquivosDoDonoEComMarcaDeOrdem) {
    QTemporaryDir dir;
    TCFe c;
    vendaRica(c, 9);
    const QString nome = dir.filePath(QStringLiteral("venda.xml"));
    ASSERT_TRUE(c.SaveToFile(nome));
    // The mask gives zero only when neither the group nor others may read the file, as a sale can
    // hold the buyer's data.
    EXPECT_EQ(QFileInfo(nome).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
    EXPECT_EQ(c.NomeArquivo, nome);
    TCFe lido;
    ASSERT_TRUE(lido.LoadFromFile(nome));
    // Saving keeps the written text in the document, so it can be compared with what the reader
    // kept from the file.
    EXPECT_EQ(lido.XMLOriginal(), c.XMLOriginal());
    EXPECT_EQ(lido.Det.Count(), 5);
    EXPECT_EQ(lido.NomeArquivo, nome);

    // A file saved by an editor with a byte-order mark and accents.
    const QString comMarca = dir.filePath(QStringLiteral("marca.xml"));
    QFile f(comMarca);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xEF\xBB\xBF" + arquivo(QStringLiteral("cfe_0010.xml")));
    // Closing flushes the buffered bytes; the load below opens the file by name and could
    // otherwise find it incomplete.
    f.close();
    TCFe m;
    m.LoadFromFile(comMarca);
    // The accents prove that the mark was skipped and the rest still decoded as UTF-8.
    EXPECT_EQ(m.Emit.xNome, QStringLiteral("Mercado São João Ltda"));

    // Nothing to write leaves what is there; no name writes nothing.
    TCFe vazio;
    // An empty name is accepted quietly, whereas loading a file that does not exist throws.
    EXPECT_NO_THROW(vazio.SaveToFile(QString()));
    EXPECT_THROW(lido.LoadFromFile(dir.filePath(QStringLiteral("nao-existe.xml"))), ERUVeException);
}

} // namespace
