// The CT-e reader: documents of each kind alone or in their envelope, the roots it refuses, what it reads of
// the protocol, the QR code and the signature, names in any prefix, a fresh tree on each reading, and the
// texts it refuses by element instead of reading them as zero.

#include "cte_xml_teste.h"
#include "fiscal/dfe/leitura_xml.h"
#include "platform/base/convert_error.h"

#include <QRegularExpression>

using namespace cte_teste;

namespace {

// A document of the kind written with a protocol: the envelope text, and the bare document cut out of it.
struct Documento {
    // The writing made while nProt is filled: its root is the envelope of the kind, such as
    // cteProc, with the document and its protCTe inside.
    QString envelope;
    // The writing of the same model once nProt is empty, so the root is the document itself.
    // Several tests swap pieces of this text by exact match, such as "<CTe " with its trailing
    // space, and so depend on how the writer spells its tags.
    QString bare;
};

// Fills one model through preencher, gives its procCTe the protocol fields the tests read back,
// and writes it twice. Both texts come from the same data, so they differ by the protocol's
// envelope and not by the document. The tests repeat these values as literals, so a change here
// has to be made there as well.
Documento documento(int modelo, TCTeTipoCTe tipo, double versao = 4) {
    TCTe c;
    preencher(c, modelo, versao, tipo);
    c.procCTe->tpAmb = TRUVeTipoAmbiente::taHomologacao;
    c.procCTe->verAplic = QStringLiteral("SP-CTe-2026");
    c.procCTe->chCTe = QStringLiteral("35260411222333000181570010000001231123456782");
    // The offset is given in seconds: -3 * 3600 is -10800, which is written as -03:00. The last
    // protocol case searches for that exact text.
    c.procCTe->dhRecbto = QDateTime(QDate(2024, 1, 2), QTime(10, 11, 12), Qt::OffsetFromUTC, -3 * 3600);
    c.procCTe->nProt = QStringLiteral("135260000001234");
    c.procCTe->digVal = QStringLiteral("c2FtcGxlZGlnZXN0dmFsdWU9PT0=");
    c.procCTe->cStat = 100;
    c.procCTe->xMotivo = QStringLiteral("Autorizado o uso do CT-e");
    c.procCTe->Id = QStringLiteral("CTe135260000001234");
    c.procCTe->cMsg = 200;
    c.procCTe->xMsg = QStringLiteral("Mensagem do fisco");
    Documento d;
    d.envelope = escrever(c).xml;
    // An empty protocol number is enough for the writer to leave the envelope out, though cStat,
    // digVal and the other fields stay filled. The line has to come after the envelope was taken.
    c.procCTe->nProt.clear();
    d.bare = escrever(c).xml;
    return d;
}

// Reads the text into a model of its own and returns the message of the refusal. An empty result
// means the text was accepted, so a test that expects a message also fails when the reader lets
// the text through. An exception that is no ERUVeException passes on to the calling test.
QString mensagem(const QByteArray& xml) {
    TCTe c;
    try {
        lerDocumento(c, xml);
    } catch (const ERUVeException& e) {
        return e.Message();
    }
    return QString();
}

} // namespace

