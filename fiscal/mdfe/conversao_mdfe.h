#pragma once

// Enumerations of the MDF-e family and their code conversions. The pairs follow the older frame style: a
// to-text function gives the code of a member; a from-text function compares without letter case, sets ok
// and, for a text that is no code, gives the first member of its table. Readers keep what comes back
// whatever ok says.

#include "fiscal/dfe/conversao.h"
#include "fiscal/dfe/par_conversao.h"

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

TALVEX_DFE_CODIGOS(TpEmitente, TTpEmitenteMDFe, "1", "2", "3")
TALVEX_DFE_CODIGOS(ModalMDFe, TModalMDFe, "1", "2", "3", "4")
TALVEX_DFE_CODIGOS(TTransportador, TTransportadorMDFe, "0", "1", "2", "3")
TALVEX_DFE_CODIGOS(RspSegMDFe, TRspSegMDFe, "1", "2")
// Caption the printed manifest shows.
QString RspSegMDFeToStrText(TRspSegMDFe t);
TALVEX_DFE_CODIGOS(TCarga, TCarga, "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12")
TALVEX_DFE_CODIGOS(TIndPag, TIndPag, "0", "1")
TALVEX_DFE_CODIGOS(TComp, TComp, "01", "02", "03", "04", "99")
// The high-performance flag alone writes "1" for yes and nothing for no.
TALVEX_DFE_CODIGOS(indAltoDesemp, TIndicador, "1", "")
TALVEX_DFE_CODIGOS(tpValePed, TtpValePed, "", "01", "02", "03", "04")
// The authority skipped "03", "05" and "09" when it numbered the categories.
TALVEX_DFE_CODIGOS(categCombVeic, TcategCombVeic, "", "02", "04", "06", "07", "08", "10", "11", "12", "13",
                   "14")
TALVEX_DFE_CODIGOS(tpAntecip, TtpAntecip, "", "0", "1", "2")

// Layout versions inside the code are integers: 100 and 300.
TALVEX_DFE_VERSOES(VersaoMDFe, TVersaoMDFe, "1.00", "3.00")
TVersaoMDFe DblToVersaoMDFe(bool& ok, double d);
inline QString VersaoModalMDFeToStr(TVersaoMDFe t, TModalMDFe) {
    return VersaoMDFeToStr(t);
}

TALVEX_DFE_PARES_COMO(ServicosMDFe, LayOutMDFeToServico, ServicoToLayOutMDFe, TLayOutMDFe,
                      {"MDFeRecepcao", LayMDFeRecepcao}, {"MDFeRetRecepcao", LayMDFeRetRecepcao},
                      {"MDFeConsultaProtocolo", LayMDFeConsulta}, {"MDFeStatusServico", LayMDFeStatusServico},
                      {"RecepcaoEvento", LayMDFeEvento}, {"MDFeConsNaoEnc", LayMDFeConsNaoEnc},
                      {"MDFeDistDFeInt", LayMDFeDistDFeInt}, {"MDFeRecepcaoSinc", LayMDFeRecepcaoSinc})
TSchemaMDFe LayOutMDFeToSchema(TLayOutMDFe t);
// Base name of the schema file: the member's name without "sch".
QString SchemaMDFeToStr(TSchemaMDFe t);

// The MDF-e reading of the shared event codes; registered under "MDFe" with the frame's registry.
TRUVeTipoEvento StrToTpEventoMDFe(bool& ok, const QString& s);

namespace detail {
inline const bool tpEventoMDFeRegistrado = RUVeDFeConversao::RegistrarTpEventoDFe(&StrToTpEventoMDFe, "MDFe");
} // namespace detail

} // namespace RUVeMDFeConversao
