/*
 * Runs the seller printouts, choosing between the route commission reports and the general seller
 * report by the layout selected. Filtro() takes the widget values once into a VendaVendedor, whose
 * Verificar() can refuse the run before any printout is built. After that, BitBtn1Click works from
 * the checked object and not from the screen. Built reports go through visualizar, which uses the
 * static OnVisualizar hook when one is set and the preview otherwise. Data comes from the global
 * dm, so its connection must exist before the first show and before a click.
 */
#include "reports/sales/frm_venda_vendedor.h"

#include "data/tdm.h"
#include "data/utils.h"
#include "platform/base/dialogs.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "reports/sales/rel_comissoes.h"
#include "reports/sales/rel_venda_vendedor.h"
#include "reports/sales/tela_periodo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace talvex::reports;

TfrmVendaVendedor::TfrmVendaVendedor(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Relatório de Vendas por Vendedor"));
    auto* tudo = new QVBoxLayout(this);
    auto* colunas = new QHBoxLayout;
    tudo->addLayout(colunas, 1);

    auto* esquerda = new QVBoxLayout;
    colunas->addLayout(esquerda, 3);
    auto* campos = new QFormLayout;
    esquerda->addLayout(campos);
    AdicionarDatas(this, campos, dtInicial, dtFinal);
    cbDepartamento = new QComboBox(this);
    cbDepartamento->setObjectName(QStringLiteral("cbDepartamento"));
    cbDepartamento->setMinimumWidth(280);
    cbDepartamento->setToolTip(QStringLiteral("Ctrl+L: todos"));
    // Sends the combo's events through eventFilter, where both Ctrl+L and the reset on focus are
    // handled.
    cbDepartamento->installEventFilter(this);
    campos->addRow(QStringLiteral("Departamento:"), cbDepartamento);
    esquerda->addWidget(new QLabel(QStringLiteral("Selecione um ou mais vendedores:"), this));
    gridVendedores = GradeSelecao(this, {QStringLiteral("Nome do Vendedor")});
    gridVendedores->setObjectName(QStringLiteral("gridVendedores"));
    esquerda->addWidget(gridVendedores, 1);
    chkCobrador = new QCheckBox(QStringLiteral("Considerar Cobrador"), this);
    esquerda->addWidget(chkCobrador);

    auto* direita = new QVBoxLayout;
    colunas->addLayout(direita, 2);
    // Filtro() casts the checked position to LayoutVendedor, and BitBtn1Click branches on the
    // result, so the captions must follow the enum's order. The order types below are tied to
    // TipoPedidoVendedor in the same way.
    direita->addWidget(GrupoRadios(this, QStringLiteral("Selecione o Layout"),
                                   {QStringLiteral("Produtos"), QStringLiteral("Fechamento de Caixa"),
                                    QStringLiteral("Comissão - Linha industrial"),
                                    QStringLiteral("Comissão - Linha doméstica")},
                                   rbLayout));
    direita->addWidget(GrupoRadios(this, QStringLiteral("Tipo Pedido"),
                                   {QStringLiteral("Todos"), QStringLiteral("Venda"),
                                    QStringLiteral("Bonificação"), QStringLiteral("Troca")},
                                   rbTipoPedido, 1));
    auto* opcoes = new QGroupBox(QStringLiteral("Opções"), this);
    auto* marcas = new QVBoxLayout(opcoes);
    marcas->setSpacing(2);
    // Takes the starting state separately from the number of states, because the three-state boxes
    // here do not all start alike: the invoice box begins partial, the others ticked.
    const auto marca = [&](const char* texto, Qt::CheckState inicial, bool tresEstados) {
        auto* c = new QCheckBox(QString::fromUtf8(texto), opcoes);
        c->setTristate(tresEstados);
        c->setCheckState(inicial);
        marcas->addWidget(c);
        return c;
    };
    chkNFEmitida = marca("&NF Emitida", Qt::PartiallyChecked, true);
    chkFinanceiro = marca("&Financeiro Efetivado", Qt::Checked, true);
    chkOcultarPrazo = marca("&Ocultar Recebimentos a Prazo", Qt::Checked, true);
    chkDomesticaResumido = marca("&Linha doméstica resumido", Qt::Checked, false);
    direita->addWidget(opcoes);
    auto* comissao = new QFormLayout;
    edtNomeVendedor = new QLineEdit(this);
    edtNomeVendedor->setObjectName(QStringLiteral("edtNomeVendedor"));
    edtComissao = new QLineEdit(this);
    edtComissao->setObjectName(QStringLiteral("edtComissao"));
    edtComissao->setMaximumWidth(100);
    comissao->addRow(QStringLiteral("Nome do Vendedor"), edtNomeVendedor);
    comissao->addRow(QStringLiteral("Comissão %"), edtComissao);
    direita->addLayout(comissao);
    direita->addStretch();

    BitBtn1 = new QPushButton(QStringLiteral("&Gerar Relatório"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    tudo->addWidget(BitBtn1, 0, Qt::AlignRight);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // Double-clicking a seller copies the name into the commission box. The item is tested because
    // a cell can have none.
    connect(gridVendedores, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) {
        if (QTableWidgetItem* item = gridVendedores->item(linha, 0))
            edtNomeVendedor->setText(item->text());
    });
    // textEdited fires for typing but not for setText, so the correction does not call this
    // handler again. A name copied by double-click therefore keeps its own case.
    connect(edtNomeVendedor, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper())
            edtNomeVendedor->setText(t.toUpper());
    });
    // textChanged also fires for setText, so a corrected text passes through here once more. The
    // comparison ends that: when cleaning changes nothing, nothing is set. Removing it would make
    // the handler call itself without end.
    connect(edtComissao, &QLineEdit::textChanged, this, [this](const QString& t) {
        const QString limpo = TUtils().RemoveCharValor(t);
        if (limpo != t)
            edtComissao->setText(limpo);
    });
}

