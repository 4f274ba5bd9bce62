/*
 * Builds the product screen, fits it to the program edition and the company's price layout, and
 * routes its keyboard, focus and page events. The constructor makes the data objects and opens the
 * lookup lists, then creates the widgets and only then hides or moves what the configuration rules
 * out, since that last step works on the finished pages. From there the data source callbacks
 * carry record changes to the widgets, while the event filter and the page-change handler carry
 * the operator's moves back to the data. Teardown runs the other way: callbacks first, then
 * widgets, then data.
 */
#include "registers/frm_produto.h"

#include "data/tdm.h"
#include "platform/base/dialogs.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "platform/ui/frame_btns_crud.h"
#include "platform/ui/mensagem_erro.h"
#include "registers/dao_produto.h"
#include "registers/frm_produto_satelites.h"
#include "registers/produto_composicao.h"
#include "registers/produto_dados.h"
#include "registers/produto_precos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using talvex::registers::ConfigProduto;
using talvex::registers::ERegistroProduto;

namespace {

QString fpS(const char* texto) {
    return QString::fromUtf8(texto);
}

} // namespace

TFrmProduto::TFrmProduto(const talvex::registers::SessaoBanco& sessao, const ConfigProduto& config,
                         QWidget* parent)
    : QWidget(parent), Dados(std::make_unique<talvex::registers::ProdutoDados>(sessao, Edicao, config)) {
    setObjectName(QStringLiteral("FrmProduto"));
    setWindowTitle(QStringLiteral("Produtos"));
    // Holds on to the product data passed here, so it is created after Dados and released before
    // it in the destructor.
    Composicao = std::make_unique<talvex::registers::ComposicaoDados>(*Dados);
    try {
        Dados->AbrirListas();
    } catch (const std::exception& e) {
        erro(e); // the register opens with the lists it could read
    }
    criar();
    ConfigurarTela();
}

TFrmProduto::~TFrmProduto() {
    // Nothing of the screen is told of the data's last changes; the editors and grids let go of the data
    // sources before the data goes.
    for (TDataSource* d : {Dados->DSProduto.get(), Composicao->DSProdutoComposicao.get(),
                           Composicao->DSProdutoSubComposicao.get()}) {
        d->OnStateChange = nullptr;
        d->OnDataChange = nullptr;
    }
    // Direct children only: deleting a page also deletes the widgets inside it, so a recursive
    // list would soon hold pointers to widgets already gone.
    const auto filhos = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    // Left to the QWidget base destructor, the children would be deleted after the members, when
    // the data their editors are bound to no longer exists.
    for (QWidget* w : filhos)
        delete w;
    Satelites.reset();
    Composicao.reset();
    Dados.reset();
}

void TFrmProduto::criar() {
    auto* raiz = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    raiz->addWidget(PageControl1);
    tsConsulta = paginaConsulta();
    PageControl1->addTab(tsConsulta, QStringLiteral("Consulta"));
    tsCadastro = paginaCadastro();
    PageControl1->addTab(tsCadastro, QStringLiteral("Cadastro"));
    // Connected after both pages are added, because adding the first tab already emits
    // currentChanged and the handler expects both pages to exist.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TFrmProduto::aoTrocarPagina);
    Satelites = std::make_unique<talvex::registers::SatelitesProduto>(*this);

    // Both callbacks capture this, which is why the destructor clears them before it deletes any
    // widget.
    Dados->DSProduto->OnStateChange = [this](TDataSource&) { estadoRegistro(); };
    Dados->DSProduto->OnDataChange = [this](TDataSource&, TField*) {
        // The sale prices under the minimum are painted red.
        if (gbValoresCustoVenda && Dados->Config.LayoutPreco == TLayoutPrecoProduto::lppCustoCaixa)
            for (int i = 1; i <= 6; ++i) {
                // The first price has no number in its name: i = 1 looks up "cxaVALORF", i = 2
                // looks up "cxaVALORF2". A name that was never registered gives null and is
                // skipped, and an empty style sheet takes the red off again once the price is
                // acceptable.
                const QString coluna = i == 1 ? QStringLiteral("VALORF") : QStringLiteral("VALORF%1").arg(i);
                if (QWidget* w = Campo(QStringLiteral("cxa") + coluna))
                    w->setStyleSheet(Dados->Precos->AbaixoDoMinimo(Dados->Produto(), coluna)
                                         ? QStringLiteral("background-color: red;")
                                         : QString());
            }
        if (lblTotal)
            lblTotal->setText(QStringLiteral("Registros: %1 de %2")
                                  .arg(Dados->Produto().Active() ? Dados->Produto().RecordCount() : 0)
                                  .arg(Dados->FRegistroTotal));
    };
}

