#include "platform/net/ssl_wincrypt.h"

#include "platform/crypto/cert_store.h"
#include "platform/crypto/certificate.h"
#include "platform/crypto/prompts.h"
#include "platform/crypto/token.h"

#include <QIODevice>
#include <mutex>

namespace crypto = talvex::crypto;

namespace {

std::mutex g_pinMutex;
QString g_certificadosA3ComPin;

constexpr quint32 NTE_BAD_KEYSET = 0x80090016;
constexpr quint32 NTE_KEYSET_NOT_DEF = 0x80090019;
constexpr quint32 NTE_KEYSET_ENTRY_BAD = 0x8009001A;
constexpr quint32 SCARD_W_WRONG_CHV = 0x8010006B;
constexpr quint32 SCARD_W_CHV_BLOCKED = 0x8010006C;

QString hex8(quint64 code) {
    return QStringLiteral("%1").arg(quint32(code), 8, 16, QLatin1Char('0')).toUpper();
}

bool pinListed(const QString& serial) {
    std::lock_guard g(g_pinMutex);
    return g_certificadosA3ComPin.split(QLatin1Char(','), Qt::SkipEmptyParts).contains(serial);
}

void listPin(const QString& serial) {
    std::lock_guard g(g_pinMutex);
    g_certificadosA3ComPin += serial + QLatin1Char(',');
}

void unlistPin(const QString& serial) {
    std::lock_guard g(g_pinMutex);
    QStringList items = g_certificadosA3ComPin.split(QLatin1Char(','), Qt::SkipEmptyParts);
    items.removeAll(serial);
    g_certificadosA3ComPin = items.isEmpty() ? QString() : items.join(QLatin1Char(',')) + QLatin1Char(',');
}

// Digest names the store's provider offers; RIPEMD-160 is not among them.
const char* wincryptDigestName(TSSLDgst d) {
    switch (d) {
    case TSSLDgst::dgstMD2:
        return "md2";
    case TSSLDgst::dgstMD4:
        return "md4";
    case TSSLDgst::dgstMD5:
        return "md5";
    case TSSLDgst::dgstSHA:
    case TSSLDgst::dgstSHA1:
        return "sha1";
    case TSSLDgst::dgstSHA256:
        return "sha256";
    case TSSLDgst::dgstSHA512:
        return "sha512";
    case TSSLDgst::dgstRMD160:
        break;
    }
    return nullptr;
}

} // namespace

QString MsgErroGetCryptProvider(quint32 ACode) {
    switch (ACode) {
    case NTE_KEYSET_NOT_DEF:
        return QStringLiteral(
            "Provedor de Criptografia não encontrado. Verifique a configuração do Certificado");
    case NTE_BAD_KEYSET:
        return QStringLiteral("O recipiente da chave não pôde ser aberto");
    case NTE_KEYSET_ENTRY_BAD:
        return QStringLiteral("Estrutura de Chave obtida no Provedor de Criptografia está corrompida");
    default:
        return QStringLiteral("Falha em obter Provedor de Criptografia do Certificado. Erro: ") + hex8(ACode);
    }
}

TCertContext PFXDataToCertContextWinApi(const QByteArray& AData, const QByteArray& APass) {
    const crypto::Pkcs12Result r = crypto::openPkcs12(AData, APass);
    switch (r.status) {
    case crypto::Pkcs12Status::NotPkcs12:
        throw ERUVeDFeException(
            QStringLiteral("PFXDataToCertContextWinApi: DadosPFX informado não são válidos"));
    case crypto::Pkcs12Status::WrongPassword:
        throw ERUVeDFeException(QStringLiteral("PFXDataToCertContextWinApi: Senha informada está errada"));
    case crypto::Pkcs12Status::NoPrivateKey:
        throw ERUVeDFeException(QStringLiteral(
            "PFXDataToCertContextWinApi: Falha ao localizar o Certificado com a Chave Privada."));
    case crypto::Pkcs12Status::Ok:
        break;
    }
    return r.certificate;
}

QString TDFeWinCrypt::CertificadosA3ComPin() {
    std::lock_guard g(g_pinMutex);
    return g_certificadosA3ComPin;
}

