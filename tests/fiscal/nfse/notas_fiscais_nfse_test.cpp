// The NFS-e note list: finders over an index that leaves the list's order alone, the NFS-e text's
// declaration, file names and folders, batch files cut at element boundaries (a signed note still
// verifies), streams in UTF-8, and the operations that need a provider.

#include "fiscal/dfe/xmlsign.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/crypto/certificate.h"
#include "provedor_textos_base.h"
#include "test_paths.h"

#include "qstring_print.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace notas_fiscais_nfse_teste {

using namespace RUVeNFSeXConversao;
using talvex::nfse::TNotaFiscal;
using talvex::nfse::TNotasFiscais;
using talvex::nfse::teste::ProvedorTextosBase;

// The tests run a real component over a scripted provider, so that a note's reading and writing
// pass from the list through the component to a provider whose calls can be counted. The fixture
// builds provider, component and list in that order, and each test fills the list by hand or from
// a text, stream, INI or batch. It then checks what the list holds, what the notes say and which
// files appear in a temporary folder. Failed loads are checked as closely as good ones: they must
// leave the list's count as it was.
const QString kNs = QStringLiteral("http://www.abrasf.org.br/nfse.xsd");

class NotasFiscaisNFSe : public ::testing::Test {
protected:
    // The order matters: the component asks its factory for the provider in SetProvider, and the
    // list is built on the component's raw pointer. A failed ASSERT here ends SetUp, and
    // GoogleTest then skips the test's body, so no test runs on a null list.
    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        provedor = std::make_shared<ProvedorTextosBase>();
        // The factory hands out the fixture's own shared pointer, so the calls the tests count in
        // provedor are those made by the component's provider.
        componente = std::make_unique<TRUVeNFSeX>([this](TRUVeNFSeX&) { return provedor; });
        ASSERT_TRUE(componente->SetProvider());
        componente->Configuracoes().Arquivos().SetPathSalvar(pasta.path());
        lista = std::make_unique<TNotasFiscais>(componente.get());
    }
    // Adds a note to the list and returns a reference to the list's own object, not a copy, so
    // tests can change it later. The series is fixed at "1", and the NFS-e number stays empty
    // unless given.
    TNotaFiscal& nota(const QString& rps, const QString& nfse = QString()) {
        TNotaFiscal& n = *lista->New();
        n.NFSe().IdentificacaoRps.Numero = rps;
        n.NFSe().IdentificacaoRps.Serie = QStringLiteral("1");
        n.NFSe().Numero = nfse;
        return n;
    }
    // Uses EXPECT because ASSERT needs a function that returns void. When the file does not open,
    // the failure is recorded, the result is an empty text and the test goes on.
    QString ler(const QString& caminho) {
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
        return QString::fromUtf8(f.readAll());
    }
    // Members are destroyed from the last to the first: the list goes before the component it
    // points to, and the folder with its files goes last.
    QTemporaryDir pasta;
    std::shared_ptr<ProvedorTextosBase> provedor;
    std::unique_ptr<TRUVeNFSeX> componente;
    std::unique_ptr<TNotasFiscais> lista;
};

