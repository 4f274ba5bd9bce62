/*
 * Searches products and copies the chosen one into a composition line of the product register. The
 * constructor binds the grid to the data in m_dados; after that, typing, the inactive choice and
 * the group run Pesquisar, which reads its arguments afresh from the controls. A double click or
 * Enter in the grid leads to DevolverProduto, which finds the register through FormularioAtivo and
 * closes the dialog once it has one.
 */
#include "registers/consulta_produto.h"

#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "registers/consulta_produto_dados.h"
#include "registers/escolha_destino.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using talvex::registers::ComposicaoDoProduto;
using talvex::registers::FiltroInativos;

namespace {

// The button ids are the positions in opcoes, and Pesquisar tests them as numbers, so reordering
// the captions changes what is searched. grupo is a child of caixa and is deleted with it.
QGroupBox* consultaEscolhas(QWidget* pai, const QString& titulo, const QStringList& opcoes, int padrao,
                            QButtonGroup*& grupo) {
    auto* caixa = new QGroupBox(titulo, pai);
    auto* linha = new QHBoxLayout(caixa);
    grupo = new QButtonGroup(caixa);
    for (int i = 0; i < opcoes.size(); ++i) {
        auto* b = new QRadioButton(opcoes[i], caixa);
        grupo->addButton(b, i);
        linha->addWidget(b);
        b->setChecked(i == padrao);
    }
    return caixa;
}

} // namespace

