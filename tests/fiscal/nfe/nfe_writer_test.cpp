/*
 * Fills a TNFe model through the fixture's preencher, changes the few fields a case is about, runs
 * TNFeXmlWriter and compares the XML with literal text. GerarXml also writes back into the model:
 * the document ID, check digit, number code and signature URI are read from the TNFe after the
 * call, so assertions on them must follow it. Each case therefore starts from a fresh model unless
 * it means to show what a second run does. The last test calls dataHoraComOffset directly and
 * changes the process-wide time zone setting, which the offsets in the expected texts depend on.
 */
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/nfe/nfe_writer.h"

#include "fiscal/dfe/xml_writer.h"
#include "fiscal/nfe/nfe_proc.h"
#include "nfe_model_fixture.h"

#include <gtest/gtest.h>

using namespace nfe_teste;

namespace {

// Inputs of one access key and the 44 digits they must produce. The model and the emission type
// also sit in the key but are not listed here, so they have to come from preencher.
struct CasoChave {
    int cUF;
    QDate dEmi;
    const char* cnpj;
    int serie, nNF, cNF;
    const char* chave;
};

} // namespace

// Keys of real authorised documents: every field lands in its place and the check digit matches, including
// the remainder-0/1 case that gives digit 0.
TEST(NFeWriterChave, ChavesDeDocumentosReais) {
    // The first key splits into 43 (state), 1809 (year and month), the 14-digit CNPJ, 55 (model),
    // 001 (series), 000000026 (number), 1 (emission type), 00001030 (number code) and 1 (check
    // digit). Numbers are padded with zeros on the left, which is why 26 and 1030 are short enough
    // to expose a wrong width.
    const CasoChave casos[] = {
        {43, QDate(2018, 9, 25), "06929383000163", 1, 26, 1030,
         "43180906929383000163550010000000261000010301"},
        {35, QDate(2017, 3, 15), "58716523000119", 1, 30, 30, "35170358716523000119550010000000301000000300"},
    };
    for (const CasoChave& c : casos) {
        TNFe n;
        preencher(n);
        n.Ide.cUF = c.cUF;
        n.Ide.dEmi = QDateTime(c.dEmi, QTime(10, 0));
        n.Emit.CNPJCPF = QLatin1String(c.cnpj);
        n.Ide.serie = c.serie;
        n.Ide.nNF = c.nNF;
        n.Ide.cNF = c.cNF;
        TNFeXmlWriter w(n);
        w.GerarXml();
        EXPECT_EQ(n.infNFe.ID, QStringLiteral("NFe") + QLatin1String(c.chave));
        // Modulo 11 with weights 2 to 9 repeating from the right: the first key sums to 527,
        // remainder 10, so the digit is 11 - 10 = 1. The second sums to 496, remainder 1, where 11
        // - 1 would need two digits, so it becomes 0.
        EXPECT_EQ(n.Ide.cDV, QString(QLatin1String(c.chave)).right(1).toInt());
        // The file name carries the bare key, without the "NFe" prefix that the ID has.
        EXPECT_EQ(w.ObterNomeArquivo(), QLatin1String(c.chave) + QStringLiteral("-nfe.xml"));
        EXPECT_TRUE(RUVeDFeUtil::ValidarChave(QLatin1String(c.chave)));
    }
}

