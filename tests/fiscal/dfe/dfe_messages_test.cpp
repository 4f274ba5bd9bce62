/*
 * Tests the messages shared by the document families: the requests that build XML, the replies
 * that parse it, and the joined document that pairs a note with its protocol. Requests are filled
 * through fields and compared with the exact text. Replies are given literal answers, including
 * truncated, prefixed and oddly declared ones, and signal failure by returning false. The joined
 * document takes its protocol from ready XML, from its own fields or from a saved query reply.
 * Dates in it follow the process-wide time zone setting, which the test that changes it has to
 * restore.
 */
#include "fiscal/dfe/dfe_messages.h"

#include "fiscal/dfe/dfe_utils_doc.h"
#include "platform/base/eruve_exception.h"
#include "platform/xml/gerador.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// This is the whole attribute and not just the address, because the builders place it in the root
// tag as it stands.
const QString nsNFe = QStringLiteral("xmlns=\"http://www.portalfiscal.inf.br/nfe\"");

TEST(CommonRequests, StatusRequestPerFamily) {
    // The third argument is appended to the name of the root element and the last decides whether
    // cUF is written. With an empty suffix the root is consStatServ, with MDFe it is
    // consStatServMDFe.
    TConsStatServ nfe(QStringLiteral("4.00"), nsNFe, QString(), true);
    nfe.tpAmb = TRUVeTipoAmbiente::taHomologacao;
    nfe.cUF = 43;
    EXPECT_EQ(nfe.GerarXML(),
              QStringLiteral("<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
                             "versao=\"4.00\"><tpAmb>2</tpAmb><cUF>43</cUF><xServ>STATUS</xServ>"
                             "</consStatServ>"));
    TConsStatServ mdfe(QStringLiteral("3.00"), QStringLiteral("xmlns=\"m\""), QStringLiteral("MDFe"), false);
    // Set on purpose although this family does not send it: the expected text has no cUF element.
    // The environment is left alone and comes out as 1.
    mdfe.cUF = 43;
    EXPECT_EQ(mdfe.GerarXML(), QStringLiteral("<consStatServMDFe xmlns=\"m\" versao=\"3.00\"><tpAmb>1</tpAmb>"
                                              "<xServ>STATUS</xServ></consStatServMDFe>"));
    // Only the shape of the file name is checked, fourteen digits and a fixed ending.
    EXPECT_TRUE(
        nfe.ObterNomeArquivo().contains(QRegularExpression(QStringLiteral("^\\d{14}-ped-sta\\.xml$"))));
}

TEST(CommonRequests, ReceiptQueryAlertsOnBadReceipt) {
    // The receipt number has fifteen digits, which the generator accepts without an alert.
    TConsReciDFe ok(QStringLiteral("4.00"), nsNFe, QStringLiteral("NFe"));
    ok.nRec = QStringLiteral("431000012345678");
    ASSERT_TRUE(ok.GerarXML());
    const QString xml = ok.Gerador().ArquivoFormatoXML;
    EXPECT_TRUE(xml.contains(
        QStringLiteral("<consReciNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<nRec>431000012345678</nRec>")));
    EXPECT_EQ(ok.ObterNomeArquivo(), QStringLiteral("431000012345678-ped-rec.xml"));

    TConsReciDFe curto(QStringLiteral("4.00"), nsNFe, QStringLiteral("NFe"));
    curto.nRec = QStringLiteral("12345");
    // Five digits raise an alert, and GerarXML returns false. The document is nevertheless
    // complete down to its closing tag, so the return value, and not the presence of XML, shows
    // that the request is unfit to send.
    EXPECT_FALSE(curto.GerarXML());
    EXPECT_FALSE(curto.Gerador().ListaDeAlertas.isEmpty());
    EXPECT_TRUE(curto.Gerador().ArquivoFormatoXML.contains(QStringLiteral("</consReciNFe>")));
}

