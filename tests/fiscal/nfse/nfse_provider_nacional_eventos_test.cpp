// The national provider's events, DF-e distribution, municipal parameters and DANFSE against the simulated
// national API: each request valid where the API checks it, each path as the API names it, and the answers
// read into the response.

#include "provedor_nacional_fixture.h"

#include "fiscal/nfse/nfse_respostas.h"

#include "qstring_print.h"

#include <QRegularExpression>

using namespace talvex::nfse::teste;

namespace {

// Fifty digits without punctuation, so the same text fits into a URL path and into an event
// identifier. The event tests use it directly, without issuing a note first.
const QString kChaveNFSe = QStringLiteral("35503082123456780001950000000000000000000000000017");

} // namespace

// Sends three kinds of event under both layouts, six sends in all. Each send is checked twice:
// first the request as the simulated API received it, then the response object the component
// filled from the answer.
TEST_F(ProvedorNacionalTeste, EventRequestsOfBothLayoutsPassTheApisChecks) {
    // contem and naoContem are fragments that must and must not appear in the request's XML,
    // req.dados. cancelada is the expected SucessoCanc, which also decides the expected
    // DescSituacao.
    struct Caso {
        const char* nome;
        TtpEvento tipo;
        int motivo;
        QString cnpj;
        QStringList contem, naoContem;
        bool cancelada;
    };
    // The reason code is formatted by kind: the same motivo 1 must appear as 1 in a cancellation
    // and as 01 in a substitution. The confirmation must carry no reason at all. The first case
    // also pins the escaping, where "Erro & <valor>" becomes "Erro &amp;amp;
    // &amp;lt;valor&amp;gt;" inside xMotivo.
    const std::vector<Caso> casos = {
        {"cancelamento",
         TtpEvento::teCancelamento,
         1,
         QStringLiteral("12.345.678/0001-95"),
         {QStringLiteral("<CNPJAutor>12345678000195</CNPJAutor>"), QStringLiteral("<e101101><xDesc>"),
          QStringLiteral("<cMotivo>1</cMotivo><xMotivo>Erro &amp; &lt;valor&gt; na nota</xMotivo>")},
         {QStringLiteral("chSubstituta")},
         true},
        {"substituição",
         TtpEvento::teCancelamentoSubstituicao,
         1,
         QStringLiteral("123.456.789-09"),
         {QStringLiteral("<CPFAutor>12345678909</CPFAutor>"), QStringLiteral("<cMotivo>01</cMotivo>"),
          QStringLiteral("<chSubstituta>") + QString(50, QLatin1Char('7')) +
              QStringLiteral("</chSubstituta>")},
         {},
         false},
        {"confirmação",
         TtpEvento::teConfirmacaoPrestador,
         0,
         QStringLiteral("12345678000195"),
         {QStringLiteral("<e202201><xDesc>")},
         {QStringLiteral("cMotivo"), QStringLiteral("xMotivo")},
         false},
    };
    for (const TVersaoNFSe v : {TVersaoNFSe::ve100, TVersaoNFSe::ve101}) {
        versao(v);
        for (const Caso& k : casos) {
            SCOPED_TRACE(std::string(k.nome) + " " + VersaoNFSeParaTexto(v).toStdString());
            // The event's author comes from the configured issuer, not from the event. Punctuation
            // has to go, and the number of digits left picks the element: 12.345.678/0001-95
            // leaves 14 digits and gives CNPJAutor, 123.456.789-09 leaves 11 and gives CPFAutor.
            nfse->Configuracoes().Geral().Emitente.CNPJ = k.cnpj;
            talvex::nfse::TInfEvento e;
            talvex::nfse::TpedRegEvento& p = e.pedRegEvento;
            p.tpAmb = 2;
            p.verAplic = QStringLiteral("Talvex 1.0");
            // This time carries no explicit offset. The request must show the same wall clock,
            // 08:30:00, with -03:00 written after it.
            p.dhEvento = QDateTime(QDate(2026, 3, 6), QTime(8, 30, 0));
            p.chNFSe = kChaveNFSe;
            p.nPedRegEvento = 1;
            p.tpEvento = k.tipo;
            p.cMotivo = k.motivo;
            // The reason text and the substitute key are filled in for every kind, including those
            // that must not send them. That is what gives the naoContem checks their force: the
            // provider has to choose the elements by the event's kind, not by which fields are
            // filled.
            p.xMotivo = QStringLiteral("Erro & <valor> na nota");
            p.chSubstituta = QString(50, QLatin1Char('7'));
            nfse->EnviarEvento(e);
            auto& r = nfse->WebService().EnviarEvento();
            EXPECT_EQ(r.Erros().Count(), 0) << erros(r);
            const NFSeRequisicao req = ultima();
            // An empty erro means the simulated API found nothing to object to in the request. The
            // fragment checks below add what a valid document could still get wrong, such as the
            // wrong author or reason.
            EXPECT_EQ(req.erro, QString());
            EXPECT_EQ(QString::fromStdString(req.path),
                      QStringLiteral("/SefinNacional/nfse/") + kChaveNFSe + QStringLiteral("/eventos"));
            const QJsonObject corpo = QJsonDocument::fromJson(QByteArray::fromStdString(req.body)).object();
            // Comparing the whole key list, not just looking up one member, also catches an extra
            // member in the JSON body.
            EXPECT_EQ(corpo.keys(), QStringList{QStringLiteral("pedidoRegistroEventoXmlGZipB64")});
            // The enumeration's text starts with a letter, as in e101101. Identifiers and paths
            // use the digits alone, so the first character is dropped.
            const QString codigo = tpEventoToStr(k.tipo).mid(1);
            // The identifier is PRE, the 50-digit key and the six-digit event code, 59 characters
            // in layout 1.01. Layout 1.00 adds the sequence number padded to three digits, 001,
            // which makes 62.
            const QString id = QStringLiteral("PRE") + kChaveNFSe + codigo +
                               (v == TVersaoNFSe::ve100 ? QStringLiteral("001") : QString());
            EXPECT_TRUE(req.dados.contains(QStringLiteral("Id=\"%1\"").arg(id))) << req.dados;
            EXPECT_TRUE(req.dados.contains(QStringLiteral("<dhEvento>2026-03-06T08:30:00-03:00</dhEvento>")));
            // One comparison covers both layouts: the sequence element has to be present in 1.00
            // and absent in 1.01, in step with the identifier above.
            EXPECT_EQ(req.dados.contains(QStringLiteral("<nPedRegEvento>001</nPedRegEvento>")),
                      v == TVersaoNFSe::ve100);
            for (const QString& t : k.contem)
                EXPECT_TRUE(req.dados.contains(t)) << t << "\n" << req.dados;
            for (const QString& t : k.naoContem)
                EXPECT_FALSE(req.dados.contains(t)) << t;

            // Only the plain cancellation sets SucessoCanc and the "Nota Cancelada" text. A
            // substitution is registered without errors and still leaves both unset.
            EXPECT_EQ(r.SucessoCanc, k.cancelada);
            EXPECT_EQ(r.DescSituacao, k.cancelada ? QStringLiteral("Nota Cancelada") : QString());
            EXPECT_EQ(r.tpEvento, k.tipo);
            EXPECT_EQ(r.idNota, kChaveNFSe);
            EXPECT_EQ(r.nSeqEvento, 1);
            // The saved request is named after the identifier without its three-letter PRE prefix,
            // so under layout 1.01 the file name has no sequence number either. PathNome, checked
            // next, points to the answer's file, which has a different suffix.
            EXPECT_TRUE(arquivos().contains(id.mid(3) + QStringLiteral("-pedRegEvento.xml")));
            EXPECT_TRUE(r.PathNome.endsWith(QStringLiteral("-procEveNFSe.xml"))) << r.PathNome;
        }
    }
}

