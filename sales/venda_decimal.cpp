#include "sales/venda_decimal.h"

#include <QRegularExpression>

namespace talvex::sales {

namespace {
constexpr int kEscalaMaxima = 18;

__int128 potencia10(int n) {
    __int128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// Halves away from zero.
__int128 dividirArredondando(__int128 valor, __int128 divisor) {
    const __int128 q = valor / divisor;
    const __int128 r = valor % divisor;
    const __int128 dobro = (r < 0 ? -r : r) * 2;
    if (dobro >= divisor)
        return valor < 0 ? q - 1 : q + 1;
    return q;
}

QString inteiroComoTexto(__int128 v) {
    if (v == 0)
        return QStringLiteral("0");
    QString s;
    const bool neg = v < 0;
    while (v != 0) {
        const int d = int(v % 10);
        s.prepend(QChar(u'0' + (d < 0 ? -d : d)));
        v /= 10;
    }
    return neg ? QLatin1Char('-') + s : s;
}
} // namespace

std::optional<DecimalExato> DecimalExato::deTexto(const QString& texto) {
    QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // A comma is the decimal separator of the screens; dots before it group thousands.
    if (t.contains(u',')) {
        t.remove(u'.');
        t.replace(u',', u'.');
    }
    static const QRegularExpression forma(QStringLiteral(R"(^([+-]?)(\d*)(?:\.(\d*))?$)"));
    const auto m = forma.match(t);
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return std::nullopt;
    QString inteira = m.captured(2);
    QString fracao = m.captured(3);
    while (fracao.endsWith(u'0'))
        fracao.chop(1);
    if (fracao.size() > kEscalaMaxima || inteira.size() > 18)
        return std::nullopt;
    __int128 mant = 0;
    for (QChar c : inteira + fracao)
        mant = mant * 10 + (c.unicode() - u'0');
    if (m.captured(1) == QLatin1String("-"))
        mant = -mant;
    return DecimalExato(mant, int(fracao.size()));
}

DecimalExato DecimalExato::deValor(const QVariant& valor) {
    if (valor.isNull() || !valor.isValid())
        return {};
    QString t;
    if (valor.typeId() == QMetaType::Double || valor.typeId() == QMetaType::Float)
        t = QString::number(valor.toDouble(), 'g', 15);
    else
        t = valor.toString();
    if (t.contains(u'e') || t.contains(u'E'))
        t = QString::number(valor.toDouble(), 'f', 8);
    return deTexto(t).value_or(DecimalExato());
}

DecimalExato DecimalExato::vezes(const DecimalExato& outro) const {
    DecimalExato r(m_mantissa * outro.m_mantissa, m_escala + outro.m_escala);
    return r.m_escala > kEscalaMaxima ? r.arredondado(kEscalaMaxima) : r;
}

DecimalExato DecimalExato::mais(const DecimalExato& outro) const {
    const int e = std::max(m_escala, outro.m_escala);
    return DecimalExato(m_mantissa * potencia10(e - m_escala) + outro.m_mantissa * potencia10(e - outro.m_escala), e);
}

DecimalExato DecimalExato::arredondado(int casas) const {
    if (casas >= m_escala)
        return *this;
    return DecimalExato(dividirArredondando(m_mantissa, potencia10(m_escala - casas)), casas);
}

DecimalExato DecimalExato::negado() const { return DecimalExato(-m_mantissa, m_escala); }

int DecimalExato::comparar(const DecimalExato& b) const {
    const int e = std::max(m_escala, b.m_escala);
    const __int128 x = m_mantissa * potencia10(e - m_escala);
    const __int128 y = b.m_mantissa * potencia10(e - b.m_escala);
    return x < y ? -1 : (x > y ? 1 : 0);
}

QString DecimalExato::texto(int casas) const {
    const DecimalExato r = arredondado(casas);
    const __int128 m = r.m_mantissa * potencia10(casas - r.m_escala);
    const __int128 p = potencia10(casas);
    const __int128 absm = m < 0 ? -m : m;
    QString s = inteiroComoTexto(absm / p);
    if (casas > 0)
        s += QLatin1Char('.') + inteiroComoTexto(absm % p).rightJustified(casas, u'0');
    return m < 0 ? QLatin1Char('-') + s : s;
}

QString DecimalExato::texto() const {
    QString s = texto(m_escala);
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    return s;
}

} // namespace talvex::sales
