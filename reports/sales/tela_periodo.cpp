#include "reports/sales/tela_periodo.h"

#include "data/tdm.h"
#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace talvex::reports {

QFormLayout* AdicionarPeriodo(QWidget* dono, QVBoxLayout* tudo, const QString& titulo, QLineEdit*& inicial,
                              QLineEdit*& final) {
    auto* cabecalho = new QLabel(titulo, dono);
    cabecalho->setStyleSheet(QStringLiteral("font-weight: bold"));
    tudo->addWidget(cabecalho);
    auto* campos = new QFormLayout;
    const auto caixa = [dono](const char* nome) {
        auto* c = new QLineEdit(dono);
        c->setObjectName(QString::fromLatin1(nome));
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
    const QVariant atual = lista->currentData();
    lista->clear();
    lista->addItem(QString(), 0);
    TDBQuery q(dm->ZConnectionDB.get());
    q.SQL.SetText(sql);
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        lista->addItem(q.Fields(1).AsString(), q.Fields(0).AsInteger());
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
        QApplication::restoreOverrideCursor();
        MessageDlg(e.Message(), mtError, {mbOK});
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
}

void EsperarAteAJanela() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QTimer::singleShot(0, [] { QApplication::restoreOverrideCursor(); });
}

} // namespace talvex::reports
