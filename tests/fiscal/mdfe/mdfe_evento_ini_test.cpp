// The INI form of the MDF-e events: a payment given as INI writes the same request as the one built in code;
// the form's rules in one table; the input as a file, a missing file and a text that is no INI.

#include "fiscal/dfe/dfe_messages.h"
#include "mdfe_evento_fixture.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace mdfe_evento_ini {

using namespace mdfe_evento;
using E = TRUVeTipoEvento;

// Puts the [EVENTO] section and its batch number in front of whatever event sections the caller
// passes. With an empty body it gives a form that has a batch but no event, which the rules table
// expects to read as zero events.
QString ini(const QString& corpo) {
    return QStringLiteral("[EVENTO]\nidLote=77\n") + corpo;
}

// Builds one numbered event section; n is padded to three digits, so 1 gives [EVENTO001]. The
// extra text is joined on with no header of its own, so its keys fall into this same section, and
// it must end in a line break because callers append further sections straight after it. It is
// added after the arg calls, so a percent sign in it stays as written. The section leaves out
// nSeqEvento, cOrgao and the environment, so the tests see what the reader supplies for them.
QString secaoEvento(int n, const QString& tipo, const QString& extra = QString()) {
    return QStringLiteral("[EVENTO%1]\nchMDFe=%2\nCNPJCPF=06157250000116\ndhEvento=16/03/2024 18:20:05\n"
                          "tpEvento=%3\nnProt=935240000012345\n")
               .arg(n, 3, 10, QLatin1Char('0'))
               .arg(chaveDoManifesto(), tipo) +
           extra;
}

// Has to carry the same values as pagamentos() in the fixture, because the test compares the two
// written requests as text. Child sections are numbered by payment and then by item: [Comp001002]
// is the second component of the first payment. Amounts use a decimal comma, so 1580,50 stands for
// the fixture's 1580.5. The second payment has indPag=0 and therefore neither instalments nor
// tpAntecip, and indAltoDesemp is left out because the event does not write it.
const char* pagamentosIni =
    "[infViagens]\nqtdViagens=1\nnroViagem=2\n"
    "[infPag001]\nxNome=CONTRATANTE 1\nCNPJCPF=11222333000181\nvContrato=1580,50\n"
    "indPag=1\nvAdiant=300,00\nindAntecipaAdiant=1\ntpAntecip=1\n"
    "[Comp001001]\ntpComp=04\nvComp=1500,00\n"
    "[Comp001002]\ntpComp=99\nvComp=80,50\nxComp=DESCARGA\n"
    "[infPrazo001001]\nnParcela=1\ndVenc=10/04/2024\nvParcela=640,25\n"
    "[infPrazo001002]\nnParcela=2\ndVenc=10/05/2024\nvParcela=640,25\n"
    "[infBanc001]\nPIX=pix@exemplo.com.br\n"
    "[infPag002]\nxNome=CONTRATANTE 2\nCNPJCPF=12345678909\nvContrato=1580,50\nindPag=0\n"
    "[Comp002001]\ntpComp=04\nvComp=1500,00\n"
    "[Comp002002]\ntpComp=99\nvComp=80,50\nxComp=DESCARGA\n"
    "[infBanc002]\nCNPJIPEF=33000167000101\n"
    "[infPag003]\nxNome=CONTRATANTE 3\nCNPJCPF=11222333000181\nvContrato=1580,50\n"
    "indPag=1\ntpAntecip=1\n"
    "[Comp003001]\ntpComp=04\nvComp=1500,00\n"
    "[Comp003002]\ntpComp=99\nvComp=80,50\nxComp=DESCARGA\n"
    "[infPrazo003001]\nnParcela=1\ndVenc=10/04/2024\nvParcela=640,25\n"
    "[infPrazo003002]\nnParcela=2\ndVenc=10/05/2024\nvParcela=640,25\n"
    "[infBanc003]\ncodBanco=001\ncodAgencia=1234\n";

