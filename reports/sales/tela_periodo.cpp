#include "reports/sales/tela_periodo.h"

#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"

#include <QApplication>
#include <QLineEdit>

namespace talvex::reports {

QLineEdit* NovaCaixaData(QWidget* dono, const QString& nome) {
    auto* caixa = new QLineEdit(dono);
    caixa->setObjectName(nome);
    caixa->setInputMask(QStringLiteral("99/99/9999;_"));
    caixa->setMaximumWidth(110);
    return caixa;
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
