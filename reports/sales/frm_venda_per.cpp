/*
 * Collects the choices for a sales-by-period printout and turns them into one FiltroVendaPer. The
 * constructor lays out the widgets without querying; the first show sets both dates to today and
 * CarregarListas fills the combos and grids. Codes are stored as item data beside the visible
 * names, and Filtro() reads them back from there. Several choices are read by position, so the
 * order of the captions and list items is tied to the enums Filtro() casts to. The button sends
 * the finished filter to GerarRelatorio, with OnVisualizar as the hook for the result.
 */
#include "reports/sales/frm_venda_per.h"

#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "reports/sales/tela_periodo.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace talvex::reports;
using talvex::sales::EscolhaTripla;

Tfrmvendaper::Tfrmvendaper(EntradasImpresso entradas, QWidget* parent)
    : QWidget(parent), m_entradas(entradas) {
    setWindowTitle(QStringLiteral("Relatório de Vendas por Período"));
    auto* tudo = new QVBoxLayout(this);
    auto* colunas = new QHBoxLayout;
    tudo->addLayout(colunas, 1);

    auto* esquerda = new QVBoxLayout;
    colunas->addLayout(esquerda, 3);
    QFormLayout* campos =
        AdicionarPeriodo(this, esquerda, QStringLiteral("Período de Vendas"), edtDataInicial, edtDataFinal);
    cbCliente = new QComboBox(this);
    cbCliente->setObjectName(QStringLiteral("cbCliente"));
    cbDepartamento = new QComboBox(this);
    cbDepartamento->setObjectName(QStringLiteral("cbDepartamento"));
    // Both combos report their events to eventFilter, which recognises them by pointer. Another
    // combo with the Ctrl+L shortcut needs the filter installed here and a comparison added there.
    for (QComboBox* c : {cbCliente, cbDepartamento}) {
        c->setMinimumWidth(320);
        c->installEventFilter(this);
        c->setToolTip(QStringLiteral("Ctrl+L: todos"));
    }
    campos->addRow(QStringLiteral("Cliente:"), cbCliente);
    campos->addRow(QStringLiteral("Departamento:"), cbDepartamento);
    esquerda->addWidget(new QLabel(QStringLiteral("Selecione o(s) vendedore(s):"), this));
    gridVendedores = GradeSelecao(this, {QStringLiteral("Vendedor")});
    gridVendedores->setObjectName(QStringLiteral("gridVendedores"));
    esquerda->addWidget(gridVendedores, 1);
    esquerda->addWidget(new QLabel(QStringLiteral("Selecione o(s) CFOP(s):"), this));
    gridCfops = GradeSelecao(this, {QStringLiteral("CFOP"), QStringLiteral("Natureza da Operação")});
    gridCfops->setObjectName(QStringLiteral("gridCfops"));
    esquerda->addWidget(gridCfops, 1);

    auto* direita = new QVBoxLayout;
    colunas->addLayout(direita, 2);
    auto* grupos = new QGridLayout;
    direita->addLayout(grupos);
    // GrupoRadios hands the buttons back in caption order, so index 0 is Detalhado and index 1 is
    // Resumido. The array is only a carrier; the members keep the pointers.
    QRadioButton* layout[2] = {};
    grupos->addWidget(GrupoRadios(this, QStringLiteral("Layout"),
                                  {QStringLiteral("Detalhado"), QStringLiteral("Resumido")}, layout, 1),
                      0, 0);
    rbDetalhado = layout[0];
    rbResumido = layout[1];
    // Filtro() casts the position of the checked button straight to TTipoAgrupamento, so these
    // captions must stay in that enum's order.
    grupos->addWidget(GrupoRadios(this, QStringLiteral("Agrupar"),
                                  {QStringLiteral("Vendedor"), QStringLiteral("Cliente"),
                                   QStringLiteral("Saídas"), QStringLiteral("Tipo Saída")},
                                  rbAgrupar),
                      0, 1);
    // The positions here index the tipos table in Filtro(); a caption added or moved needs the
    // same change there.
    grupos->addWidget(GrupoRadios(this, QStringLiteral("Tipo Saída"),
                                  {QStringLiteral("Todos"), QStringLiteral("Venda"),
                                   QStringLiteral("Bonificação"), QStringLiteral("Troca")},
                                  rbTipoSaida),
                      1, 0);
    auto* listas = new QFormLayout;
    cbClassificacao = new QComboBox(this);
    // The item position becomes the TClassificacao value, and the list below does the same for
    // TOrdenacao. Sorting or inserting items would silently select another rule.
    cbClassificacao->addItems({QStringLiteral("Data de Saída"), QStringLiteral("Data de Emissão DFe")});
    cbOrdenacao = new QComboBox(this);
    cbOrdenacao->addItems({QStringLiteral("Data de Saída"), QStringLiteral("Data de Emissão DFe"),
                           QStringLiteral("Nº DFe"), QStringLiteral("Vendas com maior valor")});
    listas->addRow(QStringLiteral("Classificação:"), cbClassificacao);
    listas->addRow(QStringLiteral("Ordenação:"), cbOrdenacao);
    direita->addLayout(listas);

    auto* opcoes = new QGroupBox(QStringLiteral("Opções"), this);
    auto* marcas = new QVBoxLayout(opcoes);
    marcas->setSpacing(2);
    // Creates a box inside the options group and returns it for its member. A three-state box
    // starts partially checked, so it holds neither yes nor no until the operator clicks it. The
    // captions include accented letters, hence fromUtf8.
    const auto marca = [&](const char* texto, bool tresEstados = false) {
        auto* c = new QCheckBox(QString::fromUtf8(texto), opcoes);
        if (tresEstados) {
            c->setTristate(true);
            c->setCheckState(Qt::PartiallyChecked);
        }
        marcas->addWidget(c);
        return c;
    };
    chkOcultarCustos = marca("&Ocultar Custos");
    chkFinanceiro = marca("&Financeiro Efetivado", true);
    chkDFeAutorizado = marca("&DFe Autorizado");
    chkDFeCancelado = marca("DFe &Cancelado");
    chkDFeEmitido = marca("DFe Emitido", true);
    chkVinculoItemServico = marca("&Vínculo com Item de Serviço");
    chkOcultarAvulsos = marca("Ocultar &Receitas/Avulsos");
    chkOcultarServicos = marca("Ocultar &Serviços");
    direita->addWidget(opcoes);
    direita->addStretch();

    btnRelatorio = new QPushButton(QStringLiteral("&Relatório"), this);
    btnRelatorio->setObjectName(QStringLiteral("btnRelatorio"));
    tudo->addWidget(btnRelatorio, 0, Qt::AlignRight);
    connect(btnRelatorio, &QPushButton::clicked, this, [this] { btnRelatorioClick(); });
}

