#pragma once

// The national distribution of the CT-e family's documents and events addressed to a CNPJ or CPF (after
// the last NSU, one NSU or one key), each saved under its key or event id in the download folders; and
// the free sending of a message the caller built.

#include "fiscal/cte/cte_webservice.h"
#include "fiscal/dfe/webservice_distribuicao.h"
#include "fiscal/dfe/webservice_envio.h"

#include <QStringList>
#include <memory>

class TRetDistDFeInt;
class TdocZipCollectionItem;

class TCTeDistribuicaoDFe : public talvex::dfe::ServicoDeDistribuicao<TCTeWebService> {
public:
    explicit TCTeDistribuicaoDFe(TRUVeCTe* AOwner);
    ~TCTeDistribuicaoDFe() override;

    // Input; it survives Clear.
    QString chCTe;

protected:
    void DefinirURL() override;
    bool TratarResposta() override;

private:
    QString GerarPathDistribuicao(const TdocZipCollectionItem& AItem);
};

class TCTeEnvioWebService : public talvex::dfe::EnvioLivre<TCTeWebService> {
public:
    explicit TCTeEnvioWebService(TRUVeCTe* AOwner);

protected:
};

namespace talvex::cte {
// The file name of a distributed document of the family: its 44-digit key + "-cte.xml" (CT-e, CT-e OS,
// GTV-e, simplified CT-e) or the 53 digits of its event id + "-procEventoCTe.xml"; empty otherwise.
QString nomeArquivoDistribuicao(const TdocZipCollectionItem& AItem);
} // namespace talvex::cte
