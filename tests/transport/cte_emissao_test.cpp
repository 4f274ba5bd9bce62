/*
 * Runs the issue of a CT-e from a stored row to the authority's answer, with a simulated SEFAZ, a
 * loopback SMTP server and a DACTE that prints to PDF files around one component. Some tests fill
 * the document directly through preencher() and check it with valido(); others go through
 * CteEmissao and read the outcome back from the database with coluna(). TelasCteTest hands the
 * same component and database to the screens through Contexto and queues the dialog answers
 * beforehand. Within a test the component, the open row and the simulator's prepared answers are
 * shared by all steps, so their order matters.
 */
#include "transport/cte_dados.h"
#include "transport/cte_emissao.h"
#include "transport/telas_cte.h"
#include "transport/transport_exceptions.h"

#include "components/ruve_mail.h"
#include "fiscal/cte/cte_classes.h"
#include "fiscal/cte/cte_component.h"
#include "fiscal/cte/cte_conhecimentos.h"
#include "fiscal/cte/cte_webservices.h"
#include "fiscal/cte/cte_ws_recepcao.h"
#include "fiscal/cte/print/dacte_fr.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/net/ssl.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/report_print.h"

#include "cte_fixture.h"
#include "loopback_smtp.h"
#include "sefaz_cte.h"
#include "tests/comm/envio_documento_oauth_fixture.h"
#include "transport/cadastro_transporte.h"

#include <QApplication>
#include <QComboBox>
#include <QDirIterator>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <cstdlib>

using namespace talvex::transport;
using namespace transporte_teste;
using namespace RUVeCTeConversao;