// Makes the widget findable through Campo() under its object name. Names must be unique, since a
// second widget with the same name replaces the first in the hash.
QWidget* TFrmProduto::registrar(QWidget* w, const QString& nome) {
    w->setObjectName(nome);
    Campos.insert(nome, w);
    return w;
}

// Runs once, after criar(). The edition is applied first, then the hiding of costs, then the price
// layout, and the list columns come last.
void TFrmProduto::ConfigurarTela() {
    const ConfigProduto& c = Dados->Config;
    PageControl1->setCurrentIndex(0);
    PageControl2->setCurrentIndex(0);
    PageControlRodape->setCurrentIndex(0);
    blnAbreCadastro = true;
    // Hides a tab without taking it out, so the indexes of the other tabs stay as they are; a page
    // that is not in the tab widget gives -1 and is ignored.
    const auto esconderPagina = [](QTabWidget* t, QWidget* p) {
        const int i = t->indexOf(p);
        if (i >= 0)
            t->setTabVisible(i, false);
    };
    if (!Dados->Dunmar()) {
        // removeTab does not delete the page, so the vehicle editors still exist and can be
        // reached by name.
        for (QWidget* p : {tsVeiculo, tsVeiculoAdicionais})
            PageControl2->removeTab(PageControl2->indexOf(p));
        for (QPushButton* b : {btnIncluir, btnExcluir, btnAlterar, btnSalvar})
            b->hide();
    } else {
        esconderPagina(PageControl2, tsDadosCadastrais);
        esconderPagina(PageControl2, tsDadosAdicionais);
        // The vehicle pages are taken out and put back at 0 and 1, which places them ahead of the
        // hidden product pages and gives them their titles.
        PageControl2->removeTab(PageControl2->indexOf(tsVeiculo));
        PageControl2->removeTab(PageControl2->indexOf(tsVeiculoAdicionais));
        PageControl2->insertTab(0, tsVeiculo, fpS("Dados Cadastrais"));
        PageControl2->insertTab(1, tsVeiculoAdicionais, fpS("Dados Adicionais"));
        PageControl2->setCurrentIndex(0);
        btnIncluir->setEnabled(true);
        btnExcluir->setEnabled(true);
        btnAlterar->setEnabled(true);
        btnSalvar->setEnabled(false);
    }
    // Hiding the costs also closes the record page: its tab disappears and blnAbreCadastro goes
    // false.
    if (Dados->OcultarCustos()) {
        gbEntradas->hide();
        esconderPagina(PageControlRodape, tsEntradas);
        chkOcultarCustos->hide();
        chkExibirCusto->hide();
        esconderPagina(PageControl1, tsCadastro);
        blnAbreCadastro = false;
    }
    if (c.ListaSimplificada)
        chkExibirCusto->setChecked(false);
    // Each layout shows one of the three price boxes and hides the other two. It also leaves one
    // bulk-change tab in the footer: the per-state one for lppPorUF, the general one for the other
    // two.
    switch (c.LayoutPreco) {
    case TLayoutPrecoProduto::lppPorUF:
        gbValores->hide();
        gbValoresVesmar->show();
        gbValoresCustoVenda->hide();
        esconderPagina(PageControlRodape, tsAlteracoes);
        break;
    case TLayoutPrecoProduto::lppCustoCaixa:
        gbValores->hide();
        gbValoresVesmar->hide();
        gbValoresCustoVenda->show();
        esconderPagina(PageControlRodape, tsAlteracoesUF);
        break;
    case TLayoutPrecoProduto::lppPadrao:
        lblUF->hide();
        cbxUF->hide();
        chkAlteracaoProdutos->hide();
        if (QWidget* w = Campo(QStringLiteral("chkNF_C_S_PROD")))
            w->hide();
        gbValores->show();
        gbValoresVesmar->hide();
        gbValoresCustoVenda->hide();
        esconderPagina(PageControlRodape, tsAlteracoesUF);
        break;
    }
    colunasLista();
}

void TFrmProduto::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event each time the screen reappears; the flag keeps the first search from
    // running again and replacing the list the operator left.
    if (m_mostrado)
        return;
    m_mostrado = true;
    edtPesquisar->setFocus();
    PesquisarProdutos();
}

// Register errors flagged Aviso appear as a warning box with their own text; any other exception
// goes through MensagemDoErro. The pointer form of dynamic_cast gives null for other types instead
// of throwing.
void TFrmProduto::erro(const std::exception& e) {
    if (const auto* r = dynamic_cast<const ERegistroProduto*>(&e); r && r->Aviso)
        ApplicationMessageBox(r->Message(), fpS("Atenção"), MB_OK | MB_ICONWARNING);
    else
        ShowMessage(talvex::ui::MensagemDoErro(e, this));
}

