// DBSeller, Contass and DBSeller204 against the simulated city of their fixture folders: the envelope and
// body each service takes, the 2.04 RPS elements of the city, the answers (the ABRASF message list or the
// service's own ErroWebServiceResposta), the deduction codes, and the manager's choice by layout version.

#include "nota_abrasf_fixture.h"
#include "provedor_municipal_fixture.h"

#include "fiscal/nfse/providers/abrasf1/nfse_provider_dbseller.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_dbseller204.h"
#include "fiscal/nfse/providers/gerenciador_provedores.h"
#include "fiscal/nfse/tabela_cidades.h"

#include <QCoreApplication>
#include <QDir>
#include <QMap>

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
namespace pv = talvex::nfse::providers;

namespace {

// Used on both sides: it marks the ABRASF answers built below and is handed to xmlsec to check the
// batch's signature.
const QString kNsDBSeller = QStringLiteral("http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd");

// The service's answer: the ABRASF answer escaped inside "return".
std::string respostaDBSeller(const QString& operacao, const QString& conteudo) {
    // The operation names the response element, so each answer must be built with the name of the
    // operation it replies to. The content is escaped here as a whole and must be passed with real
    // tags.
    return envelopeResposta(QStringLiteral("ns1:") + operacao + QStringLiteral("Response"),
                            QStringLiteral("xmlns:ns1=\"http://ws.dbseller-teste.example/\""),
                            QStringLiteral("<return>") + conteudo.toHtmlEscaped() +
                                QStringLiteral("</return>"));
}

// The text is inserted as it comes, so it must already be valid inside XML. An empty text still
// writes MensagemErro, only with nothing in it, which is the shape used to test an error that
// gives no reason.
QString erroWebService(const QString& codigo, const QString& texto) {
    return QStringLiteral("<ErroWebServiceResposta><CodigoErro>") + codigo +
           QStringLiteral("</CodigoErro><MensagemErro>") + texto +
           QStringLiteral("</MensagemErro></ErroWebServiceResposta>");
}

// The provider is not mounted in SetUp, since one test mounts two classes in turn; every test on
// this fixture calls montar itself before using the component.
class DBSellerNaCidade : public CidadeDoProvedor {
protected:
    void SetUp() override {
        // Both schema paths are assigned before the base SetUp runs, so they are already in place
        // for it; keep this order.
        esquema = esquemaResposta = talvex::test::schemaPath(QStringLiteral("nfse/ABRASF/1.00/nfse.xsd"));
        CidadeDoProvedor::SetUp();
    }
    void nota() {
        // Each call adds one more note to the list. Callers that loop clear the list first, or the
        // batch would grow with every pass.
        TNotaFiscal* n = nfse->NotasFiscais().New();
        preencherNotaAbrasf(n->NFSe());
        n->NFSe().NaturezaOperacao = TnfseNaturezaOperacao::no50; // the package's table
        // Never written, whatever the note holds.
        n->NFSe().RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retMicroempresaMunicipal;
    }
};

} // namespace

// The batch as the service takes it, for DBSeller and for Contass under its own class: the "e" namespace
// made from the address (two slashes before "webservice"), no action, the message as CDATA inside "xml",
// the batch without an Id and signed, the RPS without the special regime.
TEST_F(DBSellerNaCidade, TheBatchAsTheServiceTakesIt) {
    // Both classes go through the same checks, so a difference in behaviour between them shows up
    // as a failure in one pass, named by the trace.
    for (const char* classe : {"TRUVeNFSeProviderDBSeller", "TRUVeNFSeProviderContass"}) {
        SCOPED_TRACE(classe);
        const QString c = QString::fromLatin1(classe);
        // montar takes the class as a template argument, fixed at compile time, so the name in the
        // loop can't choose it and a branch is needed.
        if (c.endsWith(QLatin1String("Contass")))
            montar<pv::TRUVeNFSeProviderContass>(c, QStringLiteral("nfse/ABRASF/1.00"));
        else
            montar<pv::TRUVeNFSeProviderDBSeller>(c, QStringLiteral("nfse/ABRASF/1.00"));
        nfse->NotasFiscais().Clear();
        nota();
        // A text that would close the CDATA section reaches the city as written.
        nfse->NotasFiscais()[0]->NFSe().Servico.Discriminacao = QStringLiteral("Pecas ]]> servico");
        nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
        const auto q = aceita(QStringLiteral("Recepcionar"));
        // The writer escapes the closing angle bracket of the text, so the sequence that ends a
        // CDATA section never occurs inside the message. Parsing the message then gives the
        // description back unchanged.
        EXPECT_TRUE(q.dados.contains(QStringLiteral("<Discriminacao>Pecas ]]&gt; servico</Discriminacao>")))
            << q.dados.toStdString();
        EXPECT_EQ(q.soapAction, "");
        const QString corpo = QString::fromStdString(q.body);
        // The expected namespace is built from the simulator's own address, with the path starting
        // in two slashes, because the service's namespace is made from the address in use and not
        // from a fixed text.
        EXPECT_TRUE(
            corpo.contains(sim->url(QStringLiteral("//webservice/index/homologacao")).prepend("xmlns:e=\"")))
            << q.body;
        EXPECT_TRUE(corpo.contains(QStringLiteral("<e:RecepcionarLoteRps><xml><![CDATA[<EnviarLoteRpsEnvio")))
            << q.body;
        EXPECT_FALSE(corpo.contains(QStringLiteral("cabecalho"))) << q.body;
        // The closing bracket right after the name is the point of the check: an Id or any other
        // attribute on LoteRps would break the match.
        EXPECT_TRUE(q.dados.contains(QStringLiteral("<LoteRps>"))) << q.dados.toStdString();
        // Meaningful only because nota() gives the note a special regime; with none set, its
        // absence would prove nothing.
        EXPECT_FALSE(q.dados.contains(QStringLiteral("RegimeEspecialTributacao"))) << q.dados.toStdString();
        // xmlsec gives back a text, and the empty one is the passing result.
        EXPECT_EQ(xmlsec(q.dados, kNsDBSeller), QString());
    }
}

