#pragma once

#include <QString>
#include <memory>

class TDBQuery;
class TModeloDAOItemSaidas;
namespace talvex::sales {
struct ConsultasItemSaidas;
}

// Checks a sale's items before a CF-e is issued.
class TModeloSaidas {
public:
    TModeloSaidas();
    // On the sale items' query (the items are read into it) and the work query beside it.
    explicit TModeloSaidas(const talvex::sales::ConsultasItemSaidas& consultas);
    ~TModeloSaidas();

    std::unique_ptr<TModeloDAOItemSaidas> ItemSaidasDAO;

    // The application title: the lodging edition "Gorvini" reads room consumptions of receptions.
    QString Edicao;
    // The company setting that waives the fiscal checks of the items.
    bool DispensaValidacaoCFE = false;

    // The problems, one line each (empty when there are none); they are also shown in one warning box.
    QString ValidarDadosCFE(const QString& aIDsSaida);

private:
    TDBQuery& m_itens;
};
