#include "platform/xml/escrita_no.h"
#include "platform/xml/xml_document.h"
#include "test_paths.h"

#include <QDirIterator>
#include <QFile>
#include <functional>

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

namespace {

using talvex::dfe::textoComEscopo;

QByteArray dump(xmlDocPtr d, xmlNodePtr n) {
    xmlBufferPtr b = xmlBufferCreate();
    xmlNodeDump(b, d, n, 0, 0);
    QByteArray r(reinterpret_cast<const char*>(xmlBufferContent(b)), xmlBufferLength(b));
    xmlBufferFree(b);
    return r;
}

xmlDocPtr ler(const QByteArray& xml, const char* codificacao = nullptr) {
    return xmlReadMemory(xml.constData(), int(xml.size()), nullptr, codificacao,
                         XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
}

void cadaElemento(xmlNodePtr n, const std::function<void(xmlNodePtr)>& f) {
    for (; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE) {
            f(n);
            cadaElemento(n->children, f);
        }
}

// Every element of the document written alone: as libxml2 writes it when nothing above it declares a
// namespace, else as a document that parses and is written back by libxml2 to the same bytes (its
// declarations from outside included).
void conferirDocumento(const QByteArray& xml, const std::string& origem) {
    xmlDocPtr d = ler(xml);
    ASSERT_NE(d, nullptr) << origem;
    cadaElemento(xmlDocGetRootElement(d), [&](xmlNodePtr e) {
        const QByteArray texto = textoComEscopo(e);
        bool deFora = false;
        for (xmlNodePtr p = e->parent; p && p->type == XML_ELEMENT_NODE; p = p->parent)
            deFora = deFora || p->nsDef;
        if (!deFora) {
            EXPECT_EQ(texto, dump(d, e)) << origem;
            return;
        }
        xmlDocPtr sozinho = ler(texto, d->encoding ? "UTF-8" : nullptr);
        ASSERT_NE(sozinho, nullptr) << origem << ": " << texto.toStdString();
        EXPECT_EQ(texto, dump(sozinho, xmlDocGetRootElement(sozinho))) << origem << " <" << e->name << ">";
        xmlFreeDoc(sozinho);
    });
    xmlFreeDoc(d);
}

} // namespace

TEST(EscritaNo, WritesWhatLibxml2WritesForEveryElement) {
    const char* const casos[] = {
        // Escapes in texts and attributes, empty elements, CDATA split at "]]>", prefixed attributes.
        "<a xmlns=\"urn:x\" xmlns:p=\"urn:p\"><p:b p:at=\"1&amp;2&lt;3&gt;&quot;'\tx&#10;y&#13;z&#9;\">"
        "t&amp;&lt;&gt;\"'\xc3\xa9&#13;\n\t</p:b><c/><d></d><e><![CDATA[x]]]]><![CDATA[>y]]></e>"
        "<f><![CDATA[]]></f></a>",
        // Beyond ASCII in an attribute: written by the document's encoding (none declared, a declared one).
        "<a at=\"\xc3\xa9\"><b at=\"\xc3\xa9\">\xc3\xa9</b></a>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a><b at=\"\xe9\">\xe9</b></a>",
        // Comments and processing instructions inside, a redeclared and a shadowed prefix.
        "<r xmlns:p=\"urn:1\" xmlns=\"urn:d\"><p:s xmlns:p=\"urn:2\"><p:t><!--c--><?pi d?><u/></p:t></p:s>"
        "<v xmlns=\"\"><w p:x=\"1\"/></v></r>",
        // Namespace names libxml2 quotes otherwise.
        "<r xmlns:q=\"urn:'q\"><s/></r>",
    };
    for (const char* c : casos)
        conferirDocumento(QByteArray(c), c);
}

TEST(EscritaNo, EveryFixtureElementReadsBackAsItself) {
    int documentos = 0;
    for (const char* pasta : {"nfse", "nfe"}) {
        QDirIterator it(talvex::test::fixturePath(QString::fromLatin1(pasta)), {QStringLiteral("*.xml")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.size() > 256 * 1024 || !f.open(QIODevice::ReadOnly))
                continue;
            const QByteArray xml = f.readAll();
            if (xmlDocPtr d = ler(xml)) {
                xmlFreeDoc(d);
                conferirDocumento(xml, f.fileName().toStdString());
                ++documentos;
            }
        }
    }
    EXPECT_GT(documentos, 20);
}

TEST(EscritaNo, AnInnerNoteDeclaresWhatItUsesFromAbove) {
    const QByteArray xml = "<ns1:Resp xmlns:ns1=\"urn:r\" xmlns=\"urn:n\" xmlns:x=\"urn:x\"><ns1:Lista>"
                           "<Comp xmlns:x=\"urn:y\" Id=\"a&amp;b\"><ns1:N>1 &amp; 2</ns1:N></Comp>"
                           "</ns1:Lista></ns1:Resp>";
    xmlDocPtr d = ler(xml);
    ASSERT_NE(d, nullptr);
    const xmlNodePtr comp = xmlDocGetRootElement(d)->children->children;
    EXPECT_EQ(textoComEscopo(comp), QByteArray("<Comp xmlns:x=\"urn:y\" xmlns:ns1=\"urn:r\" xmlns=\"urn:n\" "
                                               "Id=\"a&amp;b\"><ns1:N>1 &amp; 2</ns1:N></Comp>"));
    xmlFreeDoc(d);
}
