// EL in its own layout: the Rps written from its field table (Ids, document kinds, the intermediary rule,
// the fifty-service limit) and valid against the EL package inside the batch; the RPS and the composed NFS-e
// read back; the login session around the batch against a simulated city that keeps sessions (the batch taken
// only with the live hash, the logout ending it, the hash never in a file kept); the city's answers to the
// queries and the cancellation, and broken ones.

#include "provedor_municipal_fixture.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/providers/gerenciador_provedores.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_el.h"
#include "fiscal/nfse/tabela_cidades.h"
#include "platform/xml/xml_document.h"

#include <QRegularExpression>
#include <memory>

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
namespace pv = talvex::nfse::providers;

namespace {

// The message namespace of EL's package, as the city table gives it.
const QString kNsMensagensEL = QStringLiteral("http://www.el.com.br/nfse/xsd/el-nfse.xsd");

// Folder of EL's fixtures. SetUp adds "/rps.xml" to it and resolves the result with fixturePath.
const char* const kPastaEL = "nfse/provedores/TRUVeNFSeProviderEL";
// The namespace of the SOAP operations, used both by the answers built here and by the routes that
// match requests. It is separate from kNsMensagensEL, which belongs to the documents carried
// inside them.
const QString kNsServicoTesteEL = QStringLiteral("http://www.el.com.br:8080/el-issonline/");

// Wraps the content in the answer element of an operation: "finalizarSessao" becomes
// "ns2:finalizarSessaoResponse", with ns2 bound to the service namespace.
std::string respostaEL(const QString& operacao, const QString& conteudo) {
    return envelopeResposta(QStringLiteral("ns2:") + operacao + QStringLiteral("Response"),
                            QStringLiteral("xmlns:ns2=\"") + kNsServicoTesteEL + QLatin1Char('"'), conteudo);
}

// A city that keeps login sessions: the login answers as `login` says, the batch is taken only with the hash
// of a session still open, the logout closes it.
struct SessoesEL {
    // Hash opens a session, SemReturn answers normally but with an empty return, and Falha answers
    // with a SOAP fault and status 500.
    enum class Login { Hash, SemReturn, Falha };
    Login login = Login::Hash;
    // Advances only when a login succeeds, so failed logins leave no gap: the second good login
    // gives H2 however many failed in between.
    int contador = 0;
    // Hash of the open session, empty when there is none. One session is held at a time, and a new
    // login replaces it.
    QString viva;
    // Hashes in order of arrival, recorded before they are judged, so a batch or logout with a
    // wrong or empty hash shows up here too.
    QStringList hashesDoLote, hashesFechados;
    std::string lote; // the batch answer when the hash is live
};

// Finds the first element with exactly this tag, without prefix or attributes, holding plain text.
// A missing element and an empty one both give an empty string, and the batch route refuses
// either.
QString valorEL(const std::string& corpo, const char* tag) {
    const QRegularExpression re(QStringLiteral("<%1>([^<]*)</%1>").arg(QLatin1String(tag)));
    return re.match(QString::fromStdString(corpo)).captured(1);
}

} // namespace

// SetUp registers no routes. A test that expects answers calls cidadeComSessoes first, then
// changes sessoes or respostas as it goes, since the routes read both at the moment of each
// request.
class CidadeEL : public CidadeDoProvedor {
protected:
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        // The typed pointer is kept because some tests call MontarXmlNfse on the provider
        // directly, without sending anything.
        el =
            montar<pv::TRUVeNFSeProviderEL>(QStringLiteral("TRUVeNFSeProviderEL"), QStringLiteral("nfse/EL"));
        arquivoNota = talvex::test::fixturePath(QString::fromLatin1(kPastaEL) + QStringLiteral("/rps.xml"));
    }
    // The city's routes: one per operation element, all on the one address.
    void cidadeComSessoes() {
        // The state is shared between the fixture and the route handlers, which run long after
        // this method has returned. A test can thus change the next answer and read what was
        // recorded.
        sessoes = std::make_shared<SessoesEL>();
        // The default batch answer is a good one: batch 42 with protocol PROT42. TheBatchAnswers
        // replaces it case by case.
        sessoes->lote = respostaEL(
            QStringLiteral("EnviarLoteRpsEnvio"),
            QStringLiteral("<return><dataRecebimento>2024-03-05T10:21:00</dataRecebimento><numeroLote>42"
                           "</numeroLote><numeroProtocolo>PROT42</numeroProtocolo></return>"));
        // All operations share one POST address, so the element in the SOAP body, together with
        // its namespace, is what tells the routes apart.
        const auto rota = [this](const char* elemento, bool lote,
                                 std::function<NFSeResposta(talvex::test::NFSeRequisicao&)> g) {
            talvex::test::NFSeServico s;
            s.tipo = talvex::test::NFSeTipoServico::Soap11;
            s.acao = QString();
            s.elementoCorpo = QString::fromLatin1(elemento);
            s.namespaceCorpo = kNsServicoTesteEL;
            s.operacao = QString::fromLatin1(elemento);
            // Only the batch route names the element that carries the document and the schema to
            // check it with. The tests read the outcome from the request's erro and dados.
            if (lote) {
                s.elementoDados = QStringLiteral("arquivo");
                s.schema = talvex::test::caminhoEsquemas(QStringLiteral("nfse/EL/el-nfse.xsd"));
            }
            sim->rota("POST", kBase.toStdString(), s, std::move(g));
        };
        auto st = sessoes;
        // Both failing modes return before the counter and the open hash are touched, so a failed
        // login neither opens a session nor replaces one.
        rota("autenticarContribuinte", false, [st](talvex::test::NFSeRequisicao&) {
            if (st->login == SessoesEL::Login::Falha)
                return xml(NFSeSimulador::faultSoap11(QStringLiteral("soap:Server"), QStringLiteral("fora")),
                           500);
            if (st->login == SessoesEL::Login::SemReturn)
                return xml(respostaEL(QStringLiteral("autenticarContribuinte"),
                                      QStringLiteral("<return></return>")));
            // The first successful login gives "H1-a7f3c9e1b2d4", the second starts with H2.
            // Hashes that differ let the tests tell which login a batch was sent on.
            st->viva = QStringLiteral("H%1-a7f3c9e1b2d4").arg(++st->contador);
            return xml(respostaEL(QStringLiteral("autenticarContribuinte"),
                                  QStringLiteral("<return>") + st->viva + QStringLiteral("</return>")));
        });
        rota("EnviarLoteRpsEnvio", true, [st](talvex::test::NFSeRequisicao& r) {
            const QString h = valorEL(r.body, "hashIdentificador");
            st->hashesDoLote << h;
            // The empty check is needed on its own: with no session open, viva is empty too, and a
            // batch without a hash would compare equal to it.
            if (h.isEmpty() || h != st->viva)
                return xml(respostaEL(QStringLiteral("EnviarLoteRpsEnvio"),
                                      QStringLiteral("<return><mensagens>E9 - Sessão inválida</mensagens>"
                                                     "</return>")));
            // Read at the time of the request, so a test may put another answer in sessoes after
            // the routes are registered.
            return xml(st->lote);
        });
        rota("finalizarSessao", false, [st](talvex::test::NFSeRequisicao& r) {
            const QString h = valorEL(r.body, "hashIdentificador");
            st->hashesFechados << h;
            // Only the hash of the open session closes it. Any other hash is recorded and answered
            // with "true", but viva stays set, which the tests then notice.
            if (h == st->viva)
                st->viva.clear();
            return xml(
                respostaEL(QStringLiteral("finalizarSessao"), QStringLiteral("<return>true</return>")));
        });
        // The queries and the cancellation need no session here. Each looks up its answer by
        // element name when the request arrives, and an operation with no entry gets an empty body
        // with status 200.
        for (const char* e : {"ConsultarSituacaoLoteRpsEnvio", "ConsultarLoteRpsEnvio",
                              "ConsultarNfseRpsEnvio", "ConsultarNfseEnvio", "CancelarNfseEnvio"})
            rota(e, false, [this, e](talvex::test::NFSeRequisicao&) {
                return respostas.count(e) ? respostas.at(e) : xml("", 200);
            });
    }
    // The request bodies that reached the city, by operation element.
    QStringList recebidas(const QString& elemento) const {
        // Keeps the order of arrival, so first() is the oldest request of the operation and last()
        // the newest. Requests pile up during a test, hence the differences taken by callers that
        // loop.
        QStringList r;
        for (const auto& q : sim->requisicoes())
            if (q.operacao == elemento)
                r << QString::fromStdString(q.body);
        return r;
    }
    // Empty until cidadeComSessoes runs, so a test must call that before touching it.
    std::shared_ptr<SessoesEL> sessoes;
    // Keyed by the operation's element name, such as "ConsultarNfseEnvio". Assigning an entry
    // replaces the previous answer for the requests that follow.
    std::map<std::string, NFSeResposta> respostas;
    std::shared_ptr<pv::TRUVeNFSeProviderEL> el;
};