TEST_F(NotasFiscaisNFSe, FindersSearchAnIndexAndLeaveTheListsOrder) {
    TNotaFiscal& b2 = nota(QStringLiteral("B2"), QStringLiteral("30"));
    TNotaFiscal& sete = nota(QStringLiteral("0007"), QStringLiteral("10"));
    TNotaFiscal& a1 = nota(QStringLiteral("A1"), QStringLiteral("20"));
    // "7" finds "0007" because the numbers are compared by value, not as text.
    EXPECT_EQ(lista->FindByRps(QStringLiteral("7")), &sete);
    // Both texts that are no number count as 0; the first of them in the list's order comes first.
    EXPECT_EQ(lista->FindByRps(QStringLiteral("0")), &b2);
    EXPECT_EQ(lista->FindByRps(QStringLiteral("8")), nullptr);
    EXPECT_EQ(lista->FindByNFSe(QStringLiteral("20")), &a1);
    // The same search again, after one by NFS-e number: the index made for that other field must
    // not answer for RPS numbers.
    EXPECT_EQ(lista->FindByRps(QStringLiteral("7")), &sete);
    // The order of entry differs from either sorted order: by NFS-e number it would be sete (10),
    // a1 (20), b2 (30), and by RPS value b2 and a1 (both 0) would come before sete (7). A finder
    // that sorted the list itself would show here.
    EXPECT_EQ(lista->Items(0), &b2);
    EXPECT_EQ(lista->Items(1), &sete);
    EXPECT_EQ(lista->Items(2), &a1);

    // A note added after the earlier searches must be found too, so an index made before it cannot
    // be used unchanged.
    TNotaFiscal& nova = nota(QStringLiteral("3"), QStringLiteral("5"));
    EXPECT_EQ(lista->FindByNFSe(QStringLiteral("5")), &nova);
    // A number changed after the index was made is still found where it is now.
    sete.NFSe().Numero = QStringLiteral("99");
    EXPECT_EQ(lista->FindByNFSe(QStringLiteral("10")), nullptr);
    EXPECT_EQ(lista->FindByNFSe(QStringLiteral("99")), &sete);

    // This finder needs issuer, series and RPS number to match together. The second call differs
    // from the first in the series alone, "2" for "1", and finds nothing.
    sete.NFSe().Prestador.IdentificacaoPrestador.CpfCnpj = QStringLiteral("12345678000195");
    EXPECT_EQ(lista->FindByCnpjCpfSerieRps(QStringLiteral("12345678000195"), QStringLiteral("1"),
                                           QStringLiteral("0007")),
              &sete);
    EXPECT_EQ(lista->FindByCnpjCpfSerieRps(QStringLiteral("12345678000195"), QStringLiteral("2"),
                                           QStringLiteral("0007")),
              nullptr);
    TNotasFiscais vazia(componente.get());
    EXPECT_EQ(vazia.FindByRps(QStringLiteral("1")), nullptr);
}

TEST_F(NotasFiscaisNFSe, TheNFSeTextCarriesTheUtf8Declaration) {
    const QString declaracao = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    struct Caso {
        QString guardado, lido;
    };
    // The declaration is put in front only when the text is not empty and does not already declare
    // UTF-8; single quotes and lower case count as declaring it. What was stored is kept character
    // for character behind it.
    const std::vector<Caso> casos = {
        {QString(), QString()},
        {declaracao + QStringLiteral("<Nfse/>"), declaracao + QStringLiteral("<Nfse/>")},
        {QStringLiteral("<?xml version='1.0' encoding='utf-8'?><Nfse/>"),
         QStringLiteral("<?xml version='1.0' encoding='utf-8'?><Nfse/>")},
        {QStringLiteral("<Nfse/>"), declaracao + QStringLiteral("<Nfse/>")},
        {QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Nfse/>"),
         declaracao + QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Nfse/>")},
    };
    for (const Caso& c : casos) {
        TNotaFiscal& n = *lista->New();
        n.SetXmlNfse(c.guardado);
        EXPECT_EQ(n.XmlNfse(), c.lido) << c.guardado.toStdString();
    }
    // The five cases must add up to five LerXML calls at the provider; skipping the empty text, or
    // reading one twice, would change the count.
    EXPECT_EQ(provedor->chamadas.count(QStringLiteral("LerXML")), int(casos.size()));
}

TEST_F(NotasFiscaisNFSe, FileNamesAndFolders) {
    TNotaFiscal& n = nota(QStringLiteral("15"));
    n.XmlRps = QStringLiteral("<Rps/>");
    n.SetXmlNfse(QStringLiteral("<CompNfse><Nfse><Numero>15</Numero></Nfse></CompNfse>"));
    // The test does not create this folder, so the first save has to.
    const QString dir = pasta.path() + QStringLiteral("/saida");
    struct Caso {
        QString nome, esperado;
    };
    // With no name given, the note's number and the kind make it: 15 gives "15-nfse.xml". A name
    // without an extension gets ".xml", and one that has an extension is kept as it is.
    for (const Caso& c : std::vector<Caso>{{QString(), QStringLiteral("15-nfse.xml")},
                                           {QStringLiteral("nota"), QStringLiteral("nota.xml")},
                                           {QStringLiteral("nota.txt"), QStringLiteral("nota.txt")}}) {
        ASSERT_TRUE(n.GravarXML(c.nome, dir, TtpXML::txmlNFSe)) << c.nome.toStdString();
        EXPECT_EQ(n.NomeArq, c.esperado);
        EXPECT_TRUE(ler(dir + QLatin1Char('/') + c.esperado).endsWith(QStringLiteral("</CompNfse>")));
    }
    ASSERT_TRUE(n.GravarXML(QString(), dir, TtpXML::txmlRPS));
    // NomeArqRps holds the full path, whereas NomeArq above holds the bare file name.
    EXPECT_EQ(n.NomeArqRps, dir + QStringLiteral("/15-rps.xml"));
    EXPECT_TRUE(ler(n.NomeArqRps).endsWith(QStringLiteral("<Rps/>")));
    // The blanks around the folder are trimmed before it is joined to the name.
    EXPECT_EQ(n.CalcularNomeArquivoCompleto(QStringLiteral("x.xml"), QStringLiteral("  /tmp/y  ")),
              QStringLiteral("/tmp/y/x.xml"));

    // Number and series from an answer reach no other folder.
    n.NFSe().Numero = QStringLiteral("../../etc/");
    ASSERT_TRUE(n.GravarXML(QString(), dir, TtpXML::txmlNFSe));
    // fileName() equals the whole text only when no separator is left in it, so the slashes of
    // "../../etc/" must be gone from the name.
    EXPECT_EQ(QFileInfo(n.NomeArq).fileName(), n.NomeArq);
    EXPECT_TRUE(QFileInfo::exists(dir + QLatin1Char('/') + n.NomeArq));

    // With neither an RPS nor an NFS-e number there is nothing to name the file by, and both kinds
    // of save must throw rather than write.
    TNotaFiscal& semId = *lista->New();
    semId.XmlRps = QStringLiteral("<Rps/>");
    for (const TtpXML tipo : {TtpXML::txmlNFSe, TtpXML::txmlRPS}) {
        try {
            semId.GravarXML(QString(), dir, tipo);
            ADD_FAILURE() << "saved without an ID";
        } catch (const ERUVeNFSeException& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("ID Inválido. Impossível Salvar XML"));
        }
    }
}

