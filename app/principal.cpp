/*
 * Builds the window used after login and runs it until the session closes. A fixed table becomes
 * the side menu's actions; a click travels by action name through the permission check to a
 * calculator program, a modal status window or a screen found by class name and opened in a tab.
 * Screens have to be registered before the window is constructed, because the constructor greys
 * out entries with nothing to open and no later step here enables them again. Without a data
 * module, settings fall back to defaults and permission checks pass. Closing tears down
 * connections and analytics once, then ends the event loop.
 */
#include "app/principal.h"
#include "platform/ui/icones.h"

#include "app/componentes_principal.h"
#include "app/startup.h"
#include "comm/frm_whatsapp_status.h"
#include "comm/google_analytics.h"
#include "comm/rest_cliente.h"
#include "comm/whatsapp_envio.h"
#include "data/tdm.h"
#include "data/utils.h"
#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/report.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

Tfrmprincipal* frmprincipal = nullptr;

namespace {

// The registry lives inside a function so that it exists on first use. Code that registers a
// screen during static initialisation therefore works whatever order the source files are
// initialised in.
QHash<QString, TFormClass>& telas() {
    static QHash<QString, TFormClass> registro;
    return registro;
}

// The home tab until the home page arrives: an empty page named as the home page is.
class TAbaInicio : public QWidget {
public:
    explicit TAbaInicio(QWidget* owner) : QWidget(owner) { setWindowTitle(QStringLiteral("Início")); }
};

// The choice is made once, when the tab host is built. A home page registered after that does not
// replace the empty tab of a window that already exists.
TFormClass telaInicio() {
    const TFormClass home = Tfrmprincipal::Tela(QStringLiteral("TFrmHome"));
    return home.IsEmpty() ? FormClass<TAbaInicio>() : home;
}

// One row of the menu table, held as UTF-8 and converted when the menu is built. The nome field is
// the key for everything else: the click handler, the class lookup and the special cases for
// calculator, WhatsApp and layouts compare it as text, so a renamed action must be changed in all
// of those places.
struct Entrada {
    const char* nome;
    const char* categoria;
    const char* botao;
    const char* permissao;
    const char* pagina;
    const char* titulo;
    const char* coluna;
};

// Menu order; the button captions, permission texts and page names are those the users and the analytics
// reports know.
const Entrada kEntradas[] = {
    {"ActionCadCli", "Cadastros", "Clientes", "Cadastro - Clientes", "CadastroClientes", "Clientes",
     "CADASTRO_CLIENTE"},
    {"ActionCadForn", "Cadastros", "Fornecedores", "Cadastro - Fornecedores", "CadastroFornecedores",
     "Fornecedores", "CADASTRO_FORNECEDOR"},
    {"ActionCadVend", "Cadastros", "Colaboradores", "Cadastro - Colaboradores", "CadastroColaboradores",
     "Colaboradores", ""},
    {"ActionCadProd", "Cadastros", "Produtos", "Cadastro - Produtos", "CadastroProdutos", "Produtos",
     "CADASTRO_PRODUTO"},
    {"ActionCadFinanceiro", "Cadastros", "Financeiro", "Cadastro - Financeiro", "CadastroFinanceiro",
     "Financeiro", "CADASTRO_FINANCEIRO"},
    {"ActionCadMesa", "Cadastros", "Mesas", "Cadastro - Mesas", "CadastroMesas", "Mesas", ""},
    {"ActionRotas", "Cadastros", "Rotas", "Cadastros - Rotas", "CadastrosRotas", "Cadastros", ""},
    {"ActionVeiculos", "Cadastros", "Veículos", "Cadastros - Veículos", "CadastrosVeículos", "Veículos", ""},
    {"ActionPrestServ", "Operacional", "Serviços", "Operacional - Serviços", "OperacionalServiços",
     "Serviços", "OPERACIONAL_SERVICO"},
    {"ActionCompras", "Operacional", "Entradas", "Operacional - Entradas", "OperacionalEntradas", "Entradas",
     "OPERACIONAL_ENTRADA"},
    {"ActionVendas", "Operacional", "Saídas", "Operacional - Saídas", "OperacionalSaídas", "Saídas",
     "OPERACIONAL_SAIDA"},
    {"ActionPedidoCompra", "Operacional", "Pedido Compras", "Operacional - Pedido Compras",
     "OperacionalPedidoCompra", "Pedido Compras", "OPERACIONAL_PEDIDOCOMPRA"},
    {"ActionOrc", "Operacional", "Orçamentos", "Operacional - Orçamentos", "OperacionalOrçamentos",
     "Orçamentos", "OPERACIONAL_ORCAMENTO"},
    {"ActionOrdProd", "Operacional", "Produção", "Operacional - Ordem Produção", "OperacionalOrdemProdução",
     "Ordem Produção", ""},
    {"ActionExpedicaoOperacional", "Operacional", "Expedição", "Operacional - Expedição",
     "OperacionalExpedição", "Expedição", ""},
    {"ActionContReceber", "Financeiro", "Recebimentos", "Financeiro - Recebimentos", "FinanceiroRecebimentos",
     "Recebimentos", "FINANCEIRO_RECEBIMENTO"},
    {"ActionPagamentos", "Financeiro", "Pagamentos", "Financeiro - Pagamentos", "FinanceiroPagamentos",
     "Pagamentos", "FINANCEIRO_PAGAMENTO"},
    {"ActionMovCaixa", "Financeiro", "Caixa", "Financeiro - Caixa", "FinanceiroCaixa", "Caixa",
     "FINANCEIRO_CAIXA"},
    {"ActionCC", "Financeiro", "Contas", "Financeiro - Contas", "FinanceiroContas", "Contas",
     "FINANCEIRO_CONTA"},
    {"ActionBalanco", "Financeiro", "Balanço", "Financeiro - Balanço", "FinanceiroBalanço", "Balanço",
     "FINANCEIRO_BALANCO"},
    {"ActionCaixaPRC", "Financeiro", "Fluxo Caixa PRC", "Financeiro - Fluxo Caixa PRC",
     "FinanceiroFluxoCaixaPRC", "Fluxo Caixa PRC", "FINANCEIRO_CAIXAPRC"},
    {"ActionRelVendas", "Relatórios", "Vendas / Saídas", "Relatórios - Vendas", "RelatóriosVendas", "Vendas",
     ""},
    {"ActionRelCompras", "Relatórios", "Compras / Entradas", "Relatórios - Compras", "RelatóriosCompras",
     "Compras", ""},
    {"ActionRelFinanceiro", "Relatórios", "Financeiro", "Relatórios - Financeiro", "RelatóriosFinanceiro",
     "Financeiro", ""},
    {"ActionRelEstoque", "Relatórios", "Estoque", "Relatórios - Estoque", "RelatóriosEstoque", "Estoque", ""},
    {"ActionRelServicos", "Relatórios", "Serviços", "Relatórios - Serviços", "RelatóriosServiços", "Serviços",
     ""},
    {"ActionExpedicao", "Relatórios", "Expedição", "Relatórios - Expedição", "RelatóriosExpedição",
     "Expedição", ""},
    {"ActionMD", "Fiscal", "Manifestação", "Fiscal - Manifestação", "FiscalManifestacao", "Manifestacao", ""},
    {"ActionMDFe", "Fiscal", "MDFe", "Fiscal - MDFe", "FiscalMDFE", "MDFe", ""},
    {"ActionCTE", "Fiscal", "CTE", "Fiscal - CTE", "", "", ""},
    {"ActionSPED", "Fiscal", "SPED", "Fiscal - SPED", "", "", ""},
    {"ActionCadCFOP", "Fiscal", "C&FOP", "Fiscal - CFOP", "FiscalCFOP", "CFOP", ""},
    {"ActionNCM", "Fiscal", "NCM", "Fiscal - NCM", "FiscalNCM", "NCM", ""},
    {"ActionIBPT", "Fiscal", "IBPT", "Fiscal - IBPT", "FiscalIBPT", "IBPT", ""},
    {"ActionAtividadeServ", "Fiscal", "Atividades Serviços", "Fiscal - Atividades Serviços",
     "FiscalAtividadesServiços", "Atividades Serviços", ""},
    {"actIBSCBS", "Fiscal", "IBS e CBS", "Fiscal - IBS e CBS", "FiscalIBSCBS", "IBS e CBS", ""},
    {"actNBS", "Fiscal", "NBS", "Fiscal - NBS", "FiscalNBS", "NBS", ""},
    {"ActionAgenda", "Utilitários", "Agenda", "Utilitários - Agenda", "UtilitáriosAgenda", "Agenda", ""},
    {"ActionBackup", "Utilitários", "Backup", "Utilitários - Backup", "UtilitáriosBackup", "Backup", ""},
    {"ActionCalc", "Utilitários", "Calculadora", "", "", "", ""},
    {"ActionCadUser", "Configurações", "Usuários", "Configurações - Usuários", "ConfiguraçõesUsuários",
     "Usuários", ""},
    {"ActionParametros", "Configurações", "Parâmetros", "Configurações - Parâmetros",
     "ConfiguraçõesParâmetros", "Parâmetros", ""},
    {"ActionEmpresa", "Configurações", "Empresas", "Configurações - Empresas", "ConfiguraçõesEmpresas",
     "Empresas", ""},
    {"actWhatsApp", "Integrações", "WhatsApp", "Integrações - WhatsApp", "IntegracoesWhatsApp", "WhatsApp",
     "INTEGRACOES_WHATSAPP"},
};

// Screen class by action name, consulted by ClasseDaAcao after the actions whose class depends on
// company settings. Two actions may share a class, as both Expedição entries do. An action without
// a row, such as ActionSPED, ends up with an empty class and so is greyed out.
const QHash<QString, QString>& classesFixas() {
    static const QHash<QString, QString> classes = {
        {QStringLiteral("ActionCadForn"), QStringLiteral("TfrmConsForn")},
        {QStringLiteral("ActionCadVend"), QStringLiteral("Tfrmconsvend")},
        {QStringLiteral("ActionCadProd"), QStringLiteral("TFrmProduto")},
        {QStringLiteral("ActionCadFinanceiro"), QStringLiteral("TFrmFinanceiro")},
        {QStringLiteral("ActionCadMesa"), QStringLiteral("TFrmMesas")},
        {QStringLiteral("ActionRotas"), QStringLiteral("TfrmRotas")},
        {QStringLiteral("ActionVeiculos"), QStringLiteral("TfrmVeiculos")},
        {QStringLiteral("ActionCompras"), QStringLiteral("Tfrmconscompra")},
        {QStringLiteral("ActionPrestServ"), QStringLiteral("Tfrmprestserv")},
        {QStringLiteral("ActionVendas"), QStringLiteral("Tfrmconsvenda")},
        {QStringLiteral("ActionPedidoCompra"), QStringLiteral("Tfrmconspedido_compra")},
        {QStringLiteral("ActionOrdProd"), QStringLiteral("TFrmProducao")},
        {QStringLiteral("ActionContReceber"), QStringLiteral("Tfrmcontreceber")},
        {QStringLiteral("ActionPagamentos"), QStringLiteral("Tfrmcontpagar")},
        {QStringLiteral("ActionMovCaixa"), QStringLiteral("Tfrmmovcaixa")},
        {QStringLiteral("ActionCC"), QStringLiteral("TfrmCC")},
        {QStringLiteral("ActionBalanco"), QStringLiteral("Tfrmgrafico")},
        {QStringLiteral("ActionCaixaPRC"), QStringLiteral("TfrmFluxoCaixaPRC")},
        {QStringLiteral("ActionRelVendas"), QStringLiteral("TfrmRelVendas")},
        {QStringLiteral("ActionRelCompras"), QStringLiteral("TfrmRelCompras")},
        {QStringLiteral("ActionRelFinanceiro"), QStringLiteral("TfrmRelFinanceiro")},
        {QStringLiteral("ActionRelEstoque"), QStringLiteral("TfrmEstoqueGrupo")},
        {QStringLiteral("ActionRelServicos"), QStringLiteral("Tfrmprestservper")},
        {QStringLiteral("ActionExpedicao"), QStringLiteral("TfrmExpedicao")},
        {QStringLiteral("ActionExpedicaoOperacional"), QStringLiteral("TfrmExpedicao")},
        {QStringLiteral("ActionMD"), QStringLiteral("TfrmMD")},
        {QStringLiteral("ActionMDFe"), QStringLiteral("TfrmEmissaoMDFe")},
        {QStringLiteral("ActionCTE"), QStringLiteral("TfrmEmissaoCTe")},
        {QStringLiteral("ActionCadCFOP"), QStringLiteral("TfrmcadCFOP")},
        {QStringLiteral("ActionNCM"), QStringLiteral("TfrmCadNCM")},
        {QStringLiteral("ActionIBPT"), QStringLiteral("TfrmIBPTAX")},
        {QStringLiteral("ActionAtividadeServ"), QStringLiteral("TfrmServAtividades")},
        {QStringLiteral("actIBSCBS"), QStringLiteral("TfrmFiscalIBSCBS")},
        {QStringLiteral("actNBS"), QStringLiteral("TfrmFiscalNBS")},
        {QStringLiteral("ActionAgenda"), QStringLiteral("TfrmAgenda")},
        {QStringLiteral("ActionBackup"), QStringLiteral("TfrmBackRestore")},
        {QStringLiteral("ActionCadUser"), QStringLiteral("Tfrmconsuser")},
        {QStringLiteral("ActionParametros"), QStringLiteral("TfrmParamNF")},
        {QStringLiteral("ActionEmpresa"), QStringLiteral("TfrmCadEmp")},
    };
    return classes;
}

const char* const kCorCategoria = "#1D488B";

} // namespace

