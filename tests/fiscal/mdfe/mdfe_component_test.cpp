// The MDF-e component's core and its DAMDFE base: status changes and answer codes; the link with a DAMDFE
// set, replaced and freed from either side, another family's component refused; the service lookup over the
// built-in table (every state, both environments, the list file's addresses) and over a hand-made one; schema
// names and files; the QR-code text in both forms (the signed one verified with openssl); the DAMDFE's
// defaults, PDF folder, line-break text and print operations.

#include "fiscal/cte/cte_component.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/mdfe/evento_mdfe.h"
#include "fiscal/mdfe/mdfe_component.h"
#include "fiscal/mdfe/mdfe_damdfe.h"
#include "mdfe_fixture.h"
#include "platform/base/ini_file.h"
#include "platform/xml/xml_document.h"
#include "test_paths.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

using namespace RUVeMDFeConversao;
using RUVeMDFe::TMDFe;

namespace mdfe_componente_teste {

// An ini file as lines. A service key is the name, "_" and the version with two decimals; the
// "URL-" keys carry no version. SP holds only a Usar line that sends the lookup to the SVRS
// section. PR has no Usar line, an empty status address and a QR-code base that already contains
// "?", for the cases that need them.
const QStringList TabelaDeServicos = {
    QStringLiteral("[MDFe_SP_H]"),
    QStringLiteral("Usar=MDFe_SVRS_H"),
    QStringLiteral("[MDFe_SVRS_H]"),
    QStringLiteral("MDFeStatusServico_3.00=https://svrs.exemplo/mdfe/status"),
    QStringLiteral("MDFeConsNaoEnc_1.00=https://svrs.exemplo/mdfe/naoenc100"),
    QStringLiteral("URL-QRCode=https://svrs.exemplo/mdfe/qrcode"),
    QStringLiteral("URL-ConsultaMDFe=https://svrs.exemplo/mdfe/consulta"),
    QStringLiteral("[MDFe_PR_H]"),
    QStringLiteral("MDFeStatusServico_3.00="),
    QStringLiteral("URL-QRCode=https://pr.exemplo/qr?modo=mdfe"),
};

// A component that reads the table above instead of the built-in one. It starts in homologation
// with state SP, so a lookup begins at MDFe_SP_H; tests change the state or the schema folder
// afterwards.
class ComponenteComTabela : public TRUVeMDFe {
public:
    ComponenteComTabela() {
        Configuracoes().WebServices().Params = TabelaDeServicos;
        Configuracoes().WebServices().Ambiente = TRUVeTipoAmbiente::taHomologacao;
        Configuracoes().WebServices().SetUF(QStringLiteral("SP"));
        Configuracoes().Arquivos().SetPathSchemas(
            talvex::test::schemaPath(QStringLiteral("mdfe/PL_MDFe_300b_NT012025_1.03")));
    }
};

// Runs a program to its end and is true only for a normal exit with code 0. A program that does
// not start, or runs past 60 seconds, gives false and leaves saida as it was.
bool executar(const QString& programa, const QStringList& args, QString* saida) {
    QProcess p;
    // Set before start(), because the mode applies to the next start. Merging puts the error
    // output into saida, where the assertions print it.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, args);
    if (!p.waitForFinished(60000)) {
        p.kill();
        return false;
    }
    *saida = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// ASSERT_TRUE needs a void function and returns only from this one, so after a failed open the
// caller goes on with the failure recorded. The file is closed, and so flushed, when f is
// destroyed on return; other programs can read it from then on.
void gravar(const QString& caminho, const QByteArray& dados) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dados);
}

