// The request records of the NFS-e operations read from INI text: codes, dates, numbers in the program's
// forms whatever the machine's locale, the event request filled in place of the event record, and the
// refusals (no INI text, a value that is no number or date, an event code that is none).

#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_requisicoes.h"

#include "qstring_print.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <clocale>
#include <gtest/gtest.h>

namespace nfse_requisicoes_teste {

using namespace RUVeNFSeXConversao;
using talvex::nfse::TInfCancelamento;
using talvex::nfse::TInfConsultaLinkNFSe;
using talvex::nfse::TInfConsultaNFSe;
using talvex::nfse::TInfEvento;

// Runs the body under the C locale and under the Brazilian one.
template <class F> void emCadaLocale(F corpo) {
    // Under pt_BR the comma is the decimal mark, so a conversion that followed the locale would
    // read 12.5 differently in the two rounds.
    for (const char* nome : {"C", "pt_BR"}) {
        SCOPED_TRACE(nome);
        // A default-built QLocale is a copy of the current default, kept here to be put back
        // afterwards. A failed ASSERT inside corpo leaves only the lambda, so the restoring lines
        // still run.
        const QLocale antes;
        QLocale::setDefault(QLocale(QString::fromLatin1(nome)));
        // Qt and the C library each keep a locale of their own, and setting one does not move the
        // other, so both are switched.
        std::setlocale(LC_ALL, QByteArray(nome) == "C" ? "C" : "pt_BR.UTF-8");
        corpo();
        QLocale::setDefault(antes);
        std::setlocale(LC_ALL, "C");
    }
}

TEST(RequisicoesNFSe, QueryValues) {
    emCadaLocale([] {
        TInfConsultaNFSe c;
        // The date is day first, also with dashes: 01-02-2024 is 1 February. A 0 stands for no
        // date and gives an invalid one, and the page is accepted in hexadecimal, 0x10 being 16.
        ASSERT_TRUE(c.LerFromIni(
            QStringLiteral("[ConsultarNFSe]\ntpConsulta=3\ntpPeriodo=2\ntpRetorno=pdf\n"
                           "DataInicial=01-02-2024\nDataFinal=0\nCNPJTomador=123\nPagina=0x10")));
        EXPECT_EQ(c.tpConsulta, TtpConsulta::tcPorPeriodo);
        EXPECT_EQ(c.tpPeriodo, TtpPeriodo::tpCompetencia);
        EXPECT_EQ(c.tpRetorno, TtpRetorno::trPDF);
        EXPECT_EQ(c.DataInicial.date(), QDate(2024, 2, 1));
        EXPECT_FALSE(c.DataFinal.isValid());
        EXPECT_EQ(c.CNPJTomador, QStringLiteral("123"));
        EXPECT_EQ(c.Pagina, 16);

        // Absent keys give their defaults; a code that is none gives the first value.
        ASSERT_TRUE(c.LerFromIni(QStringLiteral("[ConsultarNFSe]\ntpConsulta=8")));
        // The same record is read twice, so the period query, the page 16 and the CNPJ of the
        // first text must all give way; a key left out does not keep the former value.
        EXPECT_EQ(c.tpConsulta, TtpConsulta::tcPorNumero);
        EXPECT_EQ(c.tpRetorno, TtpRetorno::trXml);
        EXPECT_EQ(c.Pagina, 1);
        EXPECT_TRUE(c.CNPJTomador.isEmpty());
    });
}

TEST(RequisicoesNFSe, CancellationAndLinkValues) {
    emCadaLocale([] {
        struct Caso {
            const char* valor;
            double esperado;
        };
        for (const Caso& k :
             {Caso{"1.234,56", 1234.56}, Caso{"12,5", 12.5}, Caso{"12.5", 12.5}, Caso{"", 0}}) {
            // A new record for each form, so that an amount read by one case cannot pass for the
            // result of the next.
            TInfCancelamento c;
            ASSERT_TRUE(
                c.LerFromIni(QStringLiteral("[CancelarNFSe]\nValorNFSe=%1\nNumeroRps=0x1F\n"
                                            "DataEmissaoNFSe=15/03/2026 10:11:12\nCodMunicipio=3550308")
                                 .arg(QString::fromLatin1(k.valor))));
            EXPECT_DOUBLE_EQ(c.ValorNFSe, k.esperado) << k.valor;
            // Hexadecimal again: 0x1F is 16 + 15.
            EXPECT_EQ(c.NumeroRps, 31);
            EXPECT_EQ(c.CodMunicipio, 3550308);
            EXPECT_EQ(c.DataEmissaoNFSe, QDateTime(QDate(2026, 3, 15), QTime(10, 11, 12)));
        }
        TInfConsultaLinkNFSe l;
        ASSERT_TRUE(l.LerFromIni(
            QStringLiteral("[ConsultarLinkNFSe]\nCompetencia=01/03/2026\nNumeroRps=12\nPagina=2\n"
                           "TipoRps=1")));
        EXPECT_EQ(l.Competencia.date(), QDate(2026, 3, 1));
        EXPECT_EQ(l.NumeroRps, 12);
        EXPECT_EQ(l.Pagina, 2);
        // The RPS type stays as the text written in the INI and is not turned into an enum value
        // as the query codes are.
        EXPECT_EQ(l.TipoRps, QStringLiteral("1"));
    });
}

TEST(RequisicoesNFSe, TheEventRequestIsFilledAndAnUnknownCodeRefused) {
    TInfEvento e;
    // verAplic exists both in the event record and in the request inside it. The outer one is
    // filled beforehand to show that the INI key reaches only pedRegEvento.
    e.verAplic = QStringLiteral("do registro");
    ASSERT_TRUE(
        e.LerFromIni(QStringLiteral("[Evento]\nverAplic=App 2\ntpEvento=E105102\nchNFSe=abc\ncMotivo=2")));
    EXPECT_EQ(e.verAplic, QStringLiteral("do registro"));
    EXPECT_EQ(e.pedRegEvento.verAplic, QStringLiteral("App 2"));
    EXPECT_EQ(e.pedRegEvento.tpEvento, TtpEvento::teCancelamentoSubstituicao);
    EXPECT_EQ(e.pedRegEvento.cMotivo, 2);

    // With no tpEvento key the event falls back to teCancelamento, although the read before left a
    // substitution in the same record. A key that is present but empty is another matter and is
    // refused in the loop below.
    ASSERT_TRUE(e.LerFromIni(QStringLiteral("[Evento]\nchNFSe=def")));
    EXPECT_EQ(e.pedRegEvento.tpEvento, TtpEvento::teCancelamento);

    for (const char* codigo : {"e101102", "cancelar", ""}) {
        TInfEvento r;
        // A value that no fallback would give, so finding it afterwards shows that the field was
        // not touched. chNFSe stands before the bad code in the text and must not reach the record
        // either.
        r.pedRegEvento.tpEvento = TtpEvento::teConfirmacaoTomador;
        try {
            r.LerFromIni(QStringLiteral("[Evento]\nchNFSe=x\ntpEvento=%1").arg(QString::fromLatin1(codigo)));
            ADD_FAILURE() << codigo << " was taken";
        } catch (const ERUVeNFSeException& ex) {
            EXPECT_TRUE(ex.Message().contains(QStringLiteral("tpEvento"))) << ex.Message().toStdString();
        }
        EXPECT_EQ(r.pedRegEvento.tpEvento, TtpEvento::teConfirmacaoTomador) << codigo;
        EXPECT_TRUE(r.pedRegEvento.chNFSe.isEmpty());
    }
}

TEST(RequisicoesNFSe, RefusalsLeaveTheRecordAsItWas) {
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("consulta.ini"));
    {
        // The block ends the life of the QFile, which closes it and writes its buffer out before
        // the path is read.
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[ConsultarNFSe]\nNumeroIniNFSe=10\n");
    }
    struct Caso {
        QString texto, mensagem;
    };
    // In the first case NumeroIniNFSe is good and stands ahead of a 31 February, so the record can
    // keep "antes" only if nothing is stored until the whole text has been accepted. The last case
    // passes the path of an existing file: LerFromIni takes INI text alone and must not open it.
    const std::vector<Caso> casos = {
        {QStringLiteral("[ConsultarNFSe]\nNumeroIniNFSe=1\nDataInicial=31/02/2024"),
         QStringLiteral("DataInicial")},
        {QStringLiteral("[ConsultarNFSe]\nPagina=dois"), QStringLiteral("Pagina")},
        {QStringLiteral("<ConsultarNFSe/>"), QStringLiteral("String INI informada não é válida.")},
        {arquivo, QStringLiteral("String INI informada não é válida.")},
    };
    for (const Caso& c : casos) {
        TInfConsultaNFSe r;
        r.NumeroIniNFSe = QStringLiteral("antes");
        try {
            r.LerFromIni(c.texto);
            ADD_FAILURE() << c.texto.toStdString();
        } catch (const ERUVeNFSeException& e) {
            // Only a part is compared, because for a bad value the message need only name the key.
            EXPECT_TRUE(e.Message().contains(c.mensagem)) << e.Message().toStdString();
        }
        EXPECT_EQ(r.NumeroIniNFSe, QStringLiteral("antes"));
    }
    TInfCancelamento c;
    EXPECT_THROW(c.LerFromIni(QStringLiteral("[CancelarNFSe]\nValorNFSe=abc")), ERUVeNFSeException);

    // The file the caller names.
    TInfConsultaNFSe r;
    ASSERT_TRUE(r.LerFromArquivoIni(arquivo));
    EXPECT_EQ(r.NumeroIniNFSe, QStringLiteral("10"));
    try {
        // A missing file is told apart from bad INI text: the message carries the full path that
        // was asked for.
        r.LerFromArquivoIni(dir.filePath(QStringLiteral("nenhum.ini")));
        ADD_FAILURE() << "a missing file read";
    } catch (const ERUVeException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Arquivo: %1 não encontrado.").arg(dir.filePath("nenhum.ini")));
    }
}

} // namespace nfse_requisicoes_teste
