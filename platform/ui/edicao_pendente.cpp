/*
 * Decides whether a screen may close while its data is being edited. ConfirmarFechamento asks the
 * user only if EmEdicao finds a pending edit, then saves, discards or keeps the screen open. A
 * screen that implements IEdicaoTela answers for itself; for the others, the state comes from
 * their TFrameBtnsCRUD frames and from the datasets behind their bound editors. A save counts only
 * if EmEdicao then finds nothing left in edit.
 */
#include "platform/ui/edicao_pendente.h"

#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "platform/db/dataset.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_date_picker.h"
#include "platform/ui/frame_btns_crud.h"

#include <QAbstractButton>
#include <QDebug>
#include <QSet>
#include <QWidget>

namespace talvex::ui {

namespace {

bool editando(TDataSetState s) {
    return s == TDataSetState::dsEdit || s == TDataSetState::dsInsert;
}

template <class Controle> TDataSource* fonteDe(Controle* c) {
    return c->Binding().DataSource();
}
// The picker offers its source directly instead of through Binding(), so it needs this
// specialization, declared before fontesDe first uses it.
template <> TDataSource* fonteDe(TDBDateTimePicker* c) {
    return c->DataSource();
}

template <class Controle> void fontesDe(QWidget* tela, QSet<TDataSource*>& fontes) {
    for (Controle* c : tela->findChildren<Controle*>())
        if (TDataSource* f = fonteDe(c))
            fontes.insert(f);
}

// The datasets the screen's bound editors follow that are in edit or insert.
QList<TDataSet*> datasetsEmEdicao(QWidget* tela) {
    // A set, because many editors share one source.
    QSet<TDataSource*> fontes;
    fontesDe<TDBEdit>(tela, fontes);
    fontesDe<TDBNumericEdit>(tela, fontes);
    fontesDe<TDBMemo>(tela, fontes);
    fontesDe<TDBCheckBox>(tela, fontes);
    fontesDe<TDBComboBox>(tela, fontes);
    fontesDe<TDBLookupComboBox>(tela, fontes);
    fontesDe<TDBDateEdit>(tela, fontes);
    fontesDe<TDBDateTimePicker>(tela, fontes);
    QList<TDataSet*> emEdicao;
    // Two sources may point to the same dataset, which must be listed once so that it is posted or
    // cancelled once.
    for (TDataSource* f : fontes)
        if (TDataSet* ds = f->DataSet(); ds && editando(ds->State()) && !emEdicao.contains(ds))
            emEdicao.append(ds);
    return emEdicao;
}

// The screen's own button of that name, when it can be pressed now.
QAbstractButton* botao(QWidget* tela, std::initializer_list<const char*> nomes) {
    // Runs the frames' timer handler now, ahead of the enabled and visible tests below, rather
    // than waiting for its next tick.
    for (TFrameBtnsCRUD* f : tela->findChildren<TFrameBtnsCRUD*>())
        f->Timer1Timer();
    // Names are tried in the order given, and a disabled or hidden match does not end the search.
    for (const char* nome : nomes)
        for (QAbstractButton* b : tela->findChildren<QAbstractButton*>(QString::fromLatin1(nome)))
            if (b->isEnabled() && b->isVisibleTo(tela))
                return b;
    return nullptr;
}

bool salvar(QWidget* tela) {
    if (auto* propria = dynamic_cast<IEdicaoTela*>(tela))
        return propria->SalvarEdicao() && !EmEdicao(tela);
    if (QAbstractButton* b = botao(tela, {"spbSalvar", "btnSalvar", "BtnSalvar", "btnGravar"})) {
        // click() runs directly connected handlers before it returns, so the check that follows
        // sees their outcome.
        b->click();
        return !EmEdicao(tela);
    }
    // No save button of its own: the edited rows are posted as they stand.
    try {
        // The list is complete before the first Post. If one raises, the datasets before it stay
        // posted and the later ones are not tried.
        for (TDataSet* ds : datasetsEmEdicao(tela))
            ds->Post();
    } catch (const ERUVeException& e) {
        qWarning().noquote() << "Salvar ao fechar:" << e.Message();
        MessageDlg(QStringLiteral("Não foi possível salvar as alterações.\nConfira os campos e salve pela "
                                  "tela antes de fechá-la."),
                   mtError, {mbOK});
        return false;
    }
    return !EmEdicao(tela);
}

void descartar(QWidget* tela) {
    if (auto* propria = dynamic_cast<IEdicaoTela*>(tela)) {
        propria->DescartarEdicao();
        return;
    }
    // The screen's "Cancelar" may ask again; what it leaves in edit is cancelled here.
    for (TDataSet* ds : datasetsEmEdicao(tela))
        ds->Cancel();
    // A frame holds a state of its own, which EmEdicao also reads, so cancelling the datasets
    // alone could leave the screen reported as in edit.
    for (TFrameBtnsCRUD* f : tela->findChildren<TFrameBtnsCRUD*>())
        if (editando(f->DataSetState()))
            f->SetDataSetState(TDataSetState::dsBrowse);
}

} // namespace

bool EmEdicao(QWidget* tela) {
    if (!tela)
        return false;
    if (auto* propria = dynamic_cast<IEdicaoTela*>(tela))
        return propria->EmEdicao();
    for (TFrameBtnsCRUD* f : tela->findChildren<TFrameBtnsCRUD*>())
        if (editando(f->DataSetState()))
            return true;
    return !datasetsEmEdicao(tela).isEmpty();
}

bool ConfirmarFechamento(QWidget* tela) {
    if (!EmEdicao(tela))
        return true;
    switch (MessageDlg(QStringLiteral("Salvar as alterações?"), mtConfirmation, mbYesNoCancel)) {
    case mrYes:
        return salvar(tela);
    case mrNo:
        descartar(tela);
        return true;
    // Cancel, or any result other than Yes and No, keeps the screen open with its edit untouched.
    default:
        return false;
    }
}

} // namespace talvex::ui
