#pragma once

// ISSDSF's RPS fingerprint, in pieces that the systems of this layout change one by one, and the names of
// its layouts' hooks (campos_issdsf.campos).

#include "fiscal/nfse/nfse_class.h"

#include <vector>

namespace talvex::nfse {

class IRUVeNFSeXProvider;

namespace leiaute {
class Ganchos;
struct TabelaCodigos;
}

// The names ISSDSF's layouts use (campos_issdsf.campos).
struct GanchosISSDSF {
    static const leiaute::Ganchos& todos();
};

namespace issdsf {

// One piece of a fingerprint text and the note's field it comes from (named when it cannot be hashed).
struct PecaAssinatura {
    QString campo;
    QString texto;
};

// The RPS fingerprint's pieces (written into "Assinatura" of the RPS) and the note's (kept in the note's
// Assinatura, signed with the certificate).
std::vector<PecaAssinatura> PecasAssinaturaRps(IRUVeNFSeXProvider& AProvider, const TNFSe& ANFSe);
std::vector<PecaAssinatura> PecasAssinaturaNota(IRUVeNFSeXProvider& AProvider, const TNFSe& ANFSe);
QString JuntarPecas(const std::vector<PecaAssinatura>& APecas);
// The Windows-1252 bytes of the pieces; empty, with the field named in AErro, when one holds a character
// that code page lacks.
QByteArray BytesAssinatura(const std::vector<PecaAssinatura>& APecas, QString& AErro);

} // namespace issdsf

} // namespace talvex::nfse
