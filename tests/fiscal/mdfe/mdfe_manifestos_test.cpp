// The MDF-e document list: presets of a new entry, signing with the issuer's own certificate only (hook or
// not, CNPJ or CPF) with the QR-code supplement outside the signed element, the signature checked and a
// tampered or wrapped one caught, the schema check with its modal first, loading the manifests of a text in
// the order they stand, file names and saving, the stream's bytes, printing and mail without their
// components; a manifest read back signed as its model says, a failed signing and a refused reading that
// change nothing.

#include "../dfe/fixtures.h"
#include "components/ruve_mail.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/mdfe/mdfe_component.h"
#include "fiscal/mdfe/mdfe_damdfe.h"
#include "fiscal/mdfe/mdfe_manifestos.h"
#include "loopback_smtp.h"
#include "mdfe_xml_fixture.h"
#include "ssl_test_pki.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mdfe_xml;
using namespace RUVeMDFeConversao;

namespace mdfe_lista_teste {

// Shared by the whole test program: the folder and the certificates are made on the first call and
// reused afterwards. `dir` has to be declared before `p`, since `p` is built from its path;
// function statics are destroyed in reverse order, so the folder goes last, at program exit.
const talvex::test::CertPki& pki() {
    static QTemporaryDir dir;
    static const talvex::test::CertPki p = talvex::test::makeCertPki(dir.path() + QStringLiteral("/pki"));
    return p;
}

// A component with a certificate, the shipped 3.00 package and a QR-code address.
void configurar(TRUVeMDFe& c, const talvex::test::GeneratedCert* cert = nullptr) {
    TConfiguracoesMDFe& conf = c.Configuracoes();
    // A null `cert` means the company's certificate, whose CNPJ is also the default issuer of
    // `manifesto()`. The two defaults belong together: changing one alone makes signing fail on
    // the issuer check.
    conf.Certificados().SetArquivoPFX(cert ? cert->pkcs12File : pki().company.pkcs12File);
    conf.Certificados().SetSenha(talvex::test::CertPki::password);
    conf.Geral().SetSSLLib(TSSLLib::libOpenSSL);
    conf.Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    conf.Arquivos().SetPathSchemas(
        talvex::test::schemaPath(QStringLiteral("mdfe/PL_MDFe_300b_NT012025_1.03")));
    // Keeps signing from writing files. A test that looks at saved files on signing turns this on
    // in its own configuration and points `PathMDFe` at a temporary folder.
    conf.Arquivos().Salvar = false;
    // This environment reaches the texts the tests compare: the QR-code address is expected to end
    // in `tpAmb=2`.
    conf.WebServices().Ambiente = TRUVeTipoAmbiente::taHomologacao;
    // Params take the lines of an INI text, one section header and its keys. The address given
    // here is the beginning of the `qrCodMDFe` expected after signing, so both have to change
    // together.
    conf.WebServices().Params = {QStringLiteral("[MDFe_SP_H]"),
                                 QStringLiteral("URL-QRCode=https://sp.exemplo/mdfe/qrcode")};
}

// Adds one entry to the component's list and returns it, so the pointer is good for as long as `c`
// holds that entry and the caller does not delete it. The issuer is written after `propriaNFe` has
// filled the document; in the other order the fixture's own issuer could replace the argument.
TManifesto* manifesto(TRUVeMDFe& c,
                      const QString& emitente = QString::fromLatin1(talvex::test::CertPki::companyCnpj)) {
    TManifesto* m = c.Manifestos().Add();
    propriaNFe(m->MDFe());
    m->MDFe().Emit.CNPJCPF = emitente;
    return m;
}

// The file is closed when `f` goes out of scope, so its bytes are on disk before the caller opens
// the returned path. The bytes are written as given, with no text mode, which keeps encodings and
// byte-order marks intact. `dir` must outlive the use of the path.
QString arquivoTemp(const QTemporaryDir& dir, const char* nome, const QByteArray& bytes) {
    const QString caminho = dir.filePath(QLatin1String(nome));
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return caminho;
}

// A DAMDFE that records what it was asked to print and, for a PDF, writes a small file in a folder of its
// own choosing, as the layouts do when they separate their folder by date or key.
class DAMDFEGravador : public TRUVeMDFeDAMDFeClass {
public:
    // One entry per call, in call order: the issuer's number alone for a plain print, with "PDF "
    // or "stream " before it for the other two, and "lista" in place of the number when the
    // document is null.
    QStringList chamadas;
    // Must be set before a PDF is printed to a file; it need not exist yet.
    QString pasta;
    void ImprimirDAMDFe(RUVeMDFe::TMDFe* m) override {
        chamadas << (m ? m->Emit.CNPJCPF : QStringLiteral("lista"));
    }
    void ImprimirDAMDFePDF(RUVeMDFe::TMDFe* m) override {
        // Recorded before the file name is formed, because the name uses the length of the list:
        // the first call of a recorder gives damdfe-1.pdf, the second damdfe-2.pdf. Calls of the
        // other kinds count too, so a name is not repeated within one recorder.
        chamadas << QStringLiteral("PDF ") + (m ? m->Emit.CNPJCPF : QStringLiteral("lista"));
        QDir().mkpath(pasta);
        const QString arquivo =
            pasta + QStringLiteral("/damdfe-") + QString::number(chamadas.size()) + QStringLiteral(".pdf");
        QFile f(arquivo);
        f.open(QIODevice::WriteOnly);
        f.write("%PDF-1.4 DAMDFE");
        // Tells the base class where the file went. The mail test reads this path back through
        // `ArquivoPDF()` to find the attachment's name and to see whether the file was removed.
        SetArquivoPDF(arquivo);
    }
    void ImprimirDAMDFePDF(QIODevice* s, RUVeMDFe::TMDFe* m) override {
        // Writes at the stream's current position and clears nothing. A test that expects the
        // printout alone in a used buffer therefore proves that the buffer was emptied before this
        // call.
        chamadas << QStringLiteral("stream ") + (m ? m->Emit.CNPJCPF : QStringLiteral("lista"));
        s->write("%PDF-1.4 DAMDFE");
    }
};

} // namespace mdfe_lista_teste