// --- events ---------------------------------------------------------------------------------------------

bool TFrmProduto::eventFilter(QObject* watched, QEvent* event) {
    if (watched == dbgProdutos) {
        if (event->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(event)->key();
            // Key_Return is the main key and Key_Enter the keypad one. Returning true here, as for
            // Escape, keeps the key from reaching the grid.
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                AbrirCadastro();
                return true;
            }
            if (tecla == Qt::Key_Escape) {
                edtPesquisar->setFocus();
                return true;
            }
            // Administrators may edit in the list until it loses the focus.
            if (Dados->PodeEditarNaLista() && dbgProdutos->Model()->ReadOnly &&
                !chkAlteracaoProdutos->isChecked())
                editarNaLista(true);
        } else if (event->type() == QEvent::KeyRelease) {
            // Done on release because the grid has by then handled the press and moved its current
            // row.
            Dados->CarregarHistoricoEntradas();
        } else if (event->type() == QEvent::FocusOut) {
            // A row changed in the list is saved when the list is left, as when the operator moves on.
            TDBQuery& p = Dados->Produto();
            // Only a pending edit is posted, and only while the list page is current; if focus
            // left because the record page opened, the edit stays open there.
            if (p.Active() && p.State() == TDataSetState::dsEdit &&
                PageControl1->currentWidget() == tsConsulta) {
                try {
                    p.Post();
                    Dados->Conexao().Commit();
                } catch (const ERUVeException& e) {
                    // The failure may come from Post or from Commit, so the rollback first checks
                    // that a transaction is still open.
                    if (Dados->Conexao().InTransaction())
                        Dados->Conexao().Rollback();
                    ShowMessage(e.Message());
                }
            }
            if (!chkAlteracaoProdutos->isChecked())
                editarNaLista(false);
        }
    } else if (event->type() == QEvent::FocusIn && (watched == cbxGrupo || watched == cbxFamilia ||
                                                    watched == cbxClasse || watched == cbxSubClasse)) {
        auto* c = static_cast<QComboBox*>(watched);
        // Entering one of these filters empties it; the blocker keeps that reset from reaching the
        // combo's change handlers as if the operator had chosen something.
        const QSignalBlocker bloqueio(c);
        c->setCurrentIndex(-1);
    } else if (event->type() == QEvent::FocusOut) {
        aoSairCampo(watched);
    } else if (event->type() == QEvent::FocusIn && watched == Campo(QStringLiteral("cbxTIPO_REFEICAO"))) {
        // The meal types are read again each time the list is entered.
        auto* c = static_cast<QComboBox*>(watched);
        // clear() drops the selection, so the text is kept here and put back after the refill,
        // with signals blocked so the record sees no change.
        const QString atual = c->currentText();
        try {
            Dados->RecarregarTiposRefeicao();
        } catch (const std::exception& e) {
            erro(e);
        }
        const QSignalBlocker bloqueio(c);
        c->clear();
        TDBQuery& t = *Dados->FQTipoRefeicao->GetQuery();
        for (t.First(); !t.Eof(); t.Next())
            c->addItem(t.FieldByName(QStringLiteral("DESCRICAO_TIPOREF")).AsString());
        c->setCurrentText(atual);
    }
    return QWidget::eventFilter(watched, event);
}

void TFrmProduto::aoTrocarPagina(int pagina) {
    if (m_trocandoPagina)
        return;
    // The signal arrives after the tab has changed, so the page being left is known only from this
    // member.
    const int anterior = m_paginaAnterior;
    m_paginaAnterior = pagina;
    if (anterior == PageControl1->indexOf(tsCadastro) && pagina != anterior && Dados->Editando()) {
        if (MessageDlg(fpS("Sair e NÃO SALVAR as alterações?"), mtConfirmation, mbYesNo, 0) == mrYes) {
            Dados->Descartar();
        } else {
            // Going back to the record emits currentChanged again; the flag makes that nested call
            // return at once. Leaving tab 1 for tab 0 and answering No sets m_paginaAnterior to 0
            // above and back to 1 here.
            m_trocandoPagina = true;
            PageControl1->setCurrentWidget(tsCadastro);
            m_paginaAnterior = PageControl1->currentIndex();
            m_trocandoPagina = false;
        }
        scrCadastro->verticalScrollBar()->setValue(0);
    }
    // Also holds after a refused exit, so the record then shows its first inner page.
    if (PageControl1->currentWidget() == tsCadastro && pagina != anterior)
        PageControl2->setCurrentIndex(0);
    if (PageControl1->currentWidget() == tsConsulta)
        dbgProdutos->setFocus();
}
