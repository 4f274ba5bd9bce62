/*
 * Finds a direct child element by name in the libxml2 tree and reads its text or its ISO
 * date-time. The search is done once, in elemento; filho wraps the node it finds, and instante in
 * the header hands it to instanteIso first. A false from instanteIso is not yet an error, since
 * instante then passes the trimmed text on to the general reading.
 */
#include "fiscal/nfse/leitura_abrasf.h"

#include <libxml/tree.h>
#include <string_view>

namespace talvex::nfse::leitura_abrasf {

const _xmlNode* elemento(No pai, const char* nome) {
    const xmlNode* p = pai ? pai->xmlNode() : nullptr;
    if (!p || !nome)
        return nullptr;
    for (const xmlNode* c = p->children; c; c = c->next) {
        const char* n = reinterpret_cast<const char*>(c->name);
        if (c->type == XML_ELEMENT_NODE && n && n[0] == nome[0] && qstrcmp(n, nome) == 0)
            return c;
    }
    return nullptr;
}

No filho(No pai, const char* nome) {
    const _xmlNode* c = elemento(pai, nome);
    // A child found means pai is not null, as elemento returns null for a null parent.
    return c ? pai->Envoltorio(const_cast<_xmlNode*>(c)) : nullptr;
}

QString textoDe(const _xmlNode* n) {
    return talvex::dfe::conteudoDoNo(n).trimmed();
}

namespace {

// Does no bounds check: the caller must know that t holds de + n characters. On false, v may hold
// a partial number.
bool digitos(std::string_view t, std::size_t de, std::size_t n, int& v) {
    v = 0;
    for (std::size_t i = de; i < de + n; ++i) {
        if (t[i] < '0' || t[i] > '9')
            return false;
        v = v * 10 + (t[i] - '0');
    }
    return true;
}

} // namespace

bool instanteIso(const _xmlNode* no, const QTimeZone& zona, QDateTime& r) {
    std::string_view t;
    if (!no || !talvex::dfe::bytesDe(no, t) || t.size() < 10 || t[4] != '-' || t[7] != '-')
        return false;
    int ano = 0, mes = 0, dia = 0;
    if (!digitos(t, 0, 4, ano) || !digitos(t, 5, 2, mes) || !digitos(t, 8, 2, dia) || ano == 0)
        return false;
    const QDate d(ano, mes, dia);
    if (!d.isValid())
        return false;
    if (t.size() == 10) {
        r = zona.isValid() ? QDateTime(d, QTime(0, 0), zona) : QDateTime(d, QTime(0, 0));
        return true;
    }
    int h = 0, m = 0, sg = 0;
    // The length test comes first because the indexes after it reach 18.
    if (t.size() < 19 || (t[10] != 'T' && t[10] != ' ') || t[13] != ':' || t[16] != ':' ||
        !digitos(t, 11, 2, h) || !digitos(t, 14, 2, m) || !digitos(t, 17, 2, sg))
        return false;
    const QTime hora(h, m, sg);
    if (!hora.isValid())
        return false;
    // For "10:30:00.250-03:00" after the date, i goes from 19 to 23 and fuso is "-03:00".
    std::size_t i = 19;
    if (i < t.size() && t[i] == '.') {
        const std::size_t inicio = ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9')
            ++i;
        if (i == inicio)
            return false;
    }
    const std::string_view fuso = t.substr(i);
    if (fuso.empty()) {
        r = zona.isValid() ? QDateTime(d, hora, zona) : QDateTime(d, hora);
        return true;
    }
    if (fuso == "Z" || fuso == "z") {
        r = QDateTime(d, hora, Qt::UTC);
        return true;
    }
    int fh = 0, fm = 0;
    if (fuso.size() != 6 || (fuso[0] != '+' && fuso[0] != '-') || fuso[3] != ':' ||
        !digitos(fuso, 1, 2, fh) || !digitos(fuso, 4, 2, fm) || fh > 14 || fm > 59)
        return false;
    // "-03:00" gives (3 * 3600 + 0) * -1 = -10800 seconds; zona plays no part here.
    r = QDateTime(d, hora, Qt::OffsetFromUTC, (fh * 3600 + fm * 60) * (fuso[0] == '-' ? -1 : 1));
    return true;
}

} // namespace talvex::nfse::leitura_abrasf
