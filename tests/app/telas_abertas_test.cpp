// The program's own screens, opened from a real login through the tab host: every one asks before an edit is
// lost, and fourteen of them open at once keep the window within a laptop's display.
#include "app/login.h"
#include "app/principal.h"
#include "app/telas_programa.h"
#include "commerce/quotes/frm_orcamento_consulta.h"
#include "data/tdm.h"
#include "finance/caixa.h"
#include "finance/frm_cc.h"
#include "finance/frm_cont_receber.h"
#include "finance/frm_mov_caixa.h"
#include "finance/recebimentos.h"
#include "host/component_host.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/base/ini_file.h"
#include "platform/base/protect.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "platform/ui/edicao_pendente.h"
#include "platform/ui/regras_coluna.h"
#include "registers/fornecedor_dados.h"
#include "registers/frm_cons_forn.h"
#include "reports/finance/frm_rel_financeiro.h"
#include "reports/impresso.h"
#include "sales/frm_cons_venda.h"
#include "sales/frm_venda.h"
#include "services/frm_cons_prestserv3.h"
#include "services/frm_nfse.h"
#include "services/frm_prestserv.h"
#include "services/impressos_servicos.h"
#include "test_db.h"
#include "users_fixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QSet>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>
#include <iostream>

using talvex::test::RolesDeTeste;
using talvex::test::TestDatabase;

namespace {

const QString kSenha = QStringLiteral("Gerente#2026-telas");

// What a screen needs before its "Incluir" starts an entry: the bank statement an account chosen, the cash
// register an open session.
void prepararInclusao(QWidget* tela) {
    if (auto* extrato = qobject_cast<TfrmCC*>(tela)) {
        extrato->DBLookupComboBox1->setCurrentIndex(extrato->DBLookupComboBox1->findData(1));
        extrato->DBLookupComboBox1Click();
    } else if (auto* caixa = qobject_cast<Tfrmmovcaixa*>(tela); caixa && !caixa->Dados->Sessao().Aberta()) {
        caixa->AbrirCaixa();
    }
}

// Screens that are no tab of their own: the home tab, and the WhatsApp status window shown modally.
const QStringList kForaDasAbas = {QStringLiteral("TFrmHome"), QStringLiteral("TFrmWhatsAppStatus")};

void servir() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// The button of the screen that starts a new record, as the operator finds it.
QAbstractButton* botaoIncluir(QWidget* tela) {
    static const QStringList nomes = {QStringLiteral("spbAdicionar"), QStringLiteral("btnIncluir"),
                                      QStringLiteral("BtnIncluir"),   QStringLiteral("btnNovo"),
                                      QStringLiteral("btnAdicionar"), QStringLiteral("btnInserir")};
    static const QStringList textos = {QStringLiteral("Incluir"), QStringLiteral("&Incluir"),
                                       QStringLiteral("Novo"), QStringLiteral("&Novo")};
    // The screen's own command by its name comes before a list's "Incluir" (a supplier's bank accounts).
    for (const bool porNome : {true, false}) {
        QAbstractButton* oculto = nullptr;
        for (QAbstractButton* b : tela->findChildren<QAbstractButton*>()) {
            const bool nome = nomes.contains(b->objectName());
            if (!b->isEnabled() || (porNome ? !nome : !textos.contains(b->text())))
                continue;
            if (b->isVisibleTo(tela))
                return b;
            if (!oculto)
                oculto = b;
        }
        if (oculto)
            return oculto;
    }
    return nullptr;
}

class TelasAbertasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_work = std::make_unique<TestDatabase>(QStringLiteral("telas"));
        s_suffix = QStringLiteral("_telas_%1").arg(QCoreApplication::applicationPid());
        s_empresa = TestDatabase::named(QStringLiteral("EMPRESA") + s_suffix);
        s_empresa->exec(QStringLiteral(R"(INSERT INTO "CADEMP" ("CODEMP", "RAZAOSOC", "CPF") VALUES )"
                                       R"((1, 'LOJA DEMO LTDA', '11.222.333/0001-81'))"));
        s_work->exec(QStringLiteral(R"(INSERT INTO "CADEMP" ("CODEMP", "RAZAOSOC", "CPF") VALUES )"
                                    R"((1, 'LOJA DEMO LTDA', '11.222.333/0001-81'))"));
        s_work->exec(QStringLiteral(R"(INSERT INTO "CADCC" ("CODCC", "TITULAR", "INATIVO") VALUES )"
                                    R"((1, 'CONTA MOVIMENTO', false))"));
        // The manager is made on the users screen by an administrator, with the rights "Gerar Permissões"
        // gives.
        s_roles = std::make_unique<RolesDeTeste>(*s_work);
        s_papel = s_roles->lembrar(QStringLiteral("gerente"));
        talvex::test::usuarioPelaTela(*s_roles, QStringLiteral("telas_adm"), s_papel, kSenha,
                                      QStringLiteral("admin"));
        // A plain user made the same way.
        s_comum = s_roles->lembrar(QStringLiteral("balconista"));
        talvex::test::usuarioPelaTela(*s_roles, QStringLiteral("telas_adm2"), s_comum, kSenha,
                                      QStringLiteral("user"));
    }
    static void TearDownTestSuite() {
        s_roles.reset();
        s_empresa.reset();
        s_work.reset();
    }

    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        SetInstallationKeyFile(m_dir.filePath(QStringLiteral("key/installation.key")));
        const QString arquivo = m_dir.filePath(QStringLiteral("Talvex.ini"));
        talvex::test::iniDeLogin(arquivo, *s_work, s_suffix);
        // This workstation is cash register 1.
        TIniFile(arquivo).WriteString(QStringLiteral("CAIXA"), QStringLiteral("N_CAIXA"),
                                      QStringLiteral("1"));
        m_dialogos->OnUnscripted = [this](const QString& p) { m_naoPrevistos << p; };
        m_dm = std::make_unique<Tdm>(arquivo);
        // The program makes the run's component host beside the data module.
        m_host = std::make_unique<talvex::host::ComponentHost>();
        m_dm->LoginServico = {s_work->server().user, s_work->server().password};
        // The menu's screens on this run's data module, as the program installs them at start.
        talvex::app::InstalarTelasDoPrograma(*m_dm);
        auto* login = new Tfrmlogin(*m_dm);
        login->show();
        login->Conectar();
        login->cbEmpresa->setCurrentIndex(login->cbEmpresa->findData(1));
        login->edUsuario->setText(m_usuario.isEmpty() ? s_papel : m_usuario);
        login->edSenha->setText(kSenha);
        login->btEntrar->click();
        servir();
        ASSERT_NE(frmprincipal, nullptr) << m_dialogos->Messages().join(u'|').toStdString();
        frmprincipal->setWindowState(Qt::WindowNoState);
        frmprincipal->resize(1366, 768);
        m_naoPrevistos.clear();
    }
    void TearDown() override {
        if (frmprincipal)
            frmprincipal->TDI->Fechar(true);
        servir();
        delete frmprincipal;
        delete frmlogin;
        m_dm.reset();
    }

    QTabWidget* abas() const { return frmprincipal->TDI->PageControl(); }
    // Opens a registered screen as the menu does; null (with the reason recorded) when it cannot be made.
    QWidget* abrir(const QString& classe) {
        const int antes = abas()->count();
        frmprincipal->AbrirTela(Tfrmprincipal::Tela(classe), classe);
        servir();
        if (abas()->count() == antes)
            return nullptr;
        return frmprincipal->TDI->Formulario(abas()->currentIndex());
    }
    QStringList telasComAba() const {
        QStringList telas = Tfrmprincipal::TelasRegistradas();
        for (const QString& fora : kForaDasAbas)
            telas.removeAll(fora);
        return telas;
    }
    // The workstation's sessions to the work database and the company list. A session the program closed
    // leaves the server a moment later, so a count above `limite` is given that moment.
    int conexoes(int limite) const {
        QSqlDatabase d = s_work->open(QStringLiteral("telas-contagem"));
        int n = -1;
        for (int i = 0; i < 100; ++i) {
            if (i > 0)
                QThread::msleep(20);
            QSqlQuery q(d);
            q.prepare(QStringLiteral(
                "SELECT count(*) FROM pg_stat_activity WHERE datname IN (?, ?) AND usename = ?"));
            q.addBindValue(s_work->name());
            q.addBindValue(s_empresa->name());
            q.addBindValue(m_usuario.isEmpty() ? s_papel : m_usuario);
            EXPECT_TRUE(q.exec() && q.next());
            n = q.value(0).toInt();
            if (n <= limite)
                break;
        }
        return n;
    }
    QVariant ler(const QString& sql) const {
        QSqlDatabase d = s_work->open(QStringLiteral("telas-leitura"));
        QSqlQuery q(d);
        EXPECT_TRUE(q.exec(sql) && q.next()) << sql.toStdString();
        return q.value(0);
    }

    static std::unique_ptr<TestDatabase> s_work, s_empresa;
    static std::unique_ptr<RolesDeTeste> s_roles;
    static QString s_suffix, s_papel, s_comum;
    QString m_usuario; // who logs in; empty: the manager
    QTemporaryDir m_dir;
    std::unique_ptr<Tdm> m_dm;
    std::unique_ptr<talvex::host::ComponentHost> m_host;
    ScopedScriptedDialogs m_dialogos;
    QStringList m_naoPrevistos;
};