// The namespace follows the environment; an address without a path is taken whole.
TEST_F(DBSellerNaCidade, TheNamespaceOfEachAddressAndEnvironment) {
    montar<pv::TRUVeNFSeProviderDBSeller>(QStringLiteral("TRUVeNFSeProviderDBSeller"),
                                          QStringLiteral("nfse/ABRASF/1.00"));
    struct Caso {
        const char* url;
        TRUVeTipoAmbiente ambiente;
        const char* esperado;
    };
    // The address is kept up to and including the slash after the host, and a path starting with
    // its own slash is added, hence the two in a row; the port stays. An address with no slash
    // after the host gets just one. The second row shows that the configured environment decides
    // the ending: an address that says producao still gives homologacao.
    const Caso casos[] = {
        {"https://nfse.cidade.example/webservice/index/producao", TRUVeTipoAmbiente::taProducao,
         "https://nfse.cidade.example//webservice/index/producao"},
        {"https://nfse.cidade.example/webservice/index/producao", TRUVeTipoAmbiente::taHomologacao,
         "https://nfse.cidade.example//webservice/index/homologacao"},
        {"http://hom.nfse.cidade.example:8080/ws", TRUVeTipoAmbiente::taHomologacao,
         "http://hom.nfse.cidade.example:8080//webservice/index/homologacao"},
        {"https://nfse.cidade.example", TRUVeTipoAmbiente::taProducao,
         "https://nfse.cidade.example/webservice/index/producao"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.url);
        // The environment must be set before the namespace is asked for, and it is set on every
        // row because the component is shared by all of them.
        nfse->Configuracoes().WebServices().Ambiente = k.ambiente;
        // The client is built directly with the row's address, so the namespace can be checked for
        // hosts that are not the simulator.
        TRUVeNFSeXWebserviceDBSeller cliente(nfse.get(), TMetodo::tmRecepcionar, QString::fromLatin1(k.url));
        EXPECT_EQ(cliente.MontarXmlnsAmbiente(), k.esperado);
    }
}

