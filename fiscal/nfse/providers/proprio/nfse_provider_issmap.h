#pragma once

// ISSMap: one RPS at a time as the flat "rps" record whose values travel enciphered (AES in ECB under the
// company's authorization key, then Base64), posted to a path naming the operation and the city; the query
// by RPS and the verification link by GET, the cancellation letter by POST. Every answer is one "codigo"
// of the system's table: 100 is success, every other code an error with the table's message. The notes the
// system returns are AssessorPublico's flat "NOTA", read by its reader.

#include "fiscal/nfse/providers/proprio/nfse_provider_assessorpublico.h"

#include <QByteArray>

namespace talvex::nfse {

// The field cipher: the plain text as Windows-1252 bytes, zero-filled to whole 16-byte blocks, every block
// enciphered under the key, in Base64; an empty text stays empty. The key's bytes are zero-filled to 16, 24
// or 32 (AES-128, -192, -256), a longer one cut to 32; an empty key is refused, as it would be a key anyone
// knows.
class TCifraCampoISSMap {
public:
    // Raises ERUVeNFSeException naming WSChaveAutoriz when the key is empty.
    explicit TCifraCampoISSMap(const QString& AChave);
    QString Cifrar(const QString& ATexto) const;
    const QByteArray& Chave() const { return FChave; }

private:
    QByteArray FChave;
};

// The "rps" record from its field table.
class TNFSeW_ISSMap : public TNFSeWClass {
public:
    using TNFSeWClass::TNFSeWClass;
    bool GerarXml() override;
};

// The city's note ("NOTA" as the root or under it) or the flat RPS record, told by the root alone.
class TNFSeR_ISSMap : public TNFSeR_AssessorPublico {
public:
    explicit TNFSeR_ISSMap(IRUVeNFSeXProvider& AOwner);
    bool LerXml() override;
};

// One path per operation after the service's address (the provider's), GET without body, POST as
// "application/xml"; the answer decoded and freed of its declaration and line breaks.
class TRUVeNFSeXWebserviceISSMap : public TRUVeNFSeXWebserviceNoSoap {
public:
    using TRUVeNFSeXWebserviceNoSoap::TRUVeNFSeXWebserviceNoSoap;

protected:
    const TTabelaCliente* Tabela() const override;
    // The enciphered password of the cancellation stands for the password.
    QStringList SegredosDerivados() const override;
};

namespace providers {

class TRUVeNFSeProviderISSMap : public TProvedorMunicipal<TRUVeNFSeProviderProprio, TNFSeW_ISSMap,
                                                          TNFSeR_ISSMap, TRUVeNFSeXWebserviceISSMap> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

    // The system's message for an answer code; "Código de erro não catalogado" for any other.
    static QString CodigoErroToDescricao(int ACodigo);
    // The path of the request being prepared, after the service's address.
    const QString& Caminho() const { return FpPath; }

protected:
    std::unique_ptr<TRUVeNFSeXWebservice>
    InstanciarClienteWebservice(RUVeNFSeXConversao::TMetodo AMetodo) override;

    void PrepararEmite(TNFSeEmiteResponse& Response) override;
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& Response) override;
    void TratarRetornoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& Response) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;

private:
    // The city's code in the system (Params "CodigoCidade"); empty: the error naming the key, false.
    bool CodigoCidade(TNFSeWebserviceResponse& Response, QString& ACodigo);
    // A query's path: the operation, the city, the issuer's CNPJ as digits, then the segments, each one
    // percent-encoded segment; false, with the error, without the city's code or the CNPJ.
    bool CaminhoConsulta(TNFSeWebserviceResponse& Response, const char* AOperacao,
                         const QStringList& ASegmentos);
    // The authorization key; empty: the error naming it, false.
    bool ChaveCifra(TNFSeWebserviceResponse& Response);
    // The answer's "codigo": 100 an alert with its message and success, any other an error.
    void LerResposta(TNFSeWebserviceResponse& Response);

    QString FpPath;
};

void registrarProvedorISSMap(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
