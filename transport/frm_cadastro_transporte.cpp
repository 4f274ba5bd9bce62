// The driver and vehicle registers and the driver picker.

#include "platform/base/dialogs.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "platform/ui/telas_comuns.h"
#include "registers/grade_escolha.h"
#include "transport/cadastro_transporte.h"
#include "transport/telas_transporte.h"
#include "transport/transport_exceptions.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace talvex::transport {

namespace {

// The list is built at its first use, which frees it from the order of static initialisation. Its
// pointers are borrowed: the constructor of DestinoCondutor adds one and the destructor takes it
// out.
QList<DestinoCondutor*>& abertos() {
    static QList<DestinoCondutor*> lista;
    return lista;
}

// Creates an edit box tied to one column and adds it as a row of the form. The box starts without
// a parent; the widget that holds the layout becomes its owner. Pass leitura for a column the
// operator may see but not type into, as both registers do for the record's code.
TDBEdit* caixa(QFormLayout* f, const QString& rotulo, TDataSource* fonte, const char* coluna,
               const char* nome, bool leitura = false) {
    auto* e = new TDBEdit;
    e->setObjectName(QString::fromLatin1(nome));
    e->SetDataSource(fonte);
    e->SetDataField(QString::fromLatin1(coluna));
    if (leitura)
        e->Binding().SetReadOnly(true);
    f->addRow(rotulo, e);
    return e;
}

QPushButton* botao(QBoxLayout* linha, const QString& texto, const char* nome) {
    return talvex::registers::BotaoAcao(linha, texto, QString::fromLatin1(nome));
}

// A failure of a save shows its message and puts the focus on its box.
bool salvarMostrando(QWidget* tela, const std::function<void()>& salvar) {
    try {
        // Lives inside the try block, so it is already destroyed when a handler below opens its
        // message box.
        talvex::registers::Ampulheta a;
        salvar();
        return true;
    } catch (const ERegistroInvalido& e) {
        MessageDlg(e.Message(), mtWarning, {mbOK});
        // Campo names the box at fault. When it is empty the refusal concerns no single box, and
        // the focus stays where it was.
        if (!e.Campo.isEmpty())
            talvex::registers::FocarCampo(tela, e.Campo);
    } catch (const std::exception& e) {
        talvex::registers::MostrarErro(e);
    }
    return false;
}

// A radio group whose chosen caption is the column's text.
QButtonGroup* grupo(QVBoxLayout* v, QWidget* dono, const QString& titulo, const QStringList& opcoes,
                    TDataSource* fonte, const QString& coluna, const char* nome) {
    auto* caixaGrupo = new QGroupBox(titulo);
    caixaGrupo->setObjectName(QString::fromLatin1(nome));
    auto* h = new QHBoxLayout(caixaGrupo);
    auto* g = new QButtonGroup(dono);
    g->setObjectName(QString::fromLatin1(nome));
    for (int i = 0; i < opcoes.size(); ++i) {
        auto* r = new QRadioButton(opcoes[i]);
        h->addWidget(r);
        // The button's id is its position in opcoes, which is how the click handler below finds
        // the caption to store.
        g->addButton(r, i);
    }
    h->addStretch(1);
    v->addWidget(caixaGrupo);
    // idClicked comes from the operator's click and not from setChecked, so marcar can show a
    // record without writing to it. Connecting a toggled signal instead would turn each change of
    // record into a write.
    QObject::connect(g, &QButtonGroup::idClicked, dono, [fonte, coluna, opcoes](int id) {
        // The data set is looked up at each click, and the column is written only while a record
        // is being edited or inserted. Writing to it in any other state would touch a row nobody
        // opened for change.
        TDataSet* ds = fonte->DataSet();
        if (ds && (ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert))
            ds->FieldByName(coluna).SetAsString(opcoes.value(id));
    });
    return g;
}

// Checks the button whose caption equals the text exactly. An empty text, or one that is not among
// the captions, leaves the whole group unmarked.
void marcar(QButtonGroup* g, const QString& texto) {
    // An exclusive group does not let its checked button be unchecked, so the mark of the previous
    // record would remain when the new text matches no caption. Exclusivity is lifted for the loop
    // and put back after it.
    g->setExclusive(false);
    for (QAbstractButton* b : g->buttons())
        b->setChecked(b->text() == texto);
    g->setExclusive(true);
}

// The callback keeps a reference to dados, which must therefore exist for as long as the navigator
// can be used; montarBarra passes the record object that the dialog itself owns.
QWidget* navegador(QWidget* dono, talvex::registers::RegistroComLista& dados, const char* nome) {
    return talvex::registers::NavegadorLista(
        dono, [&dados](talvex::registers::Navegacao n) { dados.Navegar(n); }, QString::fromLatin1(nome));
}

} // namespace

