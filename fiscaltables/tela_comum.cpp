/*
 * Gives the register screens their shared pieces: a row navigator, bound editors, a search page, a
 * wait cursor, and the handling of messages and buttons. The pieces build on each other:
 * AbaConsulta puts Maiusculas on its search box, and Tentar shows its failures through TextoErro.
 * Widgets are created without a parent where a form or page takes them over, so the caller has to
 * place what it receives.
 */
#include "fiscaltables/tela_comum.h"

#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "platform/db/dataset.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/frame_btns_crud.h"
#include "platform/ui/icones.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace talvex::fiscal {

TDBNavegador::TDBNavegador(TDataSource* fonte, QWidget* parent) : QWidget(parent), m_fonte(fonte) {
    setObjectName(QStringLiteral("DBNavigator1"));
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    // Used only while the constructor runs, so it may capture by reference. The click handler
    // outlives it and therefore copies acao.
    const auto botao = [&](talvex::ui::Icone icone, const char* dica, const char* nome, auto acao) {
        auto* b = new QToolButton(this);
        talvex::ui::PorIcone(b, icone);
        b->setToolTip(QString::fromUtf8(dica));
        b->setObjectName(QString::fromLatin1(nome));
        connect(b, &QToolButton::clicked, this, [this, acao] {
            // The data set is looked up at each click, so the source may be pointed at another one
            // later. With none, or a closed one, the click does nothing.
            if (TDataSet* ds = m_fonte->DataSet(); ds && ds->Active())
                acao(*ds);
        });
        h->addWidget(b);
        return b;
    };
    using talvex::ui::Icone;
    Primeiro = botao(Icone::Primeiro, "Primeiro", "nbFirst", [](TDataSet& d) { d.First(); });
    Anterior = botao(Icone::Anterior, "Anterior", "nbPrior", [](TDataSet& d) { d.Prior(); });
    Proximo = botao(Icone::Proximo, "Próximo", "nbNext", [](TDataSet& d) { d.Next(); });
    Ultimo = botao(Icone::Ultimo, "Último", "nbLast", [](TDataSet& d) { d.Last(); });
    h->addStretch();
}

// Rewrites the text on each edit by the operator. Text set by the program is left alone, because
// setText does not emit textEdited.
void Maiusculas(QLineEdit* edit) {
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& t) {
        const QString u = t.toUpper();
        if (u == t)
            return;
        // setText moves the cursor to the end, so its place is kept. Typing a before BC leaves the
        // cursor at 1, and it returns to 1 in ABC instead of jumping to 3.
        const int pos = edit->cursorPosition();
        edit->setText(u);
        edit->setCursorPosition(pos);
        // Emitted by hand so that other listeners, such as a search, get the upper-case text. This
        // handler runs again too, finds nothing to change and stops there.
        emit edit->textEdited(u);
    });
}

TDBEdit* CampoTexto(QFormLayout* form, const QString& rotulo, TDataSource* fonte, const QString& campo,
                    const QString& nome) {
    auto* e = new TDBEdit;
    e->setObjectName(nome);
    e->SetDataSource(fonte);
    e->SetDataField(campo);
    form->addRow(rotulo, e);
    return e;
}

TDBNumericEdit* CampoNumero(QFormLayout* form, const QString& rotulo, TDataSource* fonte,
                            const QString& campo, const QString& nome) {
    auto* e = new TDBNumericEdit;
    e->setObjectName(nome);
    e->DisplayFormat = QStringLiteral("0.00");
    e->SetDataSource(fonte);
    e->SetDataField(campo);
    form->addRow(rotulo, e);
    return e;
}

// Qt stacks override cursors, so nested objects work: the hourglass stays until the outermost one
// is destroyed.
Ampulheta::Ampulheta() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}
Ampulheta::~Ampulheta() {
    QApplication::restoreOverrideCursor();
}

// ERUVeException carries its message as a QString, so it is tried first. Any other exception only
// has the bytes of what(), read in the system's encoding.
QString TextoErro(const std::exception& e) {
    if (const auto* r = dynamic_cast<const ERUVeException*>(&e))
        return r->Message();
    return QString::fromLocal8Bit(e.what());
}

// pesquisa and grade are outputs: whatever they held is overwritten. Both widgets belong to the
// returned page and are destroyed with it.
QWidget* AbaConsulta(QLineEdit*& pesquisa, TDBGrid*& grade, const QString& nomeGrade) {
    auto* aba = new QWidget;
    auto* v = new QVBoxLayout(aba);
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Pesquisar:")));
    pesquisa = new QLineEdit;
    pesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    Maiusculas(pesquisa);
    linha->addWidget(pesquisa);
    v->addLayout(linha);
    grade = new TDBGrid;
    grade->setObjectName(nomeGrade);
    grade->SetReadOnly(true);
    v->addWidget(grade);
    return aba;
}

std::function<void(QWidget*)> OnFecharTela;

void FecharTela(QWidget* tela) {
    if (OnFecharTela)
        OnFecharTela(tela);
    else
        tela->window()->close();
}

bool ConfirmaExclusao() {
    // Only Yes confirms; any other result counts as No.
    return ApplicationMessageBox(QStringLiteral("Confirma exclusão?"), QStringLiteral("Atenção"),
                                 MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Only ERUVeException is turned into a message; other exceptions pass on to the caller. An
// Ampulheta local to acao is already gone when the message appears.
bool Tentar(const QString& prefixo, const std::function<void()>& acao) {
    try {
        acao();
        return true;
    } catch (const ERUVeException& e) {
        MessageDlg(prefixo + TextoErro(e), mtError, {mbOK});
        return false;
    }
}

// The handlers are copied, and the connections end when alvo is destroyed. All five must be set,
// since clicking a button with an empty one would throw. A second call on the same frame would run
// each handler twice per click.
void ConectarBotoes(TFrameBtnsCRUD* frame, QObject* alvo, const std::function<void()>& adicionar,
                    const std::function<void()>& salvar, const std::function<void()>& cancelar,
                    const std::function<void()>& editar, const std::function<void()>& excluir) {
    QObject::connect(frame->spbAdicionar, &QToolButton::clicked, alvo, adicionar);
    QObject::connect(frame->spbSalvar, &QToolButton::clicked, alvo, salvar);
    QObject::connect(frame->spbCancelar, &QToolButton::clicked, alvo, cancelar);
    QObject::connect(frame->spbEditar, &QToolButton::clicked, alvo, editar);
    QObject::connect(frame->spbExcluir, &QToolButton::clicked, alvo, excluir);
}

} // namespace talvex::fiscal
