#include "fiscal/mdfe/mdfe_model.h"

#include "fiscal/dfe/dfe_messages.h"
#include "fiscal/dfe/xml_writer.h"

namespace RUVeMDFe {

TMDFe::TMDFe()
    : FprocMDFe(std::make_unique<TProcDFe>(QStringLiteral("3.00"),
                                           QStringLiteral("xmlns=\"http://www.portalfiscal.inf.br/mdfe\""),
                                           QStringLiteral("mdfeProc"), QStringLiteral("MDFe"))),
      Fsignature(std::make_unique<TSignature>()) {}

TMDFe::~TMDFe() = default;

} // namespace RUVeMDFe