using namespace mdfe_lista_teste;

// The environment and the form of issue are set before `Add()`, so the new entry can be seen to
// take them from the configuration; model, version and `verProc` come without any setting.
TEST(MDFeManifestos, PresetsAndTheOwner) {
    TRUVeMDFe c;
    c.Configuracoes().WebServices().Ambiente = TRUVeTipoAmbiente::taHomologacao;
    c.Configuracoes().Geral().FormaEmissao = TRUVeTipoEmissao::teContingencia;
    const TMDFe& d = c.Manifestos().Add()->MDFe();
    EXPECT_EQ(d.Ide.modelo, QStringLiteral("58"));
    EXPECT_EQ(d.Ide.verProc, QStringLiteral("RUVeMDFe"));
    EXPECT_EQ(d.infMDFe.versao, 3.0);
    EXPECT_EQ(d.Ide.tpAmb, TRUVeTipoAmbiente::taHomologacao);
    EXPECT_EQ(d.Ide.tpEmis, TRUVeTipoEmissao::teContingencia);
    // Compares addresses, not values: the first manifest has to be the very document held by the
    // list, so that a change made through one is seen through the other.
    EXPECT_EQ(c.PrimeiroManifesto(), &d);

    TRUVeDFe outro;
    try {
        TManifestos l(&outro);
        // Reached only if the constructor accepted the wrong owner. The same pattern stands in the
        // other try blocks here: without this line a missing exception would let the test pass.
        ADD_FAILURE() << "a list for another component";
    } catch (const ERUVeMDFeException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("AOwner deve ser do tipo TRUVeMDFe"));
    }
    TManifestos& vazia = TRUVeMDFe().Manifestos();
    (void)vazia;
}

TEST(MDFeManifestos, SignedByTheIssuerOnlyVerifiedAndValid) {
    TRUVeMDFe c;
    configurar(c);
    TManifesto* m = manifesto(c);
    // Signing is called straight on the filled model, with no `GerarXML()` before it, so it has to
    // produce the text, the key and the QR-code by itself.
    m->Assinar();
    const QString assinado = m->XMLAssinado();
    EXPECT_EQ(m->XMLOriginal(), assinado);
    EXPECT_TRUE(assinado.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")));
    // The signature has to be in the model as well as in the text, since the model is what later
    // writing starts from.
    EXPECT_FALSE(m->MDFe().signature().DigestValue.isEmpty());
    EXPECT_FALSE(m->MDFe().signature().X509Certificate.isEmpty());
    EXPECT_EQ(m->MDFe().infMDFeSupl.qrCodMDFe,
              QStringLiteral("https://sp.exemplo/mdfe/qrcode?chMDFe=%1&tpAmb=2").arg(m->NumID()));
    // The QR-code supplement stands after the signed element, before the signature.
    const qsizetype fimInf = assinado.indexOf(QStringLiteral("</infMDFe>"));
    const qsizetype supl = assinado.indexOf(QStringLiteral("<infMDFeSupl>"));
    // `indexOf` gives -1 for a tag that is missing, and each comparison then fails: with no
    // supplement, -1 is not greater than `fimInf`; with no signature, -1 is not greater than
    // `supl`. One expression thus checks both presence and order.
    EXPECT_TRUE(fimInf > 0 && supl > fimInf && assinado.indexOf(QStringLiteral("<Signature")) > supl);
    EXPECT_TRUE(m->VerificarAssinatura()) << m->ErroValidacao().toStdString();
    EXPECT_NO_THROW(m->Validar()) << m->ErroValidacaoCompleto().toStdString();
    // A second opinion on the signature, from the test helper and on the UTF-8 bytes, so that a
    // signer and a checker sharing the same mistake in the component do not confirm each other. An
    // empty result means no error.
    EXPECT_EQ(verificaAssinatura(assinado.toUtf8(), "infMDFe"), QString());
    QString erros;
    EXPECT_TRUE(c.Manifestos().VerificarAssinatura(erros)) << erros.toStdString();

    // A value changed after signing, and the signed element kept aside while another is read, are caught.
    const QString tampered =
        QString(assinado).replace(QStringLiteral("JOSE DA SILVA"), QStringLiteral("JOAO DA SILVA"));
    const qsizetype ini = assinado.indexOf(QStringLiteral("<infMDFe "));
    // The 10 is the length of `</infMDFe>`, so the copy runs from the opening tag to the end of
    // the closing one and keeps its Id and content exactly as signed.
    const QString original = assinado.mid(ini, fimInf + 10 - ini);
    // The text is about to be placed inside `mdfeProc`, and XML allows a declaration only at the
    // very start of a document.
    const QString semDecl = talvex::dfe::semDeclaracao(tampered);
    // Here the altered `infMDFe` stays where the reader looks, while the untouched one, with the
    // same Id, sits in `guardado`. A check that merely found some element with the right Id and
    // digest would accept this, so the check must tie the signature to the element that was read.
    const QString wrapped =
        QStringLiteral("<mdfeProc xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\">") +
        QString(semDecl).replace(QStringLiteral("</MDFe>"), QStringLiteral("<guardado>") + original +
                                                                QStringLiteral("</guardado></MDFe>")) +
        QStringLiteral("</mdfeProc>");
    for (const auto& [nome, texto] : {std::pair{"tampered", tampered}, std::pair{"wrapped", wrapped}}) {
        SCOPED_TRACE(nome);
        TRUVeMDFe outro;
        configurar(outro);
        // Loading succeeds for both altered texts: reading does not judge the signature, and a
        // caller who needs that must ask for `VerificarAssinatura()`.
        ASSERT_TRUE(outro.Manifestos().LoadFromString(texto));
        EXPECT_FALSE(outro.Manifestos().Items(0)->VerificarAssinatura());
        EXPECT_TRUE(outro.Manifestos().Items(0)->ErroValidacao().startsWith(
            QStringLiteral("Falha na validação da assinatura do Manifesto: 102")))
            << outro.Manifestos().Items(0)->ErroValidacao().toStdString();
    }
    TRUVeMDFe vazio;
    // An empty list counts as a failure for the signature check, with its own message, yet as a
    // success for the business rules below. Callers cannot treat the two results alike.
    EXPECT_FALSE(vazio.Manifestos().VerificarAssinatura(erros));
    EXPECT_EQ(erros, QStringLiteral("Nenhum MDFe carregado"));
    EXPECT_TRUE(vazio.Manifestos().ValidarRegrasdeNegocios(erros));
}

TEST(MDFeManifestos, AnotherCompanysCertificateIsRefusedWithOrWithoutTheHook) {
    // The hook here does nothing, yet setting one must not switch off the comparison between the
    // issuer's CNPJ and the certificate's. Both rounds expect the same refusal.
    for (const bool gancho : {false, true}) {
        SCOPED_TRACE(gancho ? "with the hook" : "without the hook");
        TRUVeMDFe c;
        configurar(c);
        if (gancho)
            c.OnAntesDeAssinar() = [](QString&, const QString&, const QString&, const QString&,
                                      const QString&, const QString&) {};
        TManifesto* m = manifesto(c, QStringLiteral("11444777000161"));
        try {
            m->Assinar();
            ADD_FAILURE() << "signed another company's manifest";
        } catch (const ERUVeDFeException& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("diferente do CNPJ do Certificado")))
                << e.Message().toStdString();
        }
        // The unsigned text may or may not have been written before the refusal, so either an
        // empty text or one without a signature is accepted.
        EXPECT_TRUE(m->XMLOriginal().isEmpty() || !m->XMLOriginal().contains(QStringLiteral("<Signature")))
            << "nothing signed is kept";
        EXPECT_TRUE(m->MDFe().signature().DigestValue.isEmpty());
    }
    // A person issuing under a CPF signs with the certificate of that CPF.
    TRUVeMDFe c;
    configurar(c, &pki().person);
    TManifesto* m = manifesto(c, QString::fromLatin1(talvex::test::CertPki::personCpf));
    EXPECT_NO_THROW(m->Assinar());
    EXPECT_TRUE(m->VerificarAssinatura()) << m->ErroValidacao().toStdString();
}

