/*
 * Runs the cash register screen: the session with its balances, the list of debit and credit
 * entries with an editor below it, and the reports. Button handlers check the state, call Dados
 * inside Tentar, which reports success as a bool, and then call mostrarSessao to repaint from what
 * Dados holds. Two edits can be pending, an entry (m_editando) and the session's own fields
 * (m_alterandoCaixa); EmEdicao joins them, and reloading or changing the register number waits
 * until both are over. m_editando is -1 when idle, 0 for a new entry and otherwise the key of the
 * entry being changed.
 */
#include "finance/frm_mov_caixa.h"

#include "components/ruve_pos_printer.h"
#include "finance/caixa.h"
#include "finance/finance_exceptions.h"
#include "finance/frm_transferencia.h"
#include "finance/movimentos.h"
#include "finance/telas_caixa.h"
#include "fiscaltables/tela_comum.h"
#include "platform/base/dialogs.h"
#include "platform/base/format_settings.h"
#include "platform/base/ini_file.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QShowEvent>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

using talvex::finance::EFinanceiro;
using talvex::finance::MovCaixa;
using talvex::fiscal::Ampulheta;
using talvex::fiscal::Tentar;
namespace tela = talvex::finance::tela;

// The widgets must all be built before ligarComandos connects them and editor touches them. The
// company dataset and the printer function are only stored here and come into use when a report is
// printed. Without a register number the constructor stops early and loads no session.
Tfrmmovcaixa::Tfrmmovcaixa(const talvex::finance::ConsultasCaixa& dados, const TDataSet* empresa,
                           const QString& computador, std::function<TRUVePosPrinter*()> impressora,
                           QWidget* parent)
    : QWidget(parent), Dados(std::make_unique<MovCaixa>(dados, dados.ZConnectionDB->User, computador)),
      m_q(dados), m_empresa(empresa), m_impressora(std::move(impressora)),
      m_fonteTotais(std::make_unique<TDataSource>(dados.ZQDespCaixa)) {
    setWindowTitle(QStringLiteral("Caixa"));
    setObjectName(QStringLiteral("frmmovcaixa"));
    auto* raiz = new QVBoxLayout(this);
    montarCaixa(raiz);
    montarLancamentos(raiz);
    ligarComandos();
    editor(false);

    // "&Alterar Caixa" is for users outside the group "user"; the server refuses the rest to that group.
    const QString grupo = tela::GrupoDoUsuario(*m_q.ZConnectionDB);
    // An empty group counts as no permission, so a user whose group is not known cannot alter the
    // session.
    m_podeAlterarCaixa = !grupo.isEmpty() && grupo != QLatin1String("user");
    spnNCaixa->setValue(Dados->NCaixa());
    comandosDoCaixa();
    if (Dados->NCaixa() <= 0) {
        ApplicationMessageBox(
            QStringLiteral("Parametrize o número do caixa!\nInforme o número deste caixa em "
                           "\"Nº do Caixa\" e clique em \"Definir\"."),
            QStringLiteral("Atenção!"), MB_ICONWARNING);
        spnNCaixa->setFocus();
        return;
    }
    Tentar(QString(), [this] { Dados->Carregar(); });
    mostrarSessao();
}

// Without a register number only the number can be set.
void Tfrmmovcaixa::comandosDoCaixa() {
    const bool comCaixa = Dados->NCaixa() > 0;
    // This has to run first: editor(false) enables the include, delete and change buttons, which
    // are disabled again below when there is no register number.
    editor(false);
    for (QWidget* w : std::initializer_list<QWidget*>{btnAbrir, btnFechar, btnTransf})
        w->setEnabled(comCaixa);
    if (!comCaixa)
        for (QWidget* w : std::initializer_list<QWidget*>{btnIncluir, btnExcluir, btnAlterarItem})
            w->setEnabled(false);
    btnAlterar->setEnabled(comCaixa && m_podeAlterarCaixa);
}

