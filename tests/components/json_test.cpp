/*
 * Tests the JSON classes in both directions. The writer tests build objects, compare the exact
 * text, then have Qt's own parser read it and check that our parser and writer reproduce it. The
 * reader tests parse small texts and check typed reads, with the error each bad value gives, and
 * the position and wording of syntax errors. The last one repeats reads and writes under a locale
 * with a decimal comma.
 */
#include "components/ruve_json.h"
#include "platform/base/convert_error.h"

#include "qstring_print.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <functional>

#include <gtest/gtest.h>

namespace {

// Walks both trees together and demands the same kind and value at each node. Members are looked
// up by name, since QJsonObject does not keep insertion order.
bool sameValue(const TRUVeJSONValue& v, const QJsonValue& q) {
    using K = TRUVeJSONValue::Kind;
    switch (v.kind()) {
    case K::Null:
        return q.isNull();
    case K::Boolean:
        return q.isBool() && q.toBool() == v.asBoolean();
    case K::String:
        return q.isString() && q.toString() == v.text();
    // Whole numbers are compared as 64-bit integers, because a double would take 9007199254740993
    // and 9007199254740992 for the same value. One too large for that, such as
    // 12345678901234567890, makes asInt64 throw and is compared as a double.
    case K::Integer: {
        qint64 exact = 0;
        try {
            exact = v.asInt64();
        } catch (const EConvertError&) {
            return q.isDouble() && q.toDouble() == v.asFloat();
        }
        return q.isDouble() && q.toInteger() == exact;
    }
    case K::Float:
        return q.isDouble() && q.toDouble() == v.asFloat();
    case K::Object: {
        const QJsonObject qo = q.toObject();
        // toObject gives an empty object for any other kind, so without isObject an empty object
        // of ours would equal a text or a number. The equal count shows that Qt has no member that
        // ours lacks; a name missing there yields an undefined value, which matches no kind.
        if (!q.isObject() || qo.size() != v.object()->Count())
            return false;
        for (int i = 0; i < v.object()->Count(); ++i)
            if (!sameValue(v.object()->Value(i), qo.value(v.object()->Name(i))))
                return false;
        return true;
    }
    case K::Array: {
        const QJsonArray qa = q.toArray();
        if (!q.isArray() || qa.size() != v.array()->Count())
            return false;
        for (int i = 0; i < v.array()->Count(); ++i)
            if (!sameValue(v.array()->Value(i), qa.at(i)))
                return false;
        return true;
    }
    }
    return false;
}

// Written text must mean the same to an independent reader, and reading it back and writing again must give
// the same bytes.
void expectIndependentAndStable(const QString& written) {
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(written.toUtf8(), &err);
    ASSERT_EQ(err.error, QJsonParseError::NoError) << written.toStdString();
    const TRUVeJSONValue ours = ParseJSON(written);
    EXPECT_TRUE(sameValue(ours, QJsonValue(doc.object()))) << written.toStdString();
    EXPECT_EQ(ours.toJSON(), written);
}

// U+0000 to U+001F in order, 32 characters. They are added one by one because a plain C string
// would end at the first.
QString allControls() {
    QString s;
    for (char16_t c = 0; c < 0x20; ++c)
        s += QChar(c);
    return s;
}

} // namespace

