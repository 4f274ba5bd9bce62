// The animal-care document offscreen: the search by the animal's name, the attendance and its history, the
// charge ("Gerar Cobrança") and the instalments added and deleted by hand, and the animal record handed to a
// recording printout.
#include "servicos_fixture.h"

#include "platform/base/eruve_exception.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "services/frm_prestserv3.h"
#include "services/impressos_servicos.h"
#include "services/prestserv3_dados.h"
#include "services/prestserv_parcelas.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTemporaryDir>
#include <memory>
#include <optional>

namespace talvex::test {
namespace {

using talvex::services::AtendimentoAnimal;

// The animals of the workshop's customers: REX (customer 1) with two attendances, MIMI of customers 1 and
// 3 with one each (customer 1's the later), TOBY (customer 3) never attended, an inactive LULU.
class AtendimentoTest : public ServicosTest {
protected:
    // Runs once for the suite. This static method hides the base's, so the base version is called
    // explicitly, and first, because s_db is used right after it. Animals and payment plans are
    // seeded here, since the tests read them without changing them.
    static void SetUpTestSuite() {
        ServicosTest::SetUpTestSuite();
        // The vehicle table holds the animals: PLACA carries the sex, ANOMODELO the age, NMOTOR
        // the species and NCHASSI the breed. Payment form 4 announces two instalments but has a
        // plan row for the first alone; the charge test relies on that gap, so don't complete it.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADVEICULO" ("CODVEICULO", "CODCLI", "MODELO", "PLACA", "ANOMODELO", "COR", "NMOTOR", )"
            R"("NCHASSI", "INATIVO") VALUES )"
            R"((10, 1, 'REX', 'MACHO', '3 ANOS', 'CARAMELO', 'CANINA', 'VIRA-LATA', false), )"
            R"((11, 3, 'MIMI', 'FEMEA', '2 ANOS', 'BRANCA', 'FELINA', 'SIAMES', false), )"
            R"((12, 1, 'MIMI', 'FEMEA', '5 ANOS', 'PRETA', 'FELINA', 'PERSA', false), )"
            R"((13, 3, 'TOBY', 'MACHO', '1 ANO', 'MARROM', 'CANINA', 'POODLE', false), )"
            R"((14, 3, 'LULU', 'FEMEA', '9 ANOS', 'BRANCA', 'CANINA', 'LULU', true);)"
            R"(INSERT INTO "CADFORMAPAGTO" ("CODFORMAPAGTO", "DESCFORMAPAGTO", "PARC") VALUES )"
            R"((1, 'A VISTA', 1), (2, '30/60', 2), (3, '0/30/60', 3), (4, 'SEM PLANO', 2);)"
            R"(INSERT INTO "CADPARCFORMAPAGTO" ("CODFORMAPAGTO", "NPARC", "QTDEDIAS") VALUES )"
            R"((1, 1, 0), (2, 1, 30), (2, 2, 60), (3, 1, 0), (3, 2, 30), (3, 3, 60), (4, 1, 15))"));
    }
    // Orders are written again before each test under the fixed numbers 1 to 5, so the base has to
    // leave those numbers free. Order 4 is dated after order 3, which makes customer 1 the last
    // owner of a MIMI to attend. LULU has an order too, so it is the inactive flag that keeps it
    // from being found.
    void SetUp() override {
        ServicosTest::SetUp();
        s_db->exec(QStringLiteral(
            R"(DELETE FROM "ITEMCC"; DELETE FROM "DESPCAIXA"; DELETE FROM "CHCONTRECEBERCLIENTE";)"
            R"(INSERT INTO "SERVICOS" ("CODSERV", "CODCLI", "CODVEND", "CODVEICULO", "SOLICITANTE", "OBS", )"
            R"("DATAEMISSAO", "STATUS") VALUES )"
            R"((1, 1, 7, 10, 'CARLA', NULL, '2026-03-02', 'EM ABERTO'), )"
            R"((2, 1, 7, 10, 'JOSE', 'VEM DE COLEIRA', '2026-03-09', 'EM ABERTO'), )"
            R"((3, 3, 7, 11, 'PEDRO', NULL, '2026-03-10', 'EM ABERTO'), )"
            R"((4, 1, 7, 12, 'LIA', NULL, '2026-03-11', 'EM ABERTO'), )"
            R"((5, 3, 7, 14, 'PEDRO', NULL, '2026-03-12', 'EM ABERTO'))"));
    }
    // The screen was built on the module's working connection, so it is destroyed before the base
    // takes its own state down.
    void TearDown() override {
        tela.reset();
        ServicosTest::TearDown();
    }

