/*
 * Builds the product screen's satellite pages (stock per location, stock of one product, history,
 * pictures and PDFs) and connects their widgets to the data objects Estoque, Imagens and
 * SubCadastros, which all work on the screen's own Dados. The constructor builds the pages first
 * and only then applies the stock lock and the per-location setting, since both need the finished
 * widgets. Later, PaginaMostrada loads an inner page's data when that page is shown. Button
 * handlers check the state of a query before changing it, and most failures end in erro(), which
 * shows them to the operator. The editing state lives in the queries, which the pick dialogs
 * share.
 */
#include "registers/frm_produto_satelites.h"

#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "platform/base/format_settings.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "platform/ui/mensagem_erro.h"
#include "registers/estoque_localidade.h"
#include "registers/frm_produto.h"
#include "registers/frm_produto_dialogos.h"
#include "registers/imagem_produto.h"
#include "registers/produto_dados.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPdfView>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace talvex::registers {

namespace {

// The literals in this file hold accented text in UTF-8, so they are decoded as such; fromLatin1
// is kept for plain ASCII names.
QString fsS(const char* texto) {
    return QString::fromUtf8(texto);
}

// Edit and insert both count as editing. The buttons use this to avoid starting a second edit and
// to cancel only when something is open.
bool fsEditando(const TDataSet& d) {
    return d.Active() && (d.State() == TDataSetState::dsEdit || d.State() == TDataSetState::dsInsert);
}

// The stock colours of both stock lists.
void fsCores(TDBGrid* g, const TDataSet& d) {
    // The handler keeps a reference to the dataset, which must therefore outlive the grid's use of
    // it. Values are read by the row being coloured, not from the current record, and Cor()
    // decides which case applies.
    g->Model()->OnRowColors = [&d](int row, QColor&, QColor& texto) {
        const double qtde = d.ValueAt(row, QStringLiteral("QTDE")).toDouble();
        const double minima = d.ValueAt(row, QStringLiteral("QTDE_MINIMA")).toDouble();
        switch (EstoqueLocalidadeDados::Cor(qtde, minima)) {
        case CorEstoque::Zerado:
            texto = QColor(Qt::red);
            break;
        case CorEstoque::Minimo:
            texto = QColor(0x80, 0x00, 0x80);
            break;
        case CorEstoque::Normal:
            texto = QColor(Qt::black);
            break;
        }
    };
}

// Ctrl+Del deletes the current row of a stock list, unless the lists are closed to the operator.
class CtrlDel : public QObject {
public:
    // `pai` owns the filter, so it is created with new and not stored. Both callbacks are run at
    // key time, which lets the lock be judged at the moment of the key press.
    CtrlDel(QObject* pai, std::function<bool()> bloqueado, std::function<void()> excluir)
        : QObject(pai), m_bloqueado(std::move(bloqueado)), m_excluir(std::move(excluir)) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            // The modifier is tested as a bit, so Ctrl+Shift+Del matches as well, while a plain
            // Del goes on to the grid.
            if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)) {
                if (!m_bloqueado())
                    m_excluir();
                // The key is consumed even when the lists are locked, so the grid gets no chance
                // to handle Ctrl+Del itself.
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<bool()> m_bloqueado;
    std::function<void()> m_excluir;
};

} // namespace

void Navegador::Habilitar(bool sim) const {
    // Disabling the panel disables the buttons in it, so callers need not know which of them were
    // created.
    if (Painel)
        Painel->setEnabled(sim);
}

// Creates only the buttons named in `botoes`; the pointers of the others are left as Navegador
// initialises them, so callers connect just the ones they asked for. The order on screen follows
// the calls below, not the order of the list.
Navegador fsNavegador(QWidget* pai, const QString& nome, const QStringList& botoes) {
    Navegador n;
    n.Painel = new QWidget(pai);
    n.Painel->setObjectName(nome);
    auto* h = new QHBoxLayout(n.Painel);
    h->setContentsMargins(0, 0, 0, 0);
    const auto botao = [&](const char* texto, QPushButton*& b) {
        if (!botoes.contains(QString::fromLatin1(texto)))
            return;
        b = new QPushButton(QString::fromLatin1(texto), n.Painel);
        // The object name joins both parts: "navLocalidade" with "Incluir" gives
        // "navLocalidadeIncluir". Changing a caption here would change the name as well.
        b->setObjectName(nome + QString::fromLatin1(texto));
        h->addWidget(b);
    };
    botao("Incluir", n.Incluir);
    botao("Excluir", n.Excluir);
    botao("Alterar", n.Alterar);
    botao("Salvar", n.Salvar);
    botao("Cancelar", n.Cancelar);
    h->addStretch(1);
    return n;
}

SatelitesProduto::SatelitesProduto(TFrmProduto& tela)
    : Estoque(std::make_unique<EstoqueLocalidadeDados>(*tela.Dados)),
      Imagens(std::make_unique<ImagensProduto>(*tela.Dados)),
      SubCadastros(std::make_unique<SubCadastrosProduto>(*tela.Dados)), m_tela(tela) {
    // The page builders read Estoque and Imagens to attach grids to their sources, so those
    // objects have to exist by now, which the initialiser list ensures.
    paginaEstoqueLocalidade();
    paginaEstoqueProduto();
    paginaHistorico();
    paginaImagens();
    paginasSubCadastro();
    paginasProduto();
    caixaEtiquetas();
    // Has to follow the page builders, because it goes through the navigators, the grids and the
    // button they create.
    bloquearEstoque();
    // Without stock per location the location pages stay hidden and their lists closed.
    if (!tela.Dados->Config.EstoquePorLocalidade) {
        // The tabs are hidden rather than removed, so the widgets stay valid for the code that
        // still refers to them.
        tela.PageControl1->setTabVisible(tela.PageControl1->indexOf(tsEstoqueLocalidade), false);
        tela.PageControl2->setTabVisible(tela.PageControl2->indexOf(tsEstoqueProduto), false);
    } else {
        try {
            // The locations are loaded up front, without a search text. A failure is reported here
            // and does not stop the screen from being built.
            Estoque->PesquisarLocalidade();
        } catch (const std::exception& e) {
            erro(e);
        }
    }
}

