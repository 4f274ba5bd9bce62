#include "fiscal/nfse/providers/abrasf2/nfse_provider_issportovelho.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

using RET = TnfseRegimeEspecialTributacao;
struct RegimePortoVelho {
    RET regime;
    const char* codigo;
    const char* descricao;
};
// The first row (no regime) is what an unknown code reads as.
const RegimePortoVelho kRegimesPortoVelho[] = {
    {RET::retNenhum, "", ""},
    {RET::retMovimentoMensal, "1", "1 - Movimento Mensal"},
    {RET::retEstimativa, "2", "2 - Estimativa"},
    {RET::retSociedadeProfissionais, "3", "3 - Sociedade de profissionais"},
    {RET::retCooperativa, "4", "4 - Cooperativa"},
    {RET::retMicroempresarioEmpresaPP, "6", "6 - Microempresário e Empresa de Pequeno Porte (ME EPP)"},
    {RET::retMicroempresarioIndividual, "7", "7 - Microempresário Individual (MEI)"},
    {RET::retISSQNAutonomos, "8", "8 - ISSQN Profissionais Autônomos"},
    {RET::retISSQNSociedade, "9", "9 - ISSQN de Sociedade de Profissionais PJ"},
};

const RegimePortoVelho* regimePortoVelho(RET t) {
    for (const RegimePortoVelho& r : kRegimesPortoVelho)
        if (r.regime == t)
            return &r;
    return nullptr;
}

} // namespace

namespace providers {

QString TRUVeNFSeProviderISSPortoVelho200::RegimeEspecialTributacaoToStr(RET t) {
    const RegimePortoVelho* r = regimePortoVelho(t);
    return r ? QString::fromUtf8(r->codigo) : QString();
}

RET TRUVeNFSeProviderISSPortoVelho200::StrToRegimeEspecialTributacao(bool& ok, const QString& s) {
    for (const RegimePortoVelho& r : kRegimesPortoVelho)
        if (s.compare(QString::fromUtf8(r.codigo), Qt::CaseInsensitive) == 0) {
            ok = true;
            return r.regime;
        }
    ok = false;
    return RET::retNenhum;
}

QString TRUVeNFSeProviderISSPortoVelho200::RegimeEspecialTributacaoDescricao(RET t) {
    const RegimePortoVelho* r = regimePortoVelho(t);
    return r ? QString::fromUtf8(r->descricao) : QString();
}

} // namespace providers

} // namespace talvex::nfse