// Every round sends the same kind of request, a cancellation, and changes only the event code
// inside the answer. What the response reports must therefore follow the answer and not what was
// asked.
TEST_F(ProvedorNacionalTeste, EventAnswersByTheirCode) {
    struct Caso {
        const char* codigo;
        TtpEvento tipo;
        bool cancelada;
    };
    // The last code belongs to no known event. It must come back as teNenhum without raising an
    // error and without counting as a cancellation.
    const Caso casos[] = {{"101101", TtpEvento::teCancelamento, true},
                          {"105102", TtpEvento::teCancelamentoSubstituicao, false},
                          {"999999", TtpEvento::teNenhum, false}};
    const QString pedido =
        QStringLiteral("<pedRegEvento><infPedReg><chNFSe>%1</chNFSe></infPedReg></pedRegEvento>")
            .arg(kChaveNFSe);
    const QString path = QStringLiteral("/SefinNacional/nfse/") + kChaveNFSe + QStringLiteral("/eventos");
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.codigo);
        const QString doc = NFSeNacionalSimulado::evento(
            kChaveNFSe + QLatin1String(k.codigo) + QStringLiteral("001"), pedido, QStringLiteral("1.00"));
        // All rounds share one path, so the answer of the round before is dropped before the new
        // one is registered. Otherwise a round could be checked against an older event code.
        sim->esquecerRespostas(path);
        sim->responder(path, resposta(objeto({{QStringLiteral("eventoXmlGZipB64"),
                                               NFSeNacionalSimulado::compactar(doc.toUtf8())}})));
        talvex::nfse::TInfEvento e;
        e.pedRegEvento.tpAmb = 2;
        e.pedRegEvento.verAplic = QStringLiteral("Talvex 1.0");
        e.pedRegEvento.chNFSe = kChaveNFSe;
        e.pedRegEvento.tpEvento = TtpEvento::teCancelamento;
        e.pedRegEvento.cMotivo = 1;
        e.pedRegEvento.xMotivo = QStringLiteral("Erro na emissão");
        e.pedRegEvento.dhEvento = QDateTime::currentDateTime();
        nfse->EnviarEvento(e);
        auto& r = nfse->WebService().EnviarEvento();
        EXPECT_EQ(r.Erros().Count(), 0) << erros(r);
        // In the second round a cancellation was sent and teCancelamentoSubstituicao is expected
        // here, which a response that merely echoed the request would fail.
        EXPECT_EQ(r.tpEvento, k.tipo);
        EXPECT_EQ(r.SucessoCanc, k.cancelada);
        EXPECT_EQ(r.DescSituacao, k.cancelada ? QStringLiteral("Nota Cancelada") : QString());
        // The identifier is reported without any prefix: 50 digits of key, 6 of event code and 3
        // of sequence, 59 in all.
        EXPECT_EQ(r.idEvento, kChaveNFSe + QLatin1String(k.codigo) + QStringLiteral("001"));
    }
    // An answer without errors and without the event registers nothing: no success.
    sim->esquecerRespostas(path);
    sim->responder(path, resposta(objeto({{QStringLiteral("dataHoraProcessamento"),
                                           QStringLiteral("2026-03-06T09:00:00-03:00")}})));
    {
        talvex::nfse::TInfEvento e;
        e.pedRegEvento.tpAmb = 2;
        e.pedRegEvento.verAplic = QStringLiteral("Talvex 1.0");
        e.pedRegEvento.chNFSe = kChaveNFSe;
        e.pedRegEvento.tpEvento = TtpEvento::teCancelamento;
        e.pedRegEvento.cMotivo = 1;
        e.pedRegEvento.xMotivo = QStringLiteral("Erro na emissão");
        e.pedRegEvento.dhEvento = QDateTime::currentDateTime();
        nfse->EnviarEvento(e);
        auto& r = nfse->WebService().EnviarEvento();
        // The assertion stops the test before Erros()[0] is read from an empty list. Both success
        // flags are checked because a missing event must not look like an accepted request or like
        // a cancelled note.
        ASSERT_EQ(r.Erros().Count(), 1) << erros(r);
        EXPECT_EQ(r.Erros()[0]->Codigo, QStringLiteral("X211"));
        EXPECT_FALSE(r.Sucesso);
        EXPECT_FALSE(r.SucessoCanc);
    }
    // Without a key nothing goes; a key with a path in it neither.
    const size_t antes = sim->requisicoes().size();
    // The two refusals have different codes: an empty key gives X004, a malformed one X118. Joined
    // unchecked into the path, 1/../../dps/x would climb out of nfse and end at
    // /SefinNacional/dps/x/eventos, another resource.
    for (const QString& chave : {QString(), QStringLiteral("1/../../dps/x")}) {
        talvex::nfse::TInfEvento e;
        e.pedRegEvento.chNFSe = chave;
        nfse->EnviarEvento(e);
        ASSERT_EQ(nfse->WebService().EnviarEvento().Erros().Count(), 1);
        EXPECT_EQ(nfse->WebService().EnviarEvento().Erros()[0]->Codigo,
                  chave.isEmpty() ? QStringLiteral("X004") : QStringLiteral("X118"));
    }
    EXPECT_EQ(sim->requisicoes().size(), antes);
}

