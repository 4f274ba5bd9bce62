#pragma once

// The names the own-layout providers' sources open with: the conversions' enumerations (TtpXML, TnfseSimNao
// ...) by their own names, the ABRASF node readings (la), the layout rules (lt), a field and a group's writer,
// a node being read. For sources only: a header of the family never includes it.

#include "fiscal/nfse/leitura_abrasf.h"
#include "platform/base/text_utils.h"

namespace RUVeNFSeXConversao {}
using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace leiaute {}

namespace la = leitura_abrasf;
namespace lt = leiaute;
using talvex::dfe::Campo;
using talvex::dfe::GrupoWriter;
using talvex::text::onlyDigits;
using No = la::No;

} // namespace talvex::nfse
