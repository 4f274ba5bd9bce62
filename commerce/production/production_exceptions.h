#pragma once

#include "platform/base/eruve_exception.h"

namespace talvex::commerce {

// A production-order step the operator must put right; the screen shows the message under the caption.
class EProducao : public ERUVeException {
public:
    EProducao(const QString& message, const QString& caption = QStringLiteral("Ordem de Produção"))
        : ERUVeException(message), m_caption(caption) {}
    const QString& Caption() const noexcept { return m_caption; }

private:
    QString m_caption;
};

} // namespace talvex::commerce