std::unique_ptr<TestDatabase> TelasAbertasTest::s_work, TelasAbertasTest::s_empresa;
std::unique_ptr<RolesDeTeste> TelasAbertasTest::s_roles;
QString TelasAbertasTest::s_suffix, TelasAbertasTest::s_papel, TelasAbertasTest::s_comum;

class TelasUsuarioComumTest : public TelasAbertasTest {
protected:
    void SetUp() override {
        m_usuario = s_comum;
        TelasAbertasTest::SetUp();
    }
};

// Bounds one screen's case in time: a modal window that is not a message of the dialog host (a picker, a
// modal screen) is named and closed, and past the case's time every modal window is, so that no window
// opened by a save can hold the run.
class VigiaDeJanelas {
public:
    explicit VigiaDeJanelas(QStringList& janelas, int segundos = 30)
        : m_janelas(janelas), m_limite(segundos) {
        m_relogio.start();
        m_timer.setInterval(50);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { vigiar(); });
        m_timer.start();
    }

private:
    void vigiar() {
        const bool esgotado = m_relogio.elapsed() > m_limite * 1000;
        while (QWidget* m = QApplication::activeModalWidget()) {
            m_janelas << QStringLiteral("%1 \"%2\"%3")
                             .arg(QString::fromLatin1(m->metaObject()->className()), m->windowTitle(),
                                  esgotado ? QStringLiteral(" (tempo esgotado)") : QString());
            if (auto* d = qobject_cast<QDialog*>(m))
                d->reject();
            else
                m->close();
            if (QApplication::activeModalWidget() == m)
                break; // it refuses to close: named, and the next tick tries again
        }
    }
    QStringList& m_janelas;
    int m_limite;
    QElapsedTimer m_relogio;
    QTimer m_timer;
};

// The field link of a bound editor, none for other widgets.
TDBControlBinding* ligacao(QWidget* w) {
    if (auto* t = qobject_cast<TDBEdit*>(w))
        return &t->Binding();
    if (auto* n = qobject_cast<TDBNumericEdit*>(w))
        return &n->Binding();
    if (auto* m = qobject_cast<TDBMemo*>(w))
        return &m->Binding();
    if (auto* d = qobject_cast<TDBDateEdit*>(w))
        return &d->Binding();
    return nullptr;
}

// What the insert left empty in a screen's bound editors gets a plain value (a text, 1, today, a state), so
// that its save reaches the server; the codes of `referencias` point at rows the case made, the other keys
// and codes stay as the screen set them.
void preencherVazios(QWidget* tela, const QHash<QString, int>& referencias) {
    QSet<TDataSet*> registros;
    for (QWidget* w : tela->findChildren<QWidget*>()) {
        TDBControlBinding* b = ligacao(w);
        if (!b || !b->Field() || !b->CanModify() || !w->isEnabled())
            continue;
        if (b->DataSource() && b->DataSource()->DataSet())
            registros.insert(b->DataSource()->DataSet());
        TField* f = b->Field();
        const QString nome = f->FieldName().toUpper();
        if (!f->IsNull() || f->ReadOnly)
            continue;
        try {
            const TFieldType tipo = f->DataType();
            if (referencias.contains(nome))
                f->SetAsInteger(referencias.value(nome));
            else if (nome.startsWith(QLatin1String("COD")) || nome.startsWith(QLatin1String("ID")))
                continue;
            else if (nome == QLatin1String("UF"))
                f->SetAsString(QStringLiteral("RS"));
            else if (tipo == TFieldType::ftDate || tipo == TFieldType::ftDateTime)
                f->SetAsDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
            else if (talvex::db::isNumeric(tipo))
                f->SetAsInteger(1);
            else if (tipo == TFieldType::ftString || tipo == TFieldType::ftMemo)
                f->SetAsString(QStringLiteral("TESTE").left(f->Size() > 0 ? f->Size() : 5));
        } catch (const ERUVeException&) {
            // A value the column refuses: left empty, the save says what is missing.
        }
    }
    // References chosen through pickers rather than typed: set on the records being entered.
    for (TDataSet* ds : registros)
        for (auto r = referencias.cbegin(); r != referencias.cend(); ++r)
            if (TField* f = ds->FindField(r.key());
                f && f->IsNull() && !f->ReadOnly &&
                (ds->State() == TDataSetState::dsInsert || ds->State() == TDataSetState::dsEdit))
                f->SetAsInteger(r.value());
}

// A plain user never reads a customer's portal password, and every screen still opens for it: the screens
// name the customer columns they read instead of taking them all.
TEST_F(TelasUsuarioComumTest, EveryScreenOpensWithoutReadingThePortalPassword) {
    s_work->exec(
        QStringLiteral(R"(INSERT INTO "CADCLI" ("CODCLI", "NOME", "RAZAOSOC", "SENHA", "CLIENTE") )"
                       R"(VALUES (900, 'CLIENTE PORTAL', 'CLIENTE PORTAL', upper(md5('portal')), true) )"
                       R"(ON CONFLICT DO NOTHING)"));
    TDBConnection& db = *m_dm->ZConnectionDB;
    for (const char* sql : {R"(select "SENHA" from "CADCLI")", R"(select * from "CADCLI")",
                            R"(select c.* from "CADCLI" c where "CODCLI" = 900)"}) {
        SCOPED_TRACE(sql);
        EXPECT_THROW(db.ExecSQL(QString::fromLatin1(sql)), EDatabaseError);
        EXPECT_EQ(db.LastErrorCode(), QStringLiteral("42501"));
        db.Rollback();
    }
    QStringList recusas;
    for (const QString& classe : telasComAba()) {
        SCOPED_TRACE(classe.toStdString());
        const size_t antes = m_dialogos->Shown().size();
        if (abrir(classe))
            frmprincipal->TDI->FecharAba(abas()->currentIndex());
        servir();
        for (size_t i = antes; i < m_dialogos->Shown().size(); ++i) {
            const QString& m = m_dialogos->Shown()[i].text;
            if (m.contains(QStringLiteral("não tem permissão para esta operação")) ||
                m.contains(QStringLiteral("42501")) || m.contains(QStringLiteral("permission denied")))
                recusas << classe + QStringLiteral(": ") + m;
        }
    }
    for (const QString& m : m_naoPrevistos)
        if (m.contains(QStringLiteral("permiss")) || m.contains(QStringLiteral("42501")))
            recusas << m;
    EXPECT_TRUE(recusas.isEmpty()) << recusas.join(u'\n').toStdString();
}