TEST(CommonRequests, RegisterQuerySendsOneEscapedIdentity) {
    // Exactly one identity goes into the request, chosen in the order IE, CNPJ, CPF. The second
    // row fills both CNPJ and CPF and only the CNPJ appears. With all three empty, an empty CPF
    // element is still written.
    struct Caso {
        QString ie, cnpj, cpf, identidade;
    } casos[] = {
        {QStringLiteral("123"), QStringLiteral("06929383000163"), QString(), QStringLiteral("<IE>123</IE>")},
        {QString(), QStringLiteral("06929383000163"), QStringLiteral("1"),
         QStringLiteral("<CNPJ>06929383000163</CNPJ>")},
        {QString(), QString(), QString(), QStringLiteral("<CPF></CPF>")},
        // Typed text cannot add elements to the request.
        {QStringLiteral("1</IE><x>&"), QString(), QString(),
         QStringLiteral("<IE>1&lt;/IE&gt;&lt;x&gt;&amp;</IE>")},
    };
    for (const Caso& c : casos) {
        TConsCad cad;
        cad.UF = QStringLiteral("RS");
        cad.Versao = QStringLiteral("2.00");
        cad.IE = c.ie;
        cad.CNPJ = c.cnpj;
        cad.CPF = c.cpf;
        // The whole text is compared, so a second identity element or unescaped input would fail
        // here.
        EXPECT_EQ(cad.GerarXML(),
                  QStringLiteral("<ConsCad xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
                                 "versao=\"2.00\"><infCons><xServ>CONS-CAD</xServ><UF>RS</UF>") +
                      c.identidade + QStringLiteral("</infCons></ConsCad>"))
            << c.identidade.toStdString();
    }
}

TEST(CommonReplies, StatusReplyReadsRealAnswerAndRejectsBadEnvironment) {
    // The braces matter: with parentheses around QString() this line would declare a function and
    // not an object.
    TRetConsStatServ r{QString()};
    // Without any text the reader returns false and does not raise.
    EXPECT_FALSE(r.LerXml());
    r.XmlRetorno = QStringLiteral(
        "<retConsStatServ versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb>"
        "<verAplic>SP_NFE_PL_009</verAplic><cStat>107</cStat><xMotivo>Serviço em "
        "Operação</xMotivo><cUF>35</cUF>"
        "<dhRecbto>2024-05-31T12:24:12-03:00</dhRecbto><tMed>1</tMed></retConsStatServ>");
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.versao, QStringLiteral("4.00"));
    EXPECT_EQ(r.tpAmb, TRUVeTipoAmbiente::taHomologacao);
    EXPECT_EQ(r.cStat, 107);
    EXPECT_EQ(r.xMotivo, QStringLiteral("Serviço em Operação"));
    EXPECT_EQ(r.cUF, 35);
    EXPECT_EQ(r.tMed, 1);
    EXPECT_EQ(r.dhRecbto.date(), QDate(2024, 5, 31));

    // This reader is strict: an unknown environment code fails the whole answer, although the XML
    // is well formed and the status is present. The receipt reader further down accepts the same
    // code.
    TRetConsStatServ ruim{QString()};
    ruim.XmlRetorno = QStringLiteral("<retConsStatServ><tpAmb>9</tpAmb><cStat>107</cStat></retConsStatServ>");
    EXPECT_FALSE(ruim.LerXml());
    // A truncated answer is also reported by returning false, so callers need no exception
    // handling for broken XML.
    ruim.XmlRetorno = QStringLiteral("<retConsStatServ><tpAmb>1");
    EXPECT_FALSE(ruim.LerXml());
}

TEST(CommonReplies, SendReplyReadsReceipt) {
    TretEnvDFe r;
    r.XmlRetorno =
        QStringLiteral("<retEnviNFe versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>A</verAplic><cStat>103</cStat>"
                       "<xMotivo>Lote recebido com sucesso</xMotivo><cUF>43</cUF><infRec>"
                       "<nRec>431000012345678</nRec><tMed>2</tMed></infRec></retEnviNFe>");
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.cStat, 103);
    // The receipt number and the waiting time stand inside infRec and are read into that group,
    // not into the reply itself.
    EXPECT_EQ(r.infRec().nRec, QStringLiteral("431000012345678"));
    EXPECT_EQ(r.infRec().tMed, 2);
}

