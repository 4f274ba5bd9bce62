/*
 * Builds the input widgets the report screens share and runs a report's work under the wait
 * cursor. The builders hand their widgets back through reference parameters or the return value,
 * and dono or a box inside it becomes their Qt parent, which frees them. GrupoRadios and
 * IndiceMarcado work as a pair over the same button array, and CarregarEscolha sets up the empty
 * first row that EsvaziarComCtrlL returns to.
 */
#include "reports/sales/tela_periodo.h"

#include "data/tdm.h"
#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace talvex::reports {

void AdicionarDatas(QWidget* dono, QFormLayout* campos, QDateEdit*& inicial, QDateEdit*& final) {
    inicial = new QDateEdit(dono);
    final = new QDateEdit(dono);
    for (QDateEdit* d : {inicial, final}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    campos->addRow(QStringLiteral("Data inicial:"), inicial);
    campos->addRow(QStringLiteral("Data final:"), final);
}

QTableWidget* GradeSelecao(QWidget* dono, const QStringList& colunas) {
    auto* g = new QTableWidget(0, int(colunas.size()), dono);
    g->setHorizontalHeaderLabels(colunas);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::MultiSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->horizontalHeader()->setSectionResizeMode(int(colunas.size()) - 1, QHeaderView::Stretch);
    g->verticalHeader()->hide();
    g->setMinimumHeight(130);
    return g;
}

// The caller owns the botoes array, which must have room for every text, and marcado must be an
// index into it. The position in textos is at once the array index and the button group's id.
QGroupBox* GrupoRadios(QWidget* dono, const QString& titulo, const QStringList& textos, QRadioButton** botoes,
                       int marcado) {
    auto* caixa = new QGroupBox(titulo, dono);
    auto* linhas = new QVBoxLayout(caixa);
    linhas->setSpacing(2);
    auto* grupo = new QButtonGroup(caixa);
    for (int i = 0; i < textos.size(); ++i) {
        botoes[i] = new QRadioButton(textos[i], caixa);
        grupo->addButton(botoes[i], i);
        linhas->addWidget(botoes[i]);
    }
    botoes[marcado]->setChecked(true);
    return caixa;
}

int IndiceMarcado(QRadioButton* const* botoes, int n) {
    for (int i = 0; i < n; ++i)
        if (botoes[i]->isChecked())
            return i;
    return 0;
}

QFormLayout* AdicionarPeriodo(QWidget* dono, QVBoxLayout* tudo, const QString& titulo, QLineEdit*& inicial,
                              QLineEdit*& final) {
    auto* cabecalho = new QLabel(titulo, dono);
    cabecalho->setStyleSheet(QStringLiteral("font-weight: bold"));
    tudo->addWidget(cabecalho);
    auto* campos = new QFormLayout;
    const auto caixa = [dono](const char* nome) {
        auto* c = new QLineEdit(dono);
        c->setObjectName(QString::fromLatin1(nome));
        // With this mask an untouched box returns "//" from text(), not an empty string, since Qt
        // drops only the blanks.
        c->setInputMask(QStringLiteral("99/99/9999;_"));
        c->setMaximumWidth(110);
        return c;
    };
    inicial = caixa("edtDataInicial");
    final = caixa("edtDataFinal");
    campos->addRow(QStringLiteral("Data inicial:"), inicial);
    campos->addRow(QStringLiteral("Data final:"), final);
    tudo->addLayout(campos);
    return campos;
}

void CarregarEscolha(QComboBox* lista, const QString& sql) {
    // Taken before clear(), which drops the choice together with the rows.
    const QVariant atual = lista->currentData();
    lista->clear();
    lista->addItem(QString(), 0);
    TDBQuery q(dm->ZConnectionDB.get());
    q.SQL.SetText(sql);
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        lista->addItem(q.Fields(1).AsString(), q.Fields(0).AsInteger());
    // findData gives -1 for a code that is gone, and max turns that into row 0.
    lista->setCurrentIndex(std::max(0, lista->findData(atual)));
}

bool EsvaziarComCtrlL(QComboBox* lista, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* tecla = static_cast<QKeyEvent*>(event);
    if (tecla->key() != Qt::Key_L || tecla->modifiers() != Qt::ControlModifier)
        return false;
    lista->setCurrentIndex(0);
    return true;
}

void ExecutarRelatorio(QWidget*, const std::function<void()>& trabalho) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        trabalho();
        QApplication::restoreOverrideCursor();
    } catch (const ERUVeException& e) {
        // The cursor goes back before the message box opens, or the operator would answer it under
        // the wait cursor. The error ends here, so GerarRelatorio notices it only by its report
        // pointer staying null.
        QApplication::restoreOverrideCursor();
        MessageDlg(e.Message(), mtError, {mbOK});
    } catch (...) {
        // Override cursors stack in Qt, so the one set above needs its restore on this path out
        // too.
        QApplication::restoreOverrideCursor();
        throw;
    }
}

void EsperarAteAJanela() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The timer fires only once an event loop runs, so the cursor holds through the layout work
    // that comes before it.
    QTimer::singleShot(0, [] { QApplication::restoreOverrideCursor(); });
}

} // namespace talvex::reports
