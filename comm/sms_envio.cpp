/*
 * Sends reminder texts to the phones of chosen instalments and takes the modem's messages into the
 * log. DestinosDasParcelas looks up the phones, EnviarLembretes sends to them and fills the
 * counters, and MensagemFinal puts those counters into words. Sent and received messages go
 * through the same data object, told apart by their state. Both the sending and the import commit
 * once, after their loop.
 */
#include "comm/sms_envio.h"

#include "comm/dao_sms.h"
#include "platform/base/eruve_exception.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

namespace talvex::comm {

namespace {

// Keeps digits alone, so "(11) 5555-0100" becomes "1155550100", and a field with no digit gives an
// empty text, which the sender skips.
QString Digitos(const QString& texto) {
    QString r;
    for (const QChar c : texto)
        if (c.isDigit())
            r += c;
    return r;
}

} // namespace

QList<DestinoSMS> DestinosDasParcelas(TDBConnection& conexao, const QList<int>& ids) {
    QList<DestinoSMS> r;
    TDBQuery q(&conexao);
    q.SQL.SetText(
        QStringLiteral(R"(select c."TEL", c."TEL2", c."TEL3" from "VCTOVENDA" v )"
                       R"(left join "CADCLI" c on c."CODCLI" = v."CODCLI" where v."ID_VCTOVENDA" = :id)"));
    for (const int id : ids) {
        // The statement is set once and opened again for each key, so it must be closed before the
        // parameter changes.
        q.Close();
        q.ParamByName(QStringLiteral("id")).SetAsInteger(id);
        q.Open();
        // Because of the left join, an instalment without a customer still gives a row; only an
        // unknown key gives none, and it is left out of the result.
        if (q.IsEmpty())
            continue;
        r.append({id, q.FieldByName(QStringLiteral("TEL")).AsString(),
                  q.FieldByName(QStringLiteral("TEL2")).AsString(),
                  q.FieldByName(QStringLiteral("TEL3")).AsString()});
    }
    q.Close();
    return r;
}

ResultadoSMS EnviarLembretes(TRUVeSMS& modem, TDBConnection& conexao, const QList<DestinoSMS>& destinos,
                             const QString& mensagem, const std::function<void(const QString&)>& erro) {
    ResultadoSMS r;
    TModeloDAOSMS dao(conexao);
    for (const DestinoSMS& d : destinos) {
        for (const QString& fone : {d.TEL, d.TEL2, d.TEL3}) {
            const QString numero = Digitos(fone).trimmed();
            if (numero.isEmpty())
                continue;
            try {
                const QString indice = modem.EnviarSMS(numero, mensagem);
                if (indice == QStringLiteral("-1")) {
                    ++r.Recusadas;
                    continue;
                }
                // Set before the database steps, so if one of them fails, the error text carries
                // the index of the message that did go out.
                r.UltimoIndice = indice;
                const QDateTime agora = QDateTime::currentDateTime();
                dao.SQLInserir(numero, mensagem, indice, stSMS::stEnviado, agora);
                // Runs for each phone that took the message; with three accepted phones the
                // instalment keeps the time of the last one.
                conexao.ExecSQL(QStringLiteral(R"(update "VCTOVENDA" set "SMS_DATA_ENVIO" = :agora )"
                                               R"(where "ID_VCTOVENDA" = :id)"),
                                {{QStringLiteral("agora"), agora}, {QStringLiteral("id"), d.ID_VCTOVENDA}});
                // Counted only after sending, logging and stamping have all worked. An
                // ERUVeException in any of them counts under Falhas instead, even if the modem had
                // already taken the message.
                ++r.Enviadas;
            } catch (const ERUVeException& e) {
                ++r.Falhas;
                if (erro)
                    erro(QStringLiteral("Erro: ") + e.Message() + QStringLiteral("  Indice: ") +
                         r.UltimoIndice);
            }
        }
    }
    // Reached also after failed numbers, as ERUVeException is handled inside the loop; any other
    // exception leaves the function before this commit.
    conexao.Commit();
    return r;
}

QString MensagemFinal(const ResultadoSMS& r, const QString& ultimaResposta) {
    // The last figure adds refusals and errors: 2 refused and 1 failed show as 3.
    return QStringLiteral("Mensagem envida com sucesso. Indice: %1\n\nUltima resposta: \n%2\n\n"
                          "Mensagens enviadas: %3. Recusadas pelo modem: %4.")
        .arg(r.UltimoIndice, ultimaResposta)
        .arg(r.Enviadas)
        .arg(r.Recusadas + r.Falhas);
}

int ImportarRecebidas(TRUVeSMS& modem, TDBConnection& conexao, TRUVeSMSFiltro filtro) {
    const QList<TRUVeSMSMensagem> lista = modem.ListarMensagens(filtro);
    TModeloDAOSMS dao(conexao);
    for (const TRUVeSMSMensagem& m : lista) {
        // Kept as the workstation's local time, as the sent ones are.
        const QDateTime quando =
            m.DataHora.isValid() ? m.DataHora.toLocalTime() : QDateTime::currentDateTime();
        // The lookup uses the same local time that would be stored, so both sides of the
        // comparison are in one time zone.
        if (!dao.Registrado(m.Telefone, quando))
            dao.SQLInserir(m.Telefone, m.Mensagem, m.Codigo, stSMS::stRecebido, quando);
    }
    conexao.Commit();
    return int(lista.size());
}

} // namespace talvex::comm