// The key signed with the test certificate's private key, checked with its public key by openssl.
void verificarAssinaturaDaChave(const QString& chave, const QString& base64) {
    // The openssl commands exchange their data through files, which are removed with the folder on
    // return.
    QTemporaryDir dir;
    const QString dados = dir.filePath(QStringLiteral("chave.txt")),
                  sig = dir.filePath(QStringLiteral("s.bin")), cert = dir.filePath(QStringLiteral("c.pem")),
                  pub = dir.filePath(QStringLiteral("p.pem"));
    // The file holds the key's characters alone. A line end would change the digest and make the
    // verification fail.
    gravar(dados, chave.toLatin1());
    // openssl dgst reads the signature as raw bytes, so the base64 is decoded first.
    gravar(sig, QByteArray::fromBase64(base64.toLatin1()));
    QString saida;
    // Takes the client certificate out of the PFX and leaves the private key behind. A failure
    // stops the helper here, since the next command reads this file.
    ASSERT_TRUE(executar(QStringLiteral("openssl"),
                         {QStringLiteral("pkcs12"), QStringLiteral("-in"),
                          talvex::test::fixturePath(QStringLiteral("certs/novo_test_certificate.pfx")),
                          QStringLiteral("-passin"), QStringLiteral("pass:nfephp"), QStringLiteral("-nokeys"),
                          QStringLiteral("-clcerts"), QStringLiteral("-out"), cert},
                         &saida))
        << saida.toStdString();
    // Writes the public key in PEM form; -noout keeps the certificate itself out of the file.
    ASSERT_TRUE(executar(QStringLiteral("openssl"),
                         {QStringLiteral("x509"), QStringLiteral("-in"), cert, QStringLiteral("-pubkey"),
                          QStringLiteral("-noout"), QStringLiteral("-out"), pub},
                         &saida))
        << saida.toStdString();
    // Recomputes the SHA-1 digest of the key file and checks it against the signature. A mismatch
    // ends with a non-zero exit code, which executar turns into false.
    EXPECT_TRUE(executar(QStringLiteral("openssl"),
                         {QStringLiteral("dgst"), QStringLiteral("-sha1"), QStringLiteral("-verify"), pub,
                          QStringLiteral("-signature"), sig, dados},
                         &saida))
        << saida.toStdString();
}

} // namespace mdfe_componente_teste

using namespace mdfe_componente_teste;

TEST(MDFeComponente, StatusAnswerCodesAndNames) {
    TRUVeMDFe c;
    EXPECT_EQ(c.Status(), TStatusRUVeMDFe::stMDFeIdle);
    int avisos = 0;
    c.OnStatusChange = [&] { ++avisos; };
    c.SetStatus(TStatusRUVeMDFe::stMDFeIdle);
    EXPECT_EQ(avisos, 0) << "no change, no notice";
    c.SetStatus(TStatusRUVeMDFe::stMDFeEmail);
    c.SetStatus(TStatusRUVeMDFe::stMDFeEmail);
    c.SetStatus(TStatusRUVeMDFe::stMDFeIdle);
    // Of the three calls, the second repeats the current status and gives no notice: idle to
    // e-mail is one, e-mail back to idle is two.
    EXPECT_EQ(avisos, 2);

    // Mail without a mail component fails, and leaves the component idle.
    avisos = 0;
    EXPECT_THROW(c.EnviarEmail(QStringLiteral("a@b.c"), QStringLiteral("x"), {}), ERUVeDFeException);
    EXPECT_EQ(c.Status(), TStatusRUVeMDFe::stMDFeIdle);
    // One notice on leaving idle and one on returning to it, so the status is restored even though
    // the call ends in an exception.
    EXPECT_EQ(avisos, 2);

    for (const int s : {100, 110, 150, 301, 302})
        EXPECT_TRUE(TRUVeMDFe::cStatProcessado(s)) << s;
    // 150 passes both checks but 110 only the "processed" one, so the two can't stand in for each
    // other.
    EXPECT_TRUE(TRUVeMDFe::cStatConfirmado(150));
    EXPECT_FALSE(TRUVeMDFe::cStatConfirmado(110));
    EXPECT_FALSE(TRUVeMDFe::cStatProcessado(101));
    EXPECT_TRUE(TRUVeMDFe::cStatCancelado(155));
    EXPECT_FALSE(TRUVeMDFe::cStatCancelado(135));

    EXPECT_EQ(c.GetNomeModeloDFe(), QStringLiteral("MDFe"));
    EXPECT_EQ(c.GetNameSpaceURI(), QStringLiteral("http://www.portalfiscal.inf.br/mdfe"));
    EXPECT_EQ(c.Configuracoes().SessaoIni(), QStringLiteral("MDFe"));
    TMDFe m;
    EXPECT_TRUE(TRUVeMDFe::GerarChaveContingencia(m).isEmpty());
}