// Compares the two models through the XML they write, so a difference shows only in what the
// request carries.
TEST(MDFeEventoIni, PagamentoEscreveOMesmoPedido) {
    TEventoMDFe doIni;
    ASSERT_TRUE(
        doIni.LerFromIni(ini(secaoEvento(1, QStringLiteral("110116")) + QLatin1String(pagamentosIni))));
    ASSERT_EQ(doIni.Evento.Count(), 1);
    // The request built in code never sets idLote, so the comparison of the two texts cannot vouch
    // for it and it is checked on its own.
    EXPECT_EQ(doIni.idLote, 77);
    TEventoMDFe montado;
    pagamento(montado);
    // The form carries no environment: production, the model's default.
    montado.Evento[0]->InfEvento.tpAmb = TRUVeTipoAmbiente::taProducao;
    // escrever() sets the same offset mode on both models before writing, so the two event times
    // get the same form. The conversion to std::string lets the test library print readable text
    // when they differ.
    EXPECT_EQ(escrever(doIni).toStdString(), escrever(montado).toStdString());
    EXPECT_TRUE(doIni.ListaDeAlertas().isEmpty()) << qPrintable(doIni.ListaDeAlertas().join('\n'));
}

TEST(MDFeEventoIni, RegrasDaForma) {
    // One row of the table: a label for the trace, the INI text and the checks on the model read
    // from it. An ASSERT inside confere leaves only that function, so the rows after a failed one
    // still run.
    struct Caso {
        const char* nome;
        QString texto;
        std::function<void(const TEventoMDFe&)> confere;
    };
    // Hides the fixture function of the same name inside this test. It ends within the event
    // section, so the row that appends indEncPorTerceiro=1 adds a key to the same event.
    const QString encerramento =
        secaoEvento(1, QStringLiteral("110112"), QStringLiteral("dtEnc=16/03/2024\ncUF=41\ncMun=4106902\n"));
    const Caso casos[] = {
        {"encerramento", ini(encerramento),
         [](const TEventoMDFe& e) {
             ASSERT_EQ(e.Evento.Count(), 1);
             const TInfEvento& i = e.Evento[0]->InfEvento;
             EXPECT_EQ(i.tpEvento, E::teEncerramento);
             EXPECT_EQ(i.nSeqEvento, 1);
             // The form has no cOrgao here, and the result is 35, not the 41 given as cUF. The
             // cancellation row shows that a cOrgao in the form takes its place.
             EXPECT_EQ(i.cOrgao(), 35);
             EXPECT_EQ(i.dhEvento, QDateTime(QDate(2024, 3, 16), QTime(18, 20, 5)));
             EXPECT_EQ(i.detEvento.dtEnc.date(), QDate(2024, 3, 16));
             EXPECT_EQ(i.detEvento.cMun, 4106902);
             // A missing key reads as "no"; the next row gives the key as 1 and expects "yes".
             EXPECT_EQ(i.detEvento.indEncPorTerceiro, TIndicador::tiNao);
         }},
        {"encerramento por terceiro", ini(encerramento + QStringLiteral("indEncPorTerceiro=1\n")),
         [](const TEventoMDFe& e) {
             EXPECT_EQ(e.Evento[0]->InfEvento.detEvento.indEncPorTerceiro, TIndicador::tiSim);
         }},
        {"o instante guarda o fuso informado",
         ini(secaoEvento(1, QStringLiteral("110112"))
                 .replace(QStringLiteral("16/03/2024 18:20:05"),
                          QStringLiteral("2024-03-16T18:20:05-04:00"))),
         [](const TEventoMDFe& e) {
             const QDateTime& dh = e.Evento[0]->InfEvento.dhEvento;
             EXPECT_EQ(dh, QDateTime(QDate(2024, 3, 16), QTime(18, 20, 5), Qt::OffsetFromUTC, -4 * 3600));
             // Comparing two QDateTime values compares instants, so 19:20:05-03:00 would also pass
             // the check above. Only this check proves that the offset of the form was kept.
             EXPECT_EQ(dh.offsetFromUtc(), -4 * 3600);
         }},
        {"cancelamento lê as chaves de todos os tipos",
         ini(secaoEvento(
             1, QStringLiteral("110111"),
             QStringLiteral("xJust=Manifesto emitido errado\ndtEnc=16/03/2024\ncUF=41\ncOrgao=91\n"))),
         [](const TEventoMDFe& e) {
             const TInfEvento& i = e.Evento[0]->InfEvento;
             EXPECT_EQ(i.tpEvento, E::teCancelamento);
             EXPECT_EQ(i.detEvento.xJust, QStringLiteral("Manifesto emitido errado"));
             // cUF belongs to the closing, yet a cancellation reads it too: the event type does
             // not filter the keys of the section.
             EXPECT_EQ(i.detEvento.cUF, 41);
             EXPECT_EQ(i.cOrgao(), 91);
         }},
        {"pagador estrangeiro",
         ini(secaoEvento(1, QStringLiteral("110118")) +
             QStringLiteral("[infPag001]\nCNPJCPF=11222333000181\nvContrato=10\n"
                            "[infPag002]\nidEstrangeiro=EX123\nCNPJCPF=\nvContrato=20\n"
                            "[infPag003]\nidEstrangeiro=EX999\nvContrato=30\n")),
         [](const TEventoMDFe& e) {
             const RUVeMDFe::TinfPagCollection& p = e.Evento[0]->InfEvento.detEvento.infPag;
             // A present but empty CNPJCPF still reads its section; the foreigner keeps no number.
             ASSERT_EQ(p.Count(), 3);
             EXPECT_EQ(p[0]->CNPJCPF, QStringLiteral("11222333000181"));
             EXPECT_EQ(p[1]->idEstrangeiro, QStringLiteral("EX123"));
             EXPECT_TRUE(p[1]->CNPJCPF.isEmpty());
             // This section has no CNPJCPF key at all; idEstrangeiro alone is enough for the
             // payment to be read.
             EXPECT_EQ(p[2]->idEstrangeiro, QStringLiteral("EX999"));
             EXPECT_DOUBLE_EQ(p[2]->vContrato, 30);
         }},
        {"à vista ignora as parcelas",
         ini(secaoEvento(1, QStringLiteral("110116")) +
             QStringLiteral("[infPag001]\nCNPJCPF=11222333000181\nindPag=0\n"
                            "[infPrazo001001]\nnParcela=1\ndVenc=10/04/2024\nvParcela=10\n")),
         [](const TEventoMDFe& e) {
             // The instalment section is complete and numbered for this payment, so indPag=0 is
             // what keeps it out.
             EXPECT_EQ(e.Evento[0]->InfEvento.detEvento.infPag[0]->infPrazo.Count(), 0);
         }},
        {"sem infPag001 nada de pagamento",
         ini(secaoEvento(1, QStringLiteral("110116")) +
             QStringLiteral("[infPag002]\nCNPJCPF=11222333000181\n")),
         [](const TEventoMDFe& e) { EXPECT_EQ(e.Evento[0]->InfEvento.detEvento.infPag.Count(), 0); }},
        {"documentos incluídos",
         ini(secaoEvento(1, QStringLiteral("110115"),
                         QStringLiteral("cMunCarrega=3509502\nxMunCarrega=CAMPINAS\n")) +
             QStringLiteral("[infDoc0001]\nchNFe=%1\ncMunDescarga=4106902\nxMunDescarga=CURITIBA\n"
                            "[infDoc0002]\nchNFe=FIM\n[infDoc0003]\nchNFe=%1\n")
                 .arg(mdfe_xml::chave(55, 7301))),
         [](const TEventoMDFe& e) {
             const TDetEvento& d = e.Evento[0]->InfEvento.detEvento;
             // The list ends at the FIM of the second section, so the third is not reached
             // although its key is a real one.
             ASSERT_EQ(d.infDoc.Count(), 1);
             EXPECT_EQ(d.infDoc[0]->cMunDescarga, 4106902);
             EXPECT_EQ(d.cMunCarrega, 3509502);
         }},
        {"dois eventos, um pagamento",
         ini(secaoEvento(1, QStringLiteral("110116")) + secaoEvento(2, QStringLiteral("110118")) +
             QStringLiteral(
                 "[infPag001]\nCNPJCPF=11222333000181\nvContrato=10\n[infViagens]\nqtdViagens=3\n")),
         [](const TEventoMDFe& e) {
             ASSERT_EQ(e.Evento.Count(), 2);
             // Payment sections carry no event number. The first event takes them, and the second
             // stays at zero although its type, 110118, also reads payments.
             EXPECT_EQ(e.Evento[0]->InfEvento.detEvento.infPag.Count(), 1);
             EXPECT_EQ(e.Evento[0]->InfEvento.detEvento.infViagens.qtdViagens, 3);
             EXPECT_EQ(e.Evento[1]->InfEvento.detEvento.infPag.Count(), 0);
             EXPECT_EQ(e.Evento[1]->InfEvento.detEvento.infViagens.qtdViagens, 0);
         }},
        {"tipo desconhecido", ini(secaoEvento(1, QStringLiteral("999999"))),
         [](const TEventoMDFe& e) { EXPECT_EQ(e.Evento[0]->InfEvento.tpEvento, E::teNaoMapeado); }},
        {"a lista para no FIM",
         ini(encerramento + QStringLiteral("[EVENTO002]\nchMDFe=FIM\n") +
             secaoEvento(3, QStringLiteral("110111"))),
         [](const TEventoMDFe& e) { EXPECT_EQ(e.Evento.Count(), 1); }},
        {"só a seção EVENTO", ini(QString()), [](const TEventoMDFe& e) { EXPECT_EQ(e.Evento.Count(), 0); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TEventoMDFe e;
        // Gives the reader an old event to drop. Without it, the row that expects zero events
        // would pass even if reading kept the previous list.
        cancelamento(e); // replaced by the form
        ASSERT_TRUE(e.LerFromIni(c.texto));
        c.confere(e);
    }
}

// The same model is used from start to end, so each count depends on the reads before it: one
// event from the file, still one after the refused inputs, two after the form with the bad date.
TEST(MDFeEventoIni, EntradaDaForma) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString arquivo = dir.filePath(QStringLiteral("evento.ini"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ini(secaoEvento(1, QStringLiteral("110112"))).toUtf8());
    // Closing flushes the buffered text to disk; the reader opens the file by its path and could
    // otherwise find it empty.
    f.close();
    TEventoMDFe e;
    ASSERT_TRUE(e.LerFromIni(arquivo));
    ASSERT_EQ(e.Evento.Count(), 1);
    EXPECT_EQ(e.Evento[0]->InfEvento.tpEvento, E::teEncerramento);

    // Reads into the shared model and returns the exception's text, or an empty string when the
    // input was accepted.
    const auto erro = [&](const QString& entrada) {
        try {
            e.LerFromIni(entrada);
        } catch (const std::exception& x) {
            return QString::fromUtf8(x.what());
        }
        return QString();
    };
    const QString falta = dir.filePath(QStringLiteral("nao_ha.ini"));
    // A path and a form arrive through the same parameter. This text must be taken for a file
    // name, which gives a different message from the one for content that is no INI.
    EXPECT_EQ(erro(falta), QStringLiteral("Arquivo: %1 não encontrado.").arg(falta));
    EXPECT_EQ(erro(QStringLiteral("<eventoMDFe/>")), QStringLiteral("String INI informada não é válida."));
    // A refused input leaves the events as they were.
    EXPECT_EQ(e.Evento.Count(), 1);
    // A date that is no date names itself; the events before it stay.
    const QString ruim = ini(secaoEvento(1, QStringLiteral("110112")) +
                             secaoEvento(2, QStringLiteral("110112"), QStringLiteral("dtEnc=32/13/2024\n")));
    EXPECT_FALSE(erro(ruim).isEmpty());
    // The form replaced the single event from the file, and the 2 counts the event whose date
    // failed: it was already in the list when its dtEnc was read.
    EXPECT_EQ(e.Evento.Count(), 2);
}

} // namespace mdfe_evento_ini