// Works in one direction: an unavailable action is disabled, but an available one keeps the state
// it had. This lets it run after the installation switches without turning back on what they
// turned off.
void MarcarDisponibilidade(QAction* acao, bool disponivel) {
    if (!acao)
        return;
    if (!disponivel)
        acao->setEnabled(false);
    acao->setToolTip(disponivel ? QString() : QStringLiteral("Disponível em breve"));
}

// Registering the same class name again replaces the earlier screen.
void Tfrmprincipal::RegistrarTela(const QString& classe, const TFormClass& tela) {
    telas().insert(classe, tela);
}

// An unknown class yields a default-constructed TFormClass instead of an error; callers test it
// with IsEmpty() before opening anything.
TFormClass Tfrmprincipal::Tela(const QString& classe) {
    return telas().value(classe);
}

// Sorted because a QHash returns its keys in no dependable order.
QStringList Tfrmprincipal::TelasRegistradas() {
    QStringList nomes = telas().keys();
    nomes.sort();
    return nomes;
}

// Both public constructors delegate to the private one, which does all the work. Its module
// pointer is null only for the edition form, and the window does not own the module, so the module
// must outlive it.
Tfrmprincipal::Tfrmprincipal(Tdm& modulo, QWidget* parent) : Tfrmprincipal(parent, QString(), &modulo) {}