TEST(MDFeComponente, TheDAMDFELinkFromEitherSide) {
    TRUVeMDFeDAMDFeClass d;
    EXPECT_EQ(d.TipoDAMDFe, talvex::dfe::TRUVeTipoImpressao::tiSemGeracao);
    EXPECT_TRUE(d.ImprimeDadosExtras(TDadosExtrasMDFe::deValorTotal) &&
                d.ImprimeDadosExtras(TDadosExtrasMDFe::deRelacaoDFe));
    EXPECT_FALSE(d.ImprimeHoraSaida || d.Cancelada || d.Encerrado || d.ExibirMunicipioDescarregamento);
    EXPECT_TRUE(d.Protocolo.isEmpty() && d.ImprimeHoraSaida_Hora.isEmpty());
    // With no component linked the separator is "|". Once linked, the component's QuebradeLinha
    // decides, as the ";" below shows.
    EXPECT_EQ(d.CaractereQuebraDeLinha(), QStringLiteral("|"));

    TRUVeMDFe a, b;
    a.Configuracoes().WebServices().QuebradeLinha = QStringLiteral(";");
    d.SetRUVeMDFe(&a);
    EXPECT_EQ(a.DAMDFE(), &d) << "the component points back";
    EXPECT_EQ(d.CaractereQuebraDeLinha(), QStringLiteral(";"));
    // Moving the printer from the component's side has to change three pointers: b to d, d to b,
    // and the one a still holds, which becomes null.
    b.SetDAMDFE(&d);
    EXPECT_EQ(d.RUVeMDFe(), &b);
    EXPECT_EQ(a.DAMDFE(), nullptr) << "A then B leaves A without a printer";
    // Setting the printer that is already set must not drop the link while "replacing" it with
    // itself.
    b.SetDAMDFE(&d);
    EXPECT_EQ(d.RUVeMDFe(), &b);

    TRUVeCTe cte;
    // The CT-e component compiles as an argument, so its type can only be refused at run time. The
    // try block, unlike EXPECT_THROW, also lets the text be compared.
    try {
        d.SetRUVeMDFe(&cte);
        ADD_FAILURE() << "a CT-e component was linked";
    } catch (const ERUVeDFeException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("DAMDFe deve ser do tipo TRUVeMDFe"));
    }
    // The type has to be checked before the old link is undone; otherwise a refused call would
    // leave d without a component.
    EXPECT_EQ(d.RUVeMDFe(), &b) << "the old link is kept";
    EXPECT_EQ(cte.DACTE(), nullptr);

    {
        // Replacing d has to clear d's own pointer at once. When the block ends, the destructor of
        // efemero has to clear b's pointer too, or b.DAMDFE() would return the address of a
        // destroyed object.
        TRUVeMDFeDAMDFeClass efemero;
        b.SetDAMDFE(&efemero);
        EXPECT_EQ(d.RUVeMDFe(), nullptr);
    }
    EXPECT_EQ(b.DAMDFE(), nullptr) << "a freed printer leaves no link";
    {
        // The same from the other side: the component is destroyed first, and its destructor has
        // to clear the pointer the printer holds.
        TRUVeMDFe efemero;
        d.SetRUVeMDFe(&efemero);
    }
    EXPECT_EQ(d.RUVeMDFe(), nullptr) << "a freed component leaves no link";
}