// Being alive is what makes an object a destination: from here until its destructor runs it
// receives the driver chosen in any picker.
DestinoCondutor::DestinoCondutor() {
    abertos().append(this);
}
DestinoCondutor::~DestinoCondutor() {
    abertos().removeAll(this);
}
// Returns a copy, so a destination created or destroyed during a loop does not change the list
// being walked. The pointers in the copy are valid only while their objects live.
QList<DestinoCondutor*> DestinoCondutor::Abertos() {
    return abertos();
}

// ---- the registers' common part ----------------------------------------------------------------------

TelaCadastroTransporte::TelaCadastroTransporte(std::unique_ptr<CadastroTransporte> dados,
                                               const QString& abaDados, const QString& perguntaExcluir,
                                               QWidget* parent)
    : QDialog(parent), m_registro(std::move(dados)), m_perguntaExcluir(perguntaExcluir) {
    // Builds only the frame. A derived constructor still has to fill pagDados, set primeiroCampo,
    // and call montarConsulta and montarBarra, because the methods below use what these create.
    auto* raiz = new QVBoxLayout(this);
    pcCadastro = new QTabWidget(this);
    raiz->addWidget(pcCadastro, 1);
    pagDados = new QWidget;
    pagConsulta = new QWidget;
    // The order of the two tabs fixes their indexes: 0 is the data and 1 the search. Incluir,
    // Alterar, btnConsultar and the currentChanged handlers use these numbers directly.
    pcCadastro->addTab(pagDados, abaDados);
    pcCadastro->addTab(pagConsulta, QStringLiteral("Consulta"));
}

TelaCadastroTransporte::~TelaCadastroTransporte() = default;

// Lays out the search tab but does not connect edtPesquisa, because the registers search at
// different moments: drivers at each change of the text, vehicles when the editing of the box
// ends.
void TelaCadastroTransporte::montarConsulta(const QString& rotulo, const QList<TDBGridColumn>& colunas) {
    auto* v = new QVBoxLayout(pagConsulta);
    auto* fc = new QFormLayout;
    edtPesquisa = new QLineEdit;
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    fc->addRow(rotulo, edtPesquisa);
    v->addLayout(fc);
    grdConsulta = new TDBGrid;
    grdConsulta->setObjectName(QStringLiteral("grdConsulta"));
    grdConsulta->SetDataSource(m_registro->DSConsulta);
    grdConsulta->SetReadOnly(true);
    grdConsulta->Model()->SetColumns(colunas);
    v->addWidget(grdConsulta, 1);
    // The chosen row is made the current record before the data tab comes to the front. The return
    // to tab 0 starts no new search, since the currentChanged handlers act only on index 1.
    talvex::registers::AoEscolherLinha(grdConsulta, [this] {
        m_registro->LocalizarDaConsulta();
        pcCadastro->setCurrentIndex(0);
    });
}

void TelaCadastroTransporte::montarBarra(const char* nomeNavegador) {
    auto* barra = new QHBoxLayout;
    // The cast relies on the constructor having installed a QVBoxLayout on the dialog. The bar
    // sits below the tabs, so it serves both of them.
    static_cast<QVBoxLayout*>(layout())->addLayout(barra);
    m_navegador = navegador(this, *m_registro, nomeNavegador);
    barra->addWidget(m_navegador);
    btnIncluir = botao(barra, QStringLiteral("&Incluir"), "btnIncluir");
    btnSalvar = botao(barra, QStringLiteral("&Salvar"), "btnSalvar");
    btnCancelar = botao(barra, QStringLiteral("&Cancelar"), "btnCancelar");
    btnExcluir = botao(barra, QStringLiteral("&Excluir"), "btnExcluir");
    btnAlterar = botao(barra, QStringLiteral("&Alterar"), "btnAlterar");
    btnConsultar = botao(barra, QStringLiteral("C&onsultar"), "btnConsultar");
    connect(btnIncluir, &QPushButton::clicked, this, &TelaCadastroTransporte::Incluir);
    connect(btnAlterar, &QPushButton::clicked, this, &TelaCadastroTransporte::Alterar);
    connect(btnSalvar, &QPushButton::clicked, this, [this] { Salvar(); });
    connect(btnCancelar, &QPushButton::clicked, this, &TelaCadastroTransporte::Cancelar);
    connect(btnExcluir, &QPushButton::clicked, this, &TelaCadastroTransporte::Excluir);
    // Only changes the tab; the search itself is started by the currentChanged handler of the
    // derived screen.
    connect(btnConsultar, &QPushButton::clicked, this, [this] { pcCadastro->setCurrentIndex(1); });
    // Must stay last, because estado uses every button created above and the navigator.
    estado(false);
}

