#pragma once

#include "bankslip/webservices/boleto_ws_rest.h"

#include <functional>
#include <memory>

class TRUVeJSONArray;
class TRUVeJSONObject;

// The REST writer of the banks that take and give JSON under a bearer token: the header starts anew for each
// request and the addresses come from the bank's settings.
class TBoletoWSRESTJSON : public TBoletoWSREST {
public:
    explicit TBoletoWSRESTJSON(TBoletoWS* ABoletoWS);

protected:
    void Authorization() override;
    void DefinirContentType() override;
    // The token parameters travel in the body.
    QString ObterTokenOAuth() override;
    // The content type; the key line emptied for a title; the header parameters cleared.
    void GerarHeader() override;
    // The three environments' addresses: each host (production, homologation, sandbox) followed by the path;
    // a host not configured leaves its address empty, which the URL holder refuses.
    static void definirEnderecos(TRUVeBoletoWebServiceURL& url, const QString (&hosts)[3],
                                 const QString& caminho);
    [[noreturn]] void operacaoNaoImplementada(TOperacao op) const;
};

// The reader of those banks: a list query sent per title reads with that title current, and a registration
// answer that cannot stand is refused.
class TRetornoEnvioRESTJSON : public TRetornoEnvioREST {
public:
    using TRetornoEnvioREST::TRetornoEnvioREST;
    bool RetornoEnvio(int AIndex) override;

protected:
    // An accepted registration without barcode (or digitable line, when the bank gives one), or naming
    // another number than the one sent: the barcode, line, address and the bank's id of the slip are cleared
    // and a rejection says why.
    // True when refused.
    bool recusarRegistro(TRUVeBoletoRetornoWS* r, const QString& respondido, const QString& enviado,
                         bool exigeLinha = true);
    // The first return of a list answer, created in the component's list, and the answer opened into it
    // (AbrirResposta): null when there is nothing more to read, `resultado` being the reader's result.
    std::unique_ptr<TRUVeJSONObject> abrirLista(const QString& banco, TRUVeBoletoRetornoWS*& r,
                                                bool& resultado);
    // A list answer's refusal: 400 or 404 with a root "codigo" ("parametro", "mensagem"), or any code that is
    // no success. True when the return holds a rejection.
    bool recusarLista(const TRUVeJSONObject* o, TRUVeBoletoRetornoWS* r) const;
    // A title's answer opened (AbrirResposta) after the operation is noted and a registration that got no
    // answer is reported so: null when there is nothing more to read, `resultado` being the reader's result.
    std::unique_ptr<TRUVeJSONObject> abrirTitulo(TRUVeBoletoRetornoWS* r, bool& resultado);
    // Each object of a list answer's array read into a return: the first into `r`, each further one into a
    // new return of the component's list (`r` ends on the last). False when a value of an item could not be
    // read (its return holds the rejection naming it).
    bool lerItens(const TRUVeJSONArray* itens, TRUVeBoletoRetornoWS*& r,
                  const std::function<void(const TRUVeJSONObject*, TRUVeBoletoRetornoWS*)>& ler);
};