// Covers how the requested cNF is turned into the eight digits of the key: 0 and -1 ask for a
// generated code, other negative values give 00000000, and a positive value is used as it stands.
TEST(NFeWriterChave, CodigoNumerico) {
    struct Caso {
        int pedido;
        bool aleatorio;
    } casos[] = {{0, true}, {-1, true}, {-2, false}, {-7, false}, {87654321, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pedido);
        TNFe n;
        preencher(n);
        n.Ide.cNF = c.pedido;
        TNFeXmlWriter w(n);
        w.GerarXml();
        const QString chave = n.infNFe.ID.mid(3);
        // The code starts at offset 35 because 2 + 4 + 14 + 2 + 3 + 9 + 1 digits come before it.
        const QString codigo = chave.mid(35, 8);
        EXPECT_EQ(grupo(xml(w), QStringLiteral("cNF")), QStringLiteral("<cNF>%1</cNF>").arg(codigo));
        if (c.aleatorio) {
            // A generated code differs from run to run, so the test checks the rule it must meet
            // against the document number instead of a fixed value. It must also be stored in the
            // model, or the next run would draw another one and change the key.
            EXPECT_TRUE(RUVeDFeUtil::ValidarCodigoDFe(codigo.toInt(), n.Ide.nNF));
            EXPECT_EQ(n.Ide.cNF, codigo.toInt());
        } else {
            EXPECT_EQ(codigo, c.pedido > 0 ? QString::number(c.pedido) : QStringLiteral("00000000"));
        }
        // Writing again gives the same key.
        w.GerarXml();
        // For the requests 0 and -1 this holds only because the first run left its code in
        // n.Ide.cNF.
        EXPECT_EQ(n.infNFe.ID.mid(3), chave);
        EXPECT_EQ(RUVeDFeUtil::Modulo11(chave.left(43)), chave.right(1).toInt());
    }
}

// A null issue date must not shorten the key: the ID keeps 3 + 44 = 47 characters, and the four
// digits after "NFe" and the state read 9912.
TEST(NFeWriterChave, SemDataDeEmissao) {
    TNFe n;
    preencher(n);
    n.Ide.dEmi = QDateTime();
    TNFeXmlWriter w(n);
    w.GerarXml();
    EXPECT_EQ(n.infNFe.ID.size(), 47);
    EXPECT_EQ(n.infNFe.ID.mid(5, 4), QStringLiteral("9912"));
    EXPECT_EQ(n.Ide.cNF, 12345678);
}

TEST(NFeWriterChave, AvulsaEntraNaChave) {
    TNFe n;
    preencher(n);
    n.Avulsa.CNPJ = QStringLiteral("00394460005887");
    TNFeXmlWriter w(n);
    w.GerarXml();
    // Offset 9 skips "NFe", the state and the year and month. The Avulsa CNPJ takes the slot that
    // otherwise holds the issuer's.
    EXPECT_EQ(n.infNFe.ID.mid(9, 14), QStringLiteral("00394460005887"));
}

