#pragma once

#include "platform/base/eruve_exception.h"

// A failure of the database layer. SqlState carries the server's five-character code ("25P02", "23505", ...)
// when the server sent one; it is empty for errors raised by the layer itself.
class EDatabaseError : public ERUVeException {
public:
    explicit EDatabaseError(const QString& message, const QString& sqlState = QString())
        : ERUVeException(message), m_sqlState(sqlState) {}

    const QString& SqlState() const noexcept { return m_sqlState; }

private:
    QString m_sqlState;
};

// Raised by an event handler (BeforePost, BeforeDelete, ...) to stop the operation without a message.
class EAbort : public ERUVeException {
public:
    EAbort() : ERUVeException(QStringLiteral("Operation aborted")) {}
};
