// The ABRASF 2.0x family after the emission: the city's messages sorted into errors and alerts, the batch,
// RPS and page-wise queries, cancellation and substitution against the simulated city, and the operations
// the family refuses.

#include "provedor_abrasf2_fixture.h"

#include "platform/xml/xml_document.h"

#include <QRegularExpression>
#include <functional>

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;

namespace {

// Adds nothing to the base; it only gives these tests a suite name of their own.
class Abrasf2Retornos : public Abrasf2NaCidade {};

TEST_F(Abrasf2Retornos, TheCitysMessagesAreSortedIntoErrorsAndAlerts) {
    struct Caso {
        const char* nome;
        QString corpo;
        // Both lists are compared in full, so a message sorted to the wrong side fails on both:
        // missing from one and unexpected in the other.
        QStringList erros, alertas;
    };
    const QString lista = QStringLiteral("ListaMensagemRetorno");
    // Wraps content in an element: em("a", "x") gives <a>x</a>. The cases use it to put the same
    // kind of message under different list names.
    const auto em = [](const QString& l, const QString& m) {
        return QLatin1Char('<') + l + QLatin1Char('>') + m + QStringLiteral("</") + l + QLatin1Char('>');
    };
    // L000 is looked for inside the code, not compared with the whole of it: XL0001 contains it
    // and is an alert. In the ordinary list a code is enough, so E4 is kept without a text. In the
    // alert list the text decides: E1 is kept despite its error-like code, and E3, with no text,
    // is dropped.
    const Caso casos[] = {
        {"a text with L000 is an alert", em(lista, mensagem("L000", "Aviso")), {}, {"L000"}},
        {"a text with another code is an error",
         em(lista, mensagem("E160", "CNPJ inválido", "Corrija")),
         {"E160"},
         {}},
        {"a correction alone still counts",
         em(lista, QStringLiteral("<MensagemRetorno><Codigo>E2</Codigo>"
                                  "<Correcao>Veja</Correcao></MensagemRetorno>")),
         {"E2"},
         {}},
        {"a code alone is kept as an error",
         em(lista, QStringLiteral("<MensagemRetorno><Codigo>E4</Codigo>"
                                  "</MensagemRetorno>")),
         {"E4"},
         {}},
        {"a code alone with L000 is kept as an alert",
         em(lista, QStringLiteral("<MensagemRetorno><Codigo>XL0001</Codigo></MensagemRetorno>")),
         {},
         {"XL0001"}},
        {"neither code nor text is skipped",
         em(lista, QStringLiteral("<MensagemRetorno><Correcao>nada</Correcao></MensagemRetorno>")),
         {},
         {}},
        {"a list without entries is read as one",
         em(lista, QStringLiteral("<Codigo>E9</Codigo><Mensagem>Falha</Mensagem>")),
         {"E9"},
         {}},
        {"MensagemRetorno in place of the list", mensagem("E7", "Direto"), {"E7"}, {}},
        {"the alert list: every entry with a text, whatever its code",
         em(QStringLiteral("ListaMensagemAlertaRetorno"),
            mensagem("E1", "Alerta") +
                QStringLiteral("<MensagemRetorno><Codigo>E3</Codigo></MensagemRetorno>")),
         {},
         {"E1"}},
        {"the batch list",
         em(QStringLiteral("ListaMensagemRetornoLote"), mensagem("E5", "Lote")),
         {"E5"},
         {}},
        {"prefixed elements",
         QStringLiteral("<n:ListaMensagemRetorno xmlns:n=\"urn:x\"><n:MensagemRetorno>"
                        "<n:Codigo>E8</n:Codigo><n:Mensagem>P</n:Mensagem>"
                        "</n:MensagemRetorno></n:ListaMensagemRetorno>"),
         {"E8"},
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TRUVeXmlDocument d;
        // The messages are looked for below the root, so each fragment needs an element around it.
        // The root's own name is made up and has no say in the result.
        d.LoadFromXml(QStringLiteral("<Resposta>") + c.corpo + QStringLiteral("</Resposta>"));
        TNFSeEmiteResponse r;
        prov->LerMensagensRetorno(d.Root(), r);
        EXPECT_EQ(codigos(r.Erros()), c.erros);
        EXPECT_EQ(codigos(r.Alertas()), c.alertas);
    }
}

TEST_F(Abrasf2Retornos, ACodeOnlyRefusalOfTheCityIsNoSuccess) {
    novaNota(15);
    // The Mensagem element is there but empty, so the code E10 is all the city gives as its
    // reason.
    responder(QStringLiteral("/ws/lote"), QStringLiteral("RecepcionarLoteRps"),
              resposta(QStringLiteral("EnviarLoteRpsResposta"),
                       QStringLiteral("<ListaMensagemRetorno><MensagemRetorno><Codigo>E10</Codigo><Mensagem>"
                                      "</Mensagem></MensagemRetorno></ListaMensagemRetorno>")),
              false, false);
    nfse->Emitir(QStringLiteral("3"), TmodoEnvio::meLoteAssincrono, false);
    TNFSeEmiteResponse& r = nfse->WebService().Emite();
    // If an entry without text were dropped, this answer would look like one without any
    // complaint. The code alone has to turn the result into a failure, and E10 must be the only
    // error.
    EXPECT_FALSE(r.Sucesso);
    EXPECT_EQ(codigos(r.Erros()), QStringList{"E10"});
}

TEST_F(Abrasf2Retornos, BatchQuery) {
    struct Caso {
        const char* nome;
        QString resposta;
        // False marks an answer that departs from the package's schema, such as a ListaNfse
        // without entries. It is passed to responder as its last argument.
        bool valida;
        QString situacao;
        QStringList erros;
        int resumos;
    };
    const auto lote = [](const QString& conteudo) {
        return resposta(QStringLiteral("ConsultarLoteRpsResposta"), conteudo);
    };
    // X202 and X203 tell two situations apart. X202 is added when the answer has no ListaNfse at
    // all, here next to the city's own E92. X203 means the list came but held no readable note,
    // either because it is empty or because the Nfse has no InfNfse.
    const Caso casos[] = {
        {"processed",
         lote(QStringLiteral("<Situacao>4</Situacao><ListaNfse>") + compNfse(QStringLiteral("900"), rps15()) +
              QStringLiteral("</ListaNfse>")),
         true,
         "4",
         {},
         1},
        {"still being processed",
         lote(QStringLiteral("<Situacao>3</Situacao><ListaMensagemRetorno>") +
              mensagem("E92", "Em processamento") + QStringLiteral("</ListaMensagemRetorno>")),
         true,
         "3",
         {"E92", "X202"},
         0},
        {"a list without notes",
         lote(QStringLiteral("<Situacao>4</Situacao><ListaNfse/>")),
         false,
         "4",
         {"X203"},
         0},
        {"a note without its InfNfse",
         lote(QStringLiteral("<Situacao>4</Situacao><ListaNfse><CompNfse><Nfse/></CompNfse></ListaNfse>")),
         false,
         "4",
         {"X203"},
         0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        responder(QStringLiteral("/ws/conslote"), QStringLiteral("ConsultarLoteRps"), c.resposta, false,
                  c.valida);
        // The protocol holds an ampersand to show that it is escaped in the message. The batch
        // number 9 is passed too, although the message leaves it out under these settings.
        nfse->ConsultarLoteRps(QStringLiteral("PR&1"), QStringLiteral("9"));
        TNFSeConsultaLoteRpsResponse& r = nfse->WebService().ConsultaLoteRps();
        const auto q = ultima(QStringLiteral("/ws/conslote"));
        EXPECT_EQ(q.erro, QString()) << q.dados.toStdString();
        EXPECT_TRUE(q.dados.contains(QStringLiteral("<Protocolo>PR&amp;1</Protocolo>")));
        EXPECT_FALSE(q.dados.contains(QStringLiteral("NumeroLote"))); // only when the city asks for it
        EXPECT_EQ(r.Situacao, c.situacao);
        EXPECT_EQ(codigos(r.Erros()), c.erros) << textos(r.Erros());
        EXPECT_EQ(r.Resumos().Count(), c.resumos);
        // Success follows from the errors alone. The batch still being processed therefore counts
        // as no success, and the caller has to look at Situacao 3 to tell it from a real failure.
        EXPECT_EQ(r.Sucesso, c.erros.isEmpty());
    }
    // The list started empty, and of the four answers just the first held a readable note. The
    // others must not have added an entry or removed that one.
    ASSERT_EQ(nfse->NotasFiscais().Count(), 1); // the processed one, as a new note
    EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().Numero, "900");

    // An answer text that is no XML: the batch is still taken as being processed.
    TNFSeConsultaLoteRpsResponse ruim;
    // The text breaks off right after a 4, the value the processed batch had above. It must not be
    // taken from the broken text: Situacao ends as 3, so a caller that waits on it does not take
    // the batch for finished.
    ruim.ArquivoRetorno = QStringLiteral("<ConsultarLoteRpsResposta><Situacao>4");
    prov->TratarRetornoConsultaLoteRps(ruim);
    EXPECT_EQ(codigos(ruim.Erros()), QStringList{"X999"});
    EXPECT_TRUE(ruim.Erros()[0]->Descricao.startsWith(QStringLiteral("Erro de Conexão: ")));
    EXPECT_EQ(ruim.Situacao, "3");

    // Earlier queries already reached the city, so the count is compared before and after instead
    // of expecting no request at all. Without a protocol the query stops at X101.
    const size_t antes = sim->requisicoes().size();
    nfse->ConsultarLoteRps(QString());
    EXPECT_EQ(codigos(nfse->WebService().ConsultaLoteRps().Erros()), QStringList{"X101"});
    EXPECT_EQ(sim->requisicoes().size(), antes);
}

TEST_F(Abrasf2Retornos, QueryByRps) {
    // The two answers differ in shape: this one has the CompNfse directly under the root, the next
    // has it inside a ListaNfse. The same query must read both.
    const QString sem =
        resposta(QStringLiteral("ConsultarNfseRpsResposta"), compNfse(QStringLiteral("900"), rps15()));
    // A city that wraps the note in a list (not the 2.02 package).
    const QString com =
        resposta(QStringLiteral("ConsultarNfseRpsResposta"),
                 QStringLiteral("<ListaNfse>") +
                     compNfse(QStringLiteral("901"),
                              {QStringLiteral("16"), QStringLiteral("A"), QStringLiteral("2024-03-05")}) +
                     QStringLiteral("</ListaNfse>"));
    // Two notes are listed so that it shows which one an answer goes to. The answer for RPS 15
    // must fill the first and the one for RPS 16 the second, without a third being added.
    novaNota(15);
    novaNota(16);
    responder(QStringLiteral("/ws/consrps"), QStringLiteral("ConsultarNfsePorRps"), sem);
    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
    // This reference stays valid for the later queries, as the component fills the same response
    // again. The exact error lists further down also show that each query starts with its errors
    // cleared.
    TNFSeConsultaNFSeporRpsResponse& r = nfse->WebService().ConsultaNFSeporRps();
    const auto q = ultima(QStringLiteral("/ws/consrps"));
    EXPECT_EQ(q.erro, QString()) << q.dados.toStdString();
    EXPECT_TRUE(r.Sucesso) << textos(r.Erros());
    EXPECT_EQ(r.NumeroNota, "900");
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().Numero, "900");
    // A query by RPS concerns a single note, so its data goes into the response's own fields and
    // no summary is added.
    EXPECT_EQ(r.Resumos().Count(), 0);

    responder(QStringLiteral("/ws/consrps"), QStringLiteral("ConsultarNfsePorRps"), com, false, false);
    nfse->ConsultarNFSePorRps(QStringLiteral("16"), QStringLiteral("A"), QStringLiteral("1"));
    EXPECT_TRUE(r.Sucesso) << textos(r.Erros());
    EXPECT_EQ(nfse->NotasFiscais()[1]->NFSe().Numero, "901");
    // Still two: 901 was stored in the note with RPS 16 that was already listed.
    EXPECT_EQ(nfse->NotasFiscais().Count(), 2);

    // A status that is no number is a reading fault that names it, not a note of status zero.
    responder(
        QStringLiteral("/ws/consrps"), QStringLiteral("ConsultarNfsePorRps"),
        resposta(QStringLiteral("ConsultarNfseRpsResposta"),
                 compNfse(QStringLiteral("905"), rps15())
                     .replace(QStringLiteral("<Status>1</Status>"), QStringLiteral("<Status>x</Status>"))),
        false, false);
    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
    EXPECT_EQ(codigos(r.Erros()), QStringList{"X999"});
    // The code X999 is a general one, so the text has to name the element that could not be read.
    EXPECT_NE(textos(r.Erros()).find("Status"), std::string::npos) << textos(r.Erros());

    // Without an RPS number the query ends at X102.
    nfse->ConsultarNFSePorRps(QString(), QStringLiteral("A"), QStringLiteral("1"));
    EXPECT_EQ(codigos(r.Erros()), QStringList{"X102"});
}

// One answer in the forms a city may give it: with every element under a prefix it reads the same; without
// its note's number it is refused, and nothing is stored.
TEST_F(Abrasf2Retornos, TheQueryByRpsAnswerInEachForm) {
    const QString comum =
        resposta(QStringLiteral("ConsultarNfseRpsResposta"), compNfse(QStringLiteral("900"), rps15()));
    QString prefixado = comum;
    // Puts ns2: before the name in opening and closing tags: <Nfse> becomes <ns2:Nfse> and </Nfse>
    // becomes </ns2:Nfse>. An XML declaration is left alone, since a question mark follows its
    // bracket. The pattern relies on the answer having no prefixes yet.
    prefixado.replace(QRegularExpression(QStringLiteral("<(/?)([A-Za-z]\\w*)")),
                      QStringLiteral("<\\1ns2:\\2"));
    // The default namespace declaration has to become one for ns2, or the prefix just added would
    // be undeclared and the answer no well-formed namespaced XML. The pattern above does not touch
    // it, as it is an attribute.
    prefixado.replace(QStringLiteral(" xmlns=\""), QStringLiteral(" xmlns:ns2=\""));
    QString semNumero = comum;
    // Only the note's number goes. The RPS inside the same answer keeps its number 15, so the case
    // also shows that this one is not taken in its place.
    semNumero.remove(QStringLiteral("<Numero>900</Numero>"));
    struct Caso {
        const char* nome;
        QString corpo;
        QString numero;
        QStringList erros;
    };
    const Caso casos[] = {
        {"as the package writes it", comum, QStringLiteral("900"), {}},
        {"every element prefixed", prefixado, QStringLiteral("900"), {}},
        {"the note's number dropped", semNumero, QString(), {"X203"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Each form starts with one fresh note that has no number. Otherwise the 900 stored by an
        // earlier form would still be there, and the last check could not show that the refused
        // answer stored nothing.
        nfse->NotasFiscais().Clear();
        novaNota(15);
        // The answer counts as fitting the schema exactly where no error is expected, so the last
        // argument is derived from the error list.
        responder(QStringLiteral("/ws/consrps"), QStringLiteral("ConsultarNfsePorRps"), k.corpo, false,
                  k.erros.isEmpty());
        nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
        TNFSeConsultaNFSeporRpsResponse& r = nfse->WebService().ConsultaNFSeporRps();
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        EXPECT_EQ(r.Sucesso, k.erros.isEmpty());
        EXPECT_EQ(r.NumeroNota, k.numero);
        EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().Numero, k.numero);
    }
}

TEST_F(Abrasf2Retornos, RangeQuery) {
    struct Caso {
        const char* nome;
        QString ini, fim;
        bool preencherFinal;
        // The exact Faixa element the request must contain. Since it includes the closing tag, a
        // final number sent when it should not be fails the comparison too.
        QString faixa;
    };
    // The digits are taken out before the two numbers are compared: "9-00" and "9.00" both become
    // 900, count as equal, and only the first is sent. With the setting on, the final number is
    // written even when it equals the first.
    const Caso casos[] = {
        {"equal numbers send the first only", "900", "900", false,
         "<Faixa><NumeroNfseInicial>900</NumeroNfseInicial></Faixa>"},
        {"a range", "900", "950", false,
         "<Faixa><NumeroNfseInicial>900</NumeroNfseInicial><NumeroNfseFinal>950</NumeroNfseFinal></Faixa>"},
        {"digits only", "9-00", "9.00", false, "<Faixa><NumeroNfseInicial>900</NumeroNfseInicial></Faixa>"},
        {"the final number by setting", "900", "900", true,
         "<Faixa><NumeroNfseInicial>900</NumeroNfseInicial><NumeroNfseFinal>900</NumeroNfseFinal></Faixa>"},
    };
    const QString ok = resposta(QStringLiteral("ConsultarNfseFaixaResposta"),
                                QStringLiteral("<ListaNfse>") + compNfse(QStringLiteral("900"), rps15()) +
                                    QStringLiteral("</ListaNfse>"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // From the second pass on the list holds the 900 of the pass before plus this 77. That the
        // query still leaves a single note proves that it replaces the list and does not add to
        // it.
        novaNota(77); // the answer replaces the list
        // Set in each pass, to true or false, so no case inherits the choice of the one before.
        prov->GetConfigGeral().ConsultaPorFaixaPreencherNumNfseFinal = c.preencherFinal;
        responder(QStringLiteral("/ws/faixa"), QStringLiteral("ConsultarNfsePorFaixa"), ok);
        nfse->ConsultarNFSePorFaixa(c.ini, c.fim, 2);
        TNFSeConsultaNFSeResponse& r = nfse->WebService().ConsultaNFSe();
        const auto q = ultima(QStringLiteral("/ws/faixa"));
        EXPECT_EQ(q.erro, QString()) << q.dados.toStdString();
        // The page must follow the range directly, which fixes both the order and the absence of
        // anything in between.
        EXPECT_TRUE(q.dados.contains(c.faixa + QStringLiteral("<Pagina>2</Pagina>")))
            << q.dados.toStdString();
        EXPECT_TRUE(r.Sucesso) << textos(r.Erros());
        ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
        EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().Numero, "900");
        ASSERT_EQ(r.Resumos().Count(), 1);
        // The RPS number in the summary comes from the answer: the note listed before the query
        // had 77.
        EXPECT_EQ(r.Resumos()[0]->NumeroRps, "15");
    }
    // When the city answers with a message and no list, its own code comes first and X202 follows
    // for the missing list.
    responder(QStringLiteral("/ws/faixa"), QStringLiteral("ConsultarNfsePorFaixa"),
              resposta(QStringLiteral("ConsultarNfseFaixaResposta"),
                       QStringLiteral("<ListaMensagemRetorno>") + mensagem("E180", "Nenhuma") +
                           QStringLiteral("</ListaMensagemRetorno>")));
    nfse->ConsultarNFSePorFaixa(QStringLiteral("1"), QStringLiteral("2"));
    EXPECT_EQ(codigos(nfse->WebService().ConsultaNFSe().Erros()), QStringList({"E180", "X202"}));
}

// A period has no place in the range message: it goes as the services-rendered query, and only with
// both its dates.
TEST_F(Abrasf2Retornos, APeriodIsSentWithItsDatesOrRefusedBeforeSending) {
    // Only the services-rendered path gets an answer. A period sent as a range query would find
    // none and fail the test.
    responder(QStringLiteral("/ws/prestado"), QStringLiteral("ConsultarNfseServicoPrestado"),
              resposta(QStringLiteral("ConsultarNfseServicoPrestadoResposta"),
                       QStringLiteral("<ListaNfse>") + compNfse(QStringLiteral("900"), rps15()) +
                           QStringLiteral("</ListaNfse>")));
    // The times 00:00 and 23:59 are there to be dropped, as the message carries dates alone.
    // tpCompetencia selects the PeriodoCompetencia element.
    nfse->ConsultarNFSePorPeriodo(QDateTime(QDate(2024, 3, 1), QTime(0, 0)),
                                  QDateTime(QDate(2024, 3, 31), QTime(23, 59)), 1, QString(),
                                  TtpPeriodo::tpCompetencia);
    TNFSeConsultaNFSeResponse& r = nfse->WebService().ConsultaNFSe();
    const auto q = ultima(QStringLiteral("/ws/prestado"));
    EXPECT_EQ(q.erro, QString()) << q.dados.toStdString();
    EXPECT_TRUE(q.dados.contains(QStringLiteral("<PeriodoCompetencia><DataInicial>2024-03-01</DataInicial>"
                                                "<DataFinal>2024-03-31</DataFinal></PeriodoCompetencia>")))
        << q.dados.toStdString();
    EXPECT_TRUE(r.Sucesso) << textos(r.Erros());
    EXPECT_EQ(r.Resumos().Count(), 1);
    // Nothing must have reached the range path; for a path without requests the last one comes
    // back empty.
    EXPECT_TRUE(ultima(QStringLiteral("/ws/faixa")).dados.isEmpty());

    const size_t antes = sim->requisicoes().size();
    // Each missing date has its own code: X116 for the end, X115 for the start. With both missing
    // the two are reported together, so the check does not stop at the first.
    nfse->ConsultarNFSePorPeriodo(QDateTime(QDate(2024, 3, 1), QTime(0, 0)), QDateTime());
    EXPECT_EQ(codigos(r.Erros()), QStringList{"X116"});
    EXPECT_TRUE(r.Erros()[0]->Descricao.contains(QStringLiteral("Data Final"))) << textos(r.Erros());
    nfse->ConsultarNFSePorPeriodo(QDateTime(), QDateTime());
    EXPECT_EQ(codigos(r.Erros()), QStringList({"X115", "X116"}));
    EXPECT_EQ(sim->requisicoes().size(), antes);
    EXPECT_EQ(nfse->Status(), TStatusRUVeNFSe::stNFSeIdle);
}

TEST_F(Abrasf2Retornos, ServicesRenderedAndTaken) {
    TInfConsultaNFSe i;
    i.tpConsulta = TtpConsulta::tcServicoPrestado;
    // The element is chosen by the number of digits. "123.456.789-09" leaves eleven of them, so it
    // goes as a Cpf and not as a Cnpj.
    i.CNPJTomador = QStringLiteral("123.456.789-09");
    // Letters are dropped here as well: "N900" is sent as 900.
    i.NumeroIniNFSe = QStringLiteral("N900");
    i.Pagina = 3;
    responder(QStringLiteral("/ws/prestado"), QStringLiteral("ConsultarNfseServicoPrestado"),
              resposta(QStringLiteral("ConsultarNfseServicoPrestadoResposta"),
                       QStringLiteral("<ListaNfse>") + compNfse(QStringLiteral("900"), rps15()) +
                           QStringLiteral("</ListaNfse>")));
    nfse->ConsultarNFSeGenerico(i);
    auto q = ultima(QStringLiteral("/ws/prestado"));
    EXPECT_EQ(q.erro, QString()) << q.dados.toStdString();
    EXPECT_TRUE(
        q.dados.contains(QStringLiteral("<NumeroNfse>900</NumeroNfse><Tomador><CpfCnpj><Cpf>12345678909"
                                        "</Cpf></CpfCnpj></Tomador><Pagina>3</Pagina>")))
        << q.dados.toStdString();
    EXPECT_FALSE(q.dados.contains(QStringLiteral("Periodo"))); // no dates, no period
    EXPECT_TRUE(nfse->WebService().ConsultaNFSe().Sucesso);

    i.tpConsulta = TtpConsulta::tcServicoTomado;
    // The same query object serves both halves. Number and customer have to be emptied, or they
    // would travel into the query for services taken.
    i.NumeroIniNFSe.clear();
    i.CNPJTomador.clear();
    // The provider asked about is another company than the one asking. In the message the
    // configured issuer, 12345678000195, must appear as Consulente and this one as Prestador;
    // equal numbers would hide a mix-up.
    i.CNPJPrestador = QStringLiteral("98765432000110");
    i.IMPrestador = QStringLiteral("55");
    i.DataInicial = QDateTime(QDate(2024, 3, 1), QTime(0, 0));
    i.DataFinal = QDateTime(QDate(2024, 3, 2), QTime(0, 0));
    // A city that answers the notes taken without a list.
    responder(QStringLiteral("/ws/tomado"), QStringLiteral("ConsultarNfseServicoTomado"),
              resposta(QStringLiteral("ConsultarNfseServicoTomadoResposta"),
                       compNfse(QStringLiteral("902"), rps15()) + compNfse(QStringLiteral("903"), {})),
              false, false);
    nfse->ConsultarNFSeGenerico(i);
    TNFSeConsultaNFSeResponse& r = nfse->WebService().ConsultaNFSe();
    q = ultima(QStringLiteral("/ws/tomado"));
    EXPECT_EQ(q.erro, QString()) << q.dados.toStdString();
    // No kind of period was chosen this time, so the dates go out as PeriodoEmissao. The one long
    // text also fixes the order: who asks, the period, then the provider.
    EXPECT_TRUE(
        q.dados.contains(QStringLiteral("<Consulente><CpfCnpj><Cnpj>12345678000195</Cnpj></CpfCnpj>"
                                        "<InscricaoMunicipal>123</InscricaoMunicipal></Consulente>"
                                        "<PeriodoEmissao><DataInicial>2024-03-01</DataInicial><DataFinal>"
                                        "2024-03-02</DataFinal></PeriodoEmissao><Prestador><CpfCnpj><Cnpj>"
                                        "98765432000110</Cnpj></CpfCnpj><InscricaoMunicipal>55"
                                        "</InscricaoMunicipal></Prestador>")))
        << q.dados.toStdString();
    EXPECT_TRUE(r.Sucesso) << textos(r.Erros());
    // Both CompNfse stand directly under the root, and both have to be read, not just the first.
    // The second has no RPS data, which must not keep it out.
    ASSERT_EQ(r.Resumos().Count(), 2);
    EXPECT_EQ(r.Resumos()[1]->NumeroNota, "903");
    // Only the two notes of this answer are listed; 900 from the first query does not stay beside
    // them.
    EXPECT_EQ(nfse->NotasFiscais().Count(), 2);
}

TEST_F(Abrasf2Retornos, PageWiseQueriesAreSignedWhenTheCityAsks) {
    prov->GetConfigAssinar().ConsultarNFSePorFaixa = true;
    // The package has no signature in these messages: the city that signs them checks them otherwise.
    prov->GetConfigSchemas().Validar = false;
    // The path is set up anew with its Soap11 type alone, everything else at the defaults of
    // NFSeServico, in place of what the fixture had configured for it.
    NFSeServico s;
    s.tipo = NFSeTipoServico::Soap11;
    sim->configurar(QStringLiteral("/ws/faixa"), s);
    responder(QStringLiteral("/ws/faixa"), QStringLiteral("ConsultarNfsePorFaixa"),
              resposta(QStringLiteral("ConsultarNfseFaixaResposta"),
                       QStringLiteral("<ListaNfse>") + compNfse(QStringLiteral("900"), rps15()) +
                           QStringLiteral("</ListaNfse>")));
    prov->GetConfigGeral().Identificador.clear(); // the query element carries no Id: the whole is signed
    nfse->ConsultarNFSePorFaixa(QStringLiteral("900"), QStringLiteral("901"));
    const auto q = ultima(QStringLiteral("/ws/faixa"));
    // Proves that the setting really leads to a signature and that it still verifies in the
    // message the city received.
    EXPECT_EQ(xmlsec(q.dados), QString()) << q.dados.toStdString();
    EXPECT_TRUE(nfse->WebService().ConsultaNFSe().Sucesso)
        << textos(nfse->WebService().ConsultaNFSe().Erros());

    const size_t antes = sim->requisicoes().size();
    // These bytes are no PFX container, so the key can't be loaded. The failure must come back as
    // X801 in the response, and the unsigned message must not be sent.
    nfse->Configuracoes().Certificados().SetDadosPFX(QByteArray("não é um certificado"));
    nfse->ConsultarNFSePorFaixa(QStringLiteral("900"), QStringLiteral("901"));
    TNFSeConsultaNFSeResponse& r = nfse->WebService().ConsultaNFSe();
    ASSERT_EQ(codigos(r.Erros()), QStringList{"X801"});
    // Only the beginning is compared, because the rest is the detail of the failure and may vary.
    EXPECT_TRUE(r.Erros()[0]->Descricao.startsWith(QStringLiteral("Erro ao Assinar: ")));
    EXPECT_EQ(sim->requisicoes().size(), antes);
}

TEST_F(Abrasf2Retornos, RefusedOperationsNameTheirService) {
    // The calls are stored and run one by one in the loop below. They take harmless arguments,
    // since the refusal does not depend on them.
    const std::vector<std::pair<std::function<void()>, QString>> casos = {
        {[&] { nfse->ConsultarSituacao(QStringLiteral("1")); }, QStringLiteral("Consultar Situação")},
        {[&] { nfse->ConsultarLinkNFSe(TInfConsultaLinkNFSe()); }, QStringLiteral("Consultar Link NFSe")},
        {[&] { nfse->GerarToken(); }, QStringLiteral("Gerar Token")},
        {[&] { nfse->EnviarEvento(TInfEvento()); }, QStringLiteral("Enviar Evento")},
        {[&] { nfse->ConsultarEvento(QStringLiteral("1")); }, QStringLiteral("Consultar Evento")},
        {[&] { nfse->ConsultarDFe(1); }, QStringLiteral("Consultar DFe")},
        {[&] { nfse->ConsultarParametros(TParamMunic::pmAliquota, QString(), QDateTime(), QString()); },
         QStringLiteral("Consultar Parâmetro")},
        {[&] { nfse->ConsultarSeqRps(); }, QStringLiteral("Consultar Sequencial RPS")},
        {[&] { nfse->ObterDANFSE(QStringLiteral("1")); }, QStringLiteral("Obter DANFSE")},
    };
    for (const auto& [chamar, servico] : casos) {
        SCOPED_TRACE(servico.toStdString());
        // These refusals are read as a text through erroDe, not from a response's error list. The
        // service name fills the %1, so each operation must name itself.
        EXPECT_EQ(erroDe(chamar),
                  QStringLiteral("Serviço %1 não implementado para este provedor.").arg(servico));
        // A refusal must not leave the component marked as busy with the operation it turned down.
        EXPECT_EQ(nfse->Status(), TStatusRUVeNFSe::stNFSeIdle);
    }
    EXPECT_TRUE(sim->requisicoes().empty());
    // A key or verification-code query is none of the family's.
    nfse->ConsultarNFSePorChave(QStringLiteral("3550308"));
    // Here the refusal arrives the other way: the query by key exists as an operation, so it ends
    // normally with X001 in its response.
    EXPECT_EQ(codigos(nfse->WebService().ConsultaNFSe().Erros()), QStringList{"X001"});
}

// A CompNfse that holds no note (no Nfse, or an Nfse without its InfNfse) issued nothing: the emission, the
// query by RPS and the range query say so instead of reporting a success without a number.
TEST_F(Abrasf2Retornos, ACompNfseWithoutItsNoteIsNoNote) {
    const auto lista = [](const char* elemento, const QString& comp) {
        return resposta(QLatin1String(elemento),
                        QStringLiteral("<ListaNfse>") + comp + QStringLiteral("</ListaNfse>"));
    };
    const QString semInf = QStringLiteral("<CompNfse><Nfse/></CompNfse>");
    struct Operacao {
        const char* caminho;
        const char* acao;
        QString corpo;
        // Returns the common base of the responses, so one set of checks serves operations with
        // different response types. The lambdas spell out the reference as their return type; left
        // to deduction they would return by value, and the checks need the component's own
        // response.
        std::function<TNFSeWebserviceResponse&()> executar;
    };
    // The emission and the query by RPS get an Nfse without its InfNfse, the range query a
    // CompNfse without any Nfse. The emission and the range query expect a list around it, the
    // query by RPS does not.
    const Operacao operacoes[] = {
        {"/ws/gerar", "GerarNfse", lista("GerarNfseResposta", semInf),
         [this]() -> TNFSeWebserviceResponse& {
             return emitirLote(TmodoEnvio::meUnitario, QStringLiteral("7"));
         }},
        {"/ws/consrps", "ConsultarNfsePorRps", resposta(QStringLiteral("ConsultarNfseRpsResposta"), semInf),
         [this]() -> TNFSeWebserviceResponse& {
             nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
             return nfse->WebService().ConsultaNFSeporRps();
         }},
        {"/ws/faixa", "ConsultarNfsePorFaixa",
         lista("ConsultarNfseFaixaResposta", QStringLiteral("<CompNfse/>")),
         [this]() -> TNFSeWebserviceResponse& {
             nfse->ConsultarNFSePorFaixa(QStringLiteral("1"), QStringLiteral("9"));
             return nfse->WebService().ConsultaNFSe();
         }},
    };
    for (const Operacao& o : operacoes) {
        SCOPED_TRACE(o.acao);
        // Each operation starts with the same single RPS: the emission needs one to send, and
        // nothing the operation before left in the list may influence the next.
        nfse->NotasFiscais().Clear();
        novaNota(15);
        // None of these answers fits the package's schema, hence the false at the end.
        responder(QLatin1String(o.caminho), QLatin1String(o.acao), o.corpo, false, false);
        TNFSeWebserviceResponse& r = o.executar();
        EXPECT_FALSE(r.Sucesso);
        // X203 has to be the only error: the list or the element was there, and what is missing is
        // the note inside it.
        EXPECT_EQ(codigos(r.Erros()), QStringList{"X203"}) << textos(r.Erros());
    }
}

} // namespace
