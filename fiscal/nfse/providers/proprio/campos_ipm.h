#pragma once

// IPM's "nfse" document, each element described once for its writer and its reader: what the issuer sends
// (the RPS identification, the note's values, both parties, the service items, free lines and the payment),
// what the city adds of an issued note (number, series, code, link, key, situation), and the IBS/CBS totals
// group the city takes inside "nf" (and its ABRASF 2.04 cities inside "Servico"). No element has a namespace;
// city codes are TOM codes.

#include "fiscal/dfe/campo_layout.h"

namespace talvex::nfse::campos::ipm {

using talvex::dfe::Campo;
using T = TRUVeTipoCampo;

// The document's groups, by element name.
namespace Grupo {
// clang-format off
inline constexpr char nfse[] = "nfse", rps[] = "rps", nf[] = "nf", pis_cofins[] = "pis_cofins", prestador[] = "prestador", tomador[] = "tomador";
inline constexpr char itens[] = "itens", lista[] = "lista", genericos[] = "genericos", linha[] = "linha";
inline constexpr char forma_pagamento[] = "forma_pagamento", parcelas[] = "parcelas", parcela[] = "parcela";
// Read only: the name some cities give each service item.
inline constexpr char item[] = "item";
// clang-format on
} // namespace Grupo

// The requests' own elements (queries and cancellation); the note's and the provider's fields are their rows.
namespace Pedido {
inline constexpr char pesquisa[] = "pesquisa", consulta_rps[] = "consulta_rps",
                      solicitacao_cancelamento[] = "solicitacao_cancelamento", documentos[] = "documentos",
                      substituta[] = "substituta";
// clang-format off
inline constexpr Campo serie{"#1", "serie", T::tcStr, 1, 5, 1, 1, "Série da NFS-e"};
inline constexpr Campo cadastro{"#1", "cadastro", T::tcStr, 1, 15, 1, 1, "Cadastro econômico"};
inline constexpr Campo serie_rps{"#1", "serie_rps", T::tcStr, 1, 2, 1, 1, "Série do RPS"};
inline constexpr Campo numero_rps{"#1", "numero_rps", T::tcStr, 1, 12, 1, 1, "Número do RPS"};
// clang-format on
} // namespace Pedido

// The city's answer: its root and each message (a cancellation's answer holds its notes in "documentos").
namespace Retorno {
inline constexpr char retorno[] = "retorno", mensagem[] = "mensagem";
// clang-format off
inline constexpr Campo codigo{"#1", "codigo", T::tcStr, 1, 10, 0, 1, "Código da mensagem"};
inline constexpr Campo Mensagem{"#1", "Mensagem", T::tcStr, 1, 500, 0, 1, "Mensagem"};
inline constexpr Campo Correcao{"#1", "Correcao", T::tcStr, 1, 500, 0, 1, "Correção"};
// clang-format on
// The ABRASF-style list some cities answer with.
inline constexpr char ListaMensagemRetorno[] = "ListaMensagemRetorno", MensagemRetorno[] = "MensagemRetorno";
// The members of a JSON "retorno".
inline constexpr char code[] = "code", msg[] = "msg";
} // namespace Retorno

// Directly under "nfse".
namespace Nfse {
// clang-format off
inline constexpr Campo identificador{"#1", "identificador", T::tcStr, 1, 80, 0, 1, "Identificador"};
inline constexpr Campo nfse_teste{"#1", "nfse_teste", T::tcStr, 1, 1, 1, 1, "Ambiente de teste"};
// clang-format on
} // namespace Nfse

namespace Rps {
// clang-format off
inline constexpr Campo nro_recibo_provisorio{"#1", "nro_recibo_provisorio", T::tcStr, 1, 12, 1, 1, "Numero do RPS"};
inline constexpr Campo serie_recibo_provisorio{"#1", "serie_recibo_provisorio", T::tcStr, 1, 2, 1, 1, "Serie do RPS"};
inline constexpr Campo data_emissao_recibo_provisorio{"#1", "data_emissao_recibo_provisorio", T::tcDatVcto, 1, 10, 1, 1, "Data de emissão"};
inline constexpr Campo hora_emissao_recibo_provisorio{"#1", "hora_emissao_recibo_provisorio", T::tcStr, 1, 8, 1, 1, "Hora de emissão"};
// clang-format on
} // namespace Rps

namespace NF {
// clang-format off
inline constexpr Campo numero{"#1", "numero", T::tcStr, 0, 9, 1, 1, "Número da NFS-e"};
inline constexpr Campo situacao{"#1", "situacao", T::tcStr, 1, 1, 1, 1, "Situação"};
inline constexpr Campo data_fato_gerador{"#1", "data_fato_gerador", T::tcDatVcto, 1, 10, 0, 1, "Data de emissão"};
inline constexpr Campo valor_total{"#1", "valor_total", T::tcDe2, 1, 15, 1, 1, "Valor do Serviço"};
inline constexpr Campo valor_desconto{"#1", "valor_desconto", T::tcDe2, 1, 15, 0, 1, "Valor do desconto"};
inline constexpr Campo valor_ir{"#1", "valor_ir", T::tcDe2, 1, 15, 1, 1, "Valor do IR"};
inline constexpr Campo valor_inss{"#1", "valor_inss", T::tcDe2, 1, 15, 0, 1, "Valor do INSS"};
inline constexpr Campo valor_contribuicao_social{"#1", "valor_contribuicao_social", T::tcDe2, 1, 15, 0, 1, "Valor da CSLL"};
inline constexpr Campo valor_pis{"#1", "valor_pis", T::tcDe2, 1, 15, 0, 1, "Valor do PIS"};
inline constexpr Campo valor_cofins{"#1", "valor_cofins", T::tcDe2, 1, 15, 0, 1, "Valor do COFINS"};
inline constexpr Campo observacao{"#1", "observacao", T::tcStr, 1, 1000, 0, 1, "Outras Informações"};
// What the city adds to an issued note (and to a sent RPS it completes).
inline constexpr Campo numero_nfse{"#1", "numero_nfse", T::tcStr, 1, 15, 0, 1, "Número da NFS-e"};
inline constexpr Campo serie_nfse{"#1", "serie_nfse", T::tcStr, 1, 5, 0, 1, "Série da NFS-e"};
inline constexpr Campo data_nfse{"#1", "data_nfse", T::tcStr, 1, 10, 0, 1, "Data da NFS-e"};
inline constexpr Campo hora_nfse{"#1", "hora_nfse", T::tcStr, 1, 8, 0, 1, "Hora da NFS-e"};
inline constexpr Campo link_nfse{"#1", "link_nfse", T::tcStr, 1, 500, 0, 1, "Endereço da NFS-e"};
inline constexpr Campo cod_verificador_autenticidade{"#1", "cod_verificador_autenticidade", T::tcStr, 1, 100, 0, 1, "Código de verificação"};
inline constexpr Campo codigo_autenticidade{"#1", "codigo_autenticidade", T::tcStr, 1, 100, 0, 1, "Código de verificação"};
inline constexpr Campo chave_acesso_nfse_nacional{"#1", "chave_acesso_nfse_nacional", T::tcStr, 1, 60, 0, 1, "Chave de acesso nacional"};
inline constexpr Campo situacao_codigo_nfse{"#1", "situacao_codigo_nfse", T::tcStr, 1, 5, 0, 1, "Situação da NFS-e"};
inline constexpr Campo situacao_descricao_nfse{"#1", "situacao_descricao_nfse", T::tcStr, 1, 100, 0, 1, "Descrição da situação"};
inline constexpr Campo data_fato{"#1", "data_fato", T::tcDatVcto, 1, 10, 0, 1, "Data do fato gerador"};
// The fallbacks of the RPS query's loose answer.
inline constexpr Campo numero_nfe{"#1", "numero_nfe", T::tcStr, 1, 15, 0, 1, "Número da NFS-e"};
inline constexpr Campo serie_nfe{"#1", "serie_nfe", T::tcStr, 1, 5, 0, 1, "Série da NFS-e"};
inline constexpr Campo data_hora_conversao{"#1", "data_hora_conversao", T::tcStr, 1, 19, 0, 1, "Data da conversão"};
// clang-format on
} // namespace NF

namespace PisCofins {
// clang-format off
inline constexpr Campo cst{"#1", "cst", T::tcStr, 1, 2, 1, 1, "CST do PIS/COFINS"};
inline constexpr Campo tipo_retencao{"#1", "tipo_retencao", T::tcStr, 1, 1, 1, 1, "Retenção do PIS/COFINS"};
inline constexpr Campo base_calculo{"#1", "base_calculo", T::tcDe2, 1, 15, 0, 1, "Base de cálculo"};
inline constexpr Campo aliquota_pis{"#1", "aliquota_pis", T::tcDe2, 1, 15, 0, 1, "Alíquota do PIS"};
inline constexpr Campo aliquota_cofins{"#1", "aliquota_cofins", T::tcDe2, 1, 15, 0, 1, "Alíquota da COFINS"};
// clang-format on
} // namespace PisCofins

namespace Prestador {
// clang-format off
inline constexpr Campo cpfcnpj{"#1", "cpfcnpj", T::tcStr, 11, 14, 1, 1, "CNPJ(MF)"};
inline constexpr Campo cidade{"#1", "cidade", T::tcStr, 1, 9, 0, 1, "Cidade do prestador"};
// clang-format on
} // namespace Prestador

// "tomador"; the elements whose occurrence the writer takes from its rule have it 0 here.
namespace Tomador {
// clang-format off
inline constexpr Campo endereco_informado{"#1", "endereco_informado", T::tcStr, 1, 1, 0, 1, "Endereço informado"};
inline constexpr Campo tipo{"#1", "tipo", T::tcStr, 1, 1, 1, 1, "Tipo do tomador"};
inline constexpr Campo identificador{"#1", "identificador", T::tcStr, 1, 20, 1, 1, "Documento do tomador estrangeiro"};
inline constexpr Campo estado{"#1", "estado", T::tcStr, 1, 100, 1, 1, "Estado"};
inline constexpr Campo pais{"#1", "pais", T::tcStr, 1, 100, 1, 1, "País"};
inline constexpr Campo cpfcnpj{"#1", "cpfcnpj", T::tcStr, 1, 14, 0, 1, "CNPJ(MF)"};
inline constexpr Campo ie{"#1", "ie", T::tcStr, 0, 16, 0, 1, "Inscrição Estadual"};
inline constexpr Campo nome_razao_social{"#1", "nome_razao_social", T::tcStr, 1, 100, 0, 1, "Razão social ou Nome"};
inline constexpr Campo sobrenome_nome_fantasia{"#1", "sobrenome_nome_fantasia", T::tcStr, 1, 100, 0, 1, "Nome fantasia"};
inline constexpr Campo logradouro{"#1", "logradouro", T::tcStr, 1, 70, 0, 1, "Logradouro"};
inline constexpr Campo email{"#1", "email", T::tcStr, 1, 100, 0, 1, "E-mail"};
inline constexpr Campo numero_residencia{"#1", "numero_residencia", T::tcStr, 1, 8, 0, 1, "Número do Logradouro"};
inline constexpr Campo complemento{"#1", "complemento", T::tcStr, 1, 50, 0, 1, "Complemento"};
inline constexpr Campo ponto_referencia{"#1", "ponto_referencia", T::tcStr, 1, 100, 0, 1, "Ponto de referência"};
inline constexpr Campo bairro{"#1", "bairro", T::tcStr, 1, 30, 0, 1, "Bairro"};
inline constexpr Campo cidade{"#1", "cidade", T::tcStr, 1, 9, 0, 1, "Cidade do tomador"};
inline constexpr Campo cidadeNome{"#1", "cidade", T::tcStr, 1, 100, 0, 1, "Cidade do tomador"};
inline constexpr Campo cep{"#1", "cep", T::tcStr, 1, 8, 0, 1, "CEP"};
inline constexpr Campo ddd_fone_comercial{"#1", "ddd_fone_comercial", T::tcStr, 1, 3, 0, 1, "DDD"};
inline constexpr Campo fone_comercial{"#1", "fone_comercial", T::tcStr, 1, 9, 0, 1, "Telefone comercial"};
inline constexpr Campo ddd_fone_residencial{"#1", "ddd_fone_residencial", T::tcStr, 1, 3, 0, 1, "DDD residencial"};
inline constexpr Campo fone_residencial{"#1", "fone_residencial", T::tcStr, 1, 9, 0, 1, "Telefone residencial"};
inline constexpr Campo ddd_fax{"#1", "ddd_fax", T::tcStr, 1, 3, 0, 1, "DDD do fax"};
inline constexpr Campo fone_fax{"#1", "fone_fax", T::tcStr, 1, 9, 0, 1, "Fax"};
// clang-format on
} // namespace Tomador

// Each "lista" under "itens".
namespace Item {
// clang-format off
inline constexpr Campo tributa_municipio_prestador{"#1", "tributa_municipio_prestador", T::tcStr, 1, 1, 1, 1, "Tributa no município do prestador"};
inline constexpr Campo codigo_local_prestacao_servico{"#1", "codigo_local_prestacao_servico", T::tcStr, 1, 9, 1, 1, "Local da prestação"};
inline constexpr Campo unidade_codigo{"#1", "unidade_codigo", T::tcStr, 1, 9, 0, 1, "Unidade"};
inline constexpr Campo unidade_quantidade{"#1", "unidade_quantidade", T::tcDe10, 1, 15, 0, 1, "Quantidade"};
inline constexpr Campo unidade_valor_unitario{"#1", "unidade_valor_unitario", T::tcDe10, 1, 15, 0, 1, "Valor unitário"};
inline constexpr Campo codigo_item_lista_servico{"#1", "codigo_item_lista_servico", T::tcStr, 1, 9, 1, 1, "Item da lista de serviço"};
inline constexpr Campo codigo_nbs{"#1", "codigo_nbs", T::tcStr, 1, 9, 0, 1, "Código NBS"};
inline constexpr Campo codigo_atividade{"#1", "codigo_atividade", T::tcStr, 1, 9, 1, 1, "Código da atividade"};
inline constexpr Campo descritivo{"#1", "descritivo", T::tcStr, 1, 1000, 1, 1, "Descrição do serviço"};
inline constexpr Campo aliquota_item_lista_servico{"#1", "aliquota_item_lista_servico", T::tcDe4, 1, 15, 1, 1, "Alíquota"};
inline constexpr Campo situacao_tributaria{"#1", "situacao_tributaria", T::tcInt, 1, 4, 1, 1, "Situação tributária"};
inline constexpr Campo valor_tributavel{"#1", "valor_tributavel", T::tcDe2, 1, 15, 0, 1, "Valor tributável"};
inline constexpr Campo valor_deducao{"#1", "valor_deducao", T::tcDe2, 1, 15, 0, 1, "Valor da dedução"};
inline constexpr Campo valor_desconto_incondicional{"#1", "valor_desconto_incondicional", T::tcDe2, 1, 15, 0, 1, "Desconto incondicionado"};
inline constexpr Campo valor_issrf{"#1", "valor_issrf", T::tcDe2, 1, 15, 0, 1, "Valor do Imposto sobre Serviço"};
inline constexpr Campo cno{"#1", "cno", T::tcStr, 1, 15, 0, 1, "CNO"};
inline constexpr Campo valor_inss{"#1", "valor_inss", T::tcDe2, 1, 15, 0, 1, "Valor do INSS"};
// clang-format on
} // namespace Item

// Each "linha" under "genericos".
namespace Generico {
// clang-format off
inline constexpr Campo titulo{"#1", "titulo", T::tcStr, 1, 50, 0, 1, "Título do campo livre"};
inline constexpr Campo descricao{"#1", "descricao", T::tcStr, 1, 200, 0, 1, "Conteúdo do campo livre."};
// clang-format on
} // namespace Generico

namespace Pagamento {
// clang-format off
inline constexpr Campo tipo_pagamento{"#1", "tipo_pagamento", T::tcStr, 1, 1, 1, 1, "Forma de pagamento"};
inline constexpr Campo numero{"#1", "numero", T::tcStr, 1, 2, 1, 1, "Número da parcela"};
inline constexpr Campo valor{"#1", "valor", T::tcDe2, 1, 15, 1, 1, "Valor da parcela"};
inline constexpr Campo data_vencimento{"#1", "data_vencimento", T::tcDatVcto, 10, 10, 1, 1, "Vencimento da parcela"};
// clang-format on
} // namespace Pagamento

// The IBS/CBS totals group: every value required, two places.
namespace Totais {
// clang-format off
inline constexpr Campo percentual{"#1", "p", T::tcDe2, 1, 2, 1, 1, "Percentual"};
inline constexpr Campo reducao{"#1", "pRed", T::tcDe2, 1, 3, 1, 1, "Percentual de redução"};
inline constexpr Campo valor{"#1", "v", T::tcDe2, 1, 15, 1, 1, "Valor"};
// clang-format on
} // namespace Totais

inline constexpr int kMaximoOcorrencias = 10;

} // namespace talvex::nfse::campos::ipm