    // Each call replaces the screen, and the old one is destroyed once the new one is built.
    // References from an earlier call, to the screen or its fields, are then dangling.
    Tfrmprestserv3& abrirTela() {
        tela = std::make_unique<Tfrmprestserv3>(
            modulo->trabalho(), talvex::services::SessaoServicos{QStringLiteral("ANA"), 1, 0});
        return *tela;
    }
    // Reads or sets a header field straight in the dataset, without passing through a control. A
    // screen must be open, and a field can be set once the order is being inserted or edited.
    TField& cabecalho(const char* nome) {
        return tela->Dados().ZTPrestServ().FieldByName(QString::fromLatin1(nome));
    }
    // Sends the focus event directly to the widget, so its leaving handlers run before the call
    // returns, even though the screen is not shown and has no real focus.
    static void sair(QWidget* w) {
        QFocusEvent e(QEvent::FocusOut);
        QApplication::sendEvent(w, &e);
    }
    // Enters, replaces the text and leaves in one call, so whatever the control does on either
    // focus event is finished when the test looks at the result. An empty text is a valid input:
    // the field is entered and left blank.
    static void digitar(QLineEdit* e, const QString& texto) {
        QFocusEvent entrar(QEvent::FocusIn);
        QApplication::sendEvent(e, &entrar);
        e->clear();
        e->insert(texto);
        sair(e);
    }
    // Each character as a key press, as the operator types it.
    static void teclar(QWidget* w, const QString& texto) {
        // The key code is 0 because the character travels in the event's text. Going through key
        // presses rather than setPlainText exercises the memo's own input handling, where a change
        // of case or a length limit would show. No focus event is sent, so the caller has to leave
        // the widget.
        for (QChar c : texto) {
            QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &k);
        }
    }
    // The order's instalments as saved or posted in its edit: number, due date, amount, paid.
    QStringList parcelas(TDBConnection& c, int codServ) {
        QStringList r;
        TDBQuery q(&c);
        // PostgreSQL shows uncommitted rows just to the session that wrote them, so during an edit
        // the screen's own connection must be passed. trim_scale turns 50.00 into 50, and the open
        // flag and the paid flag are joined, so an open, unpaid instalment reads "0N".
        q.SQL.SetText(QStringLiteral(
            R"(select "PARCELA", to_char("VCTO", 'YYYY-MM-DD'), trim_scale("VALOR")::text, "NP", "PAGTOEFETIVADO", )"
            R"("CODCLI", "CODFORMAPAGTO", "NF" from "VCTOVENDA" where "CODSERV" = :c order by "PARCELA")"));
        q.ParamByName(QStringLiteral("c")).SetValue(codServ);
        q.Open();
        for (; !q.Eof(); q.Next())
            r << QStringLiteral("%1 %2 %3 %4%5 cli%6 forma%7 nf%8")
                     .arg(q.Fields(0).AsString(), q.Fields(1).AsString(), q.Fields(2).AsString(),
                          q.Fields(3).AsString(), q.Fields(4).AsString(), q.Fields(5).AsString(),
                          q.Fields(6).AsString(), q.Fields(7).AsString());
        return r;
    }

    // Kept in the fixture rather than in the test body, so TearDown still destroys it in order
    // when a failed ASSERT leaves the test early.
    std::unique_ptr<Tfrmprestserv3> tela;
};