// Changing the number replaces the session on screen, and comandosDoCaixa resets m_editando
// through editor(false), so a pending edit would be lost. That is why it is refused until the user
// saves or cancels.
void Tfrmmovcaixa::DefinirCaixa() {
    if (EmEdicao()) {
        ShowMessage(QStringLiteral("Salve ou cancele o lançamento antes de trocar o número do caixa!"));
        return;
    }
    const int n = spnNCaixa->value();
    if (Tentar(QString(), [&] { Dados->DefinirNCaixa(n); })) {
        comandosDoCaixa();
        mostrarSessao();
    }
}

// Does nothing during an edit, since the repaint would overwrite the session fields being typed,
// and nothing without a register number, when there is no session to load.
void Tfrmmovcaixa::Atualizar() {
    if (EmEdicao() || Dados->NCaixa() <= 0)
        return;
    // Read before the reload, while Sessao() still describes the session on screen.
    const int shown = Dados->Sessao().CodMov;
    Tentar(QString(), [&] { Dados->Carregar(shown); });
    mostrarSessao();
}

// Reloads each time the screen is shown, so that it picks up what changed while it was hidden.
void Tfrmmovcaixa::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    Atualizar();
}

void Tfrmmovcaixa::montarCaixa(QVBoxLayout* raiz) {
    auto* sessao = new QGroupBox(QStringLiteral("Caixa"));
    auto* fs = new QFormLayout(sessao);
    edtDataAb = new QLineEdit;
    edtDataFe = new QLineEdit;
    edtStatus = new QLineEdit;
    edtTrocoIni = new QLineEdit;
    edtSaldoIniCheque = new QLineEdit;
    for (QLineEdit* e : {edtDataAb, edtDataFe, edtStatus, edtTrocoIni, edtSaldoIniCheque})
        e->setReadOnly(true);
    fs->addRow(QStringLiteral("Data Abertura:"), edtDataAb);
    fs->addRow(QStringLiteral("Data Fechamento:"), edtDataFe);
    fs->addRow(QStringLiteral("Status"), edtStatus);
    fs->addRow(QStringLiteral("Saldo Inicial Dinheiro:"), edtTrocoIni);
    fs->addRow(QStringLiteral("Saldo Inicial Cheque:"), edtSaldoIniCheque);
    lblSaldoDinheiro = new QLabel;
    lblSaldoCheque = new QLabel;
    lblSaldoTotal = new QLabel;
    fs->addRow(QStringLiteral("Saldo Dinheiro:"), lblSaldoDinheiro);
    fs->addRow(QStringLiteral("Saldo Cheque:"), lblSaldoCheque);
    fs->addRow(QStringLiteral("Saldo Total:"), lblSaldoTotal);
    auto* numero = new QHBoxLayout;
    spnNCaixa = new QSpinBox;
    spnNCaixa->setObjectName(QStringLiteral("spnNCaixa"));
    spnNCaixa->setRange(0, 9999);
    btnDefinirCaixa = new QPushButton(QStringLiteral("Definir"));
    btnDefinirCaixa->setObjectName(QStringLiteral("btnDefinirCaixa"));
    numero->addWidget(spnNCaixa);
    numero->addWidget(btnDefinirCaixa);
    numero->addStretch();
    fs->addRow(QStringLiteral("Nº do Caixa:"), numero);
    auto* acoes = new QHBoxLayout;
    btnAbrir = new QPushButton(QStringLiteral("Abrir Caixa..."));
    btnFechar = new QPushButton(QStringLiteral("Fechar Caixa..."));
    btnAlterar = new QPushButton(QStringLiteral("&Alterar Caixa"));
    // Stays off until comandosDoCaixa has both the user's group and the register number.
    btnAlterar->setEnabled(false);
    acoes->addWidget(btnAbrir);
    acoes->addWidget(btnFechar);
    acoes->addWidget(btnAlterar);
    btnPrimeiro = tela::BotaoNavegador(acoes, QStringLiteral("|<"), QStringLiteral("btnPrimeiro"));
    btnAnterior = tela::BotaoNavegador(acoes, QStringLiteral("<"), QStringLiteral("btnAnterior"));
    btnProximo = tela::BotaoNavegador(acoes, QStringLiteral(">"), QStringLiteral("btnProximo"));
    btnUltimo = tela::BotaoNavegador(acoes, QStringLiteral(">|"), QStringLiteral("btnUltimo"));
    fs->addRow(acoes);

    auto* cartoes = new QGroupBox(QStringLiteral("Cartões e Digital"));
    auto* fc = new QFormLayout(cartoes);
    lblCartaoDebito = new QLabel;
    lblCartaoCredito = new QLabel;
    lblDigital = new QLabel;
    fc->addRow(QStringLiteral("Débito:"), lblCartaoDebito);
    fc->addRow(QStringLiteral("Crédito:"), lblCartaoCredito);
    fc->addRow(QStringLiteral("Digital:"), lblDigital);
    auto* totais = new QGroupBox(QStringLiteral("Débitos e Créditos"));
    auto* vt = new QVBoxLayout(totais);
    grdTotais = new TDBGrid;
    grdTotais->setObjectName(QStringLiteral("grdTotais"));
    grdTotais->SetReadOnly(true);
    // The grid reads the same ZQDespCaixa dataset that the row colours in ligarComandos look up,
    // so row numbers agree between the two.
    grdTotais->SetDataSource(m_fonteTotais.get());
    vt->addWidget(grdTotais);
    auto* cima = new QHBoxLayout;
    cima->addWidget(sessao, 2);
    auto* lado = new QVBoxLayout;
    lado->addWidget(cartoes);
    lado->addWidget(totais);
    cima->addLayout(lado, 1);
    raiz->addLayout(cima);
}

