// The "Composição" and "Sub Composição" pages of the product register.
#include "registers/frm_produto.h"

#include "platform/base/dialogs.h"
#include "platform/base/format_settings.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "platform/ui/frame_btns_crud.h"
#include "registers/consulta_produto.h"
#include "registers/produto_composicao.h"
#include "registers/produto_dados.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using talvex::registers::ComposicaoDados;

namespace {

QString fmS(const char* texto) {
    return QString::fromUtf8(texto);
}

// A null gives an empty text rather than 0, so a missing number can be told from a zero.
QString fmNumero(const TField& f) {
    return f.IsNull() ? QString() : FloatToStr(f.AsFloat(), TFormatSettings::Brazil());
}

QLabel* fmValor(QWidget* pai, const char* nome) {
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setMinimumWidth(100);
    l->setFrameShape(QFrame::StyledPanel);
    return l;
}

// Other code relies on this order: AdicionarComposicaoClick places the cursor in column 1, which
// is QTDE_UNIT. With venda the sale value comes fourth and the list has six columns; without it
// there are five.
QList<TDBGridColumn> fmColunas(bool venda) {
    QList<TDBGridColumn> c = {{fmS("UNIDADE"), fmS("Unidade")},
                              {fmS("QTDE_UNIT"), fmS("Qtde")},
                              {fmS("DESCRICAO"), fmS("Descrição")}};
    if (venda)
        c << TDBGridColumn{fmS("VALOR_VENDA"), fmS("Vl. Venda")};
    c << TDBGridColumn{fmS("VALOR_CUSTO_MEDIO"), fmS("Vl. Custo Médio")}
      << TDBGridColumn{fmS("vTotalCusto"), fmS("Vl. Total Custo")};
    return c;
}

} // namespace

// The two editors on top serve for changing a line that exists; a new line is typed in the grid
// itself. estadoComposicao switches between the two ways.
QWidget* TFrmProduto::paginaComposicao() {
    auto* pagina = new QWidget;
    auto* v = new QVBoxLayout(pagina);
    auto* topo = new QGridLayout;
    lblCustoMedioComp = fmValor(pagina, "lblCustoMedioComp");
    lblTotalQtdeComp = fmValor(pagina, "lblTotalQtdeComp");
    edtQtdeComp = new QLineEdit(pagina);
    edtQtdeComp->setObjectName(QStringLiteral("edtQtdeComp"));
    edtValorComp = new QLineEdit(pagina);
    edtValorComp->setObjectName(QStringLiteral("edtValorComp"));
    topo->addWidget(new QLabel(fmS("Valor Custo Médio:"), pagina), 0, 0);
    topo->addWidget(lblCustoMedioComp, 0, 1);
    topo->addWidget(new QLabel(fmS("Total Qtde:"), pagina), 0, 2);
    topo->addWidget(lblTotalQtdeComp, 0, 3);
    topo->addWidget(new QLabel(fmS("Quantidade:"), pagina), 1, 0);
    topo->addWidget(edtQtdeComp, 1, 1);
    topo->addWidget(new QLabel(fmS("Vl. Venda:"), pagina), 1, 2);
    topo->addWidget(edtValorComp, 1, 3);
    FrameComposicao = new TFrameBtnsCRUD(pagina);
    FrameComposicao->setObjectName(QStringLiteral("FrameComposicao"));
    topo->addWidget(FrameComposicao, 0, 4, 2, 1);
    v->addLayout(topo);
    dbgComposicao = new TDBGrid(pagina);
    dbgComposicao->setObjectName(QStringLiteral("dbgComposicao"));
    dbgComposicao->SetDataSource(Composicao->DSProdutoComposicao.get());
    dbgComposicao->Model()->SetColumns(fmColunas(true));
    v->addWidget(dbgComposicao, 1);

    // Moving in the list shows the line's value and quantity in the edit fields.
    Composicao->DSProdutoComposicao->OnDataChange = [this](TDataSource&, TField* f) {
        TDBQuery& c = Composicao->Composicao();
        // A field passed in f means that one value changed, not the row. In edit mode a refresh
        // would overwrite what the user is typing, and a list that is closed, empty or not in
        // browse state has no settled line to show.
        if (f || Composicao->EditandoComposicao || !c.Active() || c.State() != TDataSetState::dsBrowse ||
            c.IsEmpty())
            return;
        edtValorComp->setText(fmNumero(c.FieldByName(QStringLiteral("VALOR_VENDA"))));
        edtQtdeComp->setText(fmNumero(c.FieldByName(QStringLiteral("QTDE_UNIT"))));
    };
    // estadoComposicao touches the widgets of both pages, so this list must not change state until
    // paginaSubComposicao has run too.
    Composicao->DSProdutoComposicao->OnStateChange = [this](TDataSource&) { estadoComposicao(); };
    connect(FrameComposicao->spbAdicionar, &QToolButton::clicked, this,
            &TFrmProduto::AdicionarComposicaoClick);
    connect(FrameComposicao->spbEditar, &QToolButton::clicked, this, &TFrmProduto::EditarComposicaoClick);
    connect(FrameComposicao->spbSalvar, &QToolButton::clicked, this, &TFrmProduto::SalvarComposicaoClick);
    connect(FrameComposicao->spbCancelar, &QToolButton::clicked, this, &TFrmProduto::CancelarComposicaoClick);
    connect(FrameComposicao->spbExcluir, &QToolButton::clicked, this, &TFrmProduto::ExcluirComposicaoClick);
    return pagina;
}

