/*
 * Checks an XML document wrapper over libxml2 by building or parsing small trees, changing them
 * through their nodes, and comparing the serialized bytes, node pointers or raised messages with
 * exact expected values. A test normally starts from a document, reaches nodes through Root and
 * the child lists, and reads the result back with Xml or OuterXml, so parser, tree and writer are
 * checked together. Each test makes its own documents; the one on entities also changes libxml2's
 * global parser defaults and puts them back at the end. The last test covers text helpers that
 * work on strings, without a tree.
 */
#include "platform/xml/xml_document.h"
#include "platform/xml/xml_util.h"
#include "test_paths.h"
#include "tests/fiscal/dfe/fixtures.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <libxml/parser.h>

namespace {

// A file that does not open is recorded as a failure but does not stop the test, because gtest's
// ASSERT macros cannot be used in a function that returns a value. The caller then goes on with an
// empty array.
QByteArray readFixture(const QString& relative) {
    QFile f(relative);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << relative.toStdString();
    return f.readAll();
}

// Runs the callable and returns the message of the XML exception it raises, so a test can compare
// the exact text in one expression. Exceptions of another type pass through to gtest, which fails
// the test.
template <class F> QString raisedXml(F f) {
    try {
        f();
    } catch (const ERUVeXmlException& e) {
        return e.Message();
    }
    // Distinct from the messages the tests expect, so a call that raises nothing shows up as a
    // readable mismatch.
    return QStringLiteral("<no exception>");
}

} // namespace

TEST(XmlDocument, ParsesAndNavigatesARealNFe) {
    TRUVeXmlDocument doc;
    doc.LoadFromXml(readFixture(nfeFixture("nfe_layout4_com_prot.xml")));
    TRUVeXmlNode* root = doc.Root();
    // ASSERT rather than EXPECT, since the following lines dereference the pointer and a null
    // would crash the whole test program.
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "nfeProc");
    ASSERT_EQ(root->Namespaces().Count(), 1);
    EXPECT_EQ(root->Namespaces()[0]->Content(), "http://www.portalfiscal.inf.br/nfe");
    EXPECT_EQ(root->Namespaces()[0]->Prefixo(), "");
    EXPECT_EQ(root->Attributes()["versao"]->Content(), "4.00");
    // Looking up an absent attribute gives null instead of raising, so callers have to test the
    // result before using it.
    EXPECT_EQ(root->Attributes()["nada"], nullptr);

    TRUVeXmlNode* inf = root->Childrens().Find("NFe")->Childrens().Find("infNFe");
    ASSERT_NE(inf, nullptr);
    EXPECT_EQ(inf->Attributes()["Id"]->Content(), "NFe43180906929383000163550010000000261000010301");
    TRUVeXmlNode* ide = inf->Childrens().Find("ide");
    EXPECT_EQ(ide->Childrens().Find("cUF")->AsInteger(), 43);
    EXPECT_EQ(ide->Childrens().Find("dhEmi")->Content(), "2018-09-25T00:00:00-03:00");
    EXPECT_EQ(ide->Childrens().Find("natOp")->NodeType(), TRUVeXmlNodeType::ntElement);
    EXPECT_GE(inf->Childrens().FindAll("det").size(), 1u);
    // Whitespace between elements is kept as text children.
    EXPECT_EQ(root->Childrens()[0]->NodeType(), TRUVeXmlNodeType::ntText);
    // Text that is not a number raises a conversion error; it is not turned into zero.
    EXPECT_THROW(ide->Childrens().Find("natOp")->AsInteger(), EConvertError);
}

TEST(XmlDocument, ParseAndSaveKeepsTheBytesOfAnUnformattedDocument) {
    const QByteArray original = readFixture(nfeFixture("nfe_layout4_com_prot.xml"));
    TRUVeXmlDocument doc;
    doc.LoadFromXml(original);
    // The declaration is libxml2's own; everything after it comes back byte for byte.
    const QByteArray saved = doc.Xml();
    // Both offsets point just past the "?>" that closes the declaration, so the comparison starts
    // after it in each text. The trim drops line breaks at the two ends, such as the one the
    // writer puts after the declaration.
    const qsizetype a = original.indexOf("?>") + 2, b = saved.indexOf("?>") + 2;
    EXPECT_EQ(saved.mid(b).trimmed(), original.mid(a).trimmed());
    EXPECT_TRUE(saved.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));

    // The set given replaces the options in force, and the output then begins directly with the
    // root element.
    doc.SetSaveOptions({TSaveOption::XML_SAVE_NO_DECL});
    EXPECT_TRUE(doc.Xml().startsWith("<nfeProc"));
}