TEST_F(NotasFiscaisNFSe, TheListSavesEachNoteUnderItsOwnName) {
    for (const char* numero : {"1", "2"}) {
        TNotaFiscal& n = nota(QString::fromLatin1(numero));
        n.XmlRps = QStringLiteral("<Rps/>");
        n.SetXmlNfse(QStringLiteral("<Nfse><Numero>%1</Numero></Nfse>").arg(QString::fromLatin1(numero)));
    }
    const QString dir = pasta.path() + QStringLiteral("/lote");
    // With two notes the path gives only the folder, since one file name cannot serve both; each
    // note falls back on its own number.
    ASSERT_TRUE(lista->GravarXML(dir + QStringLiteral("/todas.xml")));
    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("/todas.xml")));
    EXPECT_TRUE(ler(dir + QStringLiteral("/1-nfse.xml")).contains(QStringLiteral("<Numero>1<")));
    EXPECT_TRUE(ler(dir + QStringLiteral("/2-nfse.xml")).contains(QStringLiteral("<Numero>2<")));
    // With a single note left, the file name in the path is used.
    lista->Delete(1);
    ASSERT_TRUE(lista->GravarXML(dir + QStringLiteral("/uma.xml")));
    EXPECT_TRUE(ler(dir + QStringLiteral("/uma.xml")).contains(QStringLiteral("<Numero>1<")));
}

TEST_F(NotasFiscaisNFSe, LoadFromFileNamesTheNotesFile) {
    for (const char* nome : {"42-rps.xml", "42-nfse.xml"}) {
        const QString caminho = pasta.filePath(QString::fromLatin1(nome));
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The byte E7 is "ç" in ISO-8859-1 but is not valid UTF-8 before an "o", so the text comes
        // out right only if the loader decodes by the file's declaration.
        f.write("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Rps><Numero>42</Numero>"
                "<Discriminacao>Servi\xE7o</Discriminacao></Rps>");
        f.close();
        // Loading appends, so without this Items(0) would still be the note of the round before.
        lista->Clear();
        ASSERT_TRUE(lista->LoadFromFile(caminho));
        TNotaFiscal& n = *lista->Items(0);
        EXPECT_EQ(n.NFSe().IdentificacaoRps.Numero, QStringLiteral("42"));
        EXPECT_TRUE(n.XmlRps.contains(QStringLiteral("Serviço")));
        // The end of the file's name decides which field receives the path; the content is the
        // same in both rounds.
        if (QByteArray(nome).contains("-rps.xml")) {
            EXPECT_EQ(n.NomeArqRps, caminho);
            EXPECT_TRUE(n.NomeArq.isEmpty());
        } else {
            EXPECT_EQ(n.NomeArq, caminho);
        }
    }
    // A missing file throws and adds nothing: the one note counted next is from the loop's last
    // round.
    EXPECT_THROW(lista->LoadFromFile(pasta.filePath(QStringLiteral("nenhum.xml"))), ERUVeNFSeException);
    EXPECT_EQ(lista->Count(), 1);
}

