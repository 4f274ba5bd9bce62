#pragma once

// Fields of the cancellation CF-e.

#include "fiscal/sat/campo_sat.h"

namespace talvex::sat::campos::canc {

namespace infCFe {
using T = TRUVeTipoCampo;
constexpr Forma A = Forma::A, F = Forma::F;
// clang-format off
inline constexpr CampoSat versao{{"A02", "versao", T::tcDe2, 1, 4, 1, 1, "Versão do leiaute do CF-e de cancelamento"}, F};
inline constexpr CampoSat Id{{"A03", "Id", T::tcStr, 47, 47, 1, 1, "Chave de acesso do CF-e de cancelamento"}, F};
inline constexpr CampoSat chCanc{{"A04", "chCanc", T::tcStr, 47, 47, 1, 1, "Chave de acesso do CF-e a ser cancelado"}, A};
inline constexpr CampoSat dEmi{{"A07", "dEmi", T::tcDatCFe, 8, 8, 0, 1, "Data de emissão do CF-e a ser cancelado"}, F};
inline constexpr CampoSat hEmi{{"A08", "hEmi", T::tcHorCFe, 6, 6, 0, 1, "Hora de emissão do CF-e a ser cancelado"}, F};
// clang-format on
inline constexpr const talvex::dfe::Campo* todos[] = {&versao, &Id, &chCanc, &dEmi, &hEmi};
} // namespace infCFe

namespace ide {
using T = TRUVeTipoCampo;
constexpr Forma A = Forma::A, F = Forma::F;
// clang-format off
inline constexpr CampoSat cUF{{"B02", "cUF", T::tcInt, 2, 2, 1, 1, "Código da UF do emitente do Documento Fiscal"}, F};
inline constexpr CampoSat cNF{{"B03", "cNF", T::tcStr, 6, 6, 1, 1, "Código numérico que compõe a Chave de Acesso"}, F};
inline constexpr CampoSat mod{{"B04", "mod", T::tcInt, 2, 2, 1, 1, "Modelo do Documento Fiscal"}, F};
inline constexpr CampoSat nserieSAT{{"B05", "nserieSAT", T::tcInt, 9, 9, 1, 1, "Número de série do equipamento SAT"}, F};
inline constexpr CampoSat nCFe{{"B06", "nCFe", T::tcInt, 6, 6, 1, 1, "Número do Cupom Fiscal Eletrônico"}, F};
inline constexpr CampoSat dEmi{{"B07", "dEmi", T::tcDatCFe, 8, 8, 1, 1, "Data de emissão"}, F};
inline constexpr CampoSat hEmi{{"B08", "hEmi", T::tcHorCFe, 6, 6, 0, 1, "Hora de emissão"}, F};
inline constexpr CampoSat cDV{{"B09", "cDV", T::tcInt, 1, 1, 1, 1, "Dígito Verificador da Chave de Acesso"}, F};
inline constexpr CampoSat CNPJ{{"B10", "CNPJ", T::tcStr, 14, 14, 1, 1, "CNPJ da empresa desenvolvedora do Aplicativo Comercial"}, A};
inline constexpr CampoSat signAC{{"B11", "signAC", T::tcStr, 344, 344, 1, 1, "Assinatura do Aplicativo Comercial"}, A};
inline constexpr CampoSat assinaturaQRCODE{{"B12", "assinaturaQRCODE", T::tcStr, 441, 441, 1, 1, "Assinatura digital para uso em QRCODE"}, F};
inline constexpr CampoSat numeroCaixa{{"B13", "numeroCaixa", T::tcInt, 3, 3, 1, 1, "Número do Caixa ao qual o SAT está conectado"}, A};
// clang-format on
inline constexpr const talvex::dfe::Campo* todos[] = {
    &cUF, &cNF, &mod, &nserieSAT, &nCFe, &dEmi, &hEmi, &cDV, &CNPJ, &signAC, &assinaturaQRCODE, &numeroCaixa};
} // namespace ide

namespace emitente { // emit, a Qt keyword
using T = TRUVeTipoCampo;
constexpr Forma F = Forma::F;
// clang-format off
inline constexpr CampoSat CNPJ{{"C02", "CNPJ", T::tcStr, 14, 14, 1, 1, "CNPJ do emitente"}, F};
inline constexpr CampoSat CPF{{"C02", "CPF", T::tcStr, 11, 11, 1, 1, "CPF do emitente"}, F};
inline constexpr CampoSat xNome{{"C03", "xNome", T::tcStr, 1, 60, 1, 1, "Razão Social ou Nome do emitente"}, F};
inline constexpr CampoSat xFant{{"C04", "xFant", T::tcStr, 1, 60, 0, 1, "Nome fantasia"}, F};
inline constexpr CampoSat IE{{"C12", "IE", T::tcStrOrig, 2, 14, 1, 1, "Inscrição Estadual do emitente"}, F};
inline constexpr CampoSat IM{{"C13", "IM", T::tcStr, 1, 15, 0, 1, "Inscrição Municipal do emitente"}, F};
// clang-format on
inline constexpr const talvex::dfe::Campo* todos[] = {&CNPJ, &CPF, &xNome, &xFant, &IE, &IM};
} // namespace emitente

namespace enderEmit {
using T = TRUVeTipoCampo;
constexpr Forma F = Forma::F;
// clang-format off
inline constexpr CampoSat xLgr{{"C06", "xLgr", T::tcStr, 2, 60, 1, 1, "Logradouro"}, F};
inline constexpr CampoSat nro{{"C07", "nro", T::tcStr, 1, 60, 1, 1, "Número"}, F};
inline constexpr CampoSat xCpl{{"C08", "xCpl", T::tcStr, 1, 60, 0, 1, "Complemento"}, F};
inline constexpr CampoSat xBairro{{"C09", "xBairro", T::tcStr, 2, 60, 1, 1, "Bairro"}, F};
inline constexpr CampoSat xMun{{"C10", "xMun", T::tcStr, 2, 60, 1, 1, "Nome do município"}, F};
inline constexpr CampoSat CEP{{"C11", "CEP", T::tcInt, 8, 8, 1, 1, "Código do CEP"}, F};
// clang-format on
inline constexpr const talvex::dfe::Campo* todos[] = {&xLgr, &nro, &xCpl, &xBairro, &xMun, &CEP};
} // namespace enderEmit

namespace dest {
using T = TRUVeTipoCampo;
constexpr Forma A = Forma::A;
// clang-format off
inline constexpr CampoSat CNPJ{{"E02", "CNPJ", T::tcStr, 14, 14, 0, 1, "CNPJ do destinatário"}, A};
inline constexpr CampoSat CPF{{"E03", "CPF", T::tcStr, 11, 11, 0, 1, "CPF do destinatário"}, A};
// clang-format on
inline constexpr const talvex::dfe::Campo* todos[] = {&CNPJ, &CPF};
} // namespace dest

namespace total {
using T = TRUVeTipoCampo;
constexpr Forma F = Forma::F;
// clang-format off
inline constexpr CampoSat vCFe{{"W11", "vCFe", T::tcDe2, 1, 15, 1, 1, "Valor Total do CF-e"}, F};
// clang-format on
inline constexpr const talvex::dfe::Campo* todos[] = {&vCFe};
} // namespace total

namespace obsFisco {
using T = TRUVeTipoCampo;
constexpr Forma F = Forma::F;
// clang-format off
inline constexpr CampoSat xCampo{{"ZA02", "xCampo", T::tcStr, 1, 20, 1, 1, "Identificação do campo"}, F, versao008};
inline constexpr CampoSat xCampoAte007{{"Z04", "xCampo", T::tcStr, 1, 20, 1, 1, "Identificação do campo"}, F};
inline constexpr CampoSat xTexto{{"Z05", "xTexto", T::tcStr, 1, 60, 1, 1, "Conteúdo do campo"}, F};
// clang-format on
inline constexpr int maximo = 10;
inline constexpr const talvex::dfe::Campo* todos[] = {&xCampo, &xTexto};
} // namespace obsFisco

} // namespace talvex::sat::campos::canc