TEST(XmlDocument, AccentedTextTravelsAsUtf8) {
    TRUVeXmlDocument doc("raiz");
    // The content is passed as plain text: the writer escapes "&", "<" and ">", while double
    // quotes need no escaping inside an element and stay as they are.
    doc.Root()->AddChild("xNome")->SetContent(QString::fromUtf8("Ação & <Cia> \"Ltda\""));
    doc.SetSaveOptions({TSaveOption::XML_SAVE_NO_DECL});
    const QByteArray xml = doc.Xml();
    EXPECT_EQ(xml.trimmed(),
              QByteArray("<raiz><xNome>A\xC3\xA7\xC3\xA3o &amp; &lt;Cia&gt; \"Ltda\"</xNome></raiz>"));

    TRUVeXmlDocument back;
    back.LoadFromXml(xml);
    EXPECT_EQ(back.Root()->Childrens().Find("xNome")->Content(), QString::fromUtf8("Ação & <Cia> \"Ltda\""));

    // Bytes that are no UTF-8 come back as Windows-1252 text rather than being lost.
    TRUVeXmlDocument latin;
    // 0xE7 would open a multi-byte sequence in UTF-8, but the "<" after it cannot continue one, so
    // the input is not valid UTF-8. The byte stands for "ç" in both ISO-8859-1 and Windows-1252.
    latin.LoadFromXml(QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xE7</a>"));
    EXPECT_EQ(latin.Root()->Content(), QString::fromUtf8("ç"));
}

TEST(XmlDocument, BuildsTreesWithTheWriterSaveOptions) {
    // A document made without a root name has no root, yet it still serializes, to the declaration
    // alone.
    TRUVeXmlDocument empty;
    EXPECT_EQ(empty.Root(), nullptr);
    EXPECT_EQ(empty.Xml(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");

    TRUVeXmlDocument doc("enviNFe", "http://www.portalfiscal.inf.br/nfe");
    TRUVeXmlNode* root = doc.Root();
    root->SetAttribute("versao", "4.00");
    // Setting a name that already exists changes its value, so the count stays at 1 and only
    // "4.01" is written.
    root->SetAttribute("versao", "4.01"); // replaced, one wrapper
    EXPECT_EQ(root->Attributes().Count(), 1);
    root->AddChild("idLote")->SetContent("1");
    root->AddChild("vazio");
    // With the default options the output has the declaration and two-space indentation, and an
    // element without content is written as an empty tag.
    EXPECT_EQ(doc.Xml(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<enviNFe "
              "xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.01\">\n  <idLote>1</idLote>\n  "
              "<vazio/>\n</enviNFe>\n");
    // These two options replace the defaults, so indentation goes as well as the declaration.
    // XML_SAVE_NO_EMPTY turns <vazio/> into <vazio></vazio>.
    doc.SetSaveOptions({TSaveOption::XML_SAVE_NO_DECL, TSaveOption::XML_SAVE_NO_EMPTY});
    EXPECT_EQ(doc.Xml(), "<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
                         "versao=\"4.01\"><idLote>1</idLote><vazio></vazio></enviNFe>\n");
    // OuterXml does not follow the document's save options: <vazio/> is short here although
    // XML_SAVE_NO_EMPTY is still set. It also adds no final line break, unlike Xml.
    EXPECT_EQ(root->OuterXml(), "<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
                                "versao=\"4.01\"><idLote>1</idLote><vazio/></enviNFe>");
    EXPECT_EQ(root->InnerXml(), "<idLote>1</idLote><vazio/>");

    // An element created but never appended belongs to the caller and leaves no trace.
    { auto loose = doc.CreateElement("solto"); }
    EXPECT_FALSE(doc.Xml().contains("solto"));

    // The new root takes the place of the whole earlier tree, so the root pointer obtained above
    // is not used from here on. The save options stay with the document, hence the long form of
    // the empty element.
    doc.SetRoot(doc.CreateElement("outro"));
    EXPECT_EQ(doc.Xml(), "<outro></outro>\n");
    doc.Clear();
    EXPECT_EQ(doc.Root(), nullptr);
}

TEST(XmlDocument, ContentWritesAppendTextOrOneCDataNode) {
    TRUVeXmlDocument doc("a");
    doc.SetSaveOptions({TSaveOption::XML_SAVE_NO_DECL});
    TRUVeXmlNode* a = doc.Root();
    a->SetContent("um");
    // A second write adds to the first instead of replacing it. The value is literal text, not
    // markup: the five characters "&amp;" read back unchanged and are saved as "&amp;amp;".
    a->SetContent(" dois &amp;");
    EXPECT_EQ(a->Content(), "um dois &amp;");
    EXPECT_EQ(doc.Xml(), "<a>um dois &amp;amp;</a>\n");

    TRUVeXmlNode* b = a->AddChild("b");
    // A value holding a CDATA section becomes one CDATA child with just the section's content;
    // "antes" and "depois" around it are not kept.
    b->SetContent("antes<![CDATA[<x>&</x>]]>depois");
    ASSERT_EQ(b->Childrens().Count(), 1);
    EXPECT_EQ(b->Childrens()[0]->NodeType(), TRUVeXmlNodeType::ntCData);
    EXPECT_EQ(b->OuterXml(), "<b><![CDATA[<x>&</x>]]></b>");

    // The text of the whole subtree.
    EXPECT_EQ(a->Content(), "um dois &amp;<x>&</x>");

    // CDATA survives a parse and save.
    TRUVeXmlDocument back;
    back.LoadFromXml(doc.Xml());
    EXPECT_EQ(back.Root()->Childrens().Find("b")->Childrens()[0]->NodeType(), TRUVeXmlNodeType::ntCData);
}

// The writers attach fields as bare libxml2 nodes between groups appended as wrappers: the wrappers handed
// out stay the children's, in document order, once the list is asked for, and a tree freed with them frees
// each node once.
TEST(XmlDocument, BareNodesAndWrappersMakeOneChildList) {
    TRUVeXmlDocument doc("g");
    doc.SetSaveOptions({TSaveOption::XML_SAVE_NO_DECL});
    TRUVeXmlNode* g = doc.Root();
    // The raw node is created for this same document, as libxml2 expects of nodes linked into its
    // tree. The last argument becomes a text child, so this one is <a>1</a>.
    g->AnexarXml(xmlNewDocNode(doc.xmlDocInternal(), nullptr, BAD_CAST "a", BAD_CAST "1"));
    // AppendChild takes over the new element and returns a plain pointer to it, which is the
    // handle to use afterwards.
    TRUVeXmlNode* b = g->AppendChild(doc.CreateElement("b"));
    b->AnexarXml(xmlNewDocNode(doc.xmlDocInternal(), nullptr, BAD_CAST "b1", nullptr));
    g->AnexarXml(xmlNewDocNode(doc.xmlDocInternal(), nullptr, BAD_CAST "c", nullptr));
    TRUVeXmlNode* d = g->AppendChild(doc.CreateElement("d"));
    // First request for the list, with two bare nodes and two wrapped ones in the tree. It has to
    // give a, b, c, d in that order, with the pointers returned earlier at positions 1 and 3 and
    // new wrappers at 0 and 2.
    ASSERT_EQ(g->Childrens().Count(), 4);
    EXPECT_EQ(g->Childrens()[1], b);
    EXPECT_EQ(g->Childrens()[3], d);
    EXPECT_EQ(g->Childrens()[0]->Name(), "a");
    EXPECT_EQ(g->Childrens()[2]->Name(), "c");
    // Once the list is there, a bare node gets its wrapper as it comes in.
    g->AnexarXml(xmlNewDocNode(doc.xmlDocInternal(), nullptr, BAD_CAST "e", nullptr));
    ASSERT_EQ(g->Childrens().Count(), 5);
    EXPECT_EQ(g->Childrens()[4]->Name(), "e");
    // The same holds one level down: b1 was attached bare to b before the list of b was asked for.
    EXPECT_EQ(b->Childrens().Count(), 1);
    EXPECT_EQ(doc.Xml(), "<g><a>1</a><b><b1/></b><c/><d/><e/></g>\n");
    // Takes b out of the list and the tree together with its child b1; the pointer is not used
    // after this.
    g->Childrens().Remove(b);
    EXPECT_EQ(doc.Xml(), "<g><a>1</a><c/><d/><e/></g>\n");

    // A group built apart and handed over whole keeps its fields.
    std::unique_ptr<TRUVeXmlNode> h = doc.CreateElement("h");
    // The field is attached while h is still outside the tree, so it has to come along when the
    // group is appended.
    h->AnexarXml(xmlNewDocNode(doc.xmlDocInternal(), nullptr, BAD_CAST "h1", BAD_CAST "x"));
    // The move leaves h empty, so the returned pointer is used from here on.
    TRUVeXmlNode* hp = d->AppendChild(std::move(h));
    EXPECT_EQ(hp->Childrens().Count(), 1);
    EXPECT_EQ(d->OuterXml(), "<d><h><h1>x</h1></h></d>");
}

TEST(XmlDocument, AChildWrappedAloneIsTheOneItsListHolds) {
    TRUVeXmlDocument doc;
    doc.LoadFromXml(QByteArray("<g><a/>x<b/><c/><d/></g>"));
    TRUVeXmlNode* g = doc.Root();
    // Raw libxml2 pointers to the first and last child. The parsed children are a, the text x, b,
    // c and d.
    xmlNodePtr a = g->xmlNode()->children;
    xmlNodePtr d = g->xmlNode()->last;
    // Out of order, and one appended between them.
    TRUVeXmlNode* wd = g->Envoltorio(d);
    TRUVeXmlNode* wa = g->Envoltorio(a);
    TRUVeXmlNode* e = g->AppendChild(doc.CreateElement("e"));
    ASSERT_NE(wd, nullptr);
    EXPECT_EQ(g->Envoltorio(d), wd);
    EXPECT_EQ(wd->Name(), "d");
    // <d/> is empty, so its children pointer is null, and asking for the wrapper of null gives
    // null.
    EXPECT_EQ(g->Envoltorio(d->children), nullptr);
    // The node a is a child of g and not of d, so d has no wrapper to give for it.
    EXPECT_EQ(wd->Envoltorio(a), nullptr);
    // Six entries: a, the text x, b, c, d and the appended e. The text takes position 1, which
    // puts b at 2 and d at 4.
    ASSERT_EQ(g->Childrens().Count(), 6);
    EXPECT_EQ(g->Childrens()[0], wa);
    EXPECT_EQ(g->Childrens()[4], wd);
    EXPECT_EQ(g->Childrens()[5], e);
    EXPECT_EQ(g->Childrens()[2]->Name(), "b");
    g->Childrens().Remove(wd);
    EXPECT_EQ(g->OuterXml(), "<g><a/>x<b/><c/><e/></g>");
}

TEST(XmlDocument, NamesNamespacesAndSearches) {
    TRUVeXmlDocument doc;
    doc.LoadFromXml(QByteArray("<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\">"
                               "<soap:Body><ret xmlns=\"urn:x\"><cStat>100</cStat></ret></soap:Body>"
                               "</soap:Envelope>"));
    TRUVeXmlNode* env = doc.Root();
    EXPECT_EQ(env->Name(), "soap:Envelope");
    EXPECT_EQ(env->LocalName(), "Envelope");
    EXPECT_EQ(env->Namespaces()[0]->Prefixo(), "soap");
    // Find compares the name with its prefix, so "Body" does not match soap:Body. FindAnyNs below
    // compares the local name and ignores the prefix.
    EXPECT_EQ(env->Childrens().Find("Body"), nullptr);
    TRUVeXmlNode* body = env->Childrens().FindAnyNs("Body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body, env->Childrens().Find("soap:Body"));
    EXPECT_EQ(body->Childrens().FindAnyNs("ret")->LocalName(), "ret");
    EXPECT_EQ(env->Childrens().FindAllAnyNs("Body").size(), 1u);

    // The prefix soap is already declared on this element, and declaring it again is refused even
    // with another address.
    EXPECT_EQ(raisedXml([&] { env->SetNamespace("urn:y", "soap"); }), "Erro ao adicionar namespace");
    // Blank text counts as empty.
    EXPECT_EQ(raisedXml([&] { env->SetNamespace("  ", "p"); }), "Erro Namespace não pode ser vazio ou nulo");
    EXPECT_EQ(raisedXml([&] { env->SetName(""); }), "O nome do nó não pode ser vazio.");
    // A wrapper needs both a document and a node, and each missing one has its own message.
    EXPECT_EQ(raisedXml([&] { TRUVeXmlNode(nullptr, env->xmlNode()); }), "XmlDocument não pode ser nulo.");
    EXPECT_EQ(raisedXml([&] { TRUVeXmlNode(&doc, nullptr); }), "XmlNode não pode ser nulo.");

    // Changing a declaration keeps the elements that use it pointing at the new one.
    doc.SetSaveOptions({TSaveOption::XML_SAVE_NO_DECL});
    // Address and prefix are changed on the declaration itself, which the elements refer to. The
    // name of body therefore becomes s:Body without body being touched.
    env->Namespaces()[0]->SetContent("http://schemas.xmlsoap.org/soap/envelope/");
    env->Namespaces()[0]->SetPrefixo("s");
    EXPECT_EQ(body->Name(), "s:Body");
    EXPECT_TRUE(
        doc.Xml().contains("<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"))
        << doc.Xml().toStdString();

    // A declaration added by the writers does not move the element into it; the list's Add does.
    TRUVeXmlDocument w("ds:Signature");
    // The prefix in this root's name comes from the text given to the constructor, so the name
    // reads the same before and after the declaration is added.
    w.Root()->SetNamespace("http://www.w3.org/2000/09/xmldsig#", "ds");
    EXPECT_EQ(w.Root()->Name(), "ds:Signature");
    TRUVeXmlNode* k = w.Root()->AddChild("KeyInfo");
    // Add declares the prefix and also moves the element into the namespace, which changes KeyInfo
    // to k:KeyInfo.
    k->Namespaces().Add("urn:k", "k");
    EXPECT_EQ(k->Name(), "k:KeyInfo");
}

// A subtree cut out of an answer whose namespaces are declared above it reads back as the same elements; a
// document using a prefix it never declares is refused naming the prefix, never read as unqualified names.
TEST(XmlDocument, CutOutSubtreesKeepTheirNamespacesAndUnboundPrefixesAreRefused) {
    TRUVeXmlDocument doc;
    doc.LoadFromXml(QByteArray(
        "<ns3:Resposta xmlns:ns3=\"urn:servico\" xmlns:ns4=\"urn:tipos\" xmlns=\"urn:padrao\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><ns3:Comp><ns4:Nfse Id=\"n1\">"
        "<ns4:Numero "
        "xsi:type=\"ns4:tsNumero\">900</ns4:Numero><Livre/></ns4:Nfse></ns3:Comp></ns3:Resposta>"));
    const TRUVeXmlNode* comp = doc.Root()->Childrens().FindAnyNs("Comp");
    ASSERT_NE(comp, nullptr);
    // What OuterXml gives alone no longer parses.
    TRUVeXmlDocument recorte;
    // The check for undeclared prefixes is off by default and must be turned on before loading.
    recorte.SetRecusarPrefixoSolto(true);
    // Comp uses ns3, which is declared on the root above it. OuterXml writes the subtree without
    // that declaration, so the prefix is unbound in the cut text.
    EXPECT_THROW(recorte.LoadFromXml(comp->OuterXml()), ERUVeXmlNamespaceException);
    // OuterXmlComEscopo adds the declarations inherited from the ancestors, so the same subtree
    // now loads. The document stays usable after the refused load.
    recorte.LoadFromXml(comp->OuterXmlComEscopo());
    const TRUVeXmlNode* raiz = recorte.Root();
    EXPECT_EQ(raiz->Name(), "ns3:Comp");
    EXPECT_EQ(QString::fromUtf8(reinterpret_cast<const char*>(raiz->xmlNode()->ns->href)), "urn:servico");
    const TRUVeXmlNode* nfse = raiz->Childrens().Find("ns4:Nfse");
    ASSERT_NE(nfse, nullptr);
    EXPECT_EQ(QString::fromUtf8(reinterpret_cast<const char*>(nfse->xmlNode()->ns->href)), "urn:tipos");
    // Livre has no prefix and belongs to the default namespace of the root, so the cut must carry
    // that declaration as well as the prefixed ones.
    const TRUVeXmlNode* livre = nfse->Childrens().Find("Livre");
    ASSERT_NE(livre, nullptr);
    EXPECT_EQ(QString::fromUtf8(reinterpret_cast<const char*>(livre->xmlNode()->ns->href)), "urn:padrao");
    // The prefix named only in an attribute's text is in scope too.
    EXPECT_TRUE(recorte.Xml().contains("xmlns:xsi=")) << recorte.Xml().toStdString();
    // The root itself, and a node of a document without namespaces, are cut as they are.
    EXPECT_EQ(doc.Root()->OuterXmlComEscopo(), doc.Root()->OuterXml());

    // One case has the undeclared prefix on an element, the other on an attribute, where the
    // declared default namespace is no help. The expected fragment names the prefix and the first
    // place that uses it: ns3:CompNfse, not the ns3:Nfse inside it.
    const struct {
        const char* xml;
        const char* trecho;
    } soltos[] = {
        {"<ns3:CompNfse><ns3:Nfse/></ns3:CompNfse>", "prefixo \"ns3\" (em ns3:CompNfse)"},
        {"<r xmlns=\"urn:x\"><a p:id=\"1\"/></r>", "prefixo \"p\" (em p:id)"},
    };
    for (const auto& c : soltos) {
        // Adds the input to any failure message, since both cases run through the same lines.
        SCOPED_TRACE(c.xml);
        TRUVeXmlDocument d;
        d.SetRecusarPrefixoSolto(true);
        const QString msg = raisedXml([&] { d.LoadFromXml(QByteArray(c.xml)); });
        EXPECT_TRUE(msg.contains(QString::fromUtf8(c.trecho))) << msg.toStdString();
        EXPECT_TRUE(msg.contains("sem declaração de namespace")) << msg.toStdString();
        // Text cut out of an envelope is read as it always was unless the caller asks otherwise.
        EXPECT_NO_THROW(TRUVeXmlDocument().LoadFromXml(QByteArray(c.xml)));
    }
}

TEST(XmlDocument, AttributesAreRenamedAndRemoved) {
    TRUVeXmlDocument doc("a");
    doc.SetSaveOptions({TSaveOption::XML_SAVE_NO_DECL});
    TRUVeXmlNode* a = doc.Root();
    a->SetAttribute("x", "1");
    a->SetAttribute("y", "2");
    // Renaming changes the order: x was added first, but as z it is written after y.
    a->Attributes()["x"]->SetName("z");
    // On an attribute SetContent replaces the value, "2" becoming "3"; on an element it appends.
    a->Attributes()["y"]->SetContent("3");
    EXPECT_EQ(doc.Xml(), "<a y=\"3\" z=\"1\"/>\n");
    EXPECT_EQ(raisedXml([&] { a->Attributes()["z"]->SetName(""); }),
              "O nome do atributo não pode ser vazio.");
    a->Attributes().Remove(a->Attributes()["y"]);
    EXPECT_EQ(doc.Xml(), "<a z=\"1\"/>\n");
}

TEST(XmlDocument, RemoveUnlinksAndImportCopies) {
    TRUVeXmlDocument doc;
    doc.LoadFromXml(QByteArray("<r><a>1</a><b>2</b><c>3</c></r>"));
    doc.SetSaveOptions({TSaveOption::XML_SAVE_NO_DECL});
    TRUVeXmlNode* r = doc.Root();
    r->Childrens().Remove(r->Childrens().Find("b"));
    EXPECT_EQ(doc.Xml(), "<r><a>1</a><c>3</c></r>\n");
    // The list closes the gap at once, so c moves from position 2 to position 1.
    EXPECT_EQ(r->Childrens()[1]->Name(), "c");
    TRUVeXmlDocument other("x");
    // Removing a node that is not in this list raises an error instead of being ignored.
    EXPECT_EQ(raisedXml([&] { r->Childrens().Remove(other.Root()); }), "Item não se encontra na lista.");

    TRUVeXmlDocument source;
    source.LoadFromXml(QByteArray("<s><d n=\"1\">um</d></s>"));
    // The fragment may hold several top-level nodes. The elements d and e are appended to r, with
    // their attributes and text, while the loose "texto" between them is not imported.
    r->ImportXml(source.Root()->InnerXml() + "texto<e/>");
    EXPECT_EQ(doc.Xml(), "<r><a>1</a><c>3</c><d n=\"1\">um</d><e/></r>\n");
    EXPECT_EQ(r->Childrens().Count(), 4);
    // The unclosed tag makes the import fail as a whole: the count checked next is still 4.
    EXPECT_THROW(r->ImportXml("<quebrado>"), ERUVeXmlException);
    EXPECT_EQ(r->Childrens().Count(), 4);
}

TEST(XmlDocument, CursorsStartOverAfterTheLastItem) {
    TRUVeXmlDocument doc;
    doc.LoadFromXml(QByteArray("<r a=\"1\"><x/><y/></r>"));
    TRUVeXmlNode* r = doc.Root();
    TRUVeXmlNode* n = nullptr;
    QStringList seen;
    // Each call moves n to the next child. After the last one the call returns false and sets n to
    // null, and the call after that begins again with the first child.
    while (r->GetNextChild(n))
        seen << n->Name();
    EXPECT_EQ(n, nullptr);
    ASSERT_TRUE(r->GetNextChild(n));
    EXPECT_EQ(n->Name(), "x");
    EXPECT_EQ(seen, QStringList({"x", "y"}));

    TRUVeXmlNode* leaf = r->Childrens()[0];
    // A node without children gives false on the very first call.
    EXPECT_FALSE(leaf->GetNextChild(n));
    TRUVeXmlAttribute* at = nullptr;
    EXPECT_TRUE(r->GetNextAttribute(at));
    EXPECT_EQ(at->Name(), "a");
    EXPECT_FALSE(r->GetNextAttribute(at));

    // The enumerator does its own walk from the start: it counts both children although the loop
    // above last stopped at x.
    auto e = r->Childrens().GetEnumerator();
    int count = 0;
    while (e.MoveNext())
        ++count;
    EXPECT_EQ(count, 2);
}

TEST(XmlDocument, FailedLoadKeepsThePreviousTree) {
    TRUVeXmlDocument doc;
    doc.LoadFromXml(QByteArray("<ok>1</ok>"));
    const QString msg = raisedXml([&] { doc.LoadFromXml(QByteArray("<a><b></a>")); });
    // Only the beginning is compared, so the text that follows in the message may differ.
    EXPECT_TRUE(msg.startsWith("Premature end of data in tag a line 1")) << msg.toStdString();
    ASSERT_NE(doc.Root(), nullptr);
    EXPECT_EQ(doc.Root()->Content(), "1");
    // A file that cannot be read raises the same exception type as malformed XML.
    EXPECT_THROW(doc.LoadFromFile("/nonexistent/file.xml"), ERUVeXmlException);
}

TEST(XmlDocument, DocumentsDeclaringEntitiesAreRefused) {
    QTemporaryDir dir;
    const QString secret = dir.filePath("segredo.txt");
    {
        // The inner block closes the file, which flushes the text to disk before the parser could
        // look for it.
        QFile f(secret);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("SENHA-DO-CERTIFICADO");
    }
    const QByteArray xml = "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY xxe SYSTEM \"file://" +
                           QFile::encodeName(secret) + "\">]><r><x>&xxe;</x></r>";
    // Another module may turn entity substitution on for the whole process; each parse must still refuse it.
    const int previous = xmlSubstituteEntitiesDefault(1);
    const int previousLoad = xmlLoadExtDtdDefaultValue;
    xmlLoadExtDtdDefaultValue = 1;
    TRUVeXmlDocument doc;
    EXPECT_THROW(doc.LoadFromXml(xml), ERUVeXmlException);
    // Reading the same file through the file parser is no different.
    const QString path = dir.filePath("doc.xml");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(xml);
    }
    TRUVeXmlDocument fromFile;
    EXPECT_THROW(fromFile.LoadFromFile(path), ERUVeXmlException);
    // Internal entities too: nested ones would blow up when a node's text is read.
    const QByteArray laughs =
        "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"ha\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
        "<r><x>&b;</x></r>";
    // Here b stands for four times a, so one reference would grow to "hahahaha"; each further
    // level would multiply the length again.
    EXPECT_THROW(doc.LoadFromXml(laughs), ERUVeXmlException);
    // Any document type is refused, with or without declarations, external or internal, by name.
    for (const QByteArray& tipo :
         {QByteArray("<!DOCTYPE r>"), QByteArray("<!-- c --><!DOCTYPE r SYSTEM \"r.dtd\">"),
          QByteArray("<!DOCTYPE r []>")}) {
        try {
            doc.LoadFromXml(QByteArray("<?xml version=\"1.0\"?>") + tipo + "<r><x>&u;</x></r>");
            ADD_FAILURE() << tipo.constData();
        } catch (const ERUVeXmlException& e) {
            // The entity u is declared in none of the inputs and could cause a parse error of its
            // own. Requiring DOCTYPE in the message shows that the document type was the reason
            // for the refusal.
            EXPECT_TRUE(e.Message().contains(QLatin1String("DOCTYPE"))) << e.Message().toStdString();
        }
    }
    // Restores the global defaults, so that tests run later in the same process parse under the
    // settings they expect.
    xmlSubstituteEntitiesDefault(previous);
    xmlLoadExtDtdDefaultValue = previousLoad;
}

TEST(XmlDocument, FilesAndStreams) {
    QTemporaryDir dir;
    TRUVeXmlDocument doc("a");
    doc.Root()->AddChild("b")->SetContent(QString::fromUtf8("é"));
    const QString path = dir.filePath("a.xml");
    doc.SaveToFile(path);
    TRUVeXmlDocument back;
    back.LoadFromFile(path);
    EXPECT_EQ(back.Root()->Childrens().Find("b")->Content(), QString::fromUtf8("é"));
    EXPECT_TRUE(back.Name().endsWith("a.xml"));
    // Loading from a file records its name in the document; saving to one does not.
    EXPECT_EQ(doc.Name(), "");

    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    doc.SaveToStream(buffer);
    // Writing leaves the position at the end of the buffer, so it is moved back to the start for
    // the load to find the data.
    buffer.seek(0);
    TRUVeXmlDocument fromStream;
    fromStream.LoadFromStream(buffer);
    // The indentation of the saved text comes back as text children and must not be indented a
    // second time, or the two outputs would differ.
    EXPECT_EQ(fromStream.Xml(), doc.Xml());
}

TEST(XmlText, Helpers) {
    // Space between tags goes and text is trimmed at both ends, but the two spaces inside "x  y"
    // stay.
    EXPECT_EQ(RemoverEspacosEntreTags("<a>  <b> x  y </b>\r\n  </a>"), "<a><b>x  y</b></a>");
    // Text made of spaces alone, with no tags around it, is returned unchanged.
    EXPECT_EQ(RemoverEspacosEntreTags("   "), "   ");
    EXPECT_EQ(RemoverPrefixosNamespace("<ns2:retorno><ns2:cStat>100</ns2:cStat></ns2:retorno>"),
              "<retorno><cStat>100</cStat></retorno>");
    // "&" is escaped as well, so an entity already in the text becomes "&amp;amp;".
    EXPECT_EQ(EscaparMenorMaior("<a>Ana &amp; Cia</a>"), "&lt;a&gt;Ana &amp;amp; Cia&lt;/a&gt;");
    // "&amp;" is left alone here, so this does not fully reverse EscaparMenorMaior.
    EXPECT_EQ(DesescaparMenorMaiorAspas("&lt;a x=&quot;1&quot;&gt;&amp;"), "<a x=\"1\">&amp;");
    EXPECT_EQ(IncluirCDATA("x"), "<![CDATA[x]]>");
    // A "]]>" inside stays text: the section read back is the text given.
    {
        TRUVeXmlDocument d;
        // A plain "]]>" would close the section early and let <b/> be read as an element, so the
        // helper must write it in a way that still parses as text.
        d.LoadFromXml(QStringLiteral("<m>") + IncluirCDATA("a]]><b/>c") + QStringLiteral("</m>"));
        EXPECT_EQ(d.Root()->Content(), "a]]><b/>c");
    }
    EXPECT_EQ(RemoverCDATA("<a><![CDATA[x]]></a>"), "<a>x</a>");
    // The line feed, the tab, "&#xD;" and "&amp;lt;" disappear, while <br> and </br> each become
    // ";".
    EXPECT_EQ(RemoverQuebrasLinhaXml("a\nb<br>c</br>d&#xD;e\tf&amp;lt;"), "ab;c;def");
    // The ends are trimmed, the double space becomes one, and the CR LF pair gives a single ";".
    // Accented letters lose their marks, so "ÇÑ ÿ" turns into "CN y", and "€", which has no plain
    // letter, is dropped.
    EXPECT_EQ(TratarConteudoTexto(true, QString::fromUtf8("  São  Paulo\r\nÇÑ ÿ€  "), true, true, ";"),
              "Sao Paulo;CN y");
    // With the three flags off, accents and the double space both stay.
    EXPECT_EQ(TratarConteudoTexto(false, QString::fromUtf8("é  è"), false, false, ";"),
              QString::fromUtf8("é  è"));
}
