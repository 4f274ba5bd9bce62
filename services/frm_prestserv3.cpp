/*
 * Turns the standard service document into an attendance screen for animals by rearranging the
 * widgets its base class has already built. The constructor moves the controls it keeps into a new
 * header and a new "Financeiro" page, hides the rest and rewires the buttons, so the base
 * constructor must have finished first. The rules of the attendance live in AtendimentoAnimal,
 * which works on the same Dados() as the screen; the handlers that change data call it or the
 * instalment query and then refresh through AtualizarTela. That refresh also hides the unused
 * controls again, by object name and caption. Nothing hidden is deleted, as the base class goes on
 * using its own pointers.
 */
#include "services/frm_prestserv3.h"

#include "platform/base/dialogs.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "platform/ui/telas_comuns.h"
#include "services/prestserv3_dados.h"
#include "services/servicos_comuns.h"
#include "services/telas_servicos_comuns.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using talvex::services::AtendimentoAnimal;
using talvex::ui::tela::botao;
using talvex::ui::tela::campo;
using talvex::ui::tela::lista;
using talvex::ui::tela::protegido;

namespace {
// The layout that holds `w` among its own items, searched from `raiz` down.
QLayout* layoutCom(QLayout* raiz, const QWidget* w) {
    // Items that hold a widget or a spacer have no nested layout, so the recursion reaches this
    // test with null and ends.
    if (!raiz)
        return nullptr;
    for (int i = 0; i < raiz->count(); ++i) {
        QLayoutItem* item = raiz->itemAt(i);
        // w must not be null: widget() is also null for spacers and nested layouts, and the first
        // of those would match. The search does not enter the layouts inside a widget, such as a
        // group box or a tab page; for a control in there, pass the container itself.
        if (item->widget() == w)
            return raiz;
        if (QLayout* r = layoutCom(item->layout(), w))
            return r;
    }
    return nullptr;
}

// Every widget placed in `l` or in the layouts inside it.
QList<QWidget*> widgetsDe(QLayout* l) {
    // Lists the placed widgets but not their children, which is enough for hiding: a hidden
    // container takes its children with it. A null layout gives an empty list, so a failed
    // layoutCom can be passed straight in.
    QList<QWidget*> r;
    if (!l)
        return r;
    for (int i = 0; i < l->count(); ++i) {
        QLayoutItem* item = l->itemAt(i);
        if (item->widget())
            r << item->widget();
        r << widgetsDe(item->layout());
    }
    return r;
}

// The standard document's controls this layout does not show, by name and by caption, so that those
// added to the standard command row and "Financeiro" tab stay out of sight too.
const QStringList& nomesOcultos() {
    // Compared with objectName() as a whole, so a control renamed in the base document comes back
    // into view until its new name is listed here.
    static const QStringList n{QStringLiteral("BitBtn2"),         QStringLiteral("BitBtn4"),
                               QStringLiteral("BitBtnEMAIL"),     QStringLiteral("BitBtn9"),
                               QStringLiteral("BitBtnImp"),       QStringLiteral("DBCheckBoxTROCA_OLEO"),
                               QStringLiteral("DBMemoDescEquip"), QStringLiteral("DBEdit24"),
                               QStringLiteral("DBEdit6"),         QStringLiteral("DBEdit7")};
    return n;
}
const QStringList& legendasOcultas() {
    // Compared with the full caption of buttons and titles of group boxes, mnemonic "&" included:
    // "E-mail" would not match "E-&mail".
    static const QStringList t{QStringLiteral("&Finalizar Serviço"),
                               QStringLiteral("&Pedido..."),
                               QStringLiteral("E-&mail"),
                               QStringLiteral("Consulta &Produtos..."),
                               QStringLiteral("I&mportar Proposta..."),
                               QStringLiteral("Promi&ssória"),
                               QStringLiteral("Preenc&her OS"),
                               QStringLiteral("Oc&ultar Valores"),
                               QStringLiteral("Jato/Laser"),
                               QStringLiteral("Não Fiscal"),
                               QStringLiteral("Selecione o valor"),
                               QStringLiteral("Houve Troca de Óleo")};
    return t;
}
} // namespace