// The answers of each operation: the ABRASF list, the service's own error block with and without text
// (never a silent success), a page or a cut answer one clear error.
TEST_F(DBSellerNaCidade, AnswersOfEachOperation) {
    montar<pv::TRUVeNFSeProviderDBSeller>(QStringLiteral("TRUVeNFSeProviderDBSeller"),
                                          QStringLiteral("nfse/ABRASF/1.00"));
    const QString recebido =
        QStringLiteral("<EnviarLoteRpsResposta xmlns=\"") + kNsDBSeller +
        QStringLiteral("\"><NumeroLote>7</NumeroLote><DataRecebimento>2024-03-05T10:00:00"
                       "</DataRecebimento><Protocolo>P77</Protocolo></EnviarLoteRpsResposta>");
    // Kept whole in a variable because the cut answer in the table is this same text without its
    // last 60 characters, which takes the end of the envelope away.
    const std::string inteira = respostaDBSeller(QStringLiteral("RecepcionarLoteRps"), recebido);
    struct Caso {
        const char* nome;
        std::string corpo;
        int status;
        QStringList codigos;
        const char* descricao; // the first error's text contains it
        const char* protocolo;
    };
    // The service's error block is tried both as the whole answer and nested inside an ABRASF
    // answer. The 500 in the nested case is the service's own code, arriving under HTTP status
    // 200, so the status alone can't be used to detect the failure. With no text to show, the
    // error must say that no reason was given.
    const std::vector<Caso> casos = {
        {"received", inteira, 200, {}, "", "P77"},
        {"the ABRASF refusal",
         respostaDBSeller(QStringLiteral("RecepcionarLoteRps"),
                          QStringLiteral("<EnviarLoteRpsResposta xmlns=\"") + kNsDBSeller +
                              QStringLiteral("\"><ListaMensagemRetorno>") +
                              mensagem("E160", "Lote inválido") +
                              QStringLiteral("</ListaMensagemRetorno></EnviarLoteRpsResposta>")),
         200,
         {"E160"},
         "Lote inválido",
         ""},
        {"the service's error block alone",
         respostaDBSeller(
             QStringLiteral("RecepcionarLoteRps"),
             erroWebService(QStringLiteral("403"), QStringLiteral("Contribuinte não autorizado"))),
         200,
         {"403"},
         "Contribuinte não autorizado",
         ""},
        {"the service's error block inside the answer, without text",
         respostaDBSeller(QStringLiteral("RecepcionarLoteRps"),
                          QStringLiteral("<EnviarLoteRpsResposta>") + erroWebService("500", QString()) +
                              QStringLiteral("</EnviarLoteRpsResposta>")),
         200,
         {"500"},
         "sem informar o motivo",
         ""},
        {"a proxy's page", "<html><body>502 Bad Gateway</body></html>", 502, {"X999"}, "", ""},
        {"a cut answer", inteira.substr(0, inteira.size() - 60), 200, {"X999"}, "não pôde ser lida", ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        nfse->NotasFiscais().Clear();
        // A new note for each row, after the list is cleared, so that every Emitir sends a batch
        // of exactly one.
        nota();
        responderCom(QStringLiteral("Recepcionar"), k.corpo, k.status);
        nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        // X999 in a row marks an answer that can't be read: only the number of errors, exactly
        // one, is compared then, not its code. Rows with other codes, or none, are compared with
        // the complete list.
        if (k.codigos.isEmpty() || k.codigos.first() != QLatin1String("X999"))
            EXPECT_EQ(codigos(r.Erros()), k.codigos) << textos(r.Erros());
        else
            EXPECT_EQ(r.Erros().Count(), 1) << textos(r.Erros());
        EXPECT_EQ(r.Sucesso, k.codigos.isEmpty()) << textos(r.Erros());
        // Compared on the failing rows too, where it must be empty: the P77 of the first row may
        // not linger in the response after a later refusal.
        EXPECT_EQ(r.Protocolo, QString::fromLatin1(k.protocolo));
        // An empty description means the row has nothing to compare, and the count is checked so
        // that a row that wrongly brought no error fails above instead of indexing an empty list
        // here.
        if (*k.descricao && r.Erros().Count() > 0)
            EXPECT_TRUE(r.Erros()[0]->Descricao.contains(QString::fromUtf8(k.descricao)))
                << r.Erros()[0]->Descricao.toStdString();
    }

    // The cancellation and the RPS query read the same way.
    responderCom(
        QStringLiteral("Cancelar"),
        respostaDBSeller(QStringLiteral("CancelarNfse"),
                         erroWebService(QStringLiteral("E79"), QStringLiteral("Nota já cancelada"))));
    TInfCancelamento c;
    c.NumeroNFSe = QStringLiteral("901");
    c.CodCancelamento = QStringLiteral("1");
    nfse->CancelarNFSe(c);
    // The code comes from the service's own error block, not from an ABRASF list, so the
    // cancellation must understand that block just as the batch does.
    EXPECT_EQ(codigos(nfse->WebService().CancelaNFSe().Erros()), QStringList{QStringLiteral("E79")});
    const auto q = aceita(QStringLiteral("Cancelar"));
    // The cancellation, like the batch, goes without any Id attribute.
    EXPECT_FALSE(q.dados.contains(QStringLiteral("Id="))) << q.dados.toStdString();

    responderCom(QStringLiteral("ConsultarNFSePorRps"),
                 respostaDBSeller(QStringLiteral("ConsultarNfsePorRps"),
                                  QStringLiteral("<ConsultarNfseRpsResposta xmlns=\"") + kNsDBSeller +
                                      QStringLiteral("\"><ListaMensagemRetorno>") +
                                      mensagem("E92", "RPS não encontrado") +
                                      QStringLiteral("</ListaMensagemRetorno></ConsultarNfseRpsResposta>")));
    // The arguments are the RPS number, its series and its type; the answer comes through the
    // ABRASF list this time, so the two error forms are covered across the two operations.
    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
    EXPECT_EQ(codigos(nfse->WebService().ConsultaNFSeporRps().Erros()), QStringList{QStringLiteral("E92")});
}

// --- DBSeller204 ------------------------------------------------------------------------------------------

namespace {

// prov keeps the provider under its concrete type, because the deduction code test calls its
// conversion methods directly and not through the component.
class DBSeller204NaCidade : public CidadeDoProvedor {
protected:
    void SetUp() override {
        // As in the other fixture, the schemas are chosen before the base SetUp runs.
        esquema = esquemaResposta =
            talvex::test::schemaPath(QStringLiteral("nfse/ABRASF/2.04/nfse_v2_04_ns.xsd"));
        CidadeDoProvedor::SetUp();
        prov = montar<pv::TRUVeNFSeProviderDBSeller204>(QStringLiteral("TRUVeNFSeProviderDBSeller204"),
                                                        QStringLiteral("nfse/ABRASF/2.04"));
    }
    // The RPS of the note as the service received it in a batch.
    QString enviar() {
        // Sends whatever notes the component holds at that moment, so a test must finish changing
        // its note before calling this. What comes back is the message already taken out of the
        // envelope.
        nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
        return aceita(QStringLiteral("Recepcionar")).dados;
    }
    TNotaFiscal* novaNota204() {
        // Clearing first leaves this note as the only one in the batch, so a fragment found or not
        // found in the message can only concern it. Pointers from an earlier call must not be used
        // afterwards.
        nfse->NotasFiscais().Clear();
        TNotaFiscal* n = novaNota(15);
        // The operation indicator is set in the service data only; IBSCBS.cIndOp is left for a
        // test to set, which is how the fallback is exercised.
        n->NFSe().Servico.INDOP = QStringLiteral("100301");
        n->NFSe().Servico.cClassTrib = QStringLiteral("000001");
        return n;
    }
    std::shared_ptr<pv::TRUVeNFSeProviderDBSeller204> prov;
};

} // namespace

// The city's RPS elements, each case one note; the message escaped inside "xml" under the environment's
// namespace, no action.
TEST_F(DBSeller204NaCidade, TheCitysRpsElements) {
    {
        SCOPED_TRACE("two deduction documents, the operation indicator falling back");
        TNotaFiscal* n = novaNota204();
        // Three spaces count as no value: the writer must fall back to the 100301 that novaNota204
        // put in the service's INDOP instead of sending a blank cIndOp.
        n->NFSe().IBSCBS.cIndOp = QStringLiteral("   ");
        TDocDeducaoCollection& d = n->NFSe().Servico.Valores.DocDeducao;
        TDocDeducaoCollectionItem* a = d.New();
        a->tpDedRed = TtpDedRed::drMateriais;
        a->xDescOutDed = QStringLiteral("Areia & brita");
        // Filling the NFSeMun fields makes this deduction identify its document as an
        // IdentificacaoNfse; the second one, with just nDoc, goes out as an OutroDocumento.
        a->NFSeMun.cMunNFSeMun = QStringLiteral("4321600");
        a->NFSeMun.nNFSeMun = QStringLiteral("77");
        a->NFSeMun.cVerifNFSeMun = QStringLiteral("AB12");
        a->fornec.Identificacao.CpfCnpj = QStringLiteral("11222333000181");
        TDocDeducaoCollectionItem* b = d.New();
        // This type has no code in the city's table, so the expected text has no TipoDeducao at
        // all: the element is left out, not sent empty.
        b->tpDedRed = TtpDedRed::drProfissionalParceiro;
        b->nDoc = QStringLiteral("REC-9");
        // A supplier known by a Nif is written as FornecedorExterior with its country, where the
        // first one, with a CpfCnpj, becomes an IdentificacaoFornecedor.
        b->fornec.Identificacao.Nif = QStringLiteral("NIF-55");
        b->fornec.Endereco.CodigoPais = 2496;
        const QString dados = enviar();
        // enviar has just made its request, so the last one recorded is the batch of this block.
        const auto q = sim->requisicoes().back();
        EXPECT_EQ(q.soapAction, "");
        EXPECT_TRUE(QString::fromStdString(q.body).contains(
            QStringLiteral("xmlns:e=\"http://ws.dbseller-teste.example/webservice/index/homologacao\"")))
            << q.body;
        // Here the message is escaped inside xml, where the 1.00 service takes it as a CDATA
        // section; the two forms are not interchangeable between the tests.
        EXPECT_TRUE(
            QString::fromStdString(q.body).contains(QStringLiteral("<e:RecepcionarLoteRps><xml>&lt;")))
            << q.body;
        // The last deduction must be followed at once by the end of InfDeclaracaoPrestacaoServico,
        // so the fragment also fixes the deductions as the final children of that element.
        for (const char* t :
             {"<cIndOp>100301</cIndOp><cClassTrib>000001</cClassTrib>",
              "<Deducao><TipoDeducao>1</TipoDeducao><DescricaoDeducao>Areia &amp; brita</DescricaoDeducao>"
              "<IdentificacaoDocumentoDeducao><IdentificacaoNfse><CodigoMunicipioGerador>4321600"
              "</CodigoMunicipioGerador><NumeroNfse>77</NumeroNfse><CodigoVerificacao>AB12</"
              "CodigoVerificacao>"
              "</IdentificacaoNfse></IdentificacaoDocumentoDeducao><DadosFornecedor><IdentificacaoFornecedor>"
              "<CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj></IdentificacaoFornecedor></DadosFornecedor>"
              "</Deducao>",
              "<Deducao><IdentificacaoDocumentoDeducao><OutroDocumento><IdentificacaoDocumento>REC-9"
              "</IdentificacaoDocumento></OutroDocumento></IdentificacaoDocumentoDeducao><DadosFornecedor>"
              "<FornecedorExterior><NifFornecedor>NIF-55</NifFornecedor><CodigoPais>2496</CodigoPais>"
              "</FornecedorExterior></DadosFornecedor></Deducao></InfDeclaracaoPrestacaoServico>",
              "<TomadorServico>"})
            EXPECT_TRUE(dados.contains(QString::fromUtf8(t))) << t << "\n" << dados.toStdString();
        EXPECT_EQ(xmlsec(dados), QString());
    }
    // A plain function pointer is enough because the lambdas in the table capture nothing; one
    // that captured a variable would not convert to it.
    struct Caso {
        const char* nome;
        void (*preparar)(TNFSe&);
        std::vector<const char*> presentes;
        std::vector<const char*> ausentes;
    };
    const std::vector<Caso> casos = {
        {"a foreign taker's address",
         [](TNFSe& n) {
             TEndereco& e = n.Tomador.Endereco;
             // The same 2496 goes out differently by place: as the letters US in the taker's
             // foreign address, but as the number itself for an intermediary or a deduction's
             // supplier. The street, number and district expected come from the note that
             // novaNota204 builds.
             e.CodigoPais = 2496;
             e.CodigoMunicipio = QStringLiteral("9999999");
             e.xMunicipio = QStringLiteral("Miami");
             e.UF = QStringLiteral("FL");
             e.CEP = QStringLiteral("33101");
         },
         {"<EnderecoExterior><CodigoPais>US</CodigoPais><cEndPost>33101</cEndPost><xCidade>Miami</xCidade>"
          "<xEstProvReg>FL</xEstProvReg><xLgr>Rua A</xLgr><nro>10</nro><xBairro>Centro</xBairro>"
          "</EnderecoExterior>"},
         {}},
        {"a national intermediary",
         [](TNFSe& n) {
             // With a CpfCnpj and a national municipality the address is written in full and the
             // phone follows it; no NIF element may appear.
             TDadosIntermediario& i = n.Intermediario;
             i.RazaoSocial = QStringLiteral("Agência");
             i.Identificacao.CpfCnpj = QStringLiteral("11222333000181");
             i.CodigoMunicipio = QStringLiteral("4321600");
             i.Endereco.CEP = QStringLiteral("95590000");
             i.Endereco.Endereco = QStringLiteral("Av. Beira-Mar");
             i.Endereco.Numero = QStringLiteral("5");
             i.Endereco.Bairro = QStringLiteral("Centro");
             i.Contato.Telefone = QStringLiteral("5133334444");
         },
         {"<Cep>95590000</Cep><xLgr>Av. Beira-Mar</xLgr><nro>5</nro><xBairro>Centro</xBairro>"
          "<fone>5133334444</fone></Intermediario>"},
         {"<NIF>"}},
        {"a foreign intermediary",
         [](TNFSe& n) {
             TDadosIntermediario& i = n.Intermediario;
             i.RazaoSocial = QStringLiteral("Agency");
             i.CodigoMunicipio = QStringLiteral("9999999");
             i.Identificacao.Nif = QStringLiteral("X-1");
             i.Endereco.CodigoPais = 2496;
             i.Endereco.CEP = QStringLiteral("33101");
             i.Endereco.xMunicipio = QStringLiteral("Miami");
             // Set so that its absence can be checked: for a foreign intermediary the country,
             // postal code and city are written, and the street must not be.
             i.Endereco.Endereco = QStringLiteral("Ocean Drive");
             i.Contato.Email = QStringLiteral("a@b.example");
         },
         {"<NIF>X-1</NIF><cPais>2496</cPais><cEndPost>33101</cEndPost><xCidade>Miami</xCidade>"
          "<email>a@b.example</email></Intermediario>"},
         {"<xLgr>Ocean"}},
        {"the PIS/COFINS pair from the note's own code",
         [](TNFSe& n) {
             n.Servico.Valores.CSTPis = RUVeNFSeXConversao::TCSTPis::cstPis01;
             n.Servico.Valores.tpRetPisCofins = TtpRetPisCofins::trpcRetido;
             // A competing value: the federal taxes say 02 while the note's own code says 01, and
             // 01 must win. The next case sets only the federal one and expects 02, which proves
             // the fallback.
             n.Servico.Valores.tribFed.CST = TCST::cst02;
         },
         {"<ValorCsll>0.00</ValorCsll><CSTPisCofins>01</CSTPisCofins><TpRetPisCofins>"},
         {"<CSTPisCofins>02"}},
        {"the PIS/COFINS pair from the federal taxes",
         [](TNFSe& n) { n.Servico.Valores.tribFed.CST = TCST::cst02; },
         {"<CSTPisCofins>02</CSTPisCofins>"},
         {}},
        {"no PIS/COFINS code, no pair; no event without its texts",
         [](TNFSe& n) { n.Servico.Evento.xNome = QStringLiteral("  "); },
         {"<ValorCsll>0.00</ValorCsll><OutrasRetencoes>"},
         {"CSTPisCofins", "TpRetPisCofins", "<Evento>"}},
        {"an event by its identification after the cultural incentive",
         [](TNFSe& n) { n.Servico.Evento.idAtvEvt = QStringLiteral("EV-3"); },
         {"</IncentivoFiscal><Evento><IdentificacaoEvento>EV-3</IdentificacaoEvento></Evento>"},
         {}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // A new note for every row, so an intermediary or a tax code set by one case can't leak
        // into the absences another one checks.
        TNotaFiscal* n = novaNota204();
        k.preparar(n->NFSe());
        const QString dados = enviar();
        for (const char* t : k.presentes)
            EXPECT_TRUE(dados.contains(QString::fromUtf8(t))) << t << "\n" << dados.toStdString();
        // The absences matter as much as the presences: they show, for instance, that a blank
        // event name writes no Evento element and that without a tax code both PIS/COFINS elements
        // are dropped.
        for (const char* t : k.ausentes)
            EXPECT_FALSE(dados.contains(QString::fromUtf8(t))) << t << "\n" << dados.toStdString();
    }
}

// The deduction codes both ways; a code the table lacks is "materials" with the failure flagged.
TEST_F(DBSeller204NaCidade, DeductionCodes) {
    // The codes jump from 8 to 99, so they can't be worked out from the position in the
    // enumeration. A type added to the provider's table needs its row here to be covered in both
    // directions.
    const std::pair<TtpDedRed, const char*> pares[] = {
        {TtpDedRed::drMateriais, "1"},          {TtpDedRed::drSubEmpreitada, "2"},
        {TtpDedRed::drServicos, "3"},           {TtpDedRed::drProducaoExt, "4"},
        {TtpDedRed::drAlimentacao, "5"},        {TtpDedRed::drReembolso, "6"},
        {TtpDedRed::drRepasseConsorciado, "7"}, {TtpDedRed::drRepassePlanoSaude, "8"},
        {TtpDedRed::drOutrasDeducoes, "99"},
    };
    for (auto [tipo, codigo] : pares) {
        EXPECT_EQ(prov->tpDedRedToStr(tipo), codigo);
        // Starts as false so that a conversion that forgets to report success is caught; the loop
        // over unknown codes starts it as true for the opposite reason.
        bool ok = false;
        EXPECT_EQ(prov->StrTotpDedRed(ok, QString::fromLatin1(codigo)), tipo) << codigo;
        EXPECT_TRUE(ok) << codigo;
    }
    // The one type without a code gives an empty text, and the loop below reads an empty text back
    // as materials with ok false: this type does not survive the round trip, so the flag has to be
    // looked at.
    EXPECT_EQ(prov->tpDedRedToStr(TtpDedRed::drProfissionalParceiro), QString());
    for (const char* desconhecido : {"", "10", "x"}) {
        bool ok = true;
        EXPECT_EQ(prov->StrTotpDedRed(ok, QString::fromLatin1(desconhecido)), TtpDedRed::drMateriais);
        EXPECT_FALSE(ok) << desconhecido;
    }
}

// The services-rendered query in the service's form (an extra unprefixed ConsultarNfseEnvio, no page), the
// issuer's registration escaped; the base refusals of what the service does not offer.
TEST_F(DBSeller204NaCidade, QueriesAndRefusals) {
    // The registration contains the two characters that would break the XML if it were joined in
    // unescaped; the expected message shows both as entities.
    nfse->Configuracoes().Geral().Emitente.InscMun = QStringLiteral("12<3&4");
    // Both dates are null and the query goes by number alone, so the expected message has no
    // period in it.
    nfse->ConsultarNFSeServicoPrestadoPorNumero(QStringLiteral("901"), 1, QDateTime(), QDateTime(),
                                                TtpPeriodo::tpEmissao);
    const QString dados = aceita(QStringLiteral("ConsultarNFSeServicoPrestado")).dados;
    EXPECT_TRUE(dados.contains(QStringLiteral(
        "<ConsultarNfseServicoPrestadoEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><ConsultarNfseEnvio>"
        "<Prestador><CpfCnpj><Cnpj>12345678000195</Cnpj></CpfCnpj><InscricaoMunicipal>12&lt;3&amp;4"
        "</InscricaoMunicipal></Prestador><NumeroNfse>901</NumeroNfse></ConsultarNfseEnvio>"
        "</ConsultarNfseServicoPrestadoEnvio>")))
        << dados.toStdString();
    // Page 1 was asked for in the call, so this shows that the page is dropped from the message
    // and not just that nobody gave one.
    EXPECT_FALSE(dados.contains(QStringLiteral("Pagina")));

    // Counted after the query above, which did send a request; the two refusals below must add
    // nothing to it.
    const size_t enviados = sim->requisicoes().size();
    // There is a note to send, so the refusals can only come from the kind of sending asked for
    // and not from an empty list.
    novaNota(15);
    nfse->Emitir(QStringLiteral("8"), TmodoEnvio::meLoteSincrono, false);
    // Each part is searched for separately in the joined error text, so the check does not depend
    // on what stands around them.
    for (const char* t : {"X001: ", "Serviço Recepcionar Síncrono não implementado para este provedor"})
        EXPECT_TRUE(
            QString::fromStdString(textos(nfse->WebService().Emite().Erros())).contains(QString::fromUtf8(t)))
            << textos(nfse->WebService().Emite().Erros());
    nfse->Emitir(QStringLiteral("9"), TmodoEnvio::meUnitario, false);
    for (const char* t : {"X001: ", "Serviço Gerar NFSe não implementado para este provedor"})
        EXPECT_TRUE(
            QString::fromStdString(textos(nfse->WebService().Emite().Erros())).contains(QString::fromUtf8(t)))
            << textos(nfse->WebService().Emite().Erros());
    EXPECT_EQ(sim->requisicoes().size(), enviados);
}

// The manager: DBSeller at 1.00, DBSeller204 at 2.04, nothing at another version (with the reason);
// Contass whatever the version.
TEST(DBSellerGerenciador, TheClassOfEachVersion) {
    using V = TVersaoNFSe;
    // An empty classe means that no provider is expected for the pair.
    struct Caso {
        TnfseProvedor provedor;
        V versao;
        const char* classe;
    };
    const Caso casos[] = {
        {TnfseProvedor::proDBSeller, V::ve100, "TRUVeNFSeProviderDBSeller"},
        {TnfseProvedor::proDBSeller, V::ve204, "TRUVeNFSeProviderDBSeller204"},
        {TnfseProvedor::proDBSeller, V::ve201, ""},
        {TnfseProvedor::proContass, V::ve100, "TRUVeNFSeProviderContass"},
        {TnfseProvedor::proContass, V::ve204, "TRUVeNFSeProviderContass"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.classe);
        // A component of its own for each row, so no provider or version from the row before can
        // influence the choice.
        TRUVeNFSeX c;
        c.Configuracoes().Geral().Provedor = k.provedor;
        c.Configuracoes().Geral().SetVersao(k.versao);
        const auto p = TRUVeNFSeXProviderManager::GetProvider(c);
        // Turns the presence of a pointer and of an expected name into two booleans, so a provider
        // where none is due fails as well as a lack of one.
        EXPECT_EQ(bool(p), *k.classe != 0);
        if (!*k.classe)
            continue;
        EXPECT_TRUE(TRUVeNFSeXProviderManager::ClasseRegistrada(QString::fromLatin1(k.classe)));
        // The casts look at the object actually created, not at a name. For DBSeller at 1.00 both
        // must be false, which tells it from the other two classes; for Contass the first must be
        // true at either version.
        const bool contass = dynamic_cast<pv::TRUVeNFSeProviderContass*>(p.get()) != nullptr;
        const bool v204 = dynamic_cast<pv::TRUVeNFSeProviderDBSeller204*>(p.get()) != nullptr;
        EXPECT_EQ(contass, QByteArray(k.classe).endsWith("Contass"));
        EXPECT_EQ(v204, QByteArray(k.classe).endsWith("204"));
    }
    // The reason must give the version in its written form: ve201 appears as 2.01.
    EXPECT_TRUE(TRUVeNFSeXProviderManager::MotivoSemProvedor(TnfseProvedor::proDBSeller, V::ve201, false)
                    .contains(QStringLiteral("proDBSeller na versão 2.01")));
}

// The shipped city table: DBSeller's two cities at the frame's 1.00 (Tramandaí's plain-http service its own,
// shown as not encrypted; Sant'Ana do Livramento's https), Rio de Janeiro on ISSRio; Recife is a Tiplan city
// of the list, so ISSRecife, Contass and DBSeller204 run from a user's table. Each 1.00 provider finds the
// package it validates against where it looks.
TEST(DBSellerTabelaCidades, TheCitiesTheListGivesAndTheirSchemas) {
    const TabelaCidades& t = TabelaCidadesDoPrograma();
    QMap<QString, QStringList> por;
    // toInt gives 0 for a section whose name is not a number, so only the sections named by a city
    // code are grouped, and only those with a Provedor.
    for (const QString& s : t.ReadSections())
        if (s.toInt() != 0 && t.ValueExists(s, QStringLiteral("Provedor")))
            por[t.ReadString(s, QStringLiteral("Provedor"))] << s;
    // List comparison is ordered and complete: a third DBSeller city, or these two listed the
    // other way round, would fail here.
    EXPECT_EQ(por.value("DBSeller"), QStringList({"4317103", "4321600"}));
    EXPECT_EQ(por.value("ISSRio"), QStringList{"3304557"});
    for (const char* nenhum : {"Contass", "ISSRecife"})
        EXPECT_TRUE(por.value(nenhum).isEmpty()) << nenhum;
    EXPECT_EQ(t.ReadString("2611606", "Provedor"), "Tiplan");
    for (const char* c : {"4317103", "4321600", "3304557"})
        EXPECT_FALSE(t.ValueExists(c, "Versao")) << c; // the frame's 1.00
    EXPECT_TRUE(t.ReadString("3304557", "ProRecepcionar").startsWith("https://"));

    const QString tramandai = t.ReadString("4321600", "ProRecepcionar");
    EXPECT_TRUE(tramandai.startsWith("http://")) << tramandai.toStdString();
    // The same address is put to two cities: it counts as the table's own plain-http address for
    // the city that has it and not for the other one, so the exception is tied to the city and not
    // to the address alone.
    EXPECT_TRUE(EnderecoHttpDaTabela(t, 4321600, tramandai));
    EXPECT_FALSE(EnderecoHttpDaTabela(t, 4317103, tramandai));
    EXPECT_FALSE(EnderecosHttpDaCidade(t, 4321600).isEmpty());
    EXPECT_TRUE(EnderecosHttpDaCidade(t, 4317103).isEmpty());
    EXPECT_TRUE(t.ReadString("4317103", "ProRecepcionar").startsWith("https://"));

    // Looked for beside the test's executable, so the schemas have to be in place there before
    // this test runs.
    const QDir schemas(QCoreApplication::applicationDirPath() + QStringLiteral("/Schemas"));
    // Each pair gives the place a provider looks in and the package the file must equal; several
    // places may share one package, as DBSeller and Contass do.
    const std::pair<const char*, const char*> lugares[] = {
        {"DBSeller/1.00/nfse.xsd", "nfse/ABRASF/1.00/nfse.xsd"},
        {"Contass/1.00/nfse.xsd", "nfse/ABRASF/1.00/nfse.xsd"},
        {"ISSRecife/1.00/tipos_nfse_v01.xsd", "nfse/CARIOCA/tipos_nfse_v01.xsd"},
        {"ISSRio/1.00/tipos_nfse_v01.xsd", "nfse/CARIOCA/tipos_nfse_v01.xsd"},
        {"ISSRio/1.00/nfse_pcrj_v01.xsd", "nfse/CARIOCA/nfse_pcrj_v01.xsd"},
    };
    for (auto [colocado, pacote] : lugares) {
        QFile a(schemas.filePath(QString::fromLatin1(colocado))), b(talvex::test::schemaPath(pacote));
        // Both opens are fatal checks because a file that is not open reads as empty: if neither
        // opened, the comparison below would find two equal empty contents and pass.
        ASSERT_TRUE(a.open(QIODevice::ReadOnly)) << colocado;
        ASSERT_TRUE(b.open(QIODevice::ReadOnly)) << pacote;
        EXPECT_EQ(a.readAll(), b.readAll()) << colocado;
    }
}
