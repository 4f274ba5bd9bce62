// The CT-e writer's frame: the access key and what it sets in the model, the root and envelope of each kind
// and layout, the QR-code supplement, the signature options, the file name and the run that only validates.

#include "cte_xml_teste.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/dfe/leitura_xml.h"

using namespace cte_teste;

namespace {

// One expected outcome per row: modelo, tipo, versao and protocolo are fed to the model, while the
// remaining fields describe the XML that must come out. raiz is the outermost element and
// documento the one holding infCte, so the two differ only in rows with a protocol.
struct Raiz {
    const char* nome;
    int modelo;
    TCTeTipoCTe tipo;
    double versao;
    bool protocolo;
    const char* raiz;
    const char* documento;
    // True where the document element itself must carry versao, as in the rows for models 67 and
    // 64. In the model 57 rows the attribute must be absent there and is found on infCte alone.
    bool versaoNoDocumento;
};

} // namespace

// Each row is written and then parsed again, so the checks follow real element nesting rather than
// matching text.
TEST(CTeWriterFrame, RootAndEnvelopePerKindLayoutAndProtocol) {
    using T = TCTeTipoCTe;
    // Neither modelo nor tipo settles the root alone: 57 gives CTe with tcNormal but CTeSimp with
    // tcCTeSimp, and tcNormal gives CTeOS once the model is 67.
    const Raiz casos[] = {
        {"CT-e", 57, T::tcNormal, 4, false, "CTe", "CTe", false},
        {"CT-e with protocol", 57, T::tcNormal, 4, true, "cteProc", "CTe", false},
        {"CT-e 3.00 with protocol", 57, T::tcComplemento, 3, true, "cteProc", "CTe", false},
        {"CT-e OS", 67, T::tcNormal, 4, false, "CTeOS", "CTeOS", true},
        {"CT-e OS with protocol", 67, T::tcNormal, 4, true, "cteOSProc", "CTeOS", true},
        {"GTV-e", 64, T::tcGTVe, 4, false, "GTVe", "GTVe", true},
        {"GTV-e with protocol", 64, T::tcGTVe, 3, true, "GTVeProc", "GTVe", true},
        {"simplified CT-e", 57, T::tcCTeSimp, 4, false, "CTeSimp", "CTeSimp", false},
        {"substitute simplified CT-e", 57, T::tcSubstCTeSimpl, 4, true, "cteProcSimp", "CTeSimp", false},
    };
    for (const Raiz& c : casos) {
        SCOPED_TRACE(c.nome);
        TCTe cte;
        preencher(cte, c.modelo, c.versao, c.tipo);
        if (c.protocolo) {
            cte.procCTe->nProt = QStringLiteral("135260000001234");
            cte.procCTe->cStat = 100;
            // Built without an offset, so the -03:00 expected further down has to be supplied by
            // the writer.
            cte.procCTe->dhRecbto = QDateTime(QDate(2026, 4, 10), QTime(10, 16, 2));
        }
        const Escrito e = escrever(cte);
        TRUVeXmlDocument d;
        d.LoadFromXml(e.xml.toUtf8());
        const TRUVeXmlNode* raiz = d.Root();
        ASSERT_TRUE(raiz);
        EXPECT_EQ(raiz->LocalName(), QLatin1String(c.raiz));
        EXPECT_EQ(talvex::dfe::namespaceDe(raiz), Ns);
        // With a protocol the root is the envelope and the document is its first child; without
        // one the root is already the document.
        const TRUVeXmlNode* doc = c.protocolo ? raiz->Childrens().Items(0) : raiz;
        EXPECT_EQ(doc->LocalName(), QLatin1String(c.documento));
        // Two decimals are part of the expected text: 4 becomes "4.00" and 3 becomes "3.00".
        const QString versao = QString::number(c.versao, 'f', 2);
        // The empty QString stands for an attribute that is not there.
        EXPECT_EQ(talvex::dfe::atributo(doc, "versao"), c.versaoNoDocumento ? versao : QString());
        EXPECT_EQ(talvex::dfe::atributo(talvex::dfe::filho(doc, "infCte"), "versao"), versao);
        if (c.protocolo) {
            EXPECT_EQ(talvex::dfe::atributo(raiz, "versao"), versao);
            // Exactly the document and its protocol, in that order. The assertion stops the test
            // before Items(1) is read from a shorter list.
            ASSERT_EQ(raiz->Childrens().Count(), 2);
            const TRUVeXmlNode* prot = raiz->Childrens().Items(1);
            EXPECT_EQ(prot->LocalName(), QLatin1String("protCTe"));
            const TRUVeXmlNode* inf = talvex::dfe::filho(prot, "infProt");
            EXPECT_EQ(talvex::dfe::texto(inf, "cStat"), QLatin1String("100"));
            EXPECT_EQ(talvex::dfe::texto(inf, "dhRecbto"), QLatin1String("2026-04-10T10:16:02-03:00"));
        }
    }
}