Tfrmprincipal::Tfrmprincipal(QWidget* parent, const QString& edicao)
    : Tfrmprincipal(parent, edicao, nullptr) {}

Tfrmprincipal::Tfrmprincipal(QWidget* parent, const QString& edicao, Tdm* modulo)
    : QMainWindow(parent), m_modulo(modulo) {
    // Only the first window alive takes the global pointer; a second one leaves it alone, and the
    // destructor clears it only if it points to the window being destroyed.
    if (!frmprincipal)
        frmprincipal = this;
    setWindowTitle(Startup::ApplicationTitle());
    auto* centro = new QWidget(this);
    auto* layout = new QHBoxLayout(centro);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // With no edition given, the application title serves as the edition name when the menu
    // decides which buttons to leave out.
    criarMenu(edicao.isEmpty() ? Startup::ApplicationTitle() : edicao);
    // Has to follow criarMenu, which fills the action list this walks through.
    marcarDisponiveis();
    layout->addWidget(m_menu);
    layout->addWidget(m_painelReabrir);

    // The tab host with the home tab, and its close pop-up menu.
    TDI = new TTDI(centro, telaInicio());
    TDI->SetMostrarMenuPopup(true);
    layout->addWidget(TDI, 1);
    setCentralWidget(centro);

    Utils = std::make_unique<TUtils>();
    if (m_modulo)
        talvex::app::ConfigurarComponentesPrincipal(*TDI, *m_modulo);
    RLDraftFilter1 = std::make_shared<talvex::report::ReportDraftFilter>();
    // The filter is installed first and then withdrawn by the next call if the company row is
    // already open and disables draft printing. If the row is not open yet, the setting reads as 0
    // and the filter stays until the login calls again.
    talvex::report::SetMainDraftFilter(RLDraftFilter1);
    AplicarImpressaoRascunho();
    // Maximised; sized to the screen as well, for desktops whose window manager does not maximise.
    if (QScreen* tela = QGuiApplication::primaryScreen())
        resize(tela->availableGeometry().size());
    setWindowState(Qt::WindowMaximized);
}

