// The XML model every reader walks: any bytes either load into a tree that can be walked and written back,
// or raise the model's exception.
#include "platform/xml/xml_document.h"

#include <cstddef>
#include <cstdint>

namespace {

void walk(TRUVeXmlNode* node, int depth) {
    if (!node || depth > 200)
        return;
    (void)node->Name();
    (void)node->LocalName();
    (void)node->Content();
    TRUVeXmlAttribute* a = nullptr;
    while (node->GetNextAttribute(a))
        (void)a->Content();
    TRUVeXmlNode* child = nullptr;
    while (node->GetNextChild(child))
        walk(child, depth + 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TRUVeXmlDocument doc;
    try {
        doc.LoadFromXml(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
        walk(doc.Root(), 0);
        (void)doc.Xml();
    } catch (const ERUVeException&) {
    }
    return 0;
}
