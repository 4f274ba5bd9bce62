// Every provider of the program's registration table, run against the simulated municipality from its own
// fixture folder (its city table, its city's fault, the values its operations send and, for a SOAP city,
// its operation table): the token first where it is offered (token.http: the city's token), then each
// emission, query, cancellation and event it offers reaches the city, on the port its certificate setting
// calls for and with a client certificate exactly when that setting says so, as the city's table wants it
// (action, operation element); the city's fault comes back in the answer's errors (never as an exception),
// and no secret of the issuer (nor the token) lands in a saved file. The table is the
// built-in one plus the families' test providers, so a provider joins this run by registering, and fails it
// without fixtures.

#include "transporte_nfse_fixture.h"

#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/providers/gerenciador_provedores.h"
#include "fiscal/nfse/tabela_cidades.h"
#include "nfse_rotas.h"
#include "provedor_proprio_teste.h"
#include "test_paths.h"

#include <QDir>
#include <QRegularExpression>
#include <map>

using namespace talvex::nfse::teste;
using talvex::nfse::TIdentificacaoRps;
using talvex::nfse::providers::FabricaProvedor;

namespace {

std::map<std::string, FabricaProvedor>& fabricasInternas() {
    struct Coletor : talvex::nfse::providers::RegistroProvedores {
        std::map<std::string, FabricaProvedor> fabricas;
        void Registrar(const QString& classe, FabricaProvedor fabrica) override {
            fabricas[classe.toStdString()] = std::move(fabrica);
        }
    };
    static Coletor c = [] {
        Coletor r;
        for (auto f : talvex::nfse::providers::registrosInternos())
            f(r);
        // The family bases stand on the test provider until the municipal providers join.
        registrarProvedorProprioTeste(r);
        return r;
    }();
    return c.fabricas;
}

std::vector<std::string> classesInternas() {
    std::vector<std::string> r;
    for (const auto& [nome, f] : fabricasInternas())
        r.push_back(nome);
    return r;
}

class ProvedorRegistrado : public TransporteNFSe, public ::testing::WithParamInterface<std::string> {};

} // namespace

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ProvedorRegistrado);

