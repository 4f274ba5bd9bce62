// The "OrçamentosL2" desk with its entry screen and status dialog, driven through their widgets offscreen.
#include "app/principal.h"
#include "app/telas_orcamento_consulta.h"
#include "commerce/quotes/frm_finaliza_orcamento.h"
#include "commerce/quotes/frm_orcamento_cadastro.h"
#include "commerce/quotes/frm_orcamento_consulta.h"
#include "commerce/quotes/impressos_orcamento.h"
#include "commerce/quotes/orcamento_consulta.h"
#include "escpos_decoder.h"
#include "orcamento_fixture.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "pos_file_printer.h"
#include "registers/escolha_destino.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

namespace talvex::test {

namespace {

// The printouts as a recording: what each call was asked.
struct ImpressosGravados : talvex::commerce::IImpressosOrcamento {
    // The arguments of one GerarOrc call that the tests check.
    struct Chamada {
        int Cod;
        talvex::commerce::DestinoOrcamento Destino;
        bool OcultarValores;
    };
    // Kept in call order, so an index tells which click made the entry.
    QList<Chamada> Orcamentos;
    QList<QStringList> Relatorios;
    int LinhasDoRelatorio = 0;
    // Reports success without printing, so the screens carry on as after a good printout. The
    // unnamed text arguments are neither read nor written.
    bool GerarOrc(int cod, const talvex::commerce::OpcoesImpressaoOrcamento& o,
                  talvex::commerce::DestinoOrcamento destino, const QString&, QString*) override {
        Orcamentos.append({cod, destino, o.OcultarValores});
        return true;
    }
    // Answers false and records nothing, so a call landing here would show up as a missing entry
    // in Orcamentos.
    bool GerarOrcAntigo(int, const talvex::commerce::OpcoesImpressaoOrcamento&,
                        talvex::commerce::DestinoOrcamento, const QString&, QString*) override {
        return false;
    }
    bool RelatorioConsulta(TDataSet& lista, const QStringList& legendas, QString*) override {
        Relatorios.append(legendas);
        LinhasDoRelatorio = 0;
        // Walks the list as a printout would, so the count is of the rows the desk really handed
        // over. It leaves the dataset at its end, and each report overwrites the count of the one
        // before.
        for (lista.First(); !lista.Eof(); lista.Next())
            ++LinhasDoRelatorio;
        return true;
    }
};

// Installs the recording for one test and takes it away again.
struct ImpressosInstalados {
    // Shared with the program's hook, so a test can still read the recording after the screens
    // have used it.
    std::shared_ptr<ImpressosGravados> gravados = std::make_shared<ImpressosGravados>();
    // Declare this before opening the desk: the printing buttons are checked as enabled right
    // after it opens.
    ImpressosInstalados() { talvex::commerce::ImpressosOrcamento() = gravados; }
    // The hook is global. Left set, it would break the tests that expect the printing buttons
    // disabled, depending on the order they run in.
    ~ImpressosInstalados() { talvex::commerce::ImpressosOrcamento().reset(); }
};

// The screen fits the display less the main window's menu and tab bar; drawn when screenshots are asked for.
void foto(QWidget& tela, const char* nome) {
    // The size limits are checked in every run; only the picture depends on the environment
    // variable.
    EXPECT_LE(tela.minimumSizeHint().width(), 1366) << nome;
    EXPECT_LE(tela.minimumSizeHint().height(), 700) << nome;
    if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS")) {
        tela.resize(1366, 700);
        tela.show();
        // Lets the pending resize and layout events run, so the picture isn't taken of a half laid
        // out screen.
        QApplication::processEvents();
        tela.grab().save(QDir(QString::fromLocal8Bit(pasta)).filePath(QString::fromLatin1(nome)));
    }
}

} // namespace

