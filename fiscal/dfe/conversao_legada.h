#pragma once

// The older conversion family: letter case ignored, last match wins, never raises; a text that is no code
// gives the conversion's first value with ok false. Also the registry of event-code readers per document
// model.

#include "fiscal/dfe/conversao.h"
#include "fiscal/dfe/par_conversao.h"

#include <functional>

namespace RUVeDFeConversao {

int StrToEnumerado(bool& ok, const QString& s, const QStringList& codes, const std::vector<int>& values);
QString EnumeradoToStr(int value, const QStringList& codes, const std::vector<int>& values);

QString TpAmbToStr(TRUVeTipoAmbiente t);
TRUVeTipoAmbiente StrToTpAmb(bool& ok, const QString& s);
QString TpEmisToStr(TRUVeTipoEmissao t);
TRUVeTipoEmissao StrToTpEmis(bool& ok, const QString& s);
QString ProcEmiToStr(TRUVeProcessoEmissao t);
TRUVeProcessoEmissao StrToProcEmi(bool& ok, const QString& s);
QString TpImpToStr(talvex::dfe::TRUVeTipoImpressao t);
talvex::dfe::TRUVeTipoImpressao StrToTpImp(bool& ok, const QString& s);
QString TIndicadorToStr(TIndicador t);
TIndicador StrToTIndicador(bool& ok, const QString& s);
QString TIndicadorExToStr(TIndicadorEx t);
TIndicadorEx StrToTIndicadorEx(bool& ok, const QString& s);
TALVEX_DFE_CODIGOS(tpMotivo, TtpMotivo, "1", "2", "3", "4")
QString TpNFToStr(TTipoNFe t);
TTipoNFe StrToTpNF(bool& ok, const QString& s);
QString SituacaoDFeToStr(TSituacaoDFe t);
TSituacaoDFe StrToSituacaoDFe(bool& ok, const QString& s);
// By value name ("resNFe_v1.01.xsd" gives schresNFe); raises EConvertError for an unknown name.
TSchemaDFe StrToSchemaDFe(const QString& s);
// Two-letter abbreviation of an IBGE state code; empty for an unknown code.
QString CodigoParaUF(int codigo);

QString OrigToStr(TOrigemMercadoria t);
TOrigemMercadoria StrToOrig(bool& ok, const QString& s);
QString CSTICMSToStr(TCSTIcms t);
TCSTIcms StrToCSTICMS(bool& ok, const QString& s);
QString CSOSNIcmsToStr(TCSOSNIcms t);
TCSOSNIcms StrToCSOSNIcms(bool& ok, const QString& s);
QString CSTPISToStr(TCSTPis t);
TCSTPis StrToCSTPIS(bool& ok, const QString& s);
QString CSTCOFINSToStr(TCSTCofins t);
TCSTCofins StrToCSTCOFINS(bool& ok, const QString& s);
QString IndIEDestToStr(TindIEDest t);
TindIEDest StrToIndIEDest(bool& ok, const QString& s);
QString RegTribISSQNToStr(TRegTribISSQN t);
TRegTribISSQN StrToRegTribISSQN(bool& ok, const QString& s);
QString IndIncentivoToStr(TindIncentivo t);
TindIncentivo StrToIndIncentivo(bool& ok, const QString& s);
QString TpIntegraToStr(TtpIntegra t);
TtpIntegra StrToTpIntegra(bool& ok, const QString& s);
QString RegTribToStr(TRegTrib t);
TRegTrib StrToRegTrib(bool& ok, const QString& s);
QString IndRatISSQNToStr(TindRatISSQN t);
TindRatISSQN StrToIndRatISSQN(bool& ok, const QString& s);
QString IndRegraToStr(TindRegra t);
TindRegra StrToIndRegra(bool& ok, const QString& s);
QString CodigoMPToStr(TCodigoMP t);
TCodigoMP StrToCodigoMP(bool& ok, const QString& s);
QString CodigoMPToDescricao(TCodigoMP t);

QString TpModalToStr(TModal t);
TModal StrToTpModal(bool& ok, const QString& s);
QString TpRodToStr(TTipoRodado t);
TTipoRodado StrToTpRod(bool& ok, const QString& s);
QString TpCarToStr(TTipoCarroceria t);
TTipoCarroceria StrToTpCar(bool& ok, const QString& s);
QString UnidTranspToStr(TUnidTransp t);
TUnidTransp StrToUnidTransp(bool& ok, const QString& s);
QString UnidCargaToStr(TUnidCarga t);
TUnidCarga StrToUnidCarga(bool& ok, const QString& s);
QString TpPropToStr(TtpProp t);
TtpProp StrToTpProp(bool& ok, const QString& s);
QString UnidMedToStr(TUnidMed t);
TUnidMed StrToUnidMed(bool& ok, const QString& s);
QString TpNavegacaoToStr(TTipoNavegacao t);
TTipoNavegacao StrToTpNavegacao(bool& ok, const QString& s);

QString TpEventoToStr(TRUVeTipoEvento t);
// Name of the event type used as folder name of downloaded events; empty for the types without one.
QString TpEventoToDescStr(TRUVeTipoEvento t);

using TStrToTpEvento = std::function<TRUVeTipoEvento(bool& ok, const QString& s)>;

struct TStrToTpEventoDFe {
    TStrToTpEvento StrToTpEventoMethod;
    QString NomeDFe;
};

// Filled while the document families start, read afterwards without a lock. The first reader registered under
// a model name (ASCII letters compared without case) stays.
void RegisterStrToTpEventoDFe(const TStrToTpEvento& reader, const QString& dfe);
TRUVeTipoEvento StrToTpEventoDFe(bool& ok, const QString& s, const QString& dfe);

} // namespace RUVeDFeConversao
