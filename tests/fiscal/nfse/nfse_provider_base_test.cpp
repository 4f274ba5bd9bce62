// The provider base's operation template, its helpers and its default code tables, through a provider that
// builds a fixed message and a client that answers from the test (no network).

#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_provider_base.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/convert_error.h"
#include "qstring_print.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace RUVeNFSeXConversao;
using namespace talvex::nfse;

namespace {

// Records which of its operations ran; answers with `resposta` or raises `falha`.
class ClienteFalso : public TRUVeNFSeXWebserviceSoap11 {
public:
    // The call list is held by reference, not copied: provider and client append to one log, so a
    // test can check the order across both. The two strings are copies, so they keep what the
    // provider held when the client was built.
    ClienteFalso(TRUVeDFe* o, TMetodo m, QStringList& c, QString r, QString f)
        : TRUVeNFSeXWebserviceSoap11(o, m, QString()), chamadas(c), resposta(std::move(r)),
          falha(std::move(f)) {}
// Defines one override per client operation. Each logs "Name:prefix", for example "Cancelar:15",
// and stores both envelopes before it may throw, because the failure test expects the envelopes to
// survive a call that raised.
#define OP(Nome)                                                                                             \
    QString Nome(const QString&, const QString& msg) override {                                              \
        chamadas << QStringLiteral(#Nome) + QLatin1Char(':') + Prefixo();                                    \
        FPEnvio = QStringLiteral("env:") + msg;                                                              \
        FPRetorno = QStringLiteral("ret");                                                                   \
        if (!falha.isEmpty())                                                                                \
            throw std::runtime_error(falha.toStdString());                                                   \
        return resposta;                                                                                     \
    }
    // clang-format off
    OP(Recepcionar) OP(ConsultarLote) OP(ConsultarSituacao) OP(ConsultarNFSePorRps) OP(ConsultarNFSe)
    OP(ConsultarNFSePorChave) OP(ConsultarNFSePorFaixa) OP(ConsultarNFSeServicoPrestado)
    OP(ConsultarNFSeServicoTomado) OP(ConsultarLinkNFSe) OP(Cancelar) OP(GerarNFSe) OP(RecepcionarSincrono)
    OP(SubstituirNFSe) OP(GerarToken) OP(TesteEnvio) OP(EnviarEvento) OP(ConsultarEvento) OP(ConsultarDFe)
    OP(ConsultarParam) OP(ConsultarSeqRps) OP(ObterDANFSE)
#undef OP
    QStringList& chamadas;
    // clang-format on
    QString resposta, falha;
};

// Every Preparar writes a fixed message (or the error the test asks for); every TratarRetorno notes itself.
class ProvedorFalso : public TRUVeNFSeXProvider {
public:
    using TRUVeNFSeXProvider::AssinarMensagem;
    using TRUVeNFSeXProvider::TRUVeNFSeXProvider;

    void AlteraVersao(TVersaoNFSe&) override {}
    bool SuportaVersao(TVersaoNFSe) override { return true; }

    // Single ordered log for Preparar, client creation, the client call and TratarRetorno. Tests
    // that run several operations clear it before each one.
    QStringList chamadas;
    // Well formed and carrying an Id, so no step rejects it by default; a test that needs a broken
    // or different message replaces it.
    QString mensagem = QStringLiteral("<Pedido Id=\"p1\"><x/></Pedido>");
    QStringList errosPreparar; // codes Preparar records
    // An empty falha means the client answers with resposta; any other text is thrown. Both are
    // read when the client is created, so they must be set before the operation is called.
    QString resposta = QStringLiteral("<Resposta/>"), falha;
    // These three callbacks are optional and skipped while empty. They run after the default work
    // of their hook, so they can overwrite what it put in the answer or throw from inside it.
    std::function<void(TNFSeEmiteResponse&)> aoPrepararEmite;
    std::function<void(TNFSeCancelaNFSeResponse&)> aoPrepararCancela;
    std::function<void(TNFSeEmiteResponse&)> aoTratarEmite;

protected:
    // Logs "cliente" at creation, before any operation on it runs. Tests rely on that entry being
    // absent to prove that an operation stopped before it had anything to send with.
    std::unique_ptr<TRUVeNFSeXWebservice> InstanciarClienteWebservice(TMetodo m) override {
        chamadas << QStringLiteral("cliente");
        return std::make_unique<ClienteFalso>(&Owner(), m, chamadas, resposta, falha);
    }
    // Shared body of every Preparar. The message is filled in even when errors are recorded, so an
    // operation that stops afterwards does so because of the errors and not because the message is
    // empty.
    void preparar(TNFSeWebserviceResponse& r, const char* nome) {
        chamadas << QString::fromLatin1(nome);
        r.ArquivoEnvio = mensagem;
        for (const QString& c : errosPreparar)
            AdicionarErro(r, c, QStringLiteral("erro ") + c);
    }
// Generates the Preparar and TratarRetorno pair of one operation, logged with a leading "P" or
// "T". Emite and CancelaNFSe are written out by hand further down because they also call the
// test's callbacks.
#define GANCHOS(Op, Resposta)                                                                                \
    void Preparar##Op(Resposta& r) override {                                                                \
        preparar(r, "P" #Op);                                                                                \
    }                                                                                                        \
    void TratarRetorno##Op(Resposta& r) override {                                                           \
        chamadas << QStringLiteral("T" #Op);                                                                 \
        lido(r);                                                                                             \
    }
    // The first argument must equal the name used in operacoes(), since the order test builds its
    // expected entries by putting "P" or "T" before that name.
    GANCHOS(ConsultaSituacao, TNFSeConsultaSituacaoResponse)
    GANCHOS(ConsultaLoteRps, TNFSeConsultaLoteRpsResponse)
    GANCHOS(ConsultaNFSeporRps, TNFSeConsultaNFSeporRpsResponse)
    GANCHOS(ConsultaNFSe, TNFSeConsultaNFSeResponse)
    GANCHOS(ConsultaLinkNFSe, TNFSeConsultaLinkNFSeResponse)
    GANCHOS(SubstituiNFSe, TNFSeSubstituiNFSeResponse)
    GANCHOS(GerarToken, TNFSeGerarTokenResponse)
    GANCHOS(EnviarEvento, TNFSeEnviarEventoResponse)
    GANCHOS(ConsultarEvento, TNFSeConsultarEventoResponse)
    GANCHOS(ConsultarDFe, TNFSeConsultarDFeResponse)
    GANCHOS(ConsultarParam, TNFSeConsultarParamResponse)
    GANCHOS(ConsultarSeqRps, TNFSeConsultarSeqRpsResponse)
    GANCHOS(ObterDANFSE, TNFSeObterDANFSEResponse)
#undef GANCHOS
    void PrepararEmite(TNFSeEmiteResponse& r) override {
        preparar(r, "PEmite");
        // Called after the message and errors are in place, so the callback has the last word on
        // the answer, including on ModoEnvio.
        if (aoPrepararEmite)
            aoPrepararEmite(r);
    }
    void TratarRetornoEmite(TNFSeEmiteResponse& r) override {
        chamadas << QStringLiteral("TEmite");
        lido(r);
        // The answer is already filled as a good one here, so a callback that throws shows that
        // the reading's failure outweighs data already taken.
        if (aoTratarEmite)
            aoTratarEmite(r);
    }
    // Reached from CancelaNFSe and also from SubstituiNFSe, which prepares a cancel request before
    // its own. The callback can therefore drive the substitution test as well.
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) override {
        preparar(r, "PCancelaNFSe");
        if (aoPrepararCancela)
            aoPrepararCancela(r);
    }
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& r) override {
        chamadas << QStringLiteral("TCancelaNFSe");
        lido(r);
    }
    // What a reading takes from its city's answer: without it the frame takes no answer for a success.
    static void lido(TNFSeWebserviceResponse& r) {
        r.Situacao = QStringLiteral("1");
        // The parameter is the common base, so the cast picks out the answer types that need more
        // than Situacao. For the others it yields null and the assignment is skipped.
        if (auto* t = dynamic_cast<TNFSeGerarTokenResponse*>(&r))
            t->Token = QStringLiteral("token");
        if (auto* p = dynamic_cast<TNFSeConsultarParamResponse*>(&r))
            p->Parametros = QStringList{QStringLiteral("Alíquota: 2")};
    }
};