TEST_F(CidadeEL, TheManagerGivesTheOwnLayoutWithoutAVersionAndTheApiWithItsFlag) {
    // Kept aside so that each case edits the original table and the lines added for one case do
    // not reach the next.
    const QString tabela = nfse->Configuracoes().WebServices().Params.join(QLatin1Char('\n'));
    struct Caso {
        const char* acrescimo;
        const char* classe;
    };
    for (const Caso& k : {Caso{"", "TRUVeNFSeProviderEL"}, Caso{"Versao=1.00\n", "TRUVeNFSeProviderEL"},
                          Caso{"Versao=1.01\nParams=APIPropria:\n", "ELAPIPropria"}}) {
        SCOPED_TRACE(k.acrescimo);
        QString t = tabela;
        // The extra lines go right after the provider's own line, which keeps them in the section
        // of the same city.
        t.replace(QStringLiteral("Provedor=EL\n"),
                  QStringLiteral("Provedor=EL\n") + QLatin1String(k.acrescimo));
        nfse->Configuracoes().WebServices().Params = t.split(QLatin1Char('\n'));
        // The provider is now chosen by the program's manager from the table, and not put in place
        // by montar as in SetUp.
        nfse->SetFabricaProvider(&TRUVeNFSeXProviderManager::GetProvider);
        nfse->Configuracoes().Geral().SetCodigoMunicipio(9999999);
        ASSERT_TRUE(nfse->SetProvider());
        // typeid is applied to the object, not the pointer, so it gives the class actually
        // created. The name's form depends on the compiler, and the class is therefore searched
        // for inside it.
        const auto* p = nfse->Provider().get();
        const QByteArray nome(typeid(*p).name());
        EXPECT_TRUE(nome.contains(k.classe)) << nome.constData();
        // "TRUVeNFSeProviderELAPIPropria" also contains "TRUVeNFSeProviderEL", so the search above
        // would accept either class. This second check tells them apart.
        if (QByteArray(k.classe) == "TRUVeNFSeProviderEL")
            EXPECT_FALSE(nome.contains("APIPropria")) << nome.constData();
    }
}