// Every tabbed screen's saving routine as a plain user made on the users screen ("Gerar Permissões"):
// "Incluir", the empty editors filled, then "Sim" to "Salvar as alterações?" as the tab closes. A save may be
// refused for what the screen checks, never for a right the user lacks; no window outside the dialog host
// opens on the way.
TEST_F(TelasUsuarioComumTest, EverySavingRoutineRunsWithoutAMissingRight) {
    const auto semDireito = [](const QString& m) {
        return m.contains(QStringLiteral("42501")) || m.contains(QStringLiteral("permission denied")) ||
               m.contains(QStringLiteral("permissão negada")) ||
               m.contains(QStringLiteral("não tem permissão para esta operação"));
    };
    // The rows a save points at: a city, a customer, a supplier, a seller (also the buyer).
    s_work->exec(QStringLiteral(
        R"(INSERT INTO "CADCIDADE" ("CODCIDADE", "CODUF", "DESCRICAO", "UF") VALUES )"
        R"((4314902, 43, 'PORTO ALEGRE', 'RS') ON CONFLICT DO NOTHING; )"
        R"(INSERT INTO "CADCLI" ("CODCLI", "NOME", "RAZAOSOC", "CODCIDADE", "CLIENTE") VALUES )"
        R"((960, 'CLIENTE DA TABELA', 'CLIENTE DA TABELA', 4314902, true) ON CONFLICT DO NOTHING; )"
        R"(INSERT INTO "CADFORN" ("CODFORN", "RAZAOSOC", "CODCIDADE") VALUES )"
        R"((960, 'FORNECEDOR DA TABELA', 4314902) ON CONFLICT DO NOTHING; )"
        R"(INSERT INTO "CADVEND" ("CODVEND", "NOME") VALUES (960, 'VENDEDOR DA TABELA') ON CONFLICT DO NOTHING)"));
    const QHash<QString, int> referencias = {{QStringLiteral("CODCIDADE"), 4314902},
                                             {QStringLiteral("CODCLI"), 960},
                                             {QStringLiteral("CODFORN"), 960},
                                             {QStringLiteral("CODVEND"), 960},
                                             {QStringLiteral("CODCOMP"), 960}};
    // A register draws its own code: the reference of that name is not given to it.
    const QHash<QString, QString> donos = {{QStringLiteral("TFrmPessoa"), QStringLiteral("CODCLI")},
                                           {QStringLiteral("TFrmPessoaPetShop"), QStringLiteral("CODCLI")},
                                           {QStringLiteral("TfrmConsForn"), QStringLiteral("CODFORN")},
                                           {QStringLiteral("Tfrmconsvend"), QStringLiteral("CODVEND")}};
    QStringList recusas, janelas, gravadas, quadro;
    for (const QString& classe : telasComAba()) {
        SCOPED_TRACE(classe.toStdString());
        QStringList janelasDaTela;
        VigiaDeJanelas vigia(janelasDaTela);
        const size_t antes = m_dialogos->Shown().size();
        const qsizetype naoPrevistos = m_naoPrevistos.size();
        QWidget* tela = abrir(classe);
        QString resultado;
        if (!tela) {
            resultado = QStringLiteral("não abriu");
        } else {
            const int aba = abas()->currentIndex();
            prepararInclusao(tela);
            servir();
            QAbstractButton* incluir = botaoIncluir(tela);
            if (incluir) {
                // As the operator reaches it: the page holding the button comes forward first.
                for (QWidget* w = incluir; w && w != tela; w = w->parentWidget())
                    if (auto* abasDaTela = qobject_cast<QTabWidget*>(
                            w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr);
                        abasDaTela && abasDaTela->indexOf(w) >= 0)
                        abasDaTela->setCurrentWidget(w);
                servir();
                incluir->click();
            }
            servir();
            if (!incluir || !talvex::ui::EmEdicao(tela)) {
                resultado = QStringLiteral("sem inclusão");
                frmprincipal->TDI->FecharAba(aba);
            } else {
                QHash<QString, int> daTela = referencias;
                daTela.remove(donos.value(classe));
                preencherVazios(tela, daTela);
                const size_t pergunta = m_dialogos->Shown().size();
                m_dialogos->Answer(mrYes);
                frmprincipal->TDI->FecharAba(aba);
                servir();
                const bool fechou = frmprincipal->TDI->Formulario(aba) != tela;
                QString motivo;
                for (size_t i = pergunta + 1; i < m_dialogos->Shown().size() && motivo.isEmpty(); ++i)
                    motivo = m_dialogos->Shown()[i].text.simplified();
                if (motivo.isEmpty() && m_naoPrevistos.size() > naoPrevistos)
                    motivo = m_naoPrevistos.last().simplified();
                resultado = fechou ? QStringLiteral("gravou") : QStringLiteral("recusou: ") + motivo;
                if (fechou)
                    gravadas << classe;
                else {
                    // Refused: the edit is dropped and the tab closes.
                    m_dialogos->Answer(mrNo);
                    frmprincipal->TDI->FecharAba(aba);
                }
            }
            servir();
        }
        // An answer a screen never asked for is not carried to the next one.
        if (m_dialogos->Pending() > 0)
            resultado += QStringLiteral(" (sem a pergunta \"Salvar as alterações?\")");
        m_dialogos->DropPending();
        quadro << classe + QStringLiteral(": ") + resultado;
        QStringList textos;
        for (size_t i = antes; i < m_dialogos->Shown().size(); ++i)
            textos << m_dialogos->Shown()[i].text;
        textos << m_naoPrevistos.mid(naoPrevistos);
        for (const QString& m : textos)
            if (semDireito(m))
                recusas << classe + QStringLiteral(": ") + m;
        if (m_dm->ZConnectionDB->LastErrorCode() == QLatin1String("42501"))
            recusas << classe + QStringLiteral(": 42501 na conexão de trabalho");
        for (const QString& j : janelasDaTela)
            janelas << classe + QStringLiteral(": ") + j;
    }
    std::cout << "[ saving   ] " << quadro.join(QStringLiteral("\n[ saving   ] ")).toStdString() << std::endl;
    EXPECT_TRUE(recusas.isEmpty()) << recusas.join(u'\n').toStdString();
    EXPECT_TRUE(janelas.isEmpty()) << janelas.join(u'\n').toStdString();
    // What a shop fills in its first days is stored by this user.
    for (const char* t : {"TFrmPessoa", "TfrmConsForn", "TFrmProduto", "Tfrmconsvend", "Tfrmconscompra",
                          "Tfrmconsorc", "Tfrmprestserv", "Tfrmcontreceber", "Tfrmcontpagar"})
        EXPECT_TRUE(gravadas.contains(QString::fromLatin1(t))) << t << "\n"
                                                               << quadro.join(u'\n').toStdString();
}

// Under OPCAO_RESTRINGE_USUARIO_ORCAMENTO the quote desk hides the listed value and the list printout from a
// member of "user", and the server refuses that login marking a consigned quote deleted.
TEST_F(TelasUsuarioComumTest, TheRestrictedQuoteDeskAndItsDeletionGuardHoldForAPlainLogin) {
    s_work->exec(QStringLiteral(R"(UPDATE "CADEMP" SET "OPCAO_RESTRINGE_USUARIO_ORCAMENTO" = true, )"
                                R"("LAYOUT_ORCAMENTO" = 2 WHERE "CODEMP" = 1)"));
    s_work->exec(QStringLiteral(R"(INSERT INTO "ORC" ("CODVENDA", "STATUS", "DATA", "NOME_EMPRESA") VALUES )"
                                R"((7001, 'CONSIGNADO', LOCALTIMESTAMP(0), '11.222.333/0001-81') )"
                                R"(ON CONFLICT DO NOTHING)"));
    auto* desk = qobject_cast<TFrmOrcamentoConsulta*>(abrir(QStringLiteral("TFrmOrcamentoConsulta")));
    ASSERT_NE(desk, nullptr) << m_dialogos->Messages().join(u'|').toStdString();
    EXPECT_TRUE(desk->btnRelatorio->isHidden());
    EXPECT_TRUE(desk->lblValorTotal->isHidden());
    TDBConnection& db = *m_dm->ZConnectionDB;
    db.Rollback();
    QString recusa;
    try {
        db.ExecSQL(QStringLiteral(R"(UPDATE "ORC" SET "DELETADO" = true WHERE "CODVENDA" = 7001)"));
    } catch (const EDatabaseError& e) {
        recusa = e.Message();
    }
    // The guard's own refusal, not a missing right on the table.
    EXPECT_TRUE(recusa.contains(QStringLiteral("Não é possível excluir com status CONSIGNADO")))
        << recusa.toStdString();
    db.Rollback();
    frmprincipal->TDI->FecharAba(abas()->currentIndex());
    servir();
    {
        QSqlDatabase d = s_work->open(QStringLiteral("telas-orc-guarda"));
        QSqlQuery q(d);
        ASSERT_TRUE(
            q.exec(QStringLiteral(R"(select "DELETADO" is not true from "ORC" where "CODVENDA" = 7001)")) &&
            q.next());
        EXPECT_TRUE(q.value(0).toBool()) << "the refused mark left the quote as it was";
    }
    QSqlDatabase::removeDatabase(QStringLiteral("telas-orc-guarda"));
    s_work->exec(QStringLiteral(R"(UPDATE "CADEMP" SET "OPCAO_RESTRINGE_USUARIO_ORCAMENTO" = false )"
                                R"(WHERE "CODEMP" = 1)"));
}