TEST(MDFeComponente, ServiceLookupOnAHandMadeTable) {
    ComponenteComTabela c;
    double versao = 0;
    QString url;
    // versao and url are results. SP in homologation leads to MDFe_SP_H, Usar leads on to
    // MDFe_SVRS_H, and version 3.00 completes the key MDFeStatusServico_3.00.
    c.LerServicoDeParams(TLayOutMDFe::LayMDFeStatusServico, versao, url);
    EXPECT_EQ(url, QStringLiteral("https://svrs.exemplo/mdfe/status"));
    EXPECT_EQ(versao, 3.0);
    // Offered in 1.00 only: the version comes down to the table's (with no schema files to raise it).
    QTemporaryDir semSchemas;
    // The folder has a schema file, and its name even ends in v3.00, but it does not belong to
    // this service and so must not raise the version.
    gravar(semSchemas.filePath(QStringLiteral("outro_v3.00.xsd")), "<schema/>");
    c.Configuracoes().Arquivos().SetPathSchemas(semSchemas.path());
    c.LerServicoDeParams(TLayOutMDFe::LayMDFeConsNaoEnc, versao, url);
    EXPECT_EQ(url, QStringLiteral("https://svrs.exemplo/mdfe/naoenc100"));
    // The variable still held 3.0 from the first lookup, so the call has to write the version it
    // really used.
    EXPECT_EQ(versao, 1.0);
    EXPECT_EQ(c.LerVersaoDeParams(TLayOutMDFe::LayMDFeConsNaoEnc), QStringLiteral("1.00"));
    // The state comes as a code here, not from the configuration. 35 leads to the SP section and
    // from there, through Usar, to the SVRS address.
    EXPECT_EQ(c.GetURLConsulta(35, TRUVeTipoAmbiente::taHomologacao),
              QStringLiteral("https://svrs.exemplo/mdfe/consulta"));

    // PR has the status key with nothing after the "=". A key that is present but empty has to
    // raise the error instead of returning an empty address.
    c.Configuracoes().WebServices().SetUF(QStringLiteral("PR"));
    try {
        c.LerServicoDeParams(TLayOutMDFe::LayMDFeStatusServico, versao, url);
        ADD_FAILURE() << "an empty address was taken: " << url.toStdString();
    } catch (const ERUVeDFeException& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("URL para o serviço")))
            << e.Message().toStdString();
    }
}

