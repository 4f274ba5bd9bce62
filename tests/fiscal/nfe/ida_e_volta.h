#pragma once

// The round trip over real NF-e documents shared by the suites that check it: a fixture read into the model
// and written again, and the leaf values of a part of the document for comparing the two.

#include "../dfe/fixtures.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_reader.h"
#include "fiscal/nfe/nfe_writer.h"
#include "nfe_model_fixture.h"
#include "platform/xml/xml_document.h"

#include <QFile>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace nfe_teste {

// The real documents of the fixtures folder that every round-trip suite goes over.
inline constexpr const char* documentosReais[] = {
    "2017nfe_antiga_v310.xml", "2017protocoled.xml",   "NFe.xml",         "nfce.xml",
    "nfce_com_qrcode.xml",     "nfe_4.0.xml",          "nfe_layout4.xml", "nfe_layout4_com_prot.xml",
    "signNFe_modelo_55.xml",   "signNFe_modelo_65.xml"};

inline QByteArray fixture(const char* nome) {
    QFile f(nfeFixture(QLatin1String(nome)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return f.readAll();
}

inline QString semEspacos(const QString& xml) {
    return RemoverEspacosEntreTags(xml).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
}

inline void ler(TNFe& n, const QByteArray& xml) {
    TNFeXmlReader r(&n);
    r.Arquivo = xml;
    r.LerXml();
}

// A fixture without the white space between its tags, read into a model and written again.
struct IdaEVolta {
    QString original;
    TNFe nfe;
    QString escrito;
};

inline void idaEVolta(const char* arquivo, IdaEVolta& r) {
    r.original = semEspacos(QString::fromUtf8(fixture(arquivo)));
    ler(r.nfe, r.original.toUtf8());
    TNFeXmlWriter w(r.nfe);
    w.GerarXml();
    r.escrito = xml(w);
}

inline const TRUVeXmlNode* procurar(const TRUVeXmlNode* no, const QString& nome) {
    if (!no)
        return nullptr;
    if (no->LocalName() == nome)
        return no;
    for (const auto& f : no->Childrens())
        if (const TRUVeXmlNode* r = procurar(f.get(), nome))
            return r;
    return nullptr;
}

// Leaf elements below a node by path; with indices each step names its position among its namesakes.
inline void folhas(const TRUVeXmlNode* no, const QString& caminho, std::map<QString, QString>& saida,
                   bool comIndices) {
    std::map<QString, int> vistos;
    for (const auto& f : no->Childrens()) {
        if (f->NodeType() != TRUVeXmlNodeType::ntElement)
            continue;
        const QString nome = f->LocalName();
        QString aqui = caminho + QLatin1Char('/') + nome;
        if (comIndices)
            aqui += QLatin1Char('[') + QString::number(vistos[nome]++) + QLatin1Char(']');
        bool temFilhos = false;
        for (const auto& g : f->Childrens())
            temFilhos = temFilhos || g->NodeType() == TRUVeXmlNodeType::ntElement;
        if (temFilhos)
            folhas(f.get(), aqui, saida, comIndices);
        else
            saida[aqui] = f->Content().trimmed();
    }
}

// The leaves of each item (det) of a document: of the whole item, or of its child group of that name.
inline std::vector<std::map<QString, QString>> folhasDosItens(const QByteArray& xml, const char* grupo,
                                                              bool comIndices) {
    TRUVeXmlDocument doc;
    doc.LoadFromXml(xml);
    std::vector<std::map<QString, QString>> r;
    const TRUVeXmlNode* inf = procurar(doc.Root(), QStringLiteral("infNFe"));
    if (!inf)
        return r;
    for (const auto& det : inf->Childrens()) {
        if (det->LocalName() != QLatin1String("det"))
            continue;
        std::map<QString, QString> campos;
        if (!grupo)
            folhas(det.get(), QString(), campos, comIndices);
        else
            for (const auto& g : det->Childrens())
                if (g->LocalName() == QLatin1String(grupo))
                    folhas(g.get(), QString(), campos, comIndices);
        r.push_back(std::move(campos));
    }
    return r;
}

// Numbers compare as numbers ("1.50" and "1.5"), everything else as text.
inline bool mesmoValor(const QString& a, const QString& b) {
    bool okA = false, okB = false;
    const double x = a.toDouble(&okA), y = b.toDouble(&okB);
    return okA && okB ? qFuzzyCompare(1 + x, 1 + y) : a == b;
}

// The groups of infNFe a text form carries (INI, JSON): what the shipped documents must keep through it.
inline const QStringList& gruposLevados() {
    static const QStringList g{"ide",     "emit",   "avulsa",      "dest",        "retirada",
                               "entrega", "autXML", "det",         "total",       "transp",
                               "cobr",    "pag",    "infIntermed", "infAdic",     "exporta",
                               "compra",  "cana",   "infRespTec",  "agropecuario"};
    return g;
}

// The leaves of those groups, by path.
inline std::map<QString, QString> folhasLevadas(const QString& xml) {
    TRUVeXmlDocument doc;
    doc.LoadFromXml(xml.toUtf8());
    std::map<QString, QString> r;
    const TRUVeXmlNode* inf = procurar(doc.Root(), QStringLiteral("infNFe"));
    if (!inf)
        return r;
    std::map<QString, int> vistos;
    for (const auto& g : inf->Childrens()) {
        const QString nome = g->LocalName();
        if (gruposLevados().contains(nome))
            folhas(g.get(), nome + QLatin1Char('[') + QString::number(vistos[nome]++) + QLatin1Char(']'), r,
                   true);
    }
    return r;
}

// The groups of the original against those of the XML made again from the form: nothing lost (but a zero a
// new document leaves out), nothing added, every value the same; date-times keep their clock time, the offset
// being the issuer state's again.
inline void conferirFolhasLevadas(const QString& original, const QString& novo) {
    const std::map<QString, QString> antes = folhasLevadas(original), depois = folhasLevadas(novo);
    ASSERT_FALSE(antes.empty());
    for (const auto& [caminho, valor] : antes) {
        const auto it = depois.find(caminho);
        if (it == depois.end() && mesmoValor(valor, QStringLiteral("0")))
            continue;
        if (it == depois.end()) {
            ADD_FAILURE() << "lost " << caminho.toStdString() << " = " << valor.toStdString();
            continue;
        }
        if (caminho.contains(QLatin1String("/dh")))
            EXPECT_EQ(it->second.left(19), valor.left(19)) << caminho.toStdString();
        else
            EXPECT_TRUE(mesmoValor(it->second, valor))
                << caminho.toStdString() << ": " << it->second.toStdString() << " != " << valor.toStdString();
    }
    for (const auto& [caminho, valor] : depois)
        EXPECT_TRUE(antes.count(caminho))
            << "added " << caminho.toStdString() << " = " << valor.toStdString();
}

} // namespace nfe_teste
