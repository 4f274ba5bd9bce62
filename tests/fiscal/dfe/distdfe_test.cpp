/*
 * Builds distribution requests and reads distribution replies made up in memory, without any
 * network. The helpers at the top compress event and invoice XML with gzip, encode it in Base64,
 * wrap it in docZip entries and place those in a reply envelope. A test assigns that text to
 * XmlRetorno, calls LerXml, and then inspects the header fields, the decoded entries and the file
 * names derived from them. The fixture supplies what reading needs beforehand: a temporary save
 * folder and a lookup for event codes. Further tests cover failed reads, the size limit and saving
 * to disk.
 */
#include "fiscal/dfe/distdfe.h"
#include "fiscal/nfe/campos_distribuicao.h"

#include "fiscal/dfe/campos_chave.h"
#include "fiscal/dfe/configuracoes.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_component.h"
#include "fixtures.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zlib.h>

// A namespace of its own: its file-local names stay apart from its neighbours' in a unity batch.
namespace distdfe_test {

namespace {

const QString nsNFe = QStringLiteral("xmlns=\"http://www.portalfiscal.inf.br/nfe\"");

// Compresses in one call, which works because the buffer is sized for the worst case beforehand.
// None of the zlib results is tested here, so a failure would show up later, as an entry that
// cannot be read.
QByteArray gzip(const QByteArray& dados) {
    z_stream z{};
    // Adding 16 to the window bits of 15 makes zlib write a gzip header and trailer instead of its
    // own format, as docZip content requires.
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    QByteArray out(int(deflateBound(&z, uLong(dados.size()))) + 32, '\0');
    // The cast is needed because next_in is declared non-const by default; deflate only reads from
    // it.
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
    z.avail_in = uInt(dados.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    // The buffer was larger than the result. Left uncut, its trailing zero bytes would be encoded
    // as part of the entry.
    out.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return out;
}

// The three arguments go in with one arg call, so a percent sign inside one of them is not taken
// for a placeholder.
QString docZip(const QString& nsu, const QString& schema, const QByteArray& xml) {
    return QStringLiteral("<docZip NSU=\"%1\" schema=\"%2\">%3</docZip>")
        .arg(nsu, schema, QString::fromLatin1(gzip(xml).toBase64()));
}

// Some tests edit this text with replace, looking for "Documento localizado" and for the end of
// dhResp. A replace that finds nothing is silent, so a change of wording here must be carried over
// to them. The entries sit inside the default namespace declared on the root.
QString resposta(const QString& entradas) {
    return QStringLiteral(
               "<retDistDFeInt xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\"><tpAmb>1</tpAmb>"
               "<verAplic>1.4.0</verAplic><cStat>138</cStat><xMotivo>Documento localizado</xMotivo>"
               "<dhResp>2024-03-01T10:00:00-03:00</dhResp><ultNSU>000000000000203</ultNSU>"
               "<maxNSU>000000000000210</maxNSU><loteDistDFeInt>") +
           entradas + QStringLiteral("</loteDistDFeInt></retDistDFeInt>");
}

// This must equal the key inside the invoice fixture file, because the key read from that file is
// compared with it.
const QString chave = QStringLiteral("43180906929383000163550010000000261000010301");

QByteArray resEvento() {
    return (
        "<resEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\"><cOrgao>43</cOrgao>"
        "<CNPJ>06929383000163</CNPJ><chNFe>" +
        chave.toLatin1() +
        "</chNFe>"
        "<dhEvento>2024-03-01T09:00:00-03:00</dhEvento><tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento>"
        "<xEvento>Cancelamento</xEvento><dhRecbto>2024-03-01T09:00:01-03:00</dhRecbto>"
        "<nProt>143240000000001</nProt></resEvento>");
}

// Here infEvento occurs twice, once in the event and once in retEvento, and both hold a key, a
// type and a sequence. The reader has to keep them apart: the correction text comes from the
// first, status 135 and the protocol from the second. The protocol ends in 2 where the summary's
// ends in 1, so a mix-up between entries would be noticed.
QByteArray procEventoCCe() {
    return (
        "<procEventoNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><evento versao=\"1.00\">"
        "<infEvento Id=\"ID110110" +
        chave.toLatin1() +
        "01\"><cOrgao>43</cOrgao><tpAmb>1</tpAmb>"
        "<CNPJ>06929383000163</CNPJ><chNFe>" +
        chave.toLatin1() +
        "</chNFe>"
        "<dhEvento>2024-03-01T09:00:00-03:00</dhEvento><tpEvento>110110</tpEvento><nSeqEvento>1</nSeqEvento>"
        "<verEvento>1.00</verEvento><detEvento versao=\"1.00\"><descEvento>Carta de Correcao</descEvento>"
        "<xCorrecao>Peso bruto correto: 10 kg</xCorrecao></detEvento></infEvento></evento>"
        "<retEvento versao=\"1.00\"><infEvento "
        "Id=\"ID143240000000002\"><tpAmb>1</tpAmb><verAplic>RS1</verAplic>"
        "<cOrgao>43</cOrgao><cStat>135</cStat><xMotivo>Evento registrado e vinculado a NF-e</xMotivo>"
        "<chNFe>" +
        chave.toLatin1() +
        "</chNFe><tpEvento>110110</tpEvento><nSeqEvento>1</nSeqEvento>"
        "<dhRegEvento>2024-03-01T09:00:02-03:00</dhRegEvento><nProt>143240000000002</nProt></infEvento>"
        "</retEvento></procEventoNFe>");
}

QByteArray procNFeCancelada() {
    QFile f(nfeFixture(QStringLiteral("nfe_layout4_com_prot.xml")));
    // ASSERT_TRUE would not compile here, since it returns without a value; if the file cannot be
    // opened the test fails and goes on with empty XML.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray xml = f.readAll();
    // Status 100 means authorised and 101 cancelled. The expected snCancelado depends on this
    // replacement having found its text.
    xml.replace("<cStat>100</cStat>", "<cStat>101</cStat>");
    return xml;
}

TEST(DistributionRequest, QueryKindAndPartyDocument) {
    // The first case sets both NSU and ultNSU, and the single-number query wins. In the second a
    // CNPJ of 13 digits gets its leading zero back, and the key selects consChNFe. With nothing
    // set, the request falls back to distNSU from zero. Both numbers are padded to 15 places, so
    // 9876543210 becomes 000009876543210.
    struct Caso {
        QString cnpjcpf, nsu, ult, chave, esperado;
    } casos[] = {
        {QStringLiteral("123.456.789-09"), QStringLiteral("123"), QStringLiteral("500"), QString(),
         QStringLiteral("<CPF>12345678909</CPF><consNSU><NSU>000000000000123</NSU></consNSU>")},
        {QStringLiteral("6929383000163"), QString(), QString(), chave,
         QStringLiteral("<CNPJ>06929383000163</CNPJ><consChNFe><chNFe>") + chave +
             QStringLiteral("</chNFe></consChNFe>")},
        {QString(), QString(), QString(), QString(),
         QStringLiteral("<CPF></CPF><distNSU><ultNSU>000000000000000</ultNSU></distNSU>")},
        {QStringLiteral("06.929.383/0001-63"), QString(), QStringLiteral("9876543210"), QString(),
         QStringLiteral("<CNPJ>06929383000163</CNPJ><distNSU><ultNSU>000009876543210</ultNSU></distNSU>")},
    };
    for (const Caso& c : casos) {
        // The names of the key query are arguments because they differ by family; the third
        // argument names the element wrapped around the request.
        TDistDFeInt d(QStringLiteral("1.01"), nsNFe, QStringLiteral("nfeDadosMsg"),
                      QStringLiteral("consChNFe"), QStringLiteral("chNFe"), true);
        d.cUFAutor = 43;
        d.CNPJCPF = c.cnpjcpf;
        d.NSU = c.nsu;
        d.ultNSU = c.ult;
        d.Chave = c.chave;
        EXPECT_EQ(d.GerarXML(),
                  QStringLiteral("<nfeDadosMsg><distDFeInt xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
                                 "versao=\"1.01\"><tpAmb>1</tpAmb><cUFAutor>43</cUFAutor>") +
                      c.esperado + QStringLiteral("</distDFeInt></nfeDadosMsg>"))
            << c.esperado.toStdString();
    }
    // Without a wrapper name distDFeInt itself is the root. The state is set below, yet cUFAutor
    // must not appear in this form.
    TDistDFeInt mdfe(QStringLiteral("1.00"), QStringLiteral("xmlns=\"m\""), QString(),
                     QStringLiteral("consChMDFe"), QStringLiteral("chMDFe"), false);
    mdfe.cUFAutor = 43;
    mdfe.CNPJCPF = QStringLiteral("06929383000163");
    EXPECT_EQ(mdfe.GerarXML(),
              QStringLiteral("<distDFeInt xmlns=\"m\" versao=\"1.00\"><tpAmb>1</tpAmb>"
                             "<CNPJ>06929383000163</CNPJ><distNSU><ultNSU>000000000000000</ultNSU>"
                             "</distNSU></distDFeInt>"));
}

// Each test gets a new folder and a new component, so files saved by one are not seen by the next.
// A fatal failure in SetUp keeps the test body from running.
class DistributionReply : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        dfe.Configuracoes().Arquivos->SetPathSalvar(dir.path());
        // The NF-e family registers its event codes at start; the two used here stand in for it.
        RUVeDFeConversao::RegisterStrToTpEventoDFe(
            [](bool& ok, const QString& s) {
                // ok is raised first and lowered only after both comparisons have missed, so an
                // unknown code returns teNaoMapeado together with false.
                ok = true;
                if (s == QLatin1String("110110"))
                    return TRUVeTipoEvento::teCCe;
                if (s == QLatin1String("110111"))
                    return TRUVeTipoEvento::teCancelamento;
                ok = false;
                return TRUVeTipoEvento::teNaoMapeado;
            },
            QStringLiteral("NFe"));
    }
    // Declared before dfe and therefore destroyed after it: the folder outlives the component
    // configured to save there.
    QTemporaryDir dir;
    TRUVeDFe dfe;
};

TEST_F(DistributionReply, DecodesNamesAndReadsEveryEntryKind) {
    TRetDistDFeInt r(&dfe, QStringLiteral("NFe"), talvex::nfe::campos::documentoDistribuido);
    // The schema name tells the reader what each entry contains, so the three entries go through
    // three different branches. They keep their order, and the tests below rely on it when
    // indexing.
    r.XmlRetorno =
        resposta(docZip(QStringLiteral("201"), QStringLiteral("procNFe_v4.00.xsd"), procNFeCancelada()) +
                 docZip(QStringLiteral("202"), QStringLiteral("resEvento_v1.01.xsd"), resEvento()) +
                 docZip(QStringLiteral("203"), QStringLiteral("procEventoNFe_v1.00.xsd"), procEventoCCe()));
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.cStat, 138);
    EXPECT_EQ(r.ultNSU, QStringLiteral("000000000000203"));
    ASSERT_EQ(r.docZip().Count(), 3);

