// The ABRASF 2.0x RPS writer: hand-made golden documents per version that the official schemas accept, the
// layout's edge cases as one table, and the faults mended (Brazilian taker under 2.04, foreign taker without
// street, a non-numeric ExigibilidadeISS code, plain numbers under a comma locale).

#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_provider_base.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "nota_abrasf_fixture.h"
#include "qstring_print.h"
#include "test_paths.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>
#include <gtest/gtest.h>
#include <locale.h>

using namespace RUVeNFSeXConversao;
using namespace talvex::nfse;

namespace escritor_abrasf2_teste {

// The same namespace goes into the writer's configuration, onto the request wrappers and into the
// opening tag that is replaced when the RPS is nested, so these places have to agree. kGolden202
// spells it out by hand and must follow if it changes.
const QString kNs = QStringLiteral("http://www.abrasf.org.br/nfse.xsd");

// Inherits the constructors so that TRUVeNFSeXProvider::Criar can build it like its base. The one
// converter it overrides lets a test feed the writer a code of its own choosing.
class ProvedorAbrasf2 : public talvex::nfse::teste::ProvedorSemCliente {
public:
    using ProvedorSemCliente::ProvedorSemCliente;
    // A code table that gives a text where the layout wants a number.
    QString exigibilidade;
    // An empty exigibilidade falls through to the base table, which is what the tests that leave
    // it alone rely on: the golden document shows code 1. Any other text replaces the code,
    // whatever value t holds.
    QString ExigibilidadeISSToStr(TnfseExigibilidadeISS t) override {
        return exigibilidade.isEmpty() ? TRUVeNFSeXProvider::ExigibilidadeISSToStr(t) : exigibilidade;
    }
};

using talvex::nfse::teste::preencherNotaAbrasf;

// GoogleTest builds a fresh fixture for each test, so the note, the provider's settings and the
// alerts do not carry over between tests. Inside one test they do: calls of gerar share nota(),
// and alertas holds just the last call's alerts.
class EscritorAbrasf2 : public ::testing::Test {
protected:
    // A fatal assertion in here keeps the test body from running, so the tests use prov without
    // checking it.
    void SetUp() override {
        // The component gets its provider from this factory. The lambda stores the same shared
        // pointer in prov as it returns it, which gives the tests the concrete type with its
        // exigibilidade. It captures this, so it must not be called once the fixture is gone.
        nfse = std::make_unique<TRUVeNFSeX>(
            [this](TRUVeNFSeX& c) { return prov = TRUVeNFSeXProvider::Criar<ProvedorAbrasf2>(c); });
        nfse->Configuracoes().Arquivos().SetPathSalvar(dir.path());
        ASSERT_TRUE(nfse->SetProvider());
        // The writer puts this xmlns on the root Rps element. validar and the provider test look
        // for exactly that opening tag, so it has to be set before a document is generated.
        prov->GetConfigMsgDados().XmlRps.xmlns = kNs;
        // Becomes the name of the attribute that carries Dec_15A in the golden document.
        prov->GetConfigGeral().Identificador = QStringLiteral("Id");
        // The break mark of the output, while gerar sets the writer's own mark to a semicolon.
        // With two different characters the replacement can be seen, as in Conserto|de motor.
        prov->GetConfigGeral().QuebradeLinha = QStringLiteral("|");
        novaNota();
    }
    // The writer of the version, with what a writer of that version sets, over the note.
    QString gerar(TVersaoNFSe versao, const std::function<void(TNFSeW_ABRASFv2&)>& ajustar = {}) {
        // The writer refers to the provider and holds a plain pointer to the note, both owned by
        // the fixture, so it can live and die inside this call. What a test needs from it, the
        // text and the alerts, is copied out before the return.
        TNFSeW_ABRASFv2 w(*prov);
        w.NFSe = &nota();
        w.VersaoNFSe = versao;
        w.Opcoes().QuebraLinha = QStringLiteral(";");
        // An occurrence of -1 leaves the element out even when the note has a value for it, as the
        // test of 2.03 and 2.04 does with CodigoNBS.
        if (versao == TVersaoNFSe::ve203)
            w.NrOcorrCodigoNBS = -1; // 2.03 has no NBS code
        if (versao == TVersaoNFSe::ve204) {
            // The 2.04 order: CodigoNbs before the description and the city, the taker as TomadorServico.
            w.NrOcorrDiscriminacao_1 = -1;
            // The fields ending in _1 and _2 stand for two possible positions of one element: -1
            // closes the first and 1 opens the second, which moves the element without writing it
            // twice.
            w.NrOcorrDiscriminacao_2 = 1;
            w.NrOcorrCodigoMunic_1 = -1;
            w.NrOcorrCodigoMunic_2 = 1;
            w.TagTomador = QStringLiteral("TomadorServico");
        }
        // Runs after the version's settings so that a test can override them. The default empty
        // function is skipped, since calling an empty std::function throws.
        if (ajustar)
            ajustar(w);
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and does
        // not compile in a function that returns a QString.
        EXPECT_TRUE(w.GerarXml());
        alertas = w.ListaDeAlertas();
        QString xml = QString::fromUtf8(w.Document().Xml());
        // The declaration has to go because the text is later nested inside GerarNfseEnvio, where
        // a declaration in mid-document is not well-formed XML, and because kGolden202 starts at
        // Rps.
        xml.remove(QRegularExpression(QStringLiteral("^<\\?xml[^>]*\\?>\\s*")));
        // An empty element however the document serialises it.
        xml.replace(QRegularExpression(QStringLiteral("<(\\w+)></\\1>")), QStringLiteral("<\\1/>"));
        return xml.trimmed();
    }
    // Through xmllint, the RPS inside the generation request of the schema.
    static QString validar(const QString& rps, const QString& schema) {
        // The result is an empty string for a valid document and a diagnosis otherwise, so callers
        // compare with empty and a failure prints its reason. The directory and the file in it
        // vanish when d leaves scope.
        QTemporaryDir d;
        const QString arq = d.filePath(QStringLiteral("envio.xml"));
        QString corpo = rps;
        // The wrapper declares the default namespace and Rps inherits it, so dropping the repeated
        // declaration leaves the elements in the same namespace. If the opening tag differs from
        // this exact text, nothing is replaced.
        corpo.replace(QStringLiteral("<Rps xmlns=\"") + kNs + QStringLiteral("\">"), QStringLiteral("<Rps>"));
        QFile f(arq);
        f.open(QIODevice::WriteOnly);
        f.write((QStringLiteral("<GerarNfseEnvio xmlns=\"") + kNs + QStringLiteral("\">") + corpo +
                 QStringLiteral("</GerarNfseEnvio>"))
                    .toUtf8());
        // Closing flushes the buffered bytes; xmllint is another process and could otherwise read
        // an incomplete file.
        f.close();
        QProcess p;
        p.start(QStringLiteral("xmllint"),
                {QStringLiteral("--noout"), QStringLiteral("--schema"), schema, arq});
        // Also false when xmllint could not be started, so a machine without it gets a failing
        // test and not a silent pass. The limit is 30000 ms, that is 30 seconds.
        if (!p.waitForFinished(30000))
            return QStringLiteral("xmllint did not finish");
        return p.exitCode() == 0 ? QString() : QString::fromUtf8(p.readAllStandardError());
    }