// Doubles are written with up to 15 significant digits, so 0.1 + 0.2 gives 0.3. They stay in plain
// form from 0.0001 to 999999999999999 and take an exponent outside that, as in 1E-5 and 1E15. A
// qint64 goes out whole, with all 16 digits of 2^53 + 1. An amount counts ten-thousandths: raw
// 101235 is 10.1235, and closing zeros are dropped.
TEST(JSONWriter, TextsNumbersAndAmountsInTheirFixedForms) {
    const struct {
        const char* name;
        std::function<void(TRUVeJSONObject&)> build;
        // UTF-8 text. Half a surrogate pair becomes U+FFFD, the bytes EF BF BD; the literal is
        // split after them because the letter a would be read as one more hex digit.
        const char* expected;
    } cases[] = {
        {"controls", [](auto& o) { o.AddPair(QStringLiteral("v"), allControls()); },
         R"({"v":"\u0000\u0001\u0002\u0003\u0004\u0005\u0006\u0007\b\t\n\u000b\f\r\u000e\u000f)"
         R"(\u0010\u0011\u0012\u0013\u0014\u0015\u0016\u0017\u0018\u0019\u001a\u001b\u001c\u001d\u001e\u001f"})"},
        {"quote, backslash, slash, accents, euro, pair",
         [](auto& o) { o.AddPair(QStringLiteral("v"), QStringLiteral("\"\\/ç€😀")); },
         "{\"v\":\"\\\"\\\\/ç€😀\"}"},
        {"half a surrogate pair",
         [](auto& o) { o.AddPair(QStringLiteral("v"), QString(QChar(0xD800)) + u'a'); },
         "{\"v\":\"\xEF\xBF\xBD"
         "a\"}"},
        {"escaped name", [](auto& o) { o.AddPair(QStringLiteral("a\"b"), 1); }, R"({"a\"b":1})"},
        {"zero", [](auto& o) { o.AddPair(QStringLiteral("v"), 0.0); }, R"({"v":0})"},
        {"-3.25", [](auto& o) { o.AddPair(QStringLiteral("v"), -3.25); }, R"({"v":-3.25})"},
        {"100.0", [](auto& o) { o.AddPair(QStringLiteral("v"), 100.0); }, R"({"v":100})"},
        {"0.1 + 0.2", [](auto& o) { o.AddPair(QStringLiteral("v"), 0.1 + 0.2); }, R"({"v":0.3})"},
        {"0.0001", [](auto& o) { o.AddPair(QStringLiteral("v"), 0.0001); }, R"({"v":0.0001})"},
        {"0.00001", [](auto& o) { o.AddPair(QStringLiteral("v"), 0.00001); }, R"({"v":1E-5})"},
        {"0.000015", [](auto& o) { o.AddPair(QStringLiteral("v"), 0.000015); }, R"({"v":1.5E-5})"},
        {"-0.0000015", [](auto& o) { o.AddPair(QStringLiteral("v"), -0.0000015); }, R"({"v":-1.5E-6})"},
        {"1E15", [](auto& o) { o.AddPair(QStringLiteral("v"), 1E15); }, R"({"v":1E15})"},
        {"999999999999999", [](auto& o) { o.AddPair(QStringLiteral("v"), 999999999999999.0); },
         R"({"v":999999999999999})"},
        {"2^53 + 1", [](auto& o) { o.AddPair(QStringLiteral("v"), qint64(9007199254740993)); },
         R"({"v":9007199254740993})"},
        {"amount 10.1235", [](auto& o) { o.AddPair(QStringLiteral("v"), Currency::fromRaw(101235)); },
         R"({"v":10.1235})"},
        {"amount 100.0000", [](auto& o) { o.AddPair(QStringLiteral("v"), Currency(100)); }, R"({"v":100})"},
        {"largest amount",
         [](auto& o) { o.AddPair(QStringLiteral("v"), Currency::fromRaw(9223372036854775807)); },
         R"({"v":922337203685477.5807})"},
        {"booleans and null",
         [](auto& o) {
             o.AddPair(QStringLiteral("t"), true);
             o.AddPair(QStringLiteral("f"), false);
             // Null needs its own call, since a null QString is written as an empty text, as the
             // next case shows.
             o.AddNull(QStringLiteral("n"));
         },
         R"({"t":true,"f":false,"n":null})"},
        {"insertion order, replaced in place, empty pairs kept",
         [](auto& o) {
             o.AddPair(QStringLiteral("z"), 1);
             o.AddPair(QStringLiteral("a"), QStringLiteral("x"));
             o.AddObject(QStringLiteral("o"));
             o.AddArray(QStringLiteral("l"));
             o.AddPair(QStringLiteral("s"), QString());
             // The second pair named "a" replaces the value but keeps the place, so 2.5 stands
             // between "z" and "o".
             o.AddPair(QStringLiteral("a"), 2.5);
             // AddArray returns a reference to the list inside o, so what is added through l shows
             // up in o's text.
             TRUVeJSONArray& l = o.AddArray(QStringLiteral("m"));
             l.Add(TRUVeJSONValue::integer(1));
             l.AddObject().AddPair(QStringLiteral("k"), QString());
             l.AddArray();
         },
         R"({"z":1,"a":2.5,"o":{},"l":[],"s":"","m":[1,{"k":""},[]]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each case, so that no pairs carry over.
        TRUVeJSONObject o;
        c.build(o);
        EXPECT_EQ(o.ToJSON(), QString::fromUtf8(c.expected));
        expectIndependentAndStable(o.ToJSON());
    }
    // JSON has no form for NaN, so it is refused when the value is made, before any text is
    // written.
    EXPECT_THROW(TRUVeJSONValue::number(std::nan("")), EJSONTypeError);
}