// Defined here because the types held by the smart pointers are complete in this file, which
// deleting them requires.
SatelitesProduto::~SatelitesProduto() = default;

void SatelitesProduto::erro(const std::exception& e) {
    // Only an ERegistroProduto marked as Aviso gets the warning box with its own message. For
    // another type the cast gives null, and the error takes the general route through
    // MensagemDoErro.
    if (const auto* r = dynamic_cast<const ERegistroProduto*>(&e); r && r->Aviso)
        ApplicationMessageBox(r->Message(), fsS("Atenção"), MB_OK | MB_ICONWARNING);
    else
        ShowMessage(talvex::ui::MensagemDoErro(e, &m_tela));
}

// --- stock per location --------------------------------------------------------------------------------

void SatelitesProduto::paginaEstoqueLocalidade() {
    // The page has two halves: locations on the left, and on the right the products of the
    // selected location with their search filters. The tab is added to PageControl1 once its
    // contents are ready, and the handlers are connected last.
    tsEstoqueLocalidade = new QWidget;
    tsEstoqueLocalidade->setObjectName(QStringLiteral("tsEstoqueLocalidade"));
    auto* h = new QHBoxLayout(tsEstoqueLocalidade);
    auto* esquerda = new QVBoxLayout;
    h->addLayout(esquerda, 1);
    esquerda->addWidget(new QLabel(fsS("Pesquisar Localidade"), tsEstoqueLocalidade));
    edtPesquisarLocalidade = new QLineEdit(tsEstoqueLocalidade);
    edtPesquisarLocalidade->setObjectName(QStringLiteral("edtPesquisarLocalidade"));
    esquerda->addWidget(edtPesquisarLocalidade);
    navLocalidade = fsNavegador(tsEstoqueLocalidade, QStringLiteral("navLocalidade"),
                                {"Incluir", "Excluir", "Alterar", "Salvar", "Cancelar"});
    esquerda->addWidget(navLocalidade.Painel);
    dbgLocalidades = new TDBGrid(tsEstoqueLocalidade);
    dbgLocalidades->setObjectName(QStringLiteral("dbgLocalidades"));
    dbgLocalidades->SetDataSource(Estoque->DSEstoqueLocalidade.get());
    dbgLocalidades->Model()->SetColumns(
        {{QStringLiteral("DESCRICAO_LOCALIDADE"), fsS("Descrição Localidade")}});
    esquerda->addWidget(dbgLocalidades, 1);

    auto* direita = new QVBoxLayout;
    h->addLayout(direita, 2);
    auto* busca = new QHBoxLayout;
    busca->addWidget(new QLabel(fsS("Pesquisar Produto"), tsEstoqueLocalidade));
    cbxFiltroProduto = new QComboBox(tsEstoqueLocalidade);
    cbxFiltroProduto->setObjectName(QStringLiteral("cbxFiltroProduto"));
    cbxFiltroProduto->addItems({fsS("Código"), fsS("Referência"), fsS("Descrição")});
    // Starts on the description. The item index is cast straight to FiltroLocalidade in
    // BuscarProdutos, so the order of these items must match that type, and index 0 also turns on
    // the digits-only rule below.
    cbxFiltroProduto->setCurrentIndex(2);
    busca->addWidget(cbxFiltroProduto);
    edtPesquisarProduto = new QLineEdit(tsEstoqueLocalidade);
    edtPesquisarProduto->setObjectName(QStringLiteral("edtPesquisarProduto"));
    busca->addWidget(edtPesquisarProduto, 1);
    btnBuscarProdutos = new QPushButton(fsS("Buscar Produtos"), tsEstoqueLocalidade);
    btnBuscarProdutos->setObjectName(QStringLiteral("btnBuscarProdutos"));
    busca->addWidget(btnBuscarProdutos);
    direita->addLayout(busca);
    auto* marcas = new QHBoxLayout;
    chkSomenteEstoqueLoc = new QCheckBox(fsS("Somente &Estoque"), tsEstoqueLocalidade);
    chkSomenteEstoqueLoc->setObjectName(QStringLiteral("chkSomenteEstoqueLoc"));
    chkSomenteMinimoLoc = new QCheckBox(fsS("&Somente Estoque Mínimo"), tsEstoqueLocalidade);
    chkSomenteMinimoLoc->setObjectName(QStringLiteral("chkSomenteMinimoLoc"));
    btnZerarEstoqueLocalidade = new QPushButton(fsS("Zerar Estoque Localidade"), tsEstoqueLocalidade);
    btnZerarEstoqueLocalidade->setObjectName(QStringLiteral("btnZerarEstoqueLocalidade"));
    marcas->addWidget(chkSomenteEstoqueLoc);
    marcas->addWidget(chkSomenteMinimoLoc);
    marcas->addStretch(1);
    marcas->addWidget(btnZerarEstoqueLocalidade);
    direita->addLayout(marcas);
    navProdutosLocalidade = fsNavegador(tsEstoqueLocalidade, QStringLiteral("navProdutosLocalidade"),
                                        {"Alterar", "Salvar", "Cancelar"});
    direita->addWidget(navProdutosLocalidade.Painel);
    dbgProdutosLocalidade = new TDBGrid(tsEstoqueLocalidade);
    dbgProdutosLocalidade->setObjectName(QStringLiteral("dbgProdutosLocalidade"));
    dbgProdutosLocalidade->SetDataSource(Estoque->DSProdutosLocalidade.get());
    dbgProdutosLocalidade->Model()->SetColumns({{QStringLiteral("ID_PRODUTO"), fsS("Cd. Produto")},
                                                {QStringLiteral("DESCRICAO"), fsS("Descrição do Produto")},
                                                {QStringLiteral("QTDE"), fsS("Qtde")},
                                                {QStringLiteral("QTDE_MINIMA"), fsS("Qtde Mínima")}});
    fsCores(dbgProdutosLocalidade, Estoque->ProdutosLocalidade());
    direita->addWidget(dbgProdutosLocalidade, 1);
    m_tela.PageControl1->addTab(tsEstoqueLocalidade, fsS("Estoque Localidade"));

    connect(edtPesquisarLocalidade, &QLineEdit::textChanged, this, [this] { PesquisarLocalidade(); });
    // While searching by code, other characters are dropped as they are typed: "12a3" becomes
    // "123". textEdited reports the user's edits but not setText, so the correction does not call
    // this handler again.
    connect(edtPesquisarProduto, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (cbxFiltroProduto->currentIndex() != 0)
            return;
        QString digitos;
        for (QChar c : t)
            if (c.isDigit())
                digitos += c;
        if (digitos != t)
            edtPesquisarProduto->setText(digitos);
    });
    connect(btnBuscarProdutos, &QPushButton::clicked, this, [this] { BuscarProdutos(); });
    connect(dbgLocalidades, &QAbstractItemView::clicked, this, [this] { SelecionarLocalidade(); });
    connect(btnZerarEstoqueLocalidade, &QPushButton::clicked, this, [this] { ZerarEstoqueLocalidade(); });
    TDBQuery& l = Estoque->Localidades();
    // Capturing `l` by reference binds to the query that Estoque returned, not to the local name,
    // so it stays valid after this method ends.
    connect(navLocalidade.Incluir, &QPushButton::clicked, this, [this, &l] {
        // A row can be appended only to an open dataset, so the list is opened with the current
        // search text first.
        if (!l.Active())
            PesquisarLocalidade();
        l.Append();
        dbgLocalidades->setFocus();
    });
    connect(navLocalidade.Alterar, &QPushButton::clicked, this, [&l] {
        // Edit needs a current row, and a row already being edited or inserted is left as it is so
        // that its pending values stay.
        if (l.Active() && !l.IsEmpty() && !fsEditando(l))
            l.Edit();
    });
    connect(navLocalidade.Salvar, &QPushButton::clicked, this, [this] {
        try {
            Estoque->SalvarLocalidade();
        } catch (const std::exception& e) {
            erro(e);
        }
    });
    connect(navLocalidade.Cancelar, &QPushButton::clicked, this, [&l] {
        if (fsEditando(l))
            l.Cancel();
    });
    connect(navLocalidade.Excluir, &QPushButton::clicked, this, [this] {
        try {
            Estoque->ExcluirLocalidade();
        } catch (const std::exception& e) {
            erro(e);
        }
    });
    TDBQuery& pl = Estoque->ProdutosLocalidade();
    connect(navProdutosLocalidade.Alterar, &QPushButton::clicked, this, [&pl] {
        if (pl.Active() && !pl.IsEmpty() && !fsEditando(pl))
            pl.Edit();
    });
    connect(navProdutosLocalidade.Salvar, &QPushButton::clicked, this, [this, &pl] { SalvarEstoque(pl); });
    connect(navProdutosLocalidade.Cancelar, &QPushButton::clicked, this, [&pl] {
        if (fsEditando(pl))
            pl.Cancel();
    });
    // Making a grid read-only does not cover the Ctrl+Del filter, which calls the delete directly,
    // so the filter asks for the lock itself.
    const auto bloqueado = [this] { return Estoque->Bloqueado(); };
    dbgLocalidades->installEventFilter(new CtrlDel(this, bloqueado, [this] {
        try {
            Estoque->ExcluirLocalidade();
        } catch (const std::exception& e) {
            erro(e);
        }
    }));
    dbgProdutosLocalidade->installEventFilter(new CtrlDel(this, bloqueado, [this, &pl] {
        try {
            Estoque->ExcluirEstoque(pl);
        } catch (const std::exception& e) {
            erro(e);
        }
    }));
    // Showing the page closes the product list until a search runs.
    connect(m_tela.PageControl1, &QTabWidget::currentChanged, this, [this, &pl](int) {
        // The signal comes for a change to any tab of PageControl1, hence the check for this page.
        if (m_tela.PageControl1->currentWidget() == tsEstoqueLocalidade)
            pl.Close();
    });
}