    const TdocZipCollectionItem& nfe = r.docZip()[0];
    EXPECT_EQ(nfe.NSU, QStringLiteral("201"));
    EXPECT_TRUE(nfe.XML.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")));
    EXPECT_EQ(nfe.resDFe.chDFe, chave);
    EXPECT_EQ(nfe.resDFe.CNPJCPF, QStringLiteral("06929383000163"));
    EXPECT_EQ(nfe.resDFe.vNF, Currency(500));
    EXPECT_EQ(nfe.resDFe.nProt, QStringLiteral("143180006932433"));
    // Comes from the status 101 in the protocol, which procNFeCancelada put in place of 100.
    EXPECT_EQ(nfe.resDFe.cSitDFe, TSituacaoDFe::snCancelado);
    EXPECT_EQ(nfe.resDFe.xNome, QStringLiteral("UMA RAZAO SOCIAL DE TESTE QUALQUER"));
    EXPECT_EQ(nfe.resDFe.IE, QStringLiteral("0018000762"));
    EXPECT_EQ(nfe.resDFe.tpNF, TTipoNFe::tnSaida);
    // The offset is in seconds, -10800 for -03:00. It shows that the instant keeps the offset
    // written in the document and is not converted to the machine's zone.
    EXPECT_EQ(nfe.resDFe.dhEmi.offsetFromUtc(), -3 * 3600);
    EXPECT_TRUE(nfe.NomeArq.endsWith(QStringLiteral("/") + chave + QStringLiteral("-nfe.xml")));

    const TdocZipCollectionItem& res = r.docZip()[1];
    EXPECT_EQ(res.resEvento.nSeqEvento, 1);
    // An event's file name is the type, the key and the sequence in two places: 110111, the 44
    // digits, 01. The leading slash in the comparison ensures that nothing precedes the type.
    EXPECT_TRUE(
        res.NomeArq.endsWith(QStringLiteral("/110111") + chave + QStringLiteral("01-resEventoNFe.xml")));

    const TprocEvento& cce = r.docZip()[2].procEvento;
    EXPECT_EQ(cce.detEvento.xCorrecao, QStringLiteral("Peso bruto correto: 10 kg"));
    EXPECT_EQ(cce.RetinfEvento.cStat, 135);
    EXPECT_EQ(cce.RetinfEvento.nProt, QStringLiteral("143240000000002"));
    EXPECT_TRUE(r.docZip()[2].NomeArq.endsWith(QStringLiteral("/110110") + chave +
                                               QStringLiteral("01-procEventoNFe.xml")));
}

// The national environment's events on an NF-e: the CT-e that carries it and the items of an export.
TEST_F(DistributionReply, ReadsTheCTeAndTheExportItemsOfAnEvent) {
    // The type is 110110 although the Id carries 790700: it is one of the two codes that SetUp can
    // translate. The second item has a negative quantity and no motAlteracao, to cover the sign
    // and the absent element.
    const QByteArray evento =
        "<procEventoNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><evento versao=\"1.00\">"
        "<infEvento Id=\"ID790700" +
        chave.toLatin1() + "01\"><cOrgao>91</cOrgao><tpAmb>1</tpAmb><CNPJ>06929383000163</CNPJ><chNFe>" +
        chave.toLatin1() +
        "</chNFe><dhEvento>2024-03-01T09:00:00-03:00</dhEvento><tpEvento>110110</tpEvento>"
        "<nSeqEvento>1</nSeqEvento><verEvento>1.00</verEvento><detEvento versao=\"1.00\">"
        "<descEvento>Averbacao para Exportacao</descEvento><tpAutor>5</tpAutor><verAplic>AN</verAplic>"
        "<CTe><chCTe>35240306929383000163570010000000011000000010</chCTe><modal>02</modal>"
        "<dhEmi>2024-02-28T08:00:00-03:00</dhEmi><nProt>135240000000009</nProt>"
        "<dhRecbto>2024-02-28T08:00:05-03:00</dhRecbto></CTe>"
        "<emit><CNPJ>11222333000181</CNPJ><IE>112006603110</IE><xNome>TRANSPORTES LTDA</xNome></emit>"
        "<itensAverbados><dhEmbarque>2024-02-29T10:00:00Z</dhEmbarque>"
        "<dhAverbacao>2024-03-01T08:00:00-03:00</dhAverbacao><nDue>24BR0000000012</nDue><nItem>2</nItem>"
        "<nItemDue>15</nItemDue><qItem>1250.5000</qItem><motAlteracao>1</motAlteracao></itensAverbados>"
        "<itensAverbados><dhEmbarque>2024-02-29T10:00:00Z</dhEmbarque>"
        "<dhAverbacao>2024-03-01T08:00:00-03:00</dhAverbacao><nDue>24BR0000000012</nDue><nItem>3</nItem>"
        "<nItemDue>16</nItemDue><qItem>-2.2500</qItem></itensAverbados>"
        "</detEvento></infEvento></evento></procEventoNFe>";
    TRetDistDFeInt r(&dfe, QStringLiteral("NFe"), talvex::nfe::campos::documentoDistribuido);
    r.XmlRetorno = resposta(docZip(QStringLiteral("9"), QStringLiteral("procEventoNFe_v1.00.xsd"), evento));
    ASSERT_TRUE(r.LerXml());
    ASSERT_EQ(r.docZip().Count(), 1);
    const TprocEvento_DetEvento& d = r.docZip()[0].procEvento.detEvento;
    // The CT-e inside the event has a key of its own, starting with 3524; the event must still
    // report the key of the invoice.
    EXPECT_EQ(r.docZip()[0].procEvento.chDFe, chave);
    EXPECT_EQ(d.CTe.chCTe, QStringLiteral("35240306929383000163570010000000011000000010"));
    EXPECT_EQ(d.CTe.modal, TModal::mdAereo);
    EXPECT_EQ(d.CTe.nProt, QStringLiteral("135240000000009"));
    EXPECT_EQ(d.CTe.dhRecbto.offsetFromUtc(), -3 * 3600);
    EXPECT_EQ(d.emit.CNPJ, QStringLiteral("11222333000181"));
    EXPECT_EQ(d.emit.xNome, QStringLiteral("TRANSPORTES LTDA"));
    ASSERT_EQ(d.itensAverbados.Count(), 2);
    // An instant ending in Z is read as UTC, while one with -03:00 keeps its fixed offset as
    // checked above.
    EXPECT_EQ(d.itensAverbados[0].dhEmbarque.timeSpec(), Qt::UTC);
    EXPECT_EQ(d.itensAverbados[0].nDue, QStringLiteral("24BR0000000012"));
    EXPECT_EQ(d.itensAverbados[0].nItemDue, 15);
    EXPECT_DOUBLE_EQ(d.itensAverbados[0].qItem, 1250.5);
    EXPECT_EQ(d.itensAverbados[0].motAlteracao, 1);
    EXPECT_DOUBLE_EQ(d.itensAverbados[1].qItem, -2.25);
    // The element is absent from the second item, which leaves the field at 0 and must not pick up
    // the 1 of the item before.
    EXPECT_EQ(d.itensAverbados[1].motAlteracao, 0);

    // A quantity that is no number is said so: the reply reads as failed, never as a zero.
    QByteArray ruim = evento;
    // Only the first item is altered and the second stays valid, so a single bad number is enough
    // to fail the whole reply.
    ruim.replace("<qItem>1250.5000</qItem>", "<qItem>1.250,5x</qItem>");
    TRetDistDFeInt falho(&dfe, QStringLiteral("NFe"), talvex::nfe::campos::documentoDistribuido);
    falho.XmlRetorno = resposta(docZip(QStringLiteral("9"), QStringLiteral("procEventoNFe_v1.00.xsd"), ruim));
    EXPECT_FALSE(falho.LerXml());
}

// Every family's key has its row, found by the family's word; a word of no family is refused.
TEST(AccessKeyRows, OneRowPerFamilyWord) {
    // The tag is a C string, so STREQ compares its characters; EXPECT_EQ would compare the
    // addresses.
    EXPECT_STREQ(talvex::dfe::campoChave(u"NFe").tag, "chNFe");
    EXPECT_STREQ(talvex::dfe::campoChave(u"CTe").tag, "chCTe");
    EXPECT_STREQ(talvex::dfe::campoChave(u"MDFe").tag, "chMDFe");
    EXPECT_EQ(talvex::dfe::campoChave(u"NFe").max, 44);
    EXPECT_THROW(talvex::dfe::campoChave(u"XYZ"), ERUVeDFeException);
    EXPECT_THROW(talvex::dfe::campoChave(u""), ERUVeDFeException);
}

TEST_F(DistributionReply, FailuresKeepWhatWasRead) {
    // A good entry comes first and a broken one second. The count is 2 in each case because the
    // broken entry stays in the list too: after a false result, Count does not say how many
    // entries are usable. Twenty bytes of gzip are the 10-byte header and a little data, without
    // the trailer.
    struct Caso {
        const char* nome;
        QString entrada;
        int lidas;
    } casos[] = {
        {"schema desconhecido", docZip(QStringLiteral("2"), QStringLiteral("xyz.xsd"), resEvento()), 2},
        {"base64 invalido", QStringLiteral("<docZip NSU=\"2\" schema=\"resEvento_v1.01.xsd\">!!!!</docZip>"),
         2},
        {"gzip truncado",
         QStringLiteral("<docZip NSU=\"2\" schema=\"resEvento_v1.01.xsd\">") +
             QString::fromLatin1(gzip(resEvento()).left(20).toBase64()) + QStringLiteral("</docZip>"),
         2},
    };
    for (const Caso& c : casos) {
        TRetDistDFeInt r(&dfe, QStringLiteral("NFe"), talvex::nfe::campos::documentoDistribuido);
        r.XmlRetorno = resposta(
            docZip(QStringLiteral("1"), QStringLiteral("resEvento_v1.01.xsd"), resEvento()) + c.entrada);
        EXPECT_FALSE(r.LerXml()) << c.nome;
        EXPECT_EQ(r.docZip().Count(), c.lidas) << c.nome;
        // What was read before the failure remains available, so the first entry still has its
        // protocol number.
        EXPECT_EQ(r.docZip()[0].resEvento.nProt, QStringLiteral("143240000000001")) << c.nome;
    }
    TRetDistDFeInt vazio(&dfe, QStringLiteral("NFe"), talvex::nfe::campos::documentoDistribuido);
    EXPECT_FALSE(vazio.LerXml());
    // A 1.01 answer whose instant has no offset is refused, naming the element and the text.
    TRetDistDFeInt semFuso(&dfe, QStringLiteral("NFe"), talvex::nfe::campos::documentoDistribuido);
    // The closing tag is part of the search text so that only dhResp loses its offset. The reply
    // has no entries, which leaves this instant as the cause of the failure.
    semFuso.XmlRetorno = resposta(QString()).replace(QStringLiteral("10:00:00-03:00</dhResp>"),
                                                     QStringLiteral("10:00:00</dhResp>"));
    EXPECT_FALSE(semFuso.LerXml());
    EXPECT_TRUE(semFuso.ErroLeitura().contains(QStringLiteral("dhResp: '2024-03-01T10:00:00'")))
        << semFuso.ErroLeitura().toStdString();
}

TEST_F(DistributionReply, RefusesADecompressionBomb) {
    // Eight megabytes of one repeated character shrink to a few kilobytes, so the size of the
    // entry as received gives no hint of what it expands to. The limit has to apply to the
    // decompressed output.
    QByteArray enorme = "<resEvento>" + QByteArray(8 * 1024 * 1024, ' ') + "</resEvento>";
    TRetDistDFeInt r(&dfe, QStringLiteral("NFe"), talvex::nfe::campos::documentoDistribuido);
    // Set before LerXml, which does the decompression. One megabyte is an eighth of the text, so
    // the limit is passed well before the end.
    r.TamanhoMaximoDocumento = 1024 * 1024;
    r.XmlRetorno = resposta(docZip(QStringLiteral("1"), QStringLiteral("resEvento_v1.01.xsd"), enorme));
    EXPECT_FALSE(r.LerXml());
}

TEST_F(DistributionReply, SavesOnlyNamedEntriesUnderSafeNames) {
    // A summary whose key tries to climb out of the folder, and a CT-e summary, which has no file name.
    const QByteArray hostil = "<resNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\">"
                              "<chNFe>../../" +
                              chave.toLatin1() +
                              "</chNFe><CNPJ>06929383000163</CNPJ>"
                              "<xNome>A/../../B</xNome><vNF>10.00</vNF><cSitNFe>1</cSitNFe></resNFe>";
    const QByteArray resCTe = "<resCTe><chCTe>1</chCTe></resCTe>";
    QFile f(dir.filePath(QStringLiteral("resposta.xml")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The line break after the root element imitates a file saved by another program; reading must
    // tolerate it.
    f.write(resposta(docZip(QStringLiteral("1"), QStringLiteral("resNFe_v1.01.xsd"), hostil) +
                     docZip(QStringLiteral("2"), QStringLiteral("resCTe_v1.00.xsd"), resCTe))
                .toUtf8() +
            "\r\n");
    // Closing writes out what is still buffered, before the same file is opened by name for
    // reading.
    f.close();

    TRetDistDFeInt r(&dfe, QString(), talvex::nfe::campos::documentoDistribuido);
    // The object was constructed without a family, which is passed here instead. Besides reading,
    // this call writes the named entries below the save folder.
    ASSERT_TRUE(r.LerXMLFromFile(f.fileName(), QStringLiteral("NFe")));
    ASSERT_EQ(r.docZip().Count(), 2);
    EXPECT_TRUE(r.docZip()[1].NomeArq.isEmpty());

    QStringList salvos;
    // The filter looks at the file name alone: resposta.xml has no hyphen before res and is left
    // out, although it lies in the same folder. Subfolders are searched because the test does not
    // fix where below the folder the entry goes.
    QDirIterator it(dir.path(), {QStringLiteral("*-res*")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        salvos << it.next();
    // Two entries were read but one file is expected, since the CT-e summary has no name and is
    // skipped.
    ASSERT_EQ(salvos.size(), 1) << salvos.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(salvos[0].startsWith(dir.path() + QLatin1Char('/')));
    // The steps upward in front of the key are gone and the 44 digits form the name.
    EXPECT_TRUE(salvos[0].endsWith(QStringLiteral("/") + chave + QStringLiteral("-resNFe.xml")));
    // cleanPath resolves the dots first. If the issuer's name became a folder, a path like
    // t/A/../../B/x would turn into B/x, which startsWith on the raw text would not reveal.
    EXPECT_FALSE(QDir::cleanPath(salvos[0]).contains(QStringLiteral("/B/")));

    // A missing file raises an exception, whereas content that cannot be read makes LerXml return
    // false; callers have to handle both.
    EXPECT_THROW(r.CarregarArquivo(dir.filePath(QStringLiteral("nada.xml"))), ERUVeDFeException);
}

} // namespace

} // namespace distdfe_test

namespace distdfe_test {

// Forms an answer may take that the authority's usual one does not show: an entry's base64 over lines (the
// schema allows the white space), and a text decoded from a code page its declaration still names.
TEST_F(DistributionReply, ReadsAnswersInEveryFormTheSchemaAllows) {
    const QString base64 = QString::fromLatin1(gzip(resEvento()).toBase64());
    QString emLinhas;
    // Cuts the text into pieces of 76 characters, the usual MIME line length, each preceded by a
    // line break and two spaces; mid returns a shorter last piece. The decoder has to skip all of
    // this white space.
    for (qsizetype i = 0; i < base64.size(); i += 76)
        emLinhas += QStringLiteral("\r\n  ") + base64.mid(i, 76);
    // In the second case the text is already decoded, and its declaration no longer describes it.
    // If the parser followed the declaration over UTF-8 bytes, the à, two bytes long, would come
    // out as two characters. The accents in xMotivo are there to reveal that.
    struct Caso {
        const char* nome;
        QString xml, xMotivo;
    } casos[] = {
        {"base64 em linhas",
         resposta(QStringLiteral("<docZip NSU=\"1\" schema=\"resEvento_v1.01.xsd\">") + emLinhas +
                  QStringLiteral("\n</docZip>")),
         QStringLiteral("Documento localizado")},
        {"declaracao de outra pagina de codigos",
         QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n") +
             resposta(docZip(QStringLiteral("1"), QStringLiteral("resEvento_v1.01.xsd"), resEvento()))
                 .replace(QStringLiteral("Documento localizado"),
                          QStringLiteral("Documento localizado à força")),
         QStringLiteral("Documento localizado à força")},
    };
    for (const Caso& c : casos) {
        // Adds the case name to any failure in this round of the loop, including those of checks
        // that print no name themselves.
        SCOPED_TRACE(c.nome);
        TRetDistDFeInt r(&dfe, QStringLiteral("NFe"), talvex::nfe::campos::documentoDistribuido);
        r.XmlRetorno = c.xml;
        ASSERT_TRUE(r.LerXml()) << r.ErroLeitura().toStdString();
        EXPECT_EQ(r.xMotivo, c.xMotivo);
        // Fatal on purpose: the next line indexes the first entry, which must exist.
        ASSERT_EQ(r.docZip().Count(), 1);
        EXPECT_EQ(r.docZip()[0].resEvento.nProt, QStringLiteral("143240000000001"));
    }
}

} // namespace distdfe_test
