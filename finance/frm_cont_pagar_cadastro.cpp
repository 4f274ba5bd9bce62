// The "Cadastro" page of the payables screen: stand-alone payables and their plans.
#include "finance/frm_cont_pagar.h"
#include "finance/frm_cont_pagar_parcela.h"
#include "finance/grade_avulso.h"
#include "finance/pagamentos.h"
#include "finance/pagar_avulso.h"
#include "fiscaltables/tela_comum.h"
#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

// Dados has to exist before this runs, since the editors and lists are bound to its data sources
// here. The member pointers of the page stay null until their widget is created, so handlers that
// use them can only run afterwards.
void Tfrmcontpagar::montarCadastro(QWidget* pagina) {
    auto* l = new QVBoxLayout(pagina);
    auto* despesa = new QGroupBox(QStringLiteral("Despesa"), pagina);
    l->addWidget(despesa);
    talvex::finance::GradeAvulso g(despesa, Dados->DSVcto());
    // The prefixed form goes in as the first argument only; the field name stays bare. For "VCTO"
    // the editor gets "av_VCTO" and "VCTO".
    const auto av = [](const char* campo) { return QStringLiteral("av_") + QString::fromLatin1(campo); };
    // The pointer is taken by reference so that the new editor lands in the member itself; a copy
    // would leave DBEdit3 and the others null.
    auto editor = [&](TDBEdit*& e, const char* campo, const QString& rotulo, int largura = 1) {
        e = g.Editor(av(campo), QString::fromLatin1(campo), rotulo, largura);
    };
    editor(DBEdit3, "CODFORN", QStringLiteral("Cód. Forn.:"));
    DBLookupComboBox1 = g.Lista(Dados->DSCadForn(), QStringLiteral("CODFORN"), QStringLiteral("RAZAOSOC"),
                                QStringLiteral("Razão Social do Fornecedor:"), 2);
    editor(DBEdit5, "DATA", QStringLiteral("Emissão:"));
    editor(DBEdit6, "VCTO", QStringLiteral("Vencimento:"));
    editor(DBEdit7, "VALOR", QStringLiteral("Valor:"));
    editor(DBEdit8, "CODPAG_AVULSO", QStringLiteral("Cód. Avulso:"));
    // The record's own code is shown but cannot be typed over.
    DBEdit8->Binding().SetReadOnly(true);
    editor(DBEdit4, "NF", QStringLiteral("N° DOC/NF:"));
    DBComboBox1 = g.TipoPagamento(
        {QStringLiteral("BOLETO"), QStringLiteral("DEPÓSITO"), QStringLiteral("EM CARTEIRA")});
    editor(DBEdit9, "DESCRICAO", QStringLiteral("Descrição do Pagamento:"), 3);
    editor(DBEdit10, "CODDEPTO", QStringLiteral("Cód. Depto:"));
    DBLookupComboBox2 = g.Lista(Dados->DSCadDepto(), QStringLiteral("CODDEPTO"), QStringLiteral("DESCRICAO"),
                                QStringLiteral("Departamento:"), 2);
    editor(DBEdit11, "CODCENTROCUSTO", QStringLiteral("Cód. Custo:"));
    DBLookupComboBox3 = g.Lista(Dados->DSCentroCusto(), QStringLiteral("CODCENTROCUSTO"),
                                QStringLiteral("DESCRICAO"), QStringLiteral("Centro de Custo:"), 2);
    editor(DBEdit12, "CODPLANOCONTA", QStringLiteral("Cód. Plano:"));
    DBLookupComboBox4 = g.Lista(Dados->DSPlanoConta(), QStringLiteral("CODPLANOCONTA"),
                                QStringLiteral("DESCRICAO"), QStringLiteral("Plano de Conta:"), 2);
    editor(DBEdit67, "N_PARC", QStringLiteral("Nº de Parcelas:"));
    editor(DBEdit69, "DIAVCTO", QStringLiteral("Dia Vcto:"));
    g.Quebra();
    editor(DBEdit68, "OBS", QStringLiteral("Observações:"), 3);
    editor(DBEdit38, "LINHA_DIGITAVEL", QStringLiteral("Linha Digitável:"), 3);
    g.Terminar(DBEdit5, DBEdit6);

    auto* baixo = new QHBoxLayout;
    l->addLayout(baixo);
    auto* consulta = new QGroupBox(QStringLiteral("Consulta"), pagina);
    auto* lc = new QHBoxLayout(consulta);
    Edit2 = new QLineEdit(consulta);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit4 = new QLineEdit(consulta);
    Edit4->setObjectName(QStringLiteral("Edit4"));
    lc->addWidget(new QLabel(QStringLiteral("Cod. Avulso:"), consulta));
    lc->addWidget(Edit2);
    lc->addWidget(new QLabel(QStringLiteral("N° DOC/NF:"), consulta));
    lc->addWidget(Edit4);
    baixo->addWidget(consulta);
    DBNavigator1 = new talvex::fiscal::TDBNavegador(Dados->DSVcto(), pagina);
    baixo->addWidget(DBNavigator1);
    baixo->addStretch();

    // This has to come before the closing estadoCadastro(false), which passes the button pointers
    // by value and needs them already set.
    talvex::finance::BotoesDaTela(this, pagina, l);
    // A key in the means box while editing puts the box's text into the record.
    connect(DBComboBox1, &QComboBox::editTextChanged, this, [this](const QString& t) {
        // The box's text also changes when another record is shown, so nothing is written outside
        // editing. The comparison skips writes that change nothing: with "BOLETO" in both box and
        // field, the record is left alone.
        if (Avulso->Editando() && t != Dados->ZTVcto().FieldByName(QStringLiteral("TIPOPAGTO")).AsString())
            Dados->ZTVcto().FieldByName(QStringLiteral("TIPOPAGTO")).SetAsString(t);
    });
    // The casts give the list a single element type, which the range-for needs to deduce it from
    // line edits, a data editor and a lookup box.
    for (QWidget* w : {static_cast<QWidget*>(Edit2), static_cast<QWidget*>(Edit4),
                       static_cast<QWidget*>(DBEdit3), static_cast<QWidget*>(DBLookupComboBox1)})
        w->installEventFilter(this);
    estadoCadastro(false);
}