// Returns -1 when there is no stored location to work with: the list is closed, it is empty, or
// its current row is still being inserted. Callers treat a negative value as "none".
int SatelitesProduto::localidadeAtual() const {
    const TDBQuery& l = Estoque->Localidades();
    if (!l.Active() || l.IsEmpty() || l.State() == TDataSetState::dsInsert)
        return -1;
    return l.FieldByName(QStringLiteral("ID_ESTOQUE_LOCALIDADE")).AsInteger();
}

void SatelitesProduto::PesquisarLocalidade() {
    try {
        Estoque->PesquisarLocalidade(edtPesquisarLocalidade->text());
    } catch (const std::exception& e) {
        erro(e);
    }
}

void SatelitesProduto::SelecionarLocalidade() {
    // A click without a stored location leaves the product list as it is. The search button
    // differs: it calls BuscarProdutos directly and passes the -1 on.
    if (localidadeAtual() >= 0)
        BuscarProdutos();
}

void SatelitesProduto::BuscarProdutos() {
    const int localidade = localidadeAtual();
    try {
        // The filters are read from the widgets at each call, so this also serves to refresh the
        // list after stock has been zeroed.
        Estoque->CarregarEstoqueLocalidade(localidade, FiltroLocalidade(cbxFiltroProduto->currentIndex()),
                                           edtPesquisarProduto->text(), chkSomenteEstoqueLoc->isChecked(),
                                           chkSomenteMinimoLoc->isChecked());
    } catch (const std::exception& e) {
        erro(e);
    }
}

