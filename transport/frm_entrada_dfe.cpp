// The frame of the CT-e and MDF-e entry screens.

#include "platform/base/dialogs.h"
#include "platform/db/query.h"
#include "platform/ui/telas_comuns.h"
#include "transport/dados_dfe.h"
#include "transport/telas_dfe.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace talvex::transport {

using namespace tela_dfe;

// Sets only the context, the name and the title. The slots below use the data object, the tabs and
// the buttons that montar supplies, so a screen must call montar before any of them can run.
TelaEntradaDFe::TelaEntradaDFe(const char* nome, const QString& titulo, QWidget* parent)
    : QWidget(parent), m_ctx(ContextoAtual()), m_titulo(titulo) {
    setObjectName(QString::fromLatin1(nome));
    setWindowTitle(titulo);
}

TelaEntradaDFe::~TelaEntradaDFe() = default;

// Builds the two tabs, then the command row, then connects everything and ends on the search page,
// out of editing. indiceCadastro is 0 or 1, and the search page takes the other index as 1 -
// indiceCadastro. The page callbacks run inside this call.
BarraCadastro TelaEntradaDFe::montar(DadosDFe& dados, int indiceCadastro,
                                     const std::function<void(QWidget*)>& cadastro,
                                     const std::function<void(QWidget*)>& consulta,
                                     const QString& textoDocumento, const char* nomeDocumento,
                                     const QList<BotaoExtra>& extras) {
    // Stored before the callbacks run, because montarFiltrosELista reads the list and its data
    // source through this pointer.
    m_dadosDFe = &dados;
    m_indiceCadastro = indiceCadastro;
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    pcPrincipal = new QTabWidget(this);
    pcPrincipal->setObjectName(QStringLiteral("pcPrincipal"));
    raiz->addWidget(pcPrincipal, 1);
    // With indiceCadastro 1, page 0 becomes "Consulta" and page 1 "Cadastro". Each page is already
    // in the tab widget when its callback fills it.
    for (int i = 0; i < 2; ++i) {
        auto* pagina = new QWidget;
        if (i == indiceCadastro) {
            pcPrincipal->addTab(pagina, QStringLiteral("Cadastro"));
            cadastro(pagina);
        } else {
            pcPrincipal->addTab(pagina, QStringLiteral("Consulta"));
            consulta(pagina);
        }
    }

    // The command row, always in sight below the pages.
    const BarraCadastro b = MontarBarra(
        raiz, this, [&dados](int passo) { dados.Navegar(passo); }, textoDocumento, nomeDocumento, extras);
    connect(b.Incluir, &QPushButton::clicked, this, &TelaEntradaDFe::Incluir);
    connect(b.Alterar, &QPushButton::clicked, this, &TelaEntradaDFe::Alterar);
    connect(b.Salvar, &QPushButton::clicked, this, &TelaEntradaDFe::Salvar);
    connect(b.Cancelar, &QPushButton::clicked, this, &TelaEntradaDFe::Cancelar);
    connect(b.Excluir, &QPushButton::clicked, this, &TelaEntradaDFe::Excluir);
    connect(b.Documento, &QPushButton::clicked, this, &TelaEntradaDFe::AbrirEmissao);
    connect(b.Fechar, &QPushButton::clicked, this, &QWidget::close);
    navCabecalho = b.Navegador;
    btnIncluir = b.Incluir;
    btnAlterar = b.Alterar;
    btnSalvar = b.Salvar;
    btnCancelar = b.Cancelar;
    btnExcluir = b.Excluir;
    btnFechar = b.Fechar;
    m_btnDocumento = b.Documento;

    // Connected only after both pages exist: adding the first tab already changes the current
    // index, and abaMudou would then search before the buttons were in place.
    connect(pcPrincipal, &QTabWidget::currentChanged, this, &TelaEntradaDFe::abaMudou);
    const int indiceConsulta = 1 - indiceCadastro;
    // The first tab added is the current one. With indiceCadastro 1 the search page is already
    // showing, so setCurrentIndex(0) emits nothing and the search has to be called below. With
    // indiceCadastro 0 the move from 0 to 1 reaches abaMudou, which searches, so the list is
    // filled once either way.
    const bool naConsulta = pcPrincipal->currentIndex() == indiceConsulta;
    pcPrincipal->setCurrentIndex(indiceConsulta);
    estado(false);
    // Moving to the search page searched already.
    if (naConsulta)
        PesquisarLista();
    return b;
}

