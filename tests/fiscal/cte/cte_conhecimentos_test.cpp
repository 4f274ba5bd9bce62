// The CT-e document list: presets of a new entry by the settings, signing with the issuer's own certificate
// only (hook or not, CNPJ or CPF), the signature checked and a tampered one caught, the schema check with its
// modal group first, five rules one at a time, loading documents in the order they stand, and file names.

#include "cte_xml_teste.h"
#include "fiscal/cte/cte_component.h"
#include "fiscal/cte/cte_conhecimentos.h"
#include "fiscal/cte/cte_dacte.h"
#include "fiscal/dfe/texto_xml.h"
#include "ssl_test_pki.h"

#include <QBuffer>
#include <QDir>
#include <QRegularExpression>

using namespace cte_teste;

namespace cte_lista_teste {

// Throwaway certificates: the company of the test issuer, another company, a person.
const talvex::test::CertPki& pki() {
    // Both objects are built once, at the first call, and then shared by the tests of the process,
    // so the certificates are generated a single time. The folder is declared before the
    // certificates because the second initialiser writes into it; it is removed with its files
    // when the process ends.
    static QTemporaryDir dir;
    static const talvex::test::CertPki p = talvex::test::makeCertPki(dir.path() + QStringLiteral("/pki"));
    return p;
}

// A component with a certificate and the shipped 4.00 package.
void configurar(TRUVeCTe& c, const talvex::test::GeneratedCert* cert = nullptr) {
    // A null certificate means the company's own, the one that matches the default issuer of
    // documento(). Tests that need a refusal or a CPF issuer pass another one. The reference
    // points into the component, so the assignments below change its settings directly.
    TConfiguracoesCTe& conf = c.Configuracoes();
    conf.Certificados().SetArquivoPFX(cert ? cert->pkcs12File : pki().company.pkcs12File);
    conf.Certificados().SetSenha(talvex::test::CertPki::password);
    conf.Geral().SetSSLLib(TSSLLib::libOpenSSL);
    conf.Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    conf.Arquivos().SetPathSchemas(talvex::test::schemaPath(QStringLiteral("cte/PL_CTe_400")));
    // Signing can write a file by itself, so saving is off by default here; a test that looks at
    // saved files turns it on again after calling this.
    conf.Arquivos().Salvar = false;
    // A new entry copies its environment from the settings when it is added, so this has to run
    // before documento() for the two to agree.
    conf.WebServices().Ambiente = TRUVeTipoAmbiente::taHomologacao;
    conf.WebServices().Params = {QStringLiteral("[CTe_SP_H]"),
                                 QStringLiteral("URL-QRCode=https://sp.exemplo/qr")};
}

// The entry belongs to the list of the component: the pointer is good only while that component
// lives and its list is not cleared. The numeric code is set to a fixed, irregular number, which
// keeps the key the same in each run and keeps the rule against plain sequences (897) from firing
// in the rule tests.
Conhecimento* documento(TRUVeCTe& c, const QString& emitente = QStringLiteral("11222333000181")) {
    Conhecimento* d = c.Conhecimentos().Add();
    preencherNormal(d->CTe());
    d->CTe().Emit->CNPJ = emitente;
    d->CTe().ide->cCT = 40137652;
    return d;
}

// The type has to be asked before the number, because the simplified CT-e shares 57 with the
// ordinary one. So 57 with tcCTeSimp gives moCTeSimp, 57 with tcNormal gives moCTe, 67 gives
// moCTeOS and 64 gives moGTVe. A number outside these falls to moCTe.
TModeloCTe modeloDoCodigo(int modelo, TCTeTipoCTe tipo) {
    if (tipo == TCTeTipoCTe::tcCTeSimp)
        return TModeloCTe::moCTeSimp;
    return modelo == 67 ? TModeloCTe::moCTeOS : modelo == 64 ? TModeloCTe::moGTVe : TModeloCTe::moCTe;
}

} // namespace cte_lista_teste

using namespace cte_lista_teste;

// The settings are filled first and the entry added afterwards, since the presets are taken at the
// moment of Add(). The values differ from case to case only in the model; version, emission form
// and environment are the same for the four.
TEST(CTeConhecimentos, PresetsOfANewEntry) {
    struct Caso {
        TModeloCTe modelo;
        int codigo;
    };
    // The expected code is the number written in the document, not the setting: moCTe and
    // moCTeSimp are two settings that both give 57.
    const Caso casos[] = {{TModeloCTe::moCTe, 57},
                          {TModeloCTe::moCTeOS, 67},
                          {TModeloCTe::moGTVe, 64},
                          {TModeloCTe::moCTeSimp, 57}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.codigo);
        TRUVeCTe c;
        c.Configuracoes().Geral().SetModeloDF(k.modelo);
        c.Configuracoes().Geral().VersaoDF = TVersaoCTe::ve300;
        c.Configuracoes().Geral().FormaEmissao = TRUVeTipoEmissao::teSVCSP;
        c.Configuracoes().WebServices().Ambiente = TRUVeTipoAmbiente::taHomologacao;
        const TCTe& d = c.Conhecimentos().Add()->CTe();
        EXPECT_EQ(d.ide->modelo, k.codigo);
        EXPECT_EQ(d.infCTe->versao, 3.0);
        EXPECT_EQ(d.ide->tpAmb, TRUVeTipoAmbiente::taHomologacao);
        EXPECT_EQ(d.ide->tpEmis, TRUVeTipoEmissao::teSVCSP);
        EXPECT_EQ(d.ide->verProc, QStringLiteral("RUVeCTe"));
        // The type stays tcNormal even when the configured model is the simplified one: the preset
        // covers the model number, and the type is left for whoever fills the document.
        EXPECT_EQ(d.ide->tpCTe, TCTeTipoCTe::tcNormal);
        // Comparing addresses proves that the component hands out the entry's own document and not
        // a copy, so a change made through one is seen through the other.
        EXPECT_EQ(c.PrimeiroConhecimento(), &d);
    }
    // The printout layout comes from the linked DACTE.
    TRUVeCTe c;
    // The printer object is declared after the component and so is destroyed before it. The
    // component holds only a pointer, which is why the link is cut by hand at the end; otherwise
    // the component would be left pointing to a destroyed object.
    TRUVeCTeDACTEClass dacte;
    dacte.TipoDACTE = talvex::dfe::TRUVeTipoImpressao::tiPaisagem;
    c.SetDACTE(&dacte);
    EXPECT_EQ(c.Conhecimentos().Add()->CTe().ide->tpImp, talvex::dfe::TRUVeTipoImpressao::tiPaisagem);
    c.SetDACTE(nullptr);
}

