// The city table as the program ships it, city by city: with only its addresses pointed at the simulated
// municipality, every city that has a provider gets a provider class from the manager, and that class sends
// its first emission (the note of its own fixture folder) to the city, which means it found every key it
// needs (address, namespaces, action, schema files) before sending. A city whose provider stops short is in
// the list the root README gives of what a user must supply, with the key the refusal names. Each Conam
// city posts to a path of its own.

#include "transporte_nfse_fixture.h"

#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/providers/gerenciador_provedores.h"
#include "fiscal/nfse/tabela_cidades.h"
#include "platform/xml/xml_util.h"
#include "test_paths.h"

#include <QRegularExpression>
#include <QUrl>
#include <map>
#include <set>

using namespace talvex::nfse::teste;
using talvex::nfse::TabelaCidades;

namespace {

// A file that cannot be opened gives an empty text, so callers have to tell a missing file from
// content themselves.
QString lerArquivo(const QString& relativo) {
    QFile f(talvex::test::sourcePath(relativo));
    return f.open(QIODevice::ReadOnly) ? dfe_util::decodeUtf8OrAnsi(f.readAll()) : QString();
}

// The table's text with each address a request goes to (scheme, host and port) moved to the simulated
// city, path and query kept; namespaces, actions and links stay as they are.
QStringList apontarPara(const QString& tabela, const QString& base) {
    // The groups are the key with its equals sign, the key without Pro or Hom, the scheme with
    // host and port, and the rest. A ProRecepcionar address ending in /ws?wsdl keeps that ending
    // behind the new base. The rest brings its own slash, so the base should not end with one.
    static const QRegularExpression endereco(QStringLiteral("^((?:Pro|Hom)(\\w+)=)(https?://[^/?#]*)(.*)$"),
                                             QRegularExpression::CaseInsensitiveOption);
    // Compared after the prefix is cut and the case lowered, so ProNameSpace is looked up as
    // namespace. Entries added here must be in lower case.
    static const QSet<QString> naoEnderecos = {QStringLiteral("namespace"), QStringLiteral("xmlnamespace"),
                                               QStringLiteral("soapaction"), QStringLiteral("linkurl")};
    QStringList linhas = tabela.split(QLatin1Char('\n'));
    for (QString& l : linhas) {
        // Splitting at the line feed leaves the carriage return of a Windows line ending, which
        // would otherwise become part of the value.
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
        const auto m = endereco.match(l);
        if (m.hasMatch() && !naoEnderecos.contains(m.captured(2).toLower()))
            l = m.captured(1) + base + m.captured(4);
    }
    return linhas;
}

// The root README's list of what a user must supply: provider -> the keys named for it.
std::map<QString, QSet<QString>> listaDoReadme() {
    std::map<QString, QSet<QString>> r;
    const QString texto = lerArquivo(QStringLiteral("README.md"));
    const int ini = texto.indexOf(QStringLiteral("<!-- nfse-a-informar -->"));
    const int fim = texto.indexOf(QStringLiteral("<!-- /nfse-a-informar -->"));
    // A marker that is not found gives -1, so this also covers a missing closing marker. The list
    // is then empty, and any city that stops short is reported by the test.
    if (ini < 0 || fim < ini)
        return r;
    // Takes a list item with the provider in backticks, optional text without a colon, then a
    // colon and the keys. The second pattern collects each key in backticks from the rest of the
    // line. The test prints its missing keys in this same form, so the two have to change
    // together.
    static const QRegularExpression linha(QStringLiteral("^\\s*- `(\\w+)`[^:]*: (.*)$"),
                                          QRegularExpression::MultilineOption);
    static const QRegularExpression chave(QStringLiteral("`([^`]+)`"));
    auto it = linha.globalMatch(texto.mid(ini, fim - ini));
    while (it.hasNext()) {
        const auto m = it.next();
        auto c = chave.globalMatch(m.captured(2));
        while (c.hasNext())
            r[m.captured(1)].insert(c.next().captured(1));
    }
    return r;
}

// The key a refusal names: the city table's key, or the schema file that is not there.
QString chaveDaRecusa(const QString& erro) {
    // Accepts a key with the Pro or Hom prefix only after the word chave or informa, or after an
    // opening bracket, so that such a word elsewhere in a message is not taken for a key.
    static const QRegularExpression chave(QStringLiteral("(?:\\b(?:chave|informa) |\\()((?:Pro|Hom)\\w+)"));
    // Keeps what follows the last Schemas folder, with either kind of slash, so the result does
    // not depend on where the program is installed: a path ending in Schemas/X/1.00/nfse.xsd gives
    // Schemas/X/1.00/nfse.xsd.
    static const QRegularExpression schema(
        QStringLiteral("schema não encontrado: .*[/\\\\]Schemas[/\\\\](.*)$"));
    // This message and the next are recognised by their wording and mapped to a fixed name, before
    // the general patterns are tried.
    if (erro.contains(QStringLiteral("Não informado a URL de Produção")))
        return QStringLiteral("ProRecepcionar");
    if (erro.contains(QStringLiteral("parâmetro CodigoCidade")))
        return QStringLiteral("Params CodigoCidade");
    if (const auto m = chave.match(erro); m.hasMatch())
        return m.captured(1);
    if (const auto m = schema.match(erro); m.hasMatch())
        return QStringLiteral("Schemas/") + m.captured(1).trimmed();
    // The details of a validation error differ from note to note, so they are reduced to one word
    // that the README can list.
    if (erro.startsWith(QStringLiteral("Erro de Validação")))
        return QStringLiteral("validação");
    // An unknown message comes back whole. It will hardly match a listed key, so the city is
    // reported with its full reason.
    return erro;
}

class TabelaPronta : public TransporteNFSe {};

} // namespace

