#pragma once

#include "bankslip/ruve_titulo.h"
#include "bankslip/webservices/boleto_ws.h"
#include "bankslip/webservices/boleto_ws_rest_json.h"

#include <QDate>
#include <functional>

class TRUVeJSONArray;
class TRUVeJSONObject;

// One change a version offers: the title's occurrence, the path after the service base (v2) or after the
// title's own address (v3), the method and what the body carries.
enum class ConteudoAlteracaoSicoob {
    Nenhum,
    SeuNumero,
    Desconto,
    Vencimento,
    Juros,
    Multa,
    Abatimento,
    Especie
};
struct AlteracaoSicoob {
    TRUVeTipoOcorrencia ocorrencia;
    const char* caminho;
    TMetodoHTTP metodo;
    ConteudoAlteracaoSicoob conteudo;
};

// What versions 2 and 3 of Sicoob's collection API share: the client certificate on every connection, the
// client-credentials token asked with the client id alone (production only; the other environments use the
// sandbox token, a protected setting), the "client_id" header, and the blocks of the registration body.
// Hosts are settings of the section "TBoletoW_Sicoob": ApiProducao, ApiHomologacao (the bank's sandbox),
// TokenProducao (the authentication host) and the value TokenSandbox.
class TBoletoW_SicoobBase : public TBoletoWSRESTJSON {
public:
    explicit TBoletoW_SicoobBase(TBoletoWS* ABoletoWS);

    void GerarRemessa(QString& ADados) override;
    bool Enviar() override;
    void CarregaCertificados() override;

protected:
    void Authorization() override;
    void GerarHeader() override;
    void DefinirParamOAuth() override;

    // The service base of the environment ("/cobranca-bancaria/v<versao>" under the production host, the
    // sandbox path under the sandbox host) followed by the path; the sandbox environment has none.
    void definirServico(int versao, const QString& caminho);
    QString caminhoNossoNumero() const;
    qint64 corpoNossoNumero() const;
    QString digitosNossoNumero() const;
    int contrato() const;
    int modalidade() const;
    qint64 contaCorrente() const;
    [[noreturn]] void ocorrenciaNaoImplementada() const;
    // The row of the current title's occurrence; an occurrence the version does not offer is refused
    // before anything is sent, naming it.
    template <size_t N> const AlteracaoSicoob& alteracao(const AlteracaoSicoob (&tabela)[N]) const {
        for (const AlteracaoSicoob& a : tabela)
            if (FTitulo && a.ocorrencia == FTitulo->OcorrenciaOriginal.Tipo)
                return a;
        ocorrenciaNaoImplementada();
    }

    // The blocks of a title, dates written by `data`.
    using FormatoData = std::function<QString(const QDate&)>;
    void corpoComum(TRUVeJSONObject& o, const FormatoData& data);
    void blocoDesconto(TRUVeJSONObject& o, const FormatoData& data);
    void blocoJuros(TRUVeJSONObject& o, const FormatoData& data);
    void blocoMulta(TRUVeJSONObject& o, const FormatoData& data);
    void blocoPagador(TRUVeJSONObject& o, bool emailEmLista);
    void blocoBeneficiarioFinal(TRUVeJSONObject& o);
    // The title's instruction lines that are filled, and the closing keys of a registration.
    void linhasInstrucao(TRUVeJSONArray& lista) const;
    void fimInclusao(TRUVeJSONObject& o) const;
};

// The reader parts both versions share.
class TRetornoEnvio_SicoobBase : public TRetornoEnvioRESTJSON {
public:
    using TRetornoEnvioRESTJSON::TRetornoEnvioRESTJSON;

protected:
    // The start of a title's reading: the code, request and operation in the return; a detail query
    // answered 204 is refused (`resultado` false); an empty answer ends the reading. Null when nothing more
    // is to be read.
    std::unique_ptr<TRUVeJSONObject> abrirSicoob(TRUVeBoletoRetornoWS* r, bool& resultado);
    // A code that is no success and named no rejection gets the transport's message; true when refused.
    bool recusado(TRUVeBoletoRetornoWS* r) const;
    // A registration's barcode, line and number, refused when the bank gave no barcode or line or named
    // another title; the contract and species read from the members the version names.
    void lerRegistro(const TRUVeJSONObject* boleto, TRUVeBoletoRetornoWS* r, const QString& contrato,
                     const QString& especie);
};

namespace talvex::bankslip::ws {
// The amount after "R$" in a history text, the last "." or "," taken as the decimal separator; `ok` false
// (and 0) when there is none or it does not read.
double ValorHistoricoSicoob(const QString& descricao, bool& ok);
// The rejection of a detail query answered 204; true when it applied.
bool Sem204Sicoob(TRUVeBoletoRetornoWS* r, int http);
} // namespace talvex::bankslip::ws