// The plain user opens the receivables from the menu and takes an instalment to "NF": the NFS-e screen of
// the run opens modally with that instalment numbered, fits the display, lists the taker's address and asks
// before typed e-mail texts are lost.
TEST_F(TelasUsuarioComumTest, TheReceivablesOpenTheNFSeScreenOfTheSelectedInstalment) {
    s_work->exec(QStringLiteral(
        R"(INSERT INTO "CADCLI" ("CODCLI", "NOME", "RAZAOSOC", "EMAIL", "CLIENTE") VALUES )"
        R"((950, 'TOMADOR NFSE', 'TOMADOR NFSE', 'tomador@exemplo.com.br', true) ON CONFLICT DO NOTHING; )"
        R"(INSERT INTO "SERV_ATIVIDADES" ("CODIGO_ATIVIDADE", "DESCRICAO") VALUES ('1401', 'MANUTENCAO') )"
        R"(ON CONFLICT DO NOTHING; )"
        R"(INSERT INTO "VCTOVENDA" ("ID_VCTOVENDA", "CODCLI", "PARCELA", "VALOR", "DESCRICAO", "VCTO") )"
        R"(VALUES (9501, 950, 1, 150, 'MENSALIDADE', current_date) ON CONFLICT DO NOTHING)"));
    // A program exit of an earlier test leaves the application quitting, and a modal screen would close at
    // once: one turn of the application's loop clears it, as a running program never has it.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    auto* tela = qobject_cast<Tfrmcontreceber*>(abrir(QStringLiteral("Tfrmcontreceber")));
    ASSERT_NE(tela, nullptr) << m_naoPrevistos.join(u'|').toStdString();
    tela->PesquisarRecebimentos();
    TDBQuery& lista = tela->Dados->ZQuery1();
    ASSERT_TRUE(lista.Locate(QStringLiteral("ID_VCTOVENDA"), 9501));
    tela->DBGrid1->Model()->SelectRow(lista.RecNo() - 1, true);
    QString titulo, email;
    QSize dica;
    int documentos = -1, perguntas = -1;
    bool ficou = false;
    QTimer espera;
    espera.setInterval(20);
    QObject::connect(&espera, &QTimer::timeout, [&] {
        TfrmNFSe* nfse = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<TfrmNFSe*>(w); t && t->isVisible())
                nfse = t;
        if (!nfse)
            return;
        espera.stop();
        titulo = nfse->windowTitle();
        dica = nfse->minimumSizeHint();
        documentos = int(nfse->Dados().ListaNFSe().size());
        email = nfse->ListBoxEmail->count() == 1 ? nfse->ListBoxEmail->item(0)->text() : QString();
        nfse->edtEmailAssunto->setText(QStringLiteral("Nota de serviço"));
        const size_t antes = m_dialogos->Shown().size();
        m_dialogos->Answer(mrCancel);
        nfse->close();
        ficou = nfse->isVisible();
        m_dialogos->Answer(mrNo);
        nfse->close();
        perguntas = int(m_dialogos->Shown().size() - antes);
    });
    espera.start();
    tela->BitBtnNF->click();
    espera.stop();
    EXPECT_EQ(titulo, QStringLiteral("Nota Fiscal de Serviços Eletrônica"))
        << m_dialogos->Messages().join(u'|').toStdString();
    EXPECT_LE(dica.width(), 1366);
    EXPECT_LE(dica.height(), 768);
    EXPECT_EQ(documentos, 1);
    EXPECT_EQ(email, QStringLiteral("tomador@exemplo.com.br"));
    EXPECT_TRUE(ficou);
    EXPECT_EQ(perguntas, 2);
    EXPECT_EQ(ler(QStringLiteral(R"(select "CTR_NFSE" > 0 from "VCTOVENDA" where "ID_VCTOVENDA" = 9501)")),
              QVariant(true));
    EXPECT_TRUE(m_naoPrevistos.isEmpty()) << m_naoPrevistos.join(u'|').toStdString();
}

TEST_F(TelasAbertasTest, EveryTabbedScreenAsksBeforeItsEditIsLost) {
    QStringList falhas;
    for (const QString& classe : telasComAba()) {
        SCOPED_TRACE(classe.toStdString());
        QWidget* tela = abrir(classe);
        if (!tela) {
            falhas << classe + QStringLiteral(": não abriu (") + m_dialogos->Messages().join(u'|') + u')';
            continue;
        }
        const int aba = abas()->currentIndex();
        QAbstractButton* incluir = botaoIncluir(tela);
        if (!incluir) {
            // A screen without a record of its own (a report, a chart) has nothing to lose.
            if (talvex::ui::EmEdicao(tela))
                falhas << classe + QStringLiteral(": em edição sem ter incluído");
            frmprincipal->TDI->FecharAba(aba);
            servir();
            continue;
        }
        prepararInclusao(tela);
        servir();
        incluir->click();
        servir();
        if (!talvex::ui::EmEdicao(tela)) {
            falhas << classe + QStringLiteral(": \"%1\" não pôs a tela em edição").arg(incluir->objectName());
            frmprincipal->TDI->FecharAba(aba);
            servir();
            continue;
        }
        const size_t mostrados = m_dialogos->Shown().size();

        // "Cancelar" keeps the tab and the edit.
        m_dialogos->Answer(mrCancel);
        frmprincipal->TDI->FecharAba(aba);
        servir();
        ASSERT_GT(m_dialogos->Shown().size(), mostrados);
        const DialogRequest& pergunta = m_dialogos->Shown()[mostrados];
        EXPECT_EQ(pergunta.text, QStringLiteral("Salvar as alterações?"));
        EXPECT_TRUE(pergunta.buttons == mbYesNoCancel);
        EXPECT_EQ(frmprincipal->TDI->Formulario(aba), tela);
        EXPECT_TRUE(talvex::ui::EmEdicao(tela));

        // "Não" drops the edit and the tab closes without a further question.
        m_dialogos->Answer(mrNo);
        frmprincipal->TDI->FecharAba(aba);
        servir();
        EXPECT_EQ(m_dialogos->Pending(), 0);
        ASSERT_EQ(abas()->count(), 1) << m_dialogos->Messages().join(u'|').toStdString();
    }
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QStringLiteral("\n")).toStdString();
    EXPECT_TRUE(m_naoPrevistos.isEmpty()) << m_naoPrevistos.join(u'|').toStdString();
}

// On every register and entry screen in insert, a typed phone of the wrong shape and a negative price or
// quantity are refused on leaving the field with a message naming the label, and a text stops at its column's
// width; nothing is stored.
TEST_F(TelasAbertasTest, BadValuesAreRefusedOnEveryScreenNamingTheLabel) {
    const auto digitar = [](QWidget* w, const QString& texto) {
        for (QChar c : texto) {
            QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &tecla);
        }
    };
    const auto linhas = [] {
        QSqlDatabase d = s_work->open(QStringLiteral("telas-linhas"));
        QSqlQuery q(d);
        EXPECT_TRUE(
            q.exec(QStringLiteral(R"(SELECT (SELECT count(*) FROM "CADCLI") + (SELECT count(*) FROM )"
                                  R"("CADFORN") + (SELECT count(*) FROM "CADPROD") + (SELECT count(*) )"
                                  R"(FROM "CADVEND"))")) &&
            q.next());
        return q.value(0).toInt();
    };
    const int antes = linhas();
    QStringList telefones, negativos, falhas;
    // The register screens; entry screens whose fields open pickers when left are driven by their own tests.
    for (const char* nome :
         {"TFrmPessoa", "TfrmConsForn", "TFrmProduto", "Tfrmconsvend", "TfrmCadEmp", "TfrmServAtividades"}) {
        const QString classe = QString::fromLatin1(nome);
        SCOPED_TRACE(nome);
        QWidget* tela = abrir(classe);
        if (!tela)
            continue;
        const int aba = abas()->currentIndex();
        prepararInclusao(tela);
        servir();
        if (QAbstractButton* incluir = botaoIncluir(tela)) {
            incluir->click();
            servir();
        }
        bool telefone = false, negativo = false, largura = false;
        for (QLineEdit* e : tela->findChildren<QLineEdit*>()) {
            TDBControlBinding* b =
                qobject_cast<TDBEdit*>(e) || qobject_cast<TDBNumericEdit*>(e) ? ligacao(e) : nullptr;
            if (!b || !b->Field() || !b->CanModify() || e->isReadOnly() || !e->isEnabled())
                continue;
            TField* f = b->Field();
            const bool numero = talvex::db::isNumeric(f->DataType());
            QString digitado, esperado;
            if (!telefone && !numero && talvex::ui::ColunaDeTelefone(f->FieldName())) {
                telefone = true;
                digitado = QString(40, QLatin1Char('4'));
                esperado = RecusaTelefone(digitado, b->NomeExibido());
                telefones << classe + u'|' + b->NomeExibido();
            } else if (!negativo && numero &&
                       (!b->PermiteNegativo || !talvex::ui::ColunaAceitaNegativo(f->FieldName()))) {
                negativo = true;
                digitado = QStringLiteral("-25,90");
                esperado = QStringLiteral("O campo %1 não aceita valor negativo.").arg(b->NomeExibido());
                negativos << classe + u'|' + b->NomeExibido();
            } else if (!largura && !numero && f->Size() > 0 && e->inputMask().isEmpty() && !b->Validar) {
                // Kept as typed (a pasted text is not cut) and refused naming the label.
                largura = true;
                digitado = QString(f->Size() + 10, QLatin1Char('7'));
                esperado = QStringLiteral("O campo %1 aceita no máximo %2 caracteres.")
                               .arg(b->NomeExibido())
                               .arg(f->Size());
            } else {
                continue;
            }
            // The label the user sees, never the column behind it.
            if (b->NomeExibido() == f->FieldName())
                falhas << QStringLiteral("%1: a mensagem nomeia a coluna %2").arg(classe, f->FieldName());
            const size_t mostrados = m_dialogos->Shown().size();
            e->selectAll();
            digitar(e, digitado);
            QFocusEvent saida(QEvent::FocusOut); // the refusal is shown unanswered and counts as closed
            QApplication::sendEvent(e, &saida);
            servir();
            const QString mostrado =
                m_dialogos->Shown().size() > mostrados ? m_dialogos->Shown()[mostrados].text : QString();
            if (mostrado != esperado)
                falhas << QStringLiteral("%1 %2: \"%3\" em vez de \"%4\"")
                              .arg(classe, b->NomeExibido(), mostrado, esperado);
        }
        if (talvex::ui::EmEdicao(tela))
            m_dialogos->Answer(mrNo);
        frmprincipal->TDI->FecharAba(aba);
        servir();
    }
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(u'\n').toStdString();
    std::cout << "[ checked  ] phones: " << telefones.join(QStringLiteral(", ")).toStdString()
              << "\n[ checked  ] negatives: " << negativos.join(QStringLiteral(", ")).toStdString()
              << std::endl;
    // People, suppliers and companies check their phones; people and sellers their amounts.
    for (const char* t : {"TFrmPessoa|", "TfrmConsForn|", "TfrmCadEmp|"})
        EXPECT_FALSE(telefones.filter(QString::fromLatin1(t)).isEmpty()) << t;
    for (const char* t : {"TFrmPessoa|", "Tfrmconsvend|", "TfrmServAtividades|Alíquota ISS"})
        EXPECT_FALSE(negativos.filter(QString::fromUtf8(t)).isEmpty()) << t;
    EXPECT_EQ(linhas(), antes);
}