namespace {

// The values the operations send, from the folder's argumentos.ini ([Argumentos]); "1" where it gives none.
struct Argumentos {
    explicit Argumentos(const QDir& pasta) {
        QFile f(pasta.filePath(QStringLiteral("argumentos.ini")));
        if (f.open(QIODevice::ReadOnly))
            tabela.Carregar(QString::fromUtf8(f.readAll()));
    }
    QString operator()(const char* chave, const QString& padrao = QStringLiteral("1")) const {
        return tabela.ReadString(QStringLiteral("Argumentos"), QLatin1String(chave), padrao);
    }
    bool tem(const char* chave) const {
        return tabela.ValueExists(QStringLiteral("Argumentos"), QLatin1String(chave));
    }
    QDateTime data(const char* chave) const {
        const QDateTime d =
            QDateTime::fromString((*this)(chave, QStringLiteral("2024-03-05T10:00:00-03:00")), Qt::ISODate);
        EXPECT_TRUE(d.isValid()) << "argumentos.ini: " << chave << " não é uma data ISO";
        return d;
    }
    talvex::nfse::TabelaCidades tabela;
};

// The city's fault from falha.http: first line status and content type, then the body.
NFSeResposta lerFalha(const QByteArray& bruto) {
    const QByteArray linha = bruto.left(bruto.indexOf('\n')).trimmed();
    const int espaco = int(linha.indexOf(' '));
    NFSeResposta f;
    f.status = linha.left(espaco).toInt();
    f.contentType = linha.mid(espaco + 1).toStdString();
    f.body = bruto.mid(bruto.indexOf('\n') + 1).toStdString();
    return f;
}

// Three answers, all HTTP 200, that are not the city's: another element (or a JSON of other members), an
// empty body (SOAP Body, JSON object or nothing) and a proxy's HTML page. The SOAP ones keep the envelope of
// the city's fault, so that only the content differs from what the city speaks.
std::vector<std::pair<const char*, NFSeResposta>> respostasEstranhas(const NFSeResposta& falha) {
    const bool json = falha.contentType.find("json") != std::string::npos;
    const QString corpo = QString::fromStdString(falha.body);
    static const QRegularExpression soapBody(QStringLiteral("(<([\\w.-]+:)?Body\\b[^>]*>).*(</\\2Body>)"),
                                             QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = soapBody.match(corpo);
    const auto noBody = [&](const QString& conteudo, const QString& semEnvelope) {
        if (!m.hasMatch())
            return semEnvelope.toStdString();
        return (corpo.left(m.capturedStart(1)) + m.captured(1) + conteudo + m.captured(3) +
                corpo.mid(m.capturedEnd(3)))
            .toStdString();
    };
    const std::string tipo =
        json ? falha.contentType
             : (falha.contentType.find("xml") != std::string::npos ? falha.contentType
                                                                   : std::string("text/xml; charset=utf-8"));
    const QString outro =
        QStringLiteral("<OutraResposta xmlns=\"urn:talvex:teste:outra\"><Mensagem>Serviço em "
                       "manutenção</Mensagem></OutraResposta>");
    NFSeResposta e, v, h;
    e.contentType = v.contentType = tipo;
    e.body = json ? std::string(R"({"aviso":"Serviço em manutenção"})") : noBody(outro, outro);
    v.body = json ? std::string("{}") : noBody(QString(), QString());
    h.contentType = "text/html; charset=utf-8";
    h.body = "<!DOCTYPE html><html><head><title>Manutenção</title></head><body><h1>Serviço indisponível</h1>"
             "</body></html>";
    return {{"outro elemento", e}, {"corpo vazio", v}, {"página HTML", h}};
}

} // namespace

TEST_P(ProvedorRegistrado, OffersReachTheCityAndFaultsComeBackAsErrors) {
    const QDir pasta(
        talvex::test::fixturePath(QStringLiteral("nfse/provedores/") + QString::fromStdString(GetParam())));
    QFile cidades(pasta.filePath(QStringLiteral("cidades.ini"))),
        falha(pasta.filePath(QStringLiteral("falha.http")));
    ASSERT_TRUE(cidades.open(QIODevice::ReadOnly) && falha.open(QIODevice::ReadOnly))
        << "sem fixtures em " << pasta.path().toStdString();
    const QString tabelaCidade = QString::fromUtf8(cidades.readAll());
    const Argumentos argumento(pasta);
    const NFSeResposta f = lerFalha(falha.readAll());
    // What the city answers now: its fault, then each answer that is not its own.
    auto atual = std::make_shared<NFSeResposta>(f);

    // The city's operations from the folder's rotas.ini, each checking its action and operation element and
    // answering with the city's fault; without one, the fault on every address under the provider's base.
    const QString base = QStringLiteral("/ws/") + QString::fromStdString(GetParam());
    const bool comRotas = pasta.exists(QStringLiteral("rotas.ini"));
    talvex::test::NFSeRotasProvedor rotas;
    std::optional<NFSeResposta> tokenCidade;
    if (QFile t(pasta.filePath(QStringLiteral("token.http"))); t.open(QIODevice::ReadOnly))
        tokenCidade = lerFalha(t.readAll());
    auto token = std::make_shared<std::optional<NFSeResposta>>();
    if (comRotas) {
        talvex::test::NFSeOpcoesRotas o;
        o.base = base;
        o.resposta = f;
        ASSERT_NO_THROW(rotas = talvex::test::carregarRotas(*sim, pasta.path(), o));
        // A city that hands out a token answers its token operation (GerarToken) with it, once.
        if (tokenCidade) {
            rotas.responder(QStringLiteral("GerarToken"), *tokenCidade);
            rotas.responder(QStringLiteral("GerarToken"), f);
        }
    } else {
        // A city that hands out a token (token.http) answers the run's first request, the token one, with it.
        *token = tokenCidade;
        for (const char* metodo : {"GET", "POST"})
            sim->rota(metodo, (base + QStringLiteral("(/.*)?")).toStdString(), {},
                      [atual, token](talvex::test::NFSeRequisicao&) {
                          if (!*token)
                              return *atual;
                          const NFSeResposta r = **token;
                          token->reset();
                          return r;
                      });
    }

    const FabricaProvedor fabrica = fabricasInternas().at(GetParam());
    nfse->SetFabricaProvider([fabrica](TRUVeNFSeX& c) { return fabrica(c); });
    nfse->Aguardar = [](unsigned) {};
    TConfiguracoesNFSe& conf = nfse->Configuracoes();
    // The city's address on the port its provider's certificate setting calls for: the one that demands a
    // client certificate, or the one that only notes a certificate presented.
    const auto cidade = [&](bool comCertificado) {
        conf.WebServices().Params = QString(tabelaCidade)
                                        .replace(QStringLiteral("{{url}}"), sim->url(base, comCertificado))
                                        .split(QLatin1Char('\n'));
        conf.Geral().SetCodigoMunicipio(argumento("CodigoMunicipio", QStringLiteral("9999999")).toInt());
        ASSERT_TRUE(nfse->SetProvider());
    };
    if (argumento.tem("Schemas")) {
        conf.Geral().MontarPathSchema = false;
        conf.Arquivos().SetPathSchemas(talvex::test::caminhoEsquemas(argumento("Schemas")) +
                                       QLatin1Char('/'));
    }
    conf.Geral().Emitente.CNPJ = QStringLiteral("12345678000195");
    // The access key some cities take in the body, with capitals so that a lower-cased form shows too.
    // (A fixture's ChaveAcesso takes its place where the city checks the key's form.)
    const QByteArray chaveAcesso = argumento("ChaveAcesso", QStringLiteral("Chave-De-Acesso-9XQ")).toUtf8();
    conf.Geral().Emitente.WSChaveAcesso = QString::fromUtf8(chaveAcesso);
    conf.Geral().Emitente.InscMun = argumento("InscricaoMunicipal", QString());
    if (argumento.tem("ChaveAutorizacao"))
        conf.Geral().Emitente.WSChaveAutoriz = argumento("ChaveAutorizacao");
    const QByteArray frase = argumento("FraseSecreta", QString()).toUtf8();
    conf.Geral().Emitente.WSFraseSecr = QString::fromUtf8(frase);
    conf.Geral().CNPJPrefeitura = argumento("CNPJPrefeitura", QString());
    cidade(true);
    const bool certificado = nfse->Provider()->GetConfigGeral().UseCertificateHTTP;
    if (!certificado)
        cidade(false);
    ASSERT_TRUE(nfse->Provider());
    const QString chave = argumento("Chave");
    const auto& s = nfse->Provider()->GetConfigGeral().ServicosDisponibilizados();
    talvex::nfse::TWebServices& r = nfse->WebService();
    struct Caso {
        const char* nome;
        bool oferecido;
        std::function<void()> chamar;
        talvex::nfse::TNFSeWebserviceResponse* resposta;
    };
    talvex::nfse::TInfCancelamento canc;
    canc.NumeroNFSe = argumento("Nfse");
    canc.SerieNFSe = argumento("SerieNfse", QString());
    canc.ChaveNFSe = argumento("Chave", QString());
    canc.CodCancelamento = argumento("CodCancelamento");
    canc.MotCancelamento = argumento("Motivo", QStringLiteral("Erro na emissão"));
    canc.NumeroLote = argumento("Lote");
    canc.NumeroRps = argumento("Rps").toInt();
    canc.ValorNFSe = argumento("ValorNfse", QStringLiteral("0")).toDouble();
    canc.SerieRps = argumento("SerieRps");
    canc.DataEmissaoNFSe = argumento.data("DataEmissao");
    canc.CodVerificacao = argumento("CodVerificacao");
    canc.CodServ = argumento("CodServ", QString());
    canc.CNPJCPFTomador = argumento("Tomador", QString());
    talvex::nfse::TInfConsultaLinkNFSe link;
    link.NumeroNFSe = argumento("Nfse");
    link.SerieNFSe = argumento("SerieNfse", QString());
    link.NumeroRps = argumento("Rps").toInt();
    link.SerieRps = argumento("SerieRps");
    link.TipoRps = argumento("TipoRps");
    link.DtEmissao = link.Competencia = argumento.data("DataEmissao");
    link.CnpjCpfToma = argumento("Tomador", QString());
    link.Pagina = 1;
    talvex::nfse::TInfEvento evento;
    evento.pedRegEvento.tpAmb = 2;
    evento.pedRegEvento.verAplic = QStringLiteral("Talvex 1.0");
    evento.pedRegEvento.dhEvento = QDateTime::currentDateTime();
    evento.pedRegEvento.chNFSe = chave;
    evento.pedRegEvento.nPedRegEvento = 1;
    evento.pedRegEvento.cMotivo = 1;
    evento.pedRegEvento.xMotivo = QStringLiteral("Motivo do evento de teste");
    // The note an emission sends: the XML or INI file Nota names (in the folder, or under tests/fixtures).
    const auto emitir = [&](TmodoEnvio modo) {
        const QString nota = argumento("Nota", QString());
        ASSERT_FALSE(nota.isEmpty()) << "argumentos.ini sem Nota, e o provedor emite";
        const QString arquivo = pasta.exists(nota) ? pasta.filePath(nota) : talvex::test::fixturePath(nota);
        nfse->NotasFiscais().Clear();
        ASSERT_TRUE(arquivo.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive)
                        ? nfse->NotasFiscais().LoadFromIniFile(arquivo)
                        : nfse->NotasFiscais().LoadFromFile(arquivo))
            << arquivo.toStdString();
        // A batch of as many notes as the provider's minimum, each its own RPS.
        const int minimo =
            modo == TmodoEnvio::meUnitario ? 1 : nfse->Provider()->GetConfigGeral().NumMinRpsEnviar;
        for (int i = 1; i < minimo; ++i) {
            ASSERT_TRUE(arquivo.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive)
                            ? nfse->NotasFiscais().LoadFromIniFile(arquivo)
                            : nfse->NotasFiscais().LoadFromFile(arquivo));
            TIdentificacaoRps& id = nfse->NotasFiscais()[i]->NFSe().IdentificacaoRps;
            id.Numero = QString::number(id.Numero.toLongLong() + i);
        }
        nfse->Emitir(argumento("Lote"), modo, false);
    };
    // A token comes first: the operations after it authenticate with it.
    const std::vector<Caso> casos = {
        {"token", s.GerarToken, [&] { nfse->GerarToken(); }, &r.GerarToken()},
        {"lote assíncrono", s.EnviarLoteAssincrono, [&] { emitir(TmodoEnvio::meLoteAssincrono); },
         &r.Emite()},
        {"lote síncrono", s.EnviarLoteSincrono, [&] { emitir(TmodoEnvio::meLoteSincrono); }, &r.Emite()},
        {"unitário", s.EnviarUnitario, [&] { emitir(TmodoEnvio::meUnitario); }, &r.Emite()},
        {"situação", s.ConsultarSituacao,
         [&] { nfse->ConsultarSituacao(argumento("Protocolo"), argumento("Lote")); }, &r.ConsultaSituacao()},
        {"lote", s.ConsultarLote, [&] { nfse->ConsultarLoteRps(argumento("Protocolo"), argumento("Lote")); },
         &r.ConsultaLoteRps()},
        {"RPS", s.ConsultarRps,
         [&] {
             nfse->ConsultarNFSePorRps(argumento("Rps"), argumento("SerieRps"), argumento("TipoRps"),
                                       argumento("CodVerificacao", QString()),
                                       argumento("Tomador", QString()), argumento("Lote", QString()));
         },
         &r.ConsultaNFSeporRps()},
        {"NFS-e", s.ConsultarNfse,
         [&] {
             if (!argumento.tem("DataInicial") && !argumento.tem("CadEconomico") &&
                 !argumento.tem("LoteNfse")) {
                 nfse->ConsultarNFSePorNumero(argumento("Nfse"));
                 return;
             }
             // A city that lists the notes of a month takes the month from the start date.
             r.ConsultaNFSe().Clear();
             talvex::nfse::TInfConsultaNFSe& i = r.ConsultaNFSe().InfConsultaNFSe();
             i.tpConsulta = TtpConsulta::tcPorNumero;
             i.NumeroIniNFSe = i.NumeroFinNFSe = argumento("Nfse");
             i.CodServ = argumento("CodServ", QString());
             i.CodVerificacao = argumento("CodVerificacao", QString());
             i.SerieNFSe = argumento("SerieNfse", QString());
             i.CadEconomico = argumento("CadEconomico", QString());
             if (argumento.tem("DataInicial"))
                 i.DataInicial = argumento.data("DataInicial");
             if (argumento.tem("DataFinal"))
                 i.DataFinal = argumento.data("DataFinal");
             // A city that finds a note within its batch.
             i.NumeroLote = argumento("LoteNfse", QString());
             nfse->ConsultarNFSe();
         },
         &r.ConsultaNFSe()},
        {"faixa de NFS-e", s.ConsultarFaixaNfse,
         [&] { nfse->ConsultarNFSePorFaixa(argumento("Nfse"), argumento("NfseFinal", argumento("Nfse"))); },
         &r.ConsultaNFSe()},
        {"NFS-e por chave", s.ConsultarNfseChave, [&] { nfse->ConsultarNFSePorChave(chave); },
         &r.ConsultaNFSe()},
        {"link", s.ConsultarLinkNfse, [&] { nfse->ConsultarLinkNFSe(link); }, &r.ConsultaLinkNFSe()},
        {"cancelamento", s.CancelarNfse, [&] { nfse->CancelarNFSe(canc); }, &r.CancelaNFSe()},
        {"evento", s.EnviarEvento, [&] { nfse->EnviarEvento(evento); }, &r.EnviarEvento()},
        {"consulta de evento", s.ConsultarEvento, [&] { nfse->ConsultarEvento(chave); },
         &r.ConsultarEvento()},
        {"DF-e", s.ConsultarDFe, [&] { nfse->ConsultarDFe(0); }, &r.ConsultarDFe()},
        {"parâmetros", s.ConsultarParam,
         [&] {
             nfse->ConsultarParametros(TParamMunic::pmAliquota, QStringLiteral("0101"),
                                       argumento.data("DataEmissao"), {});
         },
         &r.ConsultarParam()},
        {"sequencial", s.ConsultarSeqRps, [&] { nfse->ConsultarSeqRps(); }, &r.ConsultarSeqRps()},
        {"DANFSe", s.ObterDANFSE, [&] { nfse->ObterDANFSE(chave); }, &r.ObterDANFSE()},
    };
    int oferecidos = 0;
    // A round over every offered operation; with a strange answer the token is asked last, so that the
    // others still authenticate with the city's own.
    const auto rodada = [&](const char* estranha) {
        std::vector<const Caso*> ordem;
        for (const Caso& k : casos)
            if (k.oferecido && (!estranha || k.resposta != &r.GerarToken()))
                ordem.push_back(&k);
        if (estranha && casos.front().oferecido)
            ordem.push_back(&casos.front());
        for (const Caso* c : ordem) {
            const Caso& k = *c;
            if (!estranha)
                ++oferecidos;
            SCOPED_TRACE(std::string(k.nome) +
                         (estranha ? std::string(", resposta: ") + estranha : std::string()));
            const size_t antes = sim->requisicoes().size();
            EXPECT_NO_THROW(k.chamar());
            const auto reqs = sim->requisicoes();
            ASSERT_GT(reqs.size(), antes)
                << (k.resposta->Erros().Count() ? k.resposta->Erros()[0]->Descricao.toStdString()
                                                : std::string());
            // A DANFSE from the national API presents the certificate whatever the city's setting.
            const bool exigido =
                k.resposta == &r.ObterDANFSE() && argumento("CertificadoDANFSe", QString()) == "1"
                    ? true
                    : certificado;
            EXPECT_EQ(NFSeSimulador::certificadoContraConfiguracao(reqs, antes, exigido).toStdString(), "");
            // The city took each request as its table says (action, operation element), and refused it only
            // with its fault.
            for (size_t i = antes; comRotas && i < reqs.size(); ++i)
                EXPECT_EQ(reqs[i].erro.toStdString(), "") << reqs[i].path << " " << reqs[i].body;
            if (!estranha && k.resposta == &r.GerarToken() && pasta.exists(QStringLiteral("token.http")))
                EXPECT_FALSE(r.GerarToken().Token.isEmpty());
            else {
                EXPECT_GT(k.resposta->Erros().Count(), 0);
                EXPECT_FALSE(k.resposta->Sucesso);
            }
        }
    };
    rodada(nullptr);
    EXPECT_GT(oferecidos, 0);
    const QByteArray tokenObtido = r.GerarToken().Token.toUtf8();
    // An answer that is not the city's, with HTTP 200, ends every offered operation in an error; a city
    // of tokens hands out its own first, so that the operations reach it.
    for (const auto& [nome, resposta] : respostasEstranhas(f)) {
        *atual = resposta;
        for (const auto& rota : rotas.rotas())
            rotas.responder(rota.operacao, resposta);
        if (tokenCidade && s.GerarToken) {
            if (comRotas) {
                rotas.esquecer(QStringLiteral("GerarToken"));
                rotas.responder(QStringLiteral("GerarToken"), *tokenCidade);
                rotas.responder(QStringLiteral("GerarToken"), resposta);
            } else
                *token = tokenCidade;
            nfse->GerarToken();
            ASSERT_FALSE(r.GerarToken().Token.isEmpty()) << nome;
        }
        rodada(nome);
    }
    // A provider that takes its namespaces from the city table sends nothing without them: every offered
    // operation ends in the error that names the missing key, before any request (the token's included).
    const talvex::nfse::TConfigGeral& geral = nfse->Provider()->GetConfigGeral();
    if (geral.RequerNameSpace || geral.RequerXMLNameSpace) {
        conf.WebServices().Params =
            QString(tabelaCidade)
                .remove(QRegularExpression(QStringLiteral("(Pro|Hom)(XML)?NameSpace=[^\n]*\n?")))
                .replace(QStringLiteral("{{url}}"), sim->url(base, certificado))
                .split(QLatin1Char('\n'));
        ASSERT_TRUE(nfse->SetProvider());
        for (const Caso& k : casos) {
            if (!k.oferecido)
                continue;
            SCOPED_TRACE(std::string(k.nome) + ", sem o namespace da cidade");
            const size_t antes = sim->requisicoes().size();
            EXPECT_NO_THROW(k.chamar());
            EXPECT_EQ(sim->requisicoes().size(), antes);
            ASSERT_GT(k.resposta->Erros().Count(), 0);
            EXPECT_EQ(k.resposta->Erros()[0]->Codigo.toStdString(), "X006");
            EXPECT_TRUE(k.resposta->Erros()[0]->Descricao.contains(QLatin1String("NameSpace")))
                << k.resposta->Erros()[0]->Descricao.toStdString();
            EXPECT_FALSE(k.resposta->Sucesso);
        }
    }
    for (const QByteArray& a : arquivos()) {
        EXPECT_FALSE(a.contains(kSenha));
        EXPECT_FALSE(!frase.isEmpty() && a.contains(frase));
        EXPECT_FALSE(!tokenObtido.isEmpty() && a.contains(tokenObtido));
        EXPECT_FALSE(a.contains(chaveAcesso) || a.contains(chaveAcesso.toLower()));
    }
}

INSTANTIATE_TEST_SUITE_P(Tabela, ProvedorRegistrado, ::testing::ValuesIn(classesInternas()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });
