/*
 * Builds and drives a two-tab screen that edits an IBS/CBS classification together with its CST.
 * Dados supplies three data sources: one for the search list, one for the CST group and one for
 * the classification group. Switching tabs is what reloads data: the search tab reruns the list,
 * the other loads the record. The button handlers pass the work to Dados and then call estado, so
 * that the buttons follow the dataset.
 */
#include "fiscaltables/frm_fiscal_ibscbs.h"

#include "fiscaltables/cadastro_ibscbs.h"
#include "fiscaltables/tela_comum.h"
#include "platform/base/dialogs.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "platform/ui/frame_btns_crud.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using talvex::fiscal::CampoNumero;
using talvex::fiscal::CampoTexto;

// Widgets are created without a parent where a layout or tab adopts them later. The order matters:
// the search tab and the form come first, since the bindings and connections further down use
// their pointers.
TfrmFiscalIBSCBS::TfrmFiscalIBSCBS(const TDBConnection& conexao, QWidget* parent)
    : QWidget(parent), Dados(std::make_unique<talvex::fiscal::CadastroIBSCBS>(conexao)) {
    setObjectName(QStringLiteral("frmFiscalIBSCBS"));
    setWindowTitle(QStringLiteral("IBS e CBS"));
    auto* raiz = new QVBoxLayout(this);
    pgcIBSCBS = new QTabWidget(this);
    raiz->addWidget(pgcIBSCBS);

    // AbaConsulta fills edtPesquisa and dbgClassificacao, which are null until this call.
    tbsConsulta =
        talvex::fiscal::AbaConsulta(edtPesquisa, dbgClassificacao, QStringLiteral("dbgClassificacao"));
    pgcIBSCBS->addTab(tbsConsulta, QStringLiteral("Consulta"));

    tbsCadastro = new QWidget;
    auto* v = new QVBoxLayout(tbsCadastro);
    FrameBtnsCRUD1 = new TFrameBtnsCRUD(tbsCadastro);
    v->addWidget(FrameBtnsCRUD1);
    auto* gs = new QGroupBox(QStringLiteral("CST"));
    auto* fs = new QFormLayout(gs);
    // The first group is bound to the situation source and the second, below, to the
    // classification source. DESCRICAO appears in both, so binding a field to the wrong source
    // would show the other record's description without any error in the name.
    TDataSource* s = Dados->FonteSituacao();
    edtCodigoCST = CampoTexto(fs, QStringLiteral("Código CST:"), s, QStringLiteral("CODIGO"),
                              QStringLiteral("edtCodigoCST"));
    talvex::fiscal::Maiusculas(edtCodigoCST);
    edtDescricaoCST = CampoTexto(fs, QStringLiteral("Descrição CST:"), s, QStringLiteral("DESCRICAO"),
                                 QStringLiteral("edtDescricaoCST"));
    cbxTipoTributacao = new TDBComboBox;
    cbxTipoTributacao->setObjectName(QStringLiteral("cbxTipoTributacao"));
    cbxTipoTributacao->addItems(talvex::fiscal::CadastroIBSCBS::TiposTributacao());
    cbxTipoTributacao->SetDataSource(s);
    cbxTipoTributacao->SetDataField(QStringLiteral("TIPO_TRIBUTACAO"));
    fs->addRow(QStringLiteral("Tipo Tributação:"), cbxTipoTributacao);
    v->addWidget(gs);

    auto* gc = new QGroupBox(QStringLiteral("Classificação"));
    auto* fc = new QFormLayout(gc);
    TDataSource* k = Dados->FonteClassificacao();
    edtCodigoClass = CampoTexto(fc, QStringLiteral("Código Classificação:"), k,
                                QStringLiteral("CODIGO_CLASSTRIB"), QStringLiteral("edtCodigoClass"));
    edtDescricaoClass = CampoTexto(fc, QStringLiteral("Descrição Classificação:"), k,
                                   QStringLiteral("DESCRICAO"), QStringLiteral("edtDescricaoClass"));
    // The results of these calls are not kept, because no other method of the class needs the
    // controls.
    CampoNumero(fc, QStringLiteral("Redução IBS %:"), k, QStringLiteral("PERC_REDUCAO_IBS"),
                QStringLiteral("edtReducaoIBS"));
    CampoNumero(fc, QStringLiteral("Redução CBS %:"), k, QStringLiteral("PERC_REDUCAO_CBS"),
                QStringLiteral("edtReducaoCBS"));
    CampoNumero(fc, QStringLiteral("Alíquota IBS %:"), k, QStringLiteral("ALIQ_IBS_REF"),
                QStringLiteral("edtAliqIBS"));
    CampoNumero(fc, QStringLiteral("Alíquota CBS %:"), k, QStringLiteral("ALIQ_CBS_REF"),
                QStringLiteral("edtAliqCBS"));
    auto* sel = new TDBCheckBox(QStringLiteral("Imposto Seletivo"));
    sel->setObjectName(QStringLiteral("chkSeletivo"));
    sel->SetDataSource(k);
    sel->SetDataField(QStringLiteral("INCIDE_IMPOSTO_SELETIVO"));
    fc->addRow(QString(), sel);
    // Creates the two validity dates from label, field and object name. Only the label has
    // accents, hence UTF-8 for it and Latin-1 for the others.
    for (auto [rotulo, campo, nome] :
         {std::tuple{"Vigência Inicial:", "DATA_VIGENCIA_INI", "edtVigenciaIni"},
          std::tuple{"Vigência Final:", "DATA_VIGENCIA_FIM", "edtVigenciaFim"}}) {
        auto* d = new TDBDateEdit;
        d->setObjectName(QString::fromLatin1(nome));
        d->SetDataSource(k);
        d->SetDataField(QString::fromLatin1(campo));
        fc->addRow(QString::fromUtf8(rotulo), d);
    }
    v->addWidget(gc);
    v->addStretch();
    pgcIBSCBS->addTab(tbsCadastro, QStringLiteral("Cadastro"));

    dbgClassificacao->SetDataSource(Dados->FonteLista());
    dbgClassificacao->Model()->SetColumns(
        {{QStringLiteral("CODIGO_CLASSTRIB"), QStringLiteral("Código Classificação")},
         {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")}});
    talvex::fiscal::ConectarBotoes(
        FrameBtnsCRUD1, this, [this] { spbAdicionarClick(); }, [this] { spbSalvarClick(); },
        [this] { spbCancelarClick(); }, [this] { spbEditarClick(); }, [this] { spbExcluirClick(); });
    connect(edtPesquisa, &QLineEdit::textChanged, this, [this] { Listar(); });
    // Only switches the tab; loading is left to the currentChanged handler. A gesture that emits
    // both doubleClicked and activated is harmless, since the second call finds the tab already
    // current and emits nothing.
    const auto abrir = [this] { pgcIBSCBS->setCurrentWidget(tbsCadastro); };
    connect(dbgClassificacao, &QAbstractItemView::doubleClicked, this, abrir);
    connect(dbgClassificacao, &QAbstractItemView::activated, this, abrir);
    // Connected after both addTab calls, because adding the first tab already changes the current
    // index and would run this too early. The estado call comes last, so that it reads the dataset
    // after the reload.
    connect(pgcIBSCBS, &QTabWidget::currentChanged, this, [this](int i) {
        if (pgcIBSCBS->widget(i) == tbsConsulta)
            Listar();
        else
            Dados->Carregar();
        estado();
    });

    // The search tab was added first and is already current, so this emits no currentChanged. That
    // is why the list, the record and the buttons are brought up to date by hand below.
    pgcIBSCBS->setCurrentWidget(tbsConsulta);
    Listar();
    Dados->Carregar();
    estado();
}

// Defaulted here because deleting Dados needs the complete CadastroIBSCBS, which the header only
// declares.
TfrmFiscalIBSCBS::~TfrmFiscalIBSCBS() = default;

void TfrmFiscalIBSCBS::Listar() {
    Dados->Listar(edtPesquisa->text());
}

// Takes the button state from the classification dataset alone, though the form also edits the
// situation. The state is handed over before Timer1Timer is called, so the frame works with the
// new value.
void TfrmFiscalIBSCBS::estado() {
    FrameBtnsCRUD1->SetDataSetState(Dados->Classificacao().State());
    FrameBtnsCRUD1->Timer1Timer();
}

void TfrmFiscalIBSCBS::spbAdicionarClick() {
    Dados->Adicionar();
    edtCodigoCST->setFocus();
    estado();
}

void TfrmFiscalIBSCBS::spbEditarClick() {
    Dados->Editar();
    estado();
}

void TfrmFiscalIBSCBS::spbCancelarClick() {
    Dados->Cancelar();
    estado();
}

void TfrmFiscalIBSCBS::spbSalvarClick() {
    // Faltando returns the text to show the operator, empty when nothing is missing. On a warning
    // nothing is saved and the dataset is untouched, so the buttons need no refresh.
    const QString faltando = Dados->Faltando();
    if (!faltando.isEmpty()) {
        ApplicationMessageBox(faltando, QStringLiteral("Atenção"), MB_ICONWARNING);
        return;
    }
    talvex::fiscal::Tentar(QStringLiteral("Erro ao salvar: "), [this] { Dados->Salvar(); });
    // Runs whether or not the save worked: the buttons are set from the dataset's actual state,
    // not from an assumed success.
    estado();
}

void TfrmFiscalIBSCBS::spbExcluirClick() {
    // Active is tested first, so a closed dataset is never asked whether it is empty. With no
    // record the click does nothing, not even ask for confirmation.
    if (!Dados->Classificacao().Active() || Dados->Classificacao().IsEmpty())
        return;
    if (!talvex::fiscal::ConfirmaExclusao())
        return;
    talvex::fiscal::Tentar(QStringLiteral("Erro ao excluir: "), [this] { Dados->Excluir(); });
    // Reruns the search with the current text, so the list is read again after the attempt.
    Listar();
    estado();
}