// Builds a new component, provider and temporary folder for each test, so settings changed in one
// test do not reach another. Tests act through prov, read answers through ws and check transitions
// in estados.
class ProvedorBase : public ::testing::Test {
protected:
    void SetUp() override {
        // The factory keeps the concrete pointer in prov while handing it to the component. Both
        // then share one provider, and a test can set its message and callbacks although the
        // component sees only the interface.
        nfse = std::make_unique<TRUVeNFSeX>(
            [this](TRUVeNFSeX& c) { return prov = TRUVeNFSeXProvider::Criar<ProvedorFalso>(c); });
        // Both paths point at the temporary folder, so batch files written and schemas read by the
        // tests stay there and disappear with the fixture.
        nfse->Configuracoes().Arquivos().SetPathSalvar(dir.path());
        nfse->Configuracoes().Arquivos().SetPathSchemas(dir.path());
        nfse->Configuracoes().Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
        // A fatal check, because the next statement dereferences prov, which the factory has to
        // have set.
        ASSERT_TRUE(nfse->SetProvider());
        prov->GetConfigSchemas().Validar = false; // no schema package for the fixed message
        // Hooked up after the provider is in place, so estados starts empty and holds only the
        // transitions of the operations a test runs.
        nfse->OnStatusChange = [this] { estados << nfse->Status(); };
        // Non-owning pointer into the component; it is valid only as long as nfse is.
        ws = &nfse->WebService();
    }
    // Declared before nfse so that it is destroyed after it: the folder is removed only once the
    // component is gone.
    QTemporaryDir dir;
    std::unique_ptr<TRUVeNFSeX> nfse;
    std::shared_ptr<ProvedorFalso> prov;
    TWebServices* ws = nullptr;
    QList<TStatusRUVeNFSe> estados;
};

// One row of the table that lets a test run the same checks over every operation in it: how to
// call it, where its answer lives, and which status and client operation to expect.
struct Operacao {
    const char* nome;
    std::function<void(IRUVeNFSeXProvider&)> chamar;
    // Returns the answer as its common base. The lambdas in the table must spell out the reference
    // return type: with a deduced one they would return a copy, and the reference taken from it
    // would dangle.
    std::function<TNFSeWebserviceResponse&(TWebServices&)> resposta;
    TStatusRUVeNFSe status;
    // Name without the prefix. Emite lists "GerarNFSe" because with the modes left at their
    // defaults it takes the single-document route; the other routes are covered by
    // EmissionByModeChoosesMethodClientAndLimits.
    QString cliente; // the client operation that runs
    QString* schema; // filled per test
    // Read only by the order test, to tell the link query from the other operations that share the
    // status stNFSeConsulta.
    TMetodo metodo;
};