TEST(MDFeManifestos, SchemaCheckModalFirstThenTheDocument) {
    // `de` is replaced by `para` in the generated text, and `texto` is how the resulting message
    // has to begin. That beginning tells which of the two schema checks refused the manifest.
    struct Caso {
        const char* nome;
        QString de, para;
        const char* texto;
    };
    const Caso casos[] = {
        {"a broken modal", QStringLiteral("<placa>DEF4G56</placa>"), QStringLiteral("<placa>?</placa>"),
         "Falha na validação do Modal do Manifesto: 102"},
        {"a broken document", QStringLiteral("<UFIni>SP</UFIni>"), QStringLiteral("<UFIni>XX</UFIni>"),
         "Falha na validação dos dados do Manifesto: 102"},
        {"no MDFe", QStringLiteral("<MDFe "), QStringLiteral("<MDFX "),
         "Falha na validação dos dados do Manifesto: 102"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TRUVeMDFe c;
        configurar(c);
        // With this off the exception carries the short text; the schema's detail is still kept in
        // `ErroValidacaoCompleto()`, which begins with the short text and has to be longer.
        c.Configuracoes().Geral().ExibirErroSchema = false;
        TManifesto* m = manifesto(c);
        m->GerarXML();
        QString xml = m->XMLOriginal();
        // The pair in the table renames the opening tag alone. The closing tag has to follow, or
        // the text would no longer be well-formed XML and the case would fail for that reason
        // instead of for the missing root.
        if (QLatin1String(k.nome) == QLatin1String("no MDFe"))
            xml.replace(QStringLiteral("</MDFe>"), QStringLiteral("</MDFX>"));
        // `replace` changes `xml` in place and returns it, so the broken text is what the entry
        // receives before `Validar()`.
        m->SetXMLOriginal(xml.replace(k.de, k.para));
        try {
            m->Validar();
            ADD_FAILURE() << "an invalid manifest passed";
        } catch (const ERUVeMDFeException& e) {
            EXPECT_TRUE(e.Message().startsWith(QString::fromUtf8(k.texto))) << e.Message().toStdString();
            EXPECT_EQ(e.Message(), m->ErroValidacao()) << "the short text without the detail";
            EXPECT_TRUE(m->ErroValidacaoCompleto().startsWith(m->ErroValidacao()));
            EXPECT_GT(m->ErroValidacaoCompleto().size(), m->ErroValidacao().size());
        }
    }
}

TEST(MDFeManifestos, LoadingTakesTheManifestsInTheOrderTheyStand) {
    TRUVeMDFe fonte;
    configurar(fonte);
    TManifesto* d = manifesto(fonte);
    d->MDFe().procMDFe().nProt = QStringLiteral("958240000000001");
    d->MDFe().procMDFe().cStat = 100;
    d->MDFe().procMDFe().xMotivo = QStringLiteral("Autorizado o uso do MDF-e");
    d->MDFe().procMDFe().tpAmb = TRUVeTipoAmbiente::taHomologacao;
    d->MDFe().procMDFe().verAplic = QStringLiteral("SVRS");
    d->MDFe().procMDFe().chDFe = d->NumID();
    d->MDFe().procMDFe().dhRecbto = emissao;
    const QString processado = talvex::dfe::semDeclaracao(d->GerarXML());
    ASSERT_TRUE(processado.startsWith(QStringLiteral("<mdfeProc"))) << processado.left(60).toStdString();
    // The protocol number is what decides the form here: with it `GerarXML()` wrote `mdfeProc`,
    // and with it cleared the same model gives a bare `MDFe`, although the status and the other
    // protocol fields are still filled. The new number 103 then tells the bare text from the
    // processed one, 102.
    d->MDFe().procMDFe().nProt.clear();
    d->MDFe().Ide.nMDF = 103;
    const QString nu = talvex::dfe::semDeclaracao(d->GerarXML());
    ASSERT_TRUE(nu.startsWith(QStringLiteral("<MDFe")));
    const QString acento = QString(nu).replace(QStringLiteral("TRANSPORTES EXEMPLO LTDA"),
                                               QStringLiteral("TRANSPORTES SÃO JOÃO"));
    // `numeros` and `cStat` run in parallel, one item per manifest expected, in text order. A bare
    // manifest has no protocol, so its status is 0.
    struct Caso {
        const char* nome;
        QByteArray bytes;
        std::vector<int> numeros;
        std::vector<int> cStat;
    };
    // The two accent cases differ in bytes as well as in declaration: Ã is the two bytes C3 83 in
    // UTF-8 and the single byte C3 in Windows-1252. Both must give the same name, so the declared
    // encoding has to be followed. In the last case the text is cut before its closing tag, and no
    // manifest is expected from it.
    const Caso casos[] = {
        {"a bare one before a processed one", (nu + processado).toUtf8(), {103, 102}, {0, 100}},
        {"a processed one before a bare one", (processado + "\r\n" + nu).toUtf8(), {102, 103}, {100, 0}},
        {"a byte-order mark and a declaration",
         "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + processado.toUtf8(),
         {102},
         {100}},
        {"accents under UTF-8", ("<?xml version=\"1.0\" encoding=\"utf-8\"?>" + acento).toUtf8(), {103}, {0}},
        {"accents under Windows-1252",
         QByteArray("<?xml version=\"1.0\" encoding=\"windows-1252\"?>") + acento.toLatin1(),
         {103},
         {0}},
        {"no closing tag", nu.left(nu.indexOf(QStringLiteral("</MDFe>"))).toUtf8(), {}, {}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        QTemporaryDir dir;
        const QString arquivo = arquivoTemp(dir, "lote.xml", k.bytes);
        TRUVeMDFe c;
        // An entry that was there before the load. It takes index 0, so the loaded ones start at
        // index 1, and its own file name shows that naming after a load touches just the entries
        // the load added.
        TManifesto* antigo = c.Manifestos().Add();
        antigo->SetNomeArq(QStringLiteral("/outro/arquivo.xml"));
        // True is expected even for the text with no closing tag, which adds nothing, while the
        // list still holds `antigo`. On an empty list an unfinished text gives false further down.
        // The result therefore does not say how many manifests were added; compare `Count()` for
        // that.
        EXPECT_TRUE(c.Manifestos().LoadFromFile(arquivo));
        ASSERT_EQ(c.Manifestos().Count(), int(k.numeros.size()) + 1);
        EXPECT_EQ(antigo->NomeArq(), QStringLiteral("/outro/arquivo.xml"))
            << "an earlier entry keeps its name";
        for (size_t i = 0; i < k.numeros.size(); ++i) {
            const TManifesto* e = c.Manifestos().Items(int(i) + 1);
            EXPECT_EQ(e->MDFe().Ide.nMDF, k.numeros[i]);
            EXPECT_EQ(e->cStat(), k.cStat[i]);
            EXPECT_EQ(e->Confirmado(), k.cStat[i] == 100);
            EXPECT_EQ(e->NomeArq(), arquivo);
            // Each one as it stands: a bare one is not merged with the processed one after it.
            EXPECT_EQ(e->XMLOriginal().contains(QStringLiteral("<protMDFe")), k.cStat[i] == 100);
        }
        if (QLatin1String(k.nome).startsWith(QLatin1String("accents")))
            EXPECT_EQ(c.Manifestos().Items(1)->MDFe().Emit.xNome, QStringLiteral("TRANSPORTES SÃO JOÃO"));
    }
    TRUVeMDFe vazio;
    EXPECT_FALSE(vazio.Manifestos().LoadFromString(QStringLiteral("<MDFe><infMDFe>")));
    EXPECT_EQ(vazio.Manifestos().Count(), 0);
    // A manifest the reader refuses leaves no entry behind.
    EXPECT_THROW(vazio.Manifestos().LoadFromString(
                     QString(nu).replace(QStringLiteral("<dhEmi>2024"), QStringLiteral("<dhEmi>xx24"))),
                 std::exception);
    EXPECT_EQ(vazio.Manifestos().Count(), 0);
    EXPECT_TRUE(vazio.Manifestos().GerarIni().isEmpty());

    // The shipped fixtures load with their values.
    TRUVeMDFe f;
    ASSERT_TRUE(f.Manifestos().LoadFromFile(talvex::test::fixturePath(QStringLiteral("mdfe/aereo.xml"))));
    EXPECT_EQ(f.Manifestos().Items(0)->MDFe().Ide.modal, TModalMDFe::moAereo);
    EXPECT_EQ(f.Manifestos().Items(0)->NumID().size(), 44);
}

TEST(MDFeManifestos, FileNamesSavingAndTheStream) {
    QTemporaryDir dir;
    TRUVeMDFe c;
    configurar(c);
    c.Configuracoes().Arquivos().PathMDFe = dir.filePath(QStringLiteral("mdfe"));
    // Accents have to survive into the XML, because the checks below look for the UTF-8 bytes of
    // SÃO JOÃO in the file and in the stream.
    c.Configuracoes().Geral().RetirarAcentos = false;
    TManifesto* m = manifesto(c);
    // The default file name is made from the key, so with no key there is nothing to name the file
    // by and an exception is expected. `GerarXML()` below fills the key in again.
    m->MDFe().infMDFe.Id.clear();
    EXPECT_THROW(m->CalcularNomeArquivoCompleto(), ERUVeMDFeException) << "no key yet";
    m->MDFe().Emit.xNome = QStringLiteral("TRANSPORTES SÃO JOÃO");
    m->GerarXML();
    const QString chave = m->NumID();
    ASSERT_EQ(chave.size(), 44);
    const QString padrao = dir.filePath(QStringLiteral("mdfe/")) + chave + QStringLiteral("-mdfe.xml");
    // Each row is name, folder, expected path. An absolute name wins over the folder; a bare name
    // goes into the folder given, or into `PathMDFe` when that is empty; with no name the key plus
    // "-mdfe.xml" is used. A folder ending in a slash must not give a doubled one.
    const std::tuple<QString, QString, QString> nomes[] = {
        {QString(), QString(), padrao},
        {QStringLiteral("/a/b.xml"), dir.path(), QStringLiteral("/a/b.xml")},
        {QStringLiteral("b.xml"), dir.path(), dir.filePath(QStringLiteral("b.xml"))},
        {QString(), dir.path() + QLatin1Char('/'), dir.filePath(chave + QStringLiteral("-mdfe.xml"))},
        {QStringLiteral("b.xml"), QString(), dir.filePath(QStringLiteral("mdfe/b.xml"))},
    };
    for (const auto& [nome, pasta, esperado] : nomes)
        EXPECT_EQ(m->CalcularNomeArquivoCompleto(nome, pasta), esperado)
            << nome.toStdString() << " " << pasta.toStdString();

    // The folder `mdfe` under the temporary one is not made by this test, so saving has to work
    // when the configured folder does not exist yet. On success the entry also remembers the path.
    ASSERT_TRUE(m->GravarXML());
    EXPECT_EQ(m->NomeArq(), padrao);
    // The list takes a bare file name in the configured folder.
    ASSERT_TRUE(c.Manifestos().GravarXML(QStringLiteral("solto.xml")));
    EXPECT_EQ(m->NomeArq(), dir.filePath(QStringLiteral("mdfe/solto.xml")));
    // Opens the file of the first save. The second one, solto.xml, changed the name the entry
    // remembers but must have left this file in place.
    QFile f(padrao);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray gravado = f.readAll();
    EXPECT_TRUE(gravado.contains("S\xC3\x83O JO\xC3\x83O")) << "written as UTF-8";

    // The stream gets the same UTF-8 bytes, replacing what it held.
    QBuffer b;
    b.open(QIODevice::ReadWrite);
    b.write("old content that is longer than nothing");
    ASSERT_TRUE(m->GravarStream(&b));
    EXPECT_EQ(b.buffer(), m->XMLOriginal().toUtf8());
    EXPECT_TRUE(b.buffer().contains("S\xC3\x83O JO\xC3\x83O"));

    // A new key moves the file name to it, in the same folder.
    m->MDFe().Ide.nMDF = 999;
    // With the old Id cleared, `GerarXML()` has to build the key from the fields, and these now
    // hold number 999.
    m->MDFe().infMDFe.Id.clear();
    m->GerarXML();
    EXPECT_NE(m->NumID(), chave);
    // The remembered name was solto.xml, chosen by the caller; a new key replaces it as well, so
    // that two different manifests are not saved over one another.
    EXPECT_EQ(m->NomeArq(), dir.filePath(QStringLiteral("mdfe/")) + m->NumID() + QStringLiteral("-mdfe.xml"));

    // Signing saves by the two switches.
    for (const auto& [salvar, apenasProcessados, grava] :
         {std::tuple{true, false, true}, std::tuple{true, true, false}, std::tuple{false, false, false}}) {
        // The third value of each row is whether the file must exist. With both switches on
        // nothing is written, because a manifest that is just signed has no protocol yet and does
        // not count as processed.
        SCOPED_TRACE(std::to_string(salvar) + std::to_string(apenasProcessados));
        // A fresh folder for each row, so a file found there was written by this row.
        QTemporaryDir d2;
        TRUVeMDFe k;
        configurar(k);
        k.Configuracoes().Arquivos().Salvar = salvar;
        k.Configuracoes().Arquivos().SalvarApenasMDFeProcessados = apenasProcessados;
        k.Configuracoes().Arquivos().PathMDFe = d2.path();
        TManifesto* s = manifesto(k);
        s->Assinar();
        EXPECT_EQ(QFile::exists(d2.filePath(s->NumID() + QStringLiteral("-mdfe.xml"))), grava);
    }
}

TEST(MDFeManifestos, PrintingAndMailNeedTheirComponents) {
    TRUVeMDFe c;
    configurar(c);
    TManifesto* m = manifesto(c);
    QBuffer b;
    // Single entry and whole list, printer, PDF file and stream: six ways to print with one
    // required message. The buffer is not even open, so the missing component has to be reported
    // before the stream gives trouble.
    const std::function<void()> chamadas[] = {
        [&] { m->Imprimir(); },
        [&] { m->ImprimirPDF(); },
        [&] { m->ImprimirPDF(&b); },
        [&] { c.Manifestos().Imprimir(); },
        [&] { c.Manifestos().ImprimirPDF(); },
        [&] { c.Manifestos().ImprimirPDF(&b); },
    };
    for (const auto& chamar : chamadas) {
        try {
            chamar();
            ADD_FAILURE() << "printed without a DAMDFE";
        } catch (const ERUVeMDFeException& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Componente DAMDFE não associado."));
        }
    }
    try {
        // Neither a mail component nor a DAMDFE is linked at this point, and the error has to name
        // the mail component.
        m->EnviarEmail(QStringLiteral("a@b.c"), QStringLiteral("MDF-e"));
        ADD_FAILURE() << "mailed without a mail component";
    } catch (const ERUVeMDFeException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Componente RUVeMail não associado"));
    }
    // Linked, the base DAMDFE is called with this document and fails by the operation's name.
    TRUVeMDFeDAMDFeClass d;
    c.SetDAMDFE(&d);
    try {
        m->ImprimirPDF(&b);
        ADD_FAILURE();
    } catch (const ERUVeDFeException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("ImprimirDAMDFePDF"));
    }
}

TEST(MDFeManifestos, PrintingGoesToTheLinkedDAMDFEWithTheDocument) {
    TRUVeMDFe c;
    configurar(c);
    DAMDFEGravador d;
    d.pasta = QDir::tempPath();
    c.SetDAMDFE(&d);
    TManifesto* m = manifesto(c);
    // A second issuer, so that the record shows which of the two documents each call was given.
    TManifesto* outro = manifesto(c, QStringLiteral("11222333000181"));
    QBuffer b;
    b.open(QIODevice::ReadWrite);
    b.write("old bytes");
    m->Imprimir();
    outro->ImprimirPDF(&b);
    c.Manifestos().Imprimir();
    const QString emitente = QString::fromLatin1(talvex::test::CertPki::companyCnpj);
    // Printing the list is a single call with a null document, recorded once as "lista", and not
    // one call for each of the two manifests. A DAMDFE therefore has to walk the list by itself
    // when it gets null.
    EXPECT_EQ(d.chamadas,
              (QStringList{emitente, QStringLiteral("stream 11222333000181"), QStringLiteral("lista")}));
    EXPECT_EQ(b.buffer(), QByteArray("%PDF-1.4 DAMDFE")) << "the stream holds the printout only";
}

// Mail goes through the mail component to the loopback server: the XML under the key's name and the PDF the
// DAMDFE wrote (wherever its folder rule put it), removed afterwards unless asked to keep it.
TEST(MDFeManifestos, MailCarriesTheXmlAndTheDAMDFEsOwnPdf) {
    QTemporaryDir dir;
    talvex::test::LoopbackSmtpServer srv(talvex::test::LoopbackSmtpServer::Mode::Plain);
    TRUVeMail mail;
    mail.Host = QStringLiteral("127.0.0.1");
    mail.Port = QString::number(srv.port());
    mail.From = QStringLiteral("expedicao@exemplo.com.br");
    mail.TimeOut = 3000;
    TRUVeMDFe c;
    configurar(c);
    c.SetMAIL(&mail);
    DAMDFEGravador d;
    // A folder that does not exist and that the component is not told about. The attachment can be
    // found only through the path the DAMDFE reports after printing.
    d.pasta = dir.filePath(QStringLiteral("pdf/2024/05"));
    c.SetDAMDFE(&d);
    TManifesto* m = manifesto(c);
    m->GerarXML();
    const QString chave = m->NumID();
    ASSERT_EQ(chave.size(), 44);

    for (const bool manter : {false, true}) {
        SCOPED_TRACE(manter);
        // The server keeps the messages of earlier rounds, so the count is compared with the one
        // before the send.
        const int antes = srv.messages().size();
        m->EnviarEmail(QStringLiteral("cliente@exemplo.com.br"), QStringLiteral("MDF-e"),
                       {QStringLiteral("Segue o manifesto.")}, true, {}, {}, {}, manter);
        ASSERT_EQ(srv.messages().size(), antes + 1);
        const auto& recebido = srv.messages().last();
        EXPECT_EQ(recebido.rcptTo, QStringList{QStringLiteral("cliente@exemplo.com.br")});
        EXPECT_TRUE(recebido.data.contains((chave + QStringLiteral("-mdfe.xml")).toLatin1()));
        // The recorder numbers its files, so the second round has a name of its own and a file
        // left by the first could not be mistaken for it.
        const QString pdf = d.ArquivoPDF();
        EXPECT_TRUE(recebido.data.contains(QFileInfo(pdf).fileName().toLatin1())) << "the DAMDFE's own file";
        EXPECT_EQ(QFile::exists(pdf), manter);
    }

    // Without the PDF only the XML goes; a server that is gone fails the send and leaves no PDF behind.
    const int antes = srv.messages().size();
    m->EnviarEmail(QStringLiteral("cliente@exemplo.com.br"), QStringLiteral("MDF-e"), {}, false);
    ASSERT_EQ(srv.messages().size(), antes + 1);
    EXPECT_FALSE(srv.messages().last().data.contains(".pdf"));
    // No server is expected to answer on port 1, so the connection fails while the message is
    // being sent. The PDF has to be removed on this path too, not just after a successful send.
    mail.Port = QStringLiteral("1");
    EXPECT_THROW(m->EnviarEmail(QStringLiteral("cliente@exemplo.com.br"), QStringLiteral("MDF-e"), {}, true,
                                {}, {}, {}, false),
                 std::exception);
    EXPECT_FALSE(QFile::exists(d.ArquivoPDF()));
}

namespace mdfe_lista_teste {

// A shipped manifest issued by the company of the test certificate, its signature left as shipped.
QString daEmpresaDoCertificado(const char* nome) {
    // Just the CNPJ inside `<emit>` is changed; the Id, and with it the key, stays as shipped. The
    // tests that sign these texts compare the key before and after.
    return QString::fromUtf8(golden(QLatin1String(nome)))
        .replace(QStringLiteral("<emit><CNPJ>06157250000116"),
                 QStringLiteral("<emit><CNPJ>") + QLatin1String(talvex::test::CertPki::companyCnpj));
}

// The message an action raises, or "<sem erro>".
QString erroDe(const std::function<void()>& f) {
    // Only the library's own exceptions are turned into text; any other type passes through and
    // fails the test. The marker returned at the end keeps "no error" apart from an error whose
    // message is empty.
    try {
        f();
    } catch (const ERUVeException& e) {
        return e.Message();
    }
    return QStringLiteral("<sem erro>");
}

// `texto` is taken by value because `QString::replace` works in place: the caller's text stays as
// it was and can be compared with the changed one.
QString trocar(QString texto, const QString& de, const QString& para) {
    return texto.replace(de, para);
}

} // namespace mdfe_lista_teste

TEST(MDFeManifestos, ADocumentReadBackIsSignedAsItsModelSays) {
    // Written here: bare, signed, signed with empty values, and signed then changed (a stale signature).
    TRUVeMDFe fonte;
    configurar(fonte);
    TManifesto* m = manifesto(fonte);
    const QString nu = m->GerarXML();
    m->Assinar();
    const QString assinado = m->XMLAssinado();
    const QString velha = trocar(assinado, QStringLiteral("JOSE DA SILVA"), QStringLiteral("JOAO DA SILVA"));
    // Guards the case itself: if the name were not in the text, the replacement would do nothing
    // and the stale signature would be a good one.
    ASSERT_NE(velha, assinado);
    struct Caso {
        const char* nome;
        QString texto;
    };
    std::vector<Caso> casos = {{"written bare", nu},
                               {"written signed", assinado},
                               {"written with empty signature values", assinaturaVazia(assinado)},
                               {"written with a stale signature", velha}};
    // Each shipped file is used twice, with its signature as it stands and with the signature
    // values emptied. Together with the four texts above that makes 14 cases.
    for (const char* g :
         {"aereo.xml", "aquaviario.xml", "ferroviario.xml", "propria_nfe.xml", "rodoviario_completo.xml"}) {
        casos.push_back({g, daEmpresaDoCertificado(g)});
        casos.push_back({g, assinaturaVazia(daEmpresaDoCertificado(g))});
    }
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Both forms of a shipped file carry the same name, so this second trace tells them apart
        // in a failure message.
        SCOPED_TRACE(k.texto.contains(QStringLiteral("<DigestValue></DigestValue>")) ? "emptied" : "as is");
        TRUVeMDFe c;
        configurar(c);
        ASSERT_TRUE(c.Manifestos().LoadFromString(k.texto));
        TManifesto* d = c.Manifestos().Items(0);
        const QString chave = d->NumID();
        d->Assinar();
        const QString xml = d->XMLAssinado();
        EXPECT_EQ(d->NumID(), chave) << "the key it was issued under stays";
        EXPECT_NO_THROW(d->Validar()) << d->ErroValidacaoCompleto().toStdString();
        EXPECT_TRUE(d->VerificarAssinatura()) << d->ErroValidacao().toStdString();
        EXPECT_EQ(verificaAssinatura(xml.toUtf8(), "infMDFe"), QString());
        // Signing again must replace the signature that was read, not add to it. The space after
        // the name matters: without it `<SignatureValue>` and `<SignatureMethod` would be counted
        // too.
        EXPECT_EQ(xml.count(QStringLiteral("<Signature ")), 1);
        EXPECT_FALSE(d->Alertas().contains(QStringLiteral("Signature"))) << d->Alertas().toStdString();
        EXPECT_TRUE(xml.contains(
            QStringLiteral("<qrCodMDFe><![CDATA[https://sp.exemplo/mdfe/qrcode?chMDFe=") + chave))
            << xml.toStdString();
        // What the list holds is what was signed.
        EXPECT_TRUE(xml.contains(QStringLiteral("<DigestValue>") + d->MDFe().signature().DigestValue + u'<'));
    }
}