TFrmConsultaProduto::TFrmConsultaProduto(const talvex::registers::SessaoBanco& sessao, QWidget* parent)
    : QDialog(parent), m_dados(std::make_unique<talvex::registers::ConsultaProdutoDados>(sessao)) {
    setWindowTitle(QStringLiteral("Consulta de Produtos"));
    edtPesquisar = new QLineEdit(this);
    chkSomenteCodigo = new QCheckBox(QStringLiteral("Somente &Código"), this);
    cbxGrupo = new QComboBox(this);
    grid = new TDBGrid(this);
    grid->SetReadOnly(true);
    grid->SetDataSource(&m_dados->FonteProdutos());
    grid->Model()->SetColumns({{QStringLiteral("CODPROD"), QStringLiteral("Código")},
                               {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição do Produto")},
                               {QStringLiteral("VALORF"), QStringLiteral("Valor Venda Vista")},
                               {QStringLiteral("VALORFV"), QStringLiteral("Valor Venda Prazo")},
                               {QStringLiteral("ESTOQUE"), QStringLiteral("Estoque")},
                               {QStringLiteral("ST"), QStringLiteral("CSOSN")},
                               {QStringLiteral("NUMCFOP"), QStringLiteral("CFOP")},
                               {QStringLiteral("NCM"), QStringLiteral("NCM")},
                               {QStringLiteral("VALOR"), QStringLiteral("Valor Custo")}});
    btnProdutos = new QPushButton(QStringLiteral("&Produtos"), this);
    // Even rows not selected in the inactive caption's gradient colour; controlled stock in red at or below
    // its minimum.
    grid->Model()->OnRowColors = [this](int row, QColor& fundo, QColor& texto) {
        TDBQuery& q = m_dados->Produtos();
        // row counts from zero, so rows 1, 3 and 5 are tinted; the current row keeps the
        // background it came with.
        if (row % 2 == 1 && row != grid->Model()->CurrentRow())
            fundo = QColor(0xD7, 0xE4, 0xF2);
        if (q.ValueAt(row, QStringLiteral("CONTROLA_ESTOQUE")).toBool())
            texto = q.ValueAt(row, QStringLiteral("ESTOQUE")).toDouble() >
                            q.ValueAt(row, QStringLiteral("ESTOQUEMIN")).toDouble()
                        ? QColor(Qt::black)
                        : QColor(Qt::red);
    };

    // The blank entry carries 0, which Pesquisar passes on as the group code. The list is filled
    // before currentIndexChanged is connected, because the first item added already changes the
    // index and would start a search.
    cbxGrupo->addItem(QString(), 0);
    TDBQuery& grupos = m_dados->Grupos();
    for (grupos.First(); !grupos.Eof(); grupos.Next())
        cbxGrupo->addItem(grupos.FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                          grupos.FieldByName(QStringLiteral("CODGRUPO")).AsInteger());

    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Pesquisar:"), this));
    topo->addWidget(edtPesquisar, 1);
    topo->addWidget(chkSomenteCodigo);
    auto* filtros = new QHBoxLayout;
    filtros->addWidget(consultaEscolhas(this, QStringLiteral("Consulta"),
                                        {QStringLiteral("Sem incidência"), QStringLiteral("Com incidência")},
                                        1, rgConsulta));
    filtros->addWidget(consultaEscolhas(
        this, QStringLiteral("Produtos Inativos"),
        {QStringLiteral("SIM"), QStringLiteral("NÃO"), QStringLiteral("TODOS")}, 1, rgInativos));
    filtros->addWidget(new QLabel(QStringLiteral("Grupo:"), this));
    filtros->addWidget(cbxGrupo, 1);
    auto* tudo = new QVBoxLayout(this);
    tudo->addLayout(topo);
    tudo->addLayout(filtros);
    tudo->addWidget(grid, 1);
    tudo->addWidget(btnProdutos, 0, Qt::AlignRight);

    connect(edtPesquisar, &QLineEdit::textChanged, this, [this](const QString& t) {
        // setText emits textChanged again, and that nested call does the search. Typing "a"
        // arrives as "a", then as "A", which equals its upper case; without the return the search
        // would run twice.
        if (t != t.toUpper()) {
            edtPesquisar->setText(t.toUpper());
            return;
        }
        Pesquisar();
    });
    connect(rgInativos, &QButtonGroup::idClicked, this, [this](int) { Pesquisar(); });
    connect(cbxGrupo, &QComboBox::currentIndexChanged, this, [this](int) { Pesquisar(); });
    connect(grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { DevolverProduto(); });
    connect(btnProdutos, &QPushButton::clicked, this, &QDialog::reject);
    grid->installEventFilter(this);
    // Comes last because Pesquisar reads the search box, the check box, both button groups and the
    // combo box, which must all exist.
    Pesquisar();
}

TFrmConsultaProduto::~TFrmConsultaProduto() = default;

void TFrmConsultaProduto::Pesquisar() {
    const int inativos = rgInativos->checkedId();
    // On opening, both groups stand at id 1, so this passes false, Nao and group 0. A group with
    // nothing checked reports -1 and also falls to Nao.
    m_dados->Pesquisar(edtPesquisar->text(), rgConsulta->checkedId() == 0, chkSomenteCodigo->isChecked(),
                       inativos == 0   ? FiltroInativos::Sim
                       : inativos == 2 ? FiltroInativos::Todos
                                       : FiltroInativos::Nao,
                       cbxGrupo->currentData().toInt());
}

void TFrmConsultaProduto::DevolverProduto() {
    TDBQuery& produtos = m_dados->Produtos();
    // The early returns leave the dialog open with nothing written. dynamic_cast gives null both
    // for a null form and for one that does not implement ComposicaoDoProduto.
    if (!talvex::registers::FormularioAtivo || !produtos.Active() || produtos.IsEmpty())
        return;
    auto* registro = dynamic_cast<ComposicaoDoProduto*>(talvex::registers::FormularioAtivo(QStringLiteral("Produtos")));
    if (!registro)
        return;
    const QVariant codigo = produtos.FieldByName(QStringLiteral("CODPROD")).Value();
    const QVariant descricao = produtos.FieldByName(QStringLiteral("DESCRICAO")).Value();
    const auto escrever = [&](TDataSet* linha, const char* campoCodigo) {
        if (!linha)
            return;
        // A line already being inserted or edited keeps its state; only a browsing one is put into
        // edit. Nothing is posted here, so the change stays pending in the line.
        if (linha->State() == TDataSetState::dsBrowse)
            linha->Edit();
        linha->FieldByName(QString::fromLatin1(campoCodigo)).SetValue(codigo);
        linha->FieldByName(QStringLiteral("DESCRICAO")).SetValue(descricao);
    };
    // The composition is asked first and wins if both report active. The code goes to a different
    // field in each, the description to DESCRICAO in both.
    if (registro->ComposicaoAtiva())
        escrever(registro->LinhaComposicao(), "CODPROD_SUPR");
    else if (registro->SubComposicaoAtiva())
        escrever(registro->LinhaSubComposicao(), "CODPROD_ACAB_SUB");
    accept();
}

// On focus, column 1 is DESCRICAO by the order given to SetColumns, and a missing current row, -1,
// becomes row 0 through qMax. The focus event still goes on to the base class.
bool TFrmConsultaProduto::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid) {
        if (event->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(event)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                DevolverProduto();
                // Stops the key here; passed on, it could reach the dialog, where Enter presses
                // the auto-default button, and btnProdutos rejects.
                return true;
            }
        } else if (event->type() == QEvent::FocusIn && grid->model()) {
            // Entering the grid selects the description column.
            grid->setCurrentIndex(grid->model()->index(qMax(grid->currentIndex().row(), 0), 1));
        }
    }
    return QDialog::eventFilter(watched, event);
}
