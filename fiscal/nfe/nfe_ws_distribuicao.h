#pragma once

// The national distribution of the documents and events addressed to a CNPJ or CPF: after the last NSU,
// one NSU or one access key; each unpacked document is named from its access key and kept inside the
// download folder, and the names of the answer's documents are listed.

#include "fiscal/dfe/webservice_distribuicao.h"
#include "fiscal/nfe/nfe_webservice.h"

#include <QStringList>
#include <memory>

class TRetDistDFeInt;
class TdocZipCollectionItem;

class TDistribuicaoDFe : public talvex::dfe::ServicoDeDistribuicao<TNFeWebService> {
public:
    explicit TDistribuicaoDFe(TRUVeNFe* AOwner);

    // Input; it survives Clear.
    QString chNFe;

protected:
    void DefinirURL() override;
    bool TratarResposta() override;

private:
    QString GerarPathDistribuicao(const TdocZipCollectionItem& AItem);
};

namespace talvex::nfe {
// The file name of a distributed document by its schema, made only from a 44-digit access key (an
// event's type, key and sequence digits); empty when the answer gives no such key or the schema has no file.
QString nomeArquivoDistribuicao(const TdocZipCollectionItem& AItem);
} // namespace talvex::nfe
