// The MF-e integrator's answer readers on any bytes: the payload and the paired session never fail, the
// validator's answers read or raise their own exception, and masking leaves no card datum it names.
#include "fiscal/dfe/integrador.h"
#include "fiscal/dfe/integrador_vfpe.h"

#include <QRegularExpression>
#include <cstddef>
#include <cstdint>

namespace {

template <class R> void lerResposta(const QString& t) {
    R r;
    try {
        r.SetXML(t);
    } catch (const EIntegradorException&) {
    }
    if (r.XML() != t)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString t = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    TIntegradorResposta i;
    QString erro;
    const QString carga = talvex::dfe::cargaDaResposta(t, i, erro);
    // Text that is no XML is the answer whole.
    if (!talvex::dfe::RespostaIntegradorXml(t).valida() && (carga != t || !erro.isEmpty()))
        __builtin_trap();
    if (i.Identificador < 0)
        __builtin_trap();
    lerResposta<TRespostaPagamento>(t);
    lerResposta<TRespostaStatusPagamento>(t);
    lerResposta<TRespostaVerificarStatusValidador>(t);
    lerResposta<TRetornoRespostaFiscal>(t);
    TEnviarPagamento p;
    try {
        p.SetXMLString(t);
    } catch (const EIntegradorException&) {
    }
    // Masked once is masked for good, and no card element keeps a value.
    const QString m = talvex::dfe::mascararIntegrador(t);
    if (talvex::dfe::mascararIntegrador(m) != m)
        __builtin_trap();
    static const QRegularExpression aberto(
        QStringLiteral("<(DonoCartao|Bin|UltimosQuatroDigitos|CodigoAutorizacao)>(?!\\*\\*\\*<)[^<]+</\\1>"),
        QRegularExpression::CaseInsensitiveOption);
    if (aberto.match(m).hasMatch())
        __builtin_trap();
    return 0;
}