// The service-order lists' printouts as the program installs them: the orders the list hands over, each read
// by the printout itself, for the order sheets, the promissory notes and the list.
TEST_F(TelasAbertasTest, TheServiceOrderListsPrintTheOrdersTheyHandOver) {
    s_work->exec(
        QStringLiteral(R"(INSERT INTO "CADCLI" ("CODCLI", "NOME", "RAZAOSOC", "CLIENTE") VALUES )"
                       R"((910, 'OFICINA CLIENTE', 'OFICINA CLIENTE LTDA', true) ON CONFLICT DO NOTHING)"));
    s_work->exec(QStringLiteral(
        R"(INSERT INTO "SERVICOS" ("CODSERV", "CODCLI", "DATAEMISSAO", "STATUS", "TOTALSERV", )"
        R"("TOTALVENDA") VALUES (9101, 910, LOCALTIMESTAMP(0), 'EM ABERTO', 80, 20), )"
        R"((9102, 910, LOCALTIMESTAMP(0), 'EM ABERTO', 50.5, 0) ON CONFLICT DO NOTHING)"));
    ASSERT_TRUE(talvex::services::ImpressosServicos()) << "the program installs the service-order printouts";
    QStringList titulos, textos;
    talvex::reports::SetVisualizador([&](talvex::report::Report& r, const QString& titulo, const QString&) {
        titulos << titulo;
        textos << r.PlainText(160);
    });
    TDBConnection& c = *m_dm->ZConnectionDB;
    TDBQuery lista(&c);
    lista.SQL.SetText(QStringLiteral(R"(select * from "SERVICOS" where "CODSERV" in (9102, 9101) )"
                                     R"(order by "CODSERV" desc)"));
    lista.Open();
    talvex::services::IImpressosServicos& p = *talvex::services::ImpressosServicos();
    p.OrdensServico(1, {9102, 9101}, lista);
    p.Promissorias(QDate(2026, 12, 31), {9101, 9102}, lista);
    p.Listagem({1, false, false}, lista);
    // The period report's filter record: its usage event, then its preview over the period's orders.
    QStringList usos;
    talvex::reports::SetRegistroUso([&](const QString& cat, const QString& acao, const QString& rotulo) {
        usos << cat + u'/' + acao + u'/' + rotulo;
    });
    talvex::services::FiltroOSPeriodo periodo;
    periodo.DataInicial = periodo.DataFinal = QDate::currentDate();
    periodo.Opcao = 1;
    p.OSPeriodo(periodo);
    talvex::reports::SetRegistroUso(nullptr);
    talvex::reports::SetVisualizador(nullptr);
    c.Rollback();
    EXPECT_EQ(usos, QStringList{QStringLiteral("Relatório/Imprimir/Serviços")});
    ASSERT_EQ(titulos.size(), 4);
    EXPECT_EQ(titulos[3], QStringLiteral("Relatório de OS por Período"));
    EXPECT_TRUE(textos[3].contains(QStringLiteral("9101")) && textos[3].contains(QStringLiteral("9102")))
        << textos[3].toStdString();
    EXPECT_EQ(titulos[1], QStringLiteral("Promissória"));
    for (const QString& t : {textos[0], textos[2]}) {
        EXPECT_TRUE(t.contains(QStringLiteral("9101")) && t.contains(QStringLiteral("9102")))
            << t.toStdString();
        EXPECT_LT(t.indexOf(QStringLiteral("9102")), t.indexOf(QStringLiteral("9101"))) << "the list's order";
    }
    EXPECT_TRUE(textos[1].contains(QStringLiteral("OFICINA CLIENTE"))) << textos[1].toStdString();
}

// "&Detalhes" of a service order's instalment on the receivables opens the service-order list on that order.
TEST_F(TelasAbertasTest, ReceivablesDetailsOpenTheServiceOrder) {
    s_work->exec(QStringLiteral(
        R"(INSERT INTO "CADCLI" ("CODCLI", "NOME", "RAZAOSOC", "CLIENTE") VALUES )"
        R"((912, 'CLIENTE DA OS', 'CLIENTE DA OS LTDA', true) ON CONFLICT DO NOTHING;)"
        R"(INSERT INTO "SERVICOS" ("CODSERV", "CODCLI", "DATAEMISSAO", "STATUS", "TOTALSERV") )"
        R"(VALUES (9121, 912, LOCALTIMESTAMP(0), 'EM ABERTO', 80) ON CONFLICT DO NOTHING)"));
    ASSERT_TRUE(Tfrmcontreceber::OnAbrirServico) << "the program installs the opening of the order";
    const int antes = abas()->count();
    Tfrmcontreceber::OnAbrirServico(9121, 0);
    servir();
    ASSERT_EQ(abas()->count(), antes + 1) << m_dialogos->Messages().join(u'|').toStdString();
    auto* ordens = qobject_cast<Tfrmconsprestserv*>(frmprincipal->TDI->Formulario(abas()->currentIndex()));
    ASSERT_NE(ordens, nullptr);
    EXPECT_EQ(ordens->PageControl1->currentWidget(), ordens->TabCadastro);
    EXPECT_EQ(ordens->Documento().Dados().CodServ(), 9121);
    frmprincipal->TDI->FecharAba(abas()->currentIndex());
    servir();
}

// Fourteen screens at once keep the window within the display; each of them, and then every other tabbed
// screen on its own, shows its command rows whole and needs no sideways scroll.
// "Serviços" of a company on the animal-care layout opens "ServiçosL3", and the program's printouts preview
// the animal record of an attendance.
TEST_F(TelasAbertasTest, TheAnimalCareLayoutOpensItsListAndPrintsTheAnimalRecord) {
    s_empresa->exec(QStringLiteral(R"(UPDATE "CADEMP" SET "OS_LAYOUT" = 3 WHERE "CODEMP" = 1)"));
    m_dm->ZQEmpresa->Close();
    m_dm->ZQEmpresa->Open();
    EXPECT_EQ(frmprincipal->ClasseDaAcao(QStringLiteral("ActionPrestServ")),
              QStringLiteral("Tfrmconsprestserv3"));
    EXPECT_TRUE(frmprincipal->Acao(QStringLiteral("ActionPrestServ"))->isEnabled());
    const int antes = abas()->count();
    frmprincipal->Acao(QStringLiteral("ActionPrestServ"))->trigger();
    servir();
    s_empresa->exec(QStringLiteral(R"(UPDATE "CADEMP" SET "OS_LAYOUT" = 1 WHERE "CODEMP" = 1)"));
    ASSERT_EQ(abas()->count(), antes + 1) << m_dialogos->Messages().join(u'|').toStdString();
    EXPECT_EQ(abas()->tabText(abas()->currentIndex()), QStringLiteral("ServiçosL3"));
    EXPECT_NE(qobject_cast<Tfrmconsprestserv3*>(frmprincipal->TDI->Formulario(abas()->currentIndex())),
              nullptr);
    frmprincipal->TDI->FecharAba(abas()->currentIndex());
    servir();

    s_work->exec(QStringLiteral(
        R"(INSERT INTO "CADCLI" ("CODCLI", "NOME", "RAZAOSOC", "CLIENTE") VALUES )"
        R"((911, 'TUTORA DO REX', 'TUTORA DO REX', true) ON CONFLICT DO NOTHING;)"
        R"(INSERT INTO "CADVEICULO" ("CODVEICULO", "CODCLI", "MODELO", "PLACA", "NMOTOR") )"
        R"(VALUES (9111, 911, 'REX', 'MACHO', 'CANINA') ON CONFLICT DO NOTHING;)"
        R"(INSERT INTO "SERVICOS" ("CODSERV", "CODCLI", "CODVEICULO", "DATAEMISSAO", "STATUS", )"
        R"("DESC_SERV") VALUES (9111, 911, 9111, LOCALTIMESTAMP(0), 'EM ABERTO', )"
        R"('otite tratada') ON CONFLICT DO NOTHING)"));
    QStringList titulos, textos;
    talvex::reports::SetVisualizador([&](talvex::report::Report& r, const QString& titulo, const QString&) {
        titulos << titulo;
        textos << r.PlainText(160);
    });
    talvex::services::ImpressosServicos()->FichaAnimal(9111);
    talvex::reports::SetVisualizador(nullptr);
    m_dm->ZConnectionDB->Rollback();
    ASSERT_EQ(titulos, QStringList{QStringLiteral("Ficha do animal")});
    for (const char* t : {"TUTORA DO REX", "Nome: REX", "Espécie: CANINA", "otite tratada"})
        EXPECT_TRUE(textos[0].contains(QString::fromUtf8(t))) << t << "\n" << textos[0].toStdString();
}

