#pragma once

#include "components/ruve_object_list.h"

#include <QString>
#include <functional>

enum class TRUVeCEPWebService { wsNenhum, wsViaCep };

class TRUVeCEPEndereco {
public:
    QString CEP;
    QString Tipo_Logradouro; // "Rua", "Avenida", ... split from the front of the street name
    QString Logradouro;
    QString Complemento;
    QString Bairro;
    QString Municipio;
    QString UF;
    QString CodigoIBGE; // 7-digit IBGE city code
};

using TRUVeCEPEnderecos = TRUVeObjectList<TRUVeCEPEndereco>;

// Postal-code lookup through a public web service, by postal code or by address. The service address is a
// setting so that tests and a local mirror can stand in for the public one.
class TRUVeCEP {
public:
    TRUVeCEPWebService WebService = TRUVeCEPWebService::wsViaCep;
    QString URL = QStringLiteral("https://viacep.com.br/ws/");
    // Fill the IBGE code from the city list when the service gives none.
    bool PesquisarIBGE = true;
    int TimeOut = 10000; // milliseconds
    QString ProxyHost;
    int ProxyPort = 0;
    QString ProxyUser;
    QString ProxyPass;
    QString ArquivoCA; // extra certificate authorities (PEM)

    std::function<void()> OnBuscaEfetuada;

    // Both fill Enderecos and return the number of addresses found (0 when none). Failures of the service
    // or of the arguments raise ERUVeException.
    int BuscarPorCEP(const QString& cep);
    int BuscarPorLogradouro(const QString& cidade, const QString& tipoLogradouro, const QString& logradouro,
                            const QString& uf, const QString& bairro = QString());

    const TRUVeCEPEnderecos& Enderecos() const { return m_enderecos; }

private:
    void consultar(const QString& path);

    TRUVeCEPEnderecos m_enderecos;
};