// Builds a new table on each call. GeraLote is not in it, because it creates no client and so
// cannot satisfy the checks made here; it has its own test.
std::vector<Operacao> operacoes() {
    using S = TStatusRUVeNFSe;
    return {
        {"Emite", [](auto& p) { p.Emite(); }, [](auto& w) -> TNFSeWebserviceResponse& { return w.Emite(); },
         S::stNFSeRecepcao, "GerarNFSe", nullptr, TMetodo::tmGerar},
        {"ConsultaSituacao", [](auto& p) { p.ConsultaSituacao(); },
         [](auto& w) -> TNFSeWebserviceResponse& { return w.ConsultaSituacao(); }, S::stNFSeConsultaSituacao,
         "ConsultarSituacao", nullptr, TMetodo::tmConsultarSituacao},
        {"ConsultaLoteRps", [](auto& p) { p.ConsultaLoteRps(); },
         [](auto& w) -> TNFSeWebserviceResponse& { return w.ConsultaLoteRps(); }, S::stNFSeConsulta,
         "ConsultarLote", nullptr, TMetodo::tmConsultarLote},
        {"ConsultaNFSeporRps", [](auto& p) { p.ConsultaNFSeporRps(); },
         [](auto& w) -> TNFSeWebserviceResponse& { return w.ConsultaNFSeporRps(); }, S::stNFSeConsulta,
         "ConsultarNFSePorRps", nullptr, TMetodo::tmConsultarNFSePorRps},
        {"ConsultaNFSe", [](auto& p) { p.ConsultaNFSe(); },
         [](auto& w) -> TNFSeWebserviceResponse& { return w.ConsultaNFSe(); }, S::stNFSeConsulta,
         "ConsultarNFSe", nullptr, TMetodo::tmConsultarNFSe},
        {"ConsultaLinkNFSe", [](auto& p) { p.ConsultaLinkNFSe(); },
         [](auto& w) -> TNFSeWebserviceResponse& { return w.ConsultaLinkNFSe(); }, S::stNFSeConsulta,
         "ConsultarLinkNFSe", nullptr, TMetodo::tmConsultarLinkNFSe},
        {"CancelaNFSe", [](auto& p) { p.CancelaNFSe(); },
         [](auto& w) -> TNFSeWebserviceResponse& { return w.CancelaNFSe(); }, S::stNFSeCancelamento,
         "Cancelar", nullptr, TMetodo::tmCancelarNFSe},
        {"SubstituiNFSe", [](auto& p) { p.SubstituiNFSe(); },
         [](auto& w) -> TNFSeWebserviceResponse& { return w.SubstituiNFSe(); }, S::stNFSeSubstituicao,
         "SubstituirNFSe", nullptr, TMetodo::tmSubstituirNFSe},
        {"GerarToken", [](auto& p) { p.GerarToken(); },
         [](auto& w) -> TNFSeWebserviceResponse& { return w.GerarToken(); }, S::stNFSeGerarToken,
         "GerarToken", nullptr, TMetodo::tmGerarToken},
        {"EnviarEvento", [](auto& p) { p.EnviarEvento(); },
         [](auto& w) -> TNFSeWebserviceResponse& { return w.EnviarEvento(); }, S::stNFSeGerarToken,
         "EnviarEvento", nullptr, TMetodo::tmEnviarEvento},
        {"ConsultarEvento", [](auto& p) { p.ConsultarEvento(); },
         [](auto& w) -> TNFSeWebserviceResponse& { return w.ConsultarEvento(); }, S::stNFSeConsultarEvento,
         "ConsultarEvento", nullptr, TMetodo::tmConsultarEvento},
        {"ConsultarDFe", [](auto& p) { p.ConsultarDFe(); },
         [](auto& w) -> TNFSeWebserviceResponse& { return w.ConsultarDFe(); }, S::stNFSeConsultarDFe,
         "ConsultarDFe", nullptr, TMetodo::tmConsultarDFe},
        {"ConsultarParam", [](auto& p) { p.ConsultarParam(); },
         [](auto& w) -> TNFSeWebserviceResponse& { return w.ConsultarParam(); }, S::stNFSeConsultarParam,
         "ConsultarParam", nullptr, TMetodo::tmConsultarParam},
        {"ConsultarSeqRps", [](auto& p) { p.ConsultarSeqRps(); },
         [](auto& w) -> TNFSeWebserviceResponse& { return w.ConsultarSeqRps(); }, S::stNFSeConsultarSeqRps,
         "ConsultarSeqRps", nullptr, TMetodo::tmConsultarSeqRps},
        {"ObterDANFSE", [](auto& p) { p.ObterDANFSE(); },
         [](auto& w) -> TNFSeWebserviceResponse& { return w.ObterDANFSE(); }, S::stNFSEObterDANFSE,
         "ObterDANFSE", nullptr, TMetodo::tmObterDANFSE},
    };
}

// Cuts each entry at its first colon, so "Cancelar:15" becomes "Cancelar", while entries without a
// colon, such as "cliente", stay whole. It works on its own copy, leaving the recorded log as it
// was.
QStringList semPrefixo(QStringList l) {
    for (QString& s : l)
        s = s.section(QLatin1Char(':'), 0, 0);
    return l;
}

} // namespace

// Pins the common sequence: the answer is cleared, Preparar runs, a client is created, the request
// is sent, the reading runs, and the status returns to idle.
TEST_F(ProvedorBase, EveryOperationRunsTheTemplateInOrderAndEndsIdle) {
    using S = TStatusRUVeNFSe;
    for (const Operacao& op : operacoes()) {
        SCOPED_TRACE(op.nome);
        prov->chamadas.clear();
        estados.clear();
        // Taken before the call and read after it, so the operation has to reuse the component's
        // answer object in place and not swap it for a new one.
        TNFSeWebserviceResponse& r = op.resposta(*ws);
        // Plants an error as if left by an earlier call. Errors present after Preparar stop an
        // operation, so without clearing first, one failure would block every later call.
        TNFSeEventoCollectionItem* velho = r.Erros().Add();
        velho->Codigo = QStringLiteral("velho");
        op.chamar(*prov);
        const QString p = QStringLiteral("P") + QString::fromLatin1(op.nome);
        QStringList esperado;
        // A substitution carries a cancel request inside it, so that request is prepared before
        // the substitution's own message.
        if (QString::fromLatin1(op.nome) == QStringLiteral("SubstituiNFSe"))
            esperado << QStringLiteral("PCancelaNFSe");
        esperado << p << QStringLiteral("cliente") << op.cliente << QStringLiteral("T") + op.nome;
        // Prefixes are dropped because they depend on each operation's data; the tests on
        // emission, query and cancel check them.
        EXPECT_EQ(semPrefixo(prov->chamadas), esperado);
        EXPECT_TRUE(r.Sucesso);
        EXPECT_EQ(r.Erros().Count(), 0); // the former call's error went
        EXPECT_EQ(r.ArquivoRetorno, QStringLiteral("<Resposta/>"));
        EXPECT_EQ(r.EnvelopeEnvio, QStringLiteral("env:") + prov->mensagem);
        // The link query is the exception: it reports stNFSeConsulta while sending, where the
        // others report stNFSeEnvioWebService.
        const S envio = op.status == S::stNFSeConsulta && op.metodo == TMetodo::tmConsultarLinkNFSe
                            ? S::stNFSeConsulta
                            : S::stNFSeEnvioWebService;
        QList<S> seq{op.status, envio, S::stNFSeAguardaProcesso, S::stNFSeIdle};
        // The event fires only when the status really changes. The link query therefore gives
        // three entries, stNFSeConsulta, stNFSeAguardaProcesso and stNFSeIdle, and the other
        // operations give four.
        if (envio == op.status)
            seq.removeAt(1); // no change, no event
        EXPECT_EQ(estados, seq);
    }
}

