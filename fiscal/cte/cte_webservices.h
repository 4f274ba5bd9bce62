#pragma once

// The CT-e component's web-service operations: one object of each, owned for the component's lifetime and
// reused for every call, with the compound sending and voiding calls.

#include "fiscal/dfe/operacoes_familia.h"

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

class TWebServicesCTe
    : public talvex::dfe::OperacoesDaFamilia<TCTeStatusServico, TCTeRecepcao, TCTeRetRecepcao, TCTeRecibo,
                                             TCTeConsulta, TCTeEnvEvento, TCTeDistribuicaoDFe,
                                             TCTeEnvioWebService> {
public:
    explicit TWebServicesCTe(TRUVeCTe* AOwner);
    ~TWebServicesCTe();

    TRUVeCTe* RUVeCTe() const { return FRUVeCTe; }
    TCTeInutilizacao& Inutilizacao() const { return *FInutilizacao; }
    TCTeConsultaCadastro& ConsultaCadastro() const { return *FConsultaCadastro; }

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
    std::unique_ptr<TCTeInutilizacao> FInutilizacao;
    std::unique_ptr<TCTeConsultaCadastro> FConsultaCadastro;
};