// The answers reach their readers already decoded: a declaration of another code page they still carry no
// longer holds (it decoded the text a second time, and the accents came out garbled).
TEST(CommonReplies, DeclarationOfAnotherCodePageDoesNotDecodeAgain) {
    // The text is a decoded string by now. Turning it into UTF-8 bytes and honouring this
    // declaration would read the two bytes of ç, C3 and A7, as the two characters Ã§.
    const QString declaracao = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");
    TRetConsStatServ status{QString()};
    status.XmlRetorno = declaracao + QStringLiteral("<retConsStatServ versao=\"4.00\"><tpAmb>2</tpAmb>"
                                                    "<cStat>107</cStat><xMotivo>Serviço em Operação</xMotivo>"
                                                    "</retConsStatServ>");
    ASSERT_TRUE(status.LerXml());
    EXPECT_EQ(status.xMotivo, QStringLiteral("Serviço em Operação"));
    TretEnvDFe envio;
    envio.XmlRetorno =
        declaracao + QStringLiteral("<retEnviNFe versao=\"4.00\"><tpAmb>2</tpAmb><cStat>103</cStat>"
                                    "<xMotivo>Lote recebido, aguarde a próxima consulta</xMotivo>"
                                    "</retEnviNFe>");
    ASSERT_TRUE(envio.LerXml());
    EXPECT_EQ(envio.xMotivo, QStringLiteral("Lote recebido, aguarde a próxima consulta"));
    // The register's names keep their accents as well.
    TRetConsCad cadastro;
    cadastro.XmlRetorno =
        declaracao + QStringLiteral("<retConsCad versao=\"2.00\"><infCons><infCad><xNome>"
                                    "JOSÉ DA SILVA</xNome></infCad></infCons></retConsCad>");
    // The count is part of the assertion because the next line indexes the first entry.
    ASSERT_TRUE(cadastro.LerXML() && cadastro.InfCad().Count() == 1);
    EXPECT_EQ(cadastro.InfCad()[0].xNome, QStringLiteral("JOSÉ DA SILVA"));
}

// Builds an answer with two protocols whatever the status, so a test can separate what the status
// says from what the text contains. The environment of the batch is a parameter, while that of the
// protocols is fixed at 2. The keys are 44 ones and 44 twos, which makes the entries easy to tell
// apart.
QString retornoRecibo(int cStat, const QString& tpAmb) {
    const QString prot =
        QStringLiteral("<protNFe versao=\"4.00\"><infProt "
                       "Id=\"ID%1\"><tpAmb>2</tpAmb><verAplic>RS1</verAplic><chNFe>%2</chNFe>"
                       "<dhRecbto>2018-09-25T16:21:05-03:00</dhRecbto><nProt>%1</nProt><digVal>abc=</"
                       "digVal><cStat>100</cStat>"
                       "<xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>");
    // The arg calls bind tighter than the plus signs, so they fill only the outer template: %1
    // with the environment and %2 with the status. Each protocol is completed separately before it
    // is appended, and its own %1 appears twice, in the Id and in nProt.
    return QStringLiteral("<retConsReciNFe versao=\"4.00\"><tpAmb>%1</tpAmb><verAplic>RS1</verAplic>"
                          "<nRec>431000012345678</nRec><cStat>%2</cStat><xMotivo>Lote processado</xMotivo>"
                          "<cUF>43</cUF>")
               .arg(tpAmb)
               .arg(cStat) +
           prot.arg(QStringLiteral("143180006932433"), QString(44, QLatin1Char('1'))) +
           prot.arg(QStringLiteral("143180006932434"), QString(44, QLatin1Char('2'))) +
           QStringLiteral("</retConsReciNFe>");
}