TEST(JSONWriter, ParsedTextComesBackCanonical) {
    // Blanks dropped, floats in FloatToStr's form, escapes as the writer makes them, later duplicates gone.
    const auto o = TRUVeJSONObject::Parse(QString::fromUtf8(
        " {\"a\" : 1.50 , \"b\":[ 1E2, -0.0, 12.0000, 0.5e-5 ],\"c\":\"\\u00e7\\/\\ud83d\\ude00\\u001F\","
        "\"a\":9, \"d\":12345678901234567890, \"e\": { } }\n"));
    EXPECT_EQ(o->ToJSON(), QString::fromUtf8(R"({"a":1.5,"b":[100,0,12,5E-6],"c":"ç/😀\u001f",)"
                                             R"("d":12345678901234567890,"e":{}})"));
    expectIndependentAndStable(o->ToJSON());
    // Beyond a double's range the number keeps its own text, still valid JSON.
    EXPECT_EQ(ParseJSON(QStringLiteral("[1E400]")).toJSON(), QStringLiteral("[1E400]"));
}

namespace {

// Read picks the accessor that readAs calls; Err is the outcome expected of it: a value, a wrong
// kind, or a text or number that can't be converted.
enum class Read { Str, Int, Int64, Float, Curr, Bool };
enum class Err { None, Type, Convert };

// Turns the result of each accessor into text, so that one table can hold the expected values of
// all six types.
QString readAs(const TRUVeJSONObject& o, Read r) {
    const QString k = QStringLiteral("v");
    switch (r) {
    case Read::Str:
        return o.AsString(k);
    case Read::Int:
        return QString::number(o.AsInteger(k));
    case Read::Int64:
        return QString::number(o.AsInt64(k));
    case Read::Float:
        // 17 digits are enough to tell any two doubles apart, so a small reading error would show;
        // 2.5 still prints as 2.5.
        return QString::number(o.AsFloat(k), 'g', 17);
    case Read::Curr:
        return o.AsCurrency(k).toString();
    case Read::Bool:
        return o.AsBoolean(k) ? QStringLiteral("1") : QStringLiteral("0");
    }
    return {};
}

} // namespace

