#pragma once

// The special-regime table of SimplISS, both layouts (1.00 and 2.03): "1" to "12", none for retNenhum.

#include "fiscal/nfse/nfse_codigos.h"

#include <QString>

namespace talvex::nfse::providers {

QString RegimeSimplISSToStr(RUVeNFSeXConversao::TnfseRegimeEspecialTributacao t);
RUVeNFSeXConversao::TnfseRegimeEspecialTributacao RegimeSimplISSDeStr(bool& ok, const QString& s);
QString RegimeSimplISSDescricao(RUVeNFSeXConversao::TnfseRegimeEspecialTributacao t);

// The regime table on a SimplISS provider of either layout.
template <class Base> class TRegimeSimplISS : public Base {
public:
    using Base::Base;
    QString RegimeEspecialTributacaoToStr(RUVeNFSeXConversao::TnfseRegimeEspecialTributacao t) override {
        return RegimeSimplISSToStr(t);
    }
    RUVeNFSeXConversao::TnfseRegimeEspecialTributacao
    StrToRegimeEspecialTributacao(bool& ok, const QString& s) override {
        return RegimeSimplISSDeStr(ok, s);
    }
    QString RegimeEspecialTributacaoDescricao(RUVeNFSeXConversao::TnfseRegimeEspecialTributacao t) override {
        return RegimeSimplISSDescricao(t);
    }
};

} // namespace talvex::nfse::providers
