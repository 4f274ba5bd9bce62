// Strict JSON reader for the tree of ruve_json.h. Recursive descent with a nesting bound, so that a hostile
// text gives an error instead of exhausting the stack.

#include "components/ruve_json.h"

#include <QSet>

// Turns UTF-16 text into a TRUVeJSONValue tree in one forward pass, with one method for each
// construct of the grammar. ParseJSON builds a parser and calls document(), which goes through
// value(); value() picks the method from the first character, and object() and array() call
// value() again for what they hold. All of them share the cursor m_p: a construct is entered with
// m_p on its first character and left with m_p just behind its last, and blanks are skipped
// between constructs. The first error throws EJSONParseError, so a partly built tree never reaches
// the caller.
class JsonParser {
public:
    // Keeps pointers into the caller's buffer, which must outlive the parser; the finished values
    // hold their own copies of the text.
    explicit JsonParser(QStringView text)
        : m_begin(text.data()), m_p(text.data()), m_end(text.data() + text.size()) {}

    // Accepts a value of any kind at the top, not just an object. Empty or blank text fails in
    // value(), since m_p is then already at m_end.
    TRUVeJSONValue document() {
        skipBlanks();
        TRUVeJSONValue v = value(0);
        skipBlanks();
        if (m_p != m_end)
            fail("há texto depois do fim do documento");
        return v;
    }

private:
    using K = TRUVeJSONValue::Kind;

    // The position counts UTF-16 units from 1, so a character stored as a surrogate pair counts as
    // two. The messages are UTF-8 literals with accents, hence fromUtf8.
    [[noreturn]] void failAt(const QChar* at, const char* what) const {
        throw EJSONParseError(QStringLiteral("JSON inválido na posição %1: %2.")
                                  .arg(qint64(at - m_begin) + 1)
                                  .arg(QString::fromUtf8(what)));
    }
    [[noreturn]] void fail(const char* what) const { failAt(m_p, what); }

    void skipBlanks() {
        while (m_p < m_end) {
            const char16_t c = m_p->unicode();
            // These four characters are the only blanks JSON allows. A wider test such as
            // QChar::isSpace would also let a no-break space through.
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
                return;
            ++m_p;
        }
    }

    // Matches ASCII digits only, where QChar::isDigit would also take digits of other scripts. It
    // reads *p, so callers compare with m_end first.
    static bool digit(const QChar* p) { return p->unicode() >= '0' && p->unicode() <= '9'; }

    // The depth passed in is the number of objects and arrays already open: document() passes 0,
    // so an outermost object is entered with depth 1.
    TRUVeJSONValue value(int depth) {
        if (m_p == m_end)
            fail("o texto termina onde se espera um valor");
        switch (m_p->unicode()) {
        case '{':
            return object(depth + 1);
        case '[':
            return array(depth + 1);
        case '"':
            return TRUVeJSONValue::ofKind(K::String, string());
        case 't':
            literal("true");
            return TRUVeJSONValue::boolean(true);
        case 'f':
            literal("false");
            return TRUVeJSONValue::boolean(false);
        case 'n':
            literal("null");
            return TRUVeJSONValue();
        default:
            if (m_p->unicode() == '-' || digit(m_p))
                return number();
            fail("esperava-se um valor (objeto, lista, texto, número, true, false ou null)");
        }
    }

    // Reports a mismatch at the start of the word, not at the differing letter. What follows the
    // word is left to the caller: in "truex" the x is refused by document() as text after the end.
    void literal(const char* word) {
        const QChar* start = m_p;
        for (const char* w = word; *w; ++w, ++m_p)
            if (m_p == m_end || m_p->unicode() != char16_t(*w))
                failAt(start, "esperava-se um valor (objeto, lista, texto, número, true, false ou null)");
    }