TEST(MDFeManifestos, AFailedSigningLeavesTheEntryAsItWas) {
    // Two ways to fail with a hook in place, a certificate that is not the issuer's and a hook
    // that throws. `preparar` does the whole configuration, because the cases differ in the
    // certificate as well as in the hook.
    struct Caso {
        const char* nome;
        std::function<void(TRUVeMDFe&)> preparar;
    };
    const Caso casos[] = {
        {"another company's certificate behind the hook",
         [](TRUVeMDFe& c) {
             configurar(c, &pki().other);
             c.OnAntesDeAssinar() = [](QString&, const QString&, const QString&, const QString&,
                                       const QString&, const QString&) {};
         }},
        {"a hook that throws",
         [](TRUVeMDFe& c) {
             configurar(c);
             c.OnAntesDeAssinar() = [](QString&, const QString&, const QString&, const QString&,
                                       const QString&, const QString&) {
                 throw ERUVeMDFeException(QStringLiteral("token ausente"));
             };
         }},
    };
    for (const Caso& k : casos) {
        for (const char* g : {"propria_nfe.xml", "rodoviario_completo.xml"}) {
            SCOPED_TRACE(k.nome);
            SCOPED_TRACE(g);
            QTemporaryDir dir;
            const QString arquivo = arquivoTemp(dir, g, daEmpresaDoCertificado(g).toUtf8());
            TRUVeMDFe c;
            k.preparar(c);
            ASSERT_TRUE(c.Manifestos().LoadFromFile(arquivo));
            TManifesto* d = c.Manifestos().Items(0);
            // Taken before signing is tried: signing fills in a QR-code and a signature on its
            // way, so each of these could be left half changed by a failure.
            const QString lido = d->XMLOriginal(), qr = d->MDFe().infMDFeSupl.qrCodMDFe,
                          digest = d->MDFe().signature().DigestValue, alertas = d->Alertas();
            // Any message will do here; what matters is that signing failed, since otherwise the
            // comparisons below would prove nothing.
            EXPECT_NE(erroDe([&] { d->Assinar(); }), QStringLiteral("<sem erro>"));
            EXPECT_EQ(d->XMLOriginal(), lido);
            EXPECT_EQ(d->XMLAssinado(), lido);
            EXPECT_EQ(d->NomeArq(), arquivo);
            EXPECT_EQ(d->Alertas(), alertas);
            EXPECT_EQ(d->MDFe().infMDFeSupl.qrCodMDFe, qr);
            EXPECT_EQ(d->MDFe().signature().DigestValue, digest);
            // Still the document as read: written again it keeps what was read, as a fresh reading does.
            TRUVeMDFe outro;
            configurar(outro);
            ASSERT_TRUE(outro.Manifestos().LoadFromFile(arquivo));
            // The other component read the same file and never tried to sign. Equal output shows
            // that no trace of the failed attempt is left in the model, not even one the fields
            // above do not reveal.
            EXPECT_EQ(d->GerarXML(), outro.Manifestos().Items(0)->GerarXML());
        }
    }
}