TEST_F(NotasFiscaisNFSe, StreamsAndStringsKeepEveryCharacter) {
    TNotaFiscal& n = nota(QStringLiteral("8"));
    n.NFSe().Servico.Discriminacao = QStringLiteral("Manutenção → peça ő");
    QBuffer b;
    ASSERT_TRUE(b.open(QIODevice::ReadWrite));
    // The buffer is left positioned at the end of a text longer than the note. GravarStream must
    // therefore write from the start, or the beginning would not match, and cut off the rest, or
    // the end would not.
    b.write("sobra de outra escrita, mais longa que a nota inteira, que não pode ficar no fim do fluxo");
    ASSERT_TRUE(n.GravarStream(b));
    const QString escrito = QString::fromUtf8(b.data());
    EXPECT_TRUE(escrito.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Rps>")));
    EXPECT_TRUE(escrito.contains(QStringLiteral("Manutenção → peça ő")));
    EXPECT_TRUE(escrito.endsWith(QStringLiteral("</Rps>")));
    // Section 1 after "?>" is the text without its declaration, which must equal the RPS text once
    // the note is saved.
    EXPECT_EQ(n.XmlNfse().section(QStringLiteral("?>"), 1), n.XmlRps);

    // These three characters are the bytes of a UTF-8 byte order mark, each turned into a
    // character of its own; they must be dropped before the XML.
    ASSERT_TRUE(lista->LoadFromString(QStringLiteral("\u00EF\u00BB\u00BF<Rps><Numero>9</Numero>ő →</Rps>")));
    EXPECT_EQ(lista->Items(1)->XmlRps, QStringLiteral("<Rps><Numero>9</Numero>ő →</Rps>"));
    // Rewinds the buffer so that the note just written is read from its first byte.
    b.seek(0);
    ASSERT_TRUE(lista->LoadFromStream(b));
    EXPECT_TRUE(lista->Items(2)->XmlRps.contains(QStringLiteral("peça ő")));
}

TEST_F(NotasFiscaisNFSe, LoadFromIniKeepsNoNoteThatDoesNotRead) {
    // "dez" is not a number, so reading throws, and the note begun for it must not stay in the
    // list.
    EXPECT_THROW(lista->LoadFromIni(QStringLiteral("[Valores]\nValorServicos=dez")), ERUVeNFSeException);
    EXPECT_EQ(lista->Count(), 0);
    // Here the refusal is a false result rather than an exception, and again no note stays.
    EXPECT_FALSE(lista->LoadFromIni(QStringLiteral("[IdentificacaoNFSe]\nTipoXML=NFSE")));
    EXPECT_EQ(lista->Count(), 0);
    ASSERT_TRUE(lista->LoadFromIni(QStringLiteral("[IdentificacaoRps]\nNumero=31")));
    EXPECT_EQ(lista->Items(0)->NFSe().IdentificacaoRps.Numero, QStringLiteral("31"));
    EXPECT_EQ(lista->GerarIni(), lista->Items(0)->GerarNFSeIni());
    // The INI written uses CRLF line ends although the one read used LF alone.
    EXPECT_TRUE(lista->GerarIni().contains(QStringLiteral("[IdentificacaoRps]\r\nNumero=31\r\n")));

    const QString arquivo = pasta.filePath(QStringLiteral("nota.ini"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[IdentificacaoRps]\nNumero=32\n");
    f.close();
    // LoadFromIni takes the INI's text and refuses a path; files go through LoadFromIniFile. The
    // refused call adds no note, which is why the next one lands at index 1.
    EXPECT_THROW(lista->LoadFromIni(arquivo), ERUVeException);
    ASSERT_TRUE(lista->LoadFromIniFile(arquivo));
    EXPECT_EQ(lista->Items(1)->NFSe().IdentificacaoRps.Numero, QStringLiteral("32"));
}

TEST_F(NotasFiscaisNFSe, EveryProviderOperationNeedsAProvider) {
    // SetProvider is not called on this component, so it has no provider to offer. It is declared
    // before the note that points to it and so outlives it.
    TRUVeNFSeX semProvedor;
    TNotaFiscal n(&semProvedor);
    // The lambdas hold the note by reference and run in the loop below, where each must fail with
    // the same message instead of reaching for a null provider.
    const std::vector<std::pair<const char*, std::function<void()>>> operacoes = {
        {"GerarXML", [&] { n.GerarXML(); }},
        {"LerXML", [&] { n.LerXML(QStringLiteral("<Rps/>")); }},
        {"LerArqIni", [&] { n.LerArqIni(QStringLiteral("[IdentificacaoRps]\nNumero=1")); }},
        {"GerarNFSeIni", [&] { n.GerarNFSeIni(); }},
        {"GravarXML", [&] { n.GravarXML(); }},
    };
    for (const auto& [nome, op] : operacoes) {
        try {
            op();
            ADD_FAILURE() << nome << " ran without a provider";
        } catch (const ERUVeNFSeException& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Nenhum provedor selecionado")) << nome;
        }
    }
    // A null component is refused at construction, before any operation could use it.
    EXPECT_THROW(TNotaFiscal(nullptr), ERUVeNFSeException);
    EXPECT_THROW(TNotasFiscais(nullptr), ERUVeNFSeException);
}

// ---- batch files

QString compNfse(const QString& prefixo, int numero) {
    // The colon belongs to the prefix text, so an empty prefix gives plain element names. The
    // first arg fills every %1 and the second every %2. The line breaks and indents are there on
    // purpose: they must survive the cut.
    const QString p = prefixo.isEmpty() ? QString() : prefixo + QLatin1Char(':');
    return QStringLiteral("<%1CompNfse>\n      <%1Nfse versao=\"2.04\">\n        <%1InfNfse Id=\"n%2\">"
                          "<%1Numero>%2</%1Numero>\n        </%1InfNfse>\n      </%1Nfse>\n    </%1CompNfse>")
        .arg(p)
        .arg(numero);
}

TEST_F(NotasFiscaisNFSe, ABatchIsCutAtElementBoundariesAndEachPieceKeepsItsText) {
    // Both namespaces are declared on the root alone, so a piece cut out as plain text would leave
    // its ns2 prefix undeclared.
    QString lote =
        QStringLiteral("<?xml version=\"1.0\"?>\n<ns2:ConsultarLoteRpsResposta xmlns:ns2=\"%1\" "
                       "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n  <ns2:ListaNfse>\n    ")
            .arg(kNs);
    for (int i = 1; i <= 3; ++i)
        lote += compNfse(QStringLiteral("ns2"), i) + QStringLiteral("\n    ");
    lote += QStringLiteral("</ns2:ListaNfse>\n</ns2:ConsultarLoteRpsResposta>\n");
    ASSERT_TRUE(lista->LoadFromLoteNfse(lote));
    ASSERT_EQ(lista->Count(), 3);
    for (int i = 1; i <= 3; ++i) {
        // The expected piece is the original text plus the root's declarations right after the
        // element's name. "<ns2:CompNfse" has 13 characters, hence the insertion at 13; a change
        // of prefix moves that offset.
        QString esperado = compNfse(QStringLiteral("ns2"), i);
        esperado.insert(
            13, QStringLiteral(" xmlns:ns2=\"%1\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"")
                    .arg(kNs));
        TNotaFiscal& n = *lista->Items(i - 1);
        EXPECT_EQ(n.XmlNfse().section(QStringLiteral("?>"), 1), esperado) << i;
        EXPECT_EQ(n.NFSe().Numero, QString::number(i));
        // The name is set on loading, though no file has been saved yet.
        EXPECT_EQ(n.NomeArq, QStringLiteral("%1-nfse.xml").arg(i));
    }

    // Without CompNfse the pieces are the Nfse elements; a path with "-rps.xml" names the RPS files.
    const QString arquivo = pasta.filePath(QStringLiteral("lote-rps.xml"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("<Lista><Nfse><Numero>7</Numero></Nfse><Nfse><Numero>8</Numero></Nfse></Lista>")
                .toUtf8());
    f.close();
    lista->Clear();
    // The same method takes a path as well as a batch's text.
    ASSERT_TRUE(lista->LoadFromLoteNfse(arquivo));
    ASSERT_EQ(lista->Count(), 2);
    EXPECT_EQ(lista->Items(1)->XmlNfse().section(QStringLiteral("?>"), 1),
              QStringLiteral("<Nfse><Numero>8</Numero></Nfse>"));
    EXPECT_EQ(lista->Items(1)->NomeArqRps, arquivo);

    // National documents, as the national system's distribution hands them over.
    lista->Clear();
    // Here each NFSe declares its namespace itself, and the element's name differs from Nfse in
    // its capitals.
    ASSERT_TRUE(lista->LoadFromLoteNfse(QStringLiteral(
        "<lote><NFSe xmlns=\"http://www.sped.fazenda.gov.br/nfse\" versao=\"1.01\"><infNFSe "
        "Id=\"NFS1\"><nNFSe>1</nNFSe></infNFSe></NFSe><NFSe xmlns=\"http://www.sped.fazenda.gov.br/"
        "nfse\" versao=\"1.01\"><infNFSe Id=\"NFS2\"><nNFSe>2</nNFSe></infNFSe></NFSe></lote>")));
    EXPECT_EQ(lista->Count(), 2);

    lista->Clear();
    // A well-formed batch without a note gives false, and broken XML throws; neither adds to the
    // list.
    EXPECT_FALSE(lista->LoadFromLoteNfse(QStringLiteral("<Lista><Outro/></Lista>")));
    EXPECT_THROW(lista->LoadFromLoteNfse(QStringLiteral("<Lista><Nfse></Lista>")), ERUVeNFSeException);
    EXPECT_EQ(lista->Count(), 0);
}

TEST_F(NotasFiscaisNFSe, ASignedNoteCutFromAnIndentedBatchStillVerifies) {
    QFile pfx(talvex::test::fixturePath(
        QStringLiteral("certs/novo_cert_cnpj_06157250000116_senha_minhasenha.pfx")));
    ASSERT_TRUE(pfx.open(QIODevice::ReadOnly));
    const talvex::crypto::Pkcs12Result certificado = talvex::crypto::openPkcs12(pfx.readAll(), "minhasenha");
    ASSERT_EQ(certificado.status, talvex::crypto::Pkcs12Status::Ok);
    TDFeSSLXmlSignLibXml2 assinador;
    assinador.SetCertificado(certificado.certificate->x509(), certificado.certificate->privateKey());
    // The edge blank, the double space and the accents lie inside the signed element. The digest
    // covers every character, so a cut that tidied the text would break the signature.
    const QByteArray documento =
        QStringLiteral(
            "<CompNfse xmlns=\"%1\"><Nfse versao=\"2.04\"><InfNfse Id=\"nfse77\"><Numero>77</Numero>"
            "<Discriminacao> Manutenção  e limpeza </Discriminacao></InfNfse></Nfse></CompNfse>")
            .arg(kNs)
            .toUtf8();
    QString assinado =
        QString::fromUtf8(assinador.Assinar(documento, QStringLiteral("Nfse"), QStringLiteral("InfNfse")));
    ASSERT_TRUE(assinado.contains(QStringLiteral("<SignatureValue>")));
    // An XML declaration may stand only at the start of a document, so it has to go before the
    // note is placed inside the batch.
    if (assinado.startsWith(QStringLiteral("<?xml")))
        assinado = assinado.section(QStringLiteral("?>"), 1).trimmed();
    // In the batch the note inherits its namespace from the answer's root.
    assinado.remove(QStringLiteral(" xmlns=\"%1\"").arg(kNs));
    // This form of arg replaces all three markers in one pass, so nothing in the inserted notes
    // can be taken for a marker.
    const QString lote =
        QStringLiteral("<ConsultarNfseResposta xmlns=\"%1\">\n  <ListaNfse>\n    %2\n    %3\n"
                       "  </ListaNfse>\n</ConsultarNfseResposta>")
            .arg(kNs, assinado, compNfse(QString(), 78));
    ASSERT_TRUE(lista->LoadFromLoteNfse(lote));
    ASSERT_EQ(lista->Count(), 2);
    // The check runs on the saved file, so it covers the cut, the restored namespace and the
    // writing. It needs xmlsec1 installed: QProcess::execute returns -2 when a program cannot
    // start, which fails the comparison with 0. The Id attribute is named to the tool so that the
    // signature's reference finds InfNfse.
    ASSERT_TRUE(lista->Items(0)->GravarXML(QStringLiteral("assinada.xml"), pasta.path()));

    // The signature checked by a tool of its own; its report goes to the test's output.
    EXPECT_EQ(QProcess::execute(QStringLiteral("xmlsec1"),
                                {QStringLiteral("--verify"), QStringLiteral("--insecure"),
                                 QStringLiteral("--id-attr:Id"), kNs + QStringLiteral(":InfNfse"),
                                 pasta.filePath(QStringLiteral("assinada.xml"))}),
              0);
}

} // namespace notas_fiscais_nfse_teste
