#pragma once

// Fields of the ide groups.

#include "fiscal/dfe/campo_layout.h"

namespace talvex::nfe::campos {

namespace ide {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo cUF{"B02", "cUF", T::tcInt, 2, 2, 1, 1, "Código IBGE da UF"};
inline constexpr Campo cNF{"B03", "cNF", T::tcInt, 8, 8, 1, 1, "Código do Documento Fiscal"};
inline constexpr Campo natOp{"B04", "natOp", T::tcStr, 1, 60, 1, 1, "Descrição da Natureza da Operação"};
inline constexpr Campo indPag{"B05", "indPag", T::tcStr, 1, 1, 1, 1, "Indicador da forma de pagamento"};
inline constexpr Campo mod{"B06", "mod", T::tcInt, 2, 2, 1, 1, "Modelo do Documento Fiscal"};
inline constexpr Campo serie{"B07", "serie", T::tcInt, 1, 3, 1, 1, "Série do Documento Fiscal"};
inline constexpr Campo nNF{"B08", "nNF", T::tcInt, 1, 9, 1, 1, "Numero do Documento Fiscal"};
inline constexpr Campo dhEmi{"B09", "dhEmi", T::tcStr, 25, 25, 1, 1, "Data de emissão"};
inline constexpr Campo dhSaiEnt{"B10", "dhSaiEnt", T::tcStr, 25, 25, 0, 1, "Data de saída ou entrada da mercadoria/produto"};
inline constexpr Campo dEmi{"B09", "dEmi", T::tcDat, 10, 10, 1, 1, "Data de emissão"};
inline constexpr Campo dSaiEnt{"B10", "dSaiEnt", T::tcDat, 10, 10, 0, 1, "Data de saída ou entrada da mercadoria/produto"};
inline constexpr Campo hSaiEnt{"B10a", "hSaiEnt", T::tcHor, 8, 8, 0, 1, "Hora de saída ou entrada da mercadoria/produto"};
inline constexpr Campo dPrevEntrega{"B09", "dPrevEntrega", T::tcDat, 10, 10, 0, 1, "Data de previsão de entrega"};
inline constexpr Campo tpNF{"B11", "tpNF", T::tcStr, 1, 1, 1, 1, "Tipo do Documento Fiscal"};
inline constexpr Campo idDest{"B11a", "idDest", T::tcStr, 1, 1, 1, 1, "Destino da Operação"};
inline constexpr Campo cMunFG{"B12", "cMunFG", T::tcInt, 7, 7, 1, 1, "Código do Município FG"};
inline constexpr Campo cMunFGIBS{"B12a", "cMunFGIBS", T::tcInt, 7, 7, 0, 1, "Chave de acesso das NF-e referenciadas"};
inline constexpr Campo tpImp{"B21", "tpImp", T::tcStr, 1, 1, 1, 1, "Formato de Impressão do Documento Auxiliar"};
inline constexpr Campo tpEmis{"B22", "tpEmis", T::tcStr, 1, 1, 1, 1, "Tipo de Emissão"};
inline constexpr Campo cDV{"B23", "cDV", T::tcInt, 1, 1, 1, 1, "Digito Verificador"};
inline constexpr Campo tpAmb{"B24", "tpAmb", T::tcStr, 1, 1, 1, 1, "Identificação do Ambiente"};
inline constexpr Campo finNFe{"B25", "finNFe", T::tcStr, 1, 1, 1, 1, "Finalidade de emissão da NFe"};
inline constexpr Campo tpNFDebito{"B25a", "tpNFDebito", T::tcStr, 2, 2, 0, 1, "Tipo de Nota de Débito"};
inline constexpr Campo tpNFCredito{"B25b", "tpNFCredito", T::tcStr, 2, 2, 0, 1, "Tipo de Nota de Crédito"};
inline constexpr Campo indFinal{"B25a", "indFinal", T::tcStr, 1, 1, 1, 1, "Indicador de Operação com Consumidor Final"};
inline constexpr Campo indPres{"B25b", "indPres", T::tcStr, 1, 1, 1, 1, "Indicador de Presença do Consumidor Final"};
inline constexpr Campo indIntermed{"B25b", "indIntermed", T::tcStr, 1, 1, 0, 1, "Indicador de Intermediador/marketplace"};
inline constexpr Campo procEmi{"B26", "procEmi", T::tcStr, 1, 1, 1, 1, "Processo de emissão do DF-e"};
inline constexpr Campo verProc{"B27", "verProc", T::tcStr, 1, 20, 1, 1, "Versão do processo de emissão"};
inline constexpr Campo dhCont{"B28", "dhCont", T::tcStr, 25, 25, 1, 1, "Data e Hora da entrada em contingência"};
inline constexpr Campo xJust{"B29", "xJust", T::tcStr, 15, 256, 1, 1, "Justificativa da entrada em contingência"};
inline constexpr Campo refNFeSig{"B13", "refNFeSig", T::tcStr, 44, 44, 1, 1, "Chave de acesso das NF-e referenciadas"};
inline constexpr Campo refNFe{"B13", "refNFe", T::tcStr, 44, 44, 1, 1, "Chave de acesso das NF-e referenciadas"};
inline constexpr Campo refCTe{"B20i", "refCTe", T::tcStr, 44, 44, 1, 1, "Chave de acesso das NF-e referenciadas"};
// clang-format on
inline constexpr const Campo* todos[] = {
    &cUF,     &cNF,        &natOp,       &indPag,    &mod,     &serie,        &nNF,
    &dhEmi,   &dhSaiEnt,   &dEmi,        &dSaiEnt,   &hSaiEnt, &dPrevEntrega, &tpNF,
    &idDest,  &cMunFG,     &cMunFGIBS,   &tpImp,     &tpEmis,  &cDV,          &tpAmb,
    &finNFe,  &tpNFDebito, &tpNFCredito, &indFinal,  &indPres, &indIntermed,  &procEmi,
    &verProc, &dhCont,     &xJust,       &refNFeSig, &refNFe,  &refCTe};
} // namespace ide

namespace refNF {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo cUF{"B15", "cUF", T::tcInt, 2, 2, 1, 1, "Código IBGE da UF"};
inline constexpr Campo AAMM{"B16", "AAMM", T::tcEsp, 4, 4, 1, 1, "Ano e Mês"};
inline constexpr Campo CNPJ{"B17", "CNPJ", T::tcStr, 14, 14, 1, 1, "CNPJ(MF)"};
inline constexpr Campo mod{"B18", "mod", T::tcInt, 2, 2, 1, 1, "Modelo do Documento Fiscal"};
inline constexpr Campo serie{"B19", "serie", T::tcInt, 1, 3, 1, 1, "Série do Documento Fiscal"};
inline constexpr Campo nNF{"B20", "nNF", T::tcInt, 1, 9, 1, 1, "Numero do Documento Fiscal"};
// clang-format on
inline constexpr const Campo* todos[] = {&cUF, &AAMM, &CNPJ, &mod, &serie, &nNF};
} // namespace refNF

namespace refNFP {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo cUF{"B20b", "cUF", T::tcInt, 2, 2, 1, 1, "Código IBGE da UF"};
inline constexpr Campo AAMM{"B20c", "AAMM", T::tcEsp, 4, 4, 1, 1, "Ano e Mês"};
inline constexpr Campo CNPJ{"B20d", "CNPJ", T::tcStr, 14, 14, 1, 1, "CNPJ do emitente"};
inline constexpr Campo CPF{"B20e", "CPF", T::tcStr, 11, 11, 1, 1, "CPF do emitente"};
inline constexpr Campo IE{"B20f", "IE", T::tcStr, 2, 14, 1, 1, "Inscrição Estadual"};
inline constexpr Campo mod{"B20f", "mod", T::tcInt, 2, 2, 1, 1, "Modelo do Documento Fiscal"};
inline constexpr Campo serie{"B20g", "serie", T::tcInt, 1, 3, 1, 1, "Série do Documento Fiscal"};
inline constexpr Campo nNF{"B20h", "nNF", T::tcInt, 1, 9, 1, 1, "Numero do Documento Fiscal"};
// clang-format on
inline constexpr const Campo* todos[] = {&cUF, &AAMM, &CNPJ, &CPF, &IE, &mod, &serie, &nNF};
} // namespace refNFP

namespace refECF {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo mod{"B20k", "mod", T::tcStr, 2, 2, 1, 1, "Modelo do Documento Fiscal"};
inline constexpr Campo nECF{"B20l", "nECF", T::tcInt, 3, 3, 1, 1, "Número de ordem seqüencial do ECF"};
inline constexpr Campo nCOO{"B20m", "nCOO", T::tcInt, 6, 6, 1, 1, "Número do Contador de Ordem de Operação - COO"};
// clang-format on
inline constexpr const Campo* todos[] = {&mod, &nECF, &nCOO};
} // namespace refECF

namespace gCompraGov {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo tpEnteGov{"B32", "tpEnteGov", T::tcStr, 1, 1, 1, 1, "Tipo de Ente governamental"};
inline constexpr Campo pRedutor{"B33", "pRedutor", T::tcDe4, 1, 7, 1, 1, "Percentual de redução de aliquota em compra governamental"};
inline constexpr Campo tpOperGov{"B34", "tpOperGov", T::tcStr, 1, 1, 1, 1, "Tipo de Operação com o ente governamental"};
// clang-format on
inline constexpr const Campo* todos[] = {&tpEnteGov, &pRedutor, &tpOperGov};
} // namespace gCompraGov

namespace gPagAntecipado {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo refNFe{"BB02", "refNFe", T::tcStr, 44, 44, 1, 99, "Chave de acesso das NF-e referenciadas"};
// clang-format on
inline constexpr const Campo* todos[] = {&refNFe};
} // namespace gPagAntecipado

} // namespace talvex::nfe::campos