// editando is true while a payable is being inserted or changed. The buttons go in as a positional
// list, so keep their order in step with EstadoAvulso.
void Tfrmcontpagar::estadoCadastro(bool editando) {
    talvex::finance::EstadoAvulso(
        {BitBtnIncluir, BitBtnSalvar, BitBtnAlterar, BitBtnExcluir, BitBtnCalcParc, BitBtnDUPLICA},
        DBNavigator1, editando);
}

// The date is set before Abrir so that opening already sees it. The result of the step is not
// checked: the page starts in the browsing state either way.
void Tfrmcontpagar::TabSheetAvShow() {
    talvex::finance::PassoAvulso([this] {
        Avulso->Hoje = Dados->Hoje;
        Avulso->Abrir();
    });
    estadoCadastro(false);
}

// The payables are closed first, then control goes back to the search through its own change
// handler.
void Tfrmcontpagar::TabSheetAvHide() {
    Avulso->Fechar();
    Edit1Change();
}

// If the step does not succeed, focus and buttons stay as they were. Otherwise typing starts at
// the supplier code, and leaving that box empty brings up the picker through DBEdit3Exit.
void Tfrmcontpagar::BitBtnIncluirClick() {
    if (!talvex::finance::PassoAvulso([this] { Avulso->Incluir(); }))
        return;
    DBEdit3->setFocus();
    estadoCadastro(true);
}

// Alterar may leave the record out of editing, so the outcome is read from Editando() and the
// buttons change only when editing really began.
void Tfrmcontpagar::BitBtnAlterarClick() {
    Avulso->Alterar();
    if (!Avulso->Editando())
        return;
    DBEdit5->setFocus();
    estadoCadastro(true);
}

// The callback lets SalvarAvulso decide which state the buttons end in, so this handler sets none
// itself.
void Tfrmcontpagar::BitBtnSalvarClick() {
    talvex::finance::SalvarAvulso(*Avulso, [this](bool e) { estadoCadastro(e); });
}