QWidget* TFrmProduto::paginaSubComposicao() {
    auto* pagina = new QWidget;
    auto* v = new QVBoxLayout(pagina);
    auto* topo = new QGridLayout;
    lblCustoMedioSubComp = fmValor(pagina, "lblCustoMedioSubComp");
    lblTotalQtdeSubComp = fmValor(pagina, "lblTotalQtdeSubComp");
    // Picks the composition line whose parts the grid below lists. mostrarSubComposicao fills it,
    // with CODPROD_COMP as the data of each item.
    cbxLinhaComposicao = new QComboBox(pagina);
    cbxLinhaComposicao->setObjectName(QStringLiteral("cbxLinhaComposicao"));
    edtQtdeSubComp = new QLineEdit(pagina);
    edtQtdeSubComp->setObjectName(QStringLiteral("edtQtdeSubComp"));
    topo->addWidget(new QLabel(fmS("Valor Custo Médio:"), pagina), 0, 0);
    topo->addWidget(lblCustoMedioSubComp, 0, 1);
    topo->addWidget(new QLabel(fmS("Total Qtde:"), pagina), 0, 2);
    topo->addWidget(lblTotalQtdeSubComp, 0, 3);
    topo->addWidget(new QLabel(fmS("Composição:"), pagina), 1, 0);
    topo->addWidget(cbxLinhaComposicao, 1, 1);
    topo->addWidget(new QLabel(fmS("Quantidade:"), pagina), 1, 2);
    topo->addWidget(edtQtdeSubComp, 1, 3);
    FrameSubComposicao = new TFrameBtnsCRUD(pagina);
    FrameSubComposicao->setObjectName(QStringLiteral("FrameSubComposicao"));
    topo->addWidget(FrameSubComposicao, 0, 4, 2, 1);
    v->addLayout(topo);
    dbgSubComposicao = new TDBGrid(pagina);
    dbgSubComposicao->setObjectName(QStringLiteral("dbgSubComposicao"));
    dbgSubComposicao->SetDataSource(Composicao->DSProdutoSubComposicao.get());
    dbgSubComposicao->Model()->SetColumns(fmColunas(false));
    v->addWidget(dbgSubComposicao, 1);

    Composicao->DSProdutoSubComposicao->OnDataChange = [this](TDataSource&, TField* f) {
        TDBQuery& s = Composicao->SubComposicao();
        // The same conditions as for the composition list. A sub-composition line has no sale
        // value here, so the quantity is the one thing copied.
        if (f || Composicao->EditandoSubComposicao || !s.Active() || s.State() != TDataSetState::dsBrowse ||
            s.IsEmpty())
            return;
        edtQtdeSubComp->setText(fmNumero(s.FieldByName(QStringLiteral("QTDE_UNIT"))));
    };
    Composicao->DSProdutoSubComposicao->OnStateChange = [this](TDataSource&) { estadoComposicao(); };
    connect(cbxLinhaComposicao, &QComboBox::currentIndexChanged, this, [this](int) {
        try {
            // With no item selected currentData is empty and toInt gives 0, so EscolherLinha must
            // be ready for a 0.
            Composicao->EscolherLinha(cbxLinhaComposicao->currentData().toInt());
        } catch (const std::exception& e) {
            erro(e);
        }
        estadoComposicao();
    });
    connect(FrameSubComposicao->spbAdicionar, &QToolButton::clicked, this,
            &TFrmProduto::AdicionarSubComposicaoClick);
    connect(FrameSubComposicao->spbEditar, &QToolButton::clicked, this,
            &TFrmProduto::EditarSubComposicaoClick);
    connect(FrameSubComposicao->spbSalvar, &QToolButton::clicked, this,
            &TFrmProduto::SalvarSubComposicaoClick);
    connect(FrameSubComposicao->spbCancelar, &QToolButton::clicked, this,
            &TFrmProduto::CancelarSubComposicaoClick);
    connect(FrameSubComposicao->spbExcluir, &QToolButton::clicked, this,
            &TFrmProduto::ExcluirSubComposicaoClick);
    return pagina;
}

