// The SAT component on the MF-e: every command through the integrator client to the fake integrator, as a
// sale screen drives it.

#include "fiscal/dfe/integrador_vfpe.h"
#include "fiscal/sat/cfe_canc.h"
#include "fiscal/sat/cfe_model.h"
#include "fiscal/sat/rede.h"
#include "fiscal/sat/sat.h"
#include "fiscal/sat/sat_mfe.h"
#include "integrador_falso.h"
#include "test_paths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using talvex::test::IntegradorFalso;
using talvex::test::RelogioSimulado;
using Roteiro = talvex::test::RoteiroIntegrador;
using Parametros = QList<std::pair<QString, QString>>;

// The bare key. The device's answers, and one cancellation call below, carry it with "CFe" in
// front, and the component is expected to strip that prefix.
const QString kChaveMFe = QStringLiteral("35240561987234000169599000040190000101234563");

// A file that cannot be opened gives empty bytes and no error, so callers assert that the result
// is not empty before they build an answer from it.
QByteArray lerFixture(const char* nome) {
    QFile f(talvex::test::fixturePath(QStringLiteral("sat/") + QLatin1String(nome)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The component under the MF-e model, its client on the fake's folders; the fake answers each command with
// the line the test sets ("%1" the session).
class SATMFe : public testing::Test {
protected:
    // The order matters: the folders exist before the fake and the client use them, the integrator
    // is set before the model that needs it, and Inicializar comes last because it throws while no
    // model is chosen. A failed ASSERT here keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(QDir(pastas.path()).mkdir(QStringLiteral("in")));
        ASSERT_TRUE(QDir(pastas.path()).mkdir(QStringLiteral("out")));
        falso = std::make_unique<IntegradorFalso>(pastas.filePath(QStringLiteral("in")),
                                                  pastas.filePath(QStringLiteral("out")), relogio);
        // The closure reads `linha` when a command arrives, not now. A test can therefore change
        // the answer just by assigning `linha`, and `arg` puts in the session of the command being
        // answered.
        falso->roteiro([this](const IntegradorFalso::Comando& c) {
            return Roteiro{Roteiro::Quando::Imediato, 0, Roteiro::Forma::Retorno, linha.arg(c.sessao)};
        });
        // The client and the fake share one simulated clock, so a delayed or missing answer is
        // measured on the same time by both sides.
        integrador.SetRelogio(&relogio);
        integrador.SetPastaInput(pastas.filePath(QStringLiteral("in")));
        integrador.SetPastaOutput(pastas.filePath(QStringLiteral("out")));
        // This handler belongs to the integrator itself and is set before the MF-e model takes
        // over its events. Lines that land in `logProprio` would mean that the takeover did not
        // happen.
        integrador.OnGravarLog = [this](const QString& l, bool&) { logProprio << l; };
        sat.SetIntegrador(&integrador);
        sat.SetModelo(TRUVeSATModelo::mfe_Integrador_XML);
        sat.OnGetcodigoDeAtivacao = [](QString& c) { c = QStringLiteral("12345678"); };
        sat.OnGravarLog = [this](const QString& l, bool&) { log << l; };
        sat.ConfigArquivos().SetPastaCFeVenda(pastas.filePath(QStringLiteral("Vendas")));
        sat.Inicializar();
    }
    // The fake's list of malformed commands is checked after each test, so a test that looks at
    // just one parameter still fails when the command around it was badly built.
    void TearDown() override {
        EXPECT_TRUE(falso->errosDeEstrutura().isEmpty())
            << falso->errosDeEstrutura().join(QLatin1Char('\n')).toStdString();
    }
    // Before any command has arrived this returns a default Comando, since `last()` must not be
    // called on an empty list. The comparisons then fail in the normal way.
    IntegradorFalso::Comando ultimo() const {
        const auto r = falso->recebidos();
        return r.isEmpty() ? IntegradorFalso::Comando() : r.last();
    }

    // Members are destroyed in reverse order, and that order is needed: `sat` points to
    // `integrador`, which points to `relogio`, and the fake works in folders that vanish with
    // `pastas`. Keep the users declared after what they use.
    QTemporaryDir pastas;
    RelogioSimulado relogio;
    std::unique_ptr<IntegradorFalso> falso;
    TRUVeIntegrador integrador;
    TRUVeSAT sat;
    QString linha = QStringLiteral("%1|00000|0000|ok");
    QStringList log, logProprio;
};

TEST_F(SATMFe, EachCommandIsItsMethodWithItsParametersInOrder) {
    // The text mixes CRLF, LF and a lone CR with blanks between tags. All of these must go, while
    // the blanks inside "Pão de açúcar" must stay.
    const QString venda =
        QStringLiteral("<CFe>\r\n  <infCFe versaoDadosEnt=\"0.07\">\n    <ide>  <CNPJ>1</CNPJ> </ide>\n"
                       "    <det nItem=\"1\"><prod><xProd>Pão de açúcar</xProd></prod></det>\r"
                       "  </infCFe>\n</CFe>");
    const QString vendaLinha = QStringLiteral(
        "<![CDATA[<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFe><infCFe versaoDadosEnt=\"0.07\">"
        "<ide><CNPJ>1</CNPJ></ide><det nItem=\"1\"><prod><xProd>Pão de açúcar</xProd></prod></det>"
        "</infCFe></CFe>]]>");
    const QString rede =
        QStringLiteral("<config>\n  <tipoInter>ETHE</tipoInter>\n  <tipoLan>DHCP</tipoLan>\n</config>");
    const QString cod = QStringLiteral("12345678");
    // `metodo` is the name expected on the integrator's side, which can differ from the
    // component's: AtivarSAT goes out as AtivarMFe. The closures capture locals by reference, so
    // the rows must not outlive this test.
    struct Caso {
        const char* metodo;
        std::function<void()> comando;
        Parametros depoisDaSessao; // "%1" stands for the session
    };
    // Besides names and order, the rows fix how arguments are changed: a CNPJ is cut to its
    // digits, and the key loses its "CFe". Sale and cancellation gain an XML declaration, but
    // TesteFimAFim and the network settings do not. The last two rows show that a given activation
    // code is used as it is, while an empty one is replaced by the code from the handler.
    const Caso casos[] = {
        {"AssociarAssinatura",
         [&] { sat.AssociarAssinatura("16.716.114/0001-72", "ASSINATURA"); },
         {{"codigoDeAtivacao", cod}, {"cnpjValue", "16716114000172"}, {"assinaturaCNPJs", "ASSINATURA"}}},
        {"AtivarMFe",
         [&] { sat.AtivarSAT(1, "61.987.234/0001-69", 35); },
         {{"subComando", "1"}, {"codigoDeAtivacao", cod}, {"CNPJ", "61987234000169"}, {"cUF", "35"}}},
        {"AtualizarSoftwareMFe", [&] { sat.AtualizarSoftwareSAT(); }, {{"codigoDeAtivacao", cod}}},
        {"BloquearMFe", [&] { sat.BloquearSAT(); }, {{"codigoDeAtivacao", cod}}},
        {"CancelarUltimaVenda",
         [&] { sat.CancelarUltimaVenda("CFe" + kChaveMFe, "<CFeCanc>\n  <infCFe/>\n</CFeCanc>"); },
         {{"codigoDeAtivacao", cod},
          {"chave", kChaveMFe},
          {"dadosCancelamento",
           "<![CDATA[<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFeCanc><infCFe/></CFeCanc>]]>"}}},
        {"ComunicarCertificadoICPBRASIL",
         [&] { sat.ComunicarCertificadoICPBRASIL("MIIC"); },
         {{"codigoDeAtivacao", cod}, {"certificado", "MIIC"}}},
        {"ConfigurarInterfaceDeRedeMFE",
         [&] { sat.ConfigurarInterfaceDeRede(rede); },
         {{"codigoDeAtivacao", cod},
          {"dadosConfiguracao",
           "<![CDATA[<config><tipoInter>ETHE</tipoInter><tipoLan>DHCP</tipoLan></config>|||]]>"}}},
        {"ConsultarNumeroSessao",
         [&] { sat.ConsultarNumeroSessao(4321); },
         {{"codigoDeAtivacao", cod}, {"cNumeroDeSessao", "4321"}}},
        {"ConsultarMFe", [&] { sat.ConsultarSAT(); }, {}},
        {"ConsultarStatusOperacionalMFE",
         [&] { sat.ConsultarStatusOperacional(); },
         {{"codigoDeAtivacao", cod}}},
        {"DesbloquearMFe", [&] { sat.DesbloquearSAT(); }, {{"codigoDeAtivacao", cod}}},
        {"EnviarDadosVenda",
         [&] { sat.EnviarDadosVenda(venda); },
         {{"codigoDeAtivacao", cod}, {"dadosVenda", vendaLinha}, {"nrDocumento", "%1"}}},
        {"ExtrairLogs",
         [&] {
             QStringList l;
             sat.ExtrairLogs(l);
         },
         {{"codigoDeAtivacao", cod}}},
        {"TesteFimAFim",
         [&] { sat.TesteFimAFim("<CFe>\n <a/>  <b/>\n</CFe>"); },
         {{"codigoDeAtivacao", cod}, {"dadosVenda", "<![CDATA[<CFe><a/><b/></CFe>]]>"}}},
        {"TrocarCodigoDeAtivacao",
         [&] { sat.TrocarCodigoDeAtivacao("EMERGENCIA1", 2, "novo123"); },
         {{"codigoDeAtivacao", "EMERGENCIA1"},
          {"opcao", "2"},
          {"novoCodigo", "novo123"},
          {"confNovoCodigo", "novo123"}}},
        {"TrocarCodigoDeAtivacao",
         [&] { sat.TrocarCodigoDeAtivacao(QString(), 1, "novo123"); },
         {{"codigoDeAtivacao", cod},
          {"opcao", "1"},
          {"novoCodigo", "novo123"},
          {"confNovoCodigo", "novo123"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.metodo);
        // The count is taken before the command so that exactly one new file has to arrive.
        // Without this check `ultimo()` could return the previous row's command.
        const int antes = int(falso->recebidos().size());
        c.comando();
        ASSERT_EQ(falso->recebidos().size(), antes + 1);
        const IntegradorFalso::Comando k = ultimo();
        EXPECT_EQ(k.componente, QStringLiteral("MF-e"));
        EXPECT_EQ(k.metodo, QLatin1String(c.metodo));
        // The session of the command is the SAT frame's, never 0.
        EXPECT_EQ(k.sessao, sat.numeroSessao());
        EXPECT_GE(k.sessao, 1);
        // The session comes first in each command, and for ConsultarMFe it is the whole list,
        // which is why that row is empty.
        Parametros esperados{{QStringLiteral("numeroSessao"), QString::number(sat.numeroSessao())}};
        // The session is not known until the command has run, so "%1" is filled in here. `replace`
        // is used because most values have no marker, and `QString::arg` would print a warning for
        // each of those.
        for (const auto& [n, v] : c.depoisDaSessao)
            esperados.append(
                {n, QString(v).replace(QLatin1String("%1"), QString::number(sat.numeroSessao()))});
        // Whole lists are compared, so a missing, extra, renamed or reordered parameter fails as
        // surely as a wrong value.
        EXPECT_EQ(k.parametros, esperados);
        // The device's line comes back as the library's would.
        EXPECT_EQ(sat.Resposta().numeroSessao, sat.numeroSessao());
        EXPECT_FALSE(sat.AguardandoResposta());
    }
    // The sale went on one line, its UTF-8 bytes as they were.
    const auto venda1 = falso->recebidos()[11];
    // Index 11 is the EnviarDadosVenda row of `casos`, given that each row sends one command. A
    // row inserted above it moves this index.
    EXPECT_FALSE(venda1.bytes.contains('\n'));
    // The literal is split after "\xba" because a hex escape takes in as many hex digits as
    // follow. Joined, the "ca" of "car" would become part of the escape.
    EXPECT_TRUE(venda1.bytes.contains("P\xc3\xa3o de a\xc3\xa7\xc3\xba"
                                      "car"));
    // Codes stay out of the SAT log.
    for (const QString& l : log)
        EXPECT_FALSE(l.contains(QLatin1String("12345678")) || l.contains(QLatin1String("novo123")))
            << l.toStdString();
    // The integrator's lines went to the SAT log, not to its own handler.
    EXPECT_TRUE(logProprio.isEmpty());
    EXPECT_TRUE(log.join(QLatin1Char('\n')).contains(QStringLiteral("RespostaIntegrador: ")));

    try {
        // This command has no MF-e counterpart, so it must throw, and the message has to name both
        // the command and the model.
        sat.ConsultarUltimaSessaoFiscal();
        ADD_FAILURE() << "a command the MF-e does not have";
    } catch (const ERUVeSATErro& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("ConsultarUltimaSessaoFiscal")));
        EXPECT_TRUE(e.Message().contains(QStringLiteral("MFe_Integrador_XML")));
    }
    EXPECT_EQ(sat.ModeloStr(), QStringLiteral("MFe_Integrador_XML"));
}

TEST_F(SATMFe, SaleDecodesTheAuthorisedCFe) {
    const QByteArray cfe = lerFixture("cfe_0010.xml");
    ASSERT_FALSE(cfe.isEmpty());
    // Saving has to be on before the sale, since the checks on NomeArquivo and on the Vendas
    // folder depend on the file being written.
    sat.ConfigArquivos().SalvarCFe = true;
    // The answer has the alert code "0000" in field 2, so the Base64 document sits in field 6.
    // "%1" stays in the text until the fake answers and puts the session there.
    linha = QStringLiteral("%1|06000|0000|Emitido com sucesso|0000||") + QString::fromLatin1(cfe.toBase64()) +
            QStringLiteral("|20240502143005|CFe") + kChaveMFe + QStringLiteral("|259.67||QR");
    sat.InicializaCFe();
    const QString r = sat.EnviarDadosVenda(QStringLiteral("<CFe><infCFe versaoDadosEnt=\"0.07\"/></CFe>"));
    EXPECT_TRUE(r.startsWith(QString::number(sat.numeroSessao()) + QStringLiteral("|06000|")));
    EXPECT_EQ(sat.Resposta().codigoDeRetorno, 6000);
    EXPECT_EQ(sat.CFe().infCFe.ID, kChaveMFe);
    EXPECT_FALSE(sat.CFe().NomeArquivo.isEmpty());
    EXPECT_TRUE(QFile::exists(sat.CFe().NomeArquivo));
    EXPECT_EQ(ultimo().parametro(QStringLiteral("nrDocumento")), QString::number(sat.numeroSessao()));

    // Its cancellation: the cancelled document comes back and is read.
    const QByteArray canc = lerFixture("canc_0008.xml");
    ASSERT_FALSE(canc.isEmpty());
    linha = QStringLiteral("%1|07000|0000|Cupom cancelado com sucesso|0000||") +
            QString::fromLatin1(canc.toBase64()) + QStringLiteral("|20240502150000|CFe") + kChaveMFe +
            QStringLiteral("|259.67||QR");
    // Called without arguments, this has to take the sale from the component's own state, so it
    // must follow a successful EnviarDadosVenda. The command carries kChaveMFe although the test
    // does not pass it here.
    sat.CancelarUltimaVenda();
    EXPECT_EQ(sat.Resposta().codigoDeRetorno, 7000);
    EXPECT_EQ(ultimo().metodo, QStringLiteral("CancelarUltimaVenda"));
    EXPECT_EQ(ultimo().parametro(QStringLiteral("chave")), kChaveMFe);
    EXPECT_FALSE(sat.CFeCanc().infCFe.ID.isEmpty());

    // An authorisation whose document is no CF-e is said, and nothing is saved for it.
    auto salvos = [this] {
        // Lists the files below Vendas at any depth, because the separation levels may put them in
        // subfolders.
        QStringList r;
        QDirIterator it(pastas.filePath(QStringLiteral("Vendas")), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            r << it.next();
        return r;
    };
    const QStringList antes = salvos();
    // Exactly one file, the sale, is expected at this point. With a single entry the later
    // comparison does not depend on the order in which the folder is walked.
    ASSERT_EQ(antes.size(), 1);
    // Code 06000 and the Base64 are both valid here, and just the decoded content is wrong. The
    // failure therefore has to come from reading the document, not from the answer line.
    linha = QStringLiteral("%1|06000|0000|Emitido com sucesso|0000||") +
            QString::fromLatin1(QByteArrayLiteral("<html>nao e CF-e</html>").toBase64()) +
            QStringLiteral("|20240502143005|CFe") + kChaveMFe + QStringLiteral("|259.67||QR");
    try {
        sat.EnviarDadosVenda(QStringLiteral("<CFe/>"));
        ADD_FAILURE() << "an answer that is no CF-e was taken";
    } catch (const ERUVeException& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("CFe"))) << e.Message().toStdString();
    }
    // The busy mark must be cleared on the way out of an exception as well. If it stayed set, the
    // next command would be refused as "SAT ocupado!".
    EXPECT_FALSE(sat.AguardandoResposta());
    EXPECT_EQ(salvos(), antes);
}

TEST_F(SATMFe, SessionsHandlersAndTheBusyGuard) {
    // A handler's 0 is not taken: the command still carries the SAT session, never 0.
    sat.OnGetNumeroSessao = [](int& n) { n = 0; };
    sat.ConsultarSAT();
    EXPECT_GE(sat.numeroSessao(), 1);
    EXPECT_EQ(ultimo().sessao, sat.numeroSessao());
    EXPECT_EQ(sat.Resposta().numeroSessao, sat.numeroSessao());
    sat.OnGetNumeroSessao = nullptr;

    // While the integrator is awaited, a second command is refused and the first still ends well.
    falso->roteiro(Roteiro{Roteiro::Quando::Atrasado, 2000, Roteiro::Forma::Retorno, QStringLiteral("ok")});
    // The late answer keeps ConsultarSAT waiting, which gives the clock's probe a chance to run in
    // the middle of the command.
    falso->roteiro([this](const IntegradorFalso::Comando& c) {
        return Roteiro{Roteiro::Quando::Atrasado, 2000, Roteiro::Forma::Retorno, linha.arg(c.sessao)};
    });
    QString recusa;
    int avisos = 0;
    sat.OnAguardandoRespostaChange = [&] { ++avisos; };
    // The probe runs inside the wait of ConsultarSAT, so the call to BloquearSAT re-enters the
    // component, as a second click on a screen would. It may run many times during one wait, and
    // the first check makes it stop trying once a refusal has been recorded.
    relogio.sonda = [&](qint64) {
        if (!recusa.isEmpty())
            return;
        try {
            sat.BloquearSAT();
        } catch (const ERUVeSATErro& e) {
            recusa = e.Message();
        }
    };
    sat.ConsultarSAT();
    // Removed at once, so that later waits do not send BloquearSAT again.
    relogio.sonda = nullptr;
    EXPECT_TRUE(recusa.startsWith(QStringLiteral("SAT ocupado!"))) << recusa.toStdString();
    // The refused command must not touch the busy mark. If it did, the count would pass 2, and the
    // first command could be shown as idle while still waiting.
    EXPECT_EQ(avisos, 2); // busy, then idle
    // The last command the fake saw is the first one sent, so the refusal came before anything was
    // written for BloquearSAT.
    EXPECT_EQ(ultimo().metodo, QStringLiteral("ConsultarMFe"));

    // Changing the model gives the integrator back the events it had.
    bool proprio = false;
    sat.DesInicializar();
    sat.SetModelo(TRUVeSATModelo::satNenhum);
    int n = 0;
    // The fixture never set this event, so after leaving the MF-e model it must be null again and
    // not still hold the component's own handler.
    ASSERT_TRUE(integrador.OnGetNumeroSessao == nullptr);
    // These handlers are installed while no model holds the integrator. The switch to MF-e and on
    // to another model must put them back, which the returned 55 and the `proprio` flag show.
    integrador.OnGravarLog = [&](const QString&, bool&) { proprio = true; };
    integrador.OnGetNumeroSessao = [](int& s) { s = 55; };
    sat.SetModelo(TRUVeSATModelo::mfe_Integrador_XML);
    sat.SetModelo(TRUVeSATModelo::satDinamico_cdecl);
    ASSERT_TRUE(integrador.OnGetNumeroSessao != nullptr);
    integrador.OnGetNumeroSessao(n);
    EXPECT_EQ(n, 55);
    bool t = false;
    integrador.OnGravarLog(QStringLiteral("x"), t);
    EXPECT_TRUE(proprio);

    // Without an integrator the model is refused; taking it away from the MF-e falls back to none.
    sat.SetModelo(TRUVeSATModelo::mfe_Integrador_XML);
    // The integrator is taken away while its model is active. The component falls back to
    // satNenhum and also returns the events, which the second 55 confirms.
    sat.SetIntegrador(nullptr);
    EXPECT_EQ(sat.Modelo(), TRUVeSATModelo::satNenhum);
    EXPECT_THROW(sat.SetModelo(TRUVeSATModelo::mfe_Integrador_XML), ERUVeSATErro);
    // Reset first, since the 55 from the earlier call would otherwise let the last check pass
    // without the handler doing anything.
    n = 0;
    integrador.OnGetNumeroSessao(n);
    EXPECT_EQ(n, 55);
}

TEST_F(SATMFe, ValidatorMessagesRunInTheCommandFrame) {
    // The validator calls are made on the concrete MF-e driver, while `SAT()` gives the general
    // one. Casting the pointer gives null for another model, so the ASSERT can stop the test
    // before it is used.
    auto* mfe = dynamic_cast<TRUVeSATMFe_integrador_XML*>(&sat.SAT());
    ASSERT_NE(mfe, nullptr);
    // The raw form supplies the whole XML answer. IdFila is copied from the command, so 15640 in
    // the result shows that the number went out and came back.
    falso->roteiro([](const IntegradorFalso::Comando& c) {
        return Roteiro{
            Roteiro::Quando::Imediato, 0, Roteiro::Forma::Bruta,
            "<Integrador><Identificador><Valor>%1</Valor></Identificador><IntegradorResposta><Codigo>AP"
            "</Codigo></IntegradorResposta><Resposta><CodigoAutorizacao>20551</CodigoAutorizacao>"
            "<DonoCartao>MARIA</DonoCartao><Parcelas>2</Parcelas><IdFila>" +
                c.parametro(QStringLiteral("idFila")) + "</IdFila></Resposta></Integrador>"};
    });
    TVerificarStatusValidador v;
    v.ChaveAcessoValidador = QStringLiteral("25CFE38D-3B92-46C0-91CA-CFF751A82D3D");
    v.IDFila = 15640;
    std::unique_ptr<TRespostaVerificarStatusValidador> r = mfe->VerificarStatusValidador(v);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->DonoCartao, QStringLiteral("MARIA"));
    EXPECT_EQ(r->IDFila, 15640);
    // The call writes to its argument: Identificador was not set by the test and now holds the
    // session of the command frame.
    EXPECT_EQ(v.Identificador, sat.numeroSessao());
    EXPECT_EQ(ultimo().componente, QStringLiteral("VFP-e"));
    EXPECT_FALSE(sat.AguardandoResposta());
    const QString todo = log.join(QLatin1Char('\n'));
    EXPECT_TRUE(todo.contains(QStringLiteral("VerificarStatusValidador")));
    // The log may name the command but must not show the card holder from the answer or the access
    // key from the request.
    EXPECT_FALSE(todo.contains(QStringLiteral("MARIA")));
    EXPECT_FALSE(todo.contains(QStringLiteral("25CFE38D")));

    // No answer: the failure passes through and the frame still ends.
    falso->roteiro(Roteiro{Roteiro::Quando::Nunca});
    TEnviarPagamento p;
    // With no answer at all the wait has to run out on the simulated clock. The integrator's own
    // exception type reaches the caller and is not turned into ERUVeSATErro.
    EXPECT_THROW(mfe->EnviarPagamento(p), EComandoIntegradorException);
    EXPECT_FALSE(sat.AguardandoResposta());
    // Shutting down after the failed command must work, so the failure may not leave the component
    // in a state that blocks it.
    EXPECT_NO_THROW(sat.DesInicializar());
}

} // namespace
