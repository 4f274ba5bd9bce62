/*
 * Checks that NF-e and NFC-e XML is read into the model correctly, from stored documents and from
 * small texts built in place. The first tests compare fields of real layouts 4.00 and 3.10 and
 * write groups back to compare them as text; the later ones feed the reader other roots, missing
 * attributes and broken input and look at the error raised. Most go through the helper ler, which
 * fills a new model from bytes, and one drives the reader class directly to leave out the
 * destination.
 */
#include "fiscal/nfe/nfe_reader.h"

#include "../dfe/fixtures.h"
#include "fiscal/nfe/nfe_proc.h"
#include "ida_e_volta.h"
#include "nfe_model_fixture.h"
#include "platform/base/convert_error.h"
#include "platform/xml/xml_document.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace nfe_teste;
using namespace RUVeNFeConversao;

namespace {} // namespace

// A document with its protocol, so fields of the note, of the protocol and of the signature are
// filled in one reading.
TEST(NFeReaderFixtures, DocumentoProcessado400) {
    TNFe n;
    ler(n, fixture("nfe_layout4_com_prot.xml"));
    EXPECT_EQ(n.infNFe.ID, QStringLiteral("NFe43180906929383000163550010000000261000010301"));
    EXPECT_DOUBLE_EQ(n.infNFe.Versao, 4.0);
    EXPECT_EQ(n.Ide.cUF, 43);
    // The number is read as an integer: the key carries it as 00001030, just before its last
    // digit.
    EXPECT_EQ(n.Ide.cNF, 1030);
    EXPECT_EQ(n.Ide.dEmi, QDateTime(QDate(2018, 9, 25), QTime(0, 0), Qt::OffsetFromUTC, -3 * 3600));
    EXPECT_EQ(n.Ide.dSaiEnt, QDateTime(QDate(2018, 9, 25), QTime(15, 14), Qt::OffsetFromUTC, -3 * 3600));
    // Equality of two QDateTime values compares the instant alone, so the offset kept by the
    // reader needs a check of its own.
    EXPECT_EQ(n.Ide.dSaiEnt.offsetFromUtc(), -3 * 3600);
    EXPECT_EQ(n.Ide.idDest, TDFeDestinoOperacao::doInterestadual);
    EXPECT_EQ(n.Ide.tpAmb, TRUVeTipoAmbiente::taHomologacao);
    EXPECT_EQ(n.Ide.indPres, TDFePresencaComprador::pcPresencial);
    EXPECT_EQ(n.Emit.CNPJCPF, QStringLiteral("06929383000163"));
    EXPECT_EQ(n.Emit.CRT, TDFeCRT::crtSimplesNacional);
    EXPECT_EQ(n.Emit.EnderEmit.CEP, 93800000);
    EXPECT_EQ(n.Dest.CNPJCPF, QStringLiteral("58716523000119"));
    EXPECT_EQ(n.Dest.indIEDest, TindIEDest::inContribuinte);
    // Held as an integer, so the leading zero of an eight-digit postal code is not kept; code that
    // prints it has to pad it again.
    EXPECT_EQ(n.Dest.EnderDest.CEP, 4207040);
    EXPECT_FALSE(n.procNFe().nProt.isEmpty());
    // The key in the protocol and the one in the note are read from different places and must
    // agree, apart from the NFe prefix.
    EXPECT_EQ(n.procNFe().chNFe, n.infNFe.ID.mid(3));
    EXPECT_FALSE(n.signature().SignatureValue.isEmpty());
}