// "Busca p/ Nome:" on a new order, with and without a customer chosen first.
TEST_F(AtendimentoTest, TheAnimalsNameFillsTheOrder) {
    struct Caso {
        const char* nome;
        int cliente; // chosen before the search; 0 none
        const char* texto;
        std::optional<TModalResult> resposta; // the several-owners question, when asked
        int codCli, codVeiculo;               // after the search; 0 empty
        const char* solicitante;
        QString consultado; // the name handed to the customer register
    };
    // When the customer is chosen first, the requester stays empty although order 3 has PEDRO; it
    // is filled when the search itself finds the customer. REX under customer 3 keeps that
    // customer and clears the animal, without falling back to customer 1's REX.
    const Caso casos[] = {
        {"earlier attendances give customer, animal and requester of the last",
         0,
         "rex",
         {},
         1,
         10,
         "JOSE",
         {}},
        {"the customer's animal of that name", 3, "MIMI", {}, 3, 11, "", {}},
        {"a customer without an animal of that name clears the animal", 3, "REX", {}, 3, 0, "", {}},
        {"two owners: asked, Yes opens the customer register and fills nothing", 0, "MIMI", mrYes, 0, 0, "",
         QStringLiteral("MIMI")},
        {"two owners: No takes the last attendance", 0, "mimi", mrNo, 1, 12, "LIA", {}},
        {"never attended: nothing found", 0, "TOBY", {}, 0, 0, "", {}},
        {"an inactive animal is not found", 0, "LULU", {}, 0, 0, "", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto& t = abrirTela();
        QString consultado;
        // The hook is static, so it outlives this screen, and it holds a reference to a local of
        // this loop pass. It is cleared as soon as the search is done.
        Tfrmprestserv3::AbrirClientesPorNome = [&](const QString& n) { consultado = n; };
        t.IncluirAtendimento();
        ASSERT_TRUE(t.Dados().Incluindo());
        if (c.cliente)
            cabecalho("CODCLI").SetAsInteger(c.cliente);
        // The recorder keeps the dialogs of the earlier cases, so the difference is what counts.
        // The answer has to be queued before the search, because the question is asked and
        // answered inside digitar.
        const size_t antes = dialogos->Shown().size();
        if (c.resposta)
            dialogos->Answer(*c.resposta);
        digitar(t.MaskEditPLACA, QString::fromLatin1(c.texto));
        Tfrmprestserv3::AbrirClientesPorNome = nullptr;
        ASSERT_EQ(dialogos->Shown().size() - antes, c.resposta ? 1u : 0u);
        if (c.resposta) {
            EXPECT_EQ(
                dialogos->Shown().back().text,
                QStringLiteral("Foram encontrados mais de 1 cliente com a mesma placa ativa.\rDeseja abrir "
                               "a consulta de clientes?"));
            EXPECT_EQ(dialogos->Shown().back().title, QStringLiteral("Atenção"));
        }
        // Empty fields are compared as 0 and as an empty string, so one set of checks serves the
        // found, the cleared and the untouched cases.
        EXPECT_EQ(cabecalho("CODCLI").AsInteger(), c.codCli);
        EXPECT_EQ(cabecalho("CODVEICULO").AsInteger(), c.codVeiculo);
        EXPECT_EQ(cabecalho("SOLICITANTE").AsString(), QString::fromLatin1(c.solicitante));
        EXPECT_EQ(consultado, c.consultado);
        // The search box is emptied whatever the outcome, also when nothing was found.
        EXPECT_TRUE(t.MaskEditPLACA->text().isEmpty());
        // The species alone can't tell animal 11 from 12, as both are FELINA, so the position of
        // the animals' dataset is checked as well.
        if (c.codVeiculo) { // the animal's data shown with the combo on it
            EXPECT_EQ(t.DBEdit30->text(),
                      c.codVeiculo == 10 ? QStringLiteral("CANINA") : QStringLiteral("FELINA"));
            EXPECT_EQ(t.Dados().ZQCadVeiculo().FieldByName(QStringLiteral("CODVEICULO")).AsInteger(),
                      c.codVeiculo);
        }
        // Ends the insertion this case began, so the next screen on the same connection doesn't
        // start with an order still being edited.
        t.DescartarEdicao();
    }
}

// With OS_SOLICITANTE_COM_OBS the requester carries the notes of the animal's last order; leaving the
// search empty keeps the animal chosen.
TEST_F(AtendimentoTest, RequesterWithTheNotesAndAnEmptySearchKeepsTheAnimal) {
    // Set before the screen is opened, so the option holds whether it is read on opening or at the
    // search.
    s_db->exec(QStringLiteral(R"(UPDATE "CADEMP" SET "OS_SOLICITANTE_COM_OBS" = true)"));
    auto& t = abrirTela();
    t.IncluirAtendimento();
    digitar(t.MaskEditPLACA, QStringLiteral("REX"));
    // Both parts come from order 2, the later of REX's two: its requester, a space and its notes.
    // Order 1 would have given CARLA and no notes.
    EXPECT_EQ(cabecalho("SOLICITANTE").AsString(), QStringLiteral("JOSE VEM DE COLEIRA"));
    digitar(t.MaskEditPLACA, QString());
    EXPECT_EQ(cabecalho("CODVEICULO").AsInteger(), 10);
    // F1 on the animal: the pet-shop register on the order's customer and animal.
    QPair<int, int> aberto;
    // The pair starts as 0 and 0, so a key press that does not reach the hook fails the comparison
    // below.
    Tfrmprestserv3::AbrirCadastroAnimal = [&](int codCli, int codVeiculo) { aberto = {codCli, codVeiculo}; };
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(t.DBLookupComboBox3, &f1);
    Tfrmprestserv3::AbrirCadastroAnimal = nullptr;
    EXPECT_EQ(aberto, (QPair<int, int>{1, 10}));
    t.DescartarEdicao();
}

// A new attendance: today as issue and attendance date, the history kept as typed (lower case, past the
// standard memo's 500 characters), the layout's controls shown and the standard's hidden, on a small display.
TEST_F(AtendimentoTest, AnAttendanceIsSavedWithItsHistoryAsTyped) {
    auto& t = abrirTela();
    t.resize(1366, 700);
    // A window can't be laid out smaller than its minimum size hint, so a control added to the
    // layout that pushes the hint past these limits fails here.
    EXPECT_LE(t.minimumSizeHint().width(), 1366);
    EXPECT_LE(t.minimumSizeHint().height(), 700);
    EXPECT_EQ(t.PageControl->currentWidget(), t.TabFinanceiro);
    QStringList abas;
    for (int i = 0; i < t.PageControl->count(); ++i)
        abas << t.PageControl->tabText(i);
    EXPECT_EQ(abas, (QStringList{QStringLiteral("Produtos"), QStringLiteral("Serviços"),
                                 QStringLiteral("Financeiro"), QStringLiteral("Nota Fiscal de Serviços")}));
    // The screen has not been shown, so isVisible would be false for every control. isVisibleTo
    // tells whether the control would appear if the screen did, which makes the check meaningful.
    for (QWidget* w :
         {static_cast<QWidget*>(t.EditCodigo), static_cast<QWidget*>(t.EditValor),
          static_cast<QWidget*>(t.lblTotalGeral), static_cast<QWidget*>(t.DBEdit17),
          static_cast<QWidget*>(t.DBEdit2), static_cast<QWidget*>(t.BitBtnImp),
          static_cast<QWidget*>(t.DBMemoDescEquip), static_cast<QWidget*>(t.DBCheckBoxTROCA_OLEO),
          static_cast<QWidget*>(t.DBEdit7), static_cast<QWidget*>(t.rbVista)})
        EXPECT_FALSE(w->isVisibleTo(&t)) << w->objectName().toStdString();
    QStringList rotulos;
    // isHidden looks at the label's own flag, so labels on tabs that are not in front are
    // collected too. The texts are compared whole, including the trailing space of "Data Último
    // Atendimento: ".
    for (QLabel* l : t.findChildren<QLabel*>())
        if (!l->isHidden())
            rotulos << l->text();
    for (const char* r :
         {"Busca p/ Nome:", "Nome do Animal (F1- Cadastro):", "Sexo:", "Idade:", "Cor:", "Espécie:", "Raça:",
          "Tipo de Atendimento Atual", "Data Último Atendimento: ", "Médico(a) Responsável:",
          "Funcionário(a) Responsável:", "Histórico do Animal / Exame Clínico:", "Valor Cobrança:"})
        EXPECT_TRUE(rotulos.contains(QString::fromUtf8(r))) << r;
    for (const char* r : {"Busca p/ Placa:", "KM:", "Total Geral:", "Mecânico Responsável:"})
        EXPECT_FALSE(rotulos.contains(QString::fromUtf8(r))) << r;
    EXPECT_EQ(t.BitBtn1->text(), QStringLiteral("Ficha do animal"));
    EXPECT_EQ(t.BitBtnCalcParc->text(), QStringLiteral("Gerar Cobrança"));
    // The two buttons are opposites: the charge needs an order being edited, the animal record a
    // saved one. Both are checked again after the insertion starts.
    EXPECT_FALSE(t.BitBtnCalcParc->isEnabled());

    t.BitBtnIncluir->click();
    // The order already has its number while it is being inserted, before any save. It must lie
    // above the five seeded orders.
    const int cod = t.Dados().CodServ();
    ASSERT_GT(cod, 5);
    EXPECT_TRUE(t.BitBtnCalcParc->isEnabled());
    EXPECT_FALSE(t.BitBtn1->isEnabled());
    const QDate hoje = QDate::currentDate();
    EXPECT_EQ(cabecalho("DATAEMISSAO").AsDateTime().date(), hoje);
    EXPECT_EQ(cabecalho("DATAFECHA").AsDateTime().date(), hoje);
    EXPECT_EQ(cabecalho("STATUS").AsString(), QStringLiteral("EM ABERTO"));
    digitar(t.MaskEditPLACA, QStringLiteral("REX"));
    digitar(t.DBEditFunc, QStringLiteral("7"));
    // Qt emits activated for a choice made by the user, not for setCurrentIndex, so the signal is
    // emitted by hand and the combo is then left as an operator would leave it.
    t.DBComboBox1->setCurrentIndex(t.DBComboBox1->findText(QStringLiteral("RETORNO")));
    emit t.DBComboBox1->activated(t.DBComboBox1->currentIndex());
    sair(t.DBComboBox1);
    // 49 characters of mixed case and accents plus 480 more make 529, past the 500 limit, so
    // upper-casing or cutting would both show.
    const QString historico =
        QStringLiteral("Rex voltou com otite; Dr. Lima receitou colírio. ") + QString(480, QLatin1Char('x'));
    teclar(t.DBMemoDESC_SERV, historico);
    EXPECT_EQ(t.DBMemoDESC_SERV->toPlainText(), historico);
    sair(t.DBMemoDESC_SERV);
    // The charge from the "Financeiro" tab's own controls.
    digitar(t.DBEdit16, QStringLiteral("150,00"));
    t.DBLookupComboBoxFormaPagto->setCurrentIndex(
        t.DBLookupComboBoxFormaPagto->findText(QStringLiteral("0/30/60")));
    emit t.DBLookupComboBoxFormaPagto->activated(t.DBLookupComboBoxFormaPagto->currentIndex());
    sair(t.DBLookupComboBoxFormaPagto);
    t.BitBtnCalcParc->click();
    EXPECT_EQ(t.Dados().ZTVcto().RecordCount(), 3);
    // The picture is taken when the variable names a folder, with the edit still open and the
    // three instalments in the grid. The screen is hidden again so the rest runs as it does
    // without the variable.
    if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS")) {
        t.resize(1366, 740);
        t.show();
        QApplication::processEvents();
        t.grab().save(
            QDir(QString::fromLocal8Bit(pasta)).filePath(QStringLiteral("prestserv3_atendimento.png")));
        t.hide();
    }
    t.BitBtnSalvar->click();
    EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(u'|').toStdString();
    EXPECT_FALSE(t.EmEdicao());
    EXPECT_EQ(
        ler(QStringLiteral(R"(select "DESC_SERV" from "SERVICOS" where "CODSERV" = %1)").arg(cod)).toString(),
        historico);
    // In SQL a null operand makes the whole concatenation null, so one missing column fails this
    // comparison.
    EXPECT_EQ(ler(QStringLiteral(R"(select "TIPO_OS" || '/' || "CODCLI" || '/' || "CODVEICULO" || '/' || )"
                                 R"(to_char("DATAFECHA", 'YYYY-MM-DD') from "SERVICOS" where "CODSERV" = %1)")
                      .arg(cod))
                  .toString(),
              QStringLiteral("RETORNO/1/10/") + hoje.toString(Qt::ISODate));
    EXPECT_EQ(parcelas(t.Dados().Conexao(), cod).size(), 3);
    // The third instalment of 0/30/60 falls 60 days after today, for 150 / 3 = 50, with the
    // order's number as its document number.
    EXPECT_EQ(
        parcelas(t.Dados().Conexao(), cod)[2],
        QStringLiteral("3 %1 50 0N cli1 forma3 nf%2").arg(hoje.addDays(60).toString(Qt::ISODate)).arg(cod));
}

