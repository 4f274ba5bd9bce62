#pragma once

// The names the own-layout providers' sources open with: the conversions' enumerations (TtpXML, TnfseSimNao
// ...) by their own names, the ABRASF node readings (la), the layout rules (lt) and their context, a field
// and a group's writer, a node being read. For sources only: a header of the family never includes it.

#include "fiscal/nfse/leiaute_proprio.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "platform/base/text_utils.h"

namespace RUVeNFSeXConversao {}
using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace la = leitura_abrasf;
namespace lt = leiaute;
using leiaute::Contexto;
using leiaute::Ref;
using talvex::dfe::Campo;
using talvex::dfe::GrupoWriter;
using talvex::text::onlyDigits;
using No = la::No;

} // namespace talvex::nfse