TEST(MDFeManifestos, ARefusedReadingKeepsTheEntriesBeforeIt) {
    const QString bom = QString::fromUtf8(golden(QStringLiteral("aereo.xml")));
    // The date becomes "ontem" followed by the original one, which cannot be read as a date. The
    // declaration is taken off because this text is joined behind another, where a second
    // declaration would be out of place.
    const QString ruim =
        talvex::dfe::semDeclaracao(trocar(QString::fromUtf8(golden(QStringLiteral("ferroviario.xml"))),
                                          QStringLiteral("<dhEmi>"), QStringLiteral("<dhEmi>ontem")));
    TRUVeMDFe c;
    ASSERT_TRUE(
        c.Manifestos().LoadFromFile(talvex::test::fixturePath(QStringLiteral("mdfe/propria_nfe.xml"))));
    EXPECT_THROW(c.Manifestos().LoadFromString(bom + ruim), ERUVeException);
    // One from the file plus the good one at the start of the joined text. An exception from
    // `LoadFromString` thus does not mean that nothing was added: the manifests read before the
    // refused one stay.
    ASSERT_EQ(c.Manifestos().Count(), 2) << "no half-read entry";
    EXPECT_EQ(c.Manifestos().Items(0)->MDFe().Ide.modal, TModalMDFe::moRodoviario);
    EXPECT_EQ(c.Manifestos().Items(1)->MDFe().Ide.modal, TModalMDFe::moAereo);
    // Read into an entry that holds a manifest, a refused text leaves it as it was.
    TManifesto* e = c.Manifestos().Items(1);
    // The order counts: `antes` holds the text before `GerarXML()`, and `gerado` is what the entry
    // holds afterwards. The refused reading is compared with the latter.
    const QString antes = e->XMLOriginal(), gerado = e->GerarXML();
    EXPECT_THROW(e->LerXML(ruim), ERUVeException);
    EXPECT_EQ(e->XMLOriginal(), gerado);
    EXPECT_EQ(e->MDFe().Ide.modal, TModalMDFe::moAereo);
    EXPECT_NE(antes, QString());
}

