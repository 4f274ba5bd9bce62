// What the SAT drivers and the component share: the device's answer line split into its fields, the status
// read by position, the status words, the folders stored files go to, and the device settings.

#include "fiscal/sat/rede.h"
#include "fiscal/sat/sat.h"
#include "fiscal/sat/sat_class.h"
#include "platform/net/ssl.h"

#include <QDir>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// One row pairs a raw answer line with what the parsed fields must hold. The texts are UTF-8
// `const char*`, so accented messages must pass through `QString::fromUtf8` before they are
// compared.
struct CasoResposta {
    const char* linha;
    int sessao, codigo, erro;
    const char* mensagem;
    int sefaz;
    const char* mensagemSefaz;
};

// Field 2 decides the layout. In "123456|06000|0000|Emitido com sucesso|0000|Autorizado|..." it is
// four digits, so it becomes codigoDeErro and message, SEFAZ code and SEFAZ message come from
// fields 3, 4 and 5. In "5|06001|123|msg|9|sefaz" it is not, so the three come from fields 2, 3
// and 4: "123" is the message, "msg" read as a number gives 0, and "9" is the SEFAZ message.
TEST(SATResposta, CamposPorPosicao) {
    const CasoResposta casos[] = {
        // Four zeros in field 2 are the alert code; the messages start at field 3.
        {"123456|06000|0000|Emitido com sucesso|0000|Autorizado|QkFTRTY0|20240502", 123456, 6000, 0,
         "Emitido com sucesso", 0, "Autorizado"},
        // A sentence in field 2 is the message.
        {"77|10000|Resposta com Sucesso.|0000|OK|900004019", 77, 10000, 0, "Resposta com Sucesso.", 0, "OK"},
        // One field: no session, no code, the whole text as the message.
        {"Falha de comunicação", 0, 0, 0, "Falha de comunicação", 0, ""},
        // Four digits with blanks around still count; the fields after them are the messages.
        {"5|06001| 1234 |Código inválido|105|Rejeição|x", 5, 6001, 1234, "Código inválido", 105, "Rejeição"},
        // Three and five digits are messages.
        {"5|06001|123|msg|9|sefaz", 5, 6001, 0, "123", 0, "9"},
        {"5|06001|12345|msg|9|sefaz", 5, 6001, 0, "12345", 0, "9"},
        // A session that is not a number is 0; a code of letters too.
        {"abc|x6000|  a  |  7 | b ", 0, 0, 0, "a", 7, "b"},
        // Too few fields for the messages: the whole answer is the message.
        {"9|11003|Sessão não existe", 9, 11003, 0, "9|11003|Sessão não existe", 0, ""},
        {"", 0, 0, 0, "", 0, ""},
    };
    // One object takes all the rows in turn, so a value left over from the previous line would
    // show up as a mismatch in the next.
    TRUVeSATResposta r;
    for (const auto& c : casos) {
        r.SetRetornoStr(QString::fromUtf8(c.linha));
        EXPECT_EQ(r.numeroSessao, c.sessao) << c.linha;
        EXPECT_EQ(r.codigoDeRetorno, c.codigo) << c.linha;
        EXPECT_EQ(r.codigoDeErro, c.erro) << c.linha;
        EXPECT_EQ(r.mensagemRetorno, QString::fromUtf8(c.mensagem)) << c.linha;
        EXPECT_EQ(r.codigoSEFAZ, c.sefaz) << c.linha;
        EXPECT_EQ(r.mensagemSEFAZ, QString::fromUtf8(c.mensagemSefaz)) << c.linha;
        // The raw line must come back unchanged, blanks included. Trimming, as in "  a  " read as
        // "a", applies to the parsed fields and not to the stored answer.
        EXPECT_EQ(r.RetornoStr(), QString::fromUtf8(c.linha));
    }
    // Empty fields count, spaces do not split, and a new answer forgets the last one.
    r.SetRetornoStr(QStringLiteral("1|2||a b|"));
    // Positions carry the meaning, so the empty third field and the one after the trailing
    // separator both have to stay. Dropping the third would move "a b" from index 3 to index 2.
    EXPECT_EQ(r.RetornoLst, (QStringList{"1", "2", "", "a b", ""}));
    r.SetRetornoStr(QStringLiteral("x"));
    // The line before had session 1. A single field carries no session, so the number has to fall
    // back to 0 instead of keeping the 1.
    EXPECT_EQ(r.numeroSessao, 0);
    EXPECT_EQ(r.RetornoLst, QStringList{"x"});
}

