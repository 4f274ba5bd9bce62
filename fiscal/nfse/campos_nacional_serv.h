#pragma once

// The national DPS service groups as data: where and what, foreign trade, the work, the event and the
// complementary data. The first layout orders and names the work, the event and the complement otherwise and
// has the rental group; those tables stand in the v100 namespaces.

#include "fiscal/nfse/campos_nacional_dps.h"

namespace talvex::nfse::campos::nacional {

namespace locPrest {
// clang-format off
inline constexpr Campo cLocPrestacao{"#1", "cLocPrestacao", T::tcStr, 7, 7, 0, 1, "Município da prestação"};
inline constexpr Campo cPaisPrestacao{"#1", "cPaisPrestacao", T::tcStr, 2, 2, 0, 1, "País da prestação"};
// clang-format on
// One of the two; the first layout lets both out.
TALVEX_NAC_GRUPO("locPrest", &cLocPrestacao, &cPaisPrestacao)
} // namespace locPrest

namespace cServ {
// clang-format off
inline constexpr Campo cTribNac{"#1", "cTribNac", T::tcStr, 6, 6, 1, 1, "Código de tributação nacional"};
inline constexpr Campo cTribMun{"#1", "cTribMun", T::tcStr, 3, 3, 0, 1, "Código de tributação municipal"};
inline constexpr Campo xDescServ{"#1", "xDescServ", T::tcStr, 1, 2000, 1, 1, "Descrição do serviço"};
inline constexpr Campo cNBS{"#1", "cNBS", T::tcStr, 9, 9, 0, 1, "Código NBS"};
inline constexpr Campo cIntContrib{"#1", "cIntContrib", T::tcStr, 1, 20, 0, 1, "Código interno do contribuinte"};
// clang-format on
TALVEX_NAC_GRUPO("cServ", &cTribNac, &cTribMun, &xDescServ, &cNBS, &cIntContrib)
} // namespace cServ

namespace comExt {
// clang-format off
inline constexpr Campo mdPrestacao{"#1", "mdPrestacao", T::tcStr, 1, 1, 1, 1, "Modo de prestação"};
inline constexpr Campo vincPrest{"#1", "vincPrest", T::tcStr, 1, 1, 1, 1, "Vínculo entre as partes"};
inline constexpr Campo tpMoeda{"#1", "tpMoeda", T::tcInt, 3, 3, 1, 1, "Moeda"};
inline constexpr Campo vServMoeda{"#1", "vServMoeda", T::tcDe2, 1, 17, 1, 1, "Valor do serviço na moeda"};
inline constexpr Campo mecAFComexP{"#1", "mecAFComexP", T::tcStr, 2, 2, 1, 1, "Mecanismo de apoio do prestador"};
inline constexpr Campo mecAFComexT{"#1", "mecAFComexT", T::tcStr, 2, 2, 1, 1, "Mecanismo de apoio do tomador"};
inline constexpr Campo movTempBens{"#1", "movTempBens", T::tcStr, 1, 1, 1, 1, "Movimentação temporária de bens"};
inline constexpr Campo nDI{"#1", "nDI", T::tcStr, 1, 12, 0, 1, "Declaração de importação"};
inline constexpr Campo nRE{"#1", "nRE", T::tcStr, 1, 12, 0, 1, "Registro de exportação"};
inline constexpr Campo mdic{"#1", "mdic", T::tcInt, 1, 1, 1, 1, "Envio ao MDIC"};
// clang-format on
TALVEX_NAC_GRUPO("comExt", &mdPrestacao, &vincPrest, &tpMoeda, &vServMoeda, &mecAFComexP, &mecAFComexT,
                 &movTempBens, &nDI, &nRE, &mdic)
} // namespace comExt

namespace lsadppu {
// clang-format off
inline constexpr Campo categ{"#1", "categ", T::tcStr, 1, 1, 1, 1, "Categoria do serviço"};
inline constexpr Campo objeto{"#1", "objeto", T::tcStr, 1, 1, 1, 1, "Objeto da locação"};
inline constexpr Campo extensao{"#1", "extensao", T::tcStr, 1, 5, 1, 1, "Extensão total"};
inline constexpr Campo nPostes{"#1", "nPostes", T::tcInt, 1, 6, 1, 1, "Número de postes"};
// clang-format on
TALVEX_NAC_GRUPO("lsadppu", &categ, &objeto, &extensao, &nPostes)
} // namespace lsadppu

namespace obra {
// clang-format off
inline constexpr Campo inscImobFisc{"#1", "inscImobFisc", T::tcStr, 1, 30, 0, 1, "Inscrição imobiliária fiscal"};
inline constexpr Campo cObra{"#1", "cObra", T::tcStr, 1, 30, 1, 1, "Código da obra"};
inline constexpr Campo cCIB{"#1", "cCIB", T::tcStr, 8, 8, 1, 1, "Código do cadastro imobiliário brasileiro"};
// clang-format on
TALVEX_NAC_GRUPO("obra", &inscImobFisc, &cObra, &cCIB)
namespace v100 {
// A choice of one of the three.
inline constexpr Campo inscImobFisc = obra::inscImobFisc.obrigatorio();
TALVEX_NAC_GRUPO("obra", &cObra, &inscImobFisc)
} // namespace v100
} // namespace obra

namespace atvEvento {
// clang-format off
inline constexpr Campo xNome{"#1", "xNome", T::tcStr, 1, 255, 1, 1, "Nome do evento"};
inline constexpr Campo dtIni{"#1", "dtIni", T::tcStr, 10, 10, 1, 1, "Início do evento"};
inline constexpr Campo dtFim{"#1", "dtFim", T::tcStr, 10, 10, 1, 1, "Fim do evento"};
inline constexpr Campo idAtvEvt{"#1", "idAtvEvt", T::tcStr, 1, 30, 1, 1, "Identificação do evento"};
// clang-format on
TALVEX_NAC_GRUPO("atvEvento", &xNome, &dtIni, &dtFim, &idAtvEvt)
namespace v100 {
inline constexpr Campo desc = xNome.comTag("desc");
inline constexpr Campo id = idAtvEvt.comTag("id");
TALVEX_NAC_GRUPO("atvEvento", &desc, &dtIni, &dtFim, &id)
} // namespace v100
} // namespace atvEvento

// The toll group, of the first layout only.
namespace explRod {
// clang-format off
inline constexpr Campo categVeic{"#1", "categVeic", T::tcStr, 2, 2, 1, 1, "Categoria do veículo"};
inline constexpr Campo nEixos{"#1", "nEixos", T::tcInt, 1, 2, 1, 1, "Número de eixos"};
inline constexpr Campo rodagem{"#1", "rodagem", T::tcStr, 1, 1, 1, 1, "Tipo de rodagem"};
inline constexpr Campo sentido{"#1", "sentido", T::tcStr, 1, 3, 1, 1, "Sentido"};
inline constexpr Campo placa{"#1", "placa", T::tcStr, 6, 7, 1, 1, "Placa"};
inline constexpr Campo codAcessoPed{"#1", "codAcessoPed", T::tcStr, 10, 10, 1, 1, "Código de acesso ao pedágio"};
inline constexpr Campo codContrato{"#1", "codContrato", T::tcStr, 4, 4, 1, 1, "Código do contrato"};
// clang-format on
TALVEX_NAC_GRUPO("explRod", &categVeic, &nEixos, &rodagem, &sentido, &placa, &codAcessoPed, &codContrato)
} // namespace explRod

namespace infoCompl {
// clang-format off
inline constexpr Campo idDocTec{"#1", "idDocTec", T::tcStr, 1, 40, 0, 1, "Documento técnico"};
inline constexpr Campo docRef{"#1", "docRef", T::tcStr, 1, 255, 0, 1, "Documento de referência"};
inline constexpr Campo xPed{"#1", "xPed", T::tcStr, 1, 60, 0, 1, "Pedido"};
inline constexpr Campo xInfComp{"#1", "xInfComp", T::tcStr, 1, 2000, 0, 1, "Informações complementares"};
inline constexpr Campo xItemPed{"#1", "xItemPed", T::tcStr, 1, 60, 1, 99, "Item do pedido"};
// clang-format on
TALVEX_NAC_GRUPO("infoCompl", &idDocTec, &docRef, &xPed, &xInfComp)
namespace gItemPed {
TALVEX_NAC_GRUPO("gItemPed", &xItemPed)
}
namespace v100 {
TALVEX_NAC_GRUPO("infoCompl", &idDocTec, &docRef, &xInfComp)
}
} // namespace infoCompl

} // namespace talvex::nfse::campos::nacional