// Splits the bar into two opposite sets: saving and cancelling while a record is open for change,
// the rest otherwise. Navigating, deleting or starting another record is thus blocked until the
// edit ends.
void TelaCadastroTransporte::estado(bool editando) {
    btnSalvar->setEnabled(editando);
    btnCancelar->setEnabled(editando);
    for (QWidget* w : {static_cast<QWidget*>(btnIncluir), static_cast<QWidget*>(btnAlterar),
                       static_cast<QWidget*>(btnConsultar), static_cast<QWidget*>(btnExcluir), m_navegador})
        w->setEnabled(!editando);
}

void TelaCadastroTransporte::Incluir() {
    pcCadastro->setCurrentIndex(0);
    // The bar changes only when the insertion went through; after a failure the screen stays in
    // its browsing state.
    if (talvex::ui::tela::protegido([&] { m_registro->Incluir(); })) {
        estado(true);
        primeiroCampo->setFocus();
    }
}

void TelaCadastroTransporte::Alterar() {
    pcCadastro->setCurrentIndex(0);
    // Editando is asked as well because Alterar can return without an error and still leave no
    // record in edit. Without it the bar would offer to save when nothing is open.
    if (talvex::ui::tela::protegido([&] { m_registro->Alterar(); }) && m_registro->Editando()) {
        estado(true);
        primeiroCampo->setFocus();
    }
}

bool TelaCadastroTransporte::Salvar() {
    // After a refusal the record stays in edit and the bar stays as it is, so the operator can
    // correct the value and save again.
    if (!salvarMostrando(this, [&] { m_registro->Salvar(); }))
        return false;
    estado(false);
    return true;
}

void TelaCadastroTransporte::Cancelar() {
    talvex::ui::tela::protegido([&] { m_registro->Cancelar(); });
    estado(false);
}

void TelaCadastroTransporte::Excluir() {
    // The code is tested first, so no question appears when there is no current record. Any answer
    // other than mrYes, such as closing the box, keeps the record.
    if (m_registro->Codigo() <= 0 || MessageDlg(m_perguntaExcluir, mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    talvex::ui::tela::protegido([&] { m_registro->Excluir(); });
}

void TelaCadastroTransporte::closeEvent(QCloseEvent* e) {
    // A refused closing leaves the window open and returns before aoFechar, so that hook runs only
    // for a closing that really happens.
    if (!talvex::ui::ConfirmarFechamento(this)) {
        e->ignore();
        return;
    }
    e->accept();
    aoFechar();
}

// ---- drivers -----------------------------------------------------------------------------------------

Tfrmcadcondutor::Tfrmcadcondutor(QWidget* parent)
    : TelaCadastroTransporte(std::make_unique<CondutorDados>(ContextoAtual().Sessao),
                             QStringLiteral("Dados do Condutor"),
                             QStringLiteral("Tem certeza que deseja excluir este condutor?"), parent) {
    setObjectName(QStringLiteral("frmcadcondutor"));
    setWindowTitle(QStringLiteral("Cadastro de Condutores"));
    auto* f = new QFormLayout(pagDados);
    TDataSource* fonte = Dados().DSRegistro;
    edtCodigo = caixa(f, QStringLiteral("Código:"), fonte, "CODCONDUTOR", "edtCodigo", true);
    edtNome = caixa(f, QStringLiteral("Nome:"), fonte, "NOME", "edtNome");
    edtCPF = caixa(f, QStringLiteral("CPF:"), fonte, "CPF", "edtCPF");
    // The mask leaves room for eleven digits; the dots and the hyphen are part of the mask.
    edtCPF->SetEditMask(QStringLiteral("999.999.999-99"));
    // Incluir and Alterar put the cursor here. The code box comes earlier in the form but is
    // read-only, so the name is the first box to type in.
    primeiroCampo = edtNome;
    montarConsulta(QStringLiteral("Digite o nome do condutor:"),
                   {{QStringLiteral("NOME"), QStringLiteral("Nome do Condutor"), 50},
                    {QStringLiteral("CPF"), QStringLiteral("CPF"), 16}});
    montarBarra("navCondutor");
    // editingFinished comes with Enter or when the focus leaves the box, so the number is checked
    // once typed and not at each digit.
    connect(edtCPF, &QLineEdit::editingFinished, this, [this] { CPFDeixado(); });
    connect(pcCadastro, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1) {
            // Searching again on each visit to the tab brings in the records changed since the
            // last one, and keeps the text already typed as the filter.
            talvex::ui::tela::protegido([&] { Dados().Pesquisar(edtPesquisa->text()); });
            edtPesquisa->setFocus();
        }
    });
    connect(edtPesquisa, &QLineEdit::textChanged, this,
            [this](const QString& t) { talvex::ui::tela::protegido([&] { Dados().Pesquisar(t); }); });
    resize(640, 360);
}

