// Governa: the tcRps with comma amounts, its regime block by layout version and its service place, read back
// by its root with the totals taken from the items; the batch, the query by RPS and the cancellation against
// the simulated city (the three opening elements, the message escaped), its records and broken answers; the
// access key in no file kept.

#include "provedor_municipal_fixture.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_governa.h"

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
namespace pv = talvex::nfse::providers;

namespace {

// One constant serves the issuer's configuration, the expected messages and the search of the kept
// files and the log, so the value sought is the value that was sent. The search is case-sensitive,
// and the mixed case is kept as written in the message.
const char* const kChaveGV = "0123456789abcdef0123456789ABCDEF";

// The city's answer: its document escaped in the operation's result.
std::string respostaGV(const char* op, const QString& interno) {
    // The operation name builds both wrappers: "RecepcionarLoteRps" gives a
    // RecepcionarLoteRpsResponse that holds a RecepcionarLoteRpsResult. The inner document is
    // escaped, so to the parser of the envelope it is plain text and has to be parsed a second
    // time.
    const QString o = QString::fromLatin1(op);
    return envelopeResposta(o + QStringLiteral("Response"),
                            QStringLiteral("xmlns=\"http://governa.cidade.teste/\""),
                            QLatin1Char('<') + o + QStringLiteral("Result>") + interno.toHtmlEscaped() +
                                QStringLiteral("</") + o + QStringLiteral("Result>"));
}

// Root of the batch answer, around either the tcRetRps records or the tcValidaLoteRps messages,
// depending on the case.
QString retornoLoteGV(const QString& conteudo) {
    return QStringLiteral("<tcRetornoLoteRps>") + conteudo + QStringLiteral("</tcRetornoLoteRps>");
}

// Numbers 15, 901 and AB12 are fixed because the tests expect them back. The text is escaped here
// and once more by respostaGV, so a "<" travels as "&amp;lt;" and is a plain "<" again only after
// both layers are undone. Both arguments go into one arg call, so a "%2" inside the first would
// not be replaced.
QString registroGV(const char* flag, const char* ocorrencia) {
    return QStringLiteral(
               "<tcInfRetRps><tsNumRps>15</tsNumRps><tsNumNot>901</tsNumNot><tsCodVer>AB12</tsCodVer>"
               "<tsFlgRet>%1</tsFlgRet><tsDesOco>%2</tsDesOco></tcInfRetRps>")
        .arg(QLatin1String(flag), QString::fromUtf8(ocorrencia).toHtmlEscaped());
}

} // namespace

// Fixture that mounts the Governa provider for each test and then fills in the issuer. The base
// set-up and montar run first, because the lines after them configure the component through nfse.
class CidadeGoverna : public CidadeDoProvedor {
protected:
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        montar<pv::TRUVeNFSeProviderGoverna>(QStringLiteral("TRUVeNFSeProviderGoverna"),
                                             QStringLiteral("nfse/ABRASF"));
        TEmitenteConfNFSe& e = nfse->Configuracoes().Geral().Emitente;
        e.WSChaveAcesso = QString::fromLatin1(kChaveGV);
        // The dot and the hyphen are there to be stripped: the messages are expected to carry
        // 123456.
        e.InscMun = QStringLiteral("12.345-6");
        arquivoNota = arquivo(QStringLiteral("rps.ini"));
    }
    // Moves the provider to another layout version by changing its parameter and then choosing the
    // provider again. The ASSERT inside leaves only this helper, so a failure here is recorded but
    // the calling test goes on.
    void versao(const char* v) {
        // The loop rewrites an existing "Versao=" line and adds none, so the parameters must
        // already hold one for the version to change.
        for (QString& l : nfse->Configuracoes().WebServices().Params)
            if (l.startsWith(QLatin1String("Versao=")))
                l = QStringLiteral("Versao=") + QLatin1String(v);
        nfse->Configuracoes().Geral().SetCodigoMunicipio(9999999);
        // The choice of provider comes last, once the new version is in the parameters.
        ASSERT_TRUE(nfse->SetProvider());
    }
};

