/*
 * Gives the mail component its start values and queues the step that overwrites them with one
 * company's settings from a chosen section. Families holding a reference to this object share its
 * one component, so the settings applied last are the ones in force.
 */
#include "host/familia_mail.h"

#include "components/ruve_mail.h"
#include "host/leitor_componente.h"

namespace talvex::host {

FamiliaMail::FamiliaMail() : RUVeMail1(std::make_unique<TRUVeMail>()) {
    RUVeMail1->Host = QStringLiteral("127.0.0.1");
    RUVeMail1->Port = QStringLiteral("25");
    RUVeMail1->SetSSL = false;
    RUVeMail1->SetTLS = false;
    RUVeMail1->Attempts = 3;
    RUVeMail1->DefaultCharset = QStringLiteral("UTF-8");
}

FamiliaMail::~FamiliaMail() = default;

void FamiliaMail::PrepararSecao(LeitorComponente& r, const ContextoEmpresa& contexto, Passos& passos,
                                const QString& secao) {
    const QString& email = secao;
    const QString c = contexto.Empresa.CNPJ;
    // Appends the CNPJ to the key root: for CNPJ 123, "Host_" becomes "Host_123".
    auto k = [&c](const char* raiz) { return QString::fromLatin1(raiz) + c; };
    const QString mHost = r.texto(email, k("Host_")), mPort = r.texto(email, k("Port_")),
                  mUser = r.texto(email, k("User_")), mPass = r.protegido(email, k("Pass_"));
    const bool mSsl = r.booleano(email, k("SSL_"), false), mTls = r.booleano(email, k("TLS_"), false);
    const QString razao = contexto.Empresa.RazaoSocial;
    // The fields are assigned without a condition, so no server or password of an earlier company
    // remains. The user name also serves as the sender address.
    passos.push_back([this, mHost, mPort, mUser, mPass, mSsl, mTls, razao] {
        TRUVeMail& m = *RUVeMail1;
        m.Host = mHost;
        m.Port = mPort;
        m.Username = mUser;
        m.Password = mPass;
        m.From = mUser;
        m.SetSSL = mSsl;
        m.SetTLS = mTls;
        m.ReadingConfirmation = false;
        m.UseThread = false;
        m.FromName = razao;
    });
}

} // namespace talvex::host
