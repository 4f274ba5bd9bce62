/*
 * Turns JSON into an XML tree under a root element named json, so that replies in either format
 * can be read as XML. Both documento overloads build the root, then anexar and membros call each
 * other down the nesting: the first creates a named element, the second fills it.
 */
#include "fiscal/nfse/json_proprio.h"

#include "components/ruve_json.h"
#include "platform/xml/xml_document.h"

#include <QRegularExpression>
#include <libxml/tree.h>

namespace talvex::nfse::jsonProprio {

namespace {

// Accepts a letter or underscore first, then letters, digits, underscores, dots and hyphens,
// accented letters included: "_id" passes, "2via" and "a b" do not. Names beginning with xml in
// any case are reserved by the XML standard.
bool nomeXml(const QString& ANome) {
    static const QRegularExpression nome(QStringLiteral("^[^\\W\\d][\\w.-]*$"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    return nome.match(ANome).hasMatch() && !ANome.startsWith(QLatin1String("xml"), Qt::CaseInsensitive);
}

void anexar(TRUVeXmlDocument& d, TRUVeXmlNode& APai, const QString& ANome, const TRUVeJSONValue& v);

void membros(TRUVeXmlDocument& d, TRUVeXmlNode& ANo, const TRUVeJSONValue& v) {
    using K = TRUVeJSONValue::Kind;
    switch (v.kind()) {
    case K::Object:
        for (int i = 0; i < v.object()->Count(); ++i)
            anexar(d, ANo, v.object()->Name(i), v.object()->Value(i));
        break;
    // Reached only when the whole text is an array, since anexar unrolls nested ones: [1,2] gives
    // two item elements.
    case K::Array:
        for (int i = 0; i < v.array()->Count(); ++i)
            anexar(d, ANo, QStringLiteral("item"), v.array()->Value(i));
        break;
    // The element already exists, so a null member stays present but empty.
    case K::Null:
        break;
    default: {
        // The text as it is (no markup, no entity in it is read).
        const QByteArray t = (v.kind() == K::Boolean ? v.asString() : v.text()).toUtf8();
        // The length is in UTF-8 bytes, not characters.
        xmlNodeAddContentLen(ANo.xmlNode(), reinterpret_cast<const xmlChar*>(t.constData()), int(t.size()));
    }
    }
}

void anexar(TRUVeXmlDocument& d, TRUVeXmlNode& APai, const QString& ANome, const TRUVeJSONValue& v) {
    // An unusable name drops the member with everything beneath it.
    if (!nomeXml(ANome))
        return;
    // The member name repeats for each entry: "a":[1,[2,3]] gives three sibling elements a, and an
    // empty array gives none.
    if (v.kind() == TRUVeJSONValue::Kind::Array) {
        // An array of arrays: each inner one an element of the same name.
        for (int i = 0; i < v.array()->Count(); ++i)
            anexar(d, APai, ANome, v.array()->Value(i));
        return;
    }
    std::unique_ptr<TRUVeXmlNode> no = d.CreateElement(ANome);
    membros(d, *no, v);
    // Ownership passes to the parent here, so the element is filled beforehand.
    APai.AppendChild(std::move(no));
}

} // namespace

std::unique_ptr<TRUVeXmlDocument> documento(const QString& AJson) {
    const TRUVeJSONValue v = ParseJSON(AJson);
    auto d = std::make_unique<TRUVeXmlDocument>();
    std::unique_ptr<TRUVeXmlNode> raiz = d->CreateElement(QStringLiteral("json"));
    membros(*d, *raiz, v);
    d->SetRoot(std::move(raiz));
    return d;
}

std::unique_ptr<TRUVeXmlDocument> documento(const TRUVeJSONObject& AObjeto) {
    auto d = std::make_unique<TRUVeXmlDocument>();
    std::unique_ptr<TRUVeXmlNode> raiz = d->CreateElement(QStringLiteral("json"));
    for (int i = 0; i < AObjeto.Count(); ++i)
        anexar(*d, *raiz, AObjeto.Name(i), AObjeto.Value(i));
    d->SetRoot(std::move(raiz));
    return d;
}

} // namespace talvex::nfse::jsonProprio
