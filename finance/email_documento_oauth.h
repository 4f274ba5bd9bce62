#pragma once

#include "finance/boleto_email.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QIODevice;
class QTemporaryDir;

namespace talvex::finance {

// A fiscal document's mail through the OAuth2 send of the provider whose authorisation the e-mail origin (an
// ini section) holds, with the files the SMTP send attaches: the XML under the name the component gives it,
// the printout's PDF and any other file of the screen.
class EmailDocumentoOAuth {
public:
    // Installed by the program where the OAuth2 mail exists; the document screens send through it.
    static inline FabricaEnvioOAuth Fabrica;

    // Raises the installation's message when no send is installed, before anything is made for the mail.
    explicit EmailDocumentoOAuth(QString origem);
    ~EmailDocumentoOAuth();
    EmailDocumentoOAuth(const EmailDocumentoOAuth&) = delete;
    EmailDocumentoOAuth& operator=(const EmailDocumentoOAuth&) = delete;

    // The document's XML, written by `gravar`, attached as `nome` (a file of the mail's own folder).
    void AnexarXml(const QString& nome, const std::function<void(QIODevice*)>& gravar);
    // A file made for the mail; raises naming `descricao` when it is not there.
    void Anexar(const QString& arquivo, const QString& descricao);
    // The files of the screen that go along as they are; empty entries are left out.
    void AnexarArquivos(const QStringList& arquivos);
    // One mail to each address, the message's lines as plain text and as HTML. Raises with the provider's
    // reason when a mail does not go out.
    void Enviar(const QStringList& para, const QString& assunto, const QString& mensagem);

private:
    QString m_origem;
    std::unique_ptr<QTemporaryDir> m_pasta;
    QStringList m_anexos;
};

} // namespace talvex::finance