// The global filter is cleared only while it is still this window's own, so a filter installed by
// someone else in the meantime survives.
Tfrmprincipal::~Tfrmprincipal() {
    if (RLDraftFilter1 && talvex::report::MainDraftFilter() == RLDraftFilter1)
        talvex::report::SetMainDraftFilter(nullptr);
    if (frmprincipal == this)
        frmprincipal = nullptr;
}

// Creates one action per table row and, unless the edition leaves it out, a button for it. Fills
// m_acoes, m_botoes and m_whatsApp, which the rest of the class relies on. The first edition list
// below removes four of the eight Cadastros buttons, leaving Clientes, Colaboradores, Produtos and
// Financeiro.
void Tfrmprincipal::criarMenu(const QString& edicao) {
    m_menu = new QScrollArea(this);
    m_menu->setObjectName(QStringLiteral("SplitView"));
    m_menu->setFixedWidth(210);
    auto* lista = new QWidget;
    auto* v = new QVBoxLayout(lista);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto* fechar = new QToolButton(lista);
    talvex::ui::PorIcone(fechar, talvex::ui::Icone::Menu);
    fechar->setToolTip(QStringLiteral("Ocultar o menu"));
    fechar->setAutoRaise(true);
    connect(fechar, &QToolButton::clicked, this, &Tfrmprincipal::OcultarSplit);
    v->addWidget(fechar);

    // Buttons left out of an edition's menu; their actions stay.
    QStringList semBotao;
    if (edicao == QStringLiteral("Dunmar"))
        semBotao = {QStringLiteral("ActionVeiculos"), QStringLiteral("ActionRotas"),
                    QStringLiteral("ActionCadMesa"), QStringLiteral("ActionCadForn")};
    else if (edicao == QStringLiteral("Talvex"))
        semBotao = {QStringLiteral("ActionOrdProd")};

    QString categoria;
    for (const Entrada& e : kEntradas) {
        TAcaoMenu acao;
        acao.Nome = QString::fromUtf8(e.nome);
        acao.Categoria = QString::fromUtf8(e.categoria);
        acao.Botao = QString::fromUtf8(e.botao);
        acao.Permissao = QString::fromUtf8(e.permissao);
        acao.Pagina = QString::fromUtf8(e.pagina);
        acao.Titulo = QString::fromUtf8(e.titulo);
        acao.Coluna = QString::fromUtf8(e.coluna);
        acao.Action = new QAction(acao.Botao, this);
        acao.Action->setObjectName(acao.Nome);
        const QString nome = acao.Nome;
        // The handler captures the name by value and looks the entry up on each click. A pointer
        // into m_acoes would dangle, because the list may move its elements as it grows.
        connect(acao.Action, &QAction::triggered, this, [this, nome] { executar(nome); });
        addAction(acao.Action);
        if (nome == QStringLiteral("actWhatsApp"))
            m_whatsApp = acao.Action;

        // A heading is added whenever the category differs from the previous row's, so rows of one
        // category must stay together in the table; a stray row further down would produce a
        // second heading with the same text. The heading appears even if the edition hides buttons
        // under it.
        if (acao.Categoria != categoria) {
            categoria = acao.Categoria;
            auto* cabecalho = new QLabel(categoria, lista);
            cabecalho->setObjectName(QStringLiteral("categoria_") + categoria);
            cabecalho->setStyleSheet(
                QStringLiteral("QLabel { background: %1; color: white; font-weight: bold; "
                               "padding: 6px; }")
                    .arg(QLatin1String(kCorCategoria)));
            v->addWidget(cabecalho);
        }
        if (!semBotao.contains(nome)) {
            auto* botao = new QToolButton(lista);
            // The button mirrors its action's text, tooltip and enabled state. Permission and
            // availability code therefore changes only the action, and the button follows.
            botao->setDefaultAction(acao.Action);
            botao->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            botao->setFixedHeight(40);
            botao->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            botao->setAutoRaise(true);
            v->addWidget(botao);
            m_botoes[categoria].append(botao);
        }
        m_acoes.append(acao);
    }
    v->addStretch();
    // The scroll area takes ownership of the list, which is why it was created without a parent.
    // It is handed over only after its layout is filled, and resizing is then enabled so that the
    // buttons span the fixed menu width.
    static_cast<QScrollArea*>(m_menu)->setWidget(lista);
    static_cast<QScrollArea*>(m_menu)->setWidgetResizable(true);

    m_painelReabrir = new QWidget(this);
    m_painelReabrir->setObjectName(QStringLiteral("pnlReabrirMenu"));
    m_painelReabrir->setFixedWidth(40);
    auto* r = new QVBoxLayout(m_painelReabrir);
    r->setContentsMargins(0, 0, 0, 0);
    auto* abrir = new QToolButton(m_painelReabrir);
    talvex::ui::PorIcone(abrir, talvex::ui::Icone::Menu);
    abrir->setToolTip(QStringLiteral("Mostrar o menu"));
    abrir->setAutoRaise(true);
    connect(abrir, &QToolButton::clicked, this, &Tfrmprincipal::OcultarSplit);
    r->addWidget(abrir);
    r->addStretch();
    // The narrow strip starts hidden because the menu starts open; OcultarSplit swaps the two and
    // depends on them starting in opposite states.
    m_painelReabrir->hide();
}