// The writer works on the caller's model: generating the XML fills in Id, cCT and cDV, which is
// why the checks read them back from the model as well as from the XML.
TEST(CTeWriterFrame, KeyIdCheckDigitAndNumericCode) {
    // A code of 0 is drawn, kept in the model, and a second run gives the same key.
    TCTe sorteado;
    preencher(sorteado);
    sorteado.ide->cCT = 0;
    TCTeXmlWriter w(sorteado);
    w.GerarXml();
    const QString chave = w.ChaveAcesso();
    // The position checks below rely on the full length: 43 digits of content plus one check
    // digit.
    ASSERT_EQ(chave.size(), 44);
    EXPECT_TRUE(RUVeDFeUtil::ValidarChave(chave));
    EXPECT_EQ(sorteado.infCTe->Id, QStringLiteral("CTe") + chave);
    EXPECT_NE(sorteado.ide->cCT, 0);
    // The code starts at index 35, after state (2), year and month (4), issuer (14), model (2),
    // series (3), number (9) and emission type (1).
    EXPECT_EQ(sorteado.ide->cCT, chave.mid(35, 8).toInt());
    EXPECT_EQ(sorteado.ide->cDV, chave.right(1).toInt());
    EXPECT_EQ(w.ObterNomeArquivo(), chave + QStringLiteral("-cte.xml"));
    // Since the drawn code now sits in cCT, it is no longer 0 and nothing is drawn again. A fresh
    // draw here would change the key of a document already generated.
    w.GerarXml();
    EXPECT_EQ(w.ChaveAcesso(), chave);

    // A given code is kept; the key carries the layout's fields in their places.
    TCTe dado;
    preencher(dado);
    // A stale digit that must be replaced. Modulo 11 over this key gives a weighted sum of 515,
    // remainder 9, hence the digit 11 - 9 = 2.
    dado.ide->cDV = 9;
    const Escrito e = escrever(dado);
    // Skipping the "CTe" prefix and leaving out the check digit, the key reads 35, 2604,
    // 11222333000181, 57, 001, 000000123, 1, 12345678.
    EXPECT_EQ(dado.infCTe->Id.mid(3, 43), QStringLiteral("3526041122233300018157001000000123112345678"));
    EXPECT_EQ(dado.ide->cCT, 12345678);
    EXPECT_EQ(dado.ide->cDV, dado.infCTe->Id.right(1).toInt());
    EXPECT_TRUE(tem(e.xml, QStringLiteral("<cDV>%1</cDV>").arg(dado.ide->cDV)));

    // A person issues under a CPF: the key holds it padded to 14, the issuer writes CPF.
    TCTe cpf;
    preencher(cpf);
    // The CPF goes into the CNPJ field, punctuation included; its 11 digits decide which element
    // is written.
    cpf.Emit->CNPJ = QStringLiteral("529.982.247-25");
    const Escrito p = escrever(cpf);
    // Offset 9 is the 3-letter prefix plus the 6 digits of state, year and month. Three zeros pad
    // the CPF here, but not in the emit element.
    EXPECT_EQ(cpf.infCTe->Id.mid(9, 14), QStringLiteral("00052998224725"));
    EXPECT_TRUE(tem(elemento(p.xml, QStringLiteral("emit")), QStringLiteral("<CPF>52998224725</CPF>")));
}