    // Declared first and so destroyed last: the fixture's hold on the component that was given
    // this path ends before the directory is removed.
    QTemporaryDir dir;
    std::unique_ptr<TRUVeNFSeX> nfse;
    // Set by the factory in SetUp and null until that has run.
    std::shared_ptr<ProvedorAbrasf2> prov;
    TNFSe& nota() { return *FNota; }
    // Replaces the note object, so a reference taken from nota() earlier dangles afterwards. Tests
    // that write more than once call it to drop both their own changes and what the writer left in
    // the note.
    void novaNota() {
        FNota = std::make_unique<TNFSe>();
        preencherNotaAbrasf(*FNota);
    }
    std::unique_ptr<TNFSe> FNota;
    QStringList alertas;
};

// Compared character by character, so the order of elements, the decimal places (two for amounts,
// four for the rate), the escaped ampersand and the absence of optional elements all count. The
// edge cases quote fragments of this document with one part changed.
const char* const kGolden202 =
    "<Rps xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><InfDeclaracaoPrestacaoServico Id=\"Dec_15A\">"
    "<Rps><IdentificacaoRps><Numero>15</Numero><Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps>"
    "<DataEmissao>2024-03-05</DataEmissao><Status>1</Status></Rps>"
    "<Competencia>2024-03-01</Competencia>"
    "<Servico><Valores><ValorServicos>100.00</ValorServicos><ValorIss>5.00</ValorIss>"
    "<Aliquota>5.0000</Aliquota></Valores><IssRetido>2</IssRetido><ItemListaServico>14.01</ItemListaServico>"
    "<Discriminacao>Conserto|de motor</Discriminacao><CodigoMunicipio>3550308</CodigoMunicipio>"
    "<ExigibilidadeISS>1</ExigibilidadeISS></Servico>"
    "<Prestador><CpfCnpj><Cnpj>12345678000195</Cnpj></CpfCnpj><InscricaoMunicipal>123</InscricaoMunicipal>"
    "</Prestador>"
    "<Tomador><IdentificacaoTomador><CpfCnpj><Cpf>12345678909</Cpf></CpfCnpj></IdentificacaoTomador>"
    "<RazaoSocial>Ana &amp; Cia</RazaoSocial><Endereco><Endereco>Rua A</Endereco><Numero>10</Numero>"
    "<Bairro>Centro</Bairro><CodigoMunicipio>3550308</CodigoMunicipio><Uf>SP</Uf><Cep>01001000</Cep>"
    "</Endereco><Contato><Email>ana@exemplo.com.br</Email></Contato></Tomador>"
    "<OptanteSimplesNacional>2</OptanteSimplesNacional><IncentivoFiscal>2</IncentivoFiscal>"
    "</InfDeclaracaoPrestacaoServico></Rps>";

// Equality pins the writer's output, and the schema check pins the golden text itself. The
// declaration carries Dec_15A, made of a prefix, the number 15 and the series A, while the note
// receives Rps_15A, although the inner Rps element is written without an Id.
TEST_F(EscritorAbrasf2, Version202WithTheDefaultsIsTheGoldenDocumentAndSchemaValid) {
    const QString xml = gerar(TVersaoNFSe::ve202);
    EXPECT_EQ(xml.toStdString(), std::string(kGolden202));
    EXPECT_TRUE(alertas.isEmpty()) << (alertas.join(QLatin1Char('\n'))).toStdString();
    EXPECT_EQ(validar(xml, talvex::test::schemaPath(QStringLiteral("nfse/ABRASF/2.02/nfse_v2_02.xsd")))
                  .toStdString(),
              "");
    // The writer leaves the RPS Id and the emission date in the note.
    EXPECT_EQ(nota().InfID.ID, "Rps_15A");
    EXPECT_EQ(nota().DataEmissaoRps, nota().DataEmissao);
}

// The same document as in the golden test goes through ValidarMensagemSchema and not through
// xmllint, which exercises the provider's schema settings and its way of reporting errors.
TEST_F(EscritorAbrasf2, TheShippedPackageChecksTheGenerationRequestThroughTheProvider) {
    nfse->Configuracoes().Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    nfse->Configuracoes().Geral().MontarPathSchema = false;
    // Directory and file name are given separately and together name the same nfse_v2_02.xsd that
    // the golden test hands to xmllint.
    nfse->Configuracoes().Arquivos().SetPathSchemas(
        talvex::test::schemaPath(QStringLiteral("nfse/ABRASF/2.02")));
    prov->GetConfigSchemas().GerarNFSe = QStringLiteral("nfse_v2_02.xsd");
    prov->GetConfigSchemas().Validar = true;
    prov->GetConfigMsgDados().GerarNFSe.xmlns = kNs;
    const QString rps =
        gerar(TVersaoNFSe::ve202)
            .replace(QStringLiteral("<Rps xmlns=\"") + kNs + QStringLiteral("\">"), QStringLiteral("<Rps>"));
    const QString envio = QStringLiteral("<GerarNfseEnvio xmlns=\"") + kNs + QStringLiteral("\">") + rps +
                          QStringLiteral("</GerarNfseEnvio>");
    // The message to check is read from ArquivoEnvio and the findings land in Erros. A response of
    // its own for each message keeps the two counts apart.
    TNFSeEmiteResponse r;
    r.ArquivoEnvio = envio;
    prov->ValidarMensagemSchema(r, TMetodo::tmGerar);
    EXPECT_EQ(r.Erros().Count(), 0) << (r.Erros().Count() ? r.Erros()[0]->Descricao.toStdString() : "");

    TNFSeEmiteResponse ruim;
    // QString(envio) is a copy because replace edits in place. Taking out Competencia must give
    // exactly one error with the code X800, which also shows that the empty result above came from
    // a check that really ran.
    ruim.ArquivoEnvio =
        QString(envio).replace(QStringLiteral("<Competencia>2024-03-01</Competencia>"), QString());
    prov->ValidarMensagemSchema(ruim, TMetodo::tmGerar);
    ASSERT_EQ(ruim.Erros().Count(), 1);
    EXPECT_EQ(ruim.Erros()[0]->Codigo, "X800");
}

// One note serves both versions. Its NBS code has opposite outcomes: gerar closes the element for
// 2.03, while under 2.04 it has to stand directly before the description.
TEST_F(EscritorAbrasf2, Versions203And204WriteTheirOwnElementsAndPassTheirSchemas) {
    nota().Intermediario.RazaoSocial = QStringLiteral("Interm");
    nota().Intermediario.Identificacao.CpfCnpj = QStringLiteral("98765432000110");
    nota().Intermediario.CodigoMunicipio = QStringLiteral("3304557");
    nota().Servico.CodigoNBS = QStringLiteral("101011000");

    const QString x203 = gerar(TVersaoNFSe::ve203);
    EXPECT_TRUE(x203.contains(QStringLiteral("<Intermediario><IdentificacaoIntermediario><CpfCnpj><Cnpj>"
                                             "98765432000110</Cnpj></CpfCnpj></IdentificacaoIntermediario>"
                                             "<RazaoSocial>Interm</RazaoSocial><CodigoMunicipio>3304557"
                                             "</CodigoMunicipio></Intermediario>")))
        << (x203).toStdString();
    // The schema check covers what the fragment above does not: the note holds an NBS code, and an
    // element written for it under 2.03 would be rejected here.
    EXPECT_EQ(
        validar(x203, talvex::test::fixturePath(QStringLiteral("nfse/abrasf/nfse_v2-03.xsd"))).toStdString(),
        "");

    const QString x204 = gerar(TVersaoNFSe::ve204);
    EXPECT_TRUE(
        x204.contains(QStringLiteral("<CodigoNbs>101011000</CodigoNbs><Discriminacao>Conserto|de motor"
                                     "</Discriminacao><CodigoMunicipio>3550308</CodigoMunicipio>")))
        << (x204).toStdString();
    // A Brazilian taker whose country was never set keeps its Brazilian address.
    EXPECT_TRUE(x204.contains(QStringLiteral("<TomadorServico>"))) << (x204).toStdString();
    EXPECT_TRUE(x204.contains(QStringLiteral("<Endereco><Endereco>Rua A</Endereco>")))
        << (x204).toStdString();
    EXPECT_FALSE(x204.contains(QStringLiteral("EnderecoExterior"))) << (x204).toStdString();
    EXPECT_EQ(validar(x204, talvex::test::schemaPath(QStringLiteral("nfse/ABRASF/2.04/nfse_v2_04_ns.xsd")))
                  .toStdString(),
              "");
    // The second gerar has overwritten alertas, so this speaks for the 2.04 document alone.
    EXPECT_TRUE(alertas.isEmpty()) << (alertas.join(QLatin1Char('\n'))).toStdString();
}

// One row of the table: nota edits the prepared note, escritor adjusts the writer after the
// version's settings, and either may be empty. Fragments in contem must appear and those in
// naoContem must not. A null alerta means that alerts are not looked at, not that there must be
// none.
struct Caso {
    const char* nome;
    TVersaoNFSe versao;
    std::function<void(TNFSe&)> nota;
    std::function<void(TNFSeW_ABRASFv2&)> escritor;
    std::vector<const char*> contem;
    std::vector<const char*> naoContem;
    const char* alerta = nullptr; // a part of the alert expected
};

// Several fragments run across neighbouring tags: finding the end of Prestador directly followed
// by OptanteSimplesNacional proves that nothing was written between them.
TEST_F(EscritorAbrasf2, EdgeCases) {
    const std::vector<Caso> casos = {
        {"sem numero de RPS: Id Dec_ com a serie",
         TVersaoNFSe::ve202,
         [](TNFSe& n) { n.IdentificacaoRps.Numero.clear(); },
         {},
         {"<InfDeclaracaoPrestacaoServico Id=\"Dec_A\"><Competencia>"},
         {"<IdentificacaoRps>"}},
        {"tomador vazio: nenhum grupo",
         TVersaoNFSe::ve202,
         [](TNFSe& n) {
             // Document, name, address and contact all have to be empty for the group to
             // disappear. The next row keeps just the name, and the group is written.
             TDadosTomador& t = n.Tomador;
             t.IdentificacaoTomador.CpfCnpj.clear();
             t.RazaoSocial.clear();
             t.Endereco = TEndereco();
             t.Contato = TContato();
         },
         {},
         {"</Prestador><OptanteSimplesNacional>"},
         {"<Tomador"}},
        {"tomador so com nome",
         TVersaoNFSe::ve202,
         [](TNFSe& n) {
             TDadosTomador& t = n.Tomador;
             t.IdentificacaoTomador.CpfCnpj.clear();
             t.Endereco = TEndereco();
             t.Contato = TContato();
         },
         {},
         {"<Tomador><RazaoSocial>Ana &amp; Cia</RazaoSocial></Tomador>"},
         {}},
        {"pais 105 em 2.04: endereco exterior",
         TVersaoNFSe::ve204,
         [](TNFSe& n) { n.Tomador.Endereco.CodigoPais = 105; },
         {},
         {"<EnderecoExterior><CodigoPais>0105</CodigoPais><EnderecoCompletoExterior>Rua A"
          "</EnderecoCompletoExterior></EnderecoExterior>"},
         {"<Endereco><Endereco>"}},
        {"pais 105 em 2.02: endereco com UF, sem pais",
         TVersaoNFSe::ve202,
         [](TNFSe& n) { n.Tomador.Endereco.CodigoPais = 105; },
         {},
         {"<Uf>SP</Uf><Cep>01001000</Cep></Endereco>"},
         {"EnderecoExterior", "<CodigoPais>"}},
        {"cidade 9999999: codigo do pais",
         TVersaoNFSe::ve202,
         [](TNFSe& n) {
             // The country is written because of the city 9999999: the row above has the same
             // country with an ordinary city under 2.02 and gets no CodigoPais. The number is
             // padded to four digits, 105 to 0105.
             n.Tomador.Endereco.CodigoMunicipio = QStringLiteral("9999999");
             n.Tomador.Endereco.CodigoPais = 105;
         },
         {},
         {"<Uf>SP</Uf><CodigoPais>0105</CodigoPais><Cep>01001000</Cep>"},
         {}},
        {"estrangeiro sem rua em 2.04: o pais fica, com o alerta da rua",
         TVersaoNFSe::ve204,
         [](TNFSe& n) {
             // With the street gone, the group stays for its country, and the empty
             // EnderecoCompletoExterior is written and alerted. gerar has already turned an empty
             // pair of tags into the short form, so the expected text can use it.
             n.Tomador.Endereco.CodigoPais = 105;
             n.Tomador.Endereco.Endereco.clear();
         },
         {},
         {"<EnderecoExterior><CodigoPais>0105</CodigoPais><EnderecoCompletoExterior/></EnderecoExterior>"},
         {"<Endereco>"},
         "Nenhum valor informado"},
        {"NifTomador com as tres condicoes",
         TVersaoNFSe::ve203,
         [](TNFSe& n) {
             // The three conditions are version 2.03 or 2.04, the state EX and a filled Nif. Each
             // of the next two rows takes one away, first the version and then the state, and
             // expects no element.
             n.Tomador.Endereco.UF = QStringLiteral("EX");
             n.Tomador.IdentificacaoTomador.Nif = QStringLiteral("N123");
         },
         {},
         {"</IdentificacaoTomador><NifTomador>N123</NifTomador><RazaoSocial>"},
         {}},
        {"NifTomador fora de 2.03/2.04",
         TVersaoNFSe::ve202,
         [](TNFSe& n) {
             n.Tomador.Endereco.UF = QStringLiteral("EX");
             n.Tomador.IdentificacaoTomador.Nif = QStringLiteral("N123");
         },
         {},
         {},
         {"NifTomador"}},
        {"NifTomador sem UF EX",
         TVersaoNFSe::ve204,
         [](TNFSe& n) { n.Tomador.IdentificacaoTomador.Nif = QStringLiteral("N123"); },
         {},
         {},
         {"NifTomador"}},
        {"intermediario em 2.02: sem cidade mesmo pedida",
         TVersaoNFSe::ve202,
         [](TNFSe& n) {
             // The row's writer asks for the city with an occurrence of 1 and the note has one,
             // yet 2.02 writes the name alone: the version outranks the setting.
             n.Intermediario.RazaoSocial = QStringLiteral("Interm");
             n.Intermediario.CodigoMunicipio = QStringLiteral("3304557");
         },
         [](TNFSeW_ABRASFv2& w) { w.NrOcorrCodigoMunicInterm = 1; },
         {"<Intermediario><RazaoSocial>Interm</RazaoSocial></Intermediario>"},
         {}},
        {"intermediario em 2.04: cidade vazia com alerta",
         TVersaoNFSe::ve204,
         [](TNFSe& n) { n.Intermediario.RazaoSocial = QStringLiteral("Interm"); },
         {},
         {"<RazaoSocial>Interm</RazaoSocial><CodigoMunicipio/></Intermediario>"},
         {},
         "Nenhum valor informado"},
        {"construcao civil so com ART",
         TVersaoNFSe::ve202,
         [](TNFSe& n) { n.ConstrucaoCivil.Art = QStringLiteral("ART9"); },
         {},
         {"<ConstrucaoCivil><Art>ART9</Art></ConstrucaoCivil>"},
         {}},
        {"construcao civil so com obra",
         TVersaoNFSe::ve202,
         [](TNFSe& n) { n.ConstrucaoCivil.CodigoObra = QStringLiteral("OB1"); },
         {},
         {"<ConstrucaoCivil><CodigoObra>OB1</CodigoObra></ConstrucaoCivil>"},
         {}},
        {"valores zero: servico 0.00, deducao fora",
         TVersaoNFSe::ve202,
         [](TNFSe& n) { n.Servico.Valores = TValores(); },
         {},
         {"<Valores><ValorServicos>0.00</ValorServicos></Valores>"},
         {"ValorDeducoes"}},
        {"aliquota com duas casas",
         TVersaoNFSe::ve202,
         {},
         [](TNFSeW_ABRASFv2& w) { w.FormatoAliq = TRUVeTipoCampo::tcDe2; },
         {"<Aliquota>5.00</Aliquota>"},
         {}},
        {"aliquota dividida por 100",
         TVersaoNFSe::ve202,
         {},
         [](TNFSeW_ABRASFv2& w) { w.DivAliq100 = true; },
         {"<Aliquota>0.0500</Aliquota>"},
         {}},
        {"GerarTagServicos falso: so os valores",
         TVersaoNFSe::ve202,
         {},
         [](TNFSeW_ABRASFv2& w) { w.GerarTagServicos = false; },
         {"<Servico><Valores><ValorServicos>100.00</ValorServicos><ValorIss>5.00</ValorIss><Aliquota>5.0000"
          "</Aliquota></Valores></Servico>"},
         {}},
        {"discriminacao na segunda posicao",
         TVersaoNFSe::ve202,
         [](TNFSe& n) { n.Servico.CodigoNBS = QStringLiteral("101011000"); },
         [](TNFSeW_ABRASFv2& w) {
             // Both elements move to their second position. The occurrence of 0 still writes
             // CodigoTributacaoMunicipio, because the loop has given it the value 0101.
             w.NrOcorrDiscriminacao_1 = -1;
             w.NrOcorrDiscriminacao_2 = 1;
             w.NrOcorrCodTribMun_1 = -1;
             w.NrOcorrCodTribMun_2 = 0;
         },
         {"<CodigoMunicipio>3550308</CodigoMunicipio><CodigoTributacaoMunicipio>0101</"
          "CodigoTributacaoMunicipio>"
          "<CodigoNbs>101011000</CodigoNbs><Discriminacao>"},
         {}},
        {"emissao zero toma a data da nota",
         TVersaoNFSe::ve202,
         [](TNFSe& n) { n.DataEmissaoRps = QDateTime(); },
         {},
         {"<DataEmissao>2024-03-05</DataEmissao>"},
         {}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Set before the row's own edit, so that a row can still change it, and inside the loop,
        // because novaNota discards it together with the note.
        nota().Servico.CodigoTributacaoMunicipio = QStringLiteral("0101");
        if (k.nota)
            k.nota(nota());
        const QString xml = gerar(k.versao, k.escritor);
        for (const char* s : k.contem)
            EXPECT_TRUE(xml.contains(QString::fromUtf8(s))) << s << "\n" << (xml).toStdString();
        for (const char* s : k.naoContem)
            EXPECT_FALSE(xml.contains(QString::fromUtf8(s))) << s << "\n" << (xml).toStdString();
        if (k.alerta)
            EXPECT_TRUE(alertas.join(QLatin1Char('\n')).contains(QString::fromUtf8(k.alerta)))
                << (alertas.join(QLatin1Char('\n'))).toStdString();
        // Rows change the note and the writer stores an Id and a date in it, so without a new note
        // the leftovers of one row would reach the next.
        novaNota();
    }
}

// An intermediary without a city is the source of the one alert under 2.04. The placeholders are
// filled with the field's identifier, its tag and the message, and comparing the whole list also
// rules out a second alert.
TEST_F(EscritorAbrasf2, AlertsFollowTheConfiguredFormat) {
    nota().Intermediario.RazaoSocial = QStringLiteral("Interm");
    gerar(TVersaoNFSe::ve204,
          [](TNFSeW_ABRASFv2& w) { w.Opcoes().FormatoAlerta = QStringLiteral("%ID%|%TAG%|%MSG%"); });
    EXPECT_EQ(alertas, QStringList({"#49|CodigoMunicipio|Nenhum valor informado"}));
}

// OptanteSimplesNacional comes after the service, the provider and the taker, so finding it shows
// that writing went on past the rejected code. The alert has to name both the element and the
// offending text A1.
TEST_F(EscritorAbrasf2, ANonNumericExigibilidadeCodeIsAnAlertAndTheNoteIsStillWritten) {
    prov->exigibilidade = QStringLiteral("A1");
    const QString xml = gerar(TVersaoNFSe::ve202);
    EXPECT_FALSE(xml.contains(QStringLiteral("ExigibilidadeISS"))) << (xml).toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<OptanteSimplesNacional>"))) << (xml).toStdString();
    const QString a = alertas.join(QLatin1Char('\n'));
    EXPECT_TRUE(a.contains(QStringLiteral("ExigibilidadeISS")) && a.contains(QStringLiteral("A1")))
        << (a).toStdString();
}

TEST_F(EscritorAbrasf2, TheEmissionDateGoesThroughTheZoneHookOfTheIssuingState) {
    // -1 is no state code, so a hook that is never called can be told from one that is called.
    int uf = -1;
    // The shift crosses midnight so that it shows in a date written without a time: 5 March
    // 10:20:30 less 11 hours is 4 March 23:20:30. The hook is global and captures uf by reference,
    // so it must be removed before this function returns.
    RUVeDFeUtil::DefinirAjusteFusoUF([&uf](const QDateTime& d, int codigoUF) {
        uf = codigoUF;
        return d.addSecs(-11 * 3600);
    });
    const QString xml =
        gerar(TVersaoNFSe::ve202, [](TNFSeW_ABRASFv2& w) { w.CodMunEmit = 1302603; }); // Manaus: state 13
    RUVeDFeUtil::DefinirAjusteFusoUF({});
    // The hook is given the state, which is the first two digits of the city code 1302603, and not
    // the city itself.
    EXPECT_EQ(uf, 13);
    EXPECT_TRUE(xml.contains(QStringLiteral("<DataEmissao>2024-03-04</DataEmissao>"))) << xml.toStdString();
    // Only the written date moves; the note keeps its own.
    EXPECT_EQ(nota().DataEmissaoRps, QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30)));
    // Without a hook the date is written as the note holds it.
    novaNota();
    EXPECT_TRUE(gerar(TVersaoNFSe::ve202, [](TNFSeW_ABRASFv2& w) {
                    w.CodMunEmit = 1302603;
                }).contains(QStringLiteral("<DataEmissao>2024-03-05</DataEmissao>")));
}

