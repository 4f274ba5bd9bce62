#include "registers/lista_por_demanda.h"

#include "platform/db/query.h"

namespace talvex::registers {

void ListaPorDemanda::Abrir(const QString& sql, const QVariantMap& params) {
    m_sql = sql;
    m_params = params;
    carregar(m_lote);
}

bool ListaPorDemanda::CarregarMais() {
    if (!m_haMais || m_query.State() != TDataSetState::dsBrowse)
        return false;
    const int linha = m_query.RecNo();
    carregar(m_limite + m_lote);
    if (linha > 0 && linha <= m_query.RecordCount())
        m_query.SetRecNo(linha);
    return true;
}

bool ListaPorDemanda::Localizar(const QString& coluna, const QVariant& valor) {
    while (true) {
        if (m_query.Active() && m_query.Locate(coluna, valor))
            return true;
        if (!m_haMais)
            return false;
        carregar(m_limite + m_lote * 10);
    }
}

void ListaPorDemanda::Navegar(Navegacao n) {
    TDBQuery& c = m_query;
    if (!c.Active())
        return;
    switch (n) {
    case Navegacao::Primeiro:
        c.First();
        break;
    case Navegacao::Anterior:
        c.Prior();
        break;
    case Navegacao::Proximo:
        if (c.RecNo() >= c.RecordCount())
            CarregarMais();
        c.Next();
        break;
    case Navegacao::Ultimo:
        while (CarregarMais()) {
        }
        c.Last();
        break;
    }
}

void ListaPorDemanda::carregar(int limite) {
    m_query.DisableControls();
    try {
        m_query.Close();
        // One row past the batch tells whether more follow; it is shown with the batch.
        m_query.SQL.SetText(m_sql + QStringLiteral(" LIMIT :limite_lista"));
        for (auto it = m_params.cbegin(); it != m_params.cend(); ++it)
            if (TParam* p = m_query.Params().FindParam(it.key()))
                p->SetValue(it.value());
        m_query.ParamByName(QStringLiteral("limite_lista")).SetValue(limite + 1);
        m_query.Open();
    } catch (...) {
        m_query.EnableControls();
        throw;
    }
    m_limite = limite;
    m_haMais = m_query.RecordCount() > limite;
    m_query.EnableControls();
}

} // namespace talvex::registers