// One document is written twice with different settings in between. Nothing in its model changes,
// so a difference between the two texts can only come from settings read again during GerarXML().
TEST(CTeConhecimentos, EachGenerationTakesTheSettingsOfThatRun) {
    TRUVeCTe c;
    configurar(c);
    TConfiguracoesCTe& conf = c.Configuracoes();
    Conhecimento* d = documento(c);
    d->CTe().Compl->xObs = QStringLiteral("Frágil: não tombar");
    // A clock time without its offset takes the zone of the settings.
    d->CTe().ide->dhEmi = QDateTime(QDate(2026, 4, 10), QTime(10, 15));
    // The technical contact has to be filled in for the hash to have a group to stand in; the
    // identifier and the code used to compute it come from the settings below.
    d->CTe().infRespTec->CNPJ = QStringLiteral("11444777000161");
    d->CTe().infRespTec->xContato = QStringLiteral("SUPORTE");
    d->CTe().infRespTec->email = QStringLiteral("suporte@exemplo.com.br");
    d->CTe().infRespTec->fone = QStringLiteral("1133334444");
    conf.RespTec().IdCSRT = 1;
    conf.RespTec().CSRT = QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO");
    conf.Geral().RetirarAcentos = false;
    conf.WebServices().TimeZoneConf = {TTimeZoneModoDeteccao::tzManual, QStringLiteral("-02:00")};
    const QString primeiro = d->GerarXML();
    EXPECT_TRUE(primeiro.contains(QStringLiteral("Frágil: não tombar")));
    EXPECT_TRUE(primeiro.contains(QStringLiteral("-02:00</dhEmi>")))
        << elemento(primeiro, QStringLiteral("dhEmi")).toStdString();
    // The hash is kept to be compared with that of the second run. The fields that form the access
    // key are the same in both runs, so a different hash there shows that the new code was used
    // and not a stored result.
    const QString hash = elemento(primeiro, QStringLiteral("hashCSRT"));
    EXPECT_FALSE(hash.isEmpty());
    EXPECT_FALSE(primeiro.contains(conf.RespTec().CSRT)) << "the technician's code itself never goes out";

    // Three settings change at once, each with its own trace in the text: accents (Frágil becomes
    // Fragil), the offset of dhEmi (-02:00 becomes -05:00) and the hash. The date in the model
    // carries no offset, which is why it follows the setting in both runs.
    conf.Geral().RetirarAcentos = true;
    conf.WebServices().TimeZoneConf = {TTimeZoneModoDeteccao::tzManual, QStringLiteral("-05:00")};
    conf.RespTec().CSRT = QStringLiteral("OUTROCODIGO0000000000000000000000000");
    const QString segundo = d->GerarXML();
    EXPECT_TRUE(segundo.contains(QStringLiteral("Fragil: nao tombar")));
    EXPECT_TRUE(segundo.contains(QStringLiteral("-05:00</dhEmi>")))
        << elemento(segundo, QStringLiteral("dhEmi")).toStdString();
    EXPECT_NE(elemento(segundo, QStringLiteral("hashCSRT")), hash);
}

TEST(CTeConhecimentos, SigningSavesTheFileOnlyWhenAsked) {
    struct Caso {
        const char* nome;
        bool salvar, apenasProcessados, grava;
    };
    // The columns are: saving on, only processed documents, and whether a file is expected. A
    // document that has just been signed has no protocol yet, so the second case writes nothing
    // although saving is on.
    const Caso casos[] = {
        {"saving on", true, false, true},
        {"only processed documents", true, true, false},
        {"saving off", false, false, false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        QTemporaryDir dir;
        TRUVeCTe c;
        configurar(c);
        // The folder lies inside a temporary directory made anew for each case, so a file left by
        // one case cannot make the next one pass.
        c.Configuracoes().Arquivos().PathCTe = dir.filePath(QStringLiteral("cte"));
        c.Configuracoes().Arquivos().Salvar = k.salvar;
        c.Configuracoes().Arquivos().SalvarApenasCTeProcessados = k.apenasProcessados;
        Conhecimento* d = documento(c);
        d->Assinar();
        // The name is asked for after signing because it is built from the access key, and the key
        // exists only once the XML has been generated.
        const QString arquivo = d->CalcularNomeArquivoCompleto();
        EXPECT_EQ(QFile::exists(arquivo), k.grava);
        if (k.grava)
            EXPECT_EQ(QString::fromUtf8(lerArquivo(arquivo)), d->XMLAssinado());
        EXPECT_TRUE(d->NomeArq().isEmpty()) << "signing names no file of the entry";
    }
}

// The signature is checked three ways: by the component itself, by an outside program, and by
// altering a signed value to see that the check really fails when it should.
TEST(CTeConhecimentos, SignedByTheIssuerOnlyCheckedAndValid) {
    TRUVeCTe c;
    configurar(c);
    Conhecimento* d = documento(c);
    d->Assinar();
    const QString assinado = d->XMLAssinado();
    EXPECT_TRUE(assinado.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")));
    // Signing also fills the model: the digest is expected in the document's signature object, not
    // only in the XML text.
    EXPECT_FALSE(d->CTe().signature->DigestValue.isEmpty());
    // The QR-code supplement stands after the signed element, before the signature.
    const qsizetype fimInf = assinado.indexOf(QStringLiteral("</infCte>"));
    // indexOf gives -1 for a missing text, so the chain of comparisons below proves presence as
    // well as order: a missing supplement or a missing signature makes one of the comparisons
    // false.
    const qsizetype supl = assinado.indexOf(QStringLiteral("<infCTeSupl>"));
    EXPECT_TRUE(fimInf > 0 && supl > fimInf && assinado.indexOf(QStringLiteral("<Signature")) > supl);
    EXPECT_TRUE(d->VerificarAssinatura()) << d->ErroValidacao().toStdString();
    EXPECT_NO_THROW(d->Validar()) << d->ErroValidacaoCompleto().toStdString();

    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("assinado.xml"));
    ASSERT_TRUE(gravarTexto(arquivo, assinado));
    QString saida;
    // xmlsec1 does not know by itself that the attribute Id of infCte is an identifier, and
    // without --id-attr it could not resolve the reference inside the signature. --insecure leaves
    // out the check of the certificate chain, which throwaway certificates would not pass; the
    // digest and the signature value are still checked.
    EXPECT_TRUE(executarPrograma(QStringLiteral("xmlsec1"),
                                 {QStringLiteral("--verify"), QStringLiteral("--insecure"),
                                  QStringLiteral("--id-attr:Id"), QStringLiteral("infCte"), arquivo},
                                 &saida))
        << saida.toStdString();

    // A value changed after signing is caught.
    TRUVeCTe outro;
    configurar(outro);
    // The replacement works on a copy, so the signed text itself stays as it was. Loading accepts
    // the altered document; the difference between 150.00 and 15.00 only shows when the signature
    // is checked. Were the value not found in the text, nothing would be altered and the
    // expectation below would fail.
    ASSERT_TRUE(outro.Conhecimentos().LoadFromString(QString(assinado).replace(
        QStringLiteral("<vTPrest>150.00</vTPrest>"), QStringLiteral("<vTPrest>15.00</vTPrest>"))));
    EXPECT_FALSE(outro.Conhecimentos().Items(0)->VerificarAssinatura());
    EXPECT_TRUE(outro.Conhecimentos().Items(0)->ErroValidacao().startsWith(
        QStringLiteral("Falha na validação da assinatura do Conhecimento: 123")));
}

TEST(CTeConhecimentos, AnotherCompanysCertificateIsRefusedWithOrWithoutTheHook) {
    // The hook is an empty function: its mere presence must not switch off the comparison between
    // the issuer and the certificate, so both runs expect the same refusal.
    for (const bool gancho : {false, true}) {
        SCOPED_TRACE(gancho ? "with the hook" : "without the hook");
        TRUVeCTe c;
        configurar(c);
        if (gancho)
            c.OnAntesDeAssinar() = [](QString&, const QString&, const QString&, const QString&,
                                      const QString&, const QString&) {};
        // The issuer differs from the company certificate that configurar() installs by default,
        // which is what sets off the refusal.
        Conhecimento* d = documento(c, QStringLiteral("11444777000161"));
        try {
            d->Assinar();
            // Reached only when Assinar() returns normally. Without this line a missing exception
            // would go by unnoticed, as the checks stand in the catch block.
            ADD_FAILURE() << "signed another company's document";
        } catch (const ERUVeDFeException& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("diferente do CNPJ do Certificado")))
                << e.Message().toStdString();
        }
    }
    // A stored document that another company's certificate would sign stays as it was read.
    {
        TRUVeCTe c;
        // The stored document was issued under 11222333000181, as its key shows, and the
        // certificate installed here belongs to another company. It already carries a signature,
        // which a refused attempt must not disturb.
        configurar(c, &pki().other);
        c.OnAntesDeAssinar() = [](QString&, const QString&, const QString&, const QString&, const QString&,
                                  const QString&) {};
        const QString arquivo = talvex::test::fixturePath(QStringLiteral("cte/cte_complemento.xml"));
        ASSERT_TRUE(c.Conhecimentos().LoadFromFile(arquivo));
        Conhecimento* d = c.Conhecimentos().Items(0);
        // The text and the QR code are copied before the attempt. Signing writes to both the text
        // and the model, so after the refusal each is compared with its earlier value, along with
        // the file name.
        const QString lido = d->XMLOriginal(), qr = d->CTe().infCTeSupl->qrCodCTe;
        EXPECT_NE(erroDe([&] { d->Assinar(); }), QStringLiteral("<sem erro>"));
        EXPECT_EQ(d->XMLOriginal(), lido);
        EXPECT_EQ(d->XMLAssinado(), lido);
        EXPECT_EQ(d->NomeArq(), arquivo);
        EXPECT_EQ(d->CTe().infCTeSupl->qrCodCTe, qr);
        // The signature that came with the file still verifies, which would fail if the refused
        // attempt had rewritten any signed part.
        EXPECT_TRUE(d->VerificarAssinatura()) << d->ErroValidacao().toStdString();
    }
    // A person issuing under a CPF signs with the certificate of that CPF.
    TRUVeCTe c;
    // A CPF has eleven digits and the issuer's place in the key has fourteen. The rule that
    // compares the key with the document must allow for this, hence the rule check after the
    // signing.
    configurar(c, &pki().person);
    Conhecimento* d = documento(c, QString::fromLatin1(talvex::test::CertPki::personCpf));
    EXPECT_NO_THROW(d->Assinar());
    EXPECT_TRUE(d->ValidarRegrasdeNegocios())
        << "rule 502 takes the CPF as the key holds it: " << d->ErroRegrasdeNegocios().toStdString();
}