TEST(MDFeComponente, TheBuiltInServiceTable) {
    TRUVeMDFe c;
    c.Configuracoes().Arquivos().SetPathSchemas(
        talvex::test::schemaPath(QStringLiteral("mdfe/PL_MDFe_300b_NT012025_1.03")));
    TMemIniFile& t = c.IniParams();
    // The count is exact, so a section added to the table or dropped from it fails here even if
    // the addresses below still resolve.
    EXPECT_EQ(t.ReadSections().size(), 56);

    // The list file's addresses, by environment and element.
    TRUVeXmlDocument d;
    QFile f(talvex::test::sourcePath(QStringLiteral("resources/servicos/fontes/wsmdfe_3.00.xml")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    d.LoadFromXml(f.readAll());
    // Keys are the environment element and the service element, such as "producao/MDFeConsulta".
    // The outermost element is not part of the key, so a service repeated under a second one would
    // overwrite the first. Nodes that are not elements, such as comments, are skipped.
    std::map<QString, QString> lista;
    for (const auto& uf : d.Root()->Childrens())
        for (const auto& amb : uf->Childrens())
            for (const auto& s : amb->Childrens())
                if (s->NodeType() == TRUVeXmlNodeType::ntElement)
                    lista[amb->LocalName() + QLatin1Char('/') + s->LocalName()] = s->Content().trimmed();
    // Eight services in two environments make 16. A fatal check, because lista.at() below throws
    // on a key that is absent.
    ASSERT_EQ(lista.size(), 16u);

    // The list's element names can't be derived from the member names: LayMDFeEvento is
    // "MDFeRecepcaoEvento" and LayMDFeDistDFeInt is "MDFeDistribuicaoDFe". A new service in the
    // list file needs a row here as well as a new total above.
    const std::pair<TLayOutMDFe, const char*> servicos[] = {
        {TLayOutMDFe::LayMDFeRecepcao, "MDFeRecepcao"},
        {TLayOutMDFe::LayMDFeRecepcaoSinc, "MDFeRecepcaoSinc"},
        {TLayOutMDFe::LayMDFeRetRecepcao, "MDFeRetRecepcao"},
        {TLayOutMDFe::LayMDFeEvento, "MDFeRecepcaoEvento"},
        {TLayOutMDFe::LayMDFeConsulta, "MDFeConsulta"},
        {TLayOutMDFe::LayMDFeStatusServico, "MDFeStatusServico"},
        {TLayOutMDFe::LayMDFeConsNaoEnc, "MDFeConsNaoEnc"},
        {TLayOutMDFe::LayMDFeDistDFeInt, "MDFeDistribuicaoDFe"},
    };
    const QStringList ufs =
        QStringLiteral("AC AL AP AM BA CE DF ES GO MA MT MS MG PA PB PR PE PI RJ RN RS RO RR "
                       "SC SP SE TO")
            .split(QLatin1Char(' '));
    // Two environments, 27 states and eight services give 432 lookups on one component. An answer
    // kept from the previous environment would show up as the wrong address.
    for (const auto& [amb, nomeAmb] : {std::pair{TRUVeTipoAmbiente::taProducao, "producao"},
                                       std::pair{TRUVeTipoAmbiente::taHomologacao, "homologacao"}}) {
        c.Configuracoes().WebServices().Ambiente = amb;
        for (const QString& uf : ufs) {
            c.Configuracoes().WebServices().SetUF(uf);
            for (const auto& [layout, elemento] : servicos) {
                // Adds state, service and environment to a failure, which otherwise could not be
                // told from the other rounds of the loops.
                SCOPED_TRACE((uf + QLatin1Char(' ') + QLatin1String(elemento)).toStdString() + " " + nomeAmb);
                double versao = 0;
                QString url;
                c.LerServicoDeParams(layout, versao, url);
                EXPECT_EQ(url, lista.at(QLatin1String(nomeAmb) + QLatin1Char('/') + QLatin1String(elemento)));
                // Distribution is the one service here that stays at version 1.00; the other seven
                // resolve to 3.00.
                EXPECT_EQ(versao, layout == TLayOutMDFe::LayMDFeDistDFeInt ? 1.0 : 3.0);
            }
        }
    }

    // The QR-code base is the national manual's for every state and both environments.
    TMDFe m;
    mdfe_teste::preencher(m);
    // Normal emission needs no signature. This component has no certificate, and a contingency
    // document would end in an exception.
    m.Ide.tpEmis = TRUVeTipoEmissao::teNormal;
    for (const auto amb : {TRUVeTipoAmbiente::taProducao, TRUVeTipoAmbiente::taHomologacao}) {
        m.Ide.tpAmb = amb;
        const QString qr = c.GetURLQRCode(m);
        // mid(4) drops the four characters before the key in the Id. The comparison stops at
        // "&tpAmb=", so one expected text serves both environments.
        EXPECT_TRUE(qr.startsWith(QStringLiteral("https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=") +
                                  m.infMDFe.Id.mid(4) + QStringLiteral("&tpAmb=")))
            << qr.toStdString();
    }

    // What no list gives stays empty, and asking for it names section and service.
    try {
        c.GetURLConsulta(35, TRUVeTipoAmbiente::taProducao);
        ADD_FAILURE() << "an address no list gives was found";
    } catch (const ERUVeDFeException& e) {
        // The section named is the one the lookup ended in, not the one of state 35 where it
        // began.
        EXPECT_TRUE(e.Message().contains(QStringLiteral("MDFe_SVRS"))) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("URL-"))) << e.Message().toStdString();
    }
}