QAction* Tfrmprincipal::Acao(const QString& nome) const {
    for (const TAcaoMenu& a : m_acoes)
        if (a.Nome == nome)
            return a.Action;
    return nullptr;
}

// Returns the action texts unchanged, so a mnemonic marker is included: the CFOP entry comes back
// as "C&FOP". An unknown category gives an empty list.
QStringList Tfrmprincipal::BotoesCategoria(const QString& categoria) const {
    QStringList nomes;
    for (QToolButton* b : m_botoes.value(categoria))
        nomes << b->defaultAction()->text();
    return nomes;
}

// Acts only when the setting is exactly 1. The shared pointer is reset at the end, so calling this
// again does nothing, and a released filter is not brought back if the setting later changes.
void Tfrmprincipal::AplicarImpressaoRascunho() {
    if (!RLDraftFilter1 || configuracaoEmpresa(QStringLiteral("DESATIVAR_IMPRESSAO_RASCUNHO"), 0) != 1)
        return;
    if (talvex::report::MainDraftFilter() == RLDraftFilter1)
        talvex::report::SetMainDraftFilter(nullptr);
    RLDraftFilter1.reset();
}

// Reads a company setting as a number, whether the column holds a flag letter or digits. A missing
// module, closed or empty query, absent column or null value gives padrao.
int Tfrmprincipal::configuracaoEmpresa(const QString& coluna, int padrao) const {
    if (!m_modulo || !m_modulo->ZQEmpresa->Active() || m_modulo->ZQEmpresa->IsEmpty())
        return padrao;
    TField* f = m_modulo->ZQEmpresa->FindField(coluna);
    if (!f || f->IsNull())
        return padrao;
    const QString v = f->AsString().trimmed().toUpper();
    if (v == QStringLiteral("S") || v == QStringLiteral("T") || v == QStringLiteral("TRUE"))
        return 1;
    // Text that is neither a yes flag nor an integer falls back to padrao. So " s " gives 1, "3"
    // gives 3, and "N" gives 0 for a caller whose default is 0 but 1 for one whose default is 1.
    bool ok = false;
    const int n = v.toInt(&ok);
    return ok ? n : padrao;
}

