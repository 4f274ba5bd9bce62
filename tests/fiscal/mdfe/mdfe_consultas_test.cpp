// Answers of the MDF-e queries: the situation of a manifest (protocol, infrastructure protocol and events)
// and the manifests not yet closed, over hand-made answers of the authority.

#include "fiscal/dfe/dfe_messages.h"
#include "fiscal/mdfe/ret_cons_mdfe.h"
#include "mdfe_evento_fixture.h"

#include <gtest/gtest.h>

namespace mdfe_consultas {

using namespace mdfe_evento;
using RUVeMDFe::TRetConsMDFeNaoEnc;
using RUVeMDFe::TRetConsSitMDFe;

const QString NS = QStringLiteral("http://www.portalfiscal.inf.br/mdfe");

// Both %1, in the Id and in nProt, and the %2 of the key are filled by one two-argument call.
QString protocolo(const QString& nProt) {
    return QStringLiteral("<protMDFe versao=\"3.00\"><infProt Id=\"MDFe%1\"><tpAmb>2</tpAmb>"
                          "<verAplic>RS20240301</verAplic><chMDFe>%2</chMDFe>"
                          "<dhRecbto>2024-03-15T10:31:02-03:00</dhRecbto><nProt>%1</nProt>"
                          "<digVal>vFL68WETQ+mvj1aJAMDx+oVi928=</digVal><cStat>100</cStat>"
                          "<xMotivo>Autorizado o uso do MDF-e</xMotivo><infFisco><cMsg>12</cMsg>"
                          "<xMsg>Mensagem do fisco</xMsg></infFisco></infProt></protMDFe>")
        .arg(nProt, chaveDoManifesto());
}

// Two registered events: the closing (processed, as saved) and a driver's inclusion.
QString eventos() {
    // The saved files declare the namespace themselves; inside situacao's answer the root already
    // does, so the declaration is taken out wherever it occurs.
    QString proc = QString::fromUtf8(goldenEvento(QStringLiteral("encerramento_terceiro_proc.xml")));
    proc.remove(QStringLiteral(" xmlns=\"%1\"").arg(NS));
    const QString condutor = QString::fromUtf8(goldenEvento(QStringLiteral("condutor.xml")))
                                 .remove(QStringLiteral(" xmlns=\"%1\"").arg(NS));
    // The first event comes with its own procEventoMDFe; the second is wrapped here.
    return proc + QStringLiteral("<procEventoMDFe versao=\"3.00\">") + condutor +
           QStringLiteral("</procEventoMDFe>");
}

// Builds a whole answer around corpo. The first arg call fills %1 and %2, which leaves %3 as the
// lowest marker, so the second puts cStat in both its places: 217 gives cStat 217 and the text
// Motivo 217. corpo is joined afterwards, out of reach of the markers. An empty tpAmb leaves the
// environment element out.
QString situacao(int cStat, const QString& corpo, const QString& tpAmb = QStringLiteral("<tpAmb>2</tpAmb>")) {
    return QStringLiteral("<retConsSitMDFe xmlns=\"%1\" versao=\"3.00\">%2<verAplic>RS20240301</verAplic>"
                          "<cStat>%3</cStat><xMotivo>Motivo %3</xMotivo><cUF>35</cUF>")
               .arg(NS, tpAmb)
               .arg(cStat) +
           corpo + QStringLiteral("</retConsSitMDFe>");
}

TEST(MDFeConsultaSituacao, ProtocoloInfraestruturaEEventos) {
    const QString infra = QStringLiteral("<procInfraSA><nProtDTe>135240000000777</nProtDTe>"
                                         "<dhProt>2024-03-15T11:00:00-03:00</dhProt></procInfraSA>");
    // For these three statuses the protocol in the answer is taken; 217 in the next test shows the
    // other case.
    for (int cStat : {100, 101, 132}) {
        SCOPED_TRACE(cStat);
        TRetConsSitMDFe r(QStringLiteral("3.00"));
        r.XmlRetorno = situacao(cStat, protocolo(QStringLiteral("935240000012345")) + eventos() + infra);
        ASSERT_TRUE(r.LerXml()) << qPrintable(r.Erro());
        EXPECT_EQ(r.versao, QStringLiteral("3.00"));
        EXPECT_EQ(r.cStat, cStat);
        EXPECT_EQ(r.cUF, 35);
        EXPECT_EQ(r.tpAmb, TRUVeTipoAmbiente::taHomologacao);
        EXPECT_EQ(r.protMDFe().nProt, QStringLiteral("935240000012345"));
        EXPECT_EQ(r.protMDFe().chDFe, chaveDoManifesto());
        EXPECT_EQ(r.protMDFe().cMsg, 12);
        EXPECT_EQ(r.protMDFe().xMsg, QStringLiteral("Mensagem do fisco"));
        // The offset is in seconds, -10800 for -03:00: the time keeps the zone it was written
        // with.
        EXPECT_EQ(r.protMDFe().dhRecbto.offsetFromUtc(), -3 * 3600);
        EXPECT_TRUE(r.XMLprotMDFe.startsWith(QLatin1String("<protMDFe"))) << qPrintable(r.XMLprotMDFe);
        EXPECT_EQ(r.procInfraSA.nProtDTe, QStringLiteral("135240000000777"));
        EXPECT_EQ(r.procInfraSA.dhProt.time(), QTime(11, 0));
        ASSERT_NE(r.procEventoMDFe(), nullptr);
        // The count is asserted, not just expected, because the two entries are indexed right
        // below.
        ASSERT_EQ(r.procEventoMDFe()->Count(), 2);
        const RUVeEventoMDFe::TRetEventoMDFe& e1 = (*r.procEventoMDFe())[0]->RetEventoMDFe;
        const RUVeEventoMDFe::TRetEventoMDFe& e2 = (*r.procEventoMDFe())[1]->RetEventoMDFe;
        EXPECT_EQ(e1.InfEvento.tpEvento, TRUVeTipoEvento::teEncerramento);
        EXPECT_EQ(e1.retEvento[0]->RetInfEvento.cStat, 135);
        EXPECT_EQ(e2.InfEvento.tpEvento, TRUVeTipoEvento::teInclusaoCondutor);
        EXPECT_EQ(e2.InfEvento.detEvento.xNome, QStringLiteral("MARIA SOUZA"));
        EXPECT_TRUE(e1.XML.startsWith(QLatin1String("<procEventoMDFe"))) << qPrintable(e1.XML.left(80));
        EXPECT_EQ(e1.XML, e1.XmlRetorno);
    }
}

TEST(MDFeConsultaSituacao, OutrosCasos) {
    // An infrastructure protocol written inside protMDFe is read there too.
    TRetConsSitMDFe r(QStringLiteral("3.00"));
    QString dentro = protocolo(QStringLiteral("935240000012345"));
    dentro.replace(QLatin1String("</protMDFe>"),
                   QLatin1String("<procInfraSA><nProtDTe>135240000000888</nProtDTe>"
                                 "<dhProt>2024-03-15T11:00:00-03:00</dhProt></procInfraSA></protMDFe>"));
    r.XmlRetorno = situacao(100, dentro);
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.procInfraSA.nProtDTe, QStringLiteral("135240000000888"));
    // An answer without events gives an empty list, not a null one.
    EXPECT_EQ(r.procEventoMDFe()->Count(), 0);