TEST(CommonReplies, ReceiptReplyReadsProtocolsOnlyForProcessedBatch) {
    TRetConsReciDFe r(QStringLiteral("NFe"));
    r.Leitor().Arquivo = retornoRecibo(104, QStringLiteral("9"));
    ASSERT_TRUE(r.LerXML());
    EXPECT_EQ(r.tpAmb, TRUVeTipoAmbiente::taProducao); // lenient: unknown code reads as production
    ASSERT_EQ(r.ProtDFe().Count(), 2);
    EXPECT_EQ(r.ProtDFe()[1].chDFe, QString(44, QLatin1Char('2')));
    EXPECT_EQ(r.ProtDFe()[0].nProt, QStringLiteral("143180006932433"));
    EXPECT_EQ(r.ProtDFe()[0].Id, QStringLiteral("ID143180006932433"));
    EXPECT_EQ(r.ProtDFe()[0].cStat, 100);
    // Besides the parsed fields, each entry keeps the protocol as XML, from its opening to its
    // closing tag, so that it can be joined to the document later.
    EXPECT_TRUE(r.ProtDFe()[0].XMLprotDFe.startsWith(QStringLiteral("<protNFe")));
    EXPECT_TRUE(r.ProtDFe()[0].XMLprotDFe.endsWith(QStringLiteral("</protNFe>")));

    TRetConsReciDFe outro(QStringLiteral("NFe"));
    // The text holds the same two protocols, but status 105 does not stand for a processed batch,
    // so none of them is read.
    outro.Leitor().Arquivo = retornoRecibo(105, QStringLiteral("2"));
    ASSERT_TRUE(outro.LerXML());
    EXPECT_EQ(outro.ProtDFe().Count(), 0);

    // The family name is part of the expected root element. A reader made for CTe does not
    // recognise retConsReciNFe and returns false.
    TRetConsReciDFe nada(QStringLiteral("CTe"));
    nada.Leitor().Arquivo = retornoRecibo(104, QStringLiteral("2"));
    EXPECT_FALSE(nada.LerXML());
}

TEST(CommonReplies, RegisterReplyPadsNumbersAndReadsEveryRegistration) {
    TRetConsCad r;
    r.XmlRetorno = QStringLiteral(
        "<retConsCad versao=\"2.00\" "
        "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infCons><verAplic>RS</verAplic>"
        "<cStat>111</cStat><xMotivo>Consulta cadastro com uma ocorrência</xMotivo><UF>RS</UF>"
        "<CNPJ>6929383000163</CNPJ><CPF></CPF><dhCons>2024-01-02T10:00:00-03:00</dhCons><cUF>43</cUF>"
        "<infCad><IE>0960000001</IE><CNPJ>6929383000163</CNPJ><UF>RS</UF><cSit>1</cSit><indCredNFe>1</"
        "indCredNFe>"
        "<xNome>EMPRESA &amp; CIA</xNome><CNAE>4711302</CNAE><dIniAtiv>2001-03-04</dIniAtiv>"
        "<ender><xLgr>Rua A</xLgr><nro>10</nro><cMun>4314902</cMun><xMun>Porto "
        "Alegre</xMun><CEP>90000000</CEP></ender>"
        "</infCad><infCad><CPF>123456789</CPF><UF>RS</UF></infCad></infCons></retConsCad>");
    ASSERT_TRUE(r.LerXML());
    // Leading zeros lost by the sender are put back: thirteen digits become fourteen for a CNPJ,
    // and below nine become eleven for a CPF. An empty CPF stays empty and is not filled with
    // zeros.
    EXPECT_EQ(r.CNPJ, QStringLiteral("06929383000163"));
    EXPECT_TRUE(r.CPF.isEmpty());
    EXPECT_EQ(r.cStat, 111);
    ASSERT_EQ(r.InfCad().Count(), 2);
    // A reference into the collection, so it must not be used once Clear has run on it below.
    const TInfCadCollectionItem& a = r.InfCad()[0];
    EXPECT_EQ(a.xNome, QStringLiteral("EMPRESA & CIA"));
    EXPECT_EQ(a.CNAE, 4711302);
    EXPECT_EQ(a.dIniAtiv, QDate(2001, 3, 4));
    EXPECT_EQ(a.cMun, 4314902);
    EXPECT_EQ(a.xMun, QStringLiteral("Porto Alegre"));
    EXPECT_EQ(r.InfCad()[1].CPF, QStringLiteral("00123456789"));

    // Assignment has to copy the entries themselves. If the two collections shared them, clearing
    // the source would empty the copy.
    TInfCadCollection copia;
    copia = r.InfCad();
    r.InfCad().Clear();
    EXPECT_EQ(copia.Count(), 2);
}