// Registers one event and then asks for it in three ways. The queries depend on that first send,
// because the simulated API answers them with the event it has registered.
TEST_F(ProvedorNacionalTeste, EventQueriesByPathAndTheDoubleBase64OfOneEvent) {
    talvex::nfse::TInfEvento e;
    e.pedRegEvento.tpAmb = 2;
    e.pedRegEvento.verAplic = QStringLiteral("Talvex 1.0");
    e.pedRegEvento.dhEvento = QDateTime(QDate(2026, 3, 6), QTime(8, 30, 0));
    e.pedRegEvento.chNFSe = kChaveNFSe;
    e.pedRegEvento.nPedRegEvento = 1;
    // The event's kind is not set here. Its default has to be the cancellation, since the queries
    // below expect e101101 back.
    e.pedRegEvento.cMotivo = 2;
    e.pedRegEvento.xMotivo = QStringLiteral("Serviço não prestado");
    nfse->EnviarEvento(e);
    ASSERT_EQ(nfse->WebService().EnviarEvento().Erros().Count(), 0)
        << erros(nfse->WebService().EnviarEvento());

    auto& r = nfse->WebService().ConsultarEvento();
    const QString base = QStringLiteral("/SefinNacional/nfse/") + kChaveNFSe + QStringLiteral("/eventos");
    struct Caso {
        // The calls differ in their number of arguments, so each case holds a closure. They
        // capture the test's locals by reference and run inside this test, while those locals
        // still exist.
        std::function<void()> chamar;
        QString path;
    };
    // Each further argument adds one segment to the path: the key alone, then the event code, then
    // the sequence number padded from 1 to 001. The answer must be read alike in all three, the
    // narrowest included.
    const std::vector<Caso> casos = {
        {[&] { nfse->ConsultarEvento(kChaveNFSe); }, base},
        {[&] { nfse->ConsultarEvento(kChaveNFSe, TtpEvento::teCancelamento); },
         base + QStringLiteral("/101101")},
        {[&] { nfse->ConsultarEvento(kChaveNFSe, TtpEvento::teCancelamento, 1); },
         base + QStringLiteral("/101101/001")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.path.toStdString());
        k.chamar();
        EXPECT_EQ(QString::fromStdString(ultima().path), k.path);
        EXPECT_EQ(r.Erros().Count(), 0) << erros(r);
        // The same response object serves all three calls, so a count of exactly one also shows
        // that summaries do not pile up from call to call.
        ASSERT_EQ(r.Resumos().Count(), 1);
        EXPECT_EQ(r.Resumos()[0]->TipoEvento, QStringLiteral("e101101"));
        EXPECT_EQ(r.Resumos()[0]->ChaveDFe, kChaveNFSe);
        EXPECT_TRUE(r.Resumos()[0]->TipoDoc.startsWith(QStringLiteral("Evento de Cancelamento")));
        EXPECT_TRUE(r.SucessoCanc);
        EXPECT_EQ(r.idNota, kChaveNFSe);
    }
    const size_t antes = sim->requisicoes().size();
    // An empty key is refused here with X118, while sending an event without a key gives X004. The
    // unchanged request count shows that this query also stops before the network.
    nfse->ConsultarEvento(QString());
    ASSERT_EQ(r.Erros().Count(), 1);
    EXPECT_EQ(r.Erros()[0]->Codigo, QStringLiteral("X118"));
    EXPECT_EQ(sim->requisicoes().size(), antes);
}

