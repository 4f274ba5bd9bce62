// The CNAB return readers of the banks whose return files the tests carry, on any bytes: each either reads
// the file or raises its exception.
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"

#include <QBuffer>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const TRUVeTipoCobranca bancos[] = {
        TRUVeTipoCobranca::cobBancoDoBrasil,
        TRUVeTipoCobranca::cobSantander,
        TRUVeTipoCobranca::cobBradesco,
        TRUVeTipoCobranca::cobItau,
        TRUVeTipoCobranca::cobBanrisul,
        TRUVeTipoCobranca::cobCaixaEconomica,
        TRUVeTipoCobranca::cobSicred,
        TRUVeTipoCobranca::cobBancoCresolSCRS,
        TRUVeTipoCobranca::cobBancoCresol,
        TRUVeTipoCobranca::cobBancoC6,
        TRUVeTipoCobranca::cobBancoSofisaSantander,
        TRUVeTipoCobranca::cobBancoSicoob,
        TRUVeTipoCobranca::cobBancoInter,
        TRUVeTipoCobranca::cobBancoSafra,
    };
    if (size < 1)
        return 0;
    // The first byte picks the bank, so the fuzzer can steer each reader; the rest is the file.
    const TRUVeTipoCobranca banco = bancos[data[0] % std::size(bancos)];
    QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    TRUVeBoleto boleto;
    try {
        boleto.Banco()->SetTipoCobranca(banco);
        boleto.LeCedenteRetorno = true;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        boleto.LerRetorno(&buffer);
    } catch (const ERUVeException&) {
    }
    return 0;
}
