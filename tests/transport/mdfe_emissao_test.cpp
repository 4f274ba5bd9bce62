/*
 * Drives the issuing of manifests from saved rows to the simulated authority, the printer and the
 * mail server, all local to the test. A typical test calls preparado() to save a manifest and
 * build the issuing object over it, runs a step such as CriarEnviar, Encerrar or Cancelar, and
 * then compares three places: the answer or error, the MDFE row read by coluna(), and what the
 * simulator received. The row is the shared state that decides which step is allowed next. Later
 * tests cover mail by SMTP and OAuth2, and files picked by the operator.
 */
#include "transport/dao_mdfe.h"
#include "transport/mdfe_dados.h"
#include "transport/mdfe_emissao.h"
#include "transport/transport_exceptions.h"

#include "components/ruve_mail.h"
#include "fiscal/mdfe/print/damdfe_fr.h"
#include "platform/base/ini_file.h"
#include "platform/ui/report_print.h"
#include "tests/fiscal/mdfe/mdfe_simulador_fixture.h"

#include "loopback_smtp.h"
#include "tests/comm/envio_documento_oauth_fixture.h"
#include "transporte_fixture.h"

#include "test_paths.h"

#include <QFile>
#include <QFileInfo>

using namespace talvex::transport;
using namespace transporte_teste;

namespace {

// The DAMDFE printing into PDF files as a printer driver would; a failing printer raises as the print system
// does when the job cannot be spooled.
class DAMDFEDeTeste : public TRUVeMDFeDAMDFEFR {
public:
    // Has to be set before the first print, since the job's file name is built from it; SetUp
    // points it at the temporary folder.
    QString Pasta;
    bool Falhar = false;
    // Lists the jobs that got past the failure check. A job refused by Falhar is not in it, so its
    // size counts real printouts only.
    QStringList Impressos;

protected:
    // Called with the job before it is printed, which is the point where the output can be
    // redirected to a file or the failure raised.
    void PrepararImpressao(talvex::ui::PrintJob& AJob) override {
        if (Falhar)
            throw ERUVeException(QStringLiteral("Impressora fora de linha"));
        // Numbers the files from the count so far: the first job writes job1.pdf and the second
        // job2.pdf, so a later printout does not overwrite an earlier one.
        AJob.OutputFile = Pasta + QStringLiteral("/job%1.pdf").arg(Impressos.size() + 1);
        Impressos << AJob.OutputFile;
    }
};

// Joins the database side of the transport fixture with the component connected to the simulated
// authority. Its own members add a printer, a mail server and the settings.
class MdfeEmissaoTest : public TransporteTeste, public mdfe_simulador::ComponenteNoSimulador {
protected:
    void SetUp() override {
        TransporteTeste::SetUp();
        prepararComponente();
        // A fatal assertion inside prepararComponente returns only from that function. Without
        // this check SetUp would go on configuring a component that was not prepared.
        if (HasFatalFailure())
            return;
        damdfe.Pasta = pasta.path();
        // Preview and status windows are switched off so that printing runs without anyone to
        // close them.
        damdfe.MostraPreview = false;
        damdfe.MostraStatus = false;
        mdfe.SetDAMDFE(&damdfe);
        mail.Host = QStringLiteral("127.0.0.1");
        // The loopback server supplies its own port, so the port is read from it and not fixed
        // here.
        mail.Port = QString::number(smtp.port());
        mail.From = QStringLiteral("frota@transteste.test");
        mail.TimeOut = 3000;
        mdfe.SetMAIL(&mail);
        ajustesEnvioMdfe(ini);
        // Customer 9 is the payer the payment cases refer to. Its document is stored with
        // punctuation, and the fill test expects it in exactly that form.
        s_db->exec(
            QStringLiteral(R"(INSERT INTO "CADCLI" ("CODCLI", "RAZAOSOC", "CPF") VALUES (9, 'PAGADOR', )"
                           R"('11.222.333/0001-81'))"));
    }
    void TearDown() override {
        // The component holds a pointer to the printing object of this fixture, so it is detached
        // first. The issuing object goes next, because it was built over the data object that the
        // base fixture looks after.
        mdfe.SetDAMDFE(nullptr);
        emissao.reset();
        TransporteTeste::TearDown();
    }
    static QString cnpj() { return QString::fromLatin1(kCNPJ); }

