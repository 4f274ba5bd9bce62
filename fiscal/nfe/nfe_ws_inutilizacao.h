#pragma once

// Voiding of a range of NF-e numbers: the signed request, the authority's answer and, once the voiding is
// granted, the processed voiding (ProcInutNFe) kept in the voiding folder.

#include "fiscal/dfe/webservice_servicos.h"
#include "fiscal/nfe/nfe_webservice.h"

#include <QDateTime>

class TNFeInutilizacao : public talvex::dfe::ServicoDeInutilizacao<TNFeWebService> {
public:
    explicit TNFeInutilizacao(TRUVeNFe* AOwner);
    void Clear() override;

    const QString& XML_ProcInutNFe() const { return XMLProcessado(); }

protected:
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirParametrosIntegrador() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;

private:
    RUVeNFeConversao::TDFeModeloDF modeloPedido() const;
    QString GerarPathInutilizacao();
};
