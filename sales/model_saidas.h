#pragma once

#include <QString>
#include <memory>

class Tdm;
class TModeloDAOItemSaidas;

// Checks a sale's items before a CF-e is issued.
class TModeloSaidas {
public:
    TModeloSaidas();
    explicit TModeloSaidas(Tdm& dados);
    ~TModeloSaidas();

    std::unique_ptr<TModeloDAOItemSaidas> ItemSaidasDAO;

    // The application title: the lodging edition "Gorvini" reads room consumptions of receptions.
    QString Edicao;
    // The company setting that waives the fiscal checks of the items.
    bool DispensaValidacaoCFE = false;

    // The problems, one line each (empty when there are none); they are also shown in one warning box.
    QString ValidarDadosCFE(const QString& aIDsSaida);

private:
    Tdm& m_dm;
};
