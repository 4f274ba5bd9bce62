#pragma once

// Governa's "tcRps" (its "tcInfRps" and items), each element described once for the writer and the reader;
// amounts with a comma. Every element is written; lengths only raise alerts.

#include "fiscal/dfe/campo_layout.h"

namespace talvex::nfse::campos::governa {

using talvex::dfe::Campo;
using T = TRUVeTipoCampo;

// clang-format off
inline constexpr Campo tsNumRps{"#", "tsNumRps", T::tcStr, 1, 10, 1, 1, "Numero do RPS"};
inline constexpr Campo tsCodVer{"#", "tsCodVer", T::tcStr, 1, 10, 1, 1, ""};
inline constexpr Campo tsVrsImp{"#", "tsVrsImp", T::tcStr, 1, 1, 1, 1, ""};
inline constexpr Campo tsNumDocTmd{"#", "tsNumDocTmd", T::tcStr, 11, 14, 1, 1, ""};
inline constexpr Campo tsInsEstTmd{"#", "tsInsEstTmd", T::tcStr, 1, 20, 1, 1, ""};
inline constexpr Campo tsTlfTmd{"#", "tsTlfTmd", T::tcStr, 1, 11, 1, 1, ""};
inline constexpr Campo tsInsMunTmd{"#", "tsInsMunTmd", T::tcStr, 1, 20, 1, 1, ""};
inline constexpr Campo tsNomTmd{"#", "tsNomTmd", T::tcStr, 5, 100, 1, 1, ""};
inline constexpr Campo tsDesEndTmd{"#", "tsDesEndTmd", T::tcStr, 5, 100, 1, 1, ""};
inline constexpr Campo tsNomBaiTmd{"#", "tsNomBaiTmd", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo tsNomCidTmd{"#", "tsNomCidTmd", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo tsCodEstTmd{"#", "tsCodEstTmd", T::tcStr, 2, 2, 1, 1, ""};
inline constexpr Campo tsCEPTmd{"#", "tsCEPTmd", T::tcStr, 8, 8, 1, 1, ""};
inline constexpr Campo tsEmlTmd{"#", "tsEmlTmd", T::tcStr, 1, 50, 1, 1, ""};
inline constexpr Campo tsCodAti{"#", "tsCodAti", T::tcStr, 4, 10, 1, 1, ""};
inline constexpr Campo tsPerAlq{"#", "tsPerAlq", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo tsRegRec{"#", "tsRegRec", T::tcStr, 1, 2, 1, 1, ""};
inline constexpr Campo tsFrmRec{"#", "tsFrmRec", T::tcStr, 1, 2, 1, 1, ""};
inline constexpr Campo tsMesCmp{"#", "tsMesCmp", T::tcStr, 1, 4, 1, 1, ""};
inline constexpr Campo tsAnoCmp{"#", "tsAnoCmp", T::tcStr, 1, 4, 1, 1, ""};
inline constexpr Campo tsDatEmsRps{"#", "tsDatEmsRps", T::tcStr, 8, 8, 1, 1, ""};
inline constexpr Campo tsAnoCpt{"#", "tsAnoCpt", T::tcStr, 1, 4, 1, 1, ""};
inline constexpr Campo tsMesCpt{"#", "tsMesCpt", T::tcStr, 1, 4, 1, 1, ""};
inline constexpr Campo tsFrmTrb{"#", "tsFrmTrb", T::tcStr, 1, 2, 1, 1, ""};
inline constexpr Campo tsTipRec{"#", "tsTipRec", T::tcStr, 1, 1, 1, 1, ""};
inline constexpr Campo tsVlrRep{"#", "tsVlrRep", T::tcDe2, 1, 16, 1, 1, ""};
inline constexpr Campo tsVlrDed{"#", "tsVlrDed", T::tcDe2, 1, 16, 1, 1, ""};
inline constexpr Campo tsVlrDsc{"#", "tsVlrDsc", T::tcDe2, 1, 16, 1, 1, ""};
inline constexpr Campo tsVlrPIS{"#", "tsVlrPIS", T::tcDe2, 1, 16, 1, 1, ""};
inline constexpr Campo tsVlrCOFINS{"#", "tsVlrCOFINS", T::tcDe2, 1, 16, 1, 1, ""};
inline constexpr Campo tsVlrINSS{"#", "tsVlrINSS", T::tcDe2, 1, 16, 1, 1, ""};
inline constexpr Campo tsVlrIR{"#", "tsVlrIR", T::tcDe2, 1, 16, 1, 1, ""};
inline constexpr Campo tsVlrCSLL{"#", "tsVlrCSLL", T::tcDe2, 1, 16, 1, 1, ""};
inline constexpr Campo tsVlrOtrRtn{"#", "tsVlrOtrRtn", T::tcDe2, 1, 16, 1, 1, ""};
inline constexpr Campo tsEstServ{"#", "tsEstServ", T::tcStr, 2, 2, 1, 1, ""};
inline constexpr Campo tsMunSvc{"#", "tsMunSvc", T::tcStr, 1, 7, 1, 1, ""};
inline constexpr Campo tsDesOtrRtn{"#", "tsDesOtrRtn", T::tcStr, 1, 1000, 1, 1, ""};
inline constexpr Campo tsObs{"#", "tsObs", T::tcStr, 1, 1000, 1, 1, ""};
// The items.
inline constexpr int kMaxItens = 20;
inline constexpr Campo tsSeqItem{"#", "tsSeqItem", T::tcInt, 1, 2, 1, 1, ""};
inline constexpr Campo tsDesSvc{"#", "tsDesSvc", T::tcStr, 1, 100, 1, 1, ""};
inline constexpr Campo tsVlrUnt{"#", "tsVlrUnt", T::tcDe2, 1, 16, 1, 1, ""};
// clang-format on

} // namespace talvex::nfse::campos::governa
