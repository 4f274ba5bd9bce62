/*
 * Manages the referenced NF-e keys of a sale through a grid bound to the ZTRefChaveNFe dataset
 * that VendaDados owns. Keystrokes reach eventFilter, which turns them into Incluir, Excluir or a
 * cancel. A new row receives the sale's number in OnNewRecord, and BeforePost lets a row through
 * only with a valid key. Closing the cell editor and starting another key both go through
 * PostarPendente, which shows a refusal and leaves the row open. The dataset is shared, so the
 * handlers placed on it have to be removed before this object goes.
 */
#include "sales/frm_venda_ref_chave.h"

#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "platform/db/dataset.h"
#include "platform/db/datasource.h"
#include "platform/db/db_error.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "sales/venda_dados.h"

#include <QAbstractItemDelegate>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace talvex::sales {

namespace {
bool aberta(const TDataSet& d) {
    return d.State() == TDataSetState::dsInsert || d.State() == TDataSetState::dsEdit;
}
} // namespace

QString RefChaveNFeVenda::MensagemChaveInvalida() {
    return QStringLiteral("Chave NFe referenciada inválida: informe os 44 dígitos da chave de acesso.");
}

QString RefChaveNFeVenda::ChaveValida(const QString& texto) {
    QString digitos;
    for (QChar c : texto) {
        if (c.isSpace() || c == u'.' || c == u'-' || c == u'/')
            continue;
        // One foreign character rejects the whole text instead of being skipped, so a mistyped
        // letter cannot vanish and leave a different key.
        if (c < u'0' || c > u'9')
            return {};
        digitos += c;
    }
    return digitos.size() == 44 ? digitos : QString();
}

RefChaveNFeVenda::RefChaveNFeVenda(VendaDados& dados, QWidget* pai)
    : QObject(pai), m_dados(dados), m_fonte(std::make_unique<TDataSource>(&dados.ZTRefChaveNFe())) {
    Painel = new QWidget(pai);
    auto* l = new QVBoxLayout(Painel);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new QLabel(QStringLiteral("Chave NFe Referenciada p/ devolução:"), Painel));
    Grade = new TDBGrid(Painel);
    Grade->SetDataSource(m_fonte.get());
    Grade->Model()->SetColumns({{QStringLiteral("REF_CHAVE"), QStringLiteral("Chave NFe"), 50}});
    Grade->installEventFilter(this);
    l->addWidget(Grade);
    connect(Grade->Model(), &TDataSetModel::EditError, this,
            [](const QString& mensagem) { MessageDlg(mensagem, mtError, {mbOK}, 0); });
    // A typed key is written at once, so the sale's save finds every key posted.
    connect(
        Grade->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
        [this] {
            // The connection is queued, so this runs after the editor has finished closing; with
            // no row open there is nothing to post.
            if (aberta(m_dados.ZTRefChaveNFe()))
                PostarPendente();
        },
        Qt::QueuedConnection);

    TDBQuery& ref = m_dados.ZTRefChaveNFe();
    ref.OnNewRecord = [this](TDataSet& d) {
        d.FieldByName(QStringLiteral("CODVENDA")).SetAsInteger(m_dados.CodVenda());
    };
    ref.BeforePost = [](TDataSet& d) {
        TField& chave = d.FieldByName(QStringLiteral("REF_CHAVE"));
        const QString digitos = ChaveValida(chave.AsString());
        // Throwing here stops the post; PostarPendente catches the exception and shows its
        // message.
        if (digitos.isEmpty())
            throw EDatabaseError(MensagemChaveInvalida());
        if (digitos != chave.AsString())
            chave.SetAsString(digitos);
    };
    AtualizarEstado(m_dados.Editando());
}

RefChaveNFeVenda::~RefChaveNFeVenda() {
    // Painel and the grid belong to pai and may outlive this object, while m_fonte dies with it;
    // OnNewRecord also captures this. Both ties are cut here.
    Grade->SetDataSource(nullptr);
    TDBQuery& ref = m_dados.ZTRefChaveNFe();
    ref.OnNewRecord = nullptr;
    ref.BeforePost = nullptr;
}

void RefChaveNFeVenda::AtualizarEstado(bool editando) {
    Grade->SetReadOnly(!editando);
}

void RefChaveNFeVenda::Incluir() {
    // A refused pending key stops the append, so the user stays on the row to be corrected.
    if (!m_dados.Editando() || !PostarPendente())
        return;
    TDBQuery& ref = m_dados.ZTRefChaveNFe();
    ref.Append();
    Grade->setFocus();
}

void RefChaveNFeVenda::Excluir() {
    TDBQuery& ref = m_dados.ZTRefChaveNFe();
    if (!m_dados.Editando() || !ref.Active())
        return;
    // A row still being typed is only cancelled; the delete below is for a posted key.
    if (aberta(ref)) {
        ref.Cancel();
        return;
    }
    if (!ref.IsEmpty())
        ref.Delete();
}

bool RefChaveNFeVenda::PostarPendente() {
    TDBQuery& ref = m_dados.ZTRefChaveNFe();
    if (!ref.Active() || !aberta(ref))
        return true;
    try {
        ref.Post();
    } catch (const ERUVeException& e) {
        MessageDlg(e.Message(), mtWarning, {mbOK}, 0);
        Grade->setFocus();
        return false;
    }
    return true;
}

bool RefChaveNFeVenda::eventFilter(QObject* o, QEvent* e) {
    if (o == Grade && e->type() == QEvent::KeyPress && m_dados.Editando()) {
        auto* k = static_cast<QKeyEvent*>(e);
        TDBQuery& ref = m_dados.ZTRefChaveNFe();
        // An empty dataset counts as being on the last row, so the down arrow can start the first
        // key.
        const bool ultima = ref.IsEmpty() || ref.RecNo() == ref.RecordCount();
        // Insert, or the down arrow on the last key, starts a new key; Ctrl+Delete removes the current one.
        if (k->key() == Qt::Key_Insert || (k->key() == Qt::Key_Down && ultima && !aberta(ref))) {
            Incluir();
            return true;
        }
        if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)) {
            if (MessageDlg(QStringLiteral("Excluir a chave referenciada?"), mtConfirmation, mbYesNo, 0) ==
                mrYes)
                Excluir();
            // The key is consumed even when the answer is no, so the grid does not act on it as
            // well.
            return true;
        }
        if (k->key() == Qt::Key_Escape && aberta(ref)) {
            ref.Cancel();
            return true;
        }
    }
    return QObject::eventFilter(o, e);
}

} // namespace talvex::sales