TEST_F(TelasAbertasTest, FourteenTabsStayWithinTheDisplayWithTheirCommandRowsShown) {
    // Logged in, the company list's session is closed and the screens' one waits.
    const int aoEntrar = conexoes(2);
    std::cout << "[ figures  ] server connections of the workstation after the login: " << aoEntrar
              << std::endl;
    EXPECT_LE(aoEntrar, 2);
    int abertas = 0;
    for (const QString& classe : telasComAba()) {
        if (abertas == 14)
            break;
        SCOPED_TRACE(classe.toStdString());
        QWidget* tela = abrir(classe);
        ASSERT_NE(tela, nullptr) << m_dialogos->Messages().join(u'|').toStdString();
        ++abertas;
    }
    ASSERT_EQ(abertas, 14);
    servir();
    // The window asks for no more than a 1366x768 display, and at 1280x720 the tab area still has room.
    const QSize minimo = frmprincipal->minimumSizeHint().expandedTo(frmprincipal->minimumSize());
    EXPECT_LE(minimo.width(), 1280);
    EXPECT_LE(minimo.height(), 720);
    EXPECT_LE(frmprincipal->width(), 1366);
    EXPECT_LE(frmprincipal->height(), 768);
    // On a display of that size (a virtual X display in the screenshot run), the window is within it.
    if (const QRect tela = frmprincipal->screen()->availableGeometry();
        tela.width() >= 1280 && tela.height() >= 720)
        EXPECT_TRUE(tela.contains(frmprincipal->frameGeometry()))
            << frmprincipal->frameGeometry().width() << "x" << frmprincipal->frameGeometry().height()
            << " em " << tela.width() << "x" << tela.height();

    // On every tab, and on every page of its page controls ("Consulta", "Cadastro", ...), the row of the
    // record commands the page shows is whole in view, every button of it, without scrolling; and no page is
    // wider than its tab (a page that needs a sideways scroll hides the end of its rows).
    const QRegularExpression comando(
        QStringLiteral("^&?(Incluir|Alterar|Salvar|Gravar|Cancelar|Excluir)( F\\d+)?$"));
    QStringList cortados, fora, largas;
    const auto conferirAba = [&](int i) {
        abas()->setCurrentIndex(i);
        servir();
        QWidget* tela = frmprincipal->TDI->Formulario(i);
        const QList<QLayout*> layouts = tela->findChildren<QLayout*>();
        const auto linhaDe = [&](QAbstractButton* b) {
            QList<QAbstractButton*> linha{b};
            for (QLayout* l : layouts)
                if (l->indexOf(b) >= 0)
                    for (int k = 0; k < l->count(); ++k)
                        if (auto* outro = qobject_cast<QAbstractButton*>(l->itemAt(k)->widget());
                            outro && outro != b)
                            linha << outro;
            return linha;
        };
        const auto conferir = [&](const QString& pagina) {
            QSet<QAbstractButton*> vistos;
            for (QAbstractButton* c : tela->findChildren<QAbstractButton*>()) {
                const bool deComando =
                    comando.match(c->text()).hasMatch() || c->objectName().startsWith(QStringLiteral("spb"));
                if (!deComando || !c->isVisibleTo(frmprincipal))
                    continue;
                for (QAbstractButton* b : linhaDe(c)) {
                    if (!b->isVisibleTo(frmprincipal) || vistos.contains(b))
                        continue;
                    vistos.insert(b);
                    if (b->visibleRegion().boundingRect().size() != b->size())
                        cortados << QStringLiteral("%1/%2 %3 \"%4\"")
                                        .arg(abas()->tabText(i), pagina, b->objectName(), b->text());
                }
            }
            for (QScrollArea* area : tela->findChildren<QScrollArea*>()) {
                if (!area->objectName().endsWith(QStringLiteral("_rolagem")) ||
                    !area->isVisibleTo(frmprincipal))
                    continue;
                if (area->widget() && area->widget()->width() > area->viewport()->width())
                    largas << QStringLiteral("%1/%2 %3 (%4 em %5)")
                                  .arg(abas()->tabText(i), pagina, area->objectName())
                                  .arg(area->widget()->width())
                                  .arg(area->viewport()->width());
            }
        };
        conferir(QString());
        QTabWidget* paginas = tela->findChild<QTabWidget*>();
        for (int p = 0; paginas && p < paginas->count(); ++p) {
            if (!paginas->isTabEnabled(p))
                continue;
            paginas->setCurrentIndex(p);
            servir();
            conferir(paginas->tabText(p));
            // A page that scrolls holds its content in the scrolled part: what stays beside it are commands.
            QWidget* pagina = paginas->widget(p);
            if (!pagina->findChild<QScrollArea*>(pagina->objectName() + QStringLiteral("_rolagem"),
                                                 Qt::FindDirectChildrenOnly))
                continue;
            for (QWidget* w : pagina->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (!w->isVisible() || qobject_cast<QScrollArea*>(w) || qobject_cast<QAbstractButton*>(w))
                    continue;
                if (!w->findChildren<QLineEdit*>().isEmpty() || !w->findChildren<QTabWidget*>().isEmpty() ||
                    qobject_cast<QTabWidget*>(w) || qobject_cast<QLineEdit*>(w))
                    fora << QStringLiteral("%1/%2 %3")
                                .arg(abas()->tabText(i), paginas->tabText(p), w->objectName());
            }
        }
        if (paginas)
            paginas->setCurrentIndex(0);
        servir();
    };
    for (int i = 1; i < abas()->count(); ++i)
        conferirAba(i);
    // However many tabs are open, the workstation holds no more than its three sessions: the screens' reads
    // and writes, the work apart from them, and the company list.
    const int sessoes = conexoes(3);
    std::cout << "[ figures  ] server connections of the workstation with 14 tabs: " << sessoes << std::endl;
    EXPECT_LE(sessoes, 3);
    // The screens past the fourteenth, each on its own.
    for (const QString& classe : telasComAba().mid(abertas)) {
        SCOPED_TRACE(classe.toStdString());
        if (!abrir(classe))
            continue;
        conferirAba(abas()->currentIndex());
        frmprincipal->TDI->FecharAba(abas()->currentIndex());
        servir();
    }
    EXPECT_TRUE(cortados.isEmpty()) << cortados.join(u'|').toStdString();
    EXPECT_TRUE(largas.isEmpty()) << largas.join(u'|').toStdString();
    EXPECT_TRUE(fora.isEmpty()) << fora.join(u'|').toStdString();
}