// The frames follow their lists; the edit fields are open in edit mode only, the list in list mode.
void TFrmProduto::estadoComposicao() {
    // Edit mode is a flag of Composicao, kept apart from the state of the query, so it is tested
    // first and shown to the frame as dsEdit. With the flag off, an inserting query gives dsInsert
    // and a closed one counts as dsBrowse.
    const auto estado = [](const TDBQuery& q, bool editando) {
        return editando ? TDataSetState::dsEdit : q.Active() ? q.State() : TDataSetState::dsBrowse;
    };
    const TDBQuery& c = Composicao->Composicao();
    const TDBQuery& s = Composicao->SubComposicao();
    FrameComposicao->SetDataSetState(estado(c, Composicao->EditandoComposicao));
    FrameComposicao->Timer1Timer();
    FrameSubComposicao->SetDataSetState(estado(s, Composicao->EditandoSubComposicao));
    FrameSubComposicao->Timer1Timer();
    // Editors and grid are open in turn, so the current line cannot change under a quantity being
    // typed. cbxLinhaComposicao is locked for the same reason: another choice would replace the
    // list in the middle of the edit.
    edtQtdeComp->setEnabled(Composicao->EditandoComposicao);
    edtValorComp->setEnabled(Composicao->EditandoComposicao);
    dbgComposicao->setEnabled(!Composicao->EditandoComposicao);
    lblTotalQtdeComp->setEnabled(!Composicao->EditandoComposicao);
    edtQtdeSubComp->setEnabled(Composicao->EditandoSubComposicao);
    dbgSubComposicao->setEnabled(!Composicao->EditandoSubComposicao);
    cbxLinhaComposicao->setEnabled(!Composicao->EditandoSubComposicao);
    const TFormatSettings& fs = TFormatSettings::Brazil();
    // The totals are worked out anew from the lists at each call, so a change to a line shows up
    // once this method has run.
    lblTotalQtdeComp->setText(FloatToStr(ComposicaoDados::TotalQtde(c).toDouble(), fs));
    lblTotalQtdeSubComp->setText(FloatToStr(ComposicaoDados::TotalQtde(s).toDouble(), fs));
    // Both pages show the average cost stored in the product record, not a sum made here from the
    // lines. It is blank when no product is open.
    const TDBQuery& p = Dados->Produto();
    const QString custo = p.Active() && !p.IsEmpty()
                              ? p.FieldByName(QStringLiteral("VALOR_CUSTO_MEDIO")).DisplayText()
                              : QString();
    lblCustoMedioComp->setText(custo);
    lblCustoMedioSubComp->setText(custo);
    // A new line takes its quantity and value in the list's cells.
    dbgComposicao->SetReadOnly(c.State() != TDataSetState::dsInsert);
    dbgSubComposicao->SetReadOnly(s.State() != TDataSetState::dsInsert);
}

// Runs when the tab comes to the front. The state is refreshed even if the opening fails, so the
// frame and the totals match the list as it then stands.
void TFrmProduto::mostrarComposicao() {
    try {
        Composicao->AbrirComposicao();
    } catch (const std::exception& e) {
        erro(e);
    }
    estadoComposicao();
}

void TFrmProduto::mostrarSubComposicao() {
    try {
        Composicao->AbrirLinhas();
    } catch (const std::exception& e) {
        erro(e);
    }
    // Adding the first item to an empty box selects it, which would call EscolherLinha for a line
    // the user did not pick. The blocker lasts until the method returns and so covers
    // setCurrentIndex(-1) as well.
    const QSignalBlocker bloqueio(cbxLinhaComposicao);
    cbxLinhaComposicao->clear();
    TDBQuery& l = Composicao->Linhas();
    // The text shown is the description, but the code is what the slot of this box reads back, so
    // two lines with the same description remain distinct.
    for (l.First(); !l.Eof(); l.Next())
        cbxLinhaComposicao->addItem(l.FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                                    l.FieldByName(QStringLiteral("CODPROD_COMP")).AsInteger());
    cbxLinhaComposicao->setCurrentIndex(-1);
    estadoComposicao();
}

// Looks at the inner tabs alone, whatever page PageControl1 shows.
bool TFrmProduto::ComposicaoAtiva() const {
    return PageControl2->currentWidget() == tsComposicao;
}

bool TFrmProduto::SubComposicaoAtiva() const {
    return PageControl2->currentWidget() == tsSubComposicao;
}

// Hands out the live query that the grid shows, not a copy, so moving in it moves the grid. The
// pointer is not null, but the list behind it may be closed or empty.
TDataSet* TFrmProduto::LinhaComposicao() {
    return &Composicao->Composicao();
}

