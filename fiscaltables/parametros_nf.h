#pragma once

#include "fiscaltables/consultas_fiscais.h"

#include <QString>
#include <memory>

class TDataSource;
class TDBQuery;

namespace talvex::fiscal {

// The invoice parameters row with the authorised CNPJ/CPF list and the remittance sequences, on the data
// module's queries. The ordering app's password is kept protected.
class ParametrosNF {
public:
    // Reads and writes c's ZQParamNF, ZQAutXML and ZQNSeqArqRemessa on its work connection.
    explicit ParametrosNF(const ConsultasFiscais& c);
    ~ParametrosNF();

    TDBQuery& Parametros() const;
    TDBQuery& AutXML() const;
    TDBQuery& Remessas() const;
    std::unique_ptr<TDataSource> DSParametros, DSAutXML, DSRemessas;

    void Abrir();
    void Fechar();
    // An empty table gets its row here.
    void Alterar();
    bool Editando() const;
    // Whether the login may change the API's address (where its password is sent): administrators only.
    bool PodeAlterarURLAPI() const;
    // The password in clear for the masked editor, and the one typed there.
    QString SenhaAPI() const;
    void SetSenhaAPI(const QString& clear);
    // Posts the three and commits; on failure only their own writes are undone and all stay in edit.
    void Salvar();

    // The folder of a chosen file, with its final separator.
    static QString PastaDoArquivo(const QString& arquivo);

private:
    ConsultasFiscais m_c;
};

} // namespace talvex::fiscal
