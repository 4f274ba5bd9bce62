#pragma once

// A provider's operations on the simulated municipality, read from the rotas.ini of its fixture folder
// (tests/fixtures/nfse/provedores/<class>/, the format in that folder's README): one route per operation,
// on which the city checks the SOAP action, the operation element under the Body and, when given, the data
// message against a schema, and answers with the operation's answer file or with what the test queues. The
// run of every registered provider and a provider's own tests load the same file through carregarRotas.

#include "nfse_simulador.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace talvex::test {

struct NFSeRotaProvedor {
    QString operacao;      // the section's name: the client operation (Recepcionar, GerarNFSe, Cancelar ...)
    QString caminho;       // the path on the simulator: the base followed by the section's Caminho
    NFSeServico servico;   // kind, action, operation element, data carrier and schema
    NFSeResposta resposta; // the answer file's content, status and content type; empty body: no file
    // A GET section (Tipo=Get): the path is the Caminho followed by one segment (a key), no body checked.
    bool get = false;
    bool semCorpo = false;   // a POST that carries no body
    bool corpoLivre = false; // a POST whose body is no XML, taken as it comes
    int segmentos = 1;       // a GET: the number of path segments after the Caminho
    // The scheme ("Bearer", "Basic") the request's Authorization header must begin with; empty: none.
    QString autorizacao;
};

struct NFSeOpcoesRotas {
    QString base;                         // the path every Caminho follows ("/ws/BHISS"); empty: none
    std::optional<NFSeResposta> resposta; // the answer of every accepted request, in place of the files
    QString schema; // XSD file checking the data message of the operations whose section names none
};

// A file of the tests' data named from the tests' roots: under resources/schemas when it stands there, else
// under tests/fixtures (the schemas made for a provider no package holds).
QString caminhoEsquemas(const QString& relativo);

// The routes of <pasta>/rotas.ini. A file that cannot be used (missing, an unknown kind, a SOAP section
// without Acao or Elemento, an answer file that is not there) raises std::runtime_error naming the file,
// the section and the key.
std::vector<NFSeRotaProvedor> lerRotas(const QString& pasta, const QString& base = QString());

// The routes once registered on a simulator: their answers may be changed while the simulator serves them.
class NFSeRotasProvedor {
public:
    const std::vector<NFSeRotaProvedor>& rotas() const { return FRotas; }
    // The route of that operation; raises std::out_of_range when the file has none.
    const NFSeRotaProvedor& rota(const QString& operacao) const;
    // The next answers of that operation, in order, the last one repeated; its file's answer is no longer
    // served.
    void responder(const QString& operacao, const NFSeResposta& resposta);
    // That operation's queued answers dropped, so that the next one given is the next one served.
    void esquecer(const QString& operacao);

private:
    friend NFSeRotasProvedor carregarRotas(NFSeSimulador&, const QString&, const NFSeOpcoesRotas&);
    struct Fila;
    std::vector<NFSeRotaProvedor> FRotas;
    std::vector<std::shared_ptr<Fila>> FFilas; // one per route, shared with the simulator's builder
};

// Reads <pasta>/rotas.ini and registers one POST route per operation on the simulator. An accepted request
// is answered with the operation's queued answer, else the options' answer, else its file ("{{Name}}" in it
// filled from the request's message); a refused one with the sender's fault of its kind at HTTP 500.
NFSeRotasProvedor carregarRotas(NFSeSimulador& sim, const QString& pasta, const NFSeOpcoesRotas& opcoes = {});

} // namespace talvex::test