TEST(CTeConhecimentos, SchemaCheckTakesTheModalFirst) {
    // The setting decides only which message is thrown. The full message is kept by the entry in
    // both runs, so a caller that shows the short one can still ask for the detail.
    for (const bool completo : {false, true}) {
        SCOPED_TRACE(completo ? "with the schema's message" : "short message");
        TRUVeCTe c;
        configurar(c);
        c.Configuracoes().Geral().ExibirErroSchema = completo;
        Conhecimento* d = documento(c);
        // Generating first gives a text to spoil. The bad value is then put into that text and not
        // into the model, so the check has to work on the text it was given rather than on a fresh
        // one.
        d->GerarXML();
        d->SetXMLOriginal(
            QString(d->XMLOriginal())
                .replace(QStringLiteral("<RNTRC>12345678</RNTRC>"), QStringLiteral("<RNTRC>X</RNTRC>")));
        const QString erro = erroDe([&] { d->Validar(); });
        EXPECT_TRUE(erro.startsWith(QStringLiteral("Falha na validação do Modal do Conhecimento: 123")))
            << erro.toStdString();
        // Comparing the two booleans covers both directions: the field's name must appear with the
        // setting on and must be absent with it off.
        EXPECT_EQ(erro.contains(QStringLiteral("RNTRC")), completo) << erro.toStdString();
        EXPECT_EQ(erro, completo ? d->ErroValidacaoCompleto() : d->ErroValidacao());
        EXPECT_TRUE(d->ErroValidacaoCompleto().contains(QStringLiteral("RNTRC")));
    }

    // The same document with every CT-e element under a prefix, as some issuers write it.
    for (const bool quebrado : {false, true}) {
        SCOPED_TRACE(quebrado ? "broken modal under a prefix" : "under a prefix");
        TRUVeCTe c;
        configurar(c);
        Conhecimento* d = documento(c);
        // The document is signed before the prefix is put in, and the broken modal is made after
        // signing. The signature no longer matches then, which does not matter here because
        // Validar() looks at the schema and not at the signature.
        d->Assinar();
        QString xml = talvex::dfe::semDeclaracao(d->XMLAssinado());
        if (quebrado)
            xml.replace(QStringLiteral("<RNTRC>12345678</RNTRC>"), QStringLiteral("<RNTRC>X</RNTRC>"));
        // The signature keeps its own namespace and names.
        const qsizetype assinatura = xml.indexOf(QStringLiteral("<Signature"));
        // Only the part before the signature is renamed. There each tag gains the prefix, opening
        // or closing: <rodo> becomes <cte:rodo> and </rodo> becomes </cte:rodo>. Attributes are
        // untouched, as the pattern needs a < before the name.
        QString prefixado = xml.left(assinatura);
        prefixado.replace(QRegularExpression(QStringLiteral("<(/?)([A-Za-z]\\w*)")),
                          QStringLiteral("<\\1cte:\\2"));
        // The default namespace declaration becomes a declaration of the prefix; without this the
        // renamed tags would use a prefix that nothing declares. The root's closing tag stands
        // after the signature, outside the renamed part, and is changed on its own in the next
        // step.
        prefixado.replace(QStringLiteral("xmlns=\"%1\"").arg(Ns), QStringLiteral("xmlns:cte=\"%1\"").arg(Ns));
        prefixado += xml.mid(assinatura).replace(QStringLiteral("</CTe>"), QStringLiteral("</cte:CTe>"));
        ASSERT_TRUE(c.Conhecimentos().LoadFromString(prefixado));
        // Index 1, because documento() already put the source entry at index 0 of the same list.
        Conhecimento* lido = c.Conhecimentos().Items(1);
        // This makes sure the text was kept with its prefix as read; if it had been written anew
        // without one, the rest of the block would test nothing about prefixes.
        ASSERT_TRUE(lido->XMLOriginal().contains(QStringLiteral("<cte:rodo>")));
        const QString erro = erroDe([&] { lido->Validar(); });
        if (quebrado)
            EXPECT_TRUE(erro.startsWith(QStringLiteral("Falha na validação do Modal do Conhecimento: 123")))
                << erro.toStdString();
        else
            EXPECT_EQ(erro, QStringLiteral("<sem erro>")) << lido->ErroValidacaoCompleto().toStdString();
    }

    // A CT-e OS of valuables has no modal of its own to check; a passenger one has.
    const QString os =
        QString::fromUtf8(lerArquivo(caminhoGolden("cteos_rodo_v4.00.xml")))
            .replace(QStringLiteral("<TAF>123456789012</TAF>"), QStringLiteral("<TAF>X</TAF>"));
    // The stored sample has service type 6, so the replacement changes nothing for "6" and makes
    // the other case for "7". Both carry the same unacceptable TAF.
    for (const char* tpServ : {"6", "7"}) {
        SCOPED_TRACE(tpServ);
        TRUVeCTe c;
        configurar(c);
        c.Configuracoes().Geral().SetModeloDF(TModeloCTe::moCTeOS);
        ASSERT_TRUE(c.Conhecimentos().LoadFromString(
            QString(os).replace(QStringLiteral("<tpServ>6</tpServ>"),
                                QStringLiteral("<tpServ>%1</tpServ>").arg(QLatin1String(tpServ)))));
        Conhecimento* d = c.Conhecimentos().Items(0);
        // Of valuables, nothing to say; a passenger service's broken road modal is named.
        const QString erro = erroDe([&] { d->Validar(); });
        // For type 7 the whole check passes although the TAF is still X. The main schema therefore
        // does not look inside the modal group, and it takes the separate modal check to find such
        // a value.
        if (QLatin1String(tpServ) == QLatin1String("7"))
            EXPECT_EQ(erro, QStringLiteral("<sem erro>"));
        else
            EXPECT_TRUE(erro.startsWith(QStringLiteral("Falha na validação do Modal do Conhecimento: ")))
                << erro.toStdString();
    }
}