TDFeWinCrypt::TDFeWinCrypt(TDFeSSL* ADFeSSL) : TDFeSSLCryptClass(ADFeSSL) {
    Clear();
}

TDFeWinCrypt::~TDFeWinCrypt() {
    TDFeWinCrypt::DescarregarCertificado();
}

void TDFeWinCrypt::AbrirStore() {
    if (FpStore)
        return;
    const bool maquina = FpDFeSSL->StoreLocation == TSSLStoreLocation::slLocalMachine;
    auto store = std::make_unique<crypto::CertificateStore>(
        crypto::CertificateStore::defaultFolder(maquina, FpDFeSSL->StoreName));
    if (!store->open(nullptr))
        throw ERUVeDFeException(QStringLiteral("TDFeWinCrypt. Erro ao abrir StoreName: %1 Location: %2")
                                    .arg(FpDFeSSL->StoreName)
                                    .arg(int(FpDFeSSL->StoreLocation)));
    FpStore = std::move(store);
}

void TDFeWinCrypt::PreencherDadosCertificado(TDadosCertificado& D, const TCertContext& C, bool LerTipo) {
    D.Clear();
    if (LerTipo)
        D.Tipo = C->isHardware() ? TSSLTipoCertificado::tpcA3 : TSSLTipoCertificado::tpcA1;
    D.NumeroSerie = C->serialHex();
    D.ThumbPrint = C->sha1Hex();
    D.SetSubjectName(C->subject(true));
    if (D.CNPJ.isEmpty()) {
        D.CNPJ = QString::fromLatin1(C->otherName("2.16.76.1.3.3")).trimmed().left(14);
        if (D.CNPJ.isEmpty())
            D.CNPJ = QString::fromLatin1(C->otherName("2.16.76.1.3.1")).trimmed().mid(8, 11);
    }
    D.DataVenc = C->notAfter().toLocalTime();
    D.DataInicioValidade = C->notBefore().toLocalTime();
    D.SetIssuerName(C->issuer(true));
    D.DERBase64 = QString::fromLatin1(C->der().toBase64());
}

void TDFeWinCrypt::SetCertPIN(const TCertContext& C, const QByteArray& APin, bool RaiseUnknown) {
    if (!C->isHardware())
        return;
    quint32 code = 0;
    if (APin.isEmpty()) {
        C->token()->logout(*C);
    } else {
        const unsigned long rv = C->token()->login(*C, APin);
        code = rv == crypto::CKR_PIN_INCORRECT_ ? SCARD_W_WRONG_CHV
               : rv == crypto::CKR_PIN_LOCKED_  ? SCARD_W_CHV_BLOCKED
                                                : quint32(rv);
        if (code == 0)
            C->token()->attachPrivateKey(*C);
    }
    if (code == 0 || code == 1008)
        return;
    if (code == SCARD_W_WRONG_CHV)
        throw ERUVeDFeException(
            QStringLiteral("O cartão não pode ser acessado porque o PIN errado foi apresentado."));
    if (code == SCARD_W_CHV_BLOCKED)
        throw ERUVeDFeException(QStringLiteral("O cartão não pode ser acessado porque o número máximo de "
                                               "tentativas de entrada de PIN foi atingido"));
    if (RaiseUnknown)
        throw ERUVeDFeException(QStringLiteral("Falha ao Definir PIN do Certificado. Erro: ") + hex8(code));
}

TCertContext TDFeWinCrypt::GetCertContextWinApi() {
    if (!FpCertificadoLido)
        CarregarCertificado();
    return FpCertContext;
}

QByteArray TDFeWinCrypt::GetCertPFXData() {
    if (FpPFXData.isEmpty()) {
        if (!FpCertificadoLido)
            CarregarCertificado();
        FpPFXData = !FpDFeSSL->DadosPFX().isEmpty()
                        ? FpDFeSSL->DadosPFX()
                        : ExportCertStoreToPFXData(FpCertContext, FpDFeSSL->Senha());
    }
    return FpPFXData;
}