TEST(NFeWriterFrame, RaizComESemProtocolo) {
    fusoPCN();
    TNFe n;
    preencher(n);
    TNFeXmlWriter w(n);
    w.GerarXml();
    EXPECT_TRUE(xml(w).startsWith(
        QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe")));
    EXPECT_TRUE(grupo(xml(w), QStringLiteral("protNFe")).isEmpty());

    n.procNFe().nProt = QStringLiteral("135170001136476");
    // Needs the first GerarXml, which put the key into infNFe.ID.
    n.procNFe().chNFe = n.infNFe.ID.mid(3);
    n.procNFe().cStat = 100;
    n.procNFe().tpAmb = TRUVeTipoAmbiente::taHomologacao;
    n.procNFe().dhRecbto = QDateTime(QDate(2024, 5, 10), QTime(15, 0, 2));
    w.GerarXml();
    const QString s = xml(w);
    EXPECT_TRUE(
        s.startsWith(QStringLiteral("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
                                    "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe")))
        << qPrintable(s.left(200));
    // Empty protocol fields still appear as empty tags. The receipt time has no offset of its own,
    // so -03:00 comes from the time zone rules set by fusoPCN.
    EXPECT_EQ(grupo(s, QStringLiteral("protNFe")),
              QStringLiteral(
                  "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic></verAplic><chNFe>%1</chNFe>"
                  "<dhRecbto>2024-05-10T15:00:02-03:00</dhRecbto><nProt>135170001136476</nProt>"
                  "<digVal></digVal><cStat>100</cStat><xMotivo></xMotivo></infProt></protNFe>")
                  .arg(n.infNFe.ID.mid(3)));
    EXPECT_TRUE(s.endsWith(QStringLiteral("</protNFe></nfeProc>")));
    // One document per run, not two glued together.
    EXPECT_EQ(s.count(QStringLiteral("<infNFe ")), 1);
}

TEST(NFeWriterFrame, VersaoZeroUsaOLayoutMaisAntigo) {
    TNFe n;
    preencher(n, 0);
    // A filled QR code makes the missing urlChave below meaningful: layout zero leaves that tag
    // out even with supplement data present.
    n.infNFeSupl.qrCode = QString(70, QLatin1Char('x'));
    TNFeXmlWriter w(n);
    w.GerarXml();
    const QString s = xml(w);
    EXPECT_TRUE(s.contains(QStringLiteral("versao=\"0.00\"")));
    EXPECT_TRUE(s.contains(QStringLiteral("<dEmi>2024-05-10</dEmi>")));
    EXPECT_TRUE(grupo(s, QStringLiteral("urlChave")).isEmpty());
    EXPECT_TRUE(grupo(s, QStringLiteral("CRT")).isEmpty());
}

// Model 55 writes the recipient group even without a document. Model 65 writes it only when there
// is a CNPJ or CPF, a foreign ID, or the state EX.
TEST(NFeWriterFrame, DestPorModelo) {
    struct Caso {
        int modelo;
        const char* doc;
        const char* idEstrangeiro;
        const char* uf;
        bool dest;
    } casos[] = {
        {55, "", "", "SP", true},      {65, "", "", "SP", false}, {65, "12345678909", "", "SP", true},
        {65, "", "AB123", "SP", true}, {65, "", "", "EX", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo);
        TNFe n;
        preencher(n, 4.00, c.modelo);
        n.Dest.CNPJCPF = QLatin1String(c.doc);
        n.Dest.idEstrangeiro = QLatin1String(c.idEstrangeiro);
        n.Dest.EnderDest.UF = QLatin1String(c.uf);
        TNFeXmlWriter w(n);
        w.GerarXml();
        EXPECT_EQ(!grupo(xml(w), QStringLiteral("dest")).isEmpty(), c.dest);
    }
}

TEST(NFeWriterFrame, SuplementoNFCe) {
    const QString comParametro = QStringLiteral(
        "http://nfce.fazenda.sp.gov.br/qrcode?p=35240558716523000119650010000000301123456786|2|1|1|ABC");
    const QString semParametro =
        QStringLiteral("http://nfce.fazenda.sp.gov.br/qrcode/") + QString(40, QLatin1Char('9'));
    const QString url = QStringLiteral("https://www.nfce.fazenda.sp.gov.br/consulta");
    {
        TNFe n;
        preencher(n, 4.00, 65);
        n.infNFeSupl.qrCode = comParametro;
        n.infNFeSupl.urlChave = url;
        TNFeXmlWriter w(n);
        w.GerarXml();
        EXPECT_EQ(grupo(xml(w), QStringLiteral("infNFeSupl")),
                  QStringLiteral("<infNFeSupl><qrCode>%1</qrCode><urlChave>%2</urlChave></infNFeSupl>")
                      .arg(comParametro, url));
        EXPECT_TRUE(w.ListaDeAlertas().isEmpty()) << qPrintable(w.ListaDeAlertas().join('\n'));
    }
    {
        TNFe n;
        preencher(n, 4.00, 65);
        n.infNFeSupl.qrCode = semParametro;
        TNFeXmlWriter w(n);
        w.GerarXml();
        // The address without a query part is wrapped in CDATA, while the one with "?p=" above is
        // written plain. A missing urlChave does not stop the writing: the tag comes out empty and
        // an alert is recorded.
        EXPECT_EQ(
            grupo(xml(w), QStringLiteral("infNFeSupl")),
            QStringLiteral("<infNFeSupl><qrCode><![CDATA[%1]]></qrCode><urlChave></urlChave></infNFeSupl>")
                .arg(semParametro));
        EXPECT_TRUE(temAlerta(w, QStringLiteral("ID:ZX03/urlChave")));
        EXPECT_TRUE(temAlerta(w, QStringLiteral("Nenhum valor informado")));
    }
}

TEST(NFeWriterFrame, Assinatura) {
    using A = TRUVeTagAssinatura;
    // Which signature fields are filled, and whether the Signature element must then appear. A
    // digest alone counts as neither signed nor unsigned, so both conditional options leave the
    // element out.
    struct Caso {
        A opcao;
        bool digest, valor, certificado, escrita;
    } casos[] = {
        {A::taSempre, false, false, false, true},
        {A::taNunca, true, true, true, false},
        {A::taSomenteSeAssinada, true, true, true, true},
        {A::taSomenteSeAssinada, true, false, false, false},
        {A::taSomenteParaNaoAssinada, false, false, false, true},
        {A::taSomenteParaNaoAssinada, true, false, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(int(c.opcao));
        TNFe n;
        preencher(n);
        n.signature().DigestValue = c.digest ? QStringLiteral("ZGln") : QString();
        n.signature().SignatureValue = c.valor ? QStringLiteral("c2ln") : QString();
        n.signature().X509Certificate = c.certificado ? QStringLiteral("Y2VydA==") : QString();
        TNFeXmlWriter w(n);
        w.Opcoes().GerarTagAssinatura = c.opcao;
        w.GerarXml();
        const QString s = xml(w);
        EXPECT_EQ(s.contains(QStringLiteral("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">")),
                  c.escrita);
        if (c.escrita) {
            // The writer sets the URI itself, because the reference has to point at the Id of the
            // infNFe just written.
            EXPECT_EQ(n.signature().URI, QStringLiteral("#") + n.infNFe.ID);
            EXPECT_TRUE(s.contains(QStringLiteral("<Reference URI=\"#%1\">").arg(n.infNFe.ID)));
            EXPECT_TRUE(s.endsWith(QStringLiteral("</Signature></NFe>")));
        }
    }
}

TEST(NFeWriterFrame, NormalizacaoDeEnderecos) {
    TNFe n;
    preencher(n);
    n.Emit.EnderEmit.cMun = 0;     // looked up by name
    n.Dest.EnderDest.xMun.clear(); // looked up by code
    n.Dest.EnderDest.UF.clear();
    n.Entrega.xLgr = QStringLiteral("RUA LONGE");
    n.Entrega.nro = QStringLiteral("1");
    n.Entrega.xBairro = QStringLiteral("PORTO");
    n.Entrega.cPais = 2496; // foreign: stays foreign with the lookups on
    n.Entrega.xMun = QStringLiteral("LISBOA");
    TNFeXmlWriter w(n);
    w.Opcoes().NormatizarMunicipios = true;
    w.GerarXml();
    const QString s = xml(w);
    EXPECT_TRUE(grupo(s, QStringLiteral("enderEmit"))
                    .contains(QStringLiteral("<cMun>3550308</cMun><xMun>SAO PAULO</xMun>")));
    EXPECT_TRUE(grupo(s, QStringLiteral("enderDest"))
                    .contains(QStringLiteral("<cMun>4307609</cMun><xMun>Estancia Velha</xMun><UF>RS</UF>")))
        << qPrintable(grupo(s, QStringLiteral("enderDest")));
    EXPECT_TRUE(grupo(s, QStringLiteral("entrega"))
                    .contains(QStringLiteral("<cMun>9999999</cMun><xMun>EXTERIOR</xMun><UF>EX</UF>")));

    // Without the option the model's values are written as they stand.
    TNFeXmlWriter semOpcao(n);
    // This writer reads the same model after the normalising run, so the 0 also shows that the
    // looked-up codes went into the XML and not back into the TNFe.
    semOpcao.GerarXml();
    EXPECT_TRUE(grupo(xml(semOpcao), QStringLiteral("enderEmit")).contains(QStringLiteral("<cMun>0</cMun>")));
    EXPECT_TRUE(temAlerta(semOpcao, QStringLiteral("ID:C10/cMun")));
}

TEST(NFeWriterFrame, FusoHorarioPorEstadoEData) {
    struct Caso {
        TTimeZoneModoDeteccao modo;
        int cUF;
        QDateTime momento;
        const char* esperado;
    } casos[] = {
        {TTimeZoneModoDeteccao::tzPCN, 35, QDateTime(QDate(2024, 5, 10), QTime(14, 30)), "-03:00"},
        {TTimeZoneModoDeteccao::tzPCN, 12, QDateTime(QDate(2024, 5, 10), QTime(14, 30)), "-05:00"},
        {TTimeZoneModoDeteccao::tzPCN, 13, QDateTime(QDate(2024, 5, 10), QTime(14, 30)), "-04:00"},
        {TTimeZoneModoDeteccao::tzPCN, 51, QDateTime(QDate(2024, 5, 10), QTime(14, 30)), "-04:00"},
        // Summer time of the season 2017/2018: SP, MT and DF move, BA does not.
        {TTimeZoneModoDeteccao::tzPCN, 35, QDateTime(QDate(2018, 1, 15), QTime(12, 0)), "-02:00"},
        {TTimeZoneModoDeteccao::tzPCN, 51, QDateTime(QDate(2018, 1, 15), QTime(12, 0)), "-03:00"},
        {TTimeZoneModoDeteccao::tzPCN, 53, QDateTime(QDate(2018, 1, 15), QTime(12, 0)), "-02:00"},
        {TTimeZoneModoDeteccao::tzPCN, 29, QDateTime(QDate(2018, 1, 15), QTime(12, 0)), "-03:00"},
        {TTimeZoneModoDeteccao::tzPCN, 13, QDateTime(QDate(2018, 1, 15), QTime(12, 0)), "-04:00"},
        // The codes 90 and 91 count as DF; no summer time after the season that ended in 2019.
        {TTimeZoneModoDeteccao::tzPCN, 91, QDateTime(QDate(2018, 1, 15), QTime(12, 0)), "-02:00"},
        {TTimeZoneModoDeteccao::tzPCN, 35, QDateTime(QDate(2019, 12, 15), QTime(12, 0)), "-03:00"},
        {TTimeZoneModoDeteccao::tzManual, 35, QDateTime(QDate(2018, 1, 15), QTime(12, 0)), "-01:00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cUF);
        // The manual offset is filled in for the tzPCN cases too, which shows that it is ignored
        // there. In manual mode it wins over both the state and summer time.
        RUVeDFeUtil::TimeZoneConfGlobal() = {c.modo, QStringLiteral("-01:00")};
        // The clock time is expected unchanged with the offset appended: the function labels the
        // time and does not convert it.
        EXPECT_EQ(talvex::nfe::dataHoraComOffset(c.momento, c.cUF),
                  c.momento.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + QLatin1String(c.esperado));
    }
    // The machine's zone never decides: a clock time takes the issuer state's offset, and an instant read
    // with its offset keeps it, whatever the setting.
    RUVeDFeUtil::TimeZoneConfGlobal() = {TTimeZoneModoDeteccao::tzSistema, QString()};
    const QDateTime agora(QDate(2024, 5, 10), QTime(14, 30));
    EXPECT_EQ(talvex::nfe::dataHoraComOffset(agora, 35), QStringLiteral("2024-05-10T14:30:00-03:00"));
    EXPECT_EQ(talvex::nfe::dataHoraComOffset(agora, 13), QStringLiteral("2024-05-10T14:30:00-04:00"));
    for (auto modo : {TTimeZoneModoDeteccao::tzSistema, TTimeZoneModoDeteccao::tzManual}) {
        RUVeDFeUtil::TimeZoneConfGlobal() = {modo, QStringLiteral("-01:00")};
        // The offset of -7200 seconds is -02:00, which differs from the state's -03:00 and the
        // manual -01:00, so neither can pass for it. UTC is written as +00:00, not as Z.
        EXPECT_EQ(talvex::nfe::dataHoraComOffset(
                      QDateTime(QDate(2024, 5, 10), QTime(14, 30), Qt::OffsetFromUTC, -7200), 35),
                  QStringLiteral("2024-05-10T14:30:00-02:00"));
        EXPECT_EQ(talvex::nfe::dataHoraComOffset(QDateTime(QDate(2024, 5, 10), QTime(14, 30), Qt::UTC), 35),
                  QStringLiteral("2024-05-10T14:30:00+00:00"));
    }
    // The setting is global, so a value left from the loop would reach tests that run later in the
    // same process.
    fusoPCN();
}
