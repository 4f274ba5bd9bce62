#pragma once

#include <QString>
#include <stdexcept>

// Base of every exception the system raises. The message is the text shown to the operator.
class ERUVeException : public std::runtime_error {
public:
    explicit ERUVeException(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}

    const QString& Message() const noexcept { return m_message; }

private:
    QString m_message;
};