// Issues a note and cancels it, so that the distribution has two documents to return, then checks
// how each is matched to what the user has loaded.
TEST_F(ProvedorNacionalTeste, DistributionFindsTheNoteAndItsEvents) {
    const QString chave = emitir();
    talvex::nfse::TInfEvento e;
    e.pedRegEvento.tpAmb = 2;
    e.pedRegEvento.verAplic = QStringLiteral("Talvex 1.0");
    e.pedRegEvento.dhEvento = QDateTime(QDate(2026, 3, 6), QTime(8, 30, 0));
    e.pedRegEvento.chNFSe = chave;
    e.pedRegEvento.nPedRegEvento = 1;
    e.pedRegEvento.cMotivo = 1;
    e.pedRegEvento.xMotivo = QStringLiteral("Erro na emissão");
    nfse->EnviarEvento(e);
    // The user's note as it was before the issue: the distribution gives it its NFS-e.
    nfse->NotasFiscais().Clear();
    // The same DPS is loaded again, this time without its NFS-e. It gives the distributed note
    // something to match, and the list has to stay at one entry.
    carregar("dps_v1.00.xml");

    auto& r = nfse->WebService().ConsultarDFe();
    nfse->ConsultarDFe(0);
    EXPECT_EQ(ultima().path, "/contribuintes/DFe/0");
    EXPECT_EQ(r.Erros().Count(), 0) << erros(r);
    EXPECT_EQ(r.Situacao, QStringLiteral("DOCUMENTOS_LOCALIZADOS"));
    // The order matters below: the note is the first document and its cancellation the second.
    // Indexing either without this assertion would go past the end of a shorter list.
    ASSERT_EQ(r.Resumos().Count(), 2);
    EXPECT_EQ(r.Resumos()[0]->NSU, 1);
    EXPECT_EQ(r.Resumos()[0]->TipoDoc, QStringLiteral("NFSE"));
    // The distributed XML lands in the note already loaded. A count still at 1 shows that it was
    // matched and not added as a second entry.
    EXPECT_TRUE(nfse->NotasFiscais()[0]->XmlNfse().contains(chave));
    EXPECT_EQ(nfse->NotasFiscais().Count(), 1);
    // The distribution names the event in words, CANCELAMENTO, where the event query returns the
    // code e101101. Both have to lead to the same tpEvento.
    EXPECT_EQ(r.Resumos()[1]->TipoEvento, QStringLiteral("CANCELAMENTO"));
    EXPECT_EQ(r.Resumos()[1]->nSeqEvento, 1);
    EXPECT_EQ(r.Resumos()[1]->tpEvento, TtpEvento::teCancelamento);
    EXPECT_EQ(r.Resumos()[1]->idNota, chave);
    EXPECT_EQ(r.Resumos()[1]->idEvento, chave + QStringLiteral("101101001"));

    // Starting from 5 is past the two documents that exist. The answer is an empty result with its
    // own situation, and the two summaries of the previous call must be gone from the reused
    // response.
    nfse->ConsultarDFe(QStringLiteral("12345678000195"), 5);
    EXPECT_EQ(ultima().path, "/contribuintes/DFe/5");
    EXPECT_EQ(ultima().query, "cnpjConsulta=12345678000195");
    EXPECT_EQ(r.Situacao, QStringLiteral("NENHUM_DOCUMENTO_LOCALIZADO"));
    EXPECT_EQ(r.Resumos().Count(), 0);

    // With a key as its argument the call goes to another route, the events of one note, instead
    // of the numbered distribution.
    nfse->ConsultarDFe(chave);
    EXPECT_EQ(QString::fromStdString(ultima().path),
              QStringLiteral("/contribuintes/NFSe/") + chave + QStringLiteral("/Eventos"));

    const size_t antes = sim->requisicoes().size();
    // The text has the 14 characters of a CNPJ, so its length alone would let it pass. Placed in
    // the query string, the & would end cnpjConsulta and start another parameter.
    nfse->ConsultarDFe(QStringLiteral("1234567800019&"), 1);
    EXPECT_EQ(r.Erros().Count(), 1);
    nfse->ConsultarDFe(QStringLiteral("1/../x"));
    EXPECT_EQ(r.Erros().Count(), 1);
    EXPECT_EQ(sim->requisicoes().size(), antes);
}