// "Gerar Cobrança": all open, numbered after the order's instalments, due on the issue date plus the plan's
// days, each the services total (or, without a kind of attendance, the order's total) over n.
TEST_F(AtendimentoTest, TheChargeIsGeneratedOpenFromThePaymentFormsPlan) {
    auto& t = abrirTela();
    t.IncluirAtendimento();
    const int cod = t.Dados().CodServ();
    cabecalho("CODCLI").SetAsInteger(1);
    cabecalho("CODVEND").SetAsInteger(7);
    // The end of January shows that days are counted, not months: 31 January plus 30 days is 2
    // March and plus 60 is 1 April.
    cabecalho("DATAEMISSAO").SetAsDateTime(QDateTime(QDate(2026, 1, 31), QTime(0, 0)));
    cabecalho("TOTALSERV").SetAsCurrency(Currency(150));
    cabecalho("TIPO_OS").SetAsString(QStringLiteral("CONSULTA"));
    TDBConnection& c = t.Dados().Conexao();

    // Without a payment form the charge stops at this message and writes nothing. It is also the
    // single dialog allowed for when the test counts them after saving.
    dialogos->Answer(mrOk);
    t.BitBtnCalcParc->click();
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Selecione a Forma de Pagamento!!!"));
    EXPECT_TRUE(parcelas(c, cod).isEmpty());

    // The order number is appended as text, which leaves %1 free for the payment form of each
    // expected row.
    const QString nf = QStringLiteral(" cli1 forma%1 nf") + QString::number(cod);
    cabecalho("CODFORMAPAGTO").SetAsInteger(3);
    t.BitBtnCalcParc->click();
    EXPECT_EQ(parcelas(c, cod), (QStringList{QStringLiteral("1 2026-01-31 50 0N") + nf.arg(3),
                                             QStringLiteral("2 2026-03-02 50 0N") + nf.arg(3),
                                             QStringLiteral("3 2026-04-01 50 0N") + nf.arg(3)}));
    // Again with another plan: kept, and numbered on; a plan row missing counts 0 days.
    cabecalho("CODFORMAPAGTO").SetAsInteger(4);
    // With no kind of attendance the base is the order's total: 150 + 20 - 10 = 160, so 80 for
    // each of two. The first is due 15 days after 31 January, on 15 February; the second has no
    // plan row and stays on 31 January.
    cabecalho("TIPO_OS").Clear();
    cabecalho("ACRESCIMO").SetAsCurrency(Currency(20));
    cabecalho("DESCVALOR").SetAsCurrency(Currency(10));
    t.BitBtnCalcParc->click();
    EXPECT_EQ(parcelas(c, cod).mid(3), (QStringList{QStringLiteral("4 2026-02-15 80 0N") + nf.arg(4),
                                                    QStringLiteral("5 2026-01-31 80 0N") + nf.arg(4)}));
    t.BitBtnSalvar->click();
    EXPECT_TRUE(dialogos->Shown().size() == 1) << dialogos->Messages().join(u'|').toStdString();
    EXPECT_EQ(
        ler(QStringLiteral(R"(select count(*) from "VCTOVENDA" where "CODSERV" = %1 and "NP" = 0)").arg(cod))
            .toInt(),
        5);
    // Saving marks the order's finances as done even though all five instalments are still open.
    EXPECT_TRUE(
        ler(QStringLiteral(R"(select "FINANCEIRO_EFETIVADO" from "SERVICOS" where "CODSERV" = %1)").arg(cod))
            .toBool());
}

