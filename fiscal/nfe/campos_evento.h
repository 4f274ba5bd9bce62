#pragma once

// Fields of the NF-e event layout: the request (infEvento and its detEvento of every type), the item groups
// of the tax-reform events and the authority's answer, over the rows every family's events share. Where one
// element carries another id in some event types, the writer takes the field with comId.

#include "fiscal/dfe/campos_chave.h"
#include "fiscal/dfe/campos_evento.h"

namespace talvex::nfe::campos {

namespace envEvento {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo idLote{"#1", "idLote", T::tcInt64, 1, 15, 1, 1, "Numero do Lote"};
// clang-format on
} // namespace envEvento

namespace infEvento {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
using talvex::dfe::campos::infEvento::CNPJ;
using talvex::dfe::campos::infEvento::cOrgao;
using talvex::dfe::campos::infEvento::CPF;
using talvex::dfe::campos::infEvento::dhEvento;
using talvex::dfe::campos::infEvento::nSeqEvento;
using talvex::dfe::campos::infEvento::tpAmb;
using talvex::dfe::campos::infEvento::tpEvento;
using talvex::dfe::campos::infEvento::verEvento;
// Each call in the chain yields a Campo value, so the shared key row stays as it is and this one
// differs only in id and description. retEvento derives its own chNFe from the same row, under id
// HR14 and as optional, because an answer can come without a key. A change to the shared key row
// reaches both.
inline constexpr Campo chNFe = talvex::dfe::campos::chave::NFe.comId("HP12").comDescricao("Chave do DFe");
// The array holds addresses, and a name brought in by a using-declaration has the address of the
// shared row. Because the rows are inline variables, that address is the same in every translation
// unit, so a row can be recognised by its pointer. chNFe is a separate object and does not compare
// equal to the shared key row.
inline constexpr const Campo* todos[] = {&cOrgao,   &tpAmb,    &CNPJ,       &CPF,      &chNFe,
                                         &dhEvento, &tpEvento, &nSeqEvento, &verEvento};
} // namespace infEvento

namespace detEvento {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
using talvex::dfe::campos::detEvento::descEvento;
using talvex::dfe::campos::detEvento::nProt;
using talvex::dfe::campos::detEvento::tpAutor;
using talvex::dfe::campos::detEvento::verAplic;
using talvex::dfe::campos::detEvento::xCorrecao;
using talvex::dfe::campos::detEvento::xJust;
// clang-format off
inline constexpr Campo xCondUso{"HP20a", "xCondUso", T::tcStr, 1, 5000, 1, 1, ""};
// This row is distinct from the shared cOrgaoAutor that retEvento brings in: this one belongs to
// the request, the other to the answer. The namespace qualifier decides which id and limits apply.
inline constexpr Campo cOrgaoAutor{"HP20", "cOrgaoAutor", T::tcInt, 1, 2, 1, 1, ""};
// From here on ids repeat, since detEvento gathers the fields of many event types and each type
// numbers its own. HP25 stands on chNFeRef, IE and xNome, and HP23 on dhEmi, dhEntrega and
// nProtEvento. An id therefore does not identify a row in this namespace; use the element name or
// the row's address.
inline constexpr Campo chNFeRef{"HP25", "chNFeRef", T::tcStr, 44, 44, 1, 1, "Chave do DFe"};
inline constexpr Campo dhEmi{"HP23", "dhEmi", T::tcStr, 1, 50, 1, 1, ""};
inline constexpr Campo tpNF{"HP24", "tpNF", T::tcStr, 1, 1, 1, 1, ""};
inline constexpr Campo IE{"HP25", "IE", T::tcStr, 2, 14, 1, 1, ""};
inline constexpr Campo vNF{"HP32", "vNF", T::tcDe2, 1, 15, 1, 1, "Valor Total do DF-e"};
inline constexpr Campo vICMS{"HP33", "vICMS", T::tcDe2, 1, 15, 1, 1, "Valor do ICMS"};
inline constexpr Campo vST{"HP34", "vST", T::tcDe2, 1, 15, 1, 1, "Valor TOTAL Icms substituição Tributária"};
// The length is that of an event's Id attribute: "ID", the six digits of the event type, the 44 of
// the access key and two of the sequence number, 2 + 6 + 44 + 2 = 54. The prefix is part of the
// value, so the bare digits, 52 characters, are too short.
inline constexpr Campo idPedidoCancelado{"HP20", "idPedidoCancelado", T::tcStr, 54, 54, 1, 1, ""};
// The moment is carried as text, so it has to be formatted before it reaches this row. A date and
// time with its UTC offset fills the width exactly: 2024-05-10T14:30:00-03:00 is 10 + 1 + 8 + 6 =
// 25 characters. Without the offset it has 19 and misses the minimum; dhEmi, with 1 to 50, is
// looser.
inline constexpr Campo dhEntrega{"HP23", "dhEntrega", T::tcStr, 25, 25, 1, 1, "Data de emissão"};
inline constexpr Campo nDoc{"HP24", "nDoc", T::tcStr, 2, 20, 1, 1, ""};
inline constexpr Campo xNome{"HP25", "xNome", T::tcStr, 2, 60, 1, 1, ""};
inline constexpr Campo latGPS{"HP26", "latGPS", T::tcDe6, 1, 10, 0, 1, ""};
// A longitude can have three digits before the point, hence one character more than latGPS. With
// sign and six decimals, -23.550520 takes 10 characters and -123.456789 takes 11. Both coordinates
// are optional.
inline constexpr Campo longGPS{"HP27", "longGPS", T::tcDe6, 1, 11, 0, 1, ""};
inline constexpr Campo hashComprovante{"HP28", "hashComprovante", T::tcStr, 28, 28, 1, 1, ""};
inline constexpr Campo dhHashComprovante{"HP29", "dhHashComprovante", T::tcStr, 25, 25, 1, 1, "Data de emissão"};
// The range admits protocol numbers of 15 as well as 17 digits. As text, the number keeps every
// digit and any leading zero.
inline constexpr Campo nProtEvento{"HP23", "nProtEvento", T::tcStr, 15, 17, 1, 1, ""};
inline constexpr Campo tpAutorizacao{"HP27", "tpAutorizacao", T::tcStr, 1, 1, 0, 1, ""};
inline constexpr Campo dhTentativaEntrega{"P30", "dhTentativaEntrega", T::tcStr, 1, 50, 1, 1, ""};
// An integer with a fixed width of 3: attempt 1 meets the minimum only when written as 001. The
// row is optional, unlike dhTentativaEntrega and tpMotivo beside it.
inline constexpr Campo nTentativa{"P31", "nTentativa", T::tcInt, 3, 3, 0, 1, ""};
inline constexpr Campo tpMotivo{"P32", "tpMotivo", T::tcStr, 1, 1, 1, 1, ""};
// Optional as a row, but a text that is present needs 25 to 250 characters. Nothing here ties it
// to the value of tpMotivo, so a rule that links the two belongs to the code that fills the event.
inline constexpr Campo xJustMotivo{"P33", "xJustMotivo", T::tcStr, 25, 250, 0, 1, ""};
// 20 bytes of SHA-1 in Base64: 28 characters.
inline constexpr Campo hashTentativaEntrega{"P36", "hashTentativaEntrega", T::tcStr, 28, 28, 1, 1, ""};
// Optional, while its counterpart for a completed delivery, dhHashComprovante, is required. The
// two groups look alike but cannot share rows, as their ids and this occurrence limit differ.
inline constexpr Campo dhHashTentativaEntrega{"P37", "dhHashTentativaEntrega", T::tcStr, 25, 25, 0, 1, ""};
inline constexpr Campo tpEventoAut{"HP22", "tpEventoAut", T::tcStr, 6, 6, 1, 1, ""};
// This row and the two after it share id P23 because they belong to different event types. Each is
// the content of its own event, so a request is not expected to carry them together.
inline constexpr Campo indQuitacao{"P23", "indQuitacao", T::tcStr, 1, 1, 1, 1, ""};
inline constexpr Campo indAceitacao{"P23", "indAceitacao", T::tcStr, 1, 1, 1, 1, ""};
// A plain date, ten characters as in 2024-05-10, with neither time nor offset. It is typed as a
// date, whereas the dh rows above are text.
inline constexpr Campo dPrevEntrega{"P23", "dPrevEntrega", T::tcDat, 10, 10, 1, 1, ""};
// clang-format on
inline constexpr const Campo* todos[] = {&descEvento,
                                         &xCorrecao,
                                         &xCondUso,
                                         &nProt,
                                         &xJust,
                                         &cOrgaoAutor,
                                         &tpAutor,
                                         &verAplic,
                                         &chNFeRef,
                                         &dhEmi,
                                         &tpNF,
                                         &IE,
                                         &vNF,
                                         &vICMS,
                                         &vST,
                                         &idPedidoCancelado,
                                         &dhEntrega,
                                         &nDoc,
                                         &xNome,
                                         &latGPS,
                                         &longGPS,
                                         &hashComprovante,
                                         &dhHashComprovante,
                                         &nProtEvento,
                                         &tpAutorizacao,
                                         &dhTentativaEntrega,
                                         &nTentativa,
                                         &tpMotivo,
                                         &xJustMotivo,
                                         &hashTentativaEntrega,
                                         &dhHashTentativaEntrega,
                                         &tpEventoAut,
                                         &indQuitacao,
                                         &indAceitacao,
                                         &dPrevEntrega};
} // namespace detEvento

// The conditions the 110150 event states when the party may authorise others.
namespace atorInteressado {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo xCondUso{"HP28", "xCondUso", T::tcStr, 1, 255, 1, 1, ""};
// clang-format on
} // namespace atorInteressado

// The carrier given access by the interested-party event.
namespace autXMLEvento {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo CNPJ{"HP24", "CNPJ", T::tcStr, 14, 14, 1, 1, "CNPJ Autorizado"};
inline constexpr Campo CPF{"HP25", "CPF", T::tcStr, 11, 11, 1, 1, "CPF Autorizado"};
// clang-format on
} // namespace autXMLEvento

// Recipient of an EPEC.
namespace destEvento {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo UF{"HP27", "UF", T::tcStr, 2, 2, 1, 1, ""};
inline constexpr Campo CNPJ{"HP28", "CNPJ", T::tcStr, 14, 14, 1, 1, "CNPJ(MF)"};
inline constexpr Campo CPF{"HP29", "CPF", T::tcStr, 11, 11, 1, 1, "CPF"};
inline constexpr Campo idEstrangeiro{"HP30", "idEstrangeiro", T::tcStr, 5, 20, 1, 1, ""};
inline constexpr Campo IE{"HP31", "IE", T::tcStr, 2, 14, 0, 1, ""};
// clang-format on
inline constexpr const Campo* todos[] = {&UF, &CNPJ, &CPF, &idEstrangeiro, &IE};
} // namespace destEvento

namespace itemPedido {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo numItem{"HP21", "numItem", T::tcInt, 1, 3, 1, 1, ""};
// The quantity has two decimals here, against four in the quantities of itemEvento. A value such
// as 1.2345 fits those rows but cannot be carried exactly by this one.
inline constexpr Campo qtdeItem{"HP22", "qtdeItem", T::tcDe2, 1, 15, 1, 1, ""};
// clang-format on
inline constexpr const Campo* todos[] = {&numItem, &qtdeItem};
} // namespace itemPedido

// Payments of the financial reconciliation.
namespace detPagEvento {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo indPag{"P22", "indPag", T::tcStr, 1, 1, 0, 1, "Indicador da forma de pagamento"};
inline constexpr Campo tPag{"P23", "tPag", T::tcStr, 2, 2, 1, 1, "Forma de Pagamento"};
inline constexpr Campo xPag{"P24", "xPag", T::tcStr, 2, 60, 0, 1, "Descrição da forma de Pagamento"};
inline constexpr Campo vPag{"P25", "vPag", T::tcDe2, 1, 15, 1, 1, "Valor do Pagamento"};
inline constexpr Campo dPag{"P26", "dPag", T::tcDat, 10, 10, 1, 1, "Data de pagamento do Documento de Arrecadação"};
// CNPJPag and UFPag share ids P28 and P29 with CNPJReceb and UFReceb below. The first pair
// concerns the establishment where the payment was processed, the second its beneficiary, so a
// message that quotes only the id does not tell which side is meant.
inline constexpr Campo CNPJPag{"P28", "CNPJPag", T::tcStr, 14, 14, 1, 1, "CNPJ Transacional do Pagamento"};
inline constexpr Campo UFPag{"P29", "UFPag", T::tcStr, 2, 2, 1, 1, "UF do CNPJ do estabelecimento onde o pagamento foi processado/transacionado/recebido"};
inline constexpr Campo CNPJIF{"P30", "CNPJIF", T::tcStr, 14, 14, 0, 1, "CNPJ da instituição financeira, de pagamento, adquirente ou subadquirente."};
inline constexpr Campo tBand{"P31", "tBand", T::tcStr, 2, 2, 0, 1, "Bandeira da Operadora de Cartão"};
inline constexpr Campo cAut{"P32", "cAut", T::tcStr, 1, 128, 0, 1, "Número da Autorização"};
inline constexpr Campo CNPJReceb{"P28", "CNPJReceb", T::tcStr, 14, 14, 1, 1, "CNPJ do beneficiário do pagamento"};
inline constexpr Campo UFReceb{"P29", "UFReceb", T::tcStr, 2, 2, 1, 1, "UF do CNPJ do estabelecimento beneficiário do pagamento."};
// clang-format on
inline constexpr const Campo* todos[] = {&indPag, &tPag,   &xPag,  &vPag, &dPag,      &CNPJPag,
                                         &UFPag,  &CNPJIF, &tBand, &cAut, &CNPJReceb, &UFReceb};
} // namespace detPagEvento

// Item groups of the tax-reform events: the amounts of the item, its stock control and its references.
namespace itemEvento {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo nItem{"#1", "nItem", T::tcInt, 1, 3, 1, 1, "Número do item"};
inline constexpr Campo vIBS{"HP25", "vIBS", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo vCBS{"HP26", "vCBS", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo vBC{"HP22", "vBC", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo cCredPres{"HP27", "cCredPres", T::tcStr, 2, 2, 1, 1, "Código de Classificação do Crédito Presumido"};
inline constexpr Campo pCredPres{"HP28", "pCredPres", T::tcDe2, 1, 7, 1, 1, ""};
inline constexpr Campo vCredPres{"HP29", "vCredPres", T::tcDe2, 1, 15, 1, 1, ""};
// vCredIBS and vCredCBS repeat ids HP25 and HP26 of vIBS and vCBS. They are credit amounts under
// element names of their own, so the pairs are not interchangeable even though type and limits
// match.
inline constexpr Campo vCredIBS{"HP25", "vCredIBS", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo vCredCBS{"HP26", "vCredCBS", T::tcDe2, 1, 15, 1, 1, ""};
inline constexpr Campo qtde{"P28", "qtde", T::tcDe4, 1, 15, 1, 1, ""};
inline constexpr Campo unidade{"P29", "unidade", T::tcStr, 1, 6, 1, 1, ""};
// The quantity rows from here on come in pairs with a unit: a q row of four decimals followed by a
// u row of up to six characters. Several pairs reuse HP28 and HP29, which pCredPres and vCredPres
// also carry, so the element name is what tells perished, consumed and immobilised stock apart.
inline constexpr Campo qPerecimento{"HP28", "qPerecimento", T::tcDe4, 1, 15, 1, 1, ""};
inline constexpr Campo uPerecimento{"HP29", "uPerecimento", T::tcStr, 1, 6, 1, 1, ""};
inline constexpr Campo qNaoFornecida{"P28", "qNaoFornecida", T::tcDe4, 1, 14, 1, 1, ""};
inline constexpr Campo uNaoFornecida{"P29", "uNaoFornecida", T::tcStr, 1, 6, 1, 1, ""};
inline constexpr Campo qConsumo{"HP28", "qConsumo", T::tcDe4, 1, 15, 1, 1, ""};
inline constexpr Campo uConsumo{"HP29", "uConsumo", T::tcStr, 1, 6, 1, 1, ""};
inline constexpr Campo qImobilizado{"HP28", "qImobilizado", T::tcDe4, 1, 15, 1, 1, ""};
inline constexpr Campo uImobilizado{"HP29", "uImobilizado", T::tcStr, 1, 6, 1, 1, ""};
inline constexpr Campo qComb{"HP28", "qComb", T::tcDe4, 1, 15, 1, 1, ""};
inline constexpr Campo uComb{"HP29", "uComb", T::tcStr, 1, 6, 1, 1, ""};
// clang-format on
inline constexpr const Campo* todos[] = {
    &nItem,         &vIBS,     &vCBS,     &vBC,          &cCredPres,    &pCredPres,    &vCredPres,
    &vCredIBS,      &vCredCBS, &qtde,     &unidade,      &qPerecimento, &uPerecimento, &qNaoFornecida,
    &uNaoFornecida, &qConsumo, &uConsumo, &qImobilizado, &uImobilizado, &qComb,        &uComb};
} // namespace itemEvento

// The document an item of personal consumption refers to.
namespace DFeReferenciadoEvento {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo chaveAcesso{"HP31", "chaveAcesso", T::tcStr, 1, 44, 1, 1, ""};
// This is the item's number within the referenced document, not the number of the event's own
// item, which is itemEvento::nItem with id #1. The two can differ: item 1 of the event may refer
// to item 7 of that document. Three digits allow up to 999.
inline constexpr Campo nItem{"HP32", "nItem", T::tcInt, 1, 3, 1, 1, ""};
// clang-format on
inline constexpr const Campo* todos[] = {&chaveAcesso, &nItem};
} // namespace DFeReferenciadoEvento

// The authority's answer: the batch head and each event's infEvento.
namespace retEvento {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
using talvex::dfe::campos::retEvento::CNPJDest;
using talvex::dfe::campos::retEvento::cOrgao;
using talvex::dfe::campos::retEvento::cOrgaoAutor;
using talvex::dfe::campos::retEvento::CPFDest;
using talvex::dfe::campos::retEvento::cStat;
using talvex::dfe::campos::retEvento::dhRegEvento;
using talvex::dfe::campos::retEvento::emailDest;
using talvex::dfe::campos::retEvento::idLote;
using talvex::dfe::campos::retEvento::nProt;
using talvex::dfe::campos::retEvento::nSeqEvento;
using talvex::dfe::campos::retEvento::tpAmb;
using talvex::dfe::campos::retEvento::tpEvento;
using talvex::dfe::campos::retEvento::verAplic;
using talvex::dfe::campos::retEvento::xEvento;
using talvex::dfe::campos::retEvento::xMotivo;
// clang-format off
inline constexpr Campo chNFe =
    talvex::dfe::campos::chave::NFe.comId("HR14").comDescricao("Chave do DFe").obrigatorio(false);
// The last number before the description is the maximum occurrence: this element may be absent or
// appear up to 50 times, each time with a full key of 44 characters. The other rows written out in
// these tables stop at one, so a reader has to collect a list here instead of taking a single
// value.
inline constexpr Campo chNFePend{"HR24", "chNFePend", T::tcStr, 44, 44, 0, 50, ""};
// clang-format on
inline constexpr const Campo* todos[] = {
    &idLote,     &tpAmb,       &verAplic, &cOrgao,  &cStat,     &xMotivo,     &chNFe, &tpEvento, &xEvento,
    &nSeqEvento, &cOrgaoAutor, &CNPJDest, &CPFDest, &emailDest, &dhRegEvento, &nProt, &chNFePend};
} // namespace retEvento

} // namespace talvex::nfe::campos
