// The CT-e document list: presets of a new entry by the settings, signing with the issuer's own certificate
// only (hook or not, CNPJ or CPF), the signature checked and a tampered one caught, the schema check with its
// modal group first, five rules one at a time, loading documents in the order they stand, and file names.

#include "cte_xml_teste.h"
#include "fiscal/cte/cte_component.h"
#include "fiscal/cte/cte_conhecimentos.h"
#include "fiscal/dfe/texto_xml.h"
#include "ssl_test_pki.h"

using namespace cte_teste;

namespace cte_lista_teste {

// Throwaway certificates: the company of the test issuer, another company, a person.
const talvex::test::CertPki& pki() {
    static QTemporaryDir dir;
    static const talvex::test::CertPki p = talvex::test::makeCertPki(dir.path() + QStringLiteral("/pki"));
    return p;
}

// A component with a certificate and the shipped 4.00 package.
void configurar(TRUVeCTe& c, const talvex::test::GeneratedCert* cert = nullptr) {
    TConfiguracoesCTe& conf = c.Configuracoes();
    conf.Certificados().SetArquivoPFX(cert ? cert->pkcs12File : pki().company.pkcs12File);
    conf.Certificados().SetSenha(talvex::test::CertPki::password);
    conf.Geral().SetSSLLib(TSSLLib::libOpenSSL);
    conf.Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    conf.Arquivos().SetPathSchemas(talvex::test::schemaPath(QStringLiteral("cte/PL_CTe_400")));
    conf.Arquivos().Salvar = false;
    conf.WebServices().Ambiente = TRUVeTipoAmbiente::taHomologacao;
    conf.WebServices().Params = {QStringLiteral("[CTe_SP_H]"),
                                 QStringLiteral("URL-QRCode=https://sp.exemplo/qr")};
}

Conhecimento* documento(TRUVeCTe& c, const QString& emitente = QStringLiteral("11222333000181")) {
    Conhecimento* d = c.Conhecimentos().Add();
    preencherNormal(d->CTe());
    d->CTe().Emit->CNPJ = emitente;
    d->CTe().ide->cCT = 40137652;
    return d;
}

} // namespace cte_lista_teste

using namespace cte_lista_teste;

TEST(CTeConhecimentos, PresetsOfANewEntry) {
    TRUVeCTe c;
    c.Configuracoes().Geral().SetModeloDF(TModeloCTe::moCTeOS);
    c.Configuracoes().WebServices().Ambiente = TRUVeTipoAmbiente::taHomologacao;
    const TCTe& d = c.Conhecimentos().Add()->CTe();
    EXPECT_EQ(d.ide->modelo, 67);
    EXPECT_EQ(d.infCTe->versao, 4.0);
    EXPECT_EQ(d.ide->tpAmb, TRUVeTipoAmbiente::taHomologacao);
    EXPECT_EQ(d.ide->verProc, QStringLiteral("RUVeCTe"));
    EXPECT_EQ(d.ide->tpCTe, TCTeTipoCTe::tcNormal);
    EXPECT_EQ(c.PrimeiroConhecimento(), &d);
}

TEST(CTeConhecimentos, SignedByTheIssuerOnlyCheckedAndValid) {
    TRUVeCTe c;
    configurar(c);
    Conhecimento* d = documento(c);
    d->Assinar();
    const QString assinado = d->XMLAssinado();
    EXPECT_TRUE(assinado.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")));
    EXPECT_FALSE(d->CTe().signature->DigestValue.isEmpty());
    // The QR-code supplement stands after the signed element, before the signature.
    const qsizetype fimInf = assinado.indexOf(QStringLiteral("</infCte>"));
    const qsizetype supl = assinado.indexOf(QStringLiteral("<infCTeSupl>"));
    EXPECT_TRUE(fimInf > 0 && supl > fimInf && assinado.indexOf(QStringLiteral("<Signature")) > supl);
    EXPECT_TRUE(d->VerificarAssinatura()) << d->ErroValidacao().toStdString();
    EXPECT_NO_THROW(d->Validar()) << d->ErroValidacaoCompleto().toStdString();

    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("assinado.xml"));
    ASSERT_TRUE(gravarTexto(arquivo, assinado));
    QString saida;
    EXPECT_TRUE(executarPrograma(QStringLiteral("xmlsec1"),
                                 {QStringLiteral("--verify"), QStringLiteral("--insecure"),
                                  QStringLiteral("--id-attr:Id"), QStringLiteral("infCte"), arquivo},
                                 &saida))
        << saida.toStdString();

    // A value changed after signing is caught.
    TRUVeCTe outro;
    configurar(outro);
    ASSERT_TRUE(outro.Conhecimentos().LoadFromString(QString(assinado).replace(
        QStringLiteral("<vTPrest>150.00</vTPrest>"), QStringLiteral("<vTPrest>15.00</vTPrest>"))));
    EXPECT_FALSE(outro.Conhecimentos().Items(0)->VerificarAssinatura());
    EXPECT_TRUE(outro.Conhecimentos().Items(0)->ErroValidacao().startsWith(
        QStringLiteral("Falha na validação da assinatura do Conhecimento: 123")));
}