QByteArray TDFeWinCrypt::ExportCertStoreToPFXData(const TCertContext& C, const QByteArray& APass) {
    if (!C || C->isHardware() || !C->hasPrivateKey())
        throw ERUVeDFeExceptionNoPrivateKey(
            QStringLiteral("Certificado não permite Exportar Chave Privada."));
    const QByteArray out = crypto::exportPkcs12(*C, APass);
    if (out.isEmpty())
        throw ERUVeDFeException(
            QStringLiteral("ExportCertStoreToPFXData: Falha em \"PFXExportCertStoreEx\" Erro: ") +
            hex8(crypto::takeOpenSslError().code));
    return out;
}

void TDFeWinCrypt::CarregarCertificadoDeDadosPFX() {
    FpCertContext = PFXDataToCertContextWinApi(FpDFeSSL->DadosPFX(), FpDFeSSL->Senha());
}

void TDFeWinCrypt::CarregarCertificadoDeNumeroSerie() {
    AbrirStore();
    const QString serie = FpDFeSSL->NumeroSerie();
    for (const auto& c : FpStore->certificates())
        if (c->serialHex() == serie) {
            FpCertContext = c;
            return;
        }
    throw ERUVeDFeException(QStringLiteral("Certificado Série: \"%1\", não encontrado!").arg(serie));
}

void TDFeWinCrypt::CarregarInfoCertificado() {
    if (!FpCertContext)
        throw ERUVeDFeException(QStringLiteral("Certificado Digital não Carregado!"));
    PreencherDadosCertificado(FpDadosCertificado, FpCertContext, true);
    FpCertificadoLido = true;
    const QString serie = FpDadosCertificado.NumeroSerie;
    if (FpDadosCertificado.Tipo == TSSLTipoCertificado::tpcA3 && !FpDFeSSL->Senha().isEmpty() &&
        !pinListed(serie)) {
        try {
            SetCertPIN(FpCertContext, FpDFeSSL->Senha(), false);
        } catch (const ERUVeDFeException&) {
            // A wrong PIN is not offered to the token again.
            FpDFeSSL->SetSenha(QByteArray());
            throw;
        }
        listPin(serie);
    }
}

void TDFeWinCrypt::ObterChavePrivada() {
    if (FpCertContext->hasPrivateKey())
        return;
    if (FpCertContext->isHardware()) {
        // The token asks its PIN when none was handed, as its own provider would.
        if (!FpCertContext->token()->isLoggedIn(*FpCertContext)) {
            QByteArray pin;
            if (!crypto::askPin(FpCertContext->token()->tokenLabel(*FpCertContext), &pin) || pin.isEmpty())
                throw ERUVeDFeException(MsgErroGetCryptProvider(NTE_BAD_KEYSET));
            SetCertPIN(FpCertContext, pin, true);
            listPin(FpDadosCertificado.NumeroSerie);
        }
        if (FpCertContext->hasPrivateKey() || FpCertContext->token()->attachPrivateKey(*FpCertContext))
            return;
    }
    throw ERUVeDFeException(MsgErroGetCryptProvider(NTE_BAD_KEYSET));
}

QString TDFeWinCrypt::Versao() {
    // There is no crypt32.dll here: its file version stays empty.
    return QStringLiteral("crypt32.dll ");
}

QByteArray TDFeWinCrypt::CalcHash(QIODevice* AStream, TSSLDgst Digest, bool Assina) {
    const char* name = wincryptDigestName(Digest);
    if (!name)
        throw ERUVeDFeException(
            QStringLiteral("Digest %1 não suportado em %2").arg(DgstToStr(Digest), ClassName()));
    try {
        if (Assina) {
            if (!FpCertContext)
                CarregarCertificado();
            if (!FpCertContext)
                throw ERUVeDFeException(QStringLiteral("Certificado não pode ser carregado po MS CryptoAPI"));
            ObterChavePrivada();
        }
        QByteArray out;
        if (!crypto::digestDevice(AStream, name, Assina ? FpCertContext->privateKey() : nullptr, &out))
            throw ERUVeDFeException(QStringLiteral("O Provedor de Criptografia não suporta o algoritmo: ") +
                                    DgstToStr(Digest));
        if (Assina && out.isEmpty())
            throw ERUVeDFeException(QStringLiteral("CryptSignHash"));
        return out;
    } catch (const ERUVeException& e) {
        throw ERUVeDFeException(e.Message() + QStringLiteral(" , erro: $") +
                                hex8(crypto::takeOpenSslError().code));
    }
}