    // A saved manifest carrying an NF-e, two CT-e, a trailer and the route.
    MdfeEmissao& preparado() {
        // Saves before building the issuing object, so the manifest already has a code and a row.
        // The documents add up to 1000 + 500 + 250 = 1750 in value and 100 + 50 + 25 = 175 in
        // weight, the totals the fill test expects.
        MdfeDados& d = abrir();
        cabecalhoCompleto(d);
        campo(d.Cabecalho(), "PRODUTO_PREDOMINANTE", QStringLiteral("MOVEIS"));
        documento(d, 10, chave(55, 10), 1000, 100);
        documento(d, 11, chave(57, 11), 500, 50);
        documento(d, 12, chave(57, 12), 250, 25);
        d.RecalcularTotais();
        d.Reboques().Append();
        d.DefinirReboque(QStringLiteral("REB-4E56"));
        d.Reboques().Post();
        d.Percurso().Append();
        // Typed in small letters on purpose; the filled manifest is expected to carry "SP".
        campo(d.Percurso(), "UFPER", QStringLiteral("sp"));
        d.Percurso().Post();
        d.Salvar();
        emissao = std::make_unique<MdfeEmissao>(d, mdfe, ini, cnpj());
        return *emissao;
    }
    // Reads the current manifest's row from the database and not from the open dataset, so it
    // shows what was really stored. A NULL and an empty text both come back as an empty string.
    QString coluna(const char* c) const {
        return ler(QStringLiteral(R"(select "%1" from "MDFE" where "CODMDFE" = %2)")
                       .arg(QLatin1String(c))
                       .arg(dados->CodMDFe()))
            .toString();
    }
    // Fills a manifest without sending it. The list is cleared first, so the new one is at index
    // 0; the returned reference points into that list and must not be used after the next Clear.
    RUVeMDFe::TMDFe& preencher() {
        mdfe.Manifestos().Clear();
        RUVeMDFe::TMDFe& m = mdfe.Manifestos().Add()->MDFe();
        PreencherMDFe(m, *dados, AjustesMDFe::Ler(ini, cnpj()));
        return m;
    }
    // Returns the message of the error raised by a step. The marker for no error differs from an
    // empty message, so tests can also assert that something failed without fixing its wording.
    // Exceptions of other types pass through.
    QString erroDe(const std::function<void()>& f) {
        try {
            f();
        } catch (const ERUVeException& e) {
            return e.Message();
        }
        return QStringLiteral("<sem erro>");
    }