// localizar receives the typed number and a flag, false from the code box and true from the number
// box, and returns whether a record was found.
void TelaEntradaDFe::montarConsultaRapida(QBoxLayout* linha, const QString& rotuloCodigo,
                                          const QString& rotuloNumero,
                                          const std::function<bool(int, bool)>& localizar, bool focoDeVolta) {
    edtCodRapido = new QLineEdit;
    edtCodRapido->setObjectName(QStringLiteral("edtCodRapido"));
    edtNumRapido = new QLineEdit;
    edtNumRapido->setObjectName(QStringLiteral("edtNumRapido"));
    linha->addWidget(new QLabel(rotuloCodigo));
    linha->addWidget(edtCodRapido);
    linha->addWidget(new QLabel(rotuloNumero));
    linha->addWidget(edtNumRapido);
    linha->addStretch(1);
    // Captures localizar by value, since the lambda outlives this call. Leaving an empty box, or
    // any box during an edit, does nothing. Text that is not a number becomes 0 through toInt and
    // is looked up as 0.
    const auto deixada = [this, localizar, focoDeVolta](QLineEdit* caixa, bool porNumero) {
        const QString digitos = caixa->text().trimmed();
        if (digitos.isEmpty() || Editando())
            return;
        bool achou = false;
        // achou changes only when localizar returns, so a lookup cut short by an exception still
        // counts as not found.
        talvex::ui::tela::protegido([&] { achou = localizar(digitos.toInt(), porNumero); });
        if (!achou)
            MessageDlg(QStringLiteral("%1 não encontrado!").arg(QLatin1String(m_dadosDFe->Familia().Sigla)),
                       mtWarning, {mbOK});
        if (focoDeVolta)
            caixa->setFocus();
    };
    connect(edtCodRapido, &QLineEdit::editingFinished, this, [=] { deixada(edtCodRapido, false); });
    connect(edtNumRapido, &QLineEdit::editingFinished, this, [=] { deixada(edtNumRapido, true); });
}

// Needs m_dadosDFe set, so it belongs in a callback passed to montar or after it.
void TelaEntradaDFe::montarFiltrosELista(QWidget* pagina, const QString& rotuloNumero,
                                         const QList<TDBGridColumn>& colunas) {
    auto* v = new QVBoxLayout(pagina);
    const FiltrosConsulta f = MontarFiltros(v, rotuloNumero);
    edtDataInicial = f.Inicial;
    edtDataFinal = f.Final;
    edtPesquisaNumero = f.Numero;
    connect(f.Pesquisar, &QPushButton::clicked, this, &TelaEntradaDFe::PesquisarLista);
    grdLista = Grade(m_dadosDFe->DSLista, "grdLista", colunas);
    grdLista->SetReadOnly(true);
    // The status column's name is built from the family's table: a Tabela of MDFE gives
    // STATUS_MDFE_RET. The list's callback passes 0 instead of a code.
    ListaPorStatus(grdLista, m_dadosDFe->Lista(),
                   QStringLiteral("STATUS_%1_RET").arg(QLatin1String(m_dadosDFe->Familia().Tabela)), this,
                   [this] { LocalizaCadastro(0); });
    v->addWidget(grdLista, 1);
}

bool TelaEntradaDFe::Editando() const {
    return m_dadosDFe->Editando();
}

// Switches two opposite groups: the record commands work outside an edit, the saving and import
// buttons inside it. btnFechar is in neither and stays as it is. montar calls this at its end, so
// the buttons named here must have been created by the page callbacks.
void TelaEntradaDFe::estado(bool editando) {
    for (QWidget* w :
         {static_cast<QWidget*>(btnIncluir), static_cast<QWidget*>(btnAlterar),
          static_cast<QWidget*>(btnExcluir), static_cast<QWidget*>(m_btnDocumento), navCabecalho})
        w->setEnabled(!editando);
    QList<QWidget*> edicao{btnSalvar, btnCancelar, btnAdicionarSaidas, btnExcluirSaidas, btnImportarXML};
    edicao << botoesDeEdicao();
    for (QWidget* w : edicao)
        w->setEnabled(editando);
}