bool TDFeWinCrypt::ValidarHash(QIODevice* AStream, TSSLDgst Digest, const QByteArray& Hash, bool Assinado) {
    const char* name = wincryptDigestName(Digest);
    if (!name)
        throw ERUVeDFeException(
            QStringLiteral("Digest %1 não suportado em %2").arg(DgstToStr(Digest), ClassName()));
    if (Assinado && !FpCertContext)
        CarregarCertificado();
    try {
        if (Assinado) {
            bool known = false;
            const bool ok = crypto::verifyDevice(AStream, name, FpCertContext->x509(), Hash, &known);
            if (!known)
                throw ERUVeDFeException(
                    QStringLiteral("O Provedor de Criptografia não suporta o algoritmo: ") +
                    DgstToStr(Digest));
            return ok;
        }
        QByteArray computed;
        if (!crypto::digestDevice(AStream, name, nullptr, &computed))
            throw ERUVeDFeException(QStringLiteral("O Provedor de Criptografia não suporta o algoritmo: ") +
                                    DgstToStr(Digest));
        // Equality, not containment: extra bytes around a digest are not a match.
        return !computed.isEmpty() && computed == Hash;
    } catch (const ERUVeException& e) {
        throw ERUVeDFeException(e.Message() + QStringLiteral(" , erro: $") +
                                hex8(crypto::takeOpenSslError().code));
    }
}

void TDFeWinCrypt::DescarregarCertificado() {
    const QString serie = FpDadosCertificado.NumeroSerie;
    if (!serie.isEmpty() && pinListed(serie)) {
        try {
            if (FpCertContext)
                SetCertPIN(FpCertContext, QByteArray(), true);
        } catch (...) {
        }
        unlistPin(serie);
    }
    FpCertContext.reset();
    FpStore.reset();
    FpPFXData.clear();
    TDFeSSLCryptClass::DescarregarCertificado();
}

QString TDFeWinCrypt::SelecionarCertificado() {
    DescarregarCertificado();
    AbrirStore();
    const auto list = FpStore->certificates();
    QList<crypto::CertificateSummary> resumo;
    for (const auto& c : list)
        resumo.append({c->subject(true), c->serialHex(), c->notAfter().toLocalTime(), c->isHardware()});
    const int i =
        crypto::chooseCertificate(QStringLiteral("Selecione um Certificado"),
                                  QStringLiteral("Selecione o Certificado que deseja utilizar:"), resumo);
    const QString serie = i >= 0 && i < int(list.size()) ? list[size_t(i)]->serialHex() : QString();
    DescarregarCertificado();
    if (!serie.isEmpty()) {
        FpDFeSSL->SetNumeroSerie(serie);
        CarregarCertificado();
    }
    return serie;
}

void TDFeWinCrypt::LerCertificadosStore() {
    FpListaCertificados.Clear();
    const bool abriu = !FpStore;
    AbrirStore();
    struct Close {
        TDFeWinCrypt* self;
        bool active;
        ~Close() {
            if (active)
                self->FpStore.reset();
        }
    } close{this, abriu};
    for (const auto& c : FpStore->certificates())
        PreencherDadosCertificado(*FpListaCertificados.New(), c, false);
}

bool TDFeWinCrypt::CarregarCertificadoPublico(const QByteArray& DadosX509Base64) {
    DescarregarCertificado();
    auto c = crypto::Certificate::fromDer(QByteArray::fromBase64(DadosX509Base64));
    if (!c)
        return false;
    FpCertContext = c;
    PreencherDadosCertificado(FpDadosCertificado, c, false);
    return !FpDadosCertificado.SubjectName().isEmpty();
}
