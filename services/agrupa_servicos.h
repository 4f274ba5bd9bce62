#pragma once

#include <QList>
#include <QString>
#include <memory>

class TDBConnection;
class TDBQuery;

namespace talvex::services {

// Groups selected orders of one customer, none with a fiscal receipt or NFS-e yet, into one new order of
// type "EMISSÃO NFSE" for a single service invoice. Works on a session of its own: the check and the new
// order are one transaction, with the selected orders locked until it ends.
class AgrupamentoServicos {
public:
    explicit AgrupamentoServicos(const TDBConnection& base);
    ~AgrupamentoServicos();
    AgrupamentoServicos(const AgrupamentoServicos&) = delete;
    AgrupamentoServicos& operator=(const AgrupamentoServicos&) = delete;

    // The orders in selection order, the first giving the header. Returns the new order's number; 0 when
    // nothing was selected or the selection was refused with its message (nothing written). A failure while
    // writing leaves nothing of the new order and is raised.
    int Agrupar(const QList<int>& codigos);

private:
    // Why the selection may not be grouped (the message naming the order), empty when it may.
    QString impedimento(const QList<int>& codigos);

    std::unique_ptr<TDBConnection> m_conexao;
    std::unique_ptr<TDBQuery> m_servicos, m_itens, m_consulta, m_update;
};

} // namespace talvex::services
