#include "transport/emissao_dfe.h"

#include "finance/email_documento_oauth.h"
#include "platform/base/eruve_exception.h"
#include "platform/base/ini_file.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

namespace talvex::transport {

QString AmbienteTexto(TRUVeTipoAmbiente a) {
    return a == TRUVeTipoAmbiente::taProducao ? QStringLiteral("1") : QStringLiteral("2");
}

QString DataHoraTexto(const QDateTime& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString();
}

void ExigirSefaz(bool ok, const QString& msg) {
    if (!ok)
        throw ERUVeException(msg.isEmpty() ? QStringLiteral("A operação com a SEFAZ não foi concluída.")
                                           : msg);
}

void GravarCabecalho(TDBQuery& h, TDBConnection& c, const std::function<void()>& preencher,
                     const std::function<void()>& reabrir) {
    try {
        h.Edit();
        preencher();
        h.Post();
        c.Commit();
    } catch (...) {
        if (h.State() == TDataSetState::dsEdit)
            h.Cancel();
        c.Rollback();
        throw;
    }
    reabrir();
    c.Commit();
}

bool EnviarComChave(TDBQuery& h, const char* tipo, const QString& chave,
                    const std::function<void(const std::function<void()>&)>& gravar,
                    const std::function<bool()>& enviar, const std::function<bool()>& respondido) {
    TField& colunaChave = h.FieldByName(QStringLiteral("CHAVE_%1").arg(QLatin1String(tipo)));
    const QString nomeChave = colunaChave.FieldName();
    const QString nomeStatus = QStringLiteral("STATUS_%1_RET").arg(QLatin1String(tipo));
    const QVariant chaveAntes = colunaChave.Value();
    const QVariant statusAntes = h.FieldByName(nomeStatus).Value();
    gravar([&] {
        h.FieldByName(nomeChave).SetAsString(chave);
        h.FieldByName(nomeStatus).Clear();
    });
    // Left marked when the row cannot be put back: kept until queried is the safe side.
    const auto desfazerSeRespondido = [&] {
        if (!respondido())
            return;
        try {
            gravar([&] {
                h.FieldByName(nomeChave).SetValue(chaveAntes);
                h.FieldByName(nomeStatus).SetValue(statusAntes);
            });
        } catch (const std::exception& e) {
            qWarning("The %s %s stays marked as sent: %s", tipo, qPrintable(chave), e.what());
        }
    };
    bool enviado = false;
    try {
        enviado = enviar();
    } catch (...) {
        desfazerSeRespondido();
        throw;
    }
    if (!enviado)
        desfazerSeRespondido();
    return enviado;
}

void GravarConsulta(TDBQuery& h, const char* tipo, const QString& motivo, int status,
                    const QDateTime& recebido, const QString& protocolo, const QString& chave) {
    const auto coluna = [&h, tipo](const char* modelo) -> TField& {
        return h.FieldByName(QString::fromLatin1(modelo).arg(QLatin1String(tipo)));
    };
    coluna("STATUS_%1_ENV").SetAsString(motivo.left(50));
    coluna("STATUS_%1_RET").SetAsString(QString::number(status));
    if (recebido.isValid())
        coluna("DATA_%1_REC").SetAsDateTime(recebido);
    if (!protocolo.isEmpty())
        coluna("N_PROT_%1").SetAsString(protocolo.left(50));
    if (!chave.isEmpty())
        coluna("CHAVE_%1").SetAsString(chave);
}

ConfiguracaoEmail LerEmailDaOrigem(TCustomIniFile& ini, const QString& secao, const QString& cnpj) {
    ConfiguracaoEmail e;
    // Any provider's authorisation kept for the origin sends its mail through OAuth2.
    e.Token = talvex::finance::LerTokenOAuth(ini, secao);
    e.Assunto = ini.ReadString(secao, QStringLiteral("Assunto_") + cnpj, QString());
    e.Mensagem = QString::fromUtf8(ini.ReadBinaryStream(secao, QStringLiteral("Mensagem_") + cnpj));
    return e;
}

void GravarEmailDaOrigem(TCustomIniFile& ini, const QString& secao, const QString& cnpj,
                         const QString& assunto, const QString& mensagem) {
    ini.WriteString(secao, QStringLiteral("Assunto_") + cnpj, assunto);
    ini.WriteBinaryStream(secao, QStringLiteral("Mensagem_") + cnpj, mensagem.toUtf8());
    ini.UpdateFile();
}

void EnviarDocumentoOAuth(const QString& secao, const QString& nomeXml,
                          const std::function<void(QIODevice*)>& gravar,
                          const std::function<std::optional<QString>()>& pdf, const QString& descricaoPdf,
                          const QString& para, const QString& assunto, const QString& mensagem) {
    talvex::finance::EmailDocumentoOAuth email(secao);
    email.AnexarXml(nomeXml, gravar);
    if (const std::optional<QString> arquivo = pdf())
        email.Anexar(*arquivo, descricaoPdf);
    email.Enviar({para}, assunto, mensagem);
}

} // namespace talvex::transport