// One query per kind of parameter, each compared by its exact request target and by the full list
// of text lines made from the answer.
TEST_F(ProvedorNacionalTeste, MunicipalParametersByKind) {
    const QDateTime comp(QDate(2026, 3, 1), QTime(0, 0));
    struct Caso {
        TParamMunic tipo;
        QString servico, beneficio;
        std::string alvo;
        QStringList linhas;
    };
    const std::vector<Caso> casos = {
        {TParamMunic::pmAliquota,
         QStringLiteral("010203004"),
         {},
         "/adn/parametrizacao/3550308/01.02.03.004/2026-03-01/aliquota",
         {QStringLiteral("Mensagem: Parâmetros encontrados"), QStringLiteral("Insidencia: Local"),
          QStringLiteral("Alíquota: 2.5"), QStringLiteral("Data Inicial: 01/01/2026"),
          QStringLiteral("Data Final: ")}},
        {TParamMunic::pmHistoricoAliquota,
         QStringLiteral("0107"),
         {},
         "/adn/parametrizacao/3550308/01.07../historicoaliquotas",
         {QStringLiteral("Mensagem: Parâmetros encontrados"), QStringLiteral("Insidencia: Local"),
          QStringLiteral("Alíquota: 2"), QStringLiteral("Data Inicial: 01/01/2025"),
          QStringLiteral("Data Final: 31/12/2025"), QStringLiteral("Insidencia: Local"),
          QStringLiteral("Alíquota: 3"), QStringLiteral("Data Inicial: 01/01/2025"),
          QStringLiteral("Data Final: 31/12/2025")}},
        {TParamMunic::pmConvenio,
         {},
         {},
         "/adn/parametrizacao/3550308/convenio",
         {QStringLiteral("Mensagem: Parâmetros encontrados"),
          QStringLiteral("Aderente ao Ambiente Nacional: 1 - Sim"),
          QStringLiteral("Aderente ao Emissor Nacional: 0 - Não"), QStringLiteral("Aderente ao MAN: 1 - Sim"),
          QStringLiteral("orig Cad: 2"), QStringLiteral("Permite Aproveitameto de Créditos: true")}},
        {TParamMunic::pmRegimesEspeciais,
         QStringLiteral("01.01.01.000"),
         {},
         "/adn/parametrizacao/3550308/01.01.01.000/2026-03-01/regimes_especiais",
         {QStringLiteral("Mensagem: Consulta de regimes_especiais para 01.01.01.000")}},
        {TParamMunic::pmRetencoes,
         {},
         {},
         "/adn/parametrizacao/3550308/2026-03-01/retencoes",
         {QStringLiteral("Mensagem: Parâmetros encontrados"), QStringLiteral("Habilitado: 1"),
          QStringLiteral("Data Inicial: 01/01/2025"), QStringLiteral("Data Final: 30/06/2025"),
          QStringLiteral("Descrição: Construção civil"), QStringLiteral("Data Inicial: 01/01/2025"),
          QStringLiteral("Data Final: 31/12/2025 23:59:59"), QStringLiteral("Código: 07.02.01.000"),
          QStringLiteral("Data Inicial: 01/02/2025"), QStringLiteral("Data Final: "),
          QStringLiteral("Tipo Inscrição: 1"), QStringLiteral("Inscrição: 12345678000195")}},
        {TParamMunic::pmBeneficios,
         {},
         QStringLiteral("12/3 x"),
         "/adn/parametrizacao/3550308/12%2F3%20x/2026-03-01/beneficio",
         {QStringLiteral("Mensagem: Consulta de beneficio para 12%2F3%20x")}},
    };
    auto& r = nfse->WebService().ConsultarParam();
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.alvo);
        nfse->ConsultarParametros(k.tipo, k.servico, comp, k.beneficio);
        // The raw target is compared, not a decoded path. That is how 12%2F3%20x can be told from
        // 12/3 x, whose slash would split the benefit into two segments.
        EXPECT_EQ(ultima().alvo, k.alvo);
        EXPECT_EQ(r.Erros().Count(), 0) << erros(r);
        EXPECT_EQ(r.Parametros, k.linhas);
        // This instant is neither the comp that was passed in nor the current time, so it has to
        // come from the answer.
        EXPECT_EQ(r.Data, QDateTime(QDate(2026, 3, 5), QTime(10, 21, 0)));
    }
}

