// The rental document's "Financeiro" and "Renovação" tabs and its "&Finalizar OS" button.
#include "platform/base/dialogs.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "platform/ui/edicao_pendente.h"
#include "platform/ui/telas_comuns.h"
#include "services/frm_prestserv2.h"
#include "services/prestserv_renovacao.h"
#include "services/servicos_comuns.h"
#include "services/telas_servicos_comuns.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using talvex::services::RenovacoesOS;
using talvex::ui::tela::botao;
using talvex::ui::tela::lista;
using talvex::ui::tela::protegido;

namespace {
// Active is tested first, so State is read only on an open query; a row being inserted counts as
// in edit just like one reopened for change.
bool emEdicao(const TDBQuery& d) {
    return d.Active() && (d.State() == TDataSetState::dsInsert || d.State() == TDataSetState::dsEdit);
}

// Each entry holds a reference to the form's own pointer member, so one table both describes a
// button and says where to keep it. The entries live only for the call that builds the row.
struct BotaoNavegadorRenovacao {
    QPushButton*& b;
    const char* texto;
    const char* nome;
    const char* dica;
};
// A navigator's buttons: the symbol or verb, with what it does as the hint.
void navegadorRenovacao(QHBoxLayout* h, QWidget* pai, std::initializer_list<BotaoNavegadorRenovacao> botoes) {
    for (const BotaoNavegadorRenovacao& x : botoes) {
        // The entry is const, yet the assignment passes through its reference and fills the form's
        // member. The texts go through fromUtf8 because some hold accents, and the minus sign "−"
        // is outside ASCII.
        x.b = botao(pai, QString::fromUtf8(x.texto), x.nome, QString::fromUtf8(x.dica));
        h->addWidget(x.b);
    }
}
} // namespace

// The pages come first because ligarFinanceiroRenovacao connects the buttons they create.
// OnAlterado may call AtualizarTela at any moment after this: until BitBtn2 exists, that method
// returns before it touches the controls of these tabs.
void TfrmPrestServ2::montarFinanceiroRenovacao() {
    auto& d = Dados();
    RenovacoesOS& r = d.Renovacoes();
    r.Dono = this;
    r.OnAlterado = [this] { AtualizarTela(); };
    montarAbaFinanceiro();
    montarAbaRenovacao();
    ligarFinanceiroRenovacao();
}