// The writer's rules, each case on the fixture's RPS; those the package accepts sent in a batch that the
// city checks against it.
TEST_F(CidadeEL, TheWritersRules) {
    cidadeComSessoes();
    // Each case changes a freshly loaded note with mudar. The field valido marks the cases that
    // are also sent in a batch, and a non-null alerta marks the one that must raise the limit's
    // alert.
    struct Caso {
        const char* nome;
        std::function<void(TNFSe&)> mudar;
        QStringList contem, naoContem;
        const char* alerta = nullptr;
        bool valido = false;
    };
    const Caso casos[] = {
        {"number 123, series A: right-aligned in fifteen",
         [](TNFSe& x) {
             // Number and series are joined and filled with zeros on the left: "123" and "A" make
             // four characters, so eleven zeros come before them.
             x.IdentificacaoRps.Numero = QStringLiteral("123");
             x.IdentificacaoRps.Serie = QStringLiteral("A");
         },
         {"<Rps><Id>00000000000123A</Id><LocalPrestacao>2</LocalPrestacao><IssRetido>1</IssRetido>"},
         {"NumeroAlvara", "IdentificacaoIntermediario", "ValorDesconto", "RpsSubstituido"},
         nullptr,
         true},
        {"a longer number and series keep their last fifteen",
         [](TNFSe& x) {
             // "1234567890123" and "ABC" make sixteen characters. Keeping the last fifteen drops
             // the leading 1 and leaves the series whole.
             x.IdentificacaoRps.Numero = QStringLiteral("1234567890123");
             x.IdentificacaoRps.Serie = QStringLiteral("ABC");
         },
         {"<Id>234567890123ABC</Id>"}},
        {"service elsewhere, withheld, an item deduction",
         [](TNFSe& x) {
             // With the service in another city LocalPrestacao turns from 2 to 1, and with the tax
             // withheld IssRetido turns from 1 to 2. The first case shows the other value of each.
             x.Servico.CodigoMunicipio = QStringLiteral("3550308");
             x.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
             x.Servico.ItemServico[0]->ValorDeducoes = 1.5;
         },
         {"<LocalPrestacao>1</LocalPrestacao><IssRetido>2</IssRetido>", "<ValorDesconto>1.50</ValorDesconto>",
          "<CodigoMunicipioPrestacao>3550308</CodigoMunicipioPrestacao>"},
         {},
         nullptr,
         true},
        {"a company taker, an intermediary by name alone",
         [](TNFSe& x) {
             // The punctuation is removed, leaving fourteen digits, and IndicacaoCpfCnpj 2 goes
             // with a document of that length.
             x.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("98.765.432/0001-98");
             // A name is enough for the block to be written, with its CpfCnpj element still
             // following the name. The expected text stops at "<CpfCnpj", which leaves open how
             // the empty element is closed.
             x.Intermediario.RazaoSocial = QStringLiteral("Agencia Norte");
         },
         {"<IdentificacaoTomador><CpfCnpj>98765432000198</CpfCnpj><IndicacaoCpfCnpj>2</IndicacaoCpfCnpj>",
          "</DadosTomador><IdentificacaoIntermediario><RazaoSocial>Agencia Norte</RazaoSocial><CpfCnpj"}},
        {"an intermediary by document alone",
         [](TNFSe& x) { x.Intermediario.Identificacao.CpfCnpj = QStringLiteral("11222333000181"); },
         {"<IdentificacaoIntermediario><CpfCnpj>11222333000181</CpfCnpj><IndicacaoCpfCnpj>2"}},
        {"a replaced RPS and the rate as a fraction",
         [](TNFSe& x) {
             x.RpsSubstituido.Numero = QStringLiteral("7");
             x.RpsSubstituido.Serie = QStringLiteral("B");
             // The rate is held as a percentage and written as a fraction with four decimals: 5
             // becomes 0.0500.
             x.Servico.ItemServico[0]->Aliquota = 5;
             x.Intermediario.RazaoSocial = QStringLiteral("Agencia Norte");
             x.Intermediario.Identificacao.CpfCnpj = QStringLiteral("11222333000181");
         },
         {"<RpsSubstituido><Id>00000000000007B</Id></RpsSubstituido>", "<Aliquota>0.0500</Aliquota>",
          "<IdentificacaoIntermediario><RazaoSocial>Agencia Norte</RazaoSocial><CpfCnpj>11222333000181"},
         {},
         nullptr,
         true},
        {"fifty-one services",
         [](TNFSe& x) {
             // Fifty more on top of the fixture's single service make fifty-one. The last added is
             // "Item 49", since the count starts at 0, and it must still be in the XML: passing
             // the limit raises an alert and drops nothing.
             for (int i = 0; i < 50; ++i) {
                 auto& s = *x.Servico.ItemServico.New();
                 s.CodLCServ = QStringLiteral("1401");
                 s.CodServ = QStringLiteral("140101");
                 s.Quantidade = 1;
                 s.Descricao = QStringLiteral("Item %1").arg(i);
             }
         },
         {"<Descricao>Item 49</Descricao>"},
         {},
         "Máximo 50"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Loaded again for each case, so one case's changes do not leak into the next.
        TNotaFiscal& n = carregar();
        k.mudar(n.NFSe());
        const QString xml = n.GerarXML();
        for (const QString& s : k.contem)
            EXPECT_TRUE(xml.contains(s)) << s.toStdString() << "\n" << xml.toStdString();
        for (const QString& s : k.naoContem)
            EXPECT_FALSE(xml.contains(s)) << s.toStdString() << "\n" << xml.toStdString();
        // Checked in both directions: the alert must appear in the case over the limit and be
        // absent from all the others.
        EXPECT_EQ(n.Alertas().contains(QStringLiteral("Máximo 50")), k.alerta != nullptr)
            << n.Alertas().toStdString();
        if (k.alerta)
            EXPECT_EQ(xml.count(QStringLiteral("<Servico>")), 51);
        // The fifteen characters hold for every case, whether the number was filled up with zeros
        // or cut.
        EXPECT_EQ(n.NFSe().InfID.ID.size(), 15);
        if (k.valido) {
            nfse->Emitir(QStringLiteral("42"), TmodoEnvio::meAutomatico, false);
            EXPECT_TRUE(nfse->WebService().Emite().Sucesso) << textos(nfse->WebService().Emite().Erros());
            talvex::test::NFSeRequisicao q;
            // The request list holds the batches of earlier cases too. The loop runs to the end
            // and so keeps the latest one.
            for (const auto& r : sim->requisicoes())
                if (r.operacao == QLatin1String("EnviarLoteRpsEnvio"))
                    q = r;
            // Without this check, a batch that was never found would leave q blank and the
            // comparison of erro below would pass on nothing.
            EXPECT_FALSE(q.dados.isEmpty());
            EXPECT_EQ(q.erro, QString()) << q.dados.toStdString();
        }
    }
}

// The RPS read back; the composed NFS-e with its status; a text without "<Nfse" is an RPS whatever its root;
// the nested observation replaces the note's text only when it holds one.
TEST_F(CidadeEL, TheReaderOfTheRpsAndOfTheComposedNote) {
    TNotaFiscal& n = carregar();
    const TNFSe& x = n.NFSe();
    EXPECT_EQ(x.tpXML, TtpXML::txmlRPS);
    EXPECT_EQ(x.IdentificacaoRps.Numero, "15");
    EXPECT_EQ(x.IdentificacaoRps.Serie, "A1");
    // The RPS Id is read into the verification code: "15" and "A1" with eleven zeros in front.
    EXPECT_EQ(x.CodigoVerificacao, "0000000000015A1");
    EXPECT_EQ(x.DataEmissao.date(), QDate(2024, 3, 5));
    EXPECT_EQ(x.DataEmissao.time(), QTime(10, 20, 30));
    EXPECT_EQ(x.Prestador.RazaoSocial, "Oficina Teste & Filhos");
    EXPECT_EQ(x.OptanteSimplesNacional, TnfseSimNao::snSim);
    EXPECT_EQ(x.Tomador.Endereco.xMunicipio, "Viana");
    ASSERT_EQ(x.Servico.ItemServico.Count(), 1);
    EXPECT_DOUBLE_EQ(x.Servico.ItemServico[0]->ValorTotal, 100);
    EXPECT_EQ(x.Servico.ItemListaServico, "14.01");
    EXPECT_DOUBLE_EQ(x.Servico.Valores.BaseCalculo, 100);
    EXPECT_EQ(x.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stNormal);

    // Written again and read again: the same note.
    TNotaFiscal* outra = nfse->NotasFiscais().New();
    // Writing and reading again shows that reader and writer agree, on the taker's document, the
    // number of services and the issue time.
    outra->LerXML(n.GerarXML());
    EXPECT_EQ(outra->NFSe().Tomador.IdentificacaoTomador.CpfCnpj, "12345678909");
    EXPECT_EQ(outra->NFSe().Servico.ItemServico.Count(), 1);
    EXPECT_EQ(outra->NFSe().DataEmissao, x.DataEmissao);

    // The return holds little more than the note's identification, so the rest of the composed
    // note must come from the RPS. The escaped ampersand in idNota has to survive being written
    // and read, giving "ABC123&x=1".
    TRUVeXmlDocument ret;
    ret.LoadFromXml(QStringLiteral("<nfeRpsNotaFiscal><idNota>ABC123&amp;x=1</idNota><numero>901</numero>"
                                   "<RPSNUMERO>15</RPSNUMERO></nfeRpsNotaFiscal>"));
    // The composed note is altered by replacing the text de with para before it is read. An empty
    // de leaves it as composed.
    struct Caso {
        const char* nome;
        QString de, para;
        TStatusNFSe situacao;
        QString observacao;
        bool alerta = false;
    };
    // The composed note carries no observation; a city's own, plain or nested, is read.
    const QString texto = QStringLiteral("</Status><Observacao>Texto</Observacao>");
    // Both observation texts begin with "</Status>" because they complete an open tag in the
    // cases: "<Status>2" joined to the plain one gives a closed status followed by its
    // observation.
    const QString aninhada =
        QStringLiteral("</Status><Observacao>Texto<Observacao>Da prefeitura</Observacao></Observacao>");
    const Caso casos[] = {
        {"normal", {}, {}, TStatusNFSe::snNormal, {}},
        {"cancelled, a plain observation kept", QStringLiteral("<Status>1</Status>"),
         QStringLiteral("<Status>2") + texto, TStatusNFSe::snCancelado, QStringLiteral("Texto")},
        {"an unknown status is normal with an alert, the nested observation read",
         QStringLiteral("<Status>1</Status>"), QStringLiteral("<Status>x") + aninhada, TStatusNFSe::snNormal,
         QStringLiteral("Da prefeitura"), true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Composed from a freshly loaded RPS each time, since the edits below would otherwise add
        // up.
        QString nf = el->MontarXmlNfse(carregar(), *ret.Root(), kNsMensagensEL);
        if (!k.de.isEmpty())
            nf.replace(k.de, k.para);
        EXPECT_TRUE(
            nf.contains(QStringLiteral("<IdentificacaoNfse><Numero>901</Numero><NumeroRps>15</NumeroRps>"
                                       "<Serie>NFS-e</Serie><Tipo>1</Tipo></IdentificacaoNfse>")))
            << nf.toStdString();
        TNotaFiscal* lida = nfse->NotasFiscais().New();
        lida->LerXML(nf);
        const TNFSe& y = lida->NFSe();
        EXPECT_EQ(y.tpXML, TtpXML::txmlNFSe);
        EXPECT_EQ(y.Numero, "901");
        EXPECT_EQ(y.IdentificacaoRps.Numero, "15");
        // The composed note writes "NFS-e" as the series, so the RPS's own series A1 is not what
        // comes back from it.
        EXPECT_EQ(y.IdentificacaoRps.Serie, "NFS-e");
        EXPECT_EQ(y.CodigoVerificacao, "ABC123&x=1");
        // Status 2 is read as cancelled. The unknown "x" falls back to normal, and the alert below
        // is then the only sign that the value was not understood.
        EXPECT_EQ(y.SituacaoNfse, k.situacao);
        EXPECT_EQ(y.Tomador.RazaoSocial, "Ana Souza");
        EXPECT_EQ(y.OutrasInformacoes, k.observacao);
        EXPECT_EQ(lida->Alertas().contains(QStringLiteral("Status")), k.alerta)
            << lida->Alertas().toStdString();
    }
    // Another root without "<Nfse": an RPS.
    QString outraRaiz = carregar().XmlRps;
    // Only the outer tags are renamed and the content stays the same, so the number 15 must still
    // be found under an unfamiliar root.
    outraRaiz.replace(QStringLiteral("<Rps>"), QStringLiteral("<Documento>"))
        .replace(QStringLiteral("</Rps>"), QStringLiteral("</Documento>"));
    TNotaFiscal* doc = nfse->NotasFiscais().New();
    doc->LerXML(outraRaiz);
    EXPECT_EQ(doc->NFSe().tpXML, TtpXML::txmlRPS);
    EXPECT_EQ(doc->NFSe().IdentificacaoRps.Numero, "15");
}

// The other withholdings and the state registrations come back as written; the city's own name of the
// other withholdings, when its note has it, wins.
TEST_F(CidadeEL, TheValuesTheWriterWritesReadBack) {
    TNotaFiscal& n = carregar();
    // An exact decimal built from text, so the comparisons below can ask for equality without a
    // tolerance. The writer gives it four decimals, and 12.3400 must read back equal to 12.34.
    n.NFSe().Servico.Valores.OutrasRetencoes = *DecimalExato::deTexto(u"12.34");
    n.NFSe().Tomador.IdentificacaoTomador.InscricaoEstadual = QStringLiteral("123456");
    const QString xml = n.GerarXML();
    ASSERT_TRUE(xml.contains(QStringLiteral("<ValorOutrasRetencoes>12.3400</ValorOutrasRetencoes>")))
        << xml.toStdString();
    TNotaFiscal* lida = nfse->NotasFiscais().New();
    lida->LerXML(xml);
    EXPECT_EQ(lida->NFSe().Servico.Valores.OutrasRetencoes, *DecimalExato::deTexto(u"12.34"));

    // The writer's ValorOutrasRetencoes stays in place and the city's element is added beside it,
    // so both are present. Reading 5.67 and not 12.34 shows which one prevails.
    QString daCidade = xml;
    daCidade.replace(QStringLiteral("</Valores>"),
                     QStringLiteral("<OutrasRetencoes>5.67</OutrasRetencoes></Valores>"));
    // Puts a state registration as the first child of the taker's identification. The different
    // value, 998877 against the 123456 set above, shows that this is the one read.
    daCidade.replace(QStringLiteral("<IdentificacaoTomador>"),
                     QStringLiteral("<IdentificacaoTomador><InscricaoEstadual>998877</InscricaoEstadual>"));
    TNotaFiscal* outra = nfse->NotasFiscais().New();
    outra->LerXML(daCidade);
    EXPECT_EQ(outra->NFSe().Servico.Valores.OutrasRetencoes, *DecimalExato::deTexto(u"5.67"));
    EXPECT_EQ(outra->NFSe().Tomador.IdentificacaoTomador.InscricaoEstadual, "998877");
}

// The kind is told by the elements: a note whose elements carry a prefix is a note, and an RPS whose
// observation holds "<Nfse" as text is still an RPS.
TEST_F(CidadeEL, TheKindOfDocumentIsToldByItsElements) {
    TRUVeXmlDocument ret;
    ret.LoadFromXml(QStringLiteral("<nfeRpsNotaFiscal><idNota>ABC</idNota><numero>901</numero>"
                                   "<rpsNumero>15</rpsNumero></nfeRpsNotaFiscal>"));
    QString nf = el->MontarXmlNfse(carregar(), *ret.Root(), kNsMensagensEL);
    // End of the root's start tag. Everything up to it is dropped, namespace declaration included,
    // and a prefixed root takes its place.
    const qsizetype fim = nf.indexOf(QLatin1Char('>'));
    // Only the root and the Nfse element get the prefix; what lies inside stays without one. The
    // plain Nfse tags are removed, so a search for "<Nfse" finds nothing and the note must be
    // known by its element's local name.
    nf = QStringLiteral("<e:notasFiscais xmlns:e=\"urn:el\"><e:Nfse>") +
         nf.mid(fim + 1)
             .replace(QStringLiteral("<Nfse>"), QString())
             .replace(QStringLiteral("</Nfse></notasFiscais>"), QStringLiteral("</e:Nfse></e:notasFiscais>"));
    TNotaFiscal* nota = nfse->NotasFiscais().New();
    nota->LerXML(nf);
    EXPECT_EQ(nota->NFSe().tpXML, TtpXML::txmlNFSe) << nf.toStdString();
    EXPECT_EQ(nota->NFSe().Numero, "901");

    QString rps = carregar().XmlRps;
    // Inside CDATA the tag is character data, not an element. A plain text search would find it
    // and take this RPS for a note.
    rps.replace(QStringLiteral("</Rps>"),
                QStringLiteral("<Observacao><![CDATA[ver <Nfse> anterior]]></Observacao></Rps>"));
    TNotaFiscal* r = nfse->NotasFiscais().New();
    r->LerXML(rps);
    EXPECT_EQ(r->NFSe().tpXML, TtpXML::txmlRPS);
    EXPECT_EQ(r->NFSe().IdentificacaoRps.Numero, "15");
}

// The session around the batch: its login, the batch on that login's hash alone, its logout; a login that
// gives no hash or no answer sends no batch, also after a good session; no password, no request.
TEST_F(CidadeEL, TheSessionAroundTheBatch) {
    cidadeComSessoes();
    // The three counts are what each case adds, not totals, because the city's request list grows
    // through the whole loop.
    struct Caso {
        const char* nome;
        SessoesEL::Login login;
        bool senha;
        QStringList erros;
        int logins, lotes, logouts;
    };
    // The order matters. The failed login comes right after a good session, when a hash left over
    // from it could still be reused, and the exact list of hashes after the loop depends on there
    // being two good logins.
    const Caso casos[] = {
        {"login, batch, logout", SessoesEL::Login::Hash, true, {}, 1, 1, 1},
        {"a login without hash", SessoesEL::Login::SemReturn, true, {"X215"}, 1, 0, 0},
        {"a good session again", SessoesEL::Login::Hash, true, {}, 1, 1, 1},
        {"then a login without answer: not on the old hash",
         SessoesEL::Login::Falha,
         true,
         {"X999"},
         1,
         0,
         0},
        {"no password", SessoesEL::Login::Hash, false, {"X120"}, 0, 0, 0},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        sessoes->login = k.login;
        nfse->Configuracoes().Geral().Emitente.WSSenha = k.senha ? QString::fromLatin1(kSenha) : QString();
        // Counts before the run, subtracted afterwards to get what this case sent.
        const int l0 = recebidas(QStringLiteral("autenticarContribuinte")).size();
        const int b0 = recebidas(QStringLiteral("EnviarLoteRpsEnvio")).size();
        const int f0 = recebidas(QStringLiteral("finalizarSessao")).size();
        carregar();
        nfse->Emitir(QStringLiteral("42"), TmodoEnvio::meAutomatico, false);
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        EXPECT_EQ(r.Sucesso, k.erros.isEmpty());
        EXPECT_EQ(recebidas(QStringLiteral("autenticarContribuinte")).size() - l0, k.logins);
        EXPECT_EQ(recebidas(QStringLiteral("EnviarLoteRpsEnvio")).size() - b0, k.lotes);
        EXPECT_EQ(recebidas(QStringLiteral("finalizarSessao")).size() - f0, k.logouts);
        // Checked only where a logout was expected. A wrong hash in the logout would leave the
        // session open in the city and fail here.
        EXPECT_TRUE(sessoes->viva.isEmpty() || k.logouts == 0);
        // Outside a session the provider knows no hash.
        EXPECT_TRUE(nfse->WebService().AbreSessao().HashIdent.isEmpty());
        if (k.lotes) {
            EXPECT_EQ(r.Protocolo, "PROT42");
            // Batch and logout must carry the same hash. Comparing the last entries is enough,
            // because this block runs only when the case sent a batch.
            EXPECT_EQ(sessoes->hashesDoLote.last(), sessoes->hashesFechados.last());
            EXPECT_FALSE(r.ArquivoEnvio.contains(sessoes->hashesDoLote.last()))
                << r.ArquivoEnvio.toStdString();
        }
        // Goes through all requests so far, so the login and logout messages are covered as well
        // as the batch.
        for (const auto& q : sim->requisicoes())
            EXPECT_EQ(q.erro, QString()) << q.body;
    }
    // Every batch went on the hash of its own login, which was then closed.
    EXPECT_EQ(sessoes->hashesDoLote, (QStringList{"H1-a7f3c9e1b2d4", "H2-a7f3c9e1b2d4"}));
    // The two lists being equal means that each session that took a batch was closed by its own
    // logout, in the same order.
    EXPECT_EQ(sessoes->hashesFechados, sessoes->hashesDoLote);

    // The requests: the CNPJ's digits and the password in the login, the batch in CDATA with its header.
    const QString login = recebidas(QStringLiteral("autenticarContribuinte")).first();
    // The provider's document goes as digits alone, and the password follows it. This request has
    // to carry the password, which makes the searches through files further down meaningful.
    EXPECT_TRUE(
        login.contains(QStringLiteral("<identificacaoPrestador>12345678000195</identificacaoPrestador>"
                                      "<senha>s3nh@-do-portal</senha>")))
        << login.toStdString();
    // The batch document travels as text in CDATA and not as child elements, and it declares the
    // message namespace on its own root.
    const QString lote = recebidas(QStringLiteral("EnviarLoteRpsEnvio")).first();
    EXPECT_TRUE(
        lote.contains(QStringLiteral("<arquivo><![CDATA[<LoteRps xmlns=\"http://www.el.com.br/nfse/xsd/"
                                     "el-nfse.xsd\"")))
        << lote.toStdString();
    // The batch number appears twice: filled with zeros in Id and plain in NumeroLote.
    EXPECT_TRUE(
        lote.contains(QStringLiteral("<Id>0000000000042</Id><NumeroLote>42</NumeroLote><QuantidadeRps>1"
                                     "</QuantidadeRps><IdentificacaoPrestador><CpfCnpj>12345678000195"
                                     "</CpfCnpj><IndicacaoCpfCnpj>2</IndicacaoCpfCnpj>"
                                     "<InscricaoMunicipal>123</InscricaoMunicipal>")))
        << lote.toStdString();
    // Neither the password nor any hash in a file kept or a log line.
    for (const QByteArray& a : arquivos()) {
        EXPECT_FALSE(a.contains(kSenha));
        // Both hashes are searched for in each file, since a file may hold the text of either
        // session.
        for (const QString& h : sessoes->hashesDoLote)
            EXPECT_FALSE(a.contains(h.toUtf8())) << a.constData();
    }
    for (const QString& l : log)
        for (const QString& h : sessoes->hashesDoLote)
            EXPECT_FALSE(l.contains(h)) << l.toStdString();
}

// The batch answer's messages, broken answers, and a description holding "]]>" reaching the city whole.
TEST_F(CidadeEL, TheBatchAnswers) {
    cidadeComSessoes();
    // A copy of the good answer, taken before the loop overwrites it, from which the cut one is
    // made.
    const std::string boa = sessoes->lote;
    // The expected textos hold the description and the correction joined by a bar, as the check
    // below builds them. A message without a correction therefore ends in the bar.
    struct Caso {
        const char* nome;
        std::string corpo;
        QStringList erros;
        QStringList textos;
    };
    // A message is split at " - " into code, description and correction. "L001 - Lote inválido -
    // Corrija o lote" fills all three, two parts leave the correction empty, and "Erro geral",
    // with no separator, becomes a description with an empty code.
    const Caso casos[] = {
        {"three parts",
         respostaEL(QStringLiteral("EnviarLoteRpsEnvio"),
                    QStringLiteral("<return><mensagens>L001 - Lote inválido - Corrija o lote"
                                   "</mensagens></return>")),
         {"L001"},
         {"Lote inválido|Corrija o lote"}},
        {"two parts and no code",
         respostaEL(QStringLiteral("EnviarLoteRpsEnvio"),
                    QStringLiteral("<return><mensagens>L002 - Sem RPS</mensagens>"
                                   "<mensagens>Erro geral</mensagens></return>")),
         {"L002", ""},
         {"Sem RPS|", "Erro geral|"}},
        // A bar is part of the text, not a separator.
        {"a bar in the text",
         respostaEL(QStringLiteral("EnviarLoteRpsEnvio"),
                    QStringLiteral("<return><mensagens>L003 - Alíquota 2|5 inválida - Use 2,5</mensagens>"
                                   "</return>")),
         {"L003"},
         {"Alíquota 2|5 inválida|Use 2,5"}},
        {"an HTML page", "<html><body><h1>Erro</h1></body></html>", {"X999"}, {}},
        {"a cut answer", boa.substr(0, boa.size() - 40), {"X999"}, {}},
        {"an empty body", "", {"X999"}, {}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        sessoes->lote = k.corpo;
        TNotaFiscal& n = carregar();
        // The characters "]]>" would end the CDATA section that carries the batch, so a
        // description holding them shows whether the document still arrives complete.
        n.NFSe().Servico.ItemServico[0]->Descricao = QStringLiteral("Peca ]]> & cia");
        nfse->Emitir(QStringLiteral("42"), TmodoEnvio::meAutomatico, false);
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        EXPECT_FALSE(r.Sucesso);
        // Stops at the shorter of the two lists, so an answer with fewer errors than expected is
        // reported by the comparison of codes above and not by an access out of range.
        for (int i = 0; i < k.textos.size() && i < r.Erros().Count(); ++i)
            EXPECT_EQ(r.Erros()[i]->Descricao + QLatin1Char('|') + r.Erros()[i]->Correcao, k.textos[i]);
        // The page received must not be copied into the error's description.
        for (int i = 0; i < r.Erros().Count(); ++i)
            EXPECT_FALSE(r.Erros()[i]->Descricao.contains(QStringLiteral("<html>")));
        // The session was closed all the same.
        EXPECT_TRUE(sessoes->viva.isEmpty());
    }
    const auto reqs = sim->requisicoes();
    bool achou = false;
    for (const auto& q : reqs)
        if (q.operacao == QLatin1String("EnviarLoteRpsEnvio")) {
            // Each case's batch must have passed the simulator's check, although the answer to it
            // was an error.
            EXPECT_EQ(q.erro, QString()) << q.body;
            // Set again for each batch, so the final value belongs to the last one. The text is
            // searched in two pieces because the characters between them may be written escaped.
            achou = q.dados.contains(QStringLiteral("Peca ]]")) &&
                    q.dados.contains(QStringLiteral("cia</Descricao>"));
        }
    EXPECT_TRUE(achou);
}

// The queries and the cancellation: what the requests carry, the city's answers read, notes stored only for
// the RPS sent.
TEST_F(CidadeEL, TheQueriesAndTheCancellation) {
    cidadeComSessoes();
    // The lambda is called on the spot with "901" and "15", so nota is a string. Unlike the notes
    // built by notaDe below, it also carries idRps and a processing time.
    const QString nota = [](const char* num, const char* rps) {
        return QStringLiteral(
                   "<nfeRpsNotaFiscal><idNota>ID%1</idNota><idRps>R%2</idRps><numero>%1</numero>"
                   "<dataProcessamento>2024-03-05T11:00:00</dataProcessamento><situacao>1</situacao>"
                   "<rpsNumero>%2</rpsNumero></nfeRpsNotaFiscal>")
            .arg(QLatin1String(num), QLatin1String(rps));
    }("901", "15");
    const auto notaDe = [](const char* num, const char* rps) {
        return QStringLiteral(
                   "<nfeRpsNotaFiscal><idNota>ID%1</idNota><numero>%1</numero><situacao>1</situacao>"
                   "<rpsNumero>%2</rpsNumero></nfeRpsNotaFiscal>")
            .arg(QLatin1String(num), QLatin1String(rps));
    };

    // Situation "3".
    respostas["ConsultarSituacaoLoteRpsEnvio"] = xml(
        respostaEL(QStringLiteral("ConsultarSituacaoLoteRpsEnvio"),
                   QStringLiteral("<return><numeroLote>42</numeroLote><situacaoLoteRps>3</situacaoLoteRps>"
                                  "</return>")));
    // The answer gives only the number 3; the description checked below must be supplied by the
    // component.
    nfse->ConsultarSituacao(QStringLiteral("PROT42"), QStringLiteral("42"));
    TNFSeConsultaSituacaoResponse& s = nfse->WebService().ConsultaSituacao();
    EXPECT_EQ(codigos(s.Erros()), QStringList{}) << textos(s.Erros());
    EXPECT_EQ(s.Situacao, "3");
    EXPECT_EQ(s.DescSituacao, "Lote Processado com Aviso");
    EXPECT_TRUE(recebidas(QStringLiteral("ConsultarSituacaoLoteRpsEnvio"))
                    .last()
                    .contains(QStringLiteral("<identificacaoPrestador>12345678000195</identificacaoPrestador>"
                                             "<numeroProtocolo>PROT42</numeroProtocolo>")));

    // The batch with three notes, two of them of RPS in the list.
    QString rps16 = carregar().XmlRps;
    // A second RPS made from the first by changing its number, so that the list holds 15 and 16.
    rps16.replace(QStringLiteral("<Numero>15</Numero>"), QStringLiteral("<Numero>16</Numero>"));
    nfse->NotasFiscais().New()->LerXML(rps16);
    respostas["ConsultarLoteRpsEnvio"] = xml(respostaEL(
        QStringLiteral("ConsultarLoteRpsEnvio"), QStringLiteral("<return>") + nota + notaDe("902", "16") +
                                                     notaDe("903", "99") + QStringLiteral("</return>")));
    // The answer brings notes 901, 902 and 903 for RPS 15, 16 and 99. All three are summarised,
    // but 99 matches nothing in the list: it gives one alert and adds no note.
    nfse->ConsultarLoteRps(QStringLiteral("PROT42"), QStringLiteral("42"));
    TNFSeConsultaLoteRpsResponse& l = nfse->WebService().ConsultaLoteRps();
    EXPECT_EQ(codigos(l.Erros()), QStringList{}) << textos(l.Erros());
    // An assertion that stops the test, because the lines after it index into the list.
    ASSERT_EQ(l.Resumos().Count(), 3);
    EXPECT_EQ(l.Resumos()[0]->NumeroNota, "901");
    EXPECT_EQ(l.Resumos()[0]->Data.time(), QTime(11, 0));
    EXPECT_EQ(l.Resumos()[2]->NumeroRps, "99");
    EXPECT_EQ(l.Alertas().Count(), 1);
    EXPECT_EQ(nfse->NotasFiscais().Count(), 2);
    EXPECT_EQ(nfse->NotasFiscais().FindByRps(QStringLiteral("15"))->NFSe().Numero, "901");
    EXPECT_EQ(nfse->NotasFiscais().FindByRps(QStringLiteral("16"))->NFSe().Numero, "902");

    // By RPS: the note stored; bad answers store nothing.
    struct Caso {
        const char* nome;
        std::string corpo;
        QStringList erros;
        // True when the loaded note must end up holding the city's NFS-e, recognised by its number
        // 901.
        bool guardada;
    };
    // The note of another RPS is the case to watch: it is no error, yet it must not be stored on
    // RPS 15.
    const Caso casos[] = {
        {"the note",
         respostaEL(QStringLiteral("ConsultarNfseRpsEnvio"),
                    QStringLiteral("<return>") + nota + QStringLiteral("</return>")),
         {},
         true},
        {"the city's message",
         respostaEL(QStringLiteral("ConsultarNfseRpsEnvio"),
                    QStringLiteral("<return><mensagens>E4 - RPS não encontrado"
                                   "</mensagens></return>")),
         {"E4"},
         false},
        {"another RPS",
         respostaEL(QStringLiteral("ConsultarNfseRpsEnvio"),
                    QStringLiteral("<return>") + notaDe("950", "99") + QStringLiteral("</return>")),
         {},
         false},
        {"an HTML page", "<html><body>Erro</body></html>", {"X999"}, false},
        {"an empty body", "", {"X999"}, false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Starts each case from a single note without an NFS-e. What the first case stored could
        // otherwise be mistaken for a result of a later one.
        carregar();
        respostas["ConsultarNfseRpsEnvio"] = xml(k.corpo);
        nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A1"), QStringLiteral("1"));
        TNFSeConsultaNFSeporRpsResponse& r = nfse->WebService().ConsultaNFSeporRps();
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
        EXPECT_EQ(nfse->NotasFiscais()[0]->XmlNfse().contains(QStringLiteral("<Numero>901</Numero>")),
                  k.guardada);
    }
    EXPECT_TRUE(
        recebidas(QStringLiteral("ConsultarNfseRpsEnvio"))
            .last()
            .contains(QStringLiteral("<identificacaoRps>15</identificacaoRps><identificacaoPrestador>")));

    // By number and the cancellation.
    respostas["ConsultarNfseEnvio"] =
        xml(respostaEL(QStringLiteral("ConsultarNfseEnvio"),
                       QStringLiteral("<return><numero>901</numero><situacao>1</situacao></return>")));
    // Here the note's fields sit directly in the return, while the cancellation answer below wraps
    // them in nfeRpsNotaFiscal.
    nfse->ConsultarNFSePorNumero(QStringLiteral("901"));
    EXPECT_EQ(nfse->WebService().ConsultaNFSe().NumeroNota, "901");
    EXPECT_TRUE(
        recebidas(QStringLiteral("ConsultarNfseEnvio")).last().contains(QStringLiteral("<numeroNfse>901")));
    respostas["CancelarNfseEnvio"] =
        xml(respostaEL(QStringLiteral("CancelarNfseEnvio"),
                       QStringLiteral("<return><nfeRpsNotaFiscal><numero>901</numero><situacao>2</situacao>"
                                      "</nfeRpsNotaFiscal></return>")));
    TInfCancelamento c;
    c.NumeroNFSe = QStringLiteral("901");
    nfse->CancelarNFSe(c);
    // A reference to the component's response. It is read again after the second cancellation
    // below and then shows that call's outcome.
    TNFSeCancelaNFSeResponse& k = nfse->WebService().CancelaNFSe();
    EXPECT_EQ(codigos(k.Erros()), QStringList{}) << textos(k.Erros());
    // Situation 2 in the answer is what confirms the cancellation.
    EXPECT_EQ(k.Situacao, "2");
    EXPECT_TRUE(k.Sucesso);
    // An answer that names no note confirms neither the cancellation nor a query.
    respostas["CancelarNfseEnvio"] =
        xml(respostaEL(QStringLiteral("CancelarNfseEnvio"), QStringLiteral("<return></return>")));
    // The same request, sent after one that succeeded. The response must drop the earlier success,
    // not merely add an error to it.
    nfse->CancelarNFSe(c);
    EXPECT_EQ(codigos(k.Erros()), QStringList{"X205"});
    EXPECT_FALSE(k.Sucesso);
    respostas["ConsultarNfseEnvio"] =
        xml(respostaEL(QStringLiteral("ConsultarNfseEnvio"), QStringLiteral("<return></return>")));
    nfse->ConsultarNFSePorNumero(QStringLiteral("901"));
    EXPECT_EQ(codigos(nfse->WebService().ConsultaNFSe().Erros()), QStringList{"X203"});
    EXPECT_FALSE(nfse->WebService().ConsultaNFSe().Sucesso);

    // What a query needs comes first: nothing is sent without it.
    const size_t antes = sim->requisicoes().size();
    // Each of the three calls lacks its own requirement and has its own code: X101 for the
    // protocol, X102 for the RPS number, X108 for the note to cancel. The request count at the end
    // covers all three.
    nfse->ConsultarSituacao(QString(), QString());
    EXPECT_EQ(codigos(nfse->WebService().ConsultaSituacao().Erros()), QStringList{"X101"});
    nfse->ConsultarNFSePorRps(QString(), QString(), QString());
    EXPECT_EQ(codigos(nfse->WebService().ConsultaNFSeporRps().Erros()), QStringList{"X102"});
    TInfCancelamento vazio;
    nfse->CancelarNFSe(vazio);
    EXPECT_EQ(codigos(nfse->WebService().CancelaNFSe().Erros()), QStringList{"X108"});
    EXPECT_EQ(sim->requisicoes().size(), antes);
}

// The built-in table: the list's EL cities without a version, so on this layout; Viana once, with its own
// address (the list's "Manhuaçu" under Viana's code is not written); the http addresses as the list gives
// them.
TEST(CidadesEL, TheBuiltInTableNamesTheListsCities) {
    const TabelaCidades& t = TabelaCidadesDoPrograma();
    QStringList el;
    for (const QString& s : t.ReadSections())
        if (t.ReadString(s, QStringLiteral("Provedor"), QString()) == QLatin1String("EL")) {
            el << s;
            // An empty version is what leads the manager to the own layout, as the manager's test
            // above shows. A version given here would have to be weighed against that choice.
            EXPECT_EQ(t.ReadString(s, QStringLiteral("Versao"), QString()), QString()) << s.toStdString();
        }
    // The exact count also catches a city added or lost by accident, so a deliberate change to the
    // table has to change this number. On failure the codes found are printed.
    EXPECT_EQ(el.size(), 16) << el.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(t.ReadString(QStringLiteral("3205101"), QStringLiteral("Nome"), QString()), "Viana");
    EXPECT_EQ(t.ReadString(QStringLiteral("3205101"), QStringLiteral("ProRecepcionar"), QString()),
              "http://es-viana-pm-nfs.cloud.el.com.br:80/RpsService");
    EXPECT_EQ(t.ReadString(QStringLiteral("3203205"), QStringLiteral("ProRecepcionar"), QString()),
              "https://notafiscal.linhares.es.gov.br/el-nfse/RpsService");
    // No address is expected for this city. The empty default makes a missing key and an empty
    // value look the same here.
    EXPECT_EQ(t.ReadString(QStringLiteral("2933307"), QStringLiteral("ProRecepcionar"), QString()),
              QString());
}

// A plain http address that the program's table does not give for the city gets neither the password nor a
// batch: the login is refused before anything is sent.
TEST_F(CidadeEL, AnHttpAddressOutsideTheProgramsTableGetsNoPassword) {
    QString t = nfse->Configuracoes().WebServices().Params.join(QLatin1Char('\n'));
    // Turns the simulated city's address into a plain http one that differs from it. The pattern
    // accepts any port, since the simulator's is not fixed in this test.
    t.replace(QRegularExpression(QStringLiteral("https://127\\.0\\.0\\.1:[0-9]+/ws/cidade")),
              QStringLiteral("http://127.0.0.1:9/ws/cidade"));
    nfse->Configuracoes().WebServices().Params = t.split(QLatin1Char('\n'));
    // The provider is set again so that it works with the edited table and not with the one read
    // in SetUp.
    ASSERT_TRUE(nfse->SetProvider());
    carregar();
    const size_t antes = sim->requisicoes().size();
    nfse->Emitir(QStringLiteral("42"), TmodoEnvio::meAutomatico, false);
    TNFSeEmiteResponse& r = nfse->WebService().Emite();
    EXPECT_EQ(codigos(r.Erros()), QStringList{"X999"});
    // X999 also stands for broken answers in other tests, so the message is checked too: it must
    // say that the address was refused.
    EXPECT_NE(textos(r.Erros()).find("Endereço recusado"), std::string::npos) << textos(r.Erros());
    EXPECT_EQ(textos(r.Erros()).find(kSenha), std::string::npos);
    EXPECT_EQ(sim->requisicoes().size(), antes);
}

// Each city's server declares its own host as the service's namespace: a table that does not give it sends
// nothing, the login included, and the error names the key to fill in.
TEST_F(CidadeEL, WithoutTheCitysServiceNamespaceNothingIsSent) {
    QString t = nfse->Configuracoes().WebServices().Params.join(QLatin1Char('\n'));
    // Removes both the Pro and the Hom key, each with its line break, so no blank line is left in
    // the table.
    t.remove(QRegularExpression(QStringLiteral("(Pro|Hom)NameSpace=[^\n]*\n?")));
    nfse->Configuracoes().WebServices().Params = t.split(QLatin1Char('\n'));
    ASSERT_TRUE(nfse->SetProvider());
    carregar();
    const size_t antes = sim->requisicoes().size();
    nfse->Emitir(QStringLiteral("42"), TmodoEnvio::meAutomatico, false);
    TNFSeEmiteResponse& r = nfse->WebService().Emite();
    EXPECT_EQ(codigos(r.Erros()), QStringList{"X006"});
    // The code alone would not tell the user which entry is missing. The text has to name the key
    // for the environment in use.
    EXPECT_NE(textos(r.Erros()).find("HomNameSpace"), std::string::npos) << textos(r.Erros());
    // The count is unchanged, so not even the login, which comes before the batch, went out.
    EXPECT_EQ(sim->requisicoes().size(), antes);
}