    // Checks the form only and converts nothing, so length and size have no limit here. The caller
    // has already seen a '-' or a digit at m_p.
    TRUVeJSONValue number() {
        const QChar* start = m_p;
        bool isFloat = false;
        if (m_p->unicode() == '-')
            ++m_p;
        if (m_p == m_end || !digit(m_p))
            fail("número sem algarismos");
        if (m_p->unicode() == '0') {
            ++m_p;
            // A leading 0 must stand alone: "0.5" and "-0" pass, while "012" fails at position 2.
            if (m_p < m_end && digit(m_p))
                fail("número com zero à esquerda");
        } else {
            while (m_p < m_end && digit(m_p))
                ++m_p;
        }
        if (m_p < m_end && m_p->unicode() == '.') {
            isFloat = true;
            ++m_p;
            if (m_p == m_end || !digit(m_p))
                fail("número sem algarismos depois do ponto");
            while (m_p < m_end && digit(m_p))
                ++m_p;
        }
        if (m_p < m_end && (m_p->unicode() == 'e' || m_p->unicode() == 'E')) {
            // An exponent alone makes the number a Float, even when its value is whole, as in
            // "1E2".
            isFloat = true;
            ++m_p;
            if (m_p < m_end && (m_p->unicode() == '+' || m_p->unicode() == '-'))
                ++m_p;
            if (m_p == m_end || !digit(m_p))
                fail("número sem algarismos no expoente");
            while (m_p < m_end && digit(m_p))
                ++m_p;
        }
        // This constructor copies the characters, so the value does not depend on the input
        // buffer.
        return TRUVeJSONValue::ofKind(isFloat ? K::Float : K::Integer, QString(start, m_p - start));
    }

    // Starts on the first hex digit and leaves m_p behind the fourth. For 00e9 v goes 0, 0, 14,
    // 233.
    int hex4() {
        int v = 0;
        for (int i = 0; i < 4; ++i, ++m_p) {
            if (m_p == m_end)
                fail("o texto termina dentro de um escape \\u");
            const char16_t c = m_p->unicode();
            int d = -1;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            if (d < 0)
                fail("escape \\u sem quatro algarismos hexadecimais");
            v = v * 16 + d;
        }
        return v;
    }

    // Characters without escapes are not added one by one: run marks where the pending stretch
    // begins, and it is appended whole when an escape or the closing quote comes up.
    QString string() {
        const QChar* open = m_p++;
        QString out;
        const QChar* run = m_p;
        for (;;) {
            if (m_p == m_end)
                failAt(open, "texto sem aspas de fechamento");
            const char16_t c = m_p->unicode();
            if (c == '"') {
                out.append(run, m_p - run);
                ++m_p;
                return out;
            }
            if (c < 0x20)
                fail("caractere de controle dentro de um texto (use um escape)");
            // An unescaped pair is stepped over as a unit and stays in the pending stretch.
            // Looking at m_p[1] is allowed only after the test against m_end.
            if (QChar::isSurrogate(c)) {
                if (!(QChar::isHighSurrogate(c) && m_p + 1 < m_end &&
                      QChar::isLowSurrogate(m_p[1].unicode())))
                    fail("caractere UTF-16 incompleto");
                m_p += 2;
                continue;
            }
            if (c != '\\') {
                ++m_p;
                continue;
            }
            out.append(run, m_p - run);
            // Remembers the backslash, so that an unknown escape or a broken pair is reported
            // where it begins.
            const QChar* escape = m_p++;
            if (m_p == m_end)
                failAt(open, "texto sem aspas de fechamento");
            switch (m_p->unicode()) {
            case '"':
                out += QLatin1Char('"');
                break;
            case '\\':
                out += QLatin1Char('\\');
                break;
            case '/':
                out += QLatin1Char('/');
                break;
            case 'b':
                out += QLatin1Char('\b');
                break;
            case 'f':
                out += QLatin1Char('\f');
                break;
            case 'n':
                out += QLatin1Char('\n');
                break;
            case 'r':
                out += QLatin1Char('\r');
                break;
            case 't':
                out += QLatin1Char('\t');
                break;
            case 'u': {
                ++m_p;
                const int u = hex4();
                if (QChar::isLowSurrogate(char32_t(u)))
                    failAt(escape, "escape de um caractere UTF-16 incompleto");
                if (QChar::isHighSurrogate(char32_t(u))) {
                    // A high half written as an escape needs its low half as an escape too; an
                    // unescaped low surrogate after it is refused.
                    if (m_end - m_p < 2 || m_p[0].unicode() != '\\' || m_p[1].unicode() != 'u')
                        failAt(escape, "escape de um caractere UTF-16 incompleto");
                    m_p += 2;
                    const int low = hex4();
                    if (!QChar::isLowSurrogate(char32_t(low)))
                        failAt(escape, "escape de um caractere UTF-16 incompleto");
                    out += QChar(char16_t(u));
                    out += QChar(char16_t(low));
                } else {
                    out += QChar(char16_t(u));
                }
                // hex4() has already moved past the digits, so this case skips the increment below
                // the switch, which would swallow the next character.
                run = m_p;
                continue;
            }
            default:
                failAt(escape, "escape desconhecido");
            }
            // Steps over the escape letter; the next stretch starts behind it.
            run = ++m_p;
        }
    }

