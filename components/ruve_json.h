#pragma once

// The JSON object tree of the component pack: objects keep their members in the order they were added,
// numbers keep the text they were read from (an amount goes into Currency from its digits, never through a
// double), and the writer gives one compact text, alike on every machine and under any process locale.

#include "components/components_exceptions.h"
#include "platform/base/currency.h"

#include <QAnyStringView>
#include <QString>
#include <QStringView>
#include <memory>
#include <utility>
#include <vector>

class TRUVeJSONObject;
class TRUVeJSONArray;

// One value of the tree. Integers ("12", "-3", also beyond 64 bits) and floating numbers ("12.0", "1E2") are
// kept apart as they were read; both keep their text.
class TRUVeJSONValue {
public:
    enum class Kind { Null, String, Integer, Float, Boolean, Object, Array };

    TRUVeJSONValue();
    ~TRUVeJSONValue();
    TRUVeJSONValue(TRUVeJSONValue&&) noexcept;
    TRUVeJSONValue& operator=(TRUVeJSONValue&&) noexcept;

    static TRUVeJSONValue null();
    static TRUVeJSONValue string(const QString& text);
    static TRUVeJSONValue integer(qint64 value);
    // Written by FloatToStr with "."; infinity and NaN have no JSON form and raise EJSONTypeError.
    static TRUVeJSONValue number(double value);
    // The exact amount without trailing zeros (100.0000 is 100).
    static TRUVeJSONValue amount(Currency value);
    static TRUVeJSONValue boolean(bool value);

    Kind kind() const { return m_kind; }
    bool isNull() const { return m_kind == Kind::Null; }
    bool isNumber() const { return m_kind == Kind::Integer || m_kind == Kind::Float; }
    // The string's content, or a number's text as read or written.
    const QString& text() const { return m_text; }
    const TRUVeJSONObject* object() const { return m_object.get(); }
    TRUVeJSONObject* object() { return m_object.get(); }
    const TRUVeJSONArray* array() const { return m_array.get(); }
    TRUVeJSONArray* array() { return m_array.get(); }

    // Typed reads. Null reads as the empty value ("", 0, false). A number read as text gives its general
    // text; an integer from a floating number is cut toward zero, from text read as an integer or else as a
    // "." decimal cut toward zero; true and false give 1 and 0 and "true" and "false". An object or array
    // raises EJSONTypeError; text that does not read, or an integer out of range, raises EConvertError.
    QString asString() const;
    int asInteger() const;
    qint64 asInt64() const;
    double asFloat() const;
    // Rounded to four decimals from the digits, halves to even (1.00015 gives 1.0002).
    Currency asCurrency() const;
    bool asBoolean() const;

    // The compact text of this value.
    QString toJSON() const;

private:
    friend class TRUVeJSONObject;
    friend class TRUVeJSONArray;
    friend class JsonParser;
    friend class JsonWriter;
    static TRUVeJSONValue ofKind(Kind kind, QString text);
    [[noreturn]] void wrongType(const char* expected) const;

    Kind m_kind = Kind::Null;
    bool m_bool = false;
    QString m_text;
    std::unique_ptr<TRUVeJSONObject> m_object;
    std::unique_ptr<TRUVeJSONArray> m_array;
};

// Members in insertion order. Setting a name again replaces its value in place; names are matched exactly
// and, in a parsed text that holds a name twice, the first occurrence counts (the later ones are dropped).
class TRUVeJSONObject {
public:
    TRUVeJSONObject();
    ~TRUVeJSONObject();
    TRUVeJSONObject(const TRUVeJSONObject&) = delete;
    TRUVeJSONObject& operator=(const TRUVeJSONObject&) = delete;

    // The text must hold one object (EJSONParseError for a syntax error, EJSONTypeError for another value).
    static std::unique_ptr<TRUVeJSONObject> Parse(const QString& text);

    int Count() const { return int(m_members.size()); }
    const QString& Name(int i) const { return m_members[size_t(i)].first; }
    const TRUVeJSONValue& Value(int i) const { return m_members[size_t(i)].second; }
    // Null when the member is absent.
    const TRUVeJSONValue* Find(QAnyStringView name) const;
    // Present and not null.
    bool Has(QAnyStringView name) const;

    TRUVeJSONObject& AddPair(const QString& name, const QString& value);
    TRUVeJSONObject& AddPair(const QString& name, const char* value) = delete; // say QStringLiteral
    TRUVeJSONObject& AddPair(const QString& name, int value);
    TRUVeJSONObject& AddPair(const QString& name, qint64 value);
    TRUVeJSONObject& AddPair(const QString& name, double value);
    TRUVeJSONObject& AddPair(const QString& name, Currency value);
    TRUVeJSONObject& AddPair(const QString& name, bool value);
    TRUVeJSONObject& AddPair(const QString& name, TRUVeJSONValue value);
    TRUVeJSONObject& AddNull(const QString& name);
    // The new (empty) child, kept by this object.
    TRUVeJSONObject& AddObject(const QString& name);
    TRUVeJSONArray& AddArray(const QString& name);

    // Typed reads of a member as TRUVeJSONValue's; an absent member reads as null.
    QString AsString(QAnyStringView name) const;
    int AsInteger(QAnyStringView name) const;
    qint64 AsInt64(QAnyStringView name) const;
    double AsFloat(QAnyStringView name) const;
    Currency AsCurrency(QAnyStringView name) const;
    bool AsBoolean(QAnyStringView name) const;
    // Null when absent or null; another kind raises EJSONTypeError.
    const TRUVeJSONObject* AsObject(QAnyStringView name) const;
    // Null when absent; null or another kind raises EJSONTypeError.
    const TRUVeJSONArray* AsArray(QAnyStringView name) const;

    QString ToJSON() const;

private:
    friend class JsonParser;
    friend class JsonWriter;
    TRUVeJSONValue& slot(const QString& name);
    int indexOf(QAnyStringView name) const;

    std::vector<std::pair<QString, TRUVeJSONValue>> m_members;
};

class TRUVeJSONArray {
public:
    TRUVeJSONArray();
    ~TRUVeJSONArray();
    TRUVeJSONArray(const TRUVeJSONArray&) = delete;
    TRUVeJSONArray& operator=(const TRUVeJSONArray&) = delete;

    int Count() const { return int(m_items.size()); }
    const TRUVeJSONValue& Value(int i) const { return m_items[size_t(i)]; }

    TRUVeJSONArray& Add(TRUVeJSONValue value);
    TRUVeJSONObject& AddObject();
    TRUVeJSONArray& AddArray();

    QString AsString(int i) const { return Value(i).asString(); }
    int AsInteger(int i) const { return Value(i).asInteger(); }
    double AsFloat(int i) const { return Value(i).asFloat(); }
    Currency AsCurrency(int i) const { return Value(i).asCurrency(); }
    // Null for a null element; another kind raises EJSONTypeError.
    const TRUVeJSONObject* AsObject(int i) const;

    QString ToJSON() const;

private:
    friend class JsonParser;
    friend class JsonWriter;
    std::vector<TRUVeJSONValue> m_items;
};

// Strict JSON (RFC 8259): no comments, trailing commas, single quotes, NaN or leading zeros; surrogate pairs
// decoded, lone surrogates refused; at most kJSONMaxDepth nested objects and arrays. Errors name the
// 1-based character position: "JSON inválido na posição 17: ...".
inline constexpr int kJSONMaxDepth = 512;
TRUVeJSONValue ParseJSON(QStringView text);