// A payment form of 2 instalments twice gives instalments 1 to 4, the last two again due on the issue
// date plus the plan's days.
TEST_F(AtendimentoTest, TheChargeTwiceNumbersOneToFour) {
    auto& t = abrirTela();
    t.IncluirAtendimento();
    const int cod = t.Dados().CodServ();
    cabecalho("CODCLI").SetAsInteger(3);
    cabecalho("DATAEMISSAO").SetAsDateTime(QDateTime(QDate(2026, 3, 10), QTime(0, 0)));
    cabecalho("TOTALSERV").SetAsCurrency(Currency(100));
    cabecalho("TIPO_OS").SetAsString(QStringLiteral("RETORNO"));
    cabecalho("CODFORMAPAGTO").SetAsInteger(2);
    // Calling the handler directly skips the button's enabled state, which click() would respect.
    // The second call counts 30 and 60 days from 10 March again, not from the last instalment: 9
    // April and 9 May.
    t.BitBtnCalcParcClick();
    t.BitBtnCalcParcClick();
    const QString fim = QStringLiteral(" 50 0N cli3 forma2 nf") + QString::number(cod);
    EXPECT_EQ(parcelas(t.Dados().Conexao(), cod),
              (QStringList{QStringLiteral("1 2026-04-09") + fim, QStringLiteral("2 2026-05-09") + fim,
                           QStringLiteral("3 2026-04-09") + fim, QStringLiteral("4 2026-05-09") + fim}));
    EXPECT_TRUE(dialogos->Shown().empty());
}