TEST(CTeWriterFrame, QrCodeSupplementAsCdataWithItsSizeRule) {
    struct Caso {
        int tamanho;
        bool alerta;
    };
    // An empty code drops the whole group, 40 characters pass silently, and 30 fall below the
    // minimum.
    for (const Caso c : {Caso{0, false}, Caso{40, false}, Caso{30, true}}) {
        SCOPED_TRACE(c.tamanho);
        TCTe cte;
        preencher(cte);
        cte.infCTeSupl->qrCodCTe = QString(c.tamanho, QLatin1Char('q'));
        const Escrito e = escrever(cte);
        if (c.tamanho == 0) {
            EXPECT_FALSE(tem(e.xml, QStringLiteral("infCTeSupl")));
            continue;
        }
        // Checked for the short code too: the size rule raises an alert but does not hold back the
        // value.
        EXPECT_TRUE(
            tem(e.xml, QStringLiteral("<qrCodCTe><![CDATA[%1]]></qrCodCTe>").arg(cte.infCTeSupl->qrCodCTe)));
        EXPECT_EQ(e.alertas.filter(QStringLiteral("qrCodCTe")).size(), c.alerta ? 1 : 0)
            << e.alertas.join('\n').toStdString();
        if (c.alerta)
            EXPECT_TRUE(e.alertas.filter(QStringLiteral("qrCodCTe"))
                            .front()
                            .contains(QStringLiteral("Tamanho menor que o mínimo permitido")));
    }
}

