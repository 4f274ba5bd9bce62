#pragma once

// The group tables of the NF-e JSON form, one file per group, gathered by the infNFe table of nfe_json.cpp.
// A new group adds its file and its table here and its row there.

#include "fiscal/dfe/modelo_grupos.h"
#include "fiscal/nfe/nfe_json_campos.h"

class TNFe;
class TIde;
class TEmit;
class TAvulsa;
class TDest;
class TLocal;
class TTotal;
class TTransp;
class TCobr;
class TpagCollection;
class TinfIntermed;
class TInfAdic;
class TExporta;
class TCompra;
class Tcana;
class Tagropecuario;
class TDetCollectionItem;
class TProd;
class TImposto;

namespace talvex::nfe::json {

// Identification with references, government purchase and advance payments (nfe_json_ide.cpp).
const Tabela<TIde>& tabelaIde();

// Issuer, tax-office issuer, recipient, pick-up and delivery places, authorised parties
// (nfe_json_partes.cpp).
const Tabela<TEmit>& tabelaEmit();
const Tabela<TAvulsa>& tabelaAvulsa();
const Tabela<TDest>& tabelaDest();
const Tabela<TLocal>& tabelaRetirada();
const Tabela<TLocal>& tabelaEntrega();
const Tabela<TautXMLCollectionItem>& tabelaAutXML();

// Items with their products and the products' detail arrays (nfe_json_det.cpp); the vehicle, medicine,
// arms and fuel keys of the product (nfe_json_produtos.cpp); the item's taxes: the "imposto" object with
// ICMS (nfe_json_icms.cpp), IPI, II, PIS, COFINS and ISSQN (nfe_json_impostos.cpp), IS and IBS/CBS
// (nfe_json_reforma.cpp).
const Tabela<TDetCollectionItem>& tabelaDet();
std::vector<Chave<TProd>> chavesProdutosEspeciais();
const Tabela<TImposto>& tabelaImposto();
std::vector<Chave<TImposto>> chavesOutrosImpostos();
std::vector<Chave<TImposto>> chavesReforma();

// Totals (nfe_json_total.cpp).
const Tabela<TTotal>& tabelaTotal();

// Transport, billing and payment (nfe_json_transp.cpp).
const Tabela<TTransp>& tabelaTransp();
const Tabela<TCobr>& tabelaCobr();
const Tabela<TpagCollection>& tabelaPag();

// Intermediary, additional information, export, purchase, sugar cane, technical contact and farming
// (nfe_json_infadic.cpp).
const Tabela<TinfIntermed>& tabelaInfIntermed();
const Tabela<TInfAdic>& tabelaInfAdic();
const Tabela<TExporta>& tabelaExporta();
const Tabela<TCompra>& tabelaCompra();
const Tabela<Tcana>& tabelaCana();
const Tabela<TinfRespTec>& tabelaInfRespTec();
const Tabela<Tagropecuario>& tabelaAgropecuario();

// The frame's own table and, through it, every table of the form, for the check against the schemas.
const Tabela<TNFe>& tabelaInfNFe();
std::vector<TabelaDescrita> tabelasDescritas();

} // namespace talvex::nfe::json