// The base constructor runs first and creates both the widgets rearranged here and the data that
// AtendimentoAnimal receives through Dados(), which is why m_atendimento can be made in the
// initialiser list.
Tfrmprestserv3::Tfrmprestserv3(TDBConnection& base, const talvex::services::SessaoServicos& sessao,
                               QWidget* parent)
    : Tfrmprestserv(base, sessao, parent),
      m_atendimento(std::make_unique<AtendimentoAnimal>(Dados(), sessao.Usuario)) {
    setObjectName(QStringLiteral("frmprestserv3"));
    m_atendimento->Dono = this;
    montarCabecalho();
    montarFinanceiro();

    // The standard rows, totals and price options are not part of this layout.
    QLayout* raiz = layout();
    // One known control stands for each row: the layout that holds it is found and all its widgets
    // are hidden, captions included. rbVista is looked up through its parent because the layout
    // holds that container, not the radio button.
    for (QWidget* chave : {static_cast<QWidget*>(EditCodigo), static_cast<QWidget*>(lblTotalServ),
                           static_cast<QWidget*>(rbVista->parentWidget())})
        for (QWidget* w : widgetsDe(layoutCom(raiz, chave)))
            w->hide();

    // "Ficha do animal" takes the place of the order printout.
    // The standard button, when the document has one, is taken over and placed after "&Alterar".
    BitBtn1 = findChild<QPushButton*>(QStringLiteral("BitBtn1"));
    if (BitBtn1) {
        // Null receiver and slot drop all the connections of clicked, so the standard action does
        // not run beside the new one.
        disconnect(BitBtn1, &QPushButton::clicked, nullptr, nullptr);
        BitBtn1->setText(QStringLiteral("Ficha do animal"));
    } else {
        BitBtn1 = botao(this, QStringLiteral("Ficha do animal"), "BitBtn1");
    }
    // Inserting at a position needs a box layout; if "&Alterar" sits in another kind, or is not
    // found, the button is not moved.
    if (auto* cmd = qobject_cast<QBoxLayout*>(layoutCom(raiz, BitBtnAlterar)))
        cmd->insertWidget(cmd->indexOf(BitBtnAlterar) + 1, BitBtn1);
    BitBtn1->show();
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrmprestserv3::BitBtn1Click);
    // Only the connections to this form are dropped. Without this step one click would run the
    // standard insertion as well as IncluirAtendimento.
    disconnect(BitBtnIncluir, &QPushButton::clicked, this, nullptr);
    connect(BitBtnIncluir, &QPushButton::clicked, this, &Tfrmprestserv3::IncluirAtendimento);
    // The instalment grid's double click prints nothing in this layout.
    disconnect(DBGrid3, &QAbstractItemView::doubleClicked, nullptr, nullptr);

    // The animal's data follow the animal chosen in the combo.
    connect(DBLookupComboBox3, &QComboBox::activated, this, [this] {
        // The header fields bound to FonteVeiculos show the current row of this query, so moving
        // to the chosen CODVEICULO is what changes them. activated comes only from the operator's
        // own choice, and a null key leaves the current row alone.
        TDBQuery& animais = Dados().ZQCadVeiculo();
        if (animais.Active() && !DBLookupComboBox3->KeyValue().isNull())
            animais.Locate(QStringLiteral("CODVEICULO"), DBLookupComboBox3->KeyValue());
    });
    destacar();
    PageControl->setCurrentWidget(TabFinanceiro);
    // Comes last because the refresh uses BitBtn1 and the "Financeiro" buttons without testing
    // them, and hides by name and caption whatever has been created by then.
    AtualizarTela();
}

// Defined here, where AtendimentoAnimal is a complete type, as unique_ptr requires in order to
// delete it.
Tfrmprestserv3::~Tfrmprestserv3() = default;

