#include "fiscal/nfse/providers/proprio/nfse_provider_isscampinas.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_utils.h"

namespace talvex::nfse::providers {

std::vector<issdsf::PecaAssinatura> TRUVeNFSeProviderISSCampinas::PecasDaNota(const TNFSe& n) {
    std::vector<issdsf::PecaAssinatura> pecas = TRUVeNFSeProviderISSDSF::PecasDaNota(n);
    // The fifth piece: the RPS's taxation type; the last: the taker's document after its kind (1 a CPF, 2 a
    // CNPJ, 3 any other), 15 characters.
    pecas[4] = {QStringLiteral("TipoTributacaoRPS"),
                TipoTributacaoRPSToStr(n.TipoTributacaoRPS).leftJustified(2, QLatin1Char(' '), true)};
    const QString documento = talvex::text::onlyDigits(n.Tomador.IdentificacaoTomador.CpfCnpj);
    const QChar tipo = documento.size() == 11   ? QLatin1Char('1')
                       : documento.size() == 14 ? QLatin1Char('2')
                                                : QLatin1Char('3');
    pecas[10] = {QStringLiteral("Tomador.IdentificacaoTomador.CpfCnpj"),
                 tipo + documento.rightJustified(14, QLatin1Char('0'), true)};
    return pecas;
}

bool TRUVeNFSeProviderISSCampinas::TransacaoDoLote() {
    return Owner().NotasFiscais().Transacao;
}

} // namespace talvex::nfse::providers