    void enter(int depth) {
        // Tested before the bracket is consumed, so the error points at the bracket that goes too
        // deep: depth 512 is still accepted, 513 is not.
        if (depth > kJSONMaxDepth)
            fail("mais de 512 objetos e listas aninhados");
        ++m_p;
        skipBlanks();
    }

    TRUVeJSONValue object(int depth) {
        enter(depth);
        TRUVeJSONValue v = TRUVeJSONValue::ofKind(K::Object, QString());
        // Refers to the vector inside the object owned by v, so ofKind must have created that
        // object for this kind.
        auto& members = v.m_object->m_members;
        if (m_p < m_end && m_p->unicode() == '}') {
            ++m_p;
            return v;
        }
        // Later duplicates are parsed and dropped; past a few members the names go into a set.
        QSet<QString> names;
        for (;;) {
            if (m_p == m_end)
                fail("o texto termina dentro de um objeto");
            if (m_p->unicode() != '"')
                fail(m_p->unicode() == '}' ? "vírgula antes do fim do objeto"
                                           : "esperava-se o nome de um membro entre aspas");
            QString name = string();
            skipBlanks();
            if (m_p == m_end || m_p->unicode() != ':')
                fail("esperava-se ':' depois do nome do membro");
            ++m_p;
            skipBlanks();
            // The value is read before the name is looked up, so a syntax error inside a
            // duplicate's value still rejects the whole text.
            TRUVeJSONValue item = value(depth);
            bool seen = false;
            // Up to 15 members the names are compared one by one. When a 16th distinct name
            // arrives, the 15 stored names are copied into the set and the new one joins them;
            // from then on the set alone decides, which keeps large objects from costing quadratic
            // time.
            if (members.size() < 16) {
                for (const auto& m : members)
                    if (m.first == name) {
                        seen = true;
                        break;
                    }
                if (!seen && members.size() == 15)
                    for (const auto& m : members)
                        names.insert(m.first);
            } else {
                seen = names.contains(name);
            }
            if (!seen) {
                // Must come before the emplace_back below, which moves name away. Every name
                // stored from the 16th on has to enter the set, or its duplicates would go
                // unnoticed.
                if (members.size() >= 15)
                    names.insert(name);
                members.emplace_back(std::move(name), std::move(item));
            }
            skipBlanks();
            if (m_p == m_end)
                fail("o texto termina dentro de um objeto");
            if (m_p->unicode() == '}') {
                ++m_p;
                return v;
            }
            if (m_p->unicode() != ',')
                fail("esperava-se ',' ou '}'");
            ++m_p;
            skipBlanks();
        }
    }

    TRUVeJSONValue array(int depth) {
        enter(depth);
        TRUVeJSONValue v = TRUVeJSONValue::ofKind(K::Array, QString());
        auto& items = v.m_array->m_items;
        if (m_p < m_end && m_p->unicode() == ']') {
            ++m_p;
            return v;
        }
        for (;;) {
            // An empty array has returned above, so a ']' here follows a comma: "[1,]" fails at
            // position 4. Text that ends here is reported by value().
            if (m_p < m_end && m_p->unicode() == ']')
                fail("vírgula antes do fim da lista");
            // The depth is passed on unchanged, so siblings share one level and only nesting
            // counts toward the limit.
            items.push_back(value(depth));
            skipBlanks();
            if (m_p == m_end)
                fail("o texto termina dentro de uma lista");
            if (m_p->unicode() == ']') {
                ++m_p;
                return v;
            }
            if (m_p->unicode() != ',')
                fail("esperava-se ',' ou ']'");
            ++m_p;
            skipBlanks();
        }
    }

    const QChar* m_begin;
    // Next unread character; it may equal m_end, so it is compared with m_end before being read.
    const QChar* m_p;
    const QChar* m_end;
};

// The parser lives only for this call, so the text need not stay alive afterwards.
TRUVeJSONValue ParseJSON(QStringView text) {
    return JsonParser(text).document();
}