// Loads the combos and both grids. Calling it again discards the sellers and CFOPs selected so
// far, since the grids are emptied first.
void Tfrmvendaper::CarregarListas() {
    CarregarEscolha(cbCliente,
                    QStringLiteral(R"(select "CODCLI", "NOME" from "CADCLI" order by "NOME", "CODCLI")"));
    CarregarEscolha(cbDepartamento, QStringLiteral(R"(select "CODDEPTO", "DESCRICAO" from "CADDEPTO" )"
                                                   R"(order by "DESCRICAO", "CODDEPTO")"));
    // The query must return the key in field 0 and the visible texts from field 1 on, one for each
    // grid column. A null key or text is stored as whatever AsString gives for it.
    const auto encher = [this](QTableWidget* g, const QString& sql, int colunas) {
        g->clearSelection();
        g->setRowCount(0);
        TDBQuery q(&m_entradas.Conexao);
        q.SQL.SetText(sql);
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            const int linha = g->rowCount();
            g->insertRow(linha);
            for (int c = 0; c < colunas; ++c) {
                auto* item = new QTableWidgetItem(q.Fields(c + 1).AsString());
                // Column 0 shows field 1 and keeps field 0 as its hidden key. For a seller that
                // means the name is displayed and CODVEND is kept. Column 1 shows field 2 and
                // keeps field 1, but Filtro() reads keys from column 0 alone.
                item->setData(Qt::UserRole, q.Fields(c == 0 ? 0 : 1).AsString());
                g->setItem(linha, c, item);
            }
        }
    };
    // The coalesce makes a null INATIVO count as active; a bare "not" would give null and drop
    // that seller from the list.
    encher(gridVendedores,
           QStringLiteral(R"(select "CODVEND", "NOME" from "CADVEND" where not coalesce("INATIVO", false) )"
                          R"(order by "NOME", "CODVEND")"),
           1);
    // NUMCFOP is selected twice because the first field is the hidden key and the second is the
    // text of column 0.
    encher(gridCfops,
           QStringLiteral(R"(select "NUMCFOP", "NUMCFOP", "DESCRICAO" from "CADCFOP" order by "NUMCFOP")"),
           2);
}