// The header with the animal's data in place of the vehicle's; the standard controls kept are moved here,
// the others stay hidden.
void Tfrmprestserv3::montarCabecalho() {
    auto& d = Dados();
    TDataSource* os = &d.FontePrestServ();
    TDataSource* animal = &d.FonteVeiculos();
    // The cast relies on the base document having a QVBoxLayout as its root; the new grid is
    // inserted into it at the end.
    auto* raiz = static_cast<QVBoxLayout*>(layout());
    QLayout* antigo = layoutCom(raiz, DBEdit8);
    // Listed before anything moves: a control added to the new grid leaves the old layout and
    // would no longer be found there.
    const QList<QWidget*> antigos = widgetsDe(antigo);

    auto* g = new QGridLayout;
    // A caption and its control, side by side from column `col`.
    const auto par = [&](const QString& t, QWidget* w, int lin, int col, int largura = 1) {
        // The caption takes column col and the control starts at col + 1. "Nome do Cliente:" at
        // column 2 with width 3 fills columns 3 to 5, so "N° OS:" starts at 6. The last pair of a
        // row ends at column 9, which is why the history below spans 10 columns.
        g->addWidget(new QLabel(t, this), lin, col);
        g->addWidget(w, lin, col + 1, 1, largura);
    };
    const auto leitura = [&](TDataSource* fonte, const char* coluna, const char* nome) {
        return campo(this, fonte, coluna, nome, true);
    };
    DBEdit25 = campo(this, os, "DATAEMISSAO", "DBEdit25");
    DBComboBox1 = new TDBComboBox(this);
    DBComboBox1->setObjectName(QStringLiteral("DBComboBox1"));
    DBComboBox1->addItems({QStringLiteral("CONSULTA"), QStringLiteral("RETORNO")});
    DBComboBox1->SetDataSource(os);
    DBComboBox1->SetDataField(QStringLiteral("TIPO_OS"));
    // The date of the last attendance is the DATAFECHA of the order itself, not a value from the
    // animal's record.
    DBEditUltimoAtendimento = leitura(os, "DATAFECHA", "DBEditUltimoAtendimento");
    // The animal is kept in the vehicle's columns: PLACA holds the sex, ANOMODELO the age, COR the
    // colour, NMOTOR the species and NCHASSI the breed, as the captions below show.
    DBEdit11 = leitura(animal, "PLACA", "DBEdit11");
    DBEdit12 = leitura(animal, "ANOMODELO", "DBEdit12");
    DBEdit13 = leitura(animal, "COR", "DBEdit13");
    DBEdit30 = leitura(animal, "NMOTOR", "DBEdit30");
    DBEdit31 = leitura(animal, "NCHASSI", "DBEdit31");
    const struct {
        const char* rotulo;
        QWidget* controle;
        int lin, col, largura;
    } campos[] = {
        {"Cód. Cliente:", DBEdit8, 0, 0, 1},
        {"Nome do Cliente:", DBLookupComboBox1, 0, 2, 3},
        {"N° OS:", DBEdit14, 0, 6, 1},
        {"Data Emissão: ", DBEdit25, 0, 8, 1},
        {"Cód. Fun.:", DBEditFunc, 1, 0, 1},
        {"Funcionário(a) Responsável:", DBLCBFunc, 1, 2, 1},
        {"C. Fun.:", DBEditMec, 1, 4, 1},
        {"Médico(a) Responsável:", DBLCBMec, 1, 6, 3},
        {"Solicitante:", DBEdit15, 2, 0, 3},
        {"Tipo de Atendimento Atual", DBComboBox1, 2, 4, 1},
        {"Data Último Atendimento: ", DBEditUltimoAtendimento, 2, 6, 1},
        {"Busca p/ Nome:", MaskEditPLACA, 3, 0, 1},
        {"Nome do Animal (F1- Cadastro):", DBLookupComboBox3, 3, 2, 1},
        {"Sexo:", DBEdit11, 3, 4, 1},
        {"Idade:", DBEdit12, 3, 6, 1},
        {"Cor:", DBEdit13, 3, 8, 1},
        {"Espécie:", DBEdit30, 4, 0, 3},
        {"Raça:", DBEdit31, 4, 4, 3},
    };
    for (const auto& f : campos)
        par(QString::fromUtf8(f.rotulo), f.controle, f.lin, f.col, f.largura);

    // The history grows with the attendances: the memo keeps what is typed as typed, without a limit.
    g->addWidget(new QLabel(QStringLiteral("Histórico do Animal / Exame Clínico:"), this), 5, 0, 1, 10);
    // Lifts any earlier height limit, so the memo can take the spare height that the stretch on
    // row 6 gives it.
    DBMemoDESC_SERV->setMaximumHeight(QWIDGETSIZE_MAX);
    DBMemoDESC_SERV->setMinimumHeight(90);
    // Lets eventFilter see the memo's events, where they are kept away from the base document's
    // filter.
    DBMemoDESC_SERV->installEventFilter(this);
    g->addWidget(DBMemoDESC_SERV, 6, 0, 1, 10);
    g->setRowStretch(6, 1);

    // What sits in the new grid is kept. DBEdit8 is in both lists and stays; an old caption is
    // only in antigos and is hidden.
    const QList<QWidget*> mantidos = widgetsDe(g);
    for (QWidget* w : antigos)
        if (!mantidos.contains(w))
            w->hide();
    // indexOf gives -1 when the old header is not a direct item of the root, and the grid then
    // goes to position 1; found at 2, it goes to 3, right below the old one. The stretch of 1 lets
    // it grow with the window.
    raiz->insertLayout(qMax(0, raiz->indexOf(antigo)) + 1, g, 1);
}

