/*
 * Supplies the limits for the values that identify a sale, as constants with no code that runs. In
 * infCFe the rows of both forms are required. In ide the F rows are optional, while the A rows
 * (CNPJ, signAC and numeroCaixa) must occur once. Several ide rows are pieces of the access key
 * held in Id, so their fixed sizes have to agree with its length.
 */
#pragma once

// Fields of the root, the infCFe attributes and the ide group of the sale CF-e.

#include "fiscal/sat/campo_sat.h"

namespace talvex::sat::campos {

namespace infCFe {
using T = TRUVeTipoCampo;
constexpr Forma A = Forma::A, F = Forma::F;
// clang-format off
inline constexpr CampoSat versao{{"A02", "versao", T::tcDe2, 1, 4, 1, 1, "Versão do leiaute do CF-e"}, F};
inline constexpr CampoSat versaoDadosEnt{{"A03", "versaoDadosEnt", T::tcDe2, 1, 4, 1, 1, "Versão do leiaute dos dados do aplicativo comercial"}, A};
inline constexpr CampoSat versaoSB{{"A04", "versaoSB", T::tcInt, 6, 6, 1, 1, "Versão do Software Básico do SAT"}, F};
// The 47 characters are "CFe" and the 44 digits of the key: cUF 2, year and month 4, issuer CNPJ
// 14, mod 2, nserieSAT 9, nCFe 6, cNF 6 and cDV 1.
inline constexpr CampoSat Id{{"A05", "Id", T::tcStr, 47, 47, 1, 1, "Chave de acesso do CF-e"}, F};
// clang-format on
inline constexpr const talvex::dfe::Campo* todos[] = {&versao, &versaoDadosEnt, &versaoSB, &Id};
} // namespace infCFe

namespace ide {
using T = TRUVeTipoCampo;
constexpr Forma A = Forma::A, F = Forma::F;
// clang-format off
inline constexpr CampoSat cUF{{"B02", "cUF", T::tcInt, 2, 2, 0, 1, "Código da UF do emitente do Documento Fiscal"}, F};
inline constexpr CampoSat cNF{{"B03", "cNF", T::tcInt, 6, 6, 0, 1, "Código numérico que compõe a Chave de Acesso"}, F};
inline constexpr CampoSat mod{{"B04", "mod", T::tcInt, 2, 2, 0, 1, "Modelo do Documento Fiscal"}, F};
inline constexpr CampoSat nserieSAT{{"B05", "nserieSAT", T::tcInt, 9, 9, 0, 1, "Número de série do equipamento SAT"}, F};
inline constexpr CampoSat nCFe{{"B06", "nCFe", T::tcInt, 6, 6, 0, 1, "Número do Cupom Fiscal Eletrônico"}, F};
inline constexpr CampoSat dEmi{{"B07", "dEmi", T::tcDatCFe, 8, 8, 0, 1, "Data de emissão"}, F};
inline constexpr CampoSat hEmi{{"B08", "hEmi", T::tcHorCFe, 6, 6, 0, 1, "Hora de emissão"}, F};
inline constexpr CampoSat cDV{{"B09", "cDV", T::tcInt, 1, 1, 0, 1, "Dígito Verificador da Chave de Acesso"}, F};
inline constexpr CampoSat tpAmb{{"B10", "tpAmb", T::tcStr, 1, 1, 0, 1, "Identificação do Ambiente"}, F};
// Same tag as campos::emitente::CNPJ but another company: this one made the application, that one
// sells.
inline constexpr CampoSat CNPJ{{"B11", "CNPJ", T::tcStr, 14, 14, 1, 1, "CNPJ da empresa desenvolvedora do Aplicativo Comercial"}, A};
// Any length from 1 to 344 fits, while assinaturaQRCODE must have exactly 344 characters.
inline constexpr CampoSat signAC{{"B12", "signAC", T::tcStr, 1, 344, 1, 1, "Assinatura do Aplicativo Comercial"}, A};
inline constexpr CampoSat assinaturaQRCODE{{"B13", "assinaturaQRCODE", T::tcStr, 344, 344, 0, 1, "Assinatura digital para uso em QRCODE"}, F};
// The size is fixed at three, so register 7 has to appear as 007.
inline constexpr CampoSat numeroCaixa{{"B14", "numeroCaixa", T::tcInt, 3, 3, 1, 1, "Número do Caixa ao qual o SAT está conectado"}, A};
// clang-format on
inline constexpr const talvex::dfe::Campo* todos[] = {
    &cUF,   &cNF,  &mod,    &nserieSAT,        &nCFe,       &dEmi, &hEmi, &cDV,
    &tpAmb, &CNPJ, &signAC, &assinaturaQRCODE, &numeroCaixa};
} // namespace ide

} // namespace talvex::sat::campos
