#include "fiscal/nfse/xml_proprio.h"

#include "platform/xml/xml_document.h"

#include <algorithm>

namespace talvex::nfse::xmlProprio {

namespace {

bool elemento(const TRUVeXmlNode& n) {
    return n.NodeType() == TRUVeXmlNodeType::ntElement;
}

} // namespace

const TRUVeXmlNode* primeiro(const TRUVeXmlNode* ANo, const QString& ANome) {
    if (!ANo)
        return nullptr;
    if (ANo->LocalName().compare(ANome, Qt::CaseInsensitive) == 0)
        return ANo;
    for (const auto& f : ANo->Childrens())
        if (const TRUVeXmlNode* r = elemento(*f) ? primeiro(f.get(), ANome) : nullptr)
            return r;
    return nullptr;
}

void copiar(const TRUVeXmlNode* ADe, TRUVeXmlNode* APara) {
    TRUVeXmlNode* n = APara->AddChild(ADe->LocalName());
    if (std::any_of(ADe->Childrens().begin(), ADe->Childrens().end(),
                    [](const auto& c) { return elemento(*c); }))
        copiarFilhos(ADe, n);
    else
        n->SetContent(ADe->Content());
}

void copiarFilhos(const TRUVeXmlNode* ADe, TRUVeXmlNode* APara) {
    for (const auto& f : ADe->Childrens())
        if (elemento(*f))
            copiar(f.get(), APara);
}

QString texto(TRUVeXmlDocument& ADoc) {
    ADoc.SetSaveOptions({TSaveOption::XML_SAVE_NO_DECL});
    return QString::fromUtf8(ADoc.Xml()).trimmed();
}

QString reenraizado(const QString& AXml, const QString& ANome, const QString& ARaiz) {
    TRUVeXmlDocument doc;
    doc.LoadFromXml(AXml);
    const TRUVeXmlNode* no = primeiro(doc.Root(), ANome);
    if (!no)
        return AXml;
    TRUVeXmlDocument saida(ARaiz);
    copiarFilhos(no, saida.Root());
    return texto(saida);
}

QString elementos(const std::vector<std::pair<QString, QString>>& AElementos) {
    TRUVeXmlDocument doc(QStringLiteral("x"));
    QString r;
    for (const auto& [tag, valor] : AElementos) {
        TRUVeXmlNode* n = doc.Root()->AddChild(tag);
        n->SetContent(valor);
        r += QString::fromUtf8(n->OuterXml());
    }
    return r;
}

} // namespace talvex::nfse::xmlProprio