// Follows one download through its outcomes: a PDF kept on disk, an unknown key, an error reported
// by the API, and a key refused before sending. Each failure replaces the errors of the call
// before it.
TEST_F(ProvedorNacionalTeste, DanfseAsPdfNotFoundAndErrors) {
    const QString chave = emitir();
    auto& r = nfse->WebService().ObterDANFSE();
    nfse->ObterDANFSE(chave);
    EXPECT_EQ(QString::fromStdString(ultima().path), QStringLiteral("/adn/danfse/") + chave);
    EXPECT_EQ(r.Erros().Count(), 0) << erros(r);
    EXPECT_TRUE(r.Sucesso);
    EXPECT_EQ(arquivos().value(chave + QStringLiteral("-nfse.pdf")), NFSeNacionalSimulado::pdf());

    // Fifty digits pass the local check of the key, so this request does reach the API and the
    // error is the one for a document not found.
    const QString outra = QString(50, QLatin1Char('8'));
    nfse->ObterDANFSE(outra);
    ASSERT_EQ(r.Erros().Count(), 1);
    EXPECT_EQ(r.Erros()[0]->Codigo, QStringLiteral("X214"));
    EXPECT_FALSE(arquivos().contains(outra + QStringLiteral("-nfse.pdf")));

    // The same key now gets a 503 with a JSON body. The API's own code, E9, has to reach the user
    // in place of the general X214 of the previous call.
    sim->responder(QStringLiteral("/adn/danfse/") + outra,
                   resposta(R"({"erros":[{"codigo":"E9","descricao":"Ambiente indisponível"}]})", 503));
    nfse->ObterDANFSE(outra);
    ASSERT_EQ(r.Erros().Count(), 1);
    EXPECT_EQ(r.Erros()[0]->Codigo, QStringLiteral("E9"));
    EXPECT_FALSE(r.Sucesso);
    EXPECT_FALSE(arquivos().contains(outra + QStringLiteral("-nfse.pdf")));

    const size_t antes = sim->requisicoes().size();
    nfse->ObterDANFSE(QString());
    ASSERT_EQ(r.Erros().Count(), 1);
    EXPECT_EQ(r.Erros()[0]->Codigo, QStringLiteral("X118"));
    EXPECT_EQ(sim->requisicoes().size(), antes);
}