TEST(CTeReader, EachKindBareAndInItsEnvelope) {
    using T = TCTeTipoCTe;
    struct Caso {
        const char* nome;
        int modelo;
        T tipo;
        const char* envelope;
    };
    // The CT-e and the simplified CT-e share model 57 and are told apart by the type alone, while
    // 67 makes a CT-e OS even with the type of an ordinary CT-e.
    const Caso casos[] = {{"CT-e", 57, T::tcComplemento, "cteProc"},
                          {"CT-e OS", 67, T::tcComplemento, "cteOSProc"},
                          {"simplified CT-e", 57, T::tcCTeSimp, "cteProcSimp"},
                          {"GTV-e", 64, T::tcGTVe, "GTVeProc"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const Documento d = documento(c.modelo, c.tipo);
        // The space after the name is part of the check: without it "<cteProc" would also match
        // the start of "<cteProcSimp".
        ASSERT_TRUE(d.envelope.startsWith(QStringLiteral("<%1 ").arg(QLatin1String(c.envelope))));
        TCTe bare;
        lerDocumento(bare, d.bare.toUtf8());
        EXPECT_TRUE(bare.procCTe->nProt.isEmpty());
        EXPECT_EQ(bare.ide->modelo, c.modelo);
        EXPECT_EQ(bare.ide->tpCTe, c.tipo);
        EXPECT_EQ(bare.Emit->xNome, QStringLiteral("TRANSPORTES EXEMPLO LTDA"));
        EXPECT_EQ(bare.infCTe->versao, 4.0);
        // The mark is set by a completed reading; a refused one leaves it false, as the refusal
        // test below holds.
        EXPECT_TRUE(bare.lidoDeArquivo);

        TCTe proc;
        lerDocumento(proc, d.envelope.toUtf8());
        const TProcCTe& p = *proc.procCTe;
        EXPECT_EQ(p.nProt, QStringLiteral("135260000001234"));
        EXPECT_EQ(p.tpAmb, TRUVeTipoAmbiente::taHomologacao);
        EXPECT_EQ(p.verAplic, QStringLiteral("SP-CTe-2026"));
        EXPECT_EQ(p.cStat, 100);
        EXPECT_EQ(p.xMotivo, QStringLiteral("Autorizado o uso do CT-e"));
        EXPECT_EQ(p.digVal, QStringLiteral("c2FtcGxlZGlnZXN0dmFsdWU9PT0="));
        EXPECT_EQ(p.Id, QStringLiteral("CTe135260000001234"));
        EXPECT_EQ(p.cMsg, 200);
        EXPECT_EQ(p.xMsg, QStringLiteral("Mensagem do fisco"));
        // The instant keeps the offset it was received at.
        EXPECT_EQ(p.dhRecbto.date(), QDate(2024, 1, 2));
        EXPECT_EQ(p.dhRecbto.time(), QTime(10, 11, 12));
        EXPECT_EQ(p.dhRecbto.offsetFromUtc(), -3 * 3600);
        // What the writer gives back of a read protocol is what was read.
        EXPECT_EQ(elemento(escrever(proc).xml, QStringLiteral("protCTe")),
                  elemento(d.envelope, QStringLiteral("protCTe")));
    }
}

TEST(CTeReader, KindFollowsIdeNotTheRoot) {
    const Documento cte = documento(57, TCTeTipoCTe::tcComplemento);
    // cteProc looks for the CT-e inside: a CT-e OS there is no document of it.
    const Documento os = documento(67, TCTeTipoCTe::tcNormal);
    // The tags of the envelope are renamed and the CT-e OS inside stays as it was, so the refusal
    // comes from the pairing of envelope and content and not from broken XML.
    QString trocado = os.envelope;
    trocado.replace(QLatin1String("<cteOSProc "), QLatin1String("<cteProc "))
        .replace(QLatin1String("</cteOSProc>"), QLatin1String("</cteProc>"));
    EXPECT_EQ(mensagem(trocado.toUtf8()), QStringLiteral("Arquivo Xml incorreto."));

    // Any other root is the document itself when it holds infCte.
    QString outra = cte.bare;
    outra.replace(QLatin1String("<CTe "), QLatin1String("<nfeProc "))
        .replace(QLatin1String("</CTe>"), QLatin1String("</nfeProc>"));
    TCTe lido;
    lerDocumento(lido, outra.toUtf8());
    EXPECT_EQ(lido.rem->xNome, QStringLiteral("REMETENTE EXEMPLO SA"));

    // tpCTe 4 is a GTV-e whatever the root: its origin is read, not the CT-e's parties.
    QString gtve = cte.bare;
    // The writer gave tcComplemento as 1; turning it into 4 changes the kind while the root stays
    // CTe. The origin group is put in just before vPrest because the CT-e text has none.
    gtve.replace(QLatin1String("<tpCTe>1</tpCTe>"), QLatin1String("<tpCTe>4</tpCTe>"))
        .replace(QLatin1String("<vPrest>"),
                 QLatin1String("<origem><xLgr>RUA A</xLgr><nro>1</nro><xBairro>B</xBairro>"
                               "<cMun>3550308</cMun><xMun>SAO PAULO</xMun><UF>SP</UF>"
                               "</origem><vPrest>"));
    TCTe g;
    lerDocumento(g, gtve.toUtf8());
    EXPECT_EQ(g.ide->tpCTe, TCTeTipoCTe::tcGTVe);
    EXPECT_EQ(g.origem->xLgr, QStringLiteral("RUA A"));
    // The text still holds a vPrest with its value, so a zero here means that the group was passed
    // over for this kind, not that it was missing.
    EXPECT_EQ(g.vPrest->vTPrest, Currency()) << "a GTV-e has no service value";

    // Model 67 with tpCTe 0 is a CT-e OS: its taker is read, the CT-e's sender is not.
    const Documento normalOS = documento(67, TCTeTipoCTe::tcNormal);
    QString comRem = normalOS.bare;
    // The sender is added to the text on purpose: only with a rem present does the empty name
    // below show that the CT-e OS reading skips it.
    comRem.replace(QLatin1String("<toma>"),
                   QLatin1String("<rem><CNPJ>11444777000161</CNPJ><xNome>NAO LIDO</xNome></rem><toma>"));
    TCTe o;
    lerDocumento(o, comRem.toUtf8());
    EXPECT_EQ(o.toma->xNome, QStringLiteral("TOMADOR EXEMPLO LTDA"));
    EXPECT_TRUE(o.rem->xNome.isEmpty());
}

TEST(CTeReader, VersionQrCodeAndSignatureAsTheyCome) {
    const Documento d = documento(57, TCTeTipoCTe::tcComplemento);
    QString virgula = d.bare;
    // The version attribute may carry a decimal comma. This holds for the version and not for
    // amounts: a vTPrest of 150,00 is refused further down.
    virgula.replace(QLatin1String("versao=\"4.00\""), QLatin1String("versao=\"4,00\""));
    TCTe v;
    lerDocumento(v, virgula.toUtf8());
    EXPECT_EQ(v.infCTe->versao, 4.0);

    const QString url =
        QStringLiteral("https://homologacao.nfe.fazenda.sp.gov.br/CTeConsulta/qrCode?chCTe=1&tpAmb=2");
    const QString assinatura = QStringLiteral(
        "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo><Reference URI=\"#CTe1\">"
        "<DigestValue>ZGln</DigestValue></Reference></SignedInfo><SignatureValue>dmFs</SignatureValue>"
        "</Signature>");
    // The address comes in two forms. In the first the CDATA section is real XML. In the second
    // its markers are escaped, so after parsing the text itself still begins with "<![CDATA[" and
    // the reader has to take the wrapper off. There the ampersand is escaped too, and both must
    // end as the same plain address.
    for (const QString& qr :
         {QStringLiteral("<![CDATA[%1]]>").arg(url),
          QStringLiteral("&lt;![CDATA[%1]]&gt;").arg(QString(url).replace('&', "&amp;"))}) {
        QString xml = d.bare;
        // The supplement and the signature are siblings that follow infCte, so both go in right
        // after its closing tag. The two-argument arg fills both places in one pass, so the
        // inserted address is not scanned for place marks.
        xml.replace(QLatin1String("</infCte>"),
                    QStringLiteral("</infCte><infCTeSupl><qrCodCTe>%1</qrCodCTe></infCTeSupl>%2")
                        .arg(qr, assinatura));
        TCTe c;
        lerDocumento(c, xml.toUtf8());
        EXPECT_EQ(c.infCTeSupl->qrCodCTe, url);
        // Without KeyInfo the certificate stays empty; the rest is read.
        EXPECT_EQ(c.signature->URI, QStringLiteral("#CTe1"));
        EXPECT_EQ(c.signature->DigestValue, QStringLiteral("ZGln"));
        EXPECT_EQ(c.signature->SignatureValue, QStringLiteral("dmFs"));
        EXPECT_TRUE(c.signature->X509Certificate.isEmpty());
    }
}

TEST(CTeReader, PrefixedNamesReadAsThePlainOnes) {
    TCTe simples, prefixado;
    // Two stored documents rather than written ones, since the prefix has to be on the element
    // names themselves. The fields compared reach several levels down, a collection and the
    // supplement, so a lookup by the full prefixed name would fail at one of them.
    lerDocumento(simples, arquivoFixture(QStringLiteral("cte_complemento.xml")));
    lerDocumento(prefixado, arquivoFixture(QStringLiteral("cte_complemento_prefixo.xml")));
    EXPECT_EQ(prefixado.infCTe->Id, simples.infCTe->Id);
    EXPECT_EQ(prefixado.ide->dhEmi, simples.ide->dhEmi);
    EXPECT_EQ(prefixado.rem->enderReme->xLgr, simples.rem->enderReme->xLgr);
    EXPECT_EQ(prefixado.imp->ICMS->ICMS00->vICMS, simples.imp->ICMS->ICMS00->vICMS);
    EXPECT_EQ(prefixado.infCteComp10->Count(), 1);
    // Signed on its own: the digest is of the prefixed form.
    EXPECT_EQ(prefixado.signature->DigestValue.size(), 28);
    EXPECT_EQ(prefixado.infCTeSupl->qrCodCTe, simples.infCTeSupl->qrCodCTe);
}

TEST(CTeReader, TheFrameMessages) {
    const Documento d = documento(57, TCTeTipoCTe::tcComplemento);
    // The reader accepts a null destination when it is built; the refusal comes from LerXml, which
    // is why the text is loaded first and only the reading sits in the try block.
    TCTeXmlReader semDestino(nullptr);
    semDestino.Arquivo = d.bare.toUtf8();
    try {
        semDestino.LerXml();
        ADD_FAILURE() << "read without a document";
    } catch (const ERUVeException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Destino não informado, informe a classe [TCTe] de destino."));
    }
    EXPECT_EQ(mensagem(QByteArray()), QStringLiteral("Arquivo Xml do CTe não carregado."));
    // Well-formed and in the right namespace, but with no infCte, which gets the same message as
    // an envelope holding the wrong kind.
    EXPECT_EQ(mensagem("<CTe xmlns=\"http://www.portalfiscal.inf.br/cte\"><ide/></CTe>"),
              QStringLiteral("Arquivo Xml incorreto."));
    QString semId = d.bare;
    // The pattern begins with a space, so it takes out the whole attribute together with its
    // separator and leaves well-formed XML. The version is still there, so the message can only be
    // about the Id.
    semId.replace(QRegularExpression(QStringLiteral(" Id=\"[^\"]*\"")), QString());
    EXPECT_EQ(mensagem(semId.toUtf8()), QStringLiteral("Não encontrei o atributo: Id."));
    QString semVersao = d.bare;
    semVersao.replace(QLatin1String(" versao=\"4.00\""), QString());
    EXPECT_EQ(mensagem(semVersao.toUtf8()), QStringLiteral("Não encontrei o atributo: versão."));
}

TEST(CTeReader, TextsThatAreNoValueAreRefusedByElement) {
    const QString base = documento(57, TCTeTipoCTe::tcComplemento).bare;
    struct Caso {
        // The piece of the written document to be swapped; it must occur in the text exactly,
        // which the loop asserts before it goes on.
        const char* de;
        // What takes its place. An empty text removes the element altogether.
        const char* para;
        const char* mensagem; // a piece of the refusal
    };
    // The cases go from letters inside numbers (the letter O in 15O.00) to codes outside their
    // tables, and from a thirteenth month to an offset of 33 hours. An absent vTPrest and an empty
    // one expect the same refusal, with '' as the text found.
    const Caso casos[] = {
        {"<vTPrest>150.00</vTPrest>", "<vTPrest>15O.00</vTPrest>", "vTPrest: '15O.00'"},
        {"<nCT>123</nCT>", "<nCT>12a</nCT>", "nCT: '12a'"},
        {"<CFOP>5353</CFOP>", "<CFOP></CFOP>", "CFOP"},
        {"<dhEmi>2026-04-10T10:15:00-03:00</dhEmi>", "<dhEmi>2026-13-45T10:15:00-03:00</dhEmi>", "dhEmi"},
        {"<dhEmi>2026-04-10T10:15:00-03:00</dhEmi>", "<dhEmi>2026-04-10T10:15:00-33:00</dhEmi>", "dhEmi"},
        {"<tpCTe>1</tpCTe>", "<tpCTe>9</tpCTe>", "tpCTe: '9'"},
        {"<modal>01</modal>", "<modal>77</modal>", "modal: '77'"},
        {"<CST>00</CST>", "<CST>0X</CST>", "CST: '0X'"},
        {"<CRT>3</CRT>", "<CRT>7</CRT>", "CRT: '7'"},
        {"versao=\"4.00\">", "versao=\"quatro\">", "quatro"},
        // An element of the layout in another namespace is no element of the document.
        {"<natOp>", "<natOp xmlns=\"urn:outro\">", "natOp"},
        {"<CTe xmlns=\"http://www.portalfiscal.inf.br/cte\">", "<CTe>", "namespace"},
        // Empty or foreign-formed values are refused, never read as 0,00.
        {"<vTPrest>150.00</vTPrest>", "<vTPrest>150,00</vTPrest>", "vTPrest: '150,00'"},
        {"<vTPrest>150.00</vTPrest>", "<vTPrest></vTPrest>", "vTPrest: ''"},
        {"<vTPrest>150.00</vTPrest>", "", "vTPrest: ''"},
        {"<tpImp>1</tpImp>", "<tpImp></tpImp>", "tpImp: ''"},
        {"<dhEmi>2026-04-10T10:15:00-03:00</dhEmi>", "<dhEmi>2026-04-10T10:15:00</dhEmi>",
         "dhEmi: '2026-04-10T10:15:00'"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.para);
        QString xml = base;
        ASSERT_TRUE(xml.contains(QLatin1String(c.de)));
        // Swaps the first occurrence by position, while replace with two texts would change each
        // one found. Tags such as CST can stand in more than one group, and one wrong value at a
        // time keeps the cause of the refusal plain.
        xml.replace(xml.indexOf(QLatin1String(c.de)), qsizetype(qstrlen(c.de)), QLatin1String(c.para));
        const QString m = mensagem(xml.toUtf8());
        EXPECT_TRUE(m.contains(QLatin1String(c.mensagem))) << m.toStdString();
    }
    // A required group left empty is refused by its own name.
    for (const char* grupo : {"ide", "emit"}) {
        SCOPED_TRACE(grupo);
        // The lazy match stops at the first closing tag of the group. The dot does not cross a
        // line break, so the pattern needs the group written on one line; the assertion below
        // fails if that changes.
        const QRegularExpression todo(QStringLiteral("<%1>.*?</%1>").arg(QLatin1String(grupo)));
        QString xml = base;
        ASSERT_TRUE(xml.contains(todo));
        // With nothing or with a single blank inside, the group is reported the same way, with ''
        // as its content.
        for (const QString& vazio : {QStringLiteral("<%1></%1>"), QStringLiteral("<%1> </%1>")}) {
            const QString m = mensagem(QString(xml).replace(todo, vazio.arg(QLatin1String(grupo))).toUtf8());
            EXPECT_TRUE(m.startsWith(QStringLiteral("Conteúdo inválido em %1: ''").arg(QLatin1String(grupo))))
                << m.toStdString();
        }
    }
    // The protocol's instant is in the schema's UTC form too: one without its offset is refused.
    QString proc = documento(57, TCTeTipoCTe::tcComplemento).envelope;
    ASSERT_TRUE(proc.contains(QLatin1String("<dhRecbto>2024-01-02T10:11:12-03:00</dhRecbto>")));
    proc.replace(QLatin1String("<dhRecbto>2024-01-02T10:11:12-03:00</dhRecbto>"),
                 QLatin1String("<dhRecbto>2024-01-02T10:11:12</dhRecbto>"));
    EXPECT_TRUE(mensagem(proc.toUtf8()).contains(QLatin1String("dhRecbto: '2024-01-02T10:11:12'")))
        << mensagem(proc.toUtf8()).toStdString();
    // The IBS/CBS situation and the government body raise their table's own message.
    TCTe c;
    preencher(c);
    preencherIBSCBS(c);
    c.ide->gCompraGov->tpEnteGov = TtpEnteGov::tcgUniao;
    c.ide->gCompraGov->pRedutor = 10;
    const QString reforma = escrever(c).xml;
    // Three zeros are the IBS/CBS situation; the ICMS one has two digits, so this replacement does
    // not touch it. Had nothing been replaced, the text would be read without a message and the
    // comparison would fail.
    QString cst = reforma;
    cst.replace(QLatin1String("<CST>000</CST>"), QLatin1String("<CST>999</CST>"));
    EXPECT_EQ(mensagem(cst.toUtf8()), QStringLiteral("Valor string inválido para TCSTIBSCBS: 999"));
    QString ente = reforma;
    ente.replace(QLatin1String("<tpEnteGov>1</tpEnteGov>"), QLatin1String("<tpEnteGov>8</tpEnteGov>"));
    EXPECT_EQ(mensagem(ente.toUtf8()), QStringLiteral("Valor string inválido para TtpEnteGov: 8"));
    // A refused document leaves nothing half read in the model it was given.
    TCTe anterior;
    lerDocumento(anterior, base.toUtf8());
    QString ruim = base;
    ruim.replace(QLatin1String("<vTPrest>150.00</vTPrest>"), QLatin1String("<vTPrest>x</vTPrest>"));
    TCTeXmlReader r(&anterior);
    r.Arquivo = ruim.toUtf8();
    // The model held a complete document before this reading. After the refusal it is empty:
    // neither the earlier document is kept nor the part read before the bad value, so a caller
    // cannot mistake either for the new one.
    EXPECT_THROW(r.LerXml(), EConvertError);
    EXPECT_TRUE(anterior.Emit->xNome.isEmpty());
    EXPECT_TRUE(anterior.infCTe->Id.isEmpty());
    EXPECT_FALSE(anterior.lidoDeArquivo);
    // No DOCTYPE, no entities.
    EXPECT_FALSE(mensagem("<!DOCTYPE CTe [<!ENTITY x \"y\">]><CTe/>").isEmpty());
}

TEST(CTeReader, EachReadingFillsAFreshDocument) {
    TCTe c;
    preencher(c);
    // Three entries let the counts tell the outcomes apart: a second reading that appended would
    // give 6, and the other document read after it would give more than its own single entry.
    for (int i = 0; i < 3; ++i) {
        TObsContCollectionItem* o = c.Compl->ObsCont->New();
        o->xCampo = QStringLiteral("campo%1").arg(i);
        o->xTexto = QStringLiteral("texto");
    }
    c.Compl->fluxo->pass->New()->xPass = QStringLiteral("P1");
    TObsContCollectionItem* fisco = c.Compl->ObsFisco->New();
    fisco->xTexto = QStringLiteral("fisco");
    fisco->xCampo = QStringLiteral("f");
    const QString primeiro = escrever(c).xml;
    TCTe segundoModelo;
    preencher(segundoModelo, 67, 4, TCTeTipoCTe::tcNormal);
    TObsContCollectionItem* so = segundoModelo.Compl->ObsCont->New();
    so->xCampo = QStringLiteral("so");
    so->xTexto = QStringLiteral("um");
    const QString segundo = escrever(segundoModelo).xml;

    TCTe lido;
    lerDocumento(lido, primeiro.toUtf8());
    EXPECT_EQ(lido.Compl->ObsCont->Count(), 3);
    lerDocumento(lido, primeiro.toUtf8());
    EXPECT_EQ(lido.Compl->ObsCont->Count(), 3) << "a second reading appends nothing";
    EXPECT_EQ(lido.Compl->fluxo->pass->Count(), 1);
    // The second document has one ObsCont entry and neither ObsFisco, pass nor a sender, so each
    // of these has to be emptied by the reading itself and not by a value that overwrites it.
    lerDocumento(lido, segundo.toUtf8());
    EXPECT_EQ(lido.Compl->ObsCont->Count(), 1);
    EXPECT_EQ(lido.Compl->ObsFisco->Count(), 0);
    EXPECT_EQ(lido.Compl->fluxo->pass->Count(), 0);
    EXPECT_TRUE(lido.rem->xNome.isEmpty()) << "the CT-e's sender is not carried into the CT-e OS";
}
