#pragma once

// The codes the CF-e and the SAT network settings give each value. Writing gives the code of the last row of
// the value (the empty text when it has none); reading compares without regard to letter case, the last equal
// row wins, and a text that is no code gives the type's first member with ok false.

#include "fiscal/dfe/conversao.h"

#include <QString>

namespace talvex::sat {

enum class TTipoInterface { infETHE, infWIFI };
enum class TSegSemFio { segNONE, segWEP, segWPA, segWPA2, segWPA_PERSONAL, segWPA_ENTERPRISE };
enum class TTipoLan { lanDHCP, lanPPPoE, lanIPFIX };

QString TpAmbToStr(TRUVeTipoAmbiente t);
TRUVeTipoAmbiente StrToTpAmb(bool& ok, const QString& s);
QString RegTribToStr(TRegTrib t);
TRegTrib StrToRegTrib(bool& ok, const QString& s);
QString RegTribISSQNToStr(TRegTribISSQN t);
TRegTribISSQN StrToRegTribISSQN(bool& ok, const QString& s);
QString IndRatISSQNToStr(TindRatISSQN t);
TindRatISSQN StrToIndRatISSQN(bool& ok, const QString& s);
QString IndRegraToStr(TindRegra t);
TindRegra StrToIndRegra(bool& ok, const QString& s);
QString IndIncentivoToStr(TindIncentivo t);
TindIncentivo StrToIndIncentivo(bool& ok, const QString& s);
QString OrigToStr(TOrigemMercadoria t);
TOrigemMercadoria StrToOrig(bool& ok, const QString& s);
QString CSOSNIcmsToStr(TCSOSNIcms t);
TCSOSNIcms StrToCSOSNIcms(bool& ok, const QString& s);
QString CSTICMSToStr(TCSTIcms t);
TCSTIcms StrToCSTICMS(bool& ok, const QString& s);
QString CSTPISToStr(TCSTPis t);
TCSTPis StrToCSTPIS(bool& ok, const QString& s);
QString CSTCOFINSToStr(TCSTCofins t);
TCSTCofins StrToCSTCOFINS(bool& ok, const QString& s);
QString CodigoMPToStr(TCodigoMP t);
TCodigoMP StrToCodigoMP(bool& ok, const QString& s);

QString TipoInterfaceToStr(TTipoInterface t);
TTipoInterface StrToTipoInterface(bool& ok, const QString& s);
QString SegSemFioToStr(TSegSemFio t);
TSegSemFio StrToSegSemFio(bool& ok, const QString& s);
QString TipoLanToStr(TTipoLan t);
TTipoLan StrToTipoLan(bool& ok, const QString& s);

} // namespace talvex::sat