// Each event's xDesc is the one value its layout's schema allows.
TEST(EventoNacional, DescriptionOfEveryEventIsItsSchemasValue) {
    for (const char* v : {"1.00", "1.01"}) {
        // A single arg() call replaces both places of %1, giving
        // nfse/nacional/v1.00/tiposEventos_v1.00.xsd for the first version.
        QFile f(talvex::test::schemaPath(
            QStringLiteral("nfse/nacional/v%1/tiposEventos_v%1.xsd").arg(QLatin1String(v))));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString xsd = QString::fromUtf8(f.readAll());
        // Walks the enumeration by its numeric values, which relies on them being contiguous and
        // on teNenhum coming last. A new kind placed before teNenhum is covered without touching
        // this test; one placed after it would be skipped.
        for (int t = 0; t < int(TtpEvento::teNenhum); ++t) {
            const QString codigo = tpEventoToStr(TtpEvento(t)).mid(1);
            // Finds the event's complex type, then the first xDesc after it and that element's
            // first enumeration value. The pattern spans several lines, so the dot has to match
            // line breaks, and the lazy quantifiers keep it from running on to a later event's
            // description.
            const QRegularExpression tipo(QStringLiteral("complexType name=\"TE%1\">.*?name=\"xDesc\".*?"
                                                         "enumeration value=\"([^\"]*)\"")
                                              .arg(codigo),
                                          QRegularExpression::DotMatchesEverythingOption);
            const QRegularExpressionMatch m = tipo.match(xsd);
            // Without this stop, a kind missing from the schema would compare against an empty
            // capture and hide the real reason for the failure.
            ASSERT_TRUE(m.hasMatch()) << v << " " << codigo.toStdString();
            EXPECT_EQ(talvex::nfse::TRUVeNFSeProviderPadraoNacional::DescricaoEventoLeiaute(TtpEvento(t),
                                                                                            QLatin1String(v)),
                      m.captured(1))
                << v << " " << codigo.toStdString();
        }
    }
}
