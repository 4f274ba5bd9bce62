/*
 * Turns a provider's rotas.ini into simulator routes, so that a provider is described by data and
 * not by code. lerRotas reads one route per section and throws at the first mistake; carregarRotas
 * completes each with the options and registers its handler. A handler answers from its route's
 * queue, which responder fills and esquecer empties, and falls back to the default answer when the
 * queue is empty. FRotas and FFilas run in parallel, the queue of a route being found by the
 * route's position.
 */
#include "nfse_rotas.h"

#include "platform/base/ini_file.h"
#include "test_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <string_view>

namespace talvex::test {

// Shared between the provider object, which adds answers, and the route's handler, which takes
// them. Its mutex guards the list because the two may run on different threads.
struct NFSeRotasProvedor::Fila {
    std::mutex mutex;
    std::deque<NFSeResposta> respostas;
};

namespace {

// Does not return, so lerRotas can go on after a call as if the condition held. The message reads
// "file [section]: text", without the brackets when the whole file is at fault.
[[noreturn]] void recusar(const QString& arquivo, const QString& secao, const QString& texto) {
    throw std::runtime_error(
        (arquivo + (secao.isEmpty() ? QString() : QStringLiteral(" [") + secao + QLatin1Char(']')) +
         QStringLiteral(": ") + texto)
            .toStdString());
}

// The path as a whole-path pattern that matches it alone.
std::string literal(const QString& caminho) {
    std::string r;
    for (const char c : caminho.toStdString()) {
        // Characters with a meaning in a pattern get a backslash: "/ws/nfse.asmx" becomes
        // "/ws/nfse\.asmx", where a bare dot would also match "/ws/nfseXasmx".
        if (std::string_view(".^$|()[]{}*+?\\").find(c) != std::string_view::npos)
            r += '\\';
        r += c;
    }
    return r;
}

} // namespace

QString caminhoEsquemas(const QString& relativo) {
    const QString pacote = schemaPath(relativo);
    // The packaged schema wins over a fixture of the same name. The fixture path is returned
    // without a look at the disk, so the caller must check that it exists.
    return QFileInfo::exists(pacote) ? pacote : fixturePath(relativo);
}

// Keeps the order of the sections. A problem in any of them throws, so the caller gets the full
// list or none.
std::vector<NFSeRotaProvedor> lerRotas(const QString& pasta, const QString& base) {
    const QString arquivo = QDir(pasta).filePath(QStringLiteral("rotas.ini"));
    if (!QFileInfo::exists(arquivo))
        recusar(arquivo, QString(), QStringLiteral("arquivo não encontrado"));
    TMemIniFile ini(arquivo);
    std::vector<NFSeRotaProvedor> r;
    const QStringList secoes = ini.ReadSections();
    if (secoes.isEmpty())
        recusar(arquivo, QString(), QStringLiteral("nenhuma operação"));
    for (const QString& secao : secoes) {
        // An absent key and an empty one both read as an empty string; where the difference
        // matters, ValueExists is asked.
        const auto valor = [&](const char* chave) {
            return ini.ReadString(secao, QLatin1String(chave), QString());
        };
        NFSeRotaProvedor rota;
        rota.operacao = secao;
        const QString caminho = valor("Caminho");
        if (!caminho.isEmpty() && !caminho.startsWith(QLatin1Char('/')))
            recusar(arquivo, secao, QStringLiteral("Caminho sem a barra inicial: ") + caminho);
        // The base goes in front as it is, so an empty Caminho means the base address itself. With
        // both empty the route becomes "/".
        rota.caminho = base + caminho;
        if (rota.caminho.isEmpty())
            rota.caminho = QStringLiteral("/");
        NFSeServico& s = rota.servico;
        s.operacao = secao;
        const QString tipo = valor("Tipo");
        // A section without Tipo is SOAP 1.1. The comparison ignores case, and an unknown word is
        // refused instead of taken for the default.
        if (tipo.isEmpty() || tipo.compare(QLatin1String("Soap11"), Qt::CaseInsensitive) == 0)
            s.tipo = NFSeTipoServico::Soap11;
        else if (tipo.compare(QLatin1String("Soap12"), Qt::CaseInsensitive) == 0)
            s.tipo = NFSeTipoServico::Soap12;
        else if (tipo.compare(QLatin1String("Get"), Qt::CaseInsensitive) == 0) {
            s.tipo = NFSeTipoServico::Livre;
            rota.get = true;
        } else if (tipo.compare(QLatin1String("Post"), Qt::CaseInsensitive) == 0)
            s.tipo = NFSeTipoServico::Xml;
        else
            recusar(arquivo, secao,
                    QStringLiteral("Tipo desconhecido: ") + tipo +
                        QStringLiteral(" (Soap11, Soap12, Get, Post)"));
        // A REST POST without a body (the request is all in its address and headers).
        rota.semCorpo = ini.ReadInteger(secao, QStringLiteral("SemCorpo"), 0) != 0;
        // A REST POST of a body that is no XML (JSON, Base64), taken as it comes.
        rota.corpoLivre = ini.ReadInteger(secao, QStringLiteral("CorpoLivre"), 0) != 0;
        // Without this, the simulator would be told to expect XML in a body that is absent or in
        // another format.
        if ((rota.semCorpo || rota.corpoLivre) && s.tipo == NFSeTipoServico::Xml)
            s.tipo = NFSeTipoServico::Livre;
        rota.autorizacao = valor("Autorizacao");
        // Used only by GET routes: how many variable segments follow the path.
        rota.segmentos = ini.ReadInteger(secao, QStringLiteral("Segmentos"), 1);
        if (rota.segmentos < 1)
            recusar(arquivo, secao, QStringLiteral("Segmentos menor que 1"));
        NFSeResposta& a = rota.resposta;
        a.ecoar = true;
        a.status = ini.ReadInteger(secao, QStringLiteral("Status"), 200);
        a.contentType = valor("ContentType").toStdString();
        // A GET has no message to check, so it is complete here and the keys for action, schema
        // and signature are not read.
        if (rota.get) {
            if (a.contentType.empty())
                a.contentType = "application/json; charset=utf-8";
            if (const QString x = valor("Resposta"); !x.isEmpty()) {
                QFile f(QDir(pasta).filePath(x));
                if (!f.open(QIODevice::ReadOnly))
                    recusar(arquivo, secao, QStringLiteral("Resposta não encontrada: ") + x);
                a.body = f.readAll().toStdString();
            }
            r.push_back(std::move(rota));
            continue;
        }
        // The action is always checked: a provider without actions writes the key empty. A REST POST has
        // neither action nor operation element: its body is the message.
        if (s.tipo != NFSeTipoServico::Xml && !rota.semCorpo && !rota.corpoLivre) {
            // Asks for the key and not its value: an empty Acao is a valid statement that no
            // action is sent, while a missing one is an omission in the file. Routes that skip
            // this block leave s.acao unset, which carregarRotas tests before using it.
            if (!ini.ValueExists(secao, QStringLiteral("Acao")))
                recusar(arquivo, secao, QStringLiteral("sem Acao (vazia quando o provedor não envia ação)"));
            s.acao = valor("Acao");
            s.elementoCorpo = valor("Elemento");
            if (s.elementoCorpo.isEmpty())
                recusar(arquivo, secao, QStringLiteral("sem Elemento"));
        }
        s.namespaceCorpo = valor("Namespace");
        s.elementoDados = valor("Dados");
        // Without a Schema key the field stays empty, and carregarRotas puts the common schema of
        // the options there.
        if (const QString x = valor("Schema"); !x.isEmpty()) {
            s.schema = caminhoEsquemas(x);
            if (!QFileInfo::exists(s.schema))
                recusar(arquivo, secao, QStringLiteral("Schema não encontrado: ") + x);
        }
        // Each element of that name signed, verified on the bytes received (its Id attribute as named).
        s.elementoAssinado = valor("Assinado");
        s.namespaceAssinado = valor("AssinadoNamespace");
        // Set only when given, so that the default of the field survives.
        if (const QString x = valor("IdAttr"); !x.isEmpty())
            s.idAttr = x;
        if (a.contentType.empty())
            a.contentType = s.tipo == NFSeTipoServico::Soap12 ? "application/soap+xml; charset=utf-8"
                            : s.tipo == NFSeTipoServico::Xml  ? "application/xml; charset=utf-8"
                                                              : "text/xml; charset=utf-8";
        // The answer file is optional at this point; a route left without a body gets a 500 in
        // carregarRotas unless the options supply an answer.
        if (const QString x = valor("Resposta"); !x.isEmpty()) {
            QFile f(QDir(pasta).filePath(x));
            if (!f.open(QIODevice::ReadOnly))
                recusar(arquivo, secao, QStringLiteral("Resposta não encontrada: ") + x);
            a.body = f.readAll().toStdString();
        }
        r.push_back(std::move(rota));
    }
    return r;
}

// Returns the element inside FRotas and not a copy, since responder and esquecer work out its
// position from its address.
const NFSeRotaProvedor& NFSeRotasProvedor::rota(const QString& operacao) const {
    for (const NFSeRotaProvedor& r : FRotas)
        if (r.operacao.compare(operacao, Qt::CaseInsensitive) == 0)
            return r;
    throw std::out_of_range("rotas.ini sem a operação " + operacao.toStdString());
}

void NFSeRotasProvedor::responder(const QString& operacao, const NFSeResposta& resposta) {
    const NFSeRotaProvedor& r = rota(operacao);
    // The distance from the start of FRotas is the index of the route, and the same index in
    // FFilas is its queue.
    Fila& f = *FFilas.at(size_t(&r - FRotas.data()));
    std::lock_guard g(f.mutex);
    f.respostas.push_back(resposta);
}

void NFSeRotasProvedor::esquecer(const QString& operacao) {
    const NFSeRotaProvedor& r = rota(operacao);
    Fila& f = *FFilas.at(size_t(&r - FRotas.data()));
    std::lock_guard g(f.mutex);
    // With the queue empty the route goes back to its default answer.
    f.respostas.clear();
}

NFSeRotasProvedor carregarRotas(NFSeSimulador& sim, const QString& pasta, const NFSeOpcoesRotas& opcoes) {
    NFSeRotasProvedor r;
    r.FRotas = lerRotas(pasta, opcoes.base);
    for (NFSeRotaProvedor& rota : r.FRotas) {
        if (rota.servico.schema.isEmpty())
            rota.servico.schema = opcoes.schema;
        // A namespace made from the service's own address (scheme, host and port, on the port that asks
        // for a client certificate).
        rota.servico.namespaceCorpo.replace(QStringLiteral("{{raiz}}"), sim.url(QString()));
        // An action made from it likewise.
        if (rota.servico.acao)
            rota.servico.acao->replace(QStringLiteral("{{raiz}}"), sim.url(QString()));
        // Held by shared pointer so that the handler and the returned provider reach the same
        // queue, even after the provider is moved or destroyed. One is added per route, in order,
        // which keeps the two lists parallel.
        auto fila = std::make_shared<NFSeRotasProvedor::Fila>();
        r.FFilas.push_back(fila);
        // An answer in the options replaces that of each route. If the body is still empty, the
        // client gets a 500 naming the section, which points to the gap in the file.
        NFSeResposta padrao = opcoes.resposta ? *opcoes.resposta : rota.resposta;
        if (padrao.body.empty())
            padrao = {500, "text/plain; charset=utf-8",
                      "rotas.ini: [" + rota.operacao.toStdString() + "] sem Resposta", 0, false};
        const NFSeServico servico = rota.servico;
        std::string segmentos;
        // The first segment has no slash of its own, so Caminho must end in one: "/nfse/" with
        // Segmentos 2 gives "/nfse/[^/]+/[^/]+".
        for (int i = 0; rota.get && i < rota.segmentos; ++i)
            segmentos += i == 0 ? "[^/]+" : "/[^/]+";
        const std::string autorizacao = rota.autorizacao.toStdString();
        const bool semCorpo = rota.semCorpo;
        // The handler holds copies and no reference to rota, because it runs long after this loop
        // and the provider's list may have moved or gone by then.
        sim.rota(rota.get ? "GET" : "POST", literal(rota.caminho) + segmentos, servico,
                 [fila, padrao, servico, autorizacao, semCorpo](NFSeRequisicao& q) {
                     if (semCorpo && !q.body.empty())
                         q.erro = QStringLiteral("corpo numa requisição sem corpo");
                     if (!q.erro.isEmpty())
                         return NFSeSimulador::recusa(servico, q.erro);
                     // A route that demands credentials of a scheme turns away a request without them, as
                     // an OAuth service does.
                     if (!autorizacao.empty() && q.authorization.rfind(autorizacao + " ", 0) != 0) {
                         q.erro = QStringLiteral("sem o cabeçalho Authorization ") +
                                  QString::fromStdString(autorizacao);
                         return NFSeResposta{401, "application/json; charset=utf-8",
                                             "{\"error\":\"unauthorized\",\"error_description\":"
                                             "\"Credenciais ausentes\"}",
                                             0, false};
                     }
                     std::lock_guard g(fila->mutex);
                     if (fila->respostas.empty())
                         return padrao;
                     const NFSeResposta a = fila->respostas.front();
                     // The last answer queued stays and repeats: with A and B queued, the requests
                     // get A, B, B and so on until esquecer is called or another is added. The
                     // copy is made first because pop_front destroys the element.
                     if (fila->respostas.size() > 1)
                         fila->respostas.pop_front();
                     return a;
                 });
    }
    return r;
}

} // namespace talvex::test
