#include "registers/own_transaction.h"

#include "data/conexao_paralela.h"
#include "platform/db/connection.h"

#include <QUuid>

namespace talvex::registers {

OwnTransaction::OwnTransaction(const TDBConnection& work)
    : m_conexao(talvex::data::SessaoPropria(work, QStringLiteral("own-"))) {
    m_conexao->Connect();
    m_conexao->ExecSQL(QStringLiteral("SET LOCAL lock_timeout = '5s'"));
}

OwnTransaction::~OwnTransaction() {
    if (m_conexao->InTransaction())
        m_conexao->Rollback();
    m_conexao->Disconnect();
}

int OwnTransaction::ExecSQL(const QString& sql, const QVariantMap& params) {
    return m_conexao->ExecSQL(sql, params);
}

QVariant OwnTransaction::ExecSQLScalar(const QString& sql, const QVariantMap& params) {
    return m_conexao->ExecSQLScalar(sql, params);
}

void OwnTransaction::Commit() {
    try {
        m_conexao->Commit();
    } catch (...) {
        m_conexao->Rollback();
        throw;
    }
}

void OwnTransaction::Run(const TDBConnection& work, const std::function<void(OwnTransaction&)>& body) {
    OwnTransaction t(work);
    try {
        body(t);
        t.Commit();
    } catch (...) {
        if (t.m_conexao->InTransaction())
            t.m_conexao->Rollback();
        throw;
    }
}

} // namespace talvex::registers
