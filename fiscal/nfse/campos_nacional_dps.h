#pragma once

// The national DPS as data: the declaration, its issuer, taker and intermediary, and their addresses. The
// later layout is the description; a group whose elements the first layout names or orders otherwise has its
// own table in the v100 namespace. The address forms are those of the IBS/CBS groups.

#include "fiscal/nfse/campos_ibscbs.h"

namespace talvex::nfse::campos::nacional {

using talvex::dfe::Campo;
using talvex::dfe::GrupoDescrito;
using T = TRUVeTipoCampo;

#define TALVEX_NAC_GRUPO(nome, ...)                                                                          \
    inline constexpr const Campo* todos[] = {__VA_ARGS__};                                                   \
    inline constexpr GrupoDescrito grupo{nome, todos, int(sizeof(todos) / sizeof(todos[0]))};

namespace infDPS {
// clang-format off
inline constexpr Campo tpAmb{"#1", "tpAmb", T::tcStr, 1, 1, 1, 1, "Identificação do Ambiente"};
inline constexpr Campo dhEmi{"#1", "dhEmi", T::tcStr, 25, 25, 1, 1, "Data de emissão"};
inline constexpr Campo verAplic{"#1", "verAplic", T::tcStr, 1, 20, 1, 1, "Versão do aplicativo"};
inline constexpr Campo serie{"#1", "serie", T::tcStr, 1, 5, 1, 1, "Série da DPS"};
inline constexpr Campo nDPS{"#1", "nDPS", T::tcStr, 1, 15, 1, 1, "Número da DPS"};
inline constexpr Campo dCompet{"#1", "dCompet", T::tcStr, 10, 10, 1, 1, "Data de competência"};
inline constexpr Campo tpEmit{"#1", "tpEmit", T::tcStr, 1, 1, 1, 1, "Emitente da DPS"};
inline constexpr Campo cMotivoEmisTI{"#1", "cMotivoEmisTI", T::tcStr, 1, 1, 0, 1, "Motivo da emissão pelo tomador ou intermediário"};
inline constexpr Campo cLocEmi{"#1", "cLocEmi", T::tcStr, 7, 7, 1, 1, "Município emissor"};
// clang-format on
TALVEX_NAC_GRUPO("infDPS", &tpAmb, &dhEmi, &verAplic, &serie, &nDPS, &dCompet, &tpEmit, &cMotivoEmisTI,
                 &cLocEmi)
namespace v100 {
TALVEX_NAC_GRUPO("infDPS", &tpAmb, &dhEmi, &verAplic, &serie, &nDPS, &dCompet, &tpEmit, &cLocEmi)
}
} // namespace infDPS

namespace subst {
// clang-format off
inline constexpr Campo chSubstda{"#1", "chSubstda", T::tcStr, 50, 50, 1, 1, "Chave da NFS-e substituída"};
inline constexpr Campo cMotivo{"#1", "cMotivo", T::tcStr, 2, 2, 1, 1, "Código do motivo da substituição"};
inline constexpr Campo xMotivo{"#1", "xMotivo", T::tcStr, 15, 255, 0, 1, "Motivo da substituição"};
// clang-format on
TALVEX_NAC_GRUPO("subst", &chSubstda, &cMotivo, &xMotivo)
} // namespace subst

// A person of the document (issuer, taker, intermediary, supplier, the NFS-e's issuer): one description.
namespace pessoa {
// clang-format off
inline constexpr Campo CNPJ{"#1", "CNPJ", T::tcStr, 14, 14, 1, 1, "CNPJ"};
inline constexpr Campo CPF{"#1", "CPF", T::tcStr, 11, 11, 1, 1, "CPF"};
inline constexpr Campo NIF{"#1", "NIF", T::tcStr, 1, 40, 1, 1, "NIF"};
inline constexpr Campo cNaoNIF{"#1", "cNaoNIF", T::tcStr, 1, 1, 1, 1, "Motivo da não informação do NIF"};
inline constexpr Campo CAEPF{"#1", "CAEPF", T::tcStr, 14, 14, 0, 1, "CAEPF"};
inline constexpr Campo IM{"#1", "IM", T::tcStr, 1, 15, 0, 1, "Inscrição municipal"};
inline constexpr Campo xNome{"#1", "xNome", T::tcStr, 1, 300, 1, 1, "Nome ou razão social"};
inline constexpr Campo fone{"#1", "fone", T::tcStr, 6, 20, 0, 1, "Telefone"};
inline constexpr Campo email{"#1", "email", T::tcStr, 1, 80, 0, 1, "E-mail"};
// clang-format on
namespace toma {
TALVEX_NAC_GRUPO("toma", &CNPJ, &CPF, &NIF, &cNaoNIF, &CAEPF, &IM, &xNome, &fone, &email)
}
namespace interm {
TALVEX_NAC_GRUPO("interm", &CNPJ, &CPF, &NIF, &cNaoNIF, &CAEPF, &IM, &xNome, &fone, &email)
}
namespace fornec {
TALVEX_NAC_GRUPO("fornec", &CNPJ, &CPF, &NIF, &cNaoNIF, &CAEPF, &IM, &xNome, &fone, &email)
}
} // namespace pessoa

namespace prest {
inline constexpr Campo xNome = pessoa::xNome.obrigatorio(false);
TALVEX_NAC_GRUPO("prest", &pessoa::CNPJ, &pessoa::CPF, &pessoa::NIF, &pessoa::cNaoNIF, &pessoa::CAEPF,
                 &pessoa::IM, &xNome, &pessoa::fone, &pessoa::email)
} // namespace prest

namespace regTrib {
// clang-format off
inline constexpr Campo opSimpNac{"#1", "opSimpNac", T::tcStr, 1, 1, 1, 1, "Indicador do Optante pelo Simples Nacional"};
inline constexpr Campo regApTribSN{"#1", "regApTribSN", T::tcStr, 1, 1, 0, 1, "Regime de apuração dos tributos pelo Simples Nacional"};
inline constexpr Campo regEspTrib{"#1", "regEspTrib", T::tcStr, 1, 1, 1, 1, "Regime Especial de Tributação do ISSQN"};
// clang-format on
TALVEX_NAC_GRUPO("regTrib", &opSimpNac, &regApTribSN, &regEspTrib)
} // namespace regTrib

} // namespace talvex::nfse::campos::nacional
