/*
 * Builds a manifest with its protocol and signature already in place, and condenses the access
 * key's source fields into one comparable text.
 */
#include "fiscal/mdfe/mdfe_model.h"

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_messages.h"
#include "fiscal/dfe/xml_writer.h"

#include <QStringList>

namespace RUVeMDFe {

TMDFe::TMDFe()
    : FprocMDFe(std::make_unique<TProcDFe>(QStringLiteral("3.00"),
                                           QStringLiteral("xmlns=\"%1\"").arg(QLatin1String(kNamespaceMDFe)),
                                           QStringLiteral("mdfeProc"), QStringLiteral("MDFe"))),
      Fsignature(std::make_unique<TSignature>()) {}

// Defined here because the header only forward-declares TProcDFe and TSignature, and unique_ptr
// needs the complete types to delete them.
TMDFe::~TMDFe() = default;

// The bars keep neighbours apart: serie 1 with number 23 gives 1|23, serie 12 with number 3 gives
// 12|3. Of the date only year and month count, so another day of the same month leaves the text
// equal.
QString TMDFe::camposDaChave() const {
    return QStringList{QString::number(Ide.cUF),
                       Ide.dhEmi.date().toString(QStringLiteral("yyMM")),
                       Emit.CNPJCPF,
                       Ide.modelo.trimmed(),
                       QString::number(Ide.serie),
                       QString::number(Ide.nMDF),
                       RUVeDFeConversao::TpEmisToStr(Ide.tpEmis),
                       QString::number(Ide.cMDF)}
        .join(QLatin1Char('|'));
}

} // namespace RUVeMDFe