TEST(CTeConhecimentos, EveryKindSignedIsValidUnderItsSchema) {
    struct Caso {
        const char* golden;
        TModeloCTe modelo;
        const char* pacote;
    };
    // A schema package belongs to one layout version, so the 3.00 samples need their own. A
    // document checked against the other package would fail for its version and not for its
    // content.
    const char* p4 = "cte/PL_CTe_400";
    const char* p3 = "cte/PL_CTe_300a_NT2022.001";
    const Caso casos[] = {
        {"cte_rodo_v4.00.xml", TModeloCTe::moCTe, p4},
        {"cte_aereo_v4.00.xml", TModeloCTe::moCTe, p4},
        {"cte_aquav_v4.00.xml", TModeloCTe::moCTe, p4},
        {"cte_duto_v4.00.xml", TModeloCTe::moCTe, p4},
        {"cte_ferrov_v4.00.xml", TModeloCTe::moCTe, p4},
        {"cte_multimodal_v4.00.xml", TModeloCTe::moCTe, p4},
        {"cte_substituto_v4.00.xml", TModeloCTe::moCTe, p4},
        {"cteos_rodo_v4.00.xml", TModeloCTe::moCTeOS, p4},
        {"gtve_v4.00.xml", TModeloCTe::moGTVe, p4},
        {"cte_simp_v4.00.xml", TModeloCTe::moCTeSimp, p4},
        {"cte_rodo_v3.00.xml", TModeloCTe::moCTe, p3},
        {"cte_aereo_v3.00.xml", TModeloCTe::moCTe, p3},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.golden);
        TRUVeCTe c;
        configurar(c);
        c.Configuracoes().Geral().SetModeloDF(k.modelo);
        // This replaces the 4.00 package set by configurar() and has to happen before Validar().
        c.Configuracoes().Arquivos().SetPathSchemas(talvex::test::schemaPath(QLatin1String(k.pacote)));
        ASSERT_TRUE(c.Conhecimentos().LoadFromFile(caminhoGolden(k.golden)));
        ASSERT_EQ(c.Conhecimentos().Count(), 1);
        Conhecimento* d = c.Conhecimentos().Items(0);
        d->Assinar();
        EXPECT_NO_THROW(d->Validar()) << d->ErroValidacaoCompleto().toStdString();
        EXPECT_TRUE(d->VerificarAssinatura()) << d->ErroValidacao().toStdString();
        EXPECT_TRUE(tem(d->XMLAssinado(), QStringLiteral("<qrCodCTe>")));
        QTemporaryDir dir;
        const QString arquivo = dir.filePath(QStringLiteral("assinado.xml"));
        ASSERT_TRUE(gravarTexto(arquivo, d->XMLAssinado()));
        QString saida;
        // The same element name serves for all the kinds in the table: the OS, the GTVe and the
        // simplified document also have their signed content in infCte.
        EXPECT_TRUE(executarPrograma(QStringLiteral("xmlsec1"),
                                     {QStringLiteral("--verify"), QStringLiteral("--insecure"),
                                      QStringLiteral("--id-attr:Id"), QStringLiteral("infCte"), arquivo},
                                     &saida))
            << saida.toStdString();
    }
}