// The "Financeiro" tab: the payment form, the amount charged, "Gerar Cobrança" and the instalments with a
// navigator that also inserts. The standard tab's page, when it holds more than the grid, stays out of sight.
void Tfrmprestserv3::montarFinanceiro() {
    auto& d = Dados();
    TDataSource* os = &d.FontePrestServ();
    int indice = -1;
    // Remembers where the standard tab stands so that the new page can take its place; without
    // such a tab, the new page goes after the last one.
    for (int i = 0; i < PageControl->count(); ++i)
        if (PageControl->tabText(i) == QLatin1String("Financeiro"))
            indice = i;
    QWidget* antiga = indice >= 0 ? PageControl->widget(indice) : nullptr;
    // Out of the tab first: moving the grid off a page of its own would take that page away by itself.
    if (indice >= 0)
        PageControl->removeTab(indice);
    else
        indice = PageControl->count();

    TabFinanceiro = new QWidget(this);
    TabFinanceiro->setObjectName(QStringLiteral("TabFinanceiro"));
    auto* v = new QVBoxLayout(TabFinanceiro);
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Forma de Pagamento:"), TabFinanceiro));
    DBLookupComboBoxFormaPagto = lista(TabFinanceiro, os, "CODFORMAPAGTO", &m_atendimento->FonteFormaPagto(),
                                       "CODFORMAPAGTO", "DESCFORMAPAGTO", "DBLookupComboBoxFormaPagto");
    DBLookupComboBoxFormaPagto->setMinimumWidth(220);
    linha->addWidget(DBLookupComboBoxFormaPagto);
    linha->addWidget(new QLabel(QStringLiteral("Valor Cobrança:"), TabFinanceiro));
    DBEdit16 = new TDBNumericEdit(TabFinanceiro);
    DBEdit16->setObjectName(QStringLiteral("DBEdit16"));
    DBEdit16->SetDataSource(os);
    // The amount to charge is the order's own TOTALSERV, so typing here changes the total of the
    // services and not a separate figure.
    DBEdit16->SetDataField(QStringLiteral("TOTALSERV"));
    DBEdit16->setMaximumWidth(110);
    linha->addWidget(DBEdit16);
    BitBtnCalcParc = botao(TabFinanceiro, QStringLiteral("Gerar Cobrança"), "BitBtnCalcParc");
    linha->addWidget(BitBtnCalcParc);
    linha->addStretch();
    v->addLayout(linha);

    auto* nav = new QHBoxLayout;
    btnIncluirParcela = botao(TabFinanceiro, QStringLiteral("Incluir"), "btnIncluirParcela",
                              QStringLiteral("Incluir parcela"));
    btnExcluirParcela = botao(TabFinanceiro, QStringLiteral("Excluir"), "btnExcluirParcela",
                              QStringLiteral("Excluir parcela"));
    btnSalvarParcela =
        botao(TabFinanceiro, QStringLiteral("Gravar"), "btnSalvarParcela", QStringLiteral("Gravar parcela"));
    btnCancelarParcela = botao(TabFinanceiro, QStringLiteral("Cancelar"), "btnCancelarParcela",
                               QStringLiteral("Cancelar alteração da parcela"));
    for (QPushButton* b : {btnIncluirParcela, btnExcluirParcela, btnSalvarParcela, btnCancelarParcela})
        nav->addWidget(b);
    nav->addStretch();
    v->addLayout(nav);
    // Placing the grid in this layout takes it out of the page it stood on; the base class goes on
    // using the same object.
    v->addWidget(DBGrid3, 1);
    DBGrid3->Model()->SetColumns(
        {{QStringLiteral("PARCELA"), QStringLiteral("Parc."), 6},
         {QStringLiteral("VCTO"), QStringLiteral("Vencimento"), 12},
         {QStringLiteral("VALOR"), QStringLiteral("Valor"), 12},
         // Picked from the standard grid's list, or typed (up to the column's 50 characters).
         {QStringLiteral("TIPOPAGTO"), QStringLiteral("Tipo Pagto"), 24, true,
          talvex::services::tela::tiposPagtoGrade()},
         {QStringLiteral("PAGTOEFETIVADO"), QStringLiteral("PG"), 4},
         {QStringLiteral("DATAPAGTO"), QStringLiteral("Data Pagto"), 12},
         {QStringLiteral("VALORPAGO"), QStringLiteral("Valor Pago"), 12},
         {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição do Recebimento"), 30}});

    // The old page may be the grid itself, which is now in use and must not be hidden. Any other
    // page goes back to the form as its parent, so it still has an owner.
    if (antiga && antiga != DBGrid3) {
        antiga->setParent(this);
        antiga->hide();
    }
    // A grid that was itself the tab's page may have been hidden on leaving the tab.
    DBGrid3->show();
    PageControl->insertTab(indice, TabFinanceiro, QStringLiteral("Financeiro"));

    // The slots below keep a reference to the object m_atendimento owns, so it must not be
    // replaced while they are connected.
    auto& a = *m_atendimento;
    connect(BitBtnCalcParc, &QPushButton::clicked, this, &Tfrmprestserv3::BitBtnCalcParcClick);
    connect(btnIncluirParcela, &QPushButton::clicked, this, [this, &a] {
        protegido([&] { a.IncluirParcela(); });
        AtualizarTela();
    });
    connect(btnExcluirParcela, &QPushButton::clicked, this, [this, &a] {
        if (ApplicationMessageBox(QStringLiteral("Confirma exclusão?"), QStringLiteral("Atenção"),
                                  MB_YESNO | MB_ICONQUESTION) == IDYES) {
            // Caught here and not by protegido so that the message can start with "Erro ao
            // excluir: ".
            try {
                a.ExcluirParcela();
            } catch (const std::exception& e) {
                ShowMessage(QStringLiteral("Erro ao excluir: ") + QString::fromUtf8(e.what()));
            }
        }
        AtualizarTela();
    });
    connect(btnSalvarParcela, &QPushButton::clicked, this, [this] {
        TDBQuery& p = Dados().ZTVcto();
        // Posts only a row that is being inserted or edited; with none open, the click just
        // refreshes the screen.
        protegido([&] {
            if (p.Active() && talvex::services::comum::editandoLinha(p))
                p.Post();
        });
        AtualizarTela();
    });
    connect(btnCancelarParcela, &QPushButton::clicked, this, [this] {
        TDBQuery& p = Dados().ZTVcto();
        if (p.Active() && talvex::services::comum::editandoLinha(p))
            p.Cancel();
        AtualizarTela();
    });
}

void Tfrmprestserv3::ocultar() {
    // Goes through the descendants at any depth, and does it again on each refresh, so a listed
    // control that was added or shown since the last one is hidden too. It only hides: taking a
    // name off the list does not by itself show the control.
    for (QWidget* w : findChildren<QWidget*>()) {
        const auto* b = qobject_cast<QAbstractButton*>(w);
        const auto* caixa = qobject_cast<QGroupBox*>(w);
        if (nomesOcultos().contains(w->objectName()) || (b && legendasOcultas().contains(b->text())) ||
            (caixa && legendasOcultas().contains(caixa->title())))
            w->hide();
    }
}

// With OS_DESTACAR_CAMPOS the fields the attendance needs most stand out.
void Tfrmprestserv3::destacar() {
    if (!Dados().Opcoes().Ligada(QStringLiteral("OS_DESTACAR_CAMPOS")))
        return;
    const auto cor = [](QWidget* w, const char* fundo) {
        // setStyleSheet replaces any style sheet the widget had, and without a selector the colour
        // also reaches its child widgets.
        w->setStyleSheet(QStringLiteral("background-color: %1;").arg(QLatin1String(fundo)));
    };
    for (QWidget* w : {static_cast<QWidget*>(DBEdit12), static_cast<QWidget*>(DBEdit13)})
        cor(w, "lime");
    for (QWidget* w : {static_cast<QWidget*>(DBEdit11), static_cast<QWidget*>(DBEditUltimoAtendimento),
                       static_cast<QWidget*>(lblSubTotal), static_cast<QWidget*>(DBLookupComboBox3)})
        cor(w, "red");
    for (QWidget* w : {static_cast<QWidget*>(DBLookupComboBox1), static_cast<QWidget*>(DBLCBFunc)})
        cor(w, "aqua");
    for (QWidget* w : {static_cast<QWidget*>(lblTotalServ), static_cast<QWidget*>(lblTotalProd)})
        cor(w, "blue");
}

void Tfrmprestserv3::AtualizarTela() {
    Tfrmprestserv::AtualizarTela();
    if (!m_atendimento)
        return;
    const bool e = Dados().Editando();
    for (QPushButton* b :
         {BitBtnCalcParc, btnIncluirParcela, btnExcluirParcela, btnSalvarParcela, btnCancelarParcela})
        b->setEnabled(e);
    // Printing the animal's record needs an attendance already stored and not in edit: code 15
    // while browsing enables it, the same code in edit or a code of 0 does not.
    BitBtn1->setEnabled(!e && Dados().CodServ() > 0);
    DBGrid3->SetReadOnly(!e);
    // Paid amounts and dates read as the amounts and due dates do.
    if (TDBQuery& v = Dados().ZTVcto(); v.Active()) {
        // The formats belong to the query's field objects, so they are set on each refresh and not
        // just once; FindField gives null when the column is absent.
        if (TField* f = v.FindField(QStringLiteral("VALORPAGO")))
            f->DisplayFormat = QStringLiteral("#,##0.00");
        if (TField* f = v.FindField(QStringLiteral("DATAPAGTO")))
            f->DisplayFormat = QStringLiteral("dd/mm/yyyy");
    }
    // Runs after the base refresh, which could have brought one of the listed controls back into
    // view.
    ocultar();
}

void Tfrmprestserv3::IncluirAtendimento() {
    protegido([&] {
        // The product entry row is hidden in this layout, but its edits still exist, so text left
        // in them is cleared before the new attendance starts.
        for (QLineEdit* e : {EditCodigo, EditQtde, EditDescricao, EditValor})
            e->clear();
        m_atendimento->Incluir();
    });
    PageControl->setCurrentWidget(TabFinanceiro);
    // The attendance starts by finding the animal by name; leaving this field is what starts that
    // search, in eventFilter.
    MaskEditPLACA->setFocus();
    AtualizarTela();
}

void Tfrmprestserv3::BitBtnCalcParcClick() {
    // The amount and payment form as typed, before the charge reads them.
    DBEdit16->Binding().FocusLeft();
    protegido([&] { m_atendimento->GerarCobranca(); });
    AtualizarTela();
}

void Tfrmprestserv3::BitBtn1Click() {
    protegido([&] { m_atendimento->FichaDoAnimal(); });
}

bool Tfrmprestserv3::eventFilter(QObject* o, QEvent* e) {
    auto& d = Dados();
    if (o == MaskEditPLACA && e->type() == QEvent::FocusOut) {
        // Outside an edit there is no attendance to receive the animal, so leaving the field does
        // nothing.
        if (!d.Editando())
            return false;
        // Nenhum stands if the search fails inside protegido, and the focus then goes where the
        // operator was taking it.
        AtendimentoAnimal::FocoBusca foco = AtendimentoAnimal::FocoBusca::Nenhum;
        protegido([&] { foco = m_atendimento->SairNomeAnimal(MaskEditPLACA->text(), AbrirClientesPorNome); });
        MaskEditPLACA->clear();
        if (foco == AtendimentoAnimal::FocoBusca::CodCliente)
            DBEdit8->setFocus();
        else if (foco == AtendimentoAnimal::FocoBusca::DataAtendimento)
            DBEditUltimoAtendimento->setFocus();
        AtualizarTela();
        // false lets the field finish its own FocusOut. Returning here also keeps the base
        // document's filter from handling the same event.
        return false;
    }
    if (o == DBLookupComboBox3 && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1) {
        if (AbrirCadastroAnimal) {
            const TDBQuery& s = d.ZTPrestServ();
            // A new attendance in edit counts even if the query reads as empty. With no order at
            // all the codes go as 0 and 0, and the fields are not read.
            const bool ha = s.Active() && (!s.IsEmpty() || d.Editando());
            AbrirCadastroAnimal(ha ? s.FieldByName(QStringLiteral("CODCLI")).AsInteger() : 0,
                                ha ? s.FieldByName(QStringLiteral("CODVEICULO")).AsInteger() : 0);
        }
        // F1 is consumed even when AbrirCadastroAnimal is not set, so the combo does not receive
        // the key.
        return true;
    }
    // The clinical history keeps the case of what is typed.
    if (o == DBMemoDESC_SERV)
        return QWidget::eventFilter(o, e);
    // Other events go on to the standard document's filter. Those of the memo have gone to
    // QWidget's instead, which stops nothing.
    return Tfrmprestserv::eventFilter(o, e);
}
