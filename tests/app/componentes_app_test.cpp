// The status window of the web-service calls and the barcode reader's codes reaching the active screen.
#include "app/componentes_principal.h"
#include "app/frm_status.h"
#include "app/tdi.h"
#include "components/ruve_lcb.h"
#include "data/tdm.h"
#include "device_support.h"
#include "fiscal/cte/cte_component.h"
#include "fiscal/mdfe/mdfe_component.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "fiscal/sat/sat.h"
#include "integrador_falso.h"
#include "platform/base/ini_file.h"
#include "registers/tela_codigo_barras.h"

#include "host/familia_cte.h"
#include "host/familia_lcb.h"
#include "host/familia_mdfe.h"
#include "host/familia_nfe.h"
#include "host/familia_nfse.h"
#include "qstring_print.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

using RUVeNFeConversao::TStatusRUVeNFe;

namespace {

// Does not implement TelaCodigoBarras, so a code read while this page is active has no box to go
// to. It is the form class handed to TTDI and sits at tab index 0.
class TelaInicioCB : public QWidget {
public:
    explicit TelaInicioCB(QWidget* owner) : QWidget(owner) { setWindowTitle(QStringLiteral("Início")); }
};

// A product register as the reader sees it: a search page with its box, and a register page whose first
// inner page holds the barcode field, shown while a product is edited.
class TelaProdutosCB : public QWidget, public talvex::registers::TelaCodigoBarras {
public:
    explicit TelaProdutosCB(QWidget* owner) : QWidget(owner) {
        setWindowTitle(QStringLiteral("Produtos"));
        auto* v = new QVBoxLayout(this);
        paginas = new QStackedWidget;
        v->addWidget(paginas);
        pesquisa = new QLineEdit;
        // The first widget added to a QStackedWidget becomes its current page, so the screen
        // starts on the search box and the register page stays hidden until something switches to
        // it.
        paginas->addWidget(pesquisa);
        cadastro = new QTabWidget;
        codBarra = new QLineEdit;
        cadastro->addTab(codBarra, QStringLiteral("Dados"));
        cadastro->addTab(new QWidget, QStringLiteral("Composição"));
        paginas->addWidget(cadastro);
    }
    // Answers with the search box unless a product is being edited. While editing it first brings
    // the register page and its first inner tab forward, so the field it returns is one the user
    // can see. Asking for the field therefore changes what is on screen.
    QLineEdit* CampoCodigoBarras() override {
        if (!editando)
            return pesquisa;
        paginas->setCurrentWidget(cadastro);
        cadastro->setCurrentIndex(0);
        return codBarra;
    }
    // Set directly by the test to stand for a product open for editing; nothing in this class
    // changes it.
    bool editando = false;
    // These are plain pointers to widgets owned through Qt's parent chain: the layout, the stack
    // and the tab widget adopt what is added to them, so nothing here is deleted by hand.
    QStackedWidget* paginas;
    QTabWidget* cadastro;
    QLineEdit *pesquisa, *codBarra;
};

// A sale screen: the code box and its barcode handler.
class TelaSaidasCB : public QWidget, public talvex::registers::TelaCodigoBarras {
public:
    explicit TelaSaidasCB(QWidget* owner) : QWidget(owner) {
        setWindowTitle(QStringLiteral("Saídas"));
        codigo = new QLineEdit(this);
    }
    QLineEdit* CampoCodigoBarras() override { return codigo; }
    // Records the box's text at the moment of the call. An entry equal to the code shows that the
    // box was filled before the handler ran, and the length of the list shows how many times it
    // ran.
    void LerCB() override { lidos << codigo->text(); }
    QLineEdit* codigo;
    QStringList lidos;
};

// A screen that takes no codes.
class TelaClientesCB : public QWidget {
public:
    explicit TelaClientesCB(QWidget* owner) : QWidget(owner) { setWindowTitle(QStringLiteral("Clientes")); }
};

// Runs the event loop in slices of at most 20 ms until the condition holds or the time is up. It
// returns nothing and does not fail on a timeout, so the caller has to check the outcome itself.
void esperarCB(const std::function<bool()>& pronto, int ms = 3000) {
    QElapsedTimer t;
    t.start();
    while (!pronto() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

TEST(StatusWindow, EachNFeStateShowsItsLineAndIdleHidesIt) {
    TRUVeNFe nfe;
    // The handler refers to the component by reference, which is fine because both end with this
    // test. SetStatus is then the only trigger the test needs; no web service is called.
    nfe.OnStatusChange = [&nfe] { talvex::app::StatusNFe(nfe); };
    const std::pair<TStatusRUVeNFe, const char*> linhas[] = {
        {TStatusRUVeNFe::stNFeStatusServico, "Verificando Status do servico..."},
        {TStatusRUVeNFe::stNFeRecepcao, "Enviando dados da NFe..."},
        {TStatusRUVeNFe::stNFeRetRecepcao, "Recebendo dados da NFe..."},
        {TStatusRUVeNFe::stNFeConsulta, "Consultando NFe..."},
        {TStatusRUVeNFe::stNFeCancelamento, "Enviando cancelamento de NFe..."},
        {TStatusRUVeNFe::stNFeInutilizacao, "Enviando pedido de Inutilização..."},
        {TStatusRUVeNFe::stNFeRecibo, "Consultando Recibo de Lote..."},
        {TStatusRUVeNFe::stNFeCadastro, "Consultando Cadastro..."},
        {TStatusRUVeNFe::stNFeEmail, "Enviando Email..."},
        {TStatusRUVeNFe::stNFeCCe, "Enviando Carta de Correção..."},
        {TStatusRUVeNFe::stNFeEvento, "Enviando Evento..."},
    };
    for (const auto& [estado, linha] : linhas) {
        SCOPED_TRACE(linha);
        nfe.SetStatus(estado);
        // Fetched after the first SetStatus, since the window may not exist before a state with a
        // line asks for it.
        TFrmStatus* j = TFrmStatus::Instancia();
        ASSERT_NE(j, nullptr);
        EXPECT_TRUE(j->isVisible());
        EXPECT_EQ(j->lblStatus->text(), QString::fromUtf8(linha));
        EXPECT_TRUE(j->windowFlags() & Qt::FramelessWindowHint);
        nfe.SetStatus(TStatusRUVeNFe::stIdle);
        // Idle hides the window without destroying it, so the pointer taken above can still be
        // read here and is compared with the next Instancia call.
        EXPECT_FALSE(j->isVisible());
        EXPECT_EQ(TFrmStatus::Instancia(), j); // made once
    }
    // A state without a line leaves the window as it is.
    nfe.SetStatus(TStatusRUVeNFe::stNFeConsulta);
    // Goes from a state with a line straight to one without, with no idle between. Had the handler
    // hidden the window or cleared the label by default, the two checks below would fail.
    nfe.SetStatus(TStatusRUVeNFe::stDistDFeInt);
    EXPECT_TRUE(TFrmStatus::Instancia()->isVisible());
    EXPECT_EQ(TFrmStatus::Instancia()->lblStatus->text(), QStringLiteral("Consultando NFe..."));
    // The window is one instance shared by the tests in this program, so each status test ends on
    // idle to leave it hidden for the next one.
    nfe.SetStatus(TStatusRUVeNFe::stIdle);
}

TEST(StatusWindow, EachMDFeStateWithALineShowsItAndIdleHidesIt) {
    using S = RUVeMDFeConversao::TStatusRUVeMDFe;
    TRUVeMDFe mdfe;
    // Same arrangement as for the NF-e, but MDF-e has its own idle value, stMDFeIdle, and its own
    // handler, so its mapping from state to text is checked separately.
    mdfe.OnStatusChange = [&mdfe] { talvex::app::StatusMDFe(mdfe); };
    const std::pair<S, const char*> linhas[] = {
        {S::stMDFeStatusServico, "Verificando Status do servico..."},
        {S::stMDFeRecepcao, "Enviando dados do MDFe..."},
        {S::stMDFeRetRecepcao, "Recebendo dados do MDFe..."},
        {S::stMDFeConsulta, "Consultando MDFe..."},
        {S::stMDFeRecibo, "Consultando Recibo de Lote..."},
        {S::stMDFeEvento, "Enviando Evento de MDFe..."},
    };
    for (const auto& [estado, linha] : linhas) {
        SCOPED_TRACE(linha);
        mdfe.SetStatus(estado);
        ASSERT_TRUE(TFrmStatus::Instancia()->isVisible());
        EXPECT_EQ(TFrmStatus::Instancia()->lblStatus->text(), QString::fromUtf8(linha));
        mdfe.SetStatus(S::stMDFeIdle);
        EXPECT_FALSE(TFrmStatus::Instancia()->isVisible());
    }
    // Mail and distribution have no line: the window stays as it is.
    mdfe.SetStatus(S::stMDFeConsulta);
    // Two states without a line in a row: the label must still hold the text of the consultation
    // set just before them, not an empty or generic one.
    mdfe.SetStatus(S::stMDFeEmail);
    mdfe.SetStatus(S::stMDFeDistDFeInt);
    EXPECT_EQ(TFrmStatus::Instancia()->lblStatus->text(), QStringLiteral("Consultando MDFe..."));
    mdfe.SetStatus(S::stMDFeIdle);
}

TEST(StatusWindow, CTeStatesShowTheirLinesAndDistributionKeepsTheWindow) {
    using S = RUVeCTeConversao::TStatusRUVeCTe;
    TRUVeCTe cte;
    cte.OnStatusChange = [&cte] { talvex::app::StatusCTe(cte); };
    // Only some of the CT-e states are walked here; the consultation's line is checked further
    // down, where it also serves as the text that distribution must leave alone.
    const std::pair<S, const char*> linhas[] = {
        {S::stCTeRecepcao, "Enviando dados da CTe..."},
        {S::stCTeCancelamento, "Enviando cancelamento de CTe..."},
        {S::stCTeInutilizacao, "Enviando pedido de Inutilização..."},
        {S::stCTeEvento, "Enviando Evento de CTe..."},
    };
    for (const auto& [estado, linha] : linhas) {
        SCOPED_TRACE(linha);
        cte.SetStatus(estado);
        ASSERT_TRUE(TFrmStatus::Instancia()->isVisible());
        EXPECT_EQ(TFrmStatus::Instancia()->lblStatus->text(), QString::fromUtf8(linha));
        cte.SetStatus(S::stCTeIdle);
        EXPECT_FALSE(TFrmStatus::Instancia()->isVisible());
    }
    cte.SetStatus(S::stCTeConsulta);
    // Distribution arrives while the consultation's line is showing. The label must still read as
    // the consultation left it.
    cte.SetStatus(S::stCTeDistDFeInt);
    EXPECT_EQ(TFrmStatus::Instancia()->lblStatus->text(), QStringLiteral("Consultando CTe..."));
    cte.SetStatus(S::stCTeIdle);
}

TEST(StatusWindow, EachNFSeStateShowsItsLineAndTheOthersLeaveIt) {
    using RUVeNFSeXConversao::TStatusRUVeNFSe;
    TRUVeNFSeX nfse;
    nfse.OnStatusChange = [&nfse] { talvex::app::StatusNFSe(nfse); };
    // Several of these lines differ from the NF-e ones for similar steps, for instance a plain
    // "Consultando..." with no document name, so the texts cannot be shared between the handlers.
    const std::pair<TStatusRUVeNFSe, const char*> linhas[] = {
        {TStatusRUVeNFSe::stNFSeRecepcao, "Enviando RPS..."},
        {TStatusRUVeNFSe::stNFSeConsultaSituacao, "Consultando a Situação..."},
        {TStatusRUVeNFSe::stNFSeConsulta, "Consultando..."},
        {TStatusRUVeNFSe::stNFSeCancelamento, "Cancelando NFSe..."},
        {TStatusRUVeNFSe::stNFSeSubstituicao, "Substituindo NFSe..."},
        {TStatusRUVeNFSe::stNFSeEmail, "Enviando Email..."},
        {TStatusRUVeNFSe::stNFSeAguardaProcesso, "Aguardando o Processo..."},
        {TStatusRUVeNFSe::stNFSeEnvioWebService, "Enviando para o WebService..."},
    };
    for (const auto& [estado, linha] : linhas) {
        SCOPED_TRACE(linha);
        nfse.SetStatus(estado);
        EXPECT_TRUE(TFrmStatus::Instancia()->isVisible());
        EXPECT_EQ(TFrmStatus::Instancia()->lblStatus->text(), QString::fromUtf8(linha));
        nfse.SetStatus(TStatusRUVeNFSe::stNFSeIdle);
        EXPECT_FALSE(TFrmStatus::Instancia()->isVisible());
    }
    nfse.SetStatus(TStatusRUVeNFSe::stNFSeCancelamento);
    // Generating a token has no line of its own, so the cancellation's text has to survive it.
    nfse.SetStatus(TStatusRUVeNFSe::stNFSeGerarToken);
    EXPECT_EQ(TFrmStatus::Instancia()->lblStatus->text(), QStringLiteral("Cancelando NFSe..."));
    nfse.SetStatus(TStatusRUVeNFSe::stNFSeIdle);
}

// A command through the MF-e integrator: the window says what is awaited while the wait lasts, and the
// program's events (its painting) keep running through the computer's clock's waits.
TEST(StatusWindow, MFeWaitShowsTheIntegratorLine) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("in"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("out"));
    talvex::test::RelogioSimulado relogio;
    // The fake integrator watches the same two folders the real component is given below, and both
    // share one simulated clock. The clock is declared first because both keep using it during the
    // command.
    talvex::test::IntegradorFalso falso(dir.filePath("in"), dir.filePath("out"), relogio);
    // The scripted answer comes late on purpose: an immediate one could leave no wait in which to
    // see the window. It starts with the number of the session that asked, so the reply belongs to
    // the command being awaited.
    falso.roteiro([](const talvex::test::IntegradorFalso::Comando& c) {
        return talvex::test::RoteiroIntegrador{talvex::test::RoteiroIntegrador::Quando::Atrasado, 1000,
                                               talvex::test::RoteiroIntegrador::Forma::Retorno,
                                               QString::number(c.sessao) + "|08000|0000|ok"};
    });
    TRUVeIntegrador integrador;
    integrador.SetRelogio(&relogio);
    integrador.SetPastaInput(dir.filePath("in"));
    integrador.SetPastaOutput(dir.filePath("out"));
    TRUVeSAT sat;
    sat.SetIntegrador(&integrador);
    sat.SetModelo(TRUVeSATModelo::mfe_Integrador_XML);
    // The status window is driven by the change of the waiting flag, not by a status value as in
    // the document components: it should show when the wait begins and hide when it ends.
    sat.OnAguardandoRespostaChange = [&sat] { talvex::app::StatusSAT(sat); };
    sat.Inicializar();
    QString durante;
    // Called by the simulated clock while the command is waiting, which is the only time the
    // window can be seen, because ConsultarSAT returns after the wait is over. Only the first text
    // found is kept. The null check covers a run where no earlier test has made the window.
    relogio.sonda = [&](qint64) {
        if (durante.isEmpty() && TFrmStatus::Instancia() && TFrmStatus::Instancia()->isVisible())
            durante = TFrmStatus::Instancia()->lblStatus->text();
    };
    sat.ConsultarSAT();
    // The probe refers to locals of this test, and the clock is declared before them and so
    // outlives them. Clearing it ends that link once the command is done.
    relogio.sonda = nullptr;
    EXPECT_EQ(durante, QStringLiteral("Aguardando resposta do Integrador..."));
    EXPECT_FALSE(TFrmStatus::Instancia()->isVisible());

    bool rodou = false;
    // A zero timer fires only when an event loop runs. Nothing else between here and the check
    // processes events, so the flag can turn true only if the system clock's wait does.
    QTimer::singleShot(0, [&] { rodou = true; });
    talvex::dfe::relogioDoSistema().esperar(5);
    EXPECT_TRUE(rodou);
}

// A code read through a pty pair, as the main window wires the reader: the active tab decides where it goes.
TEST(BarcodeReader, CodeGoesToTheScreenOfTheActiveTabOnly) {
    QTemporaryDir dir;
    PtyPair pty;
    const QString ini = dir.filePath("talvex.ini");
    {
        TIniFile f(ini);
        f.WriteString("SECAO", "SERVIDOR_HORA", QString());
        // The reader is configured with the slave end of the pty as its port; the test plays the
        // device by writing to the master end.
        f.WriteString("LCB", "PORTA", pty.slavePath());
    }
    Tdm d(ini);
    talvex::host::ComponentHost componentesDoTeste;
    // Asking the host for the family gives the reader instance that the setup below configures.
    // The reference is valid only while componentesDoTeste lives.
    TRUVeLCB& leitor = *componentesDoTeste.Familia<talvex::host::FamiliaLCB>().RUVeLCB;
    QWidget host;
    auto* tdi = new TTDI(&host, FormClass<TelaInicioCB>());
    host.resize(800, 500);
    host.show();
    talvex::app::ConfigurarComponentesPrincipal(*tdi, d);
    ASSERT_TRUE(leitor.Ativo());
    // Sends one code ended by a carriage return and waits for the reader to report it. The result
    // tells whether the last code changed, so consecutive codes must differ: sending
    // "1111111111116" twice would meet the wait at once and return false.
    auto ler = [&](const QByteArray& codigo) {
        const QString antes = leitor.UltimoCodigo();
        pty.writeMaster(codigo + "\r");
        esperarCB([&] { return leitor.UltimoCodigo() == QString::fromLatin1(codigo); });
        return antes != leitor.UltimoCodigo();
    };

    // The tabs open in this order after the home page, which gives the indexes used below: 0 home,
    // 1 Produtos, 2 Saídas, 3 Clientes.
    auto* produtos = tdi->MostrarFormulario<TelaProdutosCB>();
    auto* saidas = tdi->MostrarFormulario<TelaSaidasCB>();
    auto* clientes = tdi->MostrarFormulario<TelaClientesCB>();
    ASSERT_TRUE(produtos && saidas && clientes);

    tdi->PageControl()->setCurrentIndex(0); // the home tab
    ASSERT_TRUE(ler("1111111111116"));
    tdi->PageControl()->setCurrentIndex(3);
    ASSERT_EQ(tdi->NomeAba(3), QStringLiteral("Clientes"));
    ASSERT_TRUE(ler("2222222222222"));
    // Checked after codes were read on both the home and the Clientes tabs: neither may leak into
    // the screens that do take codes but are not active.
    EXPECT_TRUE(produtos->pesquisa->text().isEmpty());
    EXPECT_TRUE(saidas->codigo->text().isEmpty());
    EXPECT_TRUE(saidas->lidos.isEmpty());

    tdi->PageControl()->setCurrentIndex(1);
    ASSERT_EQ(tdi->NomeAba(1), QStringLiteral("Produtos"));
    ASSERT_TRUE(ler("7891234567895"));
    EXPECT_EQ(produtos->pesquisa->text(), QStringLiteral("7891234567895"));

    produtos->editando = true;
    // Puts the inner tabs on the second page while the stack still shows the search page, so the
    // next code has to move both before it lands in the barcode field.
    produtos->cadastro->setCurrentIndex(1);
    ASSERT_TRUE(ler("7890000000017"));
    EXPECT_EQ(produtos->codBarra->text(), QStringLiteral("7890000000017"));
    EXPECT_EQ(produtos->paginas->currentWidget(), produtos->cadastro);
    EXPECT_EQ(produtos->cadastro->currentIndex(), 0);
    // Still the previous code: the one read while editing went to the register field alone.
    EXPECT_EQ(produtos->pesquisa->text(), QStringLiteral("7891234567895"));

    tdi->PageControl()->setCurrentIndex(2);
    ASSERT_TRUE(ler("7893333333338"));
    EXPECT_EQ(saidas->codigo->text(), QStringLiteral("7893333333338"));
    // Exactly one entry, so LerCB ran once for this code and saw it already in the box.
    EXPECT_EQ(saidas->lidos, QStringList{"7893333333338"});
    // Stops the reader while the pty and the screens it delivers to still exist.
    leitor.Desativar();
}

// The main window hangs the status window on the document components when they are made: the ones no screen
// has used yet are not made at the start, and still report once a screen makes them.
TEST(StatusWindow, ComponentsMadeAfterTheMainWindowReportToIt) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("talvex.ini");
    TIniFile(ini).WriteString("SECAO", "SERVIDOR_HORA", QString());
    Tdm d(ini);
    talvex::host::ComponentHost componentesDoTeste;
    QWidget host;
    auto* tdi = new TTDI(&host, FormClass<TelaInicioCB>());
    // The component host is already in place, though it is not passed in. Unlike the tests above,
    // this one sets no OnStatusChange of its own, so a window that shows must have been wired by
    // this call.
    talvex::app::ConfigurarComponentesPrincipal(*tdi, d);
    // Has to come before any Familia call for these names, since that call makes the component.
    // SAT and Boleto are only checked for not being made.
    for (const char* nome : {"NFe", "SAT", "MDFe", "CTe", "NFSe", "Boleto"})
        EXPECT_FALSE(componentesDoTeste.Feita(QString::fromLatin1(nome))) << nome;
    // The barcode reader is the exception: it must listen from the start, so the setup makes it.
    EXPECT_TRUE(componentesDoTeste.Feita(QStringLiteral("LCB")));

    // Runs one busy and idle pair and checks the window after each. The hide check matters because
    // the NF-e and MDF-e pairs expect the same text: without it, a window left over from the first
    // could pass for the second.
    auto mostra = [](const std::function<void()>& ocupado, const std::function<void()>& livre,
                     const char* linha) {
        SCOPED_TRACE(linha);
        ocupado();
        EXPECT_TRUE(TFrmStatus::Instancia()->isVisible());
        EXPECT_EQ(TFrmStatus::Instancia()->lblStatus->text(), QString::fromUtf8(linha));
        livre();
        EXPECT_FALSE(TFrmStatus::Instancia()->isVisible());
    };
    // The NF-e takes the company's settings when it is made, as it took them with the main window before.
    talvex::host::FamiliaNFe& familiaNFe = componentesDoTeste.Familia<talvex::host::FamiliaNFe>();
    EXPECT_EQ(familiaNFe.EmitCRT, QStringLiteral("1"));
    mostra([&] { familiaNFe.RUVeNFe->SetStatus(TStatusRUVeNFe::stNFeStatusServico); },
           [&] { familiaNFe.RUVeNFe->SetStatus(TStatusRUVeNFe::stIdle); },
           "Verificando Status do servico...");
    TRUVeMDFe& mdfe = *componentesDoTeste.Familia<talvex::host::FamiliaMDFe>().RUVeMDFe;
    mostra([&] { mdfe.SetStatus(RUVeMDFeConversao::TStatusRUVeMDFe::stMDFeStatusServico); },
           [&] { mdfe.SetStatus(RUVeMDFeConversao::TStatusRUVeMDFe::stMDFeIdle); },
           "Verificando Status do servico...");
    TRUVeCTe& cte = *componentesDoTeste.Familia<talvex::host::FamiliaCTe>().RUVeCTe;
    mostra([&] { cte.SetStatus(RUVeCTeConversao::TStatusRUVeCTe::stCTeRecepcao); },
           [&] { cte.SetStatus(RUVeCTeConversao::TStatusRUVeCTe::stCTeIdle); }, "Enviando dados da CTe...");
    TRUVeNFSeX& nfse = *componentesDoTeste.Familia<talvex::host::FamiliaNFSe>().RUVeNFSe1;
    mostra([&] { nfse.SetStatus(RUVeNFSeXConversao::TStatusRUVeNFSe::stNFSeRecepcao); },
           [&] { nfse.SetStatus(RUVeNFSeXConversao::TStatusRUVeNFSe::stNFSeIdle); }, "Enviando RPS...");
}