    DAMDFEDeTeste damdfe;
    talvex::test::LoopbackSmtpServer smtp{talvex::test::LoopbackSmtpServer::Mode::Plain};
    TRUVeMail mail;
    // Settings live in memory, so what a test writes to them leaves no file behind.
    TMemIniFile ini;
    // Created by preparado() and not in SetUp, because it needs a saved manifest; a second call
    // replaces it.
    std::unique_ptr<MdfeEmissao> emissao;
};

// Refills the same manifest under three payment set-ups. The assertions on documents, plates,
// route and issuer repeat in each round, so a payment change that disturbs them is noticed too.
TEST_F(MdfeEmissaoTest, TheFillTakesEachKindPlatesWithoutHyphenAndThePaymentItsFormAllows) {
    preparado();
    // One payment set-up and its expected result. When temPagamento is false no payment group is
    // produced, so indPag and prazos are not looked at.
    struct Caso {
        const char* forma;
        QVariant pagador;
        int parcelas;
        bool temPagamento;
        RUVeMDFeConversao::TIndPag indPag;
        int prazos;
    };
    using RUVeMDFeConversao::TIndPag;
    // Each case saves two instalments. Payment on term exports both, cash payment exports none
    // although the rows exist, and without a payer the whole payment group is missing.
    const Caso casos[] = {{"A PRAZO", 9, 2, true, TIndPag::ipPrazo, 2},
                          {"A VISTA", 9, 2, true, TIndPag::ipVista, 0},
                          {"A PRAZO", QVariant(), 2, false, TIndPag::ipVista, 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.forma);
        // The rows of the previous round are deleted directly in the database. Locating the
        // manifest again then reloads the child datasets, and Alterar opens it for the new values;
        // without the reload they could still show the old rows.
        s_db->exec(QStringLiteral(R"(DELETE FROM "MDFE_PARCELAS"; DELETE FROM "MDFE_COMPONENTES")"));
        dados->LocalizarPorCodigo(dados->CodMDFe());
        dados->Alterar();
        campo(dados->Cabecalho(), "FORMA_PAGAMENTO", QString::fromLatin1(c.forma));
        campo(dados->Cabecalho(), "CODCLI_PAGAMENTO", c.pagador);
        campo(dados->Cabecalho(), "VALOR_CONTRATO_PAGAMENTO", 1750);
        dados->Componentes().Append();
        campo(dados->Componentes(), "DESCRICAO", QStringLiteral("Frete"));
        campo(dados->Componentes(), "VALOR", 1750);
        dados->Componentes().Post();
        for (int p = 1; p <= c.parcelas; ++p) {
            dados->Parcelas().Append();
            campo(dados->Parcelas(), "PARCELA", p);
            // Instalments 1 and 2 fall due on 10 and 20 March. Two of 875 make up the contract
            // value of 1750.
            campo(dados->Parcelas(), "VCTO", QDateTime(QDate(2025, 3, p * 10), QTime(0, 0)));
            campo(dados->Parcelas(), "VALOR", 875);
            dados->Parcelas().Post();
        }
        dados->Salvar();
        RUVeMDFe::TMDFe& m = preencher();
        EXPECT_EQ(m.tot.qNFe, 1);
        EXPECT_EQ(m.tot.qCTe, 2);
        // Both CT-e belong to the one unloading city, so they are grouped under the first entry
        // and not spread over several.
        EXPECT_EQ(m.infDoc.infMunDescarga[0]->infCTe.Count(), 2);
        EXPECT_DOUBLE_EQ(m.tot.vCarga, 1750);
        EXPECT_DOUBLE_EQ(m.tot.qCarga, 175);
        EXPECT_EQ(m.rodo.veicTracao.placa, QStringLiteral("ABC1D23"));
        EXPECT_EQ(m.rodo.veicTracao.tpRod, TTipoRodado::trCavaloMecanico);
        EXPECT_EQ(m.rodo.veicTracao.tpCar, TTipoCarroceria::tcFechada);
        ASSERT_EQ(m.rodo.veicReboque.Count(), 1);
        // The trailer was entered as "REB-4E56"; the hyphen is dropped in the filled manifest.
        EXPECT_EQ(m.rodo.veicReboque[0]->placa, QStringLiteral("REB4E56"));
        EXPECT_EQ(m.rodo.veicReboque[0]->capKG, 25000);
        EXPECT_EQ(m.rodo.veicTracao.condutor[0]->CPF, QStringLiteral("12345678909"));
        EXPECT_EQ(m.Ide.UFIni, QStringLiteral("SP"));
        EXPECT_EQ(m.Ide.UFFim, QStringLiteral("PR"));
        EXPECT_EQ(m.Ide.infPercurso[0]->UFPer, QStringLiteral("SP"));
        EXPECT_EQ(m.Ide.tpEmit, RUVeMDFeConversao::TTpEmitenteMDFe::teTransportadora);
        EXPECT_EQ(m.Ide.tpAmb, TRUVeTipoAmbiente::taHomologacao);
        // The postal code is a number here, so a leading zero is not kept: 01001000 becomes
        // 1001000.
        EXPECT_EQ(m.Emit.enderEmit.CEP, 1001000);
        EXPECT_EQ(m.seg[0]->xSeg, QStringLiteral("SEGURADORA TESTE"));
        // Fatal on purpose: the block below reads element 0, which exists only when the count is
        // right.
        ASSERT_EQ(m.rodo.infANTT.infPag.Count(), c.temPagamento ? 1 : 0);
        if (c.temPagamento) {
            const RUVeMDFe::TinfPagCollectionItem& pag = *m.rodo.infANTT.infPag[0];
            // Taken over as stored, punctuation included. The value comes from the customer's CPF
            // column, which here holds a company number.
            EXPECT_EQ(pag.CNPJCPF, QStringLiteral("11.222.333/0001-81"));
            EXPECT_EQ(pag.indPag, c.indPag);
            EXPECT_EQ(pag.infPrazo.Count(), c.prazos);
            ASSERT_EQ(pag.Comp.Count(), 1);
            // The component was entered with the description "Frete", and arrives as the freight
            // kind.
            EXPECT_EQ(pag.Comp[0]->tpComp, RUVeMDFeConversao::TComp::tcFrete);
        }
    }
}

TEST_F(MdfeEmissaoTest, ACompanyWithoutPostalCodeIsNamedInPortuguese) {
    preparado();
    s_db->exec(QStringLiteral(R"(UPDATE "CADEMP" SET "CEP" = NULL)"));
    // The company query still holds the row it read before the update. Closing and opening it
    // fetches the row again, now without a postal code.
    empresa->Close();
    empresa->Open();
    EXPECT_EQ(erroDe([&] { preencher(); }),
              QStringLiteral("A empresa não tem CEP: informe o CEP no cadastro da empresa."));
}

// Lets the printer fail right after an authorised send. The authorisation must already be in the
// row by then, and it must block a second send of the same manifest.
TEST_F(MdfeEmissaoTest, AnAuthorisedAnswerIsStoredBeforePrintingAndNeverSentAgain) {
    MdfeEmissao& e = preparado();
    damdfe.Falhar = true;
    // The printer failure comes back inside the answer and is not thrown, so the caller still
    // receives the authority's result next to it.
    const RespostaMDFe r = e.CriarEnviar();
    EXPECT_TRUE(r.Mensagem.contains(QStringLiteral("Impressora fora de linha"))) << r.Mensagem.toStdString();
    EXPECT_TRUE(r.Dados.contains(QStringLiteral("cStat: 100")));
    const QString chave = coluna("CHAVE_MDFE");
    ASSERT_EQ(chave.size(), 44);
    // The code occupies eight digits of the key from index 35, after state, year and month,
    // issuer, model, series, number and emission type: 2 + 4 + 14 + 2 + 3 + 9 + 1 = 35.
    EXPECT_EQ(chave.mid(35, 8), coluna("CMDF"));
    EXPECT_EQ(coluna("N_PROT_MDFE"), autoridade->protocolo(chave));
    EXPECT_TRUE(coluna("STATUS_MDFE_RET").startsWith(QStringLiteral("100 - ")))
        << coluna("STATUS_MDFE_RET").toStdString();
    EXPECT_FALSE(coluna("STATUS_MDFE_ENV").isEmpty());
    // The authorised file is found again, and prints when the printer is back.
    damdfe.Falhar = false;
    EXPECT_FALSE(e.PrecisaConfirmarImpressao());
    e.Imprimir(false);
    // One and not two: the failed attempt raised before its file was listed.
    EXPECT_EQ(damdfe.Impressos.size(), 1);
    EXPECT_TRUE(QFileInfo(e.CaminhoXML()).fileName().startsWith(chave));

    // Counts the sends so far. Both steps below must stop on the stored status before another
    // request reaches the authority, so the count has to stay the same.
    const int enviados = int(pedidos("MDFeRecepcaoSinc").size());
    for (const auto& passo :
         {std::function<void()>([&] { e.CriarEnviar(); }), std::function<void()>([&] { e.GerarMDFe(); })})
        EXPECT_TRUE(erroDe(passo).startsWith(QStringLiteral("MDFe já autorizado")))
            << erroDe(passo).toStdString();
    EXPECT_EQ(int(pedidos("MDFeRecepcaoSinc").size()), enviados);
}

TEST_F(MdfeEmissaoTest, ARejectionKeepsTheRowAndTheCodeForTheRetry) {
    MdfeEmissao& e = preparado();
    mdfe.Manifestos().Clear();
    // The code the first attempt draws is kept: the retry goes under the same key.
    preencher();
    // Filling alone already stores the drawn code in the row, before anything is sent. That is
    // what lets a retry build the same key.
    const QString codigo = coluna("CMDF");
    ASSERT_EQ(codigo.size(), 8);
    // The key is known only once the XML has been generated, so this is done here to tell the
    // simulator which key to refuse.
    mdfe.Manifestos().Items(0)->GerarXML();
    const QString chave = mdfe.Manifestos().Items(0)->NumID();
    autoridade->recusar(chave, 611, QStringLiteral("Rejeição: teste"));
    // The second round shows that a rejection leaves nothing that blocks a retry: the code stays,
    // while status and key remain empty. A stored key without a status would mean an unanswered
    // send, which a rejection is not.
    for (int tentativa = 1; tentativa <= 2; ++tentativa) {
        EXPECT_TRUE(erroDe([&] { e.CriarEnviar(); }).contains(QStringLiteral("Rejeição: teste")))
            << tentativa;
        EXPECT_EQ(coluna("CMDF"), codigo);
        EXPECT_EQ(coluna("STATUS_MDFE_RET"), QString());
        EXPECT_EQ(coluna("CHAVE_MDFE"), QString());
    }
    // The authority refuses only that key: both attempts carried it.
    EXPECT_EQ(pedidos("MDFeRecepcaoSinc").size(), 2u);
}

// A send that gets no final answer (the authority's server fails) may still stand at the authority: the
// manifest keeps its key and cannot be deleted until it is queried; the resend with an answer stores it.
TEST_F(MdfeEmissaoTest, ASendWithoutAnAnswerKeepsTheManifestUntilItIsQueried) {
    MdfeEmissao& e = preparado();
    ASSERT_EQ(coluna("CHAVE_MDFE"), QString());
    // An HTTP 500 with plain text is neither an authorisation nor a rejection, so the outcome at
    // the authority remains unknown.
    sefaz->responder(talvex::test::sefaz_mdfe::Recepcao,
                     {500, "text/plain", "Servico temporariamente indisponivel", 0});
    EXPECT_NE(erroDe([&] { e.CriarEnviar(); }), QStringLiteral("<sem erro>"));
    const QString chave = coluna("CHAVE_MDFE");
    // A key together with an empty status is how the row records a send without a final answer.
    // The deletion attempted next is refused because of that state.
    EXPECT_EQ(chave.size(), 44);
    EXPECT_EQ(coluna("STATUS_MDFE_RET"), QString());
    // The row changed during the send, so the manifest is located again to let the data object see
    // the stored key.
    dados->LocalizarPorCodigo(dados->CodMDFe());
    try {
        dados->Excluir();
        // Reached only if the deletion went through. It records the failure without leaving the
        // test, so the later checks still run.
        ADD_FAILURE() << "deleted";
    } catch (const ERegistroInvalido& erro) {
        EXPECT_TRUE(erro.Message().contains(QStringLiteral("não teve resposta final")))
            << erro.Message().toStdString();
    }
    // Drops the prepared failure, after which the simulator answers sends normally again.
    sefaz->esquecerRespostas(talvex::test::sefaz_mdfe::Recepcao);
    dados->LocalizarPorCodigo(dados->CodMDFe());
    EXPECT_TRUE(e.CriarEnviar().Dados.contains(QStringLiteral("cStat: 100")));
    // The resend used the key of the first attempt. A new key could leave two manifests at the
    // authority for one load.
    EXPECT_EQ(coluna("CHAVE_MDFE"), chave);
}

// Walks one manifest through its states: not yet authorised, authorised and queried, then closed.
// Closing is refused before the authorisation, and cancelling is refused after the closing.
TEST_F(MdfeEmissaoTest, ClosingAndCancellingStoreTheManifestsOwnStatus) {
    MdfeEmissao& e = preparado();
    EXPECT_EQ(erroDe([&] { e.Encerrar(); }), QStringLiteral("MDFE deve estar autorizado!"));
    e.CriarEnviar();
    e.Consultar();
    // A query stores the bare code, while the send stored the code followed by its text. Code that
    // tests the status therefore has to accept both "100" and "100 - ...".
    EXPECT_EQ(coluna("STATUS_MDFE_RET"), QStringLiteral("100"));
    EXPECT_FALSE(coluna("DATA_MDFE_REC").isEmpty());

    // Closing: registered, then the query says 132; the event names the unloading city and its state.
    e.Encerrar();
    EXPECT_EQ(coluna("STATUS_MDFE_RET"), QStringLiteral("132"));
    EXPECT_EQ(coluna("IDLOTE_EVENTO"), QStringLiteral("1"));
    ASSERT_FALSE(autoridade->eventosRecebidos().empty());
    // 110112 is the closing event. The state code it carries, 41, equals the first two digits of
    // the unloading city 4106902.
    EXPECT_EQ(autoridade->eventosRecebidos().back().tpEvento, QStringLiteral("110112"));
    EXPECT_TRUE(
        autoridade->eventosRecebidos().back().evento.contains(QStringLiteral("<cMun>4106902</cMun>")));
    EXPECT_TRUE(autoridade->eventosRecebidos().back().evento.contains(QStringLiteral("<cUF>41</cUF>")));
    EXPECT_EQ(erroDe([&] { e.Cancelar(QStringLiteral("justificativa de teste")); }),
              QStringLiteral("MDFE deve estar autorizado!"));
}

// Covers the limit on both sides with texts of exactly 14 and 15 characters, then a refused and an
// accepted cancellation of the same manifest.
TEST_F(MdfeEmissaoTest, CancellationTakesFifteenCharactersAndTheNextBatch) {
    MdfeEmissao& e = preparado();
    e.CriarEnviar();
    EXPECT_EQ(erroDe([&] { e.Cancelar(QStringLiteral("14 caracteres.")); }),
              QStringLiteral("Digite 15 ou mais caracteres na Justificativa!"));
    // From here the simulator refuses events. The attempt below leaves the manifest authorised but
    // still uses up batch 1, so the accepted one goes out as batch 2.
    autoridade->recusarEventos(573, QStringLiteral("Rejeição: Duplicidade de evento"));
    EXPECT_NE(erroDe([&] { e.Cancelar(QStringLiteral("15 caracteres..")); }), QStringLiteral("<sem erro>"));
    EXPECT_TRUE(coluna("STATUS_MDFE_RET").startsWith(QStringLiteral("100")));
    EXPECT_EQ(coluna("IDLOTE_EVENTO"), QStringLiteral("1"));
    // Code 0 with an empty text ends the refusals; the same cancellation is then accepted.
    autoridade->recusarEventos(0, QString());
    const RespostaMDFe r = e.Cancelar(QStringLiteral("15 caracteres.."));
    EXPECT_EQ(coluna("STATUS_MDFE_RET"), QStringLiteral("101"));
    EXPECT_EQ(coluna("IDLOTE_EVENTO"), QStringLiteral("2"));
    // The message reports the event's own result, 135, whereas the row stores the manifest's
    // status, 101. The two codes must not be mixed up, because later steps decide by the
    // manifest's status.
    EXPECT_TRUE(r.Mensagem.contains(QStringLiteral("cStat: 135"))) << r.Mensagem.toStdString();
    EXPECT_EQ(autoridade->eventosRecebidos().back().tpEvento, QStringLiteral("110111"));
}

TEST_F(MdfeEmissaoTest, ClosingAndCancellationDrawTheirBatchesFromOneCounter) {
    MdfeEmissao& e = preparado();
    e.CriarEnviar();
    // A refused closing spends batch 1; the cancellation that follows goes out as batch 2, not 1 again.
    autoridade->recusarEventos(573, QStringLiteral("Rejeição: Duplicidade de evento"));
    EXPECT_TRUE(erroDe([&] { e.Encerrar(); }).contains(QStringLiteral("Duplicidade")));
    // Compares the batch number in the request with the one in the row, so the counter stored is
    // the one that was really sent.
    EXPECT_EQ(mdfe.WebServices().EnvEvento().idLote, 1);
    EXPECT_EQ(coluna("IDLOTE_EVENTO"), QStringLiteral("1"));
    EXPECT_TRUE(coluna("STATUS_MDFE_RET").startsWith(QStringLiteral("100")));
    autoridade->recusarEventos(0, QString());
    e.Cancelar(QStringLiteral("carga devolvida ao remetente"));
    // The cancellation continues after the refused closing. Separate counters for the two kinds of
    // event would have given 1 here.
    EXPECT_EQ(mdfe.WebServices().EnvEvento().idLote, 2);
    EXPECT_EQ(coluna("IDLOTE_EVENTO"), QStringLiteral("2"));
    EXPECT_EQ(coluna("STATUS_MDFE_RET"), QStringLiteral("101"));
}

TEST_F(MdfeEmissaoTest, MailCarriesTheXmlAndThePdfOfAnAuthorisedManifest) {
    MdfeEmissao& e = preparado();
    // Nothing is authorised yet, so mailing must fail. The wording is left open; only the absence
    // of an error would break the test.
    EXPECT_NE(erroDe([&] { e.EnviarEmail(QStringLiteral("cliente@destino.test")); }),
              QStringLiteral("<sem erro>"));
    e.CriarEnviar();
    e.Assunto = QStringLiteral("MDFe emitido");
    e.Mensagem = QStringLiteral("Segue o manifesto.\nAtenciosamente");
    e.GravarConfiguracaoEmail();
    // The subject is emptied in memory, so the one found in the mail further down can only come
    // from the stored settings. The text contains a line break, which has to survive being written
    // and read back.
    e.Assunto.clear();
    e.LerConfiguracaoEmail();
    EXPECT_EQ(e.Mensagem, QStringLiteral("Segue o manifesto.\nAtenciosamente"));
    e.EnviarEmail(QStringLiteral("cliente@destino.test"));
    ASSERT_EQ(smtp.messages().size(), 1);
    // The list is kept in a local variable because the reference below points into it; taken from
    // a temporary, that reference would dangle.
    const QList<talvex::test::LoopbackSmtpServer::Received> recebidas = smtp.messages();
    const auto& m = recebidas.last();
    EXPECT_EQ(m.rcptTo, QStringList{QStringLiteral("cliente@destino.test")});
    // The attachment is named after the manifest's key, which the send has stored in the row by
    // now.
    EXPECT_TRUE(m.data.contains((coluna("CHAVE_MDFE") + QStringLiteral("-mdfe.xml")).toLatin1()));
    EXPECT_TRUE(m.data.contains(".pdf"));
    EXPECT_TRUE(m.data.contains("MDFe emitido"));
}

// With the manifest origin authorised, the manifest and its event go out through the authorised provider's
// server with the files the SMTP send attaches; the company's server is not used. Without the program's
// OAuth2 send, the operator is told so and nothing is made for the mail.
TEST_F(MdfeEmissaoTest, AnAuthorisedOriginMailsTheManifestAndItsEventThroughOAuth) {
    // The PDFs made for the mails go into the temporary folder, not into a default one.
    damdfe.SetPathPDF(pasta.filePath(QStringLiteral("pdf")));
    MdfeEmissao& e = preparado();
    e.CriarEnviar();
    e.Assunto = QStringLiteral("MDFe emitido");
    e.Mensagem = QStringLiteral("Segue o manifesto.\nAtenciosamente");
    e.GravarConfiguracaoEmail();
    // Sets up the simulated OAuth2 authorisation over the same settings the issuing object reads.
    // The mail settings are therefore read again after it.
    talvex::test::EnvioDocumentoOAuthSimulado oauth(ini, mdfe_simulador::pkiSefaz(),
                                                    QStringLiteral("EmailMDFE"));
    e.LerConfiguracaoEmail();

    // The spaces around the address are deliberate: the recipient checked below has none.
    e.EnviarEmail(QStringLiteral(" cliente@destino.test "));
    const QString fx = talvex::test::fixturePath(QStringLiteral("mdfe/rodoviario_completo.xml"));
    // The event mail works from two files given by path and is independent of the manifest just
    // sent, which is why its attachment carries another key.
    e.EnviarEmailEvento(QStringLiteral("cliente@destino.test"), fx,
                        talvex::test::fixturePath(QStringLiteral("mdfe/eventos/cancelamento_proc.xml")));
    // An empty SMTP server shows that the authorised route replaces the ordinary one and does not
    // run in addition to it.
    EXPECT_TRUE(smtp.messages().isEmpty());
    const auto mails = oauth.recebidas();
    ASSERT_EQ(mails.size(), 2);
    for (const auto& m : mails) {
        EXPECT_EQ(m.rcptTo, QStringList{QStringLiteral("cliente@destino.test")});
        const auto mime = talvex::test::parseMime(m.data);
        EXPECT_EQ(talvex::test::decodeHeader(mime.header("subject")), QStringLiteral("MDFe emitido"));
        // Mail text travels with CRLF line ends, so the carriage returns are removed before
        // comparing with the text as it was typed.
        EXPECT_EQ(oauth.texto(m).remove(u'\r'), QStringLiteral("Segue o manifesto.\nAtenciosamente"));
    }
    const QString chave = coluna("CHAVE_MDFE");
    const auto documento = oauth.anexos(mails[0]);
    ASSERT_EQ(documento.size(), 2);
    const auto xml = oauth.anexo(mails[0], QLatin1String(".xml"));
    EXPECT_EQ(xml.first, chave + QStringLiteral("-mdfe.xml"));
    EXPECT_TRUE(xml.second.contains(chave.toLatin1()));
    EXPECT_TRUE(oauth.anexo(mails[0], QLatin1String(".pdf")).second.startsWith("%PDF-"));
    ASSERT_EQ(oauth.anexos(mails[1]).size(), 2);
    const auto xmlEvento = oauth.anexo(mails[1], QLatin1String(".xml"));
    // The name is built from the event type, the manifest's key and the sequence: 110111, then the
    // 44 digits, then 01.
    EXPECT_EQ(xmlEvento.first,
              QStringLiteral("1101113524030615725000011658001000000101110203141601-procEventoMDFe.xml"));
    EXPECT_TRUE(xmlEvento.second.contains("110111"));
    EXPECT_TRUE(oauth.anexo(mails[1], QLatin1String(".pdf")).second.startsWith("%PDF-"));

    // No OAuth2 send installed: the installation's message, before any printout.
    talvex::finance::EmailDocumentoOAuth::Fabrica = nullptr;
    const QStringList impressos = damdfe.Impressos;
    const QString esperado =
        QStringLiteral("Há uma autorização OAuth2 de e-mail configurada, mas o envio por "
                       "OAuth2 não está disponível nesta instalação.");
    EXPECT_EQ(erroDe([&] { e.EnviarEmail(QStringLiteral("cliente@destino.test")); }), esperado);
    EXPECT_EQ(erroDe([&] { e.EnviarEmailEvento(QStringLiteral("cliente@destino.test"), fx, fx); }), esperado);
    // Still the two mails from before: neither refused attempt was delivered through the provider
    // or fell back to the company's server.
    EXPECT_EQ(oauth.recebidas().size(), 2);
    EXPECT_TRUE(smtp.messages().isEmpty());
}

// The shipped manifests and events picked as an operator new to the screen might pick them, and hand-made
// bad files: each either reads or stops with a message naming the file and what to choose instead.
TEST_F(MdfeEmissaoTest, ShippedAndBadFilesReadOrSayWhatToPick) {
    const auto fx = [](const char* nome) {
        return talvex::test::fixturePath(QStringLiteral("mdfe/") + QString::fromLatin1(nome));
    };
    // Writes a hand-made file and returns its path. The local QFile closes on return, so the
    // content is on disk before the file is read.
    const auto feito = [this](const char* nome, const QByteArray& conteudo) {
        const QString p = pasta.filePath(QString::fromLatin1(nome));
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return p;
    };
    QFile completo(fx("rodoviario_completo.xml"));
    ASSERT_TRUE(completo.open(QIODevice::ReadOnly));
    // Cutting a good manifest after 1500 bytes gives a file that starts like a real one but ends
    // in the middle, unlike the empty file and the plain text.
    const QString cortado = feito("cortado-mdfe.xml", completo.readAll().left(1500));
    const QString vazio = feito("vazio-mdfe.xml", QByteArray());
    const QString texto = feito("anotacoes.xml", "placa ABC1D23, saída às 8h");
    damdfe.SetPathPDF(pasta.filePath(QStringLiteral("pdf")));
    MdfeEmissao& e = preparado();

    const QString valido = QStringLiteral("Manifesto Eletrônico de Documentos Fiscais Valido");
    // One pair of picked files and the start of the expected answer. An event with an empty
    // manifest path is a case too: the driver event is printed on its own. With both files given,
    // the event has to belong to that manifest.
    const struct {
        QString mdfe, evento; // evento empty: "Validar" of the manifest; otherwise "PDF Evento"
        QString espera;       // the answer or the start of the message
    } casos[] = {
        {fx("rodoviario_completo.xml"), {}, valido},
        {fx("propria_nfe.xml"), {}, valido},
        {fx("aereo.xml"), {}, valido},
        {fx("aquaviario.xml"), {}, valido},
        {fx("ferroviario.xml"), {}, valido},
        {fx("rodoviario_100.xml"),
         {},
         QStringLiteral("O arquivo \"rodoviario_100.xml\" traz um MDFe do leiaute 1.00")},
        {fx("eventos/cancelamento.xml"),
         {},
         QStringLiteral("O arquivo \"cancelamento.xml\" não contém um MDFe")},
        {cortado, {}, QStringLiteral("O arquivo \"cortado-mdfe.xml\" não pôde ser lido como MDFe")},
        {vazio, {}, QStringLiteral("O arquivo \"vazio-mdfe.xml\" não pôde ser lido como MDFe")},
        {texto, {}, QStringLiteral("O arquivo \"anotacoes.xml\" não pôde ser lido como MDFe (XML")},
        {pasta.filePath(QStringLiteral("sumiu-mdfe.xml")),
         {},
         QStringLiteral("O arquivo \"") + pasta.filePath(QStringLiteral("sumiu-mdfe.xml")) +
             QStringLiteral("\" não foi encontrado")},
        {fx("rodoviario_completo.xml"), fx("eventos/cancelamento_proc.xml"), QStringLiteral("110111")},
        {fx("rodoviario_completo.xml"), fx("eventos/encerramento_terceiro_proc.xml"),
         QStringLiteral("110112")},
        {QString(), fx("eventos/condutor.xml"), QStringLiteral("110114")},
        {fx("rodoviario_completo.xml"), fx("aereo.xml"),
         QStringLiteral("O arquivo \"aereo.xml\" não contém um evento de MDFe")},
        {fx("aereo.xml"), fx("eventos/cancelamento_proc.xml"),
         QStringLiteral("O evento \"cancelamento_proc.xml\" é do MDFe de chave "
                        "35240306157250000116580010000001011102031416")},
        {fx("eventos/encerramento.xml"), fx("eventos/cancelamento_proc.xml"),
         QStringLiteral("O arquivo \"encerramento.xml\" não contém um MDFe")},
        {fx("rodoviario_completo.xml"), texto,
         QStringLiteral("O arquivo \"anotacoes.xml\" não pôde ser lido como evento de MDFe (XML")},
        {fx("rodoviario_completo.xml"), pasta.filePath(QStringLiteral("sumiu.xml")),
         QStringLiteral("O arquivo \"") + pasta.filePath(QStringLiteral("sumiu.xml")) +
             QStringLiteral("\" não foi encontrado")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(
            (QFileInfo(c.mdfe).fileName() + QLatin1Char(' ') + QFileInfo(c.evento).fileName()).toStdString());
        // Collects the outcome of either path, the validation text, the PDF's name or the error
        // message, so a single comparison covers all three.
        QString resposta;
        try {
            if (c.evento.isEmpty()) {
                resposta = e.Validar(c.mdfe);
            } else {
                e.ImprimirEvento(c.mdfe, c.evento, true);
                // The event's PDF, named by its type and its manifest's key.
                const QFileInfo pdf(damdfe.ArquivoPDF());
                EXPECT_TRUE(pdf.exists()) << pdf.filePath().toStdString();
                // The size limit tells a rendered document from an empty or barely started file.
                EXPECT_GT(pdf.size(), 1000);
                // The file name begins with the event type, which is what the printing cases
                // expect: 110111 for a cancellation, 110112 for a closing, 110114 for a driver.
                resposta = pdf.fileName();
            }
        } catch (const ERUVeException& x) {
            resposta = x.Message();
        }
        EXPECT_TRUE(resposta.startsWith(c.espera)) << resposta.toStdString();
        // The word would come from the text of a standard library exception, which says nothing to
        // an operator choosing files.
        EXPECT_FALSE(resposta.contains(QStringLiteral("vector"))) << resposta.toStdString();
    }
}

// The saved XML moved away: the operator is asked for it, and a file of another manifest or a broken one is
// refused before anything goes to the authority; the right file then closes the manifest.
TEST_F(MdfeEmissaoTest, AFilePickedForTheManifestMustBeItsOwn) {
    const QString outro = talvex::test::fixturePath(QStringLiteral("mdfe/aereo.xml"));
    MdfeEmissao& e = preparado();
    e.CriarEnviar();
    // Loads the stored file first, so that CaminhoXML gives the path to move away.
    ASSERT_TRUE(e.CarregarXMLMDFe());
    const QString salvo = e.CaminhoXML();
    ASSERT_TRUE(QFileInfo::exists(salvo));
    const QString guardado = pasta.filePath(QStringLiteral("guardado.xml"));
    // With the saved file gone from its place, Encerrar has to ask for one through
    // EscolherArquivo.
    ASSERT_TRUE(QFile::rename(salvo, guardado));
    const QString quebrado = pasta.filePath(QStringLiteral("quebrado.xml"));
    {
        // The inner block closes the file before it is picked, so its content is complete on disk.
        QFile f(quebrado);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<mdfeProc><MDFe><infMDFe");
    }
    QString escolhido;
    // Stands in for the file dialog. It captures the variable by reference, so each assignment to
    // it below changes what the next call picks.
    e.EscolherArquivo = [&](const QString&, const QString&, const QString&, const QString&) {
        return escolhido;
    };
    // Taken after the authorisation and before the attempts, so that a picked file that is refused
    // can be shown to have sent no event.
    const size_t eventos = autoridade->eventosRecebidos().size();
    const QString chave = coluna("CHAVE_MDFE");
    const struct {
        QString arquivo, espera;
    } recusas[] = {
        {outro, QStringLiteral("O arquivo \"aereo.xml\" é do MDFe de chave "
                               "35240306157250000116580010000001031102031437, não deste MDFe (chave ") +
                    chave},
        {quebrado, QStringLiteral("O arquivo \"quebrado.xml\" não pôde ser lido como MDFe")}};
    for (const auto& r : recusas) {
        escolhido = r.arquivo;
        const QString erro = erroDe([&] { e.Encerrar(); });
        EXPECT_TRUE(erro.startsWith(r.espera)) << erro.toStdString();
        // A refused file must leave neither its path nor a loaded manifest behind; otherwise the
        // next step could work on the wrong one.
        EXPECT_TRUE(e.CaminhoXML().isEmpty());
        EXPECT_EQ(mdfe.Manifestos().Count(), 0);
    }
    EXPECT_EQ(autoridade->eventosRecebidos().size(), eventos);
    EXPECT_TRUE(coluna("STATUS_MDFE_RET").startsWith(QStringLiteral("100 - ")));
    // Still 0, because the refusal happens before a batch is drawn. An event refused by the
    // authority, in contrast, does use up its number.
    EXPECT_EQ(coluna("IDLOTE_EVENTO"), QStringLiteral("0"));

    escolhido = guardado;
    // The moved file holds the manifest's own key, so it is accepted under its new name and the
    // closing goes through.
    e.Encerrar();
    EXPECT_EQ(coluna("STATUS_MDFE_RET"), QStringLiteral("132"));
    EXPECT_EQ(autoridade->eventosRecebidos().back().chMDFe, chave);
}

} // namespace
