// Every MDF-e group described as data goes through the group writer filled to its sizes and comes back
// through the reader's own field readings: a description the writer formats in a way the reader does not take
// back (or the other way round) fails here, whichever group it is in. The golden files, between them, hold
// every field of every group, so each is also held against the schemas and the writer's byte-exact output.

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/mdfe/mdfe_grupos.h"
#include "fiscal/mdfe/mdfe_reader.h"
#include "mdfe_xml_fixture.h"
#include "platform/xml/campo.h"

#include <QSet>
#include <cmath>
#include <gtest/gtest.h>
#include <span>

namespace mdfe_grupos_teste {

using talvex::dfe::Campo;
using T = TRUVeTipoCampo;

// A value that fills the field to its maximum size where the type allows it.
QVariant amostra(const Campo& c) {
    const int casas = talvex::dfe::casasDecimais(c.tipo);
    if (casas >= 0) {
        const int inteiros = std::clamp(c.max - casas, 1, 15 - casas);
        const QString texto = QString(inteiros, QLatin1Char('7')) +
                              (casas > 0 ? QLatin1Char('.') + QString(casas, QLatin1Char('3')) : QString());
        return texto.toDouble();
    }
    switch (c.tipo) {
    case T::tcInt:
        // The reader keeps integers in an int: nine digits at most.
        return QString(std::min(c.max, 9), QLatin1Char('8')).toInt();
    case T::tcEsp:
        return QString(c.max, QLatin1Char('5'));
    case T::tcDat:
        return QDateTime(QDate(2024, 2, 29), QTime(0, 0));
    case T::tcDatHor:
        return QDateTime(QDate(2024, 2, 29), QTime(13, 45, 10));
    default:
        return QString(std::max(c.max, 1), QLatin1Char('X'));
    }
}

void idaEVolta(const talvex::dfe::GrupoDescrito& grupo) {
    RUVeMDFe::TMDFe m;
    TMDFeXmlWriter w(m);
    talvex::dfe::GrupoWriter g(w, QString::fromLatin1(grupo.nome));
    for (int i = 0; i < grupo.quantidade; ++i)
        g.campo(*grupo.campos[i], amostra(*grupo.campos[i]), 1);
    EXPECT_TRUE(w.ListaDeAlertas().isEmpty()) << qPrintable(w.ListaDeAlertas().join('\n'));

    // Read back from text, in the document's namespace, as a received file would be.
    TRUVeXmlDocument doc;
    doc.LoadFromXml(QByteArrayLiteral("<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\">") +
                    g.no()->OuterXml() + QByteArrayLiteral("</MDFe>"));
    const TRUVeXmlNode* lido = talvex::dfe::filho(doc.Root(), grupo.nome);
    ASSERT_NE(lido, nullptr);
    for (int i = 0; i < grupo.quantidade; ++i) {
        const Campo& c = *grupo.campos[i];
        SCOPED_TRACE(c.tag);
        const QVariant esperado = amostra(c);
        const QVariant valor = talvex::mdfe::leitura::ler(lido, c);
        const int casas = talvex::dfe::casasDecimais(c.tipo);
        if (casas >= 0)
            EXPECT_NEAR(valor.toDouble(), esperado.toDouble(), std::pow(10.0, -casas) / 2);
        else if (c.tipo == T::tcInt)
            EXPECT_EQ(valor.toInt(), esperado.toInt());
        else if (c.tipo == T::tcDat || c.tipo == T::tcDatHor)
            EXPECT_EQ(valor.toDateTime().toString(Qt::ISODate), esperado.toDateTime().toString(Qt::ISODate));
        else
            EXPECT_EQ(valor.toString(), esperado.toString());
    }
}

class MDFeGruposDescritos : public testing::TestWithParam<talvex::mdfe::GrupoMDFe> {};

TEST_P(MDFeGruposDescritos, CadaCampoEscritoVoltaIgualNaLeitura) {
    idaEVolta(GetParam().grupo);
}

// A repeated tag in a group is a copy slip; so is a size or an occurrence range upside down.
void semRepeticao(const talvex::dfe::GrupoDescrito& grupo) {
    QSet<QString> tags;
    for (int i = 0; i < grupo.quantidade; ++i) {
        const Campo& c = *grupo.campos[i];
        EXPECT_FALSE(tags.contains(c.tagTexto())) << c.tag;
        EXPECT_LE(c.ocorrenciasMin, c.ocorrenciasMax) << c.tag;
        EXPECT_LE(c.min, c.max) << c.tag;
        tags.insert(c.tagTexto());
    }
}

TEST_P(MDFeGruposDescritos, TagsSemRepeticaoNoGrupo) {
    semRepeticao(GetParam().grupo);
}

// Fields that no golden file can hold, and why.
const std::pair<const char*, const char*> foraDosArquivos[] = {
    {"ide/indCarregaPosterior", "a manifest loaded later lists no documents; a row of the writer rules"},
    {"emit/CPF", "the issuers of the files are companies; a CPF issuer is a row of the writer rules"},
    {"infCIOT/CPF", "CNPJ and CPF exclude each other; the CNPJ form stands in the road file"},
    {"disp/CPFPg", "CNPJPg and CPFPg exclude each other; the CNPJ form stands in the road file"},
    {"infContratante/idEstrangeiro", "CNPJ, CPF and idEstrangeiro exclude each other"},
    {"infPag/idEstrangeiro", "CNPJ, CPF and idEstrangeiro exclude each other"},
    {"infBanc/PIX", "the three forms of infBanc exclude each other; they stand in three infPag"},
    {"infLocalCarrega/latitude", "CEP and coordinates exclude each other; the road file has one of each"},
    {"infLocalCarrega/longitude", "CEP and coordinates exclude each other; the road file has one of each"},
    {"infLocalDescarrega/CEP", "CEP and coordinates exclude each other; the road file has one of each"},
    {"infProt/cMsg", "read only: the protocol written back carries no message"},
    {"infProt/xMsg", "read only: the protocol written back carries no message"},
    {"tot/qNF", "paper invoices of one's own cargo, layout 1.00 only: a writer test of their own"},
};

// Groups of layout 1.00 with no golden file of their own, and why.
const std::pair<const char*, const char*> gruposForaDosArquivos[] = {
    {"infNF", "paper invoices of one's own cargo, layout 1.00 only: a writer test of their own"},
    {"infSolicNFF",
     "the invoice request of the authority's application: a writer and reader test of its own"},
};

std::vector<const TRUVeXmlNode*> todos(const TRUVeXmlNode* no, const QString& nome) {
    std::vector<const TRUVeXmlNode*> r;
    if (no->NodeType() == TRUVeXmlNodeType::ntElement && no->LocalName() == nome)
        r.push_back(no);
    for (const auto& f : no->Childrens())
        for (const TRUVeXmlNode* n : todos(f.get(), nome))
            r.push_back(n);
    return r;
}

using Razoes = std::span<const std::pair<const char*, const char*>>;

// Every field of the group stands in at least one of the files, or has its reason.
void cobertura(const talvex::dfe::GrupoDescrito& grupo, std::initializer_list<const char*> arquivos,
               const QString& pasta, Razoes campos, Razoes grupos) {
    QSet<QString> presentes;
    for (const char* nome : arquivos) {
        TRUVeXmlDocument doc;
        doc.LoadFromXml(mdfe_xml::golden(pasta + QString::fromLatin1(nome)));
        for (const TRUVeXmlNode* g : todos(doc.Root(), QString::fromLatin1(grupo.nome)))
            for (const auto& f : g->Childrens())
                if (f->NodeType() == TRUVeXmlNodeType::ntElement)
                    presentes.insert(f->LocalName());
    }
    for (int i = 0; i < grupo.quantidade; ++i) {
        const QString caminho = QString::fromLatin1(grupo.nome) + u'/' + grupo.campos[i]->tagTexto();
        bool razao = false;
        for (const auto& [g, porque] : grupos)
            razao = razao || qstrcmp(g, grupo.nome) == 0;
        for (const auto& [campo, porque] : campos)
            razao = razao || caminho == QLatin1String(campo);
        if (!razao)
            EXPECT_TRUE(presentes.contains(grupo.campos[i]->tagTexto())) << qPrintable(caminho);
    }
}

TEST_P(MDFeGruposDescritos, CadaCampoEstaNumArquivoDeReferencia) {
    cobertura(GetParam().grupo,
              {"rodoviario_completo.xml", "propria_nfe.xml", "aereo.xml", "aquaviario.xml", "ferroviario.xml",
               "rodoviario_100.xml"},
              QString(), foraDosArquivos, gruposForaDosArquivos);
}

INSTANTIATE_TEST_SUITE_P(Todos, MDFeGruposDescritos,
                         testing::ValuesIn(talvex::mdfe::gruposDescritos().begin(),
                                           talvex::mdfe::gruposDescritos().end()),
                         [](const testing::TestParamInfo<talvex::mdfe::GrupoMDFe>& i) {
                             return std::string(i.param.grupo.nome);
                         });

// The event requests and answers: the same round trip, and every field in one of the event files.
const std::pair<const char*, const char*> foraDosEventos[] = {
    {"infEvento/CPF", "the author of the files is a company; a CPF author is a row of the request rules"},
    {"infPag/idEstrangeiro", "CNPJ, CPF and idEstrangeiro exclude each other; a row of the request rules"},
};

class MDFeEventoGruposDescritos : public testing::TestWithParam<talvex::mdfe::GrupoMDFe> {};

TEST_P(MDFeEventoGruposDescritos, CadaCampoEscritoVoltaIgualNaLeitura) {
    idaEVolta(GetParam().grupo);
}

TEST_P(MDFeEventoGruposDescritos, TagsSemRepeticaoNoGrupo) {
    semRepeticao(GetParam().grupo);
}

TEST_P(MDFeEventoGruposDescritos, CadaCampoEstaNumArquivoDeReferencia) {
    cobertura(GetParam().grupo,
              {"encerramento.xml", "encerramento_terceiro_proc.xml", "cancelamento.xml", "condutor.xml",
               "inclusao_dfe.xml", "pagamento.xml", "confirmacao.xml", "alteracao_pagamento.xml"},
              QStringLiteral("eventos/"), foraDosEventos, {});
}

INSTANTIATE_TEST_SUITE_P(Eventos, MDFeEventoGruposDescritos,
                         testing::ValuesIn(talvex::mdfe::gruposEventoDescritos().begin(),
                                           talvex::mdfe::gruposEventoDescritos().end()),
                         [](const testing::TestParamInfo<talvex::mdfe::GrupoMDFe>& i) {
                             return std::string(i.param.grupo.nome) + "_" + std::to_string(i.index);
                         });

} // namespace mdfe_grupos_teste