// Reads the widgets without changing them or checking the input, so the dates leave as typed. An
// empty selection in a grid gives an empty list.
FiltroVendaPer Tfrmvendaper::Filtro() const {
    FiltroVendaPer f;
    f.DataInicial = edtDataInicial->text();
    f.DataFinal = edtDataFinal->text();
    // With no current row, currentData() is an invalid QVariant and toInt() gives 0; the same
    // holds for the department.
    f.CodCli = cbCliente->currentData().toInt();
    f.CodDepto = cbDepartamento->currentData().toInt();
    // In the grids' order (by name, by CFOP).
    for (int i = 0; i < gridVendedores->rowCount(); ++i)
        if (gridVendedores->item(i, 0)->isSelected())
            f.Vendedores << gridVendedores->item(i, 0)->data(Qt::UserRole).toInt();
    // CFOP keys stay text, while seller keys are stored as text and converted to int above.
    for (int i = 0; i < gridCfops->rowCount(); ++i)
        if (gridCfops->item(i, 0)->isSelected())
            f.Cfops << gridCfops->item(i, 0)->data(Qt::UserRole).toString();
    f.Resumido = rbResumido->isChecked();
    // A direct cast: with Saídas checked the index is 2, and the enum value 2 goes into the
    // filter.
    f.Agrupamento = static_cast<TTipoAgrupamento>(IndiceMarcado(rbAgrupar, 4));
    // The screen lists "Todos" first; the builder's order ends with it.
    static constexpr TTipoVenda tipos[] = {TTipoVenda::tvTodos, TTipoVenda::tvVenda,
                                           TTipoVenda::tvBonificacao, TTipoVenda::tvTroca};
    // Bonificação is at index 2 on the screen, so tipos[2] gives tvBonificacao. Casting the index
    // directly would pick a wrong type, because the enum does not start with tvTodos.
    f.TipoVenda = tipos[static_cast<int>(IndiceMarcado(rbTipoSaida, 4))];
    // currentIndex() is -1 when nothing is selected; the lower bound turns that into the first
    // item instead of a value outside the enum.
    f.Classificacao = static_cast<TClassificacao>(std::max(0, cbClassificacao->currentIndex()));
    f.Ordenacao = static_cast<TOrdenacao>(std::max(0, cbOrdenacao->currentIndex()));
    f.OcultarCustos = chkOcultarCustos->isChecked();
    // The check state itself is passed on, because isChecked() would report the partial state as
    // true and lose the third choice.
    f.FinanceiroEfetivado = talvex::sales::EscolhaDoEstado(chkFinanceiro->checkState());
    f.DFeAutorizado = chkDFeAutorizado->isChecked();
    f.DFeCancelado = chkDFeCancelado->isChecked();
    f.DFeEmitido = talvex::sales::EscolhaDoEstado(chkDFeEmitido->checkState());
    f.VinculoItemServico = chkVinculoItemServico->isChecked();
    f.OcultarAvulsos = chkOcultarAvulsos->isChecked();
    f.OcultarServicos = chkOcultarServicos->isChecked();
    return f;
}

void Tfrmvendaper::btnRelatorioClick() {
    GerarRelatorio<TfrmRelVendaPer>(this, m_entradas, QStringLiteral("Vendas por Cliente"),
                                    QStringLiteral("Relatório de Vendas por Período"), Filtro(),
                                    OnVisualizar);
}

void Tfrmvendaper::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Once: coming back to the tab keeps what the operator chose.
    if (m_mostrada)
        return;
    m_mostrada = true;
    // The day-first form matches the text that DataDaCaixa parses.
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    edtDataInicial->setText(hoje);
    edtDataFinal->setText(hoje);
    CarregarListas();
}

bool Tfrmvendaper::eventFilter(QObject* watched, QEvent* event) {
    // The pointer comparison comes first, so the cast is reached only for the two combos.
    // Returning true keeps a handled key from also reaching the combo, which could otherwise act
    // on the letter.
    if ((watched == cbCliente || watched == cbDepartamento) &&
        EsvaziarComCtrlL(static_cast<QComboBox*>(watched), event))
        return true;
    return QWidget::eventFilter(watched, event);
}
