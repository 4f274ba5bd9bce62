/*
 * Holds the validators to registrations taken from sample fiscal documents. One pass over each XML
 * pairs a party's CNPJ, IE and UF and collects the product codes on the side; the test then
 * expects an empty message for each of them.
 */
#include "components/ruve_validador.h"

#include "qstring_print.h"
#include "test_paths.h"

#include <QDirIterator>
#include <QFile>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

struct Party {
    QString file, role, doc, ie, uf;
};

// The parties of real documents: their CNPJ, state registration and state, as the authorities accepted them.
QList<Party> parties(const QString& file, QStringList& gtins) {
    QString path;
    QDirIterator it(talvex::test::fixturePath("nfe"), {file}, QDir::Files, QDirIterator::Subdirectories);
    // A file that is not found leaves the path empty, the open fails and no party comes back; the
    // minimum counts in the test guard against an empty run.
    if (it.hasNext())
        path = it.next();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    static const QStringList roles = {"emit", "dest", "rem", "exped", "receb"};
    QXmlStreamReader xml(&f);
    QList<Party> out;
    Party* current = nullptr;
    while (!xml.atEnd()) {
        xml.readNext();
        const QString name = xml.name().toString();
        if (xml.isStartElement()) {
            if (roles.contains(name)) {
                out.append({file, name, {}, {}, {}});
                // Points into the list, so it holds only until the next append, which sets it
                // anew. The party's end tag clears it, so that later fields are not credited to
                // that party.
                current = &out.last();
            } else if (current && (name == "CNPJ" || name == "IE" || name == "UF")) {
                const QString text = xml.readElementText();
                (name == "CNPJ" ? current->doc : name == "IE" ? current->ie : current->uf) = text;
            } else if (name == "cEAN" || name == "cEANTrib") {
                const QString text = xml.readElementText();
                if (!text.isEmpty() && text != "SEM GTIN") // both stand for "no code"
                    gtins << text;
            }
        } else if (xml.isEndElement() && roles.contains(name)) {
            current = nullptr;
        }
    }
    return out;
}

} // namespace

TEST(Validador, RegistrationsOfRealDocuments) {
    QStringList gtins;
    QList<Party> all;
    for (const char* file : {"signNFe_modelo_55.xml", "nfce.xml", "cte.xml", "2017protocoled.xml"})
        all += parties(file, gtins);
    ASSERT_GE(all.size(), 10);
    int withIe = 0;
    for (const Party& p : all) {
        const std::string where = (p.file + " " + p.role).toStdString();
        EXPECT_EQ(TRUVeValidador::ValidarCNPJ(p.doc), QString()) << where;
        // A party may come without a state registration.
        if (p.ie.isEmpty())
            continue;
        ++withIe;
        EXPECT_EQ(TRUVeValidador::ValidarIE(p.ie, p.uf), QString()) << where;
    }
    EXPECT_GE(withIe, 7); // RS, SP, PR and MT registrations
    ASSERT_FALSE(gtins.isEmpty());
    // The two messages are joined, so either one makes the result non-empty.
    for (const QString& g : gtins)
        EXPECT_EQ(TRUVeValidador::ValidarGTIN(g) + TRUVeValidador::ValidarPrefixoGTIN(g), QString())
            << g.toStdString();
}