// The navigator's insert: the next number, due on the expected delivery for the services total, open; a
// card posted later asks about the bank account; a deletion takes the instalment's entries with it.
TEST_F(AtendimentoTest, InstalmentsAddedAndDeletedByHand) {
    auto& t = abrirTela();
    t.IncluirAtendimento();
    const int cod = t.Dados().CodServ();
    cabecalho("CODCLI").SetAsInteger(1);
    cabecalho("CODVEND").SetAsInteger(7);
    cabecalho("CODFORMAPAGTO").SetAsInteger(1);
    cabecalho("TOTALSERV").SetAsCurrency(Currency(80));
    cabecalho("DATAPREVENTREGA").SetAsDateTime(QDateTime(QDate(2026, 4, 20), QTime(0, 0)));
    TDBConnection& c = t.Dados().Conexao();
    t.BitBtnCalcParcClick();
    // The instalment added by hand takes the whole 80, not a share of it, beside the 80 the plan
    // already charged.
    t.btnIncluirParcela->click();
    const QString fim = QStringLiteral(" cli1 forma1 nf") + QString::number(cod);
    ASSERT_EQ(parcelas(c, cod).size(), 2);
    EXPECT_EQ(parcelas(c, cod)[1], QStringLiteral("2 2026-04-20 80 0N") + fim);
    TDBQuery& v = t.Dados().ZTVcto();
    ASSERT_TRUE(v.Locate(QStringLiteral("PARCELA"), 2));
    int contas = 0;
    talvex::services::ParcelasServico::AbrirContas = [&](QWidget*, int codCli) { contas = codCli; };
    v.Edit();
    // Picked from the grid's list, as on the standard document.
    TDBGrid* g = t.DBGrid3;
    // The column is found by its title, so reordering the grid doesn't break the test. Model rows
    // count from zero, so row 1 is instalment 2, the one being edited.
    const int col = colunaDoTitulo(*g->model(), QStringLiteral("Tipo Pagto"));
    ASSERT_GE(col, 0);
    const QModelIndex celula = g->model()->index(1, col);
    QAbstractItemDelegate* editor = g->itemDelegateForIndex(celula);
    // The editor is made by the delegate outside the grid's own editing, so the grid won't release
    // it. The unique_ptr does so at the end of the test, before TearDown destroys the viewport
    // that is its parent.
    std::unique_ptr<QWidget> w(editor->createEditor(g->viewport(), QStyleOptionViewItem(), celula));
    auto* combo = qobject_cast<QComboBox*>(w.get());
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(combo->findText(QStringLiteral("CARTAO CREDITO")));
    ASSERT_GE(combo->currentIndex(), 0);
    editor->setModelData(combo, g->model(), celula);
    // Yes leads to the accounts hook with the order's customer, so contas changes from 0 to 1. The
    // card flag stored with the instalment is read back below.
    dialogos->Answer(mrYes);
    t.btnSalvarParcela->click();
    talvex::services::ParcelasServico::AbrirContas = nullptr;
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Incluir lançamento em Conta Bancária?"));
    EXPECT_EQ(contas, 1);
    EXPECT_EQ(c.ExecSQLScalar(QStringLiteral(R"(select "CARTAO" from "VCTOVENDA" where "CODSERV" = :c and )"
                                             R"("PARCELA" = 2)"),
                              {{QStringLiteral("c"), cod}})
                  .toString(),
              QStringLiteral("S"));
    // Entries of both instalments; deleting the second takes only its own.
    for (int p : {1, 2}) {
        // The entries are written on the screen's connection, inside the same unsaved edit, so
        // discarding it has to remove them too.
        const QVariantMap m{{QStringLiteral("c"), cod}, {QStringLiteral("p"), p}};
        c.ExecSQL(
            QStringLiteral(
                R"(insert into "ITEMCC" ("CODCC", "CODSERV", "PARCELA", "VALOR") values (1, :c, :p, 80))"),
            m);
        c.ExecSQL(
            QStringLiteral(
                R"(insert into "DESPCAIXA" ("CODSERV", "PARCELA", "VALOR", "DC") values (:c, :p, 80, 'C'))"),
            m);
    }
    // The cursor is placed again because the deletion acts on the current row, and posting may
    // have moved it.
    ASSERT_TRUE(v.Locate(QStringLiteral("PARCELA"), 2));
    dialogos->Answer(mrYes);
    t.btnExcluirParcela->click();
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Confirma exclusão?"));
    EXPECT_EQ(parcelas(c, cod),
              QStringList{QStringLiteral("1 ") + QDate::currentDate().toString(Qt::ISODate) +
                          QStringLiteral(" 80 0N") + fim});
    // The list of remaining instalment numbers checks both sides at once: "1,2" would mean nothing
    // was deleted, and an empty result that the first instalment's entry went too.
    for (const char* tabela : {"ITEMCC", "DESPCAIXA"})
        EXPECT_EQ(c.ExecSQLScalar(QStringLiteral(R"(select string_agg("PARCELA"::text, ',') from "%1" where )"
                                                 R"("CODSERV" = :c)")
                                      .arg(QLatin1String(tabela)),
                                  {{QStringLiteral("c"), cod}})
                      .toString(),
                  QStringLiteral("1"))
            << tabela;
    // Leaving without saving takes the instalments and their entries back.
    t.DescartarEdicao();
    EXPECT_TRUE(parcelas(c, cod).isEmpty());
}