Tfrmcadcondutor::~Tfrmcadcondutor() = default;

CondutorDados& Tfrmcadcondutor::Dados() const {
    // The cast is unchecked and valid because this class's constructor hands a CondutorDados to
    // the base. Changing the object made there means changing this too.
    return static_cast<CondutorDados&>(registro());
}

// The rule lives in VerificarCPF, where an empty text means accepted. A refusal shows its text,
// returns the cursor to the box and gives false.
bool Tfrmcadcondutor::CPFDeixado() {
    const QString msg = Dados().VerificarCPF();
    if (msg.isEmpty())
        return true;
    MessageDlg(msg, mtWarning, {mbOK});
    edtCPF->setFocus();
    return false;
}

// ---- vehicles ----------------------------------------------------------------------------------------

Tfrmcadveiculo::Tfrmcadveiculo(QWidget* parent)
    : TelaCadastroTransporte(std::make_unique<VeiculoDados>(ContextoAtual().Sessao),
                             QStringLiteral("Cadastro"),
                             QStringLiteral("Tem certeza que deseja excluir este veículo?"), parent) {
    setObjectName(QStringLiteral("frmcadveiculo"));
    setWindowTitle(QStringLiteral("Veículos"));
    TDataSource* fonte = Dados().DSRegistro;
    auto* v = new QVBoxLayout(pagDados);
    auto* linha = new QHBoxLayout;
    auto* esq = new QFormLayout;
    auto* dir = new QFormLayout;
    linha->addLayout(esq);
    linha->addLayout(dir);
    v->addLayout(linha);
    edtCodigo = caixa(esq, QStringLiteral("Código:"), fonte, "CODVEICULO", "edtCodigo", true);
    edtPlaca = caixa(esq, QStringLiteral("Placa:"), fonte, "PLACA", "edtPlaca");
    edtUF = caixa(esq, QStringLiteral("UF:"), fonte, "UF", "edtUF");
    edtRenavam = caixa(esq, QStringLiteral("RENAVAM:"), fonte, "RENAVAM", "edtRenavam");
    edtTara = caixa(dir, QStringLiteral("Tara KG:"), fonte, "TARA", "edtTara");
    edtCapKG = caixa(dir, QStringLiteral("Capacidade KG:"), fonte, "CAP_KG", "edtCapKG");
    edtCapM3 = caixa(dir, QStringLiteral("Capacidade M3:"), fonte, "CAP_M3", "edtCapM3");
    // In this group and the others below, the caption itself is what the column stores. Rewording
    // an entry of these lists would leave existing records with no option marked, since marcar
    // compares the whole text.
    rgRodado = grupo(v, this, QStringLiteral("Tipo de Rodado"), VeiculoDados::TiposRodado(), fonte,
                     QStringLiteral("TP_ROD"), "rgRodado");
    rgCarroceria = grupo(v, this, QStringLiteral("Tipo de Carroceria"), VeiculoDados::TiposCarroceria(),
                         fonte, QStringLiteral("TP_CAR"), "rgCarroceria");
    auto* tipos = new QHBoxLayout;
    auto* vt = new QVBoxLayout;
    auto* vp = new QVBoxLayout;
    tipos->addLayout(vt);
    tipos->addLayout(vp);
    v->addLayout(tipos);
    rgTipoVeiculo = grupo(vt, this, QStringLiteral("Tipo de Veículo"), VeiculoDados::TiposVeiculo(), fonte,
                          QStringLiteral("TIPO_VEICULO"), "rgTipoVeiculo");
    rgPropriedade = grupo(vp, this, QStringLiteral("Tipo de Propriedade"), VeiculoDados::TiposPropriedade(),
                          fonte, QStringLiteral("TIPO_PROPRIEDADE"), "rgPropriedade");
    auto* dono = new QGroupBox(QStringLiteral(
        "Dados do Proprietário - Preencher somente quando o veículo for de propriedade de terceiros"));
    auto* vd = new QVBoxLayout(dono);
    auto* fd = new QFormLayout;
    vd->addLayout(fd);
    edtCPF = caixa(fd, QStringLiteral("CPF/CNPJ:"), fonte, "CPF", "edtCPF");
    edtRNTRC = caixa(fd, QStringLiteral("RNTRC:"), fonte, "RNTRC", "edtRNTRC");
    edtNome = caixa(fd, QStringLiteral("Nome do Proprietário:"), fonte, "NOME_PROPRIETARIO", "edtNome");
    edtUFProprietario = caixa(fd, QStringLiteral("UF:"), fonte, "UF_PROPRIETARIO", "edtUFProprietario");
    edtIE = caixa(fd, QStringLiteral("IE:"), fonte, "IE", "edtIE");
    rgProprietario = grupo(vd, this, QStringLiteral("Tipo de Propriedade"), VeiculoDados::TiposProprietario(),
                           fonte, QStringLiteral("TIPO_PROPRIETARIO"), "rgProprietario");
    v->addWidget(dono);
    for (QLineEdit* e : {static_cast<QLineEdit*>(edtPlaca), static_cast<QLineEdit*>(edtUF),
                         static_cast<QLineEdit*>(edtUFProprietario)})
        talvex::registers::Maiusculas(e);

    primeiroCampo = edtPlaca;
    montarConsulta(QStringLiteral("Digite a Placa do veículo:"),
                   {{QStringLiteral("PLACA"), QStringLiteral("Placa"), 10},
                    {QStringLiteral("TARA"), QStringLiteral("Tara KG"), 10},
                    {QStringLiteral("CAP_KG"), QStringLiteral("Capacidade KG"), 12},
                    {QStringLiteral("CAP_M3"), QStringLiteral("Capacidade M3"), 12}});
    // Seven characters hold a plate written without a hyphen, such as ABC1D23.
    edtPesquisa->setMaxLength(7);
    talvex::registers::Maiusculas(edtPesquisa);
    montarBarra("navVeiculo");
    connect(edtCPF, &QLineEdit::editingFinished, this, [this] { DocumentoDeixado(); });
    connect(pcCadastro, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1) {
            // Entering the tab searches with an empty text whatever the box holds; the typed plate
            // is used when the editing of the box ends.
            talvex::ui::tela::protegido([&] { Dados().Pesquisar(QString()); });
            edtPesquisa->setFocus();
        }
    });
    connect(edtPesquisa, &QLineEdit::editingFinished, this,
            [this] { talvex::ui::tela::protegido([&] { Dados().Pesquisar(edtPesquisa->text()); }); });
    // The radio groups are not bound to the data as the edit boxes are, so this handler makes them
    // follow the record. A click that writes a column may come back through here, but marking a
    // button raises no idClicked, so there is no loop.
    fonte->OnDataChange = [this](TDataSource&, TField*) { mostrarEscolhas(); };
    // Shows the state that existed before the handler was attached.
    mostrarEscolhas();
}