// The settings are read on every call, so a changed company row takes effect at the next click
// without rebuilding the menu.
QString Tfrmprincipal::ClasseDaAcao(const QString& nome) const {
    if (nome == QStringLiteral("ActionCadCli"))
        return configuracaoEmpresa(QStringLiteral("LAYOUT_PET_SHOP"), 0) == 1
                   ? QStringLiteral("TFrmPessoaPetShop")
                   : QStringLiteral("TFrmPessoa");
    if (nome == QStringLiteral("ActionPrestServ")) {
        // Only 2, 3 and 4 select an alternative layout. A missing setting reads as 1 and, like an
        // unexpected value such as 7, lands on the standard screen.
        switch (configuracaoEmpresa(QStringLiteral("OS_LAYOUT"), 1)) {
        case 2:
            return QStringLiteral("TfrmConsPrestServ2");
        case 3:
            return QStringLiteral("Tfrmconsprestserv3");
        case 4:
            return QStringLiteral("TfrmConsPrestServ4");
        default:
            return QStringLiteral("Tfrmconsprestserv");
        }
    }
    if (nome == QStringLiteral("ActionOrc"))
        return configuracaoEmpresa(QStringLiteral("LAYOUT_ORCAMENTO"), 1) == 2
                   ? QStringLiteral("TFrmOrcamentoConsulta")
                   : QStringLiteral("Tfrmconsorc");
    return classesFixas().value(nome);
}

// Looks at what can be opened, not at whether the user may open it. The calculator counts as
// available when at least one of the listed programs is found; other entries need a registered
// class, which for layout-dependent actions is the one the current settings select.
bool Tfrmprincipal::Disponivel(const QString& nome) const {
    if (nome == QStringLiteral("ActionCalc"))
        return std::any_of(ProgramasCalculadora.cbegin(), ProgramasCalculadora.cend(),
                           [](const QString& p) { return !QStandardPaths::findExecutable(p).isEmpty(); });
    // The WhatsApp status window is shown modally, not in a tab; it is registered under its class too.
    const QString classe =
        nome == QStringLiteral("actWhatsApp") ? QStringLiteral("TFrmWhatsAppStatus") : ClasseDaAcao(nome);
    return !classe.isEmpty() && !Tela(classe).IsEmpty();
}

void Tfrmprincipal::marcarDisponiveis() {
    for (const TAcaoMenu& a : m_acoes)
        MarcarDisponibilidade(a.Action, Disponivel(a.Nome));
}