void Tfrmmovcaixa::montarLancamentos(QVBoxLayout* raiz) {
    auto* lancamentos = new QGroupBox(QStringLiteral("Débito / Crédito de Caixa"));
    auto* vl = new QVBoxLayout(lancamentos);
    auto* busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Descrição:")));
    edtBusca = new QLineEdit;
    edtBusca->setObjectName(QStringLiteral("edtBusca"));
    busca->addWidget(edtBusca);
    vl->addLayout(busca);
    grdLancamentos = new TDBGrid;
    grdLancamentos->setObjectName(QStringLiteral("grdLancamentos"));
    grdLancamentos->SetReadOnly(true);
    grdLancamentos->SetDataSource(Dados->FonteLancamentos());
    vl->addWidget(grdLancamentos);
    auto* ed = new QHBoxLayout;
    edtData = new QDateEdit(QDate::currentDate());
    edtData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edtData->setCalendarPopup(true);
    edtDescricao = new QLineEdit;
    cbTipoPagto = new QComboBox;
    // The blank first item lets Incluir start with nothing chosen, instead of proposing a payment
    // type the user did not pick. cbDC below works the same way.
    cbTipoPagto->addItems({QString(), QStringLiteral("DINHEIRO"), QStringLiteral("CHEQUE")});
    edtValor = new QLineEdit;
    cbDC = new QComboBox;
    cbDC->addItems({QString(), QStringLiteral("D"), QStringLiteral("C")});
    ed->addWidget(new QLabel(QStringLiteral("Emissão")));
    ed->addWidget(edtData);
    ed->addWidget(new QLabel(QStringLiteral("Descrição")));
    ed->addWidget(edtDescricao, 2);
    ed->addWidget(new QLabel(QStringLiteral("Tipo Pagto")));
    ed->addWidget(cbTipoPagto);
    ed->addWidget(new QLabel(QStringLiteral("Valor")));
    ed->addWidget(edtValor);
    ed->addWidget(new QLabel(QStringLiteral("DC")));
    ed->addWidget(cbDC);
    vl->addLayout(ed);
    auto* nav = new QHBoxLayout;
    btnIncluir = tela::BotaoNavegador(nav, QStringLiteral("Incluir"), QStringLiteral("btnIncluir"));
    btnExcluir = tela::BotaoNavegador(nav, QStringLiteral("Excluir"), QStringLiteral("btnExcluir"));
    btnAlterarItem = tela::BotaoNavegador(nav, QStringLiteral("Alterar"), QStringLiteral("btnAlterarItem"));
    btnSalvar = tela::BotaoNavegador(nav, QStringLiteral("Salvar"), QStringLiteral("btnSalvar"));
    btnCancelar = tela::BotaoNavegador(nav, QStringLiteral("Cancelar"), QStringLiteral("btnCancelar"));
    nav->addStretch();
    btnLog = new QPushButton(QStringLiteral("Log"));
    btnTransf = new QPushButton(QStringLiteral("&Transferir"));
    rbAnalitico = new QRadioButton(QStringLiteral("&Analítico"));
    rbSintetico = new QRadioButton(QStringLiteral("&Sintético"));
    rbAnalitico->setChecked(true);
    cbLayout = new QComboBox;
    cbLayout->addItems({QStringLiteral("Não fiscal"), QStringLiteral("Jato/Laser")});
    // Index 1 is the page report and index 0 the receipt printer; ligarComandos and GerarRelatorio
    // both test for 0, so the order of the items matters.
    cbLayout->setCurrentIndex(1);
    btnRelatorio = new QPushButton(QStringLiteral("&Gerar Relatório"));
    for (QWidget* w :
         std::initializer_list<QWidget*>{btnLog, btnTransf, rbAnalitico, rbSintetico, cbLayout, btnRelatorio})
        nav->addWidget(w);
    vl->addLayout(nav);
    raiz->addWidget(lancamentos, 1);
}