// Null and absent members read as zero or an empty text, but an empty text is no number and fails
// to convert. Objects and lists are of the wrong kind for these reads. Whole-number reads cut
// towards zero, 12.7 to 12 and -12.7 to -12, and fail outside their range. Numbers held in texts
// may have blanks around them but need a decimal point, not a comma.
TEST(JSONReader, TypedReadsWithTheirErrors) {
    const struct {
        const char* member; // the text after {"v": ; empty for an absent member
        // For amounts, a fifth decimal at exactly half goes to the even neighbour: 1.00015 and
        // 1.00025 both give 1.0002, while 1.000250001 is past half and gives 1.0003. The largest
        // amount, 922337203685477.5807, has more digits than a double can hold, so the read can't
        // pass through one.
        Read read;
        // Used only when err is None; the failing cases leave it empty.
        const char* expected;
        Err err;
    } cases[] = {
        {"\"abc\"", Read::Str, "abc", Err::None},
        {"1.5", Read::Str, "1.5", Err::None},
        {"1E2", Read::Str, "100", Err::None},
        {"12345678901234567890", Read::Str, "12345678901234567890", Err::None},
        {"true", Read::Str, "true", Err::None},
        {"false", Read::Str, "false", Err::None},
        {"null", Read::Str, "", Err::None},
        {"", Read::Str, "", Err::None},
        {"{}", Read::Str, "", Err::Type},
        {"[]", Read::Str, "", Err::Type},

        {"12", Read::Int, "12", Err::None},
        {"12.7", Read::Int, "12", Err::None},
        {"-12.7", Read::Int, "-12", Err::None},
        {"1E2", Read::Int, "100", Err::None},
        {"\" 35 \"", Read::Int, "35", Err::None},
        {"\"12.9\"", Read::Int, "12", Err::None},
        {"\"-12.9\"", Read::Int, "-12", Err::None},
        {"true", Read::Int, "1", Err::None},
        {"false", Read::Int, "0", Err::None},
        {"null", Read::Int, "0", Err::None},
        {"", Read::Int, "0", Err::None},
        {"\"\"", Read::Int, "", Err::Convert},
        {"\"trinta\"", Read::Int, "", Err::Convert},
        {"\"12,5\"", Read::Int, "", Err::Convert},
        {"2147483648", Read::Int, "", Err::Convert},
        {"\"2147483648\"", Read::Int, "", Err::Convert},
        {"-2147483648", Read::Int, "-2147483648", Err::None},
        {"3E9", Read::Int, "", Err::Convert},
        {"{}", Read::Int, "", Err::Type},
        {"9223372036854775807", Read::Int64, "9223372036854775807", Err::None},
        {"-9223372036854775808", Read::Int64, "-9223372036854775808", Err::None},
        {"12345678901234567890", Read::Int64, "", Err::Convert},
        {"1E19", Read::Int64, "", Err::Convert},

        {"2.5", Read::Float, "2.5", Err::None},
        {"\"2.5\"", Read::Float, "2.5", Err::None},
        {"\"2,5\"", Read::Float, "", Err::Convert},
        {"\"\"", Read::Float, "", Err::Convert},
        {"true", Read::Float, "1", Err::None},
        {"[1]", Read::Float, "", Err::Type},

        {"1.00015", Read::Curr, "1.0002", Err::None},
        {"1.00025", Read::Curr, "1.0002", Err::None},
        {"1.000250001", Read::Curr, "1.0003", Err::None},
        {"10.12346", Read::Curr, "10.1235", Err::None},
        {"10.12344", Read::Curr, "10.1234", Err::None},
        {"-10.12345", Read::Curr, "-10.1234", Err::None},
        {"1.5E2", Read::Curr, "150", Err::None},
        {"15E-5", Read::Curr, "0.0002", Err::None},
        {"5E-5", Read::Curr, "0", Err::None},
        {"1E-400", Read::Curr, "0", Err::None},
        {"922337203685477.5807", Read::Curr, "922337203685477.5807", Err::None},
        {"922337203685477.5808", Read::Curr, "", Err::Convert},
        {"1E400", Read::Curr, "", Err::Convert},
        {"\" 1.23456 \"", Read::Curr, "1.2346", Err::None},
        {"\"1,5\"", Read::Curr, "", Err::Convert},
        {"\"\"", Read::Curr, "", Err::Convert},
        {"", Read::Curr, "0", Err::None},
        {"{}", Read::Curr, "", Err::Type},

        {"true", Read::Bool, "1", Err::None},
        {"\"false\"", Read::Bool, "0", Err::None},
        {"0", Read::Bool, "0", Err::None},
        {"\"talvez\"", Read::Bool, "", Err::Convert},
    };
    for (const auto& c : cases) {
        // An empty member gives {} with no "v" at all, which is a different case from a "v" that
        // is null.
        const QString text =
            *c.member ? QStringLiteral("{\"v\":%1}").arg(QString::fromUtf8(c.member)) : QStringLiteral("{}");
        SCOPED_TRACE(text.toStdString() + " read " + std::to_string(int(c.read)));
        const auto o = TRUVeJSONObject::Parse(text);
        switch (c.err) {
        case Err::None:
            EXPECT_EQ(readAs(*o, c.read), QString::fromUtf8(c.expected));
            break;
        case Err::Type:
            EXPECT_THROW(readAs(*o, c.read), EJSONTypeError);
            break;
        case Err::Convert:
            EXPECT_THROW(readAs(*o, c.read), EConvertError);
            break;
        }
    }
}

