/*
 * Small modal pickers let the operator search cities, suppliers, customers or staff and pass the
 * chosen row to the screen behind them. The base dialog builds the search box and the grid, and
 * each derived dialog lays them out, names the columns and supplies the query and the hand-back.
 * Showing a dialog or typing in it runs the search through SelecaoDados, whose data source feeds
 * the grid. Enter or a double click goes through RetornaCodigo to devolver, which turns row
 * positions into codes and delivers them before the dialog closes.
 */
#include "registers/frm_selecao.h"

#include "data/tdm.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "registers/dao_pessoa.h"
#include "registers/escolha_destino.h"
#include "registers/frm_pessoa_campos.h"
#include "registers/grade_escolha.h"
#include "registers/selecao_dados.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace talvex::registers;

namespace talvex::registers {

void ExecutarEscolha(QDialog& dialogo) {
    if (ExecucaoEscolha)
        ExecucaoEscolha(dialogo);
    else
        dialogo.exec();
}

} // namespace talvex::registers

// ---- frame -------------------------------------------------------------------------------------------

TFrmEscolha::TFrmEscolha(const SessaoBanco& sessao, QWidget* parent, bool multiSelecao)
    : QDialog(parent), m_dados(std::make_unique<SelecaoDados>(sessao)), m_multi(multiSelecao) {
    edtPesquisa = new QLineEdit(this);
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    Maiusculas(edtPesquisa);
    grid = new TDBGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->SetReadOnly(true);
    grid->SetMultiSelect(multiSelecao);
    grid->SetDataSource(m_dados->DSLista);
    PintarLinhasPares(grid);
    LigarDemanda(grid, m_dados->Demanda(), [](const std::exception& e) { MostrarErro(e); });
    AoEscolherLinha(grid, [this] { RetornaCodigo(); });
    // The slot reaches the virtual search only when the text changes. A direct call from this
    // constructor could not reach the derived override, so the first search waits for showEvent.
    connect(edtPesquisa, &QLineEdit::textChanged, this, [this] { Pesquisar(); });
    resize(760, 460);
}

// Defined here because SelecaoDados is only forward declared in the header, and unique_ptr needs
// the complete type to delete it.
TFrmEscolha::~TFrmEscolha() = default;

// Searches on each show with whatever text the box still holds, so rows are there before the first
// key and a reopened picker does not keep an old result.
void TFrmEscolha::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Pesquisar();
    edtPesquisa->setFocus();
}

// Gives zero-based row positions for ValueAt. A multi-select grid with nothing selected falls back
// to the current row, so Enter works without marking anything. The list is empty when the query is
// closed or has no rows, and callers must accept that.
QList<int> TFrmEscolha::linhasEscolhidas() const {
    QList<int> linhas;
    if (m_multi)
        linhas = grid->Model()->SelectedRows();
    const TDBQuery& l = m_dados->Lista();
    // RecNo counts from 1 and grid rows from 0: record 3 becomes row 2.
    if (linhas.isEmpty() && l.Active() && !l.IsEmpty())
        linhas << l.RecNo() - 1;
    return linhas;
}

// Runs inside a Qt slot or event filter, where an exception must not escape. The accept stands
// outside the try, so the dialog closes as accepted even after an error or with no row chosen;
// acceptance alone does not prove that a code was delivered.
void TFrmEscolha::RetornaCodigo() {
    try {
        devolver();
    } catch (const std::exception& e) {
        // A receiving record that is not being edited refuses the write.
        MostrarErro(e);
    }
    accept();
}

// ---- cities ------------------------------------------------------------------------------------------