TEST(ProcDocument, JoinsDocumentAndProtocolDroppingTheDeclaration) {
    TProcDFe p(QStringLiteral("4.00"), nsNFe, QStringLiteral("nfeProc"), QStringLiteral("NFe"));
    // The declaration is only allowed at the very start of an XML document, so it has to go before
    // the text is placed inside the nfeProc element.
    p.XML_DFe = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
        "<infNFe Id=\"NFe1\"/></NFe>");
    p.XML_prot = QStringLiteral("<protNFe versao=\"4.00\"><infProt/></protNFe>");
    EXPECT_EQ(p.GerarXML(),
              QStringLiteral("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
                             "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe1\"/></NFe>"
                             "<protNFe versao=\"4.00\"><infProt/></protNFe></nfeProc>"));
    // With no document text the path is used instead, and a file that does not exist raises an
    // exception rather than producing a joined document without its note.
    TProcDFe vazio(QStringLiteral("4.00"), nsNFe, QStringLiteral("nfeProc"), QStringLiteral("NFe"));
    vazio.XML_prot = p.XML_prot;
    vazio.PathDFe = QStringLiteral("/nao/existe.xml");
    try {
        vazio.GerarXML();
        FAIL();
    } catch (const ERUVeException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Arquivo não encontrado"));
    }
}