TEST(CTeWriterFrame, SignatureWrittenByTheOption) {
    using A = TRUVeTagAssinatura;
    struct Caso {
        A opcao;
        bool assinado;
        bool escrita;
    };
    // A document counts as signed here when the digest, signature value and certificate are
    // filled. The two conditional options appear with both states, as they must give opposite
    // results.
    const Caso casos[] = {{A::taSempre, false, true},
                          {A::taNunca, true, false},
                          {A::taSomenteSeAssinada, true, true},
                          {A::taSomenteSeAssinada, false, false},
                          {A::taSomenteParaNaoAssinada, false, true},
                          {A::taSomenteParaNaoAssinada, true, false}};
    for (const Caso& c : casos) {
        // Option and state are folded into one number, so a failure in the trace points to a
        // single row.
        SCOPED_TRACE(int(c.opcao) * 10 + c.assinado);
        TCTe cte;
        preencher(cte);
        if (c.assinado) {
            cte.signature->DigestValue = QStringLiteral("ZGlnZXN0");
            cte.signature->SignatureValue = QStringLiteral("dmFsb3I=");
            cte.signature->X509Certificate = QStringLiteral("Y2VydA==");
        }
        const Escrito e = escrever(cte, [&](TCTeXmlWriter& w) { w.Opcoes().GerarTagAssinatura = c.opcao; });
        EXPECT_EQ(tem(e.xml, QStringLiteral("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">")),
                  c.escrita);
        if (c.escrita) {
            // The reference needs the final Id, so it can only be set once the key is known.
            EXPECT_EQ(cte.signature->URI, QStringLiteral("#") + cte.infCTe->Id);
            EXPECT_TRUE(tem(e.xml, QStringLiteral("URI=\"#%1\"").arg(cte.infCTe->Id)));
            // Inside the document element, after infCte.
            EXPECT_LT(e.xml.indexOf(QLatin1String("</infCte>")), e.xml.indexOf(QLatin1String("<Signature")));
        }
    }
}

TEST(CTeWriterFrame, OnlyValidatingGivesTheSameAlertsAndNoLeaves) {
    TCTe cte;
    preencher(cte);
    cte.ide->natOp.clear();                // required: an empty element and an alert
    cte.Compl->xCaracAd.clear();           // optional: nothing at all
    cte.Emit->xNome = QStringLiteral("X"); // below its minimum, but one character only
    cte.rem->xNome = QString(61, QLatin1Char('R'));
    const Escrito normal = escrever(cte);
    EXPECT_TRUE(tem(normal.xml, QStringLiteral("<natOp></natOp>")));
    EXPECT_EQ(normal.alertas.filter(QStringLiteral("/natOp(")).size(), 1);
    EXPECT_TRUE(normal.alertas.filter(QStringLiteral("/natOp("))
                    .front()
                    .contains(QStringLiteral("Nenhum valor informado")));
    EXPECT_FALSE(tem(normal.xml, QStringLiteral("xCaracAd")));
    EXPECT_TRUE(normal.alertas.filter(QStringLiteral("xCaracAd")).isEmpty());
    // xNome exists in the issuer's group too, so the filter includes the field number to pick out
    // the alert for rem.
    const QStringList nome = normal.alertas.filter(QStringLiteral("#042/xNome"));
    ASSERT_EQ(nome.size(), 1);
    EXPECT_TRUE(nome.front().contains(QStringLiteral("Tamanho maior que o máximo permitido [")));
    EXPECT_TRUE(tem(normal.xml, QString(61, QLatin1Char('R')))) << "the value is still written";

    // A fresh model, because the first run has already written into the other one. xCaracAd stays
    // filled this time, and the alert lists still match since it raises none either way.
    TCTe mesmo;
    preencher(mesmo);
    mesmo.ide->natOp.clear();
    mesmo.Emit->xNome = QStringLiteral("X");
    mesmo.rem->xNome = QString(61, QLatin1Char('R'));
    const Escrito validar = escrever(mesmo, [](TCTeXmlWriter& w) { w.Opcoes().SomenteValidar = true; });
    EXPECT_EQ(validar.alertas, normal.alertas);
    EXPECT_TRUE(tem(validar.xml, QStringLiteral("<ide>")));
    // Groups such as ide are still opened, but the leaf values inside them are left out.
    EXPECT_FALSE(tem(validar.xml, QStringLiteral("<cUF>")));
}

TEST(CTeWriterFrame, DateTimesCarryTheirOffsetOrTheIssuersState) {
    TCTe cte;
    preencher(cte);
    // An instant taken with an offset keeps it; a clock time takes the issuer state's, whatever the machine.
    cte.ide->dhEmi = QDateTime(QDate(2026, 4, 10), QTime(10, 15, 0), Qt::OffsetFromUTC, -4 * 3600);
    // The issuer's state would give -03:00, so -04:00 shows that the value's own offset wins.
    EXPECT_TRUE(tem(escrever(cte).xml, QStringLiteral("<dhEmi>2026-04-10T10:15:00-04:00</dhEmi>")));
    cte.ide->dhEmi = QDateTime(QDate(2026, 4, 10), QTime(10, 15, 0));
    EXPECT_TRUE(tem(escrever(cte).xml, QStringLiteral("<dhEmi>2026-04-10T10:15:00-03:00</dhEmi>")));
    cte.ide->cUF = 13; // Amazonas
    EXPECT_TRUE(tem(escrever(cte).xml, QStringLiteral("<dhEmi>2026-04-10T10:15:00-04:00</dhEmi>")));
    // A fixed offset set for the component.
    const Escrito manual = escrever(cte, [](TCTeXmlWriter& w) {
        w.TimeZoneConf = {TTimeZoneModoDeteccao::tzManual, QStringLiteral("-02:00")};
    });
    // The manual offset beats the -04:00 of state 13, which is still set. It belongs to that one
    // writer, not to the model, so the next call starts without it.
    EXPECT_TRUE(tem(manual.xml, QStringLiteral("<dhEmi>2026-04-10T10:15:00-02:00</dhEmi>")));
    // Layout 2.00 writes the clock time alone.
    cte.infCTe->versao = 2;
    EXPECT_TRUE(tem(escrever(cte).xml, QStringLiteral("<dhEmi>2026-04-10T10:15:00</dhEmi>")));
}
