#include "platform/net/ssl.h"

#include <atomic>
#include <chrono>
#include <thread>

// ---------------------------------------------------------------------------------------------------------
// Send thread: owns its HTTP object and shares the facade's lock, so an abandoned one may outlive the send
// (and the facade) safely.

namespace talvex::dfe {

class TDFeSendThread {
public:
    struct State {
        std::unique_ptr<TDFeSSLHttpClass> http;
        std::shared_ptr<std::mutex> lock;
        QByteArray xml;
        QString url, soapAction, mimeType, authorization;
        std::mutex fieldsMutex;
        QByteArray Response;
        QString ExceptMessage;
        std::atomic<bool> terminated{false};
        std::atomic<bool> abandoned{false};
        int httpResultCode = 0;
        int internalErrorCode = 0;
    };

    TDFeSendThread(TDFeSSL* ssl, const QByteArray& xml, const QString& url, const QString& soapAction,
                   const QString& mimeType, const QString& authorization) {
        if (!ssl || xml.isEmpty() || url.isEmpty())
            throw ERUVeDFeException(QStringLiteral("TDFeSendThread, parâmetros inválidos"));
        m_state = std::make_shared<State>();
        m_state->http = ssl->SSLHttpClass().NovaInstancia(ssl);
        m_state->http->Desvincular();
        m_state->lock = ssl->HttpSendCriticalSection();
        m_state->xml = xml;
        m_state->url = url;
        m_state->soapAction = soapAction;
        m_state->mimeType = mimeType;
        m_state->authorization = authorization;
        m_thread = std::thread(&TDFeSendThread::Run, m_state);
    }

    ~TDFeSendThread() {
        if (m_thread.joinable())
            m_thread.join();
    }

    bool Done() const {
        if (m_state->terminated)
            return true;
        std::lock_guard g(m_state->fieldsMutex);
        return !m_state->Response.isEmpty() || !m_state->ExceptMessage.isEmpty();
    }

    // The thread goes on alone and frees its state when it ends.
    void Abort() {
        m_state->abandoned = true;
        m_state->http->Abortar();
        m_thread.detach();
    }

    void Take(QByteArray* response, QString* error, int* httpCode, int* internalCode) {
        std::lock_guard g(m_state->fieldsMutex);
        *response = m_state->Response;
        *error = m_state->ExceptMessage;
        *httpCode = m_state->httpResultCode;
        *internalCode = m_state->internalErrorCode;
    }

private:
    static void Run(std::shared_ptr<State> s) {
        try {
            std::lock_guard sendLock(*s->lock);
            // Given up while waiting for the lock: the request is not sent at all.
            if (!s->abandoned) {
                QByteArray answer;
                try {
                    answer =
                        s->http->Enviar(s->xml, s->url, s->soapAction, s->mimeType, s->authorization, true);
                } catch (const ERUVeException& e) {
                    std::lock_guard g(s->fieldsMutex);
                    s->ExceptMessage = e.Message();
                } catch (const std::exception& e) {
                    std::lock_guard g(s->fieldsMutex);
                    s->ExceptMessage = QString::fromUtf8(e.what());
                }
                std::lock_guard g(s->fieldsMutex);
                s->Response = answer;
                s->httpResultCode = s->http->HTTPResultCode;
                s->internalErrorCode = s->http->InternalErrorCode;
            }
        } catch (...) {
        }
        s->terminated = true;
    }

    std::shared_ptr<State> m_state;
    std::thread m_thread;
};

} // namespace talvex::dfe

QByteArray TDFeSSL::EnviarPorThread(const QByteArray& ConteudoXML, const QString& AURL,
                                    const QString& ASoapAction, const QString& AMimeType,
                                    const QString& AAuthorizationHeader, bool) {
    using clock = std::chrono::steady_clock;
    const auto deadline = clock::now() + std::chrono::milliseconds(std::max(TimeOut, 0));
    talvex::dfe::TDFeSendThread thread(this, ConteudoXML, AURL, ASoapAction, AMimeType, AAuthorizationHeader);
    while (!thread.Done() && clock::now() <= deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));

    QByteArray resposta;
    QString erro;
    int httpCode = 0;
    int internalCode = 0;
    if (thread.Done()) {
        thread.Take(&resposta, &erro, &httpCode, &internalCode);
    } else {
        thread.Abort();
        internalCode = TDFeSSLHttpClass::CodigoTimeOut;
    }
    FSSLHttpClass->HTTPResultCode = httpCode;
    FSSLHttpClass->InternalErrorCode = internalCode;
    if (!erro.isEmpty())
        throw ERUVeDFeException(QStringLiteral("Erro na thread de envio: ") + erro);
    if (resposta.isEmpty())
        throw ERUVeDFeException(QStringLiteral("Timeout - Não foi possível obter a resposta do servidor"));
    return resposta;
}