// Covers the stages that can refuse a message before it is sent: Preparar, the schema check and
// signing. Each must leave its own code as the first error, create no client and return to idle.
TEST_F(ProvedorBase, AnErrorBeforeSendingStopsWithoutAClient) {
    struct Caso {
        const char* nome;
        std::function<void()> preparar;
        QString codigo;
    };
    // The schema declares only the element "Outro", so a message whose root is "Pedido" cannot
    // validate against it.
    QFile xsd(dir.filePath(QStringLiteral("rejeita.xsd")));
    ASSERT_TRUE(xsd.open(QIODevice::WriteOnly));
    xsd.write(
        "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element name=\"Outro\"/></xs:schema>");
    // Closing flushes the buffered text; until then a reader could find the file empty.
    xsd.close();
    // The order matters: the last case changes the message and the signing settings and nothing
    // restores them, so a case placed after it would inherit a broken message.
    const std::vector<Caso> casos = {
        {"Preparar", [&] { prov->errosPreparar = {QStringLiteral("E1")}; }, QStringLiteral("E1")},
        {"***", [&] { prov->DefinirTodosSchemas(QStringLiteral("***")); }, QStringLiteral("X001")},
        {"schema ausente", [&] { prov->DefinirTodosSchemas(QStringLiteral("nfse.xsd")); },
         QStringLiteral("X800")},
        {"rejeitada", [&] { prov->DefinirTodosSchemas(QStringLiteral("rejeita.xsd")); },
         QStringLiteral("X800")},
        {"Id sem aspas",
         [&] {
             // The quote after p1 is missing, so the Id value has no end and no reference to it
             // can be built for the signature.
             prov->mensagem = QStringLiteral("<Pedido Id=\"p1><x/></Pedido>");
             prov->GetConfigAssinar().IdSignatureValue = QStringLiteral("ID_");
             prov->GetConfigAssinar().IncluirURI = true;
             prov->GetConfigGeral().Identificador = QStringLiteral("Id");
             TConfigAssinar& a = prov->GetConfigAssinar();
             // Signing is switched on for every operation in the table. Any operation left out
             // would skip signing, send the message and break the expectation that no client is
             // created.
             a.LoteGerarNFSe = a.ConsultarSituacao = a.ConsultarLote = a.ConsultarNFSeRps = a.ConsultarNFSe =
                 a.ConsultarLinkNFSe = a.CancelarNFSe = a.SubstituirNFSe = a.GerarToken = a.EnviarEvento =
                     a.ConsultarEvento = a.ConsultarDFe = a.ConsultarParam = a.ConsultarSeqRps =
                         a.ObterDANFSE = true;
             TConfigMsgDados& d = prov->GetConfigMsgDados();
             // Each operation has its own document element setting; all are pointed at the root of
             // the test message, so that signing looks for the element that is there.
             for (TDocElement* e : {&d.GerarNFSe, &d.ConsultarSituacao, &d.ConsultarLote, &d.ConsultarNFSeRps,
                                    &d.ConsultarNFSe, &d.ConsultarLinkNFSe, &d.CancelarNFSe,
                                    &d.SubstituirNFSe, &d.GerarToken, &d.EnviarEvento, &d.ConsultarEvento,
                                    &d.ConsultarDFe, &d.ConsultarParam, &d.ConsultarSeqRps, &d.ObterDANFSE})
                 e->DocElemento = QStringLiteral("Pedido");
         },
         QStringLiteral("X801")},
    };
    // The schema file was written directly into the fixture's folder, not under the provider and
    // version subfolders that GetSchemaPath adds, so composing that path is turned off.
    nfse->Configuracoes().Geral().MontarPathSchema = false;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Applied once per case and then kept for all operations of the table, which is why the
        // settings have to cover every one of them.
        k.preparar();
        for (const Operacao& op : operacoes()) {
            SCOPED_TRACE(op.nome);
            prov->chamadas.clear();
            op.chamar(*prov);
            TNFSeWebserviceResponse& r = op.resposta(*ws);
            EXPECT_FALSE(prov->chamadas.contains(QStringLiteral("cliente")));
            // Fatal, because the next check reads the first element. Only the first error is
            // compared, so an operation may add others after it.
            ASSERT_GT(r.Erros().Count(), 0);
            EXPECT_EQ(r.Erros()[0]->Codigo, k.codigo);
            EXPECT_FALSE(r.Sucesso);
            EXPECT_EQ(nfse->Status(), TStatusRUVeNFSe::stNFSeIdle);
            if (k.codigo == QStringLiteral("X800")) {
                EXPECT_TRUE(r.Erros()[0]->Descricao.startsWith(QStringLiteral("Erro de Validação: ")));
                // The heading checked just before is 19 characters long, so a size above 20 means
                // that some detail from the validator follows it.
                EXPECT_GT(r.Erros()[0]->Descricao.size(), 20);
            }
        }
        // Undoes what a case left behind. A remaining "E1" would come first in the next case's
        // list, and validation left on would stop the last case with "X800" before it reached
        // signing.
        prov->errosPreparar.clear();
        prov->GetConfigSchemas().Validar = false;
    }
}

// The fake client throws after storing both envelopes. The base must turn that into exactly one
// error, keep the envelopes for diagnosis and skip the reading, since there is no answer to read.
TEST_F(ProvedorBase, AClientFailureBecomesX999WithTheEnvelopesAndNoReading) {
    prov->falha = QStringLiteral("sem rota");
    for (const Operacao& op : operacoes()) {
        SCOPED_TRACE(op.nome);
        prov->chamadas.clear();
        op.chamar(*prov);
        TNFSeWebserviceResponse& r = op.resposta(*ws);
        ASSERT_EQ(r.Erros().Count(), 1);
        EXPECT_EQ(r.Erros()[0]->Codigo, QStringLiteral("X999"));
        EXPECT_EQ(r.Erros()[0]->Descricao, QStringLiteral("Erro de Conexão: sem rota"));
        EXPECT_EQ(r.EnvelopeEnvio, QStringLiteral("env:") + prov->mensagem);
        EXPECT_EQ(r.EnvelopeRetorno, QStringLiteral("ret"));
        EXPECT_FALSE(r.Sucesso);
        // With the reading skipped, the last entry is the client call itself, for example
        // "Cancelar:". The check works because no client operation named in the table begins with
        // "T".
        EXPECT_FALSE(prov->chamadas.last().startsWith(QLatin1Char('T')));
        EXPECT_EQ(nfse->Status(), TStatusRUVeNFSe::stNFSeIdle);
    }
}

// Runs the same request once with an answer and once with a client failure, because the envelope
// is kept on both paths and has to be masked on both.
TEST_F(ProvedorBase, TheEnvelopeKeptInTheAnswerHasTheIssuersSecretsMasked) {
    const QString segredo = QStringLiteral("Segr3do-9f1x");
    // This configured value is what gets masked: the message below carries the same text, and only
    // that text has to vanish from the kept envelope.
    nfse->Configuracoes().Geral().Emitente.WSSenha = segredo;
    prov->mensagem = QStringLiteral("<Pedido Id=\"p1\"><Senha>%1</Senha></Pedido>").arg(segredo);
    for (const QString& falha : {QString(), QStringLiteral("sem rota")}) {
        SCOPED_TRACE(falha.toStdString());
        prov->falha = falha;
        prov->ConsultaSituacao();
        const TNFSeWebserviceResponse& r = ws->ConsultaSituacao();
        // Without this check an envelope that was never stored would pass the next one, since an
        // empty string contains no secret either.
        EXPECT_FALSE(r.EnvelopeEnvio.isEmpty());
        EXPECT_FALSE(r.EnvelopeEnvio.contains(segredo)) << r.EnvelopeEnvio.toStdString();
        EXPECT_TRUE(r.EnvelopeEnvio.contains(QStringLiteral("<Senha>"))); // only the secret goes
    }
}