Tfrmcadveiculo::~Tfrmcadveiculo() = default;

VeiculoDados& Tfrmcadveiculo::Dados() const {
    return static_cast<VeiculoDados&>(registro());
}

void Tfrmcadveiculo::mostrarEscolhas() {
    const TDBQuery& r = Dados().Registro();
    const auto texto = [&r](const char* c) {
        // The column is read only from an open query with a row. Otherwise the text is empty and
        // marcar clears the group, so no choice of the previous record stays visible.
        return r.Active() && !r.IsEmpty() ? r.FieldByName(QString::fromLatin1(c)).AsString() : QString();
    };
    marcar(rgRodado, texto("TP_ROD"));
    marcar(rgCarroceria, texto("TP_CAR"));
    marcar(rgTipoVeiculo, texto("TIPO_VEICULO"));
    marcar(rgPropriedade, texto("TIPO_PROPRIEDADE"));
    marcar(rgProprietario, texto("TIPO_PROPRIETARIO"));
}

bool Tfrmcadveiculo::DocumentoDeixado() {
    // Covers the owner's CPF or CNPJ, which share one box. As with the driver's CPF, an empty text
    // means the number was accepted.
    const QString msg = Dados().VerificarDocumento();
    if (msg.isEmpty())
        return true;
    MessageDlg(msg, mtWarning, {mbOK});
    edtCPF->setFocus();
    return false;
}

