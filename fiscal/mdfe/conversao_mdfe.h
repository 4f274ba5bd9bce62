#pragma once

// Enumerations of the MDF-e family and their code conversions. The pairs follow the older frame style: a
// to-text function gives the code of a member; a from-text function compares without letter case, sets ok
// and, for a text that is no code, gives the first member of its table. Readers keep what comes back
// whatever ok says.

#include "fiscal/dfe/conversao.h"

#include <QString>

namespace RUVeMDFeConversao {

enum class TStatusRUVeMDFe {
    stMDFeIdle,
    stMDFeStatusServico,
    stMDFeRecepcao,
    stMDFeRetRecepcao,
    stMDFeConsulta,
    stMDFeRecibo,
    stMDFeEmail,
    stMDFeEvento,
    stMDFeDistDFeInt,
    stMDFeEnvioWebService
};
enum class TVersaoMDFe { ve100, ve300 };
enum class TSchemaMDFe {
    schErro,
    schMDFe,
    schEventoMDFe,
    schconsReciMDFe,
    schconsSitMDFe,
    schconsStatServMDFe,
    schmdfeModalAereo,
    schmdfeModalAquaviario,
    schmdfeModalFerroviario,
    schmdfeModalRodoviario,
    schevCancMDFe,
    schevEncMDFe,
    schevIncCondutorMDFe,
    schdistDFeInt,
    schconsMDFeNaoEnc,
    schevInclusaoDFeMDFe,
    schevPagtoOperMDFe,
    schevConfirmaServMDFe,
    schevAlteracaoPagtoServMDFe
};
enum class TLayOutMDFe {
    LayMDFeRecepcao,
    LayMDFeRetRecepcao,
    LayMDFeConsulta,
    LayMDFeStatusServico,
    LayMDFeEvento,
    LayMDFeConsNaoEnc,
    LayMDFeDistDFeInt,
    LayMDFeRecepcaoSinc,
    LayMDFeURLQRCode,
    LayURLConsultaMDFe
};
enum class TTpEmitenteMDFe { teTransportadora, teTranspCargaPropria, teTranspCTeGlobalizado };
enum class TModalMDFe { moRodoviario, moAereo, moAquaviario, moFerroviario };
enum class TTransportadorMDFe { ttNenhum, ttETC, ttTAC, ttCTC };
enum class TRspSegMDFe { rsEmitente, rsTomadorServico };
enum class TCarga {
    tcGranelSolido,
    tcGranelLiquido,
    tcFrigorificada,
    tcConteinerizada,
    tcCargaGeral,
    tcNeogranel,
    tcPerigosaGranelSolido,
    tcPerigosaGranelLiquido,
    tcPerigosaCargaFrigorificada,
    tcPerigosaConteinerizada,
    tcPerigosaCargaGeral,
    tcGranelPressurizada
};
enum class TIndPag { ipVista, ipPrazo };
enum class TComp { tcValePedagio, tcImpostos, tcDespesas, tcFrete, tcOutros };
enum class TtpValePed { tvpNenhum, tvpTAG, tvpCupom, tvpCartao, tvpLeituraPlaca };
enum class TcategCombVeic {
    tcNenhum,
    tcVeicCom2Eixos,
    tcVeicCom3Eixos,
    tcVeicCom4Eixos,
    tcVeicCom5Eixos,
    tcVeicCom6Eixos,
    tcVeicCom7Eixos,
    tcVeicCom8Eixos,
    tcVeicCom9Eixos,
    tcVeicCom10Eixos,
    tcVeicComAcima10Eixos
};
enum class TtpAntecip {
    taNenhum,
    taNaoPermiteAntecipar,
    taPermiteAntecipar,
    taPermiteAnteciparComConfirmacao
};

QString TpEmitenteToStr(TTpEmitenteMDFe t);
TTpEmitenteMDFe StrToTpEmitente(bool& ok, const QString& s);
QString ModalMDFeToStr(TModalMDFe t);
TModalMDFe StrToModalMDFe(bool& ok, const QString& s);
QString TTransportadorToStr(TTransportadorMDFe t);
TTransportadorMDFe StrToTTransportador(bool& ok, const QString& s);
QString RspSegMDFeToStr(TRspSegMDFe t);
TRspSegMDFe StrToRspSegMDFe(bool& ok, const QString& s);
// Caption the printed manifest shows.
QString RspSegMDFeToStrText(TRspSegMDFe t);
QString TCargaToStr(TCarga t);
TCarga StrToTCarga(bool& ok, const QString& s);
QString TIndPagToStr(TIndPag t);
TIndPag StrToTIndPag(bool& ok, const QString& s);
QString TCompToStr(TComp t);
TComp StrToTComp(bool& ok, const QString& s);
// The high-performance flag alone writes "1" for yes and nothing for no.
QString indAltoDesempToStr(TIndicador t);
TIndicador StrToindAltoDesemp(bool& ok, const QString& s);
QString tpValePedToStr(TtpValePed t);
TtpValePed StrTotpValePed(bool& ok, const QString& s);
QString categCombVeicToStr(TcategCombVeic t);
TcategCombVeic StrTocategCombVeic(bool& ok, const QString& s);
QString tpAntecipToStr(TtpAntecip t);
TtpAntecip StrTotpAntecip(bool& ok, const QString& s);

QString VersaoMDFeToStr(TVersaoMDFe t);
double VersaoMDFeToDbl(TVersaoMDFe t);
TVersaoMDFe DblToVersaoMDFe(bool& ok, double d);
// Layout versions inside the code are integers: 100 and 300.
int VersaoMDFeToInt(TVersaoMDFe t);
QString VersaoModalMDFeToStr(TVersaoMDFe t, TModalMDFe m);

QString LayOutMDFeToServico(TLayOutMDFe t);
TLayOutMDFe ServicoToLayOutMDFe(bool& ok, const QString& s);
TSchemaMDFe LayOutMDFeToSchema(TLayOutMDFe t);
// Base name of the schema file: the member's name without "sch".
QString SchemaMDFeToStr(TSchemaMDFe t);

// The MDF-e reading of the shared event codes; registered under "MDFe" with the frame's registry.
TRUVeTipoEvento StrToTpEventoMDFe(bool& ok, const QString& s);

namespace detail {
inline const bool tpEventoMDFeRegistrado = RUVeDFeConversao::RegistrarTpEventoDFe(&StrToTpEventoMDFe, "MDFe");
} // namespace detail

} // namespace RUVeMDFeConversao