// The sale screen, on the "Cadastro" page of "Saídas" in a 1366x768 window, is whole in its tab on every one
// of its own pages, new sale or not, and with the consumer-invoice commands of an NFC-e workstation too: its
// rows of commands and its totals at the foot are in view without scrolling, and nothing is cut at the side.
TEST_F(TelasAbertasTest, TheSaleScreenFitsItsTabOnEveryPage) {
    QStringList cortados;
    for (const bool nfce : {false, true}) {
        m_dm->Ini->WriteBool(QStringLiteral("SAT"), QStringLiteral("UtilizarNFCE"), nfce);
        auto* consulta = qobject_cast<Tfrmconsvenda*>(abrir(QStringLiteral("Tfrmconsvenda")));
        ASSERT_NE(consulta, nullptr) << m_dialogos->Messages().join(u'|').toStdString();
        consulta->PageControl->setCurrentIndex(1);
        servir();
        Tfrmvenda* venda = consulta->Venda();
        ASSERT_TRUE(venda->isVisible());
        ASSERT_EQ(venda->btnNFCe->isVisibleTo(venda), nfce);
        const QSize pede = venda->minimumSizeHint().expandedTo(venda->minimumSize());
        std::cout << "[ figures  ] sale screen" << (nfce ? " (NFC-e)" : "") << " asks " << pede.width() << "x"
                  << pede.height() << ", has " << venda->width() << "x" << venda->height() << std::endl;
        const auto conferir = [&](const QString& quando) {
            for (int p = 0; p < venda->PageControl->count(); ++p) {
                venda->PageControl->setCurrentIndex(p);
                servir();
                const QString onde = quando + u'/' + venda->PageControl->tabText(p);
                const QRect vista = venda->visibleRegion().boundingRect();
                if (vista.size() != venda->size())
                    cortados << QStringLiteral("%1: tela %2x%3 vista %4x%5")
                                    .arg(onde)
                                    .arg(venda->width())
                                    .arg(venda->height())
                                    .arg(vista.width())
                                    .arg(vista.height());
                for (QScrollArea* area : frmprincipal->findChildren<QScrollArea*>())
                    if (area->isVisibleTo(frmprincipal) && area->isAncestorOf(venda) && area->widget() &&
                        (area->widget()->height() > area->viewport()->height() ||
                         area->widget()->width() > area->viewport()->width()))
                        cortados << QStringLiteral("%1: %2 rola").arg(onde, area->objectName());
                // Every button and box of the page and of the screen around it is whole in view.
                for (QWidget* w : venda->findChildren<QWidget*>()) {
                    auto* botao = qobject_cast<QAbstractButton*>(w);
                    if (!w->isVisibleTo(frmprincipal) || w->size().isEmpty() ||
                        !(botao || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)))
                        continue;
                    if (w->visibleRegion().boundingRect().size() != w->size())
                        cortados << QStringLiteral("%1: %2 \"%3\"")
                                        .arg(onde, w->objectName(), botao ? botao->text() : QString());
                }
            }
            venda->PageControl->setCurrentIndex(0);
            servir();
        };
        const QString modo = nfce ? QStringLiteral("NFC-e ") : QString();
        conferir(modo + QStringLiteral("consulta"));
        venda->IncluirClick();
        servir();
        conferir(modo + QStringLiteral("inclusão"));
        m_dialogos->Answer(mrYes);
        venda->CancelarClick();
        frmprincipal->TDI->FecharAba(abas()->currentIndex());
        servir();
    }
    EXPECT_TRUE(cortados.isEmpty()) << cortados.join(u'|').toStdString();
}

// In a 1366x768 window no tabbed screen asks for more room than its tab has: wider, its right-hand side is
// cut or scrolls sideways out of view; taller, its foot does, and so do the foot of a page that must scroll
// and the commands on it.
TEST_F(TelasAbertasTest, EveryTabbedScreenFitsItsTab) {
    QStringList naoCabem;
    for (const QString& classe : telasComAba()) {
        QWidget* tela = abrir(classe);
        if (!tela)
            continue;
        const QSize tem = abas()->currentWidget()->size();
        const QSize pede = tela->minimumSizeHint().expandedTo(tela->minimumSize());
        // No page of it needs to scroll either: each is whole in the room of the tab.
        if (QTabWidget* paginas = tela->findChild<QTabWidget*>())
            for (int p = 0; p < paginas->count(); ++p) {
                paginas->setCurrentIndex(p);
                servir();
                for (QScrollArea* area : paginas->widget(p)->findChildren<QScrollArea*>())
                    if (area->objectName().endsWith(QStringLiteral("_rolagem")) && area->widget() &&
                        area->widget()->minimumSizeHint().height() > area->viewport()->height())
                        naoCabem << QStringLiteral("%1/%2 (altura %3 em %4)")
                                        .arg(classe, paginas->tabText(p))
                                        .arg(area->widget()->minimumSizeHint().height())
                                        .arg(area->viewport()->height());
            }
        if (pede.width() > tem.width() || pede.height() > tem.height())
            naoCabem << QStringLiteral("%1 (%2x%3 em %4x%5)")
                            .arg(classe)
                            .arg(pede.width())
                            .arg(pede.height())
                            .arg(tem.width())
                            .arg(tem.height());
        frmprincipal->TDI->FecharAba(abas()->currentIndex());
        servir();
    }
    EXPECT_TRUE(naoCabem.isEmpty()) << naoCabem.join(u'|').toStdString();
}

// Pictures of the main window at 1366x768 with the register, sales and receivables screens over a shop's
// rows, for the documentation (written only when TALVEX_SCREENSHOTS names a folder).
TEST_F(TelasAbertasTest, ScreensAt1366x768WithAShopsRows) {
    const QString pasta = qEnvironmentVariable("TALVEX_SCREENSHOTS");
    if (pasta.isEmpty())
        GTEST_SKIP() << "TALVEX_SCREENSHOTS not set";
    const char* const clientes[][6] = {
        {"MARIA APARECIDA DOS SANTOS", "123.456.789-09", "RUA DAS FLORES", "120", "CENTRO", "(41) 3333-4444"},
        {"JOSE CARLOS PEREIRA", "987.654.321-00", "AV. BRASIL", "4500", "REBOUCAS", "(41) 99876-5432"},
        {"PADARIA BOM PAO LTDA", "11.444.777/0001-61", "RUA XV DE NOVEMBRO", "88", "CENTRO",
         "(41) 3222-1010"},
        {"ANA PAULA RIBEIRO", "111.444.777-35", "RUA MARECHAL DEODORO", "315", "ALTO DA XV",
         "(41) 98811-2233"},
        {"MERCADO SAO JORGE EIRELI", "45.723.174/0001-10", "RUA JOAO NEGRAO", "1020", "CENTRO",
         "(41) 3024-5566"},
    };
    int cod = 1;
    for (const auto& c : clientes)
        s_work->exec(
            QStringLiteral(R"(INSERT INTO "CADCLI" ("CODCLI", "NOME", "RAZAOSOC", "CPF", "RUA", "NUMERO", )"
                           R"("BAIRRO", "CEP", "CIDADE", "UF", "TEL", "CLIENTE") VALUES )"
                           R"((%1, '%2', '%2', '%3', '%4', '%5', '%6', '80010-000', 'CURITIBA', 'PR', '%7', )"
                           R"(true) ON CONFLICT DO NOTHING)")
                .arg(cod++)
                .arg(QString::fromUtf8(c[0]), QString::fromUtf8(c[1]), QString::fromUtf8(c[2]),
                     QString::fromUtf8(c[3]), QString::fromUtf8(c[4]), QString::fromUtf8(c[5])));
    const char* const produtos[][4] = {
        {"ARROZ TIPO 1 5KG", "10063021", "24.90", "120"},
        {"FEIJAO CARIOCA 1KG", "07133399", "8.49", "200"},
        {"CAFE TORRADO MOIDO 500G", "09012100", "17.90", "80"},
        {"ACUCAR CRISTAL 5KG", "17019900", "21.50", "60"},
        {"OLEO DE SOJA 900ML", "15079011", "7.99", "150"},
        {"LEITE UHT INTEGRAL 1L", "04012010", "5.29", "300"},
        {"MACARRAO ESPAGUETE 500G", "19021900", "4.79", "180"},
    };
    cod = 1;
    for (const auto& p : produtos)
        s_work->exec(
            QStringLiteral(
                R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "NCM", "UNIDADE", "VALORF", )"
                R"("VALOR", "ESTOQUE", "NUMCFOP", "ST") VALUES (%1, '%2', '%3', 'UN', %4, %4 * 0.7, )"
                R"(%5, '5102', '102') ON CONFLICT DO NOTHING)")
                .arg(cod++)
                .arg(QString::fromUtf8(p[0]), QString::fromUtf8(p[1]), QString::fromUtf8(p[2]),
                     QString::fromUtf8(p[3])));
    for (int v = 1; v <= 4; ++v) {
        s_work->exec(
            QStringLiteral(R"(INSERT INTO "VENDAS" ("CODVENDA", "CODCLI", "DATA", "SUBTOTAL", "TOTAL", )"
                           R"("ENTRADA_SAIDA", "NUMCFOP") VALUES (%1, %2, now() - interval '%3 days', %4, )"
                           R"(%4, 'SAIDA', '5102') ON CONFLICT DO NOTHING)")
                .arg(v)
                .arg(v)
                .arg(v * 3)
                .arg(100.0 + v * 37.5));
        for (int parcela = 1; parcela <= 2; ++parcela)
            s_work->exec(
                QStringLiteral(R"(INSERT INTO "VCTOVENDA" ("CODVENDA", "CODCLI", "PARCELA", "N_PARC", )"
                               R"("DATA", "VCTO", "VALOR", "TIPOPAGTO") SELECT %1, %2, %3, 2, )"
                               R"(now() - interval '%4 days', now() + interval '%5 days', %6, 'BOLETO' )"
                               R"(WHERE NOT EXISTS (SELECT 1 FROM "VCTOVENDA" WHERE "CODVENDA" = %1 AND )"
                               R"("PARCELA" = %3))")
                    .arg(v)
                    .arg(v)
                    .arg(parcela)
                    .arg(v * 3)
                    .arg(parcela * 30 - v * 3)
                    .arg((100.0 + v * 37.5) / 2));
    }
    s_work->exec(QStringLiteral(R"(UPDATE "CADEMP" SET "NOMEFANT" = 'LOJA DEMO' WHERE "CODEMP" = 1)"));

    // On a real display the picture is the screen itself, so that it shows whether the window fits it.
    const auto foto = [](const QString& arquivo) {
        const bool tela = QGuiApplication::platformName() == QStringLiteral("xcb");
        const QPixmap p = tela ? frmprincipal->screen()->grabWindow(0) : frmprincipal->grab();
        return p.save(arquivo);
    };
    const struct {
        const char* classe;
        const char* arquivo;
        bool cadastro; // also the record page, the second one
    } telas[] = {{"TFrmPessoa", "clientes", true},
                 {"TFrmProduto", "produtos", true},
                 {"Tfrmconsvenda", "saidas", true},
                 {"Tfrmcontreceber", "recebimentos", false},
                 {"TfrmCadEmp", "empresas", false}};
    for (const auto& t : telas) {
        SCOPED_TRACE(t.classe);
        QWidget* tela = abrir(QString::fromLatin1(t.classe));
        ASSERT_NE(tela, nullptr) << m_dialogos->Messages().join(u'|').toStdString();
        servir();
        EXPECT_TRUE(foto(QDir(pasta).filePath(QString::fromLatin1(t.arquivo) + QStringLiteral(".png"))));
        if (QTabWidget* paginas = tela->findChild<QTabWidget*>(); t.cadastro && paginas) {
            paginas->setCurrentIndex(1);
            servir();
            EXPECT_TRUE(
                foto(QDir(pasta).filePath(QString::fromLatin1(t.arquivo) + QStringLiteral("_cadastro.png"))));
            paginas->setCurrentIndex(0);
            servir();
        }
    }
    // The same window with fourteen tabs open.
    for (const QString& classe : telasComAba())
        if (abas()->count() < 15)
            abrir(classe);
    abas()->setCurrentIndex(abas()->count() - 1);
    servir();
    EXPECT_TRUE(foto(QDir(pasta).filePath(QStringLiteral("quatorze_abas.png"))));
    const QRect tela = frmprincipal->screen()->availableGeometry();
    if (tela.width() >= 1280 && tela.height() >= 720)
        EXPECT_TRUE(tela.contains(frmprincipal->frameGeometry()));
}

} // namespace

