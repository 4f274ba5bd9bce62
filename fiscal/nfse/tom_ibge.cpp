#include "fiscal/nfse/tom_ibge.h"

#include "fiscal/nfse/tom_ibge_tabela.h"

#include <algorithm>
#include <optional>

namespace {

using namespace talvex::nfse::tom;

// The number a TOM text holds; none for a text that is not a number or lies beyond 64 bits.
std::optional<qint64> lerNumero(const QString& texto) {
    qsizetype i = 0;
    const qsizetype n = texto.size();
    while (i < n && texto[i] == QLatin1Char(' '))
        ++i;
    bool negativo = false;
    if (i < n && (texto[i] == QLatin1Char('+') || texto[i] == QLatin1Char('-')))
        negativo = texto[i++] == QLatin1Char('-');
    int base = 10;
    if (i < n &&
        (texto[i] == QLatin1Char('$') || texto[i] == QLatin1Char('x') || texto[i] == QLatin1Char('X'))) {
        base = 16;
        ++i;
    } else if (i + 1 < n && texto[i] == QLatin1Char('0') &&
               (texto[i + 1] == QLatin1Char('x') || texto[i + 1] == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    if (i == n)
        return std::nullopt;
    quint64 valor = 0;
    for (; i < n; ++i) {
        const char16_t c = texto[i].unicode();
        int d = -1;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        if (d < 0)
            return std::nullopt;
        if (valor > (quint64(1) << 63) / quint64(base))
            return std::nullopt;
        valor = valor * quint64(base) + quint64(d);
        if (valor > (quint64(1) << 63))
            return std::nullopt;
    }
    if (!negativo && valor == (quint64(1) << 63))
        return std::nullopt;
    return negativo ? qint64(0 - valor) : qint64(valor);
}

} // namespace

QString TraduzirIBGEParaTOM(int codigo) {
    for (const Estado& e : kEstados) {
        if (codigo < e.primeiro || codigo > e.ultimo)
            continue;
        const int32_t* inicio = kIBGE + e.inicio;
        const int32_t* fim = inicio + e.quantidade;
        const int32_t* p = std::lower_bound(inicio, fim, codigo);
        if (p != fim && *p == codigo)
            return QStringLiteral("%1").arg(int(kTOM[p - kIBGE]), 4, 10, QLatin1Char('0'));
        break;
    }
    if (codigo >= 1 && codigo <= 9999)
        return QString::number(codigo);
    return QString();
}

QString TraduzirTOMParaIBGE(const QString& codigo) {
    const std::optional<qint64> chave = lerNumero(codigo);
    if (!chave || *chave < 0 || *chave >= kSlots || kIBGEPorTOM[*chave] == 0)
        return QStringLiteral("-1");
    return QString::number(kIBGEPorTOM[*chave]);
}
