#pragma once

// The two questions to the authority that carry no document: whether the NF-e service of the state is
// operating, and a taxpayer's registration by IE, CNPJ or CPF.

#include "fiscal/dfe/conversao.h"
#include "fiscal/dfe/webservice_respostas.h"
#include "fiscal/dfe/webservice_servicos.h"
#include "fiscal/nfe/nfe_webservice.h"

#include <QDateTime>
#include <memory>

class TNFeStatusServico : public talvex::dfe::ServicoDeStatus<TNFeWebService> {
public:
    explicit TNFeStatusServico(TRUVeNFe* AOwner);

protected:
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    void DefinirParametrosIntegrador() override;
    bool TratarResposta() override;
};

class TNFeConsultaCadastro : public talvex::dfe::ServicoDeCadastro<TNFeWebService> {
public:
    explicit TNFeConsultaCadastro(TRUVeNFe* AOwner);
    ~TNFeConsultaCadastro() override;

protected:
    void PrepararServico() override;
    void FinalizarServico() override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    void DefinirParametrosIntegrador() override;
    bool TratarResposta() override;

private:
    void conferirCadastroDaResposta() const override;
    bool consultaMT() const;

    QString FOldBodyElement;
};