TFrmConsCidade::TFrmConsCidade(const SessaoBanco& sessao, QWidget* parent, bool multiSelecao)
    : TFrmEscolha(sessao, parent, multiSelecao) {
    setObjectName(QStringLiteral("FrmConsCidade"));
    setWindowTitle(QStringLiteral("Consultar Cidades"));
    auto* v = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    v->addLayout(topo);
    topo->addWidget(new QLabel(QStringLiteral("Digite o nome da cidade:")));
    topo->addWidget(edtPesquisa, 1);
    topo->addWidget(GrupoRadios(QStringLiteral("Consultar por:"),
                                {QStringLiteral("Incidência"), QStringLiteral("Ordem Alfabética")}, 0,
                                rgConsultarPor, QStringLiteral("rgConsultarPor")));
    grid->Model()->SetColumns({{QStringLiteral("CODCIDADE"), QStringLiteral("Código")},
                               {QStringLiteral("DESCRICAO"), QStringLiteral("Nome da Cidade")},
                               {QStringLiteral("UF"), QStringLiteral("UF")}});
    v->addWidget(grid, 1);
}

void TFrmConsCidade::Pesquisar() {
    try {
        // Radio 0 passes true to PadraoPesquisa and radio 1 passes false, so the same SQL serves
        // both modes and only the pattern differs.
        m_dados->Pesquisar(ConsultaCidadeSQL(),
                           PadraoPesquisa(edtPesquisa->text(), rgConsultarPor->checkedId() == 0));
    } catch (const std::exception& e) {
        MostrarErro(e);
    }
}

// Sends all the chosen cities in one call: two marked rows give one list of two codes.
// DestinoAtivo also fills in the tab name for the receiver. With no destination or no codes
// nothing is sent.
void TFrmConsCidade::devolver() {
    QList<int> codigos;
    for (int linha : linhasEscolhidas())
        codigos << m_dados->Lista().ValueAt(linha, QStringLiteral("CODCIDADE")).toInt();
    QString aba;
    if (DestinoEscolha* d = DestinoAtivo(AbasCidade(), &aba); d && !codigos.isEmpty())
        d->ReceberCidades(aba, codigos);
}

// ---- suppliers ---------------------------------------------------------------------------------------