// The tabs take turns on the workstation's session, and what one keeps pending stays its own: a screen's
// unsaved entry stays in its screen, work an older screen wrote and has not committed is neither committed by
// another tab's save, nor rolled back by another tab's failed save, nor touched by the keep-alive.
TEST_F(TelasAbertasTest, TabsOnTheSharedSessionKeepTheirPendingWorkApart) {
    s_work->exec(QStringLiteral(R"(INSERT INTO "CADCIDADE" ("CODCIDADE", "CODUF", "DESCRICAO", "UF") VALUES )"
                                R"((3550308, 35, 'São Paulo', 'SP') ON CONFLICT DO NOTHING)"));
    auto* tela = qobject_cast<TfrmConsForn*>(abrir(QStringLiteral("TfrmConsForn")));
    ASSERT_NE(tela, nullptr) << m_dialogos->Messages().join(u'|').toStdString();
    for (const char* classe : {"TFrmPessoa", "TFrmProduto", "Tfrmconsvend"})
        ASSERT_NE(abrir(QString::fromLatin1(classe)), nullptr) << classe;
    talvex::registers::FornecedorDados& fornecedor = tela->Dados();
    const auto novo = [&](const QString& nome) {
        fornecedor.Incluir();
        const auto campo = [&](const char* c, const QVariant& v) {
            fornecedor.Fornecedor().FieldByName(QString::fromLatin1(c)).SetValue(v);
        };
        campo("NOMEFANT", nome);
        campo("RAZAOSOC", nome + QStringLiteral(" LTDA"));
        campo("CODCIDADE", 3550308);
    };
    const auto contar = [&](const char* sql) { return ler(QString::fromUtf8(sql)).toInt(); };
    TDBConnection& modulo = *m_dm->ZConnectionDB;

    // The supplier tab's entry is held in its screen while another screen saves on the module's connection.
    novo(QStringLiteral("ENTRADA PENDENTE"));
    modulo.ExecSQL(QStringLiteral(R"(INSERT INTO "CADGRUPO" ("CODGRUPO", "DESCRICAO") VALUES (71, 'A'))"));
    modulo.Commit();
    servir();
    EXPECT_EQ(contar(R"(select count(*) from "CADGRUPO" where "CODGRUPO" = 71)"), 1);
    EXPECT_EQ(contar(R"(select count(*) from "CADFORN")"), 0);
    ASSERT_TRUE(fornecedor.Editando());
    fornecedor.Salvar();
    EXPECT_EQ(contar(R"(select count(*) from "CADFORN" where "NOMEFANT" = 'ENTRADA PENDENTE')"), 1);

    // An older screen's write waits for its own commit; the supplier's save commits the supplier only.
    modulo.ExecSQL(QStringLiteral(R"(INSERT INTO "CADGRUPO" ("CODGRUPO", "DESCRICAO") VALUES (72, 'B'))"));
    novo(QStringLiteral("SEGUNDO"));
    fornecedor.Salvar();
    servir();
    EXPECT_EQ(contar(R"(select count(*) from "CADFORN" where "NOMEFANT" = 'SEGUNDO')"), 1);
    EXPECT_EQ(contar(R"(select count(*) from "CADGRUPO" where "CODGRUPO" = 72)"), 0);
    EXPECT_TRUE(modulo.InTransaction());
    EXPECT_LE(conexoes(3), 3) << "one session held by the pending write, one for the others";

    // A save the server refuses (the code of another supplier) rolls back that save alone.
    const int primeiro = contar(R"(select min("CODFORN") from "CADFORN")");
    fornecedor.AbrirFornecedor(contar(R"(select max("CODFORN") from "CADFORN")"));
    fornecedor.Alterar();
    fornecedor.Fornecedor().FieldByName(QStringLiteral("CODFORN")).SetAsInteger(primeiro);
    EXPECT_THROW(fornecedor.Salvar(), ERUVeException);
    fornecedor.Cancelar();
    EXPECT_TRUE(modulo.InTransaction());
    EXPECT_EQ(contar(R"(select count(*) from "CADFORN")"), 2);

    // The keep-alive commits nobody's work either.
    m_dm->TimerBDTimer();
    servir();
    EXPECT_EQ(contar(R"(select count(*) from "CADGRUPO" where "CODGRUPO" = 72)"), 0);
    ASSERT_TRUE(modulo.InTransaction());
    modulo.Commit();
    EXPECT_EQ(contar(R"(select count(*) from "CADGRUPO" where "CODGRUPO" = 72)"), 1);
    EXPECT_LE(conexoes(2), 2);
    EXPECT_TRUE(m_naoPrevistos.isEmpty()) << m_naoPrevistos.join(u'|').toStdString();
    s_work->exec(QStringLiteral(R"(DELETE FROM "CADFORN"; DELETE FROM "CADGRUPO" WHERE "CODGRUPO" > 70)"));
}

// "Relatórios - Financeiro" opens the menu as a tab; its "Fechar" closes that tab, whichever tab is active,
// and leaves the others open.
TEST_F(TelasAbertasTest, FinancialReportsMenuClosesOnlyItsOwnTab) {
    QAction* acao = frmprincipal->findChild<QAction*>(QStringLiteral("ActionRelFinanceiro"));
    ASSERT_NE(acao, nullptr);
    EXPECT_TRUE(acao->isEnabled());
    for (const bool menuAtivo : {true, false}) {
        SCOPED_TRACE(menuAtivo);
        QWidget* outra = abrir(QStringLiteral("Tfrmgrafico"));
        ASSERT_NE(outra, nullptr);
        acao->trigger();
        servir();
        auto* menu = qobject_cast<TfrmRelFinanceiro*>(frmprincipal->TDI->Formulario(abas()->currentIndex()));
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(abas()->count(), 3);
        EXPECT_EQ(menu->PageControl->currentIndex(), 0);
        // The picture for the documentation: the window at 1366x768 on the menu's "Fluxo de Caixa".
        if (const QString pasta = qEnvironmentVariable("TALVEX_SCREENSHOTS"); menuAtivo && !pasta.isEmpty()) {
            menu->PageControl->setCurrentIndex(2);
            servir();
            const bool tela = QGuiApplication::platformName() == QStringLiteral("xcb");
            const QPixmap p = tela ? frmprincipal->screen()->grabWindow(0) : frmprincipal->grab();
            EXPECT_TRUE(p.save(QDir(pasta).filePath(QStringLiteral("relatorios_financeiro.png"))));
        }
        if (!menuAtivo)
            abas()->setCurrentIndex(1);
        menu->BitBtnSair->click();
        servir();
        ASSERT_EQ(abas()->count(), 2);
        EXPECT_EQ(frmprincipal->TDI->Formulario(1), outra);
        frmprincipal->TDI->FecharAba(1);
        servir();
    }
    EXPECT_TRUE(m_naoPrevistos.isEmpty()) << m_naoPrevistos.join(u'|').toStdString();
}