// "Financeiro": this layout's page takes the place of the standard one.
void TfrmPrestServ2::montarAbaFinanceiro() {
    auto& d = Dados();
    RenovacoesOS& r = d.Renovacoes();
    TDataSource* os = &d.FontePrestServ();
    TabFinanceiro = new QWidget(this);
    auto* v = new QVBoxLayout(TabFinanceiro);
    auto* cab = new QHBoxLayout;
    cab->addWidget(new QLabel(QStringLiteral("Forma de Pagamento:"), TabFinanceiro));
    DBLookupComboBoxFormaPagto = lista(TabFinanceiro, os, "CODFORMAPAGTO", &r.FonteFormaPagto(),
                                       "CODFORMAPAGTO", "DESCFORMAPAGTO", "DBLookupComboBoxFormaPagto");
    DBLookupComboBoxFormaPagto->setMinimumWidth(200);
    cab->addWidget(DBLookupComboBoxFormaPagto);
    cab->addWidget(new QLabel(QStringLiteral("Departamento:"), TabFinanceiro));
    DBLookupComboBoxDepto = lista(TabFinanceiro, os, "CODDEPTO", &r.FonteDepto(), "CODDEPTO", "DESCRICAO",
                                  "DBLookupComboBoxDepto");
    DBLookupComboBoxDepto->setMinimumWidth(160);
    cab->addWidget(DBLookupComboBoxDepto);
    // The due date the order's promissory note ("Promi&ssória") is printed with.
    cab->addWidget(new QLabel(QStringLiteral("Vcto Promissória:"), TabFinanceiro));
    DBEdit23 = talvex::ui::tela::campo(TabFinanceiro, os, "VCTO_DUPLICATA", "DBEdit23");
    DBEdit23->setMaximumWidth(100);
    cab->addWidget(DBEdit23);
    BitBtnCalcParc = botao(TabFinanceiro, QStringLiteral("Calcular Parcelas"), "BitBtnCalcParc");
    cab->addWidget(BitBtnCalcParc);
    cab->addStretch();
    v->addLayout(cab);
    // The instalments' navigator on a line of its own, so the page keeps within the document's width.
    auto* navParcelas = new QHBoxLayout;
    navegadorRenovacao(
        navParcelas, TabFinanceiro,
        {{btnIncluirParcela, "+", "btnIncluirParcela", "Incluir parcela"},
         {btnExcluirParcela, "−", "btnExcluirParcela", "Excluir parcela"},
         {btnAlterarParcela, "Alterar", "btnAlterarParcela", "Alterar parcela"},
         {btnGravarParcela, "Gravar", "btnGravarParcela", "Gravar parcela"},
         {btnCancelarParcela, "Cancelar", "btnCancelarParcela", "Cancelar alteração da parcela"}});
    navParcelas->addStretch();
    v->addLayout(navParcelas);
    DBGridParcelas = new TDBGrid(TabFinanceiro);
    DBGridParcelas->setObjectName(QStringLiteral("DBGridParcelas"));
    DBGridParcelas->SetDataSource(&d.FonteVcto());
    DBGridParcelas->SetMultiSelect(true);
    // The grid as a whole is open to typing; the real lock is decided cell by cell in
    // OnCellReadOnly below.
    DBGridParcelas->SetReadOnly(false);
    DBGridParcelas->Model()->UpperCaseTyping = true;
    DBGridParcelas->Model()->SetColumns(
        {{QStringLiteral("PARCELA"), QStringLiteral("Parc."), 5},
         {QStringLiteral("N_RENOVACAO_VCTO"), QStringLiteral("Nº Ren."), 6},
         {QStringLiteral("N_FATURA"), QStringLiteral("Nº Fatura"), 8},
         {QStringLiteral("DATA_FATURA"), QStringLiteral("Data Fatura"), 12},
         {QStringLiteral("VCTO"), QStringLiteral("Vencimento"), 12},
         {QStringLiteral("VALOR"), QStringLiteral("Valor"), 11},
         {QStringLiteral("TIPOPAGTO"), QStringLiteral("Tipo Pagto"), 14, true,
          talvex::services::tela::tiposPagtoGrade()},
         {QStringLiteral("PAGTOEFETIVADO"), QStringLiteral("PG"), 3},
         {QStringLiteral("DATAPAGTO"), QStringLiteral("Data Pagto"), 12},
         {QStringLiteral("VALORPAGO"), QStringLiteral("Valor Pago"), 11},
         {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição do Recebimento"), 30}});
    // What the operator may change in an instalment being edited; the rest is the program's. The amount of
    // a received instalment is that of its entries, as on the standard document.
    DBGridParcelas->Model()->OnCellReadOnly = [&d](int row, const TField& f) {
        // The value is read from the row being asked about, not from the current record, since the
        // grid asks about other rows too. With the order and the instalment in edit, a row with NP
        // = 1 keeps VALOR locked while VCTO and DESCRICAO stay open; with NP = 0 all three are
        // open.
        if (f.FieldName() == QLatin1String("VALOR") &&
            d.ZTVcto().ValueAt(row, QStringLiteral("NP")).toInt() == 1)
            return true;
        // Both the order and the instalment query must be in edit, so cells stay locked on an
        // order that is only browsed, and also on an edited order until an instalment is opened,
        // for instance by "Alterar". Columns outside this list, such as N_FATURA or
        // PAGTOEFETIVADO, are locked in any state.
        return !d.Editando() || !emEdicao(d.ZTVcto()) ||
               !QStringList{QStringLiteral("VCTO"), QStringLiteral("VALOR"), QStringLiteral("TIPOPAGTO"),
                            QStringLiteral("DESCRICAO")}
                    .contains(f.FieldName());
    };
    v->addWidget(DBGridParcelas, 1);
    // The new page goes in at the index of the one removed, so the tabs keep their order.
    // removeTab does not delete a page: the old one stays alive, hidden, and pointers to its
    // controls remain valid. The loop stops there, as the tabs have just been rearranged.
    for (int i = 0; i < PageControl->count(); ++i)
        if (PageControl->tabText(i) == QLatin1String("Financeiro")) {
            QWidget* padrao = PageControl->widget(i);
            PageControl->removeTab(i);
            padrao->hide();
            PageControl->insertTab(i, TabFinanceiro, QStringLiteral("Financeiro"));
            break;
        }
    // indexOf gives -1 when no tab had that caption and nothing was replaced; the page then goes
    // after the last tab.
    if (PageControl->indexOf(TabFinanceiro) < 0)
        PageControl->addTab(TabFinanceiro, QStringLiteral("Financeiro"));
}

// "Renovação": the renewals with their navigator, which works while the order is only browsed too.
void TfrmPrestServ2::montarAbaRenovacao() {
    RenovacoesOS& r = Dados().Renovacoes();
    TabRenovacao = new QWidget(this);
    auto* vr = new QVBoxLayout(TabRenovacao);
    auto* nav = new QHBoxLayout;
    navegadorRenovacao(nav, TabRenovacao,
                       {{btnIncluirRenovacao, "+", "btnIncluirRenovacao", "Incluir renovação"},
                        {btnExcluirRenovacao, "−", "btnExcluirRenovacao", "Excluir renovação"},
                        {btnGravarRenovacao, "Gravar", "btnGravarRenovacao", "Gravar renovação"}});
    nav->addStretch();
    vr->addLayout(nav);
    DBGridRenovacao = new TDBGrid(TabRenovacao);
    DBGridRenovacao->setObjectName(QStringLiteral("DBGridRenovacao"));
    DBGridRenovacao->SetDataSource(&r.FonteRenovacao());
    DBGridRenovacao->SetReadOnly(false);
    DBGridRenovacao->Model()->SetColumns({{QStringLiteral("N_RENOVACAO"), QStringLiteral("Nº Renovação"), 15},
                                          {QStringLiteral("DATA_INICIO"), QStringLiteral("Data Início"), 12},
                                          {QStringLiteral("DATA_FIM"), QStringLiteral("Data Fim"), 12},
                                          {QStringLiteral("qtdeDias"), QStringLiteral("Qtde Dias"), 10},
                                          {QStringLiteral("VALOR"), QStringLiteral("Valor"), 12}});
    // Unlike the instalments, the lock looks only at the column, never at the order's state,
    // because a renewal may be typed on a browsed order. The number and qtdeDias are shown but
    // cannot be typed.
    DBGridRenovacao->Model()->OnCellReadOnly = [](int, const TField& f) {
        return !QStringList{QStringLiteral("DATA_INICIO"), QStringLiteral("DATA_FIM"),
                            QStringLiteral("VALOR")}
                    .contains(f.FieldName());
    };
    vr->addWidget(DBGridRenovacao, 1);
    PageControl->addTab(TabRenovacao, QStringLiteral("Renovação"));
}

void TfrmPrestServ2::ligarFinanceiroRenovacao() {
    // "&Finalizar OS" among the order's outputs, in the standard finishing button's place.
    if (Tfrmprestserv::BitBtn2)
        Tfrmprestserv::BitBtn2->hide();
    // This class declares its own BitBtn2, which hides the base member of the same name; that is
    // why the standard button above is reached by its qualified name. From this assignment on,
    // AtualizarTela also handles the buttons of the two tabs.
    BitBtn2 = botao(this, QStringLiteral("&Finalizar OS"), "BitBtn2", QStringLiteral("Finalizar OS"));
    LinhaSaidas->insertWidget(0, BitBtn2);

    // Gives a button its action, run inside protegido, followed by a refresh. The refresh stands
    // outside the guarded part so that it does not depend on the action reaching its end.
    const auto acao = [this](QPushButton* b, auto f) {
        connect(b, &QPushButton::clicked, this, [this, f] {
            protegido(f);
            AtualizarTela();
        });
    };
    // After instalments are made the focus goes to "Total Geral:", to compare them with the order's total.
    lblTotalGeral->setFocusPolicy(Qt::StrongFocus);
    // The focus moves only while the order is in edit; on a browsed order it stays where it was.
    acao(BitBtnCalcParc, [this] {
        Dados().Renovacoes().CalcularParcelas();
        if (Dados().Editando())
            lblTotalGeral->setFocus();
    });
    // IncluirParcela tells whether instalments were made; when it answers false the focus stays
    // put.
    acao(btnIncluirParcela, [this] {
        if (Dados().Renovacoes().IncluirParcela())
            lblTotalGeral->setFocus();
    });
    acao(btnExcluirParcela, [this] { Dados().Renovacoes().ExcluirParcela(); });
    // Opens the current instalment for typing, which is what unlocks its cells in OnCellReadOnly.
    // It needs the order in edit and at least one row to open.
    acao(btnAlterarParcela, [this] {
        TDBQuery& p = Dados().ZTVcto();
        if (Dados().Editando() && p.Active() && !p.IsEmpty())
            p.Edit();
    });
    acao(btnGravarParcela, [this] { Dados().Renovacoes().PostarParcela(); });
    // Undoes only the instalment being typed; the order's own edit goes on.
    acao(btnCancelarParcela, [this] {
        if (emEdicao(Dados().ZTVcto()))
            Dados().ZTVcto().Cancel();
    });
    acao(btnIncluirRenovacao, [this] { Dados().Renovacoes().IncluirRenovacao(); });
    acao(btnExcluirRenovacao, [this] { Dados().Renovacoes().ExcluirRenovacao(); });
    acao(btnGravarRenovacao, [this] { Dados().Renovacoes().GravarRenovacao(); });
    // Connected directly and not through acao, since BitBtn2Click does its own guarding and
    // refresh.
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmPrestServ2::BitBtn2Click);
    // "&Incluir", "&Alterar" and the service invoice load the order afresh: a renewal typed on the browsed
    // one is asked about first. Only a handler found in its place is guarded, so none runs twice.
    for (auto [b, f] : {std::pair{BitBtnIncluir, &Tfrmprestserv::BitBtnIncluirClick},
                        std::pair{BitBtnAlterar, &Tfrmprestserv::BitBtnAlterarClick},
                        std::pair{BitBtnNF, &Tfrmprestserv::BitBtnNFClick}})
        if (disconnect(b, &QPushButton::clicked, this, f))
            connect(b, &QPushButton::clicked, this, [this, f] {
                // When the operator chooses to stay, the click ends here, with the order and the
                // typed renewal untouched.
                if (PodeSairDaOS())
                    (this->*f)();
            });
}

// True for an order in edit and also for a browsed order with a renewal still to be posted. The
// cast is there only to reach Dados() from a const method.
bool TfrmPrestServ2::EmEdicao() const {
    auto* tela = const_cast<TfrmPrestServ2*>(this);
    return Tfrmprestserv::EmEdicao() || tela->Dados().Renovacoes().RenovacaoPendente();
}

// With the order in edit the base class saves it; otherwise the only thing that can be pending is
// a renewal, and that alone is posted.
bool TfrmPrestServ2::SalvarEdicao() {
    if (Dados().Editando())
        return Tfrmprestserv::SalvarEdicao();
    RenovacoesOS& r = Dados().Renovacoes();
    // A renewal refused (with its message) keeps the operator on the order.
    bool ok = false;
    // ok starts as false, so a posting that ends in an exception counts as not saved.
    protegido([&] { ok = r.GravarRenovacao(); });
    AtualizarTela();
    // Both tests are needed: the posting must report success and leave no renewal pending, or the
    // caller would leave the order with one still typed.
    return ok && !r.RenovacaoPendente();
}

// Mirrors SalvarEdicao: an order in edit is dropped by the base class, a browsed one loses only
// its typed renewal.
void TfrmPrestServ2::DescartarEdicao() {
    if (Dados().Editando()) {
        Tfrmprestserv::DescartarEdicao();
        return;
    }
    Dados().Renovacoes().DescartarRenovacao();
    AtualizarTela();
}

// Before another order is loaded over a browsed one: the renewal typed on it, shown on its tab, is posted,
// dropped or kept with the order ("Salvar as alterações?", as for the order's own edits).
bool TfrmPrestServ2::PodeSairDaOS() {
    // An order in edit passes at once, since this question concerns only a renewal typed on a
    // browsed order.
    if (Dados().Editando() || !Dados().Renovacoes().RenovacaoPendente())
        return true;
    PageControl->setCurrentWidget(TabRenovacao);
    return talvex::ui::ConfirmarFechamento(this);
}

// An empty "Número:", or one with letters only, passes without a question; "123" leads to
// PodeSairDaOS, as it would load another order.
bool TfrmPrestServ2::PodeBuscarOS() {
    return talvex::services::comum::soDigitos(Edit2->text()).isEmpty() || PodeSairDaOS();
}

void TfrmPrestServ2::BitBtn2Click() {
    // Finishing or reopening reloads the order.
    if (!PodeSairDaOS())
        return;
    // fnNada stands if FinalizarOS fails inside protegido, so the focus is then left alone.
    RenovacoesOS::TFinalizacao r = RenovacoesOS::TFinalizacao::fnNada;
    protegido([&] { r = Dados().Renovacoes().FinalizarOS(); });
    if (r == RenovacoesOS::TFinalizacao::fnDataAtualizada)
        DBEdit3->setFocus();
    AtualizarTela();
}

// The base refresh runs first and this layout's states are set over it. It can be called while the
// screen is still being built, hence the tests on PainelSaida and BitBtn2.
void TfrmPrestServ2::AtualizarTela() {
    Tfrmprestserv::AtualizarTela();
    auto& d = Dados();
    const TDBQuery& s = d.ZTPrestServ();
    const bool editando = d.Editando();
    if (PainelSaida) {
        // The outputs need an order that exists and is not in edit, so they never run over changes
        // still being typed. The WhatsApp button also needs the gateway connected.
        const bool pronto = !editando && s.Active() && !s.IsEmpty();
        for (QPushButton* b : PainelSaida->findChildren<QPushButton*>())
            b->setEnabled(pronto && (b != btWhatsApp || m_whatsAppConectado));
    }
    // BitBtn2 is created after both tabs, so once it is set the other buttons and fields used
    // below exist too.
    if (!BitBtn2)
        return;
    // An order in edit counts as present even while the query reads as empty. Browsing an order
    // enables finishing and renewals but not instalments; editing it enables instalments and
    // renewals but not finishing; with no order all of them are off.
    const bool ha = s.Active() && (!s.IsEmpty() || editando);
    BitBtn2->setEnabled(!editando && ha);
    for (QPushButton* b : {BitBtnCalcParc, btnIncluirParcela, btnExcluirParcela, btnAlterarParcela,
                           btnGravarParcela, btnCancelarParcela})
        b->setEnabled(editando);
    for (QPushButton* b : {btnIncluirRenovacao, btnExcluirRenovacao, btnGravarRenovacao})
        b->setEnabled(ha);
    for (QWidget* c : {static_cast<QWidget*>(DBLookupComboBoxFormaPagto),
                       static_cast<QWidget*>(DBLookupComboBoxDepto), static_cast<QWidget*>(DBEdit23)})
        c->setEnabled(editando);
}