TEST(MDFeComponente, QRCodeNormalAndInContingency) {
    ComponenteComTabela c;
    TMDFe m;
    mdfe_teste::preencher(m);
    const QString chave = m.infMDFe.Id.mid(4);
    m.Ide.tpAmb = TRUVeTipoAmbiente::taHomologacao;
    m.Ide.tpEmis = TRUVeTipoEmissao::teNormal;
    EXPECT_EQ(c.GetURLQRCode(m),
              QStringLiteral("https://svrs.exemplo/mdfe/qrcode?chMDFe=%1&tpAmb=2").arg(chave));
    // The state is taken from the document: the configuration still says SP, yet 41 leads to the
    // PR address.
    m.Ide.cUF = 41;
    EXPECT_EQ(c.GetURLQRCode(m),
              QStringLiteral("https://pr.exemplo/qr?modo=mdfechMDFe=%1&tpAmb=2").arg(chave))
        << "an address with its own \"?\" gets no second one";

    // Back to the first state, so the signed text below starts with the SVRS address again.
    m.Ide.cUF = 35;
    m.Ide.tpEmis = TRUVeTipoEmissao::teContingencia;
    EXPECT_THROW(c.GetURLQRCode(m), ERUVeDFeException) << "no certificate, no signed code";
    // A reference to the component's own configuration, so the certificate set through it counts
    // for the next call on the same c and m, which now succeeds.
    TConfiguracoesMDFe& conf = c.Configuracoes();
    conf.Certificados().SetArquivoPFX(
        talvex::test::fixturePath(QStringLiteral("certs/novo_test_certificate.pfx")));
    conf.Certificados().SetSenha("nfephp");
    conf.Geral().SetSSLLib(TSSLLib::libOpenSSL);
    const QString qr = c.GetURLQRCode(m);
    const QString prefixo =
        QStringLiteral("https://svrs.exemplo/mdfe/qrcode?chMDFe=%1&tpAmb=2&sign=").arg(chave);
    // Fatal, because the next line cuts by the prefix's length and would hand over the wrong part
    // if the start differed.
    ASSERT_TRUE(qr.startsWith(prefixo)) << qr.toStdString();
    // What follows "&sign=" goes to the helper as it stands, with no percent-decoding, so plain
    // base64 is expected there.
    verificarAssinaturaDaChave(chave, qr.mid(prefixo.size()));
}