// Only client and reading failures are turned into "X999". An exception from Preparar goes through
// to the caller, so the status has to be put back to idle while the stack unwinds.
TEST_F(ProvedorBase, AHookThatRaisesReachesTheCallerAndLeavesTheComponentIdle) {
    prov->aoPrepararEmite = [](TNFSeEmiteResponse&) { throw std::runtime_error("falhou"); };
    EXPECT_THROW(prov->Emite(), std::runtime_error);
    EXPECT_EQ(nfse->Status(), TStatusRUVeNFSe::stNFSeIdle);
}

// Reading the answer is one guard for every provider: a value that cannot be read, or any other fault of the
// reading, is the answer's "X999" naming it, never a success nor an exception past the component.
TEST_F(ProvedorBase, AnAnswerThatCannotBeReadIsTheAnswersError) {
    struct Caso {
        const char* nome;
        std::function<void(TNFSeEmiteResponse&)> tratar;
        QString descricao;
    };
    // Three treatments: a conversion error has its text wrapped in a sentence about the unreadable
    // value, the component's own exception has its message passed on, and anything else gets a
    // general sentence that leaves out the original text, here "x".
    const Caso casos[] = {
        {"a value", [](TNFSeEmiteResponse&) { throw EConvertError(QStringLiteral("'3x' em <Numero>")); },
         QStringLiteral(
             "Erro de Conexão: a resposta do WebService traz um valor que não pôde ser lido ('3x' em "
             "<Numero>).")},
        {"a reader's own refusal",
         [](TNFSeEmiteResponse&) { throw ERUVeNFSeException(QStringLiteral("A NFS-e não pôde ser lida.")); },
         QStringLiteral("Erro de Conexão: A NFS-e não pôde ser lida.")},
        {"an unexpected fault",
         [](TNFSeEmiteResponse& r) {
             // Claims success before failing, to show that the guard resets Sucesso and does not
             // merely leave it untouched.
             r.Sucesso = true;
             throw std::out_of_range("x");
         },
         QStringLiteral("Erro de Conexão: falha inesperada ao ler a resposta do WebService.")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        prov->aoTratarEmite = k.tratar;
        EXPECT_NO_THROW(prov->Emite());
        TNFSeEmiteResponse& r = ws->Emite();
        ASSERT_EQ(r.Erros().Count(), 1);
        EXPECT_EQ(r.Erros()[0]->Codigo, QStringLiteral("X999"));
        EXPECT_EQ(r.Erros()[0]->Descricao, k.descricao);
        EXPECT_FALSE(r.Sucesso);
        EXPECT_EQ(nfse->Status(), TStatusRUVeNFSe::stNFSeIdle);
    }
}

// Checks how the mode asked for in the answer, the configured mode and the one Preparar leaves
// behind combine to choose the client operation and the RPS limits.
TEST_F(ProvedorBase, EmissionByModeChoosesMethodClientAndLimits) {
    TConfigGeral& g = prov->GetConfigGeral();
    // The two maximums differ on purpose, so the MaxRps found in the answer tells which of them
    // was applied.
    g.NumMaxRpsGerar = 1;
    g.NumMaxRpsEnviar = 50;
    g.NumMinRpsEnviar = 2;
    struct Caso {
        TmodoEnvio pedido, config;
        // Empty when Preparar leaves the mode alone. Otherwise the callback writes it into the
        // answer, and the client operation must follow this later value.
        std::optional<TmodoEnvio> resolvido; // what PrepararEmite makes of it
        QString cliente;
        int max;
    };
    // A specific mode in the request wins over the configured one, while meAutomatico falls back
    // to it. The limit follows the request: only meUnitario gets 1, so the first row ends in
    // GerarNFSe and still has a maximum of 50.
    const std::vector<Caso> casos = {
        {TmodoEnvio::meAutomatico, TmodoEnvio::meAutomatico, {}, QStringLiteral("GerarNFSe"), 50},
        {TmodoEnvio::meAutomatico, TmodoEnvio::meLoteAssincrono, {}, QStringLiteral("Recepcionar"), 50},
        {TmodoEnvio::meUnitario, TmodoEnvio::meLoteAssincrono, {}, QStringLiteral("GerarNFSe"), 1},
        {TmodoEnvio::meLoteSincrono, TmodoEnvio::meAutomatico, {}, QStringLiteral("RecepcionarSincrono"), 50},
        {TmodoEnvio::meTeste, TmodoEnvio::meAutomatico, {}, QStringLiteral("TesteEnvio"), 50},
        {TmodoEnvio::meAutomatico, TmodoEnvio::meAutomatico, TmodoEnvio::meLoteAssincrono,
         QStringLiteral("Recepcionar"), 50},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.cliente.toStdString() + " " + std::to_string(k.max));
        g.ModoEnvio = k.config;
        prov->aoPrepararEmite = [&](TNFSeEmiteResponse& r) {
            if (k.resolvido)
                r.ModoEnvio = *k.resolvido;
        };
        TNFSeEmiteResponse& r = ws->Emite();
        // Cleared before the inputs are set, because the answer object still holds the previous
        // case and clearing it later would wipe the mode and batch number just given.
        r.Clear();
        r.ModoEnvio = k.pedido;
        r.NumeroLote = QStringLiteral("77");
        prov->chamadas.clear();
        prov->Emite();
        // The list is searched for a whole entry, so "Recepcionar:77" is not satisfied by
        // "RecepcionarSincrono:77". The 77 shows that the batch number is the prefix.
        EXPECT_TRUE(prov->chamadas.contains(k.cliente + QStringLiteral(":77")));
        EXPECT_EQ(r.MaxRps, k.max);
        EXPECT_EQ(r.MinRps, 2);
    }
}

