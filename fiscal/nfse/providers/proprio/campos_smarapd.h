#pragma once

// SmarAPD's own RPS "nfd" (flat, lower-case elements, its instalments in "tbfatura" and its services in
// "tbservico") and the note the city returns ("nfdok"/"NewDataSet"/"NOTA_FISCAL"), each element described
// once for the writer and the reader. Dates are dd/mm/yyyy, decimals with a comma.

#include "fiscal/dfe/campo_layout.h"

namespace talvex::nfse::campos::smarapd {

using talvex::dfe::Campo;
using T = TRUVeTipoCampo;

// clang-format off
namespace Nfd {
inline constexpr Campo numeronfd{"#1", "numeronfd", T::tcStr, 1, 12, 1, 1, ""};
inline constexpr Campo codseriedocumento{"#2", "codseriedocumento", T::tcStr, 1, 12, 1, 1, ""};
inline constexpr Campo codnaturezaoperacao{"#2", "codnaturezaoperacao", T::tcStr, 1, 12, 1, 1, ""};
inline constexpr Campo codigocidade{"#2", "codigocidade", T::tcStr, 1, 1, 1, 1, ""};
inline constexpr Campo inscricaomunicipalemissor{"#2", "inscricaomunicipalemissor", T::tcStr, 1, 11, 1, 1, ""};
inline constexpr Campo dataemissao{"#2", "dataemissao", T::tcDatVcto, 1, 21, 1, 1, ""};
inline constexpr Campo razaotomador{"#2", "razaotomador", T::tcStr, 1, 120, 1, 1, ""};
inline constexpr Campo tppessoa{"#2", "tppessoa", T::tcStr, 1, 1, 1, 1, ""};
inline constexpr Campo nomefantasiatomador{"#2", "nomefantasiatomador", T::tcStr, 1, 120, 1, 1, ""};
inline constexpr Campo enderecotomador{"#2", "enderecotomador", T::tcStr, 1, 50, 1, 1, ""};
inline constexpr Campo numeroendereco{"#2", "numeroendereco", T::tcStr, 1, 50, 1, 1, ""};
inline constexpr Campo cidadetomador{"#2", "cidadetomador", T::tcStr, 1, 50, 1, 1, ""};
inline constexpr Campo estadotomador{"#2", "estadotomador", T::tcStr, 1, 50, 1, 1, ""};
inline constexpr Campo paistomador{"#2", "paistomador", T::tcStr, 1, 50, 1, 1, ""};
inline constexpr Campo fonetomador{"#2", "fonetomador", T::tcStr, 1, 50, 1, 1, ""};
inline constexpr Campo ceptomador{"#2", "ceptomador", T::tcStr, 1, 8, 1, 1, ""};
inline constexpr Campo bairrotomador{"#2", "bairrotomador", T::tcStr, 1, 50, 1, 1, ""};
inline constexpr Campo emailtomador{"#2", "emailtomador", T::tcStr, 1, 50, 1, 1, ""};
inline constexpr Campo cpfcnpjtomador{"#2", "cpfcnpjtomador", T::tcStr, 1, 14, 1, 1, ""};
inline constexpr Campo inscricaoestadualtomador{"#2", "inscricaoestadualtomador", T::tcStr, 1, 14, 1, 1, ""};
inline constexpr Campo inscricaomunicipaltomador{"#2", "inscricaomunicipaltomador", T::tcStr, 1, 14, 0, 1, ""};
inline constexpr Campo observacao{"#2", "observacao", T::tcStr, 1, 50, 1, 1, ""};
inline constexpr Campo razaotransportadora{"#2", "razaotransportadora", T::tcStr, 1, 255, 0, 1, ""};
inline constexpr Campo cpfcnpjtransportadora{"#2", "cpfcnpjtransportadora", T::tcStr, 1, 20, 0, 1, ""};
inline constexpr Campo enderecotransportadora{"#2", "enderecotransportadora", T::tcStr, 1, 255, 0, 1, ""};
inline constexpr Campo tipofrete{"#2", "tipofrete", T::tcStr, 1, 1, 1, 1, ""};
inline constexpr Campo pesoliquido{"#2", "pesoliquido", T::tcStr, 1, 1, 1, 1, ""};
inline constexpr Campo pesobruto{"#2", "pesobruto", T::tcStr, 1, 1, 1, 1, ""};
inline constexpr Campo pis{"#2", "pis", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo cofins{"#2", "cofins", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo csll{"#2", "csll", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo irrf{"#2", "irrf", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo inss{"#2", "inss", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo descdeducoesconstrucao{"#2", "descdeducoesconstrucao", T::tcStr, 1, 500, 0, 1, ""};
inline constexpr Campo totaldeducoesconstrucao{"#2", "totaldeducoesconstrucao", T::tcDe2, 1, 15, 0, 1, ""};
inline constexpr Campo tributadonomunicipio{"#1", "tributadonomunicipio", T::tcStr, 1, 5, 1, 1, ""};
inline constexpr Campo numerort{"#2", "numerort", T::tcStr, 1, 2, 1, 1, ""};
inline constexpr Campo codigoseriert{"#2", "codigoseriert", T::tcStr, 1, 2, 1, 1, ""};
inline constexpr Campo dataemissaort{"#2", "dataemissaort", T::tcDatVcto, 1, 21, 1, 1, ""};
inline constexpr Campo fatorgerador{"#2", "fatorgerador", T::tcStr, 1, 21, 1, 1, ""};
// "tbfatura"/"fatura", at most ten.
inline constexpr Campo fatura{"#54", "fatura", T::tcStr, 0, 0, 1, 10, ""};
inline constexpr Campo numfatura{"#55", "numfatura", T::tcStr, 1, 12, 1, 1, ""};
inline constexpr Campo vencimentofatura{"#56", "vencimentofatura", T::tcDatVcto, 1, 12, 1, 1, ""};
inline constexpr Campo valorfatura{"#57", "valorfatura", T::tcDe2, 1, 12, 1, 1, ""};
// "tbservico"/"servico", at most ten.
inline constexpr Campo servico{"#54", "servico", T::tcStr, 0, 0, 1, 10, ""};
inline constexpr Campo quantidade{"#55", "quantidade", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo descricao{"#56", "descricao", T::tcStr, 1, 255, 1, 1, ""};
inline constexpr Campo codatividade{"#57", "codatividade", T::tcStr, 1, 20, 1, 1, ""};
inline constexpr Campo valorunitario{"#2", "valorunitario", T::tcDe4, 1, 15, 1, 1, ""};
inline constexpr Campo aliquota{"#2", "aliquota", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo impostoretido{"#2", "impostoretido", T::tcStr, 1, 5, 1, 1, ""};
} // namespace Nfd

// The city's "NOTA_FISCAL" and its "ITENS".
namespace Nota {
inline constexpr Campo Aliquota{"#1", "Aliquota", T::tcDe4, 1, 15, 0, 1, ""};
inline constexpr Campo ISSQNCliente{"#1", "ISSQNCliente", T::tcDe2, 1, 15, 0, 1, ""};
inline constexpr Campo Pis{"#1", "Pis", T::tcDe2, 1, 15, 0, 1, ""};
inline constexpr Campo Cofins{"#1", "Cofins", T::tcDe2, 1, 15, 0, 1, ""};
inline constexpr Campo Inss{"#1", "Inss", T::tcDe2, 1, 15, 0, 1, ""};
inline constexpr Campo Irrf{"#1", "Irrf", T::tcDe2, 1, 15, 0, 1, ""};
inline constexpr Campo Csll{"#1", "Csll", T::tcDe2, 1, 15, 0, 1, ""};
inline constexpr Campo Quantidade{"#1", "Quantidade", T::tcDe2, 1, 15, 0, 1, ""};
inline constexpr Campo ValorUnitario{"#1", "ValorUnitario", T::tcDe2, 1, 15, 0, 1, ""};
inline constexpr Campo ValorTotal{"#1", "ValorTotal", T::tcDe2, 1, 15, 0, 1, ""};
} // namespace Nota
// clang-format on

} // namespace talvex::nfse::campos::smarapd