namespace {

// The certificates are made once per process and shared by the tests, through function statics.
// The directory is declared before the PKI built in it, so it exists first and is removed last;
// the returned reference stays valid for the whole run.
inline const talvex::test::TestPki& pkiDoSimulador() {
    static QTemporaryDir pasta;
    static const talvex::test::TestPki pki = talvex::test::makeSefazPki(pasta.path());
    return pki;
}

// The DACTE printing into PDF files as a printer driver would, noting the status the row had in the database
// when each print started; a failing printer raises as the print system does when the job cannot be spooled.
class DACTEDeTeste : public TRUVeCTeDACTEFR {
public:
    QString Pasta;
    // Read at each print, so a test can make the first print fail and let a later one succeed on
    // the same object.
    bool Falhar = false;
    // Receives a path after the failure check, so a refused job leaves no entry and uses up no
    // number.
    QStringList Impressos;
    // May be left empty, in which case no status is noted.
    std::function<QString()> StatusNoBanco;
    QStringList StatusAoImprimir;

protected:
    // The status is noted before the failure is raised, so even a failed print shows what the
    // database held at that moment. The file name comes from the count of accepted jobs: with none
    // yet it is job1.pdf, and after a failure the next good print is still job1.pdf.
    void PrepararImpressao(talvex::ui::PrintJob& AJob) override {
        if (StatusNoBanco)
            StatusAoImprimir << StatusNoBanco();
        if (Falhar)
            throw ERUVeException(QStringLiteral("Impressora fora de linha"));
        AJob.OutputFile = Pasta + QStringLiteral("/job%1.pdf").arg(Impressos.size() + 1);
        Impressos << AJob.OutputFile;
    }
};

// Holds everything one issue needs and wires it to a single component. Each test gets a fresh
// simulator, component and printer; just the certificates are shared between tests.
class CteEmissaoTest : public CteTeste {
protected:
    // The base fixture goes first because the temporary folder and the ini used below are ready
    // after it. A failed ASSERT here makes the test framework skip the test body, so no test runs
    // on half a configuration.
    void SetUp() override {
        CteTeste::SetUp();
        ASSERT_FALSE(pkiDoSimulador().clientPkcs12.isEmpty());
        sefaz = std::make_unique<talvex::test::SefazSimulador>(pkiDoSimulador());
        autoridade = std::make_unique<talvex::test::SefazCTe>(*sefaz, talvex::test::schemaPath(QString()));
        // The service list embedded in the program is passed through the simulator, and the text
        // it returns is written to a temporary file. The component is pointed at that file instead
        // of the embedded list.
        QFile embutida(QStringLiteral(":/servicos/RUVeCTeServicos.ini"));
        ASSERT_TRUE(embutida.open(QIODevice::ReadOnly));
        QFile f(pasta.filePath(QStringLiteral("servicos.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(autoridade->iniServicos(QString::fromUtf8(embutida.readAll())).toUtf8());
        // Closed explicitly because f lives until the end of SetUp: without this the component
        // could read the file while part of it was still in the write buffer.
        f.close();
        TConfiguracoesCTe& c = componente.Configuracoes();
        c.Arquivos().SetIniServicos(f.fileName());
        // These schemas belong to the layout the tests use by default. A test that changes
        // VersaoDF has to change this path as well, as the voiding test does.
        c.Arquivos().SetPathSchemas(talvex::test::schemaPath(QStringLiteral("cte/PL_CTe_400")));
        c.Arquivos().SetPathSalvar(pasta.filePath(QStringLiteral("salvar")));
        // Three separate folders under the test's own directory, so that a path tells which kind
        // of file was saved; one test looks for "/cte/" in the path of the CT-e.
        c.Arquivos().PathCTe = pasta.filePath(QStringLiteral("cte"));
        c.Arquivos().PathInu = pasta.filePath(QStringLiteral("inu"));
        c.Arquivos().PathEvento = pasta.filePath(QStringLiteral("evento"));
        c.Arquivos().Salvar = true;
        c.Arquivos().SetSepararPorMes(true);
        c.Arquivos().EmissaoPathCTe = true;
        c.Arquivos().SalvarEvento = true;
        c.Geral().Salvar = false;
        c.Certificados().SetDadosPFX(pkiDoSimulador().clientPkcs12);
        c.Certificados().SetSenha(pkiDoSimulador().clientPkcs12Password.toUtf8());
        c.Geral().SetSSLLib(TSSLLib::libOpenSSL);
        c.Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
        c.WebServices().SetUF(QStringLiteral("SP"));
        c.WebServices().Ambiente = TRUVeTipoAmbiente::taHomologacao;
        c.WebServices().SetTimeOut(5000);
        c.WebServices().SetTentativas(1);
        c.WebServices().AguardarConsultaRet = 0;
        // The simulator's certificates come from the test PKI, which no system store knows, so the
        // component needs this CA file to accept the TLS connection.
        componente.SSL().ArquivoCA = pkiDoSimulador().caFile;
        componente.CarregarIniParams(false);
        // Replaces the wait with one that returns at once, so the tests do not spend real time on
        // pauses made through this hook.
        componente.WebServices().Retorno().Aguardar = [](unsigned) {};
        dacte.Pasta = pasta.path();
        dacte.MostraPreview = false;
        dacte.MostraStatus = false;
        // The max() over no rows or over null statuses is null, which coalesce turns into an empty
        // text. The query has no filter by code and so relies on the test holding a single CT-e.
        dacte.StatusNoBanco = [this] {
            return ler(QStringLiteral(R"(select coalesce(max("STATUS_CTE_RET"), '') from "CTE")")).toString();
        };
        componente.SetDACTE(&dacte);
        mail.Host = QStringLiteral("127.0.0.1");
        // The loopback server's port is known once the server exists, so it is read from the
        // object rather than fixed here.
        mail.Port = QString::number(smtp.port());
        mail.From = QStringLiteral("frota@transteste.test");
        mail.TimeOut = 3000;
        componente.SetMAIL(&mail);
        const QString c_ = QLatin1String(kCNPJ);
        ini.WriteInteger(QStringLiteral("WebServiceCTE"), QStringLiteral("Ambiente_") + c_, 1);
        // Settings are kept per company, with the CNPJ as the key's suffix. The value 2 gives the
        // normal regime that the first test expects in CRT; the second test writes 0 and 1 and
        // gets the simple national instead.
        ini.WriteInteger(QStringLiteral("CRTCTE"), QStringLiteral("Tributacao_") + c_, 2);
        ini.WriteString(QStringLiteral("GeralCTE"), QStringLiteral("RNTRC_") + c_,
                        QStringLiteral("12345678"));
    }
    // The DACTE is detached and CteEmissao destroyed before the base fixture closes down, because
    // CteEmissao was built on the data the base opened.
    void TearDown() override {
        componente.SetDACTE(nullptr);
        emissao.reset();
        CteTeste::TearDown();
    }

    // A saved CT-e carrying an NF-e, a vehicle, a driver, two components, quantities and another document.
    CteEmissao& preparado() {
        // The row is saved before CteEmissao is built over it. The fixture keeps ownership of the
        // returned object; a second call in the same test would replace it and leave the first
        // reference dangling.
        CteDados& d = abrirCTe();
        montar(d);
        emissao = std::make_unique<CteEmissao>(d, componente, ini, QString::fromLatin1(kCNPJ));
        return *emissao;
    }
    // Static and given its data, so that the screen tests can fill the CteDados owned by a screen
    // instead of the fixture's own. The totals are recalculated after the document is added, since
    // they depend on it, and the vehicle row is posted before the whole is saved.
    static void montar(CteDados& d) {
        cabecalhoCTe(d);
        campo(d.Cabecalho(), "CST_ICMS", SituacoesICMS().at(0));
        campo(d.Cabecalho(), "PRODUTO_PREDOMINANTE", QStringLiteral("MOVEIS"));
        campo(d.Cabecalho(), "OBS", QStringLiteral("Entregar no periodo da manha"));
        documentoCTe(d, 10, chave(55, 10), 1000, 100, 4);
        d.RecalcularTotais();
        d.VeiculosCTe().Append();
        // Typed with the hyphen on purpose: the checks expect the plate without it, ABC1D23.
        d.DefinirVeiculo(QStringLiteral("ABC-1D23"));
        d.VeiculosCTe().Post();
        d.Salvar();
    }
    // The name goes into the SQL as a quoted identifier, so it must be written exactly as in the
    // table, in capitals. A null column comes back as an empty text, which is how the tests
    // recognise a value that was not stored.
    QString coluna(const char* c) const {
        return ler(QStringLiteral(R"(select "%1" from "CTE" where "CODCTE" = %2)")
                       .arg(QLatin1String(c))
                       .arg(cte->CodCTe()))
            .toString();
    }
    // Needs an open CT-e. Clearing first leaves one document in the component, at index 0, where
    // valido() and the rejection test take it. The settings are read from the ini on every call,
    // so a value a test has just written takes effect. The reference returned points into the
    // component and dies at the next call.
    RUVeCTe::TCTe& preencher() {
        componente.Conhecimentos().Clear();
        RUVeCTe::TCTe& c = componente.Conhecimentos().Add()->CTe();
        PreencherCTe(c, *cte, AjustesCTe::Ler(ini, QString::fromLatin1(kCNPJ)));
        return c;
    }
    // The document built, signed and held against the shipped schemas.
    QString valido() {
        // Works on what preencher() left at index 0. The XML must exist before it can be signed,
        // and the schemas require the signature, so the three steps keep this order.
        Conhecimento& c = *componente.Conhecimentos().Items(0);
        c.GerarXML();
        c.Assinar();
        // A schema error is recorded without stopping, so a loop over cases goes on to the next
        // one. Errors from building or signing are outside this block and end the test.
        try {
            c.Validar();
        } catch (const ERUVeException& e) {
            ADD_FAILURE() << e.Message().toStdString();
        }
        return c.XMLOriginal();
    }
    // The first event file the component saved.
    QString arquivoEvento() const {
        // Searches the subfolders too, so the result does not depend on how the component divides
        // its folders. The iterator promises no order, and with no match the text is empty, which
        // callers assert against before using it.
        QDirIterator it(pasta.path(), {QStringLiteral("*-procEventoCTe.xml")}, QDir::Files,
                        QDirIterator::Subdirectories);
        return it.hasNext() ? it.next() : QString();
    }
    // Turns an expected error into a text that can be compared. The marker returned when nothing
    // was raised matches no real message, so a missing error fails the comparison. Exceptions of
    // other families are not caught and end the test.
    QString erroDe(const std::function<void()>& f) {
        try {
            f();
        } catch (const ERUVeException& e) {
            return e.Message();
        }
        return QStringLiteral("<sem erro>");
    }
    // SOAP 1.1 names the operation in the SOAPAction header and SOAP 1.2 inside the content type,
    // so both are joined and searched. The slash in front keeps a match from starting in the
    // middle of a longer name.
    int pedidos(const char* servico) const {
        int n = 0;
        const std::string marca = std::string("/") + servico;
        for (const talvex::test::SefazRequisicao& p : sefaz->requisicoes())
            n += (p.soapAction + p.contentType).find(marca) != std::string::npos ? 1 : 0;
        return n;
    }
    // The change is saved and not just left in the dataset, so the fill that follows works on a
    // stored row. f must leave the header in a state that Salvar() accepts.
    void alterar(const std::function<void(TDataSet&)>& f) {
        cte->Alterar();
        f(cte->Cabecalho());
        cte->Salvar();
    }

    // Members are destroyed in reverse order: CteEmissao goes before the component it uses, and
    // the authority before the simulator it was built on. Keep this order when adding members.
    std::unique_ptr<talvex::test::SefazSimulador> sefaz;
    std::unique_ptr<talvex::test::SefazCTe> autoridade;
    TRUVeCTe componente;
    DACTEDeTeste dacte;
    talvex::test::LoopbackSmtpServer smtp{talvex::test::LoopbackSmtpServer::Mode::Plain};
    TRUVeMail mail;
    std::unique_ptr<CteEmissao> emissao;
};

// Each case changes the header, fills the document, checks the fields in memory and then validates
// the XML. A wrong field and a document the schemas refuse are thus reported apart.
TEST_F(CteEmissaoTest, TheFillFollowsTheHeaderAndStaysValidAgainstTheSchemas) {
    preparado();
    // The document is inserted with punctuation, while the fill is expected to carry digits alone:
    // 11222333000181.
    s_db->exec(QStringLiteral(R"(INSERT INTO "AUT_XML" ("CNPJCPF") VALUES ('11.222.333/0001-81'))"));
    struct Caso {
        const char* nome;
        std::function<void(TDataSet&)> alterar;
        std::function<void(RUVeCTe::TCTe&)> conferir;
    };
    const Caso casos[] = {
        {"normal, regime normal, CST 00", [](TDataSet&) {},
         [](RUVeCTe::TCTe& c) {
             EXPECT_EQ(c.ide->toma03->Toma, TCTeTomador::tmRemetente);
             EXPECT_EQ(c.toma->CNPJCPF, QStringLiteral("11444777000161"));
             EXPECT_EQ(c.toma->xFant, QStringLiteral("REMETENTE"));
             EXPECT_EQ(c.rem->IE, QStringLiteral("111222333444"));
             EXPECT_EQ(c.dest->IE, QStringLiteral("ISENTO"));
             // The postal code is held as a number, so its leading zero is gone: 01001000 compares
             // as 1001000.
             EXPECT_EQ(c.rem->enderReme->CEP, 1001000);
             EXPECT_EQ(c.dest->enderDest->xMun, QStringLiteral("Curitiba"));
             EXPECT_EQ(c.Emit->CRT, TCRT::crtRegimeNormal);
             EXPECT_EQ(c.Emit->IE, QStringLiteral("111222333444"));
             EXPECT_EQ(c.imp->ICMS->SituTrib, TCSTIcms::cst00);
             EXPECT_DOUBLE_EQ(double(c.imp->ICMS->ICMS00->pICMS), 12);
             EXPECT_EQ(c.infCTeNorm->infDoc->infNFe->Count(), 1);
             // The element at index 0 is read next, so the count must hold. Inside a lambda a
             // failed ASSERT leaves just the lambda, and the case still goes on to validation.
             ASSERT_EQ(c.Compl->ObsCont->Count(), 1);
             EXPECT_EQ(c.Compl->ObsCont->operator[](0)->xTexto,
                       QStringLiteral("O valor aproximado dos tributos e de R$ 7,20"));
             EXPECT_EQ(c.autXML->Count(), 1);
             EXPECT_EQ(c.autXML->operator[](0)->CNPJCPF, QStringLiteral("11222333000181"));
             EXPECT_EQ(c.ide->tpServ, TCTeTipoServico::tsNormal);
             EXPECT_EQ(c.ide->natOp, QStringLiteral("PRESTACAO DE SERVICO DE TRANSPORTE"));
             EXPECT_EQ(c.ide->CFOP, 5353);
             ASSERT_EQ(c.infCTeNorm->rodo->veic->Count(), 1);
             EXPECT_EQ(c.infCTeNorm->rodo->veic->operator[](0)->placa, QStringLiteral("ABC1D23"));
             EXPECT_EQ(c.infCTeNorm->rodo->moto->operator[](0)->CPF, QStringLiteral("123.456.789-09"));
         }},
        {"taker recipient, subcontracting, CST 20",
         [](TDataSet& h) {
             campo(h, "TOMADOR", QStringLiteral("DESTINATÁRIO"));
             campo(h, "CODCLI_TOMADOR", 2);
             campo(h, "TIPO_SERV", QStringLiteral("SUBCONTRATAÇÃO"));
             // The situations are picked by their position in the list: 0 gives CST 00, 2 gives
             // CST 20, and both 7 and 8 give CST 90. A change in the order of that list breaks
             // these cases.
             campo(h, "CST_ICMS", SituacoesICMS().at(2));
             // The amounts agree with each other, 12 percent of 100 being 12, and are expected to
             // pass unchanged. The reduction of 10 is carried as a rate and not applied again: the
             // base stays 100 and does not become 90.
             campo(h, "BASE_ICMS", 100);
             campo(h, "ALIQ_ICMS", 12);
             campo(h, "VALOR_ICMS", 12);
             campo(h, "ALIQ_REDUCAO_ICMS", 10);
         },
         [](RUVeCTe::TCTe& c) {
             EXPECT_EQ(c.ide->toma03->Toma, TCTeTomador::tmDestinatario);
             EXPECT_EQ(c.ide->tpServ, TCTeTipoServico::tsSubcontratacao);
             EXPECT_EQ(c.imp->ICMS->SituTrib, TCSTIcms::cst20);
             EXPECT_DOUBLE_EQ(double(c.imp->ICMS->ICMS20->vBC), 100);
             EXPECT_DOUBLE_EQ(double(c.imp->ICMS->ICMS20->vICMS), 12);
             EXPECT_DOUBLE_EQ(double(c.imp->ICMS->ICMS20->pRedBC), 10);
         }},
        {"taker other, CST 90 other state",
         [](TDataSet& h) {
             campo(h, "TOMADOR", QStringLiteral("OUTROS"));
             campo(h, "CODCLI_TOMADOR", 3);
             campo(h, "CST_ICMS", SituacoesICMS().at(8));
             campo(h, "VALOR_CREDITO_ICMS", 1.5);
         },
         [](RUVeCTe::TCTe& c) {
             // A taker who is none of the document's parties goes into toma4 with his own name and
             // registration, whereas the other takers are just pointed at by a code in toma03.
             EXPECT_EQ(c.ide->toma4->toma, TCTeTomador::tmOutros);
             EXPECT_EQ(c.ide->toma4->xNome, QStringLiteral("INVIOSEG SEG PRIVADA LTDA"));
             EXPECT_EQ(c.ide->toma4->IE, QStringLiteral("134297474"));
             EXPECT_EQ(c.imp->ICMS->SituTrib, TCSTIcms::cst90);
             EXPECT_DOUBLE_EQ(double(c.imp->ICMS->ICMS90->vCred), 1.5);
         }},
        {"CST 90 others, receiver with CPF",
         [](TDataSet& h) {
             campo(h, "CST_ICMS", SituacoesICMS().at(7));
             campo(h, "CODCLI_RECEBEDOR", 4);
         },
         [](RUVeCTe::TCTe& c) {
             EXPECT_EQ(c.imp->ICMS->SituTrib, TCSTIcms::cst90);
             EXPECT_EQ(c.receb->CNPJCPF, QStringLiteral("52998224725"));
             // A person identified by CPF carries no state registration at all, unlike the
             // recipient above, who is written as ISENTO.
             EXPECT_TRUE(c.receb->IE.isEmpty());
         }},
        {"empty situation in the normal regime", [](TDataSet& h) { campo(h, "CST_ICMS", QVariant()); },
         [](RUVeCTe::TCTe& c) { EXPECT_EQ(c.imp->ICMS->SituTrib, TCSTIcms::cst00); }},
    };
    // The last case leaves the situation null, which in the normal regime is filled as CST 00 and
    // must still validate.
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Every change is stored, so without this reset a case would inherit the one before: the
        // receiver set by the fourth would still be there in the fifth. A new case that changes
        // another field later cases depend on needs its reset here.
        alterar([](TDataSet& h) {
            campo(h, "TOMADOR", QStringLiteral("REMETENTE"));
            campo(h, "CODCLI_TOMADOR", 1);
            campo(h, "TIPO_SERV", QStringLiteral("NORMAL"));
            campo(h, "CST_ICMS", SituacoesICMS().at(0));
            campo(h, "CODCLI_RECEBEDOR", QVariant());
        });
        alterar(k.alterar);
        RUVeCTe::TCTe& c = preencher();
        k.conferir(c);
        valido();
    }
}

TEST_F(CteEmissaoTest, KindsRegimesOwnersAndUnitsAsTheirTextsSay) {
    preparado();
    // A complement carries the CT-e keys it complements, the NF-e, no cargo and no transparency text.
    s_db->exec(
        QStringLiteral(R"(INSERT INTO "CTE_NFE" ("CODCTE", "N_NFE", "CHAVE_NFE") VALUES (%1, 11, '%2'), )"
                       R"((%1, 12, '%3'))")
            .arg(cte->CodCTe())
            .arg(chave(57, 11), chave(57, 12)));
    // The two rows were inserted behind the datasets' back, so the CT-e is located again to read
    // them in.
    cte->LocalizarPorCodigo(cte->CodCTe());
    alterar([](TDataSet& h) { campo(h, "TIPO_CTE", QStringLiteral("COMPLEMENTO DE VALORES")); });
    {
        RUVeCTe::TCTe& c = preencher();
        // The table now holds three keys, one of model 55 and two of model 57. The model inside
        // the key decides where each goes: two to the complement, one to the NF-e list.
        EXPECT_EQ(c.infCteComp10->Count(), 2);
        EXPECT_EQ(c.infCTeNorm->infDoc->infNFe->Count(), 1);
        EXPECT_EQ(c.Compl->ObsCont->Count(), 0);
        EXPECT_EQ(c.infCTeNorm->infCarga->infQ->Count(), 0);
        EXPECT_EQ(c.ide->tpCTe, TCTeTipoCTe::tcComplemento);
    }
    for (const auto& [tipo, esperado] : {std::pair{"ANULAÇÃO", TCTeTipoCTe::tcAnulacao},
                                         std::pair{"SUBSTITUTO", TCTeTipoCTe::tcSubstituto}}) {
        // The init capture copies the text because C++17 does not let a lambda capture a
        // structured binding directly.
        alterar([t = tipo](TDataSet& h) { campo(h, "TIPO_CTE", QString::fromUtf8(t)); });
        RUVeCTe::TCTe& c = preencher();
        EXPECT_EQ(c.ide->tpCTe, esperado);
        // The last such row wins.
        if (esperado == TCTeTipoCTe::tcAnulacao)
            EXPECT_EQ(c.infCteAnu->chCTe, chave(57, 12));
        else
            EXPECT_EQ(c.infCTeNorm->infCteSub->chCte, chave(57, 12));
        EXPECT_EQ(c.infCteComp10->Count(), 0);
    }
    alterar([](TDataSet& h) { campo(h, "TIPO_CTE", QStringLiteral("NORMAL")); });
    // A CT-e key on a normal CT-e is not carried.
    EXPECT_EQ(preencher().infCTeNorm->infDoc->infNFe->Count(), 1);

    // The simple national whatever the situation.
    for (int regime : {0, 1}) {
        // The row still holds situation 00, yet regimes 0 and 1 both give the simple national
        // group. The loop leaves the ini at 1, so the rest of this test runs under that regime.
        ini.WriteInteger(QStringLiteral("CRTCTE"), QStringLiteral("Tributacao_") + QLatin1String(kCNPJ),
                         regime);
        RUVeCTe::TCTe& c = preencher();
        EXPECT_EQ(c.imp->ICMS->SituTrib, TCSTIcms::cstICMSSN) << regime;
        EXPECT_EQ(c.imp->ICMS->ICMSSN->indSN, 1) << regime;
    }

    // Owner documents: a company without IE is exempt, a person carries none.
    for (const auto& [doc, ie] :
         {std::pair{"12.345.678/0001-95", "ISENTO"}, std::pair{"123.456.789-09", ""}}) {
        // The column named CPF holds either kind of document, and its number of digits decides: 14
        // digits without a registration give ISENTO, 11 digits give an empty one.
        s_db->exec(QStringLiteral(
                       R"(UPDATE "VEICULOS" SET "CPF" = '%1', "IE" = NULL, "NOME_PROPRIETARIO" = 'DONO', )"
                       R"("TIPO_PROPRIETARIO" = 'TAC Independente' WHERE "CODVEICULO" = 1)")
                       .arg(QLatin1String(doc)));
        // The update went straight to the database, so the vehicles are closed and opened to make
        // the dataset read the new owner.
        cte->Veiculos().Close();
        cte->Veiculos().Open();
        RUVeCTe::TCTe& c = preencher();
        const RUVeCTe::TProp& p = *c.infCTeNorm->rodo->veic->operator[](0)->Prop;
        EXPECT_EQ(p.CNPJCPF, SomenteNumeros(QLatin1String(doc)));
        EXPECT_EQ(p.IE, QLatin1String(ie));
        EXPECT_EQ(p.tpProp, TtpProp::tpTACIndependente);
    }

    struct Unidade {
        const char* texto;
        TUnidMed codigo;
    };
    // A text that matches no unit, such as CAIXA, falls back to kilograms instead of raising, and
    // kg is accepted in small letters.
    for (const Unidade& u :
         {Unidade{"LITROS", TUnidMed::uLITROS}, Unidade{"M3", TUnidMed::uM3},
          Unidade{"MMBTU", TUnidMed::uMMBTU}, Unidade{"kg", TUnidMed::uKG}, Unidade{"CAIXA", TUnidMed::uKG}})
        EXPECT_EQ(UnidadeMedida(QLatin1String(u.texto)), u.codigo) << u.texto;
    // "Redespacho Intermediário" in capitals, accents included.
    alterar([](TDataSet& h) { campo(h, "TIPO_SERV", QStringLiteral("REDESPACHO INTERMEDIÁRIO")); });
    EXPECT_EQ(preencher().ide->tpServ, TCTeTipoServico::tsIntermediario);
    alterar([](TDataSet& h) { campo(h, "TIPO_SERV", QStringLiteral("SERVIÇO VINCULADO A MULTIMODAL")); });
    EXPECT_EQ(preencher().ide->tpServ, TCTeTipoServico::tsMultimodal);

    // The code drawn for the first fill is stored at once and taken again.
    const QString cct = coluna("CCT");
    ASSERT_EQ(cct.size(), 8);
    // Compared as numbers because the document holds an integer; a stored code with leading zeros
    // would differ as text.
    EXPECT_EQ(preencher().ide->cCT, cct.toInt());
    // The company's missing postal code is named.
    s_db->exec(QStringLiteral(R"(UPDATE "CADEMP" SET "CEP" = NULL)"));
    // Reopened so that the company's dataset sees the null. The error then comes from the fill
    // itself, before any XML is built.
    empresa->Close();
    empresa->Open();
    EXPECT_EQ(erroDe([&] { preencher(); }),
              QStringLiteral("A empresa não tem CEP: informe o CEP no cadastro da empresa."));
}

// The authority takes either NF-e or other documents in one CT-e, not both. The test first
// provokes the refusal, then removes the NF-e and fills the same CT-e again.
TEST_F(CteEmissaoTest, OtherDocumentsGoAloneAndByTheirKind) {
    preparado();
    cte->Alterar();
    // Position 0 of the list is a declaration and 4 is the open kind. Both rows receive a
    // description, but it is carried for the second alone, as the checks below show.
    for (const auto& [tipo, numero] : {std::pair{0, "77"}, std::pair{4, "78"}}) {
        cte->DemaisDoc().Append();
        campo(cte->DemaisDoc(), "TIPO_DOC", TiposDemaisDoc().at(tipo));
        campo(cte->DemaisDoc(), "DESC_OUTROS", QStringLiteral("RECIBO"));
        campo(cte->DemaisDoc(), "NUMERO_DOC", QLatin1String(numero));
        // Day first, then month: this is 1 March 2025, not 3 January.
        campo(cte->DemaisDoc(), "DATA_EMISSAO", QStringLiteral("01/03/2025"));
        // Half a cent, to show the rounding to two places: 10.005 goes out as 10.01.
        campo(cte->DemaisDoc(), "VALOR_DOCUMENTO", 10.005);
        cte->DemaisDoc().Post();
    }
    cte->Salvar();
    // With the NF-e still there the document would be refused by the authority: said before building.
    EXPECT_TRUE(erroDe([&] { preencher(); }).startsWith(QStringLiteral("O CTe não pode levar NFe e Demais")));
    cte->Alterar();
    // ExcluirDocumento() acts on the current row, so the cursor is placed first. montar() added a
    // single NF-e, and after this none is left.
    cte->Documentos().First();
    cte->ExcluirDocumento();
    cte->Salvar();
    RUVeCTe::TCTe& c = preencher();
    const auto& outros = *c.infCTeNorm->infDoc->infOutros;
    ASSERT_EQ(outros.Count(), 2);
    EXPECT_EQ(outros[0]->tpDoc, TCTeTipoDocumento::tdDeclaracao);
    EXPECT_TRUE(outros[0]->descOutros.isEmpty());
    EXPECT_EQ(outros[1]->tpDoc, TCTeTipoDocumento::tdOutros);
    EXPECT_EQ(outros[1]->descOutros, QStringLiteral("RECIBO"));
    EXPECT_EQ(outros[0]->dEmi.date(), QDate(2025, 3, 1));
    EXPECT_DOUBLE_EQ(double(outros[0]->vDocFisc), 10.01);
    valido();
}

// A printer failure after the authorisation must not lose the answer. The send returns normally
// with the printer's error in its message, the row holds the protocol, and a later print works
// from the saved file.
TEST_F(CteEmissaoTest, AnAuthorisedAnswerIsStoredBeforePrintingAndNeverSentAgain) {
    CteEmissao& e = preparado();
    dacte.Falhar = true;
    const RespostaCTe r = e.CriarEnviar();
    EXPECT_TRUE(r.Mensagem.contains(QStringLiteral("Impressora fora de linha"))) << r.Mensagem.toStdString();
    EXPECT_TRUE(r.Dados.contains(QStringLiteral("cStat: 100")));
    // The printer was called with the answer already committed.
    EXPECT_EQ(dacte.StatusAoImprimir.size(), 1);
    // value(0) gives an empty text when nothing was printed, so the check fails without reading
    // past the end of the list.
    EXPECT_TRUE(dacte.StatusAoImprimir.value(0).startsWith(QStringLiteral("100 - ")));
    const QString chaveCTe = coluna("CHAVE_CTE");
    // The parts below are read by position from the 44 digits. Counting from zero, the model is at
    // 20 and 21, the drawn code from 35 to 42, and the check digit is the last.
    ASSERT_EQ(chaveCTe.size(), 44);
    EXPECT_EQ(chaveCTe.mid(20, 2), QStringLiteral("57"));
    EXPECT_EQ(chaveCTe.mid(35, 8), coluna("CCT"));
    EXPECT_EQ(coluna("N_PROT_CTE"), autoridade->protocolo(chaveCTe));
    EXPECT_TRUE(coluna("STATUS_CTE_RET").startsWith(QStringLiteral("100 - ")));
    EXPECT_FALSE(coluna("STATUS_CTE_ENV").isEmpty());
    // Found again where the component saved it, and printed once the printer is back.
    dacte.Falhar = false;
    EXPECT_FALSE(e.PrecisaConfirmarImpressao());
    e.Imprimir(false);
    // One and not two: the failed attempt was noted in StatusAoImprimir but added no file.
    EXPECT_EQ(dacte.Impressos.size(), 1);
    EXPECT_EQ(QFileInfo(e.CaminhoXML()).fileName(), chaveCTe + QStringLiteral("-cte.xml"));
    EXPECT_TRUE(e.CaminhoXML().contains(QStringLiteral("/cte/")));

    // The count is taken before the two refused steps and compared afterwards, which proves that
    // the refusal came before anything was sent and not from the authority.
    const int enviados = int(autoridade->documentosRecebidos().size());
    for (const auto& passo :
         {std::function<void()>([&] { e.CriarEnviar(); }), std::function<void()>([&] { e.GerarCTe(); })})
        EXPECT_TRUE(erroDe(passo).startsWith(QStringLiteral("CTe já autorizado")))
            << erroDe(passo).toStdString();
    EXPECT_EQ(int(autoridade->documentosRecebidos().size()), enviados);
}

TEST_F(CteEmissaoTest, ARejectionKeepsTheRowAndTheCodeForTheRetry) {
    CteEmissao& e = preparado();
    // This fill draws and stores the code, which fixes the key. The test can then learn the key
    // before the first send.
    preencher();
    const QString codigo = coluna("CCT");
    ASSERT_EQ(codigo.size(), 8);
    componente.Conhecimentos().Items(0)->GerarXML();
    const QString chaveCTe = componente.Conhecimentos().Items(0)->NumID();
    // The refusal is tied to this key, so it works just if the send builds the same one from the
    // stored code.
    autoridade->recusar(chaveCTe, 539, QStringLiteral("Rejeição: teste"));
    // The second round shows that a refused send changes nothing: the code stays the same, and
    // status and key stay empty. A newly drawn code would give another key, which the prepared
    // refusal would not match.
    for (int tentativa = 1; tentativa <= 2; ++tentativa) {
        EXPECT_TRUE(erroDe([&] { e.CriarEnviar(); }).contains(QStringLiteral("Rejeição: teste")))
            << tentativa;
        EXPECT_EQ(coluna("CCT"), codigo);
        EXPECT_EQ(coluna("STATUS_CTE_RET"), QString());
        EXPECT_EQ(coluna("CHAVE_CTE"), QString());
    }
    EXPECT_EQ(autoridade->documentosRecebidos().size(), 2);
    EXPECT_TRUE(dacte.Impressos.isEmpty());
    // "Gerar CTe" writes the signed file under the same key.
    const QString arquivo = e.GerarCTe();
    EXPECT_EQ(coluna("CHAVE_CTE"), chaveCTe);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("<Signature"));
    EXPECT_EQ(e.Validar(arquivo), QStringLiteral("Conhecimento de Transporte Eletrônico Valido"));
    QByteArray estragado = QFile(arquivo).open(QIODevice::ReadOnly) ? QByteArray() : QByteArray();
    const QString ruim = arquivo + QStringLiteral(".ruim-cte.xml");
    {
        // The inner block destroys both files at its end, which writes out and closes the copy
        // before Validar() opens it.
        QFile a(arquivo), b(ruim);
        a.open(QIODevice::ReadOnly);
        // A letter inside the CFOP breaks the digits the schema asks for, while the XML remains
        // well formed.
        estragado = a.readAll().replace("<CFOP>", "<CFOP>X");
        b.open(QIODevice::WriteOnly);
        b.write(estragado);
    }
    EXPECT_NE(erroDe([&] { e.Validar(ruim); }), QStringLiteral("<sem erro>"));
}

// A send that gets no final answer (here the authority's server fails) may still stand at the authority: the
// CT-e keeps its key and cannot be deleted until it is queried. Its resend with an answer stores it. One that
// fails before it goes is not marked.
TEST_F(CteEmissaoTest, ASendWithoutAnAnswerKeepsTheCteUntilItIsQueried) {
    CteEmissao& e = preparado();
    // One the schemas refuse never left: nothing is marked.
    alterar([](TDataSet& h) { campo(h, "NUMCFOP", QStringLiteral("9.999")); });
    EXPECT_NE(erroDe([&] { e.CriarEnviar(); }), QStringLiteral("<sem erro>"));
    EXPECT_EQ(coluna("CHAVE_CTE"), QString());
    EXPECT_TRUE(autoridade->documentosRecebidos().empty());
    alterar([](TDataSet& h) { campo(h, "NUMCFOP", QStringLiteral("5.353")); });
    // This answer stays in force for the service until esquecerRespostas() removes it.
    sefaz->responder(talvex::test::sefaz_cte::RecepcaoSinc,
                     {500, "text/plain", "Servico temporariamente indisponivel", 0});
    EXPECT_NE(erroDe([&] { e.CriarEnviar(); }), QStringLiteral("<sem erro>"));
    // A key with no status is the mark of a send left open. The deletion that follows is refused
    // on that mark, even though nothing was authorised as far as the row knows.
    const QString chaveCTe = coluna("CHAVE_CTE");
    EXPECT_EQ(chaveCTe.size(), 44);
    EXPECT_EQ(coluna("STATUS_CTE_RET"), QString());
    // Located again so that the deletion judges the row as the failed send left it.
    cte->LocalizarPorCodigo(cte->CodCTe());
    EXPECT_TRUE(erroDe([&] { cte->Excluir(); }).contains(QStringLiteral("não teve resposta final")));
    sefaz->esquecerRespostas(talvex::test::sefaz_cte::RecepcaoSinc);
    cte->LocalizarPorCodigo(cte->CodCTe());
    EXPECT_TRUE(e.CriarEnviar().Dados.contains(QStringLiteral("cStat: 100")));
    // The resend must go out under the same key. A different one could leave two documents at the
    // authority for a single transport.
    EXPECT_EQ(coluna("CHAVE_CTE"), chaveCTe);
}

TEST_F(CteEmissaoTest, QueryAndCancellationStoreTheCtesOwnStatus) {
    CteEmissao& e = preparado();
    // The justification is long enough here, so the refusal can come from the missing
    // authorisation alone.
    EXPECT_EQ(erroDe([&] { e.Cancelar(QStringLiteral("justificativa de teste")); }),
              QStringLiteral("CTe deve estar autorizado!"));
    EXPECT_EQ(erroDe([&] { e.Consultar(); }),
              QStringLiteral("Arquivo XML não encontrado ou chave inexistente!"));
    e.CriarEnviar();
    const RespostaCTe q = e.Consultar();
    // The query stores the bare code, where the send stored the code followed by its text. The
    // checks for an authorised CT-e must accept both forms, since the cancellation below starts
    // from this one.
    EXPECT_EQ(coluna("STATUS_CTE_RET"), QStringLiteral("100"));
    EXPECT_FALSE(coluna("DATA_CTE_REC").isEmpty());
    EXPECT_EQ(q.Mensagem, coluna("N_PROT_CTE"));

    // The text is exactly 14 characters long and the one used further down exactly 15, one on each
    // side of the limit.
    EXPECT_EQ(erroDe([&] { e.Cancelar(QStringLiteral("14 caracteres.")); }),
              QStringLiteral("Digite 15 ou mais caracteres na Justificativa!"));
    const QString chaveCTe = coluna("CHAVE_CTE");
    // 110111 is the cancellation event. The refusal set here serves one request: the second
    // cancellation passes without any reset.
    autoridade->recusarEvento(chaveCTe, QStringLiteral("110111"), 220,
                              QStringLiteral("Rejeição: prazo vencido"));
    EXPECT_TRUE(
        erroDe([&] { e.Cancelar(QStringLiteral("15 caracteres..")); }).contains(QStringLiteral("prazo")));
    EXPECT_EQ(coluna("STATUS_CTE_RET"), QStringLiteral("100"));
    // The refused event still used up lot number 1, so the next one goes out as 2. The CT-e itself
    // stays authorised.
    EXPECT_EQ(coluna("IDLOTE_EVENTO"), QStringLiteral("1"));

    const RespostaCTe r = e.Cancelar(QStringLiteral("15 caracteres.."));
    // The event's own answer is 135, shown to the operator, but the row takes 101, the status of
    // the cancelled CT-e.
    EXPECT_EQ(coluna("STATUS_CTE_RET"), QStringLiteral("101"));
    EXPECT_EQ(coluna("IDLOTE_EVENTO"), QStringLiteral("2"));
    EXPECT_TRUE(r.Mensagem.contains(QStringLiteral("cStat: 135"))) << r.Mensagem.toStdString();
    EXPECT_TRUE(autoridade->eventosRecebidos().last().contains(QStringLiteral("110111")));
    // A cancelled one is neither cancelled nor deleted again.
    EXPECT_EQ(erroDe([&] { e.Cancelar(QStringLiteral("15 caracteres..")); }),
              QStringLiteral("CTe deve estar autorizado!"));
    EXPECT_THROW(cte->Excluir(), ERegistroInvalido);

    // The event file prints with its CT-e.
    const QString evento = arquivoEvento();
    ASSERT_FALSE(evento.isEmpty());
    e.CarregarXMLCTe();
    const QString arquivoCTe = e.CaminhoXML();
    e.ImprimirEvento(arquivoCTe, evento, true);
    EXPECT_NE(dacte.Evento(), nullptr);
}

TEST_F(CteEmissaoTest, VoidingAsksSixValuesAndStopsAtACancelOrAWord) {
    CteEmissao& e = preparado();
    // Builds an operator who answers from a list and cancels when it runs out. Each use has its
    // own copy of the answers, taken from the front; the questions are noted through the pointer,
    // which must outlive the call.
    const auto respostas = [](QStringList valores, QStringList* perguntas) {
        return [valores, perguntas](const QString& p, QString& v) mutable {
            *perguntas << p;
            if (valores.isEmpty())
                return false;
            v = valores.takeFirst();
            return true;
        };
    };
    QStringList perguntas;
    // The fifth answer is a word, so the run stops there and the justification is never asked: the
    // last question noted is "Número Final".
    EXPECT_EQ(erroDe([&] {
                  e.Inutilizar(respostas({"25", "57", "1", "30", "trinta e um"}, &perguntas));
              }),
              QStringLiteral("O valor informado em \"Número Final\" não é um número: \"trinta e um\"."));
    EXPECT_EQ(perguntas.last(), QStringLiteral("Número Final"));
    perguntas.clear();
    // With five answers the sixth question is still asked, and noted before the operator cancels
    // it. The list therefore holds six names, and the result is empty instead of an error.
    EXPECT_FALSE(e.Inutilizar(respostas({"25", "57", "1", "30", "31"}, &perguntas)).has_value());
    EXPECT_EQ(perguntas,
              QStringList({"Ano", "Modelo", "Serie", "Número Inicial", "Número Final", "Justificativa"}));
    // Neither the word nor the cancel may reach the authority, so no voiding request has been seen
    // up to here.
    EXPECT_EQ(pedidos("CTeInutilizacao"), 0);
    // The layout in force has no voiding: the component's word reaches the operator.
    EXPECT_TRUE(erroDe([&] {
                    e.Inutilizar(respostas({"25", "57", "1", "30", "31", "Numeracao pulada"}, &perguntas));
                }).contains(QStringLiteral("descontinuado")));
    // The older layout still voids.
    componente.Configuracoes().Geral().VersaoDF = TVersaoCTe::ve300;
    // The schemas must belong to the layout just chosen, or the request would be checked against
    // the wrong rules.
    componente.Configuracoes().Arquivos().SetPathSchemas(
        talvex::test::schemaPath(QStringLiteral("cte/PL_CTe_300a_NT2022.001")));
    const std::optional<RespostaCTe> r =
        e.Inutilizar(respostas({"25", "57", "1", "30", "31", "Numeracao pulada"}, &perguntas));
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(r->RetWS.contains(QStringLiteral("102"))) << r->RetWS.toStdString();
    // Nothing is stored in the database.
    EXPECT_EQ(coluna("STATUS_CTE_RET"), QString());
    // The voiding file prints.
    QString arquivo;
    QDirIterator it(pasta.path(), {QStringLiteral("*-ProcInutCTe.xml"), QStringLiteral("*-procInutCTe.xml")},
                    QDir::Files, QDirIterator::Subdirectories);
    if (it.hasNext())
        arquivo = it.next();
    // Asserted because the printing below needs a real file.
    ASSERT_FALSE(arquivo.isEmpty());
    e.ImprimirInutilizacao(arquivo, true);
    EXPECT_NE(dacte.Inutilizacao(), nullptr);

    // Asked with the older layout still set; 107 is the authority's code for a service in
    // operation.
    const RespostaCTe s = e.StatusServico();
    EXPECT_TRUE(s.Dados.contains(QStringLiteral("cStat: 107")));
    EXPECT_EQ(s.Dados.value(1), QStringLiteral("Status Serviço"));
}

TEST_F(CteEmissaoTest, MailCarriesTheXmlAndThePdfOfAnAuthorisedCte) {
    CteEmissao& e = preparado();
    // Before the send there is no saved XML to attach, so the mail stops with the same message as
    // a query would.
    EXPECT_EQ(erroDe([&] { e.EnviarEmail(QStringLiteral("cliente@destino.test")); }),
              QStringLiteral("Arquivo XML não encontrado ou chave inexistente!"));
    e.CriarEnviar();
    e.Assunto = QStringLiteral("CTe emitido");
    e.Mensagem = QStringLiteral("Segue o conhecimento.\nAtenciosamente");
    EXPECT_TRUE(e.Enderecos.isEmpty());
    e.GravarConfiguracaoEmail();
    // The recipient's two addresses, in their order.
    EXPECT_EQ(e.Enderecos, QStringList({"dest@exemplo.test", "compras@exemplo.test"}));
    // Cleared and read back, so the subject found in the mail at the end must have come from the
    // stored settings.
    e.Assunto.clear();
    e.LerConfiguracaoEmail();
    EXPECT_EQ(e.Mensagem, QStringLiteral("Segue o conhecimento.\nAtenciosamente"));
    // One address is passed, and the message must go to that one alone, although two are listed.
    e.EnviarEmail(e.Enderecos.first());
    ASSERT_EQ(smtp.messages().size(), 1);
    const auto m = smtp.messages().last();
    EXPECT_EQ(m.rcptTo, QStringList{QStringLiteral("dest@exemplo.test")});
    EXPECT_TRUE(m.data.contains((coluna("CHAVE_CTE") + QStringLiteral("-cte.xml")).toLatin1()));
    EXPECT_TRUE(m.data.contains(".pdf"));
    EXPECT_TRUE(m.data.contains("CTe emitido"));
}

// With the CT-e origin authorised, the CT-e and its cancellation go out through the authorised provider's
// server with the files the SMTP send attaches; the company's server is not used.
TEST_F(CteEmissaoTest, AnAuthorisedOriginMailsTheCteAndItsEventThroughOAuth) {
    CteEmissao& e = preparado();
    e.CriarEnviar();
    e.Assunto = QStringLiteral("CTe emitido");
    e.Mensagem = QStringLiteral("Segue o conhecimento.\nAtenciosamente");
    e.GravarConfiguracaoEmail();
    // Built over the same ini after the mail settings are stored and before they are read again,
    // so the read that follows finds the origin authorised.
    talvex::test::EnvioDocumentoOAuthSimulado oauth(ini, pkiDoSimulador(), QStringLiteral("EmailCTE"));
    e.LerConfiguracaoEmail();
    e.EnviarEmail(QStringLiteral("dest@exemplo.test"));
    // The cancellation is what makes the event file that the second mail carries.
    e.Cancelar(QStringLiteral("15 caracteres.."));
    const QString evento = arquivoEvento();
    ASSERT_FALSE(evento.isEmpty());
    e.CarregarXMLCTe();
    e.EnviarEmailEvento(QStringLiteral("dest@exemplo.test"), e.CaminhoXML(), evento);

    // The loopback SMTP server is still configured in the component, so an empty list shows that
    // the mail really took the other way.
    EXPECT_TRUE(smtp.messages().isEmpty());
    const auto mails = oauth.recebidas();
    ASSERT_EQ(mails.size(), 2);
    const QString chave = coluna("CHAVE_CTE");
    for (const auto& m : mails) {
        EXPECT_EQ(m.rcptTo, QStringList{QStringLiteral("dest@exemplo.test")});
        // The subject may be encoded in the MIME header, so it is decoded before the comparison.
        EXPECT_EQ(talvex::test::decodeHeader(talvex::test::parseMime(m.data).header("subject")),
                  QStringLiteral("CTe emitido"));
    }
    ASSERT_EQ(oauth.anexos(mails[0]).size(), 2);
    const auto xml = oauth.anexo(mails[0], QLatin1String(".xml"));
    EXPECT_EQ(xml.first, chave + QStringLiteral("-cte.xml"));
    EXPECT_TRUE(xml.second.contains(chave.toLatin1()));
    EXPECT_TRUE(oauth.anexo(mails[0], QLatin1String(".pdf")).second.startsWith("%PDF-"));
    // The event's XML, the chosen event file and the event's PDF.
    const auto doEvento = oauth.anexos(mails[1]);
    ASSERT_EQ(doEvento.size(), 3);
    int xmls = 0;
    for (const auto& a : doEvento) {
        // Both event files have this ending, so they are counted and each is checked for the event
        // code and the CT-e's key instead of being told apart by name.
        if (a.first.endsWith(QLatin1String("-procEventoCTe.xml"))) {
            ++xmls;
            EXPECT_TRUE(a.second.contains("110111")) << a.first.toStdString();
            EXPECT_TRUE(a.second.contains(chave.toLatin1())) << a.first.toStdString();
        }
    }
    EXPECT_EQ(xmls, 2);
    EXPECT_TRUE(oauth.anexo(mails[1], QLatin1String(".pdf")).second.startsWith("%PDF-"));
}

// The screens over the same data and component, as the program hands them in.
class TelasCteTest : public CteEmissaoTest {
protected:
    void SetUp() override {
        CteEmissaoTest::SetUp();
        // The screens build their context by calling this function, so it must be set before a
        // screen is created. It hands out plain pointers to objects the fixture owns; the screens
        // must not outlive them.
        Contexto = [this] {
            ContextoTransporte c;
            c.Conexao = conexao.get();
            c.Empresa = empresa.get();
            c.Ini = &ini;
            c.Usuario = QStringLiteral("operador");
            c.CNPJ = QString::fromLatin1(kCNPJ);
            c.Sessao = sessao(*s_db);
            c.ComponenteCTe = [this] { return &componente; };
            return c;
        };
    }
    void TearDown() override {
        // Cleared first because the function captures this fixture and points at what the base is
        // about to close.
        Contexto = nullptr;
        CteEmissaoTest::TearDown();
    }
    int quantosCTe() const { return ler(QStringLiteral(R"(select count(*) from "CTE")")).toInt(); }
    // Takes the place of the real dialog boxes for the whole test. An answer must be queued before
    // the action that opens its box, since the call does not return until the box is answered.
    ScopedScriptedDialogs dialogos;
};

// Drawn into TALVEX_SCREENSHOTS by tests/app/screenshots/take.sh.
void fotografarCTe(QWidget& tela, const QString& nome) {
    // Does nothing unless the variable is set, so a normal run neither shows a window nor writes a
    // file. The events are processed before the grab so that the layout is settled in the picture.
    if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS")) {
        tela.resize(1366, 680);
        tela.show();
        QApplication::processEvents();
        tela.grab().save(QString::fromLocal8Bit(pasta) + QLatin1Char('/') + nome);
    }
}

// The entry screen fits the smallest screen the program runs on; an incomplete header is refused in one
// "Atenção" box listing what is missing in order; leaving the page "Cadastro" while editing asks first, "No"
// staying, "Yes" dropping the new CT-e.
TEST_F(TelasCteTest, EntryScreenFitsRefusesAnIncompleteHeaderAndAsksBeforeLeaving) {
    TfrmEmissaoCTe t;
    const QSize m = t.minimumSizeHint();
    EXPECT_LE(m.width(), 1366);
    EXPECT_LE(m.height(), 660) << m.width() << "x" << m.height();

    t.btnIncluir->click();
    ASSERT_TRUE(t.Editando());
    EXPECT_EQ(t.pcPrincipal->tabText(t.pcPrincipal->currentIndex()), QStringLiteral("Cadastro"));
    EXPECT_FALSE(t.btnCTe->isEnabled());
    // Queued before Salvar(), whose box would otherwise find no answer.
    dialogos->Answer(mrOk);
    EXPECT_FALSE(t.Salvar());
    ASSERT_EQ(dialogos->Shown().size(), 1u);
    EXPECT_EQ(dialogos->Shown()[0].title, QStringLiteral("Atenção"));
    EXPECT_TRUE(dialogos->Shown()[0].text.startsWith(
        QStringLiteral("Informe o CFOP!\rInforme o Cidade de Emissão do CTe!\r")))
        << dialogos->Shown()[0].text.toStdString();
    EXPECT_TRUE(dialogos->Shown()[0].text.contains(QStringLiteral("Informe o Fator Peso!")));

    dialogos->Answer(mrNo);
    // Changing the page is what triggers the question. After "No" the index is back at 1 and the
    // edit still open.
    t.pcPrincipal->setCurrentIndex(0);
    EXPECT_EQ(t.pcPrincipal->currentIndex(), 1);
    EXPECT_TRUE(t.Editando());
    dialogos->Answer(mrYes);
    t.pcPrincipal->setCurrentIndex(0);
    // Three boxes in all: the refused save, the question answered "No" and the same question
    // answered "Yes".
    ASSERT_EQ(dialogos->Shown().size(), 3u);
    EXPECT_EQ(dialogos->Shown()[1].text, QStringLiteral("Sair e NÃO SALVAR as alterações?"));
    EXPECT_EQ(t.pcPrincipal->currentIndex(), 0);
    EXPECT_FALSE(t.Editando());
    EXPECT_TRUE(t.btnIncluir->isEnabled());
    EXPECT_EQ(quantosCTe(), 0);
    // No answer left over means that no expected box failed to open.
    EXPECT_EQ(dialogos->Pending(), 0);
}

// Documents imported through the screen's dialog (a broken file named, the rest in and recomputed), a
// vehicle picked by plate, then the delete: refused for an authorised CT-e, done after "Yes" otherwise.
TEST_F(TelasCteTest, ImportVehicleAndDeleteThroughTheEntryScreen) {
    TfrmEmissaoCTe t;
    t.Incluir();
    // Written straight into the screen's dataset instead of through its fields, since this test is
    // about the import and the delete.
    cabecalhoCTe(t.Dados());
    campo(t.Dados().Cabecalho(), "PRODUTO_PREDOMINANTE", QStringLiteral("MOVEIS"));
    const QString boa = nfe(10, "10.000", 1, "1000.00");
    // The XML is cut off after its opening tags, so it cannot be parsed even though its name looks
    // like that of an NF-e.
    const QString quebrada = arquivo(QStringLiteral("35170358716523000119550010000000991000000990-nfe.xml"),
                                     QByteArray("<nfeProc><NFe>"));
    // Several chosen files are given to the scripted dialog as one text, with a line break between
    // the paths.
    dialogos->AnswerFile(boa + QLatin1Char('\n') + quebrada);
    dialogos->Answer(mrOk);
    t.btnImportarXML->click();
    ASSERT_GE(dialogos->Shown().size(), 2u);
    EXPECT_EQ(dialogos->Shown()[0].title, QStringLiteral("Selecione um ou mais arquivo XML de NFe"));
    EXPECT_TRUE(dialogos->Shown()[1].text.startsWith(QStringLiteral("1 de 2 arquivo(s) importado(s).")))
        << dialogos->Shown()[1].text.toStdString();
    EXPECT_TRUE(dialogos->Shown()[1].text.contains(QFileInfo(quebrada).fileName()));
    EXPECT_EQ(t.windowTitle(), QStringLiteral("CTe"));
    EXPECT_EQ(t.Dados().Documentos().RecordCount(), 1);
    // The weight comes from the good file alone, 10.000, so the broken one added nothing to the
    // totals.
    EXPECT_DOUBLE_EQ(t.Dados().Cabecalho().FieldByName(QStringLiteral("Q_CARGA")).AsFloat(), 10.0);

    t.cbxPlaca->setCurrentText(QStringLiteral("ABC-1D23"));
    t.btnIncluirVeiculo->click();
    ASSERT_EQ(t.Dados().VeiculosCTe().RecordCount(), 1);
    EXPECT_EQ(t.Dados().VeiculosCTe().FieldByName(QStringLiteral("PLACA_VEICULO")).AsString(),
              QStringLiteral("ABC1D23"));
    ASSERT_TRUE(t.Salvar());
    t.pcDetalhes->setCurrentIndex(0);
    fotografarCTe(t, QStringLiteral("cte_cadastro.png"));
    const int cod = t.Dados().CodCTe();

    // The status is set by SQL, which spares a real send. The screen learns of it when the CT-e is
    // opened again on the next line.
    s_db->exec(QStringLiteral(R"(UPDATE "CTE" SET "STATUS_CTE_RET" = '100 - Autorizado o uso do CT-e')"));
    t.Dados().AbrirCTe(cod);
    // Two answers for one click: "Yes" to the question, then "Ok" to the message that refuses the
    // delete.
    dialogos->Answer(mrYes);
    dialogos->Answer(mrOk);
    t.btnExcluir->click();
    EXPECT_TRUE(dialogos->Messages().constLast().contains(QStringLiteral("não pode ser excluído")));
    EXPECT_EQ(quantosCTe(), 1);

    s_db->exec(QStringLiteral(R"(UPDATE "CTE" SET "STATUS_CTE_RET" = NULL)"));
    t.Dados().AbrirCTe(cod);
    dialogos->Answer(mrNo);
    t.btnExcluir->click();
    EXPECT_EQ(quantosCTe(), 1);
    dialogos->Answer(mrYes);
    t.btnExcluir->click();
    EXPECT_EQ(quantosCTe(), 0);
    // The delete must take the CT-e's documents with it and leave no orphan rows.
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "CTE_NFE")")).toInt(), 0);
    EXPECT_EQ(dialogos->Pending(), 0);
}

