#include "fiscal/dfe/c14n.h"

#include "platform/xml/xml_document.h"
#include "test_paths.h"

#include <QDirIterator>
#include <QFile>
#include <QMap>

#include <gtest/gtest.h>
#include <libxml/c14n.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <algorithm>
#include <memory>

namespace c14n_test {

struct DocFree {
    void operator()(xmlDocPtr d) const { xmlFreeDoc(d); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocFree>;

xmlNodePtr porNome(xmlNodePtr n, const char* nome) {
    for (; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (xmlStrEqual(n->name, reinterpret_cast<const xmlChar*>(nome)))
            return n;
        if (xmlNodePtr f = porNome(n->children, nome))
            return f;
    }
    return nullptr;
}

// The canonical form the parse without a tree gives for the first element of the name.
std::string semArvore(const QByteArray& xml, const QByteArray& apex, bool exclusive) {
    talvex::dfe::LeituraAssinatura l;
    if (!talvex::dfe::lerParaAssinar(xml, {apex, {}, {}, {}, exclusive}, l))
        return "(left to the tree)";
    return l.canonico.toStdString();
}

// libxml2's canonical form of the element's subtree taken as the node set of the usual subset expression.
QByteArray daLibxml(xmlDocPtr doc, const char* apex, bool exclusive) {
    xmlXPathContextPtr ctx = xmlXPathNewContext(doc);
    const QByteArray expr =
        QByteArray("(//. | //@* | //namespace::*)[ancestor-or-self::*[local-name()='") + apex + "']]";
    xmlXPathObjectPtr set = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(expr.constData()), ctx);
    xmlChar* out = nullptr;
    const int n =
        set ? xmlC14NDocDumpMemory(doc, set->nodesetval, exclusive ? XML_C14N_EXCLUSIVE_1_0 : XML_C14N_1_0,
                                   nullptr, 0, &out)
            : -1;
    QByteArray r = n >= 0 ? QByteArray(reinterpret_cast<const char*>(out), n) : QByteArray("(failed)");
    xmlFree(out);
    xmlXPathFreeObject(set);
    xmlXPathFreeContext(ctx);
    return r;
}

// Documents whose canonical form has a trap in it: namespaces inherited, redeclared, undeclared, unused,
// prefixed or not; attributes before xmlns and in several namespaces; xml: attributes of ancestors; escapes
// in text, attributes and instructions; comments, CDATA and non-ASCII text.
TEST(CanonicalSubtreeTest, MatchesLibxml2ForTrickyDocuments) {
    struct Caso {
        const char* nome;
        const char* xml;
        const char* apex;
    };
    const Caso casos[] = {
        {"default namespace from the parent",
         "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe1\" "
         "versao=\"4.00\"><ide><cUF>35</cUF>"
         "</ide><det nItem=\"1\"><prod/></det></infNFe></NFe>",
         "infNFe"},
        {"prefixed document",
         "<n:NFe xmlns:n=\"http://www.portalfiscal.inf.br/nfe\"><n:infNFe versao=\"4.00\" "
         "Id=\"NFe1\"><n:a>1</n:a>"
         "<n:b n:c=\"2\"/></n:infNFe></n:NFe>",
         "infNFe"},
        {"attributes before xmlns",
         "<NFe><infNFe versao=\"4.00\" Id=\"NFe1\" "
         "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><a>1</a></infNFe>"
         "</NFe>",
         "infNFe"},
        {"unused and inherited prefixes, nested redeclarations",
         "<r xmlns=\"urn:a\" xmlns:b=\"urn:b\" xmlns:c=\"urn:c\" "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
         "<x:e xmlns:x=\"urn:x\" b:k=\"1\" z=\"2\" a=\"3\"><f xmlns=\"urn:a\" xmlns:b=\"urn:b2\" "
         "b:k=\"4\">t</f>"
         "<b:g xmlns:c=\"urn:c\"><c:h xsi:nil=\"true\"/></b:g></x:e></r>",
         "e"},
        {"default namespace undeclared below the apex",
         "<r xmlns=\"urn:a\"><e><f xmlns=\"\"><g xmlns=\"urn:a\"/><h/></f></e></r>", "e"},
        {"default namespace undeclared at the apex", "<r xmlns=\"urn:a\"><e xmlns=\"\"><f/></e></r>", "e"},
        {"no namespace at all, an undeclaration with nothing to undo",
         "<r><e a=\"1\"><f xmlns=\"\"/></e></r>", "e"},
        {"escapes",
         "<r><e a=\"&quot;&amp;&lt;&gt;&#9;&#10;&#13;'\">&amp;&lt;&gt;&#13;\"'<![CDATA[<&>]]><!-- c -->"
         "<?pi a&#13;b?><?vazio?>\xC3\xA9\xE2\x82\xAC</e></r>",
         "e"},
        {"xml: attributes of ancestors",
         "<r xml:lang=\"pt\" xml:space=\"preserve\"><s xml:lang=\"es\"><e xml:lang=\"en\" b=\"1\"><f "
         "xml:lang=\"pt\"/>"
         "</e></s></r>",
         "e"},
        {"attributes of several namespaces, one namespace under two prefixes",
         "<r xmlns:a=\"urn:z\" xmlns:b=\"urn:y\" xmlns:c=\"urn:z\"><e c:y=\"0\" a:x=\"1\" b:x=\"2\" "
         "b:a=\"3\" c=\"4\" "
         "B=\"5\"/></r>",
         "e"},
        {"a prefix declared again with the same and with another namespace",
         "<r xmlns:p=\"urn:p\"><e xmlns:p=\"urn:p\"><p:f xmlns:p=\"urn:q\"><p:g "
         "xmlns:p=\"urn:q\"/></p:f><p:h/></e></r>",
         "e"},
        {"a signature under a document of another default namespace",
         "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" xmlns:q=\"urn:q\"><Signature "
         "xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo><CanonicalizationMethod Algorithm=\"x:y\">"
         "</CanonicalizationMethod><Reference "
         "URI=\"#NFe1\"><DigestValue>abc=</DigestValue></Reference></SignedInfo>"
         "</Signature></NFe>",
         "SignedInfo"},
        {"blanks between elements", "<r xmlns=\"urn:a\">\n  <e>\n    <f> x </f>\t\n  </e>\n</r>", "e"},
    };
    for (const Caso& c : casos) {
        QString erro;
        DocPtr doc(talvex::dfe::parseXmlDocument(QByteArray(c.xml), erro));
        ASSERT_TRUE(doc) << c.nome << ": " << erro.toStdString();
        xmlNodePtr apex = porNome(xmlDocGetRootElement(doc.get()), c.apex);
        ASSERT_TRUE(apex) << c.nome;
        for (const bool exclusivo : {false, true}) {
            SCOPED_TRACE(std::string(c.nome) + (exclusivo ? " (exclusive)" : " (inclusive)"));
            const std::string libxml2 = daLibxml(doc.get(), c.apex, exclusivo).toStdString();
            QByteArray nosso;
            ASSERT_TRUE(talvex::dfe::canonicalSubtree(apex, exclusivo, nosso));
            EXPECT_EQ(nosso.toStdString(), libxml2);
            EXPECT_EQ(semArvore(c.xml, c.apex, exclusivo), libxml2);
        }
    }
}

void comId(xmlNodePtr n, QList<xmlNodePtr>& out) {
    for (; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE) {
            if (xmlHasProp(n, reinterpret_cast<const xmlChar*>("Id")))
                out << n;
            comId(n->children, out);
        }
}

QByteArray idDe(xmlNodePtr n) {
    xmlChar* id = xmlGetProp(n, reinterpret_cast<const xmlChar*>("Id"));
    const QByteArray r(reinterpret_cast<const char*>(id));
    xmlFree(id);
    return r;
}

// Every element a real document signs (each one with an Id in the repository's documents: NF-e, CT-e and
// MDF-e, prefixed copies and protocol envelopes among them) comes out as libxml2 gives it.
TEST(CanonicalSubtreeTest, MatchesLibxml2ForTheSignedElementsOfRealDocuments) {
    int elementos = 0;
    QDirIterator it(talvex::test::fixturePath(QString()), {QStringLiteral("*.xml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray texto = f.readAll();
        QString erro;
        DocPtr doc(talvex::dfe::parseXmlDocument(texto, erro));
        if (!doc)
            continue; // the refusal fixtures
        QList<xmlNodePtr> assinados;
        comId(xmlDocGetRootElement(doc.get()), assinados);
        for (xmlNodePtr apex : assinados) {
            // The reference subset: this element's subtree, found by its own Id (the samples made from a
            // schema repeat one Id everywhere; those elements cannot be named that way).
            const QByteArray id = idDe(apex);
            if (std::count_if(assinados.begin(), assinados.end(),
                              [&](xmlNodePtr o) { return idDe(o) == id; }) > 1)
                continue;
            const QByteArray nome = reinterpret_cast<const char*>(apex->name);
            const QByteArray expr = "(//. | //@* | //namespace::*)[ancestor-or-self::*[@Id='" + id + "']]";
            for (const bool exclusivo : {false, true}) {
                SCOPED_TRACE((f.fileName() + QLatin1Char(' ') + QString::fromUtf8(nome)).toStdString());
                xmlXPathContextPtr ctx = xmlXPathNewContext(doc.get());
                xmlXPathObjectPtr set =
                    xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(expr.constData()), ctx);
                xmlChar* ref = nullptr;
                const int n =
                    xmlC14NDocDumpMemory(doc.get(), set->nodesetval,
                                         exclusivo ? XML_C14N_EXCLUSIVE_1_0 : XML_C14N_1_0, nullptr, 0, &ref);
                const std::string libxml2(reinterpret_cast<const char*>(ref), size_t(std::max(n, 0)));
                QByteArray nosso;
                EXPECT_TRUE(talvex::dfe::canonicalSubtree(apex, exclusivo, nosso));
                EXPECT_EQ(nosso.toStdString(), libxml2);
                // The parse without a tree takes the first element of the name.
                if (porNome(xmlDocGetRootElement(doc.get()), nome.constData()) == apex)
                    EXPECT_EQ(semArvore(texto, nome, exclusivo), libxml2);
                xmlFree(ref);
                xmlXPathFreeObject(set);
                xmlXPathFreeContext(ctx);
            }
            ++elementos;
        }
    }
    EXPECT_GT(elementos, 0) << "no signed element found among the fixtures";
}

// What the one walk does not take on is left to libxml2, which reports it: a relative namespace name (in
// scope or below) and one that would need escaping.
TEST(CanonicalSubtreeTest, LeavesToLibxml2WhatItDoesNotTakeOn) {
    const char* const casos[] = {
        "<a xmlns=\"relativo\"><e>x</e></a>",
        "<a><e><f xmlns:p=\"pasta/p\"/></e></a>",
        "<a xmlns:p=\"urn:x?a=1&amp;b=2\"><e/></a>",
    };
    for (const char* xml : casos) {
        QString erro;
        DocPtr doc(talvex::dfe::parseXmlDocument(QByteArray(xml), erro));
        ASSERT_TRUE(doc) << xml;
        for (const bool exclusivo : {false, true}) {
            QByteArray out = "antes";
            EXPECT_FALSE(
                talvex::dfe::canonicalSubtree(porNome(xmlDocGetRootElement(doc.get()), "e"), exclusivo, out))
                << xml;
            EXPECT_EQ(out, "antes");
            EXPECT_EQ(semArvore(xml, "e", exclusivo), "(left to the tree)") << xml;
        }
    }
}

// The parse without a tree leaves to the tree path whatever that path must decide or report: a parse error,
// a document type declaration, a missing element, an old signature it cannot leave out of the signed
// content; it finds the old signature the tree path replaces, and the element taking the signature with what
// that element has in scope, the nearest binding of each prefix.
TEST(CanonicalSubtreeTest, ReadingWithoutATreeLeavesTheRestToTheTree) {
    const char* const dsig = "http://www.w3.org/2000/09/xmldsig#";
    struct Caso {
        const char* nome;
        const char* xml;
        const char* apex;
        const char* alvo;
    };
    const Caso recusados[] = {
        {"the root signed, an old signature inside it",
         "<e><x/><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"/></e>", "e", "e"},
        {"the signed name inside a signature",
         "<r><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><e/></Signature><e/></r>", "e", "r"},
        {"not well-formed after the apex", "<r><e>x</e><f></r>", "e", "r"},
        {"a document type", "<!DOCTYPE r [<!ENTITY x \"y\">]><r><e>&x;</e></r>", "e", "r"},
        {"no apex", "<r><f/></r>", "e", "r"},
        {"no element for the signature", "<r><e/></r>", "e", "s"},
        {"a relative namespace above the signature's place", "<q xmlns:p=\"rel\"><r><e/></r></q>", "e", "r"},
    };
    for (const Caso& c : recusados) {
        talvex::dfe::LeituraAssinatura l;
        l.ordemAlvo = 99;
        EXPECT_FALSE(talvex::dfe::lerParaAssinar(c.xml, {c.apex, c.alvo, "Signature", dsig, false}, l))
            << c.nome;
        EXPECT_EQ(l.ordemAlvo, 99) << c.nome;
    }
    // The old signature the tree path replaces: the last one after the signed element among its siblings,
    // else the root's last child; one of another namespace is none.
    const struct {
        const char* xml;
        int ordem;
    } antigas[] = {
        {"<r><s><e/><Signature xmlns=\"urn:x\"/></s></r>", -1},
        {"<r><s><e/><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"/><f/>"
         "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><g/></Signature></s></r>",
         5},
        {"<r><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"/><s><e/></s></r>", -1},
        {"<r><s><e/></s><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"/></r>", 3},
        {"<r><s><e/></s><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"/> </r>", -1},
        {"<r><s><e/></s><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"/><!-- c --></r>", -1},
    };
    talvex::dfe::LeituraAssinatura l;
    for (const auto& a : antigas) {
        ASSERT_TRUE(talvex::dfe::lerParaAssinar(a.xml, {"e", "r", "Signature", dsig, false}, l)) << a.xml;
        EXPECT_EQ(l.ordemAntiga, a.ordem) << a.xml;
    }

    const QByteArray xml = "<?xml version=\"1.0\" standalone=\"yes\"?><a xmlns=\"urn:a\" xmlns:p=\"urn:p\" "
                           "xml:lang=\"pt\" xml:space=\"preserve\"><b xmlns:p=\"urn:q\" xml:lang=\"e&amp;s\">"
                           "<c/><alvo xmlns=\"\"/></b></a>";
    ASSERT_TRUE(talvex::dfe::lerParaAssinar(xml, {"c", "alvo", "Signature", dsig, false}, l));
    EXPECT_EQ(l.ordemAlvo, 3);
    EXPECT_EQ(l.versao, "1.0");
    EXPECT_EQ(l.standalone, 1);
    // The attributes of an element standing for the place: parsed, they give the same bindings.
    QString erro;
    DocPtr doc(talvex::dfe::parseXmlDocument("<w" + l.contextoAlvo + "/>", erro));
    ASSERT_TRUE(doc) << erro.toStdString() << l.contextoAlvo.toStdString();
    xmlNodePtr w = xmlDocGetRootElement(doc.get());
    QMap<QByteArray, QByteArray> ns;
    for (xmlNsPtr d = w->nsDef; d; d = d->next)
        ns.insert(d->prefix ? reinterpret_cast<const char*>(d->prefix) : "",
                  reinterpret_cast<const char*>(d->href));
    EXPECT_EQ(ns, (QMap<QByteArray, QByteArray>{{"", ""}, {"p", "urn:q"}}));
    const auto xmlAttr = [&](const char* nome) {
        xmlChar* v = xmlGetNsProp(w, reinterpret_cast<const xmlChar*>(nome), XML_XML_NAMESPACE);
        const QByteArray r = v ? QByteArray(reinterpret_cast<const char*>(v)) : QByteArray("(none)");
        xmlFree(v);
        return r;
    };
    EXPECT_EQ(xmlAttr("lang"), "e&s");
    EXPECT_EQ(xmlAttr("space"), "preserve");
    // The exclusive form carries no xml: attributes over.
    ASSERT_TRUE(talvex::dfe::lerParaAssinar(xml, {"c", "alvo", "Signature", dsig, true}, l));
    EXPECT_FALSE(l.contextoAlvo.contains("xml:"));
}

} // namespace c14n_test