TDataSet* TFrmProduto::LinhaSubComposicao() {
    return &Composicao->SubComposicao();
}

namespace {

// A function set in AbrirConsultaProduto replaces the dialog. Otherwise the search window opens
// with the connection settings of this form, and exec waits until it is closed. No result is read
// here: the window is handed the form, and the callers carry on however it was closed.
void fmEscolherProduto(TFrmProduto& tela) {
    if (TFrmProduto::AbrirConsultaProduto) {
        TFrmProduto::AbrirConsultaProduto(tela);
        return;
    }
    const TDBConnection& c = tela.Dados->Conexao();
    TFrmConsultaProduto consulta({c.Database, c.HostName, c.User, c.Password, c.Port}, &tela);
    consulta.exec();
}

} // namespace

void TFrmProduto::AdicionarComposicaoClick() {
    try {
        // The order matters: the line is started first, estadoComposicao then opens the grid for
        // typing because the list is inserting, and only then is the product chosen. If the line
        // cannot be started, the search does not open.
        Composicao->AdicionarComposicao();
        estadoComposicao();
        fmEscolherProduto(*this);
        dbgComposicao->setFocus();
        // Puts the cursor on the quantity of the current line, column 1 in fmColunas, ready for
        // typing.
        dbgComposicao->setCurrentIndex(
            dbgComposicao->model()->index(dbgComposicao->Model()->CurrentRow(), 1));
    } catch (const std::exception& e) {
        erro(e);
    }
    estadoComposicao();
}

void TFrmProduto::EditarComposicaoClick() {
    // The flag is read afterwards because edit mode may not have been entered. estadoComposicao
    // has to come before setFocus: the editor is disabled outside edit mode, and a disabled widget
    // does not take the focus.
    Composicao->AlterarComposicao();
    estadoComposicao();
    if (Composicao->EditandoComposicao)
        edtQtdeComp->setFocus();
}

void TFrmProduto::SalvarComposicaoClick() {
    try {
        // The texts are passed as typed; turning them into numbers is left to SalvarComposicao.
        // After an error the controls follow whatever mode it left.
        Composicao->SalvarComposicao(edtQtdeComp->text(), edtValorComp->text());
    } catch (const std::exception& e) {
        erro(e);
    }
    estadoComposicao();
}

void TFrmProduto::CancelarComposicaoClick() {
    Composicao->CancelarComposicao();
    estadoComposicao();
}

void TFrmProduto::ExcluirComposicaoClick() {
    Composicao->EditandoComposicao = false;
    // With no line to delete, the question is not asked.
    if (!Composicao->Composicao().Active() || Composicao->Composicao().IsEmpty())
        return;
    if (MessageDlg(fmS("ATENÇÃO: Confirma exclusão?"), mtConfirmation, mbYesNo, 0) != mrYes)
        return;
    try {
        Composicao->ExcluirComposicao();
    } catch (const std::exception& e) {
        erro(e);
    }
    estadoComposicao();
}

void TFrmProduto::AdicionarSubComposicaoClick() {
    try {
        // The same steps as for a composition line, except that the focus goes to the grid and no
        // cell is chosen.
        Composicao->AdicionarSubComposicao();
        estadoComposicao();
        fmEscolherProduto(*this);
        dbgSubComposicao->setFocus();
    } catch (const std::exception& e) {
        erro(e);
    }
    estadoComposicao();
}

void TFrmProduto::EditarSubComposicaoClick() {
    Composicao->AlterarSubComposicao();
    // Enables the quantity editor before the focus is moved to it, as in EditarComposicaoClick.
    estadoComposicao();
    if (Composicao->EditandoSubComposicao)
        edtQtdeSubComp->setFocus();
}

void TFrmProduto::SalvarSubComposicaoClick() {
    try {
        // Quantity is the one value passed, as this page has no editor for a sale value.
        Composicao->SalvarSubComposicao(edtQtdeSubComp->text());
    } catch (const std::exception& e) {
        erro(e);
    }
    estadoComposicao();
}

void TFrmProduto::CancelarSubComposicaoClick() {
    Composicao->CancelarSubComposicao();
    estadoComposicao();
}

void TFrmProduto::ExcluirSubComposicaoClick() {
    Composicao->EditandoSubComposicao = false;
    if (!Composicao->SubComposicao().Active() || Composicao->SubComposicao().IsEmpty())
        return;
    if (MessageDlg(fmS("ATENÇÃO: Confirma exclusão?"), mtConfirmation, mbYesNo, 0) != mrYes)
        return;
    // Reached after a confirmed question; if the deletion fails, the error is shown and the page
    // is still refreshed.
    try {
        Composicao->ExcluirSubComposicao();
    } catch (const std::exception& e) {
        erro(e);
    }
    estadoComposicao();
}