// The dialog sends with every component button off during the call, shows the answer's lines, refuses a
// second send with a message, stops a short justification, and confirms the settings only once written.
TEST_F(TelasCteTest, TheDialogSendsWithItsButtonsOffAndRefusesASecondSend) {
    TfrmEmissaoCTe t;
    montar(t.Dados());
    // The dialog is built on the entry screen and works on its data, which is why the screen's
    // status field is filled after the send.
    TfrmCTe d(t);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("CTe - Conhecimento de Transporte Eletrônico"));
    EXPECT_EQ(d.BotoesWS().size(), 15);
    QStringList rotulos;
    for (int i = 0; i < d.pcRespostas->count(); ++i)
        rotulos << d.pcRespostas->tabText(i);
    EXPECT_EQ(rotulos, QStringList({QStringLiteral("Respostas"), QStringLiteral("XML Resposta"),
                                    QStringLiteral("Log"), QStringLiteral("CTe"),
                                    QStringLiteral("Retorno Completo WS"), QStringLiteral("Dados")}));
    EXPECT_LE(d.minimumSizeHint().height(), 660);
    // Starts at -1 so that the 0 expected later proves two things: the hook did run, and no button
    // was enabled while it did.
    int ligados = -1;
    d.DuranteChamada = [&] {
        ligados = 0;
        for (QPushButton* b : d.BotoesWS())
            ligados += b->isEnabled() ? 1 : 0;
    };
    d.btnCriarEnviar->click();
    EXPECT_EQ(ligados, 0);
    EXPECT_TRUE(d.btnCriarEnviar->isEnabled());
    EXPECT_EQ(d.pcRespostas->currentWidget(), d.MemoDados);
    EXPECT_TRUE(d.MemoDados->toPlainText().contains(QStringLiteral("cStat: 100")));
    EXPECT_TRUE(d.WBResposta->toPlainText().startsWith(QStringLiteral("<?xml")));
    EXPECT_TRUE(t.edtStatusRet->text().startsWith(QStringLiteral("100 - ")))
        << t.edtStatusRet->text().toStdString();
    EXPECT_EQ(dacte.Impressos.size(), 1);
    fotografarCTe(d, QStringLiteral("cte_emissao.png"));

    dialogos->Answer(mrOk);
    d.btnCriarEnviar->click();
    ASSERT_EQ(dialogos->Messages().size(), 1);
    EXPECT_TRUE(dialogos->Messages()[0].startsWith(QStringLiteral("CTe já autorizado")));

    // 13 characters, two short of the limit, so the cancellation stops before any event is sent.
    dialogos->AnswerInput(QStringLiteral("curta demais!"));
    dialogos->Answer(mrOk);
    d.btnCancelamento->click();
    // The boxes so far: the refused second send, the input for the justification and the message
    // about its length.
    ASSERT_GE(dialogos->Shown().size(), 3u);
    EXPECT_EQ(dialogos->Shown()[1].title, QStringLiteral("WebServices Eventos: Cancelamento"));
    EXPECT_EQ(dialogos->Messages().constLast(),
              QStringLiteral("Digite 15 ou mais caracteres na Justificativa!"));
    EXPECT_TRUE(ler(QStringLiteral(R"(select "STATUS_CTE_RET" from "CTE")"))
                    .toString()
                    .startsWith(QStringLiteral("100")));

    d.edtAssunto->setText(QStringLiteral("Conhecimento da carga"));
    dialogos->Answer(mrOk);
    d.btnSalvarConfig->click();
    EXPECT_EQ(dialogos->Messages().constLast(), QStringLiteral("Configurações efetuadas com sucesso!"));

    // A settings file that cannot be written: its error, no success.
    const QString bloqueio = arquivo(QStringLiteral("bloqueio"), QByteArray("x"));
    // The path goes through a regular file as if it were a folder, so writing fails on any system
    // and for any user.
    TMemIniFile impossivel(bloqueio + QStringLiteral("/talvex.ini"));
    // The previous function is copied into the capture. Reaching it through Contexto by reference
    // would make the new function call itself without end.
    Contexto = [&, anterior = Contexto] {
        ContextoTransporte c = anterior();
        c.Ini = &impossivel;
        return c;
    };
    // Created after the replacement, so this screen and its dialog receive the ini that cannot be
    // written.
    TfrmEmissaoCTe outra;
    TfrmCTe semGravar(outra);
    const int antes = int(dialogos->Messages().size());
    dialogos->Answer(mrOk);
    semGravar.btnSalvarConfig->click();
    // Exactly one new message: the error stands alone, with no success message before or after it.
    ASSERT_EQ(dialogos->Messages().size(), antes + 1);
    EXPECT_TRUE(dialogos->Messages().constLast().contains(QStringLiteral("Não foi possível")))
        << dialogos->Messages().constLast().toStdString();
    EXPECT_EQ(dialogos->Pending(), 0);
}

} // namespace
