#pragma once

#include "tests/platform/net/support/qstring_print.h" // failures show the texts themselves

#include <QLocale>
#include <QString>
#include <gtest/gtest.h>
#include <ostream>

namespace danfe_teste {

// The detail separator when details go on lines of their own (the default).
inline const QString S = QStringLiteral("\r\n");

// A process locale that writes dates and numbers otherwise must not leak into the texts.
class ComOutraLocale : public ::testing::Test {
protected:
    void SetUp() override {
        anterior = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override { QLocale::setDefault(anterior); }

private:
    QLocale anterior;
};

} // namespace danfe_teste
