#pragma once

#include <QDateTime>
#include <QString>
#include <memory>

class TDBConnection;
class TDBQuery;

enum class stSMS { stEnviado, stRecebido, stTodos };

// The log of SMS messages (table SMS) on the caller's connection; the caller commits.
class TModeloDAOSMS {
public:
    explicit TModeloDAOSMS(TDBConnection& conexao);
    ~TModeloDAOSMS();

    // The rows with every condition given (an empty text adds none): status, phone equal, message containing
    // the text (as typed: "%" and "_" are plain characters), DATA equal, at or after, at or before; newest
    // first. Dates as "dd/MM/yyyy[ hh:mm[:ss]]" or ISO; a date that is not one raises EComunicacao.
    void Consultar(stSMS aStatus, const QString& aTel, const QString& aData, const QString& aMensagem,
                   const QString& aDataIni, const QString& aDataFim);
    void SQLInserir(const QString& aTel, const QString& aMensagem, const QString& aIndice, stSMS aStatus,
                    const QDateTime& aData);
    // A logged row with the number and the time to the second, any status.
    bool Registrado(const QString& aTel, const QDateTime& aData);

    TDBQuery& ZQSMS() { return *m_query; }

private:
    TDBConnection& m_conexao;
    std::unique_ptr<TDBQuery> m_query;
};
