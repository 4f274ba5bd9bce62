#pragma once

// SigISSWeb's flat "notafiscal" RPS and the flat note the city returns, each element described once for the
// writer and the reader. Every element stands directly under the root; lengths only raise alerts. Amounts
// go with a decimal comma, dates as dd/mm/yyyy.

#include "fiscal/dfe/campo_layout.h"

namespace talvex::nfse::campos::sigissweb {

using talvex::dfe::Campo;
using T = TRUVeTipoCampo;

// clang-format off
// The RPS, in the order written.
inline constexpr Campo cnpj_cpf_prestador{"#1", "cnpj_cpf_prestador", T::tcStr, 11, 14, 1, 1, ""};
inline constexpr Campo exterior_dest{"#1", "exterior_dest", T::tcStr, 1, 1, 1, 1, ""};
inline constexpr Campo cnpj_cpf_destinatario{"#1", "cnpj_cpf_destinatario", T::tcStr, 11, 14, 1, 1, ""};
inline constexpr Campo pessoa_destinatario{"#1", "pessoa_destinatario", T::tcStr, 1, 1, 1, 1, ""};
inline constexpr Campo ie_destinatario{"#1", "ie_destinatario", T::tcStr, 1, 16, 1, 1, ""};
inline constexpr Campo im_destinatario{"#1", "im_destinatario", T::tcStr, 1, 16, 1, 1, ""};
inline constexpr Campo razao_social_destinatario{"#1", "razao_social_destinatario", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo endereco_destinatario{"#1", "endereco_destinatario", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo numero_ende_destinatario{"#1", "numero_ende_destinatario", T::tcStr, 1, 10, 1, 1, ""};
inline constexpr Campo complemento_ende_destinatario{"#1", "complemento_ende_destinatario", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo bairro_destinatario{"#1", "bairro_destinatario", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo cep_destinatario{"#1", "cep_destinatario", T::tcStr, 1, 8, 1, 1, ""};
inline constexpr Campo cidade_destinatario{"#1", "cidade_destinatario", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo uf_destinatario{"#1", "uf_destinatario", T::tcStr, 2, 2, 1, 1, ""};
inline constexpr Campo pais_destinatario{"#1", "pais_destinatario", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo fone_destinatario{"#1", "fone_destinatario", T::tcStr, 1, 10, 1, 1, ""};
inline constexpr Campo email_destinatario{"#1", "email_destinatario", T::tcStr, 1, 100, 1, 1, ""};
inline constexpr Campo valor_nf{"#1", "valor_nf", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo deducao{"#1", "deducao", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo valor_servico{"#1", "valor_servico", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo data_emissao{"#1", "data_emissao", T::tcDatVcto, 10, 10, 1, 1, ""};
inline constexpr Campo forma_de_pagamento{"#1", "forma_de_pagamento", T::tcStr, 1, 100, 1, 1, ""};
inline constexpr Campo descricao{"#1", "descricao", T::tcStr, 1, 100, 1, 1, ""};
inline constexpr Campo id_codigo_servico{"#1", "id_codigo_servico", T::tcStr, 1, 5, 1, 1, ""};
inline constexpr Campo cancelada{"#1", "cancelada", T::tcStr, 1, 1, 1, 1, ""};
inline constexpr Campo iss_retido{"#1", "iss_retido", T::tcStr, 1, 1, 1, 1, ""};
inline constexpr Campo aliq_iss{"#1", "aliq_iss", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo valor_iss{"#1", "valor_iss", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo bc_pis{"#1", "bc_pis", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo aliq_pis{"#1", "aliq_pis", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo valor_pis{"#1", "valor_pis", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo bc_cofins{"#1", "bc_cofins", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo aliq_cofins{"#1", "aliq_cofins", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo valor_cofins{"#1", "valor_cofins", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo bc_csll{"#1", "bc_csll", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo aliq_csll{"#1", "aliq_csll", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo valor_csll{"#1", "valor_csll", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo bc_irrf{"#1", "bc_irrf", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo aliq_irrf{"#1", "aliq_irrf", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo valor_irrf{"#1", "valor_irrf", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo bc_inss{"#1", "bc_inss", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo aliq_inss{"#1", "aliq_inss", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo valor_inss{"#1", "valor_inss", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo sistema_gerador{"#1", "sistema_gerador", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo serie_rps{"#1", "serie_rps", T::tcStr, 1, 10, 1, 1, ""};
inline constexpr Campo rps{"#1", "rps", T::tcStr, 1, 10, 1, 1, ""};
inline constexpr Campo codigo_nbs{"#1", "codigo_nbs", T::tcStr, 1, 12, 1, 1, ""};
inline constexpr Campo exterior_prestacao_servico{"#1", "exterior_prestacao_servico", T::tcStr, 1, 1, 1, 1, ""};
inline constexpr Campo pais_local_prest{"#1", "pais_local_prest", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo cidade_local_prest{"#1", "cidade_local_prest", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo uf_local_prest{"#1", "uf_local_prest", T::tcStr, 2, 2, 1, 1, ""};
// The building site, written when the site has a street.
inline constexpr Campo cep_obra{"#1", "cep_obra", T::tcStr, 9, 9, 1, 1, ""};
inline constexpr Campo cidade_obra{"#1", "cidade_obra", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo uf_obra{"#1", "uf_obra", T::tcStr, 2, 2, 1, 1, ""};
inline constexpr Campo bairro_obra{"#1", "bairro_obra", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo logradouro_obra{"#1", "logradouro_obra", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo logradouro_numero_obra{"#1", "logradouro_numero_obra", T::tcStr, 1, 10, 1, 1, ""};
inline constexpr Campo insc_imobiliaria_fiscal_obra{"#1", "insc_imobiliaria_fiscal_obra", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo cno_obra{"#1", "cno_obra", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo exterior_obra{"#1", "exterior_obra", T::tcStr, 1, 1, 1, 1, ""};
inline constexpr Campo cidade_exterior_obra{"#1", "cidade_exterior_obra", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo estado_regiao_exterior_obra{"#1", "estado_regiao_exterior_obra", T::tcStr, 1, 60, 1, 1, ""};
// The intermediary, written when it has a CPF or CNPJ.
inline constexpr Campo cnpj_cpf_intermediario{"#1", "cnpj_cpf_intermediario", T::tcStr, 1, 14, 1, 1, ""};
inline constexpr Campo pessoa_intermediario{"#1", "pessoa_intermediario", T::tcStr, 1, 1, 1, 1, ""};
inline constexpr Campo exterior_intermediario{"#1", "exterior_intermediario", T::tcStr, 1, 1, 1, 1, ""};
inline constexpr Campo ie_intermediario{"#1", "ie_intermediario", T::tcStr, 1, 14, 1, 1, ""};
inline constexpr Campo im_intermediario{"#1", "im_intermediario", T::tcStr, 1, 14, 1, 1, ""};
inline constexpr Campo razao_social_intermediario{"#1", "razao_social_intermediario", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo endereco_intermediario{"#1", "endereco_intermediario", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo numero_ende_intermediario{"#1", "numero_ende_intermediario", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo complemento_ende_intermediario{"#1", "complemento_ende_intermediario", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo bairro_intermediario{"#1", "bairro_intermediario", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo cep_intermediario{"#1", "cep_intermediario", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo cidade_intermediario{"#1", "cidade_intermediario", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo uf_intermediario{"#1", "uf_intermediario", T::tcStr, 2, 2, 1, 1, ""};
inline constexpr Campo pais_intermediario{"#1", "pais_intermediario", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo fone_intermediario{"#1", "fone_intermediario", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo email_intermediario{"#1", "email_intermediario", T::tcStr, 1, 60, 1, 1, ""};
// The tax-reform group, written when it has a recipient or a tax class; the recipient within it.
inline constexpr Campo c_classtrib{"#1", "c_classtrib", T::tcStr, 6, 6, 1, 1, ""};
inline constexpr Campo ind_op{"#1", "ind_op", T::tcStr, 6, 6, 1, 1, ""};
inline constexpr Campo exterior_op{"#1", "exterior_op", T::tcStr, 1, 1, 1, 1, ""};
inline constexpr Campo uf_local_op{"#1", "uf_local_op", T::tcStr, 2, 2, 1, 1, ""};
inline constexpr Campo n_retencao_piscofins{"#1", "n_retencao_piscofins", T::tcStr, 2, 2, 1, 1, ""};
inline constexpr Campo cidade_local_op{"#1", "cidade_local_op", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo consumo_pessoal{"#1", "consumo_pessoal", T::tcStr, 1, 1, 1, 1, ""};
inline constexpr Campo pessoa_destinatario_cbsibs{"#1", "pessoa_destinatario_cbsibs", T::tcStr, 1, 1, 1, 1, ""};
inline constexpr Campo cnpj_cpf_destinatario_cbsibs{"#1", "cnpj_cpf_destinatario_cbsibs", T::tcStr, 1, 14, 1, 1, ""};
inline constexpr Campo ie_destinatario_cbsibs{"#1", "ie_destinatario_cbsibs", T::tcStr, 1, 14, 1, 1, ""};
inline constexpr Campo im_destinatario_cbsibs{"#1", "im_destinatario_cbsibs", T::tcStr, 1, 14, 1, 1, ""};
inline constexpr Campo razao_social_destinatario_cbsibs{"#1", "razao_social_destinatario_cbsibs", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo endereco_destinatario_cbsibs{"#1", "endereco_destinatario_cbsibs", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo numero_ende_destinatario_cbsibs{"#1", "numero_ende_destinatario_cbsibs", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo complemento_ende_destinatario_cbsibs{"#1", "complemento_ende_destinatario_cbsibs", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo bairro_destinatario_cbsibs{"#1", "bairro_destinatario_cbsibs", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo cep_destinatario_cbsibs{"#1", "cep_destinatario_cbsibs", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo cidade_destinatario_cbsibs{"#1", "cidade_destinatario_cbsibs", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo uf_destinatario_cbsibs{"#1", "uf_destinatario_cbsibs", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo pais_destinatario_cbsibs{"#1", "pais_destinatario_cbsibs", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo email_destinatario_cbsibs{"#1", "email_destinatario_cbsibs", T::tcStr, 1, 60, 1, 1, ""};
// Only in the note the city returns, and in its answers.
inline constexpr Campo pessoa_prestador{"#1", "pessoa_prestador", T::tcStr, 1, 1, 1, 1, ""};
inline constexpr Campo ie_prestador{"#1", "ie_prestador", T::tcStr, 1, 16, 1, 1, ""};
inline constexpr Campo im_prestador{"#1", "im_prestador", T::tcStr, 1, 16, 1, 1, ""};
inline constexpr Campo razao_social_prestador{"#1", "razao_social_prestador", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo endereco_prestador{"#1", "endereco_prestador", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo numero_ende_prestador{"#1", "numero_ende_prestador", T::tcStr, 1, 10, 1, 1, ""};
inline constexpr Campo bairro_prestador{"#1", "bairro_prestador", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo cep_prestador{"#1", "cep_prestador", T::tcStr, 1, 8, 1, 1, ""};
inline constexpr Campo cidade_prestador{"#1", "cidade_prestador", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo uf_prestador{"#1", "uf_prestador", T::tcStr, 2, 2, 1, 1, ""};
inline constexpr Campo fone_prestador{"#1", "fone_prestador", T::tcStr, 1, 10, 1, 1, ""};
inline constexpr Campo email_prestador{"#1", "email_prestador", T::tcStr, 1, 100, 1, 1, ""};
inline constexpr Campo numero_nf{"#1", "numero_nf", T::tcStr, 1, 15, 1, 1, ""};
inline constexpr Campo serie{"#1", "serie", T::tcStr, 1, 10, 1, 1, ""};
inline constexpr Campo regime{"#1", "regime", T::tcStr, 1, 1, 1, 1, ""};
inline constexpr Campo codigo{"#1", "codigo", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo data_canc{"#1", "data_canc", T::tcDatVcto, 10, 10, 1, 1, ""};
inline constexpr Campo motivo_canc{"#1", "motivo_canc", T::tcStr, 1, 255, 1, 1, ""};
inline constexpr Campo protocolo{"#1", "protocolo", T::tcStr, 1, 60, 1, 1, ""};
inline constexpr Campo codigoStatus{"#1", "codigoStatus", T::tcStr, 1, 10, 1, 1, ""};
// The answers, read only: the list of messages ("a" when this program writes one for a plain-text reply),
// each message's code, text and hint.
namespace Retorno {
inline constexpr Campo a{"#", "a", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo erros{"#", "erros", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo erro{"#", "erro", T::tcStr, 0, 0, 0, 1, ""};
inline constexpr Campo codigo{"#2", "codigo", T::tcStr, 1, 10, 0, 1, "Código da mensagem"};
inline constexpr Campo descricao{"#2", "descricao", T::tcStr, 1, 500, 0, 1, "Texto da mensagem"};
inline constexpr Campo correcao{"#2", "correcao", T::tcStr, 1, 500, 0, 1, "Correção"};
} // namespace Retorno
// clang-format on

} // namespace talvex::nfse::campos::sigissweb
