/*
 * Builds and drives a two-tab screen for NBS codes, with a filtered list on one tab and a
 * single-record form on the other. Dados holds both the list and the record being edited, each
 * behind its own data source. Changing tabs reruns the list or loads the record, and the button
 * handlers act on the record through Dados before calling estado.
 */
#include "fiscaltables/frm_fiscal_nbs.h"

#include "fiscaltables/cadastro_nbs.h"
#include "fiscaltables/tela_comum.h"
#include "platform/base/dialogs.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "platform/ui/frame_btns_crud.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

TfrmFiscalNBS::TfrmFiscalNBS(const TDBConnection& conexao, QWidget* parent)
    : QWidget(parent), Dados(std::make_unique<talvex::fiscal::CadastroNBS>(conexao)) {
    setObjectName(QStringLiteral("frmFiscalNBS"));
    setWindowTitle(QStringLiteral("NBS"));
    auto* raiz = new QVBoxLayout(this);
    pgcNBS = new QTabWidget(this);
    raiz->addWidget(pgcNBS);

    // Sets edtPesquisa and dbgNBS, so it must precede the bindings and connections that use them.
    tbsConsulta = talvex::fiscal::AbaConsulta(edtPesquisa, dbgNBS, QStringLiteral("dbgNBS"));
    pgcNBS->addTab(tbsConsulta, QStringLiteral("Consulta"));

    tbsCadastro = new QWidget;
    auto* v = new QVBoxLayout(tbsCadastro);
    FrameBtnsCRUD1 = new TFrameBtnsCRUD(tbsCadastro);
    v->addWidget(FrameBtnsCRUD1);
    auto* form = new QFormLayout;
    edtCodigo = talvex::fiscal::CampoTexto(form, QStringLiteral("Código:"), Dados->FonteEdicao(),
                                           QStringLiteral("CODIGO"), QStringLiteral("edtCodigo"));
    talvex::fiscal::Maiusculas(edtCodigo);
    edtDescricao = talvex::fiscal::CampoTexto(form, QStringLiteral("Descrição:"), Dados->FonteEdicao(),
                                              QStringLiteral("DESCRICAO"), QStringLiteral("edtDescricao"));
    v->addLayout(form);
    v->addStretch();
    pgcNBS->addTab(tbsCadastro, QStringLiteral("Cadastro"));

    dbgNBS->SetDataSource(Dados->FonteLista());
    dbgNBS->Model()->SetColumns({{QStringLiteral("CODIGO"), QStringLiteral("Código")},
                                 {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")}});
    talvex::fiscal::ConectarBotoes(
        FrameBtnsCRUD1, this, [this] { spbAdicionarClick(); }, [this] { spbSalvarClick(); },
        [this] { spbCancelarClick(); }, [this] { spbEditarClick(); }, [this] { spbExcluirClick(); });
    connect(edtPesquisa, &QLineEdit::textChanged, this, [this] { Listar(); });
    // Opening a row just changes the tab; the currentChanged handler then loads the record.
    const auto abrir = [this] { pgcNBS->setCurrentWidget(tbsCadastro); };
    connect(dbgNBS, &QAbstractItemView::doubleClicked, this, abrir);
    connect(dbgNBS, &QAbstractItemView::activated, this, abrir);
    // Connected once both tabs exist, since adding the first one changes the current index and
    // would fire it during construction.
    connect(pgcNBS, &QTabWidget::currentChanged, this, [this](int i) {
        if (pgcNBS->widget(i) == tbsConsulta)
            Listar();
        else
            Dados->Carregar();
        estado();
    });

    // No signal comes from this, as the first tab added is already current, so the list is filled
    // explicitly. The record is not loaded yet; that waits until the form tab is opened.
    pgcNBS->setCurrentWidget(tbsConsulta);
    Listar();
    estado();
}

// Needs the complete CadastroNBS to delete Dados, hence its place in this file.
TfrmFiscalNBS::~TfrmFiscalNBS() = default;

void TfrmFiscalNBS::Listar() {
    Dados->Listar(edtPesquisa->text());
}

// Reads the state from the edited record, not from the list, and passes it on before calling
// Timer1Timer.
void TfrmFiscalNBS::estado() {
    FrameBtnsCRUD1->SetDataSetState(Dados->Edicao().State());
    FrameBtnsCRUD1->Timer1Timer();
}

void TfrmFiscalNBS::spbAdicionarClick() {
    Dados->Adicionar();
    edtCodigo->setFocus();
    estado();
}

void TfrmFiscalNBS::spbEditarClick() {
    Dados->Editar();
    estado();
}

void TfrmFiscalNBS::spbCancelarClick() {
    Dados->Cancelar();
    estado();
}

void TfrmFiscalNBS::spbSalvarClick() {
    const QString faltando = Dados->Faltando();
    // A non-empty text lists what the operator still has to fill in; the record stays in its
    // present state and nothing is saved.
    if (!faltando.isEmpty()) {
        ApplicationMessageBox(faltando, QStringLiteral("Atenção"), MB_ICONWARNING);
        return;
    }
    talvex::fiscal::Tentar(QStringLiteral("Erro ao salvar: "), [this] { Dados->Salvar(); });
    estado();
}

void TfrmFiscalNBS::spbExcluirClick() {
    // The order avoids calling IsEmpty on a closed dataset, and the operator is not asked to
    // confirm when there is no record.
    if (!Dados->Edicao().Active() || Dados->Edicao().IsEmpty())
        return;
    if (!talvex::fiscal::ConfirmaExclusao())
        return;
    talvex::fiscal::Tentar(QStringLiteral("Erro ao excluir: "), [this] { Dados->Excluir(); });
    // The list is not rerun here; returning to the search tab does that.
    estado();
}
