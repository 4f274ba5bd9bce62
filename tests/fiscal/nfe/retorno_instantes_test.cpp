// The answer readers keep each date-time as the instant it states, offset included, whatever the machine's
// own zone: the suite runs under TZ=UTC, America/Sao_Paulo and America/Manaus. An instant read as the
// machine's clock would move by the machine's offset.

#include "fiscal/dfe/dfe_messages.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/dfe/distdfe.h"
#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfe/campos_distribuicao.h"
#include "fiscal/nfe/nfe_ws_consulta.h"
#include "fiscal/nfe/ret_evento_nfe.h"
#include "platform/xml/gerador.h"

#include <QDateTime>
#include <functional>
#include <gtest/gtest.h>

// A namespace of its own: its file-local names stay apart from its neighbours' in a unity batch.
namespace retorno_instantes_test {

namespace {

const QString kNs = QStringLiteral("xmlns=\"http://www.portalfiscal.inf.br/nfe\"");
// QString::arg puts this key at each %2 of a template, so where an answer names the note twice, as
// the situation answer does, both places carry the same key.
const QString kChave = QStringLiteral("35260314200166000187550010000000461550010006");
// 14:31:02 at -03:00 and 13:31:02 at -04:00 are both 17:31:02 UTC.
const QDateTime kUtc(QDate(2026, 3, 10), QTime(17, 31, 2), Qt::UTC);

// Each case feeds one reader a literal answer and hands back the date-times it read. The texts use
// three spellings, -03:00, -04:00 and Z, that name the same moment, so one expected value serves
// them all. A new case must state that moment too.
TEST(RetornoInstantes, EveryAnswerDateTimeIsTheInstantItStates) {
    struct Caso {
        const char* nome;
        // A list, because one answer can hold more than one date-time: the situation answer gives
        // two, its own and its protocol's. The reader lives and dies inside the call, so only
        // copied values leave it.
        std::function<QList<QDateTime>()> ler;
    };
    const Caso casos[] = {
        {"situation answer and its protocol",
         [] {
             TRetConsSitNFe r(QStringLiteral("4.00"));
             r.XmlRetorno =
                 QStringLiteral("<retConsSitNFe %1 versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SP</verAplic>"
                                "<cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo><cUF>35</cUF>"
                                "<dhRecbto>2026-03-10T14:31:02-03:00</dhRecbto><chNFe>%2</chNFe>"
                                "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP</verAplic>"
                                "<chNFe>%2</chNFe><dhRecbto>2026-03-10T13:31:02-04:00</dhRecbto>"
                                "<nProt>135260000000001</nProt><cStat>100</cStat>"
                                "<xMotivo>Autorizado</xMotivo></infProt></protNFe></retConsSitNFe>")
                     .arg(kNs, kChave);
             // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not
             // compile in a lambda that returns a list. After a failed read the case goes on to
             // the loop's own checks.
             EXPECT_TRUE(r.LerXml()) << r.Erro().toStdString();
             return QList<QDateTime>{r.dhRecbto, r.protNFe().dhRecbto};
         }},
        {"batch answer",
         [] {
             TretEnvDFe r;
             r.XmlRetorno =
                 QStringLiteral("<retEnviNFe %1 versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SP</verAplic>"
                                "<cStat>103</cStat><xMotivo>Lote recebido</xMotivo><cUF>35</cUF>"
                                "<dhRecbto>2026-03-10T17:31:02Z</dhRecbto><infRec><nRec>351000000000001"
                                "</nRec><tMed>1</tMed></infRec></retEnviNFe>")
                     .arg(kNs);
             EXPECT_TRUE(r.LerXml());
             // The answer states dhRecbto beside infRec, not inside it, yet the reader exposes it
             // through infRec().
             return QList<QDateTime>{r.infRec().dhRecbto};
         }},
        {"receipt answer's protocol",
         [] {
             TRetConsReciDFe r(QStringLiteral("NFe"));
             // This reader takes its text through Leitor().Arquivo, where the other cases set
             // XmlRetorno.
             r.Leitor().Arquivo =
                 QStringLiteral(
                     "<retConsReciNFe %1 versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SP</verAplic>"
                     "<nRec>351000000000001</nRec><cStat>104</cStat><xMotivo>Lote processado</xMotivo>"
                     "<cUF>35</cUF><dhRecbto>2026-03-10T14:31:02-03:00</dhRecbto><protNFe versao=\"4.00\">"
                     "<infProt><tpAmb>2</tpAmb><verAplic>SP</verAplic><chNFe>%2</chNFe>"
                     "<dhRecbto>2026-03-10T13:31:02-04:00</dhRecbto><nProt>135260000000001</nProt>"
                     "<cStat>100</cStat><xMotivo>Autorizado</xMotivo></infProt></protNFe>"
                     "</retConsReciNFe>")
                     .arg(kNs, kChave);
             EXPECT_TRUE(r.LerXML());
             EXPECT_EQ(r.ProtDFe().Count(), 1);
             // The count check above does not stop the case, so an empty list must not be indexed
             // here. The invalid QDateTime put in its place still gives the loop one element to
             // fail on; an empty list would pass with nothing checked.
             return QList<QDateTime>{r.ProtDFe().Count() ? r.ProtDFe().Items(0)->dhRecbto : QDateTime()};
         }},
        {"event answer",
         [] {
             RUVeEventoNFe::TRetEventoNFe r;
             r.XmlRetorno =
                 QStringLiteral(
                     "<retEnvEvento %1 versao=\"1.00\"><idLote>1</idLote><tpAmb>2</tpAmb>"
                     "<verAplic>SP</verAplic><cOrgao>35</cOrgao><cStat>128</cStat><xMotivo>Lote "
                     "processado</xMotivo><retEvento versao=\"1.00\"><infEvento><tpAmb>2</tpAmb>"
                     "<verAplic>SP</verAplic><cOrgao>35</cOrgao><cStat>135</cStat><xMotivo>Evento "
                     "registrado</xMotivo><chNFe>%2</chNFe><tpEvento>110110</tpEvento>"
                     "<nSeqEvento>1</nSeqEvento><dhRegEvento>2026-03-10T13:31:02-04:00</dhRegEvento>"
                     "<nProt>135260000000002</nProt></infEvento></retEvento></retEnvEvento>")
                     .arg(kNs, kChave);
             EXPECT_TRUE(r.LerXml());
             EXPECT_EQ(r.retEvento.Count(), 1);
             return QList<QDateTime>{r.retEvento.Count() ? r.retEvento[0]->RetInfEvento.dhRegEvento
                                                         : QDateTime()};
         }},
        {"distribution answer",
         [] {
             // Status 137 brings no documents, so the answer's own dhResp is the only date-time to
             // compare, and LerXml must still return true for it.
             TRetDistDFeInt r(nullptr, QStringLiteral("NFe"), talvex::nfe::campos::documentoDistribuido);
             r.XmlRetorno =
                 QStringLiteral("<retDistDFeInt %1 versao=\"1.01\"><tpAmb>2</tpAmb><verAplic>AN</verAplic>"
                                "<cStat>137</cStat><xMotivo>Nenhum documento localizado</xMotivo>"
                                "<dhResp>2026-03-10T14:31:02-03:00</dhResp><ultNSU>000000000000000"
                                "</ultNSU><maxNSU>000000000000000</maxNSU></retDistDFeInt>")
                     .arg(kNs);
             EXPECT_TRUE(r.LerXml());
             return QList<QDateTime>{r.dhResp};
         }},
    };
    for (const Caso& c : casos) {
        // Set before ler() runs, so failures inside the lambda also carry the case's name.
        SCOPED_TRACE(c.nome);
        for (const QDateTime& d : c.ler()) {
            // A failure here leaves the whole test, so the later cases do not run.
            ASSERT_TRUE(d.isValid());
            EXPECT_EQ(d.toUTC(), kUtc) << d.toString(Qt::ISODate).toStdString();
            // Equality compares instants and can't show how the value is held. Under
            // TZ=America/Sao_Paulo, 14:31:02 taken as local time is also 17:31:02 UTC and would
            // pass the line above; only this check catches it there.
            EXPECT_NE(d.timeSpec(), Qt::LocalTime);
        }
    }
}

// One instant, 17:31:02 UTC, is asked for under several states and detection modes. By the state's
// offset SP gives 14:31:02, AM 13:31:02 and AC 12:31:02, while the manual -02:00 overrides SP's
// and gives 15:31:02.
TEST(RetornoInstantes, TheIssuersClockOfAnInstantIsItsStatesWhateverTheMachinesZone) {
    const TTimeZoneConf pcn{TTimeZoneModoDeteccao::tzPCN, QString()};
    // The SP row with this mode expects the same clock as the tzPCN one, so it must hold under
    // each TZ the suite runs with.
    const TTimeZoneConf sistema{TTimeZoneModoDeteccao::tzSistema, QString()};
    const TTimeZoneConf manual{TTimeZoneModoDeteccao::tzManual, QStringLiteral("-02:00")};
    const struct {
        const char* uf;
        const TTimeZoneConf* conf;
        const char* relogio;
    } casos[] = {
        {"SP", &pcn, "2026-03-10 14:31:02"},    {"SP", &sistema, "2026-03-10 14:31:02"},
        {"AM", &pcn, "2026-03-10 13:31:02"},    {"AC", &pcn, "2026-03-10 12:31:02"},
        {"SP", &manual, "2026-03-10 15:31:02"},
    };
    // The input is restated at +01:00, as 18:31:02, an offset no row expects. Printing the value's
    // own clock without converting it would fail every row.
    for (const auto& k : casos)
        EXPECT_EQ(
            talvex::nfe::relogioDoEmitente(kUtc.toOffsetFromUtc(3600), QString::fromLatin1(k.uf), *k.conf),
            QLatin1String(k.relogio))
            << k.uf;
    // A clock time read without an offset is already the issuer's.
    EXPECT_EQ(
        talvex::nfe::relogioDoEmitente(QDateTime(QDate(2026, 3, 10), QTime(9, 0)), QStringLiteral("AM"), pcn),
        QStringLiteral("2026-03-10 09:00:00"));
    // An invalid date-time gives empty text, not a formatted placeholder.
    EXPECT_TRUE(talvex::nfe::relogioDoEmitente(QDateTime(), QStringLiteral("SP"), pcn).isEmpty());
}

} // namespace

} // namespace retorno_instantes_test