TEST_F(CidadeGoverna, TheManagerGivesTheOneClassWhateverTheVersion) {
    esperarClasseEmQualquerVersao("Governa", nullptr);
}

// The regime block by layout version, the service place, comma amounts, the item limit; what it wrote reads
// back as an RPS whose totals come from its items.
TEST_F(CidadeGoverna, TheWritersRules) {
    // mudar alters the loaded note before it is written. contem and naoContem are fragments of the
    // XML that must and must not appear, and an empty alerta means that the alerts are not
    // checked.
    struct Caso {
        const char* nome;
        const char* versao;
        std::function<void(TNFSe&)> mudar;
        QStringList contem, naoContem;
        QString alerta;
    };
    // The competence is February while the note is issued on 5 March, so a writer that took the
    // month from the wrong date would give 03 instead of the expected 02. The withheld form also
    // drives the net value checked after reading back.
    const auto regime = [](TNFSe& x) {
        x.RegRec = TRegRec::regMovimento;
        x.FrmRec = TFrmRec::frmRetidoNaFonte;
        x.Competencia = QDateTime(QDate(2024, 2, 1), QTime(0, 0));
    };
    // The same regime is written in two ways: 1.01 has tsMesCmp and tsAnoCmp before the emission
    // day, 1.00 has tsAnoCpt and tsMesCpt after it. Fragments that span several elements therefore
    // check their order too, and naoContem keeps the names of one version out of the other.
    const Caso casos[] = {
        {"no regime",
         "1.01",
         [](TNFSe& x) { x.TipoRecolhimento = QStringLiteral("A"); },
         {"<tsPerAlq>2,00</tsPerAlq><tsFrmTrb>11</tsFrmTrb><tsTipRec>A</tsTipRec><tsVlrRep>0,00</tsVlrRep>",
          "<tsVrsImp>2</tsVrsImp>", "<tsVlrOtrRtn>0,00</tsVlrOtrRtn><tsObs>"},
         {"tsRegRec", "tsFrmRec", "tsDatEmsRps", "tsMesCmp", "tsEstServ", "tsMunSvc", "tsDesOtrRtn"}},
        {"a regime in 1.01",
         "1.01",
         regime,
         {"<tsRegRec>00</tsRegRec><tsFrmRec>01</tsFrmRec><tsMesCmp>02</tsMesCmp><tsAnoCmp>2024</tsAnoCmp>"
          "<tsDatEmsRps>20240305</tsDatEmsRps><tsVlrRep>",
          "<tsEstServ>MG</tsEstServ><tsMunSvc>3106200</tsMunSvc><tsDesOtrRtn></tsDesOtrRtn>"},
         {"tsFrmTrb", "tsAnoCpt"}},
        {"a regime in 1.00",
         "1.00",
         [&](TNFSe& x) {
             regime(x);
             // With the field set, the state written is SP; the 1.01 case, which leaves it as
             // loaded, gets MG.
             x.Servico.UFPrestacao = QStringLiteral("SP");
             // Four digits before the decimals show that no thousands separator is written: 1234.5
             // becomes "1234,50".
             x.Servico.Valores.ValorPis = 1234.5;
         },
         {"<tsDatEmsRps>20240305</tsDatEmsRps><tsAnoCpt>2024</tsAnoCpt><tsMesCpt>02</tsMesCpt>",
          "<tsEstServ>SP</tsEstServ>", "<tsVlrPIS>1234,50</tsVlrPIS>"},
         {"tsMesCmp"}},
        {"21 items",
         "1.01",
         [](TNFSe& x) {
             // The 19 new items and the two already in the loaded note make 21, one over the limit
             // of 20. The last one is still written, as tsSeqItem 21, and the excess shows only as
             // an alert.
             for (int i = 0; i < 19; ++i) {
                 auto& s = *x.Servico.ItemServico.New();
                 s.Descricao = QStringLiteral("Item %1").arg(i);
                 // A price of zero leaves the sum of the items at 150, so the totals checked below
                 // hold for this case as well.
                 s.ValorUnitario = 0;
             }
         },
         {"<tsSeqItem>21</tsSeqItem>"},
         {},
         QStringLiteral("Máximo 20")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // The version is set before the note is loaded and written, so GerarXML already works with
        // the layout of this case.
        versao(k.versao);
        TNotaFiscal& n = carregar();
        k.mudar(n.NFSe());
        const QString xml = RemoverDeclaracaoXml(n.GerarXML()).trimmed();
        for (const QString& s : k.contem)
            EXPECT_TRUE(xml.contains(s)) << s.toStdString() << "\n" << xml.toStdString();
        for (const QString& s : k.naoContem)
            EXPECT_FALSE(xml.contains(s)) << s.toStdString() << "\n" << xml.toStdString();
        if (!k.alerta.isEmpty())
            EXPECT_TRUE(n.Alertas().contains(k.alerta)) << n.Alertas().toStdString();
        // The text just written is read into a second note, so the values compared below come from
        // the XML and not from the note that produced it.
        TNotaFiscal* lida = nfse->NotasFiscais().New();
        lida->LerXML(xml);
        const TNFSe& y = lida->NFSe();
        EXPECT_EQ(y.tpXML, TtpXML::txmlRPS);
        EXPECT_EQ(y.IdentificacaoRps.Numero, "15");
        EXPECT_EQ(y.RegRec, n.NFSe().RegRec);
        const TValores& v = y.Servico.Valores;
        // None of the cases changes the sum of the items, so the service value and the base are
        // 150 throughout, and at the rate of 2,00 the ISS is 150 x 2 / 100 = 3.
        EXPECT_DOUBLE_EQ(v.ValorServicos, 150);
        EXPECT_DOUBLE_EQ(v.BaseCalculo, 150);
        EXPECT_DOUBLE_EQ(v.ValorIss, 3);
        // The PIS goes through the comma form and back. In the 1.00 case it exceeds the services,
        // 150 - 1234.5 = -1084.5 even before the ISS, so the net value is expected to go below
        // zero and not to stop there.
        EXPECT_DOUBLE_EQ(v.ValorPis, n.NFSe().Servico.Valores.ValorPis);
        // Withheld at source: the ISS leaves the net value.
        EXPECT_DOUBLE_EQ(v.ValorLiquidoNfse, 150 - v.ValorPis - v.ValorIssRetido);
        // Two truth values are compared, so the check works both ways: ISS is withheld with the
        // withheld form and is zero without it.
        EXPECT_EQ(v.ValorIssRetido > 0, y.FrmRec == TFrmRec::frmRetidoNaFonte);
    }
}

// The batch: the issuer's registration digits, the file version and the key, then each tcRps without
// namespace, escaped in tem:pArquivoXML; the records back (a flag other than "V" an error with its code), no
// record X203, the city's validation messages, and broken answers a Portuguese error.
TEST_F(CidadeGoverna, TheBatchAgainstTheCitysAnswers) {
    // erros lists the exact codes in order, and an empty list stands for success. status and tipo
    // have defaults so that only the HTML page needs to give its own.
    struct Caso {
        const char* nome;
        std::string corpo;
        QStringList erros;
        int status = 200;
        std::string tipo = "text/xml; charset=utf-8";
    };
    // Kept apart from the table because the cut answer is made from it: without its last 60 bytes
    // the envelope has no closing tags and cannot be parsed.
    const std::string boa = respostaGV("RecepcionarLoteRps", retornoLoteGV(QStringLiteral("<tcRetRps>") +
                                                                           registroGV("V", "RPS convertido") +
                                                                           QStringLiteral("</tcRetRps>")));
    // A refusal takes its flag as the error code, "E" for a record and "I" for a validation
    // message. The second validation message carries "V" and adds no error, so that case expects
    // one code and not two.
    const Caso casos[] = {
        {"the record", boa, {}},
        {"a record refused",
         respostaGV("RecepcionarLoteRps",
                    retornoLoteGV(QStringLiteral("<tcRetRps>") + registroGV("E", "CPF <inválido> & ausente") +
                                  QStringLiteral("</tcRetRps>"))),
         {"E"}},
        {"a record refused without a text",
         respostaGV("RecepcionarLoteRps", retornoLoteGV(QStringLiteral("<tcRetRps>") + registroGV("E", "") +
                                                        QStringLiteral("</tcRetRps>"))),
         {"E"}},
        {"no record",
         respostaGV("RecepcionarLoteRps", retornoLoteGV(QStringLiteral("<tcRetRps/>"))),
         {"X203"}},
        {"the validation's messages",
         respostaGV(
             "RecepcionarLoteRps",
             retornoLoteGV(QStringLiteral("<tcValidaLoteRps><tsFlgEtt>I</tsFlgEtt><tsDesOco>Chave inválida"
                                          "</tsDesOco></tcValidaLoteRps><tcValidaLoteRps><tsFlgEtt>V"
                                          "</tsFlgEtt></tcValidaLoteRps>"))),
         {"I"}},
        {"an HTML page", "<html><body><h1>Erro interno</h1></body></html>", {"X999"}, 500, "text/html"},
        {"a cut answer", boa.substr(0, boa.size() - 60), {"X999"}},
        {"an empty body", "", {"X999"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        carregar();
        // The answer is put in place before the call, since Emitir sends its request and reads the
        // reply in one go.
        responderCom(QStringLiteral("Recepcionar"), k.corpo, k.status, k.tipo);
        nfse->Emitir(QStringLiteral("12"), TmodoEnvio::meAutomatico, false);
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        // Success and errors must agree in every case: no errors means success, and a single error
        // means failure.
        EXPECT_EQ(r.Sucesso, k.erros.isEmpty());
        // Holds for all the cases, but matters for the HTML page: the error must not hand the
        // server's markup on to the user.
        for (int i = 0; i < r.Erros().Count(); ++i)
            EXPECT_FALSE(r.Erros()[i]->Descricao.contains(QStringLiteral("<html>"))) << textos(r.Erros());
        // The request is checked in the failing cases too, because what is sent does not depend on
        // how the city answers.
        const talvex::test::NFSeRequisicao q = aceita(QStringLiteral("Recepcionar"));
        EXPECT_EQ(q.soapAction, "http://governa.cidade.teste/RecepcionarLoteRps");
        // The raw body is searched here to see the escaping itself, while q.dados below holds the
        // message already unescaped. The ">" straight after tcLoteRps shows that the root has no
        // namespace attribute.
        EXPECT_NE(q.body.find("<tem:pArquivoXML>&lt;tcLoteRps&gt;&lt;tsCodCadBic&gt;123456"),
                  std::string::npos)
            << q.body;
        EXPECT_TRUE(q.dados.startsWith(
            QStringLiteral("<tcLoteRps><tsCodCadBic>123456</tsCodCadBic><tsVrsArq>3"
                           "</tsVrsArq><tsChvAcs>") +
            QLatin1String(kChaveGV) + QStringLiteral("</tsChvAcs><tcRps><tcInfRps><tsNumRps>15</tsNumRps>")))
            << q.dados.toStdString();
        // Number, code and flag come from the single record of registroGV. The count is an ASSERT
        // because the next line reads the first summary.
        if (k.erros.isEmpty()) {
            EXPECT_EQ(r.NumeroNota, "901");
            EXPECT_EQ(r.CodigoVerificacao, "AB12");
            EXPECT_EQ(r.Situacao, "V");
            ASSERT_EQ(r.Resumos().Count(), 1);
            EXPECT_EQ(r.Resumos()[0]->NumeroRps, "15");
        }
        // The text comes back with its "<" and "&" as plain characters, which shows that both
        // layers of escaping were undone.
        if (QByteArray(k.nome) == "a record refused")
            EXPECT_EQ(r.Erros()[0]->Descricao, "CPF <inválido> & ausente");
        // Without its text, the record's whole text says what was refused.
        if (QByteArray(k.nome) == "a record refused without a text")
            EXPECT_EQ(r.Erros()[0]->Descricao, "15901AB12E");
    }
    // Without this the loop would pass with no file to look at. The files are searched as raw
    // bytes, after all the cases have run.
    ASSERT_FALSE(arquivos().isEmpty());
    for (const QByteArray& a : arquivos())
        EXPECT_FALSE(a.contains(kChaveGV)) << a.toStdString();
    for (const QString& s : log)
        EXPECT_FALSE(s.contains(QLatin1String(kChaveGV))) << s.toStdString();
}

// The query by RPS needs the number and the code; the cancellation the number, the code and the reason, each
// refused alone in that order; their records back.
TEST_F(CidadeGoverna, TheQueryAndTheCancellation) {
    // Request count before the refusals. The two queries and three cancellations that follow must
    // leave it unchanged.
    const size_t antes = sim->requisicoes().size();
    // The reference is taken once and reused. After X102 the next call is expected to show X117
    // alone, so each call has to drop the errors of the one before.
    TNFSeConsultaNFSeporRpsResponse& c = nfse->WebService().ConsultaNFSeporRps();
    nfse->ConsultarNFSePorRps(QString(), QString(), QString(), QStringLiteral("AB12"));
    EXPECT_EQ(codigos(c.Erros()), QStringList{"X102"});
    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QString(), QString());
    EXPECT_EQ(codigos(c.Erros()), QStringList{"X117"});
    TNFSeCancelaNFSeResponse& k = nfse->WebService().CancelaNFSe();
    // Each row fills in one more field than the last, so the code moves on to the next missing
    // one: number X108, verification code X117, reason X110.
    const struct {
        const char* numero;
        const char* codigo;
        const char* erro;
    } recusas[] = {{"", "", "X108"}, {"901", "", "X117"}, {"901", "AB12", "X110"}};
    for (const auto& rc : recusas) {
        TInfCancelamento canc;
        canc.NumeroNFSe = QLatin1String(rc.numero);
        canc.CodVerificacao = QLatin1String(rc.codigo);
        nfse->CancelarNFSe(canc);
        EXPECT_EQ(codigos(k.Erros()), QStringList{QString::fromLatin1(rc.erro)});
    }
    EXPECT_EQ(sim->requisicoes().size(), antes);

    // The route is named after the component's method, the wrapper after the city's operation, and
    // the two names differ.
    responderCom(
        QStringLiteral("ConsultarNFSePorRps"),
        respostaGV("RecepcionarConsultaRPS",
                   QStringLiteral("<tcRetornoConsultaRPS><tcRetConsultaRPS><tcInfRetConsultaRPS><tsNumRps>15"
                                  "</tsNumRps><tsNumNot>901</tsNumNot><tsCodVer>AB12</tsCodVer><tsFlgRet>V"
                                  "</tsFlgRet></tcInfRetConsultaRPS></tcRetConsultaRPS>"
                                  "</tcRetornoConsultaRPS>")));
    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QString(), QString(), QStringLiteral("AB12"));
    EXPECT_EQ(codigos(c.Erros()), QStringList()) << textos(c.Erros());
    EXPECT_EQ(c.NumeroNota, "901");
    // The whole message is compared, not just its start, so an extra element fails the test. The
    // request spells tsNumRPS where the answer has tsNumRps.
    EXPECT_EQ(
        aceita(QStringLiteral("ConsultarNFSePorRps")).dados.toStdString(),
        std::string("<tcConsultaRPS><tsCodCadBic>123456</tsCodCadBic><tsVrsArq>3</tsVrsArq><tsChvAcs>") +
            kChaveGV +
            "</tsChvAcs><tcInfConsultaRPS><tsNumRPS>15</tsNumRPS><tsCodVer>AB12</tsCodVer>"
            "</tcInfConsultaRPS></tcConsultaRPS>");

    TInfCancelamento canc;
    canc.NumeroNFSe = QStringLiteral("901");
    canc.CodVerificacao = QStringLiteral("AB12");
    // The accent is deliberate: the message is expected to carry "Erro na emissao".
    canc.MotCancelamento = QStringLiteral("Erro na emissão");
    const struct {
        const char* nome;
        QString interno;
        QStringList erros;
    } casos[] = {
        {"cancelled",
         QStringLiteral(
             "<tcRetornoLoteCancelamento><tcRetNotCan><tcInfRetNotCan><tsNumNot>901</tsNumNot><tsCodVer>"
             "AB12</tsCodVer><tsFlgRet>V</tsFlgRet></tcInfRetNotCan></tcRetNotCan>"
             "</tcRetornoLoteCancelamento>"),
         {}},
        {"no record",
         QStringLiteral("<tcRetornoLoteCancelamento><tcRetNotCan/></tcRetornoLoteCancelamento>"),
         {"X203"}},
    };
    // Both cases send the same cancellation, and only the answer differs: a record flagged "V"
    // gives no error, an empty tcRetNotCan gives X203.
    for (const auto& kc : casos) {
        SCOPED_TRACE(kc.nome);
        responderCom(QStringLiteral("Cancelar"), respostaGV("RecepcionarLoteNotasCanceladas", kc.interno));
        nfse->CancelarNFSe(canc);
        EXPECT_EQ(codigos(k.Erros()), kc.erros) << textos(k.Erros());
        const QString dados = aceita(QStringLiteral("Cancelar")).dados;
        EXPECT_TRUE(
            dados.endsWith(QStringLiteral("<tcNotCan><tcInfNotCan><tsNumNot>901</tsNumNot><tsCodVer>AB12"
                                          "</tsCodVer><tsDesMotCan>Erro na emissao</tsDesMotCan>"
                                          "</tcInfNotCan></tcNotCan></tcLoteCancelamento>")))
            << dados.toStdString();
    }
}

// The city's note, inside its answer or alone: issuer, taker, emission day, comma amounts (a point read too)
// and items, the total of the items the net value; a bad amount or day is a reading error naming it.
TEST_F(CidadeGoverna, TheCitysNoteReadsBack) {
    // VlrUnt occurs at two levels, 150,00 for the note and 50,00 in each item, so the reader must
    // not mix them. VlrPIS has a comma and VlrIR a point, to cover both forms.
    const QString nota = QStringLiteral(
        "<Nfse><NumNot>901</NumNot><CodVer>AB12</CodVer><NumRps>15</NumRps><TipRec>A</TipRec>"
        "<Obs>Entrega em março</Obs><RzSocialPr>Prestadora Ltda</RzSocialPr><CNPJPr>11222333000181</CNPJPr>"
        "<CodCadBic>123456</CodCadBic><EndCidadePr>Belo Horizonte</EndCidadePr><EndUFPr>MG</EndUFPr>"
        "<NomTmd>Tomador S.A.</NomTmd><NumDocTmd>99888777000166</NumDocTmd><CodEstTmd>SP</CodEstTmd>"
        "<CodAti>0107</CodAti><DesSvc>Consultoria</DesSvc><DtemiNfse>05/03/2024</DtemiNfse>"
        "<VlrUnt>150,00</VlrUnt><VlrPIS>1,50</VlrPIS><VlrIR>2.25</VlrIR>"
        "<ItemNfse><DesSvc>Hora</DesSvc><QdeSvc>2</QdeSvc><VlrUnt>50,00</VlrUnt></ItemNfse>"
        "<ItemNfse><DesSvc>Visita</DesSvc><QdeSvc>1</QdeSvc><VlrUnt>50,00</VlrUnt></ItemNfse></Nfse>");
    // The same checks run on the bare note and on the note inside another root, so the reader has
    // to find Nfse at either depth.
    for (const QString& xml : {nota, QStringLiteral("<Retorno>") + nota + QStringLiteral("</Retorno>")}) {
        TNotaFiscal* lida = nfse->NotasFiscais().New();
        ASSERT_TRUE(lida->LerXML(xml));
        const TNFSe& y = lida->NFSe();
        EXPECT_EQ(y.tpXML, TtpXML::txmlNFSe);
        EXPECT_EQ(y.Numero, "901");
        EXPECT_EQ(y.CodigoVerificacao, "AB12");
        EXPECT_EQ(y.IdentificacaoRps.Numero, "15");
        EXPECT_EQ(y.OutrasInformacoes, "Entrega em março");
        EXPECT_EQ(y.Prestador.IdentificacaoPrestador.CpfCnpj, "11222333000181");
        EXPECT_EQ(y.Prestador.IdentificacaoPrestador.InscricaoMunicipal, "123456");
        EXPECT_EQ(y.Prestador.Endereco.UF, "MG");
        EXPECT_EQ(y.Tomador.RazaoSocial, "Tomador S.A.");
        EXPECT_EQ(y.Tomador.Endereco.UF, "SP");
        EXPECT_EQ(y.Servico.CodigoCnae, "0107");
        EXPECT_EQ(y.Servico.Discriminacao, "Consultoria");
        EXPECT_EQ(y.DataEmissao.date(), QDate(2024, 3, 5));
        // The note has no competence of its own and takes the emission date.
        EXPECT_EQ(y.Competencia, y.DataEmissao);
        const TValores& v = y.Servico.Valores;
        EXPECT_DOUBLE_EQ(v.ValorServicos, 150);
        EXPECT_DOUBLE_EQ(v.ValorPis, 1.5);
        EXPECT_DOUBLE_EQ(v.ValorIr, 2.25);
        // Sum of the federal withholdings present: PIS 1.5 + IR 2.25 = 3.75.
        EXPECT_DOUBLE_EQ(v.RetencoesFederais, 3.75);
        ASSERT_EQ(y.Servico.ItemServico.Count(), 2);
        EXPECT_EQ(y.Servico.ItemServico[0]->Descricao, "Hora");
        // Quantity times unit price, 2 x 50 = 100. With the second item, 1 x 50, this gives the
        // 150 of the net value below, from which the 3.75 withheld is not taken.
        EXPECT_DOUBLE_EQ(y.Servico.ItemServico[0]->ValorTotal, 100);
        EXPECT_DOUBLE_EQ(v.ValorLiquidoNfse, 150);
    }
    // Each text takes the place of the emission day: the first puts in an amount that is no
    // number, the second a day in year-month-day order where day/month/year is read.
    for (const char* ruim : {"<VlrINSS>dez</VlrINSS>", "<DtemiNfse>2024-03-05</DtemiNfse>"}) {
        SCOPED_TRACE(ruim);
        QString xml = nota;
        // The text sought must match the one in nota exactly; otherwise nothing is replaced, the
        // note stays valid and no error is thrown.
        xml.replace(QStringLiteral("<DtemiNfse>05/03/2024</DtemiNfse>"), QString::fromLatin1(ruim));
        TNotaFiscal* lida = nfse->NotasFiscais().New();
        EXPECT_ANY_THROW(lida->LerXML(xml));
    }
}
