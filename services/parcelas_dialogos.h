#pragma once

#include "platform/base/currency.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace talvex::services {

// The instalment shown in "Dados da Parcela": the fields the operator may change there.
struct ParcelaEmEdicao {
    int Parcela = 0;
    QDate Vcto;
    Currency Valor;
    QString TipoPagto; // upper case: "DINHEIRO", "CARTAO DEBITO", "CARTAO CREDITO", "BOLETO", ...
    QString Descricao; // "Descrição do Recebimento"
};

// How "Dados da Parcela" was left: leaving "Descrição do Recebimento:" confirms, "&Cancelar" (or Esc)
// cancels, closing it any other way keeps the values typed without either verdict.
enum class FechamentoParcela { Confirmada, Cancelada, Fechada };

// The dialog "Dados da Parcela" over `parcela`, modal; the values typed are written back into it. The
// program installs its dialog at start; tests put their own answers in its place.
inline std::function<FechamentoParcela(QWidget* dono, ParcelaEmEdicao& parcela)> EditarDadosParcela;

// What "Finaliza Serviço" was confirmed with: "FINALIZADO" or "CANCELADO", and the date typed in "Data de
// finalização:" (null when left empty: the caller takes today).
struct EscolhaFinalizacao {
    QString Status;
    QDate Data;
};

// The dialog "Finaliza Serviço", modal; nothing when it was closed without a confirmed choice. Installed
// by the program as the dialog above; tests replace it.
inline std::function<std::optional<EscolhaFinalizacao>(QWidget* dono)> EscolherFinalizacao;

} // namespace talvex::services