// The groups of real documents written again from the model read out of them are the groups as they stand.
TEST(NFeReaderFixtures, GruposReescritosComoOOriginal) {
    fusoPCN();
    // (The NFC-e fixture carries a check digit that does not match its key, so it cannot take part.)
    for (const char* nome : {"nfe_layout4_com_prot.xml", "2017protocoled.xml"}) {
        SCOPED_TRACE(nome);
        IdaEVolta v;
        idaEVolta(nome, v);
        const QString& original = v.original;
        TNFe& n = v.nfe;
        // The group starts with the 12 characters up to the opening quote of Id, and the 47 after
        // them are the prefix and the 44 digits. This holds just while Id is the first attribute
        // in the fixture.
        EXPECT_EQ(n.infNFe.ID, grupo(original, QStringLiteral("infNFe")).mid(12, 47))
            << qPrintable(n.infNFe.ID) << " "
            << qPrintable(grupo(original, QStringLiteral("infNFe")).left(70));
        // Compared as text, so order of fields, number of decimals and omitted fields count as
        // well as the values.
        for (const char* g : {"ide", "emit", "dest"}) {
            EXPECT_EQ(grupo(v.escrito, QLatin1String(g)), grupo(original, QLatin1String(g)))
                << g << "\n"
                << qPrintable(grupo(original, QLatin1String(g)));
        }
    }
}

TEST(NFeReaderFixtures, Versao310ESuplementoNFCe) {
    TNFe antiga;
    ler(antiga, fixture("2017protocoled.xml"));
    EXPECT_DOUBLE_EQ(antiga.infNFe.Versao, 3.10);
    EXPECT_EQ(antiga.Ide.indPag, TDFeIndicadorPagamento::ipPrazo);
    EXPECT_EQ(antiga.Emit.IM, QStringLiteral("95095870"));
    // Kept as text, and so with its leading zero.
    EXPECT_EQ(antiga.Emit.CNAE, QStringLiteral("0131380"));
    EXPECT_EQ(antiga.procNFe().nProt, QStringLiteral("135170001136476"));

    TNFe nfce;
    ler(nfce, fixture("nfce_com_qrcode.xml"));
    EXPECT_EQ(nfce.Ide.modelo, 65);
    EXPECT_TRUE(nfce.infNFeSupl.qrCode.contains(QStringLiteral("?p=")));
    // The CDATA wrapper belongs to the XML, not to the address, and must not reach the field.
    EXPECT_FALSE(nfce.infNFeSupl.qrCode.contains(QStringLiteral("CDATA")));
    EXPECT_EQ(nfce.infNFeSupl.urlChave, QStringLiteral("http://hinternet.sefaz.ba.gov.br/nfce/consulta"));
    EXPECT_TRUE(nfce.signature().URI.startsWith(QStringLiteral("#NFe")));
}

// Goes through the writer and back through the reader: however the writer wraps the address, the
// field must return unchanged.
TEST(NFeReaderFrame, QRCodeEmCDATA) {
    TNFe n;
    preencher(n, 4.00, 65);
    n.infNFeSupl.qrCode = QStringLiteral("http://nfce/qrcode/") + QString(50, QLatin1Char('7'));
    n.infNFeSupl.urlChave = QStringLiteral("http://nfce/consulta/chave");
    TNFeXmlWriter w(n);
    w.GerarXml();
    TNFe lido;
    ler(lido, xml(w).toUtf8());
    EXPECT_EQ(lido.infNFeSupl.qrCode, n.infNFeSupl.qrCode);
    EXPECT_EQ(lido.infNFeSupl.urlChave, n.infNFeSupl.urlChave);
}