void TfrmVendaVendedor::CarregarListas() {
    CarregarEscolha(cbDepartamento, QStringLiteral(R"(select "CODDEPTO", "DESCRICAO" from "CADDEPTO" )"
                                                   R"(order by "DESCRICAO", "CODDEPTO")"));
    // Reloading starts from an empty grid, so earlier seller choices are dropped instead of rows
    // being added twice.
    gridVendedores->clearSelection();
    gridVendedores->setRowCount(0);
    // Every seller, active or not: a closing or a statement may be due for one who has left.
    TDBQuery q(dm->ZConnectionDB.get());
    q.SQL.SetText(QStringLiteral(R"(select "CODVEND", "NOME" from "CADVEND" order by "NOME", "CODVEND")"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const int linha = gridVendedores->rowCount();
        gridVendedores->insertRow(linha);
        auto* item = new QTableWidgetItem(q.FieldByName(QStringLiteral("NOME")).AsString());
        // The code sits behind the visible name; Filtro() needs both, the text for the name and
        // UserRole for the code.
        item->setData(Qt::UserRole, q.FieldByName(QStringLiteral("CODVEND")).AsInteger());
        gridVendedores->setItem(linha, 0, item);
    }
}

FiltroVendaVendedor TfrmVendaVendedor::Filtro() const {
    FiltroVendaVendedor f;
    f.DataInicial = dtInicial->date();
    f.DataFinal = dtFinal->date();
    f.CodDepto = cbDepartamento->currentData().toInt();
    // Sellers enter the filter in grid order, by name. With none selected the list stays empty.
    for (int i = 0; i < gridVendedores->rowCount(); ++i)
        if (QTableWidgetItem* item = gridVendedores->item(i, 0); item && item->isSelected())
            f.Vendedores << VendedorEscolhido{item->data(Qt::UserRole).toInt(), item->text()};
    f.ConsiderarCobrador = chkCobrador->isChecked();
    f.Layout = static_cast<LayoutVendedor>(IndiceMarcado(rbLayout, 4));
    f.TipoPedido = static_cast<TipoPedidoVendedor>(IndiceMarcado(rbTipoPedido, 4));
    // The check state is passed, not isChecked(), so that the partial state remains a choice of
    // its own.
    f.NFEmitida = talvex::sales::EscolhaDoEstado(chkNFEmitida->checkState());
    f.FinanceiroEfetivado = talvex::sales::EscolhaDoEstado(chkFinanceiro->checkState());
    // Only a full tick sets this flag; partial and unticked both give false.
    f.OcultarRecebimentosPrazo = chkOcultarPrazo->checkState() == Qt::Checked;
    f.DomesticaResumido = chkDomesticaResumido->isChecked();
    f.NomeVendedor = edtNomeVendedor->text();
    f.Comissao = edtComissao->text();
    return f;
}

// The printout belongs to BitBtn1Click and is destroyed when that method returns, so a hook must
// finish with both references during the call.
void TfrmVendaVendedor::visualizar(Impresso& impresso, talvex::report::Report& r, const QString& titulo) {
    EsperarAteAJanela();
    if (OnVisualizar)
        OnVisualizar(impresso, r);
    else
        impresso.Visualizar(r, titulo);
}

// Registers the use, checks the choices, builds the printout and shows it, in that order. A
// refused run has therefore already been registered.
void TfrmVendaVendedor::BitBtn1Click() {
    RegistrarUsoRelatorio(QStringLiteral("Vendas por Vendedor"));
    // Holds the filter for the whole run. The check and the printout both read this object, so
    // they cannot see different choices.
    VendaVendedor venda(*dm->ZConnectionDB, Filtro());
    RecusaVendaVendedor recusa;
    ExecutarRelatorio(this, [&] { recusa = venda.Verificar(); });
    if (recusa.Recusado()) {
        // A refusal without a title uses the plain message box; one with a title gets a warning
        // under that title.
        if (recusa.Titulo.isEmpty())
            ShowMessage(recusa.Mensagem);
        else
            ApplicationMessageBox(recusa.Mensagem, recusa.Titulo, MB_ICONWARNING);
        using Foco = RecusaVendaVendedor::Foco;
        // Focus moves after the message closes, to the box the refusal concerns. Any other value
        // leaves the focus alone.
        if (recusa.FocoEm == Foco::Vendedores)
            gridVendedores->setFocus();
        else if (recusa.FocoEm == Foco::NomeVendedor)
            edtNomeVendedor->setFocus();
        else if (recusa.FocoEm == Foco::Comissao)
            edtComissao->setFocus();
        return;
    }
    // A reference into venda, valid because venda lives to the end of the method.
    const FiltroVendaVendedor& f = venda.Filtro();
    if (f.Layout == LayoutVendedor::ComissaoDomestica) {
        // Declared outside the lambda because the report is shown after the lambda ends; a local
        // object there would be destroyed before visualizar could use it.
        std::unique_ptr<ComissoesPorRota> rel;
        talvex::report::Report* r = nullptr;
        ExecutarRelatorio(this, [&] {
            if (f.DomesticaResumido) {
                auto resumido = std::make_unique<TfrmRelatoriosComissoesResumido>(*dm->ZConnectionDB,
                                                                                  *dm->ZQEmpresa, *dm->Ini);
                // Set while the pointer still has its concrete type, since rel only holds the base
                // class. The detailed variant is not given this choice here.
                resumido->FinanceiroEfetivado = f.FinanceiroEfetivado;
                rel = std::move(resumido);
            } else {
                rel = std::make_unique<TfrmRelatoriosComissoes>(*dm->ZConnectionDB, *dm->ZQEmpresa, *dm->Ini);
            }
            // The dates go over as text. The end keeps its time of day: an end at 23:59:59 keeps
            // those seconds in the text, while the start carries only the day.
            rel->DataInicial = venda.Inicio().toString(QStringLiteral("dd/MM/yyyy"));
            rel->DataFinal = venda.Fim().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
            rel->Vendedores = venda.TextoNomes();
            rel->CodVend = venda.TextoCodigos();
            // Runs before Montar(), and uses the dates and codes assigned just above, so those
            // assignments have to come first.
            rel->RotasDAO().ConsultarVendas(rel->DataInicial, rel->DataFinal, rel->CodVend);
            // Montar() is called through the concrete class. The static_cast is valid because rel
            // holds one of just two types, and the dynamic_cast has already ruled out the summary;
            // a third variant would need its own test.
            if (auto* resumido = dynamic_cast<TfrmRelatoriosComissoesResumido*>(rel.get()))
                r = &resumido->Montar();
            else
                r = &static_cast<TfrmRelatoriosComissoes*>(rel.get())->Montar();
        });
        // The pointer is still null if no Montar() call returned, and then nothing is shown.
        if (r)
            visualizar(*rel, *r, QStringLiteral("frmRelatoriosComissoes"));
        return;
    }
    TfrmRelVendaVendedor rel(*dm->ZConnectionDB, *dm->ZQEmpresa, *dm->Ini);
    talvex::report::Report* r = nullptr;
    // The general report receives the whole checked run, while the commission reports above get
    // its dates, names and codes one by one.
    ExecutarRelatorio(this, [&] { r = &rel.Montar(venda); });
    if (r)
        visualizar(rel, *r, QStringLiteral("Relatório de Comissão"));
}

void TfrmVendaVendedor::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Later shows leave the dates, lists and selections as the operator left them; only the first
    // one sets today and loads.
    if (m_mostrada)
        return;
    m_mostrada = true;
    dtInicial->setDate(QDate::currentDate());
    dtFinal->setDate(QDate::currentDate());
    CarregarListas();
}

bool TfrmVendaVendedor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cbDepartamento) {
        // Entering the department list starts it over at every department, as Ctrl+L does.
        if (event->type() == QEvent::FocusIn)
            cbDepartamento->setCurrentIndex(0);
        // A handled key stops here, so the combo does not process it as well. Other events
        // continue to the base class.
        if (EsvaziarComCtrlL(cbDepartamento, event))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}