// Refuses only on an explicit "N". A missing module, a closed rights query or a text with no row
// of its own lets the action through, so the permission texts in the menu table must match
// DESCRICAO for a refusal to take effect.
bool Tfrmprincipal::PermitirAcesso(const QString& permissao) {
    if (!m_modulo || !m_modulo->ZQCadUser->Active())
        return true;
    TDBQuery& direitos = *m_modulo->ZQCadUser;
    if (!direitos.Locate(QStringLiteral("DESCRICAO"), permissao))
        return true;
    if (direitos.FieldByName(QStringLiteral("INTERFACE")).AsString() != QStringLiteral("N"))
        return true;
    ShowMessage(QStringLiteral("Usuário sem permissão para acessar este recurso!"));
    return false;
}

// Entries with an empty page name, such as CTE and SPED, are dropped here, as is everything while
// no OnPageView callback is set.
void Tfrmprincipal::paginaVista(const QString& pagina, const QString& titulo) {
    if (!pagina.isEmpty() && OnPageView)
        OnPageView(Usuario, pagina, titulo);
}

bool Tfrmprincipal::AbrirTela(const TFormClass& tela, const QString& rotulo) {
    // A screen that cannot be made (a connection of its own refused, a table it reads missing) says so and
    // leaves the other tabs as they were; the server's text goes to the log.
    try {
        TDI->MostrarFormulario(tela, false);
        return true;
    } catch (const std::exception& e) {
        // The pointer form of dynamic_cast gives null for other exception types instead of
        // throwing, and the log then falls back to what().
        const auto* erro = dynamic_cast<const ERUVeException*>(&e);
        qWarning().noquote() << QStringLiteral("Tela %1:").arg(tela.Nome)
                             << (erro ? erro->Message() : QString::fromUtf8(e.what()));
        QTabWidget* abas = TDI->PageControl();
        // Removes the tab left behind by the failed screen. Index 0 is the home tab and is never
        // removed, and the loading caption must match too: if the failure came before a new tab
        // appeared, the current tab is an ordinary one and has to stay.
        const int carregando = abas->currentIndex();
        if (carregando > 0 && abas->tabText(carregando) == QStringLiteral("Carregando...")) {
            QWidget* aba = abas->widget(carregando);
            // removeTab only detaches the page, so the page has to be deleted separately.
            abas->removeTab(carregando);
            aba->deleteLater();
        }
        MessageDlg(
            QStringLiteral("Não foi possível abrir a tela \"%1\".\nConfira a conexão com o banco de "
                           "dados e as permissões do usuário e tente novamente; o registro do programa "
                           "traz os detalhes para o suporte.")
                .arg(rotulo.isEmpty() ? tela.Nome : rotulo),
            mtError, {mbOK});
        return false;
    }
}

// The path of every menu click. An unknown or disabled action stops here, then the permission is
// checked, and only after that do the calculator and WhatsApp cases branch off from the ordinary
// screens.
void Tfrmprincipal::executar(const QString& nome) {
    const auto it =
        std::find_if(m_acoes.cbegin(), m_acoes.cend(), [&](const TAcaoMenu& a) { return a.Nome == nome; });
    if (it == m_acoes.cend() || !it->Action->isEnabled())
        return;
    const TAcaoMenu acao = *it;
    if (!acao.Permissao.isEmpty() && !PermitirAcesso(acao.Permissao))
        return;
    if (nome == QStringLiteral("ActionCalc")) {
        // Programs are tried in list order and the first that actually starts ends the search; one
        // that is found but fails to start gives way to the next. No page view is recorded.
        for (const QString& programa : ProgramasCalculadora) {
            const QString caminho = QStandardPaths::findExecutable(programa);
            if (!caminho.isEmpty() && QProcess::startDetached(caminho, {}))
                break;
        }
        return;
    }
    if (acao.Action == m_whatsApp) {
        TFrmWhatsAppStatus status(this, FWhatsAppEnvio.get());
        // Recorded before exec(), which does not return until the user closes the window.
        paginaVista(acao.Pagina, acao.Titulo);
        status.exec();
        return;
    }
    const TFormClass tela = Tela(ClasseDaAcao(nome));
    // A screen that failed to open returns before the page view, so failed attempts are not
    // counted as visits. An unregistered screen skips the opening but is still recorded.
    if (!tela.IsEmpty() && !AbrirTela(tela, acao.Botao))
        return;
    paginaVista(acao.Pagina, acao.Titulo);
}