// Records the animal record the document hands over and writes it as a small PDF, as the printout would.
class FichaGravada : public talvex::services::IImpressosServicos {
public:
    explicit FichaGravada(QString arquivo) : Arquivo(std::move(arquivo)) {}
    // The animal-care screen should ask for nothing but the animal record, so a call to another
    // printout is marked as a failure without stopping the test.
    void OrdensServico(int, const QList<int>&, TDataSet&) override { ADD_FAILURE(); }
    void Promissorias(const QDate&, const QList<int>&, TDataSet&) override { ADD_FAILURE(); }
    void Listagem(const talvex::services::OpcoesListagemServicos&, TDataSet&) override { ADD_FAILURE(); }
    void OSPeriodo(const talvex::services::FiltroOSPeriodo&) override { ADD_FAILURE(); }
    // The number is recorded before the file is written. The painter is declared after the writer
    // and so is destroyed first, which finishes the PDF before the writer goes and leaves the file
    // complete on return.
    void FichaAnimal(int codServ) override {
        Ordens << codServ;
        QPdfWriter pdf(Arquivo);
        QPainter p(&pdf);
        p.drawText(200, 200, QStringLiteral("FICHA DO CLIENTE %1").arg(codServ));
    }
    QString Arquivo;
    // One entry per call, so a printout requested twice shows as well as one not requested.
    QList<int> Ordens;
};

