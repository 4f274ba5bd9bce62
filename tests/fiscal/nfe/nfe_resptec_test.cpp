/*
 * Checks how an NF-e document's technical-contact group and agricultural group are written to XML
 * and read back. Each test fills a TNFe through the fixture helpers, hands it to a TNFeXmlWriter,
 * calls GerarXml and then inspects the resulting text or the writer's alerts. The CSRT identifier
 * and code are set on the writer rather than the model, and must be set before GerarXml. Reading
 * tests feed the generated bytes, sometimes edited by hand, to a TNFe.
 */
#include "fiscal/nfe/nfe_resptec.h"

#include "fiscal/nfe/nfe_reader.h"
#include "ida_e_volta.h"
#include "nfe_model_fixture.h"
#include "platform/base/eruve_exception.h"
#include "platform/xml/xml_document.h"

#include <gtest/gtest.h>

// A namespace of its own: its file-local names stay apart from its neighbours' in a unity batch.
namespace nfe_resptec_test {

using namespace nfe_teste;
using namespace RUVeNFeConversao;

namespace {

// The CNPJ is given with punctuation so that the tests also show the writer reducing it to digits:
// 02.536.490/0001-70 comes out as 02536490000170. The identifier 7 and the old hash are markers;
// if either appeared in the output, the writer would be copying the model instead of using its own
// settings.
void responsavel(TNFe& n) {
    n.infRespTec.CNPJ = QStringLiteral("02.536.490/0001-70");
    n.infRespTec.xContato = QStringLiteral("SUPORTE");
    n.infRespTec.email = QStringLiteral("suporte@exemplo.com.br");
    n.infRespTec.fone = QStringLiteral("1133334444");
    // What a document once held is not what the writer puts in.
    n.infRespTec.idCSRT = 7;
    n.infRespTec.hashCSRT = QStringLiteral("LIDO-DE-OUTRO-DOCUMENTO");
}

} // namespace

// The published example: this code with this access key gives this hash.
TEST(NFeRespTec, HashDoCSRTComAChaveDoDocumento) {
    // The hash depends on the access key, so each field that feeds the key is pinned: state 41,
    // year and month 1806, the CNPJ, series 890, number 604 padded to 000000604 and code 2819069
    // padded to 02819069. Changing one of them changes the key, and the expected hash no longer
    // applies.
    TNFe n;
    preencher(n);
    n.Ide.cUF = 41;
    n.Ide.dEmi = QDateTime(QDate(2018, 6, 20), QTime(9, 0));
    n.Emit.CNPJCPF = QStringLiteral("78393592000146");
    n.Ide.serie = 890;
    n.Ide.nNF = 604;
    n.Ide.cNF = 2819069;
    responsavel(n);
    TNFeXmlWriter w(n);
    w.IdCSRT = 1;
    w.CSRT = QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO");
    w.GerarXml();
    // Fatal on purpose: with another key the hash comparison below would fail without showing the
    // real cause.
    ASSERT_EQ(n.infNFe.ID, QStringLiteral("NFe41180678393592000146558900000006041028190697"));
    const QString documento = xml(w);
    EXPECT_EQ(grupo(documento, QStringLiteral("infRespTec")),
              QStringLiteral("<infRespTec><CNPJ>02536490000170</CNPJ><xContato>SUPORTE</xContato>"
                             "<email>suporte@exemplo.com.br</email><fone>1133334444</fone><idCSRT>01</idCSRT>"
                             "<hashCSRT>aWv6LeEM4X6u4+qBI2OYZ8grigw=</hashCSRT></infRespTec>"));
    // The code is a shared secret. The document carries its identifier and the hash, and the plain
    // code must not leak into the XML.
    EXPECT_FALSE(documento.contains(w.CSRT));
    EXPECT_TRUE(w.ListaDeAlertas().filter(QStringLiteral("ID:#")).isEmpty())
        << w.ListaDeAlertas().join('\n').toStdString();

    // The round trip shows that the two-digit text 01 is read back as the integer 1, and that the
    // hash is kept as it stands in the XML.
    TNFe lido;
    ler(lido, w.Document().Xml());
    EXPECT_EQ(lido.infRespTec.idCSRT, 1);
    EXPECT_EQ(lido.infRespTec.hashCSRT, QStringLiteral("aWv6LeEM4X6u4+qBI2OYZ8grigw="));
    EXPECT_EQ(lido.infRespTec.fone, QStringLiteral("1133334444"));
}

// Layout 3.10 has no such group at all. In 4.00 the group is written, but the identifier and hash
// need both a non-zero identifier and a non-empty code: 0 with CODIGO, or 2 with an empty code,
// leaves them out, while 12 with CODIGO writes them.
TEST(NFeRespTec, QuandoOGrupoEOHashSaoEscritos) {
    struct Caso {
        double versao;
        int idCSRT;
        const char* csrt;
        bool grupo, hash;
    } casos[] = {
        {3.10, 1, "CODIGO", false, false},
        {4.00, 0, "CODIGO", true, false},
        {4.00, 2, "", true, false},
        {4.00, 12, "CODIGO", true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.versao << " " << c.idCSRT << " " << c.csrt);
        TNFe n;
        preencher(n, c.versao);
        responsavel(n);
        TNFeXmlWriter w(n);
        w.IdCSRT = c.idCSRT;
        w.CSRT = QLatin1String(c.csrt);
        w.GerarXml();
        const QString g = grupo(xml(w), QStringLiteral("infRespTec"));
        EXPECT_EQ(!g.isEmpty(), c.grupo);
        EXPECT_EQ(g.contains(QStringLiteral("<idCSRT>")), c.hash);
        const QString hash = grupo(g, QStringLiteral("hashCSRT"));
        if (c.hash) {
            EXPECT_TRUE(g.contains(QStringLiteral("<idCSRT>12</idCSRT>")));
            // The helper returns the element with its tags: 10 characters for the opening tag and
            // 11 for the closing one make 21. The other 28 are the Base64 form of a 20-byte
            // digest, which ends in a single equals sign.
            EXPECT_EQ(hash.size(), 28 + 21);
            EXPECT_TRUE(hash.endsWith(QStringLiteral("=</hashCSRT>")));
        }
        EXPECT_FALSE(g.contains(QStringLiteral("LIDO-DE-OUTRO")));
    }

    // The CNPJ decides whether the group exists; a contact name alone does not bring it out.
    TNFe semCNPJ;
    preencher(semCNPJ);
    semCNPJ.infRespTec.xContato = QStringLiteral("SUPORTE");
    TNFeXmlWriter w(semCNPJ);
    w.GerarXml();
    EXPECT_TRUE(grupo(xml(w), QStringLiteral("infRespTec")).isEmpty());

    // The last digit is 1 where the valid number ends in 0, so the check digits fail. GerarXml
    // still completes and reports the problem as an alert, not as an exception.
    TNFe invalido;
    preencher(invalido);
    responsavel(invalido);
    invalido.infRespTec.CNPJ = QStringLiteral("02536490000171");
    TNFeXmlWriter wi(invalido);
    wi.GerarXml();
    EXPECT_TRUE(temAlerta(wi, QStringLiteral("ID:#82/CNPJ(CNPJ(MF)) - Conteúdo inválido")));
}

TEST(NFeAgropecuario, ReceituarioOuGuia) {
    TNFe n;
    preencher(n);
    // A reference into the model, so later changes through it are seen by each writer created
    // afterwards on the same document.
    TguiaTransito& g = n.agropecuario.guiaTransito;
    g.UFGuia = QStringLiteral("MT");
    g.serieGuia = QStringLiteral("A");
    g.nGuia = QStringLiteral("000123");
    {
        TNFeXmlWriter w(n);
        w.GerarXml();
        EXPECT_TRUE(grupo(xml(w), QStringLiteral("agropecuario")).isEmpty()) << "a guide of no type";
    }
    g.tpGuia = TtpGuia::tpgGTA;
    TNFeXmlWriter w(n);
    w.GerarXml();
    const QString guia = grupo(xml(w), QStringLiteral("agropecuario"));
    EXPECT_EQ(guia,
              QStringLiteral("<agropecuario><guiaTransito><tpGuia>") + tpGuiaToStr(TtpGuia::tpgGTA) +
                  QStringLiteral("</tpGuia><UFGuia>MT</UFGuia><serieGuia>A</serieGuia><nGuia>123</nGuia>"
                                 "</guiaTransito></agropecuario>"));
    EXPECT_TRUE(xml(w).endsWith(guia + QStringLiteral("</infNFe></NFe>"))) << "last child of infNFe";

    // The guide number is written as a number: 000123 loses its zeros and becomes 123, and text
    // that is not numeric, such as 12A, becomes 0.
    g.nGuia = QStringLiteral("12A");
    TNFeXmlWriter wn(n);
    wn.GerarXml();
    EXPECT_TRUE(xml(wn).contains(QStringLiteral("<nGuia>0</nGuia>")));

    // Prescriptions win over a filled guide.
    TdefensivoCollectionItem* d = n.agropecuario.defensivo.New();
    d->nReceituario = QStringLiteral("R-1");
    d->CPFRespTec = QStringLiteral("12345678909");
    TNFeXmlWriter wd(n);
    wd.GerarXml();
    EXPECT_EQ(grupo(xml(wd), QStringLiteral("agropecuario")),
              QStringLiteral("<agropecuario><defensivo><nReceituario>R-1</nReceituario>"
                             "<CPFRespTec>12345678909</CPFRespTec></defensivo></agropecuario>"));

    // One prescription is already there, so 20 more make 21, one over the limit. The excess is not
    // cut off: all 21 are written, and the limit gives a single alert for the list, not one per
    // item.
    for (int i = 0; i < 20; ++i)
        n.agropecuario.defensivo.New()->nReceituario = QStringLiteral("R");
    TNFeXmlWriter w21(n);
    w21.GerarXml();
    EXPECT_EQ(grupo(xml(w21), QStringLiteral("agropecuario")).count(QStringLiteral("<defensivo>")), 21);
    EXPECT_EQ(w21.ListaDeAlertas()
                  .filter(QStringLiteral("ID:ZF02/defensivo() - Número de ocorrências maior que o máximo "
                                         "permitido - Máximo 20"))
                  .size(),
              1);
}

TEST(NFeAgropecuario, Leitura) {
    TNFe n;
    preencher(n);
    n.agropecuario.guiaTransito.tpGuia = TtpGuia::tpgPTV;
    n.agropecuario.guiaTransito.UFGuia = QStringLiteral("GO");
    n.agropecuario.guiaTransito.nGuia = QStringLiteral("55");
    TNFeXmlWriter w(n);
    w.GerarXml();
    const QByteArray comGuia = w.Document().Xml();

    // Both children are read, and prescriptions are appended to what the model holds.
    QByteArray ambos = comGuia;
    // The writer puts out either prescriptions or a guide, so a document with both has to be made
    // by editing the bytes. The edit works on a copy, leaving comGuia intact for the cases below.
    ambos.replace("<agropecuario>", "<agropecuario><defensivo><nReceituario>R-9</nReceituario>"
                                    "<CPFRespTec>12345678909</CPFRespTec></defensivo>");
    TNFe lido;
    lido.agropecuario.defensivo.New()->nReceituario = QStringLiteral("JA-EXISTIA");
    ler(lido, ambos);
    // Fatal, because the next line indexes the second item. Index 0 is the item that was there
    // before reading.
    ASSERT_EQ(lido.agropecuario.defensivo.Count(), 2);
    EXPECT_EQ(lido.agropecuario.defensivo[1]->nReceituario, QStringLiteral("R-9"));
    EXPECT_EQ(lido.agropecuario.guiaTransito.tpGuia, TtpGuia::tpgPTV);
    EXPECT_EQ(lido.agropecuario.guiaTransito.UFGuia, QStringLiteral("GO"));
    EXPECT_EQ(lido.agropecuario.guiaTransito.nGuia, QStringLiteral("55"));

    // A missing number is read as the text 0, not as an empty string.
    QByteArray semNumero = comGuia;
    semNumero.replace("<nGuia>55</nGuia>", "");
    TNFe semN;
    ler(semN, semNumero);
    EXPECT_EQ(semN.agropecuario.guiaTransito.nGuia, QStringLiteral("0"));

    // An unknown guide type stops the reading with an exception that quotes the offending text,
    // instead of falling back to a default type.
    QByteArray tipoInvalido = comGuia;
    tipoInvalido.replace(QByteArray("<tpGuia>") + tpGuiaToStr(TtpGuia::tpgPTV).toUtf8() + "</tpGuia>",
                         "<tpGuia>Z</tpGuia>");
    TNFe invalido;
    try {
        ler(invalido, tipoInvalido);
        FAIL() << "no exception";
    } catch (const ERUVeException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Valor string inválido para TtpGuia: Z"));
    }
}

} // namespace nfe_resptec_test