// Checks that the query's prefix is built from the filled-in fields and that its kind is derived
// from Metodo.
TEST_F(ProvedorBase, QueryPrefixAndKindFollowTheMethod) {
    TNFSeConsultaNFSeResponse& r = ws->ConsultaNFSe();
    TInfConsultaNFSe& i = r.InfConsultaNFSe();
    i.DataInicial = QDateTime(QDate(2024, 1, 2), QTime(0, 0));
    // Numbers are padded to 15 digits and the page to 6: "12" becomes 000000000000012, the
    // non-numeric "x" becomes fifteen zeros and page 3 becomes 000003. The start date plays no
    // part yet, as no end date is set.
    i.NumeroIniNFSe = QStringLiteral("12");
    i.NumeroFinNFSe = QStringLiteral("x");
    i.Pagina = 3;
    r.Metodo = TMetodo::tmConsultarNFSePorChave;
    // Set to a kind that contradicts Metodo, so the check after the call proves that the operation
    // overwrites it with tcPorChave.
    i.tpConsulta = TtpConsulta::tcPorFaixa;
    prov->ConsultaNFSe();
    EXPECT_TRUE(prov->chamadas.contains(QStringLiteral("ConsultarNFSePorChave:") +
                                        QStringLiteral("000000000000012") +
                                        QStringLiteral("000000000000000") + QStringLiteral("000003")));
    EXPECT_EQ(i.tpConsulta, TtpConsulta::tcPorChave);

    // With both dates present the prefix is the two dates as year, month and day, 20240102 and
    // 20240203. The numbers and the page are still filled in but no longer appear.
    i.DataFinal = QDateTime(QDate(2024, 2, 3), QTime(0, 0));
    r.Metodo = TMetodo::tmConsultarNFSeServicoTomado;
    prov->chamadas.clear();
    prov->ConsultaNFSe();
    EXPECT_TRUE(prov->chamadas.contains(QStringLiteral("ConsultarNFSeServicoTomado:2024010220240203")));
    EXPECT_EQ(i.tpConsulta, TtpConsulta::tcServicoTomado);
}

// The note's number is preferred and the key is used only when the number is empty. With both
// empty the request still goes out, with an empty prefix.
TEST_F(ProvedorBase, CancelPrefixIsTheNumberElseTheKey) {
    TInfCancelamento& i = ws->CancelaNFSe().InfCancelamento();
    const std::vector<std::tuple<QString, QString, QString>> casos = {
        {QStringLiteral("15"), QStringLiteral("CH"), QStringLiteral("Cancelar:15")},
        {QString(), QStringLiteral("CH"), QStringLiteral("Cancelar:CH")},
        {QString(), QString(), QStringLiteral("Cancelar:")},
    };
    for (const auto& [numero, chave, esperado] : casos) {
        i.NumeroNFSe = numero;
        i.ChaveNFSe = chave;
        prov->chamadas.clear();
        prov->CancelaNFSe();
        EXPECT_TRUE(prov->chamadas.contains(esperado)) << esperado.toStdString();
    }
}

// Two runs on the same answer: in the first the cancel preparation fails and nothing is sent, in
// the second it succeeds and its content is embedded. The second also shows that the first run's
// errors do not linger.
TEST_F(ProvedorBase, SubstitutionCopiesTheCancelErrorsOrSendsTheCancelContent) {
    TNFSeSubstituiNFSeResponse& r = ws->SubstituiNFSe();
    // Set on the substitution's answer; the second callback expects to find it in the cancel
    // answer, so the operation has to carry the data across before preparing the cancel request.
    r.InfCancelamento().NumeroNFSe = QStringLiteral("9");
    prov->aoPrepararCancela = [](TNFSeCancelaNFSeResponse& c) {
        TNFSeEventoCollectionItem* a = c.Erros().Add();
        a->Codigo = QStringLiteral("C1");
        TNFSeEventoCollectionItem* b = c.Erros().Add();
        b->Codigo = QStringLiteral("C2");
    };
    prov->SubstituiNFSe();
    // Both errors must arrive, in their original order; copying only the first would hide the rest
    // from the caller.
    ASSERT_EQ(r.Erros().Count(), 2);
    EXPECT_EQ(r.Erros()[0]->Codigo, QStringLiteral("C1"));
    EXPECT_EQ(r.Erros()[1]->Codigo, QStringLiteral("C2"));
    EXPECT_TRUE(r.PedCanc.isEmpty());
    EXPECT_FALSE(prov->chamadas.contains(QStringLiteral("cliente")));

    prov->aoPrepararCancela = [](TNFSeCancelaNFSeResponse& c) {
        EXPECT_EQ(c.InfCancelamento().NumeroNFSe, QStringLiteral("9"));
        // The outer element and its prefix must be stripped: PedCanc keeps just the content, which
        // goes inside the substitution's own message.
        c.ArquivoEnvio = QStringLiteral(
            "<ns2:CancelarNfseEnvio xmlns:ns2=\"u\"><Pedido>x</Pedido></ns2:CancelarNfseEnvio>");
    };
    prov->chamadas.clear();
    prov->SubstituiNFSe();
    EXPECT_EQ(r.PedCanc, QStringLiteral("<Pedido>x</Pedido>"));
    // The prefix is the number of the note being cancelled, the 9 set at the start.
    EXPECT_TRUE(prov->chamadas.contains(QStringLiteral("SubstituirNFSe:9")));
    EXPECT_TRUE(r.Sucesso);
}

// GeraLote only writes the batch to disk, so it must produce the file even with saving turned off,
// create no client and finish successfully.
TEST_F(ProvedorBase, BatchIsWrittenWithSavingOffAndItsMaximumReplaced) {
    nfse->Configuracoes().Arquivos().Salvar = false;
    nfse->Configuracoes().Geral().Emitente.WSSenha = QStringLiteral("segredo-do-portal");
    prov->GetConfigGeral().NumMaxRpsEnviar = 30;
    prov->mensagem = QStringLiteral("<Lote><Senha>segredo-do-portal</Senha></Lote>");
    TNFSeEmiteResponse& g = ws->Gerar();
    // The directory parts of the number must not reach the path: only "fora" is kept, and the file
    // lands in the configured folder as fora-env-lot.xml.
    g.NumeroLote = QStringLiteral("../../fora");
    // The caller's limit does not hold here; GeraLote replaces the 5 with the configured 30.
    g.MaxRps = 5;
    prov->GeraLote();
    EXPECT_TRUE(g.Sucesso);
    EXPECT_EQ(g.MaxRps, 30);
    EXPECT_FALSE(prov->chamadas.contains(QStringLiteral("cliente")));
    EXPECT_EQ(g.NomeArq, QDir(dir.path()).filePath(QStringLiteral("fora-env-lot.xml")));
    // Reads the written file back because the disk copy and the message in memory differ: the
    // password is masked in the first and kept in the second.
    QFile f(g.NomeArq);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray conteudo = f.readAll();
    EXPECT_TRUE(conteudo.contains("<Lote>"));
    EXPECT_FALSE(conteudo.contains("segredo-do-portal"));
    EXPECT_EQ(g.ArquivoEnvio, prov->mensagem); // what is signed and sent keeps the secret
    EXPECT_EQ(nfse->Status(), TStatusRUVeNFSe::stNFSeIdle);
}