// What is shown, validated, saved and signed is the model as it is now: a read manifest unchanged keeps its
// text byte for byte; a value changed after reading reaches the validated and saved text without writing the
// XML by hand first; the read key stays until a field of the key changes, and then the new key is said.
TEST(MDFeManifestos, ChangesToAReadManifestAreValidatedSavedAndSigned) {
    QTemporaryDir dir;
    TRUVeMDFe c;
    configurar(c);
    const QString lido = daEmpresaDoCertificado("rodoviario_completo.xml");
    ASSERT_TRUE(c.Manifestos().LoadFromString(lido));
    TManifesto* e = c.Manifestos().Items(0);
    const QString chaveLida = e->MDFe().infMDFe.Id;
    // Saves under a new name and returns what is really on disk. Each step passes its own file
    // name, so an earlier file cannot answer for a save that wrote nothing. The checks inside are
    // EXPECT because an ASSERT cannot be used in a function that returns a value.
    const auto salvo = [&](const QString& nome) {
        EXPECT_TRUE(e->GravarXML(nome, dir.path()));
        QFile f(dir.filePath(nome));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromUtf8(f.readAll());
    };

    EXPECT_NO_THROW(e->Validar()) << e->ErroValidacaoCompleto().toStdString();
    const QString comoLido = e->XMLOriginal();
    EXPECT_EQ(salvo(QStringLiteral("igual.xml")), comoLido);

    // A value changed: the schema sees it (an issuer without name is refused), the file carries it.
    e->MDFe().Emit.xNome.clear();
    EXPECT_THROW(e->Validar(), ERUVeMDFeException);
    EXPECT_TRUE(e->ErroValidacaoCompleto().contains(QStringLiteral("xNome")))
        << e->ErroValidacaoCompleto().toStdString();
    e->MDFe().Emit.xNome = QStringLiteral("TRANSPORTES ALTERADOS LTDA");
    EXPECT_NO_THROW(e->Validar()) << e->ErroValidacaoCompleto().toStdString();
    EXPECT_TRUE(
        salvo(QStringLiteral("nome.xml")).contains(QStringLiteral("<xNome>TRANSPORTES ALTERADOS LTDA")));
    // The issuer's name is not part of the access key, so changing it keeps the key that was read
    // and gives no warning about a new one.
    EXPECT_EQ(e->MDFe().infMDFe.Id, chaveLida);
    EXPECT_FALSE(e->Alertas().contains(QStringLiteral("nova chave"))) << e->Alertas().toStdString();

    // A field of the key changed: the fields' key, said, saved and signed.
    e->MDFe().Ide.nMDF = 777;
    // Saving alone has to bring the new number into the text and the key; the Id is read from the
    // model after this call for that reason.
    const QString arquivo = salvo(QStringLiteral("numero.xml"));
    const QString chaveNova = e->MDFe().infMDFe.Id;
    EXPECT_NE(chaveNova, chaveLida);
    // The Id is "MDFe", 4 characters, followed by the 44-digit key. The number comes after 25
    // digits: state 2, year and month 4, CNPJ 14, model 2 and series 3. It takes 9 digits, so 777
    // reads 000000777.
    EXPECT_EQ(chaveNova.mid(4 + 25, 9), QStringLiteral("000000777"));
    EXPECT_TRUE(arquivo.contains(QStringLiteral("Id=\"%1\"").arg(chaveNova))) << arquivo.toStdString();
    EXPECT_TRUE(arquivo.contains(QStringLiteral("<nMDF>777</nMDF>")));
    EXPECT_TRUE(e->Alertas().contains(QStringLiteral("nova chave de acesso %1").arg(chaveNova.mid(4))))
        << e->Alertas().toStdString();
    e->Assinar();
    const QString assinado = e->XMLAssinado();
    EXPECT_TRUE(assinado.contains(QStringLiteral("Id=\"%1\"").arg(chaveNova)));
    EXPECT_TRUE(assinado.contains(QStringLiteral("<nMDF>777</nMDF>")));
    EXPECT_TRUE(assinado.contains(QStringLiteral("<xNome>TRANSPORTES ALTERADOS LTDA")));
    // Signing does not turn a read manifest into a newly written one; the mark of having been read
    // stays in the model.
    EXPECT_TRUE(e->MDFe().lidoDeArquivo);
    EXPECT_TRUE(e->VerificarAssinatura()) << e->ErroValidacao().toStdString();
    EXPECT_EQ(salvo(QStringLiteral("assinado.xml")), assinado) << "the signed text is what is saved";
}