// Applies the first row of the switch table to the menu. Ordinary entries are on unless their
// column says "N", while WhatsApp is off unless its column says "S". Ordinary entries are only
// ever switched off here, so one that was disabled stays so for the life of the window.
void Tfrmprincipal::AplicarPermissaoView() {
    // Switched off before any early return, so no module or no row means no WhatsApp. The pointer
    // is set by criarMenu from the actWhatsApp row, which must therefore stay in the menu table.
    m_whatsApp->setEnabled(false);
    if (!m_modulo)
        return;
    TDBQuery& q = *m_modulo->ZQPermissaoInterface;
    // Closing and reopening runs the query again, so the switches reflect the current data and not
    // an earlier read.
    q.Close();
    q.Open();
    if (q.IsEmpty())
        return;
    q.First();
    for (const TAcaoMenu& a : m_acoes) {
        if (a.Coluna.isEmpty() || a.Action == m_whatsApp)
            continue;
        // FindField gives null for a column the table does not have, and the entry is then left as
        // it is.
        TField* f = q.FindField(a.Coluna);
        // Fixed-width text: trailing blanks do not count.
        if (f && f->AsString().trimmed() == QStringLiteral("N"))
            a.Action->setEnabled(false);
    }
    TField* wpp = q.FindField(QStringLiteral("INTEGRACOES_WHATSAPP"));
    if (wpp && wpp->AsString().trimmed() == QStringLiteral("S"))
        m_whatsApp->setEnabled(true);
    // A switch turns on nothing that this build cannot open.
    marcarDisponiveis();
}

// Tests isHidden() and not isVisible(), because a child of a window not yet shown is never
// visible, even though the menu is meant to be open.
bool Tfrmprincipal::MenuAberto() const {
    return !m_menu->isHidden();
}

// The state is read before either widget changes, since hiding the menu would alter the answer.
// Exactly one of the menu and the narrow strip is left showing.
void Tfrmprincipal::OcultarSplit() {
    const bool aberto = MenuAberto();
    m_menu->setVisible(!aberto);
    m_painelReabrir->setVisible(aberto);
}

// The width decides at every resize: at 639 pixels the menu folds away, at 640 it opens. A choice
// made with the button lasts until the next resize, which applies the width rule again.
void Tfrmprincipal::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    const bool abrir = width() >= 640;
    if (abrir != MenuAberto())
        OcultarSplit();
}

void Tfrmprincipal::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window, and are not counted as a new page view.
    if (!e->spontaneous())
        paginaVista(windowTitle(), QStringLiteral("Principal"));
}

// Runs in two stages: checks that may still refuse the close, then a teardown that cannot be
// undone. Nothing is released until every check has passed.
void Tfrmprincipal::closeEvent(QCloseEvent* e) {
    // The home tab is always counted, so more than one tab means a screen is still open.
    if (TDI->PageControl()->count() > 1) {
        ShowMessage(QStringLiteral("Feche todas as abas antes de sair!"));
        e->ignore();
        return;
    }
    // Whatever is still docked is asked about its unsaved work before the run ends.
    if (!m_fechado && !TDI->ConfirmarEncerramento()) {
        e->ignore();
        return;
    }
    // A further close event after the teardown is simply accepted, without asking again or
    // releasing anything twice.
    if (m_fechado) {
        e->accept();
        return;
    }
    // Set before the teardown starts, so a close event arriving in the middle of it takes the
    // short way out above.
    m_fechado = true;
    if (Tdm* modulo = m_modulo) {
        // The timer stops before the connections go, so that no tick arrives when they are already
        // closed.
        modulo->TimerBD->stop();
        for (TDBConnection* c :
             {modulo->ZConnectionDB.get(), modulo->ZConnectionEMPRESA.get(), modulo->ZConnectionAUT.get(),
              modulo->FDConnectionDB.get(), modulo->FDConnectionKv.get()})
            if (c && c->Connected())
                c->Disconnect();
        // The Enter hook goes with the run.
        if (qApp)
            qApp->removeEventFilter(modulo);
    }
    Utils.reset();
    // A failure to end the analytics session is logged and swallowed, because the window must
    // still close. The page view callback is dropped before the analytics object is released, so
    // no view is sent after the session's end.
    if (Analytics) {
        try {
            Analytics->EndSession();
        } catch (const std::exception& erro) {
            qWarning().noquote() << erro.what();
        }
        OnPageView = nullptr;
        Analytics.reset();
    }
    // The QPointer turns null if the login window was already destroyed, and deleting null does
    // nothing.
    delete frmlogin.data();
    e->accept();
    // Ends the event loop explicitly, so the run stops even if other top-level windows are still
    // open.
    QCoreApplication::exit(0);
}