TEST_F(EscritorAbrasf2, PlainNumbersUseTheWritersDecimalCharacterWhateverTheLocale) {
    // Values with a fraction are needed to see the difference: a conversion that followed a comma
    // locale would give 12,5 and 1234,56.
    nota().Servico.PercentualCargaTributaria = 12.5;
    nota().Servico.ValorCargaTributaria = 1234.56;
    const char* antes = setlocale(LC_NUMERIC, nullptr);
    // The text behind the pointer that setlocale returns may be overwritten by the next call, so
    // the name is copied before the locale changes.
    const std::string anterior = antes ? antes : "C";
    setlocale(LC_NUMERIC, "pt_BR.UTF-8");
    const QString xml = gerar(TVersaoNFSe::ve202, [](TNFSeW_ABRASFv2& w) {
        w.NrOcorrPercCargaTrib = 0;
        w.NrOcorrValorCargaTrib = 0;
    });
    // The locale belongs to the whole process, so it is put back before the assertions and before
    // other tests run.
    setlocale(LC_NUMERIC, anterior.c_str());
    EXPECT_TRUE(xml.contains(QStringLiteral("<PercentualCargaTributaria>12.5</PercentualCargaTributaria>"
                                            "<ValorCargaTributaria>1234.56</ValorCargaTributaria>")))
        << (xml).toStdString();
}

// A filled Senha is not enough: the element appears once its occurrence field is opened as well.
TEST_F(EscritorAbrasf2, CredentialsGoIntoThePrestadorOnlyWhenAWriterEnablesThem) {
    const QString semCredenciais =
        gerar(TVersaoNFSe::ve202, [](TNFSeW_ABRASFv2& w) { w.Senha = QStringLiteral("s3nh4"); });
    EXPECT_FALSE(semCredenciais.contains(QStringLiteral("Senha")));
    // Token takes its text from ChaveAutoriz. Both elements follow InscricaoMunicipal, the token
    // before the password.
    const QString com = gerar(TVersaoNFSe::ve202, [](TNFSeW_ABRASFv2& w) {
        w.Senha = QStringLiteral("s3nh4");
        w.ChaveAutoriz = QStringLiteral("tok");
        w.NrOcorrSenha = 1;
        w.NrOcorrToken = 1;
    });
    EXPECT_TRUE(com.contains(QStringLiteral("<InscricaoMunicipal>123</InscricaoMunicipal><Token>tok</Token>"
                                            "<Senha>s3nh4</Senha></Prestador>")))
        << (com).toStdString();
}

} // namespace escritor_abrasf2_teste
