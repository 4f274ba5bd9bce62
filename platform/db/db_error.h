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

// A COMMIT sent whose answer never came (the session ended on the way): the server may have committed the
// unit or not. Transaction() is the server's number of the unit (0 when it was given none: nothing written),
// for TDBConnection::CommitOutcome on the next session; the caller finds out before saving anything again.
class ECommitUnknown : public EDatabaseError {
public:
    ECommitUnknown(const QString& message, qint64 transaction)
        : EDatabaseError(message, QStringLiteral("08007")), m_transaction(transaction) {}

    qint64 Transaction() const noexcept { return m_transaction; }

private:
    qint64 m_transaction;
};

// Raised by an event handler (BeforePost, BeforeDelete, ...) to stop the operation without a message.
class EAbort : public ERUVeException {
public:
    EAbort() : ERUVeException(QStringLiteral("Operation aborted")) {}
};