TEST(ProcDocument, ProtocolFromFieldsAndFromCancellationReply) {
    QTemporaryDir dir;
    // The key has 44 digits. In the document it follows the prefix NFe inside the Id attribute,
    // and from there GerarXML has to recover it into chDFe.
    const QString chave = QStringLiteral("43180906929383000163550010000000261000010301");
    const QString doc = dir.filePath(QStringLiteral("nfe.xml"));
    QFile f(doc);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe" + chave.toLatin1() +
             "\" versao=\"4.00\"/></NFe>"));
    // Closing flushes the content to disk, since the component opens the file by its path.
    f.close();

    // Neither protocol XML nor a reply file is given, so the protocol is built from the fields set
    // below.
    TProcDFe campos(QStringLiteral("4.00"), nsNFe, QStringLiteral("nfeProc"), QStringLiteral("NFe"));
    campos.PathDFe = doc;
    // The hyphen must not reach the output: the Id is made of ID and the digits alone.
    campos.nProt = QStringLiteral("143-180006932433");
    campos.verAplic = QStringLiteral("RS201809141107");
    campos.dhRecbto = QDateTime(QDate(2018, 9, 25), QTime(16, 21, 5), Qt::OffsetFromUTC, -3 * 3600);
    campos.cStat = 100;
    RUVeDFeUtil::TimeZoneConfGlobal().ModoDeteccao = TTimeZoneModoDeteccao::tzPCN; // by the state of verAplic
    const QString xml = campos.GerarXML();
    // The setting is shared by the whole process, so it returns to its defaults before other tests
    // run.
    RUVeDFeUtil::TimeZoneConfGlobal() = TTimeZoneConf();
    EXPECT_EQ(campos.chDFe, chave);
    EXPECT_TRUE(xml.contains(
        QStringLiteral("<protNFe versao=\"4.00\"><infProt Id=\"ID143180006932433\"><tpAmb>1</tpAmb>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<dhRecbto>2018-09-25T16:21:05-03:00</dhRecbto>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<chNFe>") + chave + QStringLiteral("</chNFe>")));

    const QString sit = dir.filePath(QStringLiteral("sit.xml"));
    QFile s(sit);
    ASSERT_TRUE(s.open(QIODevice::WriteOnly));
    // A cancelled note carries two protocols: 111 for the authorisation and 222, a day later, for
    // the cancellation. With status 101 the joined document has to take the number and the date of
    // the second.
    s.write("<retConsSitNFe><tpAmb>2</tpAmb><cStat>101</cStat><xMotivo>Cancelamento homologado</xMotivo>"
            "<protNFe><infProt><dhRecbto>2018-09-25T16:21:05-03:00</dhRecbto><nProt>111</nProt></infProt></"
            "protNFe>"
            "<retCancNFe><infCanc><dhRecbto>2018-09-26T08:00:00-03:00</dhRecbto><nProt>222</nProt></infCanc>"
            "</retCancNFe></retConsSitNFe>");
    s.close();
    TProcDFe canc(QStringLiteral("4.00"), nsNFe, QStringLiteral("nfeProc"), QStringLiteral("NFe"));
    canc.PathDFe = doc;
    canc.PathRetConsSitDFe = sit;
    // The returned text is not needed, because the call also leaves the protocol it built in
    // XML_prot.
    canc.GerarXML();
    EXPECT_TRUE(canc.XML_prot.contains(QStringLiteral("<infProt Id=\"ID222\">")));
    EXPECT_TRUE(canc.XML_prot.contains(
        QStringLiteral("<dhRecbto>2018-09-26T08:00:00-03:00</dhRecbto><nProt>222</nProt>")));
    EXPECT_TRUE(canc.XML_prot.contains(QStringLiteral("<cStat>101</cStat>")));

    // Built with unrelated arguments, so that matching values afterwards can only come from
    // Assign.
    TProcDFe copia(QStringLiteral("x"), QString(), QString(), QString());
    copia.Assign(canc);
    EXPECT_EQ(copia.XML_prot, canc.XML_prot);
    EXPECT_EQ(copia.PathRetConsSitDFe, sit);
}

} // namespace

// An answer whose elements stand under a prefix declared on its root reads as the same answer without it.
TEST(CommonReplies, ReceiptReplyUnderAPrefixReadsAlike) {
    QString prefixado = retornoRecibo(104, QStringLiteral("2"));
    // Adds the prefix to opening and closing tags alike. Attributes are untouched because the
    // pattern needs a < directly before the name.
    prefixado.replace(QRegularExpression(QStringLiteral("<(/?)(\\w+)")), QStringLiteral("<\\1ns2:\\2"));
    // This has to follow the general replacement, since it looks for the root with its prefix
    // already in place. The space after the name limits it to the opening tag.
    prefixado.replace(
        QStringLiteral("<ns2:retConsReciNFe "),
        QStringLiteral("<ns2:retConsReciNFe xmlns:ns2=\"http://www.portalfiscal.inf.br/nfe\" "));
    TRetConsReciDFe r(QStringLiteral("NFe"));
    r.Leitor().Arquivo = prefixado;
    ASSERT_TRUE(r.LerXML());
    EXPECT_EQ(r.cStat, 104);
    EXPECT_EQ(r.nRec, QStringLiteral("431000012345678"));
    ASSERT_EQ(r.ProtDFe().Count(), 2);
    EXPECT_EQ(r.ProtDFe()[1].chDFe, QString(44, QLatin1Char('2')));
    EXPECT_EQ(r.ProtDFe()[0].nProt, QStringLiteral("143180006932433"));
    EXPECT_EQ(r.ProtDFe()[0].dhRecbto.offsetFromUtc(), -3 * 3600);
    // Prefixes may be ignored while reading, but the text held by the reader must stay as it
    // arrived.
    EXPECT_EQ(r.Leitor().Arquivo, prefixado);
}