    // Another status keeps the protocol read before, even with a protocol in the answer.
    r.XmlRetorno = situacao(217, protocolo(QStringLiteral("935249999999999")));
    // r still holds the first reading, with 935240000012345. The new answer brings 935249999999999
    // under status 217: status and reason are replaced, the protocol is not. A fresh reader could
    // not show this.
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.cStat, 217);
    EXPECT_EQ(r.xMotivo, QStringLiteral("Motivo 217"));
    EXPECT_EQ(r.protMDFe().nProt, QStringLiteral("935240000012345"));

    // No environment: not read, with what came before it kept.
    TRetConsSitMDFe sem(QStringLiteral("3.00"));
    sem.XmlRetorno = situacao(100, QString(), QString());
    EXPECT_FALSE(sem.LerXml());
    EXPECT_EQ(sem.versao, QStringLiteral("3.00"));
    EXPECT_EQ(sem.verAplic, QStringLiteral("RS20240301"));
    // The answer does carry 100, but reading gives up before storing it; after a false return the
    // fields are a mix of read and initial values.
    EXPECT_EQ(sem.cStat, 0);

    // An event that cannot be read fails the answer.
    TRetConsSitMDFe ruim(QStringLiteral("3.00"));
    // The swap is made in the events before situacao wraps them, so the answer's own environment
    // remains 2 and the failure comes from the events.
    ruim.XmlRetorno = situacao(100, QString(eventos()).replace(QLatin1String("<tpAmb>2</tpAmb>"),
                                                               QLatin1String("<tpAmb>7</tpAmb>")));
    EXPECT_FALSE(ruim.LerXml());

    TRetConsSitMDFe vazio(QStringLiteral("3.00"));
    // Empty text and a tag cut short both end in false, without an exception.
    EXPECT_FALSE(vazio.LerXml());
    vazio.XmlRetorno = QStringLiteral("<retConsSitMDFe");
    EXPECT_FALSE(vazio.LerXml());
}

