/*
 * Reads the values the SAT documents share and turns malformed text into an EConvertError that
 * names the element, or an ERUVeException for a wrong root. The node access and number parsing
 * come from the dfe reader; the functions here add the stricter rules, checking the text before it
 * is converted. Missing values give a null, a zero or the caller's current value, depending on the
 * function.
 */
#include "fiscal/sat/leitor_sat.h"

#include "platform/base/convert_error.h"
#include "platform/base/eruve_exception.h"
#include "platform/xml/xml_document.h"

#include <limits>

namespace talvex::sat {

namespace {

[[noreturn]] void invalido(const talvex::dfe::Campo& c, const QString& texto, const char* oque) {
    // The three texts go in through one arg call, so a "%3" inside the document's own text is not
    // taken for a placeholder.
    throw EConvertError(QStringLiteral("Conteúdo inválido em %1: '%2' não é %3")
                            .arg(c.tagTexto(), texto, QString::fromUtf8(oque)));
}

// Exactly n ASCII digits. toInt alone would let signs and blanks through in the pieces of a date.
bool digitos(const QString& t, int n) {
    if (t.size() != n)
        return false;
    for (QChar ch : t)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

void codigoInvalido(const talvex::dfe::Campo& c, const QString& texto) {
    invalido(c, texto, "um código da tabela");
}

namespace {

// Looks at the text before conversion, since a number no longer shows its sign: "-0" would become
// plain zero.
void semSinalSat(const TRUVeXmlNode* no, const CampoSat& c) {
    const QString t = talvex::dfe::texto(no, c).trimmed();
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+')))
        invalido(c, t, "um valor sem sinal");
}

} // namespace

Currency valor(const TRUVeXmlNode* no, const CampoSat& c) {
    semSinalSat(no, c);
    return talvex::dfe::valor(no, static_cast<const talvex::dfe::Campo&>(c));
}

double decimal(const TRUVeXmlNode* no, const CampoSat& c) {
    semSinalSat(no, c);
    return talvex::dfe::decimal(no, static_cast<const talvex::dfe::Campo&>(c));
}

QDate dataCFe(const TRUVeXmlNode* no, const talvex::dfe::Campo& c) {
    const QString t = talvex::dfe::texto(no, c);
    if (t.isEmpty())
        return QDate();
    // "20240115" gives 2024, 1 and 15. "20240230" passes the digit test but is no date, so QDate
    // is invalid and the text is refused.
    const QDate d =
        digitos(t, 8) ? QDate(t.left(4).toInt(), t.mid(4, 2).toInt(), t.mid(6, 2).toInt()) : QDate();
    if (!d.isValid())
        invalido(c, t, "uma data (AAAAMMDD)");
    return d;
}

QTime horaCFe(const TRUVeXmlNode* no, const talvex::dfe::Campo& c) {
    const QString t = talvex::dfe::texto(no, c);
    if (t.isEmpty())
        return QTime();
    // "240000" is refused too: QTime takes hours 0 to 23 and seconds 0 to 59.
    const QTime h =
        digitos(t, 6) ? QTime(t.left(2).toInt(), t.mid(2, 2).toInt(), t.mid(4, 2).toInt()) : QTime();
    if (!h.isValid())
        invalido(c, t, "uma hora (hhmmss)");
    return h;
}

Currency versaoDeAtributo(const TRUVeXmlNode* no, const talvex::dfe::Campo& c, const Currency& atual) {
    const QString t = talvex::dfe::atributo(no, c.tag);
    return t.isEmpty() ? atual : talvex::dfe::valorDe(t, c.tagTexto());
}

int inteiroDeAtributo(const TRUVeXmlNode* no, const talvex::dfe::Campo& c, int atual) {
    const QString t = talvex::dfe::atributo(no, c.tag);
    if (t.isEmpty())
        return atual;
    // Read in 64 bits and checked before narrowing, so 2147483648 raises instead of wrapping to a
    // negative number.
    const qint64 v = talvex::dfe::inteiroDe(t, c.tagTexto());
    if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min())
        invalido(c, t, "um número");
    return int(v);
}

int natural(const TRUVeXmlNode* no, const talvex::dfe::Campo& c) {
    const TRUVeXmlNode* n = talvex::dfe::filho(no, c.tag);
    if (!n)
        return 0;
    const QString t = talvex::dfe::textoDe(n);
    // Nine digits at most keep toInt from overflowing: 999999999 fits an int, while a tenth digit
    // might not.
    bool ok = !t.isEmpty() && t.size() <= 9;
    for (QChar ch : t)
        ok = ok && ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
    if (!ok)
        invalido(c, t, "um número (só dígitos)");
    return t.toInt();
}

// Skips the text and comment nodes that indentation or notes leave before the group. The node
// still belongs to its parent.
const TRUVeXmlNode* primeiroElemento(const TRUVeXmlNode* no) {
    if (!no)
        return nullptr;
    for (const auto& f : no->Childrens())
        if (f->NodeType() == TRUVeXmlNodeType::ntElement)
            return f.get();
    return nullptr;
}

// "CFe3524" gives "3524". The whole text is upper-cased and "CFE" is removed wherever it occurs,
// not just at the start.
QString chaveDeId(const QString& id) {
    QString r = id.toUpper();
    r.remove(QLatin1String("CFE"));
    return r;
}

const TRUVeXmlNode* raizEsperada(const TRUVeXmlDocument& doc, const char* nome, const QString& documento) {
    // LocalName leaves out the namespace prefix, and the comparison minds letter case. A document
    // without a root is reported as "nenhum".
    const TRUVeXmlNode* raiz = doc.Root();
    if (!raiz || raiz->LocalName() != QLatin1String(nome))
        throw ERUVeException(
            QStringLiteral("Arquivo xml incorreto: o elemento raiz deve ser %1 (%2), encontrado %3.")
                .arg(QLatin1String(nome), documento, raiz ? raiz->LocalName() : QStringLiteral("nenhum")));
    return raiz;
}

} // namespace talvex::sat