TFrmConsCliForn::TFrmConsCliForn(const SessaoBanco& sessao, QWidget* parent)
    : TFrmEscolha(sessao, parent, false) {
    setObjectName(QStringLiteral("FrmConsCliForn"));
    setWindowTitle(QStringLiteral("Consultar Fornecedores"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Digite o nome fantasia / razão social do fornecedor:")));
    auto* topo = new QHBoxLayout;
    v->addLayout(topo);
    topo->addWidget(edtPesquisa, 1);
    topo->addWidget(GrupoRadios(QStringLiteral("Consultar por:"),
                                {QStringLiteral("Nome Fantasia"), QStringLiteral("Razão Social")}, 0,
                                rgConsultarPor, QStringLiteral("rgConsultarPor")));
    chkIncidencia = new QCheckBox(QStringLiteral("Ativa Incidência"), this);
    chkIncidencia->setObjectName(QStringLiteral("chkIncidencia"));
    chkIncidencia->setChecked(true);
    topo->addWidget(chkIncidencia);
    grid->Model()->SetColumns({{QStringLiteral("CODFORN"), QStringLiteral("Código")},
                               {QStringLiteral("NOMEFANT"), QStringLiteral("Nome Fantasia")},
                               {QStringLiteral("RAZAOSOC"), QStringLiteral("Razão Social do Fornecedor")},
                               {QStringLiteral("CPF"), QStringLiteral("CPF/CNPJ")},
                               {QStringLiteral("NOME_CIDADE"), QStringLiteral("Cidade")},
                               {QStringLiteral("UF_CIDADE"), QStringLiteral("UF")}});
    v->addWidget(grid, 1);
    btnCadastro = new QPushButton(QStringLiteral("&Cadastro de Fornecedores..."), this);
    btnCadastro->setObjectName(QStringLiteral("btnCadastro"));
    // The hook is tested once, while the dialog is built, so it must be set before then or the
    // button stays disabled.
    btnCadastro->setEnabled(bool(OnCadastroFornecedores));
    v->addWidget(btnCadastro, 0, Qt::AlignRight);
    // Leaves the picker for the supplier register, taking the code of the current row, or 0 when
    // the list is closed or empty. Rejecting skips devolver, so no supplier is handed to the
    // active tab.
    connect(btnCadastro, &QPushButton::clicked, this, [this] {
        const TDBQuery& l = m_dados->Lista();
        const int cod = l.Active() && !l.IsEmpty() ? l.FieldByName(QStringLiteral("CODFORN")).AsInteger() : 0;
        if (OnCadastroFornecedores)
            OnCadastroFornecedores(cod);
        reject();
    });
}

void TFrmConsCliForn::showEvent(QShowEvent* e) {
    // Has to precede the base call, which searches at once: the first result then goes by "Nome
    // Fantasia" again, whatever was chosen last time. The checkbox keeps its state.
    rgConsultarPor->button(0)->setChecked(true);
    TFrmEscolha::showEvent(e);
}

void TFrmConsCliForn::Pesquisar() {
    try {
        m_dados->Pesquisar(ConsultaCliFornSQL(rgConsultarPor->checkedId() == 1),
                           PadraoPesquisa(edtPesquisa->text(), chkIncidencia->isChecked()));
    } catch (const std::exception& e) {
        MostrarErro(e);
    }
}

void TFrmConsCliForn::devolver() {
    const QList<int> linhas = linhasEscolhidas();
    if (linhas.isEmpty())
        return;
    const int cod = m_dados->Lista().ValueAt(linhas.first(), QStringLiteral("CODFORN")).toInt();
    QString aba;
    if (DestinoEscolha* d = DestinoAtivo(AbasFornecedor(), &aba))
        d->ReceberFornecedor(aba, cod);
}

// ---- customers ---------------------------------------------------------------------------------------

TFrmConsCliVenda::TFrmConsCliVenda(const SessaoBanco& sessao, QWidget* parent, bool multiSelecao)
    : TFrmEscolha(sessao, parent, multiSelecao) {
    setObjectName(QStringLiteral("FrmConsCliVenda"));
    setWindowTitle(QStringLiteral("Consultar Clientes"));
    auto* v = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    v->addLayout(topo);
    topo->addWidget(new QLabel(QStringLiteral("Pesquisar")));
    topo->addWidget(edtPesquisa, 1);
    chkIncidencia = new QCheckBox(QStringLiteral("Ativa Incidência"), this);
    chkIncidencia->setObjectName(QStringLiteral("chkIncidencia"));
    chkIncidencia->setChecked(true);
    topo->addWidget(chkIncidencia);
    topo->addWidget(new QLabel(QStringLiteral("Selecione a Ordenação:")));
    cbxOrdenacao = new QComboBox(this);
    cbxOrdenacao->setObjectName(QStringLiteral("cbxOrdenacao"));
    // The item position is cast to OrdemClienteVenda in Pesquisar, so the order here must stay in
    // step with that enum.
    cbxOrdenacao->addItems(
        {QStringLiteral("Razão Social"), QStringLiteral("Nome Fantasia"), QStringLiteral("Cidade")});
    topo->addWidget(cbxOrdenacao);
    grid->Model()->SetColumns({{QStringLiteral("CODCLI"), QStringLiteral("Código")},
                               {QStringLiteral("RAZAOSOC"), QStringLiteral("Razão Social do Cliente")},
                               {QStringLiteral("NOME"), QStringLiteral("Nome Fantasia do Cliente")},
                               {QStringLiteral("CPF"), QStringLiteral("CPF/CNPJ")},
                               {QStringLiteral("DESCRICAO"), QStringLiteral("Cidade")},
                               {QStringLiteral("UF"), QStringLiteral("UF")}});
    v->addWidget(grid, 1);
    btnClientes = new QPushButton(QStringLiteral("&Clientes"), this);
    btnClientes->setObjectName(QStringLiteral("btnClientes"));
    btnClientes->setEnabled(bool(OnCadastroClientes));
    v->addWidget(btnClientes, 0, Qt::AlignRight);
    connect(chkIncidencia, &QCheckBox::toggled, this, [this] { Pesquisar(); });
    connect(cbxOrdenacao, &QComboBox::activated, this, [this] { Pesquisar(); });
    connect(btnClientes, &QPushButton::clicked, this, [this] {
        const TDBQuery& l = m_dados->Lista();
        const int cod = l.Active() && !l.IsEmpty() ? l.FieldByName(QStringLiteral("CODCLI")).AsInteger() : 0;
        if (OnCadastroClientes)
            OnCadastroClientes(cod);
        reject();
    });
}

void TFrmConsCliVenda::Pesquisar() {
    try {
        // A combo box without a selection gives index -1, which qMax turns into 0, the first
        // ordering, before the cast.
        m_dados->Pesquisar(
            ConsultaClienteVendaSQL(static_cast<OrdemClienteVenda>(qMax(0, cbxOrdenacao->currentIndex()))),
            PadraoPesquisa(edtPesquisa->text(), chkIncidencia->isChecked()));
        // Applied after every successful search, and skipped when the result lacks the column. The
        // mask affects only the display: code 42 shows as 000042 while the value stays 42.
        if (TField* f = m_dados->Lista().FindField(QStringLiteral("CODCLI")))
            f->DisplayFormat = QStringLiteral("000000");
    } catch (const std::exception& e) {
        MostrarErro(e);
    }
}

void TFrmConsCliVenda::devolver() {
    QList<ClienteEscolhido> clientes;
    for (int linha : linhasEscolhidas())
        clientes << ClienteDaLinha(m_dados->Lista(), linha);
    QString aba;
    if (DestinoEscolha* d = DestinoAtivo(AbasCliente(), &aba); d && !clientes.isEmpty())
        d->ReceberClientes(aba, clientes);
}

// ---- staff -------------------------------------------------------------------------------------------

TFrmConsVendPrestServ::TFrmConsVendPrestServ(const SessaoBanco& sessao, QWidget* parent)
    : TFrmEscolha(sessao, parent, false) {
    setObjectName(QStringLiteral("FrmConsVendPrestServ"));
    setWindowTitle(QStringLiteral("Consultar Funcionários"));
    auto* v = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    v->addLayout(topo);
    topo->addWidget(new QLabel(QStringLiteral("Pesquisar:")));
    topo->addWidget(edtPesquisa, 1);
    // Only the name is on show, but devolver reads CODVEND from the same query, so
    // ConsultaFuncionarioSQL has to return it as well.
    grid->Model()->SetColumns({{QStringLiteral("NOME"), QStringLiteral("Nome do Funcionário")}});
    v->addWidget(grid, 1);
    resize(460, 420);
}

void TFrmConsVendPrestServ::showEvent(QShowEvent* e) {
    // Cleared before the search so that a picker closed without a choice leaves both empty and the
    // caller cannot take up an earlier employee.
    CodVend.clear();
    Nome.clear();
    TFrmEscolha::showEvent(e);
}

void TFrmConsVendPrestServ::Pesquisar() {
    try {
        // There is no mode control in this dialog, so the pattern flag is fixed at true, the value
        // the other pickers pass when incidence is on.
        m_dados->Pesquisar(ConsultaFuncionarioSQL(), PadraoPesquisa(edtPesquisa->text(), true));
    } catch (const std::exception& e) {
        MostrarErro(e);
    }
}

void TFrmConsVendPrestServ::devolver() {
    const QList<int> linhas = linhasEscolhidas();
    if (linhas.isEmpty())
        return;
    const int cod = m_dados->Lista().ValueAt(linhas.first(), QStringLiteral("CODVEND")).toInt();
    const QString nome = m_dados->Lista().ValueAt(linhas.first(), QStringLiteral("NOME")).toString();
    // The first tab in AbasFuncionario that has an active form ends the loop, so the order of that
    // list decides who receives the choice.
    for (const QString& aba : AbasFuncionario()) {
        // An unset FormularioAtivo counts as no form for any tab, and the loop then ends without a
        // delivery.
        QWidget* tela = FormularioAtivo ? FormularioAtivo(aba) : nullptr;
        if (!tela)
            continue;
        // The people register reads the choice after the picker closes.
        if (aba == QLatin1String("Clientes")) {
            CodVend = QString::number(cod);
            Nome = nome;
        } else if (auto* d = dynamic_cast<DestinoEscolha*>(tela)) {
            d->ReceberFuncionario(aba, cod, nome);
        }
        return;
    }
}
