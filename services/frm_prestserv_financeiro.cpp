/*
 * Lays out the payment tab of a service order and turns its clicks and keys into calls on
 * ParcelasServico or on the instalment dataset. The order's own fields are bound to one data
 * source and the grid to another, both taken from the PrestServDados passed in. Actions started in
 * the tab go through protegido, which ends in AtualizarBotoes, so the enabled controls follow the
 * order's editing state and that of the instalment row. The document form creates the rules first,
 * then the tab around its existing grid.
 */
#include "services/frm_prestserv_financeiro.h"

#include "data/tdm.h"
#include "platform/base/ini_file.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "platform/ui/telas_comuns.h"
#include "services/frm_prestserv.h"
#include "services/prestserv_dados.h"
#include "services/telas_servicos_comuns.h"
#include "services/prestserv_parcelas.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using talvex::services::ParcelasServico;
using talvex::services::PrestServDados;

// Both references are kept, not copied, so the order data and the instalment rules must outlive
// any use of the tab. The lookup lists are just bound here; AtualizarBotoes opens them when the
// order enters editing.
TFinanceiroPrestServ::TFinanceiroPrestServ(PrestServDados& os, ParcelasServico& parcelas, TDBGrid* grade,
                                           QWidget* parent)
    : QWidget(parent), m_os(os), m_parcelas(parcelas) {
    setObjectName(QStringLiteral("TabFinanceiro"));
    using talvex::ui::tela::campo;
    using talvex::ui::tela::lista;
    TDataSource* fonte = &os.FontePrestServ();
    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Forma de Pagamento:"), this), 0, 0);
    DBLookupComboBox2 = lista(this, fonte, "CODFORMAPAGTO", &parcelas.FonteFormaPagto(), "CODFORMAPAGTO",
                              "DESCFORMAPAGTO", "DBLookupComboBox2");
    g->addWidget(DBLookupComboBox2, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Dia Vcto:"), this), 0, 2);
    DBEditDiaVcto = campo(this, fonte, "DIAVCTO", "DBEditDiaVcto");
    DBEditDiaVcto->setMaximumWidth(60);
    g->addWidget(DBEditDiaVcto, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Vcto Promissória:"), this), 0, 4);
    DBEdit23 = campo(this, fonte, "VCTO_DUPLICATA", "DBEdit23");
    DBEdit23->setMaximumWidth(110);
    g->addWidget(DBEdit23, 0, 5);
    g->addWidget(new QLabel(QStringLiteral("Departamento:"), this), 0, 6);
    DBLookupComboBoxDepto = lista(this, fonte, "CODDEPTO", &parcelas.FonteDepto(), "CODDEPTO", "DESCRICAO",
                                  "DBLookupComboBoxDepto");
    g->addWidget(DBLookupComboBoxDepto, 0, 7);
    BitBtnCalcParc = talvex::ui::tela::botao(this, QStringLiteral("Calcular Parcelas"), "BitBtnCalcParc");
    g->addWidget(BitBtnCalcParc, 0, 8);
    g->setColumnStretch(1, 2);
    g->setColumnStretch(7, 1);
    raiz->addLayout(g);

    DBGrid3 = grade ? grade : new TDBGrid(this);
    DBGrid3->setObjectName(QStringLiteral("DBGrid3"));
    DBGrid3->SetDataSource(&os.FonteVcto());
    DBGrid3->Model()->SetColumns(
        {{QStringLiteral("PARCELA"), QStringLiteral("Parc."), 5},
         {QStringLiteral("VCTO"), QStringLiteral("Vencimento"), 13},
         {QStringLiteral("VALOR"), QStringLiteral("Valor"), 11},
         // "Tipo Pagto": picked from the list (or none) or typed.
         {QStringLiteral("TIPOPAGTO"), QStringLiteral("Tipo Pagto"), 16, true, talvex::services::tela::tiposPagtoGrade()},
         {QStringLiteral("PAGTOEFETIVADO"), QStringLiteral("PG"), 3},
         {QStringLiteral("DATAPAGTO"), QStringLiteral("Data Pagto"), 11},
         {QStringLiteral("VALORPAGO"), QStringLiteral("Valor Pago"), 11},
         {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição do Recebimento"), 40}});
    DBGrid3->Model()->UpperCaseTyping = true;
    // What says an instalment is paid is written with its entry, not typed: the number its entries are found
    // by, the payment columns, and the amount of a paid one.
    DBGrid3->Model()->OnCellReadOnly = [&os](int row, const TField& f) {
        const QString c = f.FieldName();
        if (c == QLatin1String("PARCELA") || c == QLatin1String("PAGTOEFETIVADO") ||
            c == QLatin1String("DATAPAGTO") || c == QLatin1String("VALORPAGO"))
            return true;
        // The row asked about is read, not the dataset's current record. A row with NP 1 has its
        // VALOR locked, while a row with NP 0 can still have its amount typed.
        return c == QLatin1String("VALOR") && os.ZTVcto().ValueAt(row, QStringLiteral("NP")).toInt() == 1;
    };
    connect(DBGrid3->Model(), &TDataSetModel::EditError, this,
            [](const QString& m) { MessageDlg(m, mtError, {mbOK}, 0); });
    // Typing in a cell can take the dataset out of browsing without any button being used; this
    // refresh then turns the post and cancel buttons on and the delete and edit buttons off.
    connect(DBGrid3->Model(), &QAbstractItemModel::dataChanged, this, [this] { AtualizarBotoes(); });
    DBGrid3->installEventFilter(this);
    raiz->addWidget(DBGrid3, 1);
    DBGrid3->show(); // a grid taken in from a tab page comes hidden

    auto* nav = new QHBoxLayout;
    const auto botao = [&](QToolButton*& b, talvex::ui::Icone icone, const char* nome) {
        b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(nome));
        talvex::ui::PorIcone(b, icone);
        nav->addWidget(b);
    };
    botao(btnExcluirParc, talvex::ui::Icone::Excluir, "btnExcluirParc");
    botao(btnAlterarParc, talvex::ui::Icone::Alterar, "btnAlterarParc");
    botao(btnGravarParc, talvex::ui::Icone::Gravar, "btnGravarParc");
    botao(btnCancelarParc, talvex::ui::Icone::Cancelar, "btnCancelarParc");
    nav->addStretch(1);
    raiz->addLayout(nav);

    // This local is a reference to the order's dataset, so the handlers below that capture it go
    // on reaching that dataset after the constructor has returned.
    TDBQuery& vcto = os.ZTVcto();
    connect(btnExcluirParc, &QToolButton::clicked, this,
            [this] { protegido([this] { m_parcelas.Excluir(); }); });
    connect(btnAlterarParc, &QToolButton::clicked, this, [this, &vcto] {
        protegido([&] {
            if (m_os.Editando() && vcto.Active() && !vcto.IsEmpty())
                vcto.Edit();
        });
    });
    // Post and, below, Cancel apply to a row being inserted or edited. In dsBrowse there is
    // nothing pending, so both handlers leave the dataset alone.
    connect(btnGravarParc, &QToolButton::clicked, this, [this, &vcto] {
        protegido([&] {
            if (vcto.Active() && vcto.State() != TDataSetState::dsBrowse)
                vcto.Post();
        });
    });
    connect(btnCancelarParc, &QToolButton::clicked, this, [this, &vcto] {
        protegido([&] {
            if (vcto.Active() && vcto.State() != TDataSetState::dsBrowse)
                vcto.Cancel();
        });
    });
    m_parcelas.OnFoco = [this](const QString& caixa) {
        if (caixa == QLatin1String("vctoPromissoria"))
            DBEdit23->setFocus();
        else
            DBGrid3->setFocus(); // off the row just posted, as "Total Geral:" is
    };
    AtualizarBotoes();
}

TFinanceiroPrestServ::~TFinanceiroPrestServ() = default;

template <class F> void TFinanceiroPrestServ::protegido(F&& acao) {
    // The helper is called by its full name because the plain one would find this member again.
    // The refresh comes after the action, when the dataset has its new state.
    talvex::ui::tela::protegido(acao);
    AtualizarBotoes();
}

void TFinanceiroPrestServ::BitBtnCalcParcClick() {
    protegido([this] { m_parcelas.BitBtnCalcParcClick(); });
}

void TFinanceiroPrestServ::AtualizarBotoes() {
    const bool ed = m_os.Editando();
    // The lists are read on the change from browsing to editing, not at later refreshes of the
    // same edit. The shared helper is used instead of the member protegido, which would call
    // AtualizarBotoes again with m_editando still false and so never end.
    if (ed && !m_editando)
        talvex::ui::tela::protegido([this] { m_parcelas.AbrirListas(); });
    m_editando = ed;
    TDBQuery& vcto = m_os.ZTVcto();
    if (vcto.Active())
        for (const auto& [coluna, formato] :
             {std::pair{"DATAPAGTO", "dd/mm/yyyy"}, std::pair{"VALORPAGO", "#,##0.00"}})
            if (TField* f = vcto.FindField(QString::fromLatin1(coluna)))
                f->DisplayFormat = QString::fromLatin1(formato);
    // True while an instalment is being inserted or edited. With the order in editing, false
    // enables delete and edit, true enables post and cancel; with the order in browsing the four
    // stay off.
    const bool linha = vcto.Active() && vcto.State() != TDataSetState::dsBrowse;
    for (QWidget* w : {static_cast<QWidget*>(DBLookupComboBox2), static_cast<QWidget*>(DBEditDiaVcto),
                       static_cast<QWidget*>(DBEdit23), static_cast<QWidget*>(DBLookupComboBoxDepto),
                       static_cast<QWidget*>(BitBtnCalcParc)})
        w->setEnabled(ed);
    DBGrid3->SetReadOnly(!ed);
    // A double click is the payment receipt's, not an edit.
    if (ed)
        DBGrid3->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    btnExcluirParc->setEnabled(ed && !linha);
    btnAlterarParc->setEnabled(ed && !linha);
    btnGravarParc->setEnabled(ed && linha);
    btnCancelarParc->setEnabled(ed && linha);
}

bool TFinanceiroPrestServ::eventFilter(QObject* o, QEvent* e) {
    if (o == DBGrid3 && e->type() == QEvent::KeyPress && m_os.Editando()) {
        auto* k = static_cast<QKeyEvent*>(e);
        TDBQuery& vcto = m_os.ZTVcto();
        // An empty set counts as standing on the last row, so Down can add the first instalment.
        // With three rows, Down on row 3 adds a fourth, while on row 2 the key is left to the
        // grid.
        const bool ultima = vcto.Active() && (vcto.IsEmpty() || vcto.RecNo() == vcto.RecordCount());
        if (k->key() == Qt::Key_Insert ||
            (k->key() == Qt::Key_Down && ultima && k->modifiers() == Qt::NoModifier)) {
            protegido([this] { m_parcelas.IncluirParcela(); });
            return true;
        }
        // Ctrl is tested as a bit, so Ctrl+Shift+Delete also deletes the row, and Delete alone
        // goes on to the grid. Returning true ends the key here.
        if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)) {
            protegido([this] { m_parcelas.Excluir(); });
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// The document's side of the tab: the instalments' rules on its order, the tab in place of the plain
// instalment grid (which it takes in), and "&Finalizar Serviço" beside the editing commands.
void Tfrmprestserv::montarFinanceiro() {
    auto& d = *m_dados;
    m_parcelas = std::make_unique<ParcelasServico>(d);
    m_parcelas->Ini = dm ? dm->Ini.get() : nullptr;
    m_parcelas->Dono = this;
    // The grid's position is read while it is still a page. removeTab takes the page out without
    // deleting the grid, and the new tab then goes in at the same index, so the other tabs keep
    // their order.
    const int aba = PageControl->indexOf(DBGrid3);
    PageControl->removeTab(aba);
    Financeiro = new TFinanceiroPrestServ(d, *m_parcelas, DBGrid3, this);
    PageControl->insertTab(aba, Financeiro, QStringLiteral("Financeiro"));
    BitBtn2 = talvex::ui::tela::botao(this, QStringLiteral("&Finalizar Serviço"), "BitBtn2");
    LinhaComandos->insertWidget(LinhaComandos->indexOf(BitBtnImp) + 1, BitBtn2);
    connect(BitBtn2, &QPushButton::clicked, this, &Tfrmprestserv::BitBtn2Click);
    // The click goes through the form, not straight to the tab, because the form has to refresh
    // the rest of the screen after the calculation.
    connect(Financeiro->BitBtnCalcParc, &QPushButton::clicked, this, &Tfrmprestserv::BitBtnCalcParcClick);
}

void Tfrmprestserv::BitBtn2Click() {
    talvex::ui::tela::protegido([&] { talvex::services::FinalizarServico(*m_dados); });
    AtualizarTela();
}

void Tfrmprestserv::BitBtnCalcParcClick() {
    Financeiro->BitBtnCalcParcClick();
    AtualizarTela();
}
