#include "reports/sales/tela_periodo.h"

#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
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

} // namespace talvex::reports