// Two names that differ only in their first letter: aoFechar is the hook the base calls from
// closeEvent, and AoFechar the optional callback of whoever opened the screen, tested because it
// may not be set.
void Tfrmcadveiculo::aoFechar() {
    if (AoFechar)
        AoFechar();
}

// ---- driver picker -----------------------------------------------------------------------------------

TFrmConsCondutor::TFrmConsCondutor(QWidget* parent)
    : QDialog(parent), m_dados(std::make_unique<CondutorDados>(ContextoAtual().Sessao)) {
    setObjectName(QStringLiteral("FrmConsCondutor"));
    setWindowTitle(QStringLiteral("Condutores"));
    auto* v = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    edtPesquisa = new QLineEdit;
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    talvex::registers::Maiusculas(edtPesquisa);
    f->addRow(QStringLiteral("Digite o Nome ou CPF:"), edtPesquisa);
    chkIncidencia = new QCheckBox(QStringLiteral("Ativa Incidência"));
    chkIncidencia->setObjectName(QStringLiteral("chkIncidencia"));
    // Checked before the signals are connected, so setting the initial value starts no search
    // while the grid does not exist yet.
    chkIncidencia->setChecked(true);
    f->addRow(QString(), chkIncidencia);
    v->addLayout(f);
    grdCondutores = new TDBGrid;
    grdCondutores->setObjectName(QStringLiteral("grdCondutores"));
    grdCondutores->SetDataSource(m_dados->DSConsulta);
    grdCondutores->SetReadOnly(true);
    grdCondutores->Model()->SetColumns({{QStringLiteral("CODCONDUTOR"), QStringLiteral("Código"), 8},
                                        {QStringLiteral("NOME"), QStringLiteral("Nome do Condutor"), 50},
                                        {QStringLiteral("CPF"), QStringLiteral("CPF"), 16}});
    v->addWidget(grdCondutores, 1);
    auto* barra = new QHBoxLayout;
    v->addLayout(barra);
    btnCondutores = botao(barra, QStringLiteral("&Condutores"), "btnCondutores");
    barra->addStretch(1);
    connect(edtPesquisa, &QLineEdit::textChanged, this, [this] { Pesquisar(); });
    connect(chkIncidencia, &QCheckBox::toggled, this, [this] { Pesquisar(); });
    talvex::registers::AoEscolherLinha(grdCondutores, [this] { RetornaCodigo(); });
    connect(btnCondutores, &QPushButton::clicked, this, [this] {
        // The register opens on top of the picker and exec returns only when it is closed. The
        // search then runs again, so a driver just added or corrected shows up in the grid.
        Tfrmcadcondutor cad(this);
        cad.exec();
        Pesquisar();
    });
    // Fills the grid on opening with the box still empty, once the grid is tied to its data
    // source.
    Pesquisar();
    resize(640, 420);
}

TFrmConsCondutor::~TFrmConsCondutor() = default;

void TFrmConsCondutor::Pesquisar() {
    talvex::ui::tela::protegido(
        [&] { m_dados->PesquisarNomeOuCPF(edtPesquisa->text(), chkIncidencia->isChecked()); });
}

void TFrmConsCondutor::RetornaCodigo() {
    const TDBQuery& c = m_dados->Consulta();
    // With no row there is nothing to hand over, and the picker stays open for another search.
    if (!c.Active() || c.IsEmpty())
        return;
    // Copied out before the loop, so the code stays the same whatever a destination does when it
    // receives it.
    const int codigo = int(c.FieldByName(QStringLiteral("CODCONDUTOR")).AsInteger());
    // Each open destination gets the code, not only the screen that opened the picker. With none
    // open the loop does nothing and the dialog still closes as accepted.
    for (DestinoCondutor* d : DestinoCondutor::Abertos())
        d->ReceberCondutor(codigo);
    // Comes after the loop, so when exec returns to the caller the destinations already have the
    // driver.
    accept();
}

} // namespace talvex::transport
