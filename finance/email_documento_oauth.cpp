/*
 * Collects the attachments of one document's mail and hands them, with the text, to a sender made
 * by the installed factory. The Anexar methods fill one shared list of paths, and Enviar puts that
 * whole list on the message, so attaching has to come first. The XML lives in a temporary folder
 * that goes away with the object, which must therefore outlive the send.
 */
#include "finance/email_documento_oauth.h"

#include "platform/base/eruve_exception.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace talvex::finance {

EmailDocumentoOAuth::EmailDocumentoOAuth(QString origem) : m_origem(std::move(origem)) {
    if (!Fabrica)
        throw ERUVeException(
            QStringLiteral("Há uma autorização OAuth2 de e-mail configurada, mas o envio por "
                           "OAuth2 não está disponível nesta instalação."));
}

EmailDocumentoOAuth::~EmailDocumentoOAuth() = default;

void EmailDocumentoOAuth::AnexarXml(const QString& nome, const std::function<void(QIODevice*)>& gravar) {
    if (!m_pasta) {
        m_pasta = std::make_unique<QTemporaryDir>();
        if (!m_pasta->isValid())
            throw ERUVeException(QStringLiteral("Não foi possível criar a pasta temporária do XML: ") +
                                 m_pasta->errorString());
    }
    // The name is the component's (key and suffix); a folder in it is not followed.
    QFile xml(m_pasta->filePath(QFileInfo(nome).fileName()));
    if (!xml.open(QIODevice::WriteOnly))
        throw ERUVeException(QStringLiteral("Não foi possível gravar o XML para o e-mail: ") +
                             xml.fileName());
    gravar(&xml);
    xml.close();
    // Measured after the close, when buffered output has reached the file; a writer that produced
    // nothing stops the mail here.
    if (xml.size() == 0)
        throw ERUVeException(QStringLiteral("O XML do documento não foi gravado; o e-mail não foi enviado."));
    m_anexos << xml.fileName();
}

void EmailDocumentoOAuth::Anexar(const QString& arquivo, const QString& descricao) {
    if (arquivo.isEmpty() || !QFileInfo(arquivo).isFile())
        throw ERUVeException(descricao + QStringLiteral(" não foi gerado; o e-mail não foi enviado."));
    m_anexos << arquivo;
}

// Unlike Anexar, existence is not checked here; paths are only trimmed.
void EmailDocumentoOAuth::AnexarArquivos(const QStringList& arquivos) {
    for (const QString& a : arquivos)
        if (!a.trimmed().isEmpty())
            m_anexos << a.trimmed();
}

void EmailDocumentoOAuth::Enviar(const QStringList& para, const QString& assunto, const QString& mensagem) {
    TMensagemOAuth m;
    m.Subject = assunto;
    m.TextPlain = mensagem;
    // Escaping comes before the line breaks, or the inserted tags would be escaped too: "a<b",
    // newline, "c" becomes "a&lt;b<br>c".
    m.TextHTML = mensagem.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    m.Anexos = m_anexos;
    std::unique_ptr<IEnvioEmailOAuth> envio = Fabrica();
    envio->Configure(m_origem);
    // No address goes to the send as well, which refuses it.
    for (const QString& endereco : para.isEmpty() ? QStringList{QString()} : para) {
        // Addresses are served one after another, so when the third raises, the first two mails
        // have already gone.
        m.RecipientAddress = m.RecipientName = endereco.trimmed();
        envio->SendMail(m);
    }
}

} // namespace talvex::finance
