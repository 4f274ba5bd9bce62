/*
 * Exercises the NF-e component in isolation: its classification questions, the schema file lookup,
 * status notification, the link to a DANFE report, printing and e-mail. Each test builds its own
 * TRUVeNFe, so no component state passes from one test to the next. DANFEGravador takes the place
 * of a printing report and records the calls it gets, while the e-mail test talks to an SMTP
 * server on the loopback address. Error texts are compared through nfeErroDe, which turns a raised
 * exception into a string.
 */
#include "fiscal/nfe/nfe_component.h"

#include "nfe_component_fixture.h"

#include "components/ruve_mail.h"
#include "fiscal/dfe/print_base.h"
#include "loopback_smtp.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace RUVeNFeConversao;

namespace {

// A DANFE that records what it was asked to print.
class DANFEGravador : public TRUVeDFeDANFeReport {
public:
    // Calls in order of arrival. Each override adds its own text, and a different one when a note
    // was passed, so one list comparison checks which method ran, in what order and with which
    // kind of argument.
    QStringList chamadas;
    void ImprimirEVENTO(TNFe* NFE) override { chamadas << (NFE ? "EVENTO com nota" : "EVENTO"); }
    void ImprimirEVENTOPDF(TNFe* NFE) override { chamadas << (NFE ? "EVENTOPDF com nota" : "EVENTOPDF"); }
    void ImprimirINUTILIZACAO(TNFe* NFE) override { chamadas << (NFE ? "INUT com nota" : "INUTILIZACAO"); }
    void ImprimirINUTILIZACAOPDF(TNFe* NFE) override {
        chamadas << (NFE ? "INUTPDF com nota" : "INUTILIZACAOPDF");
    }
};

TEST(NFeComponent, Questions) {
    TRUVeNFe nfe;
    EXPECT_EQ(nfe.GetNomeModeloDFe(), "NFe");
    EXPECT_EQ(nfe.GetNameSpaceURI(), "http://www.portalfiscal.inf.br/nfe");

    for (int c : {100, 150})
        EXPECT_TRUE(TRUVeNFe::CstatConfirmada(c) && TRUVeNFe::CstatProcessado(c) &&
                    !TRUVeNFe::CstatCancelada(c));
    for (int c : {101, 135, 151, 155})
        EXPECT_TRUE(TRUVeNFe::CstatCancelada(c) && !TRUVeNFe::CstatConfirmada(c)) << c;
    // These codes belong to neither group, so a code that is not confirmed must not be taken for a
    // cancelled one.
    for (int c : {0, 103, 104, 110, 301})
        EXPECT_FALSE(TRUVeNFe::CstatConfirmada(c) || TRUVeNFe::CstatCancelada(c)) << c;

    // Version, model and state decide together: an NFC-e of 3.10 gives false for state 13 but true
    // for 35, while an NF-e of 3.10 or an NFC-e of 4.00 gives true for 13 as well. The layouts
    // below 3.10 give false.
    const struct {
        TDFeVersaoDF versao;
        TDFeModeloDF modelo;
        int uf;
        bool autorizacao;
    } autorizacoes[] = {
        {TDFeVersaoDF::ve310, TDFeModeloDF::moNFCe, 13, false},
        {TDFeVersaoDF::ve310, TDFeModeloDF::moNFCe, 35, true},
        {TDFeVersaoDF::ve310, TDFeModeloDF::moNFe, 13, true},
        {TDFeVersaoDF::ve400, TDFeModeloDF::moNFCe, 13, true},
        {TDFeVersaoDF::ve300, TDFeModeloDF::moNFe, 35, false},
        {TDFeVersaoDF::ve200, TDFeModeloDF::moNFe, 35, false},
    };
    for (const auto& k : autorizacoes)
        EXPECT_EQ(TRUVeNFe::EhAutorizacao(k.versao, k.modelo, k.uf), k.autorizacao) << int(k.versao) << k.uf;

    // Several entries lack closing tags, so the schema has to be found without a well-formed
    // document. infCanc wins over an infEvento that follows it, blanks around the event code are
    // ignored, the unlisted code 999999 ends as schEnvCCe and empty text as schNfe.
    const struct {
        const char* xml;
        TSchemaNFe schema;
    } schemas[] = {
        {"<NFe><infNFe Id=\"x\"></infNFe></NFe>", TSchemaNFe::schNfe},
        {"<infCanc/><infEvento><tpEvento>110111</tpEvento></infEvento>", TSchemaNFe::schcancNFe},
        {"<inutNFe><infInut/></inutNFe>", TSchemaNFe::schInutNFe},
        {"<evento><infEvento><tpEvento> 110111 </tpEvento></infEvento></evento>",
         TSchemaNFe::schEnvEventoCancNFe},
        {"<infEvento><tpEvento>210240</tpEvento>", TSchemaNFe::schEnvConfRecebto},
        {"<infEvento><tpEvento>210200</tpEvento>", TSchemaNFe::schEnvConfRecebto},
        {"<infEvento><tpEvento>110140</tpEvento>", TSchemaNFe::schEnvEPEC},
        {"<infEvento><tpEvento>999999</tpEvento>", TSchemaNFe::schEnvCCe},
        {"<INFNFE/>", TSchemaNFe::schNfe},
        {"", TSchemaNFe::schNfe},
    };
    for (const auto& k : schemas)
        EXPECT_EQ(TRUVeNFe::IdentificaSchema(k.xml), k.schema) << k.xml;
}

TEST(NFeComponent, SchemaFileNames) {
    QTemporaryDir dir;
    // The files stay empty because the lookup is tested by name only.
    for (const char* n :
         {"nfe_v4.00.xsd", "envEvento_v1.00.xsd", "consStatServ_v3.10.xsd", "consStatServ_v4.00.xsd"}) {
        QFile f(dir.filePath(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    TRUVeNFe nfe;
    nfe.Configuracoes().Arquivos().SetPathSchemas(dir.path());
    const QString pasta = dir.path() + "/";
    // The lookup takes the highest version on disk that is not above the one asked for: 350 finds
    // 3.10, 400 finds the 1.00 event schema, and 200 finds nothing because the status files start
    // at 3.10. No match gives an empty name.
    const struct {
        TLayOut layout;
        int versao;
        QString arquivo;
    } casos[] = {
        {TLayOut::LayNfeAutorizacao, 400, pasta + "nfe_v4.00.xsd"},
        {TLayOut::LayNFeEvento, 400, pasta + "envEvento_v1.00.xsd"},
        {TLayOut::LayNfeStatusServico, 350, pasta + "consStatServ_v3.10.xsd"},
        {TLayOut::LayNfeStatusServico, 200, QString()},
        {TLayOut::LayNfeCadastro, 400, QString()},
        {TLayOut::LayNFeURLQRCode, 400, QString()},
    };
    for (const auto& k : casos)
        EXPECT_EQ(nfe.GerarNomeArqSchema(k.layout, k.versao), k.arquivo)
            << LayOutToServico(k.layout).toStdString();

    // None of these event files exists in the folder, yet a path comes back: the name is composed,
    // not looked up. Only the EPEC name carries the model, 101 becomes v1.01, and version 0 gives
    // an empty name.
    const struct {
        TDFeModeloDF modelo;
        TSchemaNFe schema;
        int versao;
        QString arquivo;
    } eventos[] = {
        {TDFeModeloDF::moNFe, TSchemaNFe::schcancNFe, 100, pasta + "e110111_v1.00.xsd"},
        {TDFeModeloDF::moNFe, TSchemaNFe::schEnvCCe, 100, pasta + "e110110_v1.00.xsd"},
        {TDFeModeloDF::moNFe, TSchemaNFe::schEnvEPEC, 100, pasta + "e110140NFe_v1.00.xsd"},
        {TDFeModeloDF::moNFCe, TSchemaNFe::schEnvEPEC, 101, pasta + "e110140NFCe_v1.01.xsd"},
        {TDFeModeloDF::moNFe, TSchemaNFe::schcancNFe, 0, QString()},
    };
    for (const auto& k : eventos) {
        // The model is read from the configuration and is no argument of the call, so it has to be
        // set before each lookup.
        nfe.Configuracoes().Geral().SetModeloDF(k.modelo);
        EXPECT_EQ(nfe.GerarNomeArqSchemaEvento(k.schema, k.versao), k.arquivo) << k.arquivo.toStdString();
    }
}

TEST(NFeComponent, StatusChangesFireOnce) {
    TRUVeNFe nfe;
    int disparos = 0;
    QList<TStatusRUVeNFe> vistos;
    // The handler reads Status() while it is being called, so the recorded list also shows that
    // the new status is stored before the event fires.
    nfe.OnStatusChange = [&] {
        ++disparos;
        vistos << nfe.Status();
    };
    EXPECT_EQ(nfe.Status(), TStatusRUVeNFe::stIdle);
    // Setting the status it already has must stay silent. Of the four calls only idle to consulta
    // and consulta to idle are changes, hence two events.
    nfe.SetStatus(TStatusRUVeNFe::stIdle);
    nfe.SetStatus(TStatusRUVeNFe::stNFeConsulta);
    nfe.SetStatus(TStatusRUVeNFe::stNFeConsulta);
    nfe.SetStatus(TStatusRUVeNFe::stIdle);
    EXPECT_EQ(disparos, 2);
    EXPECT_EQ(vistos, (QList<TStatusRUVeNFe>{TStatusRUVeNFe::stNFeConsulta, TStatusRUVeNFe::stIdle}));
}

TEST(NFeComponent, DanfeLinkFollowsTheReportsLife) {
    TRUVeNFe nfe;
    // Held by pointer so that its life can end in the middle of the test while the other report
    // stays linked.
    auto primeiro = std::make_unique<DANFEGravador>();
    DANFEGravador segundo;
    nfe.SetDANFE(primeiro.get());
    EXPECT_EQ(primeiro->RUVeNFe(), &nfe);
    // The link has two ends. Replacing the report must also clear the old report's pointer to the
    // component.
    nfe.SetDANFE(&segundo);
    EXPECT_EQ(primeiro->RUVeNFe(), nullptr);
    EXPECT_EQ(segundo.RUVeNFe(), &nfe);
    // A report that is not the linked one going away leaves the link alone.
    primeiro.reset();
    EXPECT_EQ(nfe.DANFE(), &segundo);
    {
        // This report dies at the end of the block while still linked, so its end has to clear the
        // component's pointer.
        DANFEGravador passageiro;
        nfe.SetDANFE(&passageiro);
    }
    EXPECT_EQ(nfe.DANFE(), nullptr);

    // The component going first leaves the report without a dangling link.
    DANFEGravador sobrevivente;
    {
        TRUVeNFe breve;
        breve.SetDANFE(&sobrevivente);
    }
    EXPECT_EQ(sobrevivente.RUVeNFe(), nullptr);
}

TEST(NFeComponent, EventAndVoidingPrintingGoThroughTheDanfe) {
    TRUVeNFe nfe;
    QStringList log;
    bool tratar = false;
    // The handler's flag decides what happens after logging: left false the error is raised, set
    // true it is swallowed.
    nfe.OnGerarLog = [&](const QString& linha, bool& tratado) {
        log << linha;
        tratado = tratar;
    };
    for (auto imprimir : {&TRUVeNFe::ImprimirEvento, &TRUVeNFe::ImprimirEventoPDF,
                          &TRUVeNFe::ImprimirInutilizacao, &TRUVeNFe::ImprimirInutilizacaoPDF})
        EXPECT_EQ(nfeErroDe([&] { (nfe.*imprimir)(); }), "Componente DANFE não associado.");
    // The log line carries the prefix "ERRO: ", which the raised message does not have.
    EXPECT_EQ(log.value(0), "ERRO: Componente DANFE não associado.");
    // A handled error prints nothing and raises nothing.
    tratar = true;
    EXPECT_EQ(nfeErroDe([&] { nfe.ImprimirEvento(); }), "<sem erro>");

    DANFEGravador danfe;
    nfe.SetDANFE(&danfe);
    // The component passes a null note on, which is why the expected entries lack "com nota".
    nfe.ImprimirEvento();
    nfe.ImprimirEventoPDF();
    nfe.ImprimirInutilizacao();
    nfe.ImprimirInutilizacaoPDF();
    EXPECT_EQ(danfe.chamadas, (QStringList{"EVENTO", "EVENTOPDF", "INUTILIZACAO", "INUTILIZACAOPDF"}));
}

class NFeEmail : public ::testing::Test {
protected:
    // Every status change lands in vistos, so a test can compare the whole sequence and not just
    // the final status.
    void SetUp() override {
        mail.Host = "127.0.0.1";
        mail.From = "loja@exemplo.com.br";
        mail.TimeOut = 3000;
        nfe.SetMAIL(&mail);
        nfe.OnStatusChange = [this] { vistos << nfe.Status(); };
    }
    // Members are destroyed in reverse order, so the component goes before the mail object it is
    // linked to.
    TRUVeMail mail;
    TRUVeNFe nfe;
    QList<TStatusRUVeNFe> vistos;
};

TEST_F(NFeEmail, ReportsMailingThenIdleAlsoOnFailure) {
    const QList<TStatusRUVeNFe> esperado{TStatusRUVeNFe::stNFeEmail, TStatusRUVeNFe::stIdle};
    {
        talvex::test::LoopbackSmtpServer srv(talvex::test::LoopbackSmtpServer::Mode::Plain);
        // The port is asked from the running server and handed over as text.
        mail.Port = QString::number(srv.port());
        QBuffer xml;
        xml.setData("<nfeProc/>");
        ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
        EXPECT_TRUE(nfe.EnviarEmail("cliente@exemplo.com.br", "NF-e 123", {"<p>Segue a nota.</p>"}, {}, {},
                                    &xml, "123-nfe.xml"));
        ASSERT_EQ(srv.messages().size(), 1);
        EXPECT_EQ(srv.messages().at(0).rcptTo, QStringList{"cliente@exemplo.com.br"});
        EXPECT_TRUE(srv.messages().at(0).data.contains("123-nfe.xml"));
        EXPECT_EQ(vistos, esperado);
        mail.Port = QString::number(srv.port());
    }
    // The server is gone: the send fails, and the component is idle again.
    vistos.clear();
    // The port still belongs to the server that ended with the block above, so nobody answers.
    // Only the fact of an exception is checked, not its exact type.
    EXPECT_THROW(nfe.EnviarEmail("cliente@exemplo.com.br", "NF-e 123", {"x"}), std::exception);
    EXPECT_EQ(vistos, esperado);
    EXPECT_EQ(nfe.Status(), TStatusRUVeNFe::stIdle);

    vistos.clear();
    nfe.SetMAIL(nullptr);
    EXPECT_EQ(nfeErroDe([&] { nfe.EnviarEmail("cliente@exemplo.com.br", "x", {}); }),
              "Componente RUVeMail não associado");
    // Even without a mail component the status passes through stNFeEmail before the error and
    // returns to idle after it.
    EXPECT_EQ(vistos, esperado);
}

} // namespace
