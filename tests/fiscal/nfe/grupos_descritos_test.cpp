// Every NF-e group described as data goes through the group writer filled to its sizes and comes back through
// the node reader field by field: a description the writer formats in a way the reader does not take back (or
// the other way round) fails here, whichever group it is in.

#include "fiscal/dfe/campo.h"
#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfe/nfe_grupos.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_writer.h"

#include <QSet>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using talvex::dfe::Campo;
using T = TRUVeTipoCampo;

// A value that fills the field to its maximum size where the type allows it.
QVariant amostra(const Campo& c) {
    const int casas = talvex::dfe::casasDecimais(c.tipo);
    if (casas >= 0) {
        // The integer part to the size, within what a double carries exactly.
        const int inteiros = std::clamp(c.max - casas, 1, 15 - casas);
        const QString texto = QString(inteiros, QLatin1Char('7')) +
                              (casas > 0 ? QLatin1Char('.') + QString(casas, QLatin1Char('3')) : QString());
        return texto.toDouble();
    }
    switch (c.tipo) {
    case T::tcInt:
    case T::tcInt64:
        return QString(std::min(c.max, 18), QLatin1Char('8')).toLongLong();
    case T::tcEsp:
        return QString(c.max, QLatin1Char('5'));
    case T::tcDat:
        return QDate(2024, 2, 29);
    case T::tcDatHor:
        return QDateTime(QDate(2024, 2, 29), QTime(13, 45, 10));
    case T::tcHor:
        return QTime(13, 45, 10);
    default:
        return QString(std::max(c.max, 1), QLatin1Char('X'));
    }
}

class NFeGruposDescritos : public testing::TestWithParam<talvex::dfe::GrupoDescrito> {};

TEST_P(NFeGruposDescritos, CadaCampoEscritoVoltaIgualNaLeitura) {
    const talvex::dfe::GrupoDescrito& grupo = GetParam();
    TNFe nfe;
    TNFeXmlWriter w(nfe);
    talvex::dfe::GrupoWriter g(w, QString::fromLatin1(grupo.nome));
    for (int i = 0; i < grupo.quantidade; ++i)
        g.campo(*grupo.campos[i], amostra(*grupo.campos[i]), 1);
    EXPECT_TRUE(w.ListaDeAlertas().isEmpty()) << qPrintable(w.ListaDeAlertas().join('\n'));

    // Read back from text, in the document's namespace, as a received file would be.
    TRUVeXmlDocument doc;
    doc.LoadFromXml(QByteArrayLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">") +
                    g.no()->OuterXml() + QByteArrayLiteral("</NFe>"));
    const TRUVeXmlNode* lido = talvex::dfe::filho(doc.Root(), grupo.nome);
    ASSERT_NE(lido, nullptr);
    for (int i = 0; i < grupo.quantidade; ++i) {
        const Campo& c = *grupo.campos[i];
        SCOPED_TRACE(c.tag);
        const QVariant esperado = amostra(c);
        const QVariant valor = talvex::dfe::ler(lido, c);
        const int casas = talvex::dfe::casasDecimais(c.tipo);
        if (casas >= 0)
            EXPECT_NEAR(valor.toDouble(), esperado.toDouble(), std::pow(10.0, -casas) / 2);
        else if (c.tipo == T::tcInt || c.tipo == T::tcInt64)
            EXPECT_EQ(valor.toLongLong(), esperado.toLongLong());
        else
            EXPECT_EQ(valor, esperado);
    }
}

// Ids may repeat (the older layouts reuse them for the fields they replaced); a repeated tag is a copy slip.
TEST_P(NFeGruposDescritos, TagsSemRepeticaoNoGrupo) {
    const talvex::dfe::GrupoDescrito& grupo = GetParam();
    QSet<QString> tags;
    for (int i = 0; i < grupo.quantidade; ++i) {
        const Campo& c = *grupo.campos[i];
        EXPECT_FALSE(tags.contains(c.tagTexto())) << c.tag;
        EXPECT_LE(c.ocorrenciasMin, c.ocorrenciasMax) << c.tag;
        EXPECT_LE(c.min, c.max) << c.tag;
        tags.insert(c.tagTexto());
    }
}

INSTANTIATE_TEST_SUITE_P(Todos, NFeGruposDescritos,
                         testing::ValuesIn(talvex::nfe::gruposDescritos().begin(),
                                           talvex::nfe::gruposDescritos().end()),
                         [](const testing::TestParamInfo<talvex::dfe::GrupoDescrito>& i) {
                             return std::string(i.param.nome);
                         });

} // namespace