TEST(CTeConhecimentos, FiveRulesOneAtATime) {
    struct Caso {
        const char* nome;
        std::function<void(TCTe&, TRUVeCTe&)> preparar;
        const char* regra;
        // The access key is made by GerarXML() from the fields of the document. A change to the
        // key itself must come after that, or the generation would replace it, and the flag says
        // so. The one case that uses it changes two characters at position 9 of the Id: 3 for the
        // letters CTe, 2 for the state and 4 for year and month, so the issuer's number starts
        // with 99 instead of 11.
        bool depoisDaChave = false; // changes the document after its key was made
    };
    // 889 and 890 stand on the two sides of the limit, the last series accepted and the first
    // refused. The cases that alter the settings do so after the entry was added; the document
    // keeps its earlier presets and the two then disagree.
    const Caso casos[] = {
        {"all pass, series 889", [](TCTe& c, TRUVeCTe&) { c.ide->serie = 889; }, ""},
        {"series 890", [](TCTe& c, TRUVeCTe&) { c.ide->serie = 890; }, "503-"},
        {"another environment",
         [](TCTe&, TRUVeCTe& k) { k.Configuracoes().WebServices().Ambiente = TRUVeTipoAmbiente::taProducao; },
         "252-"},
        {"issuer of another state",
         [](TCTe&, TRUVeCTe& k) { k.Configuracoes().WebServices().SetUF(QStringLiteral("MG")); }, "226-"},
        {"a key of another issuer",
         [](TCTe& c, TRUVeCTe&) { c.infCTe->Id.replace(9, 2, QStringLiteral("99")); }, "502-", true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TRUVeCTe c;
        configurar(c);
        Conhecimento* d = documento(c);
        if (!k.depoisDaChave)
            k.preparar(d->CTe(), c);
        d->GerarXML();
        if (k.depoisDaChave)
            k.preparar(d->CTe(), c);
        // An empty rule means that the document must pass. The loop goes on at once, since there
        // is no error list to take apart.
        if (QLatin1String(k.regra).isEmpty()) {
            EXPECT_TRUE(d->ValidarRegrasdeNegocios())
                << d->ErroRegrasdeNegocios().toStdString() << d->CTe().infCTe->Id.toStdString();
            continue;
        }
        EXPECT_FALSE(d->ValidarRegrasdeNegocios()) << d->CTe().infCTe->Id.toStdString();
        const QStringList linhas = d->ErroRegrasdeNegocios().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // One heading and one rule, so exactly two lines. This is stricter than looking for the
        // code in the text: a case that broke a second rule as well would fail here.
        ASSERT_EQ(linhas.size(), 2) << d->ErroRegrasdeNegocios().toStdString();
        EXPECT_TRUE(linhas[1].startsWith(QLatin1String(k.regra))) << linhas[1].toStdString();
    }
}

TEST(CTeConhecimentos, LoadingTakesTheDocumentsInTheOrderTheyStand) {
    TRUVeCTe fonte;
    configurar(fonte);
    Conhecimento* d = documento(fonte);
    // With a protocol number the document is written inside its processed envelope, which is
    // confirmed below before the text is used in the cases.
    d->CTe().procCTe->nProt = QStringLiteral("135260000000001");
    d->CTe().procCTe->cStat = 100;
    const QString processado = talvex::dfe::semDeclaracao(d->GerarXML());
    d->CTe().procCTe->nProt.clear();
    // Another number, so that the bare text (124) and the processed one (123) can be told apart
    // after loading and their order checked.
    d->CTe().ide->nCT = 124;
    const QString nu = talvex::dfe::semDeclaracao(d->GerarXML());
    ASSERT_TRUE(processado.startsWith(QStringLiteral("<cteProc")));
    struct Caso {
        const char* nome;
        // Bytes and not a string, because two of the cases differ only in their encoding. The
        // loader has to work that out from the file's own content.
        QByteArray bytes;
        // The numbers expected, in order; an empty list means that nothing may be added.
        std::vector<int> numeros;
    };
    // The accented letters used here have the same codes in Latin-1 and Windows-1252, so
    // toLatin1() gives correct bytes for a text declared as windows-1252.
    const QString acento = QString(nu).replace(QStringLiteral("TRANSPORTES EXEMPLO LTDA"),
                                               QStringLiteral("TRANSPORTES SÃO JOÃO"));
    const Caso casos[] = {
        {"two processed", (processado + "\n" + processado).toUtf8(), {123, 123}},
        {"a bare one, then a processed one", (nu + "\r\n" + processado).toUtf8(), {124, 123}},
        {"a byte-order mark and text before the first tag",
         "\xEF\xBB\xBF lixo " + processado.toUtf8(),
         {123}},
        {"accents under UTF-8", ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + acento).toUtf8(), {124}},
        {"accents under Windows-1252",
         QByteArray("<?xml version=\"1.0\" encoding=\"windows-1252\"?>") + acento.toLatin1(),
         {124}},
        {"no closing tag", processado.left(processado.size() - 20).toUtf8(), {}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        QTemporaryDir dir;
        const QString arquivo = dir.filePath(QStringLiteral("lote.xml"));
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(k.bytes);
        // Closing flushes the bytes to disk before the loader opens the file by its name.
        f.close();
        TRUVeCTe c;
        Conhecimento* antigo = c.Conhecimentos().Add();
        antigo->SetNomeArq(QStringLiteral("/outro/arquivo.xml"));
        // True is expected even for the text without a closing tag, from which nothing is added,
        // while the list already holds an entry. On an empty list a cut text gives false, as a
        // later test shows, so the result does not tell how many documents were added. The count
        // below does.
        EXPECT_TRUE(c.Conhecimentos().LoadFromFile(arquivo));
        ASSERT_EQ(c.Conhecimentos().Count(), int(k.numeros.size()) + 1);
        EXPECT_EQ(antigo->NomeArq(), QStringLiteral("/outro/arquivo.xml"))
            << "an earlier entry keeps its name";
        // The loaded entries start at index 1, after the earlier one; each must carry the name of
        // the file it came from.
        for (size_t i = 0; i < k.numeros.size(); ++i) {
            const Conhecimento* e = c.Conhecimentos().Items(int(i) + 1);
            EXPECT_EQ(e->CTe().ide->nCT, k.numeros[i]);
            EXPECT_EQ(e->NomeArq(), arquivo);
        }
        if (QLatin1String(k.nome).startsWith(QLatin1String("accents")))
            EXPECT_EQ(c.Conhecimentos().Items(1)->CTe().Emit->xNome, QStringLiteral("TRANSPORTES SÃO JOÃO"));
    }
}

TEST(CTeConhecimentos, AFailedSaveLeavesTheEntryAsItWas) {
    QTemporaryDir dir;
    TRUVeCTe c;
    configurar(c);
    Conhecimento* d = documento(c);
    d->GerarXML();
    const QString salvo = dir.filePath(QStringLiteral("salvo.xml"));
    // A first save that works gives the entry a file name, which the failed one must not replace.
    ASSERT_TRUE(d->GravarXML(salvo));
    // A new value makes the text follow the model on the next save, which then fails on its folder.
    d->CTe().ide->natOp = QStringLiteral("OUTRA NATUREZA");
    const QString texto = d->XMLOriginal(), alertas = d->Alertas(), chave = d->NumID();
    // A plain file takes the name that the next save needs for a folder, so "arquivo/sub" cannot
    // be created on any system, whatever the rights of the user.
    ASSERT_TRUE(gravarTexto(dir.filePath(QStringLiteral("arquivo")), QStringLiteral("x")));
    EXPECT_NE(erroDe([&] { d->GravarXML(QString(), dir.filePath(QStringLiteral("arquivo/sub"))); }),
              QStringLiteral("<sem erro>"));
    // The four values are set at different points of a save: the text, the warnings and the key
    // when the XML is generated, the name when the file is chosen. A failure at the end has to
    // leave all of them as before.
    EXPECT_EQ(d->NomeArq(), salvo);
    EXPECT_EQ(d->XMLOriginal(), texto);
    EXPECT_EQ(d->Alertas(), alertas);
    EXPECT_EQ(d->NumID(), chave);
    // The change is still the model's: a save that works writes it.
    ASSERT_TRUE(d->GravarXML(salvo));
    EXPECT_TRUE(lerArquivo(salvo).contains("OUTRA NATUREZA"));
    // No stream is an error, not a crash.
    EXPECT_THROW(d->GravarStream(nullptr), ERUVeCTeException);
}

TEST(CTeConhecimentos, FileNamesAndSaving) {
    QTemporaryDir dir;
    TRUVeCTe c;
    configurar(c);
    c.Configuracoes().Arquivos().PathCTe = dir.filePath(QStringLiteral("cte"));
    Conhecimento* d = documento(c);
    EXPECT_THROW(d->CalcularNomeArquivoCompleto(), ERUVeCTeException) << "no key yet";
    d->GerarXML();
    const QString chave = d->NumID();
    ASSERT_EQ(chave.size(), 44);
    EXPECT_EQ(d->CalcularNomeArquivoCompleto(),
              dir.filePath(QStringLiteral("cte/")) + chave + QStringLiteral("-cte.xml"));
    // A full path given as the name wins over the folder argument, which is then ignored.
    EXPECT_EQ(d->CalcularNomeArquivoCompleto(QStringLiteral("/a/b.xml"), dir.path()),
              QStringLiteral("/a/b.xml"));
    ASSERT_TRUE(d->GravarXML());
    // The file is compared in two ways: a known word in the raw bytes, then the whole content
    // decoded as UTF-8 against the text in memory.
    const QByteArray gravado = lerArquivo(d->NomeArq());
    EXPECT_TRUE(gravado.contains("SAO PAULO")) << "written as UTF-8 text";
    EXPECT_EQ(QString::fromUtf8(gravado), d->XMLOriginal());

    // A new key moves the file name to it, in the same folder.
    d->CTe().ide->nCT = 999;
    d->GerarXML();
    EXPECT_EQ(d->NomeArq(), dir.filePath(QStringLiteral("cte/")) + d->NumID() + QStringLiteral("-cte.xml"));
    EXPECT_NE(d->NumID(), chave);

    // The default folder's date level: the issue date with EmissaoPathCTe, today without it.
    TArquivosConfCTe& a = c.Configuracoes().Arquivos();
    // With the month level on and the literal off, the folder is the base path plus a single year
    // and month, 202604 for a document issued in April 2026.
    a.SetSepararPorMes(true);
    a.AdicionarLiteral = false;
    a.EmissaoPathCTe = true;
    EXPECT_EQ(QFileInfo(d->CalcularNomeArquivoCompleto()).path(), dir.filePath(QStringLiteral("cte/202604")));
    a.EmissaoPathCTe = false;
    EXPECT_EQ(QFileInfo(d->CalcularNomeArquivoCompleto()).path(),
              dir.filePath(QStringLiteral("cte/") + QDate::currentDate().toString(QStringLiteral("yyyyMM"))));

    // The list: a folder gives each document its own name; a file name takes each in turn.
    Conhecimento* outro = documento(c);
    outro->CTe().ide->nCT = 1000;
    outro->GerarXML();
    // The slash at the end is what marks the path as a folder. Without it the text would be taken
    // as a file name, as in the step with um.xml.
    const QString lote = dir.filePath(QStringLiteral("lote")) + QLatin1Char('/');
    ASSERT_TRUE(c.Conhecimentos().GravarXML(lote));
    EXPECT_EQ(d->NomeArq(), lote + d->NumID() + QStringLiteral("-cte.xml"));
    EXPECT_EQ(outro->NomeArq(), lote + outro->NumID() + QStringLiteral("-cte.xml"));
    EXPECT_TRUE(QFile::exists(d->NomeArq()) && QFile::exists(outro->NomeArq()));
    const QString unico = dir.filePath(QStringLiteral("unico/um.xml"));
    // Both entries are written to the same file, one over the other. Each takes the name, and what
    // remains on disk is the second document.
    ASSERT_TRUE(c.Conhecimentos().GravarXML(unico));
    EXPECT_EQ(d->NomeArq(), unico);
    EXPECT_EQ(QString::fromUtf8(lerArquivo(unico)), outro->XMLOriginal()) << "the last one written";
    // A bare file name is taken in the current folder.
    const QString atual = QDir::currentPath();
    // The current folder belongs to the whole process. The result is therefore kept in a variable
    // and the folder put back before the assertion, because a failed ASSERT leaves the function at
    // once and would let the following tests run in a temporary folder that has been removed.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const bool gravou = c.Conhecimentos().GravarXML(QStringLiteral("solto.xml"));
    QDir::setCurrent(atual);
    ASSERT_TRUE(gravou);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("solto.xml"))));
    // A folder that cannot be made stops the saving with its name.
    ASSERT_TRUE(gravarTexto(dir.filePath(QStringLiteral("arquivo")), QStringLiteral("x")));
    EXPECT_TRUE(erroDe([&] {
                    c.Conhecimentos().GravarXML(dir.filePath(QStringLiteral("arquivo/sub/")));
                }).contains(dir.filePath(QStringLiteral("arquivo/sub"))));
}

