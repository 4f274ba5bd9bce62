#pragma once

#include "fiscaltables/consultas_fiscais.h"
#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TDBQuery;

class TAtividadePrincipal {
public:
    QString code, text;
};
class TAtividadesSecundarias {
public:
    QString code, text;
};
class TQsa {
public:
    QString nome, qual;
};
class TBilling {
public:
    QString database, free;
};
class TExtra {};

// The registration data of a company as the public CNPJ lookup answers it (JSON); every value is text.
class TConsultaCNPJ {
public:
    QString abertura;
    std::vector<TAtividadePrincipal> atividade_principal;
    std::vector<TAtividadesSecundarias> atividades_secundarias;
    QString bairro;
    TBilling billing;
    QString capital_social, cep, cnpj, complemento, data_situacao, data_situacao_especial, efr, email;
    TExtra extra;
    QString fantasia, logradouro, motivo_situacao, municipio, natureza_juridica, nome, numero, porte;
    std::vector<TQsa> qsa;
    QString situacao, situacao_especial, status, telefone, tipo, uf, ultima_atualizacao;
    // The service's own error text ("message"), when it refused the request.
    QString message;

    // Raises ERUVeException when the text is not a JSON object.
    static std::unique_ptr<TConsultaCNPJ> FromJsonString(const QByteArray& json);
};

namespace talvex::fiscal {

// The request to the public CNPJ lookup over its own HTTPS client (server certificate verified, no
// authorisation header), the city code of its answer and the copies into the supplier and company records.
class ConsultaCNPJDados {
public:
    // Base address, extra authorities and time-out come from the ini section CONSULTA_CNPJ (URL, ArquivoCA,
    // TimeOut) of c's settings; cities are looked up on its work connection.
    explicit ConsultaCNPJDados(const ConsultasFiscais& c);
    QString URLBase;
    QString ArquivoCA;
    int TimeOut = 15000;

    // The answer for the CNPJ's digits; raises ERUVeException with the reason (a failed exchange reads
    // "Falha na conexão com o servidor! " with the error and the answer's content).
    std::unique_ptr<TConsultaCNPJ> Consultar(const QString& cnpj) const;
    // The program's REST client, installed by the program: a GET of the address without any token, with
    // the extra authority and time-out given; the answer's JSON object, none when it is not JSON; raises with
    // the reason. Unset, the lookup asks with an HTTPS client of its own.
    static inline std::function<std::optional<QJsonObject>(const QString& url, const QString& arquivoCA,
                                                           int tempoLimiteMs)>
        Requisicao;
    // CADCIDADE's code of the city, compared trimmed, in upper case and without accents; 0 when none.
    int CodigoCidade(const QString& municipio) const;

    // Write the answer into the record being edited; nothing is posted.
    static void CopiarFornecedor(TDBQuery& fornecedor, const TConsultaCNPJ& d, int codCidade);
    static void CopiarEmpresa(TDBQuery& empresa, const TConsultaCNPJ& d, int codCidade);

private:
    ConsultasFiscais m_c;
};

} // namespace talvex::fiscal