TEST(NFeReaderFrame, RaizesEErrosDeEstrutura) {
    const QString nfe =
        QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe %1><ide><nNF>7</nNF>"
                       "</ide></infNFe></NFe>");
    // The version has a decimal comma here and must still be read as 4.0.
    const QString atributos = QStringLiteral("Id=\"NFe123\" versao=\"4,00\"");
    {
        TNFe n;
        // The protocol stands before the note and the root is procNFe, so reading must not depend
        // on the usual order or on a single root name.
        ler(n,
            QStringLiteral("<procNFe versao=\"4.00\"><protNFe><infProt><nProt>1</nProt></infProt></protNFe>%1"
                           "</procNFe>")
                .arg(nfe.arg(atributos))
                .toUtf8());
        EXPECT_EQ(n.Ide.nNF, 7);
        EXPECT_DOUBLE_EQ(n.infNFe.Versao, 4.0);
        EXPECT_EQ(n.infNFe.ID, QStringLiteral("NFe123"));
        EXPECT_EQ(n.procNFe().nProt, QStringLiteral("1"));
    }
    {
        // A processed document without NFe is no document: refused, not read as an NF-e of zeros.
        TNFe n;
        EXPECT_THROW(
            ler(n, QByteArrayLiteral("<nfeProc><protNFe><x:infProt xmlns:x=\"urn:x\"><cStat>100</cStat>"
                                     "</x:infProt></protNFe></nfeProc>")),
            ERUVeException);
        // The protocol inside did carry status 100; a refused document leaves it out of the model.
        EXPECT_EQ(n.procNFe().cStat, 0);
    }
    // The first row holds a complete note inside a batch, yet the root is refused. The next two
    // lack one required attribute each, and the last is empty input.
    struct Caso {
        QString xml;
        const char* mensagem;
    } casos[] = {
        {QStringLiteral("<enviNFe><idLote>1</idLote>%1</enviNFe>").arg(nfe.arg(atributos)),
         "Arquivo xml incorreto."},
        {nfe.arg(QStringLiteral("versao=\"4.00\"")), "Não encontrei o atributo: Id"},
        {nfe.arg(QStringLiteral("Id=\"NFe1\"")), "Não encontrei o atributo: versao"},
        {QString(), "Arquivo xml da Nfe não carregado."},
    };
    for (const Caso& c : casos) {
        TNFe n;
        try {
            ler(n, c.xml.toUtf8());
            // Reached just when no exception came, which would otherwise let the case pass.
            ADD_FAILURE() << c.mensagem;
        } catch (const ERUVeException& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.mensagem));
        }
    }
    TNFe n;
    // An attribute that is present but not a number raises the conversion error, a different type
    // from the one for a missing attribute.
    EXPECT_THROW(ler(n, nfe.arg(QStringLiteral("Id=\"NFe1\" versao=\"quatro\"")).toUtf8()), EConvertError);
    EXPECT_THROW(ler(n, QByteArrayLiteral("isto nao e xml")), ERUVeException);
    // The constructor accepts a null destination; the error comes when LerXml runs. The text given
    // is valid, so the destination is the one thing missing.
    TNFeXmlReader semDestino(nullptr);
    semDestino.Arquivo = nfe.arg(atributos).toUtf8();
    try {
        semDestino.LerXml();
        ADD_FAILURE();
    } catch (const ERUVeException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Destino não informado, informe a classe [TNFe] de destino."));
    }
}

// Supplier files come from outside: an external entity is never fetched.
TEST(NFeReaderFrame, EntidadesNaoSaoExpandidas) {
    QTemporaryDir dir;
    // A real file with known content: a parser that did expand the entity would find it, so its
    // absence below means something.
    QFile segredo(dir.filePath(QStringLiteral("segredo.txt")));
    ASSERT_TRUE(segredo.open(QIODevice::WriteOnly));
    segredo.write("SEGREDO");
    segredo.close();
    const QByteArray xml =
        QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE NFe [<!ENTITY ext SYSTEM \"file://%1\">"
                       "]><NFe><infNFe Id=\"NFe1\" versao=\"4.00\"><emit>"
                       "<xNome>&ext;</xNome></emit></infNFe></NFe>")
            .arg(segredo.fileName())
            .toUtf8();
    TNFe n;
    try {
        ler(n, xml);
    } catch (const ERUVeException&) {
        // Refusing the document is as safe as reading it without the entities.
    }
    // Checked after either outcome. If the document was refused the name is still empty and the
    // check holds too.
    EXPECT_FALSE(n.Emit.xNome.contains(QStringLiteral("SEGREDO")));
}
