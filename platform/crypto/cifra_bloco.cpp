#include "platform/crypto/cifra_bloco.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace talvex::crypto {

namespace {

const EVP_CIPHER* algoritmoEcb(const QByteArray& chave) {
    switch (chave.size()) {
    case 16:
        return EVP_aes_128_ecb();
    case 24:
        return EVP_aes_192_ecb();
    case 32:
        return EVP_aes_256_ecb();
    default:
        throw std::invalid_argument("A chave AES deve ter 16, 24 ou 32 bytes; a informada tem " +
                                    std::to_string(chave.size()) + ".");
    }
}

QByteArray aplicarEcb(const QByteArray& chave, const QByteArray& entrada, bool cifrar) {
    const EVP_CIPHER* algoritmo = algoritmoEcb(chave);
    if (entrada.size() % 16 != 0)
        throw std::invalid_argument("O texto da cifra AES deve ter blocos inteiros de 16 bytes; o informado "
                                    "tem " +
                                    std::to_string(entrada.size()) + ".");
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        &EVP_CIPHER_CTX_free);
    if (!ctx)
        throw std::runtime_error("Não foi possível preparar a cifra AES.");
    const auto* k = reinterpret_cast<const unsigned char*>(chave.constData());
    if (EVP_CipherInit_ex(ctx.get(), algoritmo, nullptr, k, nullptr, cifrar ? 1 : 0) != 1 ||
        EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1)
        throw std::runtime_error("Não foi possível preparar a cifra AES.");
    QByteArray saida(entrada.size() + 16, '\0');
    int n = 0, fim = 0;
    auto* out = reinterpret_cast<unsigned char*>(saida.data());
    if (EVP_CipherUpdate(ctx.get(), out, &n, reinterpret_cast<const unsigned char*>(entrada.constData()),
                         int(entrada.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), out + n, &fim) != 1)
        throw std::runtime_error("A cifra AES falhou.");
    saida.truncate(n + fim);
    return saida;
}

} // namespace

QByteArray CifrarAesEcb(const QByteArray& AChave, const QByteArray& ATexto) {
    return aplicarEcb(AChave, ATexto, true);
}

QByteArray DecifrarAesEcb(const QByteArray& AChave, const QByteArray& ACifrado) {
    return aplicarEcb(AChave, ACifrado, false);
}

} // namespace talvex::crypto