// The Base64 payload of each decoded command stays in its field.
TEST(SATResposta, CampoDoConteudoDeCadaCodigo) {
    // `campo` is the zero-based index of the payload. The 06000 and 07000 lines carry the
    // four-digit alert code in field 2, which pushes the payload to 6; the 09000 and 15000 lines
    // have the message there, and the payload sits at 5.
    const struct {
        const char* linha;
        int campo;
    } casos[] = {
        {"1|06000|0000|Emitido com sucesso|0000||PAYLOAD|20240502143005|CFe352405|259.67||QR", 6},
        {"1|07000|0000|Cancelamento autorizado|0000||PAYLOAD|20240502143005|CFe352405|259.67||QR", 6},
        {"1|09000|Emitido com sucesso|0000||PAYLOAD|20240502143005|10|CFe352405", 5},
        {"1|15000|Transferência completa|0000||PAYLOAD", 5},
    };
    TRUVeSATResposta r;
    for (const auto& c : casos) {
        r.SetRetornoStr(QString::fromUtf8(c.linha));
        // This has to be an ASSERT: the next check indexes the list at `campo`, which is out of
        // range if the line was split into too few fields.
        ASSERT_GT(r.RetornoLst.size(), c.campo) << c.linha;
        EXPECT_EQ(r.RetornoLst[c.campo], QStringLiteral("PAYLOAD")) << c.linha;
        EXPECT_EQ(r.codigoSEFAZ, 0) << c.linha;
    }
}

// Builds the fields of a status answer: five general ones (session, code, message, SEFAZ code and
// message), then the device data from index 5. The list has 27 entries, or 28 with the optional
// final list number.
QStringList status27(bool comListaFinal) {
    QStringList f{"42",
                  "10000",
                  "Resposta com Sucesso.",
                  "0000",
                  "",
                  "900004019",
                  "IPFIX",
                  "192.168.0.10",
                  "00:1A:2B:3C:4D:5E",
                  "255.255.255.0",
                  "192.168.0.1",
                  "8.8.8.8",
                  "8.8.4.4",
                  "conectado",
                  "Medio",
                  "4 GB",
                  "1 GB",
                  "20240315103000",
                  "01.00.00",
                  "00.07",
                  "000123",
                  "000001"};
    // The optional entry goes in at index 22, so the five entries after it move from 22-26 to
    // 23-27. A reader with fixed indexes would take "000123" for the date of the last CF-e.
    if (comListaFinal)
        f << "000123";
    f << "20240315"
      << ""
      << "20230101000000"
      << "20281231235959"
      << "3";
    return f;
}

TEST(SATStatus, CamposDoStatusPorPosicao) {
    for (bool lista : {false, true}) {
        // Both objects are new for each layout, so values read from the 27-field answer cannot
        // satisfy the checks on the 28-field one.
        TRUVeSATStatus s;
        talvex::sat::TRede rede;
        const QStringList f = status27(lista);
        ASSERT_EQ(f.size(), lista ? 28 : 27);
        // One call fills two objects: addresses, mask, gateway, DNS and LAN type go to `rede`,
        // while the MAC address, the LAN state and the rest of the device data go to the status.
        s.LerResposta(f, rede);
        EXPECT_EQ(s.NSERIE, "900004019");
        EXPECT_EQ(rede.tipoLan, talvex::sat::TTipoLan::lanIPFIX);
        EXPECT_EQ(rede.lanIP, "192.168.0.10");
        EXPECT_EQ(s.LAN_MAC, "00:1A:2B:3C:4D:5E");
        EXPECT_EQ(rede.lanMask, "255.255.255.0");
        EXPECT_EQ(rede.lanGW, "192.168.0.1");
        EXPECT_EQ(rede.lanDNS2, "8.8.4.4");
        // The device words are matched without regard to case: the answer has "conectado" and
        // "Medio", while the names written back elsewhere are in capitals.
        EXPECT_EQ(s.STATUS_LAN, TRUVeSATStatusLan::lanCONECTADO);
        EXPECT_EQ(s.NIVEL_BATERIA, TRUVeSATNivelBateria::batMEDIO);
        EXPECT_EQ(s.DH_ATUAL, QDateTime(QDate(2024, 3, 15), QTime(10, 30)));
        EXPECT_EQ(s.VER_LAYOUT, "00.07");
        EXPECT_EQ(s.LISTA_INICIAL, "000001");
        EXPECT_EQ(s.LISTA_FINAL, lista ? "000123" : "");
        // Eight digits are that day at midnight, none is no date.
        EXPECT_EQ(s.DH_CFe, QDateTime(QDate(2024, 3, 15), QTime(0, 0)));
        EXPECT_FALSE(s.DH_ULTIMA.isValid());
        EXPECT_EQ(s.CERT_VENCIMENTO, QDateTime(QDate(2028, 12, 31), QTime(23, 59, 59)));
        EXPECT_EQ(s.ESTADO_OPERACAO, TRUVeSATEstadoOperacao::opBLOQUEIO_AUTONOMO);
    }
}

