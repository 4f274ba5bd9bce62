/*
 * Copies a document's authorisation protocol out of a query's answer into the caller's TProcDFe.
 * The protocol element is found first, its text is kept, and then its infProt fills the fields
 * through the family's own number and instant readers.
 */
#include "fiscal/dfe/leitura_consulta.h"

#include "fiscal/dfe/campos_protocolo.h"
#include "fiscal/dfe/conversao.h"
#include "fiscal/dfe/dfe_messages.h"

namespace talvex::dfe {

void lerInfProt(const TRUVeXmlNode* inf, const Campo& chave, const LeituraDaResposta& leitura, TProcDFe& p) {
    namespace c = talvex::dfe::campos::infProt;
    p.tpAmb = StrToTipoAmbiente(texto(inf, c::tpAmb));
    p.verAplic = texto(inf, c::verAplic);
    p.chDFe = texto(inf, chave);
    p.dhRecbto = leitura.instante(inf, c::dhRecbto);
    p.nProt = texto(inf, c::nProt);
    p.digVal = texto(inf, c::digVal);
    p.cStat = leitura.inteiro(inf, c::cStat);
    p.xMotivo = texto(inf, c::xMotivo);
}

const TRUVeXmlNode* lerProtocoloDaConsulta(const TRUVeXmlNode* raiz, const char* elemento, const Campo& chave,
                                           const LeituraDaResposta& leitura, TProcDFe& p, QString& xml) {
    namespace c = talvex::dfe::campos::infProt;
    const TRUVeXmlNode* prot = filho(raiz, elemento);
    if (!prot)
        return nullptr;
    // From here xml is filled even if infProt turns out to be missing, in which case p stays as it
    // was.
    xml = QString::fromUtf8(textoProprio(prot));
    if (const TRUVeXmlNode* inf = filho(prot, "infProt")) {
        lerInfProt(inf, chave, leitura, p);
        // Without infFisco, cMsg and xMsg keep what p already held.
        if (const TRUVeXmlNode* fisco = filho(inf, "infFisco")) {
            p.cMsg = leitura.inteiro(fisco, c::cMsg);
            p.xMsg = texto(fisco, c::xMsg);
        }
    }
    return prot;
}

} // namespace talvex::dfe