TEST(MDFeComponente, SchemaNamesAndFiles) {
    ComponenteComTabela c;
    using S = TSchemaMDFe;
    // The element inside infModal decides. An empty infModal, or a modal element standing outside
    // one, gives schErro.
    const std::pair<const char*, S> modais[] = {
        {"<infModal versaoModal=\"3.00\"><rodo><infANTT/></rodo></infModal>", S::schmdfeModalRodoviario},
        {"<infModal versaoModal=\"3.00\"><aereo><nac>1</nac></aereo></infModal>", S::schmdfeModalAereo},
        {"<infModal versaoModal=\"3.00\"><aquav><irin>1</irin></aquav></infModal>",
         S::schmdfeModalAquaviario},
        {"<infModal versaoModal=\"3.00\"><ferrov><trem/></ferrov></infModal>", S::schmdfeModalFerroviario},
        {"<infModal versaoModal=\"3.00\"></infModal>", S::schErro},
        {"<rodo>outside the modal</rodo>", S::schErro},
    };
    for (const auto& [xml, esperado] : modais)
        EXPECT_EQ(TRUVeMDFe::IdentificaSchemaModal(QLatin1String(xml)), esperado) << xml;

    // The samples are left unclosed, so they have to be identified from the text without a full
    // parse. The first row carries an event code yet stays schMDFe, because the document's own
    // element decides before tpEvento is looked at. Blanks around a code are ignored, as in "
    // 110112 "; an unknown or absent code gives schErro.
    const std::pair<const char*, S> documentos[] = {
        {"<MDFe><infMDFe Id=\"x\"><tpEvento>110111</tpEvento>", S::schMDFe},
        {"<eventoMDFe><infEvento><tpEvento>110111</tpEvento>", S::schevCancMDFe},
        {"<eventoMDFe><infEvento><tpEvento> 110112 </tpEvento>", S::schevEncMDFe},
        {"<eventoMDFe><infEvento><tpEvento>110114</tpEvento>", S::schevIncCondutorMDFe},
        {"<eventoMDFe><infEvento><tpEvento>110115</tpEvento>", S::schevInclusaoDFeMDFe},
        {"<eventoMDFe><infEvento><tpEvento>110116</tpEvento>", S::schevPagtoOperMDFe},
        {"<eventoMDFe><infEvento><tpEvento>110117</tpEvento>", S::schevConfirmaServMDFe},
        {"<eventoMDFe><infEvento><tpEvento>110118</tpEvento>", S::schevAlteracaoPagtoServMDFe},
        {"<eventoMDFe><infEvento><tpEvento>999999</tpEvento>", S::schErro},
        {"<eventoMDFe><infEvento>", S::schErro},
    };
    for (const auto& [xml, esperado] : documentos)
        EXPECT_EQ(c.IdentificaSchema(QLatin1String(xml)), esperado) << xml;
    EXPECT_EQ(TRUVeMDFe::IdentificaSchemaEvento(QStringLiteral("<eventoMDFe>")), S::schErro);

    // The package names the document's file in lower case ("mdfe_v3.00.xsd"): found all the same.
    const QString modal = c.GerarNomeArqSchemaModal(
        QStringLiteral("<infModal versaoModal=\"3.00\"><rodo></rodo></infModal>"), 3);
    EXPECT_TRUE(modal.endsWith(QStringLiteral("/mdfeModalRodoviario_v3.00.xsd"))) << modal.toStdString();
    EXPECT_TRUE(QFile::exists(modal)) << modal.toStdString();
    // Version 0 gives an empty name instead of a path ending in "v0.00", so callers can test for
    // emptiness.
    EXPECT_TRUE(c.GerarNomeArqSchemaModal(QStringLiteral("<infModal><rodo></rodo></infModal>"), 0).isEmpty());
    const QString documento = c.GerarNomeArqSchema(TLayOutMDFe::LayMDFeRecepcao, 3);
    EXPECT_TRUE(QFile::exists(documento)) << documento.toStdString();
    // The spelling may follow either the schema name or the file on disk, so case is ignored here;
    // the check that the file exists covers the real path.
    EXPECT_TRUE(documento.endsWith(QStringLiteral("mdfe_v3.00.xsd"), Qt::CaseInsensitive))
        << documento.toStdString();
    // The event layout gives the schema of the envelope. The schema of one event's details comes
    // from GerarNomeArqSchemaEvento, as in the next step.
    const QString evento = c.GerarNomeArqSchema(TLayOutMDFe::LayMDFeEvento, 3);
    EXPECT_TRUE(evento.endsWith(QStringLiteral("eventoMDFe_v3.00.xsd"), Qt::CaseInsensitive))
        << evento.toStdString();
    const QString enc = c.GerarNomeArqSchemaEvento(S::schevEncMDFe, 3);
    EXPECT_TRUE(enc.endsWith(QStringLiteral("/evEncMDFe_v3.00.xsd"))) << enc.toStdString();
    EXPECT_TRUE(QFile::exists(enc));
    EXPECT_TRUE(c.GerarNomeArqSchemaEvento(S::schevEncMDFe, 0).isEmpty());
    // This layout is only an address, with no XML to validate, so even a valid version gives no
    // file.
    EXPECT_TRUE(c.GerarNomeArqSchema(TLayOutMDFe::LayMDFeURLQRCode, 3).isEmpty());
}

