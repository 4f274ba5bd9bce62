#pragma once

#include "platform/base/currency.h"

#include <QList>
#include <QPair>
#include <QString>

class TDBConnection;

namespace talvex::finance {

// Money moved between two bank accounts, or between the shown cash session and one account: two entries
// committed together or none.
class Transferencia {
public:
    enum class Sentido { Nenhum, DebitarCaixa, CreditarCaixa };

    Transferencia(TDBConnection& conexao, const QString& usuario);

    // Cash mode: the session of the cash-register screen (0: none).
    bool ModoCaixa = false;
    int CodMov = 0;
    int NCaixa = 0;

    // The accounts offered: active ones as origin, active ones whose bank is registered as destination.
    QList<QPair<int, QString>> Origens() const;
    QList<QPair<int, QString>> Destinos() const;

    // The amount as the operator types it: digits and the comma only.
    static QString LimparValor(const QString& texto);
    static Currency Valor(const QString& texto);

    int Origem = 0;
    int Destino = 0;
    Sentido Direcao = Sentido::Nenhum;
    QString TextoValor;

    bool ValidarCampos() const;
    // Writes both entries and commits. Refusals: "Preencha todas as opções!", "Caixa deve estar ABERTO!";
    // any other failure rolls back and raises "Erro ao efetuar transferência: " with the error.
    void Transferir();

private:
    QString titular(int codCC) const;

    TDBConnection& m_conexao;
    QString m_usuario;
};

} // namespace talvex::finance