void Tfrmmovcaixa::ligarComandos() {
    // The receipt printer always works; "Jato/Laser" once the program has installed the page report.
    auto layoutRelatorio = [this] {
        btnRelatorio->setEnabled(cbLayout->currentIndex() == 0 || static_cast<bool>(ImprimirRelatorio));
    };
    connect(cbLayout, &QComboBox::currentIndexChanged, this, layoutRelatorio);
    // Called once by hand because cbLayout was given its index before the signal was connected.
    layoutRelatorio();

    connect(btnAbrir, &QPushButton::clicked, this, &Tfrmmovcaixa::AbrirCaixa);
    connect(btnDefinirCaixa, &QPushButton::clicked, this, &Tfrmmovcaixa::DefinirCaixa);
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    // Limits F5 to when the focus is inside this screen, so it does not clash with an F5 shortcut
    // elsewhere in the same window.
    f5->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f5, &QShortcut::activated, this, &Tfrmmovcaixa::Atualizar);
    connect(btnFechar, &QPushButton::clicked, this, &Tfrmmovcaixa::FecharCaixa);
    connect(btnAlterar, &QPushButton::clicked, this, &Tfrmmovcaixa::AlterarCaixa);
    connect(btnIncluir, &QToolButton::clicked, this, &Tfrmmovcaixa::Incluir);
    connect(btnAlterarItem, &QToolButton::clicked, this, &Tfrmmovcaixa::AlterarItem);
    connect(btnSalvar, &QToolButton::clicked, this, &Tfrmmovcaixa::Salvar);
    connect(btnCancelar, &QToolButton::clicked, this, &Tfrmmovcaixa::Cancelar);
    connect(btnExcluir, &QToolButton::clicked, this, &Tfrmmovcaixa::Excluir);
    connect(btnTransf, &QPushButton::clicked, this, &Tfrmmovcaixa::Transferir);
    connect(btnRelatorio, &QPushButton::clicked, this, &Tfrmmovcaixa::GerarRelatorio);
    // MostrarLog is an optional hook, tested at the click, so it may be installed after this
    // constructor has run.
    connect(btnLog, &QPushButton::clicked, this, [this] {
        if (MostrarLog)
            MostrarLog(this);
    });
    // The codes mean first (-2), previous (-1), next (1) and last (2), as navegar decodes them.
    connect(btnPrimeiro, &QToolButton::clicked, this, [this] { navegar(-2); });
    connect(btnAnterior, &QToolButton::clicked, this, [this] { navegar(-1); });
    connect(btnProximo, &QToolButton::clicked, this, [this] { navegar(1); });
    connect(btnUltimo, &QToolButton::clicked, this, [this] { navegar(2); });
    // textEdited fires only for the user's typing, so the setText here does not call the handler
    // again. Busca must be set before the load that uses it, and every keystroke reloads the
    // entries.
    connect(edtBusca, &QLineEdit::textEdited, this, [this](const QString& t) {
        edtBusca->setText(t.toUpper());
        Dados->Busca = edtBusca->text();
        Tentar(QString(), [this] { Dados->CarregarLancamentos(); });
        mostrarSessao();
    });
    // Colours follow the row's own DC value: "D" is red and everything else, an empty value
    // included, is blue.
    if (auto* m = grdLancamentos->Model())
        m->OnRowColors = [this](int linha, QColor&, QColor& frente) {
            const QVariant dc = Dados->Lancamentos().ValueAt(linha, QStringLiteral("DC"));
            frente = dc.toString() == QLatin1String("D") ? Qt::red : Qt::blue;
        };
    if (auto* m = grdTotais->Model())
        m->OnRowColors = [this](int linha, QColor&, QColor& frente) {
            const QVariant dc = m_q.ZQDespCaixa->ValueAt(linha, QStringLiteral("DC"));
            frente = dc.toString() == QLatin1String("D") ? Qt::red : Qt::blue;
        };
    tela::Colunas(grdLancamentos, {{"DATA", QStringLiteral("Emissão")},
                                   {"DESCRICAO", QStringLiteral("Descrição")},
                                   {"TIPOPAGTO", QStringLiteral("Tipo Pagto")},
                                   {"VALOR", QStringLiteral("Valor")},
                                   {"DC", QStringLiteral("DC")},
                                   {"saldo", QStringLiteral("Saldo")}});
    tela::Colunas(grdTotais, {{"DC", QStringLiteral("DC")},
                              {"vTotalDinheiro", QStringLiteral("Total Dinheiro")},
                              {"vTotalCheque", QStringLiteral("Total Cheque")}});
}

