#pragma once

// The NF-e component's web-service operations: one object of each, owned for the component's lifetime and
// reused for every call.

#include "fiscal/dfe/operacoes_familia.h"

#include <QString>
#include <memory>

class TRUVeNFe;
class TNFeStatusServico;
class TNFeRecepcao;
class TNFeRetRecepcao;
class TNFeRecibo;
class TNFeConsulta;
class TNFeConsultaCadastro;
class TAdministrarCSCNFCe;
class TNFeEnvioWebService;
class TNFeEnvEvento;
class TNFeInutilizacao;
class TDistribuicaoDFe;

class TWebServices : public talvex::dfe::OperacoesDaFamilia<TNFeStatusServico, TNFeRecepcao, TNFeRetRecepcao,
                                                            TNFeRecibo, TNFeConsulta, TNFeEnvEvento,
                                                            TDistribuicaoDFe, TNFeEnvioWebService> {
public:
    explicit TWebServices(TRUVeNFe* AOwner);
    ~TWebServices();

    TRUVeNFe* RUVeNFe() const { return FRUVeNFe; }
    TNFeConsultaCadastro& ConsultaCadastro() const { return *FConsultaCadastro; }
    TAdministrarCSCNFCe& AdministrarCSCNFCe() const { return *FAdministrarCSCNFCe; }
    TNFeInutilizacao& Inutilizacao() const { return *FInutilizacao; }

    // Sends the signed batch and, unless a synchronous answer settled it, polls its receipt; each
    // document's protocol is written back into the list. True, or raises (false when the log handler took
    // an error that leaves nothing to poll).
    bool Envia(qint64 ALote, bool ASincrono = false, bool AZipado = false);
    bool Envia(const QString& ALote, bool ASincrono = false, bool AZipado = false);
    // Voids the range after checking the issuer's CNPJ or CPF and the justification; true, or raises (false
    // when the log handler took the error, and then nothing was sent).
    bool Inutiliza(const QString& ACNPJ, const QString& AJustificativa, int Ano, int Modelo, int Serie,
                   int NumeroInicial, int NumeroFinal);

private:
    TRUVeNFe* FRUVeNFe;
    std::unique_ptr<TNFeConsultaCadastro> FConsultaCadastro;
    std::unique_ptr<TAdministrarCSCNFCe> FAdministrarCSCNFCe;
    std::unique_ptr<TNFeInutilizacao> FInutilizacao;
};