TEST(SATStatus, RespostaCurtaDeixaOStatusLimpo) {
    TRUVeSATStatus s;
    talvex::sat::TRede rede;
    // A full read comes first so that there is something to lose. Without it the empty NSERIE and
    // invalid DH_ATUAL checked at the end would hold even if the short answer left the old status
    // in place.
    s.LerResposta(status27(true), rede);
    // Twenty fields still include the serial number at index 5 and the current date at index 17,
    // so a read that stopped halfway would leave them filled and be noticed.
    QStringList curta = status27(false).mid(0, 20);
    rede.lanIP = QStringLiteral("10.0.0.1");
    try {
        s.LerResposta(curta, rede);
        FAIL() << "a status of 20 fields was read";
    } catch (const ERUVeSATErro& e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("20 campos"))) << qPrintable(e.Message());
    }
    EXPECT_TRUE(s.NSERIE.isEmpty());
    EXPECT_FALSE(s.DH_ATUAL.isValid());
    EXPECT_EQ(rede.lanIP, "10.0.0.1");
}

TEST(SATStatus, DatasDoDispositivo) {
    using talvex::sat::dataHoraDoSAT;
    EXPECT_EQ(dataHoraDoSAT("20240229235958"), QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58)));
    EXPECT_EQ(dataHoraDoSAT("20240315"), QDateTime(QDate(2024, 3, 15), QTime(0, 0)));
    // Bad dates give an invalid QDateTime and no exception. The strings cover an empty text, 29
    // February in a common year, month 13, hour 25, too few digits, and a date with separators.
    for (const char* invalida : {"", "20230229120000", "20241301", "20240315250000", "2024", "2024-03-15"})
        EXPECT_FALSE(dataHoraDoSAT(QString::fromLatin1(invalida)).isValid()) << invalida;
}

TEST(SATStatus, PalavrasDoStatus) {
    using S = TRUVeSATStatus;
    bool ok = true;
    EXPECT_EQ(S::StrToStatusLan("Conectado"), TRUVeSATStatusLan::lanCONECTADO);
    EXPECT_EQ(S::StrToStatusLan("NAO_CONECTADO"), TRUVeSATStatusLan::lanNAO_CONECTADO);
    // This conversion has no `ok` flag, so an unknown word cannot be told apart from a real
    // "NAO_CONECTADO".
    EXPECT_EQ(S::StrToStatusLan("x"), TRUVeSATStatusLan::lanNAO_CONECTADO);
    EXPECT_EQ(S::StatusLanToStr(TRUVeSATStatusLan::lanNAO_CONECTADO), "NAO_CONECTADO");

    EXPECT_EQ(S::StrToNivelBateria("baixo", ok), TRUVeSATNivelBateria::batBAIXO);
    EXPECT_TRUE(ok);
    // An unknown level still returns a usable-looking value, batALTO. Callers have to look at `ok`
    // before they trust it.
    EXPECT_EQ(S::StrToNivelBateria("vazio", ok), TRUVeSATNivelBateria::batALTO);
    EXPECT_FALSE(ok);
    EXPECT_EQ(S::NivelBateriaToStr(TRUVeSATNivelBateria::batMEDIO), "MEDIO");
    // A number outside the enumeration gives an empty string.
    EXPECT_EQ(S::NivelBateriaToStr(TRUVeSATNivelBateria(9)), "");

    // The order must follow the enumeration values 0 to 4, because the loop uses one index as the
    // digit sent by the device, as the enumerator and as the position in this list.
    const QStringList palavras{"DESBLOQUEADO", "BLOQUEIO_SEFAZ", "BLOQUEIO_CONTRIBUINTE", "BLOQUEIO_AUTONOMO",
                               "BLOQUEIO_DESATIVACAO"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(S::StrToEstadoOperacao(QString::number(i), ok), TRUVeSATEstadoOperacao(i));
        // `ok` was left false by the "vazio" conversion, so the first pass also shows that a good
        // value sets it back to true.
        EXPECT_TRUE(ok) << i;
        EXPECT_EQ(S::StrToEstadoOperacao(palavras[i].toLower(), ok), TRUVeSATEstadoOperacao(i));
        EXPECT_EQ(S::EstadoOperacaoToStr(TRUVeSATEstadoOperacao(i)), palavras[i]);
    }
    // Numbers past 4 fall back to opDESBLOQUEADO, the same value as a real "0". Only the false
    // `ok` separates an unknown state from an unlocked device.
    EXPECT_EQ(S::StrToEstadoOperacao("7", ok), TRUVeSATEstadoOperacao::opDESBLOQUEADO);
    EXPECT_FALSE(ok);
    EXPECT_EQ(S::StrToEstadoOperacao("BLOQUEADO", ok), TRUVeSATEstadoOperacao::opDESBLOQUEADO);
    EXPECT_FALSE(ok);
    EXPECT_EQ(S::EstadoOperacaoToStr(TRUVeSATEstadoOperacao(7)), "");
}