void Tfrmcontpagar::BitBtnExcluirClick() {
    talvex::finance::ExcluirAvulso(*Avulso, QStringLiteral("Tem certeza que deseja excluir esta despesa?"));
}

// CalcularParcelas calls the lambda with a data source, an instalment number and a flag for the
// last one; the dialog's answer is handed straight back to it.
void Tfrmcontpagar::BitBtnCalcParcClick() {
    const bool feito = talvex::finance::PassoAvulso([this] {
        Avulso->Hoje = Dados->Hoje;
        Avulso->CalcularParcelas([this](TDataSource* fonte, int parcela, bool ultima) {
            return TfrmAltVctoPagAvulso::Mostrar(fonte, parcela, ultima, this);
        });
    });
    // After a failed step the record may still be in editing, so the buttons follow Editando()
    // instead of assuming browsing.
    if (!feito) {
        estadoCadastro(Avulso->Editando());
        return;
    }
    estadoCadastro(false);
    // This must follow estadoCadastro(false), which also handles this button and could undo the
    // change if it ran later.
    BitBtnDUPLICA->setEnabled(true);
}

void Tfrmcontpagar::BitBtnDUPLICAClick() {
    talvex::finance::DuplicarAvulso(*Avulso, Dados->Hoje, [this](bool e) { estadoCadastro(e); });
}

// Opens the picker only while editing and only for a blank code: "  " trims to empty and opens it,
// "12" does not. The hook is optional, and the choice comes back through ReceberFornecedor.
void Tfrmcontpagar::DBEdit3Exit() {
    if (!Avulso->Editando() || !DBEdit3->text().trimmed().isEmpty())
        return;
    if (OnEscolherFornecedor)
        OnEscolherFornecedor(this);
}

void Tfrmcontpagar::DBLookupComboBox1Enter() {
    if (!Avulso->Editando())
        return;
    // A supplier registered meanwhile becomes visible.
    talvex::finance::MostrarNaLista(Dados->ZTCadForn(), QStringLiteral("CODFORN"),
                                    Dados->ZTVcto().FieldByName(QStringLiteral("CODFORN")).Value(),
                                    Dados->Conexao());
}

// Returns false and leaves the record untouched when nothing is being edited or the code is zero
// or negative. The tab name plays no part in the decision.
bool Tfrmcontpagar::ReceberFornecedor(const QString& aba, int codForn) {
    (void)aba;
    if (!Avulso->Editando() || codForn <= 0)
        return false;
    DBLookupComboBox1Enter();
    Dados->ZTVcto().FieldByName(QStringLiteral("CODFORN")).SetAsInteger(codForn);
    // When the open list lacks the supplier, closing and reopening it runs its query again. The
    // field already holds the code by then, so the result is true even if the reopened list still
    // lacks it.
    if (!Dados->ZTCadForn().Locate(QStringLiteral("CODFORN"), codForn)) {
        Dados->ZTCadForn().Close();
        Dados->ZTCadForn().Open();
        Dados->Conexao().Rollback();
    }
    return true;
}

// Does nothing while editing, so a search cannot move away from the unsaved record, nor for an
// empty box.
void Tfrmcontpagar::Edit2Exit() {
    if (Avulso->Editando() || Edit2->text().isEmpty())
        return;
    // Starts as true so that a step that fails before assigning it does not also report the
    // payable as not found; only a completed search with no match does.
    bool achou = true;
    talvex::finance::PassoAvulso([&] { achou = Avulso->ConsultarCodigo(Edit2->text()); });
    if (!achou)
        ShowMessage(QStringLiteral("Despesa não encontrada!"));
}

// Same rules as Edit2Exit, but searching by document number instead of by code.
void Tfrmcontpagar::Edit4Exit() {
    if (Avulso->Editando() || Edit4->text().isEmpty())
        return;
    bool achou = true;
    talvex::finance::PassoAvulso([&] { achou = Avulso->ConsultarNF(Edit4->text()); });
    if (!achou)
        ShowMessage(QStringLiteral("Despesa não encontrada!"));
}