void SatelitesProduto::ZerarEstoqueLocalidade() {
    // The location is read once, before the question, so the one that is zeroed is the one that
    // was current when the operator was asked.
    const int localidade = localidadeAtual();
    if (localidade < 0)
        return;
    if (ApplicationMessageBox(fsS("Confirma zerar estoque na localidade selecionada acima?"), fsS("Atenção"),
                              MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    try {
        Estoque->ZerarEstoqueLocalidade(localidade);
    } catch (const std::exception& e) {
        erro(e);
    }
    // Runs after a failure too, so the list is searched again whatever the outcome.
    BuscarProdutos();
}

// Shared by the Salvar buttons of both stock lists; the query passed in tells which one is posted.
void SatelitesProduto::SalvarEstoque(TDBQuery& lista) {
    try {
        Estoque->PostarEstoque(lista);
    } catch (const std::exception& e) {
        erro(e);
    }
}

// Closes the three stock lists when Estoque reports the lock. It only takes rights away, and
// nothing here gives them back, so it is meant for freshly built pages.
void SatelitesProduto::bloquearEstoque() {
    if (!Estoque->Bloqueado())
        return;
    // All three navigators and grids must already exist; the loop further down uses the grid
    // pointers without a null check.
    for (const Navegador* n : {&navLocalidade, &navProdutosLocalidade, &navEstoqueProduto})
        n->Habilitar(false);
    btnZerarEstoqueLocalidade->hide();
    for (TDBGrid* g : {dbgLocalidades, dbgProdutosLocalidade, dbgEstoqueProduto})
        g->SetReadOnly(true);
}

void SatelitesProduto::paginaEstoqueProduto() {
    // Mirrors the location page for a single product: the rows are that product's locations. The
    // rows are loaded in MostrarEstoqueProduto when the tab is shown, not here.
    tsEstoqueProduto = new QWidget;
    tsEstoqueProduto->setObjectName(QStringLiteral("tsEstoqueProduto"));
    auto* v = new QVBoxLayout(tsEstoqueProduto);
    navEstoqueProduto = fsNavegador(tsEstoqueProduto, QStringLiteral("navEstoqueProduto"),
                                    {"Incluir", "Excluir", "Alterar", "Salvar", "Cancelar"});
    v->addWidget(navEstoqueProduto.Painel);
    dbgEstoqueProduto = new TDBGrid(tsEstoqueProduto);
    dbgEstoqueProduto->setObjectName(QStringLiteral("dbgEstoqueProduto"));
    dbgEstoqueProduto->SetDataSource(Estoque->DSEstoqueProduto.get());
    dbgEstoqueProduto->Model()->SetColumns({{QStringLiteral("DESCRICAO_LOCALIDADE"), fsS("Localidade")},
                                            {QStringLiteral("QTDE"), fsS("Qtde")},
                                            {QStringLiteral("QTDE_MINIMA"), fsS("Qtde Mínima")}});
    fsCores(dbgEstoqueProduto, Estoque->EstoqueProduto());
    v->addWidget(dbgEstoqueProduto, 1);
    m_tela.PageControl2->addTab(tsEstoqueProduto, fsS("Estoque Localidade"));
    TDBQuery& ep = Estoque->EstoqueProduto();
    connect(navEstoqueProduto.Incluir, &QPushButton::clicked, this, [this] { IncluirEstoqueProduto(); });
    connect(navEstoqueProduto.Alterar, &QPushButton::clicked, this, [&ep] {
        if (ep.Active() && !ep.IsEmpty() && !fsEditando(ep))
            ep.Edit();
    });
    connect(navEstoqueProduto.Salvar, &QPushButton::clicked, this, [this, &ep] { SalvarEstoque(ep); });
    connect(navEstoqueProduto.Cancelar, &QPushButton::clicked, this, [&ep] {
        if (fsEditando(ep))
            ep.Cancel();
    });
    // One delete action serves both the Excluir button and Ctrl+Del, so the two report errors in
    // the same way. The key route adds the lock check; the button is covered by its disabled
    // panel.
    const auto excluir = [this, &ep] {
        try {
            Estoque->ExcluirEstoque(ep);
        } catch (const std::exception& e) {
            erro(e);
        }
    };
    connect(navEstoqueProduto.Excluir, &QPushButton::clicked, this, excluir);
    dbgEstoqueProduto->installEventFilter(new CtrlDel(
        this, [this] { return Estoque->Bloqueado(); }, excluir));
}

void SatelitesProduto::MostrarEstoqueProduto() {
    const TDBQuery& p = m_tela.Dados->Produto();
    // A product without a code yet, or no product at all, becomes -1, and the list is still asked
    // to open so that it follows the current product.
    const int codigo = p.Active() && !p.IsEmpty() && !p.FieldByName(QStringLiteral("CODPROD")).IsNull()
                           ? p.FieldByName(QStringLiteral("CODPROD")).AsInteger()
                           : -1;
    try {
        Estoque->AbrirEstoqueProduto(codigo);
    } catch (const std::exception& e) {
        erro(e);
    }
}

// Starts a stock row for the current product, lets the operator pick its location in a dialog and
// then moves the cursor to the quantity. The product must already be stored, since the row refers
// to its code; one still being inserted is refused with a message.
void SatelitesProduto::IncluirEstoqueProduto() {
    const TDBQuery& p = m_tela.Dados->Produto();
    if (!p.Active() || p.IsEmpty() || p.FieldByName(QStringLiteral("CODPROD")).IsNull() ||
        m_tela.Dados->Inserindo()) {
        ShowMessage(fsS("Selecione um produto!"));
        return;
    }
    const int codigo = p.FieldByName(QStringLiteral("CODPROD")).AsInteger();
    try {
        // The dialog picks from this same list of locations and ignores a choice while the list is
        // closed.
        if (!Estoque->Localidades().Active())
            Estoque->PesquisarLocalidade();
        // Location 0 and an empty name are placeholders. This call must come before the dialog,
        // whose Selecionar fills in the location only when the row is in insert state. Closing the
        // dialog without a choice leaves the placeholders in the row.
        Estoque->IncluirEstoqueProduto(codigo, 0, QString());
        // When set, this callback replaces the dialog. The steps below run as soon as it returns,
        // so its choice has to be made by then.
        if (AbrirConsultaLocalidade) {
            AbrirConsultaLocalidade(m_tela);
        } else {
            TFrmConsultaEstoqueLocalidade dialogo(&m_tela, &m_tela);
            dialogo.exec();
        }
        // The state is checked again because the insert may have ended while the dialog was open.
        // The product code is then set once more on the row.
        if (Estoque->EstoqueProduto().State() == TDataSetState::dsInsert)
            Estoque->EstoqueProduto().FieldByName(QStringLiteral("ID_PRODUTO")).SetAsInteger(codigo);
        dbgEstoqueProduto->setFocus();
        // Column 1 is QTDE, the field to fill in next; column 0 shows the location just chosen.
        dbgEstoqueProduto->setCurrentIndex(
            dbgEstoqueProduto->model()->index(dbgEstoqueProduto->currentIndex().row(), 1));
    } catch (const std::exception& e) {
        erro(e);
    }
}

// --- history -------------------------------------------------------------------------------------------

void SatelitesProduto::paginaHistorico() {
    // This page belongs to the screen, not to this class. Its layout must already be a
    // QVBoxLayout, since the two groups are inserted at its top, with the stock log taking twice
    // the share of the entries.
    QWidget* pagina = m_tela.tsHistorico;
    auto* v = qobject_cast<QVBoxLayout*>(pagina->layout());
    auto* entradas = new QGroupBox(fsS("Histórico de Entradas do Item / Produto"), pagina);
    auto* ev = new QVBoxLayout(entradas);
    dbgHistoricoEntradas = new TDBGrid(entradas);
    dbgHistoricoEntradas->setObjectName(QStringLiteral("dbgHistoricoEntradas"));
    dbgHistoricoEntradas->SetReadOnly(true);
    dbgHistoricoEntradas->SetDataSource(m_tela.Dados->DSCompra.get());
    dbgHistoricoEntradas->Model()->SetColumns(
        {{QStringLiteral("CODCOMPRA"), fsS("Código")},
         {QStringLiteral("RAZAOSOC"), fsS("Nome Fantasia do Fornecedor")},
         {QStringLiteral("NF"), fsS("Nº DOC / NF")},
         {QStringLiteral("DATA"), fsS("Data Entrada")},
         {QStringLiteral("vCUSTO"), fsS("Valor Custo")}});
    ev->addWidget(dbgHistoricoEntradas);
    v->insertWidget(0, entradas, 1);

    auto* log = new QGroupBox(fsS("Hitórico do Estoque"), pagina);
    auto* lv = new QVBoxLayout(log);
    auto* filtros = new QHBoxLayout;
    // Builds one label, one masked field and one date picker, and stores the last two through the
    // reference parameters. The field is what the search reads; the picker merely writes into it.
    const auto data = [&](const char* rotulo, QLineEdit*& campo, QDateEdit*& seletor, const char* nome) {
        filtros->addWidget(new QLabel(fsS(rotulo), log));
        campo = new QLineEdit(log);
        campo->setObjectName(QString::fromLatin1(nome));
        campo->setInputMask(QStringLiteral("99/99/9999"));
        filtros->addWidget(campo);
        seletor = new QDateEdit(log);
        seletor->setCalendarPopup(true);
        seletor->setObjectName(QString::fromLatin1(nome) + QStringLiteral("Seletor"));
        filtros->addWidget(seletor);
        // `campo` is captured as a copy of the pointer, so the handler does not depend on the
        // parameter after the call. Setting the text fires textChanged, and that loads the log.
        connect(seletor, &QDateEdit::dateChanged, this, [campo](const QDate& d) {
            campo->setText(FormatDateTime(QStringLiteral("dd/mm/yyyy"), d, TFormatSettings::Brazil()));
            campo->setFocus();
        });
        connect(campo, &QLineEdit::textChanged, this, [this] { CarregarLogProduto(); });
    };
    data("Data inicial:", edtDataInicial, dtpInicial, "edtDataInicial");
    data("Data final:", edtDataFinal, dtpFinal, "edtDataFinal");
    filtros->addWidget(new QLabel(fsS("Localidade"), log));
    cbxLocalidade = new QComboBox(log);
    cbxLocalidade->setObjectName(QStringLiteral("cbxLocalidade"));
    cbxLocalidade->installEventFilter(this);
    filtros->addWidget(cbxLocalidade);
    filtros->addWidget(new QLabel(fsS("Operação:"), log));
    cbxOperacao = new QComboBox(log);
    cbxOperacao->setObjectName(QStringLiteral("cbxOperacao"));
    cbxOperacao->addItems(EstoqueLocalidadeDados::Operacoes());
    // The last operation is preselected. This happens before the signals are connected below, so
    // building the page does not start a load.
    cbxOperacao->setCurrentIndex(int(EstoqueLocalidadeDados::Operacoes().size()) - 1);
    filtros->addWidget(cbxOperacao);
    lv->addLayout(filtros);
    connect(cbxLocalidade, &QComboBox::currentIndexChanged, this, [this] { CarregarLogProduto(); });
    connect(cbxOperacao, &QComboBox::currentIndexChanged, this, [this] { CarregarLogProduto(); });
    dbgLogProduto = new TDBGrid(log);
    dbgLogProduto->setObjectName(QStringLiteral("dbgLogProduto"));
    dbgLogProduto->SetReadOnly(true);
    dbgLogProduto->SetDataSource(Estoque->DSLogProduto.get());
    dbgLogProduto->Model()->SetColumns(
        {{QStringLiteral("data"), fsS("Data/Hora")},
         {QStringLiteral("tpCrud"), fsS("Operação")},
         {QStringLiteral("id_origem"), fsS("Cód. Origem")},
         {QStringLiteral("origem"), fsS("Origem")},
         {QStringLiteral("qtde"), fsS("Qtde")},
         {QStringLiteral("qtde_estoque_localidade"), fsS("Estoque Localidade")},
         {QStringLiteral("qtde_estoque_anterior_localidade"), fsS("Qtde Anterior")},
         {QStringLiteral("DESCRICAO_LOCALIDADE"), fsS("Localidade")},
         {QStringLiteral("qtde_estoque_principal"), fsS("Estoque Principal")},
         {QStringLiteral("qtde_estoque_anterior_principal"), fsS("Qtde Anterior")},
         {QStringLiteral("operador"), fsS("Usuário")}});
    lv->addWidget(dbgLogProduto, 1);
    v->insertWidget(1, log, 2);
}

// Resets the filters to the last 30 days with no location chosen, then loads the log once. The
// chosen operation is kept.
void SatelitesProduto::MostrarHistorico() {
    // Each date set below fires a signal that would load the log with half-set filters. The flag
    // makes CarregarLogProduto return at once until everything is in place.
    m_carregandoLog = true;
    try {
        m_tela.Dados->CarregarHistoricoEntradas();
    } catch (const std::exception& e) {
        erro(e);
    }
    const QDate hoje = QDate::currentDate();
    const TFormatSettings& fs = TFormatSettings::Brazil();
    dtpInicial->setDate(hoje.addDays(-30));
    dtpFinal->setDate(hoje);
    // The fields are written directly as well, because a picker that already holds the same date
    // emits no change and would leave a text the operator had typed.
    edtDataInicial->setText(FormatDateTime(QStringLiteral("dd/mm/yyyy"), hoje.addDays(-30), fs));
    edtDataFinal->setText(FormatDateTime(QStringLiteral("dd/mm/yyyy"), hoje, fs));
    {
        // Adding the first item to an empty combo box selects it. The index is therefore put back
        // to -1, which the log search reads as "any location", and the signals in between are
        // blocked.
        const QSignalBlocker b(cbxLocalidade);
        cbxLocalidade->clear();
        TDBQuery& l = Estoque->Localidades();
        if (l.Active())
            for (int i = 0; i < l.RecordCount(); ++i)
                cbxLocalidade->addItem(l.ValueAt(i, QStringLiteral("DESCRICAO_LOCALIDADE")).toString());
        cbxLocalidade->setCurrentIndex(-1);
    }
    // Must be cleared before the call that follows, which would otherwise return without loading.
    m_carregandoLog = false;
    CarregarLogProduto();
}

void SatelitesProduto::CarregarLogProduto() {
    // Set while MostrarHistorico fills in the filters; that method makes the single load itself
    // afterwards.
    if (m_carregandoLog)
        return;
    const QString de = edtDataInicial->text(), ate = edtDataFinal->text();
    // A field of the mask alone ("  /  /    ") counts as empty.
    const auto vazio = [](const QString& t) { return QString(t).remove(u'/').trimmed().isEmpty(); };
    // Runs on every change of a date field, so half-typed dates arrive here too. An empty field
    // stops the search quietly, while a partly filled one goes on to DataDoCampo inside the try
    // block.
    if (vazio(de) || vazio(ate))
        return;
    const TDBQuery& p = m_tela.Dados->Produto();
    const int codigo = p.Active() && !p.IsEmpty() ? p.FieldByName(QStringLiteral("CODPROD")).AsInteger() : -1;
    try {
        // No location selected becomes an empty string. The operation is passed by its index, so
        // it depends on the order of the list from Operacoes().
        Estoque->CarregarLogProduto(
            codigo, EstoqueLocalidadeDados::DataDoCampo(de), EstoqueLocalidadeDados::DataDoCampo(ate),
            cbxLocalidade->currentIndex() >= 0 ? cbxLocalidade->currentText() : QString(),
            cbxOperacao->currentIndex());
    } catch (const std::exception& e) {
        erro(e);
    }
}

// --- pictures and PDFs ----------------------------------------------------------------------------------

void SatelitesProduto::paginaImagens() {
    // Puts the file list and its buttons on the left and the viewer on the right. Handlers that
    // change the list end in ExibirImagem, so the viewer follows the current row.
    tsImagens = new QWidget;
    tsImagens->setObjectName(QStringLiteral("tsImagens"));
    auto* h = new QHBoxLayout(tsImagens);
    auto* esquerda = new QVBoxLayout;
    h->addLayout(esquerda, 1);
    btnAdicionarArquivo = new QPushButton(fsS("&Adicionar Arquivo"), tsImagens);
    btnAdicionarArquivo->setObjectName(QStringLiteral("btnAdicionarArquivo"));
    btnAdicionarArquivo->setToolTip(fsS("Procurar arquivo de Imagem"));
    esquerda->addWidget(btnAdicionarArquivo);
    navImagens =
        fsNavegador(tsImagens, QStringLiteral("navImagens"), {"Excluir", "Alterar", "Salvar", "Cancelar"});
    navImagens.Excluir->setToolTip(fsS("Excluir Imagem"));
    esquerda->addWidget(navImagens.Painel);
    dbgImagens = new TDBGrid(tsImagens);
    dbgImagens->setObjectName(QStringLiteral("dbgImagens"));
    dbgImagens->SetDataSource(Imagens->DSImagemProduto.get());
    dbgImagens->Model()->SetColumns({{QStringLiteral("DESCRICAO"), fsS("Descrição do Arquivo")}});
    esquerda->addWidget(dbgImagens, 1);
    auto* zoom = new QHBoxLayout;
    auto* ampliar = new QPushButton(QStringLiteral("+"), tsImagens);
    ampliar->setObjectName(QStringLiteral("btnAmpliarImagem"));
    auto* reduzir = new QPushButton(QStringLiteral("-"), tsImagens);
    reduzir->setObjectName(QStringLiteral("btnReduzirImagem"));
    auto* imprimir = new QPushButton(QStringLiteral("&Imprimir"), tsImagens);
    imprimir->setObjectName(QStringLiteral("btnImprimirImagem"));
    for (QPushButton* b : {ampliar, reduzir, imprimir})
        zoom->addWidget(b);
    esquerda->addLayout(zoom);

    // The stack holds a label for pictures and a view for PDFs. Which one is on top also tells the
    // zoom buttons what they act on.
    pnlVisor = new QStackedWidget(tsImagens);
    pnlVisor->setObjectName(QStringLiteral("pnlVisor"));
    imgImagem = new QLabel(pnlVisor);
    imgImagem->setObjectName(QStringLiteral("imgImagem"));
    imgImagem->setAlignment(Qt::AlignCenter);
    imgImagem->installEventFilter(this);
    pdfVisor = new QPdfView(pnlVisor);
    pdfVisor->setObjectName(QStringLiteral("pdfVisor"));
    // The view only points to the document, which stays owned by this object.
    pdfDocumento = std::make_unique<QPdfDocument>();
    pdfVisor->setDocument(pdfDocumento.get());
    pdfVisor->setPageMode(QPdfView::PageMode::MultiPage);
    pnlVisor->addWidget(imgImagem);
    pnlVisor->addWidget(pdfVisor);
    h->addWidget(pnlVisor, 2);
    m_tela.PageControl2->addTab(tsImagens, fsS("Imagens/PDF"));

    connect(btnAdicionarArquivo, &QPushButton::clicked, this, [this] { AdicionarArquivoClick(); });
    connect(dbgImagens, &QAbstractItemView::clicked, this, [this] { ExibirImagem(); });
    // Wraps an action so that an error is reported and the viewer is refreshed in either case. `f`
    // is captured by value because the returned handler outlives this call.
    const auto acao = [this](std::function<void()> f) {
        return [this, f] {
            try {
                f();
            } catch (const std::exception& e) {
                erro(e);
            }
            ExibirImagem();
        };
    };
    connect(navImagens.Excluir, &QPushButton::clicked, this, acao([this] { Imagens->Excluir(); }));
    connect(navImagens.Alterar, &QPushButton::clicked, this, acao([this] {
                // Imagens() may give no query at all, so the pointer is tested before its state.
                if (TDBQuery* q = Imagens->Imagens(); q && q->Active() && !q->IsEmpty() && !fsEditando(*q))
                    q->Edit();
            }));
    connect(navImagens.Salvar, &QPushButton::clicked, this, acao([this] { Imagens->Salvar(); }));
    connect(navImagens.Cancelar, &QPushButton::clicked, this, acao([this] {
                if (TDBQuery* q = Imagens->Imagens(); q && fsEditando(*q))
                    q->Cancel();
            }));
    // `passo` is in pixels for pictures and is divided by 500 for PDFs, so one click of 100
    // changes the zoom by 0.2: 1.0 becomes 1.2. The PDF zoom stops at 0.1. A picture gains the
    // same number of pixels on both sides, so 300x200 becomes 400x300.
    const auto mudarTamanho = [this](int passo) {
        if (pnlVisor->currentWidget() == pdfVisor) {
            // The view applies a zoom factor only in Custom mode, so the mode is set along with
            // it.
            pdfVisor->setZoomMode(QPdfView::ZoomMode::Custom);
            pdfVisor->setZoomFactor(qMax(0.1, pdfVisor->zoomFactor() + passo / 500.0));
            return;
        }
        const QPixmap atual = imgImagem->pixmap();
        // An empty label has nothing to scale.
        if (atual.isNull())
            return;
        const QSize s(qMax(1, atual.width() + passo), qMax(1, atual.height() + passo));
        imgImagem->setPixmap(atual.scaled(s, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    };
    connect(ampliar, &QPushButton::clicked, this, [mudarTamanho] { mudarTamanho(100); });
    connect(reduzir, &QPushButton::clicked, this, [mudarTamanho] { mudarTamanho(-100); });
    // Prints the picture at the size currently shown. While a PDF is displayed the label is empty,
    // and ImprimirImagem returns without asking for a printer.
    connect(imprimir, &QPushButton::clicked, this, [this] { ImprimirImagem(imgImagem->pixmap().toImage()); });
}

void SatelitesProduto::MostrarImagens() {
    if (Imagens->Abrir())
        ExibirImagem();
    else
        ExibirImagem(); // an empty picture
}

// Shows the content of the current row in one of three ways: nothing, a PDF or a picture. Whatever
// the previous row left in the label is cleared or replaced on each path, and an ERUVeException
// raised on the way ends in a message.
void SatelitesProduto::ExibirImagem() {
    try {
        const ImagensProduto::Conteudo c = Imagens->Atual();
        if (c.Vazio) {
            imgImagem->clear();
            // Closing the document releases the last PDF, so it does not linger behind the empty
            // label.
            pdfDocumento->close();
            pnlVisor->setCurrentWidget(imgImagem);
            return;
        }
        if (c.Tipo == TTipoArquivo::taPDF) {
            // Shown from memory: no file is written for it.
            imgImagem->clear();
            // The buffer is a member because the document goes on reading from it after load()
            // returns; a local one would be gone while pages are still being drawn.
            pdfBytes = std::make_unique<QBuffer>();
            pdfBytes->setData(c.Bytes);
            pdfBytes->open(QIODevice::ReadOnly);
            pdfDocumento->load(pdfBytes.get());
            // Loading from a device returns no result, so failure has to be read from the
            // document's status.
            if (pdfDocumento->status() == QPdfDocument::Status::Error)
                throw ERUVeException(fsS("PDF inválido."));
            pnlVisor->setCurrentWidget(pdfVisor);
            return;
        }
        QImage imagem;
        // loadFromData detects the format from the bytes, so the file extension plays no part. The
        // message names the path only when the content came from disk.
        if (!imagem.loadFromData(c.Bytes))
            throw ERUVeException(c.DoDisco ? fsS("Não foi possível ler a imagem ") + Imagens->FPathImagem
                                           : fsS("Imagem inválida."));
        pdfDocumento->close();
        imgImagem->setPixmap(QPixmap::fromImage(imagem));
        pnlVisor->setCurrentWidget(imgImagem);
    } catch (const ERUVeException& e) {
        // Without this the picture of the previous row would stay in the label as if it belonged
        // to the current one.
        imgImagem->clear();
        ShowMessage(fsS("Erro Imagem: ") + e.Message());
    }
}

void SatelitesProduto::AdicionarArquivoClick() {
    const TDBQuery& p = m_tela.Dados->Produto();
    // A file is attached to a stored product, so a new one has to be saved first, just as for a
    // stock row.
    if (!p.Active() || p.IsEmpty() || p.FieldByName(QStringLiteral("CODPROD")).IsNull() ||
        m_tela.Dados->Inserindo()) {
        ShowMessage(fsS("Selecione um produto!"));
        return;
    }
    QString pasta;
    TDBQuery& param = m_tela.Dados->ParamNF();
    // The start folder comes from CAM_IMG_PROD when the parameters are open and the field exists
    // and is filled in; otherwise it is the application's own folder.
    if (param.Active() && !param.IsEmpty())
        if (const TField* f = param.FindField(QStringLiteral("CAM_IMG_PROD")); f && !f->AsString().isEmpty())
            pasta = f->AsString();
    if (pasta.isEmpty())
        pasta = QCoreApplication::applicationDirPath();
    QString arquivo;
    if (!PromptForOpenFile(arquivo,
                           QStringLiteral("Arquivos IMAGEM (*.jpg)|*.jpg|Arquivos IMAGEM (*.jpeg)|*.jpeg|"
                                          "Arquivos IMAGEM (*.png)|*.png|Arquivos IMAGEM (*.pdf)|*.pdf|"),
                           pasta, QStringLiteral("*.jpg"), fsS("Selecione o Arquivo de Imagem.")))
        return;
    try {
        // A failed add returns before the refresh, so the list and the viewer stay as they were.
        Imagens->Adicionar(arquivo);
    } catch (const std::exception& e) {
        erro(e);
        return;
    }
    MostrarImagens();
}

void SatelitesProduto::AbrirImagem() {
    // An empty path means there is no file to open, so the viewer does not appear.
    if (Imagens->FPathImagem.isEmpty())
        return;
    TFrmImagem visor(Imagens->FPathImagem, &m_tela);
    visor.exec();
}

// --- inner pages ---------------------------------------------------------------------------------------

void SatelitesProduto::PaginaMostrada(QWidget* pagina) {
    // Called with the page that has just become visible. Loading at this point ties the data to
    // the product current at that time, and a page not named here needs nothing.
    if (pagina == tsEstoqueProduto)
        MostrarEstoqueProduto();
    else if (pagina == m_tela.tsHistorico)
        MostrarHistorico();
    else if (pagina == tsImagens)
        MostrarImagens();
    else if (pagina == tsPrecificacaoProduto || pagina == tsFasesProduto || pagina == tsMaquinasProduto ||
             pagina == tsVinculados) {
        // The outer condition admits just four pages, so the last branch can stand for
        // tsVinculados without testing for it. A page added to that condition needs its own case
        // here, or it would open the Vinculados list.
        const ListaProduto l = pagina == tsPrecificacaoProduto ? ListaProduto::Precificacao
                               : pagina == tsFasesProduto      ? ListaProduto::Fases
                               : pagina == tsMaquinasProduto   ? ListaProduto::Maquinas
                                                               : ListaProduto::Vinculados;
        try {
            SubCadastros->Abrir(l);
        } catch (const std::exception& e) {
            erro(e);
        }
    }
}

} // namespace talvex::registers