TEST(SATConfigArquivos, PastaDeCadaArquivo) {
    TRUVeSAT sat;
    TRUVeSATConfigArquivos& a = sat.ConfigArquivos();
    // This is the fallback CNPJ. It is used when the document passed to CalcPath has no digits, as
    // "./-" in the last row, and its punctuation is dropped to give 61987234000169.
    sat.Config().emit_CNPJ = QStringLiteral("61.987.234/0001-69");
    const QDateTime marco(QDate(2024, 3, 7), QTime(9, 0));
    a.SetPastaCFeVenda(QStringLiteral("/v"));
    // The levels always nest as CNPJ, model, year, month, day. The month is "202403" when there is
    // no year level above it and "03" when there is. An empty `path` stands for the sales folder,
    // here "/v".
    struct Caso {
        bool cnpj, modelo, ano, mes, dia;
        const char* path;
        const char* cnpjDoc;
        const char* esperado;
    } casos[] = {
        {false, false, false, false, false, "/x", "1", "/x/"},
        {false, false, false, false, false, "", "1", "/v/"},
        {false, false, false, true, false, "/x", "", "/x/202403/"},
        {false, false, false, true, true, "/x", "", "/x/202403/07/"},
        {false, false, true, true, true, "/x/", "", "/x/2024/03/07/"},
        {true, true, true, false, false, "/x", "11.222.333/0001-81", "/x/11222333000181/CFe/2024/"},
        {true, false, false, false, false, "/x", "./-", "/x/61987234000169/"},
    };
    for (const auto& c : casos) {
        a.SepararPorCNPJ = c.cnpj;
        a.SepararPorModelo = c.modelo;
        a.SepararPorAno = c.ano;
        // The month and day setters affect each other: turning the month off turns the day off
        // too, and turning the day on turns the month on. That is why these two go through setters
        // while the other levels are plain fields.
        a.SetSepararPorMes(c.mes);
        a.SetSepararPorDia(c.dia);
        EXPECT_EQ(a.CalcPath(QString::fromLatin1(c.path), QString::fromLatin1(c.cnpjDoc), marco),
                  QString::fromLatin1(c.esperado))
            << c.esperado;
    }
    // Both CNPJs empty: no CNPJ level.
    sat.Config().emit_CNPJ.clear();
    a.SetSepararPorMes(false);
    a.SepararPorAno = false;
    a.SepararPorModelo = false;
    // SepararPorCNPJ is still true from the last row. With no digits in "--" and no emitter CNPJ
    // the level is left out, so no empty folder name appears in the path.
    EXPECT_EQ(a.CalcPath(QStringLiteral("/x"), QStringLiteral("--"), marco), "/x/");

    // The handler sees the folder, the CNPJ as used and the date, and may change the folder.
    QString cnpjVisto;
    QDateTime dataVista;
    // The folder comes in by reference, and the text appended here ends up as ".../extra/", so the
    // closing slash is put on after the handler has run.
    sat.OnCalcPath = [&](QString& p, const QString& cnpj, const QDateTime& d) {
        cnpjVisto = cnpj;
        dataVista = d;
        p += QStringLiteral("/extra");
    };
    sat.Config().emit_CNPJ = QStringLiteral("61987234000169");
    a.SepararPorAno = true;
    EXPECT_EQ(a.CalcPath(QStringLiteral("/x"), QString(), QDateTime()),
              QStringLiteral("/x/61987234000169/") + QString::number(QDate::currentDate().year()) +
                  QStringLiteral("/extra/"));
    EXPECT_EQ(cnpjVisto, "61987234000169");
    EXPECT_TRUE(dataVista.isValid()); // no date and a year level: now
}