Tfrmmovcaixa::~Tfrmmovcaixa() = default;

// Closing tries to save a pending entry. Salvar returns no result, so m_editando tells the
// outcome: -1 means saved, while 0 or more means refused, and then the window stays open with the
// entry still typed.
void Tfrmmovcaixa::closeEvent(QCloseEvent* evento) {
    if (m_editando >= 0) {
        Salvar();
        if (m_editando >= 0) {
            evento->ignore();
            return;
        }
    }
    QWidget::closeEvent(evento);
}

// Repaints the session, balances and card totals from what Dados already holds, so callers load
// first and call this afterwards, also when the load failed. It overwrites the five session
// fields, including anything typed there.
void Tfrmmovcaixa::mostrarSessao() {
    const talvex::finance::SessaoCaixa s = Dados->Sessao();
    // An invalid date formats as empty text, so a session without a closing date shows a blank
    // box.
    edtDataAb->setText(s.DataAb.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    edtDataFe->setText(s.DataFe.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    edtStatus->setText(s.Status);
    edtTrocoIni->setText(talvex::finance::DuasCasas(s.TrocoIni));
    edtSaldoIniCheque->setText(talvex::finance::DuasCasas(s.SaldoInicialCheque));
    lblSaldoDinheiro->setText(tela::Moeda(Dados->SaldoDinheiro()));
    lblSaldoCheque->setText(tela::Moeda(Dados->SaldoCheque()));
    lblSaldoTotal->setText(tela::Moeda(Dados->SaldoCaixaTotal()));
    lblCartaoDebito->setText(tela::Moeda(Dados->VCartaoDebito));
    lblCartaoCredito->setText(tela::Moeda(Dados->VCartaoCredito));
    lblDigital->setText(tela::Moeda(Dados->VDigital));
    const bool aberta = s.Aberta();
    // Moving between sessions is possible only from a closed one that exists; while a session is
    // open the screen stays on it.
    for (QToolButton* b : {btnPrimeiro, btnAnterior, btnProximo, btnUltimo})
        b->setEnabled(!aberta && s.CodMov > 0);
    tela::Formatos(*m_q.ZQDespCaixa, {QStringLiteral("vTotalDinheiro"), QStringLiteral("vTotalCheque")}, {});
    tela::Formatos(Dados->Lancamentos(), {QStringLiteral("VALOR"), QStringLiteral("saldo")},
                   {QStringLiteral("DATA")});
    // In a Qt scroll area the cells are drawn on the viewport, so that is the widget to update.
    grdLancamentos->viewport()->update();
    grdTotais->viewport()->update();
}

// Switches between browsing and typing an entry: the fields with save and cancel are enabled in
// one state, include, change and delete in the other. Turning it off also ends the edit by
// resetting m_editando; turning it on leaves m_editando alone, so the caller must set it.
void Tfrmmovcaixa::editor(bool ativo) {
    for (QWidget* w : std::initializer_list<QWidget*>{edtData, edtDescricao, cbTipoPagto, edtValor, cbDC})
        w->setEnabled(ativo);
    btnSalvar->setEnabled(ativo);
    btnCancelar->setEnabled(ativo);
    btnIncluir->setEnabled(!ativo);
    btnAlterarItem->setEnabled(!ativo);
    btnExcluir->setEnabled(!ativo);
    if (!ativo)
        m_editando = -1;
}

// Moves the cursor of the sessions query, then loads the entries for where it landed. The repaint
// comes last because both the session and its balances have changed.
void Tfrmmovcaixa::navegar(int passo) {
    TDBQuery& q = Dados->Sessoes();
    if (!q.Active() || q.IsEmpty())
        return;
    if (passo == -2)
        q.First();
    else if (passo == 2)
        q.Last();
    else if (passo == -1)
        q.Prior();
    else
        q.Next();
    Tentar(QString(), [this] { Dados->CarregarLancamentos(); });
    mostrarSessao();
}

void Tfrmmovcaixa::AbrirCaixa() {
    if (Dados->Sessao().Aberta()) {
        ShowMessage(QStringLiteral("O caixa está ABERTO!!!"));
        return;
    }
    Ampulheta espera;
    if (Tentar(QString(), [this] { Dados->AbrirCaixa(); }))
        grdLancamentos->setFocus();
    // Runs after a failure too, so the screen shows the state Dados is really in.
    mostrarSessao();
}

void Tfrmmovcaixa::FecharCaixa() {
    if (!Dados->Sessao().Aberta()) {
        ShowMessage(QStringLiteral("O caixa está FECHADO!"));
        return;
    }
    // Anything but an explicit yes, such as dismissing the dialog, leaves the session open.
    if (MessageDlg(QStringLiteral("Confirma fechamento do caixa?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    Ampulheta espera;
    Tentar(QString(), [this] { Dados->FecharCaixa(); });
    mostrarSessao();
}

// One button with two roles, chosen by m_alterandoCaixa. The first press unlocks the five session
// fields and turns the caption into a save command; the second reads the fields and saves.
// SalvarEdicao calls this method for the second role, so it must check the flag beforehand.
void Tfrmmovcaixa::AlterarCaixa() {
    if (!m_alterandoCaixa) {
        m_alterandoCaixa = true;
        for (QLineEdit* e : {edtDataAb, edtDataFe, edtStatus, edtTrocoIni, edtSaldoIniCheque})
            e->setReadOnly(false);
        btnAlterar->setText(QStringLiteral("&Salvar Alteração"));
        edtTrocoIni->setFocus();
        return;
    }
    // An empty box becomes a null date, not an error, so a date can be left out, for example the
    // closing date of a session still open.
    auto data = [](const QString& t) {
        return t.trimmed().isEmpty() ? QDateTime() : talvex::finance::DataDoTexto(t, false);
    };
    const bool ok = Tentar(QString(), [&] {
        Ampulheta espera;
        Currency cheque;
        // The cheque balance is parsed here, while the cash balance is passed on as typed text.
        // The exception ends the lambda before anything is saved, and Tentar turns it into false.
        if (!tela::LerValor(edtSaldoIniCheque->text(), cheque))
            throw EFinanceiro(QStringLiteral("Informe o saldo inicial em cheque!"));
        Dados->AlterarCaixa(data(edtDataAb->text()), data(edtDataFe->text()), edtStatus->text(),
                            edtTrocoIni->text(), cheque);
    });
    // The flag and the unlocked fields are kept, so the next press tries to save again with what
    // was typed.
    if (!ok) {
        edtTrocoIni->setFocus();
        return;
    }
    fimAlteracaoCaixa();
}

// Shared by a successful save and by DescartarEdicao. The repaint at the end puts the values held
// by Dados back in the boxes, which is what discards the typed ones.
void Tfrmmovcaixa::fimAlteracaoCaixa() {
    m_alterandoCaixa = false;
    for (QLineEdit* e : {edtDataAb, edtDataFe, edtStatus, edtTrocoIni, edtSaldoIniCheque})
        e->setReadOnly(true);
    btnAlterar->setText(QStringLiteral("&Alterar Caixa"));
    mostrarSessao();
}

// Zero counts as editing, because a new entry has no key yet.
bool Tfrmmovcaixa::EmEdicao() const {
    return m_editando >= 0 || m_alterandoCaixa;
}

// Saves whatever is pending and returns true only when nothing is left. The entry goes first; if
// it is refused, m_editando stays at 0 or more and the session change is not attempted. For
// example, with both pending and the entry refused, the result is false and both edits remain.
bool Tfrmmovcaixa::SalvarEdicao() {
    if (m_editando >= 0)
        Salvar();
    if (m_editando < 0 && m_alterandoCaixa)
        AlterarCaixa();
    return !EmEdicao();
}

// Drops both edits without asking. Each part is tested on its own, since either can be pending
// alone.
void Tfrmmovcaixa::DescartarEdicao() {
    if (m_editando >= 0)
        Cancelar();
    if (m_alterandoCaixa)
        fimAlteracaoCaixa();
}

// Opens the editor blank, dated today, for a new entry. Nothing reaches Dados until Salvar, so
// cancelling leaves no row behind.
void Tfrmmovcaixa::Incluir() {
    if (!Dados->Sessao().Aberta()) {
        ShowMessage(QStringLiteral("Caixa deve estar ABERTO!"));
        return;
    }
    m_editando = 0;
    edtData->setDate(QDate::currentDate());
    edtDescricao->clear();
    cbTipoPagto->setCurrentIndex(0);
    edtValor->clear();
    cbDC->setCurrentIndex(0);
    editor(true);
    m_editando = 0;
    edtData->setFocus();
}

// Copies the current row into the editor. An open session is required here, as for including and
// deleting, so the entries of a closed one cannot be changed from this screen.
void Tfrmmovcaixa::AlterarItem() {
    TDBQuery& q = Dados->Lancamentos();
    if (!Dados->Sessao().Aberta()) {
        ShowMessage(QStringLiteral("Caixa deve estar ABERTO!"));
        return;
    }
    if (!q.Active() || q.IsEmpty())
        return;
    edtData->setDate(q.FieldByName(QStringLiteral("DATA")).AsDateTime().date());
    edtDescricao->setText(q.FieldByName(QStringLiteral("DESCRICAO")).AsString());
    cbTipoPagto->setCurrentText(q.FieldByName(QStringLiteral("TIPOPAGTO")).AsString());
    edtValor->setText(talvex::finance::DuasCasas(q.FieldByName(QStringLiteral("VALOR")).AsCurrency()));
    cbDC->setCurrentText(q.FieldByName(QStringLiteral("DC")).AsString());
    editor(true);
    // The key is remembered now, so Salvar addresses this entry whatever row is current by then.
    m_editando = q.FieldByName(QStringLiteral("CODDESPCAIXA")).AsInteger();
}

void Tfrmmovcaixa::Salvar() {
    if (m_editando < 0)
        return;
    talvex::finance::LancamentoDigitado l;
    // 0 marks a new entry and any other value is the key of the one being changed.
    l.CodDespCaixa = m_editando;
    l.Data = edtData->date();
    l.Descricao = edtDescricao->text();
    l.TipoPagto = cbTipoPagto->currentText();
    l.DC = cbDC->currentText();
    // A refused entry stays typed in the editor.
    const bool ok = Tentar(QString(), [&] {
        // Checked inside Tentar so that an unreadable amount takes the same path as a refusal by
        // SalvarLancamento: ok becomes false and the editor stays open.
        if (!tela::LerValor(edtValor->text(), l.Valor))
            throw EFinanceiro(QStringLiteral("Informe o valor do lançamento!"));
        Ampulheta espera;
        Dados->SalvarLancamento(l);
    });
    if (!ok) {
        grdLancamentos->setFocus();
        return;
    }
    // Resets m_editando to -1, which closeEvent and SalvarEdicao read as proof that the entry was
    // saved.
    editor(false);
    mostrarSessao();
}

void Tfrmmovcaixa::Cancelar() {
    editor(false);
    // The rollback acts on the whole connection, undoing everything not yet committed on it. The
    // totals are refreshed only afterwards, so they are not worked out from data about to be
    // undone.
    Dados->Conexao().Rollback();
    Tentar(QString(), [this] { Dados->AtualizarTotais(); });
    mostrarSessao();
}

void Tfrmmovcaixa::Excluir() {
    TDBQuery& q = Dados->Lancamentos();
    if (!Dados->Sessao().Aberta()) {
        ShowMessage(QStringLiteral("Caixa deve estar ABERTO!"));
        return;
    }
    // The confirmation is the last operand, so the user is asked only when there is a row to
    // delete.
    if (!q.Active() || q.IsEmpty() || !talvex::fiscal::ConfirmaExclusao())
        return;
    // Taken before the call, so the deletion does not depend on where the query's cursor is later.
    const int chave = q.FieldByName(QStringLiteral("CODDESPCAIXA")).AsInteger();
    Ampulheta espera;
    Tentar(QString(), [&] { Dados->ExcluirLancamento(chave); });
    mostrarSessao();
}

// The dialog receives the session and register on screen. Entries are reloaded only when it is
// accepted, since a cancelled transfer leaves the list as it was.
void Tfrmmovcaixa::Transferir() {
    const talvex::finance::SessaoCaixa s = Dados->Sessao();
    TfrmFinanceiroTransferencia dialogo(this, true, s.CodMov, s.NCaixa);
    if (dialogo.exec() == QDialog::Accepted) {
        Tentar(QString(), [this] { Dados->CarregarLancamentos(); });
        mostrarSessao();
    }
}

// Prints through one of two paths: the installed page report, or the receipt printer through
// Dados. The detailed or summary choice is passed only to the page report.
void Tfrmmovcaixa::GerarRelatorio() {
    if (cbLayout->currentIndex() != 0) {
        // Calling an empty std::function throws, so the hook is tested before use.
        if (!ImprimirRelatorio)
            return;
        // The entries as they stand now, with their running balance.
        if (Tentar(QString(), [this] { Dados->CarregarLancamentos(); })) {
            mostrarSessao();
            ImprimirRelatorio(*this, rbSintetico->isChecked());
        }
        return;
    }
    talvex::finance::CabecalhoCaixa c = talvex::finance::CabecalhoRelatorioCaixa(m_empresa);
    Ampulheta espera;
    // The receipt printer, configured from the terminal's settings.
    Tentar(QStringLiteral("Erro ao imprimir: "), [&] {
        // Both the function and the printer it returns may be missing, and then nothing is sent.
        // The printer is asked for inside Tentar, so a failure while obtaining it is reported with
        // the same prefix as one while printing.
        if (TRUVePosPrinter* impressora = m_impressora ? m_impressora() : nullptr)
            Dados->ImprimirCaixaNaoFiscal(*impressora, c);
    });
}
