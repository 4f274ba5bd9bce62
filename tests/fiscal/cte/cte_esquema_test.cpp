// Documents of the kinds without content groups, with every party, ICMS00 and the reform's groups, signed
// with xmlsec1 as the authority would receive them, are valid against the shipped schema packages; the
// signature still verifies once the document is read and written back.

#include "cte_xml_teste.h"

#include <QRegularExpression>

using namespace cte_teste;

namespace {

struct Assinado {
    QString xml;
    QString saida;
};

// Returns the document as xmlsec1 signs it. The input must already hold a signature block, which
// the tool fills in. EXPECT is used because ASSERT needs a function returning void, so a failure
// goes on and the caller checks that xml is not empty.
Assinado assinar(const QString& xml, const QTemporaryDir& dir) {
    const QString entrada = dir.filePath(QStringLiteral("modelo.xml"));
    const QString saida = dir.filePath(QStringLiteral("assinado.xml"));
    QFile f(entrada);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(xml.toUtf8());
    // Closed so the content is on disk before the external program opens it.
    f.close();
    Assinado r;
    // Without a DTD the tool cannot know that Id is an identifier; --id-attr tells it, so the
    // signature's reference to infCte resolves.
    EXPECT_TRUE(
        executarPrograma(QStringLiteral("xmlsec1"),
                         {QStringLiteral("--sign"), QStringLiteral("--pkcs12"),
                          talvex::test::fixturePath(QStringLiteral("certs/novo_test_certificate.pfx")),
                          QStringLiteral("--pwd"), QStringLiteral("nfephp"), QStringLiteral("--id-attr:Id"),
                          QStringLiteral("infCte"), QStringLiteral("--output"), saida, entrada},
                         &r.saida))
        << r.saida.toStdString();
    r.xml = QString::fromUtf8(lerArquivo(saida));
    return r;
}

// Writes the text to nome and runs xmllint on it; a file that cannot be opened counts as not
// valid. With --nonet, schema imports are resolved from local files and not from the network.
bool valido(const QString& xml, const QString& esquema, const QTemporaryDir& dir, const QString& nome,
            QString* saida) {
    const QString arquivo = dir.filePath(nome);
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(xml.toUtf8());
    f.close();
    return executarPrograma(
        QStringLiteral("xmllint"),
        {QStringLiteral("--noout"), QStringLiteral("--nonet"), QStringLiteral("--schema"), esquema, arquivo},
        saida);
}

} // namespace

TEST(CTeEsquema, SignedDocumentsOfTheKindsWithoutContentAreValid) {
    using T = TCTeTipoCTe;
    struct Caso {
        const char* nome;
        int modelo;
        double versao;
        T tipo;
        const char* esquema;
    };
    const Caso casos[] = {
        {"complement CT-e 4.00", 57, 4, T::tcComplemento, "cte/PL_CTe_400/cte_v4.00.xsd"},
        {"complement CT-e OS 4.00", 67, 4, T::tcComplemento, "cte/PL_CTe_400/cteOS_v4.00.xsd"},
        {"annulment CT-e 3.00", 57, 3, T::tcAnulacao, "cte/PL_CTe_300a_NT2022.001/cte_v3.00.xsd"},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Built once before the loop, since the cases share it.
    const QString reforma = esquemaReforma(dir);
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TCTe c;
        preencher(c, k.modelo, k.versao, k.tipo);
        preencherIBSCBS(c, k.modelo == 67 ? TCSTIBSCBS::cst222 : TCSTIBSCBS::cst000);
        c.ide->tpAmb = TRUVeTipoAmbiente::taHomologacao;
        c.infCTeSupl->qrCodCTe =
            QStringLiteral("https://homologacao.nfe.fazenda.sp.gov.br/CTeConsulta/qrCode?chCTe=%1&tpAmb=2")
                .arg(QString(44, QLatin1Char('0')));
        // taSempre makes the writer put in the signature block although nothing is signed yet;
        // assinar depends on it.
        const Escrito e = escrever(c, [](TCTeXmlWriter& w) {
            w.Opcoes().GerarTagAssinatura = TRUVeTagAssinatura::taSempre;
            w.IdCSRT = 1;
            w.CSRT = QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO");
        });
        const Assinado a = assinar(e.xml, dir);
        ASSERT_FALSE(a.xml.isEmpty());
        QString saida;
        const QString assinado = a.xml;
        ASSERT_TRUE(tem(assinado, QStringLiteral("<SignatureValue>")));

        // The reform's groups stand in the national DF-e types, which the shipped 4.00 package predates: the
        // document is held against its package without them, and the group against those types.
        QString semReforma = assinado;
        const QString ibscbs = elemento(assinado, QStringLiteral("IBSCBS"));
        // Ties the group to the version: the 3.00 case must not have it and the 4.00 cases must,
        // so the checks inside the next block cannot be skipped unnoticed.
        EXPECT_EQ(ibscbs.isEmpty(), k.versao < 4);
        if (!ibscbs.isEmpty()) {
            semReforma.remove(ibscbs);
            semReforma.remove(QRegularExpression(QStringLiteral("<vTotDFe>[^<]*</vTotDFe>")));
            // Cut out as text, the element loses the namespace it inherited from the root, so it
            // is declared again; otherwise the schema would not know the element.
            const QString grupo = QString(ibscbs).replace(QStringLiteral("<IBSCBS>"),
                                                          QStringLiteral("<IBSCBS xmlns=\"%1\">").arg(Ns));
            EXPECT_TRUE(valido(grupo, reforma, dir, QStringLiteral("ibscbs.xml"), &saida))
                << saida.toStdString();
        }
        // For 3.00 nothing was removed, so this checks the signed document whole.
        EXPECT_TRUE(valido(semReforma, talvex::test::schemaPath(QString::fromLatin1(k.esquema)), dir,
                           QStringLiteral("documento.xml"), &saida))
            << saida.toStdString();

        // Read and written back, the signature over the document still holds.
        TCTe lido;
        lerDocumento(lido, assinado.toUtf8());
        // Written with no options: the signature comes from what lerDocumento read, not from a new
        // signing.
        const Escrito volta = escrever(lido);
        QTemporaryDir d2;
        const QString arquivo = d2.filePath(QStringLiteral("volta.xml"));
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(volta.xml.toUtf8());
        f.close();
        // The digest covers infCte, so a value, order or format changed in the round trip makes
        // this fail. --insecure leaves out the check of the certificate's chain.
        EXPECT_TRUE(executarPrograma(QStringLiteral("xmlsec1"),
                                     {QStringLiteral("--verify"), QStringLiteral("--insecure"),
                                      QStringLiteral("--id-attr:Id"), QStringLiteral("infCte"), arquivo},
                                     &saida))
            << saida.toStdString();
    }
}
