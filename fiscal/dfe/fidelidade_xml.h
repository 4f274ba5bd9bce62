#pragma once

// A document read from outside and written again comes back as it was read. The writers' own rules (zero
// values left out, defaults a new document needs, texts normalised, names of the test environment) would
// change it; this pass lines the written tree up with the read one, element by element, and mends it: a
// value the writer gave otherwise goes back to the read text, an element the writer did not reproduce goes
// back as read, one it added is taken out, and each change of value is named in the alerts. Texts of the same
// value ("150" and "150.00", the same instant) keep the read bytes without an alert, and the elements keep
// the read namespace prefixes, so that a signature over the read document still verifies.

#include <QStringList>
#include <functional>

struct _xmlDoc;

namespace talvex::dfe {

struct DocumentoFiel {
    // Local names of the document element (the one signed) the family knows, and of the protocol beside it
    // inside the processed envelope.
    QStringList documentos;
    QString protocolo;
};

void manterComoLido(_xmlDoc* escrito, const _xmlDoc* lido, const DocumentoFiel& forma, QStringList& alertas);

// The same, told what the writer gives for the model as it was read (comoLido; none: every difference is the
// writer's). A value, element or group the user changed, added or took out after reading differs from that
// tree and is written as the model now holds it; only what the writer's rules alone change gives way.
void manterComoLido(_xmlDoc* escrito, const _xmlDoc* lido, const _xmlDoc* comoLido,
                    const DocumentoFiel& forma, QStringList& alertas);
// The same with that tree made only when a difference between the read and the written document asks for it
// (none: every difference is the writer's).
void manterComoLido(_xmlDoc* escrito, const _xmlDoc* lido, const std::function<const _xmlDoc*()>& comoLido,
                    const DocumentoFiel& forma, QStringList& alertas);

} // namespace talvex::dfe
