#pragma once

// What the readers of the answer to the query of one document by its key (retConsSitCTe, retConsSitMDFe)
// share: the document's authorisation protocol and the processed events the answer lists.

#include "fiscal/dfe/campo_layout.h"
#include "fiscal/dfe/leitura_xml.h"
#include "platform/base/eruve_exception.h"
#include "platform/xml/xml_document.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

class TProcDFe;

namespace talvex::dfe {

// How a family reads the numbers and instants of an answer (strictly, or as its older readers did).
struct LeituraDaResposta {
    int (*inteiro)(const TRUVeXmlNode*, const Campo&);
    QDateTime (*instante)(const TRUVeXmlNode*, const Campo&);
};

// The rows of an infProt every family reads in the same order: the environment strict, the document's key
// from `chave`, the authority's verdict; its message (beside them or in infFisco) is the caller's.
void lerInfProt(const TRUVeXmlNode* inf, const Campo& chave, const LeituraDaResposta& leitura, TProcDFe& p);

// The protocol element `elemento` (protCTe) of the answer's root: its text into `xml` and its infProt into
// `p`, the document's key from `chave`, the environment strict (a protocol of no known environment is no
// protocol) and the authority's message from infFisco when there is one. The protocol element, or null (and
// nothing read) when the answer has none.
const TRUVeXmlNode* lerProtocoloDaConsulta(const TRUVeXmlNode* raiz, const char* elemento, const Campo& chave,
                                           const LeituraDaResposta& leitura, TProcDFe& p, QString& xml);

// The text of a processed event as its reader keeps it (the CT-e's as bytes, the MDF-e's as text).
inline void guardarTextoDoEvento(QByteArray& destino, const QByteArray& texto) {
    destino = texto;
}
inline void guardarTextoDoEvento(QString& destino, const QByteArray& texto) {
    destino = QString::fromUtf8(texto);
}

// Each processed event `elemento` (procEventoCTe) of the answer's root read into a new item of `lista`, by
// the item's reader `leitor` (its text also kept as the reader's XML); one that cannot be read raises "Evento
// do <familia> não lido: " and the reader's reason.
template <class Lista, class Item, class Leitor>
void lerEventosDaConsulta(const TRUVeXmlNode* raiz, const char* elemento, const char* familia, Lista& lista,
                          Leitor Item::*leitor) {
    for (const TRUVeXmlNode* ev : filhos(raiz, elemento)) {
        Leitor& r = lista.New()->*leitor;
        const QByteArray texto = textoProprio(ev);
        r.XmlRetorno = QString::fromUtf8(texto);
        guardarTextoDoEvento(r.XML, texto);
        if (!r.LerXml())
            throw ERUVeException(QStringLiteral("Evento do %1 não lido: ").arg(QLatin1String(familia)) +
                                 r.Erro());
    }
}

} // namespace talvex::dfe