// The settings have to come before the table, because the helpers run while the table is being
// built and read them at that moment.
TEST_F(ProvedorBase, Helpers) {
    prov->GetConfigGeral().Identificador = QStringLiteral("Id");
    prov->GetConfigMsgDados().PrefixoTS = QStringLiteral("tc");
    prov->GetConfigWebServices().VersaoAtrib = QStringLiteral("2.02");
    prov->GetConfigWebServices().VersaoDados = QStringLiteral("2.02");
    prov->GetConfigMsgDados().XmlRps.xmlns.clear();
    struct Caso {
        QString obtido, esperado;
    };
    // The three parts of the cancel Id are simply joined, giving Canc_123. For the taxpayer tag
    // punctuation is removed first: 14 digits give Cnpj, 11 give Cpf, and "--" leaves nothing, so
    // no tag is written.
    const std::vector<Caso> casos = {
        {prov->MontarIdLote(QStringLiteral("15")), QStringLiteral(" Id=\"Lote_15\"")},
        {prov->MontarIdCancelamento(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")),
         QStringLiteral(" Id=\"Canc_123\"")},
        {prov->MontarCabecalho(QString()),
         QStringLiteral("<cabecalho versao=\"2.02\" xmlns=\"\"><versaoDados>2.02</versaoDados></cabecalho>")},
        // Only the outer RPS element takes the prefix, keeping its namespace and declaring the prefix; its
        // other attributes go, and a prefixed RPS comes back as it was.
        {prov->AjustarPrefixoRps(QStringLiteral("<Rps xmlns=\"u\" versao=\"1\"><a/></Rps>")),
         QStringLiteral("<tc:Rps xmlns=\"u\" xmlns:tc=\"u\"><a/></tc:Rps>")},
        {prov->AjustarPrefixoRps(QStringLiteral("<Rps xmlns=\"u\"><I><Rps><b/></Rps></I></Rps>")),
         QStringLiteral("<tc:Rps xmlns=\"u\" xmlns:tc=\"u\"><I><Rps><b/></Rps></I></tc:Rps>")},
        {prov->AjustarPrefixoRps(QStringLiteral("<tc:Rps xmlns=\"u\" xmlns:tc=\"u\"><I><Rps/></I></tc:Rps>")),
         QStringLiteral("<tc:Rps xmlns=\"u\" xmlns:tc=\"u\"><I><Rps/></I></tc:Rps>")},
        {prov->AjustarPrefixoRps(QStringLiteral("<x:Rps a=\"1\" xmlns:x=\"v\"><Rps><b/></Rps></x:Rps>")),
         QStringLiteral("<tc:Rps xmlns:x=\"v\" xmlns:tc=\"v\"><Rps><b/></Rps></tc:Rps>")},
        // Without a namespace to bind it to, the prefix is not given.
        {prov->AjustarPrefixoRps(QStringLiteral("<Rps><b/></Rps>")), QStringLiteral("<Rps><b/></Rps>")},
        {TRUVeNFSeXProvider::MontarTagCpfCnpj(QStringLiteral("12.345.678/0001-95"), QStringLiteral("ns:")),
         QStringLiteral("<ns:Cnpj>12345678000195</ns:Cnpj>")},
        {TRUVeNFSeXProvider::MontarTagCpfCnpj(QStringLiteral("123.456.789-09"), QString()),
         QStringLiteral("<Cpf>12345678909</Cpf>")},
        {TRUVeNFSeXProvider::MontarTagCpfCnpj(QStringLiteral("--"), QString()), QString()},
        {TRUVeNFSeXProvider::MontarTagInscricaoMunicipal(QString(), QString()), QString()},
        {TRUVeNFSeXProvider::MontarTagInscricaoMunicipal(QStringLiteral("A&B<1"), QStringLiteral("p:")),
         QStringLiteral("<p:InscricaoMunicipal>A&amp;B&lt;1</p:InscricaoMunicipal>")},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(k.obtido, k.esperado);

    // With no identifier name configured there is no attribute to write, so the result is empty
    // and not an Id without a name.
    prov->GetConfigGeral().Identificador.clear();
    EXPECT_TRUE(prov->MontarIdLote(QStringLiteral("15")).isEmpty());
}

// Checks how the schema folder is composed and that the address depends on both the method and the
// environment in force at the time of the call.
TEST_F(ProvedorBase, SchemaFolderAndUrlPerMethod) {
    TConfiguracoesNFSe& c = nfse->Configuracoes();
    // Used only to compose text; nothing is read from this folder, so it need not exist.
    c.Arquivos().SetPathSchemas(QStringLiteral("/s"));
    nfse->SetProvedor(TnfseProvedor::proBetha, TVersaoNFSe::ve202);
    // Changing the provider or version replaces the provider object, so the pointer is taken again
    // from the component before it is configured and queried.
    prov = std::dynamic_pointer_cast<ProvedorFalso>(nfse->Provider());
    ASSERT_TRUE(prov);
    // The provider's name comes from the city table; the version text and the separators do not.
    const QString nome = c.Geral().APIPropria() ? QStringLiteral("PadraoNacional") : c.Geral().xProvedor();
    // An empty name drops its whole segment, so the path has no doubled slash; ve202 appears as
    // "2.02" and the path ends with a slash.
    EXPECT_EQ(prov->GetSchemaPath(), QStringLiteral("/s/") +
                                         (nome.isEmpty() ? QString() : nome + QLatin1Char('/')) +
                                         QStringLiteral("2.02/"));

    prov->GetConfigWebServices().Producao().ConsultarLote = QStringLiteral("https://p/lote");
    prov->GetConfigWebServices().Homologacao().ConsultarLote = QStringLiteral("https://h/lote");
    prov->GetConfigWebServices().Homologacao().TesteEnvio = QStringLiteral("https://h/teste");
    // The environment is changed on the component after the addresses are set, and the same
    // provider must answer differently, so the choice is made on each call.
    c.WebServices().Ambiente = TRUVeTipoAmbiente::taProducao;
    EXPECT_EQ(prov->ObterURLPorMetodo(TMetodo::tmConsultarLote), QStringLiteral("https://p/lote"));
    c.WebServices().Ambiente = TRUVeTipoAmbiente::taHomologacao;
    EXPECT_EQ(prov->ObterURLPorMetodo(TMetodo::tmConsultarLote), QStringLiteral("https://h/lote"));
    EXPECT_EQ(prov->ObterURLPorMetodo(TMetodo::tmTeste), QStringLiteral("https://h/teste"));
    // These two methods have no address of their own and yield an empty string; a batch, for one,
    // is only written to disk.
    EXPECT_TRUE(prov->ObterURLPorMetodo(TMetodo::tmGerarLote).isEmpty());
    EXPECT_TRUE(prov->ObterURLPorMetodo(TMetodo::tmTodos).isEmpty());
}

// Pins the default conversions between codes and enumerations, including what unknown and empty
// codes give, since a provider that does not override them gets exactly these.
TEST_F(ProvedorBase, DefaultCodeTables) {
    IRUVeNFSeXProvider& p = *prov;
    bool ok = true;
    struct Leitura {
        const char* caso;
        int obtido, esperado;
        bool okObtido, okEsperado;
    };
    std::vector<Leitura> leituras;
    // Takes ok from the enclosing scope inside the body, which runs after the arguments are
    // evaluated, so it holds the result of the conversion in that same call. As one more argument
    // it might be read before the conversion. Casting to int lets different enumerations share one
    // table.
    auto ler = [&](const char* caso, auto valor, auto esperado, bool okEsperado) {
        leituras.push_back({caso, int(valor), int(esperado), ok, okEsperado});
    };
    // An unknown code still returns a usable value, with ok false; "0" is a known code here and
    // gives trNone with ok true. Callers must look at ok to tell a real match from the fallback.
    ler("TipoRPS 9", p.StrToTipoRPS(ok, QStringLiteral("9")), TTipoRPS::trRPS, false);
    ler("TipoRPS 0", p.StrToTipoRPS(ok, QStringLiteral("0")), TTipoRPS::trNone, true);
    // Here empty text is treated like the unknown "5": the same value and ok false. The yes/no,
    // withholding and regime readings below accept empty text as a valid default.
    ler("Lote vazio", p.StrToSituacaoLoteRps(ok, QString()), TSituacaoLoteRps::sLoteNaoRecibo, false);
    ler("Lote 5", p.StrToSituacaoLoteRps(ok, QStringLiteral("5")), TSituacaoLoteRps::sLoteNaoRecibo, false);
    ler("Trib TP", p.StrToSituacaoTrib(ok, QStringLiteral("TP")), TSituacaoTrib::tsTributadaNoPrestador,
        true);
    // The value equals the one "TP" gives, but only as the fallback: the text is not trimmed
    // before it is matched, so ok is false.
    ler("Trib ' tp'", p.StrToSituacaoTrib(ok, QStringLiteral(" tp")), TSituacaoTrib::tsTributadaNoPrestador,
        false);
    // The lower-case letter is accepted, so this table ignores case.
    ler("Tributacao c", p.StrToTributacao(ok, QStringLiteral("c")), TTributacao::ttIsentaISS, true);
    ler("SimNao vazio", p.StrToSimNao(ok, QString()), TnfseSimNao::snNao, true);
    ler("SimNaoOpc vazio", p.StrToSimNaoOpc(ok, QString()), TnfseSimNaoOpc::snoNenhum, true);
    ler("Retencao vazio", p.StrToResponsavelRetencao(ok, QString()), TnfseResponsavelRetencao::rtPrestador,
        true);
    ler("Regime vazio", p.StrToRegimeEspecialTributacao(ok, QString()),
        TnfseRegimeEspecialTributacao::retNenhum, true);
    ler("DedRed 99", p.StrTotpDedRed(ok, QStringLiteral("99")), TtpDedRed::drOutrasDeducoes, true);
    ler("Condicao 5", p.StrToCondicaoPag(ok, QStringLiteral("5")), TnfseCondicaoPagamento::cpCartaoCredito,
        true);
    ler("Deducao valor", p.StrToDeducaoPor(ok, QStringLiteral("VALOR")), TDeducaoPor::dpValor, true);
    // Checked after all readings are collected; the case name is printed because the bare integers
    // would not tell which conversion failed.
    for (const Leitura& l : leituras) {
        EXPECT_EQ(l.obtido, l.esperado) << l.caso;
        EXPECT_EQ(l.okObtido, l.okEsperado) << l.caso;
    }

    // Values with no code in the default table give empty text, as cpPIX does. rtPrestador is also
    // written as empty, which matches its reading above, although its description shows "3 -
    // Prestador". The credit card's "5" and the deduction's "99" also agree with their readings.
    const std::vector<std::pair<QString, QString>> textos = {
        {p.SituacaoTributariaToStr(TnfseSituacaoTributaria::stRetidoForaMunicipio), QString()},
        {p.CondicaoPagToStr(TnfseCondicaoPagamento::cpPIX), QString()},
        {p.TipoDeducaoToStr(TTipoDeducao::tdEquipamento), QString()},
        {p.tpDedRedToStr(TtpDedRed::drOutrasDeducoes), QStringLiteral("99")},
        {p.CondicaoPagToStr(TnfseCondicaoPagamento::cpCartaoCredito), QStringLiteral("5")},
        {p.CondicaoPagToStr(TnfseCondicaoPagamento::cpCartaoDebito), QStringLiteral("4")},
        {p.ResponsavelRetencaoToStr(TnfseResponsavelRetencao::rtPrestador), QString()},
        {p.NaturezaOperacaoDescricao(TnfseNaturezaOperacao::no114).left(6), QStringLiteral("104 - ")},
        {p.NaturezaOperacaoDescricao(TnfseNaturezaOperacao::no7), QString()},
        {p.SituacaoLoteRpsToDescr(TSituacaoLoteRps::sLoteNaoRecibo), QStringLiteral("Lote Não Recebido")},
        {p.SimNaoDescricao(TnfseSimNao::snNao), QStringLiteral("Não")},
        {p.ResponsavelRetencaoDescricao(TnfseResponsavelRetencao::rtPrestador),
         QStringLiteral("3 - Prestador")},
        {p.ExigibilidadeISSDescricao(TnfseExigibilidadeISS::exiISSFixo), QStringLiteral("8 - ISS Fixo")},
        {p.TributacaoToStr(TTributacao::ttMEI), QStringLiteral("M")},
        {p.TipoTributacaoRPSToStr(TTipoTributacaoRPS::ttExpServicos), QStringLiteral("P")},
        {p.RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao::retOutros), QStringLiteral("14")},
        {p.TipoPessoaToStr(TTipoPessoa::tpPJforaPais), QStringLiteral("5")},
        {p.StatusRPSToStr(TStatusRPS::srCancelado), QStringLiteral("2")},
    };
    for (const auto& [obtido, esperado] : textos)
        EXPECT_EQ(obtido, esperado);
}