// Seeds three quotes and opens the desk on request, so each test picks the login's seller and the
// receipt printer first. Tests act on real widgets and then compare the screen, the datasets and
// the stored rows. Message boxes are answered through dialogos, whose answer must be given before
// the click that raises the question.
class OrcamentoTelasTest : public OrcamentoTest {
protected:
    void SetUp() override {
        OrcamentoTest::SetUp();
        // Today's quotes (one stamped late at night and one without items) and one of last week.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "ORC" ("CODVENDA", "CODCLI", "CODVEND", "CODFORMAPAGTO", "STATUS", "DATA", "SUBTOTAL", )"
            R"("DESCVALOR", "TOTAL") VALUES )"
            R"((401, 1, 7, 1, 'EM NEGOCIAÇÃO', CURRENT_DATE + time '08:15', 25, 0, 25), )"
            R"((402, 2, 8, 3, 'APROVADO', CURRENT_DATE + time '23:59:50', 0, 0, 0), )"
            R"((403, 3, 7, 1, 'FINALIZADO', CURRENT_DATE - 7 + time '10:00', 10, 0, 10); )"
            R"(INSERT INTO "ITEMORC" ("CODVENDA", "N_ITEM", "CODPROD", "DESCRICAO", "ITEMVEN_QTDE", )"
            R"("ITEMVEN_PRECO", "TIPO_VENDA") VALUES (401, 1, 42, 'CAFE TORRADO', 2.5, 10, 'Venda'), )"
            R"((403, 1, 43, 'ACUCAR CRISTAL', 2, 5, 'Venda'))"));
    }
    void TearDown() override {
        // The desk works on what base() gave it, so it has to go before the base fixture is taken
        // down.
        mesa.reset();
        OrcamentoTest::TearDown();
    }
    // A codVendedor of 0 stands for a login without a seller. The default naoFiscal brings no
    // receipt printer.
    TFrmOrcamentoConsulta& abrirMesa(int codVendedor = 7,
                                     const talvex::commerce::ImpressoraNaoFiscal& naoFiscal = {}) {
        mesa = std::make_unique<TFrmOrcamentoConsulta>(
            base(), talvex::commerce::SessaoOrcamento{QStringLiteral("ANA"), 1, codVendedor}, naoFiscal);
        return *mesa;
    }
    // Returns the numbers sorted, so tests don't depend on the desk's order. It moves the desk's
    // own cursor and leaves it past the last row; a test that needs a current quote must locate it
    // again.
    QList<int> listados() {
        QList<int> n;
        TDBQuery& q = mesa->Dados().ZQuery1();
        for (q.First(); !q.Eof(); q.Next())
            n << q.FieldByName(QStringLiteral("CODVENDA")).AsInteger();
        std::sort(n.begin(), n.end());
        return n;
    }
    // Field of the entry screen's header record. The entry screen must exist, so call
    // LocalizaCadastro first.
    TField& cabecalho(const char* c) {
        return mesa->Cadastro()->Dados().ZTVendas().FieldByName(QString::fromLatin1(c));
    }
    // Null until abrirMesa. References from abrirMesa or Cadastro() end with it.
    std::unique_ptr<TFrmOrcamentoConsulta> mesa;
};