// The answer reaches its reader already decoded: a declaration of another code page it still carries no
// longer holds (it decoded the text a second time, and the accents came out garbled).
TEST(MDFeConsultaSituacao, DeclaracaoDeOutroCodigoNaoDecodificaDeNovo) {
    // The text is already a QString, so the encoding named here describes bytes that are gone. If
    // it were obeyed, ç, which is C3 A7 in UTF-8, would be read as the two Latin-1 characters Ã§.
    const QString declaracao = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");
    TRetConsSitMDFe sit(QStringLiteral("3.00"));
    // The plain reason is swapped for one with accents, since ASCII text reads the same in both
    // codes and would hide a second decoding.
    sit.XmlRetorno =
        declaracao + situacao(100, protocolo(QStringLiteral("935240000012345")))
                         .replace(QLatin1String("Motivo 100"), QStringLiteral("Autorização concedida"));
    ASSERT_TRUE(sit.LerXml()) << qPrintable(sit.Erro());
    EXPECT_EQ(sit.xMotivo, QStringLiteral("Autorização concedida"));

    TRetConsMDFeNaoEnc abertos;
    abertos.XmlRetorno =
        declaracao + QStringLiteral("<retConsMDFeNaoEnc xmlns=\"%1\" versao=\"3.00\"><tpAmb>2</tpAmb>"
                                    "<verAplic>RS1</verAplic><cStat>112</cStat><xMotivo>Não há "
                                    "MDF-e não encerrado</xMotivo><cUF>35</cUF></retConsMDFeNaoEnc>")
                         .arg(NS);
    ASSERT_TRUE(abertos.LerXml()) << qPrintable(abertos.Erro());
    EXPECT_EQ(abertos.xMotivo, QStringLiteral("Não há MDF-e não encerrado"));
}

TEST(MDFeConsultaNaoEncerrados, EntradasPorNomeLocal) {
    // Builds the answer with its elements either under a default namespace or under a prefix, from
    // entries written without one.
    const auto resposta = [](const QString& entradas, const QString& prefixo = QString()) {
        const QString p = prefixo.isEmpty() ? QString() : prefixo + QLatin1Char(':');
        const QString decl = prefixo.isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + prefixo;
        QString corpo =
            QStringLiteral("<%1retConsMDFeNaoEnc %2=\"%3\" versao=\"3.00\"><%1tpAmb>2</%1tpAmb>"
                           "<%1verAplic>RS1</%1verAplic><%1cStat>111</%1cStat>"
                           "<%1xMotivo>Consulta com MDF-e nao encerrado</%1xMotivo><%1cUF>35</%1cUF>")
                .arg(p, decl, NS);
        // Two passes put the prefix on the entries. With m, </nProt> first becomes <m:/nProt>,
        // then </m:nProt>. With no prefix both replacements change nothing.
        corpo += QString(entradas)
                     .replace(QLatin1String("<"), QLatin1String("<") + p)
                     .replace(QLatin1String("<") + p + QLatin1Char('/'), QLatin1String("</") + p);
        return corpo + QStringLiteral("</%1retConsMDFeNaoEnc>").arg(p);
    };
    // Entry n has key number 200 + n and a protocol ending in n, so the third is 203 and
    // 935240000012343.
    QString tres;
    for (int n = 1; n <= 3; ++n)
        tres += QStringLiteral("<infMDFe><chMDFe>%1</chMDFe><nProt>93524000001234%2</nProt></infMDFe>")
                    .arg(mdfe_xml::chave(58, 200 + n))
                    .arg(n);
    // Both rounds carry the same names in the same namespace and differ in the prefix alone, which
    // must not change what is read.
    for (const QString& prefixo : {QString(), QStringLiteral("m")}) {
        SCOPED_TRACE(prefixo.toStdString());
        TRetConsMDFeNaoEnc r;
        r.XmlRetorno = resposta(tres, prefixo);
        ASSERT_TRUE(r.LerXml()) << qPrintable(r.Erro());
        EXPECT_EQ(r.cStat, 111);
        EXPECT_EQ(r.cUF, 35);
        ASSERT_EQ(r.InfMDFe()->Count(), 3);
        // Index 2 must be the third entry written: the order of the answer is kept.
        EXPECT_EQ((*r.InfMDFe())[2]->chMDFe, mdfe_xml::chave(58, 203));
        EXPECT_EQ((*r.InfMDFe())[2]->nProt, QStringLiteral("935240000012343"));
    }
    TRetConsMDFeNaoEnc nenhum;
    nenhum.XmlRetorno = resposta(QString());
    ASSERT_TRUE(nenhum.LerXml());
    EXPECT_EQ(nenhum.InfMDFe()->Count(), 0);
    // An entry of another namespace is refused by name, never taken for an open manifest of this answer.
    TRetConsMDFeNaoEnc outro;
    // The inner xmlns covers infMDFe and its child, while the root stays in the right namespace.
    outro.XmlRetorno = resposta(QStringLiteral("<infMDFe xmlns=\"urn:outro\"><chMDFe>1</chMDFe></infMDFe>"));
    EXPECT_FALSE(outro.LerXml());
    EXPECT_TRUE(outro.Erro().contains(QLatin1String("infMDFe"))) << qPrintable(outro.Erro());
    EXPECT_EQ(outro.InfMDFe()->Count(), 0);
    TRetConsMDFeNaoEnc vazio;
    EXPECT_FALSE(vazio.LerXml());
    // With nothing read the list is null, unlike the empty one of an answer without entries, so
    // callers have to test the pointer before counting.
    EXPECT_EQ(vazio.InfMDFe(), nullptr);
}

} // namespace mdfe_consultas
