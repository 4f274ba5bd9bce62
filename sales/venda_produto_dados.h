#pragma once

#include <QDate>
#include <QString>
#include <memory>

class TDBConnection;
class TDBQuery;
class TDataSource;

namespace talvex::sales {

// The items a customer bought: its own query on the work connection, read by the look-up screen.
class VendaProdutoDados {
public:
    explicit VendaProdutoDados(TDBConnection& conexao);
    ~VendaProdutoDados();

    // Descriptions and customer names containing the texts; each date bound only when valid.
    void Pesquisar(const QString& produto, const QString& cliente, const QDate& inicio, const QDate& fim);

    TDBQuery& Consulta() { return *m_consulta; }
    TDataSource& Fonte() { return *m_fonte; }

private:
    std::unique_ptr<TDBQuery> m_consulta;
    std::unique_ptr<TDataSource> m_fonte;
};

} // namespace talvex::sales
