#pragma once

// Fields of the groups that close infCte (complemented and annulled keys, authorised downloaders, the
// technical responsible), of the QR-code supplement and of the authorisation protocol.

#include "fiscal/dfe/campos_chave.h"
#include "fiscal/dfe/campos_protocolo.h"

namespace talvex::cte::campos {

// The single complemented key of layouts 2.00 (chave) and 3.00 (chCTe); layout 4.00 repeats the group.
namespace infCteComp {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
inline constexpr Campo chCTe{"#411", "chCTe", T::tcStr, 44, 44, 1, 1, "Chave do DFe"};
inline constexpr Campo chave = chCTe.comTag("chave");
inline constexpr Campo chCTe400 = chCTe.comId("#383");
inline constexpr const Campo* todos[] = {&chCTe400};
} // namespace infCteComp

namespace infCteAnu {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
inline constexpr Campo chCte{"#413", "chCte", T::tcStr, 44, 44, 1, 1, "Chave do DFe"};
inline constexpr Campo dEmi{"#414", "dEmi", T::tcDat, 10, 10, 1, 1, "Data de emissão"};
inline constexpr const Campo* todos[] = {&chCte, &dEmi};
} // namespace infCteAnu

namespace autXML {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
inline constexpr Campo CNPJ{"F02", "CNPJ", T::tcStr, 14, 14, 1, 1, "CNPJ"};
inline constexpr Campo CPF{"F03", "CPF", T::tcStr, 11, 11, 1, 1, "CPF"};
inline constexpr const Campo* todos[] = {&CNPJ, &CPF};
} // namespace autXML

namespace infRespTec {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo CNPJ{"#82", "CNPJ", T::tcEsp, 14, 14, 1, 1, "CNPJ(MF)"};
inline constexpr Campo xContato{"#083", "xContato", T::tcStr, 2, 60, 1, 1, "Nome da pessoa a ser contatada"};
inline constexpr Campo email{"#084", "email", T::tcStr, 1, 60, 1, 1, "Endereço de E-mail"};
inline constexpr Campo fone{"#085", "fone", T::tcStr, 7, 12, 1, 1, "Telefone"};
inline constexpr Campo idCSRT{"#086", "idCSRT", T::tcInt, 3, 3, 1, 1, "Identificador do código de segurança do responsável técnico"};
inline constexpr Campo hashCSRT{"#087", "hashCSRT", T::tcStr, 28, 28, 1, 1, "Hash do token do código de segurança do responsável técnico"};
// clang-format on
inline constexpr const Campo* todos[] = {&CNPJ, &xContato, &email, &fone, &idCSRT, &hashCSRT};
} // namespace infRespTec

namespace infCTeSupl {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
// The limits count the CDATA markers the text is written in.
inline constexpr Campo qrCodCTe{"ZX02", "qrCodCTe", T::tcStr, 50,
                                1000,   1,          1,        "Texto com o QR-Code impresso no DACTE"};
inline constexpr const Campo* todos[] = {&qrCodCTe};
} // namespace infCTeSupl

namespace infProt {
using talvex::dfe::Campo;
using namespace talvex::dfe::campos::infProt;
inline constexpr Campo chCTe = talvex::dfe::campos::chave::CTe.comId("PR06");
inline constexpr const Campo* todos[] = {&tpAmb, &verAplic, &chCTe, &dhRecbto,
                                         &nProt, &digVal,   &cStat, &xMotivo};
} // namespace infProt

// The authority's message to the issuer, beside infProt.
namespace infFisco {
using talvex::dfe::Campo;
using T = TRUVeTipoCampo;
inline constexpr Campo cMsg = talvex::dfe::campos::infProt::cMsg.comTamanho(3, 3).obrigatorio();
inline constexpr Campo xMsg = talvex::dfe::campos::infProt::xMsg.comTamanho(1, 255).obrigatorio();
inline constexpr const Campo* todos[] = {&cMsg, &xMsg};
} // namespace infFisco

} // namespace talvex::cte::campos
