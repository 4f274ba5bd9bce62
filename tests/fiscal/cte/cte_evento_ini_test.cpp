// The INI form of the CT-e event requests: each event section with its type's keys, the numbered sections of
// corrections, guides and delivered NF-e, the ends of the lists, and the texts that are no INI.

#include "cte_evento_teste.h"
#include "platform/base/convert_error.h"
#include "platform/base/eruve_exception.h"

#include <gtest/gtest.h>

namespace cte_evento_ini {

using namespace cte_evento;

// Builds one event section as INI text. The first arg pads n to three digits, so n=1 opens
// [EVENTO001]; the second fills the key and the type together. extra is appended after the
// substitutions, so a percent sign in it is left alone. Its keys belong to this event until extra
// opens a section of its own, and it should end in a newline because callers append further
// sections straight after it. nSeqEvento is left out on purpose of the fixed keys: the cases below
// rely on its default.
QString evento(int n, const char* tipo, const QString& extra = QString()) {
    return QStringLiteral(
               "[EVENTO%1]\nchCTe=%2\ncOrgao=35\nCNPJ=11222333000181\ndhEvento=12/04/2026 09:30:15\n"
               "tpEvento=%3\n")
               .arg(n, 3, 10, QLatin1Char('0'))
               .arg(chave(), QString::fromLatin1(tipo)) +
           extra;
}

// Builds a guide section and its first species section. m is the three-digit guide number, and n
// is the digit that sets the document, id and check digit of one guide apart from another's.
QString guia(const char* m, const char* n, const char* especie) {
    // The literal is cut after [infEspecie%1 because Qt reads up to two digits in a place marker:
    // %1001 would be taken as marker %10 followed by 01. Joined, guide 001 gives
    // [infEspecie001001], the guide number followed by the species number. The second literal has
    // its own arg, so its %1 is the species, not m.
    return QStringLiteral("[infGTV%1]\nnDoc=0000000000000000000%2\nid=GTV0000000000000000%2\n"
                          "dEmi=11/04/2026\nnDV=%2\nqCarga=12,5\n[infEspecie%1")
               .arg(QString::fromLatin1(m), QString::fromLatin1(n)) +
           QStringLiteral("001]\ntpEspecie=%1\nvEspecie=1.500,75\n").arg(QString::fromLatin1(especie));
}
// Template of a sender or recipient section. The number in the section name ties it to its guide:
// rem002 goes with infGTV002.
const QString parte = QStringLiteral("[%1]\nCNPJCPF=%2\nIE=ISENTO\nUF=SP\nxNome=%3\n");

// Each case pairs an INI text with a lambda that checks the model read from it; the loop at the
// end does the reading, so a new case needs no other code.
TEST(CTeEventoIni, Casos) {
    struct Caso {
        const char* nome;
        QString ini;
        // Returns void because the ASSERT macros of GoogleTest need it. A failed ASSERT leaves
        // just this lambda, and the loop goes on to the next case.
        std::function<void(TEventoCTe&)> conferir;
    };
    const std::vector<Caso> casos = {
        {"a text that kept its byte-order mark", QStringLiteral("\uFEFF") + evento(1, "110111"),
         [](TEventoCTe& e) {
             ASSERT_EQ(e.Evento.Count(), 1);
             EXPECT_EQ(e.Evento[0]->InfEvento.tpEvento, E::teCancelamento);
         }},
        {"cancellation",
         evento(1, "110111", QStringLiteral("xJust=Conhecimento emitido com erro\nnProt=135260000012345\n")),
         [](TEventoCTe& e) {
             ASSERT_EQ(e.Evento.Count(), 1);
             const TInfEvento& i = e.Evento[0]->InfEvento;
             EXPECT_EQ(i.tpEvento, E::teCancelamento);
             // The text has no nSeqEvento key, so 1 is the default and not a value read.
             EXPECT_EQ(i.nSeqEvento, 1);
             EXPECT_EQ(i.cOrgao(), 35);
             EXPECT_EQ(i.dhEvento, QDateTime(QDate(2026, 4, 12), QTime(9, 30, 15)));
             EXPECT_EQ(i.detEvento.nProt, QStringLiteral("135260000012345"));
             EXPECT_EQ(i.detEvento.xJust, QStringLiteral("Conhecimento emitido com erro"));
             // The text does not give this clause either; the model supplies it even for a
             // cancellation.
             EXPECT_EQ(i.detEvento.xCondUso(), xCondUsoCCe);
         }},
        {"GTV with two guides",
         evento(1, "110170") + guia("001", "1", "1") +
             parte.arg(QStringLiteral("rem001"), QStringLiteral("11444777000161"),
                       QStringLiteral("BANCO UM")) +
             parte.arg(QStringLiteral("dest001"), QStringLiteral("52998224725"), QStringLiteral("FULANO")) +
             guia("002", "2", "2") +
             parte.arg(QStringLiteral("rem002"), QStringLiteral("60701190000104"),
                       QStringLiteral("BANCO DOIS")) +
             parte.arg(QStringLiteral("dest002"), QStringLiteral("12345678909"), QStringLiteral("BELTRANO")),
         [](TEventoCTe& e) {
             const TDetEvento& d = e.Evento[0]->InfEvento.detEvento;
             // Count is asserted before indexing, so a short list fails here instead of being read
             // past its end.
             ASSERT_EQ(d.infGTV.Count(), 2);
             EXPECT_EQ(d.infGTV[0]->rem.xNome, QStringLiteral("BANCO UM"));
             // The second guide must take its parties from rem002 and dest002; a reader that kept
             // using the first number would give BANCO UM here.
             EXPECT_EQ(d.infGTV[1]->rem.xNome, QStringLiteral("BANCO DOIS"));
             EXPECT_EQ(d.infGTV[1]->dest.CNPJCPF, QStringLiteral("12345678909"));
             ASSERT_EQ(d.infGTV[1]->infEspecie.Count(), 1);
             EXPECT_EQ(d.infGTV[1]->infEspecie[0]->tpEspecie, TEspecie::teCheque);
             // The INI writes numbers the Brazilian way: in 1.500,75 the dot groups thousands and
             // the comma marks the decimals, giving 1500.75.
             EXPECT_EQ(d.infGTV[0]->infEspecie[0]->vEspecie, Currency(1500.75));
             EXPECT_EQ(d.infGTV[0]->qCarga, Currency(12.5));
             EXPECT_EQ(d.infGTV[0]->dEmi.date(), QDate(2026, 4, 11));
         }},
        {"GTV whose first sender has no number",
         evento(1, "110170") + guia("001", "1", "1") + QStringLiteral("[rem001]\nxNome=SEM NUMERO\n") +
             guia("002", "2", "2"),
         [](TEventoCTe& e) {
             const TDetEvento& d = e.Evento[0]->InfEvento.detEvento;
             // A sender without CNPJCPF ends the list of guides. Guide 001 is kept, but the name
             // in its rem001 section is not taken, and guide 002 is not reached although its
             // section is complete.
             ASSERT_EQ(d.infGTV.Count(), 1);
             EXPECT_TRUE(d.infGTV[0]->rem.xNome.isEmpty());
             EXPECT_TRUE(d.infGTV[0]->dest.CNPJCPF.isEmpty());
         }},
        {"no sequence, then a code that is not the CT-e's",
         evento(1, "110111") +
             evento(2, "110112", QStringLiteral("nSeqEvento=4\nxJust=so as comuns\nUFIni=SP\n")),
         [](TEventoCTe& e) {
             ASSERT_EQ(e.Evento.Count(), 2);
             EXPECT_EQ(e.Evento[0]->InfEvento.nSeqEvento, 1);
             const TInfEvento& i = e.Evento[1]->InfEvento;
             // Code 110112 maps to no type, yet the event still enters the list. The keys common
             // to the types, such as nSeqEvento and xJust, are read, while UFIni, which belongs to
             // a type's own detail, is left empty.
             EXPECT_EQ(i.tpEvento, E::teNaoMapeado);
             EXPECT_EQ(i.nSeqEvento, 4);
             EXPECT_EQ(i.detEvento.xJust, QStringLiteral("so as comuns"));
             EXPECT_TRUE(i.detEvento.UFIni.isEmpty());
         }},
        {"EPEC with its taker, and corrections read by every letter",
         evento(1, "110113",
                QStringLiteral("vICMS=18,00\nvTPrest=150\nUFIni=SP\nUFFim=RJ\ndhEmi=10/04/2026 10:15:00\n")) +
             QStringLiteral("[TOMADOR]\ntoma=3\nUF=SP\nCNPJCPF=60701190000104\nIE=ISENTO\n") +
             evento(2, "110110") + evento(3, "110110") +
             QStringLiteral("[DETEVENTO001]\ngrupoAlterado=compl\ncampoAlterado=xObs\nvalorAlterado=novo\n"
                            "[DETEVENTO002]\ngrupoAlterado=FIM\n"),
         [](TEventoCTe& e) {
             ASSERT_EQ(e.Evento.Count(), 3);
             const TDetEvento& d = e.Evento[0]->InfEvento.detEvento;
             EXPECT_EQ(d.toma, TCTeTomador::tmDestinatario);
             EXPECT_EQ(d.vICMS, Currency(18));
             // No modal key is in the text, so this is the default.
             EXPECT_EQ(d.modal, TModal::mdRodoviario);
             EXPECT_EQ(d.dhEmi, QDateTime(QDate(2026, 4, 10), QTime(10, 15, 0)));
             // Both letters, events 002 and 003, read the same DETEVENTO sections, since those are
             // numbered by correction and not by event. The group FIM in section 002 ends the
             // list, which leaves one correction in each letter.
             for (int k : {1, 2}) {
                 const TDetEvento& c = e.Evento[k]->InfEvento.detEvento;
                 ASSERT_EQ(c.infCorrecao.Count(), 1);
                 EXPECT_EQ(c.infCorrecao[0]->valorAlterado, QStringLiteral("novo"));
                 // nroItemAlterado is absent from the section and reads as 0.
                 EXPECT_EQ(c.infCorrecao[0]->nroItemAlterado, 0);
             }
         }},
        {"delivery failure with its NF-e",
         evento(1, "110190",
                QStringLiteral("nProt=135260000012345\ndhTentativaEntrega=12/04/2026 14:00:00\n"
                               "nTentativa=2\ntpMotivo=4\nxJustMotivo=Portaria fechada\nlatitude=-22.906847\n"
                               "dhHashTentativaEntrega=2026-04-12T13:05:00-04:00\n")) +
             QStringLiteral("[infEntrega0001]\nchNFe=%1\n[infEntrega0002]\nchNFe=\n").arg(ChaveNFe),
         [](TEventoCTe& e) {
             const TDetEvento& d = e.Evento[0]->InfEvento.detEvento;
             EXPECT_EQ(d.tpMotivo, TtpMotivo::tmOutro);
             EXPECT_EQ(d.nTentativa, 2);
             // Unlike the money values, the latitude is written with a decimal point in this text.
             EXPECT_DOUBLE_EQ(d.latitude, -22.906847);
             EXPECT_EQ(d.dhHashTentativaEntrega,
                       QDateTime(QDate(2026, 4, 12), QTime(13, 5), Qt::OffsetFromUTC, -4 * 3600));
             // Comparing two QDateTime values compares instants, so 14:05-03:00 would also equal
             // 13:05-04:00. The offset needs this check of its own.
             EXPECT_EQ(d.dhHashTentativaEntrega.offsetFromUtc(), -4 * 3600) << "the offset given is kept";
             // The second section exists but its chNFe is empty, which ends the list after one
             // NF-e.
             ASSERT_EQ(d.infEntrega.Count(), 1);
         }},
        {"only EVENTO", QStringLiteral("[EVENTO]\nidLote=77\n"),
         [](TEventoCTe& e) {
             // [EVENTO] without a number holds the batch keys and is not an event. Zero also shows
             // that the event put in before the reading was cleared.
             EXPECT_EQ(e.Evento.Count(), 0);
             EXPECT_EQ(e.idLote, 77);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TEventoCTe e;
        cancelamento(e); // replaced by the text's events
        // A text that is not read ends the whole test here, because conferir would otherwise index
        // lists that were never filled.
        ASSERT_TRUE(e.LerFromIni(c.ini));
        c.conferir(e);
    }
}

// LerFromIni takes either the INI text or the path of a file that holds it. One request object is
// used throughout, so each failed reading can be checked against the list left by the one before.
TEST(CTeEventoIni, ArquivoETextosQueNaoSaoIni) {
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("evento.ini"));
    ASSERT_TRUE(cte_teste::gravarTexto(arquivo, evento(1, "110111")));
    TEventoCTe e;
    ASSERT_TRUE(e.LerFromIni(arquivo));
    EXPECT_EQ(e.Evento.Count(), 1);

    try {
        e.LerFromIni(dir.filePath(QStringLiteral("falta.ini")));
        ADD_FAILURE() << "a missing file is an error";
    } catch (const ERUVeException& x) {
        // The exception is caught by hand, not with EXPECT_THROW, because its message is checked
        // too.
        EXPECT_TRUE(x.Message().contains(QStringLiteral("não encontrado"))) << x.Message().toStdString();
    }
    EXPECT_EQ(e.Evento.Count(), 1) << "a failed load leaves the list as it was";
    EXPECT_THROW(e.LerFromIni(QStringLiteral("<eventoCTe/>")), ERUVeException);

    // A date-time key that is no date stops the reading; the event before it stays.
    const QString ruim =
        evento(1, "110111") +
        evento(2, "110111").replace(QStringLiteral("12/04/2026 09:30:15"), QStringLiteral("amanha"));
    // replace changes the date of the second section alone, so the first event is complete before
    // the conversion fails.
    EXPECT_THROW(e.LerFromIni(ruim), EConvertError);
    EXPECT_EQ(e.Evento.Count(), 1);
    // So does a decimal that is no number, instead of going out as zero.
    try {
        // The comma by itself would be a valid decimal mark; the trailing S is what makes the
        // value no number. The message must name the key, the section and the text found, so that
        // the user can find the line.
        e.LerFromIni(evento(1, "110190", QStringLiteral("latitude=22,9 S\n")));
        ADD_FAILURE() << "a latitude of letters was read";
    } catch (const EConvertError& x) {
        EXPECT_TRUE(
            x.Message().contains(QStringLiteral("a chave latitude da seção [EVENTO001] tem \"22,9 S\"")))
            << x.Message().toStdString();
    }
}

} // namespace cte_evento_ini