TEST(JSONReader, KindsDuplicatesObjectsAndArrays) {
    const auto o = TRUVeJSONObject::Parse(QStringLiteral(
        R"({"i":12,"f":12.0,"e":1E2,"a":1,"a":2,"n":null,"o":{"x":1},"l":[null,{"y":2},"t"],"s":"x"})"));
    EXPECT_EQ(o->Find(u"i")->kind(), TRUVeJSONValue::Kind::Integer);
    // The kind follows the spelling, not the value: 12.0 and 1E2 are whole, but a point or an
    // exponent makes them Float.
    EXPECT_EQ(o->Find(u"f")->kind(), TRUVeJSONValue::Kind::Float);
    EXPECT_EQ(o->Find(u"e")->kind(), TRUVeJSONValue::Kind::Float);
    EXPECT_EQ(o->AsInteger(u"a"), 1) << "the first of duplicates counts";
    // Nine pairs are written and the second "a" is dropped; the null member still counts.
    EXPECT_EQ(o->Count(), 8);
    EXPECT_EQ(o->Find(u"A"), nullptr) << "names are matched with regard to case";
    // Has is false for a member that is there but null, so it tells whether there is a value, not
    // whether the name exists.
    EXPECT_FALSE(o->Has(u"n"));
    EXPECT_TRUE(o->Has(u"s"));

    EXPECT_EQ(o->AsObject(u"o")->AsInteger(u"x"), 1);
    // For an object, null and absent both give a null pointer. A list is stricter: absent gives a
    // null pointer, but null throws.
    EXPECT_EQ(o->AsObject(u"n"), nullptr);
    EXPECT_EQ(o->AsObject(u"absent"), nullptr);
    EXPECT_THROW(o->AsObject(u"s"), EJSONTypeError);
    EXPECT_THROW(o->AsObject(u"l"), EJSONTypeError);

    const TRUVeJSONArray* l = o->AsArray(u"l");
    // Stops the test here if there is no list, as the lines below go through the pointer.
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->Count(), 3);
    EXPECT_EQ(l->AsObject(0), nullptr);
    EXPECT_EQ(l->AsObject(1)->AsInteger(u"y"), 2);
    EXPECT_THROW(l->AsObject(2), EJSONTypeError);
    EXPECT_EQ(o->AsArray(u"absent"), nullptr);
    EXPECT_THROW(o->AsArray(u"n"), EJSONTypeError) << "null where a list is expected";
    EXPECT_THROW(o->AsArray(u"o"), EJSONTypeError);

    // Caught by hand because the message is checked too: it names the kind found, the kind wanted
    // and the key.
    try {
        o->AsString(u"o");
        ADD_FAILURE();
    } catch (const EJSONTypeError& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Valor JSON do tipo objeto onde se espera texto (chave \"o\")."));
    }
    // Parse accepts only an object at the top level, while ParseJSON also takes a list.
    EXPECT_THROW(TRUVeJSONObject::Parse(QStringLiteral("[1, 2]")), EJSONTypeError);
}