TEST_F(OrcamentoTelasTest, TheDeskOpensOnTodayAndItsTotalsCountAQuoteWithoutItems) {
    auto& m = abrirMesa();
    EXPECT_EQ(m.windowTitle(), QStringLiteral("OrçamentosL2"));
    EXPECT_EQ(m.MaskEdit1->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(listados(), (QList<int>{401, 402})) << "today's quotes, the one without items too";
    // 402 must count although it has no items: an inner join to the items would show 1 here. The
    // value is 25 + 0 and the quantity 2.5, shown with a decimal comma.
    EXPECT_EQ(m.edtNumPropostas->text(), QStringLiteral("2"));
    EXPECT_EQ(m.edtValorTotal->text(), QStringLiteral("25,00"));
    EXPECT_EQ(m.edtQtdeItens->text(), QStringLiteral("2,50"));
    EXPECT_FALSE(m.btnProposta->isEnabled()) << "no printouts installed";
    EXPECT_FALSE(m.btnRelatorio->isEnabled());
    // listados left the cursor past the end; 401 is made current again so that its item is in the
    // picture.
    m.Dados().ZQuery1().Locate(QStringLiteral("CODVENDA"), 401);
    m.Dados().AbrirItens();
    foto(m, "orcamentos_l2_consulta.png");

    // Clearing the start date brings last week's quote; a number typed lists it alone and is cleared.
    m.MaskEdit1->clear();
    m.Pesquisar();
    EXPECT_EQ(listados(), (QList<int>{401, 402, 403}));
    // Only the digits count: "N. 403" searches for 403.
    m.edtNumero->setText(QStringLiteral("N. 403"));
    QFocusEvent saida(QEvent::FocusOut);
    // Sent by hand, so the box handles being left without ever having held the focus.
    QApplication::sendEvent(m.edtNumero, &saida);
    EXPECT_EQ(listados(), QList<int>{403});
    EXPECT_TRUE(m.edtNumero->text().isEmpty());
    m.edtNumero->setText(QStringLiteral("abc"));
    QApplication::sendEvent(m.edtNumero, &saida);
    EXPECT_EQ(listados(), QList<int>{403}) << "no digits: ignored";
    // Without "OnChange" a typed name waits until the box is left.
    m.chkOnChange->setChecked(false);
    // The list is still narrowed to 403; this brings back the three quotes the next check counts.
    m.Pesquisar();
    m.edtNome->setText(QStringLiteral("LOJA RJ"));
    // QLineEdit emits textEdited for typing but not for setText, so the test emits it itself.
    emit m.edtNome->textEdited(m.edtNome->text());
    EXPECT_EQ(listados().size(), 3);
    m.chkOnChange->setChecked(true);
    emit m.edtNome->textEdited(m.edtNome->text());
    // With "OnChange" on, the same signal searches at once. 402 is the one quote of that client.
    EXPECT_EQ(listados(), QList<int>{402});
    m.CalcularPesoClick();
    // 402 is alone in the list and has no items, so the weight must come out as zero, not as an
    // empty box.
    EXPECT_EQ(m.edtPeso->text(), QStringLiteral("0,00"));
}

TEST_F(OrcamentoTelasTest, IncluirSalvarAndLeavingAnEditAskFirst) {
    opcao("OPCAO_ORCAMENTO_CONSIGNADO");
    opcao("OPCAO_ORCAMENTO_FISCAL");
    auto& m = abrirMesa();
    m.LocalizaCadastro(401);
    TFrmOrcamentoCadastro& c = *m.Cadastro();
    EXPECT_EQ(m.PageControl->currentIndex(), 1);
    EXPECT_EQ(c.edtCodVenda->text(), QStringLiteral("401"));
    EXPECT_TRUE(c.btnIncluir->isEnabled());
    EXPECT_TRUE(c.btnAlterar->isEnabled());
    EXPECT_FALSE(c.btnSalvar->isEnabled());
    EXPECT_FALSE(c.btnOrcamento->isEnabled()) << "no printout and no receipt printer installed";
    EXPECT_FALSE(c.btnEmail->isEnabled()) << "no mail dialog installed";
    EXPECT_FALSE(c.btnIncluirItem->isEnabled());
    // With the program's dialog "E-&mail" opens it on a browsed quote (this tab's mail carries no document).
    int emails = 0;
    TFrmOrcamentoCadastro::OnEmail = [&](TFrmOrcamentoCadastro& tela) {
        EXPECT_EQ(&tela, &c);
        ++emails;
    };
    // Setting the hook tells the screen nothing; the buttons look at it again when they are
    // refreshed.
    c.AtualizarBotoes();
    ASSERT_TRUE(c.btnEmail->isEnabled());
    c.btnEmail->click();
    EXPECT_EQ(emails, 1);

    // Peeks at the next number without using it up, which nextval would do. With is_called true
    // and last_value 12 the next is 13; on an unused sequence is_called is false and last_value
    // itself comes next.
    const int esperado =
        ler(QStringLiteral(
                "select case when is_called then last_value + 1 else last_value end from orc_sequence"))
            .toInt();
    dialogos->Answer(mrNo); // "Lançar orçamento como CONSIGNADO?"
    c.btnIncluir->click();
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Lançar orçamento como CONSIGNADO?"));
    ASSERT_TRUE(c.Dados().Incluindo());
    EXPECT_EQ(cabecalho("CODVENDA").AsInteger(), esperado);
    // The "no" given to the consigned question makes this a plain sale.
    EXPECT_EQ(cabecalho("REV_CONS").AsString(), QStringLiteral("VENDA"));
    EXPECT_EQ(cabecalho("NOME_EMPRESA").AsString(), QString::fromLatin1(kCnpjSP));
    EXPECT_EQ(cabecalho("STATUS").AsString(), QStringLiteral("EM NEGOCIAÇÃO"));
    EXPECT_EQ(cabecalho("DESC_PRAZO_VALIDADE").AsString(), QStringLiteral("3 dias"));
    EXPECT_EQ(cabecalho("CODVEND").AsInteger(), 7) << "the login's seller";
    for (QPushButton* b :
         {c.btnIncluir, c.btnAlterar, c.btnExcluir, c.btnOrcamento, c.btnFinalizar, c.btnEmail})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    // Cleared only after the loop, so the mail button was disabled there by the edit and not by a
    // missing hook. The hook is static and captures locals of this test, so it must not outlive
    // them.
    TFrmOrcamentoCadastro::OnEmail = nullptr;
    EXPECT_TRUE(c.btnSalvar->isEnabled());
    EXPECT_TRUE(c.cbxCliente->isEnabled());
    EXPECT_FALSE(c.btnPrimeiro->isEnabled());

    // Leaving and answering no keeps the edit on screen.
    dialogos->Answer(mrNo);
    m.PageControl->setCurrentIndex(0);
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Sair e NÃO SALVAR as alterações?"));
    EXPECT_EQ(m.PageControl->currentIndex(), 1);
    EXPECT_TRUE(c.Dados().Incluindo());

    dialogos->Answer(mrOk);
    c.btnSalvar->click();
    // The refused save leaves the quote in edit, so the client can be filled in and the same
    // button clicked again. The seller came with the login, which leaves the client as the one
    // thing asked for.
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Informe o cliente!"));
    cabecalho("CODCLI").SetAsInteger(1);
    c.btnSalvar->click();
    EXPECT_FALSE(c.Dados().Editando());
    EXPECT_EQ(
        ler(QStringLiteral(R"(select "STATUS" from "ORC" where "CODVENDA" = %1)").arg(esperado)).toString(),
        QStringLiteral("EM NEGOCIAÇÃO"));
    EXPECT_TRUE(c.btnAlterar->isEnabled());
    EXPECT_FALSE(c.cbxCliente->isEnabled());

    // A new quote left: no row, the number given up, the desk lists again.
    dialogos->Answer(mrYes);
    c.btnIncluir->click();
    // Read before leaving, because the discarded edit takes its number off the screen.
    const int abandonado = c.Dados().CodVenda();
    // A second answer: the first went to the consigned question, this one goes to leaving without
    // saving.
    dialogos->Answer(mrYes);
    m.PageControl->setCurrentIndex(0);
    EXPECT_EQ(m.PageControl->currentIndex(), 0);
    EXPECT_FALSE(c.Dados().Editando());
    // The query selects a constant, so null means that no row was found.
    EXPECT_TRUE(ler(QStringLiteral(R"(select 1 from "ORC" where "CODVENDA" = %1)").arg(abandonado)).isNull());
    EXPECT_TRUE(listados().contains(esperado));
    EXPECT_TRUE(m.lblAtualizar->isVisible() || !m.isVisible());
}

TEST_F(OrcamentoTelasTest, AlterarIsRefusedForAFinishedQuoteAndTheSellersReminderForAConsignedOne) {
    auto& m = abrirMesa(0);
    // 403 is a week old and outside the desk's opening period of today.
    m.MaskEdit1->clear();
    m.Pesquisar();
    m.LocalizaCadastro(403);
    TFrmOrcamentoCadastro& c = *m.Cadastro();
    ASSERT_EQ(c.edtCodVenda->text(), QStringLiteral("403"));
    dialogos->Answer(mrOk);
    c.btnAlterar->click();
    EXPECT_EQ(dialogos->Messages().last(),
              QStringLiteral("Não é possível editar ou excluir com status FINALIZADO"));
    EXPECT_FALSE(c.Dados().Editando());
    // The refusal leaves the quote in browse, with its buttons as they were.
    EXPECT_TRUE(c.btnAlterar->isEnabled());

    // Without the login's seller a new quote asks for one.
    c.btnIncluir->click();
    // The client is given, so the seller is what the save finds lacking.
    cabecalho("CODCLI").SetAsInteger(2);
    dialogos->Answer(mrOk);
    c.btnSalvar->click();
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Informe o vendedor!"));
    EXPECT_TRUE(c.Dados().Editando());
    // Drops the edit without a question, so no answer is set before it.
    m.DescartarEdicao();
    EXPECT_FALSE(c.Dados().Editando());
}

TEST_F(OrcamentoTelasTest, PrintingButtonsCallTheInstalledPrintoutsAndTheReceiptPrinter) {
    ImpressosInstalados impressos;
    PosFilePrinter impressora(TRUVePosPrinterModelo::ppEscPosEpson);
    TRUVePosPrinter* ligada = nullptr; // the device pack has no receipt printer until it is set up
    // The desk gets a function, not a printer, and ligada is captured by reference. Setting ligada
    // later therefore reaches this same desk.
    auto& m = abrirMesa(7, {[&] { return ligada; }, &impressora.ini});
    ASSERT_TRUE(m.btnProposta->isEnabled());
    ASSERT_TRUE(m.btnRelatorio->isEnabled());
    // Two rows chosen: printed in the list's order, straight to the printer.
    m.grdLista->Model()->SelectRow(1, true);
    m.grdLista->Model()->SelectRow(0, true);
    m.PropostaClick();
    ASSERT_EQ(impressos.gravados->Orcamentos.size(), 2);
    const int primeiro = m.Dados().ZQuery1().ValueAt(0, QStringLiteral("CODVENDA")).toInt();
    EXPECT_EQ(impressos.gravados->Orcamentos[0].Cod, primeiro);
    EXPECT_EQ(impressos.gravados->Orcamentos[0].Destino, talvex::commerce::DestinoOrcamento::Impressora);
    // This button is the approved status, as the report's first legend shows.
    m.rgStatus->button(2)->click();
    m.RelatorioClick();
    ASSERT_EQ(impressos.gravados->Relatorios.size(), 1);
    // The legends name the filters in force and no others: the chosen status and the start date
    // the desk opened with.
    EXPECT_EQ(impressos.gravados->Relatorios[0],
              (QStringList{QStringLiteral("Status: Aprovado"),
                           QStringLiteral("Data Inicial: ") +
                               QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))}));
    // Of today's two quotes 402 alone is approved.
    EXPECT_EQ(impressos.gravados->LinhasDoRelatorio, 1);

    m.LocalizaCadastro(402);
    TFrmOrcamentoCadastro& c = *m.Cadastro();
    ASSERT_TRUE(c.btnOrcamento->isEnabled());
    c.chkOcultarValores->setChecked(true);
    c.btnOrcamento->click();
    ASSERT_EQ(impressos.gravados->Orcamentos.size(), 3);
    EXPECT_EQ(impressos.gravados->Orcamentos[2].Cod, 402);
    // The entry screen shows the printout first, unlike the desk's button, which prints straight
    // away.
    EXPECT_EQ(impressos.gravados->Orcamentos[2].Destino, talvex::commerce::DestinoOrcamento::Visualizar);
    EXPECT_TRUE(impressos.gravados->Orcamentos[2].OcultarValores);

    // "Não Fiscal" goes to the receipt printer when the program has one.
    c.rbNaoFiscal->setChecked(true);
    // The recorded printouts are still installed, but this choice depends on the receipt printer,
    // and ligada is still null.
    EXPECT_FALSE(c.btnOrcamento->isEnabled());
    ligada = &impressora.p;
    c.AtualizarBotoes();
    ASSERT_TRUE(c.btnOrcamento->isEnabled());
    c.btnOrcamento->click();
    // The desk holds a function on ligada and a pointer into impressora, both locals of this test.
    // It goes here, while they still exist, and not in TearDown.
    mesa.reset();
    const QString texto = escPosPlainText(impressora.bytes());
    EXPECT_TRUE(texto.contains(QStringLiteral("Cód. Saída: 402"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Cliente: LOJA RJ")));
}

TEST_F(OrcamentoTelasTest, TheStatusDialogApprovesTheQuoteShownAndClosingOtherwiseDropsTheChoice) {
    auto& m = abrirMesa();
    m.LocalizaCadastro(401);
    TFrmOrcamentoCadastro& c = *m.Cadastro();
    {
        // The dialog edits the entry screen's own record, so a click on a status already puts the
        // header in edit. reject has to cancel that, or the quote would stay in edit behind the
        // closed dialog.
        TfrmFinalizaOrcamento dialogo(c.Dados());
        dialogo.rbNaoAprovado->click();
        EXPECT_EQ(c.Dados().ZTVendas().State(), TDataSetState::dsEdit);
        dialogo.reject();
        EXPECT_EQ(c.Dados().ZTVendas().State(), TDataSetState::dsBrowse);
    }
    EXPECT_EQ(ler(QStringLiteral(R"(select "STATUS" from "ORC" where "CODVENDA" = 401)")).toString(),
              QStringLiteral("EM NEGOCIAÇÃO"));
    TfrmFinalizaOrcamento dialogo(c.Dados());
    dialogo.rbAprovado->click();
    dialogo.edtJustificativa->setText(QStringLiteral("OK"));
    // Answers the question raised by the dialog's button; without a yes the change isn't tested.
    dialogos->Answer(mrYes);
    dialogo.btnAlterar->click();
    EXPECT_EQ(dialogo.result(), QDialog::Accepted);
    // Joining with || gives null if either side is null, so this also proves that "DATA_FIN" was
    // filled. The cast drops the time, leaving a day to compare.
    EXPECT_EQ(
        ler(QStringLiteral(R"(select "STATUS" || ' ' || "DATA_FIN"::date from "ORC" where "CODVENDA" = 401)"))
            .toString(),
        QStringLiteral("APROVADO ") + QDate::currentDate().toString(Qt::ISODate));
    // The dialog was driven directly and not through the screen's button, so the buttons are
    // refreshed here before the picture.
    c.AtualizarBotoes();
    foto(m, "orcamentos_l2_cadastro.png");
}

TEST_F(OrcamentoTelasTest, QuickSearchAndNavigatorLoadTheQuotesOfTheDesksPeriod) {
    auto& m = abrirMesa();
    m.LocalizaCadastro(401);
    TFrmOrcamentoCadastro& c = *m.Cadastro();
    QFocusEvent saida(QEvent::FocusOut);
    c.edtConsultaRapida->setText(QStringLiteral("403"));
    // setText clears the modified flag, so it is set by hand to make the text count as typed.
    c.edtConsultaRapida->setModified(true);
    QApplication::sendEvent(c.edtConsultaRapida, &saida);
    EXPECT_EQ(c.edtCodVenda->text(), QStringLiteral("403")) << "any quote by its number";
    dialogos->Answer(mrOk);
    c.edtConsultaRapida->setText(QStringLiteral("99999"));
    c.edtConsultaRapida->setModified(true);
    QApplication::sendEvent(c.edtConsultaRapida, &saida);
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Saída não encontrada!"));

    // The navigator goes through the quotes since the desk's start date, today's here.
    c.btnPrimeiro->click();
    // The navigator starts from the period, not from the quote on screen: 403 was showing, yet the
    // first is 401.
    EXPECT_EQ(c.edtCodVenda->text(), QStringLiteral("401"));
    c.btnProximo->click();
    EXPECT_EQ(c.edtCodVenda->text(), QStringLiteral("402"));
    c.btnProximo->click();
    EXPECT_EQ(c.edtCodVenda->text(), QStringLiteral("402")) << "403 is of last week";
    // The start day itself belongs to the period, so 403, exactly seven days old, comes in. The
    // navigator takes the new date without a search on the desk.
    m.MaskEdit1->setText(QDate::currentDate().addDays(-7).toString(QStringLiteral("dd/MM/yyyy")));
    c.btnPrimeiro->click();
    EXPECT_EQ(c.edtCodVenda->text(), QStringLiteral("401"));
    c.btnUltimo->click();
    // The order is by number, not by date: 403 is the oldest of the three and still the last.
    EXPECT_EQ(c.edtCodVenda->text(), QStringLiteral("403"));
    c.btnAnterior->click();
    EXPECT_EQ(c.edtCodVenda->text(), QStringLiteral("402"));
}

// The quote action under LAYOUT_ORCAMENTO 2 opens this desk, and the pickers hand their choice to it.
TEST_F(OrcamentoTelasTest, TheMenuOpensTheDeskAndThePickersHandTheirChoiceToIt) {
    InstalarTelasOrcamentoConsulta(modulo->dados());
    const TFormClass classe = Tfrmprincipal::Tela(QStringLiteral("TFrmOrcamentoConsulta"));
    ASSERT_FALSE(classe.IsEmpty());
    Tdm* antes = dm;
    // The factory receives only a parent, so the module reaches the screen through the global dm.
    // It is swapped just for the creation and put back at once.
    dm = &modulo->dados();
    std::unique_ptr<QWidget> tela(classe.Criar(nullptr));
    dm = antes;
    // Borrowed: tela keeps the ownership. The cast gives null if the registered class creates some
    // other screen.
    auto* desk = qobject_cast<TFrmOrcamentoConsulta*>(tela.get());
    ASSERT_NE(desk, nullptr);
    EXPECT_EQ(desk->windowTitle(), QStringLiteral("OrçamentosL2"));

    // While the desk's tab is the active one.
    talvex::registers::FormularioAtivo = [desk](const QString& aba) -> QWidget* {
        return aba == QStringLiteral("OrçamentosL2") ? desk : nullptr;
    };
    QString aba;
    talvex::registers::DestinoEscolha* produto =
        talvex::registers::DestinoAtivo(talvex::registers::AbasProduto(), &aba);
    talvex::registers::DestinoEscolha* cliente =
        talvex::registers::DestinoAtivo(talvex::registers::AbasCliente());
    // Cleared before the assertions, because a failing ASSERT returns at once and would leave a
    // global function pointing at a destroyed desk.
    talvex::registers::FormularioAtivo = nullptr;
    ASSERT_EQ(produto, desk);
    ASSERT_EQ(cliente, desk);
    EXPECT_EQ(aba, QStringLiteral("OrçamentosL2"));
    EXPECT_FALSE(desk->ReceberProduto(aba, {42})) << "nothing is taken outside an edit";
    // No quote has the number 0; the call is there to bring up the entry screen used next.
    desk->LocalizaCadastro(0);
    TFrmOrcamentoCadastro& c = *desk->Cadastro();
    c.btnIncluir->click();
    talvex::registers::ClienteEscolhido loja;
    loja.CodCli = 2;
    ASSERT_TRUE(desk->ReceberClientes(aba, {loja}));
    EXPECT_EQ(c.Dados().ZTVendas().FieldByName(QStringLiteral("CODCLI")).AsInteger(), 2);
    c.Dados().ZTVendas().FieldByName(QStringLiteral("CODVEND")).SetAsInteger(8);
    ASSERT_TRUE(desk->ReceberProduto(aba, {42}));
    EXPECT_EQ(c.Dados().ZTItemVenda().FieldByName(QStringLiteral("CODPROD")).AsInteger(), 42);
    // The product handed over only fills the item being edited; posting it makes it a row of the
    // quote.
    c.Dados().PostarItem();
    EXPECT_EQ(c.Dados().ZTItemVenda().RecordCount(), 1);
    // Ends the open edit before the desk is destroyed, so no quote is saved.
    desk->DescartarEdicao();
}

} // namespace talvex::test