// ---- record steps ------------------------------------------------------------------------------------

void TelaEntradaDFe::iniciar(const std::function<void()>& passo) {
    // The page changes before the step starts, while no edit is open yet, and edtData is on the
    // page in view when it takes the focus.
    pcPrincipal->setCurrentIndex(m_indiceCadastro);
    // The buttons switch only when the step succeeded and the data really entered editing;
    // otherwise the screen stays in its browsing state.
    if (talvex::ui::tela::protegido(passo) && Editando()) {
        estado(true);
        edtData->setFocus();
    }
}

void TelaEntradaDFe::Incluir() {
    iniciar([this] { m_dadosDFe->Incluir(); });
}

void TelaEntradaDFe::Alterar() {
    iniciar([this] { m_dadosDFe->Alterar(); });
}

bool TelaEntradaDFe::Salvar() {
    // A failed save returns before estado(false), so the screen keeps its editing buttons and the
    // operator can correct the record and try again.
    if (!Mostrando(
            this, [this] { m_dadosDFe->Salvar(); }, QStringLiteral("Erro ao Salvar! ")))
        return false;
    estado(false);
    return true;
}

void TelaEntradaDFe::Cancelar() {
    talvex::ui::tela::protegido([this] { m_dadosDFe->Cancelar(); });
    // Runs whatever the cancel returned, unlike in Salvar.
    estado(false);
}

void TelaEntradaDFe::Excluir() {
    // The conditions go from left to right, so the question appears only with a record open and no
    // edit in progress.
    if (m_dadosDFe->Codigo() > 0 && !Editando() &&
        MessageDlg(QStringLiteral("Tem certeza que deseja excluir este %1?")
                       .arg(QLatin1String(m_dadosDFe->Familia().Sigla)),
                   mtConfirmation, {mbYes, mbNo}) == mrYes)
        Mostrando(
            this, [this] { m_dadosDFe->Excluir(); }, QStringLiteral("Erro ao excluir! "));
}

void TelaEntradaDFe::abaMudou(int indice) {
    // False from DeixarCadastro stops here, before the search; Cancelar is handed over for the
    // case where the open edit is to be dropped.
    if (!DeixarCadastro(pcPrincipal, m_indiceCadastro, indice, Editando(), [this] { Cancelar(); }))
        return;
    // Each arrival at the search page searches again, so the list shows what was saved meanwhile.
    if (indice != m_indiceCadastro)
        PesquisarLista();
}

// ---- search, import, sales and emission ------------------------------------------------------------------

void TelaEntradaDFe::PesquisarLista() {
    PesquisarPeriodo({edtDataInicial, edtDataFinal, edtPesquisaNumero, nullptr},
                     [this](const QDate& i, const QDate& f, int n) { m_dadosDFe->PesquisarLista(i, f, n); });
}

bool TelaEntradaDFe::LocalizaCadastro(int codigo) {
    // Refused during an edit, since opening another record would replace the one being changed.
    if (Editando())
        return false;
    return AbrirNoCadastro(
        codigo, m_dadosDFe->Lista(), QLatin1String(m_dadosDFe->Familia().Chave), pcPrincipal,
        m_indiceCadastro, edtCodRapido, [this](int c) { return m_dadosDFe->LocalizarPorCodigo(c); },
        QStringLiteral("%1 não encontrado!").arg(QLatin1String(m_dadosDFe->Familia().Sigla)));
}

void TelaEntradaDFe::ImportarXML() {
    // Imported files fill the record being edited, so nothing is asked for outside an edit.
    if (!Editando())
        return;
    ImportarArquivos(this, m_titulo, pastaImportacao(),
                     [this](const QStringList& a, const std::function<void(int, int)>& progresso) {
                         return m_dadosDFe->ImportarXML(a, progresso);
                     });
}

void TelaEntradaDFe::AdicionarVendas(const QList<int>& codVendas) {
    Mostrando(this, [&] { m_dadosDFe->AdicionarVendas(codVendas); });
}

void TelaEntradaDFe::AbrirEmissao() {
    // Emission works on a saved record: a code of 0 or less means there is none, and an open edit
    // has to be saved or cancelled first.
    if (Editando() || m_dadosDFe->Codigo() <= 0)
        return;
    AbrirDialogo([this] { abrirDialogo(); });
}

} // namespace talvex::transport