TEST(MDFeDAMDFE, PDFFolderAndPrintOperations) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TRUVeMDFe c;
    TRUVeMDFeDAMDFeClass d;
    EXPECT_EQ(d.SepararPathPDF(dir.path()), dir.path()) << "no component, the folder given";
    d.SetRUVeMDFe(&c);
    // A linked component is not enough: the folder is built from the document's data, and without
    // a document it comes back unchanged.
    EXPECT_EQ(d.SepararPathPDF(dir.path()), dir.path()) << "no document, the folder given";
    TArquivosConfMDFe& a = c.Configuracoes().Arquivos();
    // These settings and the emission date give the two folders: 20 May 2024 becomes "202405", and
    // the literal adds "MDFe" below it. The date is fixed, so a folder built from the current
    // month would fail.
    a.AdicionarLiteral = true;
    a.SetSepararPorMes(true);
    a.EmissaoPathMDFe = true;
    TMDFe m;
    mdfe_teste::preencher(m);
    m.Ide.dhEmi = QDateTime(QDate(2024, 5, 20), QTime(9, 0));
    // cleanPath removes a trailing or doubled separator, so the comparison is about the folder and
    // not its spelling.
    const QString pasta = QDir::cleanPath(d.SepararPathPDF(dir.path(), m));
    EXPECT_EQ(pasta, QDir(dir.path()).filePath(QStringLiteral("202405/MDFe")));

    QBuffer b;
    // The base class can't print, so each of the six calls has to throw its method's name as the
    // message. The overloads with and without a stream share one name, hence the repeated texts.
    // The buffer is not even opened, since the refusal is expected first.
    const std::pair<const char*, std::function<void()>> casos[] = {
        {"ImprimirDAMDFe", [&] { d.ImprimirDAMDFe(); }},
        {"ImprimirDAMDFePDF", [&] { d.ImprimirDAMDFePDF(); }},
        {"ImprimirDAMDFePDF", [&] { d.ImprimirDAMDFePDF(&b); }},
        {"ImprimirEVENTO", [&] { d.ImprimirEVENTO(); }},
        {"ImprimirEVENTOPDF", [&] { d.ImprimirEVENTOPDF(); }},
        {"ImprimirEVENTOPDF", [&] { d.ImprimirEVENTOPDF(&b); }},
    };
    for (const auto& [nome, chamar] : casos) {
        SCOPED_TRACE(nome);
        try {
            chamar();
            ADD_FAILURE() << "printed without a printer";
        } catch (const ERUVeDFeException& e) {
            EXPECT_EQ(e.Message(), QLatin1String(nome));
        }
    }
}

TEST(MDFeComponente, TheEventAsAStreamPrintedAndMailed) {
    TRUVeMDFe c;
    // The collection owns the item it returns, so the test fills it in and does not delete it.
    RUVeEventoMDFe::TInfEventoCollectionItem* e = c.EventoMDFe().Evento.New();
    e->InfEvento.tpEvento = TRUVeTipoEvento::teInclusaoCondutor;
    e->InfEvento.detEvento.CPF = QStringLiteral("12345678909");
    e->InfEvento.chMDFe = QStringLiteral("35240306157250000116580010000001231202403150");
    e->InfEvento.CNPJCPF = QStringLiteral("06157250000116");
    e->InfEvento.detEvento.xNome = QStringLiteral("JOSÉ");
    // The accent has to survive for the UTF-8 check: "É" must arrive as the two bytes C3 89.
    c.EventoMDFe().Opcoes().RetirarAcentos = false;
    QBuffer b;
    b.open(QIODevice::ReadWrite);
    // Leaves old bytes in the buffer and the position after them. GravarStream therefore has to go
    // back to the start and cut the old content, or the comparison below finds extra bytes.
    b.write("an older content, longer than nothing");
    ASSERT_TRUE(c.GravarStream(&b));
    // XmlEnvio is read after GravarStream, the call that builds the event's XML here.
    EXPECT_EQ(b.buffer(), c.EventoMDFe().XmlEnvio.toUtf8()) << "the UTF-8 bytes, nothing of the old content";
    EXPECT_TRUE(b.buffer().contains("<eventoMDFe"));
    EXPECT_TRUE(b.buffer().contains("JOS\xC3\x89")) << b.buffer().toStdString();

    // The lambdas have different types, so each is wrapped in std::function to give the list one
    // element type. The mail call has no mail component either; getting the DAMDFE message from it
    // shows that the printer is checked first.
    for (const std::function<void()>& f :
         {std::function<void()>([&] { c.ImprimirEvento(); }),
          std::function<void()>([&] { c.ImprimirEventoPDF(); }), std::function<void()>([&] {
              c.EnviarEmailEvento(QStringLiteral("a@b.c"), QStringLiteral("x"));
          })}) {
        try {
            f();
            ADD_FAILURE() << "printed without a DAMDFE";
        } catch (const ERUVeMDFeException& ex) {
            EXPECT_EQ(ex.Message(), QStringLiteral("Componente DAMDFE não associado."));
        }
    }
}