// Each kind has its own root and its own envelope, and the loader must recognise both in one text.
// The bare document comes from the stored sample and the processed one is made from it, with
// another number to tell them apart.
TEST(CTeConhecimentos, EachKindLoadsBareAndProcessedInOrder) {
    struct Caso {
        const char* golden;
        int modelo;
        TCTeTipoCTe tipo;
        const char* envelope;
    };
    const Caso casos[] = {
        {"cte_rodo_v4.00.xml", 57, TCTeTipoCTe::tcNormal, "<cteProc"},
        {"cteos_rodo_v4.00.xml", 67, TCTeTipoCTe::tcNormal, "<cteOSProc"},
        {"gtve_v4.00.xml", 64, TCTeTipoCTe::tcGTVe, "<GTVeProc"},
        {"cte_simp_v4.00.xml", 57, TCTeTipoCTe::tcCTeSimp, "<cteProcSimp"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.golden);
        const QString nu = QString::fromUtf8(lerArquivo(caminhoGolden(k.golden)));
        // Signed here, the document is written from its model again: another number, with a protocol.
        TRUVeCTe fonte;
        configurar(fonte);
        ASSERT_TRUE(fonte.Conhecimentos().LoadFromString(nu));
        Conhecimento* d = fonte.Conhecimentos().Items(0);
        ASSERT_EQ(d->CTe().ide->tpCTe, k.tipo);
        // The model follows the loaded document and has to be set before signing. The number alone
        // would not do for the simplified kind, so its type is passed along.
        fonte.Configuracoes().Geral().SetModeloDF(modeloDoCodigo(k.modelo, k.tipo));
        d->Assinar();
        d->CTe().ide->nCT = 555;
        d->CTe().procCTe->nProt = QStringLiteral("135260000000001");
        d->CTe().procCTe->cStat = 100;
        d->CTe().procCTe->tpAmb = TRUVeTipoAmbiente::taHomologacao;
        d->CTe().procCTe->chCTe = d->NumID();
        // The declaration is taken off because this text is placed after another document, and an
        // XML declaration may stand only at the very beginning.
        const QString processado = talvex::dfe::semDeclaracao(d->GerarXML());
        ASSERT_TRUE(processado.startsWith(QLatin1String(k.envelope))) << processado.left(80).toStdString();

        TRUVeCTe c;
        ASSERT_TRUE(c.Conhecimentos().LoadFromString(nu + QStringLiteral("\n") + processado));
        ASSERT_EQ(c.Conhecimentos().Count(), 2);
        const TCTe& primeiro = c.Conhecimentos().Items(0)->CTe();
        const TCTe& segundo = c.Conhecimentos().Items(1)->CTe();
        EXPECT_EQ(primeiro.ide->modelo, k.modelo);
        EXPECT_EQ(primeiro.ide->nCT, 123);
        EXPECT_TRUE(primeiro.procCTe->nProt.isEmpty());
        EXPECT_EQ(segundo.ide->modelo, k.modelo);
        EXPECT_EQ(segundo.ide->nCT, 555);
        EXPECT_EQ(segundo.procCTe->nProt, QStringLiteral("135260000000001"));
        // Confirmation must survive the round trip: the status 100 written in the protocol group
        // is read back and recognised.
        EXPECT_TRUE(c.Conhecimentos().Items(1)->Confirmado());
    }
}

TEST(CTeConhecimentos, ShippedDocumentsAndBrokenOnes) {
    // The shipped complement, plain and under a prefix, as an issuer's system would hand them over.
    for (const char* nome : {"cte/cte_complemento.xml", "cte/cte_complemento_prefixo.xml"}) {
        SCOPED_TRACE(nome);
        TRUVeCTe c;
        configurar(c);
        ASSERT_TRUE(c.Conhecimentos().LoadFromFile(talvex::test::fixturePath(QLatin1String(nome))));
        ASSERT_EQ(c.Conhecimentos().Count(), 1);
        Conhecimento* d = c.Conhecimentos().Items(0);
        // Read in parts the key is 35, 2604, 11222333000181, 57, 001, 000000123, 1, 12345678 and
        // the check digit 2: state, year and month, issuer, model, series, number, emission form,
        // numeric code. The code 12345678 is the sequence that sets off rule 897 below.
        EXPECT_EQ(d->NumID(), QStringLiteral("35260411222333000181570010000001231123456782"));
        EXPECT_EQ(d->CTe().ide->tpCTe, TCTeTipoCTe::tcComplemento);
        EXPECT_EQ(d->CTe().Emit->xNome, QStringLiteral("TRANSPORTES EXEMPLO LTDA"));
        // The offset is compared in seconds, -10800 for -03:00; comparing only the instant would
        // let a date converted to another zone pass.
        EXPECT_EQ(d->CTe().ide->dhEmi.offsetFromUtc(), -3 * 3600);
        EXPECT_TRUE(d->VerificarAssinatura()) << d->ErroValidacao().toStdString();
        // Its numeric code is a plain sequence, which the authority refuses.
        EXPECT_FALSE(d->ValidarRegrasdeNegocios());
        EXPECT_TRUE(d->ErroRegrasdeNegocios().endsWith(
            QStringLiteral("\n897-Rejeição: Código numérico em formato inválido \n")))
            << d->ErroRegrasdeNegocios().toStdString();
    }

    // A good document, then one whose date cannot be read: the reading says so, and only the good one stays.
    const QString bom =
        QString::fromUtf8(lerArquivo(talvex::test::fixturePath(QStringLiteral("cte/cte_complemento.xml"))));
    const QString ruim = talvex::dfe::semDeclaracao(QString(bom).replace(
        QStringLiteral("<dhEmi>2026-04-10T10:15:00-03:00</dhEmi>"), QStringLiteral("<dhEmi>ontem</dhEmi>")));
    TRUVeCTe c;
    // The exception comes from the second document, when the first is already in the list. Loading
    // is thus not all or nothing: a caller that catches the error finds the entries read before
    // it.
    EXPECT_THROW(c.Conhecimentos().LoadFromString(bom + ruim), ERUVeException);
    ASSERT_EQ(c.Conhecimentos().Count(), 1) << "no half-read entry";
    EXPECT_EQ(c.Conhecimentos().Items(0)->CTe().ide->nCT, 123);
    // Read into an entry that holds a document, an unreadable text leaves it as it was; a good one replaces
    // it whole, nothing of the earlier document left over.
    Conhecimento* e = c.Conhecimentos().Items(0);
    // The earlier text is kept for comparison. LerXML() differs from the list's loading in that it
    // fills an entry already in use, so a failure must not leave it half replaced.
    const QString antes = e->XMLOriginal();
    EXPECT_THROW(e->LerXML(ruim), ERUVeException);
    EXPECT_EQ(e->XMLOriginal(), antes);
    EXPECT_EQ(e->CTe().ide->dhEmi.date(), QDate(2026, 4, 10));
    e->CTe().Compl->xObs = QStringLiteral("sobra");
    ASSERT_TRUE(e->LerXML(lerArquivo(caminhoGolden("gtve_v4.00.xml"))));
    EXPECT_EQ(e->CTe().ide->modelo, 64);
    EXPECT_NE(e->CTe().Compl->xObs, QStringLiteral("sobra"));

    // A file with no document adds nothing.
    c.Conhecimentos().LoadFromFile(talvex::test::fixturePath(QStringLiteral("cte/README.md")));
    EXPECT_EQ(c.Conhecimentos().Count(), 1);
    TRUVeCTe vazio;
    // The first 300 characters hold an opening tag without its closing one. No document is found
    // and, the list being empty, the result is false.
    EXPECT_FALSE(vazio.Conhecimentos().LoadFromString(talvex::dfe::semDeclaracao(bom).left(300)));
    EXPECT_EQ(vazio.Conhecimentos().Count(), 0);
    EXPECT_EQ(erroDe([&] { c.Conhecimentos().LoadFromFile(QStringLiteral("/nao/existe.xml")); }),
              QStringLiteral("Arquivo não encontrado: /nao/existe.xml"));
}

TEST(CTeConhecimentos, PrintingNeedsTheDACTE) {
    TRUVeCTe c;
    // No certificate or schema is configured, so the missing printer has to be noticed before
    // anything else is asked for.
    Conhecimento* d = documento(c);
    QBuffer b;
    // The two calls on the list are covered next to those on one entry, with the same message
    // expected from all five.
    const std::function<void()> casos[] = {
        [&] { d->Imprimir(); },
        [&] { d->ImprimirPDF(); },
        [&] { d->ImprimirPDF(&b); },
        [&] { c.Conhecimentos().Imprimir(); },
        [&] { c.Conhecimentos().ImprimirPDF(); },
    };
    for (const auto& chamar : casos)
        EXPECT_EQ(erroDe(chamar), QStringLiteral("Componente DACTE não associado."));

    // With a DACTE: a PDF into no stream is refused, not printed into nothing; a stream is emptied first.
    struct DACTENoStream : TRUVeCTeDACTEClass {
        using TRUVeCTeDACTEClass::ImprimirDACTePDF;
        // The document pointer tells the two uses apart: with a document it writes "pdf", and with
        // null, standing for the whole list, "lista". The using line is needed because overriding
        // one overload hides the others of the same name.
        void ImprimirDACTePDF(QIODevice* s, RUVeCTe::TCTe* doc) override { s->write(doc ? "pdf" : "lista"); }
    } dacte;
    c.SetDACTE(&dacte);
    // The cast picks the overload that takes a stream; the point is a null stream, not the version
    // without arguments.
    EXPECT_EQ(erroDe([&] { d->ImprimirPDF(static_cast<QIODevice*>(nullptr)); }),
              QStringLiteral("Stream inválido"));
    b.open(QIODevice::ReadWrite);
    // The old content is longer than the new one. Had the stream not been emptied and taken back
    // to its start, some of it would remain and the comparison with exactly "pdf" would fail.
    b.write("restos");
    EXPECT_TRUE(d->ImprimirPDF(&b));
    EXPECT_EQ(b.data(), QByteArray("pdf"));
    c.SetDACTE(nullptr);
}

// What the user changes in a read document is what is written, saved and signed; what the writer's rules
// alone would change keeps the read text; the read key stays until a field of the key changes, and the new
// key is said.
TEST(CTeConhecimentos, ChangesToAReadDocumentAreWrittenAndSigned) {
    TRUVeCTe c;
    configurar(c);
    Conhecimento* d = documento(c);
    d->Assinar();
    // A read text the writer would give otherwise (two blanks the writer folds).
    const QString lidoTexto =
        QString(d->XMLAssinado())
            .replace(QStringLiteral("<natOp>PRESTACAO DE SERVICO DE TRANSPORTE</natOp>"),
                     QStringLiteral("<natOp>PRESTACAO  DE SERVICO DE TRANSPORTE</natOp>"));
    // The key as the first component made it. It is the reference for the rest of the test, in
    // which it must first stay and then change.
    const QString chaveLida = d->CTe().infCTe->Id;

    TRUVeCTe outro;
    configurar(outro);
    ASSERT_TRUE(outro.Conhecimentos().LoadFromString(lidoTexto));
    Conhecimento* e = outro.Conhecimentos().Items(0);
    // The total is not a field of the key, so the text must change while the Id stays and no
    // warning of a new key is given.
    e->CTe().vPrest->vTPrest = Currency(200);
    QString xml = e->GerarXML();
    EXPECT_TRUE(xml.contains(QStringLiteral("<vTPrest>200.00</vTPrest>"))) << xml.toStdString();
    // The two blanks are the proof that the read text is kept where the user changed nothing; a
    // document written wholly from the model would have only one.
    EXPECT_TRUE(xml.contains(QStringLiteral("<natOp>PRESTACAO  DE SERVICO DE TRANSPORTE</natOp>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("Id=\"%1\"").arg(chaveLida)));
    EXPECT_FALSE(e->Alertas().contains(QStringLiteral("nova chave")));
    // A text taken out and a group put in after reading stay so.
    e->CTe().Compl->xObs.clear();
    // The number has eleven digits, so it is written as a CPF and not as a CNPJ.
    e->CTe().autXML->New()->CNPJCPF = QStringLiteral("52998224725");
    xml = e->GerarXML();
    EXPECT_FALSE(xml.contains(QStringLiteral("<xObs>"))) << e->Alertas().toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<autXML><CPF>52998224725</CPF></autXML>")));

    // The number is one of the fields of the key, so this change, unlike the earlier ones, forces
    // a new key.
    e->CTe().ide->nCT = 124;
    xml = e->GerarXML();
    const QString chaveNova = e->CTe().infCTe->Id;
    EXPECT_NE(chaveNova, chaveLida);
    // The offset is 3 for the letters CTe plus 25 digits before the number: 2 for the state, 4 for
    // year and month, 14 for the issuer, 2 for the model and 3 for the series. The nine digits
    // from there are the number with zeros in front.
    EXPECT_EQ(chaveNova.mid(3 + 25, 9), QStringLiteral("000000124"));
    EXPECT_TRUE(xml.contains(QStringLiteral("<nCT>124</nCT>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("Id=\"%1\"").arg(chaveNova)));
    EXPECT_TRUE(e->Alertas().contains(QStringLiteral("nova chave de acesso %1").arg(chaveNova.mid(3))))
        << e->Alertas().toStdString();

    // Signed: the same values, under the same new key, with a signature that verifies; still a read document.
    e->Assinar();
    const QString assinado = e->XMLAssinado();
    EXPECT_TRUE(assinado.contains(QStringLiteral("<vTPrest>200.00</vTPrest>")));
    EXPECT_TRUE(assinado.contains(QStringLiteral("<nCT>124</nCT>")));
    EXPECT_TRUE(assinado.contains(QStringLiteral("Id=\"%1\"").arg(chaveNova)));
    EXPECT_TRUE(assinado.contains(QStringLiteral("<natOp>PRESTACAO  DE SERVICO DE TRANSPORTE</natOp>")));
    // Signing writes the XML again but must not turn the entry into a new document; the mark is
    // kept along with the read text that depends on it.
    EXPECT_TRUE(e->CTe().lidoDeArquivo);
    EXPECT_TRUE(e->VerificarAssinatura()) << e->ErroValidacao().toStdString();

    // Signing a read document unchanged keeps its key.
    TRUVeCTe terceiro;
    configurar(terceiro);
    ASSERT_TRUE(terceiro.Conhecimentos().LoadFromString(lidoTexto));
    // Signed through the list this time, which goes through its entries, with the same outcome
    // expected as for a single one.
    terceiro.Conhecimentos().Assinar();
    EXPECT_EQ(terceiro.Conhecimentos().Items(0)->CTe().infCTe->Id, chaveLida);
    EXPECT_TRUE(terceiro.Conhecimentos().Items(0)->VerificarAssinatura());
}

// A read document unchanged is saved byte for byte as read; a value changed after reading reaches the
// validated and saved text without writing the XML by hand first.
TEST(CTeConhecimentos, ChangesToAReadDocumentAreValidatedAndSaved) {
    TRUVeCTe c;
    configurar(c);
    Conhecimento* d = documento(c);
    d->Assinar();
    const QString lido = d->XMLAssinado();
    TRUVeCTe outro;
    configurar(outro);
    ASSERT_TRUE(outro.Conhecimentos().LoadFromString(lido));
    Conhecimento* e = outro.Conhecimentos().Items(0);
    QTemporaryDir dir;
    // Saves the entry under the given name in the temporary folder and gives back what the disk
    // holds, so the comparisons are made with the file and not with the text in memory.
    const auto salvo = [&](const QString& nome) {
        EXPECT_TRUE(e->GravarXML(nome, dir.path()));
        QFile f(dir.filePath(nome));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromUtf8(f.readAll());
    };
    // The text as the entry keeps it after loading. Neither the validation nor the save that
    // follow may touch it, which is checked on the file and on the entry.
    const QString comoLido = e->XMLOriginal();
    EXPECT_NO_THROW(e->Validar()) << e->ErroValidacaoCompleto().toStdString();
    EXPECT_EQ(salvo(QStringLiteral("igual.xml")), comoLido);
    EXPECT_EQ(e->XMLOriginal(), comoLido);

    e->CTe().Emit->xNome.clear();
    // The name is emptied only in the model and GerarXML() is not called. The schema can object to
    // it only if Validar() brings the text up to date first.
    EXPECT_THROW(e->Validar(), ERUVeCTeException);
    EXPECT_TRUE(e->ErroValidacaoCompleto().contains(QStringLiteral("xNome")))
        << e->ErroValidacaoCompleto().toStdString();
    e->CTe().Emit->xNome = QStringLiteral("TRANSPORTES ALTERADOS LTDA");
    // Putting a name back is enough to make the same entry valid again: the earlier failure leaves
    // nothing behind that blocks it.
    EXPECT_NO_THROW(e->Validar()) << e->ErroValidacaoCompleto().toStdString();
    EXPECT_TRUE(
        salvo(QStringLiteral("nome.xml")).contains(QStringLiteral("<xNome>TRANSPORTES ALTERADOS LTDA")));
    // After signing, the saved text must be the signed one; writing it again from the model at
    // that point would change what the signature covers.
    e->Assinar();
    EXPECT_TRUE(e->VerificarAssinatura()) << e->ErroValidacao().toStdString();
    EXPECT_EQ(salvo(QStringLiteral("assinado.xml")), e->XMLAssinado()) << "the signed text is what is saved";
}

// A document of a batch or an archive whose namespace only the wrapper declares, by default or by a prefix.
TEST(CTeConhecimentos, DocumentOfABatchTakesTheNamespaceOfTheBatch) {
    QString nu = QString::fromUtf8(lerArquivo(caminhoGolden("cte_rodo_v4.00.xml")));
    // The declaration is taken off the document, which leaves its tags in no namespace until the
    // wrapper supplies one.
    nu.replace(QStringLiteral("<CTe xmlns=\"%1\">").arg(Ns), QStringLiteral("<CTe>"));
    QString prefixado = nu;
    // Opening and closing tags alike gain the prefix c, here with nothing in the document itself
    // to declare it. Cut out of its wrapper without that declaration, the document could not be
    // read.
    prefixado.replace(QRegularExpression(QStringLiteral("<(/?)([A-Za-z]\\w*)")), QStringLiteral("<\\1c:\\2"));
    const struct {
        const char* nome;
        QString texto;
    } casos[] = {
        {"namespace por omissao no lote",
         QStringLiteral("<enviCTe xmlns=\"%1\" versao=\"4.00\">\r\n  <idLote>1</idLote>\r\n  ").arg(Ns) + nu +
             QStringLiteral("\r\n</enviCTe>")},
        {"prefixo declarado no arquivo",
         QStringLiteral("<arquivo xmlns:c=\"%1\"><c:enviCTe versao=\"4.00\"><c:idLote>1</c:idLote>").arg(Ns) +
             prefixado + QStringLiteral("</c:enviCTe></arquivo>")},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        TRUVeCTe c;
        ASSERT_TRUE(c.Conhecimentos().LoadFromString(k.texto));
        // One entry only: the wrapper and its idLote must not be taken for documents. In the
        // second case the declaration stands two levels above the document, on the outer element
        // and not on the batch.
        ASSERT_EQ(c.Conhecimentos().Count(), 1);
        EXPECT_EQ(c.Conhecimentos().Items(0)->CTe().ide->nCT, 123);
        EXPECT_EQ(c.Conhecimentos().Items(0)->CTe().Emit->xNome, QStringLiteral("TRANSPORTES EXEMPLO LTDA"));
    }
}