TEST(CTeConhecimentos, AnotherCompanysCertificateIsRefusedWithOrWithoutTheHook) {
    for (const bool gancho : {false, true}) {
        SCOPED_TRACE(gancho ? "with the hook" : "without the hook");
        TRUVeCTe c;
        configurar(c);
        if (gancho)
            c.OnAntesDeAssinar() = [](QString&, const QString&, const QString&, const QString&,
                                      const QString&, const QString&) {};
        Conhecimento* d = documento(c, QStringLiteral("11444777000161"));
        try {
            d->Assinar();
            ADD_FAILURE() << "signed another company's document";
        } catch (const ERUVeDFeException& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("diferente do CNPJ do Certificado")))
                << e.Message().toStdString();
        }
    }
    // A person issuing under a CPF signs with the certificate of that CPF.
    TRUVeCTe c;
    configurar(c, &pki().person);
    Conhecimento* d = documento(c, QString::fromLatin1(talvex::test::CertPki::personCpf));
    EXPECT_NO_THROW(d->Assinar());
    EXPECT_TRUE(d->ValidarRegrasdeNegocios())
        << "rule 502 takes the CPF as the key holds it: " << d->ErroRegrasdeNegocios().toStdString();
}

TEST(CTeConhecimentos, SchemaCheckTakesTheModalFirst) {
    TRUVeCTe c;
    configurar(c);
    c.Configuracoes().Geral().ExibirErroSchema = false;
    Conhecimento* d = documento(c);
    d->GerarXML();
    d->SetXMLOriginal(
        QString(d->XMLOriginal())
            .replace(QStringLiteral("<RNTRC>12345678</RNTRC>"), QStringLiteral("<RNTRC>X</RNTRC>")));
    try {
        d->Validar();
        ADD_FAILURE() << "a broken modal passed";
    } catch (const ERUVeCTeException& e) {
        EXPECT_TRUE(
            e.Message().startsWith(QStringLiteral("Falha na validação do Modal do Conhecimento: 123")))
            << e.Message().toStdString();
        EXPECT_FALSE(e.Message().contains(QStringLiteral("RNTRC': [facet")))
            << "the short text without the detail";
        EXPECT_TRUE(d->ErroValidacaoCompleto().contains(QStringLiteral("RNTRC")));
    }
}

TEST(CTeConhecimentos, FiveRulesOneAtATime) {
    struct Caso {
        const char* nome;
        std::function<void(TCTe&, TRUVeCTe&)> preparar;
        const char* regra;
        bool depoisDaChave = false; // changes the document after its key was made
    };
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
        if (QLatin1String(k.regra).isEmpty()) {
            EXPECT_TRUE(d->ValidarRegrasdeNegocios())
                << d->ErroRegrasdeNegocios().toStdString() << d->CTe().infCTe->Id.toStdString();
            continue;
        }
        EXPECT_FALSE(d->ValidarRegrasdeNegocios()) << d->CTe().infCTe->Id.toStdString();
        const QStringList linhas = d->ErroRegrasdeNegocios().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(linhas.size(), 2) << d->ErroRegrasdeNegocios().toStdString();
        EXPECT_TRUE(linhas[1].startsWith(QLatin1String(k.regra))) << linhas[1].toStdString();
    }
}

TEST(CTeConhecimentos, LoadingTakesTheDocumentsInTheOrderTheyStand) {
    TRUVeCTe fonte;
    configurar(fonte);
    Conhecimento* d = documento(fonte);
    d->CTe().procCTe->nProt = QStringLiteral("135260000000001");
    d->CTe().procCTe->cStat = 100;
    const QString processado = talvex::dfe::semDeclaracao(d->GerarXML());
    d->CTe().procCTe->nProt.clear();
    d->CTe().ide->nCT = 124;
    const QString nu = talvex::dfe::semDeclaracao(d->GerarXML());
    ASSERT_TRUE(processado.startsWith(QStringLiteral("<cteProc")));
    struct Caso {
        const char* nome;
        QByteArray bytes;
        std::vector<int> numeros;
    };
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
        f.close();
        TRUVeCTe c;
        Conhecimento* antigo = c.Conhecimentos().Add();
        antigo->SetNomeArq(QStringLiteral("/outro/arquivo.xml"));
        EXPECT_TRUE(c.Conhecimentos().LoadFromFile(arquivo));
        ASSERT_EQ(c.Conhecimentos().Count(), int(k.numeros.size()) + 1);
        EXPECT_EQ(antigo->NomeArq(), QStringLiteral("/outro/arquivo.xml"))
            << "an earlier entry keeps its name";
        for (size_t i = 0; i < k.numeros.size(); ++i) {
            const Conhecimento* e = c.Conhecimentos().Items(int(i) + 1);
            EXPECT_EQ(e->CTe().ide->nCT, k.numeros[i]);
            EXPECT_EQ(e->NomeArq(), arquivo);
        }
        if (QLatin1String(k.nome).startsWith(QLatin1String("accents")))
            EXPECT_EQ(c.Conhecimentos().Items(1)->CTe().Emit->xNome, QStringLiteral("TRANSPORTES SÃO JOÃO"));
    }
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
    EXPECT_EQ(d->CalcularNomeArquivoCompleto(QStringLiteral("/a/b.xml"), dir.path()),
              QStringLiteral("/a/b.xml"));
    ASSERT_TRUE(d->GravarXML());
    const QByteArray gravado = lerArquivo(d->NomeArq());
    EXPECT_TRUE(gravado.contains("SAO PAULO")) << "written as UTF-8 text";
    EXPECT_EQ(QString::fromUtf8(gravado), d->XMLOriginal());

    // A new key moves the file name to it, in the same folder.
    d->CTe().ide->nCT = 999;
    d->GerarXML();
    EXPECT_EQ(d->NomeArq(), dir.filePath(QStringLiteral("cte/")) + d->NumID() + QStringLiteral("-cte.xml"));
    EXPECT_NE(d->NumID(), chave);
}
