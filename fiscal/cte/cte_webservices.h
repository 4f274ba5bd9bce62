#pragma once

// The CT-e component's web-service operations: one object of each, owned for the component's lifetime and
// reused for every call, with the compound sending and voiding calls.

#include <QString>
#include <memory>

class TRUVeCTe;
class TCTeStatusServico;
class TCTeRecepcao;
class TCTeRetRecepcao;
class TCTeRecibo;
class TCTeConsulta;
class TCTeInutilizacao;
class TCTeConsultaCadastro;
class TCTeEnvEvento;
class TCTeDistribuicaoDFe;
class TCTeEnvioWebService;

class TWebServicesCTe {
public:
    explicit TWebServicesCTe(TRUVeCTe* AOwner);
    ~TWebServicesCTe();
    TWebServicesCTe(const TWebServicesCTe&) = delete;
    TWebServicesCTe& operator=(const TWebServicesCTe&) = delete;

    TRUVeCTe* RUVeCTe() const { return FRUVeCTe; }
    TCTeStatusServico& StatusServico() const { return *FStatusServico; }
    TCTeRecepcao& Enviar() const { return *FEnviar; }
    TCTeRetRecepcao& Retorno() const { return *FRetorno; }
    TCTeRecibo& Recibo() const { return *FRecibo; }
    TCTeConsulta& Consulta() const { return *FConsulta; }
    TCTeInutilizacao& Inutilizacao() const { return *FInutilizacao; }
    TCTeConsultaCadastro& ConsultaCadastro() const { return *FConsultaCadastro; }
    TCTeEnvEvento& EnvEvento() const { return *FEnvEvento; }
    TCTeDistribuicaoDFe& DistribuicaoDFe() const { return *FDistribuicaoDFe; }
    TCTeEnvioWebService& EnvioWebService() const { return *FEnvioWebService; }

    // Sends the loaded documents and polls the receipt of a batch; each protocol is written into its
    // document. True, or raises the operation's message (false when the log handler took it).
    bool Envia(const QString& ALote, bool ASincrono = false);
    bool Envia(qint64 ALote, bool ASincrono = false);
    // One CT-e OS, no polling.
    bool EnviaOS(const QString& ALote);
    bool EnviaOS(qint64 ALote);
    // Voids the range after checking the CNPJ and the justification; raises on a refusal (false when the
    // log handler took the error, and then nothing was sent).
    bool Inutiliza(const QString& ACNPJ, const QString& AJustificativa, int Ano, int Modelo, int Serie,
                   int NumeroInicial, int NumeroFinal);

private:
    TRUVeCTe* FRUVeCTe;
    std::unique_ptr<TCTeStatusServico> FStatusServico;
    std::unique_ptr<TCTeRecepcao> FEnviar;
    std::unique_ptr<TCTeRetRecepcao> FRetorno;
    std::unique_ptr<TCTeRecibo> FRecibo;
    std::unique_ptr<TCTeConsulta> FConsulta;
    std::unique_ptr<TCTeInutilizacao> FInutilizacao;
    std::unique_ptr<TCTeConsultaCadastro> FConsultaCadastro;
    std::unique_ptr<TCTeEnvEvento> FEnvEvento;
    std::unique_ptr<TCTeDistribuicaoDFe> FDistribuicaoDFe;
    std::unique_ptr<TCTeEnvioWebService> FEnvioWebService;
};