// A city counts as ready when the simulator receives a request for it, whatever happens
// afterwards. One that sends nothing must be refused with a key the README lists for its provider.
// Problems are collected over the whole table and judged after the loop, so one run shows them
// together.
TEST_F(TabelaPronta, EveryCityWithAProviderSendsOrIsInTheListOfWhatTheUserSupplies) {
    const QString texto = lerArquivo(QStringLiteral("resources/servicos/RUVeNFSeXServicos.ini"));
    ASSERT_FALSE(texto.isEmpty());
    TabelaCidades tabela;
    tabela.Carregar(texto);
    // The loop reads the cities from the untouched table, while the component gets these lines
    // with the moved addresses.
    const QStringList linhas = apontarPara(texto, sim->url(QString(), false));
    // One route per method takes any path and answers with a fault. The answer does not matter,
    // because only the arrival of a request is counted.
    for (const char* metodo : {"GET", "POST", "PUT"})
        sim->rota(metodo, ".*", {}, [](talvex::test::NFSeRequisicao&) {
            return xml(NFSeSimulador::faultSoap11(QStringLiteral("soap:Server"), QStringLiteral("Teste")),
                       500);
        });

    nfse->SetFabricaProvider(&TRUVeNFSeXProviderManager::GetProvider);
    // Waits return at once, and with a single attempt below a fault is not sent again, which keeps
    // a run over hundreds of cities short.
    nfse->Aguardar = [](unsigned) {};
    TConfiguracoesNFSe& conf = nfse->Configuracoes();
    conf.WebServices().Ambiente = TRUVeTipoAmbiente::taProducao;
    conf.WebServices().SetTentativas(1);
    conf.Geral().Emitente.CNPJ = QStringLiteral("12345678000195");
    conf.Geral().Emitente.WSChaveAcesso = QStringLiteral("Chave-De-Acesso-9XQ");

    const std::map<QString, QSet<QString>> aInformar = listaDoReadme();
    int prontas = 0;
    QStringList semClasse, foraDaLista;
    std::map<QString, int> prontasPorProvedor;
    std::map<QString, QSet<QString>> faltas; // provider -> keys found missing
    std::map<QString, int> paradasPorProvedor;
    std::map<QString, QString> caminhoConam; // path -> city
    for (const QString& cidade : tabela.ReadSections()) {
        // Sections named after a provider are not numbers and convert to 0, so they are skipped
        // along with cities that have no provider.
        if (cidade.toInt() == 0 || tabela.ReadString(cidade, QStringLiteral("Provedor")).isEmpty())
            continue;
        SCOPED_TRACE(cidade.toStdString());
        const QString nomeProvedor = tabela.ReadString(cidade, QStringLiteral("Provedor"));
        conf.WebServices().Params = linhas;
        QString erro;
        bool temProvedor = false;
        // A lookup that throws must not end the loop; its text is kept as the reason for this
        // city.
        try {
            conf.Geral().SetCodigoMunicipio(cidade.toInt());
            temProvedor = nfse->SetProvider() && nfse->Provider();
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
        }
        const TGeralConfNFSe& g = conf.Geral();
        const QString classe = TRUVeNFSeXProviderManager::NomeClasse(g.Provedor, g.Versao(), g.APIPropria());
        if (!temProvedor || classe.isEmpty()) {
            // The text of an exception is preferred; without one, the manager is asked why it has
            // no provider for this combination.
            semClasse << cidade + QLatin1Char(' ') + nomeProvedor + QStringLiteral(": ") +
                             (erro.isEmpty() ? TRUVeNFSeXProviderManager::MotivoSemProvedor(
                                                   g.Provedor, g.Versao(), g.APIPropria())
                                             : erro);
            continue;
        }

        // The issuer's own values (credentials, registration) from the class's fixture folder.
        const QDir pasta(talvex::test::fixturePath(QStringLiteral("nfse/provedores/") + classe));
        // The table class serves here as a plain INI reader. If the file does not open, each
        // argument takes its default, and the empty Nota stops the test below with the class name.
        TabelaCidades argumentos;
        QFile a(pasta.filePath(QStringLiteral("argumentos.ini")));
        if (a.open(QIODevice::ReadOnly))
            argumentos.Carregar(QString::fromUtf8(a.readAll()));
        const auto argumento = [&](const char* k, const QString& padrao = QString()) {
            return argumentos.ReadString(QStringLiteral("Argumentos"), QLatin1String(k), padrao);
        };
        // An argument that is absent writes an empty text, which also clears what the previous
        // city left in the shared configuration. A field set for one class only has to be written
        // on each pass for the same reason.
        conf.Geral().Emitente.InscMun = argumento("InscricaoMunicipal");
        conf.Geral().Emitente.WSFraseSecr = argumento("FraseSecreta");
        conf.Geral().CNPJPrefeitura = argumento("CNPJPrefeitura");
        conf.Geral().Emitente.WSChaveAutoriz = argumento("ChaveAutorizacao", QString::fromLatin1(kChave));
        const QString nota = argumento("Nota");
        ASSERT_FALSE(nota.isEmpty()) << classe.toStdString();
        // A note inside the class's folder comes first; otherwise the name is taken from the root
        // of the fixtures, so classes can share one note.
        const QString arquivo = pasta.exists(nota) ? pasta.filePath(nota) : talvex::test::fixturePath(nota);
        const bool ini = arquivo.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive);

        const auto& s = nfse->Provider()->GetConfigGeral().ServicosDisponibilizados();
        // The first mode the provider offers is used, asynchronous batch before synchronous batch,
        // and a single note if it has neither.
        const TmodoEnvio modo = s.EnviarLoteAssincrono ? TmodoEnvio::meLoteAssincrono
                                : s.EnviarLoteSincrono ? TmodoEnvio::meLoteSincrono
                                                       : TmodoEnvio::meUnitario;
        // A batch needs the provider's minimum number of notes, so the same file is loaded that
        // many times.
        const int minimo =
            modo == TmodoEnvio::meUnitario ? 1 : nfse->Provider()->GetConfigGeral().NumMinRpsEnviar;
        nfse->NotasFiscais().Clear();
        for (int i = 0; i < minimo; ++i) {
            ASSERT_TRUE(ini ? nfse->NotasFiscais().LoadFromIniFile(arquivo)
                            : nfse->NotasFiscais().LoadFromFile(arquivo))
                << arquivo.toStdString();
            // Index i is the note just loaded only because the list was cleared and each load adds
            // one. The numbers are then shifted, so a file with number 10 loaded three times gives
            // 10, 11 and 12 and the batch repeats none.
            talvex::nfse::TIdentificacaoRps& id = nfse->NotasFiscais()[i]->NFSe().IdentificacaoRps;
            id.Numero = QString::number(id.Numero.toLongLong() + i);
        }
        // The simulator keeps the requests of earlier cities, so only growth beyond this count
        // belongs to the current one.
        const size_t antes = sim->requisicoes().size();
        try {
            if (s.GerarToken)
                nfse->GerarToken();
            // A token request that already reached the simulator is proof enough, so the emission
            // is tried only when nothing has arrived.
            if (sim->requisicoes().size() == antes)
                nfse->Emitir(argumento("Lote", QStringLiteral("1")), modo, false);
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
        }
        const auto reqs = sim->requisicoes();
        if (reqs.size() > antes) {
            ++prontas;
            ++prontasPorProvedor[nomeProvedor];
            if (nomeProvedor == QLatin1String("Conam")) {
                const QString caminho = QString::fromStdString(reqs[antes].path).toLower();
                // The first request of this city is at index antes. Inserting fails when another
                // city already holds the path, and the message then names that city.
                EXPECT_TRUE(caminhoConam.emplace(caminho, cidade).second)
                    << "Conam: " << caminho.toStdString() << " is also "
                    << caminhoConam[caminho].toStdString();
            }
            continue;
        }
        // A refusal may be recorded in the service's error list without being thrown. The
        // exception text comes first, then the list of the step that ran first, and for token
        // providers the emission's list last.
        const auto& erros =
            s.GerarToken ? nfse->WebService().GerarToken().Erros() : nfse->WebService().Emite().Erros();
        if (erro.isEmpty() && erros.Count())
            erro = erros[0]->Descricao;
        if (erro.isEmpty() && nfse->WebService().Emite().Erros().Count())
            erro = nfse->WebService().Emite().Erros()[0]->Descricao;
        const QString chave = chaveDaRecusa(erro);
        faltas[nomeProvedor].insert(chave);
        ++paradasPorProvedor[nomeProvedor];
        const auto it = aInformar.find(nomeProvedor);
        if (it == aInformar.end() || !it->second.contains(chave))
            foraDaLista << cidade + QLatin1Char(' ') + nomeProvedor + QStringLiteral(" (") + classe +
                               QStringLiteral("): ") + erro;
    }
    // Comparing the joined text with an empty one makes a failure print each affected city and its
    // reason.
    EXPECT_EQ(semClasse.join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_EQ(foraDaLista.join(QLatin1Char('\n')).toStdString(), "");
    // A lower bound, so cities added to the table do not break the test, while a fault that stops
    // many of them does.
    EXPECT_GE(prontas, 350);
    // The figures the README gives: the cities that send, by provider, and what the others need.
    std::cout << "cities that send: " << prontas << "\n";
    for (const auto& [p, n] : prontasPorProvedor)
        std::cout << p.toStdString() << " " << n << ", ";
    std::cout << "\n";
    for (const auto& [p, ks] : faltas) {
        // A set has no fixed order, so the keys are sorted to keep the printed list the same from
        // run to run.
        QStringList k = ks.values();
        k.sort();
        std::cout << "- `" << p.toStdString() << "` (" << paradasPorProvedor[p] << "): `"
                  << k.join(QStringLiteral("`, `")).toStdString() << "`\n";
    }
}