// The same button is tried with no printout installed, with one, and during an edit. The printout
// is installed through a reference shared beyond this test, so it is reset at the end and later
// tests start with none.
TEST_F(AtendimentoTest, TheAnimalRecordGoesToThePrintout) {
    auto& t = abrirTela();
    t.Dados().VinculaCodServ(2);
    t.AtualizarTela();
    // None installed: said, not ignored.
    dialogos->Answer(mrOk);
    t.BitBtn1->click();
    ASSERT_FALSE(dialogos->Messages().isEmpty());
    EXPECT_TRUE(dialogos->Messages().last().contains(QStringLiteral("Atualize o programa")));
    // Declared before the recorder and kept until the test ends, when the folder is removed
    // together with the PDF.
    QTemporaryDir pasta;
    auto ficha = std::make_shared<FichaGravada>(pasta.filePath(QStringLiteral("ficha.pdf")));
    talvex::services::ImpressosServicos() = ficha;
    ASSERT_TRUE(t.BitBtn1->isEnabled());
    t.BitBtn1->click();
    EXPECT_EQ(ficha->Ordens, QList<int>{2});
    QFile f(ficha->Arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(4) == "%PDF");
    // Not while an attendance is typed: it is not saved yet.
    t.BitBtnAlterarClick();
    EXPECT_FALSE(t.BitBtn1->isEnabled());
    // The method refuses by itself, not just through the disabled button: it returns false, and
    // the last check finds order 2 still recorded once.
    EXPECT_FALSE(t.Atendimento().FichaDoAnimal());
    t.DescartarEdicao();
    talvex::services::ImpressosServicos().reset();
    EXPECT_EQ(ficha->Ordens, QList<int>{2});
}

} // namespace
} // namespace talvex::test