TEST(SATConfigArquivos, NiveisPastasEPrefixos) {
    TRUVeSAT sat;
    TRUVeSATConfigArquivos& a = sat.ConfigArquivos();
    // A day folder needs a month folder, so switching the day on brings the month with it, and
    // switching the month off below takes the day away.
    a.SetSepararPorDia(true);
    EXPECT_TRUE(a.SepararPorMes());
    a.SetSepararPorMes(false);
    EXPECT_FALSE(a.SepararPorDia());

    // Surrounding blanks and any run of trailing slashes or backslashes are removed when the
    // folder is stored.
    a.SetPastaCFeVenda(QStringLiteral("  /dados/sat/vendas/\\/  "));
    EXPECT_EQ(a.PastaCFeVenda(), "/dados/sat/vendas");
    // A blank folder counts as not set. The getter then returns a default under the application's
    // local data folder, just as it does for the cancellation folder that was never assigned.
    a.SetPastaEnvio(QStringLiteral("   "));
    const QString dados = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    EXPECT_EQ(a.PastaEnvio(), QDir(dados).filePath("Enviado"));
    EXPECT_EQ(a.PastaCFeCancelamento(), QDir(dados).filePath("Cancelamentos"));
    EXPECT_EQ(a.PrefixoArqCFe, "AD");
    EXPECT_EQ(a.PrefixoArqCFeCanc, "ADC");
}

TEST(SATConfig, PaginaDeCodigoEBibliotecaDeAssinatura) {
    TRUVeSAT sat;
    TRUVeSATConfig& c = sat.Config();
    EXPECT_DOUBLE_EQ(c.infCFe_versaoDadosEnt, 0.07);
    EXPECT_EQ(c.emit_cRegTribISSQN, TRegTribISSQN::RTISSMicroempresaMunicipal);
    c.SetPaginaDeCodigo(1252);
    EXPECT_FALSE(c.EhUTF8());
    // The page is already not UTF-8, so this must leave 1252 alone. Further down the same call on
    // page 65001 gives 0, because the page used before UTF-8 is not remembered.
    c.SetEhUTF8(false);
    EXPECT_EQ(c.PaginaDeCodigo(), 1252);
    c.SetEhUTF8(true);
    EXPECT_EQ(c.PaginaDeCodigo(), 65001);
    EXPECT_TRUE(c.EhUTF8());
    c.SetEhUTF8(false);
    EXPECT_EQ(c.PaginaDeCodigo(), 0);
    // The setting is made on the configuration but read from the component's SSL object, so the
    // setter has to pass it on.
    c.SetXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    EXPECT_EQ(sat.SSL().SSLXmlSignLib(), TSSLXmlSignLib::xsLibXml2);
}

TEST(SATModelo, ModeloENomeDaBiblioteca) {
    TRUVeSAT sat;
    EXPECT_EQ(sat.ModeloStr(), "Não Definido");
    try {
        // With no model chosen the driver object still exists, and its commands throw an error
        // that names the procedure and the model.
        sat.SAT().EnviarDadosVenda("<CFe/>");
        FAIL();
    } catch (const ERUVeSATErro& e) {
        EXPECT_TRUE(e.Message().startsWith("Procedure: EnviarDadosVenda \r\n não implementada para o SAT: "
                                           "Não Definido\r\n\r\n"));
        EXPECT_TRUE(e.Message().contains("README"));
        EXPECT_FALSE(e.Message().contains("http"));
    }
    EXPECT_THROW(sat.Inicializar(), ERUVeSATErro); // no model
    sat.SetModelo(TRUVeSATModelo::satDinamico_cdecl);
    EXPECT_EQ(sat.ModeloStr(), "Emulador_SAT_Dinamico_cdecl");
    sat.SetModelo(TRUVeSATModelo::satDinamico_stdcall);
    EXPECT_EQ(sat.ModeloStr(), "Emulador_SAT_Dinamico");
    // No integrator was given to the component, so this model is refused. The refusal must leave
    // the previous model in force, as the next check shows.
    EXPECT_THROW(sat.SetModelo(TRUVeSATModelo::mfe_Integrador_XML), ERUVeSATErro);
    EXPECT_EQ(sat.Modelo(), TRUVeSATModelo::satDinamico_stdcall);

    // A trailing slash marks a folder, so the default name "libsat.so" is added to it once the
    // blanks are trimmed. A bare file name is kept as given.
    sat.SetNomeDLL(QStringLiteral("  /opt/sat/  "));
    EXPECT_EQ(sat.NomeDLL(), "/opt/sat/libsat.so");
    sat.SetNomeDLL(QStringLiteral("libfabricante.so"));
    EXPECT_EQ(sat.NomeDLL(), "libfabricante.so");
}

} // namespace