// Positions count from 1 and point at the character where reading can't go on, or one past the end
// when the text stops short: "-" fails at 2. A comma before a closing bracket is reported at the
// bracket, so "[1,2,]" gives 6, but an unclosed text is reported at its opening quote.
TEST(JSONReader, InvalidTextsFailWithTheirPosition) {
    // The 513th bracket is the first one too many, so the error comes there and not at the 600th.
    const QString deep = QString(600, QLatin1Char('[')) + QString(600, QLatin1Char(']'));
    const QString justDeepEnough = QString(512, QLatin1Char('[')) + QString(512, QLatin1Char(']'));
    const struct {
        QString text;
        int position;
        const char* what;
    } cases[] = {
        {QStringLiteral("[1,2,]"), 6, "vírgula antes do fim da lista"},
        {QStringLiteral("{\"a\":1,}"), 8, "vírgula antes do fim do objeto"},
        {QStringLiteral("{\"a\":\"abc}"), 6, "texto sem aspas de fechamento"},
        {QStringLiteral("-"), 2, "número sem algarismos"},
        {QStringLiteral("[-]"), 3, "número sem algarismos"},
        {deep, 513, "mais de 512 objetos e listas aninhados"},
        {QStringLiteral("[\"a\tb\"]"), 4, "caractere de controle dentro de um texto (use um escape)"},
        {QStringLiteral("{'a':1}"), 2, "esperava-se o nome de um membro entre aspas"},
        {QStringLiteral("[NaN]"), 2,
         "esperava-se um valor (objeto, lista, texto, número, true, false ou null)"},
        {QStringLiteral("// nota\n{}"), 1,
         "esperava-se um valor (objeto, lista, texto, número, true, false ou null)"},
        {QStringLiteral("[01]"), 3, "número com zero à esquerda"},
        {QStringLiteral("[1.]"), 4, "número sem algarismos depois do ponto"},
        {QStringLiteral("[1e]"), 4, "número sem algarismos no expoente"},
        {QStringLiteral("{} {}"), 4, "há texto depois do fim do documento"},
        {QStringLiteral("[\"\\ud800\"]"), 3, "escape de um caractere UTF-16 incompleto"},
        {QStringLiteral("[\"\\x\"]"), 3, "escape desconhecido"},
        {QStringLiteral("{\"a\" 1}"), 6, "esperava-se ':' depois do nome do membro"},
        {QStringLiteral("[1 2]"), 4, "esperava-se ',' ou ']'"},
        {QStringLiteral("[tru]"), 2,
         "esperava-se um valor (objeto, lista, texto, número, true, false ou null)"},
        {QString(), 1, "o texto termina onde se espera um valor"},
        {QStringLiteral("{\"a\":[1,"), 9, "o texto termina onde se espera um valor"},
    };
    for (const auto& c : cases) {
        // Cut to 40 characters, as the deeply nested case is 1200 long.
        SCOPED_TRACE(c.text.left(40).toStdString());
        try {
            ParseJSON(c.text);
            ADD_FAILURE() << "parsed";
        } catch (const EJSONParseError& e) {
            // The whole sentence is compared, so a change of wording breaks this test as much as a
            // wrong position.
            EXPECT_EQ(e.Message(), QStringLiteral("JSON inválido na posição %1: %2.")
                                       .arg(c.position)
                                       .arg(QString::fromUtf8(c.what)));
        }
    }
    // Exactly 512 levels are still accepted, and the writer gives them back unchanged.
    EXPECT_EQ(ParseJSON(justDeepEnough).toJSON(), justDeepEnough);
}

TEST(JSONReader, DecimalCommaLocaleChangesNothing) {
    const QString text = QStringLiteral(R"({"d":-3.25,"e":1.5E-6,"c":10.1235,"s":"2.5"})");
    // Reads numbers, an amount and a number in a text, writes them again, then appends two plain
    // reads. The expected end "-3.252" is "-3.25" from AsString followed by "2", the text "2.5"
    // cut to a whole number.
    const auto run = [&] {
        const auto o = TRUVeJSONObject::Parse(text);
        TRUVeJSONObject w;
        w.AddPair(QStringLiteral("d"), o->AsFloat(u"d"));
        w.AddPair(QStringLiteral("e"), o->AsFloat(u"e"));
        w.AddPair(QStringLiteral("c"), o->AsCurrency(u"c"));
        w.AddPair(QStringLiteral("s"), o->AsFloat(u"s"));
        return w.ToJSON() + o->AsString(u"d") + QString::number(o->AsInteger(u"s"));
    };
    const QString plain = run();
    EXPECT_EQ(plain, QStringLiteral(R"({"d":-3.25,"e":1.5E-6,"c":10.1235,"s":2.5}-3.252)"));
    // A QLocale made without arguments is a copy of the current default, kept here to be put back.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const QString brazil = run();
    // Restored before the check, so that tests run later in the same process don't inherit the
    // Brazilian locale.
    QLocale::setDefault(before);
    EXPECT_EQ(brazil, plain);
}
