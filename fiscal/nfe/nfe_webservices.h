#pragma once

// The NF-e component's web-service operations: one object of each, owned for the component's lifetime and
// reused for every call.

#include <memory>

class TRUVeNFe;
class TNFeStatusServico;
class TNFeConsultaCadastro;
class TAdministrarCSCNFCe;
class TNFeEnvioWebService;

class TWebServices {
public:
    explicit TWebServices(TRUVeNFe* AOwner);
    ~TWebServices();
    TWebServices(const TWebServices&) = delete;
    TWebServices& operator=(const TWebServices&) = delete;

    TRUVeNFe* RUVeNFe() const { return FRUVeNFe; }
    TNFeStatusServico& StatusServico() const { return *FStatusServico; }
    TNFeConsultaCadastro& ConsultaCadastro() const { return *FConsultaCadastro; }
    TAdministrarCSCNFCe& AdministrarCSCNFCe() const { return *FAdministrarCSCNFCe; }
    TNFeEnvioWebService& EnvioWebService() const { return *FEnvioWebService; }

private:
    TRUVeNFe* FRUVeNFe;
    std::unique_ptr<TNFeStatusServico> FStatusServico;
    std::unique_ptr<TNFeConsultaCadastro> FConsultaCadastro;
    std::unique_ptr<TAdministrarCSCNFCe> FAdministrarCSCNFCe;
    std::unique_ptr<TNFeEnvioWebService> FEnvioWebService;
};
