#pragma once

// A scripted provider with the national codes of the two converters the national layout takes from its
// provider: the special regime as its digit ("0" none) and the deduction kind as its position from "1".

#include "nfse_xml_test_util.h"

namespace talvex::nfse::teste {

class ProvedorNacional : public ProvedorRoteirizado {
public:
    ProvedorNacional() {
        geral.Identificador = QStringLiteral("Id");
        msgDados.LoteRps.xmlns = QString::fromLatin1(kNamespaceNFSe);
    }
    QString RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao r) override {
        return QString::number(int(r));
    }
    TnfseRegimeEspecialTributacao StrToRegimeEspecialTributacao(bool& ok, const QString& s) override {
        const int n = s.toInt(&ok);
        ok = ok && n >= 0 && n <= 6;
        return ok ? TnfseRegimeEspecialTributacao(n) : TnfseRegimeEspecialTributacao::retNenhum;
    }
    QString tpDedRedToStr(RUVeNFSeXConversao::TtpDedRed t) override { return QString::number(int(t) + 1); }
    RUVeNFSeXConversao::TtpDedRed StrTotpDedRed(bool& ok, const QString& s) override {
        const int n = s.toInt(&ok);
        ok = ok && n >= 1 && n <= 10;
        return ok ? RUVeNFSeXConversao::TtpDedRed(n - 1) : RUVeNFSeXConversao::TtpDedRed::drAlimentacao;
    }
};

} // namespace talvex::nfse::teste
